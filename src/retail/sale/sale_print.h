#pragma once

// Printing a retail sale: the text listing built for the text print preview, and the header
// and rows handed to the module print (preview, printer, PDF).

#include "printing/text/text_print.h"
#include "retail/sale/sale_rows.h"

#include <QString>
#include <QStringList>

#include <array>

namespace qo {

class FinestraVendita;
struct Documento;
struct Rec_TestFatt2v;
struct StatoVendita;
struct TotaliVendita;

// The listing's table: row 0 the titles, then every row of the sale (used or not) with its
// number or "New" at position 0 and its texts at 1..28, as the sale's grid shows them.
TabellaTesto TabellaStampaVendita(const RigheVendita& righe,
                                  const std::array<QString, NumColonneVendita>& titoli);

// The text of the listing written into the text print preview with the column mask: the
// blank lines before, then for each copy the window caption, the sale line, the customer block
// with "St. dati cliente", the rows, blank lines up to the settings' minimum length, the
// closing line and "Totale: ", six blank lines between copies. Returns the table the rows were
// written from (its headings offered by the preview's "Parametri").
TabellaTesto CompilaTestoVendita(FinestraVendita& f, const QString& maschera);

// The header fields of the module print from the sale: name, address, town, province, postcode
// and zone, the number and its text, the date, the totals; the tax code (16 characters or
// more) or else the VAT number from "Cod.F.".
void TestataStampaVendita(const StatoVendita& stato, const TotaliVendita& totali,
                          const QString& numeroTesto, Rec_TestFatt2v& t);

// The sale as the document the module print takes: the totals computed again, the current
// document header cleared and the customers and suppliers archives without current element,
// the header of TestataStampaVendita and every used grid row.
Documento DocumentoStampaVendita(FinestraVendita& f);

// The module file of the chosen radio button with the extension "Pdp", found in the archives
// folder, else in the modules folder.
QString PercorsoModuloVendita(const FinestraVendita& f);

}  // namespace qo
