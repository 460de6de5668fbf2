/*
 * Queues values for a new record in three parallel text lists and resolves them to field positions
 * on a given archive. The adding functions all end in AggiungiValorePreimpostato, which appends
 * one item to each list. ValoriPreimpostatiArchivio reads copies of the lists, so the queue stays
 * until it is emptied.
 */
#include "registry/values/preset_values.h"

#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"

#include <cmath>

namespace qo {

QString ListaCampiPreimpostati;
QString ListaScostamentiPreimpostati;
QString ListaValoriPreimpostati;
QString RecordPreimpostato;

void AzzeraStatoValoriPreimpostati() {
  ListaCampiPreimpostati.clear();
  ListaScostamentiPreimpostati.clear();
  ListaValoriPreimpostati.clear();
  RecordPreimpostato.clear();
}

void AzzeraValoriPreimpostati() {
  ListaCampiPreimpostati.clear();
  ListaScostamentiPreimpostati.clear();
  ListaValoriPreimpostati.clear();
}

// The check comes before the first append: an entry goes into all three lists or into none, which
// keeps their items aligned.
void AggiungiValorePreimpostato(const QString& valore, int numero, int scostamento) {
  if (numero <= 0) return;
  ListaCampiPreimpostati += InteroInTestoVuoto(numero) + QLatin1Char('|');
  // An offset of 0 is written as an empty item; its "|" still holds the place.
  ListaScostamentiPreimpostati += InteroInTestoVuoto(scostamento) + QLatin1Char('|');
  ListaValoriPreimpostati += FormattaCampo(valore);
}

void AggiungiValore(const QString& valore, int numero) {
  AggiungiValorePreimpostato(valore, numero, 0);
}

void AggiungiValoreNonVuoto(const QString& valore, int numero) {
  if (TestoNonVuoto(valore)) AggiungiValorePreimpostato(valore, numero, 0);
}

namespace {

// An item written by InteroInTestoVuoto (thousands separators, empty for 0).
int InteroElenco(QString& lista) {
  double valore = 0.0;
  if (!ConvertiNumero(CampoSuccessivo(lista), valore, 1) || !std::isfinite(valore)) return 0;
  return int(std::lround(valore));
}

}  // namespace

std::vector<ValorePreimpostato> ValoriPreimpostatiArchivio(const RecArchivio* archivio) {
  std::vector<ValorePreimpostato> valori;
  if (archivio == nullptr) return valori;
  QString campi = ListaCampiPreimpostati;
  QString scostamenti = ListaScostamentiPreimpostati;
  QString testi = ListaValoriPreimpostati;
  // All three items are taken off before the position is tested, so a skipped entry does not shift
  // the ones after it. A field queued twice gives two results in queue order.
  while (!campi.isEmpty()) {
    const int numero = InteroElenco(campi);
    const int scostamento = InteroElenco(scostamenti);
    const QString valore = CampoSuccessivo(testi);
    // Without the standard field the offset alone is the position.
    const int posizione = NumCampoAttivo(archivio, numero) + scostamento;
    // A field at position 7 with offset 2 gives 9, which is skipped when Arita is 8.
    if (posizione <= 0 || posizione > archivio->Arita) continue;
    const int lunghezza = archivio->DatiCampi[std::size_t(posizione)].LunghCampo;
    // The lower bound matters because left() with a negative count returns the whole text.
    valori.push_back({posizione, PulisciTesto(valore).left(std::max(lunghezza, 0))});
  }
  return valori;
}

}  // namespace qo
