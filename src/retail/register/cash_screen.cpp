/*
 * Runs the payment screen of a receipt: it works out total, payments and change, composes the text
 * preview and returns the final amounts. The arithmetic lives in free functions on StatoCassa and
 * ValoriScontrino that use no widgets. Amount commands in the window first take check boxes and
 * codes into Stato with LeggiCampi, call one of these functions, then redraw with MostraStato;
 * typed amounts reach Stato through edit signals. While MostraStato redraws, aggiornando_ holds
 * back handlers that would write into Stato. ApriCassa fills the window, shows it and copies the
 * values out.
 */
#include "retail/register/cash_screen.h"

#include "cashjournal/journal_windows.h"
#include "documents/store/document_records.h"
#include "documents/store/row_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/check_character.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/window_geometry.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "printing/text/result_viewer_window.h"
#include "registry/places/tax_code_window.h"
#include "retail/completion/loyalty_points.h"
#include "retail/register/command_files.h"
#include "warehouse/goods_settings/editor_settings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace qo {

namespace {

double ImportoCampoCassa(const QString& testo) {
  return ValoreImportoScontrino(testo);
}

// Differences of doubles carry a small binary residue: 10.10 - 10.00 is slightly below 0.10.
// Rounding in code 12 removes it before a value is compared or turned into text.
double CentesimiCassa(double valore) {
  return ArrotondaPerCodice(12, true, valore);
}

QString Importo12Cassa(double valore) {
  return FormattaNumero(12, false, CentesimiCassa(valore));
}

// A field rewritten in code 12; a blank field stays blank.
QString Riformatta12Cassa(const QString& testo) {
  // The blank test comes first so that an unused field does not turn into a written zero. The
  // preview and the automatic payment count both treat blank as "not filled in".
  return TestoVuoto(testo) ? QString() : Importo12Cassa(ConvertiReale(testo, 12));
}

// Forces the stored count into 1..3, so 0 counts as 1 and 7 as 3. Loops and indexes built on it
// stay inside the three-element payment arrays even when the incoming values were never set.
int PagamentiInUsoCassa(const ValoriScontrino& v) {
  return std::clamp(v.NumeroPagamenti, 1, 3);
}

// Returns a reference into the state, so the key functions edit the field in place. The Abbuono is
// active in its own mode; otherwise it is the last payment in use.
QString& CampoAttivoCassa(StatoCassa& s) {
  if (s.ModoAbbuono) return s.Valori.Abbuono;
  return s.Valori.Pagamento[std::size_t(IndicePagamentoCorrente(s.Valori))];
}

// payments - Totale to the cent, 0 without payments.
double DifferenzaCassa(const ValoriScontrino& v) {
  // Without payments the result is 0 and not minus the total, so an untouched screen does not show
  // as underpaid. With a total of 12.50 and one payment of 20.00 it is 7.50.
  const double pagamenti = TotalePagamentiCassa(v);
  if (pagamenti == 0) return 0;
  return CentesimiCassa(pagamenti - ImportoCampoCassa(v.Totale));
}

}  // namespace

// The current payment is the last one in use: with two payments the index is 1. The earlier ones
// count as settled, and keys, coins and payment types act on this one.
int IndicePagamentoCorrente(const ValoriScontrino& valori) {
  return PagamentiInUsoCassa(valori) - 1;
}

// Adds up just the payments in use. Text left in a later field, for example after going from three
// payments back to two, stays in the state but does not count.
double TotalePagamentiCassa(const ValoriScontrino& valori) {
  double somma = 0;
  for (int i = 0; i < PagamentiInUsoCassa(valori); ++i)
    somma += ImportoCampoCassa(valori.Pagamento[std::size_t(i)]);
  return somma;
}

// Chooses colours from the difference alone, without looking at any field. The limit of 0.004 lies
// below one cent, so a cent more or less counts while rounding residue does not. Difference 0
// stands both for no payment yet and for exact payment, and the total is red in both cases.
EsitoRicalcoloCassa ColoriRicalcoloCassa(double differenza) {
  EsitoRicalcoloCassa e;
  e.Differenza = differenza;
  if (differenza > 0.004) {
    e.SfondoResto = ColoreRestoPositivo();
  } else if (differenza < -0.004) {
    e.SfondoResto = ColoreRestoNegativo();
    e.RestoRosso = true;
    e.TotaleRosso = true;
  } else {
    e.SfondoResto = ColoreInfoCassa();
    e.TotaleRosso = true;
  }
  return e;
}

// Totale has to be renewed first, because the difference is taken against its text. With Subtotale
// 12.50, Abbuono 0.50 and one payment of 20.00, Totale becomes 12.00 and Resto 8.00. Resto is
// blank, not zero, while the payments add up to 0.
EsitoRicalcoloCassa RicalcolaCassa(ValoriScontrino& v, bool riformatta) {
  v.Totale = Importo12Cassa(ImportoCampoCassa(v.Subtotale) - ImportoCampoCassa(v.Abbuono));
  // Rewriting is left out while someone types, since a half-written amount would change under the
  // cursor. Callers pass true when the payments in use may be brought into their final form.
  if (riformatta) {
    for (int i = 0; i < PagamentiInUsoCassa(v); ++i)
      v.Pagamento[std::size_t(i)] = Riformatta12Cassa(v.Pagamento[std::size_t(i)]);
  }
  const double differenza = DifferenzaCassa(v);
  if (TotalePagamentiCassa(v) != 0)
    v.Resto = FormattaNumero(12, true, differenza);
  else
    v.Resto.clear();
  return ColoriRicalcoloCassa(differenza);
}

// Fills the current payment with what the other payments leave open. With a total of 30.00, a
// first payment of 20.00 and a blank second one, the second becomes 10.00 and the difference 0. A
// total already covered is left alone, so change due to the customer survives.
void SaldoCassa(StatoCassa& s) {
  ValoriScontrino& v = s.Valori;
  // Nothing to do when the payments already cover the total (any change is the Resto): for a
  // sale the payments reach the total, for a return they reach its negative amount.
  const double totale = ImportoCampoCassa(v.Totale);
  const double pagamenti = TotalePagamentiCassa(v);
  const double differenza = CentesimiCassa(pagamenti - totale);
  // The side of the comparison follows the sign of the total: a sale of 10.00 is covered from
  // 10.00 upwards, a return of -10.00 from -10.00 downwards. A total of 0 counts as covered even
  // without any payment.
  const bool coperto =
      (pagamenti != 0 || totale == 0) && (totale >= 0 ? differenza >= -0.004 : differenza <= 0.004);
  if (coperto) return;
  const int corrente = IndicePagamentoCorrente(v);
  // The current amount is removed before recalculating, so that Resto shows what the other
  // payments leave open. Otherwise a partial amount already typed here would reduce the result.
  v.Pagamento[std::size_t(corrente)].clear();
  s.SommaParziale.clear();
  RicalcolaCassa(v, false);
  double importo = ImportoCampoCassa(v.Resto);
  // With a single payment now blank, Resto is blank as well and says nothing about the debt, so
  // the whole total is taken.
  if (PagamentiInUsoCassa(v) == 1 && TestoVuoto(v.Resto)) importo = ImportoCampoCassa(v.Totale);
  // Resto is negative when money is missing, while the payment has to carry the sign of the
  // operation. The amount is made positive and then negated just for a return: a total of -15.00
  // gives a payment of -15.00.
  importo = std::abs(importo);
  if (v.Reso) importo = -importo;
  v.Pagamento[std::size_t(corrente)] = Importo12Cassa(importo);
  RicalcolaCassa(v, true);
}

// Adds the coin or note to what the current payment already holds: 5.00 in the field and a press
// of 1000 cents give 15.00. It acts on the payment even in Abbuono mode, and sets that payment's
// type back to 0.
void PremiMonetaCassa(StatoCassa& s, int centesimi) {
  ValoriScontrino& v = s.Valori;
  const std::size_t corrente = std::size_t(IndicePagamentoCorrente(v));
  const double valore = centesimi / 100.0;
  v.Pagamento[corrente] = Importo12Cassa(ImportoCampoCassa(v.Pagamento[corrente]) + valore);
  v.TipoPagamento[corrente] = 0;
  const QString testo = FormattaNumero(10, false, valore);
  // Keeps the trail of pressed values joined by plus signs, which MostraStato shows as the title
  // of the totals frame. The keys that edit a payment clear it, because the amount is then no
  // longer the sum of those presses.
  s.SommaParziale = s.SommaParziale.isEmpty() ? testo : s.SommaParziale + u'+' + testo;
  RicalcolaCassa(v, true);
}

// Appends the character without checking it, so a comma or minus lands wherever the text ends. The
// recalculation does not reformat, which lets an unfinished amount stay as written until the next
// key.
void TastoCassa(StatoCassa& s, QChar carattere) {
  CampoAttivoCassa(s).append(carattere);
  if (!s.ModoAbbuono) s.SommaParziale.clear();
  RicalcolaCassa(s.Valori, false);
}

// Removes the last character of the active field; on an empty field chop changes nothing. As in
// TastoCassa, a change to a payment invalidates the trail of coin presses.
void CancellaCarattereCassa(StatoCassa& s) {
  CampoAttivoCassa(s).chop(1);
  if (!s.ModoAbbuono) s.SommaParziale.clear();
  RicalcolaCassa(s.Valori, false);
}

// In Abbuono mode the field goes back to the chosen voucher's value instead of becoming blank, so
// clearing a typed discount does not drop the voucher. For a payment, just the current one is
// cleared.
void CancellaCampoCassa(StatoCassa& s) {
  if (s.ModoAbbuono) {
    s.Valori.Abbuono = TestoValoreBuonoScelto(s.Valori.BuonoScelto);
  } else {
    s.Valori.Pagamento[std::size_t(IndicePagamentoCorrente(s.Valori))].clear();
    s.SommaParziale.clear();
  }
  RicalcolaCassa(s.Valori, false);
}

