/*
 * Carries out the actions of the panel under the rows grid on the open rows window: label colours,
 * unlocking a document, copying an article's note into rows, converting prices and showing the
 * photo. Each action returns at once when FormMfat3 is null; only the computation of the colours
 * needs no window. The note and the price conversion also need DocModificabileOk before they touch
 * a row, and mark the detail as modified once they have written. Afterwards the conversion and the
 * unlock refresh the panel with its totals, while the photo refreshes it without them.
 */
#include "document_lines/totals/panel_tools.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_header/header_editor_window.h"
#include "document_header/header_store.h"
#include "document_lines/editor/row_operations.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/article_lookups.h"
#include "document_lines/entry/row_formulas.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/import/long_descriptions.h"
#include "document_lines/totals/editor_totals.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/store/document_articles.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "foundation/text/lire_euro.h"
#include "foundation/text/number_format.h"
#include "registry/archive/archive_context.h"
#include "registry/notes/record_notes.h"

#include <algorithm>

namespace qo {

namespace {

// Colours of the original's palette (blue, green, red bytes from the highest).
constexpr int ColoreBlu = 0xFF0000;
constexpr int ColoreRosso = 0x0000FF;

QString StileCampo(int campo, int predefinito) {
  return StileColorePannello(ColoreCampoArticolo(campo, predefinito, false), false);
}

}  // namespace

ColoriPannello CalcolaColoriPannello() {
  ColoriPannello c;
  c.giacenza = StileCampo(22, ColoreBlu);
  // Prices 2 to 5 read fields 7 to 10, so n = 2 takes field 7. Price 1 has its own field below,
  // and slot 0 stays empty so that the index equals the price number.
  for (int n = 2; n <= 5; ++n) c.prezzi[std::size_t(n)] = StileCampo(5 + n, ColoreBlu);
  c.prezzi[1] = StileCampo(45, ColoreRosso);
  c.prezzoMedio = StileCampo(36, ColoreBlu);
  return c;
}

void ImpostaColoriPannello() {
  if (FormMfat3 == nullptr) return;
  FormMfat3->ApplicaColoriPannello(CalcolaColoriPannello());
}

void AbilitaModificaDocumento() {
  if (FormMfat3 == nullptr) return;
  TFormMfat3& f = *FormMfat3;
  ModificaSbloccataOk = true;
  if (FormMfat1 != nullptr) FormMfat1->MostraModificaSbloccata(true);
  CalcolaDocModificabile();
  SegnaArticoliNuovi(false, false);
  platform::Griglia& g = *f.JvSg;
  g.viewport()->update();
  // The banner is built from DocModificabileOk as it stands now, so this stays after
  // CalcolaDocModificabile.
  MostraStatoBlocco();
  // The grid and the commands follow the document that may change again.
  AbilitaComandiDettaglio();
  // Row 0 is the heading: a grid with nothing else gets no cursor, and a cursor on the heading or
  // nowhere goes to row 1.
  if (g.rowCount() > 1) g.setCurrentCell(std::max(1, g.currentRow()), ColCodice());
  AggiornaPannelloDettaglio(true);
}

void MostraNotaArticolo() {
  if (FormMfat3 == nullptr) return;
  TFormMfat3& f = *FormMfat3;
  f.SvuotaNotaArticolo();
  if (ArticoloAttivo.elemento == nullptr || ArchivioArticoli == nullptr) return;
  const QString testo = f.CaricaNotaArticolo(ArticoloAttivo.elemento->CodiceInt, ArchivioArticoli);
  // The notes box is already filled here, so a protected document still shows the note and only
  // the copy into the rows is skipped.
  if (testo.size() <= 1 || !DocModificabileOk) return;
  platform::Griglia& g = *f.JvSg;
  // With the cursor on row 4 the note starts at row 5; with no current row (-1) the sum is 0 and
  // row 1 is taken.
  const int riga = std::max(1, g.currentRow() + 1);
  if (riga >= g.rowCount()) g.setRowCount(riga + 1);
  g.setCurrentCell(riga, ColDescrizione());
  // The rows in use from here on move down: the note never takes a row's place.
  if (riga <= RigheUsateDettaglio()) InserisciRigaDettaglio();
  DescrizioneLungaRighe(true, true, testo);
  SegnaDettaglioModificato(true);
}

void ConvertiValutaRighe(bool inLire) {
  if (FormMfat3 == nullptr || !DocModificabileOk) return;
  const TFormMfat3& f = *FormMfat3;
  const int formato = FormatoPrezzo(TipoDocAttivo);
  const int righe = RigheUsateDettaglio();
  const ContestoRicalcolo contesto = ContestoRicalcoloAttuale();
  bool errore = false;
  bool convertito = false;
  for (int r = 1; r <= righe; ++r) {
    const QString testo = f.CelleRiga(r, CellaPrezzo).prezzo;
    // An empty price is neither converted nor recomputed, and does not count as an error.
    if (testo.trimmed().isEmpty()) continue;
    bool illeggibile = false;
    const double prezzo = ConvertiRealeFlag(testo, formato, illeggibile);
    if (illeggibile) {
      errore = true;
      continue;
    }
    ModificaRigaDettaglio m;
    m.riga = r;
    m.prezzo = FormattaNumero(formato, true, inLire ? LireDaEuro(prezzo) : EuroDaLire(prezzo));
    ApplicaModificaDettaglio(m);
    convertito = true;
    // The call stands on the left of the || so that the row is recomputed even after an earlier
    // row has failed.
    errore = RicalcolaRigaSenzaAvviso(r, contesto) || errore;
  }
  SegnalaDatiErrati(errore, QStringLiteral("Importo"));
  // If no price was converted the document is not marked as modified, though the panel is
  // refreshed either way.
  if (convertito) SegnaDettaglioModificato(true);
  AggiornaPannelloDettaglio(true);
}

void MostraFotoRiga(bool aggiorna) {
  if (FormMfat3 == nullptr) return;
  TFormMfat3& f = *FormMfat3;
  const bool foto = f.LeggiOpzioniDettaglio().foto;
  f.MostraFoto(foto);
  MostraGruppoAnalisi();
  DisponiPannelloTotali();
  if (aggiorna && foto) AggiornaPannelloDettaglio(false);
}

}  // namespace qo
