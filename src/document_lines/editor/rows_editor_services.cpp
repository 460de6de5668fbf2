/*
 * Runs three commands of the rows editor that hand over to another window and bring its result
 * back to the document. The party search works on the open rows grid and ends in the entry of
 * article codes. The posting list goes into the header and the rows history may change the rows,
 * and both then mark the detail as modified so that a save includes it. A window or check that
 * returns false ends the command at that point.
 */
#include "document_lines/editor/rows_editor_services.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_lines/editor/row_history_window.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/editor/supplier_postings_window.h"
#include "document_lines/editor/under_stock_window.h"
#include "document_lines/entry/line_entry.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_codes.h"
#include "foundation/files/logs.h"
#include "foundation/settings/system_settings.h"
#include "foundation/users/users.h"
#include "foundation/windows/logs/log_viewer.h"
#include "platform/grid.h"
#include "platform/placeholder.h"
#include "printing/registry_printing.h"
#include "registry/archive/archive_context.h"
#include "registry/windows/search_window.h"

namespace qo {

void MostraArticoliIntestatario(bool righeDirette) {
  if (FormMfat3 == nullptr || FormMfat3->JvSg->currentRow() < 1 || ArchivioArticoli == nullptr)
    return;
  QString nome = NomeIntestatarioDoc();
  // A limit of zero or less keeps the whole name. The cut comes before the trim because it can end
  // on a blank: with a limit of 5, "ALFA SRL" gives "ALFA " and then "ALFA".
  if (MaxCaratteriUltimoCliFor > 0) nome = nome.left(MaxCaratteriUltimoCliFor);
  nome = nome.trimmed();
  const bool vendita = DocDiVendita();
  // The party's name among the article's last customers (46) or its suppliers (23): the
  // fields hold several names, so the search is "contains".
  constexpr int Contiene = 1;
  if (!InizializzaRicerca(ArchivioArticoli,
                          (vendita ? QStringLiteral("Articoli acquistati dal Cliente ")
                                   : QStringLiteral("Articoli del fornitore ")) +
                              nome,
                          nome, false, true, false, true, false, false, false, vendita ? 46 : 23,
                          Contiene))
    return;
  // The quantities window opens only if the filter succeeded, and a false from either ends the
  // command before any code is entered.
  if (!righeDirette &&
      !(FiltraSottoscorta(ArchivioArticoli, true) && ApriQtaSottoscorta()))
    return;
  ImmettiCodiceArticolo(true, false);
}

void RegistraPrimaNotaDoc() {
  if (!ApriRegPnotaFornitore(TestataDocAttiva.REC.sRegPnotaDoc2, QString())) return;
  TestataDocAttiva.REC.sRegPnotaDoc2 = ListaRegPnotaFornitore;
  // Reads the list from the header, so it must follow the assignment above.
  InizioDatiPrimaNota();
  // The list is part of the header: a save must write it even when nothing else changed.
  SegnaDettaglioModificato(true);
}

void MostraLogDocumenti(bool log) {
  if (!ComandiRiservatiOk) return;
  // A passed check is remembered, a failed one is not, so the next call asks again.
  if (!AmministratoreLogVerificato) {
    if (!ControllaAmministratore()) return;
    AmministratoreLogVerificato = true;
  }
  if (log) {
    SalvaTuttiLog();
    VisualizzaLog(QStringLiteral("Log Documenti"), PercorsoFileModulo(LogVendite, true),
                  TracciaDocCorrente(), true, QString());
    return;
  }
  // The log above can be shown without the editor; the rows history needs its grid.
  if (FormMfat3 == nullptr) return;
  if (MostraStoricoDettaglio(*FormMfat3->JvSg, DocumentoAttivoInSerie(), AccessoCostiAcquisto())) {
    SegnaDettaglioModificato(true);
    AggiornaPannelloDettaglio(true);
  }
}


}  // namespace qo
