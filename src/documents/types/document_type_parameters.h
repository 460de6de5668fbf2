#pragma once

// The document-type parameter set: one set of globals holding the parameters of the document
// type and series loaded last (CaricaParamDoc). Each type and series keeps them in
// its type parameter file ("SysFatA.dat", 558 lines) and in a small per-user companion
// ("SysFatA_3.dat", 15 lines); both are line tables of the settings engine
// (document_type_parameter_lines.cpp), where every value has its line, kind and default.
//
// Values that depend on the type or series take the defaults of the type and series each
// routine is given.

#include "foundation/settings/system_settings.h"

#include <QString>

namespace qo {

// --- Initial values of a new document ---------------------------------------------------
extern QString NomeDocumento;  // document name shown and printed for the type
extern double SpeseBolliIniz;  // stamp duty, other costs and transport of a new header
extern double SpeseVarieIniz;
extern double TrasportoIniz;
extern double IvaSpeseVarieIniz;  // VAT codes of the other costs and of the transport
extern double IvaTrasportoIniz;
extern double IvaSpeseBolliIniz;  // VAT code of the stamp duty
extern double QuantitaIniz;       // quantity of a new row
extern bool NotaCreditoIniz;      // new documents are credit notes
extern bool IvaPerCassaIniz;      // new invoices use cash-basis VAT
// Electronic document of a new header: 0 no (changeable), 1 yes (always), 2 no (fixed), 3
// yes (changeable).
extern int DocumentoElettronicoIniz;
extern double IvaPredefinitaDoc;  // VAT code of a row that gives none

// --- Numbering -----------------------------------------------------------------------------
extern bool NumeroAlfanumerico;  // stored as 1 (yes) or 2 (no)
extern bool InizializzaNumero;   // propose the number while inserting; always on for type 1
extern int VariazioneNumero;     // offset of the printed number in AnnoVariazioneNumero
extern int AnnoVariazioneNumero;
extern QString PrefissoNumero;  // patterns of alphanumeric numbers ("aaaa", "aa": the year)
extern QString SuffissoNumero;
extern int ControlloProgressione;       // check number and date progression: 1 yes, 2 no
extern bool ControlloBuchiNumerazione;  // check that the numbering has no gaps
extern int ControlloPartitaIva;         // require VAT number or tax code: 1 yes, 2 no
extern bool ControlloDuplicati;         // duplicate check on insertion
// What the duplicate check compares: 0 default, 1 registry + number + date, 2 registry +
// date, 3 registry, 4 company name, 5 goods destination.
extern int CriterioDuplicati;
extern bool DuplicatiAnnoPrecedente;

// --- Additional data of the header (index 1..33; 0 unused) ---------------------------------
extern QString NomeDatoAggiuntivo[34];      // the questions' labels
extern QString RispostaDatoAggiuntivo[34];  // their default answers
extern bool AvvisaDatoAggiuntivo[34];       // warn when left empty
extern bool BloccaDatiAggiuntivi;           // labels locked against the print layout's
extern int RigaPagamentiDatiAgg;            // row that receives the payment terms (0 none)
extern int CampoNomeModulo;                 // row that receives the print-module name (0 none)

// --- Rows ------------------------------------------------------------------------------------
// Discount of the rows: 0 none, 1 header, 2 article, 3 bands, 4 by quantity, 5 fixed groups.
extern int TipoScontoDettaglio;
extern int GruppiScontoQuantita;  // fixed-quantity groups: 0 two, 1 three, 2 four
extern double ScontoGruppo1;
extern double ScontoGruppo2;
extern double ScontoGruppo3;
extern double ScontoGruppo4;
extern int DigitaFinoA;  // last column visited while typing a row (index into the columns)
extern bool DigitaDescrizione;
// Packages: 0 no, 1 = quantity, 2 = quantity / pieces per package, 3 = 1, 4 quantity =
// packages x pieces per package.
extern int GestioneColli;
extern QString FormulaPrezzo;
extern bool FormulaPrezzoOk;
extern QString FormulaQuantita;
extern bool FormulaQuantitaOk;
extern QString FormulaQuantitaUM;  // quantity formula by unit of measure
extern QString UMFormulaQuantita;  // its units, upper case
extern bool FormulaQuantitaUMOk;
extern bool CalcolaColonneAggiuntive;
extern int MagazzinoTipo;  // warehouse code of the rows: index, + 1000 when none is active
extern QString PrefissoLotto;
extern bool LottoInDescrizione;
extern bool LottoAutomatico;
extern int ColonnaLotto;  // additional column of the batch (0 none)
extern bool ProdottiGaranzia;
extern QString UMGaranzia;
extern QString TestoGaranzia;
extern bool StampaParziali;
extern QString CodiceParziale;
// "la riga vuota deve azzerare il parziale": kept for the run only (no line in the file), off
// at start.
extern bool RigaVuotaAzzeraParziale;
extern int LunghezzaCodiceParziale;   // length of CodiceParziale, set by every load and save
extern bool SegnalaGiacenzaNegativa;  // purchase types: warn about articles not in the registry
extern bool AumentaRigheDettaglio;
extern bool ArticoliNuoviSenzaCodice;
// Automatic sort of the rows: 0 row number, 1 code, 2 description, 3-14 columns C1-C12.
extern int OrdineDettaglio;
extern bool NumeroDocInColonna;
extern int ColonnaNumeroDoc;
extern int ColonnaPuntoVendita;
extern bool SommaQuantitaColonna1;
// Grouping of equal articles: 0 only articles, 1 drop rows without code, 2 those rows
// first, 3 last.
extern int RaggruppamentoArticoli;
extern bool RaggruppaConDescrizione;
extern bool RaggruppaSenzaMisure;
// Deposits: 0 no, 1 manual, 2 automatic.
extern int GestioneCauzioni;
extern bool ScrittaResi;
extern bool ResiDaCauzioni;
// Significant goods: 0 no, 1 deductible quota, 2 quota totals, 3 totals and amounts.
extern int QuotaBeniSignificativi;
extern bool EliminaRigheCodiceQta0;       // on save: rows with code and quantity 0
extern bool EliminaRigheSenzaCodiceQta0;  // rows without code and quantity 0
extern bool EliminaRigheVuote;            // rows without code and description
extern int LarghezzaDescrizione;          // characters of a description line (15-999)
extern QString TestoQuantita;             // alternative word for "Quantità"
// Alternative word for "Colli" (named with its suffix: TestoColli is the store's routine
// that writes the packages of a row).
extern QString TestoColliDoc;
// Additional columns C1-C12 (index 1..12): label and rounding code are the variables of the
// system settings (whichever file was loaded last decides them), the formula is the type's.
inline QString (&EtichettaColonna)[13] = NomeColonnaAgg;
inline int (&ArrotondaColonna)[13] = FormatoColonnaAgg;
extern QString FormulaColonna[13];
extern bool OrdineColonnePers;  // personalised order of the row-grid columns
extern QString OrdineColonne;   // one letter per column

// --- Withholding, contributions, costs -------------------------------------------------------
extern bool GestioneRitenuta;
extern double PercRitenuta;
extern double PercContributi;  // negative for an Enasarco contribution
extern double IvaContributi;
extern int CassaPrevidenza;  // 0 fund ("Cassa"), 1 INPS, 2 Enasarco
extern bool RitenutaSuIvaNegativa;
extern bool RitenutaSuPercImponibile;
extern double PercImponibileRitenuta;
extern bool ScadenzarioRitenuta;
extern int CodScadenzaRitenuta;
extern int CodScadenzaFornitori;
// Other costs or CONAI: 0 no, 1 costs on the quantity, 2 CONAI on the weight.
extern int SpeseVarieConai;
extern bool ArticoliConai;
extern bool BolliAutomatici;
extern double BolliPermille;
extern double BolliSpesaAggiuntiva;
extern QString BolliFraseChiave;
extern bool BolliConSpese;
extern bool BolliPerScadenza;

// --- Editing ---------------------------------------------------------------------------------
// Changing transferred or posted documents: 0 free, 1 unlockable, 2 always locked.
extern int ModificaTrasferiti;
extern bool BloccaDifferitoImmediato;
extern int ImmediatoDifferito;  // 0 both, 1 only immediate, 2 only deferred
extern bool CercaClienteCodice;
extern bool RicercaRapidaFornitore;
extern QString CodiceRicercaRapida;
extern bool DuplicaSuBollettario;  // save-duplicate into BollettarioDuplica without asking
extern int BollettarioDuplica;
extern int MostraAvvisi;  // row notices: 0 yes, 1 yes with confirmation, 2 no
extern int FasiLavorazione;
extern bool GestioneNoteDoc;
extern bool MostraNoteDoc;
extern bool GestioneVuoti;
extern bool GestioneFirma;
extern int GiorniConsegna;
extern int GestioneListiniPers;  // 0 no, 1 show, 2 price, 3 discount, 4 price and discount
extern int AggiornaListiniPers;  // 0 no, 1 customers with a list, 2 every customer
extern bool ListiniSoloInStampa;
extern QString TestoEvaso;  // state words of the type, singular and plural
extern QString TestoEvasi;
extern bool ConversioneOk;  // read by the conversion from earlier versions

// --- Output and posting ----------------------------------------------------------------------
extern QString ModuloStampa1;
extern QString ModuloStampa2;
extern QString ModuloStampa3;
extern QString ModuloStampa4;
extern QString ModuloStampa5;
extern QString ModuloStampa6;
extern int ModuloPredefinito;  // 1-6
extern int ModuliDaStampare;   // bit mask: module 1 = 32 ... module 6 = 1
extern bool Modulo1Differite2Immediate;
extern bool Modulo6RitenutaAcconto;
extern int NumeroCopie;
extern int PdfAutomatico;  // 0 no, 1 first print only, 2 every print
extern bool OmettiDescrizioniUguali;
extern bool EvidenziaScontoMerce;
extern bool SoloTotaliInStampa;
extern bool ContabEstrattoConto;
extern bool ContabMagazzino;
extern bool ContabScadenzario;
extern bool ContabPrimaNota;
extern bool MagazzinoComeFattura;
extern bool MagazzinoSoloImmediate;
extern bool ContabilizzaInStampa;
extern bool ContabilizzaInPdf;
extern bool ContabilizzaInMail;
extern bool ContabilizzaInPec;
extern int CategoriaPrimaNota;
extern int RiferimentoPrimaNota;
extern QString TestoDestinazione1;
extern QString TestoDestinazione2;
extern QString TestoDestinazione3;
extern QString TestoDestinazione4;
// Sort of the summary: 0 progressive, 1 date, 2 customer, 3 number, 4 reference date.
extern int OrdineRiepilogo;

// --- Transfers -------------------------------------------------------------------------------
extern bool RaggruppaArticoliTrasf;
extern int RiferimentiTrasf;  // 0 end of rows, 1 per document, 2 additional data, 3 none
extern int RigaRiferimentiTrasf;
extern int DatiAggiuntiviTrasf;
extern bool RaggruppaDestinatari;
extern bool SoloNumeroTrasf;
extern QString SuffissoFileEdi;  // printable characters only

// --- Electronic invoice ----------------------------------------------------------------------
extern bool DestinazioneInFE;
extern QString DatiPagamentoFE;  // five "S"/"N": modality, due date, amount, bank, code
extern bool PesoConaiInFE;
extern bool PecCcOk;
extern bool PecCcnOk;
extern QString PecCc;
extern QString PecCcn;
extern bool PecCcCliente;
extern int ColonnaFEDataInizio;
extern int ColonnaFEDataFine;
extern int ColonnaFERifAmm;
extern int ColonnaFETipoDato1;
extern int ColonnaFETesto1;
extern int ColonnaFENumero1;
extern int ColonnaFEData1;
extern int ColonnaFETipoDato2;
extern int ColonnaFETesto2;
extern int ColonnaFENumero2;
extern int ColonnaFEData2;
extern QString TipoDatoFE1;
extern QString TipoDatoFE2;
extern int NumeroAltriDati1;
extern int NumeroAltriDati2;
extern int CodiceArticoloFE;
extern bool CodiceArticoloFEOk;
extern QString TipoCodiceArticoloFE;
extern QString RispostaDatoFE[100];  // e-invoice defaults, index 1..99
extern bool AvvisaDatoFE[100];
// Rows without value: 0 other data, 1 joined, 2 left out, 3 reported.
extern int RigheNonValorizzateFE;
extern bool RigheNonValorizzateDopo;
extern bool EliminaRigaRifDdtFE;
extern int ScontoFE;  // 0 percent, 1 amount, 2 both
extern int RighePagamentiFE;
extern double SogliaBolloFE;
extern bool BolloFEOk;
extern bool BolloFESoloEsenti;
extern bool BolloACliente;
extern bool PezziDimensioniFE;
extern bool TogliLottoDaCodiceFE;

// --- Per-user companion file -----------------------------------------------------------------
extern bool TestataPrimaInModifica;  // open a changed document on its header
extern int FiltroRiepilogo1;         // summary filters: 0 all, 1 yes, 2 no
extern int FiltroRiepilogo2;
extern int IntervalloRiepilogo;
extern bool ArticoliPredefinitiPerCliente;
extern bool TestataPrimaInInserimento;  // open a new document on its header
extern int DatoAggNomePdf;              // additional-data row used in PDF names, as list index
extern bool DatoAggNomePdfOk;
extern bool NomePdfPersOk;
extern QString NomePdfPers;
extern bool CartellaDocumentoOk;
extern QString FileCartellaDocumento;
extern int DatoAggColoreRiepilogo;
extern int ColonnaColoreDettaglio;
extern bool ApriPrimoFileCartella;

// The answer tables of the additional data are shared by every type.
extern bool TabelleRisposteComuniOk;

// Full path of the type parameter file loaded last.
extern QString NomeFileParamDoc;
// The type and series whose parameter file the set was last loaded from; -1 after a reset to
// defaults (the set is then taken for the current type's).
extern int TipoParamCaricati;
extern int SerieParamCaricati;

// --- Routines --------------------------------------------------------------------------------

// Every value of the set to its default (the defaults of the type and series).
void AzzeraParamDoc(int tipo, int serie);
// Puts every parameter of the set and NomeFileParamDoc back to their start values: the set
// of no loaded type; so are the last-used choices (the other file of the folder). The
// company change calls it once the data of the company left are closed, so
// that no parameter of that company's types is taken for the new one; the tests call it before
// each test. The defaults of the parameters that depend on the type are those of the start
// type of a document (the quotes) and its first series. A global added to this file gets its
// start value there too.
void AzzeraStatoTipiDocumento();
// Loads a type parameter file and its per-user companion into the set. A missing type file
// keeps the defaults and is created with them. A file that is there but cannot be read
// (another station holds it, it is not a text file, it is too large) keeps the defaults
// for this run, is reported and is never written over. Returns false in that case. The
// defaults, the corrections and the print modules assigned are those of the type and series
// the file belongs to.
bool CaricaParamDoc(int tipo, int serie, const QString& nomeFile);
// Writes the set into the type file and its per-user companion. A failure is reported to
// the person (the values in use stay as they are); returns whether both were written.
bool SalvaParamDoc(const QString& nomeFile);
// The per-user companion of a type file.
QString NomeFileParamUtente(const QString& nomeFile);

// The numbering parameters of a type and series, as a value: those the save of a document
// uses, whatever type the set holds.
struct NumerazioneTipoDoc {
  bool Alfanumerico = true;
  bool Inizializza = true;
  int Variazione = 0;
  int AnnoVariazione = 0;
  QString Prefisso;
  QString Suffisso;
  int ControlloProgressione = 2;
  bool operator==(const NumerazioneTipoDoc&) const = default;
};
// The numbering of the set loaded.
NumerazioneTipoDoc NumerazioneCaricata();
// The numbering held by the parameter file of a type and series, read without touching the
// set, with the corrections a load makes (always proposed for invoices; the type's progression
// check when the file gives none). A missing file, or lines it lacks, give the type's defaults.
NumerazioneTipoDoc LeggiNumerazioneParamDoc(const QString& nomeFile, int tipo, int serie);

// Checks and fills the print-module names 2-6 from the layouts of the type's letter; with
// moduliStandard the standard layouts of invoices and quotes too. True when a name was taken
// from the layout folder.
bool AssegnaModuliStampa(int tipo, bool moduliStandard);
// When modules 2 and 3 are both "-": AssegnaModuliStampa with the standard layouts and the
// additional-data labels of module 1's layout.
void ApplicaModuloPredefinito(int tipo);
// Loads the parameter file of a type and series, turns the withholding management on and
// saves it.
void AttivaRitenutaTipo(int tipo, int serie, const QString& nomeFile);
// AttivaRitenutaTipo when the management is off and the document's header carries
// contributions or withholding (contributiORitenute).
void VerificaRitenutaTipo(int tipo, int serie, const QString& nomeFile, bool contributiORitenute);

}  // namespace qo
