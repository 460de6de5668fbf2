#pragma once

// Two customers' support logs written by hand, byte for byte as the log files are stored
// (Windows-1252, CR LF, nine fields each followed by "|"), and a summary log of both.
//
// Customer 12, oldest first once sorted (the file is not in date order):
//   Precedente          01/01/2010  100 min, type 0 (empty type field)
//   Pacchetto 600       10/01/2024  600 min, type 1                       balance  600
//   MARIO ROSSI         15/01/2024   30 min, 10 free, type 6, ANNA GEST     "      580
//   MARIO ROSSI         20/02/2024   15 min, 2 calls, type 9, LUCA MAGAZ    "      565
//   Abbuono             01/03/2024   30 min, 30 free, type 4                "      595
//   Info                05/03/2024    5 min,  5 free, type 5, LUCA          "      595
//   Pacchetto omaggio   10/03/2024   60 min, type 2                         "      655
//   MARIO ROSSI         12/04/2024   40 min, 40 free, type 8, LUCA MAGAZ    "      655
//   Assistenza Scaduta  31/12/2024  100 min, no calls, type 3               "      555
// Customer 7: a package of 60, then 90 and 10 minutes of assistance (the second without a
// description): balance -40.

#include "foundation/files/paths.h"
#include "platform/codepage.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

namespace qo::test {

inline const QStringList& RigheCliente12() {
  static const QStringList righe = {
      "Pacchetto 600|10/01/2024 09:00:00|600|0|1|ANNA|GEST|1|acquisto|",
      "MARIO ROSSI|15/01/2024 10:00:00|30|10|1|ANNA|GEST|6|- Fatture|",
      "Precedente|01/01/2010 08:00:00|100|0|1|ANNA|||riporto|",
      "MARIO ROSSI|20/02/2024 11:00:00|15|0|2|LUCA|MAGAZ|9|- Ri.Ba.|",
      "Abbuono|01/03/2024 09:00:00|30|30|1|ANNA|GEST|4||",
      "Info|05/03/2024 12:00:00|5|5|1|LUCA|GEST|5|- Info|",
      "Pacchetto omaggio|10/03/2024 09:00:00|60|0|1|ANNA|GEST|2||",
      "MARIO ROSSI|12/04/2024 16:00:00|40|40|1|LUCA|MAGAZ|8|- Mail|",
      "Assistenza Scaduta|31/12/2024 18:00:00|100|0||ANNA||3||",
  };
  return righe;
}

inline const QStringList& RigheCliente7() {
  static const QStringList righe = {
      "Pacchetto 60|01/02/2024 09:00:00|60|0|1|ANNA|GEST|1||",
      "LUIGI BIANCHI|05/02/2024 10:00:00|90|0|1|ANNA|GEST|6|- Pdf|",
      "|06/02/2024 10:00:00|10|0|1|ANNA|GEST|6||",
  };
  return righe;
}

inline void ScriviLogHotLine(const QString& nomeFile, const QStringList& righe) {
  const QString percorso = PercorsoArchivi(QStringLiteral("HL/") + nomeFile);
  ASSERT_TRUE(QDir().mkpath(QFileInfo(percorso).absolutePath()));
  QByteArray byte;
  for (const QString& r : righe) byte += platform::AWindows1252(r) + "\r\n";
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(byte), byte.size());
}

// Both logs and the summary (code "0581") holding both with the customers' codes.
inline void ScriviLogClienti() {
  ScriviLogHotLine(QStringLiteral("Z00012.hlt"), RigheCliente12());
  ScriviLogHotLine(QStringLiteral("Z00007.hlt"), RigheCliente7());
  QStringList riepilogo;
  for (const QString& r : RigheCliente7()) riepilogo << r + QStringLiteral("0007|");
  for (const QString& r : RigheCliente12()) riepilogo << r + QStringLiteral("0012|");
  ScriviLogHotLine(QStringLiteral("Z00581.hlt"), riepilogo);
}

}  // namespace qo::test
