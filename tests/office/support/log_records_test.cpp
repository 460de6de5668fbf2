// The support log's files, rows and totals: a log written by hand in the stored line layout
// loaded, sorted and saved back byte for byte; the minute account worked out by hand; the
// summary of all customers beside the file of code 581; two stations adding rows to one log.

#include "office/support/support_log_records.h"

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "platform/file_io.h"
#include "platform/grid.h"

#include "support/child_processes.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Reads the raw bytes, so that line ends and Windows-1252 letters can be compared exactly. A file
// that cannot be opened gives an empty array, the same as an empty file.
QByteArray LeggiByte(const QString& percorso) {
  QFile f(percorso);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// Makes the folders of the path and replaces any earlier content. The file is closed on return, so
// the code under test can read it at once. A failed ASSERT leaves only this helper; the calling
// test goes on.
void ScriviByte(const QString& percorso, const QByteArray& dati) {
  QDir().mkpath(QFileInfo(percorso).absolutePath());
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(dati), dati.size());
}

// Sets the globals that the log functions read, after the base class has prepared the environment.
// The working date is fixed because the totals depend on it: 16/06/2024 counts as the future, and
// the last year starts on 16/06/2023.
class HotLineTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // Makes the data folder only, not "HL" inside it: the test of the first save needs that one to
    // be missing.
    QDir().mkpath(DirArchivi);
    // Working date 15/06/2024.
    DataPcOk = false;
    DataRiferimento = DataInDateTime(15, 6, 2024);
    AnnoLavoro = 2024;
    // Set again for each test, since some of them switch it to newest first.
    HotLineInversaOk = false;
  }
  QString Log(const QString& nome) const { return DirArchivi + QStringLiteral("/HL/") + nome; }
};

// A log in chronological order as another station wrote it: nine fields each closed by "|",
// CR LF, an accented letter in Windows-1252, a type-0 row with its type field empty.
const QByteArray LogAMano =
    "Precedente|01/01/2011 00:00:00|100|||||||\r\n"
    "Rossi|05/02/2024 11:00:00|20|5|1|Luca|Gest|6|Fattura \xe8 errata|\r\n"
    "Rossi|05/02/2024 11:00:00|7||1|Anna|Gest|6|stessa ora|\r\n"
    "Pacchetto 120|10/03/2024 09:30:00|120||||||ricarica|\r\n";

// Loading and saving without edits must not change a byte, whichever way the table is shown. The
// second pass reads the file that the first one saved.
TEST_F(HotLineTest, LogWrittenByHandLoadsSortsAndSavesBackByteForByte) {
  const QString percorso = Log(QStringLiteral("Z00123.hlt"));
  ScriviByte(percorso, LogAMano);
  // Codes are padded with zeros to five digits in the file name.
  EXPECT_EQ(PercorsoHotLine(QStringLiteral("123")), percorso);

  for (const bool inversa : {false, true}) {
    SCOPED_TRACE(inversa ? "newest first" : "oldest first");
    HotLineInversaOk = inversa;
    platform::ModelloGriglia t;
    QStringList buffer;
    ASSERT_TRUE(CaricaHotLine(t, buffer, QStringLiteral("123"), inversa, true));
    // The header, the four lines and two empty rows at the bottom, ready for new entries. The
    // empty rows are numbered too, which is why the numbers run to 6.
    ASSERT_EQ(t.Righe(), 4 + 3);
    ASSERT_EQ(t.Colonne(), 11);
    EXPECT_EQ(t.Cella(2, 0), QStringLiteral("Data"));
    EXPECT_EQ(t.Cella(10, 0), QStringLiteral("Codice"));
    const int primo = inversa ? 4 : 1;  // the row of the oldest line
    EXPECT_EQ(t.Cella(1, primo), QStringLiteral("Precedente"));
    EXPECT_EQ(t.Cella(8, primo), QString());
    // The stored line has no code field, so the column takes the code passed to the load.
    EXPECT_EQ(t.Cella(10, primo), QStringLiteral("123"));
    // The two rows of the same date and time keep their file order both ways.
    // Newest first the table shows them in the reverse of the file's order, which the save
    // turns back.
    const int a = inversa ? 3 : 2, b = inversa ? 2 : 3;
    EXPECT_EQ(t.Cella(3, a), QStringLiteral("20"));
    EXPECT_EQ(t.Cella(3, b), QStringLiteral("7"));
    // The byte E8 of the file must arrive as the accented letter, and the save below must turn it
    // back into one byte.
    EXPECT_EQ(t.Cella(9, a), QStringLiteral("Fattura è errata"));
    // Numbers: 1.. from the top oldest first; newest first the top row shows lines + 2.
    EXPECT_EQ(t.Cella(0, 1), inversa ? QStringLiteral("6") : QStringLiteral("1"));
    EXPECT_EQ(t.Cella(0, 6), inversa ? QStringLiteral("1") : QStringLiteral("6"));

    // The disk keeps the oldest row first even when the table shows the newest first.
    ASSERT_TRUE(SalvaHotLine(t, buffer, QStringLiteral("123"), true));
    EXPECT_EQ(LeggiByte(percorso), LogAMano);
  }
}

