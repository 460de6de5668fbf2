// The support summary print from the hand-written logs: the range options, the carried
// balance, the free assistance marked on a row of its own, "Richiesta assistenza" in place of
// the searched name, the expiry warning, the totals row, the text block (minute account,
// shares, the notice of minutes owed), the balance check and the letters' merge values. The
// last test runs the window as the customer card's print mode does and reads the PDF back
// with pdftotext.

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "office/letters/letter_merge.h"
#include "office/support/support_log_records.h"
#include "office/support/support_print.h"
#include "office/support/support_search.h"
#include "platform/grid.h"
#include "printing/text/text_print.h"
#include "search_fixture.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QDialog>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace qo {
namespace {

class StampaHotLineTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    test::ScriviLogClienti();
  }

  // A customer search from 2011 on over every type from 1 to 9 (as the print mode searches).
  void CercaCliente(const QString& codice, std::initializer_list<int> tipi = {kTipoDa1a9}) {
    CriteriRicercaHotLine c;
    c.codice = codice;
    c.codiceAttivo = true;
    c.daData = DataInDateTime(1, 1, 2011);
    for (int t : tipi) c.tipi[std::size_t(t)] = true;
    QStringList righe;
    CaricaHotLine(log_.Modello(), righe, codice, false, true);
    bool errore = false;
    CercaRigheHotLine(log_.Modello(), c, ris_.Modello(), tot_, errore);
    ricerca_.codiceAttivo = true;
    ricerca_.nomeAttivo = true;
    ricerca_.daData = c.daData;
    ricerca_.aData = DataInDateTime(31, 12, 2024);
  }

  StampaHotLine Stampa(OpzioniStampaHotLine& o) {
    return PreparaStampaHotLine(ris_.Modello(), tot_, ricerca_, o, tab_.Modello());
  }

  QStringList Colonna(int c, int righe) const {
    QStringList d;
    for (int r = 1; r <= righe; ++r) d << tab_.Cella(c, r);
    return d;
  }

  platform::Griglia log_{nullptr, "StringGrid_IO", 11};
  platform::Griglia ris_{nullptr, "StringGrid_Ric", kColonneRicercaHotLine};
  platform::Griglia tab_{nullptr, "StringGrid_Stampa", kColonneRicercaHotLine};
  TotaliRicercaHotLine tot_;
  RicercaPerStampaHotLine ricerca_;
};

