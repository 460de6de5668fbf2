#pragma once

// The rules of the search window's result table that need no window: the default width of a
// column, the colour of a row's element, the distinct values of a column for the field's
// lookup table and the figures of a column for its analysis. The table's tools themselves are
// members of TFormRicer (search_result_table.cpp).

#include "registry/archive/archive_context.h"
#include "registry/tables/column_totals_window.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace qo {

// Colours of the table (0xBBGGRR).
inline constexpr int ColoreValoreCercato = 0x88FFFF;
inline constexpr int ColoreRigaMarcata = 10933759;
inline constexpr int ColoreScadenza = 13422335;
inline constexpr int ColoreRigaCorrente = 0xF9C8AA;

// The mark of a chosen row in the table's first column: "###".
QString MarcatoreRicerca();
// The search columns of an archive (its AritaAtt2_0Ana1Ric[1], never below 0); 0 for none.
int NumeroColonneRicerca(const RecArchivio* a);

// round(min(1, max(0.04, length ÷ 120)) × 800): 32 to 800 pixels.
int LarghezzaPredefinitaColonna(int lunghezzaCampo);

// The colour of an element's row: the archive kind's default, unless visualizzaColori and the
// element's own colour (the digits of its colour field) or its expiry (the colour 13422335 from
// ggAvvisoScadenza days before its expiry date, an empty date counting as expired; a far
// expiry takes the own colour away) give one above 100.
int ColoreRigaElemento(const RecArchivio* archivio, const ELEM* elemento, bool visualizzaColori);

// The rows of a field's lookup table made from a column: each non-empty value (trimmed, control
// characters removed) once, at the place of its last occurrence, with the comment of that row.
std::vector<std::pair<QString, QString>> ValoriDistintiColonna(const QStringList& valori,
                                                               const QStringList& commenti);

// The figures of a column: read with the format code when numerico (positive above 0.000001,
// negative below −0.000001, the others only counted as rows), else only the longest text.
TotaliColonna AnalisiValoriColonna(const QStringList& celle, int codiceFormato, bool numerico);

}  // namespace qo
