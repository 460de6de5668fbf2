#pragma once

// The statement printing window (TFormStEstC, "Stampa Estratto Conto") and the main-window
// commands around it: print, view, summarise, delete from or write as PDF the statements of
// the chosen customers or suppliers, and refresh the registry's figures from the statements.

#include "foundation/windows/modal_window.h"
#include "receivables/statement_printing.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace qo {

struct RecArchivio;
namespace platform {
class GruppoRadio;
}

class TFormStEstC : public FinestraModale {
  Q_OBJECT

 public:
  TFormStEstC(RecArchivio* archivio, int modo, bool piuElementi);

  platform::GruppoRadio* RadioGroup4 = nullptr;
  QWidget* GroupBox1 = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton1b = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  QRadioButton* RadioButton3 = nullptr;
  QDateEdit* DateTimePicker1 = nullptr;
  QDateEdit* DateTimePicker2 = nullptr;
  QDateEdit* DateTimePicker3 = nullptr;
  platform::GruppoRadio* RadioGroup3 = nullptr;
  QLineEdit* Edit3 = nullptr;
  platform::GruppoRadio* RadioGroup_RpSal = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox_saldo = nullptr;
  QLineEdit* Edit4 = nullptr;
  platform::GruppoRadio* RadioGroup1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  QCheckBox* CheckBox4 = nullptr;
  QWidget* GroupBox_Boll = nullptr;  // " Bollettari da considerare "
  QListWidget* CheckListBox_Boll = nullptr;
  QCheckBox* CheckBox_boll = nullptr;  // "Tutti"
  QLabel* Label2 = nullptr;            // "font di Stampa"
  QLabel* Label3 = nullptr;
  QPushButton* JvXPButton5 = nullptr;  // store a configuration
  QPushButton* JvXPButton6 = nullptr;  // load a configuration
  QPushButton* BitBtn_Help = nullptr;
  QPushButton* BitBtn1 = nullptr;  // the operation's button
  QPushButton* BitBtn2 = nullptr;  // "Chiudi"

  // The options as the controls hold them.
  OpzioniStampaEC Opzioni() const;
  void AggiornaVisibilita();
  void BitBtn1Click();
  // The options as the lines of a saved configuration ("~09"), and back into the controls.
  QStringList RigheConfigurazione() const;
  void ApplicaConfigurazione(const QStringList& righe);
  // Written to and read from a file; false when it could not be written or read (the options
  // then stay as they are).
  bool SalvaConfigurazione(const QString& file) const;
  bool CaricaConfigurazione(const QString& file);
  void JvXPButton5Click();
  void JvXPButton6Click();
  // The help page of the operation and the archive.
  QString PaginaHelp() const;

 private:
  RecArchivio* archivio_;
  int modo_;
  bool piuElementi_;
};

// Runs the operation over the archive's selected elements (ValidoSel). Returns the number of
// statements processed.
int EseguiStampaEstrattiConto(RecArchivio* archivio, const OpzioniStampaEC& opzioni);

// The window of the operation modo (0 print, 1 view, 2 summary, 3 delete, 4 PDF) after the
// choice of the elements; always false.
bool ApriStampaEstrattiConto(int modo, RecArchivio* archivio);
// The registry figures of the chosen elements rewritten from their statements.
void AggiornaDatiECAnagrafica(RecArchivio* archivio);
// The registry has an active "Fatturato Medio" field (41 customers, 31 the suppliers'
// registry "FORNITOR").
bool HaCampoFatturatoMedio(const RecArchivio* archivio);

}  // namespace qo
