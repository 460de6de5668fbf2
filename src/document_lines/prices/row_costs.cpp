/*
 * Works out the costs of the open document's rows and carries them to the articles registry.
 * CostiCompletati, CostiCommerciali and CostiUltimiRighe compute from row readings and return a
 * list of changes; their callers read the rows, apply that list to the editor and report bad
 * numbers. CostoCommercialeOk decides whether the document's total is spread over the rows or
 * costs come from prices and last costs. AggiornaCostiAnagrafica runs that step first, then reads
 * the rows again and updates each article found. The last two functions compare a purchase's net
 * prices with the stored last costs and warn of increases.
 */
#include "document_lines/prices/row_costs.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_header/header_editor_window.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_window.h"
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
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/registry_names.h"
#include "registry/values/field_queries.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace qo {

namespace {

// The article's last cost as the cost column shows it to a person with access to costs.
QString CostoUltimoArticolo(const ELEM* articolo) {
  const QString costo = LeggiCampoElementoNumPulito(ArchivioArticoli, articolo, 28);
  return costo.isEmpty()
             ? QString()
             : FormattaNumero(CodFormatoCosti, true, ConvertiReale(costo, CodFormatoCosti));
}

// The article's last cost of the row's code (search kind 1); nothing without an article.
std::optional<QString> CostoUltimoCodice(const QString& codice) {
  // No value means that the article was not found, while an empty text means that it has no last
  // cost; CostiUltimiRighe skips the first case but blanks the cell in the second.
  const ELEM* articolo = CercaArticoloCodice(codice, 1);
  if (articolo == nullptr) return std::nullopt;
  return CostoUltimoArticolo(articolo);
}

// The row numbers of a grouping mark "r|k|...|".
std::vector<int> RigheDelGruppo(const QString& segno) {
  // The numbers count from 1, so "2|5|" gives 2 and 5; the empty part after the last bar is
  // dropped.
  std::vector<int> righe;
  for (const QString& parte : segno.split(QLatin1Char('|'), Qt::SkipEmptyParts))
    righe.push_back(parte.toInt());
  return righe;
}

// A registry field written with its own number format (the default when it has none).
void ScriviNumeroCampo(REC_254& testo, int campo, double valore, int predefinito) {
  ScriviCampoNum(testo,
                 FormattaNumero(CodFormatoCampoNumArticoli(campo, predefinito), true, valore),
                 ArchivioArticoli, campo);
}

void CopiaCampo(REC_254& testo, int da, int a) {
  ScriviCampoNum(testo, LeggiCampoNum(ArchivioArticoli, testo, da), ArchivioArticoli, a);
}

}  // namespace

// Gives each row the first cost available: on a purchase its discounted price, otherwise, or when
// that formats to blank, the last cost of its article. costoUltimo is passed in, so the
// calculation itself does not touch the registry.
std::vector<ModificaRigaDettaglio> CostiCompletati(const std::vector<LetturaRigaDettaglio>& righe,
                                                   const std::vector<bool>& costoScritto,
                                                   bool azzeraPrima, bool acquisto,
                                                   const CostoDelCodice& costoUltimo,
                                                   bool& errore) {
  std::vector<ModificaRigaDettaglio> modifiche;
  for (std::size_t i = 0; i < righe.size(); ++i) {
    const LetturaRigaDettaglio& l = righe[i];
    const Rec_DettFatt2v& rec = l.rec;
    ModificaRigaDettaglio m;
    m.riga = static_cast<int>(i) + 1;
    // An empty text is a change that clears the cell, whereas a change left without a value is not
    // returned at all. With azzeraPrima a row for which no cost is found therefore ends blank.
    if (azzeraPrima) m.costo = QString();
    // A row whose cost column holds a text keeps it ("0,00" too).
    if (!azzeraPrima && i < costoScritto.size() && costoScritto[i]) continue;
    QString costo;
    if (acquisto) {
      // A wrong amount matters only here, where the price is used; the row is still costed with
      // the values read, and the caller reports the error once at the end.
      if (l.erroreImporto) {
        errore = true;
        if (!l.testoErratoImporto.isEmpty()) TestoNumeroErrato = l.testoErratoImporto;
      }
      costo = FormattaNumero(CodFormatoCosti, true,
                             FattoreSconti(rec.SC1, rec.SC2, rec.SC_3) * rec.PRZ);
    }
    const QString codice = rec.CodArt.trimmed();
    if (costo.trimmed().isEmpty() && !codice.isEmpty()) {
      if (const std::optional<QString> ultimo = costoUltimo(codice)) costo = *ultimo;
    }
    // When nothing was found, the clearing set above stands, or without azzeraPrima the row is
    // left alone.
    if (!costo.isEmpty()) m.costo = costo;
    if (m.costo) modifiche.push_back(m);
  }
  return modifiche;
}

