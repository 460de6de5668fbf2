#pragma once

// The context of an open registry archive: its field definitions, the options that the
// field access needs, the in-memory element list, the mapping from the program's
// well-known field numbers to the archive's field positions, the active fields per mode,
// and the routines that read and write one field of a record text.
//
// Positions are 1-based: a field position is an index 1..Arita of DatiCampi, and a field
// starts at the 1-based character InizioCampo of the record text.

#include "registry/archive/element_text.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace qo {

// Kind of an archive (a one-byte enumeration). A context always carries 0, 1, 2 or 6; the
// group values only name several archives at once.
enum Tarchivio : std::uint8_t {
  AArticoli78 = 0,   // articles
  AClienti7 = 1,     // customers
  AFornitori7 = 2,   // suppliers
  AArtCli7 = 3,      // articles and customers (group)
  AArtCliFor7 = 4,   // articles, customers and suppliers (group)
  AArtFor7 = 5,      // articles and suppliers (group)
  APersonale78 = 6,  // the fourth registry and every archive the user creates
};

// Highest number of fields of an archive; DatiCampi has entries 0..240, 0 never a field.
inline constexpr int MaxCampiArchivio = 240;
// Entries of the catalogue of default field names and of CorrCampiDef3 (1..180).
inline constexpr int MaxNumeriCampo = 180;
// Length of a full-size blank record text (59 blocks of 255).
inline constexpr int LunghezzaTestoRecord = 15045;

// Definition of one field of an archive.
struct INF_CAMPI {
  QString NomeCampo;
  std::int32_t InizioCampo = 0;
  std::int32_t LunghCampo = 0;
  std::int32_t NUMOK = 0;  // 0 text, 1 number, 2 date
  std::int32_t ARRNM = 0;  // number-format code, or text-format code of a text field
  QString LHELP;
  QString LFORM;
  QString NFINF;
  QString NFTAB;
  std::int32_t MODIF = 0;
  bool EsisteTabOk = false;
  std::array<bool, 2> CampoAttivoOk_0Ana1Ric_Def{};
  std::array<bool, 2> CampoAttivoOk_0Ana1Ric_Att{};
  std::int32_t TpInfo = 0;
  std::int32_t Colore = 0;
  std::int32_t NumPgVis = 0;  // 1..5 pages, 6 never shown, 7 purchase-cost page
  std::array<std::int32_t, 2> CorrDaNumAAtt12_0Ana1Ric{};
  std::array<std::int32_t, 2> CorrDaAttANum21_0Ana1Ric{};
};

using TINF_CAMPI = std::array<INF_CAMPI, MaxCampiArchivio + 1>;

