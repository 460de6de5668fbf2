// The EDI INVOIC reader on files laid out by position as the EDI export writes them: header,
// counterpart, due dates, rows with their delivery-note references, charges, VAT summary and
// totals; the fields' number forms; the faults: a withholding with no taxable total, more
// than four VAT records, bad numbers, unknown records and a missing file. Expected values are
// read off the records by hand.

#include "../documents/test_registries.h"
#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "einvoice/edi_invoice_reader.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

// A record built by placing texts at their 1-based positions.
class Record {
 public:
  explicit Record(const char* tag) : testo_(QString::fromLatin1(tag)) {}
  // Pads the line with blanks up to the end of the new text, then overwrites in place, so fields
  // may be placed in any order and the line never gets shorter. With "BGM" and "MITT" at 4 the end
  // is 4 - 1 + 4 = 7, which gives "BGMMITT".
  Record& A(int posizione, const QString& testo) {
    const qsizetype fine = posizione - 1 + testo.size();
    if (testo_.size() < fine) testo_ = testo_.leftJustified(fine, u' ');
    testo_.replace(posizione - 1, testo.size(), testo);
    return *this;
  }
  Record& A(int posizione, const char* testo) { return A(posizione, QString::fromUtf8(testo)); }
  // Being implicit, it lets records stand directly in the QStringList initialisers that go to
  // Scrivi.
  operator QString() const { return testo_; }  // NOLINT: a record is its line

 private:
  QString testo_;
};

// Fixture for the reader tests: a small counterpart registry, an empty document to read into and
// helpers to write the input file and look at the rows.
class LetturaEdiTest : public test::AmbienteTest {
 protected:
  // The reader's behaviour depends on these global settings. They are set before each test because
  // some cases change them, and a value left over would alter the next case's results.
  void SetUp() override {
    AmbienteTest::SetUp();
    doc_.Tipo = TipoDocFattura;
    CodFormatoImporti = 12;
    TracciatoEdiInvoic.clear();
    GestioneRitenuta = true;
    PrezziIvaCompresaOk = false;
    // The order matters, since the tests expect the 1-based element number. The first has no VAT
    // number, to catch a match on an empty one; the second is found by its VAT number in field 9;
    // the third has its name split over fields 1 and 2.
    clienti_.Aggiungi({{1, "Altro Cliente"}});
    clienti_.Aggiungi({{1, "Cliente Giusto"}, {8, "PV01"}, {9, "01234567897"}});
    clienti_.Aggiungi({{1, "Solo"}, {2, "Nome"}, {8, "PV03"}});
  }
  // The file name is fixed, so a second call in the same test replaces the earlier file.
  QString Scrivi(const QStringList& righe) {
    const QString nome = Percorso(QStringLiteral("EDI_INVOIC.txt"));
    EXPECT_TRUE(platform::SalvaRigheTesto(nome, righe));
    return nome;
  }
  // Copies the rows out of the document's list so that the tests can check them by index.
  std::vector<Rec_DettFatt2v> Righe() const {
    std::vector<Rec_DettFatt2v> r;
    for (const ARTC& a : doc_.Righe) r.push_back(a.REC);
    return r;
  }

  test::RegistroProva clienti_{AClienti7, {{1, 40}, {2, 40}, {8, 10}, {9, 16}, {10, 16}}};
  Documento doc_;
};

