/*
 * Builds a table with one row per selected article and one column per month, and fills it with
 * quantities or amounts summed from the warehouse journal. CostruisciTabellaRiepilogo has to run
 * first, because CalcolaRiepilogoMensile finds the row of a journal entry through the article code
 * in column 1. RiepilogoMensile carries the shared state: the table, the count of article rows,
 * the error lines and the flag telling whether totals are valid. The view is a filtered copy that
 * leaves the table alone, while grouping rewrites the table in place.
 */
#include "analysis/monthly_warehouse/monthly_summary.h"

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "printing/text/result_viewer_window.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/tables/lookup_tables.h"
#include "warehouse/warehouse_journal.h"

#include <QHash>

#include <algorithm>

namespace qo {

namespace {

// The position is the table column, so month m sits in column m + 2. There must be an entry for
// each column up to ColonnaTotaleRiepilogo, as the build loop reads them all.
const char* const TestataColonne[] = {"N.",  "Codice", "Descrizione", "Gen",   "Feb", "Mar",
                                      "Apr", "Mag",    "Giu",         "Lug",   "Ago", "Set",
                                      "Ott", "Nov",    "Dic",         "Totale"};

// All conditions must hold together: direction, text filters, three categories and the customer
// choice. An inactive text filter lets everything through.
bool FiltriEntrataPassano(const OpzioniRiepilogoMensile& o, const REC_PNOT2v& e) {
  if (!MovimentoNellaDirezione(e.TpMovPN, o.vendite)) return false;
  // Paired by position with o.filtri, so the order here must stay the same as the order in which
  // the options are filled.
  const QString* campi[4] = {&e.ForCli, &e.PnCitta, &e.PnProv, &e.PnZona};
  for (int i = 0; i < 4; ++i) {
    const FiltroTestoAnalisi& f = o.filtri[std::size_t(i)];
    if (f.attivo && !CorrispondeFiltroTesto(f.testo, *campi[i], o.opzioniFiltri)) return false;
  }
  const int categorie[3] = {e.PnCodCli1, e.PnCodCli2, e.PnCodCli3};
  for (int g = 0; g < 3; ++g)
    if (!PassaFiltroCategoria(o.categorie[std::size_t(g)], categorie[g])) return false;
  return PassaSceltaClienti(SceltaClientiDaLettera(o.clienti), e.PnNuovoCli);
}

// The direction of the run picks the price, not the movement type, because some types, such as 8,
// are accepted in both directions. A quantity of 3 at price 10 without VAT gives 30.
double ValoreEntrata(const OpzioniRiepilogoMensile& o, const REC_PNOT2v& e) {
  if (!o.importi) return e.QTA;
  double prezzo = o.vendite ? e.PnImporto : e.PnCosto;
  if (o.ivaCompresa) prezzo *= FattorePerc(e.PnIva);
  return prezzo * e.QTA;
}

// Running sum kept as text: read with code 17, written with the run's code, blank when zero.
QString SommaCella(const QString& somma, const QString& cella, int codice) {
  return FormattaNumero(codice, true, ConvertiReale(somma, 17) + ConvertiReale(cella, 17));
}

// Does nothing unless the error list was asked for. righeErrate counts only these lines, not the
// headings that share the list.
void AggiungiErrore(RiepilogoMensile& r, const OpzioniRiepilogoMensile& o, const REC_PNOT2v& e,
                    const QString& errore) {
  if (!o.errate) return;
  r.errori << RigaErroreRiepilogo(e, o.ivaCompresa, errore);
  ++r.righeErrate;
}

// A registry field value to group by: the table shows "-" for a blank one, and an article
// without a value stays as it is (its code and description kept).
bool ValoreCampoPresente(const QString& valore) {
  const QString v = valore.trimmed();
  return !v.isEmpty() && v != QLatin1String("-");
}

}  // namespace

int CodiceFormatoRiepilogo(const OpzioniRiepilogoMensile& o) {
  return o.importi ? CodFormatoImporti : CodFormatoQuantita;
}

// Works without an archive too, leaving just the headings. A field number outside 1..Arita counts
// as no field. The return value is the number selected at the start, while r.articoli holds the
// rows really written, which can be fewer.
int CostruisciTabellaRiepilogo(RiepilogoMensile& r, RecArchivio* articoli, int campo) {
  auto& t = r.tabella;
  const int scelti = articoli ? ContaSelezionati(articoli->PE) : 0;
  const bool conCampo = articoli && campo >= 1 && campo <= articoli->Arita;
  t.SospendiAggiornamenti();
  t.Svuota(0, 0);
  t.ImpostaColonne(ColonneRiepilogoMensile);
  t.ImpostaRighe(scelti + 4);
  for (int c = 0; c <= ColonnaTotaleRiepilogo; ++c)
    t.ImpostaCella(c, 0, QString::fromUtf8(TestataColonne[c]));
  t.ImpostaCella(ColonnaCampoRiepilogo, 0, conCampo ? LeggiNomeCampo(articoli, campo) : QString());
  t.ImpostaCella(ColonnaCommentoRiepilogo, 0, QStringLiteral("Commento"));
  r.colonne.clear();
  // Runs after the headings are set, since it copies them as the names of the selectable columns.
  // A blank heading, as when no field was chosen, is replaced by the column number.
  for (int c = 3; c < ColonneRiepilogoMensile; ++c) {
    const QString testata = t.Cella(c, 0);
    r.colonne << (testata.trimmed().isEmpty() ? QStringLiteral("Colonna ") + QString::number(c)
                                              : testata);
  }
  const QString tabella =
      conCampo ? articoli->DatiCampi[std::size_t(campo)].NFTAB.trimmed() : QString();
  int a = 0;
  for (ELEM* e = articoli ? articoli->PE : nullptr; e != nullptr; e = e->Psucc) {
    if (!e->ValidoSel) continue;
    // An article whose field 20 is "1" gets no row and is also deselected in the archive list
    // itself, an effect that outlasts this call.
    if (TestoCampoElementoNum(articoli, e, 20) == QLatin1String("1")) {
      e->ValidoSel = false;
      continue;
    }
    ++a;
    // Keeps three rows free below the last article for the blank row and the two summary rows.
    // With 10 selected there are 14 rows and a + 3 reaches 13, so this grows the table only if the
    // list yields more articles than were counted.
    if (a + 3 >= t.Righe()) t.ImpostaRighe(a + 30);
    t.ImpostaCella(0, a, QString::number(a));
    t.ImpostaCella(1, a, TestoCampoElementoNum(articoli, e, 1));
    t.ImpostaCella(2, a, TestoCampoElementoNum(articoli, e, 3));
    if (conCampo) {
      QString valore = LeggiCampoElementoPulito(articoli, e, campo);
      if (valore.isEmpty()) valore = QStringLiteral("-");
      t.ImpostaCella(ColonnaCampoRiepilogo, a, valore);
      if (!tabella.isEmpty()) {
        QString commento = DescrizioneInTabella(tabella, valore).trimmed();
        if (commento.isEmpty()) commento = QStringLiteral("-");
        t.ImpostaCella(ColonnaCommentoRiepilogo, a, commento);
      }
    }
  }
  t.RiprendiAggiornamenti();
  r.articoli = a;
  r.campo = conCampo ? campo : 0;
  r.calcolato = false;
  return scelti;
}

// Types 3 to 5 count only in sales runs, 0 to 2 only in the others, and 6, 7, 12 and 13 in
// neither. Whatever falls to the default counts in both, so a new type is included unless it is
// listed here.
bool MovimentoNellaDirezione(int tipoMovimento, bool vendite) {
  switch (tipoMovimento) {
    case 3:
    case 4:
    case 5:
      return vendite;
    case 0:
    case 1:
    case 2:
      return !vendite;
    case 6:
    case 7:
    case 12:
    case 13:
      return false;
    default:
      return true;
  }
}

// Chosen by movement type, so an error line shows a price even for an entry whose direction the
// run does not sum.
double PrezzoUnitarioPn(const REC_PNOT2v& e) {
  return (e.TpMovPN >= 3 && e.TpMovPN <= 5) ? e.PnImporto : e.PnCosto;
}

QStringList IntestazioneErroriRiepilogo() {
  QString prefisso;
  PrefissoDataStampa(prefisso);
  const QString intestazione =
      AllineaSinistra(QStringLiteral("N. PN"), 5) + AllineaSinistra(QStringLiteral("  DATA "), 10) +
      QLatin1Char(' ') + AllineaSinistra(QStringLiteral("Codice"), 15) + QLatin1Char(' ') +
      AllineaSinistra(QStringLiteral("Descrizione"), 60) + QLatin1Char(' ') + QLatin1Char('T') +
      AllineaDestra(QStringLiteral("Quant."), 7) + QLatin1Char(' ') +
      AllineaDestra(QStringLiteral("Prez.Unit"), 10) + QLatin1Char(' ') +
      AllineaSinistra(QStringLiteral("DdT/Fat"), 10) + QLatin1Char(' ') +
      QStringLiteral(" ***ERRORE***");
  return {prefisso + QStringLiteral("REGISTRAZIONI DI PRIMA NOTA ERRATE"), QString(), intestazione,
          QString(137, QLatin1Char('_'))};
}

QString RigaErroreRiepilogo(const REC_PNOT2v& e, bool ivaCompresa, const QString& errore) {
  double prezzo = PrezzoUnitarioPn(e);
  if (ivaCompresa) prezzo *= FattorePerc(e.PnIva);
  const QString tipo = InteroTestoVuoto(e.TpMovPN);
  return AllineaSinistra(QString::number(e.NumPN), 5) + QLatin1Char(' ') +
         AllineaSinistra(FormattaData(e.PNG, e.PNM, e.PNA), 10) + QLatin1Char(' ') +
         AllineaSinistra(e.CodArt3, 15) + QLatin1Char(' ') + AllineaSinistra(e.Descr3, 60) +
         QLatin1Char(' ') + AllineaSinistra(tipo, 1) + QLatin1Char(' ') +
         AllineaDestra(FormattaNumero(CodFormatoQuantita, false, e.QTA), 7) + QLatin1Char(' ') +
         AllineaDestra(ImportoStd(prezzo), 10) + QLatin1Char(' ') + AllineaSinistra(e.nBolFat, 10) +
         QLatin1Char(' ') + errore;
}

// Makes one pass over the journals of the years concerned, adding each accepted entry to its
// article's month cell, and derives row and column totals afterwards. The avanzamento callback may
// be empty; when it returns false the run stops.
EsitoRiepilogo CalcolaRiepilogoMensile(RiepilogoMensile& r, const OpzioniRiepilogoMensile& o,
                                       const AvanzamentoRiepilogo& avanzamento) {
  auto& t = r.tabella;
  const int f = CodiceFormatoRiepilogo(o);
  int chiaveFine;
  int annoFine;
  if (o.interoAnno) {
    chiaveFine = CodificaData(31, 12, o.anno);
    annoFine = o.anno;
  } else {
    chiaveFine = CodificaData(o.dataA.day(), o.dataA.month(), o.dataA.year());
    annoFine = o.dataA.year();
  }
  // Without a start date only the end year's journal is read, and the start key stays 0.
  int chiaveInizio = 0;
  int annoInizio = annoFine;
  if (o.daA) {
    chiaveInizio = CodificaData(o.dataDa.day(), o.dataDa.month(), o.dataDa.year());
    annoInizio = o.dataDa.year();
  }
  int entrate = 0;
  // Counting comes before any clearing, so a period with no entries leaves the previous table and
  // error list as they were.
  for (int y = annoInizio; y <= annoFine; ++y) entrate += ContaMovimentiPnotaMag(y, false);
  if (entrate == 0) {
    MostraErrore(QStringLiteral("Prima nota non trovata"));
    return EsitoRiepilogo::PrimaNotaNonTrovata;
  }
  if (o.errate) {
    r.errori = IntestazioneErroriRiepilogo();
    r.righeErrate = 0;
  }
  const int a = r.articoli;
  // One step per journal entry plus one per article total: 5000 entries and 200 articles make 5200
  // steps.
  const int totale = entrate + a;
  int fatti = 0;
  t.SospendiAggiornamenti();
  // The entries are added to what the cells hold, so figures left from an earlier run would be
  // counted again.
  for (int riga = 1; riga < t.Righe(); ++riga)
    for (int c = 3; c <= ColonnaTotaleRiepilogo; ++c) t.ImpostaCella(c, riga, QString());
  // Code of each article row, for the look-up of an entry's article: the first row with it.
  QHash<QString, int> righe;
  // QHash::insert replaces the value of an existing key, so walking upwards leaves the lowest row:
  // a code in rows 4 and 9 ends up pointing to 4.
  for (int riga = a; riga >= 1; --riga) righe.insert(t.Cella(1, riga), riga);
  // The exclusion of the "DA_INV" entries of 1 January has no effect in a sales run, even with the
  // option set.
  const bool escludiSaldi = !o.vendite && o.escludiSaldi;

  bool interrotto = false;
  REC_PNOT2v e;
  for (int y = annoInizio; y <= annoFine && !interrotto; ++y) {
    // A year whose journal does not open is passed over without a message, and the closing call
    // below is skipped with it.
    if (!ApriPnotaMag(y, true, false)) continue;
    if (LeggiRecPnotaMag(e, -33)) {
      while (LeggiRecPnotaMag(e, -1)) {
        ++fatti;
        if (avanzamento && !avanzamento(fatti, totale)) {
          interrotto = true;
          // Leaves only the reading loop, so the open journal is still closed; the year loop then
          // ends through the flag.
          break;
        }
        const int chiave = CodificaData(e.PNG, e.PNM, e.PNA);
        if (chiave < chiaveInizio || chiave > chiaveFine) continue;
        if (escludiSaldi && e.PNG == 1 && e.PNM == 1 &&
            e.nBolFat.trimmed() == QLatin1String("DA_INV"))
          continue;
        const auto trovata = righe.constFind(e.CodArt3);
        // Entries outside the period or for articles not in the table have been dropped by now, so
        // the error list concerns only the rows and dates of this run.
        if (trovata == righe.constEnd()) continue;
        const int riga = *trovata;
        if (FiltriEntrataPassano(o, e)) {
          if (e.PNM >= 1 && e.PNM <= 12) {
            // March, month 3, goes to column 5. The range test before it keeps a bad month from
            // landing in the description or total columns.
            const int c = e.PNM + 2;
            t.ImpostaCella(c, riga, SommaTestoNumerico(t.Cella(c, riga), f, ValoreEntrata(o, e)));
          } else {
            AggiungiErrore(r, o, e, QStringLiteral("nella data"));
          }
        }
        // These checks stand outside the filters: an entry that was filtered out of the sums can
        // still be listed, and one that was summed is not taken back. The year is compared with
        // that of the journal being read, and the chain reports at most one error.
        if (e.PNA != y)
          AggiungiErrore(r, o, e, QStringLiteral("nella data"));
        else if (!DiversoDaZero(e.QTA))
          AggiungiErrore(r, o, e, QStringLiteral("nella quantità"));
        else if (!DiversoDaZero(e.PnImporto + e.PnCosto))
          AggiungiErrore(r, o, e, QStringLiteral("nel prezzo"));
      }
    }
    ChiudiPnot(y);
  }

  if (!interrotto) {
    // Each article's total, then the totals and average rows (their totals after the rows').
    for (int riga = 1; riga <= a; ++riga) {
      // The sum is built from the cell texts, not from the journal values, so the total follows
      // the figures as they were formatted.
      QString somma;
      for (int c = 3; c <= 14; ++c) somma = SommaCella(somma, t.Cella(c, riga), f);
      t.ImpostaCella(ColonnaTotaleRiepilogo, riga, somma);
      if (avanzamento && !avanzamento(++fatti, totale)) interrotto = true;
    }
    // With 12 articles row 13 stays blank and rows 14 and 15 hold the summaries; counting the
    // heading, that takes 16 rows.
    if (t.Righe() < a + 4) t.ImpostaRighe(a + 4);
    t.ImpostaCella(2, a + 2, QStringLiteral("Totali"));
    t.ImpostaCella(2, a + 3, QStringLiteral("Media mensile"));
    for (int c = 3; c <= ColonnaTotaleRiepilogo; ++c) {
      QString somma;
      for (int riga = 1; riga <= a; ++riga) somma = SommaCella(somma, t.Cella(c, riga), f);
      t.ImpostaCella(c, a + 2, somma);
      t.ImpostaCella(c, a + 3, FormattaNumero(f, true, DividiReale(ConvertiReale(somma, 17), a)));
    }
  }
  t.RiprendiAggiornamenti();
  // Also runs after a stop, showing the errors collected up to that point.
  if (o.errate) MostraErroriRiepilogo(r);
  // A stopped computation has no totals: its rows are not taken as null for want of one.
  r.calcolato = !interrotto;
  return interrotto ? EsitoRiepilogo::Interrotto : EsitoRiepilogo::Calcolato;
}

void MostraErroriRiepilogo(const RiepilogoMensile& r) {
  // The test cannot use the list's size, because errori holds four heading lines even when no
  // entry was wrong.
  if (r.righeErrate < 1) return;
  const QString percorso = PercorsoFileTmp(QStringLiteral("ErrPnMInv.tmp"));
  QString errore;
  if (!platform::SalvaRigheTesto(percorso, r.errori, &errore)) {
    ErroreConSuffisso(QStringLiteral("Impossibile scrivere il file "),
                      percorso + QStringLiteral(" ") + errore);
    return;
  }
  VisualizzaTesto(QStringLiteral("Errori in Prima Nota Magazzino"), percorso, true, true, true,
                  false, true);
  // The file goes as soon as VisualizzaTesto returns, so the viewer must have finished with it by
  // then.
  platform::RimuoviFile(percorso);
}

// The summary rows have text in column 2 but no code, so the upward scan passes over them. The
// result is 0 when no row has a code.
int UltimaRigaConCodice(const platform::ModelloGriglia& t) {
  for (int riga = t.Righe() - 1; riga >= 1; --riga)
    if (!t.Cella(1, riga).trimmed().isEmpty()) return riga;
  return 0;
}

void CostruisciVistaRiepilogo(const RiepilogoMensile& r, const std::vector<int>& colonne,
                              bool eliminaNulle, platform::ModelloGriglia& vista) {
  const auto& t = r.tabella;
  // Maps each view column to its table column. Number, code and description always lead: choosing
  // 3 and 15 gives 0, 1, 2, 3, 15.
  std::vector<int> fonte = {0, 1, 2};
  fonte.insert(fonte.end(), colonne.begin(), colonne.end());
  vista.SospendiAggiornamenti();
  vista.Svuota(0, 0);
  vista.ImpostaColonne(int(fonte.size()));
  vista.ImpostaRighe(t.Righe());
  int numero = 0;
  int destinazione = 0;
  for (int riga = 0; riga < t.Righe(); ++riga) {
    // The heading and rows without a code, such as the totals, are not articles and are never
    // dropped.
    const bool articolo = riga > 0 && !t.Cella(1, riga).trimmed().isEmpty();
    // A row is null when its total is blank: an article never moved in the period, whatever
    // its description holds.
    if (articolo && eliminaNulle && r.calcolato &&
        t.Cella(ColonnaTotaleRiepilogo, riga).trimmed().isEmpty())
      continue;
    for (std::size_t c = 0; c < fonte.size(); ++c)
      vista.ImpostaCella(int(c), destinazione, t.Cella(fonte[c], riga));
    // Dropping rows leaves gaps in the numbering, so the articles kept are counted afresh;
    // otherwise the table's own numbers are copied.
    if (articolo && eliminaNulle && r.calcolato)
      vista.ImpostaCella(0, destinazione, QString::number(++numero));
    ++destinazione;
  }
  // The view was sized for the whole table and is now cut to the rows written, keeping at least
  // one row below the heading.
  vista.ImpostaRighe(std::max(destinazione, 2));
  vista.RiprendiAggiornamenti();
}

// The first row with a given field value collects the later ones. If rows 2, 5 and 7 share a
// value, row 2 receives the sums and the other two are blanked. The result is true when one of the
// additions raised the error flag.
bool RaggruppaRiepilogo(RiepilogoMensile& r) {
  auto& t = r.tabella;
  bool errore = false;
  const int ultima = UltimaRigaConCodice(t);
  t.SospendiAggiornamenti();
  for (int i = 1; i <= ultima; ++i) {
    const QString valore = t.Cella(ColonnaCampoRiepilogo, i);
    if (!ValoreCampoPresente(valore)) continue;
    for (int j = i + 1; j <= ultima; ++j) {
      if (t.Cella(ColonnaCampoRiepilogo, j) != valore) continue;
      for (int c = 3; c <= ColonnaTotaleRiepilogo; ++c)
        t.ImpostaCella(
            c, i, SommaTestiNumericiFlag(t.Cella(c, i), t.Cella(c, j), CodFormatoQuantita, errore));
      // Blanking the field column as well keeps a merged row from starting a group of its own or
      // being added again.
      for (int c = 1; c < ColonneRiepilogoMensile; ++c) t.ImpostaCella(c, j, QString());
    }
  }
  // Must follow the merging, which compares the field column that is emptied here. The heading row
  // moves too, so the field's name replaces the code heading; rows without a value keep code and
  // description.
  for (int riga = 0; riga < t.Righe(); ++riga) {
    if (riga == 0 || ValoreCampoPresente(t.Cella(ColonnaCampoRiepilogo, riga))) {
      t.ImpostaCella(1, riga, t.Cella(ColonnaCampoRiepilogo, riga));
      t.ImpostaCella(2, riga, t.Cella(ColonnaCommentoRiepilogo, riga));
      t.ImpostaCella(ColonnaCampoRiepilogo, riga, QString());
      t.ImpostaCella(ColonnaCommentoRiepilogo, riga, QString());
    }
  }
  // Rows left with blank code and description go; the others are renumbered.
  const int righe = t.Righe();
  std::vector<QStringList> tenute;
  for (int riga = 1; riga < righe; ++riga) {
    QStringList celle;
    for (int c = 0; c < ColonneRiepilogoMensile; ++c) celle << t.Cella(c, riga);
    if (celle[1].trimmed().isEmpty() && celle[2].trimmed().isEmpty()) continue;
    tenute.push_back(celle);
  }
  // Fewer rows may be written back than were there, so the old ones are cleared first. Summary
  // rows survive through their description but get no number.
  t.Svuota(1, 0);
  int numero = 0;
  for (std::size_t k = 0; k < tenute.size(); ++k) {
    QStringList& celle = tenute[k];
    if (!celle[1].trimmed().isEmpty()) celle[0] = QString::number(++numero);
    t.ImpostaRiga(int(k) + 1, celle);
  }
  t.RiprendiAggiornamenti();
  r.campo = -1;  // the next computation rebuilds the table
  return errore;
}

// Presets 0 to 3 tick a quarter and 4 and 5 a half-year. Preset 1 covers months 4 to 6 and sets
// flags 3 to 5. Flags 12 to 14 stay off in each case.
std::array<bool, 15> PresetColonneRiepilogo(int preset) {
  std::array<bool, 15> spunte{};
  int da = 0;
  // With a below da the loop does not run, so an unknown preset ticks nothing.
  int a = -1;
  switch (preset) {
    case 0:
      da = 1, a = 3;
      break;
    case 1:
      da = 4, a = 6;
      break;
    case 2:
      da = 7, a = 9;
      break;
    case 3:
      da = 10, a = 12;
      break;
    case 4:
      da = 1, a = 6;
      break;
    case 5:
      da = 7, a = 12;
      break;
    default:
      break;
  }
  for (int m = da; m <= a; ++m) spunte[std::size_t(m - 1)] = true;
  return spunte;
}

}  // namespace qo
