#pragma once

// The conversions of the files written by earlier versions of the program into the current
// layouts: the run (its log, the question before rewriting an existing file, the deletion
// of the old files) and the record converters of each family of files, kept apart so that
// the tests can check them on bytes built from the old layouts.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace qo {

struct FileRec_DettFatt2v;
struct FileRec_TestFatt2v;

namespace platform {
class FileDati;
}

// The state of one conversion run.
struct CorsaConversione {
  bool chiedi = true;       // ask before rewriting an existing new file ("Tutti" turns it off)
  bool annullata = false;   // "Annulla" answered: every later step does nothing
  bool cancella = false;    // delete each old file once converted and checked
  int maxTestoTestata = 0;  // longest header text built
  int fallite = 0;          // conversions and copies that failed while writing
  // While a group of files that belong together is converted (a document book, the price
  // lists, the bills of materials): the old files converted, deleted together at its end.
  QStringList* gruppo = nullptr;
  QString log;  // path of the run's log file
};

// Writes the record of index n (read from the old file) into the new file; false when the
// write failed.
using ConvertiRecord =
    std::function<bool(const QByteArray& vecchio, qint64 n, platform::FileDati& nuovo)>;

// Starts a run: the wait window, the log file "LogTrasf-<date and time>.dat" in the archives
// folder (an old one of that name deleted) with its first line.
void IniziaCorsaConversione(CorsaConversione& corsa, bool cancella);
// Ends a run: the closing lines of the log, the wait window closed, the log shown.
void ConcludiCorsaConversione(CorsaConversione& corsa);
// One time-stamped line of the run's log.
void RigaLogConversione(const CorsaConversione& corsa, const QString& testo);

// Converts the old file into the new one record by record. Nothing when the run is
// cancelled or the old file is missing; when the new file exists the rewrite is logged and,
// while the run asks, confirmed by the person. The old file is deleted (with cancella) only
// once the new one was written without error and read back with as many records. True when
// the new file was written.
bool ConvertiFileConversione(CorsaConversione& corsa, const QString& vecchio, const QString& nuovo,
                             int dimVecchio, int dimNuovo, const QString& messaggio,
                             const ConvertiRecord& converti);
// Copies the old file under the new name (an existing new file overwritten without asking);
// the old one deleted with cancella once copied. True when copied.
bool CopiaFileConversione(CorsaConversione& corsa, const QString& vecchio, const QString& nuovo);
// Deletes an old file after its conversion, when the run asks for it (within a group: keeps
// it for the group's end).
void CancellaVecchioConversione(const CorsaConversione& corsa, const QString& vecchio);

// A group of files that belong together: their old files are deleted only once every file
// of the group was converted; after a failure, or "Annulla", they all stay, so that a later
// run still finds the whole group (a book whose key file was gone would never be found).
class GruppoConversione {
 public:
  explicit GruppoConversione(CorsaConversione& corsa);
  ~GruppoConversione();
  GruppoConversione(const GruppoConversione&) = delete;
  GruppoConversione& operator=(const GruppoConversione&) = delete;

 private:
  CorsaConversione& corsa_;
  QStringList vecchi_;
  int fallitePrima_;
  bool annullataPrima_;
  QStringList* gruppoPrima_;
};

// --- Documents.
// The file names of the previous version ("FA_23A1.KEY") and of the older one ("FT23A1.KEY")
// for a type, year, series and extension (mirror: "_" as the third letter of the extension).
QString NomeFileDocVersione1(int tipo, int anno, int serie, const QString& estensione,
                             bool specchio);
QString NomeFileDocAntico(int tipo, int anno, int serie, const QString& estensione, bool specchio);
// Record converters: keys into the 50-byte current key, headers and rows into the current
// in-memory records (written by the store's writers).
QByteArray ConvertiChiaveVersione1(const QByteArray& vecchia);           // 50 bytes
QByteArray ConvertiChiaveAntica(const QByteArray& vecchia);              // 33 bytes
FileRec_TestFatt2v ConvertiTestataVersione1(const QByteArray& vecchia);  // 5107 bytes
// domandeABlocchi: the 33 questions and answers read in the three blocks of the layout used
// once the parameters of a document type were loaded in this run (the first three answers
// going on in the last three answer slots). datiFatturaPa: the e-invoice data of an invoice
// of a year after 2013, already read (empty: none).
FileRec_TestFatt2v ConvertiTestataAntica(const QByteArray& vecchia, int tipo, bool domandeABlocchi,
                                         const QString& datiFatturaPa);  // 2982 bytes
FileRec_DettFatt2v ConvertiRigaVersione1(const QByteArray& vecchia);     // 380 bytes
FileRec_DettFatt2v ConvertiRigaAntica(const QByteArray& vecchia);        // 217 bytes
// The documents of the previous and of the older version in the run (every year from the
// working year down to 1994).
void ConvertiDocumentiVersione1Corsa(CorsaConversione& corsa);
void ConvertiDocumentiAnticiCorsa(CorsaConversione& corsa);

// --- Warehouse.
constexpr int DimRecPnotaMagAntica = 195;
constexpr int DimRecPnotaMagPrecedente = 295;
// Oldest movement into the previous layout (the description and unit taken from the article
// of the same code, "???" and no unit when it is missing).
QByteArray ConvertiPnotaMagAntica(const QByteArray& vecchio);
// Previous movement into the current 361-byte layout.
QByteArray ConvertiPnotaMagPrecedente(const QByteArray& vecchio);
QByteArray ConvertiRigaListinoPersonale(const QByteArray& vecchio);  // 72 into 104 bytes
QByteArray ConvertiRigaDistintaBase(const QByteArray& vecchio);      // 125 into 300 bytes
// The old file names in the archives folder.
QString NomeFilePnotaMagVecchio(int anno, QChar lettera);  // "PnotaMag." + letter + yy
QString NomeFilePnotaMagAntico(int anno);                  // "PnotaMag." + yy
void ConvertiMagazzinoCorsa(CorsaConversione& corsa);

}  // namespace qo
