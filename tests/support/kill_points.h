#pragma once

// The writes of an operation enumerated, so that a test kills the program just before each
// one, or fills the disk from each one on. The checked I/O layer calls its test point
// (platform::ImpostaPuntoDiScrittura) before every change it makes on the disk: data files and
// the transaction journal alike, each write, cut, creation, whole save, append, removal or
// rename counting one.
//
// With them, a test photographs the data folder before and after a whole operation, then for
// each write N: puts the "before" back, runs the operation in a child killed at N (or in the
// test with the disk full from N), recovers as the program's start does, and checks that the
// folder is byte for byte "before" or "after", never anything else.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace qo::test {

// The files under a folder by their path relative to it, with their bytes.
using Fotografia = std::map<QString, QByteArray>;

// The files of the folder, leaving out what is no part of an operation's data: the program's
// logs (module logs, debug logs, the access log), the lock files that coordinate the stations,
// the journals of the acts (their folder) and the files whose names are in altriEsclusi.
Fotografia FotografaCartella(const QString& radice, const QStringList& altriEsclusi = {});
// Puts the folder back to the photograph: the files it does not hold removed (those left out
// of photographs stay), the others written back.
void RipristinaCartella(const QString& radice, const Fotografia& foto);
// The differences between two photographs in a few lines, empty when they are equal.
QString DifferenzeFotografie(const Fotografia& attesa, const Fotografia& trovata);

// Counts the changes on the disk while it lives.
class ContatoreScritture {
 public:
  ContatoreScritture();
  ~ContatoreScritture();
  ContatoreScritture(const ContatoreScritture&) = delete;
  ContatoreScritture& operator=(const ContatoreScritture&) = delete;
  int Numero() const;
};

// From now on the process ends (SIGKILL, as a power switch would end the program) just before
// its n-th change on the disk, counted from 1.
void UccidiAllaScrittura(int n);

// A full disk from the n-th change on while it lives: every later change that makes a file
// grow (a write past the end, an append, a whole save, a copy) fails as on a full disk, unless
// as many bytes were freed since (a file cut or emptied); writes within a file's size, cuts,
// removals and renames still go through, as on a real full disk.
class DiscoPienoDallaScrittura {
 public:
  explicit DiscoPienoDallaScrittura(int n);
  ~DiscoPienoDallaScrittura();
  DiscoPienoDallaScrittura(const DiscoPienoDallaScrittura&) = delete;
  DiscoPienoDallaScrittura& operator=(const DiscoPienoDallaScrittura&) = delete;
  // How many changes were refused.
  int Rifiutate() const;
};

// Runs the operation in a child process made by fork (the test's own state, nothing to set up
// again), killed just before its n-th write; true when it was killed there. The child never
// returns: it ends killed, or at once when the operation ended first.
bool UccisaInFiglio(const std::function<void()>& operazione, int n);

// --- An operation attacked at each of its writes.
struct Attacco {
  QString radice;       // the data folder photographed
  QStringList esclusi;  // more file names left out of the photographs
  // The program's memory read again from the folder, after the folder was put back or changed
  // by another process (the registries' elements, what the operation keeps loaded).
  std::function<void()> ricarica;
  // The operation, in this process (the person's command, as the program runs it).
  std::function<void()> operazione;
  // The operation in a child process killed just before its n-th write (UccidiAllaScrittura);
  // returns when the child ended, true when it was killed. Empty: UccisaInFiglio with the
  // operation.
  std::function<bool(int n)> uccisa;
  bool senzaUccisioni = false;
  // An operation made of several acts (a batch posting one document after another): the
  // folder as each act but the last leaves it, each a state it may stop in; the operation made
  // again from one of them must give "after" exactly.
  std::vector<Fotografia> intermedi;
};

struct EsitoAttacco {
  int scritture = 0;        // the writes of the whole operation
  int uccisioni = 0;        // kill points tried
  int discoPieno = 0;       // full-disk points that refused a write
  int finitiPrima = 0;      // points after which the folder was as before
  int finitiDopo = 0;       // points after which the folder was as after
  int finitiIntermedi = 0;  // points after which the folder was as after an act of several
};

// Photographs the folder before and after the whole operation, then for each write n: puts
// "before" back, runs the operation with a full disk from n on (and, with a child, killed at n
// followed by the start's recovery), and checks that the folder is byte for byte "before" or
// "after"; from "before", running the operation again (as the person is told to) gives "after"
// exactly: nothing is counted twice. Failures are reported with the write they follow.
EsitoAttacco AttaccaOperazione(const Attacco& a);

}  // namespace qo::test
