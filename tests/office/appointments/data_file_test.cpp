// The month of bookings: the slots a day shows and their labels, the text of a booked slot, the
// monthly file "ScPr_" + year + "_" + month + ".ScP" read and written line by line as its format
// says, and the marking of slots closed by holidays and office hours, on cases worked out by
// hand.

#include "foundation/dates/times_and_durations.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/tools/booking_resources.h"
#include "office/appointments/appointment_data.h"
#include "office/appointments/appointment_parameters.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace qo {
namespace {

class PrenotazioniFileTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    ASSERT_TRUE(QDir().mkpath(CartellaArchivi()));
  }
  static QList<QByteArray> RigheFile(const QString& percorso) {
    QFile f(percorso);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << percorso.toStdString();
    QList<QByteArray> righe = f.readAll().split('\n');
    EXPECT_TRUE(righe.last().isEmpty());  // the last line ends with CR LF too
    righe.removeLast();
    for (QByteArray& r : righe) {
      EXPECT_TRUE(r.endsWith('\r'));
      r.chop(1);
    }
    return righe;
  }
  // Line (from 1) of the cell of a table row and column in a file of 31 columns.
  static int RigaCella(int riga, int colonna) { return 123 + riga * 42 + colonna + 1; }
  QStringList Messaggi() const {
    QStringList t;
    for (const auto& m : test::Porta().messaggi) t << m.testo;
    return t;
  }
};

void ImpostaOrario(int inizio, int fine, int intervallo) {
  OraInizioAgenda = inizio / 1440.0;
  OraFineAgenda = fine / 1440.0;
  IntervalloVisite = intervallo;
}

TEST(FascePrenotazioni, SlotsShownAndTheirLabels) {
  ImpostaOrario(7 * 60, 15 * 60, 60);
  EXPECT_EQ(FasceMostrate(), 9);
  EXPECT_EQ(OraFascia(2), QStringLiteral("07:00"));
  EXPECT_EQ(OraFascia(10), QStringLiteral("15:00"));
  EXPECT_EQ(OraFascia(11), QStringLiteral("16:00"));  // slot 10 exists, not shown
  EXPECT_EQ(OraFascia(1), QString());
  EXPECT_EQ(OraFascia(1441), QString());
  EXPECT_EQ(OraFascia(19), QStringLiteral("00:00"));  // hours taken modulo 24
  ImpostaOrario(7 * 60, 7 * 60, 60);
  EXPECT_EQ(FasceMostrate(), 0);
  ImpostaOrario(8 * 60 + 10, 12 * 60, 25);
  EXPECT_EQ(FasceMostrate(), 230 / 25 + 1);
  EXPECT_EQ(MinutiFascia(3), 8 * 60 + 10 + 50);
}

TEST(FascePrenotazioni, OfficeHoursIncludeBothEnds) {
  // Monday 4 March 2024: 9:00-13:00 and 15:00-19:00, 30-minute slots from 8:00.
  ImpostaOrario(8 * 60, 20 * 60, 30);
  OrarioStudio[1][1] = {0, 540, 780, 900, 1140, 0, 0};
  struct Caso {
    const char* ora;
    int fascia;
    bool aperta;
  };
  const Caso casi[] = {{"08:00", 1, false}, {"08:30", 2, false},  {"09:00", 3, true},
                       {"13:00", 11, true}, {"13:30", 12, false}, {"14:30", 14, false},
                       {"15:00", 15, true}, {"19:00", 23, true},  {"19:30", 24, false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.ora);
    EXPECT_EQ(OraFascia(c.fascia + 1), QLatin1String(c.ora));
    EXPECT_EQ(FasciaInOrario(c.fascia, 1, 4, 2024, 3), c.aperta);
  }
  // Tuesday has no hours; doctors outside 1..5 are never inside.
  EXPECT_FALSE(FasciaInOrario(3, 1, 5, 2024, 3));
  EXPECT_FALSE(FasciaInOrario(3, 0, 4, 2024, 3));
  EXPECT_FALSE(FasciaInOrario(3, 6, 4, 2024, 3));
  // A period starting at 00:00 counts as not set.
  OrarioStudio[2][1] = {0, 0, 1439, 0, 0, 0, 0};
  EXPECT_FALSE(FasciaInOrario(3, 2, 4, 2024, 3));
}

