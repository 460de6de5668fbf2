/*
 * Makes new documents out of existing ones: transfers to another type, duplicates within a type,
 * or plain copies. EseguiTrasferimento runs a Motore, which loads the parameters of both types,
 * collects and orders the candidate sources, and then either copies them one by one or repeats
 * Passo, each pass merging one group of sources into a destination. Parameters are globals that
 * each load overwrites, so the order of the loads matters and snapshots are kept. A pass holds
 * locks on its sources until they are marked, and writes destination and marks as one act. Results
 * gather in esito_, whose last number also supplies the next one.
 */
#include "document_output/transfer/document_transfer.h"

#include "document_output/transfer/transfer_selection_window.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/document_row_services.h"
#include "documents/store/document_totals.h"
#include "documents/store/files/document_lookups.h"
#include "documents/store/store_files.h"
#include "documents/store/texts/document_checks.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "einvoice/data/einvoice_document_data.h"
#include "foundation/dates/dates.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/settings/document_type_names.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/placeholder.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "warehouse/document_stock_services.h"

#include <algorithm>
#include <optional>

namespace qo {

namespace {

struct DefTipo {
  int origine;
  int destinazione;
};
// The index is the kind of transfer, which the code below also tests as plain numbers, so entries
// must not be moved. Pairs with two equal types, at 6 to 9 and 13 to 15, are the duplications; for
// instance 5 goes from type 2 to type 1.
constexpr DefTipo TabellaTipi[NumTipiTrasferimento] = {
    {4, 3}, {4, 2}, {4, 1}, {3, 2}, {3, 1}, {2, 1}, {4, 4}, {3, 3},
    {2, 2}, {1, 1}, {7, 6}, {7, 5}, {6, 5}, {7, 7}, {6, 6}, {5, 5}};

bool KindIn(int k, std::initializer_list<int> kinds) {
  return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
}

// Only the selection comes ready to use. GestioneDocumento and MostraRighe have to be installed
// through ServiziTrasferimenti before they can do their work.
ServiziTrasferimento ServiziPredefiniti() {
  ServiziTrasferimento s;
  s.GestioneDocumento = [](int tipo, int anno, int serie, int numero, int passo) {
    QO_SERVIZIO_NON_INSTALLATO("GestioneDocumento", tipo, anno, serie, numero, passo);
  };
  s.Selezione = SelezionaDocumentiDaTrasferire;
  s.MostraRighe = [](platform::Griglia&, Documento& d) {
    QO_SERVIZIO_NON_INSTALLATO("MostraRigheDocumenti", d.Tipo, d.Numero);
  };
  return s;
}

// Created at the first call and returned by reference, so an assignment to its members replaces a
// service for all later runs.
ServiziTrasferimento& Servizi() {
  static ServiziTrasferimento servizi = ServiziPredefiniti();
  return servizi;
}

// The effective transfer parameters of a run.
struct Parametri {
  // Where the references to the sources go: 0 puts them in text rows after all the rows, 1 in a
  // text row before each source's rows, 2 in the additional answer numbered by riga, and 3 leaves
  // them out.
  int riferimenti = 3;
  int riga = 0;
  // Where the new document's additional answers come from: 1 takes those of the last source
  // merged, 2 leaves them blank, and other values take the destination's defaults, which 3 also
  // fills from the counterpart's record.
  int datiAggiuntivi = 1;
  bool raggruppaArticoli = false;
  bool senzaMisure = false;
  bool conDescrizione = false;
  bool raggruppaDestinatari = false;
  bool soloNumero = false;
  QString nomeDoc;
  int senzaCodice = 0;
};

// What a run keeps of the destination type's parameters.
struct ParametriDestinazione {
  QString nomeDoc;
  bool notaCredito = false;
  int immediatoDifferito = 0;
  int documentoElettronico = 0;
  DomandeDoc domande{};
  DomandeDoc risposte{};
  Parametri trasf;
};

// Takes a snapshot of the loaded globals, because the next CaricaParamDoc replaces them with those
// of another type.
Parametri ParametriCaricati() {
  Parametri p;
  p.riferimenti = RiferimentiTrasf;
  p.riga = RigaRiferimentiTrasf;
  p.datiAggiuntivi = DatiAggiuntiviTrasf;
  p.raggruppaArticoli = RaggruppaArticoliTrasf;
  p.senzaMisure = RaggruppaSenzaMisure;
  p.conDescrizione = RaggruppaConDescrizione;
  p.raggruppaDestinatari = RaggruppaDestinatari;
  p.soloNumero = SoloNumeroTrasf;
  p.nomeDoc = NomeDocumento;
  p.senzaCodice = RaggruppamentoArticoli;
  return p;
}

// Loads the parameter set of a type and series (the current document is left alone).
ParametriDestinazione CaricaParametriTipo(int tipo, int serie) {
  // The set stays loaded in the globals after the return. Code that reads them directly therefore
  // depends on which type was loaded last.
  CaricaParamDoc(tipo, serie, NomeFileSysDoc(tipo, serie));
  ParametriDestinazione d;
  d.nomeDoc = NomeDocumento;
  d.notaCredito = NotaCreditoIniz;
  d.immediatoDifferito = ImmediatoDifferito;
  d.documentoElettronico = DocumentoElettronicoIniz;
  for (int i = 1; i <= NumDomandeDoc; ++i) {
    d.domande[i] = NomeDatoAggiuntivo[i];
    d.risposte[i] = RispostaDatoAggiuntivo[i];
  }
  d.trasf = ParametriCaricati();
  return d;
}

// The ticked series come out from the highest to the lowest, so back() is the lowest one, and its
// parameters stand for all the sources. With series 0 and 2 ticked the list is {2, 0}. It is never
// empty: with nothing ticked series 0 is used.
std::vector<int> SerieOrigine(const OpzioniTrasferimento& o) {
  if (o.RadioGroup_DaVisibile) return {std::clamp(o.RadioGroup_Da, 0, NumSerieDoc - 1)};
  std::vector<int> spuntate;
  for (int s = NumSerieDoc - 1; s >= 0; --s)
    if (o.CheckListBox_Boll[static_cast<std::size_t>(s)]) spuntate.push_back(s);
  if (spuntate.size() > 1) return spuntate;
  if (spuntate.empty()) return {0};
  return spuntate;
}

// The year of the destination date counts only when its control is visible and valid; otherwise
// the year chosen for the run applies. The year selects the store that is written to.
int AnnoDestinazione(const OpzioniTrasferimento& o) {
  return o.DateTimePicker3Visibile && o.DateTimePicker3.isValid() ? o.DateTimePicker3.year()
                                                                  : o.SpinEdit4_Anno;
}

int SerieDestinazione(const OpzioniTrasferimento& o) {
  return o.RadioGroupAVisibile ? std::clamp(o.RadioGroupA, 0, NumSerieDoc - 1) : 0;
}

// A document number as the messages write it: thousands separators, a leading "0" below 10.
QString NumeroMessaggio(int n) {
  return n >= 0 && n < 10 ? QStringLiteral("0") + QString::number(n) : InteroInTesto(n);
}

// Kinds 5, 8, 12 and 14 start from types 2 and 6, whose transferred mark is TrasfIncass; the other
// kinds use ScaricatoMag, where any value but zero counts as marked. Passo writes the same two
// fields, so both places must agree.
bool Marcato(int tipoTrasf, const FILEKEY_TESTFATT2f& k) {
  return KindIn(tipoTrasf, {5, 8, 12, 14}) ? k.TrasfIncass : k.ScaricatoMag != 0;
}

// The key of a document number of a store, read under its shared lock; a cleared key when
// the record is beyond the file or the file is missing. Nothing when the store could not be
// locked or read.
std::optional<FILEKEY_TESTFATT2f> ChiaveNumero(int tipo, int anno, int serie, int numero) {
  FILEKEY_TESTFATT2f chiave = ChiaveDocAzzerata();
  // A negative counterpart makes the key read as free, which is what the caller gets for a number
  // beyond the end of the file or for a store that has no file yet.
  chiave.REC.NOMECLIFATT = -1;
  const QString nome = NomeFileDoc(tipo, anno, serie, QStringLiteral("KEY"), false);
  // A true result means that the lock was not obtained. The caller treats the missing key as a
  // number in use.
  if (BloccaArchivioDoc(tipo, anno, serie)) return std::nullopt;
  bool ok = true;
  if (platform::EsisteFile(nome)) {
    platform::FileDati file;
    if (file.Apri(nome, platform::FileDati::Modo::Lettura)) {
      if (numero >= 0 && numero < NumeroRecord(file, DimRecKeyDoc))
        ok = LeggiChiaveRec(file, numero, chiave);
      file.Chiudi();
    } else {
      ok = false;
    }
    platform::LeggiRisultatoIO();
  }
  // Reached on every path after the lock was taken, also when the file did not open, so the store
  // is not left locked.
  SbloccaArchivioDoc(tipo, anno, serie);
  if (!ok) return std::nullopt;
  return chiave;
}

// The lock's name is the document's text key, which is built from these four fields alone; a
// document filled with just them is enough, and nothing is read from the store.
QString NomeBloccoDocumento(int tipo, int anno, int serie, int numero) {
  Documento doc;
  doc.Tipo = tipo;
  doc.Anno = anno;
  doc.Bollettario = serie;
  doc.Numero = numero;
  return ChiaveDocTesto(doc);
}

// Rows of reference texts appended to a row list.
void AccodaRigheTesto(RigheDocumento& righe, const QStringList& pezzi) {
  for (const QString& pezzo : pezzi) {
    // The row is handed to the list by AccodaNodo and not freed here.
    auto* riga = new ARTC;
    AzzeraRiga(*riga);
    riga->REC.IVA3 = 0;
    riga->REC.DSCR = pezzo;
    righe.AccodaNodo(riga);
  }
}

void AppendiRighe(RigheDocumento& destinazione, const RigheDocumento& origine) {
  for (const ARTC& riga : origine) destinazione.Accoda(riga);
}

bool PrezzoZeroNelleRighe(const RigheDocumento& righe) {
  // Only rows with an article code and a quantity count. Text rows, such as the references to the
  // sources, have no code and raise no warning.
  for (const ARTC& r : righe)
    if (!r.REC.CodArt.trimmed().isEmpty() && r.REC.QTA1 != 0.0 && r.REC.PRZ == 0.0) return true;
  return false;
}

// Moves the committed quantities by kind. In field 47, making a type 3 document (kinds 0 and 7)
// adds and turning one into another type (3 and 4) subtracts; in field 49, kinds 10 and 11
// subtract and 13 adds. Turning a type 3 document with 5 pieces into an invoice thus takes those 5
// off again. Other kinds change nothing.
void AggiornaImpegnatoTrasf(int tipoTrasf, RigheDocumento& righe) {
  if (!QtaImpegnataOk) return;
  if (CampoArticoliAttivo(47)) {
    if (KindIn(tipoTrasf, {0, 7})) AggiornaImpegnato(righe, 47, 1);
    if (KindIn(tipoTrasf, {3, 4})) AggiornaImpegnato(righe, 47, -1);
  }
  if (CampoArticoliAttivo(49)) {
    if (KindIn(tipoTrasf, {10, 11})) AggiornaImpegnato(righe, 49, -1);
    if (tipoTrasf == 13) AggiornaImpegnato(righe, 49, 1);
  }
}

// The bills of materials of the rows duplicated, on the rows given.
void CopiaDistinteRighe(RigheDocumento& righe) {
  AzzeraRifDistintaRighe(righe, true);
  DuplicaDistinteRighe(righe);
}

// The printed number of a new document of the destination: from its number when the type
// numbers automatically, else none.
void AzzeraNumeroFattura(Documento& d) {
  // The type, series and number must already be set. The numbering is looked up from the first
  // two, and the header comment above ties the printed number to the third.
  const NumerazioneTipoDoc numerazione = NumerazioneTipo(d.Tipo, d.Bollettario);
  if (numerazione.Inizializza) {
    AssegnaNumeroFiscale(d, numerazione);
  } else {
    d.Testata.REC.NUM_FATT = 0;
    d.Testata.REC.ALFN_FATT2.clear();
  }
}

// Every mark that a stored document gathers after it was made: output, e-invoice delivery,
// collection and postings. A copy or a new document starts without them.
void AzzeraStatiDocumentoNuovo(Documento& d) {
  // The marks are kept twice, in the header and in the key. Both are cleared, since the collection
  // of sources judges a document by its key alone and would otherwise take the new one for already
  // transferred.
  Rec_TestFatt2v& t = d.Testata.REC;
  t.StampatoDoc3 = 0;
  t.TrasfIncass = false;
  t.ScaricatoMag = 0;
  t.IncG = t.IncM = t.IncA = 0;
  t.ImpIncasso = 0.0;
  t.TipoIncasso.clear();
  t.sRegPnotaDoc2.clear();
  t.StatoFE = 0;
  d.Chiave.StampatoDoc3 = 0;
  d.Chiave.TrasfIncass = false;
  d.Chiave.ScaricatoMag = 0;
}

// Detaches the document from the stored one it was copied from: without record numbers it is no
// longer tied to the old header and rows. The key's counterpart is taken from the header, so the
// header must have its final one by now. The note and the archived files stay with the source.
void RendiNuovo(Documento& d) {
  d.Chiave.REC.NUMRECTEST = NessunRecordDoc;
  d.Chiave.REC.NUMRECDETT3 = NessunRecordDoc;
  d.Chiave.STATO1 = 'N';
  d.Chiave.REC.NOMECLIFATT = d.Testata.REC.NOMECLIFATT;
  d.Nota.clear();
  d.FileArchiviati.clear();
}

// The number a document shows, by its own type's numbering.
QString NumeroStampa(const Rec_TestFatt2v& t, bool alfanumerico) {
  return alfanumerico ? t.ALFN_FATT2 : NumeroDueCifreVuoto(t.NUM_FATT);
}

// Packs year, number and series into one text, in that order: number 15 of series 0 becomes the
// year followed by "|15|0|". Esegui splits it again by position, so the order must match there.
QString Triplo(const Documento& d) {
  return QString::number(d.Anno) + QLatin1Char('|') + QString::number(d.Numero) + QLatin1Char('|') +
         QString::number(d.Bollettario) + QLatin1Char('|');
}

RecArchivio* ArchivioControparte(int tipoTrasf) {
  return FornitoriTrasf(tipoTrasf) ? ArchivioFornitori : ArchivioClienti;
}

// Gives null for a missing archive, a negative code or a code not found. CampoControparte turns
// that into an empty text, so a test on a field simply fails for an unknown counterpart.
ELEM* ElementoControparte(int tipoTrasf, std::int32_t codice) {
  RecArchivio* a = ArchivioControparte(tipoTrasf);
  return a != nullptr && codice >= 0 ? CercaElementoCodice(a->PE, codice) : nullptr;
}

QString CampoControparte(int tipoTrasf, std::int32_t codice, int campo) {
  RecArchivio* a = ArchivioControparte(tipoTrasf);
  ELEM* e = ElementoControparte(tipoTrasf, codice);
  return e != nullptr ? TestoCampoElementoNum(a, e, campo) : QString();
}

void AvvisaSenzaPIva(int tipoTrasf, const Documento& d) {
  RecArchivio* a = ArchivioControparte(tipoTrasf);
  // The warning applies only where the archive asks for the VAT number or the tax code to be
  // checked.
  if (a == nullptr || !(a->DAT.ControllarePivaOk || a->DAT.ControllareCFisOk)) return;
  AvvisoClienteSenzaPiva(true, d.Tipo, d.Anno, d.Testata.REC);
}

// Additional data "Inizializza risposte e dati campi anagrafica": each default answer holding
// "[" is filled from the counterpart's registry record and the new document's fields.
void RisposteDaControparte(Documento& d, int tipoTrasf, std::int32_t controparte) {
  RecArchivio* a = ArchivioControparte(tipoTrasf);
  ELEM* e = ElementoControparte(tipoTrasf, controparte);
  if (a == nullptr || e == nullptr) return;
  // The archive's current element is borrowed for the expansion and put back afterwards, so that
  // whoever else uses the archive finds the record it had selected.
  ELEM* prima = a->PElemtr;
  a->PElemtr = e;
  EspandiRisposteDoc(d, a, 0);
  a->PElemtr = prima;
}

// A default answer holding a placeholder keyword ("[...]").
bool RispostaConSegnaposto(const QString& risposta) {
  const qsizetype apre = risposta.indexOf(QLatin1Char('['));
  // The closing bracket must come after the first opening one: "[X]" holds a placeholder, "[X" and
  // "]X[" do not.
  return apre >= 0 && risposta.indexOf(QLatin1Char(']'), apre) > apre;
}

// The default answers with placeholders passed through the document's fields; a result that
// is not blank becomes the answer.
void RisposteConSegnaposti(Documento& d) {
  Rec_TestFatt2v& t = d.Testata.REC;
  for (int n = 1; n <= NumDomandeDoc; ++n) {
    if (!RispostaConSegnaposto(RispostaDatoAggiuntivo[n])) continue;
    const QString valore = SostituisciCampiDoc(d, RispostaDatoAggiuntivo[n]);
    // A blank result leaves the answer that the document already has, which may be the one copied
    // from its source.
    if (!valore.trimmed().isEmpty()) t.RISPOSTE3[n] = valore;
  }
}

class Motore {
 public:
  Motore(const OpzioniTrasferimento& o, bool manuale) : o_(o), manuale_(manuale) {}
  EsitoTrasferimento Esegui();

