/*
 * Moves article data between the rows of the document being edited and the article registry, in
 * both directions, and runs the bulk operations that depend on article codes or quantities. Some
 * functions work straight on the grid: they read a row's cells, apply a change to it and
 * recalculate it. The two-way update works on the document's rows instead, so the grid is first
 * copied into them, and shown again when the rows were what changed. Both directions use one
 * selection string whose positions follow the item list offered to the user. A record is turned
 * into cell texts, altered as text, then parsed back, so cells and stored rows share the same
 * conversions.
 */
#include "document_lines/editor/rows_registry.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_header/header_editor_window.h"
#include "document_lines/editor/registry_update_window.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/article_lookups.h"
#include "document_lines/entry/line_entry.h"
#include "document_lines/entry/row_formulas.h"
#include "document_lines/grid/document_rows_display.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/prices/row_prices.h"
#include "document_lines/totals/editor_totals.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/percentages.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/registry_names.h"
#include "registry/tables/row_column_labels.h"
#include "registry/values/article_prices.h"
#include "registry/values/check_letters.h"
#include "registry/values/preset_values.h"
#include "registry/windows/categories.h"
#include "registry/windows/record_editor_window.h"

#include <QFontMetrics>

#include <map>
#include <vector>

namespace qo {

// Set afresh by each run of SegnaArticoliNuovi: true when at least one row was marked as new.
bool ArticoliNuoviPresenti = false;
// The last confirmed update choice, one flag per item: item k is at index k - 1, so the price,
// item 3, is at index 2. It is offered again at the next update, in either direction.
QString SceltaAggiornaDettaglio;

void AzzeraStatoRigheAnagrafica() {
  ArticoliNuoviPresenti = false;
  SceltaAggiornaDettaglio.clear();
}

namespace {

constexpr const char* SegnoNuovo = "New";

// The cells of row r named by the bits celle (CellaRigaDettaglio), as typed.
CelleRigaDettaglio Celle(int r, unsigned celle) {
  return FinestraDettaglio().CelleRiga(r, celle);
}

// The end of a bulk change of quantities: errors, the changed state, the count told.
void ConcludiQuantita(bool errore, int contati) {
  // Errors are reported even when no row was changed; the modified state and the totals panel are
  // touched only when one was.
  SegnalaDatiErrati(errore, QStringLiteral("Quantità"));
  if (contati > 0) {
    SegnaDettaglioModificato(true);
    AggiornaPannelloDettaglio(true);
  }
  MsgProdottiModificati(contati);
}

}  // namespace

// Gives the article field that holds the price for the document's price list. Lists 2 to 5 map to
// fields 7 to 10, so list 3 gives 8. List 7 gives 28, the field the cost is also read from and
// written to. Any other list, and discount type 3 whatever the list, gives field 6.
int CampoListinoArticolo(const Documento& doc) {
  if (TipoScontoDettaglio == 3) return 6;
  const int listino = doc.Testata.REC.Listino;
  if (listino >= 2 && listino <= 5) return listino + 5;
  if (listino == 7) return 28;
  return 6;
}

int CampoListinoArticolo() {
  return CampoListinoArticolo(DocumentoAttivo());
}

// Turns a stored row into the texts its cells would show, with the price and package formats taken
// from the document type. ScriviCelleInRiga is the way back.
CelleRigaDettaglio CelleRigaDocumento(const Rec_DettFatt2v& rec, int tipo) {
  CelleRigaDettaglio c;
  c.codice = rec.CodArt;
  c.descrizione = rec.DSCR;
  c.quantita = TestoValoreRiga(CodFormatoQuantita, rec.QTA1, true);
  c.sconto = TestoSconti(rec.SC1, rec.SC2, rec.SC_3);
  c.prezzo = TestoValoreRiga(FormatoPrezzo(tipo), rec.PRZ, false);
  // The amount is worked out from discounts, price and quantity, not read from the record: a
  // factor of 0.9, price 10 and quantity 3 give 27.
  c.importo = TestoValoreRiga(FormatoImporto(),
                              FattoreSconti(rec.SC_3, rec.SC2, rec.SC1) * rec.PRZ * rec.QTA1, true);
  c.iva = TestoValoreRiga(CodFormatoIva, rec.IVA3, false);
  c.unita = rec.UM3;
  c.colli = TestoValoreRiga(FormatoColonnaColli(tipo), rec.Ncolli, false);
  // The leading 0 is a filler, so that index n matches categories 1 to 4 while the record's fields
  // count from 0.
  const int categorie[5] = {0, rec.CodProd0, rec.CodProd1, rec.CodProd2, rec.CodProd3};
  for (std::size_t n = 1; n <= 4; ++n)
    c.categoria[n] = CategoriaNumNome(TipiCategoriaDettaglio[n], categorie[n]);
  c.costo = TestoValoreRiga(CodFormatoCosti, rec.CstUlt, false);
  for (int n = 1; n <= NumColonneAggDoc; ++n) c.colonne[std::size_t(n)] = rec.ColAgg2[n];
  c.distinta = CodificaCoppiaNumeri(rec.nRecDbase, rec.RecInz3);
  return c;
}

// Parses the cells and copies only the fields they cover, leaving the rest of the record as it
// was. The row is written even when a text is wrong; the result is true on error, so the caller
// has to collect it.
bool ScriviCelleInRiga(const CelleRigaDettaglio& celle, int tipo, ARTC& riga) {
  LetturaRigaDettaglio lettura;
  bool errore = LeggiCelleRiga(celle, lettura);
  // The reading takes the price in the format of the editor's type: the row's is its
  // document's.
  bool errorePrezzo = false;
  lettura.rec.PRZ = ConvertiRealeFlag(celle.prezzo, FormatoPrezzo(tipo), errorePrezzo);
  errore = errore || errorePrezzo;
  const Rec_DettFatt2v& l = lettura.rec;
  Rec_DettFatt2v& r = riga.REC;
  // This comparison has to come before CodArt is overwritten. The pointer and its generation
  // belong to the old code, and keeping them would tie the row to the previous article.
  if (r.CodArt != l.CodArt) {
    riga.PArtc3 = nullptr;
    riga.GenerazioneArtc3 = 0;
  }
  r.CodArt = l.CodArt;
  r.DSCR = l.DSCR;
  r.UM3 = l.UM3;
  for (int n = 1; n <= NumColonneAggDoc; ++n) r.ColAgg2[n] = l.ColAgg2[n];
  r.QTA1 = l.QTA1;
  r.Ncolli = l.Ncolli;
  r.PRZ = l.PRZ;
  r.CstUlt = l.CstUlt;
  r.IVA3 = l.IVA3;
  r.SC1 = l.SC1;
  r.SC2 = l.SC2;
  r.SC_3 = l.SC_3;
  r.CodProd0 = l.CodProd0;
  r.CodProd1 = l.CodProd1;
  r.CodProd2 = l.CodProd2;
  r.CodProd3 = l.CodProd3;
  r.nRecDbase = l.nRecDbase;
  r.RecInz3 = l.RecInz3;
  // Runs last because the amount depends on the quantity, price and discounts just copied.
  CalcolaImportoRiga(riga);
  return errore;
}

// Scans every used row, putting either the mark or the row number in column 0. With crea false it
// stops at the marking, and on purchases also corrects the codes. With crea true it asks once for
// the whole count and then creates the articles; if the user declines, the marks stay.
void SegnaArticoliNuovi(bool automatico, bool crea) {
  platform::Griglia& g = GrigliaDettaglio();
  ImpostaRiportaCodice();
  ArticoliNuoviPresenti = false;
  std::vector<int> nuove;  // the rows marked "New"
  const int righe = RigheUsateDettaglio();
  for (int r = 1; r <= righe; ++r) {
    const QString codice = Celle(r, CellaCodice).codice.trimmed();
    const ELEM* articolo = codice.isEmpty() ? nullptr : CercaArticoloCodice(codice, 6);
    bool nuovo = !codice.isEmpty() && articolo == nullptr;
    // A row without a code counts as new only when the setting allows it and both description and
    // quantity are filled in, so blank rows and plain text rows keep their number.
    if (!nuovo && ArticoliNuoviSenzaCodice && codice.isEmpty()) {
      const CelleRigaDettaglio c = Celle(r, CellaDescrizione | CellaQuantita);
      nuovo = !c.descrizione.trimmed().isEmpty() && !c.quantita.trimmed().isEmpty();
    }
    // Column 0 holds the row's number or its mark, no cell of the row.
    if (nuovo) {
      g.ImpostaCella(0, r, QLatin1String(SegnoNuovo));
      ArticoliNuoviPresenti = true;
      nuove.push_back(r);
      continue;
    }
    g.ImpostaCella(0, r, QString::number(r));
    // On purchases a code typed otherwise takes the article's own writing.
    if (DocDiAcquisto() && DocModificabileOk && !crea && articolo != nullptr) {
      // Field 1 is the article's own code. An empty one is ignored, so a typed code is not wiped
      // out.
      const QString proprio = LeggiCampoElementoNumPulito(ArchivioArticoli, articolo, 1).trimmed();
      if (!proprio.isEmpty() && proprio != codice) {
        ModificaRigaDettaglio m;
        m.riga = r;
        m.codice = proprio;
        ApplicaModificaDettaglio(m);
        SegnaDettaglioModificato(true);
      }
    }
  }
  const int contati = static_cast<int>(nuove.size());
  if (contati > 0 && !crea) {
    g.viewport()->update();
    const int larghezza = g.fontMetrics().horizontalAdvance(QLatin1String(SegnoNuovo)) + 15;
    // The column grows to fit the mark plus 15 pixels and keeps a larger width it already has, up
    // to a limit of 300.
    g.ImpostaLarghezzaColonna(0, std::min(300, std::max(g.LarghezzaColonna(0), larghezza)));
  }
  if (crea && contati > 0 &&
      ConfermaTradotto(QStringLiteral("Confermi la creazione di ") + QString::number(contati) +
                       QStringLiteral(" art."))) {
    // Creation waits until the scan is over, so the confirmation can state the full count. Each
    // mark gives way to the row number before its article is created.
    for (const int r : nuove) {
      g.ImpostaCella(0, r, QString::number(r));
      CreaArticoloDaRiga(r, automatico);
    }
  }
  AggiornaPannelloDettaglio(false);
}

// Fills the preset values from the row's cells and then starts the insertion of a new article,
// which picks them up. Returns true only if an article was really added. Row 0 is refused, as are
// rows past the end of the grid.
bool CreaArticoloDaRiga(int riga, bool automatico) {
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr || riga < 1 || riga >= GrigliaDettaglio().rowCount()) return false;
  const OpzioniDettaglio o = FinestraDettaglio().LeggiOpzioniDettaglio();
  // Clears what an earlier row left: only non-empty cells are added below, so an old value would
  // otherwise pass into this article.
  AzzeraValoriPreimpostati();
  const CelleRigaDettaglio c = Celle(riga, TutteLeCelle);
  const QString codice = c.codice.trimmed();
  if (!codice.isEmpty() && CercaArticolo(codice) &&
      !ConfermaTreParti(QStringLiteral("Codice \""), codice,
                        QStringLiteral("\" esistente. Confermi creazione.")))
    return false;
  if (o.riportaArticolo) AggiungiValoreNonVuoto(codice, 1);
  AggiungiValoreNonVuoto(c.descrizione, 3);
  if (o.riportaBarre) AggiungiValoreNonVuoto(codice, 2);
  if (o.riportaFornitore) AggiungiValoreNonVuoto(codice, 14);
  AggiungiValoreNonVuoto(c.sconto, CampoScontoArticolo());
  // On sales the price goes to the field of the document's price list, otherwise to field 60.
  AggiungiValoreNonVuoto(c.prezzo, DocDiVendita() ? CampoListinoArticolo() : 60);
  AggiungiValoreNonVuoto(c.iva, 5);
  AggiungiValoreNonVuoto(c.unita, 4);
  // Categories 1 to 4 go to fields 16 to 19, and only the digits at the start of the cell are
  // passed on.
  for (std::size_t n = 1; n <= 4; ++n)
    AggiungiValoreNonVuoto(CifreIniziali(c.categoria[n]), 15 + static_cast<int>(n));
  AggiungiValoreNonVuoto(c.costo, 28);
  for (std::size_t n = 1; n <= 12; ++n)
    AggiungiValoreNonVuoto(c.colonne[n], CampoArticoloColonnaAgg(static_cast<int>(n)));
  // The insertion's outcome is judged by the end of the list: if the last element is the same
  // before and after, nothing was added.
  const ELEM* ultimoPrima = UltimoElemento(a->PE);
  InserisciAnagrafica(a, true, false, nullptr, automatico, false);
  const ELEM* ultimo = UltimoElemento(a->PE);
  return ultimo != nullptr && ultimo != ultimoPrima;
}

