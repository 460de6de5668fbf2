#include "foundation/settings/multi_user_settings.h"

#include "cashjournal/posting_parameters.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"

#include <QtGlobal>

namespace qo {

QString NomiBollettari[NumSlotBollettari][NumSerieBollettari] = {
    {},
    {},
    {QStringLiteral("Fatture"), QStringLiteral("Note di Credito"),
     QStringLiteral("con Rit. d’Acconto"), QStringLiteral("Fatture Elettroniche")},
};
bool GestioneUtentiCondivisaOk = false;
bool RiservatoMulti26 = false;
int LarghezzaDescrVendite = 60;
bool SpostaScadenzeDicembreOk = false;
bool SpostaScadenzeAgostoOk = false;
int GiornoInizioDicembre = 23;
int GiornoSpostamentoGennaio = 10;
int GiornoInizioAgosto = 10;
int GiornoFineAgosto = 31;
int GiornoSpostamentoAgosto = 10;
int MeseSpostamentoAgosto = 1;
QString RiservatoMulti36;
int DataRegistroAcquisti = 0;
QString TitoloRegistroAcquisti;
QString ColonneRegistroAcquisti;
int DataRegistroVendite = 0;
QString TitoloRegistroVendite;
QString ColonneRegistroVendite;
bool IncassoMultiploUnicoOk = false;
bool GiorniEffettiviScadenzeOk = false;
QString RiservatoMulti64[5];
bool RiservatoMulti68 = true;
int RiservatoMulti69 = 3;
bool ImportoPerDocumentoEcOk = true;
QString EtichetteSpeseVendite;
QString EtichetteSpeseAcquisti;
int LarghezzaDescrAcquisti = 60;
bool SegnaMovimentiEcOk = true;
int BollettarioElettronici = 100;
QString CognomeRespConservazione;
QString NomeRespConservazione;
QString EnteRespConservazione;
bool RespConservazioneFisicaOk = true;
bool IndiceConservazioneXmlOk = true;
QString ColonneRegistroAlt;
QString TitoloLiqIvaVendite;
QString TitoloLiqIvaAcquisti;
QString TracciatoEdiInvoic;
QString TracciatoEdiDesadv;
QString TracciatoEdiOrders;
QString IndirizzoPecSdi;
bool MultiCaricatoOk = false;

QString ParametriPnotaFatture;

namespace {

// The invoices slot and the default names of its first four series.
constexpr int SlotFatture = 2;

// The line sequences below are walked by a reader and by a writer with the same interface.
// Every step names its line, so that a line added or left out stops the program at once
// instead of shifting every later value.

[[noreturn]] void RigaFuoriPosto(const QString& file, int riga, int posizione) {
  qFatal("%s: la riga %d e' in posizione %d", qPrintable(file), riga, posizione);
}

class LettoreRighe {
 public:
  LettoreRighe(LettoreParametri& file, const QString& nome) : file_(file), nome_(nome) {}

  void Intero(int riga, int& valore) {
    Posizione(riga);
    file_.LeggiIntero(valore);
  }
  void Flag(int riga, bool& valore) {
    Posizione(riga);
    file_.LeggiFlag(valore);
  }
  void FlagInvertito(int riga, bool& valore) {
    Posizione(riga);
    file_.LeggiFlagInvertito(valore);
  }
  void Decimale(int riga, double& valore) {
    Posizione(riga);
    file_.LeggiDecimale(valore);
  }
  void Testo(int riga, QString& valore) {
    Posizione(riga);
    file_.LeggiTesto(valore);
  }
  // Reserved lines read and ignored (a bad number on them is still reported).
  void IgnoraFlag(int riga) {
    bool valore = false;
    Flag(riga, valore);
  }
  void IgnoraDecimale(int riga) {
    double valore = 0;
    Decimale(riga, valore);
  }
  void IgnoraTesto(int riga) {
    QString valore;
    Testo(riga, valore);
  }
  int Righe() const { return file_.RigaCorrente(); }

 private:
  void Posizione(int riga) {
    if (riga != file_.RigaCorrente() + 1) RigaFuoriPosto(nome_, riga, file_.RigaCorrente() + 1);
  }
  LettoreParametri& file_;
  const QString& nome_;
};

class ScrittoreRighe {
 public:
  ScrittoreRighe(ScrittoreParametri& file, const QString& nome) : file_(file), nome_(nome) {}

