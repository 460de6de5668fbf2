// The appointment book's parameters file "SysAgenda.dat": a file written by hand line by line
// as the format describes it is read and written back byte for byte; a missing file gives the
// defaults of an empty data folder; a wrong version, an unreadable number and a file that
// cannot be written are reported; the rules of the two tables (holiday lists, office hours,
// the default tables) on cases worked out by hand.

#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/tools/booking_resources.h"
#include "office/appointments/appointment_parameters.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace qo {
namespace {

class ParametriAgendaFileTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    ASSERT_TRUE(QDir().mkpath(CartellaArchivi()));
  }
  static void ScriviFile(const QString& percorso, const QByteArray& dati) {
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(dati), dati.size());
  }
  static QByteArray LeggiFile(const QString& percorso) {
    QFile f(percorso);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << percorso.toStdString();
    return f.readAll();
  }
  QStringList Errori() const {
    QStringList t;
    for (const auto& m : test::Porta().messaggi) t << m.testo;
    return t;
  }
};

// The lines joined with CR LF, each line ended by it.
QByteArray Righe(const QList<QByteArray>& righe) {
  QByteArray dati;
  for (const QByteArray& r : righe) dati += r + "\r\n";
  return dati;
}

QList<QByteArray> Vuote(int n) {
  return QList<QByteArray>(n, QByteArray());
}

// One row of a block: its cells, ten empty lines and the marker.
QList<QByteArray> RigaBlocco(const QList<QByteArray>& celle) {
  return celle + Vuote(10) + QList<QByteArray>{"ScNfilVx9Ukj"};
}

// Two doctors, 30-minute slots from 7:00 to 19:00, "+" shown. Doctor 1 sees Monday to Friday
// 9:00-13:00 and has 01/01 and 24/12-26/12 off; doctor 2 only Saturday 8:30-12:00 in the second
// period (rows 3 and 4), so rows 1 and 2 are written with their labels only; doctor 2 has no
// holidays; doctors 3 to 5 have empty blocks. The name of doctor 2 holds "ò" (0xF2 in the code
// page).
QByteArray FileAMano() {
  QList<QByteArray> r = {
      "1", "2", "30", "0,29166667", "0,79166667", "Dott. Rossi", "Dott.ssa Nicol\xF2",
      "",  "",  "",   "1"};
  r += Vuote(60);
  r += "ScNfilVx9Ukj";
  // Doctor 1.
  r += "2";
  r += RigaBlocco({"dalle", "9:00", "9:00", "9:00", "9:00", "9:00", "", ""});
  r += RigaBlocco({"alle", "13:00", "13:00", "13:00", "13:00", "13:00", "", ""});
  r += "2";
  r += RigaBlocco({"01/01", ""});
  r += RigaBlocco({"24/12", "26/12"});
  // Doctor 2.
  r += "4";
  r += RigaBlocco({"dalle", "", "", "", "", "", "", ""});
  r += RigaBlocco({"alle", "", "", "", "", "", "", ""});
  r += RigaBlocco({"dalle", "", "", "", "", "", "8:30", ""});
  r += RigaBlocco({"alle", "", "", "", "", "", "12:00", ""});
  r += "";
  // Doctors 3 to 5.
  r += Vuote(6);
  return Righe(r);
}

