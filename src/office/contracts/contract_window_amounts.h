#pragma once

// The handlers of the contracts window's pages "Importi" and "Pagamenti": each reads the tables
// and totals from the controls, runs the rule of contract_amounts.h and writes them back.

#include "office/contracts/contract_amounts.h"

namespace qo {

class TFormProposte;

namespace platform {
class Griglia;
}

// The tables and the five totals between the window's controls and the record.
void LeggiImportiFinestra(const TFormProposte& finestra, DatiContratto& dati);
void MostraImportiFinestra(TFormProposte& finestra, const DatiContratto& dati);

// Enter or Return in a grid (its GestoreTasti): true when the key was taken.
bool InvioGrigliaImporti(TFormProposte& finestra);
bool InvioGrigliaPagamenti(TFormProposte& finestra);
// Leaving a total field.
void EsciCampoTotale(TFormProposte& finestra, CampoTotaleContratto campo);
// "Canc. riga" of each table, on its active row.
void Button_CancImpClick(TFormProposte& finestra);
void Button_CancPagClick(TFormProposte& finestra);
// "Riporta Prodotti" and "Riporta Scadenze" from the window's lists.
void BitBtn_RipArtcClick(TFormProposte& finestra);
void BitBtn_RipScadClick(TFormProposte& finestra);
// "Stampa Ricevuta" for the active payments row.
void Button_RicevutaClick(TFormProposte& finestra);
// The receipt button is enabled while the amount of the active payments row is not empty
// (a click in the payments table).
void AggiornaPulsanteRicevuta(TFormProposte& finestra);
// The title-editing boxes: ticked, row 0 is an ordinary editable row, else a fixed one.
void ImpostaModificaTitoli(platform::Griglia& griglia, bool modificabili);
// Fits the columns of both tables to their contents (rows 0 to 30).
void AdattaColonneContratto(TFormProposte& finestra);
// The tables' titles and the payment kinds by the window's activity (see
// ImpostaTitoliTipiContratto).
void ImpostaTitoliTabelleContratto(TFormProposte& finestra, bool predefiniti);

}  // namespace qo
