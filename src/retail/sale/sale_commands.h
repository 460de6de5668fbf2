#pragma once

// The commands of the retail sale window: the main menu, the tool buttons, the grid's popup
// menu, the buttons and clickable labels of the pages and the option check boxes. Each command
// is a thin handler over the routines of the row entry, the totals, the work files, the
// completion and the window services; the commands without a routine of their own are here.
// The menus and buttons themselves are made by sale_window_commands.cpp.

#include <QString>

#include <functional>

namespace qo {

class FinestraVendita;
struct Documento;
struct ELEM;
struct RecArchivio;
struct StatoVendita;
struct Vendita;

// Builds the main menu (into MainMenu1), the extra tool buttons and the popup items, and
// connects the page controls. Called once by the window's constructor.
void CreaComandiVendita(FinestraVendita& f);
// Shows, hides and enables the commands for the window's state (rows present, off-line mode,
// register dialect, production, costs).
void AggiornaStatoComandiVendita(FinestraVendita& f);
// The row commands enabled while the grid has rows (called whenever the totals change).
void AbilitaComandiRigheVendita(FinestraVendita& f, bool righe);

// Rows.
void InserisciRigaVendita(FinestraVendita& f);
void CancellaRigaVendita(FinestraVendita& f);
// "Reso Merce" of the current row: its quantity's sign changed.
void ResoMerceRigaVendita(FinestraVendita& f);
// "Azzera tutto": asked when rows exist; rows, customer, voucher and points line cleared.
void AzzeraTuttoVendita(FinestraVendita& f);
// Touch "Azzera": the rows cleared without a question, the customer kept.
void AzzeraRigheVendita(FinestraVendita& f);
// "Aggiorna Magazzino" without a question (touch "Scarica").
void ScaricaVenditaSenzaDomanda(FinestraVendita& f);

// The customer search of "Ricerca Cliente" (menu, tool button, touch labels).
void RicercaClienteVendita(FinestraVendita& f);
// "Emetti ..." : type 1 invoice, 2 delivery note, 3 order, 4 quote.
void EmettiDocumentoVendita(FinestraVendita& f, int tipo);
// The receipt command (F11).
void StampaScontrinoVendita(FinestraVendita& f);
// "Chiusura Cassa giornaliera" and the lottery code field by the register dialect.
void AggiornaComandiRegistratore(FinestraVendita& f);

// --- Row commands over the used rows (each recomputes the rows it changes).

// "Inverti Quantità": every non-zero quantity gets the opposite sign; the count is reported
// (MsgProdottiModificati) and returned.
int InvertiQuantitaVendita(FinestraVendita& f);
// "Somma"/"Sottrai" "Quantità Attuale": the article's stock (field 22) x segno added to the
// quantity of every row whose code is an article; the count reported and returned.
int SommaQuantitaAttualeVendita(FinestraVendita& f, int segno);
// VAT taken out of (togli) or added to the price of row riga (the current row when 0); with
// aggiorna the panels refreshed at once.
void AggiungiTogliIvaRigaVendita(FinestraVendita& f, int riga, bool togli, bool aggiorna);
// The same on every used row, one refresh at the end.
void AggiungiTogliIvaTutteVendita(FinestraVendita& f, bool togli);
// "Trova Articolo Duplicato": the warning "Articolo (" + code + ") duplicato" for the first
// code used twice, else "Nessun Articolo Duplicato".
void TrovaArticoloDuplicatoVendita(FinestraVendita& f);
// "Scelta Listino": another list (or band); the rows repriced when asked.
void CambiaListinoVendita(FinestraVendita& f);
// The price of row riga again by the active list (with promotions), the row recomputed.
void RiprezzaRigaVendita(FinestraVendita& f, int riga);
// "Aggiorna i Dati del dettaglio": the chosen fields of the rows rewritten from the archive.
void AggiornaDatiDettaglioVendita(FinestraVendita& f, bool automatico);
// "Crea ..." on a row: a new article from the row's data (silent when automatico).
void CreaArticoloDaRigaVendita(FinestraVendita& f, int riga, bool automatico);
// Rows whose code is no article show "New" in column 0; with crea, after the question, each is
// created. Returns how many rows show "New".
int CreaArticoliNuoviVendita(FinestraVendita& f, bool automatico, bool crea);

// --- The commands the menus, buttons and page controls run.

// Runs a routine on the sale as a value (the cell being typed committed first) and shows the
// sale again when the routine says it changed it; the panels refreshed.
void SuVendita(FinestraVendita& f, const std::function<bool(Vendita&)>& azione);
// The article of the current row's code (null when none).
ELEM* ArticoloRigaCorrente(FinestraVendita& f);
// The number format of a grid column for the quick column edit (1 for the text columns).
int FormatoColonnaVendita(FinestraVendita& f, int colonna);
void RicalcolaTutteRigheVendita(FinestraVendita& f);
// The quick edit of the current column over the used rows.
void ModificaDatiColonnaVendita(FinestraVendita& f);
// "Tabella delle Descrizioni" for the current row.
void TabellaDescrizioniVendita(FinestraVendita& f);
// "Compatta righe": the rows left out by the settings removed, the others closed up.
void CompattaRigheVendita(FinestraVendita& f);
// "Calcolatrice" on the current cell (text cells get the result appended).
void CalcolatriceVendita(FinestraVendita& f);
// "Importa Dati": rows read from a file added to the sale's rows.
void ImportaDatiVendita(FinestraVendita& f);
// The document whose rows the labels of the sale print: type "vendita al banco", a new header,
// the rows of the grid without the rows the settings leave out.
Documento DocumentoEtichetteVendita(FinestraVendita& f);
// "Stampa Etichette" of the sale's rows.
void StampaEtichetteVendita(FinestraVendita& f);
void RaggruppaArticoliVendita(FinestraVendita& f);
// "Analisi dei Costi" of the sale's rows; a price list applied there comes back into the rows.
void AnalisiCostiVendita(FinestraVendita& f);
void AggiornaPrezziQuantitaVendita(FinestraVendita& f);
void TabellaPrezziVendita(FinestraVendita& f);
// "Visualizza/Modifica Anagrafica" of the current row's article.
void AnagraficaArticoloVendita(FinestraVendita& f);
void QuantitaDisponibileVendita(FinestraVendita& f);
// "Analisi P. Nota" of the current row's article, for the card code or the reference.
void AnalisiPNotaVendita(FinestraVendita& f);
void GraficoEsplosioneVendita(FinestraVendita& f);
// A category window (tipo: category kind); the columns and labels again when they changed.
void CategorieVendita(FinestraVendita& f, int tipo);
// The sale settings window, then the settings applied to the window.
void ParametriVendita(FinestraVendita& f);
void ChiusuraCassaVendita();
void SchedaPrimaNotaVendita();
// A production command (by its action's name) while it is shown and enabled.
void ProduzioneVendita(FinestraVendita& f, const char* nome, bool automatico);
void CaricaUltimaVenditaEffettuata(FinestraVendita& f);
void LeggiUltimoDettaglioVendita(FinestraVendita& f);
// The customer chosen from an archive (the customers', or the contacts' with daRiferimento
// searching for the reference typed); nothing chosen leaves customer and reference.
void RicercaClienteArchivio(FinestraVendita& f, RecArchivio* archivio, bool daRiferimento);
// "Visualizza Cliente": the sale's customer record, its fields shown again afterwards.
void VisualizzaClienteVendita(FinestraVendita& f);
// "Punti": the points summary of the customer, or the customer of the card code typed.
void PuntiVendita(FinestraVendita& f);
// The city typed completed from the municipalities (postcode, province, region).
void CercaComuneVendita(FinestraVendita& f);

// --- The customer of the sale (page "Dati ").

// The customer fields cleared; the reference becomes riferimento (kept when it is blank).
void AzzeraDatiCliente(FinestraVendita& f, const QString& riferimento);
// The customer fields from the archive's current element (with the name when conNome), the
// points, the lottery code and the customer's price list; without a current element the
// fields are cleared keeping the reference (blanked when conNome). The points line refreshed.
void MostraDatiCliente(FinestraVendita& f, bool conNome);
// The same from the current element of another registry (the contacts of "Ricerca nell'archivio
// personalizzato").
void MostraDatiCliente(FinestraVendita& f, RecArchivio* archivio, bool conNome);
// "Memorizza dati default": the header stored as the default of the next openings.
void MemorizzaDatiDefault(FinestraVendita& f);

// --- The same on the header's values.

// The customer fields of a header cleared (address, city, province, postcode, zone, tax code,
// lottery code, points, "Agg.Punti", the customer text of the receipt).
void AzzeraClienteTestata(StatoVendita& s);
// A record's fields into the header: with conNome the reference (name and second name), the
// address, city, province, postcode with the record's link tag, zone, tax code (else the VAT
// number), lottery code, points, "Agg.Punti" (a value other than blank, "0" or "N"); for the
// customers' archive its price list (field 21, at least 1).
void ClienteInTestataVendita(const RecArchivio* archivio, const ELEM* elemento, bool conNome,
                             StatoVendita& s);
// The header's number, reference, new-customer box and journal categories (in sale mode with no
// loyalty cards also city, province, postcode, zone and tax code) stored as the defaults of the
// next openings of its mode.
void MemorizzaDatiDefaultVendita(const StatoVendita& s);

}  // namespace qo
