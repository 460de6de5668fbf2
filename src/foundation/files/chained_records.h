#pragma once

// The two-file archives of the warehouse (bills of materials, personalised price lists): a
// KEY file of 4-byte records, one signed 32-bit first-record number per owner index
// (99999999 for none), and a file of fixed-size records linked into chains by their first
// field, record 0 a header whose first field heads the chain of free records.
//
// Chain walks are bounded by the file's record count and by the records already visited, so
// a damaged chain (a loop, a link past the end) ends the walk and is reported; no walk runs
// for ever and no record is freed unless the walk read it as part of the chain.

#include "platform/file_io.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

namespace qo {

// The end-of-chain and "none" value of every such file.
constexpr std::int32_t FineCatenaRecord = 99999999;
// The gap beyond the end of a KEY file that is refused.
constexpr std::int64_t MassimoSaltoChiave = 7200000;

inline bool NumeroRecordValido(std::int64_t n) {
  return n >= 1 && n <= 99999998;
}

// The KEY record of an index (>= 1), or 99999999: a missing or unreadable file, an index
// beyond its end. With avvisa, an index 7,200,000 or more records past the end shows
// "Codice interno fuori intervallo". The failed open is logged under the label.
std::int32_t LeggiRecordChiave(const QString& percorso, std::int64_t indice, bool avvisa,
                               const QString& etichetta);
// Writes the KEY record of an index (>= 1) under the exclusive lock of the slot, filling
// the records between the old end and the index with 99999999; a gap of 7,200,000 or more
// is refused with "Codice interno fuori intervallo". A missing file is created. False, with
// the reason shown, when nothing was written.
bool ScriviRecordChiave(const QString& percorso, std::int64_t indice, std::int32_t valore, int slot,
                        const QString& nomeArchivio);

// A chained record file opened for one operation.
class FileCatene {
 public:
  explicit FileCatene(int dimensioneRecord) : dim_(dimensioneRecord) {}

  // For reading; false when it cannot be opened (a missing file is no failure to report).
  bool ApriLettura(const QString& percorso);
  // For update, up to 6 attempts; a missing file is created with the header record. False,
  // with the reason shown, when it cannot be opened.
  bool ApriScrittura(const QString& percorso, const QByteArray& testata,
                     const QString& nomeArchivio);
  bool Chiudi();

  std::int64_t NumeroRecord();
  bool LeggiRecord(std::int64_t n, QByteArray& record);
  bool ScriviRecord(std::int64_t n, const QByteArray& record);
  QString Percorso() const { return percorso_; }

 private:
  int dim_;
  QString percorso_;
  platform::FileDati file_;
};

// The next field of a stored record.
std::int32_t CollegamentoRecord(const QByteArray& record);
void ImpostaCollegamento(QByteArray& record, std::int32_t successivo);

// Shows that a chain of the file is damaged at a record: the walk ended there.
void SegnalaCatenaDanneggiata(const QString& percorso, std::int64_t record);

// Walks the chain from inizio: each record read goes to visita, which returns false to end
// the walk there (before its link is followed). The walk ends at 99999999, at a link to the
// record itself (the documented end of a record linked to itself), and at a damaged link (0,
// past the end of the file, a record already read): the damage is reported. False when a
// record could not be read or the chain was damaged.
bool PercorriCatena(FileCatene& file, std::int64_t inizio,
                    const std::function<bool(std::int64_t n, const QByteArray& record)>& visita);

// How one owner's chain is rewritten: which stored records it may take and how each of its
// elements is written into a record.
struct RegoleRiscritturaCatena {
  // An old record met along the owner's chain may be reused (it is the owner's own).
  std::function<bool(const QByteArray& record)> Proprio;
  // The record at the head of the free chain may be taken.
  std::function<bool(const QByteArray& record)> Libero;
  // Writes element i over an old record, its link kept.
  std::function<void(QByteArray& record, std::size_t i)> Aggiorna;
  // A new record holding element i.
  std::function<QByteArray(std::size_t i)> Nuovo;
  // A freed record, linked to the next free one.
  std::function<QByteArray(std::int32_t seguente)> Liberato;
};

struct EsitoRiscritturaCatena {
  bool Scritto = false;     // every read and write succeeded
  bool NuovaTesta = false;  // the chain's first record changed: the owner's key must follow
  std::int32_t Primo = FineCatenaRecord;  // the new first record, when NuovaTesta
};

// Rewrites the chain that starts at vecchioPrimo (FineCatenaRecord for a new one) with quanti
// elements, in a file opened for update: the old records are reused in order while they are
// the owner's, then records are taken from the free chain or past the end; the rest of the
// old chain joins the free chain. With no elements the whole chain is freed and the head
// becomes FineCatenaRecord. A chain that runs into records not its own, loops or leads past
// the end is reported and never overwritten or freed beyond what was read as its own.
EsitoRiscritturaCatena RiscriviCatena(FileCatene& file, std::int64_t vecchioPrimo,
                                      std::size_t quanti, const RegoleRiscritturaCatena& regole);

}  // namespace qo
