/*
 * Checks how two shared settings files, qouMulti.dat and qoSysMul.dat, are loaded into global
 * variables and written back. The tables pair a line number with the address of the global it
 * fills, and the golden functions derive the expected value from that number, so a value read from
 * the wrong line shows up as a mismatch. A test writes a golden file, sometimes edited or cut
 * short, calls the load or the save, then compares globals, file bytes and recorded messages. The
 * globals outlive a single test, so the fixture puts them back to known values first. For a
 * missing file LoadMulti falls back to the defaults, apart from the series counts, while
 * LoadSysMulti leaves the local values alone.
 */
#include "foundation/settings/multi_user_settings.h"

#include "cashjournal/posting_parameters.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/windows/messages/messages.h"
#include "settings_table_rows.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <vector>

namespace qo {
namespace {

// --- The values of the two files, transcribed from their line lists, with their defaults.

using test::RigaTabellaDecimale;
using test::RigaTabellaFlag;
using test::RigaTabellaIntero;
using test::RigaTabellaTesto;

// qouMulti.dat; the series names (lines 1-24, 38-55, 75-116) and counts (123-129) are
// checked apart.
const RigaTabellaIntero kInteriMulti[] = {
    {27, &LarghezzaDescrVendite, 60},    {30, &GiornoInizioDicembre, 23},
    {31, &GiornoSpostamentoGennaio, 10}, {32, &GiornoInizioAgosto, 10},
    {33, &GiornoFineAgosto, 31},         {34, &GiornoSpostamentoAgosto, 10},
    {35, &MeseSpostamentoAgosto, 1},     {56, &DataRegistroAcquisti, 0},
    {59, &DataRegistroVendite, 0},       {69, &RiservatoMulti69, 3},
    {73, &LarghezzaDescrAcquisti, 60},   {117, &BollettarioElettronici, 100},
};
const RigaTabellaFlag kFlagMulti[] = {
    {25, &GestioneUtentiCondivisaOk, false}, {26, &RiservatoMulti26, false},
    {28, &SpostaScadenzeDicembreOk, false},  {29, &SpostaScadenzeAgostoOk, false},
    {62, &IncassoMultiploUnicoOk, false},    {63, &GiorniEffettiviScadenzeOk, false},
    {68, &RiservatoMulti68, true},           {70, &ImportoPerDocumentoEcOk, true},
    {74, &SegnaMovimentiEcOk, true},         {121, &RespConservazioneFisicaOk, true},
    {122, &IndiceConservazioneXmlOk, true},
};
const RigaTabellaTesto kTestiMulti[] = {
    {36, &RiservatoMulti36, {}},        {57, &TitoloRegistroAcquisti, {}},
    {58, &ColonneRegistroAcquisti, {}}, {60, &TitoloRegistroVendite, {}},
    {61, &ColonneRegistroVendite, {}},  {64, &RiservatoMulti64[1], {}},
    {65, &RiservatoMulti64[2], {}},     {66, &RiservatoMulti64[3], {}},
    {67, &RiservatoMulti64[4], {}},     {71, &EtichetteSpeseVendite, {}},
    {72, &EtichetteSpeseAcquisti, {}},  {118, &CognomeRespConservazione, {}},
    {119, &NomeRespConservazione, {}},  {120, &EnteRespConservazione, {}},
    {130, &ColonneRegistroAlt, {}},     {131, &TitoloLiqIvaVendite, {}},
    {132, &TitoloLiqIvaAcquisti, {}},   {133, &TracciatoEdiInvoic, {}},
    {134, &TracciatoEdiDesadv, {}},     {135, &TracciatoEdiOrders, {}},
    {136, &IndirizzoPecSdi, {}},
};

// The values of the golden qouMulti.dat.
int InteroGoldenMulti(int riga) {
  return (riga == 27 || riga == 73) ? riga : 1000 + riga;
}
// Gives each text line a value that contains its own number, so two swapped lines cannot both
// pass.
QString TestoGoldenMulti(int riga) {
  switch (riga) {
    case 36:
    case 64:
    case 65:
    case 66:
    case 67:
      return QStringLiteral("R") + QString::number(riga);
    case 71:
      // The separators inside this value and the layouts below belong to the text: the load must
      // return them unsplit, the last one included.
      return QStringLiteral("Trasporto|CONAI|Bolli|T71|");
    case 133:
      return QStringLiteral("T133|a|");
    case 134:
      return QStringLiteral("T134|b|");
    case 135:
      return QStringLiteral("T135|c|");
    case 136:
      return QStringLiteral("sdi136@pec.example.it");
    default:
      return QStringLiteral("T") + QString::number(riga);
  }
}
// Slot 3, series 1 gives "Serie 3B". The two names of slot 2 carry an accented letter, the euro
// sign and a curly apostrophe, so that loading and saving also exercise the text encoding beyond
// plain ASCII.
QString NomeSerieGolden(int slot, int serie) {
  if (slot == 2 && serie == 0) return QStringLiteral("Fatture è € 2A");
  if (slot == 2 && serie == 2) return QStringLiteral("con Rit. d’Acconto 2C");
  return QStringLiteral("Serie %1%2").arg(slot).arg(QChar(u'A' + serie));
}
// Names exist by default just for slot 2 and its first four series; every other combination is
// expected to be empty.
QString NomeSeriePredefinito(int slot, int serie) {
  if (slot != 2) return {};
  const char* nomi[] = {"Fatture", "Note di Credito", "con Rit. d’Acconto", "Fatture Elettroniche"};
  // The third name holds a curly apostrophe, so the bytes must be decoded as UTF-8; the bound on
  // the index keeps series 4 and above from reading past the array.
  return serie < 4 ? QString::fromUtf8(nomi[serie]) : QString();
}
// Line 37 is read and ignored: saved empty whatever the file held.
const int kRigheMultiSalvateVuote[] = {37};

// qoSysMul.dat: every line but the reserved ones read and ignored (15, 58, 59), each with
// the default of the system settings; the golden file holds the value that is not the
// default on every line.
std::vector<RigaTabellaIntero> InteriSysMulti() {
  // Built by a function rather than as a constant array because the numbered columns are added by
  // loops after the fixed rows.
  std::vector<RigaTabellaIntero> r = {
      {1, &SeparatoreMigliaia, 1},        {6, &InserimentoTaglieColori, 0},
      {7, &CodFormatoPrezzi, 12},         {8, &CodFormatoImporti, 12},
      {9, &CodFormatoPrimaNota, 12},      {10, &CodFormatoMoneta2, 1},
      {11, &CodFormatoEstrattiConto, 12}, {12, &CodFormatoScadenze, 12},
      {13, &CodFormatoQuantita, 14},      {14, &CodFormatoPerc, 14},
      {17, &AggiornaAnagraficaDaEC, 1},   {19, &MaxCaratteriUltimoCliFor, 0},
      {22, &ConversioneDescrizioni, 1},   {25, &CodFormatoCosti, 24},
      {27, &ContoIncassiPagamenti, 8},    {28, &CodFormatoImportiGenerici, 12},
      {30, &CalcoloProvvigioni, 0},       {31, &CaratteriRaggruppaArticoli, 0},
      {35, &ContoIvaPerCassa, 5},         {43, &ScadenzeInEstrattoConto, 0},
      {45, &CodFormatoPercMeno, 0},       {52, &VistaCodiciMovimento, 0},
      {73, &DatoAggiuntivoInScadenze, 0}, {80, &CodFormatoDimensioni, 0},
      {258, &UnitaDimensioni, 0},         {259, &ScaricoMateriaPrima, 0},
      {265, &QtaConsegnata, 0},           {267, &SottocartellaArchivioStorico, 0},
      {298, &DataNeiFileSpostati, 0},     {299, &ArticoliPadreLotti, 0},
  };
  // Columns 1 to 6 sit on consecutive lines, 74 to 79.
  for (int k = 1; k <= 6; ++k) r.push_back({73 + k, &FormatoColonnaAgg[k], 0});
  // Columns 7 to 12 take every other line, the odd ones from 283 to 293; the even ones between
  // them hold the column names, added in TestiSysMulti.
  for (int k = 7; k <= 12; ++k) r.push_back({269 + 2 * k, &FormatoColonnaAgg[k], 0});
  return r;
}
// The defaults are the values in memory. The rows marked inverted need no special treatment in the
// checks, which compare variables and not the text of the line.
const RigaTabellaFlag kFlagSysMulti[] = {
    {2, &TroncaDecimaliOk, true},
    {4, &PrezziIvaCompresaOk, false},
    {5, &CostiIvaCompresaOk, false},
    {16, &SaldoAvereMenoDareOk, true},
    {18, &ScontiTestataSommatiOk, false},
    {23, &AggiornaContoIncassiOk, true},
    {29, &AvvisoIncongruenzeVenditaOk, true},
    {32, &AnnoDueCifreOk, false},
    {33, &NumUtenteInCodice3Ok, false},
    {34, &QtaImpegnataOk, false},
    {38, &IvaPerCassaOk, false},
    {39, &CodiciFornitoreDuplicatiOk, false},
    {40, &AvvisoFatturaDifferitaOk, true},
    {41, &ProduzioneDisattivataOk, false},
    {42, &SommaIvaEsenteOk, true},
    {44, &OmaggiOk, false},
    {46, &DistintaBaseDocumentiOk, true},
    {47, &TaglieColoriPerCategoriaOk, false},
    {48, &PrioritaCodiceArticoloOk, false},
    {49, &DatiRibaInScadenzeOk, false},
    {50, &ArrotondamentoImpostaOk, false},
    {51, &PromozioniOk, false},
    {53, &TabellaPrezziQtaOk, false},
    {54, &TabellaPrezziUnicaOk, true},
    {55, &OrdinaSoloAlfanumericiOk, true},
    {56, &CostiUltimiPerFornitoreOk, false},
    {57, &DuplicaDistintaBaseOk, true},  // inverted
    {60, &CampiAnagraficaPerUtenteOk, false},
    {67, &TabelleDatiAggiuntiviUgualiOk, true},
    {68, &ScadenzeNomePrimaOk, false},
    {69, &ListiniCategorieOk, false},
    {71, &ProvvigioneSuMargineOk, false},
    {72, &PrezzoMinimoPercOk, false},
    {81, &RiservatoSys166, false},
    {82, &QtaPerUnitaMisuraOk, true},
    {250, &PrezzoInferioreOk, false},
    {251, &MultiploMisureLxHOk, false},
    {252, &MultiploSuDimensioniOk, false},
    {253, &NomiDimensioniPersOk, false},
    {254, &DimensioniInPnotaMagOk, true},
    {256, &SommaMultiploMisureOk, false},
    {260, &TerzaDimensioneOk, false},
    {261, &UnitaNelNomeDimensioneOk, true},  // inverted
    {268, &ArrotondaMisurePezzoOk, false},   // inverted
    {269, &CentriCostoOk, false},
    {272, &TabellaPagamentiUnicaOk, true},  // inverted
    {273, &ProduzioneConGiacenzaOk, true},  // inverted
    {274, &DistintaBaseSuCampoIdOk, false},
    {275, &PromozioniTuttiListiniOk, false},
    {276, &QtaZeroInUnoOk, false},
    {277, &ProgressivoSignificativoOk, false},
    {278, &DecodificaPerDescrizioneOk, true},  // inverted
    {279, &ScontiTestataInXmlOk, true},        // inverted
    {280, &DatiFiscaliInRegistrazioniOk, false},
    {281, &TogliLottoListiniOk, true},     // inverted
    {297, &CodiciNaturaFeOk, true},        // inverted
    {304, &ArchiviaNotifichePecOk, true},  // inverted
    {305, &RaggruppaQtaZeroOk, false},
};
// No default is listed because the decimals are checked against golden values alone: the line
// number plus one half, so 3.5 and 26.5.
const RigaTabellaDecimale kDecimaliSysMulti[] = {{3, &IvaPredefinita}, {26, &PercAumentoCosti}};
// The fixed rows come first and the numbered families follow, so the result is not in line order;
// code that needs the order has to sort it, as the coverage test does.
std::vector<RigaTabellaTesto> TestiSysMulti() {
  std::vector<RigaTabellaTesto> r = {
      {20, &CodMovIncassi, {}},
      {21, &CodMovPagamenti, {}},
      {24, &TitoloPreventivi, {}},
      {36, &CodMovIvaAcquisti, {}},
      {37, &CodMovIvaVendite, {}},
      {70, &TitoloOrdini, {}},
      {248, &RiservatoSys333, {}},
      {249, &RiservatoSys334, {}},
      {255, &NomiDimensioni, {}},
      {257, &SuffissoMinimoFatturabile, {}},
      {262, &TitoloDdT, {}},
      {263, &TitoloFatture, {}},
      {264, &ParametriPnotaFatture, {}},
      {266, &AlternativaDdtN, {}},
      {270, &CodArticoloDefaultMag, {}},
      {271, &ColonneAggiuntiveMag, {}},
      {294, &TitoloOrdiniFornitori, {}},
      {295, &TitoloDdtAcquisti, {}},
      {296, &TitoloFattureAcquisti, {}},
      {300, &PrefissoIncassiPn, {}},
      {301, &PrefissoPagamentiPn, {}},
      {302, &PrefissoIncassiEc, {}},
      {303, &PrefissoPagamentiEc, {}},
  };
  for (int k = 1; k <= 6; ++k) r.push_back({60 + k, &NomeColonnaAgg[k], {}});
  for (int k = 1; k <= 45; ++k) r.push_back({82 + k, &UnitaMisuraCalcolo[k], {}});
  for (int k = 1; k <= 60; ++k) {
    r.push_back({126 + 2 * k, &UmStampaDa[k], {}});
    r.push_back({127 + 2 * k, &UmStampaA[k], {}});
  }
  // Names of columns 7 to 12, on the even lines from 282 to 292, each followed by the format of
  // the same column.
  for (int k = 7; k <= 12; ++k) r.push_back({268 + 2 * k, &NomeColonnaAgg[k], {}});
  return r;
}

int InteroGoldenSysMulti(int riga) {
  return riga == 19 ? -1019 : 1000 + riga;
}
// Flags hold the value that is not their default; MultiploSuDimensioniOk is turned off
// again by SommaMultiploMisureOk.
bool FlagGoldenSysMulti(const RigaTabellaFlag& r) {
  return r.riga == 252 ? false : !r.predefinito;
}
QString TestoGoldenSysMulti(int riga) {
  if (riga == 248 || riga == 249) return QStringLiteral("R") + QString::number(riga);
  if (riga == 263) return QStringLiteral("Fatture è € 263");
  if (riga == 264) return QStringLiteral("N|01|P264|S|02|P264|S|03|P264|");
  return QStringLiteral("T") + QString::number(riga);
}
// The reserved lines read and ignored, and MultiploSuDimensioniOk (off after loading).
const int kRigheSysMultiSalvateVuote[] = {15, 58, 59, 252};

// --- Files.

using test::LeggiFile;
using test::Righe;
using test::ScriviFile;
using test::UnisciRighe;

// Read from the fixture on each call, so a test can edit its own copy without affecting a later
// comparison.
QByteArray GoldenMulti() {
  return LeggiFile(test::PercorsoFixture(QStringLiteral("settings_qoumulti_golden.dat")));
}
QByteArray GoldenSysMulti() {
  return LeggiFile(test::PercorsoFixture(QStringLiteral("settings_qosysmul_golden.dat")));
}

// Gives each test an empty archive directory setup and settings at their start values. Tests place
// their files through FileMultiTest and FileSysMultiTest, run the load or save, and read what was
// shown to the user through Mostrati.
class MultiUserSettingsTest : public test::AmbienteTest {
 protected:
  // The base class runs first because the paths below are built from DirDati. The order also
  // matters further down: the archive directory must exist before a test writes a file into it.
  void SetUp() override {
    AmbienteTest::SetUp();
    ProgrammaDaChiudere = false;
    ModoRete = false;
    FileMultiApertoOk = false;
    FileSysMultiApertoOk = false;
    UltimoErrore.clear();
    OraUltimoErrore = QDateTime();
    // An installation that has already run: the multi-user files stay quiet all the same.
    ScriviFile(DirDati + QStringLiteral("/D_Install.txt"), "T:01/01/2024\r\n");
    StatoMarcaInstallazione = 0;
    DirArchivi = DirDati + QStringLiteral("/Archivi/");
    // If the directory cannot be made, the fatal failure ends the setup and the test body is not
    // run, so later errors do not hide the cause.
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    ImpostaDefaultSistema();
    ImpostaDefaultMulti();
    // The counts are not part of ImpostaDefaultMulti, so they are set by hand; 1 also differs from
    // the golden counts, which run from 2 to 8.
    for (int& n : NumBollettari) n = 1;
    // Both lists start empty so that a test sees just what its own load, or the completion step
    // after it, has put there.
    ParametriPnotaFatture.clear();
    ParametriPnotaFattureLocale.clear();
  }

