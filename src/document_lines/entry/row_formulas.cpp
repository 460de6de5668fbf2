#include "document_lines/entry/row_formulas.h"

#include "document_header/current_document.h"
#include "document_header/header_editor_window.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/saving/editing_loop.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_totals.h"
#include "documents/store/row_codes.h"
#include "documents/store/texts/header_texts.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/document_type_parameters.h"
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

bool FormulaQuantitaAttiva = false;
bool FormulaQuantitaUMAttiva = false;
bool FormulaPrezzoAttiva = false;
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

QString Cella(int colonna, int riga) {
  return GrigliaDettaglio().Cella(colonna, riga);
}

// The running count of rows with a code from row 1 to the row; empty when it has none.
QString NumeroRigheConCodice(int riga) {
  const platform::Griglia& g = GrigliaDettaglio();
  const int colonna = ColCodice();
  if (g.Cella(colonna, riga).trimmed().isEmpty()) return QString();
  int n = 0;
  for (int r = 1; r <= riga; ++r)
    if (!g.Cella(colonna, r).trimmed().isEmpty()) ++n;
  return QString::number(n);
}

// The net factor of the row's discount chain. A piece that cannot be read is told naming the
// row by its description, as the reading of the row into the document names it, and counts as
// no discount.
double FattoreScontoRiga(int riga) {
  const QString testo = Cella(ColSconto(), riga);
  if (testo.trimmed().isEmpty()) return 1.0;
  double primo = 0.0;
  int secondo = 0;
  int terzo = 0;
  LeggiScontiComposti(testo, PulisciControlli(Cella(ColDescrizione(), riga)), primo, secondo,
                      terzo);
  return FattoreSconti(primo, secondo, terzo);
}

// The row's discount as read once by the recomputation under way (formulas do not write the
// discount cell), so that $SC and the amount tell an unreadable discount once between them.
struct ScontoInRicalcolo {
  int riga = -1;
  double fattore = 1.0;
};
ScontoInRicalcolo ScontoRicalcolo;

double FattoreScontoPerCalcolo(int riga) {
  return ScontoRicalcolo.riga == riga ? ScontoRicalcolo.fattore : FattoreScontoRiga(riga);
}

// $SC: the single percentage equivalent to the row's discount chain ("0.0" for no discount).
QString ScontoEquivalenteRiga(int riga) {
  if (Cella(ColSconto(), riga).trimmed().isEmpty()) return QStringLiteral("0.0");
  return FormattaNumero(CodFormatoPerc, false, (1.0 - FattoreScontoPerCalcolo(riga)) * 100.0);
}

// The recomputation of one row; true when a number could not be read.
bool RicalcolaRigaConErrore(int riga) {
  if (!DocModificabileOk || riga < 1) return false;
  platform::Griglia& g = GrigliaDettaglio();
  bool errore = false;
  const bool prima = ErroreRigheDettaglio;
  ErroreRigheDettaglio = false;
  // The discount is read (and an unreadable one told) once for the whole recomputation.
  const ScontoInRicalcolo esterno = ScontoRicalcolo;
  ScontoRicalcolo = {riga, FattoreScontoRiga(riga)};

  // The extra columns.
  if (CalcolaColonneAggiuntive) {
    const bool vuota = g.Cella(ColCodice(), riga).trimmed().isEmpty() &&
                       g.Cella(ColDescrizione(), riga).trimmed().isEmpty();
    for (int n = 1; n <= 12; ++n) {
      const int colonna = ColonnaAggiuntiva(n);
      g.ImpostaCella(colonna, riga,
                     vuota ? QString()
                           : ApplicaFormulaColonna(g.Cella(colonna, riga), FormulaColonna[n],
                                                   ArrotondaColonna[n], riga));
    }
  }
  // Quantity and price.
  if (FormulaQuantitaUMAttiva && UmConSecondaFormula(g.Cella(ColUnita(), riga)))
    ApplicaFormulaQuantita(FormulaQuantitaUM, riga);
  else if (FormulaQuantitaAttiva)
    ApplicaFormulaQuantita(FormulaQuantita, riga);
  if (FormulaPrezzoAttiva)
    g.ImpostaCella(
        ColPrezzo(), riga,
        CalcolaFormulaRiga(FormulaPrezzo, FormatoPrezzo(TipoDocAttivo), true, false, riga));
  errore = ErroreRigheDettaglio;

  // Amount and cost.
  const double q = ConvertiRealeFlag(g.Cella(ColQuantita(), riga), CodFormatoQuantita, errore);
  const double p =
      ConvertiRealeFlag(g.Cella(ColPrezzo(), riga), FormatoPrezzo(TipoDocAttivo), errore);
  const double netto = p * ScontoRicalcolo.fattore;
  ScontoRicalcolo = esterno;
  const double importo = netto * q;
  ControllaValoriGrandi(q, importo);
  QString testo;
  FormattaNumero(FormatoImporto(), true, testo, importo);
  g.ImpostaCella(ColImporto(), riga, testo);
  if (DocDiAcquisto() && !CostoCommercialeOk) {
    FormattaNumero(CodFormatoCosti, true, testo, netto);
    g.ImpostaCella(ColCosto(), riga, TestoCostoRiga(testo));
  }
  TotaliDaAggiornare = true;
  ErroreRigheDettaglio = prima || errore;
  return errore;
}

}  // namespace

