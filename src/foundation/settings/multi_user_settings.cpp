/*
 * Loads, saves and resets the settings kept in two files of the archive folder, qouMulti.dat and
 * qoSysMul.dat. Each file has one table, built on first use, whose rows bind a line number to a
 * global variable; reading and writing walk the same table, so the two cannot disagree on the
 * layout. The first table also carries defaults, which are applied at startup and before each
 * load. The second has none and writes over the system settings already in memory, so its load
 * belongs after theirs. Loads and saves do nothing once ProgrammaDaChiudere is set.
 */
#include "foundation/settings/multi_user_settings.h"

#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/settings_table.h"
#include "foundation/settings/system_settings.h"

namespace qo {

// The values have no initialisers here: their defaults are those of the table below, given to
// them before the program starts and by every ImpostaDefaultMulti.
QString NomiBollettari[NumSlotBollettari][NumSerieBollettari];
bool GestioneUtentiCondivisaOk;
bool RiservatoMulti26;
int LarghezzaDescrVendite;
bool SpostaScadenzeDicembreOk;
bool SpostaScadenzeAgostoOk;
int GiornoInizioDicembre;
int GiornoSpostamentoGennaio;
int GiornoInizioAgosto;
int GiornoFineAgosto;
int GiornoSpostamentoAgosto;
int MeseSpostamentoAgosto;
QString RiservatoMulti36;
int DataRegistroAcquisti;
QString TitoloRegistroAcquisti;
QString ColonneRegistroAcquisti;
int DataRegistroVendite;
QString TitoloRegistroVendite;
QString ColonneRegistroVendite;
bool IncassoMultiploUnicoOk;
bool GiorniEffettiviScadenzeOk;
QString RiservatoMulti64[5];
bool RiservatoMulti68;
int RiservatoMulti69;
bool ImportoPerDocumentoEcOk;
QString EtichetteSpeseVendite;
QString EtichetteSpeseAcquisti;
int LarghezzaDescrAcquisti;
bool SegnaMovimentiEcOk;
int BollettarioElettronici;
QString CognomeRespConservazione;
QString NomeRespConservazione;
QString EnteRespConservazione;
bool RespConservazioneFisicaOk;
bool IndiceConservazioneXmlOk;
QString ColonneRegistroAlt;
QString TitoloLiqIvaVendite;
QString TitoloLiqIvaAcquisti;
QString TracciatoEdiInvoic;
QString TracciatoEdiDesadv;
QString TracciatoEdiOrders;
QString IndirizzoPecSdi;
// Not a line of the file, so it has its own initialiser. It becomes true only when LoadMulti has
// opened and read the file, and both reset functions set it back to false.
bool MultiCaricatoOk = false;

QString ParametriPnotaFatture;

namespace {

// The invoices slot, whose first four series have default names.
constexpr int SlotFatture = 2;

// The series counts of lines 123-129 as qouMulti.dat holds them: the loader applies them only
// when one of them is above 0; the saver writes NumBollettari.
int SerieLette[NumSlotBollettari];

// Series `da` to `a` (0-based) of the slots `primo` to `ultimo`, row by row, from `riga` on.
void SerieBollettari(TracciatoParametri& t, int riga, int primo, int ultimo, int da, int a) {
  // The number of names must match the limit of 4 in the loop below, which keeps the index inside
  // this array.
  const QString nomiFatture[] = {QStringLiteral("Fatture"), QStringLiteral("Note di Credito"),
                                 QStringLiteral("con Rit. d’Acconto"),
                                 QStringLiteral("Fatture Elettroniche")};
  for (int slot = primo; slot <= ultimo; ++slot) {
    for (int serie = da; serie <= a; ++serie) {
      const QString predefinito = slot == SlotFatture && serie < 4 ? nomiFatture[serie] : QString();
      t.Testo(riga++, NomiBollettari[slot][serie], predefinito);
    }
  }
}

// The 136 lines of qouMulti.dat, with the default of each value.
const std::vector<RigaParametri>& TracciatoFileMulti() {
  // A static local is built at the first call, whichever code makes it. That matters because the
  // first call comes during startup initialisation, and the rows returned by reference must
  // outlive the call.
  static const TracciatoParametri tracciato = [] {
    TracciatoParametri t(FileMulti);
    SerieBollettari(t, 1, 0, 3, 0, 5);  // 1-24
    t.Flag(25, GestioneUtentiCondivisaOk, false);
    t.Flag(26, RiservatoMulti26, false);
    t.Intero(27, LarghezzaDescrVendite, 60);
    t.Flag(28, SpostaScadenzeDicembreOk, false);
    t.Flag(29, SpostaScadenzeAgostoOk, false);
    t.Intero(30, GiornoInizioDicembre, 23);
    t.Intero(31, GiornoSpostamentoGennaio, 10);
    t.Intero(32, GiornoInizioAgosto, 10);
    t.Intero(33, GiornoFineAgosto, 31);
    t.Intero(34, GiornoSpostamentoAgosto, 10);
    t.Intero(35, MeseSpostamentoAgosto, 1);
    t.Testo(36, RiservatoMulti36, QString());
    t.Ignorato(37, TipoRiga::Flag);
    SerieBollettari(t, 38, 4, 6, 0, 5);  // 38-55
    t.Intero(56, DataRegistroAcquisti, 0);
    t.Testo(57, TitoloRegistroAcquisti, QString());
    t.Testo(58, ColonneRegistroAcquisti, QString());
    t.Intero(59, DataRegistroVendite, 0);
    t.Testo(60, TitoloRegistroVendite, QString());
    t.Testo(61, ColonneRegistroVendite, QString());
    t.Flag(62, IncassoMultiploUnicoOk, false);
    t.Flag(63, GiorniEffettiviScadenzeOk, false);
    for (int k = 1; k <= 4; ++k) t.Testo(63 + k, RiservatoMulti64[k], QString());
    t.FlagInvertito(68, RiservatoMulti68, true);
    t.Intero(69, RiservatoMulti69, 3);
    t.FlagInvertito(70, ImportoPerDocumentoEcOk, true);
    t.Testo(71, EtichetteSpeseVendite, QString());
    t.Testo(72, EtichetteSpeseAcquisti, QString());
    t.Intero(73, LarghezzaDescrAcquisti, 60);
    t.Flag(74, SegnaMovimentiEcOk, true);
    SerieBollettari(t, 75, 0, 6, 6, 11);  // 75-116
    t.Intero(117, BollettarioElettronici, 100);
    t.Testo(118, CognomeRespConservazione, QString());
    t.Testo(119, NomeRespConservazione, QString());
    t.Testo(120, EnteRespConservazione, QString());
    t.FlagInvertito(121, RespConservazioneFisicaOk, true);
    t.FlagInvertito(122, IndiceConservazioneXmlOk, true);
    for (int slot = 0; slot < NumSlotBollettari; ++slot) {
      // Reading goes into SerieLette, not straight into NumBollettari, so that LoadMulti can look
      // at all the counts before accepting them. The default 0 also clears the counts left from an
      // earlier load.
      t.Intero(123 + slot, SerieLette[slot], 0);
      // Ultima refers to the row just added, so this must directly follow its Intero. It makes the
      // save take the count in use instead of the one last read.
      t.Ultima().scriviDa = &NumBollettari[slot];
    }
    t.Testo(130, ColonneRegistroAlt, QString());
    t.Testo(131, TitoloLiqIvaVendite, QString());
    t.Testo(132, TitoloLiqIvaAcquisti, QString());
    t.Testo(133, TracciatoEdiInvoic, QString());
    t.Testo(134, TracciatoEdiDesadv, QString());
    t.Testo(135, TracciatoEdiOrders, QString());
    t.Testo(136, IndirizzoPecSdi, QString());
    // Checks the finished table against the file's number of lines, so it has to come after the
    // last row.
    t.Controlla(RigheFileMulti);
    return t;
  }();
  return tracciato.Righe();
}

// The values hold their defaults from the start. None of them has an initialiser of its own
// (all are constant-initialised), so this may run before or after the other files'
// initialisation.
[[maybe_unused]] const bool valoriInizialiMulti = (ApplicaPredefiniti(TracciatoFileMulti()), true);

// The 305 lines of qoSysMul.dat, over the system settings. They take no defaults from this
// table: a missing file leaves the values of qoSys.dat, and ParametriPnotaFatture (kept only
// here) as it was.
const std::vector<RigaParametri>& TracciatoFileSysMulti() {
  // Built once, like the table above, but the rows are given no defaults and must not be passed to
  // ApplicaPredefiniti for a reset. Most of the variables bound here belong to the system
  // settings: loading this file replaces their values in memory, and saving it writes whatever
  // they hold at that moment.
  static const TracciatoParametri tracciato = [] {
    TracciatoParametri t(FileSysMulti);
    t.Intero(1, SeparatoreMigliaia);
    t.Flag(2, TroncaDecimaliOk);
    t.Decimale(3, IvaPredefinita);
    t.Flag(4, PrezziIvaCompresaOk);
    t.Flag(5, CostiIvaCompresaOk);
    t.Intero(6, InserimentoTaglieColori);
    t.Intero(7, CodFormatoPrezzi);
    t.Intero(8, CodFormatoImporti);
    t.Intero(9, CodFormatoPrimaNota);
    t.Intero(10, CodFormatoMoneta2);
    t.Intero(11, CodFormatoEstrattiConto);
    t.Intero(12, CodFormatoScadenze);
    t.Intero(13, CodFormatoQuantita);
    t.Intero(14, CodFormatoPerc);
    t.Ignorato(15, TipoRiga::Decimale);
    t.Flag(16, SaldoAvereMenoDareOk);
    t.Intero(17, AggiornaAnagraficaDaEC);
    t.Flag(18, ScontiTestataSommatiOk);
    t.Intero(19, MaxCaratteriUltimoCliFor);
    t.Testo(20, CodMovIncassi);
    t.Testo(21, CodMovPagamenti);
    t.Intero(22, ConversioneDescrizioni);
    t.Flag(23, AggiornaContoIncassiOk);
    t.Testo(24, TitoloPreventivi);
    t.Intero(25, CodFormatoCosti);
    t.Decimale(26, PercAumentoCosti);
    t.Intero(27, ContoIncassiPagamenti);
    t.Intero(28, CodFormatoImportiGenerici);
    t.Flag(29, AvvisoIncongruenzeVenditaOk);
    t.Intero(30, CalcoloProvvigioni);
    t.Intero(31, CaratteriRaggruppaArticoli);
    t.Flag(32, AnnoDueCifreOk);
    t.Flag(33, NumUtenteInCodice3Ok);
    t.Flag(34, QtaImpegnataOk);
    t.Intero(35, ContoIvaPerCassa);
    t.Testo(36, CodMovIvaAcquisti);
    t.Testo(37, CodMovIvaVendite);
    t.Flag(38, IvaPerCassaOk);
    t.Flag(39, CodiciFornitoreDuplicatiOk);
    t.Flag(40, AvvisoFatturaDifferitaOk);
    t.Flag(41, ProduzioneDisattivataOk);
    t.Flag(42, SommaIvaEsenteOk);
    t.Intero(43, ScadenzeInEstrattoConto);
    t.Flag(44, OmaggiOk);
    t.Intero(45, CodFormatoPercMeno);
    t.Flag(46, DistintaBaseDocumentiOk);
    t.Flag(47, TaglieColoriPerCategoriaOk);
    t.Flag(48, PrioritaCodiceArticoloOk);
    t.Flag(49, DatiRibaInScadenzeOk);
    t.Flag(50, ArrotondamentoImpostaOk);
    t.Flag(51, PromozioniOk);
    t.Intero(52, VistaCodiciMovimento);
    t.Flag(53, TabellaPrezziQtaOk);
    t.Flag(54, TabellaPrezziUnicaOk);
    t.Flag(55, OrdinaSoloAlfanumericiOk);
    t.Flag(56, CostiUltimiPerFornitoreOk);
    t.FlagInvertito(57, DuplicaDistintaBaseOk);
    t.Ignorato(58, TipoRiga::Flag);
    t.Ignorato(59, TipoRiga::Testo);
    t.Flag(60, CampiAnagraficaPerUtenteOk);
    for (int k = 1; k <= 6; ++k) t.Testo(60 + k, NomeColonnaAgg[k]);
    t.Flag(67, TabelleDatiAggiuntiviUgualiOk);
    t.Flag(68, ScadenzeNomePrimaOk);
    t.Flag(69, ListiniCategorieOk);
    t.Testo(70, TitoloOrdini);
    t.Flag(71, ProvvigioneSuMargineOk);
    t.Flag(72, PrezzoMinimoPercOk);
    t.Intero(73, DatoAggiuntivoInScadenze);
    for (int k = 1; k <= 6; ++k) t.Intero(73 + k, FormatoColonnaAgg[k]);
    t.Intero(80, CodFormatoDimensioni);
    t.Flag(81, RiservatoSys166);
    t.Flag(82, QtaPerUnitaMisuraOk);
    for (int k = 1; k <= 45; ++k) t.Testo(82 + k, UnitaMisuraCalcolo[k]);
    // Each pair takes two neighbouring lines, the Da value on the even one and the A value on the
    // odd one: pair 1 on 128 and 129, pair 60 on 246 and 247.
    for (int k = 1; k <= 60; ++k) {
      t.Testo(126 + 2 * k, UmStampaDa[k]);
      t.Testo(127 + 2 * k, UmStampaA[k]);
    }
    t.Testo(248, RiservatoSys333);
    t.Testo(249, RiservatoSys334);
    t.Flag(250, PrezzoInferioreOk);
    t.Flag(251, MultiploMisureLxHOk);
    t.Flag(252, MultiploSuDimensioniOk);
    t.Flag(253, NomiDimensioniPersOk);
    t.Flag(254, DimensioniInPnotaMagOk);
    t.Testo(255, NomiDimensioni);
    t.Flag(256, SommaMultiploMisureOk);
    t.Testo(257, SuffissoMinimoFatturabile);
    t.Intero(258, UnitaDimensioni);
    t.Intero(259, ScaricoMateriaPrima);
    t.Flag(260, TerzaDimensioneOk);
    t.FlagInvertito(261, UnitaNelNomeDimensioneOk);
    t.Testo(262, TitoloDdT);
    t.Testo(263, TitoloFatture);
    // The one row here whose variable is defined in this source file rather than among the system
    // settings.
    t.Testo(264, ParametriPnotaFatture);
    t.Intero(265, QtaConsegnata);
    t.Testo(266, AlternativaDdtN);
    t.Intero(267, SottocartellaArchivioStorico);
    t.FlagInvertito(268, ArrotondaMisurePezzoOk);
    t.Flag(269, CentriCostoOk);
    t.Testo(270, CodArticoloDefaultMag);
    t.Testo(271, ColonneAggiuntiveMag);
    t.FlagInvertito(272, TabellaPagamentiUnicaOk);
    t.FlagInvertito(273, ProduzioneConGiacenzaOk);
    t.Flag(274, DistintaBaseSuCampoIdOk);
    t.Flag(275, PromozioniTuttiListiniOk);
    t.Flag(276, QtaZeroInUnoOk);
    t.Flag(277, ProgressivoSignificativoOk);
    t.FlagInvertito(278, DecodificaPerDescrizioneOk);
    t.FlagInvertito(279, ScontiTestataInXmlOk);
    t.Flag(280, DatiFiscaliInRegistrazioniOk);
    t.FlagInvertito(281, TogliLottoListiniOk);
    for (int k = 7; k <= 12; ++k) {
      t.Testo(268 + 2 * k, NomeColonnaAgg[k]);
      t.Intero(269 + 2 * k, FormatoColonnaAgg[k]);
    }
    t.Testo(294, TitoloOrdiniFornitori);
    t.Testo(295, TitoloDdtAcquisti);
    t.Testo(296, TitoloFattureAcquisti);
    t.FlagInvertito(297, CodiciNaturaFeOk);
    t.Intero(298, DataNeiFileSpostati);
    t.Intero(299, ArticoliPadreLotti);
    t.Testo(300, PrefissoIncassiPn);
    t.Testo(301, PrefissoPagamentiPn);
    t.Testo(302, PrefissoIncassiEc);
    t.Testo(303, PrefissoPagamentiEc);
    t.FlagInvertito(304, ArchiviaNotifichePecOk);
    t.Flag(305, RaggruppaQtaZeroOk);
    t.Controlla(RigheFileSysMulti);
    return t;
  }();
  return tracciato.Righe();
}

// A description width not strictly between 15 and 160 becomes 160.
int CorreggiLarghezzaDescr(int larghezza) {
  // Both limits are excluded, so 15 and 160 themselves give 160 while 16 is kept. A width that is
  // too small also goes to 160, not to the default: 0 becomes 160, although the default is 60.
  return (larghezza > 15 && larghezza < 160) ? larghezza : 160;
}

}  // namespace

QString PercorsoFileMulti() {
  return PercorsoCompleto(DirArchivi, FileMulti);
}

QString PercorsoFileSysMulti() {
  return PercorsoCompleto(DirArchivi, FileSysMulti);
}

// Works on the rows of qouMulti.dat only. The counts it sets to 0 are those in SerieLette; the
// copy into NumBollettari is made by LoadMulti alone, and only for counts found in the file.
void ImpostaDefaultMulti() {
  ApplicaPredefiniti(TracciatoFileMulti());
  MultiCaricatoOk = false;
}

void AzzeraStatoMulti() {
  ApplicaPredefiniti(TracciatoFileMulti());
  MultiCaricatoOk = false;
  ParametriPnotaFatture = {};
}

// Brings the values to a known state and then reads the file over them. If the file cannot be
// opened, the defaults stay and MultiCaricatoOk remains false.
void LoadMulti() {
  // Cleared before the exit below, so that a load refused because the program is closing does not
  // leave the flag of an earlier one.
  FileMultiApertoOk = false;
  if (ProgrammaDaChiudere) return;
  // Must precede the reading: it removes the values of a previous load and zeroes SerieLette, on
  // which the test of the counts relies.
  ImpostaDefaultMulti();
  LettoreParametri file;
  if (ApriFileParametriLettura(file, FileMultiApertoOk, PercorsoFileMulti(), false)) {
    LeggiRighe(file, TracciatoFileMulti());
    file.Chiudi(FileMulti, true);
    // The counts replace those in memory only when the file holds some.
    bool presenti = false;
    // One positive count is enough to accept all seven. With 0, 0, 3, 0, 0, 0, 0 every slot is
    // copied, zeros included; with seven zeros NumBollettari stays as it was.
    for (int n : SerieLette) presenti = presenti || n > 0;
    if (presenti) {
      for (int slot = 0; slot < NumSlotBollettari; ++slot) NumBollettari[slot] = SerieLette[slot];
    }
    MultiCaricatoOk = true;
  }
  // Outside the block on purpose of coverage: the widths are corrected whether they come from the
  // file or from the defaults, and the default 60 passes unchanged.
  LarghezzaDescrVendite = CorreggiLarghezzaDescr(LarghezzaDescrVendite);
  LarghezzaDescrAcquisti = CorreggiLarghezzaDescr(LarghezzaDescrAcquisti);
}

// Returns false when the program is closing or the file cannot be opened for writing; otherwise
// the result is that of closing the file. A caller that ignores it does not learn that the
// settings were not stored.
bool SaveMulti() {
  if (ProgrammaDaChiudere) return false;
  ScrittoreParametri file;
  if (!ApriFileParametriScrittura(file, FileMultiApertoOk, PercorsoFileMulti())) return false;
  ScriviRighe(file, TracciatoFileMulti());
  return file.Chiudi();
}

// Sets no defaults first, unlike LoadMulti: with no file to read, the system settings in memory
// stay as they are. Called before those are loaded, its values would be overwritten by them.
void LoadSysMulti() {
  FileSysMultiApertoOk = false;
  if (ProgrammaDaChiudere) return;
  LettoreParametri file;
  if (ApriFileParametriLettura(file, FileSysMultiApertoOk, PercorsoFileSysMulti(), false)) {
    LeggiRighe(file, TracciatoFileSysMulti());
    if (SommaMultiploMisureOk) MultiploSuDimensioniOk = false;
    file.Chiudi(FileSysMulti, true);
  }
}

// Follows the same steps and gives the same results as SaveMulti, with its own table and its own
// open flag; the two flags must not be mixed up, since each load resets only that of its file.
bool SaveSysMulti() {
  if (ProgrammaDaChiudere) return false;
  ScrittoreParametri file;
  if (!ApriFileParametriScrittura(file, FileSysMultiApertoOk, PercorsoFileSysMulti())) return false;
  ScriviRighe(file, TracciatoFileSysMulti());
  return file.Chiudi();
}

}  // namespace qo
