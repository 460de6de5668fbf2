#include "document_output/filconad_settings.h"

namespace qo {

QString CodiceFornitoreGdo;
bool PiuCodiciFornitoreOk = false;

void AzzeraStatoParametriFilconad() {
  CodiceFornitoreGdo.clear();
  PiuCodiciFornitoreOk = false;
}

}  // namespace qo
