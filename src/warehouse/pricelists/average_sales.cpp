/*
 * Recomputes a sales-per-day figure for the chosen articles and words the log line of a run.
 * RiscriviArticoliScelti goes through the articles and calls back a lambda, which either reports
 * the article as unreadable before writing anything or writes the new average and reports a
 * change. The log line is only returned as text, for the caller to store.
 */
#include "warehouse/pricelists/average_sales.h"

#include "foundation/dates/dates.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "warehouse/pricelists/chosen_articles_rewrite.h"

#include <cmath>

namespace qo {

// 1500.4 and 12.005 give 1, 3.25 gives 10. A field code of 12 would win over either.
int CodiceFormatoMedia(double media, int codiceCampo) {
  const int codice = media > 1000.0 || media - std::trunc(media) < 0.01 ? 1 : 10;
  return codiceCampo > codice ? codiceCampo : codice;
}

namespace {

// A date of the article's record: an empty or impossible date is not read.
bool LeggiDataVenditaArticolo(const QString& testo, int& g, int& m, int& a) {
  // The order matters: a blank text never reaches LeggiData, and CodificaDataValida sees only
  // values that were read.
  return !testo.trimmed().isEmpty() && LeggiData(testo, g, m, a) &&
         CodificaDataValida(g, m, a) != 0;
}

}  // namespace

double MediaGiornaliera(double quantita, int g1, int m1, int a1, int g2, int m2, int a2) {
  return DividiReale(quantita, ContaGiorni(g1, m1, a1, g2, m2, a2));
}

EsitoMediaVendite CalcolaMediaVenditeArchivio(RecArchivio* a, const OpzioniMediaVendite& o,
                                              const std::function<void(int, int)>& progresso) {
  EsitoMediaVendite esito;
  if (a == nullptr) {
    esito.CampiDefiniti = false;
    return esito;
  }
  const int venduto = NumCampoAttivo(a, 34);
  const int media = NumCampoAttivo(a, 37);
  const int prima = NumCampoAttivo(a, 38);
  const int ultima = NumCampoAttivo(a, 39);
  // All four fields must be in use, even the last sale when the average runs to a chosen date;
  // otherwise no article is touched.
  if (venduto == 0 || media == 0 || prima == 0 || ultima == 0) {
    esito.CampiDefiniti = false;
    return esito;
  }
  const int codiceCampo = a->DatiCampi[static_cast<std::size_t>(media)].ARRNM;
  RiscriviArticoliScelti(a, esito, progresso, [&](REC_254& record) {
    double q = 0.0;
    // The end date starts as the chosen one and is replaced by the article's last sale only when
    // AllaData is false.
    int g2 = o.Giorno, m2 = o.Mese, a2 = o.Anno;
    int g1 = 0, m1 = 0, a1 = 0;
    bool letto = ValoreCampo(a, record, venduto, q);
    if (letto && !o.AllaData)
      letto = LeggiDataVenditaArticolo(LeggiCampoPulito(a, record, ultima), g2, m2, a2);
    if (letto) letto = LeggiDataVenditaArticolo(LeggiCampoPulito(a, record, prima), g1, m1, a1);
    // Each reading runs only if the one before succeeded, and this return comes before
    // ScriviCampo, so a bad quantity or date leaves the old average in place.
    if (!letto) return EsitoArticolo::Illeggibile;
    const double m = MediaGiornaliera(q, g1, m1, a1, g2, m2, a2);
    ScriviCampo(a, record, FormattaNumero(CodiceFormatoMedia(m, codiceCampo), true, m), media);
    return EsitoArticolo::Cambiato;
  });
  return esito;
}

QString RigaLogMediaVendite(const OpzioniMediaVendite& o, bool errore, int scelti, int totale) {
  QString riga = QStringLiteral("Calcola la Media delle Vendite: ");
  if (o.AllaData)
    riga += QStringLiteral(" \"alla data del: ") + FormattaData(o.Giorno, o.Mese, o.Anno) +
            QLatin1Char('"');
  else
    riga += QStringLiteral(" \"alla data dell'ultima vendita\"");
  if (errore) riga += QStringLiteral(" >>>Errore nei dati numerici<<<");
  // With 12 chosen out of 340 the line ends "dei 12/340 articoli ricercati".
  riga += QStringLiteral(" dei ") + InteroInTesto(scelti) + QLatin1Char('/') +
          InteroInTesto(totale) + QStringLiteral(" articoli ricercati");
  return riga;
}

}  // namespace qo
