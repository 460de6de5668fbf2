#pragma once

// The goods-destination and payment-terms tables (TFormTab_D_M): one window that shows either
// table, filters and picks a row, and in its edit mode changes, sorts, imports, clears and
// saves the table.

#include "documents/store/destination_payment_tables.h"
#include "foundation/windows/modal_window.h"
#include "platform/grid.h"

#include <QString>

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace qo {

class TFormTab_D_M : public FinestraModale {
  Q_OBJECT

 public:
  TFormTab_D_M(QWidget* genitore, int tipo);

  platform::Griglia* StringGrid1;
  QWidget* Panel_Filtro;  // view mode
  QLineEdit* Edit_Cerca;
  QPushButton* Button_Cerca;
  QComboBox* ComboBox_TipoPag;  // payments: a word for the filter
  QWidget* Panel_Modifica;      // edit mode
  QComboBox* ComboBox_Ric;
  QPushButton* Button_Ric;
  QPushButton* JvXPButton_su;
  QPushButton* JvXPButton_giu;
  QPushButton* Button_Azz;
  QPushButton* Button_Riga;
  QPushButton* Button_Inc;
  QPushButton* Button_Importa;
  QPushButton* Button_Ordina;
  QCheckBox* CheckBox_Col;
  QPushButton* Button_Scad;   // payments: the due-date code builder
  QPushButton* Button_PagFE;  // payments: the e-invoice payment mode
  QWidget* Panel_Bottoni;
  QPushButton* Button_Mod;  // "Modifica"
  QPushButton* BitBtn1;     // OK
  QPushButton* BitBtn2;     // Annulla
  QPushButton* BitBtn3;     // Stampa

  const int Tipo;
  const int Colonne;  // data columns
  bool ModoModifica = false;
  bool Scelta = false;
  // The table as read, source of the filter.
  std::vector<RigaTabellaDestPag> Copia;

  // The rows into the grid, at least 30 empty rows below them.
  void MostraRighe(const std::vector<RigaTabellaDestPag>& righe);
  // The grid's rows (all of them, empty ones too).
  std::vector<RigaTabellaDestPag> RigheGriglia() const;
  // The rows of the copy holding the filter text in some cell, any case.
  void Filtra();
  void EntraModifica();
  // The selected row's data line, as written to the file.
  QString LineaSelezionata() const;
  void Conferma();
  void Button_AzzClick();
  void Button_ImportaClick();
  void Button_OrdinaClick();
  void BitBtn3Click();
  void Button_ScadClick();
  void Button_PagFEClick();

 protected:
  void FormShow() override;

 private:
  bool TastoGriglia(int tasto, Qt::KeyboardModifiers modificatori);
  void AdattaColonne();
  void AggiornaFrecce();
  int colonnaTrovata_ = 0;
};

}  // namespace qo