TEST_F(StampaHotLineTest, TutteLeRigheConGratuiteMarcateENomeSostituito) {
  CercaCliente(QStringLiteral("12"));
  ASSERT_EQ(tot_.trovate, 8);
  ricerca_.nome = QStringLiteral("MARIO ROSSI");
  OpzioniStampaHotLine o;
  o.righe = RigheStampaHotLine::Tutte;
  o.escludiScadute = false;
  const StampaHotLine st = Stampa(o);

  // The partly free assistance (30 with 10 free) gets a free row below it; the wholly free
  // rows (the allowance, the information, the mail) take the free mark as description.
  const QString g = QStringLiteral("<ColBlue>>>> Gratuita <<<");
  ASSERT_EQ(st.righeStampate, 9);
  EXPECT_EQ(Colonna(kRicDescrizione, 9),
            QStringList({"Pacchetto 600", "Richiesta assistenza", g, "Richiesta assistenza", g, g,
                         "Pacchetto omaggio", g, "Assistenza Scaduta"}));
  EXPECT_EQ(Colonna(kRicFornita, 9), QStringList({"", "30", "", "15", "", "5", "", "40", "100"}));
  EXPECT_EQ(Colonna(kRicGratuita, 9), QStringList({"0", "", "10", "0", "30", "5", "0", "40", "0"}));
  EXPECT_EQ(Colonna(kRicNumero, 9), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  // The free row keeps the date and the balance of its row; the date-and-time column is
  // emptied without "Stampa Data e Ora".
  EXPECT_EQ(tab_.Cella(kRicData, 3), QStringLiteral("15/01/2024"));
  EXPECT_EQ(tab_.Cella(kRicRimanente, 3), QStringLiteral("<Bold>580"));
  EXPECT_TRUE(tab_.Cella(kRicDataOra, 2).isEmpty());
  EXPECT_EQ(tab_.Cella(kRicRimanente, 0), QStringLiteral("<Bold>Rimanente"));

  // Totals two rows below the last: 190 supplied, 85 free, 105 charged, balance
  // 600 + 60 + 85 - 190 = 555, the same as the search's.
  EXPECT_EQ(st.rigaTotali, 11);
  EXPECT_EQ(tab_.Cella(kRicDescrizione, 11), QStringLiteral("- - - T O T A L I - - -"));
  EXPECT_EQ(tab_.Cella(kRicFornita, 11), QStringLiteral("190"));
  EXPECT_EQ(tab_.Cella(kRicGratuita, 11), QStringLiteral("85"));
  EXPECT_EQ(tab_.Cella(kRicAddebitata, 11), QStringLiteral("105"));
  EXPECT_EQ(tab_.Cella(kRicInterventi, 11), QStringLiteral("8"));
  EXPECT_EQ(tab_.Cella(kRicRimanente, 11), QStringLiteral("<Bold>555"));
  EXPECT_TRUE(tab_.Cella(kRicNumero, 11).isEmpty());
  EXPECT_TRUE(st.erroreRimanenti.isEmpty());
  EXPECT_EQ(st.avvisoScaduta,
            QStringLiteral("E' presente la scritta \"Assistenza Scaduta\" sulla riga 8"));

  EXPECT_EQ(st.titolo, QStringLiteral("Riepilogo Assistenza MARIO ROSSI al 31-12-2024"));
  // Given 60 + 85 = 145 of 745: 19 %, purchased 81 %.
  EXPECT_EQ(st.testo,
            QStringLiteral("Totali\r\n"
                           "Assistenza Fornita:       190 min (3 ore, 10 min)\r\n"
                           "Pacchetti Acquistati:      600 min (10 ore, 00 min)   81%\r\n"
                           "Pac.Regalati+Ass.Gratuita:  145 min (2 ore, 25 min)   19%\r\n\r\n"
                           "<CarArial><Size3><Bold><ColBlue>Minuti di Assistenza Rimanenti: 555 "
                           "(9 ore, 15 min)"));
  // T = 190 + 600 + 85 + 60 = 935: 20 %, 64 %, 16 %.
  EXPECT_EQ(st.valoriLettere,
            (std::array<QString, 7>{"190", "600", "145", "555", "20", "64", "16"}));
}

TEST_F(StampaHotLineTest, SenzaEvidenziaUnaSolaRigaEStessiTotali) {
  CercaCliente(QStringLiteral("12"));
  OpzioniStampaHotLine o;
  o.righe = RigheStampaHotLine::Tutte;
  o.escludiScadute = false;
  o.evidenziaGratuite = false;
  o.sostituireNome = false;
  const StampaHotLine st = Stampa(o);
  EXPECT_EQ(st.righeStampate, 8);
  EXPECT_EQ(tab_.Cella(kRicDescrizione, 2), QStringLiteral("MARIO ROSSI"));
  EXPECT_EQ(tab_.Cella(kRicGratuita, 2), QStringLiteral("10"));
  EXPECT_EQ(st.totali.Gratuita, 85);
  EXPECT_EQ(st.totali.Fornita, 190);
  EXPECT_EQ(st.totali.Rimanente, 555);
}

TEST_F(StampaHotLineTest, LeUltimeRigheConIlSaldoPrecedente) {
  CercaCliente(QStringLiteral("12"));
  OpzioniStampaHotLine o;
  o.righe = RigheStampaHotLine::Ultime;
  o.ultime = 3;
  o.escludiScadute = false;
  o.sostituireNome = false;
  o.evidenziaGratuite = false;
  const StampaHotLine st = Stampa(o);
  // Rows 1..5 carried: supplied 30 + 15 + 5, calls 6, purchased 600, charged 20 + 15 - 30,
  // free 10 + 30 + 5, the balance of row 5.
  EXPECT_EQ(tab_.Cella(kRicDescrizione, 1), QStringLiteral("Saldo precedente"));
  EXPECT_EQ(tab_.Cella(kRicFornita, 1), QStringLiteral("50"));
  EXPECT_EQ(tab_.Cella(kRicInterventi, 1), QStringLiteral("6"));
  EXPECT_EQ(tab_.Cella(kRicAcquistati, 1), QStringLiteral("600"));
  EXPECT_EQ(tab_.Cella(kRicRegalati, 1), QStringLiteral("0"));
  EXPECT_EQ(tab_.Cella(kRicAddebitata, 1), QStringLiteral("5"));
  EXPECT_EQ(tab_.Cella(kRicGratuita, 1), QStringLiteral("45"));
  EXPECT_EQ(tab_.Cella(kRicRimanente, 1), QStringLiteral("<Bold>595"));
  EXPECT_EQ(Colonna(kRicDescrizione, 4).mid(1),
            QStringList({"Pacchetto omaggio", QStringLiteral("<ColBlue>>>> Gratuita <<<"),
                         "Assistenza Scaduta"}));
  EXPECT_EQ(st.totali.Rimanente, 555);
  EXPECT_TRUE(st.erroreRimanenti.isEmpty());

  // More rows asked than there are: rows 1 to 8, nothing carried.
  o.ultime = 18;
  const StampaHotLine tutte = Stampa(o);
  EXPECT_EQ(tutte.righeStampate, 8);
  EXPECT_EQ(tab_.Cella(kRicDescrizione, 1), QStringLiteral("Pacchetto 600"));
}

TEST_F(StampaHotLineTest, EscludereLeScaduteIniziaDopoLUltima) {
  CercaCliente(QStringLiteral("12"));
  OpzioniStampaHotLine o;
  o.righe = RigheStampaHotLine::DaRigaARiga;
  o.daRiga = 1;
  o.aRiga = 7;
  test::ScriviLogHotLine(
      QStringLiteral("Z00012.hlt"),
      {"A|01/01/2024 09:00:00|100|0|1|X||1||", "Minuti SCADUTA|02/01/2024 09:00:00|10|0||X||3||",
       "B|03/01/2024 09:00:00|5|0|1|X||6||", "Ass. scaduta|04/01/2024 09:00:00|20|0||X||3||",
       "C|05/01/2024 09:00:00|7|0|1|X||6||", "D|06/01/2024 09:00:00|8|0|1|X||6||",
       "E|07/01/2024 09:00:00|9|0|1|X||6||"});
  CercaCliente(QStringLiteral("12"));
  const StampaHotLine st = Stampa(o);
  // The expiry rows are 2 and 4: the print starts at row 5; "da riga" carries nothing.
  EXPECT_EQ(Colonna(kRicDescrizione, st.righeStampate), QStringList({"C", "D", "E"}));
  EXPECT_TRUE(st.avvisoScaduta.isEmpty());
  EXPECT_FALSE(st.riportaSaldoTolto);
  // The print's balance (-24) is not the search's (100 - 10 - 5 - 20 - 24 = 41): the error
  // names the title.
  EXPECT_EQ(st.totali.Rimanente, -24);
  EXPECT_EQ(st.erroreRimanenti,
            QStringLiteral("Il totale dei minuti rimanenti non corrisponde con il riepilogo. "
                           "Controllare! [") +
                st.titolo + QLatin1Char(']'));
}

TEST_F(StampaHotLineTest, DaRimanentiZeroEAPartireDaRiga) {
  test::ScriviLogHotLine(
      QStringLiteral("Z00012.hlt"),
      {"P|01/01/2024 09:00:00|30|0|1|X||1||", "A|02/01/2024 09:00:00|30|0|1|X||6||",
       "P|03/01/2024 09:00:00|60|0|1|X||1||", "A|04/01/2024 09:00:00|20|0|1|X||6||"});
  CercaCliente(QStringLiteral("12"));
  // Balances 30, 0, 60, 40: the range starts after the row whose balance came to zero.
  EXPECT_EQ(InizioDaSaldoZero(ris_.Modello(), 4), 3);
  OpzioniStampaHotLine o;
  o.righe = RigheStampaHotLine::DaSaldoZero;
  o.sostituireNome = false;
  StampaHotLine st = Stampa(o);
  EXPECT_EQ(tab_.Cella(kRicDescrizione, 1), QStringLiteral("Saldo precedente"));
  EXPECT_EQ(tab_.Cella(kRicRimanente, 1), QStringLiteral("<Bold>0"));
  EXPECT_EQ(st.righeStampate, 3);
  o.righe = RigheStampaHotLine::APartireDa;
  o.aPartireDa = 99;  // limited to the last row
  o.riportaSaldo = false;
  st = Stampa(o);
  EXPECT_EQ(st.righeStampate, 1);
  EXPECT_EQ(tab_.Cella(kRicDescrizione, 1), QStringLiteral("A"));
  EXPECT_EQ(tab_.Cella(kRicFornita, 1), QStringLiteral("20"));
}

TEST_F(StampaHotLineTest, MinutiADebitoEStampaDiUnPeriodo) {
  CercaCliente(QStringLiteral("7"));
  ricerca_.nome = QStringLiteral("Luigi Bianchi");
  OpzioniStampaHotLine o;
  StampaHotLine st = Stampa(o);
  // 60 bought, 100 supplied: 40 owed.
  EXPECT_EQ(st.totali.Rimanente, -40);
  EXPECT_EQ(tab_.Cella(kRicDescrizione, 2), QStringLiteral("Richiesta assistenza"));
  EXPECT_EQ(tab_.Cella(kRicRimanente, st.rigaTotali), QStringLiteral("<ColRed><Bold>-40"));
  EXPECT_TRUE(st.testo.contains(QStringLiteral(
      "<CarArial><Size3><Bold><ColRed>Minuti di Assistenza a Debito:  >>> -40 <<< \r\n\r\n")));
  EXPECT_TRUE(
      st.testo.contains(QStringLiteral("i minuti a suo debito sono saliti a -40 minuti, \r\n")));
  EXPECT_TRUE(st.testo.endsWith(QStringLiteral(
      "<CarArial><Size6>messi a disposizione dalla Tovk altrimenti non Le verrà più fornita "
      "assistenza. \r\n")));

  // Neither code nor name: the assistance of a period.
  ricerca_.codiceAttivo = ricerca_.nomeAttivo = false;
  ricerca_.daData = DataInDateTime(1, 2, 2024);
  ricerca_.aData = DataInDateTime(29, 2, 2024);
  st = Stampa(o);
  EXPECT_EQ(st.titolo, QStringLiteral("Assistenza dal 01-02-2024 al 29-02-2024"));
  EXPECT_EQ(st.testo, QStringLiteral("Totale assistenza realizzata: 100 (1 ore, 40 min) \r\n"
                                     "N. Interventi 3"));
  EXPECT_FALSE(st.riepilogoCliente);
}

TEST_F(StampaHotLineTest, ControllareRiepilogoQuandoLaFornitaNonBasta) {
  // Free minutes on a package count in the free minutes but not in the supplied ones.
  test::ScriviLogHotLine(QStringLiteral("Z00012.hlt"), {"A|01/01/2024 09:00:00|10|0|1|X||6||",
                                                        "P|02/01/2024 09:00:00|60|10|1|X||1||"});
  CercaCliente(QStringLiteral("12"));
  OpzioniStampaHotLine o;
  o.sostituireNome = false;
  const StampaHotLine st = Stampa(o);
  EXPECT_EQ(st.controllaRiepilogo, QStringLiteral("Controllare riepilogo: 10 <> 10+10"));
  EXPECT_FALSE(st.testo.contains(QStringLiteral("Assistenza Fornita")));
}

TEST(StampaHotLineTesti, OreMinutiEQuote) {
  EXPECT_EQ(OreMinLungo(135), QStringLiteral("2 ore, 15 min"));
  EXPECT_EQ(OreMinLungo(-65), QStringLiteral("-1 ore, 05 min"));
  EXPECT_EQ(OreMinParentesi(59), QString());
  EXPECT_EQ(OreMinParentesi(60), QStringLiteral(" (1 ore, 00 min)"));
  TotaliRicercaHotLine t;
  t.Acquistati = 600;
  t.Regalati = 60;
  // 60 of 660: 9 %, not shown.
  EXPECT_EQ(QuotaRegalata(true, t), QString());
  EXPECT_EQ(QuotaRegalata(false, t), QString());
  t.Regalati = 120;
  // 120 of 720: 16.7 -> 17 %.
  EXPECT_EQ(QuotaRegalata(true, t), QStringLiteral("   17%"));
  EXPECT_EQ(QuotaRegalata(false, t), QStringLiteral("   83%"));
  EXPECT_EQ(QuotaRegalata(true, TotaliRicercaHotLine{}), QString());
  EXPECT_EQ(ValoriAssistenzaHotLine(TotaliRicercaHotLine{})[4], QStringLiteral("0"));
}

TEST(StampaHotLineTesti, RiportaSaldoSecondoLaScelta) {
  EXPECT_TRUE(RiportaSaldoVisibile(RigheStampaHotLine::Ultime));
  EXPECT_TRUE(RiportaSaldoVisibile(RigheStampaHotLine::DaSaldoZero));
  EXPECT_TRUE(RiportaSaldoVisibile(RigheStampaHotLine::APartireDa));
  EXPECT_FALSE(RiportaSaldoVisibile(RigheStampaHotLine::Tutte));
  EXPECT_FALSE(RiportaSaldoVisibile(RigheStampaHotLine::DaRigaARiga));
  EXPECT_TRUE(RiportaSaldoPredefinito(RigheStampaHotLine::Ultime));
  EXPECT_FALSE(RiportaSaldoPredefinito(RigheStampaHotLine::DaSaldoZero));
}

// The customer card's "Ricerca nell'Hot Line e stampa del Riepilogo": search over every
// type from 1 to 9 since 2011, print through the preview to a PDF, the merge values set.
TEST_F(StampaHotLineTest, ModoStampaDallaSchedaCliente) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  DataPcOk = false;
  DataRiferimento = DataInDateTime(31, 12, 2024);
  ImpostaDataLavoro();
  SottocartellaArchivioStorico = 2;
  const QString pdf = Percorso(QStringLiteral("riepilogo.pdf"));
  int mostrata = 0;
  porta().gestori["FormAntStGrf"] = [&](QDialog& d) {
    ++mostrata;
    test::Clicca(d, mostrata == 1 ? QStringLiteral("BitBtn_Pdf") : QStringLiteral("BitBtn_Chiudi"));
  };
  porta().fileScelti.push_back(pdf);
  AzioneDopoPdf = 3;
  StampaTabellareOk = true;
  RiepilogoHotLine(QStringLiteral("7"), QStringLiteral("Luigi Bianchi"), QStringLiteral("GEST"),
                   true, QStringLiteral("1.220,00"), QStringLiteral("ANNA"));
  EXPECT_EQ(SottocartellaArchivioStorico, 2);
  EXPECT_GE(mostrata, 1);
  // 100 supplied, 60 bought, nothing given, 40 owed; T = 160: 62.5 -> 62 and 37.5 -> 38
  // (halves to the even number), the given share at least 1.
  EXPECT_EQ(ValoriAssistenzaLettere,
            (std::array<QString, 7>{"100", "60", "0", "-40", "62", "38", "1"}));
  EXPECT_FALSE(porta().testiMostrati().join(u'|').contains(QStringLiteral("non corrisponde")));
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString testo = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(testo.contains(QStringLiteral("Richiesta assistenza"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("TOTALI")));
  EXPECT_TRUE(testo.contains(QStringLiteral("-40")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Minuti di Assistenza a Debito")));
}

}  // namespace
}  // namespace qo
