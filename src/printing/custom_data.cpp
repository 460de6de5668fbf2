/*
 * Builds the numbered list that a print layout reads, as two parallel texts that grow together.
 * The typed routines turn a number, date, flag or prefixed value into text and pass it to
 * AggiungiRigaEtichettaValore, so the order of the calls decides each entry's number. Clear the
 * list before filling it again.
 */
#include "printing/custom_data.h"

#include "foundation/dates/dates.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"

namespace qo {

QString ValoriPersonalizzati;
QString NomiPersonalizzati;
bool PrefissoCampiStampa = false;

void AzzeraRigheEtichettaValore() {
  ValoriPersonalizzati.clear();
  NomiPersonalizzati.clear();
}

// Empty values are appended too, so that later entries keep their numbers.
void AggiungiRigaEtichettaValore(const QString& valore, const QString& nome) {
  ValoriPersonalizzati += FormattaCampo(valore);
  NomiPersonalizzati += FormattaCampo(nome.trimmed().toUpper());
}

void AggiungiRigaEtichettaNumero(int codiceFormato, const QString& nome, double numero) {
  AggiungiRigaEtichettaValore(FormattaNumero(codiceFormato, true, numero), nome);
}

void AggiungiRigaEtichettaValorePrefisso(const QString& prefisso, const QString& valore,
                                         const QString& nome) {
  QString testo = valore;
  if (PrefissoCampiStampa) {
    testo = testo.trimmed();
    // The outer trim handles an empty prefix: "" and "Rossi" give "Rossi", without a leading
    // blank.
    if (!testo.isEmpty()) testo = (prefisso + QLatin1Char(' ') + testo).trimmed();
  }
  AggiungiRigaEtichettaValore(testo, nome);
}

void AggiungiRigaEtichettaData(const QString& nome, double data) {
  AggiungiRigaEtichettaValore(DateTimeInGGMMAAAA(data), nome);
}

void AggiungiRigaEtichettaFlag(bool flag, const QString& nome) {
  AggiungiRigaEtichettaValore(flag ? QStringLiteral("X") : QString(), nome);
}

QString ChiaveDati(const QString& testo) {
  return QStringLiteral("[CH") + testo + QLatin1Char(']');
}

QString ValorePersonalizzato(int n) {
  return EstraiCampoN(ValoriPersonalizzati, n);
}

void AzzeraStatoDatiPersonalizzati() {
  AzzeraRigheEtichettaValore();
  PrefissoCampiStampa = false;
}

}  // namespace qo
