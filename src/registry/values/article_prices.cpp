/*
 * Finds an article's price for a price type, keeps the last three costs in its record, and totals
 * derived articles into their parents. Fields are addressed by the numbers of the default
 * structure; NumCampoAttivo turns a number into the position in the actual archive, and
 * EsisteCampo tells whether the archive has it. AggiornaCostiArticolo edits just the record text
 * it is given, so saving is up to the caller, as AggiornaCostiProduzione does.
 * CalcolaQuantitaPadre walks the element list twice, first to mark and group, then to sum and
 * write.
 */
#include "registry/values/article_prices.h"

#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/article_codes.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/values/field_queries.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace qo {

namespace {

// Article field numbers of the default structure.
constexpr int CampoCodice = 1;
constexpr int CampoPrezzo1 = 6;
constexpr int CampoPrezzo5 = 10;
constexpr int CampoQtaAttuale = 22;
constexpr int CampoFornitori = 23;
constexpr int CampoDataUltimaFornitura = 24;
constexpr int CampoDataPenultimo = 25;
constexpr int CampoDataTerzultimo = 26;
constexpr int CampoCostoUltimo = 28;
constexpr int CampoCostoPenultimo = 29;
constexpr int CampoCostoTerzultimo = 30;
constexpr int CampoUltimiClienti = 46;
constexpr int CampoPadre = 54;
constexpr int CampoCostoSenzaSconto = 60;
constexpr int CampoFattoreConversione = 69;
constexpr int CampoCostoCommerciale = 84;

}  // namespace

QString PrezzoArticoloListino(const RecArchivio* archivio, const REC_254& record, int tipo,
                              bool conFattore, bool forzaPrimo) {
  if (forzaPrimo) tipo = 1;
  if (tipo == 6) return QString();
  QString testo;
  const int aggiuntivi = archivio != nullptr ? archivio->DAT.NumPrezziAgg : 0;
  if (tipo >= 31 && tipo <= 99 && aggiuntivi > 0) {
    // This is a position, not a field number, hence LeggiCampoPulito below. With 2 additional
    // prices, type 32 gives the second position after "Prezzo 5", and type 35 is clamped from 5 to
    // 2 and gives the same one. Without additional prices these types fall to the other branch and
    // read "Prezzo 1".
    const int posizione =
        NumCampoAttivo(archivio, CampoPrezzo5) + std::clamp(tipo - 30, 0, aggiuntivi);
    testo = LeggiCampoPulito(archivio, record, posizione);
  } else {
    int numero = CampoPrezzo1;
    // Type 3 gives 6 + 3 - 1 = 8, the third price field.
    if (tipo >= 2 && tipo <= 5) numero = CampoPrezzo1 + tipo - 1;
    if (tipo == 7) numero = CampoCostoUltimo;
    testo = LeggiCampoNumPulito(archivio, record, numero);
  }
  if (tipo == 7 && conFattore && EsisteCampo(archivio, CampoFattoreConversione) &&
      TestoNonVuoto(testo)) {
    const double fattore = NumeroCampoNum(archivio, record, CampoFattoreConversione);
    // A zero factor leaves the cost as it was read instead of turning it into 0.
    if (DiversoDaZero(fattore))
      testo =
          FormattaNumero(CodFormatoCosti, true, ConvertiReale(testo, CodFormatoCosti) * fattore);
  }
  return testo;
}

int CampoArticoloColonnaAgg(int colonna) {
  if (colonna >= 1 && colonna <= 6) return 72 + colonna;
  if (colonna >= 7 && colonna <= 11) return 82 + colonna;
  return 94;
}

