/*
 * Converts between the stored settings texts and the rows, checks and captions of the system
 * settings window. Menu checks are kept as strings of S and N, payments and posting parameters as
 * lists of fields, and each has a reading and a writing function that must agree on order and
 * positions. The functions hold no state of their own; several read or replace global settings
 * directly.
 */
#include "admin/system_settings_rules.h"

#include "cashjournal/posting_parameters.h"
#include "foundation/settings/document_type_names.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/check_character.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"

namespace qo {

namespace {

// Indexed by the list constants, so the order must follow their values.
const char* const NomiListe[NumListeSottoMenu] = {"OrizVend", "VertVend", "TrasfVend",
                                                  "OrizAcqu", "VertAcqu", "TrasfAcqu"};

QString Freccia(const QString& da, const QString& a) {
  return da + QStringLiteral(" -> ") + a;
}

// The checks of a list from its key string, starting at the 1-based position.
std::vector<bool> SpunteDa(const QString& chiavi, int primaPosizione, int quante) {
  std::vector<bool> spunte;
  for (int i = 0; i < quante; ++i) spunte.push_back(ChiaveMenuAttiva(chiavi, primaPosizione + i));
  return spunte;
}

// Joins two lists into one key string, the first list in front, one character for each check.
QString ChiaviDa(const std::vector<bool>& a, const std::vector<bool>& b) {
  QString chiavi;
  for (bool s : a) chiavi += FlagInSN(s);
  for (bool s : b) chiavi += FlagInSN(s);
  return chiavi;
}

}  // namespace

QString NomeListaSottoMenu(int lista) {
  return QStringLiteral("CheckListBox_") + QLatin1String(NomiListe[lista]);
}

QString TitoloListaSottoMenu(int lista) {
  switch (lista) {
    case OrizVend:
      return QStringLiteral("  Tasti attivi nel menu Orizzontale dei Documenti ");
    case VertVend:
      return QStringLiteral(" Tasti attivi nel menu Verticale delle Vendite ");
    case TrasfVend:
      return QStringLiteral(" Opzioni \"Trasferisci\" attive nel menu dei Documenti ");
    case OrizAcqu:
      return QStringLiteral(" Tasti attivi nel menu degli Acquisti ");
    case VertAcqu:
      return QStringLiteral(" Tasti attivi nel menu Verticale degli Acquisti ");
    default:
      return QStringLiteral(" Opzioni \"Trasferisci\" attive nel menu degli Acquisti ");
  }
}

// The position of a caption is the position of its check: LeggiSpunteSottoMenu expects 6 entries
// for each sales list and 5, 6 and 3 for the purchase ones. Adding or moving an entry means
// changing the positions there and reinterprets the strings already stored.
QStringList VociListaSottoMenu(int lista) {
  const QString preventivi = NomePreventivi();
  const QString ordiniV = NomeOrdini(true), ddtV = NomeDdt(true), fattureV = NomeFatture(true);
  const QString ordiniA = NomeOrdini(false), ddtA = NomeDdt(false), fattureA = NomeFatture(false);
  switch (lista) {
    case OrizVend:
    case VertVend:
      return {QStringLiteral("Vendita al dettaglio"), QStringLiteral("Registra Incassi"), preventivi,
              ordiniV, ddtV, fattureV};
    case TrasfVend:
      return {Freccia(preventivi, ordiniV), Freccia(preventivi, ddtV), Freccia(preventivi, fattureV),
              Freccia(ordiniV, ddtV),       Freccia(ordiniV, fattureV), Freccia(ddtV, fattureV)};
    case OrizAcqu:
      return {QStringLiteral("Carico Manuale"), QStringLiteral("Registra Pagamenti"), ordiniA, ddtA,
              fattureA};
    case VertAcqu:
      return {QStringLiteral("Carico Manuale"), QStringLiteral("Carico da Inventario"),
              QStringLiteral("Registra Pagamenti"), ordiniA, ddtA, fattureA};
    default:
      return {Freccia(ordiniA, ddtA), Freccia(ordiniA, fattureA), Freccia(ddtA, fattureA)};
  }
}

// Only an N switches a key off. With "SN" position 1 is on, 2 is off and 3, past the end, is on,
// so an empty or short string leaves the remaining keys active.
bool ChiaveMenuAttiva(const QString& chiavi, int posizione) {
  const int i = posizione - 1;
  return i < 0 || i >= chiavi.size() || chiavi.at(i) != u'N';
}

// Each setting holds two lists in a row: sales from position 1, purchases from position 7.
SpunteSottoMenu LeggiSpunteSottoMenu() {
  SpunteSottoMenu s;
  s[OrizVend] = SpunteDa(ScelteBarreSN, 1, 6);
  s[OrizAcqu] = SpunteDa(ScelteBarreSN, 7, 5);
  s[VertVend] = SpunteDa(ScelteMenuVerticaliSN, 1, 6);
  s[VertAcqu] = SpunteDa(ScelteMenuVerticaliSN, 7, 6);
  s[TrasfVend] = SpunteDa(ScelteTrasferimentiSN, 1, 6);
  s[TrasfAcqu] = SpunteDa(ScelteTrasferimentiSN, 7, 3);
  return s;
}

// No separator is written, so the sales lists must keep exactly 6 checks; with 5, the purchase
// keys would start at position 6 and be read one place off.
void ScriviSpunteSottoMenu(const SpunteSottoMenu& s) {
  ScelteBarreSN = ChiaviDa(s[OrizVend], s[OrizAcqu]);
  ScelteMenuVerticaliSN = ChiaviDa(s[VertVend], s[VertAcqu]);
  ScelteTrasferimentiSN = ChiaviDa(s[TrasfVend], s[TrasfAcqu]);
}

// Row k comes from field k + 1 of both lists. A missing name falls back to the standard name of
// the payment type, so the column shown does not depend on the name having been personalised.
PagamentiCassa LeggiPagamentiCassa() {
  PagamentiCassa righe;
  for (int k = 0; k < 6; ++k) {
    righe[k].tipo = NomeTipoPagamento(k);
    righe[k].codice = PulisciTesto(EstraiCampoN(CodiciPagamentoCassa, k + 1));
    righe[k].nomeVisto = PulisciTesto(EstraiCampoN(NomiTipiPagamentoPers, k + 1));
    if (righe[k].nomeVisto.isEmpty()) righe[k].nomeVisto = righe[k].tipo;
  }
  return righe;
}

// Both lists are built in full before the globals are replaced. Blank codes still write their
// field, which keeps later rows in their places.
void ScriviPagamentiCassa(const PagamentiCassa& righe) {
  QString codici, nomi;
  for (int k = 0; k < 6; ++k) {
    codici += FormattaCampo(PulisciTesto(righe[k].codice));
    QString nome = PulisciTesto(righe[k].nomeVisto);
    if (nome.isEmpty()) nome = NomeTipoPagamento(k);
    nomi += FormattaCampo(nome);
  }
  CodiciPagamentoCassa = codici;
  NomiTipiPagamentoPers = nomi;
}

void AssegnaValoriInizialiPagamenti(int tipoRegistratore) {
  CodiciPagamentoCassa.clear();
  OrdinePagamentiPredefinito(tipoRegistratore);
  NomiTipiPagamentoPers = ElencoNomiPagamento();
}

bool PagamentiCassaVisibili(int tipoRegistratore) {
  return tipoRegistratore != 12;
}

// The list is taken by value because CampoSuccessivo consumes it from the front. Each row takes
// three fields, in the order flag, account, code; a blank list is replaced by the defaults first.
ContiFattureEmesse LeggiParametriContabilizzazione(QString lista) {
  if (TestoVuoto(lista)) lista = ParametriPnotaDefault();
  lista = ConvertiParametriPnota(lista, false);
  ContiFattureEmesse righe;
  for (RigaContoFatture& r : righe) {
    r.attiva = SNInFlag(CampoSuccessivo(lista));
    r.conto = PulisciTesto(CampoSuccessivo(lista));
    r.codice = PulisciTesto(CampoSuccessivo(lista));
  }
  return righe;
}

// The account is cut to 3 characters and then trimmed, so "1234" is stored as "123". When
// ParametriPnotaVuoti finds the result empty, the defaults are returned instead.
QString ScriviParametriContabilizzazione(const ContiFattureEmesse& righe) {
  QString lista;
  for (const RigaContoFatture& r : righe)
    lista += FormattaCampo(FlagInSN(r.attiva)) + FormattaCampo(PulisciTesto(r.conto).left(3).trimmed()) +
             FormattaCampo(PulisciTesto(r.codice));
  return ParametriPnotaVuoti(lista) ? ParametriPnotaDefault() : lista;
}

// From 75 to 150 in steps of 5, which makes 16 entries.
QStringList VociZoomFinestre() {
  QStringList voci;
  for (int p = 75; p <= 150; p += 5)
    voci << (p == 100 ? QStringLiteral("100%  (scelta consigliata)")
                      : QString::number(p) + QLatin1Char('%'));
  return voci;
}

// Zero counts as 100, so an unset zoom shows the recommended text.
QString TestoZoomFinestre(int percentuale) {
  if (percentuale == 0 || percentuale == 100) return QStringLiteral("100 % (scelta consigliata)");
  return QString::number(percentuale) + QLatin1Char('%');
}

// Only the first word counts, so the bracketed advice is ignored: "125%" gives 125. Unreadable
// text sets errore and returns 0.
int LeggiZoomFinestre(const QString& testo, bool& errore) {
  errore = false;
  const QString numero =
      SostituisciTutto(PrimaParola(testo), QStringLiteral("%"), QString()).trimmed();
  const int valore = ConvertiInteroFlag(numero, errore);
  return errore ? 0 : valore;
}

}  // namespace qo
