// The FILCONAD file of a document with the fixed record layouts, read back field by field
// with the layouts written out below from the record tables, against values worked out by
// hand; the driver (types, codes, log line), the questions, the file name and the settings
// file.

#include "document_output/filconad_export.h"
#include "../store_test_support.h"
#include "document_output/filconad_settings.h"
#include "documents/store/document.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/codepage.h"
#include "printing/exchange_services.h"
#include "support/full_disk.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace qo {
namespace {

// A record layout: each field's name and width, in order ("-" for blanks).
using TracciatoProva = std::vector<std::pair<QString, int>>;

// Header of type 2, 128 characters. The order and widths are the whole definition: a field's
// offset is the sum of the widths before it, so FOR starts at 2 + 5 + 4 x 6 = 31. Changing one
// width moves the fields after it.
const TracciatoProva kTestata2 = {{"TR", 2},   {"CNT", 5},  {"NUM", 6}, {"DAT", 6},   {"RNUM", 6},
                                  {"RDAT", 6}, {"FOR", 15}, {"-1", 1},  {"DA27", 15}, {"COOP", 15},
                                  {"PV", 15},  {"-2", 1},   {"SGN", 1}, {"EUR", 3},   {"-3", 31}};
// Goods row of type 2, also 128 characters. The sign has a place of its own at offset 105, so QTY
// and AMOUNT hold plain digits.
const TracciatoProva kRiga2 = {{"TR", 2},      {"CNT", 5},  {"CODE", 15}, {"DESC", 30},
                               {"UM", 2},      {"QTY", 7},  {"PRICE", 9}, {"AMOUNT", 9},
                               {"ZERI", 4},    {"VATZ", 1}, {"VAT", 2},   {"-1", 1},
                               {"OMAGGIO", 1}, {"-2", 17},  {"SEGNO", 1}, {"-3", 22}};
const TracciatoProva kTestata11 = {{"TR", 2},   {"CNT", 5},   {"NUM", 6}, {"DAT", 6}, {"RNUM", 6},
                                   {"RDAT", 6}, {"-1", 9},    {"FOR", 6}, {"-2", 13}, {"SGN", 1},
                                   {"-3", 21},  {"DA27", 11}, {"-4", 23}, {"TOT", 13}};
// Type 11 has no sign position: the last 40 characters are blank and a minus has to go inside QTY
// and AMOUNT.
const TracciatoProva kRiga11 = {{"TR", 2},  {"CNT", 5},   {"CODE", 15},   {"DESC", 30}, {"UM", 2},
                                {"QTY", 7}, {"PRICE", 9}, {"AMOUNT", 9},  {"ZERI", 4},  {"VATZ", 1},
                                {"VAT", 2}, {"-1", 1},    {"OMAGGIO", 1}, {"-2", 40}};
const TracciatoProva kTestata1 = {{"TR", 2},   {"CNT", 5}, {"NUM", 6}, {"DAT", 6}, {"RNUM", 6},
                                  {"RDAT", 6}, {"-1", 9},  {"FOR", 6}, {"-2", 1},  {"DA27", 6},
                                  {"-3", 24},  {"PV", 15}, {"-4", 1},  {"SGN", 1}, {"EUR", 3},
                                  {"-5", 18},  {"TOT", 13}};
// Header and row of type 3 are 100 characters long, not 128.
const TracciatoProva kTestata3 = {{"TR", 2},   {"CNT", 5},  {"NUM", 6}, {"DAT", 6}, {"RNUM", 6},
                                  {"RDAT", 6}, {"FOR", 15}, {"-1", 31}, {"PV", 15}, {"-2", 8}};
const TracciatoProva kRiga3 = {{"TR", 2},  {"CNT", 5},   {"CODE", 15},  {"DESC", 30}, {"UM", 2},
                               {"QTY", 7}, {"PRICE", 9}, {"AMOUNT", 9}, {"ZERI", 4},  {"VATZ", 1},
                               {"VAT", 2}, {"-1", 1},    {"NOTA", 1},   {"-2", 12}};
const TracciatoProva kTestata7 = {{"TR", 2},   {"-0", 5},  {"NUM", 6}, {"DAT", 6}, {"RNUM", 6},
                                  {"RDAT", 6}, {"-1", 55}, {"PV", 6},  {"-2", 36}};
const TracciatoProva kRiga7 = {{"TR", 2},  {"-0", 5},    {"CODE", 15},  {"DESC", 30}, {"UM", 2},
                               {"QTY", 7}, {"PRICE", 9}, {"AMOUNT", 9}, {"-1", 1},    {"F42", 3},
                               {"-2", 1},  {"VAT", 2},   {"-3", 1},     {"KIND", 1},  {"-4", 40}};
// Type 6 has no separate header: supplier, dates, reference and point of sale are repeated in each
// record, in narrower fields than in the other types (RNUM has 5 characters, CODE 6).
const TracciatoProva kRecord6 = {{"FOR", 6},   {"DAT", 6},   {"NUM", 6},  {"RDAT", 6}, {"RNUM", 5},
                                 {"PV", 8},    {"COD", 2},   {"CODE", 6}, {"QTY", 7},  {"F42", 4},
                                 {"PRICE", 9}, {"DESC", 30}, {"UNO", 1},  {"-1", 32}};

// Total width of a layout, which is the length a record must have.
int Lunghezza(const TracciatoProva& t) {
  int n = 0;
  for (const auto& c : t) n += c.second;
  return n;
}

// The fields of a record by the layout; the record must be exactly as long as the layout and
// every blank filler blank.
std::map<QString, QString> Leggi(const QString& record, const TracciatoProva& t) {
  // Cuts the record by running offset and returns the fields with their padding, so the tests
  // check justification as well as value. A wrong length is reported but does not stop the
  // reading; the fields past the end then come back short or empty.
  std::map<QString, QString> campi;
  EXPECT_EQ(record.size(), Lunghezza(t)) << record.toStdString();
  int pos = 0;
  for (const auto& [nome, w] : t) {
    const QString v = record.mid(pos, w);
    // Fillers are checked here, so a value that spills into a neighbouring blank area fails in any
    // test that reads the record, even if it never looks at that area.
    if (nome.startsWith(QLatin1Char('-')))
      EXPECT_EQ(v, QString(w, QLatin1Char(' '))) << "filler " << nome.toStdString();
    campi[nome] = v;
    pos += w;
  }
  return campi;
}

// The export is driven by global settings, so they are reset before and after each test, and the
// prefix, suffix and last output folder that could alter the file name are cleared. Tests set just
// the settings they need after this.
class FilconadEsportaTest : public test::ArchivioDocTest {
 protected:
  void SetUp() override {
    ArchivioDocTest::SetUp();
    AzzeraStatoParametriFilconad();
    PrefissoPdfExport.clear();
    SuffissoFileEdi.clear();
    UltimaCartellaUscitaDoc.clear();
  }
  void TearDown() override {
    // The driver test installs functions that refer to its own local variables; they must be
    // removed here, because those variables no longer exist once the test body has ended.
    AzzeraServiziScambioDati();
    AzzeraStatoParametriFilconad();
    ArchivioDocTest::TearDown();
  }