// The archive's options: the part that the field access and the special fields use.
struct REC_DATILOC {
  bool TipoArchArticoliOk = false;  // an archive of kind 6 laid out like the articles
  bool ArchModifOk = false;         // the record file was written since the last load
  // Entry n: the position of the field for number n, 0 when the archive has none.
  std::array<std::int32_t, MaxNumeriCampo + 1> CorrCampiDef3{};
  std::int32_t iNcCondPag = 0;
  std::int32_t iNcAttivo = 0;
  std::int32_t iNcEmail = 0;
  std::int32_t iNcColSfo = 0;
  std::int32_t iNcColArt = 0;
  std::int32_t iNcScadenza = 0;
  std::int32_t iNcCatRic = 0;
  std::int32_t iNcRegPnot = 0;
  std::int32_t iNcRicRapd = 0;
  std::int32_t iNcTabPrz = 0;
  std::int32_t NcNote = 0;  // field numbers, not positions
  std::int32_t NcPrcCrt = 0;
  std::int32_t NcIncPag = 0;
  bool EsisteCampoRicercaRapidaOk = false;
  bool GestRicercaRapidaOk = false;
  bool ParGestireRicercaRapidaOk = false;
  std::int32_t CAMPO_EL_CONTR1 = 1;  // positions of the two fields that identify an element
  std::int32_t CAMPO_EL_CONTR2 = 0;
  std::int32_t DecimCodBarre_Peso = 0;  // decimals of the weight in weight barcodes
  // The other stored options of the ".DAT" and "_m.Dat" files (archive_options.h).
  std::int32_t NUMC_CODICE_AUT = 8;
  std::int32_t LUNG_CODICE_AUT = 4;
  std::int32_t ggAvvisoScadenza = 7;
  std::int32_t NumElemRicerca = 3000;
  std::int32_t TpVisHelpIns = 1;
  std::int32_t NumCCodBarAuto = 8;
  std::int32_t TpGestCartInCampo = 0;
  bool GestScadenzaOk = false;
  bool GestColoreOk = true;
  bool VisCommTabAnaOk = true;
  bool RicSoloLettNumAttOk = true;
  bool RicSoloLettNumDefOk = true;
  bool AggiornareCapOk = true;
  bool ControllarePivaOk = true;
  bool ControllareCFisOk = true;
  bool SegnErrIndEmailOk = false;
  bool GestCauzioneOk = false;
  bool ContrDuplInserOk = true;
  bool ContrDuplFinalOk = true;
  bool InserCodAutoOk = true;
  bool InsCodBarAutoOk = false;
  bool RicCodBarre_PesoOk = false;
  bool AggiornareTabOk = false;
  bool ListaCodArtForSulCampoOk = false;
  bool RicGruppiNeiDocOk = false;
  bool ContrDuplPivaCodFiscOkx = true;
  bool RicercaInversaOk = false;
  bool GestFotoOk = false;
  bool VisFotoInsOk = false;
  bool VisFotoRicOk = false;
  bool VisCatgRicOk = false;
  bool VisColrRicOk = false;
  bool DecodCatInRicOk = false;
  bool VisArtcCompOk = false;
  std::int32_t TP_ORDINA_AUTO = 0;
  std::int32_t N1CAMPO_ORDINA = 1;
  std::int32_t N2CAMPO_ORDINA = 1;
  bool ORDINA_CRESCENTE_OK = true;
  QString NomeFEtichetteArc;
  QString NomeFEtichetteDoc;
  double UltimoCodBar = 21000000.0;
  std::int32_t NumCodFornit = 1;
  std::int32_t PasCodFornit = 1;
  std::int32_t TpRicAttivo = 2;
  std::int32_t NumEsenzConai = 0;
  std::int32_t NumPrezziAgg = 0;
  std::int32_t NumDescrDoc = 1;
  std::int32_t TpVisMessNote = 1;
  QString NomeFArchivio7;                   // display name
  QString NomeElemento1s;                   // singular noun of an element
  QString NomeElementi2p;                   // plural noun of the elements
  std::array<QString, 6> NomiPagInsAnag{};  // entries 1..5
  bool GestNomiPagInsAnagOk = true;
  bool CreatoEC_Ok = false;
  std::array<bool, 6> VisPagInsAnagOk{true, true, true, true, true, true};  // entries 1..5
  bool ChiediTabRicRapidaOk = false;
  std::int32_t MaskNumPrecRic = 0;
  std::int32_t NumMagazzini = 0;
  QString StrRicercaRapida;
  QString PrefCodArtCauzione;
  QString CampoAggiuntivoStEstC;
  QString ListaRicCodBarre_Peso;
  bool StCampoAggEstContOk = false;
  std::int32_t TpAttivaCampi = 0;
  bool CodiceNumProgOk = false;
  double Ultm_NumProg = 0.0;
  // Copies as last loaded or saved. They start equal to the defaults, so that the options
  // of an archive that never loaded them are not saved over its file at exit.
  double Ultm_NumProg_Prec = 0.0;
  double UltimoCodBar_Prec = 21000000.0;
  std::int32_t CampoBarra100 = 0;
  bool CampoBarra100_Ok = false;
};

// The text of one record of an archive.
struct REC_254 {
  QString s;
};

// Values that other code sets on an element before reading them: record numbers in other
// files, a value held for sorting, the warehouse figures. An element gets them at its
// first change; until then they read as below.
// The key of an element that no statement of account links (the statements' "no record").
inline constexpr std::int32_t NessunaChiaveEstrattoConto = 99999999;

struct ValoriElem {
  // The element's key in its statement of account: none (99999999, the statements' "no
  // record") until the statements' index links it.
  std::int32_t NREC_FILE1 = NessunaChiaveEstrattoConto;
  std::int32_t NREC_FILE2 = 0;
  double VALORE_CAMPO = 0.0;
  double QtaAtt = 0.0;
  double TotQta = 0.0;
  double TotCst = 0.0;
  double NumCodAuto = -1.0;
  double QtaCar = 0.0;
  double ValCar = 0.0;
  double QtaVnd = 0.0;
  double ValVnd = 0.0;
  std::int32_t DtPrimVd = 0;
  std::int32_t DtUltmVd = 0;
};

