#include "document_lines/editor/row_operations.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_header/header_editor_window.h"
#include "document_lines/editor/row_list_operations.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_registry.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/line_entry.h"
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
#include <cstdint>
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

// The cursor to the row given when it is one (0 leaves it where the showing put it).
constexpr int CursoreDopoMostra = 0;

// A list operation of the editor done on the document's rows. The grid is copied into the
// rows (with fine, the end of editing: sale point, order and header data too); the grid rows
// below the rows in use that hold something (a quantity typed before the code) join them for
// the time of the operation, read as a committed cell reads them, so that the operation moves
// them as it moves the others. operazione works on the document and tells whether it changed
// it; then the rows are shown again. What the grid shows beyond the rows follows them: a cell
// that was blank stays blank (a blank number reads as zero, which the showing would write as
// "0,00"; a blank amount was not computed yet), a row the operation made is blank, the marks
// in "Selez." and (on a document whose colours are not computed when shown) the colour codes
// go with their rows, and so do the "New" marks of the row numbers. The rows below the rows in use leave the document
// again. The rows are matched to their old places by their nodes: an operation may add rows
// or remove rows, never both (a freed node's address could come back as a new row's). True
// when the operation changed the rows.
bool EseguiSulleRighe(const std::function<bool(Documento&)>& operazione, bool fine,
                      int cursore) {
  platform::Griglia& g = GrigliaDettaglio();
  const int colonna = std::max(g.currentColumn(), 1);
  if (fine)
    ChiudiModificaDettaglio();
  else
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
  // The rows before the operation (1-based; element 0 unused).
  const int selezione = ColSelezione();
  std::unordered_map<const ARTC*, int> righePrima;
  const int colonne = std::min(g.columnCount(), 64);
  std::vector<std::uint64_t> bianche(static_cast<std::size_t>(ultimaConDati) + 1, 0);
  std::vector<QString> segni(bianche.size()), colori(bianche.size()), numeri(bianche.size());
  int r = 0;
  for (const ARTC& riga : doc.Righe) {
    ++r;
    righePrima.emplace(&riga, r);
    std::uint64_t& bianca = bianche[static_cast<std::size_t>(r)];
    for (int c = 1; c < colonne; ++c)
      if (c != selezione && c != ColonnaColoreRiga && g.Cella(c, r).trimmed().isEmpty())
        bianca |= std::uint64_t{1} << c;
    if (selezione >= 1) segni[static_cast<std::size_t>(r)] = g.Cella(selezione, r);
    colori[static_cast<std::size_t>(r)] = g.Cella(ColonnaColoreRiga, r);
    numeri[static_cast<std::size_t>(r)] = g.Cella(0, r);
  }
  // The rows in use end at the last row with a code or a description.
  const auto togliRigheSotto = [&doc] {
    while (doc.Righe.Coda != nullptr && doc.Righe.Coda->REC.CodArt.trimmed().isEmpty() &&
           doc.Righe.Coda->REC.DSCR.trimmed().isEmpty()) {
      ARTC* coda = doc.Righe.Coda;
      EliminaRiga(doc.Righe, coda);
    }
  };
  if (!operazione(doc)) {
    while (doc.Righe.Conta() > usate) {
      ARTC* coda = doc.Righe.Coda;
      EliminaRiga(doc.Righe, coda);
    }
    return false;
  }
  // Where each row comes from (0: made by the operation), taken before the showing, which
  // may copy the grid into the rows again (the totals) and so make new nodes.
  std::vector<int> provenienza;
  provenienza.reserve(static_cast<std::size_t>(doc.Righe.Conta()));
  for (const ARTC& riga : doc.Righe) {
    const auto prima = righePrima.find(&riga);
    provenienza.push_back(prima == righePrima.end() ? 0 : prima->second);
  }
  SegnaDettaglioModificato(true);
  const bool nuoviPresenti = ArticoliNuoviPresenti;
  MostraRigheDettaglio(false, false);
  ArticoliNuoviPresenti = nuoviPresenti;
  {
    platform::AggiornamentoGriglia blocco(g);
    r = 0;
    for (const int p : provenienza) {
      ++r;
      const auto i = static_cast<std::size_t>(p);
      const std::uint64_t bianca = p == 0 ? ~std::uint64_t{0} : bianche[i];
      for (int c = 1; c < colonne; ++c)
        if ((bianca >> c & 1u) != 0 && !g.Cella(c, r).isEmpty()) g.ImpostaCella(c, r, QString());
      // The "New" mark of the row as it stood (the showing marks every unknown code); the
      // numbering below writes the others.
      const bool nuova = p != 0 && numeri[i] == QLatin1String("New");
      if ((g.Cella(0, r) == QLatin1String("New")) != nuova)
        g.ImpostaCella(0, r, nuova ? QStringLiteral("New") : QString());
      if (p == 0) continue;
      if (selezione >= 1 && !segni[i].isEmpty()) g.ImpostaCella(selezione, r, segni[i]);
      if (!DocumentoPiccolo && !colori[i].isEmpty()) g.ImpostaCella(ColonnaColoreRiga, r, colori[i]);
    }
  }
  NumeraRigheDettaglio(false);
  togliRigheSotto();
  if (cursore >= 1) PosizionaCellaSenzaEventi(colonna, cursore);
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
  const bool inserita = EseguiSulleRighe(
      [r](Documento& doc) { return InserisciRigaVuota(doc, r); }, false, r);
  // Below the rows there is nothing to move: the row is emptied in place.
  if (!inserita) SvuotaRigaDettaglio(r);
  SegnaDettaglioModificato(true);
  if (!inserita) NumeraRigheDettaglio(false);
  AggiornaPannelloDettaglio(false);
}

