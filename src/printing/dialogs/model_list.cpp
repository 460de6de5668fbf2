/*
 * Collects the names of layout models from folders and lets the person pick one. ElencoModelli
 * runs each file name through the family filter and then the tag filter, and TagPresenti works
 * back from the names kept to the tags worth offering. ScegliModelloDocumento prepares the list
 * window in a fixed order and, after confirmation, reads the result from NomeModelloScelto, which
 * the window writes at each preview. ParametriModuloPrestampato goes either through that window or
 * through a plain file dialog.
 */
#include "printing/dialogs/model_list.h"

#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_records.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "printing/dialogs/model_list_window.h"
#include "printing/layout/document_layout_file.h"
#include "printing/layout_services.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace qo {

// Previewing a model already writes it, so it may change even when the window is cancelled;
// ScegliModelloDocumento therefore reads it only after Accepted.
QString NomeModelloScelto;
bool AnteprimaGrande = false;

// The descriptions must stay distinct: the window's tag list holds only the description, and
// TagScelti finds the tag again by comparing that text.
const std::vector<TagModello>& TagModelli() {
  static const std::vector<TagModello> tag = {
      {QStringLiteral("-im-"), QStringLiteral("Fattura Immediata")},
      {QStringLiteral("-ca-"), QStringLiteral("Codice Prodotto")},
      {QStringLiteral("-pg-"), QStringLiteral("Condizioni di Pagamento")},
      {QStringLiteral("-vt-"), QStringLiteral("Vettore")},
      {QStringLiteral("-sz-"), QStringLiteral("Scadenze")},
      {QStringLiteral("-sf-"), QStringLiteral("Sfondo")},
      {QStringLiteral("-um-"), QStringLiteral("Unità di Misura")},
      {QStringLiteral("-sc-"), QStringLiteral("Sconti")},
      {QStringLiteral("-ft-"), QStringLiteral("Foto Prodotti")},
      {QStringLiteral("-cl-"), QStringLiteral("Numero Colli")},
      {QStringLiteral("-cn-"), QStringLiteral("Condizioni di Vendita")},
      {QStringLiteral("-ra-"), QStringLiteral("Ritenuta d'acconto")},
      {QStringLiteral("-ag-"), QStringLiteral("Agente")},
      {QStringLiteral("-sp-"), QStringLiteral("Spese / Trasporto / CONAI")},
      {QStringLiteral("-lt-"), QStringLiteral("Lotti")},
      {QStringLiteral("-pe-"), QStringLiteral("Peso")},
      {QStringLiteral("-cb-"), QStringLiteral("Codice a Barre")},
      {QStringLiteral("-lg-"), QStringLiteral("Logo Azienda")},
      {QStringLiteral("-vr-"), QStringLiteral("Vuoto / Resi")},
      {QStringLiteral("-lo-"), QStringLiteral("Lettura Ottica")},
      {QStringLiteral("-py-"), QStringLiteral("Split Payment")},
      {QStringLiteral("-dp-"), QStringLiteral("Doppi (2 in A4)")},
      {QStringLiteral("-fr-"), QStringLiteral("Firma")},
      {QStringLiteral("-sm-"), QStringLiteral("Seconda Moneta")},
      {QStringLiteral("-el-"), QStringLiteral("Doc. Elettronico")},
      {QStringLiteral("-ms-"), QStringLiteral("Misure / Colonne Aggiuntive")},
  };
  return tag;
}

FamigliaModelli FamigliaDaTipo(int tipoDocumento, bool altri) {
  if (altri) return FamigliaModelli::Altri;
  // Two type numbers can share a family, for example 1 and 5 both open on Fatture; a number not
  // listed opens on Altri.
  switch (tipoDocumento) {
    case 1: case 5: return FamigliaModelli::Fatture;
    case 2: case 6: return FamigliaModelli::DdT;
    case 3: case 7: return FamigliaModelli::Ordini;
    case 4: return FamigliaModelli::Preventivi;
    default: return FamigliaModelli::Altri;
  }
}

bool PassaFiltroFamiglia(const QString& nome, FamigliaModelli famiglia) {
  if (nome.isEmpty()) return false;
  const QChar c = nome.front().toUpper();
  switch (famiglia) {
    case FamigliaModelli::Preventivi: return c == u'P';
    // DdT falls through to Fatture, so both families list the same names, those starting with F.
    case FamigliaModelli::DdT:
    case FamigliaModelli::Fatture: return c == u'F';
    case FamigliaModelli::Ordini: return c == u'O';
    case FamigliaModelli::Altri: return c != u'F' && c != u'O' && c != u'P';
    case FamigliaModelli::Tutti: return true;
  }
  return true;
}

