#pragma once

// The company data window "Dati Azienda": the name, the active flag and the optional custom
// data folder of one entry of the company list; and the default data folder of a company.

#include "foundation/windows/modal_window.h"

#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace qo {

// Results of the last confirmed DatiAzienda.
extern QString NomeAziendaScelta;
extern QString CartellaAziendaScelta;  // empty when the custom folder is off
extern bool AziendaAttivaScelta;
// Puts the three results above back to their start values (AzzeraStatoFondamenta calls it); a
// global added to this file gets its start value there too.
void AzzeraStatoDatiAzienda();

// Shows the window for one company; true when the user confirmed, with the results above.
bool DatiAzienda(const QString& nome, const QString& cartella, bool attiva);

// ".Archivi" for n below 1, else ".Archivi_" and n in two digits; relative to the data folder.
QString NomeCartellaAzienda(int n);

// A folder stored for a company counts as custom unless it is blank or its first seven
// characters, trimmed and upper-cased, are ".ARCHIV" (a default folder name).
bool CartellaAziendaPersonalizzata(const QString& cartella);
// The last part of the folder path (split at every "\" or "/") that is not blank once
// trimmed; empty when there is none.
QString NomeDaCartella(const QString& cartella);

// The common steps of a modal window (colours, title translation, zoom at its first showing)
// are FinestraModale's; the window adds none of its own.
class TFormDatiAz : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormDatiAz(QWidget* parent = nullptr);

  QLineEdit* Edit_Nome = nullptr;
  QCheckBox* CheckBox_AttAz = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QLineEdit* Edit_Cart = nullptr;
  QPushButton* BitBtn_Sel = nullptr;
  QPushButton* BitBtn3 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;

  bool confermato = false;

  // Edit_Cart, BitBtn_Sel and BitBtn3 are shown exactly while CheckBox2 is ticked.
  void AggiornaCartellaDatiAz();
  // With Edit_Nome blank and Edit_Cart not, the name becomes the folder's last part.
  void NomeAziendaDaCartella();

  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn_SelClick();
  void CheckBox2Click();

 private:
  QWidget* etichettaCartella_ = nullptr;
};

}  // namespace qo
