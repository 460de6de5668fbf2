/*
 * Gives the rest of the program plain functions that open the warehouse windows, so callers need
 * not include each window's header. Most calls are passed straight on. The article movements are
 * the exception: a setting decides between the current-quantity window and the journal search.
 */
#include "warehouse/warehouse_windows.h"

#include "foundation/settings/system_settings.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_log_names.h"
#include "warehouse/journal/current_quantity_window.h"
#include "warehouse/journal/journal_viewer_window.h"
#include "warehouse/journal_search/journal_search_window.h"
#include "warehouse/pricelists/average_sales_window.h"
#include "warehouse/pricelists/rebuild_personal_lists_window.h"
#include "warehouse/pricelists/recalculation_price_list_window.h"
#include "warehouse/production/explosion_tree_window.h"

namespace qo {

void VisualizzaPnotaMag() {
  VisualizzaPnotaMagFinestra();
}

void RicercaPnotaMagazzino(const QString& codice, const QString& cliFor, bool conPredefiniti,
                           std::optional<int> tipoDoc) {
  ApriRicercaPnotaMagazzino(codice, cliFor, conPredefiniti, tipoDoc);
}

void ApriCalcoloListino() {
  ApriFinestraCalcoloListino();
}

void ApriAggiornaMediaVendite() {
  ApriFinestraMediaVendite();
}

void ApriAggiornaListiniPers() {
  ApriFinestraAggiornaListiniPers();
}

// The tree starts from the archive's PElemtr, so a null archive has to be turned away before that
// field is read.
void VisualizzaAlbero(RecArchivio* archivio) {
  if (archivio == nullptr) return;
  VisualizzaAlbero(archivio, archivio->PElemtr);
}

void MostraMovimentiQtaAttuale(const QString& codice, const QString& cliFor, int modo) {
  VisualizzaMovimentiQtaAttuale(codice, cliFor, modo != 0);
}

namespace {

void MovimentiArticolo(const QString& codice, const QString& cliFor, int modo,
                       std::optional<int> tipoDoc) {
  // With the setting on, tipoDoc is not used, because the current-quantity window takes no
  // document type. Both branches reduce modo to zero or non-zero.
  if (PrioritaMovimentiQtaOk)
    MostraMovimentiQtaAttuale(codice, cliFor, modo);
  else
    RicercaPnotaMagazzino(codice, cliFor, modo != 0, tipoDoc);
}

}  // namespace

void VisualizzaMovimentiArticolo(const QString& codice, const QString& cliFor, int modo) {
  // Passing nullopt hands the search no document type, while the variant below forwards the
  // caller's.
  MovimentiArticolo(codice, cliFor, modo, std::nullopt);
}

void VisualizzaMovimentiArticoloPerTipo(std::optional<int> tipoDoc, const QString& codice,
                                        const QString& cliFor, int modo) {
  MovimentiArticolo(codice, cliFor, modo, tipoDoc);
}

}  // namespace qo
