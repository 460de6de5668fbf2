// Documents read from text and csv files by parameter files, and written back in the layout
// the default parameters read: the field extraction and conversions on cases worked out by
// hand, the parameter file read as its line layout describes it, a hand-made csv of an invoice
// read into the expected header, counterpart and rows, the split of a file of several
// documents, the export checked by Python's csv reader and read back equal, and bad input (a
// damaged parameter file, values with the separator, quotes, line breaks and the euro sign, a
// destination that cannot be written).

#include "einvoice/import/csv_import.h"
#include "../../documents/test_registries.h"
#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/header_texts.h"
#include "einvoice/data/einvoice_data.h"
#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/import/csv_export.h"
#include "einvoice/import/other_readers.h"
#include "foundation/files/paths.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Parameters with every field unread, then the given header and row fields read from the
// given positions (length "9999").
ParametriCsv ParametriSoli(int delimitatore,
                           std::initializer_list<std::pair<int, const char*>> testata,
                           std::initializer_list<std::pair<int, const char*>> dettaglio = {}) {
  ParametriCsv p;
  p.Delimitatore = delimitatore;
  // Field numbers count from 1 and the tables from 0, so field n goes to row n - 1. The first
  // three columns are position, length and the "read" flag, where "S" switches the field on.
  for (const auto& [n, pos] : testata)
    p.Testata[n - 1] = {QString::fromLatin1(pos), QStringLiteral("9999"), QStringLiteral("S"),
                        QString(), QString()};
  for (const auto& [n, pos] : dettaglio)
    p.Dettaglio[n - 1] = {QString::fromLatin1(pos), QStringLiteral("9999"), QStringLiteral("S"),
                          QString(), QString()};
  return p;
}

// The date codes name the order in which the digits stand in the value, and the result is
// rewritten as day/month/year. Separators in the source don't count: "2024-03-07" and "20240307"
// give the same date. A two-digit year stays as it is, and a text without digits gives an empty
// date.
TEST(ConversioniCsvTest, CodiciDiConversione) {
  struct Caso {
    const char* valore;
    const char* conversione;
    const char* atteso;
  };
  // "$DC2" sets a decimal comma two characters from the right, so 12345 becomes 123,45. "$NUM"
  // keeps the digits alone, while "$REAL" also keeps separators and blanks, hence the leading
  // space left after "Euro". "$PP" takes the first word and "$EPP" what follows it, and a single
  // word passes through "$EPP" unchanged.
  const Caso casi[] = {
      {"12345", "$DC2", "123,45"},
      {"5", "$DC2", "5"},  // n may not exceed the length
      {"2024-03-07", "AAAAMMGG", "07/03/2024"},
      {"24-03-07", "AAMMGG", "07/03/24"},
      {"20240307", "aaaammgg", "07/03/2024"},  // the text is upper-cased first
      {"03072024", "MMGGAAAA", "07/03/2024"},
      {"nessuna cifra", "AAAAMMGG", ""},
      {"ab12c3", "$NUM", "123"},
      {"Euro 1.234,50", "$REAL", " 1.234,50"},
      {"uno due tre", "$PP", "uno"},
      {"uno due tre", "$EPP", "due tre"},
      {"uno", "$EPP", "uno"},
      {"testo", "", "testo"},
  };
  // One expectation serves the whole table, so the value and its code are added to the message to
  // tell which row failed.
  for (const Caso& c : casi)
    EXPECT_EQ(ConvertiValoreCsv(QString::fromUtf8(c.valore), QString::fromLatin1(c.conversione)),
              QString::fromUtf8(c.atteso))
        << c.valore << " " << c.conversione;
}

// The value is compared with the word for yes without regard to case. The third argument says
// whether the field has a default value.
TEST(ConversioniCsvTest, ParolaDelSi) {
  EXPECT_TRUE(FlagValoreCsv(QStringLiteral("si"), QStringLiteral("SI"), false));
  // The whole word has to match: its first letter is not enough when the word is "SI".
  EXPECT_FALSE(FlagValoreCsv(QStringLiteral("S"), QStringLiteral("SI"), false));
  // Without a word of its own, the field falls back to "S".
  EXPECT_TRUE(FlagValoreCsv(QStringLiteral("s"), QString(), false));
  EXPECT_FALSE(FlagValoreCsv(QStringLiteral("N"), QString(), false));
  // With a default value the word is "S" whatever column 6 holds.
  EXPECT_TRUE(FlagValoreCsv(QStringLiteral("S"), QStringLiteral("SI"), true));
}

// The separator that closes the record opens one more field, so the first line gives four values,
// the last one empty. Blanks around a value are trimmed, which turns " e " into "e".
TEST(CampiCsvTest, CampiDelimitatiConQualificatore) {
  // The qualifier keeps a delimiter inside the value, and a doubled qualifier stands for one.
  EXPECT_EQ(
      CampiRecordCsv(QStringLiteral("\"a;b\";\"c\"\"d\"; e ;"), QStringLiteral(";"),
                     QStringLiteral("\"")),
      (QStringList{QStringLiteral("a;b"), QStringLiteral("c\"d"), QStringLiteral("e"), QString()}));
  // Without a qualifier the quotes are part of the value.
  EXPECT_EQ(CampiRecordCsv(QStringLiteral("\"x\";y"), QStringLiteral(";"), QString()),
            (QStringList{QStringLiteral("\"x\""), QStringLiteral("y")}));
  // No delimiter: the whole record is one field.
  EXPECT_EQ(CampiRecordCsv(QStringLiteral(" a;b "), QString(), QString()),
            QStringList{QStringLiteral("a;b")});
}

