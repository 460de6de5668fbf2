#include "cashjournal/posting.h"
#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/movement_codes.h"
#include "cashjournal/posting_parameters.h"
#include "cashjournal/registration_numbers.h"
#include "documents/store/document.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "journal_test_paths.h"
#include "support/child_processes.h"
#include "support/file_helpers.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Crlf;
using test::InPrimaNota;
using test::LeggiFile;
using test::ScriviFile;

QByteArray Golden(const char* nome) {
  return LeggiFile(test::PercorsoFixture(QStringLiteral("cashjournal/") + QString::fromUtf8(nome)));
}

class PrimaNotaTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirPrimaNota);
    QDir().mkpath(DirArchivi);
    ScriviFile(PercorsoConti(), Golden("conti_golden.dat"));
    ConversioneDescrizioni = 1;
    ContoIncassiPagamenti = 2;
    CodMovIncassi = QStringLiteral("EIF01");
    CodMovPagamenti = QStringLiteral("UPF01");
    NumContoAttivo = QStringLiteral("001");
    DesContoAttivo = QStringLiteral("Cassa");
    TipContoAttivo = QLatin1Char('C');
  }

  // A registration with no counter-entry and no reference tag.
  bool Registra(int giorno, int mese, int anno, int conto, const char* codice, const QString& descr,
                double importo) {
    QString uscita;
    return RegistraPrimaNota(giorno, mese, anno, conto, QString::fromUtf8(codice), descr, QString(),
                             importo, false, false, false, false, uscita);
  }
};

// --- The files, byte for byte against images built from their layouts.

TEST_F(PrimaNotaTest, PostingWritesCardBalancesAndCounterAsTheirLayouts) {
  EXPECT_TRUE(
      Registra(5, 3, 2024, 1, "E0001", QStringLiteral("Incasso fattura n° 12 è saldata"), 150.0));
  EXPECT_TRUE(Registra(20, 3, 2024, 1, "U0002", QStringLiteral(" Spese postali\x01"), -12.5));
  EXPECT_EQ(LeggiFile(InPrimaNota("M0300001.24")), Golden("scheda_golden.dat"));
  EXPECT_EQ(LeggiFile(InPrimaNota("SLD00001.24")), Golden("saldi_golden.dat"));
  EXPECT_EQ(LeggiFile(PercorsoNumPrgPN()), Golden("numprgpn_golden.dat"));
  EXPECT_TRUE(ContiNonRegistrati.isEmpty());
  // The active account is the one before the posting.
  EXPECT_EQ(NumContoAttivo, QStringLiteral("001"));
}

TEST_F(PrimaNotaTest, CardRoundTripsThroughItsReaderAndWriter) {
  ScriviFile(InPrimaNota("M0300001.24"), Golden("scheda_golden.dat"));
  ASSERT_EQ(CaricaScheda(InPrimaNota("M0300001.24"), true), 2);
  const RecMovPn& a = ListaMovScheda.at(0);
  EXPECT_EQ(a.ChiaveData, 5 + 3 * 35 + 2024 * 500);
  EXPECT_EQ(a.Giorno, 5);
  EXPECT_EQ(a.Mese, 3);
  EXPECT_EQ(a.Anno, 2024);
  EXPECT_EQ(a.Importo, 150.0);
  EXPECT_EQ(a.Codice, QStringLiteral("E0001"));
  EXPECT_EQ(a.NumReg, 1000);
  EXPECT_EQ(a.Descrizione, QStringLiteral("Incasso fattura n° 12 è saldata"));
  EXPECT_EQ(ListaMovScheda.at(1).Importo, -12.5);
  ASSERT_TRUE(SalvaScheda(InPrimaNota("copia.24"), 3, 2024));
  EXPECT_EQ(LeggiFile(InPrimaNota("copia.24")), Golden("scheda_golden.dat"));

  // A bare-day key (the balance carry) becomes the full key of the card's month; a card left
  // with no entry is deleted.
  ListaMovScheda.front().ChiaveData = 5;
  ASSERT_TRUE(SalvaScheda(InPrimaNota("copia.24"), 3, 2024));
  EXPECT_TRUE(LeggiFile(InPrimaNota("copia.24")).startsWith("1012110\r\n"));
  SvuotaMovScheda();
  ASSERT_TRUE(SalvaScheda(InPrimaNota("copia.24"), 3, 2024));
  EXPECT_FALSE(QFile::exists(InPrimaNota("copia.24")));

  // Plain numbers, LF lines, a missing registration number.
  ScriviFile(InPrimaNota("lf.24"), "1012110\n  150.5\nTesto\nE0001|\n");
  ASSERT_EQ(CaricaScheda(InPrimaNota("lf.24"), true), 1);
  EXPECT_EQ(ListaMovScheda.at(0).Importo, 150.5);
  EXPECT_EQ(ListaMovScheda.at(0).NumReg, 0);
}

