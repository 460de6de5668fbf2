#pragma once

// "Registrazione di prima nota associate al fornitore" (TFormRegPnot): the cash-journal
// posting list of a purchase document or of a supplier (accounts and movement codes of the
// taxable amount, the VAT and the total), edited in the shared posting frame.

#include "foundation/windows/modal_window.h"

class QLabel;
class QPushButton;

namespace qo {

class TFrameDatPnco;

// The list as the window left it (also after "Annulla"), for the caller to take after a save.
extern QString ListaRegPnotaFornitore;
// The frame's "Modifica" box, remembered from one opening to the next.
extern bool ModificaRegPnotaFornitore;
void AzzeraStatoRegPnotaFornitore();

// Edits the posting list; the supplier's name is shown above it when not blank. True when the
// person saved: the edited list is then in ListaRegPnotaFornitore.
bool ApriRegPnotaFornitore(const QString& lista, const QString& fornitore);

class TFormRegPnot : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormRegPnot(QWidget* genitore = nullptr);

  QLabel* StaticText1;
  TFrameDatPnco* FrameDatPnco1;
  QPushButton* BitBtn1;  // "Salva"
  QPushButton* BitBtn2;  // "Annulla"
  QPushButton* BitBtn4;  // "Help", hidden

  bool Salvato = false;
};

}  // namespace qo