TEST(CampiCsvTest, PosizioniELunghezze) {
  // Delimiter 3 is the semicolon. Fields 3 and 4 differ just in the blanks around the plus sign:
  // "1+3" joins the two values directly, "1 + 3" puts a space between them.
  ParametriCsv p = ParametriSoli(3, {{3, "1+3"}, {4, "1 + 3"}, {13, "1+3"}, {5, "2"}, {6, "2"}});
  // A negative length counts from the end of the value: -2 on "X789" leaves "89". Index 4 is field
  // 5 and index 5 is field 6.
  p.Testata[4].Lunghezza = QStringLiteral("-2");
  p.Testata[5].Lunghezza = QStringLiteral("-2");
  ImportatoreCsv imp(p);
  const QString r = QStringLiteral("A;X789;C");
  EXPECT_EQ(imp.EstraiCampo(true, 3, r), QStringLiteral("AC"));
  EXPECT_EQ(imp.EstraiCampo(true, 4, r), QStringLiteral("A C"));
  EXPECT_EQ(imp.EstraiCampo(true, 13, r), QStringLiteral("A"));  // numeric: first position only
  EXPECT_EQ(imp.EstraiCampo(true, 5, r), QStringLiteral("89"));
  // A value shorter than the requested tail is returned whole.
  EXPECT_EQ(imp.EstraiCampo(true, 6, QStringLiteral("A;7;C")), QStringLiteral("7"));
  EXPECT_EQ(imp.EstraiCampo(true, 7, r), QString());  // not read, no default

  // Fixed width: characters from the position.
  ParametriCsv f = ParametriSoli(0, {{3, "4"}});
  // Layout 1 switches from delimited fields to fixed columns, where the position counts characters
  // from 1. Position 4 with length 3 in "01 ROSSI MARIO" therefore gives "ROS".
  f.Layout = 1;
  f.Testata[2].Lunghezza = QStringLiteral("3");
  ImportatoreCsv fisso(f);
  EXPECT_EQ(fisso.EstraiCampo(true, 3, QStringLiteral("01 ROSSI MARIO")), QStringLiteral("ROS"));
}

// Gives each test a small customer registry and an empty invoice to read into. Tests write their
// csv with Scrivi, run an importer on it, then check doc_ and the messages collected by porta().
// The order in which the customers are added matters, because the tests expect it as their code:
// 1, 2 and 3.
class ImportazioneCsvTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // This customer matches none of the test data. It stands first so that the expected code 2
    // can't come from a lookup that simply stops at the first record.
    clienti_.Aggiungi({{1, "Altro Cliente"}, {9, "99999999999"}});
    clienti_.Aggiungi({{1, "Rossi Mario Srl"}, {9, "01234567897"}, {10, "01234567897"}});
    clienti_.Aggiungi({{1, "Verdi Spa"}, {9, "22222222222"}});
    doc_.Tipo = TipoDocFattura;
  }
  QString Scrivi(const QString& nome, const QStringList& righe) {
    const QString percorso = Percorso(nome);
    // A fatal ASSERT needs a function returning void, so a failed write is reported with EXPECT
    // and the path is returned all the same.
    EXPECT_TRUE(platform::SalvaRigheTesto(percorso, righe));
    return percorso;
  }
  // Copies the records out of the linked list, so that a test can check their number and then
  // reach them by index.
  std::vector<Rec_DettFatt2v> Righe() const {
    std::vector<Rec_DettFatt2v> r;
    for (const ARTC& a : doc_.Righe) r.push_back(a.REC);
    return r;
  }

  test::RegistroProva clienti_{AClienti7, {{1, 40}, {2, 40}, {9, 16}, {10, 16}}};
  Documento doc_;
};

