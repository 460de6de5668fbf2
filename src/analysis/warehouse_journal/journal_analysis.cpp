/*
 * Turns yearly journal movements into a grouped result on the analysis grid. A run goes through
 * reading, grouping and filling, in that order: reading builds stato.lista, grouping adds each
 * movement's measure to a slot of the table, and filling compacts, divides and shows that table.
 * The list is rebuilt on each reading, while the table, the year range and the per-year sums last
 * until AzzeraRisultatiMagazzino, which is how a run can add to the previous one. Data rows and
 * slots count from 1. Grouping kinds outside 1..23 are handled as the month.
 */
#include "analysis/warehouse_journal/journal_analysis.h"

#include "analysis/charts/time_grouping.h"
#include "analysis/warehouse_journal/journal_reading.h"
#include "documents/store/document_articles.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/article_codes.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/registry_names.h"
#include "registry/windows/categories.h"

#include <QFileInfo>

#include <algorithm>

namespace qo {

namespace {

const QString TestoAltroMagazzino = QStringLiteral("- ALTRO");

// The time grouping of an item, the month for an item that is not one.
RaggruppamentoTempo TempoDiMag(int tipo) {
  // The fallback agrees with TipoValidoMag, which also turns an unknown kind into the month.
  return TempoDiVoceMag(tipo).value_or(RaggruppamentoTempo::Mese);
}

// Keeps a kind within 1..23: 0 or 24 becomes RagMese (7), while 23 is kept as it is.
int TipoValidoMag(int tipo) {
  return tipo >= 1 && tipo <= NumRaggruppamentiMagazzino ? tipo : RagMese;
}

// The category group of the grouping kinds 12..18 (customers A, B, C, commodity, articles A,
// B, C) and of the entries of "Multi-categorie da analizzare" (same order).
int GruppoCategoriaVoceMag(int voce) {
  // The order must match both the kinds 12..18 and the entries 0..6 of multiCategorie. Kind 15
  // gives entry 15 - 12 = 3, which is CatMerceologica. The index is not checked here, so callers
  // must pass 0..6.
  static constexpr int gruppi[7] = {CatClienteA,  CatClienteB,  CatClienteC, CatMerceologica,
                                    CatArticoloA, CatArticoloB, CatArticoloC};
  return gruppi[voce];
}

QString TestoCategoriaMag(const REC_PNOT2v& r, int gruppo, bool conCodice) {
  return CategoriaConNumero(TipoCategoriaGruppo(gruppo), NumeroCategoriaMovimento(r, gruppo),
                            conCodice ? 0 : 2);
}

// The key text of a label grouping, before trimming and upper-casing.
QString TestoChiaveMag(const REC_PNOT2v& r, int tipo, const ParametriAnalisiMagazzino& p) {
  // Only label groupings get a text here; the time kinds are handled by RaggruppaAnalisiMagazzino
  // before it asks for one.
  switch (tipo) {
    case RagCitta:
      return r.PnCitta;
    case RagProvincia:
      return r.PnProv;
    case RagZona:
      return r.PnZona;
    case RagCliente:
      return r.ForCli;
    case RagCodiceArticolo: {
      QString codice;
      // With senzaLotto the lots of one article are meant to share a code, and so one group.
      CodiceSenzaSuffissoOpz(r.CodArt3, p.senzaLotto, codice);
      return codice;
    }
    case RagDescrizioneArticolo:
      return r.Descr3;
    case RagMultiCategorie: {
      // The chosen categories are joined in entry order, so entries 0 and 3 give "first + fourth".
      // With none chosen the text is empty and the movements all share one group.
      QStringList parti;
      for (int voce = 0; voce < 7; ++voce)
        if (p.multiCategorie[voce])
          parti << TestoCategoriaMag(r, GruppoCategoriaVoceMag(voce), p.codiceCategorie);
      return parti.join(QStringLiteral(" + "));
    }
    default:
      if (tipo >= RagCategoriaClientiA && tipo <= RagCategoriaArticoliC)
        return TestoCategoriaMag(r, GruppoCategoriaVoceMag(tipo - RagCategoriaClientiA),
                                 p.codiceCategorie);
      return QString();
  }
}

// Decides at grouping time whether a listed movement counts; it stays in the list either way. For
// the customer count only the movement marked PrimoCliOk passes, so a party and town pair adds at
// most 1 however many movements it has.
bool PassaFiltroListaMag(const RecListaCli& nodo, const ParametriAnalisiMagazzino& p) {
  if (p.misura == MisNumClienti && !nodo.PrimoCliOk) return false;
  for (int g = 0; g < NumCategorieAnalisi; ++g)
    if (!PassaFiltroCategoria(p.categorie[g], NumeroCategoriaMovimento(nodo.REC, g))) return false;
  return PassaSceltaClienti(p.clienti, nodo.REC.PnNuovoCli);
}

QString TestoMisuraMag(double valore, int codice) {
  return FormattaNumero(codice, true, valore);
}

// Mark-up as a percentage of the cost: value 150 and cost 120 give (150 - 120) * 100 / 120 = 25. A
// zero cost has no mark-up and gives an empty text, which also avoids the division by zero.
QString RicaricoTestoMag(double valore, double costo, bool conSimbolo) {
  if (!DiversoDaZero(costo)) return QString();
  QString t = FormattaNumero(CodFormatoPercMeno, true, (valore - costo) * 100.0 / costo);
  if (conSimbolo && !t.isEmpty()) t += QLatin1Char('%');
  return t;
}

}  // namespace

// The kinds listed here must stay the same as those accepted by RaggruppamentoTempoMagazzino. A
// kind accepted there but absent here would be grouped by month through TempoDiMag.
std::optional<RaggruppamentoTempo> TempoDiVoceMag(int tipo) {
  switch (tipo) {
    case RagTotaliMese:
      return RaggruppamentoTempo::TotaliMese;
    case RagGiornoSettimana:
      return RaggruppamentoTempo::GiornoSettimana;
    case RagQuindicina:
      return RaggruppamentoTempo::Quindicina;
    case RagMese:
      return RaggruppamentoTempo::Mese;
    case RagTrimestre:
      return RaggruppamentoTempo::Trimestre;
    case RagSemestre:
      return RaggruppamentoTempo::Semestre;
    case RagAnno:
      return RaggruppamentoTempo::Anno;
    case RagNuoviAbituali:
      return RaggruppamentoTempo::NuoviAbituali;
    case RagGiorno:
      return RaggruppamentoTempo::Giorno;
    default:
      return std::nullopt;
  }
}

QString NomeRaggruppamentoMagazzino(int tipo, bool vendite) {
  // Normalised first, so an unknown kind is named as the month, the grouping it is really given.
  tipo = TipoValidoMag(tipo);
  switch (tipo) {
    case RagCitta:
      return QStringLiteral("Città");
    case RagProvincia:
      return QStringLiteral("Provincia");
    case RagZona:
      return QStringLiteral("Zona");
    case RagCliente:
      return vendite ? NomeElementiClienti() : NomeElementiFornitori();
    case RagCodiceArticolo:
      return QStringLiteral("Codice ") + NomeElementiArticoli();
    case RagDescrizioneArticolo:
      return QStringLiteral("Descrizione ") + NomeElementiArticoli();
    case RagMultiCategorie:
      return QStringLiteral("Multi-categorie");
    default:
      if (tipo >= RagCategoriaClientiA && tipo <= RagCategoriaArticoliC)
        return NomeTipoCategoria(
            TipoCategoriaGruppo(GruppoCategoriaVoceMag(tipo - RagCategoriaClientiA)));
      return NomeRaggruppamentoTempo(TempoDiMag(tipo));
  }
}

bool RaggruppamentoTempoMagazzino(int tipo) {
  tipo = TipoValidoMag(tipo);
  // The time kinds are 4..11 plus 23, which lies apart from the others at the end of the
  // numbering.
  return (tipo >= RagTotaliMese && tipo <= RagNuoviAbituali) || tipo == RagGiorno;
}

QString NomeMisuraMagazzino(int misura, bool vendite) {
  switch (misura) {
    case MisQuantita:
      return QStringLiteral("quantità");
    case MisCosto:
      return QStringLiteral("costo");
    case MisUtile:
      return QStringLiteral("utile");
    case MisRicarico:
      return QStringLiteral("% ricarico");
    case MisNumClienti:
      return QStringLiteral("n. ") + (vendite ? NomeElementiClienti() : NomeElementiFornitori());
    case MisNumMovimenti:
      return vendite ? QStringLiteral("n. vendite") : QStringLiteral("n. acquisti");
    // Covers MisPrezzo as well as an unknown measure; the header, format and value functions use
    // their default branch in the same way.
    default:
      return QStringLiteral("prezzo");
  }
}

QString IntestazioneMisuraMagazzino(int misura) {
  switch (misura) {
    case MisQuantita:
      return QStringLiteral("Quantità");
    case MisCosto:
      return QStringLiteral("Costo");
    case MisUtile:
      return QStringLiteral("Utile");
    case MisRicarico:
      return QStringLiteral("% Ricarico");
    case MisNumClienti:
      return QStringLiteral("N. Clienti");
    case MisNumMovimenti:
      return QStringLiteral("N. vendite");
    default:
      return QStringLiteral("Importo");
  }
}

int CodiceFormatoMisuraMagazzino(int misura) {
  switch (misura) {
    case MisQuantita:
      return CodFormatoQuantita;
    case MisRicarico:
      return CodFormatoPercMeno;
    case MisNumClienti:
    case MisNumMovimenti:
      return 1;
    default:
      return CodFormatoImporti;
  }
}

// The second number is used by the mark-up alone and is 0 for the other measures.
std::pair<double, double> ValoreMisuraMagazzino(const REC_PNOT2v& r, int misura) {
  switch (misura) {
    case MisQuantita:
      return {r.QTA, 0.0};
    case MisCosto:
      return {r.QTA * r.PnCosto, 0.0};
    case MisUtile:
      return {r.QTA * (r.PnImporto - r.PnCosto), 0.0};
    case MisRicarico:
      // Value and cost are summed apart and the percentage is worked out only when shown.
      // Movements {30, 20} and {10, 10} add up to {40, 30}, a mark-up of 33.3%, whereas averaging
      // their own 50% and 0% would give 25%.
      return {r.QTA * r.PnImporto, r.QTA * r.PnCosto};
    case MisNumClienti:
    case MisNumMovimenti:
      // Each movement adds 1 for both counts; what limits the customer count to one per customer
      // is PassaFiltroListaMag.
      return {1.0, 0.0};
    default:
      return {r.QTA * r.PnImporto, 0.0};
  }
}

bool LeggiMovimentiAnalisiMagazzino(const ParametriAnalisiMagazzino& p,
                                    StatoAnalisiMagazzino& stato,
                                    const AvanzamentoLettura& avanzamento) {
  // Only what belongs to the reading is emptied. The table and the per-year sums are left alone,
  // because an adding or subtracting run still needs them.
  stato.lista.clear();
  stato.movimenti = 0;
  stato.clienti = 0;
  stato.anniMancanti.clear();
  const int annoDa = p.da.year(), annoA = p.a.year();

  QStringList cartelle{DirArchivi};
  if (p.secondaCartellaOk && !p.secondaCartella.trimmed().isEmpty())
    cartelle << p.secondaCartella.trimmed();

  // The records to read, for the progress.
  qint64 totale = 0, lettiPrima = 0;
  // DirArchivi is a global that is switched to each folder in turn, so its value is kept here and
  // must be put back on every way out of this function.
  const QString dirOriginale = DirArchivi;
  for (const QString& cartella : cartelle) {
    DirArchivi = cartella;
    for (int anno = annoDa; anno <= annoA; ++anno) totale += RecordPnotaAnalisi(anno);
  }
  DirArchivi = dirOriginale;

  // The accepted movements in reading order, then put in list order by their keys.
  std::vector<RecListaCli> letto;
  // A key's number is its index in both perChiave and nomiChiavi, so the three must grow together.
  QHash<QString, int> chiavi;               // NomCit -> its number
  std::vector<std::vector<int>> perChiave;  // the movements of each key, in reading order
  std::vector<QString> nomiChiavi;          // the keys by their number
  const int inizioAnnuo = ChiaveGiornoMese(p.giornoDa, p.meseDa);
  const int fineAnnuo = ChiaveGiornoMese(p.giornoA, p.meseA);

  bool interrotto = false;
  for (const QString& cartella : cartelle) {
    if (interrotto) break;
    // The second folder takes the place of the journal folder while it is read.
    DirArchivi = cartella;
    for (int anno = annoDa; anno <= annoA && !interrotto; ++anno) {
      LetturaPnotaAnalisi lettura;
      // A year that cannot be opened does not end the run. Years are tried per folder, so one
      // absent from both folders is reported and listed twice.
      if (!lettura.Apri(anno)) {
        stato.anniMancanti << QString::number(anno);
        MostraErrore(QStringLiteral("File Prima Nota anno ") + QString::number(anno) +
                     QStringLiteral(" non trovato"));
        continue;
      }
      // Only the first and last years are cut by the period; years between run from 1 January to
      // 31 December. For 15/3/2020 to 10/2/2022, 2020 starts on 15/3, 2021 is whole and 2022 ends
      // on 10/2.
      const int inizio = anno == annoDa ? CodificaData31(p.da.day(), p.da.month(), anno)
                                        : CodificaData31(1, 1, anno);
      const int fine = anno == annoA ? CodificaData31(p.a.day(), p.a.month(), anno)
                                     : CodificaData31(31, 12, anno);
      // The key of a party and town pair, by their shared texts (one copy of each distinct
      // text while the year is read): computed once per pair.
      QHash<std::pair<const QChar*, const QChar*>, int> chiaveCoppia;
      REC_PNOT2v r;
      while (lettura.Successivo(r)) {
        // The callback is asked only when the count read is a multiple of 16384 (0x3FFF + 1), to
        // keep its cost low. Without a callback the reading cannot be stopped.
        if ((lettura.Letti() & 0x3FFF) == 0 && avanzamento &&
            !avanzamento(lettiPrima + lettura.Letti(), totale)) {
          interrotto = true;
          break;
        }
        if (!p.tipi.Passa(r.TpMovPN)) continue;
        if (p.periodoAnnuo) {
          // Both ends are included and the record's year is not looked at. The start key must not
          // be greater than the end key, since no day could then pass both tests.
          const int k = ChiaveGiornoMese(r.PNG, r.PNM);
          if (k < inizioAnnuo || k > fineAnnuo) continue;
        } else {
          const int k = CodificaData31(r.PNG, r.PNM, r.PNA);
          if (k < inizio || k > fine) continue;
        }
        // The texts are asked for only after the type and date tests, so rejected records skip
        // that work. It must come before the filters and the key, which read them.
        lettura.Testi(r);
        bool passa = true;
        // The order must follow FiltroTestoMag (code, name, town, province, zone), because filter
        // f is tested against field f.
        const QString* campi[NumFiltriTestoMag] = {&r.CodArt3, &r.ForCli, &r.PnCitta, &r.PnProv,
                                                   &r.PnZona};
        for (int f = 0; f < NumFiltriTestoMag && passa; ++f)
          if (p.filtri[f].attivo)
            passa = CorrispondeFiltroTesto(p.filtri[f].testo, *campi[f], p.opzioniTesto);
        if (!passa) continue;
        // Counted before the test for empty movements: one whose quantity, amount and cost are all
        // zero shows in movimenti but enters neither the list nor the customer count.
        ++stato.movimenti;
        if (!DiversoDaZero(r.QTA) && !DiversoDaZero(r.PnImporto) && !DiversoDaZero(r.PnCosto))
          continue;
        RecListaCli nodo;
        // The addresses of the texts stand for the texts themselves, which spares trimming and
        // upper-casing for each movement. Addresses mean something only while the year's texts
        // live, so this lookup is local to the year and chiavi, keyed by content, joins the years
        // and folders.
        const std::pair<const QChar*, const QChar*> coppia{r.ForCli.constData(),
                                                           r.PnCitta.constData()};
        auto nota = chiaveCoppia.constFind(coppia);
        if (nota == chiaveCoppia.constEnd()) {
          // Spaces and case do not separate customers: " Alfa " in "Roma" and "ALFA" in "roma "
          // both give "ALFA*ROMA". The same party in two towns gives two keys.
          const QString chiave =
              (r.ForCli.trimmed() + QLatin1Char('*') + r.PnCitta.trimmed()).toUpper();
          auto it = chiavi.constFind(chiave);
          if (it == chiavi.constEnd()) {
            // The size before the new entry is added is the index that entry will have.
            it = chiavi.insert(chiave, static_cast<int>(perChiave.size()));
            perChiave.emplace_back();
            nomiChiavi.push_back(chiave);
          }
          nota = chiaveCoppia.insert(coppia, it.value());
        }
        const int numeroChiave = nota.value();
        // The first movement read for a key, across years and folders, carries the mark that lets
        // its customer be counted once.
        if (perChiave[numeroChiave].empty()) {
          nodo.PrimoCliOk = true;
          ++stato.clienti;
        }
        nodo.NomCit = nomiChiavi[numeroChiave];  // one copy of the key for all its movements
        nodo.REC = r;
        // The index is taken before the push, so it is the place the node is about to get in
        // letto.
        perChiave[numeroChiave].push_back(static_cast<int>(letto.size()));
        letto.push_back(std::move(nodo));
      }
      // Added after each year so that the progress count goes on from one file to the next.
      lettiPrima += lettura.Letti();
    }
  }
  // Put back before the stop test, so that a stopped reading restores the folder too.
  DirArchivi = dirOriginale;
  if (interrotto) {
    // A partial list is dropped, so a stopped reading leaves no movements to be grouped.
    stato.lista.clear();
    return false;
  }

  // The list order: ascending key; a movement goes before the older ones of its key.
  std::vector<QString> ordine;
  ordine.reserve(chiavi.size());
  for (auto it = chiavi.cbegin(); it != chiavi.cend(); ++it) ordine.push_back(it.key());
  // Keys are distinct, so the order is fully settled by this comparison of character codes, which
  // does not follow language rules.
  std::sort(ordine.begin(), ordine.end(),
            [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
  stato.lista.reserve(letto.size());
  for (const QString& chiave : ordine) {
    const auto& indici = perChiave[chiavi.value(chiave)];
    // Indices 0, 4, 7 of a key are listed as 7, 4, 0, so the movement marked PrimoCliOk comes last
    // in its group. Each index belongs to one key only, so a node is moved out just once.
    for (auto i = indici.rbegin(); i != indici.rend(); ++i)
      stato.lista.push_back(std::move(letto[*i]));
  }
  int numero = 0;
  for (RecListaCli& nodo : stato.lista) nodo.NumProg = ++numero;
  return true;
}

void AzzeraRisultatiMagazzino(StatoAnalisiMagazzino& stato, TabellaAnalisi& tabella) {
  tabella.Azzera();
  // An empty range: the first year met replaces both ends, and until then ColonneAnniMagazzino
  // gets 0 - 30000 + 1, which is limited to 0 columns.
  stato.annoMin = 30000;
  stato.annoMax = 0;
  stato.perAnno.clear();
}

void RaggruppaAnalisiMagazzino(const ParametriAnalisiMagazzino& p, StatoAnalisiMagazzino& stato,
                               RaggruppatoreAnalisi& raggruppatore, TabellaAnalisi& tabella) {
  const int tipo = TipoValidoMag(p.raggruppamento);
  const bool tempo = RaggruppamentoTempoMagazzino(tipo);
  PeriodoAnalisi periodo;
  periodo.giornoDa = p.da.day();
  periodo.meseDa = p.da.month();
  periodo.annoDa = p.da.year();
  periodo.giornoA = p.a.day();
  periodo.meseA = p.a.month();
  periodo.annoA = p.a.year();
  QHash<QString, QString> chiavi;
  QHash<QString, int> slotChiavi;
  for (RecListaCli& nodo : stato.lista) {
    // 0 means the movement is in no slot. It is reset first because the same list can be grouped
    // again with other parameters.
    nodo.Indice = 0;
    if (!PassaFiltroListaMag(nodo, p)) continue;
    const REC_PNOT2v& r = nodo.REC;
    auto [valore, costo] = ValoreMisuraMagazzino(r, p.misura);
    if (p.sottrai) valore = -valore;
    if (tempo) {
      // UltimoSlot is read right after a successful add, before another movement can change it.
      // Time groupings then skip the per-year sums.
      if (raggruppatore.AggiungiTempo(TempoDiMag(tipo), r.PNG, r.PNM, r.PNA, periodo, r.PnNuovoCli,
                                      p.anno4Cifre, valore, costo))
        nodo.Indice = raggruppatore.UltimoSlot();
      continue;
    }
    // The key of a text, and the slot of a key, are looked up once: a slot keeps its label
    // for the whole run, so a key met again adds straight into the slot the search found.
    const QString testo = TestoChiaveMag(r, tipo, p);
    // Two caches are used because different texts may lead to the same key: chiavi goes from text
    // to key, slotChiavi from key to slot.
    auto chiaveNota = chiavi.constFind(testo);
    if (chiaveNota == chiavi.constEnd())
      chiaveNota = chiavi.insert(testo, ChiaveGruppoAnalisi(testo, TestoAltroMagazzino));
    const QString& chiave = chiaveNota.value();
    const auto slotNoto = slotChiavi.constFind(chiave);
    if (slotNoto != slotChiavi.constEnd()) {
      nodo.Indice = slotNoto.value();
      // Adds to the table without going through the grouper, so the grouper must have been built
      // on this same table.
      tabella.valore[nodo.Indice] += valore;
      tabella.costo[nodo.Indice] += costo;
    } else {
      // When the label gets no slot the movement is left out of the per-year sums too, and the key
      // is not remembered, so its next movement tries again.
      if (!raggruppatore.AggiungiEtichetta(chiave, valore, costo)) continue;
      nodo.Indice = raggruppatore.UltimoSlot();
      slotChiavi.insert(chiave, nodo.Indice);
    }
    if (p.divisiPerAnno) {
      stato.annoMin = std::min<int>(stato.annoMin, r.PNA);
      stato.annoMax = std::max<int>(stato.annoMax, r.PNA);
      // A new label or year starts from zero sums. The key used here must equal the slot's label,
      // because CompletaGrigliaMagazzino looks the sums up by t.etichetta.
      auto& cella = stato.perAnno[chiave][r.PNA];
      cella.first += valore;
      cella.second += costo;
    }
  }
}

void DividiCostiMagazzino(TabellaAnalisi& tabella, double divisore) {
  // A zero divisor leaves the costs as they are.
  if (!DiversoDaZero(divisore)) return;
  const int n = tabella.NumeroSlot();
  for (int s = 1; s <= n; ++s) tabella.costo[s] = DividiReale(tabella.costo[s], divisore);
}

int ColonneAnniMagazzino(const ParametriAnalisiMagazzino& p, const StatoAnalisiMagazzino& stato) {
  if (!p.divisiPerAnno || RaggruppamentoTempoMagazzino(p.raggruppamento)) return 0;
  // Both end years count: 2019 to 2022 gives 4 columns. The limit also turns the negative width of
  // an empty range into 0.
  return std::clamp(stato.annoMax - stato.annoMin + 1, 0, 100);
}

int LunghezzaSerieMagazzino(const ParametriAnalisiMagazzino& p,
                            const StatoAnalisiMagazzino& stato) {
  const std::optional<RaggruppamentoTempo> tempo = TempoDiVoceMag(TipoValidoMag(p.raggruppamento));
  const int valori = tempo ? ValoriSerieTempo(*tempo) : 0;
  // A time grouping with a series length of its own uses it; otherwise the year columns decide,
  // and these are 0 for time groupings.
  return valori > 0 ? valori : ColonneAnniMagazzino(p, stato);
}

void CompletaGrigliaMagazzino(platform::ModelloGriglia& griglia, const ParametriAnalisiMagazzino& p,
                              const StatoAnalisiMagazzino& stato, const TabellaAnalisi& t,
                              int ultima) {
  const int tipo = TipoValidoMag(p.raggruppamento);
  // Only the grid text gets the description. The table label stays the bare code, which the
  // per-year lookup below needs.
  if (tipo == RagCodiceArticolo)
    for (int s = 1; s <= ultima; ++s)
      if (!t.etichetta[s].trimmed().isEmpty())
        griglia.ImpostaCella(
            0, s,
            t.etichetta[s] + QStringLiteral(" - ") + DescrizioneArticoloCodice(t.etichetta[s]));

  // The table holds summed amounts for this measure, so column 1 is rewritten as percentages and
  // column 2 is emptied, header included. The last row is worked out from the summed values and
  // costs, not from the rows' percentages.
  if (p.misura == MisRicarico) {
    double totaleValore = 0, totaleCosto = 0;
    for (int s = 1; s <= ultima; ++s) {
      griglia.ImpostaCella(1, s, RicaricoTestoMag(t.valore[s], t.costo[s], false));
      griglia.ImpostaCella(2, s, QString());
      totaleValore += t.valore[s];
      totaleCosto += t.costo[s];
    }
    griglia.ImpostaCella(2, 0, QString());
    griglia.ImpostaCella(0, ultima + 1, QStringLiteral("-   Ricarico medio"));
    griglia.ImpostaCella(1, ultima + 1, RicaricoTestoMag(totaleValore, totaleCosto, true));
    griglia.ImpostaCella(2, ultima + 1, QString());
  }

  const int codice = CodiceFormatoMisuraMagazzino(p.misura);
  const int anni = ColonneAnniMagazzino(p, stato);
  // Five columns are fixed and the years follow. This also narrows the grid again when an earlier
  // run had more years.
  if (griglia.Colonne() != 5 + anni) griglia.ImpostaColonne(5 + anni);
  for (int k = 0; k < anni; ++k) {
    const int anno = stato.annoMin + k;
    // With annoMin 2019, the year 2021 has k = 2 and goes to column 7.
    griglia.ImpostaCella(5 + k, 0, QString::number(anno));
    for (int s = 1; s <= ultima; ++s) {
      const auto gruppo = stato.perAnno.constFind(t.etichetta[s]);
      QString testo;
      // A group without movements in a year keeps an empty cell, which sets it apart from a sum of
      // zero.
      if (gruppo != stato.perAnno.constEnd()) {
        const auto cella = gruppo->find(anno);
        if (cella != gruppo->end()) {
          const auto [valore, costo] = cella->second;
          if (p.misura != MisRicarico)
            testo = TestoMisuraMag(valore, codice);
          else if (DiversoDaZero(costo))
            testo = FormattaNumero(CodFormatoPerc, true, (valore - costo) * 100.0 / costo);
        }
      }
      griglia.ImpostaCella(5 + k, s, testo);
    }
    // Year columns carry no total, so their cell in the total row is cleared of older text.
    griglia.ImpostaCella(5 + k, ultima + 1, QString());
  }
}

int RiempiGrigliaAnalisiMagazzino(platform::ModelloGriglia& griglia,
                                  const ParametriAnalisiMagazzino& p, StatoAnalisiMagazzino& stato,
                                  TabellaAnalisi& t) {
  CompattaTabellaAnalisi(t, p.togliRigheVuote);
  // Values and costs must be divided together and before the grid is filled. By 10, {30, 20}
  // becomes {3, 2}, still a mark-up of 50%; dividing the values alone would change it.
  if (p.dividi && DiversoDaZero(p.divisore)) {
    DividiTabellaAnalisi(t, p.divisore);
    DividiCostiMagazzino(t, p.divisore);
  }
  const int tipo = TipoValidoMag(p.raggruppamento);
  const int ultima = RiempiGrigliaAnalisi(griglia, t, NomeRaggruppamentoMagazzino(tipo, p.vendite),
                                          IntestazioneMisuraMagazzino(p.misura),
                                          CodiceFormatoMisuraMagazzino(p.misura));
  stato.ultimaRiga = ultima;
  // Must follow the frame's filling, since it overwrites some of the cells written there.
  CompletaGrigliaMagazzino(griglia, p, stato, t, ultima);
  return ultima;
}

bool EseguiAnalisiMagazzino(platform::ModelloGriglia& griglia, const ParametriAnalisiMagazzino& p,
                            StatoAnalisiMagazzino& stato, const AvanzamentoLettura& avanzamento) {
  // Cleared before the reading, so a run stopped afterwards leaves the grid as it was but the
  // table already empty.
  if (!p.somma && !p.sottrai) AzzeraRisultatiMagazzino(stato, stato.tabella);
  if (!LeggiMovimentiAnalisiMagazzino(p, stato, avanzamento)) return false;
  // Built on the very table handed to the grouping below, as its direct additions to the slots
  // require.
  RaggruppatoreAnalisi raggruppatore(stato.tabella);
  RaggruppaAnalisiMagazzino(p, stato, raggruppatore, stato.tabella);
  RiempiGrigliaAnalisiMagazzino(griglia, p, stato, stato.tabella);
  return true;
}

}  // namespace qo
