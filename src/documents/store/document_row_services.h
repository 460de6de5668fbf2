#pragma once

// Row operations of the document store on a document's rows, each with a form on the current
// document's rows:
// deleting rows by criterion or by the marks typed into them, the delivered quantity of order
// rows (partial fulfilment), quantity totals and sign inversion, and the CONAI packaging
// exemption of a sales document computed by bands. The rules on row codes are in row_codes.h.

#include "documents/store/row_codes.h"

#include <QString>

#include <array>

namespace qo {

struct ARTC;
class RigheDocumento;
struct Documento;
struct ELEM;
struct RecArchivio;

// CONAI bands, slots 1..15 (0 unused): the customer's exemption percentage of each band
// key, the key of each band (0 free), the CONAI rate of each band (0 free) and the weight of
// each band (unit weight times quantity of its rows).
inline constexpr int NumFasceConai = 15;
extern std::array<double, NumFasceConai + 1> EsenzioniConaiCliente;
extern std::array<int, NumFasceConai + 1> ChiaviFasceConai;
extern std::array<double, NumFasceConai + 1> ContributoFasceConai;
extern std::array<double, NumFasceConai + 1> PesoFasceConai;
// The four band tables back to their start values (AzzeraStatoDocumentiAzienda calls it).
void AzzeraStatoFasceConai();

// Deletes every row of a criterion: 1 code and description with quantity zero, 2 no code, a
// description and quantity zero, 3 neither code nor description. With avvisa the person is
// told how many went. True when a row was deleted.
bool EliminaRigheDettaglio(RigheDocumento& righe, int criterio, bool avvisa = false);

// --- Delivered quantity (partial fulfilment of orders): packages with setting 1, the text of
// additional column 7 (quantity format) otherwise.
double QtaEvasaRiga(const ARTC* riga);
void ImpostaQtaEvasa(ARTC* riga, double valore);
// With the flag: the row has a delivered quantity and it equals the row quantity.
bool RigaEvasaTotalmente(const ARTC* riga, bool evaso);
// Deletes the rows marked not to print (modo 0) or not to transfer (modo 1), for every type
// or for the document's type by its letter; the letters text limits additional column 6's
// type letters. True when a row was deleted. The second form works on rows of a given type.
bool EliminaRigheMarcate(Documento& doc, int modo, bool evaso, const QString& lettere);
bool EliminaRigheMarcate(int tipo, RigheDocumento& righe, int modo, bool evaso,
                         const QString& lettere);
// A text carries a print (modo 0) or transfer (modo 1) mark for a type.
bool TestoMarcato(int tipo, const QString& testo, int modo);
// Sum of the row quantities, each less its delivered quantity with the flag.
double TotaleQtaRighe(const RigheDocumento& righe, bool menoEvaso);
// Each row from primo on loses its delivered quantity, which is then cleared (the editor's
// form on its current rows, for a null primo, is in document_header/current_document.h).
void TogliQtaEvasaRighe(ARTC* primo);
void TogliQtaEvasaRighe(RigheDocumento& righe);
// Quantity and packages of every row from primo on change sign.
void InvertiSegnoRighe(ARTC* primo);
void InvertiSegnoRighe(RigheDocumento& righe);

// --- CONAI exemption.
// Fills the bands from the customer and the document's rows (their CONAI contribution, material
// and weight noted on each row); the number of bands used (0 when the document does not
// compute CONAI on weight).
int RaggruppaEsenzioneConai(Documento& doc, RecArchivio* clienti, ELEM* cliente);
// The customer's exemption percentage of a band's key; 0 outside 1..15.
double PercEsenzioneConaiFascia(int fascia);
// The document header's PercEsenzCONAI from the bands.
void CalcolaEsenzioneConai(Documento& doc, RecArchivio* clienti, ELEM* cliente);
// On the customers registry and its current element.
void CalcolaEsenzioneConai(Documento& doc);

}  // namespace qo
