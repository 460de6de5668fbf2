#pragma once

// One category group of the analysis windows: its caption is the user's name of the category
// kind and it is shown only when that kind has categories; "tutte" (the default), "una sola
// cat. " (its combo enabled) or "solo le categorie elencate" (its list box enabled), and
// "diverso", visible unless "tutte" is chosen.

#include "analysis/comparison/analysis_filters.h"
#include "analysis/comparison/turnover_comparison_parameters.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace qo {

class RiquadroCategoria : public QGroupBox {
  Q_OBJECT

 public:
  // nome: the object name; the controls are named nome + "_Tutte", "_Una", "_Elencate",
  // "_Combo", "_Elenco", "_Diverso".
  RiquadroCategoria(QWidget* genitore, const char* nome, int tipoCategoria);

  // Caption, combo on its first entry; shown only when the kind has categories. Returns the
  // visibility.
  bool Prepara();
  void AggiornaAbilitazioni();

  FiltroCategoriaAnalisi Filtro() const;
  SceltaCategoria Scelta() const;
  void ImpostaScelta(const SceltaCategoria& s);
  // The chosen combo text when "una sola cat. " is chosen (empty otherwise).
  QString TestoUnaSola() const;
  bool UnaSola() const;

  QRadioButton* Tutte;
  QRadioButton* Una;
  QRadioButton* Elencate;
  QComboBox* Combo;
  QLineEdit* Elenco;
  QCheckBox* Diverso;

 private:
  int tipo_;
  bool disponibile_ = false;
};

}  // namespace qo
