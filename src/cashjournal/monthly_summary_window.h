#pragma once

// The monthly journal summary window (TFormPrNota, "Riepilogo Prima Nota di " + month + year):
// the sheet of the active card month, typed by hand or filled from the accounts' cards, with
// its headings, printing and saving.

#include "foundation/windows/modal_window.h"

class QToolButton;

namespace qo {

namespace platform {
class Griglia;
}

class TFormPrNota : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormPrNota(QWidget* genitore);

  platform::Griglia* StringGrid1;
  QToolButton* ToolButton2;   // Apri
  QToolButton* ToolButton3;   // Personalizza
  QToolButton* ToolButton4;   // Stampa
  QToolButton* ToolButton6;   // Salva
  QToolButton* ToolButton12;  // Azzera
  QToolButton* ToolButton7;   // Cancella
  QToolButton* ToolButton8;   // Calcolatrice
  QToolButton* ToolButton13;  // Importa
  QToolButton* ToolButton14;  // Duplica riga
  QToolButton* ToolButton15;  // Help
  QToolButton* ToolButton11;  // Annulla
  QToolButton* ToolButton10;  // Ok

  // Reads the sheet of the active card month and sets the titles and the caption.
  void Carica();
  // Writes the sheet; true when it was written.
  bool Salva();
  // Completes and checks the cell typed (Enter and Tab).
  void ConvalidaCella(int colonna, int riga);
  void DuplicaRiga();
  void CancellaRiga();
  void Azzera();
  void Importa();
  void Stampa();
  void Calcolatrice();

 protected:
  void resizeEvent(QResizeEvent* evento) override;
  void FormShow() override;

 private:
  void ImpostaLarghezze();
};

}  // namespace qo
