#pragma once

// Small checks on a document (header, rows, type) and on the articles registry that the
// editors, the output and the maintenance call: each answers a boolean or tells the person in
// the message window. The wait for a document held by another station is here too. Each
// routine takes the document or type it checks; the editor's forms on its current document
// are in document_header/current_document.h.

#include <QString>

namespace qo {

struct Documento;
struct Rec_TestFatt2v;
class RigheDocumento;

// Some row has a quantity and no price (the first one ends the walk).
bool EsisteRigaSenzaPrezzo(const RigheDocumento& righe);
// "L’articolo (code description ) non è in anagrafica", when the type asks for it and both
// texts are filled.
void AvvisoArticoloNonInAnagrafica(const QString& codice, const QString& descrizione);
// A sales invoice from 2009 on without VAT number and tax code, when the type checks it: a
// document of a type and year with the given header.
void AvvisoClienteSenzaPiva(bool avvisa, int tipo, int anno, const Rec_TestFatt2v& testata);
// Sizes and colours are entered in the easy way and the articles have one of their fields.
bool TaglieColoriAttive();
// Articles field 22 ("Quantità Attuale") numeric with the quantity format.
void ImpostaCampoQtaArticoli();
// With the committed quantities kept, asks whether to go on without their article fields;
// a "no" switches them off for this run.
void ControllaCampiImpegnato();
// Waits for the document's named lock among the workstations (always free on one): while
// another station holds it, offers the next free number (with successivo the document takes
// it, and the lock name follows its number) or asks to retry. True when the lock was taken;
// the caller releases it.
bool AttendiDocumentoLibero(Documento& doc, QString& nomeBlocco, bool successivo);
// On a credit note (or return note) whose total is negative, or zero with negative
// quantities, warns that the amounts are not typed negative.
void ControllaSegniNotaCredito(const Documento& doc);
// What the duplicate search compares for a type: the type's setting when above 0, else 3 for
// orders, 4 for quotes and 1 for the other types.
int CriterioDuplicatiDoc(int tipo);

}  // namespace qo
