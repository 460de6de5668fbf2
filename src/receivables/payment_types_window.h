/*
 * Declares the window that lists collection and payment types, reading first and editing on
 * request, with its grids and search controls coming from the shared table base.
 */
#pragma once

// The collection and payment type table (TFormTabInP, "Tabella Incassi e Pagamenti").

#include "cashjournal/standard_registrations_window.h"
#include "foundation/windows/modal_window.h"
#include "platform/grid.h"
#include "receivables/payment_types.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qo {

class TFormTabInP : public FinestraModale, public ControlliTabellaFile {
  Q_OBJECT

 public:
  TFormTabInP(QWidget* genitore, const QString& titolo, const QString& percorso, bool scelta,
              bool incasso);

  QPushButton* Button1;  // Modifica
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Annulla
  QPushButton* BitBtn3;  // Stampa
  QPushButton* BitBtn6;  // Importa
  QPushButton* Button_cont1;
  QPushButton* Button_cont2;
  QPushButton* Button_cMov1;
  QPushButton* Button_cMov2;
  QPushButton* JvXPButton_su;
  QPushButton* JvXPButton_giu;
  QPushButton* Button_Canc;
  QPushButton* Button_azz;
  QPushButton* Button_Inc;
  QPushButton* Button_IncCol;
  QPushButton* Button_Ordina;

  // Full path of the table file, used for loading, saving and as the starting folder for imports.
  QString Percorso;
  // True when a row is to be chosen: OK and double click then confirm without editing.
  bool Scelta = false;
  // Once true, OK must save the table before the window closes.
  bool Modifica = false;

  // Reads the grid given, so the same code serves the loaded list and the edited one.
  QList<TipoIncasso> Tipi(const platform::Griglia& griglia) const;
  void MostraTipi(platform::Griglia& griglia, const QList<TipoIncasso>& tipi);
  void Filtra();
  void ImpostaModifica();
  void ScegliConto(int colonna);
  void ScegliCodice(int colonna);
  bool Salva();
  void BitBtn1Click();
};

}  // namespace qo
