#pragma once

// Files that belong to a document or to a document type outside the store's record files:
// the rich-text note of each document and the default note of its type and series, the
// note-models table, the archived scans and attachments, the list of articles proposed when
// a document starts, the folder of each document, the history folders of processed import
// files and the per-type names of other settings files.
//
// Every name built from what a document holds goes through NomeFileSicuro, so that no name
// leads outside its folder.

#include "registry/tables/file_helpers.h"

#include <QString>

class QTextDocument;

namespace qo {

struct Documento;

// What names the folder of the document's archived files (File_Archiviati): its type's plural
// name and file code, its year, number and series letter, and the archive number of its
// counterpart registry.
DatiCartellaDocumento DatiCartellaDoc(const Documento& doc);

// The document's note ("Nota_FT_24A2_15.rtf" in the archives folder).
QString NomeFileNotaDoc(const Documento& doc);
// The drawn signature of document numero of the document's type, year and series: "Frm_" +
// the document's file code + "_" + the number in seven digits + ".jpg", in the data folder's
// subfolder "d" + the number's last digit.
QString NomeFileFirmaDoc(const Documento& doc, int numero);
// The default note of the document's type and series ("Nota_FT__A_Default.rtf").
QString NomeFileNotaDefault(const Documento& doc);
// The note-models table "Tab_Note.tab".
QString NomeFileTabNote();
// A rich-text file holding "T:" and today's date. False (the person told) when it cannot be
// written.
bool CreaFileNotaVuota(const QString& percorso);
// The document's note from the default note (created first when missing), unless the note is
// there already.
bool CreaNotaDoc(const Documento& doc);
// The default note in the rich-text viewer "File di default" (created when missing).
void ApriNotaDefault(const Documento& doc);
// Asks to delete the document's note; true when deleted.
bool CancellaNotaDoc(const Documento& doc);
// Reads the document's note. A file that is not rich text is read as plain text and the
// person is told; a damaged one keeps what could be read. Nothing is ever written here.
// False when the note cannot be read at all or is missing. intera, when given, tells whether
// the note was read whole (false for a missing, unreadable or damaged one).
bool CaricaNotaDoc(const Documento& doc, QTextDocument& nota, bool* intera = nullptr);
// Writes the document's note as rich text, replacing it whole; a failure is told.
bool SalvaNotaDoc(const Documento& doc, const QTextDocument& nota);

// The archived file of the document in the PDF folder: copy k (1 the first; the wildcard
// copy number TuttiGliAllegatiDoc gives a search pattern) with the extension; a blank
// extension means "pdf", or "jpg" when that pdf is not there.
QString NomeFileAllegatoDoc(const Documento& doc, int copia, const QString& estensione);
// The list of articles proposed for a new document of the type (per customer when the type
// keeps one per customer and a customer is current).
QString NomeFileArticoliIniziali(const Documento& doc);
// testo + "_" + type + "_" + series letter: the name of a caller's settings file per type.
QString NomeConTipoDoc(int tipo, int serie, const QString& testo);
// The history subfolder of processed import files for a type.
QString NomeArchivioStorico(int tipo);
// Moves (with elimina) or copies a processed file of a type into its history folder, its
// name dated as the settings ask. True when the copy is there.
bool ArchiviaFileImportato(int tipo, const QString& percorso, bool elimina);

// The folder of the document under "File_Archiviati" in the archives folder; with crea the
// missing folders are made and the type's chosen file copied into it. True when the folder is
// there.
bool CartellaDocumento(const Documento& doc, const QString& testo, QString& cartella, bool crea);

}  // namespace qo
