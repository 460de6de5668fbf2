/*
 * Moves a personal price list between the global ListinoPersonale, an editing grid and the
 * articles archive. RiempiGrigliaListino shows the stored entries and RicostruisciListinoDaGriglia
 * rebuilds them from the cells; description, cost and markup are not rebuilt into the entries but
 * looked up or computed. The code column governs the grid: rows without a code are skipped when
 * the list is rebuilt or exported. ControllaCellaListino reacts to an edited cell and may bring in
 * whole articles through InserisciArticoliSelezionati.
 */
#include "warehouse/pricelists/personal_price_list_grid.h"

#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/row_codes.h"
#include "documents/types/document_type_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/article_codes.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/grids/table_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/tables/grid_helpers.h"
#include "registry/values/article_prices.h"
#include "registry/windows/search_window.h"
#include "warehouse/article_info.h"
#include "warehouse/pricelists/personal_price_lists.h"

#include <QSet>

#include <algorithm>

namespace qo {

// Price list used for articles inserted in the grid, except on customer orders, which use list 1.
int ListinoApplicato = 1;
// While this is false, ControllaCellaListino ignores every edit.
bool ModificaListinoAttiva = false;
bool ListinoConfermato = false;

void AzzeraStatoFinestraListinoPersonale() {
  ListinoApplicato = 1;
  ModificaListinoAttiva = false;
  ListinoConfermato = false;
}

namespace {

// A date of all zeros means no date and gives an empty text; 5, 3, 2024 gives "05/03/2024".
QString TestoData(int giorno, int mese, int anno) {
  if (giorno == 0 && mese == 0 && anno == 0) return QString();
  return QString::asprintf("%02d/%02d/%04d", giorno, mese, anno);
}

void NumeraRighe(platform::Griglia& g, int da) {
  for (int r = da; r < g.rowCount(); ++r) g.ImpostaCella(ColLpNumero, r, QString::number(r));
}

// Row indexes start at 0, so the old row count is the index of the first new row and the only
// place numbering has to start.
void CresciGriglia(platform::Griglia& g, int righe) {
  const int prima = g.rowCount();
  g.setRowCount(prima + righe);
  NumeraRighe(g, prima);
}

}  // namespace

// Only the code column is looked at: a price typed below the last code does not extend the list.
int UltimaRigaListino(const platform::Griglia& g) {
  return platform::UltimaRigaPiena(g, ColLpCodice, ColLpCodice);
}

void RiempiGrigliaListino(platform::Griglia& g, int righeLibere) {
  {
    // The inner block ends this guard before the cursor is moved and before
    // RicalcolaListinoGriglia opens its own.
    platform::AggiornamentoGriglia blocco(g);
    // The extra row is the title: 10 entries and 3 free rows make 14.
    g.setRowCount(static_cast<int>(ListinoPersonale.size()) + righeLibere + 1);
    static const char* const titoli[ColonneListino] = {"N.",   "Codice", "Descrizione", "Prezzo",
                                                       "Sconto", "Data", "Costo",       "Ric.%"};
    for (int c = 0; c < ColonneListino; ++c) g.ImpostaCella(c, 0, QString::fromUtf8(titoli[c]));
    platform::SvuotaRigheGriglia(g, 1);
    NumeraRighe(g, 1);
    int r = 1;
    for (const VoceListinoPersonale& v : ListinoPersonale) {
      g.ImpostaCella(ColLpCodice, r, v.CodArt);
      g.ImpostaCella(ColLpPrezzo, r, FormattaNumero(CodFormatoPrezzi, true, v.Prezzo));
      g.ImpostaCella(ColLpSconto, r, TestoSconti(v.Sconto1, v.Sconto2, v.Sconto3));
      g.ImpostaCella(ColLpData, r, TestoData(v.Giorno, v.Mese, v.Anno));
      ++r;
    }
  }
  if (g.rowCount() > 1) g.setCurrentCell(1, ColLpCodice);
  // The loop above leaves description, cost and markup blank; this fills them from the archive.
  RicalcolaListinoGriglia(g);
}

// Markup is the discounted price's gain over cost, as a percentage of cost. A price of 120 with a
// discount factor of 0.9 nets 108; against a cost of 80 that gives (108 - 80) * 100 / 80 = 35.
// Blank price or cost counts as 0, so DividiReale can be handed a zero divisor.
void CalcolaRicaricoRiga(platform::Griglia& g, int riga) {
  bool errore = false;
  const QString prezzoTesto = g.Cella(ColLpPrezzo, riga).trimmed();
  const double prezzo = prezzoTesto.isEmpty() ? 0.0 : ConvertiRealeFlag(prezzoTesto, CodFormatoPrezzi, errore);
  const double netto = prezzo * FattoreScontoTesto(g.Cella(ColLpSconto, riga));
  const QString costoTesto = g.Cella(ColLpCosto, riga).trimmed();
  const double costo = costoTesto.isEmpty() ? 0.0 : ConvertiRealeFlag(costoTesto, CodFormatoCosti, errore);
  const double ricarico = DividiReale((netto - costo) * 100.0, costo);
  g.ImpostaCella(ColLpRicarico, riga,
                 UnisciSePrimo(FormattaNumero(CodFormatoPerc, true, ricarico), QStringLiteral(" %")));
  SegnalaDatiErrati(errore, QString());
}

void RicalcolaListinoGriglia(platform::Griglia& g) {
  platform::AggiornamentoGriglia blocco(g);
  const int ultima = UltimaRigaListino(g);
  for (int r = 1; r <= ultima; ++r) {
    const QString codice = g.Cella(ColLpCodice, r).trimmed();
    if (codice.isEmpty()) continue;
    const ELEM* articolo = CercaArticoloCodice(codice, 1);
    if (articolo != nullptr) {
      g.ImpostaCella(ColLpDescrizione, r, TestoCampoArticolo(articolo, 3));
      g.ImpostaCella(ColLpCosto, r, TestoCampoArticolo(articolo, 28));
      CalcolaRicaricoRiga(g, r);
    } else {
      // A code not found in the archive has its derived cells blanked, so that they do not keep
      // another article's data.
      g.ImpostaCella(ColLpDescrizione, r, QString());
      g.ImpostaCella(ColLpCosto, r, QString());
      g.ImpostaCella(ColLpRicarico, r, QString());
    }
  }
}

void UnicizzaCodiciGriglia(platform::Griglia& g) {
  const int ultima = UltimaRigaListino(g);
  // Upper case comes first, so that "ab1" and "AB1" count as the same code.
  for (int r = 1; r <= ultima; ++r) g.ImpostaCella(ColLpCodice, r, g.Cella(ColLpCodice, r).toUpper());
  // The lowest row of a repeated code wins: every row above it loses its code. One pass from
  // the bottom with the codes already met keeps it linear.
  QSet<QString> visti;
  // With A1 in rows 2 and 5, row 5 is met first and keeps it, while row 2 is blanked and then
  // skipped by RicostruisciListinoDaGriglia.
  for (int r = ultima; r >= 1; --r) {
    const QString codice = g.Cella(ColLpCodice, r);
    if (codice.trimmed().isEmpty()) continue;
    if (visti.contains(codice))
      g.ImpostaCella(ColLpCodice, r, QString());
    else
      visti.insert(codice);
  }
}

// Replaces the list in memory with the grid's rows. It also changes the grid, since repeated codes
// are removed there first. Bad values do not drop a row: they are gathered in one flag and
// reported once, after the list is rebuilt.
void RicostruisciListinoDaGriglia(platform::Griglia& g) {
  UnicizzaCodiciGriglia(g);
  const int ultima = UltimaRigaListino(g);
  SvuotaListinoPersonale();
  bool errore = false;
  for (int r = 1; r <= ultima; ++r) {
    QString codice = g.Cella(ColLpCodice, r).trimmed();
    if (codice.isEmpty()) continue;
    VoceListinoPersonale v;
    IniziaVoceListino(v);
    codice = codice.toUpper().left(45);
    if (TogliLottoListiniOk) {
      QString senza;
      CodiceSenzaSuffisso(codice, senza);
      codice = senza.left(45);
    }
    v.CodArt = codice;
    const QString prezzo = g.Cella(ColLpPrezzo, r).trimmed();
    v.Prezzo = prezzo.isEmpty() ? 0.0 : ConvertiRealeFlag(prezzo, CodFormatoPrezzi, errore);
    double primo = 0.0;
    int secondo = 0, terzo = 0;
    LeggiScontiComposti(g.Cella(ColLpSconto, r), QString(), primo, secondo, terzo);
    v.Sconto1 = primo;
    // The second and third discounts are stored in one byte each; clamping turns 300 into 255,
    // where a plain cast would wrap it to 44.
    v.Sconto2 = static_cast<std::uint8_t>(std::clamp(secondo, 0, 255));
    v.Sconto3 = static_cast<std::uint8_t>(std::clamp(terzo, 0, 255));
    const QString data = g.Cella(ColLpData, r).trimmed();
    if (!data.isEmpty()) {
      int gg = 0, mm = 0, aa = 0;
      if (LeggiData(data, gg, mm, aa)) {
        v.Giorno = static_cast<std::uint16_t>(gg);
        v.Mese = static_cast<std::uint16_t>(mm);
        v.Anno = static_cast<std::uint16_t>(aa);
      } else {
        // The entry is still added, with the date IniziaVoceListino gave it.
        errore = true;
      }
    }
    ListinoPersonale.push_back(v);
  }
  SegnalaDatiErrati(errore, QString());
}

// Writes one row per chosen article from riga downwards, over whatever those rows held. Returns
// the last row written; with no archive it returns riga unchanged.
int InserisciArticoliSelezionati(platform::Griglia& g, int riga, int tipoDoc) {
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr) return riga;
  int r = std::max(1, riga);
  int ultima = r;
  const int listino = tipoDoc == TipoDocOrdineCliente ? 1 : ListinoApplicato;
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
    if (!e->ValidoSel) continue;
    // Keeps at least 50 rows from the current one to the end: with 60 rows and r at 11 only 49
    // remain, so the grid grows to 161.
    if (g.rowCount() - r < 50) CresciGriglia(g, 101);
    const QString codice = TestoCampoArticolo(e, 1);
    g.ImpostaCella(ColLpCodice, r, codice);
    g.ImpostaCella(ColLpDescrizione, r, TestoCampoArticolo(e, 3));
    REC_254 testo;
    testo.s = TestoElemento(e);
    g.ImpostaCella(ColLpPrezzo, r, PrezzoArticoloListino(a, testo, listino));
    g.ImpostaCella(ColLpCosto, r, TestoCampoArticolo(e, 28));
    // Reads the price and cost cells, so it has to follow the lines that set them.
    CalcolaRicaricoRiga(g, r);
    if (codice.trimmed().isEmpty())
      AvvisaTradotto(NomeElementoArchivio(a) +
                     QStringLiteral(" senza codice. Non verranno effettuate le movimentazioni di "
                                    "magazzino per questo articolo."));
    ultima = r;
    ++r;
  }
  g.setCurrentCell(std::max(1, ultima), ColLpCodice);
  return ultima;
}

