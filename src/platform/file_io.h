#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace qo::platform {

// Result codes of file operations, as the foundation's I/O checks report them.
enum CodiceIO : int {
  IO_OK = 0,
  IO_FILE_NON_TROVATO = 2,
  IO_PERCORSO_NON_TROVATO = 3,
  IO_ACCESSO_NEGATO = 5,
  IO_CONDIVISIONE = 32,  // another process holds a lock on it
  IO_LETTURA_OLTRE_FINE = 100,
  IO_ERRORE_SCRITTURA = 101,
  IO_FILE_NON_APERTO = 103,
  IO_NON_APERTO_LETTURA = 104,
  IO_NON_APERTO_SCRITTURA = 105,
};

// Every file operation of this layer leaves its result pending; the foundation's I/O
// checks read it and clear it. A later failure never hides behind a later success: the
// first failure stays pending until it is read.
int LeggiRisultatoIO();     // reads and clears
int RisultatoIOPendente();  // reads without clearing
void ImpostaRisultatoIO(int codice);
// No result pending and no folder counted as not writable, as at start (AzzeraStatoPiattaforma
// calls it); a global added to this file gets its start value there too.
void AzzeraStatoFileIO();

// A file of fixed-size records, opened for checked positional reads and writes.
class FileDati {
 public:
  // CreaNuovo makes the file only when it is missing (O_EXCL: one call tells whether it was
  // there and makes it), empty; it fails, changing nothing, when the file is there. An empty
  // new file changes no bytes: the test's I/O observer is not told of it, the transaction
  // journal is (an act undone removes it).
  enum class Modo { Lettura, LetturaScrittura, Crea, CreaNuovo };

  FileDati() = default;
  ~FileDati();
  FileDati(const FileDati&) = delete;
  FileDati& operator=(const FileDati&) = delete;

  // Crea makes the file empty (creating it when missing); the others need it to exist.
  // The name is looked up case-insensitively in its folder when the exact one is missing.
  // Writes are unbuffered: each reaches the operating system when Scrivi returns, so its
  // result is the real one. Chiudi fails only when the close itself reports an error.
  bool Apri(const QString& percorso, Modo modo);
  bool Chiudi();
  bool Aperto() const;
  QString Percorso() const;

  qint64 Dimensione();
  // Reads exactly n bytes at pos; a short read fails with IO_LETTURA_OLTRE_FINE.
  bool Leggi(qint64 pos, qint64 n, QByteArray& dati);
  bool Scrivi(qint64 pos, const QByteArray& dati);
  // Positioned reads and writes straight on the handle (pread, pwrite), without moving
  // the file position: one system call for a whole run of records. LeggiFino reads up to
  // n bytes into dest, fewer only at the end of the file, and gives the bytes read or -1.
  // ScriviRun writes all n bytes or fails (a full disk fails the write that meets it).
  qint64 LeggiFino(qint64 pos, char* dest, qint64 n);
  // One positioned read of up to n bytes (a short file gives fewer): the bytes read or -1.
  qint64 LeggiUnaVolta(qint64 pos, char* dest, qint64 n);
  bool ScriviRun(qint64 pos, const char* dati, qint64 n);
  bool Tronca(qint64 dimensione);
  bool Svuota();  // flushes to the operating system
  // Puts what was written to the file on the disk before it returns (fdatasync): a step
  // written after it never reaches the disk before it.
  bool SincronizzaDati();

  // The raw handle, for byte-range locks.
  int Descrittore() const;

 private:
  // A positioned read needs an open file and a place and length not below 0; false, with the
  // failure's code left pending, otherwise.
  bool LetturaPossibile(qint64 pos, qint64 n);

  std::unique_ptr<QFile> file_;
};

// Finds a stored file name in its folder: the exact path when it exists, else the first
// entry whose name matches ignoring letter case (folders come from Windows). Returns the
// path unchanged when nothing matches.
QString TrovaPercorso(const QString& percorso);
bool EsisteFile(const QString& percorso);  // with the same case-insensitive lookup

