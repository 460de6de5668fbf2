#include "document_output/filconad_settings.h"

namespace qo {

QString CodiceFornitoreGdo;
bool PiuCodiciFornitoreOk = false;
bool FilconadUnicoOk = false;
bool EstensioneTxtFilconadOk = false;
int TipoTracciatoFilconad = 0;

void AzzeraStatoParametriFilconad() {
  CodiceFornitoreGdo.clear();
  PiuCodiciFornitoreOk = false;
  FilconadUnicoOk = false;
  EstensioneTxtFilconadOk = false;
  TipoTracciatoFilconad = 0;
}

}  // namespace qo
