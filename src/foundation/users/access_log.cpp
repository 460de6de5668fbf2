/*
 * Builds one text line for an access event and appends it to the access log in Windows-1252 with a
 * CR LF ending. RigaLogAccessi composes the line and ScriviLogAccessi writes it. Both depend on
 * InizioSessione: once ImpostaInizioSessione has set it, lines carry the elapsed time, until
 * AzzeraStatoLogAccessi clears it.
 */
#include "foundation/users/access_log.h"

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/globals.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "platform/codepage.h"
#include "platform/file_io.h"

#include <QTime>

#include <cmath>

namespace qo {

// Start of the session as a date-time value in days; -1 means not started.
double InizioSessione = -1;

namespace {

// The time of day in the long time format.
QString OraLunga(const QTime& ora) {
  return ora.toString(QStringLiteral("HH:mm:ss"));
}

double AdessoComeValore() {
  return AdessoInDateTime();
}

}  // namespace

QString PercorsoLogAccessi() {
  return PercorsoCompleto(DirArchivi, FileLogAccessi);
}

QString RigaLogAccessi(const QString& parolaChiave, const QString& testoUtente) {
  const QString separatore = QStringLiteral(" | ");
  QString data;
  DataOggiTesto(data);
  QString dataProgramma;
  DataProgramma(dataProgramma);
  QString riga = data + separatore + OraLunga(AdessoPc().time()) + separatore +
                 QStringLiteral(" [") + InteroInTestoVuoto(NumPostazione) + QStringLiteral("] ") +
                 separatore + AllineaSinistra(parolaChiave, 9) + separatore + testoUtente +
                 separatore + NomeProdotto + separatore + VersioneProdotto + separatore +
                 QLatin1Char('-') + dataProgramma + separatore;
  if (InizioSessione > 0) {
    // Whole days are dropped: the elapsed time is written as a time of day.
    const double trascorso = AdessoComeValore() - InizioSessione;
    const double frazione = trascorso - std::floor(trascorso);
    // An elapsed 1.25 days leaves 0.25, or 21600000 milliseconds, written "06:00:00". The
    // remainder turns a fraction rounded up to a full day into 0, as 86400000 is no valid time of
    // day.
    const int millisecondi = static_cast<int>(std::lround(frazione * 86400000.0)) % 86400000;
    riga += OraLunga(QTime::fromMSecsSinceStartOfDay(millisecondi)) + separatore;
  } else {
    // The empty field keeps the number of separators the same.
    riga += separatore;
  }
  // A name typed with a line break inside must not split the line.
  return TogliControlli(riga);
}

void ScriviLogAccessi(const QString& parolaChiave, const QString& testoUtente) {
  const ConservaRisultatoIO conserva;
  platform::AccodaAFile(PercorsoLogAccessi(),
                        platform::AWindows1252(RigaLogAccessi(parolaChiave, testoUtente)) +
                            QByteArrayLiteral("\r\n"));
}

void ImpostaInizioSessione() {
  // Later calls keep the first start.
  if (InizioSessione < 0) InizioSessione = AdessoComeValore();
}

void AzzeraStatoLogAccessi() {
  InizioSessione = -1;
}

}  // namespace qo
