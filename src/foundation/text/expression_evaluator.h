#pragma once

// The expression evaluator: turns a text typed by the user ("1,5*3", "200+10%", "1:30",
// "SQRT(16)+ARR 2,5", "100*€") into a number. Numeric fields reach it through
// ConvertiNumero, which hands over any text that is not a plain number; the calculator and
// the formula fields call ValutaEspressione directly and show MessaggioErroreEspressione.

#include <QString>

namespace qo {

// False while an evaluation runs, true otherwise. ConvertiNumero falls back to the
// evaluator only while it is true, so the number reading that the evaluator itself does
// never calls back into the evaluator.
extern bool ValutazioneLiberaOk;
// Puts ValutazioneLiberaOk back to its start value (AzzeraStatoFondamenta calls it); a global
// added to this file gets its start value there too.
void AzzeraStatoValutatore();

// Error codes of ValutaEspressione (MessaggioErroreEspressione gives their texts).
enum CodiceErroreEspressione : int {
  ERR_ESPR_NESSUNO = 0,
  ERR_ESPR_PARENTESI_VUOTE = 1,    // "()"
  ERR_ESPR_CHIUSA_INATTESA = 2,    // a ")" without its "("
  ERR_ESPR_MANCA_CHIUSA = 3,       // more "(" than ")"
  ERR_ESPR_MANCA_APERTA = 4,       // more ")" than "("
  ERR_ESPR_CARATTERE = 5,          // a character outside the language
  ERR_ESPR_NUMERO = 6,             // a number that cannot be read
  ERR_ESPR_DOMINIO = 7,            // a function or power outside its domain
  ERR_ESPR_DIVISIONE_ZERO = 8,     // not produced here; callers have their own use
  ERR_ESPR_FUORI_SCALA = 9,        // a result beyond the double range, or a text too
                                   // long or too deeply nested to evaluate
  ERR_ESPR_NELL_ESPRESSIONE = 10,  // an unknown word or text after a whole expression
};

// Longest text (after its blanks are removed) and deepest nesting of parentheses and
// function words that the evaluator accepts; longer or deeper texts get
// ERR_ESPR_FUORI_SCALA instead of exhausting time or stack.
constexpr int LunghezzaMassimaEspressione = 10000;
constexpr int ProfonditaMassimaEspressione = 200;

// Evaluates the text. Returns the value, or 0 whenever errore is not 0. posizione is the
// 1-based index in the rewritten text where reading stopped (one past its end when all of
// it was read, 0 when the text was refused before reading). Both are always written.
// The value is always finite: a domain error or an overflow is reported, never returned.
double ValutaEspressione(const QString& testo, int& posizione, int& errore);

// The message of an error code; any other code leaves messaggio unchanged.
void MessaggioErroreEspressione(int codice, QString& messaggio);

}  // namespace qo
