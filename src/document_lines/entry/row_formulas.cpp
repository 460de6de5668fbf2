/*
 * Recomputes the detail rows of the current document by putting cell texts in place of the tokens
 * in a formula and evaluating the result as a number. The global settings are gathered into a
 * ContestoRicalcolo, which also says which cells to read; RicalcolaCelleRiga then works on that
 * copy of the row, and its changes go back to the grid in one step. AttivaFormuleColonne has to
 * run first, or the quantity and price formulas stay off. The decoding functions resolve key
 * fields in the description and extra columns, and over a whole document each row is decoded
 * before it is recomputed. Errors and pending totals are left in shared flags.
 */
#include "document_lines/entry/row_formulas.h"

#include "document_header/current_document.h"
#include "document_header/header_editor_window.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/saving/editing_loop.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_totals.h"
#include "documents/store/row_codes.h"
#include "documents/store/texts/header_texts.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/batch_codes.h"
#include "foundation/text/number_format.h"
#include "foundation/text/percentages.h"
#include "foundation/text/text_utils.h"
#include "registry/values/placeholders.h"
#include "registry/windows/categories.h"
#include "warehouse/document_stock_services.h"

namespace qo {

// The three formula flags are set by AttivaFormuleColonne and copied into each ParametriRicalcolo,
// so a context built earlier keeps the old values.
bool FormulaQuantitaAttiva = false;
bool FormulaQuantitaUMAttiva = false;
bool FormulaPrezzoAttiva = false;
// Accumulates over rows: a later row without errors does not clear it, AzzeraStatoFormuleRighe
// does.
bool ErroreRigheDettaglio = false;
bool TotaliDaAggiornare = false;

void AzzeraStatoFormuleRighe() {
  FormulaQuantitaAttiva = false;
  FormulaQuantitaUMAttiva = false;
  FormulaPrezzoAttiva = false;
  ErroreRigheDettaglio = false;
  TotaliDaAggiornare = false;
}

namespace {

// The running count of rows with a code for $PC: empty when the row has none.
QString NumeroRigheConCodice(const CelleRigaDettaglio& c, const ContaConCodice& conta) {
  // The count is asked for only when the row has a code. The empty text returned otherwise becomes
  // 0 in the formula, through SostituisciToken.
  if (c.codice.trimmed().isEmpty()) return QString();
  return QString::number(conta());
}

// $SC: the single percentage equivalent to the row's discount chain ("0.0" for no discount).
QString ScontoEquivalenteCelle(const CelleRigaDettaglio& c, double fattore, int formatoPerc) {
  if (c.sconto.trimmed().isEmpty()) return QStringLiteral("0.0");
  // The factor is the part of the price left after discounts: 0.855, from 10% and then 5%, gives
  // (1 - 0.855) * 100 = 14.5.
  return FormattaNumero(formatoPerc, false, (1.0 - fattore) * 100.0);
}

// The formula of an extra column: its initial text, or the cell's own text when the column has
// none, trimmed and upper-cased.
QString FormulaDellaColonna(const QString& cella, const QString& iniziale) {
  // A column's initial text wins over what the cell holds. Upper-casing lets a token typed as $qt
  // match, since the token searches are case-sensitive.
  return (iniziale.isEmpty() ? cella : iniziale).trimmed().toUpper();
}

}  // namespace

// Takes a snapshot of the global settings, so that the engine below depends on its arguments and
// several rows can share the same values.
ParametriRicalcolo ParametriRicalcoloAttuali() {
  ParametriRicalcolo p;
  p.colonneAggiuntive = CalcolaColonneAggiuntive;
  // Columns are numbered from 1 as in the grid; element 0 of the arrays stays unused.
  for (int n = 1; n <= 12; ++n) {
    p.formulaColonna[static_cast<std::size_t>(n)] = FormulaColonna[n];
    p.formatoColonna[static_cast<std::size_t>(n)] = ArrotondaColonna[n];
  }
  p.formulaQuantita = FormulaQuantitaAttiva;
  p.testoFormulaQuantita = FormulaQuantita;
  p.formulaQuantitaUM = FormulaQuantitaUMAttiva;
  p.testoFormulaQuantitaUM = FormulaQuantitaUM;
  p.unitaFormulaQuantita = UMFormulaQuantita;
  p.formulaPrezzo = FormulaPrezzoAttiva;
  p.testoFormulaPrezzo = FormulaPrezzo;
  p.formatoQuantita = CodFormatoQuantita;
  const int tipo = DocumentoAttivo().Tipo;
  p.formatoPrezzo = FormatoPrezzo(tipo);
  p.formatoImporto = FormatoImporto();
  p.formatoCosti = CodFormatoCosti;
  p.formatoPercentuali = CodFormatoPerc;
  // The cost follows the net price only in purchase documents, and only while CostoCommercialeOk
  // is off.
  p.costoNetto = DocDiAcquisto(tipo) && !CostoCommercialeOk;
  return p;
}

namespace {

// The placeholders of the extra columns 1..12, made once.
const std::array<QString, 13>& SegnapostiColonne() {
  static const std::array<QString, 13> segnaposti = [] {
    std::array<QString, 13> s;
    for (int n = 1; n <= 12; ++n) s[static_cast<std::size_t>(n)] = SegnapostoColonnaPrezzo(n);
    return s;
  }();
  return segnaposti;
}

// The cells a formula's tokens expand with (CalcolaFormulaCelle's tokens).
unsigned CelleFormula(const QString& formula) {
  // A token missing from this table would be expanded from a cell that was never read, so it must
  // list each token that CalcolaFormulaCelle replaces. The column placeholders are tested
  // separately below.
  static const struct {
    const char* token;
    unsigned celle;
  } tokens[] = {{"$SC", CellaSconto},    {"$PR", CellaPrezzo},    {"$IM", CellaImporto},
                {"$IV", CellaIva},       {"$CS", CellaCosto},     {"$CM", CellaCategorie},
                {"$CA", CellaCategorie}, {"$CB", CellaCategorie}, {"$CC", CellaCategorie},
                {"$NC", CellaColli},     {"$PC", CellaCodice},    {"$QT", CellaQuantita}};
  unsigned celle = 0;
  for (const auto& t : tokens)
    if (formula.contains(QLatin1String(t.token))) celle |= t.celle;
  for (std::size_t n = 1; n <= 12; ++n)
    if (formula.contains(SegnapostiColonne()[n])) celle |= CellaColonne;
  return celle;
}

}  // namespace

// Builds the mask of cells to read from the grid, so that a row costs no more reading than its
// formulas need. The old amount, for instance, is read only if a formula names $IM, because the
// new one is worked out from quantity, price and discount.
unsigned CelleRicalcolo(const ParametriRicalcolo& p) {
  // The amount reads the quantity, the price and the discount (and the description to name an
  // unreadable discount).
  unsigned celle = CellaQuantita | CellaPrezzo | CellaSconto | CellaDescrizioneSeSconto;
  if (p.colonneAggiuntive) {
    // Code and description are needed here even if no formula names them: RicalcolaCelleRiga uses
    // them to tell an empty row.
    celle |= CellaCodice | CellaDescrizione | CellaColonne;
    // A column with no initial text takes its formula from its own cell, read with the
    // others: what that formula names is known once the row's extra columns are read.
    for (std::size_t n = 1; n <= 12; ++n)
      if (!p.formulaColonna[n].isEmpty())
        celle |= CelleFormula(FormulaDellaColonna(QString(), p.formulaColonna[n]));
  }
  if (p.formulaQuantitaUM) celle |= CellaUnita | CelleFormula(p.testoFormulaQuantitaUM);
  if (p.formulaQuantita) celle |= CelleFormula(p.testoFormulaQuantita);
  if (p.formulaPrezzo) celle |= CelleFormula(p.testoFormulaPrezzo);
  return celle;
}

// The second reading step: lette must already hold the extra columns, whose own texts are searched
// for tokens. A cell holding $CS*2 in a column with no initial text adds CellaCosto to the mask.
unsigned CelleFormuleProprie(const ParametriRicalcolo& p, const CelleRigaDettaglio& lette) {
  if (!p.colonneAggiuntive) return 0;
  unsigned celle = 0;
  // Each column's own cell as read: the columns recomputed before it change only their own.
  for (std::size_t n = 1; n <= 12; ++n)
    if (p.formulaColonna[n].isEmpty())
      celle |= CelleFormula(FormulaDellaColonna(lette.colonne[n], QString()));
  return celle;
}

// Build it again after settings or formula flags change. The member proprie is true when at least
// one extra column has no initial text, which is what makes the second reading of a row necessary.
ContestoRicalcolo ContestoRicalcoloAttuale() {
  ContestoRicalcolo k;
  k.parametri = ParametriRicalcoloAttuali();
  k.celle = CelleRicalcolo(k.parametri);
  if (k.parametri.colonneAggiuntive)
    for (std::size_t n = 1; n <= 12; ++n)
      k.proprie = k.proprie || k.parametri.formulaColonna[n].isEmpty();
  return k;
}

// Returns the multiplier for the price, 1.0 when the discount cell is blank. The cleaned
// description is passed along to name the row if the discount cannot be read.
double FattoreScontoCelle(const CelleRigaDettaglio& c) {
  if (c.sconto.trimmed().isEmpty()) return 1.0;
  double primo = 0.0;
  int secondo = 0;
  int terzo = 0;
  LeggiScontiComposti(c.sconto, PulisciControlli(c.descrizione), primo, secondo, terzo);
  return FattoreSconti(primo, secondo, terzo);
}

// Expands the tokens one after the other and evaluates the text. The flags conQuantita and
// conPrezzo are false when the formula computes that very cell, so its own token is left
// unexpanded. The parameter errore is only ever raised here, never lowered, so one variable can
// serve several calls.
QString CalcolaFormulaCelle(const QString& formula, int formato, bool conQuantita, bool conPrezzo,
                            const CelleRigaDettaglio& c, double fattoreSconto,
                            const ContaConCodice& righeConCodice, int formatoPercentuali,
                            bool& errore) {
  QString t = formula;
  if (t.contains(QLatin1String("$SC")))
    t = SostituisciToken(t, QStringLiteral("$SC"),
                         ScontoEquivalenteCelle(c, fattoreSconto, formatoPercentuali));
  if (conPrezzo) t = SostituisciToken(t, QStringLiteral("$PR"), c.prezzo);
  t = SostituisciToken(t, QStringLiteral("$IM"), c.importo);
  // A VAT cell containing a minus sign counts as 0, while the categories below contribute only
  // their leading digits.
  t = SostituisciToken(t, QStringLiteral("$IV"), AzzeraSeNegativo(c.iva));
  t = SostituisciToken(t, QStringLiteral("$CS"), c.costo);
  static const char* const categorie[] = {nullptr, "$CM", "$CA", "$CB", "$CC"};
  for (int n = 1; n <= 4; ++n)
    t = SostituisciToken(t, QLatin1String(categorie[n]),
                         CifreIniziali(c.categoria[static_cast<std::size_t>(n)]));
  t = SostituisciToken(t, QStringLiteral("$NC"), c.colli);
  // The test avoids calling righeConCodice for formulas that do not name $PC.
  if (t.contains(QLatin1String("$PC")))
    t = SostituisciToken(t, QStringLiteral("$PC"), NumeroRigheConCodice(c, righeConCodice));
  for (std::size_t n = 1; n <= 12; ++n)
    t = SostituisciToken(t, SegnapostiColonne()[n], c.colonne[n]);
  if (conQuantita) t = SostituisciToken(t, QStringLiteral("$QT"), c.quantita);
  t = t.trimmed();
  // Blank cells expand to 0, so $PR/$QT on a row without price and quantity becomes 0/0. That
  // gives an empty cell and no error, instead of a division by zero.
  if (t == QLatin1String("0/0") || t == QLatin1String("0")) return QString();
  bool errato = false;
  QString risultato;
  FormattaTestoNumerico(t, errato, formato, risultato, true);
  if (errato) {
    errore = true;
    return QString();
  }
  return risultato;
}

// The order matters: extra columns, quantity, price, then amount and cost. A column formula naming
// $QT, $PR, $IM or $CS therefore sees the values from before this recomputation, while the price
// formula sees the new quantity. Both c and the returned changes are updated; the grid is not
// touched.
RigaRicalcolata RicalcolaCelleRiga(CelleRigaDettaglio& c, int riga,
                                   const ContaConCodice& righeConCodice,
                                   const ParametriRicalcolo& p) {
  RigaRicalcolata esito;
  ModificaRigaDettaglio& m = esito.modifica;
  m.riga = riga;
  // The discount is read (and an unreadable one told) once for the whole recomputation:
  // formulas do not write the discount cell.
  const double fattore = FattoreScontoCelle(c);
  bool errore = false;
  const auto formula = [&](const QString& testo, int formato, bool conQuantita, bool conPrezzo) {
    return CalcolaFormulaCelle(testo, formato, conQuantita, conPrezzo, c, fattore, righeConCodice,
                               p.formatoPercentuali, errore);
  };

  // The extra columns, in column order: each formula reads the cells as the columns before it
  // left them.
  if (p.colonneAggiuntive) {
    // A row with neither code nor description gets its extra columns emptied, whatever they held.
    const bool vuota = c.codice.trimmed().isEmpty() && c.descrizione.trimmed().isEmpty();
    for (std::size_t n = 1; n <= 12; ++n) {
      QString testo;
      if (!vuota) {
        const QString f = FormulaDellaColonna(c.colonne[n], p.formulaColonna[n]);
        // Without placeholders the cell keeps its own text, not the upper-cased f. A formula typed
        // in the cell is replaced by its result: $QT*2 with quantity 3 leaves 6, which the next
        // recomputation keeps as plain text.
        testo = CercaSegnaposti(f) ? formula(f, p.formatoColonna[n], true, true) : c.colonne[n];
      }
      // Stored at once for the columns that follow: column 2 naming column 1 reads the new value,
      // while column 1 naming column 2 reads the old one.
      c.colonne[n] = testo;
      m.colonne[n] = testo;
    }
  }
  // Quantity and price.
  const auto quantita = [&](const QString& f) {
    c.quantita = formula(f, p.formatoQuantita, false, true);
    m.quantita = c.quantita;
  };
  // The formula tied to a unit of measure comes before the general one, which applies only when
  // the first is off or the row's unit does not match.
  if (p.formulaQuantitaUM && UnitaSecondaFormula(p.unitaFormulaQuantita, c.unita))
    quantita(p.testoFormulaQuantitaUM);
  else if (p.formulaQuantita)
    quantita(p.testoFormulaQuantita);
  if (p.formulaPrezzo) {
    c.prezzo = formula(p.testoFormulaPrezzo, p.formatoPrezzo, true, false);
    m.prezzo = c.prezzo;
  }

  // Amount and cost.
  const double q = ConvertiRealeFlag(c.quantita, p.formatoQuantita, errore);
  const double pr = ConvertiRealeFlag(c.prezzo, p.formatoPrezzo, errore);
  const double netto = pr * fattore;
  const double importo = netto * q;
  esito.quantita = q;
  esito.importo = importo;
  c.importo = FormattaNumero(p.formatoImporto, true, importo);
  m.importo = c.importo;
  // The cost is per unit: the discounted price, not multiplied by the quantity.
  if (p.costoNetto) {
    c.costo = FormattaNumero(p.formatoCosti, true, netto);
    m.costo = c.costo;
  }
  esito.errore = errore;
  return esito;
}

namespace {

// The cells of the bits altre (none of them in c yet) moved into c from da.
void AggiungiCelle(CelleRigaDettaglio& c, CelleRigaDettaglio& da, unsigned altre) {
  // The texts are moved out, so da must not be used afterwards. A bit already read into c would
  // have its text overwritten, which is why the caller masks those bits out.
  const auto prendi = [altre](unsigned cella, QString& in, QString& fuori) {
    if (altre & cella) in = std::move(fuori);
  };
  prendi(CellaCodice, c.codice, da.codice);
  prendi(CellaDescrizione, c.descrizione, da.descrizione);
  prendi(CellaQuantita, c.quantita, da.quantita);
  prendi(CellaSconto, c.sconto, da.sconto);
  prendi(CellaPrezzo, c.prezzo, da.prezzo);
  prendi(CellaImporto, c.importo, da.importo);
  prendi(CellaIva, c.iva, da.iva);
  prendi(CellaUnita, c.unita, da.unita);
  prendi(CellaColli, c.colli, da.colli);
  prendi(CellaCosto, c.costo, da.costo);
  for (std::size_t n = 1; n <= 4; ++n) prendi(CellaCategorie, c.categoria[n], da.categoria[n]);
  for (std::size_t n = 1; n <= 12; ++n) prendi(CellaColonne, c.colonne[n], da.colonne[n]);
  prendi(CellaDistinta, c.distinta, da.distinta);
}

// The recomputation of one grid row through the engine on the cells it reads, as typed, its
// changes written into the grid; true when a number could not be read.
bool RicalcolaRigaConErrore(int riga, const ContestoRicalcolo& k) {
  // A document that cannot be modified, or a row below 1, is left alone and reported as no error.
  if (!DocModificabileOk || riga < 1) return false;
  const TFormMfat3& f = FinestraDettaglio();
  CelleRigaDettaglio celle = f.CelleRiga(riga, k.celle);
  if (k.proprie) {
    // Then the cells the formulas of the columns' own cells name.
    const unsigned altre = CelleFormuleProprie(k.parametri, celle) & ~k.celle & TutteLeCelle;
    if (altre != 0) {
      CelleRigaDettaglio da = f.CelleRiga(riga, altre);
      AggiungiCelle(celle, da, altre);
    }
  }
  const RigaRicalcolata esito = RicalcolaCelleRiga(
      celle, riga, [&f, riga] { return f.RigheConCodiceFino(riga); }, k.parametri);
  ControllaValoriGrandi(esito.quantita, esito.importo);
  ApplicaModificaDettaglio(esito.modifica);
  TotaliDaAggiornare = true;
  // The row's own result is returned as well, so that a caller can decide whether to warn, while
  // the shared flag keeps any earlier error.
  ErroreRigheDettaglio = ErroreRigheDettaglio || esito.errore;
  return esito.errore;
}

// The check is repeated here so that no context is built for a row that would be skipped.
bool RicalcolaRigaConErrore(int riga) {
  if (!DocModificabileOk || riga < 1) return false;
  return RicalcolaRigaConErrore(riga, ContestoRicalcoloAttuale());
}

}  // namespace

// A formula counts as active only if its option is on and its text contains a placeholder; a
// constant such as 5 leaves the typed quantity or price in place. Call it again when the options
// or texts change.
void AttivaFormuleColonne() {
  FormulaQuantitaAttiva = FormulaQuantitaOk && CercaSegnaposti(FormulaQuantita);
  FormulaQuantitaUMAttiva = FormulaQuantitaUMOk && CercaSegnaposti(FormulaQuantitaUM);
  FormulaPrezzoAttiva = FormulaPrezzoOk && CercaSegnaposti(FormulaPrezzo);
}

// Replaces every occurrence of the token. A blank cell counts as 0, so $QT*2 becomes 0*2 and can
// still be evaluated.
QString SostituisciToken(const QString& testo, const QString& token, const QString& cella) {
  if (!testo.contains(token)) return testo;
  const QString valore =
      cella.trimmed().isEmpty() ? QStringLiteral("0") : NormalizzaDecimali(cella.trimmed());
  QString risultato = testo;
  return risultato.replace(token, valore);
}

QString AzzeraSeNegativo(const QString& testo) {
  return testo.contains(QLatin1Char('-')) ? QStringLiteral("0") : testo;
}

// Evaluates one formula on the row as it stands in the grid and returns the text without writing
// it. An error gives an empty text and raises ErroreRigheDettaglio.
QString CalcolaFormulaRiga(const QString& formula, int formato, bool conQuantita, bool conPrezzo,
                           int riga) {
  const TFormMfat3& f = FinestraDettaglio();
  const CelleRigaDettaglio celle = f.CelleRiga(riga);
  // The discount is read only for a formula that names it.
  const double fattore = formula.contains(QLatin1String("$SC")) ? FattoreScontoCelle(celle) : 1.0;
  bool errore = false;
  const QString valore = CalcolaFormulaCelle(
      formula, formato, conQuantita, conPrezzo, celle, fattore,
      [&f, riga] { return f.RigheConCodiceFino(riga); }, CodFormatoPerc, errore);
  if (errore) ErroreRigheDettaglio = true;
  return valore;
}

// Writes the quantity alone: amount and cost stay as they were until the row is recomputed.
void ApplicaFormulaQuantita(const QString& formula, int riga) {
  ModificaRigaDettaglio m;
  m.riga = riga;
  m.quantita = CalcolaFormulaRiga(formula, CodFormatoQuantita, false, true, riga);
  ApplicaModificheDettaglio({m});
}

// A text without placeholders returns the cell unchanged, even when the column has an initial
// text. Writing the result is left to the caller.
QString ApplicaFormulaColonna(const QString& cella, const QString& iniziale, int formato,
                              int riga) {
  const QString formula = FormulaDellaColonna(cella, iniziale);
  if (!CercaSegnaposti(formula)) return cella;
  return CalcolaFormulaRiga(formula, formato, true, true, riga);
}

void RicalcolaRiga(int riga) {
  const bool errore = RicalcolaRigaConErrore(riga);
  SegnalaDatiErrati(errore, QString());
}

bool RicalcolaRigaSenzaAvviso(int riga) {
  return RicalcolaRigaConErrore(riga);
}

// For loops over many rows: the caller builds the context once, and it must still match the
// current settings.
bool RicalcolaRigaSenzaAvviso(int riga, const ContestoRicalcolo& contesto) {
  return RicalcolaRigaConErrore(riga, contesto);
}

namespace {

// A cell's text with its key fields decoded: the document's placeholders, the batch tag (with
// production management) and the row-number tag of row riga.
QString DecodificaTestoChiave(const Documento& doc, const QString& cella, int riga) {
  // Each step works on the result of the one before, so a batch or row-number tag brought in by a
  // document field is resolved too.
  QString testo = SostituisciCampiDoc(doc, cella);
  if (ProduzioneAttiva() && testo.contains(QLatin1Char('['))) {
    QString data;
    CodiceLotto(QString(), data);
    const QString lotto = PrefissoLotto + (LottoSpazioOk ? QStringLiteral(" ") : QString()) + data;
    QString sostituito;
    SostituisciSegnaposto(testo, QStringLiteral("LOTTO"), lotto, sostituito);
    testo = sostituito;
  }
  QString conRiga;
  SostituisciRigaDoc(testo, riga, conRiga);
  return conRiga;
}

}  // namespace

// Only the description or the extra column that matches colonna is decoded; for another column the
// change carries nothing but the row number.
void DecodificaCampiChiave(int colonna, int riga) {
  const CelleRigaDettaglio c = FinestraDettaglio().CelleRiga(riga);
  const Documento& doc = DocumentoAttivo();
  ModificaRigaDettaglio m;
  m.riga = riga;
  if (colonna == ColDescrizione()) m.descrizione = DecodificaTestoChiave(doc, c.descrizione, riga);
  for (std::size_t n = 1; n <= 12; ++n)
    if (colonna == ColonnaAggiuntiva(static_cast<int>(n)))
      m.colonne[n] = DecodificaTestoChiave(doc, c.colonne[n], riga);
  ApplicaModificheDettaglio({m});
}

// Works on the cells in c, not on the grid. With modo 3 each extra column restarts from its
// initial text, with modo 2 only the blank ones do, and with other values the present text is
// decoded.
void DecodificaCelleRiga(const Documento& doc, CelleRigaDettaglio& c, int riga, int modo) {
  c.descrizione = DecodificaTestoChiave(doc, c.descrizione, riga);
  for (std::size_t n = 1; n <= 12; ++n) {
    QString& testo = c.colonne[n];
    if (modo == 3 || (modo == 2 && testo.trimmed().isEmpty()))
      testo = FormulaColonna[static_cast<int>(n)];
    testo = DecodificaTestoChiave(doc, testo, riga);
  }
}

void DecodificaCampiRiga(int riga, int modo) {
  const CelleRigaDettaglio prima = FinestraDettaglio().CelleRiga(riga);
  CelleRigaDettaglio c = prima;
  DecodificaCelleRiga(DocumentoAttivo(), c, riga, modo);
  ModificaRigaDettaglio m;
  m.riga = riga;
  m.descrizione = c.descrizione;
  for (std::size_t n = 1; n <= 12; ++n) m.colonne[n] = c.colonne[n];
  ApplicaModificheDettaglio({m});
}

void DecodificaCampiDettaglio(int modo) {
  const int righe = ContaRigheDettaglio();
  // One context serves all the rows, since decoding changes cells and not the settings it is built
  // from.
  const ContestoRicalcolo contesto = ContestoRicalcoloAttuale();
  bool errore = false;
  for (int r = 1; r <= righe; ++r) {
    DecodificaCampiRiga(r, modo);
    // The call stands to the left of || so that rows after the first error are still recomputed.
    // The person gets a single notice at the end.
    errore = RicalcolaRigaConErrore(r, contesto) || errore;
  }
  SegnalaDatiErrati(errore, QString());
}

}  // namespace qo
