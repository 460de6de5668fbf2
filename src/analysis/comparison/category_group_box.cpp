#include "analysis/comparison/category_group_box.h"

#include "foundation/text/limits_flags.h"
#include "platform/window_helpers.h"
#include "registry/tables/control_helpers.h"
#include "registry/windows/categories.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace qo {

namespace {

QByteArray Nome(const char* base, const char* suffisso) {
  return QByteArray(base) + suffisso;
}

}  // namespace

RiquadroCategoria::RiquadroCategoria(QWidget* genitore, const char* nome, int tipoCategoria)
    : QGroupBox(genitore), tipo_(tipoCategoria) {
  setObjectName(QLatin1String(nome));
  Tutte = platform::CreaControllo<QRadioButton>(this, Nome(nome, "_Tutte").constData(),
                                                QStringLiteral("tutte"));
  Una = platform::CreaControllo<QRadioButton>(this, Nome(nome, "_Una").constData(),
                                              QStringLiteral("una sola cat. "));
  Elencate = platform::CreaControllo<QRadioButton>(this, Nome(nome, "_Elencate").constData(),
                                                   QStringLiteral("solo le categorie elencate"));
  Combo = platform::CreaControllo<QComboBox>(this, Nome(nome, "_Combo").constData());
  Elenco = platform::CreaControllo<QLineEdit>(this, Nome(nome, "_Elenco").constData());
  Diverso = platform::CreaControllo<QCheckBox>(this, Nome(nome, "_Diverso").constData(),
                                               QStringLiteral("diverso"));
  Tutte->setChecked(true);
  auto* layout = platform::LayoutColonna(
      {platform::LayoutRiga({Tutte, Diverso, platform::Elastico{}}),
       platform::LayoutRiga({Una, Combo}), platform::LayoutRiga({Elencate, Elenco})});
  setLayout(layout);
  for (QRadioButton* r : {Tutte, Una, Elencate})
    connect(r, &QRadioButton::toggled, this, [this] { AggiornaAbilitazioni(); });
  AggiornaAbilitazioni();
}

bool RiquadroCategoria::Prepara() {
  setTitle(NomeTipoCategoria(tipo_));
  RiempiComboCategorie(*Combo, tipo_, 0, false, false);
  if (Combo->count() > 0) Combo->setCurrentIndex(0);
  disponibile_ = Combo->count() > 0;
  setVisible(disponibile_);
  AggiornaAbilitazioni();
  return disponibile_;
}

void RiquadroCategoria::AggiornaAbilitazioni() {
  Combo->setEnabled(Una->isChecked());
  Elenco->setEnabled(Elencate->isChecked());
  Diverso->setVisible(!Tutte->isChecked());
}

FiltroCategoriaAnalisi RiquadroCategoria::Filtro() const {
  FiltroCategoriaAnalisi f;
  // A group that is not shown filters nothing.
  if (!disponibile_) return f;
  f.modo = Una->isChecked() ? 1 : Elencate->isChecked() ? 2 : 0;
  f.testo = TestoFiltroCategoria(f.modo, Combo->currentText(), Elenco->text());
  f.diverso = Diverso->isChecked();
  return f;
}

SceltaCategoria RiquadroCategoria::Scelta() const {
  SceltaCategoria s;
  s.scelta = Una->isChecked() ? 1 : Elencate->isChecked() ? 2 : 0;
  s.indiceCombo = std::max(Combo->currentIndex(), 0);
  s.elenco = Elenco->text();
  s.diverso = Diverso->isChecked();
  return s;
}

void RiquadroCategoria::ImpostaScelta(const SceltaCategoria& s) {
  (s.scelta == 1 ? Una : s.scelta == 2 ? Elencate : Tutte)->setChecked(true);
  if (Combo->count() > 0) Combo->setCurrentIndex(LimitaIndice(s.indiceCombo, Combo->count()));
  Elenco->setText(s.elenco);
  Diverso->setChecked(s.diverso);
  AggiornaAbilitazioni();
}

bool RiquadroCategoria::UnaSola() const {
  return disponibile_ && Una->isChecked();
}

QString RiquadroCategoria::TestoUnaSola() const {
  return UnaSola() ? Combo->currentText() : QString();
}

}  // namespace qo
