#pragma once

// The import window ("Importa Dati"): the settings of an import or update from a text file,
// the field table, the positions panel that reads the file's own field names, the preview
// of the file and of the values each line would give, and the tab for pasted data. The run
// and the file formats are in registry_import_engine.h.

#include "admin/registry_import_engine.h"
#include "foundation/windows/modal_window.h"
#include "platform/grid.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace qo {

namespace platform {
class GruppoRadio;
}

class TFormImpTxt : public FinestraModale {
  Q_OBJECT

 public:
  TFormImpTxt(RecArchivio* archivio, int modo, QWidget* genitore = nullptr);

  RecArchivio* Archivio;
  int Modo;

  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QWidget* TabSheet3;
  QWidget* TabSheet4;
  QLabel* Label_Descr;
  // Parameters.
  QLineEdit* Edit1_NfImp;
  QPushButton* Button1_NfImp;
  platform::GruppoRadio* RadioGroup1;
  platform::GruppoRadio* GroupBox4_Ric;
  QComboBox* ComboBox1_Ric;
  platform::GruppoRadio* RadioGroup3;
  platform::GruppoRadio* RadioGroup4_Del;
  platform::GruppoRadio* RadioGroup5_Qu;
  QCheckBox* CheckBox3;
  QSpinBox* SpinEdit1;
  QLabel* Label_SpinEdit2;
  QSpinBox* SpinEdit2;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox4;
  QCheckBox* CheckBox6;
  QPushButton* Button4;
  QCheckBox* CheckBox7;
  QLineEdit* Edit4;
  QCheckBox* CheckBox13;
  QLineEdit* Edit5;
  QLineEdit* Edit6;
  QCheckBox* CheckBox8;
  QCheckBox* CheckBox_Frase;
  QCheckBox* CheckBox1_Iniz;
  QLineEdit* Edit_Iniz1;
  QCheckBox* CheckBox2_Cont;
  QLineEdit* Edit_Cont2a;
  QLineEdit* Edit_Cont2b;
  QLineEdit* Edit_Cont2c;
  platform::GruppoRadio* RadioGroup_Note;
  QLineEdit* Edit2_NfPar;
  QCheckBox* CheckBox10_Mod;
  QPushButton* BitBtn3_LegPar;
  QPushButton* BitBtn4_SavPar;
  QCheckBox* CheckBox8_CarPar;
  QCheckBox* CheckBox11_Prcs;
  QPushButton* Label10;
  // Fields.
  platform::Griglia* StringGrid1;
  QGroupBox* GroupBox_Pos;
  platform::Griglia* StringGrid2;
  QPushButton* Button3;
  QSpinBox* SpinEdit1_T;
  QPushButton* Button2;
  QGroupBox* GroupBox1;
  QPlainTextEdit* RichEdit1;
  QSpinBox* SpinEdit_r;
  QSpinBox* SpinEdit_c;
  QLineEdit* Edit_RigaTxt;
  QLabel* Label_ColTxt;
  QPushButton* Button_Mod;
  QLabel* Label_DaLeggere;
  // Preview.
  platform::Griglia* StringGrid3;
  QCheckBox* CheckBox5;
  QCheckBox* CheckBox9;
  QSpinBox* SpinEdit3;
  QLabel* Label8;
  QSpinBox* SpinEdit4;
  QCheckBox* CheckBox12;
  QCheckBox* CheckBox_Succ;
  QGroupBox* GroupBox_Cerca;
  QPushButton* JvXPButton3;
  QPushButton* Button_succ;
  QPushButton* JvXPButton1;
  // Pasted data.
  QGroupBox* GroupBox_Memo;
  QPlainTextEdit* Memo1;
  QLabel* Label21_App_rc;
  QPushButton* BitBtn2_AppAzz;
  QPushButton* BitBtn3_AppInc;
  QPushButton* BitBtn4_AppSav;
  // Panel.
  QPushButton* BitBtn1;
  QPushButton* BitBtn2_Imp;
  QLineEdit* Edit3;
  QLabel* Label6;
  QPushButton* JvXPButton2;
  QPushButton* JvXPButton_iniz;
  QPushButton* JvXPButton_Lung;
  QPushButton* Button_OptCol;
  QPushButton* Button_S_N;

  // The preview's line count (-1 before any loading) and the lines of the preview box.
  int RigheAnteprima = -1;
  QStringList Righe;
  bool RicaricaAnteprima = false;
  bool OttimizzaColonne = false;

  // The settings and the field table, from the controls and into them.
  ParametriImportazione LeggiParametri() const;
  void ImpostaParametri(const ParametriImportazione& p);
  TabellaCampiImport LeggiTabella() const;
  void ScriviTabella(const TabellaCampiImport& t);

  void InizializzaTabellaCampi();
  void AggiornaVisibilita();
  void CaricaAnteprima();
  void AggiornaDaLeggere();
  void LeggiNomiCampi();
  void RicavaPosizioni();
  void VisualizzaInTabella();
  void AggiornaNomiCampi();
  bool CaricaParametri();
  // A cell of the field table the person finished typing: numbers re-written as integers,
  // the S/N columns in capitals, the names refreshed after a position.
  void CellaCompletata(int colonna, int riga);
  // The METEL box, its button and the price options as the archive type and the box say.
  void ImpostaMetelSenzaApplicare();
  // The window as it opens: the field table, the parameter file last used (loaded when there
  // is one), the article boxes emptied for other archives, the first page.
  void PreparaApertura(const QString& parametriRicordati);
  // The parameter file to remember when the window closes: empty unless CheckBox8_CarPar is on.
  QString ParametriDaRicordare() const;

 public slots:
  void BitBtn2_ImpClick();
  void Button1_NfImpClick();
  void BitBtn3_LegParClick();
  void BitBtn4_SavParClick();
  void Button4Click();
  void BitBtn3_AppIncClick();
  void BitBtn2_AppAzzClick();
  void BitBtn4_AppSavClick();
  void Button_S_NClick();
  void JvXPButton_LungClick();
  void SpinEdit_rChange();

 protected:
  void FormShow() override;

 private:
  void ContaIncollati();
  // Names of the file fields read by the positions panel (entry n-1 for position n).
  QStringList nomiFile_;
};

}  // namespace qo