TEST(FascePrenotazioni, HolidaysRepeatEveryYear) {
  FerieRisorsePrenotazione[3] = QStringLiteral("01/01|25/12|");
  EXPECT_TRUE(GiornoFerieMedico(25, 12, 3));
  EXPECT_FALSE(GiornoFerieMedico(26, 12, 3));
  EXPECT_FALSE(GiornoFerieMedico(25, 12, 2));
  EXPECT_FALSE(GiornoFerieMedico(0, 1, 3));
  EXPECT_FALSE(GiornoFerieMedico(1, 13, 3));
}

TEST(RecordPrenotazioneTest, TextOfABookedSlot) {
  EXPECT_EQ(ComponiRecordPrenotazione({12, "Visita", "", "", ""}), QStringLiteral("12|Visita||||"));
  EXPECT_EQ(ComponiRecordPrenotazione({-1, "Controllo", "", "", ""}),
            QStringLiteral("-1|Controllo||||"));
  EXPECT_EQ(ComponiRecordPrenotazione({0, "R", "a|b\tc", "15", "03/04/2024"}),
            QStringLiteral("-1|R|a bc|15|03/04/2024|"));
  const RecordPrenotazione r =
      LeggiRecordPrenotazione(QStringLiteral("12|Visita|nota|7|01/02/2024|"));
  EXPECT_EQ(r.codice, 12);
  EXPECT_EQ(r.riferimento, QStringLiteral("Visita"));
  EXPECT_EQ(r.note, QStringLiteral("nota"));
  EXPECT_EQ(r.numDoc, QStringLiteral("7"));
  EXPECT_EQ(r.dataDoc, QStringLiteral("01/02/2024"));
  EXPECT_EQ(LeggiRecordPrenotazione(QStringLiteral("xx|Rif|")).codice, 0);
  EXPECT_TRUE(FasciaPrenotata(QStringLiteral("-1|Rif||||")));
  EXPECT_FALSE(FasciaPrenotata(MarcaFasciaChiusa));
  EXPECT_FALSE(FasciaPrenotata(QString()));
}

TEST_F(PrenotazioniFileTest, MonthFileRoundTrip) {
  EXPECT_TRUE(NomeFilePrenotazioni(2024, 3).endsWith(QStringLiteral("/ScPr_2024_3.ScP")));
  NumMedici = 1;
  ImpostaOrario(8 * 60, 12 * 60, 60);
  for (int d = 1; d <= 7; ++d) OrarioStudio[1][size_t(d)] = {0, 9 * 60, 11 * 60, 0, 0, 0, 0};
  TabellaPrenotazioni t;
  t.anno = 2024;
  t.mese = 3;
  const QString percorso = NomeFilePrenotazioni(t);
  // A month never used: empty, marked, and no file written.
  EXPECT_FALSE(CaricaPrenotazioni(t, percorso));
  EXPECT_FALSE(QFile::exists(percorso));
  EXPECT_TRUE(test::Porta().messaggi.empty());
  EXPECT_EQ(LeggiCellaPrenotazione(t, 1, 5, 1), MarcaFasciaChiusa);  // 08:00
  EXPECT_EQ(LeggiCellaPrenotazione(t, 2, 5, 1), QString());          // 09:00
  EXPECT_EQ(LeggiCellaPrenotazione(t, 1, 31, 1), MarcaFasciaChiusa);
  EXPECT_EQ(LeggiCellaPrenotazione(t, 1, 5, 2), QString());  // doctor 2 beyond NumMedici

  ScriviCellaPrenotazione(t, 3, 5, 1, QStringLiteral("12|Visita||||"));
  ScriviCellaPrenotazione(t, 288, 31, 5, QStringLiteral("-1|Ultima||||"));
  ScriviCellaPrenotazione(t, 289, 1, 1, QStringLiteral("fuori"));  // outside: nothing
  EXPECT_EQ(LeggiCellaPrenotazione(t, 289, 1, 1), QString());
  ASSERT_TRUE(SalvaPrenotazioni(t, percorso));

  QList<QByteArray> righe = RigheFile(percorso);
  ASSERT_EQ(righe.size(), 123 + 1440 * 42);
  for (int i = 0; i < 120; ++i) EXPECT_TRUE(righe[i].isEmpty()) << i;
  EXPECT_EQ(righe[120], "Vx9k");
  EXPECT_EQ(righe[121], "1439");
  EXPECT_EQ(righe[122], "30");
  EXPECT_EQ(righe[RigaCella(0, 4) - 1], "\xA7");  // slot 1, day 5, doctor 1
  EXPECT_EQ(righe[RigaCella(2, 4) - 1], "12|Visita||||");
  EXPECT_EQ(righe[RigaCella(1439, 30) - 1], "-1|Ultima||||");
  EXPECT_EQ(righe[RigaCella(0, 30) + 10], "Vx9k");
  EXPECT_EQ(righe.last(), "Vx9k");

  TabellaPrenotazioni letta;
  letta.anno = 2024;
  letta.mese = 3;
  ASSERT_TRUE(CaricaPrenotazioni(letta, percorso));
  for (int medico = 1; medico <= 5; ++medico)
    for (int giorno = 1; giorno <= 31; ++giorno)
      for (int fascia = 1; fascia <= 288; ++fascia)
        ASSERT_EQ(LeggiCellaPrenotazione(letta, fascia, giorno, medico),
                  LeggiCellaPrenotazione(t, fascia, giorno, medico))
            << medico << " " << giorno << " " << fascia;
  // After a file was read the table keeps one spare row, written empty.
  ASSERT_TRUE(SalvaPrenotazioni(letta, percorso));
  righe = RigheFile(percorso);
  ASSERT_EQ(righe.size(), 123 + 1441 * 42);
  EXPECT_EQ(righe[121], "1440");
  for (int c = 0; c < 31; ++c) EXPECT_TRUE(righe[RigaCella(1440, c) - 1].isEmpty());
}

