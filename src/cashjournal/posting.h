#pragma once

// Posting into the cash journal: RegistraPrimaNota is the one way any part of the program adds
// a registration; RegistraSuConto writes one entry on one account's card and keeps the
// account's monthly balances; the counter-entry goes on the account "Incassi / Pagamenti".

#include <QString>

namespace qo {

struct Documento;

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

// Writes one entry (or, given the document righe, one per row of it) on the card of account n
// for that month and year and adds the amount to the account's balance of the month. False
// when nothing
// was written: account below 1 or not in the accounts file, code and description blank with a
// zero amount, lock refused, or a file that could not be written (reported; the card and the
// balance file are left as they were).
bool RegistraSuConto(int giorno, int mese, int anno, int conto, int numReg, const QString& codice,
                     const QString& descrizione, double importo, const Documento* righe);

// Posts a registration of the document doc and, with contropartita, its counter-entry on
// ContoIncassiPagamenti. conto 0 takes the number from the first three characters of
// testoConto. righe splits it over doc's rows (in rows mode). modoRif: 0 none, 1 doc's tag
// "E", 2 its tag "P". True when the registration itself was written; otherwise the account is
// listed in ContiNonRegistrati.
bool RegistraPrimaNota(const Documento& doc, int giorno, int mese, int anno, int conto,
                       const QString& codice, const QString& descrizione, QString testoConto,
                       double importo, bool contropartita, bool incasso, bool senzaSuffisso,
                       bool avvisoZero, bool righe, int modoRif, QString& testoUscita);
// The same for a registration of no document: one entry, no tag.
bool RegistraPrimaNota(int giorno, int mese, int anno, int conto, const QString& codice,
                       const QString& descrizione, QString testoConto, double importo,
                       bool contropartita, bool incasso, bool senzaSuffisso, bool avvisoZero,
                       QString& testoUscita);

// Warns when the counter-entry account or codes, or with cash-basis VAT its account or codes,
// are not set.
void ControllaContiIncPag();

// A run of registrations (a multiple collection posts thousands): the registration counters
// and the accounts' yearly balances are kept in memory from IniziaSerieRegistrazioni and each
// of their files is written once by ConcludiSerieRegistrazioni, the same bytes as one posting
// after another would leave. The cards are appended as each registration is made. When the
// counters cannot be written, every card entry of the run is taken back; when a balance file
// cannot be written, the entries of the cards that it sums are: a card and its balances stay in
// step. False, with the error shown, when anything was taken back; numeriSalvati (when given)
// tells whether the counters were written.
// A run may also live inside an act (a batch of sales posted together): it is then concluded
// before the act, so that the counters and balances are written with the act's other changes,
// or abandoned when the act is undone. With schedeInMemoria (only inside an act) the cards'
// entries too wait in memory, and each card is appended once when the run is concluded: an
// entry of the run is on its card only then, and a card that cannot be written fails the run.
void IniziaSerieRegistrazioni(bool schedeInMemoria = false);
bool ConcludiSerieRegistrazioni(bool* numeriSalvati = nullptr);
// Gives a run up without writing anything: the counters' lock released, the counters and
// balances kept in memory dropped, the cards left as they are (the act being undone puts them
// back). The counters in memory are the caller's to put back.
void AbbandonaSerieRegistrazioni();

}  // namespace qo

namespace qo {

// Removes the first entry of that day on account n's card of the month whose description
// contains the text and whose code is the code (every such entry, whatever the code, when the
// registration was written in rows mode); when none matched, the tag "E" of the document doc
// is searched on that card. True when something was removed.
bool CancellaRegPrimaNota(const Documento& doc, int giorno, int mese, int anno, int conto,
                          const QString& codice, const QString& descrizione, bool tutte);
// The same for a registration of no document: no tag is searched.
bool CancellaRegPrimaNota(int giorno, int mese, int anno, int conto, const QString& codice,
                          const QString& descrizione, bool tutte);
// Removes, on the active account's card of that month and year, every entry whose description
// contains the text (passed trimmed and upper-cased). True when something was removed.
bool CancellaRegSchedaTesto(int mese, int anno, const QString& testo);
// The same over the months from the first to the last (0: the working month and year) of the
// account of codiceConto (when given and conto is 0 or less) or account conto.
bool CancellaRegContoPeriodo(int primoMese, int primoAnno, int ultimoMese, int ultimoAnno,
                             int conto, const QString& testo, const QString& codiceConto);
// The same on every account in use, from the month before the given one.
bool CancellaRegTuttiConti(int mese, int anno, int ultimoMese, int ultimoAnno,
                           const QString& testo);
// The sum of the amounts of the entries of that day and code on account n's card.
double SommaRegGiornoCodice(int giorno, int mese, int anno, int conto, const QString& codice);
// The balance of a monthly-card account before that day of the year.
double SaldoContoAlGiorno(int giorno, int mese, int anno, int conto);

}  // namespace qo
