/*
 * Keeps the EDI format setting and resets it with the EURITMO state.
 */
#include "exchange/edi_formats.h"

#include "exchange/edi/euritmo_writer.h"
#include "platform/placeholder.h"

namespace qo {

int FormatoEdi = 0;

void AzzeraStatoScambio() {
  FormatoEdi = 0;
  AzzeraStatoEuritmo();
}

}  // namespace qo
