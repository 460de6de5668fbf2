#pragma once

// The support-call log ("Hot Line") as the record editor opens it for a customer: the log
// window with its totals, and the search that prints a customer's summary.

#include <QString>

#include <array>

namespace qo {

// The totals the log computes for a customer.
struct TotaliHotLine {
  int tipo = 0;                     // log kind (5, 6 or 9)
  int numero = 0;                   // calls
  int secondi = 0;                  // time used
  int secondiDisponibili = 0;       // time bought
  double residuo = 0.0;             // amount left
  QString codice;                   // the log's code text
  QString dataRiferimento;          // "dd/mm/yyyy", empty when the log gives none
  std::array<double, 9> importi{};  // further amounts of the log
};

// Opens the log (modo 1 the log, 0 its search, 3 only the totals) for a customer; true when
// confirmed, the totals in totali.
bool ApriHotLine(int modo, int tipo, const QString& destinazione, const QString& utente,
                 const QString& campo6, const QString& codice, TotaliHotLine& totali);
// Searches the log of a customer and prints its summary; true when the summary was mailed.
bool RiepilogoHotLine(const QString& codice, const QString& destinazione, const QString& campo6,
                      bool stampa, const QString& campo15, const QString& utente);

}  // namespace qo
