/*
 * Holds the warehouse given to articles newly put into rows as two globals, an index and an on/off
 * flag, and converts them to and from a single stored integer. The modal window edits the same
 * pair: it is filled from the globals and they are written back after a confirmation. While the
 * origin-warehouse lock is on, the stored code comes from the locked warehouse and the window does
 * not open; the two globals keep their values meanwhile.
 */
#include "document_lines/editor/active_warehouse_window.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/captions_and_labels.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/control_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace qo {

using platform::CreaControllo;

int IndiceMagazzinoAttivo = 0;
bool MagazzinoAttivoOk = false;

void AzzeraStatoMagazzinoAttivo() {
  IndiceMagazzinoAttivo = 0;
  MagazzinoAttivoOk = false;
}

namespace {

// Offset that packs the flag into the stored code: index 3 is 3 when assigned and 1003 when not,
// so the index survives switching the assignment off.
constexpr int SenzaMagazzino = 1000;

// Without an open articles archive the count is 0, which leaves 0 as the sole index
// ImpostaMagazzinoAttivo can set.
int NumeroMagazzini() {
  return ArchivioArticoli != nullptr ? ArchivioArticoli->DAT.NumMagazzini : 0;
}

}  // namespace

// A negative code turns the assignment off and ends at index 0. The upper limit depends on the
// archive open at the time of the call, so a code read before the archive is opened loses its
// index.
void ImpostaMagazzinoAttivo(int codice) {
  MagazzinoAttivoOk = codice >= 0 && codice < SenzaMagazzino;
  const int indice = codice >= SenzaMagazzino ? codice - SenzaMagazzino : codice;
  IndiceMagazzinoAttivo = LimitaValore(indice, 0, NumeroMagazzini());
}

int CodiceMagazzinoAttivo() {
  if (BloccaMagazzinoOrigineOk) return MagazzinoOrigineBloccato;
  return MagazzinoAttivoOk ? IndiceMagazzinoAttivo : IndiceMagazzinoAttivo + SenzaMagazzino;
}

QString TestoMagazzinoAttivo() {
  if (!MagazzinoAttivoOk) return QStringLiteral("--> Nessun Magazzino Attivo <--");
  // The index counts from 0 while the number passed here counts from 1.
  return QStringLiteral("Attivo: ") + NomeMagazzinoNumero(IndiceMagazzinoAttivo + 1, 2);
}

TFormMagDef::TFormMagDef(QWidget* genitore)
    : FinestraModale(genitore, "TFormMagDef", QStringLiteral("Scelta Magazzino Attivo")) {
  Label1 = CreaControllo<QLabel>(this, "Label1", QStringLiteral("Magazzino da movimentare"));
  ComboBox_mm = CreaControllo<QComboBox>(this, "ComboBox_mm");
  ComboBox_mm->setToolTip(
      QStringLiteral("Magazzino di default per gli articoli ricercati ed inseriti nel dettaglio"));
  CheckBox_mm = CreaControllo<QCheckBox>(
      this, "CheckBox_mm",
      QStringLiteral("Assegnare questo magazzino ai nuovi articoli ricercati ed inseriti nel "
                     "dettaglio"));
  CheckBox_mm->setToolTip(
      QStringLiteral("Fissa il Magazzino di default per gli articoli ricercati e inseriti nel "
                     "dettaglio"));
  Button1_si = CreaControllo<QPushButton>(this, "Button1_si", QStringLiteral("OK"));
  Button4_annulla = CreaControllo<QPushButton>(this, "Button4_annulla", QStringLiteral("&Annulla"));
  Button1_si->setDefault(true);
  platform::LayoutFinestra(this, {Label1, ComboBox_mm, CheckBox_mm,
                                  platform::RigaPulsanti({Button1_si, Button4_annulla})});
  connect(Button1_si, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button4_annulla, &QPushButton::clicked, this, &QDialog::reject);
}

bool ScegliMagazzinoAttivo() {
  if (BloccaMagazzinoOrigineOk) return false;
  TFormMagDef finestra;
  RiempiComboMagazzini(*finestra.ComboBox_mm);
  finestra.ComboBox_mm->setCurrentIndex(
      LimitaIndice(IndiceMagazzinoAttivo, finestra.ComboBox_mm->count()));
  finestra.CheckBox_mm->setChecked(MagazzinoAttivoOk);
  QString caption;
  PrefissoCaption(finestra.windowTitle(), caption);
  finestra.setWindowTitle(caption);
  if (platform::MostraModale(finestra) != QDialog::Accepted) return false;
  // An empty combo reports -1 as its current index; it is stored as 0.
  IndiceMagazzinoAttivo = std::max(0, finestra.ComboBox_mm->currentIndex());
  MagazzinoAttivoOk = finestra.CheckBox_mm->isChecked();
  return true;
}

}  // namespace qo
