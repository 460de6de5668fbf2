#pragma once

// What the balance by code and the analysis of the journal read alike: the active account's
// movements of a period, its five-letter codes, and their parameter files read back.

#include "analysis/charts/analysis_parameters.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace qo {

struct RecMovPn;

// Hands each movement of the active account from da to a to f with the month and year it
// counts in: from the single card, the movements whose date key is in the period (their own
// month and year); otherwise from each month's card, the movements whose day is in the period
// (the card's month and year). A card that cannot be read is passed over; the cards' list is
// emptied at the end.
void PerOgniMovimentoNelPeriodo(const QDate& da, const QDate& a,
                                const std::function<void(const RecMovPn&, int mese, int anno)>& f);

// The first five characters of a code, padded with spaces to five.
QString CodiceCinque(const QString& codice);

// Tells the person "Dati numerici errati" with the file's path when r read a bad number.
void SegnalaNumeriErratiParametri(const LettoreParametriAnalisi& r, const QString& percorso);

// Reads the parameter file percorso: leggi(r, q) fills a copy q of p from the lines, and p takes
// it; a bad number read is told (the rest is read). False, with p unchanged, when the file could
// not be read.
template <typename P, typename Leggi>
bool CaricaParametriDaFile(const QString& percorso, P& p, Leggi leggi) {
  QStringList righe;
  if (!CaricaFileParametriAnalisi(percorso, righe)) return false;
  LettoreParametriAnalisi r(righe);
  P q = p;
  leggi(r, q);
  p = q;
  SegnalaNumeriErratiParametri(r, percorso);
  return true;
}

}  // namespace qo
