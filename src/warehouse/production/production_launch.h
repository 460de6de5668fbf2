#pragma once

// The production launch ("Lancio della Produzione"): the products are loaded into the
// warehouse (movement kind 6) and their components unloaded (kind 7, the stock update
// exploding each product's bill level by level), and the launch is recorded in the history
// file "LancProd.log".

#include "documents/store/document.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace qo {

struct DatiLancioProduzione {
  QString descrizione;            // the movements' party name (Edit1)
  int numero = 0;                 // the production number: "Pd" + number in the movements
  QDate data;                     // the movements' date
  int tipoDoc = 0;                // the type and reference tag of the document the production
  QString marcatore;              // comes from, passed to the stock update
  bool giacenzaNegativa = false;  // warn about a stock below zero during the launch
  QStringList codici;             // every code of the articles grid, for the history line
};

// The history line: description, " N. ", number, " del ", the date, " Artc. ", every code
// followed by ", ".
QString RigaStoricoProduzione(const DatiLancioProduzione& d);

// Posts the rows (rows of zero quantity left out): kind 6, then kind 7, then the history
// line in the module log and in "LancProd.log". False when a stock update failed (the person
// was told what was and was not recorded).
bool EseguiLancioProduzione(const RigheDocumento& righe, const DatiLancioProduzione& d);

}  // namespace qo
