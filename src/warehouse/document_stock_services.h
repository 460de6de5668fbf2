#pragma once

// What the document editor uses of the price lists and the bills of materials.

#include "documents/store/bill_of_materials_archive.h"
#include "warehouse/pricelists/personal_price_lists.h"

#include <QString>

namespace qo {

class RigheDocumento;

// The text holds a price placeholder of the column formulas ($NC, $SC, $PR, $PC, $IM, $IV,
// $CS, $CM, $CA, $CB, $CC, $QT or $C1..$C9, $C0, $CU, $CD), once trimmed; case-sensitive.
bool CercaSegnaposti(const QString& testo);
// The party's personal prices and discounts: PrezzoPersonale and ScontoPersonale of the
// party's list (warehouse/pricelists/personal_price_lists.h).
// The price type of the party's personal list of price types at an index (1-1000); 6 when
// personal types are off or the arguments are out of range.
int ListinoTipoPersonale(int codiceIntestatario, int indice);

// Merges rows of the same article (the whole code, or its first prefisso characters for 1..34),
// summing quantities and packages: with tieniPrezzi only rows at the same price and terms,
// otherwise at the average price; with confrontaDescrizioni only rows of the same description.
// Rows left without quantity and packages go (with a code unless "In Raggruppa Articoli
// riportare anche gli articoli con Quantità = 0"; without one when ordine is 1 or the
// description is blank); ordine 2 puts the rows without code first, 3 last, dropping rows
// without description. True when any row was merged.
bool RaggruppaRighe(RigheDocumento& righe, bool tieniPrezzi, bool confrontaDescrizioni, int ordine,
                    int prefisso);
// DuplicaDistinteRighe (documents/store/bill_of_materials_archive.h) gives every row whose
// bill-of-materials link is negative a copy of its bill.

}  // namespace qo
