/*
 * Turns the scanned documents into a grouped table and writes it to the grid. LeggiListaDocumenti
 * applies the text filters and leaves a sorted working list in StatoAnalisiDocumenti;
 * RaggruppaListaDocumenti then applies the category filters and adds the list to the table, so
 * reading has to come first. The grouping number decides whether document rows must be read,
 * whether a time slot or a label is the key, and which captions are shown. The same state carries
 * the table, grouping and category filters into a following run that adds to the earlier figures.
 */
#include "analysis/documents/documents_analysis.h"

#include "analysis/charts/time_grouping.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/types/document_types.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/percentages.h"
#include "foundation/windows/captions_and_labels.h"
#include "platform/grid.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/registry_names.h"
#include "registry/services/registry_services.h"
#include "registry/windows/categories.h"

#include <algorithm>

namespace qo::analisi_doc {

namespace {

// Indexed by grouping number minus 4, so the order is fixed: grouping 4 is TotaliMese, 7 is Mese
// and 11 is NuoviAbituali.
constexpr RaggruppamentoTempo kTempi[] = {
    RaggruppamentoTempo::TotaliMese, RaggruppamentoTempo::GiornoSettimana,
    RaggruppamentoTempo::Quindicina, RaggruppamentoTempo::Mese,
    RaggruppamentoTempo::Trimestre,  RaggruppamentoTempo::Semestre,
    RaggruppamentoTempo::Anno,       RaggruppamentoTempo::NuoviAbituali};

// False means a grouping by label, and tipo is then left as the caller set it. Grouping 22 lies
// apart from the run 4 to 11 and so is handled outside the array.
bool RaggruppamentoTempoDoc(int k, RaggruppamentoTempo& tipo) {
  if (k >= 4 && k <= 11) {
    tipo = kTempi[k - 4];
    return true;
  }
  if (k == 22) {
    tipo = RaggruppamentoTempo::Giorno;
    return true;
  }
  return false;
}

// The category types used here are 0 to 2 for customer A, B, C, 3 to 5 for article A, B, C and 6
// for the commodity.
QString TestoCategoria(int tipo, int numero, bool visualizzaCodice) {
  return CategoriaConNumero(tipo, numero, visualizzaCodice ? 0 : 2);
}

}  // namespace

// Article data exist only on rows. The multi-category grouping needs them just when one of the
// ticks 3 to 6 is set; with customer ticks alone it can work from the headers.
bool RaggruppamentoRichiedeRighe(int k, const std::array<bool, 7>& multi) {
  if ((k >= 15 && k <= 18) || k == RaggrArticoloDoc) return true;
  if (k == RaggrMultiCategorieDoc) return multi[3] || multi[4] || multi[5] || multi[6];
  return false;
}

// The need for rows overrides the chosen source, even a count of documents: grouping by article
// with NumeroDocumenti runs as Dettaglio.
FonteAnalisi FonteEffettiva(const ParametriAnalisiDocumenti& p) {
  return RaggruppamentoRichiedeRighe(p.raggruppamento, p.multiCategorie) ? FonteAnalisi::Dettaglio
                                                                         : p.fonte;
}

// Each calculation other than Totale falls into the taxable branch. The sign is turned before the
// lire conversion, which compares absolute values, so credit notes convert like invoices. When
// documents are counted a credit note gives -1, and the count is never converted.
double CifraDocumento(const Rec_TestFatt2v& t, const ParametriAnalisiDocumenti& p) {
  double cifra;
  if (p.fonte == FonteAnalisi::NumeroDocumenti)
    cifra = 1;
  else if (p.calcolo == CalcoloAnalisi::Totale)
    cifra = t.TOT_FATTURA;
  else
    cifra = t.TOT_IMPONIBILE + (SommaIvaEsenteOk ? t.TOT_NON_SOGG : 0.0);
  if (t.NotaCreditoOk) cifra = -cifra;
  if (p.convertiLire && p.fonte != FonteAnalisi::NumeroDocumenti)
    cifra = ConvertiLire(cifra, p.sogliaLire);
  return cifra;
}

double CifraRiga(ARTC& riga, bool notaCredito, CalcoloAnalisi calcolo) {
  double cifra = 0;
  switch (calcolo) {
    case CalcoloAnalisi::Imponibile:
      cifra = ImportoNettoRiga(riga, PrezziIvaCompresaOk);
      break;
    case CalcoloAnalisi::Totale:
      // VAT is taken out where prices include it and then applied again, so both price settings
      // start from the same net base.
      cifra = ImportoNettoRiga(riga, PrezziIvaCompresaOk) * FattorePerc(riga.REC.IVA3);
      break;
    case CalcoloAnalisi::Quantita:
      cifra = riga.REC.QTA1;
      break;
    case CalcoloAnalisi::Margine:
      // The cost is per unit, so it is freed of VAT if needed and then multiplied by the quantity:
      // a net row amount of 100 with 4 pieces at a net cost of 15 gives 40.
      cifra = ImportoNettoRiga(riga, PrezziIvaCompresaOk) -
              ScorporaPerc(CostiIvaCompresaOk, riga.REC.IVA3, riga.REC.CstUlt) * riga.REC.QTA1;
      break;
  }
  return notaCredito ? -cifra : cifra;
}

bool LeggiListaDocumenti(const ParametriAnalisiDocumenti& richiesti, StatoAnalisiDocumenti& s,
                         const AvanzamentoScansione& avanzamento) {
  // With "Somma ai dati precedenti" the grouping of the previous run stays, and with it the
  // need of the rows.
  ParametriAnalisiDocumenti p = richiesti;
  // Must come before FonteEffettiva, which decides from the grouping whether rows are read.
  if (p.sommaPrecedenti) p.raggruppamento = s.raggruppamento;
  s.lista.clear();
  s.movimenti = 0;
  s.clienti = 0;
  const FonteAnalisi fonte = FonteEffettiva(p);
  const bool perRiga = fonte == FonteAnalisi::Dettaglio;
  // The article filters work on rows only.
  FiltriTesto filtri = p.filtriTesto;
  if (!perRiga) filtri.codice.attivo = filtri.descrizione.attivo = false;
  // CifraDocumento looks at the source inside the parameters, so it gets a copy that holds the
  // effective one.
  ParametriAnalisiDocumenti perDoc = p;
  perDoc.fonte = fonte;
  // The article lookup is done for these two groupings only; elsewhere PnCodIntArt stays 0.
  const bool codiceArticolo =
      p.raggruppamento == RaggrArticoloDoc || p.raggruppamento == RaggrMultiCategorieDoc;
  // The list step: every row is counted; a zero figure stops (except when counting
  // documents).
  auto passo = [&](const REC_PNOTs& r) {
    ++s.movimenti;
    if (fonte != FonteAnalisi::NumeroDocumenti && r.PnImporto2 == 0) return;
    RecListaCli nodo;
    nodo.REC = r;
    // The separator keeps name and town apart in the key: "Alfa " in "Roma" becomes "ALFA*ROMA".
    // Counterparts with the same name and town share one key, whatever their codes.
    nodo.NomCit = (r.FORCLI.trimmed() + u'*' + r.PnCitta.trimmed()).toUpper();
    // For now the reading order, from 0; the sort below relies on it before it is replaced by the
    // final position.
    nodo.NumProg = static_cast<int>(s.lista.size());
    s.lista.push_back(std::move(nodo));
  };
  const bool completo = ScandisciDocumenti(
      p.scansione,
      [&](Documento& doc) {
        const Rec_TestFatt2v& t = doc.Testata.REC;
        // The row carries the document date even when the scan selects by competence date, so time
        // groupings follow the document date.
        REC_PNOTs base = RigaDaTestata(t, false);
        if (!perRiga) {
          base.PnImporto2 = CifraDocumento(t, perDoc);
          if (PassaFiltriTesto(base, filtri)) passo(base);
          return true;
        }
        LeggiRigheDoc(doc);
        for (ARTC& riga : doc.Righe) {
          // Rows that RigaOmaggio recognises count only when quantities are added up.
          if (p.calcolo != CalcoloAnalisi::Quantita && RigaOmaggio(&riga)) continue;
          // Starts again from the header copy, so that nothing of the row before remains.
          REC_PNOTs r = base;
          r.PnImporto2 = CifraRiga(riga, t.NotaCreditoOk, p.calcolo);
          // Leaves before the counter is reached: a zero row is not in movimenti, while a document
          // with a zero total is counted there but not listed.
          if (r.PnImporto2 == 0) continue;
          r.Cod3 = riga.REC.CodArt;
          r.Descr3 = riga.REC.DSCR;
          r.PnCodProd1 = riga.REC.CodProd1;
          r.PnCodProd2 = riga.REC.CodProd2;
          r.PnCodProd3 = riga.REC.CodProd3;
          r.PnCodProd0 = riga.REC.CodProd0;
          if (codiceArticolo) {
            // The negative codes become groups of their own and get their text in
            // EtichettaMostrataDocumenti.
            if (riga.REC.CodArt.trimmed().isEmpty()) {
              r.PnCodIntArt = -1;
            } else {
              const ELEM* articolo = ArticoloDellaRiga(&riga);
              r.PnCodIntArt = articolo != nullptr ? articolo->CodiceInt : -2;
            }
          }
          if (PassaFiltriTesto(r, filtri)) passo(r);
        }
        return true;
      },
      avanzamento);
  // Ascending keys; a node with a key already met goes before the older nodes of that key.
  std::stable_sort(s.lista.begin(), s.lista.end(), [](const RecListaCli& a, const RecListaCli& b) {
    // Reading A, B, A gives the numbers 0, 1, 2 and the order A2, A0, B1. The numbers are all
    // different, so no two nodes tie.
    const int c = QString::compare(a.NomCit, b.NomCit);
    if (c != 0) return c < 0;
    return a.NumProg > b.NumProg;
  });
  // The first node read of each key is the one that found no other: the last of its run.
  for (std::size_t i = 0; i < s.lista.size(); ++i) {
    // In the order A2, A0, B1 the marked nodes are A0 and B1, which makes clienti 2.
    const bool ultimo = i + 1 == s.lista.size() || s.lista[i + 1].NomCit != s.lista[i].NomCit;
    s.lista[i].PrimoCliOk = ultimo;
    if (ultimo) ++s.clienti;
  }
  // Only now can the numbers be replaced by positions from 1, as the sort needed the reading
  // order. A stopped scan also gets here, so its partial list is sorted and counted too.
  for (std::size_t i = 0; i < s.lista.size(); ++i) s.lista[i].NumProg = static_cast<int>(i) + 1;
  return completo;
}

QString TestoChiaveDocumenti(const REC_PNOTs& r, int k, const std::array<bool, 7>& multi,
                             bool visualizzaCodice) {
  switch (k) {
    case 1:
      return r.PnCitta;
    case 2:
      return r.PnProv;
    case 3:
      return r.PnZona;
    case 12:
      return TestoCategoria(0, r.PnCodCli1, visualizzaCodice);
    case 13:
      return TestoCategoria(1, r.PnCodCli2, visualizzaCodice);
    case 14:
      return TestoCategoria(2, r.PnCodCli3, visualizzaCodice);
    case 15:
      return TestoCategoria(6, r.PnCodProd0, visualizzaCodice);
    case 16:
      return TestoCategoria(3, r.PnCodProd1, visualizzaCodice);
    case 17:
      return TestoCategoria(4, r.PnCodProd2, visualizzaCodice);
    case 18:
      return TestoCategoria(5, r.PnCodProd3, visualizzaCodice);
    case RaggrControparteDoc:
      // The code is the key, not the name, so two counterparts with the same name stay separate
      // groups.
      return QString::number(r.PnCodIntCli);
    case RaggrArticoloDoc:
      return QString::number(r.PnCodIntArt);
    case RaggrMultiCategorieDoc: {
      // Same order as the ticks in multi, with the commodity between the customer and the article
      // categories; moving an entry would pair a tick with the wrong category.
      const std::pair<int, int> voci[7] = {{0, r.PnCodCli1},  {1, r.PnCodCli2},  {2, r.PnCodCli3},
                                           {6, r.PnCodProd0}, {3, r.PnCodProd1}, {4, r.PnCodProd2},
                                           {5, r.PnCodProd3}};
      QStringList testi;
      for (int i = 0; i < 7; ++i)
        if (multi[static_cast<std::size_t>(i)])
          testi << TestoCategoria(voci[i].first, voci[i].second, visualizzaCodice);
      // With no tick set the text is empty, and the caller supplies AltroDoc for such keys.
      return testi.join(QStringLiteral(" + "));
    }
    // Time groupings end here too; they are grouped by date and need no text.
    default:
      return QString();
  }
}

QString EtichettaMostrataDocumenti(const QString& etichetta, int k, const RecArchivio* controparti,
                                   bool visualizzaCodice) {
  if (etichetta.isEmpty() || (k != RaggrControparteDoc && k != RaggrArticoloDoc)) return etichetta;
  bool ok = false;
  // A label that is no plain number, such as AltroDoc itself, is already text and stays as it is.
  const int codice = etichetta.toInt(&ok);
  if (!ok) return etichetta;
  // A name not found (a counterpart no longer registered) would leave the row without a
  // label, and a row without a label is not a group of the table: it reads "0 - Altro".
  auto oAltro = [](const QString& testo) { return testo.isEmpty() ? AltroDoc : testo; };
  if (k == RaggrControparteDoc) return oAltro(TestoCampoCodice(controparti, codice, 1));
  // These are the two marks set while reading the rows; other codes up to 0 name no article and
  // fall under AltroDoc.
  if (codice == -1) return QStringLiteral("2 - Senza Codice Articolo");
  if (codice == -2) return QStringLiteral("1 - Codice Articolo Cancellato");
  if (codice <= 0) return AltroDoc;
  // Showing the code needs the article element itself, so it is looked up first; the archive
  // pointer is tested because PE is read through it.
  if (visualizzaCodice) {
    const ELEM* e =
        ArchivioArticoli != nullptr ? CercaElementoCodice(ArchivioArticoli->PE, codice) : nullptr;
    return oAltro(CodiceDescrArticolo(ArchivioArticoli, e));
  }
  return oAltro(TestoCampoCodice(ArchivioArticoli, codice, 3));
}

// When adding to earlier figures nothing is touched: the table keeps its totals, and the grouping
// and filters stay those its keys were made with.
void PreparaRaggruppamentoDocumenti(const ParametriAnalisiDocumenti& p, StatoAnalisiDocumenti& s) {
  if (p.sommaPrecedenti) return;
  s.tabella.Azzera();
  // A number outside 1 to 22 falls back to grouping by month.
  s.raggruppamento = p.raggruppamento >= 1 && p.raggruppamento <= NumRaggruppamentiDoc
                         ? p.raggruppamento
                         : RaggrMeseDoc;
  s.filtriCategorie = p.filtriCategorie;
}

// Grouping and category filters come from the state, not from p, so a run that adds to the table
// follows the choices of the first one. The caller must have run PreparaRaggruppamentoDocumenti
// before.
void RaggruppaNodiDocumenti(const ParametriAnalisiDocumenti& p, const StatoAnalisiDocumenti& s,
                            RaggruppatoreAnalisi& gruppi) {
  const int k = s.raggruppamento;
  PeriodoAnalisi periodo;
  periodo.giornoDa = p.scansione.giornoDa;
  periodo.meseDa = p.scansione.meseDa;
  periodo.annoDa = p.scansione.annoDa;
  periodo.giornoA = p.scansione.giornoA;
  periodo.meseA = p.scansione.meseA;
  periodo.annoA = p.scansione.annoA;
  RaggruppamentoTempo tempo{};
  const bool perTempo = RaggruppamentoTempoDoc(k, tempo);
  for (const RecListaCli& nodo : s.lista) {
    const REC_PNOTs& r = nodo.REC;
    // Category filters act here and not while reading, so movimenti and clienti also include rows
    // that they exclude.
    if (!PassaFiltriCategorie(r, s.filtriCategorie)) continue;
    if (perTempo) {
      gruppi.AggiungiTempo(tempo, r.PNG, r.PNM, r.PNA, periodo, r.PnNuovoCli, p.anno4Cifre,
                           r.PnImporto2);
    } else {
      const QString chiave = ChiaveGruppoAnalisi(
          TestoChiaveDocumenti(r, k, p.multiCategorie, p.visualizzaCodice), AltroDoc);
      gruppi.AggiungiEtichetta(chiave, r.PnImporto2);
    }
  }
}

// The table must be cleared before grouping, and compacting and dividing work on the finished
// totals. A divisor of 0 leaves the figures undivided.
void RaggruppaListaDocumenti(const ParametriAnalisiDocumenti& p, StatoAnalisiDocumenti& s) {
  PreparaRaggruppamentoDocumenti(p, s);
  RaggruppatoreAnalisi gruppi(s.tabella);
  RaggruppaNodiDocumenti(p, s, gruppi);
  CompattaTabellaAnalisi(s.tabella, p.togliVuote);
  if (p.dividi && p.divisore != 0) DividiTabellaAnalisi(s.tabella, p.divisore);
}

bool EseguiAnalisiDocumenti(const ParametriAnalisiDocumenti& p, StatoAnalisiDocumenti& s,
                            const AvanzamentoScansione& avanzamento) {
  // A stop leaves the old table, but the working list and the counters already belong to the
  // stopped run.
  s.interrotto = !LeggiListaDocumenti(p, s, avanzamento);
  if (s.interrotto) return false;
  RaggruppaListaDocumenti(p, s);
  return true;
}

QString NomeRaggruppamentoDocumenti(int k, bool vendita) {
  RaggruppamentoTempo tempo{};
  if (RaggruppamentoTempoDoc(k, tempo)) return NomeRaggruppamentoTempo(tempo);
  switch (k) {
    case 1:
      return QStringLiteral("Città");
    case 2:
      return QStringLiteral("Provincia");
    case 3:
      return QStringLiteral("Zona");
    case 12:
    case 13:
    case 14:
      // Groupings 12 to 14 give the types 0 to 2 and, further down, 16 to 18 give 3 to 5; these
      // must agree with the types in TestoChiaveDocumenti.
      return NomeTipoCategoria(k - 12);
    case 15:
      return NomeTipoCategoria(6);
    case 16:
    case 17:
    case 18:
      return NomeTipoCategoria(k - 13);
    case RaggrControparteDoc:
      return vendita ? NomeElementiClienti() : NomeElementiFornitori();
    case RaggrArticoloDoc:
      return NomeElementiArticoli();
    case RaggrMultiCategorieDoc:
      return QStringLiteral("Multi-categorie");
    default:
      return QString();
  }
}

// Mirrors CifraDocumento: for document totals each calculation but Totale is named as taxable.
QString NomeMisuraDocumenti(FonteAnalisi fonte, CalcoloAnalisi calcolo) {
  if (fonte == FonteAnalisi::NumeroDocumenti) return QStringLiteral("Totale N. doc. emessi");
  if (fonte == FonteAnalisi::TotaleDocumento)
    return calcolo == CalcoloAnalisi::Totale ? QStringLiteral("Totale doc.")
                                             : QStringLiteral("Totale imponibile doc.");
  switch (calcolo) {
    case CalcoloAnalisi::Imponibile:
      return QStringLiteral("Totale imponibile dett.");
    case CalcoloAnalisi::Totale:
      return QStringLiteral("Totale dettaglio");
    case CalcoloAnalisi::Quantita:
      return QStringLiteral("Totale quantità dett.");
    case CalcoloAnalisi::Margine:
      return QStringLiteral("Totale margine");
  }
  return QString();
}

int CodiceFormatoMisuraDocumenti(FonteAnalisi fonte, CalcoloAnalisi calcolo) {
  if (fonte == FonteAnalisi::NumeroDocumenti) return 1;
  // The quantity format needs the row source as well, since on document totals the figure remains
  // an amount.
  if (fonte == FonteAnalisi::Dettaglio && calcolo == CalcoloAnalisi::Quantita)
    return CodFormatoQuantita;
  return CodFormatoImporti;
}

// Label groupings have no fixed series and give 0.
int LunghezzaSerieDocumenti(int k) {
  RaggruppamentoTempo tempo = RaggruppamentoTempo::Mese;
  return RaggruppamentoTempoDoc(k, tempo) ? ValoriSerieTempo(tempo) : 0;
}

int RiempiGrigliaDocumenti(platform::ModelloGriglia& griglia, const StatoAnalisiDocumenti& s,
                           const ParametriAnalisiDocumenti& p) {
  const bool vendita = DocDiVendita(p.scansione.tipo);
  const RecArchivio* controparti = vendita ? ArchivioClienti : ArchivioFornitori;
  // Works on a copy: the state's table must keep the codes as keys, or a later run adding to it
  // would not find its groups again. Slots are numbered from 1.
  TabellaAnalisi mostrata = s.tabella;
  if (s.raggruppamento == RaggrControparteDoc || s.raggruppamento == RaggrArticoloDoc) {
    const int n = mostrata.NumeroSlot();
    for (int i = 1; i <= n; ++i)
      mostrata.etichetta[static_cast<std::size_t>(i)] =
          EtichettaMostrataDocumenti(mostrata.etichetta[static_cast<std::size_t>(i)],
                                     s.raggruppamento, controparti, p.visualizzaCodice);
  }
  ParametriAnalisiDocumenti eseguiti = p;
  // The captions have to follow the grouping that was run, not the one now in p: if the table is
  // by article, the measure is named as a row figure even when p asks for months.
  eseguiti.raggruppamento = s.raggruppamento;
  const FonteAnalisi fonte = FonteEffettiva(eseguiti);
  return RiempiGrigliaAnalisi(
      griglia, mostrata, NomeRaggruppamentoDocumenti(s.raggruppamento, vendita),
      NomeMisuraDocumenti(fonte, p.calcolo), CodiceFormatoMisuraDocumenti(fonte, p.calcolo));
}

}  // namespace qo::analisi_doc
