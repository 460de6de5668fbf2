#pragma once

// The rows of a monthly (or single) account card as the card window shows them, and their
// reading, totals and saving as plain functions.

#include "cashjournal/journal_files.h"

#include <QList>
#include <QString>

namespace qo {

// The number-format code of cash-journal amounts.
inline constexpr int CodFormatoImportiPn = 12;
// A cash-journal amount in that format (empty for zero when vuotoSeZero).
QString ImportoPn(double v, bool vuotoSeZero);

// One card row as shown: "gg" (or "data" on a single card), "Codice", "Annotazione",
// "Entrate", "Uscite", "N.Progressivo".
struct RigaScheda {
  QString Data;
  QString Codice;
  QString Annotazione;
  QString Entrate;
  QString Uscite;
  QString NumReg;
  bool operator==(const RigaScheda&) const = default;
};

// A stored entry as a row: the date "dd/mm/yyyy" on a single card for an entry with a month,
// else the two-digit day; amount placed by its code, blank when zero; number blank when 0.
RigaScheda RigaDaMovimento(const RecMovPn& mov, bool schedaUnica);
// The amount put in the column of the code: "Entrate" for E, none for X, "Uscite" otherwise.
void SistemaColonneImporto(RigaScheda& riga);
// A row is stored when its code and annotation, joined, are not blank.
bool RigaDaSalvare(const RigaScheda& riga);

struct TotaliScheda {
  double entrate = 0;
  double uscite = 0;
  bool importoErrato = false;
};
// The sums of "Entrate" and "Uscite" over the first k rows.
TotaliScheda CalcolaTotaliScheda(const QList<RigaScheda>& righe, int k);

// The entries the rows make on the card of that month and year. A row whose day (monthly card)
// or date (single card) is not one stops the conversion: rigaErrata is its index (else -1).
// A non-numeric amount counts as 0 and sets numeroErrato.
struct MovimentiScheda {
  QList<RecMovPn> movimenti;
  double entrate = 0;
  double uscite = 0;
  int rigaErrata = -1;
  bool numeroErrato = false;
};
MovimentiScheda MovimentiDaRighe(const QList<RigaScheda>& righe, bool schedaUnica, int mese,
                                 int anno);

// The rows of the active account's card of that month and year (sorted by date and number);
// false when the card exists but cannot be read whole (the fault reported).
bool CaricaRigheScheda(int mese, int anno, QList<RigaScheda>& righe);
// Writes the rows as the active account's card and, on a monthly card, the month's slot of
// its yearly balances (re-read from disk just before). A bad day or date refuses the whole
// save with "data errata" and gives the row in rigaErrata; nothing is written then.
bool SalvaRigheScheda(const QList<RigaScheda>& righe, int mese, int anno, int& rigaErrata);

}  // namespace qo
