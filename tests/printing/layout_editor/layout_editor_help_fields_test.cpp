// The layout designer's help page, calculator and information boxes opened from the window; the
// photo, detail bar-code and code fields shown only while their "Inserire" is ticked and what
// they store in the layout file; the columns fitted on 10 characters in a narrow window; a
// click on a heading and the completion of a typed "+".

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/help/manual_viewer.h"
#include "platform/grid.h"
#include "printing/editor/layout_editor_window.h"
#include "printing/layout/document_layout_file.h"
#include "registry/standard_registries_fixture.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;

class EditorModuloAiutoTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    AzzeraParametriDocumento();
    ParametriDocumento.LarghezzaFoglio = 210;
    ParametriDocumento.AltezzaFoglio = 297;
  }
  static bool Scrivi(const QString& file, const QByteArray& testo) {
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(testo) == testo.size();
  }
  // Shown as the window would show it, with the given page in front.
  static bool Visibile(TFormModPdP& f, const char* nome) {
    auto* w = f.findChild<QWidget*>(QLatin1String(nome));
    return w != nullptr && w->isVisibleTo(&f);
  }
  // The caption a form layout gives the control, shown or not.
  static bool EtichettaVisibile(TFormModPdP& f, const char* nome) {
    auto* w = f.findChild<QWidget*>(QLatin1String(nome));
    if (w == nullptr) return false;
    for (QFormLayout* l : w->parentWidget()->findChildren<QFormLayout*>())
      if (QWidget* e = l->labelForField(w)) return e->isVisibleTo(&f);
    return false;
  }
};

TEST_F(EditorModuloAiutoTest, HelpApreLaPaginaDeiDocumentiECalcolatrice) {
  ASSERT_TRUE(Scrivi(PercorsoPaginaHelp(QStringLiteral("vendite\\stampa_ddt.html")),
                     "<html><body><p>Modelli di stampa dei documenti</p></body></html>"));
  TFormModPdP f;
  f.MostraParametriDocumento();
  QString mostrato;
  porta().gestori[QStringLiteral("TFormHelp")] = [&](QDialog& d) {
    mostrato = static_cast<TFormHelp&>(d).WebBrowser1->toPlainText();
    d.reject();
  };
  Clicca(f, QStringLiteral("BitBtn_Help"));
  EXPECT_TRUE(mostrato.contains(QStringLiteral("Modelli di stampa dei documenti")))
      << mostrato.toStdString();
  // The page was found: nothing logged as a missing topic.
  EXPECT_FALSE(QFileInfo::exists(PercorsoFileSys(FileArgomentiMancanti)));

  bool calcolatrice = false;
  porta().gestori[QStringLiteral("TFormCalc")] = [&](QDialog& d) {
    calcolatrice = true;
    d.reject();
  };
  EXPECT_EQ(f.Button_Calc->toolTip(), QStringLiteral("Visualizza la calcolatrice"));
  Clicca(f, QStringLiteral("Button_Calc"));
  EXPECT_TRUE(calcolatrice);
  EXPECT_TRUE(porta().testiMostrati().isEmpty())
      << porta().testiMostrati().join(u'|').toStdString();
}

TEST_F(EditorModuloAiutoTest, DoppioClicSullInformazioneApreIlManualeERicarica) {
  HelpVisibileOk = true;
  const QString file = PercorsoHelpRtf(QStringLiteral("FormModPdP"), 106);
  ASSERT_TRUE(Scrivi(file, "{\\rtf1\\ansi Costanti del modello\\par}"));
  TFormModPdP f;
  f.MostraParametriDocumento();
  f.MostraInfoCostanti();
  ASSERT_TRUE(f.RichEdit1->toPlainText().contains(QStringLiteral("Costanti del modello")));
  QString aperto;
  porta().gestori[QStringLiteral("TFormVisMan")] = [&](QDialog& d) {
    auto& v = static_cast<TFormVisMan&>(d);
    aperto = v.NomeFile;
    v.NuovoRichEdit->setPlainText(QStringLiteral("Testi stampati su ogni pagina"));
    v.Button_savClick();
  };
  QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(f.RichEdit1->viewport(), &doppio);
  EXPECT_EQ(QFileInfo(aperto).fileName(), QFileInfo(file).fileName());
  // The text changed in the viewer is the one the box shows now.
  EXPECT_TRUE(f.RichEdit1->toPlainText().contains(QStringLiteral("Testi stampati su ogni pagina")))
      << f.RichEdit1->toPlainText().toStdString();
  EXPECT_TRUE(porta().testiMostrati().isEmpty())
      << porta().testiMostrati().join(u'|').toStdString();
}