TEST_F(ParametriAgendaFileTest, HandWrittenFileIsReadAndWrittenBackByteForByte) {
  const QString percorso = NomeFileAgenda();
  EXPECT_TRUE(percorso.endsWith(QStringLiteral("/SysAgenda.dat")));
  ScriviFile(percorso, FileAMano());
  RecParametriAgenda rec;
  PreparaTabelleAgenda(rec);
  ASSERT_TRUE(LeggiParametriAgenda(percorso, rec));
  EXPECT_TRUE(test::Porta().messaggi.empty()) << Errori().join(u'\n').toStdString();
  EXPECT_EQ(rec.numMedici, 2);
  EXPECT_EQ(rec.intervallo, 30);
  EXPECT_NEAR(rec.oraInizio * 1440, 420, 1e-3);
  EXPECT_NEAR(rec.oraFine * 1440, 1140, 1e-3);
  EXPECT_TRUE(rec.mostraPiu);
  EXPECT_EQ(rec.medici[0].nome, QStringLiteral("Dott. Rossi"));
  EXPECT_EQ(rec.medici[1].nome, QStringLiteral("Dott.ssa Nicolò"));
  EXPECT_EQ(rec.medici[0].orari[1][5], QStringLiteral("13:00"));
  EXPECT_EQ(rec.medici[1].orari[2][6], QStringLiteral("8:30"));
  EXPECT_EQ(rec.medici[0].ferie[1][1], QStringLiteral("26/12"));
  // The tables keep their least sizes: 6 office-hours rows, 100 holiday rows (more with a
  // count that asks for them).
  EXPECT_EQ(rec.medici[0].orari.size(), 6u);
  EXPECT_EQ(rec.medici[0].ferie.size(), 100u);
  EXPECT_EQ(rec.medici[4].orari[5][0], QStringLiteral("alle"));

  const QString copia = CartellaArchivi() + QStringLiteral("/copia.dat");
  ASSERT_TRUE(SalvaParametriAgenda(copia, rec));
  EXPECT_EQ(LeggiFile(copia), FileAMano());

  // Saving makes them the run's parameters.
  EXPECT_EQ(NumMedici, 2);
  EXPECT_EQ(IntervalloVisite, 30);
  EXPECT_TRUE(MostraPiuOk);
  EXPECT_EQ(NomeRisorsaPrenotazione(2), QStringLiteral("Dott.ssa Nicolò"));
  EXPECT_EQ(FerieRisorsaPrenotazione(1), QStringLiteral("01/01|24/12|25/12|26/12|"));
  EXPECT_EQ(FerieRisorsaPrenotazione(2), QString());
  EXPECT_EQ(OrarioStudio[1][1][1], 540);
  EXPECT_EQ(OrarioStudio[1][5][2], 780);
  EXPECT_EQ(OrarioStudio[1][6][1], 0);
  EXPECT_EQ(OrarioStudio[2][6][3], 510);
  EXPECT_EQ(OrarioStudio[2][6][4], 720);
  EXPECT_EQ(OrarioStudio[2][6][1], 0);
}

// Nothing reads the file at start: the first use in a run takes it, so a new run of the program
// does not find the book without doctors while the file holds them.
TEST_F(ParametriAgendaFileTest, FirstUseInARunLoadsTheStoredParameters) {
  EXPECT_FALSE(CaricaParametriAgendaSeServe());
  EXPECT_EQ(NumMedici, 0);
  ScriviFile(NomeFileAgenda(), FileAMano());
  ASSERT_TRUE(CaricaParametriAgendaSeServe());
  EXPECT_EQ(NumMedici, 2);
  EXPECT_EQ(IntervalloVisite, 30);
  EXPECT_EQ(FerieRisorsaPrenotazione(1), QStringLiteral("01/01|24/12|25/12|26/12|"));
  EXPECT_EQ(OrarioStudio[1][3][1], 540);
  // Loaded once: a later change of the file waits for the parameters window.
  ScriviFile(NomeFileAgenda(), QByteArray("1\r\n5\r\n"));
  EXPECT_TRUE(CaricaParametriAgendaSeServe());
  EXPECT_EQ(NumMedici, 2);
  // Another company without the file: the doctors of the company left are not kept.
  DirArchivi = DirDati + QStringLiteral("/AltraAzienda");
  ASSERT_TRUE(QDir().mkpath(DirArchivi));
  EXPECT_FALSE(CaricaParametriAgendaSeServe());
  EXPECT_EQ(NumMedici, 0);
  EXPECT_EQ(NomeRisorsaPrenotazione(1), QString());
  EXPECT_EQ(FerieRisorsaPrenotazione(1), QString());
  EXPECT_EQ(OrarioStudio[1][3][1], 0);
}