// Empties the three payments, including any not in use, and returns to one payment. The chosen
// voucher survives and its value becomes the Abbuono again; the payment types are not reset.
void AzzeraDatiCassa(StatoCassa& s) {
  for (QString& pagamento : s.Valori.Pagamento) pagamento.clear();
  s.SommaParziale.clear();
  s.Valori.Abbuono = TestoValoreBuonoScelto(s.Valori.BuonoScelto);
  // Also leaves Abbuono mode, so the next key writes into the first payment.
  ImpostaPagamentiCassa(s, 1);
  RicalcolaCassa(s.Valori, false);
}

// Moves the cents of the subtotal into the discount, on top of the discount already there.
// Subtotale 12.37 with Abbuono 1.00 gives Abbuono 1.37 and Totale 11.00. trunc cuts towards zero,
// so for -12.37 the cents are -0.37 and keep the sign of the return.
void AbbuonaCentesimiCassa(StatoCassa& s) {
  const double subtotale = ImportoCampoCassa(s.Valori.Subtotale);
  s.Valori.Abbuono =
      Importo12Cassa(subtotale - std::trunc(subtotale) + ImportoCampoCassa(s.Valori.Abbuono));
  RicalcolaCassa(s.Valori, true);
}

// Replaces the discount with whatever the payments do not cover: Subtotale 12.50 and 12.00 paid
// give Abbuono 0.50, Totale 12.00 and no difference. An earlier discount is not added, and without
// payments the whole subtotal becomes discount.
void AbbuonaCassa(StatoCassa& s) {
  s.Valori.Abbuono =
      Importo12Cassa(ImportoCampoCassa(s.Valori.Subtotale) - TotalePagamentiCassa(s.Valori));
  RicalcolaCassa(s.Valori, true);
}

// Accepts any number and brings it into 1..3. Lowering the count does not erase the later
// payments, so raising it again brings their text back; ScriviBloccoPagamentiCassa clears them
// when the window closes.
void ImpostaPagamentiCassa(StatoCassa& s, int numero) {
  ValoriScontrino& v = s.Valori;
  v.NumeroPagamenti = std::clamp(numero, 1, 3);
  // The payments before the new last one are finished and are rewritten in code 12. The last one
  // is left as typed because it is still being edited.
  for (int i = 0; i < v.NumeroPagamenti - 1; ++i)
    v.Pagamento[std::size_t(i)] = Riformatta12Cassa(v.Pagamento[std::size_t(i)]);
  s.ModoAbbuono = false;
  // The payments in use changed: Resto follows them.
  RicalcolaCassa(v, false);
}

// Sets the type of the current payment, opening a new one first when automatic counting is on and
// the current one is filled. Total 30.00, first payment 20.00 and a press of type 1 with both
// automatic options on: a second payment opens, gets type 1, and SaldoCassa writes 10.00 into it.
// At three payments no other opens and the third one's type is replaced.
void TipoPagamentoCassa(StatoCassa& s, int tipo) {
  ValoriScontrino& v = s.Valori;
  if (s.PagamentoAutomatico) {
    const int n = PagamentiInUsoCassa(v);
    if (n == 1 && !TestoVuoto(v.Pagamento[0]))
      ImpostaPagamentiCassa(s, 2);
    else if (n == 2 && !TestoVuoto(v.Pagamento[1]))
      ImpostaPagamentiCassa(s, 3);
  }
  // The index is read again here because the count may just have grown. Using an index taken
  // before that step would change the type of the payment already filled.
  v.TipoPagamento[std::size_t(IndicePagamentoCorrente(v))] =
      std::clamp(tipo, 0, NumeroTipiPagamento - 1);
  if (s.SaldoAutomatico) SaldoCassa(s);
}

void ModoPagamentoCassa(StatoCassa& s) {
  s.ModoAbbuono = false;
}

// Changes just the flag that CampoAttivoCassa reads. Which field looks active follows at the next
// MostraStato.
void ModoAbbuonoCassa(StatoCassa& s) {
  s.ModoAbbuono = true;
}

// Takes the voucher's number counted from 1, since 0 in BuonoScelto stands for none. Its value
// replaces the Abbuono entirely, including a discount typed by hand.
void ScegliBuonoCassa(StatoCassa& s, int buono) {
  s.Valori.BuonoScelto = buono;
  s.TestoBuonoScelto = TestoBuono(LeggiValoreBuono(buono), LeggiPuntiBuono(buono));
  s.Valori.Abbuono = TestoValoreBuonoScelto(buono);
  RicalcolaCassa(s.Valori, false);
}

// Drops the voucher together with the Abbuono, so a discount typed by hand goes too.
void NessunBuonoCassa(StatoCassa& s) {
  s.Valori.BuonoScelto = 0;
  s.TestoBuonoScelto.clear();
  s.Valori.Abbuono.clear();
  RicalcolaCassa(s.Valori, false);
}

// The warning needs a lottery code and not a single payment in use of type 1 or 2. One such
// payment is enough to silence it, so a receipt split between types 0 and 1 gives no warning.
bool AvvisoLotteriaCassa(const ValoriScontrino& v) {
  if (TestoVuoto(v.CodiceLotteria)) return false;
  for (int i = 0; i < PagamentiInUsoCassa(v); ++i) {
    const int tipo = v.TipoPagamento[std::size_t(i)];
    if (tipo == 1 || tipo == 2) return false;
  }
  return true;
}

// Two conditions meet here: the setting must be on and the register must speak one of the three
// listed dialects. The result is stored in the values, from which the window and the preview read
// it.
bool LotteriaVisibileCassa() {
  return ParametriEditor.LotteriaScontriniOk &&
         (TipoRegistratoreCassa == DialettoXonXoff || TipoRegistratoreCassa == DialettoWinEcrCom ||
          TipoRegistratoreCassa == DialettoRch);
}

// Brings the block into its final form: a count in 1..3 and blank amounts with type 0 beyond it.
// Whoever receives the values then finds no leftovers from payments opened and given up again.
void ScriviBloccoPagamentiCassa(ValoriScontrino& v) {
  v.NumeroPagamenti = PagamentiInUsoCassa(v);
  for (int i = v.NumeroPagamenti; i < 3; ++i) {
    v.Pagamento[std::size_t(i)].clear();
    v.TipoPagamento[std::size_t(i)] = 0;
  }
}

// --- Geometry.

GeometriaTastieraCassa CalcolaTastieraCassa(int larghezza, int altezza) {
  // Two rows of nine keys with a gap of 2, and a print key across both rows at the right. For 530
  // by 114 a key is 50 wide, the rows are 50 and 52 high, and the print key starts at 469, is 55
  // wide and 104 high. It takes the pixels lost in the division by 10.
  GeometriaTastieraCassa g;
  const int k = (larghezza - 30) / 10;
  const int alto = (altezza - 14) / 2;
  const int basso = altezza - alto - 12;
  for (int i = 0; i < 9; ++i) {
    const int x = 1 + i * (k + 2);
    g.Alti[std::size_t(i)] = QRect(x, 6, k, alto);
    g.Bassi[std::size_t(i)] = QRect(x, alto + 8, k, basso);
  }
  const int xStampa = 1 + 9 * (k + 2);
  // From the top of the upper row to the bottom of the lower one.
  g.Stampa = QRect(xStampa, 6, larghezza - 6 - xStampa, alto + 2 + basso);
  return g;
}

GeometriaMoneteCassa CalcolaMoneteCassa(int larghezza, int altezza) {
  // Money buttons stand in three columns of five, then a wider column of six types above four
  // small buttons. For 518 by 215 a money button is 100 by 40, the type column starts at 312 and
  // is 200 wide, each type is 28 high and each small button 48 wide.
  GeometriaMoneteCassa g;
  const int colonna = (larghezza - 18) / 5;
  const int riga = (altezza - 15) / 5;
  const int xColonne[3] = {6, colonna + 8, 2 * colonna + 10};
  // Index c * 5 + r fills one column from top to bottom before the next begins, so index 5 is the
  // top of the second column. The buttons are created in this same order.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 5; ++r)
      g.Monete[std::size_t(c * 5 + r)] = QRect(xColonne[c], 6 + r * (riga + 2), colonna, riga);
  const int xTipi = 3 * colonna + 12;
  const int larghezzaTipi = larghezza - 6 - xTipi;
  const int altezzaTipo = (altezza - 19) / 7;
  for (int i = 0; i < 6; ++i)
    g.Tipi[std::size_t(i)] = QRect(xTipi, 6 + i * (altezzaTipo + 2), larghezzaTipi, altezzaTipo);
  const int yBasso = 6 + 6 * (altezzaTipo + 2);
  // The small buttons end where the last money row ends and not at a height of their own. This
  // evens out the remainders of dividing the panel by 5 on one side and by 7 on the other.
  const int fondoMonete = 6 + 4 * (riga + 2) + riga;
  const int quarto = (larghezzaTipi - 6) / 4;
  for (int i = 0; i < 4; ++i)
    g.Basso[std::size_t(i)] = QRect(xTipi + i * (quarto + 2), yBasso, quarto, fondoMonete - yBasso);
  return g;
}

// The space left by the labels and 16 pixels of margin is shared by six rows. A frame of 190 with
// labels of 32 and 16 gives 126 / 6 = 21. The limits 16 and 90 win in small or large frames, so
// rows can then be taller than the space allows.
int AltezzaRigaBuoniCassa(int altezzaRiquadro, int altezzaEtichette, int altezzaBuonoScelto) {
  return std::clamp((altezzaRiquadro - altezzaEtichette - altezzaBuonoScelto - 16) / 6, 16, 90);
}

// A value under 10 counts as never stored and gives 240. Others are brought into 210..1800, the
// same range done uses when it stores the width, so 50 becomes 210.
int LarghezzaRiepilogoDaSalvata(int salvata) {
  if (salvata < 10) return 240;
  return std::clamp(salvata, 210, 1800);
}

// --- The preview.

namespace {

// Collects the preview's rows in fixed column widths. The four widths have no starting values, so
// they must be set before any method is called; wT is their sum plus the blank before the price.
struct ComposizioneAnteprima {
  int wD, wQ, wP, wT;
  QStringList righe;

