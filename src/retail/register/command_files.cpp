#include "retail/register/command_files.h"

#include "retail/register/receipt.h"

namespace qo {

QStringList ComponiScontrinoWinEcrCom(const ValoriScontrino&) {
  return {};
}
QStringList ComponiScontrinoElaExecute(const ValoriScontrino&) {
  return {};
}
QStringList ComponiScontrinoRch(ValoriScontrino&) {
  return {};
}
std::optional<QStringList> ComponiScontrinoMicrelec(ValoriScontrino&) {
  return std::nullopt;
}
QString NomeFileComandiRegistratore(int, const QDateTime&) {
  return {};
}
bool ScriviFileComandiRegistratore(const QString&, const QStringList&) {
  return false;
}
bool ScontrinoSuFile(ValoriScontrino&) {
  return false;
}
bool StampaScontrinoCortesia(const ValoriScontrino&) {
  return false;
}
void ChiusuraGiornalieraRch() {}
bool ScriviFileRch(const QStringList&) {
  return false;
}

}  // namespace qo