TEST_F(PrimaNotaTest, AccountsFileAsItsLayout) {
  QList<RecContoPn> conti;
  ASSERT_TRUE(CaricaConti(conti));
  ASSERT_EQ(conti.size(), 6);
  EXPECT_EQ(conti.at(3).Codice, QStringLiteral("PS004"));
  EXPECT_EQ(conti.at(3).Condiviso, QStringLiteral("2"));
  EXPECT_EQ(DescrizioneContoNum(5), QStringLiteral("Fornitori € vari"));
  EXPECT_EQ(DescrizioneContoNum(9), QStringLiteral("9"));
  EXPECT_EQ(TipoContoNum(2), QLatin1Char('B'));
  EXPECT_EQ(TipoContoNum(9), QLatin1Char('C'));
  EXPECT_FALSE(ContoInUso(CodiceContoNum(5)));
  EXPECT_TRUE(ContoSchedaUnica(CodiceContoNum(5)));
  EXPECT_EQ(CercaContoDaDescr(QStringLiteral("Banca Intesa c/c 1234")), QStringLiteral("BS002"));
  EXPECT_EQ(CercaContoDaDescr(QString()), QString());

  // The codes file of personal account 4, sharing the codes of account 2: its own until an
  // accounts list has been read.
  ASSERT_TRUE(ImpostaContoAttivoNum(4, QStringLiteral("Rossi Mario")));
  EXPECT_EQ(PercorsoCodiciMov(), InPrimaNota("Conto_04.cmv"));
  RegistraCondivisioneCodici(conti);
  EXPECT_EQ(CondivisioneCodici, QStringLiteral("|4-2|5-3|"));
  EXPECT_EQ(PercorsoCodiciMov(), InPrimaNota("Conto_02.cmv"));
  EXPECT_EQ(ContoCodiciCondivisi(1), 1);

  // The writer's lines give back the image.
  QStringList righe;
  righe += RigheConto(QStringLiteral("C"), true, 1, 0, QStringLiteral("Cassa"));
  righe += RigheConto(QStringLiteral("B"), true, 2, 0, QStringLiteral("Banca Intesa c/c 1234"));
  righe += RigheConto(QStringLiteral("C"), true, 3, 0, QString());
  righe += RigheConto(QStringLiteral("P"), true, 4, 2, QStringLiteral(" Rossi Mario "));
  righe += RigheConto(QStringLiteral("R"), false, 5, 3, QStringLiteral("Fornitori € vari"));
  righe += RigheConto(QStringLiteral("S"), true, 6, 6, QStringLiteral("Cassa unica"));
  QByteArray dati;
  for (const QString& r : righe) {
    QByteArray b;
    for (QChar c : r) b += c == QChar(0x20AC) ? '\x80' : static_cast<char>(c.unicode());
    dati += b + "\r\n";
  }
  EXPECT_EQ(dati, Golden("conti_golden.dat"));
  // A shared number equal to the account's own is not written; nor for other kinds.
  EXPECT_EQ(RigheConto(QStringLiteral("B"), true, 12, 3, QStringLiteral("x")).first(),
            QStringLiteral("BS012"));
  EXPECT_EQ(RigheConto(QStringLiteral("R"), false, 12, 3, QStringLiteral("x")).first(),
            QStringLiteral("RN012|3"));
}

// --- The registration counter.

TEST_F(PrimaNotaTest, CounterIsReadIncreasedAndWrittenAtEveryNumber) {
  // Missing file: both 1000; a second value of 0 reads as the first.
  EXPECT_TRUE(LoadNumProgrPNota(true));
  EXPECT_EQ(NumProgrPNota, 1000);
  EXPECT_EQ(NumProgrPNota2, 1000);
  ScriviFile(PercorsoNumPrgPN(), "1234\r\n0\r\n");
  EXPECT_TRUE(LoadNumProgrPNota(true));
  EXPECT_EQ(NumProgrPNota, 1234);
  EXPECT_EQ(NumProgrPNota2, 1234);

  // Single-user mode too: each number drawn is on disk before it is used.
  ASSERT_FALSE(ModoRete);
  EXPECT_EQ(ProssimoNumProgrPNota(true), 1234);
  EXPECT_EQ(LeggiFile(PercorsoNumPrgPN()), Crlf({"1235", "1234"}));
  EXPECT_EQ(ProssimoNumProgrPNota(false), 1234);
  EXPECT_EQ(LeggiFile(PercorsoNumPrgPN()), Crlf({"1235", "1235"}));
  EXPECT_EQ(NumeroRegSeVuoto(QStringLiteral("  "), true), QStringLiteral("1235"));
  EXPECT_EQ(NumeroRegSeVuoto(QStringLiteral("77"), true), QStringLiteral("77"));
  // Another copy changed the file: the next number follows the file, not memory.
  ScriviFile(PercorsoNumPrgPN(), "5000\r\n6000\r\n");
  EXPECT_EQ(ProssimoNumProgrPNota(true), 5000);
  // The exit save of a station never takes the counter back.
  ModoRete = true;
  NumProgrPNota = 10;
  EXPECT_TRUE(SaveNumProgrPNota(false));
  EXPECT_EQ(LeggiFile(PercorsoNumPrgPN()), Crlf({"5001", "6000"}));
  ModoRete = false;
}

