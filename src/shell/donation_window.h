#pragma once

// The donation window "Donazione": the donation page, and a button that opens it in the
// default browser. The program embeds no browser: the page is offered through the button and
// the panel that names it.

#include "foundation/windows/modal_window.h"

#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

namespace qo {

// The address of the donation page.
QString IndirizzoPaginaDonazione();

class TFormDonaz : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormDonaz(QWidget* genitore = nullptr);

  QWidget* Panel1;
  QPushButton* BitBtn2;  // "Chiudi"
  QCheckBox* CheckBox1;  // "Non visualizzare più questo messaggio"
  QPushButton* Button_VisBrowser;
  QLabel* Panel_Browser;  // holds the page; its caption shows when the page cannot be shown

  // Shows the page in the window; records and shows the failure (the panel's caption) when
  // it cannot.
  void CaricaPaginaDonazione();
  void NavigaPaginaDonazione(const QString& indirizzo);
  void Button_VisBrowserClick();
  // The embedded page could not be shown.
  bool BrowserFallito = false;
};

// Shows the window modally (the check box only with mostraSpunta); false when the page could
// not be shown inside it.
bool MostraDonazione(bool mostraSpunta);

}  // namespace qo
