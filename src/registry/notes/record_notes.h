#pragma once

// The notes of registry records: free lines of plain text that any record of an archive
// (customers, suppliers, articles, the fourth registry) may carry, kept in two binary files
// per archive in the archives folder, "Note_<nnn>.key" and "Note_<nnn>.rec" (nnn the archive's
// number in three digits). The key file holds, for each internal code, the first block of the
// record's notes (signed 32 bits, FineCatenaNote when none); the rec file holds 50-byte blocks
// chained by their next-block number, each with a piece of at most 42 characters of a line
// and whether it ends its line. The caller keeps a short summary of the notes in the record's
// notes field; tags in it ("#T", "#A", ...) turn the notes into a warning that other windows
// show through MostraNoteAnagrafica. CaricaNoteRecord puts them into a window's text box
// (record_notes_box.h, which comes with this header).

#include "registry/notes/record_notes_box.h"

#include <QString>
#include <QStringList>

namespace qo {

struct RecArchivio;

inline constexpr const char* NomeBaseFileNote = "Note_";
inline constexpr const char* NomeFileAppuntiNoteBase = "App_Note.tmp";
// The next-block number that ends a chain, and the key entry of a record without notes.
inline constexpr int FineCatenaNote = 99999999;
inline constexpr int DimensioneBloccoNote = 50;
inline constexpr int DimensioneChiaveNote = 4;
inline constexpr int LunghezzaPezzoNote = 42;
// A key entry this far (or farther) beyond the end of the key file is refused.
inline constexpr int MaxSaltoChiaviNote = 7200000;

// The summary in and out of MostraNoteAnagrafica (after a save: the new summary, trimmed).
extern QString RiassuntoNote;
// The key of the last record whose warning a document editor showed, so that it is shown
// again only when another record is chosen.
extern QString UltimoAvvisoNote;
// The unit's state back to its start values (AzzeraStatoArchiviAzienda calls it).
void AzzeraStatoNoteRecord();

// --- The files of the archive whose notes are open (the last one given to the routines below).
// "Note_" + the archive's number in three digits + "." + the extension ("key" or "rec").
QString NomeFileNote(const QString& estensione);
// "App_Note.tmp" in the exchange folder: the notes window's clipboard between workstations.
QString NomeFileAppuntiNote();
// The key entry of the record: the first block of its notes, FineCatenaNote when the code is
// negative, lies beyond the file's end or the key file cannot be opened (then the person is
// told "File [...] non trovato").
int LeggiPrimoBloccoNote(int codiceInterno);
// Writes the key entry of the record under the archive's exclusive lock, filling a gap with
// FineCatenaNote; false when it was not written ("Codice interno fuori intervallo" for a gap of
// MaxSaltoChiaviNote entries or more, a refused lock, a write error).
bool ScriviPrimoBloccoNote(int codiceInterno, int blocco);

// --- Reading and writing a record's notes.
// The lines of the record's notes in order (none when it has none).
QStringList LeggiNoteRecord(int codiceInterno, RecArchivio* archivio);
// The summary of notes lines for the archive's way of showing warnings (TpVisMessNote): "§"
// followed by the first non-blank line (2 or more), or by lines until it reaches 100
// characters; the first line holding "#" when the summary holds none.
QString RiassuntoRigheNote(const QStringList& righe, int tipoVisualizzazione);
// Writes the lines as the record's notes, reusing the blocks of its old chain and appending
// the rest; an empty text leaves the record without notes. The whole save runs under the
// archive's exclusive lock. The summary comes back in riassunto; false, with the person told,
// when the notes could not be written.
bool SalvaNoteRecord(int codiceInterno, RecArchivio* archivio, const QStringList& righe,
                     QString& riassunto);
// The lines of a text box's text as the notes store keeps them (an empty box has none).
QStringList RigheTestoNote(const QString& testo);

// --- Showing the notes.
// Whether a notes summary asks for a warning where the letter applies ("#T" everywhere, or "#"
// followed by the letter).
bool AvvisoNoteAbilitato(QChar lettera, const QString& riassunto);
// Shows the record's notes. avviso shows them as a warning (by the archive's TpVisMessNote: none,
// the read-only notes window, a plain message, or a message titled "Avviso"); otherwise azione
// 0 opens the notes window for editing, 1 puts aggiunta at the top, 2 at the end and 3 in place
// of the notes and saves without a window, 101 puts it at the top and opens the window. True
// when the notes were saved; the new summary, trimmed, in nuovoRiassunto (and RiassuntoNote).
bool MostraNoteAnagrafica(const QString& titolo, const QString& riassunto, const QString& aggiunta,
                          bool avviso, int azione, int codiceInterno, RecArchivio* archivio,
                          QString& nuovoRiassunto);

}  // namespace qo