TEST_F(PrimaNotaTest, DamagedCounterFileIsReportedAndNeverRewritten) {
  const QByteArray danneggiato = "12x4\r\n1000\r\n";
  ScriviFile(PercorsoNumPrgPN(), danneggiato);
  EXPECT_FALSE(LoadNumProgrPNota(true));
  EXPECT_EQ(ProssimoNumProgrPNota(true), 0);
  // The posting takes no number, so writes nothing, and lists the account.
  EXPECT_FALSE(Registra(5, 3, 2024, 1, "E0001", QStringLiteral("x"), 1.0));
  EXPECT_EQ(ContiNonRegistrati, QStringLiteral(" \"Cassa\""));
  EXPECT_FALSE(QFile::exists(InPrimaNota("M0300001.24")));
  ModoRete = true;
  EXPECT_FALSE(SaveNumProgrPNota(false));
  ModoRete = false;
  EXPECT_EQ(LeggiFile(PercorsoNumPrgPN()), danneggiato);
  const QStringList testi = porta().testiMostrati();
  ASSERT_FALSE(testi.isEmpty());
  for (const QString& t : testi) {
    EXPECT_TRUE(t.contains(QStringLiteral("Dati numerici errati"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("NumPrgPN.dat"))) << t.toStdString();
  }
}

// --- Damaged cards and balances.

TEST_F(PrimaNotaTest, DamagedCardIsReportedAndNeverRewrittenFromPartialData) {
  struct Caso {
    const char* nome;
    QByteArray dati;
  };
  const Caso casi[] = {
      {"amount that does not parse",
       Crlf({"1012110", "1.5E+0002", "a", "E0001|1000", "1012111", "12,3,4", "b", "U0001|1001"})},
      {"date key that does not parse", Crlf({"10x2110", "1", "a", "E0001|1"})},
      {"entry cut short", Crlf({"1012110", "1", "a", "E0001|1", "1012111", "2"})},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    porta().messaggi.clear();
    ScriviFile(InPrimaNota("M0300001.24"), c.dati);
    EXPECT_EQ(CaricaScheda(InPrimaNota("M0300001.24"), true), -1);
    EXPECT_FALSE(SalvaScheda(InPrimaNota("M0300001.24"), 3, 2024));
    EXPECT_EQ(LeggiFile(InPrimaNota("M0300001.24")), c.dati);
    const QStringList testi = porta().testiMostrati();
    ASSERT_EQ(testi.size(), 2);
    EXPECT_TRUE(testi.at(0).contains(QStringLiteral("Dati numerici errati")));
    EXPECT_TRUE(testi.at(0).contains(QStringLiteral("M0300001.24")));
  }
  // A new load of a sound card lifts the mark.
  ScriviFile(InPrimaNota("M0300001.24"), Golden("scheda_golden.dat"));
  EXPECT_EQ(CaricaScheda(InPrimaNota("M0300001.24"), true), 2);
  EXPECT_TRUE(SalvaScheda(InPrimaNota("M0300001.24"), 3, 2024));
}

TEST_F(PrimaNotaTest, DamagedBalanceFileStopsThePostingAndStaysAsItWas) {
  ScriviFile(InPrimaNota("M0300001.24"), Golden("scheda_golden.dat"));
  const QByteArray saldi = Crlf({" 1.0E+0000", "rotto"});
  ScriviFile(InPrimaNota("SLD00001.24"), saldi);
  EXPECT_FALSE(Registra(21, 3, 2024, 1, "E0001", QStringLiteral("x"), 5.0));
  EXPECT_EQ(LeggiFile(InPrimaNota("M0300001.24")), Golden("scheda_golden.dat"));
  EXPECT_EQ(LeggiFile(InPrimaNota("SLD00001.24")), saldi);
  EXPECT_EQ(ContiNonRegistrati, QStringLiteral(" \"Cassa\""));
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(QStringLiteral("SLD00001.24")));
}

// --- The posting.

