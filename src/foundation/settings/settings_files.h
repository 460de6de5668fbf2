#pragma once

// The mechanics shared by the positional settings files ("qoSys.dat", "3Dir_Sys.dat",
// "qoultima.dat", "qouMulti.dat", "qoSysMul.dat"): one value per line, the meaning of a line
// being its position, no header and no end marker. This file fixes how each kind of value is
// written on its line and read back, how a file is opened for reading with the fall-back to
// its ".Old" copy, and the safety copies (".Old" and "Sv0".."Sv9") made before a file is
// rewritten. Each file's lines are a table (settings_table.h) that its loader and saver walk
// through a LettoreParametri and a ScrittoreParametri:
//
//   LettoreParametri f;
//   if (ApriFileParametriLettura(f, FileSistemaApertoOk, percorso, avvisa)) {
//     LeggiRighe(f, TracciatoFileSistema());
//     f.Chiudi(FileSistema, segnala);
//   }
//
//   ScrittoreParametri f;
//   if (ApriFileParametriScrittura(f, FileSistemaApertoOk, percorso)) {
//     ScriviRighe(f, TracciatoFileSistema());
//     f.Chiudi();
//   }
//
// Reading never puts into a variable a value it cannot trust: a line beyond the end of the
// file, a number that cannot be read, the unfinished last line of a file cut short and every
// line of a file that is not a text file leave the variable as it was, that is at the
// default the loader set first. A load that met such damage makes no safety copies at the
// next save, so that the ".Old" and "Sv" copies keep the last sound generations.

#include "foundation/text/number_texts.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace qo {

// Stored names.
inline const QString FileMarcaInstallazione = QStringLiteral("D_Install.txt");  // data folder
inline const QString EstensioneCopiaOld = QStringLiteral("Old");
inline const QString PrefissoEstensioneCopiaSv = QStringLiteral("Sv");  // "Sv0" .. "Sv9"

// Attempts of each series when a settings file is opened.
constexpr int TentativiFileParametri = 4;
// A file larger than this is not a settings file: nothing of it is read.
constexpr qint64 DimensioneMassimaFileParametri = 16 * 1024 * 1024;

// True when the last load of the file read the file itself, not its ".Old" copy, and found it
// sound; only then does the next save make the safety copies. All false at start; the folder
// file "3Dir_Sys.dat" keeps a flag of its own beside the system settings' loader.
extern bool FileSistemaApertoOk;
extern bool FileUltimaApertoOk;
extern bool FileMultiApertoOk;
extern bool FileSysMultiApertoOk;

// 0 before the first look, 1 when the installation marker "D_Install.txt" exists in the data
// folder, 2 when it is missing (the first run after an installation).
extern int StatoMarcaInstallazione;

// Puts the five globals above back to their start values (AzzeraStatoFondamenta calls it); a
// global added to this file gets its start value there too.
void AzzeraStatoFileParametri();

// --- Line kinds: how a value is written on its line (Riga...) and read back (LeggiRiga...).
// A reader returns false, leaving the value untouched, when the line cannot be read as its
// kind; a bad number also sets `errore` and is remembered in TestoNumeroErrato
// (number_format.h), as ConvertiRealeFlag does.

// Decimal digits, "-" when negative; an empty line for 0. Read with number-format code 0 and
// rounded to the nearest integer (ConvertiInteroFlag); an empty line gives 0.
QString RigaIntero(int valore);
bool LeggiRigaIntero(const QString& riga, int& valore, bool& errore);
// "1" for true, an empty line for false; read as an integer, true when above 0.
QString RigaFlag(bool valore);
bool LeggiRigaFlag(const QString& riga, bool& valore, bool& errore);
// "1" for false, an empty line for true; read as an integer, true when it is 0.
QString RigaFlagInvertito(bool valore);
bool LeggiRigaFlagInvertito(const QString& riga, bool& valore, bool& errore);
// FormattaNumeroSenzaSep (code 30, empty for 0); read by LeggiNumeroEsp. A value too large for
// code 30 is written in the exponent form of RigaEsteso, which the same reader takes.
QString RigaDecimale(double valore);
bool LeggiRigaDecimale(const QString& riga, double& valore, bool& errore);
// Exponent form: a blank or "-", one digit, ".", 14 digits, "E", the sign and four exponent
// digits (" 1.23450000000000E+0003", 23 characters): 15 significant digits, enough for a date
// and time to well under a millisecond. Read as a decimal line (its "E" lies beyond the tenth
// character).
QString RigaEsteso(double valore);
bool LeggiRigaEsteso(const QString& riga, double& valore, bool& errore);
// The text after PulisciControlli; read back whole as it stands.
QString RigaTesto(const QString& valore);
// The text as it stands (masked passwords), but without line breaks, which would shift every
// following line of the file; read back whole.
QString RigaTestoGrezzo(const QString& valore);
// One character; read back as the first character of the line. A null or control character
// is written as an empty line, which leaves the value untouched when read.
QString RigaCarattere(QChar valore);
bool LeggiRigaCarattere(const QString& riga, QChar& valore);

// Decimal lines are read by LeggiNumeroEsp and written by FormattaNumeroSenzaSep, both in
// number_texts.h.

// --- Reading a settings file.

class LettoreParametri {
 public:
  LettoreParametri() = default;
  LettoreParametri(const LettoreParametri&) = delete;
  LettoreParametri& operator=(const LettoreParametri&) = delete;