TEST_F(PrenotazioniFileTest, DamagedMonthFilesAreReadAsFarAsTheyGo) {
  TabellaPrenotazioni t;
  t.anno = 2024;
  t.mese = 2;
  const QString percorso = NomeFilePrenotazioni(t);
  // Fewer columns than the table, a bad column count, and a row count past the file's end.
  QByteArray dati;
  for (int i = 0; i < 120; ++i) dati += "\r\n";
  dati += "Vx9k\r\n999999999\r\nx\r\n";
  dati += "a\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nVx9k\r\n";
  dati += "b\r\nVx9k\r\n";
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(dati);
  f.close();
  ASSERT_TRUE(CaricaPrenotazioni(t, percorso));
  EXPECT_EQ(t.Cella(0, 0), QStringLiteral("a"));
  EXPECT_EQ(t.Cella(0, 1), QStringLiteral("b"));
  EXPECT_EQ(t.Cella(1, 0), QString());
  const QStringList m = Messaggi();
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].contains(QStringLiteral("Dati numerici errati")));
  EXPECT_TRUE(m[0].contains(percorso));
}

TEST_F(PrenotazioniFileTest, MonthThatCannotBeWrittenIsReported) {
  TabellaPrenotazioni t;
  EXPECT_FALSE(SalvaPrenotazioni(t, DirDati + QStringLiteral("/manca/ScPr_2024_1.ScP")));
  ASSERT_EQ(Messaggi().size(), 1);
  EXPECT_TRUE(Messaggi()[0].contains(QStringLiteral("ScPr_2024_1.ScP")));
  EXPECT_FALSE(SalvaPrenotazioni(t, QString()));
  EXPECT_FALSE(CaricaPrenotazioni(t, QString()));
}

// A full disk while the month is written: the save fails and says so, and the file keeps the
// bookings it had.
TEST_F(PrenotazioniFileTest, FullDiskLeavesTheMonthAsItWas) {
  TabellaPrenotazioni t;
  t.anno = 2024;
  t.mese = 5;
  const QString percorso = NomeFilePrenotazioni(t);
  ScriviCellaPrenotazione(t, 1, 1, 1, QStringLiteral("1|Prima||||"));
  ASSERT_TRUE(SalvaPrenotazioni(t, percorso));
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray prima = f.readAll();
  f.close();
  ScriviCellaPrenotazione(t, 2, 1, 1, QStringLiteral("2|Seconda||||"));
  {
    test::DiscoPieno pieno(qint64(prima.size()) / 2);
    EXPECT_FALSE(SalvaPrenotazioni(t, percorso));
  }
  ASSERT_EQ(Messaggi().size(), 1);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), prima);
  f.close();
  // The parameters file on a full disk: not saved, the run's parameters unchanged.
  RecParametriAgenda rec;
  PreparaTabelleAgenda(rec);
  rec.numMedici = 3;
  {
    test::DiscoPieno pieno(10);
    EXPECT_FALSE(SalvaParametriAgenda(NomeFileAgenda(), rec));
  }
  EXPECT_EQ(NumMedici, 0);
  EXPECT_FALSE(QFile::exists(NomeFileAgenda()));
}

