/*
 * Works out and shows what lies under the rows grid: the document's totals, the lock banner and,
 * for the current row, the stock left, the cost rise, the credit line and the description's
 * length. AggiornaPannelloDettaglio is the main path: totals when asked, then the current article
 * from the cursor's row, then MostraDatiRigaPannello, which fills a VistaRigaPannello and hands it
 * to the window. The article must be set before the row is shown, because the stock and cost steps
 * read the current article's fields. The credit, stock, cost and lock rules are computed from
 * arguments alone, and their callers supply the globals. A few variables shared here keep warnings
 * and beeps from repeating at each refresh.
 */
#include "document_lines/totals/totals_panel.h"

#include "document_header/current_document.h"
#include "document_header/header_editor_window.h"
#include "document_header/party_binding.h"
#include "document_lines/editor/quantity_summary_window.h"
#include "document_lines/editor/row_marks_window.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/article_lookups.h"
#include "document_lines/entry/row_formulas.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/saving/editing_loop.h"
#include "document_lines/totals/editor_totals.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "registry/archive/registry_names.h"
#include "registry/values/field_queries.h"

namespace qo {

int RigaPannelloMostrata = 0;

namespace {

// The description length measured last.
int UltimaLunghezzaDescrizione = 0;
// The credit warning was shown for the document open.
bool AvvisoFidoMostrato = false;
// The row whose cost increase was warned, until the cursor visits another row (0 none).
int RigaAvvisoCosto = 0;

}  // namespace

void AzzeraStatoPannelloDettaglio() {
  RigaPannelloMostrata = 0;
  UltimaLunghezzaDescrizione = 0;
  AvvisoFidoMostrato = false;
  RigaAvvisoCosto = 0;
}

// Only the credit warning is tied to the document here; the remembered cost row is cleared by the
// cost check itself when it runs on another row.
void AzzeraAvvisiPannelloDocumento() {
  AvvisoFidoMostrato = false;
}

namespace {

QString Importo(double valore) {
  return ImportoStd(valore);
}

// An amount with "+" before it when positive (a negative one carries its own "-").
QString ImportoConSegno(double valore) {
  if (valore == 0.0) return Importo(0.0);  // never "-0,00"
  return (valore > 0 ? QStringLiteral("+") : QString()) + Importo(valore);
}

QString Quantita(double valore) {
  QString testo;
  FormattaNumero(CodFormatoQuantita, false, testo, valore);
  return testo;
}

// A colour of the original's palette (blue, green, red bytes from the highest) as a style.
QString StileColore(int colore, bool sfondo) {
  // The lowest byte is red, so the bytes are written in reverse for the style sheet: 0x0000FF
  // becomes #ff0000 and 0xEDE0C0 becomes #c0e0ed.
  const QString rgb = QStringLiteral("#%1%2%3")
                          .arg(colore & 0xFF, 2, 16, QLatin1Char('0'))
                          .arg((colore >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                          .arg((colore >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
  return (sfondo ? QStringLiteral("background-color: ") : QStringLiteral("color: ")) + rgb +
         QLatin1Char(';');
}

}  // namespace

TotaliPannello CalcolaTotaliPannello(bool totaleStampa) {
  TotaliPannello p;
  // This is a reference because the computations below run before the totals are read; a copy
  // taken here would keep the values from before them.
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  if (totaleStampa) {
    // The grid's cells go into the rows first, so that the totals include what was just typed. A
    // protected document skips both steps and shows the totals it already holds.
    if (DocModificabileOk) {
      CopiaGrigliaInRighe(false);
      CalcolaTotaliDocumentoDettaglio();
    }
    // Needed in this branch too: the not-subject amount and the discounts below come from
    // TotaliEditor in both cases.
    CalcolaTotaliDettaglio();
    p.imponibile = t.TOT_IMPONIBILE;
    p.iva = t.TOT_IMPOSTA;
    p.totale = t.TOT_FATTURA;
  } else {
    // Everything from the rows' records, nothing from the store's last computation: an
    // advance is a negative row, already in the taxable amount and its VAT, and the
    // not-subject amount is what the rows (and the stamp duty) put at rate 0.
    CalcolaTotaliDettaglio();
    p.imponibile = TotaliEditor.imponibile;
    p.iva = TotaliEditor.iva;
    p.totale = TotaleDocumentoDettaglio();
    // With a total of 122 and 10 not subject, the panel shows 132; under split payment it stays at
    // 122.
    if (!t.SplitPaymentOk) p.totale += TotaliEditor.esente;
  }
  p.esente = TotaliEditor.esente;
  p.sconti = TotaliEditor.sconti;
  p.colli = TotaleColli();
  return p;
}

QString StileColorePannello(int colore, bool sfondo) {
  return StileColore(colore, sfondo);
}

void AggiornaPannelloDettaglio(bool totali) {
  if (FormMfat3 == nullptr) return;
  TFormMfat3& f = *FormMfat3;
  const int riga = f.JvSg->currentRow();
  // Totals are shown only with the detail open and the cursor on a row. Otherwise
  // TotaliDaAggiornare keeps its value, so a pending refresh is not lost.
  if (DettaglioApertoOk && riga > 0 && totali) {
    f.MostraTotaliPannello();
    MostraPulsanteContabilizza();
    // The rows the computation recomputed are in the totals just shown.
    TotaliDaAggiornare = false;
  }
  // The current article follows the row under the cursor.
  if (riga >= 1) {
    const bool nascosti = f.ArticoliNascosti();
    const QString codice = f.JvSg->Cella(ColCodice(), riga).trimmed();
    // Hidden articles or an empty code clear the current article, which keeps the stock and cost
    // steps from using the previous row's one.
    ImpostaArticoloAttivo(nascosti || codice.isEmpty() ? nullptr : CercaArticoloCodice(codice, 1));
    RigaPannelloMostrata = riga;
  }
  // Called even without a current row: the credit line and the plain captions are still shown
  // then.
  MostraDatiRigaPannello(riga);
}

LineaFido CalcolaLineaFido(double fido, double saldo, double documento, int segno) {
  // Each term apart from the one before it, so that two amounts never run into one figure;
  // a signed term that is zero adds nothing.
  const auto termine = [](double valore) {
    return valore == 0.0 ? QString() : QLatin1Char(' ') + ImportoConSegno(valore);
  };
  LineaFido linea;
  if (fido != 0.0) {
    // With a limit, the sign goes on the balance. Limit 1000, balance 300, document 200 and segno
    // -1 give -300 + 1000 - 200 = 500, written as the limit, -300, -200 and = +500.
    linea.disponibile = saldo * segno + fido - documento;
    linea.testo =
        QStringLiteral("Fido: ") + Importo(fido) + termine(saldo * segno) + termine(-documento);
  } else {
    // Without a limit, the balance keeps its own sign and segno goes on the document: balance 300,
    // document 200 and segno -1 give 300 + 200 = 500.
    linea.disponibile = saldo - documento * segno;
    linea.testo = QStringLiteral("Saldo: ") + Importo(saldo) + termine(-documento * segno);
  }
  // Each comparison counts as 0 or 1. A balance alone gives 1, so no result is written that would
  // only repeat it.
  const int nonZero = (fido != 0.0) + (saldo != 0.0) + (documento != 0.0);
  if (nonZero >= 2) linea.testo += QStringLiteral(" = ") + ImportoConSegno(linea.disponibile);
  return linea;
}

GiacenzaRiga CalcolaGiacenzaRiga(double disponibile, double quantitaRiga, double scortaMinima,
                                 bool quantitaNegativa, bool giaMovimentato) {
  GiacenzaRiga g;
  // With 10 available, a row of 4 leaves 6, or 14 when counted negative. If the stock was already
  // moved, the 10 already includes the row and stays 10.
  const double quantita = giaMovimentato ? 0.0 : (quantitaNegativa ? -quantitaRiga : quantitaRiga);
  g.restano = disponibile - quantita;
  // The small tolerance keeps a rounding remainder such as -0.0000001 from being reported as
  // missing stock.
  g.negativa = g.restano < -0.000005;
  // The comparison is strict: a minimum of 6 with 6 left is still enough. A negative remainder
  // with a minimum of 0 sets both flags, so callers must test negativa first.
  g.sottoScorta = scortaMinima > g.restano;
  return g;
}

bool AumentoCostoOltreSoglia(double costoNetto, double ultimoCosto, double fattoreSoglia,
                             double& aumentoPercentuale) {
  aumentoPercentuale = 0.0;
  // Without a last cost there is no ratio to take: the answer is false and the rise stays 0.
  if (ultimoCosto == 0.0) return false;
  // A cost of 12 against a last cost of 10 is a rise of 20 percent; its ratio 1.2 exceeds a factor
  // of 1.1, so the result is true. A ratio equal to the factor is not enough.
  aumentoPercentuale = (costoNetto - ultimoCosto) * 100.0 / ultimoCosto;
  return costoNetto / ultimoCosto > fattoreSoglia;
}

namespace {

// A purchase row whose net unit cost rose beyond the set percentage over the article's last
// cost is warned once, until the cursor visits another row.
void ControllaAumentoCostoRiga(int riga) {
  // Cleared before the early return, so the row is forgotten as soon as another one is checked,
  // and coming back to it can warn again.
  if (riga != RigaAvvisoCosto) RigaAvvisoCosto = 0;
  if (!ControlloAumentoCostiOk || PercAumentoCosti == 0.0 || RigaAvvisoCosto == riga) return;
  const Rec_DettFatt2v& rec = LeggiRigaDettaglio(riga).rec;
  double netto = rec.PRZ * FattoreSconti(rec.SC1, rec.SC2, rec.SC_3);
  const QString descrizione = rec.DSCR.trimmed();
  // When field 69 is active and not zero the net price is divided by it before the comparison: a
  // net price of 24 with 12 in the field is compared as 2.
  const double confezione = CampoAttivoValido(ArchivioArticoli, 69) ? CampoArticoloReale(69) : 0.0;
  if (confezione != 0.0) netto /= confezione;
  double aumento = 0.0;
  if (!AumentoCostoOltreSoglia(netto, CampoArticoloReale(28), FattoreAumentoCosti, aumento)) return;
  // Recorded before the message, so that a refresh of the same row does not warn twice.
  RigaAvvisoCosto = riga;
  QString soglia;
  QString percentuale;
  FormattaNumero(CodFormatoPerc, false, soglia, PercAumentoCosti);
  FormattaNumero(CodFormatoPerc, false, percentuale, aumento);
  bool mostra = true;
  AvvisaDisattivabile(
      NomeElementoArticoli() + QStringLiteral(" \"") + descrizione +
          QStringLiteral("\" ha subito un aumento del Costo di Acquisto maggiore del ") +
          soglia.trimmed() + QStringLiteral("% precisamente il ") + percentuale.trimmed() +
          QLatin1Char('%'),
      mostra);
  // mostra comes back false when the user turns the warning off. The percentage and the switch are
  // then both cleared and saved, which ends the check for later documents too.
  if (mostra) return;
  PercAumentoCosti = 0.0;
  ControlloAumentoCostiOk = false;
  SaveDatiSistema();
}

// The credit line of the party under the panel, and its warning once per document; the
// document's total is the posting page's.
void CalcolaFidoPannello(VistaRigaPannello& v) {
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  if (t.NOMECLIFATT <= 0) {
    v.fido = false;
    return;
  }
  double documento = 0.0;
  // Only sales and purchase invoices whose ScaricatoMag has its lowest bit clear add their total;
  // any other document counts as 0. A credit note counts with the opposite sign.
  if (TipoDocInInsieme({TipoDocFattura, TipoDocFatturaAcquisto}) && (t.ScaricatoMag & 1) == 0) {
    documento = ConvertiReale(ScelteContabilizzazioneDettaglio.Totale, FormatoImporto());
    if (t.NotaCreditoOk) documento = -documento;
  }
  // segno is +1 for a sale with SaldoAvereMenoDareOk and -1 for a purchase; with the setting off
  // the two are swapped.
  const int lato = DocDiVendita() ? 1 : -1;
  const int segno = SaldoAvereMenoDareOk ? lato : -lato;
  const LineaFido linea = CalcolaLineaFido(FidoIntestatario, SaldoIntestatario, documento, segno);
  // Exactly zero is still green.
  const bool rosso = linea.disponibile < 0;
  v.fido = true;
  v.testoFido = linea.testo;
  v.stileFido = StileColore(rosso ? 0x0000FF : 0x008000, false);
  // Without a limit the line may turn red, but no message follows. The flag set next holds the
  // message back until a document reset clears it.
  if (!rosso || FidoIntestatario == 0.0 || !AvvisoFidoOk || AvvisoFidoMostrato) return;
  AvvisoFidoMostrato = true;
  bool mostra = true;
  AvvisaDisattivabile(QStringLiteral("Si è andati oltre il Fido concesso\n") + linea.testo, mostra);
  if (mostra) return;
  AvvisoFidoOk = false;
  SaveDatiSistema();
}

// The article's stock, and what remains after the row, on the panel; the row's colour code.
void CalcolaGiacenzaPannello(const platform::Griglia& g, bool sottoscortaEvidenziata, int riga,
                             VistaRigaPannello& v, QString& colore) {
  const QString codice = g.Cella(ColCodice(), riga).trimmed();
  QString quantitaMag = CampoArticoloZero(22);
  if (QtaImpegnataOk) {
    // The summary is loaded before the text that is appended to the stock figure.
    CaricaRiepilogoQuantitaArticolo();
    quantitaMag += TestoCalcoloDisponibile();
  }
  v.giacenza = QStringLiteral("Qtà in Mag. ") + quantitaMag;
  v.suggerimentoGiacenza =
      QtaImpegnataOk
          ? QStringLiteral("Quantità in magazzino (+ in arrivo - impegnata = disponibile)")
          : QStringLiteral("Indica la quantità attuale esistente in Magazzino");
  const double quantita = LeggiRigaDettaglio(riga).rec.QTA1;
  // On these returns the stock label is already set, while v.restano keeps the caption given by
  // the caller.
  if (!DocDiVendita() || codice.isEmpty() || quantita == 0.0 ||
      !CampoAttivoValido(ArchivioArticoli, 22))
    return;
  // The starting quantity must match the label: field 68 when committed quantities are counted,
  // field 22 otherwise.
  const double disponibile = CampoArticoloReale(QtaImpegnataOk ? 68 : 22);
  const GiacenzaRiga giacenza =
      CalcolaGiacenzaRiga(disponibile, quantita, CampoArticoloReale(12),
                          DocDiAcquisto() || TestataDocAttiva.REC.NotaCreditoOk,
                          (TestataDocAttiva.REC.ScaricatoMag & 1) != 0);
  QString testo = QStringLiteral("Restano ") + Quantita(giacenza.restano);
  // Tested before the minimum, since a negative remainder usually lies below the minimum as well.
  // The row's colour "2" depends on the window's option; the label's background and the warning do
  // not.
  if (giacenza.negativa) {
    testo += QStringLiteral(" <<< ");
    v.stileRestano = StileColore(0x8080FF, true);
    AvvisoGiacenza(codice);
    if (sottoscortaEvidenziata) colore = QStringLiteral("2");
  } else if (giacenza.sottoScorta) {
    testo += QStringLiteral("  min. ") + Quantita(CampoArticoloReale(12)) + QStringLiteral(" <<< ");
    v.stileRestano = StileColore(0xEDE0C0, true);
    // A colour code already set for the row is kept.
    if (colore.isEmpty()) colore = QStringLiteral("1");
  }
  v.restano = testo;
}

}  // namespace

void MostraDatiRigaPannello(int riga) {
  if (FormMfat3 == nullptr) return;
  TFormMfat3& f = *FormMfat3;
  platform::Griglia& g = *f.JvSg;
  VistaRigaPannello v;
  // These captions stay when the row is outside the grid, has no article or has nothing to count.
  v.giacenza = QStringLiteral("Qtà in Mag.");
  v.restano = DocDiVendita() ? QStringLiteral("Restano") : QStringLiteral("Totale");
  // The credit line belongs to the party and not to the row, so it is worked out before the check
  // on the row number.
  CalcolaFidoPannello(v);
  if (riga < 1 || riga >= g.rowCount()) {
    f.ApplicaRigaPannello(v);
    return;
  }

  // Below the first row, an empty row shows the article of the row above.
  int r = riga;
  if (r > 1 && g.Cella(ColCodice(), r).trimmed().isEmpty() &&
      g.Cella(ColDescrizione(), r).trimmed().isEmpty()) {
    // Only one row up is tried: if that one is empty too, the current article is cleared.
    --r;
    const QString sopra = g.Cella(ColCodice(), r).trimmed();
    ImpostaArticoloAttivo(f.ArticoliNascosti() || sopra.isEmpty() ? nullptr
                                                                  : CercaArticoloCodice(sopra, 1));
  }
  // From here r is the row being shown, possibly the one above the cursor, and the mark, the
  // description and the colour all use it. Only the delete caption below still reads the cursor's
  // own row.
  const QString codice = g.Cella(ColCodice(), r).trimmed();
  const bool articolo = ArticoloAttivo.elemento != nullptr;
  QString colore;
  // Code "3" marks a row that has a code but no current article, which includes rows shown while
  // articles are hidden.
  if (!codice.isEmpty() && !articolo) colore = QStringLiteral("3");

  v.cancellaRighe = QStringLiteral("Cancella le righe con \"") +
                    g.Cella(g.currentColumn(), riga).left(30) + QLatin1Char('"');
  v.contrassegno = true;
  v.testoContrassegno = TestoContrassegnoRiga(g.Cella(ColonnaAggiuntiva(6), r));

  if (articolo) {
    // The article's description fills an empty one of a row with quantity, price or VAT.
    if (DocModificabileOk && g.Cella(ColDescrizione(), r).trimmed().isEmpty() &&
        !(g.Cella(ColQuantita(), r).trimmed().isEmpty() &&
          g.Cella(ColPrezzo(), r).trimmed().isEmpty() &&
          g.Cella(ColIva(), r).trimmed().isEmpty())) {
      const QString descrizione = CampoArticoloAttivo(3);
      // A registry description containing "[" is not copied, and the cell stays empty.
      if (!descrizione.contains(QLatin1Char('['))) g.ImpostaCella(ColDescrizione(), r, descrizione);
    }
    if (DocDiAcquisto()) ControllaAumentoCostoRiga(r);
    CalcolaGiacenzaPannello(g, f.SottoscortaEvidenziata(), r, v, colore);
  }
  f.ApplicaRigaPannello(v);

  // Written only when it differs, so that moving the cursor does not repaint the grid each time.
  // An empty colour also removes a code left from an earlier state of the row.
  if (g.Cella(ColonnaColoreRiga, r) != colore) {
    g.ImpostaCella(ColonnaColoreRiga, r, colore);
    g.viewport()->update();
  }
}

void MostraDescrizioneRiga() {
  if (FormMfat3 == nullptr) return;
  TFormMfat3& f = *FormMfat3;
  const platform::Griglia& g = *f.JvSg;
  if (g.currentColumn() != ColDescrizione() || g.currentRow() < 1) {
    // The last measured length is kept on this return, so coming back to the same unchanged
    // description does not beep again.
    f.MostraLunghezzaDescrizione(QString(), false);
    return;
  }
  const int lunghezza = static_cast<int>(g.Cella(ColDescrizione(), g.currentRow()).size());
  const int larghezza = LarghezzaDescrizione;
  // A width of 0 means no limit: the length is shown but never highlighted.
  const bool oltre = larghezza > 0 && lunghezza > larghezza;
  f.MostraLunghezzaDescrizione(QStringLiteral("Lung. ") + QString::number(lunghezza) +
                                   QLatin1Char('/') + QString::number(larghezza),
                               oltre);
  // With a width of 40, growing to 41 and then 42 beeps each time; going back to 41 is silent,
  // though still highlighted.
  if (oltre && lunghezza > UltimaLunghezzaDescrizione) platform::Bip();
  UltimaLunghezzaDescrizione = lunghezza;
}

void RicalcolaImportiRighe() {
  const int righe = RigheUsateDettaglio();
  const ContestoRicalcolo contesto = ContestoRicalcoloAttuale();
  bool errore = false;
  // As the call comes first in the ||, one bad row does not stop the rows after it from being
  // recomputed; the errors are reported once, after the loop.
  for (int r = 1; r <= righe; ++r) errore = RicalcolaRigaSenzaAvviso(r, contesto) || errore;
  SegnalaDatiErrati(errore, QString());
  // The flag is read after the loop, so the totals are redrawn only if they are marked as out of
  // date by then.
  AggiornaPannelloDettaglio(TotaliDaAggiornare);
}

VistaStatoBlocco CalcolaStatoBlocco(int tipoBlocco, bool modificabile, int tipo, int scaricato) {
  VistaStatoBlocco v;
  // A lock of type 1 takes precedence over a protected document in the banner text.
  v.bloccati = tipoBlocco == 1;
  if (v.bloccati)
    v.stato = QStringLiteral("--------->  bloccato  <---------");
  else if (!modificabile)
    v.stato = QStringLiteral("<<<Doc. Protetto>>>");
  v.statoVisibile = v.bloccati || !modificabile;
  // The rounding needs type 0 exactly. Type 2 on a document that may change shows neither the
  // banner nor the rounding, and leaves the box title to the checks below.
  v.arrotondamento = tipoBlocco == 0;
  if (v.bloccati)
    v.titoloTotali = QStringLiteral(" Totali BLOCCATI ");
  else if ((tipo == TipoDocFatturaAcquisto || tipo == TipoDocDdtAcquisto) && (scaricato & 1))
    v.titoloTotali = QStringLiteral(" Importi ");
  else
    v.titoloTotali = QStringLiteral(" Modifica Totali ");
  return v;
}

// Reads the lock type and DocModificabileOk at the moment of the call, so it has to run again
// after either of them changes.
void MostraStatoBlocco() {
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  FinestraDettaglio().ApplicaStatoBlocco(
      CalcolaStatoBlocco(t.TpBloccaTot, DocModificabileOk, TipoDocAttivo, t.ScaricatoMag));
}

}  // namespace qo
