/*
 * Maps column letters, price kinds and field numbers to the labels, positions, formats and colours
 * of a document's rows grid. Several lookups also read settings held in globals, such as
 * QtaConsegnata and OrdineColonnePers, so their answer depends on what is loaded at the time of
 * the call. The five cost-line labels are the state kept here: EtichetteSpeseDoc overwrites them
 * for one document type at a time and AzzeraStatoCatalogoColonne puts them back.
 */
#include "documents/store/texts/row_column_catalogue.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/colours.h"
#include "registry/archive/archive_context.h"
#include "registry/services/menu_names.h"
#include "registry/tables/row_column_labels.h"

#include <algorithm>

namespace qo {

QString EtichettaTrasporto = QStringLiteral("Trasporto");
QString EtichettaSpeseVarie = QStringLiteral("Spese Varie");
QString EtichettaSpeseBolli = QStringLiteral("Spese bolli");
QString EtichettaRitenuta = QStringLiteral("Ritenuta d'Acc.");
QString EtichettaContributi = QStringLiteral("Contributi");

// These texts must stay equal to the initial values above, or a reset would differ from a fresh
// start.
void AzzeraStatoCatalogoColonne() {
  EtichettaTrasporto = QStringLiteral("Trasporto");
  EtichettaSpeseVarie = QStringLiteral("Spese Varie");
  EtichettaSpeseBolli = QStringLiteral("Spese bolli");
  EtichettaRitenuta = QStringLiteral("Ritenuta d'Acc.");
  EtichettaContributi = QStringLiteral("Contributi");
}

namespace {

// Category kinds of the four category columns, in column order.
constexpr int TipiCategoriaColonne[] = {6, 3, 4, 5};
const QString PrefissoColonnaAgg = QStringLiteral("Colonna agg. ");

}  // namespace

// The letter becomes an index counted from 1 for 'A'; '[' follows 'Z' in the character table and
// so gives 27. A character before 'A' gives 0 or less and ends in the default branch.
QString NomeColonnaDettaglio(QChar lettera) {
  const int indice = lettera.unicode() - 'A' + 1;
  switch (indice) {
    case 1:
      return QStringLiteral("Codice");
    case 2:
      return QStringLiteral("Descrizione");
    case 3:
      return QStringLiteral("Quantità");
    case 4:
      return QStringLiteral("Sconto");
    case 5:
      return QStringLiteral("Prezzo");
    case 6:
      return QStringLiteral("Importo");
    case 7:
      return QStringLiteral("IVA");
    case 8:
      return QStringLiteral("U.M.");
    case 9:
      return QStringLiteral("N.Colli");
    case 10:
    case 11:
    case 12:
    case 13:
      // J to M take array entries 0 to 3, so J asks for category kind 6 and K for kind 3.
      return NomeTipoCategoria(TipiCategoriaColonne[indice - 10]);
    case 14:
      return QStringLiteral("Costo");
    case 27:
      return QStringLiteral("Selez.");
    default:
      if (indice >= 15 && indice <= 26) return EtichettaColonnaAgg(PrefissoColonnaAgg, indice - 14);
      return QString();
  }
}

QString NomeColonnaSenzaColli(QChar lettera) {
  const int indice = lettera.unicode() - 'A' + 1;
  if (indice >= 1 && indice <= 8) return NomeColonnaDettaglio(lettera);
  if (indice >= 9 && indice <= 12) return NomeTipoCategoria(TipiCategoriaColonne[indice - 9]);
  if (indice == 13) return QStringLiteral("Costo");
  if (indice >= 14 && indice <= 25) return EtichettaColonnaAgg(PrefissoColonnaAgg, indice - 13);
  return QString();
}

bool EvasioneParzialeAttiva(int tipo) {
  return (QtaConsegnata == 1 || QtaConsegnata == 2) &&
         (tipo == TipoDocOrdineCliente || tipo == TipoDocOrdineFornitore);
}

// Narrower than EvasioneParzialeAttiva: setting 2 counts as partial delivery but leaves the
// packages in their column. The column's label and both format codes are chosen by this one test,
// which keeps them in agreement.
bool ColliComeEvaso(int tipo) {
  return QtaConsegnata == 1 && (tipo == TipoDocOrdineCliente || tipo == TipoDocOrdineFornitore);
}

QString EtichettaQuantita() {
  return TestoODefault(TestoQuantita, QStringLiteral("Quantità"));
}

QString EtichettaColli() {
  return TestoODefault(TestoColliDoc, QStringLiteral("Colli"));
}

QString EtichettaColonnaColli(int tipo, const QString& etichettaEvaso,
                              const QString& etichettaColli) {
  if (ColliComeEvaso(tipo)) return etichettaEvaso;
  return etichettaColli.isEmpty() ? EtichettaColli() : etichettaColli;
}

int FormatoTestoColonnaColli(int tipo) {
  return ColliComeEvaso(tipo) ? 1 : CodFormatoQuantita;
}

int FormatoColonnaColli(int tipo) {
  return ColliComeEvaso(tipo) ? 17 : CodFormatoQuantita;
}

QString SegnapostoColonnaPrezzo(int tipo) {
  if (tipo >= 1 && tipo <= 9) return QStringLiteral("$C") + QString::number(tipo);
  if (tipo == 11) return QStringLiteral("$CU");
  if (tipo == 12) return QStringLiteral("$CD");
  return QStringLiteral("$C0");
}

// Splits the kinds exactly as SegnapostoColonnaPrezzo does: kind 3 gives "3" here and "$C3" there,
// while kind 10 falls through to the zero form in both.
QString SiglaColonnaPrezzo(int tipo) {
  if (tipo >= 1 && tipo <= 9) return QString::number(tipo);
  if (tipo == 11) return QStringLiteral("A");
  if (tipo == 12) return QStringLiteral("B");
  return QStringLiteral("0");
}

int PosizioneColonnaPersonalizzata(int predefinita, int indice, int massimo, const QString& ordine,
                                   bool personalizzato) {
  if (!personalizzato || indice < 1) return predefinita;
  // With the order "CAB", index 1 looks for 'A', finds it at offset 1 and returns 2; with a
  // maximum of 1 the same call returns the default.
  const qsizetype posizione = ordine.indexOf(QChar(64 + indice));
  // Positions are bytes: 1 to 255.
  if (posizione < 0 || posizione + 1 > std::min(massimo, 255)) return predefinita;
  return static_cast<int>(posizione) + 1;
}

int PosizioneColonnaDocPers(int predefinita, int indice, int massimo, const QString& ordine) {
  return PosizioneColonnaPersonalizzata(predefinita, indice, massimo, ordine, OrdineColonnePers);
}

int PosizioneColonnaDoc(int predefinita, int indice, int massimo) {
  return PosizioneColonnaDocPers(predefinita, indice, massimo, OrdineColonne);
}

int ColoreCampoArchivio(const RecArchivio* archivio, int campo, int predefinito, bool scuro) {
  if (archivio == nullptr) return predefinito;
  const int posizione = NumCampoAttivo(archivio, campo);
  // The field count is held within the limit before it bounds the index into DatiCampi, which is
  // read from position 1.
  const int campi = std::clamp(archivio->Arita, 0, MaxCampiArchivio);
  if (posizione < 1 || posizione > campi) return predefinito;
  const int colore = archivio->DatiCampi[posizione].Colore;
  if (colore <= 9) return predefinito;
  return scuro ? CambiaLuminosita(colore, -15) : colore;
}

int ColoreCampoArticolo(int campo, int predefinito, bool scuro) {
  return ColoreCampoArchivio(ArchivioArticoli, campo, predefinito, scuro);
}

void EtichetteSpeseDoc(int tipo) {
  LoadMulti();
  QString elenco = DocDiVendita(tipo) ? EtichetteSpeseVendite : EtichetteSpeseAcquisti;
  // Works on a local copy of the list, captured by reference, so that successive calls can walk
  // through its fields while the setting stays intact. The five calls below must keep the order of
  // the fields, and a blank field gives way to the default.
  const auto prossima = [&elenco](const QString& predefinita) {
    return TestoODefault(CampoSuccessivo(elenco), predefinita);
  };
  EtichettaTrasporto = prossima(QStringLiteral("Trasporto"));
  EtichettaSpeseVarie = prossima(ContributoConaiAttivo() ? QStringLiteral("Contr. CONAI")
                                                         : QStringLiteral("Spese Varie"));
  EtichettaSpeseBolli = prossima(QStringLiteral("Spese bolli"));
  EtichettaRitenuta = prossima(QStringLiteral("Ritenuta d'Acc."));
  // CassaPrevidenza chooses just the fallback text; a label present in the list still wins.
  EtichettaContributi = prossima(CassaPrevidenza == 1   ? QStringLiteral("INPS")
                                 : CassaPrevidenza == 2 ? QStringLiteral("Enasarco")
                                                        : QStringLiteral("Contributi"));
}

}  // namespace qo
