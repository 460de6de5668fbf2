/*
 * Tests how the values kept in qoultima.dat, one to a line, are given defaults, loaded, corrected,
 * saved and reset. The values are globals, so loads and saves act on state shared by the whole
 * process, and the fixture's SetUp brings it to a known start before each of its tests. Two sample
 * files, one with golden values and one with defaults, give the expected contents; Campioni ties
 * their line numbers to the globals and ControllaCampioni compares a range of them. ScriviUltima
 * makes damaged, short or altered files from the golden one. The messages shown are collected by
 * the test port and read back through Errori and Mostrati.
 */
#include "foundation/settings/last_used_values.h"

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/messages/messages.h"
#include "receivables/due_date_files.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <functional>
#include <map>
#include <variant>
#include <vector>

namespace qo {
namespace {

using test::LeggiFile;
using test::Righe;
using test::ScriviFile;
using test::UnisciRighe;

// Compares a file with the one expected, naming the first lines that differ.
void ConfrontaFile(const QByteArray& ottenuto, const QByteArray& atteso) {
  const QList<QByteArray> a = Righe(ottenuto);
  const QList<QByteArray> b = Righe(atteso);
  // A different count does not stop the comparison: the loop runs to the shorter of the two, so
  // the lines that differ are still named.
  EXPECT_EQ(a.size(), b.size());
  // One line lost or added shifts those after it, so the report ends at ten differences instead of
  // filling the output with hundreds.
  int differenze = 0;
  for (qsizetype i = 0; i < std::min(a.size(), b.size()) && differenze < 10; ++i) {
    if (a[i] == b[i]) continue;
    ADD_FAILURE() << "riga " << i + 1 << ": \"" << a[i].toStdString() << "\" invece di \""
                  << b[i].toStdString() << '"';
    ++differenze;
  }
  // Compares the whole bytes as well, for differences that the split into lines may not show, such
  // as the line ends. EXPECT_TRUE keeps gtest from printing both files.
  EXPECT_TRUE(ottenuto == atteso) << "i due file differiscono";
}

// Callers index the result by line number minus one, so a fixture of the wrong length is reported
// here by name, before it shows up as wrong values further on.
QList<QByteArray> RigheFixture(const char* nome) {
  const QList<QByteArray> righe =
      Righe(LeggiFile(test::PercorsoFixture(QString::fromLatin1(nome))));
  EXPECT_EQ(righe.size(), RigheFileUltima) << nome;
  return righe;
}
QList<QByteArray> RigheGolden() {
  return RigheFixture("settings_qoultima_golden.dat");
}
QList<QByteArray> RighePredefinite() {
  return RigheFixture("settings_qoultima_defaults.dat");
}

// One value checked at its line: where the golden file puts it, and its default. The golden
// file holds on every line a value that differs from the default where the kind allows:
// integers 1000 + line, decimals line + 0.25, texts "Testo riga " + line, flags the other
// state.
using Puntatore = std::variant<int*, bool*, double*, QString*, QChar*>;
using Valore = std::variant<int, bool, double, QString, QChar>;
// Ties a line number to the address of a global and to the two values it may be expected to have.
// Since the address is kept and not a copy, the value compared is the one the global has at the
// moment of the check. Both expected values must hold the same kind as the global: two variants
// with different alternatives are never equal, whatever number is in them.
struct Campione {
  int riga;
  Puntatore valore;
  Valore golden;
  Valore predefinito;
};

// The variable chooses the overload, because a non-const reference binds only to its own type. The
// expected values are then converted to that type: C(35, EcSaldoMinore, 35.25, 0.1) fills the
// three members with a double pointer and two doubles, so the variants can be compared.
Campione C(int riga, int& v, int golden, int predefinito) {
  return {riga, &v, golden, predefinito};
}
Campione C(int riga, bool& v, bool golden, bool predefinito) {
  return {riga, &v, golden, predefinito};
}
Campione C(int riga, double& v, double golden, double predefinito) {
  return {riga, &v, golden, predefinito};
}
Campione C(int riga, QString& v, const QString& golden, const QString& predefinito) {
  return {riga, &v, golden, predefinito};
}
Campione C(int riga, QChar& v, QChar golden, QChar predefinito) {
  return {riga, &v, golden, predefinito};
}
// A text line of the golden file.
QString T(int riga) {
  return QStringLiteral("Testo riga %1").arg(riga);
}
// The literals contain accented letters and the euro sign, which take more than one byte each;
// fromUtf8 joins them again into single characters.
QString S(const char* testo) {
  return QString::fromUtf8(testo);
}

// Values of every kind, at lines spread over the whole file, the first and the last among
// them.
std::vector<Campione> Campioni() {
  return {
      C(2, CalcolatriceScientificaOk, false, true),
      C(4, NomiListiniPers[1], T(4), QString()),
      C(13, NomiListiniPers[10], T(13), QString()),
      C(14, VenditaUltimoNumero, 1014, 1),
      C(18, VenditaDescrizione, S("Vendita al dettaglio € è"), S("Vendita al dettaglio")),
      C(23, CalcolatriceDecimali, 1023, 2),
      C(30, CaricoDescrizione, T(30), S("Carico Manuale")),
      C(35, EcSaldoMinore, 35.25, 0.1),
      C(37, SoloPartiteAperteOk, true, false),
      C(41, ScadenzarioCodice, T(41), S("0001")),
      C(42, ScadenzarioArchivio, T(42), S("Clienti")),
      C(43, NumContoAttivo, S("R0043"), S("01")),
      C(44, DesContoAttivo, T(44), S("Cassa")),
      C(46, TipContoAttivo, u'B', u'C'),
      C(47, AnteprimaLarghezzaFoglio, 1047, 297),
      C(51, SaldiTotaliColonne, T(51), QString(102, u'A')),
      C(52, StatisticheDivisore, 52.25, 0.0),
      C(79, NomiModuliStampa[1], T(79), QString()),
      C(89, NomiModuliStampa[21], T(89), S("F24")),
      C(108, NomiModuliStampa[50], T(108), QString()),
      C(109, ParametriPnotaFattureLocale, S("Conti|109|"), QString()),
      C(120, EcTipoStampa, false, true),
      C(133, EcColonnaDestinatario, 1133, 45),
      C(140, PagDocComePnotaOk, true, false),
      C(141, PagDocComePnota2Ok, true, false),
      C(150, ControlloArchiviData, 45123.5, 0.0),
      C(178, RegMovimentoComePnota, 1178, 2),
      C(179, RegMovimentoComePnota2, 1179, 1),
      C(195, NomiModuliStampa[11], T(195), QString()),
      C(224, NomiModuliStampa[60], T(224), QString()),
      C(225, FirmaImpostataOk, true, false),
      C(234, VenditaModulo1, T(234), S("Buono1")),
      C(251, RiepilogoAltezzaDocumenti, 1251, 150),
      C(252, RibaNomeFileBanca, T(252), S("RiBaCost")),
      C(258, RicercaTornaInizioOk, false, true),
      C(265, MenuOrizzontaleOk, false, true),
      C(266, MenuVerticaleOk, true, false),
      C(273, CopiaAziendaOra, 273.25, 0.0),
      C(286, ColonneEstrattoConto, T(286), S("SSSSSSNNN")),
      C(327, NomeArchivioContatti, T(327), S("CONTATTI")),
      C(329, NomiModuliStampa[61], T(329), QString()),
      C(348, NomiModuliStampa[80], T(348), QString()),
      C(352, UltimaCartellaUscitaDoc, T(352), QString()),
      C(358, EsportaCartella, T(358), QString()),
      C(359, PagamentoDescrizione2, T(359), S("Incasso Fattura")),
      C(373, AbbuonoMax, 373.25, 0.1),
      C(394, MisureDesColoreA, 1394, 12),
      C(413, ScaricoPrezzoOk, false, true),
      C(416, ScaricoPrezzo, T(416), S("0,01")),
      C(423, AccountTipoInvio[1], 1423, 0),
      C(426, UltimoSalvataggioTesto, S("1° 12/03/2024 10:15"), QString()),
      C(445, RiepDettIncassiValore, 1445, 1),
      C(451, InteressiCapitalizzatiOk, false, true),
      C(452, TassoInteressi, 452.25, 5.0),
      // Second half.
      C(462, SottoscortaParametri, T(462), QString()),
      C(465, XmlAltriDatiOk, false, true),
      C(468, AggiungiTabellaOk, false, true),
      C(485, MisureCodTagliaA, 1485, 4),
      C(493, SommaCalcoloDate, 1493, 5),
      C(500, SottoscortaValore1, -500.5, 0.0),
      C(504, SchedaTabelleDoppioClicOk, true, false),
      C(521, ImportaDettPosizioni, S("1|2|3|4|"), QString()),
      C(527, FormatoEdiDocumento[1], 1527, 0),
      C(533, FormatoEdiDocumento[7], 1533, 0),
      C(536, EcomAutomaticoOk[0], true, false),
      C(545, EcomOre[0], 1545, 13),
      C(546, EcomMinuti[0], 1546, 30),
      C(550, EcomMinuti[4], 1550, 0),
      C(557, CanaleTrasmissioneFe, -557, -1),
      C(562, EcomMinuti[8], 1562, 0),
      C(569, MenuAreaVisibileOk[1], false, true),
      C(580, MenuAreaVisibileOk[10], false, true),
      C(583, AccountPassword[1], S("  pw583 "), QString()),
      C(592, NomeParamImportaXml[1], T(592), S("DatiImportaXml1")),
      C(598, NomeParamImportaXml[7], T(598), S("DatiImportaXml7")),
      C(623, AccountTipoInvio[2], 1623, 0),
      C(626, AccountPassword[2], S("  pw626 "), QString()),
      C(643, AccountSpostaAllegatiOk[1], false, true),
      C(644, AccountSpostaAllegatiOk[2], true, false),
      C(650, ImportaDocAbbuonoMax, 650.25, 0.0),
      C(700, AccountPecLettura[2], T(700), QString()),
      C(701, AccountPortaImap[2], T(701), S("993")),
      C(705, PecSdiFine, 1705, 2),
      C(722, AprireAncheScheda, true, false),
      C(730, AccountPassword[3], S("  pw730 "), QString()),
      C(737, AccountMapi[3], 1737, 0),
      C(738, AccountSpostaAllegatiOk[3], false, true),
      C(740, AccountPortaImap[3], T(740), S("993")),
      C(743, AccountImapUsaTls[3], 1743, 0),
      C(755, DistintaLavLivello, 755.25, 0.0),
      C(774, ImportaDocVisualizza, 1761, 0),
      C(776, ControlloScadenzeArchiviOk[1], true, false),
      C(779, ControlloScadenzeArchiviOk[4], true, false),
      C(780, ControlloScadenzeGiorni, 1780, 7),
      C(790, EcomAutomaticoOk[1], true, false),
      C(799, EcomOre[1], 1799, 13),
      C(800, EcomMinuti[1], 1800, 30),
      C(809, EcomMinuti[9], 1809, 0),
      C(812, XmlTastiPec, 1812, 0),
      C(824, DistintaLavRiferimentiTesto, T(824), QString()),
      C(825, ConservazioneLettaOk, true, false),
      C(826, XmlControlloModificaOk, false, true),
      C(827, AccountNumeroPortaSmtp[1], 1827, 0),
      C(830, AccountFileCa[2], T(830), QString()),
      C(832, AccountFileCa[3], T(832), QString()),
  };
}

// Turns a value into text for the failure messages. Quotes around a QString make an empty or blank
// one visible; a flag comes out as 0 or 1 and a decimal with six digits after the point.
std::string Testo(const Valore& v) {
  return std::visit(
      [](const auto& x) -> std::string {
        using Tipo = std::decay_t<decltype(x)>;
        // The branch is chosen at compile time because std::to_string has no form for QString, so
        // a plain if would not compile. The decay above removes the const reference that
        // decltype(x) carries and that would make both type tests fail.
        if constexpr (std::is_same_v<Tipo, QString>)
          return '"' + x.toStdString() + '"';
        else if constexpr (std::is_same_v<Tipo, QChar>)
          return QString(x).toStdString();
        else
          return std::to_string(x);
      },
      v);
}

// Copies the global's present value out through its pointer. The stated return type is needed
// because std::visit wants the same result type for the five kinds of pointer; the type pointed to
// then selects the alternative of Valore.
Valore Attuale(const Puntatore& p) {
  return std::visit([](auto* v) -> Valore { return *v; }, p);
}

// Checks the sampled values of the lines da..a: the golden value, or the default.
void ControllaCampioni(int da, int a, bool golden) {
  for (const Campione& c : Campioni()) {
    if (c.riga < da || c.riga > a) continue;
    const Valore atteso = golden ? c.golden : c.predefinito;
    EXPECT_EQ(Attuale(c.valore), atteso)
        << "riga " << c.riga << ": " << Testo(Attuale(c.valore)) << " invece di " << Testo(atteso);
  }
}

// The values of the golden file that its loading sets whatever the sampled lines say.
void ControllaSpecialiGolden() {
  EXPECT_TRUE(RicercaUnFornitoreOk);    // line 40, always true after reading
  EXPECT_TRUE(ContoAttivoImpostatoOk);  // line 45
  EXPECT_TRUE(HelpVisibileOk);          // line 190
  // Loading holds the default series between 0 and 11, so the usual 1000 + line would not survive
  // here. Small numbers that differ from slot to slot are used instead, and they show a slot read
  // from its neighbour's line.
  for (int slot = 0; slot < 7; ++slot) {
    EXPECT_EQ(NumBollettari[slot], slot + 2) << slot;
    EXPECT_EQ(BollettariPredefiniti[slot], slot + 3) << slot;
  }
  EXPECT_EQ(NomeUtenteRicordato, T(139));
  EXPECT_TRUE(RicordaUtenteOk);
  EXPECT_FALSE(RigheSottoscortaOk);
  EXPECT_EQ(DataSalvataggio1, 1125);
  EXPECT_EQ(DataSalvataggio3, 1127);
  // Channel 0 runs by intervals, channel 1 at set times.
  EXPECT_TRUE(EcomIntervalliOk[0]);
  EXPECT_FALSE(EcomOrariOk[0]);
  EXPECT_TRUE(EcomOrariOk[1]);
  EXPECT_FALSE(EcomIntervalliOk[1]);
  EXPECT_EQ(FraseAssistenza, T(781));
  EXPECT_EQ(TastoRapidoCassaTesto, T(813));
  EXPECT_EQ(TastoRapidoBancaTesto, T(814));
}

class LastUsedValuesTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // Stops the clock at one day, since the defaults include today's date and are compared byte
    // for byte with a sample file. The clock, the user and the production flag must be set before
    // ImpostaDefaultInstallazione at the end, which works out defaults from them.
    ImpostaOrologioPc([] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); });
    NomeUtenteAttivo = QStringLiteral("MARIO");
    ProduzioneDisattivataOk = false;
    ParametriPnotaFatture.clear();
    FileUltimaApertoOk = false;
    UltimoErrore.clear();
    OraUltimoErrore = QDateTime();
    // An installation that has already run: a missing or damaged file is reported.
    ScriviFile(DirDati + QStringLiteral("/D_Install.txt"), "T:01/01/2024\r\n");
    // Goes back to 0 after D_Install.txt has been written, so that no state left by an earlier
    // test stands in its place.
    StatoMarcaInstallazione = 0;
    ImpostaDefaultInstallazione();
  }
  void TearDown() override {
    // The clock function belongs to the whole process; without this the tests that run after the
    // fixture would still see March 2024.
    ImpostaOrologioPc({});
    AmbienteTest::TearDown();
  }

  // The path is put together at each call, so it follows the value DirSys has at that moment.
  static QString File() { return DirSys + QStringLiteral("/qoultima.dat"); }
  static QString FileOld() { return DirSys + QStringLiteral("/qoultima.Old"); }

  // Writes qoultima.dat from the golden file: its first `righe` lines, with some replaced.
  static void ScriviUltima(const std::map<int, QByteArray>& sostituzioni = {},
                           int righe = RigheFileUltima, const QString& percorso = File()) {
    // The keys of sostituzioni are line numbers from 1 to RigheFileUltima, hence the minus one:
    // {14, "77"} changes r[13]. The replacements come before the cut, so one that lies beyond
    // `righe` is lost without notice.
    QList<QByteArray> r = RigheGolden();
    for (const auto& [riga, testo] : sostituzioni) r[riga - 1] = testo;
    ScriviFile(percorso, UnisciRighe(r.mid(0, righe)));
  }

  // Takes only the texts that begin with "Errore". Notices of another kind, such as the one naming
  // a damaged file that its old copy has replaced, are left out, so a test can ask for no errors
  // while some message was shown.
  static QStringList Errori() {
    QStringList errori;
    for (const auto& m : test::Porta().messaggi) {
      if (m.testo.startsWith(QStringLiteral("Errore"))) errori << m.testo;
    }
    return errori;
  }
  // Counts messages and not occurrences: a text that contains the part twice adds one.
  static int Mostrati(const QString& parte) {
    int n = 0;
    for (const QString& t : test::Porta().testiMostrati()) n += t.contains(parte) ? 1 : 0;
    return n;
  }
  static std::string Messaggi() { return test::Porta().testiMostrati().join('\n').toStdString(); }
  // The last error and its time are cleared with the messages, so that each round of a loop
  // reports its errors from the same starting state as the first.
  static void DimenticaMessaggi() {
    test::Porta().messaggi.clear();
    UltimoErrore.clear();
    OraUltimoErrore = QDateTime();
  }
};

