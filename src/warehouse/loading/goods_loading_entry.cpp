/*
 * Turns what is typed or chosen in the goods loading grid into complete rows. A committed code
 * goes through ElaboraCodiceLetto, which looks the article up, offers a choice or opens a new
 * record; the selected articles then pass through InserisciArticoliSelezionati, and ArticoloInRiga
 * fills the cells and recalculates the row. The routines share the window's StatoCarico and the
 * global ArchivioArticoli. ChiaveArticolo must be set before article fields, default discounts or
 * prices are read, and CellaMemorizzata must follow cursor moves, because CambioCella compares it
 * with the grid to find an edit still to commit.
 */
#include "warehouse/loading/goods_loading_entry.h"

#include "documents/store/document_articles.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_totals.h"
#include "documents/store/row_codes.h"
#include "documents/store/texts/header_texts.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/user_archives.h"
#include "registry/values/article_prices.h"
#include "registry/values/field_queries.h"
#include "registry/values/preset_values.h"
#include "registry/values/value_checks.h"
#include "registry/windows/categories.h"
#include "registry/windows/record_editor.h"
#include "registry/windows/record_editor_window.h"
#include "registry/windows/record_panel_services.h"
#include "registry/windows/search_window.h"
#include "warehouse/goods_settings/article_row_cells.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/goods_settings/row_commands.h"
#include "warehouse/installed_services.h"
#include "warehouse/loading/goods_loading_rows.h"
#include "warehouse/loading/goods_loading_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace qo {

namespace {

// A field of the current article (ChiaveArticolo), trimmed.
QString CampoArticoloCarico(const FinestraCarico& f, int numero) {
  // The key must already belong to the wanted article: callers assign ChiaveArticolo from
  // TestoElemento before asking for fields, otherwise the values of the article handled before
  // would be read.
  return LeggiCampoNumPulito(ArchivioArticoli, REC_254{f.Stato().ChiaveArticolo}, numero).trimmed();
}

// The logical column (1..24) shown at a grid column; 0 for none. When two share a grid
// column, the later one is the one written last, hence the one the cell shows.
int LogicaDiColonna(const FinestraCarico& f, int colonna) {
  int k = 0;
  for (int i = 1; i <= ColonneOrdinabiliCarico; ++i)
    if (f.Col(i) == colonna) k = i;
  return k;
}

platform::Griglia& GrigliaDi(FinestraCarico& f) {
  return *f.Griglia();
}

// Cells are addressed by logical column (the Ck constants) and f.Col gives the grid position, so
// callers stay right when the columns are shown in another order.
QString TestoCellaCarico(FinestraCarico& f, int k, int riga) {
  return GrigliaDi(f).Cella(f.Col(k), riga);
}

void ScriviCellaCarico(FinestraCarico& f, int k, int riga, const QString& testo) {
  GrigliaDi(f).ImpostaCella(f.Col(k), riga, testo);
}

// Guards CambioCella against the cell moves it makes itself.
bool CambioCellaInCorso = false;

// CambioCella left out while the routines move the cursor themselves; nests.
class SenzaCambioCella {
 public:
  // The former value is kept instead of assuming false: with one guard inside another, the inner
  // destructor puts back true and CambioCella stays off until the outer guard ends.
  SenzaCambioCella() : prima_(CambioCellaInCorso) { CambioCellaInCorso = true; }
  ~SenzaCambioCella() { CambioCellaInCorso = prima_; }
  SenzaCambioCella(const SenzaCambioCella&) = delete;
  SenzaCambioCella& operator=(const SenzaCambioCella&) = delete;

 private:
  bool prima_;
};

}  // namespace

// --- Committing cells.