// A tab-separated invoice as the export writes it, typed by hand: the header with number,
// name, counterpart, date, VAT number, flags, transport and due dates, then two rows.
TEST_F(ImportazioneCsvTest, FatturaDaCsvConParametriPredefiniti) {
  // Index 0 holds the record type and index 1 the progressive, so field n stands at index n + 1,
  // written below as 1 + n. The 170 places leave room for the highest field used here, 159 at
  // index 160.
  QStringList testata(170, QString());
  testata[0] = QStringLiteral("01");
  testata[1] = QStringLiteral("7");
  // A number with a prefix fills two members: the text is kept whole as "FT/15" and its numeric
  // part becomes 15.
  testata[1 + 1] = QStringLiteral("FT/15");            // field 1
  testata[1 + 2] = QStringLiteral("Fattura");          // 2
  testata[1 + 3] = QStringLiteral("Rossi Mario Srl");  // 3
  testata[1 + 5] = QStringLiteral("Via Po 2");         // 5
  testata[1 + 6] = QStringLiteral("10100");            // 6
  testata[1 + 7] = QStringLiteral("Torino");           // 7
  testata[1 + 8] = QStringLiteral("TO");               // 8
  testata[1 + 16] = QStringLiteral("10/03/2024");      // 16
  testata[1 + 17] = QStringLiteral("01234567897");     // 17
  testata[1 + 19] = QStringLiteral("N");               // 19
  testata[1 + 20] = QStringLiteral("S");               // 20 deferred
  testata[1 + 21] = QStringLiteral("S");               // 21
  testata[1 + 24] = QStringLiteral("5");               // 24
  testata[1 + 29] = QStringLiteral("12,5");            // 29 transport
  testata[1 + 30] = QStringLiteral("22");              // 30
  testata[1 + 63] = QStringLiteral("EUR");             // 63
  testata[1 + 73] = QStringLiteral("ABC1234");         // 73
  // Field 120 + k goes to answer k, so field 121 is RISPOSTE3[1], and the last one, field 153, is
  // RISPOSTE3[33].
  testata[1 + 121] = QStringLiteral("risposta uno");   // 121
  // Due dates come in pairs of date and amount from field 154 on: 154/155, 156/157, 158/159. The
  // second pair is left empty on purpose, and the import has to close the gap instead of keeping
  // an empty item.
  testata[1 + 154] = QStringLiteral("30/04/2024");     // 154
  testata[1 + 155] = QStringLiteral("100,00");         // 155
  testata[1 + 158] = QStringLiteral("30/06/2024");     // 158: the third pair
  testata[1 + 159] = QStringLiteral("22,00");
  QStringList riga1(44, QString());
  riga1[0] = QStringLiteral("02");
  riga1[1] = QStringLiteral("7");
  riga1[2] = QStringLiteral("ART1");
  riga1[3] = QStringLiteral("Vite \u20AC \"speciale\"");
  riga1[4] = QStringLiteral("4");
  riga1[5] = QStringLiteral("PZ");
  riga1[6] = QStringLiteral("2,5");
  riga1[7] = QStringLiteral("22");
  // Index 9 is field 8. A chain of discounts in this one field is split on the plus signs into the
  // three discounts of the row: 10, 5 and 2.
  riga1[9] = QStringLiteral("10+5+2");
  // Field 30 + k goes to ColAgg2[k]: index 32 is field 31, hence ColAgg2[1].
  riga1[32] = QStringLiteral("extra");
  // This row ends well before the last field of the layout. Fields past the end of a line count as
  // empty and raise no message.
  QStringList riga2(20, QString());
  riga2[0] = QStringLiteral("02");
  riga2[1] = QStringLiteral("7");
  riga2[3] = QStringLiteral("Servizio");
  riga2[5] = QStringLiteral("0");
  riga2[6] = QStringLiteral("20");
  riga2[17] = QStringLiteral("100");  // field 16: amount with quantity 0 and price 20

  ParametriCsv p = ParametriImpDefault();
  p.CompletaRighe = false;
  ImportatoreCsv imp(p);
  // The file also holds an empty line and a record of type "99". Neither is a header or a row, so
  // both are passed over and two rows are expected.
  const QString file =
      Scrivi(QStringLiteral("doc.csv"), {testata.join(u'\t'), QString(), riga1.join(u'\t'),
                                         riga2.join(u'\t'), QStringLiteral("99\tignorata")});
  // Starts at true, so the check after the import proves that the reader has set it.
  bool nonTrovato = true;
  ASSERT_TRUE(imp.LeggiInteroDoc(doc_, &clienti_.a, nonTrovato, file));
  EXPECT_FALSE(nonTrovato);
  const Rec_TestFatt2v& t = doc_.Testata.REC;
  // The second customer added in SetUp, the one that has both this name and this VAT number.
  EXPECT_EQ(t.NOMECLIFATT, 2);
  EXPECT_EQ(t.ALFN_FATT2, QStringLiteral("FT/15"));
  EXPECT_EQ(t.NUM_FATT, 15);
  EXPECT_EQ(t.NomeDoc, QStringLiteral("Fattura"));
  EXPECT_EQ(t.DestFattNom1, QStringLiteral("Rossi Mario Srl"));
  EXPECT_EQ(t.Cap, QStringLiteral("10100"));
  EXPECT_EQ(t.Prov, QStringLiteral("TO"));
  EXPECT_EQ(t.DGG, 10);
  EXPECT_EQ(t.DMM, 3);
  EXPECT_EQ(t.DAA, 2024);
  EXPECT_FALSE(t.NotaCreditoOk);
  // "S" in field 20 marks the deferred invoice, held as 10. The export tests use 11, which is
  // written as "N" in fields 19 and 20 and comes back as 11.
  EXPECT_EQ(t.TipoDocForn2, 10);
  EXPECT_TRUE(t.FatturaPaOk);
  EXPECT_DOUBLE_EQ(t.ScontoPerc1, 5.0);
  EXPECT_DOUBLE_EQ(t.TrasportoDoc, 12.5);
  EXPECT_FLOAT_EQ(t.IVATRASP, 22.0f);
  EXPECT_EQ(t.RISPOSTE3[1], QStringLiteral("risposta uno"));
  // Two kept pairs of due dates, counted first, each item ended by "|".
  EXPECT_EQ(t.sScadDoc, QStringLiteral("2|30/04/2024|100,00|30/06/2024|22,00|"));
  DatiFatturaElettronica fe;
  // The electronic invoice data travel packed in a single text of the header and have to be
  // unpacked before fields 73 and 63 can be checked.
  CaricaDatiFatturaElettronica(t.sFattutaPa, fe);
  EXPECT_EQ(fe.Ed_CodUf1, QStringLiteral("ABC1234"));
  EXPECT_EQ(fe.Cbt_Divisa4, QStringLiteral("EUR"));

  const auto righe = Righe();
  // Fatal, because the checks below index both rows.
  ASSERT_EQ(righe.size(), 2u);
  EXPECT_EQ(righe[0].CodArt, QStringLiteral("ART1"));
  EXPECT_EQ(righe[0].DSCR, QStringLiteral("Vite \u20AC \"speciale\""));
  EXPECT_DOUBLE_EQ(righe[0].QTA1, 4.0);
  EXPECT_EQ(righe[0].UM3, QStringLiteral("PZ"));
  EXPECT_DOUBLE_EQ(righe[0].PRZ, 2.5);
  EXPECT_DOUBLE_EQ(righe[0].IVA3, 22.0);
  EXPECT_DOUBLE_EQ(righe[0].SC1, 10.0);
  EXPECT_EQ(righe[0].SC2, 5);
  EXPECT_EQ(righe[0].SC_3, 2);
  EXPECT_EQ(righe[0].ColAgg2[1], QStringLiteral("extra"));
  EXPECT_DOUBLE_EQ(righe[1].QTA1, 5.0);  // 100 / 20
  EXPECT_DOUBLE_EQ(righe[1].PRZ, 20.0);
  EXPECT_TRUE(porta().messaggi.empty());
}

// Positions 3, 4 and 5 are used twice: in a header record they hold name, VAT number and tax code,
// in a row record quantity, price and amount. The record type at the start of the line decides
// which table applies.
TEST_F(ImportazioneCsvTest, ImportoDiRigaEControparte) {
  // Field 16: the amount gives the price from the quantity, or the quantity from the price.
  ParametriCsv p =
      ParametriSoli(3, {{3, "3"}, {17, "4"}, {18, "5"}}, {{3, "3"}, {5, "4"}, {16, "5"}});
  p.CompletaRighe = false;
  struct Caso {
    const char* qta;
    const char* prezzo;
    double qtaAttesa, prezzoAtteso;
  };
  // With the amount fixed at 100, quantity 4 gives the price 100 / 4 = 25, and price 20 gives the
  // quantity 100 / 20 = 5. When both are zero there is nothing to divide by, so both stay 0 and
  // the amount is dropped.
  const Caso casi[] = {{"4", "", 4, 25}, {"0", "20", 5, 20}, {"0", "0", 0, 0}};
  for (const Caso& c : casi) {
    ImportatoreCsv imp(p);
    // A new document for each case, so that the head of its list is the row just read.
    Documento d;
    // ImportaRiga takes the text of one record directly, so this part needs neither a file nor a
    // header.
    imp.ImportaRiga(
        d, QStringLiteral("02;1;%1;%2;100").arg(QLatin1String(c.qta), QLatin1String(c.prezzo)));
    ASSERT_NE(d.Righe.Testa, nullptr);
    EXPECT_DOUBLE_EQ(d.Righe.Testa->REC.QTA1, c.qtaAttesa);
    EXPECT_DOUBLE_EQ(d.Righe.Testa->REC.PRZ, c.prezzoAtteso);
  }

  // The counterpart: a name match refused by a different VAT number counts as not found.
  struct Controparte {
    const char* nome;
    const char* piva;
    const char* cf;
    bool nonTrovato;
    int codice;
  };
  // A name alone is enough to find a customer, and so is a tax code alone, even under an unknown
  // name. A VAT number that disagrees with the registry outweighs a matching name. The codes are
  // the insertion order of SetUp, and 0 just fills the column where no customer is expected.
  const Controparte controparti[] = {
      {"Rossi Mario Srl", "", "", false, 2},     {"Verdi Spa", "", "", false, 3},
      {"verdi spa", "33333333333", "", true, 0},  // VAT number of nobody
      {"Chiunque", "", "01234567897", false, 2},  // tax code alone
      {"Nuovo Cliente", "", "", true, 0},
  };
  for (const Controparte& c : controparti) {
    const QString file =
        Scrivi(QStringLiteral("c.csv"),
               {QStringLiteral("01;1;%1;%2;%3")
                    .arg(QLatin1String(c.nome), QLatin1String(c.piva), QLatin1String(c.cf))});
    ImportatoreCsv imp(p);
    Documento d;
    bool nonTrovato = false;
    // The result tells whether the file was read, not whether the customer was found: it is true
    // for the unknown ones too, and nonTrovato carries the other answer.
    ASSERT_TRUE(imp.LeggiInteroDoc(d, &clienti_.a, nonTrovato, file));
    EXPECT_EQ(nonTrovato, c.nonTrovato) << c.nome;
    if (!c.nonTrovato) EXPECT_EQ(d.Testata.REC.NOMECLIFATT, c.codice) << c.nome;
  }
}

