#pragma once

// The receipt window (TFormRicevuta, "Ricevuta").

#include "foundation/windows/modal_window.h"
#include "receivables/receipt.h"

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace qo {

class TFormRicevuta : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormRicevuta(QWidget* genitore);

  QSpinBox* SpinEdit1;         // the number
  QPushButton* SpeedButton1;   // Aggiorna numero progressivo
  QDateEdit* DateTimePicker1;  // the date
  QLineEdit* Edit2;            // Ricevo da, four lines
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  QLineEdit* Edit1;  // the sum in figures
  QPushButton* Button_calc;
  QLineEdit* Edit6;       // the sum in words
  QPlainTextEdit* Memo1;  // the reason
  QLineEdit* Edit7;       // the print module
  QPushButton* Button4;   // Sfoglia ...
  QPushButton* BitBtn2;   // Modifica
  QPushButton* BitBtn8;   // Anteprima
  QPushButton* BitBtn3;   // Stampa
  QPushButton* BitBtn_Pdf;
  QPushButton* BitBtn1;      // Leggi
  QPushButton* BitBtn4;      // Salva
  QPushButton* JvXPButton1;  // Chiudi

  // The number of the last receipt printed, previewed or written as PDF (0 when none).
  int NumeroStampato = 0;
  // The type of the documents the receipt is drawn for (its print module's type).
  int TipoDoc = 1;

  // The receipt as the window shows it.
  DatiRicevuta Dati() const;
  // Reads the sum, writes it back formatted and in words.
  void AggiornaSomma();
  void AggiornaPulsantiStampa();
  // Prints the receipt: printer (with the print dialog), preview or PDF to NomeFilePdfStampa.
  bool Stampa(bool anteprima, bool pdf);
  void BitBtn8Click();
  // The layout designer on the receipt's module, for the type it prints as.
  void ModificaModulo();
  void BitBtn_PdfClick();
  void SpeedButton1Click();
};

}  // namespace qo
