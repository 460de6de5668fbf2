/*
 * Moves a document's returnable containers between three places: the list text in the document
 * header, the page's grid and the goods rows. The functions that refresh the page read the grid
 * into a RigheVuoti, let the list functions change it, show it again and then read the shared
 * TotVuoti for the totals. Work on the rows first brings the rows grid and the document into step,
 * so closing an edit or copying the grid has to come before the calculation, and showing the rows
 * before the page is summed up from them.
 */
#include "document_lines/containers/containers_page.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_lines/containers/container_lists.h"
#include "document_lines/containers/containers_table_window.h"
#include "document_lines/editor/row_operations.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/editor/rows_registry.h"
#include "document_lines/entry/line_entry.h"
#include "document_lines/entry/row_formulas.h"
#include "document_lines/grid/document_rows_display.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/totals/editor_totals.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/store/deposits.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/row_codes.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/registry_names.h"

namespace qo {

namespace {

// False also when the rows editor does not exist, so the functions that test this first can use
// FormMfat3 and its grids without another null check.
bool PaginaVuotiVisibile() {
  return FormMfat3 != nullptr && FormMfat3->PaginaVisibile(FormMfat3->TabSheet_Vuoti);
}

// The containers' rows as the page's grid holds them, with what the person typed.
RigheVuoti RigheVuotiPagina() {
  const platform::Griglia& g = *FormMfat3->JvSg_Vuoti;
  // Grid row 0 holds the headings, so data row i sits at grid row i + 1. At least one row is
  // returned: a grid with 4 rows gives 3, one with headings alone gives a single row.
  RigheVuoti righe(std::size_t(std::max(g.rowCount() - 1, 1)));
  for (std::size_t i = 0; i < righe.size(); ++i)
    for (int colonna = 0; colonna < ColonneGrigliaVuoti; ++colonna)
      CampoVuoti(righe[i], colonna) = g.Cella(colonna, int(i) + 1);
  return righe;
}

// The rows shown on the page's grid under the headings, in eleven columns of which the first
// five are fixed, the columns fitted to their texts.
void MostraRigheVuoti(const RigheVuoti& righe) {
  platform::Griglia& g = *FormMfat3->JvSg_Vuoti;
  g.setColumnCount(ColonneGrigliaVuoti);
  g.setRowCount(int(righe.size()) + 1);
  if (g.RigheFisse() != 1 || g.ColonneFisse() != 5) g.ImpostaFisse(1, 5);
  {
    // The update guard lives only inside this block, so it has ended by the time the columns are
    // measured and fitted below.
    platform::AggiornamentoGriglia blocco(g);
    g.Modello().ImpostaRiga(0, IntestazioniVuoti());
    for (std::size_t i = 0; i < righe.size(); ++i) {
      QStringList celle;
      for (int colonna = 0; colonna < ColonneGrigliaVuoti; ++colonna)
        celle << CampoVuoti(righe[i], colonna);
      g.Modello().ImpostaRiga(int(i) + 1, celle);
    }
  }
  AdattaTutteColonneJv(g);
}

}  // namespace

// The header's text is the source here. The rows now on the page are handed over as well and come
// back changed, ready to be shown; the totals follow last because they are read from the grid.
void CaricaVuotiDocumento() {
  if (!PaginaVuotiVisibile()) return;
  const Documento& doc = DocumentoAttivo();
  RigheVuoti righe = RigheVuotiPagina();
  CaricaVuotiDoc(doc.Testata.REC.sVuotiDoc, righe, doc.Tipo);
  MostraRigheVuoti(righe);
  MostraTotaliVuoti();
}

void SalvaVuotiDocumento() {
  if (!PaginaVuotiVisibile()) return;
  DocumentoAttivo().Testata.REC.sVuotiDoc = SalvaVuotiDoc(RigheVuotiPagina());
}

// Sums the grid as it stands now, so a caller that has changed the rows must show them before
// calling this. The result is taken from the shared TotVuoti, which AggiornaRiepilogoVuoti also
// reads right afterwards.
void MostraTotaliVuoti() {
  if (!PaginaVuotiVisibile()) return;
  TotaliVuotiDoc(RigheVuotiPagina(), DocumentoAttivo().Tipo);
  const TotaliVuoti& t = TotVuoti;
  const auto quantita = [](const char* etichetta, double valore) {
    return QString::fromUtf8(etichetta) + FormattaNumero(CodFormatoQuantita, false, valore);
  };
  const auto importo = [](double valore) { return QStringLiteral("€ ") + ImportoStd(valore); };
  const QString separatore = QStringLiteral("   ");
  // Two lines with the same five positions, quantities above and amounts below. With 10 at the
  // start, 5 delivered and 3 returned, the invoiced quantity is 5 - 3 = 2 and the total 10 + 5 - 3
  // = 12. The invoiced amount is its own total in TotVuoti and is not derived here from the other
  // amounts.
  FormMfat3->MostraTotaliVuoti(
      quantita("Rim.Iniz. ", t.rimanenze) + separatore + quantita("Cons. ", t.consegnati) +
      separatore + quantita("Resi ", t.resi) + separatore +
      quantita("Qtà Fatt. ", t.consegnati - t.resi) + separatore +
      quantita("Qtà Tot. ", t.rimanenze + t.consegnati - t.resi) + QLatin1Char('\n') +
      importo(t.valoreRimanenze) + separatore + importo(t.valoreConsegnati) + separatore +
      importo(t.valoreResi) + separatore + importo(t.importoFatturato) + separatore +
      importo(t.valoreRimanenze + t.valoreConsegnati - t.valoreResi));
}

// The open cell edit is closed first so that the calculation works with what was typed. The rows
// are computed and marked as changed even when the containers page is hidden; only the summary
// depends on it.
void CalcolaCauzioniDettaglio() {
  ChiudiModificaDettaglio();
  CalcolaCauzioni();
  SegnaDettaglioModificato(true);
  MostraRigheDettaglio(false, false);
  if (PaginaVuotiVisibile()) AggiornaRiepilogoVuoti();
}

void AggiornaRiepilogoVuoti() {
  if (!PaginaVuotiVisibile()) return;
  TFormMfat3& f = *FormMfat3;
  RigheVuoti vuoti = RigheVuotiPagina();
  // Reads the goods rows from the rows grid, not from the document, so that grid must already show
  // the current rows.
  AggiornaVuotiDaRighe(ColCodice(), ColQuantita(), ColImporto(), vuoti, *f.JvSg,
                       DocumentoAttivo().Tipo);
  MostraRigheVuoti(vuoti);
  MostraTotaliVuoti();
  const double pagina = TotVuoti.importoFatturato;
  const double righe = TotVuoti.importoRighe;
  // Differences within 0.03 pass without a message: 12.50 against 12.51 is accepted, 12.50 against
  // 12.60 is reported with both amounts. The message stops nothing, and the page is activated
  // either way.
  if (DiversiOltreTolleranza(pagina, righe, 0.03)) {
    const int codice = CodFormatoImporti;
    ErroreConSuffisso(QStringLiteral("Totale cauzione diverso: "),
                      FormattaNumero(codice, false, pagina) + QStringLiteral(" <> ") +
                          FormattaNumero(codice, false, righe));
  }
  f.AttivaPagina(f.TabSheet_Vuoti);
}

void ControllaTotaleCauzioni() {
  if (!PaginaVuotiVisibile()) return;
  Documento& doc = DocumentoAttivo();
  Rec_TestFatt2v& t = doc.Testata.REC;
  const bool vendita = DocDiVendita(doc.Tipo);
  // The result is not needed: false can simply mean that the table already reached this date. The
  // table is read from the party's record below in either case, and after this call, so that a
  // fresh update is included.
  AggiornaTabellaVuotiAnagrafica(vendita, t.NOMECLIFATT, CodificaData(t.DGG, t.DMM, t.DAA));
  const std::array<int, 3> campi = CampiTabellaVuoti(vendita);
  RecArchivio* archivio = vendita ? ArchivioClienti : ArchivioFornitori;
  const ELEM* parte =
      archivio != nullptr ? CercaElementoCodice(archivio->PE, t.NOMECLIFATT) : nullptr;
  const QString tabella =
      parte != nullptr ? LeggiCampoElementoNumPulito(archivio, parte, campi[0]).trimmed() : QString();
  // Replaces the header's list with the party's table, or with what an empty table gives when the
  // party is not found. The page is then loaded from the header, and the deposits are computed
  // last.
  t.sVuotiDoc = VuotiAnagraficaInDoc(tabella);
  CaricaVuotiDocumento();
  CalcolaCauzioniDettaglio();
}

namespace {

// Row r (1-based) of doc as the rows grid shows it; empty past the last row.
CelleRigaDettaglio CelleRigaDoc(const Documento& doc, int r) {
  // Walks the list from the start, counting from 1, so row 0 also gives empty cells. The first row
  // of a document relies on this when it asks for the row above it.
  int n = 0;
  for (const ARTC& riga : doc.Righe)
    if (++n == r) return CelleRigaDocumento(riga.REC, doc.Tipo);
  return {};
}

// The article a code typed into a row finds, as the check of the code cell looks it up (a scale
// or package code read as such); none when the code finds none.
ELEM* ArticoloDelCodice(const QString& codice) {
  // The search leaves the article it found in the archive's PElemtr, which is therefore read
  // straight after it. An element without ValidoSel counts as not found.
  if (!CercaArticoloLetto(NormalizzaCodiceLetto(codice))) return nullptr;
  ELEM* articolo = ArchivioArticoli->PElemtr;
  return articolo != nullptr && articolo->ValidoSel ? articolo : nullptr;
}

}  // namespace

EsitoResiInRighe RiportaResiVuotiInRighe(Documento& doc, const RigheVuoti& vuoti,
                                         const ParametriResiInRighe& p) {
  EsitoResiInRighe esito;
  // Worked out before anything is deleted, while the rows of an earlier run are still in the
  // document. The codes and quantities to write and the number of rows to keep come from this one
  // result.
  const ResiVuotiInRighe resi = CalcolaResiVuotiRighe(doc, vuoti);
  esito.righeTenute = resi.righeTenute;
  // Returned-container rows of an earlier run, at the end of the rows, are removed.
  for (int n = doc.Righe.Conta(); n > resi.righeTenute; --n) {
    // Removal goes from the tail: with 12 rows and 9 to keep, rows 12, 11 and 10 go and the first
    // 9 are not touched.
    ARTC* ultima = doc.Righe.Coda;
    EliminaRiga(doc.Righe, ultima);
  }
  int conCodice = 0;  // the rows with a code down to the row being written
  for (const ARTC& r : doc.Righe)
    if (!r.REC.CodArt.trimmed().isEmpty()) ++conCodice;
  const auto celleSopra = [&doc](int r) { return CelleRigaDoc(doc, r); };
  int riga = resi.righeTenute;
  for (qsizetype i = 0; i < resi.codici.size(); ++i) {
    ++riga;
    CelleRigaDettaglio c;
    c.codice = PulisciControlli(resi.codici[i]).trimmed();
    // The row being written is not in the document yet, so it is added to the count here. The code
    // is looked at on each call: after 4 coded rows the answer is 5 while this row has a code, and
    // 4 if it has none.
    const ContaConCodice conta = [&conCodice, &c] {
      return conCodice + (c.codice.trimmed().isEmpty() ? 0 : 1);
    };
    const auto ricalcola = [&] {
      const RigaRicalcolata r = RicalcolaCelleRiga(c, riga, conta, p.cella.ricalcolo);
      ControllaValoriGrandi(r.quantita, r.importo);
      esito.errore = r.errore || esito.errore;
    };
    // The row filled from the article as the check of its code cell fills it.
    ELEM* articolo = ArticoloDelCodice(c.codice);
    if (articolo == nullptr) esito.nonTrovati << c.codice;
    const std::optional<ArticoloPerRiga> a =
        articolo != nullptr ? ArticoloPerRigaDi(doc, articolo, riga, p.scelte, celleSopra)
                            : std::nullopt;
    if (a) {
      QString marca;
      RiempiCelleDaArticolo(*a, riga, c, marca);
      DecodificaCelleRiga(doc, c, riga, 2);
      if (p.maiuscolo) {
        c.codice = PulisciControlli(c.codice).toUpper();
        c.descrizione = PulisciControlli(c.descrizione).toUpper();
      }
      // The letters are cleared after the first row filled from an article, so later rows of the
      // same run do not repeat the cells above them.
      if (!LettereRipetizione.isEmpty())
        RipetiCelleRigaPrecedente(LettereRipetizione, riga, CelleRigaDoc(doc, riga - 1), c,
                                  p.cella.formatoQuantita);
      LettereRipetizione.clear();
      ricalcola();
    }
    // What the check of the code cell does last: the default VAT, a description for a quantity.
    if (const auto r = ConcludiCellaRiga({CampoRiga::Codice, 0}, riga, c, p.cella, conta))
      esito.errore = r->errore || esito.errore;
    // The quantity given back, as typed: a minus, a blank and the returned quantity.
    c.quantita = resi.quantita[i];
    // Computed a second time because the returned quantity has just replaced the one the row was
    // filled with; without this the amount would belong to the old quantity.
    ricalcola();
    Rec_DettFatt2v vuota;
    AzzeraRecRiga(vuota);
    ARTC& nuova = doc.Righe.Accoda(vuota);
    // The call stands to the left of the ||, so the row is written even when an earlier error is
    // already noted. The same order keeps an error once it has been set.
    esito.errore = ScriviCelleInRiga(c, doc.Tipo, nuova) || esito.errore;
    if (!c.codice.trimmed().isEmpty()) ++conCodice;
  }
  return esito;
}

void RiepilogaVuotiRighe() {
  if (!PaginaVuotiVisibile()) return;
  TFormMfat3& f = *FormMfat3;
  ParametriResiInRighe p;
  p.scelte.aggiornaQta = f.LeggiOpzioniDettaglio().aggiornaQta;
  p.scelte.ivaApplicata = f.IvaIntestatarioApplicata();
  p.scelte.parte = ParteDocumentoAttivo();
  p.cella = ParametriCellaAttuali();
  p.maiuscolo = f.MaiuscoloRighe();
  // The grid into the document's rows, the rows written there, the rows shown again; the rows
  // kept keep their marks in "Selez.".
  CopiaGrigliaInRighe(false);
  platform::Griglia& g = *f.JvSg;
  const int colonnaSelezione = ColSelezione();
  QStringList selezione;
  // The marks are saved before the rows are shown again. Without a selection column the list stays
  // empty, and the loop that puts the marks back does nothing.
  if (colonnaSelezione >= 1)
    for (int r = 1; r <= RigheUsateDettaglio(); ++r) selezione << g.Cella(colonnaSelezione, r);
  const EsitoResiInRighe esito = RiportaResiVuotiInRighe(DocumentoAttivo(), RigheVuotiPagina(), p);
  for (const QString& codice : esito.nonTrovati)
    ErroreTradotto(NomeElementoArticoli() + QStringLiteral(" non in anagrafica: ") + codice);
  SegnalaDatiErrati(esito.errore, QString());
  MostraRigheDettaglio(false, false);
  // Stops at the shorter of the two: with 9 rows kept and 12 marks saved, only rows 1 to 9 get
  // theirs back, so a removed row's mark cannot land on a new one.
  for (int r = 1; r <= std::min(esito.righeTenute, int(selezione.size())); ++r)
    if (!selezione[r - 1].isEmpty()) g.ImpostaCella(colonnaSelezione, r, selezione[r - 1]);
  // Comes after the rows are shown, because the summary takes the container rows from the rows
  // grid.
  AggiornaRiepilogoVuoti();
  SegnaDettaglioModificato(true);
  AggiornaPannelloDettaglio(true);
}

}  // namespace qo