TEST_F(ImportazioneCsvTest, FileNonLeggibileEDatiErrati) {
  ImportatoreCsv imp(ParametriImpDefault());
  bool nonTrovato = false;
  // A file that can't be opened gives false, one message for the user and a document still without
  // rows.
  EXPECT_FALSE(
      imp.LeggiInteroDoc(doc_, &clienti_.a, nonTrovato, Percorso(QStringLiteral("manca.csv"))));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Nell'apertura del file ")))
      << porta().messaggi[0].testo.toStdString();
  EXPECT_TRUE(doc_.Righe.Vuote());

  // A number that is not one: 0, and one message at the end.
  porta().messaggi.clear();
  ParametriCsv p = ParametriSoli(3, {}, {{3, "3"}, {5, "4"}});
  p.CompletaRighe = false;
  ImportatoreCsv errato(p);
  // Three values here are not numbers: "tre", "x" and "y". They must not cost a row or the good
  // values beside them, so both rows arrive and the first keeps its price of 2.
  const QString file =
      Scrivi(QStringLiteral("e.csv"), {QStringLiteral("02;1;tre;2"), QStringLiteral("02;1;x;y")});
  // Without a customer registry no counterpart is looked up. The rows go into the same document as
  // above, which the failed import left empty, so the count of 2 comes from this file alone.
  ASSERT_TRUE(errato.LeggiInteroDoc(doc_, nullptr, nonTrovato, file));
  EXPECT_EQ(doc_.Righe.Conta(), 2);
  EXPECT_DOUBLE_EQ(doc_.Righe.Testa->REC.QTA1, 0.0);
  EXPECT_DOUBLE_EQ(doc_.Righe.Testa->REC.PRZ, 2.0);
  // The bad values are gathered into one message for the whole import, however many there are.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Leggi Documento in csv")));
}

TEST_F(ImportazioneCsvTest, PosizioneErrataChiedeSeContinuare) {
  // "x" is not a position, so reading field 3 raises the question. Field 5 comes after it with a
  // valid position, and whether it gets filled shows if the reading went on.
  ParametriCsv p = ParametriSoli(3, {{3, "x"}, {5, "3"}});
  for (int risposta : {1, 2}) {
    // The answer has to be queued before the import asks: 1 is yes, 2 is no. One answer is enough
    // for two headers, because a yes holds for the rest of the file.
    porta().Rispondi(risposta);
    ImportatoreCsv imp(p);
    Documento d;
    bool nonTrovato = false;
    const QString file = Scrivi(QStringLiteral("q.csv"), {QStringLiteral("01;1;Nome;;Via"),
                                                          QStringLiteral("01;2;Altro;;Corso")});
    // Stopping at the question is not a failure: the result is true for both answers.
    ASSERT_TRUE(imp.LeggiInteroDoc(d, nullptr, nonTrovato, file));
    ASSERT_FALSE(porta().messaggi.empty());
    EXPECT_TRUE(porta().messaggi.back().testo.contains(QStringLiteral("da Pos=x")));
    // Yes goes on without asking again: the second header overwrites the first. No stops.
    EXPECT_EQ(d.Testata.REC.DestFattInd, risposta == 1 ? QStringLiteral("Altro") : QString());
    // Cleared so that the next answer is checked against its own messages.
    porta().messaggi.clear();
  }
}

// Records are grouped by progressive number, not by where they stand. The last row, "02;7", comes
// after document 8 has begun and still has to end up in the file of document 7.
TEST_F(ImportazioneCsvTest, DivisioneInUnFilePerDocumento) {
  ParametriCsv p = ParametriImpDefault();
  p.Delimitatore = 3;
  ImportatoreCsv imp(p);
  const QString file =
      Scrivi(QStringLiteral("piu.csv"),
             {QStringLiteral("01;7"), QStringLiteral("02;7"), QStringLiteral("01;8"),
              QStringLiteral("02;8"), QStringLiteral("02;7")});
  // The result is the number of documents, and their work files are numbered from 1 in the order
  // in which the headers appear.
  ASSERT_EQ(imp.SeparaDocumenti(file), 2);
  QStringList primo, secondo;
  ASSERT_TRUE(platform::LeggiRigheTesto(NomeFileDocCsv(1), primo));
  ASSERT_TRUE(platform::LeggiRigheTesto(NomeFileDocCsv(2), secondo));
  EXPECT_EQ(primo,
            (QStringList{QStringLiteral("01;7"), QStringLiteral("02;7"), QStringLiteral("02;7")}));
  EXPECT_EQ(secondo, (QStringList{QStringLiteral("01;8"), QStringLiteral("02;8")}));

  // When the parameters say that each file holds a single document there is nothing to split, and
  // the result is 0.
  p.DocPerFile = true;
  EXPECT_EQ(ImportatoreCsv(p).SeparaDocumenti(file), 0);
}

// --- The parameter file, read and written as its line layout says.

class FileParametriCsvTest : public test::AmbienteTest {};

