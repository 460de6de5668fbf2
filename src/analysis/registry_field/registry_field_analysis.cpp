/*
 * Groups the selected elements of an open registry by the text of one field and turns the groups
 * into grid rows, chart labels and parameter lines. A list entry chosen by the user is first
 * translated through the active field order into a field number, which the options carry. The
 * grouping pass then makes one key and one amount per element and leaves its results in the
 * elements themselves, so the grid has to be filled before another pass overwrites them. The
 * parameter writer and reader are tied together only by the order of their calls.
 */
#include "analysis/registry_field/registry_field_analysis.h"

#include "analysis/charts/analysis_parameters.h"
#include "analysis/frame/analysis_table.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "platform/grid.h"
#include "registry/tables/lookup_tables.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace qo {

namespace {

// The stored count is held within 0..MaxCampiArchivio because the callers use positions up to it
// as indexes into DatiCampi.
int CampiAttivi(const RecArchivio* archivio) {
  return std::clamp(archivio->AritaAtt2_0Ana1Ric[0], 0, MaxCampiArchivio);
}

}  // namespace

QStringList VociCampiArchivio(const RecArchivio* archivio) {
  QStringList voci;
  if (archivio == nullptr) return voci;
  const int attivi = CampiAttivi(archivio);
  for (int n = 1; n <= attivi; ++n) {
    // Position n is a place in the active order, not a field number: if DatiCampi[2] holds 5 here,
    // the second entry shows the name of field 5. A number out of range still adds an entry, with
    // a blank name, so the list index stays n - 1.
    const int campo = archivio->DatiCampi[std::size_t(n)].CorrDaAttANum21_0Ana1Ric[0];
    const QString nome = campo >= 1 && campo <= std::min(archivio->Arita, MaxCampiArchivio)
                             ? archivio->DatiCampi[std::size_t(campo)].NomeCampo
                             : QString();
    voci << NumeroDueCifre(n) + QStringLiteral("  ") + nome;
  }
  return voci;
}

int NumeroCampoDaVoce(const RecArchivio* archivio, const QString& voce) {
  if (archivio == nullptr) return 0;
  // Only the leading number of the entry is used, so two fields with the same name stay distinct.
  // "02  Nome" gives position 2, and the field number is then looked up in DatiCampi[2].
  const int n = NumeroPrimaParola(voce);
  if (n < 1 || n > CampiAttivi(archivio)) return 0;
  const int campo = archivio->DatiCampi[std::size_t(n)].CorrDaAttANum21_0Ana1Ric[0];
  if (campo < 1 || campo > std::min(archivio->Arita, MaxCampiArchivio)) return 0;
  return campo;
}

QString ChiaveGruppoArchivio(const RecArchivio* archivio, const ELEM* elemento,
                             const OpzioniGruppiArchivio& opzioni) {
  QString chiave = LeggiCampoElementoPulito(archivio, elemento, opzioni.campo);
  if (opzioni.ignoraMaiuscole) chiave = chiave.toUpper();
  switch (opzioni.controllo) {
    case ControlloCampo::Tutto:
      break;
    case ControlloCampo::PrimiCaratteri:
      // With 0 characters every key is empty and all the elements fall into one group.
      chiave = chiave.left(std::max(opzioni.primi, 0));
      break;
    case ControlloCampo::CaratteriFra: {
      // Positions count from 1 and both ends are included: da = 3 and a = 5 give quanti = 3 and
      // mid(2, 3), so "ABCDEF" becomes "CDE". A start of 0 is raised to 1; an end before the start
      // gives the empty key.
      const int da = std::max(opzioni.da, 1);
      const int quanti = opzioni.a - da + 1;
      chiave = quanti > 0 ? chiave.mid(da - 1, quanti) : QString();
      break;
    }
  }
  // Applied in every case, after the cut, so "Roma" and "ROMA" share a key.
  return chiave.toUpper();
}