TEST_F(PrimaNotaTest, CounterEntriesAndAccountTexts) {
  // Account 4 taken from a combo item; a collection's counter-entry goes on account 2.
  QString uscita;
  EXPECT_TRUE(RegistraPrimaNota(5, 3, 2024, 0, QStringLiteral("E0003"), QStringLiteral("Incasso"),
                                QStringLiteral("04  Vendite"), 10.0, true, true, false, false,
                                uscita));
  EXPECT_EQ(uscita, QStringLiteral(" su   Vendite"));
  EXPECT_EQ(CaricaScheda(InPrimaNota("M0300004.24"), true), 1);
  EXPECT_EQ(ListaMovScheda.at(0).NumReg, 1000);
  EXPECT_EQ(CaricaScheda(InPrimaNota("M0300002.24"), true), 1);
  EXPECT_EQ(ListaMovScheda.at(0).Codice, QStringLiteral("EIF01"));
  EXPECT_EQ(ListaMovScheda.at(0).Descrizione, QStringLiteral("Incasso su   Vendite"));
  EXPECT_EQ(ListaMovScheda.at(0).NumReg, 1000);
  EXPECT_EQ(ListaMovScheda.at(0).Importo, 10.0);

  // "conto" in lower case: E + the posted account in four digits.
  CodMovIncassi = QStringLiteral("conto");
  EXPECT_TRUE(RegistraPrimaNota(6, 3, 2024, 1, QStringLiteral("E0003"), QStringLiteral("A"),
                                QString(), 1.0, true, true, false, false, uscita));
  EXPECT_EQ(uscita, QStringLiteral(" su Cassa"));
  // A blank payment code: the registration's own; no suffix.
  CodMovPagamenti = QString();
  porta().messaggi.clear();
  EXPECT_TRUE(RegistraPrimaNota(7, 3, 2024, 1, QStringLiteral("U0009"), QStringLiteral("B"),
                                QString(), 0.0, true, false, true, true, uscita));
  EXPECT_TRUE(uscita.isEmpty());
  const QString avvisi = porta().testiMostrati().join('\n');
  EXPECT_TRUE(avvisi.contains(QStringLiteral("Attenzione. Reg. con importo = 0 su \"\"")));
  EXPECT_TRUE(avvisi.contains(QStringLiteral("non definiti")));
  ASSERT_EQ(CaricaScheda(InPrimaNota("M0300002.24"), true), 3);
  EXPECT_EQ(ListaMovScheda.at(1).Codice, QStringLiteral("E0001"));
  EXPECT_EQ(ListaMovScheda.at(1).NumReg, 1001);
  EXPECT_EQ(ListaMovScheda.at(2).Codice, QStringLiteral("U0009"));
  EXPECT_EQ(ListaMovScheda.at(2).Descrizione, QStringLiteral("B"));
  // The bank's balances: income 10 + 1 in March, the expense of 0.
  ASSERT_TRUE(CaricaSaldiConto(QStringLiteral("002"), 2024));
  EXPECT_EQ(TotEntrate[2], 11.0);
  EXPECT_EQ(TotUscite[2], 0.0);
  EXPECT_TRUE(ContiNonRegistrati.isEmpty());
}

TEST_F(PrimaNotaTest, NothingToWriteAndUnknownAccountsAreRefusedAndListed) {
  // Zero amount, no code, no description: nothing written, the account listed.
  EXPECT_FALSE(Registra(5, 3, 2024, 1, "", QString(), 0.0));
  EXPECT_EQ(ContiNonRegistrati, QStringLiteral(" \"Cassa\""));
  // Account 9 is not in the accounts file: refused, never posted on the active account 1.
  ContiNonRegistrati.clear();
  QString uscita;
  EXPECT_FALSE(RegistraPrimaNota(5, 3, 2024, 9, QStringLiteral("E0001"), QStringLiteral("x"),
                                 QStringLiteral("Nove"), 3.0, true, true, false, false, uscita));
  EXPECT_EQ(ContiNonRegistrati, QStringLiteral(" \"Nove\""));
  EXPECT_TRUE(QDir(DirPrimaNota).entryList({QStringLiteral("M*")}).isEmpty());
  EXPECT_EQ(NumContoAttivo, QStringLiteral("001"));
}

TEST_F(PrimaNotaTest, SingleCardAccountWritesItsCardAndNoBalances) {
  EXPECT_TRUE(Registra(5, 3, 2024, 6, "E0001", QStringLiteral("Unica"), 4.0));
  EXPECT_TRUE(QFile::exists(InPrimaNota("Msc00006.Unc")));
  EXPECT_TRUE(QDir(DirPrimaNota).entryList({QStringLiteral("SLD*")}).isEmpty());
  EXPECT_FALSE(SchedaUnicaOk);
}

TEST_F(PrimaNotaTest, ActiveAccountSavedAndRestored) {
  TSaveContoAttivo vuoto;
  RipristinaContoAttivo(vuoto);  // never filled: nothing restored
  EXPECT_EQ(NumContoAttivo, QStringLiteral("001"));
  TSaveContoAttivo salvato;
  SalvaContoAttivo(salvato);
  ASSERT_TRUE(ImpostaContoAttivoNum(5, QStringLiteral("Fornitori € vari")));
  EXPECT_EQ(NumContoAttivo, QStringLiteral("005"));
  EXPECT_EQ(TipContoAttivo, QLatin1Char('R'));
  EXPECT_TRUE(SchedaUnicaOk);
  EXPECT_FALSE(ImpostaContoAttivoNum(40, QString()));
  EXPECT_EQ(NumContoAttivo, QStringLiteral("005"));
  RipristinaContoAttivo(salvato);
  EXPECT_EQ(NumContoAttivo, QStringLiteral("001"));
  EXPECT_EQ(TipContoAttivo, QLatin1Char('C'));
  EXPECT_FALSE(SchedaUnicaOk);
  ImpostaContoAttivoDaTesto(QStringLiteral("02  Banca Intesa c/c 1234"));
  EXPECT_EQ(NumContoAttivo, QStringLiteral("002"));
  EXPECT_EQ(DesContoAttivo, QStringLiteral("Banca Intesa c/c 1234"));
}

