#pragma once

// The field options editor (TFormArchDt, caption "Modifica Dati Campi Archivio"): for every
// field of an archive its kind, rounding, capitalisation, change mode, help line, formula,
// information and table files, highlight, colour and page; in the reduced mode ("Rinomina
// campi") only the names, with the predefined names at hand.

#include "foundation/windows/modal_window.h"
#include "platform/grid.h"
#include "registry/archive/archive_context.h"

#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace qo::platform {
class GruppoRadio;
}

namespace qo {

class TFormArchDt : public FinestraModale {
  Q_OBJECT

 public:
  TFormArchDt(RecArchivio* archivio, bool completo, QWidget* genitore = nullptr);

  // The grid's columns in the full mode.
  enum Colonna : int {
    ColN = 0,
    ColNome,
    ColNum,
    ColArr,
    ColTras,
    ColMod,
    ColHelp,
    ColFormula,
    ColInfo,
    ColTabella,
    ColEvid,
    ColColore,
    ColPag,
    NumeroColonne
  };

  QLabel* Label_Campo;  // the selected field's name
  platform::Griglia* StringGrid1;
  QLabel* Label_Hint;  // the hint of the selected column
  platform::GruppoRadio* RadioGroup_Num;
  platform::GruppoRadio* RadioGroup_Arr;
  platform::GruppoRadio* RadioGroup_Dec;
  platform::GruppoRadio* RadioGroup_Tras;
  platform::GruppoRadio* RadioGroup_Mod;
  QGroupBox* GroupBox_Evid;
  QCheckBox* CheckBox_Info;
  QCheckBox* CheckBox_2Righe;
  QCheckBox* CheckBox_Interl;
  QPushButton* Panel_Colore;
  QPushButton* Button_ColDef;
  platform::GruppoRadio* RadioGroup_Pag;
  QPushButton* Button_PagDef;
  QPushButton* Button_Info;
  QPushButton* Button_Tab;
  QPushButton* Button_CopiaTab;
  QPushButton* Button_IncTab;
  QPushButton* Button_Trova;
  QPushButton* Button_Succ;
  // The rename mode.
  QListWidget* ListBox_Predef;
  QPushButton* Button_Riporta;
  QPushButton* Button_NomiDef;
  QCheckBox* CheckBox_Conferma;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Annulla
  QPushButton* BitBtn_Help;

  void Riempi();
  // The selected row's values into the choices (which write nothing back meanwhile).
  void MostraRiga(int riga);
  // A choice changed: the row's cell takes its code.
  void ScriviScelta();
  void CompletaNomiFile(int riga);
  void NormalizzaFormule();
  // Every wrong formula told ("Formula errata: ..."); false when one is.
  bool ControllaFormule();
  void ColoriPredefiniti();
  void PaginePredefinite();
  void ImpostaColonnaPredefinita(int colonna,
                                 std::vector<int> (*predefiniti)(const RecArchivio*),
                                 const QString& messaggio);
  void NomiPredefiniti();
  // OK: the grid copied back into the definitions and the structure saved.
  void BitBtn1Click();

  RecArchivio* Archivio;
  bool Completo;
  bool Salvato = false;

 private:
  QStringList NomiGriglia() const;
  void ImpostaDecimali(int voceArrotondamento, int voceDecimali);
  bool aggiornamento_ = false;
};

// Opens the editor on an open archive: completo the whole options, else only the names. The
// archive's slot is held exclusively while the window is open.
void ModificaDatiCampi(RecArchivio* archivio, bool completo);

}  // namespace qo
