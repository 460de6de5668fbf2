/*
 * Builds the modal donation window and runs it. Opening follows a fixed order: the check box is
 * shown or hidden, the load step records that the page cannot be displayed and turns the panel
 * into a prompt, then the title is set and the dialog runs. The button and a click on the panel
 * end in the same handler, which passes the page address on to be opened outside the window.
 */
#include "shell/donation_window.h"

#include "foundation/tools/external_programs.h"
#include "foundation/windows/captions_and_labels.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace qo {

using platform::CreaControllo;

namespace {

const QString TestoApriNelBrowser = QStringLiteral("Clicca per visualizzarlo nel browser");

// A click on the panel acts as the button.
class ClicPannello : public QObject {
 public:
  // The window is also the QObject parent, so Qt deletes the filter together with it.
  explicit ClicPannello(TFormDonaz* finestra) : QObject(finestra), finestra_(finestra) {}
  // Reacts to the release of any mouse button, then returns the base result, false, so the label
  // still receives the event.
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (evento->type() == QEvent::MouseButtonRelease) finestra_->Button_VisBrowserClick();
    return QObject::eventFilter(oggetto, evento);
  }

 private:
  TFormDonaz* finestra_;
};

}  // namespace

QString IndirizzoPaginaDonazione() {
  return QStringLiteral("https://www.example.com/quillbright/donazione/");
}

TFormDonaz::TFormDonaz(QWidget* genitore)
    : FinestraModale(genitore, "TFormDonaz", QStringLiteral("Donazione")) {
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  CheckBox1 = CreaControllo<QCheckBox>(this, "CheckBox1",
                                       QStringLiteral("Non visualizzare più questo messaggio"));
  Button_VisBrowser = CreaControllo<QPushButton>(this, "Button_VisBrowser", TestoApriNelBrowser);
  Button_VisBrowser->setToolTip(QStringLiteral(
      "Consente di visualizzare la pagina “Donazione” sul browser predefinito del tuo pc"));
  Panel1 = CreaControllo<QWidget>(this, "Panel1");
  Panel1->setLayout(
      platform::LayoutRiga({CheckBox1, platform::Elastico{}, Button_VisBrowser, BitBtn2}));
  ImpostaPannello(Panel1);
  Panel_Browser = CreaControllo<QLabel>(this, "Panel_Browser");
  Panel_Browser->setAlignment(Qt::AlignCenter);
  Panel_Browser->setMinimumSize(480, 320);
  Panel_Browser->setCursor(Qt::PointingHandCursor);
  // QLabel has no clicked signal, hence the event filter.
  Panel_Browser->installEventFilter(new ClicPannello(this));
  platform::LayoutFinestra(this, {Panel_Browser, Panel1});

  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_VisBrowser, &QPushButton::clicked, this, &TFormDonaz::Button_VisBrowserClick);
}

void TFormDonaz::CaricaPaginaDonazione() {
  NavigaPaginaDonazione(IndirizzoPaginaDonazione());
}

void TFormDonaz::NavigaPaginaDonazione(const QString& indirizzo) {
  Q_UNUSED(indirizzo);
  // Once the failure is recorded, further calls leave the panel as it is.
  if (BrowserFallito) return;
  // No browser is embedded: the page cannot be shown here, which is the failure the window
  // records; the panel then names the way to the page.
  BrowserFallito = true;
  Panel_Browser->setText(TestoApriNelBrowser);
}

void TFormDonaz::Button_VisBrowserClick() {
  ApriCollegamento(QUrl(IndirizzoPaginaDonazione()));
}

bool MostraDonazione(bool mostraSpunta) {
  // With no active window the parent is null.
  TFormDonaz finestra(QApplication::activeWindow());
  finestra.CheckBox1->setVisible(mostraSpunta);
  finestra.CaricaPaginaDonazione();
  QString caption;
  PrefissoCaption(finestra.windowTitle(), caption);
  finestra.setWindowTitle(caption);
  platform::MostraModale(finestra);
  // How the person closes the window does not matter: the load above has already set the flag, so
  // the result is false.
  return !finestra.BrowserFallito;
}

}  // namespace qo