void ConfermaCella(FinestraCarico& f, int colonna, int riga) {
  // Commits one cell: completes it, then formats, looks up or recalculates according to its
  // logical column. The row routines called from here may work on the current row, so callers
  // place the cursor on the cell first.
  StatoCarico& s = f.Stato();
  if (!s.FinestraAttiva) return;
  platform::Griglia& g = GrigliaDi(f);
  if (riga < 1 || colonna < 1 || riga >= g.rowCount()) return;
  CompletaCellaGrigliaJv(g, colonna, riga, 1);
  // Read after the completion above, so that the text handled below is what the cell holds now and
  // not what it held before.
  const QString testo = g.Cella(colonna, riga);
  const int k = LogicaDiColonna(f, colonna);
  switch (k) {
    case CkCodice:
      s.RigaInfo = 0;
      // Starts at 1 for each committed code. InserisciArticoliSelezionati raises it to 2 when
      // descriptions are not to be typed, and TastoGrigliaCarico then skips the description
      // column.
      s.SaltoDescrizione = 1;
      // A row that already has a description is not looked up again, so committing its code a
      // second time does not overwrite quantity, cost or the other cells.
      if (TestoCellaCarico(f, CkDescrizione, riga).trimmed().isEmpty())
        ElaboraCodiceLetto(f, testo);
      break;
    case CkDescrizione:
      // Searching by description is limited to rows without a code; on a row with one, the typed
      // text simply remains as its description.
      if (f.LeggiOpzioni().RicercaDescrizione &&
          TestoCellaCarico(f, CkCodice, riga).trimmed().isEmpty() && !testo.trimmed().isEmpty() &&
          ArchivioArticoli != nullptr) {
        // Cleared first, so that a non-null pointer after the selection can only come from this
        // search and not from an earlier one.
        ArchivioArticoli->PElemtr = nullptr;
        if (SelezionaElementoCodice(ArchivioArticoli, testo.trimmed(), false, false) &&
            ArchivioArticoli->PElemtr != nullptr)
          InserisciArticoliSelezionati(f);
      }
      break;
    case CkQuantita: {
      QString r;
      RiformattaNumeroAvvisa(testo, CodFormatoQuantita, r);
      g.ImpostaCella(colonna, riga, r);
      // The threshold discount has to be in its cell before RicalcolaRiga runs further down, as
      // the recalculation follows the switch.
      if (ParametriEditor.ModoSconto == 4) ScontoPerQuantita(f, riga);
      break;
    }
    case CkCosto: {
      QString r;
      RiformattaNumeroAvvisa(testo, CodFormatoCosti, r);
      g.ImpostaCella(colonna, riga, r);
      break;
    }
    case CkSconto:
      RicalcolaRiga(f, riga);
      break;
    case CkImporto:
      // An amount typed by hand has its own routine and is left out of the general recalculation
      // below, as is the discount, which has already recalculated the row.
      ImportoModificato(f, riga);
      break;
    case CkIva: {
      QString r;
      RiformattaNumeroAvvisa(testo, CodFormatoIva, r);
      g.ImpostaCella(colonna, riga, r);
      break;
    }
    default:
      if (k >= CkCategoria1 && k <= CkCategoria4) {
        g.ImpostaCella(
            colonna, riga,
            CategoriaNumNomeDaTesto(TipiCategoriaColonne[std::size_t(k - CkCategoria1)], testo));
      } else if (k >= CkAggiuntiva1 && k <= CkAggiuntiva12) {
        // The rounding table is used from index 1: the first additional column reads element 1,
        // the twelfth element 12. A format of zero or less leaves the text as typed, and so does a
        // blank cell.
        const int formato = ParametriEditor.ArrotondColAgg[std::size_t(k - CkAggiuntiva1 + 1)];
        if (formato > 0 && !testo.trimmed().isEmpty()) {
          QString r;
          RiformattaNumeroAvvisa(testo, formato, r);
          g.ImpostaCella(colonna, riga, r);
        }
      }
      break;
  }
  if (k == CkUm) g.ImpostaCella(colonna, riga, ApplicaTrasformazione(testo).trimmed());
  // The open comparison with CkAggiuntiva1 counts every later logical column as numeric, so a new
  // text column numbered after the additional ones would trigger a recalculation too.
  const bool numerica = k == CkQuantita || k == CkIva || k == CkSconto || k == CkCosto ||
                        k == CkImporto || k >= CkAggiuntiva1;
  if (numerica && k != CkSconto && k != CkImporto) RicalcolaRiga(f, riga);
  if (k == CkQuantita || k == CkIva || k == CkSconto || k == CkCosto || k == CkImporto)
    s.RigaInfo = 0;
}

// Detects an edit by comparing the remembered cell's text with what the grid holds now. An
// unchanged cell is not committed; in both cases the cell under the cursor becomes the remembered
// one.
void CambioCella(FinestraCarico& f) {
  if (CambioCellaInCorso) return;
  StatoCarico& s = f.Stato();
  platform::Griglia& g = GrigliaDi(f);
  CellaCarico& m = s.CellaMemorizzata;
  if (m.colonna >= 1 && m.riga >= 1 && m.riga < g.rowCount() &&
      g.Cella(m.colonna, m.riga) != m.testo) {
    // The remembered cell is committed with the cursor on it, as the row routines work on the
    // current row; then the cursor goes back.
    {
      SenzaCambioCella guardia;
      const int riga = g.currentRow();
      const int colonna = g.currentColumn();
      g.setCurrentCell(m.riga, m.colonna);
      ConfermaCella(f, m.colonna, m.riga);
      if (riga >= 1 && colonna >= 0) g.setCurrentCell(riga, colonna);
    }
  }
  // Taken after the commit, since the commit may have rewritten cells or moved the cursor; an
  // older text here would look like a new edit at the next call.
  m.colonna = g.currentColumn();
  m.riga = g.currentRow();
  m.testo = g.Cella(m.colonna, m.riga);
}

void ConfermaCellaAttiva(FinestraCarico& f) {
  platform::Griglia& g = GrigliaDi(f);
  const int riga = g.currentRow();
  const int colonna = g.currentColumn();
  f.Stato().CellaMemorizzata = {};
  {
    SenzaCambioCella guardia;
    ConfermaCella(f, colonna, riga);
  }
  // The cell as it now stands is the one remembered, so that a click elsewhere does not commit
  // it a second time.
  f.Stato().CellaMemorizzata = {g.currentColumn(), g.currentRow(),
                                g.Cella(g.currentColumn(), g.currentRow())};
}

