/*
 * Turns what is typed or picked in the rows grid into finished document rows. Leaving a cell leads
 * to ConvalidaCella, which copies the row's cells, has the engine functions at the end normalise
 * and recompute the copy, and writes back what differs. A typed code or a registry search leads to
 * ImmettiCodiceArticolo, which fills one row per selected article from values gathered by
 * ArticoloPerRigaDi. The engine functions work on cell copies and callbacks, while the functions
 * before them handle cursor, windows and totals panel. The current article, the remembered cell
 * and the repetition letters are shared state, so the order of calls matters.
 */
#include "document_lines/entry/line_entry.h"

#include "document_header/current_document.h"
#include "document_header/header_editor_window.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/editor/under_stock_window.h"
#include "document_lines/entry/article_lookups.h"
#include "document_lines/entry/row_formulas.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/grid/rows_grid_painting.h"
#include "document_lines/prices/row_prices.h"
#include "document_lines/saving/editing_loop.h"
#include "document_lines/totals/editor_totals.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/row_codes.h"
#include "documents/store/texts/header_texts.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/registry_names.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/row_cells.h"
#include "registry/values/article_prices.h"
#include "registry/values/field_queries.h"
#include "registry/values/preset_values.h"
#include "registry/values/value_checks.h"
#include "registry/windows/categories.h"
#include "registry/windows/record_editor_window.h"
#include "registry/windows/search_window.h"

