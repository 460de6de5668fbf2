#pragma once

// The rows and the articles registry kept in step: rows whose code is unknown marked "New"
// and articles created from rows, the quantities of one article summed, quantities changed in
// bulk (sign inverted, the stock quantity added or subtracted), and the articles of the rows
// selected in the registry.

#include "document_lines/grid/grid_to_rows.h"

#include <QString>

namespace qo {

struct ARTC;
struct Documento;
struct ParametriRicalcolo;

// At least one row was marked "New" by the last marking.
extern bool ArticoliNuoviPresenti;
// The items chosen at the last update between rows and registry, one "S" or "N" each.
extern QString SceltaAggiornaDettaglio;
// Back to its start value (AzzeraStatoRigheDocumento calls it).
void AzzeraStatoRigheAnagrafica();

// The article field that holds the document's price: field 6 with discount bands, else by the
// header's list (2..5 fields 7..10, 7 field 28, any other field 6).
int CampoListinoArticolo(const Documento& doc);
// The same for the editor's document.
int CampoListinoArticolo();
// A document row's cells as the rows grid shows them: the numbers in the formats of the
// settings and of the document's type (the quantity, the amount and the packages blank when
// zero), the discounts as their chain, the categories by number and name, the cost plain.
CelleRigaDettaglio CelleRigaDocumento(const Rec_DettFatt2v& rec, int tipo);
// The cells read back into a row of a document of type tipo as the copy of the grid reads them
// (LeggiCelleRiga): the fields the grid shows are the reading's, the rest of the row (pieces,
// measures) is kept; the row's cached article is dropped when its code changed, and its amount
// computed again. True when a number could not be read.
bool ScriviCelleInRiga(const CelleRigaDettaglio& celle, int tipo, ARTC& riga);
// The two copies of the update between rows and registry, for the items whose flag in scelta is
// "S" (1-23 in the order of the update choice: description, default quantity, price, discounts,
// VAT, unit, categories 1-4, cost, extra columns 1-12), rows and articles matched by code
// (perCodice, search kind 6) or by description (kind 4). The rows from their articles: code and
// chosen cells taken again, each row recomputed.
// The rows of doc, each as the grid shows it (CelleRigaDocumento), with the settings of the
// recomputation p; the price (by doc's list and party) and the discount are looked up for doc,
// the quantity is the article's default. True when a number could not be read.
bool RigheDaAnagrafica(Documento& doc, const QString& scelta, bool perCodice,
                       const ParametriRicalcolo& p);
// The editor's form: the grid copied into the document's rows, the rows taken again, the
// grid showing them, the key fields decoded.
void RigheDaAnagrafica(const QString& scelta, bool perCodice);
// The articles from the rows: each chosen cell that is not blank written into its article field
// (a numeric item only when not zero; the price into the field of doc's list), the article
// stored when a field was written. False when the articles registry could not be opened or an
// article could not be written (the copy stops there).
bool AnagraficaDaRighe(const Documento& doc, const QString& scelta, bool perCodice);
// The editor's form: the grid copied into the document's rows, the articles written from them.
void AnagraficaDaRighe(const QString& scelta, bool perCodice);
// The rows' quantities plus segno (+1 or -1) times their article's stock quantity (field 22).
void AggiungiQuantitaArticolo(int segno);

}  // namespace qo
