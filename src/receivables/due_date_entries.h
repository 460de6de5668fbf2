#pragma once

// Writing and changing the due dates of documents in a due-date book: a document's due dates
// appended when it is posted, one instalment or one due date added, a document's due dates
// removed, listed, marked paid and unmarked. Callers name the book by number; each routine
// makes it the current book. Appends never rewrite the file; the routines that rewrite a book
// hold its named lock ("Scadenze") while they load, change and save it.

#include <QString>

namespace qo {
struct Documento;
}  // namespace qo

namespace qo {

// "F " + number + " del " + dd/mm/yyyy: the document reference in a due date's annotation.
QString RiferimentoDocumentoScadenza(const QString& numeroDoc, int giorno, int mese, int anno);

// Appends one entry per due date of the document's due-date text ("2|31/01/2024|610,00|...|"):
// amounts times the multiplier (-1 for credit notes), annotations "i/n F number del date"
// with the party name, the suffix and the document's reference tag. Book 1 with the
// batch-output flag, else the given book. True when there is nothing to write; false when
// the book could not be locked or written, or when a due date of the text is no date or its
// amount no number: then nothing is written and the reason is shown.
bool AggiornaScadenzeDocumento(const Documento& doc, const QString& testoScadenze,
                               const QString& nome, const QString& numeroDoc,
                               const QString& suffisso, const QString& notePagamento,
                               double moltiplicatore, int giorno, int mese, int anno,
                               bool emissione, bool pagato, int scadenzario, int dataPagamento);
// Appends instalment i of n of a document; the year of the due date may have two digits.
bool RiportaScadenzaDocumento(const QString& nome, const QString& numeroDoc,
                              const QString& suffisso, int dataPagamento, int rate, int rata,
                              int scadenzario, bool pagato, bool emissione, int giornoScad,
                              int meseScad, int annoScad, int giornoDoc, int meseDoc, int annoDoc,
                              double importo, const QString& notePagamento);
// Appends one entry as given, with empty payment notes.
bool AggiungiScadenza(int scadenzario, int giorno, int mese, int anno, int dataPagamento,
                      bool pagato, double importo, const QString& tipo,
                      const QString& annotazione);
// Removes the due dates whose annotation holds the party name and the document reference
// (both upper-cased); true when at least one was removed and the book saved. An empty
// name removes nothing.
bool CancellaScadenzeDocumento(const QString& nome, const QString& numeroDoc, int giorno,
                               int mese, int anno, int scadenzario);
// The due dates whose annotation holds the text (case-sensitive), seven fields each; the
// book stays loaded. False, with an empty list, when none matched or the text is blank.
bool ElencoScadenzeDocumento(const QString& ricerca, int scadenzario, QString& campi);
// Marks paid, with the payment date, the first due date of each (date, amount) pair of the
// list whose annotation holds the text, whose date is the pair's and whose amount is within
// 0.01; the pairs already paid or not found are named in the message. True when any was
// marked and the book saved.
bool PagaScadenzeDocumento(const QString& ricerca, const QString& coppie, int dataPagamento,
                           int scadenzario, QString& messaggio);
// Clears the paid mark and date of the due dates whose annotation holds the text; true when
// any matched and the book was saved.
bool AnnullaPagamentoScadenze(const QString& ricerca, int scadenzario);

}  // namespace qo