// Writes quantity totals per code into extra column 1 and leaves the quantity column alone. With
// rows A 2, B 1, A 3 the column becomes 5, 1 and blank. Rows without a code get a blank.
void RiepilogaQuantitaCodice(bool segnaModificato) {
  const int righe = RigheUsateDettaglio();
  bool errore = false;
  // Extra column 1 of each row (index 0 is row 1): the quantity of a row with a code.
  std::vector<QString> codici(static_cast<std::size_t>(righe));
  std::vector<QString> colonna(static_cast<std::size_t>(righe));
  for (int r = 1; r <= righe; ++r) {
    const CelleRigaDettaglio c = Celle(r, CellaCodice | CellaQuantita);
    const auto i = static_cast<std::size_t>(r - 1);
    codici[i] = c.codice.trimmed();
    if (!codici[i].isEmpty()) colonna[i] = c.quantita;
  }
  // Each code's first row with a quantity collects the quantities of the later ones.
  std::map<QString, std::size_t> primaRiga;
  for (std::size_t i = 0; i < colonna.size(); ++i) {
    // A row with a code but no quantity is passed over, so it does not become the row that
    // collects the total.
    if (codici[i].isEmpty() || colonna[i].trimmed().isEmpty()) continue;
    // emplace inserts only when the code is not there yet; otherwise it returns the existing
    // entry, whose value is the index of the collecting row. Codes are compared exactly, including
    // upper and lower case.
    const auto [posto, nuova] = primaRiga.emplace(codici[i], i);
    if (nuova) continue;
    QString& prima = colonna[posto->second];
    // The running total is kept as formatted text and parsed again at each addition, so it carries
    // the rounding of the quantity format.
    const double somma = ConvertiRealeFlag(prima, CodFormatoQuantita, errore) +
                         ConvertiRealeFlag(colonna[i], CodFormatoQuantita, errore);
    prima = FormattaNumero(CodFormatoQuantita, true, somma);
    colonna[i] = QString();
  }
  // Each row gets an entry, even when its text is blank, and all of them are applied in one call.
  std::vector<ModificaRigaDettaglio> modifiche(colonna.size());
  for (std::size_t i = 0; i < colonna.size(); ++i) {
    modifiche[i].riga = static_cast<int>(i) + 1;
    modifiche[i].colonne[1] = colonna[i];
  }
  ApplicaModificheDettaglio(modifiche);
  SegnalaDatiErrati(errore, QString());
  if (segnaModificato) SegnaDettaglioModificato(true);
}

