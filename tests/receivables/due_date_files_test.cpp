// The due-date books: their files byte for byte, the older layouts, the documents' due
// dates written, listed, paid and removed, damaged files left as they were, and several
// stations writing into one book at once.

#include "receivables/due_date_entries.h"
#include "receivables/due_date_files.h"

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "support/child_processes.h"
#include "support/file_helpers.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::LeggiByte;

// Each line gets its own "\r\n", the last one too, so Righe({"a", ""}) gives "a\r\n\r\n". A
// closing "" in a list therefore stands for an empty last field, and leaving it out would make the
// expected file one line short.
QByteArray Righe(std::initializer_list<const char*> righe) {
  QByteArray b;
  for (const char* r : righe) b += QByteArray(r) + "\r\n";
  return b;
}

// Opened without QIODevice::Text, so Qt writes the "\r\n" pairs as given. The file is closed when
// f goes out of scope, before the caller reads the book. A failed ASSERT here leaves only this
// helper: the test is marked as failed but its next lines still run.
void ScriviByte(const QString& percorso, const QByteArray& dati) {
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(dati), dati.size());
}

class ScadenzariTest : public test::AmbienteTest {
 protected:
  // The base class sets up first, so the values given here stand over whatever it sets. The
  // working year is fixed because loading a book moves yearly due dates into it, and the results
  // must not hang on today's date.
  void SetUp() override {
    AmbienteTest::SetUp();
    ConversioneDescrizioni = 1;  // annotations kept as written
    AnnoLavoro = 2024;
  }
  // The path is built from DirArchivi at each call, so it follows the directory in force at that
  // moment.
  QString Libro(const char* nome) const { return DirArchivi + QLatin1Char('/') + nome; }
};

// Two instalments of invoice 12 of 15/01/2024 and a credit note: the appended file, then the
// same book loaded and saved again, sorted by date, byte for byte.
TEST_F(ScadenzariTest, DocumentDueDatesWrittenAndRewrittenByteForByte) {
  // The text holds a count, then a date and an amount for each instalment. The March instalment
  // comes first on purpose: the numbering 1/2, 2/2 follows the order of the text, while the later
  // save sorts by date, so the two orders can be told apart.
  ASSERT_TRUE(AggiornaScadenzeDocumento(QStringLiteral("2|15/03/2024|610,00|15/02/2024|610,50|"),
                                        QStringLiteral("  Rossi Mario "), QStringLiteral("12"),
                                        QString(), QStringLiteral("7"), 1.0, 15, 1, 2024, false,
                                        false, 3, 0));
  // The factor -1.0 turns 1.234,50 into -1234.5 for the credit note, and the second flag posts it
  // as already paid on the date given last.
  ASSERT_TRUE(AggiornaScadenzeDocumento(QStringLiteral("1|20/02/2024|1.234,50|"),
                                        QStringLiteral("Bianchi"), QStringLiteral("4(B)"),
                                        QStringLiteral(" - Roma"), QString(), -1.0, 10, 2, 2024,
                                        false, true, 3, CodificaData(20, 2, 2024)));
  // After the mark "311" each entry takes nine lines: day, month, year, amount with a decimal
  // point, annotation, kind, paid mark, payment date and notes. The name is trimmed, while the
  // suffix " - Roma" keeps its leading blank.
  const QByteArray scritto = Righe({"311",
                                    "15", "3", "2024", "610", "1/2 F 12 del 15/01/2024 Rossi Mario",
                                    "R.12", " ", "0", "7",
                                    "15", "2", "2024", "610.5", "2/2 F 12 del 15/01/2024 Rossi Mario",
                                    "R.12", " ", "0", "7",
                                    "20", "2", "2024", "-1234.5",
                                    "1/1 F 4(B) del 10/02/2024 Bianchi - Roma", "R.4(B)", "P",
                                    "1012090", ""});
  EXPECT_EQ(LeggiByte(Libro("GSCA0003.DAT")), scritto);
  // Writing to book 3 also makes it the current book. CaricaScadenze takes no book number, so the
  // load below depends on this.
  EXPECT_EQ(ScadenzarioCorrente, QStringLiteral("0003"));

  ASSERT_TRUE(CaricaScadenze());
  ASSERT_EQ(ElencoScadenze.size(), 3);
  EXPECT_EQ(ElencoScadenze[0].SM, 2);
  EXPECT_EQ(ElencoScadenze[0].SG, 15);
  EXPECT_EQ(ElencoScadenze[1].SG, 20);
  EXPECT_DOUBLE_EQ(ElencoScadenze[1].IMPORTO, -1234.5);
  // The two dates are coded differently. The payment date is day + month × 35 + year × 500, so
  // 20/02/2024 gives 20 + 70 + 1012000 = 1012090, the number in the file. The due date's Rd uses
  // 31 and 372 instead, and mixing the two would give wrong dates.
  EXPECT_EQ(ElencoScadenze[1].DataPag, 20 + 2 * 35 + 2024 * 500);
  EXPECT_EQ(ElencoScadenze[2].Rd, 15 + 3 * 31 + 2024 * 372);
  ASSERT_TRUE(SalvaScadenze());
  // The entries now stand as 15/02, 20/02 and 15/03. Each keeps its instalment number, so 2/2
  // comes before 1/2.
  EXPECT_EQ(LeggiByte(Libro("GSCA0003.DAT")),
            Righe({"311",
                   "15", "2", "2024", "610.5", "2/2 F 12 del 15/01/2024 Rossi Mario", "R.12", " ",
                   "0", "7",
                   "20", "2", "2024", "-1234.5", "1/1 F 4(B) del 10/02/2024 Bianchi - Roma",
                   "R.4(B)", "P", "1012090", "",
                   "15", "3", "2024", "610", "1/2 F 12 del 15/01/2024 Rossi Mario", "R.12", " ",
                   "0", "7"}));
  // The safety copy holds the file as it was before.
  EXPECT_EQ(LeggiByte(Libro("GSCA0003.Old")), scritto);
}