// No import command is offered: the program has none yet.
const char kErroreParametri[] =
    "Il programma non è riuscito a caricare i parametri: sono stati usati i valori predefiniti";

// The defaults file, as the loading of no file leaves it: the corrections after loading
// give the quick-button accounts and captions and the assistance sentence.
QByteArray PredefinitiCorretti() {
  QList<QByteArray> r = RighePredefinite();
  r[24 - 1] = "1";
  r[25 - 1] = "2";
  r[781 - 1] = "- Inviata Mail Assistenza";
  r[813 - 1] = "Cassa";
  r[814 - 1] = "Banca";
  return UnisciRighe(r);
}

// Run in a process of its own by the test below, before anything sets the defaults.
TEST(LastUsedValuesInitialValues, DISABLED_InThisProcess) {
  ControllaCampioni(1, RigheFileUltima, false);
  EXPECT_TRUE(RicercaUnFornitoreOk);
  // The start value is 1, not the 6 that a blank or zero line of a loaded file turns into.
  EXPECT_EQ(NumBollettari[6], 1);
  EXPECT_EQ(ScadenzarioCorrente, QStringLiteral("0001"));
  EXPECT_EQ(DescrScadenzarioCorrente, QStringLiteral("Clienti"));
}

TEST(LastUsedValuesInitialValues, AreTheDefaults) {
  // Starts this same test program again with a filter for the one disabled test. The globals of
  // the present process may already have been changed by other tests, so only a new process can
  // show their initial values.
  QProcess figlio;
  // Joins the error output to the normal one, so the text added to a failure holds all that the
  // child printed.
  figlio.setProcessChannelMode(QProcess::MergedChannels);
  figlio.start(
      QCoreApplication::applicationFilePath(),
      {QStringLiteral("--gtest_also_run_disabled_tests"),
       QStringLiteral("--gtest_filter=LastUsedValuesInitialValues.DISABLED_InThisProcess")});
  ASSERT_TRUE(figlio.waitForFinished(60000));
  const QString uscita = QString::fromLocal8Bit(figlio.readAll());
  EXPECT_EQ(figlio.exitCode(), 0) << uscita.toStdString();
  // An exit code of 0 is not enough: gtest also ends with 0 when the filter matches no test, for
  // example after the disabled test has been renamed. The line with one passed test shows that it
  // did run.
  EXPECT_TRUE(uscita.contains(QStringLiteral("[  PASSED  ] 1 test"))) << uscita.toStdString();
}

