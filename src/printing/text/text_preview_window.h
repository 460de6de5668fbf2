#pragma once

// The text print preview "Anteprima dati" (TFormAnteprimaSt): the text print of a grid shown
// in a rich-text editor that the person may edit, save, mail, print or see as pages; the same
// window is a small editor of text and RTF files. Also the information texts loaded into the
// rich-text boxes of other windows.

#include "foundation/windows/help/help_window.h"
#include <QDialog>
#include <QString>

class QLabel;
class QMenuBar;
class QPushButton;
class QTextEdit;

namespace qo {

namespace platform {
class Griglia;
}
struct TabellaTesto;

class TFormAnteprimaSt : public QDialog {
  Q_OBJECT

 public:
  explicit TFormAnteprimaSt(QWidget* parent = nullptr);

  QTextEdit* Editor;
  QLabel* FontStampa;
  QLabel* Label_Stato;
  platform::Griglia* StringGrid_st;
  QMenuBar* MainMenu1;
  QPushButton* BitBtn_Stampa;
  QPushButton* BitBtn_Salva;
  QPushButton* BitBtn_Parametri;
  QPushButton* BitBtn_Esci;
  QPushButton* BitBtn_VisPag;

  QString PathName = QStringLiteral("SenzaNome");
  QString prefissoCaption = QStringLiteral("Anteprima dati ");
  bool parametriPremuto = false;

  // Loads a text or RTF file into the editor; false (the editor as it was) when it cannot.
  bool CaricaFile(const QString& file);
  // Writes the editor's text (".rtf" added to a name without extension); false when it cannot
  // be written (the person was told).
  bool SalvaFile(const QString& file);

 public slots:
  void ApriClick();
  bool SalvaClick();
  bool SalvaConNomeClick();
  void StampaClick();
  void VisPagClick();
  void ParametriClick();
  void EmailClick();

 protected:
  void showEvent(QShowEvent* evento) override;
  void done(int esito) override;
};

extern TFormAnteprimaSt* FormAnteprimaSt;
// The long-lived window, created when missing.
TFormAnteprimaSt& FinestraAnteprimaSt();
// Clears the editor and sets its font ("Courier New" with the text-print font size).
void AzzeraEditorAnteprima();

// Shows the text print modally ("Anteprima dati - "); true when the person closed it, false
// when the person pressed "Parametri" and confirmed the text-print parameters (the caller
// builds the text again and calls it again).
bool MostraAnteprimaDati(const TabellaTesto& tabella, int primaColonna, int ultimaColonna,
                         QString& maschera, bool sceltaTipo);

// The window as an editor of a file under the title: print buttons by mostraStampa, "Salva"
// only when editable; with chiediFile the open dialog chooses the file (none: "SenzaNome"),
// otherwise the file is opened, created first with the line "Help" when missing.
void ApriEditorTesto(const QString& titolo, const QString& nomeFile, bool modificabile,
                     bool chiediFile, bool mostraStampa);

// The start values of the preview window.
void AzzeraStatoAnteprimaTesto();

// The text-print parameters window for a table's columns, offered by their headings (choice of
// columns, sheet, font, separators and, with mostraTipo, the kind of the next print); true when
// confirmed.
bool ParametriStampaTabella(const TabellaTesto& tabella, int primaColonna, int ultimaColonna,
                            bool mostraTipo, QString& selezione);

}  // namespace qo