TEST_F(EditorModuloAiutoTest, FotoECodiceDelDettaglioSeguonoInserireESiSalvano) {
  TFormModPdP f;
  f.MostraParametriDocumento();
  f.PageControl1->setCurrentIndex(8);  // "Immagini"
  const char* const foto[] = {"SpinEdit1_Ft", "SpinEdit2_Ft",   "SpinEdit3_Ft",
                              "SpinEdit4_Ft", "CheckBox_PsDiv", "CheckBox_Foto2"};
  const char* const codice[] = {"CheckBox_CfCb", "Edit_xCb", "Edit_suCb", "Edit_hCb", "Edit_SpCb"};
  for (const char* nome : foto) EXPECT_FALSE(Visibile(f, nome)) << nome;
  for (const char* nome : codice) EXPECT_FALSE(Visibile(f, nome)) << nome;
  EXPECT_FALSE(EtichettaVisibile(f, "SpinEdit1_Ft"));
  EXPECT_FALSE(EtichettaVisibile(f, "Edit_xCb"));
  // The module thickness and length serve the items' codes too: always there.
  EXPECT_TRUE(Visibile(f, "SpinEdit_CaCb"));
  EXPECT_TRUE(Visibile(f, "Edit_SpCb2"));

  f.CheckBox_Ft->setChecked(true);
  for (const char* nome : foto) EXPECT_TRUE(Visibile(f, nome)) << nome;
  EXPECT_TRUE(EtichettaVisibile(f, "SpinEdit1_Ft"));
  // The photos' own pitch only with "Passo diverso".
  EXPECT_FALSE(Visibile(f, "Edit3"));
  EXPECT_FALSE(EtichettaVisibile(f, "Edit3"));
  f.CheckBox_PsDiv->setChecked(true);
  EXPECT_TRUE(Visibile(f, "Edit3"));
  EXPECT_TRUE(EtichettaVisibile(f, "Edit3"));
  f.CheckBox_Cb->setChecked(true);
  for (const char* nome : codice) EXPECT_TRUE(Visibile(f, nome)) << nome;
  // "Passo diverso" hidden with the photos: the pitch goes with it.
  f.CheckBox_Ft->setChecked(false);
  EXPECT_FALSE(Visibile(f, "Edit3"));
  f.CheckBox_Ft->setChecked(true);

  f.findChild<QSpinBox*>(QStringLiteral("SpinEdit1_Ft"))->setValue(20);
  f.findChild<QSpinBox*>(QStringLiteral("SpinEdit2_Ft"))->setValue(60);
  f.findChild<QSpinBox*>(QStringLiteral("SpinEdit3_Ft"))->setValue(2);
  f.findChild<QSpinBox*>(QStringLiteral("SpinEdit4_Ft"))->setValue(15);
  f.Edit3->setText(QStringLiteral("18,5"));
  f.CheckBox_CfCb->setChecked(true);
  f.findChild<QLineEdit*>(QStringLiteral("Edit_xCb"))->setText(QStringLiteral("150"));
  f.findChild<QLineEdit*>(QStringLiteral("Edit_hCb"))->setText(QStringLiteral("8,5"));
  const QString file = Percorso(QStringLiteral("Foto.Pdp"));
  ASSERT_TRUE(f.SalvaParametriFinestra(file, true, false));
  QFile letto(file);
  ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
  const QStringList righe = QString::fromLatin1(letto.readAll()).split(QStringLiteral("\r\n"));
  ASSERT_GT(righe.size(), 40);
  // Lines 19 to 23: the photos on, from X 20 to 60, 2 above, 15 high; 35 to 40 the detail's
  // code with its digits at X 150, nothing above, 8,5 high, no module thickness.
  EXPECT_EQ(righe.mid(18, 5),
            QStringList({QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("60"),
                         QStringLiteral("2"), QStringLiteral("15")}));
  EXPECT_EQ(righe.mid(34, 6),
            QStringList({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("150"), QString(),
                         QStringLiteral("8,5"), QString()}));
  ASSERT_TRUE(CaricaParametriDocumento(file, false));
  EXPECT_TRUE(ParametriDocumento.PassoFotoDiversoOk);
  EXPECT_DOUBLE_EQ(ParametriDocumento.PassoFoto, 18.5);
}

