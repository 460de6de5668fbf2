// The layout designer worked as a person would: the default invoice layout opened, a field
// moved, a text and the logo added, saved, and the next PDF read back with pdftotext and
// pdfimages (poppler-utils); the layout file saved unchanged is the same bytes; bad numbers
// and a file that cannot be written are reported and nothing is lost.

#include "printing/editor/layout_editor_window.h"
#include "documents/store/document.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "platform/grid.h"
#include "printing/defaults/default_layouts.h"
#include "printing/dialogs/model_list.h"
#include "printing/dialogs/model_list_window.h"
#include "printing/engine/document_print.h"
#include "printing/layout/document_layout_file.h"
#include "printing/layout_services.h"
#include "printing/print_windows.h"
#include "registry/standard_registries_fixture.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;

QByteArray Contenuto(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The xMin of the first word of the PDF's first page equal to parola (pdftotext -bbox); -1
// when absent.
double XMinParola(const QString& pdf, const QString& parola, double* yMin = nullptr) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"),
          {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
           QStringLiteral("1"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(30000)) return -1;
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression parolaRe(
      QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
  for (const QRegularExpressionMatch& m : parolaRe.globalMatch(html)) {
    if (m.captured(3) != parola) continue;
    if (yMin) *yMin = m.captured(2).toDouble();
    return m.captured(1).toDouble();
  }
  return -1;
}

// The images of the PDF (pdfimages -list: two heading lines, then one line an image).
int ImmaginiPdf(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
  if (!p.waitForFinished(30000)) return -1;
  const QStringList righe =
      QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  return static_cast<int>(righe.size()) - 2;
}

class EditorModuloTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override { RegistriStandardTest::SetUp(); }
  Documento Fattura() const {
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
    Rec_DettFatt2v rec;
    rec.CodArt = QStringLiteral("VIT-08");
    rec.DSCR = QStringLiteral("Viti inox 8 mm");
    rec.QTA1 = 2;
    rec.PRZ = 10;
    rec.IVA3 = 22;
    doc.Righe.Accoda(rec);
    CalcolaTotaliDocumento(doc);
    return doc;
  }
  bool Pdf(const QString& modulo, const QString& nome) {
    NomeFilePdfStampa = Percorso(nome);
    return StampaConModulo(Fattura(), modulo, false, true, 0, false, true);
  }
};

bool StrumentiPdf() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
         !QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty();
}