  // Appends one row at the end of the document, in call order, which matters because a reference
  // row applies to the goods rows after it. An empty article code makes a description-only row
  // with no unit of measure.
  static void Riga(Documento& doc, const QString& codice, const QString& descrizione,
                   double quantita, double prezzo, double iva, double sconto = 0) {
    Rec_DettFatt2v r;
    r.CodArt = codice;
    r.DSCR = descrizione;
    r.UM3 = codice.isEmpty() ? QString() : QStringLiteral("pz");
    r.QTA1 = quantita;
    r.PRZ = prezzo;
    r.IVA3 = iva;
    r.SC1 = sconto;
    doc.Righe.Accoda(r);
  }

  // Invoice 7 of 15/03/2023, total 123,45: two delivery-note references (the first with a
  // point of sale), a goods row under each, a description-only row.
  static Documento Fattura() {
    // Built anew on each call, so a test can change its copy freely. The number is set both on the
    // document and in its header record, and additional data 6 and 27 supply the point of sale and
    // the DA27 field.
    Documento doc;
    doc.Tipo = TipoDocFattura;
    doc.Anno = 2023;
    doc.Numero = 7;
    doc.Testata = TestataDocNuova();
    Rec_TestFatt2v& t = doc.Testata.REC;
    t.NUM_FATT = 7;
    t.ALFN_FATT2 = QStringLiteral("7");
    t.DGG = 15;
    t.DMM = 3;
    t.DAA = 2023;
    t.TOT_FATTURA = 123.45;
    t.RISPOSTE3[6] = QStringLiteral("PV6");
    t.RISPOSTE3[27] = QStringLiteral("X27");
    // The reference exists only as text: the export has to pick number, date and point of sale out
    // of this description.
    Riga(doc, QString(), QStringLiteral("DDT N. 0045 DEL 03/02/2023 PV 12"), 0, 0, 0);
    Riga(doc, QStringLiteral("ART1"), QStringLiteral("Viti"), 2, 10, 22, 10);
    Riga(doc, QString(), QStringLiteral("DDT N. 46 DEL 04/02/2023"), 0, 0, 0);
    // Negative quantity and zero VAT in one row, to exercise the sign and the zero-VAT position
    // together.
    Riga(doc, QStringLiteral("ART2"), QStringLiteral("Bulloni"), -1.5, 4, 0);
    Riga(doc, QString(), QStringLiteral("Nota"), 0, 0, 0);
    return doc;
  }