// Changes the sign of each quantity and recalculates its row, so 3 becomes -3. It does nothing
// when the document cannot be modified.
void InvertiSegnoQuantita() {
  if (!DocModificabileOk) return;
  const int righe = RigheUsateDettaglio();
  const ContestoRicalcolo contesto = ContestoRicalcoloAttuale();
  bool errore = false;
  int contati = 0;
  for (int r = 1; r <= righe; ++r) {
    const double q =
        ConvertiRealeFlag(Celle(r, CellaQuantita).quantita, CodFormatoQuantita, errore);
    // Blank and zero quantities have no sign to change; skipping them also keeps them out of the
    // count told to the user.
    if (q == 0.0) continue;
    ModificaRigaDettaglio m;
    m.riga = r;
    m.quantita =
        FormattaNumero(CodFormatoQuantita, true, ArrotondaPerCodice(CodFormatoQuantita, false, -q));
    // The new quantity must be in the grid before the recalculation, which is given only the row
    // number and the context.
    ApplicaModificaDettaglio(m);
    // The call stands on the left of the || so that it runs for every row, even after an earlier
    // one gave an error.
    errore = RicalcolaRigaSenzaAvviso(r, contesto) || errore;
    ++contati;
  }
  ConcludiQuantita(errore, contati);
}

