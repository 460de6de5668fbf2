#include "printing/custom_data.h"

#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"

namespace qo {

QString ValoriPersonalizzati;
QString NomiPersonalizzati;

void AzzeraRigheEtichettaValore() {
  ValoriPersonalizzati.clear();
  NomiPersonalizzati.clear();
}

void AggiungiRigaEtichettaValore(const QString& valore, const QString& nome) {
  ValoriPersonalizzati += FormattaCampo(valore);
  NomiPersonalizzati += FormattaCampo(nome.trimmed().toUpper());
}

void AggiungiRigaEtichettaNumero(int codiceFormato, const QString& nome, double numero) {
  AggiungiRigaEtichettaValore(FormattaNumero(codiceFormato, true, numero), nome);
}

QString ValorePersonalizzato(int n) {
  return EstraiCampoN(ValoriPersonalizzati, n);
}

void AzzeraStatoDatiPersonalizzati() {
  AzzeraRigheEtichettaValore();
}

}  // namespace qo