TEST_F(ScadenzariTest, NameFirstBatchOutputKindsAndEmptyPlan) {
  // With both switches on, the annotation begins with the name and the batch output's kinds are
  // "ACC." and "SALDO" instead of "R." and the document number.
  ScadenzeNomePrimaOk = true;
  DatiRibaInScadenzeOk = true;
  // A plan with a count of 0 is a success with nothing to write, and it must not create an empty
  // book.
  EXPECT_TRUE(AggiornaScadenzeDocumento(QStringLiteral("0|"), QStringLiteral("Rossi"),
                                        QStringLiteral("1"), {}, {}, 1.0, 1, 1, 2024, true, false,
                                        5, 0));
  EXPECT_FALSE(QFile::exists(Libro("GSCA0001.DAT")));
  // The batch output writes into book 1 whatever book it is given; "ACC." then "SALDO".
  ASSERT_TRUE(AggiornaScadenzeDocumento(QStringLiteral("2|31/01/2024|5|29/02/2024|5|"),
                                        QStringLiteral("Rossi"), QStringLiteral("1"), {}, {}, 1.0,
                                        1, 1, 2024, true, false, 5, 0));
  ASSERT_TRUE(CaricaScadenze());
  ASSERT_EQ(ElencoScadenze.size(), 2);
  EXPECT_EQ(ElencoScadenze[0].Annotz, QStringLiteral("Rossi - 1/2 F 1 del 01/01/2024"));
  EXPECT_EQ(ElencoScadenze[0].TIPOSC, QStringLiteral("ACC."));
  EXPECT_EQ(ElencoScadenze[1].TIPOSC, QStringLiteral("SALDO"));
  // The switches are globals, so the test puts them back by hand.
  DatiRibaInScadenzeOk = false;
  ScadenzeNomePrimaOk = false;
}

