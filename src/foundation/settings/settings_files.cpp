/*
 * Stores settings as text files in which a value is known by the position of its line, so reading
 * and writing calls for a file must follow the same order. ApriFileParametriLettura loads the
 * lines, from the ".Old" copy if need be; the Leggi methods take them one by one over the
 * defaults, and Chiudi reports what was wrong. For saving, ApriFileParametriScrittura makes the
 * copies and checks the target, the Scrivi methods collect lines in memory, and Chiudi puts them
 * on disk.
 */
#include "foundation/settings/settings_files.h"

#include "foundation/files/data_folders.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/logs.h"
#include "foundation/settings/damaged_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace qo {

bool FileSistemaApertoOk = false;
bool FileUltimaApertoOk = false;
bool FileMultiApertoOk = false;
bool FileSysMultiApertoOk = false;
// 0 not checked yet, 1 marker file found, 2 marker file not found; ControllaMarcaInstallazione
// fills it in.
int StatoMarcaInstallazione = 0;

// Puts the globals above back to their start values; the 0 makes ControllaMarcaInstallazione look
// on the disk again.
void AzzeraStatoFileParametri() {
  FileSistemaApertoOk = false;
  FileUltimaApertoOk = false;
  FileMultiApertoOk = false;
  FileSysMultiApertoOk = false;
  StatoMarcaInstallazione = 0;
}

namespace {

// The first failure of a series stays pending for the check, as the platform layer does.
void ImpostaFallimentoIO(int codice) {
  if (platform::RisultatoIOPendente() == platform::IO_OK) platform::ImpostaRisultatoIO(codice);
}

// Whether the file, or a folder in its place, is there (with the case-insensitive lookup).
bool FileParametriPresente(const QString& percorso) {
  return QFileInfo::exists(platform::TrovaPercorso(percorso));
}

// A byte that no settings line holds: every control character but tab, line feed and
// carriage return (text lines are written without control characters, numbers hold none).
bool ByteNonDiTesto(char c) {
  // Without the cast, where char is signed, accented letters would be negative and pass for
  // control characters: "è" is 0xE8 in Windows-1252, 232 unsigned but -24 signed.
  const auto b = static_cast<unsigned char>(c);
  return b < 32 && b != '\t' && b != '\n' && b != '\r';
}

}  // namespace

// --- Line kinds.

QString RigaIntero(int valore) {
  return InteroTestoVuoto(valore);
}

// On a bad number valore keeps what it held, normally the default. errore is set but not cleared
// by a good line, so one flag can gather the faults of a whole file.
bool LeggiRigaIntero(const QString& riga, int& valore, bool& errore) {
  bool errata = false;
  const int n = ConvertiInteroFlag(riga, errata);
  if (errata) {
    errore = true;
    return false;
  }
  valore = n;
  return true;
}

QString RigaFlag(bool valore) {
  return valore ? QStringLiteral("1") : QString();
}

bool LeggiRigaFlag(const QString& riga, bool& valore, bool& errore) {
  int n = 0;
  if (!LeggiRigaIntero(riga, n, errore)) return false;
  // Numbers above 1 count as true too, negative ones as false.
  valore = n > 0;
  return true;
}

// An empty line stands for true and "1" for false, the opposite of RigaFlag.
QString RigaFlagInvertito(bool valore) {
  return valore ? QString() : QStringLiteral("1");
}

bool LeggiRigaFlagInvertito(const QString& riga, bool& valore, bool& errore) {
  int n = 0;
  if (!LeggiRigaIntero(riga, n, errore)) return false;
  // Just 0 gives true; any other number, negative ones included, gives false.
  valore = n == 0;
  return true;
}

QString RigaDecimale(double valore) {
  // LeggiRigaDecimale refuses infinity and NaN, so they are stored as an empty line.
  if (!std::isfinite(valore)) return QString();
  const QString testo = FormattaNumeroSenzaSep(valore);
  // Code 30 gives up on numbers of more than 24 characters; the exponent form reads back.
  if (testo.contains(QLatin1String("Errore"))) return RigaEsteso(valore);
  return testo;
}

bool LeggiRigaDecimale(const QString& riga, double& valore, bool& errore) {
  bool errata = false;
  const double v = LeggiNumeroEsp(riga, errata);
  if (errata || !std::isfinite(v)) {
    // The parser found no fault but the result is not finite, so the offending text is recorded
    // here.
    if (!errata) TestoNumeroErrato = riga;
    errore = true;
    return false;
  }
  valore = v;
  return true;
}

