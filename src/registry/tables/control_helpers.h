#pragma once

// Helpers for the other controls of the windows: check lists of options stored as strings of
// "S" and "N", combos and radio groups filled from the program's lists (series, categories,
// warehouses, payment kinds, extra row columns, barcode kinds), the period pickers of reports
// and progress bars. Each works on the control a window hands it and keeps no state; the
// values they show come from the headers included below, which callers may use alone.

#include "foundation/windows/control_states.h"
#include "platform/grid.h"
#include "registry/tables/colour_choice.h"
#include "registry/tables/file_helpers.h"
#include "registry/tables/linked_articles.h"
#include "registry/tables/report_periods.h"
#include "registry/tables/warehouse_names.h"

#include <QString>

class QAction;
class QAbstractButton;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;

namespace qo::platform {
class GruppoRadio;
}

namespace qo {

// --- Check lists (a QListWidget of checkable items). SpuntaAttiva is in registry_services.h.
// Item i is checked when character i + 1 is "S"; every item when the text is empty.
void ImpostaSpunteLista(QListWidget& lista, const QString& flags);
inline void ImpostaSpunteLista2(QListWidget& lista, const QString& flags) {
  ImpostaSpunteLista(lista, flags);
}
// The same, except that an empty text unchecks every item.
void ImpostaSpunteLista3(QListWidget& lista, const QString& flags);
// One "S" or "N" per item.
QString LeggiSpunteLista(const QListWidget& lista);
inline QString LeggiSpunteLista2(const QListWidget& lista) {
  return LeggiSpunteLista(lista);
}
bool TutteSpuntate(const QListWidget& lista);
// Every item takes the opposite of the first item's state.
void InvertiSpunteLista(QListWidget& lista);
void SpuntaTuttiLista(QListWidget& lista, bool stato);
int ContaSpunte(const QListWidget& lista);
bool VoceMenuAttiva(const QAction& voce);

// --- Document series. The caller gives the names of its type's series (ElencoNomiBollettari
// of the document store) and, for the list, the type's current series.
// The radio group holds the names; an altezza of 0 or less is the group's present height, and
// with adatta a group with few series shrinks to fit them.
void RiempiRadioBollettari(platform::GruppoRadio& gruppo, const QStringList& nomi, int altezza,
                           bool adatta);
void RiempiElencoBollettari(QComboBox& elenco, const QStringList& nomi);
// The box is shown only for more than one series; its list then holds the names with the
// current series (0-based) checked.
void MostraListaBollettari(QGroupBox& riquadro, QListWidget& lista, const QStringList& nomi,
                           int corrente);

// --- Combos.
// The categories of the kind whose name is not blank (and does not start with "*" unless
// asterisco); with mostra the combo is visible only when it got items and the kind's label
// does not start with "*". Returns the combo's visibility.
bool RiempiComboCategorie(QComboBox& combo, int tipo, int modo, bool mostra, bool asterisco);
void RiempiComboTipiPagamento(QComboBox& combo);
void RiempiComboColonneAgg(QComboBox& combo);
void RiempiComboMagazzini(QComboBox& combo);
// The "|" fields of the text, at most 100.
void RiempiComboDaTesto(QComboBox& combo, const QString& testo);
void RiempiComboCodiciBarre(QComboBox& combo, int indice);
void AggiungiTestoCombo(QComboBox& combo);
// The first item containing the text, both trimmed and upper-cased; empty when none.
QString CercaVoceCombo(const QComboBox& combo, const QString& testo);
// The searchable texts of parameter windows.
QString TestoRadioGroup(const platform::GruppoRadio& gruppo);
QString TestoComboBox(const QComboBox& combo);
QString ElencoVociCombo(const QComboBox& combo);

// --- Other controls.
void ImpostaTestoHint(QLabel& etichetta, const QString& testo, const QString& suggerimento);
void MostraPulsante(QAbstractButton& pulsante, bool visibile);
void CreaBitmapImmagine(QLabel& immagine, int larghezza, int altezza);
// Sets the position and lets pending window messages run.
void AvanzaProgresso(QProgressBar& barra, int posizione);

// --- Periods.
// 1 the working date in both, 2 the working month, 3 the working year.
void ImpostaPeriodoDate(QDateEdit& da, QDateEdit& a, int tipo);
// The period of the combo's item (months, quarters, the year, days around the working date,
// the last year, the previous year); the year given, or the from picker's when 0.
void ImpostaPeriodoDaCombo(QDateEdit& da, QDateEdit& a, const QComboBox& periodo, int anno);

}  // namespace qo
