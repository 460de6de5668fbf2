#pragma once

// The printable values of a document: for each catalogue entry of a section (header, rows,
// totals, additional data, party, customisable data, e-invoice, bill of materials), the text
// an item of a print layout prints in its place and a reference in a text is replaced by.
// Values are formatted and trimmed; an empty text prints nothing. They are computed from a
// Documento and from the running state of the print (partials, ditto marks, gift VAT, the
// second currency), which the print entry resets at the start of each document.

#include <QString>

namespace qo {

struct ARTC;
struct Documento;
struct ELEM;
struct RecArchivio;

// What the person chose not to print in the document output window (" Non stampare ... ").
struct OpzioniStampaDocumento {
  bool NonStamparePrezzi = false;  // "i prezzi"
  bool NonStampareTotali = false;  // "i totali"
  bool NonStamparePeso = false;    // "il peso"
};

// The running state of one document's print.
struct StatoValoriStampa {
  // Partial totals of Dettaglio entries 3 (quantity), 7 and 9 (amounts).
  double ParzialeQuantita = 0, ParzialeImporto1 = 0, ParzialeImporto2 = 0;
  // For the ditto marks; cleared at the start of every page.
  QString CodicePrecedente, DescrizionePrecedente;
  // The VAT of the gift rows: TOT_IMPOSTA beyond the four summary lines.
  bool OmaggioIvaOk = false;
  double ImportoIvaOmaggio = 0;
  // Taxable and tax in the second currency, prepared before the totals are printed.
  double Imponibile2 = 0, Imposta2 = 0;
  bool NonArrotondatoOk = false;
};

extern OpzioniStampaDocumento OpzioniStampaDoc;
extern StatoValoriStampa StatoValori;
// The page being printed (Testata entries 13 and 35).
extern int NumeroPagina;
// The party's registry and element for the AN entries (the customers for sales, the
// suppliers otherwise), chosen by the print entry; no element: the entries are empty.
extern const RecArchivio* ArchivioIntestatarioStampa;
extern const ELEM* ElementoIntestatarioStampa;
// The returnable-containers summary must be rebuilt into the customisable data before the
// next CH entry is read.
extern bool RiepilogoVuotiDaRicostruire;

// The start of a document: partials at 0, no previous row, the gift VAT computed.
void IniziaValoriDocumento(const Documento& doc);
// The start of a page: ditto marks start again.
void IniziaPaginaValori();
// Before the totals of the final block: taxable and tax converted, not rounded yet.
void PreparaSecondaValuta(const Documento& doc);

// x times the exchange rate held in the additional-data row RigaCambio (1-33), else x in lire.
double ImportoInSecondaValuta(const Documento& doc, double x);
// The print price of a row of a document of the type: PRZ with VAT added or removed to match
// ImportiIvaCompresaOk, rounded to the price format while the rounding switch is on.
double PrezzoRigaStampa(int tipo, const ARTC& riga);
// Price x quantity x discount factor.
double ImportoRigaStampa(int tipo, const ARTC& riga);

QString ValoreTestata(const Documento& doc, int n);                        // TS 1-43
QString ValoreDatoAggiuntivo(const Documento& doc, int n);                 // TD 1-33
QString ValoreDettaglio(const Documento& doc, int n, const ARTC& riga, bool importi);  // DT
QString ValoreTotali(const Documento& doc, int n);                         // TT 1-63
QString ValoreAnagrafica(int n);                                           // AN
// CH: entry n of the customisable data; when the returnable-containers summary is marked
// for rebuilding, it is first rebuilt from the document's containers and the key table
// written, and the mark cleared.
QString ValoreChiave(const Documento& doc, int n);
QString NomeCategoriaStampa(int tipo, int codice);

// The globals of this file back to their start values (AzzeraStatoModuloDocumento calls it).
void AzzeraStatoValoriStampa();

}  // namespace qo
