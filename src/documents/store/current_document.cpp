// The editor's current document, and the editor's thin wrappers over DocumentoAttivo(): each
// hands the current document (its series set from the current series of its type) to the
// store routine that takes a document. Nothing but this file names the current document in
// the store.

#include "documents/store/current_document.h"

#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/document_store_services.h"
#include "documents/store/document_totals.h"
#include "documents/store/document_types.h"
#include "documents/store/files/document_files.h"
#include "documents/store/files/document_lookups.h"
#include "documents/store/row_codes.h"
#include "documents/store/row_import.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_parameters.h"

namespace qo {

namespace {

// The current document. Defined before the references below, in the same file, so that it
// exists before any of them is bound.
Documento DocumentoCorrente;

}  // namespace

Documento& DocumentoAttivo() {
  // The series field is returned as last set. Code that depends on the series should go through
  // DocumentoAttivoInSerie().
  return DocumentoCorrente;
}

Documento& DocumentoAttivoInSerie() {
  // Read again on every call, so a change of series takes effect at the next wrapper without
  // anyone having to announce it. It also means the call writes to the document, even when the
  // wrapper only asks for a name.
  DocumentoCorrente.Bollettario = BollettarioCorrente();
  return DocumentoCorrente;
}

Documento CopiaDocumentoAttivo() {
  // The series is set before the copy is taken, so the copy carries the current one; a later
  // change of series does not reach the copy's own field.
  return DocumentoAttivoInSerie();
}

// These names are aliases, not copies: assigning TipoDocAttivo changes the document that
// DocumentoAttivo() returns, and a load into that document shows through them at once.
std::int32_t& TipoDocAttivo = DocumentoCorrente.Tipo;
std::int32_t& AnnoDocAttivo = DocumentoCorrente.Anno;
std::int32_t& NumDocAttivo = DocumentoCorrente.Numero;
FileRec_TestFatt2v& TestataDocAttiva = DocumentoCorrente.Testata;
FILEKEY_TESTFATT2f& ChiaveDocAttiva = DocumentoCorrente.Chiave;
// The alias is to the head pointer itself, so relinking through it changes the document's list.
// Head and tail are separate fields: code that links a row by hand must keep both in step, or use
// the row wrappers below.
ARTC*& RigheDocAttivo = DocumentoCorrente.Righe.Testa;
ARTC*& UltimaRigaDocAttivo = DocumentoCorrente.Righe.Coda;
bool& RiepilogoIvaIncompletoOk = DocumentoCorrente.RiepilogoIvaIncompleto;

void AzzeraStatoDocumentoAttivo() {
  // Assigns over the same object instead of making another, so the aliases above stay bound to
  // live members.
  DocumentoCorrente = Documento();
}

bool SerieParametriCaricati(int tipo, int serie) {
  // Both must match: the same series number under another type does not count as loaded.
  return tipo == TipoDocAttivo && serie == BollettarioCorrente();
}

// --- Type.

bool TipoDocInInsieme(const InsiemeTipiDoc& insieme) {
  // Wrapper and store routine share a name and differ only in their parameters. In the wrappers
  // without parameters, such as DocDiVendita(), leaving out the type would make the function call
  // itself without end.
  return TipoDocInInsieme(TipoDocAttivo, insieme);
}
bool DocDiVendita() {
  return DocDiVendita(TipoDocAttivo);
}
bool DocDiAcquisto() {
  return DocDiAcquisto(TipoDocAttivo);
}
bool DocEmesso() {
  return DocEmesso(TipoDocAttivo);
}
bool DocTipoFattura() {
  return DocTipoFattura(TipoDocAttivo);
}
QString SiglaTipoDoc() {
  return SiglaTipoDoc(TipoDocAttivo);
}
QChar LetteraTipoDoc() {
  return LetteraTipoDoc(TipoDocAttivo);
}
int BaseBloccoTipoDoc() {
  return BaseBloccoTipoDoc(TipoDocAttivo);
}
int AvvisoTipoNonCorrispondente(int n) {
  // The value to check goes first and the document type second. Both are integers, so swapping
  // them would still compile.
  return AvvisoTipoNonCorrispondente(n, TipoDocAttivo);
}
QChar AvvisoTipoNonCorrispondenteLettera(QChar c) {
  return AvvisoTipoNonCorrispondenteLettera(c, TipoDocAttivo);
}
QString AvvisoTipoNonCorrispondenteTesto(const QString& s) {
  return AvvisoTipoNonCorrispondenteTesto(s, TipoDocAttivo);
}

// --- Rows.

void InserisciRigaInTesta(ARTC* riga) {
  // The row wrappers pass only the row list, so the series is not refreshed here and the
  // document's series field keeps its last value.
  InserisciRigaInTesta(DocumentoCorrente.Righe, riga);
}
void AccodaRiga(ARTC* riga) {
  AccodaRiga(DocumentoCorrente.Righe, riga);
}
void InserisciPrimaDellUltima(ARTC* riga) {
  InserisciPrimaDellUltima(DocumentoCorrente.Righe, riga);
}
void InserisciRigaDescrizioneInTesta(const QString& testo) {
  InserisciRigaDescrizioneInTesta(DocumentoCorrente.Righe, testo);
}
void AccodaRigaDescrizione(const QString& testo) {
  AccodaRigaDescrizione(DocumentoCorrente.Righe, testo);
}
void EliminaRiga(ARTC*& riga) {
  // The pointer travels by reference, so the store routine can change the caller's own variable;
  // do not go on using another copy of the same pointer after the call.
  EliminaRiga(DocumentoCorrente.Righe, riga);
}
void LiberaRigheDoc() {
  // Only the rows are handed over; header, key, type and number stay, unlike with
  // AzzeraStatoDocumentoAttivo().
  DocumentoCorrente.Righe.Libera();
}
int ContaRighe() {
  return DocumentoCorrente.Righe.Conta();
}
double SommaQuantitaRighe() {
  return SommaQuantitaRighe(DocumentoCorrente.Righe);
}
double SommaColonnaAggRighe(int n) {
  return SommaColonnaAggRighe(DocumentoCorrente.Righe, n);
}
void AzzeraRifDistintaRighe(bool mantieni) {
  AzzeraRifDistintaRighe(DocumentoCorrente.Righe, mantieni);
}
void AzzeraRaggruppamentoRighe() {
  AzzeraRaggruppamentoRighe(DocumentoCorrente.Righe);
}
void InvertiQuantitaNotaCredito() {
  // The header is not passed along, so recomputing the totals is a separate call to
  // CalcolaTotaliDocumento().
  InvertiQuantitaNotaCredito(DocumentoCorrente.Righe);
}
void OrdinaRigheDescrizioni(int modo) {
  OrdinaRigheDescrizioni(DocumentoCorrente.Righe, modo);
}
void CodiciSenzaSuffissoRighe() {
  CodiciSenzaSuffissoRighe(DocumentoCorrente.Righe);
}
bool ControllaIvaZeroRighe() {
  return ControllaIvaZeroRighe(DocumentoCorrente.Righe);
}
bool ControllaTabellaIvaRighe() {
  return ControllaTabellaIvaRighe(DocumentoCorrente.Righe);
}
bool SalvaRigheSuFile(const QString& nomeFile, bool accoda) {
  return SalvaRigheSuFile(DocumentoCorrente.Righe, nomeFile, accoda);
}
bool CaricaRigheDaFile(const QString& nomeFile) {
  return CaricaRigheDaFile(DocumentoCorrente.Righe, nomeFile);
}

// --- Store files.

QString PrefissoTipoDoc() {
  return PrefissoTipoDoc(TipoDocAttivo);
}
QString NumArchivioDocTesto() {
  return NumArchivioDocTesto(TipoDocAttivo);
}
QString NomeFileDoc(const QString& estensione, bool specchio) {
  // A file name needs the whole document with its current series, while the prefix above depends
  // on the type alone.
  return NomeFileDoc(DocumentoAttivoInSerie(), estensione, specchio);
}
QString NomeFileStringheDoc(bool specchio) {
  return NomeFileStringheDoc(DocumentoAttivoInSerie(), specchio);
}
void AzzeraChiaveDoc() {
  // Writes into the current document through the alias; header and rows are left as they are.
  ChiaveDocAttiva = ChiaveDocAzzerata();
}
bool ScriviTestataRec(platform::FileDati& file, qint64 n, FileRec_TestFatt2v& testata,
                      const QString& nomeFileStr, std::int32_t primoCatena) {
  // The active number is added even when testata is a header of the caller's own, so NumDocAttivo
  // must hold the wanted number before the call.
  return ScriviTestataRec(file, n, testata, nomeFileStr, primoCatena, NumDocAttivo);
}

// --- Reading and saving.

int SlotMultiUtDoc() {
  return SlotMultiUtDoc(DocumentoAttivoInSerie());
}
bool BloccaArchivioDoc() {
  // Lock and release each take the type and series as they are at their own call. Neither may
  // change in between, or the release is asked for a different archive than the one locked.
  return BloccaArchivioDoc(DocumentoAttivoInSerie());
}
bool BloccaArchivioDocEscl() {
  return BloccaArchivioDocEscl(DocumentoAttivoInSerie());
}
void SbloccaArchivioDoc() {
  SbloccaArchivioDoc(DocumentoAttivoInSerie());
}
void SbloccaArchivioDocSe(bool sblocca) {
  SbloccaArchivioDocSe(DocumentoAttivoInSerie(), sblocca);
}
void LeggiKeyDoc(bool blocca, bool specchio) {
  LeggiKeyDoc(DocumentoAttivoInSerie(), blocca, specchio);
}
void LeggiTestataCorrente(bool blocca, bool specchio) {
  LeggiTestataCorrente(DocumentoAttivoInSerie(), blocca, specchio);
}
QString LeggiDettaglioCorrente(bool azzeraLista, bool blocca, bool segnala, bool specchio) {
  return LeggiDettaglioCorrente(DocumentoAttivoInSerie(), azzeraLista, blocca, segnala, specchio);
}
bool LeggiDocumento() {
  // The names do not line up here: without arguments LeggiDocumento() goes to LeggiChiaveETestata,
  // while the LeggiDocumento that takes a document is reached through LeggiDocumentoCompleto().
  // Replacing one form with the other changes what gets read.
  return LeggiChiaveETestata(DocumentoAttivoInSerie());
}
bool LeggiDocumentoCompleto() {
  return LeggiDocumento(DocumentoAttivoInSerie());
}
bool ScriviKeyDoc(bool controlla, bool blocca, bool specchio) {
  return ScriviKeyDoc(DocumentoAttivoInSerie(), controlla, blocca, specchio);
}
bool ScriviTestataDoc(bool controlla, bool blocca, bool specchio) {
  return ScriviTestataDoc(DocumentoAttivoInSerie(), controlla, blocca, specchio);
}
bool ScriviDettaglioDoc(bool controlla, bool blocca, bool specchio, bool segnala, bool* riuscito) {
  // riuscito is handed on as received: the wrapper neither sets it nor tests it, and it is
  // separate from the returned value.
  return ScriviDettaglioDoc(DocumentoAttivoInSerie(), controlla, blocca, specchio, segnala,
                            riuscito);
}
bool SalvaDocumento() {
  return SalvaDocumento(DocumentoAttivoInSerie());
}
bool SalvaDocumentoCompleto(bool controlla) {
  return SalvaDocumentoCompleto(DocumentoAttivoInSerie(), controlla);
}
void CreaCopieSpecchio() {
  CreaCopieSpecchio(DocumentoAttivoInSerie());
}
int LeggiUltimaDimensioneDtt(bool specchio) {
  return LeggiUltimaDimensioneDtt(DocumentoAttivoInSerie(), specchio);
}
void ScriviUltimaDimensioneDtt(int record, bool specchio) {
  ScriviUltimaDimensioneDtt(DocumentoAttivoInSerie(), record, specchio);
}
void ScriviStoricoRighe() {
  ScriviStoricoRighe(DocumentoAttivoInSerie());
}
void ScriviStoricoRighe(const RigheImpaccate& righe) {
  // The packed rows come from the caller, so they need not match the rows now in the current
  // document.
  ScriviStoricoRighe(DocumentoAttivoInSerie(), righe);
}
QString NomeFileSalvataggioInCorso() {
  return NomeFileSalvataggioInCorso(DocumentoAttivoInSerie());
}
bool CompletaSalvataggioInterrotto() {
  return CompletaSalvataggioInterrotto(DocumentoAttivoInSerie());
}

// --- Numbering.

bool ProssimoNumeroDoc() {
  return ProssimoNumeroDoc(DocumentoAttivoInSerie());
}
bool ScriviUltimoNumero() {
  return ScriviUltimoNumero(DocumentoAttivoInSerie());
}
bool AggiornaUltimoNumero() {
  return AggiornaUltimoNumero(DocumentoAttivoInSerie());
}
bool ControllaNumeroLibero(bool blocca) {
  return ControllaNumeroLibero(DocumentoAttivoInSerie(), blocca);
}
bool SaltaNumeriOccupati(bool specchio) {
  return SaltaNumeriOccupati(DocumentoAttivoInSerie(), specchio);
}
void ControllaProgressioneNumero(const FILEKEY_TESTFATT2f& nuova, bool specchio) {
  ControllaProgressioneNumero(DocumentoAttivoInSerie(), nuova, specchio);
}
void AssegnaNumeroFiscale() {
  // The numbering is taken as already loaded and the series is not refreshed, so both must belong
  // to this document before the call.
  AssegnaNumeroFiscale(DocumentoCorrente, NumerazioneCaricata());
}
void AggiornaNumeroFiscale() {
  AggiornaNumeroFiscale(DocumentoCorrente);
}
QString NumeroDocStampa() {
  return NumeroDocStampa(TestataDocAttiva.REC);
}
void ControllaBuchiNumerazione(int ultimo) {
  ControllaBuchiNumerazione(DocumentoAttivoInSerie(), ultimo);
}
// The day comes third but month and year come last, and seven strings stand in a row between them.
// A swap among them compiles, so check the order against the declaration when changing a call.
int CercaDocumentoDuplicato(int codiceControparte, int numeroProprio, int giorno, bool fileFE,
                            const QString& nomeFileFE, const QString& nomeDestinazione,
                            const QString& indirizzoDestinazione, const QString& cittaDestinazione,
                            const QString& nome1, const QString& nome2, const QString& numero,
                            int mese, int anno) {
  return CercaDocumentoDuplicato(DocumentoAttivoInSerie(), codiceControparte, numeroProprio, giorno,
                                 fileFE, nomeFileFE, nomeDestinazione, indirizzoDestinazione,
                                 cittaDestinazione, nome1, nome2, numero, mese, anno);
}

// --- Totals.

bool ScontoForfettarioAttivo() {
  return ScontoForfettarioAttivo(TestataDocAttiva.REC);
}
void CalcolaTotaliDocumento() {
  // Gets the whole document, rows included. The wrappers around it that take only the header
  // record cannot see a changed row, so after editing rows run this before asking them for
  // amounts.
  CalcolaTotaliDocumento(DocumentoCorrente);
}
double ImportoIvaLinea(int i) {
  return ImportoIvaLinea(TestataDocAttiva.REC, i);
}
double ImportoRiepilogoIva(int i) {
  return ImportoRiepilogoIva(TestataDocAttiva.REC, i);
}
double FattoreScontiTestata() {
  return FattoreScontiTestata(TestataDocAttiva.REC);
}
void ConvertiConaiPre2019() {
  ConvertiConaiPre2019(TestataDocAttiva.REC);
}
double ContributoDetratto() {
  return ContributoDetratto(TestataDocAttiva.REC);
}
void ControllaImportiNegativi() {
  ControllaImportiNegativi(DocumentoCorrente);
}
bool TotaliDocumentoSalvabili() {
  return TotaliDocumentoSalvabili(DocumentoCorrente);
}

// --- Articles.

void CompletaRigaDaArticolo(ARTC* riga) {
  CompletaRigaDaArticolo(DocumentoCorrente, riga);
}
void CompletaRigheDaArticoli() {
  CompletaRigheDaArticoli(DocumentoCorrente);
}
int CampoPrezzoListino() {
  return CampoPrezzoListino(DocumentoCorrente);
}
int AggiornaImpegnato(int campo, int segno) {
  // Field and sign are chosen by the caller and applied to the rows alone; the two wrappers below
  // pass the whole document and leave that choice to the store routine.
  return AggiornaImpegnato(DocumentoCorrente.Righe, campo, segno);
}
int DecrementaImpegnato() {
  return DecrementaImpegnato(DocumentoCorrente);
}
int IncrementaImpegnato() {
  return IncrementaImpegnato(DocumentoCorrente);
}
bool GestioneImpegnatoAttiva() {
  return GestioneImpegnatoAttiva(TipoDocAttivo);
}
void AvvisoScaricoDifferita() {
  AvvisoScaricoDifferita(DocumentoCorrente);
}
void CercaAnagraficaDoc(RecArchivio* contesto, int codice, bool perNome) {
  CercaAnagraficaDoc(DocumentoCorrente, contesto, codice, perNome);
}

// --- Row codes and the import of rows.

bool ApplicaRigheNoteInterne() {
  return ApplicaRigheNoteInterne(DocumentoCorrente);
}
QString ElencoOrdiniCitati() {
  // Not a plain query: the list is also stored in the shared OrdiniCitatiDoc, replacing what an
  // earlier call left there.
  return OrdiniCitatiDoc = ElencoOrdiniCitati(DocumentoCorrente.Righe);
}
void AggiungiPrefissoCodici(const QString& prefisso) {
  AggiungiPrefissoCodici(DocumentoCorrente.Righe, prefisso);
}
bool ImportaDettaglioDaFile(const QString& file, const QString& separatore,
                            const QString& qualificatore, double sconto1, int codifica,
                            int listino, int sconto2, int sconto3, int modoSconto,
                            int tipoSconto, bool vendita, bool scontiSommati) {
  // sconto1 is a double, while sconto2 and sconto3 sit among six consecutive integers followed by
  // two flags, so a misplaced argument converts silently.
  return ImportaDettaglioDaFile(DocumentoCorrente, file, separatore, qualificatore, sconto1,
                                codifica, listino, sconto2, sconto3, modoSconto, tipoSconto,
                                vendita, scontiSommati);
}

// --- Access.

bool AccessoDocumento() {
  // Judges the header now in memory, so the document's header must be loaded first.
  return AccessoDocumento(TestataDocAttiva.REC);
}
bool AccessoDocumentoAvvisa() {
  return AccessoDocumentoAvvisa(DocumentoCorrente);
}

// --- The XML export's sub-type letter.

QString SottotipoDocXml() {
  return SottotipoDoc(TestataDocAttiva.REC, TipoDocAttivo);
}

// --- Look-ups.

bool DocEsistente() {
  // Uses the series field as last set, unlike the two searches further down, which refresh it
  // first.
  return DocEsistente(DocumentoCorrente);
}
void PreparaChiaveNuovoDoc() {
  PreparaChiaveNuovoDoc(DocumentoCorrente);
}
int CercaDocPrecedente(int codiceControparte, int numero) {
  return CercaDocPrecedente(DocumentoAttivoInSerie(), codiceControparte, numero);
}
bool CaricaDocPrecedenteCliente() {
  return CaricaDocPrecedenteCliente(DocumentoAttivoInSerie());
}
bool ScambiaBollettari(int a, int b, int anno) {
  // Year and series are switched before the exchange and are not put back, whatever the result.
  // With a = 1, b = 2 and anno = 2024 the editor is left on year 2024 and series 2, while the key
  // and header in memory are not reloaded here.
  AnnoDocAttivo = anno;
  ImpostaBollettario(b);
  return ScambiaBollettari(TipoDocAttivo, a, b, anno);
}

// --- The document's files.

QString NomeFileNotaDoc() {
  return NomeFileNotaDoc(DocumentoAttivoInSerie());
}
QString NomeFileFirmaDoc(int numero) {
  // numero is an argument of its own, not the document's number, which travels inside the
  // document.
  return NomeFileFirmaDoc(DocumentoAttivoInSerie(), numero);
}
QString NomeFileNotaDefault() {
  return NomeFileNotaDefault(DocumentoAttivoInSerie());
}
bool CreaNotaDoc() {
  return CreaNotaDoc(DocumentoAttivoInSerie());
}
void ApriNotaDefault() {
  ApriNotaDefault(DocumentoAttivoInSerie());
}
bool CancellaNotaDoc() {
  return CancellaNotaDoc(DocumentoAttivoInSerie());
}
bool CaricaNotaDoc(QTextDocument& nota, bool* intera) {
  return CaricaNotaDoc(DocumentoAttivoInSerie(), nota, intera);
}
bool SalvaNotaDoc(const QTextDocument& nota) {
  return SalvaNotaDoc(DocumentoAttivoInSerie(), nota);
}
QString NomeFileAllegatoDoc(int copia, const QString& estensione) {
  return NomeFileAllegatoDoc(DocumentoAttivoInSerie(), copia, estensione);
}
QString NomeFileArticoliIniziali() {
  return NomeFileArticoliIniziali(DocumentoAttivoInSerie());
}
QString NomeConTipoDoc(const QString& testo) {
  // Type and series go as plain values, so the document's series field is not touched.
  return NomeConTipoDoc(TipoDocAttivo, BollettarioCorrente(), testo);
}
QString NomeArchivioStorico() {
  return NomeArchivioStorico(TipoDocAttivo);
}
bool ArchiviaFileImportato(const QString& percorso, bool elimina) {
  return ArchiviaFileImportato(TipoDocAttivo, percorso, elimina);
}
bool CartellaDocumento(const QString& testo, QString& cartella, bool crea) {
  // cartella is passed by reference for the store routine to fill, so look at the returned flag
  // before using it.
  return CartellaDocumento(DocumentoAttivoInSerie(), testo, cartella, crea);
}

}  // namespace qo
