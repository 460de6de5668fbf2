#pragma once

// One store file of fixed-size records as one read or save uses it: opened once, its
// records read in blocks that are kept for the rest of the work, its writes held and then
// written in runs of consecutive records, one positioned write per run. A record written
// earlier in the same work reads back as written.

#include "platform/file_io.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace qo {

class SessioneFileRecord {
 public:
  explicit SessioneFileRecord(int dimensione) : dimensione_(dimensione) {}
  SessioneFileRecord(const SessioneFileRecord&) = delete;
  SessioneFileRecord& operator=(const SessioneFileRecord&) = delete;

  // The file, for the caller to open with its own attempts and messages; Inizia then
  // takes its size. Aperto tells whether that happened.
  platform::FileDati& File() { return file_; }
  void Inizia();
  bool Aperto() const { return aperto_; }
  int Dimensione() const { return dimensione_; }

  // Records of the file, with the ones held for appending.
  qint64 Record() const { return record_; }
  // Record r (dimensione bytes), or nullptr when it lies beyond the end or cannot be
  // read. A record not read yet comes with the next blocco - 1 records in one read.
  const char* Leggi(qint64 r, qint64 blocco = 1);
  // Holds the write of record r: in place, or at the end (r == Record()). False for a
  // record further on.
  bool Scrivi(qint64 r, const char* dati);
  bool Scrivi(qint64 r, const QByteArray& dati) { return Scrivi(r, dati.constData()); }
  // The held copy of record r, to change before it is written; nullptr when not held.
  char* Tenuto(qint64 r);
  // Writes the held records in runs; false at the first write that fails (the I/O result
  // stays pending for the caller's check).
  bool ScriviTenuti();
  bool Chiudi();

 private:
  struct Blocco {
    qint64 primo;
    qint64 numero;
    QByteArray dati;
  };

  int dimensione_;
  platform::FileDati file_;
  bool aperto_ = false;
  qint64 suFile_ = 0;  // whole records on the file when it was opened
  qint64 record_ = 0;
  std::vector<Blocco> blocchi_;
  struct Scrittura {
    qsizetype posizione;  // of its bytes in arena_
    bool scritto;
  };
  // Held writes by record number; they stay, written, for the reads that follow.
  std::map<qint64, Scrittura> tenuti_;
  QByteArray arena_;
};

}  // namespace qo
