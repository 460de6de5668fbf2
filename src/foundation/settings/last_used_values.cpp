#include "foundation/settings/last_used_values.h"

#include "foundation/files/data_folders.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values_lines.h"
#include "foundation/text/layout_helpers.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/messages.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/text_utils.h"
#include "office/mail_account_defaults.h"
#include "receivables/due_date_files.h"

#include <QFileInfo>
#include <QtGlobal>

#include <type_traits>
#include <utility>

namespace qo {

// --- The line table.

namespace ultima {

void Tracciato::Aggiungi(int riga, TipoRiga tipo, Valore valore, Predefinito predefinito) {
  RigaUltima r;
  r.riga = riga;
  r.tipo = tipo;
  r.valore = valore;
  r.predefinito = std::move(predefinito);
  righe_.push_back(std::move(r));
}

void Tracciato::Intero(int riga, int& valore, int predefinito) {
  Aggiungi(riga, TipoRiga::Intero, &valore, Predefinito(std::in_place_type<int>, predefinito));
}
void Tracciato::Flag(int riga, bool& valore, bool predefinito) {
  Aggiungi(riga, TipoRiga::Flag, &valore, Predefinito(std::in_place_type<bool>, predefinito));
}
void Tracciato::FlagInvertito(int riga, bool& valore, bool predefinito) {
  Aggiungi(riga, TipoRiga::FlagInvertito, &valore,
           Predefinito(std::in_place_type<bool>, predefinito));
}
void Tracciato::Decimale(int riga, double& valore, double predefinito) {
  Aggiungi(riga, TipoRiga::Decimale, &valore, Predefinito(std::in_place_type<double>, predefinito));
}
void Tracciato::Esteso(int riga, double& valore, double predefinito) {
  Aggiungi(riga, TipoRiga::Esteso, &valore, Predefinito(std::in_place_type<double>, predefinito));
}
void Tracciato::Testo(int riga, QString& valore, const QString& predefinito) {
  Aggiungi(riga, TipoRiga::Testo, &valore, Predefinito(std::in_place_type<QString>, predefinito));
}
void Tracciato::Testo5(int riga, QString& valore, const QString& predefinito) {
  Aggiungi(riga, TipoRiga::Testo5, &valore, Predefinito(std::in_place_type<QString>, predefinito));
}
void Tracciato::TestoGrezzo(int riga, QString& valore, const QString& predefinito) {
  Aggiungi(riga, TipoRiga::TestoGrezzo, &valore,
           Predefinito(std::in_place_type<QString>, predefinito));
}
void Tracciato::Carattere(int riga, QChar& valore, QChar predefinito) {
  Aggiungi(riga, TipoRiga::Carattere, &valore, Predefinito(std::in_place_type<QChar>, predefinito));
}

void Tracciato::RiservatoIntero(int riga, int predefinito) {
  interiRiservati_.push_back(predefinito);
  Intero(riga, interiRiservati_.back(), predefinito);
}
void Tracciato::RiservatoFlag(int riga, bool predefinito) {
  flagRiservati_.push_back(predefinito);
  Flag(riga, flagRiservati_.back(), predefinito);
}
void Tracciato::RiservatoFlagInvertito(int riga, bool predefinito) {
  flagRiservati_.push_back(predefinito);
  FlagInvertito(riga, flagRiservati_.back(), predefinito);
}
void Tracciato::RiservatoEsteso(int riga, double predefinito) {
  decimaliRiservati_.push_back(predefinito);
  Esteso(riga, decimaliRiservati_.back(), predefinito);
}
void Tracciato::RiservatoTesto(int riga, const QString& predefinito) {
  testiRiservati_.push_back(predefinito);
  Testo(riga, testiRiservati_.back(), predefinito);
}

namespace {

// The kind of value that each line kind holds (the index of Valore and Predefinito).
size_t IndiceTipoValore(TipoRiga tipo) {
  switch (tipo) {
    case TipoRiga::Intero:
      return 0;
    case TipoRiga::Flag:
    case TipoRiga::FlagInvertito:
      return 1;
    case TipoRiga::Decimale:
    case TipoRiga::Esteso:
      return 2;
    case TipoRiga::Testo:
    case TipoRiga::Testo5:
    case TipoRiga::TestoGrezzo:
      return 3;
    case TipoRiga::Carattere:
      return 4;
  }
  return 0;
}

}  // namespace

const std::vector<RigaUltima>& TracciatoFileUltima() {
  static const Tracciato tracciato = [] {
    Tracciato t;
    AggiungiRighePrimaParte(t);
    AggiungiRigheSecondaParte(t);
    const std::vector<RigaUltima>& righe = t.Righe();
    for (size_t i = 0; i < righe.size(); ++i) {
      const RigaUltima& r = righe[i];
      if (r.riga != static_cast<int>(i) + 2)
        qFatal("qoultima.dat: la riga %d e' in posizione %d", r.riga, static_cast<int>(i) + 2);
      const size_t tipo = IndiceTipoValore(r.tipo);
      if (r.valore.index() != tipo || r.predefinito.index() != tipo)
        qFatal("qoultima.dat: la riga %d non e' del suo tipo", r.riga);
    }
    if (righe.size() != RigheFileUltima - 1)
      qFatal("qoultima.dat: %d righe", static_cast<int>(righe.size()) + 1);
    return t;
  }();
  return tracciato.Righe();
}

void ApplicaPredefiniti() {
  for (const RigaUltima& r : TracciatoFileUltima()) {
    std::visit(
        [&r](auto* valore) {
          *valore = std::get<std::remove_pointer_t<decltype(valore)>>(r.predefinito);
        },
        r.valore);
  }
}

namespace {

// The values hold their defaults from the start, so that the program works before its first
// ImpostaDefaultInstallazione. None of them has an initialiser of its own (all are
// constant-initialised), so this may run before or after the other files' initialisation.
[[maybe_unused]] const bool valoriIniziali = (ApplicaPredefiniti(), true);

// Cash-journal account numbers are kept in a field of 5 characters.
constexpr qsizetype LunghezzaTesto5 = 5;

void LeggiRiga(LettoreParametri& file, const RigaUltima& r) {
  switch (r.tipo) {
    case TipoRiga::Intero:
      file.LeggiIntero(*std::get<int*>(r.valore));
      break;
    case TipoRiga::Flag:
      file.LeggiFlag(*std::get<bool*>(r.valore));
      break;
    case TipoRiga::FlagInvertito:
      file.LeggiFlagInvertito(*std::get<bool*>(r.valore));
      break;
    case TipoRiga::Decimale:
      file.LeggiDecimale(*std::get<double*>(r.valore));
      break;
    case TipoRiga::Esteso:
      file.LeggiEsteso(*std::get<double*>(r.valore));
      break;
    case TipoRiga::Testo:
      file.LeggiTesto(*std::get<QString*>(r.valore));
      break;
    case TipoRiga::Testo5: {
      QString& testo = *std::get<QString*>(r.valore);
      file.LeggiTesto(testo);
      testo.truncate(LunghezzaTesto5);
      break;
    }
    case TipoRiga::TestoGrezzo:
      file.LeggiTestoGrezzo(*std::get<QString*>(r.valore));
      break;
    case TipoRiga::Carattere:
      file.LeggiCarattere(*std::get<QChar*>(r.valore));
      break;
  }
  switch (r.regola) {
    case RegolaLettura::Nessuna:
      break;
    case RegolaLettura::VeroDopoLettura:
      *std::get<bool*>(r.valore) = true;
      break;
    case RegolaLettura::SerieInUso: {
      int& serie = *std::get<int*>(r.valore);
      if (serie == 0) serie = 6;
      break;
    }
    case RegolaLettura::SeriePredefinita: {
      int& serie = *std::get<int*>(r.valore);
      serie = LimitaValore(serie, 0, 11);
      break;
    }
  }
}

void ScriviRiga(ScrittoreParametri& file, const RigaUltima& r) {
  switch (r.tipo) {
    case TipoRiga::Intero:
      file.ScriviIntero(*std::get<int*>(r.valore));
      break;
    case TipoRiga::Flag:
      file.ScriviFlag(*std::get<bool*>(r.valore));
      break;
    case TipoRiga::FlagInvertito:
      file.ScriviFlagInvertito(*std::get<bool*>(r.valore));
      break;
    case TipoRiga::Decimale:
      file.ScriviDecimale(*std::get<double*>(r.valore));
      break;
    case TipoRiga::Esteso:
      file.ScriviEsteso(*std::get<double*>(r.valore));
      break;
    case TipoRiga::Testo:
      file.ScriviTesto(r.scriviDa ? *r.scriviDa : *std::get<QString*>(r.valore));
      break;
    case TipoRiga::Testo5:
      file.ScriviTesto(std::get<QString*>(r.valore)->left(LunghezzaTesto5));
      break;
    case TipoRiga::TestoGrezzo:
      file.ScriviTestoGrezzo(*std::get<QString*>(r.valore));
      break;
    case TipoRiga::Carattere:
      file.ScriviCarattere(*std::get<QChar*>(r.valore));
      break;
  }
}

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
  ultima::ApplicaPredefiniti();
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
    for (const ultima::RigaUltima& r : ultima::TracciatoFileUltima()) {
      ultima::LeggiRiga(file, r);
      if (r.riga == RigheMinimeFileUltima && file.FineFile()) statoCaricamento = -5;
    }
    PosizioniImportPredefinite();
    CompletaImapPec();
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
      CopiaFile(SostituisciEstensione(percorso, EstensioneCopiaOld), percorso);
    } else {
      ++tentativi;
      ErroreTradotto(
          QStringLiteral("Il programma non è riuscito a caricare i parametri. Bisogna importarli "
                         "da: Utilità/Parametri/Importa/Personalizzazione"));
    }
  } else if (tentativi == 1) {
    tentativi = 2;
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
  for (const ultima::RigaUltima& r : ultima::TracciatoFileUltima()) ultima::ScriviRiga(file, r);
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
