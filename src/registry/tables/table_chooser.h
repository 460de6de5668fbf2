#pragma once

// The choice of a table file among the tables of the archives folder (TFormLeggiTab, caption
// " Elenco Tabelle"), with a preview of its rows.

#include "foundation/windows/modal_window.h"
#include "platform/grid.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace qo {

// The table chosen last (full name).
extern QString TabellaSceltaElenco;
// Back to its start value (AzzeraStatoArchivi calls it).
void AzzeraStatoSceltaTabella();

class TFormLeggiTab : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormLeggiTab(QWidget* genitore = nullptr);

  QListWidget* ListBox1;  // the bare names, sorted
  QCheckBox* CheckBox1;   // Visualizza Anteprima
  QGroupBox* GroupBox1;   // " Anteprima: <name> "
  platform::Griglia* StringGrid1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Annulla

  // The rows of <archives folder>/<bare>.<extension> as they are, two lines per row.
  void Anteprima(const QString& nome);

  QString Estensione;
  QString Scelta;  // the chosen bare name

 protected:
  void resizeEvent(QResizeEvent* evento) override;
};

// Lets the person choose a table file (title, current table name, extension); true when one was
// confirmed, its full name in TabellaSceltaElenco (the extension in upper case).
bool ScegliTabellaDaElenco(const QString& titolo, const QString& tabella,
                           const QString& estensione);

}  // namespace qo
