#pragma once

// The print-parameters window of the graphic grid print (TFormAntStGrf, "Parametri di Stampa"):
// columns to print, margins, header and final notes, totals and column styles; its actions
// (preview, print, PDF) close it and StampaGriglia runs them and shows it again.

#include "printing/text/grid_print.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;

namespace qo {

namespace platform {
class GruppoRadio;
}

class TFormAntStGrf : public QDialog {
  Q_OBJECT

 public:
  explicit TFormAntStGrf(QWidget* genitore = nullptr);

  enum class Azione { Nessuna, Anteprima, Stampa, Pdf };
  Azione azione = Azione::Nessuna;

  QTabWidget* PageControl1 = nullptr;
  QPushButton* BitBtn1_Ant = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QPushButton* BitBtn_Pdf = nullptr;
  QPushButton* BitBtn_Chiudi = nullptr;
  // Parametri
  QSpinBox* SpinEdit1 = nullptr;  // copies
  QSpinBox* SpinEdit2 = nullptr;  // margins: left, right, top, bottom
  QSpinBox* SpinEdit3 = nullptr;
  QSpinBox* SpinEdit4 = nullptr;
  QSpinBox* SpinEdit5 = nullptr;
  QComboBox* ComboBox2 = nullptr;  // interline
  QSpinBox* SpinEdit6 = nullptr;   // block spacing
  QSpinBox* SpinEdit8 = nullptr;   // font size change
  QSlider* TrackBar1 = nullptr;    // preview zoom
  QComboBox* ComboBox_St = nullptr;
  QListWidget* CheckListBox1 = nullptr;
  QPushButton* Button_SelTutti = nullptr;
  QPushButton* Button_DeselTutti = nullptr;
  QLabel* Label_NCol = nullptr;
  platform::GruppoRadio* RadioGroup_TpSt = nullptr;
  // Dati
  QSpinBox* SpinEdit_MaxCar = nullptr;
  QCheckBox* CheckBox6 = nullptr;    // "Stampa griglia"
  QCheckBox* CheckBox7 = nullptr;    // "Media colonne"
  QCheckBox* CheckBox_tc = nullptr;  // "Tronca dati"
  QCheckBox* CheckBox_Tg = nullptr;  // "Taglia"
  QCheckBox* CheckBox11 = nullptr;   // "Spaziare le colonne come in tabella"
  QCheckBox* CheckBox_Pag = nullptr;
  // Intestazione
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  QCheckBox* CheckBox4 = nullptr;
  QPlainTextEdit* MemoIniz1 = nullptr;
  QPlainTextEdit* MemoIniz2 = nullptr;
  QLineEdit* Edit1 = nullptr;  // title
  QPushButton* JvXPButton8 = nullptr;  // default title
  // Note finali
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox5 = nullptr;
  QPlainTextEdit* MemoFine1 = nullptr;
  QPlainTextEdit* MemoFine2 = nullptr;
  // Totali
  QCheckBox* CheckBox_StTot = nullptr;
  QLineEdit* Edit_Tot = nullptr;
  QSpinBox* SpinEdit_ColTot = nullptr;
  QListWidget* CheckListBox_Tot = nullptr;
  // Stili
  QListWidget* CheckListBox_Grs = nullptr;
  QListWidget* CheckListBox_Red = nullptr;
  QListWidget* CheckListBox_Blu = nullptr;

  QString titoloDefault;

  // The controls from the parameters and the column names, and back.
  void Riempi(const ParametriStampaGriglia& p, const QStringList& nomiColonne,
              const QString& maschera);
  // False (with "interlinea errata" shown) when the interline is not a number.
  bool Leggi(ParametriStampaGriglia& p, QString& maschera) const;
  void AggiornaConteggio();
  void AggiornaVisibilita();

 private:
  void Chiudi(Azione a);
};

}  // namespace qo
