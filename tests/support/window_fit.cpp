#include "support/window_fit.h"

#include "platform/menu_accelerators.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>

#include <cmath>

namespace qo::test {

namespace {

// Room that the title bar's icon and buttons take beside the window title.
constexpr int kPulsantiTitolo = 120;

QString Nome(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                   : w->objectName();
}

// Controls of Qt's own composites (a combo's line edit, a scroll area's viewport...).
bool Interno(const QWidget* w) {
  return w->objectName().startsWith(QLatin1String("qt_"));
}

// Inside the content of a scroll area: may lie beyond the part shown.
bool InScorrimento(const QWidget* w, const QWidget* finestra) {
  for (const QWidget* p = w->parentWidget(); p && p != finestra; p = p->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
  return false;
}
// Inside a list, grid or text view (its editors and the like), not a plain scroll area.
bool InVista(const QWidget* w, const QWidget* finestra) {
  for (const QWidget* p = w->parentWidget(); p && p != finestra; p = p->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(p) && !qobject_cast<const QScrollArea*>(p))
      return true;
  return false;
}

int Larghezza(const QWidget* w, const QString& testo) {
  int massima = 0;
  for (const QString& riga : testo.split(QLatin1Char('\n')))
    massima = std::max(massima, w->fontMetrics().horizontalAdvance(riga));
  return massima;
}

void ControllaEtichetta(const QLabel* l, QStringList& difetti) {
  if (l->text().isEmpty() || l->pixmap().cacheKey() != 0) return;
  const QRect area = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(),
                                                -l->margin());
  const bool ricco = l->textFormat() == Qt::RichText ||
                     (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
  if (l->wordWrap()) {
    if (l->heightForWidth(l->width()) > l->height() + 1)
      difetti << Nome(l) + QStringLiteral(": testo a capo tagliato in altezza (") + l->text() +
                     QLatin1Char(')');
    return;
  }
  int serve = 0;
  if (ricco) {
    QTextDocument documento;
    documento.setDefaultFont(l->font());
    documento.setDocumentMargin(0);
    documento.setHtml(l->text());
    serve = int(std::ceil(documento.idealWidth()));
  } else {
    // A label shows its "&" as a mark only when it has a buddy.
    serve = Larghezza(l, l->buddy() ? platform::TestoSenzaAcceleratore(l->text()) : l->text());
  }
  serve += std::max(l->indent(), 0);
  if (serve > area.width() + 1)
    difetti << QStringLiteral("%1: \"%2\" largo %3 in %4").arg(Nome(l), l->text()).arg(serve).arg(
                   area.width());
}

void ControllaPulsante(const QAbstractButton* b, QStringList& difetti) {
  const QString testo = platform::TestoSenzaAcceleratore(b->text());
  if (testo.isEmpty()) return;
  int serve = 0;
  if (qobject_cast<const QPushButton*>(b)) {
    // A push button's own size hint has a floor of its style's; what it needs is its text,
    // its icon and its frame.
    serve = Larghezza(b, testo) + 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                               nullptr, b) + 4;
    if (!b->icon().isNull()) serve += b->iconSize().width() + 4;
  } else {
    // Check boxes, radio buttons and tool buttons: the size their style gives their contents.
    serve = b->sizeHint().width();
  }
  if (serve > b->width())
    difetti << QStringLiteral("%1: \"%2\" largo %3 in %4").arg(Nome(b), testo).arg(serve).arg(
                   b->width());
}

void ControllaGruppo(const QGroupBox* g, QStringList& difetti) {
  const QString titolo = platform::TestoSenzaAcceleratore(g->title());
  if (titolo.isEmpty()) return;
  int serve = Larghezza(g, titolo) + 16;
  if (g->isCheckable())
    serve += g->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, g) + 4;
  if (serve > g->width())
    difetti << QStringLiteral("%1: titolo \"%2\" largo %3 in %4")
                   .arg(Nome(g), titolo)
                   .arg(serve)
                   .arg(g->width());
}

void DifettoTesto(const QWidget* w, const QString& testo, int serve, int spazio,
                  QStringList& difetti) {
  if (serve > spazio + 1)
    difetti
        << QStringLiteral("%1: \"%2\" largo %3 in %4").arg(Nome(w), testo).arg(serve).arg(spazio);
}

// The room a line edit leaves its text: its width less its frame, the margins Qt keeps inside
// (two pixels a side) and the text margins; its text needs its width and the cursor's pixel.
int SpazioTestoRiga(const QLineEdit* e) {
  const int cornice =
      e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
  const QMargins margini = e->textMargins();
  const QMargins contenuto = e->contentsMargins();
  return e->width() - 2 * cornice - 4 - margini.left() - margini.right() - contenuto.left() -
         contenuto.right();
}

// A line edit shows its whole text: a box that scrolls its figure shows "2,00" for "22,00".
void ControllaCasella(const QLineEdit* e, QStringList& difetti) {
  // The line edit of a combo or spin box is measured with its owner.
  if (qobject_cast<const QComboBox*>(e->parentWidget()) ||
      qobject_cast<const QAbstractSpinBox*>(e->parentWidget()))
    return;
  const QString testo = e->displayText();
  if (testo.isEmpty()) return;
  DifettoTesto(e, testo, e->fontMetrics().horizontalAdvance(testo) + 1, SpazioTestoRiga(e),
               difetti);
}

// A combo box shows its current text whole in its edit field (the part beside the arrow).
void ControllaCombo(const QComboBox* c, QStringList& difetti) {
  const QString testo = c->currentText();
  if (testo.isEmpty()) return;
  QStyleOptionComboBox opzione;
  opzione.initFrom(c);
  opzione.editable = c->isEditable();
  opzione.frame = c->hasFrame();
  opzione.currentText = testo;
  const QRect campo =
      c->style()->subControlRect(QStyle::CC_ComboBox, &opzione, QStyle::SC_ComboBoxEditField, c);
  int serve = c->fontMetrics().horizontalAdvance(testo);
  if (!c->itemIcon(c->currentIndex()).isNull()) serve += c->iconSize().width() + 4;
  // An editable combo's line edit keeps its own margins inside the field.
  DifettoTesto(c, testo, serve + (c->isEditable() ? 5 : 0), campo.width(), difetti);
}

// A spin box shows its value, prefix and suffix whole beside its arrows.
void ControllaNumero(const QAbstractSpinBox* s, QStringList& difetti) {
  const QString testo = s->text();
  if (testo.isEmpty()) return;
  const auto* riga = s->findChild<const QLineEdit*>();
  if (!riga) return;
  DifettoTesto(s, testo, s->fontMetrics().horizontalAdvance(testo) + 1, SpazioTestoRiga(riga),
               difetti);
}

// A page that scrolls does so downwards only once the window has the width of the screens the
// program runs on (1024 pixels and more): a content wider than its view hides the controls at
// its right, as the check boxes beside the totals were hidden. A window squeezed below that
// width scrolls sideways where it must.
void ControllaScorrimento(const QScrollArea* s, const QWidget& finestra, QStringList& difetti) {
  const QWidget* contenuto = s->widget();
  if (!contenuto || !s->widgetResizable() || finestra.width() < kLarghezzaVnc - 30) return;
  // A strip that never scrolls downwards (a tool bar) scrolls sideways by design.
  if (s->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) return;
  const int vista = s->maximumViewportSize().width() -
                    (s->verticalScrollBar()->isVisibleTo(s) ? s->verticalScrollBar()->width() : 0);
  const int serve = contenuto->minimumSizeHint().width();
  if (serve > vista + 1)
    difetti << QStringLiteral("%1: scorre in orizzontale (contenuto largo %2 in %3)")
                   .arg(Nome(s->parentWidget() ? s->parentWidget() : s))
                   .arg(serve)
                   .arg(vista);
}

void ControllaControlli(QWidget& finestra, QStringList& difetti) {
  const QRect area = finestra.rect();
  for (QWidget* w : finestra.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&finestra) || w->isWindow() || Interno(w)) continue;
    // A control of a closed drop-down or a floating popup belongs to no area of the window.
    if (!w->window() || w->window() != &finestra) continue;
    const bool scorre = InScorrimento(w, &finestra);
    if (!w->objectName().isEmpty() && !scorre) {
      const QRect inFinestra(w->mapTo(&finestra, QPoint(0, 0)), w->size());
      if (!area.contains(inFinestra))
        difetti << QStringLiteral("%1: fuori dalla finestra (%2,%3 %4x%5 in %6x%7)")
                       .arg(Nome(w))
                       .arg(inFinestra.x())
                       .arg(inFinestra.y())
                       .arg(inFinestra.width())
                       .arg(inFinestra.height())
                       .arg(area.width())
                       .arg(area.height());
      else if (w->parentWidget() && !w->parentWidget()->rect().contains(w->geometry()))
        difetti << QStringLiteral("%1: fuori da %2").arg(Nome(w), Nome(w->parentWidget()));
    }
    if (const auto* s = qobject_cast<const QScrollArea*>(w))
      ControllaScorrimento(s, finestra, difetti);
    if (InVista(w, &finestra)) continue;
    if (const auto* l = qobject_cast<const QLabel*>(w))
      ControllaEtichetta(l, difetti);
    else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
      ControllaPulsante(b, difetti);
    else if (const auto* g = qobject_cast<const QGroupBox*>(w))
      ControllaGruppo(g, difetti);
    else if (const auto* e = qobject_cast<const QLineEdit*>(w))
      ControllaCasella(e, difetti);
    else if (const auto* c = qobject_cast<const QComboBox*>(w))
      ControllaCombo(c, difetti);
    else if (const auto* n = qobject_cast<const QAbstractSpinBox*>(w))
      ControllaNumero(n, difetti);
  }
}

}  // namespace

