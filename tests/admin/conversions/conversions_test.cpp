// Conversions of the files of earlier versions: the old records are built here byte by byte
// from the old layouts, the new files read back by the store's own readers.

#include "admin/data_tools.h"
#include "admin/start_services.h"

#include "documents/store/bill_of_materials_archive.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "support/full_disk.h"
#include "support/test_environment.h"
#include "warehouse/pricelists/personal_price_lists.h"
#include "warehouse/warehouse_journal.h"

#include <QDialog>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>

namespace qo {
namespace {

// --- Old records, byte by byte.

struct Rec {
  // The record's bytes, public so that the builders can return them and the tests can join several
  // records into one file.
  QByteArray b;
  // Starts with zeros, so whatever a test does not set reads as 0, an empty string or a flag that
  // is off.
  explicit Rec(int n) : b(n, '\0') {}
  // Writes a number in the machine's byte order. T decides how many bytes are written, so the
  // callers name it: a plain 3 would go out as a 4-byte int and overwrite half of the neighbour of
  // a 16-bit field. The position and size are not checked against the length of the record.
  template <typename T>
  Rec& Num(int pos, T v) {
    // Copied byte by byte because the old layouts are packed: a row's double at offset 17, for
    // example, is not aligned and could not be written through a pointer to double.
    std::memcpy(b.data() + pos, &v, sizeof v);
    return *this;
  }
  Rec& Byte(int pos, int v) {
    b[pos] = static_cast<char>(v);
    return *this;
  }
  // A short string: its length byte, then the characters.
  Rec& Testo(int pos, const QByteArray& t) {
    // One byte holds the length, so a text may have at most 255 characters. What follows the text
    // is not cleared; it is zero because the record started that way.
    b[pos] = static_cast<char>(t.size());
    std::memcpy(b.data() + pos + 1, t.constData(), static_cast<size_t>(t.size()));
    return *this;
  }
};

// Replaces the whole file. ASSERT needs a function that returns void and leaves only this helper
// when it fails, so the test that called it goes on with the failure recorded.
void Scrivi(const QString& percorso, const QByteArray& dati) {
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(dati), dati.size());
}

// A file that cannot be opened gives the same empty result as an empty file, so tests that care
// about the difference ask Esiste as well.
QByteArray Leggi(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Archivio(const QString& nome) {
  return DirArchivi + QLatin1Char('/') + nome;
}

bool Esiste(const QString& nome) {
  return QFile::exists(Archivio(nome));
}

class ConversioniTest : public test::AmbienteTest {
 protected:
  // Here the archives lie directly in DirDati, without the folder the other company tests use. The
  // work date is fixed at 10 May 2023, so no test depends on the day it runs.
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirDati;
    AnnoLavoro = 2023;
    GiornoLavoro = 10;
    MeseLavoro = 5;
  }
  // The log window shown at the end of a run, closed; its file is kept.
  void ChiudiLog() {
    // To be called before the conversion: the handler must be in place when the run opens the log
    // window.
    porta().gestori[QStringLiteral("FormAgg")] = [](QDialog& d) { d.reject(); };
  }
  // Gives the text only when there is exactly one log file. An empty result therefore also means
  // that no run has taken place, which several tests rely on, and a test that reads the log should
  // start only one run.
  QString TestoLog() const {
    const QStringList log =
        QDir(DirArchivi).entryList({QStringLiteral("LogTrasf-*.dat")}, QDir::Files);
    return log.size() == 1 ? platform::DaWindows1252(Leggi(Archivio(log[0]))) : QString();
  }
  // Reads header n of a converted book of 2023. Record 0 is the empty one at the head of the file,
  // so the first document is 1. The STR file's name goes along for header texts too long for the
  // record. A failed read is recorded as a failure and an empty header returned, so the checks
  // after it still run.
  FileRec_TestFatt2v Testata(int tipo, qint64 n) {
    platform::FileDati f;
    FileRec_TestFatt2v t;
    EXPECT_TRUE(f.Apri(NomeFileDoc(tipo, 2023, 0, QStringLiteral("TST"), false),
                       platform::FileDati::Modo::Lettura));
    EXPECT_TRUE(LeggiTestataDoc(f, n, NomeFileDoc(tipo, 2023, 0, QStringLiteral("STR"), false), t));
    return t;
  }
  // Reads row n of the same book, again counted from 1 after the empty record.
  FileRec_DettFatt2v Riga(int tipo, qint64 n) {
    platform::FileDati f;
    FileRec_DettFatt2v r;
    EXPECT_TRUE(f.Apri(NomeFileDoc(tipo, 2023, 0, QStringLiteral("DTT"), false),
                       platform::FileDati::Modo::Lettura));
    EXPECT_TRUE(
        LeggiDettaglioDoc(f, n, NomeFileDoc(tipo, 2023, 0, QStringLiteral("STR"), false), r));
    return r;
  }
  // With specchio set, the mirror copy of the key file is read instead of the key file itself.
  FILEKEY_TESTFATT2f Chiave(int tipo, qint64 n, bool specchio = false) {
    platform::FileDati f;
    FILEKEY_TESTFATT2f k;
    EXPECT_TRUE(f.Apri(NomeFileDoc(tipo, 2023, 0, QStringLiteral("KEY"), specchio),
                       platform::FileDati::Modo::Lettura));
    EXPECT_TRUE(LeggiChiaveRec(f, n, k));
    return k;
  }
};

// --- The previous version's documents (50-byte keys, 5107-byte headers, 380-byte rows).

QByteArray ChiaveV1(int numDoc, int numFatt, char stato) {
  // Builds one old key. The document number is also used as the number of its header and of its
  // first row, which fits the archives here because they hold a single document at record 1.
  Rec r(50);
  // The date is one number with 31 days to a month and 372 to a year: 10 + 155 + 752556 = 752721
  // for 10 May 2023. Such numbers sort in date order, though some of them match no real day.
  r.Num<std::int32_t>(0, numDoc)
      .Num<std::int32_t>(4, numFatt)
      .Num<std::int32_t>(8, 10 + 5 * 31 + 2023 * 372);
  r.Byte(12, 1).Byte(13, 1).Byte(14, 1).Byte(15, stato);
  r.Num<std::int32_t>(16, numDoc).Num<std::int32_t>(20, numDoc).Num<std::int32_t>(24, 42);
  // The filler is not zero on purpose: if the conversion copied these 22 bytes, the check for 22
  // zeros in the new key would fail.
  for (int i = 28; i < 50; ++i) r.Byte(i, 0x55);  // not carried over
  return r.b;
}

// The joined header text cut into the 18 short strings of 255 bytes.
void TestoV1(Rec& r, const QByteArray& testo) {
  // Each slice takes its length byte and 254 characters, so 18 slices hold 4572. Past the end of
  // the text mid() returns nothing and the remaining strings are written empty.
  for (int f = 0; f < 18; ++f) r.Testo(256 + 255 * f, testo.mid(f * 254, 254));
}

// Builds the joined header text, with "~" after each field: the fixed fields first, an empty one
// where a value is missing, then 33 questions each followed by its answer, and last the e-invoice
// data behind their own mark. The order is the only thing that tells the fields apart.
QByteArray TestoTestataV1(const QByteArray& fatturaPa) {
  QByteArray t =
      "Rossi Mario~Srl~Via Roma 1~Milano~Bonifico~MI~20100~Nord~Fattura~12/A~"
      "01234567890~RSSMRA80A01F205X~Reg 5~~";
  for (int j = 1; j <= 33; ++j) {
    t += "Dom" + QByteArray::number(j) + "~";
    // Only the second question has an answer, so an answer moved to a neighbouring question would
    // be noticed.
    t += (j == 2 ? QByteArray("Risposta due") : QByteArray()) + "~";
  }
  t += "~#$*!~" + fatturaPa;
  return t;
}

// Builds one old header of 5107 bytes: the numbers at their offsets, then the text slices, and at
// the end the document number again with the state in the last byte.
QByteArray TestataV1(int numDoc, double ritenuta, const QByteArray& testo) {
  Rec r(5107);
  r.Num<std::int32_t>(0, numDoc).Num<std::int32_t>(4, 7);
  r.Num<std::int16_t>(8, 3).Num<std::int16_t>(10, 4).Num<std::int16_t>(12, 5);
  r.Num<std::int32_t>(14, 42).Num<std::int32_t>(18, 0);
  r.Num<std::uint16_t>(22, 10).Num<std::uint16_t>(24, 5).Num<std::uint16_t>(26, 2023);
  r.Num<double>(34, 50.0).Num<double>(42, 2.0).Num<double>(50, 999.0);
  // The callers pass 0 as the withholding total while its percentage below is 20; this is the case
  // in which the percentage must be dropped.
  r.Num<double>(74, ritenuta);
  r.Num<double>(82, 100.0).Num<double>(90, 22.0).Num<double>(98, 122.0);
  r.Num<double>(106, 0.0);   // no contribution
  r.Num<double>(146, 20.0);  // withholding %
  r.Num<double>(154, 4.0);   // contribution %, without a contribution total
  r.Num<double>(170, 100.0).Num<double>(202, 22.0);
  r.Byte(235, 1).Byte(238, 1).Byte(239, 3);
  r.Num<std::uint16_t>(244, 2023);
  // Several flags share this byte: 1 and 4 are on, which makes 5, and the flag between them, 2,
  // stays off.
  r.Byte(250, 1 | 4);
  TestoV1(r, testo);
  r.Num<std::int32_t>(5102, numDoc).Byte(5106, 'N');
  return r.b;
}

QByteArray RigaV1(int numDoc, double prezzo, const QByteArray& testo) {
  Rec r(380);
  r.Num<std::int32_t>(0, 99999999).Num<std::int32_t>(4, numDoc).Byte(8, 'N');
  r.Num<double>(9, 1.5).Num<double>(17, 2.5);  // withholding and contribution: not carried
  r.Num<double>(25, prezzo).Num<double>(33, 8.0).Num<double>(41, 22.0);
  // Four different product numbers, because their order changes: the last, 14, becomes CodProd0
  // and the first, 11, becomes CodProd1.
  r.Num<std::int32_t>(49, 11).Num<std::int32_t>(53, 12).Num<std::int32_t>(57, 13).Num<std::int32_t>(
      61, 14);
  r.Testo(65, testo);
  return r.b;
}

// Writes the six files of an old book with one document and two rows. The key, header and row
// files begin with an empty record, so the first real one is number 1.
void ArchivioV1(const QString& prefisso, const QByteArray& testoTestata) {
  const QString base = DirArchivi + QLatin1Char('/') + prefisso;
  Scrivi(base + QStringLiteral(".KEY"), ChiaveV1(0, 0, 'A') + ChiaveV1(1, 7, 'N'));
  Scrivi(base + QStringLiteral(".KE_"), ChiaveV1(0, 0, 'A') + ChiaveV1(1, 7, 'N'));
  Scrivi(base + QStringLiteral(".TST"), QByteArray(5107, '\0') + TestataV1(1, 0.0, testoTestata));
  Scrivi(base + QStringLiteral(".DTT"),
         QByteArray(380, '\0') + RigaV1(1, 12.5, "Vite M6 zincata~X~") + RigaV1(1, 3.0, "Dado"));
  // The NID file holds the last document number, 1. The DAT file's 1140 is the size of the row
  // file, 3 records of 380 bytes, and has to be changed together with the number of rows.
  Scrivi(base + QStringLiteral(".NID"), "1\r\n");
  Scrivi(base + QStringLiteral(".DAT"), "1140\r\n");
}

// The full path of a book: the six old files go in, the new ones are read back through the store's
// readers, and the old ones are gone at the end because the run was asked to delete them.
TEST_F(ConversioniTest, DocumentiVersione1DiventanoLArchivioCorrente) {
  ArchivioV1(QStringLiteral("FA_23A1"), TestoTestataV1("<FE>dati</FE>"));
  ChiudiLog();
  ConvertiDocumentiVersionePrecedente(true);

  const FILEKEY_TESTFATT2f k = Chiave(1, 1);
  EXPECT_EQ(k.NumDocu, 1);
  EXPECT_EQ(k.NumFatt, 7);
  EXPECT_EQ(k.STATO1, 'N');
  // Both numbers and the customer come from the old key; the header is still record 1, since the
  // records keep their order.
  EXPECT_EQ(k.REC.NUMRECTEST, 1);
  EXPECT_EQ(k.REC.NOMECLIFATT, 42);
  // With 50 bytes a record, offset 78 is byte 28 of record 1, where the old key had its filler of
  // 0x55.
  EXPECT_EQ(Leggi(NomeFileDoc(1, 2023, 0, QStringLiteral("KEY"), false)).mid(78, 22),
            QByteArray(22, '\0'));
  // The mirror key file is converted too, not only the main one.
  EXPECT_EQ(Chiave(1, 1, true).NumFatt, 7);

  const FileRec_TestFatt2v t = Testata(1, 1);
  EXPECT_EQ(t.NumDoc, 1);
  EXPECT_EQ(t.Stato2, 'N');
  EXPECT_EQ(t.REC.NUM_FATT, 7);
  EXPECT_EQ(t.REC.CodCli2, 4);
  EXPECT_EQ(t.REC.NOMECLIFATT, 42);
  EXPECT_EQ(t.REC.DAA, 2023);
  EXPECT_DOUBLE_EQ(t.REC.ImpIncasso, 50.0);
  EXPECT_DOUBLE_EQ(t.REC.TOT_FATTURA, 122.0);
  EXPECT_DOUBLE_EQ(t.REC.TotaleMerce, 100.0);
  // Index 1 is the first VAT rate: 100.0 taxable at 22.0 per cent, which with the tax makes the
  // total of 122.0.
  EXPECT_DOUBLE_EQ(t.REC.TOTALI_IMP[1], 100.0);
  EXPECT_DOUBLE_EQ(t.REC.ALQ_IVA[1], 22.0);
  // Percentages without their totals are not carried over.
  EXPECT_EQ(t.REC.PercRitAcc, 0.0f);
  EXPECT_EQ(t.REC.PercContrb3, 0.0f);
  EXPECT_EQ(t.REC.Listino, 1);
  EXPECT_EQ(t.REC.TipoDocForn2, 11);
  EXPECT_EQ(t.REC.NumUtenteIns5, 3);
  EXPECT_TRUE(t.REC.NotaCreditoOk);
  EXPECT_TRUE(t.REC.FatturaPaOk);
  EXPECT_FALSE(t.REC.SplitPaymentOk);
  EXPECT_TRUE(t.REC.BloccaScadOk);
  EXPECT_EQ(t.REC.RgA, 2023);
  EXPECT_EQ(t.REC.DestFattNom1, QStringLiteral("Rossi Mario"));
  EXPECT_EQ(t.REC.DestFattCit, QStringLiteral("Milano"));
  EXPECT_EQ(t.REC.DestMercNom, QString());
  EXPECT_EQ(t.REC.TipoIncasso, QStringLiteral("Bonifico"));
  EXPECT_EQ(t.REC.ALFN_FATT2, QStringLiteral("12/A"));
  EXPECT_EQ(t.REC.CodiceFisc, QStringLiteral("RSSMRA80A01F205X"));
  EXPECT_EQ(t.REC.sRegPnotaDoc2, QStringLiteral("Reg 5"));
  EXPECT_EQ(t.REC.DOMANDE3[33], QStringLiteral("Dom33"));
  // The answer is still with question 2, and the last question, 33, is also in its place, so no
  // empty field was skipped on the way.
  EXPECT_EQ(t.REC.RISPOSTE3[2], QStringLiteral("Risposta due"));
  EXPECT_EQ(t.REC.sFattutaPa, QStringLiteral("<FE>dati</FE>"));

  const FileRec_DettFatt2v r1 = Riga(1, 1);
  const FileRec_DettFatt2v r2 = Riga(1, 2);
  EXPECT_EQ(r1.NREC_SUCC, 99999999);
  EXPECT_EQ(r1.NumDoc, 1);
  EXPECT_EQ(r1.Stato3, 'N');
  // The old row has no quantity, so both rows get 1.0; the price is then also the amount of the
  // row.
  EXPECT_DOUBLE_EQ(r1.REC_F.QTA1, 1.0);
  EXPECT_DOUBLE_EQ(r2.REC_F.QTA1, 1.0);
  EXPECT_DOUBLE_EQ(r1.REC_F.PRZ, 12.5);
  EXPECT_DOUBLE_EQ(r1.REC_F.CstUlt, 8.0);
  EXPECT_DOUBLE_EQ(r1.REC_F.IVA3, 22.0);
  EXPECT_EQ(r1.REC_F.CodProd0, 14);
  EXPECT_EQ(r1.REC_F.CodProd1, 11);
  // The description ends at the first "~" and the rest of the old text is not part of it. The
  // second row has no "~" at all and is taken whole.
  EXPECT_EQ(r1.REC_F.DSCR, QStringLiteral("Vite M6 zincata"));
  EXPECT_EQ(r2.REC_F.DSCR, QStringLiteral("Dado"));
  EXPECT_TRUE(r1.REC_F.CodArt.isEmpty());

  EXPECT_EQ(Leggi(NomeFileDoc(1, 2023, 0, QStringLiteral("NID"), false)), QByteArray("1\r\n"));
  EXPECT_EQ(Leggi(NomeFileDoc(1, 2023, 0, QStringLiteral("DAT"), false)), QByteArray("1140\r\n"));
  // Deletion covers all six old files, the mirror and the two small text files included.
  for (const char* est : {"KEY", "KE_", "TST", "DTT", "NID", "DAT"})
    EXPECT_FALSE(Esiste(QStringLiteral("FA_23A1.") + QLatin1String(est))) << est;

  const QString log = TestoLog();
  EXPECT_TRUE(
      log.contains(QStringLiteral("Inizio della trasformazione dei dati della versione "
                                  "precedente del programma.")));
  EXPECT_TRUE(log.contains(TitoloArchivioDoc(1) + QStringLiteral(" anno 2023")));
  EXPECT_TRUE(log.contains(QStringLiteral("> > > > > >   Fine    Trasformazione   < < < < < < ")));
  // The log window opened once for the whole run, not once for each file.
  EXPECT_EQ(porta().gestoriChiamati.count(QStringLiteral("FormAgg")), 1u);
}

// A book whose headers could not be written keeps every old file, its key file too: a later
// run must still find the book.
TEST_F(ConversioniTest, LibroConTestataNonScrittaTieneTuttiIVecchiFile) {
  ArchivioV1(QStringLiteral("FA_23A1"), TestoTestataV1(""));
  ChiudiLog();
  {
    // The old header file alone is 2 x 5107 = 10214 bytes, more than the limit of 8000. The limit
    // ends with the block, before the files are looked at.
    test::DiscoPieno pieno(8000);
    ConvertiDocumentiVersionePrecedente(true);
  }
  // All six must still be there, including those whose own conversion may have worked: a book is
  // deleted as a whole or not at all.
  for (const char* est : {"KEY", "KE_", "TST", "DTT", "NID", "DAT"})
    EXPECT_TRUE(Esiste(QStringLiteral("FA_23A1.") + QLatin1String(est))) << est;
  EXPECT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(TestoLog().contains(QStringLiteral("Archivio non cancellato: ")));
}

// The same conversion without deletion: the new book is complete and the old files stay beside it.
// It also covers another prefix, LV, which becomes document type 3.
TEST_F(ConversioniTest, SenzaCancellaIVecchiFileRestano) {
  ArchivioV1(QStringLiteral("LV_23A1"), TestoTestataV1(""));
  ChiudiLog();
  ConvertiDocumentiVersionePrecedente(false);
  EXPECT_TRUE(Esiste(QStringLiteral("LV_23A1.KEY")));
  EXPECT_TRUE(Esiste(QStringLiteral("LV_23A1.TST")));
  EXPECT_EQ(Chiave(3, 1).NumFatt, 7);
  EXPECT_EQ(Testata(3, 1).REC.NUM_FATT, 7);
}

// An old header whose 18 slices are full: the new text is longer (three more empty fields),
// and the e-invoice data at its end must survive whole.
TEST_F(ConversioniTest, TestoTestataLungoNonPerdeIDatiFatturaElettronica) {
  // The empty text gives the length of everything before the e-invoice data. The loop below then
  // adds filler until base, data and the 5 characters of the closing tag make exactly 18 x 254 =
  // 4572.
  QByteArray base = TestoTestataV1("");
  QByteArray fe = "<FE>";
  while (base.size() + fe.size() + 5 < 18 * 254) fe += "x";
  fe += "</FE>";
  const QByteArray testo = TestoTestataV1(fe);
  // If the sample fields ever change length, this stops the test instead of letting it pass on a
  // text that no longer fills the slices.
  ASSERT_EQ(testo.size(), 18 * 254);
  ArchivioV1(QStringLiteral("FA_23A1"), testo);
  ChiudiLog();
  ConvertiDocumentiVersionePrecedente(true);
  const FileRec_TestFatt2v t = Testata(1, 1);
  EXPECT_EQ(t.REC.sFattutaPa, platform::DaWindows1252(fe));
  // Confirms that the case is the intended one: the new text is longer than what the record holds,
  // and it was still read back whole.
  EXPECT_GT(t.REC.LungStrDoc, MaxTestoTestataInRecord);
}

TEST_F(ConversioniTest, RiscritturaNoTieneIlFileEAnnullaFerma) {
  ArchivioV1(QStringLiteral("FA_23A1"), TestoTestataV1(""));
  ArchivioV1(QStringLiteral("FP_23A1"), TestoTestataV1(""));
  const QString chiaveNuova = NomeFileDoc(1, 2023, 0, QStringLiteral("KEY"), false);
  // A recognisable content, to tell afterwards whether the existing file was written over.
  Scrivi(chiaveNuova, QByteArray(50, 'k'));
  // "No" to the key of the invoices: that file stays, the mirror is converted, and so is the
  // book of the proformas.
  porta().Rispondi(2);
  ChiudiLog();
  ConvertiDocumentiVersionePrecedente(true);
  // The first question names the file it is about, here the key of the invoices, which is the
  // first existing one the run meets.
  EXPECT_EQ(porta().messaggi.at(0).testo, QStringLiteral("Confermi riscrittura ") + chiaveNuova);
  EXPECT_EQ(porta().messaggi.at(0).titolo, QStringLiteral("Trasformazione Archivi"));
  EXPECT_EQ(Leggi(chiaveNuova), QByteArray(50, 'k'));
  // The old key was not converted, so it is kept although the run deletes; the mirror was
  // converted and its old file is gone. "No" therefore applies to one file, not to the book.
  EXPECT_TRUE(Esiste(QStringLiteral("FA_23A1.KEY")));
  EXPECT_FALSE(Esiste(QStringLiteral("FA_23A1.KE_")));
  EXPECT_EQ(Testata(1, 1).REC.NUM_FATT, 7);
  EXPECT_EQ(Chiave(2, 1).NumFatt, 7);
  EXPECT_TRUE(
      TestoLog().contains(QStringLiteral(">>> Riscrittura archivio esistente ") + chiaveNuova));
}

TEST_F(ConversioniTest, AnnullaFermaOgniFileSuccessivo) {
  ArchivioV1(QStringLiteral("FA_23A1"), TestoTestataV1(""));
  ArchivioV1(QStringLiteral("FP_23A1"), TestoTestataV1(""));
  Scrivi(NomeFileDoc(1, 2023, 0, QStringLiteral("KEY"), false), QByteArray(50, 'k'));
  // The answer 0 cancels. Unlike "No", it ends the work on all files that follow: the mirror of
  // the same book and the whole next book are not written, and that book's old key stays.
  porta().Rispondi(0);
  ChiudiLog();
  ConvertiDocumentiVersionePrecedente(true);
  EXPECT_FALSE(QFile::exists(NomeFileDoc(1, 2023, 0, QStringLiteral("KE_"), false)));
  EXPECT_FALSE(QFile::exists(NomeFileDoc(2, 2023, 0, QStringLiteral("KEY"), false)));
  EXPECT_TRUE(Esiste(QStringLiteral("FP_23A1.KEY")));
  // A cancelled run still writes its closing line to the log.
  EXPECT_TRUE(TestoLog().contains(QStringLiteral("Fine    Trasformazione")));
}

TEST_F(ConversioniTest, TuttiNonChiedePiu) {
  ArchivioV1(QStringLiteral("FA_23A1"), TestoTestataV1(""));
  // Two files are in the way, the key and the headers, but only one answer is prepared. The answer
  // 3 must cover both, and the checks below show that both were written over.
  Scrivi(NomeFileDoc(1, 2023, 0, QStringLiteral("KEY"), false), QByteArray(50, 'k'));
  Scrivi(NomeFileDoc(1, 2023, 0, QStringLiteral("TST"), false), QByteArray(10, 't'));
  porta().Rispondi(3);
  ChiudiLog();
  ConvertiDocumentiVersionePrecedente(true);
  EXPECT_EQ(Chiave(1, 1).NumFatt, 7);
  EXPECT_EQ(Testata(1, 1).REC.NUM_FATT, 7);
}

TEST_F(ConversioniTest, CartellaSenzaArchiviVecchiDaSoloLePrimeEUltimeRighe) {
  ChiudiLog();
  ConvertiDocumentiVersionePrecedente(false);
  // Empty parts are dropped, mostly the one after the last line end. The log's own empty line
  // survives, because it carries a time stamp and so is not empty.
  const QStringList righe = TestoLog().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // The first line, the empty line (time-stamped as every line) and the closing line.
  ASSERT_EQ(righe.size(), 3);
  EXPECT_TRUE(righe[0].contains(QStringLiteral("Elenco degli archivi trasformati:")));
  EXPECT_TRUE(righe[1].endsWith(QStringLiteral(" - ")));
  EXPECT_TRUE(righe[2].contains(QStringLiteral("Fine    Trasformazione")));
}

// --- The older version's documents (33-byte keys, 2982-byte headers, 217-byte rows).

TEST_F(ConversioniTest, DocumentiAntichiDiventanoLArchivioCorrente) {
  const QString base = DirArchivi + QStringLiteral("/FT23A1");
  // In this layout the record number comes first, then the customer, the document number 7 and the
  // invoice number 107. They differ so that no two can be swapped without notice.
  Rec k(33);
  k.Num<std::int32_t>(0, 1).Num<std::int32_t>(4, 1).Num<std::int32_t>(8, 42);
  k.Num<std::int32_t>(12, 7).Num<std::int32_t>(16, 107).Num<std::int32_t>(20, 12345);
  k.Byte(24, 1).Byte(25, 1).Byte(26, 3).Byte(27, 9).Byte(31, 9).Byte(32, 'N');
  // Here too the file begins with an empty record, so this key is number 1.
  Scrivi(base + QStringLiteral(".KEY"), QByteArray(33, '\0') + k.b);

  Rec t(2982);
  t.Testo(0, "Bianchi Spa").Testo(138, "Via Po 3").Testo(174, "Torino").Testo(246, "Asti");
  t.Num<std::int32_t>(282, 107).Num<std::int16_t>(286, 2);
  t.Testo(298, "TO").Testo(301, "10100").Num<std::uint16_t>(313, 4).Num<std::uint16_t>(315, 6);
  t.Num<std::uint16_t>(317, 2023).Testo(325, "Rimessa diretta").Testo(379, "Fattura");
  t.Num<std::int32_t>(400, 7).Num<double>(404, 2.0).Num<double>(428, 10.0);
  t.Num<std::int16_t>(476, 5).Num<double>(452, 4.0).Num<double>(484, 200.0).Num<double>(516, 22.0);
  t.Num<double>(548, 200.0).Num<double>(556, 44.0).Num<double>(572, 244.0).Num<double>(580, 220.0);
  // The questions start at 588 with 21 bytes each, the answers at 1281 with 46 each. 588 + 33 x 21
  // = 1281, so the answers begin where the questions end. Filling the first and the last of each,
  // 32 steps on, checks both ends of the tables.
  t.Testo(588, "Ordine")
      .Testo(1281, "N. 55")
      .Testo(588 + 21 * 32, "Ultima")
      .Testo(1281 + 46 * 32, "R33");
  t.Num<std::int32_t>(2799, 42).Testo(2807, "7/B").Byte(2819, 1).Num<std::int16_t>(2822, 3);
  // Two values share the byte at 2843: 2 x 20 + 10 = 50 comes apart as 50 / 20 = 2, the kind of
  // contribution, and the remainder 10, the type of supplier document.
  t.Num<float>(2835, 20.0f).Byte(2843, 2 * 20 + 10).Num<float>(2844, 3.5f).Byte(2848, 4);
  t.Testo(2857, "09876543210").Testo(2869, "BNCLCU70A01L219K").Byte(2887, 1);
  t.Num<double>(2893, 15.0).Byte(2905, 2).Num<std::int32_t>(2977, 7).Byte(2981, 'N');
  Scrivi(base + QStringLiteral(".TST"), QByteArray(2982, '\0') + t.b);

  // This row has more than the 380-byte one: an article code, a unit and a real quantity of 4.0,
  // which must be carried over instead of the fixed 1.0.
  Rec r(217);
  r.Testo(0, "ART01").Testo(16, "Bullone").Testo(77, "PZ");
  r.Num<double>(80, 4.0).Num<double>(88, 1.0).Num<double>(96, 2.5).Num<double>(104, 1.5);
  r.Num<double>(112, 22.0).Num<double>(120, 10.0).Num<std::int32_t>(128, 5);
  r.Num<std::int32_t>(148, 77).Num<std::int32_t>(152, 3);
  r.Num<std::int32_t>(183, 99999999).Num<std::int32_t>(187, 7).Byte(216, 'N');
  Scrivi(base + QStringLiteral(".DTT"), QByteArray(217, '\0') + r.b);

  ChiudiLog();
  // A different entry point from the tests above: it handles the older documents together with the
  // warehouse files, price lists and bills of materials. The false keeps the old files.
  ConvertiDatiVersionePrecedente(false);

  const FILEKEY_TESTFATT2f nk = Chiave(1, 1);
  EXPECT_EQ(nk.NumDocu, 7);
  EXPECT_EQ(nk.NumFatt, 107);
  // The date number is carried over as it stands, not worked out again; 12345 is just a value easy
  // to recognise.
  EXPECT_EQ(nk.DataDoc, 12345);
  EXPECT_EQ(nk.ScaricatoMag, 3);
  EXPECT_EQ(nk.STATO1, 'N');
  EXPECT_EQ(nk.REC.NUMRECTEST, 1);
  // The first row is record 1, because the only row follows the empty record of the row file.
  EXPECT_EQ(nk.REC.NUMRECDETT3, 1);
  EXPECT_EQ(nk.REC.NOMECLIFATT, 42);
  EXPECT_EQ(Leggi(NomeFileDoc(1, 2023, 0, QStringLiteral("KEY"), false)).mid(78, 22),
            QByteArray(22, '\0'));

  const FileRec_TestFatt2v nt = Testata(1, 1);
  EXPECT_EQ(nt.NumDoc, 7);
  EXPECT_EQ(nt.Stato2, 'N');
  EXPECT_EQ(nt.REC.NumDoc, 7);
  EXPECT_EQ(nt.REC.NUM_FATT, 107);
  EXPECT_EQ(nt.REC.CodCli1, 2);
  EXPECT_EQ(nt.REC.SCONTO2PERC, 5);
  EXPECT_EQ(nt.REC.NOMECLIFATT, 42);
  EXPECT_EQ(nt.REC.Listino, 3);
  EXPECT_EQ(nt.REC.DGG, 4);
  EXPECT_EQ(nt.REC.DAA, 2023);
  EXPECT_DOUBLE_EQ(nt.REC.SPEBOLLI, 2.0);
  EXPECT_DOUBLE_EQ(nt.REC.ScontoPerc1, 10.0);
  EXPECT_DOUBLE_EQ(nt.REC.TotaleRitAcc, 4.0);
  EXPECT_DOUBLE_EQ(nt.REC.TOTALI_IMP[1], 200.0);
  EXPECT_DOUBLE_EQ(nt.REC.TOT_FATTURA, 244.0);
  EXPECT_DOUBLE_EQ(nt.REC.TotaleMerce, 220.0);
  EXPECT_DOUBLE_EQ(nt.REC.TotaleAcconti, 15.0);
  EXPECT_EQ(nt.REC.StampatoDoc3, 1);
  EXPECT_EQ(nt.REC.PercRitAcc, 20.0f);
  EXPECT_EQ(nt.REC.TipoDocForn2, 10);
  // The two halves of the shared byte: 2 here and 10 in the line above.
  EXPECT_EQ(nt.REC.TpContributi_123, 2);
  EXPECT_DOUBLE_EQ(nt.REC.TotalePeso, 3.5);
  EXPECT_EQ(nt.REC.NumUtenteIns5, 4);
  EXPECT_EQ(nt.REC.TpBloccaTot, 1);
  EXPECT_EQ(nt.REC.NumFaseDoc, 2);
  // No ".ddx" file goes with this document, so it does not become an electronic invoice.
  EXPECT_FALSE(nt.REC.FatturaPaOk);
  EXPECT_EQ(nt.REC.DestFattNom1, QStringLiteral("Bianchi Spa"));
  EXPECT_EQ(nt.REC.DestFattInd, QStringLiteral("Via Po 3"));
  EXPECT_EQ(nt.REC.DestFattCit, QStringLiteral("Torino"));
  EXPECT_EQ(nt.REC.DestMercCit, QStringLiteral("Asti"));
  EXPECT_EQ(nt.REC.Prov, QStringLiteral("TO"));
  EXPECT_EQ(nt.REC.Cap, QStringLiteral("10100"));
  EXPECT_EQ(nt.REC.TipoIncasso, QStringLiteral("Rimessa diretta"));
  EXPECT_EQ(nt.REC.NomeDoc, QStringLiteral("Fattura"));
  EXPECT_EQ(nt.REC.ALFN_FATT2, QStringLiteral("7/B"));
  EXPECT_EQ(nt.REC.PartitaIva, QStringLiteral("09876543210"));
  EXPECT_EQ(nt.REC.CodiceFisc, QStringLiteral("BNCLCU70A01L219K"));
  EXPECT_EQ(nt.REC.DOMANDE3[1], QStringLiteral("Ordine"));
  EXPECT_EQ(nt.REC.RISPOSTE3[1], QStringLiteral("N. 55"));
  EXPECT_EQ(nt.REC.DOMANDE3[33], QStringLiteral("Ultima"));
  EXPECT_EQ(nt.REC.RISPOSTE3[33], QStringLiteral("R33"));

  const FileRec_DettFatt2v nr = Riga(1, 1);
  EXPECT_EQ(nr.NREC_SUCC, 99999999);
  EXPECT_EQ(nr.NumDoc, 7);
  EXPECT_EQ(nr.Stato3, 'N');
  EXPECT_EQ(nr.REC_F.CodArt, QStringLiteral("ART01"));
  EXPECT_EQ(nr.REC_F.DSCR, QStringLiteral("Bullone"));
  EXPECT_EQ(nr.REC_F.UM3, QStringLiteral("PZ"));
  EXPECT_DOUBLE_EQ(nr.REC_F.QTA1, 4.0);
  EXPECT_DOUBLE_EQ(nr.REC_F.PRZ, 2.5);
  EXPECT_DOUBLE_EQ(nr.REC_F.SC1, 10.0);
  EXPECT_EQ(nr.REC_F.SC2, 5);
  EXPECT_EQ(nr.REC_F.CodProd0, 77);
  EXPECT_EQ(nr.REC_F.nRecDbase, 3);

  // The run was told not to delete.
  EXPECT_TRUE(Esiste(QStringLiteral("FT23A1.KEY")));
  const QString log = TestoLog();
  EXPECT_TRUE(log.contains(TitoloArchivioDoc(1) + QStringLiteral(" anno 2023")));
  // The log reports the longest header text met. With a single document, that is the length stored
  // in its header.
  EXPECT_TRUE(
      log.contains(QStringLiteral(">>> Max string doc >>> ") + QString::number(nt.REC.LungStrDoc)));
}

// An older invoice of a year after 2013 with its ".ddx" file gets its e-invoice data; one of
// 2013 does not, even with the file.
TEST_F(ConversioniTest, FatturaAnticaConDatiFatturaElettronica) {
  // The content is only lines of zeros; what matters is that the file exists and can be read in
  // full.
  QByteArray ddx;
  for (int i = 0; i < 200; ++i) ddx += "0\r\n";
  // The two years get identical files, so the different results can come only from the year in the
  // name.
  for (const char* anno : {"23", "13"}) {
    const QString base =
        DirArchivi + QStringLiteral("/FT") + QLatin1String(anno) + QStringLiteral("A1");
    Rec k(33);
    k.Num<std::int32_t>(0, 1).Num<std::int32_t>(12, 7).Byte(32, 'N');
    Scrivi(base + QStringLiteral(".KEY"), QByteArray(33, '\0') + k.b);
    Rec t(2982);
    t.Num<std::int32_t>(400, 7).Num<std::int32_t>(2977, 7).Byte(2981, 'N');
    Scrivi(base + QStringLiteral(".TST"), QByteArray(2982, '\0') + t.b);
    // The file's name is that of the book followed by a dash and the document number, 7, which is
    // the number stored in both the key and the header.
    Scrivi(base + QStringLiteral("-7.ddx"), ddx);
  }
  ChiudiLog();
  ConvertiDatiVersionePrecedente(false);
  const FileRec_TestFatt2v nt = Testata(1, 1);
  EXPECT_TRUE(nt.REC.FatturaPaOk);
  EXPECT_FALSE(nt.REC.sFattutaPa.isEmpty());
  // The helper Testata is fixed to 2023, so the book of 2013 is opened by hand.
  platform::FileDati f;
  FileRec_TestFatt2v vecchia;
  ASSERT_TRUE(f.Apri(NomeFileDoc(1, 2013, 0, QStringLiteral("TST"), false),
                     platform::FileDati::Modo::Lettura));
  ASSERT_TRUE(
      LeggiTestataDoc(f, 1, NomeFileDoc(1, 2013, 0, QStringLiteral("STR"), false), vecchia));
  EXPECT_FALSE(vecchia.REC.FatturaPaOk);
  EXPECT_TRUE(vecchia.REC.sFattutaPa.isEmpty());
}

// A purchase invoice kept its posting references where the others keep the town and the
// goods address.
TEST_F(ConversioniTest, FatturaAcquistoAnticaRiferimentiPrimaNota) {
  Rec k(33);
  k.Num<std::int32_t>(0, 1).Num<std::int32_t>(12, 1).Byte(32, 'N');
  const QString base = DirArchivi + QStringLiteral("/FF23A2");
  Scrivi(base + QStringLiteral(".KEY"), QByteArray(33, '\0') + k.b);
  Rec t(2982);
  // Offsets 174 and 210 hold the town and the goods address in the other documents. The second
  // text begins with a blank, which must be kept, as the two are joined without adding one.
  t.Testo(174, "PN 12").Testo(210, " PN 13").Num<std::int32_t>(400, 1).Byte(2981, 'N');
  Scrivi(base + QStringLiteral(".TST"), QByteArray(2982, '\0') + t.b);
  ChiudiLog();
  ConvertiDatiVersionePrecedente(false);
  const FileRec_TestFatt2v nt = Testata(5, 1);
  EXPECT_EQ(nt.REC.sRegPnotaDoc2, QStringLiteral("PN 12 PN 13"));
  // The two address fields have to stay empty, or the references would appear a second time as an
  // address.
  EXPECT_TRUE(nt.REC.DestFattCit.isEmpty());
  EXPECT_TRUE(nt.REC.DestMercInd.isEmpty());
}

// Once the parameters of a document type were loaded in the run, the older header's
// questions are read in three blocks: the first three answers go on in the last three answer
// slots, then 27 questions with their answers, then three questions without answers.
TEST_F(ConversioniTest, DomandeAntichiABlocchiDopoIParametriDelTipo) {
  // A name in this global is what marks the parameters as loaded; without it the header would be
  // read like the one in the test above, each answer beside its question.
  NomeFileParamDoc = QStringLiteral("ParamFatt.dat");
  Rec k(33);
  k.Num<std::int32_t>(0, 1).Num<std::int32_t>(12, 1).Byte(32, 'N');
  const QString base = DirArchivi + QStringLiteral("/FT23A1");
  Scrivi(base + QStringLiteral(".KEY"), QByteArray(33, '\0') + k.b);
  Rec t(2982);
  t.Testo(588, "D1").Testo(609, "D2").Testo(630, "D3");
  // The continuations lie in reverse order: answer 1 goes on in slot 33, at 1281 + 46 x 32 = 2753,
  // and answer 2 in slot 32, at 2707. The blank at the end of the first part is kept when they are
  // joined.
  t.Testo(1281, "R1 ").Testo(2753, "seguito uno").Testo(1327, "R2 ").Testo(2707, "seguito due");
  // The middle block runs from question 4, at 588 + 3 x 21 = 651, to question 30, 26 steps on. Its
  // answers start at 1281 + 3 x 46 = 1419, so here question and answer have the same number again.
  t.Testo(651, "D4").Testo(1419, "R4").Testo(651 + 21 * 26, "D30").Testo(1419 + 46 * 26, "R30");
  t.Testo(1218, "D31").Testo(1260, "D33");
  t.Num<std::int32_t>(400, 1).Byte(2981, 'N');
  Scrivi(base + QStringLiteral(".TST"), QByteArray(2982, '\0') + t.b);
  ChiudiLog();
  ConvertiDatiVersionePrecedente(false);
  const FileRec_TestFatt2v nt = Testata(1, 1);
  EXPECT_EQ(nt.REC.DOMANDE3[1], QStringLiteral("D1"));
  EXPECT_EQ(nt.REC.RISPOSTE3[1], QStringLiteral("R1 seguito uno"));
  EXPECT_EQ(nt.REC.RISPOSTE3[2], QStringLiteral("R2 seguito due"));
  EXPECT_EQ(nt.REC.DOMANDE3[3], QStringLiteral("D3"));
  EXPECT_EQ(nt.REC.DOMANDE3[4], QStringLiteral("D4"));
  EXPECT_EQ(nt.REC.RISPOSTE3[4], QStringLiteral("R4"));
  EXPECT_EQ(nt.REC.DOMANDE3[30], QStringLiteral("D30"));
  EXPECT_EQ(nt.REC.RISPOSTE3[30], QStringLiteral("R30"));
  EXPECT_EQ(nt.REC.DOMANDE3[31], QStringLiteral("D31"));
  EXPECT_EQ(nt.REC.DOMANDE3[33], QStringLiteral("D33"));
  // The last three questions have no answers of their own: the texts found in those slots belong
  // to the first ones and must not appear here too.
  EXPECT_TRUE(nt.REC.RISPOSTE3[31].isEmpty());
  EXPECT_TRUE(nt.REC.RISPOSTE3[33].isEmpty());
}

// --- Warehouse files.

QByteArray MovimentoPrecedente(int num) {
  // Builds one warehouse movement of 295 bytes in the previous layout, with the state in the last
  // byte. Only the number changes, so a test can make as many as it needs.
  Rec r(295);
  r.Num<std::int32_t>(0, num).Num<std::uint16_t>(4, 3).Num<std::uint16_t>(6, 12);
  r.Num<std::uint16_t>(8, 4).Num<std::uint16_t>(10, 2023);
  r.Num<double>(12, 5.0).Num<double>(20, 9.5).Num<double>(28, 6.0).Num<double>(36, 10.0);
  r.Num<std::int32_t>(56, 321).Num<std::int32_t>(60, 8);
  r.Testo(72, "KG").Testo(75, "BO").Testo(78, "40100").Testo(84, "Z1").Byte(90, 1);
  r.Testo(91, "ART-9").Testo(107, "FT 5/A").Testo(118, "Verdi Snc").Testo(167, "Bologna");
  r.Testo(190, "Farina tipo 00").Byte(294, 'N');
  return r.b;
}

TEST_F(ConversioniTest, PrimaNotaMagazzinoPrecedente) {
  // The letter in the extension tells two files apart: "a" is the journal of a year and "q" its
  // quantity movements. Different years and counts are used, so that neither can be taken for the
  // other.
  Scrivi(Archivio(QStringLiteral("PnotaMag.a23")), QByteArray(295, '\0') + MovimentoPrecedente(1));
  Scrivi(Archivio(QStringLiteral("PnotaMag.q22")),
         QByteArray(295, '\0') + MovimentoPrecedente(1) + MovimentoPrecedente(2));
  ChiudiLog();
  ConvertiDatiVersionePrecedente(true);
  const QByteArray nuovo = Leggi(NomeFilePnotaMag(2023, false));
  // The new record has 361 bytes and the empty first one is converted as well, so one movement
  // gives 722 bytes and its record starts at 361.
  ASSERT_EQ(nuovo.size(), 2 * 361);
  const REC_PNOT2v m = EspandiRecPnota(nuovo.mid(361));
  EXPECT_EQ(m.NumPN, 1);
  EXPECT_EQ(m.TpMovPN, 3);
  EXPECT_EQ(m.PNA, 2023);
  EXPECT_DOUBLE_EQ(m.QTA, 5.0);
  EXPECT_DOUBLE_EQ(m.PnSconto, 10.0);
  EXPECT_EQ(m.PnCodProd0, 321);
  EXPECT_EQ(m.PnCodCli1, 8);
  EXPECT_TRUE(m.PnNuovoCli);
  EXPECT_EQ(m.CodArt3, QStringLiteral("ART-9"));
  EXPECT_EQ(m.Descr3, QStringLiteral("Farina tipo 00"));
  EXPECT_EQ(m.UM, QStringLiteral("KG"));
  EXPECT_EQ(m.nBolFat, QStringLiteral("FT 5/A"));
  EXPECT_EQ(m.ForCli, QStringLiteral("Verdi Snc"));
  EXPECT_EQ(m.PnCitta, QStringLiteral("Bologna"));
  EXPECT_EQ(m.PnProv, QStringLiteral("BO"));
  EXPECT_EQ(m.PnCap, QStringLiteral("40100"));
  EXPECT_EQ(m.PnZona, QStringLiteral("Z1"));
  // The four bytes before the state are new and must be zero; the state is again the last byte,
  // now at 360.
  EXPECT_EQ(nuovo.mid(361 + 356, 4), QByteArray(4, '\0'));
  EXPECT_EQ(nuovo[361 + 360], 'N');
  // The empty record and two movements, 1083 bytes, in the file of the quantity movements.
  EXPECT_EQ(Leggi(NomeFilePnotaMag(2022, true)).size(), 3 * 361);
  EXPECT_FALSE(Esiste(QStringLiteral("PnotaMag.a23")));
  EXPECT_FALSE(Esiste(QStringLiteral("PnotaMag.q22")));
  const QString log = TestoLog();
  EXPECT_TRUE(log.contains(QStringLiteral("Prima Nota Magazzino anno 2023")));
  EXPECT_TRUE(log.contains(QStringLiteral("Movimenti Quantità Attuale anno 2022")));
}

// A write that fails (a full disk) leaves the old file in place even when the run deletes.
TEST_F(ConversioniTest, ScritturaFallitaNonCancellaIlVecchioFile) {
  QByteArray vecchio;
  // 200 records of 295 bytes are 59000, well over the limit of 30000 set below, so the failure
  // comes during the writing.
  for (int i = 0; i < 200; ++i) vecchio += MovimentoPrecedente(i);
  Scrivi(Archivio(QStringLiteral("PnotaMag.a23")), vecchio);
  ChiudiLog();
  {
    test::DiscoPieno pieno(30000);
    ConvertiDatiVersionePrecedente(true);
  }
  // The whole content is compared, not only the existence of the file, to show that it was not cut
  // short either.
  EXPECT_EQ(Leggi(Archivio(QStringLiteral("PnotaMag.a23"))), vecchio);
  bool segnalato = false;
  // Other messages may come with the failure, so all are searched for the one saying that the file
  // was not deleted.
  for (const auto& m : porta().messaggi)
    segnalato = segnalato || m.testo.contains(QStringLiteral("non è stato cancellato"));
  EXPECT_TRUE(segnalato);
  EXPECT_FALSE(TestoLog().contains(QStringLiteral("\r\n") + QString() +
                                   QStringLiteral("Prima Nota Magazzino anno 2023\r\n")));
}

// Builds one movement of 195 bytes in the oldest layout. It has an article code but no
// description, no unit and no province code in the place the next layout uses, so the conversion
// has to rearrange the fields.
QByteArray MovimentoAntico(int num) {
  Rec r(195);
  r.Num<std::int32_t>(0, num).Testo(4, "ART-1").Num<std::uint16_t>(20, 4).Testo(22, "DDT 9");
  r.Testo(33, "Neri Sas")
      .Num<std::uint16_t>(82, 3)
      .Num<std::uint16_t>(84, 2)
      .Num<std::uint16_t>(86, 2023);
  r.Num<double>(88, 7.0).Num<double>(96, 1.0).Num<double>(104, 2.0);
  r.Num<std::int32_t>(112, 5).Num<std::int32_t>(124, 99).Num<std::int32_t>(128, 6);
  r.Testo(140, "Parma").Testo(163, "PR").Testo(166, "43100").Testo(172, "Z2").Byte(178, 1);
  r.Byte(194, 'N');
  return r.b;
}

TEST_F(ConversioniTest, PrimaNotaMagazzinoAnticaDiventaLaPrecedente) {
  Scrivi(Archivio(QStringLiteral("PnotaMag.23")), QByteArray(195, '\0') + MovimentoAntico(1));
  // A year whose previous-layout file exists is left alone.
  Scrivi(Archivio(QStringLiteral("PnotaMag.22")), MovimentoAntico(1));
  Scrivi(Archivio(QStringLiteral("PnotaMag.a22")), QByteArray(295, 'p'));
  // This step goes only from the oldest layout to the 295-byte one. It opens no log window, so
  // ChiudiLog is not needed.
  ConvertiPrimaNotaMagazzinoAntica();
  EXPECT_FALSE(Esiste(QStringLiteral("PnotaMag.s23")));
  // The old file is kept, as the call has no option to delete it.
  EXPECT_TRUE(Esiste(QStringLiteral("PnotaMag.23")));
  EXPECT_EQ(Leggi(Archivio(QStringLiteral("PnotaMag.a22"))), QByteArray(295, 'p'));
  const QByteArray p = Leggi(Archivio(QStringLiteral("PnotaMag.a23")));
  // The empty record and one movement; the lambdas below read their values from the second, cut
  // out as m.
  ASSERT_EQ(p.size(), 2 * 295);
  const QByteArray m = p.mid(295);
  // Readers for the packed record, the counterpart of Rec: they copy the bytes out because the
  // offsets need not be aligned.
  const auto i32 = [&m](int pos) {
    std::int32_t v;
    std::memcpy(&v, m.constData() + pos, 4);
    return v;
  };
  const auto u16 = [&m](int pos) {
    std::uint16_t v;
    std::memcpy(&v, m.constData() + pos, 2);
    return v;
  };
  const auto f64 = [&m](int pos) {
    double v;
    std::memcpy(&v, m.constData() + pos, 8);
    return v;
  };
  // The length byte is taken as unsigned; as a plain char a length over 127 could turn negative
  // and mid() would then return everything to the end.
  const auto str = [&m](int pos) { return m.mid(pos + 1, static_cast<unsigned char>(m[pos])); };
  EXPECT_EQ(i32(0), 1);
  EXPECT_EQ(u16(4), 4);
  EXPECT_EQ(u16(6), 3);
  EXPECT_EQ(u16(10), 2023);
  EXPECT_DOUBLE_EQ(f64(12), 7.0);
  EXPECT_DOUBLE_EQ(f64(28), 2.0);
  EXPECT_DOUBLE_EQ(f64(36), 0.0);
  EXPECT_EQ(i32(44), 5);
  EXPECT_EQ(i32(56), 99);
  EXPECT_EQ(i32(60), 6);
  EXPECT_EQ(str(72), QByteArray());  // the article is missing: no unit
  EXPECT_EQ(str(75), QByteArray("PR"));
  EXPECT_EQ(str(78), QByteArray("43100"));
  EXPECT_EQ(str(84), QByteArray("Z2"));
  EXPECT_EQ(m[90], 1);
  EXPECT_EQ(str(91), QByteArray("ART-1"));
  EXPECT_EQ(str(107), QByteArray("DDT 9"));
  EXPECT_EQ(str(118), QByteArray("Neri Sas"));
  EXPECT_EQ(str(167), QByteArray("Parma"));
  // The article cannot be found in the archive, so the description is filled with question marks
  // instead of being left empty.
  EXPECT_EQ(str(190), QByteArray("???"));
  EXPECT_EQ(m[294], 'N');
}

TEST_F(ConversioniTest, ListiniPersonalizzatiEDistintaBase) {
  // The old names contain the number of the customer or article archive. The archives may not be
  // open in a test, and 0 is then used in the name.
  const QString clienti = QString::number(ArchivioClienti ? ArchivioClienti->NUMARCH : 0);
  const QString articoli = QString::number(ArchivioArticoli ? ArchivioArticoli->NUMARCH : 0);
  Rec l(72);
  l.Testo(0, "COD-7").Num<double>(16, 12.75).Num<std::uint16_t>(24, 9).Num<std::uint16_t>(26, 3);
  l.Num<std::uint16_t>(28, 2023).Num<float>(32, 5.5f).Byte(36, 2).Byte(37, 3);
  l.Num<std::int32_t>(52, 99999999).Num<std::int32_t>(60, 4).Byte(64, 'N');
  Scrivi(Archivio(QStringLiteral("ARTCL") + clienti + QStringLiteral(".DTT")),
         QByteArray(72, '\0') + l.b);
  // Not a real key file: eight equal bytes are enough, because this file is expected to be copied
  // as it is under its new name.
  Scrivi(Archivio(QStringLiteral("ARTCL") + clienti + QStringLiteral(".KEY")), QByteArray(8, 'c'));
  Rec d(125);
  // The quantities are stored as 4-byte floats. Those compared later, 4.0 and 2.5, have an exact
  // value in that form; a check of the 0.3 against a double would fail on its rounding.
  d.Testo(0, "VITE").Num<float>(16, 4.0f).Num<float>(20, 2.5f).Num<float>(24, 0.3f);
  d.Num<float>(28, 6.0f).Testo(32, "PZ").Testo(35, "A*2").Byte(96, 1);
  d.Num<std::int32_t>(112, 99999999)
      .Num<std::int32_t>(116, 17)
      .Num<std::int32_t>(120, 5)
      .Byte(124, 'N');
  const QString dbase = QStringLiteral("DbaseN") + articoli;
  Scrivi(Archivio(dbase + QStringLiteral(".DTT")), QByteArray(125, '\0') + d.b);
  Scrivi(Archivio(dbase + QStringLiteral(".KEY")), QByteArray(8, 'd'));
  // A third file with two components, so its size after the conversion differs from that of the
  // DTT file: 3 x 300 bytes against 2 x 300.
  Scrivi(Archivio(dbase + QStringLiteral(".dbd")), QByteArray(125, '\0') + d.b + d.b);
  ChiudiLog();
  ConvertiDatiVersionePrecedente(true);

  const QByteArray listino = Leggi(NomeFileListino(QStringLiteral("DTT")));
  // Each record grows from 72 to 104 bytes, and the empty first one is converted too.
  ASSERT_EQ(listino.size(), 2 * 104);
  const QByteArray v = listino.mid(104);
  const VoceListinoPersonale voce = DecodificaVoceListino(v);
  EXPECT_EQ(voce.CodArt, QStringLiteral("COD-7"));
  // The literal is split because "C" is a hexadecimal digit: written in one piece, "\x05C" would
  // be read as a single character instead of the length 5 and the letter C.
  EXPECT_EQ(v.mid(33, 6), QByteArray("\x05"
                                     "COD-7"));
  EXPECT_DOUBLE_EQ(voce.Prezzo, 12.75);
  EXPECT_EQ(voce.Giorno, 9);
  EXPECT_EQ(voce.Anno, 2023);
  EXPECT_DOUBLE_EQ(voce.Sconto1, 5.5);
  EXPECT_EQ(voce.Sconto2, 2);
  EXPECT_EQ(voce.Sconto3, 3);
  EXPECT_EQ(v[8], 'N');
  // The last 25 bytes, from 79 to 103, have no counterpart in the old record and must be zero.
  EXPECT_EQ(v.mid(79), QByteArray(25, '\0'));
  EXPECT_EQ(Leggi(NomeFileListino(QStringLiteral("KEY"))), QByteArray(8, 'c'));

  const QByteArray distinta = Leggi(NomeFileDistinta(QStringLiteral("DTT")));
  ASSERT_EQ(distinta.size(), 2 * 300);
  const RecArtcDbase2v c = DecodificaComponente(distinta.mid(300));
  EXPECT_EQ(c.CodArt, QStringLiteral("VITE"));
  EXPECT_EQ(c.UM3, QStringLiteral("PZ"));
  EXPECT_EQ(c.Formula3, QStringLiteral("A*2"));
  EXPECT_DOUBLE_EQ(c.Qta, 4.0);
  EXPECT_DOUBLE_EQ(c.Sfrido, 2.5);
  EXPECT_EQ(c.TipoPdp, 1);
  EXPECT_EQ(Leggi(NomeFileDistinta(QStringLiteral("KEY"))), QByteArray(8, 'd'));
  EXPECT_EQ(Leggi(NomeFileDistinta(QStringLiteral("dbd"))).size(), 3 * 300);
  // The key files, which were only copied, must be deleted along with those that were converted.
  for (const QString& vecchio :
       {QStringLiteral("ARTCL") + clienti + QStringLiteral(".DTT"),
        QStringLiteral("ARTCL") + clienti + QStringLiteral(".KEY"), dbase + QStringLiteral(".DTT"),
        dbase + QStringLiteral(".KEY"), dbase + QStringLiteral(".dbd")})
    EXPECT_FALSE(Esiste(vecchio)) << vecchio.toStdString();
  const QString log = TestoLog();
  EXPECT_TRUE(log.contains(QStringLiteral("Listini Personalizzati")));
  EXPECT_TRUE(log.contains(QStringLiteral("Distinta Base")));
}

// --- The statements of account at start.

TEST_F(ConversioniTest, SenzaMarcaAllAvvioNienteAccade) {
  // The conversion at start depends on a marker file. Without it there must be no question and no
  // log, as this call runs at each start.
  ConvertiEstrattiContoAllAvvio();
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_TRUE(TestoLog().isEmpty());
}

TEST_F(ConversioniTest, MarcaAllAvvioConverteETolta) {
  // Leaves the marker in DirTmp for the next start; the test checks that it is there, so that its
  // absence later proves it was removed.
  PrenotaConversioneEstrattiConto();
  const QString marca = DirTmp + QStringLiteral("/TrasfEstCon.tmp");
  ASSERT_TRUE(QFile::exists(marca));
  ChiudiLog();
  ConvertiEstrattiContoAllAvvio();
  EXPECT_FALSE(QFile::exists(marca));
  const QString log = TestoLog();
  // Customers and suppliers are both reported, although this test has prepared no statements for
  // either.
  EXPECT_TRUE(log.contains(QStringLiteral("E/C Clienti: ")));
  EXPECT_TRUE(log.contains(QStringLiteral("E/C Fornitori: ")));
}

TEST_F(ConversioniTest, MarcaAllAvvioDaUnClientConNoVieneTolta) {
  // These two settings make the program a client on a network, the case in which the conversion
  // asks before it starts.
  ModoRete = true;
  PostazioneServer = false;
  PrenotaConversioneEstrattiConto();
  porta().Rispondi(2);
  ConvertiEstrattiContoAllAvvio();
  // The marker goes even after "No"; otherwise the same question would come back at the next
  // start.
  EXPECT_FALSE(QFile::exists(DirTmp + QStringLiteral("/TrasfEstCon.tmp")));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("Confermi la conversione degli \"Estratti Conto\" dalla versione "
                           "precedente da un Client?"));
  EXPECT_TRUE(TestoLog().isEmpty());
}