TEST_F(FileParametriCsvTest, ScritturaSecondoIlTracciatoERilettura) {
  ParametriCsv p = ParametriImpDefault();
  p.Delimitatore = 3;
  p.Qualificatore = 1;
  p.RigheDaSaltare = 2;
  // The accented letter tests the encoding and the tab the removal of control characters, since a
  // value has to stay on its own line.
  p.FileDati = QStringLiteral("/dati/\u00E8\tfile.csv");
  p.PulisciNumerici = true;
  p.Testata[0] = {QStringLiteral("5+6"), QStringLiteral("-3"), QStringLiteral("S"),
                  QStringLiteral("S"), QStringLiteral("$NUM")};
  // The default file name depends on the document type and the number after it. The path puts it
  // in the archives folder.
  const QString percorso = PercorsoParametriCsv(NomeFileImportDefault(TipoDocFattura, 0));
  EXPECT_EQ(percorso, CartellaArchivi() + QStringLiteral("/ImpFatA.pid"));
  ASSERT_TRUE(SaveParImp(percorso, p));

  // Read as raw bytes, so that the encoding and the line ends are checked without passing through
  // LoadParImp.
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray byte = f.readAll();
  EXPECT_TRUE(byte.contains("\r\n"));
  EXPECT_TRUE(
      byte.contains("/dati/\xE8"
                    "file.csv\r\n"));  // Windows-1252, control removed
  // Splitting on "\n" leaves the "\r" at the end of each piece, so riga removes it. It also takes
  // line numbers from 1, as the layout counts them.
  const QList<QByteArray> l = byte.split('\n');
  auto riga = [&](int n) { return QString::fromLatin1(l[n - 1]).remove(QLatin1Char('\r')); };
  EXPECT_EQ(riga(1), QStringLiteral("VersQOR_14.12_2020"));
  EXPECT_EQ(riga(2), QString());  // layout 0: an empty line
  EXPECT_EQ(riga(3), QStringLiteral("3"));
  EXPECT_EQ(riga(4), QStringLiteral("1"));
  EXPECT_EQ(riga(5), QStringLiteral("2"));
  EXPECT_EQ(riga(11), QString());
  EXPECT_EQ(riga(12), QStringLiteral("1"));
  EXPECT_EQ(riga(13), QStringLiteral("1"));
  EXPECT_EQ(riga(15), QStringLiteral("01"));
  EXPECT_EQ(riga(51), QStringLiteral("##FineDatiParImp##"));
  EXPECT_EQ(riga(52), QStringLiteral("300"));
  EXPECT_EQ(riga(53), QStringLiteral("6"));
  EXPECT_EQ(riga(54), QStringLiteral("5+6"));
  EXPECT_EQ(riga(58), QStringLiteral("$NUM"));
  EXPECT_EQ(riga(59), QStringLiteral("4"));  // field 2's position
  EXPECT_EQ(riga(54 + 1500 + 30), QStringLiteral("##FineDatiParImp##"));
  EXPECT_EQ(riga(54 + 1500 + 31), QStringLiteral("120"));

  ParametriCsv letto;
  ASSERT_TRUE(LoadParImp(percorso, letto));
  // What was saved differs from what comes back in one place, the tab dropped from the path, so
  // the expected value is adjusted before the whole structure is compared.
  p.FileDati = QStringLiteral("/dati/\u00E8file.csv");
  EXPECT_EQ(letto, p);
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(FileParametriCsvTest, FileScrittoAManoEDanneggiato) {
  // Any version tag; an empty line 3 is delimiter 0; 400 header rows fill the 300 of the table;
  // the row block has 2 rows, the others are left empty; lengths 0 read as 99; a number that
  // is not one counts as 0 with one message.
  QStringList r{QStringLiteral("altra versione"),
                QString(),
                QString(),
                QStringLiteral("7"),
                QStringLiteral("uno"),
                QString(),
                QString(),
                QString(),
                QString(),
                QString()};
  while (r.size() < 20) r << QString();
  r << QStringLiteral("riga aggiunta prima del marcatore") << QStringLiteral("##FineDatiParImp##");
  r << QStringLiteral("400") << QStringLiteral("6");
  // Each row carries its own number as position, so row 300 of the table can be recognised. The
  // hundred rows beyond it have to be passed over for the row block to be found. This block also
  // closes right after its last field, without the extra lines a saved file has.
  for (int n = 1; n <= 400; ++n)
    r << QString::number(n) << QStringLiteral("9") << QStringLiteral("S") << QString() << QString();
  r << QStringLiteral("##FineDatiParImp##") << QStringLiteral("2") << QStringLiteral("6");
  for (int n = 1; n <= 2; ++n)
    r << QStringLiteral("1") << QStringLiteral("2") << QStringLiteral("s") << QString()
      << QString();
  r << QStringLiteral("##FineDatiParImp##");
  const QString percorso = Percorso(QStringLiteral("mano.pid"));
  ASSERT_TRUE(platform::SalvaRigheTesto(percorso, r));
  ParametriCsv p;
  ASSERT_TRUE(LoadParImp(percorso, p));
  EXPECT_EQ(p.Delimitatore, 0);
  EXPECT_EQ(p.Qualificatore, 2);  // 7 clamped to the last item
  EXPECT_EQ(p.RigheDaSaltare, 0);
  EXPECT_EQ(p.LungProgressivo, 99);
  EXPECT_EQ(p.LungTipoRecord, 99);
  EXPECT_EQ(p.Testata[299].Posizione, QStringLiteral("300"));
  // The flag is kept as written, in lower case: loading doesn't normalise it.
  EXPECT_EQ(p.Dettaglio[1].Leggi, QStringLiteral("s"));
  EXPECT_EQ(p.Dettaglio[2], RigaCampoCsv{});
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Dati numerici errati")));

  // A missing file: the defaults, silently.
  porta().messaggi.clear();
  // p still holds the values of the damaged file, so the comparison proves that a failed load
  // resets every parameter and doesn't leave the old ones in place.
  EXPECT_FALSE(LoadParImp(Percorso(QStringLiteral("manca.pid")), p));
  EXPECT_EQ(p, ParametriImpDefault());
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(FileParametriCsvTest, SalvataggioImpossibileLasciaIlFilePrecedente) {
  const QString percorso = Percorso(QStringLiteral("p.pid"));
  ASSERT_TRUE(SaveParImp(percorso, ParametriImpDefault()));
  ParametriCsv altro = ParametriImpDefault();
  // A value different from the saved one, so that reading the file back tells which of the two
  // versions is on disk.
  altro.Delimitatore = 5;
  {
    // The limit lies below the size of the file, so the write starts and fails halfway. It is
    // lifted at the end of this block, before the file is read again.
    test::DiscoPieno pieno(2000);  // the file takes some 8,000 bytes
    EXPECT_FALSE(SaveParImp(percorso, altro));
  }
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(
      QStringLiteral("Nel salvataggio dei parametri d'importazione (") + percorso));
  ParametriCsv letto;
  ASSERT_TRUE(LoadParImp(percorso, letto));
  EXPECT_EQ(letto, ParametriImpDefault());
  // A folder where the file should be: no file can take its name.
  porta().messaggi.clear();
  // A directory already has the target name, so this time the save fails with room left on the
  // disk. It again gives false and one message.
  QDir().mkpath(Percorso(QStringLiteral("cartella.pid")));
  EXPECT_FALSE(SaveParImp(Percorso(QStringLiteral("cartella.pid")), altro));
  EXPECT_EQ(porta().messaggi.size(), 1u);
}

// --- The export in the import layout.

class EsportazioneCsvTest : public test::AmbienteTest {
 protected:
  // Builds the invoice that the export tests write: a header with texts, numbers, flags, dates and
  // packed electronic data, then one full row and one with just a description. Some values are
  // chosen to be awkward in a csv, such as a tab, a line break, quotes and the euro sign. The
  // tests that read the file back compare it with this document.
  void SetUp() override {
    AmbienteTest::SetUp();
    doc_.Tipo = TipoDocFattura;
    doc_.Numero = 7;
    Rec_TestFatt2v& t = doc_.Testata.REC;
    t.NumDoc = 7;
    t.ALFN_FATT2 = QStringLiteral("15");
    t.NUM_FATT = 15;
    t.NomeDoc = QStringLiteral("Fattura");
    t.DestFattNom1 = QStringLiteral("Caff\u00E8 \"Il Moro\"\tSrl");  // a tab inside
    t.DestFattInd = QStringLiteral("Via Po 2\r\nscala B");           // a line break inside
    t.Cap = QStringLiteral("10100");
    t.DestFattCit = QStringLiteral("Torino");
    t.Prov = QStringLiteral("TO");
    t.PartitaIva = QStringLiteral("01234567897");
    t.DGG = 10;
    t.DMM = 3;
    t.DAA = 2024;
    t.TipoDocForn2 = 11;
    t.FatturaPaOk = true;
    t.CodCli1 = 3;
    t.ScontoPerc1 = 2.5;
    t.SCONTO2PERC = 3;
    t.Listino = 1;
    t.TrasportoDoc = 12.5;
    t.IVATRASP = 22;
    t.COPASC9 = 4;
    t.TipoIncasso = QStringLiteral("Bonifico");
    // The first and the last answer, so that both ends of the block from field 121 to field 153
    // are checked.
    t.RISPOSTE3[1] = QStringLiteral("uno");
    t.RISPOSTE3[33] = QStringLiteral("trentatre");
    t.sScadDoc = QStringLiteral("2|30/04/2024|100,00|30/05/2024|22,00|");
    DatiFatturaElettronica fe;
    fe.Ed_CodUf1 = QStringLiteral("ABC1234");
    fe.Cb_TipDoc4 = 1;
    // Switches on the block of the grid filled below. A block that is off is exported as an empty
    // field, whatever its number in the layout.
    fe.CheckBox_218 = true;
    // The first argument is the column and the second the row: these two calls fill neighbouring
    // cells of row 1, exported as "DDT1|01/03/2024|".
    fe.StringGrid_218.ImpostaCella(1, 1, QStringLiteral("DDT1"));
    fe.StringGrid_218.ImpostaCella(2, 1, QStringLiteral("01/03/2024"));
    fe.StringGrid_Causale.ImpostaCella(1, 1, QStringLiteral("Vendita"));
    // Packs the structure into the header text. It has to follow the assignments above, because
    // the export sees this text and not fe.
    t.sFattutaPa = ComponiDatiFatturaElettronica(fe);
    Rec_DettFatt2v r;
    AzzeraRecRiga(r);
    r.CodArt = QStringLiteral("ART1");
    r.DSCR = QStringLiteral("Tazza \u20AC 1");
    r.QTA1 = 4;
    r.UM3 = QStringLiteral("PZ");
    // Three decimals, to show that the price is exported as "2,125" and not rounded to cents.
    r.PRZ = 2.125;
    r.IVA3 = 22;
    r.SC1 = 10;
    r.SC2 = 5;
    r.Ncolli = 1;
    r.Larghezza = 0.5;
    r.ColAgg2[12] = QStringLiteral("ultima");
    doc_.Righe.Accoda(r);
    // The same record is used again, so it is cleared first, or the second row would inherit the
    // code, quantity and price of the first.
    AzzeraRecRiga(r);
    r.DSCR = QStringLiteral("Solo descrizione");
    doc_.Righe.Accoda(r);
  }

  // The fields of every line of the file as Python's csv reader finds them (Windows-1252).
  static std::vector<QStringList> CampiPython(const QString& file, const QString& delimitatore) {
    QProcess py;
    py.start(QStringLiteral("python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import csv,sys,json\n"
                             "with open(sys.argv[1], encoding='cp1252', newline='') as f:\n"
                             "  print(json.dumps([r for r in csv.reader(f, delimiter=sys.argv[2], "
                             "quoting=csv.QUOTE_NONE)]))\n"),
              file, delimitatore});
    EXPECT_TRUE(py.waitForFinished(30000));
    const QByteArray uscita = py.readAllStandardOutput();
    std::vector<QStringList> righe;
    // A small JSON reader for a list of lists of strings.
    const QString testo = QString::fromUtf8(uscita).trimmed();
    // The scan keeps three pieces of state: the row being filled, the field being filled and
    // whether the position is inside a string. Commas and blanks between strings match no branch
    // and are skipped.
    QStringList riga;
    QString campo;
    bool inStringa = false;
    for (qsizetype i = 0; i < testo.size(); ++i) {
      const QChar c = testo[i];
      if (inStringa) {
        if (c == u'\\') {
          const QChar e = testo[++i];
          if (e == u'u') {
            campo += QChar(testo.mid(i + 1, 4).toUShort(nullptr, 16));
            i += 4;
          } else if (e == u't') {
            campo += u'\t';
          } else {
            campo += e;
          }
        } else if (c == u'"') {
          inStringa = false;
          // The field is stored at its closing quote, so an empty string still counts as a field
          // and the positions don't shift.
          riga << campo;
          campo.clear();
        } else {
          campo += c;
        }
      } else if (c == u'"') {
        inStringa = true;
      } else if (c == u'[' && i > 0) {
        // The bracket at index 0 opens the outer list and is no row. In the same way the last
        // character closes that list, which is why the text is trimmed of the final line break
        // first.
        riga.clear();
      } else if (c == u']' && i + 1 < testo.size()) {
        righe.push_back(riga);
      }
    }
    return righe;
  }

  Documento doc_;
};