namespace qo {

// 0 at the start, 1 once a code cell has been validated, 2 once an article has filled a row while
// DigitaDescrizione is off. AvanzaCursoreDettaglio reads the 2 to jump past the description.
int StatoCodiceDigitato = 0;
// Keys of the columns the next filled row takes from the row above. The default-quantity functions
// set them from article field 88, and RiempiRigaDaArticolo uses them and clears them.
QString LettereRipetizione;
// Article field 42 while the discount type is 4 or 5, otherwise -1, which marks that no reference
// quantity was read.
double QuantitaRiferimento = -1.0;
// Every code filled in is appended here followed by "|", also an empty one, so two articles A and
// B leave "A|B|".
QString CodiciImmessi;

namespace {

// Set while the cursor is moved by the engine itself.
bool SenzaEventi = false;
// An article of the last fill had no code.
bool ArticoloSenzaCodice = false;
// Rows the grid keeps below the row being filled, and the rows it grows by.
constexpr int RigheRiservaRiempimento = 15;
// Growth is larger than the reserve so that a long fill does not extend the grid at each row. With
// 100 rows, row 86 is the first to need room (86 + 15 = 101), and it passes 101 and 236 to the
// extension.
constexpr int RigheAggiuntaRiempimento = 150;

// A cell's text changed since the cursor arrived in it.
bool CellaRicordataCambiata() {
  // Without a remembered row of 1 or more the answer is false and the grid is not read. Row 0
  // holds the column titles and never counts as edited.
  const CellaRicordata& c = UltimaCellaDettaglio;
  return c.riga >= 1 && c.colonna >= 0 && GrigliaDettaglio().Cella(c.colonna, c.riga) != c.testo;
}

QString TestoCategoria(int tipo, const QString& valore) {
  return CategoriaNumNomeDaTesto(tipo, valore);
}

}  // namespace

// Must reset the file-local flags together with the shared values, or a new editing session would
// start with the previous one's cursor suppression or missing-code warning.
void AzzeraStatoImmissioneRighe() {
  StatoCodiceDigitato = 0;
  LettereRipetizione.clear();
  QuantitaRiferimento = -1.0;
  CodiciImmessi.clear();
  SenzaEventi = false;
  ArticoloSenzaCodice = false;
}

namespace {

// The changed cells of row riga written by the window.
void ScriviCelleRiga(const CelleRigaDettaglio& prima, const CelleRigaDettaglio& dopo, int riga) {
  // Cells that were not read are equal in both copies, so they never count as changed and a
  // partial read cannot blank them in the grid.
  const ModificaCelleRiga m = CelleCambiate(prima, dopo, riga);
  if (!ModificaVuota(m)) ApplicaModificaCelleRiga(m);
}

// What the finished cell's column sets off beyond its row's cells: the registry searched, the
// quantity discounts and price tables, the amount turned back, the long-description window.
// Each reads and writes the grid's row itself.
void SeguiCellaDigitata(SeguitoCella seguito, int riga, const QString& testo,
                        const CelleRigaDettaglio& celle, const ParametriCella& p) {
  // The cursor must be on riga here: the code search and the article fill take their row from the
  // grid's current row, not from this parameter.
  switch (seguito) {
    case SeguitoCella::CercaCodice:
      CercaCodiceDigitato(testo);
      break;
    case SeguitoCella::Descrizione: {
      if (p.ricercaDescrizione && celle.codice.trimmed().isEmpty() && !testo.trimmed().isEmpty() &&
          CercaArticoloTesto(ArchivioArticoli, testo, false, p.vendita))
        ImmettiCodiceArticolo(false, false);
      // Read again because the search just above may have replaced the description with the
      // article's. The width test then applies to what the row really holds.
      const QString descrizione = FinestraDettaglio().CelleRiga(riga, CellaDescrizione).descrizione;
      if (p.larghezzaDescrizione > 15 && descrizione.size() > p.larghezzaDescrizione)
        DescrizioneLungaRighe(true, false, descrizione);
      break;
    }
    case SeguitoCella::ScontoQuantita:
      if (p.tipoSconto == 5)
        ScontoQuantitaFisse(riga);
      else if (p.tipoSconto == 4)
        ScontoQuantitaArticolo(riga);
      // A new quantity re-prices only a row priced by a price table by quantity.
      if (p.tabellaPrezzi) RicalcolaPrezzoRigaTabella(riga);
      break;
    case SeguitoCella::ImportoDigitato:
      ApplicaImportoRiga(riga);
      break;
    case SeguitoCella::Nessuno:
      break;
  }
}

}  // namespace

// Validates one finished cell. The order is fixed: normalise the cell, run its follow-up on the
// grid, read the row again, conclude the row, write the differences, copy the row into the
// document, then refresh the totals. Nothing happens when the rows are not shown, the grid or
// document cannot be edited, or the position is a title row or fixed column.
void ConvalidaCella(int colonna, int riga, bool aggiorna) {
  TFormMfat3& f = FinestraDettaglio();
  if (!f.DettaglioMostrato() || !GrigliaDettaglio().Modifica() || !DocModificabileOk || riga < 1 ||
      colonna < 1)
    return;

  // Only a text that differs from the one found on arrival marks the rows as modified. The
  // validation below still runs on an unchanged cell.
  if (UltimaCellaDettaglio.colonna == colonna && UltimaCellaDettaglio.riga == riga &&
      CellaRicordataCambiata())
    SegnaDettaglioModificato(true);
  const CellaRiga cella = CellaDellaColonna(colonna);
  // A column the row's cells do not hold is only completed.
  if (cella.campo == CampoRiga::Nessuno)
    CompletaCellaGrigliaJv(GrigliaDettaglio(), colonna, riga, 1);
  ParametriCella p = ParametriCellaAttuali();
  // ParametriCellaAttuali leaves this option at its default, so it is read here and only for the
  // one column that uses it.
  if (cella.campo == CampoRiga::Descrizione)
    p.ricercaDescrizione = f.LeggiOpzioniDettaglio().ricercaDescrizione;

  // The row's cells read once (those the check may read or write); the engine completes and
  // normalises the finished cell.
  unsigned lette = CelleRicalcolo(p.ricalcolo) | BitCellaRiga(cella) | CellaCodice |
                   CellaDescrizione | CellaQuantita | CellaSconto | CellaPrezzo | CellaImporto |
                   CellaIva | CellaUnita;
  // The cost cell joins the read when the recomputation uses it. When the cost is the edited cell
  // itself, its own bit has already brought it in.
  if (p.ricalcolo.costoNetto) lette |= CellaCosto;
  // prima stays as read while celle is worked on. The difference between the two is what gets
  // written.
  CelleRigaDettaglio prima = f.CelleRiga(riga, lette);
  CelleRigaDettaglio celle = prima;
  const unsigned bit = BitCellaRiga(cella);
  // Gives the completion the other rows of this column on request, so they are read from the grid
  // only if it asks for them.
  const ColonnaCella colonnaCella{GrigliaDettaglio().rowCount(), [&f, cella, bit](int r) {
                                    return TestoCellaRiga(f.CelleRiga(r, bit), cella);
                                  }};
  const EsitoCellaDigitata esito = NormalizzaCellaRiga(cella, riga, celle, colonnaCella, p);
  // A wrong number is reported but its text stays in the cell, where it can be corrected.
  for (const QString& t : esito.numeriErrati)
    ErroreTreParti(QStringLiteral("Valore numerico errato ("), t, QStringLiteral(")"));
  // Taken after normalising, so a follow-up searches with the completed text and not with the raw
  // typing.
  const QString testo = TestoCellaRiga(celle, cella);
  if (cella.campo == CampoRiga::Codice) {
    RigaPannelloMostrata = 0;
    StatoCodiceDigitato = 1;
  }
  // A follow-up works on the grid's row: it gets the cell as completed, and the row is read
  // again after it.
  if (esito.seguito != SeguitoCella::Nessuno) {
    // The follow-ups read the grid, not celle, so the completed cell has to be there before they
    // start.
    ScriviCelleRiga(prima, celle, riga);
    SeguiCellaDigitata(esito.seguito, riga, testo, celle, p);
    // Both copies restart from the grid. Keeping the old ones would recompute the row with the
    // quantity, price or discount it had before the follow-up changed them.
    prima = f.CelleRiga(riga, lette);
    celle = prima;
  }

  // The default VAT, the unit's transformation, the recomputation, the "-" description.
  const ContaConCodice conta = [&f, &celle, riga] {
    // Rows above are counted in the grid, but this row is counted from celle, whose code may not
    // be written yet.
    return f.RigheConCodiceFino(riga - 1) + (celle.codice.trimmed().isEmpty() ? 0 : 1);
  };
  // Holds a value only when the row was recomputed. Without one there are no large values to
  // check, no totals to refresh and no error to signal.
  const std::optional<RigaRicalcolata> ricalcolo = ConcludiCellaRiga(cella, riga, celle, p, conta);
  if (ricalcolo) ControllaValoriGrandi(ricalcolo->quantita, ricalcolo->importo);
  ScriviCelleRiga(prima, celle, riga);
  if (ricalcolo) {
    TotaliDaAggiornare = true;
    // The flag accumulates: a row that recomputes without error does not clear an error left by
    // another row.
    ErroreRigheDettaglio = ErroreRigheDettaglio || ricalcolo->errore;
    SegnalaDatiErrati(ricalcolo->errore, QString());
  }
  // The row as the cell left it goes into the document's row at once.
  ScriviRigaGrigliaInDocumento(riga);
  // The totals panel, when asked for and the totals changed.
  if (aggiorna && TotaliDaAggiornare) AggiornaPannelloDettaglio(TotaliDaAggiornare);
}

// Validates the cell under the cursor without waiting for the cursor to leave it. The totals panel
// is not refreshed here, so a caller that needs it must do so.
void ConvalidaCellaAttiva() {
  if (FormMfat3 == nullptr) return;
  platform::Griglia& g = GrigliaDettaglio();
  // The edit in progress is closed first, so that the grid cell holds the typed text when it is
  // validated.
  g.ConcludiModifica();
  ConvalidaCella(g.currentColumn(), g.currentRow(), false);
  // The remembered cell is reset so that the next cursor move does not validate the same change a
  // second time.
  AzzeraUltimaCella();
}

// Called when the cursor has already arrived in the new cell. If the cell left behind was changed,
// the cursor goes back to it for the validation, because the follow-ups act on the current row,
// and then returns to the cell chosen.
void CambioCellaAttiva() {
  platform::Griglia& g = GrigliaDettaglio();
  // A copy is needed: the code search resets UltimaCellaDettaglio and an article fill overwrites
  // it while the validation is still running.
  const CellaRicordata lasciata = UltimaCellaDettaglio;
  if (CellaRicordataCambiata()) {
    const int colonna = g.currentColumn();
    const int riga = g.currentRow();
    PosizionaCellaSenzaEventi(lasciata.colonna, lasciata.riga);
    ConvalidaCella(lasciata.colonna, lasciata.riga, true);
    // Restores the position saved before the validation, so an article fill that moved the cursor
    // does not override the cell the person chose.
    PosizionaCellaSenzaEventi(colonna, riga);
  }
  // The text on arrival becomes the reference for the next change test. It is read last, after the
  // validation may have rewritten this very cell.
  UltimaCellaDettaglio.colonna = g.currentColumn();
  UltimaCellaDettaglio.riga = g.currentRow();
  UltimaCellaDettaglio.testo = g.Cella(g.currentColumn(), g.currentRow());
}

// Moves the cursor with the flag raised, so that code asking PosizionamentoSenzaEventi during the
// move can tell it from a move by the person. This function takes column then row, while
// setCurrentCell takes row then column.
void PosizionaCellaSenzaEventi(int colonna, int riga) {
  SenzaEventi = true;
  GrigliaDettaglio().setCurrentCell(riga, colonna);
  SenzaEventi = false;
}

bool PosizionamentoSenzaEventi() {
  return SenzaEventi;
}

// Moves the cursor to the next cell to type in. With UltimaColonnaDigitata at 5, column 3 leads to
// column 4, and column 5 leads to the first non-fixed column of the next row. On the last row it
// stays. With a value of 0 or less the cursor does not move and only the totals may be refreshed.
void AvanzaCursoreDettaglio() {
  ConvalidaCellaAttiva();
  platform::Griglia& g = GrigliaDettaglio();
  const int s = UltimaColonnaDigitata;
  // Position read after the validation, which may have filled several articles and left the cursor
  // on the last of them.
  int colonna = g.currentColumn();
  const int riga = g.currentRow();
  if (s > 0) {
    // After an article fill the description is already there, so the step is counted from the
    // description column and lands on the one after it.
    if (s >= 3 && colonna == ColCodice() && StatoCodiceDigitato == 2) colonna = ColDescrizione();
    // A last typed column of 1 goes down a row each time, whatever column the cursor is in.
    if (colonna == s || colonna >= g.columnCount() - 1 || s == 1) {
      if (riga + 1 < g.rowCount()) g.setCurrentCell(riga + 1, g.ColonneFisse());
    } else {
      g.setCurrentCell(riga, colonna + 1);
    }
  } else if (ColonnaRicalcoloTotali(colonna)) {
    AggiornaPannelloDettaglio(TotaliDaAggiornare);
  }
}

void VaiNuovaRiga() {
  AvanzaCursoreDettaglio();
  if (!CaratteriGrandiAttivi()) return;
  platform::Griglia& g = GrigliaDettaglio();
  // First row after the used ones, held to the grid's last row. In a grid of 20 rows, 7 used rows
  // give row 8 and 19 used rows give row 19.
  const int riga = std::min(RigheUsateDettaglio() + 1, g.rowCount() - 1);
  if (riga >= 1) g.setCurrentCell(riga, ColCodice());
}

// Resolves a typed or scanned code in steps, each tried only when the one before finds nothing:
// direct look-up, registry search if the option is on, then a new article or the "New" mark. It
// works on the grid's current row.
void CercaCodiceDigitato(const QString& codice) {
  if (codice.trimmed().isEmpty()) return;
  const QString letto = NormalizzaCodiceLetto(codice);
  const OpzioniDettaglio o = FinestraDettaglio().LeggiOpzioniDettaglio();
  bool finestraMostrata = false;
  if (CercaArticoloLetto(letto)) {
    // The element found is passed on its own, so other articles still selected in the registry do
    // not fill further rows.
    ImmettiCodiceArticolo(false, false, ArchivioArticoli->PElemtr);
  } else if (o.ricercaCodice && CercaArticoloTesto(ArchivioArticoli, letto, true, DocDiVendita())) {
    ImmettiCodiceArticolo(false, false);
  } else {
    // A search that had results but ended without a choice leaves the row as it is. The option is
    // tested first because RicercaConRisultati is reset only when the search runs, and would
    // otherwise be left from an earlier one.
    finestraMostrata = o.ricercaCodice && RicercaConRisultati;
    if (!finestraMostrata) {
      if (o.nuovoProdotto) {
        NuovoArticoloDaCodice(letto);
      } else {
        // The row keeps the code as typed; it is marked as not in the registry (the error
        // beeps).
        const int riga = GrigliaDettaglio().currentRow();
        if (riga >= 1) {
          // Only the marker is set in this change. The cells stay unset, which keeps the typed
          // code and whatever else the row holds.
          ModificaCelleRiga m;
          m.celle.riga = riga;
          m.marca = QStringLiteral("New");
          ApplicaModificaCelleRiga(m);
        }
        ErroreTradotto(NomeElementoArticoli() + QStringLiteral(" non in anagrafica: ") + letto);
      }
    }
  }
  // Needed after a fill too, since ImmettiCodiceArticolo has just remembered a cell of its own.
  AzzeraUltimaCella();
}

// Selects in the registry the articles that match the text. True means there is a current element
// or at least one selected element to fill rows from. A missing registry or blank text gives
// false.
bool CercaArticoloTesto(RecArchivio* archivio, const QString& testo, bool campoCodice,
                        bool vendita) {
  if (archivio == nullptr || testo.trimmed().isEmpty()) return false;
  // Cleared before the search because CercaCodiceDigitato reads it after a false result, to tell a
  // search with results from one without.
  RicercaConRisultati = false;
  if (!SelezionaElementoCodice(
          archivio, testo, campoCodice,
          vendita && FinestraDettaglio().LeggiOpzioniDettaglio().soloQtaPositiva))
    return false;
  return archivio->PElemtr != nullptr || ContaSelezionati(archivio->PE) > 0;
}

// Opens the insertion of a new article with the code carried over as the options ask, then fills
// the row from it. If nothing is added, the row is not touched.
void NuovoArticoloDaCodice(const QString& codice) {
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr) return;
  const OpzioniDettaglio o = FinestraDettaglio().LeggiOpzioniDettaglio();
  const QString tenuto = o.riporta ? codice.trimmed() : QString();
  // Everything is deselected first, because the fill at the end takes every selected element and
  // must find only the new one.
  ImpostaSelezioneTutti(a->PE, false);
  const ELEM* ultimoPrima = UltimoElemento(a->PE);
  AzzeraValoriPreimpostati();
  if (!tenuto.isEmpty()) {
    const bool articolo = o.riportaArticolo;
    const bool barre = o.riportaBarre;
    const bool fornitore = o.riportaFornitore;
    if (articolo) AggiungiValore(tenuto, 1);
    if (barre) AggiungiValore(tenuto, 2);
    if (fornitore) AggiungiValore(tenuto, 14);
    // With no target field ticked, a text that passes the EAN check goes to field 2 and any other
    // to field 1.
    if (!articolo && !barre && !fornitore) AggiungiValore(tenuto, ControllaEan(tenuto) ? 2 : 1);
  }
  const bool controllo = a->DAT.ContrDuplInserOk;
  // The setting is switched off for this insertion only and put back right after, since it belongs
  // to the registry and outlives this call.
  a->DAT.ContrDuplInserOk = false;
  InserisciAnagrafica(a, true, false, nullptr, false, false);
  a->DAT.ContrDuplInserOk = controllo;
  ELEM* nuovo = UltimoElemento(a->PE);
  // The registry's last element tells whether the insertion took place: if it is still the one
  // from before, nothing was added.
  if (nuovo == nullptr || nuovo == ultimoPrima) return;
  a->PElemtr = nuovo;
  // The fill skips elements without this mark, so the new article has to be selected explicitly.
  nuovo->ValidoSel = true;
  ImmettiCodiceArticolo(false, false);
}

