#pragma once

// The choice of a due-date book and of a filter over its due dates (dates, paid state, a
// phrase, a kind), and the automatic views over every book: today's, the week's, the month's
// due dates, the start-up reminder and the falling-due ones.

#include "receivables/due_date_files.h"

#include <QString>

namespace qo {

// The last book chosen (code as four digits and description); the openings after a view take
// the current book from it.
extern QString UltimoScadenzario;
extern QString DescrUltimoScadenzario;
// Set at start: the first openings make the last used book current.
extern bool UltimoScadenzarioDaUsare;
// The state above back to its start (AzzeraStatoScadenze calls it).
void AzzeraStatoSceltaScadenzario();

struct FiltroScadenze {
  enum Date { Qualsiasi, DaData, FinoAData };
  Date date = Qualsiasi;
  int da = 0;        // CodificaData31 keys
  int a = 99999999;  // "a data" unticked: no upper end
  int fino = 0;
  int pagate = 0;     // 0 "tutte", 1 "pagate", 2 "non pagate"
  bool tipo = false;  // "Ricerca tipo:"
  QString testoTipo;  // compared as typed (capitals, not trimmed)
  bool diverso = false;
  bool frase = false;  // "Ricerca frase:"
  QString testoFrase;  // trimmed and upper-cased before the search
};

bool ScadenzaCorrisponde(const RecGSCA& s, const FiltroScadenze& f);
// Recomputes the keys, then marks the entries of the loaded book: in view and edit use the
// entries that do not match are hidden; in delete use the matching ones are removed from the
// list. Returns the entries left shown (view) or removed (delete).
int FiltraScadenze(const FiltroScadenze& f, bool cancella);

// The book whose description equals the text (both upper-cased), first in list order; -1 when
// none.
int CercaScadenzario(const QString& descrizione);
// Makes the book of the list position current (its code and description).
void ImpostaScadenzarioCorrente(const CodS& s);

// The date range of an automatic run of type 1 today, 2 week, 3 month, 4 start-up reminder,
// 5 falling due, from the working date: for 4 and 5 from ggDopo days back to ggPrima days ahead.
void IntervalloAutomatico(int tipo, const CodS& s, int& da, int& a);
// Whether an automatic run looks at the book: another user's book is skipped while access is
// controlled by user name; the reminder runs skip books whose reminder is off.
bool ScadenzarioNellEsecuzione(int tipo, const CodS& s);
// The help page of the mode.
QString PaginaHelpScadenze(bool vista, bool cancella, int tipo);

}  // namespace qo
