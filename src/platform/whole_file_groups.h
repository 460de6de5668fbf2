#pragma once

// A group of whole files saved as SalvaFileInteriDurevoli saves them, in two steps, so that
// files that take their names at different moments of one operation share a single wait for
// the disk: Scrivi writes every file beside its target under a temporary name and puts the
// bytes of all of them on the disk (one sync of each disk for the group); MettiAlPosto then
// gives some of them their names (rename, a file replaced keeping its permission bits) and
// syncs their folders, at once or later, each file at most once. The temporaries never put in
// place are removed with the group. A crash before a file takes its name leaves what was there
// before (and a hidden temporary, as SalvaFileInteriDurevoli leaves one).

#include "platform/file_io.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <cstddef>
#include <vector>

namespace qo::platform {

class GruppoFileInteri {
 public:
  GruppoFileInteri() = default;
  // Removes the temporaries not put in place.
  ~GruppoFileInteri();
  GruppoFileInteri(const GruppoFileInteri&) = delete;
  GruppoFileInteri& operator=(const GruppoFileInteri&) = delete;

  // Writes the files under their temporary names and syncs them; file by file, an empty text
  // when it is ready to take its name, else the reason in Italian (the I/O result set). The
  // files are numbered from 0 in the order given, over every call.
  std::vector<QString> Scrivi(const std::vector<FileIntero>& file);
  // Puts the files numbered in quali in place and syncs their folders; for each, an empty text
  // when it is written and durable, else the reason (a file not ready, or already put in
  // place, fails without touching anything).
  std::vector<QString> MettiAlPosto(const std::vector<std::size_t>& quali);
  // Removes the temporaries not put in place.
  void Scarta();

  // A file ready to take its name (internal to the group).
  struct Pronto {
    QString reale;          // the target, as found on the disk
    QByteArray temporaneo;  // the temporary's name
    qint64 dimensione = 0;
    dev_t disco = 0;
    bool attivo = false;  // written and synced, not yet in place nor removed
  };

 private:
  std::vector<Pronto> pronti_;
};

}  // namespace qo::platform