// Fills rows from the articles chosen in the search window. importa changes only the window's
// title, while rapida goes to the search as given.
void CercaArticoloRigaAttiva(bool importa, bool rapida) {
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr || !DocModificabileOk) return;
  QString titolo = NomeElementoArticoli();
  titolo += importa ? QStringLiteral(" da importare dall'archivio ") + a->NOME_ARCH7
                    : QStringLiteral(" da inserire");
  if (!RicercaElementi(a, titolo, false, true, true, true, true, rapida)) return;
  ImmettiCodiceArticolo(false, false);
}

// Ties the article chosen to a row that already has its own text. The fill runs with associa set,
// which keeps the row's quantity and VAT, and the row's former code is then handed over for the
// association.
void AssociaArticoloRiga() {
  RecArchivio* a = ArchivioArticoli;
  const int riga = GrigliaDettaglio().currentRow();
  if (a == nullptr || riga < 1 || !DocModificabileOk) return;
  const CelleRigaDettaglio celle =
      FinestraDettaglio().CelleRiga(riga, CellaCodice | CellaDescrizione);
  // Saved before the fill, which replaces the code cell with the chosen article's code.
  const QString precedente = celle.codice.trimmed();
  const QString titolo =
      QStringLiteral("Articolo da associare a \"") + celle.descrizione.trimmed() + QLatin1Char('"');
  if (!RicercaElementi(a, titolo, true, false, false, true, false, false)) return;
  ImmettiCodiceArticolo(false, true);
  AssociaCodiceFornitoreArticolo(precedente);
}

void ImmettiCodiceArticolo(bool riordino, bool associa) {
  ImmettiCodiceArticolo(riordino, associa, nullptr);
}

