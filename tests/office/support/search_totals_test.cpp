// The support log search on two customers' logs written by hand: the rows matched by type,
// program, contact, consultant, notes and period, the running minute balance, the totals row
// and its check line, the summary log of all customers, and the texts of the page "Totali"
// with the averages, the cost and its weight on the turnover. Every expected value is worked
// out by hand in the comments.

#include "foundation/dates/dates.h"
#include "foundation/text/number_format.h"
#include "office/support/support_log_records.h"
#include "office/support/support_search.h"
#include "platform/grid.h"
#include "search_fixture.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

class RicercaHotLineTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    test::ScriviLogClienti();
  }

  // Loads the log as the window does (oldest first, sorted) and searches it.
  void Cerca(const CriteriRicercaHotLine& c) {
    QStringList righe;
    CaricaHotLine(log_.Modello(), righe, c.codice, false, c.visualizzaTabella && c.ordina);
    errore_ = false;
    CercaRigheHotLine(log_.Modello(), c, ris_.Modello(), tot_, errore_);
  }

  static CriteriRicercaHotLine Criteri(const QString& codice, std::initializer_list<int> tipi) {
    CriteriRicercaHotLine c;
    c.codice = codice;
    c.codiceAttivo = true;
    c.daDataAttiva = false;
    for (int t : tipi) c.tipi[std::size_t(t)] = true;
    return c;
  }

  // The descriptions of the result rows 1..n (the totals row not included).
  QStringList Descrizioni() const {
    QStringList d;
    for (int r = 1; r <= tot_.trovate; ++r) d << ris_.Cella(kRicDescrizione, r);
    return d;
  }
  QStringList Colonna(int c) const {
    QStringList d;
    for (int r = 1; r <= tot_.trovate; ++r) d << ris_.Cella(c, r);
    return d;
  }

  platform::Griglia log_{nullptr, "StringGrid_IO", 11};
  platform::Griglia ris_{nullptr, "StringGrid_Ric", kColonneRicercaHotLine};
  TotaliRicercaHotLine tot_;
  bool errore_ = false;
};

