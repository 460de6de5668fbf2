// The turnover figures of a statement of account written into the party's registry record.

#include "receivables/statements_ledger.h"

#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"

#include <QDate>

#include <cmath>

namespace qo {

namespace {

// Packs a date into one number that sorts by date: day + month * 35 never passes 451, below the
// 500 of a year. 15/3/2024 gives 15 + 105 + 1012000 = 1012120, and dividing by 500 and then by 35
// gives the date back.
int ChiaveData35(int giorno, int mese, int anno) {
  return giorno + mese * 35 + anno * 500;
}

}  // namespace

// Sums the list in memory, so ListaEstrConto must already hold this element's statement. Modes
// other than 1 and 2 write nothing.
void AggiornaStatisticheEstrattoConto(RecArchivio* archivio, ELEM* elemento) {
  if (AggiornaAnagraficaDaEC != 1 && AggiornaAnagraficaDaEC != 2) return;
  if (archivio == nullptr || elemento == nullptr) return;
  const bool fornitori = archivio->NOME_ARCH7 == QStringLiteral("FORNITOR");
  const int nMedio = fornitori ? 31 : 41;
  const int nUltimoAnno = fornitori ? 52 : 63;
  const auto pos = [archivio](int numero) { return NumCampoAttivo(archivio, numero); };
  bool qualcuno = false;
  for (int numero : {11, 12, 13, 14, 15, 16, 17, nMedio, nUltimoAnno})
    if (pos(numero) > 0) qualcuno = true;
  if (!qualcuno) return;

  const int anno = AnnoLavoro;
  const int annoPrec = anno - 1 <= 0 ? 99 : anno - 1;
  const int w = ChiaveData35(GiornoLavoro, MeseLavoro, anno);
  const int p1 = ChiaveData35(1, 1, annoPrec);
  // Mode 1 stops at the same day of the previous year: with a working date of 15/3/2024 the period
  // is 1/1/2023 to 15/3/2023. Mode 2 takes the whole of 2023.
  const int p2 = AggiornaAnagraficaDaEC == 1 ? ChiaveData35(GiornoLavoro, MeseLavoro, annoPrec)
                                              : ChiaveData35(31, 12, annoPrec);
  const int p3 = ChiaveData35(1, 1, anno);
  const int wPrec = ChiaveData35(GiornoLavoro, MeseLavoro, annoPrec);
  const bool conUltimoAnno = pos(nUltimoAnno) > 0;

  double precedente = 0, attuale = 0, ultimoAnno = 0, totale = 0, totDare = 0, totAvere = 0;
  double importoUltimo = 0;
  int kUltimo = 0;
  int kPrimo = w;
  const Rec_EstrConto* ultimo = nullptr;
  for (const NodoEstrConto& n : std::as_const(ListaEstrConto)) {
    const Rec_EstrConto& m = n.Mov;
    totDare += m.Dare;
    totAvere += m.Avere;
    // Turnover sits in Avere for suppliers and in Dare for the others. A movement with nothing on
    // that side counts in the balance totals above, but not in the turnover or the dates.
    const double a = fornitori ? m.Avere : m.Dare;
    if (std::fabs(a) <= 0.0000009) continue;
    const int k = ChiaveData35(m.Giorno, m.Mese, m.Anno);
    // Strictly later, so of several movements on the last date the first in the list is kept.
    if (k > kUltimo) {
      kUltimo = k;
      importoUltimo = a;
      ultimo = &m;
    }
    if (k >= p1 && k <= p2) precedente += a;
    if (k >= p3) attuale += a;
    if (conUltimoAnno && k >= wPrec && k <= w) ultimoAnno += a;
    totale += a;
    if (k < kPrimo) kPrimo = k;
  }

  const auto dataDaChiave = [](int k) {
    const int a = k / 500;
    const int resto = k % 500;
    return QDate(a, resto / 35, resto % 35);
  };
  // The yearly average never divides by less than one year: 730 days with a total of 3000 give 2
  // years and 1500, while 90 days leave the total as it is.
  double anni = 1;
  if (ultimo != nullptr) {
    const QDate primo = dataDaChiave(kPrimo);
    const QDate fine = dataDaChiave(std::max(kUltimo, w));
    if (primo.isValid() && fine.isValid()) anni = std::max(1.0, primo.daysTo(fine) / 365.0);
  }

  // The fields are written one after the other into this text, and the element is updated once, at
  // the end.
  REC_254 testo{TestoElemento(elemento)};
  if (testo.s.isEmpty()) return;
  const auto scrivi = [&](int numero, double valore, bool zeroVuoto, int formato) {
    const int p = pos(numero);
    if (p <= 0 || p > MaxNumeriCampo) return;
    const INF_CAMPI& campo = archivio->DatiCampi[p];
    const int codice = campo.NUMOK == 1 ? campo.ARRNM : formato;
    ScriviCampo(archivio, testo, FormattaNumero(codice, zeroVuoto, valore), p);
  };
  scrivi(11, precedente, true, CodFormatoEstrattiConto);
  scrivi(12, attuale, true, CodFormatoEstrattiConto);
  // From 800 to 1000 the change is 25 percent; without previous turnover the division is skipped
  // and 0 is passed.
  scrivi(13, precedente != 0 ? (attuale - precedente) * 100 / precedente : 0, true, 10);
  scrivi(14, (totAvere - totDare) * SegnoSaldoEC(), false, CodFormatoEstrattiConto);
  scrivi(15, totale, true, CodFormatoEstrattiConto);
  scrivi(17, importoUltimo, true, CodFormatoEstrattiConto);
  if (conUltimoAnno) scrivi(nUltimoAnno, ultimoAnno, true, CodFormatoEstrattiConto);
  scrivi(nMedio, totale / anni, true, CodFormatoEstrattiConto);
  const int p16 = pos(16);
  if (p16 > 0 && p16 <= MaxNumeriCampo && ultimo != nullptr) {
    QString data = QStringLiteral("%1/%2/%3")
                       .arg(ultimo->Giorno, 2, 10, QLatin1Char('0'))
                       .arg(ultimo->Mese, 2, 10, QLatin1Char('0'))
                       .arg(ultimo->Anno, 4, 10, QLatin1Char('0'));
    // The date takes 10 characters, so only a field longer than 12 gets the description as well.
    if (archivio->DatiCampi[p16].LunghCampo > 12) data += QLatin1Char('-') + ultimo->Descrizione;
    ScriviCampo(archivio, testo, data, p16);
  }
  AggiornaElementoArchivio(archivio, elemento, testo.s);
}

}  // namespace qo