TEST_F(LastUsedValuesTest, DefaultsAreWrittenOnTheirLines) {
  ASSERT_TRUE(SaveUltima());

  // Nothing has been loaded before this save, so the corrections made after loading are absent and
  // the plain defaults are the right comparison, not PredefinitiCorretti.
  ConfrontaFile(LeggiFile(File()), UnisciRighe(RighePredefinite()));
  ControllaCampioni(1, RigheFileUltima, false);
  EXPECT_EQ(ScadenzarioCorrente, QStringLiteral("0001"));
  EXPECT_EQ(DescrScadenzarioCorrente, QStringLiteral("Clienti"));
  EXPECT_TRUE(test::Porta().messaggi.empty()) << Messaggi();
}

TEST_F(LastUsedValuesTest, ComputedDefaultsFollowTheDayTheUserAndProduction) {
  // SetUp has already set the defaults for another day, user and production state. The values
  // below can be right only if ImpostaDefaultInstallazione works them out again at each call
  // instead of keeping the first ones.
  ImpostaOrologioPc([] { return QDateTime(QDate(2025, 12, 31), QTime(23, 0)); });
  NomeUtenteAttivo = QStringLiteral("LUCIA");
  ProduzioneDisattivataOk = true;
  ScadenzarioCorrente = QStringLiteral("0007");

  ImpostaDefaultInstallazione();

  EXPECT_EQ(DataSalvataggio1, CodificaData(31, 12, 2025));
  EXPECT_EQ(DataSalvataggio2, CodificaData(31, 12, 2025));
  EXPECT_EQ(DataSalvataggio3, CodificaData(31, 12, 2025));
  EXPECT_EQ(NomeUtenteRicordato, QStringLiteral("LUCIA"));
  EXPECT_FALSE(RigheSottoscortaOk);
  EXPECT_EQ(ScadenzarioCorrente, QStringLiteral("0001"));
}