  void Tabella(const QString& a, const QString& b, const QString& c) {
    // Just the first text is cut to its column. A quantity or price wider than its column is kept
    // whole and makes the row longer, so no digit is lost.
    righe << a.left(wD).leftJustified(wD) + b.rightJustified(wQ) + u' ' + c.rightJustified(wP);
  }
  void Commento(const QString& testo) {
    QString tenuto;
    for (QChar ch : testo)
      if (ch.unicode() >= 32 && ch.unicode() <= 166) tenuto.append(ch);
    if (TestoVuoto(tenuto)) return;
    righe << AbbreviaDescrizioneScontrino(tenuto, wD);
  }
  void Centrata(const QString& testo) {
    // A text as wide as the receipt or wider goes in uncut. Otherwise an odd remainder falls to
    // the right: 10 characters in a width of 33 get 11 blanks before and 12 after.
    if (testo.size() >= wT) {
      righe << testo;
      return;
    }
    const int sinistra = int(wT - testo.size()) / 2;
    righe << QString(sinistra, u' ') + testo + QString(wT - int(testo.size()) - sinistra, u' ');
  }
  void Punti(const QString& etichetta, double punti) {
    // These rows have no quantity column, so they are shorter than the table rows by wQ.
    righe << etichetta.leftJustified(wD) + u' ' +
                 FormattaNumero(CodFormatoPunti, false, punti).rightJustified(wP);
  }
};

}  // namespace

QStringList ComponiAnteprimaScontrino(const ValoriScontrino& v) {
  return ComponiAnteprimaScontrino(v, AdessoPc());
}

// Takes the date and time as an argument, so one moment can be fixed from outside. The settings
// and the customer's points are still read from shared values, and the receipt values are not
// changed.
QStringList ComponiAnteprimaScontrino(const ValoriScontrino& v, const QDateTime& quando) {
  const RecParametriEditor& p = ParametriEditor;
  ComposizioneAnteprima a;
  // A width of 0 or less in the settings means not set and falls back to the receipt's own row
  // width, 3 and 6. The total width is worked out afterwards from the values in effect.
  a.wD = p.LarghezzaDescrAnteprima > 0 ? p.LarghezzaDescrAnteprima : LarghezzaRigaScontrino();
  a.wQ = p.LarghezzaQtaAnteprima > 0 ? p.LarghezzaQtaAnteprima : 3;
  a.wP = p.LarghezzaPrezzoAnteprima > 0 ? p.LarghezzaPrezzoAnteprima : 6;
  a.wT = a.wD + a.wQ + a.wP + 1;
  const QString trattini = QString(a.wT, u'-');

  if (!TestoVuoto(p.IntestazioneAnteprima)) {
    // The custom heading is one text with rows separated by a bar, of which the first 1001 are
    // used. An empty part still gives a blank row here, while blank company rows in the other
    // branch are skipped.
    const QStringList campi = p.IntestazioneAnteprima.split(u'|');
    for (qsizetype i = 0; i < campi.size() && i < 1001; ++i) a.Centrata(campi[i]);
  } else {
    a.righe << QString();
    for (const QString& riga : RigheIntestazioneDitta)
      if (!TestoVuoto(riga)) a.Centrata(riga.trimmed());
    a.righe << QString() << QString() << QString();
  }

  a.Tabella(QStringLiteral("Descrizione"), QStringLiteral("Qtà"), QStringLiteral("Prezzo"));
  a.Tabella(QString(a.wD, u'-'), QString(a.wQ, u'-'), QString(a.wP, u'-'));
  for (const ARTC& riga : v.Righe) {
    const QString testo = TestoRigaScontrino(&riga);
    // A row without amount or without quantity is printed as plain text, since zeros in the
    // columns would mean nothing to the customer. Commento also filters its characters and
    // shortens it, which Tabella does differently.
    if (riga.Importo3 == 0 || riga.REC.QTA1 == 0)
      a.Commento(testo);
    else
      a.Tabella(testo, FormattaNumero(10, false, riga.REC.QTA1),
                FormattaNumero(12, false, riga.Importo3));
  }
  a.Tabella(QString(a.wD, u'-'), QString(a.wQ, u'-'), QString(a.wP, u'-'));

  // Rewritten in code 12 because the field may still hold an amount as it was typed.
  if (!TestoVuoto(v.Abbuono))
    a.Tabella(QStringLiteral("Abbuono"), QString(), Riformatta12Cassa(v.Abbuono));
  // A return shows its total and nothing else. Payments and change belong to the sale branch.
  if (v.Reso) {
    a.Tabella(QStringLiteral("RESO"), QString(), v.Totale);
  } else {
    a.Tabella(QStringLiteral("Totale"), QString(), v.Totale);
    a.Centrata(trattini);
    a.Commento(QStringLiteral("Pagamento"));
    // Follows the payments in use and passes over blank ones, so a payment opened but never filled
    // leaves no row with an empty amount.
    for (int i = 0; i < PagamentiInUsoCassa(v); ++i) {
      if (TestoVuoto(v.Pagamento[std::size_t(i)])) continue;
      a.Tabella(NomeTipoPagamento(v.TipoPagamento[std::size_t(i)]), QString(),
                v.Pagamento[std::size_t(i)]);
    }
    if (!TestoVuoto(v.Resto)) a.Tabella(QStringLiteral("Resto"), QString(), v.Resto);
  }

  // Looks for the same types 1 and 2 as AvvisoLotteriaCassa. The code is printed just when such a
  // payment exists, which is exactly when the window shows no warning for it.
  bool elettronico = false;
  for (int i = 0; i < PagamentiInUsoCassa(v); ++i) {
    const int tipo = v.TipoPagamento[std::size_t(i)];
    if (tipo == 1 || tipo == 2) elettronico = true;
  }
  if (v.LotteriaVisibile && !TestoVuoto(v.CodiceLotteria) && elettronico) {
    a.righe << QString();
    a.Commento(EtichettaCodiceLotteria(v.CodiceLotteria.trimmed(), a.wD));
  }

  const QString asterischi27(27, u'*');
  if (v.StampaCodiceFiscale && !TestoVuoto(v.CodiceFiscale)) {
    a.righe << QString();
    a.Commento(asterischi27);
    a.Commento(QStringLiteral("  Codice Fiscale Cliente"));
    a.Commento(QStringLiteral("    ") + v.CodiceFiscale);
    a.Commento(asterischi27);
    a.righe << QString();
  }

  // The points block needs the points feature, a customer with a card, a known balance and a tax
  // code. A negative balance leaves it out.
  if (PuntiFedeltaOk && v.ClienteTessera && PuntiCliente >= 0 && !TestoVuoto(v.CodiceFiscale)) {
    const double totale = v.Reso ? 0.0 : ImportoCampoCassa(v.Totale);
    const double punti = v.Reso ? -PuntiDaImporto(std::abs(totale)) : PuntiDaImporto(totale);
    const double usati = v.Reso ? 0.0 : LeggiPuntiBuono(v.BuonoScelto);
    // With no earlier points and none earned there is nothing to tell, so the block is left out.
    if (PuntiCliente > 0 || punti > 0) {
      QStringList stelle;
      for (int i = 0; i < 19; ++i) stelle << QStringLiteral("*");
      const QString righeStelle = stelle.join(u' ');
      a.righe << QString() << QString();
      a.Commento(righeStelle);
      a.Commento(NomeClientePunti);
      a.Commento(QStringLiteral("... ") + v.CodiceFiscale);
      a.righe << QString();
      a.Punti(QStringLiteral("Punti Precedenti"), PuntiCliente);
      a.Punti(QStringLiteral("Punti Scontrino"), punti);
      a.righe << QString();
      // Points spent on the voucher are shown negative and taken off the new balance: 100 before,
      // 12 earned and 50 spent leave 62. Without a voucher cost one total row is enough.
      if (usati != 0) {
        a.Punti(QStringLiteral("Punti Utilizzati"), -usati);
        a.Punti(QStringLiteral("Punti Rimanenti"), punti + PuntiCliente - usati);
      } else {
        a.Punti(QStringLiteral("Totale Punti"), punti + PuntiCliente);
      }
      a.Commento(righeStelle);
      a.righe << QString();
    }
  }

  a.righe << QString() << QString();
  a.Centrata(quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
  a.righe << QString() << QString();
  a.Centrata(trattini);
  return a.righe;
}

// --- The window.

using platform::CreaControllo;

namespace {

// Sets both text roles because edit fields draw with Text and labels with WindowText. Starting
// from the widget's own palette keeps its other colours.
void ColoraCampoCassa(QWidget* campo, const QColor& sfondo, const QColor& testo) {
  QPalette tavolozza = campo->palette();
  tavolozza.setColor(QPalette::Base, sfondo);
  tavolozza.setColor(QPalette::Text, testo);
  tavolozza.setColor(QPalette::WindowText, testo);
  campo->setPalette(tavolozza);
}

QColor TestoFinestraCassa() {
  return QPalette().color(QPalette::WindowText);
}

QColor RossoCassa() {
  return QColor(255, 0, 0);
}

// A key's caption in the largest font, up to the window's, that fits its width: the keys and
// money buttons shrink with the window.
void AdattaCarattereTastoCassa(QPushButton* tasto, const QFont& base) {
  // Keys that show just an icon have no text to measure and keep their font.
  if (tasto->text().isEmpty()) return;
  const int cornice =
      2 * tasto->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tasto) + 4;
  QFont carattere = base;
  // Goes down in half points and stops at the first size that fits. If none fits, the last size
  // tried, just above 5, is used. A base font given in pixels reports -1 here, so the loop does
  // not run and the base font is applied unchanged.
  for (qreal punti = base.pointSizeF(); punti > 5; punti -= 0.5) {
    carattere.setPointSizeF(punti);
    if (QFontMetrics(carattere).horizontalAdvance(tasto->text()) + cornice <= tasto->width()) break;
  }
  tasto->setFont(carattere);
}

// The money buttons' captions.
QString DidascaliaMonetaCassa(int centesimi) {
  // Whole euros from 100 cents upwards: 50000 reads as 500 euros, while 50 stays "50 cent".
  if (centesimi >= 100) return QStringLiteral("€ ") + QString::number(centesimi / 100);
  return QString::number(centesimi) + QStringLiteral(" cent");
}

}  // namespace

