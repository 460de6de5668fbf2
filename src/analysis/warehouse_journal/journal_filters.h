#pragma once

// The tests a warehouse-journal movement passes before an analysis counts it, shared by the
// analysis of a period and the multi-year variation: the movement-kind switches of the sales
// and purchase sides, the text filters on the article, the party and the place, the category
// filters of the party and of the article, and the new or regular customer choice.

#include "warehouse/warehouse_journal.h"

#include <QString>

#include <array>
#include <functional>

namespace qo {

// The switches of the movement kinds that have one (0..7, 12, 13); every other kind passes.
struct InterruttoriMovimenti {
  // Index = kind; entries 8..11 are not used.
  std::array<bool, 14> attivo{};
  InterruttoriMovimenti() { ImpostaLato(true); }
  // "Vendite": kinds 3, 4, 5 on and 0, 1, 2 off; "Acquisti" the reverse. 6, 7, 12, 13 stay.
  void ImpostaLato(bool vendite);
  bool Passa(int tipo) const;
};

// One text filter: its active switch and its text (upper case, as the boxes turn it).
struct FiltroTestoMagazzino {
  bool attivo = false;
  QString testo;
};

// The match options shared by the text filters of a window.
struct OpzioniFiltroTesto {
  bool parziale = false;  // the field cut to the filter's length
  bool contenuto = true;  // the filter must occur in the field
  bool ricLista = false;  // the field must occur in the filter (a list of values)
  bool diverso = false;   // the result negated
};

// The filter text F against a field value V: "parziale" cuts V to the length of F, V is
// upper-cased; "contenuto": F occurs in V; else "ric. lista": V occurs in F; else V equals F;
// "diverso" negates.
bool CorrispondeFiltroTesto(const QString& filtro, const QString& valore,
                            const OpzioniFiltroTesto& opzioni);

// A category group: "tutte", "una sola cat. " (the chosen category's number) or "solo le
// categorie elencate" (a text of numbers), and "diverso".
enum class SceltaCategoria { Tutte = 0, UnaSola = 1, Elencate = 2 };
struct FiltroCategoriaMagazzino {
  SceltaCategoria scelta = SceltaCategoria::Tutte;
  QString testo;  // the first word of the chosen entry, or the typed list
  bool diverso = false;
};
// The category number written in at least two digits must occur in the filter's text (must
// not, with "diverso"); "tutte" always passes.
bool PassaFiltroCategoria(const FiltroCategoriaMagazzino& filtro, int numero);

// The category groups in the order the filters test them.
enum IndiceCategoriaMag {
  CatClienteA = 0,
  CatClienteB,
  CatClienteC,
  CatArticoloA,
  CatArticoloB,
  CatArticoloC,
  CatMerceologica,
  NumCategorieMag
};
// The movement's category number of a group.
int NumeroCategoriaMovimento(const REC_PNOT2v& r, int gruppo);
// The category kind (0..6) of a group.
int TipoCategoriaGruppo(int gruppo);

// "Clienti": "nuovi", "abituali", "tutti".
enum class SceltaClienti { Nuovi = 0, Abituali = 1, Tutti = 2 };
bool PassaSceltaClienti(SceltaClienti scelta, bool nuovoCliente);

// The key of a day and month in the year 2000 (the per-year window "Analizzare dal").
int ChiaveGiornoMese(int giorno, int mese);

// Reading a journal: called with the records read so far and the records of the years to
// read; false stops the reading (the user closed the wait window).
using AvanzamentoLettura = std::function<bool(qint64 letti, qint64 totale)>;

}  // namespace qo
