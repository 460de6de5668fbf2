#pragma once

// One store file of fixed-size records as one read or save uses it: opened once, its
// records read in blocks that are kept for the rest of the work, its writes held and then
// written in runs of consecutive records, one positioned write per run. A record written
// earlier in the same work reads back as written.

#include "platform/file_identity.h"
#include "platform/file_io.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qo {

// Bytes for the blocks and held writes of the sessions, given back when a session ends
// and taken again by the next one: memory touched for the first time costs the system a
// fault for every page, more than the copy that fills it, and a save or a read of a long
// document handles several hundred kilobytes.
class MemoriaSessione {
 public:
  MemoriaSessione() = default;
  explicit MemoriaSessione(std::size_t capienza);
  ~MemoriaSessione();
  MemoriaSessione(MemoriaSessione&& altra) noexcept;
  MemoriaSessione& operator=(MemoriaSessione&& altra) noexcept;
  MemoriaSessione(const MemoriaSessione&) = delete;
  MemoriaSessione& operator=(const MemoriaSessione&) = delete;

  char* Dati() { return dati_.get(); }
  const char* Dati() const { return dati_.get(); }
  std::size_t Capienza() const { return capienza_; }

 private:
  void Rendi();

  std::unique_ptr<char[]> dati_;
  std::size_t capienza_ = 0;
};

// Frees the memory kept for the next sessions of this thread and closes the store files kept
// open, as at start (AzzeraStatoDocumenti calls it); a global added to this file gets its
// start value there too.
void AzzeraStatoSessioniFile();

// --- Store files kept open between saves.
// A save of a document opens and closes each file of the store on both sides: two system calls
// a file, a quarter of a save's. In single-user mode (ModoRete off) a session that opened a
// file for writing gives it back here when it closes, and the next session of the same file
// takes it again (SessioneFileRecord::Riprendi) with one stat of the name in place of the
// opening, size read and close. A file is kept only when whatever was written through it was
// put on the disk (a close could still report a failed write otherwise), and taken again only
// when the name still leads to that very file with the same permissions and owner: a file
// replaced (by a rename, or removed and made again), or whose permissions changed, is closed and
// opened afresh. With ModoRete on, none is kept: each station opens the files itself, as
// another station may replace or need them. The files kept are closed by ChiudiFileTenuti (a
// change of company or data folder, AzzeraStatoSessioniFile) and at exit.
void ChiudiFileTenuti();
// How many files are kept open now.
std::size_t NumeroFileTenuti();

class SessioneFileRecord {
 public:
  explicit SessioneFileRecord(int dimensione)
      : dimensione_(dimensione), file_(std::make_unique<platform::FileDati>()) {}
  SessioneFileRecord(const SessioneFileRecord&) = delete;
  SessioneFileRecord& operator=(const SessioneFileRecord&) = delete;

  // The file, for the caller to open with its own attempts and messages; Inizia then
  // takes its size. Aperto tells whether that happened.
  platform::FileDati& File() { return *file_; }
  void Inizia();
  // Takes the file at that path from the files kept open, already begun (as after Inizia);
  // false when none is kept for it, and the caller opens it: for writing when scrittura says
  // so (read and write), else for reading. Once asked, the session gives its file back at
  // Chiudi when it may be kept (see ChiudiFileTenuti).
  bool Riprendi(const QString& percorso, bool scrittura);
  bool Aperto() const { return aperto_; }
  int Dimensione() const { return dimensione_; }

  // Records of the file, with the ones held for appending.
  qint64 Record() const { return record_; }
  // Record r (dimensione bytes), or nullptr when it lies beyond the end or cannot be
  // read. A record not read yet comes with the next blocco - 1 records in one read. The
  // bytes stay valid until the next Scrivi.
  const char* Leggi(qint64 r, qint64 blocco = 1);
  // Holds the write of record r: in place, or at the end (r == Record()). False for a
  // record further on.
  bool Scrivi(qint64 r, const char* dati);
  bool Scrivi(qint64 r, const QByteArray& dati) { return Scrivi(r, dati.constData()); }
  // Room for that many more held records, when the caller knows how many it will hold.
  void Riserva(qint64 record);
  // The held copy of record r, to change before it is written (valid until the next
  // Scrivi); nullptr when not held.
  char* Tenuto(qint64 r);
  // Appends whole records at once, not held (long runs that the work does not read
  // again): what is held is written first. False when a write fails.
  bool AccodaSubito(const QByteArray& dati);
  // Writes the held records in runs; false at the first write that fails (the I/O result
  // stays pending for the caller's check).
  bool ScriviTenuti();
  // Puts what this session wrote on the disk (one fdatasync), when it wrote anything since the
  // last time; false when the system could not.
  bool Sincronizza();
  bool Chiudi();

 private:
  struct Blocco {
    qint64 primo;
    qint64 numero;
    MemoriaSessione dati;
  };
  struct Scrittura {
    qint64 record;
    std::size_t posizione;  // of its bytes in arena_
    bool scritto;
  };
  // The held write of record r, or tenuti_.end().
  std::vector<Scrittura>::iterator TrovaTenuto(qint64 r);

  void IniziaConDimensione(qint64 byte);

  int dimensione_;
  std::unique_ptr<platform::FileDati> file_;
  bool aperto_ = false;
  // The path asked of Riprendi, under which the file is given back; empty: always closed.
  QString percorsoTenuto_;
  bool scrivibile_ = false;          // opened for writing (only such files are kept)
  platform::IdentitaFile identita_;  // of the open file, when it was opened or taken again
  bool integro_ = false;             // no write, sync or read of it failed
  qint64 suFile_ = 0;                // whole records on the file when it was opened
  bool daSincronizzare_ = false;     // written since the last Sincronizza
  qint64 record_ = 0;
  std::vector<Blocco> blocchi_;
  // Held writes in the order of their records; they stay, written, for the reads that follow.
  // Records are mostly held in rising order (rows and chains appended): each then goes at the
  // end, with no node of its own to allocate.
  std::vector<Scrittura> tenuti_;
  MemoriaSessione arena_;
  std::size_t usato_ = 0;  // bytes of arena_ in use
};

}  // namespace qo