  // Returns the records of a written file without their line ends. A file that does not open gives
  // an empty list, so the size check in the caller fails.
  static QStringList Righe(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString testo = platform::DaWindows1252(f.readAll());
    EXPECT_TRUE(testo.endsWith(QStringLiteral("\r\n")));
    QStringList r = testo.split(QStringLiteral("\r\n"));
    r.removeLast();
    return r;
  }
};

TEST_F(FilconadEsportaTest, Tipo2DueRiferimentiTestateERighe) {
  QStringList righe, difetti;
  ASSERT_TRUE(
      ComponiFilconad(Fattura(), 2, QStringLiteral("F123"), QStringLiteral("C9"), righe, difetti))
      << difetti.join(u'\n').toStdString();
  // 01, its row, 01, its row, the description-only row (quantity filter off).
  ASSERT_EQ(righe.size(), 5);
  auto t1 = Leggi(righe[0], kTestata2);
  EXPECT_EQ(t1["TR"], "01");
  // The counter numbers the headers, not the records: the goods row below carries the 00001 of its
  // header, and the second header and its row carry 00002.
  EXPECT_EQ(t1["CNT"], "00001");
  EXPECT_EQ(t1["NUM"], "000007");
  // Dates are written as year, month and day with two digits each: 15/03/2023 becomes 230315.
  EXPECT_EQ(t1["DAT"], "230315");
  EXPECT_EQ(t1["RNUM"], "000045");
  EXPECT_EQ(t1["RDAT"], "230203");
  // Text codes are padded with blanks on the left to the full 15 characters; descriptions are
  // padded on the right.
  EXPECT_EQ(t1["FOR"], "           F123");
  EXPECT_EQ(t1["DA27"], "            X27");
  EXPECT_EQ(t1["COOP"], "             C9");
  EXPECT_EQ(t1["PV"], "             12");
  EXPECT_EQ(t1["SGN"], "F");
  EXPECT_EQ(t1["EUR"], "EUR");
  // 10 less 10% = 9,000; 2 x 9 = 18,000; VAT 22.
  auto r1 = Leggi(righe[1], kRiga2);
  EXPECT_EQ(r1["TR"], "02");
  EXPECT_EQ(r1["CNT"], "00001");
  EXPECT_EQ(r1["CODE"], "           ART1");
  EXPECT_EQ(r1["DESC"], QStringLiteral("Viti").leftJustified(30));
  EXPECT_EQ(r1["UM"], "pz");
  // Quantities are in hundredths, so 2 becomes 200; price and amount are in thousandths, so 9,000
  // becomes 9000 and 18,000 becomes 18000.
  EXPECT_EQ(r1["QTY"], "0000200");
  EXPECT_EQ(r1["PRICE"], "000009000");
  EXPECT_EQ(r1["AMOUNT"], "000018000");
  EXPECT_EQ(r1["ZERI"], "0000");
  EXPECT_EQ(r1["VATZ"], " ");
  EXPECT_EQ(r1["VAT"], "22");
  EXPECT_EQ(r1["OMAGGIO"], "1");
  EXPECT_EQ(r1["SEGNO"], " ");
  // The second reference: no point of sale in it, so additional datum 6.
  auto t2 = Leggi(righe[2], kTestata2);
  EXPECT_EQ(t2["CNT"], "00002");
  EXPECT_EQ(t2["RNUM"], "000046");
  EXPECT_EQ(t2["RDAT"], "230204");
  EXPECT_EQ(t2["PV"], "            PV6");
  // A negative quantity: the absolute value and "1" in the sign position; VAT zero.
  auto r2 = Leggi(righe[3], kRiga2);
  EXPECT_EQ(r2["CNT"], "00002");
  EXPECT_EQ(r2["QTY"], "0000150");
  EXPECT_EQ(r2["PRICE"], "000004000");
  // 1,5 x 4 = 6,000, without a minus: the reversal is carried by SEGNO alone. VATZ becomes "1"
  // because the rate is zero; it is blank on the row at 22%.
  EXPECT_EQ(r2["AMOUNT"], "000006000");
  EXPECT_EQ(r2["VATZ"], "1");
  EXPECT_EQ(r2["VAT"], "00");
  EXPECT_EQ(r2["SEGNO"], "1");
  // The description-only row: price zero counts as a gift ("6").
  auto r3 = Leggi(righe[4], kRiga2);
  EXPECT_EQ(r3["OMAGGIO"], "6");
  EXPECT_EQ(r3["QTY"], "0000000");
}

TEST_F(FilconadEsportaTest, Tipo11SegnoDavantiAlleCifre) {
  QStringList righe, difetti;
  ASSERT_TRUE(ComponiFilconad(Fattura(), 11, QStringLiteral("F123"), QString(), righe, difetti));
  ASSERT_EQ(righe.size(), 5);
  auto t = Leggi(righe[0], kTestata11);
  // The supplier code has 6 characters here against 15 in type 2, and DA27 has 11, so the same
  // values get less padding.
  EXPECT_EQ(t["FOR"], "  F123");
  EXPECT_EQ(t["SGN"], "F");
  EXPECT_EQ(t["DA27"], "        X27");
  // The document total is in hundredths: 123,45 becomes 12345, filled with zeros to 13 digits.
  EXPECT_EQ(t["TOT"], "0000000012345");
  auto r = Leggi(righe[3], kRiga11);
  EXPECT_EQ(r["CODE"], "           ART2");
  // -1,5 in hundredths with the sign first, never inside the digits ("000-150").
  EXPECT_EQ(r["QTY"], "-000150");
  // The minus takes one of the nine characters, which leaves eight for the digits: -6,000 becomes
  // "-00006000". Padding a signed number with zeros on the left would put the minus in the middle.
  EXPECT_EQ(r["AMOUNT"], "-00006000");
  EXPECT_EQ(r["OMAGGIO"], "1");
}

TEST_F(FilconadEsportaTest, Tipi1_3_7SenzaRiferimenti) {
  Documento doc = Fattura();
  // Replaces the fixture's rows with a single goods row, so no reference text is left for the
  // header to draw on.
  doc.Righe = RigheDocumento();
  Riga(doc, QStringLiteral("ART1"), QStringLiteral("Viti"), 2, 10, 22);
  doc.Testata.REC.NotaCreditoOk = true;
  // The row length is given separately because type 3 uses 100 characters and types 1 and 7 use
  // 128. The layout is held by reference, which is sound because the layouts are constants of the
  // whole file.
  struct Caso {
    int tipo;
    const TracciatoProva& testata;
    int lunghezzaRiga;
  };
  for (const Caso& c :
       {Caso{1, kTestata1, 128}, Caso{3, kTestata3, 100}, Caso{7, kTestata7, 128}}) {
    SCOPED_TRACE(c.tipo);
    QStringList righe, difetti;
    ASSERT_TRUE(ComponiFilconad(doc, c.tipo, QStringLiteral("F123"), QString(), righe, difetti));
    ASSERT_EQ(righe.size(), 2);
    // One header before the first goods row, with an empty reference.
    auto t = Leggi(righe[0], c.testata);
    // With no reference the number is filled with zeros but the date with blanks; a date of zeros
    // would be a different record.
    EXPECT_EQ(t["RNUM"], "000000");
    EXPECT_EQ(t["RDAT"], "      ");
    EXPECT_EQ(righe[1].size(), c.lunghezzaRiga);
    if (c.tipo == 1) {
      EXPECT_EQ(t["PV"], "            PV6");
      // The credit note flag turns the "F" seen on invoices into "N".
      EXPECT_EQ(t["SGN"], "N");
      EXPECT_EQ(t["DA27"], "   X27");
      // Offset 7 is where CODE starts, after TR and CNT. Type 1 fills the code with zeros on the
      // left, while type 3 below puts it on the left followed by blanks.
      EXPECT_EQ(righe[1].mid(7, 15), "00000000000ART1");
    }
    if (c.tipo == 3) {
      auto r = Leggi(righe[1], kRiga3);
      EXPECT_EQ(r["CODE"], "ART1           ");
      // Type 3 gives the amount in hundredths: 2 x 10 = 20,00 becomes 2000. In thousandths, as in
      // type 2, it would be 20000.
      EXPECT_EQ(r["AMOUNT"], "000002000");
      EXPECT_EQ(r["NOTA"], "R");
    }
    if (c.tipo == 7) {
      auto r = Leggi(righe[1], kRiga7);
      EXPECT_EQ(r["F42"], "000");  // a blank article field 42
      EXPECT_EQ(r["KIND"], "2");   // credit note
      EXPECT_EQ(r["VAT"], "22");
      // PV starts at 86, after 2 + 5 + 4 x 6 + 55 characters, and is filled with zeros to 6
      // places.
      EXPECT_EQ(righe[0].mid(86, 6), "000PV6");
    }
  }
}

TEST_F(FilconadEsportaTest, Tipo6UnRecordPerRigaDiMerce) {
  QStringList righe, difetti;
  ASSERT_TRUE(ComponiFilconadTipo6(Fattura(), QStringLiteral("F123"), righe, difetti));
  // Five document rows give three records: the two references give none of their own and pass
  // their data to the records that follow, while the description-only row still gets one because
  // the quantity filter is off.
  ASSERT_EQ(righe.size(), 3);
  auto r = Leggi(righe[0], kRecord6);
  EXPECT_EQ(r["FOR"], "  F123");
  EXPECT_EQ(r["DAT"], "230315");
  EXPECT_EQ(r["NUM"], "000007");
  EXPECT_EQ(r["RDAT"], "230203");
  EXPECT_EQ(r["RNUM"], "00045");
  EXPECT_EQ(r["PV"], "      12");
  EXPECT_EQ(r["COD"], "01");
  EXPECT_EQ(r["CODE"], "  ART1");
  EXPECT_EQ(r["QTY"], "0000200");
  EXPECT_EQ(r["F42"], "0001");
  // The price has five decimals here: 10 less 10% is 9, written as 900000. The quantity stays in
  // hundredths as in the other types.
  EXPECT_EQ(r["PRICE"], "000900000");
  EXPECT_EQ(r["UNO"], "1");
  // The second reference names no point of sale, so PV falls back to additional datum 6 instead of
  // keeping the 12 of the first reference.
  EXPECT_EQ(Leggi(righe[1], kRecord6)["PV"], "     PV6");
}

TEST_F(FilconadEsportaTest, FiltroQuantitaSaltaLeRigheDescrittive) {
  SoloRigheValorizzateOk = true;
  QStringList righe, difetti;
  ASSERT_TRUE(ComponiFilconad(Fattura(), 2, QStringLiteral("F"), QString(), righe, difetti));
  // Only the description-only row goes: the references also have quantity zero but still yield
  // their headers, and the row with quantity -1,5 stays because it is not zero.
  EXPECT_EQ(righe.size(), 4);
  ASSERT_TRUE(ComponiFilconadTipo6(Fattura(), QStringLiteral("F"), righe, difetti));
  // The list still held four records from the call above; a size of 2 shows that a call replaces
  // its content and does not add to it.
  EXPECT_EQ(righe.size(), 2);
}

TEST_F(FilconadEsportaTest, ValoreTroppoLargoNonScriveNulla) {
  Documento doc = Fattura();
  // The second row, after the first reference. The code has 20 characters and CODE takes 15; it
  // must be refused, not cut, because a shortened code could be that of another article.
  doc.Righe.Testa->Pasucc->REC.CodArt = QStringLiteral("CODICE-LUNGHISSIMO-1");
  QStringList righe, difetti;
  EXPECT_FALSE(ComponiFilconad(doc, 2, QStringLiteral("F"), QString(), righe, difetti));
  ASSERT_EQ(difetti.size(), 1);
  // The message has to let the user find the cause: it names the document by number and date, and
  // the field that is too narrow.
  EXPECT_TRUE(difetti[0].contains(QStringLiteral("Documento N. 7 del 15/03/2023")))
      << difetti[0].toStdString();
  EXPECT_TRUE(difetti[0].contains(QStringLiteral("CODE")));
  // The file name depends on this setting, so it must be in place before the export and before
  // NomeFileFilconad is asked for the path.
  TipoTracciatoFilconad = 2;
  EXPECT_EQ(EsportaFilconad(doc, QStringLiteral("7"), QStringLiteral("F"), QString(), true, 2),
            EsitoFilconad::NonScritto);
  EXPECT_FALSE(QFile::exists(NomeFileFilconad(QStringLiteral("7"))));
  porta().messaggi.clear();
}

TEST_F(FilconadEsportaTest, DomandaEMessaggioSoloSenzaSilenzio) {
  TipoTracciatoFilconad = 2;
  const QString file = NomeFileFilconad(QStringLiteral("7"));
  // Silent: no question, no message.
  EXPECT_EQ(
      EsportaFilconad(Fattura(), QStringLiteral("7"), QStringLiteral("F"), QString(), true, 2),
      EsitoFilconad::Scritto);
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_EQ(Righe(file).size(), 5);
  // Asked: no writes nothing.
  QFile::remove(file);
  // Answer 2 means no and answer 1, used further down, means yes. The earlier file is removed
  // first, so that its absence afterwards shows that nothing was written.
  porta().Rispondi(2);
  EXPECT_EQ(
      EsportaFilconad(Fattura(), QStringLiteral("7"), QStringLiteral("F"), QString(), false, 2),
      EsitoFilconad::Annullato);
  EXPECT_FALSE(QFile::exists(file));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("Confermi esportazione su Filconad \"") + file + QLatin1Char('"'));
  // Type 6 always asks and ends with its message.
  porta().messaggi.clear();
  porta().Rispondi(1);
  EXPECT_EQ(EsportaFilconadTipo6(Fattura(), QStringLiteral("7"), QStringLiteral("F")),
            EsitoFilconad::Scritto);
  // The question and the closing message. This function takes no silent flag, so a caller cannot
  // suppress them.
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_EQ(porta().messaggi[1].testo, QStringLiteral("Fine scrittura su file"));
  // The setting is still type 2, so this export lands under the same name, and its three records
  // take the place of what was there.
  EXPECT_EQ(Righe(file).size(), 3);
}

