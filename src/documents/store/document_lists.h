#pragma once

// Lists of documents over years and series (references to the stored documents, and the
// rows of the listed documents), the filters on header fields, and the names, titles,
// tags and per-type file names of a document, type and series. Each routine takes the
// document, type or series it works on; the editor's forms on its current document are in
// document_header/current_document.h.

#include "documents/store/document_records.h"
#include "documents/types/document_types.h"
#include "platform/file_io.h"

#include <QString>

#include <vector>

namespace qo {

struct Documento;

class FileStringheDoc;
class RigheDocumento;

// --- Lists.

// One listed document; the nodes form a singly linked list allocated one by one.
struct ElemElencoDoc {
  std::int32_t NumDoc = 0;        // document number
  std::int32_t Bollettario = 0;   // series 0..11
  std::int32_t Anno = 0;          // year
  std::int32_t RecTestata = 0;    // header record in the TST file
  std::int32_t RecDettaglio = 0;  // first row record in the DTT file
  bool NotaCredito = false;       // the header's NotaCreditoOk (filled on request)
  bool Vendita = false;           // the type is a sales type
  ElemElencoDoc* Succ = nullptr;
};

// A condition on the header texts of the listed documents: the arguments of
// VerificaFiltroDoc.
struct FiltroTestataDoc {
  QString filtro;
  int domandeInUso = 0;
  int numeriCampo = 0;
  bool negaSecondo = false;
  bool negaPrimo = false;
  bool esattoSecondo = false;
  bool esattoPrimo = false;
};

// What a caller of CaricaElencoDocumenti does with the stored headers of the documents it
// lists, so that a list that shows their values reads every header once.
class LettoreTestateElenco {
 public:
  virtual ~LettoreTestateElenco() = default;
  // A listed document's stored TST record (DimRecTestataDoc bytes), while it is in memory,
  // with the strings file of its book for a text that goes on there. The headers of a year
  // and series come in the order of their records.
  virtual void Testata(const ElemElencoDoc& nodo, const char* record,
                       FileStringheDoc& stringhe) = 0;
  // A book (year and series) that holds documents but could not be read: its lock could not
  // be taken (bloccato) or its KEY or TST file could not be opened.
  virtual void LibroNonLetto(int anno, int serie, bool bloccato) {
    (void)anno;
    (void)serie;
    (void)bloccato;
  }
};

// Collects the documents of type tipo from the years primoAnno..ultimoAnno, for each
// series letter of lettereSerie (the current series of the type when empty), whose key
// record lies between primoRec and ultimoRec and passes the filters: party code (0 or less
// for any), transferred, stock and printed filters and the four output-bit filters (0 any,
// 1 set, 2 not set), and the document date between the two 31/372 date keys. Later years
// and series come first, ascending numbers within a year. With leggiNoteCredito each node
// takes its header's credit-note flag; with a text filter only the documents whose header
// matches it are listed. Both read the headers in one pass over each TST file, in large
// blocks, and decode only what the filter reads; with ultimaTestata the last header read
// whole goes there. With a lettore the headers are read in that pass too, and each one the
// list keeps is handed to it. No current year, series or header is changed.
void CaricaElencoDocumenti(int tipo, ElemElencoDoc*& lista, int primoRec, int ultimoRec,
                           const QString& lettereSerie, bool azzera, bool leggiNoteCredito,
                           int codiceControparte, int primoAnno, int ultimoAnno,
                           int filtroTrasferito, int filtroMagazzino, int filtroStampato,
                           int filtroBit1, int filtroBit2, int filtroBit3, int filtroBit4,
                           int primaData, int ultimaData,
                           const FiltroTestataDoc* filtroTestata = nullptr,
                           LettoreTestateElenco* lettore = nullptr,
                           FileRec_TestFatt2v* ultimaTestata = nullptr);
// Puts a node at the front for a document of a year and series.
void AggiungiElemElenco(ElemElencoDoc*& lista, int anno, int serie, int numero, int recTestata,
                        bool vendita, int recDettaglio);
int ContaElemElenco(const ElemElencoDoc* lista);
void LiberaLista(ElemElencoDoc*& lista);
// Reads the keys primo..ultimo of an open KEY file with one read per block of keys (the
// list and the scans of a store read many keys in a row). False when a read failed; the
// keys read before it stay in chiavi.
bool LeggiChiaviIntervallo(platform::FileDati& file, qint64 primo, qint64 ultimo,
                           std::vector<FILEKEY_TESTFATT2f>& chiavi);
// Every key record of the store of a type, year and series (record 0 included, so that
// chiavi[n] is the key of document n), read under the store's shared lock, whatever the
// current type, year and series. A store with no KEY file has no keys. False when the lock
// could not be taken or a read failed.
bool LeggiChiaviArchivio(int tipo, int anno, int serie, std::vector<FILEKEY_TESTFATT2f>& chiavi);
// Replaces righe with the rows of the listed documents of type tipo of those years and
// series (the current series of that type for an empty lettereSerie): Peso3 = series,
// Importo3 and ecNdoc = document number, ecAnno = year; the quantity negated for credit
// notes. No current year, series or rows are changed.
void CaricaRigheElenco(RigheDocumento& righe, int tipo, const ElemElencoDoc* lista, int primoAnno,
                       int ultimoAnno, const QString& lettereSerie);

// --- Filters on a header.

constexpr int NumCampiFiltroDoc = 61;
QString NomeCampoFiltroDoc(int n);
QString EtichettaDomandaFiltro(int n);
// Up to two conditions "first|second" on the fields numeriCampo mod 1000 and div 1000 (0
// any field) of a header of type tipo; both must match.
bool VerificaFiltroDoc(const Rec_TestFatt2v& testata, int tipo, const QString& filtro,
                       int domandeInUso, int numeriCampo, bool negaSecondo, bool negaPrimo,
                       bool esattoSecondo, bool esattoPrimo);

// --- Names and titles.

QString NomeTipoDocBreve(int tipo);
// The archive title of the document's type, with " Immediata" or " Differita" for invoices.
QString TitoloArchivioDocTipo(const Documento& doc);
// The title of a type's returns ("Nota di Credito", "Doc di Reso"; empty for the others).
QString TitoloDocReso(int tipo);
QString TitoloDocNumero(const Rec_TestFatt2v& testata, int numero, int serie);
// "F.07/B di data ": the type's initial, the number (two digits at least), the series text of
// a series (none for the first) and a date.
QString TestoRifDocBreve(int serie, const QString& nomeTipo, const QString& numero,
                         const QString& data);
QString TestoPivaCf(const Rec_TestFatt2v& testata);
// "->" + the document's type code, year, number and series letter.
QString TracciaDocCorrente(const Documento& doc);
QString TestoStatoUscita(int flags);
QString TestoStatoSdi(int stato, int tipo);
QString TestoFlagsDoc(int tipo, int flags, const QString& testo);
// The reference of the evasion written in a header of type tipo.
QString TestoRifEvasione(int tipo, const Rec_TestFatt2v& testata, bool conParolaDoc, int flags);
int CodiceStatoDoc(bool stampato, bool a, bool b);
// The background colour of a type's windows.
int ColoreTipoDoc(int tipo);
QString SiglaExportDoc(int tipo);
int ValoreODefault(int valore, int predefinito);
int NumDomandeAggiuntive();
int IndiceMenoUno(int n, bool flag);
QString TestoSeFlag(bool flag, const QString& testo);
bool ConvertiNumeroCopia(const QString& testo, double& valore, int codice);
// The type's "S"/"N" flag at the type's place in a flags text, and its setting.
bool FlagTipoDoc(int tipo, const QString& flags);
void ImpostaFlagTipoDoc(int tipo, QString& flags, bool valore);
bool TipoFEConsentito(const Rec_TestFatt2v& testata, int k);
QString NumeroDaTestoAlfa(const QString& testo);
// The document's number for the fiscal counts from its alphanumeric number (its own number
// when that holds no digits), and the setting of the alphanumeric number with it.
void AggiornaNumFattDaAlfa(Documento& doc);
void ImpostaNumeroAlfa(Documento& doc, const QString& testo);
// Empty for a text holding "|" in the purchase delivery notes and supplier orders.
QString TestoSenzaBarreAcquisto(int tipo, const QString& testo);
bool DocInProduzione();
QString EstraiParola(const QString& testo, int n);
// The log line of a document (its identity and header).
void LogDocumento(const Documento& doc, const QString& testo);
QString RiferimentoLogDoc(const Documento& doc);
// A referenced document number as compared with stored numbers: trimmed, leading zeros
// removed, at most its last 9 characters.
QString NormalizzaNumeroRif(const QString& numero);
QString PulisciRiferimentoDoc(const QString& testo);
void ScomponiRiferimentoDoc(const QString& testo, QString& numero, QString& anno, QString& resto,
                            QString& serie);

// --- File names (of a document, type and series).

// The parameter file of a type with the type's current series.
QString NomeFileSysDoc(int tipo);
// The parameter file of a type and series, whatever the current ones.
QString NomeFileSysDoc(int tipo, int serie);
QString PrefissoImpTipo(int tipo, int serie);
QString PrefissoRisTipo(int tipo);
// The answer table n of a type and series (the tables shared by every type when the settings
// say so).
QString NomeFileRisposte(int tipo, int serie, int n);
// The mail-text file of the document's type and series.
QString NomeFileDatiEmail(const Documento& doc);
QString NomeFileDatiEmail(int tipoDoc, int serie);
// The phases table of a type.
QString NomeTabellaFasi(int tipo, int n);
QString PrefissoKeyTipo(int tipo);
// The key text of a document (its type, year, series and number).
QString ChiaveDocTesto(const Documento& doc);
QString NomeTabellaNomiDoc(int tipo, int serie);
QString NomeFileFotoDoc(const Documento& doc, int n);
// The wildcard copy number of NomeAllegatoDocCartella: every attachment of the document.
constexpr int TuttiGliAllegatiDoc = -369441;
QString NomeAllegatoDocCartella(const Documento& doc, const QString& cartella,
                                const QString& estensione, int k);
// The file name of an output of the document (its header, year and series). numeroConSpazi:
// the name as earlier versions made it, the number right-aligned in five places with blanks,
// to find the files they wrote.
QString NomeFileDocumento(const Documento& doc, int copia, bool numeroConSpazi = false);
// The title of a period's output of the document's kind.
QString TitoloPeriodo(const Documento& doc, const QString& da, const QString& a, int tipo);

}  // namespace qo