// One live record of an archive; the list is doubly linked in record-file order.
//
// An element keeps what identifies it (48 bytes); its record text STR_ELEM is the record's
// stored bytes in a compact form (blank padding and the single blanks between words take
// almost no room), in the block of the load that made the element, decoded only when a
// field is read. An element whose text was set (ImpostaTestoElemento,
// AggiornaElemento) holds its own copy. The elements of a load live in the load's block:
// they are never deleted one by one; LiberaElementi frees them (and deletes elements made
// with new and linked into the list).
//
// The text is reached only through the accessors below:
// - a field as text: TestoCampoElemento / LeggiCampoElementoNumPulito (trimmed), or
//   LeggiCampoElemento (as stored, blanks included); ValoreCampoElemento for numbers;
// - a field's stored bytes without a string: ByteCampoElemento;
// - a field compared with a text, for walks of the whole list (searches, duplicate
//   checks, look-ups): a TestoCercato prepared once, then CampoElementoCorrisponde;
// - the whole text searched for a text: a TestoCercatoNelRecord, then TestoElementoContiene;
// - the whole text to change it: TestoElemento (a private copy), ScriviCampo on the copy,
//   then AggiornaElemento (file first, then the element) or ImpostaTestoElemento.
struct ELEM;
using PuntElem = ELEM*;

// Grows each time an element of any archive is marked as selected (ValidoSel set true).
std::uint64_t MarcheSelezione();
void ContaMarcaSelezione();

// The selection mark of an element: a bool whose every marking is counted (MarcheSelezione),
// so that a look-up that left one element marked can later tell that no other was marked
// since and unmark that one alone.
class MarcaSelezione {
 public:
  MarcaSelezione() = default;
  MarcaSelezione(bool valore) { *this = valore; }  // NOLINT: a bool where a bool was
  MarcaSelezione(const MarcaSelezione& altra) { *this = altra.valore_; }
  MarcaSelezione& operator=(bool valore) {
    if (valore) ContaMarcaSelezione();
    valore_ = valore;
    return *this;
  }
  MarcaSelezione& operator=(const MarcaSelezione& altra) { return *this = altra.valore_; }
  operator bool() const { return valore_; }  // NOLINT: read as the bool it stands for

 private:
  bool valore_ = false;
};

struct ELEM {
  ELEM() = default;
  ~ELEM() { delete ValoriPropri(); }
  ELEM(const ELEM& altro);
  ELEM& operator=(const ELEM& altro);

  bool ValidoGrdPrec = false;
  bool ValidoGrd = false;
  MarcaSelezione ValidoSel;
  bool Duplicato2Ok = false;
  std::int32_t NumPrecRic = 0;
  std::int32_t CodiceInt = 0;
  std::int32_t NUM_REC = 0;
  PuntElem Psucc = nullptr;
  PuntElem Pprec = nullptr;

  // The working values, made at the first call of the changing form.
  bool HaValori() const { return ValoriPropri() != nullptr; }
  ValoriElem& Valori();
  // Makes the working values of an element that holds only its statement key (as the
  // changing form does): the values read are then always those of the element.
  const ValoriElem& Valori() const;

  // The element's key in its statement of account (Valori().NREC_FILE1), read and set without
  // making the working values: a customer or supplier usually has a statement and no other
  // working value, and its key alone is held in the element itself.
  std::int32_t ChiaveEstrattoConto() const;
  void ImpostaChiaveEstrattoConto(std::int32_t chiave);

  // The record text as held (see element_text.h); for the field access family and the load.
  const TestoCompatto& TestoMemorizzato() const { return STR_ELEM; }
  TestoCompatto& TestoMemorizzato() { return STR_ELEM; }

