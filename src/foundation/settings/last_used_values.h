#pragma once

// The last-used values ("DatiUltima"): the choices that windows remember from one run to the
// next and a number of general parameters of this installation. They are plain globals that
// the windows of every subsystem read and change; this file owns their defaults and the file
// "qoultima.dat" in the system-data folder (one per workstation) that keeps them: 826 lines,
// one value per line, the meaning of a line being its position. The line kinds, the ".Old"
// fall-back and the safety copies are those of settings_files.h.
//
// The values are declared in the order of their lines; each comment starts with the line
// (or lines) that holds the value. Arrays numbered from 1 keep index 0 unused. Lines without
// a value of their own are reserved: read and written back unchanged. Start-up sets the
// defaults (ImpostaDefaultInstallazione) and loads the file (RicaricaUltima); the end of the
// program saves it (SaveUltima).

#include <QChar>
#include <QString>

namespace qo {

// Stored name, in the system-data folder.
inline const QString FileUltima = QStringLiteral("qoultima.dat");

// Lines of the file, and the format version written on its line 1.
constexpr int RigheFileUltima = 832;
constexpr int VersioneFileUltima = 33;
// A file that ends at this line or before counts as damaged.
constexpr int RigheMinimeFileUltima = 617;

// Sets every value of the file to its default, and the working values that follow them
// (the current due-date book). Called at the start of every load and at start-up.
void ImpostaDefaultInstallazione();
// Puts every value back to its start value: the defaults of the file's table without the
// ones that follow the day and the user, and the first due-date book (AzzeraStatoFondamenta
// calls it). A global added to this file or to its two value files gets its start value there
// too.
void AzzeraStatoUltima();

// Working values that no file keeps, reset by ImpostaDefaultInstallazione: the current
// due-date book, as four-digit text ("0001" to "9999"), and its description. Every load, save
// and append of due dates works on the file of the current book. They start at the default
// book (ScadenzarioCodice, ScadenzarioArchivio).
extern QString ScadenzarioCorrente;
extern QString DescrScadenzarioCorrente;

// Loads the last-used values; an empty (blank) name means the own file "qoultima.dat" in the
// system-data folder, any other name a file of another installation being imported. The own
// file is loaded again once from its ".Old" copy when it is missing or damaged (on an
// installation that has run before); when that fails too the user is told to import the
// values. A named file that cannot be read at all changes nothing and is reported. Returns
// whether the values in use come from a sound file. The caller then completes the reading
// host of the certified mailbox (CompletaImapPec, of the office tools).
bool RicaricaUltima(const QString& nomeFile = QString());
// One load (RicaricaUltima repeats it while tentativi is 1). Returns whether the file was
// read and found sound.
bool LoadUltima(const QString& nomeFile, int& tentativi);
// Writes all 826 lines to the own file (whatever file was loaded), with the safety copies
// when the last load read the own file itself. A file that cannot be written is reported
// and logged; returns whether it was written.
bool SaveUltima();

// "DatiImportaXml" followed by k in decimal digits.
QString NomeImportaXml(int k);
// Gives each blank NomeParamImportaXml k (1 to 7) the name NomeImportaXml(k).
void ImpostaNomiImportaXml();
// The web-shop channels' times made consistent: an interval of no time (or a negative one)
// switches the interval mode off; the interval mode switches the set times off; set times
// whose first time is 00:00 are switched off.
void NormalizzaEcomCanale(int canale);
void NormalizzaEcom();

// --- Values of lines 2 to 460. Line 1 holds VersioneFileUltima.

// 2: calculator: scientific mode
extern bool CalcolatriceScientificaOk;
// 3: retail sale: "Nuovo Cliente" ticked
extern bool VenditaNuovoClienteOk;
// 4-13: names of the personalised price lists 1 to 10.
extern QString NomiListiniPers[11];
// 14: retail sale: last number entered in the data tab
extern int VenditaUltimoNumero;
// 15: retail sale: last first code of the data tab (as shown by its combo box)
extern int VenditaCodice1;
// 16: retail sale: last second code of the data tab
extern int VenditaCodice2;
// 17: retail sale: last third code of the data tab
extern int VenditaCodice3;
// 18: retail sale: description of the movement ("Vendita al dettaglio")
extern QString VenditaDescrizione;
// 19: retail sale: last customer data line 1
extern QString VenditaDato1;
// 20: retail sale: last customer data line 2
extern QString VenditaDato2;
// 21: retail sale: last customer data lines 4 and 5 (two fields joined, the second the tax code)
extern QString VenditaDato3;
// 22: retail sale: last customer data line 3
extern QString VenditaDato4;
// 23: calculator: number of decimals of the result
extern int CalcolatriceDecimali;
// 24: cash-journal account opened by the quick "Cassa" button
extern int ContoCassaRapido;
// 25: cash-journal account opened by the quick "Banca" button
extern int ContoBancaRapido;
// 26: manual loading of products: last number entered
extern int CaricoUltimoNumero;
// 27: manual loading: last first code (warehouse-journal data)
extern int CaricoCodice1;
// 28: manual loading: last second code
extern int CaricoCodice2;
// 29: manual loading: last third code
extern int CaricoCodice3;
// 30: manual loading: description of the movement ("Carico Manuale")
extern QString CaricoDescrizione;
// 31: manual loading: last data field 1
extern QString CaricoDato1;
// 32: manual loading: last data field 2
extern QString CaricoDato2;
// 33: manual loading: last data field 3
extern QString CaricoDato3;
// 34: manual loading: last data field 4
extern QString CaricoDato4;
// 35: statement-of-account print: the amount of the choice "con saldo minore di ..." (which
// statements are printed)
extern double EcSaldoMinore;
// 36: statement-of-account print: the amount of the choice "con saldo Maggiore di ..."
extern double EcSaldoMaggiore;
// 37: statement-of-account print: only open items ("Stampa solo le partite aperte")
extern bool SoloPartiteAperteOk;
// 38: statement-of-account print: how the previous balance is carried forward (option index)
extern int RiportoSaldoPrecedente;
// 39: manual loading: "Nuovo" ticked
extern bool CaricoNuovoOk;
// 40: search window: "Seleziona un solo Fornitore"; set to true right after it is read
extern bool RicercaUnFornitoreOk;
// 41: due-date books window: last book code
extern QString ScadenzarioCodice;
// 42: due-date books window: last archive ("Clienti")
extern QString ScadenzarioArchivio;
// 43: cash journal: number of the active account (at most 5 characters: longer texts are cut)
extern QString NumContoAttivo;
// 44: cash journal: description of the active account
extern QString DesContoAttivo;
// 45: cash journal: the active account was set; set to true right after it is read
extern bool ContoAttivoImpostatoOk;
// 46: cash journal: kind letter of the active account
extern QChar TipContoAttivo;
// 47: text print preview: sheet width in mm (landscape value)
extern int AnteprimaLarghezzaFoglio;
// 48: text print preview: horizontal separator line
extern bool AnteprimaRigaOrizzontaleOk;
// 51: cash-journal total balances: one letter per column ("A" each by default)
extern QString SaldiTotaliColonne;
// 52: statistics and two-year comparison: value by which amounts are divided
extern double StatisticheDivisore;
// 53: statistics: "Dividere gli importi per il valore"
extern bool StatisticheDividiOk;
// 54: journal statistics: what the charts use (option index)
extern int StatisticheGrafici;
// 55: sales statistics: what the charts use (option index)
extern int StatisticheGraficiVendite;
// 56: statistics: number of items shown
extern int StatisticheNumeroElementi;
// 57: account card: copy the code descriptions into the notes
extern bool SchedaDescrCodiciOk;
// 58: registry listing to a word processor: line spacing
extern int StampaAnagInterlinea;
// 59: collection window: description of the collection ("Incasso Fattura")
extern QString IncassoDescrizione;
// 61: monthly journal analysis: show faulty journal registrations
extern bool AnalisiMensileErrateOk;
// 62: retail sale: print the customer data
extern bool VenditaStampaDatiClienteOk;
// 63: statement-of-account print: redistribute the final balance
extern bool RidistribuisciSaldoOk;
// 64: production: the quantity filter passed to the article search (takes the value of
// RigheSoloQtaPositivaOk after each search)
extern bool ProduzioneSoloQtaPositivaOk;
// 65: manual loading: print the supplier data too
extern bool CaricoStampaFornitoreOk;
// 66: production: search when Enter is pressed on the description
extern bool ProduzioneRicercaInvioOk;
// 67: warehouse journal print: number of rows
extern int PnotaMagRigheStampa;
// 68: show the due dates when the program starts
extern bool ScadenzeAllAvvioOk;
// 70: record editor: signal the saving with a sound ("Segnala salvataggio")
extern bool SchedaSegnalaSalvataggioOk;
// 71: record editor: clear the fields after an insertion ("Azzera dopo l'inserimento")
extern bool SchedaAzzeraDopoInsOk;
// 72: document lines and retail sale: allow the search by part of the article code ("Consenti la
// ricerca con parte del codice articolo")
extern bool RigheRicercaCodiceParzialeOk;
// 73: document lines and retail sale: allow the search by part of the description
extern bool RigheRicercaDescrParzialeOk;
// 74: record editor: insert one record after the other without leaving the window ("Inserisci in
// successione")
extern bool SchedaInsSuccessioneOk;
// 75: main window: height of the work-area pages
extern int AltezzaPagine;
// 76: cash register: print the tax code on the receipt ("Stampa Codice Fiscale")
extern bool CassaStampaCodFiscOk;
// 77: manual loading: insert a new article when the code typed does not exist
extern bool CaricoInsNuovoArticoloOk;
// 78: retail sale: insert a new article when the code typed does not exist
extern bool VenditaInsNuovoArticoloOk;
// Names of the print modules 1 to 80, in four groups of 20 by the kind of registry that the
// print-module window serves: 1-20 the articles, 21-40 the customers, 41-60 the suppliers
// and every other kind, 61-80 the fourth registry. Names 1-10, 21-30 and 41-50 lie in
// lines 79-108, names 11-20, 31-40 and 51-60 in lines 195-224, names 61-80 in lines
// 329-348. Name 21 defaults to "F24".
extern QString NomiModuliStampa[81];
// 109: the line is written from the shared ParametriPnotaFatture (qoSysMul.dat) and read into
// this local copy, which ImpostaParametriPnotaDoc uses when the shared value is empty
extern QString ParametriPnotaFattureLocale;
// 110: e-invoice writer: kind of preview after the XML file is made (option index)
extern int XmlTipoAnteprima;
// 111: multiple registration: the chosen way of registering
extern QString RegMultiplaModo;
// 112: account card: table-form print
extern bool SchedaStampaTabellareOk;
// 113: document posting to the cash journal: last choices (a field list)
extern QString RegPnotaDocUltimi;
// 114: account card: print the totals in the journal print
extern bool SchedaStampaTotaliOk;
// 115: collection: cash-journal code of account 1
extern QString IncassoCodice1;
// 116: collection: cash-journal account 1
extern int IncassoConto1;
// 117: manual loading: last choices (a field list)
extern QString CaricoUltimiDati;
// 118: sizes-and-colours entry: type the data up to this column before moving to the next row
extern int MisureColonnaFino;
// 119: sales statistics: last parameters (a field list)
extern QString StatisticheVenditeParametri;
// 120: statement of account: kind of print ("Tipo di Stampa")
extern bool EcTipoStampa;
// 121: work bill: number text ("Distinta di Lavorazione")
extern QString DistintaLavNumero;
// 123: collection: update the cash journal ("Aggiorna prima nota")
extern bool IncassoAggiornaPnotaOk;
// 124: manual loading: update the cash-journal accounts
extern bool CaricoAggiornaContiOk;
// 125: CodificaData key of the last backup into folder 1; default today
extern int DataSalvataggio1;
// 126: date key of the last backup into folder 2
extern int DataSalvataggio2;
// 127: date key of the last backup into folder 3
extern int DataSalvataggio3;
// 128: retail sale: last choices (a field list)
extern QString VenditaUltimiDati;
// 129: statement of account: print the sender ("Mittente")
extern bool EcStampaMittenteOk;
// 130: work bill: coding of the field "Riferimenti"
extern QString DistintaLavRiferimenti;
// 131: statement of account: print the addressee at a column ("Destinatario alla colonna:")
extern bool EcStampaDestinatarioOk;
// 133: statement of account: column of the addressee
extern int EcColonnaDestinatario;
// 134: retail sale: update the cash-journal accounts
extern bool VenditaAggiornaContiOk;
// 135: payment: update the cash journal
extern bool PagamentoAggiornaPnotaOk;
// 136: payment window: description ("Pagamento Fattura")
extern QString PagamentoDescrizione;
// 137: payment: cash-journal code of account 1
extern QString PagamentoCodice1;
// 138: payment: cash-journal account 1
extern int PagamentoConto1;
// 139: login: the user name remembered from the last login; default the logged-in user
// (NomeUtenteAttivo); emptied after loading when RicordaUtenteOk is off
extern QString NomeUtenteRicordato;
// 140: payment of documents: "come prima nota" (first option)
extern bool PagDocComePnotaOk;
// 141: payment of documents: "come prima nota" (second option)
extern bool PagDocComePnota2Ok;
// 142: account card: lock accidental changes of the journal
extern bool SchedaBloccaModificaOk;
// 143: charts: options (percentages, title) as an integer
extern int GraficiOpzioni;
// 144: collection: update the agent's commission
extern bool IncassoAggiornaProvvigioniOk;
// 145: archive check: date of the last check
extern int ControlloArchiviUltimo;
// 146: account card, receipt print: print the sender
extern bool SchedaRicevutaMittenteOk;
// 147: account card, receipt print: note lines
extern int SchedaRicevutaRigheNote;
// 148: account card, receipt print: column
extern int SchedaRicevutaColonna;
// 149: account card, receipt print: copies
extern int SchedaRicevutaCopie;
// 150: archive check: date and time of the last check (extended line)
extern double ControlloArchiviData;
// 151: document print: do not print the weight ("il peso")
extern bool StampaDocNoPesoOk;
// 152: category search: expand all subgroups (first archive)
extern bool CategorieEspandiOk;
// 153: document lines: hide the data taken from the article registry ("Nascondi dati")
extern bool RigheNascondiDatiOk;
// 155: text print preview: sheet width in mm (portrait)
extern int AnteprimaLarghezzaVerticale;
// 170: archive check running at start
extern bool ControlloArchiviAttivo;
// 171: statement of account print: copies
extern int EcCopie;
// 178: movement registration from a document ("Registra Movimento"), carried "in avere":
// "come prima nota" ticked.
extern int RegMovimentoComePnota;
// 179: movement registration from a document, carried "in dare": "come prima nota" ticked.
extern int RegMovimentoComePnota2;
// 180: work bill: last warehouse-journal number
extern int DistintaLavNumeroPnotaMag;
// 181: work bill: column layout of the bill grid
extern QString DistintaLavColonne;
// 182: work bill: column layout of the list grid
extern QString DistintaLavColonneElenco;
// 183: production: which cost to use ("Utilizzare Costo")
extern int ProduzioneCosto;
// 184: production: type data up to ("Digitare dati fino a")
extern int ProduzioneDigitaFino;
// 185: production: update last cost and weight of the finished product
extern bool ProduzioneCostoUltimoPfOk;
// 186: production: update the raw-material cost in the bill of materials
extern bool ProduzioneCostoMpOk;
// 187: detail summary: fields searched (option index)
extern int RiepDettCampoRicerca;
// 188: loading from inventory: last number
extern int CaricoInventarioNumero;
// 189: statement of account: show all document details ("Tutti")
extern bool EcDettagliTuttiOk;
// 190: warehouse-journal search windows: show the help pane; set to true right after it is read
extern bool HelpVisibileOk;
// 191: charts: labels
extern bool GraficiEtichetteOk;
// 194: work bill: produce only the difference with the finished product on hand
extern bool DistintaLavSoloDifferenzaOk;
// 225: e-invoice settings: signing is set up (set by the e-invoice settings window); shows the
// "Firma digitale" buttons
extern bool FirmaImpostataOk;
// 226: text print preview: cut words ("Troncare le parole")
extern bool AnteprimaTroncaParoleOk;
// 227: text print preview: vertical separator line
extern bool AnteprimaRigaVerticaleOk;
// 228: text print preview: additional lines for long data
extern int AnteprimaRigheAggiuntive;
// 229: text print preview: print data on several lines
extern bool AnteprimaPiuRigheOk;
// 230: show the version page when the program starts
extern bool VersioneAllAvvioOk;
// 231: statement-of-account print: several statements on one page
extern bool StampaPiuEcPaginaOk;
// 232: retail sale: print on a form ("St. su modulo")
extern bool VenditaStampaModuloOk;
// 233: retail sale: further customer data line
extern QString VenditaDato5;
// 234: retail sale: print module 1 ("Buono1")
extern QString VenditaModulo1;
// 235: retail sale: print module 2
extern QString VenditaModulo2;
// 236: retail sale: print module 3
extern QString VenditaModulo3;
// 237: retail sale: module chosen (0 to 2)
extern int VenditaModuloScelto;
// 238: collection: automatic due dates ("Auto")
extern bool IncassoScadenzeAutoOk;
// 239: record editor: the photo page (rather than the help page) was the last one shown
extern bool SchedaPaginaFotoOk;
// 240: image catalogue: fit the pictures
extern bool CatalogoAdattaOk;
// 241: document lines: show the article photo
extern bool RigheFotoOk;
// 242: manual loading: show the article photo
extern bool CaricoFotoOk;
// 243: retail sale: show the article photo
extern bool VenditaFotoOk;
// 244: collection: use a second account ("Conto 2°")
extern bool IncassoConto2Ok;
// 245: collection: second cash-journal account
extern int IncassoConto2;
// 246: collection: code of the second account
extern QString IncassoCodice2;
// 247: payment: use a second account
extern bool PagamentoConto2Ok;
// 248: payment: second cash-journal account
extern int PagamentoConto2;
// 249: payment: code of the second account
extern QString PagamentoCodice2;
// 250: account card: prefix of the registration text ("-> ")
extern QString SchedaPrefisso;
// 251: document summaries: height of the documents panel
extern int RiepilogoAltezzaDocumenti;
// 252: RiBa: name of the bank data file ("RiBaCost"); an empty value becomes "RiBaCost" after
// loading
extern QString RibaNomeFileBanca;
// 253: statement of account: panel height
extern int EcAltezzaPannello;
// 254: goods loading (warehouse journal data): first code
extern int CaricoCodiceB1;
// 255: goods loading: second code
extern int CaricoCodiceB2;
// 256: goods loading: third code
extern int CaricoCodiceB3;
// 257: statement of account: only some details ("solo ...")
extern bool EcDettagliSoloOk;
// 258: search window: go to the top after each search
extern bool RicercaTornaInizioOk;
// 259: category search: expand (second archive)
extern bool CategorieEspandi2Ok;
// 260: category search: expand (third archive)
extern bool CategorieEspandi3Ok;
// 261: document lines: display option passed to the line grid (integer)
extern int RigheOpzione;
// 263: document lines and retail sale: search only the articles whose quantity is above 0 ("Ricerca
// solo gli articoli con quantità > 0")
extern bool RigheSoloQtaPositivaOk;
// 264: receipts: print module
extern QString RicevutaModulo;
// 265: main window: horizontal menu active ("Orizzontale")
extern bool MenuOrizzontaleOk;
// 266: main window: vertical menu active ("Verticale")
extern bool MenuVerticaleOk;
// 267: main window: index of the last work area
extern int IndiceAreaAttiva;
// 268: name of the import parameters of articles ("DatiImportaArt")
extern QString NomeParamImportaArt;
// 270: manual loading: last page
extern int CaricoPagina;
// 271: retail sale window: the last page shown (index)
extern int VenditaPagina;
// 272: category search: expand (fourth archive)
extern bool CategorieEspandi4Ok;
// 273: company copy window: date and time recorded by its last run
extern double CopiaAziendaOra;
// 274: archive export: folder
extern QString EsportaArchiviCartella;
// 275: archive export: file name
extern QString EsportaArchiviNome;
// 276: text printouts: one character per kind of printout holding its last "Stampa Tabellare"
// choice (filled with "S")
extern QString StampaTabellareScelte;
// 277: cash register: take the stock off with the receipt ("Scarica magazzino")
extern bool CassaScaricaMagazzinoOk;
// 278: cash register: print only the department totals
extern bool CassaSoloTotaleRepartoOk;
// 281: archive restore: folder
extern QString RipristinaArchiviCartella;
// 283: column layout of the account-card grid
extern QString ColonneScheda;
// 284: column layout of the manual-loading grid
extern QString ColonneCarico;
// 285: column layout of the due-date books grid
extern QString ColonneScadenzari;
// 286: column layout of the statement-of-account grid (default "SSSSSSNNN")
extern QString ColonneEstrattoConto;
// 287: column layout of the document-lines grid
extern QString ColonneRigheDoc;
// 288: column layout of the record-editor grid
extern QString ColonneSchedaAnag;
// 289: column layout of the personalised price-list grid
extern QString ColonneListiniPers;
// 290: column layout of the warehouse-journal search grid
extern QString ColonnePnotaMagRicerca;
// 291: column layout of the production grid
extern QString ColonneProduzione;
// 292: column layout of the RiBa grids
extern QString ColonneRiba;
// 293: column layout of the document-summary grid
extern QString ColonneRiepilogo;
// 294: column layout of the detail-summary grid
extern QString ColonneRiepDettaglio;
// 295: column layout of the statement summary grid
extern QString ColonneRiepEc;
// 296: column layout of the due-date grid
extern QString ColonneScadenze;
// 297: registry listing of the customers: last print configuration
extern QString StampaClientiHtml;
// 298: registry listing of the suppliers: last print configuration
extern QString StampaFornitoriHtml;
// 299: registry listing of the articles: last print configuration
extern QString StampaArticoliHtml;
// 300: column layout of the statistics grids
extern QString ColonneStatistiche;
// 301: column layout of the transfer grid
extern QString ColonneTrasferimento;
// 303: column layout of the retail-sale grid
extern QString ColonneVendita;
// 304: column layout of the balance-sheet grid
extern QString ColonneBilancio;
// 305: column layout of the accounts grid
extern QString ColonneConti;
// 306: column layout of the journal-search grid
extern QString ColonneRicercaPnota;
// 307: column layout of the monthly-balances grid
extern QString ColonneSaldiMensili;
// 308: column layout of the total-balances grid
extern QString ColonneSaldiTotali;
// 309: archive restore: file name
extern QString RipristinaArchiviNome;
// 310: name of the import parameters of suppliers ("DatiImportaFor")
extern QString NomeParamImportaFor;
// 311: name of the import parameters of customers ("DatiImportaCli")
extern QString NomeParamImportaCli;
// 312: date of the program file at the last run (shows the news page once per program date)
extern QString UltimaDataProgramma;
// 313-326: one pair of lines per document slot 0 to 6 (the slots of the document
// numbering): the number of numbering series in use (a line holding 0 or nothing gives 6)
// and the default series (read within 0 and 11; 0 after loading for a slot with one
// series). qouMulti.dat holds the same counts and replaces them at start-up when one of
// its seven is above 0.
extern int NumBollettari[7];
extern int BollettariPredefiniti[7];
// 327: file name of the fourth registry ("CONTATTI")
extern QString NomeArchivioContatti;
// 328: registry listing of the fourth registry: last print configuration
extern QString StampaElementiHtml;
// 349: letters window: text encoding (option index)
extern int CodificaLettere;
// 350: company copy: folder where the system data are read
extern QString CopiaAziendaCartellaSys;
// 351: detail summary: which details by amount ("qualsiasi", "diverso da zero", "uguale a zero",
// option index)
extern int RiepDettImporto;
// 352: document output window: last output folder
extern QString UltimaCartellaUscitaDoc;
// 353: data export: one "S"/"N" per field, which fields are exported (33 "S" when the export window
// finds it empty)
extern QString EsportaCampiSN;
// 354: data export: one text line per record
extern bool EsportaRigaTestoOk;
// 355: data export: write the field names first
extern bool EsportaNomiCampiOk;
// 356: data export: field delimiter (option index)
extern int EsportaDelimitatore;
// 357: data export: text qualifier (option index)
extern int EsportaQualificatore;
// 358: data export: last folder
extern QString EsportaCartella;
// 359: payment of documents: description (default: the collection description)
extern QString PagamentoDescrizione2;
// 360: payment of documents: second description (default: the payment description)
extern QString PagamentoDescrizione3;
// 361: main window: one "S"/"N" per tool-button group choice
extern QString ScelteBarreSN;
// 362: label print: change the number of copies or notes
extern bool EtichetteModificaCopieOk;
// 363: document lines: highlight stock below minimum and stock below zero ("Sottoscorta"); default:
// on while production management is on (ProduzioneDisattivataOk off)
extern bool RigheSottoscortaOk;
// 364: production opened from a document: search when Enter is pressed on the description
extern bool ProduzioneRicercaInvio2Ok;
// 365: production opened from a document: update the raw-material cost in the bill of materials
extern bool ProduzioneCostoMp2Ok;
// 366: production opened from a document: update last cost and weight of the finished product
extern bool ProduzioneCostoUltimoPf2Ok;
// 367: production opened from a document: update the sale price of the finished product from the
// mark-up
extern bool ProduzionePrezzoRicaricoOk;
// 368: production opened from a document: which cost to use ("Utilizzare Costo")
extern int ProduzioneCosto2;
// 369: production opened from a document: type data up to ("Digitare dati fino a")
extern int ProduzioneDigitaFino2;
// 371: work bill: column layout of the explosion grid
extern QString DistintaLavColonneEsplosione;
// 372: work bill: column layout of the summary grid
extern QString DistintaLavColonneRiepilogo;
// 373: largest allowance considered ("Max abbuono da considerare", statement-of-account print); the
// comparison tolerance of amounts (ToleranzaConfronto: below 0.01 counts as 0.1)
extern double AbbuonoMax;
// 374: data export: file name
extern QString EsportaNomeFile;
// 375: data export: always the same file name
extern bool EsportaStessoNomeOk;
// 376: main window: one "S"/"N" per entry of the vertical menus
extern QString ScelteMenuVerticaliSN;
// 377: letters: last folder (option index)
extern int LettereRaccoglitore;
// 378: production opened from a document: a colour change applies to all the following equal
// articles
extern bool ProduzioneCambioColore2Ok;
// 379: production: a colour change applies to all the following equal articles ("Nel cambio colore,
// tutti gli articoli successivi uguali")
extern bool ProduzioneCambioColoreOk;
// 380: invoice summary: additional filter
extern QString RiepFattFiltro;
// 381: file choice: use the other kind of file dialog window
extern bool DialogoFileAlternativoOk;
// 382: account card: show the progressive-number column
extern bool SchedaColonnaProgressivoOk;
// 383: totals reader: what it changes
extern bool LeggiTotaliModo;
// 384: multiple registration: last data 1
extern QString RegMultiplaDato1;
// 385: multiple registration: last data 2
extern QString RegMultiplaDato2;
// 387: sales summary: last filter
extern QString RiepVenditeFiltro;
// 388: show the button "Reg. mov." in the main menu
extern bool RegMovimentoTastoOk;
// 389: account card: highlight receipt and expense rows
extern bool SchedaEvidenziaRigheOk;
// 390: statement of account: highlight debit and credit rows
extern bool EcEvidenziaRigheOk;
// 391: document lines: option (inverted)
extern bool RigheOpzione2Ok;
// 392: document lines: ask before posting ("Chiedi conferma prima della contabilizzazione")
extern bool ConfermaContabilizzazioneOk;
// 393: sizes-and-colours entry: characters copied into the article code for the colour, last
// position ("a")
extern int MisureCodColoreA;
// 394: sizes-and-colours entry: characters copied into the description for the colour, last
// position
extern int MisureDesColoreA;
// 395: work bill: warn when an article's stock is below zero
extern bool DistintaLavGiacenzaNegativaOk;
// 397: column layout of a second document-summary grid
extern QString ColonneRiepilogo2;
// 398: RiBa: open on the file page
extern bool RibaPaginaFile;
// 399: document output: last choice (option index)
extern int StampaDocScelta;
// 400: detail import from a text file: file name
extern QString ImportaDettFile;
// 401: detail import: ask for the file name every time ("Richiedere ogni volta il nome del file")
extern bool ImportaDettChiediNomeOk;
// 402: detail import: kind of data coding ("Tipo codifica dei dati da importare", 0 to 5); set to 1
// after loading when above 1 and the positions were blank
extern int ImportaDettTipo;
// 403: unsaleable-goods unloading: last number
extern int ScaricoUltimoNumero;
// 404: unsaleable-goods unloading: first code
extern int ScaricoCodice1;
// 405: unsaleable-goods unloading: second code
extern int ScaricoCodice2;
// 406: unsaleable-goods unloading: third code
extern int ScaricoCodice3;
// 407: unsaleable-goods unloading: description ("Scarico merce invendibile")
extern QString ScaricoDescrizione;
// 408: search window: fit the column widths at each search
extern bool RicercaOttimizzaColonneOk;
// 409: retail sale: source warehouse
extern int VenditaMagazzino;
// 410: work bill: source warehouse
extern int DistintaLavMagazzino;
// 411: SdI data import: check the data imported before
extern bool DatiSdiControllaPrecOk;
// 412: goods transfer between warehouses: last number
extern int CaricoSpostaNumero;
// 413: unloading: use the price equal to ("il prezzo pari a")
extern bool ScaricoPrezzoOk;
// 414: unloading: use the cost equal to ("il costo pari a")
extern bool ScaricoCostoOk;
// 415: unloading: price equal to cost
extern bool ScaricoPrezzoCostoOk;
// 416: unloading: the price ("0,01")
extern QString ScaricoPrezzo;
// 417: unloading: the cost ("0,01")
extern QString ScaricoCosto;
// 418: VAT register of sales: show all the other data of the documents ("Vis. tutti i dati")
extern bool RegistroTuttiDatiOk;
// 419: VAT register of purchases: show all the other data of the documents ("Vis. tutti i dati")
extern bool RegistroTuttiDati2Ok;
// 421: SdI data import: option
extern int DatiSdiOpzione;
// 422: account card: skip typing the annotation
extern bool SchedaSaltaAnnotazioneOk;
// 424: document import: check of duplicate documents (option index)
extern int ImportaDocDuplicati;
// 425: two-year comparison: last filter
extern QString Riep2AnniFiltro;
// 426: periodic backups: text of the last backup made: "1° ", "2° " or "3° " (its backup folder)
// followed by the date and time (platform date-time text); shown in the status bar
extern QString UltimoSalvataggioTesto;
// 427: document merge: delivered articles with (option index)
extern int UnisciDocConsegnati;
// 428: document merge: in the order (option index)
extern int UnisciDocOrdine;
// 429: name of the import parameters of the fourth registry ("DatiImportaPrs")
extern QString NomeParamImportaPrs;
// 430: retail sale: copy the code ("Riporta su cod...")
extern bool VenditaRiportaCodiceOk;
// 431: collection: remember the last payment kind
extern bool IncassoRicordaPagamentoOk;
// 433: web-shop export: last summary text
extern QString EcomUltimoRiepilogo;
// 434: file-name selection window: font size of its list (accepted from 6 to 32)
extern int SceltaFileCarattere;
// 435: production: show the article photo
extern bool ProduzioneFotoOk;
// 436: sales lines: turn the code and description typed into capitals ("Trasforma in maiuscolo
// codice e descrizione digitata")
extern bool VenditaMaiuscoloOk;
// 437: purchase lines and manual loading: turn the code and description typed into capitals
extern bool CaricoMaiuscoloOk;
// 438: main window: one "S"/"N" per transfer command ("Trasferisci": 6 sales, 3 purchases)
extern QString ScelteTrasferimentiSN;
// 439: collection: pay the due dates of the document ("Paga Scadenze")
extern bool IncassoPagaScadenzeOk;
// 440: column layout of the cash-journal grid
extern QString ColonnePrimaNota;
// 441: retail sale and document lines: last search text
extern QString RigheRicercaUltima;
// 442: document lines and retail sale: when an article is replaced, update quantity and discount
// ("Nella sostituzione aggiorna Q.tà, Sc%, ...")
extern bool RigheAggiornaQtaScOk;
// 443: detail summary, collections: which documents (1 all, 2 the last n, 3 from a date), kept with
// "Salva in default"
extern int RiepDettIncassiPeriodo;
// 444: detail summary, payments: which documents (1 all, 2 the last n, 3 from a date)
extern int RiepDettPagamentiPeriodo;
// 445: detail summary, collections: the number n or the date key that goes with the previous choice
extern int RiepDettIncassiValore;
// 446: detail summary, payments: the number n or the date key that goes with the previous choice
extern int RiepDettPagamentiValore;
// 447: column layout of the warehouse-journal quantities grid
extern QString ColonnePnotaMagQta;
// 449: column layout of the e-invoice check grid
extern QString ColonneControlloFe;
// 450: column layout of the category summary grid
extern QString ColonneRiepCategorie;
// 451: interest calculator: compound the interest
extern bool InteressiCapitalizzatiOk;
// 452: interest calculator: rate
extern double TassoInteressi;

// --- Values of lines 461 to 826.

// 462: stock below minimum: last settings of its window (a field list)
extern QString SottoscortaParametri;
// 463: retail sale: update the warehouse while printing
extern bool VenditaAggiornaMagStampaOk;
// 464: e-invoice writer: also make a viewable HTML copy
extern bool XmlCopiaHtmlOk;
// 465: e-invoice writer: show the optional additional data
extern bool XmlAltriDatiOk;
// 466: e-invoice data: keep the current tables (purchases, contract, agreement) for the next
// documents too ("Mantenere le attuali tabelle (Acquisti, Contratto, Convenzione) anche per i
// successivi documenti inseriti")
extern bool XmlMantieniTabelleOk;
// 467: e-invoice writer: put the Enasarco contribution into the withholding data
extern bool XmlEnasarcoRitenutaOk;
// 468: tables: add the table to the exported files
extern bool AggiungiTabellaOk;
// 469: company data, e-invoice page: show the registry data
extern bool FeVisDatiAnagraficaOk;
// 470: company data, e-invoice page: show the additional data
extern bool FeVisDatiAggiuntiviOk;
// 471: sales lines: how the tax is spread over the instalments: 0 "su tutte le rate", 1 "solo sulla
// prima rata", 2 "prima rata = imposta"
extern int VenditaIvaRate;
// 472: purchase lines: how the tax is spread over the instalments (same values)
extern int CaricoIvaRate;
// 475: e-invoice writer: put the Enasarco contribution into the "Altri Dati" block of the line
extern bool XmlEnasarcoAltriDatiOk;
// 477: document print: print a single document ("un solo documento") rather than a period
extern bool StampaDocUnSoloOk;
// 480: batch labels: what to insert between article code and batch ("Fra codice articolo e lotto
// inserire ...", option index)
extern int LottoSeparatore;
// 481: batch labels: put the article code before the batch ("Far precedere il lotto dal codice
// articolo")
extern bool LottoDopoCodiceOk;
// 482: batch labels: leave a blank between prefix and batch ("Lasciare uno spazio fra prefisso e
// lotto")
extern bool LottoSpazioOk;
// 485: sizes-and-colours entry: characters copied into the article code for the size, last position
extern int MisureCodTagliaA;
// 486: sizes-and-colours entry: characters copied into the description for the size, last position
extern int MisureDesTagliaA;
// 487: sizes-and-colours entry: characters copied into the article code for the colour, first
// position ("da")
extern int MisureCodColoreDa;
// 488: sizes-and-colours entry: characters copied into the description for the colour, first
// position
extern int MisureDesColoreDa;
// 489: sizes-and-colours entry: characters copied into the article code for the size, first
// position
extern int MisureCodTagliaDa;
// 490: sizes-and-colours entry: characters copied into the description for the size, first position
extern int MisureDesTagliaDa;
// 492: date calculator: unit of the interval (option index)
extern int UnitaCalcoloDate;
// 493: date calculator: kind of addition (option index)
extern int SommaCalcoloDate;
// 494: e-invoice writer: which link is used to check an invoice ("Link per il Controllo Fattura",
// option index)
extern int XmlLinkControllo;
// 495: purchase lines and manual loading: copy the code typed into the new-article window ("Riporta
// su cod...")
extern bool CaricoRiportaCodiceOk;
// 496: detail import: field separator of the CSV file (a blank stands for a tab)
extern QString ImportaDettSeparatore;
// 498: stock below minimum: quantity to order for each article ("Quantità da ordinare per ogni
// articolo sottoscorta", option index)
extern int SottoscortaQtaModo;
// 499: stock below minimum: which articles are considered (option index)
extern int SottoscortaArticoli;
// 500: stock below minimum: first value of the order rule
extern double SottoscortaValore1;
// 501: stock below minimum: second value of the order rule
extern double SottoscortaValore2;
// 502: stock below minimum: first option of the order rule
extern bool SottoscortaOpzioneOk;
// 503: stock below minimum: subtract the quantity in stock from the result
extern bool SottoscortaSottraiGiacenzaOk;
// 504: record editor: open the tables with a double click ("Richiamare le tabelle con il doppio
// clic")
extern bool SchedaTabelleDoppioClicOk;
// 505: user choice window: select automatically after the choice ("Auto")
extern bool SceltaUtenteAutoOk;
// 506: retail sale: insert the time of the movement ("Inserisci orario")
extern bool VenditaOrarioOk;
// 507: cash register: show the window from the touch screen ("Visualizza da Touch-screen")
extern bool CassaTouchScreenOk;
// 508: e-mail: put the name of the attachment into the subject ("Inserire nell’oggetto il nome
// allegato")
extern bool EmailNomeAllegatoOk;
// 509: document summaries: print the totals ("Stampa Totali")
extern bool RiepilogoStampaTotaliOk;
// 510: document summaries: what to print ("Stampare ...", option index)
extern int RiepilogoStampaTotali;
// 511: e-invoice settings: sending by certified mail is set up (a program or link is given, or the
// mail choice is on); shows the "Invio -> pec" buttons
extern bool InvioPecImpostatoOk;
// 512: e-invoice writer: put the Enasarco contribution into the pension-fund data ("nei "Dati Cassa
// Previdenziale"")
extern bool XmlEnasarcoCassaOk;
// 513: statistics and two-year comparison: additional filter on the document header (option index)
extern int StatisticheFiltroTestata;
// 514: document import: folder of the documents to import
extern QString ImportaDocCartella;
// 515: delivery-note check: period searched (option index)
extern int ControlloDdtPeriodo;
// 516: column insertion: what to consider on each line ("Per ogni riga considerare", option index)
extern int InsColonneRiga;
// 517: monthly journal analysis: registry field shown (index)
extern int AnalisiMensileCampo;
// 518: monthly journal analysis: also show a registry field ("Visualizza anche il campo
// dell’anagrafica:")
extern bool AnalisiMensileCampoOk;
// 519: column layout of the due-date summary grid
extern QString ColonneRiepScadenze;
// 520: due-date summary: show the filters ("Visualizza filtri")
extern bool RiepScadenzeFiltriOk;
// 521: detail import: column positions as a "|" list of four numbers; set by
// PosizioniImportPredefinite after loading when blank
extern QString ImportaDettPosizioni;
// 522: detail import: fill empty fields with their defaults ("Inizializzare i campi vuoti con
// quelli di default")
extern bool ImportaDettDefaultOk;
// 523: VAT registers window: first text of its summary grid
extern QString RegistroIvaTitolo1;
// 524: VAT registers window: second text of its summary grid
extern QString RegistroIvaTitolo2;
// 525: VAT registers: date shown in the first column ("Indica la data da riportare nella prima
// colonna del Registro", option index)
extern int RegistroIvaData;
// 526: VAT registers: surcharge in % added to the VAT due (text)
extern QString RegistroIvaMaggiorazione;
// 527-533: document output, one value per document slot 1 to 7: export format
// ("Esportare nel formato", option index).
extern int FormatoEdiDocumento[8];
// 534: data export: transform numeric fields ("Trasformare i campi Numerici": 0 "no", 1 comma for
// decimals, 2 point for decimals)
extern int EsportaNumerici;
// 535: document summaries: documents in reverse order ("Ordine inverso dei documenti")
extern bool RiepilogoOrdineInversoOk;
// --- Scheduled web-shop export, channels 0 and 1 (lines 536-552 and 560-562 for channel
// 0, 790-809 for channel 1). Flags indexed by the channel; EcomOre and EcomMinuti hold time
// k (1 to 5) of channel c at entry 2(k-1)+c. In interval mode entries c, 2+c and 4+c are
// the start, the end and the interval.
extern bool EcomAutomaticoOk[2];   // export automatically
extern bool EcomAvvioOk[2];        // at program start
extern bool EcomUscitaOk[2];       // at program end
extern bool EcomOrariOk[2];        // at set times of day
extern bool EcomConfermaOk[2];     // ask before an automatic export
extern bool EcomArticoliOk[2];     // export the articles
extern bool EcomClientiOk[2];      // export the customers
extern bool EcomFornitoriOk[2];    // export the suppliers
extern bool EcomPianificatoOk[2];  // export when started with "ECOM" (channel 0) or "ECOM2"
extern bool EcomIntervalliOk[2];   // at regular intervals
extern int EcomOre[10];            // hours; 13 for time 1 of each channel, else 0
extern int EcomMinuti[10];         // minutes; 30 for time 1 of each channel, else 0
// 553: data export: standard export readable by any spreadsheet ("Esportazione Standard (excel)")
extern bool EsportaStandardOk;
// 554: personalised price lists: update the discounts of the articles already inserted
extern bool ListiniPersAggiornaScontiOk;
// 555: the option "Visualizzare le sole scadenze e poi uscire quando si avvia il programma con il
// parametro SCAD"; stored and edited only: the start of the program does not act on it
extern bool SoloScadenzeConScadOk;
// 556: search window: select the element when only one is found ("Seleziona se trovato uno solo")
extern bool RicercaSelezionaUnicoOk;
// 557: e-invoice sending: channel used ("Canale di trasmissione utilizzato per l’invio del file",
// option index; -1 none)
extern int CanaleTrasmissioneFe;
// 559: login: remember the user name ("Ricordati")
extern bool RicordaUtenteOk;
// 563: sales lines: copy the code typed into the article code of the new-article window
// ("articolo")
extern bool VenditaRiportaArticoloOk;
// 564: sales lines: copy the code typed into the bar code ("a barre")
extern bool VenditaRiportaBarreOk;
// 565: purchase lines and manual loading: copy the code typed into the article code
extern bool CaricoRiportaArticoloOk;
// 566: purchase lines and manual loading: copy the code typed into the bar code
extern bool CaricoRiportaBarreOk;
// 567: batch labels: add days to the start date ("Aggiungere alla data di partenza giorni")
extern bool LottoAggiungiGiorniOk;
// 568: batch labels: maximum length of the description
extern int LottoLunghezzaDescrizione;
// 569-576, 579, 580: the main areas 1 to 10 ("Anagrafica", "Vendite", "Acquisti",
// "E/Conto", "Magazzino", "Prima Nota", "Scadenze", "Analisi", "Archivi", "Tabelle"): their
// menu and their tab are shown ("Visualizza i menu").
extern bool MenuAreaVisibileOk[11];
// 577: category search: expand all subgroups ("Espandi", fifth archive)
extern bool CategorieEspandi5Ok;
// 578: detail import: what to do with the file afterwards ("Operazioni da fare sul file dopo
// l’importazione", option index)
extern int ImportaDettDopo;
// --- E-mail accounts, indexed 1 to 3: 1 the ordinary e-mail, 2 the certified mail ("pec"),
// 3 the second certified mail. The IMAP values exist for accounts 2 and 3 only (index 1
// unused). Lines: account 1 423, 581-589, 636, 643, 827-828; account 2 623-632, 637, 644,
// 700-701, 712-714, 829-830; account 3 727-743, 831-832.
// Way of sending ("Tipo invio"): 0 mail program through MAIL, 1 through SHELL, 2 through
// MAPI, 3 direct SMTP.
extern int AccountTipoInvio[4];
extern QString AccountHostSmtp[4];  // SMTP host
extern QString AccountUtente[4];    // user name
// Password, masked by MascheraPassword before it is kept in memory; stored as a raw text
// line, so blanks at its ends survive.
extern QString AccountPassword[4];
extern QString AccountIndirizzo[4];  // e-mail address
extern QString AccountNome[4];       // name shown as sender
// SSL/TLS version index (0 to 5: SSLv2, SSLv23, SSLv3, TLSv1, TLSv1.1, TLSv1.2).
extern int AccountSslVersione[4];
extern int AccountSslModo[4];    // SSL mode index (0 unassigned, 1 client, 2 server, 3 both)
extern int AccountUsaTls[4];     // TLS use index (0 explicit, 1 implicit, 2 required, 3 none)
extern int AccountPortaSmtp[4];  // SMTP port index (0 "465", 1 "587", 2 "25")
extern int AccountMapi[4];       // MAPI option (0 to 4)
// Move the attachments into the "Archivio Storico" folder (default on for accounts 1 and 3).
extern bool AccountSpostaAllegatiOk[4];
// IMAP host from which the certified mailbox is read (completed for account 2 by
// CompletaImapPec, of the office tools, after every load).
extern QString AccountPecLettura[4];
extern QString AccountPortaImap[4];    // IMAP port (text, default "993")
extern int AccountImapSslVersione[4];  // IMAP SSL/TLS version index
extern int AccountImapSslModo[4];      // IMAP SSL mode index
extern int AccountImapUsaTls[4];       // IMAP TLS use index
// Lines 827-832, two per account in the order 1, 2, 3, after every line of the earlier
// layout, so that a file written before them still reads (they take their defaults):
// The SMTP port (1 to 65535) as typed; 0 (a file written before the line): the port of the
// index AccountPortaSmtp. The index keeps being written, as near to the port as it can be.
extern int AccountNumeroPortaSmtp[4];
// A PEM file of the certificate authorities that the account's servers (SMTP and IMAP) are
// checked against; empty: the system's authorities. The check itself is always on.
extern QString AccountFileCa[4];
// 590: e-invoice writer: payment reason of the Enasarco withholding ("Causale Pagamento della
// ritenuta")
extern QString XmlEnasarcoCausale;
// 591: settings windows: width of the side panel (kept between a quarter and half of the window
// width)
extern int LarghezzaPannelloAiuto;
// 592-598: names 1 to 7 of the e-invoice import parameter sets; a blank name becomes
// NomeImportaXml(k) after loading.
extern QString NomeParamImportaXml[8];
// 600: purchase lines: a further option carried into the current line settings
extern bool CaricoRigheOpzioneOk;
// 601: sales lines: a further option carried into the current line settings
extern bool VenditaRigheOpzioneOk;
// 602: sales lines: a second further option carried into the current line settings
extern bool VenditaRigheOpzione2Ok;
// 603: purchase lines: a second further option carried into the current line settings
extern bool CaricoRigheOpzione2Ok;
// 620: work bill: use the quantities of the column "Servono" ("Usa colonna ...")
extern bool DistintaLavQtaServonoOk;
// 633: detail import: number of first lines skipped
extern int ImportaDettRigheSalta;
// 635: batch labels: where the batch is inserted ("Inserire il lotto nella ...", option index)
extern int LottoPosizione;
// 638: file-name selection: turn the names into lower case except the initials
extern bool NomiMinuscoloOk;
// 639: document header: width of the flag panel; a value below 144 becomes 180 when the header
// opens
extern int TestataLarghezzaFlag;
// 640: batch labels: maximum length of the description before the batch is cut
extern int LottoLunghezzaMax;
// 641: document output file names: replace characters by "_" when the name is built
extern bool NomeFileSostituzioneOk;
// 642: e-invoice writer: show the button "Invio pec" for invoices to public administrations
extern bool XmlTastoPecPaOk;
// 645: category search: show the help ("Help")
extern bool CategorieHelpOk;
// 646: export to the accountant: create a new folder holding the documents (sales invoices)
extern bool ExpCommCreaCartellaOk;
// 647: export to the accountant: folder (sales invoices)
extern QString ExpCommCartella;
// 648: export to the accountant: create a new folder (purchase invoices)
extern bool ExpCommCreaCartella2Ok;
// 649: export to the accountant: folder (purchase invoices)
extern QString ExpCommCartella2;
// 650: document import into a sales document: largest allowance ("Max Abbuono")
extern double ImportaDocAbbuonoMax;
// 651: document import into a purchase document: largest allowance ("Max Abbuono")
extern double ImportaDocAbbuonoMax2;
// 652: e-invoice writer: state the detail lines tied to the delivery notes
extern bool XmlLineeDdtOk;
// 653: e-invoice check: warn when the bank data are missing where needed
extern bool XmlControlloBancaOk;
// 654: e-invoice check: warn when the document date lies after today
extern bool XmlControlloDataOk;
// 655: delivery-note check: write the reference to this invoice into the delivery notes found
extern bool ControlloDdtRifFatturaOk;
// 656: delivery-note check: write the lines of this invoice into the delivery notes found
extern bool ControlloDdtDettaglioOk;
// 657: e-invoice check: warn when the payments are missing
extern bool XmlControlloPagamentiOk;
// 658: e-invoice check: warn about several series without their own settings
extern bool XmlControlloBollettariOk;
// 659: e-invoice check: warn about the dates in the tables (payments, delivery notes, ...)
extern bool XmlControlloDateOk;
// 660: SdI data import: also update the data imported before
extern bool DatiSdiAggiornaPrecOk;
// 661: SdI data import: look for inconsistencies
extern bool DatiSdiIncongruenzeOk;
// 662: SdI data import: what to do with the file afterwards (option index)
extern int DatiSdiDopo;
// 663: SdI data import: folder of the data (blank: the exchange folder)
extern QString DatiSdiCartella;
// 664: e-invoice writer: on saving, check that the document totals match the XML file
extern bool XmlControlloTotaliOk;
// 665: e-invoice writer: put the Enasarco contribution into the VAT summary ("sul "Riepilogo IVA"")
extern bool XmlEnasarcoRiepilogoIvaOk;
// 666: account card: give each registration a folder of its own
extern bool SchedaCartellaRegistrazioneOk;
// 667: detail summary: show the further filters ("Mostra Altri Filtri")
extern bool RiepDettAltriFiltriOk;
// 668: detail summary: the settings kept with "Blocca"
extern QString RiepDettBloccati;
// 669: export to the accountant: make a compressed (.zip) file (sales invoices)
extern bool ExpCommZipOk;
// 670: export to the accountant: make a compressed file (purchase invoices)
extern bool ExpCommZip2Ok;
// 671: export to the accountant: send the compressed file by e-mail (sales invoices)
extern bool ExpCommMailOk;
// 672: export to the accountant: send by e-mail (purchase invoices)
extern bool ExpCommMail2Ok;
// 673: export to the accountant: e-mail address (sales invoices)
extern QString ExpCommMail;
// 674: export to the accountant: e-mail address (purchase invoices)
extern QString ExpCommMail2;
// 675: the same window used only to make a compressed archive (.zip) of documents: folder
extern QString ZipArchivioCartella;
// 676: compressed archive of documents: send the file by certified mail ("Inviare il file compresso
// per pec")
extern bool ZipArchivioPecOk;
// 678: multiple registration: what to register ("Registrare ...", option index)
extern int RegMultiplaRegistra;
// 679: e-invoice writer: create the table "Dati Ordini di Acquisto" automatically
extern bool XmlDatiOrdiniOk;
// 680: document import: what to do with the file afterwards (option index)
extern int ImportaDocDopo;
// 681: order proposals: last settings of the window (a field list)
extern QString ProposteParametri;
// 683: e-mail: show the Bcc field ("ccn")
extern bool EmailCcnOk;
// 684: assistance log: newest year first ("HotLine Inversa")
extern bool HotLineInversaOk;
// 685: e-mail: show the Cc field ("cc")
extern bool EmailCcOk;
// 687: collection: show all due dates, not only the unpaid ones ("Vis. tutte")
extern bool IncassoTutteScadenzeOk;
// 688: document import: check duplicated supplier article codes
extern bool ImportaDocCodiciFornDuplicatiOk;
// 689: sales lines: copy the code typed into the supplier code ("fornitore")
extern bool VenditaRiportaFornitoreOk;
// 690: purchase lines and manual loading: copy the code typed into the supplier code
extern bool CaricoRiportaFornitoreOk;
// 691: export to the accountant: send the documents in groups (sales invoices)
extern bool ExpCommGruppiOk;
// 692: export to the accountant: send in groups (purchase invoices)
extern bool ExpCommGruppi2Ok;
// 693: export to the accountant: invoices per group (sales invoices)
extern int ExpCommGruppo;
// 694: export to the accountant: invoices per group (purchase invoices)
extern int ExpCommGruppo2;
// 695: check of the sent e-invoices: days considered
extern int ControlloFeGiorni;
// 696: check of the sent e-invoices: start date (date key)
extern int ControlloFeData;
// 697: check of the sent e-invoices automatically at program start
extern bool ControlloFEAllAvvioOk;
// 698: check of the sent e-invoices: what to check ("controllare", option index)
extern bool ControlloFeModo;
// 699: check of the sent e-invoices: the series to check (text list)
extern QString ControlloFeBollettari;
// 702: search window: the "Blocca" choices, one character for each of 9 search kinds
extern QString RicercaBloccaScelte;
// 703: certified-mail reader, SdI notifications: check the last messages ("Controlla le ultime
// ...")
extern bool PecSdiUltimeOk;
// 704: SdI notifications: check from a date ("Controlla dal ...")
extern bool PecSdiDalOk;
// 705: SdI notifications: end of the check: 0 none, 1 up to a date, 2 automatic
extern int PecSdiFine;
// 706: SdI notifications: number of last messages (decimal)
extern double PecSdiUltime;
// 707: SdI notifications: start date
extern double PecSdiDal;
// 708: SdI notifications: end date or automatic value
extern double PecSdiAl;
// 709: SdI notifications: mailbox folder (shown as "INBOX")
extern QString PecSdiCartella;
// 710: record editor: what the help page shows under "dato" (option index)
extern int SchedaHelpDato;
// 711: empty-containers table: remove the articles whose balance is zero
extern bool TabVuotiEliminaSaldoOk;
// 715: SdI notifications: first message number (decimal)
extern double PecSdiDaNumero;
// 716: SdI notifications: last message number (decimal)
extern double PecSdiANumero;
// 717: SdI notifications: check from message number to message number ("Controlla da ...")
extern bool PecSdiDaNumeroOk;
// 718: backups window: last folder or path chosen
extern QString SalvataggioPercorso;
// 719: certified-mail reader, received e-invoices: check the last messages
extern bool PecFeUltimeOk;
// 720: SdI notifications: also download the purchase invoices
extern bool PecSdiScaricaAcquistiOk;
// 721: received e-invoices: import the downloaded invoices automatically
extern bool PecFeImportaOk;
// 722: quick "Cassa"/"Banca" buttons: also open the account card ("Aprire anche la scheda")
extern bool AprireAncheScheda;
// 723: document import: also decode the articles by description (inverted flag)
extern bool ImportaDocDescrizioneOk;
// 724: e-invoice writer: show the message that the XML file was created
extern bool XmlMessaggioOkOk;
// 725: SdI notifications: which certified-mail account is used (0 the first, 1 the second)
extern int PecSdiAccount;
// 726: e-mail: manage a second certified-mail account ("Gestire una seconda pec")
extern bool SecondaPecOk;
// 744: retail sale: option of the print page restored when the window opens (integer)
extern int VenditaStampaOpzione;
// 745: received e-invoices: check from a date
extern bool PecFeDalOk;
// 746: received e-invoices: end of the check (0 none, 1 up to a date, 2 automatic)
extern int PecFeFine;
// 747: received e-invoices: number of last messages
extern double PecFeUltime;
// 748: received e-invoices: start date
extern double PecFeDal;
// 749: received e-invoices: end date or automatic value
extern double PecFeAl;
// 750: received e-invoices: mailbox folder
extern QString PecFeCartella;
// 751: received e-invoices: first message number
extern double PecFeDaNumero;
// 752: received e-invoices: last message number
extern double PecFeANumero;
// 753: received e-invoices: check from message number to message number
extern bool PecFeDaNumeroOk;
// 754: received e-invoices: which certified-mail account is used
extern int PecFeAccount;
// 755: work bill: level down to which the bill of materials is exploded
extern double DistintaLavLivello;
// 756: long-description editor: always keep the line breaks
extern bool MantieniDaccapoSempreOk;
// 757: e-invoice writer: leave out the tax code when the customer has a VAT number
extern bool XmlNoCodFiscOk;
// 758: document print: group equal articles ("Raggruppa gli Articoli uguali nella stampa")
extern bool StampaDocRaggruppaOk;
// 759: document header: show the additional data of the addressee ("Dati Ag.")
extern bool TestataDatiAggOk;
// 760: document header: update the goods destination with "Aggiorna" ("Dest.M.")
extern bool TestataAggiornaDestOk;
// 761: document import: what to show afterwards ("Dopo l'importazione visualizza ...", option
// index)
extern int ImportaDocVisualizza;
// 762: document import: insert new customers automatically
extern bool ImportaDocNuoviClientiOk;
// 763: document import (second window): what to do with the file afterwards
extern int ImportaDocDopo2;
// 764: document import (second window): check of duplicate documents (option index)
extern int ImportaDocDuplicati2;
// 765: cash window: detect the number of payments automatically ("Pagamento aut.")
extern bool CassaPagamentoAutoOk;
// 766: cash window: pay the balance automatically, without change ("Saldo automat.")
extern bool CassaSaldoAutoOk;
// 767: cash window: option of its payment group (integer)
extern int CassaOpzione;
// 768: retail sale: show the vouchers available for the customer ("Vis.Buoni")
extern bool VenditaBuoniOk;
// 769: detail import: ask for the configuration "Tipo" every time
extern bool ImportaDettChiediTipoOk;
// Line 770 of the file, cash window: width of the left summary column (a stored value below
// 10 means the default width)
extern int LarghezzaRiepilogoCassa;
// 774: ImportaDocVisualizza again: written with the same value; on reading this line wins.
// 775: received e-invoices: ask before importing each XML file ("con conferma")
extern bool PecFeConfermaOk;
// 776-779: at program start check the field "Scadenza" of the customers (1), suppliers
// (2), articles (3) and of the fourth registry (4).
extern bool ControlloScadenzeArchiviOk[5];
// 780: check of the field "Scadenza": days in advance ("con")
extern int ControlloScadenzeGiorni;
// 781: assistance sentence added to the notes; blank or "1" becomes "- Inviata Mail Assistenza"
// after loading
extern QString FraseAssistenza;
// 782: delivery-note check: check the mark "Trasferito"
extern bool ControlloDdtTrasferitoOk;
// 783: long-description editor: always spread the final space over the lines ("Ripartisci",
// "blocca")
extern bool RipartisciSempreOk;
// 784: work bill: coding of the field "Riferimenti" (option index)
extern int DistintaLavRiferimenti2;
// 785: document import into a sales document: move the imported e-invoice into the folder
// XML\Archivio Storico
extern bool ImportaDocSpostaXmlOk;
// 786: document import into a purchase document: move the imported e-invoice into the folder
// XML\Archivio Storico
extern bool ImportaDocSpostaXml2Ok;
// 787: export to the accountant: send the compressed file by certified mail (sales invoices)
extern bool ExpCommPecOk;
// 788: export to the accountant: by certified mail (purchase invoices)
extern bool ExpCommPec2Ok;
// 789: detail import: text qualifier
extern QString ImportaDettQualificatore;
// 810: work bill: which products get labels (option index, "solo i Prodotti Finiti (PF)" ...)
extern int DistintaLavEtichette;
// 811: web-shop export window: a further option of its own
extern bool EcomAperturaOk;
// 812: e-invoice writer: how the buttons "Invio pec" and "Firma" are shown (option index)
extern int XmlTastiPec;
// 813: caption of the quick "Cassa" button (set in the system settings window); blank becomes
// "Cassa" after loading
extern QString TastoRapidoCassaTesto;
// 814: caption of the quick "Banca" button; blank becomes "Banca" after loading
extern QString TastoRapidoBancaTesto;
// 817: detail import: look for the CSV files in dated sub-folders (an option shown only to one
// installation)
extern bool ImportaDettCercaCartelleOk;
// 818: multiple registration: the text used by its fourth way of registering
extern QString RegMultiplaUltimo;
// 819: SdI notifications: mark all e-invoice messages as read ("Segna lette tutte le mail relative
// alle FE")
extern bool PecSdiSegnaLetteOk;
// 820: received e-invoices: mark all e-invoice messages as read
extern bool PecFeSegnaLetteOk;
// 821: search window: show the field numbers ("Visualizza N. Campo")
extern bool RicercaNumeroCampoOk;
// 822: order proposals: last text chosen in the window
extern QString ProposteUltimi;
// 823: work bill summary: group equal articles ("Raggruppa")
extern bool DistintaLavRaggruppaOk;
// 824: work bill: text of the field "Riferimenti"
extern QString DistintaLavRiferimentiTesto;
// 825: e-invoice settings: "Confermo di aver letto l’informativa sulla "Conservazione Sostitutiva""
extern bool ConservazioneLettaOk;
// 826: e-invoice check: warn when the last change is later than the creation of the XML file
extern bool XmlControlloModificaOk;

}  // namespace qo