// Returns true only when Enter has been handled here by moving the cursor. Tab commits the cell
// but returns false, as does Enter when ColonnaFinoA is not positive, which leaves the movement to
// the caller.
bool TastoGrigliaCarico(FinestraCarico& f, int tasto) {
  const bool invio = tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
  if (!invio && tasto != Qt::Key_Tab) return false;
  ConfermaCellaAttiva(f);
  if (!invio) return false;
  StatoCarico& s = f.Stato();
  platform::Griglia& g = GrigliaDi(f);
  int c = g.currentColumn();
  const int r = g.currentRow();
  if (s.ColonnaFinoA > 0) {
    // Pretending to be on the description makes the step below land after it. With code in column
    // 1, description in 2, quantity in 3 and ColonnaFinoA at 5, Enter on the code goes to column 3
    // instead of 2.
    if (s.ColonnaFinoA >= f.Col(CkQuantita) && c == f.Col(CkCodice) && s.SaltoDescrizione == 2)
      c = f.Col(CkDescrizione);
    const int ultimaColonna = g.columnCount() - 1;
    // At the final column of the path the cursor goes to column 1 of the next row, held at the
    // last row: with 50 rows, Enter on row 49 stays on row 49.
    if (c == s.ColonnaFinoA || c >= ultimaColonna || s.ColonnaFinoA == 1)
      g.setCurrentCell(std::min(r + 1, g.rowCount() - 1), 1);
    else
      g.setCurrentCell(r, c + 1);
    s.CellaMemorizzata = {g.currentColumn(), g.currentRow(),
                          g.Cella(g.currentColumn(), g.currentRow())};
    return true;
  }
  const int k = LogicaDiColonna(f, c);
  if (k == CkQuantita || k == CkIva || k == CkSconto || k == CkCosto || k == CkImporto ||
      k >= CkAggiuntiva1)
    AggiornaInfoRiga(f);
  return false;
}

void DoppioClickGrigliaCarico(FinestraCarico& f) {
  platform::Griglia& g = GrigliaDi(f);
  const int r = g.currentRow();
  const int c = g.currentColumn();
  if (r < 1 || c < 1) return;
  const int k = LogicaDiColonna(f, c);
  // Zero means that the column has no table to choose from. The four category columns map to
  // article fields 16 to 19, so the third one gives 16 + 2 = 18.
  int campo = 0;
  if (k == CkIva) campo = 5;
  if (k == CkUm) campo = 4;
  if (k >= CkCategoria1 && k <= CkCategoria4) campo = 16 + (k - CkCategoria1);
  if (campo > 0) {
    // Starts from the present text, so the write after the choice puts the same text back if the
    // choice leaves the variable alone.
    QString valore = g.Cella(c, r);
    ScegliDatoTabellaDett(g.Cella(c, r), TestoCellaCarico(f, CkCategoria1, r), campo, valore);
    g.ImpostaCella(c, r, valore);
    return;
  }
  if (TestoCellaCarico(f, CkCodice, r).trimmed().isEmpty())
    RicercaArticolo(f, false, RicercaRapidaArticoliAttiva());
}

// --- Typed codes and the article search.

void ElaboraCodiceLetto(FinestraCarico& f, const QString& codice) {
  StatoCarico& s = f.Stato();
  // Set to 1 here and again at the end, so that a pack factor applies only to the article inserted
  // for this code and not to a later search or selection.
  s.FattoreConfezione = 1;
  if (codice.trimmed().isEmpty()) return;
  // Emptied before the code is normalized, so a weight found afterwards belongs to this code. It
  // becomes the pending quantity that QuantitaLetta hands to the row.
  PesoDaCodiceLetto.clear();
  const QString t = NormalizzaCodiceLetto(codice);
  if (!PesoDaCodiceLetto.isEmpty()) s.QuantitaInAttesa = PesoDaCodiceLetto;
  bool ricercaConCandidati = false;
  const OpzioniCarico o = f.LeggiOpzioni();
  // The attempts go from the narrowest to the widest: a direct match, then the choice by code if
  // the option is on, then a new article or a beep. When ricercaConCandidati is set, a choice that
  // ended without an article leads to neither of the last two.
  if (CercaArticoloLetto(t)) {
    s.FattoreConfezione = QtaConfezioneLetta;
    InserisciArticoliSelezionati(f);
  } else if (o.RicercaCodice && ArchivioArticoli != nullptr &&
             ScegliArticoloPerCodice(t, false, ricercaConCandidati)) {
    InserisciArticoliSelezionati(f);
  } else if (!ricercaConCandidati) {
    if (o.InserisciNuovo)
      NuovoArticoloDaCodice(f, t);
    else
      platform::Bip();
  }
  s.FattoreConfezione = 1;
}