  QString FileMultiTest() const { return DirArchivi + QStringLiteral("qouMulti.dat"); }
  QString FileSysMultiTest() const { return DirArchivi + QStringLiteral("qoSysMul.dat"); }

  // Writes a file from a golden one, with some lines replaced, cut after `righe` lines.
  static void ScriviDaGolden(const QString& percorso, const QByteArray& golden,
                             const std::map<int, QByteArray>& sostituzioni = {}, int righe = -1) {
    QList<QByteArray> r = Righe(golden);
    for (const auto& [riga, testo] : sostituzioni) r[riga - 1] = testo;
    ScriviFile(percorso, UnisciRighe(righe < 0 ? r : r.mid(0, righe)));
  }

  // The texts shown through the test port so far in the test. An empty list is how the tests prove
  // that a load or save stayed quiet.
  static QStringList Mostrati() { return test::Porta().testiMostrati(); }
};

// --- Checks of the values.

void ControllaGoldenMulti(int da, int a) {
  for (const RigaTabellaIntero& r : kInteriMulti) {
    if (r.riga >= da && r.riga <= a) {
      EXPECT_EQ(*r.valore, InteroGoldenMulti(r.riga)) << "riga " << r.riga;
    }
  }
  for (const RigaTabellaFlag& r : kFlagMulti) {
    if (r.riga >= da && r.riga <= a) {
      EXPECT_EQ(*r.valore, !r.predefinito) << "riga " << r.riga;
    }
  }
  for (const RigaTabellaTesto& r : kTestiMulti) {
    if (r.riga >= da && r.riga <= a) {
      EXPECT_EQ(*r.valore, TestoGoldenMulti(r.riga)) << "riga " << r.riga;
    }
  }
}

// Counterpart of the golden check over the same tables. It proves something just when the
// variables were away from their defaults before, or when the file held other values.
void ControllaPredefinitiMulti(int da, int a) {
  for (const RigaTabellaIntero& r : kInteriMulti) {
    if (r.riga >= da && r.riga <= a) {
      EXPECT_EQ(*r.valore, r.predefinito) << "riga " << r.riga;
    }
  }
  for (const RigaTabellaFlag& r : kFlagMulti) {
    if (r.riga >= da && r.riga <= a) {
      EXPECT_EQ(*r.valore, r.predefinito) << "riga " << r.riga;
    }
  }
  for (const RigaTabellaTesto& r : kTestiMulti) {
    if (r.riga >= da && r.riga <= a) {
      EXPECT_EQ(*r.valore, r.predefinito) << "riga " << r.riga;
    }
  }
}

// Every series name: golden for the slots and series listed, default for the others.
void ControllaNomiSerie(bool golden) {
  // Walks the full grid, so a name stored in the wrong slot or series fails twice: where it is
  // missing and where it landed.
  for (int slot = 0; slot < NumSlotBollettari; ++slot) {
    for (int serie = 0; serie < NumSerieBollettari; ++serie) {
      EXPECT_EQ(NomiBollettari[slot][serie],
                golden ? NomeSerieGolden(slot, serie) : NomeSeriePredefinito(slot, serie))
          << "slot " << slot << " serie " << serie;
    }
  }
}

void ControllaGoldenSysMulti() {
  for (const RigaTabellaIntero& r : InteriSysMulti())
    EXPECT_EQ(*r.valore, InteroGoldenSysMulti(r.riga)) << "riga " << r.riga;
  for (const RigaTabellaFlag& r : kFlagSysMulti)
    EXPECT_EQ(*r.valore, FlagGoldenSysMulti(r)) << "riga " << r.riga;
  for (const RigaTabellaDecimale& r : kDecimaliSysMulti)
    EXPECT_DOUBLE_EQ(*r.valore, r.riga + 0.5) << "riga " << r.riga;
  for (const RigaTabellaTesto& r : TestiSysMulti())
    EXPECT_EQ(*r.valore, TestoGoldenSysMulti(r.riga)) << "riga " << r.riga;
}

// Guards the tables themselves: a line left out of them would never be compared by the other
// tests, and nothing else would show it.
TEST(MultiUserSettingsTable, EveryLineOfQoSysMulIsListedOnce) {
  // The reserved lines have no row, so they are added by hand to make the sequence complete.
  std::vector<int> righe = {15, 58, 59};
  for (const auto& r : InteriSysMulti()) righe.push_back(r.riga);
  for (const auto& r : kFlagSysMulti) righe.push_back(r.riga);
  for (const auto& r : kDecimaliSysMulti) righe.push_back(r.riga);
  for (const auto& r : TestiSysMulti()) righe.push_back(r.riga);
  std::sort(righe.begin(), righe.end());
  ASSERT_EQ(righe.size(), 305u);
  // After sorting, position i must hold line i + 1. A line listed twice while another is forgotten
  // keeps the total at 305 but breaks the sequence here.
  for (int i = 0; i < 305; ++i) ASSERT_EQ(righe[i], i + 1);
}

// --- qouMulti.dat.

TEST_F(MultiUserSettingsTest, GoldenMultiLoadsEveryValueFromItsLine) {
  ScriviFile(FileMultiTest(), GoldenMulti());

  LoadMulti();

  ControllaGoldenMulti(1, 136);
  ControllaNomiSerie(true);
  for (int slot = 0; slot < NumSlotBollettari; ++slot)
    EXPECT_EQ(NumBollettari[slot], slot + 2) << "slot " << slot;
  EXPECT_TRUE(MultiCaricatoOk);
  EXPECT_TRUE(FileMultiApertoOk);
  EXPECT_TRUE(test::Porta().messaggi.empty()) << Mostrati().join('\n').toStdString();
}

// After a load has changed every value, the reset gives back the start values: the defaults
// of the table, the series counts included, and no file loaded.
TEST_F(MultiUserSettingsTest, ResetGivesTheStartValues) {
  ScriviFile(FileMultiTest(), GoldenMulti());
  LoadMulti();
  ASSERT_TRUE(MultiCaricatoOk);
  // This list is filled from the other file, yet the reset has to empty it too, so it is given a
  // value first.
  ParametriPnotaFatture = QStringLiteral("1|2|3");

  AzzeraStatoMulti();

  ControllaPredefinitiMulti(1, 136);
  ControllaNomiSerie(false);
  EXPECT_FALSE(MultiCaricatoOk);
  EXPECT_TRUE(ParametriPnotaFatture.isEmpty());
}

// The round trip is checked in both directions: loaded values written out give the golden bytes,
// and the written file loads back to the same values.
TEST_F(MultiUserSettingsTest, GoldenMultiSavesByteForByteAndLoadsBackTheSameValues) {
  const QByteArray golden = GoldenMulti();
  ScriviFile(FileMultiTest(), golden);
  LoadMulti();

  ASSERT_TRUE(SaveMulti());

  QList<QByteArray> attese = Righe(golden);
  for (int riga : kRigheMultiSalvateVuote) attese[riga - 1].clear();
  const QByteArray salvato = LeggiFile(FileMultiTest());
  EXPECT_EQ(salvato, UnisciRighe(attese));
  // The file as it was before the save is the safety copy.
  EXPECT_EQ(LeggiFile(DirArchivi + QStringLiteral("qouMulti.Old")), golden);

  // Memory goes back to the start values first, so what the second load yields can have come from
  // the saved file alone.
  ImpostaDefaultMulti();
  for (int& n : NumBollettari) n = 1;
  LoadMulti();
  ControllaGoldenMulti(1, 136);
  ControllaNomiSerie(true);
  // Saving again after the reload must change nothing, which shows that no value drifts from one
  // save to the next.
  ASSERT_TRUE(SaveMulti());
  EXPECT_EQ(LeggiFile(FileMultiTest()), salvato);
  EXPECT_TRUE(test::Porta().messaggi.empty()) << Mostrati().join('\n').toStdString();
}

TEST_F(MultiUserSettingsTest, MissingMultiGivesTheDefaultsQuietly) {
  // Every value away from its default first, from the golden file.
  ScriviFile(FileMultiTest(), GoldenMulti());
  LoadMulti();
  // Removed after a successful load, so the golden values are still in memory and the defaults
  // found below must have been set by the second load.
  ASSERT_TRUE(QFile::remove(FileMultiTest()));

  LoadMulti();

  ControllaPredefinitiMulti(1, 136);
  ControllaNomiSerie(false);
  // The series counts are not part of the defaults: the loaded ones stay.
  for (int slot = 0; slot < NumSlotBollettari; ++slot) EXPECT_EQ(NumBollettari[slot], slot + 2);
  EXPECT_FALSE(MultiCaricatoOk);
  EXPECT_FALSE(FileMultiApertoOk);
  EXPECT_TRUE(test::Porta().messaggi.empty()) << Mostrati().join('\n').toStdString();

  // Saving then writes the defaults, and no safety copy.
  ASSERT_TRUE(SaveMulti());
  const QList<QByteArray> salvate = Righe(LeggiFile(FileMultiTest()));
  // A save writes the full set of lines even when no file was there to start from.
  ASSERT_EQ(salvate.size(), 136);
  EXPECT_EQ(salvate[13 - 1], "Fatture");
  // 0x92 is the curly apostrophe in Windows-1252, the encoding of the file. The literal is split
  // because the letters after it are hexadecimal digits and would be taken into the escape.
  EXPECT_EQ(salvate[15 - 1],
            "con Rit. d\x92"
            "Acconto");
  EXPECT_EQ(salvate[27 - 1], "60");
  EXPECT_EQ(salvate[69 - 1], "3");
  EXPECT_EQ(salvate[70 - 1], "");
  EXPECT_EQ(salvate[117 - 1], "100");
  // The count comes from the earlier golden load, not from the 1 set by the fixture.
  EXPECT_EQ(salvate[123 - 1], "2");
  EXPECT_FALSE(QFileInfo::exists(DirArchivi + QStringLiteral("qouMulti.Old")));
}

TEST_F(MultiUserSettingsTest, ShortMultiKeepsTheDefaultsOfTheMissingLines) {
  ScriviDaGolden(FileMultiTest(), GoldenMulti(), {}, 30);

  LoadMulti();

  ControllaGoldenMulti(1, 30);
  ControllaPredefinitiMulti(31, 136);
  for (int slot = 0; slot < 4; ++slot) {
    for (int serie = 0; serie < 6; ++serie)
      EXPECT_EQ(NomiBollettari[slot][serie], NomeSerieGolden(slot, serie));
    for (int serie = 6; serie < 12; ++serie)
      EXPECT_EQ(NomiBollettari[slot][serie], NomeSeriePredefinito(slot, serie));
  }
  for (int n : NumBollettari) EXPECT_EQ(n, 1);
  EXPECT_TRUE(MultiCaricatoOk);
  EXPECT_TRUE(test::Porta().messaggi.empty()) << Mostrati().join('\n').toStdString();
}

TEST_F(MultiUserSettingsTest, BadNumbersInMultiKeepTheirDefaultsWithOneError) {
  // Covers the three kinds of numeric line: integers (30 and 117), a flag (25) and a series count
  // (124).
  ScriviDaGolden(FileMultiTest(), GoldenMulti(),
                 {{30, "trenta"}, {117, "xx"}, {25, "?"}, {124, "nove"}});

  LoadMulti();

  EXPECT_EQ(GiornoInizioDicembre, 23);
  EXPECT_EQ(BollettarioElettronici, 100);
  EXPECT_FALSE(GestioneUtentiCondivisaOk);
  // The series counts still apply: one of the seven is above 0; the bad one reads 0.
  EXPECT_EQ(NumBollettari[0], 2);
  EXPECT_EQ(NumBollettari[1], 0);
  EXPECT_EQ(NumBollettari[6], 8);
  // Everything else is read.
  EXPECT_EQ(GiornoSpostamentoGennaio, 1031);
  EXPECT_EQ(IndirizzoPecSdi, QStringLiteral("sdi136@pec.example.it"));
  const QStringList mostrati = Mostrati();
  // Four bad lines must still give a single message, so the user is not shown one for each value.
  ASSERT_EQ(mostrati.size(), 1) << mostrati.join('\n').toStdString();
  EXPECT_TRUE(mostrati[0].startsWith(QStringLiteral("Errore")));
  EXPECT_TRUE(mostrati[0].contains(QStringLiteral("Dati numerici errati -> qouMulti.dat [")))
      << mostrati[0].toStdString();
  // A damaged load makes no safety copies at the next save.
  EXPECT_FALSE(FileMultiApertoOk);
}

TEST_F(MultiUserSettingsTest, MultiThatIsNotTextGivesTheDefaultsWithOneWarning) {
  // The length is given because the data contains a zero byte, at which a plain C string would
  // end; the 17 bytes include both line ends.
  ScriviFile(FileMultiTest(), QByteArray("\x01\x02garbage\x00\xff\r\n27\r\n", 17));
  // A value away from the default of 100, so that finding 100 afterwards proves the load has reset
  // it.
  BollettarioElettronici = 7;

  LoadMulti();

  ControllaPredefinitiMulti(1, 136);
  ControllaNomiSerie(false);
  const QStringList mostrati = Mostrati();
  ASSERT_EQ(mostrati.size(), 1) << mostrati.join('\n').toStdString();
  EXPECT_TRUE(mostrati[0].contains(QStringLiteral("\"qouMulti.dat\"")))
      << mostrati[0].toStdString();
  EXPECT_FALSE(FileMultiApertoOk);
}

TEST_F(MultiUserSettingsTest, DescriptionWidthsOutsideTheRangeBecome160) {
  struct Caso {
    const char* nome;
    QByteArray riga;
    int attesa;
  };
  // The accepted widths run from 16 to 159: 15, an empty line and negative or huge values become
  // 160. The result 160 marks a width out of range and is not the default, which is 60.
  const Caso casi[] = {
      {"quindici", "15", 160}, {"centosessanta", "160", 160}, {"sedici", "16", 16},
      {"vuota", "", 160},      {"159", "159", 159},           {"negativa", "-20", 160},
      {"enorme", "9999", 160},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // The same text goes on both width lines, so sales and purchases are held to the same limits.
    ScriviDaGolden(FileMultiTest(), GoldenMulti(), {{27, c.riga}, {73, c.riga}});
    LoadMulti();
    EXPECT_EQ(LarghezzaDescrVendite, c.attesa);
    EXPECT_EQ(LarghezzaDescrAcquisti, c.attesa);
  }
  // Also when nothing could be read: a width set out of range before is reset by the
  // defaults, and the defaults lie within the range.
  ASSERT_TRUE(QFile::remove(FileMultiTest()));
  LoadMulti();
  EXPECT_EQ(LarghezzaDescrVendite, 60);
  EXPECT_EQ(LarghezzaDescrAcquisti, 60);
}

TEST_F(MultiUserSettingsTest, SeriesCountsApplyOnlyWhenOneIsAboveZero) {
  // Each count is one more than the golden one (3 against 2 for slot 0), so counts kept in memory
  // cannot be mistaken for counts read from the file.
  const int inMemoria[] = {3, 4, 5, 6, 7, 8, 9};
  struct Caso {
    const char* nome;
    std::map<int, QByteArray> righe;
    int attese[7];
  };
  const Caso casi[] = {
      {"tutte vuote",
       {{123, ""}, {124, ""}, {125, ""}, {126, ""}, {127, ""}, {128, ""}, {129, ""}},
       {3, 4, 5, 6, 7, 8, 9}},
      {"tutte zero o negative",
       {{123, "0"}, {124, "-2"}, {125, ""}, {126, ""}, {127, ""}, {128, ""}, {129, "0"}},
       {3, 4, 5, 6, 7, 8, 9}},
      {"una sola",
       {{123, ""}, {124, ""}, {125, "12"}, {126, ""}, {127, ""}, {128, ""}, {129, ""}},
       {0, 0, 12, 0, 0, 0, 0}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Restored on every pass, because a case that applies its counts would otherwise leave them
    // for the next one.
    std::copy(std::begin(inMemoria), std::end(inMemoria), NumBollettari);
    ScriviDaGolden(FileMultiTest(), GoldenMulti(), c.righe);
    LoadMulti();
    for (int slot = 0; slot < 7; ++slot) EXPECT_EQ(NumBollettari[slot], c.attese[slot]);
  }
  // A file that ends before line 123 leaves them too.
  std::copy(std::begin(inMemoria), std::end(inMemoria), NumBollettari);
  // 122 is the last line before the counts, so the rest of the file is present and just the group
  // is missing.
  ScriviDaGolden(FileMultiTest(), GoldenMulti(), {}, 122);
  LoadMulti();
  for (int slot = 0; slot < 7; ++slot) EXPECT_EQ(NumBollettari[slot], inMemoria[slot]);
}

// The old copy stands in for the missing file, but FileMultiApertoOk stays false. That is what
// keeps the next save from replacing the only good copy with something else.
TEST_F(MultiUserSettingsTest, OldCopyIsReadWhenTheFileIsMissingAndKeptAtTheNextSave) {
  const QByteArray golden = GoldenMulti();
  const QString old = DirArchivi + QStringLiteral("qouMulti.Old");
  ScriviFile(old, golden);

  LoadMulti();

  ControllaGoldenMulti(1, 136);
  EXPECT_TRUE(MultiCaricatoOk);
  EXPECT_FALSE(FileMultiApertoOk);
  GiornoFineAgosto = 20;
  ASSERT_TRUE(SaveMulti());
  EXPECT_EQ(LeggiFile(old), golden);
  EXPECT_EQ(Righe(LeggiFile(FileMultiTest()))[33 - 1], "20");
  EXPECT_TRUE(QDir(DirArchivi).entryList({QStringLiteral("qouMulti.Sv*")}).isEmpty());
}

// --- qoSysMul.dat.

TEST_F(MultiUserSettingsTest, GoldenSysMultiReplacesTheLocalSystemSettings) {
  ScriviFile(FileSysMultiTest(), GoldenSysMulti());

  LoadSysMulti();

  ControllaGoldenSysMulti();
  EXPECT_TRUE(FileSysMultiApertoOk);
  EXPECT_TRUE(test::Porta().messaggi.empty()) << Mostrati().join('\n').toStdString();
}

TEST_F(MultiUserSettingsTest, GoldenSysMultiSavesByteForByteAndLoadsBackTheSameValues) {
  const QByteArray golden = GoldenSysMulti();
  ScriviFile(FileSysMultiTest(), golden);
  LoadSysMulti();

  ASSERT_TRUE(SaveSysMulti());

  QList<QByteArray> attese = Righe(golden);
  for (int riga : kRigheSysMultiSalvateVuote) attese[riga - 1].clear();
  const QByteArray salvato = LeggiFile(FileSysMultiTest());
  EXPECT_EQ(salvato, UnisciRighe(attese));
  EXPECT_EQ(LeggiFile(DirArchivi + QStringLiteral("qoSysMul.Old")), golden);

  ImpostaDefaultSistema();
  ParametriPnotaFatture.clear();
  LoadSysMulti();
  ControllaGoldenSysMulti();
  ASSERT_TRUE(SaveSysMulti());
  EXPECT_EQ(LeggiFile(FileSysMultiTest()), salvato);
  EXPECT_TRUE(test::Porta().messaggi.empty()) << Mostrati().join('\n').toStdString();
}

// One value of each kind is moved away from its default, so a load that reset the settings as
// LoadMulti does would be caught.
TEST_F(MultiUserSettingsTest, MissingSysMultiLeavesTheLocalValuesQuietly) {
  IvaPredefinita = 10;
  TitoloFatture = QStringLiteral("Fatture locali");
  DuplicaDistintaBaseOk = false;
  FormatoColonnaAgg[12] = 4;

  LoadSysMulti();

  EXPECT_DOUBLE_EQ(IvaPredefinita, 10);
  EXPECT_EQ(TitoloFatture, QStringLiteral("Fatture locali"));
  EXPECT_FALSE(DuplicaDistintaBaseOk);
  EXPECT_EQ(FormatoColonnaAgg[12], 4);
  EXPECT_FALSE(FileSysMultiApertoOk);
  EXPECT_TRUE(test::Porta().messaggi.empty()) << Mostrati().join('\n').toStdString();
}

TEST_F(MultiUserSettingsTest, ShortSysMultiKeepsTheLocalValuesOfTheMissingLines) {
  ScriviDaGolden(FileSysMultiTest(), GoldenSysMulti(), {}, 100);
  TitoloFatture = QStringLiteral("Fatture locali");
  RaggruppaQtaZeroOk = true;

  LoadSysMulti();

  EXPECT_EQ(SeparatoreMigliaia, 1001);
  EXPECT_DOUBLE_EQ(IvaPredefinita, 3.5);
  EXPECT_EQ(UnitaMisuraCalcolo[18], QStringLiteral("T100"));  // line 100
  EXPECT_EQ(UnitaMisuraCalcolo[19], QString());               // line 101, missing
  EXPECT_EQ(TitoloFatture, QStringLiteral("Fatture locali"));
  EXPECT_TRUE(RaggruppaQtaZeroOk);
  EXPECT_TRUE(DuplicaDistintaBaseOk == false);  // line 57, read
  EXPECT_TRUE(UnitaNelNomeDimensioneOk);        // line 261, missing: the local value
  EXPECT_TRUE(test::Porta().messaggi.empty()) << Mostrati().join('\n').toStdString();
}

TEST_F(MultiUserSettingsTest, BadNumbersInSysMultiKeepTheLocalValuesWithOneError) {
  // A decimal, an integer and a flag are damaged at once, and a single message is expected for
  // them all.
  ScriviDaGolden(FileSysMultiTest(), GoldenSysMulti(), {{3, "ventidue"}, {7, "abc"}, {252, "?"}});
  IvaPredefinita = 22;

  LoadSysMulti();

  EXPECT_DOUBLE_EQ(IvaPredefinita, 22);
  EXPECT_EQ(CodFormatoPrezzi, 12);
  EXPECT_EQ(CodFormatoImporti, 1008);
  const QStringList mostrati = Mostrati();
  ASSERT_EQ(mostrati.size(), 1) << mostrati.join('\n').toStdString();
  EXPECT_TRUE(mostrati[0].contains(QStringLiteral("Dati numerici errati -> qoSysMul.dat [")))
      << mostrati[0].toStdString();
  EXPECT_FALSE(FileSysMultiApertoOk);
}

TEST_F(MultiUserSettingsTest, SysMultiAppliesTheDimensionsRule) {
  struct Caso {
    const char* nome;
    QByteArray multiplo, somma;
    bool atteso;
  };
  const Caso casi[] = {
      {"multiplo senza somma", "1", "", true},
      {"multiplo con somma", "1", "1", false},
      {"solo somma", "", "1", false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ScriviDaGolden(FileSysMultiTest(), GoldenSysMulti(), {{252, c.multiplo}, {256, c.somma}});
    LoadSysMulti();
    EXPECT_EQ(MultiploSuDimensioniOk, c.atteso);
  }
}

TEST_F(MultiUserSettingsTest, PostingParametersAreCompletedAfterEveryLoad) {
  // The list is made of groups of three fields, each closed by a separator. This one is expected
  // when neither the shared file nor the local copy offers anything.
  const QString predefiniti = QStringLiteral("S|04|EIF01|S|05|EIF01|S|06|EIF01|");
  const QString locali = QStringLiteral("S|02|EIF07|S|03|EIF07|N|06|EIF07|");
  struct Caso {
    const char* nome;
    QByteArray riga264;
    bool file;
    QString locale;
    QString atteso;
  };
  // A shared list with content wins, then the local copy, then the predefined list. Separators and
  // blanks alone count as empty. In the last case the local copy has the second and third fields
  // of each group swapped, and S|EIF07|02 must come out as S|02|EIF07.
  const Caso casi[] = {
      {"file mancante, nessuna copia locale", {}, false, {}, predefiniti},
      {"file mancante, copia locale", {}, false, locali, locali},
      {"riga vuota, copia locale", "", true, locali, locali},
      {"solo separatori, copia locale", "| |||  |", true, locali, locali},
      {"solo separatori, copia locale vuota", "||||||", true, "|||||||||||", predefiniti},
      {"lista condivisa", "N|01|P1|", true, locali, QStringLiteral("N|01|P1|")},
      {"copia locale nel tracciato precedente", "", true,
       QStringLiteral("S|EIF07|02|S|EIF07|03|N|EIF07|06|"), locali},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Removes what the previous pass left; with no file there the call simply fails, which does no
    // harm.
    QFile::remove(FileSysMultiTest());
    if (c.file) ScriviDaGolden(FileSysMultiTest(), GoldenSysMulti(), {{264, c.riga264}});
    // Needed on every pass: a load without a file keeps the value in memory, so the list of the
    // previous case would be taken for a shared one.
    ParametriPnotaFatture.clear();
    ParametriPnotaFattureLocale = c.locale;
    // As the start-up loads them: the cash journal completes the list after every load.
    LoadSysMulti();
    ImpostaParametriPnotaDoc();
    EXPECT_EQ(ParametriPnotaFatture, c.atteso);
  }
}

// Saving and loading the system settings also involves the shared file, so the test drives
// SaveDatiSistema and LoadDatiSistema and never calls the shared load or save itself.
TEST_F(MultiUserSettingsTest, SharedValueWinsOverTheLocalOneAndIsSavedIntoBoth) {
  // A workstation whose qoSys.dat holds 10 %, and a shared file that holds 4 %.
  IvaPredefinita = 10;
  ASSERT_TRUE(SaveDatiSistema());
  QList<QByteArray> sistema = Righe(LeggiFile(DirSys + QStringLiteral("/qoSys.dat")));
  ASSERT_EQ(sistema[3 - 1], "10");
  // The test has not created this file: it exists because SaveDatiSistema writes the shared copy
  // along with the local one.
  QList<QByteArray> condiviso = Righe(LeggiFile(FileSysMultiTest()));
  ASSERT_EQ(condiviso.size(), 305);
  ASSERT_EQ(condiviso[3 - 1], "10");
  condiviso[3 - 1] = "4";
  ScriviFile(FileSysMultiTest(), UnisciRighe(condiviso));

  ImpostaDefaultSistema();
  // The local file still says 10 and the shared one 4, so the result 4 shows that the shared
  // values are applied last.
  LoadDatiSistema();
  EXPECT_DOUBLE_EQ(IvaPredefinita, 4);

  ASSERT_TRUE(SaveDatiSistema());
  EXPECT_EQ(Righe(LeggiFile(DirSys + QStringLiteral("/qoSys.dat")))[3 - 1], "4");
  EXPECT_EQ(Righe(LeggiFile(FileSysMultiTest()))[3 - 1], "4");
}

// --- Both files.

TEST_F(MultiUserSettingsTest, NeitherFileIsTouchedWhileTheProgramCloses) {
  ScriviFile(FileMultiTest(), GoldenMulti());
  ScriviFile(FileSysMultiTest(), GoldenSysMulti());
  LoadMulti();
  LoadSysMulti();
  ASSERT_TRUE(FileMultiApertoOk);
  ASSERT_TRUE(FileSysMultiApertoOk);
  ImpostaDefaultMulti();
  ImpostaDefaultSistema();
  ParametriPnotaFatture.clear();
  // With one file present and one absent, the test can see both an unwanted rewrite and an
  // unwanted creation.
  ASSERT_TRUE(QFile::remove(FileSysMultiTest()));

  ProgrammaDaChiudere = true;
  LoadMulti();
  LoadSysMulti();
  EXPECT_FALSE(SaveMulti());
  EXPECT_FALSE(SaveSysMulti());

  // The values were reset after the golden load, so finding defaults here shows that the load made
  // while closing did not read the file.
  ControllaPredefinitiMulti(1, 136);
  EXPECT_EQ(SeparatoreMigliaia, 1);
  EXPECT_TRUE(ParametriPnotaFatture.isEmpty());
  // Both flags were true before, so the calls made while closing have cleared them even though
  // they read and write nothing.
  EXPECT_FALSE(FileMultiApertoOk);
  EXPECT_FALSE(FileSysMultiApertoOk);
  EXPECT_EQ(LeggiFile(FileMultiTest()), GoldenMulti());
  EXPECT_FALSE(QFileInfo::exists(FileSysMultiTest()));
  EXPECT_TRUE(test::Porta().messaggi.empty()) << Mostrati().join('\n').toStdString();
}

TEST_F(MultiUserSettingsTest, SaveThatCannotWriteIsReportedAndReturnsFalse) {
  // The directory is never created, so opening the files for writing has to fail.
  DirArchivi = DirDati + QStringLiteral("/CartellaMancante/");

  EXPECT_FALSE(SaveMulti());
  EXPECT_FALSE(SaveSysMulti());

  const QStringList mostrati = Mostrati();
  // One message for each failed save, in the order of the calls, and each must name its own file.
  ASSERT_EQ(mostrati.size(), 2) << mostrati.join('\n').toStdString();
  EXPECT_TRUE(mostrati[0].contains(QStringLiteral("qouMulti.dat"))) << mostrati[0].toStdString();
  EXPECT_TRUE(mostrati[1].contains(QStringLiteral("qoSysMul.dat"))) << mostrati[1].toStdString();
}

}  // namespace
}  // namespace qo