TEST_F(FilconadEsportaTest, FileUnicoSopravviveAUnaScritturaFallita) {
  FilconadUnicoOk = true;
  TipoTracciatoFilconad = 2;
  const QString file = NomeFileFilconad(QStringLiteral("7"));
  // With a single file the name leaves out the document part, so exporting with an empty one
  // reaches the same path that was worked out with "7".
  ASSERT_EQ(EsportaFilconad(Fattura(), QString(), QStringLiteral("F"), QString(), true, 2),
            EsitoFilconad::Scritto);
  ASSERT_EQ(EsportaFilconad(Fattura(), QString(), QStringLiteral("F"), QString(), true, 2),
            EsitoFilconad::Scritto);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray prima = f.readAll();
  f.close();
  // A record is 128 characters plus CR LF, hence 130 bytes.
  EXPECT_EQ(prima.size(), 10 * 130);  // appended: two documents of five records
  {
    // The third document needs 5 x 130 = 650 bytes more and there is room for 100, so the failure
    // comes part-way. The two documents already in the file must survive byte for byte.
    test::DiscoPieno disco(prima.size() + 100);
    EXPECT_EQ(EsportaFilconad(Fattura(), QString(), QStringLiteral("F"), QString(), true, 2),
              EsitoFilconad::NonScritto);
  }
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), prima);
  f.close();
  // One file per document: a failed write leaves no part of a file under its name.
  FilconadUnicoOk = false;
  const QString proprio = NomeFileFilconad(QStringLiteral("9"));
  {
    // 200 bytes hold one record of 130 but not two, so the write breaks off after it has begun.
    test::DiscoPieno disco(200);
    EXPECT_EQ(
        EsportaFilconad(Fattura(), QStringLiteral("9"), QStringLiteral("F"), QString(), true, 2),
        EsitoFilconad::NonScritto);
  }
  EXPECT_FALSE(QFile::exists(proprio));
  // Each failure was told, naming its file.
  const auto detti = [&](const QString& nome) {
    // Counts the messages that end with this file's name. Expecting exactly 1 catches both a
    // failure that goes unreported and one that is reported twice.
    int n = 0;
    for (const QString& t : porta().testiMostrati())
      n += t.endsWith(QStringLiteral("Scrittura su ") + nome) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(detti(file), 1);
  EXPECT_EQ(detti(proprio), 1);
  porta().messaggi.clear();
}

