#pragma once

// The goods-destination and payment-terms tables of the document headers: text files
// "<name>.tab" in the archives folder, two lines per row: the row's data columns, each ended
// by "|" (four for a destination: name, address, town line, point-of-sale code; three for a
// payment: terms, due-date code, e-invoice payment mode), then its comment. A missing table
// is read from its default copy ("<name>.tad" in the program's temporary folder).

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

constexpr int TabellaDestinazioni = 1;
constexpr int TabellaPagamenti = 2;
// The payments table.
inline const QString NomeTabellaPagamenti = QStringLiteral("TabPag3.tab");

// Whether the person chose a row in the last call, and whether the window was in edit mode
// when it was chosen.
extern bool SceltaTabellaDestPag;
extern bool ModificataTabellaDestPag;
// Puts the two results back to their start values (AzzeraStatoDocumenti calls it); a global
// added to this file gets its start value there too.
void AzzeraStatoTabelleDestPag();

struct RigaTabellaDestPag {
  QStringList dati;  // the data columns, as many as the table's kind has
  QString commento;
};

// Data columns of a table kind: 4 destinations, 3 payments.
int ColonneDatiDestPag(int tipo);
// The headers of the grid: the data columns and "Commento"; the destinations take the labels
// of the type parameters when set.
QStringList IntestazioniDestPag(int tipo);
// The title of the destinations table: the type parameter's wording or "Destinazione merce".
QString TitoloDestinazioni();

// The rows of the file's lines: the data fields in order up to each "|", a missing one
// empty; the comment from the next line.
std::vector<RigaTabellaDestPag> LeggiRigheDestPag(const QStringList& linee, int colonne);
// The data line of a row as written to the file: each column made a "|" field (control
// characters removed, "|" turned into a blank) and the line cleaned of control characters.
QString LineaDatiDestPag(const QStringList& dati, int colonne);
// The file's lines for the rows: only rows whose first two columns are not both blank.
QStringList LineeFileDestPag(const std::vector<RigaTabellaDestPag>& righe, int colonne);

// The path of a table name in the archives folder, and of its default copy: only the bare
// name is taken, so that no name made of data leads outside the folder.
QString PercorsoTabellaDestPag(const QString& nome);
QString PercorsoTabellaDestPagDefault(const QString& nome);

// The result of reading a table file.
struct TabellaDestPagLetta {
  std::vector<RigaTabellaDestPag> righe;
  bool danneggiata = false;  // there but unreadable: not to be written over
  // What is wrong, in the program's words: why it is unreadable, or its lines out of their
  // pairs (read as they come).
  QString problema;
};
// Reads the table; with predefinita a missing table is read from its default copy.
TabellaDestPagLetta LeggiTabellaDestPag(const QString& nome, int colonne, bool predefinita);
// Writes the rows over the table as a whole; false, with the person told, when it could not.
bool ScriviTabellaDestPag(const QString& nome, const std::vector<RigaTabellaDestPag>& righe,
                          int colonne);

// The table window on a table (kind 1 destinations, 2 payments). Nothing happens for a table
// name that is blank or starts with ".". risultato starts as the initial value and, when a
// row is chosen, becomes that row's data line; the table is saved when it was chosen in edit
// mode.
void ApriTabellaDestPag(const QString& suffissoTitolo, const QString& nome, const QString& iniziale,
                        QString& risultato, int tipo);
// The payments table "TabPag3.tab".
void ApriTabPagamenti(const QString& iniziale, QString& risultato);

}  // namespace qo
