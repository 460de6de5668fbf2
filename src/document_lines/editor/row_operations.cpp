#include "document_lines/editor/row_operations.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_header/header_editor_window.h"
#include "document_lines/editor/row_list_operations.h"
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
#include <functional>
#include <unordered_map>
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

// The row holds something in a cell that a document row stores (the row number, the marks in
// "Selez." and the colour code are the grid's own).
bool RigaGrigliaConDatiRiga(const platform::Griglia& g, int riga) {
  const int selezione = ColSelezione();
  for (int c = 1; c < g.columnCount(); ++c) {
    if (c == selezione || c == ColonnaColoreRiga) continue;
    if (!g.Cella(c, riga).trimmed().isEmpty()) return true;
  }
  return false;
}

void SpostaCursore(int riga) {
  platform::Griglia& g = GrigliaDettaglio();
  g.setCurrentCell(riga, std::max(g.currentColumn(), 1));
}

// A list operation of the editor that moves, adds or removes rows, done on the document's
// rows. The grid is copied into the rows; the grid rows below the rows in use that hold
// something (a quantity typed before its code) join them for the time of the operation, read as
// a committed cell reads them, so that the operation moves them as it moves the others.
// operazione changes the document and tells whether it did. The grid, the rows' view, then
// moves its rows as the document's rows went, every cell with its row (the texts as typed, the
// marks in "Selez.", the row's number or "New" mark, its colour code); a row the operation made
// and the rows left over below are emptied. The rows below the rows in use leave the document
// again. Rows are matched to their old places by their nodes: an operation may add rows or
// remove rows, never both (a freed node's address could come back as a new row's). True when
// the operation changed the rows.
bool SpostaRigheDocumento(const std::function<bool(Documento&)>& operazione) {
  platform::Griglia& g = GrigliaDettaglio();
  CopiaGrigliaInRighe(false);
  Documento& doc = DocumentoAttivo();
  const int usate = doc.Righe.Conta();
  int ultimaConDati = usate;
  for (int r = UltimaRigaGriglia() - 1; r > usate; --r) {
    if (RigaGrigliaConDatiRiga(g, r)) {
      ultimaConDati = r;
      break;
    }
  }
  for (int r = usate + 1; r <= ultimaConDati; ++r) doc.Righe.Accoda(LeggiRigaDettaglio(r).rec);
  std::unordered_map<const ARTC*, int> righePrima;  // the node's grid row before
  int r = 0;
  for (const ARTC& riga : doc.Righe) righePrima.emplace(&riga, ++r);
  const bool fatto = operazione(doc);
  // Where each row comes from (0: made by the operation).
  std::vector<int> provenienza;
  if (fatto) {
    for (const ARTC& riga : doc.Righe) {
      const auto prima = righePrima.find(&riga);
      provenienza.push_back(prima == righePrima.end() ? 0 : prima->second);
    }
  }
  // The rows in use end at the last row with a code or a description.
  while (doc.Righe.Coda != nullptr && (doc.Righe.Conta() > usate || fatto) &&
         doc.Righe.Coda->REC.CodArt.trimmed().isEmpty() &&
         doc.Righe.Coda->REC.DSCR.trimmed().isEmpty()) {
    ARTC* coda = doc.Righe.Coda;
    EliminaRiga(doc.Righe, coda);
  }
  if (!fatto) return false;
  // Grid rows 1 .. n take their rows; a place with no row (made, or left over below) takes one
  // of the rows no place took (a row removed, or an empty row from below), emptied.
  const int n = std::min(std::max(ultimaConDati, int(provenienza.size())), UltimaRigaGriglia());
  std::vector<bool> presa(static_cast<std::size_t>(n) + 1, false);
  for (const int p : provenienza)
    if (p >= 1 && p <= n) presa[static_cast<std::size_t>(p)] = true;
  std::vector<int> libere;
  for (int p = n; p >= 1; --p)
    if (!presa[static_cast<std::size_t>(p)]) libere.push_back(p);
  std::vector<int> ordine(static_cast<std::size_t>(n));
  std::vector<int> daSvuotare;
  for (int i = 1; i <= n; ++i) {
    int p = i <= int(provenienza.size()) ? provenienza[static_cast<std::size_t>(i - 1)] : 0;
    if (p < 1 || p > n) {
      p = libere.back();
      libere.pop_back();
      daSvuotare.push_back(i);
    }
    ordine[static_cast<std::size_t>(i - 1)] = p - 1;
  }
  g.Modello().RiordinaRighe(1, ordine, 0);
  for (const int riga : daSvuotare) SvuotaRigaDettaglio(riga);
  return true;
}

}  // namespace

void SvuotaRigaDettaglio(int riga) {
  platform::Griglia& g = GrigliaDettaglio();
  if (riga > 0 && riga < g.rowCount())
    for (int c = 1; c < g.columnCount(); ++c) g.ImpostaCella(c, riga, QString());
  EvidenziaCellaGrigliaJv(g, false, true);
}