// The fields are looked up in ArchivioArticoli, so the record has to follow the structure of that
// registry. Without it the record stays unchanged.
void AggiornaCostiArticolo(REC_254& record, const QString& fornitore, const QString& numeroDoc,
                           int anno, int mese, int giorno, double costo) {
  const RecArchivio* a = ArchivioArticoli;
  if (a == nullptr) return;
  const auto campo = [&](int numero) { return LeggiCampoNum(a, record, numero); };
  // Fields the archive lacks are skipped here, so the shift below also works on a structure with
  // part of the history.
  const auto scrivi = [&](int numero, const QString& valore) {
    if (EsisteCampo(a, numero)) ScriviCampoNum(record, valore, a, numero);
  };
  const QString vecchio = PulisciTesto(campo(CampoCostoUltimo));
  const bool fornitoriLegati = CostiUltimiPerFornitoreOk && EsisteCampo(a, CampoFornitori);
  QString s1, s2, s3;
  if (fornitoriLegati) {
    // The field holds up to three suppliers, newest first, as "A/B/C". value() gives an empty text
    // for a missing part, so "A" alone leaves s2 and s3 empty.
    QString elenco = PulisciTesto(campo(CampoFornitori));
    const QStringList parti = elenco.split(QLatin1Char('/'));
    s1 = parti.value(0);
    s2 = parti.value(1);
    s3 = parti.value(2);
  }
  double costoVecchio = 0.0;
  // The history moves just when the old cost is a readable number and differs from the new one.
  // Buying again at the same cost refreshes the date and supplier without pushing an older cost
  // out.
  if (TestoNonVuoto(vecchio) && ConvertiNumero(vecchio, costoVecchio, CodFormatoCosti) &&
      DiversoDaZero(costo - costoVecchio)) {
    // The copies start from the oldest slot, so each value is moved on before its slot is
    // overwritten. Costs 5, 4, 3 become 5, 5, 4 here, and a new cost of 6 then makes them 6, 5, 4.
    scrivi(CampoCostoTerzultimo, campo(CampoCostoPenultimo));
    scrivi(CampoCostoPenultimo, campo(CampoCostoUltimo));
    scrivi(CampoDataTerzultimo, campo(CampoDataPenultimo));
    scrivi(CampoDataPenultimo, campo(CampoDataUltimaFornitura));
    if (fornitoriLegati) {
      s3 = s2;
      s2 = s1;
    }
  }
  if (fornitoriLegati && !fornitore.isEmpty()) {
    s1 = fornitore;
    if (MaxCaratteriUltimoCliFor > 0) {
      const int lunghezza = a->DatiCampi[std::size_t(NumCampoAttivo(a, CampoFornitori))].LunghCampo;
      // Two characters go to the slashes and the rest is split in three: a length of 32 gives 10.
      // The larger number wins, so a setting of 8 still keeps 10 characters and one of 15 keeps
      // 15.
      const int h = std::max((lunghezza - 2) / 3, MaxCaratteriUltimoCliFor);
      s1 = PulisciTesto(s1.left(h));
    }
    scrivi(CampoFornitori, s1 + QLatin1Char('/') + s2 + QLatin1Char('/') + s3);
  }
  // This has to follow the shift, which still needs the old last cost. Each field uses its own
  // number format, or CodFormatoCosti when it has none.
  for (int numero : {CampoCostoUltimo, CampoCostoSenzaSconto, CampoCostoCommerciale}) {
    if (!EsisteCampo(a, numero)) continue;
    const int codice = CodFormatoCampoArticoli(NumCampoAttivo(a, numero), CodFormatoCosti);
    scrivi(numero, FormattaNumero(codice, false, costo));
  }
  if (EsisteCampo(a, CampoDataUltimaFornitura)) {
    const int posizione = NumCampoAttivo(a, CampoDataUltimaFornitura);
    QString data = FormattaDataCampo(a, giorno, mese, anno, posizione);
    if (a->DatiCampi[std::size_t(posizione)].LunghCampo > 12 && TestoNonVuoto(numeroDoc))
      data += QLatin1Char('-') + PulisciTesto(numeroDoc);
    scrivi(CampoDataUltimaFornitura, data);
  }
}

bool AggiornaCostiProduzione(RecArchivio* archivio, ELEM* elemento, double costo) {
  // The opening is tested last, so a return from here leaves no archive open.
  if (archivio == nullptr || elemento == nullptr || !ApriArchivio(archivio, true, false))
    return false;
  REC_254 record;
  LeggiAnagrafica(archivio, elemento->NUM_REC, record.s);
  bool scritto = false;
  // An empty text means that no record was read: nothing is written, the archive is still closed
  // and the result stays false.
  if (!record.s.isEmpty()) {
    AggiornaCostiArticolo(record, QStringLiteral("Produzione"), QString(), AnnoLavoro, MeseLavoro,
                          GiornoLavoro, costo);
    scritto = AggiornaElemento(archivio, elemento, record.s);
  }
  ChiudiArchivio(archivio);
  return scritto;
}

