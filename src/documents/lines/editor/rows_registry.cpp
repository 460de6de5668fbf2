/*
 * Connects the rows of the grid with the articles registry and makes bulk changes to row
 * quantities. Column 0 carries the result of the scan for new articles: a row shows either its
 * number or the "New" mark, and the creation pass finds its rows by that mark. Creating an article
 * queues the row's cells as preset values, which the registry's insertion then uses. The quantity
 * commands walk the used rows from 1, recalculate each changed row, and finish through one shared
 * routine that reports errors and refreshes the totals panel.
 */
#include "documents/lines/editor/rows_registry.h"

#include "documents/header/editing_state.h"
#include "documents/header/header_editor_window.h"
#include "documents/lines/editor/rows_editor_preparation.h"
#include "documents/lines/editor/rows_editor_services.h"
#include "documents/lines/editor/rows_editor_window.h"
#include "documents/lines/entry/article_lookups.h"
#include "documents/lines/entry/row_formulas.h"
#include "documents/lines/grid/grid_to_rows.h"
#include "documents/lines/grid/rows_grid_columns.h"
#include "documents/lines/totals/editor_totals.h"
#include "documents/lines/totals/totals_panel.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/registry_names.h"
#include "registry/values/article_prices.h"
#include "registry/values/preset_values.h"
#include "registry/windows/categories.h"
#include "registry/windows/record_editor_window.h"

#include <QCheckBox>
#include <QFontMetrics>

#include <map>

