#include "retail/offline_import.h"

#include "documents/store/document_lists.h"
#include "documents/types/document_types.h"
#include "einvoice/einvoice_commands.h"
#include "einvoice/import/document_import.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "retail/completion/sale_completion.h"
#include "retail/completion/sale_files.h"
#include "retail/offline_import_window.h"

#include <QDir>

namespace qo {

namespace {

void ImportaDocumentiPredefinito(int tipo) {
  ImportaDocumento(tipo, 2, QString(), false);
}

// The batch form of the sale window: on an on-line station with off-line sales, every one of
// them is concluded without showing the window.
void ContabilizzaVenditePredefinito() {
  if (ModoOffLine == 2 && EsistonoVenditeOffLine()) ContabilizzaVenditeOffLine();
}

}  // namespace

ServiziImportazioneOffLine ServiziOffLine{ImportaDocumentiPredefinito,
                                          ContabilizzaVenditePredefinito};

void AzzeraStatoImportazioneOffLine() {
  ServiziOffLine =
      ServiziImportazioneOffLine{ImportaDocumentiPredefinito, ContabilizzaVenditePredefinito};
}

bool ElenchiOffLine::Trovato() const {
  if (!vendite.isEmpty()) return true;
  for (const QStringList& l : documenti)
    if (!l.isEmpty()) return true;
  return false;
}

bool FileOffLineValido(const QString& nome, int tipo) {
  const QString inizio = nome.left(3).toUpper();
  if (inizio == PrefissoFileVendita) return true;
  if (tipo < 1 || tipo > NumeroTipiOffLine) return false;
  return inizio == SiglaTipoDoc(tipo).toUpper() + QLatin1Char('_');
}

QStringList CaricaElencoOffLine(int tipo) {
  QStringList elenco;
  if (CartellaOffLine.trimmed().isEmpty()) return elenco;
  const QString estensione =
      tipo == TipoVenditaOffLine ? EstensioneDatiOffLine : SiglaExportDoc(tipo);
  QDir cartella(CartellaOffLine);
  cartella.setNameFilters({QStringLiteral("*.") + estensione});
  // Any attribute; the pattern matches the extension in any case (names made on Windows).
  cartella.setFilter(QDir::Files | QDir::Hidden | QDir::System);
  // In the order of the names whatever their case, as the folders of Windows give them.
  cartella.setSorting(QDir::Name | QDir::IgnoreCase);
  for (const QString& nome : cartella.entryList()) {
    const QString voce = nome.trimmed().toUpper();
    if (FileOffLineValido(voce, tipo)) elenco << voce;
  }
  return elenco;
}

ElenchiOffLine CaricaElenchiOffLine() {
  ElenchiOffLine e;
  e.vendite = CaricaElencoOffLine(TipoVenditaOffLine);
  e.venditeScelte = !e.vendite.isEmpty();
  for (int tipo = 1; tipo <= NumeroTipiOffLine; ++tipo) {
    e.documenti[tipo] = CaricaElencoOffLine(tipo);
    e.documentiScelti[tipo] = !e.documenti[tipo].isEmpty();
  }
  return e;
}

int AnnoFileOffLine(const QString& nome) {
  bool ok = false;
  const int anno = nome.mid(5, 4).toInt(&ok);
  return ok ? anno : 0;
}

bool ImportaDocumentiOffLine(bool scelto, const QStringList& elenco, int tipo,
                             QSet<QString>& consegnati) {
  if (!scelto) return false;
  // The year of each series is that of the first listed name not handed over in an earlier
  // pass, as the list stood when this pass began.
  const QSet<QString> consegnatiPrima = consegnati;
  for (int serie = 0; serie < NumeroSerieOffLine; ++serie) {
    const QChar lettera = QLatin1Char(static_cast<char>('A' + serie));
    QStringList file;
    int anno = 0;
    for (const QString& nome : elenco) {
      if (consegnatiPrima.contains(nome)) continue;
      if (anno == 0) anno = AnnoFileOffLine(nome);
      if (consegnati.contains(nome)) continue;
      if (nome.size() > 10 && nome.at(3) == lettera && AnnoFileOffLine(nome) == anno) file << nome;
    }
    if (file.isEmpty()) continue;
    // The import finds the files in the off-line folder under the names they have there.
    ListaFileFeRicevute.clear();
    for (const QString& nome : file) {
      ListaFileFeRicevute +=
          platform::TrovaPercorso(QDir(CartellaOffLine).filePath(nome)) + QLatin1Char('|');
      consegnati.insert(nome);
    }
    SerieImport = serie;
    AnnoImport = anno;
    if (ServiziOffLine.ImportaDocumenti) ServiziOffLine.ImportaDocumenti(tipo);
    ListaFileFeRicevute.clear();
  }
  int rimasti = 0;
  for (const QString& nome : elenco)
    if (!consegnati.contains(nome)) ++rimasti;
  return rimasti > 0;
}

void ImportaDatiOffLine(const ElenchiOffLine& scelta) {
  if (scelta.venditeScelte && ServiziOffLine.ContabilizzaVendite)
    ServiziOffLine.ContabilizzaVendite();
  // The files of each type handed over in this run: none is handed over twice.
  std::array<QSet<QString>, NumeroTipiOffLine + 1> consegnati;
  const auto contaConsegnati = [&consegnati] {
    qsizetype n = 0;
    for (const QSet<QString>& c : consegnati) n += c.size();
    return n;
  };
  ElenchiOffLine elenchi = scelta;
  for (int passata = 1; passata <= MassimoPassateOffLine; ++passata) {
    const qsizetype prima = contaConsegnati();
    bool rimasti = false;
    for (int tipo = 1; tipo <= NumeroTipiOffLine; ++tipo)
      rimasti = ImportaDocumentiOffLine(scelta.documentiScelti[tipo], elenchi.documenti[tipo], tipo,
                                        consegnati[tipo]) ||
                rimasti;
    // Another pass only when files are left and this one handed something over: files that
    // no pass can take (a name without series or year) never keep the passes going.
    if (!rimasti || contaConsegnati() == prima) break;
    const ElenchiOffLine nuovi = CaricaElenchiOffLine();
    for (int tipo = 1; tipo <= NumeroTipiOffLine; ++tipo)
      elenchi.documenti[tipo] = nuovi.documenti[tipo];
  }
}

bool ApriImportazioneOffLine(bool chiesto) {
  if (ModoOffLine != 2) return false;
  TFormOffLine finestra;
  finestra.MostraRicarica(false);
  finestra.CompilaElenchi(CaricaElenchiOffLine());
  if (!chiesto && !finestra.Trovato()) return false;
  finestra.CompilaOpzioni();
  finestra.PrefissaCaption();
  finestra.MostraPaginaDati();
  platform::MostraModale(finestra);
  finestra.LeggiOpzioni();
  if (!finestra.Importa()) return false;
  ImportaDatiOffLine(finestra.Scelta());
  return true;
}

void ImportaDatiOffLine(int modo) {
  ApriImportazioneOffLine(modo == 1);
}

}  // namespace qo