TEST_F(LastUsedValuesTest, GoldenFileLoadsEveryValueFromItsLine) {
  ScriviUltima();

  EXPECT_TRUE(RicaricaUltima());

  ControllaCampioni(1, RigheFileUltima, true);
  ControllaSpecialiGolden();
  // True after a sound load of the program's own file. The next save then keeps the former file as
  // ".Old"; while the flag is false, the save leaves that copy untouched, as the tests further
  // down show.
  EXPECT_TRUE(FileUltimaApertoOk);
  EXPECT_TRUE(test::Porta().messaggi.empty()) << Messaggi();
}

// After a load has changed every value, the reset gives back the start values of a fresh
// process (those of LastUsedValuesInitialValues), without the defaults that follow the day
// and the user.
TEST_F(LastUsedValuesTest, ResetGivesTheStartValuesOfAFreshProcess) {
  ScriviUltima();
  ASSERT_TRUE(RicaricaUltima());
  // Both are moved off their start values by hand, so that the last two checks cannot pass just
  // because nothing had changed.
  ScadenzarioCorrente = QStringLiteral("0007");
  DescrScadenzarioCorrente = QStringLiteral("Agenti");

  AzzeraStatoUltima();

  ControllaCampioni(1, RigheFileUltima, false);
  EXPECT_TRUE(RicercaUnFornitoreOk);
  EXPECT_EQ(NumBollettari[6], 1);
  EXPECT_EQ(ScadenzarioCorrente, QStringLiteral("0001"));
  EXPECT_EQ(DescrScadenzarioCorrente, QStringLiteral("Clienti"));
}