// The menu commands ask first; "No" leaves everything as it was.
TEST_F(ConversioniTest, ComandiDelMenuChiedonoPrima) {
  // The commands take no arguments and return nothing, so they can stand in a table as plain
  // function pointers beside the question each must ask.
  const struct {
    const char* nome;
    void (*comando)();
    const char* domanda;
  } casi[] = {
      {"Versione2", ConvertiDatiVersione2,
       "Confermi la trasformazione dei dati della versione precedente del programma per poterli "
       "utilizzare in questa versione?"},
      {"SoloEstrattiConto", RiconvertiEstrattiConto,
       "Confermi la conversione degli \"Estratti Conto\" dalla versione precedente?"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    // Each command must ask exactly one question, so those of the command before are cleared
    // first.
    porta().messaggi.clear();
    porta().Rispondi(2);
    c.comando();
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_EQ(porta().messaggi[0].testo, QString::fromUtf8(c.domanda));
    EXPECT_TRUE(TestoLog().isEmpty());
  }
  // The answer 1 is "Yes". Now the run really starts and opens its log window, which is why
  // ChiudiLog is needed here and was not for the refusals.
  porta().Rispondi(1);
  ChiudiLog();
  ConvertiDatiVersione2();
  // The supplier statements are in the log too, so this command converts the statements of account
  // along with the rest.
  EXPECT_TRUE(TestoLog().contains(QStringLiteral("E/C Fornitori: ")));
}

}  // namespace
}  // namespace qo
