#pragma once

// What tells one file on the disk from any other, and who may open it: its device and inode,
// its permission bits and owner, with its size when it was looked at. A file replaced by
// another under its name (a rename over it, or removed and made again) has another inode while
// the old one is still open; a file whose permissions or owner changed is told apart too.

#include <QFile>
#include <QString>
#include <QtGlobal>

#include <sys/stat.h>

namespace qo::platform {

struct IdentitaFile {
  bool valida = false;
  quint64 dispositivo = 0;
  quint64 inode = 0;
  quint32 modo = 0;
  quint32 utente = 0;
  quint32 gruppo = 0;
  qint64 dimensione = 0;

  // The same file, with the same permissions and owner (the size may differ).
  bool StessoFile(const IdentitaFile& altra) const {
    return valida && altra.valida && dispositivo == altra.dispositivo && inode == altra.inode &&
           modo == altra.modo && utente == altra.utente && gruppo == altra.gruppo;
  }

  static IdentitaFile DaStat(const struct stat& dati) {
    IdentitaFile i;
    i.valida = true;
    i.dispositivo = static_cast<quint64>(dati.st_dev);
    i.inode = static_cast<quint64>(dati.st_ino);
    i.modo = static_cast<quint32>(dati.st_mode);
    i.utente = static_cast<quint32>(dati.st_uid);
    i.gruppo = static_cast<quint32>(dati.st_gid);
    i.dimensione = static_cast<qint64>(dati.st_size);
    return i;
  }
};

// The file that the name leads to now (one stat, following links as an opening does); not
// valid when there is none.
inline IdentitaFile IdentitaPercorso(const QString& percorso) {
  struct stat dati {};
  if (percorso.isEmpty() || ::stat(QFile::encodeName(percorso).constData(), &dati) != 0) return {};
  return IdentitaFile::DaStat(dati);
}

// The open file of the handle (FileDati::Descrittore), one fstat; not valid for no handle.
inline IdentitaFile IdentitaDescrittore(int descrittore) {
  struct stat dati {};
  if (descrittore < 0 || ::fstat(descrittore, &dati) != 0) return {};
  return IdentitaFile::DaStat(dati);
}

}  // namespace qo::platform
