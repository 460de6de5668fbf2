#pragma once

// The window of the off-line import (TFormOffLine, "Dati da importare creati con il
// funzionamento in off-line"): what was found in the off-line folder, type by type, with a
// tick per type, and the options of the document import. The import itself is
// offline_import.h's.

#include "foundation/windows/modal_window.h"
#include "retail/offline_import.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;

namespace qo {

namespace platform {
class GruppoRadio;
}

class TFormOffLine : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormOffLine(QWidget* genitore = nullptr);

  // The lists into their pages: each type's tick and page shown, and ticked, exactly when its
  // list holds something; the document ticks and pages take the title of the type's store.
  void CompilaElenchi(const ElenchiOffLine& elenchi);
  // The lists as shown, with the ticks the person left.
  ElenchiOffLine Scelta() const;
  // Whether any list received a file.
  bool Trovato() const { return trovato_; }
  // The four import options into their controls, and back.
  void CompilaOpzioni();
  void LeggiOpzioni() const;
  // "Ricarica" offered or not (the import asked at start offers none).
  void MostraRicarica(bool mostra);
  // The caption with the program's prefix (PrefissoCaption).
  void PrefissaCaption();
  void MostraPaginaDati();
  // Whether the window was left with "Importa".
  bool Importa() const { return importa_; }

  void BitBtn1Click();
  void Button_ApriClick();
  void Button_RicaricaClick();

  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* Button_Apri;
  QPushButton* Button_Ricarica;
  QTabWidget* PageControl2;
  QWidget* TabSheet8;
  QWidget* TabSheet9;
  QGroupBox* GroupBox1;
  QCheckBox* CheckBox0;
  // Index 1..7 by document type; index 0 unused.
  std::array<QCheckBox*, NumeroTipiOffLine + 1> CheckBoxDoc{};
  QGroupBox* GroupBox2;
  QListWidget* ListBox_VD;
  QGroupBox* GroupBox3;
  QTabWidget* PageControl1;
  std::array<QWidget*, NumeroTipiOffLine + 1> TabSheetDoc{};
  std::array<QListWidget*, NumeroTipiOffLine + 1> ListBox_Doc{};
  QCheckBox* CheckBox9;
  platform::GruppoRadio* RadioGroup3;
  platform::GruppoRadio* RadioGroup4;
  platform::GruppoRadio* RadioGroup5;

 private:
  bool trovato_ = false;
  bool importa_ = false;
};

}  // namespace qo
