#pragma once

// The additional-questions window "Richieste aggiuntive per la compilazione dei documenti":
// the twenty question texts of a model beside their answers.

#include "foundation/windows/modal_window.h"

namespace qo {

namespace platform {
class Griglia;
}

class TFormWriDomande : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormWriDomande(QWidget* genitore = nullptr);

  // Fills the grid from the question and answer lists and sizes the window to the last
  // question that has a text.
  void Riempi();
  // The answers as the grid holds them, entries 1..20.
  std::array<QString, 21> Risposte() const;

  platform::Griglia* StringGrid1 = nullptr;

 public slots:
  void BitBtnOkClick();
  void BitBtnSvuotaClick();
  void BitBtnDatiClick();
};

// The window's height: the design height + 22 for each row up to the last question with a
// text, less the grid's height, + 26, within 132 .. the screen height - 60.
int AltezzaFinestraDomande(int altezzaProgetto, int altezzaGriglia, int ultimaDomanda,
                           int altezzaSchermo);

// Shows the questions window; on "OK" the answers are stored (RisposteLettere) and the result
// is true.
bool ChiediDomandeAggiuntive();

}  // namespace qo