TEST_F(EditorModuloTest, SpostaUnCampoAggiungeTestoELogoEIlPdfCambia) {
  if (!StrumentiPdf()) GTEST_SKIP() << "pdftotext / pdfimages (poppler-utils) not installed";
  ASSERT_EQ(InstallaModuliPredefiniti(), 6);
  const QString predefinito = DirModuli + QStringLiteral("/Fattura Def.Pdp");
  ASSERT_TRUE(Pdf(predefinito, QStringLiteral("prima.pdf")));
  const double xPrima =
      XMinParola(Percorso(QStringLiteral("prima.pdf")), QStringLiteral("Ferramenta"));
  ASSERT_GT(xPrima, 0);
  const int immaginiPrima = ImmaginiPdf(Percorso(QStringLiteral("prima.pdf")));

  // The logo the default logo button names, in the archives folder.
  QImage logo(60, 30, QImage::Format_RGB32);
  logo.fill(Qt::darkBlue);
  ASSERT_TRUE(logo.save(PercorsoArchivi(QStringLiteral("Logo1.bmp")), "BMP"));

  int rigaTesto = 0;
  porta().gestori[QStringLiteral("FormModPdP")] = [&](QDialog& d) {
    auto& f = static_cast<TFormModPdP&>(d);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Modifica File Parametri Fattura Def"));
    platform::Griglia& testata = *f.StringGrid[1];
    // Row 1 of the header is the party's name, at X 114 in the default layout.
    EXPECT_EQ(testata.Cella(3, 1), QStringLiteral("114"));
    testata.ImpostaCella(3, 1, QStringLiteral("20"));
    platform::Griglia& costanti = *f.StringGrid[6];
    for (int r = 1; r < costanti.rowCount() && rigaTesto == 0; ++r)
      if (costanti.Cella(1, r).trimmed().isEmpty()) rigaTesto = r;
    ASSERT_GT(rigaTesto, 0);
    const QStringList celle = {QStringLiteral("Consegna al piano"),
                               QStringLiteral("60"),
                               QStringLiteral("20"),
                               QStringLiteral("250"),
                               QStringLiteral("Arial"),
                               QString(),
                               QStringLiteral("10")};
    for (int c = 0; c < celle.size(); ++c) costanti.ImpostaCella(c + 1, rigaTesto, celle[c]);
    f.PageControl1->setCurrentIndex(8);
    f.LogoSinistra();
    Clicca(d, QStringLiteral("BitBtn_OK"));
  };
  ASSERT_TRUE(ApriEditorModulo(QStringLiteral("Fattura Def"), QStringLiteral("Pdp"), 0, false,
                               TipoDocFattura, 0));
  ASSERT_TRUE(porta().testiMostrati().isEmpty())
      << porta().testiMostrati().join(u'|').toStdString();

  // The person's copy is in the archives folder; the program's own is untouched.
  const QString salvato = PercorsoArchivi(QStringLiteral("Fattura Def.Pdp"));
  ASSERT_TRUE(QFileInfo::exists(salvato));
  const QStringList righe = QString::fromLatin1(Contenuto(salvato)).split(QStringLiteral("\r\n"));
  EXPECT_TRUE(righe.contains(QStringLiteral("Consegna al piano")));
  EXPECT_TRUE(righe.contains(QStringLiteral("Logo1.bmp")));

  ASSERT_TRUE(Pdf(salvato, QStringLiteral("dopo.pdf")));
  const QString dopo = Percorso(QStringLiteral("dopo.pdf"));
  const double xDopo = XMinParola(dopo, QStringLiteral("Ferramenta"));
  // 94 mm to the left, on an A4 page 595.28 points wide for the 210 mm sheet.
  EXPECT_NEAR(xPrima - xDopo, 94 * 595.28 / 210, 1.5);
  double yTesto = 0;
  const double xTesto = XMinParola(dopo, QStringLiteral("Consegna"), &yTesto);
  EXPECT_NEAR(xTesto, xDopo, 1.5);
  // Y 250 is the middle of the line: the 10-point text starts a few points above it.
  EXPECT_NEAR(yTesto, 250 * 595.28 / 210, 8);
  EXPECT_EQ(ImmaginiPdf(dopo), immaginiPrima + 1);
}

TEST_F(EditorModuloTest, SalvareSenzaModificheRiscriveGliStessiByte) {
  ASSERT_EQ(InstallaModuliPredefiniti(), 6);
  for (const QString nome : {QStringLiteral("Fattura Def"), QStringLiteral("DDT Def")}) {
    SCOPED_TRACE(nome.toStdString());
    const QString originale = DirModuli + u'/' + nome + QStringLiteral(".Pdp");
    if (!QFileInfo::exists(originale)) continue;
    // The file as the program writes it once read (a read resets the figures the file does
    // not hold to thickness 1, and those are written too), with a value of three decimals.
    const QString copia = PercorsoArchivi(nome + QStringLiteral(".Pdp"));
    ASSERT_TRUE(CaricaParametriDocumento(originale, false));
    ParametriDocumento.SezTestata[2].x2 = 12.345;
    ParametriDocumento.SezTestata[2].Lung2 = 30;
    ASSERT_TRUE(SalvaParametriDocumento(copia));
    const QByteArray prima = Contenuto(copia);
    ASSERT_TRUE(prima.contains("12,345") || prima.contains("12.345"));
    porta().gestori[QStringLiteral("FormModPdP")] = [](QDialog& d) {
      Clicca(d, QStringLiteral("BitBtn_OK"));
    };
    ASSERT_TRUE(ApriEditorModulo(nome, QStringLiteral("Pdp"), 0, true, TipoDocFattura, 0));
    EXPECT_EQ(Contenuto(copia), prima);
  }
}

