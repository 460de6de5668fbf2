/*
 * Turns the rows of a sale into the figures, texts and grid of a fiscal receipt and hands them to
 * the register. ValoriDaVendita copies the sale into a ValoriScontrino; RaggruppaPerReparto may
 * then merge the rows, and PreparaRiepilogoScontrino rounds them and builds the subtotal. Amounts
 * are held as texts, so CalcolaTotaliScontrino has to run again after a change of discount or
 * payment to bring the derived values up to date. InviaScontrino comes last and picks the
 * transport from TipoRegistratoreCassa. The global FattoreBuono carries out of here the share of
 * the subtotal left after the discount.
 */
#include "retail/register/receipt.h"

#include "documents/store/row_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/check_character.h"
#include "foundation/text/number_format.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "retail/completion/loyalty_points.h"
#include "retail/completion/sale_completion.h"
#include "retail/completion/sale_files.h"
#include "retail/register/command_files.h"
#include "retail/register/serial_register.h"
#include "retail/sale/sale_state.h"
#include "warehouse/goods_settings/editor_settings.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>

namespace qo {

bool ChiusoDaAnteprima = false;

namespace {

// Format codes of the receipt: quantities and amounts.
constexpr int CodiceQuantitaScontrino = 10;
constexpr int CodiceImportoScontrino = 12;

double DueDecimali(double x) {
  return ArrotondaPerCodice(CodiceImportoScontrino, true, x);
}

// The clamp makes the result a valid index for the department totals whatever the setting holds: 0
// becomes 1 and 9 becomes 4.
int RepartoPrincipaleScontrino() {
  return std::clamp(RepartoPrincipale, 1, 4);
}

// Pads on the left to 32 characters; a longer number is not cut, so the line can grow beyond that.
QString ValorePuntiScontrino(double punti) {
  return FormattaNumero(CodFormatoPunti, false, punti).rightJustified(32, u' ');
}

}  // namespace

double ValoreImportoScontrino(const QString& testo) {
  return ConvertiReale(testo, CodiceImportoScontrino);
}

// Filters character by character, so the result can be shorter than the input; whatever falls
// outside the range is dropped and not replaced.
QString CaratteriRegistratore(const QString& testo) {
  QString pulito;
  pulito.reserve(testo.size());
  for (const QChar c : testo) {
    const int byte = platform::ByteWindows1252(c.unicode());
    if (byte >= 32 && byte <= 166) pulito += c;
  }
  return pulito;
}

// Leaves TotaleAttesoCentesimi, the totals and the payments at their defaults: the caller sets the
// expected total, and PreparaRiepilogoScontrino computes the rest.
ValoriScontrino ValoriDaVendita(const StatoVendita& stato, const RigheDocumento& righe,
                                int chiamata) {
  ValoriScontrino v;
  v.Righe = righe;
  v.Chiamata = chiamata;
  v.StampaCodiceFiscale = CassaStampaCodFiscOk;
  v.ScaricaMagazzino = CassaScaricaMagazzinoOk;
  v.SoloTotaleReparto = CassaSoloTotaleRepartoOk;
  v.VisualizzaTouch = CassaTouchScreenOk;
  v.CodiceFiscale = stato.CodiceFiscale;
  v.CodiceLotteria = stato.CodiceLotteria;
  const int dialetto = TipoRegistratoreCassa;
  // Three dialects show the lottery field. AggiornaRegistratore in the window repeats this test
  // after the settings may have changed, so the two conditions have to stay alike.
  v.LotteriaVisibile =
      ParametriEditor.LotteriaScontriniOk &&
      (dialetto == DialettoXonXoff || dialetto == DialettoWinEcrCom || dialetto == DialettoRch);
  v.Reso = stato.ResoOk;
  // The card customer as the sale window decides it: cards managed, "Agg.Punti" ticked and a
  // card code typed.
  v.ClienteTessera = PuntiApplicabili(stato);
  v.BuonoScelto = stato.BuonoScelto;
  v.TestoCampoCliente = stato.TestoClienteScontrino;
  v.NomeFileVendita = NomeVenditaCorrente;
  v.NumeroPagamenti = 1;
  return v;
}

// The discounts apply one after the other and are not added up: 100 with 10 and 10 gives 81, not
// 80, and 22 percent VAT then makes 98.82. Nothing is rounded here; callers do that.
double PrezzoUnitarioScontrino(const ARTC& riga, bool aggiungiIva) {
  const Rec_DettFatt2v& r = riga.REC;
  double prezzo = r.PRZ * (1 - r.SC1 / 100.0) * (1 - r.SC2 / 100.0) * (1 - r.SC_3 / 100.0);
  if (aggiungiIva && !PrezziIvaCompresaOk) prezzo *= 1 + r.IVA3 / 100.0;
  return prezzo;
}

// Without a TipoReparto of 2 to 5 the VAT rate decides the department; otherwise the row's
// category code does, and that can give a number above 4.
int RepartoRigaScontrino(const ARTC& riga) {
  const Rec_DettFatt2v& r = riga.REC;
  double valore = r.IVA3;
  switch (TipoReparto) {
    case 2:
      valore = r.CodProd0;
      break;
    case 3:
      valore = r.CodProd1;
      break;
    case 4:
      valore = r.CodProd2;
      break;
    case 5:
      valore = r.CodProd3;
      break;
    default:
      break;
  }
  // Halves go to the even whole number (4.5 -> 4, 5.5 -> 6) before the department is chosen.
  const double intero = std::fabs(valore) < 2147483647.0 ? std::nearbyint(valore) : 0;
  return RepartoScontrino(intero);
}

// Works in three passes, because the rows are both source and destination: add up, blank every
// row, refill from the head. Rows of 10 in department 1, 5 in department 3 and 2 in department 1
// become "Reparto 1" with 12, "Reparto 3" with 5 and a blank third row. The number of rows in the
// list does not change.
int RaggruppaPerReparto(RigheDocumento& righe) {
  std::array<double, 5> totali{};
  int sommate = 0;
  for (ARTC& riga : righe) {
    // VAT is included here in every case, which is why PreparaRiepilogoScontrino must not add it
    // again to department rows.
    const double importo = riga.REC.QTA1 * PrezzoUnitarioScontrino(riga, true);
    int reparto = RepartoRigaScontrino(riga);
    if (reparto < 1 || reparto > 4) {
      reparto = RepartoPrincipaleScontrino();
      // A moved row with no amount changes no total, so it is not counted for the message.
      if (importo != 0) ++sommate;
    }
    totali[reparto] += importo;
  }
  for (ARTC& riga : righe) {
    riga.REC = Rec_DettFatt2v{};
    riga.REC.IVA3 = IvaPredefinita;
    riga.Importo3 = 0;
    riga.Peso3 = 0;
  }
  ARTC* prossima = righe.Testa;
  for (int n = 1; n <= 4 && prossima != nullptr; ++n) {
    // A department without a total uses up no row, so the filled rows stay packed at the head of
    // the list.
    if (totali[n] == 0) continue;
    prossima->REC.DSCR = QStringLiteral("Reparto ") + QString::number(n);
    prossima->REC.QTA1 = 1;
    prossima->REC.PRZ = totali[n];
    prossima->Importo3 = totali[n];
    prossima->REC.IVA3 = IvaReparto[n];
    prossima = prossima->Pasucc;
  }
  return sommate;
}

// Takes the department from the same helper that RaggruppaPerReparto uses, so the number shown is
// the one that received the amounts.
QString MessaggioRepartiSommati(int righe) {
  const QString principale = QString::number(RepartoPrincipaleScontrino());
  if (righe == 1)
    return QStringLiteral(
               "Attenzione! Una riga ha un reparto oltre il 4: il suo importo è stato "
               "sommato al reparto principale (") +
           principale + QStringLiteral(").");
  return QStringLiteral("Attenzione! ") + QString::number(righe) +
         QStringLiteral(
             " righe hanno un reparto oltre il 4: i loro importi sono stati sommati al "
             "reparto principale (") +
         principale + QStringLiteral(").");
}

// Expects rows that have not been rounded yet, already grouped when SoloTotaleReparto is set.
// Returns are handled by changing the sign of the sums; the rows themselves keep theirs.
bool PreparaRiepilogoScontrino(ValoriScontrino& valori) {
  double subtotale = 0;
  double quantita = 0;
  // Department rows already carry their VAT in PRZ; adding it here would charge it twice.
  const bool aggiungiIva = !valori.SoloTotaleReparto;
  for (ARTC& riga : valori.Righe) {
    riga.REC.QTA1 = ArrotondaPerCodice(CodiceQuantitaScontrino, true, riga.REC.QTA1);
    // The unit price is rounded before it is multiplied, so that the subtotal agrees with the
    // prices in the grid. 9.99 less 10 percent is 8.991, kept as 8.99, and ten pieces make 89.90
    // instead of 89.91.
    riga.Importo3 = DueDecimali(PrezzoUnitarioScontrino(riga, aggiungiIva));
    subtotale += DueDecimali(riga.REC.QTA1 * riga.Importo3);
    quantita += DueDecimali(riga.REC.QTA1);
  }
  if (valori.Reso) {
    subtotale = -subtotale;
    quantita = -quantita;
  }
  valori.QuantitaTotale = quantita;
  valori.Subtotale = FormattaNumero(CodiceImportoScontrino, true, subtotale);
  // A discount typed by hand does not survive this call; the voucher's value takes its place.
  valori.Abbuono = TestoValoreBuonoScelto(valori.BuonoScelto);
  valori.Totale = valori.Subtotale;
  for (QString& pagamento : valori.Pagamento) pagamento.clear();
  valori.Resto.clear();
  valori.DidascaliaRiepilogo = valori.SoloTotaleReparto
                                   ? QStringLiteral(" Riepilogo ")
                                   : QStringLiteral(" Quantità totale ") +
                                         FormattaNumero(CodiceQuantitaScontrino, false, quantita) +
                                         QLatin1Char(' ');
  bool diverso = false;
  // Compared in whole cents, since two doubles for the same amount may differ in their last bits.
  // Department totals and the closing call skip the check.
  if (!valori.SoloTotaleReparto && valori.Chiamata < ChiamataChiusura)
    diverso = std::llround(subtotale * 100) != valori.TotaleAttesoCentesimi;
  CalcolaTotaliScontrino(valori);
  return diverso;
}

// Reads the texts and never rewrites Subtotale, Abbuono or the payments, so it can run at each
// keystroke. With Subtotale 50, Abbuono 5 and a payment of 50, Totale is 45, Resto 5 and
// FattoreBuono 0.9.
void CalcolaTotaliScontrino(ValoriScontrino& valori) {
  const double subtotale = ValoreImportoScontrino(valori.Subtotale);
  const double abbuono = ValoreImportoScontrino(valori.Abbuono);
  const double totale = subtotale - abbuono;
  valori.Totale = FormattaNumero(CodiceImportoScontrino, false, totale);
  valori.ValoreAbbuono = abbuono;
  double pagamenti = ValoreImportoScontrino(valori.Pagamento[0]);
  // Payments beyond NumeroPagamenti may still hold text, which must not count.
  if (valori.NumeroPagamenti > 1) pagamenti += ValoreImportoScontrino(valori.Pagamento[1]);
  if (valori.NumeroPagamenti > 2) pagamenti += ValoreImportoScontrino(valori.Pagamento[2]);
  valori.TotalePagamenti = pagamenti;
  // Resto is negative while the payments fall short: 20 paid on 45 gives -25. With nothing paid it
  // stays empty, a state SaldaPagamentoScontrino relies on.
  valori.Resto =
      pagamenti != 0 ? FormattaNumero(CodiceImportoScontrino, true, pagamenti - totale) : QString();
  // The test avoids a division by zero on an empty subtotal; the factor is then neutral.
  FattoreBuono = subtotale != 0 ? 1 - abbuono / subtotale : 1;
}

// With Totale 45, two payments and 20 in the first, the second is cleared, Resto becomes -25, the
// second payment takes 25 and the last computation brings Resto to 0.
void SaldaPagamentoScontrino(ValoriScontrino& valori, bool ultimoClickPagamento) {
  const int corrente = std::clamp(valori.NumeroPagamenti, 1, 3) - 1;
  // The old amount has to go first, or it would still be counted in the Resto from which the new
  // one is taken.
  if (ultimoClickPagamento)
    valori.Pagamento[corrente].clear();
  else
    valori.Abbuono = TestoValoreBuonoScelto(valori.BuonoScelto);
  CalcolaTotaliScontrino(valori);
  const double saldo = corrente == 0 && valori.Resto.trimmed().isEmpty()
                           ? ValoreImportoScontrino(valori.Totale)
                           : ValoreImportoScontrino(valori.Resto);
  valori.Pagamento[corrente] = FormattaNumero(CodiceImportoScontrino, true, std::fabs(saldo));
  CalcolaTotaliScontrino(valori);
}

QString NomeRegistratoreScontrino() {
  switch (TipoRegistratoreCassa) {
    case DialettoXonXoff:
      return QStringLiteral("Registratore con collegamento XON-XOFF su COM") +
             QString::number(PortaCom);
    case DialettoWinEcrCom:
      return QStringLiteral("Registratore con driver \"WinEcrCom\"");
    case DialettoElaExecute:
      return QStringLiteral("Registratore con \"ELA Execute\"");
    case DialettoRch:
      return QStringLiteral("Registratore con \"RCH\"");
    case DialettoMicrelec:
      return QStringLiteral("Registratore con \"MICRELEC\"");
    default:
      return QString();
  }
}

// The first list holds the column headings, so receipt rows start at index 1. Prices come from
// Importo3, which is the receipt price only after PreparaRiepilogoScontrino.
QList<QStringList> GrigliaRiepilogoScontrino(const ValoriScontrino& valori) {
  QList<QStringList> griglia;
  griglia.append(
      {QStringLiteral("N"),
       StampaScontrinoCodDesc == 1 ? QStringLiteral("Codice") : QStringLiteral("Descrizione"),
       QStringLiteral("Q.tà"), QStringLiteral("Prezzo")});
  int n = 0;
  for (const ARTC& riga : valori.Righe) {
    ++n;
    griglia.append({QString::number(n), PulisciDescrizioneScontrino(DescrizioneRigaScontrino(riga)),
                    FormattaNumero(CodiceQuantitaScontrino, false, riga.REC.QTA1),
                    FormattaNumero(CodiceImportoScontrino, false, riga.Importo3)});
  }
  return griglia;
}

QString DescrizioneRigaScontrino(const ARTC& riga) {
  return TestoRigaScontrino(&riga);
}

// The text is fitted to the width last, once the dropped characters no longer take up room. A text
// such as Vite "M8"; zinco becomes Vite 'M8', zinco.
QString PulisciDescrizioneScontrino(const QString& testo) {
  QString pulito = CaratteriRegistratore(testo);
  pulito.replace(u'"', u'\'');
  pulito.replace(u';', u',');
  if (ScontrinoMaiuscoloOk) pulito = pulito.toUpper();
  return AbbreviaDescrizioneScontrino(pulito, LarghezzaRigaScontrino());
}

bool PagamentoElettronicoScontrino(const ValoriScontrino& valori) {
  // The kind of a payment no longer in use is kept but must not make the receipt count as
  // electronic.
  const int usati = std::clamp(valori.NumeroPagamenti, 1, 3);
  for (int i = 0; i < usati; ++i)
    if (valori.TipoPagamento[i] == 1 || valori.TipoPagamento[i] == 2) return true;
  return false;
}

bool LotteriaDaInviare(const ValoriScontrino& valori) {
  return valori.LotteriaVisibile && !valori.CodiceLotteria.trimmed().isEmpty() &&
         PagamentoElettronicoScontrino(valori);
}

bool ChiusuraScontrinoVoluta(const ValoriScontrino& v) {
  return v.ChiudiScontrino || !v.ChiudiScontrinoVisibile;
}

QStringList RigheCodiceFiscaleScontrino(const ValoriScontrino& valori, int asterischi) {
  if (!valori.StampaCodiceFiscale || valori.CodiceFiscale.trimmed().isEmpty()) return {};
  // A negative count would not be a valid string length; it gives empty lines, and the block still
  // has four of them.
  const QString stelle(std::max(asterischi, 0), u'*');
  return {stelle, QStringLiteral("  Codice Fiscale Cliente"),
          QStringLiteral("    ") + valori.CodiceFiscale, stelle};
}

// Needs an up-to-date Totale. A negative PuntiCliente suppresses the block, as do a missing card
// or tax code.
QStringList RigheBloccoPuntiScontrino(const ValoriScontrino& valori) {
  if (!PuntiFedeltaOk || !valori.ClienteTessera || PuntiCliente < 0 ||
      valori.CodiceFiscale.trimmed().isEmpty())
    return {};
  const double totale = valori.Reso ? 0 : ValoreImportoScontrino(valori.Totale);
  const double punti = valori.Reso ? -PuntiDaImporto(std::fabs(totale)) : PuntiDaImporto(totale);
  const double usati = valori.Reso ? 0 : LeggiPuntiBuono(valori.BuonoScelto);
  if (!(PuntiCliente > 0 || punti > 0)) return {};
  const QString stelle = QStringLiteral("* * * * * * * * * * * * * *");
  QStringList righe{QStringLiteral("*"), stelle, NomeClientePunti.left(32),
                    QStringLiteral("    ") + valori.CodiceFiscale};
  if (CampoClienteScontrinoOk && !valori.TestoCampoCliente.trimmed().isEmpty())
    righe << valori.TestoCampoCliente;
  righe << QStringLiteral("SALDO PRECEDENTE ") + ValorePuntiScontrino(PuntiCliente)
        << QStringLiteral("PUNTI SCONTRINO ") + ValorePuntiScontrino(punti);
  // With a balance of 100, 20 new points and 50 used, the block shows -50 as used and 70 as
  // remaining; without a voucher it shows the plain sum.
  if (usati != 0) {
    righe << QStringLiteral("PUNTI UTILIZZATI ") + ValorePuntiScontrino(-usati)
          << QStringLiteral("PUNTI RIMANENTI ") +
                 ValorePuntiScontrino(punti + PuntiCliente - usati);
  } else {
    righe << QStringLiteral("PUNTI TOTALI ") + ValorePuntiScontrino(punti + PuntiCliente);
  }
  righe << stelle << QStringLiteral("*");
  return righe;
}

// The month has no leading zero, so March ends in "_3.dat"; each working month gets its own file.
QString NomeFileLogRegCassa() {
  return PercorsoFileSys(QStringLiteral("LogRegCassa_") + QString::number(AnnoLavoro) +
                         QLatin1Char('_') + QString::number(MeseLavoro) + QStringLiteral(".dat"));
}

// The whole block is built first and appended in one call, encoded as Windows-1252.
void AccodaLogRegistratore(const QStringList& righe) {
  QString blocco = DataOraUtenteLog() + QStringLiteral("\r\n");
  for (const QString& riga : righe) blocco += riga + QStringLiteral("\r\n");
  blocco += QStringLiteral("\r\n\r\n\r\n");
  // The log is no part of an act; a log that can be neither appended to nor created is
  // skipped without a word, as the receipt itself has already been delivered (a partial
  // append is taken back by the append itself).
  platform::ModificheNonOsservate fuoriAtto;
  platform::AccodaAFile(NomeFileLogRegCassa(), platform::AWindows1252(blocco));
}

// Changes its argument: a blank first payment and the instructions are filled in, so the caller
// should show the values again. An unknown dialect sends nothing and returns false.
bool InviaScontrino(ValoriScontrino& valori) {
  if (valori.Pagamento[0].trimmed().isEmpty()) valori.Pagamento[0] = valori.Totale;
  // Payment codes that are too short are replaced by the dialect's default order before any
  // command is composed.
  if (CodiciPagamentoCassa.trimmed().size() < 9) OrdinePagamentiPredefinito(TipoRegistratoreCassa);
  // Cleared at each attempt, so that a retry does not pile its commands onto the earlier ones.
  valori.Istruzioni.clear();
  switch (TipoRegistratoreCassa) {
    case DialettoXonXoff:
      return ScontrinoXonXoff(valori, false);
    case DialettoWinEcrCom:
    case DialettoElaExecute:
    case DialettoRch:
    case DialettoMicrelec:
      return ScontrinoSuFile(valori);
    default:
      return false;
  }
}

}  // namespace qo
