/*
 * Carries the actions on the contract's two tables and total boxes between the window and the
 * table computations. Most handlers make the same round trip: the amounts are read from the
 * controls into a temporary DatiContratto, one routine changes it, and the result is shown again,
 * so nothing is kept here between calls. Row 0 of both grids holds the titles, so actions on a row
 * start from 1. The current cell is set after the refill, and the receipt button, which depends on
 * that cell, is refreshed last.
 */
#include "office/contracts/contract_window_amounts.h"

#include "documents/store/document_articles.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/grids/grid_columns.h"
#include "office/contracts/contract_window.h"
#include "platform/grid.h"

#include <QLineEdit>
#include <QPushButton>

namespace qo {

namespace {

using InvioContratto = CellaContratto (*)(DatiContratto&, CellaContratto);

bool ImpInvioGriglia(TFormProposte& f, platform::Griglia& g, InvioContratto invio) {
  const CellaContratto cella{g.currentRow(), g.currentColumn()};
  // A negative row or column, as when no cell is current, also ends here, before anything is read
  // or rewritten.
  if (cella.riga < 1 || cella.colonna < 0) return true;  // nothing on the titles' row
  DatiContratto dati;
  LeggiImportiFinestra(f, dati);
  const CellaContratto prossima = invio(dati, cella);
  MostraImportiFinestra(f, dati);
  // The routine picks the next cell from the record, so the move waits until the grid shows the
  // recomputed values.
  g.setCurrentCell(prossima.riga, prossima.colonna);
  return true;
}

}  // namespace

bool InvioGrigliaImporti(TFormProposte& f) {
  return ImpInvioGriglia(f, *f.StringGrid1_Imp, &InvioCellaImporti);
}

bool InvioGrigliaPagamenti(TFormProposte& f) {
  const bool fatto = ImpInvioGriglia(f, *f.StringGrid2_Pag, &InvioCellaPagamenti);
  // Must follow the move, since the button is judged on the row that is now current.
  AggiornaPulsanteRicevuta(f);
  return fatto;
}

void EsciCampoTotale(TFormProposte& f, CampoTotaleContratto campo) {
  DatiContratto dati;
  LeggiImportiFinestra(f, dati);
  EsciCampoTotaleContratto(dati, campo);
  MostraImportiFinestra(f, dati);
}

void Button_CancImpClick(TFormProposte& f) {
  const int riga = f.StringGrid1_Imp->currentRow();
  if (riga < 1) return;
  DatiContratto dati;
  LeggiImportiFinestra(f, dati);
  CancellaRigaImportiContratto(dati, riga);
  MostraImportiFinestra(f, dati);
  // The cursor stays on the same row number; a column of -1 becomes 0.
  f.StringGrid1_Imp->setCurrentCell(riga, std::max(0, f.StringGrid1_Imp->currentColumn()));
}

void Button_CancPagClick(TFormProposte& f) {
  const int riga = f.StringGrid2_Pag->currentRow();
  if (riga < 1) return;
  DatiContratto dati;
  LeggiImportiFinestra(f, dati);
  CancellaRigaPagamentiContratto(dati, riga);
  MostraImportiFinestra(f, dati);
  f.StringGrid2_Pag->setCurrentCell(riga, std::max(0, f.StringGrid2_Pag->currentColumn()));
  AggiornaPulsanteRicevuta(f);
}

void BitBtn_RipArtcClick(TFormProposte& f) {
  DatiContratto dati;
  LeggiImportiFinestra(f, dati);
  // While the window is open the current document type is the quotes': its price setting
  // decides whether the VAT is added.
  RiportaProdottiContratto(dati, f.ListaProdotti, PrezziIvaInclusa(TipoDocPreventivo));
  MostraImportiFinestra(f, dati);
  f.StringGrid1_Imp->setCurrentCell(1, std::max(0, f.StringGrid1_Imp->currentColumn()));
  AdattaColonneContratto(f);
}

void BitBtn_RipScadClick(TFormProposte& f) {
  DatiContratto dati;
  LeggiImportiFinestra(f, dati);
  RiportaScadenzeContratto(dati, f.ListaScadenze, f.TestoPagamento);
  MostraImportiFinestra(f, dati);
  f.StringGrid2_Pag->setCurrentCell(1, std::max(0, f.StringGrid2_Pag->currentColumn()));
  AggiornaPulsanteRicevuta(f);
}

void Button_RicevutaClick(TFormProposte& f) {
  const int riga = f.StringGrid2_Pag->currentRow();
  if (riga < 1) return;
  // The receipt routine gets the whole record, not only the amounts the other handlers read.
  DatiContratto dati = f.LeggiDati();
  QString caption = f.windowTitle();
  // The window prefix is cut from the caption: with a prefix of 3 characters, the text from index
  // 3 on is passed.
  if (!PrefissoFinestre.isEmpty() && caption.startsWith(PrefissoFinestre))
    caption = caption.mid(PrefissoFinestre.size());
  // Only a positive result writes back, and then just the info cell of this row.
  if (RicevutaPagamentoContratto(dati, riga, caption) > 0)
    f.StringGrid2_Pag->ImpostaCella(PagColInfo, riga,
                                    dati.Pagamenti[std::size_t(riga)][PagColInfo]);
}

void AggiornaPulsanteRicevuta(TFormProposte& f) {
  // The pointer is null until the button is created, so an earlier call does nothing.
  if (!f.Button_Ricevuta) return;
  const int riga = f.StringGrid2_Pag->currentRow();
  // Enabled only on a payment row, 1 to PagUltimaRiga, whose amount cell is not blank.
  f.Button_Ricevuta->setEnabled(riga >= 1 && riga <= PagUltimaRiga &&
                                TestoNonVuoto(f.StringGrid2_Pag->Cella(PagColImporto, riga)));
}

void ImpostaModificaTitoli(platform::Griglia& griglia, bool modificabili) {
  // With no fixed row the titles in row 0 can be edited; with one they are locked.
  griglia.ImpostaFisse(modificabili ? 0 : 1, 0);
}

void AdattaColonneContratto(TFormProposte& f) {
  // The last row passed is at most 30: a grid of 12 rows gives 11, one of 50 gives 30.
  for (platform::Griglia* g : {f.StringGrid1_Imp, f.StringGrid2_Pag})
    AdattaColonneGriglia(*g, 0, -1, 0, std::min(30, g->rowCount() - 1), -1, 0, false);
}

void ImpostaTitoliTabelleContratto(TFormProposte& f, bool predefiniti) {
  DatiContratto dati;
  LeggiImportiFinestra(f, dati);
  ImpostaTitoliTipiContratto(dati, f.VarianteViaggi(), predefiniti);
  // Only the titles and the payment kinds are written back, so the other cells keep their text.
  for (int c = 0; c < ColonneImporti; ++c)
    f.StringGrid1_Imp->ImpostaCella(c, 0, dati.Importi[0][std::size_t(c)]);
  for (int c = 0; c < ColonnePagamenti; ++c)
    f.StringGrid2_Pag->ImpostaCella(c, 0, dati.Pagamenti[0][std::size_t(c)]);
  for (int r = 1; r <= PagUltimaRiga; ++r)
    f.StringGrid2_Pag->ImpostaCella(PagColTipo, r, dati.Pagamenti[std::size_t(r)][PagColTipo]);
}

}  // namespace qo