// Creates the controls and ties them to the commands, but shows no receipt data. Apri has to
// follow before the window is shown, because it fills the payment type lists and captions and
// makes the first calculation. Object names matter: MostraStato finds the payment labels by
// theirs.
TFormCassa::TFormCassa(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormCassa"));
  QString titolo;
  PrefissoCaption(QStringLiteral("Stampa scontrino"), titolo);
  setWindowTitle(titolo);

  // Left column: summary, totals, parameters.
  Panel_Sinistra = CreaControllo<QWidget>(this, "Panel_Sinistra");
  GroupBox_Riepilogo =
      CreaControllo<QGroupBox>(Panel_Sinistra, "GroupBox_Riepilogo", QStringLiteral(" Riepilogo "));
  Griglia_Riepilogo = new platform::Griglia(GroupBox_Riepilogo, "Griglia_Riepilogo", 4, 2, 1, 0);
  platform::LayoutFinestra(GroupBox_Riepilogo, {Griglia_Riepilogo});
  BitBtn_Cortesia = CreaControllo<QPushButton>(Panel_Sinistra, "BitBtn_Cortesia",
                                               QStringLiteral("Stampa Scontrino Cortesia"));

  GroupBox_Totali = CreaControllo<QGroupBox>(Panel_Sinistra, "GroupBox_Totali", QString());
  // The lambda is called on the spot, so etichetta is the finished label and not a function.
  auto* etichetta = [](QWidget* g, const char* nome, const QString& testo) {
    return CreaControllo<QLabel>(g, nome, testo);
  }(GroupBox_Totali, "Label_Subtotale", QStringLiteral("Subtotale"));
  Edit_Subtotale = CreaControllo<QLineEdit>(GroupBox_Totali, "Edit_Subtotale");
  Edit_Subtotale->setMinimumWidth(90);
  Edit_Subtotale->setMaximumWidth(120);
  Edit_Subtotale->setReadOnly(true);
  auto* labelAbbuono =
      CreaControllo<QLabel>(GroupBox_Totali, "Label_Abbuono", QStringLiteral("Abbuono"));
  Edit_Abbuono = CreaControllo<QLineEdit>(GroupBox_Totali, "Edit_Abbuono");
  Label_Totale = CreaControllo<QLabel>(GroupBox_Totali, "Label_Totale", QStringLiteral("Totale"));
  Edit_Totale = CreaControllo<QLineEdit>(GroupBox_Totali, "Edit_Totale");
  Edit_Totale->setReadOnly(true);
  Label_Resto = CreaControllo<QLabel>(GroupBox_Totali, "Label_Resto", QStringLiteral("   Resto"));
  Edit_Resto = CreaControllo<QLineEdit>(GroupBox_Totali, "Edit_Resto");
  Edit_Resto->setReadOnly(true);
  const QString suggerimentoResto = QStringLiteral("Fare clic per ricalcolare il Resto");
  Label_Resto->setToolTip(suggerimentoResto);
  Edit_Resto->setToolTip(suggerimentoResto);
  Label_Quantita =
      CreaControllo<QLabel>(GroupBox_Totali, "Label_Quantita", QStringLiteral("Quantità totale"));
  auto* griglia = new QGridLayout(GroupBox_Totali);
  griglia->addWidget(etichetta, 0, 0);
  griglia->addWidget(Edit_Subtotale, 0, 1);
  griglia->addWidget(labelAbbuono, 1, 0);
  griglia->addWidget(Edit_Abbuono, 1, 1);
  griglia->addWidget(Label_Totale, 2, 0);
  griglia->addWidget(Edit_Totale, 2, 1);
  griglia->addWidget(Label_Resto, 3, 0);
  griglia->addWidget(Edit_Resto, 3, 1);
  griglia->addWidget(Label_Quantita, 4, 0, 1, 3);
  static const char* const nomiPagamento[3] = {"Edit_Pagamento1", "Edit_Pagamento2",
                                               "Edit_Pagamento3"};
  static const char* const nomiTipo[3] = {"ComboBox_Tipo1", "ComboBox_Tipo2", "ComboBox_Tipo3"};
  static const char* const nomiEtichetta[3] = {"Label_Pagamento1", "Label_Pagamento2",
                                               "Label_Pagamento3"};
  for (int i = 0; i < 3; ++i) {
    auto* l = CreaControllo<QLabel>(GroupBox_Totali, nomiEtichetta[i],
                                    QStringLiteral("Pagamento %1").arg(i + 1));
    Edit_Pagamento[std::size_t(i)] = CreaControllo<QLineEdit>(GroupBox_Totali, nomiPagamento[i]);
    ComboBox_Tipo[std::size_t(i)] = CreaControllo<QComboBox>(GroupBox_Totali, nomiTipo[i]);
    griglia->addWidget(l, 5 + i, 0);
    griglia->addWidget(Edit_Pagamento[std::size_t(i)], 5 + i, 1);
    griglia->addWidget(ComboBox_Tipo[std::size_t(i)], 5 + i, 2);
  }
  CheckBox_CodiceFiscale = CreaControllo<QCheckBox>(GroupBox_Totali, "CheckBox_CodiceFiscale",
                                                    QStringLiteral("Stampa Codice Fiscale"));
  Edit_CodiceFiscale = CreaControllo<QLineEdit>(GroupBox_Totali, "Edit_CodiceFiscale");
  SpeedButton_CodiceFiscale = CreaControllo<QPushButton>(
      GroupBox_Totali, "SpeedButton_CodiceFiscale", QStringLiteral("..."));
  SpeedButton_CodiceFiscale->setToolTip(QStringLiteral("Consente di generare il Codice Fiscale"));
  CheckBox_Chiudi = CreaControllo<QCheckBox>(GroupBox_Totali, "CheckBox_Chiudi",
                                             QStringLiteral("Chiudi lo scontrino"));
  Label_Lotteria =
      CreaControllo<QLabel>(GroupBox_Totali, "Label_Lotteria", QStringLiteral("Codice Lotteria"));
  Edit_Lotteria = CreaControllo<QLineEdit>(GroupBox_Totali, "Edit_Lotteria");
  Label_AttenzioneLotteria = CreaControllo<QLabel>(GroupBox_Totali, "Label_AttenzioneLotteria",
                                                   QStringLiteral("<<< Attenzione!!!"));
  Label_AttenzioneLotteria->setToolTip(
      QStringLiteral("Codice Lotteria non utilizzato se non si effettua un pagamento elettronico"));
  griglia->addWidget(CheckBox_CodiceFiscale, 8, 0, 1, 3);
  griglia->addWidget(Edit_CodiceFiscale, 9, 0, 1, 2);
  griglia->addWidget(SpeedButton_CodiceFiscale, 9, 2);
  griglia->addWidget(CheckBox_Chiudi, 10, 0, 1, 3);
  griglia->addWidget(Label_Lotteria, 11, 0);
  griglia->addWidget(Edit_Lotteria, 11, 1);
  griglia->addWidget(Label_AttenzioneLotteria, 11, 2);

  GroupBox_Parametri =
      CreaControllo<QGroupBox>(Panel_Sinistra, "GroupBox_Parametri", QStringLiteral(" Parametri "));
  CheckBox_Scarica = CreaControllo<QCheckBox>(GroupBox_Parametri, "CheckBox_Scarica",
                                              QStringLiteral("Scarica magazzino"));
  CheckBox_SoloReparto = CreaControllo<QCheckBox>(GroupBox_Parametri, "CheckBox_SoloReparto",
                                                  QStringLiteral("St. solo totale reparto"));
  CheckBox_Touch = CreaControllo<QCheckBox>(GroupBox_Parametri, "CheckBox_Touch",
                                            QStringLiteral("Vis. da Touch-screen"));
  CheckBox_PagamentoAut = CreaControllo<QCheckBox>(GroupBox_Parametri, "CheckBox_PagamentoAut",
                                                   QStringLiteral("Pagamento aut."));
  CheckBox_PagamentoAut->setToolTip(
      QStringLiteral("Rilevamento automatico del numero dei pagamenti"));
  CheckBox_SaldoAut = CreaControllo<QCheckBox>(GroupBox_Parametri, "CheckBox_SaldoAut",
                                               QStringLiteral("Saldo automat."));
  CheckBox_SaldoAut->setToolTip(
      QStringLiteral("Imposta il pagamento a saldo, senza \"Resto\", in modo automatico"));
  auto* grigliaParametri = new QGridLayout(GroupBox_Parametri);
  grigliaParametri->addWidget(CheckBox_Scarica, 0, 0);
  grigliaParametri->addWidget(CheckBox_SoloReparto, 1, 0);
  grigliaParametri->addWidget(CheckBox_Touch, 2, 0);
  grigliaParametri->addWidget(CheckBox_PagamentoAut, 3, 0);
  grigliaParametri->addWidget(CheckBox_SaldoAut, 4, 0);
  platform::LayoutFinestra(
      Panel_Sinistra, {GroupBox_Riepilogo, BitBtn_Cortesia, GroupBox_Totali, GroupBox_Parametri});

  // Right: points frame, money panel, keypad.
  auto* destra = CreaControllo<QWidget>(this, "Panel_Destra");
  GroupBox_Tessera =
      CreaControllo<QGroupBox>(destra, "GroupBox_Tessera", QStringLiteral(" Tessera Punti "));
  Label_Cliente = CreaControllo<QLabel>(GroupBox_Tessera, "Label_Cliente", QString());
  Label_Punti = CreaControllo<QLabel>(GroupBox_Tessera, "Label_Punti", QString());
  Label_BuonoScelto = CreaControllo<QLabel>(GroupBox_Tessera, "Label_BuonoScelto", QString());
  static const char* const nomiBuono[5] = {"Button_Buono1", "Button_Buono2", "Button_Buono3",
                                           "Button_Buono4", "Button_Buono5"};
  for (int i = 0; i < 5; ++i) {
    Button_Buono[std::size_t(i)] = CreaControllo<QPushButton>(GroupBox_Tessera, nomiBuono[i]);
    // Voucher numbers start at 1 while the array starts at 0, hence i + 1.
    connect(Button_Buono[std::size_t(i)], &QPushButton::clicked, this,
            [this, i] { BuonoClick(i + 1); });
  }
  Button_NessunBuono = CreaControllo<QPushButton>(GroupBox_Tessera, "Button_NessunBuono",
                                                  QStringLiteral("Non utilizzare buoni sconto"));
  Panel_Monete = CreaControllo<QWidget>(destra, "Panel_Monete");
  Panel_Monete->setMinimumHeight(200);
  static const char* const nomiMoneta[15] = {
      "Button_Moneta50000", "Button_Moneta20000", "Button_Moneta10000", "Button_Moneta5000",
      "Button_Moneta2000",  "Button_Moneta1000",  "Button_Moneta500",   "Button_Moneta200",
      "Button_Moneta100",   "Button_Moneta50",    "Button_Moneta20",    "Button_Moneta10",
      "Button_Moneta5",     "Button_Moneta2",     "Button_Moneta1"};
  // Name and value are paired by position, and CalcolaMoneteCassa places the button by the same
  // position. A change in the order of one list has to be made in the other too.
  for (std::size_t i = 0; i < 15; ++i) {
    const int centesimi = ValoriMoneteCassa[i];
    Button_Moneta[i] =
        CreaControllo<QPushButton>(Panel_Monete, nomiMoneta[i], DidascaliaMonetaCassa(centesimi));
    Button_Moneta[i]->setProperty("centesimi", centesimi);
    connect(Button_Moneta[i], &QPushButton::clicked, this,
            [this, centesimi] { MonetaClick(centesimi); });
  }
  static const char* const nomiTipoPulsante[6] = {"Button_Tipo0", "Button_Tipo1", "Button_Tipo2",
                                                  "Button_Tipo3", "Button_Tipo4", "Button_Tipo5"};
  for (int i = 0; i < 6; ++i) {
    Button_Tipo[std::size_t(i)] = CreaControllo<QPushButton>(Panel_Monete, nomiTipoPulsante[i]);
    connect(Button_Tipo[std::size_t(i)], &QPushButton::clicked, this,
            [this, i] { TipoPagamentoClick(i); });
  }
  Button_1p = CreaControllo<QPushButton>(Panel_Monete, "Button_1p", QStringLiteral("1 p"));
  Button_2p = CreaControllo<QPushButton>(Panel_Monete, "Button_2p", QStringLiteral("2 p"));
  Button_3p = CreaControllo<QPushButton>(Panel_Monete, "Button_3p", QStringLiteral("3 p"));
  Button_Abbuona =
      CreaControllo<QPushButton>(Panel_Monete, "Button_Abbuona", QStringLiteral("Abbuona"));
  Button_Abbuona->setToolTip(QStringLiteral("Abbuona la rimanente parte del totale"));

  Panel_Tastiera = CreaControllo<QWidget>(destra, "Panel_Tastiera");
  Panel_Tastiera->setMinimumHeight(110);
  static const char* const nomiCifra[10] = {
      "Button_Cifra0", "Button_Cifra1", "Button_Cifra2", "Button_Cifra3", "Button_Cifra4",
      "Button_Cifra5", "Button_Cifra6", "Button_Cifra7", "Button_Cifra8", "Button_Cifra9"};
  for (int i = 0; i < 10; ++i) {
    Button_Cifra[std::size_t(i)] =
        CreaControllo<QPushButton>(Panel_Tastiera, nomiCifra[i], QString::number(i));
    Button_Cifra[std::size_t(i)]->setProperty("cifra", i);
    const QChar cifra = QChar(u'0' + i);
    connect(Button_Cifra[std::size_t(i)], &QPushButton::clicked, this,
            [this, cifra] { TastoClick(cifra); });
  }
  Button_Centesimi =
      CreaControllo<QPushButton>(Panel_Tastiera, "Button_Centesimi", QStringLiteral(",12"));
  // The system's hint read "Abbona": corrected.
  Button_Centesimi->setToolTip(QStringLiteral("Abbuona i centesimi"));
  Button_Virgola =
      CreaControllo<QPushButton>(Panel_Tastiera, "Button_Virgola", QStringLiteral(","));
  Button_CancellaCarattere = CreaControllo<QPushButton>(Panel_Tastiera, "Button_CancellaCarattere");
  Button_CancellaCarattere->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  Button_CancellaCampo =
      CreaControllo<QPushButton>(Panel_Tastiera, "Button_CancellaCampo", QStringLiteral("C"));
  Button_AzzeraTutto =
      CreaControllo<QPushButton>(Panel_Tastiera, "Button_AzzeraTutto", QStringLiteral("CA"));
  Button_Meno = CreaControllo<QPushButton>(Panel_Tastiera, "Button_Meno", QStringLiteral("-"));
  Button_Anteprima = CreaControllo<QPushButton>(Panel_Tastiera, "Button_Anteprima");
  Button_Anteprima->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  Button_Anteprima->setToolTip(QStringLiteral("Anteprima di Stampa"));
  Button_Uguale = CreaControllo<QPushButton>(Panel_Tastiera, "Button_Uguale", QStringLiteral("="));
  Button_Stampa =
      CreaControllo<QPushButton>(Panel_Tastiera, "Button_Stampa", QStringLiteral("Stampa"));
  Button_Stampa->setToolTip(QStringLiteral("Stampa lo scontrino"));
  auto* colonnaDestra =
      platform::LayoutFinestra(destra, {GroupBox_Tessera, Panel_Monete, Panel_Tastiera});
  // The stretch numbers refer to the order in the layout just built: points frame, money panel,
  // keypad. Extra height goes to them as 2 : 3 : 2.
  colonnaDestra->setStretch(0, 2);
  colonnaDestra->setStretch(1, 3);
  colonnaDestra->setStretch(2, 2);
  GroupBox_Tessera->setMinimumHeight(190);

  // Never shown: it is a holder for the preview text on its way to the viewer.
  Memo1 = CreaControllo<QPlainTextEdit>(this, "Memo1");
  Memo1->setVisible(false);

  Splitter1 = CreaControllo<QSplitter>(this, "Splitter1");
  Splitter1->addWidget(Panel_Sinistra);
  Splitter1->addWidget(destra);
  // Stretch 0 on the left and 1 on the right let the right side take the extra width when the
  // window grows, so the summary keeps the width the person chose.
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setChildrenCollapsible(false);
  auto* colonna = platform::LayoutFinestra(this, {Splitter1, Memo1});

  // Menu.
  auto* barra = CreaControllo<QMenuBar>(this, "MainMenu1");
  colonna->setMenuBar(barra);
  QMenu* menuCassa = barra->addMenu(QStringLiteral("Cassa"));
  menuCassa->setObjectName(QStringLiteral("Menu_Cassa"));
  platform::VoceMenu(menuCassa, "MenuItem_Stampa", QStringLiteral("Stampa Scontrino"), "F12",
                     [this] { TastoStampaClick(); });
  MenuItem_ChiusuraCassa = platform::VoceMenu(menuCassa, "MenuItem_ChiusuraCassa",
                                              QStringLiteral("Chiusura Cassa giornaliera"), nullptr,
                                              [this] { ChiusuraCassaClick(); });
  platform::VoceMenu(menuCassa, "MenuItem_SchedaPrimaNota", QStringLiteral("Scheda di Prima Nota"),
                     nullptr, [this] { SchedaPrimaNotaClick(); });
  menuCassa->addSeparator();
  platform::VoceMenu(menuCassa, "MenuItem_Esci", QStringLiteral("Esci"), "Ctrl+E",
                     [this] { reject(); });
  QMenu* menuPagamenti = barra->addMenu(QStringLiteral("Pagamenti"));
  menuPagamenti->setObjectName(QStringLiteral("Menu_Pagamenti"));
  static const char* const nomiVoceTipo[6] = {"MenuItem_p0", "MenuItem_p1", "MenuItem_p2",
                                              "MenuItem_p3", "MenuItem_p4", "MenuItem_p5"};
  static const char* const tastiTipo[6] = {"F2", "F3", "F4", "F5", "F6", "F7"};
  // The function keys run the same command as the type buttons. The texts are still empty here and
  // are copied from the buttons in Apri.
  for (int i = 0; i < 6; ++i)
    MenuItem_p[std::size_t(i)] =
        platform::VoceMenu(menuPagamenti, nomiVoceTipo[i], QString(), tastiTipo[i],
                           [this, i] { TipoPagamentoClick(i); });
  menuPagamenti->addSeparator();
  platform::VoceMenu(menuPagamenti, "MenuItem_Saldo", QStringLiteral("a Saldo"), "F9",
                     [this] { TastoUgualeClick(); });
  platform::VoceMenu(menuPagamenti, "MenuItem_Abbuona", QStringLiteral("Abbuona"), nullptr,
                     [this] { AbbuonaClick(); });
  menuPagamenti->addSeparator();
  MenuItem_Uno = platform::VoceMenu(menuPagamenti, "MenuItem_Uno", QStringLiteral("Uno (1)"),
                                    nullptr, [this] { NumeroPagamentiClick(1); });
  MenuItem_Due = platform::VoceMenu(menuPagamenti, "MenuItem_Due", QStringLiteral("Due  (2)"),
                                    nullptr, [this] { NumeroPagamentiClick(2); });
  MenuItem_Tre = platform::VoceMenu(menuPagamenti, "MenuItem_Tre", QStringLiteral("Tre    (3)"),
                                    nullptr, [this] { NumeroPagamentiClick(3); });
  QMenu* menuDati = barra->addMenu(QStringLiteral("Dati"));
  menuDati->setObjectName(QStringLiteral("Menu_Dati"));
  platform::VoceMenu(menuDati, "MenuItem_CancellaDato", QStringLiteral("Cancella singolo dato"),
                     "Ctrl+D", [this] { CancellaCampoClick(); });
  platform::VoceMenu(menuDati, "MenuItem_AzzeraDati", QStringLiteral("Azzera tutti i dati"),
                     "Ctrl+A", [this] { AzzeraTuttoClick(); });
  MenuItem_GeneraCodiceFiscale = platform::VoceMenu(
      menuDati, "MenuItem_GeneraCodiceFiscale", QStringLiteral("Genera Codice Fiscale"), nullptr,
      [this] { GeneraCodiceFiscaleClick(); });
  Menu_Registratore = barra->addMenu(QString());
  Menu_Registratore->setObjectName(QStringLiteral("Menu_Registratore"));

  // Commands.
  connect(Button_Centesimi, &QPushButton::clicked, this, &TFormCassa::CentesimiClick);
  connect(Button_Virgola, &QPushButton::clicked, this, [this] { TastoClick(u','); });
  connect(Button_Meno, &QPushButton::clicked, this, [this] { TastoClick(u'-'); });
  connect(Button_CancellaCarattere, &QPushButton::clicked, this,
          &TFormCassa::CancellaCarattereClick);
  connect(Button_CancellaCampo, &QPushButton::clicked, this, &TFormCassa::CancellaCampoClick);
  connect(Button_AzzeraTutto, &QPushButton::clicked, this, &TFormCassa::AzzeraTuttoClick);
  connect(Button_Anteprima, &QPushButton::clicked, this, &TFormCassa::TastoAnteprimaClick);
  connect(Button_Uguale, &QPushButton::clicked, this, &TFormCassa::TastoUgualeClick);
  connect(Button_Stampa, &QPushButton::clicked, this, &TFormCassa::TastoStampaClick);
  connect(Button_1p, &QPushButton::clicked, this, [this] { NumeroPagamentiClick(1); });
  connect(Button_2p, &QPushButton::clicked, this, [this] { NumeroPagamentiClick(2); });
  connect(Button_3p, &QPushButton::clicked, this, [this] { NumeroPagamentiClick(3); });
  connect(Button_Abbuona, &QPushButton::clicked, this, &TFormCassa::AbbuonaClick);
  connect(Button_NessunBuono, &QPushButton::clicked, this, &TFormCassa::NessunBuonoClick);
  connect(BitBtn_Cortesia, &QPushButton::clicked, this, &TFormCassa::CortesiaClick);
  connect(SpeedButton_CodiceFiscale, &QPushButton::clicked, this,
          &TFormCassa::GeneraCodiceFiscaleClick);
  connect(CheckBox_CodiceFiscale, &QCheckBox::clicked, this, &TFormCassa::CodiceFiscaleClick);
  // Writes without looking at aggiornando_, which does no harm: during a redraw the box is set
  // from this very value.
  connect(CheckBox_PagamentoAut, &QCheckBox::toggled, this,
          [this](bool s) { Stato.PagamentoAutomatico = s; });
  connect(CheckBox_SaldoAut, &QCheckBox::toggled, this,
          [this](bool s) { Stato.SaldoAutomatico = s; });
  // textEdited comes just from the person's typing and not from setText, so the redraw that
  // follows does not lead back here. No reformatting takes place while the amount is being
  // written.
  connect(Edit_Abbuono, &QLineEdit::textEdited, this, [this](const QString& t) {
    Stato.Valori.Abbuono = t;
    Ricalcola(false);
  });
  // Leaving the Abbuono rewrites it in code 12 and keeps it the active field.
  connect(Edit_Abbuono, &QLineEdit::editingFinished, this, &TFormCassa::UscitaAbbuono);
  Edit_Abbuono->installEventFilter(this);
  for (std::size_t i = 0; i < 3; ++i) {
    Edit_Pagamento[i]->installEventFilter(this);
    connect(Edit_Pagamento[i], &QLineEdit::textEdited, this, [this, i](const QString& t) {
      Stato.Valori.Pagamento[i] = t;
      Ricalcola(false);
    });
    connect(Edit_Pagamento[i], &QLineEdit::editingFinished, this, [this, i] {
      // A redraw can hide the field that has the focus, and the lost focus ends its editing.
      // Without this test that would start a second calculation in the middle of the first.
      if (aggiornando_) return;
      Stato.Valori.Pagamento[i] = Riformatta12Cassa(Edit_Pagamento[i]->text());
      Ricalcola(false);
    });
    // This signal also comes when the program fills or sets the list, and with -1 when it is
    // cleared. Both cases must not reach the stored type, where -1 would become an index.
    connect(ComboBox_Tipo[i], &QComboBox::currentIndexChanged, this, [this, i](int indice) {
      if (aggiornando_ || indice < 0) return;
      Stato.Valori.TipoPagamento[i] = indice;
      ColoriLotteria();
    });
  }
  connect(Edit_Lotteria, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (aggiornando_) return;
    Stato.Valori.CodiceLotteria = t;
    ColoriLotteria();
  });
  connect(Edit_CodiceFiscale, &QLineEdit::textChanged, this,
          [this](const QString& t) { Stato.Valori.CodiceFiscale = t; });
  // The keys and money buttons never take the focus: the field being written keeps it.
  for (QWidget* pannello : {Panel_Tastiera, Panel_Monete})
    for (QPushButton* tasto : pannello->findChildren<QPushButton*>())
      tasto->setFocusPolicy(Qt::NoFocus);
  connect(Splitter1, &QSplitter::splitterMoved, this,
          [this] { AdattaColonneAuto(*Griglia_Riepilogo); });
  // These widgets are watched for two reasons: a click on the Resto recalculates, and a new size
  // of the three panels places their buttons again.
  Label_Resto->installEventFilter(this);
  Edit_Resto->installEventFilter(this);
  Panel_Tastiera->installEventFilter(this);
  Panel_Monete->installEventFilter(this);
  GroupBox_Tessera->installEventFilter(this);

  for (QLineEdit* campo : {Edit_Abbuono, Edit_Totale, Edit_Resto, Edit_Pagamento[0],
                           Edit_Pagamento[1], Edit_Pagamento[2]}) {
    campo->setMinimumWidth(90);
    campo->setMaximumWidth(120);
  }
  resize(1000, 720);
}