  void Intero(int riga, int& valore) {
    Posizione(riga);
    file_.ScriviIntero(valore);
  }
  void Flag(int riga, bool& valore) {
    Posizione(riga);
    file_.ScriviFlag(valore);
  }
  void FlagInvertito(int riga, bool& valore) {
    Posizione(riga);
    file_.ScriviFlagInvertito(valore);
  }
  void Decimale(int riga, double& valore) {
    Posizione(riga);
    file_.ScriviDecimale(valore);
  }
  void Testo(int riga, QString& valore) {
    Posizione(riga);
    file_.ScriviTesto(valore);
  }
  // Reserved lines read and ignored are written empty.
  void IgnoraFlag(int riga) {
    bool valore = false;
    Flag(riga, valore);
  }
  void IgnoraDecimale(int riga) {
    double valore = 0;
    Decimale(riga, valore);
  }
  void IgnoraTesto(int riga) {
    QString valore;
    Testo(riga, valore);
  }
  int Righe() const { return static_cast<int>(file_.Righe().size()); }

 private:
  void Posizione(int riga) {
    const int posizione = static_cast<int>(file_.Righe().size()) + 1;
    if (riga != posizione) RigaFuoriPosto(nome_, riga, posizione);
  }
  ScrittoreParametri& file_;
  const QString& nome_;
};

// Series `da` to `a` (0-based) of the slots `primo` to `ultimo`, row by row, from `riga` on.
template <typename Righe>
int SerieBollettari(Righe& f, int riga, int primo, int ultimo, int da, int a) {
  for (int slot = primo; slot <= ultimo; ++slot) {
    for (int serie = da; serie <= a; ++serie) f.Testo(riga++, NomiBollettari[slot][serie]);
  }
  return riga;
}

// The 136 lines of qouMulti.dat. The series counts of lines 123-129 go through `numeri`:
// the loader reads them into its own array, the saver writes NumBollettari.
template <typename Righe>
void RigheFileMultiIn(Righe& f, int (&numeri)[NumSlotBollettari]) {
  SerieBollettari(f, 1, 0, 3, 0, 5);  // 1-24
  f.Flag(25, GestioneUtentiCondivisaOk);
  f.Flag(26, RiservatoMulti26);
  f.Intero(27, LarghezzaDescrVendite);
  f.Flag(28, SpostaScadenzeDicembreOk);
  f.Flag(29, SpostaScadenzeAgostoOk);
  f.Intero(30, GiornoInizioDicembre);
  f.Intero(31, GiornoSpostamentoGennaio);
  f.Intero(32, GiornoInizioAgosto);
  f.Intero(33, GiornoFineAgosto);
  f.Intero(34, GiornoSpostamentoAgosto);
  f.Intero(35, MeseSpostamentoAgosto);
  f.Testo(36, RiservatoMulti36);
  f.IgnoraFlag(37);
  SerieBollettari(f, 38, 4, 6, 0, 5);  // 38-55
  f.Intero(56, DataRegistroAcquisti);
  f.Testo(57, TitoloRegistroAcquisti);
  f.Testo(58, ColonneRegistroAcquisti);
  f.Intero(59, DataRegistroVendite);
  f.Testo(60, TitoloRegistroVendite);
  f.Testo(61, ColonneRegistroVendite);
  f.Flag(62, IncassoMultiploUnicoOk);
  f.Flag(63, GiorniEffettiviScadenzeOk);
  for (int k = 1; k <= 4; ++k) f.Testo(63 + k, RiservatoMulti64[k]);
  f.FlagInvertito(68, RiservatoMulti68);
  f.Intero(69, RiservatoMulti69);
  f.FlagInvertito(70, ImportoPerDocumentoEcOk);
  f.Testo(71, EtichetteSpeseVendite);
  f.Testo(72, EtichetteSpeseAcquisti);
  f.Intero(73, LarghezzaDescrAcquisti);
  f.Flag(74, SegnaMovimentiEcOk);
  SerieBollettari(f, 75, 0, 6, 6, 11);  // 75-116
  f.Intero(117, BollettarioElettronici);
  f.Testo(118, CognomeRespConservazione);
  f.Testo(119, NomeRespConservazione);
  f.Testo(120, EnteRespConservazione);
  f.FlagInvertito(121, RespConservazioneFisicaOk);
  f.FlagInvertito(122, IndiceConservazioneXmlOk);
  for (int slot = 0; slot < NumSlotBollettari; ++slot) f.Intero(123 + slot, numeri[slot]);
  f.Testo(130, ColonneRegistroAlt);
  f.Testo(131, TitoloLiqIvaVendite);
  f.Testo(132, TitoloLiqIvaAcquisti);
  f.Testo(133, TracciatoEdiInvoic);
  f.Testo(134, TracciatoEdiDesadv);
  f.Testo(135, TracciatoEdiOrders);
  f.Testo(136, IndirizzoPecSdi);
  if (f.Righe() != RigheFileMulti) RigaFuoriPosto(FileMulti, RigheFileMulti, f.Righe());
}

// The 305 lines of qoSysMul.dat.
template <typename Righe>
void RigheFileSysMultiIn(Righe& f) {
  f.Intero(1, SeparatoreMigliaia);
  f.Flag(2, TroncaDecimaliOk);
  f.Decimale(3, IvaPredefinita);
  f.Flag(4, PrezziIvaCompresaOk);
  f.Flag(5, CostiIvaCompresaOk);
  f.Intero(6, InserimentoTaglieColori);
  f.Intero(7, CodFormatoPrezzi);
  f.Intero(8, CodFormatoImporti);
  f.Intero(9, CodFormatoPrimaNota);
  f.Intero(10, CodFormatoMoneta2);
  f.Intero(11, CodFormatoEstrattiConto);
  f.Intero(12, CodFormatoScadenze);
  f.Intero(13, CodFormatoQuantita);
  f.Intero(14, CodFormatoPerc);
  f.IgnoraDecimale(15);
  f.Flag(16, SaldoAvereMenoDareOk);
  f.Intero(17, AggiornaAnagraficaDaEC);
  f.Flag(18, ScontiTestataSommatiOk);
  f.Intero(19, MaxCaratteriUltimoCliFor);
  f.Testo(20, CodMovIncassi);
  f.Testo(21, CodMovPagamenti);
  f.Intero(22, ConversioneDescrizioni);
  f.Flag(23, AggiornaContoIncassiOk);
  f.Testo(24, TitoloPreventivi);
  f.Intero(25, CodFormatoCosti);
  f.Decimale(26, PercAumentoCosti);
  f.Intero(27, ContoIncassiPagamenti);
  f.Intero(28, CodFormatoImportiGenerici);
  f.Flag(29, AvvisoIncongruenzeVenditaOk);
  f.Intero(30, CalcoloProvvigioni);
  f.Intero(31, CaratteriRaggruppaArticoli);
  f.Flag(32, AnnoDueCifreOk);
  f.Flag(33, NumUtenteInCodice3Ok);
  f.Flag(34, QtaImpegnataOk);
  f.Intero(35, ContoIvaPerCassa);
  f.Testo(36, CodMovIvaAcquisti);
  f.Testo(37, CodMovIvaVendite);
  f.Flag(38, IvaPerCassaOk);
  f.Flag(39, CodiciFornitoreDuplicatiOk);
  f.Flag(40, AvvisoFatturaDifferitaOk);
  f.Flag(41, ProduzioneDisattivataOk);
  f.Flag(42, SommaIvaEsenteOk);
  f.Intero(43, ScadenzeInEstrattoConto);
  f.Flag(44, OmaggiOk);
  f.Intero(45, CodFormatoPercMeno);
  f.Flag(46, DistintaBaseDocumentiOk);
  f.Flag(47, TaglieColoriPerCategoriaOk);
  f.Flag(48, PrioritaCodiceArticoloOk);
  f.Flag(49, DatiRibaInScadenzeOk);
  f.Flag(50, ArrotondamentoImpostaOk);
  f.Flag(51, PromozioniOk);
  f.Intero(52, VistaCodiciMovimento);
  f.Flag(53, TabellaPrezziQtaOk);
  f.Flag(54, TabellaPrezziUnicaOk);
  f.Flag(55, OrdinaSoloAlfanumericiOk);
  f.Flag(56, CostiUltimiPerFornitoreOk);
  f.FlagInvertito(57, DuplicaDistintaBaseOk);
  f.IgnoraFlag(58);
  f.IgnoraTesto(59);
  f.Flag(60, CampiAnagraficaPerUtenteOk);
  for (int k = 1; k <= 6; ++k) f.Testo(60 + k, NomeColonnaAgg[k]);
  f.Flag(67, TabelleDatiAggiuntiviUgualiOk);
  f.Flag(68, ScadenzeNomePrimaOk);
  f.Flag(69, ListiniCategorieOk);
  f.Testo(70, TitoloOrdini);
  f.Flag(71, ProvvigioneSuMargineOk);
  f.Flag(72, PrezzoMinimoPercOk);
  f.Intero(73, DatoAggiuntivoInScadenze);
  for (int k = 1; k <= 6; ++k) f.Intero(73 + k, FormatoColonnaAgg[k]);
  f.Intero(80, CodFormatoDimensioni);
  f.Flag(81, RiservatoSys166);
  f.Flag(82, QtaPerUnitaMisuraOk);
  for (int k = 1; k <= 45; ++k) f.Testo(82 + k, UnitaMisuraCalcolo[k]);
  for (int k = 1; k <= 60; ++k) {
    f.Testo(126 + 2 * k, UmStampaDa[k]);
    f.Testo(127 + 2 * k, UmStampaA[k]);
  }
  f.Testo(248, RiservatoSys333);
  f.Testo(249, RiservatoSys334);
  f.Flag(250, PrezzoInferioreOk);
  f.Flag(251, MultiploMisureLxHOk);
  f.Flag(252, MultiploSuDimensioniOk);
  f.Flag(253, NomiDimensioniPersOk);
  f.Flag(254, DimensioniInPnotaMagOk);
  f.Testo(255, NomiDimensioni);
  f.Flag(256, SommaMultiploMisureOk);
  f.Testo(257, SuffissoMinimoFatturabile);
  f.Intero(258, UnitaDimensioni);
  f.Intero(259, ScaricoMateriaPrima);
  f.Flag(260, TerzaDimensioneOk);
  f.FlagInvertito(261, UnitaNelNomeDimensioneOk);
  f.Testo(262, TitoloDdT);
  f.Testo(263, TitoloFatture);
  f.Testo(264, ParametriPnotaFatture);
  f.Intero(265, QtaConsegnata);
  f.Testo(266, AlternativaDdtN);
  f.Intero(267, SottocartellaArchivioStorico);
  f.FlagInvertito(268, ArrotondaMisurePezzoOk);
  f.Flag(269, CentriCostoOk);
  f.Testo(270, CodArticoloDefaultMag);
  f.Testo(271, ColonneAggiuntiveMag);
  f.FlagInvertito(272, TabellaPagamentiUnicaOk);
  f.FlagInvertito(273, ProduzioneConGiacenzaOk);
  f.Flag(274, DistintaBaseSuCampoIdOk);
  f.Flag(275, PromozioniTuttiListiniOk);
  f.Flag(276, QtaZeroInUnoOk);
  f.Flag(277, ProgressivoSignificativoOk);
  f.FlagInvertito(278, DecodificaPerDescrizioneOk);
  f.FlagInvertito(279, ScontiTestataInXmlOk);
  f.Flag(280, DatiFiscaliInRegistrazioniOk);
  f.FlagInvertito(281, TogliLottoListiniOk);
  for (int k = 7; k <= 12; ++k) {
    f.Testo(268 + 2 * k, NomeColonnaAgg[k]);
    f.Intero(269 + 2 * k, FormatoColonnaAgg[k]);
  }
  f.Testo(294, TitoloOrdiniFornitori);
  f.Testo(295, TitoloDdtAcquisti);
  f.Testo(296, TitoloFattureAcquisti);
  f.FlagInvertito(297, CodiciNaturaFeOk);
  f.Intero(298, DataNeiFileSpostati);
  f.Intero(299, ArticoliPadreLotti);
  f.Testo(300, PrefissoIncassiPn);
  f.Testo(301, PrefissoPagamentiPn);
  f.Testo(302, PrefissoIncassiEc);
  f.Testo(303, PrefissoPagamentiEc);
  f.FlagInvertito(304, ArchiviaNotifichePecOk);
  f.Flag(305, RaggruppaQtaZeroOk);
  if (f.Righe() != RigheFileSysMulti) RigaFuoriPosto(FileSysMulti, RigheFileSysMulti, f.Righe());
}

// A description width not strictly between 15 and 160 becomes 160.
int CorreggiLarghezzaDescr(int larghezza) {
  return (larghezza > 15 && larghezza < 160) ? larghezza : 160;
}

}  // namespace

QString PercorsoFileMulti() {
  return PercorsoCompleto(DirArchivi, FileMulti);
}

QString PercorsoFileSysMulti() {
  return PercorsoCompleto(DirArchivi, FileSysMulti);
}

void ImpostaDefaultMulti() {
  for (auto& slot : NomiBollettari) {
    for (QString& nome : slot) nome.clear();
  }
  NomiBollettari[SlotFatture][0] = QStringLiteral("Fatture");
  NomiBollettari[SlotFatture][1] = QStringLiteral("Note di Credito");
  NomiBollettari[SlotFatture][2] = QStringLiteral("con Rit. d’Acconto");
  NomiBollettari[SlotFatture][3] = QStringLiteral("Fatture Elettroniche");
  GestioneUtentiCondivisaOk = false;
  RiservatoMulti26 = false;
  LarghezzaDescrVendite = 60;
  SpostaScadenzeDicembreOk = false;
  SpostaScadenzeAgostoOk = false;
  GiornoInizioDicembre = 23;
  GiornoSpostamentoGennaio = 10;
  GiornoInizioAgosto = 10;
  GiornoFineAgosto = 31;
  GiornoSpostamentoAgosto = 10;
  MeseSpostamentoAgosto = 1;
  RiservatoMulti36.clear();
  DataRegistroAcquisti = 0;
  TitoloRegistroAcquisti.clear();
  ColonneRegistroAcquisti.clear();
  DataRegistroVendite = 0;
  TitoloRegistroVendite.clear();
  ColonneRegistroVendite.clear();
  IncassoMultiploUnicoOk = false;
  GiorniEffettiviScadenzeOk = false;
  for (QString& testo : RiservatoMulti64) testo.clear();
  RiservatoMulti68 = true;
  RiservatoMulti69 = 3;
  ImportoPerDocumentoEcOk = true;
  EtichetteSpeseVendite.clear();
  EtichetteSpeseAcquisti.clear();
  LarghezzaDescrAcquisti = 60;
  SegnaMovimentiEcOk = true;
  BollettarioElettronici = 100;
  CognomeRespConservazione.clear();
  NomeRespConservazione.clear();
  EnteRespConservazione.clear();
  RespConservazioneFisicaOk = true;
  IndiceConservazioneXmlOk = true;
  ColonneRegistroAlt.clear();
  TitoloLiqIvaVendite.clear();
  TitoloLiqIvaAcquisti.clear();
  TracciatoEdiInvoic.clear();
  TracciatoEdiDesadv.clear();
  TracciatoEdiOrders.clear();
  IndirizzoPecSdi.clear();
  MultiCaricatoOk = false;
}

void LoadMulti() {
  FileMultiApertoOk = false;
  if (ProgrammaDaChiudere) return;
  ImpostaDefaultMulti();
  LettoreParametri file;
  if (ApriFileParametriLettura(file, FileMultiApertoOk, PercorsoFileMulti(), false)) {
    LettoreRighe righe(file, FileMulti);
    int numeri[NumSlotBollettari] = {};
    RigheFileMultiIn(righe, numeri);
    file.Chiudi(FileMulti, true);
    // The counts replace those in memory only when the file holds some.
    bool presenti = false;
    for (int n : numeri) presenti = presenti || n > 0;
    if (presenti) {
      for (int slot = 0; slot < NumSlotBollettari; ++slot) NumBollettari[slot] = numeri[slot];
    }
    MultiCaricatoOk = true;
  }
  LarghezzaDescrVendite = CorreggiLarghezzaDescr(LarghezzaDescrVendite);
  LarghezzaDescrAcquisti = CorreggiLarghezzaDescr(LarghezzaDescrAcquisti);
}

bool SaveMulti() {
  if (ProgrammaDaChiudere) return false;
  ScrittoreParametri file;
  if (!ApriFileParametriScrittura(file, FileMultiApertoOk, PercorsoFileMulti())) return false;
  ScrittoreRighe righe(file, FileMulti);
  RigheFileMultiIn(righe, NumBollettari);
  return file.Chiudi();
}

void LoadSysMulti() {
  FileSysMultiApertoOk = false;
  if (ProgrammaDaChiudere) return;
  LettoreParametri file;
  if (ApriFileParametriLettura(file, FileSysMultiApertoOk, PercorsoFileSysMulti(), false)) {
    LettoreRighe righe(file, FileSysMulti);
    RigheFileSysMultiIn(righe);
    if (SommaMultiploMisureOk) MultiploSuDimensioniOk = false;
    file.Chiudi(FileSysMulti, true);
  }
  ImpostaParametriPnotaDoc();
}

bool SaveSysMulti() {
  if (ProgrammaDaChiudere) return false;
  ScrittoreParametri file;
  if (!ApriFileParametriScrittura(file, FileSysMultiApertoOk, PercorsoFileSysMulti())) return false;
  ScrittoreRighe righe(file, FileSysMulti);
  RigheFileSysMultiIn(righe);
  return file.Chiudi();
}

}  // namespace qo
