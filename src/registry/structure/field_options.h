#pragma once

// The rules of the field options editor that need no window: the rounding codes written by the
// rounding and decimal choices and read back into them, the formulas of the fields ("$n" for
// the name of field n, tags in square brackets) and the default colours and pages of the
// fields.

#include "registry/archive/archive_context.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

// The items of the rounding choice, by index.
enum VoceArrotondamento : int {
  ArrMigliaia = 0,
  ArrCentinaia,
  ArrDecine,
  ArrUnita,
  ArrNessuno,
  Arr1Decimale,
  Arr2Decimali,
  Arr3Decimali,
  Arr4Decimali,
  Arr6Decimali,
  Arr8Decimali,
};
QStringList VociArrotondamento();
// The items of the decimal choice for a rounding item: "se diverse da zero", "quante ne
// servono", "sempre", "minimo due" with decimals; "no", "si due zeri (...,00)" for thousands to
// units, and with units also the minimum digits 1 to 5; none for "nessuno".
QStringList VociDecimali(int voceArrotondamento);

// The number-format code of a rounding item with a decimal item (0 for "nessuno").
int CodiceArrotondamento(int voceArrotondamento, int voceDecimali);
// The rounding item and the decimal item (−1 for none) that a code shows.
void VociDaCodiceArrotondamento(int codice, int& voceArrotondamento, int& voceDecimali);

// The tags a formula may hold besides the names of the fields.
const QStringList& TagFormulaPredefiniti();
// The formula trimmed, a leading "à" written "#" and a leading "è" "[", and every "$k" written
// as the name of field k in square brackets, from the last field down (so "$12" before "$1"),
// pass after pass while something changed.
QString NormalizzaFormula(const QString& formula, const QStringList& nomiCampi);
// True when every bracketed tag of the formula (upper-cased, trimmed) is a tag of the list or
// the name of a field, and no "]" stands without text after its "[" (or before any "[").
bool FormulaValida(const QString& formula, const QStringList& nomiCampi);

// The colour of each field 1..Arita (entry 0 unused) as "Default" gives it: the catalogue colour
// of the predefined fields the archive has, and for archives not of the articles type the
// telephone and IBAN fields still without colour their own.
std::vector<int> ColoriPredefinitiCampi(const RecArchivio* archivio);
// The page of each field as "Default" gives it: the catalogue page, and for archives not of the
// articles type the telephone, fax and IBAN fields still without page 2 and 4.
std::vector<int> PaginePredefiniteCampi(const RecArchivio* archivio);

}  // namespace qo