void RicercaArticolo(FinestraCarico& f, bool altroArchivio, bool rapida) {
  StatoCarico& s = f.Stato();
  platform::Griglia& g = GrigliaDi(f);
  const int r = g.currentRow();
  if (r < 1) return;
  RecArchivio* archivio = ArchivioArticoli;
  QString titolo = QStringLiteral("Articolo da inserire");
  if (altroArchivio) {
    if (ArchivioContatti == nullptr && !ChiediArchivioDaAprire()) return;
    archivio = ArchivioContatti;
    if (archivio == nullptr) return;
    titolo = QStringLiteral("Articolo da importare dall'archivio ") + archivio->NOME_ARCH7;
    // ArticoloInRiga appends each code it writes to this list; emptying it here limits the
    // duplicate check below to the articles of this import.
    s.CodiciInseriti.clear();
  }
  if (archivio == nullptr) return;
  if (!RicercaElementi(archivio, titolo, false, true, false, false, false, rapida)) return;
  if (altroArchivio) {
    // The elements chosen in the additional archive stand in for articles.
    RecArchivio* articoli = ArchivioArticoli;
    // The insertion routines read article fields through this global, so it is exchanged for the
    // duration of the insertion and must be put back before anything else uses the articles.
    ArchivioArticoli = archivio;
    InserisciArticoliSelezionati(f);
    ArchivioArticoli = articoli;
    QString duplicati;
    for (const QString& codice : s.CodiciInseriti.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
      // The rows are already in the grid at this point: a code that is found is only named in the
      // warning, and its row stays.
      if (CercaArticoloCodice(codice.trimmed(), 1) != nullptr)
        duplicati += QLatin1Char('"') + codice.trimmed() + QStringLiteral("\"  ");
    }
    if (!duplicati.isEmpty())
      MostraConSuffisso(QStringLiteral("Attenzione. Codice Articolo duplicato: "), duplicati);
  } else {
    InserisciArticoliSelezionati(f);
  }
  const int riga = g.currentRow();
  // A quick search goes down one row in the same column, unless on the last row. Otherwise the
  // cursor leaves the code only if the description is the next column: with code in 1 and
  // description in 2 it goes to 2 when descriptions are typed, to 3 when not.
  if (rapida) {
    if (riga < g.rowCount() - 1) g.setCurrentCell(riga + 1, g.currentColumn());
  } else if (g.currentColumn() == f.Col(CkCodice) && f.Col(CkDescrizione) == f.Col(CkCodice) + 1 &&
             s.ColonnaFinoA > 0) {
    g.setCurrentCell(riga, ParametriEditor.DigitaDescrizioneOk ? f.Col(CkDescrizione)
                                                               : f.Col(CkDescrizione) + 1);
  }
  s.CellaMemorizzata = {g.currentColumn(), g.currentRow(),
                        g.Cella(g.currentColumn(), g.currentRow())};
}

void NuovoArticoloDaCodice(FinestraCarico& f, const QString& codice) {
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr) return;
  const OpzioniCarico o = f.LeggiOpzioni();
  QString t = o.Riporta ? codice : QString();
  // Earlier selections are dropped because InserisciArticoliSelezionati works on the selected
  // elements; otherwise old ones could enter the grid together with the new article.
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
    e->ValidoSel = false;
    e->ValidoGrd = false;
  }
  // Must be read before the record editor opens: ArticoloAggiunto compares against it, and a null
  // result, for instance when nothing was added, leaves the grid untouched.
  const std::int32_t ultimo = UltimoArticolo();
  PreimpostaCodiceNuovoArticolo(t, o.RiportaArticolo, o.RiportaBarre, o.RiportaFornitore);
  InserisciAnagrafica(a, !t.trimmed().isEmpty(), false, nullptr, false, false);
  if (ELEM* nuovo = ArticoloAggiunto(ultimo)) {
    ArchivioArticoli->PElemtr = nuovo;
    nuovo->ValidoSel = true;
    InserisciArticoliSelezionati(f);
  }
}

void NuovoLottoProduzioneCarico(FinestraCarico& f) {
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr) return;
  const std::int32_t ultimo = UltimoArticolo();
  GestioneDati(a, 3);
  ELEM* nuovo = nullptr;
  // One pass both clears the old selection and ends on the last element of the list, which counts
  // as new if its internal code differs from the one read before. With 120 before, a last element
  // of 121 is inserted and one of 120 is not.
  for (ELEM* e = ArchivioArticoli->PE; e != nullptr; e = e->Psucc) {
    e->ValidoSel = false;
    nuovo = e;
  }
  if (nuovo != nullptr && nuovo->CodiceInt != ultimo) {
    ArchivioArticoli->PElemtr = nuovo;
    nuovo->ValidoSel = true;
    InserisciArticoliSelezionati(f);
  }
}

// Common end of the ways an article reaches the grid. InserisciArticoliScelti calls ArticoloInRiga
// through the callback; if it returns false, cursor, panels and focus are left as they were.
void InserisciArticoliSelezionati(FinestraCarico& f) {
  StatoCarico& s = f.Stato();
  platform::Griglia& g = GrigliaDi(f);
  int riga = 0;
  bool senzaCodice = false;
  if (!InserisciArticoliScelti(
          g, g.currentRow(), false,
          [&f](ELEM* e, int& r, int& ultima, bool& senza) {
            ArticoloInRiga(f, e, r, ultima, senza);
          },
          riga, senzaCodice))
    return;
  {
    // Moving the cursor here must not start CambioCella, which would take the cells just filled
    // for an edit to commit.
    SenzaCambioCella guardia;
    g.setCurrentCell(riga, std::max(1, g.currentColumn()));
  }
  f.AggiornaPannelli();
  if (senzaCodice) AvvisaArticoloSenzaCodice();
  f.FuocoGriglia();
  if (!ParametriEditor.DigitaDescrizioneOk) s.SaltoDescrizione = 2;
}

