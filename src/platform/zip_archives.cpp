/*
 * Writes, lists and extracts ZIP archives through minizip, reporting failures as a false result
 * with an optional Italian reason. Writing builds the whole archive under a temporary name, entry
 * by entry, and renames it over the target only once it is closed. Extraction walks the entries in
 * archive order, tests each name and its destination folder, and hands the accepted files to a
 * routine that writes them through a QSaveFile. Within one operation the first failure stops the
 * walk and keeps its reason, while entries refused for their destination are collected and
 * reported at the end.
 */
#include "platform/zip_archives.h"

#include "platform/file_io.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unzip.h>
#include <zip.h>

#include <cerrno>
#include <cstring>

namespace qo::platform {

namespace {

// Files are copied in steps of 65536 bytes, so their size does not decide how much memory is used.
constexpr qint64 Blocco = 1 << 16;

void Motivo(QString* errore, const QString& testo) {
  if (errore) *errore = testo;
}

// The zeroed dosDate makes minizip take the time from tmz_date. Months count from 0 there, so
// December is 11, while the year is given in full.
zip_fileinfo InfoVoce(const QFileInfo& info) {
  zip_fileinfo zi;
  std::memset(&zi, 0, sizeof zi);
  const QDateTime t = info.lastModified();
  zi.tmz_date.tm_sec = uInt(t.time().second());
  zi.tmz_date.tm_min = uInt(t.time().minute());
  zi.tmz_date.tm_hour = uInt(t.time().hour());
  zi.tmz_date.tm_mday = uInt(t.date().day());
  zi.tmz_date.tm_mon = uInt(t.date().month() - 1);
  zi.tmz_date.tm_year = uInt(t.date().year());
  return zi;
}

// Adds one file as a deflated entry; false with the reason.
bool AggiungiVoce(zipFile z, const VoceZip& voce, QString* errore) {
  QFile file(voce.file);
  if (!file.open(QIODevice::ReadOnly)) {
    Motivo(errore, QStringLiteral("impossibile leggere ") + voce.file + QStringLiteral(": ") +
                       TestoErroreSistema(file.errorString()));
    return false;
  }
  const zip_fileinfo zi = InfoVoce(QFileInfo(voce.file));
  // The last argument of the call below turns on zip64 for the entry when the file has 0xFFFFFFFF
  // bytes or more, since the plain 32-bit size fields cannot hold such sizes.
  const QByteArray nome = voce.nome.toUtf8();
  // Flag 0x800: the name is UTF-8.
  if (zipOpenNewFileInZip4_64(z, nome.constData(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                              Z_DEFAULT_STRATEGY, nullptr, 0, 0, 0x800,
                              file.size() >= 0xFFFFFFFFLL ? 1 : 0) != ZIP_OK) {
    Motivo(errore, QStringLiteral("impossibile scrivere la voce ") + voce.nome);
    return false;
  }
  bool ok = true;
  while (ok && !file.atEnd()) {
    const QByteArray dati = file.read(Blocco);
    // An empty read counts as a failure only when the file reports an error.
    if (dati.isEmpty() && file.error() != QFileDevice::NoError) {
      Motivo(errore, QStringLiteral("impossibile leggere ") + voce.file);
      ok = false;
      break;
    }
    if (zipWriteInFileInZip(z, dati.constData(), unsigned(dati.size())) != ZIP_OK) {
      Motivo(errore,
             QStringLiteral("impossibile scrivere l'archivio (") + TestoErrno(errno) + u')');
      ok = false;
    }
  }
  // The entry is closed after a failed copy too; the test on ok then keeps the earlier reason from
  // being overwritten.
  if (zipCloseFileInZip(z) != ZIP_OK && ok) {
    Motivo(errore, QStringLiteral("impossibile scrivere l'archivio (") + TestoErrno(errno) + u')');
    ok = false;
  }
  return ok;
}

// Also fills info for the caller. An empty result means that the header could not be read or the
// entry has no name, and both callers treat it as a damaged archive.
QString NomeVoceCorrente(unzFile u, unz_file_info64& info) {
  char nome[4096];
  if (unzGetCurrentFileInfo64(u, &info, nome, sizeof nome, nullptr, 0, nullptr, 0) != UNZ_OK)
    return QString();
  // Names are UTF-8 when flag 0x800 says so, else the old DOS code page; for the names the
  // program writes (and most others) UTF-8 reads right.
  return (info.flag & 0x800) ? QString::fromUtf8(nome) : QString::fromLatin1(nome);
}

// Writes the current entry to the path, through a temporary file; false with the reason.
bool EstraiVoce(unzFile u, const QString& nome, const QString& percorso, QString* errore) {
  if (unzOpenCurrentFile(u) != UNZ_OK) {
    Motivo(errore, QStringLiteral("la voce ") + nome + QStringLiteral(" è danneggiata"));
    return false;
  }
  // QSaveFile writes to a temporary file, and percorso changes only at commit, so a file already
  // there survives a damaged entry or a failed write.
  QSaveFile uscita(percorso);
  bool ok = uscita.open(QIODevice::WriteOnly);
  if (!ok)
    Motivo(errore, QStringLiteral("impossibile creare ") + percorso + QStringLiteral(": ") +
                       TestoErroreSistema(uscita.errorString()));
  QByteArray buffer(Blocco, '\0');
  while (ok) {
    // Positive is the number of bytes read, 0 the end of the entry, negative an error in the
    // compressed data.
    const int letti = unzReadCurrentFile(u, buffer.data(), unsigned(buffer.size()));
    if (letti < 0) {
      Motivo(errore, QStringLiteral("la voce ") + nome + QStringLiteral(" è danneggiata"));
      ok = false;
      break;
    }
    if (letti == 0) break;
    if (uscita.write(buffer.constData(), letti) != letti) {
      Motivo(errore, QStringLiteral("impossibile scrivere ") + percorso + QStringLiteral(": ") +
                         TestoErroreSistema(uscita.errorString()));
      ok = false;
    }
  }
  // The checksum is checked when the entry is closed after being read whole.
  if (unzCloseCurrentFile(u) != UNZ_OK && ok) {
    Motivo(errore, QStringLiteral("la voce ") + nome +
                       QStringLiteral(" è danneggiata (controllo di integrità errato)"));
    ok = false;
  }
  if (ok && !uscita.flush()) ok = false;
  if (!ok) {
    uscita.cancelWriting();
    return false;
  }
  if (!uscita.commit()) {
    Motivo(errore, QStringLiteral("impossibile scrivere ") + percorso + QStringLiteral(": ") +
                       TestoErroreSistema(uscita.errorString()));
    return false;
  }
  return true;
}

}  // namespace

bool ScriviZip(const QString& zip, const std::vector<VoceZip>& voci, QString* errore) {
  const QString temporaneo = zip + QStringLiteral(".nuovo");
  // Clears what an interrupted run may have left under the temporary name.
  QFile::remove(temporaneo);
  zipFile z = zipOpen64(QFile::encodeName(temporaneo).constData(), APPEND_STATUS_CREATE);
  if (z == nullptr) {
    Motivo(errore, QStringLiteral("impossibile creare ") + zip + QStringLiteral(" (") +
                       TestoErrno(errno) + u')');
    return false;
  }
  bool ok = true;
  for (const VoceZip& v : voci) {
    if (!AggiungiVoce(z, v, errore)) {
      ok = false;
      break;
    }
  }
  // zipClose writes the central directory, without which the archive cannot be read, so its result
  // counts as much as that of the entries. It also runs after a failed entry, to release the
  // handle.
  if (zipClose(z, nullptr) != ZIP_OK && ok) {
    Motivo(errore, QStringLiteral("impossibile scrivere ") + zip + QStringLiteral(" (") +
                       TestoErrno(errno) + u')');
    ok = false;
  }
  // The rename must follow the close: before it the temporary is incomplete. Until this step an
  // existing archive at zip is untouched.
  if (ok && !SostituisciConRinomina(temporaneo, zip)) {
    Motivo(errore, QStringLiteral("impossibile sostituire ") + zip);
    ok = false;
  }
  if (!ok) QFile::remove(temporaneo);
  return ok;
}

bool ElencoZip(const QString& zip, QStringList& nomi, QString* errore) {
  nomi.clear();
  unzFile u = unzOpen64(QFile::encodeName(zip).constData());
  if (u == nullptr) {
    Motivo(errore,
           QStringLiteral("il file ") + zip + QStringLiteral(" non è un archivio ZIP leggibile"));
    return false;
  }
  bool ok = true;
  for (int r = unzGoToFirstFile(u); r == UNZ_OK; r = unzGoToNextFile(u)) {
    unz_file_info64 info;
    const QString nome = NomeVoceCorrente(u, info);
    // The names read before a damaged entry stay in nomi, though the result is false.
    if (nome.isEmpty()) {
      ok = false;
      break;
    }
    nomi << nome;
  }
  unzClose(u);
  if (!ok) Motivo(errore, QStringLiteral("l'archivio ") + zip + QStringLiteral(" è danneggiato"));
  return ok;
}

// Accepts relative names that do not climb. Backslashes count as separators, so "a\..\b" is
// refused like "a/../b", and so are "/etc/x" and "C:x". Only a whole part equal to ".." matters:
// "a..b/c" passes.
bool NomeVoceZipSicuro(const QString& nome) {
  QString n = nome;
  n.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (n.isEmpty() || n.startsWith(QLatin1Char('/'))) return false;
  if (n.size() >= 2 && n.at(1) == QLatin1Char(':')) return false;
  for (const QString& parte : n.split(QLatin1Char('/')))
    if (parte == QLatin1String("..")) return false;
  return true;
}

bool EstraiZip(const QString& zip, const QString& cartella, QStringList* estratti,
               QString* errore) {
  if (estratti) estratti->clear();
  unzFile u = unzOpen64(QFile::encodeName(zip).constData());
  if (u == nullptr) {
    Motivo(errore,
           QStringLiteral("il file ") + zip + QStringLiteral(" non è un archivio ZIP leggibile"));
    return false;
  }
  QString motivo;
  if (!CreaCartella(cartella, &motivo)) {
    unzClose(u);
    Motivo(errore, motivo);
    return false;
  }
  // The links are resolved and a slash is added so that the prefix test below compares whole
  // folder names: with "/tmp/dest/" as root, "/tmp/dest2/" does not match.
  const QString radice = QFileInfo(cartella).canonicalFilePath() + QLatin1Char('/');
  QStringList scartate;
  bool ok = true;
  int r = unzGoToFirstFile(u);
  for (; r == UNZ_OK && ok; r = unzGoToNextFile(u)) {
    unz_file_info64 info;
    QString nome = NomeVoceCorrente(u, info);
    if (nome.isEmpty()) {
      Motivo(errore, QStringLiteral("l'archivio ") + zip + QStringLiteral(" è danneggiato"));
      ok = false;
      break;
    }
    if (!NomeVoceZipSicuro(nome)) {
      // A refused entry does not stop the extraction; the ones after it are still written.
      scartate << nome;
      continue;
    }
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString percorso = QDir::cleanPath(cartella + QLatin1Char('/') + nome);
    // A name ending in a slash is a folder entry: it is created, but not listed in estratti.
    if (nome.endsWith(QLatin1Char('/'))) {
      QDir().mkpath(percorso);
      continue;
    }
    const QString genitore = QFileInfo(percorso).absolutePath();
    // A folder of the target that is a link to elsewhere does not take the file either.
    if (!QDir().mkpath(genitore) ||
        !(QFileInfo(genitore).canonicalFilePath() + QLatin1Char('/')).startsWith(radice)) {
      scartate << nome;
      continue;
    }
    if (!EstraiVoce(u, nome, percorso, errore)) {
      ok = false;
      break;
    }
    if (estratti) *estratti << percorso;
  }
  // The walk must have ended because the list was finished; another code means that the next entry
  // could not be reached.
  if (ok && r != UNZ_END_OF_LIST_OF_FILE) {
    Motivo(errore, QStringLiteral("l'archivio ") + zip + QStringLiteral(" è danneggiato"));
    ok = false;
  }
  unzClose(u);
  // Here the accepted entries are already on the disk and in estratti, yet the result is false, so
  // that the caller learns which names were left out.
  if (ok && !scartate.isEmpty()) {
    Motivo(errore, QStringLiteral("voci non estratte perché uscirebbero dalla cartella: ") +
                       scartate.join(QStringLiteral(", ")));
    ok = false;
  }
  return ok;
}

}  // namespace qo::platform
