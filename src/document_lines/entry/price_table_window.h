#pragma once

// The price table window "Tabella Prezzi x Quantità": shows a table by quantity, lets the
// person load another table by its number and choose it with "Seleziona". Its editing tools
// (creating, resizing, recomputing and importing tables) are not part of this window yet.

#include "document_lines/entry/price_table.h"
#include "platform/grid.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace qo {

class TFormTabPrz : public QDialog {
  Q_OBJECT

 public:
  explicit TFormTabPrz(QWidget* parent = nullptr);

  platform::Griglia* StringGrid1 = nullptr;
  QLabel* Label_Numero = nullptr;  // "N. "
  QSpinBox* SpinEdit_Numero = nullptr;
  QLineEdit* Edit_Nota = nullptr;
  QLabel* Label_Arrotondamento = nullptr;
  QPushButton* BitBtn_Seleziona = nullptr;
  QPushButton* BitBtn_Chiudi = nullptr;

  // The table shown, what reading its file found, and the choice made.
  TabellaPrezziQta Tabella;
  EsitoTabellaPrezzi Esito = EsitoTabellaPrezzi::Mancante;
  bool Selezionata = false;

  // Reads table n (nothing above MaxNumeroTabellaPrezzi) and shows it.
  void CaricaNumero(int numero);
  void MostraTabella();
  void LeggiTabella();
  void SpinEdit_NumeroChange();
  void BitBtn_SelezionaClick();

  // Set while the window is being filled, so that the number box does not load a table.
  bool Caricamento = false;
  QString Descrizione;
};

}  // namespace qo
