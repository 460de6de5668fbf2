#pragma once

// The current article of the rows editor (the article of the row being entered) and what is
// read of it: fields, unit of measure, prices by price list and price table, warehouse
// quantities; the counterpart's information line and VAT exemption; the categories of the
// current row; the base of a percentage row.

#include "document_lines/grid/grid_to_rows.h"
#include "registry/archive/archive_context.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace qo {

struct Documento;
struct Rec_TestFatt2v;
struct VoceListinoPersonale;

// The current article: its element, record text and record number, kept together.
struct ArticoloCorrente {
  ELEM* elemento = nullptr;
  REC_254 testo;
  int record = 0;
};
extern ArticoloCorrente ArticoloAttivo;
// The price type the last price look-up used, and whether the price came from a price table
// by quantity or from a promotion in force.
extern int ListinoUsatoRiga;
extern bool PrezzoDaTabellaOk;
extern bool PrezzoPromozioneOk;
// The counterpart's VAT rate ("IVA" field), 0 when none: what the editor read of its
// document's party (MostraInfoCliente).
extern double IvaIntestatario;
// What the header binds of a document's party for its rows: the party's registry (its current
// element is the party), for the placeholders of the rows' texts; its VAT rate, 0 when none or
// "IVA" not ticked; its personal price list as loaded (none: no personal prices or discounts).
struct ParteDocumento {
  RecArchivio* archivio = nullptr;
  double iva = 0.0;
  const std::vector<VoceListinoPersonale>* listino = nullptr;
};
// The party of the editor's document.
ParteDocumento ParteDocumentoAttivo();
// The state above back to its start values (AzzeraStatoRigheDocumento calls it).
void AzzeraStatoArticoloAttivo();

void ImpostaArticoloAttivo(ELEM* elemento);
// The current row's article is known (looked up by its code when none is current); with
// avvisa, an error when it is not in the registry.
bool CercaArticoloRiga(bool avvisa);
QString CampoArticoloAttivo(int campo);
QString CampoArticoloZero(int campo);
double CampoArticoloReale(int campo);
QString CampoArticoloEtichetta(int campo);
// The unit of measure for a document of type tipo (field 95 on the purchase side when not
// blank, else field 4).
QString UnitaMisuraArticolo(int tipo);
// 11 on the sales side, 61 on the purchase side, for a document of type tipo; without the type,
// the editor's document's.
int CampoScontoArticolo(int tipo);
int CampoScontoArticolo();
// The colour of the article's price field of doc's price list.
int ColorePrezzoDocumento(const Documento& doc, int predefinito, bool scuro);
// "(" + each warehouse's quantity ("0" when blank) joined by "/" + ")".
QString QuantitaMagazzini();
// The price tables by quantity apply to the document; without it, to the editor's document.
bool TabellaPrezziAttiva(const Documento& doc);
bool TabellaPrezziAttiva();
// The current article's price table: its internal code with one table per article, else its
// table-number field; true when above 0.
bool ScaglioneArticolo(int& numero);
// The price of the quantity in the current article's price table, in the price format of a
// document of type tipoDoc; empty when no table applies.
QString PrezzoDaTabella(const QString& quantita, int tipoDoc);
// The price text of the current article for a price type on a row of doc (the price table first
// on sales documents); type 8 takes the price type of doc's party for the row's first category.
QString PrezzoArticoloTipo(const Documento& doc, int tipo, const QString& quantita,
                           const QString& categoria);
// The price of the current article for a row of doc: doc's list (bands redirecting to another
// list), the personal price from the list of doc's party, a promotion in force on the sales side.
QString PrezzoArticoloRiga(const Documento& doc, const ParteDocumento& parte, const QString& codice,
                           const QString& quantita, const QString& categoria, bool conPromozione,
                           bool consentiPersonale);
// The label of doc's price list.
QString TestoListinoTipo(const Documento& doc);
// The base of a percentage row r: the amount of the first row above with an amount whose unit
// is not "%" (quantity x price in the price format, with its discount copied to row r, when it
// has one). celleRiga gives the cells of a row above (rows r - 1 down to 1, as typed).
struct BasePercentuale {
  QString prezzo;
  std::optional<QString> sconto;  // the discount row r copies
};
BasePercentuale ImponibileRigaPercentuale(int riga,
                                          const std::function<CelleRigaDettaglio(int)>& celleRiga,
                                          int formatoQuantita, int formatoPrezzo);
// The party's information line and "IVA" box on the "Totali" page.
struct InfoClienteDettaglio {
  bool info = false;  // the information field's text is shown, in its colour
  QString testo;
  QString stile;
  bool ivaVisibile = false;  // "IVA" is shown: the party has a current element and a VAT field
  bool iva = true;           // "IVA" ticked
  QString aliquota;          // the party's VAT field as read
};
// The line and the box for the party's current element (none: nothing shown, "IVA" ticked), the
// party of a document of type tipoDoc (its fields differ between customers and suppliers).
InfoClienteDettaglio InfoClienteIntestatario(int tipoDoc, RecArchivio* archivio,
                                             const ELEM* intestatario);
// "IVA" is ticked unless the party's VAT field reads "N".
bool IvaClienteSpuntata(const QString& campoIva);
// A new document's transport and sundry-cost VAT rates from the party: 0 when "IVA" is not
// ticked, the party's rate when it is and the rate is not zero; else they stay.
void IvaSpeseDaCliente(bool iva, double aliquota, Rec_TestFatt2v& testata);
// The party's data shown; the party's VAT rate read (0 when none) and put into a new document.
void MostraInfoCliente();
// The four category boxes select the current row's categories.
void MostraCategorieRiga();

}  // namespace qo