// Writes one article starting at riga. On return riga is the row after the last one written,
// description lines included, while ultimaRiga is the row that holds the article itself.
void ArticoloInRiga(FinestraCarico& f, ELEM* articolo, int& riga, int& ultimaRiga,
                    bool& senzaCodice) {
  StatoCarico& s = f.Stato();
  platform::Griglia& g = GrigliaDi(f);
  // Set before anything else because the field, price and discount helpers called below take the
  // article from this key.
  s.ChiaveArticolo = TestoElemento(articolo);
  s.ElementoArticolo = articolo;
  s.ArticoloTrovato = true;
  const QString vecchioCodice = TestoCellaCarico(f, CkCodice, riga).trimmed();
  // Room is made before the last 15 rows are reached, which also leaves space for further
  // description lines. With 100 rows, an article on row 85 brings the grid to 235.
  if (riga >= g.rowCount() - 15) {
    g.setRowCount(riga + 150);
    NumeraRigheCarico(f, riga);
  }
  // Quantity, discount, cost and VAT are replaced if the option asks for it or if the row had no
  // code or no description; on a filled row the values entered by the user are otherwise kept.
  const bool tutto = f.LeggiOpzioni().AggiornaQtaSconto || vecchioCodice.isEmpty() ||
                     TestoCellaCarico(f, CkDescrizione, riga).trimmed().isEmpty();
  const QString codice = CampoArticoloCarico(f, 1);
  if (codice.isEmpty()) senzaCodice = true;
  s.CodiciInseriti += FormattaCampo(codice);
  ScriviCellaCarico(f, CkCodice, riga, codice);
  ScriviCellaCarico(f, CkDescrizione, riga, CampoArticoloCarico(f, 3));
  // The same code on a kept row refreshes only code and description. A different code also
  // replaces unit, categories and additional columns, still without touching quantity and cost.
  const bool stesso = !tutto && codice == vecchioCodice;
  if (!stesso) {
    if (tutto) {
      // Reading the quantity also uses up the pending one, so of several selected articles only
      // the first fully filled gets the weight read from the code. A pack factor then multiplies
      // it: 2 packs of 6 give 12.
      QString quantita = QuantitaLetta(f);
      if (ArchivioArticoli != nullptr && CampoArticoliAttivo(82) && s.FattoreConfezione != 1)
        quantita = MoltiplicaTestoNumerico(quantita, CodFormatoQuantita, s.FattoreConfezione);
      ScriviCellaCarico(f, CkQuantita, riga, quantita);
      ScriviCellaCarico(f, CkSconto, riga, ScontoIniziale(f));
      ScriviCellaCarico(f, CkCosto, riga, PrezzoArticoloRiga(f, true));
      ScriviCellaCarico(f, CkIva, riga, CampoArticoloCarico(f, 5));
    }
    QString um = CampoArticoloCarico(f, 95);
    // Field 95 has precedence for the unit of measure, and field 4 serves only when it is blank;
    // AggiornaDatiDettaglio follows the same order.
    if (um.isEmpty()) um = CampoArticoloCarico(f, 4);
    ScriviCellaCarico(f, CkUm, riga, um);
    // A percentage row without a cost of its own takes its base from the rows above, so the unit
    // has to be settled first. The call may also fill the discount cell of this row.
    if (um == QStringLiteral("%") && TestoCellaCarico(f, CkCosto, riga).trimmed().isEmpty())
      ScriviCellaCarico(f, CkCosto, riga, PrezzoRigaPercentuale(f, riga));
    for (int i = 0; i < 4; ++i)
      ScriviCellaCarico(f, CkCategoria1 + i, riga,
                        CategoriaNumNomeDaTesto(TipiCategoriaColonne[std::size_t(i)],
                                                CampoArticoloCarico(f, 16 + i)));
    for (int i = 1; i <= 12; ++i)
      ScriviCellaCarico(
          f, CkAggiuntiva1 + i - 1, riga,
          ValoreColonnaAggiuntiva(CampoArticoloCarico(f, CampoArticoloColonnaAgg(i)), i));
  }
  RicalcolaRiga(f, riga);
  ultimaRiga = riga;
  ++riga;
  // The further description lines fill the rows below while their descriptions are blank.
  for (const QString& linea : DescrizioniSeguentiArticolo(s.ChiaveArticolo)) {
    // Stops at the first occupied description, so existing rows are not overwritten. With three
    // lines to add and the second row below already described, only the first line is written.
    if (riga >= g.rowCount() || !TestoCellaCarico(f, CkDescrizione, riga).trimmed().isEmpty())
      break;
    ScriviCellaCarico(f, CkDescrizione, riga, linea);
    ++riga;
  }
}

// --- Defaults.

QString QuantitaIniziale(FinestraCarico& f) {
  return QuantitaInizialeArticolo(CampoArticoloCarico(f, 62));
}

QString QuantitaLetta(FinestraCarico& f) {
  StatoCarico& s = f.Stato();
  // A pending quantity is returned once and then forgotten; later calls fall back to the article's
  // initial quantity.
  if (!s.QuantitaInAttesa.isEmpty()) {
    const QString q = s.QuantitaInAttesa;
    s.QuantitaInAttesa.clear();
    return q;
  }
  return QuantitaIniziale(f);
}

