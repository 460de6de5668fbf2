#pragma once

// Posting into the cash journal: RegistraPrimaNota is the one way any part of the program adds
// a registration; RegistraSuConto writes one entry on one account's card and keeps the
// account's monthly balances; the counter-entry goes on the account "Incassi / Pagamenti".

#include <QString>

namespace qo {

// For every registration that could not be written: a blank and the account text in double
// quotes. Callers empty it before a batch of postings and report it afterwards.
extern QString ContiNonRegistrati;
// Set by SommaRegGiornoCodice when an entry matched.
extern bool RegTrovataOk;
// The two globals above back to their start values (AzzeraStatoPrimaNota calls it).
void AzzeraStatoRegistrazioni();

// Trimmed and upper-cased; a leading "+" becomes "E" and "-" "U"; with padding a 3-character
// code gets "00" and a 2-character one "000" after its first letter.
QString NormalizzaCodMov(const QString& codice, bool completa);
// The code's first character, trimmed and upper-cased, is "E".
bool CodMovEntrata(const QString& codice);

// Writes one entry (or one per document row in rows mode) on the card of account n for that
// month and year and adds the amount to the account's balance of the month. False when nothing
// was written: account below 1 or not in the accounts file, code and description blank with a
// zero amount, lock refused, or a file that could not be written (reported; the card and the
// balance file are left as they were).
bool RegistraSuConto(int giorno, int mese, int anno, int conto, int numReg, const QString& codice,
                     const QString& descrizione, double importo, bool righe);

// Posts a registration and, with contropartita, its counter-entry on ContoIncassiPagamenti.
// conto 0 takes the number from the first three characters of testoConto. modoRif: 0 none,
// 1 the current document's tag "E", 2 its tag "P". True when the registration itself was
// written; otherwise the account is listed in ContiNonRegistrati.
bool RegistraPrimaNota(int giorno, int mese, int anno, int conto, const QString& codice,
                       const QString& descrizione, QString testoConto, double importo,
                       bool contropartita, bool incasso, bool senzaSuffisso, bool avvisoZero,
                       bool righe, int modoRif, QString& testoUscita);

// Warns when the counter-entry account or codes, or with cash-basis VAT its account or codes,
// are not set.
void ControllaContiIncPag();

}  // namespace qo