double ValoreElementoArchivio(const RecArchivio* archivio, const ELEM* elemento,
                              const OpzioniGruppiArchivio& opzioni, bool& errore) {
  // Each element weighs 1 when nothing is summed, which makes TotQta a plain count.
  if (!opzioni.somma || opzioni.campoSomma == 0) return 1;
  const QString testo = LeggiCampoElementoPulito(archivio, elemento, opzioni.campoSomma);
  // A blank field holds no amount; only a text that is not a number is an error.
  if (testo.isEmpty()) return 0;
  return ConvertiRealeFlag(testo, 30, errore);
}

GruppiArchivio CalcolaGruppiArchivio(RecArchivio* archivio, const OpzioniGruppiArchivio& opzioni) {
  GruppiArchivio risultato;
  if (archivio == nullptr) return risultato;
  // The grouping below clears ValidoGrd on later members, so each run rebuilds it from ValidoSel.
  // This happens before the test on the field, so the marks are renewed even when no field is
  // chosen.
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) e->ValidoGrd = e->ValidoSel;
  if (opzioni.campo == 0) return risultato;
  // Each key's group sits on the first element met with it; the groups keep the list's
  // order. A table of the keys met gives each element its group in one look-up, with the
  // same result as comparing every pair.
  QHash<QString, ELEM*> primoDelGruppo;
  // For "Roma", "Milano", "ROMA" when counting: the first two open groups, the third adds 1 to the
  // first and loses its mark. The result is Roma 2, Milano 1, selezionati 3, totale 3.
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    if (!e->ValidoGrd) continue;
    ++risultato.selezionati;
    const double valore = ValoreElementoArchivio(archivio, e, opzioni, risultato.erroreNumeri);
    const QString chiave = ChiaveGruppoArchivio(archivio, e, opzioni);
    const auto trovato = primoDelGruppo.constFind(chiave);
    if (trovato == primoDelGruppo.constEnd()) {
      // The table and the result hold pointers to the registry's own elements, so the groups are
      // usable only while that list is unchanged.
      primoDelGruppo.insert(chiave, e);
      e->Valori().TotQta = valore;
      e->Valori().TotCst = 0;
      risultato.gruppi.push_back(e);
    } else {
      e->ValidoGrd = false;
      (*trovato)->Valori().TotQta += valore;
    }
  }
  for (const ELEM* g : risultato.gruppi) risultato.totale += g->Valori().TotQta;
  return risultato;
}

int RiempiGrigliaArchivio(platform::ModelloGriglia& griglia, const RecArchivio* archivio,
                          const GruppiArchivio& gruppi, int campo, double divisore,
                          bool conTabella) {
  const int n = static_cast<int>(gruppi.gruppi.size());
  // A zero divisor means no division. The total goes through the same conversion as the rows, so a
  // percentage compares amounts on one scale.
  const bool dividi = DiversoDaZero(divisore);
  const auto mostrato = [&](double v) { return dividi ? DividiReale(v, divisore) : v; };
  const double totale = mostrato(gruppi.totale);
  // Must be matched by RiprendiAggiornamenti at the end, so a return added in between has to
  // resume the updates too.
  griglia.SospendiAggiornamenti();
  griglia.Svuota(1, 0);
  if (griglia.Colonne() < 5) griglia.ImpostaColonne(5);
  // Row 0 holds the headers and row n + 1 the total: 15 groups put the total in row 16 of 18 rows,
  // 16 groups in row 17 of 22.
  griglia.ImpostaRighe(n <= 15 ? 18 : n + 6);
  const QString nomeCampo = campo >= 1 && campo <= MaxCampiArchivio
                                ? archivio->DatiCampi[std::size_t(campo)].NomeCampo
                                : QString();
  griglia.ImpostaRiga(0, {QStringLiteral("Analisi campo: ") + nomeCampo, QStringLiteral("Numero"),
                          QStringLiteral("%"), QStringLiteral("Grafico"), QStringLiteral("N.")});
  for (int i = 0; i < n; ++i) {
    const ELEM* e = gruppi.gruppi[std::size_t(i)];
    // The label is read again from the element instead of taken from the key, so it is neither cut
    // nor upper-cased.
    QString etichetta = LeggiCampoElemento(archivio, e, campo);
    if (conTabella)
      etichetta +=
          DescrizioneCodiceTabella(QStringLiteral(" ("), etichetta.trimmed(), QStringLiteral(")"));
    const double valore = mostrato(e->Valori().TotQta);
    const QString testoValore = FormattaNumero(1, true, valore);
    // "Si" lets the row into the chart; a row gets "No" only when both its label and its amount
    // text are blank.
    const bool grafico = !etichetta.trimmed().isEmpty() || !testoValore.trimmed().isEmpty();
    griglia.ImpostaRiga(
        i + 1, {etichetta, testoValore, PercentualeAnalisi(true, totale, valore),
                grafico ? QStringLiteral("Si") : QStringLiteral("No"), QString::number(i + 1)});
  }
  griglia.ImpostaRiga(n + 1, {QStringLiteral("-   Totale"), FormattaNumero(1, true, totale),
                              PercentualeAnalisi(true, totale, totale), QString(), QString()});
  griglia.RiprendiAggiornamenti();
  return n;
}

