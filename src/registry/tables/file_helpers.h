#pragma once

// The program's shared helpers for files and folders: choosing a file (the standard dialogs or
// the saved-configurations list) or a folder, opening files, folders and addresses with the
// desktop, the folders of the archived files of a document, what follows the writing of an
// output file, and the small text and ZIP writers.

// The folder choice and the dialogs' filter live in foundation, which its own windows use.
#include "foundation/windows/dialogs/folder_choice.h"

#include <QChar>
#include <QDateTime>
#include <QString>

namespace qo {

// What names the folder of a document's archived files; the document store fills it from a
// document (DatiCartellaDoc).
struct DatiCartellaDocumento {
  QString nomeTipo;   // the type's plural name (NomeTipoDoc)
  QString siglaTipo;  // its file code (SiglaTipoDoc)
  int anno = 0;       // the document's year
  int numero = 0;     // its number
  QChar serie;        // the letter of its series
  QString archivio;   // the counterpart's archive number (NumArchivioDocTesto)
};

// The full name chosen by the last file choice (emptied at the start of each).
extern QString NomeFileScelto;
// The file written last by an output command, and the last document output file (set by the
// output routines, read here).
extern QString UltimoFileCreato;
extern QString UltimoFileDocumento;
// The globals above, and the cancels counted for the dialog-mode question, back to their start
// values (AzzeraStatoArchivi calls it).
void AzzeraStatoAiutiFile();

// Flags of ScegliFile.
inline constexpr int SceltaFileSalva = 1;  // the save dialog, else the open dialog
// With SceltaFileSalva: an existing file is not asked about (it is appended to).
inline constexpr int SceltaFileSenzaSostituzione = 2;

// --- Choosing files. Filters are written as the program always wrote them:
// "Descrizione|*.est|Altra|*.x" (a description and its pattern, "|" between).
// The mode of the installation: the standard dialogs, or the saved-configurations list.
bool ScegliFile(const QString& titolo, const QString& pulsante, const QString& nomeIniziale,
                int flags, const QString& filtro, const QString& estensione,
                const QString& cartella);
// The same with the standard dialogs whatever the mode.
bool ScegliFileStandard(const QString& titolo, const QString& pulsante, const QString& nomeIniziale,
                        int flags, const QString& filtro, const QString& estensione,
                        const QString& cartella);
bool ScegliFileModo(bool standard, const QString& titolo, const QString& pulsante,
                    const QString& nomeIniziale, int flags, const QString& filtro,
                    const QString& estensione, const QString& cartella);
// After a cancelled standard dialog: two cancels within 3 seconds ask whether to use the other
// kind of file windows from now on.
void ProponiAltraModalitaDialoghi();
// The open dialog; the chosen name takes the extension given unless it is "*" or blank.
bool ScegliFileDaAprire(const QString& titolo, const QString& nomeIniziale, const QString& cartella,
                        const QString& filtro, const QString& estensione);
inline bool ScegliFileEstensione(const QString& titolo, const QString& nome,
                                 const QString& cartella, const QString& estensione) {
  return ScegliFileDaAprire(titolo, nome, cartella, QString(), estensione);
}
// The name to give a PDF file (extension pdf), empty when cancelled.
QString ChiediNomePdf(const QString& suggerito);

// --- Folders and the desktop.
// Opens a file, program or address with the desktop; a relative name lies in the Dati folder.
void EseguiFile(const QString& nome);
// Opens a folder in the file manager; a name starting with "." is relative to the data folder.
void EsploraCartella(const QString& cartella);
// Starts the remote-support program of the Help folder, or opens the remote-support page.
void AvviaTeleassistenza();
// The remote-support page.
extern const QString IndirizzoTeleassistenza;

// --- The archived files of a document (File_Archiviati in the archives folder), named by doc;
// numero is the printed number (doc's number when blank).
// The per-type form ("<type plural>/<year>/<series>_<number>") or the flat form
// ("<type code>/<year><series><archive><_><number>"); with crea the missing folders are made.
QString NomeCartellaArchiviati(const DatiCartellaDocumento& doc, const QString& numero,
                               bool perTipo, bool crea);
// The folder of the document by the system setting; with crea made and given the last
// document output file. False without crea or when the folder cannot be made.
bool CartellaArchiviati(const DatiCartellaDocumento& doc, const QString& numero, bool crea,
                        QString& cartella);
void EsploraCartellaArchiviati(const DatiCartellaDocumento& doc, const QString& numero);
void ApriPrimoFileArchiviato(const DatiCartellaDocumento& doc, const QString& numero);
// File_Archiviati/Pnota/<movement number in six digits>, made and opened; nothing for a blank
// number.
void EsploraCartellaPrimaNota(const QString& numero);

// What follows the writing of UltimoFileCreato, by the setting "Dopo la creazione dei Pdf ...".
void MostraFileCreato(const QString& messaggio = QString());

// --- Text and ZIP files.
// Appends to the file a line with date, time and user, every line of the text (a text box's
// contents) and three empty lines; false when the file could not be written.
bool AccodaMemoAFile(const QString& testo, const QString& file);
// The text's lines (a text box's contents) as the whole file (replaced safely); nothing for a
// blank name.
bool SalvaRigheTesto(const QString& file, const QString& testo);
// True when the file is missing or its time stamp differs from the remembered one, which
// then takes the new one.
bool FileVariato(const QString& file, QDateTime& ricordato);
// The folder's whole contents (its subfolders included) into a new ZIP file.
bool ComprimiCartella(const QString& zip, const QString& cartella);
// A new ZIP file with the files of the "|" list (joined to the folder when one is given) that
// exist, each under its own name.
bool ComprimiFile(const QString& zip, const QString& cartella, const QString& elenco);

}  // namespace qo