 private:
  TestoCompatto STR_ELEM;
  // The working values: 0 none; an odd value none either, the statement key in the upper 32
  // bits (see ChiaveEstrattoConto); otherwise the address of the element's own ValoriElem.
  ValoriElem* ValoriPropri() const {
    return (valori_ & 1) == 0 ? reinterpret_cast<ValoriElem*>(valori_) : nullptr;
  }
  static_assert(sizeof(std::uintptr_t) >= 8, "the statement key is held above the mark bit");
  mutable std::uintptr_t valori_ = 0;
};

// The memory of one load of an archive: its elements and their texts, each in one block.
class BloccoCaricamento;

// The context of one open archive.
struct RecArchivio {
  Tarchivio TipoArc7 = APersonale78;
  std::int32_t NUMARCH = 0;
  PuntElem PE = nullptr;
  std::int32_t Arita = 0;
  std::array<std::int32_t, 2> AritaAtt2_0Ana1Ric{};
  std::int32_t TP_ARC = 0;
  QString NOME_ARCH7;
  TINF_CAMPI DatiCampi{};
  std::int32_t MAX_NUMCOD_EL = 0;
  std::int32_t NUM_EL_ARCH = 0;
  std::int32_t NUM_APRI = 0;
  REC_DATILOC DAT{};
  std::array<QString, MaxNumeriCampo + 1> NomeCampiDef3{};  // entries 1..180
  PuntElem PElemtr = nullptr;
  // The elements and texts of the last load, shared by copies of the context; LiberaElementi
  // lets go of them.
  std::shared_ptr<BloccoCaricamento> Blocco;
};

// The four open registries; null while no registry is open.
extern RecArchivio* ArchivioArticoli;
extern RecArchivio* ArchivioClienti;
extern RecArchivio* ArchivioFornitori;
extern RecArchivio* ArchivioContatti;

// Set for the articles archive at each load: the text format of the units of measure,
// the archive has 30000 elements or more, the state of the purchase-cost check (1 check
// pending after a login, 0 the user may see costs, 2 the cost fields are hidden).
extern int FormatoUnitaMisura;
extern bool MoltiArticoliOk;
// Set to 1 after every login while the access checks apply (AggiornaArchiviDopoLogin).
extern int ControlloCostiArticoli;
// Frees the four registries and puts the articles' load state back to its start values
// (AzzeraStatoArchivi calls it); a global added to this file gets its start value there too.
void AzzeraStatoContestoArchivi();

// --- The context.
// A new context for an archive being created: kind 6, number 0, no elements, no name,
// cleared field definitions and options. The caller owns it.
void CreaContestoArchivio(RecArchivio*& contesto);
// Clears the 241 field definitions: texts empty, numbers 0, no table, the four active
// flags set.
void AzzeraDefinizioniCampi(TINF_CAMPI& campi);
void AzzeraDefinizioniCampi(RecArchivio* archivio);
// 0 articles-like, 1 customers-like, 2 suppliers-like; the group kinds as they are.
int TipoCatalogoCampi(const RecArchivio* archivio);
int PosizioneCampoPredefinito(const RecArchivio* archivio, int numero);
void AggiornaCorrispondenzeCampi(RecArchivio* archivio);
void ImpostaCampiSpeciali(RecArchivio* archivio);
void AggiornaRicercaRapida(RecArchivio* archivio);
// modo 0 registry mode, 1 search mode.
void CalcolaCampiAttivi(RecArchivio* archivio, int modo);
void CalcolaCampiAttiviTutti(RecArchivio* archivio);

// --- Record texts and elements.
void PreparaTestoRecord(REC_254& testo, bool pieno);
// The element's whole record text, blanks given back: a private copy to read or to change
// (ScriviCampo) and write back (AggiornaElemento). Empty for no element.
QString TestoElemento(const ELEM* elemento);
inline void TestoChiaveElemento(const ELEM* elemento, REC_254& testo) {
  testo.s = TestoElemento(elemento);
}
// The element's own copy of the text (characters that Windows-1252 cannot hold become "?",
// as in the record file).
void ImpostaTestoElemento(ELEM* elemento, const QString& testo);
// The same from the text's Windows-1252 bytes (AggiornaAnagrafica gives the ones it wrote).
void ImpostaTestoElementoByte(ELEM* elemento, const QByteArray& byte);
inline void ImpostaTestoElementoVar(PuntElem& elemento, const QString& testo) {
  ImpostaTestoElemento(elemento, testo);
}

