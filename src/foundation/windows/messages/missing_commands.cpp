/*
 * Runs a command and tells the person when it reached a routine that is not built, by comparing a
 * platform counter before and after.
 */
#include "foundation/windows/messages/missing_commands.h"

#include "foundation/windows/messages/messages.h"
#include "platform/placeholder.h"

namespace qo {

bool EseguiComandoAvvisando(const QString& comando, const std::function<void()>& azione) {
  const quint64 prima = platform::NonCostruitiRaggiunti();
  azione();
  if (platform::NonCostruitiRaggiunti() == prima) return false;
  // With 4 before and 6 after, the count returns to 4, so an enclosing call sees no change.
  platform::RipristinaNonCostruitiRaggiunti(prima);
  QString nome = comando;
  MostraTesto(QStringLiteral("«") + nome.remove(QLatin1Char('&')).trimmed() +
              QStringLiteral("»: funzione non disponibile in questa versione."));
  return true;
}

}  // namespace qo
