#pragma once

// The routines of the rows editor that are not built yet, each under its own name, which the
// editing loop, the save and the rows editor's commands call: the rest of the current-row
// panel, prices and discounts, rows and the articles registry, reduced VAT, deposits, article
// lists, payment code and production, row operations, long descriptions and imports, notes and
// attached files, instalments, posting, the active warehouse and the tool windows.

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

// --- Prices, discounts and costs of rows.
void ScontoQuantitaFisse(int riga);
void ScontoQuantitaArticolo(int riga);
// The amount typed in a row turned back into a discount or a price.
void ApplicaImportoRiga(int riga);
// The article's discount for the rows (field 11 or 61 by the type's discount mode).
QString ScontoArticoloRiga(const QString& codice);
void CompletaCostiRighe(bool azzeraPrima);
void DistribuisciCostiCommerciali();
void AssegnaTotaleDocumento();
void RicalcolaPrezziQuantitaRighe();
void AggiornaCostoUltimoArticoli();
void VerificaAumentoCosti();
void SceltaListinoDettaglio();
void ScorporaIvaRiga(int riga, bool togli, bool aggiorna);
void ScorporaIvaRighe(bool togli);

// --- Rows and the articles registry.
void SegnaArticoliNuovi(bool automatico, bool crea);
bool CreaArticoloDaRiga(int riga, bool automatico);
void AggiornaRigheAnagrafica(bool righeDaAnagrafica, bool automatico);
void ControllaCodiciDuplicati();
void InvertiSegnoQuantita();
// The articles of the rows selected in the registry; their count.
int SelezionaArticoliRighe();
void MostraArticoliIntestatario(bool righeDirette);
void RiepilogaQuantitaCodice(bool segnaModificato = false);
// Adds (1) or subtracts (-1) the article's current quantity.
void SommaQuantitaAttuale(int segno);
void RicercaArticoliSottoscorta(int modo);

// --- Reduced VAT, deposits and containers.
void RicalcolaIvaAgevolata();
void AggiornaRimanenzeVuoti();
void RiportaVuotiNelDettaglio();
// The containers page: the header's container list into its grid and back, its totals.
void CaricaVuotiDocumento();
void SalvaVuotiDocumento();
void MostraTotaliVuoti();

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

// --- Active warehouse, quantities, tool windows.
void ImpostaMagazzinoAttivo(int codice);
bool ScegliMagazzinoAttivo();
QString TestoMagazzinoAttivo();
int CodiceMagazzinoAttivo();
void RiepilogoQuantita();
bool InserisciMultiploColonna(const QString& titolo, QString& valori, bool offriEliminaZero,
                              bool& eliminaZero);
void AnalisiDocumento(const QString& caption, bool vendita);
QString QuantitaRiordinoArticolo(ELEM* articolo, const QString& quantita);
void ApriControlloDdT();

}  // namespace qo
