#include "retail/register/serial_register.h"

#include "retail/register/receipt.h"

namespace qo {

QString TestoXonXoff(const QString& testo) {
  return testo;
}
QStringList ComponiScontrinoXonXoff(const ValoriScontrino&, bool) {
  return {};
}
bool InviaTestoRegistratore(const QStringList&, QString*) {
  return false;
}
bool ScontrinoXonXoff(ValoriScontrino&, bool) {
  return false;
}
void AzzeraStatoPortaRegistratore() {}
void ChiusuraGiornalieraCassa() {}

}  // namespace qo
