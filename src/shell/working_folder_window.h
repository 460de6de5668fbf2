#pragma once

// The working-folder window "Cartella di Lavoro": shown when the start finds no data in the
// configured archives folder; the folder may be changed only after ticking "Modifica".

#include "foundation/windows/modal_window.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qo {

// Shows the window for the given archives folder setting; true when the user confirmed with
// "OK", in which case the new folder is already applied and saved.
bool SceltaCartellaLavoro(const QString& cartella);

// The folder choice of "Seleziona": the chosen folder with a final "/", or the given text
// unchanged when the choice is cancelled.
QString ScegliCartellaDirLav(const QString& testo, const QString& titolo);

// Applies a confirmed folder: a path inside the data folder is kept relative to it, the data
// folders take it as their base and the system settings are saved.
void ApplicaCartellaLavoro(const QString& cartella);

// The common steps of a modal window (colours, title translation, zoom at its first showing)
// are FinestraModale's; FormShow adds the translation of "Modifica".
class TFormDirLav : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormDirLav(QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QPushButton* Button_Def = nullptr;
  QPushButton* Button_Sel = nullptr;
  QPushButton* Button1_si = nullptr;
  QPushButton* Button4_annulla = nullptr;
  QPushButton* Button_Es = nullptr;
  QLabel* Label2 = nullptr;

  bool confermato = false;
  int clicModifica = 0;

  // Button_Def, Button_Sel and Button1_si are shown only while CheckBox1 is ticked.
  void AggiornaPulsantiDirLav();

  void CheckBox1Click();
  void Button_DefClick();
  void Button_SelClick();
  void Button1_siClick();
  void Button4_annullaClick();
  void Button_EsClick();
  void Label1DblClick();

 protected:
  void FormShow() override;
};

}  // namespace qo
