#pragma once

// The transaction journal: an operation that changes several files that belong together (a
// posting into the stock, the statements, the due dates, the cash journal and the document's
// posted marks; a collection; a cancellation; a transfer; a production launch) is one act.
// Either every change of the act stays, or none does: after a full disk at any write, after
// the program is killed at any write, and after a second station's recovery.
//
// How: while an act is open, the checked I/O layer tells the journal of every change before
// it makes it (platform::OsservatoreModifiche). Before the change reaches the file, the journal
// appends to the station's own journal file what undoing it needs: the file's size and
// existence at its first change in the act, the old bytes of every range about to be written
// over (each byte once), and, for a file replaced, removed or moved over, a second name (a hard
// link, or a copy) that keeps the old file. At the end of a good act a closing record is
// written, the kept old files removed and the journal emptied. When a change fails (a full
// disk) the act refuses every later change, and at its end the journal is played backwards:
// the old bytes written back, the sizes restored, the files created removed and the kept old
// files put back, so the files are byte for byte as before the act. A program killed during an
// act leaves its journal full: the next start (or the next act on any station, or the next
// opening of a document) finds it, and, when its station no longer runs, plays it backwards in
// the same way (or, when its closing record is there, only finishes the cleaning). Playing
// backwards is idempotent: a recovery killed half way is simply run again.
//
// The journal file is "Atti/Atto<station>.dat" in the archives folder, one per station, held
// under a lock of the operating system while its act runs: another station recovers it only
// when the lock is free (its program ended), never the act of a station at work. The write
// locks of the shared files that an act takes (workstation slots, named locks) are kept until
// the act ends, so no other station changes a file that the act may still undo; the journal
// records them, and a recovery by another station releases those of the dead station.
//
// The journal is written before each change but not synced to the disk at each one: a
// program killed at any point (the process ends, the system keeps what it wrote) and a full
// disk at any point are what it guarantees; a sync per change would cost several
// milliseconds, more than a whole posting. Its records are batched: one write per change of
// the layer (a run of records, a whole file, an append), never one per row.
//
// Using it: a routine that changes files that belong together opens an AttoUnico around the
// work and concludes it; acts nest (an act inside an act joins it, and the outermost decides).
// The routines still to come work the same way: goods loading opens one act around the stock
// update of the loaded rows and the save of its document; a retail sale around the stock
// update, the receipt's document and the takings, e.g.
//
//     AttoUnico atto(QStringLiteral("Carico merce N. ") + QString::number(numero));
//     ... AggiornaGiacenzeDocumento(...); ScriviDocumento(...);
//     if (!atto.Concludi()) return false;  // nothing was written; the person was told
//
// A step that depends on an earlier one checks AttoFallito() and stops: after a failed change
// the act refuses every other, and the act's end says once what happened.

#include <QString>
#include <QStringList>

namespace qo {

class AttoUnico {
 public:
  // Opens an act (or joins the one open). descrizione names it in messages and in the log
  // ("Contabilizzazione della Fattura N. 12/2024"). The outermost act first recovers the acts
  // that stations no longer running left interrupted.
  explicit AttoUnico(const QString& descrizione);
  // An act not concluded is undone (the outermost), or makes the act it joined fail.
  ~AttoUnico();
  AttoUnico(const AttoUnico&) = delete;
  AttoUnico& operator=(const AttoUnico&) = delete;

  // The outermost act: keeps every change when all went through (true); otherwise undoes every
  // change of the act, tells the person that nothing was recorded and why, and returns false.
  // An act inside another: true when nothing failed so far (the outermost decides).
  bool Concludi();
  // Gives the act up: the outermost undoes its changes at once (without a message); an inner
  // one makes the outermost fail.
  void Annulla();
  bool Fallito() const;
  // Forgets the act without ending it: the program's state is being put back to its start
  // (AzzeraStatoGiornaleAtti follows), nothing is written or undone.
  void Abbandona();

 private:
  bool concluso_ = false;
  bool annullato_ = false;
  bool esterno_ = false;
};

// True when an act is open and a change of it failed: the later steps would be undone anyway.
bool AttoFallito();
// True while an act is open.
bool AttoAperto();
// The reason of the failure of the open act, in the program's words ("il disco è pieno").
QString MotivoAttoFallito();
// The reason the last act that ended was undone; empty when it was kept.
QString MotivoUltimoAtto();

// Recovers the acts left interrupted in the archives folder: this station's, and those of
// stations whose program no longer runs; with mostra the person is told of each act undone.
// Returns how many were recovered. A journal that cannot be played back whole stays, for the
// next try.
int RecuperaAttiInterrotti(bool mostra);

// The journal file of a station, and the folder of the journals.
QString CartellaAtti();
QString FileAttoPostazione(int postazione);

// Puts the journal's state back to its start (AzzeraStatoFondamenta calls it); a global added
// to the journal gets its start value there too.
void AzzeraStatoGiornaleAtti();

}  // namespace qo