// A due date that is no date, or an amount that is no number, posts nothing of the document.
TEST_F(ScadenzariTest, BadDueDateTextWritesNothing) {
  // The cases are a month 13 in the second instalment, a count of 2 followed by one instalment
  // only, and an amount in letters.
  for (const char* testo : {"2|15/02/2024|10,00|31/13/2024|10,00|", "2|15/02/2024|10,00|",
                            "1|15/02/2024|dieci|"}) {
    SCOPED_TRACE(testo);
    EXPECT_FALSE(AggiornaScadenzeDocumento(QString::fromUtf8(testo), QStringLiteral("Rossi"),
                                           QStringLiteral("1"), {}, {}, 1.0, 1, 1, 2024, false,
                                           false, 1, 0));
    // In the first two cases the first instalment is good, yet no file appears: the whole text has
    // to be checked before the first entry is written.
    EXPECT_FALSE(QFile::exists(Libro("GSCA0001.DAT")));
  }
  // One message for each refused text, and the first of them names the instalment at fault, 2/2,
  // rather than the document alone.
  EXPECT_EQ(porta().testiMostrati().size(), 3);
  EXPECT_TRUE(porta().testiMostrati().first().contains(QStringLiteral("2/2")));
}

TEST_F(ScadenzariTest, OlderLayoutsAndYearlyRollOver) {
  // Against 2025, the entries of 2023 and 2020 are past and the one of 05/05/2025 is not, so the
  // same book shows both a moved entry and one left alone. 2025 also has no 29 February.
  AnnoLavoro = 2025;
  // "333": seven lines per entry, no payment date or notes. An amount with the letter "E"
  // beyond its 10th character is in exponent notation.
  ScriviByte(Libro("GSCA0001.DAT"), Righe({"333", "10", "5", "2023", "99.9", "Affitto",
                                           "ANNUALE", "P", "29", "2", "2020", "2.3456", "Bisestile",
                                           "ANNUALE", "P", "5", "5", "2025", "1.23456789012E+3",
                                           "Altro", "ANNUALE", "P"}));
  // Chooses the book that the next load reads, since the file was put there directly and not
  // through a call that names a book.
  ImpostaScadenzario(1);
  ASSERT_TRUE(CaricaScadenze());
  ASSERT_EQ(ElencoScadenze.size(), 3);
  // Past yearly due dates come into the working year, unpaid; 29 February becomes the 28th
  // of a year without one.
  EXPECT_EQ(ElencoScadenze[0].Annotz, QStringLiteral("Bisestile"));
  // The order is that of the dates after the move: 28/02, 05/05 and 10/05/2025. In the file the
  // entry of 10/05 came first.
  EXPECT_EQ(ElencoScadenze[0].SG, 28);
  EXPECT_EQ(ElencoScadenze[0].SM, 2);
  EXPECT_EQ(ElencoScadenze[0].SA, 2025);
  EXPECT_EQ(ElencoScadenze[0].Pagato, QChar(u' '));
  EXPECT_DOUBLE_EQ(ElencoScadenze[0].IMPORTO, 2.3456);
  EXPECT_EQ(ElencoScadenze[1].Annotz, QStringLiteral("Altro"));
  // This entry was already in the working year, so it keeps its "P". Only a due date that moves is
  // set back to unpaid.
  EXPECT_EQ(ElencoScadenze[1].Pagato, QChar(u'P'));
  EXPECT_DOUBLE_EQ(ElencoScadenze[1].IMPORTO, 1234.56789012);
  // The entry goes from 2023 straight to the working year, not one year forward.
  EXPECT_EQ(ElencoScadenze[2].SA, 2025);
  EXPECT_EQ(ElencoScadenze[2].Pagato, QChar(u' '));
  EXPECT_DOUBLE_EQ(ElencoScadenze[2].IMPORTO, 99.9);

  // No mark: seven lines, the kind cut to five characters, until "#<+>#" switches the entry
  // and every later one to ten lines with two more annotation lines.
  ScriviByte(Libro("GSCA0002.DAT"),
             Righe({"1", "2", "2024", "5", "Vecchia", "SALDOXYZ", "",
                    "3", "2", "2024", "6", "Lunga", "#<+>#", "ACCONTO", "P", "riga due", "riga tre",
                    "4", "2", "2024", "7", "Ultima", "#<+>#", "R.9", " ", "a", "b"}));
  ImpostaScadenzario(2);
  ASSERT_TRUE(CaricaScadenze());
  ASSERT_EQ(ElencoScadenze.size(), 3);
  // "SALDOXYZ" loses what follows its fifth character, and the empty paid line below it is read as
  // a blank, the mark for unpaid.
  EXPECT_EQ(ElencoScadenze[0].TIPOSC, QStringLiteral("SALDO"));
  EXPECT_EQ(ElencoScadenze[0].Pagato, QChar(u' '));
  // The two further lines are joined to the annotation with single blanks. The kind is then read
  // from the line after "#<+>#" and not cut: "ACCONTO" keeps its seven characters.
  EXPECT_EQ(ElencoScadenze[1].Annotz, QStringLiteral("Lunga riga due riga tre"));
  EXPECT_EQ(ElencoScadenze[1].TIPOSC, QStringLiteral("ACCONTO"));
  EXPECT_EQ(ElencoScadenze[1].Pagato, QChar(u'P'));
  EXPECT_EQ(ElencoScadenze[2].Annotz, QStringLiteral("Ultima a b"));
  EXPECT_EQ(ElencoScadenze[2].TIPOSC, QStringLiteral("R.9"));
}