namespace qo {

// Result of the last SegnaArticoliNuovi scan, which clears it before looking at the rows.
bool ArticoliNuoviPresenti = false;

void AzzeraStatoRigheAnagrafica() {
  ArticoliNuoviPresenti = false;
}

namespace {

// Both shown to the user and compared by the creation pass, so the text written and the text
// tested must stay the same.
constexpr const char* SegnoNuovo = "New";

platform::Griglia& G() {
  return GrigliaDettaglio();
}

bool Spuntata(const QCheckBox* casella) {
  return casella != nullptr && casella->isChecked();
}

// The end of a bulk change of quantities: errors, the changed state, the count told.
void ConcludiQuantita(bool errore, int contati) {
  SegnalaDatiErrati(errore, QStringLiteral("Quantità"));
  // The document is marked as changed only if a row really changed, but the count is reported even
  // when it is zero.
  if (contati > 0) {
    SegnaDettaglioModificato(true);
    AggiornaPannelloDettaglio(true);
  }
  MsgProdottiModificati(contati);
}

}  // namespace

// Gives the article field that holds the price for the document's list. Lists 2 to 5 map to fields
// 7 to 10, so list 3 gives 8; list 7 gives 28, and any other value falls back to 6. Discount type
// 3 uses field 6 whatever the list.
int CampoListinoArticolo() {
  if (TipoScontoDettaglio == 3) return 6;
  const int listino = TestataDocAttiva.REC.Listino;
  if (listino >= 2 && listino <= 5) return listino + 5;
  if (listino == 7) return 28;
  return 6;
}

// Scans the rows in a first pass and marks those without an article. With crea set, a second pass
// creates the articles after one confirmation for the whole count; if the user refuses, the marks
// stay in column 0.
void SegnaArticoliNuovi(bool automatico, bool crea) {
  platform::Griglia& g = G();
  ImpostaRiportaCodice();
  ArticoliNuoviPresenti = false;
  int contati = 0;
  const int righe = RigheUsateDettaglio();
  for (int r = 1; r <= righe; ++r) {
    const QString codice = g.Cella(ColCodice(), r).trimmed();
    const ELEM* articolo = codice.isEmpty() ? nullptr : CercaArticoloCodice(codice, 6);
    // A row is new when its code is not found. With ArticoliNuoviSenzaCodice a row without a code
    // also counts, but only if both description and quantity are filled, which keeps out blank and
    // text-only rows.
    const bool nuovo = (!codice.isEmpty() && articolo == nullptr) ||
                       (ArticoliNuoviSenzaCodice && codice.isEmpty() &&
                        !g.Cella(ColDescrizione(), r).trimmed().isEmpty() &&
                        !g.Cella(ColQuantita(), r).trimmed().isEmpty());
    if (nuovo) {
      g.ImpostaCella(0, r, QLatin1String(SegnoNuovo));
      ArticoliNuoviPresenti = true;
      ++contati;
      continue;
    }
    // Writing the number back also removes a "New" mark left by an earlier scan.
    g.ImpostaCella(0, r, QString::number(r));
    // On purchases a code typed otherwise takes the article's own writing.
    if (DocDiAcquisto() && DocModificabileOk && !crea && articolo != nullptr) {
      const QString proprio = LeggiCampoElementoNumPulito(ArchivioArticoli, articolo, 1).trimmed();
      if (!proprio.isEmpty() && proprio != codice) {
        g.ImpostaCella(ColCodice(), r, proprio);
        SegnaDettaglioModificato(true);
      }
    }
  }
  if (contati > 0 && !crea) {
    g.viewport()->update();
    const int larghezza = g.fontMetrics().horizontalAdvance(QLatin1String(SegnoNuovo)) + 15;
    // The column only grows to fit the mark, up to 300: with a width of 40 and a need of 45 it
    // becomes 45.
    g.ImpostaLarghezzaColonna(0, std::min(300, std::max(g.LarghezzaColonna(0), larghezza)));
  }
  if (crea && contati > 0 &&
      ConfermaTradotto(QStringLiteral("Confermi la creazione di ") + QString::number(contati) +
                       QStringLiteral(" art."))) {
    for (int r = 1; r <= righe; ++r) {
      if (g.Cella(0, r) != QLatin1String(SegnoNuovo)) continue;
      // The number returns before the creation is tried, so the mark goes away whatever the
      // outcome.
      g.ImpostaCella(0, r, QString::number(r));
      CreaArticoloDaRiga(r, automatico);
    }
  }
  AggiornaPannelloDettaglio(false);
}

// Creates a registry article from one grid row and returns true only if the archive gained an
// element. The row must lie between 1 and the last grid row, since row 0 is the heading, and the
// archive must be loaded.
bool CreaArticoloDaRiga(int riga, bool automatico) {
  RecArchivio* a = ArchivioArticoli;
  platform::Griglia& g = G();
  if (a == nullptr || riga < 1 || riga >= g.rowCount()) return false;
  TFormMfat3& f = FinestraDettaglio();
  // Presets are shared between calls; without this, a value from the previous row would fill a
  // cell that is blank in this one.
  AzzeraValoriPreimpostati();
  const QString codice = g.Cella(ColCodice(), riga).trimmed();
  if (!codice.isEmpty() && CercaArticolo(codice) &&
      !ConfermaTreParti(QStringLiteral("Codice \""), codice,
                        QStringLiteral("\" esistente. Confermi creazione.")))
    return false;
  // The same code can fill up to three article fields, 1, 2 and 14, each governed by its own check
  // box.
  if (Spuntata(f.CheckBox_RipArt)) AggiungiValoreNonVuoto(codice, 1);
  AggiungiValoreNonVuoto(g.Cella(ColDescrizione(), riga), 3);
  if (Spuntata(f.CheckBox_RipBar)) AggiungiValoreNonVuoto(codice, 2);
  if (Spuntata(f.CheckBox_RipFor)) AggiungiValoreNonVuoto(codice, 14);
  AggiungiValoreNonVuoto(g.Cella(ColSconto(), riga), CampoScontoArticolo());
  // On sales documents the row price goes to the field of the list in use; on the others it goes
  // to field 60.
  AggiungiValoreNonVuoto(g.Cella(ColPrezzo(), riga), DocDiVendita() ? CampoListinoArticolo() : 60);
  AggiungiValoreNonVuoto(g.Cella(ColIva(), riga), 5);
  AggiungiValoreNonVuoto(g.Cella(ColUnita(), riga), 4);
  // The four category columns fill fields 16 to 19.
  for (int n = 1; n <= 4; ++n)
    AggiungiValoreNonVuoto(CifreIniziali(g.Cella(ColCategoria(n), riga)), 15 + n);
  AggiungiValoreNonVuoto(TestoCostoRiga(g.Cella(ColCosto(), riga)), 28);
  for (int n = 1; n <= 12; ++n)
    AggiungiValoreNonVuoto(g.Cella(ColonnaAggiuntiva(n), riga), CampoArticoloColonnaAgg(n));
  // The insertion's outcome is judged by comparing the last element before and after it. If
  // nothing was added the pointers are equal and the result is false; in an archive that was
  // empty, any new element differs from null.
  const ELEM* ultimoPrima = UltimoElemento(a->PE);
  InserisciAnagrafica(a, true, false, nullptr, automatico, false);
  const ELEM* ultimo = UltimoElemento(a->PE);
  return ultimo != nullptr && ultimo != ultimoPrima;
}

// Totals the quantities by code in the first additional column and leaves the quantity column
// untouched. If rows 1 and 3 share a code with quantities 2 and 5, row 1 ends with 7 and row 3 is
// blank.
void RiepilogaQuantitaCodice(bool segnaModificato) {
  platform::Griglia& g = G();
  const int righe = RigheUsateDettaglio();
  const int colonna = ColonnaAggiuntiva(1);
  bool errore = false;
  // Rewrites the whole summary column first, so that a second run starts from the row quantities
  // and does not add to earlier sums.
  for (int r = 1; r <= righe; ++r)
    g.ImpostaCella(colonna, r,
                   g.Cella(ColCodice(), r).trimmed().isEmpty() ? QString()
                                                               : g.Cella(ColQuantita(), r));
  // Each code's first row with a quantity collects the quantities of the later ones.
  std::map<QString, int> primaRiga;
  for (int r = 1; r <= righe; ++r) {
    const QString codice = g.Cella(ColCodice(), r).trimmed();
    if (codice.isEmpty() || g.Cella(colonna, r).trimmed().isEmpty()) continue;
    // For a code already in the map, emplace changes nothing and returns the existing entry, so
    // the row kept is the first one.
    const auto [posto, nuova] = primaRiga.emplace(codice, r);
    if (nuova) continue;
    const int prima = posto->second;
    const double somma = ConvertiRealeFlag(g.Cella(colonna, prima), CodFormatoQuantita, errore) +
                         ConvertiRealeFlag(g.Cella(colonna, r), CodFormatoQuantita, errore);
    // The cell itself holds the running sum: a third row with the same code reads this value back
    // and adds to it.
    g.ImpostaCella(colonna, prima, FormattaNumero(CodFormatoQuantita, true, somma));
    g.ImpostaCella(colonna, r, QString());
  }
  SegnalaDatiErrati(errore, QString());
  if (segnaModificato) SegnaDettaglioModificato(true);
}

void InvertiSegnoQuantita() {
  if (!DocModificabileOk) return;
  platform::Griglia& g = G();
  const int righe = RigheUsateDettaglio();
  bool errore = false;
  int contati = 0;
  for (int r = 1; r <= righe; ++r) {
    const double q = ConvertiRealeFlag(g.Cella(ColQuantita(), r), CodFormatoQuantita, errore);
    // A zero or blank quantity has no sign to change, so the row is neither recalculated nor
    // counted.
    if (q == 0.0) continue;
    g.ImpostaCella(ColQuantita(), r,
                   FormattaNumero(CodFormatoQuantita, true,
                                  ArrotondaPerCodice(CodFormatoQuantita, false, -q)));
    // The recalculation stands on the left of the "or" so that it runs for each row even after an
    // error has been recorded.
    errore = RicalcolaRigaSenzaAvviso(r) || errore;
    ++contati;
  }
  ConcludiQuantita(errore, contati);
}

// Adds article field 22, multiplied by segno, to each row whose code is found. With a row quantity
// of 10, a field value of 4 and segno -1, the row becomes 6. Rows without a known article are
// skipped and not counted.
void AggiungiQuantitaArticolo(int segno) {
  if (!DocModificabileOk) return;
  platform::Griglia& g = G();
  const int righe = RigheUsateDettaglio();
  bool errore = false;
  int contati = 0;
  for (int r = 1; r <= righe; ++r) {
    const QString codice = g.Cella(ColCodice(), r).trimmed();
    if (codice.isEmpty()) continue;
    const ELEM* articolo = CercaArticoloCodice(codice, 1);
    if (articolo == nullptr) continue;
    const double attuale = ConvertiRealeFlag(
        LeggiCampoElementoNumPulito(ArchivioArticoli, articolo, 22), CodFormatoQuantita, errore);
    const double q = ConvertiRealeFlag(g.Cella(ColQuantita(), r), CodFormatoQuantita, errore);
    g.ImpostaCella(ColQuantita(), r, FormattaNumero(CodFormatoQuantita, true, q + segno * attuale));
    // The amount follows the new quantity.
    errore = RicalcolaRigaSenzaAvviso(r) || errore;
    ++contati;
  }
  ConcludiQuantita(errore, contati);
}

// Selects in the registry the articles used by the rows. The result counts rows with a known
// article, so two rows with the same code add 2.
int SelezionaArticoliRighe() {
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr) return 0;
  platform::Griglia& g = G();
  // Clearing the earlier selection first leaves only the articles of these rows selected.
  ImpostaSelezioneTutti(a->PE, false);
  const int righe = RigheUsateDettaglio();
  int trovati = 0;
  for (int r = 1; r <= righe; ++r) {
    const QString codice = g.Cella(ColCodice(), r).trimmed();
    if (codice.isEmpty()) continue;
    ELEM* articolo = CercaArticoloCodice(codice, 1);
    if (articolo == nullptr) continue;
    articolo->ValidoSel = true;
    ++trovati;
  }
  a->PElemtr = a->PE;
  return trovati;
}

}  // namespace qo
