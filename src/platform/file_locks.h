#pragma once

// Byte-range locks of the operating system on a file shared by several workstations.
// Several running programs (on one machine or on the stations of a network folder) take
// such a lock around a read-and-write of a few records, so that the test and the set of
// a shared counter are one step for every other program that takes the same lock.
//
// Locks belong to the open file (open-file-description locks where the kernel has them,
// else the process's locks): they are released when the file is closed or the program
// ends, so a crash never leaves one behind.

#include "platform/file_io.h"

#include <QString>
#include <QtGlobal>

namespace qo::platform {

enum class EsitoBloccoFile {
  Preso,          // the lock is held
  Occupato,       // another holder kept it past the longest wait
  NonSupportato,  // the file system keeps no locks: the caller goes on without
  Errore,         // the file is not open, or the system refused the request
};

// Locks lunghezza bytes from inizio (lunghezza 0: from inizio to any end, also past the
// current end of the file). esclusivo asks a write lock, else a shared read lock. Waits
// for another holder at most attesaMassimaMs milliseconds; a negative value waits as
// long as it takes.
EsitoBloccoFile BloccaIntervalloFile(const FileDati& file, qint64 inizio, qint64 lunghezza,
                                     bool esclusivo, int attesaMassimaMs);
// Releases what this open file locked in that range.
bool SbloccaIntervalloFile(const FileDati& file, qint64 inizio, qint64 lunghezza);

// A byte-range lock for the lifetime of the object (released at the latest when the
// object ends; release it explicitly after the last write has been flushed).
class BloccoIntervalloFile {
 public:
  BloccoIntervalloFile(const FileDati& file, qint64 inizio, qint64 lunghezza, bool esclusivo,
                       int attesaMassimaMs);
  ~BloccoIntervalloFile();
  BloccoIntervalloFile(const BloccoIntervalloFile&) = delete;
  BloccoIntervalloFile& operator=(const BloccoIntervalloFile&) = delete;

  EsitoBloccoFile Esito() const { return esito_; }
  // True when the work may go on under it: held, or the file system keeps no locks.
  bool Valido() const {
    return esito_ == EsitoBloccoFile::Preso || esito_ == EsitoBloccoFile::NonSupportato;
  }
  void Rilascia();

 private:
  const FileDati& file_;
  qint64 inizio_;
  qint64 lunghezza_;
  EsitoBloccoFile esito_;
  bool tenuto_;
};

// Creates an empty file when none exists, in one step that another program creating the
// same file at the same moment cannot undo: an existing file is never emptied. True when
// the file exists afterwards; the I/O result is set on failure.
bool CreaFileSeManca(const QString& percorso);

}  // namespace qo::platform