QStringList DifettiAdattamento(QWidget& finestra) {
  QStringList difetti;
  if (!finestra.isVisible()) finestra.show();
  QCoreApplication::processEvents();
  const QString nome = Nome(&finestra);
  if (finestra.width() > kLarghezzaSchermo || finestra.height() > kAltezzaSchermo)
    difetti << QStringLiteral("%1: finestra %2x%3 oltre lo schermo 1280x800")
                   .arg(nome)
                   .arg(finestra.width())
                   .arg(finestra.height());
  QSize minima = finestra.minimumSize();
  if (finestra.layout()) minima = minima.expandedTo(finestra.layout()->totalMinimumSize());
  if (minima.width() > kLarghezzaVnc || minima.height() > kAltezzaVnc)
    difetti << QStringLiteral("%1: non si riduce allo schermo 1024x700 (minimo %2x%3)")
                   .arg(nome)
                   .arg(minima.width())
                   .arg(minima.height());
  const QString titolo = finestra.windowTitle();
  if (!titolo.isEmpty() &&
      finestra.fontMetrics().horizontalAdvance(titolo) + kPulsantiTitolo > finestra.width())
    difetti << QStringLiteral("%1: titolo \"%2\" tagliato").arg(nome, titolo);

  // QO_IMMAGINI_FINESTRE=<folder> keeps a picture of each window looked at.
  const QString cartella = qEnvironmentVariable("QO_IMMAGINI_FINESTRE");
  if (!cartella.isEmpty()) finestra.grab().save(cartella + QLatin1Char('/') + nome + ".png");

  // Each page of each tab widget in turn, then the page that was shown.
  ControllaControlli(finestra, difetti);
  for (QTabWidget* schede : finestra.findChildren<QTabWidget*>()) {
    if (!schede->isVisibleTo(&finestra)) continue;
    // The pages change without their handlers: the look, not the window's work, is checked.
    const QSignalBlocker blocco(schede);
    const int corrente = schede->currentIndex();
    for (int i = 0; i < schede->count(); ++i) {
      if (i == corrente || !schede->isTabVisible(i)) continue;
      schede->setCurrentIndex(i);
      QCoreApplication::processEvents();
      ControllaControlli(finestra, difetti);
    }
    schede->setCurrentIndex(corrente);
  }
  difetti.removeDuplicates();
  return difetti;
}

}  // namespace qo::test