// While one lives (nested ones count as one), the lookups under another case read each folder
// once and remember its names: a run that looks up and creates thousands of files in one
// folder (the year folder of the e-invoices) no longer reads the whole folder for each. Each
// lookup still checks the folder's times with one stat and reads it again when anything
// changed it, other programs included; the files this layer creates are added as they are
// made. The memory goes with the last one.
class SessioneNomiCartelle {
 public:
  SessioneNomiCartelle();
  ~SessioneNomiCartelle();
  SessioneNomiCartelle(const SessioneNomiCartelle&) = delete;
  SessioneNomiCartelle& operator=(const SessioneNomiCartelle&) = delete;
  static bool Attiva();
};

// --- Changes told before they are made.
// Every change this layer makes to a file is told to the observer first (when one is set and
// no ModificheNonOsservate lives): the transaction journal of the foundation records through it
// what it needs to undo the change before the change reaches the file, and may refuse it.
struct ModificaFile {
  enum class Tipo {
    Scrittura,     // bytes written at posizione of the open file descrittore
    Troncamento,   // the open file descrittore cut or extended to the size posizione
    Creazione,     // a file made empty, created when missing (FileDati's Crea)
    Sostituzione,  // a whole file replaced, or made when missing (SalvaFileIntero)
    Accodamento,   // lunghezza bytes appended at the end, the file made when missing
    Rimozione,     // the file removed
    Rinomina,      // the file origine moved over percorso
  };
  Tipo tipo = Tipo::Scrittura;
  QString percorso;      // the file changed, as found on the disk
  QString origine;       // Rinomina: the file moved
  int descrittore = -1;  // Scrittura and Troncamento: the open file (readable)
  qint64 posizione = 0;  // Scrittura: where; Troncamento: the new size
  qint64 lunghezza = 0;  // Scrittura and Accodamento: how many bytes
};

class OsservatoreModifiche {
 public:
  virtual ~OsservatoreModifiche() = default;
  // Before the change: false refuses it, and the operation fails as on a full disk.
  virtual bool PrimaDellaModifica(const ModificaFile& modifica) = 0;
  // After the change was tried: riuscita false when the system refused it (or part of it).
  virtual void DopoLaModifica(const ModificaFile& modifica, bool riuscita) = 0;
};
// The observer (nullptr: none). The transaction journal sets it while an act is open.
void ImpostaOsservatoreModifiche(OsservatoreModifiche* osservatore);

// While one lives (nested ones count as one), the changes of this layer are not told to the
// observer: the files that coordinate the stations (locks), the logs and the journal itself
// are no part of an act.
class ModificheNonOsservate {
 public:
  ModificheNonOsservate();
  ~ModificheNonOsservate();
  ModificheNonOsservate(const ModificheNonOsservate&) = delete;
  ModificheNonOsservate& operator=(const ModificheNonOsservate&) = delete;
};

// Tests only: called before every change this layer makes on the disk, observed or not (a
// write, a cut, a creation, a whole save, an append, a removal, a rename), with the file and
// the bytes by which the change makes a file grow (negative when it frees them: a cut, a file
// emptied). False fails the change as a full disk would; the test may also end the process
// there. An empty function: none.
using PuntoDiScrittura = std::function<bool(const QString& percorso, qint64 crescita)>;
void ImpostaPuntoDiScrittura(PuntoDiScrittura punto);

// A second name for an existing file (a hard link), never observed: false when the file
// system has no such links or the name is taken.
bool CollegaFile(const QString& esistente, const QString& nuovo);
// Removes a file (a missing file is no failure); the change is observed.
bool RimuoviFile(const QString& percorso);
// Cuts (or extends with zeros) a file to the size; the change is observed.
bool RidimensionaFile(const QString& percorso, qint64 dimensione);

// Replaces a whole file safely (QSaveFile: a crash never leaves half a file). Returns
// false with the reason in errore, and the I/O result set.
bool SalvaFileIntero(const QString& percorso, const QByteArray& dati, QString* errore = nullptr);
bool LeggiFileIntero(const QString& percorso, QByteArray& dati);

