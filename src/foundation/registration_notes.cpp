/*
 * Words the note and the closing message about cash-journal registrations from the shared counter.
 * NumProgrPNota holds the next free number, so the last one made is NumProgrPNota - 1, and these
 * routines must run after the counter has advanced.
 */
#include "foundation/registration_notes.h"

#include "foundation/settings/system_settings.h"
#include "foundation/windows/messages/messages.h"

namespace qo {

int NumProgrPNota = 1000;
int NumProgrPNota2 = 1000;

void NotaRegPrimaNota(int primo, QString& testo) {
  // With primo 1005 and the counter at 1008 the note is " {PN=1005-1007}".
  testo = QStringLiteral(" {PN=") + QString::number(primo) + QLatin1Char('-') +
          QString::number(NumProgrPNota - 1) + QLatin1Char('}');
}

void NotaRegPrimaNotaUltima(QString& testo) {
  testo = QStringLiteral(" {PN=") + QString::number(NumProgrPNota - 1) + QLatin1Char('}');
}

bool AvvisoRegPrimaNota(int primo) {
  if (!ProgressivoFineRegistrazioneOk) return false;
  const int ultimo = NumProgrPNota - 1;
  // With no registration made the counter still equals primo, so ultimo is primo - 1.
  if (ultimo < primo) return false;
  if (ultimo == primo) {
    MostraTesto(QStringLiteral("Registrazione di Prima Nota effettuata ") + QString::number(primo));
  } else {
    MostraTesto(QStringLiteral("Registrazioni di Prima Nota effettuate dal ") +
                QString::number(primo) + QStringLiteral(" al ") + QString::number(ultimo));
  }
  return true;
}

}  // namespace qo