QString ScontoIniziale(FinestraCarico& f) {
  const RecParametriEditor& p = ParametriEditor;
  switch (p.ModoSconto) {
    case 1:
      return TestoSconti(p.ScontoFisso1, p.ScontoFisso2, p.ScontoFisso3);
    case 2:
      return CampoArticoloCarico(f, 61);
    case 3: {
      QString bande = CampoArticoloCarico(f, 61);
      // Percent signs become blanks so that each band is a separate word, and ListinoAttivo picks
      // the word to use.
      bande.replace(QLatin1Char('%'), QLatin1Char(' '));
      const QString parola = EstraiParola(bande, f.Stato().ListinoAttivo).trimmed();
      bool intero = false;
      const int n = parola.toInt(&intero);
      // Whole numbers from -5 to -1 in a band are not discounts and give an empty cell: "-3" gives
      // nothing, while "-6" and "12" are returned as they are.
      if (intero && n >= -5 && n <= -1) return QString();
      return parola;
    }
    default:
      // Mode 4 ends here as well: its discount depends on the quantity and is written by
      // ScontoPerQuantita when the quantity cell is committed.
      return QString();
  }
}

QString PrezzoArticoloRiga(FinestraCarico& f, bool conFattore) {
  const REC_254 record{f.Stato().ChiaveArticolo};
  // In mode 3 ListinoAttivo chooses the discount band and not a price list, so the price comes
  // from list 1; conFattore has no effect in this case.
  if (ParametriEditor.ModoSconto == 3)
    return PrezzoArticoloListino(ArchivioArticoli, record, 1, false, true);
  return PrezzoArticoloListino(ArchivioArticoli, record, f.Stato().ListinoAttivo, conFattore);
}

QString PrezzoRigaPercentuale(FinestraCarico& f, int riga) {
  // Walks upwards to the nearest row that has an amount and is not itself a percentage, so
  // consecutive percentage rows share the same base instead of building on each other.
  for (int r = riga - 1; r >= 1; --r) {
    if (TestoCellaCarico(f, CkUm, r).trimmed() == QStringLiteral("%")) continue;
    if (TestoCellaCarico(f, CkImporto, r).trimmed().isEmpty()) continue;
    const QString sconto = TestoCellaCarico(f, CkSconto, r);
    if (sconto.trimmed().isEmpty()) return TestoCellaCarico(f, CkImporto, r);
    // With a discount the base is the undiscounted value, and the discount is copied to the
    // percentage row so that it is applied there. For 10 pieces at 5 with discount 20, this
    // returns 50 and writes 20 in the discount cell.
    const double valore = ConvertiReale(TestoCellaCarico(f, CkQuantita, r), CodFormatoQuantita) *
                          ConvertiReale(TestoCellaCarico(f, CkCosto, r), CodFormatoCosti);
    ScriviCellaCarico(f, CkSconto, riga, sconto);
    return FormattaNumero(FormatoPrezzo(6), true, valore);
  }
  return QString();
}

// Expects the quantity to be in its cell already. It makes the row's article the current one,
// changing PElemtr and ChiaveArticolo; an unknown code leaves the discount as it was.
void ScontoPerQuantita(FinestraCarico& f, int riga) {
  bool errore = false;
  const double q =
      ConvertiRealeFlag(TestoCellaCarico(f, CkQuantita, riga), CodFormatoQuantita, errore);
  ELEM* e = CercaArticoloCodice(TestoCellaCarico(f, CkCodice, riga).trimmed(), 1);
  if (e == nullptr) return;
  ArchivioArticoli->PElemtr = e;
  f.Stato().ChiaveArticolo = TestoElemento(e);
  const QStringList soglie = CampoArticoloCarico(f, 42).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const QStringList sconti = CampoArticoloCarico(f, 61).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // Without thresholds (field 42) or discounts (field 61) the discount cell is kept, but a
  // quantity that could not be converted is still reported.
  if (soglie.isEmpty() || sconti.isEmpty()) {
    SegnalaDatiErrati(errore, QString());
    return;
  }
  const double sconto = ScontoSoglieQuantita(q, soglie, sconti, errore);
  ScriviCellaCarico(f, CkSconto, riga, FormattaNumero(CodFormatoPerc, true, sconto));
  SegnalaDatiErrati(errore, QString());
}

// --- Articles from rows.

void CreaArticoloDaRiga(FinestraCarico& f, int riga, bool automatico) {
  if (riga < 1 || ArchivioArticoli == nullptr) return;
  TestiRigaNuovoArticolo t = TestiRigaCelle(
      [&f](int k, int r) { return TestoCellaCarico(f, k, r); },
      {CkCodice, CkDescrizione, CkSconto, CkCosto, CkIva, CkUm, CkCategoria1, CkAggiuntiva1},
      GrigliaDi(f).rowCount(), riga);
  const OpzioniCarico o = f.LeggiOpzioni();
  t.riportaArticolo = o.RiportaArticolo;
  t.riportaBarre = o.RiportaBarre;
  t.riportaFornitore = o.RiportaFornitore;
  // The preset has to succeed before the editor opens, since the new record takes its starting
  // values from it; on false no record is created.
  if (!PreimpostaArticoloDaRiga(t, f.Stato().ListinoAttivo)) return;
  InserisciAnagrafica(ArchivioArticoli, true, false, nullptr, automatico, false);
}