TEST_F(LastUsedValuesTest, GoldenFileSavesByteForByteAndLoadsBackTheSameValues) {
  const QByteArray golden = LeggiFile(test::PercorsoFixture("settings_qoultima_golden.dat"));
  // The raw bytes are written, not lines joined again by ScriviUltima, so the line ends and the
  // end of the file are those of the sample and the comparison below covers them too.
  ScriviFile(File(), golden);
  ASSERT_TRUE(RicaricaUltima());
  // Line 109 is written from the shared value that qoSysMul.dat gives.
  ParametriPnotaFatture = ParametriPnotaFattureLocale;

  ASSERT_TRUE(SaveUltima());

  ConfrontaFile(LeggiFile(File()), golden);
  // The file as it was before the save is the safety copy.
  ConfrontaFile(LeggiFile(FileOld()), golden);

  // Loading what was saved gives the same values, and saving them again the same bytes.
  ImpostaDefaultInstallazione();
  // The defaults were set just before, so the golden values checked next can come only from the
  // saved file and not from what the first load left in memory.
  ASSERT_TRUE(RicaricaUltima());
  ControllaCampioni(1, RigheFileUltima, true);
  ControllaSpecialiGolden();
  ASSERT_TRUE(SaveUltima());
  ConfrontaFile(LeggiFile(File()), golden);
  EXPECT_TRUE(test::Porta().messaggi.empty()) << Messaggi();
}

TEST_F(LastUsedValuesTest, LineOneIsAlwaysTheVersionAndLine109TheSharedValue) {
  ScriviUltima({{1, "7"}, {109, "locale"}});
  ASSERT_TRUE(RicaricaUltima());
  EXPECT_EQ(ParametriPnotaFattureLocale, QStringLiteral("locale"));
  ParametriPnotaFatture = QStringLiteral("condiviso|");

  ASSERT_TRUE(SaveUltima());

  const QList<QByteArray> righe = Righe(LeggiFile(File()));
  ASSERT_EQ(righe.size(), RigheFileUltima);
  EXPECT_EQ(righe[0], "33");
  EXPECT_EQ(righe[108], "condiviso|");
}

TEST_F(LastUsedValuesTest, MissingFileOnAFreshInstallationIsQuietAndGivesTheDefaults) {
  QFile::remove(DirDati + QStringLiteral("/D_Install.txt"));
  // Every value away from its default first, so that the defaults must be set again.
  ScriviUltima();
  ASSERT_TRUE(RicaricaUltima());
  ASSERT_TRUE(QFile::remove(File()));
  // Must follow the removal of D_Install.txt and the first load: SetUp wrote that file, and a
  // state kept from then would make this look like an installation that has already run.
  StatoMarcaInstallazione = 0;

  EXPECT_FALSE(RicaricaUltima());

  EXPECT_TRUE(test::Porta().messaggi.empty()) << Messaggi();
  EXPECT_FALSE(FileUltimaApertoOk);
  ASSERT_TRUE(SaveUltima());
  ConfrontaFile(LeggiFile(File()), PredefinitiCorretti());
}

TEST_F(LastUsedValuesTest, MissingFileOnAnInstallationThatHasRunIsReportedOnce) {
  EXPECT_FALSE(RicaricaUltima());

  ControllaCampioni(1, RigheFileUltima, false);
  // The file may be named in more than one message, so only a minimum is asked for here; the error
  // about the parameters has to come exactly once.
  EXPECT_GE(Mostrati(QStringLiteral("\"qoultima\"")), 1) << Messaggi();
  const QStringList errori = Errori();
  // ASSERT and not EXPECT, because with an empty list the next check would read an element that
  // does not exist.
  ASSERT_EQ(errori.size(), 1) << Messaggi();
  EXPECT_TRUE(errori[0].contains(QString::fromUtf8(kErroreParametri))) << Messaggi();
  // No file was made up from nothing.
  EXPECT_FALSE(QFile::exists(File()));
}

TEST_F(LastUsedValuesTest, OnlyTheOldCopyPresentIsReadAndKeptAsItIs) {
  ScriviUltima({}, RigheFileUltima, FileOld());
  const QByteArray copia = LeggiFile(FileOld());

  EXPECT_TRUE(RicaricaUltima());

  ControllaCampioni(1, RigheFileUltima, true);
  EXPECT_FALSE(FileUltimaApertoOk);
  EXPECT_TRUE(test::Porta().messaggi.empty()) << Messaggi();
  // The next save makes no safety copies: the ".Old" copy stays the last sound generation.
  ASSERT_TRUE(SaveUltima());
  EXPECT_EQ(LeggiFile(FileOld()), copia);
  EXPECT_TRUE(QDir(DirSys).entryList({QStringLiteral("qoultima.Sv*")}).isEmpty());
}

TEST_F(LastUsedValuesTest, ShortFiles) {
  struct Caso {
    const char* nome;
    int righe;
    bool copiaOld;        // a sound ".Old" copy lies beside the file
    bool accettato;       // the file's own values stay in use
    int erroriParametri;  // times the "import the values" error is shown
  };
  // The limit lies between 617 and 618 lines. From 618 up a file is accepted and its absent lines
  // take their defaults; the shorter ones tried are taken as damaged and give way to the ".Old"
  // copy, or raise the error when there is none. In that last case the lines present are still
  // used, though the load returns false.
  const Caso casi[] = {
      {"618 righe: accettato", 618, false, true, 0},
      // A file of the layout before the mail accounts' port and CA file (lines 827-832).
      {"826 righe: accettato", 826, false, true, 0},
      {"617 righe, con la copia .Old", 617, true, false, 0},
      {"617 righe, senza copia", 617, false, false, 1},
      {"una riga", 1, false, false, 1},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    QFile::remove(File());
    QFile::remove(FileOld());
    DimenticaMessaggi();
    ScriviUltima({}, c.righe);
    if (c.copiaOld) ScriviUltima({{14, "77"}}, RigheFileUltima, FileOld());

    // No defaults are set between the rounds, and the round with the copy leaves golden values in
    // the whole range. The checks on absent lines therefore hold only because RicaricaUltima
    // itself sets the defaults before reading.
    const bool caricato = RicaricaUltima();

    EXPECT_EQ(caricato, c.accettato || c.copiaOld);
    if (c.copiaOld) {
      // The ".Old" copy replaced the damaged file and was loaded.
      EXPECT_EQ(VenditaUltimoNumero, 77);
      EXPECT_EQ(LeggiFile(File()), LeggiFile(FileOld()));
      ControllaCampioni(15, RigheFileUltima, true);
    } else {
      // The lines the file holds are read; the missing ones keep their defaults, but for the
      // import positions, given after loading when blank.
      ControllaCampioni(1, c.righe, true);
      ControllaCampioni(c.righe + 1, 520, false);
      ControllaCampioni(std::max(c.righe + 1, 522), RigheFileUltima, false);
      EXPECT_EQ(ImportaDettPosizioni, QStringLiteral("1|2|3|4|"));
    }
    int errori = 0;
    for (const QString& e : Errori()) errori += e.contains(QString::fromUtf8(kErroreParametri));
    EXPECT_EQ(errori, c.erroriParametri) << Messaggi();
  }
}