// A whole file written in pieces, with the safety of SalvaFileIntero: the pieces go to a
// temporary name beside the target, each write checked; Concludi puts the file in place of
// the old one in one step, and a file that was not concluded (a failure, or the object
// destroyed first) leaves what was there before. For outputs too large to be held whole in
// memory without cost: a writer keeps a small buffer and hands it over when full.
class FileInteroProgressivo {
 public:
  explicit FileInteroProgressivo(const QString& percorso);
  ~FileInteroProgressivo();
  FileInteroProgressivo(const FileInteroProgressivo&) = delete;
  FileInteroProgressivo& operator=(const FileInteroProgressivo&) = delete;

  // Opens the temporary file; false (the reason in Errore) when it cannot be made.
  bool Apri();
  // Appends the bytes; false at the first failure, and every later call fails too.
  bool Scrivi(const char* dati, qint64 n);
  bool Scrivi(const QByteArray& dati) { return Scrivi(dati.constData(), dati.size()); }
  // The file in place of the old one: false, the old one kept, when anything failed.
  bool Concludi();
  // The reason of the failure, in Italian (empty while none).
  QString Errore() const;

 private:
  struct Stato;
  std::unique_ptr<Stato> s_;
};

// A whole file to save: where, and its bytes.
struct FileIntero {
  QString percorso;
  QByteArray dati;
};
// Saves each file whole, so that a crash never leaves half a file where a whole one was, and
// durable before it is reported written: each is written beside its target under a temporary
// name (a hidden name ending in SuffissoCopiaParziale), every write and its close checked;
// the bytes of the batch are put on the disk (one sync of each disk for the batch, so that it
// waits for the disk about once rather than once a file; a sync of each file for a few
// files); only then does each take its target's name in one step (rename, a file replaced
// keeping its permission bits), and the folders are synced. Returns, file by file, an empty
// text when it is written and durable, else the reason in Italian (the I/O result set); a file
// that failed leaves what was there before.
std::vector<QString> SalvaFileInteriDurevoli(const std::vector<FileIntero>& file);

// Text files: read with CR LF or LF line ends, written with CR LF, Windows-1252.
bool LeggiRigheTesto(const QString& percorso, QStringList& righe);
bool SalvaRigheTesto(const QString& percorso, const QStringList& righe, QString* errore = nullptr);
// The lines of bytes already read, as LeggiRigheTesto reads them from a file.
QStringList DecodificaRigheTesto(const QByteArray& dati);
// The bytes SalvaRigheTesto writes for the lines.
QByteArray CodificaRigheTesto(const QStringList& righe);
// Appends bytes at the end, creating the file when missing.
bool AccodaAFile(const QString& percorso, const QByteArray& dati);

// A file appended to many times in a row (a trace of one line per file read): AccodaAFile's
// append, the same announcement of each change, the same take-back of a part written and the
// same pending results, through a handle kept open from one append to the next rather than
// opened, looked at and closed for each. Each append is one write on the handle: its bytes
// are in the file (the system's) when Accoda returns, so a process killed after it leaves them
// there. Before each append one look at the open handle tells whether the file still has its
// name: a file removed, or replaced under its name, by anyone (another program, another
// station) is let go and the name opened again, so that the bytes go where AccodaAFile would
// have put them. A file named by another path closes the old one first.
class FileAccodamento {
 public:
  FileAccodamento() = default;
  ~FileAccodamento();
  FileAccodamento(const FileAccodamento&) = delete;
  FileAccodamento& operator=(const FileAccodamento&) = delete;

  bool Accoda(const QString& percorso, const QByteArray& dati);
  // Lets the file go (the next append opens it again by its name).
  void Chiudi();

 private:
  int fd_ = -1;
  QString percorso_;  // as the caller names it
  QString reale_;     // as found on the disk when opened
};

