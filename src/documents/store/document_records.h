#pragma once

// The in-memory shapes of the document store: the header, key and row records, the row
// list, the document type codes with their sets and the saved contexts; with the routines
// on type codes, numbering series, contexts and rows. The editor's current document and its
// globals are in document_header/current_document.h.
//
// Arrays that the documents number from 1 (VAT summary lines 1..4, extra row fields
// 1..12, questions 1..33) are ArrayDa1: index 0 exists but is never used, so that
// TOTALI_IMP[1] is the first summary line. Loops run from 1 to the count given by the
// matching constant.

#include "documents/types/document_type_codes.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace qo {

struct Documento;
struct ELEM;

// An array indexed from 1 to N; index 0 is unused.
template <typename T, std::size_t N>
using ArrayDa1 = std::array<T, N + 1>;

// Record number meaning "none"; it also ends every chain of the store files.
constexpr std::int32_t NessunRecordDoc = 99999999;
// Largest usable record number of a store file.
constexpr std::int32_t MaxRecordDoc = 99999998;

constexpr int NumLineeIvaDoc = 4;     // VAT summary lines of a header
constexpr int NumColonneAggDoc = 12;  // extra fields of a row
constexpr int NumSerieDoc = 12;       // numbering series per type, A to L
constexpr int NumSlotSerieDoc = 7;    // series slots (one per type, invoices and retail share)

// The document type codes (TipoDocFattura ...) are in documents/types/document_type_codes.h.

// --- Header ----------------------------------------------------------------------

// The 33 additional questions or answers of a header.
using DomandeDoc = ArrayDa1<QString, NumDomandeDoc>;

// The bits of a header's posted marks (ScaricatoMag): which ledgers hold the document.
constexpr std::uint8_t AggiornatoMagazzino = 1;
constexpr std::uint8_t AggiornatoEstrattoConto = 2;
constexpr std::uint8_t AggiornatoPrimaNota = 4;
constexpr std::uint8_t AggiornatoScadenze = 8;