TEST_F(RicercaHotLineTest, TuttiITipiSaldoProgressivoTotaliERigaDiControllo) {
  Cerca(Criteri(QStringLiteral("12"), {kTipoTutti}));
  ASSERT_EQ(tot_.trovate, 9);
  EXPECT_FALSE(errore_);
  EXPECT_EQ(Descrizioni(),
            QStringList({"Precedente", "Pacchetto 600", "MARIO ROSSI", "MARIO ROSSI", "Abbuono",
                         "Info", "Pacchetto omaggio", "MARIO ROSSI", "Assistenza Scaduta"}));
  // Type 0 adds free - minutes (-100); 1, 2 and 4 add the minutes; 3 subtracts them.
  EXPECT_EQ(Colonna(kRicRimanente),
            QStringList({"-100", "500", "480", "465", "495", "495", "555", "555", "455"}));
  EXPECT_EQ(Colonna(kRicFornita), QStringList({"", "", "30", "15", "", "5", "", "40", "100"}));
  // Charged: minutes - free for 3, 6, 9; minus the free minutes for an allowance.
  EXPECT_EQ(Colonna(kRicAddebitata), QStringList({"", "", "20", "15", "-30", "", "", "", "100"}));
  EXPECT_EQ(Colonna(kRicAcquistati), QStringList({"", "600", "", "", "", "", "", "", ""}));
  EXPECT_EQ(Colonna(kRicRegalati), QStringList({"", "", "", "", "", "", "60", "", ""}));
  EXPECT_EQ(Colonna(kRicNumero), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  EXPECT_EQ(ris_.Cella(kRicCodice, 1), QStringLiteral("12"));
  EXPECT_EQ(ris_.Cella(kRicData, 3), QStringLiteral("15/01/2024"));
  EXPECT_EQ(ris_.Cella(kRicDataOra, 3), QStringLiteral("15/01/2024 10:00:00"));
  EXPECT_EQ(ris_.Cella(kRicProgramma, 4), QStringLiteral("MAGAZ"));
  EXPECT_EQ(ris_.Cella(kRicConsulente, 4), QStringLiteral("LUCA"));
  EXPECT_EQ(ris_.Cella(kRicTipo, 4), QStringLiteral("9"));
  EXPECT_EQ(ris_.Cella(kRicNote, 4), QStringLiteral("- Ri.Ba."));
  EXPECT_EQ(ris_.Cella(kRicInterventi, 4), QStringLiteral("2"));

  // Totals row: the sums of the cells (the allowance's -30 counts in the charged minutes);
  // the check line below it keeps the scan's sums (charged 20 + 15 + 100 = 135).
  EXPECT_EQ(ris_.Cella(kRicDescrizione, 10), QStringLiteral("- - - T O T A L I - - -"));
  EXPECT_EQ(ris_.Cella(kRicFornita, 10), QStringLiteral("190"));
  EXPECT_EQ(ris_.Cella(kRicAddebitata, 10), QStringLiteral("105"));
  EXPECT_EQ(ris_.Cella(kRicGratuita, 10), QStringLiteral("85"));
  EXPECT_EQ(ris_.Cella(kRicInterventi, 10), QStringLiteral("9"));
  EXPECT_EQ(ris_.Cella(kRicRimanente, 10), QStringLiteral("455"));
  EXPECT_EQ(ris_.Cella(kRicAddebitata, 11), QStringLiteral("135"));
  EXPECT_EQ(ris_.Cella(kRicFornita, 11), QStringLiteral("190"));
  EXPECT_TRUE(ris_.Cella(kRicCodice, 10).isEmpty());

  EXPECT_EQ(tot_.Fornita, 190);
  EXPECT_EQ(tot_.Addebitata, 105);
  EXPECT_EQ(tot_.Gratuita, 85);
  EXPECT_EQ(tot_.Acquistati, 600);
  EXPECT_EQ(tot_.Regalati, 60);
  EXPECT_EQ(tot_.Precedenti, 100);
  EXPECT_EQ(tot_.Interventi, 9);
  EXPECT_EQ(tot_.Rimanente, 455);
  EXPECT_EQ(TestoTrovateHotLine(tot_.trovate), QStringLiteral("Trovate 9 reg."));
}

TEST_F(RicercaHotLineTest, TestiTipiEPeriodoSceglianoLeRighe) {
  struct Caso {
    const char* nome;
    std::function<void(CriteriRicercaHotLine&)> imposta;
    QStringList date;  // the dates of the rows found, oldest first
  };
  auto testo = [](TestoRicercaHotLine& t, const char* cerca, bool inizia, bool contiene,
                  bool non_) {
    t.attivo = true;
    t.testo = QString::fromLatin1(cerca);
    t.inizia = inizia;
    t.contiene = contiene;
    t.non_ = non_;
  };
  const Caso casi[] = {
      {"assistenza e teleassistenza (le voci della finestra)",
       [](CriteriRicercaHotLine& c) {
         c.tipi = {};
         c.tipi[6] = c.tipi[9] = true;
       },
       {"15/01/2024", "20/02/2024"}},
      {"Nome contiene",
       [&](CriteriRicercaHotLine& c) { testo(c.nome, "ROSSI", false, true, false); },
       {"15/01/2024", "20/02/2024", "12/04/2024"}},
      {"Nome inizia",
       [&](CriteriRicercaHotLine& c) { testo(c.nome, "PACCHETTO", true, false, false); },
       {"10/01/2024", "10/03/2024"}},
      {"Nome inizia con non: ogni altra riga",
       [&](CriteriRicercaHotLine& c) { testo(c.nome, "MARIO", true, false, true); },
       {"01/01/2010", "10/01/2024", "01/03/2024", "05/03/2024", "10/03/2024", "31/12/2024"}},
      {"Nome uguale senza contiene",
       [&](CriteriRicercaHotLine& c) { testo(c.nome, "INFO", false, false, false); },
       {"05/03/2024"}},
      {"Consulente",
       [&](CriteriRicercaHotLine& c) { testo(c.consulente, "LUCA", false, true, false); },
       {"20/02/2024", "05/03/2024", "12/04/2024"}},
      {"Programma inizia",
       [&](CriteriRicercaHotLine& c) { testo(c.programma, "MAG", true, true, false); },
       {"20/02/2024", "12/04/2024"}},
      {"Note",
       [&](CriteriRicercaHotLine& c) { testo(c.note, "FATT", false, true, false); },
       {"15/01/2024"}},
      {"periodo",
       [](CriteriRicercaHotLine& c) {
         c.daDataAttiva = c.aDataAttiva = true;
         c.daData = DataInDateTime(1, 2, 2024);
         c.aData = DataInDateTime(31, 3, 2024);
       },
       {"20/02/2024", "01/03/2024", "05/03/2024", "10/03/2024"}},
      {"Precedente",
       [](CriteriRicercaHotLine& c) {
         c.tipi = {};
         c.tipi[kTipoPrecedente] = true;
       },
       {"01/01/2010"}},
      {"1..9 non prende il tipo 0",
       [](CriteriRicercaHotLine& c) {
         c.tipi = {};
         c.tipi[kTipoDa1a9] = true;
       },
       {"10/01/2024", "15/01/2024", "20/02/2024", "01/03/2024", "05/03/2024", "10/03/2024",
        "12/04/2024", "31/12/2024"}},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    CriteriRicercaHotLine c = Criteri(QStringLiteral("12"), {kTipoTutti});
    caso.imposta(c);
    Cerca(c);
    EXPECT_EQ(Colonna(kRicData), caso.date);
  }
}

TEST_F(RicercaHotLineTest, IlRiepilogoCercaTuttiIClientiConIlLoroCodice) {
  CriteriRicercaHotLine c = Criteri(QStringLiteral("0581"), {6, 9});
  Cerca(c);
  // Customer 7's two assistances and customer 12's two, oldest first.
  EXPECT_EQ(Colonna(kRicCodice), QStringList({"0012", "0007", "0007", "0012"}));
  EXPECT_EQ(Colonna(kRicData),
            QStringList({"15/01/2024", "05/02/2024", "06/02/2024", "20/02/2024"}));
  EXPECT_EQ(tot_.Fornita, 30 + 90 + 10 + 15);
  EXPECT_EQ(tot_.Rimanente, -20 - 90 - 10 - 15);
}

TEST_F(RicercaHotLineTest, SenzaTabellaITotaliSonoCalcolatiELaTabellaResta_vuota) {
  CriteriRicercaHotLine c = Criteri(QStringLiteral("12"), {kTipoTutti});
  c.visualizzaTabella = false;
  Cerca(c);
  EXPECT_EQ(tot_.trovate, 9);
  // Without the table the scan's sums stand: the allowance is not in the charged minutes.
  EXPECT_EQ(tot_.Addebitata, 135);
  EXPECT_EQ(tot_.Fornita, 190);
  EXPECT_EQ(tot_.Rimanente, 455);
  for (int r = 1; r < ris_.rowCount(); ++r)
    for (int k = 0; k < kColonneRicercaHotLine; ++k) EXPECT_TRUE(ris_.Cella(k, r).isEmpty());
}

TEST_F(RicercaHotLineTest, CasiSingoliDelSaldo) {
  // One row each, in a log of its own.
  struct Caso {
    const char* riga;
    int fornita, addebitata, gratuita, precedenti, rimanente;
    const char* colonnaAddebitata;
  } casi[] = {
      {"Scaduta|01/03/2024 10:00:00|40|0||A||3||", 40, 40, 0, 0, -40, "40"},
      {"Abbuono|01/03/2024 10:00:00|30|30|1|A||4||", 0, -30, 30, 0, 30, "-30"},
      {"Vecchio|01/03/2024 10:00:00|100|0|1|A||0||", 0, 0, 0, 100, -100, ""},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.riga);
    test::ScriviLogHotLine(QStringLiteral("Z00099.hlt"), {QString::fromLatin1(caso.riga)});
    Cerca(Criteri(QStringLiteral("99"), {kTipoTutti}));
    ASSERT_EQ(tot_.trovate, 1);
    EXPECT_EQ(ris_.Cella(kRicAddebitata, 1), QString::fromLatin1(caso.colonnaAddebitata));
    EXPECT_EQ(tot_.Precedenti, caso.precedenti);
    EXPECT_EQ(tot_.Gratuita, caso.gratuita);
    EXPECT_EQ(tot_.Rimanente, caso.rimanente);
    EXPECT_EQ(tot_.Fornita, caso.fornita);
  }
}