// Fills one row for each selected article, from the current row down, or from solo alone when
// given. Totals, focus and the modified mark are handled once at the end, not per article.
void ImmettiCodiceArticolo(bool riordino, bool associa, ELEM* solo) {
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr) return;
  platform::Griglia& g = GrigliaDettaglio();
  int riga = std::max(1, g.currentRow());
  int ultima = riga;
  ArticoloSenzaCodice = false;
  const auto riempi = [&](ELEM* e) {
    // A fill that is given up does not advance the row, so the next article takes the same row and
    // no gap is left.
    if (!RiempiRigaDaArticolo(e, riga, riordino, associa)) return;
    ultima = riga;
    ++riga;
  };
  if (solo != nullptr) {
    if (solo->ValidoSel) riempi(solo);
  } else {
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc)
      if (e->ValidoSel) riempi(e);
  }
  if (ultima < g.rowCount()) {
    // The cursor ends on the last row filled, in the column it was in, or in the code column when
    // it stood on a fixed one.
    PosizionaCellaSenzaEventi(g.currentColumn() < 1 ? ColCodice() : g.currentColumn(), ultima);
    // The text is remembered after the fill, so leaving this cell does not count as a change and
    // does not start another code search.
    UltimaCellaDettaglio = {g.currentColumn(), ultima, g.Cella(g.currentColumn(), ultima)};
  }
  AggiornaPannelloDettaglio(false);
  AggiornaPannelloDettaglio(true);
  SegnaDettaglioModificato(true);
  FinestraDettaglio().FuocoGrigliaRighe();
  // Told once after the loop, however many of the articles had no code.
  if (ArticoloSenzaCodice) {
    const QString articolo = NomeElementoArticoli();
    AvvisaTradotto(articolo +
                   QStringLiteral(" senza codice. Non verranno effettuate le movimentazioni di "
                                  "magazzino per questo ") +
                   articolo + QLatin1Char('.'));
  }
}

// Gathers what a row takes from an article without touching the grid. No value comes back when the
// batch request is cancelled. Quantity, price, discount and percentage base are callbacks, because
// they depend on the row and on each other. They refer to doc and the current article, so they
// must be called while doc exists and before another article becomes current.
std::optional<ArticoloPerRiga> ArticoloPerRigaDi(const Documento& doc, ELEM* articolo, int riga,
                                                 const ScelteArticoloRiga& s,
                                                 std::function<CelleRigaDettaglio(int)> celleRiga) {
  // The current article and its description.
  QuantitaRiferimento = -1.0;
  // Must come before the field reads below, all of which read the current article.
  ImpostaArticoloAttivo(articolo);
  if (TipoScontoDettaglio == 4 || TipoScontoDettaglio == 5)
    QuantitaRiferimento = CampoArticoloReale(42);
  // The letters are set again only if the quantity callback runs. Clearing them here keeps an
  // earlier article's letters off a row whose quantity is not replaced.
  LettereRipetizione.clear();
  ArticoloPerRiga a;
  a.codice = CampoArticoloAttivo(1);
  const QString codice = a.codice;
  // Placeholders are expanded before the batch is appended, so the batch text typed by the person
  // is not expanded.
  a.descrizione = EspandiTestoDoc(doc, s.parte.archivio, articolo, codice, CampoArticoloAttivo(3));
  // The production batch.
  if (LottoInDescrizione && ProduzioneAttiva()) {
    if (!ChiediLottoRiga(doc, a.descrizione, a.lotto)) return std::nullopt;
    a.lottoNelCodice = LottoPosizione == 1 || LottoPosizione == 2;
    a.colonnaLotto = ColonnaLotto;
  }
  if (NumeroDocInColonna) {
    a.colonnaNumeroDoc = ColonnaNumeroDoc;
    a.numeroDoc = NumeroDocStampa(doc.Testata.REC);
  }
  a.associa = s.associa;
  a.aggiornaQta = s.aggiornaQta;
  if (s.ivaApplicata) {
    // The party's rate wins over the article's field 5. A party rate of 10 with an article rate of
    // 22 gives 10, and a party rate of 0 gives 22.
    const double aliquota =
        s.parte.iva != 0.0 ? s.parte.iva : ConvertiReale(CampoArticoloAttivo(5), CodFormatoIva);
    a.iva = FormattaNumero(CodFormatoIva, false, aliquota);
  }
  a.unita = UnitaMisuraArticolo(doc.Tipo);
  a.categoria[1] = TestoCategoria(6, CampoArticoloAttivo(16));
  a.categoria[2] = TestoCategoria(3, CampoArticoloAttivo(17));
  a.categoria[3] = TestoCategoria(4, CampoArticoloAttivo(18));
  a.categoria[4] = TestoCategoria(5, CampoArticoloAttivo(19));
  const QString costo = CampoArticoloAttivo(28);
  // A blank cost field leaves the cell blank without going through a conversion.
  if (!costo.isEmpty())
    a.costo = FormattaNumero(CodFormatoCosti, true, ConvertiReale(costo, CodFormatoCosti));
  for (int n = 1; n <= 12; ++n) {
    QString valore = CampoArticoloAttivo(CampoArticoloColonnaAgg(n));
    // The column's own formula text stands in for a blank article field, and placeholders are
    // expanded in either.
    if (valore.isEmpty()) valore = FormulaColonna[n];
    a.colonne[static_cast<std::size_t>(n)] =
        EspandiTestoDoc(doc, s.parte.archivio, articolo, codice, valore);
  }
  // Delayed because the call has effects: it uses up the weight read from the code and sets the
  // repetition letters. It may run only when the row really takes the quantity.
  a.quantita = [] {
    QString quantita = QuantitaPredefinitaRiga();
    // A default quantity of 2 with a pack quantity of 6 gives 12. A pack quantity of 1 skips the
    // conversion.
    if (CampoAttivoValido(ArchivioArticoli, 82) && QtaConfezioneLetta != 1.0)
      quantita = FormattaNumero(CodFormatoQuantita, true,
                                ConvertiReale(quantita, CodFormatoQuantita) * QtaConfezioneLetta);
    return quantita;
  };
  // Left empty when no reorder is asked for. RiempiCelleDaArticolo tests this to keep the
  // quantity.
  if (s.riordino)
    a.riordino = [articolo](const QString& quantita) {
      return QuantitaRiordinoArticolo(articolo, quantita);
    };
  const int formatoPrezzo = FormatoPrezzo(doc.Tipo);
  // A blank price stays blank and is not formatted, so the row can still take a percentage base in
  // its place.
  a.prezzo = [&doc, parte = s.parte, codice, formatoPrezzo](const QString& quantita,
                                                            const QString& categoria) {
    const QString prezzo = PrezzoArticoloRiga(doc, parte, codice, quantita, categoria, true, true);
    return prezzo.trimmed().isEmpty()
               ? QString()
               : FormattaNumero(formatoPrezzo, true, ConvertiReale(prezzo, formatoPrezzo));
  };
  // Valid only after the price callback: the price look-up determines PrezzoPromozioneOk, and a
  // promotional price takes no further discount.
  a.sconto = [&doc, parte = s.parte, codice] {
    return PrezzoPromozioneOk ? QString() : ScontoArticoloRiga(doc, parte, codice);
  };
  a.percentuale = [riga, celleRiga = std::move(celleRiga), formatoPrezzo] {
    return ImponibileRigaPercentuale(riga, celleRiga, CodFormatoQuantita, formatoPrezzo);
  };
  return a;
}