// Moves nuovo over destinazione in one step (rename), replacing it.
bool SostituisciConRinomina(const QString& nuovo, const QString& destinazione);
// Puts what was written to a file, or the names changed in a folder, on the disk before it
// returns (fsync), so that a later step never reaches the disk before it. False when the
// system could not.
bool SincronizzaSuDisco(const QString& percorso);

// --- Reasons in the program's words. The system's texts are English: a person is told the
// reason in Italian ("accesso negato", "il disco è pieno").
QString TestoErrno(int errore);
// A reason given by the system or by Qt (QFileDevice::errorString and the like) in Italian;
// a text it does not know is kept as it is.
QString TestoErroreSistema(const QString& testo);
// The reason of a pending I/O result code (IO_ACCESSO_NEGATO: "accesso negato").
QString TestoCodiceIO(int codice);

// --- Copying the bytes of one open file into another.
// Copies everything from the read position of in to the write position of out (both open,
// out unbuffered), in the kernel where the system allows it, else through a buffer. Returns
// the bytes copied, or -1 with the system's reason (Italian) in errore: a full disk or a
// file-size limit is a failure, never a short copy reported as whole.
qint64 CopiaDatiFile(QFile& in, QFile& out, QString& errore);

// --- Copying a whole file to one or more names.
// Copies the file at sorgente to each of destinazioni, each keeping the source's modification
// time (to the nanosecond) and permission bits; the source is opened and examined once. With
// nomeTemporaneo, each target is written beside itself under a temporary name and renamed over
// the old file only once every byte is written, so an old good copy is never replaced by a cut
// one; without it the target is written under its own name (for a folder that is itself
// temporary) and removed when the copy fails. Returns an empty text, or the target's name and
// the reason in Italian; a source that no longer exists is no failure (an empty text).
QString CopiaFileConAttributi(const QString& sorgente, const QStringList& destinazioni,
                              bool nomeTemporaneo);
// The suffix of the temporary names of CopiaFileConAttributi.
inline const QString SuffissoCopiaParziale = QStringLiteral(".qo-parziale");

// --- A folder built beside another and put in its place whole (the backups).
// Makes the folder (its parent must exist); true when it is a folder afterwards, else false
// with the reason (Italian).
bool CreaCartellaSingola(const QString& cartella, QString* motivo = nullptr);
// Gives the file a second name (a hard link) where the file system allows it, else copies it
// keeping its time and permission bits. Empty text, or the target's name and the reason.
QString CollegaOCopiaFile(const QString& sorgente, const QString& destinazione);
// Exchanges the names of two folders in one step: afterwards each name holds what the other
// held, and at no moment is either name missing. False where the file system cannot (the
// errno in errnoScambio: EINVAL or ENOSYS when it cannot do it at all) or on a failure.
bool ScambiaCartelle(const QString& a, const QString& b, int* errnoScambio = nullptr);
// Renames a file or a folder; a folder never replaces another. False with the reason.
bool RinominaVoce(const QString& da, const QString& a, QString* motivo = nullptr);
// Removes the folder and everything under it; false when something stayed.
bool RimuoviAlbero(const QString& cartella);
// Puts on the disk everything written to the file system that holds the folder (syncfs,
// else an fsync of the folder) before it returns; false when the system could not.
bool SincronizzaFileSystem(const QString& cartella);

// --- Folders the program must be able to write.
// Whether a file can be created in the folder: one is made and removed at once. False with
// the reason (Italian) when the folder is missing or cannot be written.
bool ProvaScritturaCartella(const QString& cartella, QString* motivo = nullptr);
// Creates the folder with its missing parents; false with the reason when it cannot.
bool CreaCartella(const QString& cartella, QString* motivo = nullptr);
// Tests only: the folders given (and everything under them) count as folders the program
// cannot write, as for a user without the permission; an empty list ends it. The tests run
// with permissions that no folder refuses.
void ImpostaCartelleNonScrivibili(const QStringList& cartelle);

}  // namespace qo::platform
