/*
 * Proposes, checks and records the numbers of documents. Each store keeps its last used number in
 * a NID file, and the next one is that plus one; proposing it reserves nothing, so the taken keys
 * of the KEY file, where record n belongs to document n, can move it on before the last number is
 * written back. The type's numbering then turns the document number into a fiscal number and its
 * printed form. The remaining checks scan the KEY or TST file for gaps, for a predecessor out of
 * order or for a duplicate, and give up quietly when that file cannot be opened.
 */
#include "documents/store/document_numbering.h"

#include "documents/store/document.h"

#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_store_services.h"
#include "documents/store/store_files.h"
#include "documents/store/texts/document_checks.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <vector>

namespace qo {

namespace {

// Keys read at a time by the scans of a KEY file.
constexpr qint64 BloccoChiaviScansione = 4096;

// The one number of a NID file; a missing or unreadable file reads as 0.
int LeggiNumeroNid(const QString& percorso) {
  // Only the first line counts, blanks around it ignored. Text that is not a whole number also
  // gives 0, so numbering starts at 1. The I/O result is read and dropped: callers cannot tell a
  // failed read from a new store.
  QStringList righe;
  if (!platform::EsisteFile(percorso) || !platform::LeggiRigheTesto(percorso, righe) ||
      righe.isEmpty()) {
    platform::LeggiRisultatoIO();
    return 0;
  }
  bool ok = false;
  const int n = righe.first().trimmed().toInt(&ok);
  return ok ? n : 0;
}

// The year patterns of the prefix and suffix of alphanumeric numbers: "aaaa" is the
// document year (two digits with the short-year switch), otherwise "aa" the year mod 100.
QString EspandiAnno(QString modello, int anno) {
  // The longer pattern must be tried first, since "aaaa" also holds "aa" twice: for 2024 the short
  // rule would turn it into "2424". A model with "aaaa" gets no second pass, so a separate "aa" in
  // it stays as written.
  if (modello.contains(QLatin1String("aaaa")))
    return modello.replace(QLatin1String("aaaa"), AnnoInTesto(anno));
  return modello.replace(QLatin1String("aa"), AnnoDueCifre(anno));
}

// The printable base name of an e-invoice file, upper case.
QString BaseNomeFileFE(const QString& nome) {
  // Used on the searched name; the stored name is only put in upper case before the comparison.
  return PulisciMaiuscolo(NomeFileStampabile(nome.trimmed()));
}

}  // namespace

// --- Last number of the store.

bool ProssimoNumeroDoc(Documento& doc) {
  // On a failed lock the document keeps the number it had.
  const std::optional<int> n = ProssimoNumeroDoc(doc.Tipo, doc.Anno, doc.Bollettario);
  if (!n) return false;
  doc.Numero = *n;
  return true;
}

// BloccaArchivioDoc answers true when the lock was not taken, hence the empty result. The lock is
// held just for the read: with 41 in the NID file two workstations can both be given 42, until one
// of them records it.
std::optional<int> ProssimoNumeroDoc(int tipo, int anno, int serie) {
  if (BloccaArchivioDoc(tipo, anno, serie)) return std::nullopt;
  const int n = LeggiNumeroNid(NomeFileDoc(tipo, anno, serie, QStringLiteral("NID"), false)) + 1;
  SbloccaArchivioDoc(tipo, anno, serie);
  return n;
}

namespace {

// Writes the last-number file; the caller holds the store's exclusive lock.
bool ScriviNumeroNid(const QString& percorso, int numero) {
  // A negative number is stored as 0, which makes the next number 1.
  const QString riga = QString::number(std::max(numero, 0));
  QString motivo;
  const bool scritto = platform::SalvaRigheTesto(percorso, {riga}, &motivo);
  platform::LeggiRisultatoIO();
  if (!scritto)
    MostraErrore(QStringLiteral("Impossibile salvare l'ultimo numero usato (") + riga +
                 QStringLiteral(") nel file ") + percorso + QStringLiteral(" (") + motivo +
                 QLatin1Char(')'));
  return scritto;
}

}  // namespace

// Writes the document's number even when it is lower than the stored one, so the count can be
// moved back; AggiornaUltimoNumero only moves it forward.
bool ScriviUltimoNumero(const Documento& doc) {
  if (BloccaArchivioDocEscl(doc)) return false;
  const bool scritto =
      ScriviNumeroNid(NomeFileDoc(doc, QStringLiteral("NID"), false), doc.Numero);
  SbloccaArchivioDoc(doc);
  return scritto;
}

bool AggiornaUltimoNumero(const Documento& doc) {
  // Read and written under one exclusive lock: another workstation that saves a higher number
  // between the read and the write would otherwise see its number moved back.
  if (BloccaArchivioDocEscl(doc)) return false;
  const QString percorso = NomeFileDoc(doc, QStringLiteral("NID"), false);
  // With 57 stored, document 55 writes nothing and still counts as success, while 58 is written.
  // False therefore means a failed write here, or a lock not obtained above.
  const bool scritto =
      doc.Numero <= LeggiNumeroNid(percorso) || ScriviNumeroNid(percorso, doc.Numero);
  SbloccaArchivioDoc(doc);
  return scritto;
}

// --- Numbers taken by other workstations.

bool SaltaNumeriOccupati(Documento& doc, bool specchio) {
  // Takes no lock of its own. If keys 12 and 13 are taken and 14 is free, a document numbered 12
  // becomes 14. False means the number did not move, also when the KEY file could not be opened.
  platform::FileDati file;
  if (!file.Apri(NomeFileDoc(doc, QStringLiteral("KEY"), specchio),
                 platform::FileDati::Modo::Lettura)) {
    platform::LeggiRisultatoIO();
    return false;
  }
  const qint64 dimensione = NumeroRecord(file, DimRecKeyDoc);
  const int iniziale = doc.Numero;
  FILEKEY_TESTFATT2f chiave;
  // The bound comes first because a number equal to the record count lies beyond the file and is
  // thus unused. A failed key read also ends the walk, at the number reached so far.
  while (doc.Numero < dimensione && LeggiChiaveRec(file, doc.Numero, chiave) &&
         !ChiaveLibera(chiave))
    ++doc.Numero;
  platform::LeggiRisultatoIO();
  return doc.Numero != iniziale;
}

// True means the number was left as it was, which includes the cases with no check: outside
// network mode, or when the lock was not obtained. Pass blocca false when the caller already holds
// the store's lock.
bool ControllaNumeroLibero(Documento& doc, bool blocca) {
  if (!ModoRete) return true;
  if (blocca && BloccaArchivioDoc(doc)) return true;
  const int vecchio = doc.Numero;
  const bool spostato = SaltaNumeriOccupati(doc, false);
  // Released before the warning, so that the store is not held while the message is on screen.
  if (blocca) SbloccaArchivioDoc(doc);
  if (spostato)
    AvvisaTradotto(
        QStringLiteral(
            "Documento esistente. E' stato modificato il numero del nuovo documento da ") +
        InteroInTesto(vecchio) + QStringLiteral(" a ") + InteroInTesto(doc.Numero));
  return !spostato;
}

void ControllaProgressioneNumero(const Documento& doc, const FILEKEY_TESTFATT2f& nuova,
                                 bool specchio) {
  // Number 1 has no predecessor, and a key without a positive fiscal number has nothing to
  // compare.
  if (specchio || ControlloProgressione != 1 || doc.Numero <= 1 || nuova.NumFatt <= 0) return;
  platform::FileDati file;
  if (!file.Apri(NomeFileDoc(doc, QStringLiteral("KEY"), false),
                 platform::FileDati::Modo::Lettura)) {
    platform::LeggiRisultatoIO();
    return;
  }
  FILEKEY_TESTFATT2f precedente;
  const bool letta = LeggiChiaveRec(file, doc.Numero - 1, precedente);
  platform::LeggiRisultatoIO();
  // Closed before the comparison, which may show warnings.
  file.Chiudi();
  if (letta) ControllaProgressioneNumero(nuova, precedente);
}

void ControllaProgressioneNumero(const FILEKEY_TESTFATT2f& nuova,
                                 const FILEKEY_TESTFATT2f& precedente) {
  // The two tests are independent and both warnings can appear. An equal fiscal number is reported
  // (15 after 15), whereas an equal date is accepted, since several documents may share a day. The
  // date codes grow with the date, so they compare as plain integers.
  if (precedente.NumFatt >= nuova.NumFatt)
    AvvisaTradotto(
        QStringLiteral("Il numero del documento precedente è maggiore rispetto quello del "
                       "documento attivo."));
  if (precedente.DataDoc > nuova.DataDoc)
    AvvisaConSuffisso(
        QStringLiteral("La data del documento precedente è successiva a quella del documento "
                       "attivo. "),
        QStringLiteral("\nDoc. N.") + QString::number(precedente.NumFatt) +
            QStringLiteral(" del ") + CodiceData31InTesto(precedente.DataDoc) +
            QStringLiteral(" - Doc. N.") + QString::number(nuova.NumFatt) +
            QStringLiteral(" del >>> ") + CodiceData31InTesto(nuova.DataDoc) +
            QStringLiteral(" <<<"));
}

// --- Printed and alphanumeric number.

QString NumeroDueCifreVuoto(int n) {
  // Zero stands for no number and prints as nothing; 7 prints as "07".
  return n == 0 ? QString() : InteroDueCifre(n);
}

// Needs the document's number, type and header year already set, as all three decide the result.
void AssegnaNumeroFiscale(Documento& doc, const NumerazioneTipoDoc& numerazione) {
  Rec_TestFatt2v& t = doc.Testata.REC;
  // The shift holds for its one year only. With Variazione -100, document 120 of that year gets
  // fiscal number 20, and document 80 gets 0 rather than a negative one; in other years the fiscal
  // number equals the document number.
  if (t.DAA == numerazione.AnnoVariazione)
    t.NUM_FATT = std::max(doc.Numero + numerazione.Variazione, 0);
  else
    t.NUM_FATT = doc.Numero;

  // The text is built from the fiscal number, after the shift, not from the document number.
  if (NumeroDueCifreTipo(doc.Tipo))
    t.ALFN_FATT2 = InteroDueCifre(t.NUM_FATT);
  else
    t.ALFN_FATT2 = InteroInTestoVuoto(t.NUM_FATT);

  // Number 7 of a two-digit type, with prefix "A" and suffix "/aa", becomes "A07/24" in 2024. The
  // trimming only decides whether a part is blank; blanks inside a part that is used are kept.
  if (numerazione.Alfanumerico) {
    if (!numerazione.Suffisso.trimmed().isEmpty())
      t.ALFN_FATT2 += EspandiAnno(numerazione.Suffisso, t.DAA);
    if (!numerazione.Prefisso.trimmed().isEmpty())
      t.ALFN_FATT2 = EspandiAnno(numerazione.Prefisso, t.DAA) + t.ALFN_FATT2;
  }
}

namespace {

// The numberings read while a NumerazioneTipoInMemoria lives, by parameter file.
int LivelliNumerazioneInMemoria = 0;
// The file name is the key, so each type and series has its own entry. Entries are not refreshed
// while a NumerazioneTipoInMemoria lives: a parameter file changed meanwhile is still served with
// its earlier values.
std::map<QString, NumerazioneTipoDoc> NumerazioniInMemoria;

}  // namespace

// Counted rather than flagged, so that these objects can be nested: an inner one ending leaves the
// numberings in place for the outer one.
NumerazioneTipoInMemoria::NumerazioneTipoInMemoria() {
  ++LivelliNumerazioneInMemoria;
}

NumerazioneTipoInMemoria::~NumerazioneTipoInMemoria() {
  // The last one out empties the map, and later calls read the files again.
  if (--LivelliNumerazioneInMemoria == 0) NumerazioniInMemoria.clear();
}

NumerazioneTipoDoc NumerazioneTipo(int tipo, int serie) {
  // The parameters in memory come first when they belong to this type and series; then the kept
  // numberings, then the file. With no NumerazioneTipoInMemoria alive, nothing is kept and the
  // file is read at each call.
  if (SerieParametriCaricati(tipo, serie)) return NumerazioneCaricata();
  const QString file = NomeFileSysDoc(tipo, serie);
  if (LivelliNumerazioneInMemoria <= 0) return LeggiNumerazioneParamDoc(file, tipo, serie);
  const auto trovata = NumerazioniInMemoria.find(file);
  if (trovata != NumerazioniInMemoria.end()) return trovata->second;
  return NumerazioniInMemoria.emplace(file, LeggiNumerazioneParamDoc(file, tipo, serie))
      .first->second;
}

void AggiornaNumeroFiscale(Documento& doc) {
  if (InizializzaNumero) {
    // Takes the numbering now loaded, without looking at the document's type or series, so the
    // caller must have loaded the right parameters before.
    AssegnaNumeroFiscale(doc, NumerazioneCaricata());
  } else {
    doc.Testata.REC.NUM_FATT = 0;
    doc.Testata.REC.ALFN_FATT2.clear();
  }
}

QString NumeroDocStampa(const Rec_TestFatt2v& t) {
  if (NumeroAlfanumerico) return t.ALFN_FATT2;
  return NumeroDueCifreVuoto(t.NUM_FATT);
}

// --- Checks.

void ControllaBuchiNumerazione(const Documento& doc, int ultimo) {
  if (ultimo <= 0) return;
  platform::FileDati file;
  if (!file.Apri(NomeFileDoc(doc, QStringLiteral("KEY"), false),
                 platform::FileDati::Modo::Lettura)) {
    platform::LeggiRisultatoIO();
    return;
  }
  const qint64 dimensione = NumeroRecord(file, DimRecKeyDoc);
  // Record 0 is no document, so fewer than three records means at most one document and no gap to
  // look for.
  if (dimensione < 3) return;
  // The first missing number: a key of the file without a counterpart, else, when the
  // file ends before the last number, the first number beyond it.
  int mancante = 0;
  // The scan covers only numbers present in the file; those beyond its end are handled after the
  // loop.
  const qint64 ultimoNelFile = std::min<qint64>(ultimo, dimensione - 1);
  std::vector<FILEKEY_TESTFATT2f> chiavi;
  for (qint64 inizio = 1; inizio <= ultimoNelFile && mancante == 0;
       inizio += BloccoChiaviScansione) {
    const qint64 fine = std::min(ultimoNelFile, inizio + BloccoChiaviScansione - 1);
    const bool letto = LeggiChiaviIntervallo(file, inizio, fine, chiavi);
    // Entry i of a block is document inizio + i: in the second block, which starts at 4097, entry
    // 3 is document 4100. The scan stops at the first gap, so one number is reported even if more
    // are missing.
    for (std::size_t i = 0; i < chiavi.size() && mancante == 0; ++i)
      if (chiavi[i].REC.NOMECLIFATT <= 0) mancante = static_cast<int>(inizio + qint64(i));
    // After a failed read the first key not read is taken as the missing one, unless an earlier
    // gap was found in the same block.
    if (!letto && mancante == 0) mancante = static_cast<int>(inizio + qint64(chiavi.size()));
  }
  // With 8 records (0 to 7), no gap among them and a last number of 10, the missing document is 8.
  if (mancante == 0 && dimensione <= ultimo) mancante = static_cast<int>(dimensione);
  platform::LeggiRisultatoIO();
  file.Chiudi();
  if (mancante == 0) return;

  bool mostra = true;
  AvvisaDisattivabileConSuffisso(QStringLiteral("Manca il documento"),
                                 QStringLiteral(" N. ") + QString::number(mancante), mostra);
  if (!mostra) {
    // As the stock warning's: an unreadable type file is never written over with defaults.
    const QString nome = NomeFileSysDoc(doc.Tipo, doc.Bollettario);
    // Loaded before the switch is turned off, so that the saved file holds this type and series'
    // own parameters with that switch changed. If loading fails the switch goes off in memory
    // only.
    const bool letto = CaricaParamDoc(doc.Tipo, doc.Bollettario, nome);
    ControlloBuchiNumerazione = false;
    if (letto) SalvaParamDoc(nome);
  }
}

// Returns the number of the first matching document, or 0 when there is none, the criterion is
// outside 1 to 6 or the lock is not obtained. Criterion 1 compares party, number and date, 2 party
// and date, 3 party alone, 4 the two invoice names, 5 the goods destination, 6 the e-invoice file
// name, which fileFE forces.
int CercaDocumentoDuplicato(const Documento& doc, int codiceControparte, int numeroProprio, int giorno, bool fileFE,
                            const QString& nomeFileFE, const QString& nomeDestinazione,
                            const QString& indirizzoDestinazione, const QString& cittaDestinazione,
                            const QString& nome1, const QString& nome2, const QString& numero,
                            int mese, int anno) {
  const int modo = fileFE ? 6 : CriterioDuplicatiDoc(doc.Tipo);
  if (modo < 1 || modo > 6) return 0;
  // Keys hold the party code, fiscal number and date, enough for these criteria and quicker to
  // scan in blocks. Alphanumeric numbers are stored only in the headers, so criterion 1 then has
  // to read the TST file.
  const bool suChiavi = modo == 2 || modo == 3 || (modo == 1 && !NumeroAlfanumerico);
  if (BloccaArchivioDoc(doc)) return 0;
  int trovato = 0;
  platform::FileDati file;

  if (suChiavi) {
    int numeroStampa = ConvertiIntero(numero);
    // A number that converts to 0 is searched as 1.
    if (numeroStampa == 0) numeroStampa = 1;
    const int data = CodificaData31(giorno, mese, anno);
    if (file.Apri(NomeFileDoc(doc, QStringLiteral("KEY"), false),
                  platform::FileDati::Modo::Lettura)) {
      const qint64 dimensione = NumeroRecord(file, DimRecKeyDoc);
      std::vector<FILEKEY_TESTFATT2f> blocco;
      bool letto = true;
      // With 5000 records the blocks are 0 to 4095 and 4096 to 4999. When a read fails, the keys
      // obtained before the failure are still compared, then the scan ends.
      for (qint64 inizio = 0; inizio < dimensione && trovato == 0 && letto;
           inizio += BloccoChiaviScansione) {
        letto = LeggiChiaviIntervallo(
            file, inizio, std::min(dimensione, inizio + BloccoChiaviScansione) - 1, blocco);
        for (std::size_t i = 0; i < blocco.size() && trovato == 0; ++i) {
          const FILEKEY_TESTFATT2f& chiave = blocco[i];
          const qint64 n = inizio + static_cast<qint64>(i);
          // Without the second test a document already stored would be found as its own duplicate.
          if (ChiaveLibera(chiave) || n == numeroProprio) continue;
          if (chiave.REC.NOMECLIFATT != codiceControparte) continue;
          if (modo == 1 && chiave.NumFatt != numeroStampa) continue;
          if (modo != 3 && chiave.DataDoc != data) continue;
          trovato = static_cast<int>(n);
        }
      }
    }
  } else {
    const QString base = BaseNomeFileFE(nomeFileFE);
    const QString nome1Cercato = PulisciMaiuscolo(nome1);
    const QString nome2Cercato = PulisciMaiuscolo(nome2);
    const QString destinazioneCercata = PulisciMaiuscolo(nomeDestinazione);
    const QString numeroCercato = Maiuscolo(numero);
    // An empty file name is part of every name: it would make every document a duplicate.
    const bool cercabile = modo != 6 || !base.isEmpty();
    if (cercabile &&
        file.Apri(NomeFileDoc(doc, QStringLiteral("TST"), false),
                  platform::FileDati::Modo::Lettura)) {
      const qint64 dimensione = NumeroRecord(file, DimRecTestataDoc);
      const QString nomeStr = NomeFileStringheDoc(doc, false);
      FileRec_TestFatt2v letta;
      for (qint64 n = 0; n < dimensione && trovato == 0; ++n) {
        // A header that cannot be read ends the search, and the result is then 0.
        if (!LeggiTestataDoc(file, n, nomeStr, letta)) break;
        // The position in the TST file is not the document number, so the document's own header is
        // recognised by its NumDoc, which is also what is returned.
        if (letta.Stato2 == 'A' || letta.Stato2 == 'V' || letta.NumDoc == numeroProprio) continue;
        const Rec_TestFatt2v& t = letta.REC;
        bool uguale = false;
        switch (modo) {
          case 4:
            uguale = PulisciMaiuscolo(t.DestFattNom1) == nome1Cercato &&
                     PulisciMaiuscolo(t.DestFattNom2) == nome2Cercato;
            break;
          case 5:
            uguale = PulisciMaiuscolo(t.DestMercNom) == destinazioneCercata &&
                     PulisciMaiuscolo(t.DestMercInd) == indirizzoDestinazione &&
                     PulisciMaiuscolo(t.DestMercCit) == cittaDestinazione;
            break;
          case 6:
            // A partial match is enough: the stored text may hold more than the bare file name.
            uguale = Maiuscolo(t.nf_Xml).contains(base);
            break;
          default:  // 1 with alphanumeric numbers
            uguale = t.NOMECLIFATT == codiceControparte &&
                     Maiuscolo(t.ALFN_FATT2) == numeroCercato && t.DGG == giorno && t.DMM == mese &&
                     t.DAA == anno;
            break;
        }
        if (uguale) trovato = letta.NumDoc;
      }
    }
  }
  platform::LeggiRisultatoIO();
  // The file is closed while the lock is still held, and each path past the lock comes through
  // here, so it is always released.
  file.Chiudi();
  SbloccaArchivioDoc(doc);
  return trovato;
}

}  // namespace qo