TEST_F(EditorModuloTest, UnNumeroErratoEUnSoloMessaggioENienteScritto) {
  ASSERT_EQ(InstallaModuliPredefiniti(), 6);
  int aperture = 0;
  porta().gestori[QStringLiteral("FormModPdP")] = [&](QDialog& d) {
    ++aperture;
    auto& f = static_cast<TFormModPdP&>(d);
    f.StringGrid[1]->ImpostaCella(3, 1, QStringLiteral("centoquattordici"));
    f.StringGrid[4]->ImpostaCella(7, 2, QStringLiteral("x"));
    Clicca(d, QStringLiteral("BitBtn_OK"));
    // The window stays open with what was typed.
    EXPECT_TRUE(f.StringGrid[1]->Cella(3, 1) == QStringLiteral("centoquattordici"));
    Clicca(d, QStringLiteral("BitBtn_Annulla"));
  };
  EXPECT_FALSE(ApriEditorModulo(QStringLiteral("Fattura Def"), QStringLiteral("Pdp"), 0, false,
                                TipoDocFattura, 0));
  EXPECT_EQ(aperture, 1);
  const QStringList testi = porta().testiMostrati();
  ASSERT_EQ(testi.size(), 1) << testi.join(u'|').toStdString();
  EXPECT_TRUE(testi[0].contains(QStringLiteral("Dati numerici errati"))) << testi[0].toStdString();
  EXPECT_FALSE(QFileInfo::exists(PercorsoArchivi(QStringLiteral("Fattura Def.Pdp"))));
}

// The designer opened for another type than the one whose parameters the program holds (a
// print of purchase invoices, series B, while the editor is on sales invoices): it works with
// the purchase invoices' parameters, and the sales invoices' come back when it closes.
TEST_F(EditorModuloTest, IlTipoStampatoEIlTipoDelleEtichette) {
  ASSERT_EQ(InstallaModuliPredefiniti(), 6);
  ASSERT_TRUE(CaricaParamDoc(TipoDocFattura, 0, NomeFileSysDoc(TipoDocFattura, 0)));
  const QString nomeAcquisti = QStringLiteral("Etichetta degli acquisti");
  NomeDatoAggiuntivo[3] = nomeAcquisti;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFatturaAcquisto, 1)));
  NomeDatoAggiuntivo[3].clear();
  ASSERT_TRUE(CaricaParamDoc(TipoDocFattura, 0, NomeFileSysDoc(TipoDocFattura, 0)));
  const QString vendite = NomeDatoAggiuntivo[3];
  ASSERT_NE(vendite, nomeAcquisti);
  bool aperto = false;
  porta().gestori[QStringLiteral("FormModPdP")] = [&](QDialog& d) {
    aperto = true;
    auto& f = static_cast<TFormModPdP&>(d);
    EXPECT_EQ(f.TipoDocumento, TipoDocFatturaAcquisto);
    EXPECT_EQ(f.SerieDocumento, 1);
    EXPECT_TRUE(SerieParametriCaricati(TipoDocFatturaAcquisto, 1));
    EXPECT_EQ(NomeDatoAggiuntivo[3], nomeAcquisti);
    Clicca(d, QStringLiteral("BitBtn_Annulla"));
  };
  EXPECT_FALSE(ApriEditorModulo(QStringLiteral("Fattura Def"), QStringLiteral("Pdp"), 0, false,
                                TipoDocFatturaAcquisto, 1));
  EXPECT_TRUE(aperto);
  EXPECT_TRUE(SerieParametriCaricati(TipoDocFattura, 0));
  EXPECT_EQ(NomeDatoAggiuntivo[3], vendite);
}

TEST_F(EditorModuloTest, UnFileCheNonSiPuoScrivereESegnalato) {
  TFormModPdP f;
  AzzeraParametriDocumento();
  f.MostraParametriDocumento();
  const QString file = Percorso(QStringLiteral("manca/Nuovo.Pdp"));
  QFile(Percorso(QStringLiteral("manca"))).open(QIODevice::WriteOnly);  // a file, not a folder
  EXPECT_FALSE(f.SalvaParametriFinestra(file, true, false));
  const QStringList testi = porta().testiMostrati();
  ASSERT_EQ(testi.size(), 1);
  EXPECT_TRUE(testi[0].contains(QStringLiteral("non è stato salvato"))) << testi[0].toStdString();
}