TEST_F(ScadenzariTest, BlankAnnotationsAreDroppedAndAnEmptyBookHasNoFile) {
  ASSERT_TRUE(AggiungiScadenza(4, 1, 3, 2024, 0, false, 10.0, QStringLiteral("X"),
                               QStringLiteral("Uno")));
  ASSERT_TRUE(AggiungiScadenza(4, 2, 3, 2024, 0, false, 20.0, QStringLiteral("X"),
                               QStringLiteral("Due")));
  ASSERT_TRUE(CaricaScadenze());
  // An annotation of blanks only counts as empty. The entry is still in the list here and is
  // dropped by the save, which is how an entry is deleted from a book.
  ElencoScadenze[0].Annotz = QStringLiteral("  ");
  ASSERT_TRUE(SalvaScadenze());
  ASSERT_TRUE(CaricaScadenze());
  ASSERT_EQ(ElencoScadenze.size(), 1);
  EXPECT_EQ(ElencoScadenze[0].Annotz, QStringLiteral("Due"));
  // With its last entry dropped the book has nothing to hold, and the save removes the file
  // instead of leaving one with the mark alone.
  ElencoScadenze[0].Annotz.clear();
  ASSERT_TRUE(SalvaScadenze());
  EXPECT_FALSE(QFile::exists(Libro("GSCA0004.DAT")));
}

// A book with a value that does not parse, or cut inside an entry, is reported and never
// rewritten from what was read; appending still works and keeps what it holds.
TEST_F(ScadenzariTest, DamagedBookIsReportedAndNeverRewritten) {
  // The first book has a letter O in the amount "1O,5", followed by a sound entry. The second
  // stops after the amount of its second entry, so what was read before the damage looks good in
  // both layouts of failure.
  const QByteArray conErrore = Righe({"311", "1", "2", "2024", "1O,5", "Rossi", "R.1", " ", "0",
                                      "", "2", "2", "2024", "5", "Rossi", "R.1", " ", "0", ""});
  const QByteArray tronco = Righe({"311", "1", "2", "2024", "10", "Rossi", "R.1", " ", "0", "",
                                   "2", "2", "2024", "5"});
  for (const QByteArray& dati : {conErrore, tronco}) {
    ScriviByte(Libro("GSCA0001.DAT"), dati);
    // Messages are cleared on each turn, so the count below belongs to this book alone and the
    // check after the loop sees only those of the cut book.
    porta().messaggi.clear();
    ImpostaScadenzario(1);
    EXPECT_FALSE(CaricaScadenze());
    ASSERT_EQ(porta().testiMostrati().size(), 1);
    // After a failed load the list in memory is not the whole book. Saving it would lose the
    // entries that could not be read, so the save has to refuse, and so do the removal and the
    // cancelled payment, which rewrite the book as well.
    EXPECT_FALSE(SalvaScadenze());
    EXPECT_FALSE(CancellaScadenzeDocumento(QStringLiteral("Rossi"), QStringLiteral("1"), 1, 1,
                                           2024, 1));
    EXPECT_FALSE(AnnullaPagamentoScadenze(QStringLiteral("Rossi"), 1));
    EXPECT_EQ(LeggiByte(Libro("GSCA0001.DAT")), dati);
    // The missing safety copy shows that no rewrite was even begun.
    EXPECT_FALSE(QFile::exists(Libro("GSCA0001.Old")));
  }
  EXPECT_TRUE(porta().testiMostrati().first().contains(QStringLiteral("incompleto")));
}