// Header of a document in memory (99 fields, in the order of the stored header). Dates
// are day, month and year kept apart.
struct Rec_TestFatt2v {
  std::int32_t NumDoc = 0;    // document number = record number of its key
  std::int32_t NUM_FATT = 0;  // printed (fiscal) number
  std::int32_t CodCli1 = 0;   // category codes of the counterpart (stored as 16-bit)
  std::int32_t CodCli2 = 0;
  std::int32_t CodCli3 = 0;
  std::int32_t SCONTO2PERC = 0;  // second and third header discount %, whole numbers
  std::int32_t SCONTO3PERC = 0;
  std::int32_t NOMECLIFATT = 0;  // counterpart element code; -1 for none
  std::int32_t COPASC9 = 0;      // payment-terms (due-date) code
  std::int32_t Listino = 0;      // price list of the rows (1 at creation)
  std::uint16_t DGG = 0;         // document date
  std::uint16_t DMM = 0;
  std::uint16_t DAA = 0;
  std::uint16_t IncG = 0;  // collection date
  std::uint16_t IncM = 0;
  std::uint16_t IncA = 0;
  double ImpIncasso = 0.0;       // amount collected
  double ScontoForf3 = 0.0;      // lump-sum discount
  double DataUltmMod = 0.0;      // date and time of the last change
  double SPEBOLLI = 0.0;         // stamp duty
  double SPEVARIE = 0.0;         // other costs
  double TrasportoDoc = 0.0;     // transport; below 0.5 in absolute value a fraction of the taxable
  double ScontoPerc1 = 0.0;      // first header discount %
  double TOT_NON_SOGG = 0.0;     // total not subject to VAT
  double TotaleRitAcc = 0.0;     // withholding-tax total
  float IVAVARIE = 0.0f;         // VAT rate of the other costs
  float IVATRASP = 0.0f;         // VAT rate of the transport
  double TOT_IMPONIBILE = 0.0;   // taxable total
  double TOT_IMPOSTA = 0.0;      // VAT total
  double TOT_SCONTOF = 0.0;      // discounts given
  double TOT_FATTURA = 0.0;      // document total
  double TotaleMerce = 0.0;      // goods total before header discounts
  double TotaleContrb = 0.0;     // contribution total
  float PercRitAcc = 0.0f;       // withholding %
  float PercContrb3 = 0.0f;      // contribution %; negative for the agents' fund kind
  double TotalePeso = 0.0;       // total weight
  float TotTrasportoDoc = 0.0f;  // transport actually charged
  double TotaleAcconti = 0.0;    // advances deducted
  float IvaContrb3 = 0.0f;       // VAT rate of the contribution
  ArrayDa1<double, NumLineeIvaDoc> TOTALI_IMP{};  // taxable per VAT summary line, [1..4]
  ArrayDa1<double, NumLineeIvaDoc> ALQ_IVA{};     // rate or nature value per line; 0 = free
  bool NuovoCli = false;                          // counterpart created from this document
  std::uint8_t StampatoDoc3 = 0;      // bits: 1 printed, 2 PDF, 4 e-mailed, 8 certified mail
  bool TrasfIncass = false;           // posted to the ledgers
  std::uint8_t ScaricatoMag = 0;      // stock unloaded
  bool NotaCreditoOk = false;         // credit note (return note for delivery notes)
  std::uint8_t TipoDocForn2 = 0;      // sub-type (10/2 deferred, 11/3 immediate invoice, ...)
  std::uint8_t TpContributi_123 = 0;  // 1 professional fund, 2 INPS, 3 Enasarco
  std::uint8_t NumUtenteIns5 = 0;     // user who created the document
  std::uint8_t NumUtenteMod5 = 0;     // user who last changed it
  std::uint8_t RgG = 0;               // registration date, day and month
  std::uint8_t RgM = 0;
  std::uint8_t CpG = 0;  // competence date, day and month
  std::uint8_t CpM = 0;
  std::uint16_t RgA = 0;             // registration year
  std::uint16_t CpA = 0;             // competence year
  std::uint8_t TpIvaPerCassa = 0;    // VAT-on-cash kind 0..29
  std::uint8_t Tp_0no_1PA_2B2B = 0;  // e-invoice: 0 none, 1 public administration, 2 B2B
  bool FE_SemplificataOk = false;    // simplified e-invoice
  std::uint8_t TpBloccaTot = 0;      // 0 computed, 1 frozen, 2 and 3 computed with cent fixes
  bool FatturaPaOk = false;          // electronic invoice
  bool SplitPaymentOk = false;       // split payment
  bool BloccaScadOk = false;         // due dates frozen
  std::uint16_t TipoLavDoc = 0;      // work-type code
  std::uint16_t NumFaseDoc = 0;      // current work phase
  bool FaseDocFineOk = false;        // final phase reached
  QString DestFattNom1;              // counterpart name, two lines
  QString DestFattNom2;
  QString DestMercNom;  // goods destination, name
  QString DestFattInd;  // counterpart address and town
  QString DestFattCit;
  QString DestMercInd;  // goods destination, address and town
  QString DestMercCit;
  QString TipoIncasso;  // payment type text
  QString Prov;
  QString Cap;
  QString Zona;
  QString NomeDoc;     // document name
  QString ALFN_FATT2;  // alphanumeric number
  QString PartitaIva;
  QString CodiceFisc;
  QString sRegPnotaDoc2;                           // references of the cash-journal postings
  QString sScadDoc;                                // due dates
  QString nf_Xml;                                  // electronic-invoice file name
  QString sVuotiDoc;                               // returnable-empties data
  DomandeDoc DOMANDE3{};                           // questions [1..33]
  DomandeDoc RISPOSTE3{};                          // answers [1..33]
  QString sFattutaPa;                              // electronic-invoice data block
  QString sDati_SdI;                               // data returned by the exchange system
  std::int32_t LungStrDoc = 0;                     // length of the packed text of the last save
  double TotaleOmaggio = 0.0;                      // total of the gift rows
  double ScontoPercAgg = 0.0;                      // additional header discount %
  ArrayDa1<float, NumLineeIvaDoc> ArrotVentIva{};  // rounding per VAT line [1..4]
  float ArrotTotDoc = 0.0f;                        // rounding of the document total
  float PercEsenzCONAI = 0.0f;                     // packaging-levy exemption %
  float TotLordoCONAI = 0.0f;                      // gross packaging levy
  float PercImpRit = 0.0f;                         // % of the taxable subject to withholding
  std::uint8_t StatoFE = 0;                        // electronic-invoice delivery state
  std::int32_t RecInz3 = 0;                        // first record of the overflow text; 0 for none