TEST_F(EditorModuloTest, CodiceSepaETitoliDelTipo) {
  TFormModPdP f;
  AzzeraParametriDocumento();
  ParametriDocumento.LarghezzaFoglio = 210;
  ParametriDocumento.CodiciModulo[6].TipoCodice = 2;
  ParametriDocumento.CodiciModulo[1].TestoCodice = QStringLiteral("[TS9]<i>riga due<i>");
  ParametriDocumento.NomiDatiAggiuntivi[3] = QStringLiteral("Annotazioni");
  NomeDatoAggiuntivo[3] = QStringLiteral("Annotazioni");
  f.MostraParametriDocumento();
  // Constants 211 to 240 print on the last page: an asterisk before their number.
  EXPECT_EQ(f.StringGrid[6]->Cella(0, 210), QStringLiteral("210"));
  EXPECT_EQ(f.StringGrid[6]->Cella(0, 211), QStringLiteral("*211"));
  EXPECT_EQ(f.StringGrid[6]->Cella(0, 240), QStringLiteral("*240"));
  EXPECT_EQ(f.Memo_QR[1]->toPlainText(), QStringLiteral("[TS9]\nriga due"));

  f.StringGrid[2]->ImpostaCella(1, 3, QStringLiteral("Targa"));
  f.Edit1_Ben->setText(QStringLiteral("Bottega Verdi"));
  f.Edit2_IBAN->setText(QStringLiteral("IT60X0542811101000000123456"));
  f.Memo_QR[1]->setPlainText(QStringLiteral("[TS9]\nun <i> due"));
  const QString file = Percorso(QStringLiteral("Prova.Pdp"));
  ASSERT_TRUE(f.SalvaParametriFinestra(file, true, false));
  EXPECT_EQ(ParametriDocumento.CodiciModulo[6].TipoCodice, 0);
  EXPECT_EQ(ParametriDocumento.CodiciModulo[6].TestoCodice,
            QStringLiteral("Bottega Verdi<i>IT60X0542811101000000123456<i><i><i><i>"));
  EXPECT_EQ(ParametriDocumento.CodiciModulo[1].TestoCodice, QStringLiteral("[TS9]<i>un   due<i>"));
  EXPECT_EQ(ParametriDocumento.NomiDatiAggiuntivi[3], QStringLiteral("Targa"));
  EXPECT_EQ(NomeDatoAggiuntivo[3], QStringLiteral("Annotazioni"));
  ASSERT_TRUE(f.SalvaParametriFinestra(file, false, false));
  EXPECT_EQ(NomeDatoAggiuntivo[3], QStringLiteral("Targa"));
}

TEST_F(EditorModuloTest, StrumentiDellaRiga) {
  TFormModPdP f;
  AzzeraParametriDocumento();
  ParametriDocumento.LarghezzaFoglio = 210;
  ParametriDocumento.AltezzaFoglio = 297;
  f.MostraParametriDocumento();
  platform::Griglia& t = *f.StringGrid[1];
  t.ImpostaCella(5, 3, QStringLiteral("Arial"));
  t.ImpostaCella(7, 3, QStringLiteral("100"));
  f.SelezionaCella(3, 7, 1);
  EXPECT_TRUE(f.Button_Carattere->isEnabled());
  EXPECT_FALSE(f.Button_Disegno->isEnabled());
  // A size of 100 opens the font dialog at 72.
  porta().gestori[QStringLiteral("FontDialog1")] = [](QDialog& d) {
    EXPECT_EQ(static_cast<QFontDialog&>(d).currentFont().pointSize(), 72);
    d.reject();
  };
  f.ApriStrumentoCella();
  EXPECT_EQ(t.Cella(7, 3), QStringLiteral("100"));

  // Double click on "Disattiva" toggles it.
  f.SelezionaCella(3, 10, 1);
  f.ApriStrumentoCella();
  EXPECT_EQ(t.Cella(10, 3), QStringLiteral("S"));
  f.ApriStrumentoCella();
  EXPECT_TRUE(t.Cella(10, 3).isEmpty());
  // Alignment columns disable "Carattere".
  f.SelezionaCella(3, 9, 1);
  EXPECT_FALSE(f.Button_Carattere->isEnabled());
  f.SelezionaCella(3, 2, 7);
  EXPECT_TRUE(f.Button_Disegno->isEnabled());
  EXPECT_FALSE(f.Button_Colore->isEnabled());

  // "Copia di cortesia" fills the first free constants row; with none free, nothing.
  f.CopiaDiCortesia();
  platform::Griglia& k = *f.StringGrid[6];
  EXPECT_EQ(k.Cella(1, 1), QStringLiteral("Copia di cortesia"));
  EXPECT_EQ(k.Cella(8, 1), QStringLiteral("14079702"));
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Scritta \"Copia di cortesia\" inserita")});
  for (int r = 1; r < k.rowCount(); ++r) k.ImpostaCella(1, r, QStringLiteral("x"));
  f.CopiaDiCortesia();
  EXPECT_EQ(porta().testiMostrati().size(), 1);

  // Centring: a drawing from 10 to 190 on 210 gives "Spazio a sx" 5.
  EstensioneSchema = {10, 190, 20, 280};
  f.CentraSchema();
  EXPECT_EQ(f.SpinEdit4->value(), 5);
}

