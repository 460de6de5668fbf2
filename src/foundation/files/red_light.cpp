/*
 * Keeps a small text file per station, whose path is rebuilt from DirArchivi and NumPostazione at
 * every call: if either changes between lighting and putting out, the deletion looks for another
 * file.
 */
#include "foundation/files/red_light.h"

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/globals.h"
#include "platform/codepage.h"
#include "platform/file_io.h"

#include <QTime>

namespace qo {

QString NomeFileSemaforoRosso() {
  return PercorsoCompleto(DirArchivi, QStringLiteral("Semaforo_") + QString::number(NumPostazione) +
                                          QStringLiteral(".dat"));
}

bool AccendiSemaforoRosso() {
  const bool scritto = platform::SalvaFileIntero(NomeFileSemaforoRosso(), QByteArray());
  // The check stands first in the && so that it runs even when the write has failed.
  return ControllaIOScrittura(QStringLiteral("AccendiSemaforoRosso")) && scritto;
}

bool AggiungiSemaforoRosso(const QString& testo) {
  const QString riga =
      AdessoPc().time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" - ") + testo;
  // At five past nine the bytes added are "09:05:00 - " and the text in Windows-1252, closed by CR
  // LF.
  const bool scritto = platform::AccodaAFile(NomeFileSemaforoRosso(),
                                             platform::AWindows1252(riga + QStringLiteral("\r\n")));
  return ControllaIOScrittura(QStringLiteral("AggiungiSemaforoRosso")) && scritto;
}

void SpegniSemaforoRosso() {
  CancellaFileSeEsiste(NomeFileSemaforoRosso());
}

}  // namespace qo
