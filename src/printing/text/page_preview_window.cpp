/*
 * Shows a rich text document as printed pages and sends it to a printer. ApriAnteprimaPagine loads
 * the file, hands a copy to Editor and calls Rendi, which counts the pages and refreshes the
 * preview; the preview widget then asks for its pages through paintRequested. Editor's document is
 * the single source for both preview and print, and one QPrinter serves the preview, the print
 * dialog and the output. Rendi has to run after the document changes, because the page label and
 * the dialog's range use the count it stores.
 */
#include "printing/text/page_preview_window.h"

#include "foundation/files/file_names.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/window_geometry.h"
#include "platform/interaction_port.h"
#include "platform/rtf_codec.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <memory>

namespace qo {

using platform::CreaControllo;

namespace {

constexpr double MezzoPollice = 12.7;  // mm
// The values are the positions of the entries in ComboBox1, so this order and the addItems list
// must change together.
enum ModoScala { Altezza = 0, Larghezza = 1, Zoom = 2, PiuPagine = 3 };

}  // namespace

// Each side takes the larger of 12.7 mm and the given minimum, both in millimetres: a left minimum
// of 5 becomes 12.7, while a top minimum of 20 stays 20.
QMarginsF MarginiAnteprimaPagine(const QMarginsF& minimi) {
  return QMarginsF(std::max(MezzoPollice, minimi.left()), std::max(MezzoPollice, minimi.top()),
                   std::max(MezzoPollice, minimi.right()), std::max(MezzoPollice, minimi.bottom()));
}

TFormAnteprimaSt3::TFormAnteprimaSt3(QWidget* parent)
    : QDialog(parent), stampante_(new QPrinter(QPrinter::HighResolution)) {
  setObjectName(QStringLiteral("FormAnteprimaSt3"));
  setWindowTitle(QStringLiteral("Anteprima di stampa"));
  // The printer's unprintable margins, in millimetres.
  const QPageLayout layout = stampante_->pageLayout();
  // A scratch layout used as a unit converter: the minimum margins go in with the printer layout's
  // own units and are read back in millimetres. For example 18 points come out as 6.35 mm, which
  // is then raised to 12.7.
  QPageLayout minimi(layout.pageSize(), layout.orientation(), QMarginsF(), layout.units());
  minimi.setMinimumMargins(QMarginsF());
  minimi.setMargins(layout.minimumMargins());
  stampante_->setPageMargins(MarginiAnteprimaPagine(minimi.margins(QPageLayout::Millimeter)),
                             QPageLayout::Millimeter);

  PageControl1 = CreaControllo<QStackedWidget>(this, "PageControl1");
  Editor = CreaControllo<QTextEdit>(PageControl1, "Editor");
  Editor->setFont(QFont(QStringLiteral("Courier New"), 9));
  Editor->setTabChangesFocus(false);
  JvPreviewDoc1 = new QPrintPreviewWidget(stampante_, PageControl1);
  JvPreviewDoc1->setObjectName(QStringLiteral("JvPreviewDoc1"));
  PageControl1->addWidget(Editor);
  PageControl1->addWidget(JvPreviewDoc1);

  Label_Pagine = CreaControllo<QLabel>(this, "Label_Pagine", QStringLiteral(" - "));
  Label_Pagine->setAlignment(Qt::AlignCenter);
  Label_Pagine->setStyleSheet(QStringLiteral("color: red"));
  Label_Visualizzare =
      CreaControllo<QLabel>(this, "Label_Visualizzare", QStringLiteral("Visualizzare: "));
  ComboBox1 = CreaControllo<QComboBox>(this, "ComboBox1");
  ComboBox1->addItems({QStringLiteral("Altezza"), QStringLiteral("Larghezza"),
                       QStringLiteral("Zoom"), QStringLiteral("Più pagine")});
  Label_Margini = CreaControllo<QLabel>(this, "Label_Margini", QStringLiteral("Margini"));
  CheckBox_Margini = CreaControllo<QCheckBox>(this, "CheckBox_Margini", QString());
  CheckBox_Margini->setChecked(true);
  Label_Zoom = CreaControllo<QLabel>(this, "Label_Zoom", QStringLiteral("Zoom"));
  SpinEdit_Zoom = CreaControllo<QSpinBox>(this, "SpinEdit_Zoom");
  SpinEdit_Zoom->setRange(1, 500);
  SpinEdit_Zoom->setValue(100);
  Label_Colonne = CreaControllo<QLabel>(this, "Label_Colonne", QStringLiteral("Colonne"));
  SpinEdit_Colonne = CreaControllo<QSpinBox>(this, "SpinEdit_Colonne");
  SpinEdit_Colonne->setRange(1, 20);
  SpinEdit_Colonne->setValue(1);
  Label_Righe = CreaControllo<QLabel>(this, "Label_Righe", QStringLiteral("Righe"));
  SpinEdit_Righe = CreaControllo<QSpinBox>(this, "SpinEdit_Righe");
  SpinEdit_Righe->setRange(1, 20);
  SpinEdit_Righe->setValue(1);
  BitBtn_Esci = CreaControllo<QPushButton>(this, "BitBtn_Esci", QStringLiteral("&Esci"));
  BitBtn_Stampa = CreaControllo<QPushButton>(this, "BitBtn_Stampa", QStringLiteral("&Stampa"));
  BitBtn_Imposta = CreaControllo<QPushButton>(this, "BitBtn_Imposta", QStringLiteral("Imposta"));
  BitBtn_Imposta->setToolTip(QStringLiteral("Imposta stampante"));

  auto* destra = new QWidget(this);
  platform::LayoutFinestra(
      destra, {Label_Pagine, Label_Visualizzare, ComboBox1,
               platform::LayoutRiga({Label_Margini, CheckBox_Margini, platform::Elastico{}}),
               Label_Zoom, SpinEdit_Zoom, Label_Colonne, SpinEdit_Colonne, Label_Righe,
               SpinEdit_Righe, platform::Elastico{}, BitBtn_Imposta, BitBtn_Stampa, BitBtn_Esci});
  destra->setFixedWidth(150);
  auto* riga = new QHBoxLayout(this);
  riga->addWidget(PageControl1, 1);
  riga->addWidget(destra);
  resize(1000, 720);

  // The widget passes the printer to draw on, and the text is laid out again at each request, so a
  // refresh always picks up the current content of Editor.
  connect(JvPreviewDoc1, &QPrintPreviewWidget::paintRequested, this,
          [this](QPrinter* p) { Editor->document()->print(p); });
  connect(JvPreviewDoc1, &QPrintPreviewWidget::previewChanged, this,
          &TFormAnteprimaSt3::AggiornaControlli);
  connect(ComboBox1, &QComboBox::activated, this, &TFormAnteprimaSt3::ComboBox1Change);
  // Outside Zoom mode the new value just stays in the box, and ComboBox1Change applies it when
  // Zoom is chosen. The box holds a percentage and the widget wants a factor: 150 gives 1.5.
  connect(SpinEdit_Zoom, &QSpinBox::valueChanged, this, [this](int valore) {
    if (ComboBox1->currentIndex() != Zoom) return;
    JvPreviewDoc1->setZoomMode(QPrintPreviewWidget::CustomZoom);
    JvPreviewDoc1->setZoomFactor(valore / 100.0);
  });
  connect(CheckBox_Margini, &QCheckBox::toggled, this, [this] { JvPreviewDoc1->updatePreview(); });
  connect(BitBtn_Esci, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn_Stampa, &QPushButton::clicked, this, &TFormAnteprimaSt3::BitBtn_StampaClick);
  // The activated signal fires for user choices, not for setCurrentIndex, so ComboBox1Change does
  // not run here and the matching fit has to be called by hand.
  ComboBox1->setCurrentIndex(Larghezza);
  JvPreviewDoc1->fitToWidth();
}

TFormAnteprimaSt3::~TFormAnteprimaSt3() {
  // The widget keeps using the printer but does not own it, so it must go first. Left to the
  // QWidget destructor, it would outlive the printer deleted below.
  delete JvPreviewDoc1;
  JvPreviewDoc1 = nullptr;
  delete stampante_;
}

// The count from the last Rendi; later edits in Editor are not reflected until it runs again.
int TFormAnteprimaSt3::NumeroPagine() const {
  return pagine_;
}

void TFormAnteprimaSt3::Rendi() {
  // The pages as the print lays them out: the printable area in the document's own units
  // (points at the screen's resolution), on a copy so that the editor keeps its layout.
  std::unique_ptr<QTextDocument> copia(Editor->document()->clone());
  const QSizeF punti = stampante_->pageLayout().paintRect(QPageLayout::Point).size();
  // A point is 1/72 inch, so at 96 dpi a printable width of 523 points becomes about 697 units.
  copia->setPageSize(QSizeF(punti.width() * Editor->logicalDpiX() / 72.0,
                            punti.height() * Editor->logicalDpiY() / 72.0));
  // An empty document still reports one page, so it is forced to 0, which BitBtn_StampaClick
  // tests. The count is stored before updatePreview because previewChanged leads to
  // AggiornaControlli, which displays it.
  pagine_ = copia->isEmpty() ? 0 : copia->pageCount();
  JvPreviewDoc1->updatePreview();
  AggiornaControlli();
}

// Only sets the label and shows or hides controls, never refreshing the preview, so it can answer
// previewChanged without starting a loop.
void TFormAnteprimaSt3::AggiornaControlli() {
  Label_Pagine->setText(QStringLiteral("Pag. %1").arg(pagine_));
  const bool anteprima = PageControl1->currentWidget() == JvPreviewDoc1;
  const int modo = ComboBox1->currentIndex();
  Label_Visualizzare->setVisible(anteprima);
  ComboBox1->setVisible(anteprima);
  for (QWidget* w : {static_cast<QWidget*>(Label_Zoom), static_cast<QWidget*>(SpinEdit_Zoom)})
    w->setVisible(anteprima && modo == Zoom);
  // The grid controls need more than one page: with a single page they stay hidden even in
  // PiuPagine mode.
  const bool piu = anteprima && modo == PiuPagine && pagine_ > 1;
  for (QWidget* w : {static_cast<QWidget*>(Label_Colonne), static_cast<QWidget*>(SpinEdit_Colonne),
                     static_cast<QWidget*>(Label_Righe), static_cast<QWidget*>(SpinEdit_Righe)})
    w->setVisible(piu);
}

void TFormAnteprimaSt3::ComboBox1Change(int indice) {
  switch (indice) {
    case Altezza:
      // PiuPagine leaves the widget in AllPagesView, so each of the other modes restores the
      // single page view before setting its scale.
      JvPreviewDoc1->setViewMode(QPrintPreviewWidget::SinglePageView);
      JvPreviewDoc1->fitInView();
      break;
    case Larghezza:
      JvPreviewDoc1->setViewMode(QPrintPreviewWidget::SinglePageView);
      JvPreviewDoc1->fitToWidth();
      break;
    case Zoom:
      JvPreviewDoc1->setViewMode(QPrintPreviewWidget::SinglePageView);
      JvPreviewDoc1->setZoomMode(QPrintPreviewWidget::CustomZoom);
      JvPreviewDoc1->setZoomFactor(SpinEdit_Zoom->value() / 100.0);
      break;
    default:
      JvPreviewDoc1->setViewMode(QPrintPreviewWidget::AllPagesView);
      break;
  }
  AggiornaControlli();
}

// Rendi comes first so that the dialog's limits match the current text: five pages allow the range
// 1 to 5, while an empty document turns the page range off. Cancelling the dialog prints nothing.
void TFormAnteprimaSt3::BitBtn_StampaClick() {
  Rendi();
  QPrintDialog dialogo(stampante_, this);
  dialogo.setObjectName(QStringLiteral("PrintDialog1"));
  dialogo.setOption(QAbstractPrintDialog::PrintToFile, true);
  if (pagine_ > 0) {
    dialogo.setMinMax(1, pagine_);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, true);
  } else {
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
  }
  if (platform::MostraModale(dialogo) != QDialog::Accepted) return;
  // Uses the same printer the dialog has just configured, which is how the chosen page range and
  // copies reach the output.
  Editor->document()->print(stampante_);
}

