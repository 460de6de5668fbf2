#pragma once

// Collecting a sales invoice or paying a purchase invoice, whole or in part, alone or several
// together: the entry routine that opens the collection window and posts what it confirmed,
// and the window's rules as plain routines (the collection type value, the amount checks, the
// due-date table and the marking of the due dates paid).

#include <QList>
#include <QString>

namespace qo {

// --- The collection type value: a description and up to four bracketed fields (account 1,
// code 1, account 2, code 2). Each "[" ... "]" group is taken out in turn, nothing trimmed.
struct ValoreIncassoScomposto {
  QString Campi[4];
  QString Descrizione;  // what remains with the groups taken out
};
// gruppi: how many groups to take out (4 when account 1 is there, else 2 in the window).
ValoreIncassoScomposto ScomponiValoreIncasso(const QString& valore, int gruppi);
// The value remembered by "Default": the trimmed text, then " [" + account 1 + "] [" + code 1
// + "]" when text, account 1 and code 1 are all given, and then, only in that case, the same
// for account 2 when "Conto 2°" is ticked and both are given.
QString ValoreIncassoPredefinito(const QString& testo, const QString& conto1,
                                 const QString& codice1, bool conto2Ok, const QString& conto2,
                                 const QString& codice2);

// --- The amount checks of the confirmation (single mode, outside cancel mode). p is the
// amount typed, r the amount still to collect; equal means within the allowance. The questions
// may change the sign of p and the "a Saldo" choice; false when the person stopped.
bool ControllaImportiIncasso(double& p, double r, bool& saldo, bool incasso, bool importo2Vuoto);

// --- The due-date table of the document.
struct RigaScadenzaIncasso {
  QString Data;
  QString Importo;
  QString Pagato;
  QString Descrizione;
  QString Tipo;
  QString DataPag;
  QString Note;
  bool Selezionata = false;
};
// The rows of the document's due-date text (count, then date and amount of each, "|" fields),
// each completed by the book entry of the same date (the entries as ElencoScadenzeDocumento
// lists them); an entry whose date matches no row is added. Without tutte the paid rows are
// left out. False, with a message, when the count is no number.
bool RigheScadenzeIncasso(const QString& scadenzeDoc, const QString& campiLibro, bool tutte,
                          QList<RigaScadenzaIncasso>& righe);
// The rows to mark paid: those with a date, not paid, and selected when any is selected; each
// gives its date and amount as two "|" fields.
QString CoppieScadenzeDaPagare(const QList<RigaScadenzaIncasso>& righe);
// Marks paid the document's due dates of the pairs in the collection (incasso) or payment book,
// found by the document's reference tag, with the payment date. False, with the error shown,
// when none was marked.
bool PagaScadenzeSelezionate(const QString& coppie, bool incasso, int giorno, int mese, int anno);

// --- The entry. Opens the collection window for the current document type (1 collects, any
// other pays) on one document (its number text) or on a list ("-n/yyyy/S-..."), and when the
// person confirms posts the collection; the due dates are marked paid only once every posting
// went through, otherwise the steps that failed are listed. True when confirmed and posted.
bool IncassaDocumento(const QString& documento, const QString& numeroFattura, const QString& data,
                      const QString& nomeParte, const QString& importoDoc, const QString& giaPagato,
                      bool annulla, bool multiplo, bool clientiDiversi, bool tuttiContabilizzati);

}  // namespace qo
