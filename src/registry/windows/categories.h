#pragma once

// Categories: seven kinds of up to 1000 numbered names, each with a label of its own, kept in
// "CatAnalV.dat" of the archives folder and in memory for the whole run. Each kind is bound to
// a field of the customers and suppliers (kinds 0 to 2) or of the articles (kinds 3 to 6); saving
// a kind renames that field after the kind's label and rewrites the field's lookup table.

#include <QString>
#include <QStringList>

#include <array>

namespace qo {

struct RecArchivio;

inline constexpr int NumTipiCategoria = 7;
inline constexpr int MaxCategorie = 1000;
inline const QString FileCategorie = QStringLiteral("CatAnalV.dat");
inline const QString FineListaCategorie = QStringLiteral("FineListaDatiPersonalizzati");

// Category n (1..1000) of kind k; index 0 unused.
extern std::array<std::array<QString, MaxCategorie + 1>, NumTipiCategoria> TabellaCategorie;
// The user's label of each kind (empty when the default applies).
extern std::array<QString, NumTipiCategoria> EtichetteCategorie;
// Raised at each save from the window and at each counted load.
extern int ContatoreCategorie;
// The categories file could not be read (too large, not text, cut short): it is not written
// over, and what is wrong with it.
extern bool CategorieDanneggiate;
extern QString ProblemaCategorie;

// The categories of the company left forgotten (the table, the labels and the damage found);
// the company change calls it. The counter keeps counting: the main window compares it with
// the value it saw last, and the new company's categories must count as a change.
void AzzeraStatoCategorieAzienda();
// Every global of this file back to its start value, the counter included; AzzeraStatoArchivi
// calls it. A global added to this file gets its start value in one of the two.
void AzzeraStatoCategorie();

// --- Reading and formatting (kind 0..6, number 1..1000).
// Mode 1 the name without its first bracketed part, 2 "<n>-<name>" (or "<n>"), 3 as stored;
// a blank result with n not 0 becomes n.
QString NomeCategoria(int tipo, int n, int modo);
QString CategoriaNumNome(int tipo, int n);
QString CategoriaNumNomeDaTesto(int tipo, const QString& testo);
// Mode 0 n in two digits, a blank and the name; 1 n, a blank and the name; 2 the name; trimmed;
// empty for n outside 1..1000.
QString CategoriaConNumero(int tipo, int n, int modo);
QString CategoriaConNumeroODefault(int tipo, int n, int modo, const QString& predefinito);
QString NomeTipoCategoria(int tipo);
bool EsistonoCategorie(int tipo);
// The kind carried by a field position of the archive, −1 for none (plus one with piuUno).
int TipoCategoriaCampo(const RecArchivio* archivio, int posizione, bool piuUno);
// The catalogue number of the field bound to a kind in the customers (or articles) and in the
// suppliers layout; 0 for none.
int CampoCategoria(int tipo, bool fornitori);
QString CifreIniziali(const QString& testo);
int NumeroIniziale(const QString& testo);
int NumeroInizialeErr(const QString& testo, bool& errore);

// --- The file.
// The lines of the file for the table and labels in memory.
QStringList RigheFileCategorie();
// The table and labels from the lines of the file; false when the lines end inside a kind's
// list (a file cut short).
bool LeggiRigheCategorie(const QStringList& righe);
// Empties the table and labels and reads the file; with conteggio the counter is raised.
void CaricaCategorie(bool conteggio);
// Writes the whole file, then the registry fields of the kind; false, with the file as it was,
// when it could not be written (or was damaged when read).
bool SalvaCategorie(int tipo);
void AggiornaCampiCategoria(int tipo);
// The rows of a kind's lookup table: the number, then the name, for categories 1 to the last
// that is not blank (at least one row).
QStringList RigheTabellaCategorie(int tipo);

// --- The window: edits one kind (access to module 15, the three registries present).
void PersonalizzaCategorie(int tipo);

}  // namespace qo
