#include "document_lines/entry/row_formulas.h"

#include "document_header/current_document.h"
#include "document_header/header_editor_window.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/grid/grid_row_versions.h"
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

#include <QLocale>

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

// A number of the row's record as a formula's token reads it: the shortest text that reads
// back as the same number, with the decimal comma, empty for zero (a token of an empty cell
// reads "0"); a number that could not be read gives its own text back, as the cell holds it.
QString TestoNumeroFormula(double valore, const QString& nonLetto) {
  if (!nonLetto.isEmpty()) return nonLetto;
  if (valore == 0.0) return QString();
  return QString::number(valore, 'f', QLocale::FloatingPointShortest).replace('.', ',');
}

QString TestoCategoriaFormula(int numero) {
  return numero == 0 ? QString() : QString::number(numero);
}

// $SC: the single percentage equivalent to the row's discount chain ("0.0" for no discount).
QString ScontoEquivalenteLettura(const Rec_DettFatt2v& rec, int formatoPercentuali) {
  if (rec.SC1 == 0.0 && rec.SC2 == 0 && rec.SC_3 == 0) return QStringLiteral("0.0");
  return FormattaNumero(formatoPercentuali, false,
                        (1.0 - FattoreSconti(rec.SC1, rec.SC2, rec.SC_3)) * 100.0);
}

// The unit is listed for the second quantity formula (blank-separated, any letter case).
bool UnitaSecondaFormula(const QString& elenco, const QString& unita) {
  const QString e = elenco.trimmed().toUpper();
  const QString u = unita.trimmed().toUpper();
  if (e.isEmpty() || u.isEmpty()) return false;
  return (QLatin1Char(' ') + e + QLatin1Char(' '))
      .contains(QLatin1Char(' ') + u + QLatin1Char(' '));
}

// The formula of extra column n as ApplicaFormulaColonna takes it: its initial text, or the
// cell's own text when the column has none.
QString FormulaDellaColonna(const QString& cella, const QString& iniziale) {
  return (iniziale.isEmpty() ? cella : iniziale).trimmed().toUpper();
}

}  // namespace

ParametriRicalcolo ParametriRicalcoloAttuali() {
  ParametriRicalcolo p;
  p.colonneAggiuntive = CalcolaColonneAggiuntive;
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
  p.formatoPrezzo = FormatoPrezzo(TipoDocAttivo);
  p.formatoImporto = FormatoImporto();
  p.formatoCosti = CodFormatoCosti;
  p.formatoPercentuali = CodFormatoPerc;
  p.costoNetto = DocDiAcquisto() && !CostoCommercialeOk;
  return p;
}