// Checks the file at two levels: first the raw bytes, for the encoding and the number of lines,
// then the fields at their positions as Python splits them.
TEST_F(EsportazioneCsvTest, LineeDelTracciatoLetteDaPython) {
  const QString file = Percorso(QStringLiteral("doc.csv"));
  bool istruzioni = false;
  ASSERT_TRUE(EsportaDocumentoCsv(doc_, file, istruzioni));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray byte = f.readAll();
  EXPECT_TRUE(byte.contains("Tazza \x80 1\t"));  // the euro sign in Windows-1252
  EXPECT_EQ(byte.count("\r\n"), 3);              // header and two rows, nothing cut by a break

  const auto righe = CampiPython(file, QStringLiteral("\t"));
  ASSERT_EQ(righe.size(), 3u);
  const QStringList& h = righe[0];
  // Every field n at position n + 2 (index n + 1), and the separator after the last field.
  ASSERT_EQ(h.size(), 2 + 165 + 1);
  EXPECT_EQ(h[0], QStringLiteral("01"));
  EXPECT_EQ(h[1], QStringLiteral("7"));
  EXPECT_EQ(h[1 + 1], QStringLiteral("15"));
  // The tab would split the name into two fields, so it is written as a space. The quotes stay as
  // they are.
  EXPECT_EQ(h[1 + 3], QStringLiteral("Caff\u00E8 \"Il Moro\" Srl"));
  // Each control character becomes one space, so the pair "\r\n" leaves two.
  EXPECT_EQ(h[1 + 5], QStringLiteral("Via Po 2  scala B"));
  EXPECT_EQ(h[1 + 13], QStringLiteral("3"));
  EXPECT_EQ(h[1 + 16], QStringLiteral("10/03/2024"));
  EXPECT_EQ(h[1 + 19], QStringLiteral("N"));
  EXPECT_EQ(h[1 + 20], QStringLiteral("N"));
  EXPECT_EQ(h[1 + 21], QStringLiteral("S"));
  EXPECT_EQ(h[1 + 24], QStringLiteral("2,5"));
  EXPECT_EQ(h[1 + 25], QStringLiteral("3"));
  EXPECT_EQ(h[1 + 27], QStringLiteral("0"));
  EXPECT_EQ(h[1 + 29], QStringLiteral("12,5"));
  // A date that isn't set is written as an empty field, not as zeros.
  EXPECT_EQ(h[1 + 41], QString());  // no collection date
  EXPECT_EQ(h[1 + 46], QString());
  EXPECT_EQ(h[1 + 61], QStringLiteral("1"));
  // A grid is flattened into one field: each cell is followed by "|" and each row is closed by the
  // section sign. The next check has three cells in its row, the last one empty, hence the two
  // bars together.
  EXPECT_EQ(h[1 + 64], QStringLiteral("Vendita|\u00A7"));
  EXPECT_EQ(h[1 + 65], QStringLiteral("DDT1|01/03/2024||\u00A7"));
  EXPECT_EQ(h[1 + 66], QString());  // block off
  EXPECT_EQ(h[1 + 73], QStringLiteral("ABC1234"));
  EXPECT_EQ(h[1 + 76], QStringLiteral("1"));
  EXPECT_EQ(h[1 + 121], QStringLiteral("uno"));
  EXPECT_EQ(h[1 + 153], QStringLiteral("trentatre"));
  EXPECT_EQ(h[1 + 154], QStringLiteral("30/04/2024"));
  EXPECT_EQ(h[1 + 157], QStringLiteral("22,00"));
  // The document has two due dates, which fill fields 154 to 157. The third pair stays empty.
  EXPECT_EQ(h[1 + 158], QString());
  const QStringList& r = righe[1];
  ASSERT_EQ(r.size(), 2 + 42 + 1);
  EXPECT_EQ(r[0], QStringLiteral("02"));
  EXPECT_EQ(r[1], QStringLiteral("7"));
  EXPECT_EQ(r[1 + 2], QStringLiteral("Tazza \u20AC 1"));
  EXPECT_EQ(r[1 + 3], QStringLiteral("4"));
  EXPECT_EQ(r[1 + 5], QStringLiteral("2,125"));
  EXPECT_EQ(r[1 + 9], QStringLiteral("5"));
  EXPECT_EQ(r[1 + 22], QStringLiteral("0,5"));
  EXPECT_EQ(r[1 + 42], QStringLiteral("ultima"));
  // A successful export adds the document number to this global list, while the failed one further
  // down has to leave it unchanged.
  EXPECT_EQ(ElencoNumeriDoc.contains(QStringLiteral("7")), true);
}