TEST_F(EditorModuloAiutoTest, CodiciMostratiSoloConInserire) {
  ParametriDocumento.CodiciModulo[2].CodiceOk = true;
  TFormModPdP f;
  f.MostraParametriDocumento();
  f.PageControl1->setCurrentIndex(8);
  f.PageControl_Codici->setCurrentIndex(0);
  EXPECT_FALSE(Visibile(f, "Edit1_X_QR_Code"));
  EXPECT_FALSE(Visibile(f, "ComboBox1_QR_Code"));
  EXPECT_FALSE(Visibile(f, "Memo1_Txt_QR_Code"));
  f.CheckBox_QR[1]->setChecked(true);
  EXPECT_TRUE(Visibile(f, "Edit1_X_QR_Code"));
  EXPECT_TRUE(Visibile(f, "Memo1_Txt_QR_Code"));
  f.PageControl_Codici->setCurrentIndex(1);
  EXPECT_TRUE(Visibile(f, "Edit2_H_QR_Code"));
  // The SEPA payment data, with their captions, follow the SEPA code's own box.
  f.PageControl_Codici->setCurrentIndex(5);
  EXPECT_FALSE(Visibile(f, "Edit2_IBAN"));
  EXPECT_FALSE(EtichettaVisibile(f, "Edit2_IBAN"));
  f.CheckBox_QR[6]->setChecked(true);
  EXPECT_TRUE(Visibile(f, "Edit2_IBAN"));
  EXPECT_TRUE(EtichettaVisibile(f, "Edit2_IBAN"));
}

TEST_F(EditorModuloAiutoTest, ColonneAdattateSuDieciCaratteriInUnaFinestraStretta) {
  TFormModPdP f;
  f.MostraParametriDocumento();
  platform::Griglia& k = *f.StringGrid[6];
  auto larghezze = [&] {
    f.AdattaColonne();
    std::vector<int> l;
    for (int c = 1; c < k.columnCount(); ++c) l.push_back(k.LarghezzaColonna(c));
    return l;
  };
  const QString lungo = QStringLiteral("Merce viaggiante a rischio e pericolo del committente");
  f.resize(1100, 700);
  k.ImpostaCella(1, 3, lungo.left(10));
  const std::vector<int> dieci = larghezze();
  k.ImpostaCella(1, 3, lungo);
  EXPECT_EQ(larghezze(), dieci);
  // Wide enough, the whole text counts.
  f.resize(1260, 700);
  const std::vector<int> largo = larghezze();
  EXPECT_GT(largo[0], dieci[0]);
  // Rows past 45 are not measured.
  k.ImpostaCella(1, 3, QString());
  const std::vector<int> vuota = larghezze();
  k.ImpostaCella(1, 60, lungo);
  EXPECT_EQ(larghezze(), vuota);

  // "Adatta" toggles the automatic widths: off, every column has the grid's standard width.
  k.ImpostaCella(1, 3, lungo);
  Clicca(f, QStringLiteral("Button_Adatta"));
  EXPECT_FALSE(f.AdattaColonneOk);
  EXPECT_EQ(k.LarghezzaColonna(1), k.LarghezzaColonna(3));
  Clicca(f, QStringLiteral("Button_Adatta"));
  EXPECT_TRUE(f.AdattaColonneOk);
  EXPECT_GT(k.LarghezzaColonna(1), k.LarghezzaColonna(3));
}