QString EtichettaGrafico(const QString& testo, int lunghezza) {
  // Cut first, trimmed after: "Roma Est" with length 5 gives "Roma " and then "Roma". A length of
  // 0 or less gives "*".
  const QString etichetta = testo.left(std::max(lunghezza, 0)).trimmed();
  return etichetta.isEmpty() ? QStringLiteral("*") : etichetta;
}

// The values carry no names in the file, only their order. A change here needs the same change in
// LeggiParametriArchivio, and a value inserted midway shifts all that follow in files already
// saved.
void ScriviParametriArchivio(RigheParametriAnalisi& r, const ParametriAnalisiArchivio& p) {
  r.Interruttore(p.lunghezzaMax);
  r.Interruttore(p.dividi);
  r.Interruttore(p.crescente);
  r.Interruttore(p.ordinaSuccessive);
  r.Interruttore(p.differenza);
  r.Interruttore(p.ignoraMaiuscole);
  r.Interruttore(p.creaTitolo);
  r.Indice(p.campo);
  r.Testo(p.titolo);
  r.Testo(p.divisore);
  r.Indice(p.controllo);
  r.Indice(p.grafico);
  r.Indice(p.ordine);
  r.Numero(p.lunghezza);
  r.Numero(p.media);
  r.Numero(p.primi);
  r.Numero(p.da);
  r.Numero(p.a);
  r.Interruttore(p.sommaCampo);
  r.Indice(p.campoSomma);
}

ParametriAnalisiArchivio LeggiParametriArchivio(LettoreParametriAnalisi& l) {
  ParametriAnalisiArchivio p;
  p.lunghezzaMax = l.Interruttore();
  p.dividi = l.Interruttore();
  p.crescente = l.Interruttore();
  p.ordinaSuccessive = l.Interruttore();
  p.differenza = l.Interruttore();
  p.ignoraMaiuscole = l.Interruttore();
  p.creaTitolo = l.Interruttore();
  p.campo = l.Indice();
  p.titolo = l.Testo();
  p.divisore = l.Testo();
  p.controllo = l.Indice();
  p.grafico = l.Indice();
  p.ordine = l.Indice();
  p.lunghezza = l.Numero();
  p.media = l.Numero();
  p.primi = l.Numero();
  p.da = l.Numero();
  p.a = l.Numero();
  p.sommaCampo = l.Interruttore();
  p.campoSomma = l.Indice();
  return p;
}

QStringList RigheParametriArchivio(const ParametriAnalisiArchivio& p) {
  RigheParametriAnalisi r;
  ScriviParametriArchivio(r, p);
  return r.Righe(RigheVuoteParametriArchivio);
}

ParametriAnalisiArchivio LeggiRigheParametriArchivio(const QStringList& righe, bool& errore) {
  LettoreParametriAnalisi l(righe);
  const ParametriAnalisiArchivio p = LeggiParametriArchivio(l);
  // Read after the last value, so that the flag covers the whole reading; the caller's earlier
  // value is overwritten.
  errore = l.Errore();
  return p;
}

}  // namespace qo