void ApriAnteprimaPagine(const QString& fileRtf) {
  TFormAnteprimaSt3 f;
  f.setWindowTitle(QStringLiteral("Anteprima di stampa - ") + NomeFileSenzaCartella(fileRtf));
  QString errore;
  QTextDocument documento;
  // A failed load stops here only if it produced no text; whatever was read before the error is
  // still shown.
  if (!platform::CaricaFileRtf(fileRtf, documento, &errore) && documento.isEmpty()) {
    MostraErrore(QStringLiteral("Il file ") + fileRtf + QStringLiteral(" non può essere letto: ") +
                 errore);
    return;
  }
  // The editor gets its own clone, parented to it and deleted with it. The local document is
  // destroyed before the window, so it cannot be handed over directly.
  f.Editor->setDocument(documento.clone(f.Editor));
  f.Editor->moveCursor(QTextCursor::Start);
  f.Editor->document()->setModified(false);
  f.BitBtn_Imposta->hide();
  // Must precede Rendi: AggiornaControlli hides the scale controls whenever the preview is not the
  // current page.
  f.PageControl1->setCurrentWidget(f.JvPreviewDoc1);
  f.Rendi();
  QString caption;
  PrefissoCaption(f.windowTitle(), caption);
  f.setWindowTitle(caption);
  RipristinaGeometriaForm(f);
  platform::MostraModale(f);
  // Saved after the modal loop ends, to keep the position and size the user left.
  SalvaGeometriaForm(f);
  f.Editor->clear();
}

}  // namespace qo