TEST_F(ScadenzariTest, AppendsKeepAFileWithoutFinalLineEnd) {
  // The last line, "note", has no line end. The append must close it first; otherwise the new
  // entry's day would run on to it as "note3" and shift every later line by one.
  ScriviByte(Libro("GSCA0001.DAT"), QByteArray("311\r\n1\r\n2\r\n2024\r\n5\r\nA\r\nK\r\n \r\n0\r\nnote"));
  ASSERT_TRUE(AggiungiScadenza(1, 3, 2, 2024, 0, false, 6.0, QStringLiteral("K"),
                               QStringLiteral("B")));
  ASSERT_TRUE(CaricaScadenze());
  ASSERT_EQ(ElencoScadenze.size(), 2);
  EXPECT_EQ(ElencoScadenze[0].NotePag, QStringLiteral("note"));
  EXPECT_EQ(ElencoScadenze[1].Annotz, QStringLiteral("B"));
}

TEST_F(ScadenzariTest, AFullDiskFailsTheAppendAndLeavesTheBook) {
  ASSERT_TRUE(AggiungiScadenza(1, 3, 2, 2024, 0, false, 6.0, QStringLiteral("K"),
                               QStringLiteral("B")));
  const QByteArray prima = LeggiByte(Libro("GSCA0001.DAT"));
  {
    // Room is left for ten bytes past the present size, less than one new entry needs, so the
    // append fails after the book is already open to growth. The inner block ends the limit before
    // the file is read back.
    test::DiscoPieno pieno(prima.size() + 10);
    EXPECT_FALSE(AggiornaScadenzeDocumento(
        QStringLiteral("2|15/03/2024|610,00|15/02/2024|610,00|"), QStringLiteral("Rossi"),
        QStringLiteral("12"), {}, {}, 1.0, 15, 1, 2024, false, false, 1, 0));
  }
  // Nothing of a half-written entry may stay behind, as a book cut inside an entry can no longer
  // be loaded.
  EXPECT_EQ(LeggiByte(Libro("GSCA0001.DAT")), prima);
}