void CompletaCostiRighe(bool azzeraPrima) {
  bool errore = false;
  const std::vector<LetturaRigaDettaglio> righe = LeggiRigheDettaglio();
  ApplicaModificheDettaglio(
      CostiCompletati(righe, FinestraDettaglio().CostiScrittiRighe(static_cast<int>(righe.size())),
                      azzeraPrima, DocDiAcquisto(), CostoUltimoCodice, errore));
  SegnalaDatiErrati(errore, QStringLiteral("Ricalcola Costi"));
}

// Spreads totale over the rows with a code and returns unit costs. Example: A, quantity 2, net 20;
// B, 1, net 30; A, 3, net 40; totale 99. The two A rows average 60 / 5 = 12 a unit, so they weigh
// 24 and 36. The ratio is 99 / 90 = 1.1, and the unit costs are 13.2, 33 and 13.2, which times the
// quantities give 99 again.
std::vector<ModificaRigaDettaglio> CostiCommerciali(const std::vector<LetturaRigaDettaglio>& righe,
                                                    double totale, bool ivaInclusa, int formato,
                                                    bool& errore) {
  const std::size_t n = righe.size();
  // The cost column as the passes leave it: first the grouping marks, then the costs.
  std::vector<QString> celle(n);
  const auto codiceRiga = [&righe](std::size_t i) { return righe[i].rec.CodArt.trimmed(); };
  const auto netto = [&](std::size_t i) {
    if (righe[i].erroreImporto) {
      errore = true;
      if (!righe[i].testoErratoImporto.isEmpty()) TestoNumeroErrato = righe[i].testoErratoImporto;
    }
    return ImportoNettoRiga(righe[i].rec, ivaInclusa);
  };
  const auto quantita = [&righe](std::size_t i) { return righe[i].rec.QTA1; };

  // Rows of one article are grouped: each of them holds the list of the group's rows.
  double somma = 0.0;
  std::map<QString, std::vector<std::size_t>> righeCodice;
  for (std::size_t i = 0; i < n; ++i) {
    const QString codice = codiceRiga(i);
    if (!codice.isEmpty()) righeCodice[codice].push_back(i);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const QString codice = codiceRiga(i);
    if (codice.isEmpty()) continue;
    // Added before the test for an existing mark, so that later rows of a group count too. Rows
    // without a code stay out of the sum, and their part of totale falls on the coded ones.
    somma += netto(i);
    if (!celle[i].isEmpty()) continue;
    const std::vector<std::size_t>& stesse = righeCodice[codice];
    // An article on a single row gets no mark; its cell stays empty and the last pass uses the
    // row's own net amount.
    if (stesse.size() < 2) continue;
    // The first row of the group writes the same mark into all its rows, for instance "1|3|" in
    // rows 1 and 3.
    QString segno;
    for (const std::size_t k : stesse)
      if (k >= i) segno += QString::number(k + 1) + QLatin1Char('|');
    for (const std::size_t k : stesse)
      if (k >= i) celle[k] = segno;
  }
  // Each group takes the average unit amount of its article in the document.
  for (std::size_t i = 0; i < n; ++i) {
    if (!celle[i].contains(QLatin1Char('|'))) continue;
    const std::vector<int> gruppo = RigheDelGruppo(celle[i]);
    // Only the first row of a group computes it. The marks are then replaced by amounts or blanks,
    // which have no bar, so the later rows fail the test above.
    if (gruppo.empty() || gruppo.front() != static_cast<int>(i) + 1) continue;
    double importo = 0.0;
    double q = 0.0;
    for (const int k : gruppo) {
      importo += netto(static_cast<std::size_t>(k - 1));
      q += quantita(static_cast<std::size_t>(k - 1));
    }
    const double unitario = DividiReale(importo, q);
    for (const int k : gruppo) {
      const auto j = static_cast<std::size_t>(k - 1);
      // The cell now holds the row's amount at the average price, not a unit cost. An average
      // below 9e-7 leaves it empty, and each row falls back on its own net amount.
      celle[j] =
          unitario >= 9e-7 ? FormattaNumero(formato, true, quantita(j) * unitario) : QString();
    }
  }
  // The document's charges spread over the rows in proportion to their net amounts.
  std::vector<ModificaRigaDettaglio> modifiche;
  // This ratio turns net amounts into shares of totale: above 1 when the total exceeds the sum of
  // the coded rows, below 1 when it is less.
  const double rapporto = DividiReale(totale, somma);
  for (std::size_t i = 0; i < n; ++i) {
    ModificaRigaDettaglio m;
    m.riga = static_cast<int>(i) + 1;
    // Each row gets a change: one without a code has its cost cleared, even if a cost had been
    // typed there.
    m.costo = QString();
    if (!codiceRiga(i).isEmpty()) {
      const QString& cella = celle[i];
      // A group's amount is read back from its formatted text, so it carries the decimals of that
      // format into the division.
      const double valore = !cella.trimmed().isEmpty()
                                ? ConvertiRealeFlag(cella, FormatoImporto(), errore)
                                : netto(i);
      m.costo = FormattaNumero(formato, true, DividiReale(valore * rapporto, quantita(i)));
    }
    modifiche.push_back(m);
  }
  return modifiche;
}

