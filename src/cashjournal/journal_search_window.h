#pragma once

// The journal search (TFormpRicerc, "Ricerca"): the period, the accounts and the criteria, the
// rows found with their running balance, totals and average balance, and the tools on them.

#include "cashjournal/journal_search.h"
#include "foundation/windows/modal_window.h"
#include "platform/grid.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace qo {

struct ControlliPeriodoPn;

// The period remembered between openings until the program ends (null: not opened yet).
extern QDate DataDalRicercaPn;
extern QDate DataAlRicercaPn;
extern int AnnoRicercaPn;
extern bool AnnoSceltoRicercaPn;
void AzzeraStatoRicercaPrimaNota();

class TFormpRicerc : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormpRicerc(QWidget* genitore = nullptr);

  // The year whose tags the number check proposes (set before PreparaFinestra).
  int AnnoDocumento = 0;

  QRadioButton* RadioButton_anno;
  QSpinBox* SpinEdit_anno;
  QRadioButton* RadioButton_dal;
  QDateEdit* DateTimePicker_dal;
  QLabel* Label_al;
  QDateEdit* DateTimePicker_al;
  QComboBox* ComboBox_Per;
  QComboBox* ComboBox1;
  QCheckBox* CheckBox9;
  QListWidget* CheckListBox1;
  QCheckBox* CheckBox10;
  QPushButton* Button_Sel;
  QPushButton* Button_Des;
  QCheckBox* CheckBox1;
  QLineEdit* Edit1;
  QCheckBox* CheckBox2;
  QLineEdit* Edit2;
  QCheckBox* CheckBox3;
  QLineEdit* Edit3;
  QCheckBox* CheckBox_np;
  QLineEdit* Edit_np;
  QCheckBox* CheckBox5;
  QCheckBox* CheckBox_X;
  QLabel* Label4;
  QLabel* Label2;
  QToolButton* SpeedButton2;
  QPushButton* BitBtn2;
  QCheckBox* CheckBox4;
  QGroupBox* GroupBox2;
  QCheckBox* CheckBox_Somma;
  QLineEdit* Edit_Somma;
  QToolButton* SpeedButton3;
  QGroupBox* GroupBox3;
  QLineEdit* Edit_ElCod;
  QToolButton* SpeedButton4;
  QGroupBox* GroupBox5;
  QPushButton* Button_copyRiga;
  QPushButton* Button_copyAll;
  QPushButton* Button_AggRiga;
  QPushButton* Button_AggAll;
  QPushButton* Button_Sch;     // "Scheda"
  QPushButton* Button_Ordina;  // "Ordina"
  QPushButton* Button_trov;    // phrase search
  QPushButton* Button_succ;    // the next occurrence
  QPushButton* JvXPButton5;    // "Memorizza": store the parameters
  QPushButton* JvXPButton6;    // load stored parameters
  QPushButton* BitBtn1;
  QPushButton* BitBtn3;
  platform::Griglia* JvSg;
  // The checks and groupings of the rows found.
  QPushButton* Button_Dupl;
  QCheckBox* CheckBox_Cntr;
  QGroupBox* GroupBox_Cntr;
  QRadioButton* RadioButton_PS;
  QRadioButton* RadioButton_Vend;
  QRadioButton* RadioButton_Acqu;
  QLineEdit* Edit_Pref;
  QLineEdit* Edit_Suff;
  QLabel* Label_Ndoc;
  QLineEdit* Edit_Ndoc;
  QPushButton* BitBtn6;
  QPlainTextEdit* RichEdit1;
  QGroupBox* GroupBox4;
  QToolButton* SpeedButton5;
  QToolButton* SpeedButton6;
  QToolButton* SpeedButton7;
  QToolButton* SpeedButton8;

  int NumRigheTrovate = 0;

  // The period controls, remembered between openings.
  ControlliPeriodoPn Periodo() const;
  void PreparaFinestra();
  void RicercaMovimentiPrimaNota();
  void CalcolaTotaliRicerca();
  void EliminaRigaRicerca(int riga);
  void SpeedButton4Click();
  void JvSgClick();
  void CopiaRigheInAppunti(bool tutte, bool accoda);
  void StampaRicerca();
  void AggiornaVisibilita();
  std::vector<QStringList> RigheDati() const;
  void AggiornaScheda();
  void Button_SchClick();
  void Button_OrdinaClick();
  void Button_trovClick();
  void Button_succClick();
  void JvXPButton5Click();
  void JvXPButton6Click();
  ParametriRicercaPn LeggiParametri() const;
  void MostraParametri(const ParametriRicercaPn& p);
  void Button_DuplClick();
  void BitBtn6Click();
  // The visibility of the number check and its prefix and suffix for the chosen method.
  void AggiornaControlloNumeri();
  void RaggruppaClick(int colonna, int inizio);
  void RichEdit1DblClick();

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void AggiungiRigaRicerca(const QStringList& celle);
  double saldo_ = 0;
  QString configurazioneStampa_;
};

}  // namespace qo
