#pragma once

// The lists of documents the summary of sales and purchase invoices gathers: the list of
// documents to collect or pay together ("Incasso multiplo") and the list of documents for
// bank receipts or for a multiple selection ("Ricevute Bancarie" / "Selezione multipla").
// Each entry is the token "-" + number + "/" + four-digit year + "/" + series letter; a listed
// row is marked (RigaRiepilogo::Selezionata).

#include "document_summaries/summary_rows.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

// What both lists hold: the tokens, the sum of the residues, the count of rows added and the
// document numbers shown; a row is added, taken out and the list cleared the same way in both.
struct ListaDocumentiRiep {
  QStringList Voci;     // tokens, in list order
  double Importo = 0;   // ImportoListaIncasso / ImportoListaRiBa: sum of the residues
  int NumDoc = 0;       // NumDocListaIncasso / NumDocListaRiBa
  QStringList Lettere;  // LettereListaIncasso / LettereListaRiBa: the document numbers shown
  QString Testo() const { return Voci.join(QString()); }
  QString TestoLettere() const { return Lettere.join(QString()); }
};

// The collection list (Edit1_IncMult and its figures).
struct ListaIncassoRiep : ListaDocumentiRiep {
  QString Nomi;           // NomiListaIncasso: the counterpart, or names joined by "/"
  bool Avvisato = false;  // the different-counterpart warning was shown for this list
};

// The bank-receipt or selection list (Edit1_RiBa and its figures).
struct ListaRiBaRiep : ListaDocumentiRiep {};

// The token of a row: "-" + number + "/" + year + "/" + series letter.
QString TokenRigaRiepilogo(const RigaRiepilogo& r);
// The residue of a row ("Totale" - "Incassato"), negative for a credit note.
double ResiduoRigaRiepilogo(const RigaRiepilogo& r);
// A list's text without its leading "-".
QString ListaSenzaTrattino(const QString& lista);

// "Aggiungi": a row with a number not yet listed; a credit note goes to the front. With
// clientiDiversi a new name is appended to the counterparts; without, a different name
// shows "Attenzione! cliente diverso" ("fornitore" for purchases) once per list. True when
// the row was added.
bool AggiungiIncassoMultiplo(ListaIncassoRiep& l, RigaRiepilogo& r, bool clientiDiversi,
                             bool acquisti);
// "Togli": the row's token and number out, its residue subtracted, its mark taken away.
bool TogliIncassoMultiplo(ListaIncassoRiep& l, RigaRiepilogo& r);
// "Azzera": the list empty and every row unmarked.
void AzzeraIncassoMultiplo(ListaIncassoRiep& l, std::vector<RigaRiepilogo>& righe);
// "Agg.Tutti": cleared, then every row with a number added in turn.
void AggiungiTuttiIncasso(ListaIncassoRiep& l, std::vector<RigaRiepilogo>& righe,
                          bool clientiDiversi, bool acquisti);
// "Cerca doc.": cleared (the marks stay); the counterpart is the first row's name; rows of that
// name are appended, without mark and without count, while the list amount is below the
// amount typed. A text that is not an amount is reported and counts as 0.
void CercaDocumentiImporto(ListaIncassoRiep& l, const std::vector<RigaRiepilogo>& righe,
                           const QString& importo);

bool AggiungiRiBa(ListaRiBaRiep& l, RigaRiepilogo& r);
bool TogliRiBa(ListaRiBaRiep& l, RigaRiepilogo& r);
void AzzeraRiBa(ListaRiBaRiep& l, std::vector<RigaRiepilogo>& righe);
void AggiungiTuttiRiBa(ListaRiBaRiep& l, std::vector<RigaRiepilogo>& righe);

// After the bank-receipt window: the list copied into the collection list (tokens and
// numbers), ready for "Incassa documenti"; its amount, count and names stay as they were.
void CopiaRiBaInIncasso(const ListaRiBaRiep& riba, ListaIncassoRiep& incasso);

// The texts of the "Incasso multiplo" page.
QString EtichettaListaIncasso(const ListaIncassoRiep& l, bool acquisti);
QString TestoCheckBoxIncasso(const ListaIncassoRiep& l, bool acquisti);

}  // namespace qo
