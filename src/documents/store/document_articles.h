#pragma once

// Articles and counterparts of documents: finding an article of the articles registry by
// a typed, scanned or stored code, completing a row from its article, prices and price
// checks, committed and ordered quantities, picking extra row values from tables, and
// finding or preparing the counterpart of the current header in its registry.

#include "documents/store/document_records.h"
#include "registry/archive/archive_context.h"

#include <QString>

namespace qo {

struct Documento;
class RigheDocumento;

// The article that stands for goods not kept in stock.
inline constexpr const char* CodiceArticoloNoMag = "ART-NO-MAG";

// Quantity of the packaged code read last by CercaArticoloLetto (1 for a plain code).
extern double QtaConfezioneLetta;
// Number-format code of weights (ImpostaFormatoPeso).
extern int CodFormatoPeso;
// Keys of the last warnings given, so that the same row is not warned twice in a row:
// the stock warning (the code), the sale-below-cost check and the minimum price and
// maximum discount check.
extern QString UltimoCodiceAvvisoGiacenza;
extern QString UltimaChiaveAvvisoCosto;
extern QString UltimaChiaveAvvisoPrezzo;
// Puts the five globals above back to their start values (AzzeraStatoDocumentiAzienda calls it); a
// global added to this file gets its start value there too.
void AzzeraStatoArticoliDoc();

// --- Finding articles (all on ArchivioArticoli).

// kind 1 code; 2 and 5 second code; 3 second code then code; 4 description; 6 code,
// second code, then the supplier codes. Kinds 4 and 5 match the start of the field.
ELEM* CercaArticoloCodice(const QString& testo, int tipo);
bool CercaArticolo(const QString& testo);
// The row's cached article, or null when none was cached or the articles were freed since
// (a reload after another station's change, a deletion): the cache is then dropped.
ELEM* ArticoloMemorizzato(ARTC* riga);
void MemorizzaArticolo(ARTC* riga, ELEM* articolo);
ELEM* ArticoloDellaRiga(ARTC* riga);
ELEM* ArticoloRigaDoc(ARTC* riga);
ELEM* ArticoloDellaRigaNoMag(ARTC* riga);
ELEM* ElementoDaCodiceInterno(int codice);
bool CercaArticoloLetto(const QString& testo);
QString CampoArticoloCodice(const QString& codice, int campo);
QString DescrizioneArticoloCodice(const QString& codice);
// The print description of an article: field 79 when the registry uses it and it is filled,
// else field 3; empty for no article.
QString DescrizioneArticoloStampa(const ELEM* elemento);
QString SecondoCodiceArticolo(const QString& codice);
double ValoreCampoArticolo(const ELEM* elemento, int campo);
// The same value, kept from the last reading while no element list or text changed and the
// field is defined as it was: the totals read the weight of each row's article at each refresh.
double ValoreCampoArticoloTenuto(const ELEM* elemento, int campo);
bool CampoArticoliAttivo(int campo);
bool ContributoConaiAttivo();
bool ContributoConaiRighe();
bool CampoFornitori38Attivo();
void ImpostaFormatoPeso();
bool ElencaCodiciArticoloUguali(const QString& testo, QString& elenco, bool& multipli);

// --- Rows from articles.

// The row completed from its article (found by code, else by description): the empty texts,
// quantity, price of the document's price list, VAT, cost and product codes.
void CompletaRigaDaArticolo(const Documento& doc, ARTC* riga);
void CompletaRigheDaArticoli(Documento& doc);
// The articles' field of the price of a price list: with the discount kind 3 (bands) field 6,
// else lists 2-5 fields 7-10, list 7 the last cost (28), any other field 6.
int CampoPrezzoListino(int listino, int tipoSconto);
// The same for the document's price list and the type's discount kind.
int CampoPrezzoListino(const Documento& doc);
void ModoScontoDettaglio(int& modo, int& indice);
QString NomeListino(int listino, bool soloNumeri);

// --- Prices and formats.

// Prices of a type entered with VAT included (the sales or the purchase setting).
bool PrezziIvaInclusa(int tipo);
bool PrezziIvaCompresiPer(bool vendite);
void ScorporaIvaSe(bool applica, double& valore, double codiceIva);
// The number format of the prices of a type (costs for purchases).
int FormatoPrezzo(int tipo);
int FormatoImporto();
QString EtichettaImportoIva(bool ivaInclusa);
QString PrezzoPromozionale(int tipo, const QString& validita, const QString& prezzo,
                           const QString& prezzoOfferta, bool& offertaApplicata);
QString CodificaPrezzoLettere(double valore);
void ControllaPrezzoRiga(int tipo, const QString& codice, const QString& prezzo,
                         const QString& costo, QString& ricarico, bool avvisa,
                         const QString& scontoMassimo, const QString& prezzoMinimo,
                         const QString& scontoRiga, const QString& iva);

// --- Quantities.

// The stock warning of a row of the document; turned off for this session, it is saved in the
// loaded parameter file of the document's type and series.
void AvvisoGiacenza(const Documento& doc, const QString& codice);
// The articles' field campo raised (segno 1) or lowered (-1) by the quantities of the rows.
int AggiornaImpegnato(RigheDocumento& righe, int campo, int segno);
// The committed (customer orders) or ordered (supplier orders) quantities of the articles,
// lowered or raised by the rows of a document of those types (the rows' article caches are
// filled on the way).
int DecrementaImpegnato(Documento& doc);
int IncrementaImpegnato(Documento& doc);
// Documents of the type change the committed or ordered quantities.
bool GestioneImpegnatoAttiva(int tipo);
bool ImpegnatoClientiAttivo();
bool OrdinatoFornitoriAttivo();
// The warning that a deferred invoice is being unloaded (it can be turned off).
void AvvisoScaricoDifferita(const Documento& doc);

// --- Extra row fields.

void ScegliDatoTabellaDett(const QString& corrente, const QString& categoria, int n,
                           QString& valore);

// --- Counterparts.

// The counterpart of the document in the registry (contesto->PElemtr): by code, else with
// perNome by the header's name, else searched by the person; the one found becomes the
// document's counterpart (key and header).
void CercaAnagraficaDoc(Documento& doc, RecArchivio* contesto, int codice, bool perNome);
// The values preset for a new registry element from a document header of the type.
void PreimpostaAnagraficaDaTestata(int tipo, const Rec_TestFatt2v& testata);

}  // namespace qo
