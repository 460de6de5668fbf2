/*
 * Turns prices, discounts and typed amounts into changes on the active document's rows. A row's
 * record is read from the grid, a ModificaRigaDettaglio carries just the cells to change, and
 * applying it comes before any recomputation of the row. The arithmetic is kept in functions on
 * plain values that never touch the grid; the row functions feed them and write their results.
 * Unreadable numbers raise a flag that is gathered along the way and told once at the end. The
 * price look-up and the discount rules also share the current article and global flags, so the
 * article must be made current before its discount is asked for.
 */
#include "document_lines/prices/row_prices.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_header/header_editor_window.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/article_lookups.h"
#include "document_lines/entry/line_entry.h"
#include "document_lines/entry/row_formulas.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/prices/price_list_window.h"
#include "document_lines/totals/editor_totals.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "registry/archive/archive_context.h"
#include "warehouse/document_stock_services.h"
#include "warehouse/pricelists/personal_price_lists.h"

namespace qo {

namespace {

// Grid row riga as its record, what could not be read told through errore.
const Rec_DettFatt2v& RecordRiga(int riga, bool& errore) {
  const LetturaRigaDettaglio& l = LeggiRigaDettaglio(riga);
  // The flag is raised here but never lowered, so a caller can pass the same one through several
  // reads and lose no earlier error.
  if (l.erroreImporto) {
    errore = true;
    if (!l.testoErratoImporto.isEmpty()) TestoNumeroErrato = l.testoErratoImporto;
  }
  return l.rec;
}

// Repeated blanks produce no empty words: "10  20" gives two words and a blank text gives an empty
// list, which callers test for.
QStringList Parole(const QString& testo) {
  return testo.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The discount of a fixed-quantity group, by its number.
double ScontoDelGruppo(int gruppo) {
  switch (gruppo) {
    case 1: return ScontoGruppo1;
    case 2: return ScontoGruppo2;
    case 3: return ScontoGruppo3;
    default: return ScontoGruppo4;
  }
}

// The row's price from its article; true when a number could not be read by the row's
// recomputation (with the settings made once for a loop over the rows). A row without an
// article is left alone.
bool PrezzoRigaDaArticolo(int riga, bool conSconto, const ContestoRicalcolo& contesto) {
  const Rec_DettFatt2v rec = LeggiRigaDettaglio(riga).rec;
  const QString codice = rec.CodArt.trimmed();
  if (codice.isEmpty()) return false;
  ELEM* articolo = CercaArticoloCodice(codice, 1);
  if (articolo == nullptr) return false;
  // ScontoArticoloRiga reads its fields through CampoArticoloAttivo, so without this step it would
  // take the discount of whichever article was current before.
  ImpostaArticoloAttivo(articolo);
  const Documento& doc = DocumentoAttivo();
  const ParteDocumento parte = ParteDocumentoAttivo();
  // The quantity and the first category as the price look-up reads them (a number, and the
  // category's leading number).
  const QString prezzo =
      PrezzoArticoloRiga(doc, parte, codice, FormattaNumero(CodFormatoQuantita, true, rec.QTA1),
                         rec.CodProd0 == 0 ? QString() : QString::number(rec.CodProd0), true, true);
  const int formato = FormatoPrezzo(doc.Tipo);
  ModificaRigaDettaglio m;
  m.riga = riga;
  m.prezzo = FormattaNumero(formato, true, ConvertiReale(prezzo, formato));
  // The promotion flag is tested only after the price look-up above; a promotional price empties
  // the row's discount instead of adding the article's. Without conSconto the change carries no
  // discount.
  if (conSconto) m.sconto = PrezzoPromozioneOk ? QString() : ScontoArticoloRiga(doc, parte, codice);
  ApplicaModificheDettaglio({m});
  return RicalcolaRigaSenzaAvviso(riga, contesto);
}

// For a single row, with the recomputation settings read on the spot; loops build them once and
// pass them in.
bool PrezzoRigaDaArticolo(int riga, bool conSconto) {
  return PrezzoRigaDaArticolo(riga, conSconto, ContestoRicalcoloAttuale());
}

// The price of a row with its VAT taken off or put on; true on a number that could not be read.
bool ScorporaIvaUnaRiga(int riga, bool togli) {
  bool errore = false;
  const Rec_DettFatt2v rec = RecordRiga(riga, errore);
  ApplicaModificheDettaglio(
      {PrezzoScorporato(riga, rec, togli, FormatoPrezzo(DocumentoAttivo().Tipo))});
  // The recomputation stands on the left of || so that it still runs when the reading above
  // already raised errore.
  return RicalcolaRigaSenzaAvviso(riga) || errore;
}

}  // namespace

// A quantity equal to a limit belongs to the lower group. With b = 12, grouping 1 puts 6 in group
// 1, 7 to 12 in group 2 and 13 in group 3; grouping 2 has its limits at 4, 8 and 12, so 13 falls
// in group 4.
int GruppoScontoQuantita(double q, double b, int gruppi) {
  if (gruppi == 1) {
    if (q <= b / 2.0) return 1;
    return q <= b ? 2 : 3;
  }
  if (gruppi == 2) {
    if (q <= b / 3.0) return 1;
    if (q <= 2.0 * b / 3.0) return 2;
    return q <= b ? 3 : 4;
  }
  return q <= b ? 1 : 2;
}

QString ScontoSoglieQuantita(double q, const QString& soglie, const QString& sconti, bool& errore) {
  QStringList restoSoglie = Parole(soglie);
  QStringList restoSconti = Parole(sconti);
  if (restoSoglie.isEmpty() || restoSconti.isEmpty()) return QString();
  double soglia = 0.0;
  QString sconto;
  // Thresholds and discounts are consumed in step. With "10 50 100" and "5 10 15", q = 50 stops at
  // the second pair and gives "10", while q = 200 runs out of thresholds and gives "15". When
  // there are fewer discounts than thresholds, the unpaired thresholds give an empty word.
  do {
    soglia = ConvertiRealeFlag(restoSoglie.takeFirst(), CodFormatoQuantita, errore);
    sconto = restoSconti.isEmpty() ? QString() : restoSconti.takeFirst();
  } while (soglia < q && !restoSoglie.isEmpty());
  return sconto;
}

QString ScontoDaImporto(double importo, double quantita, double prezzo, bool catena) {
  const double fattore = DividiReale(importo, quantita * prezzo);
  if (fattore == 0.0) return QString();
  // ScomponiSconto takes the opposite flag, true for one number. An amount of 90 on 2 x 50 has
  // factor 0.9, so a discount of 10; an amount of 110 gives a negative discount, -10.
  return ScomponiSconto(!catena, (1.0 - fattore) * 100.0);
}

double PrezzoDaImporto(double importo, double quantita, double fattoreSconto) {
  // An amount of 90 on quantity 2 with discount factor 0.9 gives 90 / 1.8 = 50.
  return DividiReale(importo, quantita * fattoreSconto);
}

ModificaRigaDettaglio PrezzoScorporato(int riga, const Rec_DettFatt2v& rec, bool togli,
                                       int formatoPrezzo) {
  const double fattore = FattorePerc(rec.IVA3);
  // With a factor of 1.22, 122 becomes 100 and 100 becomes 122. The result is rounded to the price
  // format, so the two directions do not always cancel out: at two decimals 0.03 becomes 0.02, and
  // putting the VAT back leaves 0.02.
  const double prezzo = togli ? DividiReale(rec.PRZ, fattore) : rec.PRZ * fattore;
  ModificaRigaDettaglio m;
  m.riga = riga;
  m.prezzo = FormattaNumero(formatoPrezzo, true, prezzo);
  return m;
}

ModificaRigaDettaglio ImportoApplicato(int riga, const Rec_DettFatt2v& rec, double importo,
                                       int modo, int formatoPrezzo) {
  ModificaRigaDettaglio m;
  m.riga = riga;
  // Modes 1 and 3 keep the price and solve for the discount; mode 2 keeps the three discounts and
  // solves for the price. Any other mode returns a change holding just the row number.
  if (modo == 1 || modo == 3)
    m.sconto = ScontoDaImporto(importo, rec.QTA1, rec.PRZ, modo == 1);
  else if (modo == 2)
    m.prezzo = FormattaNumero(
        formatoPrezzo, true,
        PrezzoDaImporto(importo, rec.QTA1, FattoreSconti(rec.SC1, rec.SC2, rec.SC_3)));
  return m;
}

QString ScontoArticoloRiga(const Documento& doc, const ParteDocumento& parte,
                           const QString& codice) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  QString sconto;
  int modo = TipoScontoDettaglio;
  // Mode 3 picks a word by the list's number, which -1 cannot do, so such a document falls back to
  // the header discounts. Modes 4 and 5 match no branch below and reach the personal list with an
  // empty discount.
  if (modo == 3 && t.Listino == -1) modo = 1;
  if (modo == 1) {
    if (!ScontiTestataSommatiOk) sconto = TestoSconti(t.ScontoPerc1, t.SCONTO2PERC, t.SCONTO3PERC);
  } else if (modo == 2) {
    sconto = CampoArticoloAttivo(CampoScontoArticolo(doc.Tipo));
  } else if (modo == 3) {
    sconto = EstraiParola(CampoArticoloAttivo(CampoScontoArticolo(doc.Tipo)), t.Listino);
    // A band word from -5 to -1 names a price list, not a discount.
    bool numero = false;
    const int valore = sconto.trimmed().toInt(&numero);
    // Only a word that is entirely a whole number in this range is dropped: "-3" is cleared, while
    // "-6" and "-3,5" stay as discounts.
    if (numero && valore >= -5 && valore <= -1) sconto.clear();
  }
  // The personal list comes last because it is given the discount found so far and its answer
  // replaces it.
  if (QuantitaRiferimento <= 1.0 && (GestioneListiniPers == 3 || GestioneListiniPers == 4) &&
      parte.listino != nullptr)
    sconto = ScontoPersonale(*parte.listino, codice, sconto);
  return sconto;
}

void ScontoQuantitaFisse(int riga) {
  if (riga < 1) return;
  bool errore = false;
  const Rec_DettFatt2v rec = RecordRiga(riga, errore);
  const ELEM* articolo = CercaArticoloCodice(rec.CodArt, 1);
  if (articolo == nullptr) return;
  // Field 42 is read here as one reference quantity, while ScontoQuantitaArticolo reads the same
  // field as a list of thresholds.
  const double b = ConvertiRealeFlag(LeggiCampoElementoNumPulito(ArchivioArticoli, articolo, 42),
                                     CodFormatoQuantita, errore);
  // A reference quantity of 1 or less leaves the row's discount as it is. With b = 12, quantity 7
  // and grouping 1, the row takes ScontoGruppo2.
  if (b > 1.0) {
    ModificaRigaDettaglio m;
    m.riga = riga;
    m.sconto =
        FormattaNumero(CodFormatoPerc, true,
                       ScontoDelGruppo(GruppoScontoQuantita(rec.QTA1, b, GruppiScontoQuantita)));
    ApplicaModificheDettaglio({m});
  }
  SegnalaDatiErrati(errore, QString());
  TotaliDaAggiornare = true;
}

void ScontoQuantitaArticolo(int riga) {
  if (riga < 1) return;
  bool errore = false;
  const Rec_DettFatt2v rec = RecordRiga(riga, errore);
  const ELEM* articolo = CercaArticoloCodice(rec.CodArt, 1);
  if (articolo == nullptr) return;
  const QString soglie = LeggiCampoElementoNumPulito(ArchivioArticoli, articolo, 42);
  const QString sconti = LeggiCampoElementoNumPulito(ArchivioArticoli, articolo,
                                                     CampoScontoArticolo(DocumentoAttivo().Tipo));
  // Both lists are tested before the call because an empty answer would still be formatted and
  // written, wiping the discount of a row whose article has no bands.
  if (!Parole(soglie).isEmpty() && !Parole(sconti).isEmpty()) {
    const QString sconto = ScontoSoglieQuantita(rec.QTA1, soglie, sconti, errore);
    ModificaRigaDettaglio m;
    m.riga = riga;
    m.sconto =
        FormattaNumero(CodFormatoPerc, true, ConvertiRealeFlag(sconto, CodFormatoPerc, errore));
    ApplicaModificheDettaglio({m});
  }
  SegnalaDatiErrati(errore, QString());
  TotaliDaAggiornare = true;
}

void RicalcolaPrezzoRiga(int riga, bool conSconto) {
  if (riga < 1 || !DocModificabileOk) return;
  SegnalaDatiErrati(PrezzoRigaDaArticolo(riga, conSconto), QString());
}

void RicalcolaPrezzoRigaTabella(int riga) {
  if (riga < 1 || !DocModificabileOk) return;
  const double prezzoPrima = LeggiRigaDettaglio(riga).rec.PRZ;
  const QString testoPrima =
      FormattaNumero(FormatoPrezzo(DocumentoAttivo().Tipo), true, prezzoPrima);
  // Lowered first, so that finding it raised after the repricing means this row's look-up did it
  // and not an earlier one.
  PrezzoDaTabellaOk = false;
  bool errore = PrezzoRigaDaArticolo(riga, false);
  // Outside the price table by quantity the price stays as it was.
  if (!PrezzoDaTabellaOk && LeggiRigaDettaglio(riga).rec.PRZ != prezzoPrima) {
    // The repricing has already written and recomputed the row with the other price, so restoring
    // the old one needs a second recomputation. A row whose price came out the same skips both.
    ModificaRigaDettaglio m;
    m.riga = riga;
    m.prezzo = testoPrima;
    ApplicaModificheDettaglio({m});
    errore = RicalcolaRigaSenzaAvviso(riga) || errore;
  }
  SegnalaDatiErrati(errore, QString());
}

void RicalcolaPrezziRighe() {
  if (!DocModificabileOk) return;
  const int righe = RigheUsateDettaglio();
  bool errore = false;
  const ContestoRicalcolo contesto = ContestoRicalcoloAttuale();
  // The call comes before || errore on purpose: the other way round, the first unreadable number
  // would stop the remaining rows from being priced.
  for (int r = 1; r <= righe; ++r) errore = PrezzoRigaDaArticolo(r, false, contesto) || errore;
  SegnalaDatiErrati(errore, QString());
  if (righe > 0) SegnaDettaglioModificato(true);
  AggiornaPannelloDettaglio(true);
}

void ApplicaListinoRighe() {
  Documento& doc = DocumentoAttivo();
  Rec_TestFatt2v& t = doc.Testata.REC;
  // Goes in as whether there are rows to price again and comes back as the person's choice;
  // listino likewise goes in as the present list and comes back as the chosen one.
  bool aggiorna = ContaRigheDettaglio() > 0;
  int listino = t.Listino;
  const bool confermato =
      ScegliListino(aggiorna, listino, TipoScontoDettaglio == 3, DocDiVendita(doc.Tipo));
  if (!confermato) return;
  const bool cambiato = listino != t.Listino;
  // Stored before the loop because the price look-up and ScontoArticoloRiga take the list from the
  // document; the comparison with the old list has to come before this.
  t.Listino = listino;
  MostraListinoApplicato();
  // List 6 never prices the rows again; like a refused update, it just refreshes the heading and
  // panel, and only if the list changed.
  if (aggiorna && t.Listino != 6 && DocModificabileOk) {
    const int righe = RigheUsateDettaglio();
    const ContestoRicalcolo contesto = ContestoRicalcoloAttuale();
    bool errore = false;
    // Discounts are taken again only in mode 3, the mode in which the article's discount depends
    // on the list.
    for (int r = 1; r <= righe; ++r)
      errore = PrezzoRigaDaArticolo(r, TipoScontoDettaglio == 3, contesto) || errore;
    SegnalaDatiErrati(errore, QString());
    SegnaDettaglioModificato(true);
    IntestazionePrezzo();
    AggiornaPannelloDettaglio(true);
  } else if (cambiato) {
    IntestazionePrezzo();
    AggiornaPannelloDettaglio(true);
  }
}

void MostraListinoApplicato() {
  if (FormMfat3 == nullptr) return;
  FormMfat3->MostraListinoApplicato(NomeListino(DocumentoAttivo().Testata.REC.Listino, false));
}

void ApplicaImportoRiga(int riga) {
  if (riga < 1 || !DocModificabileOk) return;
  bool errore = false;
  const Rec_DettFatt2v rec = RecordRiga(riga, errore);
  // The amount the person typed in the amount column (the record holds none).
  const double importo =
      ConvertiRealeFlag(FinestraDettaglio().ImportoDigitato(riga), FormatoImporto(), errore);
  ApplicaModificheDettaglio(
      {ImportoApplicato(riga, rec, importo, ModoImporto(), FormatoPrezzo(DocumentoAttivo().Tipo))});
  // The amount is worked out again from the rounded price or discount, so it can differ from the
  // one typed: in mode 2, 100 over quantity 3 at two decimals gives a price of 33.33 and an amount
  // of 99.99.
  errore = RicalcolaRigaSenzaAvviso(riga) || errore;
  SegnalaDatiErrati(errore, QString());
  TotaliDaAggiornare = true;
}

void ScorporaIvaRiga(int riga, bool togli, bool aggiorna) {
  if (riga <= 0) riga = FinestraDettaglio().RigaCorrenteDettaglio();
  // Tested after the fallback, so it also covers the case where there is no current row.
  if (riga < 1 || !DocModificabileOk) return;
  SegnalaDatiErrati(ScorporaIvaUnaRiga(riga, togli), QString());
  SegnaDettaglioModificato(true);
  // With aggiorna false the panel is left for the caller to refresh.
  if (aggiorna) AggiornaPannelloDettaglio(true);
}

void ScorporaIvaRighe(bool togli) {
  if (!DocModificabileOk) return;
  const int righe = ContaRigheDettaglio();
  bool errore = false;
  // As in the repricing loops, the call precedes || errore so that an error in one row does not
  // skip the next ones.
  for (int r = 1; r <= righe; ++r) errore = ScorporaIvaUnaRiga(r, togli) || errore;
  SegnalaDatiErrati(errore, QString());
  if (righe > 0) SegnaDettaglioModificato(true);
  AggiornaPannelloDettaglio(true);
}

double ImportoNettoRiga(int riga, bool& errore) {
  return ImportoNettoRiga(RecordRiga(riga, errore), PrezziIvaInclusa(DocumentoAttivo().Tipo));
}

double ImportoNettoRiga(const Rec_DettFatt2v& rec, bool ivaInclusa) {
  const double importo = ImportoRigaMostrato(rec);
  if (!ivaInclusa) return importo;
  // With a factor of 1.22, a shown amount of 122 gives 100 net. The division is not rounded, so
  // callers get the full value.
  return DividiReale(importo, FattorePerc(rec.IVA3));
}

double QuantitaRigaNum(int riga, bool& errore) {
  return RecordRiga(riga, errore).QTA1;
}

}  // namespace qo