bool CalcolaQuantitaPadre(RecArchivio* archivio, bool selezionaTutti) {
  // EsisteCampo is false for a null archive, so this test also protects the list walk below.
  if (ArticoliPadreLotti < 1 || !EsisteCampo(archivio, CampoPadre)) return false;
  bool errore = false;
  TestoNumeroErrato.clear();
  // The derived articles of each parent code, in list order.
  QHash<QString, std::vector<ELEM*>> derivati;
  // This pass has to end before any parent is summed, because a derived article may stand after
  // its parent in the list. Derived articles are deselected and get Duplicato2Ok, which here means
  // "not yet summed"; in the others ValidoGrdPrec holds the parent flag of field 54.
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    const QString codice = LeggiCampoElementoNumPulito(archivio, e, CampoCodice);
    if (codice.contains(QLatin1Char('+'))) {
      e->Duplicato2Ok = true;
      e->ValidoSel = false;
      e->ValidoGrdPrec = false;
      QString padre;
      CodiceSenzaSuffisso(codice, padre);
      derivati[PulisciTesto(padre)].push_back(e);
    } else {
      e->Duplicato2Ok = false;
      e->ValidoGrdPrec = SNInFlag(LeggiCampoElementoNumPulito(archivio, e, CampoPadre));
      if (selezionaTutti) e->ValidoSel = true;
    }
    bool erroreQuantita = false;
    // The quantity is kept in the element's values, where the second pass reads it. Conversion
    // errors are gathered in errore and reported once at the end.
    e->Valori().QtaCar =
        ConvertiRealeFlag(LeggiCampoElementoNumPulito(archivio, e, CampoQtaAttuale),
                          CodFormatoQuantita, erroreQuantita);
    errore = errore || erroreQuantita;
  }
  // These fields are copied as a group, so the suppliers, dates and costs of a parent come from
  // one and the same derived article.
  static constexpr int Storia[] = {
      CampoFornitori,   CampoDataUltimaFornitura, CampoDataPenultimo,   CampoDataTerzultimo, 27,
      CampoCostoUltimo, CampoCostoPenultimo,      CampoCostoTerzultimo, CampoUltimiClienti};
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    if (!e->ValidoSel || !e->ValidoGrdPrec) continue;
    REC_254 record;
    LeggiTestoElemento(archivio, e, record);
    const QString chiave = LeggiCampoNumPulito(archivio, record, CampoCodice);
    // A code such as "+X" is grouped under an empty parent code; without this test an article with
    // no code would take its quantity.
    if (chiave.isEmpty()) continue;
    double somma = 0.0;
    bool presa = false;
    int ultimaData = 0;
    // A parent without derived articles gets an empty list here and is written with quantity 0.
    for (ELEM* d : derivati.value(chiave)) {
      if (!d->Duplicato2Ok) continue;
      somma += d->Valori().QtaCar;
      // Clearing the mark makes each derived article count once: if two parents share a code, the
      // first in the list takes the whole sum and the second gets 0.
      d->Duplicato2Ok = false;
      const int data = CodificaDataTesto(
          PrimaParola(LeggiCampoElementoNum(archivio, d, CampoDataUltimaFornitura)));
      // The first derived article is taken whatever its date, and a later one replaces it just
      // when its date is greater. With coded dates 10, 30, 30 the second one wins, as a tie keeps
      // the earlier in the list.
      if (presa && ultimaData >= data) continue;
      presa = true;
      ultimaData = data;
      for (int numero : Storia)
        if (EsisteCampo(archivio, numero))
          ScriviCampoNum(record, LeggiCampoElementoNum(archivio, d, numero), archivio, numero);
    }
    ScriviCampoNum(record, FormattaNumero(CodFormatoQuantita, true, somma), archivio,
                   CampoQtaAttuale);
    AggiornaElementoArchivio(archivio, e, record.s);
  }
  SegnalaDatiErrati(errore, QStringLiteral("Calcolo quantità articoli \"Padre\""));
  return true;
}

}  // namespace qo