// Fills row riga from one article and recomputes it. It returns false, with no cell written, when
// the batch request is cancelled. The caller is left to refresh the totals and mark the rows as
// modified.
bool RiempiRigaDaArticolo(ELEM* articolo, int riga, bool riordino, bool associa) {
  TFormMfat3& f = FinestraDettaglio();
  ScelteArticoloRiga scelte;
  scelte.riordino = riordino;
  scelte.associa = associa;
  scelte.aggiornaQta = f.LeggiOpzioniDettaglio().aggiornaQta;
  scelte.ivaApplicata = f.IvaIntestatarioApplicata();
  scelte.parte = ParteDocumentoAttivo();
  const std::optional<ArticoloPerRiga> daArticolo =
      ArticoloPerRigaDi(DocumentoAttivo(), articolo, riga, scelte, [&f](int r) {
        return f.CelleRiga(r,
                           CellaUnita | CellaImporto | CellaSconto | CellaQuantita | CellaPrezzo);
      });
  if (!daArticolo) return false;
  const ArticoloPerRiga& a = *daArticolo;
  const QString& codice = a.codice;
  // Room below the row.
  if (GrigliaDettaglio().rowCount() < riga + RigheRiservaRiempimento) {
    // Done before the row is read and written, so that riga exists in the grid even when a
    // multiple selection runs past its end.
    f.EstendiRigheDettaglio(riga + RigheRiservaRiempimento, riga + RigheAggiuntaRiempimento);
    NumeraRigheDettaglio(false);
  }

  // The row's cells filled and written.
  if (codice.isEmpty()) ArticoloSenzaCodice = true;
  CodiciImmessi += codice + QLatin1Char('|');
  const CelleRigaDettaglio prima = f.CelleRiga(riga);
  CelleRigaDettaglio celle = prima;
  // Column 0 holds the row's number or mark, which is not among the cells and has to be compared
  // separately.
  const QString marcaPrima = GrigliaDettaglio().Cella(0, riga);
  QString marca = marcaPrima;
  RiempiCelleDaArticolo(a, riga, celle, marca);
  ModificaCelleRiga m = CelleCambiate(prima, celle, riga);
  if (marca != marcaPrima) m.marca = marca;
  if (!ModificaVuota(m)) ApplicaModificaCelleRiga(m);

  // Decoding, upper case, repeated columns, the row recomputed.
  DecodificaCampiRiga(riga, 2);
  MaiuscoloCodiceDescrizione(riga);
  // Called without its own refresh, since the recomputation two lines below covers it and must see
  // the repeated cells.
  if (!LettereRipetizione.isEmpty()) RipetiRigaPrecedente(LettereRipetizione, riga, false);
  LettereRipetizione.clear();
  RicalcolaRiga(riga);
  if (!DigitaDescrizione) StatoCodiceDigitato = 2;
  return true;
}

// Grid side of RipetiCelleRigaPrecedente. Row 1 has no row above, and a row without a description
// is left alone. With aggiorna the row and totals are recomputed here, otherwise the caller must
// do it.
void RipetiRigaPrecedente(const QString& lettere, int riga, bool aggiorna) {
  if (riga <= 1 || lettere.isEmpty()) return;
  const TFormMfat3& f = FinestraDettaglio();
  const CelleRigaDettaglio prima = f.CelleRiga(riga);
  if (prima.descrizione.trimmed().isEmpty()) return;
  CelleRigaDettaglio celle = prima;
  RipetiCelleRigaPrecedente(lettere, riga, f.CelleRiga(riga - 1), celle, CodFormatoQuantita);
  ScriviCelleRiga(prima, celle, riga);
  if (!aggiorna) return;
  RicalcolaRiga(riga);
  AggiornaPannelloDettaglio(true);
  SegnaDettaglioModificato(true);
}

// Asks for the production batch. False means the request was cancelled. True with an empty lotto
// means the row goes on without a batch and its description is unchanged.
bool ChiediLottoRiga(const Documento& doc, QString& descrizione, QString& lotto) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  const QString data = QString::number(t.DGG).rightJustified(2, QLatin1Char('0')) +
                       QLatin1Char('/') +
                       QString::number(t.DMM).rightJustified(2, QLatin1Char('0')) +
                       QLatin1Char('/') + QString::number(t.DAA);
  lotto.clear();
  if (!LeggiLotto(lotto, QStringLiteral("Lotto \"") + descrizione + QLatin1Char('"'), data, 3))
    return false;
  lotto = lotto.trimmed();
  // Placement 0 "Descrizione", 1 "Codice", 2 "entrambi".
  if (lotto.isEmpty() || LottoPosizione == 1) return true;
  // With a limit of 30, prefix "L.", the space option on and batch "A12", the tail " L. A12" has 7
  // characters and the description is cut to 23. A limit of 0 cuts nothing.
  const QString coda =
      QLatin1Char(' ') + PrefissoLotto + (LottoSpazioOk ? QStringLiteral(" ") : QString()) + lotto;
  QString testo = PulisciControlli(descrizione);
  // The batch is never cut: if the tail alone exceeds the limit, the description text becomes
  // empty and the whole tail stays.
  if (LottoLunghezzaMax > 0)
    testo = testo.left(std::max(0, LottoLunghezzaMax - static_cast<int>(coda.size())));
  descrizione = testo + coda;
  return true;
}

// A weight read from the code takes precedence over the article's default quantity.
QString QuantitaPredefinitaRiga() {
  if (PesoDaCodiceLetto.isEmpty()) return QuantitaPredefinitaArticolo();
  const QString quantita = PesoDaCodiceLetto;
  // Used once: in a fill of several articles, the next one must not inherit this weight.
  PesoDaCodiceLetto.clear();
  LettereRipetizione = CampoArticoloAttivo(88);
  return quantita;
}

// Article field 62 when it is not blank, else the general starting quantity. It also loads the
// repetition letters, as the weight path does, so the repetition works the same either way.
QString QuantitaPredefinitaArticolo() {
  const QString articolo = CampoArticoloAttivo(62);
  LettereRipetizione = CampoArticoloAttivo(88);
  return FormattaNumero(
      CodFormatoQuantita, true,
      !articolo.isEmpty() ? ConvertiReale(articolo, CodFormatoQuantita) : QuantitaIniz);
}

// Puts a price chosen elsewhere into the current row. Rows without a description are refused, so a
// price never lands on an empty row.
void ImpostaPrezzoRigaAttiva(const QString& testo) {
  const int riga = GrigliaDettaglio().currentRow();
  if (riga < 1 ||
      FinestraDettaglio().CelleRiga(riga, CellaDescrizione).descrizione.trimmed().isEmpty() ||
      !DocModificabileOk)
    return;
  ModificaRigaDettaglio m;
  m.riga = riga;
  m.prezzo = testo;
  ApplicaModificaDettaglio(m);
  RicalcolaRiga(riga);
  AggiornaPannelloDettaglio(true);
}