// The dates are compared as dates: as text "03/01/2024" would come before "15/03/2019". On the
// same day the time decides, so b at 09:00 precedes a at 10:20.
TEST_F(HotLineTest, SortPutsRowsInDateOrderAndEmptyDatesLast) {
  platform::ModelloGriglia t;
  RiempiTabellaHotLine(
      t,
      {QStringLiteral("c|03/01/2024 08:00:00|1|||||6||"), QStringLiteral("senza data||5|||||6||"),
       QStringLiteral("a|15/03/2019 10:20:00|1|||||6||"),
       QStringLiteral("b|15/03/2019 09:00:00|1|||||6||")},
      QStringLiteral("7"), false, true);
  EXPECT_EQ(t.Cella(1, 1), QStringLiteral("b"));
  EXPECT_EQ(t.Cella(1, 2), QStringLiteral("a"));
  EXPECT_EQ(t.Cella(1, 3), QStringLiteral("c"));
  EXPECT_EQ(t.Cella(1, 4), QStringLiteral("senza data"));
  // A row without a date is no intervention: not written back.
  QStringList buffer;
  ASSERT_TRUE(SalvaHotLine(t, buffer, QStringLiteral("7"), false));
  EXPECT_EQ(buffer.size(), 3);
}

TEST_F(HotLineTest, MissingLogAsksAndGivesEightEmptyRows) {
  porta().Rispondi(1);  // look again
  porta().Rispondi(2);  // then give up
  platform::ModelloGriglia t;
  QStringList buffer;
  EXPECT_FALSE(CaricaHotLine(t, buffer, QStringLiteral("55"), false, true));
  // The header and eight empty numbered rows: even without a log the caller gets a table it can
  // show.
  EXPECT_EQ(t.Righe(), 9);
  EXPECT_EQ(t.Cella(0, 8), QStringLiteral("8"));
  // One question for each failed attempt: the first answer made the load try again, the second
  // ended it.
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(
      QStringLiteral("Archivio HotLine Cliente non trovato, continuo a cercarlo?")));
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Z00055.hlt")));
}

// A separator, a colon or a space inside the code gives an empty path, and callers must treat that
// as no file. Spaces around the code are trimmed, and a code longer than five digits is kept
// whole.
TEST_F(HotLineTest, CodeThatIsNotAFileNameGivesNoPath) {
  EXPECT_TRUE(PercorsoHotLine(QStringLiteral("../../x")).isEmpty());
  EXPECT_TRUE(PercorsoHotLine(QStringLiteral("12/3")).isEmpty());
  EXPECT_TRUE(PercorsoHotLine(QStringLiteral("1 2")).isEmpty());
  EXPECT_TRUE(PercorsoHotLine(QStringLiteral("1:2")).isEmpty());
  EXPECT_EQ(PercorsoHotLine(QStringLiteral(" 123456 ")), Log(QStringLiteral("Z123456.hlt")));
  platform::ModelloGriglia t;
  RiempiTabellaHotLine(t, {QStringLiteral("x|01/01/2024|1|||||6||")}, QStringLiteral("x"), false,
                       true);
  QStringList buffer;
  // Without a path the save must return false, write nothing and tell the user once.
  EXPECT_FALSE(SalvaHotLine(t, buffer, QStringLiteral("../evil"), true));
  EXPECT_FALSE(QFile::exists(DirArchivi + QStringLiteral("/evil.hlt")));
  EXPECT_EQ(porta().messaggi.size(), 1u);
}