TEST_F(FilconadEsportaTest, DriverTipiCodiciERigaDiLog) {
  // No type in the settings.
  EXPECT_EQ(EsportaDocumentoFilconad(Fattura(), QStringLiteral("7"), true),
            EsitoFilconad::NonScritto);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.endsWith(
      QStringLiteral("Tipo Record Filconad non definito nella scheda \"Filconad/EDI\"")));
  // Several codes: datum 29 with no digit.
  PiuCodiciFornitoreOk = true;
  Documento doc = Fattura();
  doc.Testata.REC.RISPOSTE3[28] = QStringLiteral("F77|C5");
  doc.Testata.REC.RISPOSTE3[29] = QStringLiteral("abc");
  porta().messaggi.clear();
  EXPECT_EQ(EsportaDocumentoFilconad(doc, QStringLiteral("7"), true), EsitoFilconad::NonScritto);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.endsWith(
      QStringLiteral("Tracciato Record Filconad non definito nella testata del documento "
                     "(sul Dato Aggiuntivo N. 29)")));
  // Type 4 from datum 29, codes from datum 28; the log line names them.
  doc.Testata.REC.RISPOSTE3[29] = QStringLiteral("4");
  porta().messaggi.clear();
  EXPECT_EQ(EsportaDocumentoFilconad(doc, QStringLiteral("7"), true), EsitoFilconad::Scritto);
  const QStringList righe = Righe(NomeFileFilconad(QStringLiteral("7")));
  ASSERT_EQ(righe.size(), 5);
  // Type 4 mixes lengths: a header of 128 characters with the supplier at offset 31, as in type 2,
  // and rows of 100, as in type 3.
  EXPECT_EQ(righe[0].size(), 128);
  EXPECT_EQ(righe[0].mid(31, 15), "            F77");
  EXPECT_EQ(righe[1].size(), 100);
  const QString log = LeggiBufferLog(LogEcom);
  EXPECT_TRUE(
      log.contains(QStringLiteral("   Filconad TpRec=4  CodForn=\"F77\"  CodCoop=\"C5\"    Doc ")));
  EXPECT_FALSE(log.contains(QStringLiteral("annullata")));
  // One stamp of date, time and user in front of the line.
  EXPECT_EQ(log.section(QLatin1Char('|'), 0, 0).count(QStringLiteral(" -> ")), 1)
      << log.toStdString();
  // Declined: logged as such, never as done.
  PiuCodiciFornitoreOk = false;
  CodiceFornitoreGdo = QStringLiteral("F1");
  TipoTracciatoFilconad = 6;
  // Type 6 asks even though the driver is called with the silent flag, so an answer must be ready.
  // 2 declines, and the outcome has to be Annullato, which is distinct from a failed write.
  porta().Rispondi(2);
  EXPECT_EQ(EsportaDocumentoFilconad(Fattura(), QStringLiteral("8"), true),
            EsitoFilconad::Annullato);
  EXPECT_TRUE(LeggiBufferLog(LogEcom).contains(QStringLiteral("TpRec=6  CodForn=\"F1\"")));
  EXPECT_TRUE(LeggiBufferLog(LogEcom).contains(QStringLiteral("Doc ")))
      << LeggiBufferLog(LogEcom).toStdString();
  EXPECT_TRUE(LeggiBufferLog(LogEcom).contains(QStringLiteral("annullata")));
  EXPECT_FALSE(QFile::exists(NomeFileFilconad(QStringLiteral("8"))));
  porta().messaggi.clear();
}

