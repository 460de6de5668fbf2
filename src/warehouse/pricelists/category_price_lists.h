#pragma once

// The price lists a customer applies per commodity category of the articles (category kind 6):
// for each category 1..1000 the list number (1..5 the article's prices 1..5, 7 the last cost,
// 0 none, so price 1 applies). One text file per customer in the archives folder, "LixCat_" +
// the customer's internal code + ".Lxc": the list number of categories 1..n, one per line
// (n the highest category with a number, at least 1), then the line "FineFormLixCat".

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace qo {

inline constexpr int MaxCategorieListino = 1000;
inline const QString FineFileListiniCategoria = QStringLiteral("FineFormLixCat");

// Element 0 the internal code of the customer whose table is loaded (0 none), elements
// 1..1000 the list number of each category.
extern std::array<std::int32_t, MaxCategorieListino + 1> ListiniCategoria;

// Full path of the customer's file.
QString NomeFileListiniCategoria(std::int32_t cliente);

// The list number of the customer's category: 6 ("Nessuno": the price is left as it is) when
// the feature is off or an argument is out of range, else the table's element (0 when the
// customer set nothing). The table is reloaded when another customer is asked.
int LeggiListinoCategoria(std::int32_t cliente, int categoria);
// Clears the table, sets element 0 and reads the customer's file (a missing file leaves
// zeros; a bad number reads 0 and is reported).
void CaricaListiniCategoria(std::int32_t cliente);
// The file lines of the table: elements 1..n, then the end line.
QStringList RigheFileListiniCategoria(const std::array<std::int32_t, MaxCategorieListino + 1>& t);
// Writes the table to the file of the customer in element 0. False, with the reason shown,
// when it could not be written; the table is then forgotten, so that the next lookup reads the
// file again rather than values that were never stored.
bool SalvaListiniCategoria();

// A typed "Listino" cell cleaned: control characters removed, trimmed, and emptied unless it
// is one list number of 1, 2, 3, 4, 5 or 7.
QString NormalizzaListinoCella(const QString& testo);

void AzzeraStatoListiniCategoria();

}  // namespace qo
