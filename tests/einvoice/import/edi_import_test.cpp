// An EDI INVOIC file of a retail chain's supplier, laid out by position in the test as the
// retail EDI standard places its records, imported from the import window's "EDI (INVOIC)"
// source into the store: the document stored once with its number, date and rows, the totals
// worked out by hand, the customer found by VAT number; a damaged file stores nothing.

#include "../../documents/test_registries.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_codes.h"
#include "einvoice/import/document_import.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/standard_registries_fixture.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace qo {
namespace {

// A record built by placing texts at their 1-based positions.
class RecordEdiImport {
 public:
  explicit RecordEdiImport(const char* tag) : testo_(QString::fromLatin1(tag)) {}
  RecordEdiImport& A(int posizione, const QString& testo) {
    const qsizetype fine = posizione - 1 + testo.size();
    if (testo_.size() < fine) testo_ = testo_.leftJustified(fine, u' ');
    testo_.replace(posizione - 1, testo.size(), testo);
    return *this;
  }
  RecordEdiImport& A(int posizione, const char* testo) {
    return A(posizione, QString::fromUtf8(testo));
  }
  operator QString() const { return testo_; }  // NOLINT: a record is its line

 private:
  QString testo_;
};

class ImportazioneEdiTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    GiornoLavoro = 15;
    MeseLavoro = 3;
    AnnoLavoro = 2024;
    BollettariCorrenti.fill(0);
    p_ = ParametriImportazionePredefiniti();
    p_.CheckBox7 = true;  // new customers inserted without the question
    p_.RadioGroup3 = 1;   // the file deleted after the import
    p_.RadioGroup5 = 2;   // nothing shown after it
    p_.RadioGroup_EDI = static_cast<int>(FonteImportazioneDoc::Edi);
  }
  static void CreaArchivio() {
    for (const char* est : {"KEY", "TST", "DTT"}) {
      QFile f(NomeFileDoc(TipoDocFattura, 2024, 0, QString::fromLatin1(est), false));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << f.fileName().toStdString();
    }
  }
  static ContestoImportazioneDoc Contesto() {
    ContestoImportazioneDoc c;
    c.tipo = TipoDocFattura;
    c.anno = 2024;
    c.serie = 0;
    return c;
  }
  // Invoice 7 of 10/03/2024 to "Verdi Forniture Srl": 2 x 50.00 and 3 x 10.00 at 22 %.
  static QStringList Fattura() {
    return {
        RecordEdiImport("BGM").A(116, "7").A(151, "20240310"),
        RecordEdiImport("NAI")
            .A(24, "Verdi Forniture Srl")
            .A(94, "Via Roma 12")
            .A(164, "Asti")
            .A(199, "AT")
            .A(208, "14100")
            .A(220, "02345678901"),
        RecordEdiImport("DET")
            .A(92, "VITE6")
            .A(181, "PZ")
            .A(184, "+000000000002000")
            .A(222, "+000000000050000"),
        RecordEdiImport("DES").A(4, "Vite M6"),
        RecordEdiImport("TAX").A(45, "0220000"),
        RecordEdiImport("DET")
            .A(92, "DADO8")
            .A(181, "PZ")
            .A(184, "+000000000003000")
            .A(222, "+000000000010000"),
        RecordEdiImport("DES").A(4, "Dado M8"),
        RecordEdiImport("TAX").A(45, "0220000"),
        RecordEdiImport("IVA").A(45, "0220000").A(52, "+000000000130000"),
        RecordEdiImport("TMA")
            .A(20, "+000000000028600")
            .A(36, "+000000000130000")
            .A(52, "+000000000130000")
            .A(84, "+000000000158600"),
    };
  }
  QString Scrivi(const QStringList& righe) {
    const QString nome = Percorso(QStringLiteral("EDI_INVOIC.txt"));
    EXPECT_TRUE(platform::SalvaRigheTesto(nome, righe));
    return nome;
  }
  ParametriImportazioneDoc p_;
};

TEST_F(ImportazioneEdiTest, AnEdiInvoiceIsStoredWithItsRowsAndTotals) {
  CreaArchivio();
  const QString file = Scrivi(Fattura());
  const RisultatoImportazioneDoc r = ImportaFileEdi(file, p_, Contesto());
  ASSERT_EQ(r.esito, EsitoImportazioneDoc::Importato) << r.motivo.toStdString();
  const std::optional<Documento> d = LeggiDocumento(TipoDocFattura, 2024, 0, r.numero);
  ASSERT_TRUE(d.has_value());
  const Rec_TestFatt2v& t = d->Testata.REC;
  EXPECT_EQ(t.NUM_FATT, 7);
  EXPECT_EQ(QDate(t.DAA, t.DMM, t.DGG), QDate(2024, 3, 10));
  EXPECT_EQ(t.DestFattNom1.trimmed(), QStringLiteral("Verdi Forniture Srl"));
  EXPECT_EQ(t.PartitaIva.trimmed(), QStringLiteral("02345678901"));
  std::vector<std::tuple<QString, QString, double, double, double>> righe;
  for (const ARTC& a : d->Righe)
    righe.emplace_back(a.REC.CodArt.trimmed(), a.REC.DSCR.trimmed(), a.REC.QTA1, a.REC.PRZ,
                       a.REC.IVA3);
  const std::vector<std::tuple<QString, QString, double, double, double>> attese = {
      {QStringLiteral("VITE6"), QStringLiteral("Vite M6"), 2.0, 50.0, 22.0},
      {QStringLiteral("DADO8"), QStringLiteral("Dado M8"), 3.0, 10.0, 22.0}};
  EXPECT_EQ(righe, attese);
  EXPECT_NEAR(t.TOT_IMPONIBILE, 130.00, 0.005);
  EXPECT_NEAR(t.TOT_IMPOSTA, 28.60, 0.005);
  EXPECT_NEAR(t.TOT_FATTURA, 158.60, 0.005);
  EXPECT_FALSE(QFile::exists(file));  // deleted once stored, as the options ask
}

TEST_F(ImportazioneEdiTest, ADamagedFileStoresNothing) {
  CreaArchivio();
  QStringList righe = Fattura();
  righe[2] = RecordEdiImport("DET").A(92, "VITE6").A(184, "+0000000000A2000");
  const QString file = Scrivi(righe);
  const RisultatoImportazioneDoc r = ImportaFileEdi(file, p_, Contesto());
  EXPECT_EQ(r.esito, EsitoImportazioneDoc::Rifiutato);
  EXPECT_EQ(ProssimoNumeroDoc(TipoDocFattura, 2024, 0).value_or(0), 1);
  EXPECT_TRUE(QFile::exists(file));
}

}  // namespace
}  // namespace qo