TEST_F(RicercaHotLineTest, CodiceNonSicuroOLogMancanteNonTrovanoNulla) {
  // A typed code that would name a file outside the log folder is refused, nothing is read.
  test::ScriviLogHotLine(QStringLiteral("Z00012.hlt"), test::RigheCliente12());
  Cerca(Criteri(QStringLiteral("../HL/Z00012"), {kTipoTutti}));
  EXPECT_EQ(tot_.trovate, 0);
  EXPECT_TRUE(porta().testiMostrati().join(u'|').contains(QStringLiteral("non valido")))
      << porta().testiMostrati().join(u'|').toStdString();
  // A customer without a log: the person stops looking for it, nothing is found.
  porta().Rispondi(2);
  Cerca(Criteri(QStringLiteral("55"), {kTipoTutti}));
  EXPECT_EQ(tot_.trovate, 0);
  EXPECT_EQ(TestoTrovateHotLine(tot_.trovate), QStringLiteral("Nessuna reg. trovata"));
  EXPECT_EQ(TestoTrovateHotLine(1), QStringLiteral("Trovata 1 reg."));
}

TEST_F(RicercaHotLineTest, NumeriErratiSegnalati) {
  test::ScriviLogHotLine(QStringLiteral("Z00098.hlt"),
                         {QStringLiteral("X|01/03/2024 10:00:00|dieci|0|1|A||6||")});
  Cerca(Criteri(QStringLiteral("98"), {kTipoTutti}));
  EXPECT_TRUE(errore_);
  EXPECT_EQ(tot_.trovate, 1);
  EXPECT_EQ(tot_.Fornita, 0);
}

