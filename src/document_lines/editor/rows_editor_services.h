#pragma once

// The routines of the rows editor that are not built yet, each under its own name, which the
// editing loop, the save and the rows editor's commands call: the rest of the current-row
// panel, prices and discounts, rows and the articles registry, reduced VAT, deposits, article
// lists, payment code and production, row operations, long descriptions and imports, notes and
// attached files, instalments, posting, the active warehouse and the tool windows.

#include "document_lines/editor/active_warehouse_window.h"
#include "document_lines/editor/batch_window.h"
#include "document_lines/editor/multiple_insertion_window.h"
#include "document_lines/editor/payment_and_production.h"
#include "document_lines/editor/row_operations.h"
#include "document_lines/editor/rows_registry.h"
#include "document_lines/import/long_descriptions.h"
#include "document_lines/import/row_import_parameters.h"
#include "document_lines/import/rows_import_command.h"
#include "document_lines/instalments/instalments.h"
#include "document_lines/lists/article_lists.h"
#include "document_lines/posting/document_posting.h"
#include "document_lines/prices/row_costs.h"
#include "document_lines/prices/row_prices.h"
#include "document_lines/prices/total_assignment.h"
#include "document_lines/totals/panel_tools.h"

#include <QString>

#include <vector>

namespace qo {

struct ELEM;
struct RecArchivio;

// --- Current-row panel.
// The article data, prices, stock, credit line and colour code of the row under the cursor.
void MostraDatiRigaPannello(int riga);
// The panel's colours, unlocking, the article's note, the lire conversion and the photo:
// totals/panel_tools.h.

// --- Prices, discounts and costs of rows: prices/row_prices.h, prices/row_costs.h and
// prices/total_assignment.h.

// --- Rows and the articles registry (also editor/rows_registry.h).
void SegnaArticoliNuovi(bool automatico, bool crea);
bool CreaArticoloDaRiga(int riga, bool automatico);
void AggiornaRigheAnagrafica(bool righeDaAnagrafica, bool automatico);
void ControllaCodiciDuplicati();
void InvertiSegnoQuantita();
// The articles of the rows selected in the registry; their count.
int SelezionaArticoliRighe();
// The articles bought by the document's customer or sold by its supplier, searched in the
// registry: with righeDirette they enter the rows; otherwise only those under their minimum
// stock, with the quantities of the under-stock window ("Ricerca Articoli Sottoscorta").
void MostraArticoliIntestatario(bool righeDirette);
void RiepilogaQuantitaCodice(bool segnaModificato = false);

// --- Article lists, previous document, personal list, retail hand-over: lists/article_lists.h.

// --- Payment code, additional data, searches, bills of materials, production:
// editor/payment_and_production.h and editor/batch_window.h.

// --- Row operations: editor/row_operations.h.

// --- Long descriptions, imports, production hand-over, draft print: import/.

// --- Instalments: instalments/instalments.h.

// --- Posting and cash-journal data (editor/rows_editor_posting.cpp).
// What the posting page's controls hold: the four ledger boxes, the due-date book and the three
// total boxes. The window keeps it as they change; the posting and the posting button read it,
// not the controls.
struct SceltePaginaContabilizzazione {
  bool Magazzino = false;
  bool EstrattoConto = false;
  bool Scadenze = false;
  bool PrimaNota = false;
  int Scadenzario = 0;  // 0: the side's own book
  QString Imponibile, Imposta, Totale;
  bool operator==(const SceltePaginaContabilizzazione&) const = default;
};
extern SceltePaginaContabilizzazione ScelteContabilizzazioneDettaglio;
// The options a posting from the rows editor runs with: the page's choices, the document's own
// posting list (else the default list), and no "Pagamento" line on invoices and delivery notes.
OpzioniContabilizzazione OpzioniContabilizzazioneDettaglio(const SceltePaginaContabilizzazione& s,
                                                           int tipo, const QString& listaDocumento,
                                                           const QString& listaPredefinita);
// The posting button and the warehouse box as the choices make them.
struct StatoPulsanteContabilizza {
  bool abilitato = false;
  QString testo;           // the button's caption
  QString testoMagazzino;  // the "Magazzino" box's caption
};
StatoPulsanteContabilizza CalcolaPulsanteContabilizza(const SceltePaginaContabilizzazione& s,
                                                      int tipo, bool contabilizzato,
                                                      bool pulsanteVisibile,
                                                      const QString& magazzino,
                                                      bool magazzinoComeFattura);
// A row of the "Prima Nota" frame as shown: ticked, its account chosen (the account's number
// found in the chosen entry), its code.
struct RigaContoPrimaNota {
  int riga = 0;  // RigaImponibile .. RigaPagamento
  bool spuntata = false;
  bool conto = false;
  QString codice;
};
// Whether a ticked row lacks its account or its code (the payment row counts only on a paid
// document).
bool ContiPrimaNotaMancanti(const std::vector<RigaContoPrimaNota>& righe, bool pagato);
// The posting page's options by type and posted state: the four ledger boxes shown, whether
// they are open to change, the confirmation box.
struct VistaOpzioniContabilizzazione {
  bool magazzino = false;
  bool estrattoConto = false;
  bool primaNota = false;
  bool scadenze = false;
  bool impostaAbilitate = false;  // the type sets the boxes' enabling (invoices, delivery notes)
  bool abilitate = false;
  bool conferma = false;
  bool operator==(const VistaOpzioniContabilizzazione&) const = default;
};
VistaOpzioniContabilizzazione CalcolaOpzioniContabilizzazione(int tipo, bool contabilizzato);
// The "Prima Nota" page, its date labels and the totals box by type, posted state and choices.
struct VistaPrimaNota {
  bool pagina = false;      // the page and its menu entry shown
  QString etichettaData;    // the first date's label
  bool fattura = false;     // the competence date, the paid label shown
  bool righeFrame = false;  // invoices and delivery notes: the frame's rows are set
  bool frameVisibile = false;
  QString titoloTotali;            // the totals box's title
  QString testoContabilizzazione;  // empty: left as it is
  bool operator==(const VistaPrimaNota&) const = default;
};
VistaPrimaNota CalcolaVistaPrimaNota(int tipo, bool contabilizzato, bool primaNotaScelta);
// The paid state's label: its text and whether in red.
struct VistaStatoPagamento {
  QString testo;
  bool rosso = false;
};
VistaStatoPagamento CalcolaStatoPagamento(bool pagato, bool vendita);
// With "Prima nota contabile" ticked, each ticked row of the frame (the payment row only on a
// paid document) needs its account and code, else "Conti Prima Nota non definiti. Continuo"
// decides; true to go on.
bool ControllaContiDettaglio();
// For sales and purchase invoices with the "Prima Nota" page shown: false when posting must stop.
bool VerificaContiPrimaNota();
void ContabilizzaDocumento(bool soloMagazzino);
// Reads the frame back: the side's saved default follows it, a blank field 22 of the
// counterpart receives the list (salvaInAnagrafica), and with "Prima nota contabile" ticked the
// header's posting list becomes it. Nothing while the page is hidden.
void FineDatiPrimaNota(bool salvaInAnagrafica);
// The frame from the header's posting list and the side's saved default.
void InizioDatiPrimaNota();
// The "Prima Nota" page, the date labels, the posting options, the frame's rows and the
// labels of the totals box by type and posted state.
void MostraPaginaPrimaNota();
void MostraOpzioniContabilizzazione();
void MostraPulsanteContabilizza();
void ImpostaOpzioniContabilizzazione();
// The paid state of the document, set from the statement of account by the editing loop.
extern bool DocumentoPagatoDettaglio;
// The saved default posting lists of the sales side and of the purchase side.
extern QString PnotaDefaultVendite;
extern QString PnotaDefaultAcquisti;
// DocumentoPagatoDettaglio and the saved defaults back to their start values
// (AzzeraStatoRigheDocumento calls it).
void AzzeraStatoContabilizzazioneDettaglio();
// Keeps the paid state and shows it: "Documento Incassato" (sales) or "Documento Pagato", else
// "Doc. NON Incassato" / "Doc. NON Pagato" in red.
void MostraStatoPagamento(bool pagato);
// Appends the letter to the posting button's text being built, joined with "/".
void AggiungiLetteraContabilizza(bool flag, QChar lettera, QString& testo);
// Only a purchase invoice of kind 2 or more not yet posted may change its payment date.
bool DataPagamentoModificabile();
// " il " and the payment date shown beside a paid sales or purchase invoice.
void MostraDataPagamento();
// "Dati ... Prima Nota Contabile": the document's posting list edited in the supplier
// registrations window; after a save the header takes it and the posting page shows it.
void RegistraPrimaNotaDoc();
// Reserved to the administrator: with log the documents log at the current document's
// trace, else the rows history of the current document.
void MostraLogDocumenti(bool log);

// --- Quantities and tool windows (the active warehouse: editor/active_warehouse_window.h; the
// quantity summary: editor/quantity_summary_window.h; the multiple insertion:
// editor/multiple_insertion_window.h; the cost analysis: analysis/document_analysis_window.h).

}  // namespace qo