void AttivaFormuleColonne() {
  FormulaQuantitaAttiva = FormulaQuantitaOk && CercaSegnaposti(FormulaQuantita);
  FormulaQuantitaUMAttiva = FormulaQuantitaUMOk && CercaSegnaposti(FormulaQuantitaUM);
  FormulaPrezzoAttiva = FormulaPrezzoOk && CercaSegnaposti(FormulaPrezzo);
}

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

QString CalcolaFormulaRiga(const QString& formula, int formato, bool conQuantita, bool conPrezzo,
                           int riga) {
  QString t = formula;
  if (t.contains(QLatin1String("$SC")))
    t = SostituisciToken(t, QStringLiteral("$SC"), ScontoEquivalenteRiga(riga));
  if (conPrezzo) t = SostituisciToken(t, QStringLiteral("$PR"), Cella(ColPrezzo(), riga));
  t = SostituisciToken(t, QStringLiteral("$IM"), Cella(ColImporto(), riga));
  t = SostituisciToken(t, QStringLiteral("$IV"), AzzeraSeNegativo(Cella(ColIva(), riga)));
  t = SostituisciToken(t, QStringLiteral("$CS"), TestoCostoRiga(Cella(ColCosto(), riga)));
  static const char* const categorie[] = {nullptr, "$CM", "$CA", "$CB", "$CC"};
  for (int n = 1; n <= 4; ++n)
    t = SostituisciToken(t, QLatin1String(categorie[n]),
                         CifreIniziali(Cella(ColCategoria(n), riga)));
  t = SostituisciToken(t, QStringLiteral("$NC"), Cella(ColColli(), riga));
  if (t.contains(QLatin1String("$PC")))
    t = SostituisciToken(t, QStringLiteral("$PC"), NumeroRigheConCodice(riga));
  for (int n = 1; n <= 12; ++n)
    t = SostituisciToken(t, SegnapostoColonnaPrezzo(n), Cella(ColonnaAggiuntiva(n), riga));
  if (conQuantita) t = SostituisciToken(t, QStringLiteral("$QT"), Cella(ColQuantita(), riga));
  t = t.trimmed();
  if (t == QLatin1String("0/0") || t == QLatin1String("0")) return QString();
  bool errore = false;
  QString risultato;
  FormattaTestoNumerico(t, errore, formato, risultato, true);
  if (errore) {
    ErroreRigheDettaglio = true;
    return QString();
  }
  return risultato;
}

void ApplicaFormulaQuantita(const QString& formula, int riga) {
  GrigliaDettaglio().ImpostaCella(
      ColQuantita(), riga, CalcolaFormulaRiga(formula, CodFormatoQuantita, false, true, riga));
}

QString ApplicaFormulaColonna(const QString& cella, const QString& iniziale, int formato,
                              int riga) {
  const QString formula = (iniziale.isEmpty() ? cella : iniziale).trimmed().toUpper();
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

void DecodificaCampiChiave(int colonna, int riga) {
  platform::Griglia& g = GrigliaDettaglio();
  QString testo = SostituisciCampiDoc(g.Cella(colonna, riga));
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
  g.ImpostaCella(colonna, riga, conRiga);
}

void DecodificaCampiRiga(int riga, int modo) {
  platform::Griglia& g = GrigliaDettaglio();
  DecodificaCampiChiave(ColDescrizione(), riga);
  for (int n = 1; n <= 12; ++n) {
    const int colonna = ColonnaAggiuntiva(n);
    if (modo == 3 || (modo == 2 && g.Cella(colonna, riga).trimmed().isEmpty()))
      g.ImpostaCella(colonna, riga, FormulaColonna[n]);
    DecodificaCampiChiave(colonna, riga);
  }
}

void DecodificaCampiDettaglio(int modo) {
  const int righe = ContaRigheDettaglio();
  bool errore = false;
  for (int r = 1; r <= righe; ++r) {
    DecodificaCampiRiga(r, modo);
    errore = RicalcolaRigaConErrore(r) || errore;
  }
  SegnalaDatiErrati(errore, QString());
}

}  // namespace qo