// The insert writes to disk by itself, with no separate save, and makes the missing "HL" folder on
// the way.
TEST_F(HotLineTest, FirstSaveCreatesTheLogFolder) {
  ASSERT_FALSE(QDir(DirArchivi + QStringLiteral("/HL")).exists());
  platform::ModelloGriglia t;
  // Filling from no lines still gives empty rows, and the insert takes the first of them.
  RiempiTabellaHotLine(t, {}, QStringLiteral("9"), false, true);
  RigaHotLine r;
  r.Descrizione = QStringLiteral("Verdi");
  r.DataOra = QStringLiteral("14/06/2024 10:00:00");
  r.Minuti = QStringLiteral("12");
  r.TipoIntervento = QStringLiteral("6");
  int riga = 0;
  QStringList buffer, letto;
  // letto is empty because no log had been read before. On success riga receives the table row of
  // the new entry.
  ASSERT_TRUE(InserisciRigaHotLine(t, buffer, QStringLiteral("9"), false, r, letto, riga));
  EXPECT_EQ(riga, 1);
  EXPECT_EQ(LeggiByte(Log(QStringLiteral("Z00009.hlt"))),
            QByteArray("Verdi|14/06/2024 10:00:00|12|||||6||\r\n"));
}

// --- Totals.

// A stored line from its nine fields.
QString Linea(const char* descrizione, const char* data, const char* minuti, const char* gratis,
              const char* chiamate, const char* consulente, const char* tipo) {
  // The program and the notes, seventh and ninth fields, stay empty here.
  QStringList campi;
  for (const char* c : {descrizione, data, minuti, gratis, chiamate, consulente, "", tipo, ""})
    campi << QString::fromUtf8(c);
  // Each field is closed by "|", not just separated, so the join needs one more at the end.
  return campi.join(u'|') + u'|';
}

// The rows are out of date order on purpose, and between them cover packages, an allowance, free
// and charged calls, a future call, a previous balance and a row without a date. The returned
// pointer is the caller's own table, so the call can be nested in the calculation.
platform::ModelloGriglia* TabellaTotali(platform::ModelloGriglia& t) {
  // Fields: description, date, minutes, free, calls, consultant, program, type, notes.
  RiempiTabellaHotLine(t,
                       {
                           Linea("Pacchetto 120", "10/01/2024 09:00:00", "120", "", "", "", "1"),
                           Linea("Abbuono", "20/01/2024 10:00:00", "30", "30", "", "", "4"),
                           Linea("Rossi", "05/02/2024 11:00:00", "20", "5", "1", "Luca", "6"),
                           Linea("Rossi", "10/03/2024 12:00:00", "10", "10", "1", "Anna", "5"),
                           Linea("Mail", "11/03/2024 08:00:00", "5", "5", "", "", "8"),
                           Linea("Rossi", "01/06/2023 09:00:00", "40", "", "2", "Piero", "9"),
                           Linea("Domani", "16/06/2024 10:00:00", "15", "", "1", "Zeno", "6"),
                           Linea("Pacchetto gratis", "01/02/2024 16:00:00", "60", "", "", "", "2"),
                           Linea("Precedente", "01/01/2011 00:00:00", "100", "", "", "", ""),
                           Linea("Nota senza data", "", "999", "", "", "", "6"),
                       },
                       QStringLiteral("1"), false, false);
  return &t;
}