// A document's due dates listed, paid, unpaid and removed, as the collection and the
// cancellation of a document use them.
TEST_F(ScadenzariTest, ListPayUnpayAndRemoveADocumentsDueDates) {
  // The mark is passed as the suffix of the annotation, and the later calls find the document's
  // entries by looking for it there. Its leading blank is part of it.
  const QString sigla = QStringLiteral(" (V12A24)E");
  ASSERT_TRUE(AggiornaScadenzeDocumento(QStringLiteral("2|15/02/2024|610,00|15/03/2024|610,00|"),
                                        QStringLiteral("Rossi Mario"), QStringLiteral("12"), sigla,
                                        {}, 1.0, 15, 1, 2024, false, false, 1, 0));
  // This second document shares the date and amount of the first one's first instalment but lacks
  // the mark, so a match on date and amount alone would show up as a wrong payment below.
  ASSERT_TRUE(AggiornaScadenzeDocumento(QStringLiteral("1|15/02/2024|610,00|"),
                                        QStringLiteral("Verdi"), QStringLiteral("13"), {}, {}, 1.0,
                                        16, 1, 2024, false, false, 1, 0));
  QString campi;
  ASSERT_TRUE(ElencoScadenzeDocumento(sigla, 1, campi));
  // Seven fields for each due date, all closed by "|": date, annotation, amount with a decimal
  // comma, kind, paid mark, and two that are empty here.
  EXPECT_EQ(campi, QStringLiteral("15/02/2024|1/2 F 12 del 15/01/2024 Rossi Mario (V12A24)E|"
                                  "610,00|R.12| |||15/03/2024|2/2 F 12 del 15/01/2024 Rossi "
                                  "Mario (V12A24)E|610,00|R.12| |||"));
  // A blank mark is refused, and the text left from the earlier call is cleared so that the caller
  // cannot take it for a result.
  EXPECT_FALSE(ElencoScadenzeDocumento(QStringLiteral("  "), 1, campi));
  EXPECT_TRUE(campi.isEmpty());

  const int pagamento = CodificaData(20, 2, 2024);
  QString messaggio;
  // The second pair matches no due date. The call still succeeds because the first was paid, and
  // the message lists the pair that was not found.
  ASSERT_TRUE(PagaScadenzeDocumento(sigla, QStringLiteral("15/02/2024|610,00|01/01/2024|5,00|"),
                                    pagamento, 1, messaggio));
  EXPECT_EQ(messaggio, QStringLiteral(" [01/01/2024 € 5,00]"));
  // Nothing is left to pay this time, so the result is false, and the message tells an instalment
  // already paid from one not found.
  EXPECT_FALSE(PagaScadenzeDocumento(sigla, QStringLiteral("15/02/2024|610,00|"), pagamento, 1,
                                     messaggio));
  EXPECT_EQ(messaggio, QStringLiteral(" [15/02/2024 € 610,00 già Pagata]"));
  ASSERT_TRUE(CaricaScadenze());
  int pagate = 0;
  for (const RecGSCA& s : std::as_const(ElencoScadenze))
    if (s.Pagato == u'P') {
      ++pagate;
      EXPECT_EQ(s.DataPag, pagamento);
      EXPECT_TRUE(s.Annotz.contains(sigla));
    }
  // One paid entry only: the other document's equal due date was left alone.
  EXPECT_EQ(pagate, 1);

  ASSERT_TRUE(AnnullaPagamentoScadenze(sigla, 1));
  ASSERT_TRUE(CaricaScadenze());
  for (const RecGSCA& s : std::as_const(ElencoScadenze)) EXPECT_EQ(s.Pagato, u' ');

  // An empty name is refused, even though the number and date belong to a document in the book.
  EXPECT_FALSE(CancellaScadenzeDocumento(QString(), QStringLiteral("12"), 15, 1, 2024, 1));
  // The name and number fit but the day is 16 instead of 15, so nothing is removed and the result
  // is false.
  EXPECT_FALSE(CancellaScadenzeDocumento(QStringLiteral("rossi mario"), QStringLiteral("12"), 16,
                                         1, 2024, 1));
  // The name matches despite its leading blank and small letters, and both instalments go in one
  // call.
  ASSERT_TRUE(CancellaScadenzeDocumento(QStringLiteral(" rossi mario"), QStringLiteral("12"), 15,
                                        1, 2024, 1));
  ASSERT_TRUE(CaricaScadenze());
  ASSERT_EQ(ElencoScadenze.size(), 1);
  EXPECT_TRUE(ElencoScadenze[0].Annotz.contains(QStringLiteral("Verdi")));
}