// Returns the number of rows with a code when the total was spread. In the other cases it returns
// 0, even when CompletaCostiRighe has just filled some costs.
int DistribuisciCostiCommerciali() {
  if (!CostoCommercialeOk) {
    CompletaCostiRighe(false);
    return 0;
  }
  if (!CampoAttivoValido(ArchivioArticoli, 84)) return 0;
  // The open cell edit is closed and the totals recomputed before the header is read, because the
  // spread must use the totals of the rows as they now stand.
  ChiudiModificaDettaglio();
  CalcolaTotaliDocumentoDettaglio();
  const Documento& doc = DocumentoAttivo();
  const Rec_TestFatt2v& t = doc.Testata.REC;
  // The amount to spread is the taxable total plus the non-subject total; the VAT total is not
  // added.
  const double totale = t.TOT_IMPONIBILE + t.TOT_NON_SOGG;
  // A zero total would turn the costs into zeros, so the rows are left as they are.
  if (totale == 0.0) return 0;
  bool errore = false;
  const std::vector<LetturaRigaDettaglio> righe = LeggiRigheDettaglio();
  ApplicaModificheDettaglio(CostiCommerciali(righe, totale, PrezziIvaInclusa(doc.Tipo),
                                             CodFormatoCampoNumArticoli(84, CodFormatoCosti),
                                             errore));
  // Every row with a code is costed.
  const int contati =
      static_cast<int>(std::count_if(righe.begin(), righe.end(), [](const LetturaRigaDettaglio& l) {
        return !l.rec.CodArt.trimmed().isEmpty();
      }));
  SegnalaDatiErrati(errore, QStringLiteral("Costo Commerciale"));
  return contati;
}

// Unlike CostiCompletati, this replaces costs already written. Rows without a code, or whose
// article is not found, keep theirs, and the size of the result is the number of rows changed.
std::vector<ModificaRigaDettaglio> CostiUltimiRighe(const std::vector<LetturaRigaDettaglio>& righe,
                                                    const CostoDelCodice& costoUltimo) {
  std::vector<ModificaRigaDettaglio> modifiche;
  for (std::size_t i = 0; i < righe.size(); ++i) {
    const QString codice = righe[i].rec.CodArt.trimmed();
    if (codice.isEmpty()) continue;
    const std::optional<QString> costo = costoUltimo(codice);
    if (!costo) continue;
    ModificaRigaDettaglio m;
    m.riga = static_cast<int>(i) + 1;
    m.costo = *costo;
    modifiche.push_back(m);
  }
  return modifiche;
}

