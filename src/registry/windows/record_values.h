#pragma once

// What the record editor does with one value: when a value counts as entered (the commit of a
// row), how it is cleaned and formatted by the field's kind, the protection rules of the
// fields, the VAT-number and tax-code checks, the town lookup, the duplicate check of the
// control fields, the computed fields (formulas), the text transformations of the context
// menu, the lookup table behind a field and the comment of a coded value, the find, the
// calculators and the links. The editor's state is in record_editor.h.

#include "registry/archive/archive_context.h"
#include "registry/windows/record_model.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace qo {

class TFormInser;

// --- Pure rules (tests call them without a window).

// The special inputs of a value cell: "+" alone copies the value of the row above (not on the
// first row), "++n" the value of the row numbered n (1-based); anything else is trimmed and
// loses its control characters. A "++" whose rest is not a row number stays as typed.
// valoreRiga gives the value of a 0-based row; righe is the number of rows.
QString ValoreInserito(const QString& testo, int riga, int righe,
                       const std::function<QString(int)>& valoreRiga);
// The value of a field as the commit stores it: a number re-read and re-written with the field's
// format code (points turned into blanks and blanks removed when the result is too long), a date
// checked and, for a field of 8 characters, written with a two-digit year, a text field's
// transformation; the VAT, tax-code and article-colour fields lose their blanks when too long; the
// value cut to the field's length. errore, when given, receives what the person is told: a number
// that does not read (the value stays as typed) or a value cut to the field's length.
QString FormattaValoreCampo(const RecArchivio* archivio, int posizione, const QString& valore,
                            bool senzaSpaziSeLungo, QString* errore = nullptr);
// The characters of a value that the record file cannot hold (outside Windows-1252), each once.
QString CaratteriNonSalvabili(const QString& valore);
// The errors of the fiscal checks of a committed value (none, one or two texts): the value is
// the field's with every blank removed; partitaIva and codiceFiscale tell which checks the
// field carries (both for a field that holds both).
QStringList ErroriFiscali(const QString& valore, bool partitaIva, bool codiceFiscale);
// A value whose fiscal checks are skipped: blank, "00000000000" or "99999999999".
bool ValoreFiscaleEscluso(const QString& valore);
// The value of a field's formula (upper-cased, the placeholders expanded, each "[" + field
// name + "]" replaced once, left to right, by that field's value), as a number formatted with
// the field's format code for a numeric field, else as text. corrente is the field's value,
// kept by "RISPOS" when the result is not positive.
QString CalcolaFormulaEditor(const RecArchivio* archivio, int posizione, const QString& formula,
                             const QString& corrente, const std::function<QString(int)>& valore);
// A field whose formula is active: it starts with "=" or holds "[".
bool FormulaAttiva(const QString& formula);
// The text transformations of the context menu (tags 1..8).
QString TrasformaTestoMenu(const QString& testo, int tag);
// The address that "Apri link" opens for a value: with a "." and no "http", "http://" in
// front; without a ".", a web search of the value.
QString IndirizzoLink(const QString& valore);
// "Lung. " + length + "/" + field length.
QString TestoLunghezza(int lunghezza, int lunghezzaCampo);

// --- On the editor (the window prepared for the archive; TFormInser::ModelloRecordEditor
// hands the rules the record its grids hold).
// The field slots of the checks, set when the window is prepared.
void ImpostaCampiControllo(TFormInser& f);
// The commit of a main-grid row: special inputs, cleaning, the town lookup, the formulas, the
// formatting, the fiscal and duplicate checks; sposta moves the cursor on as Enter does.
void ConvalidaRiga(TFormInser& f, int riga, bool sposta, bool cambio, bool comune);
// The check of the row the cursor leaves (protected and mandatory fields).
void ControlloUscitaRiga(TFormInser& f, int riga, bool altraRiga);
// Insert mode: a field that must stay empty is emptied again, with an error. While the cell's
// editor is open its text is checked and emptied.
void ControlloNonInserire(TFormInser& f);
// The length label of the current value (the text of the cell's editor while it is open).
void AggiornaEtichettaLunghezza(TFormInser& f);
// Recomputes every formula until nothing changes (at most 61 passes).
void RicalcolaFormuleEditor(TFormInser& f);
void TrasformaValoreCorrente(TFormInser& f, int tag);
// The lookup table of the current field (the element's private one with privata).
void TabellaCampoCorrente(TFormInser& f, bool privata, bool doppioClic);
// The comment of a coded value ("value    ---> description"), cached per row; empty when the
// field has no table or the table has no description.
QString CommentoRiga(TFormInser& f, int riga);
// The text selected in the help ("|", ";" and paragraph ends parting the values) into the
// fields from the current one.
void CopiaValoreSelezionato(TFormInser& f, const QString& selezionato);
void ControlloDuplicatoRichiesto(TFormInser& f);
void TrovaInGriglia(TFormInser& f, bool continua);
void CalcolatriceCampo(TFormInser& f);
void CalcolatriceDate(TFormInser& f);
void ApriLinkValore(TFormInser& f);
void VisualizzaDato(TFormInser& f);

}  // namespace qo