TEST_F(ScadenzariTest, BookListLayouts) {
  // Oldest layout: number and description only.
  ScriviByte(Libro("GSCACODS.DAT"), Righe({"1", "Clienti", "2", "Fornitori"}));
  CaricaScadenzari();
  ASSERT_EQ(ElencoScadenzari.size(), 2);
  EXPECT_EQ(DescrizioneScadenzario(2), QStringLiteral("Fornitori"));
  // Fields that the oldest layout lacks are read as no warning and user 0.
  EXPECT_FALSE(ElencoScadenzari[0].AvvisoOk);
  EXPECT_EQ(ElencoScadenzari[0].Utente, 0);

  // This layout has five lines for each book: number, description, warning mark, days before and
  // days after. An empty warning mark means no warning.
  ScriviByte(Libro("GSCACODS.DAT"), Righe({"333", "1", "Clienti", "1", "5", "3", "7", "Rate", "",
                                           "0", "0"}));
  CaricaScadenzari();
  ASSERT_EQ(ElencoScadenzari.size(), 2);
  EXPECT_TRUE(ElencoScadenzari[0].AvvisoOk);
  EXPECT_EQ(ElencoScadenzari[0].ggPrima, 5);
  EXPECT_EQ(ElencoScadenzari[0].ggDopo, 3);
  EXPECT_EQ(ElencoScadenzari[1].Codice, 7);
  EXPECT_FALSE(ElencoScadenzari[1].AvvisoOk);

  // The user number is the sixth line that the "312" layout adds. Setting it on one book only
  // shows it written in its own place, "0" for the first and "2" for the second.
  ElencoScadenzari[1].Utente = 2;
  // A book with a blank description is left out when the list is saved, so number 9 does not
  // appear in the expected file.
  ElencoScadenzari.append(CodS{9, 0, 0, 0, false, QStringLiteral("  ")});
  ASSERT_TRUE(SalvaScadenzari());
  EXPECT_EQ(LeggiByte(Libro("GSCACODS.DAT")),
            Righe({"312", "1", "Clienti", "1", "5", "3", "0", "7", "Rate", "", "0", "0", "2"}));
  EXPECT_EQ(DescrizioneScadenzario(3), QString());
  // Numbers outside the range are brought to its nearest end: 0 gives book 1 and 12345 gives book
  // 9999, which keeps the file name at four digits.
  EXPECT_EQ(ImpostaScadenzario(0), Libro("GSCA0001.DAT"));
  EXPECT_EQ(ImpostaScadenzario(12345), Libro("GSCA9999.DAT"));
}

TEST_F(ScadenzariTest, RewritingAllBooksBringsThemToTheCurrentLayout) {
  ScriviByte(Libro("GSCACODS.DAT"), Righe({"312", "1", "Clienti", "", "0", "0", "0", "2",
                                           "Fornitori", "", "0", "0", "0"}));
  ScriviByte(Libro("GSCA0002.DAT"), Righe({"333", "9", "9", "2023", "5", "Canone", "ANNUALE", "P",
                                           "1", "9", "2024", "3", "Altro", "X", " "}));
  // The books to rewrite come from the list file just written. Book 1 is listed but has no file,
  // and must not gain one.
  RiscriviTuttiScadenzari();
  // The load behind the rewrite applies the yearly rule too: 09/09/2023 becomes 09/09/2024,
  // unpaid, and so sorts after 01/09/2024.
  EXPECT_EQ(LeggiByte(Libro("GSCA0002.DAT")),
            Righe({"311", "1", "9", "2024", "3", "Altro", "X", " ", "0", "", "9", "9", "2024", "5",
                   "Canone", "ANNUALE", " ", "0", ""}));
  EXPECT_FALSE(QFile::exists(Libro("GSCA0001.DAT")));
  // The routine works through the books as the current one, then leaves book 1 chosen and the list
  // of books empty, so a caller has to load the list again.
  EXPECT_EQ(ScadenzarioCorrente, QStringLiteral("0001"));
  EXPECT_TRUE(ElencoScadenzari.isEmpty());
}

// --- Several stations on one book: three append documents while a fourth pays and unpays
// them, rewriting the book under its lock; nothing is lost.

QString Env(const char* nome) {
  // An unset variable gives an empty string, and toInt makes 0 of that.
  return qEnvironmentVariable(nome);
}

class StazioneScadenze : public test::AmbienteTest {};