TEST_F(LastUsedValuesTest, NegativeVersionLineIsTakenAsDamaged) {
  ScriviUltima({{1, "-2"}});
  ScriviUltima({{14, "88"}}, RigheFileUltima, FileOld());

  EXPECT_TRUE(RicaricaUltima());

  EXPECT_EQ(VenditaUltimoNumero, 88);
  EXPECT_TRUE(Errori().isEmpty()) << Messaggi();
}

TEST_F(LastUsedValuesTest, GarbageLinesKeepTheirDefaultsWithOneError) {
  ScriviUltima({{14, "abc"},
                {2, "zz"},
                {35, "trentacinque"},
                {150, "E12345678901x"},
                {545, "1?2"},
                {826, "no"}});

  EXPECT_TRUE(RicaricaUltima());

  EXPECT_EQ(VenditaUltimoNumero, 1);
  EXPECT_TRUE(CalcolatriceScientificaOk);
  EXPECT_DOUBLE_EQ(EcSaldoMinore, 0.1);
  EXPECT_DOUBLE_EQ(ControlloArchiviData, 0.0);
  // A bad line is refused whole: "1?2" gives the default 13, neither the 1 before the question
  // mark nor the golden 1545.
  EXPECT_EQ(EcomOre[0], 13);
  EXPECT_TRUE(XmlControlloModificaOk);
  // The lines around them are read in their places.
  ControllaCampioni(3, 13, true);
  ControllaCampioni(15, 34, true);
  ControllaCampioni(36, 149, true);
  ControllaCampioni(151, 544, true);
  ControllaCampioni(546, 825, true);
  const QStringList errori = Errori();
  // Six lines were spoiled, yet one message stands for them all and names the file.
  ASSERT_EQ(errori.size(), 1) << Messaggi();
  EXPECT_TRUE(errori[0].contains(QStringLiteral("Dati numerici errati"))) << Messaggi();
  EXPECT_TRUE(errori[0].contains(QStringLiteral("qoultima.dat"))) << Messaggi();
  // A file with bad numbers is not kept as a safety copy at the next save.
  EXPECT_FALSE(FileUltimaApertoOk);
  ScriviFile(FileOld(), "vecchia\r\n");
  ASSERT_TRUE(SaveUltima());
  EXPECT_EQ(LeggiFile(FileOld()), QByteArray("vecchia\r\n"));
}

TEST_F(LastUsedValuesTest, FileThatIsNotTextIsReplacedByItsOldCopy) {
  QByteArray rumore;
  // Since 7 and 256 have no common factor, the bytes go through all 256 values before repeating,
  // so zeros and control characters are among them.
  for (int i = 0; i < 3000; ++i) rumore += char(i * 7 % 256);
  ScriviFile(File(), rumore);
  ScriviUltima({}, RigheFileUltima, FileOld());

  EXPECT_TRUE(RicaricaUltima());

  ControllaCampioni(1, RigheFileUltima, true);
  EXPECT_FALSE(test::Porta().messaggi.empty());  // the damaged file is named
  EXPECT_TRUE(Errori().isEmpty()) << Messaggi();
}

