#pragma once

// The structure editor of an archive (TFormArchst): a field's length modified, a field deleted,
// added or moved, every record rewritten to the new layout; read-only, the same window is the
// field chooser of an archive ("Scelta Campo Archivio").

#include "foundation/windows/modal_window.h"
#include "platform/grid.h"
#include "registry/archive/archive_context.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace qo {

// The choice of the last chooser: the chosen row's number cell (blank when nothing was chosen)
// and the field's name.
extern QString PosCampoScelto;
extern QString NomeCampoScelto;
// The choice back to its start value, nothing chosen (AzzeraStatoArchivi calls it); a global
// added to this file gets its start value there too.
void AzzeraStatoEditorStruttura();

class TFormArchst : public FinestraModale {
  Q_OBJECT

 public:
  // operazione 1..5 (5 the chooser); lista 0 the fields of the record editor, 1 those of the
  // search window, 2 every field (the chooser's list).
  TFormArchst(RecArchivio* archivio, int operazione, int lista, QWidget* genitore = nullptr);

  QLabel* Label_Archivio;
  QLabel* Label_Titolo;
  platform::Griglia* StringGrid1;  // N., Nome campo, Lung
  QLabel* Label_Campo;
  QSpinBox* SpinEdit1;  // the field (position)
  QLabel* Label_Nome1;
  QLabel* Label_Lung;
  QSpinBox* SpinEdit2;  // the length, or the final position
  QLabel* Label_Nome2;
  QLabel* Label_MaxLung;
  QLabel* Label_MaxCampi;
  QLabel* Label_NomeCampo;
  QLineEdit* Edit_Nome;
  QGroupBox* GroupBox_Predef;
  QListWidget* ListBox_Predef;
  QPushButton* Button_Predef;
  QLabel* Label_Avviso1;
  QLabel* Label_Avviso2;
  QLabel* Label_Avviso3;
  QLabel* Label_Totale;
  QLabel* Label_Attendere;
  QCheckBox* CheckBox_Succ;  // Modifica in successione dell'archivio
  QPushButton* BitBtn1;      // Modifica / Elimina / Aggiungi / Sposta / Scegli
  QPushButton* BitBtn2;      // Annulla
  QPushButton* BitBtn_Help;

  // Fills the window from the archive (at opening and after each change in succession).
  void Riempi();
  void BitBtn1Click();
  void Button_PredefClick();
  void StringGrid1Click(int riga);
  void AggiornaPulsante();

  RecArchivio* Archivio;
  int Operazione;
  int Lista;

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  int UltimaRiga() const;
  QString NomeRiga(int riga) const;
  void AggiornaAvvisi();
  bool clicFinale_ = false;  // operation 4: the next click sets the final position
  bool riempimento_ = false;
};

// Opens the editor on an open archive: 1 modify, 2 delete, 3 add, 4 move; 5 choose among all
// fields, 6 among those of the record editor, 7 among those of the search window. After a
// choice PosCampoScelto and NomeCampoScelto hold it.
void ModificaStrutturaArchivio(RecArchivio* archivio, int operazione);
// Lets the person choose a field and opens its lookup table.
void ApriTabellaCampoArchivio(RecArchivio* archivio);

}  // namespace qo