// Adds the article's field 22, multiplied by segno, to the quantity of each row whose code is
// found. With segno -1, a quantity of 2 and a field value of 5 give -3. Rows with no code or no
// matching article are left alone and not counted.
void AggiungiQuantitaArticolo(int segno) {
  if (!DocModificabileOk) return;
  const int righe = RigheUsateDettaglio();
  const ContestoRicalcolo contesto = ContestoRicalcoloAttuale();
  bool errore = false;
  int contati = 0;
  for (int r = 1; r <= righe; ++r) {
    const CelleRigaDettaglio c = Celle(r, CellaCodice | CellaQuantita);
    const QString codice = c.codice.trimmed();
    if (codice.isEmpty()) continue;
    const ELEM* articolo = CercaArticoloCodice(codice, 1);
    if (articolo == nullptr) continue;
    const double attuale = ConvertiRealeFlag(
        LeggiCampoElementoNumPulito(ArchivioArticoli, articolo, 22), CodFormatoQuantita, errore);
    const double q = ConvertiRealeFlag(c.quantita, CodFormatoQuantita, errore);
    ModificaRigaDettaglio m;
    m.riga = r;
    m.quantita = FormattaNumero(CodFormatoQuantita, true, q + segno * attuale);
    ApplicaModificaDettaglio(m);
    // The amount follows the new quantity.
    errore = RicalcolaRigaSenzaAvviso(r, contesto) || errore;
    ++contati;
  }
  ConcludiQuantita(errore, contati);
}

