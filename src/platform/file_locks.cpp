/*
 * Places and releases operating-system locks on byte ranges of an open file, and creates a file
 * without emptying one that another program made first. BloccaIntervalloFile and
 * SbloccaIntervalloFile turn a range into a struct flock and pass it to Fcntl, whose errno decides
 * the outcome reported. BloccoIntervalloFile takes its lock while being built and gives it back in
 * Rilascia, so the FileDati it refers to must outlive it.
 */
#include "platform/file_locks.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <thread>

namespace qo::platform {

namespace {

struct flock Richiesta(short tipo, qint64 inizio, qint64 lunghezza) {
  struct flock f {};
  f.l_type = tipo;
  f.l_whence = SEEK_SET;
  f.l_start = static_cast<off_t>(inizio);
  f.l_len = static_cast<off_t>(lunghezza);
  f.l_pid = 0;  // required by open-file-description locks
  return f;
}

// One request: the open-file-description command first; kernels without it answer
// EINVAL and get the process-lock command.
int Fcntl(int fd, bool attendi, struct flock& f) {
#if defined(F_OFD_SETLK) && defined(F_OFD_SETLKW)
  // Kept for the whole process: after the first EINVAL, later requests skip the newer command.
  static bool ofdAssente = false;
  if (!ofdAssente) {
    int r;
    do {
      r = ::fcntl(fd, attendi ? F_OFD_SETLKW : F_OFD_SETLK, &f);
    } while (r == -1 && errno == EINTR);
    // Any other failure goes back with errno intact, since the callers read it to tell a busy
    // range from a refusal.
    if (r == 0 || errno != EINVAL) return r;
    ofdAssente = true;
    f.l_pid = 0;
  }
#endif
  int r;
  do {
    r = ::fcntl(fd, attendi ? F_SETLKW : F_SETLK, &f);
  } while (r == -1 && errno == EINTR);
  return r;
}

bool Occupato(int e) {
  return e == EAGAIN || e == EACCES;
}

bool NonSupportato(int e) {
  return e == ENOLCK || e == EOPNOTSUPP || e == ENOSYS;
}

}  // namespace

EsitoBloccoFile BloccaIntervalloFile(const FileDati& file, qint64 inizio, qint64 lunghezza,
                                     bool esclusivo, int attesaMassimaMs) {
  const int fd = file.Descrittore();
  if (fd < 0 || inizio < 0 || lunghezza < 0) return EsitoBloccoFile::Errore;
  const short tipo = esclusivo ? F_WRLCK : F_RDLCK;

  if (attesaMassimaMs < 0) {
    struct flock f = Richiesta(tipo, inizio, lunghezza);
    if (Fcntl(fd, true, f) == 0) return EsitoBloccoFile::Preso;
    return NonSupportato(errno) ? EsitoBloccoFile::NonSupportato : EsitoBloccoFile::Errore;
  }

  // Bounded wait: the holders keep these locks for a read and a write only, so short
  // polls find the range free almost at once.
  using Orologio = std::chrono::steady_clock;
  const auto limite = Orologio::now() + std::chrono::milliseconds(attesaMassimaMs);
  // Pauses double from 100 microseconds up to 5 milliseconds: 100, 200, 400 and so on to 3200,
  // then 5000. The deadline is tested after a try, so a wait of 0 still makes one attempt.
  auto pausa = std::chrono::microseconds(100);
  for (;;) {
    struct flock f = Richiesta(tipo, inizio, lunghezza);
    if (Fcntl(fd, false, f) == 0) return EsitoBloccoFile::Preso;
    const int e = errno;
    if (NonSupportato(e)) return EsitoBloccoFile::NonSupportato;
    if (!Occupato(e)) return EsitoBloccoFile::Errore;
    if (Orologio::now() >= limite) return EsitoBloccoFile::Occupato;
    std::this_thread::sleep_for(pausa);
    pausa = std::min(pausa * 2, std::chrono::microseconds(5000));
  }
}

bool SbloccaIntervalloFile(const FileDati& file, qint64 inizio, qint64 lunghezza) {
  const int fd = file.Descrittore();
  if (fd < 0 || inizio < 0 || lunghezza < 0) return false;
  struct flock f = Richiesta(F_UNLCK, inizio, lunghezza);
  return Fcntl(fd, false, f) == 0;
}

// esito_ must stay declared before tenuto_ in the class, because members are initialised in
// declaration order and tenuto_ reads it.
BloccoIntervalloFile::BloccoIntervalloFile(const FileDati& file, qint64 inizio, qint64 lunghezza,
                                           bool esclusivo, int attesaMassimaMs)
    : file_(file),
      inizio_(inizio),
      lunghezza_(lunghezza),
      esito_(BloccaIntervalloFile(file, inizio, lunghezza, esclusivo, attesaMassimaMs)),
      tenuto_(esito_ == EsitoBloccoFile::Preso) {}

BloccoIntervalloFile::~BloccoIntervalloFile() {
  Rilascia();
}

// A second call does nothing, as the first clears tenuto_; the destructor relies on this after an
// explicit release.
void BloccoIntervalloFile::Rilascia() {
  if (tenuto_ && file_.Aperto()) SbloccaIntervalloFile(file_, inizio_, lunghezza_);
  tenuto_ = false;
}

bool CreaFileSeManca(const QString& percorso) {
  const QString reale = TrovaPercorso(percorso);
  if (QFileInfo(reale).isFile()) return true;
  int fd;
  do {
    // O_EXCL makes the call fail with EEXIST if another program created the file after the test
    // above, so that file is left as it is.
    fd = ::open(QFile::encodeName(reale).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  } while (fd == -1 && errno == EINTR);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  // Losing that race counts as success when the name is a file, not when it is a folder.
  if (errno == EEXIST) return QFileInfo(reale).isFile();
  int codice = IO_ERRORE_SCRITTURA;
  if (errno == ENOENT || errno == ENOTDIR) codice = IO_PERCORSO_NON_TROVATO;
  if (errno == EACCES || errno == EPERM || errno == EROFS) codice = IO_ACCESSO_NEGATO;
  // The first failure stays pending, as with every file operation of this layer.
  if (RisultatoIOPendente() == IO_OK) ImpostaRisultatoIO(codice);
  return false;
}

}  // namespace qo::platform