TEST_F(LastUsedValuesTest, CorrectionsAfterLoading) {
  // Each case replaces a few golden lines, loads the result and runs its own checks on the
  // globals. Lines it does not replace keep their golden values and can take part in the outcome,
  // as in the cases on intervals and set times.
  struct Caso {
    const char* nome;
    std::map<int, QByteArray> righe;
    std::function<void()> controlla;
  };
  const std::vector<Caso> casi = {
      {"frase assistenza \"1\"",
       {{781, "1"}},
       [] { EXPECT_EQ(FraseAssistenza, QStringLiteral("- Inviata Mail Assistenza")); }},
      {"frase assistenza vuota",
       {{781, ""}},
       [] { EXPECT_EQ(FraseAssistenza, QStringLiteral("- Inviata Mail Assistenza")); }},
      {"frase assistenza \"11\"", {{781, "11"}}, [] { EXPECT_EQ(FraseAssistenza, "11"); }},
      {"conti rapidi a 0",
       {{24, ""}, {25, "0"}},
       [] {
         // An empty line and a "0" both mean that no account is given, and each button gets its
         // own default account.
         EXPECT_EQ(ContoCassaRapido, 1);
         EXPECT_EQ(ContoBancaRapido, 2);
       }},
      {"conti rapidi negativi",
       {{24, "-4"}, {25, "-1"}},
       [] {
         // Negative numbers meet the same correction, so the condition covers everything below 1
         // and not just zero.
         EXPECT_EQ(ContoCassaRapido, 1);
         EXPECT_EQ(ContoBancaRapido, 2);
       }},
      {"testi tasti rapidi vuoti",
       {{813, ""}, {814, ""}},
       [] {
         EXPECT_EQ(TastoRapidoCassaTesto, QStringLiteral("Cassa"));
         EXPECT_EQ(TastoRapidoBancaTesto, QStringLiteral("Banca"));
       }},
      {"utente non ricordato",
       {{559, "1"}},
       [] {
         EXPECT_FALSE(RicordaUtenteOk);
         EXPECT_TRUE(NomeUtenteRicordato.isEmpty());
       }},
      {"intervallo di 0 ore e 0 minuti",
       {{560, "1"}, {549, ""}, {550, ""}, {539, "1"}},
       [] {
         EXPECT_FALSE(EcomIntervalliOk[0]);
         EXPECT_TRUE(EcomOrariOk[0]);
       }},
      {"intervallo negativo",
       {{807, "1"}, {803, "2"}, {804, "-5"}},
       [] {
         // One negative part is enough to refuse the interval, even though 2 hours less 5 minutes
         // would still leave 115 minutes.
         EXPECT_FALSE(EcomIntervalliOk[1]);
         EXPECT_TRUE(EcomOrariOk[1]);
       }},
      {"intervalli e orari: vince l'intervallo",
       {{807, "1"}, {803, ""}, {804, "15"}},
       [] {
         // Blank hours with 15 minutes make a valid interval. The golden file already asks for set
         // times on channel 1, so both ways are requested here and only the interval remains.
         EXPECT_TRUE(EcomIntervalliOk[1]);
         EXPECT_FALSE(EcomOrariOk[1]);
       }},
      {"orari con la prima ora 00:00",
       {{793, "1"}, {799, ""}, {800, ""}},
       [] { EXPECT_FALSE(EcomOrariOk[1]); }},
      {"una sola serie: nessuna serie predefinita",
       {{313, "1"}, {314, "4"}},
       [] {
         EXPECT_EQ(NumBollettari[0], 1);
         EXPECT_EQ(BollettariPredefiniti[0], 0);
       }},
      {"serie vuote o 0 diventano 6",
       {{315, ""}, {317, "0"}},
       [] {
         EXPECT_EQ(NumBollettari[1], 6);
         EXPECT_EQ(NumBollettari[2], 6);
       }},
      {"serie predefinita entro 0 e 11",
       {{316, "15"}, {318, "-3"}},
       [] {
         // A value outside the range goes to the nearer end, 15 to 11 and -3 to 0, and is not
         // replaced by a default.
         EXPECT_EQ(BollettariPredefiniti[1], 11);
         EXPECT_EQ(BollettariPredefiniti[2], 0);
       }},
      {"righe 40, 45 e 190 vere comunque",
       {{40, ""}, {45, "0"}, {190, ""}},
       [] {
         EXPECT_TRUE(RicercaUnFornitoreOk);
         EXPECT_TRUE(ContoAttivoImpostatoOk);
         EXPECT_TRUE(HelpVisibileOk);
       }},
      {"posizioni import vuote",
       {{521, ""}, {402, "3"}},
       [] {
         EXPECT_EQ(ImportaDettPosizioni, QStringLiteral("1|0|2|0|"));
         EXPECT_EQ(ImportaDettTipo, 1);
       }},
      {"posizioni import date",
       {{521, "4|3|2|1|"}, {402, "3"}},
       [] {
         EXPECT_EQ(ImportaDettPosizioni, QStringLiteral("4|3|2|1|"));
         EXPECT_EQ(ImportaDettTipo, 3);
       }},
      {"file banca RiBa vuoto",
       {{252, ""}},
       [] { EXPECT_EQ(RibaNomeFileBanca, QStringLiteral("RiBaCost")); }},
      {"parametri import XML 3 vuoti",
       {{594, ""}},
       [] {
         EXPECT_EQ(NomeParamImportaXml[3], QStringLiteral("DatiImportaXml3"));
         EXPECT_EQ(NomeParamImportaXml[4], QStringLiteral("Testo riga 595"));
       }},
      {"la riga 774 vince sulla 761",
       {{761, "5"}, {774, "9"}},
       [] { EXPECT_EQ(ImportaDocVisualizza, 9); }},
      {"conto attivo di più di 5 caratteri",
       {{43, "1234567"}},
       [] { EXPECT_EQ(NumContoAttivo, QStringLiteral("12345")); }},
      {"decimale in notazione esponenziale",
       {{452, " 1.50000000000000E+0001"}},
       [] { EXPECT_DOUBLE_EQ(TassoInteressi, 15.0); }},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Each case starts again from the defaults and from a whole golden file, so what one case
    // corrected cannot pass into the next.
    ImpostaDefaultInstallazione();
    ScriviUltima(c.righe);

    RicaricaUltima();

    c.controlla();
  }
}

TEST_F(LastUsedValuesTest, ValuesThatStayAsTheWindowsSetThemThroughASaveAndALoad) {
  AccountPassword[2] = QStringLiteral("  a b \t ");
  NumContoAttivo = QStringLiteral("ABCDEFG");
  VenditaDato1 = QStringLiteral("  Rossi\tMario\r\nVia Roma ");
  TipContoAttivo = u'€';
  EcSaldoMinore = -1234567.125;
  ControlloArchiviData = 45367.437500123;
  ASSERT_TRUE(SaveUltima());

  ImpostaDefaultInstallazione();
  ASSERT_TRUE(RicaricaUltima());

  EXPECT_EQ(AccountPassword[2], QStringLiteral("  a b \t "));  // raw text line
  EXPECT_EQ(NumContoAttivo, QStringLiteral("ABCDE"));
  // The outer spaces are cut, and the tab and the line break are removed without a space in their
  // place, so the words join. A line break left in the text would push each following value onto
  // the wrong line.
  EXPECT_EQ(VenditaDato1, QStringLiteral("RossiMarioVia Roma"));
  // The euro sign is outside Latin-1, so a file written in that encoding could not give it back.
  EXPECT_EQ(TipContoAttivo, u'€');
  EXPECT_DOUBLE_EQ(EcSaldoMinore, -1234567.125);
  // Compared exactly, unlike the amount above: enough digits must be written for the date and time
  // to return as the very same double.
  EXPECT_EQ(ControlloArchiviData, 45367.437500123);
}