QString CalcolaFormulaLettura(const QString& formula, int formato, bool conQuantita, bool conPrezzo,
                              const LetturaRigaDettaglio& l, int righeConCodice,
                              int formatoPercentuali, bool& errore) {
  const Rec_DettFatt2v& rec = l.rec;
  QString t = formula;
  if (t.contains(QLatin1String("$SC")))
    t = SostituisciToken(t, QStringLiteral("$SC"),
                         ScontoEquivalenteLettura(rec, formatoPercentuali));
  if (conPrezzo)
    t = SostituisciToken(t, QStringLiteral("$PR"), TestoNumeroFormula(rec.PRZ, l.prezzoNonLetto));
  t = SostituisciToken(t, QStringLiteral("$IM"), l.importo);
  t = SostituisciToken(t, QStringLiteral("$IV"),
                       AzzeraSeNegativo(TestoNumeroFormula(rec.IVA3, l.ivaNonLetta)));
  t = SostituisciToken(t, QStringLiteral("$CS"), TestoNumeroFormula(rec.CstUlt, l.costoNonLetto));
  t = SostituisciToken(t, QStringLiteral("$CM"), TestoCategoriaFormula(rec.CodProd0));
  t = SostituisciToken(t, QStringLiteral("$CA"), TestoCategoriaFormula(rec.CodProd1));
  t = SostituisciToken(t, QStringLiteral("$CB"), TestoCategoriaFormula(rec.CodProd2));
  t = SostituisciToken(t, QStringLiteral("$CC"), TestoCategoriaFormula(rec.CodProd3));
  t = SostituisciToken(t, QStringLiteral("$NC"), TestoNumeroFormula(rec.Ncolli, l.colliNonLetti));
  if (t.contains(QLatin1String("$PC"))) {
    const bool conCodice = !rec.CodArt.trimmed().isEmpty();
    t = SostituisciToken(t, QStringLiteral("$PC"),
                         conCodice ? QString::number(righeConCodice) : QString());
  }
  for (int n = 1; n <= 12; ++n) t = SostituisciToken(t, SegnapostoColonnaPrezzo(n), rec.ColAgg2[n]);
  if (conQuantita)
    t = SostituisciToken(t, QStringLiteral("$QT"),
                         TestoNumeroFormula(rec.QTA1, l.quantitaNonLetta));
  t = t.trimmed();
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

bool RicalcoloContaRighe(const LetturaRigaDettaglio& l, const ParametriRicalcolo& p) {
  const QLatin1String pc("$PC");
  if (p.colonneAggiuntive)
    for (int n = 1; n <= 12; ++n)
      if (FormulaDellaColonna(l.rec.ColAgg2[n], p.formulaColonna[static_cast<std::size_t>(n)])
              .contains(pc))
        return true;
  return (p.formulaQuantitaUM && p.testoFormulaQuantitaUM.contains(pc)) ||
         (p.formulaQuantita && p.testoFormulaQuantita.contains(pc)) ||
         (p.formulaPrezzo && p.testoFormulaPrezzo.contains(pc));
}

RigaRicalcolata RicalcolaLetturaRiga(const LetturaRigaDettaglio& lettura, int riga,
                                     int righeConCodice, const ParametriRicalcolo& p) {
  RigaRicalcolata esito;
  esito.lettura = lettura;
  esito.modifica.riga = riga;
  LetturaRigaDettaglio& l = esito.lettura;
  Rec_DettFatt2v& rec = l.rec;
  ModificaRigaDettaglio& m = esito.modifica;
  bool errore = false;
  const auto formula = [&](const QString& testo, int formato, bool conQuantita, bool conPrezzo) {
    return CalcolaFormulaLettura(testo, formato, conQuantita, conPrezzo, l, righeConCodice,
                                 p.formatoPercentuali, errore);
  };

  // The extra columns, each formula reading the columns before it as just computed.
  if (p.colonneAggiuntive) {
    const bool vuota = rec.CodArt.trimmed().isEmpty() && rec.DSCR.trimmed().isEmpty();
    for (int n = 1; n <= 12; ++n) {
      const auto k = static_cast<std::size_t>(n);
      QString testo;
      if (!vuota) {
        const QString f = FormulaDellaColonna(rec.ColAgg2[n], p.formulaColonna[k]);
        testo = CercaSegnaposti(f) ? formula(f, p.formatoColonna[k], true, true) : rec.ColAgg2[n];
      }
      m.colonne[k] = testo;
      rec.ColAgg2[n] = PulisciControlli(testo);
    }
  }
  // Quantity and price: the text written is the text read from here on.
  QString testoQuantita = l.quantitaNonLetta;
  QString testoPrezzo = l.prezzoNonLetto;
  bool quantitaScritta = false;
  bool prezzoScritto = false;
  const auto scriviQuantita = [&](const QString& f) {
    testoQuantita = formula(f, p.formatoQuantita, false, true);
    quantitaScritta = true;
    m.quantita = testoQuantita;
    bool errato = false;
    const QString prima = TestoNumeroErrato;
    rec.QTA1 = ConvertiRealeFlag(testoQuantita, p.formatoQuantita, errato);
    TestoNumeroErrato = prima;
    l.quantitaNonLetta = errato ? testoQuantita : QString();
  };
  if (p.formulaQuantitaUM && UnitaSecondaFormula(p.unitaFormulaQuantita, rec.UM3))
    scriviQuantita(p.testoFormulaQuantitaUM);
  else if (p.formulaQuantita)
    scriviQuantita(p.testoFormulaQuantita);
  if (p.formulaPrezzo) {
    testoPrezzo = formula(p.testoFormulaPrezzo, p.formatoPrezzo, true, false);
    prezzoScritto = true;
    m.prezzo = testoPrezzo;
    bool errato = false;
    const QString prima = TestoNumeroErrato;
    rec.PRZ = ConvertiRealeFlag(testoPrezzo, p.formatoPrezzo, errato);
    TestoNumeroErrato = prima;
    l.prezzoNonLetto = errato ? testoPrezzo : QString();
  }

  // Amount and cost: a number is read again from its text when a formula wrote it or when it
  // could not be read (so that its text is told), else the record's number is the one read.
  const double q = quantitaScritta || !testoQuantita.isEmpty()
                       ? ConvertiRealeFlag(testoQuantita, p.formatoQuantita, errore)
                       : rec.QTA1;
  const double pr = prezzoScritto || !testoPrezzo.isEmpty()
                        ? ConvertiRealeFlag(testoPrezzo, p.formatoPrezzo, errore)
                        : rec.PRZ;
  const double netto = pr * FattoreSconti(rec.SC1, rec.SC2, rec.SC_3);
  const double importo = netto * q;
  esito.quantita = q;
  esito.importo = importo;
  l.importo = FormattaNumero(p.formatoImporto, true, importo);
  m.importo = l.importo;
  if (p.costoNetto) {
    const QString costo = FormattaNumero(p.formatoCosti, true, netto);
    m.costo = costo;
    bool errato = false;
    const QString prima = TestoNumeroErrato;
    rec.CstUlt = ConvertiRealeFlag(costo, p.formatoCosti, errato);
    TestoNumeroErrato = prima;
    l.costoNonLetto = errato ? costo : QString();
  }
  // The reading's group as a new reading of the row would find it: the last of the quantity,
  // price and VAT that could not be read.
  l.testoErratoImporto = !l.ivaNonLetta.isEmpty()      ? l.ivaNonLetta
                         : !l.prezzoNonLetto.isEmpty() ? l.prezzoNonLetto
                                                       : l.quantitaNonLetta;
  l.erroreImporto = !l.testoErratoImporto.isEmpty();
  esito.errore = errore;
  return esito;
}

namespace {

// The number of rows with a code from row 1 to riga, as their readings hold them.
int RigheConCodiceFino(int riga) {
  const ContestoLetturaRighe contesto = ContestoAttualeRighe();
  int n = 0;
  for (int r = 1; r <= riga; ++r)
    if (!LeggiRigaDettaglio(r, contesto).rec.CodArt.trimmed().isEmpty()) ++n;
  return n;
}

// The recomputation of one grid row through the engine, its changes written into the grid;
// true when a number could not be read.
bool RicalcolaRigaConErrore(int riga) {
  if (!DocModificabileOk || riga < 1) return false;
  const ParametriRicalcolo p = ParametriRicalcoloAttuali();
  const LetturaRigaDettaglio& letta = LeggiRigaDettaglio(riga);
  const int conCodice = RicalcoloContaRighe(letta, p) ? RigheConCodiceFino(riga) : 0;
  // The reading above is held only until another row is read.
  LetturaRigaDettaglio l = LeggiRigaDettaglio(riga);
  l.importo = FinestraDettaglio().ImportoDigitato(riga);
  const RigaRicalcolata esito = RicalcolaLetturaRiga(l, riga, conCodice, p);
  ControllaValoriGrandi(esito.quantita, esito.importo);
  ApplicaModificheDettaglio({esito.modifica});
  RegistraLetturaRigaDettaglio(riga, esito.lettura);
  TotaliDaAggiornare = true;
  ErroreRigheDettaglio = ErroreRigheDettaglio || esito.errore;
  return esito.errore;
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
  const bool contaRighe = formula.contains(QLatin1String("$PC"));
  const int conCodice = contaRighe ? RigheConCodiceFino(riga) : 0;
  bool errore = false;
  LetturaRigaDettaglio l = LeggiRigaDettaglio(riga);
  l.importo = FinestraDettaglio().ImportoDigitato(riga);
  const QString valore = CalcolaFormulaLettura(formula, formato, conQuantita, conPrezzo, l,
                                               conCodice, CodFormatoPerc, errore);
  if (errore) ErroreRigheDettaglio = true;
  return valore;
}

void ApplicaFormulaQuantita(const QString& formula, int riga) {
  ModificaRigaDettaglio m;
  m.riga = riga;
  m.quantita = CalcolaFormulaRiga(formula, CodFormatoQuantita, false, true, riga);
  ApplicaModificheDettaglio({m});
}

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

namespace {

// A text of row riga with its key fields decoded: the document's placeholders, the batch tag
// (with production management) and the row-number tag.
QString DecodificaTestoChiave(const QString& cella, int riga) {
  QString testo = SostituisciCampiDoc(cella);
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

void DecodificaCampiChiave(int colonna, int riga) {
  const LetturaRigaDettaglio& l = LeggiRigaDettaglio(riga);
  ModificaRigaDettaglio m;
  m.riga = riga;
  if (colonna == ColDescrizione()) m.descrizione = DecodificaTestoChiave(l.rec.DSCR, riga);
  for (int n = 1; n <= 12; ++n)
    if (colonna == ColonnaAggiuntiva(n))
      m.colonne[static_cast<std::size_t>(n)] = DecodificaTestoChiave(l.rec.ColAgg2[n], riga);
  ApplicaModificheDettaglio({m});
}

void DecodificaCampiRiga(int riga, int modo) {
  const LetturaRigaDettaglio& l = LeggiRigaDettaglio(riga);
  ModificaRigaDettaglio m;
  m.riga = riga;
  m.descrizione = DecodificaTestoChiave(l.rec.DSCR, riga);
  for (int n = 1; n <= 12; ++n) {
    QString testo = l.rec.ColAgg2[n];
    if (modo == 3 || (modo == 2 && testo.trimmed().isEmpty())) testo = FormulaColonna[n];
    m.colonne[static_cast<std::size_t>(n)] = DecodificaTestoChiave(testo, riga);
  }
  ApplicaModificheDettaglio({m});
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
