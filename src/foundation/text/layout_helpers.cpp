/*
 * Gathers the small calculations and text conversions used around forms, grids, prints and
 * documents: percentages, times, lot codes, column widths, text placement, document references and
 * bracketed tags. Many functions depend only on their arguments, while others read program
 * settings or the globals defined here. The column-width functions share an accumulator and must
 * be called in order: InizioLarghCol, then LarghColFraz for each column, then LarghColResto. Times
 * travel as fractions of a day, so 1440 minutes or 86400 seconds make 1. AzzeraStatoAiuti puts the
 * state defined here back to its start values.
 */
#include "foundation/text/layout_helpers.h"

#include "cashjournal/registration_numbers.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/messages.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

#include <algorithm>
#include <climits>
#include <cmath>

namespace qo {

// Selects the date layout in CodiceLotto; a code without a layout there gives an empty date part.
int LottoCodifica = 0;
int LottoGiorni = 0;
// A value of 1 or less makes CodiceLotto start from the working date.
double LottoDataPartenza = 0;

// Set by ChiediMailInviata once it has run; while it is set no question is shown.
bool MailInviataChiestaOk = false;
bool MailInviataAutomaticaOk = false;

long double TotaliGlobali[5] = {};
// AzzeraTotaliGlobali writes the same -1 back, so the two places must stay equal.
double LimitiGlobali[2] = {-1.0, -1.0};

namespace {

// Column-width accumulator of InizioLarghCol and its two companions.
int LarghezzaDisponibile = 0;
// Starts at 2 and grows by each column's width plus 1, so LarghColResto leaves room for these
// extra units.
int LarghezzaUsata = 0;

// Rounds to the nearest integer, halves to the even neighbour, kept within int.
int Arrotondato(double x) {
  // NaN and infinity give 0. The limits are compared as doubles before the cast, because casting a
  // double outside the int range is undefined.
  if (!std::isfinite(x)) return 0;
  const double r = std::nearbyint(x);
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

QString DueCifre(qint64 n) {
  // Pads but never cuts: 7 gives "07" and 123 stays "123", which lets hours and minutes above 99
  // be written in full.
  return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// The date of a date value; an impossible value gives today.
QDate DataDaValore(double valore) {
  const QDate data = DateTimeInQDate(valore);
  return data.isValid() ? data : OggiPc();
}

void PercentualeComune(bool conSimbolo, bool vuotoSeZero, QString& testo, double totale,
                       double valore) {
  // With a total of 100 the value already is the percentage, so no division is made. Otherwise 30
  // on a total of 120 gives 3000 / 120 = 25.
  const double percentuale = totale == 100 ? valore : DividiReale(valore * 100, totale);
  FormattaNumero(CodFormatoPerc, vuotoSeZero, testo, percentuale);
  testo.remove(QLatin1Char(' '));
  // The sign is added last and only to a text that is not empty, so a zero shown as blank does not
  // leave a lone "%".
  if (conSimbolo && !testo.isEmpty()) testo += QLatin1Char('%');
}

// A description prepared for LeggiRifDocumento: upper case, the custom prefix of transport
// documents turned into "DDT N.", runs of blanks collapsed.
QString PreparaRifDocumento(const QString& testo) {
  QString t = testo.toUpper();
  // Skipped without a custom prefix: QString::replace with an empty search text would insert "DDT
  // N." between the characters. The prefix is upper-cased because t already is.
  if (TestoNonVuoto(AlternativaDdtN))
    t.replace(AlternativaDdtN.toUpper(), QStringLiteral("DDT N."));
  return RiduciSpazi(t);
}

bool InizioRifDocumento(const QString& preparato) {
  return preparato.startsWith(QLatin1String("DDT N.")) ||
         preparato.startsWith(QLatin1String("DOC N."));
}

}  // namespace

// --- Percentages and amounts.

double NormalizzaPerc(double p) {
  // Negative rates count as 0 and rates from 100 up lose their hundreds: 122 gives trunc(122.49 /
  // 100) = 1 and so 22, while 100 gives 0.
  if (p <= 0) return 0;
  if (p < 100) return p;
  // Values just below a multiple of 100 round up to it and give 0, never a negative rate.
  return std::max(p - std::trunc((p + 0.49) / 100) * 100, 0.0);
}

double FattorePerc(double p) {
  // Never below 1 for a numeric rate, so ScorporaPerc can divide by it. A rate of 122 gives 1.22
  // here and 2.22 in FattorePercSemplice, which also lets -10 give 0.9.
  return 1 + NormalizzaPerc(p) / 100;
}

double FattorePercSemplice(double p) {
  return 1 + p / 100;
}

double FattorePercDaTesto(const QString& testo) {
  return FattorePerc(ConvertiReale(testo, CodFormatoPerc));
}

double PercentualeDi(double p, double importo) {
  return NormalizzaPerc(p) * importo / 100;
}

double ScorporaPerc(bool applica, double p, double importo) {
  // Undoes ApplicaPerc: at 22 percent, 122 comes back to 100, where ApplicaPerc turns 100 into
  // 122.
  return applica ? DividiReale(importo, FattorePerc(p)) : importo;
}

double ApplicaPerc(bool applica, double p, double importo) {
  return applica ? importo * FattorePerc(p) : importo;
}

void PercentualeTesto(bool conSimbolo, QString& testo, double totale, double valore) {
  PercentualeComune(conSimbolo, true, testo, totale, valore);
}

void PercentualeTestoZero(bool conSimbolo, QString& testo, double totale, double valore) {
  PercentualeComune(conSimbolo, false, testo, totale, valore);
}

void VariazionePercZero(bool conSimbolo, QString& testo, double nuovo, double vecchio) {
  // The absolute value keeps the sign of the change when the old amount is negative: from -50 to
  // -25 is 25 on 50, a rise of 50 percent.
  PercentualeTestoZero(conSimbolo, testo, std::fabs(vecchio), nuovo - vecchio);
}

void MarginePerc(bool conSimbolo, QString& testo, double prezzo, double costo) {
  // The margin is measured on the price, not on the cost: price 80 and cost 60 give 20 / 80, so 25
  // percent.
  PercentualeTesto(conSimbolo, testo, std::fabs(prezzo), prezzo - costo);
}

void ControllaValoriGrandi(double a, double b) {
  if (std::fabs(a) > 9999999 || std::fabs(b) > 9999999)
    Avvisa(QStringLiteral("Controllare i calcoli, valori numerici molto grandi"));
}

double LeggiNumeroEsp(const QString& testo, bool& errore) {
  const qsizetype e = testo.indexOf(QLatin1Char('E'));
  // The test also covers -1, a text without "E". The exponent reading is for long mantissas such
  // as "1.234567890E+02", whose "E" is at index 11; anything else takes the usual number reading.
  if (e < 10) return ConvertiRealeFlag(NormalizzaDecimali(testo), 30, errore);
  QString t = testo.trimmed();
  bool ok = false;
  // The C locale reads the point as decimal sign whatever the user's settings are. If that fails,
  // commas become points and the text is tried once more.
  double valore = QLocale::c().toDouble(t, &ok);
  if (!ok) {
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    valore = QLocale::c().toDouble(t, &ok);
  }
  // errore is raised here but not cleared on success, so it must be false before the call.
  if (!ok || !std::isfinite(valore)) {
    errore = true;
    TestoNumeroErrato = testo;
    return 0.0;
  }
  return valore;
}

void FormattaNumeroSenzaSep(QString& testo, double valore) {
  const int separatore = SeparatoreMigliaia;
  // FormattaNumero takes the separator from this global, so it is changed for one call and put
  // back; otherwise later formatting would change too.
  SeparatoreMigliaia = 2;
  FormattaNumero(30, true, testo, valore);
  SeparatoreMigliaia = separatore;
}

QString FormattaNumeroSenzaSep(double valore) {
  QString testo;
  FormattaNumeroSenzaSep(testo, valore);
  return testo;
}

double ImportoDaTesto(const QString& testo) {
  return ConvertiReale(testo, 12);
}

void InteroTestoVuoto(int n, QString& testo) {
  testo = n == 0 ? QString() : QString::number(n);
}

void RiformattaCodice20(const QString& testo, QString& risultato) {
  RiformattaNumeroAvvisa(testo, 20, risultato);
}

void SommaReale(double& variabile, double valore) {
  variabile += valore;
}

double ToleranzaConfronto() {
  // An AbbuonoMax below 0.01 is ignored and 0.1 is used in its place.
  return AbbuonoMax >= 0.01 ? AbbuonoMax : 0.1;
}

bool DiversiOltreTolleranza(double a, double b) {
  return DiversiOltreTolleranza(a, b, ToleranzaConfronto());
}

void InvertiFlag(int& flag) {
  // Any value other than 0 becomes 0, not just 1.
  flag = flag == 0 ? 1 : 0;
}

// --- Times and dates.

double DataLavoro() {
  // The reference date counts only with DataPcOk off, a value of at least 999 and a valid date.
  // trunc drops the time of day, so the result can be compared as a whole day.
  if (!DataPcOk && DataRiferimento >= 999 && DateTimeInQDate(DataRiferimento).isValid())
    return std::trunc(DataRiferimento);
  return QDateInDateTime(OggiPc());
}

void DataOggiTesto(QString& testo) {
  testo = DataDaValore(DataLavoro()).toString(QStringLiteral("dd/MM/yyyy"));
}

void DataLavoroPiuGiorniTesto(int n, QString& testo) {
  testo = DataDaValore(DataLavoro()).addDays(n).toString(QStringLiteral("dd/MM/yyyy"));
}

void PrefissoDataStampa(QString& testo) {
  testo.clear();
  if (!StampaDataOggiOk) return;
  QString data;
  DataOggiTesto(data);
  testo = QLatin1Char('[') + data + QStringLiteral("] ");
}

void LeggiOraMinuti(const QString& testo, int& ore, int& minuti) {
  const QStringList parti = testo.split(QLatin1Char(':'));
  // A part that is missing, unreadable or negative counts as 0, so "8" reads as 8:00.
  auto parte = [&parti](qsizetype i) {
    if (i >= parti.size()) return 0;
    bool ok = false;
    const int n = parti[i].trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
  };
  // Each part wraps by itself, without a carry from minutes to hours: "25:70" gives 1 and 10.
  ore = parte(0) % 24;
  minuti = parte(1) % 60;
}

int MinutiDaTesto(const QString& testo) {
  int ore = 0, minuti = 0;
  LeggiOraMinuti(testo, ore, minuti);
  return ore * 60 + minuti;
}

double OraDaTesto(const QString& testo) {
  // The fixed day only carries the time: "12:00" adds 0.5 to it, and MinutiDaOra, which looks at
  // the fraction alone, reads 720 back.
  return DataInDateTime(30, 9, 2017) + MinutiDaTesto(testo) / 1440.0;
}

void OraMinutiTesto(int ore, int minuti, QString& testo) {
  testo = (ore > 0 ? DueCifre(ore) : QStringLiteral("00")) + QLatin1Char(':') +
          (minuti > 0 ? DueCifre(minuti) : QStringLiteral("00"));
}

void MinutiInTesto(int minuti, QString& testo) {
  // Whole days drop out: 1500 minutes are 25 hours, written "01:00". Negative minutes give
  // "00:00", because OraMinutiTesto writes "00" for negative parts.
  OraMinutiTesto(minuti / 60 % 24, minuti % 60, testo);
}

int MinutiDaOra(double ora) {
  if (!std::isfinite(ora)) return 0;
  const double frazione = std::fabs(ora - std::trunc(ora));
  // Milliseconds first, so that 10:30 stored as 0.4374999... still gives 630.
  const qint64 millisecondi = std::llround(frazione * 86400000.0);
  // Minutes are cut, not rounded. A fraction within half a millisecond of 1 rounds to 86400000,
  // which would be minute 1440, so the result stops at 1439, the last minute of the day.
  return static_cast<int>(std::min<qint64>(millisecondi / 60000, 1439));
}

double OraDaOreMinuti(int ore, int minuti) {
  // The product is made in 64 bits so that large hours cannot overflow. A negative total becomes
  // 0, and 25 hours 30 give 1530 % 1440 = 90 minutes, so 0.0625.
  const qint64 totale = std::max<qint64>(0, static_cast<qint64>(ore) * 60 + minuti);
  return (totale % 1440) / 1440.0;
}

void GiornoMeseTesto(int giorno, int mese, QString& testo) {
  if (giorno >= 1 && giorno <= 31 && mese >= 1 && mese <= 12) {
    testo = DueCifre(giorno) + QLatin1Char('/') + DueCifre(mese);
  } else {
    testo.clear();
  }
}

void MinutiSecondiTesto(double secondi, QString& testo) {
  // The clamp comes before the rounding, so the result fits in 64 bits. Minutes do not turn into
  // hours: 3725 seconds give "62:05".
  qint64 s = std::isfinite(secondi) ? std::llround(std::clamp(secondi, 0.0, 9.0e15)) : 0;
  testo = DueCifre(s / 60) + QLatin1Char(':') + DueCifre(s % 60);
}

void SecondiInOreTesto(qint64 secondi, QString& testo) {
  // Hours run on past 24: 90061 seconds give "25:01:01".
  const qint64 s = std::max<qint64>(secondi, 0);
  testo = DueCifre(s / 3600) + QLatin1Char(':') + DueCifre(s / 60 % 60) + QLatin1Char(':') +
          DueCifre(s % 60);
}

void DurataInTesto(double durata, QString& testo) {
  // The duration is in days and keeps its whole part: 1.5 gives 129600 seconds, written
  // "36:00:00".
  const double secondi = std::isfinite(durata) ? std::clamp(durata * 86400.0, 0.0, 9.0e15) : 0;
  SecondiInOreTesto(std::llround(secondi), testo);
}

void DurataCentesimiTesto(double durata, QString& testo) {
  // Only the part of a day counts here, unlike in DurataInTesto: 0.5 gives 4320000 hundredths,
  // written "12000000".
  double frazione = std::isfinite(durata) ? std::fabs(durata - std::trunc(durata)) : 0;
  qint64 centesimi = std::llround(frazione * 8640000.0);
  // A fraction that rounds up to a full day would write 24 hours; the limit gives "23595999"
  // instead.
  centesimi = std::min<qint64>(centesimi, 8639999);
  testo = DueCifre(centesimi / 360000) + DueCifre(centesimi / 6000 % 60) +
          DueCifre(centesimi / 100 % 60) + DueCifre(centesimi % 100);
}

void DataOraPerNomeFile(bool giornoPrima, QString& testo) {
  const QDateTime adesso = AdessoPc();
  // With the year first, names sort in order of time. The time has dashes because Windows file
  // names cannot hold a colon.
  testo = adesso.toString(giornoPrima ? QStringLiteral("dd-MM-yyyy hh-mm-ss zzz")
                                      : QStringLiteral("yyyy-MM-dd hh-mm-ss zzz"));
}

bool MeseValido(int mese) {
  return mese >= 1 && mese <= 12;
}

void CodiceLotto(const QString& prefisso, QString& codice) {
  QDate data = DataDaValore(LottoDataPartenza > 1 ? LottoDataPartenza : DataLavoro());
  if (LottoAggiungiGiorniOk) {
    const QDate spostata = data.addDays(LottoGiorni);
    // A shift that leaves the calendar's range is dropped and the start date stays.
    if (spostata.isValid()) data = spostata;
  }
  const QString gg = DueCifre(data.day());
  const QString mm = DueCifre(data.month());
  const QString aa = DueCifre(data.year() % 100);
  const QString aaaa = QString::number(data.year()).rightJustified(4, QLatin1Char('0'));
  // The day of the year has three digits: 7 March 2024 is day 67, "067", so layout 4 gives "06724"
  // and layout 10 gives "24067".
  const QString ggg = QString::number(data.dayOfYear()).rightJustified(3, QLatin1Char('0'));
  switch (LottoCodifica) {
    case 0:
      codice = gg + mm + aa;
      break;
    case 1:
      codice = gg + mm + aaaa;
      break;
    case 2:
      codice = mm + aa;
      break;
    case 3:
      codice = mm + aaaa;
      break;
    case 4:
      codice = ggg + aa;
      break;
    case 5:
      codice = ggg + aaaa;
      break;
    case 6:
      codice = aa + mm + gg;
      break;
    case 7:
      codice = aaaa + mm + gg;
      break;
    case 8:
      codice = aa + mm;
      break;
    case 9:
      codice = aaaa + mm;
      break;
    case 10:
      codice = aa + ggg;
      break;
    case 11:
      codice = aaaa + ggg;
      break;
    case 13:
      codice = ggg;
      break;
    case 14:
      codice = aaaa + gg + mm;
      break;
    case 15:
      codice = aa + gg + mm;
      break;
    default:
      codice.clear();
      break;  // 12 "niente"
  }
  // The prefix goes in front of the date part, even an empty one; with the option off it is not
  // used at all. codice is already overwritten at this point, so prefisso must be another
  // variable.
  if (LottoDopoCodiceOk && !prefisso.isEmpty()) {
    static const char* const kSeparatori[] = {"", " ", "-", "/"};
    const int s = LottoSeparatore >= 0 && LottoSeparatore <= 3 ? LottoSeparatore : 0;
    codice = prefisso + QString::fromLatin1(kSeparatori[s]) + codice;
  }
}

// --- Grids, layout and short texts.

bool ZoomFormAttivo() {
  // 100 is excluded because it leaves sizes as they are; values outside 51 to 599 count as no
  // zoom.
  return ZoomFinestreOk && PercZoomFinestre >= 51 && PercZoomFinestre <= 599 &&
         PercZoomFinestre != 100;
}

void InizioLarghCol(int larghezza) {
  // Restarts the shared accumulator, so the columns of two grids must not be worked out in turns.
  // With 200, LarghColFraz(0.25) gives 50, LarghColFraz(0.5) gives 100 and LarghColResto 200 - 154
  // = 46.
  LarghezzaDisponibile = larghezza;
  LarghezzaUsata = 2;
}

int LarghColFraz(double frazione) {
  // The fraction is of the whole width, not of what is left.
  const int larghezza = Arrotondato(LarghezzaDisponibile * frazione);
  LarghezzaUsata += larghezza + 1;
  return larghezza;
}

int LarghColResto() {
  // Meant for the last column, after the others are counted. The result is negative when they
  // already take more than the width.
  return LarghezzaDisponibile - LarghezzaUsata;
}

int LarghezzaSchermoMax() {
  const QScreen* schermo = QGuiApplication::primaryScreen();
  if (!schermo) return 1024;
  return std::min(schermo->geometry().width(), 1024);
}

int ScalaDimensione(int n) {
  const int s = AumentoCarattereTabelle;
  if (s <= 0) return n;
  // Each step of AumentoCarattereTabelle adds an eighth: 4 turns 10 into 12 / 8 * 10 = 15.
  return Arrotondato((s + 8) / 8.0 * n);
}

void PosizioneTestoInRettangolo(const QRect& rettangolo, int larghezzaTesto, int altezzaTesto,
                                int& alto, int& sinistra, bool centrato, bool destra) {
  const int larghezza = rettangolo.width();
  // A text wider than its cell goes to the left even when centring or right alignment is asked, so
  // that its beginning stays in view. When both are asked and it fits, centring wins.
  if ((!centrato && !destra) || larghezzaTesto > larghezza) {
    sinistra = rettangolo.left() + MargineSxCelle + 2;
  } else if (centrato) {
    sinistra = rettangolo.left() + (larghezza - larghezzaTesto) / 2;
  } else {
    // The right edge as the platform's rectangles have it: one past the last pixel.
    sinistra = rettangolo.left() + larghezza - larghezzaTesto - MargineDxCelle - 3;
  }
  alto = rettangolo.top() + std::max((rettangolo.height() - altezzaTesto) / 2, 0);
}

void AdattaRettangolo(int& sinistra, int& destra, int& alto, int& basso, bool centraVerticale,
                      bool centraOrizzontale, int altezzaImmagine, int larghezzaImmagine,
                      int rettAlto, int rettBasso, int rettSinistra, int rettDestra) {
  // The outputs are set before the early returns, so without centring or with an empty image they
  // hold the whole rectangle.
  sinistra = rettSinistra;
  destra = rettDestra;
  alto = rettAlto;
  basso = rettBasso;
  if (!centraVerticale && !centraOrizzontale) return;
  if (altezzaImmagine <= 0 || larghezzaImmagine <= 0) return;
  const double larghezza = static_cast<double>(rettDestra) - rettSinistra;
  const double altezza = static_cast<double>(rettBasso) - rettAlto;
  const double fattoreX = larghezza / larghezzaImmagine;
  const double fattoreY = altezza / altezzaImmagine;
  int nuovaLarghezza = 0;
  int nuovaAltezza = 0;
  // The smaller factor keeps the proportions and lets the image fit both ways. An image 200 wide
  // and 100 high in a 100 by 100 rectangle has factors 0.5 and 1, becomes 100 by 50 and, centred
  // vertically, starts 25 below the top.
  if (fattoreX < fattoreY) {
    nuovaLarghezza = static_cast<int>(larghezza);
    nuovaAltezza = Arrotondato(altezzaImmagine * fattoreX);
  } else {
    nuovaAltezza = static_cast<int>(altezza);
    nuovaLarghezza = Arrotondato(larghezzaImmagine * fattoreY);
  }
  if (centraOrizzontale)
    sinistra = rettSinistra + (static_cast<int>(larghezza) - nuovaLarghezza) / 2;
  destra = sinistra + nuovaLarghezza;
  if (centraVerticale) alto = rettAlto + (static_cast<int>(altezza) - nuovaAltezza) / 2;
  basso = alto + nuovaAltezza;
}

void Spazi(int n, QString& testo) {
  testo = StringaSpazi(n);
}

void SostituisciControlli(const QString& testo, QString& risultato) {
  risultato = testo;
  for (QChar& c : risultato) {
    // Replacing instead of removing keeps the length and the position of the other characters.
    if (c.unicode() < 32) c = QLatin1Char(' ');
  }
}

void PuntoEVirgolaInVirgola(const QString& testo, QString& risultato) {
  risultato = testo;
  risultato.replace(QLatin1Char(';'), QLatin1Char(','));
}

void CampoIsolato(const QString& testo, QString& risultato) {
  // Bars on both sides make a search match a whole field: "|12|" does not occur in "|123|".
  risultato = QLatin1Char('|') + PulisciTesto(testo) + QLatin1Char('|');
}

bool UgualiMaiuscoli(const QString& a, const QString& b) {
  return PulisciTesto(a).toUpper() == PulisciTesto(b).toUpper();
}

void ScegliTestoSeUno(int selettore, const QString& primo, const QString& secondo, QString& testo) {
  testo = selettore == 1 ? primo : secondo;
}

void TestoSeFlag(bool flag, const QString& primo, const QString& secondo, QString& testo) {
  testo = flag ? primo : secondo;
}

bool FlagSAttivo(const QString& flags, int n) {
  // An empty flag text means every position is on; this is the one difference from FlagSImpostato,
  // where it means none.
  if (flags.isEmpty()) return true;
  return n >= 0 && n < flags.size() && flags[n] == QLatin1Char('S');
}

bool FlagSImpostato(const QString& flags, int n) {
  return n >= 0 && n < flags.size() && flags[n] == QLatin1Char('S');
}

bool FiltroSiNo(int modo, bool flag) {
  // 0 lets everything through, 1 wants the flag set, 2 wants it clear; any other mode lets nothing
  // through. FiltroBit follows the same modes for one bit.
  switch (modo) {
    case 0:
      return true;
    case 1:
      return flag;
    case 2:
      return !flag;
    default:
      return false;
  }
}

bool FiltroBit(int modo, int valore, int bit) {
  switch (modo) {
    case 0:
      return true;
    case 1:
      return BitAttivo(valore, bit);
    case 2:
      return !BitAttivo(valore, bit);
    default:
      return false;
  }
}

void Ordina3(int& a, int& b, int& c) {
  if (a > b) std::swap(a, b);
  if (b > c) std::swap(b, c);
  // The first pair is compared again because the second swap may bring a smaller value into the
  // middle: 3, 2, 1 becomes 2, 3, 1, then 2, 1, 3, and only now 1, 2, 3.
  if (a > b) std::swap(a, b);
}

void TogliVirgolette(int tipo, const QString& testo, QString& risultato) {
  risultato = testo;
  QChar virgoletta;
  if (tipo == 1) {
    virgoletta = QLatin1Char('"');
  } else if (tipo == 2) {
    virgoletta = QLatin1Char('\'');
  } else {
    return;
  }
  // Each end is treated by itself, so a quote on one side only is removed too. A text that is a
  // single quote is empty after this step, and the next one finds nothing.
  if (risultato.startsWith(virgoletta)) risultato.remove(0, 1);
  if (risultato.endsWith(virgoletta)) risultato.chop(1);
}

void ConvertiMaiuscoleCodice(const QString& codice, QString& risultato) {
  if (ConversioneDescrizioni == 0) {
    risultato = codice.toUpper();
  } else if (ConversioneDescrizioni == 2) {
    QString altri;
    QString lettere;
    for (const QChar c : codice.toUpper()) {
      // Letters and points move behind the other characters, each group keeping its order:
      // "ab12.c3" becomes "123AB.C".
      if (c.isLetter() || c == QLatin1Char('.')) {
        lettere += c;
      } else {
        altri += c;
      }
    }
    risultato = altri + lettere;
  } else {
    risultato = codice;
  }
}

void CodiceSenzaSuffisso(const QString& codice, QString& risultato) {
  risultato = PulisciTesto(codice);
  // The suffix is cut only while production is active: "ABC+10" gives "ABC", otherwise the trimmed
  // code stays whole.
  if (!ProduzioneAttiva()) return;
  const qsizetype piu = risultato.indexOf(QLatin1Char('+'));
  if (piu >= 0) risultato.truncate(piu);
}

void CodiceSenzaSuffissoOpz(const QString& codice, bool togli, QString& risultato) {
  if (togli) {
    CodiceSenzaSuffisso(codice, risultato);
  } else {
    risultato = codice;
  }
}

bool ProduzioneAttiva() {
  return !ProduzioneDisattivataOk;
}

bool ArchiviAggiuntiviAttivi() {
  return ArchiviPersonalizzabiliOk;
}

void AvvisoProduzioneNonAttiva() {
  if (!ProduzioneAttiva()) Avvisa(QStringLiteral("Gestione della Produzione non attiva"));
}

bool ConfermaOrdinamentoLungo(int elementi) {
  if (elementi < 1500) return false;
  // The answer is negated: true tells the caller to give up the sort, false to go on. Below 1500
  // elements nothing is asked.
  return !Conferma(QStringLiteral("L'ordinamento può richiedere alcuni minuti. Continuo ?"));
}

int ColoreSaldo(const QString& saldo) {
  if (TestoVuoto(saldo)) return 0;
  return ConvertiReale(saldo, 10) < 0 ? 255 : 32768;
}

bool ChiediMailInviata(const QString& domanda) {
  if (MailInviataChiestaOk) return MailInviataAutomaticaOk;
  bool inviata = true;
  // With MailInviataAutomaticaOk set the result is true without a question.
  if (!MailInviataAutomaticaOk) {
    inviata = Conferma(TestoVuoto(domanda) ? QStringLiteral("La mail è stata inviata con successo?")
                                           : domanda);
  }
  MailInviataChiestaOk = true;
  return inviata;
}

int NumeroUltimiDocumenti(int tipo, int conteggio) {
  // Rows: above 10000, 1501..10000, 301..1500, 101..300, 100 or less; columns: kinds 2 to
  // 5, then any other kind.
  static const int kTabella[5][5] = {
      {20, 50, 200, 1000, 3000}, {10, 30, 100, 200, 5000}, {5, 15, 30, 50, 100},
      {5, 10, 20, 30, 50},       {5, 10, 15, 20, 30},
  };
  int riga = 4;
  if (conteggio > 10000) {
    riga = 0;
  } else if (conteggio > 1500) {
    riga = 1;
  } else if (conteggio > 300) {
    riga = 2;
  } else if (conteggio > 100) {
    riga = 3;
  }
  // Kind 3 with 500 documents takes row 2 and column 1, so 15.
  const int colonna = tipo >= 2 && tipo <= 5 ? tipo - 2 : 4;
  return kTabella[riga][colonna];
}

void IntervalloTesto(const QString& separatore, int codice, QString& testo, double b, double c) {
  QString testoB;
  QString testoC;
  FormattaNumero(codice, false, testoB, b);
  FormattaNumero(codice, false, testoC, c);
  // The arguments swap places in the text: c is written before the separator, b after it.
  testo = QStringLiteral(" (") + testoC + separatore + testoB + QLatin1Char(')');
}

void MarcaValoreEuro(const QString& testo, QString& valore, QString& risultato) {
  static const QString kMarca = QStringLiteral(" {€");
  QString base = testo;
  const qsizetype inizio = base.indexOf(kMarca);
  if (inizio >= 0) {
    const qsizetype dopo = inizio + kMarca.size();
    const qsizetype chiusa = base.indexOf(QLatin1Char('}'), dopo);
    // Without a closing brace the earlier value runs to the end of the text.
    const QString precedente = base.mid(dopo, chiusa < 0 ? -1 : chiusa - dopo);
    bool errato = false;
    ConvertiRealeFlag(precedente, 12, errato);
    // valore is both input and output: when it comes in blank, the earlier readable amount is kept
    // and handed back. "Ordine {€12,50}" with a blank valore stays as it is, and with "20" it
    // becomes "Ordine {€20}".
    if (!errato && TestoNonVuoto(precedente) && TestoVuoto(valore))
      valore = PulisciTesto(precedente);
    // The earlier mark is always replaced, so that a description never carries two.
    base.truncate(inizio);
  }
  risultato = PulisciTesto(base) + kMarca + valore + QLatin1Char('}');
}

void NotaRegPrimaNota(int primo, QString& testo) {
  testo = QStringLiteral(" {PN=") + QString::number(primo) + QLatin1Char('-') +
          QString::number(NumProgrPNota - 1) + QLatin1Char('}');
}

void NotaRegPrimaNotaUltima(QString& testo) {
  testo = QStringLiteral(" {PN=") + QString::number(NumProgrPNota - 1) + QLatin1Char('}');
}

bool AvvisoRegPrimaNota(int primo) {
  if (!ProgressivoFineRegistrazioneOk) return false;
  const int ultimo = NumProgrPNota - 1;
  // No number was used since primo, so nothing is shown and the result is false. With primo 10 and
  // NumProgrPNota 13 the message names 10 to 12.
  if (ultimo < primo) return false;
  if (ultimo == primo) {
    MostraTesto(QStringLiteral("Registrazione di Prima Nota effettuata ") + QString::number(primo));
  } else {
    MostraTesto(QStringLiteral("Registrazioni di Prima Nota effettuate dal ") +
                QString::number(primo) + QStringLiteral(" al ") + QString::number(ultimo));
  }
  return true;
}

int LeggiRifDocumento(const QString& testo, bool soloCifre, bool azzera, QString& data,
                      QString& numero) {
  const QString t = PreparaRifDocumento(testo);
  if (azzera) {
    data.clear();
    numero.clear();
  }
  if (!InizioRifDocumento(t)) return 0;
  // Both accepted openings, "DDT N." and "DOC N.", are 6 characters long; a new one of another
  // length would need its own cut here.
  const QString resto = PulisciTesto(t.mid(6));
  qsizetype separatore = resto.indexOf(QLatin1String(" DEL "));
  qsizetype lunghezza = 5;
  // Without " DEL " the first blank divides number and date: "DOC N. 15 03/05/2024" gives "15" and
  // "03/05/2024". With neither the result is 0, and data and numero keep their values unless
  // azzera cleared them.
  if (separatore < 0) {
    separatore = resto.indexOf(QLatin1Char(' '));
    lunghezza = 1;
  }
  if (separatore < 0) return 0;
  QString n = PulisciTesto(resto.left(separatore));
  if (soloCifre) n = TogliZeriIniziali(SoloCifre(n));
  numero = n;
  data = PulisciTesto(resto.mid(separatore + lunghezza));
  return 1;
}

bool RifDocumentoPresente(const QString& testo) {
  return InizioRifDocumento(PreparaRifDocumento(testo));
}

void ImpostaPosizioniImport(int a, int b, int c, int d) {
  ImportaDettPosizioni = QString::number(a) + QLatin1Char('|') + QString::number(b) +
                         QLatin1Char('|') + QString::number(c) + QLatin1Char('|') +
                         QString::number(d) + QLatin1Char('|');
}

void PosizioniImportPredefinite() {
  // Positions already present are kept, and ImportaDettTipo then stays as it is too.
  if (TestoNonVuoto(ImportaDettPosizioni)) return;
  switch (ImportaDettTipo) {
    case 2:
      ImpostaPosizioniImport(1, 0, 2, 3);
      break;
    case 3:
      ImpostaPosizioniImport(1, 0, 2, 0);
      break;
    case 4:
      ImpostaPosizioniImport(1, 0, 0, 0);
      break;
    case 5:
      ImpostaPosizioniImport(0, 1, 0, 0);
      break;
    default:
      ImpostaPosizioniImport(1, 2, 3, 4);
      break;
  }
  // Must follow the switch, which still needs the original kind. From here on the positions carry
  // the difference and kinds above 1 become 1.
  if (ImportaDettTipo > 1) ImportaDettTipo = 1;
}

bool TrovaTagParentesi(int& inizio, int& fine, const QString& tag, const QString& testo) {
  const QString maiuscolo = testo.toUpper();
  const qsizetype i = maiuscolo.indexOf(QLatin1Char('[') + tag.toUpper());
  const qsizetype f = i >= 0 ? maiuscolo.indexOf(QLatin1Char(']'), i) : -1;
  inizio = static_cast<int>(i);
  fine = static_cast<int>(f);
  // The distance must exceed 3: a bracket, a tag of two characters and at least one more. "[XY5]"
  // has its closing bracket at 4 and passes; "[XY]" has it at 3 and fails. inizio and fine are
  // written in both cases.
  return i >= 0 && f >= 0 && f - i > 3;
}

int LeggiValoreTag(const QString& tag, const QString& testo) {
  int inizio = 0, fine = 0;
  if (!TrovaTagParentesi(inizio, fine, tag, testo)) return 0;
  bool ok = false;
  // The offset 3 skips the bracket and two tag characters, so tags must be two characters long. A
  // value that is not a whole number gives 0, like a missing tag.
  const int valore = testo.mid(inizio + 3, fine - inizio - 3).trimmed().toInt(&ok);
  return ok ? valore : 0;
}

bool ComandoRiservatoVisibile(bool visibile) {
  return visibile || ComandiRiservatiOk;
}

void AzzeraTotaliGlobali() {
  for (long double& totale : TotaliGlobali) totale = 0;
  LimitiGlobali[0] = -1.0;
  LimitiGlobali[1] = -1.0;
}

// The values repeat the initial ones of the definitions above; a new global here needs its line
// too, or it would survive the reset.
void AzzeraStatoAiuti() {
  LottoCodifica = 0;
  LottoGiorni = 0;
  LottoDataPartenza = 0;
  MailInviataChiestaOk = false;
  MailInviataAutomaticaOk = false;
  AzzeraTotaliGlobali();
  LarghezzaDisponibile = 0;
  LarghezzaUsata = 0;
}

}  // namespace qo
