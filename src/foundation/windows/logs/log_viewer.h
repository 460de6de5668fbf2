#pragma once

// The log viewer "Visualizza Log" (TFormVisLog): any of the program's text logs as a numbered
// grid, searched with up to three texts combined by "and" or "or", printed, and for the
// document log a way into the raw document records. A log larger than the viewer holds is
// shown by its last part, and the person is told so.

#include "foundation/windows/modal_window.h"

#include <QString>
#include <QStringList>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace qo::platform {
class Griglia;
}  // namespace qo::platform

namespace qo {

// Column headings of the log being shown, a "|" list; the print configuration of the viewer.
extern QString IntestazioniLog;
extern QString ConfigStampaLog;

// The most a viewer reads of a log: its last bytes and its last kept lines.
constexpr qint64 ByteMassimiLog = 16 * 1024 * 1024;
constexpr int RigheMassimeLog = 50000;

// Columns of the grid for the headings: the number of "|" plus 2, or 2 when there is none.
int ColonneLog(const QString& intestazioni);

// The kept lines of a log file (lines without a printable character skipped), each split
// into the row number and its "|" fields, cut to the columns. A file beyond the limits above
// gives only its last part, with avviso set to say so; a file that cannot be opened gives no
// row.
struct LogLetto {
  std::vector<QStringList> righe;
  QString avviso;
};
LogLetto LeggiLog(const QString& percorso, int colonne);

// Whether a row matches the three search texts (already in capitals): with "and" one cell
// must hold every non-empty text; with "or" any cell one of them. Empty texts always match.
bool RigaLogValida(const QStringList& celle, const QStringList& cerca, bool tutti);

// Opens the viewer on the file. The search text, when given, is searched at once; the
// documents button shows only with mostraDocumenti.
void VisualizzaLog(const QString& caption, const QString& file, const QString& cerca,
                   bool mostraDocumenti, const QString& intestazioni);
// The main window's module logs: the log of the module under "Log " + the item's caption,
// after the administrator check once per run, only while the reserved commands are on.
void VisualizzaLogModulo(const QString& caption, int modulo);
// Whether the administrator check of the module logs was passed in this run.
extern bool AmministratoreLogVerificato;
// Puts the three globals of the viewer back to their start values (AzzeraStatoFondamenta calls it);
// a global added to this file gets its start value there too.
void AzzeraStatoVisualizzaLog();

class TFormVisLog : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormVisLog(QWidget* genitore = nullptr);

  QLineEdit* Edit_Cerca1;
  QLineEdit* Edit_Cerca2;
  QLineEdit* Edit_Cerca3;
  QRadioButton* RadioButton1_And;
  QRadioButton* RadioButton2;
  QPushButton* Button_Ric;
  QPushButton* JvXPButton1;
  QPushButton* JvXPButton2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn2;
  QLabel* Label1;
  platform::Griglia* StringGrid1_Vis;
  // The rows as read from the file (the hidden grid of the viewer).
  std::vector<QStringList> StringGrid2_Letto;

  void CaricaLog(const QString& file);
  void CercaLog(bool mostraTutto);
  void MostraRighe(const std::vector<const QStringList*>& righe);
  void AdattaColonneLog();
  void StampaLog();

 protected:
  void resizeEvent(QResizeEvent* evento) override;
};

}  // namespace qo