// The scan over the used rows is left to CreaArticoliNuoviRighe; the callbacks tell it how to read
// a code, how to create the article of a row, and how to widen column 0 for the "New" mark.
int CreaArticoliNuovi(FinestraCarico& f, bool automatico, bool crea) {
  platform::Griglia& g = GrigliaDi(f);
  return CreaArticoliNuoviRighe(
      g, ContaRigheUsate(f), [&f](int r) { return TestoCellaCarico(f, CkCodice, r); }, crea,
      [&f, automatico](int r) { CreaArticoloDaRiga(f, r, automatico); },
      [&g] { AllargaColonnaPerTesto(g, 0, QStringLiteral("New")); });
}

// --- Rows rewritten from the archive.

void AggiornaDatiDettaglio(FinestraCarico& f, bool automatico) {
  const int usate = ContaRigheUsate(f);
  if (usate == 0 || ArchivioArticoli == nullptr) return;
  const QString campi = CampiAggiornaDettaglio(TipiCategoriaColonne, false);
  QString scelta;
  bool perCodice = true;
  if (!ServiziMagazzino().AggiornaDettaglioAnagrafica(campi, scelta, perCodice, automatico, 1))
    return;
  const auto scelto = [&scelta](int i) { return CampoAggiornaScelto(scelta, i); };
  StatoCarico& s = f.Stato();
  for (int r = 1; r <= usate; ++r) {
    // Rows are matched by code or by description, as chosen in the dialog. A row without a match
    // is skipped whole, without even a recalculation.
    ELEM* e = perCodice ? CercaArticoloCodice(TestoCellaCarico(f, CkCodice, r).trimmed(), 6)
                        : CercaArticoloCodice(TestoCellaCarico(f, CkDescrizione, r).trimmed(), 4);
    if (e == nullptr) continue;
    ArchivioArticoli->PElemtr = e;
    // Has to come before the fields below are read, otherwise the row would receive the data of
    // the article matched before it.
    s.ChiaveArticolo = TestoElemento(e);
    if (scelto(1)) ScriviCellaCarico(f, CkDescrizione, r, CampoArticoloCarico(f, 3));
    if (scelto(2)) ScriviCellaCarico(f, CkQuantita, r, QuantitaIniziale(f));
    if (scelto(3)) ScriviCellaCarico(f, CkCosto, r, PrezzoArticoloRiga(f, true));
    if (scelto(4)) ScriviCellaCarico(f, CkSconto, r, ScontoIniziale(f));
    if (scelto(5)) ScriviCellaCarico(f, CkIva, r, CampoArticoloCarico(f, 5));
    if (scelto(6)) {
      QString um = CampoArticoloCarico(f, 95);
      if (um.isEmpty()) um = CampoArticoloCarico(f, 4);
      ScriviCellaCarico(f, CkUm, r, um);
    }
    for (int i = 0; i < 4; ++i)
      if (scelto(7 + i))
        ScriviCellaCarico(f, CkCategoria1 + i, r,
                          CategoriaNumNomeDaTesto(TipiCategoriaColonne[std::size_t(i)],
                                                  CampoArticoloCarico(f, 16 + i)));
    for (int i = 1; i <= 12; ++i)
      if (scelto(10 + i))
        ScriviCellaCarico(
            f, CkAggiuntiva1 + i - 1, r,
            ValoreColonnaAggiuntiva(CampoArticoloCarico(f, CampoArticoloColonnaAgg(i)), i));
    RicalcolaRiga(f, r);
  }
  AggiornaInfoRiga(f);
}

void CambiaListino(FinestraCarico& f) {
  StatoCarico& s = f.Stato();
  const bool fasce = ParametriEditor.ModoSconto == 3;
  // Rewriting costs is proposed only if there are rows and the mode is not 3, where changing the
  // active number changes the discount band and not the price.
  bool aggiorna = !fasce && ContaRigheUsate(f) > 0;
  int numero = s.ListinoAttivo;
  if (!ServiziMagazzino().ScegliListino(aggiorna, numero, fasce, false)) return;
  s.ListinoAttivo = numero;
  f.MostraListino();
  f.ScriviTitoli();
  // The rows are rewritten after ListinoAttivo has changed, because PrezzoArticoloRiga reads it.
  // Number 6 leaves the costs in the grid as they are, and rows whose code is not found keep
  // theirs.
  if (aggiorna && numero != 6) {
    const int usate = ContaRigheUsate(f);
    for (int r = 1; r <= usate; ++r) {
      ELEM* e = CercaArticoloCodice(TestoCellaCarico(f, CkCodice, r).trimmed(), 1);
      if (e == nullptr) continue;
      s.ChiaveArticolo = TestoElemento(e);
      ScriviCellaCarico(f, CkCosto, r, PrezzoArticoloRiga(f, true));
      RicalcolaRiga(f, r);
    }
  }
  f.AggiornaPannelli();
}

// --- Other row commands.

void TrovaArticoloDuplicato(FinestraCarico& f) {
  const int usate = ContaRigheUsate(f);
  QStringList codici;
  for (int r = 1; r <= usate; ++r) codici << TestoCellaCarico(f, CkCodice, r).trimmed();
  // A position in the list, negative when no code repeats; position 0 stands for grid row 1, as
  // the list is filled from row 1 on.
  const qsizetype i = PrimoCodiceDuplicato(codici);
  if (i >= 0) {
    AvvisaTreParti(QStringLiteral("Articolo ("), codici.at(i), QStringLiteral(") duplicato"));
    return;
  }
  MostraTesto(QStringLiteral("Nessun Articolo Duplicato"));
}

