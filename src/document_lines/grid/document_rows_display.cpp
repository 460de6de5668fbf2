/*
 * Fills the rows editor from the document in memory. The linked list of rows is walked once, each
 * row becoming a line of the grid, and the panel, the notices and, on request, the header's
 * controls follow from it. Colour codes are worked out from the grid's own cells, not from the
 * list, so a row must be written before it is coloured. Small documents are coloured during the
 * fill; a separate pass colours every used row.
 */
#include "document_lines/grid/document_rows_display.h"
#include "document_lines/containers/containers_page.h"
#include "document_lines/editor/payment_and_production.h"

#include "document_header/current_document.h"
#include "document_header/header_editor_window.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/editor/rows_registry.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/grid/rows_grid_painting.h"
#include "document_lines/saving/editing_loop.h"
#include "document_lines/totals/editor_totals.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/dialogs/input_window.h"
#include "registry/values/check_letters.h"
#include "registry/values/field_queries.h"
#include "registry/windows/categories.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

namespace qo {

namespace {

// How far a delivery date moves over holidays at most.
constexpr int MaxGiorniFestivi = 9;

// The registration (or delivery, or validity) date the editor shows.
QDate DataRegistrazioneMostrata() {
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  const QDate documento(t.DAA, t.DMM, t.DGG);
  const bool consegna =
      GiorniConsegna != 0 && TipoDocInInsieme({TipoDocOrdineCliente, TipoDocPreventivo});
  // A stored date wins, except on a new document with delivery days set, where the date is worked
  // out afresh below.
  if (t.RgG != 0 && t.RgM != 0 && !(NuovoDocumento && GiorniConsegna != 0))
    return QDate(t.RgA, t.RgM, t.RgG);
  if (!consegna || !documento.isValid()) return documento;
  int giorni = GiorniConsegna;
  bool sposta = giorni > 0;
  // A negative setting means the days are asked for, with its positive value handed to the
  // question: -15 passes 15. Without confirmation the document's own date is returned.
  if (giorni < 0) {
    const QString titolo = TipoDocAttivo == TipoDocOrdineCliente
                               ? QStringLiteral("Giorni necessari per la consegna")
                               : QStringLiteral("Di validità del preventivo");
    giorni = LeggiIntero(titolo, QStringLiteral("Giorni"), -GiorniConsegna);
    sposta = LeggiInteroConfermato;
  }
  if (!sposta) return documento;
  QDate data = documento.addDays(giorni);
  // Steps day by day past holidays: if the 25th and 26th are both holidays, a date on the 25th
  // ends on the 27th. After nine steps the date is kept even if it is still a holiday.
  for (int k = 0; k < MaxGiorniFestivi && GiornoFestivo(data.day(), data.month(), data.year()); ++k)
    data = data.addDays(1);
  return data;
}

// A row's cells into grid row r, the cost as the person may see it.
void ScriviCelleRigaGriglia(platform::Griglia& g, int r, const CelleRigaDettaglio& c) {
  g.ImpostaCella(ColCodice(), r, c.codice);
  g.ImpostaCella(ColDescrizione(), r, c.descrizione);
  g.ImpostaCella(ColQuantita(), r, c.quantita);
  g.ImpostaCella(ColSconto(), r, c.sconto);
  g.ImpostaCella(ColPrezzo(), r, c.prezzo);
  g.ImpostaCella(ColImporto(), r, c.importo);
  g.ImpostaCella(ColIva(), r, c.iva);
  g.ImpostaCella(ColUnita(), r, c.unita);
  g.ImpostaCella(ColColli(), r, c.colli);
  // Categories and extra columns are numbered from 1, so element 0 of these arrays is not read
  // here.
  for (int n = 1; n <= 4; ++n)
    g.ImpostaCella(ColCategoria(n), r, c.categoria[static_cast<std::size_t>(n)]);
  g.ImpostaCella(ColCosto(), r, TestoCostoRiga(c.costo));
  for (int n = 1; n <= NumColonneAggDoc; ++n)
    g.ImpostaCella(ColonnaAggiuntiva(n), r, c.colonne[static_cast<std::size_t>(n)]);
  g.ImpostaCella(ColonnaDistintaRiga, r, c.distinta);
}

void MostraDatiTestata() {
  TFormMfat3& f = FinestraDettaglio();
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  AggiornaTitoloDettaglio();
  // Working out the date may open the question about the days, so showing the header can wait for
  // the person's answer.
  f.MostraDatiTestata(DatiTestataDaMostrare(t, DataRegistrazioneMostrata()));
  if (t.TpBloccaTot == 1) ControllaTotaliManuali();
  MostraArrotondamentiIva();
  // Due dates already stored with the document are loaded as they are; only a blank text has them
  // calculated.
  if (!t.sScadDoc.trimmed().isEmpty())
    CaricaTabellaScadenze();
  else
    CalcolaScadenzeDocumento(true, false);
  // The payment's description beside its code.
  MostraCodiceScadenze(false);
  InizioDatiPrimaNota();
  CaricaVuotiDocumento();
  MostraStatoPagamento(t.TrasfIncass);

  const bool produzione = ProduzioneAttiva();
  const bool vendita = DocDiVendita();
  // A menu entry and the tool button bound to it show together (the popup menu shares the
  // entry itself).
  VociComandiDettaglio v;
  v.Mostra("MenuProduzioneManuale", produzione && vendita);
  v.Mostra("MenuProduzioneAuto", produzione && vendita);
  v.Mostra("MenuGraficoDB", produzione);
  v.Mostra("MenuLotto", produzione);
  for (const char* nome : {"MenuCategoria1", "MenuCategoria2", "MenuCategoria3", "MenuCategoria4"})
    v.Mostra(nome, vendita);
  v.Mostra("MenuCaricaAltroMag", vendita);
  v.Mostra("MenuDBPersonalizzata", produzione && vendita && DistintaBaseDocumentiOk);
  v.Mostra("MenuOmaggio", false);
  f.ApplicaVociDettaglio(v);
}

}  // namespace

void MostraRigheDettaglio(bool conTestata, bool conAvvisi) {
  TFormMfat3& f = FinestraDettaglio();
  platform::Griglia& g = *f.JvSg;
  {
    // The inner braces end the life of this object once the rows are in, before the panel and the
    // notices are brought up to date.
    platform::AggiornamentoGriglia blocco(g);
    ImpostaNumeroRigheGriglia(ContaRighe());
    SvuotaGrigliaDettaglio();
    int r = 0;
    for (ARTC* riga = RigheDocAttivo; riga != nullptr; riga = riga->Pasucc) {
      ++r;
      const Rec_DettFatt2v& rec = riga->REC;
      // The discounted amount is also stored back in the row in memory, without rounding here:
      // price 10, quantity 3 and a discount factor of 0.9 give 27.
      riga->Importo3 = FattoreSconti(rec.SC_3, rec.SC2, rec.SC1) * rec.PRZ * rec.QTA1;
      ScriviCelleRigaGriglia(g, r, CelleRigaDocumento(rec, TipoDocAttivo));
      MaiuscoloCodiceDescrizione(r);
      if (DocumentoPiccolo) ColoreStatoRiga(r);
    }
    // The cursor goes to the first line after the rows, ready for a new entry: with 3 rows it
    // lands on row 4. If the grid has no such line, the cursor is not moved here.
    if (r + 1 < g.rowCount()) g.setCurrentCell(r + 1, ColCodice());
  }
  AggiornaColonneCategorie();
  f.MostraFoto(false);
  AggiornaPannelloDettaglio(true);
  if (conAvvisi) MostraAvvisiRighe();
  if (conTestata) MostraDatiTestata();
  RigaPannelloMostrata = 0;
  MostraDataPagamento();
  if (SommaQuantitaColonna1) RiepilogaQuantitaCodice(false);
  if (DocModificabileOk) SegnaArticoliNuovi(false, false);
  EvidenziaCellaGrigliaJv(g, false, true);
}

// Stock is judged first and the article's own colour is used only when that gives no code. Each
// path writes the cell, even with an empty text, so a colour left from earlier contents cannot
// remain.
void ColoreStatoRiga(int riga) {
  TFormMfat3& f = FinestraDettaglio();
  platform::Griglia& g = *f.JvSg;
  const QString codice = g.Cella(ColCodice(), riga).trimmed();
  if (codice.isEmpty()) {
    g.ImpostaCella(ColonnaColoreRiga, riga, QString());
    return;
  }
  const ELEM* articolo = CercaArticoloCodice(codice, 1);
  if (articolo == nullptr) {
    g.ImpostaCella(ColonnaColoreRiga, riga, QStringLiteral("3"));
    return;
  }
  QString colore;
  // An article whose field 59 starts with S, in either case, skips the stock test but can still
  // take its own colour.
  if (f.SottoscortaEvidenziata() && DocDiVendita() &&
      !LeggiCampoElementoNumPulito(ArchivioArticoli, articolo, 59)
           .toUpper()
           .startsWith(QLatin1Char('S'))) {
    const double q = ConvertiReale(g.Cella(ColQuantita(), riga), CodFormatoQuantita);
    const double s = ValoreCampoArticolo(articolo, 22);
    const double resto = s - q;
    // With the lowest bit of ScaricatoMag set, the shortage test looks at the stock figure without
    // taking off the row's quantity.
    const double prova = (TestataDocAttiva.REC.ScaricatoMag & 1) ? s : resto;
    const double minimo = ValoreCampoArticolo(articolo, 12);
    // The small tolerance keeps a rounding residue around zero from counting as a shortage. With
    // that bit clear, stock 5 and quantity 8 leave -3, code 2; stock 10, quantity 8 and minimum 4
    // leave 2, code 1. A minimum of zero turns the second test off.
    if (prova < -0.000005)
      colore = QStringLiteral("2");
    else if (minimo != 0.0 && resto < minimo)
      colore = QStringLiteral("1");
  }
  if (colore.isEmpty() && f.ColoriArticoli() && ArchivioArticoli->DAT.iNcColArt > 0)
    colore = EstraiCifre(
        LeggiCampoElementoPulito(ArchivioArticoli, articolo, ArchivioArticoli->DAT.iNcColArt));
  g.ImpostaCella(ColonnaColoreRiga, riga, colore);
}

void SegnaStatoScorteRighe() {
  const int righe = RigheUsateDettaglio();
  // Each row with a code costs an article search, so the time grows with the length of the
  // document.
  for (int r = 1; r <= righe; ++r) ColoreStatoRiga(r);
}

QString TestoValoreRiga(int codice, double valore, bool vuotoSeZero) {
  double arrotondato = valore;
  QString testo;
  // The text comes back through the last argument; the caller receives only that, not the rounded
  // number.
  ArrotondaFormatta(arrotondato, codice, vuotoSeZero, testo);
  return testo;
}

}  // namespace qo
