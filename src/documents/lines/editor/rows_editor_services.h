#pragma once

// The routines of the rows editor that are not built yet, each under its own name, which the
// editing loop, the save and the rows editor's commands call: the rest of the current-row
// panel, prices and discounts, rows and the articles registry, reduced VAT, deposits, article
// lists, payment code and production, row operations, long descriptions and imports, notes and
// attached files, instalments, posting, the active warehouse and the tool windows.

#include "documents/lines/editor/active_warehouse_window.h"
#include "documents/lines/editor/rows_registry.h"
#include "documents/lines/prices/row_costs.h"
#include "documents/lines/prices/row_prices.h"
#include "documents/lines/prices/total_assignment.h"

#include <QString>

namespace qo {

struct ELEM;
struct RecArchivio;

// --- Current-row panel.
// The article data, prices, stock, credit line and colour code of the row under the cursor.
void MostraDatiRigaPannello(int riga);
void ImpostaColoriPannello();
void AbilitaModificaDocumento();
void MostraNotaArticolo();
void ConvertiValutaRighe(bool inLire);
void MostraFotoRiga(bool aggiorna);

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
void MostraArticoliIntestatario(bool righeDirette);
void RiepilogaQuantitaCodice(bool segnaModificato = false);
void RicercaArticoliSottoscorta(int modo);


// --- Article lists, previous document, personal list, retail hand-over.
void CaricaListaIntestatario();
void CreaListaIntestatario();
void CancellaListaIntestatario();
void CaricaElencoPredefinito();
void CreaElencoPredefinito();
void CancellaElencoPredefinito();
void IncollaListaArticoli();
void SalvaListaArticoli(bool aggiungi);
void ImportaDettaglioPrecedente();
void AggiornaListinoPersonaleDoc();
void PassaAVenditaDettaglio();
// The list commands enabled by whether their files exist.
void AbilitaElencoPredefinito();
void AbilitaListaIntestatario();

// --- Payment code, additional data, searches, bills of materials, production.
void MostraCodiceScadenze(bool daTestata);
void ScegliCodiceScadenze();
void RiportaScadenzeAnagrafica();
void AggiornaDatiAggiuntiviTestata();
void ImmettiArticoliRicerca(bool collegati);
void RiportaDistintaBase(bool personalizzata);
void NuovoLottoProduzione();
void SpostaMerceMagazzini(int modo);
bool LeggiLotto(QString& lotto, const QString& etichetta, const QString& dataInizio, int modo);

// --- Row operations.
void InserisciRigaDettaglio();
void EliminaRigaDettaglio();
void SpostaRigheBlocco(bool giu);
void OrdinaRighe(int colonna);
void EliminaRigheSpeciali(int criterio, int opzione);
void CancellaRigheCon(int colonna, int riga);
void RaggruppaRigheDettaglio(bool raggruppa);
// The product code chosen in one of the four analysis boxes applied to the rows.
void ApplicaCodiceProdotto(int tipo);
void TrovaSuccessivo(int chiedi);

// --- Long descriptions, imports, production hand-over, draft print.
void DescrizioneLungaRighe(bool daTesto, bool mantieniRitorni, const QString& testo);
void ImportaRigheDaFileDoc();
void PassaAProduzione(bool automatico);
void StampaRigheTesto();
void ParametriImportDettaglio();

// --- Notes (notes/document_notes.h), attached files, signature, serial numbers.
void ApriFileCollegato();
void InserisciFileCollegato();
void CancellaFileCollegato();
void MostraFileCollegato(int posizione);
void ApriPdfDocumento();
void ApriFirmaDocumento();
void ApriProgrammaSeriali(int modo);

// --- Instalments.
bool CalcolaScadenzeDocumento(bool scriviDate, bool forza);
QString TestoTabellaScadenze();
bool RicalcoloScadenzeBloccato();
void CaricaTabellaScadenze();
void SpostaScadenzeAnnoSuccessivo();
void MostraIvaPrimaRata();
void MostraDescrizioneCodiceScadenze();
void LarghezzeScadenze();
void ApriContrattoDocumento(int modo);
void MostraDocumentiCollegati();

// --- Posting and cash-journal data.
bool ControllaContiDettaglio();
void ContabilizzaDocumento(bool soloMagazzino);
void FineDatiPrimaNota(bool salvaInAnagrafica);
void InizioDatiPrimaNota();
void MostraPaginaPrimaNota();
void MostraOpzioniContabilizzazione();
void MostraPulsanteContabilizza();
void ImpostaOpzioniContabilizzazione();
void MostraStatoPagamento(bool pagato);
void MostraDataPagamento();
void DatiPrimaNotaDocumento();
void VisualizzaLogDocumento(int modo);

// --- Quantities and tool windows (the active warehouse: editor/active_warehouse_window.h; the
// quantity summary: editor/quantity_summary_window.h).
bool InserisciMultiploColonna(const QString& titolo, QString& valori, bool offriEliminaZero,
                              bool& eliminaZero);
void AnalisiDocumento(const QString& caption, bool vendita);
QString QuantitaRiordinoArticolo(ELEM* articolo, const QString& quantita);
void ApriControlloDdT();

}  // namespace qo
