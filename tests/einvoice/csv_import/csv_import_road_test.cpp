// A csv file of two invoices, typed by hand in the layout the default parameters read (no
// parameter file yet: an empty data folder), imported from the import window's csv source
// into the store: two documents, their rows, VAT and totals worked out by hand, the new
// customer inserted once and found for the second invoice, the work files and the file read
// deleted as the options ask.

#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "einvoice/import/csv_import.h"
#include "einvoice/import/document_import.h"
#include "foundation/globals.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/standard_registries_fixture.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

namespace qo {
namespace {

class StradaImportazioneCsvTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    GiornoLavoro = 15;
    MeseLavoro = 3;
    AnnoLavoro = 2024;
    BollettariCorrenti.fill(0);
    for (const char* est : {"KEY", "TST", "DTT"}) {
      QFile f(NomeFileDoc(TipoDocFattura, 2024, 0, QString::fromLatin1(est), false));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << f.fileName().toStdString();
    }
  }
  // A line of tab-separated fields: record type, progressive, then field n at index n + 1.
  static QString Linea(const char* tipo, const char* progressivo,
                       std::initializer_list<std::pair<int, const char*>> campi) {
    QStringList f(2 + 50, QString());
    f[0] = QString::fromLatin1(tipo);
    f[1] = QString::fromLatin1(progressivo);
    for (const auto& [n, v] : campi) f[n + 1] = QString::fromUtf8(v);
    return f.join(QLatin1Char('\t'));
  }
};

TEST_F(StradaImportazioneCsvTest, DueFattureDaUnFileCsv) {
  const int primaDelCliente = [] {
    int n = 0;
    for (const ELEM* e = ArchivioClienti->PE; e != nullptr; e = e->Psucc) ++n;
    return n;
  }();
  const QString file = Percorso(QStringLiteral("fatture.csv"));
  ASSERT_TRUE(platform::SalvaRigheTesto(
      file,
      {Linea("01", "7",
             {{1, "7"}, {3, "Verdi Forniture Srl"}, {16, "10/03/2024"}, {17, "02345678901"}}),
       Linea("01", "8",
             {{1, "8"}, {3, "Verdi Forniture Srl"}, {16, "12/03/2024"}, {17, "02345678901"}}),
       Linea("02", "7", {{1, "VITE6"}, {2, "Vite M6"}, {3, "2"}, {4, "PZ"}, {5, "50"}, {6, "22"}}),
       Linea("02", "8", {{2, "Consulenza"}, {3, "1"}, {5, "100"}, {6, "22"}}),
       Linea("02", "7",
             {{1, "DADO8"}, {2, "Dado M8"}, {3, "3"}, {4, "PZ"}, {5, "10"}, {6, "22"}})}));
  ParametriImportazioneDoc p = ParametriImportazionePredefiniti();
  p.CheckBox7 = true;  // new customers inserted without the question
  p.RadioGroup3 = 1;   // the file deleted after the import
  p.RadioGroup5 = 2;   // nothing shown after it
  p.RadioGroup_EDI = static_cast<int>(FonteImportazioneDoc::Csv);
  ContestoImportazioneDoc c;
  c.tipo = TipoDocFattura;
  c.anno = 2024;
  ASSERT_EQ(ImportaFileCsv(file, p, c), 2);

  const std::optional<Documento> a = LeggiDocumento(TipoDocFattura, 2024, 0, 1);
  const std::optional<Documento> b = LeggiDocumento(TipoDocFattura, 2024, 0, 2);
  ASSERT_TRUE(a.has_value());
  ASSERT_TRUE(b.has_value());
  const Rec_TestFatt2v& ta = a->Testata.REC;
  const Rec_TestFatt2v& tb = b->Testata.REC;
  EXPECT_EQ(ta.NUM_FATT, 7);
  EXPECT_EQ(QDate(ta.DAA, ta.DMM, ta.DGG), QDate(2024, 3, 10));
  EXPECT_EQ(ta.DestFattNom1.trimmed(), QStringLiteral("Verdi Forniture Srl"));
  std::vector<std::tuple<QString, QString, double, double, double>> righe;
  for (const ARTC& r : a->Righe)
    righe.emplace_back(r.REC.CodArt.trimmed(), r.REC.DSCR.trimmed(), r.REC.QTA1, r.REC.PRZ,
                       r.REC.IVA3);
  const std::vector<std::tuple<QString, QString, double, double, double>> attese = {
      {QStringLiteral("VITE6"), QStringLiteral("Vite M6"), 2.0, 50.0, 22.0},
      {QStringLiteral("DADO8"), QStringLiteral("Dado M8"), 3.0, 10.0, 22.0}};
  EXPECT_EQ(righe, attese);
  // 2 x 50 + 3 x 10 = 130, VAT 22 % = 28.60; 1 x 100, VAT 22.
  EXPECT_NEAR(ta.TOT_IMPONIBILE, 130.00, 0.005);
  EXPECT_NEAR(ta.TOT_IMPOSTA, 28.60, 0.005);
  EXPECT_NEAR(ta.TOT_FATTURA, 158.60, 0.005);
  EXPECT_EQ(tb.NUM_FATT, 8);
  EXPECT_NEAR(tb.TOT_IMPONIBILE, 100.00, 0.005);
  EXPECT_NEAR(tb.TOT_FATTURA, 122.00, 0.005);
  // The customer was new for the first invoice: inserted once, then found for the second.
  int clienti = 0;
  const ELEM* ultimo = nullptr;
  for (const ELEM* e = ArchivioClienti->PE; e != nullptr; e = e->Psucc, ++clienti) ultimo = e;
  EXPECT_EQ(clienti, primaDelCliente + 1);
  ASSERT_NE(ultimo, nullptr);
  EXPECT_EQ(ta.NOMECLIFATT, ultimo->CodiceInt);
  EXPECT_EQ(tb.NOMECLIFATT, ultimo->CodiceInt);
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_FALSE(QFile::exists(NomeFileDocCsv(1)));
  EXPECT_FALSE(QFile::exists(NomeFileDocCsv(2)));
}

}  // namespace
}  // namespace qo
