#pragma once

// The swap of an archive's two files by a structure change, whole or not at all across a
// program stopped at any moment.
//
// The change writes the new structure and record files beside the archive's ("<A1K>.nuovo",
// "<A1R>.nuovo"), keeps copies of the old ones ("<name>.SsK", "<name>.SsR"), puts all of them on
// the disk, and only then writes the mark "<name>.SsM" and renames the new files over the old
// ones, structure first; the mark goes once both are in place. The mark says which way an
// interrupted swap goes: on (both new files are whole while it says so) or back (the change
// failed between the renames and the old structure is being put back). The next load of the
// archive finishes what the mark says, so that the archive reads as the old structure with the
// old records or as the new with the new, never one with the other. New files left without a
// mark are a change that never began its renames: they are removed.

#include "registry/archive/archive_context.h"

#include <QString>

namespace qo {

// The files of a swap, beside the archive's own (whatever the case of its names on disk).
struct FileScambioStruttura {
  QString record;          // "<name>.A1R"
  QString struttura;       // "<name>.A1K"
  QString recordNuovo;     // "<name>.A1R.nuovo"
  QString strutturaNuova;  // "<name>.A1K.nuovo"
  QString copiaRecord;     // "<name>.SsR": the records before the last change
  QString copiaStruttura;  // "<name>.SsK": the structure before the last change
  QString marca;           // "<name>.SsM": a swap in progress
};
FileScambioStruttura FileScambioArchivio(const QString& nome);

// The way an interrupted swap goes.
enum FaseScambio : int {
  ScambioAvanti = 1,    // the new files are whole: rename what is left of them
  ScambioIndietro = 2,  // put the old structure back from its copy, drop the new files
};

// Writes the mark with the phase and puts it on the disk; false when it could not.
bool ScriviMarcaScambio(const FileScambioStruttura& file, FaseScambio fase);
// Removes the mark; true when none is left.
bool CancellaMarcaScambio(const FileScambioStruttura& file);

// What finishing an interrupted swap did.
enum class EsitoRipresaScambio {
  Nulla,       // no mark and no new files left
  Pulito,      // new files without a mark removed: the archive was never touched
  Completato,  // the new structure and records are in place
  Annullato,   // the old structure and records are in place
  Fallito,     // the mark stays: the archive must not be read (motivo says why)
};

// Finishes or undoes the swap the mark describes, or removes new files left without a mark.
// The caller holds the archive's slot exclusively.
EsitoRipresaScambio RiprendiScambio(const FileScambioStruttura& file, QString& motivo);
// Undoes a swap that failed between its steps in this program: the phase back, the old
// structure from its copy, the new files removed, the mark removed. False when it stopped on
// the way (the mark then has the next load finish it).
bool AnnullaScambio(const FileScambioStruttura& file, QString& motivo);

// The steps of a swap and of its finishing, in their order.
enum PassoScambio : int {
  PassoRecordNuovoScritto = 1,
  PassoStrutturaNuovaScritta,
  PassoCopieFatte,
  PassoMarcaScritta,
  PassoStrutturaSostituita,
  PassoRecordSostituito,
  PassoMarcaTolta,
  PassoMarcaIndietro,  // a failed swap turned back in the program that made it
  PassoMarcaLetta = 11,
  PassoRipresaStruttura,
  PassoRipresaRecord,
  PassoStrutturaRipristinata,
  PassoNuoviTolti,
};
// Tests only: called after each step (a test stops the program there); null in the program.
extern void (*PassoScambioStruttura)(int passo);
void SegnaPassoScambio(PassoScambio passo);
// The hook back to null (AzzeraStatoArchivi calls it).
void AzzeraStatoScambioStruttura();

// Before a load of the archive: when a swap was left half done, finishes it under the
// archive's exclusive slot, telling the person. False when the archive must not be read now
// (a swap that could not be finished, or the slot not taken while a mark is there).
bool RiprendiModificaStruttura(RecArchivio* archivio, const QString& nome, bool mostraErrore);

}  // namespace qo