 private:
  bool Copia();
  // One pass; false when the run must end at once (refused overwrite or addition).
  bool Passo(bool& incontrato, bool& fine);
  void Chiusura();
  void SalvaNuovo(Documento& d, int fusi);
  void SalvaSuddiviso(Documento& base, RigheDocumento&& righe, int fusi, const QString& rifUltimo);
  void Suddividi(Documento& d, int fusi, const QString& rifUltimo);
  void RilasciaBlocchi();

  // Held by reference: the caller's options must outlive the engine.
  const OpzioniTrasferimento& o_;
  bool manuale_;
  int tipoTrasf_ = 0;
  int tipoOrig_ = 0;
  int tipoDest_ = 0;
  bool trasferimento_ = false;
  bool duplicazione_ = false;
  ParametriDestinazione dest_;
  Parametri param_;
  QString prefisso_;
  // The candidates with their selection marks. Each pass clears the mark of the sources it has
  // dealt with, so the marks still set are the work left.
  std::vector<DocOrigine> origini_;
  EsitoTrasferimento esito_;
  QString prezziZero_;
  // Names of the source locks held by the current pass. RilasciaBlocchi frees them when the pass
  // is over.
  QStringList blocchi_;
  // Whether each source series numbers alphanumerically, read once per run.
  std::array<std::optional<bool>, NumSerieDoc> alfanumericoOrig_{};
};

// An empty or blank prefix is replaced by a name for the source's type, so a quotation without its
// own name gives "Prev. N. ". Suddividi recognises reference rows by the ending " N. ", so the two
// must be changed together.
QString PrefissoRiferimento(int tipoTrasf, const QString& prefisso) {
  QString p = prefisso;
  if (p.trimmed().isEmpty()) {
    if (KindIn(tipoTrasf, {3, 4, 7}))
      p = NomeOrdine(true);
    else if (KindIn(tipoTrasf, {5, 8}))
      p = NomeDdtSingolare(true);
    else if (KindIn(tipoTrasf, {9, 15}))
      p = QStringLiteral("Doc.");
    else if (KindIn(tipoTrasf, {10, 11, 13}))
      p = NomeOrdine(false);
    else if (KindIn(tipoTrasf, {12, 14}))
      p = NomeDdtSingolare(false);
    else
      p = QStringLiteral("Prev.");
  }
  return p + QStringLiteral(" N. ");
}

// Runs the whole transfer in a fixed order: parameters, collection, optional selection by hand,
// ordering, generation, closing, and finally the editor for the documents to complete or open. The
// engine serves one run only, as the result is moved out of it on return.
EsitoTrasferimento Motore::Esegui() {
  tipoTrasf_ = std::clamp(o_.TipoTrasf, 0, NumTipiTrasferimento - 1);
  tipoOrig_ = TipoOrigineTrasf(tipoTrasf_);
  tipoDest_ = TipoDestinazioneTrasf(tipoTrasf_);
  trasferimento_ = TrasferimentoTrasf(tipoTrasf_);
  duplicazione_ = DuplicazioneTrasf(tipoTrasf_);
  esito_.Primo = o_.SpinEdit3;
  // One below the first number, so that the next number is always Ultimo + 1 and Ultimo < Primo
  // means that nothing was generated. With 10 as the first number, Ultimo starts at 9.
  esito_.Ultimo = esito_.Primo - 1;

  // The destination's parameters, then the source's; the applying set gives the run's.
  dest_ = CaricaParametriTipo(tipoDest_, SerieDestinazione(o_));
  const std::vector<int> serie = SerieOrigine(o_);
  // Loaded after the destination's on purpose: RaccogliDocumentiOrigine reads the grouping of
  // counterparts from the loaded globals, and these must be the source's.
  const ParametriDestinazione orig = CaricaParametriTipo(tipoOrig_, serie.back());
  prefisso_ = orig.nomeDoc;

  origini_ = RaccogliDocumentiOrigine(o_);
  if (std::none_of(origini_.begin(), origini_.end(),
                   [](const DocOrigine& d) { return d.Selezionato; })) {
    ErroreTradotto(QStringLiteral("Nessun documento trovato"));
    return std::move(esito_);
  }
  if (manuale_) {
    RichiestaSelezioneTrasf richiesta;
    richiesta.titolo = o_.Label5;
    richiesta.verbo = VerboTrasf(tipoTrasf_, o_.CheckBox_cp);
    richiesta.parola = ParolaTrasf(tipoTrasf_, o_.CheckBox_cp);
    richiesta.tipoTrasf = tipoTrasf_;
    richiesta.trasferimento = trasferimento_;
    richiesta.paginaAiuto = o_.PaginaAiuto;
    richiesta.serie = serie.back();
    // The grid reads its candidates with the source's parameters.
    CaricaParamDoc(tipoOrig_, serie.back(), NomeFileSysDoc(tipoOrig_, serie.back()));
    Servizi().Selezione(origini_, richiesta);
  }
  // One set rules the whole run, the destination's or the source's as the setting says. For a
  // transfer the window's own choices may then replace four of its values.
  const Parametri applicati = TrasferimentoParamDestOk ? dest_.trasf : orig.trasf;
  if (trasferimento_) {
    param_ = applicati;
    if (o_.CheckBox_Par) {
      param_.riferimenti = o_.RadioGroup4;
      param_.riga = o_.SpinEdit2_Riga;
      param_.datiAggiuntivi = o_.RadioGroup7;
      param_.raggruppaArticoli = o_.CheckBox5_Raggr;
    }
  } else {
    param_ = applicati;
    // Duplicates and their like carry no references, keep the source's answers and do not merge
    // rows by article, whatever the stored parameters say.
    param_.riferimenti = 3;
    param_.datiAggiuntivi = 1;
    param_.raggruppaArticoli = false;
  }
  if (!TrasferimentoParamDestOk) prefisso_ = orig.nomeDoc;
  // The destination's parameters stay loaded while the destinations are made and saved.
  CaricaParametriTipo(tipoDest_, SerieDestinazione(o_));
  if (std::none_of(origini_.begin(), origini_.end(),
                   [](const DocOrigine& d) { return d.Selezionato; })) {
    // Nothing left selected after the choice by hand is no error: the result just lets the window
    // close.
    esito_.Chiudi = true;
    return std::move(esito_);
  }

  // Ordering of the products.
  if (o_.CheckBox6_Ord) {
    // Gives each selected source a sort key, which decides the order of merging and so the order
    // of rows and numbers. Each source is read in full, since the key needs header fields. An
    // unreadable source keeps only the year, series and number part.
    for (DocOrigine& n : origini_) {
      if (!n.Selezionato) {
        n.Ordinamento = QStringLiteral("ZZZ");
        continue;
      }
      const std::optional<Documento> d = LeggiDocumento(tipoOrig_, n.Anno, n.Bollettario, n.Numero);
      QString chiave;
      if (d) {
        const Rec_TestFatt2v& t = d->Testata.REC;
        if (o_.Ordinamento == 1)
          chiave = QString::number(t.NUM_FATT).rightJustified(12, QLatin1Char('0'));
        else if (o_.Ordinamento == 2)
          chiave = QString::number(t.DGG + t.DMM * 35 + t.DAA * 500)
                       .rightJustified(12, QLatin1Char('0'));
        else
          chiave = (t.DestFattNom1 + t.DestFattNom2).trimmed().toUpper();
      }
      // Year, series and padded number follow the chosen key, so that sources with equal keys
      // still have a definite order.
      chiave += QString::number(n.Anno) + QString::number(n.Bollettario) +
                QString::number(n.Numero).rightJustified(7, QLatin1Char('0'));
      n.Ordinamento = chiave.left(100);
    }
    std::stable_sort(
        origini_.begin(), origini_.end(),
        [](const DocOrigine& a, const DocOrigine& b) { return a.Ordinamento < b.Ordinamento; });
  }

  bool completo = true;
  if (o_.CheckBox_cp) {
    Copia();
  } else {
    // Each pass takes the group of the first source still selected. That source is always dealt
    // with, merged or dropped, because it sets the conditions the others are compared with; so the
    // number of selected sources falls and the loop ends.
    for (;;) {
      bool incontrato = false;
      bool fine = false;
      const bool continua = Passo(incontrato, fine);
      // Only now, after the pass has written its marks, may another station take the sources. This
      // also runs when the pass failed.
      RilasciaBlocchi();
      if (!continua) {
        completo = false;
        break;
      }
      if (fine || !incontrato ||
          std::none_of(origini_.begin(), origini_.end(),
                       [](const DocOrigine& d) { return d.Selezionato; }))
        break;
    }
  }
  // Runs for an interrupted run too, because earlier passes may have generated documents that have
  // to be counted and reported.
  Chiusura();
  if (!completo) return std::move(esito_);
  esito_.Chiudi = true;
  // The documents to complete are saved again by the editor, then those to open are shown.
  for (const QString& t : esito_.DaCompletare) {
    const QStringList p = t.split(QLatin1Char('|'));
    Servizi().GestioneDocumento(tipoDest_, p.value(0).toInt(), p.value(2).toInt(),
                                p.value(1).toInt(), 5);
  }
  for (const QString& t : esito_.DaAprire) {
    const QStringList p = t.split(QLatin1Char('|'));
    Servizi().GestioneDocumento(tipoDest_, p.value(0).toInt(), p.value(2).toInt(),
                                p.value(1).toInt(), 3);
    esito_.UltimoAperto = p.value(1).toInt();
  }
  if (o_.CheckBox_Inverti)
    ScambiaBollettari(tipoDest_, o_.RadioGroup_Da, o_.RadioGroupA, o_.SpinEdit4_Anno);
  return std::move(esito_);
}

// Gives every selected source a destination of its own, with no merging, no references and no mark
// written on the source. A source that cannot be read is passed over.
bool Motore::Copia() {
  for (DocOrigine& n : origini_) {
    if (!n.Selezionato) continue;
    n.Selezionato = false;
    std::optional<Documento> letto = LeggiDocumento(tipoOrig_, n.Anno, n.Bollettario, n.Numero);
    if (!letto) continue;
    Documento d = std::move(*letto);
    d.Tipo = tipoDest_;
    d.Anno = AnnoDestinazione(o_);
    d.Bollettario = SerieDestinazione(o_);
    // Ultimo moves only after a successful write, so a number whose copy failed is tried again for
    // the next source.
    d.Numero = esito_.Ultimo + 1;
    d.Testata.REC.NumDoc = d.Numero;
    // Type, year, series and number are set before this point, since the calls that follow derive
    // the printed number from them.
    RendiNuovo(d);
    CopiaDistinteRighe(d.Righe);
    AzzeraStatiDocumentoNuovo(d);
    AzzeraDatiFEDocumento(d.Testata.REC, false);
    AzzeraNumeroFattura(d);
    if (o_.CheckBox4 && PrezzoZeroNelleRighe(d.Righe)) {
      if (!prezziZero_.isEmpty()) prezziZero_ += QStringLiteral(" - ");
      prezziZero_ += QString::number(d.Numero);
    }
    // The copy and its committed quantities are one act.
    AttoUnico atto(QStringLiteral("Copia nel documento N. ") + QString::number(d.Numero) +
                   QLatin1Char('/') + QString::number(d.Anno));
    if (!ScriviDocumento(d, true, true)) continue;
    AggiornaImpegnatoTrasf(tipoTrasf_, d.Righe);
    if (!atto.Concludi()) return false;
    // The number is read from the document after the write, because the store may have taken a
    // later free one; the maximum keeps the counter from going back.
    esito_.Ultimo = std::max(esito_.Ultimo, d.Numero);
    AvvisaSenzaPIva(tipoTrasf_, d);
    esito_.Generati.push_back(d);
    if (o_.CheckBox_Apri) esito_.DaAprire << Triplo(d);
  }
  return true;
}

void Motore::RilasciaBlocchi() {
  for (const QString& b : blocchi_) SbloccaArchivio(b);
  blocchi_.clear();
}

// Merges one group of sources into one destination. It locks and reads each source, adds up its
// charges and rows, settles the destination's number, completes header and totals, and writes
// destination, marks and quantities as one act. False stops the whole run; true with nothing
// merged just lets Esegui go on to the next pass. incontrato says that a selected source was met,
// and fine that no further pass is wanted.
bool Motore::Passo(bool& incontrato, bool& fine) {
  struct Fuso {
    DocOrigine* nodo;
    Documento doc;
  };
  std::vector<Fuso> fusi;
  double trasporto = 0, varie = 0, bolli = 0;
  float ivaTrasp = 0, ivaVarie = 0;
  std::optional<std::int32_t> gruppo;
  std::optional<int> codicePagamento;
  QString chiaveDestMerce;
  bool destMerceImpostata = false;
  QString destNome, destInd, destCit;
  DomandeDoc risposte{};
  const QString prefissoRiga = PrefissoRiferimento(tipoTrasf_, prefisso_);
  QString riferimento = prefissoRiga;
  QStringList righeRifPendenti;
  QString rifUltimo;
  RigheDocumento righe;
  int ultimoControparte = -2;
  int modoRif = param_.riferimenti;
  const bool parziale = o_.CheckBox3_Parz;
  const bool perCliente =
      tipoTrasf_ == 5 && ArchivioClienti != nullptr && NumCampoAttivo(ArchivioClienti, 54) >= 1;

  for (DocOrigine& n : origini_) {
    if (!n.Selezionato) continue;
    // The first selected source fixes the group. Sources of other groups stay selected and wait
    // for a later pass.
    if (!gruppo) {
      gruppo = n.Gruppo;
      incontrato = true;
    } else if (n.Gruppo != *gruppo) {
      continue;
    }
    // The source is held under the editor's lock of the document until it is marked.
    const QString blocco = NomeBloccoDocumento(tipoOrig_, n.Anno, n.Bollettario, n.Numero);
    if (!GestBloccoNominato(blocco, 1)) {
      // Dropped from the run, or the next pass would meet it again and never get past it. Without
      // grouping the pass ends here empty and the next one goes on with the following source.
      n.Selezionato = false;
      ErroreTradotto(QStringLiteral("Il documento N. ") + QString::number(n.Numero) +
                     QStringLiteral(" risulta occupato dalla postazione N° ") +
                     OccupanteBloccoNominato + QStringLiteral(": non è stato ") +
                     QStringLiteral("elaborato"));
      if (!o_.CheckBox4_Raggr) break;
      continue;
    }
    std::optional<Documento> letto = LeggiDocumento(tipoOrig_, n.Anno, n.Bollettario, n.Numero);
    if (!letto) {
      SbloccaArchivio(blocco);
      n.Selezionato = false;
      if (!o_.CheckBox4_Raggr) break;
      continue;
    }
    // Another station transferred it since it was collected.
    if (trasferimento_ && !parziale && Marcato(tipoTrasf_, letto->Chiave) != n.MarcatoLetto) {
      SbloccaArchivio(blocco);
      n.Selezionato = false;
      ErroreTradotto(QStringLiteral("Il documento N. ") + QString::number(n.Numero) +
                     QStringLiteral(" è già stato trasferito da un'altra postazione"));
      if (!o_.CheckBox4_Raggr) break;
      continue;
    }
    const Rec_TestFatt2v& t = letto->Testata.REC;
    const QString chiaveMerce = t.DestMercNom.trimmed().toUpper() + QLatin1Char('$') +
                                t.DestMercCit.trimmed().toUpper() + QLatin1Char('$') +
                                t.DestMercInd.trimmed().toUpper();
    // The first source accepted sets the payment code and the delivery address that the others
    // must share when the matching options are on.
    if (!codicePagamento) {
      codicePagamento = t.COPASC9;
      chiaveDestMerce = chiaveMerce;
    }
    if ((o_.CheckBox6_StCodScad && t.COPASC9 != *codicePagamento) ||
        (o_.CheckBox_Merce && chiaveMerce != chiaveDestMerce)) {
      // Its lock is given back and it stays selected, so it becomes part of another destination in
      // a later pass. Two sources with code 1 and one with code 2 give two documents.
      SbloccaArchivio(blocco);
      continue;
    }
    blocchi_ << blocco;

    // Merging the source.
    trasporto += t.TrasportoDoc;
    varie += t.SPEVARIE;
    bolli += t.SPEBOLLI;
    if (ivaTrasp == 0) ivaTrasp = t.IVATRASP;
    if (ivaVarie == 0) ivaVarie = t.IVAVARIE;
    if (o_.CheckBox4_Raggr) {
      // These two kinds take the delivery name from field 22 of the counterpart's record and leave
      // address and town blank. For the others the first source's address is kept only as long as
      // the following ones agree; a different one blanks all three parts.
      if (KindIn(tipoTrasf_, {11, 12})) {
        destNome = CampoControparte(tipoTrasf_, t.NOMECLIFATT, 22);
        destInd.clear();
        destCit.clear();
        destMerceImpostata = true;
      } else if (!destMerceImpostata) {
        destNome = t.DestMercNom.trimmed();
        destInd = t.DestMercInd.trimmed();
        destCit = t.DestMercCit.trimmed();
        destMerceImpostata = true;
      } else if (!o_.CheckBox_Merce &&
                 (destNome != t.DestMercNom.trimmed() || destInd != t.DestMercInd.trimmed() ||
                  destCit != t.DestMercCit.trimmed())) {
        destNome.clear();
        destInd.clear();
        destCit.clear();
      }
    }
    // Overwritten at each source, so the last one merged provides the answers.
    if (param_.datiAggiuntivi == 1) risposte = t.RISPOSTE3;
    std::optional<bool>& alfa =
        alfanumericoOrig_[static_cast<std::size_t>(n.Bollettario) % NumSerieDoc];
    if (!alfa) alfa = NumerazioneTipo(tipoOrig_, n.Bollettario).Alfanumerico;
    QString numero = NumeroStampa(t, *alfa);
    if (o_.CheckBox_BCD && !BollettarioUnico(tipoOrig_))
      numero += QLatin1Char('/') + QString(LetteraBollettario(n.Bollettario));
    numero.remove(QLatin1Char(' '));
    const QString data = QStringLiteral(" del ") + FormattaData(t.DGG, t.DMM, t.DAA);
    const bool reso = KindIn(tipoTrasf_, {5, 12}) && t.NotaCreditoOk;
    // A copy of the rows: the sign and the quantities are changed on it, while the source's own
    // rows must stay as read, because the source is written back later with its mark.
    RigheDocumento righeOrigine = letto->Righe;
    // Goods returned by a credit-type delivery document reduce the invoice: 3 pieces go in as -3.
    if (reso) InvertiSegnoRighe(righeOrigine);
    if (KindIn(tipoTrasf_, {3, 4, 10, 11}) && QtaConsegnata != 0) TogliQtaEvasaRighe(righeOrigine);
    // Field 54 of the customer can override how references are written: 1 gives mode 0, 2 gives
    // mode 1, and anything else keeps the run's mode. It is looked up only when the customer
    // changes; the start value -2 differs from any code a selected source can have.
    if (perCliente && t.NOMECLIFATT != ultimoControparte) {
      ultimoControparte = t.NOMECLIFATT;
      const int v = CampoControparte(tipoTrasf_, t.NOMECLIFATT, 54).trimmed().toInt();
      modoRif = v == 1 ? 0 : v == 2 ? 1 : param_.riferimenti;
    }
    const bool righeRif = !duplicazione_ && !o_.CheckBox_Sudd1;
    // Mode 1 puts the reference ahead of its source's rows. rifUltimo remembers it even when no
    // row is added here, because SalvaSuddiviso places it at the head of each part.
    if (modoRif == 1) {
      QString linea = prefissoRiga + numero + data + QLatin1Char(';');
      if (reso) linea += QStringLiteral(" (Reso)");
      if (KindIn(tipoTrasf_, {3, 4, 10, 11}) && parziale) linea += QStringLiteral(" (Parz.)");
      rifUltimo = linea;
      if (righeRif) AccodaRigheTesto(righe, PezziRiferimento(linea));
      AppendiRighe(righe, righeOrigine);
    } else {
      AppendiRighe(righe, righeOrigine);
      if (modoRif != 3) {
        if (param_.soloNumero) {
          riferimento += QLatin1Char(' ') + numero + QLatin1Char(';');
        } else if (riferimento.contains(data)) {
          riferimento.insert(riferimento.indexOf(data), QLatin1Char(' ') + numero);
        } else {
          riferimento += QLatin1Char(' ') + numero + data + QLatin1Char(';');
        }
        // Keeps the growing text bounded: its first piece moves to the pending rows, which are
        // placed ahead of the remaining pieces later.
        if (modoRif == 0 && riferimento.size() > 99950) {
          const QStringList pezzi = PezziRiferimento(riferimento);
          righeRifPendenti << pezzi.first();
          riferimento = riferimento.mid(pezzi.first().size());
        }
      }
    }
    // The document is moved away here, so t, which refers into letto, must not be used below this
    // line.
    fusi.push_back({&n, std::move(*letto)});
    n.Selezionato = false;
    // Without grouping each source gets its own destination.
    if (!o_.CheckBox4_Raggr) break;
  }
  if (fusi.empty()) return true;

  // The destination.
  const bool righeRif = !duplicazione_ && !o_.CheckBox_Sudd1;
  // In mode 0 all the references are cut into pieces and placed after the last row of goods.
  if (modoRif == 0 && righeRif) {
    righeRifPendenti << PezziRiferimento(riferimento);
    AccodaRigheTesto(righe, righeRifPendenti);
  }
  const int anno = AnnoDestinazione(o_);
  const int serie = SerieDestinazione(o_);
  const int numero = esito_.Ultimo + 1;
  const Documento& ultimo = fusi.back().doc;
  const std::int32_t controparte = ultimo.Testata.REC.NOMECLIFATT;
  const std::optional<FILEKEY_TESTFATT2f> esistente = ChiaveNumero(tipoDest_, anno, serie, numero);
  // A key read as in use, or one that could not be read, counts as a number taken.
  const bool inUso = !esistente || (!ChiaveLibera(*esistente) && esistente->STATO1 == 'N' &&
                                    esistente->REC.NOMECLIFATT >= 0);
  bool nuovo = true;
  Documento d;
  if (o_.CheckBox_Agg) {
    // Adding is allowed only to a document of the same counterpart. The stored document keeps its
    // header and number, and the incoming rows are put before its own. The run ends after this
    // pass, since there is just one document to add to.
    if (inUso && esistente && esistente->REC.NOMECLIFATT == controparte) {
      std::optional<Documento> base = LeggiDocumento(tipoDest_, anno, serie, numero);
      if (!base) return false;
      d = std::move(*base);
      AppendiRighe(righe, d.Righe);
      d.Righe = std::move(righe);
      nuovo = false;
      fine = true;
    } else if (inUso) {
      // Another counterpart's document is never written over.
      ErroreTradotto(QStringLiteral("Documento n.") + NumeroMessaggio(numero) +
                     QStringLiteral(" con destinatario diverso: i documenti non sono stati "
                                    "aggiunti"));
      return false;
    } else {
      ErroreTradotto(QStringLiteral("Documento n.") + NumeroMessaggio(numero) +
                     QStringLiteral(" inesistente, verrà creato un nuovo documento"));
    }
  } else if (inUso) {
    // The store never writes a new document over a number in use: it takes the next free one.
    if (PoniDomanda(QString(),
                    QStringLiteral("Il documento n.") + NumeroMessaggio(numero) +
                        QStringLiteral(" esiste già, ne verrà creato uno nuovo. Continuo"),
                    false, false) != RispostaSi)
      return false;
  }

  // The header and key of the last source serve as the base; what follows replaces all that
  // belongs to the new document. Marks are cleared before the destination's own values are set.
  if (nuovo) {
    d.Tipo = tipoDest_;
    d.Anno = anno;
    d.Bollettario = serie;
    d.Numero = numero;
    d.Chiave = ultimo.Chiave;
    d.Testata = ultimo.Testata;
    d.Righe = std::move(righe);
    Rec_TestFatt2v& t = d.Testata.REC;
    t.NumDoc = numero;
    t.NomeDoc = dest_.nomeDoc;
    // An invalid destination date falls back to the working date. The same day also fills the Rg
    // and Cp dates.
    const QDate data = o_.DateTimePicker3.isValid() ? o_.DateTimePicker3 : DataLavoroQ();
    t.DGG = static_cast<std::uint16_t>(data.day());
    t.DMM = static_cast<std::uint16_t>(data.month());
    t.DAA = static_cast<std::uint16_t>(data.year());
    AzzeraStatiDocumentoNuovo(d);
    t.NotaCreditoOk = dest_.notaCredito;
    t.RgG = t.CpG = static_cast<std::uint8_t>(data.day());
    t.RgM = t.CpM = static_cast<std::uint8_t>(data.month());
    t.RgA = t.CpA = static_cast<std::uint16_t>(data.year());
    t.TipoLavDoc = 0;
    t.NumFaseDoc = 0;
    t.FaseDocFineOk = false;
    t.TrasportoDoc = trasporto;
    t.IVATRASP = ivaTrasp;
    t.SPEVARIE = varie;
    t.IVAVARIE = ivaVarie;
    t.SPEBOLLI = bolli;
    if (KindIn(tipoTrasf_, {5, 12}))
      t.TipoDocForn2 = static_cast<std::uint8_t>(TipoDocFornAlternativo(dest_.immediatoDifferito));
    else if (KindIn(tipoTrasf_, {2, 4, 11}))
      t.TipoDocForn2 = static_cast<std::uint8_t>(TipoDocFornDefault(dest_.immediatoDifferito));
    // The questions are always the destination's, whatever the choice for the answers.
    t.DOMANDE3 = dest_.domande;
    switch (param_.datiAggiuntivi) {
      case 1:
        t.RISPOSTE3 = risposte;
        break;
      case 2:
        t.RISPOSTE3 = DomandeDoc{};
        break;
      default:
        t.RISPOSTE3 = dest_.risposte;
        break;
    }
    // Mode 2 writes the references into an answer, and only for a row number from 1 to 32; another
    // value leaves them out.
    if (trasferimento_ && modoRif == 2 && param_.riga >= 1 && param_.riga <= 32)
      t.RISPOSTE3[param_.riga] = riferimento;
    RendiNuovo(d);
    if (o_.CheckBox4_Raggr && destMerceImpostata) {
      t.DestMercNom = destNome;
      t.DestMercInd = destInd;
      t.DestMercCit = destCit;
    }
    AzzeraNumeroFattura(d);
    CopiaDistinteRighe(d.Righe);
    // The counterpart's fields, once the new document has its number and date.
    if (param_.datiAggiuntivi == 3) {
      RisposteDaControparte(d, tipoTrasf_, controparte);
      // Set a second time, because filling the answers from the counterpart may have replaced it.
      if (trasferimento_ && modoRif == 2 && param_.riga >= 1 && param_.riga <= 32)
        d.Testata.REC.RISPOSTE3[param_.riga] = riferimento;
    }
  }
  // Merging rows by article must come before the check for zero prices and before the totals,
  // which both work on the final rows.
  if (param_.raggruppaArticoli)
    RaggruppaRighe(d.Righe, true, param_.conDescrizione, param_.senzaCodice,
                   CaratteriRaggruppaArticoli);
  if (o_.CheckBox6_StCodScad) d.Testata.REC.COPASC9 = *codicePagamento;
  if (o_.CheckBox4 && PrezzoZeroNelleRighe(d.Righe)) {
    if (!prezziZero_.isEmpty()) prezziZero_ += QStringLiteral(" - ");
    prezziZero_ += QString::number(d.Numero);
  }
  Rec_TestFatt2v& t = d.Testata.REC;
  // A duplicate's default answers with placeholders take the new document's values.
  if (nuovo && duplicazione_ && !o_.CheckBox4_Raggr) RisposteConSegnaposti(d);
  if (nuovo && trasferimento_) {
    // 1 and 3 always turn the electronic invoice on, and 0 does so when field 48 of the
    // counterpart begins with "S" or "s". In no case is it turned off: otherwise the value copied
    // from the source remains.
    switch (dest_.documentoElettronico) {
      case 1:
      case 3:
        t.FatturaPaOk = true;
        break;
      case 0:
        if (CampoControparte(tipoTrasf_, controparte, 48)
                .trimmed()
                .startsWith(QLatin1Char('S'), Qt::CaseInsensitive))
          t.FatturaPaOk = true;
        break;
      default:
        break;
    }
  }
  // Rows marked not to be transferred are removed, and the totals computed on what is left.
  bool trattenute = false;
  if (trasferimento_)
    trattenute = EliminaRigheMarcate(
        tipoDest_, d.Righe, 1, KindIn(tipoTrasf_, {3, 4, 10, 11}) && QtaConsegnata != 0, QString());
  CalcolaTotaliDocumento(d);
  if (nuovo) {
    t.NumUtenteIns5 = static_cast<std::uint8_t>(CodiceUtenteCorrente());
    t.NumUtenteMod5 = 0;
    AzzeraDatiFEDocumento(t, trasferimento_);
    // The due-date list copied from the source no longer fits the new total and date, and is
    // dropped unless the header says it is locked.
    if (!t.BloccaScadOk) t.sScadDoc.clear();
  }

  // The destination, the sources' transferred marks and the committed quantities are one act:
  // a source is never left unmarked beside a destination that holds it (a second transfer
  // would count it twice), nor marked without one.
  AttoUnico atto(QStringLiteral("Trasferimento nel documento N. ") + QString::number(d.Numero) +
                 QLatin1Char('/') + QString::number(d.Anno));
  const std::size_t generatiPrima = esito_.Generati.size();
  const int ultimoPrima = esito_.Ultimo;
  const QStringList completarePrima = esito_.DaCompletare;
  const QStringList aprirePrima = esito_.DaAprire;
  // A step that wrote nothing it keeps gives its destination back.
  const auto annullaPasso = [&] {
    esito_.Generati.resize(generatiPrima);
    esito_.Ultimo = ultimoPrima;
    esito_.DaCompletare = completarePrima;
    esito_.DaAprire = aprirePrima;
  };
  const int fusiNum = static_cast<int>(fusi.size());
  if (trasferimento_ && nuovo && (o_.CheckBox_Sudd1 || o_.CheckBox_Sudd2)) {
    Suddividi(d, fusiNum, rifUltimo);
  } else {
    if (!TotaliDocumentoSalvabili(d) || !ScriviDocumento(d, true, true)) {
      atto.Annulla();
      // The failure costs only this destination: true lets the run go on with the other groups.
      // The sources of this one are already deselected and stay unmarked in the store.
      annullaPasso();
      return true;
    }
    esito_.Generati.push_back(d);
    esito_.Ultimo = std::max(esito_.Ultimo, d.Numero);
    AvvisaSenzaPIva(tipoTrasf_, d);
    // Documents with payment codes other than 300 and 400 are listed for the editor to save once
    // more.
    if (d.Testata.REC.COPASC9 != 300 && d.Testata.REC.COPASC9 != 400)
      esito_.DaCompletare << Triplo(d);
    if (o_.CheckBox_Apri) esito_.DaAprire << Triplo(d);
  }

  // The destination is saved: the sources are marked, the committed quantities follow.
  if (trasferimento_ && !parziale) {
    for (Fuso& f : fusi) {
      Documento& s = f.doc;
      Rec_TestFatt2v& st = s.Testata.REC;
      if (KindIn(tipoTrasf_, {5, 12})) {
        st.TrasfIncass = true;
        s.Chiave.TrasfIncass = true;
      } else {
        // The value tells which type the source went to: 1 for type 3, 2 for types 2 and 6, 4 for
        // types 1 and 5. It replaces an earlier value and is not combined with it.
        const std::uint8_t bit = tipoTrasf_ == 0 ? 1 : KindIn(tipoTrasf_, {1, 3, 10}) ? 2 : 4;
        st.ScaricatoMag = bit;
        s.Chiave.ScaricatoMag = bit;
      }
      st.IncG = static_cast<std::uint16_t>(GiornoLavoro);
      st.IncM = static_cast<std::uint16_t>(MeseLavoro);
      st.IncA = static_cast<std::uint16_t>(AnnoLavoro);
      // The collection fields of a transferred source hold its destination: the number here, and
      // the letter of the series in TipoIncasso when a series could be chosen.
      st.ImpIncasso = d.Numero;
      st.TipoIncasso = o_.RadioGroupAVisibile ? QString(LetteraBollettario(serie)) : QString();
      // A source that cannot be marked takes its destination back (the store said why).
      if (!ScriviDocumento(s, false, false)) {
        atto.Annulla();
        break;
      }
    }
  }
  // After a failure in the act nothing more is written into it, neither quantities nor the last
  // number.
  if (!AttoFallito() && !atto.Fallito()) AggiornaImpegnatoTrasf(tipoTrasf_, d.Righe);
  // The destination store's last-number file follows its new documents inside the act: a
  // kill after the act never leaves a document the file does not count (the run's end finds
  // it up to date).
  if (!AttoFallito() && !atto.Fallito() && esito_.Ultimo > ultimoPrima) {
    Documento ultimo;
    ultimo.Tipo = tipoDest_;
    ultimo.Anno = d.Anno;
    ultimo.Bollettario = d.Bollettario;
    ultimo.Numero = esito_.Ultimo;
    AggiornaUltimoNumero(ultimo);
  }
  if (!atto.Concludi()) {
    // Nothing of this destination is kept: the run stops here.
    annullaPasso();
    return false;
  }
  if (trattenute && trasferimento_ && !parziale)
    AvvisaTradotto(QStringLiteral("E’ avvenuto un trasferimento parziale del documento"));
  return true;
}

// Saves one part of a split document under the next number. The base is copied, so every part
// starts from the same header, and the numbering and totals are worked out again for its own rows.
// A part without rows uses up no number.
void Motore::SalvaSuddiviso(Documento& base, RigheDocumento&& righe, int fusi,
                            const QString& rifUltimo) {
  if (righe.Vuote()) return;
  Documento d = base;
  d.Righe = std::move(righe);
  d.Numero = esito_.Ultimo + 1;
  d.Testata.REC.NumDoc = d.Numero;
  RendiNuovo(d);
  AzzeraNumeroFattura(d);
  CalcolaTotaliDocumento(d);
  // The reference row goes in after the totals, which it does not affect, as it holds only text.
  // It is cut to 60 characters, the length of one reference piece.
  if (param_.riferimenti == 1 && !rifUltimo.isEmpty()) {
    auto* riga = new ARTC;
    AzzeraRiga(*riga);
    riga->REC.DSCR = rifUltimo.left(60);
    InserisciRigaInTesta(d.Righe, riga);
  }
  if (!TotaliDocumentoSalvabili(d) || !ScriviDocumento(d, true, true)) return;
  esito_.Ultimo = std::max(esito_.Ultimo, d.Numero);
  esito_.Generati.push_back(d);
  if (d.Testata.REC.COPASC9 != 300 && d.Testata.REC.COPASC9 != 400 && fusi > 1)
    esito_.DaCompletare << Triplo(d);
  if (o_.CheckBox_Apri) esito_.DaAprire << Triplo(d);
}

// Splits the rows into several documents by one of two criteria. The pointers refer to the rows of
// d, which are copied into the parts and not changed, so they stay valid throughout.
void Motore::Suddividi(Documento& d, int fusi, const QString& rifUltimo) {
  std::vector<ARTC*> righe;
  for (ARTC& r : d.Righe) righe.push_back(&r);
  // Groups by the text of ColAgg2[6], in the order in which each text first appears: rows A, B, A
  // give one document with the first and third row and another with the second. A row without a
  // description does not open a document of its own.
  if (o_.CheckBox_Sudd1) {
    std::vector<bool> piazzata(righe.size(), false);
    for (std::size_t i = 0; i < righe.size(); ++i) {
      if (piazzata[i] || righe[i]->REC.DSCR.trimmed().isEmpty()) continue;
      RigheDocumento nuove;
      const QString colonna = righe[i]->REC.ColAgg2[6];
      for (std::size_t j = i; j < righe.size(); ++j) {
        if (piazzata[j] || righe[j]->REC.ColAgg2[6] != colonna) continue;
        nuove.Accoda(*righe[j]);
        piazzata[j] = true;
      }
      SalvaSuddiviso(d, std::move(nuove), fusi, rifUltimo);
    }
    return;
  }
  // Tells a reference row by its shape: no article code, the " N. " of PrefissoRiferimento in its
  // text, and no quantity, price or CodProd0.
  const auto riferimento = [](const ARTC* r) {
    return r->REC.CodArt.trimmed().isEmpty() && r->REC.DSCR.contains(QStringLiteral(" N. ")) &&
           r->REC.QTA1 == 0 && r->REC.PRZ == 0 && r->REC.CodProd0 == 0;
  };
  int massima = 0;
  for (const ARTC* r : righe)
    if (!riferimento(r)) massima = std::max(massima, r->REC.CodProd0);
  // Makes one part for each value of CodProd0 from 0 to the highest; values without rows give an
  // empty part, which is not saved.
  for (int c = 0; c <= massima; ++c) {
    RigheDocumento nuove;
    const ARTC* rif = nullptr;
    bool rifNuovo = false;
    for (const ARTC* r : righe) {
      if (riferimento(r)) {
        rif = r;
        rifNuovo = true;
        continue;
      }
      if (r->REC.DSCR.trimmed().isEmpty() || r->REC.CodProd0 != c) continue;
      // A reference is copied only when a row of this part follows it, and only once. From R1,
      // a(0), b(1), R2, c(1) part 0 gets R1, a and part 1 gets R1, b, R2, c.
      if (rif != nullptr && rifNuovo) {
        nuove.Accoda(*rif);
        rifNuovo = false;
      }
      nuove.Accoda(*r);
    }
    SalvaSuddiviso(d, std::move(nuove), fusi, rifUltimo);
  }
}

// Ends the run for the store and the user: it brings the last-number file up to date, warns of
// articles without a price, tells which numbers were generated and writes the log. With nothing
// generated it does none of this.
void Motore::Chiusura() {
  // The last-number file follows every document generated, even when the run ended early.
  if (esito_.Ultimo < esito_.Primo) return;
  // The last document generated: the one the log line names.
  Documento ultimo;
  ultimo.Tipo = tipoDest_;
  ultimo.Anno = AnnoDestinazione(o_);
  ultimo.Bollettario = SerieDestinazione(o_);
  ultimo.Numero = esito_.Ultimo;
  for (const Documento& g : esito_.Generati)
    if (g.Numero == esito_.Ultimo && g.Anno == ultimo.Anno && g.Bollettario == ultimo.Bollettario)
      ultimo.Testata = g.Testata;
  AggiornaUltimoNumero(ultimo);
  if (o_.CheckBox4 && !prezziZero_.isEmpty())
    AvvisaTradotto(
        QStringLiteral("I seguenti documenti generati hanno almeno un articolo con Prezzo "
                       "uguale a zero : ") +
        prezziZero_);
  const int generati = static_cast<int>(esito_.Generati.size());
  QString messaggio = SostantivoTrasf(tipoTrasf_, o_.CheckBox_cp) + QStringLiteral(" ha generato ");
  if (generati <= 1)
    messaggio += QStringLiteral("il doc. ") + InteroInTesto(esito_.Ultimo);
  else
    messaggio += QStringLiteral("i doc. dal ") + InteroInTesto(esito_.Primo) +
                 QStringLiteral(" al ") + InteroInTesto(esito_.Ultimo);
  MostraTradotto(messaggio);
  LogDocumento(ultimo, o_.Label5 + QStringLiteral(" - ") + messaggio + TracciaDocCorrente(ultimo));
}

}  // namespace

// Gives 0 for a kind outside the table, as the function for the destination does.
int TipoOrigineTrasf(int tipoTrasf) {
  return tipoTrasf >= 0 && tipoTrasf < NumTipiTrasferimento ? TabellaTipi[tipoTrasf].origine : 0;
}

int TipoDestinazioneTrasf(int tipoTrasf) {
  return tipoTrasf >= 0 && tipoTrasf < NumTipiTrasferimento ? TabellaTipi[tipoTrasf].destinazione
                                                            : 0;
}

// Only these kinds mark their sources as transferred. Kinds and duplications share no number and
// together cover all 16 entries of the table.
bool TrasferimentoTrasf(int tipoTrasf) {
  return (tipoTrasf >= 0 && tipoTrasf <= 5) || (tipoTrasf >= 10 && tipoTrasf <= 12);
}

bool DuplicazioneTrasf(int tipoTrasf) {
  return (tipoTrasf >= 6 && tipoTrasf <= 9) || (tipoTrasf >= 13 && tipoTrasf <= 15);
}

bool FornitoriTrasf(int tipoTrasf) {
  return tipoTrasf >= 10 && tipoTrasf <= 15;
}

ServiziTrasferimento& ServiziTrasferimenti() {
  return Servizi();
}

int UltimoDocTrasfAperto = 0;

// Puts the default services back too, so services installed earlier have to be installed again
// afterwards.
void AzzeraStatoTrasferimenti() {
  Servizi() = ServiziPredefiniti();
  UltimoDocTrasfAperto = 0;
}

QString ParolaTrasf(int tipoTrasf, bool copia) {
  if (DuplicazioneTrasf(tipoTrasf)) return QStringLiteral("Duplica");
  return copia ? QStringLiteral("Copia") : QStringLiteral("Trasferisci");
}

QString VerboTrasf(int tipoTrasf, bool copia) {
  if (DuplicazioneTrasf(tipoTrasf)) return QStringLiteral("duplicare");
  return copia ? QStringLiteral("copiare") : QStringLiteral("trasferire");
}

QString SostantivoTrasf(int tipoTrasf, bool copia) {
  if (DuplicazioneTrasf(tipoTrasf)) return QStringLiteral("La duplicazione");
  return copia ? QStringLiteral("La copia") : QStringLiteral("Il trasferimento");
}

// Cuts a reference text into pieces of at most 60 characters, each ending after its last blank.
// The blank stays with the piece, so the pieces joined give the text back. 70 characters with the
// last usable blank at index 50 give pieces of 51 and 19. An empty text gives no piece.
QStringList PezziRiferimento(const QString& testo) {
  QStringList pezzi;
  QString resto = testo;
  while (!resto.isEmpty()) {
    if (resto.size() <= 60) {
      pezzi << resto;
      break;
    }
    const qsizetype spazio = resto.left(60).lastIndexOf(QLatin1Char(' '));
    // A text without a blank in its first 60 characters is cut at 60.
    const qsizetype taglio = spazio >= 0 ? spazio + 1 : 60;
    pezzi << resto.left(taglio);
    resto = resto.mid(taglio);
  }
  return pezzi;
}

// Lists the documents that may serve as sources, using the keys alone without reading the
// documents. The source type's parameters must be loaded before the call, because the grouping of
// counterparts is read from the globals. The order of reading does not matter, as the list is
// sorted at the end.
std::vector<DocOrigine> RaccogliDocumentiOrigine(const OpzioniTrasferimento& o) {
  std::vector<DocOrigine> lista;
  const int tipoTrasf = std::clamp(o.TipoTrasf, 0, NumTipiTrasferimento - 1);
  const int tipo = TipoOrigineTrasf(tipoTrasf);
  const bool trasferimento = TrasferimentoTrasf(tipoTrasf);
  const std::vector<int> serie = SerieOrigine(o);
  int primoAnno = o.SpinEdit4_Anno;
  int ultimoAnno = o.SpinEdit4_Anno;
  int daData = 0;
  int aData = NessunRecordDoc;
  if (o.CheckBox2_DaData) {
    primoAnno = o.DateTimePicker1.year();
    ultimoAnno = o.DateTimePicker2.year();
    // Codes a date as day + month * 31 + year * 372, which keeps dates in order: 31 December gives
    // 403 above the year's part and 1 January of the next year 404. It is compared directly with
    // the key's DataDoc.
    daData =
        o.DateTimePicker1.day() + o.DateTimePicker1.month() * 31 + o.DateTimePicker1.year() * 372;
    aData =
        o.DateTimePicker2.day() + o.DateTimePicker2.month() * 31 + o.DateTimePicker2.year() * 372;
  }
  // Numbers start at 1 even when a lower one is asked for, so record 0 is never offered.
  const int daNum = o.CheckBox1_DaNum ? std::max(o.SpinEdit1_DaNum, 1) : 1;
  const int aNum = o.CheckBox1_DaNum ? o.SpinEdit2_AData : NessunRecordDoc;
  const bool raggruppaDestinatari = RaggruppaDestinatari;
  QStringList illeggibili;
  for (int s : serie) {
    for (int anno = ultimoAnno; anno >= primoAnno; --anno) {
      std::vector<FILEKEY_TESTFATT2f> chiavi;
      // A store that cannot be read does not stop the collection; it is noted and named in one
      // warning at the end.
      if (!LeggiChiaviArchivio(tipo, anno, s, chiavi)) {
        illeggibili << NomeTipoDoc(tipo) + QStringLiteral(" bollettario ") +
                           QString(LetteraBollettario(s)) + QStringLiteral(" anno ") +
                           QString::number(anno);
        continue;
      }
      // The number is the position in the key list, so the upper limit is also held to the last
      // key present.
      const int ultimo = std::min<qint64>(aNum, static_cast<qint64>(chiavi.size()) - 1);
      for (int n = daNum; n <= ultimo; ++n) {
        const FILEKEY_TESTFATT2f& k = chiavi[static_cast<std::size_t>(n)];
        // Leaves out keys without a counterpart and those whose state is 'A' or 'V'.
        if (k.REC.NOMECLIFATT < 0 || k.STATO1 == 'A' || k.STATO1 == 'V') continue;
        if (k.DataDoc < daData || k.DataDoc > aData) continue;
        if (trasferimento) {
          const bool marcato = Marcato(tipoTrasf, k);
          // Choice 1 keeps only sources already transferred, 2 only those not yet transferred, and
          // any other value both.
          if ((o.RadioGroup1 == 1 && !marcato) || (o.RadioGroup1 == 2 && marcato)) continue;
        }
        if (!o.RadioButton1_Tutti && !o.ControparteSelezionate.count(k.REC.NOMECLIFATT)) continue;
        DocOrigine d;
        d.Numero = n;
        d.Bollettario = s;
        d.Anno = anno;
        d.Gruppo = k.REC.NOMECLIFATT;
        // With grouping on, the number in field 8 of the counterpart's record replaces its code,
        // so different counterparts with the same number end up in one destination.
        if (raggruppaDestinatari)
          d.Gruppo = CampoControparte(tipoTrasf, k.REC.NOMECLIFATT, 8).trimmed().toInt();
        // Kept for Passo, which compares it with the mark found under the lock and so notices a
        // transfer made in the meantime.
        d.MarcatoLetto = Marcato(tipoTrasf, k);
        lista.push_back(d);
      }
    }
  }
  // Series, then year, then number, ascending.
  std::stable_sort(lista.begin(), lista.end(), [](const DocOrigine& a, const DocOrigine& b) {
    if (a.Bollettario != b.Bollettario) return a.Bollettario < b.Bollettario;
    if (a.Anno != b.Anno) return a.Anno < b.Anno;
    return a.Numero < b.Numero;
  });
  if (!illeggibili.isEmpty())
    AvvisaTradotto(QStringLiteral("Non è stato possibile leggere l'archivio dei documenti ") +
                   illeggibili.join(QStringLiteral(", ")) +
                   QStringLiteral(": i suoi documenti non sono stati considerati"));
  return lista;
}

EsitoTrasferimento EseguiTrasferimento(const OpzioniTrasferimento& opzioni, bool manuale) {
  // The numbering of the sources' type is read once for the run, not at each source marked.
  NumerazioneTipoInMemoria numerazioni;
  Motore motore(opzioni, manuale);
  return motore.Esegui();
}

}  // namespace qo