// The flag is passed by reference and works as a one-time request: the first file written with it
// gets the instructions and turns it off, so the second holds plain records.
TEST_F(EsportazioneCsvTest, IstruzioniSoloNelPrimoFile) {
  bool istruzioni = true;
  const QString primo = Percorso(QStringLiteral("a.csv"));
  const QString secondo = Percorso(QStringLiteral("b.csv"));
  ASSERT_TRUE(EsportaDocumentoCsv(doc_, primo, istruzioni));
  EXPECT_FALSE(istruzioni);
  ASSERT_TRUE(EsportaDocumentoCsv(doc_, secondo, istruzioni));
  QStringList a, b;
  ASSERT_TRUE(platform::LeggiRigheTesto(primo, a));
  ASSERT_TRUE(platform::LeggiRigheTesto(secondo, b));
  // Twelve lines: five of introduction, the header captions at index 5, the header at 6, two more
  // lines, the row captions at 9 and the two rows.
  ASSERT_EQ(a.size(), 5 + 1 + 1 + 2 + 1 + 2);
  EXPECT_TRUE(a[0].startsWith(QStringLiteral("Esempio di disposizione")));
  // A file with instructions separates its fields with a bar between blanks, where a plain export
  // uses the tab.
  EXPECT_EQ(a[3], QStringLiteral("Il delimitatore di campo utilizzato \u00E8  | "));
  EXPECT_TRUE(a[5].startsWith(
      QStringLiteral("Tipo Record Testata=01 | Progressivo doc | Numero Documento | ")));
  EXPECT_TRUE(a[6].startsWith(QStringLiteral("01 | 7 | 15 | Fattura | ")));
  EXPECT_TRUE(a[9].startsWith(QStringLiteral("Tipo Record Dettaglio=02 | Progressivo doc | ")));
  EXPECT_EQ(b.size(), 3);
  EXPECT_TRUE(b[0].startsWith(QStringLiteral("01\t7\t15\t")));

  // Read back with the default parameters and the bar as delimiter, the instruction and
  // heading lines are passed over.
  ParametriCsv p = ParametriImpDefault();
  // Delimiter 12 is the bar. The caption lines begin with "Tipo Record" and not with "01" or "02"
  // alone, so the reader doesn't take them for records.
  p.Delimitatore = 12;
  p.CompletaRighe = false;
  Documento letto;
  letto.Tipo = TipoDocFattura;
  bool nonTrovato = false;
  ASSERT_TRUE(ImportatoreCsv(p).LeggiInteroDoc(letto, nullptr, nonTrovato, primo));
  EXPECT_EQ(letto.Righe.Conta(), 2);
  // The blanks around the bars are not part of the value.
  EXPECT_EQ(letto.Testata.REC.NomeDoc, QStringLiteral("Fattura"));
}

