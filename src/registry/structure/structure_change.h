#pragma once

// Changing the structure of a live archive: a field's length modified, a field deleted, added
// at a position or moved to another one, and every stored record rewritten to the new layout.
//
// The new record file is built from the records on disk (the elements' records in list order,
// then the live records no element refers to, appended meanwhile by another workstation; the
// deleted ones are dropped) under a temporary name, together with the new structure file, while
// the archive's slot is held exclusively; then the old files are kept as copies ("<name>.SsR"
// and "<name>.SsK") and the new ones are swapped in by renames under a mark, so that a program
// stopped between them leaves a swap the next load finishes (structure_swap.h). On any failure
// the archive is left as it was.

#include "registry/archive/archive_context.h"

#include <QString>

#include <vector>

namespace qo {

// The operations of the structure editor.
enum OperazioneStruttura : int {
  ModificaLunghezzaCampo = 1,
  EliminaCampo = 2,
  AggiungiCampo = 3,
  SpostaCampo = 4,
  ScegliCampo = 5,
};

// Limits of a structure.
inline constexpr int LunghezzaMassimaRecord = 14986;
inline constexpr int LunghezzaMassimaCampo = 999;

// The defaults of the predefined field last brought into the structure editor (its kind,
// format, colour and page), which an added field takes; 0 until one is brought in.
extern int NumokPredefinitoScelto;
extern int ArrnmPredefinitoScelto;
extern int ColorePredefinitoScelto;
extern int PaginaPredefinitaScelta;
// The structure of an archive changed since the editor opened.
extern bool StrutturaVariata;
// The four defaults and the flag back to their start values (AzzeraStatoArchivi calls it).
void AzzeraStatoStruttura();

// The record length of an archive's fields (the end of its last field).
int LunghezzaRecordCampi(const RecArchivio* archivio);

// For each field 1..n' of the new layout, the old position its value comes from (0: a new blank
// field); entry 0 unused. Operation and positions as AggiornaStrutturaArchivio takes them,
// already checked.
std::vector<int> OrigineCampiNuovi(int operazione, int arita, int p, int q);

// How many live records hold in the field a value (trimmed, control characters removed) longer
// than the length: the values a shortening would cut. −1 when the record file cannot be read.
int ValoriPiuLunghi(RecArchivio* archivio, int posizione, int lunghezza);

// Applies the operation (1 modify the length of field p to q, 2 delete field p, 3 add a field
// named nome of length q at position p, 4 move field p to position q) with its checks and
// messages. A shortening that would cut stored values is asked first. True when the archive
// was changed, reloaded and StrutturaVariata set.
bool AggiornaStrutturaArchivio(RecArchivio* archivio, int operazione, int p, int q,
                               const QString& nome);

}  // namespace qo