TEST(CampiEdiTest, NumeriDateETesti) {
  bool errore = false;
  const QString r = QStringLiteral("XXX-000000000012500 0220000 +000000000000001 20240310");
  // An amount is a sign and 15 digits, the last three being decimals: 12500 with a minus gives
  // -12.5.
  EXPECT_DOUBLE_EQ(ImportoEdi(r, 4, errore), -12.5);
  // A rate is seven digits without a sign, the last four being decimals: 0220000 gives 22.
  EXPECT_DOUBLE_EQ(AliquotaEdi(r, 21, errore), 22.0);
  EXPECT_DOUBLE_EQ(ImportoEdi(r, 29, errore), 0.001);
  EXPECT_EQ(DataEdi(r, 46), QStringLiteral("10/03/2024"));
  EXPECT_DOUBLE_EQ(ImportoEdi(r, 200, errore), 0.0);  // beyond the record: blank, no error
  EXPECT_FALSE(errore);
  // One letter among the digits makes the whole amount 0 and raises the flag; the digits before it
  // are not used.
  EXPECT_DOUBLE_EQ(ImportoEdi(QStringLiteral("+0000000000A2500"), 1, errore), 0.0);
  EXPECT_TRUE(errore);
  // Lowered by hand, so that the next check proves the flag was raised by the rate and not left
  // over from the amount.
  errore = false;
  // Seven characters wide as a rate should be, but the decimals are implied by position and a
  // written comma is an error.
  EXPECT_DOUBLE_EQ(AliquotaEdi(QStringLiteral("22,0000"), 1, errore), 0.0);
  EXPECT_TRUE(errore);
  EXPECT_EQ(PulisciTesto(QStringLiteral("\t BGM abc \r")), QStringLiteral("BGM abc"));
  // Positions 4 to 7 hold two blanks and "xy"; the field comes back without its blanks.
  EXPECT_EQ(CampoEdi(QStringLiteral("ABC  xy  "), 4, 4), QStringLiteral("xy"));
}