// Writes a list of values down the current column. "2|5|7" started on row 4 fills rows 4, 5 and 6,
// an empty part between two bars blanks its row, and values past the last grid row are dropped.
void ModificaCellaDialogo() {
  platform::Griglia& g = GrigliaDettaglio();
  const int colonna = g.currentColumn();
  if (colonna < 1 || !DocModificabileOk) return;
  QString valori;
  bool eliminaZero = false;
  if (!InserisciMultiploColonna(g.Cella(colonna, 0), valori, colonna == ColQuantita(), eliminaZero))
    return;
  int riga = std::max(1, g.currentRow());
  QString resto = valori;
  while (!resto.isEmpty() && riga < g.rowCount()) {
    const qsizetype barra = resto.indexOf(QLatin1Char('|'));
    const QString valore = barra < 0 ? resto : resto.left(barra);
    resto = barra < 0 ? QString() : resto.mid(barra + 1);
    // The row is made current because the validation works on the cell under the cursor. riga
    // keeps its own count, so a cursor moved by that validation does not disturb the sequence.
    g.setCurrentCell(riga, colonna);
    g.ImpostaCella(colonna, riga, valore);
    ConvalidaCellaAttiva();
    ++riga;
  }
  SegnaDettaglioModificato(true);
  // Rows are deleted only after the whole list is written. Deleting earlier would shift the rows
  // still waiting for their values.
  if (colonna == ColQuantita() && eliminaZero) EliminaRigheSpeciali(1, 0);
}

// --- The entry engine over a row's cells.

namespace {

// The single mapping from a cell's identity to its text, used for reading and writing. It gives
// null for no field or a number out of range. Categories count from 1 to 4 and columns from 1 to
// 12, and position 0 of both arrays is not used.
QString* CampoCelle(CelleRigaDettaglio& c, CellaRiga cella) {
  const auto k = static_cast<std::size_t>(cella.n);
  switch (cella.campo) {
    case CampoRiga::Codice:
      return &c.codice;
    case CampoRiga::Descrizione:
      return &c.descrizione;
    case CampoRiga::Quantita:
      return &c.quantita;
    case CampoRiga::Sconto:
      return &c.sconto;
    case CampoRiga::Prezzo:
      return &c.prezzo;
    case CampoRiga::Importo:
      return &c.importo;
    case CampoRiga::Iva:
      return &c.iva;
    case CampoRiga::Unita:
      return &c.unita;
    case CampoRiga::Colli:
      return &c.colli;
    case CampoRiga::Costo:
      return &c.costo;
    case CampoRiga::Categoria:
      return cella.n >= 1 && cella.n <= 4 ? &c.categoria[k] : nullptr;
    case CampoRiga::Colonna:
      return cella.n >= 1 && cella.n <= 12 ? &c.colonne[k] : nullptr;
    case CampoRiga::Nessuno:
      break;
  }
  return nullptr;
}

// A numeric text re-formatted by its code (empty when zero); a text that is not a number is
// kept and listed to be told.
QString RiformattaTesto(const QString& testo, int codice, QStringList& errati) {
  double valore = 0.0;
  if (ConvertiNumero(testo, valore, codice)) return FormattaNumero(codice, true, valore);
  errati << testo;
  return testo;
}

// "DdT N.  del /mm/yyyy", with " PV" on sales documents: the person completes number and day.
QString RiferimentoDdtDaCompletare(const ParametriCella& p) {
  QString testo = QStringLiteral("DdT N.  del /") +
                  QString::number(p.meseLavoro).rightJustified(2, QLatin1Char('0')) +
                  QLatin1Char('/') + QString::number(p.annoLavoro);
  if (p.vendita) testo += QStringLiteral(" PV");
  return testo;
}

// The finished cell's column as rows of cells, for the grid tools' completion: the cell's own
// text in row riga, the column's other rows through the caller.
struct RigheColonnaCella {
  // Refers to the caller's column without copying it, so it must not outlive the call that builds
  // it.
  const ColonnaCella& colonna;
  int riga;
  QString testo;
  int NumeroRighe() const { return colonna.righe; }
  QString Cella(int /*colonna*/, int r) const {
    if (r == riga) return testo;
    return colonna.cella ? colonna.cella(r) : QString();
  }
  void ImpostaCella(int /*colonna*/, int r, const QString& t) {
    // Writes to other rows are dropped, so completing one cell cannot change the rest of the
    // column.
    if (r == riga) testo = t;
  }
};

}  // namespace

// Columns can be placed anywhere, so the lookup goes by current position: the ten fixed fields,
// then the categories, then the additional columns. No match gives CampoRiga::Nessuno, which
// ConvalidaCella takes as a column to complete only.
CellaRiga CellaDellaColonna(int colonna) {
  static const struct {
    int voce;
    CampoRiga campo;
  } voci[] = {{VoceCodice, CampoRiga::Codice},     {VoceDescrizione, CampoRiga::Descrizione},
              {VoceQuantita, CampoRiga::Quantita}, {VoceSconto, CampoRiga::Sconto},
              {VocePrezzo, CampoRiga::Prezzo},     {VoceImporto, CampoRiga::Importo},
              {VoceIva, CampoRiga::Iva},           {VoceUnita, CampoRiga::Unita},
              {VoceColli, CampoRiga::Colli},       {VoceCosto, CampoRiga::Costo}};
  for (const auto& v : voci)
    if (PosColonnaDettaglio[v.voce] == colonna) return {v.campo, 0};
  for (int k = 1; k <= 4; ++k)
    if (ColCategoria(k) == colonna) return {CampoRiga::Categoria, k};
  if (const int n = NumeroColonnaAggiuntiva(colonna); n > 0) return {CampoRiga::Colonna, n};
  return {};
}

QString TestoCellaRiga(const CelleRigaDettaglio& celle, CellaRiga cella) {
  // The cast only lets the shared mapping be reused. The cells are read here and not changed.
  const QString* t = CampoCelle(const_cast<CelleRigaDettaglio&>(celle), cella);
  return t != nullptr ? *t : QString();
}

// Categories share one bit and so do the additional columns, so asking for one of them reads its
// whole group.
unsigned BitCellaRiga(CellaRiga cella) {
  switch (cella.campo) {
    case CampoRiga::Codice:
      return CellaCodice;
    case CampoRiga::Descrizione:
      return CellaDescrizione;
    case CampoRiga::Quantita:
      return CellaQuantita;
    case CampoRiga::Sconto:
      return CellaSconto;
    case CampoRiga::Prezzo:
      return CellaPrezzo;
    case CampoRiga::Importo:
      return CellaImporto;
    case CampoRiga::Iva:
      return CellaIva;
    case CampoRiga::Unita:
      return CellaUnita;
    case CampoRiga::Colli:
      return CellaColli;
    case CampoRiga::Costo:
      return CellaCosto;
    case CampoRiga::Categoria:
      return CellaCategorie;
    case CampoRiga::Colonna:
      return CellaColonne;
    case CampoRiga::Nessuno:
      break;
  }
  return 0;
}