TEST_F(EditorModuloAiutoTest, IntestazioneSelezionaEPiuCompletaLaCella) {
  TFormModPdP f;
  f.MostraParametriDocumento();
  platform::Griglia& t = *f.StringGrid[1];
  // A click on the heading of "X1" selects the column, on a row's number the row.
  emit t.cellClicked(0, 3);
  platform::Griglia::Selezione s = t.SelezioneCorrente();
  EXPECT_EQ(s.sinistra, 3);
  EXPECT_EQ(s.destra, 3);
  EXPECT_EQ(s.alto, 1);
  EXPECT_EQ(s.basso, t.rowCount() - 1);
  emit t.cellClicked(7, 0);
  s = t.SelezioneCorrente();
  EXPECT_EQ(s.alto, 7);
  EXPECT_EQ(s.basso, 7);
  EXPECT_EQ(s.sinistra, 1);
  EXPECT_EQ(s.destra, t.columnCount() - 1);

  // "+" typed under X1 114 takes it when Enter completes the cell; numbers in format 11.
  t.ImpostaCella(3, 4, QStringLiteral("114"));
  t.ImpostaCella(3, 5, QStringLiteral("+"));
  t.setCurrentCell(5, 3);
  t.TastoMovimento(Qt::Key_Return, Qt::NoModifier);
  EXPECT_EQ(t.Cella(3, 5), QStringLiteral("114"));
  t.ImpostaCella(2, 6, QStringLiteral("40,50"));
  t.setCurrentCell(6, 2);
  t.TastoMovimento(Qt::Key_Tab, Qt::NoModifier);
  EXPECT_EQ(t.Cella(2, 6), QStringLiteral("40,5"));
  // Numbers are drawn on the right, the names and fonts on the left.
  EXPECT_EQ(t.AspettoDi(3, 5).allineamento & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(t.AspettoDi(1, 5).allineamento & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  EXPECT_EQ(t.AspettoDi(5, 5).allineamento & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST_F(EditorModuloAiutoTest, TabelleDiTestiEChiaviSuCostantiENomi) {
  TFormModPdP f;
  f.MostraParametriDocumento();
  // On the constants and names pages, where the person works, not only on the additional data.
  f.PageControl1->setCurrentIndex(6);  // "Costanti "
  f.SelezionaCella(3, 1, 6);
  EXPECT_TRUE(f.Button_Costanti->isVisibleTo(&f));
  EXPECT_TRUE(f.Button_Chiavi->isVisibleTo(&f));
  f.PageControl1->setCurrentIndex(10);  // "Nomi "
  f.SelezionaCella(3, 1, 8);
  EXPECT_TRUE(f.Button_Costanti->isVisibleTo(&f));
  EXPECT_FALSE(f.Button_Chiavi->isVisibleTo(&f));
  f.PageControl1->setCurrentIndex(1);
  f.SelezionaCella(3, 1, 1);
  EXPECT_FALSE(f.Button_Costanti->isVisibleTo(&f));
}

TEST_F(EditorModuloAiutoTest, LeTabelleHannoLAspettoDelleGriglieDelProgramma) {
  AltezzaRigheTabelle = 24;
  TFormModPdP f;
  f.MostraParametriDocumento();
  f.show();
  for (int t = 1; t <= 10; ++t) EXPECT_EQ(f.StringGrid[t]->AltezzaRighe(), 24) << t;
  f.hide();
}

}  // namespace
}  // namespace qo