// The body of one child process, not a test in its own right. The DISABLED_ prefix keeps it out of
// ordinary runs; the parent test below starts it by name and passes its settings through the
// environment.
TEST_F(StazioneScadenze, DISABLED_Esegui) {
  // Replaces this process's own directory with the parent's, so that all stations work on the same
  // book. The check after it stops a run that was not started by the parent.
  DirArchivi = Env("QO_SCAD_ARCHIVI");
  ASSERT_FALSE(DirArchivi.isEmpty());
  ConversioneDescrizioni = 1;
  ModoRete = true;
  NumPostazione = Env("QO_SCAD_POSTAZIONE").toInt();
  NumPostazioni = 9;
  NumTentativiRete = 20;
  ScalaAttesaTentativi = 0.005;
  {
    // Answers of 1 are queued in advance because nobody sits at a child process to answer a
    // question it may put.
    auto facoltativo = porta().Facoltativo();
    for (int i = 0; i < 100000; ++i) porta().Rispondi(1);
  }
  const int documenti = Env("QO_SCAD_DOCUMENTI").toInt();
  const QString nome = QStringLiteral("Stazione") + QString::number(NumPostazione);
  if (Env("QO_SCAD_RUOLO") == QStringLiteral("paga")) {
    QString messaggio;
    // The payment gives no document mark, only the date and amount shared by the writers' first
    // instalments, and "F " occurs in all their annotations. The results are not checked: early on
    // the book may hold nothing to pay or unpay.
    for (int i = 0; i < documenti; ++i) {
      PagaScadenzeDocumento(QString(), QStringLiteral("15/02/2024|10,00|"), 1, 1, messaggio);
      AnnullaPagamentoScadenze(QStringLiteral("F "), 1);
    }
    return;
  }
  // Station name and document number together make each annotation unique, which lets the parent
  // look for every instalment by its text.
  for (int i = 0; i < documenti; ++i)
    ASSERT_TRUE(AggiornaScadenzeDocumento(QStringLiteral("2|15/02/2024|10,00|15/03/2024|10,00|"),
                                          nome, QString::number(i + 1), {}, {}, 1.0, 15, 1, 2024,
                                          false, false, 1, 0));
}

class ScadenzeMultiProcesso : public test::AmbienteTest {
 protected:
  // The shared lock records are prepared before any child starts, with network mode on for just
  // that long. The parent takes station 2, apart from the children's 3 to 6, and then goes back to
  // working alone.
  void SetUp() override {
    AmbienteTest::SetUp();
    ModoRete = true;
    NumPostazione = 2;
    NumPostazioni = 9;
    ASSERT_TRUE(CreaRecMultiUt(1));
    AzzeraBlocchiArchivi();
    ModoRete = false;
  }
  // Children still running are ended before the base class takes down the environment they work
  // in.
  void TearDown() override {
    figli_.TerminaTutti();
    AmbienteTest::TearDown();
  }
  test::ProcessiFigli figli_;
};

TEST_F(ScadenzeMultiProcesso, StationsWritingOneBookLoseNothing) {
  constexpr int Documenti = 25;
  // Stations 3, 4 and 5 append while 6 pays and unpays, so appends keep meeting whole rewrites of
  // the same file.
  for (int postazione : {3, 4, 5, 6})
    figli_.Avvia(QStringLiteral("StazioneScadenze.DISABLED_Esegui"),
                 {{QStringLiteral("QO_SCAD_ARCHIVI"), DirArchivi},
                  {QStringLiteral("QO_SCAD_POSTAZIONE"), QString::number(postazione)},
                  {QStringLiteral("QO_SCAD_DOCUMENTI"), QString::number(Documenti)},
                  {QStringLiteral("QO_SCAD_RUOLO"),
                   postazione == 6 ? QStringLiteral("paga") : QStringLiteral("scrivi")}});
  // The book is read only once the children have finished, so the parent, out of network mode,
  // sees its final state.
  figli_.AttendiTutti(120000);
  ConversioneDescrizioni = 1;
  ImpostaScadenzario(1);
  ASSERT_TRUE(CaricaScadenze());
  // Three writers with 25 documents of two instalments give 150 entries; the paying station adds
  // none.
  ASSERT_EQ(ElencoScadenze.size(), 3 * Documenti * 2);
  for (int postazione : {3, 4, 5})
    for (int i = 1; i <= Documenti; ++i)
      for (const char* rata : {"1/2", "2/2"}) {
        const QString annotazione = QString::fromUtf8(rata) + QStringLiteral(" F ") +
                                    QString::number(i) + QStringLiteral(" del 15/01/2024 Stazione") +
                                    QString::number(postazione);
        int trovate = 0;
        for (const RecGSCA& s : std::as_const(ElencoScadenze))
          if (s.Annotz == annotazione) ++trovate;
        // The total alone could hide one entry lost and another doubled. Looking for each text,
        // such as "2/2 F 7 del 15/01/2024 Stazione4", exactly once rules out both.
        EXPECT_EQ(trovate, 1) << annotazione.toStdString();
      }
}

}  // namespace
}  // namespace qo
