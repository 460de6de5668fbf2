/*
 * Turns the options record into two text forms and back: the lines of a parameter file and the
 * list of last-used values. Neither form names its fields, so a value is known by its position
 * alone, and each reading function must take the fields in exactly the order its writing twin puts
 * them out. The file functions wrap the line functions with the disk access and the error report.
 * The readers write straight into the caller's record, so what a form does not carry keeps its
 * earlier value.
 */
#include "analysis/comparison/turnover_comparison_parameters.h"

#include "analysis/charts/analysis_parameters.h"
#include "foundation/files/io_checks.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

#include <QStringList>

namespace qo {

namespace {

constexpr int RigheVuoteConfronto = 120;

// A position past the end of the text counts as unticked, so "S" reads as the first series ticked
// and the rest not; a small "s" counts as a tick too.
bool SerieSpuntata(const QString& serie, int i) {
  return i < serie.size() && serie.at(i).toUpper() == QLatin1Char('S');
}

// The order of the category groups in the record: customer A, B, C, article A, B, C,
// commodity.
enum { CliA = 0, CliB, CliC, ArtA, ArtB, ArtC, Merc };

}  // namespace

// The sequence below is the file layout: moving, adding or dropping a line in the middle shifts
// each later value, so a change here needs the same change in LeggiRigheParametriConfronto.
QStringList RigheParametriConfronto(const OpzioniConfronto& o) {
  RigheParametriAnalisi righe;
  const auto flag = [&righe](bool v) { righe.Interruttore(v); };
  const auto indice = [&righe](int n) { righe.Indice(n); };
  const auto numero = [&righe](double v) { righe.Numero(v); };
  const auto testo = [&righe](const QString& t) { righe.Testo(t); };
  flag(o.lireOk);
  flag(o.periodoOk);
  indice(o.raggruppamento);
  flag(o.dividiOk);
  flag(o.competenza);
  for (int i = 0; i < 6; ++i) flag(o.filtriOk[std::size_t(i)]);
  flag(o.parziale);
  flag(o.contenuto);
  flag(o.ricLista);
  flag(o.creaTitolo);
  // The group order differs from block to block (commodity comes first here and last among the
  // combo indexes), so the loops cannot share one order.
  for (int g : {Merc, CliA, CliB, CliC, ArtA, ArtB, ArtC})
    flag(o.categorie[std::size_t(g)].diverso);
  flag(o.diverso);
  for (int i = 0; i < 6; ++i) flag(SerieSpuntata(o.serie, i));
  for (int g : {CliA, CliB, CliC, ArtA, ArtB, ArtC, Merc})
    indice(o.categorie[std::size_t(g)].indiceCombo);
  indice(o.clienti);
  indice(o.codiceArrotondamento);
  testo(o.testoArrotondamento);
  numero(o.valore);
  testo(o.filtriTesto[0]);
  testo(o.filtriTesto[1]);
  for (int g : {ArtC, Merc, CliA, CliB, CliC}) testo(o.categorie[std::size_t(g)].elenco);
  testo(o.titolo);
  for (int i = 2; i < 6; ++i) testo(o.filtriTesto[std::size_t(i)]);
  testo(o.categorie[ArtA].elenco);
  testo(o.categorie[ArtB].elenco);
  flag(o.arrotondamentoPredefinito);
  flag(!o.arrotondamentoPredefinito);
  // For article C the flags of choices 1 and 2 come first and the one of choice 0 follows after
  // the other groups, which each write 0, 1 and 2 together.
  flag(o.categorie[ArtC].scelta == 1);
  flag(o.categorie[ArtC].scelta == 2);
  for (int g : {Merc, CliA, CliB, CliC, ArtA, ArtB})
    for (int s = 0; s < 3; ++s) flag(o.categorie[std::size_t(g)].scelta == s);
  flag(o.categorie[ArtC].scelta == 0);
  indice(o.misura);
  numero(o.primoAnno);
  numero(o.ultimoAnno);
  numero(o.giornoDa);
  numero(o.giornoA);
  numero(o.meseDa);
  numero(o.meseA);
  testo(o.opzioniStampa);
  indice(o.tipoIndice);
  for (int i = 6; i < 12; ++i) flag(SerieSpuntata(o.serie, i));
  flag(o.filtro1);
  flag(o.filtro2);
  indice(o.campo1);
  indice(o.campo2);
  testo(o.valore1);
  testo(o.valore2);
  flag(o.incrementi);
  // The whole text is written as well because the twelve flags above cannot hold a thirteenth
  // series.
  testo(o.serie);
  return righe.Righe(RigheVuoteConfronto);
}

void LeggiRigheParametriConfronto(const QStringList& righe, OpzioniConfronto& o, bool& errore) {
  LettoreParametriAnalisi lettore(righe);
  auto riga = [&lettore]() { return lettore.Testo(); };
  auto flag = [&lettore]() { return lettore.Interruttore(); };
  auto indice = [&lettore]() { return lettore.Indice(); };
  auto numero = [&lettore]() { return lettore.Numero(); };

  o.lireOk = flag();
  o.periodoOk = flag();
  o.raggruppamento = std::max(indice(), 0);
  o.dividiOk = flag();
  o.competenza = flag();
  for (int i = 0; i < 6; ++i) o.filtriOk[std::size_t(i)] = flag();
  o.parziale = flag();
  o.contenuto = flag();
  o.ricLista = flag();
  o.creaTitolo = flag();
  for (int g : {Merc, CliA, CliB, CliC, ArtA, ArtB, ArtC})
    o.categorie[std::size_t(g)].diverso = flag();
  o.diverso = flag();
  QString serie = o.serie;
  // Pads with "N" up to position i before setting it: "S" with a tick at 3 becomes "SNNS".
  auto spunta = [&](int i, bool v) {
    while (serie.size() <= i) serie += QLatin1Char('N');
    serie[i] = v ? QLatin1Char('S') : QLatin1Char('N');
  };
  for (int i = 0; i < 6; ++i) spunta(i, flag());
  for (int g : {CliA, CliB, CliC, ArtA, ArtB, ArtC, Merc})
    o.categorie[std::size_t(g)].indiceCombo = indice();
  o.clienti = indice();
  o.codiceArrotondamento = indice();
  o.testoArrotondamento = riga();
  o.valore = numero();
  o.filtriTesto[0] = riga();
  o.filtriTesto[1] = riga();
  for (int g : {ArtC, Merc, CliA, CliB, CliC}) o.categorie[std::size_t(g)].elenco = riga();
  o.titolo = riga();
  for (int i = 2; i < 6; ++i) o.filtriTesto[std::size_t(i)] = riga();
  o.categorie[ArtA].elenco = riga();
  o.categorie[ArtB].elenco = riga();
  o.arrotondamentoPredefinito = flag();
  // The second flag of the pair wins: when both are set the default rounding ends up off.
  if (flag()) o.arrotondamentoPredefinito = false;
  // The last set flag decides, and with none set the choice already in the record stays.
  auto scelte = [&](int g, bool tutte, bool una, bool elencate) {
    auto& s = o.categorie[std::size_t(g)].scelta;
    if (tutte) s = 0;
    if (una) s = 1;
    if (elencate) s = 2;
  };
  {
    // Read into named values first: C++ leaves the order of evaluating call arguments open, and
    // the flags must leave the reader in file order.
    const bool una = flag();
    const bool elencate = flag();
    scelte(ArtC, false, una, elencate);
  }
  for (int g : {Merc, CliA, CliB, CliC, ArtA, ArtB}) {
    const bool tutte = flag();
    const bool una = flag();
    const bool elencate = flag();
    scelte(g, tutte, una, elencate);
  }
  if (flag()) o.categorie[ArtC].scelta = 0;
  o.misura = indice();
  o.primoAnno = int(numero());
  o.ultimoAnno = int(numero());
  o.giornoDa = int(numero());
  o.giornoA = int(numero());
  o.meseDa = int(numero());
  o.meseA = int(numero());
  o.opzioniStampa = riga();
  o.tipoIndice = indice();
  for (int i = 6; i < 12; ++i) spunta(i, flag());
  o.filtro1 = flag();
  o.filtro2 = flag();
  o.campo1 = indice();
  o.campo2 = indice();
  o.valore1 = riga();
  o.valore2 = riga();
  o.incrementi = flag();
  const QString testoSerie = riga();
  // The full text replaces the ticks gathered from the twelve flags; those serve when it is empty.
  o.serie = testoSerie.isEmpty() ? serie : testoSerie;
  // An error already set by the caller is kept.
  errore = errore || lettore.Errore();
}

bool SalvaParametriConfronto(const QString& percorso, const OpzioniConfronto& o) {
  return SalvaFileParametriAnalisi(percorso, RigheParametriConfronto(o));
}

// Numbers that do not read are reported, yet the load still counts as done and returns true.
bool CaricaParametriConfronto(const QString& percorso, OpzioniConfronto& o) {
  QStringList righe;
  if (!CaricaFileParametriAnalisi(percorso, righe)) return false;
  bool errore = false;
  LeggiRigheParametriConfronto(righe, o, errore);
  SegnalaDatiErrati(errore, percorso);
  return true;
}

QString ListaUltimiConfronto(const OpzioniConfronto& o) {
  QString t = InteroCampo(o.primoAnno) + InteroCampo(o.ultimoAnno) + InteroCampo(o.misura);
  for (int i = 0; i < 6; ++i) t += FlagCampo(SerieSpuntata(o.serie, i));
  t += InteroCampo(o.raggruppamento) + FlagCampo(o.periodoOk) +
       FlagCampo(o.arrotondamentoPredefinito) + InteroCampo(o.codiceArrotondamento) +
       FlagCampo(o.competenza);
  for (int i = 6; i < 12; ++i) t += FlagCampo(SerieSpuntata(o.serie, i));
  t += FlagCampo(o.incrementi);
  return t;
}

void ApplicaListaUltimiConfronto(const QString& testo, bool multiSerie, int annoLavoro,
                                 OpzioniConfronto& o) {
  if (testo.size() < 11) {
    o.primoAnno = annoLavoro - 1;
    o.ultimoAnno = annoLavoro;
    return;
  }
  // A working copy, because each CampoIntero or CampoFlag call takes the next field from it.
  QString lista = testo;
  const int primo = CampoIntero(lista);
  const int ultimo = CampoIntero(lista);
  if (primo != 0) o.primoAnno = primo;
  if (ultimo != 0) o.ultimoAnno = ultimo;
  o.misura = CampoIntero(lista);
  QString serie = o.serie;
  auto spunta = [&](int i, bool v) {
    if (!multiSerie) return;
    while (serie.size() <= i) serie += QLatin1Char('N');
    serie[i] = v ? QLatin1Char('S') : QLatin1Char('N');
  };
  // CampoFlag runs before spunta can return early, so with a single series the six fields are
  // still consumed and the grouping is read from its own place.
  for (int i = 0; i < 6; ++i) spunta(i, CampoFlag(lista));
  o.raggruppamento = CampoIntero(lista);
  o.periodoOk = CampoFlag(lista);
  o.arrotondamentoPredefinito = CampoFlag(lista);
  o.codiceArrotondamento = CampoIntero(lista);
  o.competenza = CampoFlag(lista);
  for (int i = 6; i < 12; ++i) spunta(i, CampoFlag(lista));
  o.incrementi = CampoFlag(lista);
  o.serie = serie;
}

}  // namespace qo
