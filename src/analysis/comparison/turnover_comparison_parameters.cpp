#include "analysis/comparison/turnover_comparison_parameters.h"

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

const QString FineParametri = QStringLiteral("ScNfilVx9Ukj");
constexpr int RigheParametri = 100;
constexpr int RigheVuote = 120;

QString Flag(bool v) {
  return v ? QStringLiteral("1") : QString();
}
QString Indice(int n) {
  QString t;
  InteroTestoVuoto(n, t);
  return t;
}
QString Numero(double v) {
  return FormattaNumeroSenzaSep(v);
}
QString Testo(const QString& t) {
  return PulisciControlli(t).trimmed();
}
bool SerieSpuntata(const QString& serie, int i) {
  return i < serie.size() && serie.at(i).toUpper() == QLatin1Char('S');
}

// The order of the category groups in the record: customer A, B, C, article A, B, C,
// commodity.
enum { CliA = 0, CliB, CliC, ArtA, ArtB, ArtC, Merc };

}  // namespace

QStringList RigheParametriConfronto(const OpzioniConfronto& o) {
  QStringList r;
  r << Flag(o.lireOk) << Flag(o.periodoOk) << Indice(o.raggruppamento) << Flag(o.dividiOk)
    << Flag(o.competenza);
  for (int i = 0; i < 6; ++i) r << Flag(o.filtriOk[std::size_t(i)]);
  r << Flag(o.parziale) << Flag(o.contenuto) << Flag(o.ricLista) << Flag(o.creaTitolo);
  for (int g : {Merc, CliA, CliB, CliC, ArtA, ArtB, ArtC})
    r << Flag(o.categorie[std::size_t(g)].diverso);
  r << Flag(o.diverso);
  for (int i = 0; i < 6; ++i) r << Flag(SerieSpuntata(o.serie, i));
  for (int g : {CliA, CliB, CliC, ArtA, ArtB, ArtC, Merc})
    r << Indice(o.categorie[std::size_t(g)].indiceCombo);
  r << Indice(o.clienti) << Indice(o.codiceArrotondamento) << Testo(o.testoArrotondamento)
    << Numero(o.valore) << Testo(o.filtriTesto[0]) << Testo(o.filtriTesto[1]);
  for (int g : {ArtC, Merc, CliA, CliB, CliC}) r << Testo(o.categorie[std::size_t(g)].elenco);
  r << Testo(o.titolo);
  for (int i = 2; i < 6; ++i) r << Testo(o.filtriTesto[std::size_t(i)]);
  r << Testo(o.categorie[ArtA].elenco) << Testo(o.categorie[ArtB].elenco);
  r << Flag(o.arrotondamentoPredefinito) << Flag(!o.arrotondamentoPredefinito);
  r << Flag(o.categorie[ArtC].scelta == 1) << Flag(o.categorie[ArtC].scelta == 2);
  for (int g : {Merc, CliA, CliB, CliC, ArtA, ArtB})
    for (int s = 0; s < 3; ++s) r << Flag(o.categorie[std::size_t(g)].scelta == s);
  r << Flag(o.categorie[ArtC].scelta == 0);
  r << Indice(o.misura) << Numero(o.primoAnno) << Numero(o.ultimoAnno) << Numero(o.giornoDa)
    << Numero(o.giornoA) << Numero(o.meseDa) << Numero(o.meseA) << Testo(o.opzioniStampa)
    << Indice(o.tipoIndice);
  for (int i = 6; i < 12; ++i) r << Flag(SerieSpuntata(o.serie, i));
  r << Flag(o.filtro1) << Flag(o.filtro2) << Indice(o.campo1) << Indice(o.campo2)
    << Testo(o.valore1) << Testo(o.valore2) << Flag(o.incrementi) << Testo(o.serie);
  for (int i = 0; i < RigheVuote; ++i) r << QString();
  r << FineParametri;
  return r;
}

void LeggiRigheParametriConfronto(const QStringList& righeFile, OpzioniConfronto& o, bool& errore) {
  QStringList righe = righeFile;
  while (righe.size() < RigheParametri) righe << QString();
  int n = 0;
  auto riga = [&]() -> const QString& { return righe[n++]; };
  auto flag = [&]() { return riga() == QLatin1String("1"); };
  auto indice = [&]() { return ConvertiInteroFlag(riga(), errore); };
  auto numero = [&]() { return LeggiNumeroEsp(riga(), errore); };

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
  if (flag()) o.arrotondamentoPredefinito = false;
  auto scelte = [&](int g, bool tutte, bool una, bool elencate) {
    auto& s = o.categorie[std::size_t(g)].scelta;
    if (tutte) s = 0;
    if (una) s = 1;
    if (elencate) s = 2;
  };
  {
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
  o.serie = testoSerie.isEmpty() ? serie : testoSerie;
}

bool SalvaParametriConfronto(const QString& percorso, const OpzioniConfronto& o) {
  QString motivo;
  const bool ok = platform::SalvaRigheTesto(percorso, RigheParametriConfronto(o), &motivo);
  ControllaIOScrittura(QStringLiteral("SalvaIn"));
  if (!ok)
    MostraErrore(QStringLiteral("Impossibile salvare il file ") + percorso + QStringLiteral(" (") +
                 motivo + QLatin1Char(')'));
  return ok;
}

bool CaricaParametriConfronto(const QString& percorso, OpzioniConfronto& o) {
  QStringList righe;
  const bool letto = platform::LeggiRigheTesto(percorso, righe);
  ControllaIOLettura(QStringLiteral("CaricaDa >>> ") + percorso);
  if (!letto) return false;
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
