#pragma once

// The tools of the statement window that work on the statement being shown: the balance
// carried forward over old movements, the search for duplicate movements, a compact multiple
// collection split into one movement per document, and the average days of payment. Plain
// routines on the movement list and on the program's grid; nothing is written to the files
// (the window's save does that).

#include "receivables/statements_ledger.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace qo {

namespace platform {
class Griglia;
}

// "Cancella le registrazioni": 'tutte', 'in dare', 'in avere'.
constexpr int CancellaTutteEC = 0, CancellaInDareEC = 1, CancellaInAvereEC = 2;

// The warning labels, the button's caption and hint of "Calcola Saldo".
struct TestiCalcolaSaldoEC {
  QString s1, s2, pulsante, suggerimento;
};
TestiCalcolaSaldoEC TestiCalcolaSaldo(int cancella, bool riporta);

// What the carry forward did.
struct RiportoSaldoEC {
  double dare = 0.0;            // the cleared debit
  double avere = 0.0;           // the cleared credit
  double saldo = 0.0;           // cleared credit − cleared debit
  bool movimentoSaldo = false;  // a balance movement stands in the list
  bool aggiunto = false;        // it was added, no cleared movement being left to hold it
};
// Clears the debit and/or credit (as cancella says) of every movement dated on or before
// dataSaldo and removes the movements left with neither. With riporta and a balance other
// than 0 the first movement so emptied becomes the balance movement ("Saldo precedente",
// "Totale Dare" or "Totale Avere") dated dataSaldo; when none was emptied a new one is put
// after the movements up to that date, so the cleared amounts are never lost.
RiportoSaldoEC RiportaSaldoEC(QList<NodoEstrConto>& lista, const QDate& dataSaldo, int cancella,
                              bool riporta);

// The boxes of the duplicate check and the grid columns they compare: "Data", "N.Documento",
// "Operazione", "Dare", "Avere", "Riferimento", "Anno", "Bollettario".
constexpr int NumControlliDuplicatiEC = 8;
inline constexpr int ColonneDuplicatiEC[NumControlliDuplicatiEC] = {0, 1, 2, 3, 4, 6, 7, 8};
// The first pair of rows (i below j, i with an operation text) whose checked columns hold equal
// texts; false when there is none.
bool CercaDuplicatiEC(const platform::Griglia& griglia,
                      const bool controlli[NumControlliDuplicatiEC], int& i, int& j);

// A multiple collection or payment ("Inc. 12-15 del 03/04/2026") split per document.
struct IncassoMultiploEC {
  QString errore;              // shown, nothing split
  QList<QStringList> righe;    // the single movements, ten cells each, in the order of the numbers
  QString prefisso, resto;     // for the emptied row's text
  QString importoRiga;         // the amount text of the collection row
  double somma = 0.0;          // the amounts of the single movements
  bool totaliDiversi = false;  // beyond ToleranzaConfronto
};
// Splits the collection of row riga (its amount in "Avere" for customers, "Dare" for
// suppliers): each number between prefix and suffix names the nearest invoice above it (same
// "N.Doc.", empty amount column), which gives one movement dated as the collection with the
// invoice's amount as its collected amount.
IncassoMultiploEC RicavaIncassoMultiploEC(const platform::Griglia& griglia, int riga, bool clienti,
                                          const QString& prefisso, const QString& suffisso,
                                          const QString& operazione);
// The row riga keeps only the text prefix + rest + " Totale Euro " + its amounts, which are
// emptied; the single movements are inserted before it in their order and "N. Prog." is
// renumbered with the row numbers.
void AggiornaIncassoMultiploEC(platform::Griglia& griglia, int riga, const QString& prefisso,
                               const QString& resto, const QList<QStringList>& righe);

// The average days of payment of the invoices dated within da..a (CodificaData keys): "Media
// Pag. giorni " + days, "Non rilevabile", "Pag. anticipato" or "Pag. a vista".
QString StatistichePagamentiEC(const platform::Griglia& griglia, bool clienti, int da, int a);

}  // namespace qo