TEST_F(EsportazioneCsvTest, RiletturaConParametriPredefiniti) {
  // Values the export writes as they are (no tab, no line break) come back equal.
  Rec_TestFatt2v& t = doc_.Testata.REC;
  // The name and address of the fixture contain a tab and a line break, which the export turns
  // into spaces and which couldn't come back equal. The new address has a semicolon instead,
  // ordinary text while the tab is the delimiter.
  t.DestFattNom1 = QStringLiteral("Caff\u00E8 \"Il Moro\" Srl");
  t.DestFattInd = QStringLiteral("Via Po 2; scala B");
  const QString file = Percorso(QStringLiteral("giro.csv"));
  bool istruzioni = false;
  ASSERT_TRUE(EsportaDocumentoCsv(doc_, file, istruzioni));
  ParametriCsv p = ParametriImpDefault();
  p.CompletaRighe = false;
  Documento letto;
  letto.Tipo = TipoDocFattura;
  bool nonTrovato = false;
  ASSERT_TRUE(ImportatoreCsv(p).LeggiInteroDoc(letto, nullptr, nonTrovato, file));
  const Rec_TestFatt2v& l = letto.Testata.REC;
  EXPECT_EQ(l.ALFN_FATT2, t.ALFN_FATT2);
  EXPECT_EQ(l.NUM_FATT, t.NUM_FATT);
  EXPECT_EQ(l.DestFattNom1, t.DestFattNom1);
  EXPECT_EQ(l.DestFattInd, t.DestFattInd);
  EXPECT_EQ(l.PartitaIva, t.PartitaIva);
  EXPECT_EQ(std::tie(l.DGG, l.DMM, l.DAA), std::tie(t.DGG, t.DMM, t.DAA));
  EXPECT_EQ(l.TipoDocForn2, t.TipoDocForn2);
  EXPECT_EQ(l.FatturaPaOk, t.FatturaPaOk);
  EXPECT_EQ(l.CodCli1, t.CodCli1);
  EXPECT_DOUBLE_EQ(l.ScontoPerc1, t.ScontoPerc1);
  EXPECT_EQ(l.SCONTO2PERC, t.SCONTO2PERC);
  EXPECT_DOUBLE_EQ(l.TrasportoDoc, t.TrasportoDoc);
  EXPECT_FLOAT_EQ(l.IVATRASP, t.IVATRASP);
  EXPECT_EQ(l.COPASC9, t.COPASC9);
  EXPECT_EQ(l.TipoIncasso, t.TipoIncasso);
  EXPECT_EQ(l.RISPOSTE3, t.RISPOSTE3);
  EXPECT_EQ(l.sScadDoc, t.sScadDoc);
  // Both packed texts are opened, so that the values are compared one by one and a difference
  // names the member concerned.
  DatiFatturaElettronica a, b;
  CaricaDatiFatturaElettronica(t.sFattutaPa, a);
  CaricaDatiFatturaElettronica(l.sFattutaPa, b);
  EXPECT_EQ(b.Ed_CodUf1, a.Ed_CodUf1);
  EXPECT_EQ(b.Cb_TipDoc4, a.Cb_TipDoc4);
  EXPECT_EQ(b.CheckBox_218, a.CheckBox_218);
  EXPECT_EQ(b.StringGrid_218.Cella(1, 1), QStringLiteral("DDT1"));
  EXPECT_EQ(b.StringGrid_218.Cella(2, 1), QStringLiteral("01/03/2024"));
  EXPECT_EQ(b.StringGrid_Causale.Cella(1, 1), QStringLiteral("Vendita"));
  // Compares the rows as whole records, including the second one, where everything but the
  // description is at its cleared value.
  EXPECT_EQ(letto.Righe, doc_.Righe);
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(EsportazioneCsvTest, DestinazioneNonScrivibile) {
  // A folder of its own, so that the count of entries below sees nothing but the destination and
  // what the export may leave behind.
  const QString cartella = Percorso(QStringLiteral("uscita"));
  QDir().mkpath(cartella);
  const QString file = cartella + QStringLiteral("/doc.csv");
  ASSERT_TRUE(platform::SalvaRigheTesto(file, {QStringLiteral("vecchio")}));
  bool istruzioni = true;
  // The list is global and other exports may have added to it, so it is compared with its value
  // just before the attempt.
  const QString elenco = ElencoNumeriDoc;
  {
    test::DiscoPieno pieno(600);  // the instructions and headings alone pass it
    EXPECT_FALSE(EsportaDocumentoCsv(doc_, file, istruzioni));
  }
  EXPECT_TRUE(istruzioni);  // the flag stays for the next document
  EXPECT_EQ(ElencoNumeriDoc, elenco);
  QStringList righe;
  // The earlier file has to survive a write that fails halfway, with its content untouched.
  ASSERT_TRUE(platform::LeggiRigheTesto(file, righe));
  EXPECT_EQ(righe, QStringList{QStringLiteral("vecchio")});
  // Hidden files are counted too, since a temporary file left behind might have a hidden name.
  EXPECT_EQ(QDir(cartella).entryList(QDir::Files | QDir::Hidden).size(),
            1);  // no partial file left
  // The export doesn't create a missing folder: it gives false and leaves nothing at that path.
  EXPECT_FALSE(EsportaDocumentoCsv(doc_, Percorso(QStringLiteral("manca/doc.csv")), istruzioni));
  EXPECT_FALSE(QFileInfo::exists(Percorso(QStringLiteral("manca/doc.csv"))));
}

}  // namespace
}  // namespace qo