TEST_F(PrimaNotaTest, FullDiskLeavesCardBalancesAndCounterAsTheyWere) {
  ASSERT_TRUE(
      Registra(5, 3, 2024, 1, "E0001", QStringLiteral("Incasso fattura n° 12 è saldata"), 150.0));
  const QByteArray scheda = LeggiFile(InPrimaNota("M0300001.24"));
  const QByteArray saldi = LeggiFile(InPrimaNota("SLD00001.24"));
  {
    // The card may grow, the balances may not be rewritten: the entry is taken back.
    test::DiscoPieno pieno(scheda.size() + 100);
    EXPECT_FALSE(Registra(6, 3, 2024, 1, "E0001", QStringLiteral("Seconda"), 1.0));
  }
  EXPECT_EQ(LeggiFile(InPrimaNota("M0300001.24")), scheda);
  EXPECT_EQ(LeggiFile(InPrimaNota("SLD00001.24")), saldi);
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(QStringLiteral("Nel salvataggio saldi")));
  // The number drawn for it stays used: it is never given to another registration.
  const QByteArray numeri = LeggiFile(PercorsoNumPrgPN());
  EXPECT_EQ(numeri, Crlf({"1002", "1000"}));
  {
    // Nothing may grow past a few bytes: the card append itself fails.
    test::DiscoPieno pieno(8);
    EXPECT_FALSE(Registra(6, 3, 2024, 1, "E0001", QStringLiteral("Terza"), 1.0));
    EXPECT_EQ(ProssimoNumProgrPNota(true), 0);
  }
  EXPECT_EQ(LeggiFile(InPrimaNota("M0300001.24")), scheda);
  EXPECT_EQ(LeggiFile(InPrimaNota("SLD00001.24")), saldi);
  EXPECT_EQ(LeggiFile(PercorsoNumPrgPN()), numeri);
  EXPECT_EQ(ContiNonRegistrati, QStringLiteral(" \"Cassa\" \"Cassa\""));
}

// A run of registrations writes the counters and each balance file once, at its end, the same
// bytes as one registration after another; when they cannot be written then, the run's entries
// are taken off the cards, so that a card and its balances stay in step.
TEST_F(PrimaNotaTest, ARunWritesEachFileOnceAndTakesItsEntriesBackWhenItCannot) {
  ASSERT_TRUE(Registra(5, 3, 2024, 1, "E0001", QStringLiteral("Prima"), 150.0));
  const QByteArray scheda = LeggiFile(InPrimaNota("M0300001.24"));
  const QByteArray saldi = LeggiFile(InPrimaNota("SLD00001.24"));
  const QByteArray numeri = LeggiFile(PercorsoNumPrgPN());
  const auto registraDue = [this] {
    EXPECT_TRUE(Registra(6, 3, 2024, 1, "E0001", QStringLiteral("Seconda"), 10.0));
    EXPECT_TRUE(Registra(7, 3, 2024, 1, "U0002", QStringLiteral("Terza"), 4.0));
  };

  // The same two registrations one after another, for the bytes they leave.
  registraDue();
  const QByteArray schedaDopo = LeggiFile(InPrimaNota("M0300001.24"));
  const QByteArray saldiDopo = LeggiFile(InPrimaNota("SLD00001.24"));
  const QByteArray numeriDopo = LeggiFile(PercorsoNumPrgPN());
  ScriviFile(InPrimaNota("M0300001.24"), scheda);
  ScriviFile(InPrimaNota("SLD00001.24"), saldi);
  ScriviFile(PercorsoNumPrgPN(), numeri);

  IniziaSerieRegistrazioni();
  registraDue();
  // Until the run ends only the card has grown.
  EXPECT_EQ(LeggiFile(InPrimaNota("SLD00001.24")), saldi);
  EXPECT_EQ(LeggiFile(PercorsoNumPrgPN()), numeri);
  EXPECT_TRUE(ConcludiSerieRegistrazioni());
  EXPECT_EQ(LeggiFile(InPrimaNota("M0300001.24")), schedaDopo);
  EXPECT_EQ(LeggiFile(InPrimaNota("SLD00001.24")), saldiDopo);
  EXPECT_EQ(LeggiFile(PercorsoNumPrgPN()), numeriDopo);
  EXPECT_EQ(numeriDopo, Crlf({"1003", "1000"}));

  // A full disk at the end: 8 bytes stop the counters (12 bytes), 30 the balances (24 lines).
  struct Caso {
    rlim_t limite;
    bool numeriScritti;
  };
  for (const Caso caso : {Caso{8, false}, Caso{30, true}}) {
    SCOPED_TRACE(caso.limite);
    ScriviFile(InPrimaNota("M0300001.24"), scheda);
    ScriviFile(InPrimaNota("SLD00001.24"), saldi);
    ScriviFile(PercorsoNumPrgPN(), numeri);
    const qsizetype mostrati = porta().testiMostrati().size();
    IniziaSerieRegistrazioni();
    registraDue();
    bool numeriSalvati = true;
    {
      test::DiscoPieno pieno(caso.limite);
      EXPECT_FALSE(ConcludiSerieRegistrazioni(&numeriSalvati));
    }
    EXPECT_EQ(numeriSalvati, caso.numeriScritti);
    EXPECT_EQ(LeggiFile(InPrimaNota("M0300001.24")), scheda);
    EXPECT_EQ(LeggiFile(InPrimaNota("SLD00001.24")), saldi);
    // Numbers once written stay used: they are never given to another registration.
    EXPECT_EQ(LeggiFile(PercorsoNumPrgPN()), caso.numeriScritti ? numeriDopo : numeri);
    EXPECT_TRUE(porta().testiMostrati().mid(mostrati).join('\n').contains(
        QStringLiteral("non sono state salvate per intero")));
  }
}