TEST_F(HotLineTest, TotalsWorkedOutByHand) {
  platform::ModelloGriglia t;
  CalcolaTotaliHotLine(*TabellaTotali(t));
  // The calculation returns nothing: it leaves its results in this global and in the four minute
  // globals checked at the end, so each calculation overwrites the one before.
  const TotaliMinutiHotLine& r = TotaliHotLineCorrenti;
  EXPECT_EQ(r.Precedente, 100);
  EXPECT_EQ(r.Ricariche, 120);
  EXPECT_EQ(r.PacchettiGratis, 60);
  EXPECT_EQ(r.Scaduti, 0);
  EXPECT_EQ(r.Abbuoni, 30);
  // The call of tomorrow is included with its 15 minutes. Packages, the allowance and the 999
  // minutes of the undated row are not.
  EXPECT_EQ(r.Durata, 20 + 10 + 5 + 40 + 15);
  // The first 30 is the allowance, which counts as free minutes without being part of the
  // duration.
  EXPECT_EQ(r.Gratis, 30 + 5 + 10 + 5);
  // The rows of types 5 and 8 are wholly free, so they add nothing here.
  EXPECT_EQ(r.Addebitati, (20 - 5) + 40 + 15);
  // Types 6 and 9 from 16/06/2023 (working date less 365 days): the row of 01/06/2023 is out.
  EXPECT_EQ(r.UltimoAnno, 20 + 15);
  // The type-5 row also has one call, but it is not counted: only the rows of Luca, Piero and Zeno
  // are.
  EXPECT_EQ(r.Chiamate, 1 + 2 + 1);
  // 120 + 60 + 50 - 0 - 90.
  EXPECT_EQ(r.Rimanenti, 140);
  // The assistance of tomorrow is not the last one; the last is the type-5 row of 10/03.
  EXPECT_EQ(r.UltimaAssistenza, QStringLiteral("A 10/03/2024 12:00:00"));
  EXPECT_EQ(r.UltimoTipo, 5);
  // 01/01/2011 to 10/03/2024, both counted: 4817 days + 1.
  EXPECT_EQ(r.NumGiorni, 4818);
  // The renewal is the latest package by date, even a free one: the type-2 row of 01/02 wins over
  // the purchase of 10/01. The expiry is one year later.
  EXPECT_EQ(r.UltimoRinnovo, QStringLiteral("01/02/2024"));
  EXPECT_EQ(r.ScadenzaRinnovo, QStringLiteral("01/02/2025"));
  EXPECT_EQ(ErogatiHotLine, 90);
  EXPECT_EQ(AcquistatiHotLine, 120);
  // 60 minutes of free packages and 50 of free minutes, the latter including the allowance.
  EXPECT_EQ(RegalatiHotLine, 110);
  EXPECT_EQ(ScadutiHotLine, 0);
  // The row without a date is passed over and not reported as an error.
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(HotLineTest, TotalsEdgeCases) {
  struct Caso {
    const char* nome;
    QStringList righe;
    QString scadenza;
    int giorni;
    bool errore;
  };
  // 29/02/2025 does not exist, so the first case expects an empty expiry instead of a neighbouring
  // day. In the last case the unreadable minutes count 0, but the row is still an assistance:
  // first and last day are the same, which makes 1 day.
  const std::vector<Caso> casi = {
      {"renewal on 29 February has no expiry",
       {Linea("P", "29/02/2024 10:00:00", "60", "", "", "", "1")},
       QString(),
       0,
       false},
      {"packages only: no days, no last assistance",
       {Linea("P", "01/03/2024 10:00:00", "60", "", "", "", "1"),
        Linea("G", "02/03/2024 10:00:00", "30", "", "", "", "2")},
       QStringLiteral("02/03/2025"),
       0,
       false},
      {"bad number counts 0 and is reported",
       {Linea("R", "01/03/2024 10:00:00", "dieci", "", "1", "L", "6")},
       QString(),
       1,
       true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // The messages pile up across the cases, so without this the later checks would see those of
    // an earlier case.
    porta().messaggi.clear();
    platform::ModelloGriglia t;
    RiempiTabellaHotLine(t, c.righe, QStringLiteral("1"), false, false);
    CalcolaTotaliHotLine(t);
    EXPECT_EQ(TotaliHotLineCorrenti.ScadenzaRinnovo, c.scadenza);
    EXPECT_EQ(TotaliHotLineCorrenti.NumGiorni, c.giorni);
    // Days and last assistance go together: with packages only, both stay empty.
    EXPECT_EQ(TotaliHotLineCorrenti.UltimaAssistenza.isEmpty(), c.giorni == 0);
    EXPECT_EQ(!porta().messaggi.empty(), c.errore);
    if (c.errore) {
      EXPECT_EQ(TotaliHotLineCorrenti.Durata, 0);
      EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("CalcolaTotali HotLine")));
    }
  }
}

TEST_F(HotLineTest, MinuteFormats) {
  // The minutes are right-aligned in seven characters and followed by hours and minutes: 125 = 2 *
  // 60 + 5.
  EXPECT_EQ(MinutiTesto(125), QStringLiteral("    125   02:05"));
  EXPECT_EQ(MinutiTesto(2.5), QStringLiteral("      2   00:02"));  // half to even
  // The hours do not wrap at 24: 1500 / 60 = 25.
  EXPECT_EQ(MinutiTesto(1500), QStringLiteral("   1500   25:00"));
  // The sign is shown on both parts, and the hours and minutes are worked out from the absolute
  // value.
  EXPECT_EQ(MinutiTesto(-125), QStringLiteral("   -125  -02:05"));
  EXPECT_EQ(MinutiTestoNonZero(0), QString());
  EXPECT_EQ(NumeroTesto7(42), QStringLiteral("     42"));
  // A blank value drops the label with it, so no label is left standing without its number.
  EXPECT_EQ(EtichettaValore(QStringLiteral("Ultima HL   "), QStringLiteral("  ")), QString());
  EXPECT_EQ(EtichettaValore(QStringLiteral("X "), QStringLiteral("1")), QStringLiteral("X 1"));
}

