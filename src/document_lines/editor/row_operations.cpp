#include "document_lines/editor/row_operations.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_header/header_editor_window.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/grid/document_rows_display.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/totals/editor_totals.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_row_services.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/text/field_lists.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/messages/messages.h"
#include "registry/notes/record_notes.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/categories.h"
#include "registry/windows/grid_sort_window.h"
#include "warehouse/document_stock_services.h"
#include "warehouse/loading/warehouse_moves.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace qo {

namespace {

// The last grid row: never holds a document row.
int UltimaRigaGriglia() {
  return GrigliaDettaglio().rowCount() - 1;
}

bool ColonnaNumerica(int colonna) {
  return colonna == ColPrezzo() || colonna == ColQuantita() || colonna == ColSconto() ||
         colonna == ColImporto() || colonna == ColIva() || colonna == ColCosto();
}

bool RigaConDati(const platform::Griglia& g, int riga) {
  for (int c = 1; c < g.columnCount(); ++c)
    if (!g.Cella(c, riga).trimmed().isEmpty()) return true;
  return false;
}

void SpostaCursore(int riga) {
  platform::Griglia& g = GrigliaDettaglio();
  g.setCurrentCell(riga, std::max(g.currentColumn(), 1));
}

}  // namespace

void SvuotaRigaDettaglio(int riga) {
  platform::Griglia& g = GrigliaDettaglio();
  if (riga > 0 && riga < g.rowCount())
    for (int c = 1; c < g.columnCount(); ++c) g.ImpostaCella(c, riga, QString());
  EvidenziaCellaGrigliaJv(g, false, true);
}

void InserisciRigaDettaglio() {
  platform::Griglia& g = GrigliaDettaglio();
  const int r = g.currentRow();
  if (r < 1 || !DocModificabileOk) return;
  const int ultima = UltimaRigaGriglia();
  if (r < ultima) {
    // Rows r+1 .. last take rows r .. last−1; row r takes the old last row, emptied below.
    std::vector<int> ordine(ultima - r + 1);
    ordine[0] = ultima - r;
    std::iota(ordine.begin() + 1, ordine.end(), 0);
    g.Modello().RiordinaRighe(r, ordine, 0);
  }
  SvuotaRigaDettaglio(r);
  SegnaDettaglioModificato(true);
  NumeraRigheDettaglio(false);
  AggiornaPannelloDettaglio(false);
  SpostaCursore(r);
}

void EliminaRigaDettaglio() {
  platform::Griglia& g = GrigliaDettaglio();
  const int r = g.currentRow();
  if (r >= 1 && DocModificabileOk) {
    const int ultima = UltimaRigaGriglia();
    if (r < ultima) {
      // Rows r .. last−1 take rows r+1 .. last; the last row takes row r, emptied below.
      std::vector<int> ordine(ultima - r + 1);
      std::iota(ordine.begin(), ordine.end() - 1, 1);
      ordine.back() = 0;
      g.Modello().RiordinaRighe(r, ordine, 0);
    }
    SvuotaRigaDettaglio(ultima);
    SegnaDettaglioModificato(true);
    NumeraRigheDettaglio(false);
    SpostaCursore(r);
  }
  UltimoAvvisoNote.clear();
  AggiornaPannelloDettaglio(true);
}

void SpostaRiga(bool giu, int riga) {
  platform::Griglia& g = GrigliaDettaglio();
  if (giu) {
    if (riga >= 1 && riga < UltimaRigaGriglia()) ScambiaRigheGrigliaJv(g, riga, riga + 1);
  } else if (riga > 1 && riga <= UltimaRigaGriglia()) {
    ScambiaRigheGrigliaJv(g, riga - 1, riga);
  }
}

void SpostaRigheBlocco(bool giu) {
  TFormMfat3& f = FinestraDettaglio();
  platform::Griglia& g = *f.JvSg;
  const int r = g.currentRow();
  if (r < 1 || !DocModificabileOk) return;
  const int ultima = UltimaRigaGriglia();
  const int k = f.RigheDaSpostare();
  const int inizio = std::clamp(r - k + 1, 1, std::max(ultima, 1));
  if (giu) {
    for (int c = r; c >= inizio; --c) SpostaRiga(true, c);
    if (r < ultima) SpostaCursore(r + 1);
  } else {
    for (int c = inizio; c <= r; ++c) SpostaRiga(false, c);
    if (r > 1) SpostaCursore(r - 1);
  }
  AbilitaSpostaRighe();
  NumeraRigheDettaglio(false);
  SegnaDettaglioModificato(true);
}