// --- Field access. An invalid archive, position or number gives an empty text (or false
// and 0.0); a number is mapped to a position with NumCampoAttivo.
QString LeggiCampo(const RecArchivio* archivio, const REC_254& testo, int posizione);
QString LeggiCampoNum(const RecArchivio* archivio, const REC_254& testo, int numero);
QString LeggiCampoPulito(const RecArchivio* archivio, const REC_254& testo, int posizione);
QString TestoCampo(const RecArchivio* archivio, const REC_254& testo, int posizione);
QString LeggiCampoNumPulito(const RecArchivio* archivio, const REC_254& testo, int numero);
QString TestoCampoNum(const RecArchivio* archivio, const REC_254& testo, int numero);
QString LeggiCampoSenzaNote(const RecArchivio* archivio, const REC_254& testo, int posizione);
QString LeggiCampoSenzaNoteNum(const RecArchivio* archivio, const REC_254& testo, int numero);
// On an element: only the field's characters are decoded. LeggiCampoElemento gives the
// field as stored, blanks included (fewer characters when the text is shorter).
QString LeggiCampoElemento(const RecArchivio* archivio, const ELEM* elemento, int posizione);
QString LeggiCampoElementoNum(const RecArchivio* archivio, const ELEM* elemento, int numero);
QString LeggiCampoElementoPulito(const RecArchivio* archivio, const ELEM* elemento, int posizione);
QString TestoCampoElemento(const RecArchivio* archivio, const ELEM* elemento, int posizione);
QString LeggiCampoElementoNumPulito(const RecArchivio* archivio, const ELEM* elemento, int numero);
QString TestoCampoElementoNum(const RecArchivio* archivio, const ELEM* elemento, int numero);
// A field (by its number) of an article of the articles registry, cleaned and trimmed; empty
// without an article or registry.
QString CampoArticoloPulito(const ELEM* articolo, int numero);
bool ValoreCampo(const RecArchivio* archivio, const REC_254& testo, int posizione, double& valore);
bool ValoreCampoNum(const RecArchivio* archivio, const REC_254& testo, int numero, double& valore);
bool ValoreCampoElemento(const RecArchivio* archivio, const ELEM* elemento, int posizione,
                         double& valore);
bool ValoreCampoElementoNum(const RecArchivio* archivio, const ELEM* elemento, int numero,
                            double& valore);
double NumeroCampo(const RecArchivio* archivio, const REC_254& testo, int posizione);
double NumeroCampoNum(const RecArchivio* archivio, const REC_254& testo, int numero);
// The field's stored bytes written at uscita (room for LunghCampo), blanks given back;
// their count (fewer when the text is shorter, 0 for no element or an invalid position).
int ByteCampoElemento(const RecArchivio* archivio, const ELEM* elemento, int posizione,
                      char* uscita);
// The field compared with a searched text without building a string: the form for walks
// of the whole list (searches, duplicate checks, look-ups). False for no element or an
// invalid position. Not pulito, the field is compared padded with blanks to LunghCampo.
bool CampoElementoCorrisponde(const RecArchivio* archivio, const ELEM* elemento, int posizione,
                              const TestoCercato& cercato);
// Whether the element's whole record text holds the searched text (see TestoCercatoNelRecord),
// read without building a string: the form for searches over all fields.
bool TestoElementoContiene(const ELEM* elemento, const TestoCercatoNelRecord& cercato);
QString LeggiNomeCampo(const RecArchivio* archivio, int posizione);
QString LeggiNomeCampoNum(const RecArchivio* archivio, int numero);
QString LeggiHelpCampo(const RecArchivio* archivio, int posizione);

// --- Writing.
void AdattaLunghezzaCampo(const RecArchivio* archivio, QString& valore, int posizione);
void ScriviCampo(const RecArchivio* archivio, REC_254& testo, const QString& valore, int posizione);
void ScriviCampoNum(REC_254& testo, const QString& valore, const RecArchivio* archivio, int numero);

// --- Other accessors.
void DescrizioneArticolo(const ELEM* elemento, QString& testo);
int PosizioneCampoNome(const RecArchivio* archivio, const QString& nome);
bool EsistePaginaCosti(const RecArchivio* archivio);
bool IndiceValido(int a, int b);
int NumCampoAttivo(const RecArchivio* archivio, int numero);

}  // namespace qo