// --- Summary.

TEST_F(HotLineTest, SummarySkipsItsOwnFileAndKeepsTheOtherCustomers) {
  // Customers 1 and 600 lie on either side of 581, so the run must skip that file and carry on
  // after it.
  ScriviByte(Log(QStringLiteral("Z00001.hlt")),
             "a|01/01/2024 10:00:00|5||1|L||6||\r\n"
             "b|02/01/2024 10:00:00|6||1|L||6||\r\n");
  // The empty last line is not a row: the message must count 3 interventions, not 4.
  ScriviByte(Log(QStringLiteral("Z00600.hlt")), "c|03/01/2024 10:00:00|7||1|L||9||\r\n\r\n");
  // An earlier summary in the file of code 581: never taken in again.
  ScriviByte(Log(QStringLiteral("Z00581.hlt")), "old|01/01/2020 10:00:00|1||1|L||6||0001|\r\n");
  // The codes are tried up to 700. Each row copied gets its customer's code as a tenth field in
  // four digits, 1 becoming "0001", after the nine fields of a normal line.
  CreaRiepilogoHotLine(700);
  EXPECT_EQ(LeggiByte(Log(QStringLiteral("Z00581.hlt"))),
            QByteArray("a|01/01/2024 10:00:00|5||1|L||6||0001|\r\n"
                       "b|02/01/2024 10:00:00|6||1|L||6||0001|\r\n"
                       "c|03/01/2024 10:00:00|7||1|L||9||0600|\r\n"));
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_EQ(porta().messaggi.back().testo,
            QStringLiteral("Riepilogo effettuato su 2 clienti per un totale di 3 interventi"));
  // Read as a log, the summary tells whose each row is.
  platform::ModelloGriglia t;
  QStringList buffer;
  ASSERT_TRUE(CaricaHotLine(t, buffer, CodiceRiepilogoHotLine, false, true));
  // The code stored in the line wins over the code passed to the load. Row 3 is the latest by
  // date, from customer 600.
  EXPECT_EQ(t.Cella(10, 3), QStringLiteral("0600"));
  // Saved from the log window, the summary stays a summary.
  ASSERT_TRUE(SalvaHotLine(t, buffer, CodiceRiepilogoHotLine, true));
  EXPECT_FALSE(RiepilogoHotLineECliente());
  EXPECT_EQ(LeggiByte(Log(QStringLiteral("Z00581.hlt"))),
            QByteArray("a|01/01/2024 10:00:00|5||1|L||6||0001|\r\n"
                       "b|02/01/2024 10:00:00|6||1|L||6||0001|\r\n"
                       "c|03/01/2024 10:00:00|7||1|L||9||0600|\r\n"));
  CancellaRiepilogoHotLine();
  EXPECT_FALSE(QFile::exists(Log(QStringLiteral("Z00581.hlt"))));
}

// Lines of nine fields, with no customer code at the end, mark the file as a real customer's log.
// Both creating and deleting the summary must then leave it alone, with one message each.
TEST_F(HotLineTest, SummaryRefusesToOverwriteOrDeleteTheLogOfCustomer581) {
  const QByteArray log581 = "Bianchi|01/01/2024 10:00:00|5||1|L||6||\r\n";
  ScriviByte(Log(QStringLiteral("Z00581.hlt")), log581);
  ScriviByte(Log(QStringLiteral("Z00001.hlt")), "a|01/01/2024 10:00:00|5||1|L||6||\r\n");
  CreaRiepilogoHotLine(700);
  CancellaRiepilogoHotLine();
  EXPECT_EQ(LeggiByte(Log(QStringLiteral("Z00581.hlt"))), log581);
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("0581")));
}

