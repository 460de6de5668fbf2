#include "document_lines/containers/containers_page.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_lines/containers/container_lists.h"
#include "document_lines/containers/containers_table_window.h"
#include "document_lines/editor/row_operations.h"
#include "document_lines/editor/rows_editor_window.h"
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
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"

namespace qo {

namespace {

bool PaginaVuotiVisibile() {
  return FormMfat3 != nullptr && FormMfat3->PaginaVisibile(FormMfat3->TabSheet_Vuoti);
}

// The containers' rows as the page's grid holds them, with what the person typed.
RigheVuoti RigheVuotiPagina() {
  const platform::Griglia& g = *FormMfat3->JvSg_Vuoti;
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

void CaricaVuotiDocumento() {
  if (!PaginaVuotiVisibile()) return;
  RigheVuoti righe = RigheVuotiPagina();
  CaricaVuotiDoc(TestataDocAttiva.REC.sVuotiDoc, righe);
  MostraRigheVuoti(righe);
  MostraTotaliVuoti();
}

void SalvaVuotiDocumento() {
  if (!PaginaVuotiVisibile()) return;
  TestataDocAttiva.REC.sVuotiDoc = SalvaVuotiDoc(RigheVuotiPagina());
}

void MostraTotaliVuoti() {
  if (!PaginaVuotiVisibile()) return;
  TotaliVuotiDoc(RigheVuotiPagina());
  const TotaliVuoti& t = TotVuoti;
  const auto quantita = [](const char* etichetta, double valore) {
    return QString::fromUtf8(etichetta) + FormattaNumero(CodFormatoQuantita, false, valore);
  };
  const auto importo = [](double valore) {
    return QStringLiteral("€ ") + FormattaNumero(FormatoImporto(), false, valore);
  };
  const QString separatore = QStringLiteral("   ");
  FormMfat3->MostraTotaliVuoti(
      quantita("Rim.Iniz. ", t.rimanenze) + separatore + quantita("Cons. ", t.consegnati) +
      separatore + quantita("Resi ", t.resi) + separatore +
      quantita("Qtà Fatt. ", t.consegnati - t.resi) + separatore +
      quantita("Qtà Tot. ", t.rimanenze + t.consegnati - t.resi) + QLatin1Char('\n') +
      importo(t.valoreRimanenze) + separatore + importo(t.valoreConsegnati) + separatore +
      importo(t.valoreResi) + separatore + importo(t.importoFatturato) + separatore +
      importo(t.valoreRimanenze + t.valoreConsegnati - t.valoreResi));
}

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
  AggiornaVuotiDaRighe(ColCodice(), ColQuantita(), ColImporto(), vuoti, *f.JvSg);
  MostraRigheVuoti(vuoti);
  MostraTotaliVuoti();
  const double pagina = TotVuoti.importoFatturato;
  const double righe = TotVuoti.importoRighe;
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
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  AggiornaTabellaVuotiAnagrafica(DocDiVendita(), t.NOMECLIFATT, CodificaData(t.DGG, t.DMM, t.DAA));
  const std::array<int, 3> campi = CampiTabellaVuoti(DocDiVendita());
  RecArchivio* archivio = DocDiVendita() ? ArchivioClienti : ArchivioFornitori;
  const ELEM* parte =
      archivio != nullptr ? CercaElementoCodice(archivio->PE, t.NOMECLIFATT) : nullptr;
  const QString tabella =
      parte != nullptr ? LeggiCampoElementoNumPulito(archivio, parte, campi[0]).trimmed() : QString();
  t.sVuotiDoc = VuotiAnagraficaInDoc(tabella);
  CaricaVuotiDocumento();
  CalcolaCauzioniDettaglio();
}

void RiepilogaVuotiRighe() {
  if (!PaginaVuotiVisibile()) return;
  platform::Griglia& g = *FormMfat3->JvSg;
  // The document's rows as the editor reads them from its grid (rows 1 .. RigheUsateDettaglio).
  Documento doc;
  for (const LetturaRigaDettaglio& lettura : LeggiRigheDettaglio()) doc.Righe.Accoda(lettura.rec);
  const ResiVuotiInRighe resi = CalcolaResiVuotiRighe(doc, RigheVuotiPagina());
  // Returned-container rows of an earlier run, at the end of the rows, are removed.
  for (int riga = doc.Righe.Conta(); riga > resi.righeTenute; --riga) SvuotaRigaDettaglio(riga);
  int riga = resi.righeTenute + 1;
  for (qsizetype i = 0; i < resi.codici.size() && riga < g.rowCount(); ++i, ++riga) {
    g.ImpostaCella(ColCodice(), riga, resi.codici[i]);
    g.setCurrentCell(riga, ColCodice());
    ConvalidaCellaAttiva();
    g.ImpostaCella(ColQuantita(), riga, resi.quantita[i]);
    RicalcolaRiga(riga);
  }
  AggiornaRiepilogoVuoti();
  SegnaDettaglioModificato(true);
  AggiornaPannelloDettaglio(true);
}

}  // namespace qo
