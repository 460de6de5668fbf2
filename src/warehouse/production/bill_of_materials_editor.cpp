/*
 * Moves a bill of materials between the editor's grid, the shared ListaDistinta and the stored
 * files, and keeps its costs and weights worked out. ListaInGrigliaDistinta fills the grid,
 * ControllaCellaDistinta completes or reformats cells as they are edited, and
 * GrigliaInListaDistinta rebuilds the list from the rows. SalvaDistintaEditor joins these steps:
 * it rebuilds the list, recalculates the product when the preferences ask for it, and writes
 * either a document row's bill or the article's own. Components start at grid row 1, and a row
 * without a code is not saved.
 */
#include "warehouse/production/bill_of_materials_editor.h"

#include "documents/store/bill_of_materials_archive.h"
#include "documents/store/document_articles.h"
#include "documents/store/row_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/files/chained_records.h"
#include "foundation/files/logs.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/percentages.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/tables/grid_helpers.h"
#include "registry/values/article_prices.h"
#include "registry/values/field_queries.h"
#include "registry/windows/search_window.h"
#include "warehouse/article_info.h"
#include "warehouse/goods_settings/article_row_cells.h"

#include <algorithm>
#include <cmath>

namespace qo {

// Formatted total cost from the last save that recalculated; a save without recalculation leaves
// the earlier text.
QString CostoTotaleDistinta;
RiportoDistinta RiportoDistintaBase;

void AzzeraStatoEditorDistinta() {
  CostoTotaleDistinta.clear();
  RiportoDistintaBase = RiportoDistinta{};
}

// riga selects between two independent sets of settings, so a choice made in one mode does not
// affect the other.
PreferenzeDistinta PreferenzeModoDistinta(bool riga) {
  PreferenzeDistinta p;
  if (riga) {
    p.costo = ProduzioneCosto2;
    p.digitaFino = ProduzioneDigitaFino2;
    p.aggiornaProdotto = ProduzioneCostoUltimoPf2Ok;
    p.aggiornaCosti = ProduzioneCostoMp2Ok;
    p.prezzoRicarico = ProduzionePrezzoRicaricoOk;
    p.cambioColore = ProduzioneCambioColore2Ok;
    p.ricercaInvio = ProduzioneRicercaInvio2Ok;
  } else {
    p.costo = ProduzioneCosto;
    p.digitaFino = ProduzioneDigitaFino;
    p.aggiornaProdotto = ProduzioneCostoUltimoPfOk;
    p.aggiornaCosti = ProduzioneCostoMpOk;
    // This mode has no stored setting for it, and MemorizzaPreferenzeDistinta accordingly drops
    // the value when riga is false.
    p.prezzoRicarico = false;
    p.cambioColore = ProduzioneCambioColoreOk;
    p.ricercaInvio = ProduzioneRicercaInvioOk;
  }
  // Brings stored values back into range: costo picks one of the three fields in
  // CostoArticoloDistinta, and digitaFino may not exceed ColonneDistinta - 2.
  p.costo = std::clamp(p.costo, 0, 2);
  p.digitaFino = std::clamp(p.digitaFino, 0, ColonneDistinta - 2);
  return p;
}

// Mirrors PreferenzeModoDistinta and stores the values as given, since the limits are applied when
// they are read. A preference added to one function must be added to the other, in both branches.
void MemorizzaPreferenzeDistinta(bool riga, const PreferenzeDistinta& p) {
  if (riga) {
    ProduzioneCosto2 = p.costo;
    ProduzioneDigitaFino2 = p.digitaFino;
    ProduzioneCostoUltimoPf2Ok = p.aggiornaProdotto;
    ProduzioneCostoMp2Ok = p.aggiornaCosti;
    ProduzionePrezzoRicaricoOk = p.prezzoRicarico;
    ProduzioneCambioColore2Ok = p.cambioColore;
    ProduzioneRicercaInvio2Ok = p.ricercaInvio;
  } else {
    ProduzioneCosto = p.costo;
    ProduzioneDigitaFino = p.digitaFino;
    ProduzioneCostoUltimoPfOk = p.aggiornaProdotto;
    ProduzioneCostoMpOk = p.aggiornaCosti;
    ProduzioneCambioColoreOk = p.cambioColore;
    ProduzioneRicercaInvioOk = p.ricercaInvio;
  }
}

namespace {

// An empty cell counts as 0 and is no error. Callers pass the same flag for a whole grid, so they
// can give one message at the end.
double NumeroCella(const platform::Griglia& g, int colonna, int riga, int formato, bool& errore) {
  const QString testo = g.Cella(colonna, riga).trimmed();
  if (testo.isEmpty()) return 0.0;
  return ConvertiRealeFlag(testo, formato, errore);
}

}  // namespace

// Choices 0, 1 and 2 read article fields 28, 52 and 31; a choice outside the range takes the
// nearest end, so 5 reads field 31.
double CostoArticoloDistinta(const ELEM* articolo, int scelta) {
  static constexpr int campi[] = {28, 52, 31};
  const int campo = campi[std::clamp(scelta, 0, 2)];
  return ConvertiReale(TestoCampoArticolo(articolo, campo), CodFormatoCosti);
}

// Weights come from article field 48, so the cells are read and written in that field's format.
int FormatoPesoDistinta() {
  return CodFormatoCampoNumArticoli(48, 13);
}

// Only the code and description columns decide where the bill ends, so figures typed further down
// do not enter the totals, the list or the copied rows.
int UltimaRigaDistinta(const platform::Griglia& g) {
  return platform::UltimaRigaPiena(g, ColDbCodice, ColDbDescrizione);
}

// Rewrites each row's total and returns the sums. A cost of 2, a quantity of 3 and a scrap factor
// of 1.1 give a row cost of 6.6, while a unit weight of 0.5 adds 1.5: scrap raises the cost but
// not the weight. With aggiorna, cost and weight are first taken again from the registry.
TotaliDistinta CalcolaCostiDistinta(platform::Griglia& g, bool aggiorna, const ELEM* prodotto,
                                    int sceltaCosto) {
  TotaliDistinta t;
  bool errore = false;
  const int ultima = UltimaRigaDistinta(g);
  for (int r = 1; r <= ultima; ++r) {
    if (aggiorna) {
      const QString codice = g.Cella(ColDbCodice, r).trimmed();
      // A row with no code, or with a code not found, keeps the cost and weight typed in it and
      // still counts in the totals.
      const ELEM* articolo = codice.isEmpty() ? nullptr : CercaArticoloCodice(codice, 1);
      if (articolo != nullptr && articolo == prodotto)
        MostraErrore(QStringLiteral("Articolo Composto da se stesso"));
      if (articolo != nullptr) {
        g.ImpostaCella(
            ColDbCosto, r,
            FormattaNumero(CodFormatoCosti, true, CostoArticoloDistinta(articolo, sceltaCosto)));
        // A unit already typed is kept, unlike the cost and the weight, which are overwritten.
        if (g.Cella(ColDbUnita, r).trimmed().isEmpty())
          g.ImpostaCella(ColDbUnita, r, TestoCampoArticolo(articolo, 4));
        g.ImpostaCella(ColDbPeso, r, TestoCampoArticolo(articolo, 48));
      }
    }
    const double q = NumeroCella(g, ColDbQuantita, r, CodFormatoQuantita, errore);
    const double w = FattorePerc(NumeroCella(g, ColDbSfrido, r, CodFormatoPerc, errore));
    // Read back from the cell even when it was refreshed just above, so the totals follow the
    // figure as formatted in the grid.
    const double c = NumeroCella(g, ColDbCosto, r, CodFormatoCosti, errore);
    const double peso = NumeroCella(g, ColDbPeso, r, FormatoPesoDistinta(), errore);
    const double costoRiga = c * q * w;
    g.ImpostaCella(ColDbCostoTotale, r, FormattaNumero(CodFormatoCosti, true, costoRiga));
    // The unformatted product is added, so the total may differ slightly from the sum of the row
    // totals shown.
    t.costo += costoRiga;
    t.peso += q * peso;
  }
  SegnalaDatiErrati(errore, QString());
  return t;
}

void ListaInGrigliaDistinta(platform::Griglia& g) {
  platform::AggiornamentoGriglia blocco(g);
  // One heading row, the components and 300 free rows: 5 components give 306 rows, numbered 1 to
  // 305.
  g.setRowCount(static_cast<int>(ListaDistinta.size()) + 300 + 1);
  platform::SvuotaRigheGriglia(g, 1);
  for (int r = 1; r < g.rowCount(); ++r) g.ImpostaCella(ColDbNumero, r, QString::number(r));
  int r = 1;
  for (const ArtcDbase& n : ListaDistinta) {
    const RecArtcDbase2v& c = n.Rec;
    g.ImpostaCella(ColDbCodice, r, c.CodArt);
    QString descrizione = TestoCampoArticolo(n.PArtc, 3);
    // The bracketed number is for display only: GrigliaInListaDistinta does not read the
    // description, so it cannot end up in the saved bill.
    if (ComandiRiservatiOk)
      descrizione =
          QLatin1Char('[') + QString::number(n.CodComp) + QStringLiteral("] ") + descrizione;
    g.ImpostaCella(ColDbDescrizione, r, descrizione);
    // Formula3 holds two columns split at the first bar: "2*3|ab" shows the formula "2*3" and the
    // reference "ab". Without a bar the whole text is the formula; further bars stay in the
    // reference.
    const qsizetype barra = c.Formula3.indexOf(QLatin1Char('|'));
    g.ImpostaCella(ColDbFormula, r, (barra < 0 ? c.Formula3 : c.Formula3.left(barra)).toUpper());
    g.ImpostaCella(ColDbRiferimento, r, barra < 0 ? QString() : c.Formula3.mid(barra + 1));
    g.ImpostaCella(ColDbQuantita, r, FormattaNumero(CodFormatoQuantita, true, c.Qta));
    g.ImpostaCella(ColDbSfrido, r, FormattaNumero(CodFormatoPerc, true, c.Sfrido));
    g.ImpostaCella(ColDbUnita, r, c.UM3);
    g.ImpostaCella(ColDbCosto, r, FormattaNumero(CodFormatoCosti, true, c.Costo));
    g.ImpostaCella(ColDbPeso, r, TestoCampoArticolo(n.PArtc, 48));
    g.ImpostaCella(ColDbRifDoc, r, InteroTestoVuoto(c.TipoPdp));
    ++r;
  }
}

// Replaces the shared list with the rows of the grid. Rows with only a description are skipped,
// and gaps between components disappear. Row totals and weights are not carried over; the weight
// is read from the article when the grid is next filled.
void GrigliaInListaDistinta(const platform::Griglia& g) {
  SvuotaListaDistinta();
  bool errore = false;
  const int ultima = UltimaRigaDistinta(g);
  for (int r = 1; r <= ultima; ++r) {
    const QString codice = g.Cella(ColDbCodice, r).trimmed().toUpper();
    if (codice.isEmpty()) continue;
    ArtcDbase n;
    n.Rec.CodArt = codice;
    n.Rec.Qta = NumeroCella(g, ColDbQuantita, r, CodFormatoQuantita, errore);
    n.Rec.Sfrido = NumeroCella(g, ColDbSfrido, r, CodFormatoPerc, errore);
    // The bar is written even when both parts are empty, so ListaInGrigliaDistinta can split the
    // text at the same place.
    n.Rec.Formula3 = g.Cella(ColDbFormula, r).trimmed() + QLatin1Char('|') +
                     g.Cella(ColDbRiferimento, r).trimmed();
    n.Rec.UM3 = g.Cella(ColDbUnita, r).trimmed();
    n.Rec.Costo = NumeroCella(g, ColDbCosto, r, CodFormatoCosti, errore);
    const QString tipo = g.Cella(ColDbRifDoc, r).trimmed();
    const int pdp = tipo.isEmpty() ? 0 : ConvertiInteroFlag(tipo, errore);
    // Limited before the cast to 8 bits: 300 is stored as 250, where a bare cast would wrap it to
    // 44.
    n.Rec.TipoPdp = static_cast<std::uint8_t>(std::clamp(pdp, 0, 250));
    n.PArtc = CercaArticoloCodice(codice, 1);
    ListaDistinta.push_back(n);
  }
  SegnalaDatiErrati(errore, QString());
}

// Fills a row from an article, replacing code, description, cost, unit and weight. A quantity
// already typed is kept and an empty one becomes 1. A null article leaves the row untouched, which
// lets callers pass the result of a failed search.
void CompilaRigaComponente(platform::Griglia& g, int riga, const ELEM* articolo, int sceltaCosto) {
  if (articolo == nullptr) return;
  const QString codice = TestoCampoArticolo(articolo, 1);
  g.ImpostaCella(ColDbCodice, riga, codice);
  g.ImpostaCella(ColDbDescrizione, riga, TestoCampoArticolo(articolo, 3));
  g.ImpostaCella(
      ColDbCosto, riga,
      FormattaNumero(CodFormatoCosti, true, CostoArticoloDistinta(articolo, sceltaCosto)));
  g.ImpostaCella(ColDbUnita, riga, TestoCampoArticolo(articolo, 4));
  g.ImpostaCella(ColDbPeso, riga, TestoCampoArticolo(articolo, 48));
  if (g.Cella(ColDbQuantita, riga).trimmed().isEmpty())
    g.ImpostaCella(ColDbQuantita, riga, FormattaNumero(CodFormatoQuantita, true, 1.0));
  // Worth a warning because the row looks complete, yet GrigliaInListaDistinta skips rows without
  // a code.
  if (codice.trimmed().isEmpty()) AvvisaArticoloSenzaCodice();
}

namespace {

void RiformattaCella(platform::Griglia& g, int colonna, int riga, int formato) {
  const QString testo = g.Cella(colonna, riga).trimmed();
  // An empty cell stays empty and is not turned into a formatted number.
  if (testo.isEmpty()) return;
  QString risultato;
  RiformattaNumeroAvvisa(testo, formato, risultato);
  g.ImpostaCella(colonna, riga, risultato);
}

}  // namespace

// Completes the cell, then acts by column: code and description look up an article and fill the
// row, numeric columns are reformatted, and a formula sets the quantity. The cost preference in p
// decides which cost a found article brings in.
void ControllaCellaDistinta(platform::Griglia& g, int colonna, int riga, bool tastoDigitato,
                            const PreferenzeDistinta& p, const ELEM* /*prodotto*/) {
  CompletaCellaGrigliaJv(g, colonna, riga, 1);
  RecArchivio* a = ArchivioArticoli;
  switch (colonna) {
    case ColDbCodice: {
      if (a == nullptr) break;
      // A row that has a description is already resolved. Looking it up again without a typed key
      // would overwrite a cost changed by hand.
      if (!g.Cella(ColDbDescrizione, riga).trimmed().isEmpty() && !tastoDigitato) break;
      const QString codice = NormalizzaCodiceLetto(g.Cella(ColDbCodice, riga));
      if (codice.trimmed().isEmpty()) break;
      ELEM* articolo = nullptr;
      // The direct lookup comes first and the selection is opened only if it fails. If both fail,
      // articolo stays null and the row is left as it is.
      if (CercaArticoloLetto(codice))
        articolo = ArticoloScelto();
      else if (SelezionaElementoCodice(a, codice, true, false))
        articolo = ArticoloScelto();
      CompilaRigaComponente(g, riga, articolo, p.costo);
      break;
    }
    case ColDbDescrizione: {
      if (a == nullptr) break;
      // Unless ricercaInvio is on, a row with a code keeps its article, so its description can be
      // edited without a new search.
      if (!p.ricercaInvio && !g.Cella(ColDbCodice, riga).trimmed().isEmpty()) break;
      const QString testo = g.Cella(ColDbDescrizione, riga).trimmed();
      if (testo.isEmpty()) break;
      // Drops the element left by an earlier choice before searching by description.
      a->PElemtr = nullptr;
      if (SelezionaElementoCodice(a, testo, false, false))
        CompilaRigaComponente(g, riga, ArticoloScelto(), p.costo);
      break;
    }
    case ColDbQuantita:
      RiformattaCella(g, colonna, riga, CodFormatoQuantita);
      break;
    case ColDbCosto:
      RiformattaCella(g, colonna, riga, CodFormatoCosti);
      break;
    case ColDbPeso:
      RiformattaCella(g, colonna, riga, FormatoPesoDistinta());
      break;
    case ColDbRifDoc: {
      const QString testo = g.Cella(colonna, riga).trimmed();
      if (!testo.isEmpty())
        g.ImpostaCella(colonna, riga, QString::number(ConvertiInteroAvvisa(testo)));
      break;
    }
    case ColDbFormula: {
      const QString testo = g.Cella(colonna, riga).trimmed().toUpper();
      g.ImpostaCella(colonna, riga, testo);
      // Without a formula the quantity typed by hand stays; otherwise it is replaced by the value
      // obtained from the formula, which remains in its own cell.
      if (testo.isEmpty()) break;
      QString quantita;
      RiformattaNumeroAvvisa(testo, CodFormatoQuantita, quantita);
      g.ImpostaCella(ColDbQuantita, riga, quantita);
      break;
    }
    case ColDbUnita:
      g.ImpostaCella(colonna, riga, g.Cella(colonna, riga).trimmed());
      break;
    default:
      break;
  }
}

// Returns one flat list with a fixed number of texts for each component, from the code column to
// the last. Empty cells are included, because IncollaListaDistinta finds the columns by position
// alone.
QStringList RigheListaDistinta(const platform::Griglia& g) {
  QStringList righe;
  const int ultima = UltimaRigaDistinta(g);
  for (int r = 1; r <= ultima; ++r) {
    if (g.Cella(ColDbCodice, r).trimmed().isEmpty()) continue;
    for (int c = ColDbCodice; c < ColonneDistinta; ++c)
      righe << PulisciControlli(g.Cella(c, r)).trimmed();
  }
  return righe;
}

// Appends the texts made by RigheListaDistinta below the last filled row, leaving the existing
// components in place.
void IncollaListaDistinta(platform::Griglia& g, const QStringList& righe) {
  platform::AggiornamentoGriglia blocco(g);
  int r = UltimaRigaDistinta(g) + 1;
  // Must equal the number of texts RigheListaDistinta writes for a row, which holds as long as
  // ColDbCodice is column 1.
  constexpr int perRiga = ColonneDistinta - 1;
  for (qsizetype i = 0; i < righe.size(); i += perRiga, ++r) {
    // Keeps at least 100 rows from the insertion point to the end: with 306 rows and r at 207 only
    // 99 remain, so the grid grows to 607 and rows 306 to 606 get their numbers.
    if (g.rowCount() - r < 100) {
      const int prima = g.rowCount();
      g.setRowCount(prima + 301);
      for (int n = prima; n < g.rowCount(); ++n) g.ImpostaCella(ColDbNumero, n, QString::number(n));
    }
    // If the list ends in the middle of a row, the remaining cells are emptied.
    for (int c = 0; c < perRiga; ++c)
      g.ImpostaCella(ColDbCodice + c, r, i + c < righe.size() ? righe[i + c] : QString());
  }
}

// Returns whether the bill was stored; without a product it returns false and touches neither the
// list nor the files. An empty list is still saved, but skips the recalculation, so the product
// keeps its cost and weight.
bool SalvaDistintaEditor(platform::Griglia& g, EditDistinta& e, const PreferenzeDistinta& p,
                         const QString& caption, bool log) {
  if (e.prodotto == nullptr) return false;
  GrigliaInListaDistinta(g);
  if (p.aggiornaProdotto && !ListaDistinta.empty()) {
    // The list is kept aside while the registry is read and written.
    std::vector<ArtcDbase> lista = ListaDistinta;
    const TotaliDistinta t = CalcolaCostiDistinta(g, p.aggiornaCosti, e.prodotto, p.costo);
    // Only the article's own bill updates the product's production costs. For a document row the
    // total goes just to CostoTotaleDistinta, while the weight in field 48 is written in both
    // cases.
    if (!e.riga) AggiornaCostiProduzione(e.archivio, e.prodotto, t.costo);
    CostoTotaleDistinta = FormattaNumero(CodFormatoCosti, true, t.costo);
    AggiornaCampoElementoNum(e.prodotto, e.archivio, 48,
                             FormattaNumero(FormatoPesoDistinta(), true, t.peso));
    // Put back before saving, because the code below tests and stores the shared ListaDistinta.
    ListaDistinta = std::move(lista);
  }
  bool ok = true;
  if (e.riga) {
    // A copy starts from the end-of-chain marker and not from the reference it came with, so the
    // records of the source row are not taken over.
    if (e.copiaAlSalvataggio) e.riferimento = FineCatenaRecord;
    SalvaListaDistinta(e.riferimento, NomeFileDistinta(EstensioneDistintaDoc()),
                       e.prodotto->CodiceInt, &ok);
  } else {
    // Field 59 records whether the article has a bill, "S" or "N", and is written only if the
    // archive has that field active.
    if (CampoAttivoValido(e.archivio, 59))
      AggiornaCampoElementoNum(e.prodotto, e.archivio, 59,
                               ListaDistinta.empty() ? QStringLiteral("N") : QStringLiteral("S"));
    ok = SalvaDistintaArticolo(e.prodotto->CodiceInt);
  }
  // Depends on log alone; the caller learns from the returned value whether the save succeeded.
  if (log) ScriviLog(LogPrimaNotaMagazzino, QStringLiteral("Mod. ") + caption, 0);
  return ok;
}

}  // namespace qo