// Starts from a fresh state with a copy of the receipt's values, so nothing from an earlier use
// remains. The caller's own values stay untouched until ApriCassa copies the result back.
void TFormCassa::Apri(const ValoriScontrino& valori) {
  Stato = StatoCassa();
  Stato.Valori = valori;
  ValoriScontrino& v = Stato.Valori;
  // The grid: every cell of the receipt's summary, the first list its heading.
  QList<QStringList> celle = GrigliaRiepilogoScontrino(v);
  // The heading row of the receipt's grid, when the cells come without it.
  if (celle.isEmpty() || celle.first().value(0) != QStringLiteral("N"))
    celle.prepend(
        {QStringLiteral("N"),
         StampaScontrinoCodDesc == 1 ? QStringLiteral("Codice") : QStringLiteral("Descrizione"),
         QStringLiteral("Q.tà"), QStringLiteral("Prezzo")});
  // At least four columns, more when some row is longer, so no cell falls outside the grid.
  int colonne = 4;
  for (const QStringList& riga : celle) colonne = std::max(colonne, int(riga.size()));
  Griglia_Riepilogo->setColumnCount(colonne);
  // Two rows at least, because the current cell is placed on row 1 below and a receipt without
  // rows has just its heading.
  Griglia_Riepilogo->setRowCount(std::max(2, int(celle.size())));
  for (int r = 0; r < celle.size(); ++r) Griglia_Riepilogo->Modello().ImpostaRiga(r, celle[r]);
  Griglia_Riepilogo->setCurrentCell(1, 0);
  v.NumeroPagamenti = std::clamp(v.NumeroPagamenti, 1, 3);
  Button_1p->setVisible(true);
  Button_2p->setVisible(true);
  Button_3p->setVisible(true);
  GroupBox_Tessera->setVisible(PuntiFedeltaOk && v.ClienteTessera && !v.Reso);
  if (v.BuonoScelto > 0)
    Stato.TestoBuonoScelto =
        TestoBuono(LeggiValoreBuono(v.BuonoScelto), LeggiPuntiBuono(v.BuonoScelto));
  RiempiTessera();
  GroupBox_Riepilogo->setTitle(v.DidascaliaRiepilogo);
  Label_Quantita->setText(v.DidascaliaRiepilogo);
  // Adding the first entry to an empty list selects it and sends index 0. Without the flag this
  // would overwrite the receipt's payment types with 0 before they were ever shown.
  aggiornando_ = true;
  for (std::size_t i = 0; i < 3; ++i) {
    ComboBox_Tipo[i]->clear();
    for (int t = 0; t < NumeroTipiPagamento; ++t)
      ComboBox_Tipo[i]->addItem(NomeTipoPagamentoPers(t));
  }
  aggiornando_ = false;
  for (int t = 0; t < NumeroTipiPagamento; ++t) {
    Button_Tipo[std::size_t(t)]->setText(NomeTipoPagamentoPers(t));
    MenuItem_p[std::size_t(t)]->setText(Button_Tipo[std::size_t(t)]->text());
  }
  // MostraStato uses these numbers as list positions, so they must lie within the types just
  // added.
  for (int& tipo : v.TipoPagamento) tipo = std::clamp(tipo, 0, NumeroTipiPagamento - 1);
  Stato.ModoAbbuono = false;
  Stato.SommaParziale.clear();
  Menu_Registratore->setTitle(NomeRegistratoreScontrino());
  MenuItem_ChiusuraCassa->setVisible(TipoRegistratoreCassa == DialettoRch);
  Stato.PagamentoAutomatico = CassaPagamentoAutoOk;
  Stato.SaldoAutomatico = CassaSaldoAutoOk;
  v.LotteriaVisibile = LotteriaVisibileCassa();
  // Comes last because it redraws from the finished state. Until then the check boxes do not show
  // the receipt, and a LeggiCampi would read their starting values over the right ones.
  Ricalcola(true);
}

