#pragma once

// The average daily sales of the chosen articles: the quantity sold (field 34) divided by the
// days from the first sale (field 38) to a chosen date or to the last sale (field 39), written
// into field 37. Each run is logged, also in "MediaVend.log" of the archives folder.

#include "warehouse/pricelists/chosen_articles_rewrite.h"

#include <QString>

#include <functional>

namespace qo {

struct RecArchivio;

inline const QString FileStoricoMediaVendite = QStringLiteral("MediaVend.log");

struct OpzioniMediaVendite {
  bool AllaData = true;  // "alla data del:", else "alla data dell'ultima vendita"
  int Giorno = 0, Mese = 0, Anno = 0;
};

// CampiDefiniti: fields 34, 37, 38 and 39 in use; Errore: a quantity or a date could not be
// read (the article kept its value).
using EsitoMediaVendite = EsitoRiscritturaArticoli;

// The number-format code of an average: 1 (whole number) above 1000 or with a fractional
// part below 0.01, else 10; the field's own code when that is higher.
int CodiceFormatoMedia(double media, int codiceCampo);
// The average of a quantity over the days from the start to the end date (0 for no days,
// an end before the start or an invalid end).
double MediaGiornaliera(double quantita, int g1, int m1, int a1, int g2, int m2, int a2);

// Rewrites field 37 of every chosen article (ValidoSel) in archive order; no message.
EsitoMediaVendite CalcolaMediaVenditeArchivio(RecArchivio* archivio, const OpzioniMediaVendite& o,
                                              const std::function<void(int, int)>& progresso = {});
// The log line of a run ("Calcola la Media delle Vendite: " ...).
QString RigaLogMediaVendite(const OpzioniMediaVendite& o, bool errore, int scelti, int totale);

}  // namespace qo