// A posting's numbers drawn as one block: the counter file is advanced by the whole block and
// written once, before any entry; the block's numbers are handed out in order, a draw past the
// block draws on from the file, and a block that cannot be drawn numbers nothing.
TEST_F(PrimaNotaTest, APostingsNumbersAreDrawnAsOneBlockBeforeAnyEntry) {
  ScriviFile(PercorsoNumPrgPN(), "5000\r\n6000\r\n");
  {
    const BloccoNumeriPNota blocco(3, 1);
    EXPECT_EQ(LeggiFile(PercorsoNumPrgPN()), Crlf({"5003", "6001"}));
    EXPECT_TRUE(Registra(5, 3, 2024, 1, "E0001", QStringLiteral("Prima"), 1.0));
    EXPECT_EQ(ProssimoNumProgrPNota(false), 6000);
    EXPECT_EQ(ProssimoNumProgrPNota(true), 5001);
    EXPECT_EQ(ProssimoNumProgrPNota(true), 5002);
    EXPECT_EQ(LeggiFile(PercorsoNumPrgPN()), Crlf({"5003", "6001"}));
    EXPECT_EQ(ProssimoNumProgrPNota(true), 5003);
    EXPECT_EQ(LeggiFile(PercorsoNumPrgPN()), Crlf({"5004", "6001"}));
  }
  ASSERT_EQ(CaricaScheda(InPrimaNota("M0300001.24"), true), 1);
  EXPECT_EQ(ListaMovScheda.at(0).NumReg, 5000);
  SvuotaMovScheda();
  EXPECT_EQ(ProssimoNumProgrPNota(true), 5004);
  EXPECT_EQ(LeggiFile(PercorsoNumPrgPN()), Crlf({"5005", "6001"}));

  const QByteArray danneggiato = "50x0\r\n6001\r\n";
  ScriviFile(PercorsoNumPrgPN(), danneggiato);
  {
    const BloccoNumeriPNota blocco(2, 0);
    EXPECT_FALSE(Registra(6, 3, 2024, 1, "E0001", QStringLiteral("Seconda"), 1.0));
    EXPECT_EQ(ProssimoNumProgrPNota(true), 0);
  }
  EXPECT_EQ(LeggiFile(PercorsoNumPrgPN()), danneggiato);
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(QStringLiteral("Dati numerici errati")));
  EXPECT_EQ(CaricaScheda(InPrimaNota("M0300001.24"), true), 1);
  SvuotaMovScheda();

  const QByteArray numeri = Crlf({"5005", "6001"});
  ScriviFile(PercorsoNumPrgPN(), numeri);
  {
    test::DiscoPieno pieno(8);
    const BloccoNumeriPNota blocco(1, 1);
    EXPECT_EQ(ProssimoNumProgrPNota(true), 0);
    EXPECT_EQ(ProssimoNumProgrPNota(false), 0);
  }
  EXPECT_EQ(LeggiFile(PercorsoNumPrgPN()), numeri);
  // A run numbers its registrations itself: a block inside it changes nothing.
  IniziaSerieRegistrazioni();
  {
    const BloccoNumeriPNota blocco(5, 5);
    EXPECT_EQ(LeggiFile(PercorsoNumPrgPN()), numeri);
    EXPECT_EQ(ProssimoNumProgrPNota(true), 5005);
  }
  EXPECT_TRUE(ConcludiSerieRegistrazioni());
  EXPECT_EQ(LeggiFile(PercorsoNumPrgPN()), Crlf({"5006", "6001"}));
}