TEST_F(LetturaEdiTest, FatturaCompleta) {
  // 55 characters, more than one name line of the header takes, so that the split over two lines
  // is exercised.
  const QString nome = QStringLiteral("Alfa Beta Gamma Delta Epsilon Zeta Eta Theta Iota Kappa");
  const QStringList righe = {
      Record("BGM").A(4, "MITT").A(57, "DEST123").A(92, "14").A(110, "INVOIC").A(116, "FT 2024/15").A(151, "20240310"),
      Record("NAS").A(24, "La nostra ditta"),
      Record("NAI").A(4, "01234567897").A(24, nome).A(94, "Via Roma 1").A(164, "Padova").A(199, "PD")
          .A(208, "35100").A(220, "01234567897").A(290, "RSSMRA80A01H501U"),
      Record("FTX").A(4, "EUR").A(7, "Consegna al piano"),
      Record("PAT").A(7, "20240410").A(27, "+000000000610000").A(53, "RIBA 30 GG")
          .A(88, "03069-12345-000012345678").A(123, "Banca Prova"),
      Record("PAT").A(7, "20240510").A(27, "+000000000624500").A(53, "altro").A(123, "altra"),
      Record("DET").A(92, "ART1").A(181, "PCE").A(184, "+000000000002000").A(222, "+000000000500000"),
      Record("DES").A(4, "Articolo uno"),
      Record("TAX").A(45, "0220000"),
      Record("ALD").A(4, "C").A(67, "0100000"),
      Record("NAD").A(24, "Cliente Giusto").A(220, "DDT55").A(255, "20240305"),
      Record("NAD").A(24, "Cliente Giusto").A(220, "DDT55").A(255, "20240305"),
      Record("XYZ"),
      Record("DET").A(92, "ART2").A(181, "KGM").A(184, "-000000000012500").A(222, "+000000000010000"),
      Record("TAX").A(45, "0100000"),
      Record("FTT").A(7, "CONAI assolto"),
      Record("ALT").A(4, "C").A(45, "FG").A(51, "+000000000015000"),
      Record("ALT").A(4, "C").A(45, "FI").A(51, "+000000000002000"),
      Record("ALT").A(4, "C").A(45, "SER").A(51, "+000000000003000"),
      Record("ALT").A(4, "A").A(45, "TD").A(67, "0050000"),
      Record("ALT").A(4, "A").A(45, "DI").A(67, "0025000"),
      Record("ALT").A(4, "C").A(45, "X13").A(51, "+000000000100000").A(67, "0200000"),
      Record("ALT").A(4, "C").A(51, "+000000000040000").A(67, "0040000"),
      Record("IVA").A(45, "0220000").A(52, "+000000001000000"),
      Record("IVA").A(45, "0100000").A(52, "-000000000125000"),
      QString(),
      Record("QQQ"),
      Record("TMA").A(20, "+000000000207500").A(36, "+000000000875000").A(52, "+000000000875000")
          .A(68, "+000000000001000").A(84, "+000000000980000").A(218, "+000000000999000"),
  };
  // Starts at the opposite of the expected value, so the check below shows that the reader itself
  // sets it.
  bool nuovo = true;
  ASSERT_TRUE(LeggiFileEdi(doc_, &clienti_.a, nuovo, Scrivi(righe)));
  const Rec_TestFatt2v& t = doc_.Testata.REC;
  EXPECT_FALSE(nuovo);
  // The name in "NAI" matches no element of the registry, so the second one can only have been
  // found by its VAT number.
  EXPECT_EQ(t.NOMECLIFATT, 2);
  EXPECT_EQ(t.ALFN_FATT2, QStringLiteral("FT 2024/15"));
  // The number is the first run of digits in the document's text: 2024 and not 15.
  EXPECT_EQ(t.NUM_FATT, 2024);
  EXPECT_EQ(QDate(t.DAA, t.DMM, t.DGG), QDate(2024, 3, 10));
  EXPECT_FALSE(t.NotaCreditoOk);
  // 45 characters end on the blank after "Theta": the first line is cut there.
  EXPECT_EQ(t.DestFattNom1, QStringLiteral("Alfa Beta Gamma Delta Epsilon Zeta Eta Theta"));
  EXPECT_EQ(t.DestFattNom2, QStringLiteral("Iota Kappa"));
  EXPECT_EQ(t.DestFattInd, QStringLiteral("Via Roma 1"));
  EXPECT_EQ(t.DestFattCit, QStringLiteral("Padova"));
  EXPECT_EQ(t.Prov, QStringLiteral("PD"));
  EXPECT_EQ(t.Cap, QStringLiteral("35100"));
  EXPECT_EQ(t.PartitaIva, QStringLiteral("01234567897"));
  EXPECT_EQ(t.CodiceFisc, QStringLiteral("RSSMRA80A01H501U"));
  // The answers of the default INVOIC list 1, 2, 3, 15, 16, 17, 18, 19, 20, 26.
  EXPECT_EQ(t.RISPOSTE3[1], QStringLiteral("RIBA 30 GG"));
  // Payment terms and bank come from the first "PAT"; the "altro" and "altra" of the second are
  // not taken, though its due date is.
  EXPECT_EQ(t.RISPOSTE3[2], QStringLiteral("Banca Prova"));
  EXPECT_EQ(t.RISPOSTE3[3], QStringLiteral("Consegna al piano"));
  // The bank coordinates are one field in the file, split at the dashes over answers 15, 16 and
  // 17.
  EXPECT_EQ(t.RISPOSTE3[15], QStringLiteral("03069"));
  EXPECT_EQ(t.RISPOSTE3[16], QStringLiteral("12345"));
  EXPECT_EQ(t.RISPOSTE3[17], QStringLiteral("000012345678"));
  EXPECT_EQ(t.RISPOSTE3[19], QStringLiteral("CONAI assolto"));
  EXPECT_EQ(t.RISPOSTE3[20], QStringLiteral("DEST123 $ 14"));
  // A three-digit count, then a date and an amount for each "PAT" in file order: 610000
  // thousandths become 610,00.
  EXPECT_EQ(t.sScadDoc, QStringLiteral("002|10/04/2024|610,00|10/05/2024|624,50|"));
  // The code at 45 of an "ALT" decides where its amount goes: "FG" to transport, "FI" to stamps,
  // "SER" to other expenses. With "A" at 4 the record is a discount, and its rate is used.
  EXPECT_DOUBLE_EQ(t.TrasportoDoc, 15.0);
  EXPECT_FLOAT_EQ(t.TotTrasportoDoc, 15.0f);
  EXPECT_DOUBLE_EQ(t.SPEBOLLI, 2.0);
  EXPECT_DOUBLE_EQ(t.SPEVARIE, 3.0);
  EXPECT_DOUBLE_EQ(t.ScontoPercAgg, 5.0);
  EXPECT_DOUBLE_EQ(t.ScontoPerc1, 2.5);
  // A charge with no code at 45 is taken as the contribution, with its own rate of 4%.
  EXPECT_DOUBLE_EQ(t.TotaleContrb, 40.0);
  EXPECT_FLOAT_EQ(t.PercContrb3, 4.0f);
  // The "ALT" withholding came first: the total's withholding field does not replace it.
  EXPECT_DOUBLE_EQ(t.TotaleRitAcc, 100.0);
  // The rate stays the one written in the "ALT"; worked out from the total record it would be 999
  // / 875 x 100, about 114.
  EXPECT_FLOAT_EQ(t.PercRitAcc, 20.0f);
  EXPECT_DOUBLE_EQ(t.ALQ_IVA[1], 22.0);
  EXPECT_DOUBLE_EQ(t.TOTALI_IMP[1], 1000.0);
  EXPECT_DOUBLE_EQ(t.ALQ_IVA[2], 10.0);
  EXPECT_DOUBLE_EQ(t.TOTALI_IMP[2], -125.0);
  // It agrees with the two VAT records: 22% of 1000 is 220, 10% of -125 is -12.5, together 207.5.
  EXPECT_DOUBLE_EQ(t.TOT_IMPOSTA, 207.5);
  EXPECT_DOUBLE_EQ(t.TOT_IMPONIBILE, 875.0);
  EXPECT_DOUBLE_EQ(t.TotaleMerce, 875.0);
  EXPECT_DOUBLE_EQ(t.TotaleAcconti, 1.0);
  EXPECT_DOUBLE_EQ(t.TOT_FATTURA, 980.0);

  const std::vector<Rec_DettFatt2v> r = Righe();
  // Fatal on purpose, because the checks below index the rows. Two "DET" give three rows, the
  // extra one being the delivery-note reference.
  ASSERT_EQ(r.size(), 3u);
  // One reference row for the two equal "NAD", before the row it came after.
  EXPECT_EQ(r[0].DSCR, QStringLiteral("DDT N.DDT55 del 05/03/2024; PV PV01"));
  // The reference row is descriptive and has no article code. Its "PV01" is field 8 of the element
  // named in the "NAD", not text from the file.
  EXPECT_TRUE(r[0].CodArt.isEmpty());
  EXPECT_EQ(r[1].CodArt, QStringLiteral("ART1"));
  EXPECT_EQ(r[1].DSCR, QStringLiteral("Articolo uno"));
  EXPECT_EQ(r[1].UM3, QStringLiteral("PCE"));
  EXPECT_DOUBLE_EQ(r[1].QTA1, 2.0);
  EXPECT_DOUBLE_EQ(r[1].PRZ, 500.0);
  EXPECT_DOUBLE_EQ(r[1].IVA3, 22.0);
  // A surcharge is stored as a negative discount: "C" with 0100000 gives -10.
  EXPECT_DOUBLE_EQ(r[1].SC1, -10.0);
  EXPECT_EQ(r[2].CodArt, QStringLiteral("ART2"));
  EXPECT_DOUBLE_EQ(r[2].QTA1, -12.5);
  EXPECT_DOUBLE_EQ(r[2].PRZ, 10.0);
  EXPECT_DOUBLE_EQ(r[2].IVA3, 10.0);

  // Unknown records do not stop the reading: their tags are gathered into a single message at the
  // end. The empty line between them is passed over without mention.
  EXPECT_EQ(porta().testiMostrati(),
            QStringList({QStringLiteral("Attenzione: Vi sono dei record non importati: -XYZ-QQQ-")}));
}