// A field is set only when the text differs, so an unset one means "leave as is" and an empty one
// means "blank the cell". A price going from "10" to nothing gives a set, empty price.
ModificaCelleRiga CelleCambiate(const CelleRigaDettaglio& a, const CelleRigaDettaglio& b,
                                int riga) {
  ModificaCelleRiga m;
  m.celle.riga = riga;
  const auto confronta = [](const QString& prima, const QString& dopo,
                            std::optional<QString>& cambiata) {
    if (prima != dopo) cambiata = dopo;
  };
  ModificaRigaDettaglio& c = m.celle;
  confronta(a.codice, b.codice, c.codice);
  confronta(a.descrizione, b.descrizione, c.descrizione);
  confronta(a.quantita, b.quantita, c.quantita);
  confronta(a.sconto, b.sconto, c.sconto);
  confronta(a.prezzo, b.prezzo, c.prezzo);
  confronta(a.importo, b.importo, c.importo);
  confronta(a.iva, b.iva, c.iva);
  confronta(a.unita, b.unita, c.unita);
  confronta(a.colli, b.colli, c.colli);
  confronta(a.costo, b.costo, c.costo);
  for (std::size_t n = 1; n <= 4; ++n) confronta(a.categoria[n], b.categoria[n], m.categoria[n]);
  for (std::size_t n = 1; n <= 12; ++n) confronta(a.colonne[n], b.colonne[n], c.colonne[n]);
  confronta(a.distinta, b.distinta, m.distinta);
  return m;
}

// Compares with a change that has only the same row number, so a change of the mark alone still
// counts as something to write.
bool ModificaVuota(const ModificaCelleRiga& m) {
  ModificaCelleRiga vuota;
  vuota.celle.riga = m.celle.riga;
  return m == vuota;
}

// Takes the settings once, so that both halves of a validation work with the same values even if a
// follow-up changes the globals in between.
ParametriCella ParametriCellaAttuali() {
  const Documento& doc = DocumentoAttivo();
  ParametriCella p;
  p.formatoQuantita = CodFormatoQuantita;
  p.formatoPrezzo = FormatoPrezzo(doc.Tipo);
  p.formatoIva = CodFormatoIva;
  p.formatoColli = FormatoColonnaColli();
  p.formatoCosti = CodFormatoCosti;
  for (int n = 1; n <= 12; ++n) p.formatoColonna[static_cast<std::size_t>(n)] = ArrotondaColonna[n];
  p.accessoCosti = AccessoCostiDettaglio;
  p.meseLavoro = MeseLavoro;
  p.annoLavoro = AnnoLavoro;
  p.vendita = DocDiVendita(doc.Tipo);
  p.larghezzaDescrizione = LarghezzaDescrizione;
  p.tipoSconto = TipoScontoDettaglio;
  p.tabellaPrezzi = TabellaPrezziAttiva(doc);
  // Without the window there is no box to read, and the default VAT is not applied.
  p.ivaApplicata = FormMfat3 != nullptr && FinestraDettaglio().IvaIntestatarioApplicata();
  p.ivaIntestatario = ParteDocumentoAttivo().iva;
  p.ivaDocumento = IvaPredefinitaDoc;
  p.ivaSistema = IvaPredefinita;
  p.formatoUnita = FormatoUnitaMisura;
  p.omaggi = OmaggiOk;
  p.ricalcolo = ParametriRicalcoloAttuali();
  return p;
}

QString CompletaTestoCella(const QString& testo, int riga, const ColonnaCella& colonna) {
  // The adapter has a single column, so the column number 0 is only a placeholder that it ignores.
  RigheColonnaCella righe{colonna, riga, testo};
  CompletaCellaIndicata(righe, 0, riga, 1);
  return righe.testo;
}

// First half of the check: completes and normalises the finished cell only, and names the
// follow-up the caller must run on the grid. An unknown cell returns at once with no follow-up.
EsitoCellaDigitata NormalizzaCellaRiga(CellaRiga cella, int riga, CelleRigaDettaglio& c,
                                       const ColonnaCella& colonna, const ParametriCella& p) {
  EsitoCellaDigitata e;
  QString* t = CampoCelle(c, cella);
  if (t == nullptr) return e;
  *t = CompletaTestoCella(*t, riga, colonna);
  const QString testo = *t;
  const auto riformatta = [&](int codice) { *t = RiformattaTesto(*t, codice, e.numeriErrati); };
  switch (cella.campo) {
    case CampoRiga::Codice:
      // A row that already has a description is not searched again, so its code can be corrected
      // without the article overwriting the row.
      if (c.descrizione.trimmed().isEmpty()) e.seguito = SeguitoCella::CercaCodice;
      break;
    case CampoRiga::Descrizione:
      if (testo == QLatin1String("++d")) {
        *t = RiferimentoDdtDaCompletare(p);
      } else if ((p.ricercaDescrizione && c.codice.trimmed().isEmpty() &&
                  !testo.trimmed().isEmpty()) ||
                 (p.larghezzaDescrizione > 15 && testo.size() > p.larghezzaDescrizione)) {
        e.seguito = SeguitoCella::Descrizione;
      }
      break;
    case CampoRiga::Quantita:
      riformatta(p.formatoQuantita);
      // The same conditions are tested again when the follow-up runs, to choose which of the
      // quantity functions to call.
      if (p.tipoSconto == 5 || p.tipoSconto == 4 || p.tabellaPrezzi)
        e.seguito = SeguitoCella::ScontoQuantita;
      break;
    case CampoRiga::Prezzo:
      riformatta(p.formatoPrezzo);
      break;
    case CampoRiga::Importo:
      // The amount is not reformatted here, because the follow-up works it back into the row.
      e.seguito = SeguitoCella::ImportoDigitato;
      break;
    case CampoRiga::Iva:
      // A rate typed as zero is written "0", not blanked: only an empty cell takes the default
      // rate.
      riformatta(p.formatoIva);
      // testo still holds the typed text: "0" was formatted to empty and is written back as zero,
      // while an empty cell stays empty.
      if (!testo.trimmed().isEmpty() && t->isEmpty()) *t = FormattaNumero(p.formatoIva, false, 0.0);
      break;
    case CampoRiga::Colli:
      riformatta(p.formatoColli);
      break;
    case CampoRiga::Costo:
      if (p.accessoCosti) riformatta(p.formatoCosti);
      break;
    case CampoRiga::Colonna:
      // A format of 0 or less marks a column of free text, which is left as typed.
      if (const int formato = p.formatoColonna[static_cast<std::size_t>(cella.n)]; formato > 0)
        riformatta(formato);
      break;
    case CampoRiga::Categoria:
      *t = CategoriaNumNomeDaTesto(TipiCategoriaDettaglio[cella.n], testo);
      break;
    case CampoRiga::Sconto:  // recomputed by the second half
    case CampoRiga::Unita:   // transformed by the second half
    case CampoRiga::Nessuno:
      break;
  }
  return e;
}

