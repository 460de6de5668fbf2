#pragma once

// The filter rules every analysis applies to its rows before counting them: the text filters
// on a row's fields (article code and description, party name, town, province, zone...), the
// seven category groups and the choice of new or regular customers.

#include <QChar>
#include <QString>

namespace qo {

// --- Text filters.

// The match switches shared by every text filter of a window.
struct OpzioniFiltroTesto {
  bool parziale = false;  // "parziale": the field is cut to the length of the filter text
  bool contenuto = true;  // "contenuto": the filter text must occur in the field
  bool ricLista = false;  // "ric. lista": the field must occur in the filter text (a list)
  bool diverso = false;   // "diverso": the result is negated
};

// One text filter: active while its box is ticked; its text is upper case, as the boxes keep
// it.
struct FiltroTestoAnalisi {
  bool attivo = false;
  QString testo;
};

// The filter text F against a field value V: "parziale" cuts V to the length of F, then V is
// upper-cased; "contenuto": F occurs in V; else "ric. lista": V occurs in F; else V equals F;
// "diverso" negates. An empty F occurs in nothing and an empty V is in no list, so that a
// blank filter or a blank field never matches by "contenuto" or "ric. lista".
bool CorrispondeFiltroTesto(const QString& filtro, const QString& valore,
                            const OpzioniFiltroTesto& opzioni);

// --- Category groups.

// A group's choice: "tutte", "una sola cat. " or "solo le categorie elencate".
enum class SceltaCategoria { Tutte = 0, UnaSola = 1, Elencate = 2 };

// One category group: its choice, its filter text (the first word of the chosen combo entry
// with "una sola cat. ", the typed list with "solo le categorie elencate") and "diverso".
struct FiltroCategoriaAnalisi {
  SceltaCategoria scelta = SceltaCategoria::Tutte;
  QString testo;
  bool diverso = false;
};

// Whether a row's category number passes a group: "tutte" lets every number pass; otherwise
// the number written in at least two digits ("00" for 0 or less) must occur in the filter
// text (must not, with "diverso").
bool PassaFiltroCategoria(const FiltroCategoriaAnalisi& filtro, int numero);
// The same on the group's parts; scelta 0 "tutte", 1 "una sola cat. ", 2 "solo le categorie
// elencate".
bool PassaFiltroCategoria(int scelta, const QString& filtro, bool diverso, int numero);

// The seven category groups in the order the filters keep them.
enum IndiceCategoriaAnalisi {
  CatClienteA = 0,
  CatClienteB,
  CatClienteC,
  CatArticoloA,
  CatArticoloB,
  CatArticoloC,
  CatMerceologica,
  NumCategorieAnalisi
};

// --- Customers.

// "Clienti": "nuovi", "abituali", "tutti" (in the order of the choice).
enum class SceltaClienti { Nuovi = 0, Abituali = 1, Tutti = 2 };
// "nuovi" lets only new customers pass, "abituali" only regular ones, "tutti" everybody.
bool PassaSceltaClienti(SceltaClienti scelta, bool nuovoCliente);
// The choice read by the first letter of its text upper-cased: "N" new, "A" regular, anything
// else all.
SceltaClienti SceltaClientiDaLettera(QChar lettera);

}  // namespace qo