TEST_F(LastUsedValuesTest, ImportedFileIsReadAsItStandsAndSavedAsTheOwnFile) {
  const QString altro = DirTmp + QStringLiteral("/Altro.dat");
  // The named file has 700 lines, with a bad number and two blank names, so one import goes
  // through the defaults for absent lines, the refusal of bad numbers and the corrections after
  // loading.
  ScriviUltima({{14, "abc"}, {252, ""}, {594, ""}}, 700, altro);

  EXPECT_TRUE(RicaricaUltima(altro));

  ControllaCampioni(15, 251, true);
  ControllaCampioni(253, 700, true);
  ControllaCampioni(701, RigheFileUltima, false);
  EXPECT_EQ(VenditaUltimoNumero, 1);
  EXPECT_EQ(RibaNomeFileBanca, QStringLiteral("RiBaCost"));
  EXPECT_EQ(NomeParamImportaXml[3], QStringLiteral("DatiImportaXml3"));
  // A named file reports no bad numbers.
  EXPECT_TRUE(test::Porta().messaggi.empty()) << Messaggi();

  ASSERT_TRUE(SaveUltima());
  const QList<QByteArray> salvate = Righe(LeggiFile(File()));
  ASSERT_EQ(salvate.size(), RigheFileUltima);
  EXPECT_EQ(salvate[13], "1");  // the default of the bad number
  EXPECT_EQ(salvate[251], "RiBaCost");
  EXPECT_EQ(salvate[699], RigheGolden()[699]);
}

TEST_F(LastUsedValuesTest, ShortImportedFileIsNeverRetriedNorReplaced) {
  const QString altro = DirTmp + QStringLiteral("/Altro.dat");
  ScriviUltima({}, 500, altro);
  ScriviUltima({{14, "99"}}, RigheFileUltima, DirTmp + QStringLiteral("/Altro.Old"));
  const QByteArray corto = LeggiFile(altro);

  EXPECT_FALSE(RicaricaUltima(altro));

  ControllaCampioni(1, 500, true);
  ControllaCampioni(501, 520, false);
  ControllaCampioni(522, RigheFileUltima, false);
  EXPECT_EQ(LeggiFile(altro), corto);
  EXPECT_TRUE(Errori().isEmpty()) << Messaggi();
}

TEST_F(LastUsedValuesTest, ImportFromAFileThatCannotBeReadChangesNothing) {
  ScriviUltima();
  // The golden values are loaded first because they differ from the defaults: an import that set
  // the defaults before finding the file unreadable would be noticed in the checks below.
  ASSERT_TRUE(RicaricaUltima());
  struct Caso {
    const char* nome;
    QByteArray contenuto;  // empty: no file
  };
  // The empty file is stood for by the single byte 0x1A, the old DOS end-of-file mark, because an
  // empty array in this list means that no file is written at all.
  for (const Caso& c : {Caso{"file mancante", {}}, Caso{"file vuoto", QByteArray("\x1a")},
                        Caso{"non di testo", QByteArray("\x01\x02\x03\r\n", 5)}}) {
    SCOPED_TRACE(c.nome);
    DimenticaMessaggi();
    const QString altro = DirTmp + QStringLiteral("/Altro.dat");
    QFile::remove(altro);
    if (!c.contenuto.isEmpty()) ScriviFile(altro, c.contenuto);

    EXPECT_FALSE(RicaricaUltima(altro));

    ControllaCampioni(1, RigheFileUltima, true);
    ControllaSpecialiGolden();
    EXPECT_EQ(Mostrati(QStringLiteral("\"Altro.dat\" non può essere letto")), 1) << Messaggi();
  }
}

TEST_F(LastUsedValuesTest, SaveThatCannotWriteIsReported) {
  // A directory already has the file's name, so opening it for writing fails whatever rights the
  // user running the tests has.
  ASSERT_TRUE(QDir().mkpath(File()));  // a folder where the file should be

  EXPECT_FALSE(SaveUltima());

  EXPECT_TRUE(Mostrati(QStringLiteral("qoultima.dat")) >= 1) << Messaggi();
  EXPECT_FALSE(Errori().isEmpty()) << Messaggi();
}

TEST(LastUsedValuesEcom, ChannelsAreNormalisedOneByOne) {
  // Channel 0 has its interval in element 4 and its first set time in element 0; channel 1 has its
  // interval in element 5. No fixture prepares the globals here, so the values that decide the
  // result are assigned first. The 0 hours and 0 minutes of channel 0 cancel its interval, and the
  // hour 8 keeps its first set time away from 00:00, which would cancel the set times as well.
  EcomIntervalliOk[0] = true;
  EcomOre[4] = 0;
  EcomMinuti[4] = 0;
  EcomOrariOk[0] = true;
  EcomOre[0] = 8;
  EcomIntervalliOk[1] = true;
  EcomOre[5] = 1;
  EcomMinuti[5] = 0;
  EcomOrariOk[1] = true;

  NormalizzaEcomCanale(0);
  EXPECT_FALSE(EcomIntervalliOk[0]);
  EXPECT_TRUE(EcomOrariOk[0]);
  EXPECT_TRUE(EcomOrariOk[1]);  // channel 1 untouched so far
  NormalizzaEcom();
  // One hour and 0 minutes is a valid interval, since a zero in only one part does no harm. It
  // therefore wins over the set times, which are switched off.
  EXPECT_TRUE(EcomIntervalliOk[1]);
  EXPECT_FALSE(EcomOrariOk[1]);
  NormalizzaEcomCanale(2);  // no such channel: nothing happens
}

TEST(LastUsedValuesNames, ImportXmlNames) {
  EXPECT_EQ(NomeImportaXml(1), QStringLiteral("DatiImportaXml1"));
  EXPECT_EQ(NomeImportaXml(7), QStringLiteral("DatiImportaXml7"));
  for (int k = 1; k <= 7; ++k) NomeParamImportaXml[k] = QStringLiteral("Mio");
  // Two spaces count as blank, so this name is replaced by the one made from its number, while
  // element 6 shows that a given name stays.
  NomeParamImportaXml[5] = QStringLiteral("  ");
  ImpostaNomiImportaXml();
  EXPECT_EQ(NomeParamImportaXml[5], QStringLiteral("DatiImportaXml5"));
  EXPECT_EQ(NomeParamImportaXml[6], QStringLiteral("Mio"));
}

}  // namespace
}  // namespace qo