TEST_F(ParametriAgendaFileTest, MissingFileGivesTheDefaultsOfAnEmptyDataFolder) {
  RecParametriAgenda rec;
  PreparaTabelleAgenda(rec);
  EXPECT_FALSE(LeggiParametriAgenda(NomeFileAgenda(), rec));
  EXPECT_TRUE(test::Porta().messaggi.empty());
  EXPECT_EQ(rec.numMedici, 1);
  EXPECT_EQ(rec.intervallo, 60);
  EXPECT_NEAR(rec.oraInizio * 1440, 7 * 60, 1e-6);
  EXPECT_NEAR(rec.oraFine * 1440, 15 * 60, 1e-6);
  EXPECT_FALSE(rec.mostraPiu);
  for (const TabelleMedico& m : rec.medici) {
    EXPECT_TRUE(m.nome.isEmpty());
    EXPECT_EQ(UltimaRigaOrari(m.orari), 0);
    EXPECT_EQ(UltimaRigaFerie(m.ferie), 0);
  }
  // The run's values, when set, stand in for the missing file.
  NumMedici = 4;
  IntervalloVisite = 20;
  OraInizioAgenda = 8.5 / 24;
  EXPECT_FALSE(LeggiParametriAgenda(NomeFileAgenda(), rec));
  EXPECT_EQ(rec.numMedici, 4);
  EXPECT_EQ(rec.intervallo, 20);
  EXPECT_NEAR(rec.oraInizio * 24, 8.5, 1e-9);
  EXPECT_FALSE(LeggiParametriAgenda(QStringLiteral("  "), rec));
}

TEST_F(ParametriAgendaFileTest, WrongVersionAndBadNumbersAreReportedAndReadingGoesOn) {
  const QString percorso = NomeFileAgenda();
  QByteArray dati = FileAMano();
  dati.replace(0, 1, "2");
  dati.replace("\r\n30\r\n", "\r\ntrenta\r\n");
  ScriviFile(percorso, dati);
  RecParametriAgenda rec;
  PreparaTabelleAgenda(rec);
  ASSERT_TRUE(LeggiParametriAgenda(percorso, rec));
  const QStringList errori = Errori();
  ASSERT_EQ(errori.size(), 2) << errori.join(u'\n').toStdString();
  EXPECT_TRUE(errori[0].contains(QStringLiteral("Versione File Parametri errato")));
  EXPECT_TRUE(errori[1].contains(QStringLiteral("Dati numerici errati")));
  EXPECT_TRUE(errori[1].contains(percorso));
  // The bad slot length reads 0 and the control's range makes it 5; the rest is read.
  EXPECT_EQ(rec.intervallo, 5);
  EXPECT_EQ(rec.numMedici, 2);
  EXPECT_EQ(rec.medici[0].ferie[1][0], QStringLiteral("24/12"));
}

// A row count far larger than the file holds stops at the end of the file.
TEST_F(ParametriAgendaFileTest, RowCountLargerThanTheFileEndsAtItsEnd) {
  ScriviFile(NomeFileAgenda(),
             Righe(QList<QByteArray>{"1", "1", "60", "", "", "A", "", "", "", "", ""} + Vuote(60) +
                   QList<QByteArray>{"ScNfilVx9Ukj", "2000000000"}));
  RecParametriAgenda rec;
  PreparaTabelleAgenda(rec);
  ASSERT_TRUE(LeggiParametriAgenda(NomeFileAgenda(), rec));
  EXPECT_EQ(rec.medici[0].nome, QStringLiteral("A"));
  EXPECT_EQ(rec.medici[0].orari.size(), size_t(RigheTabellaMassime - 1));
}

TEST_F(ParametriAgendaFileTest, FileThatCannotBeWrittenLeavesTheRunsParameters) {
  RecParametriAgenda rec;
  PreparaTabelleAgenda(rec);
  rec.numMedici = 3;
  EXPECT_FALSE(SalvaParametriAgenda(DirDati + QStringLiteral("/manca/SysAgenda.dat"), rec));
  EXPECT_EQ(NumMedici, 0);
  EXPECT_FALSE(ParametriAgendaCaricati);
  ASSERT_EQ(test::Porta().messaggi.size(), 1u);
  EXPECT_TRUE(Errori()[0].contains(QStringLiteral("manca/SysAgenda.dat")));
  EXPECT_FALSE(SalvaParametriAgenda(QString(), rec));
}

// --- The rules of the tables.