// Takes over check boxes, tax code and lottery code, but no amounts: those already reach Stato
// through their edit signals. That is why it can run again after SaldoCassa without undoing the
// amount just written.
void TFormCassa::LeggiCampi() {
  ValoriScontrino& v = Stato.Valori;
  v.CodiceFiscale = Edit_CodiceFiscale->text();
  v.CodiceLotteria = Edit_Lotteria->text();
  v.StampaCodiceFiscale = CheckBox_CodiceFiscale->isChecked();
  v.ChiudiScontrino = CheckBox_Chiudi->isChecked();
  v.ScaricaMagazzino = CheckBox_Scarica->isChecked();
  v.SoloTotaleReparto = CheckBox_SoloReparto->isChecked();
  v.VisualizzaTouch = CheckBox_Touch->isChecked();
  Stato.PagamentoAutomatico = CheckBox_PagamentoAut->isChecked();
  Stato.SaldoAutomatico = CheckBox_SaldoAut->isChecked();
}

// Draws the whole window from Stato and calculates no amounts itself. Commands that change the
// state call it afterwards; skipping it would let the next LeggiCampi read outdated boxes back.
void TFormCassa::MostraStato() {
  aggiornando_ = true;
  const ValoriScontrino& v = Stato.Valori;
  auto poni = [](QLineEdit* campo, const QString& testo) {
    // Setting a text moves the cursor to the end. Leaving an equal text alone lets the person go
    // on typing in the middle of an amount.
    if (campo->text() != testo) campo->setText(testo);
  };
  poni(Edit_Subtotale, v.Subtotale);
  poni(Edit_Abbuono, v.Abbuono);
  poni(Edit_Totale, v.Totale);
  poni(Edit_Resto, v.Resto);
  poni(Edit_CodiceFiscale, v.CodiceFiscale);
  poni(Edit_Lotteria, v.CodiceLotteria);
  CheckBox_CodiceFiscale->setChecked(v.StampaCodiceFiscale);
  CheckBox_Chiudi->setChecked(v.ChiudiScontrino);
  CheckBox_Scarica->setChecked(v.ScaricaMagazzino);
  CheckBox_SoloReparto->setChecked(v.SoloTotaleReparto);
  CheckBox_Touch->setChecked(v.VisualizzaTouch);
  CheckBox_PagamentoAut->setChecked(Stato.PagamentoAutomatico);
  CheckBox_SaldoAut->setChecked(Stato.SaldoAutomatico);
  GroupBox_Totali->setTitle(Stato.SommaParziale);

  const int n = std::clamp(v.NumeroPagamenti, 1, 3);
  const int corrente = n - 1;
  for (int i = 0; i < 3; ++i) {
    QLineEdit* campo = Edit_Pagamento[std::size_t(i)];
    poni(campo, v.Pagamento[std::size_t(i)]);
    ComboBox_Tipo[std::size_t(i)]->setCurrentIndex(v.TipoPagamento[std::size_t(i)]);
    const bool visibile = i < n;
    campo->setVisible(visibile);
    ComboBox_Tipo[std::size_t(i)]->setVisible(visibile);
    if (QWidget* etichetta =
            GroupBox_Totali->findChild<QLabel*>(QStringLiteral("Label_Pagamento%1").arg(i + 1)))
      etichetta->setVisible(visibile);
    // One field at a time counts as active: the current payment, or the Abbuono in its mode. The
    // other payments are made read-only and take the grey of mere information fields or whatever
    // ColoreInfoCassa gives.
    const bool attivo = !Stato.ModoAbbuono && i == corrente;
    campo->setReadOnly(!attivo);
    ColoraCampoCassa(campo, attivo ? QColor(Qt::white) : ColoreInfoCassa(), TestoFinestraCassa());
  }
  ColoraCampoCassa(Edit_Abbuono, Stato.ModoAbbuono ? QColor(Qt::white) : ColoreInfoCassa(),
                   TestoFinestraCassa());
  // The number of payments moves by one step: from 1 or 3 just to 2, from 2 to either side.
  // Buttons and menu entries follow the same rule.
  Button_1p->setEnabled(n == 2);
  Button_3p->setEnabled(n == 2);
  Button_2p->setEnabled(n != 2);
  MenuItem_Uno->setEnabled(n == 2);
  MenuItem_Tre->setEnabled(n == 2);
  MenuItem_Due->setEnabled(n != 2);

  // Works the colours out again from the stored values, so a redraw without a preceding
  // calculation shows them correctly too.
  const EsitoRicalcoloCassa e = ColoriRicalcoloCassa(DifferenzaCassa(v));
  const QColor rossoResto = e.RestoRosso ? RossoCassa() : TestoFinestraCassa();
  const QColor rossoTotale = e.TotaleRosso ? RossoCassa() : TestoFinestraCassa();
  ColoraCampoCassa(Edit_Resto, e.SfondoResto, rossoResto);
  ColoraCampoCassa(Label_Resto, e.SfondoResto, rossoResto);
  ColoraCampoCassa(Edit_Totale, ColoreInfoCassa(), rossoTotale);
  ColoraCampoCassa(Label_Totale, Label_Totale->palette().color(QPalette::Base), rossoTotale);
  Label_BuonoScelto->setText(Stato.TestoBuonoScelto);
  aggiornando_ = false;
  // Must follow the loading of the boxes above, because it looks at the check box and not at
  // Stato.
  VisibilitaCodiceFiscale();
  ColoriLotteria();
}

