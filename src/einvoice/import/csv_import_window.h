#pragma once

// The csv import parameter window (`TFormImpDcsv`): the person describes a data file once (how
// its lines are cut into fields, where each field of the document is found and how it is
// converted) and saves the description as the parameter file of the document type and series.
// The parameters are a ParametriCsv, filled into the controls in one routine and read back in
// another (csv_import.h).

#include "einvoice/import/csv_import.h"
#include "foundation/windows/modal_window.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace qo {

namespace platform {
class Griglia;
class GruppoRadio;
}  // namespace platform

// The record count label's number: the lines of the file less those skipped, divided by the
// lines of a record with the delimiter "invio"; 0 or less shows nothing.
int RecordDaLeggereCsv(int righeFile, int righeSaltate, int delimitatore, int campiPerRecord);
// The preview lines of a file as the import reads them: with the delimiter "invio" the lines
// of a record joined, each trimmed and followed by a tab.
QStringList RigheAnteprimaCsv(const QStringList& righeFile, int delimitatore, int campiPerRecord);

class TFormImpDcsv : public FinestraModale {
  Q_OBJECT

 public:
  TFormImpDcsv(int tipo, int serie, QWidget* parent = nullptr);

  void CompilaParametri(const ParametriCsv& p);
  ParametriCsv LeggiParametri() const;
  // The visibility rules of the controls that depend on the layout and the options.
  void AggiornaVisibilita();
  // The data file shown in the preview (when set, present and asked), the position previews
  // and the field names refreshed.
  void CaricaAnteprima();
  // Fills the position preview of a page from preview line n.
  void RiempiAnteprimaPosizioni(bool testata);
  // The field-name column and the "<" marks of the positions in use.
  void AggiornaNomiCampi();
  // Reads the parameter file named in Edit2_NfPar; false when it could not be read.
  bool LeggiFileParametri();
  QString PercorsoParametri() const;

  platform::GruppoRadio* RadioGroup3_DefFix;
  platform::GruppoRadio* RadioGroup4_Del;
  platform::GruppoRadio* RadioGroup5_Qu;
  QSpinBox* SpinEdit1;
  QSpinBox* SpinEdit2;
  QSpinBox* SpinEdit_PosProg;
  QSpinBox* SpinEdit_LungProg;
  QSpinBox* SpinEdit_PosTpRec;
  QSpinBox* SpinEdit_LungTpRec;
  QCheckBox* CheckBox4;
  QCheckBox* CheckBox8;
  QLineEdit* Edit1_NfImp;
  QLineEdit* Edit1_T;
  QLineEdit* Edit1_D;
  QCheckBox* CheckBox_NO_TpRec;
  QCheckBox* CheckBox_DocFile;
  QCheckBox* CheckBox_DocRiga;
  QCheckBox* CheckBox_Iniz;
  QLineEdit* Edit2_NfPar;
  QPushButton* BitBtn3_LegPar;
  QCheckBox* CheckBox10_Mod;
  QCheckBox* CheckBox11_Prcs;
  QLabel* Label10 = nullptr;
  QLabel* Label7;
  QLabel* Label_NumCampi;
  QLabel* Label_TpRec;
  QLabel* Label_Valori;
  QLabel* Label_LungTpRec;
  QLabel* Label_LungProg;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2_Sav;
  QPushButton* JvXPButton2;
  QPushButton* JvXPButton_Lung;
  QPushButton* Button_OptCol;
  QPushButton* Button_S_N;
  QPushButton* JvXPButton_iniz;
  QPushButton* Button_Default;
  QPushButton* Button1_NfImp;
  QPushButton* Button_Mod;
  QTabWidget* PageControl1;
  QTabWidget* PageControl2;
  QGroupBox* GroupBox_Anteprima;
  QPlainTextEdit* RichEdit1 = nullptr;
  QSpinBox* SpinEdit_r;
  QSpinBox* SpinEdit_c;
  QLineEdit* Edit_RigaTxt;
  QLabel* Label_ColTxt;
  platform::Griglia* StringGrid1_T;
  platform::Griglia* StringGrid1_D;
  platform::Griglia* StringGrid2_T;
  platform::Griglia* StringGrid2_D;
  QSpinBox* SpinEdit1_T;
  QSpinBox* SpinEdit1_D;
  QPushButton* Button3_T;
  QPushButton* Button3_D;
  QPlainTextEdit* RichEdit_help;

 public slots:
  void BitBtn2_SavClick();
  void Button_DefaultClick();
  void JvXPButton_inizClick();
  void JvXPButton_LungClick();
  void Button_S_NClick();
  void Button_OptColClick();
  void Button1_NfImpClick();
  void Button_ModClick();
  void BitBtn3_LegParClick();
  void Label10Click();

 protected:
  void FormShow() override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void CompilaTabella(platform::Griglia& g, const std::vector<RigaCampoCsv>& righe);
  void LeggiTabella(const platform::Griglia& g, std::vector<RigaCampoCsv>& righe) const;
  void NormalizzaCella(platform::Griglia& g, int riga, int colonna);
  void AdattaColonne();
  void AggiornaRigaTesto();

  int tipo_;
  int serie_;
  bool aggiornando_ = false;
  bool adattaConTitoli_ = true;
  QStringList righeFile_;       // the data file's lines
  QStringList righeAnteprima_;  // the preview lines (records joined with the delimiter "invio")
};

// Opens the window for editing the parameters of the type and series (modal).
void ApriParametriImportazioneCsv(int tipo, int serie);

}  // namespace qo