namespace {

// The items of the update choice, in their order, each followed by "|".
QString VociAggiornaDettaglio() {
  const TFormMfat3& f = FinestraDettaglio();
  QString voci =
      QStringLiteral("Descrizione|Quantità di default|Prezzo|Sconti|Aliquota IVA|Unità di Misura|");
  for (int n = 1; n <= 4; ++n) voci += f.EtichettaCategoria(n) + QLatin1Char('|');
  voci += QStringLiteral("Costo di Acquisto|");
  for (int n = 1; n <= 12; ++n)
    voci += EtichettaColonnaAgg(QStringLiteral("Colonna aggiuntiva "), n) + QLatin1Char('|');
  return voci;
}

// The row's text of item k (1..23: description, quantity, ... extra column 12; the cost plain,
// the categories by their leading digits), the article field it is written into and whether
// it is a number.
struct VoceAggiornamento {
  QString testo;
  int campo = 0;
  bool numerica = false;
};

// The numeric flag matters to AnagraficaDaRighe, which does not write a numeric item worth zero.
// Discounts are not flagged, since they are text that may hold several values.
VoceAggiornamento VoceRegistro(const CelleRigaDettaglio& c, int k, const Documento& doc) {
  switch (k) {
    case 1:
      return {c.descrizione, 3, false};
    case 2:
      return {c.quantita, 62, true};
    case 3:
      return {c.prezzo, CampoListinoArticolo(doc), true};
    case 4:
      // The article's discount field of the document's side.
      return {c.sconto, DocDiVendita(doc.Tipo) ? 11 : 61, false};
    case 5:
      return {c.iva, 5, true};
    case 6:
      return {c.unita, 4, false};
    case 7:
    case 8:
    case 9:
    case 10:
      // Items 7 to 10 are categories 1 to 4 and go to fields 16 to 19: item 9 takes category 3 and
      // field 18.
      return {CifreIniziali(c.categoria[static_cast<std::size_t>(k - 6)]), 16 + (k - 7), true};
    case 11:
      return {c.costo, 28, true};
    default: {
      // Items 12 to 23 are extra columns 1 to 12. A column counts as numeric when its rounding
      // setting is above zero.
      const int n = k - 11;
      return {c.colonne[static_cast<std::size_t>(n)], CampoArticoloColonnaAgg(n),
              ArrotondaColonna[n] > 0};
    }
  }
}

}  // namespace