// A document's registration takes its reference tag and, in rows mode, its rows from the
// document handed in: two documents of different types one after the other, while the current
// document is a third one.
TEST_F(PrimaNotaTest, RegistrationOfADocumentReadsTheDocumentHandedIn) {
  SiglaRifDocumentiOk = true;
  CentriCostoOk = true;
  CategoriaPrimaNota = 1;  // rows without a category keep the registration's code
  const auto riga = [](double qta, double prezzo) {
    ARTC r;
    r.REC.QTA1 = qta;
    r.REC.PRZ = prezzo;
    return r;
  };
  TipoDocAttivo = TipoDocOrdineCliente;
  AnnoDocAttivo = 2023;
  NumDocAttivo = 99;
  Documento vendita;
  vendita.Tipo = TipoDocFattura;
  vendita.Anno = 2024;
  vendita.Bollettario = 1;
  vendita.Numero = 7;
  vendita.Righe.Accoda(riga(2, 10.0));
  vendita.Righe.Accoda(riga(1, 30.0));
  Documento acquisto;
  acquisto.Tipo = TipoDocFatturaAcquisto;
  acquisto.Anno = 2024;
  acquisto.Numero = 3;
  QString uscita;
  ASSERT_TRUE(RegistraPrimaNota(vendita, 5, 3, 2024, 1, QStringLiteral("E0001"),
                                QStringLiteral("Vendita"), QString(), 50.0, false, false, false,
                                false, true, 1, uscita));
  ASSERT_TRUE(RegistraPrimaNota(acquisto, 6, 3, 2024, 1, QStringLiteral("U0002"),
                                QStringLiteral("Acquisto"), QString(), -12.0, false, false, false,
                                false, false, 1, uscita));
  ASSERT_EQ(CaricaScheda(InPrimaNota("M0300001.24"), true), 3);
  std::vector<std::pair<QString, double>> voci;
  for (const RecMovPn& m : std::as_const(ListaMovScheda))
    voci.emplace_back(m.Descrizione, m.Importo);
  std::sort(voci.begin(), voci.end());
  const std::vector<std::pair<QString, double>> attese = {
      {QStringLiteral("Acquisto (A3A24)E"), -12.0},
      {QStringLiteral("Vendita (V7B24)E"), 20.0},
      {QStringLiteral("Vendita (V7B24)E"), 30.0},
  };
  EXPECT_EQ(voci, attese);
  // The documents handed in are as they were.
  EXPECT_EQ(vendita.Righe.Conta(), 2);
  EXPECT_EQ(NumDocAttivo, 99);

  // Taking the purchase's registration back finds it by that document's tag.
  EXPECT_TRUE(CancellaRegPrimaNota(acquisto, 6, 3, 2024, 1, QStringLiteral("U0002"),
                                   QStringLiteral("non presente"), false));
  EXPECT_EQ(CaricaScheda(InPrimaNota("M0300001.24"), true), 2);
  SvuotaMovScheda();
}

TEST_F(PrimaNotaTest, RemovalsSumsAndBalances) {
  AnnoLavoro = 2024;
  MeseLavoro = 4;
  ASSERT_TRUE(Registra(10, 3, 2024, 1, "E0001", QStringLiteral("Fattura 1 (V1A24)E"), 100.0));
  ASSERT_TRUE(Registra(10, 3, 2024, 1, "U0002", QStringLiteral("Fattura 1 (V1A24)E"), 30.0));
  ASSERT_TRUE(Registra(10, 3, 2024, 1, "E0001", QStringLiteral("Altro"), 5.0));
  ASSERT_TRUE(Registra(2, 2, 2024, 1, "E0001", QStringLiteral("Incasso (V9A24)P"), 7.0));
  EXPECT_EQ(SommaRegGiornoCodice(10, 3, 2024, 1, QStringLiteral(" e0001 ")), 105.0);
  EXPECT_TRUE(RegTrovataOk);
  // February's income, then March's entries before the 11th: 7 + 100 - 30 + 5.
  EXPECT_EQ(SaldoContoAlGiorno(11, 3, 2024, 1), 82.0);
  EXPECT_EQ(SaldoContoAlGiorno(10, 3, 2024, 1), 7.0);

  // Only the first entry of that code and day whose description holds the text.
  EXPECT_TRUE(CancellaRegPrimaNota(10, 3, 2024, 1, QStringLiteral("E0001"),
                                   QStringLiteral(" fattura 1 "), false));
  ASSERT_EQ(CaricaScheda(InPrimaNota("M0300001.24"), true), 2);
  EXPECT_EQ(ListaMovScheda.at(0).Codice, QStringLiteral("U0002"));
  EXPECT_FALSE(CancellaRegPrimaNota(11, 3, 2024, 1, QStringLiteral("E0001"),
                                    QStringLiteral("Altro"), false));
  // By a collection's tag, as stored, on every account from the month before: February is
  // searched too.
  EXPECT_TRUE(CancellaRegTuttiConti(3, 2024, 0, 0, QStringLiteral(" (v9a24)p")));
  EXPECT_FALSE(QFile::exists(InPrimaNota("M0200001.24")));
  ASSERT_TRUE(RicalcolaSaldiConto(QStringLiteral("001"), 2024));
  EXPECT_EQ(TotEntrate[1], 0.0);
  EXPECT_EQ(TotEntrate[2], 5.0);
  EXPECT_EQ(TotUscite[2], 30.0);
  EXPECT_EQ(NumContoAttivo, QStringLiteral("001"));
}

// --- Several stations posting into one account at once.

class StazionePrimaNota : public test::AmbienteTest {};

