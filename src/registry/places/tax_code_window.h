#pragma once

// The tax-code calculator (TFormCodFis, caption "Calcolo Codice Fiscale"): the code from
// surname, first name, place and date of birth and sex, the place resolved through the
// tax-code table of municipalities; and a code read back into date, sex and place.

#include "foundation/windows/modal_window.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace qo::platform {
class GruppoRadio;
}

namespace qo {

class TFormCodFis : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormCodFis(QWidget* genitore = nullptr);

  QLineEdit* Edit1;                    // Cognome
  QLineEdit* Edit2;                    // Nome
  QLineEdit* Edit3;                    // Luogo di nascita
  QPushButton* Button1;                // Sfoglia ...
  QSpinBox* SpinEdit1;                 // giorno
  QSpinBox* SpinEdit2;                 // mese
  QSpinBox* SpinEdit3;                 // anno
  platform::GruppoRadio* RadioGroup1;  // Sesso
  QLabel* StaticText1;                 // the computed code
  QPushButton* BitBtn1;                // Calcola
  QPushButton* BitBtn2;                // Chiudi
  QPushButton* BitBtn3;                // Riporta
  QLineEdit* Edit_CodFis;              // a code to read back
  QPushButton* BitBtn_Decodifica;      // Decodifica

  void BitBtn1Click();
  void Button1Click();
  void BitBtn_DecodificaClick();
  // Fills the date boxes from a birth date text; the boxes stay empty without one.
  void ImpostaDataNascita(const QString& codiceCliente, const QString& dataNascita);

  bool PuoRiportare = false;
  bool Riportato = false;
};

// Opens the calculator filled with the data; the computed code when the person pressed
// "Riporta" (offered only with puoRiportare and a resolved place), else the current code.
QString ApriCalcoloCodiceFiscale(const QString& cognome, const QString& nome,
                                 const QString& luogoNascita, bool puoRiportare,
                                 const QString& dataNascita, const QString& codiceCliente,
                                 const QString& codiceAttuale);

}  // namespace qo