// A total of 0 interventions is printed as empty text, hence the two spaces in the expected
// message.
TEST_F(HotLineTest, SummaryWithNoCustomersShowsEmptyCount) {
  CreaRiepilogoHotLine(0);
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_EQ(porta().messaggi.back().testo,
            QStringLiteral("Riepilogo effettuato su 0 clienti per un totale di  interventi"));
}

// --- Two stations.

constexpr int RigheStazione = 15;

// A name of its own lets the parent test start exactly one test of this program as a child
// process.
class HotLineStazione : public HotLineTest {};

// The work of one station, run in a child process. The DISABLED_ prefix keeps it out of ordinary
// runs, where the environment variables it needs are not set.
TEST_F(HotLineStazione, DISABLED_Esegui) {
  // Replaces the folder prepared by SetUp with the parent's, so that both stations write the same
  // log.
  DirArchivi = qEnvironmentVariable("QO_HL_ARCHIVI");
  ASSERT_FALSE(DirArchivi.isEmpty());
  const QString stazione = qEnvironmentVariable("QO_HL_STAZIONE");
  // Station B works newest first and A oldest first, so the rows of both table orders meet in one
  // file.
  HotLineInversaOk = stazione == QLatin1String("B");
  const QString percorso = PercorsoHotLine(QStringLiteral("77"));
  for (int i = 0; i < RigheStazione; ++i) {
    // Each station works on the log as it read it at its own opening; the other station
    // may add rows before this one inserts.
    QStringList letto;
    // On the first turn the log may not exist yet. It is then taken as empty, without the question
    // that CaricaHotLine would ask.
    if (QFile::exists(percorso)) ASSERT_TRUE(platform::LeggiRigheTesto(percorso, letto));
    platform::ModelloGriglia t;
    RiempiTabellaHotLine(t, letto, QStringLiteral("77"), HotLineInversaOk, true);
    RigaHotLine r;
    r.Descrizione = stazione + QLatin1Char('-') + QString::number(i);
    // The turn number becomes the minute, from 10:00 to 10:14, so both stations use the same times
    // and equal dates must not hide a row. All the texts share one day, which lets the parent
    // check the order by comparing them as text.
    r.DataOra = QStringLiteral("14/06/2024 10:%1:00").arg(i, 2, 10, QLatin1Char('0'));
    r.Minuti = QStringLiteral("3");
    r.TipoIntervento = QStringLiteral("6");
    int riga = 0;
    QStringList buffer;
    // letto tells the insert what this station had seen, so that rows added to the file since then
    // are kept.
    ASSERT_TRUE(
        InserisciRigaHotLine(t, buffer, QStringLiteral("77"), HotLineInversaOk, r, letto, riga));
  }
}

// Runs both stations at once on one log, then reads it back. The count of 30 lines excludes rows
// written twice, and the search for each description excludes lost ones.
TEST_F(HotLineStazione, TwoStationsAddingRowsToOneLogLoseNone) {
  test::ProcessiFigli figli;
  for (const char* s : {"A", "B"})
    figli.Avvia(QStringLiteral("HotLineStazione.DISABLED_Esegui"),
                {{QStringLiteral("QO_HL_ARCHIVI"), DirArchivi},
                 {QStringLiteral("QO_HL_STAZIONE"), QString::fromLatin1(s)}});
  figli.AttendiTutti(120000);
  platform::ModelloGriglia t;
  QStringList buffer;
  ASSERT_TRUE(CaricaHotLine(t, buffer, QStringLiteral("77"), false, true));
  QSet<QString> descrizioni;
  // Stops at the last dated row, leaving out the empty ones at the bottom of the table.
  for (int r = 1; r <= UltimaRigaDatataHotLine(t); ++r) descrizioni.insert(t.Cella(1, r));
  EXPECT_EQ(buffer.size(), 2 * RigheStazione);
  for (const char* s : {"A", "B"})
    for (int i = 0; i < RigheStazione; ++i)
      EXPECT_TRUE(descrizioni.contains(QString::fromLatin1(s) + u'-' + QString::number(i)))
          << s << i;
  // Still in chronological order on the disk.
  for (int i = 1; i < buffer.size(); ++i)
    EXPECT_LE(RigaHotLineDaTesto(buffer[i - 1], {}).DataOra,
              RigaHotLineDaTesto(buffer[i], {}).DataOra);
}

