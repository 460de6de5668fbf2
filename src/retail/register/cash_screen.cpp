#include "retail/register/cash_screen.h"

#include "retail/register/receipt.h"

namespace qo {

bool ApriCassa(ValoriScontrino&) {
  return false;
}
QStringList ComponiAnteprimaScontrino(const ValoriScontrino&) {
  return {};
}

}  // namespace qo
