#include "foundation/settings/system_settings_file.h"

#include "foundation/files/data_folders.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/damaged_files.h"
#include "foundation/settings/invoice_advance_setting.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/settings_table.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_lines.h"
#include "foundation/text/check_character.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/window_geometry.h"

#include <QFileInfo>

#include <algorithm>

namespace qo {

namespace {

// The corrections of the values read from qoSys.dat, and the values that follow them.
void CorreggiValoriLetti() {
  NumPostazione = LimitaValore(NumPostazione, 1, NumPostazioni);
  RepartoPrincipale = LimitaValore(RepartoPrincipale, 1, 99);
  PortaCom = std::max(PortaCom, 1);
  if (MesiAnalisiPnotaMag <= 0) MesiAnalisiPnotaMag = 6;
  if (ColoreRigheAlterne < 10) ColoreRigheAlterne = 0xE8FFFF;
  if (ColoreRigheAlterneAcquisti < 10) ColoreRigheAlterneAcquisti = 0xFBEFE6;
  if (ColoreIntestazioniTabelle < 10) ColoreIntestazioniTabelle = 0xF5F1F1;
  if (FattoreScalaPdf < 0.01) FattoreScalaPdf = 1.332;
  PrefissoPdfExport = SoloStampabili(PrefissoPdfExport);
  ImpostaColoriGradDefault();
  DimCarattereInUso = DimCarattereStampa;
  if (SommaMultiploMisureOk) MultiploSuDimensioniOk = false;
  CodFormatoPunti = PuntiInteriOk ? 0 : 10;
}

// Whether the last load read 3Dir_Sys.dat itself and found it sound: the safety copies of
// the folder file follow it. It is kept apart from FileSistemaApertoOk, so that a sound
// folder file never lets the next save copy a qoSys.dat that could not be read over its
// last good ".Old" copy.
bool DirSysApertoOk = false;

// A folder text as the folder modes compare it: "/" separators, trimmed, in capitals and
// ending in "/".
QString CartellaConfrontabile(const QString& cartella) {
  QString c = ConvertiPercorsoWindows(cartella).toUpper();
  if (!c.endsWith(QLatin1Char('/'))) c += QLatin1Char('/');
  return c;
}

// The folders as 3Dir_Sys.dat holds them, before the data folders are set from them.
struct CartelleLette {
  QString archivi;
  QString primaNota;
  QString pdf;
  QString scambio;
  QString fattureElettroniche;
  int modo = 0;
};
CartelleLette cartelleLette;

// The 7 lines of 3Dir_Sys.dat: read into cartelleLette (line 5 straight into the setting),
// written from the folders in use. None has a default: start-up sets the folders from the
// program folder first.
const std::vector<RigaParametri>& TracciatoFileDirSistema() {
  static const TracciatoParametri tracciato = [] {
    TracciatoParametri t(FileDirSistema);
    t.Testo(1, cartelleLette.archivi);
    t.Ultima().scriviDa = &DirArchivi;
    t.Testo(2, cartelleLette.primaNota);
    t.Ultima().scriviDa = &DirPrimaNota;
    t.Testo(3, cartelleLette.pdf);
    t.Ultima().scriviDa = &DirPdf;
    t.Testo(4, cartelleLette.scambio);
    t.Ultima().scriviDa = &DirScambio;
    t.Testo(5, CartellaStampanteFiscale);
    t.Testo(6, cartelleLette.fattureElettroniche);
    t.Ultima().scriviDa = &DirFattureElettroniche;
    t.Cifre(7, cartelleLette.modo);
    t.Ultima().scriviDa = &ModoCartelle;
    t.Controlla(RigheFileDirSistema);
    return t;
  }();
  return tracciato.Righe();
}

// Reads 3Dir_Sys.dat and sets the data folders from it. Only the file itself is read,
// never its ".Old" copy; a missing file leaves the folders as they are, and so does each
// line the file does not hold. Returns whether the file itself was opened.
bool CaricaDirSys() {
  LettoreParametri file;
  if (!ApriFileParametriLettura(file, DirSysApertoOk, PercorsoFileDati(FileDirSistema), false))
    return false;
  if (file.DaCopiaOld()) {
    file.Chiudi(FileDirSistema, false);
    return false;
  }
  if (file.NumeroRighe() == 0) {
    // Empty or not a text file (reported on closing): nothing to take from it.
    file.Chiudi(FileDirSistema, true);
    return true;
  }
  cartelleLette = {DirArchivi, DirPrimaNota, DirPdf, DirScambio, DirFattureElettroniche, 0};
  LeggiRighe(file, TracciatoFileDirSistema());
  file.Chiudi(FileDirSistema, true);
  CartelleLette c = cartelleLette;
  if (file.NumeroRighe() <= 5) {
    // Files written before the electronic invoices had their folder.
    c.fattureElettroniche = AggiungiBarra(PulisciTesto(c.archivi)) + SottocartellaXml;
    CreaCartellaSeManca(RisolviCartellaRelativa(ConvertiPercorsoWindows(c.fattureElettroniche)));
  }

  if (c.modo == 0) {
    const QString base = CartellaConfrontabile(c.archivi);
    const bool comeBase =
        CartellaConfrontabile(c.primaNota) == base &&
        CartellaConfrontabile(c.pdf) == base + QStringLiteral("DOCPDF/") &&
        CartellaConfrontabile(c.fattureElettroniche) == base + QStringLiteral("XML/");
    c.modo = comeBase ? 1 : 2;
  }
  ModoCartelle = c.modo;
  // Mode 1 derives the folders from the archives folder; mode 2, and a mode this program
  // does not know, keeps each folder as stored.
  if (ModoCartelle == 1)
    ImpostaCartelleArchivi(c.archivi, c.scambio);
  else
    ImpostaCartelleDati(c.archivi, c.primaNota, c.pdf, c.fattureElettroniche, c.scambio);
  return true;
}

// Options of the system-settings window that have no line of qoSys.dat (its 449 lines are
// taken): kept in a file of their own beside it, so that they survive a restart.
const std::vector<RigaParametri>& TracciatoFileSistemaAggiunto() {
  static const std::vector<RigaParametri> righe = [] {
    TracciatoParametri t(FileSistemaAggiunto);
    t.Flag(1, NomeFilePdfSenzaSpaziOk, false);
    t.Flag(2, AnticipoFattureOk, false);
    t.Controlla(2);
    return t.Righe();
  }();
  return righe;
}

bool SistemaAggiuntoApertoOk = false;

void CaricaSistemaAggiunto() {
  ApplicaPredefiniti(TracciatoFileSistemaAggiunto());
  LettoreParametri file;
  if (ApriFileParametriLettura(file, SistemaAggiuntoApertoOk, PercorsoFileSys(FileSistemaAggiunto),
                               false)) {
    LeggiRighe(file, TracciatoFileSistemaAggiunto());
    file.Chiudi(FileSistemaAggiunto, true);
  }
}

bool SalvaSistemaAggiunto() {
  ScrittoreParametri file;
  if (!ApriFileParametriScrittura(file, SistemaAggiuntoApertoOk,
                                  PercorsoFileSys(FileSistemaAggiunto)))
    return false;
  ScriviRighe(file, TracciatoFileSistemaAggiunto());
  return file.Chiudi();
}

}  // namespace

void AzzeraStatoFileSistema() {
  SistemaAggiuntoApertoOk = false;
  DirSysApertoOk = false;
  cartelleLette = {};
}

bool LoadDatiSistema(const QString& nomeFile) {
  ImpostaDefaultSistema();
  const bool fileDefault = nomeFile.isEmpty();
  const QString percorso = fileDefault ? PercorsoFileSys(FileSistema) : nomeFile;
  const QString nomeVisibile = fileDefault ? FileSistema : QFileInfo(percorso).fileName();

  LettoreParametri file;
  const bool aperto = ApriFileParametriLettura(file, FileSistemaApertoOk, percorso, fileDefault);
  bool corto = false;
  if (aperto) {
    LeggiRighe(file, TracciatoFileSistema());
    corto = file.NumeroRighe() <= RigheParteCompletaSistema;
    file.Chiudi(nomeVisibile, fileDefault);
  }
  CorreggiValoriLetti();

  if (PulisciTesto(CartellaSalvataggio1).isEmpty())
    CartellaSalvataggio1 = QStringLiteral(".Salva1");
  if (PulisciTesto(CartellaSalvataggio2).isEmpty())
    CartellaSalvataggio2 = QStringLiteral(".Salva2");
  if (PulisciTesto(CartellaSalvataggio3).isEmpty())
    CartellaSalvataggio3 = QStringLiteral(".Salva3");
  if (PulisciTesto(NomiTipiPagamentoPers).isEmpty()) NomiTipiPagamentoPers = ElencoNomiPagamento();

  if (fileDefault && (!aperto || corto) && ControllaMarcaInstallazione()) {
    // A damaged or missing file has told what was wrong with it already.
    const QString difetto =
        aperto && !file.Danneggiato() ? QStringLiteral("il file è incompleto") : QString();
    if (!RaccogliFileDanneggiato(percorso, ContenutoFileParametri(FileSistema), difetto,
                                 QStringLiteral("sono stati usati i valori predefiniti")))
      ErroreTradotto(QStringLiteral("Il programma non è riuscito a caricare i") + QLatin1Char(' ') +
                     QStringLiteral("\"Dati di Sistema\"") +
                     QStringLiteral(": sono stati usati i valori predefiniti"));
  }

  bool dirAperto = false;
  if (fileDefault) {
    NumTentativiRete = ModoRete ? 6 + TentativiReteAggiuntivi : 3;
    dirAperto = CaricaDirSys();
  }
  PostazioneServer = ModoRete && NumPostazione == 1;
  if (fileDefault) {
    LoadSysMulti();
    CaricaSistemaAggiunto();
  }

  CambioLireEuro = 1936.27;
  ConvertiTipoRegistratore();
  if (PulisciTesto(CartellaOffLine).isEmpty()) CartellaOffLine = DirScambio;
  PrioritaMovimentiQtaOk = false;
  return fileDefault ? dirAperto : aperto;
}

bool SaveDatiSistema() {
  bool salvato = false;
  ScrittoreParametri file;
  if (ApriFileParametriScrittura(file, FileSistemaApertoOk, PercorsoFileSys(FileSistema))) {
    ScriviRighe(file, TracciatoFileSistema());
    salvato = file.Chiudi();
  }
  const bool dirSalvato = SaveDirSys();
  SaveSysMulti();
  const bool aggiuntoSalvato = SalvaSistemaAggiunto();
  return salvato && dirSalvato && aggiuntoSalvato;
}

bool SaveDirSys() {
  ScrittoreParametri file;
  if (!ApriFileParametriScrittura(file, DirSysApertoOk, PercorsoFileDati(FileDirSistema)))
    return false;
  ScriviRighe(file, TracciatoFileDirSistema());
  return file.Chiudi();
}

void ConvertiTipoRegistratore() {
  switch (TipoRegistratoreCassa) {
    case 0:
      TipoRegistratoreCassa = 10;
      if (CaratteriDescrizioneScontrino <= 0) CaratteriDescrizioneScontrino = 20;
      break;
    case 1:
      TipoRegistratoreCassa = 10;
      if (CaratteriDescrizioneScontrino <= 0) CaratteriDescrizioneScontrino = 10;
      ScontrinoMaiuscoloOk = true;
      break;
    case 2:
      TipoRegistratoreCassa = 11;
      break;
    case 3:
      TipoRegistratoreCassa = 12;
      break;
    case 4:
      TipoRegistratoreCassa = 13;
      break;
    default:
      break;
  }
}

}  // namespace qo
