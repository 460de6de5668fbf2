#include "admin/program_updates.h"

#include "platform/placeholder.h"

namespace qo {

bool ControllaAggiornamenti(int automatico) {
  QO_NON_ANCORA_COSTRUITO("ControllaAggiornamenti", automatico);
  return false;
}

}  // namespace qo
