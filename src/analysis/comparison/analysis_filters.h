#pragma once

// The filters that the monthly turnover comparison and the monthly warehouse summary share:
// the text filters on a party's name, town, province, zone (and, in the comparison, the
// article's code and description), the seven category groups and the choice of new or
// regular customers.

#include <QString>

#include <array>

namespace qo {

// The switches shared by every text filter of a window.
struct OpzioniFiltriTesto {
  bool parziale = false;  // "parziale": the field is cut to the length of the filter text
  bool contenuto = true;  // "contenuto": the filter text must occur in the field
  bool ricLista = false;  // "ric. lista": the field must occur in the filter text (a list)
  bool diverso = false;   // "diverso": the result is negated
};

// One text filter: active while its box is ticked; its text is upper case.
struct FiltroTestoAnalisi {
  bool attivo = false;
  QString testo;
};

// The match rule of a text filter on a field's value.
bool TestoPassaFiltro(const QString& valore, const QString& filtro,
                      const OpzioniFiltriTesto& opzioni);

// One category group: "tutte" (0), "una sola cat. " (1) or "solo le categorie elencate" (2),
// the filter text (the first word of the chosen combo entry, or the group's list box) and
// "diverso".
struct FiltroCategoriaAnalisi {
  int modo = 0;
  QString testo;
  bool diverso = false;
};

// True when the group lets a category number pass: "tutte" lets every number pass; otherwise
// the number written in at least two digits must occur in the filter text ("diverso": must
// not).
bool CategoriaPassaFiltro(int numero, const FiltroCategoriaAnalisi& filtro);

// The filter text of a group from its radio choice, its combo entry and its list box.
QString TestoFiltroCategoria(int modo, const QString& voceCombo, const QString& elenco);

// "Clienti": read by the first letter of the choice upper-cased: "A" (abituali) only the
// regular ones, "N" (nuovi) only the new ones, anything else all.
bool ClientePassaFiltro(QChar scelta, bool nuovoCliente);

}  // namespace qo
