#pragma once

// The plain parts of the row commands that the retail sale window and the goods loading window
// share: inserting and deleting a row, the first duplicated code, VAT added to or taken from a
// price, an inverted quantity, the rows of new articles. They work on the rows (a grid or the
// records a window's grid shows) or on texts the window reads and writes back.

#include "registry/tables/grid_helpers.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace qo {

// Row r (> 0) emptied after moving rows r..second-to-last down by one, in columns
// 1..colonne - 1; column 0 is left to the caller's numbering. Nothing for r < 1.
void InserisciRigaCelle(RigheDiCelle righe, int r, int colonne);
// Rows after r moved up by one in columns 1..colonne - 1 and the last row emptied. Nothing for
// r < 1.
void CancellaRigaCelle(RigheDiCelle righe, int r, int colonne);

// The index of the first code (blank codes skipped) that a later code equals, -1 when none.
qsizetype PrimoCodiceDuplicato(const QStringList& codici);

// The price with the VAT of the rate taken out (togli) or added: price / (1 + rate/100) or
// price x (1 + rate/100), unrounded.
double PrezzoAggiungiTogliIva(double prezzo, double aliquota, bool togli);

// The quantity text with its sign changed in the quantity format; false (text unchanged) when
// the quantity is zero or blank. errore is raised by a number that cannot be read.
bool InvertiTestoQuantita(QString& testo, int codiceFormato, bool& errore);

// The texts of a row that a new article takes: the code, the description and its continuation
// lines, the discount, the price of the active list, VAT, unit, the four category cells (kinds
// 6, 3, 4, 5) and the twelve additional cells ([1..12]); which code fields the code goes to.
struct TestiRigaNuovoArticolo {
  QString codice;
  QStringList descrizioni;
  QString sconto, prezzo, iva, um;
  std::array<QString, 4> categorie;
  std::array<QString, 13> aggiuntive;
  bool riportaArticolo = false;
  bool riportaBarre = false;
  bool riportaFornitore = false;
};
// The preset values of the new-article editor from a row (the price into the field of the
// active list: 6, 7..10 for lists 2..5, 28 for the last cost; 6 in the discount mode "a
// fasce"). False when the code is already an article and the person refuses to create another.
bool PreimpostaArticoloDaRiga(const TestiRigaNuovoArticolo& riga, int listino);

// Rows 1..usate whose code (codice(r), trimmed) is not blank and no article's show "New" at
// position 0 (the others their number); mostraNuove, when given, is called once some row shows
// "New", before anything is asked, for the window to show the marks. With crea and after
// "Confermi la creazione di " n " art.", each such row gets its number back and creaRiga(r)
// makes its article. Returns how many rows show "New".
int CreaArticoliNuoviRighe(RigheDiCelle righe, int usate, const std::function<QString(int)>& codice,
                           bool crea, const std::function<void(int)>& creaRiga,
                           const std::function<void()>& mostraNuove = nullptr);

}  // namespace qo
