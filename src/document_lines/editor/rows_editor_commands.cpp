/*
 * Carries out the rows editor's menu and button commands on the detail grid, the active document
 * and its header. The editing commands change the grid or the rows, mark the detail as modified
 * and, where totals or article data may differ, refresh the side panel. The saving commands pass
 * through SalvaDettaglio, which may refuse; those that set a global for the save look at
 * DettaglioMostrato afterwards to learn whether the window really closed. Work that needs the
 * document's rows instead of the grid copies the grid into them first.
 */
#include "document_lines/editor/rows_editor_commands.h"

#include "document_header/current_document.h"
#include "document_header/header_editor_window.h"
#include "document_lines/analysis/document_analysis_window.h"
#include "document_lines/delivery_notes/delivery_note_check_window.h"
#include "document_lines/editor/quantity_summary_window.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/article_lookups.h"
#include "document_lines/entry/line_entry.h"
#include "document_lines/entry/price_table.h"
#include "document_lines/entry/row_formulas.h"
#include "document_lines/grid/document_rows_display.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/grid/rows_grid_painting.h"
#include "document_lines/notes/document_notes.h"
#include "document_lines/saving/editing_loop.h"
#include "document_lines/totals/editor_totals.h"
#include "document_lines/totals/totals_panel.h"
#include "document_output/document_commands.h"
#include "document_parameters/type_parameters_window.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "office/office_windows.h"
#include "printing/registry_printing.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/registry_names.h"
#include "registry/services/shell_services.h"
#include "registry/tables/column_bulk_edit_window.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/table_window.h"
#include "registry/values/field_queries.h"
#include "registry/windows/categories.h"
#include "registry/windows/record_editor.h"
#include "registry/windows/record_editor_window.h"
#include "registry/windows/selection_list.h"
#include "warehouse/document_stock_services.h"
#include "warehouse/pricelists/personal_price_list_window.h"
#include "warehouse/warehouse_windows.h"

#include <QTabWidget>

