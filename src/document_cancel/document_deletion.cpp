/*
 * Deletes documents by marking their records, or a whole store by removing its files. In a range
 * deletion the key record, found by document number, leads to the header record and to the first
 * row, and each row gives the record of the next. The work runs as one AttoUnico: committed
 * quantities are given back, PassoCancellazione treats the main files and then the mirror under
 * the shared lock, and the last number used is drawn back. The main side alone decides the outcome
 * and the numbers reported. The whole-store path takes the exclusive lock and reads headers just
 * to find the e-invoice files.
 */
#include "document_cancel/document_deletion.h"

#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "einvoice/data/phase_record.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/file_io.h"

#include <QByteArray>

#include <algorithm>
#include <optional>

namespace qo {

namespace {

// Byte position of the deletion mark within a row record; writing this one byte leaves the rest of
// the row, its link to the next included, as it was.
constexpr int OffsetStato3 = 8;

// A document's e-invoice files and PDF copies, removed as its deletion asks.
void CancellaFileDocumento(const Documento& archivio, const FileRec_TestFatt2v& testata, int numero,
                           bool fatturaElettronica, bool pdf) {
  // Carries the store, the number and the header, but no rows. The header must be the one read
  // before the deletion blanks it.
  Documento doc;
  doc.Tipo = archivio.Tipo;
  doc.Anno = archivio.Anno;
  doc.Bollettario = archivio.Bollettario;
  doc.Numero = numero;
  doc.Testata = testata;
  if (fatturaElettronica) CancellaFileFattElettronica(doc);
  if (pdf) CancellaPdfDocumento(doc);
}

// The store of a type, year and series, as the store's routines take it.
Documento ArchivioDoc(int tipo, int anno, int serie) {
  // Numero is left unset here; a caller that needs it, as for the log or the last number, fills it
  // in.
  Documento archivio;
  archivio.Tipo = tipo;
  archivio.Anno = anno;
  archivio.Bollettario = serie;
  return archivio;
}

// One side of the store (main or mirror): every key primo..ultimo marked deleted with its
// header and rows. Returns the numbers deleted; ultimo is cut to the key file's last record.
// nullopt when the key or header file could not be opened (nothing done on that side).
std::optional<std::vector<int>> PassoCancellazione(const Documento& archivio, int primo,
                                                   int& ultimo, bool specchio,
                                                   bool fatturaElettronica) {
  platform::FileDati chiavi, testate, righe;
  if (!chiavi.Apri(platform::TrovaPercorso(NomeFileDoc(archivio, QStringLiteral("KEY"), specchio)),
                   platform::FileDati::Modo::LetturaScrittura))
    return std::nullopt;
  // The record position is the document number and counting starts at 0, so 121 records mean that
  // the last number is 120.
  const int ultimoRecord = static_cast<int>(NumeroRecord(chiavi, DimRecKeyDoc)) - 1;
  if (ultimoRecord < primo) {
    ultimo = std::min(ultimo, ultimoRecord);
    // A range beyond the end of the file is an empty result and not nullopt: the caller goes on
    // and does not undo its act.
    return std::vector<int>{};
  }
  ultimo = std::min(ultimo, ultimoRecord);
  if (!testate.Apri(platform::TrovaPercorso(NomeFileDoc(archivio, QStringLiteral("TST"), specchio)),
                    platform::FileDati::Modo::LetturaScrittura))
    return std::nullopt;
  if (!righe.Apri(platform::TrovaPercorso(NomeFileDoc(archivio, QStringLiteral("DTT"), specchio)),
                  platform::FileDati::Modo::LetturaScrittura)) {
    MostraErrore(QStringLiteral(
        "Attenzione! Archivio dettaglio documento non trovato, cancellazione annullata."));
    // Nothing has been written on this side yet, so nullopt still means that it is untouched.
    return std::nullopt;
  }
  const QString stringhe = NomeFileStringheDoc(archivio, specchio);
  const qint64 numeroTestate = NumeroRecord(testate, DimRecTestataDoc);
  const qint64 numeroRighe = NumeroRecord(righe, DimRecDettaglioDoc);
  std::vector<int> cancellati;
  bool scritturaFallita = false;
  for (int n = primo; n <= ultimo; ++n) {
    FILEKEY_TESTFATT2f chiave;
    if (!LeggiChiaveRec(chiavi, n, chiave)) continue;
    bool permesso = true;
    const qint64 recTestata = chiave.REC.NUMRECTEST;
    // A key whose header lies outside the file leaves permesso true: its rows and key are still
    // cleared below, but the number is not reported as deleted.
    if (recTestata >= 0 && recTestata < numeroTestate) {
      FileRec_TestFatt2v testata;
      LeggiTestataDoc(testate, recTestata, stringhe, testata);
      // Without access the header, the rows and the key all stay as they are, and the number is
      // missing from the result.
      permesso = AccessoDocumento(testata.REC);
      if (permesso) {
        // The files outside the store go once, with the main side.
        if (!specchio) CancellaFileDocumento(archivio, testata, n, fatturaElettronica, true);
        // The header is replaced by a blank one marked 'A'. RecInz3 is passed from the header just
        // read, not from the blank one.
        FileRec_TestFatt2v vuota;
        vuota.REC = TestataDocNuova().REC;
        vuota.Stato2 = 'A';
        if (!ScriviTestataRec(testate, recTestata, vuota, stringhe, testata.REC.RecInz3, n))
          scritturaFallita = true;
        AggiornaMessaggioTesto(QStringLiteral("Cancello il documento N. ") + QString::number(n));
        cancellati.push_back(n);
      }
    }
    if (!permesso) continue;
    // The row chain, bounded by the file's size so that a looping chain ends.
    std::int32_t rec = chiave.REC.NUMRECDETT3;
    // A negative or out-of-file record number ends the chain: with rows 5, then 9, then -1,
    // records 5 and 9 are marked and the loop stops.
    for (qint64 passi = 0; rec >= 0 && rec < numeroRighe && passi <= numeroRighe; ++passi) {
      std::int32_t successivo = 0, proprietario = 0;
      // The next record is taken before this one is marked. A row that cannot be read ends the
      // chain, and the key is still cleared afterwards.
      if (!LeggiTestaDettaglio(righe, rec, successivo, proprietario)) break;
      if (!righe.Scrivi(qint64(rec) * DimRecDettaglioDoc + OffsetStato3, QByteArray(1, 'A')))
        scritturaFallita = true;
      rec = successivo;
    }
    if (!ScriviChiaveRec(chiavi, n, ChiaveDocAzzerata())) scritturaFallita = true;
  }
  // The single & is deliberate in effect: && would stop at the first failed close and leave the
  // other files unclosed here.
  const bool chiuso = chiavi.Chiudi() & testate.Chiudi() & righe.Chiudi();
  if (scritturaFallita || !chiuso)
    MostraErrore(QStringLiteral("Errore di scrittura nella cancellazione dei documenti (") +
                 NomeFileDoc(archivio, QStringLiteral("KEY"), specchio) +
                 QStringLiteral("): verificare l'archivio"));
  return cancellati;
}

}  // namespace

// Looks at the main key file alone and walks back from the smaller of massimo and the last record.
// With massimo 120, keys 119 and 120 free and 118 in use, it returns 118. A key file that cannot
// be opened also gives 0.
int UltimoNumeroPresente(int tipo, int anno, int serie, int massimo) {
  const Documento archivio = ArchivioDoc(tipo, anno, serie);
  platform::FileDati chiavi;
  if (!chiavi.Apri(platform::TrovaPercorso(NomeFileDoc(archivio, QStringLiteral("KEY"), false)),
                   platform::FileDati::Modo::Lettura))
    return 0;
  const int ultimo =
      std::min<int>(massimo, static_cast<int>(NumeroRecord(chiavi, DimRecKeyDoc)) - 1);
  for (int n = ultimo; n >= 1; --n) {
    FILEKEY_TESTFATT2f chiave;
    if (LeggiChiaveRec(chiavi, n, chiave) && !ChiaveLibera(chiave)) return n;
  }
  return 0;
}

std::vector<int> CancellaDocumentiIntervallo(int tipo, int anno, int serie, int primo, int ultimo,
                                             bool fatturaElettronica) {
  std::vector<int> cancellati;
  Documento archivio = ArchivioDoc(tipo, anno, serie);
  // Left before the act is opened, so an inverted range starts nothing that would have to be
  // closed.
  if (ultimo < primo) return cancellati;
  // The committed quantities given back, the documents marked deleted on both sides and the
  // last number are one act.
  AttoUnico atto(QStringLiteral("Cancellazione dei documenti dal N. ") + QString::number(primo) +
                 QStringLiteral(" al N. ") + QString::number(ultimo));
  // Record 0 is not a document number, so a range of 0 to 5 works on 1 to 5.
  primo = std::max(1, primo);
  // The log names the store by its first document of the range.
  archivio.Numero = primo;
  const bool uno = primo == ultimo;
  ApriMessaggioAttesa(uno ? QStringLiteral("Cancello il Documento")
                          : QStringLiteral("Cancello i Documenti"));
  // This has to come before the deletion, because the quantities are worked out from the rows,
  // which are marked deleted later.
  if (GestioneImpegnatoAttiva(tipo)) {
    for (int n = primo; n <= ultimo; ++n) {
      std::optional<Documento> d = LeggiDocumento(tipo, anno, serie, n);
      if (!d || d->Testata.Stato2 == 'A') continue;
      const Rec_TestFatt2v& t = d->Testata.REC;
      // The access test matches the one in PassoCancellazione, so a document that will be kept
      // does not lose its committed quantities.
      if (t.TrasfIncass || t.ScaricatoMag != 0 || d->Righe.Testa == nullptr || !AccessoDocumento(t))
        continue;
      DecrementaImpegnato(*d);
    }
  }
  // True means the lock was not obtained. The quantities have already been given back by now, so
  // the act is undone before leaving.
  if (BloccaArchivioDoc(archivio)) {
    ChiudiMessaggio();
    atto.Annulla();
    return cancellati;
  }
  // Each side cuts its own copy of the range's end. The main side's value is needed below for the
  // last number; the mirror's is dropped.
  int ultimoTagliato = ultimo;
  std::optional<std::vector<int>> principali =
      PassoCancellazione(archivio, primo, ultimoTagliato, false, fatturaElettronica);
  if (principali) {
    cancellati = *principali;
    AggiornaMessaggioTesto(QStringLiteral("Cancello ..."));
    int ultimoSpecchio = ultimo;
    // E-invoice files are switched off for the mirror because the main pass has dealt with them,
    // and the mirror's result does not change what is reported.
    PassoCancellazione(archivio, primo, ultimoSpecchio, true, false);
  }
  SbloccaArchivioDoc(archivio);
  ChiudiMessaggio();
  if (!principali) {
    // Nothing was deleted: the committed quantities given back are taken back with it.
    atto.Annulla();
    return cancellati;
  }

  // The last number used goes back only as far as the highest document still in the store, so
  // that a document skipped in the range never sees a new one numbered below it.
  const std::optional<int> prossimo = ProssimoNumeroDoc(tipo, anno, serie);
  if (prossimo) {
    const int ultimoUsato = *prossimo - 1;
    // With 120 as the last number, deleting 115 to 120 brings it to 114, or to 118 if that
    // document was skipped and kept. Deleting 50 to 60 leaves it at 120, because numbers above the
    // range are still used.
    if (ultimoUsato > 0 && ultimoUsato >= primo && ultimoUsato <= ultimoTagliato &&
        !cancellati.empty()) {
      // A copy takes the new number, so that archivio keeps the first of the range for the log
      // entry.
      Documento ultimoPresente = archivio;
      ultimoPresente.Numero = UltimoNumeroPresente(tipo, anno, serie, ultimoUsato);
      ScriviUltimoNumero(ultimoPresente);
    }
  }

  // If the act cannot be completed the caller gets an empty list, and neither the message nor the
  // log entry below is made.
  if (!atto.Concludi()) return {};
  if (cancellati.empty()) {
    MostraTesto(QStringLiteral("Nessun documento cancellato"));
    return cancellati;
  }
  QString numeri;
  // Each number brings its own leading space, which separates it from the message text, as in
  // "Cancellati Documenti: 12 13"; the log trims the first one.
  for (int n : cancellati) numeri += QLatin1Char(' ') + QString::number(n);
  MostraTesto((cancellati.size() == 1 ? QStringLiteral("Cancellato Documento N.")
                                      : QStringLiteral("Cancellati Documenti:")) +
              numeri);
  ScriviLog(2,
            numeri.trimmed() + QStringLiteral(" (") + TitoloArchivioDoc(tipo) +
                QStringLiteral(") ") + TracciaDocCorrente(archivio),
            28);
  return cancellati;
}

bool CancellaTuttiDocumenti(int tipo, int anno, int serie, bool fatturaElettronica) {
  const Documento archivio = ArchivioDoc(tipo, anno, serie);
  // Asked before the lock is taken, so that other stations are not kept out while the question
  // waits for an answer.
  if (!Conferma(QStringLiteral("Confermi la cancellazione di tutti i documenti relativi "
                               "all'anno ") +
                QString::number(anno) + TestoBollettarioTitolo(tipo, serie)))
    return false;
  // Other stations are kept out of the store while its files go.
  if (BloccaArchivioDocEscl(archivio)) return false;
  // The e-invoice files are found through the headers, so this must come before the store's files
  // go. If the key or header file cannot be opened the step is passed over and the removal
  // continues. Both file objects leave scope before the removal below.
  if (fatturaElettronica) {
    platform::FileDati chiavi, testate;
    if (chiavi.Apri(platform::TrovaPercorso(NomeFileDoc(archivio, QStringLiteral("KEY"), false)),
                    platform::FileDati::Modo::Lettura) &&
        testate.Apri(platform::TrovaPercorso(NomeFileDoc(archivio, QStringLiteral("TST"), false)),
                     platform::FileDati::Modo::Lettura)) {
      const qint64 numeroTestate = NumeroRecord(testate, DimRecTestataDoc);
      const int ultimo = static_cast<int>(NumeroRecord(chiavi, DimRecKeyDoc)) - 1;
      for (int n = 1; n <= ultimo; ++n) {
        FILEKEY_TESTFATT2f chiave;
        // Free or unreadable keys have no header to follow, and a header position outside the file
        // is passed over in the same way.
        if (!LeggiChiaveRec(chiavi, n, chiave) || ChiaveLibera(chiave)) continue;
        const qint64 rec = chiave.REC.NUMRECTEST;
        if (rec < 0 || rec >= numeroTestate) continue;
        FileRec_TestFatt2v testata;
        LeggiTestataDoc(testate, rec, NomeFileStringheDoc(archivio, false), testata);
        if (AccessoDocumento(testata.REC))
          CancellaFileDocumento(archivio, testata, n, fatturaElettronica, false);
      }
    }
  }
  // The files go whole, so no record is marked and no last number is written here, unlike in the
  // range deletion.
  for (const char* est : {"TST", "KEY", "DTT", "DSV", "NID", "DAT"})
    CancellaFileSeEsiste(NomeFileDoc(archivio, QString::fromLatin1(est), false));
  for (const char* est : {"TST", "KEY", "DTT", "NID", "DAT"})
    CancellaFileSeEsiste(NomeFileDoc(archivio, QString::fromLatin1(est), true));
  // The same call releases the shared lock of the range deletion and the exclusive one taken here.
  SbloccaArchivioDoc(archivio);
  return true;
}

}  // namespace qo