// Both the end of editing and the loss of focus lead here, so one exit may run it twice. The flag
// keeps out calls caused by a redraw.
void TFormCassa::UscitaAbbuono() {
  if (aggiornando_) return;
  Stato.Valori.Abbuono = Riformatta12Cassa(Edit_Abbuono->text());
  ModoAbbuonoCassa(Stato);
  Ricalcola(false);
}

// Calculates and redraws in one step, for changes coming from the fields. During a redraw it does
// nothing, which stops a signal from starting the cycle again.
void TFormCassa::Ricalcola(bool riformatta) {
  if (aggiornando_) return;
  RicalcolaCassa(Stato.Valori, riformatta);
  MostraStato();
}

// The warning needs the lottery fields to be visible, so a code kept from before raises none when
// the register does not support it. Called alone when a code or a type changes, since no amount
// depends on them.
void TFormCassa::ColoriLotteria() {
  const bool visibile = Stato.Valori.LotteriaVisibile;
  Label_Lotteria->setVisible(visibile);
  Edit_Lotteria->setVisible(visibile);
  const bool avviso = visibile && AvvisoLotteriaCassa(Stato.Valori);
  Label_AttenzioneLotteria->setVisible(avviso);
  ColoraCampoCassa(Edit_Lotteria, avviso ? ColoreAvvisoLotteria() : QColor(Qt::white),
                   TestoFinestraCassa());
  ColoraCampoCassa(Label_Lotteria, QColor(Qt::white), avviso ? RossoCassa() : TestoFinestraCassa());
  ColoraCampoCassa(Label_AttenzioneLotteria, QColor(Qt::white), RossoCassa());
}

void TFormCassa::VisibilitaCodiceFiscale() {
  const bool visibile = CheckBox_CodiceFiscale->isChecked();
  Edit_CodiceFiscale->setVisible(visibile);
  SpeedButton_CodiceFiscale->setVisible(visibile);
  MenuItem_GeneraCodiceFiscale->setVisible(visibile);
}

// Offers the vouchers the customer's points allow, and the button for none just when at least one
// is offered. It has to run again after each change of BuonoScelto, because the label's colour
// depends on it. The colour table has five entries, so NumeroBuoni may not exceed 5.
void TFormCassa::RiempiTessera() {
  Label_Cliente->setText(NomeClientePunti);
  Label_Punti->setText(QStringLiteral("Punti: ") +
                       FormattaNumero(CodFormatoPunti, false, PuntiCliente));
  // Each voucher keeps a colour of its own; the chosen voucher's label takes it.
  static constexpr QRgb coloriBuoni[5] = {qRgb(0, 128, 0), qRgb(0, 0, 160), qRgb(128, 0, 128),
                                          qRgb(160, 80, 0), qRgb(160, 0, 0)};
  bool qualcuno = false;
  for (int i = 1; i <= NumeroBuoni; ++i) {
    QPushButton* b = Button_Buono[std::size_t(i - 1)];
    const bool disponibile = BuonoDisponibile(LeggiPuntiBuono(i), PuntiCliente);
    b->setVisible(disponibile);
    b->setText(TestoBuono(LeggiValoreBuono(i), LeggiPuntiBuono(i)));
    ColoraCampoCassa(b, QColor(Qt::white), QColor(coloriBuoni[i - 1]));
    QPalette tavolozza = b->palette();
    // Buttons draw their caption with ButtonText, a role ColoraCampoCassa does not set.
    tavolozza.setColor(QPalette::ButtonText, QColor(coloriBuoni[i - 1]));
    b->setPalette(tavolozza);
    qualcuno = qualcuno || disponibile;
  }
  Button_NessunBuono->setVisible(qualcuno);
  const int scelto = Stato.Valori.BuonoScelto;
  ColoraCampoCassa(
      Label_BuonoScelto, QColor(Qt::white),
      scelto >= 1 && scelto <= 5 ? QColor(coloriBuoni[scelto - 1]) : TestoFinestraCassa());
  // Hidden vouchers take no row, so the frame is laid out again once visibility is settled.
  DisponiBuoni();
}

void TFormCassa::DisponiTastiera() {
  const GeometriaTastieraCassa g =
      CalcolaTastieraCassa(Panel_Tastiera->width(), Panel_Tastiera->height());
  // The upper row holds the digits 1 to 9, hence i + 1; 0 opens the lower row. The order of the
  // array below is the order on the screen.
  for (int i = 0; i < 9; ++i) Button_Cifra[std::size_t(i + 1)]->setGeometry(g.Alti[std::size_t(i)]);
  QPushButton* bassi[9] = {
      Button_Cifra[0],      Button_Centesimi,   Button_Virgola, Button_CancellaCarattere,
      Button_CancellaCampo, Button_AzzeraTutto, Button_Meno,    Button_Anteprima,
      Button_Uguale};
  for (int i = 0; i < 9; ++i) bassi[i]->setGeometry(g.Bassi[std::size_t(i)]);
  Button_Stampa->setGeometry(g.Stampa);
  // Comes after the placing, because the font is chosen from each key's new width.
  for (QPushButton* tasto : Panel_Tastiera->findChildren<QPushButton*>())
    AdattaCarattereTastoCassa(tasto, font());
}

