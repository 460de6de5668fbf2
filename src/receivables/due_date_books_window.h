#pragma once

// The window "Gestione Scadenzari": the list of the due-date books (one grid row per book,
// the row being the book's number and so its file "GSCA" + four digits + ".DAT") and the
// due-date parameters (reminder at start-up, "SCAD" mode, December and August shifts,
// effective days, start-up check of the registries' field "Scadenza").

#include "foundation/windows/modal_window.h"
#include "receivables/due_date_files.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QResizeEvent;
class QSpinBox;
class QTabWidget;

namespace qo {
namespace platform {
class Griglia;
}

// The grid rows of a book list: row r (1..99) holds book r. Books whose number is outside
// 1..99, or whose row is already taken by an earlier book with the same number, cannot be
// shown; they go into esclusi so that "OK" writes them back unchanged.
void ScadenzariInGriglia(platform::Griglia& griglia, const QList<CodS>& elenco,
                         QList<CodS>& esclusi);
// The books of the grid: row r with a non-blank description is book r. A bad number counts 0
// and sets errore.
QList<CodS> ScadenzariDaGriglia(const platform::Griglia& griglia, bool& errore);

class TFormCdScad : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormCdScad(QWidget* genitore = nullptr);

  // Opening: settings reloaded, grid and parameters filled.
  void Prepara();
  // "OK": the grid and the parameters stored. False when a write failed.
  bool Conferma();

  QTabWidget* PageControl1 = nullptr;
  platform::Griglia* StringGrid1 = nullptr;
  QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr,
            *CheckBox_ggEf = nullptr;
  QCheckBox* CheckBox_Sc[5] = {};  // 1 customers, 2 suppliers, 3 articles, 4 contacts
  QSpinBox *SpinEdit1 = nullptr, *SpinEdit2 = nullptr, *SpinEdit3 = nullptr, *SpinEdit4 = nullptr,
           *SpinEdit5 = nullptr, *SpinEdit6 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QGroupBox* GroupBox_Arc = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
         *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr,
         *Label9 = nullptr;
  QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn_Stampa = nullptr,
              *Button_Inc = nullptr, *BitBtn_Help = nullptr;
  bool Ok = false;

 protected:
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void AggiornaVisibilita();
  void Stampa();
  QList<CodS> esclusi_;
};

}  // namespace qo
