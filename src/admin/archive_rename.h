#pragma once

// The files of a whole registry archive handled by name: renaming an archive, duplicating its
// structure (with or without its elements) under a new name, and copying chosen elements of
// one archive into another through a field correspondence.
//
// An archive X has five files: X.A1K (structure), X.A1R (records), X.NCD (field names) and
// X.DAT (options) in the archives folder, and the per-company multi-user options X_m.Dat in the
// system folder. New files are named with the name in capitals.
//
// Every operation checks before it touches anything: the origin's files exist and can be read,
// the destination is neither a standard registry nor a name already taken by a file that is
// not an archive's, and an existing archive is replaced only when the person confirmed it.
// The destination's files are put in place all together: when one step fails, the files are
// put back as they were.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

struct RecArchivio;

// The six files of the archive, in the order .A1K, .A1R, .NCD, .DAT, _m.Dat, _c.Dat, named with the
// name in capitals (the names as new files get them).
QStringList FileArchivioNome(const QString& nome);
// Whether the archive's structure file exists (any letter case).
bool EsisteArchivioNome(const QString& nome);
// The name typed by the person as an archive's name: printable characters only, in capitals.
QString NomeArchivioPulito(const QString& nome);

// Whether the name may take the files of an archive being written: a standard registry is
// refused (with its message), a name whose record, field-name or option file exists without
// a structure file belongs to another file of the program and is refused, an existing archive
// is replaced only when sostituzioneConfermata or the person answers yes.
bool DestinazioneArchivioAccettata(const QString& nome, bool sostituzioneConfermata);

// Renames the origin's files to the destination's name. nuovoNome becomes the destination
// in capitals when done. False (after the message) leaves every file as it was.
bool RinominaArchivio(const QString& origine, const QString& destinazione,
                      bool sostituzioneConfermata, QString& nuovoNome);
// Duplicates the origin under the destination's name: the structure with a new archive
// number, the records (conElementi) or an empty record file of the same size class, the
// field names and both option files.
bool DuplicaArchivio(const QString& origine, const QString& destinazione, bool conElementi,
                     bool sostituzioneConfermata, QString& nuovoNome);
// The structure file's bytes with line 3 (the archive number) replaced and line 4 (the size
// class) rewritten as a number; every other line as it is, CR LF after each. False when the
// text has fewer than four lines or its size class is not a number.
bool StrutturaConNuovoNumero(const QByteArray& origine, int numero, QByteArray& risultato);

// For each field 1..Arita of the destination, the number of the first field of the origin
// whose name equals it in capitals, else 0 (entry 0 unused).
std::vector<int> CorrispondenzaCampiPerNome(const RecArchivio* destinazione,
                                            const RecArchivio* origine);
// Appends to the destination's record file, for each element of the origin carrying the
// selection mark, a record whose field i holds the origin's field corrispondenza[i] (fields
// with 0 or a number outside the origin's fields stay blank). stessoCodice keeps the origin's
// internal codes, else each record gets a new code of the destination. Returns the records
// written, -1 when one could not be written (the copy stops there).
int CopiaElementiArchivio(RecArchivio* origine, RecArchivio* destinazione,
                          const std::vector<int>& corrispondenza, bool stessoCodice);

// --- Replacement of an archive's files as one step (also used by the creation of archives).
// The archive's existing files moved aside, to be put back or dropped.
class ArchivioMessoDaParte {
 public:
  explicit ArchivioMessoDaParte(const QString& nome);
  ~ArchivioMessoDaParte();  // puts the files back unless Conferma was called
  ArchivioMessoDaParte(const ArchivioMessoDaParte&) = delete;
  ArchivioMessoDaParte& operator=(const ArchivioMessoDaParte&) = delete;
  // False (after the message) when a file could not be moved aside; the ones moved are back.
  bool Riuscito() const { return riuscito_; }
  // The new files are in place: the old ones are deleted.
  void Conferma();
  // Puts the old files back (the caller removed the new ones first).
  void Ripristina();

 private:
  std::vector<std::pair<QString, QString>> spostati_;  // (aside, original)
  bool riuscito_ = true;
  bool chiuso_ = false;
};

}  // namespace qo