void AbilitaSpostaRighe() {
  TFormMfat3& f = FinestraDettaglio();
  const int r = f.JvSg->currentRow();
  f.ApplicaSpostaRighe(r > 1, r < UltimaRigaGriglia());
}

void OrdinaRighe(int colonna) {
  TFormMfat3& f = FinestraDettaglio();
  platform::Griglia& g = *f.JvSg;
  EvidenziaCellaGrigliaJv(g, false, true);
  if (colonna < 1) return;
  const int righe = ContaRigheDettaglio();
  if (righe < 1) return;
  const bool numeri = ColonnaNumerica(colonna);
  OrdinamentoDettaglioInCorso = true;
  OrdinaGrigliaJv(g, QStringLiteral("Ordina ") + f.TitoloDettaglio(), QString(), colonna, 1, 1,
                  righe, 1, numeri ? 1 : 0, 0, false);
  OrdinamentoDettaglioInCorso = false;
}

void EliminaRigheSpeciali(int criterio, int opzione) {
  ChiudiModificaDettaglio();
  if (!EliminaRigheDettaglio(criterio, opzione != 0)) return;
  SegnaDettaglioModificato(true);
  MostraRigheDettaglio(false, false);
}

void CancellaRigheCon(int colonna, int riga) {
  platform::Griglia& g = GrigliaDettaglio();
  if (colonna < 0) colonna = g.currentColumn();
  if (riga < 0) riga = g.currentRow();
  if (colonna < 0 || colonna >= g.columnCount() || riga < 1 || riga >= g.rowCount()) return;
  if (!DocModificabileOk) return;
  const QString valore = g.Cella(colonna, riga).trimmed().toUpper();
  int cancellate = 0;
  for (int r = 1; r < g.rowCount(); ++r) {
    if (g.Cella(colonna, r).trimmed().toUpper() != valore) continue;
    // Only rows that held something count: the empty rows below the document, equal to an
    // empty cell, are not rows the person deleted.
    if (!RigaConDati(g, r)) continue;
    SvuotaRigaDettaglio(r);
    ++cancellate;
  }
  if (cancellate == 0) return;
  EliminaRigheSpeciali(3, 0);
  MostraTesto(QStringLiteral("Cancellate ") + QString::number(cancellate) +
              QStringLiteral(" righe"));
}

void RaggruppaRigheDettaglio(bool raggruppa) {
  if (!DocModificabileOk) return;
  ChiudiModificaDettaglio();
  if (raggruppa)
    RaggruppaRighe(DocumentoAttivo().Righe, true, RaggruppaConDescrizione, RaggruppamentoArticoli,
                   CaratteriRaggruppaArticoli);
  else
    CompletaRigheDaArticoli();
  SegnaDettaglioModificato(true);
  MostraRigheDettaglio(false, false);
}

void ApplicaCodiceProdotto(int n) {
  if (n < 1 || n > 4) return;
  TFormMfat3& f = FinestraDettaglio();
  const int tipo = TipiCategoriaDettaglio[n];
  const int numero = NumeroIniziale(f.CategoriaScelta(n));
  // The box lists the categories that exist, each as its number and name.
  if (numero < 1 || !f.SelezionaCategoria(n, CategoriaConNumero(tipo, numero, 1))) return;
  const int riga = f.JvSg->currentRow();
  if (riga < 1 || !DocModificabileOk) return;
  f.JvSg->ImpostaCella(ColCategoria(n), riga, CategoriaNumNome(tipo, numero));
  SegnaDettaglioModificato(true);
}

void DistribuisciColonnaRighe() {
  platform::Griglia& g = GrigliaDettaglio();
  ListaMagazziniRighe(DocumentoAttivo().Righe);
  QString lista = MagazziniRighe;
  const int righe = ContaRigheDettaglio();
  for (int r = 1; r <= righe; ++r) g.ImpostaCella(ColCategoria(4), r, CampoSuccessivo(lista));
}

void TrovaSuccessivo(int chiedi) {
  TFormMfat3& f = FinestraDettaglio();
  const bool trovata = CercaFraseGrigliaJv(chiedi != 0, *f.JvSg, 1, RigheUsateDettaglio());
  f.AbilitaVoce(QStringLiteral("MenuTrovaSucc"), trovata);
}

bool DescrizioneOltreLarghezza(int riga) {
  return LarghezzaDescrizione > 15 &&
         GrigliaDettaglio().Cella(ColDescrizione(), riga).size() > LarghezzaDescrizione;
}

}  // namespace qo
