#pragma once

// The editor's current document and its thin wrappers.
//
// The editor (the header and rows windows, the shell) works on one document at a time: the
// Documento DocumentoAttivo(), whose parts the globals below name. Every routine of the store
// takes the document it works on; the routines here are the editor's one-line forms of those
// routines on DocumentoAttivo() (with its series set from the current series of its type,
// which the store keeps per type). Only the editor (document_header, document_lines), the
// shell and the areas above them include this file; no engine below reads the current
// document.

#include <QChar>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <initializer_list>

class QComboBox;
class QTextDocument;

namespace qo::platform {
class FileDati;
}  // namespace qo::platform

namespace qo {

struct ARTC;
struct ContestoDoc;
struct RecParamDocAus;
struct ELEM;
class LettoreTestateElenco;
struct Documento;
struct ElemElencoDoc;
struct FiltroTestataDoc;
struct FILEKEY_TESTFATT2f;
struct FileRec_TestFatt2v;
struct InsiemeTipiDoc;
struct RecArchivio;
class RigheDocumento;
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

// --- The document types' parameter set on the current type and its current series
// (documents/types/document_type_parameters.h, last_used_choices.h).
bool TipoDocAttivoTra(std::initializer_list<int> tipi);
void AzzeraParamDoc();
bool CaricaParamDoc(const QString& nomeFile);
// CaricaParamDoc of the current type and series (NomeFileSysDoc).
bool CaricaParamDocCorrente();
bool AssegnaModuliStampa(bool moduliStandard);
void ApplicaModuloPredefinito();
// AttivaRitenutaTipo on the file of the current type and series.
void AttivaRitenutaTipoCorrente();
// VerificaRitenutaTipo with the current header's contributions or withholding.
void VerificaRitenutaTipoCorrente();
void CaricaUltimeScelteDoc();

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

// --- Series of the current type and the current header (document_records.h).
int SlotTipoBollettario();
int ImpostaBollettario(int n);
void ImpostaBollettarioDaTesto(const QString& testo);
int BollettarioCorrente();
int BollettarioPredefinito();
int NumeroBollettari();
bool BollettarioUnico();
int UltimoBollettario();
QChar CarattereBollettario();
// "/" + the current series letter, empty for the first series.
QString TestoSerieBollettario();
QString TestoSerieSeMultipla();
QString SuffissoBollettario();
QString NomeBollettario(int n);
QString TestoBollettarioTitolo();
void AzzeraTestataDoc();
void AzzeraDomandeRisposte();
void DataCompetenzaDoc(int& giorno, int& mese, int& anno);

// --- Lists, names and file names of the current document (document_lists.h).
// CaricaElencoDocumenti of the current type: the last year and series walked become current,
// and the last header read whole the current header.
void CaricaElencoDocumenti(ElemElencoDoc*& lista, int primoRec, int ultimoRec,
                           const QString& lettereSerie, bool azzera, bool leggiNoteCredito,
                           int codiceControparte, int primoAnno, int ultimoAnno,
                           int filtroTrasferito, int filtroMagazzino, int filtroStampato,
                           int filtroBit1, int filtroBit2, int filtroBit3, int filtroBit4,
                           int primaData, int ultimaData,
                           const FiltroTestataDoc* filtroTestata = nullptr,
                           LettoreTestateElenco* lettore = nullptr);
// A node with the current series and year.
void AggiungiElemElenco(ElemElencoDoc*& lista, int numero, int recTestata, bool vendita,
                        int recDettaglio);
// CaricaRigheElenco into the current rows, of the current type; the last year and series
// walked become current.
void CaricaRigheElenco(const ElemElencoDoc* lista, int primoAnno, int ultimoAnno,
                       const QString& lettereSerie);
bool VerificaFiltroDoc(const QString& filtro, int domandeInUso, int numeriCampo, bool negaSecondo,
                       bool negaPrimo, bool esattoSecondo, bool esattoPrimo);
QString NomeTipoDocCorrente();
QString TitoloArchivioDoc();
QString TitoloArchivioDocTipo();
QString NomeTipoDocSottotipo(int sottotipo);
QString TitoloDocReso();
QString TitoloDocNumero();
QString TestoPivaCf();
QString TracciaDocCorrente();
QString TestoFlagsDoc(int flags, const QString& testo);
QString TestoRifEvasione(bool conParolaDoc, int flags);
int ColoreTipoDoc();
QString SiglaExportDoc();
bool FlagTipoDoc(const QString& flags);
void ImpostaFlagTipoDoc(QString& flags, bool valore);
bool TipoFEConsentito(int k);
void AggiornaNumFattDaAlfa();
void ImpostaNumeroAlfa(const QString& testo);
QString TestoSenzaBarreAcquisto(const QString& testo);
void LogDocumento(const QString& testo);
QString RiferimentoLogDoc();
// Splits a reference "number/year/series - rest"; its year and series become current.
void LeggiRiferimentoDoc(const QString& testo, QString& numero, QString& resto);
QString PrefissoImpTipo();
QString PrefissoRisTipo();
QString NomeFileRisposte(int n);
QString NomeFileDatiEmail();
QString NomeTabellaFasi(int n);
QString PrefissoKeyTipo();
QString ChiaveDocTesto();
QString NomeTabellaNomiDoc();
QString NomeFileFotoDoc(int n);
QString NomeAllegatoDocCartella(const QString& cartella, const QString& estensione, int k);
QString NomeFileDocumento(int copia);
QString NomeFileDocumento(int copia, bool numeroConSpazi);
QString TitoloPeriodo(const QString& da, const QString& a, int tipo);
QString TestoRifDocBreve(const QString& nomeTipo, const QString& numero, const QString& data);

// --- Texts of the current header (texts/header_texts.h).
QString TestoScadenzeDoc(int larghezza);
QString TestoDateScadenzeDoc(int larghezza);
QString ElencoRateDoc(int tipoPagamento);
void OrdinaDomandeUsate(bool tipo);
bool EspandiRisposteDoc(const RecArchivio* archivio, int n);
QString SostituisciCampiDoc(const QString& testo);
QString EspandiTestoDoc(const RecArchivio* archivio, const ELEM* articolo, const QString& codice,
                        const QString& testo);
QString TestoDataDoc();
QString TestoDataRegistrazioneDoc();
QString TestoNumeroDoc();
QString TestoRicercaTestata();
QString NomeIntestatarioDoc();
QString NomeIntestatarioDocSemplice();
QString NomeIntestatarioDocScelto(bool normalizzato);
QString NomeIntestatarioDocPerData();
void DividiNomeCognomeDoc(QString& primo, QString& secondo);
double TotaleDocumentoLordo();
double TotaleDocumentoConRitenute();
QString TestoRifDocumento();
QString SiglaRifDocumento(bool pagamento);
QString SiglaRifPerTipo(int tipo);
QString TagAnagraficaDoc(int tipoMovimento);
void AccodaNumeroElenco(bool finale);

// --- Checks of the current document (texts/document_checks.h).
bool EsisteRigaSenzaPrezzo();
void AvvisoClienteSenzaPiva(bool avvisa);
bool AttendiDocumentoLibero(QString& nomeBlocco, bool successivo);
void ControllaSegniNotaCredito();
int CriterioDuplicatiDoc();

// --- Type names and list items (texts/type_names.h, document_list_items.h).
// RiempiTipiDocumento with the current type selected.
void RiempiTipiDocumento(QComboBox& elenco);
QString NomeDocMarcato();
// EstraiDocumentoDaLista: a positive year of the item becomes AnnoDocAttivo and a series
// letter selects that series of the current type.
QString EstraiDocumentoDaLista(QString& lista);

// --- Row services, deposits, mail texts, row columns and e-invoice names of the current
// document (document_row_services.h, deposits.h, texts/document_mail_texts.h,
// texts/row_column_catalogue.h, einvoice_file_names.h).
bool EliminaRigheDettaglio(int criterio, bool avvisa = false);
bool EliminaRigheMarcate(int modo, bool evaso, const QString& lettere);
// The rows given, by the current type.
bool EliminaRigheMarcate(RigheDocumento& righe, int modo, bool evaso, const QString& lettere);
bool TestoMarcato(const QString& testo, int modo);
double TotaleQtaRighe(bool menoEvaso);
// The rows from primo on, the current rows when null.
void TogliQtaEvasaRighe();
void InvertiSegnoRighe();
int RaggruppaEsenzioneConai(RecArchivio* clienti, ELEM* cliente);
void CalcolaEsenzioneConai(RecArchivio* clienti, ELEM* cliente);
void CalcolaEsenzioneConai();
bool CalcolaCauzioni();
bool LeggiDatiEmail(const QString& nomeFile, QString& oggetto, QString& corpo);
bool EvasioneParzialeAttiva();
bool ColliComeEvaso();
QString EtichettaColonnaColli(const QString& etichettaEvaso, const QString& etichettaColli);
int FormatoTestoColonnaColli();
int FormatoColonnaColli();
// The e-invoice progressive of the current document (its year and header, the current series
// of its type).
QString ProgressivoNomeFileFE(int invio);
QString ProgressivoInvioFE(const QString& identificativo);
void ImpostaStatoUscita(int bit, bool& cambiato);
QString NomeFileFatturaXml();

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
void AvvisoGiacenza(const QString& codice);
void CercaAnagraficaDoc(RecArchivio* contesto, int codice, bool perNome);

// --- Row codes and the import of rows (row_codes.h, row_import.h).
bool ApplicaRigheNoteInterne();
// Fills OrdiniCitatiDoc from the current rows and returns it.
QString ElencoOrdiniCitati();
void AggiungiPrefissoCodici(const QString& prefisso);
bool ImportaDettaglioDaFile(const QString& file, const QString& separatore,
                            const QString& qualificatore, double sconto1, int codifica, int listino,
                            int sconto2, int sconto3, int modoSconto, int tipoSconto, bool vendita,
                            bool scontiSommati);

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

// The editor's current-document context (type, year, series, number; with the Aus forms the
// header and key too), saved and put back.
void SalvaContestoDoc(ContestoDoc& contesto);
void RipristinaContestoDoc(const ContestoDoc& contesto);
void SalvaContestoDocAus(RecParamDocAus& contesto);
void RipristinaContestoDocAus(const RecParamDocAus& contesto);

// AggiornaScadenzeDocumento (receivables/due_date_entries.h) with the reference tag of the
// current document.
bool AggiornaScadenzeDocumento(const QString& testoScadenze, const QString& nome,
                               const QString& numeroDoc, const QString& suffisso,
                               const QString& notePagamento, double moltiplicatore, int giorno,
                               int mese, int anno, bool emissione, bool pagato, int scadenzario,
                               int dataPagamento);

}  // namespace qo
