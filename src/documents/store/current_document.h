#pragma once

// The editor's current document and its thin wrappers.
//
// The editor (the header and rows windows, the shell) works on one document at a time: the
// Documento DocumentoAttivo(), whose parts the globals below name. Every routine of the store
// takes the document it works on; the routines here are the editor's one-line forms of those
// routines on DocumentoAttivo() (with its series set from the current series of its type,
// which the store keeps per type), declared under the names they had before the store took
// the document. Nothing else in the store reads the current document.
//
// The headers of the store include this one at their end while callers outside the editor
// still use these forms; once only the editor calls them, this file belongs to the editor.

#include <QChar>
#include <QString>
#include <QtGlobal>

#include <cstdint>

class QTextDocument;

namespace qo::platform {
class FileDati;
}  // namespace qo::platform

namespace qo {

struct ARTC;
struct Documento;
struct FILEKEY_TESTFATT2f;
struct FileRec_TestFatt2v;
struct InsiemeTipiDoc;
struct RecArchivio;
class RigheImpaccate;

// --- The current document.

// The current document of the editor.
Documento& DocumentoAttivo();
// The current document with its series (Documento::Bollettario) set to the current series of
// its type: what the wrappers below hand to the store.
Documento& DocumentoAttivoInSerie();
// A copy of the current document with its series taken from the current series of its type
// (the globals keep the series per type, not per document).
Documento CopiaDocumentoAttivo();

// The parts of the current document, by the names the rest of the program uses; each refers
// to the member of DocumentoAttivo().
extern std::int32_t& TipoDocAttivo;  // type code; 4 at start
extern std::int32_t& AnnoDocAttivo;  // year
extern std::int32_t& NumDocAttivo;   // document number
extern FileRec_TestFatt2v& TestataDocAttiva;
extern FILEKEY_TESTFATT2f& ChiaveDocAttiva;
extern ARTC*& RigheDocAttivo;       // head of the row list
extern ARTC*& UltimaRigaDocAttivo;  // tail of the row list
// Set by every computation of the totals of the current document that had to drop an amount
// because its VAT code found no free line among the four of the summary; cleared when a
// computation adds every amount. While it is set the totals are wrong, and the document must
// not be saved or output (TotaliDocumentoSalvabili). Documento::RiepilogoIvaIncompleto.
extern bool& RiepilogoIvaIncompletoOk;
// Puts the current document back to its start values and frees its rows
// (AzzeraStatoDocumentiAzienda calls it); a global added to current_document.cpp gets its
// start value there too.
void AzzeraStatoDocumentoAttivo();

// The loaded parameter set of the document types is the current type's: true when tipo and
// serie are the current type and its current series.
bool SerieParametriCaricati(int tipo, int serie);

// --- Type of the current document (document_records.h, document_types.h).
bool TipoDocInInsieme(const InsiemeTipiDoc& insieme);
bool DocDiVendita();
bool DocDiAcquisto();
bool DocEmesso();
bool DocTipoFattura();
// Two-letter file code of the current type ("FT", "DT", "OC", "PR", "FF", "DF", "OF").
QString SiglaTipoDoc();
// One-letter tag of the current type.
QChar LetteraTipoDoc();
// First lock slot of the current type in the shared lock file.
int BaseBloccoTipoDoc();
// Append the wrong-type line of the current type to the debug-messages file and return the
// fallback.
int AvvisoTipoNonCorrispondente(int n);
QChar AvvisoTipoNonCorrispondenteLettera(QChar c);
QString AvvisoTipoNonCorrispondenteTesto(const QString& s);

// --- Rows of the current document (document_rows.cpp).
void InserisciRigaInTesta(ARTC* riga);
void AccodaRiga(ARTC* riga);
void InserisciPrimaDellUltima(ARTC* riga);
void InserisciRigaDescrizioneInTesta(const QString& testo);
void AccodaRigaDescrizione(const QString& testo);
void EliminaRiga(ARTC*& riga);
void LiberaRigheDoc();
int ContaRighe();
double SommaQuantitaRighe();
double SommaColonnaAggRighe(int n);
void AzzeraRifDistintaRighe(bool mantieni);
void AzzeraRaggruppamentoRighe();
void InvertiQuantitaNotaCredito();
void OrdinaRigheDescrizioni(int modo);
void CodiciSenzaSuffissoRighe();
bool ControllaIvaZeroRighe();
bool ControllaTabellaIvaRighe();
bool SalvaRigheSuFile(const QString& nomeFile, bool accoda);
bool CaricaRigheDaFile(const QString& nomeFile);

// --- Store files (store_files.h).
QString PrefissoTipoDoc();
QString NumArchivioDocTesto();
QString NomeFileDoc(const QString& estensione, bool specchio);
QString NomeFileStringheDoc(bool specchio);
// ChiaveDocAttiva = ChiaveDocAzzerata()
void AzzeraChiaveDoc();
// ScriviTestataRec with the chain owned by the current document's number.
bool ScriviTestataRec(platform::FileDati& file, qint64 n, FileRec_TestFatt2v& testata,
                      const QString& nomeFileStr, std::int32_t primoCatena);

// --- Reading and saving (document_io.h).
int SlotMultiUtDoc();
bool BloccaArchivioDoc();
bool BloccaArchivioDocEscl();
void SbloccaArchivioDoc();
void SbloccaArchivioDocSe(bool sblocca);
void LeggiKeyDoc(bool blocca, bool specchio);
void LeggiTestataCorrente(bool blocca, bool specchio);
QString LeggiDettaglioCorrente(bool azzeraLista, bool blocca, bool segnala, bool specchio);
// Key and header (LeggiChiaveETestata).
bool LeggiDocumento();
// Key, header and rows (LeggiDocumento(Documento&)).
bool LeggiDocumentoCompleto();
bool ScriviKeyDoc(bool controlla, bool blocca, bool specchio);
bool ScriviTestataDoc(bool controlla, bool blocca, bool specchio);
bool ScriviDettaglioDoc(bool controlla, bool blocca, bool specchio, bool segnala,
                        bool* riuscito = nullptr);
bool SalvaDocumento();
bool SalvaDocumentoCompleto(bool controlla);
void CreaCopieSpecchio();
int LeggiUltimaDimensioneDtt(bool specchio);
void ScriviUltimaDimensioneDtt(int record, bool specchio);
void ScriviStoricoRighe();
void ScriviStoricoRighe(const RigheImpaccate& righe);
QString NomeFileSalvataggioInCorso();
bool CompletaSalvataggioInterrotto();

// --- Numbering (document_numbering.h).
bool ProssimoNumeroDoc();
bool ScriviUltimoNumero();
bool AggiornaUltimoNumero();
bool ControllaNumeroLibero(bool blocca);
bool SaltaNumeriOccupati(bool specchio);
void ControllaProgressioneNumero(const FILEKEY_TESTFATT2f& nuova, bool specchio);
// AssegnaNumeroFiscale by the loaded parameter set (NumerazioneCaricata).
void AssegnaNumeroFiscale();
void AggiornaNumeroFiscale();
QString NumeroDocStampa();
void ControllaBuchiNumerazione(int ultimo);
int CercaDocumentoDuplicato(int codiceControparte, int numeroProprio, int giorno, bool fileFE,
                            const QString& nomeFileFE, const QString& nomeDestinazione,
                            const QString& indirizzoDestinazione, const QString& cittaDestinazione,
                            const QString& nome1, const QString& nome2, const QString& numero,
                            int mese, int anno);

// --- Totals (document_totals.h).
bool ScontoForfettarioAttivo();
void CalcolaTotaliDocumento();
double ImportoIvaLinea(int i);
double ImportoRiepilogoIva(int i);
double FattoreScontiTestata();
void ConvertiConaiPre2019();
double ContributoDetratto();
void ControllaImportiNegativi();
bool TotaliDocumentoSalvabili();

// --- Articles (document_articles.h).
void CompletaRigaDaArticolo(ARTC* riga);
void CompletaRigheDaArticoli();
int CampoPrezzoListino();
int AggiornaImpegnato(int campo, int segno);
int DecrementaImpegnato();
int IncrementaImpegnato();
bool GestioneImpegnatoAttiva();
void AvvisoScaricoDifferita();
void CercaAnagraficaDoc(RecArchivio* contesto, int codice, bool perNome);

// --- Row codes and the import of rows (row_codes.h, row_import.h).
bool ApplicaRigheNoteInterne();
// Fills OrdiniCitatiDoc from the current rows and returns it.
QString ElencoOrdiniCitati();
void AggiungiPrefissoCodici(const QString& prefisso);
bool ImportaDettaglioDaFile(const QString& file, const QString& separatore,
                            const QString& qualificatore, double sconto1, int codifica,
                            int listino, int sconto2, int sconto3, int modoSconto,
                            int tipoSconto, bool vendita, bool scontiSommati);

// --- Access (document_access.h).
bool AccessoDocumento();
bool AccessoDocumentoAvvisa();

// --- The XML export's sub-type letter (document_store_services.h).
QString SottotipoDocXml();

// --- Look-ups (files/document_lookups.h).
bool DocEsistente();
void PreparaChiaveNuovoDoc();
int CercaDocPrecedente(int codiceControparte, int numero);
bool CaricaDocPrecedenteCliente();
// ScambiaBollettari of the current type; the year and series b are current afterwards.
bool ScambiaBollettari(int a, int b, int anno);

// --- The document's files (files/document_files.h).
QString NomeFileNotaDoc();
QString NomeFileFirmaDoc(int numero);
QString NomeFileNotaDefault();
bool CreaNotaDoc();
void ApriNotaDefault();
bool CancellaNotaDoc();
bool CaricaNotaDoc(QTextDocument& nota, bool* intera = nullptr);
bool SalvaNotaDoc(const QTextDocument& nota);
QString NomeFileAllegatoDoc(int copia, const QString& estensione);
QString NomeFileArticoliIniziali();
QString NomeConTipoDoc(const QString& testo);
QString NomeArchivioStorico();
bool ArchiviaFileImportato(const QString& percorso, bool elimina);
bool CartellaDocumento(const QString& testo, QString& cartella, bool crea);

}  // namespace qo