void InserisciRiga(FinestraCarico& f) {
  platform::Griglia& g = GrigliaDi(f);
  const int r = g.currentRow();
  if (r < 1) return;
  InserisciRigaCelle(g, r, NumColonneCarico);
  NumeraRigheCarico(f, 1);
  // The row under the cursor now holds other text. Remembering it as it stands keeps CambioCella
  // from taking the shift for an edit and committing it.
  f.Stato().CellaMemorizzata = {g.currentColumn(), r, g.Cella(g.currentColumn(), r)};
}

void CancellaRiga(FinestraCarico& f) {
  platform::Griglia& g = GrigliaDi(f);
  const int r = g.currentRow();
  if (r < 1) return;
  CancellaRigaCelle(g, r, NumColonneCarico);
  NumeraRigheCarico(f, 1);
  f.Stato().CellaMemorizzata = {g.currentColumn(), r, g.Cella(g.currentColumn(), r)};
  // The row number may now belong to another article, so the remembered row is dropped before the
  // panels are updated.
  f.Stato().RigaInfo = 0;
  f.AggiornaPannelli();
  f.FuocoGriglia();
}

void ModificaArticoloRigaCarico(FinestraCarico& f) {
  StatoCarico& s = f.Stato();
  // Only for the article the panels show ("Visualizza Articolo" is shown for it).
  if (!s.ArticoloTrovato || s.ElementoArticolo == nullptr || ArchivioArticoli == nullptr) return;
  // Kept as a number because the pointer may no longer be valid after the editor closes; the
  // element is looked up again through it.
  const std::int32_t interno = s.ElementoArticolo->CodiceInt;
  if (!GestioneElemento(ArchivioArticoli, s.ElementoArticolo, 0, 0, false)) return;
  // The list may have been loaded again while editing: the element is found anew.
  ELEM* e = ElementoDaCodiceInterno(interno);
  s.ElementoArticolo = e;
  const int r = f.RigaCorrente();
  if (e != nullptr && r >= 1 && !TestoCellaCarico(f, CkCodice, r).trimmed().isEmpty()) {
    // Only the edited article may be selected, since the insertion takes the selected ones. It
    // then passes through ArticoloInRiga, so quantity and cost on the row follow the same keep or
    // replace rule as any insertion.
    ImpostaSelezioneTutti(ArchivioArticoli->PE, false);
    ArchivioArticoli->PElemtr = e;
    SelezionaElementoCorrente(ArchivioArticoli);
    InserisciArticoliSelezionati(f);
  } else {
    AggiornaInfoRiga(f);
  }
}

bool RicercaRapidaArticoliAttiva() {
  return ArchivioArticoli != nullptr && ArchivioArticoli->DAT.GestRicercaRapidaOk;
}

void FornitoreInTestataCarico(TestataCarico& t, const QString& scelto, const RecArchivio* a,
                              const ELEM* e) {
  // Adding a supplier changes only the reference; town, province, postal code and zone stay those
  // of the supplier already there.
  if (t.aggiungiFornitore) {
    // The old reference, a blank, "/" and the supplier; only the supplier after a blank one.
    const QString unito = UnisciSePrimo(t.riferimento, QStringLiteral("/") + scelto);
    t.riferimento = unito.isEmpty() ? scelto : unito;
    return;
  }
  t.riferimento = scelto;
  // With a blank name or no archive element the reference is still replaced, but the address
  // fields keep their former values.
  if (scelto.trimmed().isEmpty() || a == nullptr || e == nullptr) return;
  t.localita = LeggiCampoElementoNumPulito(a, e, 4).trimmed();
  t.provincia = LeggiCampoElementoNumPulito(a, e, 5).trimmed();
  t.cap = TagAnagraficaCF(false, LeggiCampoElementoNumPulito(a, e, 6).trimmed(), e->NUM_REC);
  t.zona = LeggiCampoElementoNumPulito(a, e, 7).trimmed();
}

void RicercaFornitoreCarico(FinestraCarico& f) {
  RecArchivio* a = ArchivioFornitori;
  if (a == nullptr) return;
  QString scelto;
  if (!ScegliElementoArchivio(1, a, QString(), scelto, false)) return;
  // The header is read after the choice and passed back whole, so the fields that the supplier
  // does not replace return to the window unchanged.
  TestataCarico t = f.LeggiTestata();
  FornitoreInTestataCarico(t, scelto, a, a->PElemtr);
  f.MostraFornitore(t);
}

void RiepilogoQuantitaCarico(FinestraCarico& f) {
  // The summary needs the flag, a current row and a code found in the archive; if one is missing,
  // the command ends without a message.
  if (!QtaImpegnataOk) return;
  const int r = f.RigaCorrente();
  if (r < 1) return;
  const ELEM* e = CercaArticoloCodice(TestoCellaCarico(f, CkCodice, r).trimmed(), 1);
  if (e == nullptr) return;
  ServiziPannelli().RiepilogoQuantita(QuantitaDaArticolo(e));
}

}  // namespace qo
