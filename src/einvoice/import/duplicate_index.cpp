/*
 * Keeps the keys and reduced headers of one document store in memory, so that an import of several
 * files can look for duplicates without reading the store each time. A SessioneImportazioneDoc
 * owns the index and makes it reachable through Indice() while it lives. Cerca loads the store
 * through Prepara when needed and compares; after a document is written, DocumentoScritto brings
 * the copy up to date. Whenever that fails valido_ goes false, and the next search that needs the
 * store reads it again in full.
 */
#include "einvoice/import/duplicate_index.h"

#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/store_files.h"
#include "documents/store/texts/document_checks.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "platform/file_io.h"

namespace qo {

namespace {

// Innermost open session, or null. Each session remembers the one before it, so nested sessions
// form a stack.
SessioneImportazioneDoc* SessioneCorrente = nullptr;

}  // namespace

// Forgets the sessions without destroying them. A session still alive then finds it is no longer
// the current one and leaves the pointer null when it ends.
void AzzeraSessioneImportazioneDoc() { SessioneCorrente = nullptr; }

SessioneImportazioneDoc::SessioneImportazioneDoc() : precedente_(SessioneCorrente) {
  SessioneCorrente = this;
}

// Restores the outer session only if this one is still current, so sessions should end in the
// reverse order of their creation.
SessioneImportazioneDoc::~SessioneImportazioneDoc() {
  if (SessioneCorrente == this) SessioneCorrente = precedente_;
}

// Callers must handle null: there is no index outside a session, nor in network mode even when one
// is open.
IndiceDuplicatiDoc* SessioneImportazioneDoc::Indice() {
  if (SessioneCorrente == nullptr || ModoRete) return nullptr;
  return &SessioneCorrente->indice_;
}

// Keeps only what Cerca compares. The texts are brought to upper case once here, so a search does
// not convert them again for every header.
IndiceDuplicatiDoc::Testata IndiceDuplicatiDoc::Riduci(const FileRec_TestFatt2v& letta) {
  const Rec_TestFatt2v& t = letta.REC;
  Testata r;
  r.stato = letta.Stato2;
  r.numDoc = letta.NumDoc;
  r.controparte = t.NOMECLIFATT;
  r.giorno = t.DGG;
  r.mese = t.DMM;
  r.anno = t.DAA;
  r.numeroAlfa = Maiuscolo(t.ALFN_FATT2);
  r.nome1 = PulisciMaiuscolo(t.DestFattNom1);
  r.nome2 = PulisciMaiuscolo(t.DestFattNom2);
  r.destNome = PulisciMaiuscolo(t.DestMercNom);
  r.destInd = PulisciMaiuscolo(t.DestMercInd);
  r.destCit = PulisciMaiuscolo(t.DestMercCit);
  r.fileXml = Maiuscolo(t.nf_Xml);
  return r;
}

// Keys from record primo to the end of the KEY file. A store without the file has no keys.
bool IndiceDuplicatiDoc::LeggiChiavi(qint64 primo) {
  // Cuts the list to primo entries, then appends. With 10 keys in memory and 12 in the file, primo
  // 10 reads records 10 and 11; primo 0 reads everything afresh.
  chiavi_.resize(static_cast<std::size_t>(primo));
  platform::FileDati file;
  if (!file.Apri(nomeKey_, platform::FileDati::Modo::Lettura)) {
    platform::LeggiRisultatoIO();
    return primo == 0;
  }
  const qint64 dimensione = NumeroRecord(file, DimRecKeyDoc);
  bool letto = true;
  if (dimensione > primo) {
    std::vector<FILEKEY_TESTFATT2f> nuove;
    letto = LeggiChiaviIntervallo(file, primo, dimensione - 1, nuove);
    chiavi_.insert(chiavi_.end(), nuove.begin(), nuove.end());
  } else if (dimensione < primo) {
    letto = false;  // the file shrank: not what this index follows
  }
  platform::LeggiRisultatoIO();
  file.Chiudi();
  return letto;
}

// Headers from record primo to the end of the TST file.
bool IndiceDuplicatiDoc::LeggiTestate(qint64 primo) {
  // The position in testate_ is the record number in the TST file, which DocumentoScritto relies
  // on. Reading therefore stops at the first header that fails instead of skipping it.
  testate_.resize(static_cast<std::size_t>(primo));
  platform::FileDati file;
  if (!file.Apri(nomeTst_, platform::FileDati::Modo::Lettura)) {
    platform::LeggiRisultatoIO();
    return primo == 0;
  }
  const qint64 dimensione = NumeroRecord(file, DimRecTestataDoc);
  bool letto = dimensione >= primo;
  FileRec_TestFatt2v letta;
  for (qint64 n = primo; n < dimensione && letto; ++n) {
    letto = LeggiTestataDoc(file, n, nomeStr_, letta);
    if (letto) testate_.push_back(Riduci(letta));
  }
  platform::LeggiRisultatoIO();
  file.Chiudi();
  return letto;
}

bool IndiceDuplicatiDoc::Prepara(const Documento& archivio) {
  const QString key = NomeFileDoc(archivio, QStringLiteral("KEY"), false);
  const QString tst = NomeFileDoc(archivio, QStringLiteral("TST"), false);
  const QString str = NomeFileStringheDoc(archivio, false);
  if (valido_ && key == nomeKey_ && tst == nomeTst_ && str == nomeStr_) return true;
  nomeKey_ = key;
  nomeTst_ = tst;
  nomeStr_ = str;
  // A read that fails leaves what was read before it, as the scan of the store would: that
  // check is answered from it, and the next check reads the store again.
  const bool chiavi = LeggiChiavi(0);
  const bool testate = LeggiTestate(0);
  valido_ = chiavi && testate;
  return true;
}

// An index that is not valid needs no upkeep. A write to another store also drops it, since the
// copy follows a single store.
void IndiceDuplicatiDoc::DocumentoScritto(const Documento& archivio, int numero) {
  if (!valido_) return;
  if (NomeFileDoc(archivio, QStringLiteral("KEY"), false) != nomeKey_ ||
      NomeFileDoc(archivio, QStringLiteral("TST"), false) != nomeTst_) {
    valido_ = false;
    return;
  }
  // Records added at the end, then the document's own key and header read again in place.
  if (!LeggiChiavi(static_cast<qint64>(chiavi_.size())) || !LeggiTestate(static_cast<qint64>(testate_.size()))) {
    valido_ = false;
    return;
  }
  if (numero < 0 || static_cast<std::size_t>(numero) >= chiavi_.size()) {
    valido_ = false;
    return;
  }
  platform::FileDati file;
  bool letto = file.Apri(nomeKey_, platform::FileDati::Modo::Lettura) &&
               LeggiChiaveRec(file, numero, chiavi_[static_cast<std::size_t>(numero)]);
  file.Chiudi();
  const std::int32_t recTestata = chiavi_[static_cast<std::size_t>(numero)].REC.NUMRECTEST;
  if (letto && recTestata >= 0 && static_cast<std::size_t>(recTestata) < testate_.size()) {
    FileRec_TestFatt2v letta;
    letto = file.Apri(nomeTst_, platform::FileDati::Modo::Lettura) &&
            LeggiTestataDoc(file, recTestata, nomeStr_, letta);
    if (letto) testate_[static_cast<std::size_t>(recTestata)] = Riduci(letta);
    file.Chiudi();
  }
  platform::LeggiRisultatoIO();
  if (!letto) valido_ = false;
}

// Returns the number of the first matching document, or 0 for none. numeroProprio is left out of
// the search, so a document is not its own duplicate.
int IndiceDuplicatiDoc::Cerca(const Documento& archivio, int codiceControparte, int numeroProprio,
                              int giorno, bool fileFE, const QString& nomeFileFE,
                              const QString& nomeDestinazione, const QString& indirizzoDestinazione,
                              const QString& cittaDestinazione, const QString& nome1,
                              const QString& nome2, const QString& numero, int mese, int anno) {
  const int modo = fileFE ? 6 : CriterioDuplicatiDoc(archivio.Tipo);
  if (modo < 1 || modo > 6) return 0;
  // These criteria need only the keys: 1 compares counterpart, number and date, 2 counterpart and
  // date, 3 the counterpart alone. Alphanumeric numbers are compared through the headers instead.
  const bool suChiavi = modo == 2 || modo == 3 || (modo == 1 && !NumeroAlfanumerico);
  Prepara(archivio);

  if (suChiavi) {
    int numeroStampa = ConvertiIntero(numero);
    // A number that converts to 0 is looked up as 1.
    if (numeroStampa == 0) numeroStampa = 1;
    const int data = CodificaData31(giorno, mese, anno);
    for (std::size_t n = 0; n < chiavi_.size(); ++n) {
      const FILEKEY_TESTFATT2f& chiave = chiavi_[n];
      if (ChiaveLibera(chiave) || static_cast<qint64>(n) == numeroProprio) continue;
      if (chiave.REC.NOMECLIFATT != codiceControparte) continue;
      if (modo == 1 && chiave.NumFatt != numeroStampa) continue;
      if (modo != 3 && chiave.DataDoc != data) continue;
      return static_cast<int>(n);
    }
    return 0;
  }

  // The printable base name of the e-invoice file, upper case; an empty one is part of every
  // name and would make every document a duplicate.
  const QString base = PulisciMaiuscolo(NomeFileStampabile(nomeFileFE.trimmed()));
  if (modo == 6 && base.isEmpty()) return 0;
  const QString nome1Cercato = PulisciMaiuscolo(nome1);
  const QString nome2Cercato = PulisciMaiuscolo(nome2);
  const QString destinazioneCercata = PulisciMaiuscolo(nomeDestinazione);
  const QString numeroCercato = Maiuscolo(numero);
  for (const Testata& t : testate_) {
    if (t.stato == 'A' || t.stato == 'V' || t.numDoc == numeroProprio) continue;
    bool uguale = false;
    switch (modo) {
      case 4:
        uguale = t.nome1 == nome1Cercato && t.nome2 == nome2Cercato;
        break;
      case 5:
        uguale = t.destNome == destinazioneCercata && t.destInd == indirizzoDestinazione &&
                 t.destCit == cittaDestinazione;
        break;
      case 6:
        // A part of the name is enough, so a base of FATT1 matches a stored FATT1.XML.
        uguale = t.fileXml.contains(base);
        break;
      default:  // 1 with alphanumeric numbers
        uguale = t.controparte == codiceControparte && t.numeroAlfa == numeroCercato && t.giorno == giorno &&
                 t.mese == mese && t.anno == anno;
        break;
    }
    if (uguale) return t.numDoc;
  }
  return 0;
}

}  // namespace qo