bool PassaFiltroTag(const QString& nome, const QStringList& tagScelti, bool non) {
  // The added hyphen lets a tag at the end of the name match: "F1-im-sc" becomes "F1-im-sc-",
  // which holds both "-im-" and "-sc-". With non false a missing tag rejects the name, with non
  // true a present one does. An empty tag list passes every name.
  const QString conTrattino = nome + u'-';
  for (const QString& tag : tagScelti)
    if (conTrattino.contains(tag, Qt::CaseInsensitive) == non) return false;
  return true;
}

// "F1-im-sc   Rossi" is shown as "F1-im-sc". Two names can shorten to the same text, so a shown
// name must not be used to find the file.
QString NomeMostratoModello(const QString& nome) {
  if (nome.contains(u'-') && nome.contains(QStringLiteral("   ")))
    return nome.section(u' ', 0, 0, QString::SectionSkipEmpty);
  return nome;
}

QStringList ElencoModelli(const QStringList& cartelle, FamigliaModelli famiglia,
                          const QStringList& tagScelti, bool non) {
  QStringList nomi;
  for (const QString& cartella : cartelle) {
    // QDir takes an empty path as the current directory, whose files would otherwise be listed.
    if (cartella.isEmpty()) continue;
    const QFileInfoList file = QDir(cartella).entryInfoList(
        {QStringLiteral("*.") + EstensionePdp}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : file) {
      if (f.suffix().compare(EstensionePdp, Qt::CaseInsensitive) != 0) continue;
      // Only the last extension is dropped, so a file called "F1.2" plus the extension keeps the
      // name "F1.2".
      const QString nome = InizialeMaiuscola(f.completeBaseName());
      if (TestoVuoto(nome) || !PassaFiltroFamiglia(nome, famiglia)) continue;
      if (!PassaFiltroTag(nome, tagScelti, non)) continue;
      nomi << nome;
    }
  }
  nomi.sort();
  // A model present in two folders is listed once. The comparison is case-sensitive, so names
  // differing in case after the first letter both stay.
  nomi.removeDuplicates();
  return nomi;
}

QStringList TagPresenti(const QStringList& nomi) {
  QStringList descrizioni;
  for (const TagModello& t : TagModelli())
    for (const QString& n : nomi)
      if ((n + u'-').contains(t.tag, Qt::CaseInsensitive)) {
        descrizioni << t.descrizione;
        // One name is enough; going on would add the same description again for every further
        // match.
        break;
      }
  descrizioni.sort();
  return descrizioni;
}

void ScegliModelloDocumento(const Documento& doc, const QString& corrente, bool altri,
                            QString& scelto) {
  // Set first, so that a refused access or a cancelled window leaves the current name in place.
  scelto = corrente;
  if (!AccessoDocumento(doc.Testata.REC)) {
    ErroreTradotto(QStringLiteral("Accesso al documento non autorizzato"));
    return;
  }

  TFormLeggiPdp f;
  f.ImpostaDocumento(&doc);
  // The order matters: the family entries must exist before one is selected, RiempiElenchi reads
  // the selected family, and SelezionaNome searches the names it collected.
  f.ImpostaFamiglie(DocDiVendita(doc.Tipo));
  f.ImpostaFamiglia(FamigliaDaTipo(doc.Tipo, altri));
  f.RiempiElenchi(false);
  // The list holds bare names, so any folder and extension are taken off before the search.
  f.SelezionaNome(TogliEstensione(QFileInfo(corrente).fileName()));
  f.DisponiModo();
  f.AggiornaTitoloTag();
  QString caption;
  PrefissoCaption(f.windowTitle(), caption);
  f.setWindowTitle(caption);
  const int esito = platform::MostraModale(f);
  if (esito == QDialog::Accepted) scelto = NomeModelloScelto;
}

bool ParametriModuloPrestampato(bool usaElenco, bool altri, const QString& corrente,
                                QString& scelto, const QString& titolo) {
  // The blank document is a temporary that lives until this call returns, long enough for the
  // modal window that keeps a pointer to it.
  return ParametriModuloPrestampato(Documento(), usaElenco, altri, corrente, scelto, titolo);
}

bool ParametriModuloPrestampato(const Documento& doc, bool usaElenco, bool altri,
                                const QString& corrente, QString& scelto, const QString& titolo) {
  scelto = corrente;
  if (usaElenco) {
    ScegliModelloDocumento(doc, corrente, altri, scelto);
    // Confirming a name identical to the current one returns false, just like cancelling.
    return scelto != corrente;
  }
  const QString file = platform::Porta().ScegliFileDaAprire(
      QStringLiteral("Parametri per la stampa su modulo prestampato ") + titolo, DirArchivi,
      QStringLiteral("File Parametri (*.") + EstensionePdp + u')');
  if (file.isEmpty()) return false;
  // Only the file name is kept; the folder picked in the dialog is dropped.
  scelto = CambiaEstensione(QFileInfo(file).fileName(), EstensionePdp);
  return true;
}

void AzzeraStatoElencoModelli() {
  NomeModelloScelto.clear();
  AnteprimaGrande = false;
}

}  // namespace qo