// The save compares three states: the lines as opened, the table as edited and the file as it is
// now. Only this station's own change, 5 minutes to 8, is applied to the file, and the other
// station's row stays.
TEST_F(HotLineTest, SavingEditsKeepsRowsAnotherStationAddedMeanwhile) {
  const QString percorso = Log(QStringLiteral("Z00005.hlt"));
  ScriviByte(percorso, "a|01/01/2024 10:00:00|5||1|L||6||\r\n");
  platform::ModelloGriglia t;
  QStringList buffer;
  ASSERT_TRUE(CaricaHotLine(t, buffer, QStringLiteral("5"), false, true));
  // A separate copy of the lines as opened, because buffer is also handed to the save as its
  // working list.
  QStringList aperto = buffer;
  // Another station adds a row; this one corrects its first row in place.
  ScriviByte(percorso,
             "a|01/01/2024 10:00:00|5||1|L||6||\r\n"
             "altra|02/01/2024 10:00:00|9||1|M||6||\r\n");
  t.ImpostaCella(3, 1, QStringLiteral("8"));
  ASSERT_TRUE(SalvaModificheHotLine(t, buffer, QStringLiteral("5"), false, aperto));
  EXPECT_EQ(LeggiByte(percorso), QByteArray("a|01/01/2024 10:00:00|8||1|L||6||\r\n"
                                            "altra|02/01/2024 10:00:00|9||1|M||6||\r\n"));
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// A plain file named "HL" makes it impossible to create the folder. The insert must return false,
// leave riga at 0 and show a message, so that the user does not take the row as stored.
TEST_F(HotLineTest, LogFolderThatCannotBeMadeFailsTheSaveAndSaysSo) {
  // A file where the log folder should be.
  ScriviByte(DirArchivi + QStringLiteral("/HL"), "x");
  platform::ModelloGriglia t;
  RiempiTabellaHotLine(t, {}, QStringLiteral("3"), false, true);
  RigaHotLine r;
  r.Descrizione = QStringLiteral("x");
  r.DataOra = QStringLiteral("14/06/2024 10:00:00");
  int riga = 0;
  QStringList buffer, letto;
  EXPECT_FALSE(InserisciRigaHotLine(t, buffer, QStringLiteral("3"), false, r, letto, riga));
  EXPECT_EQ(riga, 0);
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Hot Line")))
      << porta().messaggi[0].testo.toStdString();
}

// One insert has to carry three changes to the disk: the row emptied here disappears, the other
// station's row is kept and the new one is added, all in date order.
TEST_F(HotLineTest, InsertingKeepsARowEmptiedInTheTableAndAnotherStationsRow) {
  const QString percorso = Log(QStringLiteral("Z00006.hlt"));
  ScriviByte(percorso,
             "a|01/01/2024 10:00:00|5||1|L||6||\r\n"
             "b|02/01/2024 10:00:00|6||1|L||6||\r\n");
  platform::ModelloGriglia t;
  QStringList buffer;
  ASSERT_TRUE(CaricaHotLine(t, buffer, QStringLiteral("6"), false, true));
  // Kept apart from buffer so that the insert can tell a row deleted here from one it had not yet
  // seen.
  QStringList letto = buffer;
  // "Cancella riga" on the first row; meanwhile another station adds a row.
  for (int c = 1; c < ColonneHotLine; ++c) t.ImpostaCella(c, 1, QString());
  ScriviByte(percorso,
             "a|01/01/2024 10:00:00|5||1|L||6||\r\n"
             "b|02/01/2024 10:00:00|6||1|L||6||\r\n"
             "altra|03/01/2024 10:00:00|9||1|M||6||\r\n");
  RigaHotLine nuova;
  nuova.Descrizione = QStringLiteral("nuova");
  nuova.DataOra = QStringLiteral("04/01/2024 10:00:00");
  nuova.Minuti = QStringLiteral("2");
  nuova.TipoIntervento = QStringLiteral("6");
  int riga = 0;
  ASSERT_TRUE(InserisciRigaHotLine(t, buffer, QStringLiteral("6"), false, nuova, letto, riga));
  EXPECT_EQ(LeggiByte(percorso), QByteArray("b|02/01/2024 10:00:00|6||1|L||6||\r\n"
                                            "altra|03/01/2024 10:00:00|9||1|M||6||\r\n"
                                            "nuova|04/01/2024 10:00:00|2|||||6||\r\n"));
  // After the insert letto holds the lines just written, other station's row included, ready to be
  // the starting point of the next insert.
  EXPECT_EQ(letto, buffer);
}

}  // namespace
}  // namespace qo