TEST(ParametriAgendaTabelle, HolidayListsFromTheTable) {
  struct Caso {
    const char* nome;
    QString da, a;
    QString lista;
  };
  const Caso casi[] = {
      {"giorno", "25/12", "", "25/12|"},
      {"intervallo", "24/12", "26/12", "24/12|25/12|26/12|"},
      {"bisestile", "28/02", "01/03", "28/02|29/02|01/03|"},
      {"oltre fine anno", "20/12", "06/01", ""},
      {"digitato corto", "1/5", "", "01/05|"},
      {"fine senza inizio", "", "06/01", ""},
      {"fine non valida", "01/03", "abc", "01/03|"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    std::vector<RigaFerie> ferie(100);
    ferie[0] = {c.da, c.a};
    EXPECT_EQ(ListaFerieMedico(ferie), c.lista);
  }
}

TEST(ParametriAgendaTabelle, HolidayCellsAreNormalizedWhenTheListIsMade) {
  std::vector<RigaFerie> ferie(100);
  ferie[0] = {QStringLiteral("1/5"), QString()};
  ferie[1] = {QStringLiteral("abc"), QString()};
  ferie[2] = {QStringLiteral(" 2/6 "), QStringLiteral("3/6")};
  ferie[4] = {QStringLiteral("32/01"), QString()};
  ListaFerieMedico(ferie);
  EXPECT_EQ(ferie[0][0], QStringLiteral("01/05"));
  EXPECT_EQ(ferie[1][0], QString());
  EXPECT_EQ(ferie[2][0], QStringLiteral("02/06"));
  EXPECT_EQ(ferie[2][1], QStringLiteral("03/06"));
  EXPECT_EQ(ferie[4][0], QString());
  EXPECT_EQ(NormalizzaGiornoMese(QStringLiteral("29/02")), QStringLiteral("29/02"));
  EXPECT_EQ(NormalizzaGiornoMese(QStringLiteral("5")), QString());
  EXPECT_EQ(NormalizzaGiornoMese(QString()), QString());
}

TEST(ParametriAgendaTabelle, NationalHolidaysGoAfterTheLastFilledRow) {
  std::vector<RigaFerie> ferie(100);
  ferie[2] = {QStringLiteral("15/07"), QStringLiteral("31/07")};
  InserisciFestivita(ferie);
  EXPECT_EQ(ferie.size(), 100u);
  const char* attese[] = {"01/01", "06/01", "25/04", "01/05", "02/06",
                          "15/08", "01/11", "08/12", "25/12", "26/12"};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(ferie[size_t(3 + i)][0], QLatin1String(attese[i]));
    EXPECT_TRUE(ferie[size_t(3 + i)][1].isEmpty());
  }
  // Near the end the table grows to the last filled row + 30 (title row counted).
  std::vector<RigaFerie> piena(100);
  piena[89] = {QStringLiteral("10/10"), QString()};
  InserisciFestivita(piena);
  EXPECT_EQ(piena.size(), 100u);  // row 100 + 10 is still below the 101 rows
  EXPECT_EQ(piena[99][0], QStringLiteral("26/12"));
  std::vector<RigaFerie> oltre(100);
  oltre[90] = {QStringLiteral("10/10"), QString()};
  InserisciFestivita(oltre);
  EXPECT_EQ(oltre.size(), 120u);
  EXPECT_EQ(oltre[100][0], QStringLiteral("26/12"));
}

TEST(ParametriAgendaTabelle, DefaultOfficeHoursAndTheirMinutes) {
  std::vector<RigaOrarioStudio> orari(6);
  orari[4][7] = QStringLiteral("10:00");
  OrarioStudioDefault(orari, 7.0 / 24, 15.0 / 24);
  for (int d = 1; d <= 5; ++d) {
    EXPECT_EQ(orari[0][size_t(d)], QStringLiteral("07:00"));
    EXPECT_EQ(orari[1][size_t(d)], QStringLiteral("15:00"));
  }
  EXPECT_TRUE(orari[0][6].isEmpty());
  EXPECT_TRUE(orari[4][7].isEmpty());
  OrariStudioMedico m{};
  orari[2][1] = QStringLiteral("25:75");  // hours mod 24, minutes mod 60
  CaricaOrarioStudio(orari, m);
  EXPECT_EQ(m[1][1], 420);
  EXPECT_EQ(m[5][2], 900);
  EXPECT_EQ(m[1][3], 60 + 15);
  EXPECT_EQ(m[6][1], 0);
  EXPECT_EQ(UltimaRigaOrari(orari), 3);
}

}  // namespace
}  // namespace qo
