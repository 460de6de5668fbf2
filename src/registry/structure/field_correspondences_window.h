#pragma once

// The field correspondences (TFormArchNm, caption "Corrispondenza fra i campi "): for every
// predefined field of the archive's catalogue the archive field that serves it, changed by
// hand, pair by pair, or by a search by name.

#include "foundation/windows/modal_window.h"
#include "platform/grid.h"
#include "registry/archive/archive_context.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace qo {

class TFormArchNm : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormArchNm(RecArchivio* archivio, QWidget* genitore = nullptr);

  QTabWidget* PageControl1;        // "Elenco", "Campi"
  QGroupBox* GroupBox1;            // around the grid, with the count of what is missing
  platform::Griglia* StringGrid1;  // N., Campo predefinito da assegnare, Campo archivio
  QGroupBox* GroupBox_Scelta;      // " Scelta campo dell'archivio ", beside the selected row
  QComboBox* ComboBox_Scelta;
  QPushButton* Button_Scelta;
  QListWidget* ListBox_A;     // A - Il campo dell'archivio
  QListWidget* ListBox_B;     // B - Corrisponde al campo
  QPushButton* Button_AB;     // Assegna corrispondenza A-B
  QGroupBox* GroupBox_Manca;  // " Campi senza corrispondenza "
  QListWidget* ListBox_Manca;
  QPushButton* Button_Ricerca;
  QCheckBox* CheckBox_Tutti;  // Ricerca su tutti i campi
  QPushButton* Button_Trova;
  QPushButton* Button_Succ;
  QPushButton* BitBtn_OK;
  QPushButton* Button_Aggiorna;
  QPushButton* BitBtn_Annulla;  // "Annulla", "Fine" after a store
  QPushButton* BitBtn_Help;

  void Riempi();
  // "Ricerca": the rows without a field (or all of them) searched by name; the count changed.
  int Ricerca();
  void AssegnaAB();
  // The cells written into the links and the predefined-name file saved and read again.
  bool Memorizza();  // false when the names could not be saved (the person was told)
  void SpostaScelta();

  RecArchivio* Archivio;

 private:
  bool Mancante(int riga) const;
  void AggiornaConteggi();
};

// Opens the correspondences of an open archive.
void ApriCorrispondenzeCampi(RecArchivio* archivio);

}  // namespace qo
