// A first start prints a complete invoice: the default layout installed on the first start,
// a three-row invoice printed to PDF through the print engine, and the text read back by
// pdftotext (poppler-utils), a program that is not ours. The amounts were worked out by hand:
// 2 x 10,00 + 1 x 5,50 + 4 x 1,25 less 10% (4,50) = 30,00; VAT 22% = 6,60; total 36,60.

#include "document_header/einvoice_editor_record.h"
#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/types/document_type_parameters.h"
#include "einvoice/data/einvoice_data.h"
#include "einvoice/data/einvoice_document_data.h"
#include "foundation/globals.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/system_settings.h"
#include "printing/defaults/default_layouts.h"
#include "printing/engine/document_print.h"
#include "registry/archive/archive_context.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace qo {
namespace {

class StampaModelloPredefinitoTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    TroncaDecimaliOk = true;
    SeparatoreMigliaia = 0;
    NumeroAlfanumerico = false;
    CodFormatoImporti = 12;
    CodFormatoPrezzi = 12;
    CodFormatoQuantita = 12;
    CodFormatoPerc = 12;
    PrezziIvaCompresaOk = false;
    ArchivioArticoli = nullptr;
  }
};

TEST_F(StampaModelloPredefinitoTest, UnaFatturaDiTreRigheStampataInPdf) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  ASSERT_EQ(InstallaModuliPredefiniti(), 6);

  RigheIntestazioneDitta[0] = QStringLiteral("Bottega Verdi Srl");
  RigheIntestazioneDitta[1] = QStringLiteral("Via Garibaldi 7 - 40121 Bologna");
  Documento doc;
  doc.Tipo = TipoDocFattura;
  doc.Anno = 2024;
  Rec_TestFatt2v& t = doc.Testata.REC;
  t.NomeDoc = QStringLiteral("Fattura");
  t.NUM_FATT = 57;
  t.NumDoc = 57;
  t.DGG = 15;
  t.DMM = 6;
  t.DAA = 2024;
  t.DestFattNom1 = QStringLiteral("Ferramenta Rossi Snc");
  t.DestFattInd = QStringLiteral("Corso Italia 12");
  t.Cap = QStringLiteral("20122");
  t.DestFattCit = QStringLiteral("Milano");
  t.Prov = QStringLiteral("MI");
  // The bank account the invoice is paid into: the payment code is printed for it.
  t.RISPOSTE3[17] = QStringLiteral("IT60 X054 2811 1010 0000 0123 456");
  struct Riga {
    const char* codice;
    const char* descrizione;
    double quantita, prezzo, sconto;
  };
  for (const Riga& r : {Riga{"VIT-08", "Viti inox 8 mm", 2, 10, 0},
                        Riga{"TAS-12", "Tasselli in nylon", 1, 5.5, 0},
                        Riga{"GAN-03", "Ganci da parete", 4, 1.25, 10}}) {
    Rec_DettFatt2v rec;
    rec.CodArt = QString::fromUtf8(r.codice);
    rec.DSCR = QString::fromUtf8(r.descrizione);
    rec.UM3 = QStringLiteral("pz");
    rec.QTA1 = r.quantita;
    rec.PRZ = r.prezzo;
    rec.SC1 = r.sconto;
    rec.IVA3 = 22;
    doc.Righe.Accoda(rec);
  }
  CalcolaTotaliDocumento(doc);
  // Two due dates, as the rows editor stores them.
  t.sScadDoc = QStringLiteral("2|31/07/2024|18,30|31/08/2024|18,30|");
  // Paid by transfer to the bank of the type's e-invoice defaults; its e-invoice not made yet.
  RispostaDatoFE[8] = QStringLiteral("MP05");
  RispostaDatoFE[9] = QStringLiteral("Banca Prova");
  RispostaDatoFE[10] = QStringLiteral("IT60X0542811101000000123456");
  DatiPagamentoFE = QStringLiteral("SSSS");
  // The e-invoice data in hand belong to another document: the print shows this one's.
  DatiFatturaElettronicaAttivi.CheckBox_24 = true;
  DatiFatturaElettronicaAttivi.Ed_NumInvio1 = QStringLiteral("00001");
  DatiFatturaElettronicaAttivi.StringGrid_242.ImpostaCella(ColPagModalita, 1, QStringLiteral("MP08"));
  DatiFatturaElettronicaAttivi.StringGrid_242.ImpostaCella(ColPagImporto, 1, QStringLiteral("999,99"));

  NomeFilePdfStampa = Percorso(QStringLiteral("Fattura 57.pdf"));
  ASSERT_TRUE(StampaConModulo(doc, DirModuli + QStringLiteral("/Fattura Def.Pdp"), false, true,
                              0, false, true))
      << test::Porta().testiMostrati().join(u'\n').toStdString();
  ASSERT_TRUE(QFileInfo::exists(NomeFilePdfStampa));
  EXPECT_EQ(PagineStampate, 1);

  const QString testo = test::TestoPdf(NomeFilePdfStampa);
  for (const char* atteso :
       {"Fattura", "Bottega Verdi Srl", "Via Garibaldi 7 - 40121 Bologna", "Ferramenta Rossi Snc",
        "Corso Italia 12", "20122 Milano MI", "57", "15/06/2024", "Codice", "Descrizione",
        "VIT-08", "Viti inox 8 mm", "20,00", "TAS-12", "Tasselli in nylon", "5,50", "GAN-03",
        "Ganci da parete", "4,50", "30,00", "6,60", "36,60", "Totale documento"})
    EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n"
                                                            << testo.toStdString();
  // One page: the continuation text is not there.
  EXPECT_FALSE(testo.contains(QStringLiteral("SEGUE")));
  // The page and its count read as one phrase, the discount as a percentage, and the due
  // dates end with the last one.
  EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("Pagina 1 {1,2}di 1\\b"))))
      << testo.toStdString();
  EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("\\b10(,00)? ?%"))))
      << testo.toStdString();
  const QRegularExpressionMatch scadenze =
      QRegularExpression(QStringLiteral("Scadenze:[^\\n]*")).match(testo);
  ASSERT_TRUE(scadenze.hasMatch()) << testo.toStdString();
  EXPECT_EQ(scadenze.captured(0).simplified(),
            QStringLiteral("Scadenze: 31/07/2024 - 18,30; 31/08/2024 - 18,30"));
  // The payment: its method, and the bank and IBAN it is paid into, one line per instalment;
  // nothing of the other document's data, which are in hand again after the print.
  const QRegularExpressionMatch pagamento =
      QRegularExpression(QStringLiteral("Pagamento:[^\\n]*")).match(testo);
  ASSERT_TRUE(pagamento.hasMatch()) << testo.toStdString();
  const QString prima = pagamento.captured(0).simplified();
  for (const char* parte :
       {"MP05", "31/07/2024", "18,30", "Banca Prova", "IT60X0542811101000000123456"})
    EXPECT_TRUE(prima.contains(QString::fromLatin1(parte))) << parte << " in " << prima.toStdString();
  EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("MP05[^\\n]*31/08/2024"))))
      << testo.toStdString();
  EXPECT_FALSE(testo.contains(QStringLiteral("999,99")));
  EXPECT_EQ(DatiFatturaElettronicaAttivi.Ed_NumInvio1, QStringLiteral("00001"));
  EXPECT_EQ(DatiFatturaElettronicaAttivi.StringGrid_242.Cella(ColPagModalita, 1),
            QStringLiteral("MP08"));

  // The page rendered by pdftoppm at low resolution against the golden rendering of this
  // invoice (tests/fixtures/printing/fattura_def_20dpi.pgm; QO_RIGENERA_ORO=1 writes it again
  // after a deliberate change of the default layout): equal within a small tolerance.
  if (!QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
    const QString bassa = Percorso(QStringLiteral("bassa"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-gray"),
                                 QStringLiteral("-singlefile"), NomeFilePdfStampa, bassa}),
              0);
    const QImage resa(bassa + QStringLiteral(".pgm"));
    ASSERT_FALSE(resa.isNull());
    const QString nomeOro = QStringLiteral("printing/fattura_def_20dpi.pgm");
    if (qEnvironmentVariableIsSet("QO_RIGENERA_ORO")) {
      const QString scritto = QStringLiteral(QO_FIXTURES_DIR "/") + nomeOro;
      QFile::remove(scritto);
      ASSERT_TRUE(QFile::copy(bassa + QStringLiteral(".pgm"), scritto));
    }
    const QString oro = test::PercorsoFixture(nomeOro);
    const QImage attesa(oro);
    ASSERT_FALSE(attesa.isNull()) << oro.toStdString();
    ASSERT_EQ(resa.size(), attesa.size());
    const QImage a = resa.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = attesa.convertToFormat(QImage::Format_Grayscale8);
    qint64 somma = 0;
    qint64 diversi = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        const int d = std::abs(int(a.constScanLine(y)[x]) - int(b.constScanLine(y)[x]));
        somma += d;
        if (d > 64) ++diversi;
      }
    const double pixel = double(a.width()) * a.height();
    EXPECT_LT(double(somma) / pixel, 2.0);
    EXPECT_LT(double(diversi) / pixel, 0.01);
  }

  // The SEPA payment code, rendered by pdftoppm and decoded by zbarimg (zbar-tools).
  if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
    GTEST_SKIP() << "zbarimg (zbar-tools) or pdftoppm (poppler-utils) is not installed";
  const QString radice = Percorso(QStringLiteral("pagina"));
  ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"),
                               QStringLiteral("-singlefile"), NomeFilePdfStampa, radice}),
            0);
  QProcess zbar;
  zbar.start(QStringLiteral("zbarimg"),
             {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Sbinary"),
              radice + QStringLiteral(".png")});
  ASSERT_TRUE(zbar.waitForFinished(30000));
  const QString codice = QString::fromUtf8(zbar.readAllStandardOutput());
  const QStringList righe = codice.split(QRegularExpression(QStringLiteral("\r?\n")));
  ASSERT_GE(righe.size(), 11) << codice.toStdString();
  EXPECT_EQ(righe[0], QStringLiteral("BCD"));
  EXPECT_EQ(righe[3], QStringLiteral("SCT"));
  EXPECT_EQ(righe[5], QStringLiteral("Bottega Verdi Srl"));
  EXPECT_EQ(righe[6], QStringLiteral("IT60X0542811101000000123456"));
  EXPECT_EQ(righe[7], QStringLiteral("EUR36.60"));
  EXPECT_EQ(righe[10], QStringLiteral("Fattura 57 del 15/06/2024"));
}

}  // namespace
}  // namespace qo