TEST_F(StazionePrimaNota, DISABLED_Esegui) {
  DirArchivi = DirPrimaNota = qEnvironmentVariable("QO_PN_CARTELLA");
  ASSERT_FALSE(DirArchivi.isEmpty());
  ConversioneDescrizioni = 1;
  ContoIncassiPagamenti = 2;
  CodMovIncassi = QStringLiteral("EIF01");
  CodMovPagamenti = QStringLiteral("UPF01");
  ModoRete = true;
  NumPostazione = qEnvironmentVariable("QO_PN_POSTAZIONE").toInt();
  NumPostazioni = 9;
  NumTentativiRete = 20;
  ScalaAttesaTentativi = 0.005;
  {
    auto facoltativo = porta().Facoltativo();
    for (int i = 0; i < 100000; ++i) porta().Rispondi(1);
  }
  const int registrazioni = qEnvironmentVariable("QO_PN_REGISTRAZIONI").toInt();
  for (int i = 0; i < registrazioni; ++i) {
    QString uscita;
    ASSERT_TRUE(RegistraPrimaNota(10, 3, 2024, 1, QStringLiteral("E0001"),
                                  QStringLiteral("Stazione ") + QString::number(NumPostazione) +
                                      QStringLiteral(" n. ") + QString::number(i),
                                  QString(), 1.0, true, true, false, false, uscita));
  }
  EXPECT_TRUE(ContiNonRegistrati.isEmpty());
}

class PrimaNotaMultiProcesso : public PrimaNotaTest {
 protected:
  void SetUp() override {
    PrimaNotaTest::SetUp();
    ModoRete = true;
    NumPostazione = 2;
    NumPostazioni = 9;
    ASSERT_TRUE(CreaRecMultiUt(1));
    AzzeraBlocchiArchivi();
    ModoRete = false;
  }
  void TearDown() override {
    figli_.TerminaTutti();
    PrimaNotaTest::TearDown();
  }
  test::ProcessiFigli figli_;
};

TEST_F(PrimaNotaMultiProcesso, StationsPostingIntoOneAccountLoseNothingAndNumberNothingTwice) {
  ASSERT_EQ(DirArchivi, DirPrimaNota);
  constexpr int Registrazioni = 25;
  const int stazioni[] = {3, 4, 5, 6};
  for (int postazione : stazioni)
    figli_.Avvia(QStringLiteral("StazionePrimaNota.DISABLED_Esegui"),
                 {{QStringLiteral("QO_PN_CARTELLA"), DirPrimaNota},
                  {QStringLiteral("QO_PN_POSTAZIONE"), QString::number(postazione)},
                  {QStringLiteral("QO_PN_REGISTRAZIONI"), QString::number(Registrazioni)}});
  figli_.AttendiTutti(120000);
  constexpr int Totale = 4 * Registrazioni;
  EXPECT_EQ(LeggiFile(PercorsoNumPrgPN()),
            Crlf({QByteArray::number(1000 + Totale).constData(), "1000"}));
  for (const char* scheda : {"M0300001.24", "M0300002.24"}) {
    SCOPED_TRACE(scheda);
    ASSERT_EQ(CaricaScheda(InPrimaNota(scheda), true), Totale);
    QSet<int> numeri;
    QSet<QString> descrizioni;
    for (const RecMovPn& m : std::as_const(ListaMovScheda)) {
      numeri.insert(m.NumReg);
      descrizioni.insert(m.Descrizione.section(QStringLiteral(" su "), 0, 0));
    }
    EXPECT_EQ(numeri.size(), Totale);
    EXPECT_EQ(*std::min_element(numeri.begin(), numeri.end()), 1000);
    EXPECT_EQ(*std::max_element(numeri.begin(), numeri.end()), 1000 + Totale - 1);
    EXPECT_EQ(descrizioni.size(), Totale);
  }
  for (const char* conto : {"001", "002"}) {
    ASSERT_TRUE(CaricaSaldiConto(QString::fromUtf8(conto), 2024));
    EXPECT_EQ(TotEntrate[2], Totale);
  }
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

TEST(ParametriPnotaTest, EarlierLayoutListsAreConverted) {
  const QString attuale = QStringLiteral("S|04|EIF01|");
  EXPECT_EQ(ConvertiParametriPnota(attuale, false), attuale);
  EXPECT_EQ(ConvertiParametriPnota(attuale, true), QStringLiteral("S|EIF01|04|") + QStringLiteral("|||") + QStringLiteral("|||"));
  EXPECT_EQ(ConvertiParametriPnota(attuale, true).size(), 17);
  EXPECT_EQ(ConvertiParametriPnota(QStringLiteral("S|EIF01|04|S|EIF01|05|S|EIF01|06|"), false),
            QStringLiteral("S|04|EIF01|S|05|EIF01|S|06|EIF01|"));
  // A fourth group is kept when the list has one.
  EXPECT_EQ(ConvertiParametriPnota(QStringLiteral("S|UX01|1|N|E2|2|S|X3|3|S|E444|4|"), false),
            QStringLiteral("S|1|UX01|N|2|E2|S|3|X3|S|4|E444|"));
}

}  // namespace
}  // namespace qo