// Refreshes the document's rows from their articles, matched by code or by description, and
// returns true if any value was wrong. Rows with no match are not rewritten, but they still count
// as the row above and in the number of coded rows.
bool RigheDaAnagrafica(Documento& doc, const QString& scelta, bool perCodice,
                       const ParametriRicalcolo& p) {
  auto scelto = [&scelta](int k) { return FlagSImpostato(scelta, k - 1); };
  const int formatoPrezzo = FormatoPrezzo(doc.Tipo);
  bool errore = false;
  // The repeat letters are those of the article whose default quantity a row took.
  LettereRipetizione.clear();
  CelleRigaDettaglio sopra;  // the row above, as the update left it
  int conCodice = 0;         // the rows above with a code
  int r = 0;
  for (ARTC& riga : doc.Righe) {
    ++r;
    CelleRigaDettaglio c = CelleRigaDocumento(riga.REC, doc.Tipo);
    const QString chiave = (perCodice ? c.codice : c.descrizione).trimmed();
    // Mode 6 looks the key up as a code and mode 4 as a description; an empty key is not looked up
    // at all.
    ELEM* articolo = chiave.isEmpty() ? nullptr : CercaArticoloCodice(chiave, perCodice ? 6 : 4);
    if (articolo != nullptr) {
      // CampoArticoloAttivo reads from the active article, so this has to come before the first
      // field is read.
      ImpostaArticoloAttivo(articolo);
      const QString codice = CampoArticoloAttivo(1);
      // The code is taken from the article whatever the choice, so a row matched by description
      // receives its code here.
      c.codice = codice;
      if (scelto(1)) c.descrizione = CampoArticoloAttivo(3);
      // The article's own default quantity: a scale weight pending for the row being typed is
      // left to it.
      if (scelto(2)) c.quantita = QuantitaPredefinitaArticolo();
      // Category 1 is handled ahead of its item order, apart from the other three, because the
      // price below depends on it. The quantity is set earlier for the same reason.
      if (scelto(7)) c.categoria[1] = CategoriaNumNomeDaTesto(6, CampoArticoloAttivo(16));
      if (scelto(3)) {
        // The price by the quantity and the first category the row has now.
        const QString prezzo = PrezzoArticoloRiga(doc, ParteDocumentoAttivo(), codice, c.quantita,
                                                  c.categoria[1], true, true);
        c.prezzo = FormattaNumero(formatoPrezzo, true, ConvertiReale(prezzo, formatoPrezzo));
      }
      if (scelto(4)) c.sconto = ScontoArticoloRiga(doc, ParteDocumentoAttivo(), codice);
      if (scelto(5)) c.iva = CampoArticoloAttivo(5);
      if (scelto(6)) c.unita = UnitaMisuraArticolo(doc.Tipo);
      for (std::size_t n = 2; n <= 4; ++n)
        if (scelto(6 + static_cast<int>(n)))
          c.categoria[n] = CategoriaNumNomeDaTesto(TipiCategoriaDettaglio[n],
                                                   CampoArticoloAttivo(15 + static_cast<int>(n)));
      if (scelto(11)) {
        const QString costo = CampoArticoloAttivo(28);
        c.costo = costo.isEmpty() ? QString()
                                  : FormattaNumero(CodFormatoCosti, true,
                                                   ConvertiReale(costo, CodFormatoCosti));
      }
      for (std::size_t n = 1; n <= 12; ++n) {
        if (!scelto(11 + static_cast<int>(n))) continue;
        QString valore = CampoArticoloAttivo(CampoArticoloColonnaAgg(static_cast<int>(n)));
        // An article with nothing in this column falls back to the column's formula, which the
        // recalculation below then receives.
        if (valore.isEmpty()) valore = FormulaColonna[n];
        c.colonne[n] = valore;
      }
      RipetiCelleRigaPrecedente(LettereRipetizione, r, sopra, c, CodFormatoQuantita);
      // Emptied after use, so that the letters of one article do not affect the next row.
      LettereRipetizione.clear();
      // Counts the coded rows up to and including this one: with two coded rows above, a third
      // gives 3. conCodice itself is raised only at the end of the loop, where unmatched rows are
      // counted too.
      const int finoQui = conCodice + (c.codice.trimmed().isEmpty() ? 0 : 1);
      const RigaRicalcolata esito = RicalcolaCelleRiga(
          c, r, [finoQui] { return finoQui; }, p);
      ControllaValoriGrandi(esito.quantita, esito.importo);
      errore = esito.errore || errore;
      errore = ScriviCelleInRiga(c, doc.Tipo, riga) || errore;
    }
    if (!c.codice.trimmed().isEmpty()) ++conCodice;
    // The cells are moved away, so this must stay the last use of c in the loop.
    sopra = std::move(c);
  }
  return errore;
}

