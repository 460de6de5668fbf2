#pragma once

// The commands of the rows editor that decide something themselves (the others forward to
// the routine of their operation): leaving with a close code, the save variants, posting, the
// help page, the type's parameters, the analyses of the current article, clearing the
// e-invoice data, changing a column, the personal price list, the descriptions table, the
// current article in the record editor, the search in another archive, the calculator, and the
// small commands of the menus.

#include "documents/types/document_types.h"

#include <QString>

namespace qo {

// The help page of the rows editor for a document type.
void AiutoDettaglio();
// Leaves the editor with a close code that saves (10, 30): the cell being typed is committed;
// the posting accounts must pass and the rows must not carry a fifth VAT rate.
void SalvaDettaglio(int codice);
void AnnullaDettaglio();
void SalvaEContinua();
// A save variant (2, 3, 4, 5) and the save.
void SalvaConVariante(int variante);
void DuplicaComeNuovoDocumento();
void EsportaOnLineDettaglio();
void ContabilizzaDaDettaglio();
void ContabilizzaSoloMagazzino();
void ParametriDaDettaglio();
// The analyses of the current row's article: 1 warehouse journal, 2 movements of the current
// quantity, 3 stock movements.
void AnalisiArticoloRiga(int forma);
void AzzeraDatiFEDettaglio();
void ModificaDatiColonna();
void ListinoPersonaleDaDettaglio();
void TabellaDescrizioniDettaglio();
void VisualizzaArticoloRiga();
void RicercaAltroArchivio();
void CalcolatriceDettaglio();
void AzzeraDettaglio();
void StampaEtichetteDettaglio();
void CaricaElencoIniziale();
void VisualizzaIntestatario();
void IncollaAppuntiDettaglio(bool aggiungi);
void IncollaColonnaDettaglio();
void CopiaColonnaDettaglio();
void FotoArticoloDettaglio();
void CatalogoFotoDettaglio();
void LarghezzaColonneAutomatica();
void BloccaLarghezzeColonne();
void OttimizzaLarghezzeColonne();
void SceltaMagazzinoAttivoDettaglio();
// "Scelta Magazzini" (Ctrl+M): no effect in this program. The multi-warehouse feature is off,
// so the window that chooses a warehouse per row is never opened and the rows keep theirs
// (DistribuisciColonnaRighe is what would write that choice into the rows).
void SceltaMagazziniDettaglio();
// "Segna / Togli  " - Omaggio"" (Ctrl+O): no effect in this program; a row is a gift by its
// discount, price or description (RigaOmaggio), not by a mark.
void SegnaOmaggioDettaglio();
// "Sposta Merce fra Magazzini" (Ctrl+F7) and "Carica Merce su altro Magazzino": no effect in
// this program. They test the multi-warehouse feature, which is off, and return at once; the
// warehouse moves' window is never reached from the rows editor.
void SpostaMerceMagazziniDettaglio();
void CaricaMerceAltroMagazzinoDettaglio();
// The category editor of category column n (1..4), then the columns and the panel.
void CategoriaDettaglio(int n);
void DigitaDescrizioneLunga();
void CertificazioniArticolo();
void ControlloDdtDettaglio();
void AnalisiCostiDettaglio();
void ProduzioneDettaglio(bool automatica);
void VenditaDettaglio();
void DecodificaDettaglio(int modo);
void CreaArticoloDaRigaAttiva();
void CreaEInserisciArticolo();
void OrdinaDettaglioColonna();
void TabellaPrezziDettaglio();
void QuantitaDisponibile();
void CancellaRigheConCella();

}  // namespace qo
