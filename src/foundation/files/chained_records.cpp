/*
 * Stores linked chains of fixed-size records in binary files, plus a key file of 32-bit
 * little-endian entries reached by index. In a chain file record 0 is the header, and the first
 * four bytes of a record hold the number of the next one; the header's link starts the chain of
 * free records. PercorriCatena walks a chain and RiscriviCatena replaces its contents, reusing old
 * records first, then free ones, then growing the file. Links are checked before they are
 * followed, because a damaged file may point anywhere or in a circle.
 */
#include "foundation/files/chained_records.h"

#include "foundation/files/io_checks.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/windows/messages/messages.h"

#include <QSet>
#include <QtEndian>

#include <vector>

namespace qo {

namespace {

QString ArchivioNonScrivibile(const QString& nomeArchivio, const QString& percorso) {
  return QStringLiteral("Impossibile scrivere l'archivio ") + nomeArchivio + QStringLiteral(" (") +
         percorso + QStringLiteral(")");
}

}  // namespace

// Every failure reads as FineCatenaRecord, so the caller cannot tell a missing entry from an empty
// one. An index past the end is normal for a key not yet written; with avvisa a message appears
// once the gap reaches the limit that ScriviRecordChiave refuses.
std::int32_t LeggiRecordChiave(const QString& percorso, std::int64_t indice, bool avvisa,
                               const QString& etichetta) {
  if (indice <= 0) return FineCatenaRecord;
  platform::FileDati f;
  if (!f.Apri(percorso, platform::FileDati::Modo::Lettura)) {
    ControllaIOLettura(etichetta);
    return FineCatenaRecord;
  }
  const std::int64_t conta = f.Dimensione() / 4;
  std::int32_t risultato = FineCatenaRecord;
  if (indice < conta) {
    QByteArray b;
    if (f.Leggi(indice * 4, 4, b)) risultato = qFromLittleEndian<std::int32_t>(b.constData());
  } else if (avvisa && indice - conta + 1 > MassimoSaltoChiave) {
    ErroreTradotto(QStringLiteral("Codice interno fuori intervallo"));
  }
  f.Chiudi();
  ControllaIOLettura(etichetta);
  return risultato;
}

// Writes one entry under the lock of the given slot and fills any gap before it. From the lock
// onwards each way out must release the slot. An index of 0 or less and a refused lock return
// false with no message from here.
bool ScriviRecordChiave(const QString& percorso, std::int64_t indice, std::int32_t valore, int slot,
                        const QString& nomeArchivio) {
  if (indice <= 0) return false;
  if (BloccaFileMultiUt(slot, false) != 0) return false;
  platform::FileDati f;
  bool aperto = false;
  int codice = platform::IO_OK;
  // Up to six attempts in a row; the code of the last one decides whether a new file may be
  // created.
  for (int k = 0; k < 6 && !aperto; ++k) {
    aperto = f.Apri(percorso, platform::FileDati::Modo::LetturaScrittura);
    codice = aperto ? platform::IO_OK : platform::LeggiRisultatoIO();
  }
  if (!aperto && ChiediCreaFileVuoto(codice, percorso, nomeArchivio, true))
    aperto = f.Apri(percorso, platform::FileDati::Modo::Crea);
  bool scritto = false;
  if (aperto) {
    const std::int64_t conta = f.Dimensione() / 4;
    // The limit keeps a corrupt index from blowing the file up with filler entries.
    if (indice - conta >= MassimoSaltoChiave) {
      f.Chiudi();
      platform::LeggiRisultatoIO();
      SbloccaFileMultiUt(slot, false, false);
      ErroreTradotto(QStringLiteral("Codice interno fuori intervallo"));
      return false;
    }
    // The gap and the record itself in one write: a full disk leaves the old file whole
    // up to its last record.
    const std::int64_t primo = std::min(conta, indice);
    // With 10 entries and index 12, primo is 10: three entries are written at byte 40, two fillers
    // and the value. For an existing index primo equals it and just four bytes are written.
    QByteArray dati((indice - primo + 1) * 4, '\0');
    for (std::int64_t i = primo; i < indice; ++i)
      qToLittleEndian<std::int32_t>(FineCatenaRecord, dati.data() + (i - primo) * 4);
    qToLittleEndian<std::int32_t>(valore, dati.data() + (indice - primo) * 4);
    scritto = f.Scrivi(primo * 4, dati);
    // Only a write that was extending the file is cut back; truncating after a failed overwrite
    // would not restore anything.
    if (!scritto && primo < indice) f.Tronca(conta * 4);
    // Chiudi stands first so that it runs even after a failed write, and its own failure counts as
    // a failed write too.
    scritto = f.Chiudi() && scritto;
  }
  const int risultato = platform::LeggiRisultatoIO();
  // The slot is released before the error is shown, so other workstations do not wait for someone
  // to close a message.
  SbloccaFileMultiUt(slot, true, false);
  if (!scritto) {
    MostraErrore(ArchivioNonScrivibile(nomeArchivio, percorso) + QStringLiteral(": ") +
                 platform::TestoCodiceIO(risultato ? risultato : platform::IO_ERRORE_SCRITTURA));
  }
  return scritto;
}

// The result code is read and dropped: a file that cannot be opened gives false without a message,
// unlike ApriScrittura.
bool FileCatene::ApriLettura(const QString& percorso) {
  percorso_ = percorso;
  const bool aperto = file_.Apri(percorso, platform::FileDati::Modo::Lettura);
  platform::LeggiRisultatoIO();
  return aperto;
}

// A file created here gets testata as its record 0. RiscriviCatena reads that back as a full
// record, so testata should be as long as one record.
bool FileCatene::ApriScrittura(const QString& percorso, const QByteArray& testata,
                               const QString& nomeArchivio) {
  percorso_ = percorso;
  bool aperto = false;
  int codice = platform::IO_OK;
  for (int k = 0; k < 6 && !aperto; ++k) {
    aperto = file_.Apri(percorso, platform::FileDati::Modo::LetturaScrittura);
    codice = aperto ? platform::IO_OK : platform::LeggiRisultatoIO();
  }
  if (!aperto && ChiediCreaFileVuoto(codice, percorso, nomeArchivio, true)) {
    aperto = file_.Apri(percorso, platform::FileDati::Modo::Crea) && file_.Scrivi(0, testata);
    if (!aperto) {
      // A file left without its header would later be opened as an existing archive, so it is
      // removed.
      file_.Chiudi();
      platform::RimuoviFile(percorso);
    }
  }
  if (!aperto) {
    const int risultato = platform::LeggiRisultatoIO();
    MostraErrore(
        ArchivioNonScrivibile(nomeArchivio, percorso) + QStringLiteral(": ") +
        platform::TestoCodiceIO(risultato ? risultato : platform::IO_NON_APERTO_SCRITTURA));
  }
  return aperto;
}

bool FileCatene::Chiudi() {
  return file_.Chiudi();
}

std::int64_t FileCatene::NumeroRecord() {
  return file_.Aperto() ? file_.Dimensione() / dim_ : 0;
}

bool FileCatene::LeggiRecord(std::int64_t n, QByteArray& record) {
  return n >= 0 && file_.Leggi(n * dim_, dim_, record);
}

bool FileCatene::ScriviRecord(std::int64_t n, const QByteArray& record) {
  // A buffer of another size is refused, since it would spill into the next record or leave old
  // bytes in this one.
  return n >= 0 && record.size() == dim_ && file_.Scrivi(n * dim_, record);
}

std::int32_t CollegamentoRecord(const QByteArray& record) {
  return record.size() >= 4 ? qFromLittleEndian<std::int32_t>(record.constData())
                            : FineCatenaRecord;
}

// The record must already hold at least four bytes; this is not checked.
void ImpostaCollegamento(QByteArray& record, std::int32_t successivo) {
  qToLittleEndian<std::int32_t>(successivo, record.data());
}

void SegnalaCatenaDanneggiata(const QString& percorso, std::int64_t record) {
  MostraErrore(QStringLiteral("Archivio danneggiato: catena di record interrotta al record ") +
               QString::number(record) + QStringLiteral(" (") + percorso + QStringLiteral(")"));
}

// Returns false only for damage, which has been reported by then. An invalid start counts as an
// empty chain, and a visitor that stops early still gives true.
bool PercorriCatena(FileCatene& file, std::int64_t inizio,
                    const std::function<bool(std::int64_t n, const QByteArray& record)>& visita) {
  if (!NumeroRecordValido(inizio)) return true;
  const std::int64_t conta = file.NumeroRecord();
  QSet<std::int64_t> letti;
  std::int64_t n = inizio;
  QByteArray record;
  while (true) {
    // The set of numbers already read ends a circular chain: 4, 7, 4 is reported at the second 4.
    if (n >= conta || letti.contains(n)) {
      SegnalaCatenaDanneggiata(file.Percorso(), n);
      return false;
    }
    if (!file.LeggiRecord(n, record)) {
      platform::LeggiRisultatoIO();
      SegnalaCatenaDanneggiata(file.Percorso(), n);
      return false;
    }
    letti.insert(n);
    if (!visita(n, record)) return true;
    const std::int64_t successivo = CollegamentoRecord(record);
    // A record that links to itself also ends the chain, so 4, 7, 7 is complete after the first 7.
    if (successivo == FineCatenaRecord || successivo == n) return true;
    if (!NumeroRecordValido(successivo)) {
      SegnalaCatenaDanneggiata(file.Percorso(), n);
      return false;
    }
    n = successivo;
  }
}

// Replaces the chain's contents with quanti records built by the callbacks in regole. The header
// and the record count are read once and then tracked in memory, so nobody else may change the
// file during the call. When NuovaTesta comes back true the caller's stored head is out of date.
EsitoRiscritturaCatena RiscriviCatena(FileCatene& file, std::int64_t vecchioPrimo,
                                      std::size_t quanti, const RegoleRiscritturaCatena& regole) {
  EsitoRiscritturaCatena esito;
  QByteArray testata;
  bool scritto = file.LeggiRecord(0, testata);
  std::int64_t conta = file.NumeroRecord();
  const bool nuova = !NumeroRecordValido(vecchioPrimo);
  esito.NuovaTesta = quanti == 0 && !nuova;
  std::int64_t daLiberare = esito.NuovaTesta ? vecchioPrimo : FineCatenaRecord;
  // Records already written: a damaged chain that loops back is never written twice.
  QSet<std::int64_t> usati;
  std::int64_t vecchio = nuova ? FineCatenaRecord : vecchioPrimo;
  std::int64_t precedente = -1;
  QByteArray recPrecedente;
  for (std::size_t i = 0; scritto && i < quanti; ++i) {
    const bool ultimo = i + 1 == quanti;
    QByteArray rec;
    std::int64_t numero;
    if (NumeroRecordValido(vecchio) && vecchio < conta && !usati.contains(vecchio) &&
        file.LeggiRecord(vecchio, rec) && regole.Proprio(rec)) {
      numero = vecchio;
      // Taken before Aggiorna runs. For all but the last record the link in rec is written back as
      // it is, so Aggiorna must leave the first four bytes alone.
      const std::int32_t successivo = CollegamentoRecord(rec);
      regole.Aggiorna(rec, i);
      if (ultimo) {
        ImpostaCollegamento(rec, FineCatenaRecord);
        // The old chain was longer: with 5, 9, 12 and two records wanted, 9 becomes the end and 12
        // onwards is freed below.
        daLiberare = successivo;
      }
      vecchio = successivo;
    } else {
      if (NumeroRecordValido(vecchio)) SegnalaCatenaDanneggiata(file.Percorso(), vecchio);
      // From here on the old chain is abandoned, and the remaining records are all taken from the
      // free chain or the end of the file.
      vecchio = FineCatenaRecord;
      // A record from the free chain when the header names a valid one, else past the end.
      const std::int32_t libero = CollegamentoRecord(testata);
      QByteArray recLibero;
      if (NumeroRecordValido(libero) && libero < conta && !usati.contains(libero) &&
          file.LeggiRecord(libero, recLibero) && regole.Libero(recLibero)) {
        numero = libero;
        // The record leaves the free chain on disk before it is used. An interruption in between
        // loses one record instead of leaving it in both chains.
        ImpostaCollegamento(testata, CollegamentoRecord(recLibero));
        scritto = file.ScriviRecord(0, testata);
      } else {
        if (NumeroRecordValido(libero)) {
          // A free chain that leads nowhere is dropped rather than followed.
          SegnalaCatenaDanneggiata(file.Percorso(), libero);
          ImpostaCollegamento(testata, FineCatenaRecord);
          scritto = file.ScriviRecord(0, testata);
        }
        numero = conta++;
      }
      // Its link is set later only if another record follows, so Nuovo must return a record that
      // already ends the chain.
      rec = regole.Nuovo(i);
      if (precedente >= 0) {
        // The previous record is already on disk with its old link, so it is written a second time
        // to point at the new one.
        ImpostaCollegamento(recPrecedente, static_cast<std::int32_t>(numero));
        scritto = scritto && file.ScriviRecord(precedente, recPrecedente);
      }
      if (i == 0) {  // a new chain, or an old head that could not be reached
        esito.Primo = static_cast<std::int32_t>(numero);
        esito.NuovaTesta = true;
      }
    }
    usati.insert(numero);
    scritto = scritto && file.ScriviRecord(numero, rec);
    precedente = numero;
    recPrecedente = rec;
  }
  // The rest of the old chain: only the owner's records read along the chain become free.
  if (scritto && NumeroRecordValido(daLiberare)) {
    std::vector<std::int64_t> liberi;
    PercorriCatena(file, daLiberare, [&](std::int64_t n, const QByteArray& r) {
      // Stopping at used records also covers an old last record that linked to itself. The walk's
      // result is not needed: what was collected before a break is still freed.
      if (usati.contains(n) || !regole.Proprio(r)) return false;
      liberi.push_back(n);
      return true;
    });
    if (!liberi.empty()) {
      // Working backwards lets each record link to one already freed. With 12 and 15 to free and 7
      // at the head of the free chain, 15 gets 7, 12 gets 15 and the header gets 12. The header
      // goes last, so the free chain never starts at a record not yet marked free.
      std::int32_t seguente = CollegamentoRecord(testata);
      for (auto it = liberi.rbegin(); scritto && it != liberi.rend(); ++it) {
        scritto = file.ScriviRecord(*it, regole.Liberato(seguente));
        seguente = static_cast<std::int32_t>(*it);
      }
      ImpostaCollegamento(testata, seguente);
      scritto = scritto && file.ScriviRecord(0, testata);
    }
  }
  esito.Scritto = scritto;
  return esito;
}

}  // namespace qo