// Sign or blank, 15 digits, "E", exponent sign and four exponent digits. 1234.5 first becomes
// "1.23450000000000e+03"; the part before "e" is kept and the exponent 3 is rewritten, giving "
// 1.23450000000000E+0003".
QString RigaEsteso(double valore) {
  if (!std::isfinite(valore)) valore = 0.0;
  // The stored form has 15 significant digits (23 characters in all).
  const QString testo = QString::number(std::fabs(valore), 'e', 14);
  const qsizetype e = testo.indexOf(QLatin1Char('e'));
  const int esponente = testo.mid(e + 1).toInt();
  return (valore < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + testo.left(e) +
         QLatin1Char('E') + (esponente < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
         QStringLiteral("%1").arg(std::abs(esponente), 4, 10, QLatin1Char('0'));
}

bool LeggiRigaEsteso(const QString& riga, double& valore, bool& errore) {
  return LeggiRigaDecimale(riga, valore, errore);
}

QString RigaTesto(const QString& valore) {
  return PulisciControlli(valore);
}

QString RigaTestoGrezzo(const QString& valore) {
  QString testo = valore;
  // A line end inside the value would add a line to the file and shift the values that follow.
  testo.remove(QLatin1Char('\r'));
  testo.remove(QLatin1Char('\n'));
  return testo;
}

QString RigaCarattere(QChar valore) {
  // Codes below 32 include the line ends, which would split the line. The empty line written
  // instead makes LeggiRigaCarattere keep the value already held.
  if (valore.unicode() < 32) return QString();
  return QString(valore);
}

bool LeggiRigaCarattere(const QString& riga, QChar& valore) {
  if (riga.isEmpty()) return false;
  valore = riga.front();
  return true;
}

// --- Reading.

bool LettoreParametri::Carica(const QString& percorso) {
  // The result is false only when the file could not be read. An oversized, empty, binary or cut
  // file gives true with danno_ filled in, so the caller neither tries again nor turns to the
  // ".Old" copy, and Chiudi reports the damage.
  righe_.clear();
  cursore_ = 0;
  danno_.clear();
  esitoDanno_.clear();
  const QString reale = platform::TrovaPercorso(percorso);
  const QFileInfo info(reale);
  // Checked before reading, so that an oversized file is not brought into memory.
  if (info.isFile() && info.size() > DimensioneMassimaFileParametri) {
    percorso_ = reale;
    danno_ = QStringLiteral("è troppo grande per essere un file parametri");
    esitoDanno_ = QStringLiteral("sono stati usati i valori predefiniti");
    return true;
  }
  QByteArray dati;
  if (!platform::LeggiFileIntero(reale, dati)) return false;
  percorso_ = reale;
  // A DOS end-of-file mark closes some old text files.
  if (dati.endsWith('\x1a')) dati.chop(1);
  // A file that held nothing but the end-of-file mark is empty by now and ends here too.
  if (dati.isEmpty()) {
    danno_ = QStringLiteral("è vuoto");
    esitoDanno_ = QStringLiteral("sono stati usati i valori predefiniti");
    return true;
  }
  // The end-of-file mark must be gone before this test, since 0x1A is itself a control character
  // and would make an old text file count as binary.
  if (std::any_of(dati.cbegin(), dati.cend(), ByteNonDiTesto)) {
    danno_ = QStringLiteral("non è un file di testo");
    esitoDanno_ = QStringLiteral("sono stati usati i valori predefiniti");
    return true;
  }
  QString testo = platform::DaWindows1252(dati);
  // The pairs go first: replacing the single carriage returns first would turn each pair into two
  // line ends and insert empty lines between the values.
  testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  testo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // "5\n7\n" splits into "5", "7" and "", and dropping the last piece leaves both values; the cut
  // text "5\n7" loses the 7, which might be the start of a longer number.
  righe_ = testo.split(QLatin1Char('\n'));
  // The split leaves an empty piece after the last line end. Without a last line end the
  // file was cut while it was written: its last line is not whole and is not read.
  righe_.removeLast();
  if (!testo.endsWith(QLatin1Char('\n'))) {
    danno_ = QStringLiteral("è interrotto a metà di una riga");
    esitoDanno_ = QStringLiteral("i valori mancanti restano quelli predefiniti");
  }
  return true;
}

// Past the end it returns null, and the Leggi methods then leave their argument alone: a file with
// fewer lines than expected keeps the defaults for the rest. The pointer refers into righe_ and
// holds until the next load.
const QString* LettoreParametri::Prossima() {
  if (cursore_ >= righe_.size()) {
    ++cursore_;
    return nullptr;
  }
  return &righe_[cursore_++];
}

void LettoreParametri::LeggiIntero(int& valore) {
  if (const QString* riga = Prossima()) LeggiRigaIntero(*riga, valore, numeriErrati_);
}

void LettoreParametri::LeggiFlag(bool& valore) {
  if (const QString* riga = Prossima()) LeggiRigaFlag(*riga, valore, numeriErrati_);
}

void LettoreParametri::LeggiFlagInvertito(bool& valore) {
  if (const QString* riga = Prossima()) LeggiRigaFlagInvertito(*riga, valore, numeriErrati_);
}

void LettoreParametri::LeggiDecimale(double& valore) {
  if (const QString* riga = Prossima()) LeggiRigaDecimale(*riga, valore, numeriErrati_);
}

void LettoreParametri::LeggiEsteso(double& valore) {
  if (const QString* riga = Prossima()) LeggiRigaEsteso(*riga, valore, numeriErrati_);
}

void LettoreParametri::LeggiTesto(QString& valore) {
  // An empty line is a real value here and clears the text; a missing line keeps the default.
  if (const QString* riga = Prossima()) valore = *riga;
}

void LettoreParametri::LeggiTestoGrezzo(QString& valore) {
  if (const QString* riga = Prossima()) valore = *riga;
}

void LettoreParametri::LeggiCarattere(QChar& valore) {
  // Unlike a text, a character keeps its default on an empty line as well.
  if (const QString* riga = Prossima()) LeggiRigaCarattere(*riga, valore);
}

void LettoreParametri::SaltaRighe(int n) {
  // Moves past lines without storing them, so that the next read finds its own line.
  for (int i = 0; i < n; ++i) Prossima();
}

QString LettoreParametri::Danno() const {
  return Danneggiato() ? danno_ + QStringLiteral(": ") + esitoDanno_ : QString();
}

// Ends a load and reports it once; a second call, or one after a failed opening, does nothing.
// Damage takes precedence over bad numbers and is reported even when segnala is false.
void LettoreParametri::Chiudi(const QString& nomeFile, bool segnala) {
  if (!aperto_) return;
  aperto_ = false;
  if (Danneggiato()) {
    ScriviErroreDebug(
        QStringLiteral("File parametri danneggiato ") + percorso_ + QStringLiteral(" - ") + Danno(),
        0);
    // When RaccogliFileDanneggiato returns true it has taken over the report, and no message is
    // shown here.
    if (!RaccogliFileDanneggiato(percorsoRichiesto_, ContenutoFileParametri(nomeFile),
                                 QStringLiteral("il file ") + danno_, esitoDanno_))
      AvvisaTreParti(QStringLiteral("File parametri"),
                     QStringLiteral(" \"") + nomeFile + QStringLiteral("\" "), Danno());
  } else if (numeriErrati_ && segnala) {
    if (!RaccogliFileDanneggiato(
            percorsoRichiesto_, ContenutoFileParametri(nomeFile),
            QStringLiteral("alcuni valori non sono numeri validi"),
            QStringLiteral("al loro posto sono stati usati i valori predefiniti")))
      SegnalaDatiErrati(true, nomeFile);
  }
  // Withdraws the success noted at opening, even when nothing was reported. Saves that make safety
  // copies depending on this flag then do not overwrite a good ".Old" with the faulty file.
  if ((Danneggiato() || numeriErrati_) && apertoOk_) *apertoOk_ = false;
  apertoOk_ = nullptr;
  // Cleared after the reports above, so that the text does not carry over into the next file.
  TestoNumeroErrato.clear();
}

// Returns true when there are lines to read or damage to report, whereas apertoOk is true just
// when the file itself was loaded. With the ".Old" copy the result is true and apertoOk false. The
// caller must call Chiudi after reading.
bool ApriFileParametriLettura(LettoreParametri& file, bool& apertoOk, const QString& nomeFile,
                              bool avvisa) {
  TestoNumeroErrato.clear();
  file.righe_.clear();
  file.cursore_ = 0;
  file.aperto_ = false;
  file.daCopiaOld_ = false;
  file.numeriErrati_ = false;
  file.percorso_.clear();
  file.percorsoRichiesto_ = nomeFile;
  file.danno_.clear();
  file.esitoDanno_.clear();
  // Kept until Chiudi, which may still clear the flag, so the caller's variable must live at least
  // that long.
  file.apertoOk_ = &apertoOk;

  // A file that is not there, nor its ".Old" copy, is no fault of reading to try again and
  // log: on the first start no settings file exists yet, and each is written with its
  // defaults by its first save. A file missing beside its copy is tried and logged as ever.
  apertoOk = false;
  const QString copia = SostituisciEstensione(nomeFile, EstensioneCopiaOld);
  const bool presente = FileParametriPresente(nomeFile) || FileParametriPresente(copia);
  // Stops at the first success. The check after each attempt consumes that attempt's I/O result,
  // so it belongs inside the loop.
  for (int tentativo = 0; presente && tentativo < TentativiFileParametri && !apertoOk;
       ++tentativo) {
    apertoOk = file.Carica(nomeFile);
    ControllaIOLettura(QStringLiteral("ApriFileParametriLettura ") + nomeFile);
  }
  if (apertoOk) {
    file.aperto_ = true;
    return true;
  }

  // Reached when the file itself could not be read; apertoOk stays false from here on, even if the
  // copy loads.
  bool aperto = false;
  for (int tentativo = 0; presente && tentativo < TentativiFileParametri && !aperto; ++tentativo) {
    aperto = file.Carica(copia);
    ControllaIOLettura(QStringLiteral("ApriFileParametriLettura ") + copia);
  }
  if (aperto) {
    file.aperto_ = true;
    file.daCopiaOld_ = true;
    return true;
  }
  file.apertoOk_ = nullptr;
  // On an installation that has run before, a missing file is worth a line of the log.
  if (!presente && StatoMarcaInstallazione == 1)
    ScriviErroreDebug(QStringLiteral("File parametri non trovato ") + nomeFile, 0);
  // The order matters: the marker is looked up only if a warning is wanted, and the missing file
  // is handed to the collector only on an installation that has run before. A first start
  // therefore stays silent.
  if (avvisa && ControllaMarcaInstallazione() &&
      !RaccogliFileDanneggiato(nomeFile, ContenutoFileParametri(nomeFile),
                               QStringLiteral("il file non è stato trovato"),
                               QStringLiteral("sono stati usati i valori predefiniti")))
    MostraTreParti(QStringLiteral("Attenzione! File parametri"),
                   QStringLiteral(" \"") + NomeFileNudo(nomeFile) + QStringLiteral("\" "),
                   QStringLiteral("non trovato"));
  return false;
}

// --- Writing.

namespace {

// Writes to the log and shows an error; the reason, if there is one, follows the path in brackets,
// as in "(accesso negato)".
void SegnalaSalvataggioFallito(const QString& percorso, const QString& motivo) {
  ScriviErroreDebug(QStringLiteral("Salvataggio file parametri non riuscito ") + percorso +
                        (motivo.isEmpty() ? QString() : QStringLiteral(" - ") + motivo),
                    0);
  ErroreConSuffisso(QStringLiteral("Salvataggio del file parametri non riuscito"),
                    QStringLiteral(": \"") + percorso + QStringLiteral("\"") +
                        (motivo.isEmpty() ? QString() : QStringLiteral(" (") + motivo + u')'));
}

// Whether the file can be replaced: its folder exists and takes new files (the safe save
// writes a new file beside it), and an existing file is not read-only. Leaves the I/O result
// of a failure pending and the reason in motivo.
bool FileScrivibile(const QString& percorso, QString& motivo) {
  const QFileInfo file(platform::TrovaPercorso(percorso));
  const QFileInfo cartella(file.absolutePath());
  if (!cartella.isDir()) {
    ImpostaFallimentoIO(platform::IO_PERCORSO_NON_TROVATO);
    motivo = QStringLiteral("cartella non trovata");
    return false;
  }
  // A folder that has the name of the file counts as access denied, since it cannot be replaced by
  // a file.
  if (!cartella.isWritable() || (file.exists() && (file.isDir() || !file.isWritable()))) {
    ImpostaFallimentoIO(platform::IO_ACCESSO_NEGATO);
    motivo = QStringLiteral("accesso negato");
    return false;
  }
  return true;
}

}  // namespace

// The Scrivi methods just append to righe_, one line per call, empty values included: leaving a
// call out would shift the lines after it.
void ScrittoreParametri::ScriviIntero(int valore) {
  righe_.append(RigaIntero(valore));
}
void ScrittoreParametri::ScriviFlag(bool valore) {
  righe_.append(RigaFlag(valore));
}
void ScrittoreParametri::ScriviFlagInvertito(bool valore) {
  righe_.append(RigaFlagInvertito(valore));
}
void ScrittoreParametri::ScriviDecimale(double valore) {
  righe_.append(RigaDecimale(valore));
}
void ScrittoreParametri::ScriviEsteso(double valore) {
  righe_.append(RigaEsteso(valore));
}
void ScrittoreParametri::ScriviTesto(const QString& valore) {
  righe_.append(RigaTesto(valore));
}
void ScrittoreParametri::ScriviTestoGrezzo(const QString& valore) {
  righe_.append(RigaTestoGrezzo(valore));
}
void ScrittoreParametri::ScriviCarattere(QChar valore) {
  righe_.append(RigaCarattere(valore));
}

bool ScrittoreParametri::Chiudi() {
  if (!aperto_) return false;
  // Cleared before saving, so that a second call returns false instead of writing again.
  aperto_ = false;
  const QString etichetta = QStringLiteral("ApriFileParametriScrittura ") + percorso_;
  QString motivo;
  bool salvato = false;
  for (int tentativo = 0; tentativo < TentativiFileParametri && !salvato; ++tentativo) {
    // The whole list is handed over at each attempt, so a retry starts from the first line again.
    salvato = platform::SalvaRigheTesto(percorso_, righe_, &motivo);
    ControllaIOScrittura(etichetta);
  }
  if (!salvato) SegnalaSalvataggioFallito(percorso_, motivo);
  return salvato;
}

bool ApriFileParametriScrittura(ScrittoreParametri& file, bool copie, const QString& nomeFile) {
  file.righe_.clear();
  file.percorso_ = nomeFile;
  file.aperto_ = false;
  // The copies must be made now, while the disk still holds the previous content; after Chiudi
  // they would duplicate the new one.
  if (copie && platform::EsisteFile(nomeFile)) SalvaCopieParametri(nomeFile);
  const QString etichetta = QStringLiteral("ApriFileParametriScrittura ") + nomeFile;
  QString motivo;
  for (int tentativo = 0; tentativo < TentativiFileParametri && !file.aperto_; ++tentativo) {
    // This only tests the target and writes nothing. If it fails, the writer stays closed, and its
    // Chiudi returns false without a second report.
    file.aperto_ = FileScrivibile(nomeFile, motivo);
    ControllaIOScrittura(etichetta);
  }
  if (!file.aperto_) SegnalaSalvataggioFallito(nomeFile, motivo);
  return file.aperto_;
}

bool CopiaFileParametri(const QString& sorgente, const QString& destinazione) {
  // The I/O result that the caller's own check will read is not this copy's.
  const ConservaRisultatoIO conserva;
  QByteArray dati;
  QString motivo;
  const QString da = platform::TrovaPercorso(sorgente);
  // A missing source is not logged; failures to read or write are.
  if (!QFileInfo(da).isFile()) return false;
  if (!platform::LeggiFileIntero(da, dati)) {
    motivo = QStringLiteral("lettura non riuscita");
  } else if (platform::SalvaFileIntero(platform::TrovaPercorso(destinazione), dati, &motivo)) {
    return true;
  }
  ScriviErroreDebug(QStringLiteral("Copia del file parametri non riuscita ") + sorgente +
                        QStringLiteral(" -> ") + destinazione + QStringLiteral(" - ") + motivo,
                    0);
  return false;
}

// Keeps the previous content twice: in ".Old", replaced at each call, and under an extension
// ending in a random digit from 0 to 9, so that up to ten older states can remain. A failed copy
// is logged by CopiaFileParametri and does not stop the save.
void SalvaCopieParametri(const QString& nomeFile) {
  if (!platform::EsisteFile(nomeFile)) return;
  CopiaFileParametri(nomeFile, SostituisciEstensione(nomeFile, EstensioneCopiaOld));
  const int cifra = static_cast<int>(QRandomGenerator::global()->bounded(10));
  CopiaFileParametri(nomeFile, SostituisciEstensione(
                                   nomeFile, PrefissoEstensioneCopiaSv + QString::number(cifra)));
}

bool ControllaMarcaInstallazione() {
  // The disk is consulted once and the answer kept, so a marker file created later counts only
  // after AzzeraStatoFileParametri.
  if (StatoMarcaInstallazione == 0)
    StatoMarcaInstallazione =
        platform::EsisteFile(PercorsoFileDati(FileMarcaInstallazione)) ? 1 : 2;
  return StatoMarcaInstallazione == 1;
}

}  // namespace qo