// Checks one cell after an edit and updates what depends on it. The code and description cases
// search the archive and may fill several rows; the others reformat the cell in place.
void ControllaCellaListino(platform::Griglia& g, int colonna, int riga, int tipoDoc) {
  if (!ModificaListinoAttiva || riga < 1) return;
  CompletaCellaGrigliaJv(g, colonna, riga, 1);
  RecArchivio* a = ArchivioArticoli;
  switch (colonna) {
    case ColLpCodice: {
      // A description already present means the row was resolved before, so the search is not
      // repeated.
      if (a == nullptr || !g.Cella(ColLpDescrizione, riga).trimmed().isEmpty()) break;
      const QString codice = NormalizzaCodiceLetto(g.Cella(ColLpCodice, riga));
      if (codice.trimmed().isEmpty()) break;
      // The selection is tried only when the direct lookup fails. In both cases the insertion
      // follows the ValidoSel marks, not the typed code.
      if (CercaArticoloLetto(codice) || SelezionaElementoCodice(a, codice, true, false))
        InserisciArticoliSelezionati(g, riga, tipoDoc);
      break;
    }
    case ColLpDescrizione: {
      const QString testo = g.Cella(ColLpDescrizione, riga).trimmed();
      // Mirror of the code case: a description is searched only while the row has no code.
      if (a == nullptr || !g.Cella(ColLpCodice, riga).trimmed().isEmpty() || testo.isEmpty()) break;
      if (SelezionaElementoCodice(a, testo, false, false))
        InserisciArticoliSelezionati(g, riga, tipoDoc);
      break;
    }
    case ColLpPrezzo:
    case ColLpCosto: {
      const QString testo = g.Cella(colonna, riga).trimmed();
      if (testo.isEmpty()) break;
      QString risultato;
      RiformattaNumeroAvvisa(testo, colonna == ColLpPrezzo ? CodFormatoPrezzi : CodFormatoCosti,
                             risultato);
      g.ImpostaCella(colonna, riga, risultato);
      break;
    }
    case ColLpData:
      g.ImpostaCella(colonna, riga, ControllaDataSePiena(g.Cella(colonna, riga)));
      break;
    default:
      break;
  }
  // Markup is always computed, so a value typed in its own column is replaced here.
  if (colonna == ColLpPrezzo || colonna == ColLpSconto || colonna == ColLpCosto ||
      colonna == ColLpRicarico)
    CalcolaRicaricoRiga(g, riga);
}

