#pragma once

// The "Note" page of the rows editor: the rich-text note of the current document (its file
// named by NomeFileNotaDoc, documents/store/files/document_files.h), shown when the type
// manages notes, with its changed mark; and the warning of the party's notes when a document
// opens. The page is written back only when it holds the note of the current document as read
// from its file: a note that could not be read whole is never written over from the page.

#include <QString>

namespace qo {

struct RecArchivio;

// The note file the page holds, as read (empty while the page holds none), and the page's
// changed mark.
extern QString FileNotaCaricata;
extern bool NoteDocModificate;
// The page's state back to its start values (AzzeraStatoRigheDocumento calls it).
void AzzeraStatoNoteDocumento();

// The "Note" page visible when the type manages notes, the "Riepilogo Vuoti" page when the
// containers summary applies; with carica the page is loaded (CaricaNoteDocumento (false, the
// type's show-on-opening option)), or emptied when the type does not manage notes.
void PreparaPagineNoteVuoti(bool carica);
// Loads the document's note into the page. With crea and mostra a missing note is first made
// from the type's default note; with mostra an existing note is first opened in the text
// viewer. A missing note leaves the page empty; a note that cannot be read whole leaves the
// page read-only and not loaded. The page is not changed afterwards.
void CaricaNoteDocumento(bool crea, bool mostra);
// The page's changed mark: the text painted in the tooltip background while changed.
void SegnaNoteDocModificate(bool modificato);
// "Salva" of the page: writes it to the note file and clears the changed mark; a page not
// loaded for the current document is refused, the person told. True when written.
bool SalvaPaginaNoteDocumento();
// Closing the rows editor: nothing unless the page is visible and changed; then "Salvare le
// modifiche": Si writes the page (false when that fails), No leaves the file, Annulla (false)
// keeps the editor open.
bool SalvaNoteDocumento();
// Pastes a text chosen from the note-models table "Tab_Note.tab" into the page.
void InserisciAnnotazioneNote();
// The party's notes as a warning when the document opens, when their summary holds "#T" or
// "#" and the letter of the document type.
void MostraNoteAnagrafica(const RecArchivio* archivio, const QString& nome);

}  // namespace qo
