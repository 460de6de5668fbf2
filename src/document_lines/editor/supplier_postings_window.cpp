/*
 * Edits a supplier's cash-journal posting list in the shared posting frame. ApriRegPnotaFornitore
 * loads the list into the frame, shows the window modally and then takes list and edit box back
 * into the two globals, whichever way the window was closed. The result tells the caller whether
 * to use that list.
 */
#include "document_lines/editor/supplier_postings_window.h"

#include "cashjournal/active_account.h"
#include "cashjournal/posting_frame.h"
#include "document_lines/editor/rows_editor_services.h"
#include "foundation/windows/captions_and_labels.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace qo {

using platform::CreaControllo;

QString ListaRegPnotaFornitore;
bool ModificaRegPnotaFornitore = false;

void AzzeraStatoRegPnotaFornitore() {
  ListaRegPnotaFornitore.clear();
  ModificaRegPnotaFornitore = false;
}

TFormRegPnot::TFormRegPnot(QWidget* genitore)
    : FinestraModale(genitore, "TFormRegPnot",
                     QStringLiteral("Registrazione di prima nota associate al fornitore")) {
  StaticText1 = CreaControllo<QLabel>(this, "StaticText1");
  FrameDatPnco1 = new TFrameDatPnco(this, "FrameDatPnco1");
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Salva"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn4 = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Help"));
  BitBtn4->hide();
  platform::LayoutFinestra(
      this, {StaticText1, FrameDatPnco1, platform::RigaPulsanti({BitBtn1, BitBtn2, BitBtn4})});
  // Salvato is set here alone, so closing the window in another way counts as not saved.
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    Salvato = true;
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

bool ApriRegPnotaFornitore(const QString& lista, const QString& fornitore) {
  TFormRegPnot finestra;
  TSaveContoAttivo conto;
  // The active account is put aside before the frame starts and restored after it has finished, so
  // the caller gets back the account it had; keep the frame's start and end calls between the two.
  SalvaContoAttivo(conto);
  finestra.StaticText1->setText(QStringLiteral(" Fornitore: ") + fornitore);
  finestra.StaticText1->setVisible(!fornitore.trimmed().isEmpty());
  TFrameDatPnco& frame = *finestra.FrameDatPnco1;
  frame.InizioFrameDatPnco(lista, PnotaDefaultAcquisti, false, true);
  // The payment row belongs to a document's collection: never offered here.
  frame.CheckBox[3]->setChecked(false);
  frame.CheckBox[3]->hide();
  frame.AbilitaCompPnota();
  frame.SetModifica(ModificaRegPnotaFornitore);
  QString titolo;
  PrefissoCaption(finestra.windowTitle(), titolo);
  finestra.setWindowTitle(titolo);
  platform::MostraModale(finestra);
  // Read before FineFrameDatPnco and also after a cancel, so the next opening starts with the box
  // as it was left.
  ModificaRegPnotaFornitore = frame.CheckBox1->isChecked();
  frame.FineFrameDatPnco(PnotaDefaultAcquisti, ListaRegPnotaFornitore);
  RipristinaContoAttivo(conto);
  return finestra.Salvato;
}

}  // namespace qo