void TFormCassa::DisponiMonete() {
  const GeometriaMoneteCassa g = CalcolaMoneteCassa(Panel_Monete->width(), Panel_Monete->height());
  for (std::size_t i = 0; i < 15; ++i) Button_Moneta[i]->setGeometry(g.Monete[i]);
  for (std::size_t i = 0; i < 6; ++i) Button_Tipo[i]->setGeometry(g.Tipi[i]);
  Button_1p->setGeometry(g.Basso[0]);
  Button_2p->setGeometry(g.Basso[1]);
  Button_3p->setGeometry(g.Basso[2]);
  Button_Abbuona->setGeometry(g.Basso[3]);
  for (QPushButton* tasto : Panel_Monete->findChildren<QPushButton*>())
    AdattaCarattereTastoCassa(tasto, font());
}

void TFormCassa::DisponiBuoni() {
  // The customer and points labels, the chosen voucher's label, then six rows: the five
  // vouchers and "Non utilizzare buoni sconto".
  const int larghezza = std::max(0, GroupBox_Tessera->width() - 12);
  const int altezzaEtichetta = Label_Cliente->sizeHint().height();
  int y = 18;
  for (QLabel* l : {Label_Cliente, Label_Punti, Label_BuonoScelto}) {
    l->setGeometry(6, y, larghezza, altezzaEtichetta);
    y += altezzaEtichetta;
  }
  const int riga =
      AltezzaRigaBuoniCassa(GroupBox_Tessera->height(), 2 * altezzaEtichetta, altezzaEtichetta);
  y += 2;
  for (QPushButton* b : Button_Buono) {
    // isHidden tells what was asked of the button itself. isVisible would be false for each of
    // them until the window is shown, and this also runs from Apri before that.
    if (b->isHidden()) continue;
    b->setGeometry(6, y, larghezza, riga);
    y += riga;
  }
  Button_NessunBuono->setGeometry(6, y, larghezza, riga);
}

// Watches events without swallowing them: each goes on to the base class, so the fields still get
// their focus and clicks.
bool TFormCassa::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() == QEvent::Resize) {
    if (oggetto == Panel_Tastiera) DisponiTastiera();
    if (oggetto == Panel_Monete) DisponiMonete();
    if (oggetto == GroupBox_Tessera) DisponiBuoni();
  } else if (evento->type() == QEvent::FocusIn && oggetto == Edit_Abbuono) {
    // Touching the Abbuono makes it the field the keys write into.
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
    // Coming back from another window or a menu is no choice by the person, so the active field
    // stays as it was. Focus changes during a redraw are left out too.
    if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && !aggiornando_) {
      ModoAbbuonoCassa(Stato);
      MostraStato();
    }
  } else if (evento->type() == QEvent::FocusOut && oggetto == Edit_Abbuono) {
    // Another window or a menu taking the focus is no exit from the field.
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
    if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) UscitaAbbuono();
  } else if (evento->type() == QEvent::MouseButtonPress) {
    if (oggetto == Label_Resto || oggetto == Edit_Resto) {
      // A click on the Resto also brings the payments into code 12, unlike the calculation made
      // while typing.
      Ricalcola(true);
    } else {
      for (QLineEdit* campo : Edit_Pagamento)
        if (oggetto == campo) {
          // Clicking a payment makes the keys write into payments again. Whichever of the three is
          // clicked, they go to the last one in use.
          ModoPagamentoCassa(Stato);
          MostraStato();
        }
    }
  }
  return QDialog::eventFilter(oggetto, evento);
}

// The stored geometry comes first, since the splitter is divided according to the width the window
// really has.
void TFormCassa::showEvent(QShowEvent* evento) {
  RipristinaGeometriaForm(*this);
  QDialog::showEvent(evento);
  // The summary column at its stored width, never narrower than its controls.
  const int sinistra = std::max(LarghezzaRiepilogoDaSalvata(LarghezzaRiepilogoCassa),
                                Panel_Sinistra->minimumSizeHint().width());
  Splitter1->setSizes({sinistra, std::max(0, Splitter1->width() - sinistra)});
  AdattaColonneAuto(*Griglia_Riepilogo);
  // The buttons are placed by coordinates and not by a layout, so they are set here for the first
  // display as well as at each change of size.
  DisponiTastiera();
  DisponiMonete();
  DisponiBuoni();
}

// Accepting and rejecting both end here, so the automatic options and the column width are
// remembered even when nothing is printed. The payment block is cleaned before ApriCassa copies
// the values.
void TFormCassa::done(int esito) {
  LeggiCampi();
  CassaPagamentoAutoOk = Stato.PagamentoAutomatico;
  CassaSaldoAutoOk = Stato.SaldoAutomatico;
  const QList<int> larghezze = Splitter1->sizes();
  if (!larghezze.isEmpty()) LarghezzaRiepilogoCassa = std::clamp(larghezze.first(), 210, 1800);
  ScriviBloccoPagamentiCassa(Stato.Valori);
  SalvaGeometriaForm(*this);
  QDialog::done(esito);
}

// Fills the missing payment just when the automatic option is on; otherwise the amounts go out as
// they stand. StampaOk is the result ApriCassa returns. No redraw is needed because the window
// closes.
void TFormCassa::TastoStampaClick() {
  LeggiCampi();
  if (Stato.SaldoAutomatico) SaldoCassa(Stato);
  StampaOk = true;
  accept();
}

void TFormCassa::TastoAnteprimaClick() {
  LeggiCampi();
  if (Stato.SaldoAutomatico) SaldoCassa(Stato);
  const RecParametriEditor& p = ParametriEditor;
  if (p.PagamentoPredefinitoAnteprimaOk) {
    const int tipo = std::clamp(p.TipoPagamentoPredefinito, 0, NumeroTipiPagamento - 1);
    // The default type replaces those of the three payments in the state itself, so it remains in
    // force after the preview is closed.
    for (int& t : Stato.Valori.TipoPagamento) t = tipo;
  }
  MostraStato();
  Memo1->setPlainText(ComponiAnteprimaScontrino(Stato.Valori).join(u'\n'));
  const bool stampato =
      VisualizzaMemo(Memo1->toPlainText(), QStringLiteral("Anteprima Scontrino"), false, true,
                     p.StampaDirettaAnteprimaOk, p.FontAnteprima, p.ColoreFontAnteprima,
                     p.StileFontAnteprima, p.DimFontAnteprima);
  if (stampato && p.ChiudiCassaDopoStampaOk) {
    // The printed preview stands for the receipt: the sale window treats it as receipted.
    ChiusoDaAnteprima = true;
    StampaOk = false;
    reject();
  }
}

// Settles the rest whatever the automatic option says, because here the person asked for it.
void TFormCassa::TastoUgualeClick() {
  LeggiCampi();
  SaldoCassa(Stato);
  MostraStato();
}

void TFormCassa::MonetaClick(int centesimi) {
  LeggiCampi();
  PremiMonetaCassa(Stato, centesimi);
  MostraStato();
}

void TFormCassa::TastoClick(QChar carattere) {
  LeggiCampi();
  TastoCassa(Stato, carattere);
  MostraStato();
}

void TFormCassa::CancellaCarattereClick() {
  LeggiCampi();
  CancellaCarattereCassa(Stato);
  MostraStato();
}

void TFormCassa::CancellaCampoClick() {
  LeggiCampi();
  CancellaCampoCassa(Stato);
  MostraStato();
}

void TFormCassa::AzzeraTuttoClick() {
  LeggiCampi();
  AzzeraDatiCassa(Stato);
  MostraStato();
}

void TFormCassa::CentesimiClick() {
  LeggiCampi();
  AbbuonaCentesimiCassa(Stato);
  MostraStato();
}

void TFormCassa::AbbuonaClick() {
  LeggiCampi();
  AbbuonaCassa(Stato);
  MostraStato();
}

void TFormCassa::NumeroPagamentiClick(int numero) {
  LeggiCampi();
  ImpostaPagamentiCassa(Stato, numero);
  MostraStato();
}

// Reached from both the buttons and the function keys. LeggiCampi first makes sure
// TipoPagamentoCassa sees the two automatic options as they are ticked now.
void TFormCassa::TipoPagamentoClick(int tipo) {
  LeggiCampi();
  TipoPagamentoCassa(Stato, tipo);
  MostraStato();
}

// The points frame is refreshed before the general redraw, since just RiempiTessera colours the
// chosen voucher's label; MostraStato then writes its text.
void TFormCassa::BuonoClick(int buono) {
  LeggiCampi();
  ScegliBuonoCassa(Stato, buono);
  RiempiTessera();
  MostraStato();
}

void TFormCassa::NessunBuonoClick() {
  LeggiCampi();
  NessunBuonoCassa(Stato);
  RiempiTessera();
  MostraStato();
}

// Prints from the current state and leaves the window open, so the normal receipt can still
// follow.
void TFormCassa::CortesiaClick() {
  LeggiCampi();
  StampaScontrinoCortesia(Stato.Valori);
}

void TFormCassa::ChiusuraCassaClick() {
  ChiusuraGiornalieraRch();
}

void TFormCassa::SchedaPrimaNotaClick() {
  if (ScegliSchedaPnota(QStringLiteral("Scheda di Prima Nota"), true)) VisualizzaSchedaMensile();
}

void TFormCassa::GeneraCodiceFiscaleClick() {
  const QString codice = ApriCalcoloCodiceFiscale(QString(), QString(), QString(), true, QString(),
                                                  QString(), Edit_CodiceFiscale->text());
  Edit_CodiceFiscale->setText(codice);
  Stato.Valori.CodiceFiscale = codice;
}

// Runs on the person's click and not on a redraw. The box is stored first, then the dependent
// fields are shown or hidden, and whether the lottery applies is asked again.
void TFormCassa::CodiceFiscaleClick() {
  LeggiCampi();
  Stato.Valori.LotteriaVisibile = LotteriaVisibileCassa();
  VisibilitaCodiceFiscale();
  ColoriLotteria();
}

// The values are copied back whatever the outcome, so false does not mean they are unchanged:
// payments, discount and options chosen before closing are in them. After a printed preview has
// closed the window the result is false as well.
bool ApriCassa(ValoriScontrino& valori) {
  TFormCassa f;
  f.Apri(valori);
  platform::MostraModale(f);
  valori = f.Stato.Valori;
  return f.StampaOk;
}

}  // namespace qo
