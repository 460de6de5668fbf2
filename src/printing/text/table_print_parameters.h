#pragma once

// The print parameters of a table's text print (TFormAnStParametri, "Parametri di Stampa"):
// sheet widths, font size and line spacing, separator lines, long data divided over lines,
// the columns to print and, when asked, the kind of the next print.

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace qo {

namespace platform {
class GruppoRadio;
}

class TFormAnStParametri : public QDialog {
  Q_OBJECT

 public:
  explicit TFormAnStParametri(QWidget* genitore = nullptr);

  QSpinBox* SpinEdit1;  // sheet width, portrait
  QSpinBox* SpinEdit4;  // sheet width, landscape
  QSpinBox* SpinEdit2;  // font size
  QSpinBox* SpinEdit3;  // line spacing
  QCheckBox* CheckBox2;  // "Dividere i dati lunghi su più righe"
  QLabel* Label_Righe;
  QSpinBox* SpinEdit5;  // additional lines
  QCheckBox* CheckBox3;  // "Troncare le parole"
  QCheckBox* CheckBox1;  // "Riga separatrice orizzontale"
  QCheckBox* CheckBox4;  // "Riga separatrice verticale"
  QCheckBox* CheckBox5;  // "Stampare i dati su più righe"
  QWidget* GroupBox_Dividi;
  QPushButton* Button_Stampante;  // "Imposta stampante"
  QPushButton* Button_Foglio;     // "Foglio Orizzontale" / "Foglio Verticale"
  platform::GruppoRadio* RadioGroup_TpSt;
  QListWidget* CheckListBox1;
  QPushButton* Button_SelTutti;
  QPushButton* Button_DeselTutti;
  QPushButton* BitBtn_OK;
  QPushButton* BitBtn_Annulla;

  // The layout rules (landscape width in place of the portrait one, the dividing options).
  void AggiornaVisibilita();

 private:
  void ImpostaStampante();
};

}  // namespace qo
