// The editor's current document, and the editor's thin wrappers over DocumentoAttivo(): each
// hands the current document (its series set from the current series of its type) to the
// store routine that takes a document. Nothing but this file names the current document in
// the store.

#include "document_header/current_document.h"

#include "receivables/due_date_entries.h"

#include "documents/store/deposits.h"
#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/store/document_list_items.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/document_row_services.h"
#include "documents/store/document_store_services.h"
#include "documents/store/document_totals.h"
#include "documents/store/einvoice_file_names.h"
#include "documents/store/exports/xml_export_values.h"
#include "documents/store/files/document_files.h"
#include "documents/store/files/document_lookups.h"
#include "documents/store/row_codes.h"
#include "documents/store/row_import.h"
#include "documents/store/store_files.h"
#include "documents/store/texts/document_checks.h"
#include "documents/store/texts/document_mail_texts.h"
#include "documents/store/texts/header_texts.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/store/texts/type_lists.h"
#include "documents/store/texts/type_names.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "documents/types/last_used_choices.h"
#include "foundation/text/number_format.h"

namespace qo {

namespace {

// The current document. Defined before the references below, in the same file, so that it
// exists before any of them is bound.
Documento DocumentoCorrente;

}  // namespace

// Hands out the one document by reference and leaves its Bollettario field as it stands, so that
// field may be older than the series now chosen. Code that needs the series in the document goes
// through DocumentoAttivoInSerie instead.
Documento& DocumentoAttivo() {
  return DocumentoCorrente;
}

// The chosen series is looked up by type, outside the document, so changing the series or
// TipoDocAttivo does not reach the Bollettario field by itself. Copying it here at each hand-over
// keeps the two in step; wrappers that pass DocumentoCorrente directly skip this and leave the
// field at its last copied value.
Documento& DocumentoAttivoInSerie() {
  DocumentoCorrente.Bollettario = BollettarioCorrente();
  return DocumentoCorrente;
}

// Returned by value, so the copy is made after the series has been refreshed. Choosing another
// series or type in the editor later does not alter the Bollettario held by the copy.
Documento CopiaDocumentoAttivo() {
  return DocumentoAttivoInSerie();
}

// These are second names for fields of the one object, not copies: a write through TipoDocAttivo
// changes DocumentoCorrente.Tipo, and a value the store puts in the document shows here at once.
// Since BollettarioCorrente() asks by type, writing this one also changes which series counts as
// current.
std::int32_t& TipoDocAttivo = DocumentoCorrente.Tipo;
std::int32_t& AnnoDocAttivo = DocumentoCorrente.Anno;
std::int32_t& NumDocAttivo = DocumentoCorrente.Numero;
FileRec_TestFatt2v& TestataDocAttiva = DocumentoCorrente.Testata;
FILEKEY_TESTFATT2f& ChiaveDocAttiva = DocumentoCorrente.Chiave;
// A reference to the list's own head pointer, paired with UltimaRigaDocAttivo for its tail.
// Assigning to either one moves that end of the current document's list, so code that relinks rows
// by hand has to keep both ends in agreement.
ARTC*& RigheDocAttivo = DocumentoCorrente.Righe.Testa;
ARTC*& UltimaRigaDocAttivo = DocumentoCorrente.Righe.Coda;
// Despite the different ending of the name, the value is not inverted: true here is true in the
// field RiepilogoIvaIncompleto.
bool& RiepilogoIvaIncompletoOk = DocumentoCorrente.RiepilogoIvaIncompleto;

// Assigns a new value into the same object instead of replacing the object, so the references
// above stay bound. The type returns to its initial value too, and a caller must set TipoDocAttivo
// again before using the wrappers that work by type. The series chosen for each type is not reset
// here.
void AzzeraStatoDocumentoAttivo() {
  DocumentoCorrente = Documento();
}

// --- The document types' parameter set.

bool TipoDocAttivoTra(std::initializer_list<int> tipi) {
  return TipoDocTra(TipoDocAttivo, tipi);
}
// Calls the store's overload of the same name, picked by its extra arguments. Many wrappers here
// rely on this: dropping the type or document argument from the inner call would make the wrapper
// call itself.
void AzzeraParamDoc() {
  AzzeraParamDoc(TipoDocAttivo, BollettarioCorrente());
}
// The type and series come from the editor, and only the file is the caller's choice.
// CaricaParamDocCorrente does the same with the file name that belongs to the type.
bool CaricaParamDoc(const QString& nomeFile) {
  return CaricaParamDoc(TipoDocAttivo, BollettarioCorrente(), nomeFile);
}
bool CaricaParamDocCorrente() {
  return CaricaParamDoc(TipoDocAttivo, BollettarioCorrente(), NomeFileSysDoc(TipoDocAttivo));
}
bool AssegnaModuliStampa(bool moduliStandard) {
  return AssegnaModuliStampa(TipoDocAttivo, moduliStandard);
}
void ApplicaModuloPredefinito() {
  ApplicaModuloPredefinito(TipoDocAttivo);
}
void AttivaRitenutaTipoCorrente() {
  AttivaRitenutaTipo(TipoDocAttivo, BollettarioCorrente(), NomeFileSysDoc(TipoDocAttivo));
}
// The last argument tells whether the current header already carries contributions or withholding.
// Either total is enough: 0.0 and 20.0 give true, 0.0 and 0.0 give false. The test is for
// difference from zero, so a negative total such as -20.0 counts as well.
void VerificaRitenutaTipoCorrente() {
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  VerificaRitenutaTipo(TipoDocAttivo, BollettarioCorrente(), NomeFileSysDoc(TipoDocAttivo),
                       t.TotaleContrb != 0.0 || t.TotaleRitAcc != 0.0);
}
void CaricaUltimeScelteDoc() {
  CaricaUltimeScelteDoc(NomeFileSysDoc(TipoDocAttivo));
}

// --- Type.

bool TipoDocInInsieme(const InsiemeTipiDoc& insieme) {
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
  return AvvisoTipoNonCorrispondente(n, TipoDocAttivo);
}
QChar AvvisoTipoNonCorrispondenteLettera(QChar c) {
  return AvvisoTipoNonCorrispondenteLettera(c, TipoDocAttivo);
}
QString AvvisoTipoNonCorrispondenteTesto(const QString& s) {
  return AvvisoTipoNonCorrispondenteTesto(s, TipoDocAttivo);
}

// --- Series of the current type and the current header.

int SlotTipoBollettario() {
  return SlotTipoBollettario(TipoDocAttivo);
}
// Sets the series for the current type only, so TipoDocAttivo must already hold the intended type.
// Set in the other order, the series would be given to the type that was current before.
int ImpostaBollettario(int n) {
  return ImpostaBollettario(TipoDocAttivo, n);
}
// Takes the series as its letter and turns it into the index that ImpostaBollettario expects. The
// value ImpostaBollettario returns is dropped.
void ImpostaBollettarioDaTesto(const QString& testo) {
  ImpostaBollettario(IndiceBollettarioDaLettera(testo));
}
// The source of the series for all the wrappers in this file. It is asked again at each call with
// the type of that moment, so two calls around a change of TipoDocAttivo can give different
// series.
int BollettarioCorrente() {
  return BollettarioCorrente(TipoDocAttivo);
}
int BollettarioPredefinito() {
  return BollettarioPredefinito(TipoDocAttivo);
}
int NumeroBollettari() {
  return NumeroBollettari(TipoDocAttivo);
}
bool BollettarioUnico() {
  return BollettarioUnico(TipoDocAttivo);
}
// Series are counted from zero, so the last index is one less than their number: with 3 series it
// is 2.
int UltimoBollettario() {
  return NumeroBollettari() - 1;
}
QChar CarattereBollettario() {
  return LetteraBollettario(BollettarioCorrente());
}
// Depends on the series index alone: series 0 gives an empty text, any higher one a slash and its
// letter, whether or not the type has several series.
QString TestoSerieBollettario() {
  const int serie = BollettarioCorrente();
  return serie > 0 ? QStringLiteral("/") + LetteraBollettario(serie) : QString();
}
// Depends on the number of series and not on the index. With three series, series 0 also gets its
// slash and letter here, where TestoSerieBollettario gives nothing; with a single series the text
// is empty.
QString TestoSerieSeMultipla() {
  return BollettarioUnico() ? QString() : QStringLiteral("/") + CarattereBollettario();
}
// The strictest of the three forms, and the one without a slash: it needs both several series and
// an index above 0. With three series, series 0 gives an empty text and series 1 gives just its
// letter.
QString SuffissoBollettario() {
  const int serie = BollettarioCorrente();
  return !BollettarioUnico() && serie > 0 ? QString(LetteraBollettario(serie)) : QString();
}
QString NomeBollettario(int n) {
  return NomeBollettario(TipoDocAttivo, n);
}
QString TestoBollettarioTitolo() {
  return TestoBollettarioTitolo(TipoDocAttivo, BollettarioCorrente());
}
void AzzeraTestataDoc() {
  AzzeraTestataDoc(DocumentoCorrente);
}
void AzzeraDomandeRisposte() {
  AzzeraDomandeRisposte(DocumentoCorrente);
}
void DataCompetenzaDoc(int& giorno, int& mese, int& anno) {
  DataCompetenzaDoc(TestataDocAttiva.REC, giorno, mese, anno);
}

// --- Lists, names and file names.

void CaricaElencoDocumenti(ElemElencoDoc*& lista, int primoRec, int ultimoRec,
                           const QString& lettereSerie, bool azzera, bool leggiNoteCredito,
                           int codiceControparte, int primoAnno, int ultimoAnno,
                           int filtroTrasferito, int filtroMagazzino, int filtroStampato,
                           int filtroBit1, int filtroBit2, int filtroBit3, int filtroBit4,
                           int primaData, int ultimaData, const FiltroTestataDoc* filtroTestata,
                           LettoreTestateElenco* lettore) {
  // The walk moves the editor's own state: with letters "AC" and years 2021 to 2023, the series of
  // letter C and the year 2023 are current afterwards. A caller that must stay on its document
  // saves the context before the call and restores it after.
  CaricaElencoDocumenti(TipoDocAttivo, lista, primoRec, ultimoRec, lettereSerie, azzera,
                        leggiNoteCredito, codiceControparte, primoAnno, ultimoAnno,
                        filtroTrasferito, filtroMagazzino, filtroStampato, filtroBit1, filtroBit2,
                        filtroBit3, filtroBit4, primaData, ultimaData, filtroTestata, lettore,
                        &TestataDocAttiva);
  // The last year and series walked stay current, as when the walk made each one current.
  if (!lettereSerie.isEmpty())
    ImpostaBollettario(IndiceBollettarioDaLettera(lettereSerie.right(1)));
  // A range whose first year is later than its last walks no year, so the current year is kept:
  // 2021 to 2023 leaves 2023, while 2023 to 2021 changes nothing.
  if (primoAnno <= ultimoAnno) AnnoDocAttivo = ultimoAnno;
}
void AggiungiElemElenco(ElemElencoDoc*& lista, int numero, int recTestata, bool vendita,
                        int recDettaglio) {
  // The element's year and series are those current now, not parameters, so both have to be set
  // before an element of another year or series is added.
  AggiungiElemElenco(lista, AnnoDocAttivo, BollettarioCorrente(), numero, recTestata, vendita,
                     recDettaglio);
}
void CaricaRigheElenco(const ElemElencoDoc* lista, int primoAnno, int ultimoAnno,
                       const QString& lettereSerie) {
  // The rows go into the current document's list, although the documents they come from are those
  // of lista. Code that still needs the rows being edited has to keep them elsewhere first.
  CaricaRigheElenco(DocumentoCorrente.Righe, TipoDocAttivo, lista, primoAnno, ultimoAnno,
                    lettereSerie);
  // The last year and series walked stay current, as when the walk made each one current.
  if (!lettereSerie.isEmpty())
    ImpostaBollettario(IndiceBollettarioDaLettera(lettereSerie.right(1)));
  // The same guard as in CaricaElencoDocumenti: an empty range of years leaves the current year
  // alone, while the series depends only on lettereSerie being non-empty.
  if (primoAnno <= ultimoAnno) AnnoDocAttivo = ultimoAnno;
}
bool VerificaFiltroDoc(const QString& filtro, int domandeInUso, int numeriCampo, bool negaSecondo,
                       bool negaPrimo, bool esattoSecondo, bool esattoPrimo) {
  // In both pairs of switches the one for the second term comes before the one for the first. All
  // four are plain bools, so a swapped pair would still compile and silently change the filter.
  return VerificaFiltroDoc(TestataDocAttiva.REC, TipoDocAttivo, filtro, domandeInUso, numeriCampo,
                           negaSecondo, negaPrimo, esattoSecondo, esattoPrimo);
}
QString NomeTipoDocCorrente() {
  return NomeTipoDoc(TipoDocAttivo);
}
QString TitoloArchivioDoc() {
  return TitoloArchivioDoc(TipoDocAttivo);
}
QString TitoloArchivioDocTipo() {
  return TitoloArchivioDocTipo(DocumentoCorrente);
}
QString NomeTipoDocSottotipo(int sottotipo) {
  return NomeTipoDocSottotipo(TipoDocAttivo, sottotipo);
}
QString TitoloDocReso() {
  return TitoloDocReso(TipoDocAttivo);
}
QString TitoloDocNumero() {
  // The number comes from NumDocAttivo and the series from the type's current choice; the header
  // is passed beside them. All three have to belong to the same document for the title to be
  // right.
  return TitoloDocNumero(TestataDocAttiva.REC, NumDocAttivo, BollettarioCorrente());
}
QString TestoPivaCf() {
  return TestoPivaCf(TestataDocAttiva.REC);
}
QString TracciaDocCorrente() {
  return TracciaDocCorrente(DocumentoAttivoInSerie());
}
QString TestoFlagsDoc(int flags, const QString& testo) {
  return TestoFlagsDoc(TipoDocAttivo, flags, testo);
}
QString TestoRifEvasione(bool conParolaDoc, int flags) {
  return TestoRifEvasione(TipoDocAttivo, TestataDocAttiva.REC, conParolaDoc, flags);
}
int ColoreTipoDoc() {
  return ColoreTipoDoc(TipoDocAttivo);
}
QString SiglaExportDoc() {
  return SiglaExportDoc(TipoDocAttivo);
}
bool FlagTipoDoc(const QString& flags) {
  return FlagTipoDoc(TipoDocAttivo, flags);
}
void ImpostaFlagTipoDoc(QString& flags, bool valore) {
  ImpostaFlagTipoDoc(TipoDocAttivo, flags, valore);
}
bool TipoFEConsentito(int k) {
  return TipoFEConsentito(TestataDocAttiva.REC, k);
}
void AggiornaNumFattDaAlfa() {
  AggiornaNumFattDaAlfa(DocumentoCorrente);
}
void ImpostaNumeroAlfa(const QString& testo) {
  ImpostaNumeroAlfa(DocumentoCorrente, testo);
}
QString TestoSenzaBarreAcquisto(const QString& testo) {
  return TestoSenzaBarreAcquisto(TipoDocAttivo, testo);
}
void LogDocumento(const QString& testo) {
  LogDocumento(DocumentoAttivoInSerie(), testo);
}
QString RiferimentoLogDoc() {
  return RiferimentoLogDoc(DocumentoAttivoInSerie());
}
// Splits a reference into four parts but returns only two of them, numero and resto. The year and
// the series are applied to the editor instead, so calling this changes which document is current
// even if the caller ignores the results. NumDocAttivo is not set: the number is left to the
// caller as text.
void LeggiRiferimentoDoc(const QString& testo, QString& numero, QString& resto) {
  QString anno;
  QString serie;
  ScomponiRiferimentoDoc(testo, numero, anno, resto, serie);
  const int a = ConvertiInteroAvvisa(anno);
  // Only a positive year replaces the current one; when the conversion gives zero or less, the
  // reference is taken to be in the year already chosen.
  if (a > 0) AnnoDocAttivo = a;
  // Unlike the year, the series text is passed on without a test, so the index for an empty text
  // is whatever IndiceBollettarioDaLettera gives. The type is not part of the reference: the
  // series is set for the type already current.
  ImpostaBollettarioDaTesto(serie);
}
QString PrefissoImpTipo() {
  // This prefix depends on both type and series, whereas PrefissoRisTipo below depends on the type
  // alone. Names built on it therefore need the right series chosen first.
  return PrefissoImpTipo(TipoDocAttivo, BollettarioCorrente());
}
QString PrefissoRisTipo() {
  return PrefissoRisTipo(TipoDocAttivo);
}
QString NomeFileRisposte(int n) {
  return NomeFileRisposte(TipoDocAttivo, BollettarioCorrente(), n);
}
QString NomeFileDatiEmail() {
  return NomeFileDatiEmail(DocumentoAttivoInSerie());
}
QString NomeTabellaFasi(int n) {
  return NomeTabellaFasi(TipoDocAttivo, n);
}
QString PrefissoKeyTipo() {
  return PrefissoKeyTipo(TipoDocAttivo);
}
QString ChiaveDocTesto() {
  return ChiaveDocTesto(DocumentoAttivoInSerie());
}
QString NomeTabellaNomiDoc() {
  return NomeTabellaNomiDoc(TipoDocAttivo, BollettarioCorrente());
}
QString NomeFileFotoDoc(int n) {
  return NomeFileFotoDoc(DocumentoAttivoInSerie(), n);
}
QString NomeAllegatoDocCartella(const QString& cartella, const QString& estensione, int k) {
  return NomeAllegatoDocCartella(DocumentoAttivoInSerie(), cartella, estensione, k);
}
// The short form fixes numeroConSpazi to false; the two-argument form leaves that choice to the
// caller. Both end in the same store routine, so a name written with one setting has to be looked
// up with the same setting.
QString NomeFileDocumento(int copia) {
  return NomeFileDocumento(DocumentoAttivoInSerie(), copia, false);
}
QString NomeFileDocumento(int copia, bool numeroConSpazi) {
  return NomeFileDocumento(DocumentoAttivoInSerie(), copia, numeroConSpazi);
}
QString TestoRifDocBreve(const QString& nomeTipo, const QString& numero, const QString& data) {
  // Only the series is taken from the editor. The type's name, the number and the date are the
  // caller's texts, so they can describe a document other than the current one.
  return TestoRifDocBreve(BollettarioCorrente(), nomeTipo, numero, data);
}
QString TitoloPeriodo(const QString& da, const QString& a, int tipo) {
  return TitoloPeriodo(DocumentoAttivoInSerie(), da, a, tipo);
}

// --- Texts of the current header.

QString TestoScadenzeDoc(int larghezza) {
  return TestoScadenzeTestata(TestataDocAttiva.REC, larghezza);
}
QString TestoDateScadenzeDoc(int larghezza) {
  return TestoDateScadenzeTestata(TestataDocAttiva.REC, larghezza);
}
QString ElencoRateDoc(int tipoPagamento) {
  return ElencoRateDoc(DocumentoCorrente, tipoPagamento);
}
void OrdinaDomandeUsate(bool tipo) {
  OrdinaDomandeUsate(DocumentoCorrente, tipo);
}
bool EspandiRisposteDoc(const RecArchivio* archivio, int n) {
  return EspandiRisposteDoc(DocumentoCorrente, archivio, n);
}
QString SostituisciCampiDoc(const QString& testo) {
  return SostituisciCampiDoc(DocumentoCorrente, testo);
}
QString EspandiTestoDoc(const RecArchivio* archivio, const ELEM* articolo, const QString& codice,
                        const QString& testo) {
  return EspandiTestoDoc(DocumentoCorrente, archivio, articolo, codice, testo);
}
QString TestoDataDoc() {
  return TestoDataDoc(DocumentoCorrente);
}
QString TestoDataRegistrazioneDoc() {
  return TestoDataRegistrazioneDoc(DocumentoCorrente);
}
QString TestoNumeroDoc() {
  return TestoNumeroDoc(DocumentoCorrente);
}
QString TestoRicercaTestata() {
  return TestoRicercaTestata(DocumentoCorrente);
}
QString NomeIntestatarioDoc() {
  return NomeIntestatarioDoc(TestataDocAttiva.REC);
}
QString NomeIntestatarioDocSemplice() {
  return NomeIntestatarioDocSemplice(DocumentoCorrente);
}
QString NomeIntestatarioDocScelto(bool normalizzato) {
  return NomeIntestatarioDocScelto(DocumentoCorrente, normalizzato);
}
QString NomeIntestatarioDocPerData() {
  return NomeIntestatarioDocPerData(DocumentoCorrente);
}
void DividiNomeCognomeDoc(QString& primo, QString& secondo) {
  DividiNomeCognomeDoc(DocumentoCorrente, primo, secondo);
}
double TotaleDocumentoLordo() {
  return TotaleDocumentoLordo(DocumentoCorrente);
}
double TotaleDocumentoConRitenute() {
  return TotaleDocumentoConRitenute(DocumentoCorrente);
}
QString TestoRifDocumento() {
  return TestoRifDocumento(DocumentoAttivoInSerie());
}
QString SiglaRifDocumento(bool pagamento) {
  return SiglaRifDocumento(DocumentoAttivoInSerie(), pagamento);
}
QString SiglaRifPerTipo(int tipo) {
  return SiglaRifPerTipo(DocumentoAttivoInSerie(), tipo);
}
QString TagAnagraficaDoc(int tipoMovimento) {
  return TagAnagraficaDoc(tipoMovimento, TestataDocAttiva.REC);
}
void AccodaNumeroElenco(bool finale) {
  AccodaNumeroElenco(DocumentoCorrente, finale);
}

// --- Checks.

bool EsisteRigaSenzaPrezzo() {
  return EsisteRigaSenzaPrezzo(DocumentoCorrente.Righe);
}
void AvvisoClienteSenzaPiva(bool avvisa) {
  AvvisoClienteSenzaPiva(avvisa, TipoDocAttivo, AnnoDocAttivo, TestataDocAttiva.REC);
}
bool AttendiDocumentoLibero(QString& nomeBlocco, bool successivo) {
  return AttendiDocumentoLibero(DocumentoAttivoInSerie(), nomeBlocco, successivo);
}
void ControllaSegniNotaCredito() {
  ControllaSegniNotaCredito(DocumentoCorrente);
}
int CriterioDuplicatiDoc() {
  return CriterioDuplicatiDoc(TipoDocAttivo);
}

// --- Type names and list items.

void RiempiTipiDocumento(QComboBox& elenco) {
  RiempiTipiDocumento(elenco, TipoDocAttivo);
}
QString NomeDocMarcato() {
  return NomeDocMarcato(DocumentoCorrente);
}
QString EstraiDocumentoDaLista(QString& lista) {
  // The starting values mean "not given". Zero serves for the year, but not for the series, where
  // 0 is a valid index, hence -1.
  int anno = 0;
  int serie = -1;
  const QString numero = EstraiDocumentoDaLista(lista, anno, serie);
  // Each part is applied only if the item supplied it. An item giving year 2023 and no series
  // changes just the year; one giving series 0 and no year selects series 0 and keeps the year. As
  // in LeggiRiferimentoDoc, the number goes back as text and NumDocAttivo stays as it was.
  if (anno > 0) AnnoDocAttivo = anno;
  if (serie >= 0) ImpostaBollettario(serie);
  return numero;
}

// --- Row services, deposits, mail texts, row columns and e-invoice names.

bool EliminaRigheDettaglio(int criterio, bool avvisa) {
  return EliminaRigheDettaglio(DocumentoCorrente.Righe, criterio, avvisa);
}
bool EliminaRigheMarcate(int modo, bool evaso, const QString& lettere) {
  return EliminaRigheMarcate(DocumentoCorrente, modo, evaso, lettere);
}
// Works on a list supplied by the caller, while the overload above works on the current document.
// The type still comes from the editor, so the given rows are judged by the rules of
// TipoDocAttivo, even if they were read from a document of another type.
bool EliminaRigheMarcate(RigheDocumento& righe, int modo, bool evaso, const QString& lettere) {
  return EliminaRigheMarcate(TipoDocAttivo, righe, modo, evaso, lettere);
}
bool TestoMarcato(const QString& testo, int modo) {
  return TestoMarcato(TipoDocAttivo, testo, modo);
}
double TotaleQtaRighe(bool menoEvaso) {
  return TotaleQtaRighe(DocumentoCorrente.Righe, menoEvaso);
}
void TogliQtaEvasaRighe() {
  TogliQtaEvasaRighe(DocumentoCorrente.Righe);
}
void InvertiSegnoRighe() {
  InvertiSegnoRighe(DocumentoCorrente.Righe);
}
int RaggruppaEsenzioneConai(RecArchivio* clienti, ELEM* cliente) {
  return RaggruppaEsenzioneConai(DocumentoCorrente, clienti, cliente);
}
void CalcolaEsenzioneConai(RecArchivio* clienti, ELEM* cliente) {
  CalcolaEsenzioneConai(DocumentoCorrente, clienti, cliente);
}
void CalcolaEsenzioneConai() {
  CalcolaEsenzioneConai(DocumentoCorrente);
}
bool CalcolaCauzioni() {
  return CalcolaCauzioni(DocumentoCorrente);
}
bool LeggiDatiEmail(const QString& nomeFile, QString& oggetto, QString& corpo) {
  return LeggiDatiEmail(TipoDocAttivo, nomeFile, oggetto, corpo);
}
bool EvasioneParzialeAttiva() {
  return EvasioneParzialeAttiva(TipoDocAttivo);
}
bool ColliComeEvaso() {
  return ColliComeEvaso(TipoDocAttivo);
}
QString EtichettaColonnaColli(const QString& etichettaEvaso, const QString& etichettaColli) {
  return EtichettaColonnaColli(TipoDocAttivo, etichettaEvaso, etichettaColli);
}
int FormatoTestoColonnaColli() {
  return FormatoTestoColonnaColli(TipoDocAttivo);
}
int FormatoColonnaColli() {
  return FormatoColonnaColli(TipoDocAttivo);
}
QString ProgressivoNomeFileFE(int invio) {
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  // The numbers are taken from the header (NumDoc and NUM_FATT), not from NumDocAttivo, while year
  // and series come from the editor. The header must therefore be read or filled in before the
  // name is built.
  return ProgressivoNomeFileFE(AnnoDocAttivo, BollettarioCorrente(), t.NumDoc, t.NUM_FATT, invio);
}
QString ProgressivoInvioFE(const QString& identificativo) {
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  return ProgressivoInvioFE(identificativo, AnnoDocAttivo, BollettarioCorrente(), t.NumDoc,
                            t.NUM_FATT);
}
void ImpostaStatoUscita(int bit, bool& cambiato) {
  ImpostaStatoUscita(TestataDocAttiva.REC, bit, cambiato);
}
QString NomeFileFatturaXml() {
  // The header alone is not enough for the name: the year is passed beside it from AnnoDocAttivo,
  // so both must refer to the same document.
  return NomeFileFatturaXml(TestataDocAttiva.REC, AnnoDocAttivo);
}

// --- Rows.

void InserisciRigaInTesta(ARTC* riga) {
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
// The pointer is taken by reference, so the store routine can change the caller's own variable.
// Any other copy of that pointer is not updated and must not be used after the row has been
// removed.
void EliminaRiga(ARTC*& riga) {
  EliminaRiga(DocumentoCorrente.Righe, riga);
}
// Acts on the row list alone: type, year, number, header and key of the current document stay as
// they are. Pointers to rows taken earlier must not be used afterwards.
void LiberaRigheDoc() {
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
  return NomeFileDoc(DocumentoAttivoInSerie(), estensione, specchio);
}
QString NomeFileStringheDoc(bool specchio) {
  return NomeFileStringheDoc(DocumentoAttivoInSerie(), specchio);
}
void AzzeraChiaveDoc() {
  // Writes through the reference, so the key inside the current document is replaced in place. The
  // header and the rows are not touched, and NumDocAttivo keeps its number.
  ChiaveDocAttiva = ChiaveDocAzzerata();
}
bool ScriviTestataRec(platform::FileDati& file, qint64 n, FileRec_TestFatt2v& testata,
                      const QString& nomeFileStr, std::int32_t primoCatena) {
  // The header written is the one given, but the number passed with it is the current document's.
  // When testata belongs to another document, NumDocAttivo has to be set to that document's number
  // before the call.
  return ScriviTestataRec(file, n, testata, nomeFileStr, primoCatena, NumDocAttivo);
}

// --- Reading and saving.

int SlotMultiUtDoc() {
  return SlotMultiUtDoc(DocumentoAttivoInSerie());
}
// The lock is asked for with the document as it stands now, and SbloccaArchivioDoc later passes it
// as it stands then. Type, year and series should be the same at both calls; code that changes
// them in between restores them before unlocking.
bool BloccaArchivioDoc() {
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
  // Reads into the current document itself, so rows still being edited are at stake: azzeraLista
  // is the caller's choice about the list already there. The returned text is the store routine's
  // own result, passed on unchanged.
  return LeggiDettaglioCorrente(DocumentoAttivoInSerie(), azzeraLista, blocca, segnala, specchio);
}
// The name does not match the store routine of the same name: this one reads key and header only.
// Code that goes on to use the rows needs LeggiDocumentoCompleto, or LeggiDettaglioCorrente after
// this.
bool LeggiDocumento() {
  return LeggiChiaveETestata(DocumentoAttivoInSerie());
}
// This is the wrapper that reaches the store's LeggiDocumento. Renaming the inner call to match
// the wrapper above would change what is read.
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
  // Reports in two ways: the returned bool, and riuscito, a pointer the caller supplies, which is
  // handed to the store as it is.
  return ScriviDettaglioDoc(DocumentoAttivoInSerie(), controlla, blocca, specchio, segnala,
                            riuscito);
}
bool SalvaDocumento() {
  return SalvaDocumento(DocumentoAttivoInSerie());
}
// On the saving side the names do match the store: SalvaDocumento and SalvaDocumentoCompleto each
// call the routine of the same name, unlike the two reading wrappers above. Only this one lets the
// caller choose the check.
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
// Takes packed rows prepared by the caller, while the document passed with them still tells whose
// rows they are. The current document must therefore be the one the rows were packed from.
void ScriviStoricoRighe(const RigheImpaccate& righe) {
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
  // The document is passed by reference, so a number the store assigns to it is seen at once
  // through NumDocAttivo. Code that needs the number it had before must copy it first.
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
  // Besides the document, the numbering in force at this moment is passed, obtained from
  // NumerazioneCaricata() and not from the document.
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
  // The calculation works on the current document itself, so totals written to its header show
  // immediately in TestataDocAttiva and in the wrappers below that read it. Those wrappers do not
  // recalculate: after a change to the rows, this has to run before they are asked.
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
void AvvisoGiacenza(const QString& codice) {
  AvvisoGiacenza(DocumentoAttivoInSerie(), codice);
}
void CercaAnagraficaDoc(RecArchivio* contesto, int codice, bool perNome) {
  CercaAnagraficaDoc(DocumentoCorrente, contesto, codice, perNome);
}

// --- Row codes and the import of rows.

bool ApplicaRigheNoteInterne() {
  return ApplicaRigheNoteInterne(DocumentoCorrente);
}
QString ElencoOrdiniCitati() {
  // The list is kept in OrdiniCitatiDoc as well as returned, so calling this replaces the list of
  // the previous call. Code that reads OrdiniCitatiDoc directly sees the rows as they were at the
  // last call, not as they are now.
  return OrdiniCitatiDoc = ElencoOrdiniCitati(DocumentoCorrente.Righe);
}
void AggiungiPrefissoCodici(const QString& prefisso) {
  AggiungiPrefissoCodici(DocumentoCorrente.Righe, prefisso);
}
bool ImportaDettaglioDaFile(const QString& file, const QString& separatore,
                            const QString& qualificatore, double sconto1, int codifica, int listino,
                            int sconto2, int sconto3, int modoSconto, int tipoSconto, bool vendita,
                            bool scontiSommati) {
  // The first discount is a double and comes before codifica and listino; the second and third are
  // integers and follow them. The integers in a row convert freely into one another, so an
  // argument out of place would still compile.
  return ImportaDettaglioDaFile(DocumentoCorrente, file, separatore, qualificatore, sconto1,
                                codifica, listino, sconto2, sconto3, modoSconto, tipoSconto,
                                vendita, scontiSommati);
}

// --- Access.

bool AccessoDocumento() {
  return AccessoDocumento(TestataDocAttiva.REC);
}
bool AccessoDocumentoAvvisa() {
  return AccessoDocumentoAvvisa(DocumentoCorrente);
}

// --- The XML export's sub-type letter.

QString SottotipoDocXml() {
  return SottotipoDocXml(DocumentoCorrente);
}

// --- Look-ups.

bool DocEsistente() {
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
  // Year and series are moved before the exchange and are not put back, whatever it returns. With
  // a = 0, b = 2 and anno = 2023 the editor is left on series 2 of 2023, even if the result is
  // false. NumDocAttivo is not changed.
  AnnoDocAttivo = anno;
  ImpostaBollettario(b);
  return ScambiaBollettari(TipoDocAttivo, a, b, anno);
}

// --- The document's files.

QString NomeFileNotaDoc() {
  return NomeFileNotaDoc(DocumentoAttivoInSerie());
}
QString NomeFileFirmaDoc(int numero) {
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
  // Type and series are both passed, so the same text gives a name tied to the series chosen at
  // the time of the call.
  return NomeConTipoDoc(TipoDocAttivo, BollettarioCorrente(), testo);
}
QString NomeArchivioStorico() {
  return NomeArchivioStorico(TipoDocAttivo);
}
bool ArchiviaFileImportato(const QString& percorso, bool elimina) {
  return ArchiviaFileImportato(TipoDocAttivo, percorso, elimina);
}
bool CartellaDocumento(const QString& testo, QString& cartella, bool crea) {
  return CartellaDocumento(DocumentoAttivoInSerie(), testo, cartella, crea);
}

// --- The editor's context.

void SalvaContestoDoc(ContestoDoc& contesto) {
  // Keeps just the four values that identify a document. The header, the key and the rows are not
  // saved, so after a restore they have to be read again if other work has replaced them in the
  // meantime.
  contesto.TipoDoc = TipoDocAttivo;
  contesto.AnnoDoc = AnnoDocAttivo;
  contesto.Bollettario = BollettarioCorrente();
  contesto.NumDoc = NumDocAttivo;
}

void RipristinaContestoDoc(const ContestoDoc& contesto) {
  // Must come first, because the series set at the end goes to the type current then. Suppose type
  // 6 with series 1 was saved and type 1 with series 2 was used since: the restore selects type 6
  // and gives it series 1, while type 1 keeps series 2.
  TipoDocAttivo = contesto.TipoDoc;
  AnnoDocAttivo = contesto.AnnoDoc;
  NumDocAttivo = contesto.NumDoc;
  // After the type, so that the series lands in the restored type's slot.
  ImpostaBollettario(contesto.Bollettario);
}

// The fuller form of SalvaContestoDoc: header and key are copied too, so they return without
// reading the store again. The rows are not part of it, and code that loads other rows in between
// must save or reread them itself.
void SalvaContestoDocAus(RecParamDocAus& contesto) {
  contesto.Tp12345 = TipoDocAttivo;
  contesto.AnnoDoc = AnnoDocAttivo;
  contesto.NumBoll = BollettarioCorrente();
  contesto.NumDoc = NumDocAttivo;
  contesto.LetRec_TestFatt_Aus = TestataDocAttiva;
  contesto.LETKEY_TESTFATT_Aus = ChiaveDocAttiva;
}

void RipristinaContestoDocAus(const RecParamDocAus& contesto) {
  TipoDocAttivo = contesto.Tp12345;
  AnnoDocAttivo = contesto.AnnoDoc;
  NumDocAttivo = contesto.NumDoc;
  // Has to follow the assignment of the type above, since the series is stored for whichever type
  // is current. The document's own Bollettario field is not written here; it is brought up to date
  // at the next DocumentoAttivoInSerie.
  ImpostaBollettario(contesto.NumBoll);
  // Header and key are assigned whole, so changes made to either since the save are lost. They are
  // put back together because a header from one document beside the key of another would describe
  // no real document.
  TestataDocAttiva = contesto.LetRec_TestFatt_Aus;
  ChiaveDocAttiva = contesto.LETKEY_TESTFATT_Aus;
}

bool AggiornaScadenzeDocumento(const QString& testoScadenze, const QString& nome,
                               const QString& numeroDoc, const QString& suffisso,
                               const QString& notePagamento, double moltiplicatore, int giorno,
                               int mese, int anno, bool emissione, bool pagato, int scadenzario,
                               int dataPagamento) {
  // The document only says which one the due dates belong to; the text of the due dates, the name,
  // the number and the date come from the caller. They are not compared here with the current
  // header, so the caller must take them from the same document.
  return AggiornaScadenzeDocumento(DocumentoAttivoInSerie(), testoScadenze, nome, numeroDoc,
                                   suffisso, notePagamento, moltiplicatore, giorno, mese, anno,
                                   emissione, pagato, scadenzario, dataPagamento);
}

}  // namespace qo