TEST_F(LetturaEdiTest, ControparteNotaDiCreditoERitenutaSenzaImponibile) {
  // No VAT number nor tax code: the name lines joined find the third element; an empty VAT
  // number never picks the first element without one.
  const QStringList righe = {
      Record("BGM").A(110, "notacc").A(116, "NC7").A(151, "20240102"),
      Record("NAI").A(24, "Solo Nome"),
      Record("DES").A(4, "senza riga"),
      Record("TAX").A(45, "0220000"),
      Record("TMA").A(20, "+000000000000000").A(84, "+000000000005000").A(218, "+000000000050000"),
  };
  bool nuovo = true;
  ASSERT_TRUE(LeggiFileEdi(doc_, &clienti_.a, nuovo, Scrivi(righe)));
  const Rec_TestFatt2v& t = doc_.Testata.REC;
  EXPECT_FALSE(nuovo);
  // Fields 1 and 2, "Solo" and "Nome", are joined with a blank before being compared with the name
  // in the file.
  EXPECT_EQ(t.NOMECLIFATT, 3);
  // The credit note is recognised although "notacc" is in lower case.
  EXPECT_TRUE(t.NotaCreditoOk);
  EXPECT_EQ(t.NUM_FATT, 7);
  EXPECT_TRUE(doc_.Righe.Vuote());  // "DES" and "TAX" before any "DET" change nothing
  // A withholding with no taxable total: the amount is kept, the rate is not divided out.
  EXPECT_DOUBLE_EQ(t.TotaleRitAcc, 50.0);
  // 50 / 0 x 100 would not be a finite number, so the rate stays 0.
  EXPECT_FLOAT_EQ(t.PercRitAcc, 0.0f);
  EXPECT_TRUE(porta().messaggi.empty());

  bool nuovo2 = false;
  ASSERT_TRUE(LeggiFileEdi(doc_, &clienti_.a, nuovo2,
                           Scrivi({Record("NAI").A(24, "Sconosciuto").A(220, "99999999999")})));
  // A counterpart missing from the registry is no failure: the call returns true, flags it as new
  // and replaces the 3 of the previous reading with -1.
  EXPECT_TRUE(nuovo2);
  EXPECT_EQ(doc_.Testata.REC.NOMECLIFATT, -1);
}

