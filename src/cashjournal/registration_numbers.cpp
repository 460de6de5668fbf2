#include "cashjournal/registration_numbers.h"

namespace qo {

int NumProgrPNota = 1000;
int NumProgrPNota2 = 1000;

}  // namespace qo