  bool operator==(const Rec_TestFatt2v&) const = default;
};

// Header with its state.
struct FileRec_TestFatt2v {
  Rec_TestFatt2v REC;
  std::int32_t NumDoc = 0;  // copy of the document number
  char Stato2 = 0;          // 'A' empty or cancelled, 'N' written

  bool operator==(const FileRec_TestFatt2v&) const = default;
};

// --- Key ---------------------------------------------------------------------------

#pragma pack(push, 1)
// Links of a key to the header and rows.
struct KEY_TESTFATT {
  std::int32_t NUMRECTEST = 0;   // header record; NessunRecordDoc for none
  std::int32_t NUMRECDETT3 = 0;  // first row record; NessunRecordDoc for none
  std::int32_t NOMECLIFATT = 0;  // counterpart code, -1 for none; negative = free slot
};

// Key of a document: 50 bytes, the same in memory and on disk (little-endian).
struct FILEKEY_TESTFATT2f {
  std::int32_t NumDocu = 0;  // document number = record number
  std::int32_t NumFatt = 0;  // printed number
  std::int32_t DataDoc = 0;  // day + month * 31 + year * 372
  std::uint8_t StampatoDoc3 = 0;
  bool TrasfIncass = false;
  std::uint8_t ScaricatoMag = 0;
  char STATO1 = 0;  // 'N' in use; 'A' empty or cancelled; 'V' also free
  KEY_TESTFATT REC;
  // A length-prefixed text of 21 blanks.
  std::array<std::uint8_t, 22> Filler{21,  ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
};
#pragma pack(pop)

static_assert(sizeof(bool) == 1);
static_assert(sizeof(KEY_TESTFATT) == 12);
static_assert(sizeof(FILEKEY_TESTFATT2f) == 50);
static_assert(offsetof(FILEKEY_TESTFATT2f, NumFatt) == 4);
static_assert(offsetof(FILEKEY_TESTFATT2f, DataDoc) == 8);
static_assert(offsetof(FILEKEY_TESTFATT2f, StampatoDoc3) == 12);
static_assert(offsetof(FILEKEY_TESTFATT2f, TrasfIncass) == 13);
static_assert(offsetof(FILEKEY_TESTFATT2f, ScaricatoMag) == 14);
static_assert(offsetof(FILEKEY_TESTFATT2f, STATO1) == 15);
static_assert(offsetof(FILEKEY_TESTFATT2f, REC) == 16);
static_assert(offsetof(FILEKEY_TESTFATT2f, Filler) == 28);

// --- Rows --------------------------------------------------------------------------

// The twelve extra fields of a row, [1..12].
using TColAggDoc2 = ArrayDa1<QString, NumColonneAggDoc>;

// A document row in memory.
struct Rec_DettFatt2v {
  QString CodArt;  // article code; empty for a description-only row
  QString DSCR;    // description
  QString UM3;     // unit of measure
  TColAggDoc2 ColAgg2{};
  double QTA1 = 0.0;     // quantity (negative for returns)
  double Ncolli = 0.0;   // packages
  double PRZ = 0.0;      // unit price
  double CstUlt = 0.0;   // unit cost
  double IVA3 = 0.0;     // VAT rate % or nature-code value
  double SC1 = 0.0;      // first discount %
  std::int32_t SC2 = 0;  // second and third discount %, whole numbers
  std::int32_t SC_3 = 0;
  std::int32_t CodProd1 = 0;
  std::int32_t CodProd2 = 0;
  std::int32_t CodProd3 = 0;
  std::int32_t CodProd0 = 0;
  std::int32_t nRecDbase = 0;  // bill-of-materials link; negative = kept but disabled
  double Numero = 0.0;         // pieces
  double Larghezza = 0.0;
  double Altezza3 = 0.0;
  double Profondita = 0.0;
  std::int32_t RecInz3 = 0;  // first record of the overflow text; 0 for none

