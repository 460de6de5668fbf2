#pragma once

// The built-in catalogues of default fields (articles 95, customers 76, suppliers 56):
// default names of the articles' fields, default lengths, kinds of value, formats,
// colours (0xBBGGRR) and record-editor pages; and the size class of a record file for a
// record length.

#include "registry/archive/archive_context.h"

#include <QString>

namespace qo {

// Default name of an articles' field number; empty outside 1..95.
QString NomeCampoArticoloPredefinito(int numero);
// 95 for catalogue 0, 76 for 1, 56 for 2, 10 for any other kind.
int NumeroCampiPredefiniti(const RecArchivio* archivio);

int LunghezzaCampoPredefinita(int numero, int tipoCatalogo);
int LunghezzaCampoPredefinitaArc(int numero, const RecArchivio* archivio);
int PaginaCampoPredefinita(int numero, int tipoCatalogo);
int PaginaCampoPredefinitaArc(int numero, const RecArchivio* archivio);
int ColoreCampoPredefinito(int numero, int tipoCatalogo);
int ColoreCampoPredefinitoArc(int numero, const RecArchivio* archivio);
// Kind of value (0 text, 1 number, 2 date), page, colour and format of a default field.
void TipoCampoPredefinito(int numero, int tipoCatalogo, int& tipoValore, int& pagina, int& colore,
                          int& formato);

// Size class of a record file for a record length (the sum of the field lengths).
int ClasseDimensioneRecord(int lunghezza);

}  // namespace qo