// Takes one of three routes: the spread of the total when CostoCommercialeOk is set, last costs
// for a sale, and otherwise a full recalculation that clears old costs first. Only the first two
// give a count.
void RicalcolaCostiRighe() {
  if (!DocModificabileOk) return;
  int contati = 0;
  if (CostoCommercialeOk) {
    contati = DistribuisciCostiCommerciali();
  } else if (DocDiVendita()) {
    const std::vector<ModificaRigaDettaglio> modifiche =
        CostiUltimiRighe(LeggiRigheDettaglio(), CostoUltimoCodice);
    ApplicaModificheDettaglio(modifiche);
    contati = static_cast<int>(modifiche.size());
  } else {
    CompletaCostiRighe(true);
  }
  if (contati > 0) {
    SegnaDettaglioModificato(true);
    AggiornaPannelloDettaglio(true);
  }
  MsgProdottiModificati(contati);
}

// Writes the document's prices and costs into the articles' records. Each record is read from the
// archive, changed in memory and written back before the next row, so two rows of one article are
// applied in turn and the later one sets the final cost.
void AggiornaCostiAnagrafica() {
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr) return;
  if (!CampoAttivoValido(a, 28)) {
    AvvisaTreParti(QStringLiteral("Campo "), QStringLiteral("\"Costo Ultimo\""),
                   QStringLiteral(" non definito"));
    return;
  }
  // Must come before the rows are read: the costs it puts in the column are those that go to field
  // 84 below.
  DistribuisciCostiCommerciali();
  const std::vector<LetturaRigaDettaglio> righe = LeggiRigheDettaglio();
  int contati = 0;
  bool errore = false;
  if (!righe.empty()) {
    if (!ApriArchivio(a, false, false)) return;
    const Rec_TestFatt2v& t = DocumentoAttivo().Testata.REC;
    const int formato28 = CodFormatoCampoNumArticoli(28, CodFormatoCosti);
    const int posizioneData = NumCampoAttivo(a, 24);
    // A date field shorter than 10 characters cannot hold a four-digit year, so 5 March 2024 is
    // written "05/03/24" instead of "05/03/2024".
    const bool annoCorto = posizioneData > 0 && a->DatiCampi[posizioneData].LunghCampo < 10;
    const QString data = annoCorto ? QString::asprintf("%02d/%02d/%02d", t.DGG, t.DMM, t.DAA % 100)
                                   : QString::asprintf("%02d/%02d/%04d", t.DGG, t.DMM, t.DAA);
    for (const LetturaRigaDettaglio& l : righe) {
      const Rec_DettFatt2v& rec = l.rec;
      const QString codice = rec.CodArt.trimmed();
      if (codice.isEmpty()) continue;
      ELEM* articolo = CercaArticoloCodice(codice, 6);
      if (articolo == nullptr) continue;
      if (l.erroreImporto) {
        errore = true;
        if (!l.testoErratoImporto.isEmpty()) TestoNumeroErrato = l.testoErratoImporto;
      }
      // Three figures go to the record: the price before discounts to field 60, the row's cost to
      // field 84 and the discounted price to field 28.
      double prezzo = rec.PRZ;
      double costo = rec.CstUlt;
      double netto = FattoreSconti(rec.SC1, rec.SC2, rec.SC_3) * prezzo;
      QString letto;
      // An article whose record cannot be read is passed over and not counted; the other rows go
      // on.
      if (!LeggiAnagrafica(a, articolo->NUM_REC, letto)) continue;
      REC_254 testo;
      testo.s = letto;
      // Costs in the purchase unit are brought to the stock unit.
      if (CampoAttivoValido(a, 69)) {
        const double conversione = NumeroCampoNum(a, testo, 69);
        // With a conversion of 12, a price of 24 becomes 2. A zero conversion means no change of
        // unit and must not be divided by.
        if (conversione != 0.0) {
          netto /= conversione;
          prezzo /= conversione;
          costo /= conversione;
        }
      }
      const double ultimo = NumeroCampoNum(a, testo, 28);
      // The earlier costs move down only when the new one differs by more than the tolerance of
      // the field's format. Without this test, running the update again on the same document would
      // push the older costs out with copies of the current one.
      if (std::abs(netto - ultimo) > TolleranzaPerCodice(formato28)) {
        // The oldest goes first, or the new value would overwrite both. With 5 in field 28 and 4
        // in 29, a new cost of 6 leaves 4 in 30, 5 in 29 and 6 in 28. Fields 24 to 26 shift the
        // same way before the document's date enters 24.
        CopiaCampo(testo, 29, 30);
        CopiaCampo(testo, 28, 29);
        CopiaCampo(testo, 25, 26);
        CopiaCampo(testo, 24, 25);
      }
      // These fields and the date are written even when the cost has not changed.
      ScriviNumeroCampo(testo, 28, netto, CodFormatoCosti);
      ScriviNumeroCampo(testo, 60, prezzo, CodFormatoCosti);
      ScriviNumeroCampo(testo, 84, costo, CodFormatoCosti);
      ScriviCampoNum(testo, data, a, 24);
      // A failed write ends the loop, but records already written stay written and counted, and
      // the archive is still closed below.
      if (!AggiornaElemento(a, articolo, testo.s)) break;
      ++contati;
    }
    ChiudiArchivio(a);
  }
  SegnalaDatiErrati(errore, QString());
  if (contati > 0) {
    SegnaDettaglioModificato(true);
    AggiornaPannelloDettaglio(TotaliDaAggiornare);
  }
  MsgProdottiModificati(contati);
}

