#pragma once

// The run that rewrites one computed field of every chosen article (the price-list
// recalculation, the average daily sales): the records read, changed and written back one by
// one, what could not be read or written counted apart.

#include <functional>

namespace qo {

struct RecArchivio;
struct REC_254;

struct EsitoRiscritturaArticoli {
  bool CampiDefiniti = true;  // the fields the run reads and writes are in use
  int Scelti = 0;
  int Aggiornati = 0;
  int NonScritti = 0;   // records that could not be rewritten
  bool Errore = false;  // a value could not be read (the article was left as it was)
};

// What the computation did with one article's record.
enum class EsitoArticolo { Cambiato, Invariato, Illeggibile };

// Walks the chosen articles (ValidoSel) in archive order under the archive's lock: each one's
// record is read and handed to calcola, and written back when calcola changed it. progresso,
// when given, is told each position and the count. An archive that cannot be opened counts
// every chosen article as not written.
void RiscriviArticoliScelti(RecArchivio* a, EsitoRiscritturaArticoli& esito,
                            const std::function<void(int, int)>& progresso,
                            const std::function<EsitoArticolo(REC_254& record)>& calcola);

}  // namespace qo