// Each row with a code becomes seven lines, from code to markup, so two rows give 14. The row
// number is left out because it depends on the position in the grid. IncollaRigheListino relies on
// this same order and count.
QStringList RigheFileListino(const platform::Griglia& g) {
  QStringList righe;
  const int ultima = UltimaRigaListino(g);
  for (int r = 1; r <= ultima; ++r) {
    if (g.Cella(ColLpCodice, r).trimmed().isEmpty()) continue;
    for (int c = ColLpCodice; c < ColonneListino; ++c) righe << PulisciControlli(g.Cella(c, r)).trimmed();
  }
  return righe;
}

// Appends below the last row with a code, seven lines to a row. Sixteen lines fill two rows and
// the first two cells of a third, whose other cells are emptied. Markup and description are taken
// as given, without recalculation.
void IncollaRigheListino(platform::Griglia& g, const QStringList& righe) {
  platform::AggiornamentoGriglia blocco(g);
  int r = UltimaRigaListino(g) + 1;
  constexpr int perRiga = ColonneListino - 1;
  for (qsizetype i = 0; i < righe.size(); i += perRiga, ++r) {
    // Grows the grid to exactly r + 300 rows: with 50 rows and r at 10, 260 are added to reach
    // 310.
    if (g.rowCount() - r < 100) CresciGriglia(g, r + 300 - g.rowCount());
    for (int c = 0; c < perRiga; ++c)
      g.ImpostaCella(ColLpCodice + c, r, i + c < righe.size() ? righe[i + c] : QString());
  }
}

// Works through the global ListinoPersonale, which is empty on return, so a caller must not count
// on a list it had loaded there. The result is empty when the table is not confirmed,
// ValoriTuttiTabella when all rows were taken, otherwise the code of the current row.
QString RicercaListinoPersonale(std::int32_t cliente) {
  CaricaListinoPersonale(cliente, false);
  platform::Griglia g(nullptr, "StringGrid1_Vis", ColonneListino, 2, 1, 1);
  RiempiGrigliaListino(g, 3);
  // The grid holds its own text by now, so the entries are no longer needed.
  SvuotaListinoPersonale();
  g.setCurrentCell(1, ColLpCodice);
  bool aggiungi = false;
  TabellaGlobale(g, aggiungi, QStringLiteral("Ricerca su Listino Personalizzato"),
                 QStringLiteral("Tab_ListPers"), 0, ColonneListino - 1, ColLpCodice, false, true,
                 false);
  if (!ConfermaTabellaOk) return QString();
  if (TuttiTabellaOk) return ValoriTuttiTabella;
  // Row 0 holds the titles, so the lowest row that can be returned is 1.
  const int r = std::max(1, g.currentRow());
  return g.Cella(ColLpCodice, r).trimmed();
}

}  // namespace qo