TEST(TestoCorrispondeHotLine, InIziaContieneENon) {
  EXPECT_TRUE(TestoCorrisponde("ROS", "Rossi Mario", true, false, false));
  EXPECT_FALSE(TestoCorrisponde("ROS", "Rossi Mario", true, true, false));
  EXPECT_TRUE(TestoCorrisponde("MARIO", "Rossi Mario", false, false, true));
  EXPECT_FALSE(TestoCorrisponde("MARIO", "Rossi Mario", false, false, false));
  EXPECT_TRUE(TestoCorrisponde("ROSSI MARIO", "rossi mario", false, false, false));
  EXPECT_TRUE(TestoCorrisponde("MARIO", "Rossi Mario", true, true, true));
}

TEST(TotaliHotLineTesti, PaginaTotali) {
  TotaliRicercaHotLine t;
  t.Interventi = 9;
  t.Fornita = 190;
  t.Acquistati = 600;
  t.Regalati = 60;
  t.Addebitata = 105;
  t.Gratuita = 85;
  t.Precedenti = 100;
  t.Rimanente = -125;
  const TestiTotaliHotLine testi = CalcolaTestiTotaliHotLine(t);
  EXPECT_EQ(testi.interventi, QStringLiteral("Interventi        9"));
  EXPECT_EQ(testi.durata, QStringLiteral("Durata          190   03:10"));
  EXPECT_EQ(testi.ricariche, QStringLiteral("Ricariche       600   10:00"));
  // 85 * 100 / 190 = 44.7: 45 %.
  EXPECT_EQ(testi.gratis, QStringLiteral("Gratis 45%       85   01:25"));
  EXPECT_TRUE(testi.rimanentiNegativi);
  EXPECT_TRUE(testi.rimanenti.startsWith(QStringLiteral("Rimanenti      -125")));
  EXPECT_TRUE(testi.rimanenti.endsWith(QStringLiteral(" <<<")));
  t.Fornita = 0;
  EXPECT_TRUE(CalcolaTestiTotaliHotLine(t).gratis.startsWith(QStringLiteral("Gratis 0%   ")));
}

TEST(TotaliHotLineTesti, PeriodoMedieCostoEIncidenza) {
  TotaliRicercaHotLine t;
  t.Interventi = 8;
  t.Fornita = 190;
  // 01/01/2024 .. 31/12/2024: 365 days, 250 working days, 12 months, 1 year.
  TestiPeriodoHotLine p =
      CalcolaTestiPeriodoHotLine(t, DataInDateTime(1, 1, 2024), DataInDateTime(31, 12, 2024), 1000);
  // The day, month and year figures with one decimal (format code 21).
  auto d = [](double x) { return FormattaNumero(21, false, x).remove(u' '); };
  auto d7 = [&](double x) { return d(x).rightJustified(7, u' '); };
  EXPECT_EQ(p.giorni, QStringLiteral("Giorni         ") + d7(250) + QLatin1Char('/') + d(365));
  EXPECT_EQ(p.mesi, QStringLiteral("Mesi           ") + d7(12));
  EXPECT_EQ(p.anni, QStringLiteral("Anni           ") + d7(1));
  EXPECT_EQ(p.mediaAaInterv, QStringLiteral("Media aa Interv") + d7(8));
  EXPECT_EQ(p.mediaMmInterv, QStringLiteral("Media mm Interv") + d7(0.7));  // 8 / 12
  // 190 / 250 = 0.76 -> 1; 190 / 12 = 15.8 -> 16.
  EXPECT_EQ(p.durataMediaGg, QStringLiteral("Durata Media gg      1   00:01"));
  EXPECT_EQ(p.durataMediaMm, QStringLiteral("Durata Media mm     16   00:16"));
  EXPECT_EQ(p.durataMediaAa, QStringLiteral("Durata Media aa    190   03:10"));
  // 190 minutes at 60 per hour: 190,00, that is 19 % of 1000.
  EXPECT_EQ(p.costo, QStringLiteral("Costo           190,00"));
  EXPECT_TRUE(p.incidenza.startsWith(QStringLiteral("Incidenza       19")))
      << p.incidenza.toStdString();
  EXPECT_TRUE(p.incidenza.endsWith(u'%'));

  // Six days are six working days.
  p = CalcolaTestiPeriodoHotLine(t, DataInDateTime(1, 3, 2024), DataInDateTime(7, 3, 2024), 0);
  EXPECT_EQ(p.giorni, QStringLiteral("Giorni         ") + d7(6) + QLatin1Char('/') + d(6));
  // A second date before the first: no days, the averages 0.
  p = CalcolaTestiPeriodoHotLine(t, DataInDateTime(7, 3, 2024), DataInDateTime(1, 3, 2024), 0);
  EXPECT_EQ(p.mediaGgInterv, QStringLiteral("Media gg Interv") + d7(0));
}

}  // namespace
}  // namespace qo