TEST_F(LetturaEdiTest, RitenutaDalTotaleEPiuDiQuattroRiepiloghiIva) {
  QStringList righe;
  for (const char* aliquota : {"0220000", "0100000", "0040000", "0050000", "0000000", "0210000"})
    righe << Record("IVA").A(45, aliquota).A(52, "+000000000100000");
  // With no withholding "ALT" in the file, the amount at 218 is used and its rate worked out from
  // the taxable total at 36.
  righe << Record("TMA").A(36, "+000000001000000").A(218, "+000000000200000");
  bool nuovo = false;
  ASSERT_TRUE(LeggiFileEdi(doc_, &clienti_.a, nuovo, Scrivi(righe)));
  const Rec_TestFatt2v& t = doc_.Testata.REC;
  EXPECT_DOUBLE_EQ(t.ALQ_IVA[1], 22.0);
  // The first four records in file order are kept, in places 1 to 4; the rates 0 and 21 that
  // follow are left out.
  EXPECT_DOUBLE_EQ(t.ALQ_IVA[4], 5.0);
  for (int i = 1; i <= 4; ++i) EXPECT_DOUBLE_EQ(t.TOTALI_IMP[i], 100.0);
  EXPECT_DOUBLE_EQ(t.TotaleRitAcc, 200.0);
  EXPECT_FLOAT_EQ(t.PercRitAcc, 20.0f);  // 200 / 1000 x 100
  // The surplus gives a warning and the reading still succeeds; the number told is that of all the
  // records found, not of those left out.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().testiMostrati().front().contains(QStringLiteral("6 riepiloghi IVA")));
}

TEST_F(LetturaEdiTest, CorrispondenzeDelleImpostazioniEFileMancante) {
  // The place in the list is the value and the entry is the answer that receives it. The "x" tests
  // an entry that is not a number, the 40 one that is out of range.
  TracciatoEdiInvoic = QStringLiteral("5|x|40|");
  bool nuovo = false;
  const QString nome = Scrivi(
      {Record("PAT").A(7, "20240410").A(27, "+000000000012000").A(53, "Contanti").A(123, "Banca"),
       Record("FTX").A(7, "note")});
  ASSERT_TRUE(LeggiFileEdi(doc_, &clienti_.a, nuovo, nome));
  const Rec_TestFatt2v& t = doc_.Testata.REC;
  EXPECT_EQ(t.RISPOSTE3[5], QStringLiteral("Contanti"));  // value 1 to answer 5
  EXPECT_EQ(t.RISPOSTE3[3], QString());                   // value 3: answer 40 does not exist
  EXPECT_EQ(t.sScadDoc, QStringLiteral("001|10/04/2024|12,00|"));
  const QStringList testi = porta().testiMostrati();
  // Only the "x" is told; the out-of-range 40 is dropped without a message.
  ASSERT_EQ(testi.size(), 1);
  EXPECT_TRUE(testi[0].contains(QStringLiteral("Valore numerico errato (x)")));
  // Emptied so that the comparison below sees just the missing file's message.
  porta().messaggi.clear();

  EXPECT_FALSE(LeggiFileEdi(doc_, &clienti_.a, nuovo, Percorso(QStringLiteral("manca.txt"))));
  EXPECT_EQ(porta().testiMostrati(),
            QStringList({QStringLiteral("Attenzione: File [") + Percorso(QStringLiteral("manca.txt")) +
                         QStringLiteral("] non trovato")}));
  // The file exists and was read above, so the refusal comes from the missing registry alone.
  EXPECT_FALSE(LeggiFileEdi(doc_, nullptr, nuovo, nome));
}