// Second half of the check, run on the row as the follow-up left it. It returns the recomputed
// row, or no value when the change does not affect the amount.
std::optional<RigaRicalcolata> ConcludiCellaRiga(CellaRiga cella, int riga, CelleRigaDettaglio& c,
                                                 const ParametriCella& p,
                                                 const ContaConCodice& righeConCodice) {
  std::optional<RigaRicalcolata> esito;
  const auto ricalcola = [&] { esito = RicalcolaCelleRiga(c, riga, righeConCodice, p.ricalcolo); };
  const CampoRiga campo = cella.campo;
  // The discount is not in the list further down, so this does not lead to a second recomputation.
  if (campo == CampoRiga::Sconto) ricalcola();
  // The default VAT of a row with quantity and description.
  if (p.ivaApplicata && c.iva.trimmed().isEmpty() && !c.quantita.trimmed().isEmpty() &&
      !c.descrizione.trimmed().isEmpty()) {
    // The first rate that is not zero wins: party 0, document 0 and system 22 give 22, while party
    // 10 gives 10 without looking further.
    double iva = p.ivaIntestatario;
    if (iva == 0.0) iva = p.ivaDocumento;
    if (iva == 0.0) iva = p.ivaSistema;
    c.iva = FormattaNumero(p.formatoIva, false, iva);
  }
  // The unit's text transformation.
  if (campo == CampoRiga::Unita) c.unita = PulisciTesto(TrasformaTesto(c.unita, p.formatoUnita));
  // A change to a value the row's amount depends on recomputes the row.
  const ParametriRicalcolo& r = p.ricalcolo;
  // An additional column affects the amount only when formulas use it. The unit is tested after
  // its transformation, in the form the row will keep.
  const bool formule =
      r.formulaQuantita || r.colonneAggiuntive ||
      (r.formulaQuantitaUM && UnitaSecondaFormula(r.unitaFormulaQuantita, c.unita));
  if (campo == CampoRiga::Quantita || campo == CampoRiga::Prezzo || campo == CampoRiga::Iva ||
      campo == CampoRiga::Colli || (campo == CampoRiga::Descrizione && p.omaggi) ||
      (formule && campo == CampoRiga::Colonna))
    ricalcola();
  // A quantity never stands without a description.
  if (!c.quantita.trimmed().isEmpty() && c.descrizione.trimmed().isEmpty())
    c.descrizione = QStringLiteral("-");
  return esito;
}

// Applies an article's values to a row's cells. Code and description are replaced each time.
// Quantity, price, discount and VAT depend on aggiorna, and the remaining cells follow when
// aggiorna holds or the code changes.
void RiempiCelleDaArticolo(const ArticoloPerRiga& a, int riga, CelleRigaDettaglio& c,
                           QString& marca) {
  // False when associating, and when the row already has code and description while the quantity
  // update option is off. A row lacking either one is treated as new.
  const bool aggiorna = !a.associa && !(!a.aggiornaQta && !c.codice.trimmed().isEmpty() &&
                                        !c.descrizione.trimmed().isEmpty());
  // Read before the next line overwrites it, as it decides below whether the article changed.
  const QString codicePrima = c.codice.trimmed();
  c.codice = a.codice;
  c.descrizione = a.descrizione;
  // The article is now in the registry, so the mark gives way to the row's number.
  if (marca == QLatin1String("New")) marca = QString::number(riga);
  if (aggiorna) c.quantita = a.quantita ? a.quantita() : QString();
  if (aggiorna || a.codice != codicePrima) {
    // Settled before the price is asked for, because quantity tables need the final quantity. The
    // first category is set next for the same reason.
    if (a.riordino) c.quantita = a.riordino(c.quantita);
    c.categoria[1] = a.categoria[1];
    if (aggiorna) {
      c.prezzo = a.prezzo ? a.prezzo(c.quantita, c.categoria[1]) : QString();
      // Must follow the price callback, whose look-up tells the discount callback whether a
      // promotion applies.
      c.sconto = a.sconto ? a.sconto() : QString();
      c.iva = a.iva;
    }
    c.unita = a.unita;
    // A "%" row without a price takes its base from the rows above: a row of 2 at 50 gives it a
    // price of 100. An article with its own price keeps it.
    if (c.unita == QLatin1String("%") && c.prezzo.trimmed().isEmpty() && a.percentuale) {
      const BasePercentuale base = a.percentuale();
      if (base.sconto) c.sconto = *base.sconto;
      c.prezzo = base.prezzo;
    }
    c.colli.clear();
    for (std::size_t k = 2; k <= 4; ++k) c.categoria[k] = a.categoria[k];
    c.costo = a.costo;
    for (std::size_t n = 1; n <= 12; ++n) c.colonne[n] = a.colonne[n];
    // Comes after the columns are copied, or the article's own text would overwrite the batch.
    // Code "A1" with batch "L7" becomes "A1+L7".
    if (!a.lotto.isEmpty()) {
      if (a.lottoNelCodice) c.codice = a.codice + QLatin1Char('+') + a.lotto;
      if (a.colonnaLotto >= 1 && a.colonnaLotto <= 12)
        c.colonne[static_cast<std::size_t>(a.colonnaLotto)] = a.lotto;
    }
    // Written last, so if batch and document number are set to the same column, the document
    // number stays.
    if (a.colonnaNumeroDoc >= 1 && a.colonnaNumeroDoc <= 12)
      c.colonne[static_cast<std::size_t>(a.colonnaNumeroDoc)] = a.numeroDoc;
  }
  c.distinta.clear();
}

// Each key letter copies one cell from the row above, in upper or lower case alike. A blank cell
// above is copied as well and empties the one below. Quantity alone can multiply instead.
void RipetiCelleRigaPrecedente(const QString& lettere, int riga, const CelleRigaDettaglio& sopra,
                               CelleRigaDettaglio& c, int formatoQuantita) {
  if (riga <= 1 || c.descrizione.trimmed().isEmpty() || lettere.isEmpty()) return;
  const QString chiavi = lettere.toUpper();
  const auto ha = [&chiavi](char chiave) { return chiavi.contains(QLatin1Char(chiave)); };
  if (ha('Q')) {
    if (c.quantita.trimmed().isEmpty()) {
      c.quantita = sopra.quantita;
    } else {
      bool errore = false;
      // A quantity already present works as a multiplier: 3 on this row and 4 above give 12. A
      // blank one simply takes the quantity above.
      const double prodotto = ConvertiRealeFlag(c.quantita, formatoQuantita, errore) *
                              ConvertiRealeFlag(sopra.quantita, formatoQuantita, errore);
      c.quantita = FormattaNumero(formatoQuantita, true, prodotto);
    }
  }
  const struct {
    char chiave;
    QString CelleRigaDettaglio::*cella;
  } copie[] = {{'S', &CelleRigaDettaglio::sconto},  {'Z', &CelleRigaDettaglio::prezzo},
               {'I', &CelleRigaDettaglio::importo}, {'V', &CelleRigaDettaglio::iva},
               {'U', &CelleRigaDettaglio::unita},   {'C', &CelleRigaDettaglio::colli},
               {'W', &CelleRigaDettaglio::costo}};
  for (const auto& copia : copie)
    if (ha(copia.chiave)) c.*copia.cella = sopra.*copia.cella;
  // Position 0 is a filler, so the keys line up with categories numbered from 1.
  static const char categorie[] = {0, 'K', 'J', 'X', 'Y'};
  for (std::size_t k = 1; k <= 4; ++k)
    if (ha(categorie[k])) c.categoria[k] = sopra.categoria[k];
  // Columns 1 to 9 use their own digit, column 10 uses "0", and columns 11 and 12 use "A" and "B".
  static const char colonne[] = {0, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'A', 'B'};
  for (std::size_t n = 1; n <= 12; ++n)
    if (ha(colonne[n])) c.colonne[n] = sopra.colonne[n];
}

}  // namespace qo