// Compares each row's discounted price with its article's last cost. It reads the document's
// stored rows, not the grid, so ControllaAumentoCosti saves the grid into them first.
void VerificaAumentoCosti(const Documento& doc) {
  const double percentuale = PercAumentoCosti;
  // With no percentage set, a rise of 0.1% is the limit, a factor of 1.001, and the message gives
  // just the rise. With 5 the factor is 1.05 and the message names both the limit and the actual
  // rise.
  const double soglia = percentuale == 0.0 ? 0.1 : percentuale;
  const QString coda = percentuale == 0.0
                           ? QStringLiteral(" pari al ")
                           : QStringLiteral(" maggiore del ") +
                                 FormattaNumero(CodFormatoPerc, false, percentuale).trimmed() +
                                 QStringLiteral("%; precisamente il ");
  // Passed to each warning, which can switch it off; the remaining rows are then not checked.
  bool mostra = true;
  for (const ARTC& riga : doc.Righe) {
    if (!mostra) break;
    const Rec_DettFatt2v& rec = riga.REC;
    // A free row counts as a price of zero, whatever price it carries, so that price is not taken
    // for an increase.
    const double netto =
        RigaOmaggio(&riga) ? 0.0 : FattoreSconti(rec.SC1, rec.SC2, rec.SC_3) * rec.PRZ;
    // The look-up keeps the article found on the row (a cache, not the row's data).
    const ELEM* articolo = ArticoloDellaRiga(const_cast<ARTC*>(&riga));
    const double ultimo =
        articolo == nullptr
            ? 0.0
            : ConvertiReale(LeggiCampoElementoNumPulito(ArchivioArticoli, articolo, 28),
                            CodFormatoCosti);
    double aumento = 0.0;
    if (!AumentoCostoOltreSoglia(netto, ultimo, 1.0 + soglia / 100.0, aumento)) continue;
    AvvisaDisattivabile(NomeElementoArticoli() + QStringLiteral(" \"") + rec.DSCR.trimmed() +
                            QStringLiteral("\" ha subito un aumento del Costo di Acquisto") + coda +
                            FormattaNumero(CodFormatoPerc, false, aumento).trimmed() +
                            QLatin1Char('%'),
                        mostra);
  }
}

// Works on purchase documents alone; the grid's contents go into the rows before the check, and
// the rows are shown again after it.
void ControllaAumentoCosti() {
  if (!DocDiAcquisto()) return;
  SalvaGrigliaInRighe(false);
  VerificaAumentoCosti(DocumentoAttivo());
  MostraRigheDettaglio(false, false);
}

}  // namespace qo
