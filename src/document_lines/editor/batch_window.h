#pragma once

// The production batch window "Lotto": the batch name proposed from the date code, edited,
// copied or pasted, and the batch settings that the whole program shares (date coding, code
// separator, where the batch goes in a row, the spacing, the days added and the longest
// description). It serves a document row, the record editor's new batch article and the
// document-type parameters.

#include "foundation/windows/modal_window.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace qo {

// The modes of the window.
enum ModoLotto {
  LottoNuovoArticolo = 2,    // a new batch article ("Nome")
  LottoRigaDocumento = 3,    // the batch of a document row
  LottoConfigurazione = 4,   // the settings from the document-type parameters ("Salva")
};

// The text put before the date code in a new batch name: the new-batch command sets it from
// the counterpart's record and clears it afterwards.
extern QString LottoPrefissoNome;
// Back to its start value (AzzeraStatoRigheDocumento calls it).
void AzzeraStatoFinestraLotto();

class TFormLeggiLotto : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormLeggiLotto(int modo, QWidget* genitore = nullptr);

  QLabel* Label_Nome = nullptr;
  QLineEdit* Edit_Nome = nullptr;
  QLabel* Label_Prefisso = nullptr;
  QLineEdit* Edit_Prefisso = nullptr;
  QGroupBox* RadioGroup_Codifica = nullptr;
  QRadioButton* RadioButton_Codifica[16] = {};
  QCheckBox* CheckBox_Modifica = nullptr;
  QCheckBox* CheckBox_Spazio = nullptr;
  QCheckBox* CheckBox_Codice = nullptr;
  QGroupBox* RadioGroup_Separatore = nullptr;
  QRadioButton* RadioButton_Separatore[4] = {};
  QGroupBox* RadioGroup_Posizione = nullptr;
  QRadioButton* RadioButton_Posizione[3] = {};
  QCheckBox* CheckBox_Giorni = nullptr;
  QSpinBox* SpinEdit_Giorni = nullptr;
  QLabel* Label_Lunghezza = nullptr;
  QSpinBox* SpinEdit_Lunghezza = nullptr;
  QPushButton* Button_Copia = nullptr;
  QPushButton* Button_Incolla = nullptr;
  QPushButton* BitBtn_OK = nullptr;
  QPushButton* BitBtn_Annulla = nullptr;

  // The settings into the controls, and back.
  void MostraImpostazioni();
  void RegistraImpostazioni();
  // Visibility and enabling by the choices, the settings stored, and with nuovoNome the name
  // proposed again from the date code.
  void Aggiorna(bool nuovoNome);

 private:
  int modo_;
  bool riempimento_ = false;
};

// The batch window in a mode (ModoLotto) with the field label and the start date (dd/mm/yyyy,
// empty: the working date or the date the caller set); true when confirmed, the batch name in
// lotto and, in the modes that show it, the batch prefix in PrefissoLotto. With the type's
// automatic batches, modes 2 and 3 confirm the proposed name without showing the window. The
// settings changed in the window stay changed even when it is cancelled.
bool LeggiLotto(QString& lotto, const QString& etichetta, const QString& dataInizio, int modo);

}  // namespace qo
