#pragma once

// Lookup tables: the small user-editable lists of values of the program ("*.tab" files, one
// row per pair of lines: the value, then the comment; a value made of a single double quote
// stands for an empty value; the part of a comment before "//" is the row's description and
// "//#2" in any comment shows the comments only). The table loaded last lives in the table
// window's grids (StringGrid1_Vis, and StringGrid2_Letto unfiltered); reading fills them and
// every lookup works on them.

#include <QString>

namespace qo {

struct RecArchivio;

// --- State of the loaded table.
extern QString TabellaAperta;        // the file loaded last: saving writes it
extern int NumRigheTabella;          // the last data row read; 1 before any row
extern bool CommentiPresenti;        // some comment has a character
extern bool MostraDueColonne;        // the value column is shown
extern QString TitoloValoreTabella;  // title of the value column ("Valore")
extern QString ElencoValoriTabella;  // the values of ValoriTabella as a "|" list
// The file loaded last could not be read (too large, not text): it is not written over.
extern bool TabellaDanneggiata;
extern QString ProblemaTabella;  // what is wrong with it
// The state of the loaded table back to its start values: no table loaded. The company change
// calls it (the table loaded last is a file of the company left), and so do the tests through
// AzzeraStatoArchivi; a global added to this file gets its start value there too.
void AzzeraStatoTabelle();

// --- Names and places. A table is named by its bare name: any folder or extension is
// dropped; a blank name or one starting with "." names no table.
QString NomeBaseTabella(const QString& nome);
bool NomeTabellaValido(const QString& nome);
// <bare>.tab in the archives folder, or in the per-user settings folder for a local table.
QString PercorsoTabella(const QString& nome, bool locale = false);
// The default copy <bare>.tad in the program's temporary folder.
QString PercorsoTabellaDefault(const QString& nome);
// The table window's own copy-and-paste buffer and the table of a combo's items.
QString PercorsoTabellaAppunti();
QString PercorsoTabellaCombo();

// --- Reading and writing.
// Loads the file into the grids: with ricerca every value is trimmed and upper-cased (the
// silent loads for lookups), with predefinita a missing file falls back to its default copy.
// A missing file gives an empty table.
void LeggiTabella(const QString& file, bool ricerca, bool predefinita);
// Writes the visible rows to TabellaAperta (blank rows dropped, the file deleted when no row
// is left). False, with the file as it was, when the open table was damaged or the write
// failed.
bool ScriviTabella();
// Writes the rows to, or reads them from, another file (reading without upper-casing and
// without fall-back); TabellaAperta stays.
bool TrasferisciTabellaFile(bool scrivi, const QString& file);
bool TrasferisciTabellaAppunti(bool scrivi);
// Reads the default copy of the open table (no further fall-back).
void CaricaTabellaDefault();
// The lines of a file for the rows of a grid range (two per non-blank row, cleaned).
QStringList RigheFileTabella(const QStringList& valori, const QStringList& commenti);

// --- Lookups on the loaded table.
// The descriptions of every row whose value equals the code (trimmed, upper case), joined by
// " / "; when none matches and the code is longer than 4 characters, the whole comment of
// the first row whose value begins with it. Framed by prefix and suffix when not empty.
QString DescrizioneCodiceTabella(const QString& prefisso, const QString& codice,
                                 const QString& suffisso);
// The description of a row of the visible grid, framed when not empty.
QString CommentoRigaTabella(const QString& prefisso, const QString& suffisso, int riga);
// The description part of a comment: before the first "//", trimmed.
QString DescrizioneCommento(const QString& commento);
// The description of a code in a lookup table file (or its default copy when the table has
// none): the comment of the row whose value is the code, before any "//"; empty for a blank
// code or when the table cannot be read. Reads the file; the loaded table is not touched.
QString DescrizioneInTabella(const QString& tabella, const QString& codice);
// Loads the table silently and leaves its values in ElencoValoriTabella as a "|" list.
QString ValoriTabella(const QString& tabella);
// The same for the table of an archive's field (standard field number); empty when the field
// is missing or names no table.
QString ValoriTabellaCampo(RecArchivio& archivio, int numCampo);
// The last row of the visible grid with a non-blank value or comment; 0 when none.
int RigheUsateTabella();

}  // namespace qo