void InserisciRigaDettaglio() {
  const int r = GrigliaDettaglio().currentRow();
  if (r < 1 || !DocModificabileOk) return;
  // Below the rows there is nothing to move: the row is emptied in place.
  if (!SpostaRigheDocumento([r](Documento& doc) { return InserisciRigaDocumento(doc, r); }))
    SvuotaRigaDettaglio(r);
  SegnaDettaglioModificato(true);
  NumeraRigheDettaglio(false);
  AggiornaPannelloDettaglio(false);
  SpostaCursore(r);
}

void EliminaRigaDettaglio() {
  const int r = GrigliaDettaglio().currentRow();
  if (r >= 1 && DocModificabileOk) {
    // Below the rows the row is emptied (the empty rows below it move up).
    if (!SpostaRigheDocumento([r](Documento& doc) { return EliminaRigaDocumento(doc, r); }))
      SvuotaRigaDettaglio(r);
    SegnaDettaglioModificato(true);
    NumeraRigheDettaglio(false);
    SpostaCursore(r);
  }
  UltimoAvvisoNote.clear();
  AggiornaPannelloDettaglio(true);
}

void SpostaRiga(bool giu, int riga) {
  const int sopra = giu ? riga : riga - 1;
  if (sopra < 1 || sopra >= UltimaRigaGriglia()) return;
  SpostaRigheDocumento([sopra](Documento& doc) {
    ScambiaRigheDocumento(doc, sopra);
    return true;
  });
}

void SpostaRigheBlocco(bool giu) {
  TFormMfat3& f = FinestraDettaglio();
  platform::Griglia& g = *f.JvSg;
  const int r = g.currentRow();
  if (r < 1 || !DocModificabileOk) return;
  const int ultima = UltimaRigaGriglia();
  const int k = f.RigheDaSpostare();
  SpostaRigheDocumento([=](Documento& doc) {
    SpostaBloccoRighe(doc, r, k, giu, ultima);
    return true;
  });
  if (giu && r < ultima) SpostaCursore(r + 1);
  if (!giu && r > 1) SpostaCursore(r - 1);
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
  if (!EliminaRigheDettaglio(DocumentoAttivo().Righe, criterio, opzione != 0)) return;
  SegnaDettaglioModificato(true);
  MostraRigheDettaglio(false, false);
}

void CancellaRigheCon(int colonna, int riga) {
  platform::Griglia& g = GrigliaDettaglio();
  if (colonna < 0) colonna = g.currentColumn();
  if (riga < 0) riga = g.currentRow();
  if (colonna < 0 || colonna >= g.columnCount() || riga < 1 || riga >= g.rowCount()) return;
  if (!DocModificabileOk) return;
  // The cells compared are the grid's, as the person sees them. The rows below the rows in use
  // that hold something and are equal go too (the rows are shown again without them), and
  // count; with no row to empty nothing is done.
  const QString valore = g.Cella(colonna, riga);
  const QString cercato = valore.trimmed().toUpper();
  const auto uguale = [&](int r) {
    return g.Cella(colonna, r).trimmed().toUpper() == cercato && RigaGrigliaConDatiRiga(g, r);
  };
  const int usate = RigheUsateDettaglio();
  int sotto = 0;
  bool trovata = false;
  for (int r = 1; r < UltimaRigaGriglia(); ++r) {
    if (!uguale(r)) continue;
    trovata = true;
    if (r > usate) ++sotto;
  }
  if (!trovata) return;
  ChiudiModificaDettaglio();
  Documento& doc = DocumentoAttivo();
  QStringList testi;
  for (int r = 1; r <= doc.Righe.Conta(); ++r) testi << g.Cella(colonna, r);
  const int cancellate = CancellaRigheConTesto(doc, testi, valore) + sotto;
  if (cancellate == 0) return;
  SegnaDettaglioModificato(true);
  MostraRigheDettaglio(false, false);
  MostraTesto(QStringLiteral("Cancellate ") + QString::number(cancellate) +
              QStringLiteral(" righe"));
}

void RaggruppaRigheDettaglio(bool raggruppa) {
  if (!DocModificabileOk) return;
  ChiudiModificaDettaglio();
  RaggruppaRigheDocumento(DocumentoAttivo(), raggruppa, RaggruppaConDescrizione,
                          RaggruppamentoArticoli, CaratteriRaggruppaArticoli);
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
  CopiaGrigliaInRighe(false);
  Documento& doc = DocumentoAttivo();
  ListaMagazziniRighe(doc.Righe);
  DistribuisciMagazziniRighe(doc, MagazziniRighe);
  // The warehouse column shows the rows' warehouses again.
  int r = 0;
  for (const ARTC& riga : doc.Righe)
    g.ImpostaCella(ColCategoria(4), ++r,
                   CategoriaNumNome(TipiCategoriaDettaglio[4], riga.REC.CodProd3));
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
