#pragma once

// The archive integrity check "Controllo integrità degli Archivi": the repeated internal codes
// of the registries (repaired), the duplicated elements on the duplicate-control fields
// (reported) and the links between the keys, headers and rows of the stored documents of a
// range of years (reported), all written to the archive error log.

#include "foundation/windows/modal_window.h"

#include <QString>
#include <QStringList>

#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace qo::platform {
class Griglia;
class GruppoRadio;
}  // namespace qo::platform

namespace qo {

// What a run checks (the four boxes of the window and the year range).
struct ScelteControlloArchivi {
  bool anagrafica = true;  // repeated internal codes in the four registries
  bool documenti = true;   // the stored documents of daAnno..aAnno
  int daAnno = 0;
  int aAnno = 0;
  bool codiciArticolo = false;  // duplicated article codes
  bool altriArchivi = false;    // duplicated customers, suppliers and fourth-registry elements
};

// What a run found.
struct EsitoControlloArchivi {
  bool eseguito = false;  // false when the run was refused (other stations connected)
  int documenti = 0;      // documents checked
  int erroriTestata = 0;  // documents whose header does not carry the key's number
  int erroriDettaglio = 0;
  // Repeated internal codes repaired, by registry: customers, suppliers, articles, fourth.
  bool codiciClienti = false;
  bool codiciFornitori = false;
  bool codiciArticoli = false;
  bool codiciContatti = false;
  bool duplicatiArticoli = false;
  bool duplicatiClienti = false;
  bool duplicatiFornitori = false;
  bool duplicatiContatti = false;
  QString riepilogo;  // one line per year of each series checked
  bool Trovato() const;
};

// Whether the check starts by itself at the program's start: on a network installation's
// server with the periodic check on and at least GiorniControlloArchivi between the date key
// of the last check and the working date's.
bool ControlloPeriodicoDovuto();

// The run. Refused, with a message naming them, while other stations are connected: the
// repairs are written without shared locks.
EsitoControlloArchivi EseguiControlloArchivi(const ScelteControlloArchivi& scelte);

// The rows of a detail file for the diagnostic page: nine cells each, empty when the file
// does not open.
std::vector<QStringList> RigheDettaglioDiagnostica(int tipo, int anno, int serie);

class TFormCntArc : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormCntArc(bool periodico, QWidget* genitore = nullptr);

  QTabWidget* PageControl1;
  QLabel* Label_Periodico;
  QCheckBox* CheckBox_Ana;
  QCheckBox* CheckBox_Doc;
  QLabel* Label_DaAnno;
  QSpinBox* SpinEdit_DaAnno;
  QLabel* Label_AAnno;
  QSpinBox* SpinEdit_AAnno;
  QCheckBox* CheckBox_CodArt;
  QCheckBox* CheckBox_AltriArc;
  QLabel* Label_att;
  QPushButton* BitBtn1;  // "Controlla"
  QPushButton* Button_VisRis;
  QPushButton* BitBtn2;  // "Chiudi"
  // The diagnostic page.
  QWidget* TabSheet2;
  QSpinBox* SpinEdit_Anno;
  platform::GruppoRadio* RadioGroup_Serie;
  platform::GruppoRadio* RadioGroup_Tipo;
  QPushButton* Button1;  // "Leggi"
  QPushButton* Button_trov;
  QPushButton* Button_succ;
  platform::Griglia* StringGrid1;

  bool confermato = false;

  ScelteControlloArchivi Scelte() const;
  void CheckBox_AnaClick();
  void Label_attDblClick();
  void Button1Click();

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;
};

}  // namespace qo
