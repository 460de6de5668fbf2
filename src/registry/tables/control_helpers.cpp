/*
 * Fills, reads and checks the controls a window passes in, keeping nothing between calls. Check
 * lists go through Spunta and Spuntata, which tie an item's position to a position in the S/N
 * string. Refilled combos either start from an empty list or go through SostituisciVoci, which
 * holds on to the selected index. The period functions turn a kind or a combo item into an
 * optional pair of dates and leave the pickers alone when there is none.
 */
#include "registry/tables/control_helpers.h"

#include "foundation/dates/dates.h"
#include "foundation/text/check_character.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/external_programs.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/tables/row_column_labels.h"
#include "registry/windows/categories.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>

namespace qo {

namespace {

// A list item shows a check box only once it has a check state, so setting the state, even to
// unchecked, is what makes the box appear. The index must exist, as item() gives null outside the
// list.
void Spunta(QListWidget& lista, int i, bool stato) {
  QListWidgetItem* voce = lista.item(i);
  voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
  voce->setCheckState(stato ? Qt::Checked : Qt::Unchecked);
}

bool Spuntata(const QListWidget& lista, int i) {
  return lista.item(i)->checkState() == Qt::Checked;
}

// The items of a combo replaced, keeping the selected index.
void SostituisciVoci(QComboBox& combo, const QStringList& voci) {
  // clear() resets the current index, so it is read first.
  const int indice = combo.currentIndex();
  combo.clear();
  combo.addItems(voci);
  // With index 7 and 6 new items the last one, 5, is selected. An index of -1 stays -1, undoing
  // Qt's own selection of the first item added to an empty combo.
  combo.setCurrentIndex(std::min(indice, int(combo.count()) - 1));
}

QDate DataDa(double x) {
  return DateTimeInQDate(x);
}

void ImpostaDate(QDateEdit& da, QDateEdit& a, const std::optional<PeriodoDate>& periodo) {
  if (!periodo) return;
  da.setDate(DataDa(periodo->Da));
  a.setDate(DataDa(periodo->A));
}

}  // namespace

// --- Check lists.

void ImpostaSpunteLista(QListWidget& lista, const QString& flags) {
  for (int i = 0; i < lista.count(); ++i) Spunta(lista, i, FlagSAttivo(flags, i));
}

void ImpostaSpunteLista3(QListWidget& lista, const QString& flags) {
  for (int i = 0; i < lista.count(); ++i) Spunta(lista, i, FlagSImpostato(flags, i));
}

// The string is as long as the list and follows its order, so reordering items changes what a
// stored string means.
QString LeggiSpunteLista(const QListWidget& lista) {
  QString flags;
  for (int i = 0; i < lista.count(); ++i) flags += FlagInSN(Spuntata(lista, i));
  return flags;
}

// An empty list counts as fully checked.
bool TutteSpuntate(const QListWidget& lista) {
  for (int i = 0; i < lista.count(); ++i)
    if (!Spuntata(lista, i)) return false;
  return true;
}

// The first item decides for all: checked, unchecked, unchecked becomes three unchecked items.
void InvertiSpunteLista(QListWidget& lista) {
  if (lista.count() == 0) return;
  const bool stato = !Spuntata(lista, 0);
  SpuntaTuttiLista(lista, stato);
}

void SpuntaTuttiLista(QListWidget& lista, bool stato) {
  for (int i = 0; i < lista.count(); ++i) Spunta(lista, i, stato);
}

int ContaSpunte(const QListWidget& lista) {
  int n = 0;
  for (int i = 0; i < lista.count(); ++i) n += Spuntata(lista, i) ? 1 : 0;
  return n;
}

bool VoceMenuAttiva(const QAction& voce) {
  return voce.isVisible() && voce.isEnabled();
}

// --- Document series.

void RiempiRadioBollettari(platform::GruppoRadio& gruppo, const QStringList& nomi, int altezza,
                           bool adatta) {
  // The row estimate uses the height before any shrinking. A height of 180 gives 180 / 18 - 1 = 9
  // rows: 5 names shrink the group to 19 * 6 = 114 in one column, 10 names still use one column,
  // and 11 names use two.
  if (altezza <= 0) altezza = gruppo.height();
  const int n = int(nomi.size());
  const int righe = altezza / 18 - 1;
  if (adatta && n < righe) gruppo.setFixedHeight(LimitaValore(19 * (n + 1), 45, altezza));
  gruppo.ImpostaColonne(righe < n - 1 ? 2 : 1);
  gruppo.ImpostaVoci(nomi);
}

void RiempiElencoBollettari(QComboBox& elenco, const QStringList& nomi) {
  elenco.clear();
  elenco.addItems(nomi);
}

// With fewer than two names the list keeps its old items behind the hidden box, so its checks mean
// nothing then.
void MostraListaBollettari(QGroupBox& riquadro, QListWidget& lista, const QStringList& nomi,
                           int corrente) {
  const bool unico = nomi.size() < 2;
  riquadro.setVisible(!unico);
  if (unico) return;
  lista.clear();
  lista.addItems(nomi);
  for (int i = 0; i < lista.count(); ++i) Spunta(lista, i, false);
  // An index outside 0 to 11, or past the end of the list, leaves everything unchecked.
  if (corrente >= 0 && corrente <= 11 && corrente < lista.count()) Spunta(lista, corrente, true);
}

// --- Combos.

bool RiempiComboCategorie(QComboBox& combo, int tipo, int modo, bool mostra, bool asterisco) {
  // Skipped names leave no gap, so a combo index is not a category number: with category 2 blank,
  // category 3 sits at index 1. A kind out of range gives an empty combo, and the count test then
  // keeps NomeTipoCategoria from being called with it.
  combo.clear();
  if (tipo >= 0 && tipo < NumTipiCategoria) {
    for (int n = 1; n <= MaxCategorie; ++n) {
      const QString& nome = TabellaCategorie[std::size_t(tipo)][std::size_t(n)];
      if (TestoVuoto(nome)) continue;
      if (!asterisco && nome.trimmed().startsWith(QLatin1Char('*'))) continue;
      combo.addItem(CategoriaConNumero(tipo, n, modo));
    }
  }
  if (mostra)
    combo.setVisible(combo.count() > 0 &&
                     !NomeTipoCategoria(tipo).trimmed().startsWith(QLatin1Char('*')));
  // isHidden() reflects the combo's own setting, while isVisible() would also be false as long as
  // the parent window is not shown.
  return !combo.isHidden();
}

void RiempiComboTipiPagamento(QComboBox& combo) {
  QStringList voci;
  // The combo index equals the payment kind, 0 to 5.
  for (int t = 0; t < 6; ++t) voci << NomeTipoPagamentoPers(t);
  SostituisciVoci(combo, voci);
}

void RiempiComboColonneAgg(QComboBox& combo) {
  // The entry for none takes index 0, so index n is extra column n.
  QStringList voci = {QStringLiteral("< Nessuna >")};
  for (int n = 1; n <= 12; ++n) voci << EtichettaColonnaAgg(QStringLiteral("Colonna agg. "), n);
  SostituisciVoci(combo, voci);
}

void RiempiComboMagazzini(QComboBox& combo) {
  combo.clear();
  const int n = ArchivioArticoli ? ArchivioArticoli->DAT.NumMagazzini : 0;
  for (int i = 1; i <= n; ++i) combo.addItem(NomeMagazzinoNumero(i, 1));
}

void RiempiComboDaTesto(QComboBox& combo, const QString& testo) {
  combo.clear();
  QString lista = testo;
  for (int i = 0; i < 100 && !lista.isEmpty(); ++i) combo.addItem(CampoSuccessivo(lista));
}

void RiempiComboCodiciBarre(QComboBox& combo, int indice) {
  // A combo that already has 9 or more items is kept as it is; otherwise all 13 kinds are listed,
  // index equal to kind.
  if (combo.count() < 9) {
    combo.clear();
    for (int t = 0; t <= 12; ++t) combo.addItem(NomeSimbologiaZint(t));
  }
  combo.setCurrentIndex(indice);
}

void AggiungiTestoCombo(QComboBox& combo) {
  const QString testo = combo.currentText();
  // findText compares exactly, including case, so texts differing only in case become separate
  // items.
  if (TestoVuoto(testo) || combo.findText(testo) >= 0) return;
  combo.addItem(testo);
  combo.setEditText(testo);
}

QString CercaVoceCombo(const QComboBox& combo, const QString& testo) {
  const QString cercato = PulisciMaiuscolo(testo);
  for (int i = 0; i < combo.count(); ++i)
    if (PulisciMaiuscolo(combo.itemText(i)).contains(cercato)) return combo.itemText(i);
  return QString();
}

// Items of three characters or fewer are left out: title "Stampa" with "No" and "Completa" gives
// "Stampa > Completa".
QString TestoRadioGroup(const platform::GruppoRadio& gruppo) {
  QString testo = gruppo.title();
  for (const QString& voce : gruppo.Voci())
    if (voce.size() > 3) testo += QStringLiteral(" > ") + voce;
  return testo;
}

QString TestoComboBox(const QComboBox& combo) {
  QString testo;
  for (int i = 0; i < combo.count(); ++i)
    if (combo.itemText(i).size() > 3) testo += QStringLiteral(" > ") + combo.itemText(i);
  return testo;
}

QString ElencoVociCombo(const QComboBox& combo) {
  QString testo;
  for (int i = 0; i < combo.count(); ++i) testo += FormattaCampo(combo.itemText(i));
  return testo;
}

// --- Other controls.

void ImpostaTestoHint(QLabel& etichetta, const QString& testo, const QString& suggerimento) {
  etichetta.setText(testo);
  etichetta.setToolTip(suggerimento);
}

void MostraPulsante(QAbstractButton& pulsante, bool visibile) {
  pulsante.setVisible(visibile);
}

void CreaBitmapImmagine(QLabel& immagine, int larghezza, int altezza) {
  // A pixmap with a zero side is null and cannot be filled, hence the minimum of 1.
  QPixmap vuota(std::max(larghezza, 1), std::max(altezza, 1));
  vuota.fill(Qt::white);
  immagine.setPixmap(vuota);
}

void AvanzaProgresso(QProgressBar& barra, int posizione) {
  barra.setValue(posizione);
  // Handlers of other controls may run here, before the caller's loop goes on.
  platform::ElaboraMessaggi();
}

// --- Periods.

void ImpostaPeriodoDate(QDateEdit& da, QDateEdit& a, int tipo) {
  ImpostaDate(da, a, PeriodoDaTipo(tipo));
}

void ImpostaPeriodoDaCombo(QDateEdit& da, QDateEdit& a, const QComboBox& periodo, int anno) {
  // A hidden period combo leaves the dates as they are.
  if (periodo.isHidden()) return;
  if (anno < 1) anno = da.date().year();
  ImpostaDate(da, a, PeriodoDaVoce(periodo.currentIndex(), anno));
}

}  // namespace qo