// A damaged file: a bad amount, a record cut short of its numbers, an amount cut by the end of
// its line, a due date that is no date. Each is told, naming the file, and no document is
// left read in part.
TEST_F(LetturaEdiTest, FileDanneggiatoNessunDocumentoInParte) {
  const QString bgm = Record("BGM").A(116, "FT9").A(151, "20240310");
  // A complete row, 237 characters long. Cut at 200 in the second case it keeps the quantity,
  // which ends at 199, and loses the price at 222.
  const QString det = Record("DET")
                          .A(92, "ART1")
                          .A(181, "PCE")
                          .A(184, "+000000000002000")
                          .A(222, "+000000000500000");
  const struct {
    const char* nome;
    QStringList righe;
    const char* dettaglio;  // the bad text or the record named
  } casi[] = {
      {"bad amount",
       {bgm, Record("PAT").A(7, "20240410").A(27, "+00000000ABC0000"), det},
       "[+00000000ABC0000]"},
      {"record cut short", {bgm, det, QString(det).left(200)}, "(riga 3: record DET troppo corto)"},
      {"amount cut",
       {bgm, det, Record("ALT").A(4, "C").A(45, "FG").A(51, "+0000000015")},
       "[+0000000015]"},
      {"bad due date",
       {bgm, Record("PAT").A(7, "2024041").A(27, "+000000000012000"), det},
       "[2024041]"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    // The messages of the case before would otherwise satisfy the text checks of this one.
    porta().messaggi.clear();
    bool nuovo = true;
    const QString nome = Scrivi(c.righe);
    EXPECT_FALSE(LeggiFileEdi(doc_, &clienti_.a, nuovo, nome));
    // Even a refused file sets the flag, here from true to false.
    EXPECT_FALSE(nuovo);
    // The faults come after a good "BGM", and in two cases after a good "DET" too, so these checks
    // show that what had already been read is dropped.
    EXPECT_EQ(doc_.Righe.Conta(), 0);
    EXPECT_EQ(doc_.Testata.REC.ALFN_FATT2, QString());
    EXPECT_EQ(doc_.Testata.REC.sScadDoc, QString());
    const QString testi = porta().testiMostrati().join(u'\n');
    EXPECT_TRUE(testi.contains(QString::fromLatin1(c.dettaglio))) << testi.toStdString();
    EXPECT_TRUE(testi.contains(QStringLiteral("Il file ") + nome)) << testi.toStdString();
    EXPECT_TRUE(testi.endsWith(QStringLiteral("il documento non \u00E8 stato importato")))
        << testi.toStdString();
  }
}

// Two settings that change what the same records give: prices that include VAT, and withholdings
// not handled.
TEST_F(LetturaEdiTest, PrezziIvaCompresaERitenutaNonGestita) {
  PrezziIvaCompresaOk = true;
  GestioneRitenuta = false;
  const QStringList righe = {
      Record("DET").A(92, "A").A(184, "+000000000001000").A(222, "+000000000100000"),
      Record("TAX").A(45, "0220000"),
      Record("ALT").A(4, "C").A(45, "X13").A(51, "+000000000100000").A(67, "0200000"),
      Record("ALT").A(4, "C").A(51, "+000000000040000").A(67, "0040000"),
  };
  bool nuovo = false;
  ASSERT_TRUE(LeggiFileEdi(doc_, &clienti_.a, nuovo, Scrivi(righe)));
  ASSERT_NE(doc_.Righe.Testa, nullptr);
  // The rate comes in the "TAX" after the row's "DET", so the price can be raised only once that
  // later record is read.
  EXPECT_DOUBLE_EQ(doc_.Righe.Testa->REC.PRZ, 122.0);  // 100 x (1 + 22 / 100)
  EXPECT_DOUBLE_EQ(doc_.Testata.REC.TotaleRitAcc, 0.0);
  // With withholdings off, the contribution is left out as well, though its "ALT" carries 40,00 at
  // 4%.
  EXPECT_DOUBLE_EQ(doc_.Testata.REC.TotaleContrb, 0.0);
}

}  // namespace
}  // namespace qo