// Wraps the document update for the grid. The grid is copied into the rows first, so that edits
// not yet stored are kept, and the rows are shown again afterwards.
void RigheDaAnagrafica(const QString& scelta, bool perCodice) {
  SegnaDettaglioModificato(true);
  CopiaGrigliaInRighe(false);
  // What the grid shows beside the rows, kept across their showing: the marks in "Selez." (the
  // copy changes no row's place) and the cursor's cell.
  platform::Griglia& g = GrigliaDettaglio();
  const int riga = g.currentRow();
  const int colonna = g.currentColumn();
  const int colonnaSelezione = ColSelezione();
  QStringList selezione;
  if (colonnaSelezione >= 1)
    for (int r = 1; r <= RigheUsateDettaglio(); ++r) selezione << g.Cella(colonnaSelezione, r);
  const bool errore =
      RigheDaAnagrafica(DocumentoAttivo(), scelta, perCodice, ParametriRicalcoloAttuali());
  SegnalaDatiErrati(errore, QString());
  MostraRigheDettaglio(false, false);
  // Put back only after the rows have been shown again, since that redraws the grid. Index r - 1
  // holds the mark of row r; empty marks need no writing.
  for (int r = 1; r <= selezione.size(); ++r)
    if (!selezione[r - 1].isEmpty()) g.ImpostaCella(colonnaSelezione, r, selezione[r - 1]);
  DecodificaCampiDettaglio(1);
  PosizionaCellaSenzaEventi(colonna, riga);
  AggiornaPannelloDettaglio(true);
}

// Copies the chosen items of each row into its article's record. The result is false if the
// archive could not be opened or closed, or if a record could not be read or written. Rows without
// a matching article are skipped and do not count as failures.
bool AnagraficaDaRighe(const Documento& doc, const QString& scelta, bool perCodice) {
  RecArchivio* a = ArchivioArticoli;
  if (!ApriArchivio(a, false, false)) return false;
  bool scritti = true;
  for (const ARTC& riga : doc.Righe) {
    const CelleRigaDettaglio c = CelleRigaDocumento(riga.REC, doc.Tipo);
    const QString chiave = (perCodice ? c.codice : c.descrizione).trimmed();
    if (chiave.isEmpty()) continue;
    ELEM* articolo = CercaArticoloCodice(chiave, perCodice ? 6 : 4);
    if (articolo == nullptr) continue;
    QString letto;
    // An unreadable record is left as it is: written back it would lose every other field.
    if (!LeggiAnagrafica(a, articolo->NUM_REC, letto)) {
      scritti = false;
      continue;
    }
    // The whole record is loaded, the chosen fields are replaced inside its text, and the text is
    // written back once, which keeps the other fields.
    REC_254 testo;
    testo.s = letto;
    bool scritto = false;
    for (int k = 1; k <= 23; ++k) {
      if (!FlagSImpostato(scelta, k - 1)) continue;
      const VoceAggiornamento v = VoceRegistro(c, k, doc);
      const QString& valore = v.testo;
      // A blank cell does not erase what the article holds, and the next line does the same for
      // numeric items worth zero: a row with no cost leaves the article's cost as it is.
      if (valore.trimmed().isEmpty() || v.campo < 1) continue;
      if (v.numerica && ConvertiReale(valore, CodFormatoQuantita) == 0.0) continue;
      ScriviCampoNum(testo, valore.trimmed(), a, v.campo);
      scritto = true;
    }
    // A record that could not be written ends the copy (the write told it).
    if (scritto && !AggiornaElemento(a, articolo, testo.s)) {
      scritti = false;
      break;
    }
  }
  // The close comes first in the expression so that it is carried out even when a write failed.
  return ChiudiArchivio(a) && scritti;
}

