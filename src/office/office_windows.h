#pragma once

// The office tools the main window opens: mail to a registry's elements and the mail
// accounts, letters and documents, the built-in text editor and the appointment book.

#include <QString>

namespace qo {

struct ELEM;
struct RecArchivio;

// Mail to many elements of a registry (tutti: every element, else those the person chooses);
// 1 when mail was sent, else 0.
int InviaEmailRicercati(RecArchivio* archivio, bool tutti);
// The mail window on its account page: 0 ordinary mail, 1 first and 2 second certified mail.
void ApriConfigEmail(int tipo);
// The letters window on a registry: stampaOk allows printing, selezionaPrima lets the person
// choose the elements first, controllaArchivio checks that the archive exists, modelloMail
// edits a mail model, singolo works on the current element alone.
void ApriLettereDocumenti(RecArchivio* archivio, bool stampaOk, bool selezionaPrima,
                          bool controllaArchivio, bool modelloMail, bool singolo);
// The built-in text editor on a new text for a recipient (may be empty).
void ApriEditorTesti(const QString& destinatario);
// The appointment book: mese the month view, else the day view.
void ApriAppuntamenti(bool mese);
// The appointment book's parameters; riempiPredefiniti fills the default tables when no file
// was read. True when saved.
bool ApriParametriAgenda(bool riempiPredefiniti);
// The travel-contract window ("Contratto di Viaggio") on a document's rows (description,
// quantity, amount and VAT of each as "|" fields), its due-date list text and its order
// reference, for the counterpart's element, in mode 1 (change) or 0 (view).
void ApriContratto(int modo, const QString& righe, const QString& scadenze, const QString& ordine,
                   ELEM* controparte, int numero, int anno);

}  // namespace qo