// Three doctors seeing 9:00-13:00 every day, slots of 60 minutes from 8:00, in March 2024.
class ChiusureTest : public PrenotazioniFileTest {
 protected:
  void SetUp() override {
    PrenotazioniFileTest::SetUp();
    NumMedici = 3;
    ImpostaOrario(8 * 60, 14 * 60, 60);
    for (int n = 1; n <= 5; ++n)
      for (int d = 1; d <= 7; ++d) OrarioStudio[size_t(n)][size_t(d)] = {0, 540, 780, 0, 0, 0, 0};
    t.anno = 2024;
    t.mese = 3;
  }
  TabellaPrenotazioni t;
};

TEST_F(ChiusureTest, ClosedSlotsAreMarkedForTheDoctorsInUse) {
  FerieRisorsePrenotazione[1] = QStringLiteral("25/03|");
  AggiornaFerieOrari(t, false);
  EXPECT_TRUE(test::Porta().messaggi.empty());
  // Doctor 1 on 25/03: every slot, shown or not.
  for (int fascia : {1, 2, 6, 7, 288})
    EXPECT_EQ(LeggiCellaPrenotazione(t, fascia, 25, 1), "\u00A7");
  // Another day: 8:00 and from 14:00 closed, 9:00 to 13:00 open.
  EXPECT_EQ(LeggiCellaPrenotazione(t, 1, 26, 1), MarcaFasciaChiusa);
  for (int fascia = 2; fascia <= 6; ++fascia)
    EXPECT_EQ(LeggiCellaPrenotazione(t, fascia, 26, 1), "");
  EXPECT_EQ(LeggiCellaPrenotazione(t, 7, 26, 1), MarcaFasciaChiusa);
  EXPECT_EQ(LeggiCellaPrenotazione(t, 2, 25, 2), "");
  EXPECT_EQ(LeggiCellaPrenotazione(t, 1, 25, 3), MarcaFasciaChiusa);
  // Doctors 4 and 5 get no marks.
  for (int medico : {4, 5})
    for (int giorno = 1; giorno <= 31; ++giorno)
      for (int fascia = 1; fascia <= 288; ++fascia)
        ASSERT_EQ(LeggiCellaPrenotazione(t, fascia, giorno, medico), "");
}

TEST_F(ChiusureTest, UpdateKeepsBookingsInClosedSlotsAndListsThem) {
  AggiornaFerieOrari(t, false);
  ScriviCellaPrenotazione(t, 2, 12, 2, QStringLiteral("12|Visita||||"));
  ScriviCellaPrenotazione(t, 4, 12, 2, QStringLiteral("-1|Controllo||||"));
  // Doctor 2 takes 12/03 off, and doctor 3 no longer sees at 13:00.
  FerieRisorsePrenotazione[2] = QStringLiteral("12/03|");
  ScriviCellaPrenotazione(t, 6, 4, 3, QStringLiteral("7|Tardi||||"));
  for (int d = 1; d <= 7; ++d) OrarioStudio[3][size_t(d)][2] = 720;
  AggiornaFerieOrari(t, true);
  ASSERT_EQ(Messaggi().size(), 1);
  EXPECT_TRUE(Messaggi()[0].contains(
      QStringLiteral("Vi sono degli appuntamenti in giorni di ferie o fuori orario di studio: "
                     "12/03 N=2 Dr.2   12/03 N=4 Dr.2   04/03 N=6 Dr.3")))
      << Messaggi()[0].toStdString();
  EXPECT_EQ(LeggiCellaPrenotazione(t, 2, 12, 2), QStringLiteral("12|Visita||||"));
  EXPECT_EQ(LeggiCellaPrenotazione(t, 3, 12, 2), MarcaFasciaChiusa);
  EXPECT_EQ(LeggiCellaPrenotazione(t, 6, 5, 3), MarcaFasciaChiusa);
  EXPECT_EQ(LeggiCellaPrenotazione(t, 6, 4, 3), QStringLiteral("7|Tardi||||"));

  // The holiday removed: its marks go, the bookings stay, nothing to report.
  test::Porta().messaggi.clear();
  FerieRisorsePrenotazione[2].clear();
  AggiornaFerieOrari(t, true);
  EXPECT_EQ(Messaggi().size(), 1);  // doctor 3's booking at 13:00 is still outside the hours
  EXPECT_EQ(LeggiCellaPrenotazione(t, 3, 12, 2), QString());
  EXPECT_EQ(LeggiCellaPrenotazione(t, 1, 12, 2), MarcaFasciaChiusa);
  EXPECT_EQ(LeggiCellaPrenotazione(t, 2, 12, 2), QStringLiteral("12|Visita||||"));
  EXPECT_EQ(LeggiCellaPrenotazione(t, 4, 12, 2), QStringLiteral("-1|Controllo||||"));
}

}  // namespace
}  // namespace qo
