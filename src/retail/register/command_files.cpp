/*
 * Turns the values of a receipt into the text commands of four file-driven cash register dialects
 * and writes them to the register's folder. ScontrinoSuFile picks the composer for the configured
 * dialect, keeps the lines in the receipt, writes the file and logs the lines once the write
 * succeeds. Small text and number helpers give each dialect its delimiters and number forms, and
 * the composers build their lines from them. Two composers also change the receipt they are given
 * when it is a return. Courtesy receipts and the daily closing use the same file writers, except
 * for the one dialect sent through InviaTestoRegistratore.
 */
#include "retail/register/command_files.h"

#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/types/document_type_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/check_character.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "retail/register/receipt.h"
#include "retail/register/serial_register.h"
#include "warehouse/goods_settings/editor_settings.h"

#include <QFileInfo>

#include <cmath>

namespace qo {

namespace {

// --- Text forms of the command files.

QString AdattaLarghezzaComandi(const QString& testo) {
  return AbbreviaDescrizioneScontrino(testo, LarghezzaRigaScontrino());
}

// E(t): the description cleaned for the register.
QString TestoECmd(const QString& t) {
  return PulisciDescrizioneScontrino(t);
}

// W(t), WinEcrCom: apostrophes become double quotes, enclosed in apostrophes.
QString TestoWCmd(const QString& t) {
  QString s = CaratteriRegistratore(t);
  // An apostrophe left inside the text would end the field early, because the apostrophe is the
  // delimiter added below.
  s.replace(QLatin1Char('\''), QLatin1Char('"'));
  // Shortened before the delimiters go on, so that a long text cannot lose its closing apostrophe.
  // An empty text comes back without delimiters.
  s = AdattaLarghezzaComandi(s);
  if (s.isEmpty()) return s;
  return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// R(t), RCH: round brackets become blanks, enclosed in round brackets.
QString TestoRCmd(const QString& t) {
  // Upper-casing comes first, so CaratteriRegistratore sees the final letters. Unlike TestoWCmd,
  // an empty text still gives a pair of brackets; callers that want no line at all must test for
  // blank beforehand.
  QString s = ScontrinoMaiuscoloOk ? t.toUpper() : t;
  s = CaratteriRegistratore(s);
  s.replace(QLatin1Char('('), QLatin1Char(' '));
  s.replace(QLatin1Char(')'), QLatin1Char(' '));
  return QLatin1Char('(') + AdattaLarghezzaComandi(s) + QLatin1Char(')');
}

// S(t), MICRELEC: the field separator "/" becomes "-".
QString TestoSCmd(const QString& t) {
  // An article code such as "A/12" goes out as "A-12"; the slash would otherwise open a new field
  // and shift those after it.
  QString s = t;
  s.replace(QLatin1Char('/'), QLatin1Char('-'));
  return s;
}

// Drops thousands points and padding blanks from a formatted number; the decimal comma stays. It
// must run before the comma is turned into a point, or the decimals would merge with the whole
// part.
QString SenzaPuntiESpaziCmd(QString s) {
  s.remove(QLatin1Char('.'));
  s.remove(QLatin1Char(' '));
  return s;
}

QString F10Cmd(double x) {
  return FormattaNumero(10, true, x);
}
QString F12Cmd(double x) {
  return FormattaNumero(12, true, x);
}

// N11Cmd, N12Cmd, N15Cmd: the number with a decimal point and no separators; blank when zero.
QString NumeroConPuntoCmd(int codice, double x) {
  // The order matters: "1.234,50" first loses its thousands point and becomes "1234,50", then the
  // comma becomes the decimal point, "1234.50".
  QString s = SenzaPuntiESpaziCmd(FormattaNumero(codice, true, x));
  s.replace(QLatin1Char(','), QLatin1Char('.'));
  return s;
}
QString N11Cmd(double x) {
  return NumeroConPuntoCmd(11, x);
}
QString N12Cmd(double x) {
  return NumeroConPuntoCmd(12, x);
}
QString N15Cmd(double x) {
  return NumeroConPuntoCmd(15, x);
}

// A(x), ELA Execute: two decimals after a comma, no separators; blank when zero.
QString ImportoACmd(double x) {
  return SenzaPuntiESpaziCmd(F12Cmd(x));
}

// K(x): cents as a whole number; blank when zero.
QString CentesimiCmd(double x) {
  // Scaled before formatting, so 12.5 gives "1250"; the thousands point of a larger amount is
  // removed afterwards.
  return SenzaPuntiESpaziCmd(FormattaNumero(0, true, x * 100.0));
}

// M(x), RCH payments: cents without any separator, "0" when zero.
QString ImportoMCmd(double x) {
  // Format 12 leaves zero blank, and the payment line needs a figure after its "$".
  if (x == 0) return QStringLiteral("0");
  QString s = SenzaPuntiESpaziCmd(F12Cmd(x));
  // Dropping the comma yields cents because format 12 has two decimals: 12.5 is formatted "12,50"
  // and leaves as "1250".
  s.remove(QLatin1Char(','));
  return s;
}

// P(x) of WinEcrCom and RCH: cents or N11Cmd.
QString PrezzoN11Cmd(double x) {
  return ImportiInCentesimiOk ? CentesimiCmd(x) : N11Cmd(x);
}
// P(x) of MICRELEC: cents or N12Cmd.
QString PrezzoN12Cmd(double x) {
  return ImportiInCentesimiOk ? CentesimiCmd(x) : N12Cmd(x);
}

// A text made of whitespace alone counts as blank, so the comment helpers of the dialects add no
// line for it.
bool TestoVuotoComandi(const QString& t) {
  return t.trimmed().isEmpty();
}

// The amount of a payment field as it stands.
double ImportoPagamentoComandi(const ValoriScontrino& v, int i) {
  return ValoreImportoScontrino(v.Pagamento[static_cast<size_t>(i)]);
}

// The index starts at 0 and the first payment is in use whatever NumeroPagamenti says. With
// NumeroPagamenti 2, indexes 0 and 1 are in use and 2 is not.
bool PagamentoInUsoComandi(const ValoriScontrino& v, int i) {
  return i == 0 || v.NumeroPagamenti > i;
}

// Payments or Abbuono typed (the payments' total of the last recalculation).
bool PagamentiOAbbuono(const ValoriScontrino& v) {
  return v.TotalePagamenti != 0 || v.ValoreAbbuono != 0;
}

QString CodicePagamentoComandi(int tipo) {
  return NumeroPagamentoRegistratore(tipo);
}

// --- WinEcrCom

QString CommentoWinEcrCom(const QString& t) {
  return QStringLiteral("CORT R1=") + TestoWCmd(t);
}

void AccodaCommentoWinEcrCom(QStringList& righe, const QString& t) {
  if (!TestoVuotoComandi(t)) righe << CommentoWinEcrCom(t);
}

// --- ELA Execute

QString CommentoEla(const QString& testoPulito) {
  // Expects text already passed through TestoECmd; nothing is cleaned here.
  return QStringLiteral("112 ; ") + testoPulito + QStringLiteral(" ; 0 ; ; 1");
}

void AccodaCommentoEla(QStringList& righe, const QString& t) {
  if (!TestoVuotoComandi(t)) righe << CommentoEla(TestoECmd(t));
}

// --- RCH

QString CommentoRch(const QString& t) {
  return QStringLiteral("=\"/") + TestoRCmd(t);
}

void AccodaCommentoRch(QStringList& righe, const QString& t) {
  if (!TestoVuotoComandi(t)) righe << CommentoRch(t);
}

// --- MICRELEC

QString CommentoMicrelec(const QString& t) {
  return QStringLiteral("7/1/1/") + TestoSCmd(t) + QLatin1Char('/');
}

void AccodaCommentoMicrelec(QStringList& righe, const QString& t) {
  if (!TestoVuotoComandi(t)) righe << CommentoMicrelec(t);
}

// A returned row of a sale (quantity below zero): its comment text; |quantity x price| goes to
// the Abbuono value.
QString TestoRigaResa(const ARTC& riga, const QString& testo, QString (*quantita)(double),
                      double& abbuono) {
  // Works on absolute values, so the sign comes from the minus put before the price. Quantity -2
  // at 5.00 gives "-5,00*", the quantity in the dialect's own format, then " RESO " and the
  // description, and adds 10 to abbuono. The caller must therefore write its discount after going
  // through all the rows.
  const double q = std::abs(riga.REC.QTA1);
  const double p = std::abs(riga.Importo3);
  QString t = F12Cmd(-p);
  // The factor appears for quantities above one; the amount added to abbuono uses the real
  // quantity in every case.
  if (q > 1) t += QLatin1Char('*') + quantita(q);
  t += QStringLiteral(" RESO ") + testo;
  abbuono += std::abs(riga.REC.QTA1 * riga.Importo3);
  return t;
}

// Builds one payment line. With 12.50 it holds the kind's code, its name in brackets and "/$1250";
// with a zero amount the kind falls back to 0, the name is left out and the line ends in "/$0".
QString RigaPagamentoRch(const ValoriScontrino& v, int i, bool soloContanti) {
  const double importo = ImportoPagamentoComandi(v, i);
  const int tipo = (soloContanti || importo == 0) ? 0 : v.TipoPagamento[static_cast<size_t>(i)];
  QString r = QStringLiteral("=T") + CodicePagamentoComandi(tipo);
  if (importo != 0) r += QLatin1Char('/') + TestoRCmd(NomeTipoPagamento(tipo));
  return r + QStringLiteral("/$") + ImportoMCmd(importo);
}

// The Totale or Resto of the RCH display lines: two decimals always, no thousands separator.
QString ImportoDisplayRch(const QString& campo, int larghezza) {
  // The second argument false keeps a zero visible instead of blank. Padding goes on the left so
  // the amounts line up at the right edge; a longer amount is not cut.
  const double x = ValoreImportoScontrino(campo);
  return SenzaPuntiESpaziCmd(FormattaNumero(12, false, x))
      .rightJustified(larghezza, QLatin1Char(' '));
}

// The courtesy receipt's texts before each dialect's line form.
QStringList TestiScontrinoCortesia(const ValoriScontrino& v, int dialetto) {
  // Two dialects use points as ornaments and print the company heading themselves; the others use
  // asterisks and get no heading lines here.
  const bool conPunto = dialetto == DialettoWinEcrCom || dialetto == DialettoMicrelec;
  const QString separatore = conPunto ? QStringLiteral(".") : QStringLiteral("*");
  QStringList t;
  if (conPunto)
    for (const QString& r : RigheIntestazioneDitta)
      if (!TestoVuotoComandi(r)) t << r;
  if (conPunto)
    t << QStringLiteral(".") << QStringLiteral("Scontrino Cortesia") << QStringLiteral(".");
  else
    t << QStringLiteral("*") << QStringLiteral("* Scontrino Cortesia *") << QStringLiteral("*");
  for (const ARTC& riga : v.Righe) {
    if (CodiciArticoloScontrinoOk && !TestoVuotoComandi(riga.REC.CodArt)) t << riga.REC.CodArt;
    const QString testo = DescrizioneRigaScontrino(riga);
    if (!TestoVuotoComandi(testo)) t << testo;
    // A row without quantity is a plain description, so no quantity line follows it. Prices are
    // left out of the courtesy receipt altogether.
    if (riga.REC.QTA1 != 0) t << F10Cmd(riga.REC.QTA1) + QLatin1Char(' ') + riga.REC.UM3;
  }
  const QString messaggio = ParametriEditor.MessaggioScCortesia;
  if (!TestoVuotoComandi(messaggio)) {
    t << separatore;
    const QString prefisso = conPunto ? QStringLiteral(". ") : QStringLiteral("* ");
    // The stored message carries its line breaks as a marker; each part becomes a printed line
    // with its own prefix.
    for (const QString& parte : messaggio.split(QStringLiteral("<i>"))) t << prefisso + parte;
  }
  t << separatore;
  QString rif;
  switch (dialetto) {
    case DialettoXonXoff:
      rif = QStringLiteral("*Rif. ");
      break;
    case DialettoElaExecute:
    case DialettoRch:
      rif = QStringLiteral("* Rif. ");
      break;
    default:
      rif = QStringLiteral("Rif. ");
  }
  // The reference is the sale file's name without folder and without its last extension; earlier
  // points in the name are kept.
  t << rif + QFileInfo(v.NomeFileVendita).completeBaseName();
  return t;
}

// Writes a command file of the configured dialect; RCH files take a free name.
bool ScriviFileDialetto(int dialetto, const QStringList& righe) {
  // The bracketless fixed names of the other dialects do not depend on the time passed below; this
  // dialect needs a new name for each file.
  if (dialetto == DialettoRch) return ScriviFileRch(righe);
  return ScriviFileComandiRegistratore(NomeFileComandiRegistratore(dialetto, AdessoPc()), righe);
}

}  // namespace

// Composes the receipt in order: reset, lottery code, rows, tax code, points, then closing. The
// receipt is only read. A row with a negative quantity stays a normal sale line with its sign,
// unlike in the two dialects that turn it into a RESO comment.
QStringList ComponiScontrinoWinEcrCom(const ValoriScontrino& v) {
  QStringList righe{QStringLiteral("CLEAR"), QStringLiteral("CHIAVE REG")};
  if (LotteriaDaInviare(v)) {
    righe << QStringLiteral("INP TERM=167");
    righe << QStringLiteral("INP ALFA=") + TestoWCmd(v.CodiceLotteria) +
                 QStringLiteral(", TERM=145");
  }
  for (const ARTC& riga : v.Righe) {
    if (CodiciArticoloScontrinoOk) AccodaCommentoWinEcrCom(righe, riga.REC.CodArt);
    const QString testo = DescrizioneRigaScontrino(riga);
    // Without a price or a quantity there is nothing to sell, so the row is printed as a comment
    // and does not reach the register as a sale.
    if (riga.Importo3 == 0 || riga.REC.QTA1 == 0) {
      AccodaCommentoWinEcrCom(righe, testo);
      continue;
    }
    QString r = QStringLiteral("VEND ");
    const QString reparto = QString::number(RepartoRigaScontrino(riga));
    if (!reparto.isEmpty()) r += QStringLiteral("REP=") + reparto + QLatin1Char(',');
    const QString prezzo = PrezzoN11Cmd(riga.Importo3);
    if (!prezzo.isEmpty()) r += QStringLiteral("PREZZO=") + prezzo + QLatin1Char(',');
    r += QStringLiteral("DES=") + TestoWCmd(testo) + QLatin1Char(',');
    r += QStringLiteral("QTY=") + N11Cmd(riga.REC.QTA1) + QLatin1Char(',');
    // Each field above ends with its own comma, so the last one has to go.
    r.chop(1);
    righe << r;
  }
  for (const QString& t : RigheCodiceFiscaleScontrino(v, 26)) AccodaCommentoWinEcrCom(righe, t);
  for (const QString& t : RigheBloccoPuntiScontrino(v)) AccodaCommentoWinEcrCom(righe, t);
  if (ChiusuraScontrinoVoluta(v)) {
    if (PagamentiOAbbuono(v)) {
      // The subtotal precedes the discount, and the discount precedes the payments that settle the
      // reduced total.
      righe << QStringLiteral("SUBT");
      if (v.ValoreAbbuono != 0) righe << QStringLiteral("SCONTO VAL=") + N11Cmd(v.ValoreAbbuono);
      for (int i = 0; i < 3; ++i) {
        if (!PagamentoInUsoComandi(v, i)) continue;
        const double importo = ImportoPagamentoComandi(v, i);
        // An open but empty payment gets no closing line.
        if (importo == 0) continue;
        righe << QStringLiteral("CHIUS T=") +
                     CodicePagamentoComandi(v.TipoPagamento[static_cast<size_t>(i)]) +
                     QStringLiteral(",IMP=") + N11Cmd(importo);
      }
      if (!TestoVuotoComandi(v.Resto)) righe << QStringLiteral("CHIUS T=2");
    } else {
      // With neither payments nor Abbuono a single closing line without an amount ends the
      // receipt.
      righe << QStringLiteral("CHIUS T=1");
    }
  }
  return righe;
}

// Composes the receipt with one amount per row, already multiplied by the quantity, and the
// quantity detail as text. The printer preparation and the final command frame the lines even when
// the receipt is not to be closed.
QStringList ComponiScontrinoElaExecute(const ValoriScontrino& v) {
  QStringList righe{QStringLiteral("1322 ; 2")};
  const int formatoPrezzo = FormatoPrezzo(TipoDocVenditaBanco);
  for (const ARTC& riga : v.Righe) {
    if (CodiciArticoloScontrinoOk && !TestoVuotoComandi(riga.REC.CodArt))
      righe << CommentoEla(TestoECmd(riga.REC.CodArt));
    const QString testo = DescrizioneRigaScontrino(riga);
    const double q = riga.REC.QTA1;
    const double p = riga.Importo3;
    if (p == 0 || q == 0) {
      AccodaCommentoEla(righe, testo);
      continue;
    }
    // Filled only when the quantity is not 1. For 3 pieces at 1.50 the line carries the amount
    // "4,50", and this text shows quantity and unit price around " x ".
    QString x;
    if (q != 1)
      x = FormattaNumero(CodFormatoQuantita, false, q) + QStringLiteral(" x ") +
          FormattaNumero(formatoPrezzo, false, p);
    righe << QStringLiteral("1325 ; ") + ImportoACmd(p * q) + QStringLiteral(" ; ") +
                 TestoECmd(testo) + QStringLiteral(" ; ") +
                 QString::number(RepartoRigaScontrino(riga)) + QStringLiteral(" ; ") + x +
                 QStringLiteral(" ; 0");
  }
  if (PagamentiOAbbuono(v)) {
    righe << QStringLiteral("1332");
    if (v.ValoreAbbuono != 0) righe << QStringLiteral("1327 ; ") + ImportoACmd(v.ValoreAbbuono);
  }
  // Kept in a variable because it is needed twice: the payments come before the tax code and
  // points lines, while the closing command comes after them.
  const bool chiusura = ChiusuraScontrinoVoluta(v);
  if (chiusura) {
    for (int i = 0; i < 3; ++i) {
      if (!PagamentoInUsoComandi(v, i)) continue;
      const double importo = ImportoPagamentoComandi(v, i);
      if (importo == 0) continue;
      QString nome = NomeTipoPagamentoPers(v.TipoPagamento[static_cast<size_t>(i)]);
      // The semicolon separates the fields of this dialect, so one inside a customised payment
      // name would shift the fields that follow.
      nome.replace(QLatin1Char(';'), QLatin1Char(','));
      righe << QStringLiteral("1329 ; ") + ImportoACmd(importo) + QStringLiteral(" ; ") + nome +
                   QStringLiteral(" ; ") + QStringLiteral(" ; ") + QStringLiteral("0");
    }
  }
  for (const QString& t : RigheCodiceFiscaleScontrino(v, 26)) AccodaCommentoEla(righe, t);
  for (const QString& t : RigheBloccoPuntiScontrino(v)) AccodaCommentoEla(righe, t);
  if (chiusura) righe << QStringLiteral("1323");
  righe << QStringLiteral("912 ; 1");
  return righe;
}

// Composes the receipt and, when a return is closed, also clears Totale, Resto and the payments of
// the receipt passed in. A caller that still needs those values must save them first.
QStringList ComponiScontrinoRch(ValoriScontrino& v) {
  QStringList righe;
  // A local copy, because returned rows add to it. With an Abbuono of 1 and a row of -2 at 5 it
  // reaches 11, while ValoreAbbuono stays 1.
  double abbuono = v.ValoreAbbuono;
  for (const ARTC& riga : v.Righe) {
    if (CodiciArticoloScontrinoOk) AccodaCommentoRch(righe, riga.REC.CodArt);
    const QString testo = DescrizioneRigaScontrino(riga);
    const double q = riga.REC.QTA1;
    if (q == 0) {
      AccodaCommentoRch(righe, testo);
    } else if (q > 0) {
      // A row at price zero is announced as a gift and still sold: its blank price just leaves out
      // the "/$" part of the line below.
      if (riga.Importo3 == 0) AccodaCommentoRch(righe, QStringLiteral("- OMAGGIO -"));
      QString r = QStringLiteral("=R") + QString::number(RepartoRigaScontrino(riga));
      const QString prezzo = PrezzoN11Cmd(riga.Importo3);
      if (!prezzo.isEmpty()) r += QStringLiteral("/$") + prezzo;
      r += QStringLiteral("/*") + N11Cmd(q);
      // The VAT code is joined to the description before TestoRCmd, so both share the same line
      // width and the code is the first to go when the text is too long.
      if (!TestoVuotoComandi(testo))
        r += QLatin1Char('/') + TestoRCmd(testo + QLatin1Char(' ') +
                                          CodiceNaturaIva(riga.REC.IVA3) + QLatin1Char('%'));
      righe << r;
    } else {
      AccodaCommentoRch(righe, TestoRigaResa(riga, testo, N11Cmd, abbuono));
    }
  }
  if (LotteriaDaInviare(v))
    righe << QStringLiteral("=\"/?L/$1/(") + v.CodiceLotteria + QLatin1Char(')');
  if (abbuono != 0) AccodaCommentoRch(righe, F12Cmd(-abbuono) + QStringLiteral(" ABBUONO"));
  for (const QString& t : RigheCodiceFiscaleScontrino(v, 27)) AccodaCommentoRch(righe, t);
  for (const QString& t : RigheBloccoPuntiScontrino(v)) AccodaCommentoRch(righe, t);
  // Stops here when the receipt is to stay open: the lines so far are returned without discount,
  // payments or final command, and the receipt's values are left as they were.
  if (!ChiusuraScontrinoVoluta(v)) return righe;

  // Tests the local abbuono, so a returned row alone is enough to take this branch even if nothing
  // was typed on the screen.
  if (v.TotalePagamenti != 0 || abbuono != 0 || v.Reso) {
    if (!v.Reso && abbuono != 0) {
      righe << QStringLiteral("=S");
      righe << (abbuono > 0 ? QStringLiteral("=V-/$") : QStringLiteral("=V+/$")) +
                   PrezzoN11Cmd(abbuono);
    }
    if (v.Reso) {
      // Totale must be read before the clearing below, since it supplies the amount taken off for
      // the return.
      righe << QStringLiteral("=V-/$") + PrezzoN11Cmd(std::abs(ValoreImportoScontrino(v.Totale))) +
                   QStringLiteral("/(RESO)");
      v.Totale.clear();
      v.Resto.clear();
      for (QString& p : v.Pagamento) p.clear();
      v.NumeroPagamenti = 1;
    }
    // The first payment is written even at zero, so the receipt gets at least one payment line.
    // After a return NumeroPagamenti is 1 and the other two are skipped.
    for (int i = 0; i < 3; ++i) {
      if (i > 0 &&
          (!PagamentoInUsoComandi(v, i) || (ImportoPagamentoComandi(v, i) == 0 && !v.Reso)))
        continue;
      righe << RigaPagamentoRch(v, i, false);
    }
    // The label and the padded amount fill 20 characters on both display lines: 4 plus 16 here, 5
    // plus 15 for the change.
    righe << QStringLiteral("=D1/(") + QStringLiteral("T0T.") + ImportoDisplayRch(v.Totale, 16) +
                 QLatin1Char(')');
    righe << QStringLiteral("=D2/(") + QStringLiteral("RESTO") + ImportoDisplayRch(v.Resto, 15) +
                 QLatin1Char(')');
  } else {
    righe << RigaPagamentoRch(v, 0, true);
  }
  righe << QStringLiteral("=c");
  return righe;
}

// Composes the receipt, first asking the operator for the details of the original one when this is
// a return. An empty optional means a question was cancelled, which differs from a receipt with no
// lines. For a return the payments in the receipt passed in are changed too.
std::optional<QStringList> ComponiScontrinoMicrelec(ValoriScontrino& v) {
  QStringList righe;
  if (v.Reso) {
    const QString titolo = QStringLiteral("Stai effettuando un Reso");
    const QString data = LeggiStringa(
        titolo, QStringLiteral("Inserisci la data dello scontrino a cui si riferisce il reso:"),
        QString(), false);
    if (!LeggiStringaConfermato) return std::nullopt;
    QString numero = LeggiStringa(titolo,
                                  QStringLiteral("Inserisci il numero dello scontrino a cui si "
                                                 "riferisce il reso (es. 0054-0025):"),
                                  QString(), false);
    if (!LeggiStringaConfermato) return std::nullopt;
    // The amount paid back goes out unsigned: "-12,50" becomes "12,50".
    v.Pagamento[0].remove(QLatin1Char('-'));
    const QString matricola =
        LeggiStringa(titolo,
                     QStringLiteral("Inserisci la Matricola del Registratore di Cassa che ha "
                                    "emesso lo scontrino se diverso da questo altrimenti "
                                    "lasciare vuoto:"),
                     QString(), false);
    if (!LeggiStringaConfermato) return std::nullopt;
    // The typed number fills two fields of the return line: "0054-0025" becomes "0054/0025". An
    // empty serial number leaves its field blank.
    numero.replace(QLatin1Char('-'), QLatin1Char('/'));
    righe << QStringLiteral("-/") + DataInGGMMAAAA(data) + QLatin1Char('/') + numero +
                 QLatin1Char('/') + matricola + QLatin1Char('/');
    v.Pagamento[1].clear();
    v.Pagamento[2].clear();
    v.NumeroPagamenti = 1;
  }

  double abbuono = v.ValoreAbbuono;
  for (const ARTC& riga : v.Righe) {
    const QString testo = DescrizioneRigaScontrino(riga);
    const double q = riga.REC.QTA1;
    if (q == 0) {
      AccodaCommentoMicrelec(righe, TestoECmd(testo));
    } else if (q > 0) {
      if (riga.Importo3 == 0) AccodaCommentoMicrelec(righe, QStringLiteral("- OMAGGIO -"));
      // The letter after "3/" separates return rows from sale rows. The line has no description,
      // which follows as a comment; a "-" holds the place of the article code when codes are not
      // printed.
      righe << (v.Reso ? QStringLiteral("3/N/") : QStringLiteral("3/S/")) +
                   (CodiciArticoloScontrinoOk ? TestoSCmd(riga.REC.CodArt) : QStringLiteral("-")) +
                   QStringLiteral("//") + N15Cmd(q) + QLatin1Char('/') +
                   PrezzoN12Cmd(riga.Importo3) + QLatin1Char('/') +
                   QString::number(RepartoRigaScontrino(riga)) + QLatin1Char('/') +
                   CodiceNaturaIva(riga.REC.IVA3) + QLatin1Char('/');
      AccodaCommentoMicrelec(righe, TestoECmd(testo));
    } else {
      AccodaCommentoMicrelec(righe, TestoRigaResa(riga, testo, N15Cmd, abbuono));
    }
  }
  // Written after the rows, when abbuono also holds the value of the returned ones, and before the
  // payments.
  if (abbuono != 0)
    righe << QStringLiteral("4/") + PrezzoN12Cmd(abbuono) + QStringLiteral("/SCONTO//0/1/1/");
  if (v.StampaCodiceFiscale && !TestoVuotoComandi(v.CodiceFiscale))
    righe << QStringLiteral("I/") + TestoSCmd(v.CodiceFiscale) + QStringLiteral("/0/0");
  for (const QString& t : RigheBloccoPuntiScontrino(v)) AccodaCommentoMicrelec(righe, t);
  if (ChiusuraScontrinoVoluta(v)) {
    if (v.TotalePagamenti != 0 || abbuono != 0 || v.Reso) {
      for (int i = 0; i < 3; ++i) {
        const double importo = ImportoPagamentoComandi(v, i);
        // The first payment goes out even at zero, then with kind 0 and a blank amount, because
        // PrezzoN12Cmd gives no text for zero.
        if (i > 0 && (!PagamentoInUsoComandi(v, i) || (importo == 0 && !v.Reso))) continue;
        const int tipo = importo == 0 ? 0 : v.TipoPagamento[static_cast<size_t>(i)];
        righe << QStringLiteral("5/") + CodicePagamentoComandi(tipo) + QLatin1Char('/') +
                     PrezzoN12Cmd(importo) + QStringLiteral("//1//");
      }
    } else {
      righe << QStringLiteral("5/") + CodicePagamentoComandi(0) + QLatin1Char('/') +
                   PrezzoN12Cmd(ImportoPagamentoComandi(v, 0)) + QStringLiteral("//1//");
    }
  }
  return righe;
}

// Gives the full path in the register's folder, or an empty string for a dialect that does not
// work through files. The time matters for one dialect only; the others have fixed names.
QString NomeFileComandiRegistratore(int dialetto, const QDateTime& quando) {
  QString nome;
  switch (dialetto) {
    case DialettoWinEcrCom:
      nome = QStringLiteral("RegCas.txt");
      break;
    case DialettoElaExecute:
      // On a network the station number enters the name, so stations sharing the folder do not
      // write to the same file.
      nome = ModoRete ? QStringLiteral("Scontrino") + FormattaNumero(1, true, NumPostazione) +
                            QStringLiteral(".txt")
                      : QStringLiteral("Scontrino.txt");
      break;
    case DialettoRch: {
      // Hundredths in two digits: 57 ms gives "05". At 12:34:56.057 the time part of the name is
      // therefore "12345605".
      const QString centesimi =
          QString::number(quando.time().msec() / 10).rightJustified(2, QLatin1Char('0'));
      const QString data = quando.toString(QStringLiteral("yyyyMMddHHmmss")) + centesimi;
      QString stampabile;
      for (const QChar c : data)
        if (c.unicode() >= 32 && c.unicode() <= 127) stampabile += c;
      nome = stampabile + QStringLiteral("OmniCash.txt");
      break;
    }
    case DialettoMicrelec:
      nome = QStringLiteral("SCONTRINO.TXT");
      break;
    default:
      return {};
  }
  return PercorsoCompleto(CartellaStampanteFiscale, nome);
}

QString NomeFileRchLibero(const QDateTime& quando) {
  // A day of hundredths is far more than any run of receipts can take.
  QDateTime t = quando;
  // Steps of 10 ms match the hundredths in the name, so each step tries a different one. The
  // 8,640,000 steps cover 86,400 seconds.
  for (int i = 0; i < 8640000; ++i, t = t.addMSecs(10)) {
    const QString nome = NomeFileComandiRegistratore(DialettoRch, t);
    if (!platform::EsisteFile(nome)) return nome;
  }
  return NomeFileComandiRegistratore(DialettoRch, t);
}

// Shows the error itself, with the path and the system's reason if there is one, so callers just
// pass the false on.
bool ScriviFileComandiRegistratore(const QString& percorso, const QStringList& righe) {
  QString errore;
  if (platform::SalvaRigheTesto(percorso, righe, &errore)) return true;
  MostraErrore(QStringLiteral("Impossibile scrivere il file dei comandi del registratore ") +
               percorso + (errore.isEmpty() ? QString() : QStringLiteral(": ") + errore));
  return false;
}

bool ScontrinoSuFile(ValoriScontrino& v) {
  const int dialetto = TipoRegistratoreCassa;
  QStringList righe;
  switch (dialetto) {
    case DialettoWinEcrCom:
      righe = ComponiScontrinoWinEcrCom(v);
      break;
    case DialettoElaExecute:
      righe = ComponiScontrinoElaExecute(v);
      break;
    case DialettoRch:
      righe = ComponiScontrinoRch(v);
      break;
    case DialettoMicrelec: {
      // A return question cancelled: nothing is written and nothing was sent.
      std::optional<QStringList> composte = ComponiScontrinoMicrelec(v);
      if (!composte) return false;
      righe = *composte;
      break;
    }
    default:
      return false;
  }
  // Stored before writing, so the receipt holds its commands even if the file cannot be written.
  // The log below records only lines that were written.
  v.Istruzioni = righe;
  if (!ScriviFileDialetto(dialetto, righe)) return false;
  AccodaLogRegistratore(righe);
  return true;
}

// Wraps the shared texts in the dialect's opening and closing commands. Three dialects go through
// their comment helpers, which drop blank texts; an unknown dialect gives an empty list.
QStringList ComponiScontrinoCortesia(const ValoriScontrino& v, int dialetto) {
  QStringList righe;
  const QStringList testi = TestiScontrinoCortesia(v, dialetto);
  switch (dialetto) {
    case DialettoXonXoff:
      righe << QStringLiteral("j");
      for (const QString& t : testi) righe << TestoXonXoff(t) + QLatin1Char('@');
      righe << QStringLiteral("J");
      break;
    case DialettoWinEcrCom:
      righe << QStringLiteral("OPNF");
      for (const QString& t : testi) righe << QStringLiteral("PRNT,: ") + t + QLatin1Char(';');
      righe << QStringLiteral("CLNF");
      break;
    case DialettoElaExecute:
      righe << QStringLiteral("1320 ; 2");
      for (const QString& t : testi) AccodaCommentoEla(righe, t);
      righe << QStringLiteral("1321");
      break;
    case DialettoRch:
      righe << QStringLiteral("=o");
      for (const QString& t : testi) AccodaCommentoRch(righe, t);
      righe << QStringLiteral("=c");
      break;
    case DialettoMicrelec:
      for (const QString& t : testi) AccodaCommentoMicrelec(righe, t);
      righe << QStringLiteral("m/");
      break;
    default:
      break;
  }
  return righe;
}

bool StampaScontrinoCortesia(const ValoriScontrino& v, QStringList* righeInviate) {
  const int dialetto = TipoRegistratoreCassa;
  if (dialetto < DialettoXonXoff || dialetto > DialettoMicrelec) return false;
  if (dialetto == DialettoXonXoff || dialetto == DialettoWinEcrCom ||
      dialetto == DialettoMicrelec) {
    // These three dialects ask for confirmation first; any answer but yes ends here, before
    // anything is composed.
    if (PoniDomanda(QString(),
                    QStringLiteral("Attenzione! La stampa dello \"Scontrino Cortesia\" è in fase "
                                   "di test, verificarne la correttezza una volta stampato. "
                                   "Procedo con la stampa?"),
                    false, false) != RispostaSi)
      return false;
  }
  const QStringList righe = ComponiScontrinoCortesia(v, dialetto);
  // Filled before sending, so the caller can see the lines even when the call returns false.
  if (righeInviate) *righeInviate = righe;
  const bool inviato = dialetto == DialettoXonXoff ? InviaTestoRegistratore(righe)
                                                   : ScriviFileDialetto(dialetto, righe);
  if (!inviato) return false;
  MostraTesto(QStringLiteral("Lo Scontrino Cortesia è stato inviato in stampa"));
  return true;
}

void ChiusuraGiornalieraRch() {
  if (PoniDomanda(QString(), QStringLiteral("Effettuo la chiusura giornaliera di Cassa"), false,
                  false) != RispostaSi)
    return;
  // The three commands travel in one file to keep their order. Success means the file was written;
  // no reply from the register is read.
  if (!ScriviFileRch({QStringLiteral("=C3"), QStringLiteral("=C10"), QStringLiteral("=C1")}))
    return;
  MostraTesto(QStringLiteral("Chiusura Effettuata"));
}

bool ScriviFileRch(const QStringList& righe) {
  // A free name is looked up for each call, so a file still waiting in the folder is not replaced
  // by the next one.
  return ScriviFileComandiRegistratore(NomeFileRchLibero(AdessoPc()), righe);
}

}  // namespace qo