// Type 9 goes to the EURITMO writer with the supplier code, the types from 101 to the
// customisable layouts with both codes, the name part and the silent flag.
TEST_F(FilconadEsportaTest, DriverEuritmoEPersonalizzati) {
  // One setting holds both codes, separated by "|": the driver must split it and hand over F9 and
  // C1 on their own.
  CodiceFornitoreGdo = QStringLiteral("F9|C1");
  QString euritmo;
  int numeroEuritmo = 0;
  ServiziScambioDati().EsportaFatturaEuritmo = [&](const Documento& doc, const QString& f) {
    euritmo = f;
    numeroEuritmo = doc.Numero;
    return true;
  };
  QStringList tracciato;
  int numeroTracciato = 0;
  ServiziScambioDati().EsportaFilconadTracciato = [&](const Documento& doc, const QString& parte,
                                                      const QString& f, const QString& c,
                                                      bool silenzioso, int tipo) {
    numeroTracciato = doc.Numero;
    tracciato = {parte, f, c, silenzioso ? QStringLiteral("s") : QStringLiteral("n"),
                 QString::number(tipo)};
    // Returning false here and true above covers both outcomes: the driver must turn them into
    // NonScritto and Scritto.
    return false;
  };
  TipoTracciatoFilconad = 9;
  EXPECT_EQ(EsportaDocumentoFilconad(Fattura(), QStringLiteral("7"), true), EsitoFilconad::Scritto);
  EXPECT_EQ(euritmo, "F9");
  // The writers are handed the document itself.
  EXPECT_EQ(numeroEuritmo, Fattura().Numero);
  TipoTracciatoFilconad = 105;
  EXPECT_EQ(EsportaDocumentoFilconad(Fattura(), QStringLiteral("7"), true),
            EsitoFilconad::NonScritto);
  // Name part, supplier, cooperative, silent flag and type, in that order. The type arrives as
  // 105, with nothing subtracted from it.
  EXPECT_EQ(tracciato, (QStringList{"7", "F9", "C1", "s", "105"}));
  EXPECT_EQ(numeroTracciato, Fattura().Numero);
  const QString log = LeggiBufferLog(LogEcom);
  EXPECT_TRUE(log.contains(QStringLiteral("TpRec=9  CodForn=\"F9\"  CodCoop=\"C1\"")));
  EXPECT_TRUE(log.contains(QStringLiteral("TpRec=105  CodForn=\"F9\"  CodCoop=\"C1\"")));
  // The log has to tell a failed export from a completed one, and the latest entry must be the
  // last in the buffer.
  EXPECT_TRUE(log.trimmed().endsWith(QStringLiteral("non scritta|")));
}

