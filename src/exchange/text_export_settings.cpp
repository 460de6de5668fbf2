/*
 * Fills the text export settings from the last-used values and, when the standard option is on,
 * overrides four of them.
 */
#include "exchange/text_export_settings.h"

#include "foundation/settings/last_used_values.h"

namespace qo {

void LeggiUltimeImpostazioniFileTesto(ImpostazioniFileTesto& imp) {
  imp.nomeFile = EsportaNomeFile;
  imp.cartella = EsportaCartella;
  imp.tipoRiga = EsportaRigaTestoOk ? 1 : 0;
  // The stored value is a yes/no, the field a radio index: true becomes 1, fixed width.
  imp.qualificatore = EsportaQualificatore;
  imp.delimitatore = EsportaDelimitatore;
  imp.numerici = EsportaNumerici;
  imp.nomiCampi = EsportaNomiCampiOk;
  imp.stessoNome = EsportaStessoNomeOk;
  imp.standard = EsportaStandardOk;
}

bool ApplicaEsportazioneStandard(ImpostazioniFileTesto& imp) {
  if (!imp.standard) return false;
  imp.tipoRiga = 0;
  imp.qualificatore = 0;
  imp.delimitatore = 2;
  imp.numerici = 1;
  return true;
}

}  // namespace qo
