#pragma once

// System settings: plain globals, read directly by every routine. Their order here is
// the order of their lines in the settings file "qoSys.dat" (system_settings_file.h
// loads and saves them); ImpostaDefaultSistema gives each its default. Arrays that the
// settings window numbers from 1 keep index 0 unused, so that IvaReparto[1] is
// department 1.

#include <QString>

namespace qo {

// --- Settings stored in qoSys.dat, in the order of their lines. NumPostazione (this
// workstation's number, "Codice identificativo utente") is one of them; it lives with
// the multi-user globals in globals.h.

// Thousands separator of formatted numbers ("Separatore delle migliaia"): 0 "punto", 1 "spazio", 2
// "niente"
extern int SeparatoreMigliaia;
// "Troncare la parte non visualizzata dei decimali": when on, the rounding routines round each
// value to the decimals that its format code shows, so that the part not shown is dropped from the
// value; when off, values keep their full precision and only their text is rounded
extern bool TroncaDecimaliOk;
// VAT rate given to a document line whose VAT is not specified ("Valore da inserire quando l’IVA
// non viene specificata")
extern double IvaPredefinita;
// Sale prices include VAT ("Prezzi di vendita IVA compresa")
extern bool PrezziIvaCompresaOk;
// Purchase costs include VAT ("Costi d'acquisto IVA compresa")
extern bool CostiIvaCompresaOk;
// Quick entry of articles with sizes and colours: 0 "no", 1 yes, 2 yes with the reduced table
extern int InserimentoTaglieColori;
// Number-format code of sale prices ("Prezzi di Vendita")
extern int CodFormatoPrezzi;
// Number-format code of document totals ("Totali Documenti")
extern int CodFormatoImporti;
// Number-format code of cash-journal amounts ("Importi Prima Nota")
extern int CodFormatoPrimaNota;
// Number-format code of amounts in the second currency
extern int CodFormatoMoneta2;
// Number-format code of statement-of-account amounts ("Importi Estratti Conto")
extern int CodFormatoEstrattiConto;
// Number-format code of due-date amounts ("Importi Scadenze")
extern int CodFormatoScadenze;
// Number-format code of quantities
extern int CodFormatoQuantita;
// Number-format code of positive percentages ("Percentuali +")
extern int CodFormatoPerc;
// Balance of a statement of account = credit minus debit ("Saldo Estratto Conto = Avere - Dare")
extern bool SaldoAvereMenoDareOk;
// Update the registry records from the statements of account ("Aggiorna anagrafica dagli estratti
// conto"): 0 "No", 1 with reference to the same period of the previous year, 2 to the whole
// previous year
extern int AggiornaAnagraficaDaEC;
// Font size of printouts ("Dimensioni carattere di stampa"); after loading it is also copied into
// the font size in use
extern int DimCarattereStampa;
// Print receipts on a fiscal printer ("Gestire la stampa dello scontrino su stampante fiscale")
extern bool ScontrinoFiscaleOk;
// Add the header discounts % to the line discounts ("Sommare gli sconti % della testata a quelli
// del dettaglio documento")
extern bool ScontiTestataSommatiOk;
// Maximum characters of the last customer/supplier name shown ("Max caratteri ultimo
// Fornitore/Cliente"); 0 = no limit
extern int MaxCaratteriUltimoCliFor;
// Cash-journal movement code of receipts ("Codice per gli Incassi")
extern QString CodMovIncassi;
// Cash-journal movement code of payments ("Codice per i Pagamenti")
extern QString CodMovPagamenti;
// Warn when a registry record is inserted ("L'inserimento dell'anagrafica")
extern bool AvvisoInserimentoAnagraficaOk;
// Folder where the data of off-line operation are saved and imported; an empty value becomes
// DirScambio after loading
extern QString CartellaOffLine;
// Fiscal-printer command "Lotteria" (receipt lottery)
extern QString ComandoLotteria;
// Fiscal-printer command "Chiusura" (daily closing)
extern QString ComandoChiusura;
// Name of the user of this workstation ("Nome")
extern QString NomeUtentePostazione;
// Conversion of the descriptions of some registrations: 0 all capitals, 1 no conversion, 2 first
// character capital
extern int ConversioneDescrizioni;
// Make the periodic backups of the data ("Effettuare il salvataggio dei dati")
extern bool SalvataggioPeriodicoOk;
// Ask before a backup ("Chiedere conferma prima di effettuare il salvataggio")
extern bool ConfermaSalvataggioOk;
// Back up only the changed data ("Ottimizzare il salvataggio salvando solo i dati modificati")
extern bool SalvataggioOttimizzatoOk;
// Back up into backup folder 1
extern bool SalvaCartella1Ok;
// Back up into backup folder 2
extern bool SalvaCartella2Ok;
// Back up into backup folder 3
extern bool SalvaCartella3Ok;
// Back up when the program starts
extern bool SalvaAllAvvioOk;
// Back up when the program ends
extern bool SalvaAllUscitaOk;
// Back up every day at a set time
extern bool SalvaOgniGiornoOk;
// Hour of the daily backup
extern int OraSalvataggio;
// Minute of the daily backup
extern int MinutoSalvataggio;
// Days between two backups into folder 1 ("ogni quanti giorni salvare")
extern int GiorniSalvataggio1;
// Days between two backups into folder 2
extern int GiorniSalvataggio2;
// Days between two backups into folder 3
extern int GiorniSalvataggio3;
// Backup folder 1 (a name starting with "." lies inside the data folder); an empty value becomes
// ".Salva1" after loading
extern QString CartellaSalvataggio1;
// Backup folder 2; an empty value becomes ".Salva2" after loading
extern QString CartellaSalvataggio2;
// Backup folder 3; an empty value becomes ".Salva3" after loading
extern QString CartellaSalvataggio3;
// Show the currency-conversion commands
extern bool ComandiConversioneMonetaOk;
// Number-format code of other amounts ("Importi")
extern int CodFormatoImportiGenerici;
// Work area opened at start: 0 the last one used, 1 registries, 2 sales, 3 purchases, 4 statements
// of account, 5 warehouse, 6 cash journal, 7 due dates, 8 analysis
extern int MenuAvvio;
// Update the cash-journal account of receipts and payments automatically
extern bool AggiornaContoIncassiOk;
// Title given to the quotes module (empty = standard title)
extern QString TitoloPreventivi;
// Print today's date on printouts ("Stampare la data odiena nelle stampe")
extern bool StampaDataOggiOk;
// Days between two integrity checks of the archives
extern int GiorniControlloArchivi;
// Check the integrity of the archives ("Controllare l'integrità degli archivi")
extern bool ControlloArchiviOk;
// Number-format code of purchase costs ("Costi di Acquisto")
extern int CodFormatoCosti;
// Percentage above which a rise of a purchase cost is reported ("% per il controllo dell'aumento
// dei costi di acquisto")
extern double PercAumentoCosti;
// Number of the cash-journal account of receipts and payments ("Conto Incassi/Pagamenti")
extern int ContoIncassiPagamenti;
// Warn when a sale shows inconsistencies ("Se la vendita presenta delle incongruenze")
extern bool AvvisoIncongruenzeVenditaOk;
// Agents' commission: 0 "no", 1 % on the articles, 2 % on the agents, 3 % on the customers
extern int CalcoloProvvigioni;
// In articles, the article code takes priority over the internal code
extern bool PrioritaCodiceArticoloOk;
// When grouping articles, use only the first n characters of the code (0 = the whole code)
extern int CaratteriRaggruppaArticoli;
// Kind of fiscal cash register: 10 serial printers and registers with XON-XOFF, 11 registers with
// "AutoRun" mode for the driver "WinEcrCom", 12 Olivetti line ("ELA Execute"), 13 RCH line
// (external program), 14 MICRELEC line (external program); older values 0 to 4 are converted after
// loading
extern int TipoRegistratoreCassa;
// Main department of the cash register ("Principale"); kept within 1 and 99 after loading
extern int RepartoPrincipale;
// VAT rate of cash-register department 1 to 4 (index 0 unused)
extern int IvaReparto[5];
// How the department is chosen: 0 fixed (the main one), 1 by VAT, 2 by category, 3 by category A,
// 4 by category B, 5 by category C
extern int TipoReparto;
// Dates with a two-digit year ("Anno a due cifre (Es. 04/10/08)")
extern bool AnnoDueCifreOk;
// Put the user number into the third customer code used by the sales analysis
extern bool NumUtenteInCodice3Ok;
// Manage committed and incoming quantities ("La quantità impegnata/in arrivo")
extern bool QtaImpegnataOk;
// Number of the cash-journal account of VAT on a cash basis ("Conto IVA")
extern int ContoIvaPerCassa;
// Cash-journal movement code of purchase VAT ("Codice IVA acquisti")
extern QString CodMovIvaAcquisti;
// Cash-journal movement code of sales VAT ("Codice IVA vendite")
extern QString CodMovIvaVendite;
// Apply VAT on a cash basis ("IVA per cassa")
extern bool IvaPerCassaOk;
// What the receipt prints for an article: 0 "Descrizione", 1 "Codice", 2 "Descrizione breve"
extern int StampaScontrinoCodDesc;
// Allow duplicate supplier article codes
extern bool CodiciFornitoreDuplicatiOk;
// Warn when a deferred invoice is posted to stock or journal
extern bool AvvisoFatturaDifferitaOk;
// Initialisation of the serial port: 0 at start, 1 at every receipt, 2 never
extern int InizializzaCom;
// Switch the production module off ("Disattivare modulo produzione")
extern bool ProduzioneDisattivataOk;
// Add the VAT-exempt total to the taxable amount of documents
extern bool SommaIvaEsenteOk;
// Months back analysed in the warehouse journal; a value of 0 or less becomes 6 after loading
extern int MesiAnalisiPnotaMag;
// Manage the customisable archives ("Gli archivi personalizzabili")
extern bool ArchiviPersonalizzabiliOk;
// Warn when document lines have VAT 0 ("Presenza di righe dettaglio con IVA = 0")
extern bool AvvisoIvaZeroOk;
// Number-format code of negative percentages ("Percentuali -")
extern int CodFormatoPercMeno;
// Subfolder of the history archive: 0 one folder, 1 separate for sales and purchases, 2 separate
// per document type
extern int SottocartellaArchivioStorico;
// Row height of grids ("Altezza righe tabelle (15-30)"); 0 = standard
extern int AltezzaRigheTabelle;
// Signature line 1 printed on documents ("Firma 1")
extern QString Firma1;
// Signature line 2 ("Firma 2")
extern QString Firma2;
// Signature line 3 ("Firma 3")
extern QString Firma3;
// Copy document due dates into the statement of account: 0 "No", 1 dates and amounts, 2 dates only
extern int ScadenzeInEstrattoConto;
// Manage free-of-charge products ("I prodotti in omaggio")
extern bool OmaggiOk;
// Backups into folder 3: 0 "normale", 1 one per month (12 backups), 2 only the files of a list
extern int TipoSalvataggioCartella3;
// Use bills of materials in documents ("La distinta base nei documenti")
extern bool DistintaBaseDocumentiOk;
// Size and colour tables per article category
extern bool TaglieColoriPerCategoriaOk;
// Background colour of alternate grid rows (sales side); below 10 it becomes 0xE8FFFF after
// loading
extern int ColoreRigheAlterne;
// Points added to the font size of grids
extern int AumentoCarattereTabelle;
// Background colour of alternate grid rows of purchase documents; below 10 it becomes 0xFBEFE6
// after loading
extern int ColoreRigheAlterneAcquisti;
// Back up the photos: 0 "Si", 1 "No", 2 only into folder 1
extern int SalvaFoto;
// Send amounts to the fiscal printer in cents ("Esprimere gli importi in centesimi")
extern bool ImportiInCentesimiOk;
// Copy the RiBa data into the customers' due dates
extern bool DatiRibaInScadenzeOk;
// Put a rounding difference of one cent into the tax amount
extern bool ArrotondamentoImpostaOk;
// Activate promotions ("Attivare le promozioni")
extern bool PromozioniOk;
// How movement codes are managed: 0 as a table, 1 as a tree, 2 both
extern int VistaCodiciMovimento;
// After PDF files are made: 0 ask whether to show them, 1 show them, 2 only say that they were
// made, 3 nothing
extern int AzioneDopoPdf;
// Manage the FILCONAD document export
extern bool EsportazioneFilconadOk;
// Allow the article search in the warehouse menu commands
extern bool RicercaArticoliMagazzinoOk;
// Left text margin in grid cells
extern int MargineSxCelle;
// Manage the table of prices by quantity ("La Tabella dei Prezzi x Quantità")
extern bool TabellaPrezziQtaOk;
// One price table for each article ("Tabella unica per ogni articolo")
extern bool TabellaPrezziUnicaOk;
// Sorting considers only letters and digits
extern bool OrdinaSoloAlfanumericiOk;
// Where windows open: 0 on the main screen, 1 within the main window, 2 free, 3 on the first
// and/or second screen, 4 docked to the main window, 5 the same as the main window
extern int PosizioneFinestre;
// Highlight the current row of grids
extern bool EvidenziaRigaAttivaOk;
// Keep the last costs per supplier ("Legare i costi ultimi ai Fornitori")
extern bool CostiUltimiPerFornitoreOk;
// Copy the bill of materials when an article is duplicated ("duplicare")
extern bool DuplicaDistintaBaseOk;
// Given to a document type's parameters when they are reset to their defaults as "Utilizza
// l’ordine personalizzato delle colonne" (use the custom column order); not edited in the settings
// window
extern bool OrdineColonnePersDefaultOk;
// Given with the previous line: the custom column order of the document lists; not edited in the
// settings window
extern QString OrdineColonneDefault;
// Reserved; read and written back unchanged
extern int RiservatoSys127;
// Use the exchange folder for the copies of documents
extern bool CartellaScambioCopieOk;
// Different registry fields for each user
extern bool CampiAnagraficaPerUtenteOk;
// name of additional document-line column 1 to 12 (index 0 unused)
extern QString NomeColonnaAgg[13];
// The same "Dati Aggiuntivi Testata" tables for every document type
extern bool TabelleDatiAggiuntiviUgualiOk;
// In due dates write the name first, then the document reference
extern bool ScadenzeNomePrimaOk;
// Ask before the main window closes
extern bool ConfermaChiusuraOk;
// Manage price lists per goods category
extern bool ListiniCategorieOk;
// Warn when a customer exceeds the credit granted ("L'avvenuto sforamento del fido concesso")
extern bool AvvisoFidoOk;
// Copy electronic invoices into the exchange folder
extern bool DuplicaFattureElScambioOk;
// Number of characters of the article description on the receipt; 0 = the printer's standard
extern int CaratteriDescrizioneScontrino;
// Give priority to the analysis "Movimenti Quantità Attuale"; always set to false after loading in
// this program
extern bool PrioritaMovimentiQtaOk;
// Title given to the customer-orders module
extern QString TitoloOrdini;
// Commission on the difference between sale price and minimum price
extern bool ProvvigioneSuMargineOk;
// Scale factor of PDF output ("Fattore di scala per i PDF"); below 0.01 it becomes 1.332 after
// loading
extern double FattoreScalaPdf;
// Serial port number of the fiscal printer ("Impostare COM"); at least 1 after loading
extern int PortaCom;
// Show the cash-journal progressive number at the end of a registration
extern bool ProgressivoFineRegistrazioneOk;
// Backup folders carry the company number as a suffix
extern bool CartelleConNumeroAziendaOk;
// Prefix of PDF and export file names ("Prefisso PDF / Export"); after loading only the allowed
// printable characters are kept (SoloStampabili)
extern QString PrefissoPdfExport;
// Custom window colours ("Personalizza il colore delle Finestre")
extern bool ColoreFinestrePersOk;
// Light gradient colour of windows
extern int ColoreGradChiaro;
// Dark gradient colour of windows; after loading the window colour scheme is applied again
extern int ColoreGradScuro;
// Send the receipt description or code in capitals
extern bool ScontrinoMaiuscoloOk;
// The minimum price is a percentage ("Prezzo Minimo in %")
extern bool PrezzoMinimoPercOk;
// Number of the additional header datum copied into the notes of due dates
extern int DatoAggiuntivoInScadenze;
// number-format code of the total of additional column 1 to 12 (index 0 unused)
extern int FormatoColonnaAgg[13];
// The program runs on a touch screen; reading this line marks the end of the part that every
// complete file has
extern bool TouchScreenOk;
// A document transfer uses the parameters of the target document
extern bool TrasferimentoParamDestOk;
// Number-format code of dimensions ("Dimensioni")
extern int CodFormatoDimensioni;
// Reserved; read and written back unchanged
extern bool RiservatoSys166;
// Compute quantities by the unit of measure ("Differenziare il calcolo della quantità in base
// all’unità di misura")
extern bool QtaPerUnitaMisuraOk;
// units of measure 1 to 45 whose quantity is computed by a formula (index 0 unused; the settings
// window edits the first 20)
extern QString UnitaMisuraCalcolo[46];
// units changed in printing, pairs 1 to 60 (index 0 unused): the unit as stored ...
extern QString UmStampaDa[61];
// ... and the unit as printed
extern QString UmStampaA[61];
// Reserved; read and written back unchanged
extern QString RiservatoSys333;
// Reserved; read and written back unchanged
extern QString RiservatoSys334;
// Price tables by quantity apply the lower price ("prezzo inferiore")
extern bool PrezzoInferioreOk;
// Separate multiple for length and height ("Multiplo delle misure differenziato (LxH)")
extern bool MultiploMisureLxHOk;
// Apply the multiple directly to the dimensions; set to false after loading when
// SommaMultiploMisureOk is on
extern bool MultiploSuDimensioniOk;
// Custom names of the dimensions
extern bool NomiDimensioniPersOk;
// Copy the dimensions into the warehouse journal ("Riportare le dimensioni nella P.N. Mag.")
extern bool DimensioniInPnotaMagOk;
// The custom names of the dimensions, joined in one text by the settings window
extern QString NomiDimensioni;
// Add up the multiple of the measures ("Sommare il multiplo delle misure")
extern bool SommaMultiploMisureOk;
// Suffix "Minimo Fatturabile" (minimum invoiceable)
extern QString SuffissoMinimoFatturabile;
// Unit of the dimensions: 0 metres, 1 metres with three decimals, 2 decimetres, 3 centimetres, 4
// millimetres
extern int UnitaDimensioni;
// Where raw material is taken off stock: 1 only from production, 2 only from sales, 0 from both
extern int ScaricoMateriaPrima;
// Manage the third dimension (depth)
extern bool TerzaDimensioneOk;
// Add the unit of measure to the dimension name
extern bool UnitaNelNomeDimensioneOk;
// Electronic invoices: activate the digital-signature options
extern bool FeFirmaDigitaleOk;
// Electronic invoices: activate sending by certified mail
extern bool FeInvioPecOk;
// Title given to the delivery-notes module
extern QString TitoloDdT;
// Title given to the invoices module
extern QString TitoloFatture;
// Electronic invoices: activate legal preservation
extern bool FeConservazioneOk;
// Partial fulfilment of orders by delivered quantity: 0 off, 1 on the number of packages ("su
// N.Colli"), 2 on additional column 7 ("su Col. Agg. 7")
extern int QtaConsegnata;
// Use the older folder-selection dialog
extern bool SelezioneCartellePrecedenteOk;
// Text used instead of "DDT N." when a document line refers to a delivery note
extern QString AlternativaDdtN;
// Table-form print preview of electronic invoices
extern bool AnteprimaTabellareFeOk;
// Add a prefix to the names of the XML files sent to the accountant
extern bool PrefissoXmlCommercialistaOk;
// Electronic format for all documents
extern bool FormatoElettronicoTuttiOk;
// Announce the availability of program updates
extern bool AvvisoAggiornamentiOk;
// Days between two update checks; 0 or less becomes 15
extern double GiorniControlloAggiornamenti;
// Date of the next update check (a date value)
extern double DataProssimoControlloAgg;
// Round the measures of the single piece
extern bool ArrotondaMisurePezzoOk;
// Manage cost centres in the cash journal
extern bool CentriCostoOk;
// Back up the accessory files: 0 "Si", 1 "No", 2 only into folder 1
extern int SalvaFileAccessori;
// Article code used by the warehouse when a line has none ("Codice Articolo di default per il
// Magazzino")
extern QString CodArticoloDefaultMag;
// Additional columns copied into the warehouse ("Colonne aggiuntive da riportare in Magazzino")
extern QString ColonneAggiuntiveMag;
// One table for payments and due dates
extern bool TabellaPagamentiUnicaOk;
// Show the new cash-register window
extern bool NuovaInterfacciaCassaOk;
// A production run takes the stock on hand into account
extern bool ProduzioneConGiacenzaOk;
// Electronic invoices reach the exchange system through its web portal instead of certified mail
extern bool InvioSdiPortaleOk;
// XML file names made of year, series and number (the form 2020_A_00164.xml) instead of the
// standard name
extern bool NomeXmlConAnnoOk;
// Link bills of materials to the article field "ID Distinta Base"
extern bool DistintaBaseSuCampoIdOk;
// Operation of this installation: 0 "normale", 1 "in off-line", 2 "on-line", 3 "storage"
extern int ModoOffLine;
// Successive search ("La ricerca in successione")
extern bool RicercaInSuccessioneOk;
// First row and column of grids in bold
extern bool IntestazioniNeretteOk;
// Right text margin in grid cells
extern int MargineDxCelle;
// Colour of the fixed rows and columns of grids; below 10 it becomes 0xF5F1F1 after loading
extern int ColoreIntestazioniTabelle;
// Manage loyalty-point cards ("Gestire le tessere Punti Fedeltà")
extern bool PuntiFedeltaOk;
// Award whole points only; after loading the number-format code of points becomes 0 when on and 10
// when off
extern bool PuntiInteriOk;
// Loyalty points: spending threshold
extern double SogliaImportoPunti;
// Loyalty points: points given at the threshold
extern double SogliaPunti;
// Loyalty points: spending step
extern double PassoImportoPunti;
// Loyalty points: points given per step
extern double PassoPunti;
// Value of discount voucher 1
extern double BuonoValore1;
// Points needed for voucher 1
extern double BuonoPunti1;
// Value of voucher 2
extern double BuonoValore2;
// Points for voucher 2
extern double BuonoPunti2;
// Value of voucher 3
extern double BuonoValore3;
// Points for voucher 3
extern double BuonoPunti3;
// Value of voucher 4
extern double BuonoValore4;
// Points for voucher 4
extern double BuonoPunti4;
// Value of voucher 5
extern double BuonoValore5;
// Points for voucher 5
extern double BuonoPunti5;
// Number of the cash-journal account of the loyalty card ("Conto Tessera Punti")
extern int ContoTesseraPunti;
// Movement code of points earned ("Codice Punti maturati")
extern QString CodMovPuntiMaturati;
// Movement code of discount vouchers ("Codice Buoni sconto")
extern QString CodMovBuoniSconto;
// Per payment kind, the payment code sent to the cash register (the column "T" of the payment
// table), as a field list joined with "|"
extern QString CodiciPagamentoCassa;
// Local parameters for retail sale and product loading ("Parametri locali per Vendita al
// Dettaglio, Carico Prodotti, ...")
extern bool ParametriLocaliVenditaOk;
// Promotions apply to every price list
extern bool PromozioniTuttiListiniOk;
// Kind of backup: 0 custom, 1 minimum (space x3), 2 maximum (space x15)
extern int TipoSalvataggio;
// Per payment kind, the name shown (the column "Nome Vis."), as a field list joined with "|"; an
// empty value is replaced by the default list after loading
extern QString NomiTipiPagamentoPers;
// Quantity 0 becomes 1 when products are loaded or taken off stock
extern bool QtaZeroInUnoOk;
// Additional attempts before the network is declared unavailable ("Tentativi aggiuntivi per
// verificare la disponibilità della rete")
extern int TentativiReteAggiuntivi;
// Reserved; read and written back unchanged
extern bool RiservatoSys403;
// The program runs on an old operating system ("Utilizzo su Sistema Operativo Xp o precedenti")
extern bool SistemaXpOk;
// Lock the source warehouse in multi-warehouse operation
extern bool BloccaMagazzinoOrigineOk;
// The cash-journal progressive number is significant ("significativo")
extern bool ProgressivoSignificativoOk;
// The source warehouse that is locked
extern int MagazzinoOrigineBloccato;
// Decode products also by their description
extern bool DecodificaPerDescrizioneOk;
// Write the header discounts into the electronic invoice element 2.1.1.8 ("Sconto/Maggiorazione")
extern bool ScontiTestataInXmlOk;
// Load the warehouse from production automatically at start
extern bool CaricoProduzioneAvvioOk;
// Copy the fiscal data into the journal registrations of documents
extern bool DatiFiscaliInRegistrazioniOk;
// Load the warehouse from production periodically
extern bool CaricoProduzionePeriodicoOk;
// Load the warehouse from production through a production-menu command
extern bool CaricoProduzioneMenuOk;
// Personal settings per user instead of per workstation
extern bool PersonalizzaPerUtenteOk;
// Allow changing the award of points
extern bool ModificaAttribuzionePuntiOk;
// Remove the batch from the article code in personalised price lists
extern bool TogliLottoListiniOk;
// Scale the windows ("Modifica la dimensione delle finestre")
extern bool ZoomFinestreOk;
// Zoom percentage of the windows
extern int PercZoomFinestre;
// Always back up the data changed in the last n days ("Salvare sempre i dati degli ultimi")
extern int GiorniSalvataggioRecenti;
// Make the folders tied to single documents easy to open
extern bool EsploraCartelleDocumentiOk;
// Share the saved configurations between users
extern bool ConfigurazioniCondiviseOk;
// Title given to the supplier-orders module
extern QString TitoloOrdiniFornitori;
// Title given to the purchase delivery-notes module
extern QString TitoloDdtAcquisti;
// Title given to the purchase-invoices module
extern QString TitoloFattureAcquisti;
// Show the VAT nature codes N1 to N7 of electronic invoices
extern bool CodiciNaturaFeOk;
// Put the date into the names of moved files: 0 "no", 1 as a prefix, 2 as a suffix
extern int DataNeiFileSpostati;
// Production loading runs on a dedicated installation
extern bool CaricoProduzioneDedicataOk;
// Parent articles in production batches: 0 "No", 1 automatically, 2 manually
extern int ArticoliPadreLotti;
// Prefix of receipt registrations in the cash journal ("Prefisso Inc.")
extern QString PrefissoIncassiPn;
// Prefix of payment registrations in the cash journal ("Prefisso Pag.")
extern QString PrefissoPagamentiPn;
// Prefix of receipt registrations in the statements of account
extern QString PrefissoIncassiEc;
// Prefix of payment registrations in the statements of account
extern QString PrefissoPagamentiEc;
// File the notices downloaded from certified mail automatically
extern bool ArchiviaNotifichePecOk;
// Grouping articles also keeps the articles with quantity 0
extern bool RaggruppaQtaZeroOk;
// Print a customer-registry field on the receipt ("Campo Cliente")
extern bool CampoClienteScontrinoOk;
// Number of that customer-registry field ("campo N°")
extern int NumCampoClienteScontrino;
// Print the article codes on the receipt
extern bool CodiciArticoloScontrinoOk;

// --- Settings stored in 3Dir_Sys.dat beside the data folders of globals.h.

// Folder where data are exchanged with the fiscal printer ("Cartella di Scambio dati con la
// stampante fiscale")
extern QString CartellaStampanteFiscale;
// 1 the other data folders follow DirArchivi ("Imposta di default le altre cartelle"), 2 each
// folder as stored; 0 (older files) is decided when the folder file is loaded
extern int ModoCartelle;

// --- Values not stored in any file but set with every load of the settings.

// Lire per euro, set after every load of the settings.
extern double CambioLireEuro;
// Number-format code of loyalty points: 0 when PuntiInteriOk is on, 10 when it is off.
extern int CodFormatoPunti;
// Font size in use by printouts: DimCarattereStampa as loaded.
extern int DimCarattereInUso;

// --- Settings edited in the settings window that no settings file keeps.

// Templates of the descriptions of collections and payments registered in the cash journal
// (Pn) and in the statements of account (Ec) ("Ordine"): digits 1 to 6 stand for the prefix
// and the parts of the description; blank gives the built-in template.
extern QString OrdineIncPagPn;
extern QString OrdineIncPagEc;
// "Attiva tutti i comandi riservati del programma"
extern bool ComandiRiservatiOk;

// --- Window look: caption prefix (set at start, ends in " - "), colours as stored
// colour numbers (0xBBGGRR) and zoom. The gradient colours and the zoom are settings of
// the list above.
extern QString PrefissoFinestre;
extern int ColoreFinestre;        // window background
extern int ColorePannelli;        // button panels
extern int ColoreBarraProgresso;  // end colour of the wait window's progress bar
// ZoomFormAttivo, the test of the window zoom, is in window_geometry.h.

// Settings of the system-settings window that are not lines of qoSys.dat: they are kept in
// qoSysAgg.dat beside it (system_settings_file.h).
// "Nome file PDF senza spazi": blanks of document file names become "_".
extern bool NomeFilePdfSenzaSpaziOk;

// Sets every setting of qoSys.dat to its default. The backup intervals of folders 1 to 3
// are drawn at random (1..11, 1..38, 0..3), so that workstations do not all back up on
// the same day; ControlloArchiviOk is on in multi-user mode only.
void ImpostaDefaultSistema();
// Puts every setting back to its start value: the defaults of the qoSys.dat table, without
// the draw of the backup intervals, and the start values of the settings outside the table
// (AzzeraStatoFondamenta calls it). A global added to this file gets its start value there too.
void AzzeraStatoSistema();

}  // namespace qo