void EliminaRigaDettaglio() {
  const int r = GrigliaDettaglio().currentRow();
  if (r >= 1 && DocModificabileOk) {
    const bool eliminata = EseguiSulleRighe(
        [r](Documento& doc) { return EliminaRigaDocumento(doc, r); }, false, r);
    if (!eliminata) {
      // Below the rows the row goes as an empty row below it comes up.
      SvuotaRigaDettaglio(r);
      NumeraRigheDettaglio(false);
    }
    SegnaDettaglioModificato(true);
  }
  UltimoAvvisoNote.clear();
  AggiornaPannelloDettaglio(true);
}

void SpostaRiga(bool giu, int riga) {
  if (!giu) --riga;
  if (riga < 1 || riga >= UltimaRigaGriglia()) return;
  EseguiSulleRighe(
      [riga](Documento& doc) {
        ScambiaRigheDocumento(doc, riga);
        return true;
      },
      false, CursoreDopoMostra);
}

void SpostaRigheBlocco(bool giu) {
  TFormMfat3& f = FinestraDettaglio();
  platform::Griglia& g = *f.JvSg;
  const int r = g.currentRow();
  if (r < 1 || !DocModificabileOk) return;
  const int ultima = UltimaRigaGriglia();
  const int k = f.RigheDaSpostare();
  int cursore = r;
  if (giu && r < ultima) cursore = r + 1;
  if (!giu && r > 1) cursore = r - 1;
  EseguiSulleRighe(
      [=](Documento& doc) {
        SpostaBloccoRighe(doc, r, k, giu, ultima);
        return true;
      },
      false, cursore);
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
  const bool nuoviPresenti = ArticoliNuoviPresenti;
  MostraRigheDettaglio(false, false);
  ArticoliNuoviPresenti = nuoviPresenti;
}

void CancellaRigheCon(int colonna, int riga) {
  platform::Griglia& g = GrigliaDettaglio();
  if (colonna < 0) colonna = g.currentColumn();
  if (riga < 0) riga = g.currentRow();
  if (colonna < 0 || colonna >= g.columnCount() || riga < 1 || riga >= g.rowCount()) return;
  if (!DocModificabileOk) return;
  // The cells compared are the grid's, as the person sees them. No row to empty: nothing is
  // done (the end of editing, which may sort the rows, is not run either).
  const QString valore = g.Cella(colonna, riga);
  const QString cercato = valore.trimmed().toUpper();
  bool trovata = false;
  for (int r = 1; r < UltimaRigaGriglia() && !trovata; ++r)
    trovata = g.Cella(colonna, r).trimmed().toUpper() == cercato && RigaGrigliaConDatiRiga(g, r);
  if (!trovata) return;
  int cancellate = 0;
  EseguiSulleRighe(
      [&](Documento& doc) {
        QStringList testi;
        for (int r = 1; r <= doc.Righe.Conta(); ++r) testi << g.Cella(colonna, r);
        cancellate = CancellaRigheConTesto(doc, testi, valore);
        return cancellate > 0;
      },
      true, CursoreDopoMostra);
  if (cancellate == 0) return;
  MostraTesto(QStringLiteral("Cancellate ") + QString::number(cancellate) +
              QStringLiteral(" righe"));
}

void RaggruppaRigheDettaglio(bool raggruppa) {
  if (!DocModificabileOk) return;
  ChiudiModificaDettaglio();
  RaggruppaRigheDocumento(DocumentoAttivo(), raggruppa, RaggruppaConDescrizione,
                          RaggruppamentoArticoli, CaratteriRaggruppaArticoli);
  SegnaDettaglioModificato(true);
  const bool nuoviPresenti = ArticoliNuoviPresenti;
  MostraRigheDettaglio(false, false);
  ArticoliNuoviPresenti = nuoviPresenti;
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
  const int riga = GrigliaDettaglio().currentRow();
  EseguiSulleRighe(
      [](Documento& doc) {
        ListaMagazziniRighe(doc.Righe);
        DistribuisciMagazziniRighe(doc, MagazziniRighe);
        return true;
      },
      false, riga);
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
