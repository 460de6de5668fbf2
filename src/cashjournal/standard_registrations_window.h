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

class TFormTabSch : public FinestraModale {
  Q_OBJECT

 public:
  TFormTabSch(QWidget* genitore, const QString& titolo, const QString& percorso);

  platform::Griglia* StringGrid1;
  platform::Griglia* StringGrid2_Letto;
  QLineEdit* Edit_Cerca;
  QPushButton* Button_ContRic;
  QComboBox* ComboBox_Ric;
  QPushButton* JvXPButton_Ric;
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
  void SpostaRiga(int verso);
  void BitBtn1Click();
};

// Opens the table of the code file with the card row's registration text; gives the chosen
// row's registration text, or the given text when nothing was chosen or no table could be
// opened. Edits are written only when a row is chosen after "Modifica".
QString ApriTabellaRegistrazioni(const QString& titolo, const QString& fileCodici,
                                 const QString& testo);

}  // namespace qo
