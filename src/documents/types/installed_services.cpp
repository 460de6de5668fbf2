/*
 * Keeps the single set of service callbacks, created on first use with a default body that reports
 * the missing service and returns 0; callers install theirs by assigning through the returned
 * reference.
 */
#include "documents/types/installed_services.h"

#include "platform/placeholder.h"

namespace qo {

namespace {

ServiziSuperioriDocumenti ServiziNonCostruiti() {
  ServiziSuperioriDocumenti s;
  s.CaricaNomiDatiAggiuntivi = [](const QString& modulo, const QString& estensione, bool) {
    QO_SERVIZIO_NON_INSTALLATO("CaricaNomiDatiAggiuntivi", modulo, estensione);
    return 0;
  };
  return s;
}

}  // namespace

ServiziSuperioriDocumenti& ServiziDocumenti() {
  static ServiziSuperioriDocumenti servizi = ServiziNonCostruiti();
  return servizi;
}

void AzzeraServiziDocumenti() {
  // Assigns into the existing object, so references obtained earlier stay valid.
  ServiziDocumenti() = ServiziNonCostruiti();
}

}  // namespace qo
