#pragma once

// The standard-registrations table (TFormTabSch, "Tabella ..."): read-only with a filter when
// opened, editable after "Modifica"; the row chosen goes back to the card.

#include "cashjournal/standard_registrations.h"
#include "foundation/windows/modal_window.h"
#include "platform/grid.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qo {

// What the editable tables of a file share (the standard registrations here, the collection and
// payment types of the receivables): the grid shown with the hidden copy of the table as read
// that the filter works on, the filter "Cerca ..." with "Filtra", the search in the grid with
// its ">>", and the commands over the grid.
struct ControlliTabellaFile {
  platform::Griglia* StringGrid1;
  platform::Griglia* StringGrid2_Letto;
  QLineEdit* Edit_Cerca;
  QPushButton* Button_ContRic;
  QComboBox* ComboBox_Ric;
  QPushButton* JvXPButton_Ric;

  // The two grids (colonne columns, righe rows with the title's) and the filter and search
  // controls, in the window.
  void CreaTabellaFile(QWidget* finestra, int colonne, int righe);
};

// The commands over the grid: "Stampa" prints it, "Su" and "Giù" move the current row,
// "Riga" clears it, "Azzera" empties the table after asking, "Incolla col." pastes into the
// current column, "Ordina" sorts the rows, and the search box finds a value. A row is in use
// when one of its columns primaColonna .. ultimaColonna holds text.
struct ComandiTabellaFile {
  QPushButton* stampa;
  QPushButton* su;
  QPushButton* giu;
  QPushButton* cancellaRiga;
  QPushButton* azzera;
  QPushButton* incollaColonna;
  QPushButton* ordina;
  int primaColonna;
  int ultimaColonna;
};
void CollegaComandiTabellaFile(QDialog& finestra, ControlliTabellaFile& t,
                               const ComandiTabellaFile& c);
// The positions of the rows (given as their cells) that hold the filter in one of their cells,
// upper case ignored; every row when the filter is empty.
QList<qsizetype> RigheConFiltro(const QList<QStringList>& righe, const QString& filtro);

class TFormTabSch : public FinestraModale, public ControlliTabellaFile {
  Q_OBJECT

 public:
  TFormTabSch(QWidget* genitore, const QString& titolo, const QString& percorso);

  QPushButton* Button1;  // Modifica
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Annulla
  QPushButton* BitBtn3;  // Stampa
  QPushButton* BitBtn4;  // Codici
  QPushButton* BitBtn6;  // Importa
  QPushButton* Button_Canc;
  QPushButton* Button_azz;
  QPushButton* Button_IncCol;
  QPushButton* Button_Ordina;
  QPushButton* JvXPButton_su;
  QPushButton* JvXPButton_giu;

  QString Percorso;
  bool Modifica = false;
  bool Scelto = false;

  QList<RegistrazioneStandard> Righe(const platform::Griglia& griglia) const;
  void Mostra(platform::Griglia& griglia, const QList<RegistrazioneStandard>& righe);
  void Filtra();
  void ImpostaModifica();
  void ScegliCodice();
  void CompletaCodice(int riga);
  void BitBtn1Click();
};

// Opens the table of the code file with the card row's registration text; gives the chosen
// row's registration text, or the given text when nothing was chosen or no table could be
// opened. Edits are written only when a row is chosen after "Modifica".
QString ApriTabellaRegistrazioni(const QString& titolo, const QString& fileCodici,
                                 const QString& testo);

}  // namespace qo