namespace qo {

namespace {

// With no current cell, or the cursor on the heading row 0, the result is an empty text, so
// callers get "no code" and need no row check of their own.
QString CellaRigaAttiva(int colonna) {
  const platform::Griglia& g = GrigliaDettaglio();
  return g.currentRow() >= 1 ? g.Cella(colonna, g.currentRow()) : QString();
}

}  // namespace

void AiutoDettaglio() {
  ApriHelp(PaginaHelpDettaglio(TipoDocAttivo));
}

void SalvaDettaglio(int codice) {
  // The value still in the cell editor must reach the grid before anything below reads it.
  GrigliaDettaglio().ConcludiModifica();
  // This exit comes before IniziaTotaliSalvataggio, so there is nothing to conclude here.
  if (!VerificaContiPrimaNota()) return;
  // The rows as they will be stored: a fifth VAT rate is refused before leaving, with the row.
  // The save that follows finds the rows and their totals done unless something changed them.
  IniziaTotaliSalvataggio();
  // A document that cannot be changed skips the row checks and goes straight to the close.
  if (DocModificabileOk) {
    ConvalidaCellaAttiva();
    ChiudiModificaDettaglio();
    CalcolaTotaliDocumentoDettaglio();
    if (!ControllaAliquoteIvaDettaglio()) {
      // A refusal leaves the editor open, so the state begun by IniziaTotaliSalvataggio is ended
      // here; on the way to ChiudiDettaglio it stays open for the save.
      ConcludiTotaliSalvataggio();
      return;
    }
  }
  ChiudiDettaglio(codice);
}

void AnnullaDettaglio() {
  // Nothing typed is committed: the editing loop takes the close as a cancel.
  FinestraDettaglio().close();
}

void SalvaEContinua() {
  if (!DocModificabileOk) return;
  // Set before the save because SalvaDettaglio closes the editor. If the window is still shown
  // afterwards, the save was refused and the step goes back to 0, or a later plain save would
  // carry it.
  PassoRipresa = 3;
  SalvaDettaglio(10);
  if (FinestraDettaglio().DettaglioMostrato()) PassoRipresa = 0;
}

// Follows the same pattern as SalvaEContinua: the variant is in place while the editor closes and
// is taken back to 0 when the save is refused.
void SalvaConVariante(int variante) {
  VarianteSalvataggio = variante;
  SalvaDettaglio(10);
  if (FinestraDettaglio().DettaglioMostrato()) VarianteSalvataggio = 0;
}

void DuplicaComeNuovoDocumento() {
  TFormMfat3& f = FinestraDettaglio();
  // True for a document of the year just before the working year, such as 2023 with work in 2024.
  // The due dates move before the save, since the save closes the editor, and not when their page
  // is hidden.
  if (AnnoDocAttivo + 1 == AnnoLavoro && f.PaginaVisibile(f.TabSheet_Scadenze))
    SpostaScadenzeAnnoSuccessivo();
  SalvaConVariante(1);
}

void EsportaOnLineDettaglio() {
  SalvaDettaglio(10);
  // Raised after the close, unlike the save variants, so a refused save leaves the flag as it was.
  if (!FinestraDettaglio().DettaglioMostrato()) EsportaOnLineOk = true;
}

void ContabilizzaDaDettaglio() {
  TFormMfat3& f = FinestraDettaglio();
  const bool chiedi = f.ConfermaContabilizzazioneChiesta();
  // The posting page comes to the front before the question, so the person answers with the
  // entries in view.
  if (chiedi && f.PaginaVisibile(f.TabSheet_PrimaNota)) f.AttivaPagina(f.TabSheet_PrimaNota);
  if (chiedi && !ConfermaTradotto(QStringLiteral("Confermi Contabilizzazione?"))) return;
  if (ControllaContiDettaglio()) ContabilizzaDocumento(false);
}

// Passes true for the warehouse alone and, unlike ContabilizzaDaDettaglio, asks nothing and does
// not run ControllaContiDettaglio.
void ContabilizzaSoloMagazzino() {
  ContabilizzaDocumento(true);
}

void ParametriDaDettaglio() {
  TFormMfat3& f = FinestraDettaglio();
  // The command stays disabled while the parameters window is open; the last line enables it again
  // on both paths.
  f.AbilitaParametri(false);
  if (ApriParametriDocumento(TipoDocAttivo)) {
    AttivaFormuleColonne();
    PreparaPagineNoteVuoti(false);
    // Headings, options and menus are rebuilt just for a document whose ScaricatoMag is 0; the
    // formulas and note pages above are refreshed in either case.
    if (TestataDocAttiva.REC.ScaricatoMag == 0) {
      UltimaColonnaDigitata = DigitaFinoA;
      ImpostaIntestazioniColonne();
      MostraOpzioniContabilizzazione();
      MostraPulsanteContabilizza();
      MostraMenuFunzioni();
      AggiornaPannelloDettaglio(false);
    }
  }
  // Runs even when the parameters window reports no change, and before AbilitaComandiDettaglio so
  // that the commands follow the new state.
  CalcolaDocModificabile();
  AbilitaComandiDettaglio();
  f.AbilitaParametri(true);
}

// Any forma other than 1 or 2 opens the movements by document type.
void AnalisiArticoloRiga(int forma) {
  const QString codice = CellaRigaAttiva(ColCodice());
  const QString nome = NomeIntestatarioDoc();
  if (forma == 1)
    RicercaPnotaMagazzino(codice, nome, true, TipoDocAttivo);
  else if (forma == 2)
    MostraMovimentiQtaAttuale(codice, nome, 1);
  else
    VisualizzaMovimentiArticoloPerTipo(TipoDocAttivo, codice, nome, 1);
}

void AzzeraDatiFEDettaglio() {
  if (!ConfermaTradotto(QStringLiteral(
          "Confermi la cancellazione dei soli dati relativi alla Fattura Elettronica")))
    return;
  // A reference to the active header: the fields are cleared in memory, which is why the document
  // is then marked as modified.
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  t.sFattutaPa.clear();
  t.sDati_SdI.clear();
  t.nf_Xml.clear();
  t.StatoFE = 0;
  SegnaDettaglioModificato(true);
}

void ModificaDatiColonna() {
  platform::Griglia& g = GrigliaDettaglio();
  ColonneTesto testi;
  // These columns are flagged as text for the bulk edit. A position outside the set is skipped:
  // -1, cast to size_t, would become a huge index.
  for (const int colonna : {ColCodice(), ColDescrizione(), ColUnita(), ColSconto()})
    if (colonna >= 0 && colonna < int(testi.size())) testi.set(std::size_t(colonna));
  if (!ModificaRapidaColonna(g, FormatoColonnaAttiva(), RigheUsateDettaglio(), testi)) return;
  // The amounts depend on the cells just changed, so they are recalculated before the panel is
  // refreshed.
  RicalcolaImportiRighe();
  AggiornaPannelloDettaglio(true);
  SegnaDettaglioModificato(true);
}

void ListinoPersonaleDaDettaglio() {
  RecArchivio* archivio = ArchivioIntestatario;
  const TFormMfat3& f = FinestraDettaglio();
  // An entry hidden for this document leaves the command; a missing one does not stop it.
  if (archivio == nullptr || archivio->PElemtr == nullptr ||
      (f.Voce(QStringLiteral("MenuListinoPersonale")) != nullptr &&
       !f.VoceVisibile(QStringLiteral("MenuListinoPersonale"))))
    return;
  ApriListinoPersonale(archivio, archivio->PElemtr, true, TipoDocAttivo);
  // The current element is read again after the window instead of being trusted from the check
  // above.
  if (GestioneListiniPers != 0 && archivio->PElemtr != nullptr)
    CaricaListinoPersonale(archivio->PElemtr->CodiceInt, false);
}

void TabellaDescrizioniDettaglio() {
  platform::Griglia& g = GrigliaDettaglio();
  const int riga = g.currentRow();
  if (riga < 1) return;
  const QString attuale = g.Cella(ColDescrizione(), riga);
  // Starts equal to the cell, so closing the table without a choice compares as unchanged below
  // and writes nothing.
  QString scelta = attuale;
  ApriTabella(QStringLiteral("delle descrizioni"), QStringLiteral("Descrizione"),
              QStringLiteral("DescDoc"), scelta, -1, true, true, false, attuale);
  // The table can be consulted for a read-only document too, but the choice is then dropped.
  if (!DocModificabileOk || scelta == attuale) return;
  // The chosen text is expanded for the holder and the row's article code before it enters the
  // cell; the upper-case step works on the cell and so comes after.
  g.ImpostaCella(
      ColDescrizione(), riga,
      EspandiTestoDoc(ArchivioIntestatario, nullptr, g.Cella(ColCodice(), riga), scelta));
  MaiuscoloCodiceDescrizione(riga);
  SegnaDettaglioModificato(true);
}

void VisualizzaArticoloRiga() {
  TFormMfat3& f = FinestraDettaglio();
  if (!f.PulsanteArticoloMostrato() || ArticoloAttivo.elemento == nullptr) return;
  // Kept in a local because the same element is needed after the record editor has run.
  ELEM* articolo = ArticoloAttivo.elemento;
  if (!GestioneElemento(ArchivioArticoli, articolo, 0, 0, false)) return;
  if (DocModificabileOk && !CellaRigaAttiva(ColCodice()).trimmed().isEmpty()) {
    // ImmettiCodiceArticolo receives no code, so the edited article is first made the one selected
    // and current element of the archive. A row without a code skips this and just has its panel
    // refreshed.
    ImpostaSelezioneTutti(ArchivioArticoli->PE, false);
    ArchivioArticoli->PElemtr = articolo;
    SelezionaElementoCorrente(ArchivioArticoli);
    ImmettiCodiceArticolo(false, false);
  } else {
    AggiornaPannelloDettaglio(false);
  }
}

void RicercaAltroArchivio() {
  if (!DocModificabileOk) return;
  RecArchivio* altro = ArchivioContatti;
  if ((altro == nullptr || altro->PE == nullptr) && !ChiediArchivioDaAprire()) return;
  // Read again, since ChiediArchivioDaAprire may have opened the archive that was absent.
  altro = ArchivioContatti;
  if (altro == nullptr) return;
  RecArchivio* articoli = ArchivioArticoli;
  // The search works on the global article archive, so the other archive takes its place for the
  // time of the call. Every path from here must reach the line that puts it back.
  ArchivioArticoli = altro;
  // Emptied so that it lists the codes entered by this search and no earlier ones.
  CodiciImmessi.clear();
  CercaArticoloRigaAttiva(true, false);
  // Restored before the codes are looked up, so a hit below means that a code taken from the other
  // archive also exists in the usual one.
  ArchivioArticoli = articoli;
  QString duplicati;
  // Codes are separated by "|" and empty items are skipped: "A1||B2" gives A1 and B2.
  for (const QString& codice : CodiciImmessi.split(QLatin1Char('|'), Qt::SkipEmptyParts))
    if (CercaArticolo(codice)) duplicati += QLatin1Char('"') + codice + QStringLiteral("\"  ");
  if (!duplicati.isEmpty())
    MostraConSuffisso(QStringLiteral("Attenzione. Codice ") + NomeElementoArticoli() +
                          QStringLiteral(" duplicato: "),
                      duplicati);
}

void CalcolatriceDettaglio() {
  platform::Griglia& g = GrigliaDettaglio();
  const int riga = g.currentRow();
  const int colonna = g.currentColumn();
  if (riga < 1 || colonna < 1) return;
  const QString attuale = g.Cella(colonna, riga);
  // A numeric cell is handed to the calculator and replaced by its result.
  if (ColonnaNumericaDettaglio(colonna)) {
    g.ImpostaCella(colonna, riga, ApriCalcolatrice(attuale, DocModificabileOk));
  } else {
    // In a text cell the calculator starts empty and its result is appended: "Tubo" with 12
    // becomes "Tubo 12". An empty result leaves the cell alone.
    const QString risultato = ApriCalcolatrice(QString(), DocModificabileOk);
    if (risultato.isEmpty()) return;
    g.ImpostaCella(colonna, riga, attuale + QLatin1Char(' ') + risultato);
  }
}

void AzzeraDettaglio() {
  if (!ConfermaCancellaRighe()) return;
  SvuotaGrigliaDettaglio();
  NumeraRigheDettaglio(true);
  AggiornaPannelloDettaglio(true);
  AzzeraCellaTrovata();
  // setCurrentCell takes the row first, whereas Cella and ImpostaCella take the column first.
  GrigliaDettaglio().setCurrentCell(1, ColCodice());
  SegnaDettaglioModificato(true);
}

void StampaEtichetteDettaglio() {
  // The labels are printed from the document, not from the grid, so header and rows are brought up
  // to date first.
  RegistraTestata(true);
  SalvaGrigliaInRighe(false);
  StampaEtichette(ArchivioArticoli, true, false, &DocumentoAttivo(), false, false, true);
}

void CaricaElencoIniziale() {
  CaricaElencoPredefinito();
  platform::Griglia& g = GrigliaDettaglio();
  // A grid with one row has just its heading, hence no row 1 to go to.
  if (g.rowCount() > 1) g.setCurrentCell(1, ColQuantita());
  ModificaCellaDialogo();
}

void VisualizzaIntestatario() {
  RecArchivio* archivio = ArchivioIntestatario;
  if (archivio == nullptr || archivio->PElemtr == nullptr) return;
  GestioneElemento(archivio, archivio->PElemtr, 0, 0, false);
  MostraInfoCliente();
}

void IncollaAppuntiDettaglio(bool aggiungi) {
  IncollaInGrigliaJv(GrigliaDettaglio(), aggiungi, 1, -1);
  SegnaDettaglioModificato(true);
  AggiornaPannelloDettaglio(true);
}

void IncollaColonnaDettaglio() {
  IncollaInCellaJv(GrigliaDettaglio());
  SegnaDettaglioModificato(true);
}

void CopiaColonnaDettaglio() {
  CopiaColonnaAppunti(GrigliaDettaglio());
}

void FotoArticoloDettaglio() {
  const bool trovato = VisualizzaFotoArticolo(CellaRigaAttiva(ColCodice()));
  // The menu entry follows the last search: it is disabled when the current article has no photo.
  FinestraDettaglio().AbilitaVoce(QStringLiteral("MenuFotoArticolo"), trovato);
}

void CatalogoFotoDettaglio() {
  // The catalogue works on the archive's selection, so it opens when the rows gave at least one
  // article.
  if (SelezionaArticoliRighe() > 0) SelezioneMultiplaElenco(ArchivioArticoli, true);
}

void LarghezzaColonneAutomatica() {
  // Removes the widths that BloccaLarghezzeColonne stored under the same name, before the columns
  // are set again.
  CancellaFileColonne(NomeLarghezzeDettaglio());
  ImpostaMarcaColonne(GrigliaDettaglio(), 0);
  ImpostaLarghezzeColonne(true);
}

void BloccaLarghezzeColonne() {
  SaveColJvSg(GrigliaDettaglio(), NomeLarghezzeDettaglio());
}

void OttimizzaLarghezzeColonne() {
  AdattaTutteColonneJv(GrigliaDettaglio());
}

void SceltaMagazzinoAttivoDettaglio() {
  if (ScegliMagazzinoAttivo()) FinestraDettaglio().MostraMagazzinoAttivo(TestoMagazzinoAttivo());
}

void SceltaMagazziniDettaglio() {
  // Nothing to do: see the declaration.
}

void SegnaOmaggioDettaglio() {
  // Nothing to do: see the declaration.
}

void SpostaMerceMagazziniDettaglio() {
  // Nothing to do: see the declaration.
}

void CaricaMerceAltroMagazzinoDettaglio() {
  // Nothing to do: see the declaration.
}

void CategoriaDettaglio(int n) {
  // n must be 1 to 4, since it indexes the table directly.
  PersonalizzaCategorie(TipiCategoriaDettaglio[n]);
  if (AggiornaColonneCategorie()) AggiornaPannelloDettaglio(false);
}

void DigitaDescrizioneLunga() {
  DescrizioneLungaRighe(false, false, QString());
  AggiornaPannelloDettaglio(false);
}

void CertificazioniArticolo() {
  if (!CercaArticoloRiga(true)) return;
  // ApriLettereDocumenti is given the archive, not the article, so the article found for the row
  // has to be its current element.
  ArchivioArticoli->PElemtr = ArticoloAttivo.elemento;
  ApriLettereDocumenti(ArchivioArticoli, true, false, false, false, true);
}

void ControlloDdtDettaglio() {
  ChiudiModificaDettaglio();
  ApriControlloDdT();
}

void AnalisiCostiDettaglio() {
  // The analysis is not given the grid, so what was typed must be in the rows before it starts.
  SalvaGrigliaInRighe(true);
  // A price list applied from the analysis changed the rows: the grid shows them again, or
  // its next reading would put the old prices back.
  if (AnalisiDocumento(QStringLiteral("Analisi ") + FinestraDettaglio().TitoloDettaglio(),
                       DocDiVendita())) {
    MostraRigheDettaglio(false, false);
    SegnaDettaglioModificato(true);
    AggiornaPannelloDettaglio(true);
  }
}

void ProduzioneDettaglio(bool automatica) {
  PassaAProduzione(automatica);
  AggiornaPannelloDettaglio(true);
}

void VenditaDettaglio() {
  PassaAVenditaDettaglio();
  AggiornaPannelloDettaglio(true);
}

void DecodificaDettaglio(int modo) {
  if (!DocModificabileOk) return;
  DecodificaCampiDettaglio(modo);
  SegnaDettaglioModificato(true);
  AggiornaPannelloDettaglio(true);
}

void CreaArticoloDaRigaAttiva() {
  const int riga = GrigliaDettaglio().currentRow();
  if (riga < 1) return;
  ImpostaRiportaCodice();
  const bool salvato = CreaArticoloDaRiga(riga, false);
  AggiornaPannelloDettaglio(false);
  // New articles are marked after a successful save; the panel is refreshed either way.
  if (salvato) SegnaArticoliNuovi(false, false);
}

void CreaEInserisciArticolo() {
  if (!DocModificabileOk) return;
  NuovoArticoloDaCodice(CellaRigaAttiva(ColCodice()));
}

void OrdinaDettaglioColonna() {
  OrdinaRighe(GrigliaDettaglio().currentColumn());
}

void TabellaPrezziDettaglio() {
  TabellaPrezzi(UltimaTabellaPrezzi, QString(), QString(), 0, 0.0, 0.0, 0.0);
}

void QuantitaDisponibile() {
  if (!QtaImpegnataOk) return;
  // The result is not tested: the summary opens whether or not the row's article is found.
  CercaArticoloRiga(false);
  CaricaRiepilogoQuantitaArticolo();
  RiepilogoQuantita();
}

void CancellaRigheConCella() {
  const platform::Griglia& g = GrigliaDettaglio();
  // With no current cell both values are -1, which CancellaRigheCon reads as "the current one",
  // finds negative again and returns.
  CancellaRigheCon(g.currentColumn(), g.currentRow());
}

}  // namespace qo
