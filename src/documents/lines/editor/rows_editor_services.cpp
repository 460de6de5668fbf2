/*
 * Carries out rows editor commands that open other windows: the supplier posting list, the
 * document log and the row history. Each one changes the document only when its window reports a
 * change, and then marks the editor as modified. The remaining routines just pass their call to
 * the placeholder macro.
 */
#include "documents/lines/editor/rows_editor_services.h"

#include "documents/header/editing_state.h"
#include "documents/lines/editor/row_history_window.h"
#include "documents/lines/editor/rows_editor_window.h"
#include "documents/lines/editor/supplier_postings_window.h"
#include "documents/lines/totals/totals_panel.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "foundation/files/logs.h"
#include "foundation/settings/system_settings.h"
#include "foundation/users/users.h"
#include "foundation/windows/logs/log_viewer.h"
#include "platform/grid.h"
#include "platform/placeholder.h"
#include "registry/archive/archive_context.h"

namespace qo {

void MostraArticoliIntestatario(bool righeDirette) {
  QO_NON_ANCORA_COSTRUITO("MostraArticoliIntestatario", righeDirette);
}

void RicercaArticoliSottoscorta(int modo) {
  QO_NON_ANCORA_COSTRUITO("RicercaArticoliSottoscorta", modo);
}

void RegistraPrimaNotaDoc() {
  // When the window returns false the header keeps its list. Otherwise the new list is copied
  // first, so InizioDatiPrimaNota starts from it.
  if (!ApriRegPnotaFornitore(TestataDocAttiva.REC.sRegPnotaDoc2, QString())) return;
  TestataDocAttiva.REC.sRegPnotaDoc2 = ListaRegPnotaFornitore;
  InizioDatiPrimaNota();
  // The list is part of the header: a save must write it even when nothing else changed.
  SegnaDettaglioModificato(true);
}

void MostraLogDocumenti(bool log) {
  if (!ComandiRiservatiOk) return;
  // A successful administrator check is remembered, so later calls skip it; a failed one is asked
  // again.
  if (!AmministratoreLogVerificato) {
    if (!ControllaAmministratore()) return;
    AmministratoreLogVerificato = true;
  }
  if (log) {
    // Pending log entries are written out before the viewer opens the file, so that they appear in
    // it.
    SalvaTuttiLog();
    VisualizzaLog(QStringLiteral("Log Documenti"), PercorsoFileModulo(LogVendite, true),
                  TracciaDocCorrente(), true, QString());
    return;
  }
  if (FormMfat3 == nullptr) return;
  if (MostraStoricoDettaglio(*FormMfat3->JvSg, NumDocAttivo, AccessoCostiAcquisto())) {
    SegnaDettaglioModificato(true);
    AggiornaPannelloDettaglio(true);
  }
}

// Without the under-stock quantities the row keeps its quantity.
QString QuantitaRiordinoArticolo(ELEM* articolo, const QString& quantita) {
  QO_NON_ANCORA_COSTRUITO("QuantitaRiordinoArticolo", quantita);
  return quantita;
}

}  // namespace qo
