#pragma once

// What an article puts into a row of the rows grids that the retail sale window and the goods
// loading window share: the further description lines, the additional columns, the initial
// quantity, the discount by quantity thresholds, the fields the "update the rows from the
// archive" choice offers, and the texts of a row that a new article takes. Each window reads
// its own cells and article fields and passes them here; the windows differ in which article
// fields they read, which they keep as their own.

#include "registry/tables/grid_helpers.h"
#include "warehouse/goods_settings/row_commands.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

namespace qo {

struct ELEM;

// The lines of the article's description after the first (the fields after the description,
// up to the articles registry's lines per document description), up to the first blank one.
QStringList DescrizioniSeguentiArticolo(const QString& chiaveArticolo);

// The cell of additional column i (1..12) of a row from the article's field of that column:
// the field's text, or the editor's initial value of the column when the field is blank.
QString ValoreColonnaAggiuntiva(const QString& campoArticolo, int i);

// The initial quantity of a row: the article's default quantity field in the quantity format,
// or the editor's initial quantity when the field is blank.
QString QuantitaInizialeArticolo(const QString& campoQuantita);

// The discount of a quantity from the article's blank-separated thresholds and discounts: the
// discount of the first threshold not below the quantity, or of the last one read; 0 with no
// thresholds. errore is raised by a threshold or a discount that cannot be read.
double ScontoSoglieQuantita(double quantita, const QStringList& soglie, const QStringList& sconti,
                            bool& errore);

// The fields offered by "update the rows from the archive", "|"-separated: description,
// default quantity, price, discounts, VAT and unit, the four category kinds, with costo the
// purchase cost, then the twelve additional columns.
QString CampiAggiornaDettaglio(const std::array<int, 4>& tipiCategoria, bool costo);
// Whether field i (1-based) of that list was chosen: every field when scelta is empty, else
// the fields marked "S".
bool CampoAggiornaScelto(const QString& scelta, int i);

// The articles chosen (ValidoSel), from the list's current element or else from its first, put
// into the rows from rigaCorrente on while rows remain (the count read again after each, as
// inRiga may add rows), each through inRiga(element, row, last filled row, without-code flag),
// which moves the row on; with soloCorrente only the first. False (nothing done) outside the
// rows or without the articles registry; else riga is the row to make current (the last filled
// one, within the rows) and senzaCodice tells whether an article without code was put in.
bool InserisciArticoliScelti(RigheDiCelle righe, int rigaCorrente, bool soloCorrente,
                             const std::function<void(ELEM*, int&, int&, bool&)>& inRiga, int& riga,
                             bool& senzaCodice);
// The notice that an article without code is not moved in the warehouse.
void AvvisaArticoloSenzaCodice();

// A code that is no article's, looked up with the search by code (only articles with a
// positive quantity with soloQtaPositiva): true when the person chose one, which is the
// articles list's current element; conCandidati tells whether the search had any.
bool ScegliArticoloPerCodice(const QString& codice, bool soloQtaPositiva, bool& conCandidati);

// A new article from a typed code: the code preset in the article's fields the options name
// (articolo the article code, barre the bar code, fornitore the supplier's code; with none of
// them, the bar code for a valid EAN and the article code otherwise). Nothing for a blank code.
void PreimpostaCodiceNuovoArticolo(const QString& codice, bool articolo, bool barre,
                                   bool fornitore);
// The internal code of the articles list's last element (0 for none), and after the record
// editor the list's last element when its internal code differs (an article was added), else
// null: the editor may load the list again, so elements are compared by their internal code,
// never by their address.
std::int32_t UltimoArticolo();
ELEM* ArticoloAggiunto(std::int32_t ultimo);

// The logical columns of a rows grid that a new article's texts come from.
struct ColonneRigaArticolo {
  int codice, descrizione, sconto, prezzo, iva, um, categoria1, aggiuntiva1;
};
// The texts of row riga for a new article (TestiRigaNuovoArticolo, the code fields' choice
// left to the caller): the description continues on the rows below while their code is
// blank, up to the articles registry's lines per document description. cella(colonna, riga)
// reads a cell by logical column; righe is the grid's row count.
TestiRigaNuovoArticolo TestiRigaCelle(const std::function<QString(int, int)>& cella,
                                      const ColonneRigaArticolo& colonne, int righe, int riga);

}  // namespace qo
