#pragma once

// The rules of the header editor's data: whether the document may still be changed, the
// state group (printed, posted, transferred or collected), the copy of the editor's controls
// back into the header with its checks, the change marking and the search for duplicates of a
// document being inserted.

#include "documents/store/document_records.h"

#include <QString>

#include <cstdint>

namespace qo {

// A last change before this date value (15 March 2023) is no real moment.
constexpr double DataValoreMinimaModifiche = 45000.0;

// The printed and posted state bytes, copied from the header when the editor is filled,
// changed through the status panel, copied back by the store.
extern std::uint8_t StatoStampatoTestata;
extern std::uint8_t StatoScaricatoTestata;
// Puts the two copies back to their start values (AzzeraStatoFinestraTestata calls it); a
// global added to this file gets its start value there too.
void AzzeraStatoRegistraTestata();

// The lock rule on its inputs: the type's lock parameter (0 free, 1 unlockable, 2 always
// locked), "Modifica" ticked, the type, the output flags, the frozen totals, and the posted and
// transferred boxes.
bool DocumentoModificabile(int modificaTrasferiti, bool sbloccato, int tipo, std::uint8_t stampato,
                           std::uint8_t bloccaTotali, bool scaricato, bool trasferito);
// Recomputes DocModificabileOk from the type's lock and the state group (the header's state
// while the editor holds no document).
void CalcolaDocModificabile();
// The editable state applied to the editor's controls.
void ApplicaDocModificabile();
// The state group after a click in it: enabled boxes, label colours, payment fields and the
// editable state.
void AggiornaGruppoStato();
// The label texts of the state group.
void AggiornaEtichetteStato();
// A click on the printed or on the posted box: the status panel on its byte.
void ModificaStatoStampato();
void ModificaStatoScaricato();

// While the editor shows: DocModificatoOk with the moment of the change, and the caption.
void SegnaDocModificato();
// DataUltmMod takes the moment of the last change when it is a real one and later.
void AggiornaDataUltimaModifica();
// The two headers differ in a field the person may have changed.
bool TestataCambiata(const Rec_TestFatt2v& a, const Rec_TestFatt2v& b);

// The date within the active year: a date of an earlier year becomes 1 January of it, a later
// one 31 December. True when it moved.
bool DataNellAnnoAttivo(int& giorno, int& mese, int& anno, int annoAttivo);

// Copies the editor's controls into the current header: texts cleaned, numbers read with
// their format codes (an unreadable one becomes 0 and is reported once), the date brought into
// the active year (told when segnalaAnno), the duplicate search of a new document when the type
// asks for it.
void RegistraTestata(bool segnalaAnno);

// The duplicate search of the current document: a match reported as "Documento simile
// presente ..." (or, on request, "Documento già inserito ..." and, when none is found, the
// message that none was). The progressive number found, 0 for none.
int ControllaDuplicatiDoc(bool aRichiesta);

}  // namespace qo
