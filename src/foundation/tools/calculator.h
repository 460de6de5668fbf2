#pragma once

// The calculator's routines: the result's number-format code from the decimals choice, one
// calculation of an expression, bringing a value into the expression and the lines of the
// paper roll. The window (calculator_window.h) only wires them to its keys.

#include <QString>
#include <QStringList>

namespace qo {

// The paper roll's file name in the temporary folder.
inline const QString FileRotoloCalcolatrice = QStringLiteral("RotoloCalcolatrice.txt");

// Items of the decimals choice, each with its leading blank.
QStringList VociDecimaliCalcolatrice();
// The 18 lines of the function list.
QStringList FunzioniCalcolatrice();

// The result's format code: 1 with "decimali " off or " nessuna" chosen, then 21, 10, 13, 16,
// 25, 29 for the items from " 1 cifra" to " 8 cifre".
int CodiceFormatoCalcolatrice(bool decimali, int indice);

struct EsitoCalcolo {
  QString espressione;  // the text as calculated: controls removed, trimmed
  double valore = 0;
  int errore = 0;  // the evaluator's error code, 0 for none
  QString messaggio;   // the evaluator's message when errore is not 0
  QString risultato;   // valore written with the format code, not blank when zero
};
// The calculation step: a plain number under the code, else the expression evaluator.
EsitoCalcolo CalcolaEspressioneCalcolatrice(const QString& testo, int codice);

// The value (dots and blanks removed) appended to an expression ending in "(", "*", "+",
// "-", "/", "[", "^" or "{"; otherwise it replaces the expression.
QString PortaValoreInEspressione(const QString& espressione, const QString& valore);

// The roll's lines for a calculation: expression + "=" + result, and ">>> Errore >>> " +
// message after a failed one. None for a blank expression.
QStringList RigheRotoloCalcolo(const EsitoCalcolo& esito);

}  // namespace qo