  // The next line by its kind. Beyond the end of the file, and on a line that cannot be read
  // as its kind, the value stays as it was; a bad number is remembered for Chiudi.
  void LeggiIntero(int& valore);
  void LeggiFlag(bool& valore);
  void LeggiFlagInvertito(bool& valore);
  void LeggiDecimale(double& valore);
  void LeggiEsteso(double& valore);
  void LeggiTesto(QString& valore);
  void LeggiTestoGrezzo(QString& valore);
  void LeggiCarattere(QChar& valore);
  void SaltaRighe(int n = 1);

  bool Aperto() const { return aperto_; }
  // The file actually read: the one named, or its ".Old" copy after the fall-back.
  QString Percorso() const { return percorso_; }
  bool DaCopiaOld() const { return daCopiaOld_; }
  // Lines taken so far (the 0-based number of the next line) and lines the file holds.
  int RigaCorrente() const { return cursore_; }
  int NumeroRighe() const { return static_cast<int>(righe_.size()); }
  // The next line lies beyond the end of the file.
  bool FineFile() const { return cursore_ >= righe_.size(); }
  // A numeric line could not be read.
  bool NumeriErrati() const { return numeriErrati_; }
  // The file is not a sound settings file (not a text file, too large, empty, cut short);
  // the reason in the program's words, empty when sound.
  bool Danneggiato() const { return !danno_.isEmpty(); }
  QString Danno() const;

  // Closes the file. Damage is shown as one warning naming the file; otherwise, with segnala,
  // bad numbers are reported by SegnalaDatiErrati under nomeFile. While the start gathers
  // damaged files (damaged_files.h), either goes to the gathering instead. Either clears the
  // opened-itself flag given to ApriFileParametriLettura, so that the next save keeps the
  // safety copies as they are. The remembered bad text is cleared in any case.
  void Chiudi(const QString& nomeFile, bool segnala);

 private:
  friend bool ApriFileParametriLettura(LettoreParametri& file, bool& apertoOk,
                                       const QString& nomeFile, bool avvisa);
  bool Carica(const QString& percorso);
  const QString* Prossima();

  QStringList righe_;
  qsizetype cursore_ = 0;
  bool aperto_ = false;
  bool daCopiaOld_ = false;
  bool numeriErrati_ = false;
  QString percorso_;
  QString percorsoRichiesto_;  // the file named to ApriFileParametriLettura
  QString danno_;              // what is wrong with the file ("è vuoto")
  QString esitoDanno_;         // what that leaves ("sono stati usati i valori predefiniti")
  bool* apertoOk_ = nullptr;
};

// Opens the named file for reading, up to 4 attempts, then its ".Old" copy, up to 4 more;
// every failed attempt is logged. A file that is not there, nor its copy, is not tried (the
// first start of an installation has none yet): on an installation that has run, one line of
// the debug log notes it. True when either is open; apertoOk receives whether the named file
// itself opened. When neither opens, avvisa is set and the installation marker exists, the
// warning "Attenzione! File parametri "<name>" non trovato" is shown (gathered while the
// start gathers damaged files). The bad number remembered by ConvertiRealeFlag is cleared
// first.
bool ApriFileParametriLettura(LettoreParametri& file, bool& apertoOk, const QString& nomeFile,
                              bool avvisa);

// --- Writing a settings file.

class ScrittoreParametri {
 public:
  ScrittoreParametri() = default;
  ScrittoreParametri(const ScrittoreParametri&) = delete;
  ScrittoreParametri& operator=(const ScrittoreParametri&) = delete;

  void ScriviIntero(int valore);
  void ScriviFlag(bool valore);
  void ScriviFlagInvertito(bool valore);
  void ScriviDecimale(double valore);
  void ScriviEsteso(double valore);
  void ScriviTesto(const QString& valore);
  void ScriviTestoGrezzo(const QString& valore);
  void ScriviCarattere(QChar valore);

  bool Aperto() const { return aperto_; }
  QString Percorso() const { return percorso_; }
  const QStringList& Righe() const { return righe_; }

  // Writes the lines collected as the whole file in one safe save (a crash never leaves half
  // a file; a failed save leaves the old file as it was), up to 4 attempts. A failure is
  // logged and reported to the person naming the file; returns whether the file was saved.
  bool Chiudi();

 private:
  friend bool ApriFileParametriScrittura(ScrittoreParametri& file, bool copie,
                                         const QString& nomeFile);
  QStringList righe_;
  QString percorso_;
  bool aperto_ = false;
};

// Prepares the named file for rewriting: with copie set and the file present, first makes the
// safety copies (SalvaCopieParametri); then checks, up to 4 attempts, that the file can be
// written. A failure is logged and reported naming the file; returns whether the file is open.
bool ApriFileParametriScrittura(ScrittoreParametri& file, bool copie, const QString& nomeFile);

// When the file exists, copies it over its ".Old" copy and over the copy with the extension
// "Sv" and a random digit 0 to 9 (CopiaFileParametri); nothing otherwise.
void SalvaCopieParametri(const QString& nomeFile);

// Copies a settings file whole over another in one safe save: a copy that cannot be written
// whole (a full disk) leaves the target as it was. A failure is only logged, as the save or
// load that follows reports its own; returns whether the copy was made. A missing source
// makes no target.
bool CopiaFileParametri(const QString& sorgente, const QString& destinazione);

// Whether the installation marker "D_Install.txt" exists in the data folder. Looks once per
// run and keeps the answer in StatoMarcaInstallazione.
bool ControllaMarcaInstallazione();

}  // namespace qo