TEST_F(FilconadEsportaTest, NomeDelFile) {
  TipoTracciatoFilconad = 2;
  EstensioneTxtFilconadOk = true;
  EXPECT_EQ(NomeFileFilconad(QStringLiteral("15")),
            PercorsoCompleto(CartellaUscitaDocumenti(), QStringLiteral("FILCONAD-2-15.txt")));
  PrefissoPdfExport = QStringLiteral("Ditta");
  SuffissoFileEdi = QStringLiteral("GDO");
  FilconadUnicoOk = true;
  // Prefix and suffix are set off by blanks, and the document part "15" disappears because all
  // documents share one file.
  EXPECT_EQ(QFileInfo(NomeFileFilconad(QStringLiteral("15"))).fileName(),
            QStringLiteral("Ditta FILCONAD-2 GDO.txt"));
  PiuCodiciFornitoreOk = true;
  EstensioneTxtFilconadOk = false;
  // When the type is chosen per document it is left out of the name too, and without the extension
  // setting no ".txt" is added.
  EXPECT_EQ(QFileInfo(NomeFileFilconad(QStringLiteral("15"))).fileName(),
            QStringLiteral("Ditta FILCONAD GDO"));
}

TEST_F(FilconadEsportaTest, ParametriSalvatiERiletti) {
  // The values differ from the reset state except for FilconadInOrdiniOk, which stays false on
  // purpose: if two flags were swapped in the file, it would come back true.
  CodiceFornitoreGdo = QStringLiteral("F123|C9");
  TipoTracciatoFilconad = 105;
  FilconadUnicoOk = true;
  EstensioneTxtFilconadOk = true;
  SoloRigheValorizzateOk = true;
  FilconadInDdtOk = true;
  PiuCodiciFornitoreOk = true;
  ASSERT_TRUE(SalvaParametriFilconadSuFile());
  // Resets the globals between saving and loading; otherwise the checks below would pass on values
  // still in memory, even if nothing had been read.
  AzzeraStatoParametriFilconad();
  EXPECT_TRUE(CodiceFornitoreGdo.isEmpty());
  CaricaParametriFilconad();
  EXPECT_EQ(CodiceFornitoreGdo, "F123|C9");
  EXPECT_EQ(TipoTracciatoFilconad, 105);
  EXPECT_TRUE(FilconadUnicoOk);
  EXPECT_TRUE(EstensioneTxtFilconadOk);
  EXPECT_TRUE(SoloRigheValorizzateOk);
  EXPECT_TRUE(FilconadInDdtOk);
  EXPECT_FALSE(FilconadInOrdiniOk);
  EXPECT_TRUE(PiuCodiciFornitoreOk);
}

}  // namespace
}  // namespace qo
