#include "foundation/settings/last_used_values.h"
#include "foundation/settings/last_used_values_numbers.h"

#include "foundation/dates/dates.h"
#include "foundation/files/data_folders.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/damaged_files.h"
#include "foundation/settings/import_positions.h"
#include "foundation/settings/last_used_values_lines.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/settings_table.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

#include <QFileInfo>
#include <QtGlobal>

#include <algorithm>
#include <variant>
#include <vector>

namespace qo {

QString ScadenzarioCorrente = QStringLiteral("0001");
QString DescrScadenzarioCorrente = QStringLiteral("Clienti");

// --- The line table.

namespace ultima {

const std::vector<RigaParametri>& TracciatoFileUltima() {
  static const TracciatoParametri tracciato = [] {
    TracciatoParametri t(FileUltima);
    AggiungiRigheProgramma(t);
    AggiungiRigheDocumenti(t);
    AggiungiRigheVenditaMagazzino(t);
    AggiungiRigheContabilita(t);
    AggiungiRigheFattureElettroniche(t);
    t.Ordina();
    t.Controlla(RigheFileUltima);
    if (t.Righe().front().riga != 2)
      qFatal("qoultima.dat: la prima riga della tabella non e' la 2");
    return t;
  }();
  return tracciato.Righe();
}

namespace {

// The values hold their defaults from the start, so that the program works before its first
// ImpostaDefaultInstallazione. None of them has an initialiser of its own (all are
// constant-initialised), so this may run before or after the other files' initialisation.
[[maybe_unused]] const bool valoriIniziali = (ApplicaPredefiniti(TracciatoFileUltima()), true);

}  // namespace

}  // namespace ultima

// --- Defaults, loading and saving.

namespace {

// The corrections applied after every load, whether or not the file was opened.
void CorreggiValoriCaricati() {
  if (!RicordaUtenteOk) NomeUtenteRicordato.clear();
  NormalizzaEcom();
  if (FraseAssistenza.isEmpty() || FraseAssistenza == QLatin1String("1"))
    FraseAssistenza = QStringLiteral("- Inviata Mail Assistenza");
  if (ContoCassaRapido < 1) ContoCassaRapido = 1;
  if (ContoBancaRapido < 1) ContoBancaRapido = 2;
  if (TestoVuoto(TastoRapidoCassaTesto)) TastoRapidoCassaTesto = QStringLiteral("Cassa");
  if (TestoVuoto(TastoRapidoBancaTesto)) TastoRapidoBancaTesto = QStringLiteral("Banca");
  for (int slot = 0; slot < 7; ++slot) {
    if (NumBollettari[slot] == 1) BollettariPredefiniti[slot] = 0;
  }
}

}  // namespace

void ImpostaDefaultInstallazione() {
  ApplicaPredefiniti(ultima::TracciatoFileUltima());
  // Defaults that depend on the day and on the other settings.
  const QDate oggi = OggiPc();
  const int chiaveOggi = CodificaData(oggi.day(), oggi.month(), oggi.year());
  DataSalvataggio1 = chiaveOggi;
  DataSalvataggio2 = chiaveOggi;
  DataSalvataggio3 = chiaveOggi;
  NomeUtenteRicordato = NomeUtenteAttivo;
  RigheSottoscortaOk = ProduzioneAttiva();
  // Working values that no file keeps.
  ScadenzarioCorrente = ScadenzarioCodice;
  DescrScadenzarioCorrente = ScadenzarioArchivio;
}

void AzzeraStatoUltima() {
  ApplicaPredefiniti(ultima::TracciatoFileUltima());
  MenuAreaVisibileOk[0] = false;  // no area 0: no line of the file holds it
  ScadenzarioCorrente = QStringLiteral("0001");
  DescrScadenzarioCorrente = QStringLiteral("Clienti");
}

bool LoadUltima(const QString& nomeFile, int& tentativi) {
  const bool fileProprio = TestoVuoto(nomeFile);
  const QString percorso = fileProprio ? PercorsoFileSys(FileUltima) : nomeFile;
  const QString nomeVisibile = fileProprio ? FileUltima : QFileInfo(percorso).fileName();

  LettoreParametri file;
  const bool apertoPrima = FileUltimaApertoOk;
  const bool aperto = ApriFileParametriLettura(file, FileUltimaApertoOk, percorso, fileProprio);
  if (!fileProprio && (!aperto || file.NumeroRighe() == 0)) {
    // Importing a file that cannot be read would set every value to its default and let the
    // import save the defaults over the own file: the values in use stay as they are, and so
    // does what the last load of the own file said about its safety copies.
    FileUltimaApertoOk = apertoPrima;
    ErroreTreParti(QStringLiteral("Il file parametri"),
                   QStringLiteral(" \"") + nomeVisibile + QStringLiteral("\" "),
                   QStringLiteral("non può essere letto: i parametri in uso non sono cambiati"));
    return false;
  }

  ImpostaDefaultInstallazione();
  int statoCaricamento = -1;
  if (aperto) {
    if (!file.FineFile()) {
      int versione = 0;
      file.LeggiIntero(versione);
      statoCaricamento = versione;
    } else {
      file.SaltaRighe();
    }
    LeggiRighe(file, ultima::TracciatoFileUltima());
    // A file that ends by line 617 is taken as damaged.
    if (file.NumeroRighe() <= RigheMinimeFileUltima) statoCaricamento = -5;
    PosizioniImportPredefinite();
    file.Chiudi(nomeVisibile, fileProprio);
    if (TestoVuoto(RibaNomeFileBanca)) RibaNomeFileBanca = QStringLiteral("RiBaCost");
    ImpostaNomiImportaXml();
  }
  CorreggiValoriCaricati();

  // A missing or damaged own file is replaced once by its ".Old" copy and loaded again, on an
  // installation that has run before (a fresh one starts quietly with the defaults).
  if (statoCaricamento < 0 && fileProprio && StatoMarcaInstallazione < 2) {
    if (tentativi == 0) {
      tentativi = 1;
      CopiaFileParametri(SostituisciEstensione(percorso, EstensioneCopiaOld), percorso);
    } else {
      ++tentativi;
      const QString difetto =
          aperto && !file.Danneggiato() ? QStringLiteral("il file è incompleto") : QString();
      if (!RaccogliFileDanneggiato(percorso, ContenutoFileParametri(FileUltima), difetto,
                                   QStringLiteral("sono stati usati i valori predefiniti")))
        ErroreTradotto(QStringLiteral(
            "Il programma non è riuscito a caricare i parametri: sono stati usati i valori "
            "predefiniti"));
    }
  } else if (tentativi == 1) {
    tentativi = 2;
    // The damage met by the first load, if any was reported, was mended by the copy.
    if (RaccoltaFileDanneggiatiAttiva() &&
        std::any_of(FileDanneggiatiRaccolti().cbegin(), FileDanneggiatiRaccolti().cend(),
                    [&percorso](const FileDanneggiato& f) { return f.percorso == percorso; }))
      RaccogliFileDanneggiato(percorso, QString(), QString(),
                              QStringLiteral("sono stati ripresi i valori della sua copia di "
                                             "sicurezza"));
  }
  return aperto && statoCaricamento >= 0;
}

bool RicaricaUltima(const QString& nomeFile) {
  int tentativi = 0;
  bool caricato = false;
  do {
    caricato = LoadUltima(nomeFile, tentativi);
  } while (tentativi == 1);
  return caricato;
}

bool SaveUltima() {
  ScrittoreParametri file;
  if (!ApriFileParametriScrittura(file, FileUltimaApertoOk, PercorsoFileSys(FileUltima)))
    return false;
  file.ScriviIntero(VersioneFileUltima);
  ScriviRighe(file, ultima::TracciatoFileUltima());
  return file.Chiudi();
}

bool SalvaValoreUltima(const int& valore) {
  const std::vector<RigaParametri>& tracciato = ultima::TracciatoFileUltima();
  const auto riga = std::find_if(tracciato.cbegin(), tracciato.cend(), [&](const RigaParametri& r) {
    const int* const* intero = std::get_if<int*>(&r.valore);
    return r.tipo == TipoRiga::Intero && intero != nullptr && *intero == &valore;
  });
  if (riga == tracciato.cend()) qFatal("qoultima.dat: valore senza riga intera");
  const QString percorso = PercorsoFileSys(FileUltima);

  // The file as it stands: the other values keep what the last full save wrote.
  LettoreParametri letto;
  bool apertoProprio = false;
  const bool aperto = platform::EsisteFile(percorso) &&
                      ApriFileParametriLettura(letto, apertoProprio, percorso, false);
  if (!aperto || !apertoProprio || letto.Danneggiato() ||
      letto.NumeroRighe() <= RigheMinimeFileUltima)
    return SaveUltima();
  QStringList righe;
  righe.reserve(std::max(letto.NumeroRighe(), RigheFileUltima));
  while (!letto.FineFile()) {
    QString testo;
    letto.LeggiTestoGrezzo(testo);
    righe.append(testo);
  }
  letto.Chiudi(FileUltima, false);
  while (righe.size() < riga->riga) righe.append(QString());
  righe[riga->riga - 1] = RigaIntero(valore);

  ScrittoreParametri file;
  if (!ApriFileParametriScrittura(file, false, percorso)) return false;
  for (const QString& testo : righe) file.ScriviTestoGrezzo(testo);
  return file.Chiudi();
}

QString NomeImportaXml(int k) {
  return QStringLiteral("DatiImportaXml") + QString::number(k);
}

void ImpostaNomiImportaXml() {
  for (int k = 1; k <= 7; ++k) {
    if (TestoVuoto(NomeParamImportaXml[k])) NomeParamImportaXml[k] = NomeImportaXml(k);
  }
}

void NormalizzaEcomCanale(int canale) {
  if (canale < 0 || canale > 1) return;
  const int c = canale;
  if (EcomIntervalliOk[c] && (EcomOre[4 + c] < 0 || EcomMinuti[4 + c] < 0 ||
                              (EcomOre[4 + c] == 0 && EcomMinuti[4 + c] == 0)))
    EcomIntervalliOk[c] = false;
  if (EcomIntervalliOk[c]) EcomOrariOk[c] = false;
  if (EcomOrariOk[c] && EcomOre[c] == 0 && EcomMinuti[c] == 0) EcomOrariOk[c] = false;
}

void NormalizzaEcom() {
  NormalizzaEcomCanale(0);
  NormalizzaEcomCanale(1);
}

}  // namespace qo
