#include "document_lines/import/rows_import_command.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/article_lookups.h"
#include "document_lines/entry/line_entry.h"
#include "document_lines/entry/row_formulas.h"
#include "document_lines/grid/document_rows_display.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/import/row_import_parameters.h"
#include "document_lines/prices/row_prices.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/row_import.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "platform/grid.h"
#include "registry/archive/archive_context.h"

namespace qo {

namespace {

// The imported grid rows priced again from the personal price lists: the article becomes
// current, the price comes from the row's price (list, table, personal list, promotion) and
// the discount from the article unless a promotion price applied.
void RiprezzaRigheImportate(int prima, int ultima) {
  platform::Griglia& g = *FinestraDettaglio().JvSg;
  const Documento& doc = DocumentoAttivo();
  const ParteDocumento parte = ParteDocumentoAttivo();
  for (int r = prima; r <= ultima && r < g.rowCount(); ++r) {
    const QString codice = g.Cella(ColCodice(), r).trimmed();
    ELEM* articolo = CercaArticoloCodice(codice, 6);
    if (articolo == nullptr) continue;
    ImpostaArticoloAttivo(articolo);
    if (TipoScontoDettaglio == 4 || TipoScontoDettaglio == 5)
      QuantitaRiferimento = ValoreCampoArticolo(articolo, 42);
    g.ImpostaCella(ColPrezzo(), r,
                   PrezzoArticoloRiga(doc, parte, codice, g.Cella(ColQuantita(), r),
                                      QStringLiteral("1"), true, true));
    g.ImpostaCella(ColSconto(), r,
                   PrezzoPromozioneOk ? QString() : ScontoArticoloRiga(doc, parte, codice));
    RicalcolaRiga(r);
  }
}

}  // namespace

void ImportaRigheDaFileDoc() {
  if (FormMfat3 == nullptr) return;
  QString file;
  if (!ScegliFileImportDettaglio(file)) return;
  // The cell being edited is finished now: the rows shown after the import are never taken
  // for what the person typed in it.
  ConvalidaCellaAttiva();
  ChiudiModificaDettaglio();
  const Documento& doc = DocumentoAttivo();
  const int prima = doc.Righe.Conta();
  const Rec_TestFatt2v& t = doc.Testata.REC;
  int modo = TipoScontoDettaglio;
  if (modo == 3 && t.Listino == -1) modo = 1;
  const bool vendita = DocDiVendita(doc.Tipo);
  // A refused file leaves the rows and the grid as they were (the person was told why).
  if (!ImportaDettaglioDaFile(file, ImportaDettSeparatore, ImportaDettQualificatore,
                              t.ScontoPerc1, ImportaDettTipo, t.Listino, t.SCONTO2PERC,
                              t.SCONTO3PERC, modo, TipoScontoDettaglio, vendita,
                              ScontiTestataSommatiOk))
    return;
  const int ultima = DocumentoAttivo().Righe.Conta();
  MostraRigheDettaglio(false, true);
  AzzeraUltimaCella();
  SegnaDettaglioModificato(true);
  if (vendita && (ImportaDettTipo == 3 || ImportaDettTipo == 4) &&
      (GestioneListiniPers == 3 || GestioneListiniPers == 4))
    RiprezzaRigheImportate(prima + 1, ultima);
  AggiornaPannelloDettaglio(true);
}

}  // namespace qo
