#pragma once

// The balances of the cash-journal accounts as the balances windows show them: the twelve
// months of one account for a year, and the entries and exits of every account up to a month.
// Every figure is recomputed from the cards, so that a stale balances file never shows.

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

// Makes the account with that description the active account, rebuilds its balances file for
// the year from its monthly cards and leaves the twelve months of the year in TotEntrate and
// TotUscite. A single-card account has its figures summed from its single card, row by row, by
// the month of each row of that year. False when a card or the balances file could not be read
// whole (the fault was shown; the totals then read as what could be read).
bool CalcolaSaldiMensiliConto(const QString& descrizione, int anno);

// The rows of the monthly table from TotEntrate and TotUscite: the title row, then twelve
// months (or four quarters "1°" .. "4°") and the "Totale" row. Every cell is right-aligned in
// 14 characters; amounts in the cash-journal format, blank when zero. The months' figures are
// rounded to the format in TotEntrate and TotUscite.
std::vector<QStringList> RigheSaldiMensili(bool trimestrale);

// Entries and exits of account n (code as in the accounts file) from January of the year to
// month mese. A single-card account sums its single card from 1 January of the year
// (soloAnno) or from the card's first row, up to the 31st of that month; the others have their
// balances file rebuilt from the year's cards first. Leaves SchedaUnicaOk as it found it.
struct SaldoContoTotale {
  double Entrate = 0.0;
  double Uscite = 0.0;
};
SaldoContoTotale CalcolaSaldoTotaleConto(int n, const QString& codice, int anno, int mese,
                                         bool soloAnno);

// The group letter of a "tot." cell: its text followed by "A", trimmed, first character (so
// an empty cell counts in group A).
QChar LetteraGruppoSaldi(const QString& cella);
// The stored groups text from the cells: one character per cell, the first of the trimmed,
// upper-cased cell or "." for an empty one, padded with blanks to righe characters.
QString TestoGruppiSaldi(const QStringList& celle, int righe);

}  // namespace qo
