#pragma once

// The window "Seleziona Utente" (TFormScUtente): the counter user of a sale or of a goods
// movement, chosen from the active users of the editor kind's settings. Up to six items show as
// radio buttons, a click selecting at once; more show in a list with "Auto" and "Seleziona".

#include "foundation/windows/modal_window.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace qo {

namespace platform {
class GruppoRadio;
}

struct RecParametriEditor;

// Shows the window for a kind on the settings in use (loaded by the caller); true when a user
// was selected, with its number (0 the generic user) in utente. SelezioneUtenteAuto takes the
// state of "Auto" afterwards.
bool ApriSceltaUtente(int tipo, int& utente);

class TFormScUtente : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormScUtente(QWidget* genitore = nullptr);

  QLabel* Label2;
  QFrame* Panel1;
  QWidget* JvGradient1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QComboBox* ComboBox1_Vis;
  QCheckBox* CheckBox1;
  platform::GruppoRadio* RadioGroup1;

  // Fills the window for a kind from its users.
  void Prepara(int tipo, const RecParametriEditor& p);
  // Whether "Seleziona" (or an automatic selection) closed the window, and the item chosen.
  bool Selezionato() const { return selezionato_; }
  QString VoceScelta() const;

  void BitBtn1Click();
  void BitBtn2Click();
  void ComboBox1_VisChange();
  void RadioGroup1Click();

 private:
  bool selezionato_ = false;
};

}  // namespace qo
