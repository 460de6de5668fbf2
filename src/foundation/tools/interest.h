#pragma once

// The interest calculator's computation: interest on an amount between two dates at a
// yearly rate, simple, or compounded once a year when asked and the period exceeds a year.

#include <QDate>
#include <QString>

namespace qo {

struct DatiInteressi {
  QString importo;  // read with CodFormatoImporti
  QString tasso;    // yearly percent, read with code 30
  QDate dal;
  QDate al;
  bool capitalizza = false;
};

struct RisultatoInteressi {
  bool errore = false;  // the amount or the rate could not be read
  int giorni = 0;       // 0 when "al" is earlier than "dal"
  double anni = 0;      // the difference of the years on the same day and month, else giorni / 365
  double totale = 0;    // capital plus interest, rounded to the amount code
  double interessi = 0;
  QString testoGiorni;     // giorni + " giorni"
  QString testoAnni;       // "(" + anni with code 10 + " anni)"
  QString testoTotale;     // CodFormatoImporti, empty when zero
  QString testoInteressi;  // CodFormatoImporti, empty when zero
};

RisultatoInteressi CalcolaInteressi(const DatiInteressi& dati);

}  // namespace qo