TEST_F(EditorModuloTest, DallaListaDeiModelliSuUnaCartellaVuota) {
  // No layout file anywhere: the list's "Modifica" opens the designer on an empty layout,
  // and "OK" writes it without a message.
  porta().gestori[QStringLiteral("FormModPdP")] = [](QDialog& d) {
    auto& f = static_cast<TFormModPdP&>(d);
    EXPECT_EQ(f.StringGrid[1]->rowCount(), 151);
    EXPECT_EQ(f.StringGrid[7]->Cella(9, 0), QStringLiteral("Col.Sfondo."));
    EXPECT_EQ(f.StringGrid[3]->Cella(4, 0), QStringLiteral("S1"));
    f.SpinEdit1->setValue(297);
    f.SpinEdit2->setValue(210);
    Clicca(d, QStringLiteral("BitBtn_OK"));
  };
  ASSERT_TRUE(ApriEditorModulo(QStringLiteral("Nuovo"), QStringLiteral("Pdp"), 0, false,
                               TipoDocFattura, 0));
  EXPECT_TRUE(porta().testiMostrati().isEmpty())
      << porta().testiMostrati().join(u'|').toStdString();
  ASSERT_TRUE(CaricaParametriDocumento(PercorsoArchivi(QStringLiteral("Nuovo.Pdp")), false));
  EXPECT_EQ(ParametriDocumento.AltezzaFoglio, 297);
  EXPECT_EQ(ParametriDocumento.LarghezzaFoglio, 210);
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

TEST_F(EditorModuloTest, UnTaglioCheNonScriveGliAppuntiLasciaLaRiga) {
  TFormModPdP f;
  AzzeraParametriDocumento();
  f.MostraParametriDocumento();
  f.StringGrid[4]->ImpostaCella(2, 5, QStringLiteral("30"));
  f.CheckBox_Taglia->setChecked(true);
  EXPECT_EQ(f.Button_Copia->text(), QStringLiteral("Taglia riga"));
  // The exchange folder is a file: the clipboard cannot be written.
  QFile(Percorso(QStringLiteral("scambio"))).open(QIODevice::WriteOnly);
  DirScambio = Percorso(QStringLiteral("scambio"));
  f.SelezionaCella(5, 2, 4);
  f.SalvaInAppunti(false);
  EXPECT_EQ(f.StringGrid[4]->Cella(2, 5), QStringLiteral("30"));
  EXPECT_EQ(porta().testiMostrati().size(), 1);
  // Where it can be written, the cut empties the values and keeps the name.
  DirScambio = Percorso(QStringLiteral("Dati"));
  QDir().mkpath(DirScambio);
  f.SalvaInAppunti(false);
  EXPECT_TRUE(f.StringGrid[4]->Cella(2, 5).isEmpty());
  EXPECT_EQ(porta().testiMostrati().size(), 1);
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

TEST_F(EditorModuloTest, ModificaDellaListaDeiModelliApreIlDisegnatore) {
  ASSERT_EQ(InstallaModuliPredefiniti(), 6);
  porta().gestori[QStringLiteral("FormModPdP")] = [](QDialog& d) {
    auto& f = static_cast<TFormModPdP&>(d);
    EXPECT_EQ(f.StringGrid[1]->Cella(3, 1), QStringLiteral("114"));
    f.StringGrid[1]->ImpostaCella(3, 1, QStringLiteral("100"));
    Clicca(d, QStringLiteral("BitBtn_OK"));
  };
  porta().gestori[QStringLiteral("FormLeggiPdp")] = [](QDialog& d) {
    auto* elenco = test::Controllo<QListWidget>(d, QStringLiteral("ListBox1"));
    const auto voci = elenco->findItems(QStringLiteral("Fattura def"), Qt::MatchExactly);
    ASSERT_FALSE(voci.isEmpty());
    elenco->setCurrentItem(voci[0]);
    Clicca(d, QStringLiteral("Button_Modifica"));
    Clicca(d, QStringLiteral("BitBtn2"));
  };
  const Documento doc = Fattura();
  QString scelto;
  ScegliModelloDocumento(doc, QStringLiteral("Fattura Def"), false, scelto);
  ASSERT_TRUE(CaricaParametriDocumento(PercorsoArchivi(QStringLiteral("Fattura Def.Pdp")), false));
  EXPECT_DOUBLE_EQ(ParametriDocumento.SezTestata[1].x1, 100);
}

}  // namespace
}  // namespace qo