  bool operator==(const Rec_DettFatt2v&) const = default;
};

// Row with its state.
struct FileRec_DettFatt2v {
  std::int32_t NREC_SUCC = 0;  // next row of the document; NessunRecordDoc ends the chain
  std::int32_t NumDoc = 0;     // owning document
  char Stato3 = 0;             // 'N' written
  Rec_DettFatt2v REC_F;
};

// A row node of a document's row list; allocated with new and freed with delete, one by
// one (EliminaRiga, LiberaRigheDoc, LiberaListaRighe).
struct ARTC {
  Rec_DettFatt2v REC;
  // The row's article, cached (null until looked up), and the count of element freeings it
  // was taken at: read it through ArticoloMemorizzato, which drops it once the list is freed.
  ELEM* PArtc3 = nullptr;
  std::uint64_t GenerazioneArtc3 = 0;
  ARTC* Pasucc = nullptr;    // next row
  ARTC* Paprec = nullptr;    // previous row
  bool ArtcRaggrOk = false;  // work mark
  double Importo3 = 0.0;     // row amount
  double Peso3 = 0.0;        // row weight
  double SpVarie3 = 0.0;     // other costs of the row
  double QtaReale = 0.0;     // actual quantity
  std::int32_t ecAnno = 0;   // year, number and type of the document the row came from
  std::int32_t ecNdoc = 0;
  std::int32_t Tp = 0;
  QString Note_FE;  // electronic-invoice note of the row
};
using PuntArtc = ARTC*;

// --- Type sets ---------------------------------------------------------------------

// A set of document types 0..255.
struct InsiemeTipiDoc {
  std::bitset<256> bit;
  InsiemeTipiDoc() = default;
  InsiemeTipiDoc(std::initializer_list<int> tipi) {
    for (int t : tipi)
      if (t >= 0 && t < 256) bit.set(static_cast<std::size_t>(t));
  }
};

inline const InsiemeTipiDoc TipiDocVendita{1, 2, 3, 4, 30};
inline const InsiemeTipiDoc TipiDocAcquisto{5, 6, 7};
inline const InsiemeTipiDoc TipiDocEmessi{1, 2, 3, 4, 6, 7};
inline const InsiemeTipiDoc TipiDocFatture{1, 5};  // credit notes, e-invoice data
inline const InsiemeTipiDoc TipiDocDdt{2, 6};      // return notes
inline const InsiemeTipiDoc TipiDocOrdiniPreventivi{3, 4, 7};

// --- Current series ------------------------------------------------------------------

// Current series of each series slot (stored as given; readers clamp it to 0..11). The
// number of series and the default series of each slot are NumBollettari and
// BollettariPredefiniti, the names NomiBollettari (settings).
extern std::array<std::int32_t, NumSlotSerieDoc> BollettariCorrenti;
// Puts BollettariCorrenti back to its start value (AzzeraStatoDocumentiAzienda calls it); a
// global added to document_context.cpp gets its start value there too.
void AzzeraStatoBollettari();

// --- Saved contexts ----------------------------------------------------------------

struct ContestoDoc {
  std::int32_t TipoDoc = 0;
  std::int32_t AnnoDoc = 0;
  std::int32_t Bollettario = 0;  // series 0-11
  std::int32_t NumDoc = 0;
};

struct RecParamDocAus {
  std::int32_t Tp12345 = 0;  // type
  std::int32_t AnnoDoc = 0;
  std::int32_t NumBoll = 0;  // series
  std::int32_t NumDoc = 0;
  FileRec_TestFatt2v LetRec_TestFatt_Aus;
  FILEKEY_TESTFATT2f LETKEY_TESTFATT_Aus;
};

// --- Type codes (document_records.cpp) ---------------------------------------------

// The type is one of the set (a code outside 0..255 is in none). The predicates and codes of
// a type are in document_types.h.
bool TipoDocInInsieme(int tipo, const InsiemeTipiDoc& insieme);
// Clear a row node (every field zero, empty or null; IVA3 the default VAT rate).
void AzzeraRiga(ARTC& riga);
void AzzeraRecRiga(Rec_DettFatt2v& rec);

// --- Series and context (document_context.cpp) --------------------------------------

// The series are kept per type: the current series of a type, set with ImpostaBollettario
// (which returns the type's slot). The editor's forms on the current type are in
// document_header/current_document.h.
int ImpostaBollettario(int tipo, int n);
int BollettarioCorrente(int tipo);
int IndiceBollettarioDaLettera(const QString& testo);
QChar LetteraBollettario(int n);
QChar LetteraBollettarioDaTesto(const QString& testo);
// " (bollettario <name>)" of the type's series; empty when the type has one series.
QString TestoBollettarioTitolo(int tipo, int serie);
int NumeroBollettari(int tipo);
bool BollettarioUnico(int tipo);
int BollettarioPredefinito(int tipo);
QString NomeBollettario(int tipo, int n);
// The names of the type's series, first to last.
QStringList ElencoNomiBollettari(int tipo);

// A new header for the document (TestataDocNuova; its totals no longer incomplete).
void AzzeraTestataDoc(Documento& doc);
// Clears the document's questions and answers.
void AzzeraDomandeRisposte(Documento& doc);
// The invoice kind (TipoDocForn2) of a new invoice by the type parameter "Immediato/Differito":
// the default one (11, or 10 for a deferred-only type) and the one of an invoice made from
// delivery notes (10, or 11 for an immediate-only type). Without the parameter, the current
// type's (ImmediatoDifferito).
int TipoDocFornDefault(int immediatoDifferito);
int TipoDocFornAlternativo(int immediatoDifferito);
int TipoDocFornDefault();
int TipoDocFornAlternativo();
void DataCompetenzaDoc(const Rec_TestFatt2v& testata, int& giorno, int& mese, int& anno);

// --- Rows (document_rows.cpp) ---------------------------------------------------------

// The row routines on a document's rows are in document.h (RigheDocumento).
void LiberaListaRighe(ARTC*& testa);
int ContaNodi(const ARTC* primo);
int ContaRigheConCodice(const ARTC* primo);

// Retail-sale row kind: 1 "PV.C.", 2 "PV.D.", 3 "RF.N.", 0 any other row or none.
int TipoRigaVendita(const ARTC* riga);
bool RigaOmaggio(const ARTC* riga);
bool RigaOmaggioTesto(const QString& descrizione, const QString& sconto1, const QString& quantita,
                      const QString& prezzo);

void CalcolaImportoRiga(ARTC& riga);
// Makes the node what a node made with new and given the record rec is (ARTC() with REC =
// rec), its links kept: a text already sharing rec's characters is not copied again, so that
// a list refreshed from rows that did not change costs no allocation.
void RinnovaRiga(ARTC& riga, const Rec_DettFatt2v& rec);
double SommaColliRighe(const ARTC* primo);
int NumeroColli(const QString& quantita, const QString& perCollo);
// The packages text of a row of a type (by the packages setting).
QString TestoColli(int tipo, const QString& quantita, const QString& perCollo);
QString QuantitaDaColli(const QString& colli, const QString& perCollo, const QString& predefinito);

// Strings file of a row file: the name with its last character replaced by "w".
QString NomeFileStrRighe(const QString& nomeFile);
QString NomeFileAppunti();

}  // namespace qo