void AnagraficaDaRighe(const QString& scelta, bool perCodice) {
  ImpostaRiportaCodice();
  CopiaGrigliaInRighe(false);
  AnagraficaDaRighe(DocumentoAttivo(), scelta, perCodice);
  AggiornaPannelloDettaglio(true);
}

// Asks which items to update and runs the chosen direction. An editable document is required only
// when its rows are to be changed; copying to the articles is allowed on a locked one.
void AggiornaRigheAnagrafica(bool righeDaAnagrafica, bool automatico) {
  if (ArchivioArticoli == nullptr || ContaRigheDettaglio() < 1) return;
  if (righeDaAnagrafica && !DocModificabileOk) return;
  // The dialog works on a copy, so a cancelled choice does not replace the remembered one.
  // Matching by code is proposed afresh each time.
  QString scelta = SceltaAggiornaDettaglio;
  bool perCodice = true;
  if (!AggiornaDettaglioAnagrafica(VociAggiornaDettaglio(), scelta, perCodice, automatico,
                                   righeDaAnagrafica ? 1 : 0))
    return;
  SceltaAggiornaDettaglio = scelta;
  if (righeDaAnagrafica)
    RigheDaAnagrafica(scelta, perCodice);
  else
    AnagraficaDaRighe(scelta, perCodice);
}

// Replaces the current article selection with the articles found on the rows. The result counts
// rows, not distinct articles: the same code on two rows adds 2.
int SelezionaArticoliRighe() {
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr) return 0;
  // Every element is deselected first, so that only articles of this document remain selected.
  ImpostaSelezioneTutti(a->PE, false);
  const int righe = RigheUsateDettaglio();
  int trovati = 0;
  for (int r = 1; r <= righe; ++r) {
    const QString codice = Celle(r, CellaCodice).codice.trimmed();
    if (codice.isEmpty()) continue;
    ELEM* articolo = CercaArticoloCodice(codice, 1);
    if (articolo == nullptr) continue;
    articolo->ValidoSel = true;
    ++trovati;
  }
  a->PElemtr = a->PE;
  return trovati;
}

// Looks up each row's code for equal article codes and lets the user stop at any hit. A code
// standing on several rows is asked about once for each of them.
void ControllaCodiciDuplicati() {
  const int righe = RigheUsateDettaglio();
  bool trovato = false;
  for (int r = 1; r <= righe; ++r) {
    const QString codice = Celle(r, CellaCodice).codice.trimmed();
    if (codice.isEmpty()) continue;
    QString elenco;
    bool multipli = false;
    if (!ElencaCodiciArticoloUguali(codice, elenco, multipli)) continue;
    trovato = true;
    if (!Conferma(QStringLiteral("Il Codice \"") + codice +
                  QStringLiteral("\" risulta duplicato, continuo?\n") + elenco))
      return;
  }
  // Shown only when the scan reached the end without a hit, which includes a grid with no codes.
  if (!trovato) MostraTesto(QStringLiteral("Nessun codice articolo duplicato"));
}

}  // namespace qo
