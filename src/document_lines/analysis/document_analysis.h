#pragma once

// The cost analysis of a document's rows ("Analisi Documento"): for each row the net price,
// amount, last cost, total cost, profit, mark-up and margin, optionally grouped by article
// code, with totals and averages. On a purchase document the same columns read as the
// increase of the purchase cost over the article's last cost. The analysis works on the rows
// it is given and never changes them; applying a price list changes the rows given to it.

#include "documents/store/document.h"

#include <QStringList>

#include <vector>

namespace qo {

inline constexpr int ColonneAnalisi = 12;

struct OpzioniAnalisi {
  bool vendita = true;      // sales document (else purchase)
  bool raggruppa = false;   // one grid row per article code
  bool totali = true;       // "Totali" and "Valori Medi" rows after the rows
  bool importiZero = false; // rows whose amount is zero are analysed too
  // Prices and costs as the settings hold them (VAT included or not).
  bool prezziIvaCompresa = false;
  bool costiIvaCompresa = false;
};

// The twelve headings of the grid's row 0 for a sales or a purchase document.
QStringList IntestazioniAnalisi(bool vendita);

// The analysis grid below its headings: one row of twelve cells per analysed row (or per code
// when grouping), then, with totals, an empty row, "Totali" and "Valori Medi". Numbers are
// written with the settings' formats and empty when zero.
std::vector<QStringList> CalcolaAnalisiDocumento(const RigheDocumento& righe,
                                                 const OpzioniAnalisi& opzioni);

// Price list n (1 to 5) into the rows: each row with a code whose article is found takes as
// its price the article's price of that list (0 when it cannot be read). The number of rows
// whose price changed.
int ApplicaListinoAnalisi(RigheDocumento& righe, int listino);

}  // namespace qo
