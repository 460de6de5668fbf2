/*
 * Reads, writes, packs and calculates dates. Texts pass through LeggiData, which yields day, month
 * and year; these are then formatted, packed into an integer key, or turned into a date value that
 * counts days from 30/12/1899 with the time as a fraction. LeggiData fills missing parts from the
 * working date held in globals, so ImpostaDataLavoro must run before texts are read, and
 * RilevaFormatoData sets the order of the parts. Day arithmetic uses its own calendar, Julian
 * before 1582, with day numbers as a shortcut for long runs of single steps.
 */
#include "foundation/dates/dates.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace qo {

// The working date, as parts and as a CodificaData key. All four stay 0 until ImpostaDataLavoro
// sets them together; changing one by hand would leave the key out of step with the parts.
int AnnoLavoro = 0;
int MeseLavoro = 0;
int GiornoLavoro = 0;
int ChiaveDataLavoro = 0;
int VersioneFatturaPa = 2;
// When false, dates are read with the year first: LeggiData and CodificaDataVista exchange the
// first and third parts, and FormattaData writes with the system locale.
bool DataGiornoInTestaOk = true;
// When true, parts missing from a typed date come from the working date; when false they are read
// as 0.
bool CompletaDataOk = true;
// When true, the working date is the clock's; when false, DataRiferimento replaces it, provided it
// is at least 999 and a valid date value.
bool DataPcOk = true;
double DataRiferimento = 0;

namespace {

const char* const kMesiBrevi[12] = {"Gen", "Feb", "Mar", "Apr", "Mag", "Giu",
                                    "Lug", "Ago", "Set", "Ott", "Nov", "Dic"};
const char* const kMesi[12] = {"Gennaio",   "Febbraio", "Marzo",    "Aprile",
                               "Maggio",    "Giugno",   "Luglio",   "Agosto",
                               "Settembre", "Ottobre",  "Novembre", "Dicembre"};
const char* const kGiorniBrevi[7] = {"Lun", "Mar", "Mer", "Gio", "Ven", "Sab", "Dom"};
const char* const kGiorni[7] = {"Lunedi",  "Martedi", "Mercoledi", "Giovedi",
                                "Venerdi", "Sabato",  "Domenica"};
// The fixed national holidays as "dd/mm".
const QString kFestivita =
    QStringLiteral("01/01 06/01 25/04 01/05 02/06 15/08 01/11 08/12 25/12 26/12");

// Day 0 of the date values, and their range (01/01/0001 .. 31/12/9999).
const QDate kOrigineDate(1899, 12, 30);
constexpr qint64 kPrimoGiornoValido = -693593;
constexpr qint64 kUltimoGiornoValido = 2958465;

// The replacement clock lives in a function-local static, so it is ready even if used while other
// globals are being initialised. An empty function means the system clock.
FunzioneOrologioPc& OrologioPc() {
  static FunzioneOrologioPc orologio;
  return orologio;
}

// A key is computed in 64 bits and kept in 32 as the stored files hold it: absurd parts
// wrap instead of overflowing.
int Tronca32(qint64 v) {
  return static_cast<int>(static_cast<quint32>(v));
}
void Incrementa(int& v) {
  v = Tronca32(static_cast<qint64>(v) + 1);
}
void Decrementa(int& v) {
  v = Tronca32(static_cast<qint64>(v) - 1);
}

// Reads one part of a date (digits only). A part too long for an integer cannot be read.
int LeggiParteData(const QString& parte, bool& errore) {
  // Skips leading zeros but keeps the last character, so that "000" still counts as one digit.
  int primaCifra = 0;
  while (primaCifra < parte.size() - 1 && parte.at(primaCifra) == u'0') ++primaCifra;
  // Nine digits fit a 32-bit integer whatever they are (999999999). The zeros in front are not
  // counted, so "0000000012" has two digits here and is accepted.
  if (parte.size() - primaCifra > 9) {
    errore = true;
    return 0;
  }
  return ConvertiInteroFlag(parte, errore);
}

// --- Day numbers on the calendar of GiorniDelMese (Julian leap years before 1582,
// Gregorian from then on, no day skipped; year 0 and the years before it are leap years
// every fourth year, as AnnoBisestile has them). They turn long runs of GiornoSuccessivo
// and GiornoPrecedente into arithmetic and give the same result as the single steps.
constexpr int kAnnoMassimoCalcolo = 90000000;

// Plain division rounds towards zero, which would put the days before year 1 in the wrong year: -1
// / 365 is 0 in C++, while here it is -((1 + 364) / 365) = -1.
qint64 DivisioneIntera(qint64 a, qint64 b) {  // rounded down, also for negative a
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

qint64 AnniBisestiliFino(qint64 anno) {  // leap years in 1 .. anno (anno >= 0)
  if (anno < 1582) return anno / 4;
  auto gregoriani = [](qint64 n) { return n / 4 - n / 100 + n / 400; };
  // Adds the Julian leap years up to 1581 to the Gregorian ones after it. For 2000: 395 + 485 -
  // 383 = 497.
  return 1581 / 4 + gregoriani(anno) - gregoriani(1581);
}

qint64 InizioAnno(qint64 anno) {  // day number of 1 January; 1 for the year 1
  // Year 2 starts at 365 * 1 + 0 + 1 = 366.
  if (anno >= 1) return 365 * (anno - 1) + AnniBisestiliFino(anno - 1) + 1;
  // The years anno .. 0 come before the year 1; (-anno) / 4 + 1 of them are leap years.
  return 1 - 365 * (1 - anno) - ((-anno) / 4 + 1);
}

// A real date of a year that the day numbers cover.
bool DataCalcolabile(int giorno, int mese, int anno) {
  // The limit on the year is tested before GiorniDelMese, and the month before the day.
  // NumeroGiorno needs all of this to be true, because it adds month lengths without checking
  // anything.
  return anno >= -kAnnoMassimoCalcolo && anno <= kAnnoMassimoCalcolo && mese >= 1 && mese <= 12 &&
         giorno >= 1 && giorno <= GiorniDelMese(mese, anno);
}

// For 01/03/2000 the year starts at 730132, and January and February add 31 + 29, giving 730192.
// These numbers belong to this file's own calendar and must not be mixed with the date values
// counted from 30/12/1899.
qint64 NumeroGiorno(int giorno, int mese, int anno) {
  qint64 n = InizioAnno(anno);
  for (int m = 1; m < mese; ++m) n += GiorniDelMese(m, anno);
  return n + giorno - 1;
}

void DataDaNumeroGiorno(qint64 n, int& giorno, int& mese, int& anno) {
  // Dividing by 365 ignores leap days, so the year is only an estimate that the two loops correct.
  // For 730192 it gives 2001, whose first day is 730498, so the first loop steps back to 2000.
  qint64 a = DivisioneIntera(n - 1, 365) + 1;
  while (InizioAnno(a) > n) --a;
  while (InizioAnno(a + 1) <= n) ++a;
  anno = static_cast<int>(a);
  // The remaining days are used up month by month: 60 in a leap year loses 31 and then 29, leaving
  // 0, which is 1 March.
  qint64 resto = n - InizioAnno(a);
  mese = 1;
  while (mese < 12 && resto >= GiorniDelMese(mese, anno)) {
    resto -= GiorniDelMese(mese, anno);
    ++mese;
  }
  giorno = static_cast<int>(resto) + 1;
}

// The first real date whose CodificaData key is at least chiave.
void PrimaDataConChiave(qint64 chiave, int& giorno, int& mese, int& anno) {
  // Rounding down keeps the remainder between 0 and 499 for negative keys too, so the month and
  // day taken from it are never negative.
  const qint64 a = DivisioneIntera(chiave, 500);
  const qint64 r = chiave - a * 500;
  const int m = static_cast<int>(r / 35);
  const int g = static_cast<int>(r % 35);
  anno = static_cast<int>(a);
  giorno = 1;
  // Not every number is the key of a real date. A remainder below 35 comes before January, so the
  // first real date is 1 January of the same year.
  if (m == 0) {
    mese = 1;
  } else if (m <= 12) {
    mese = m;
    // The day lies past the end of the month, so the next real date is the first of the following
    // one. The key 1011601 splits into 31/02/2023 and gives 01/03/2023.
    if (g > GiorniDelMese(m, anno)) {
      MeseSuccessivo(mese, anno);
    } else if (g > 0) {
      giorno = g;
    }
  } else {
    // Months 13 and 14 can come out of the remainder, since 499 / 35 is 14; the next real date is
    // then 1 January of the following year.
    mese = 1;
    ++anno;
  }
}

void ErroreData(const QString& testo) {
  ErroreTreParti(QStringLiteral("Data"), QStringLiteral(" \"") + testo + QStringLiteral("\" "),
                 QStringLiteral("errata"));
}

}  // namespace

// --- Clock.

void ImpostaOrologioPc(FunzioneOrologioPc orologio) {
  // An empty function brings the system clock back.
  OrologioPc() = std::move(orologio);
}

// Repeats the initial values of the globals and removes any replacement clock. A default changed
// at its declaration has to be changed here as well.
void AzzeraStatoDate() {
  AnnoLavoro = 0;
  MeseLavoro = 0;
  GiornoLavoro = 0;
  ChiaveDataLavoro = 0;
  VersioneFatturaPa = 2;
  DataGiornoInTestaOk = true;
  CompletaDataOk = true;
  DataPcOk = true;
  DataRiferimento = 0;
  OrologioPc() = {};
}

QDateTime AdessoPc() {
  if (OrologioPc()) return OrologioPc()();
  return QDateTime::currentDateTime();
}

MomentoPc AdessoPcRapido() {
  const auto daQDateTime = [](const QDateTime& t) {
    return MomentoPc{t.date(), t.time().msecsSinceStartOfDay()};
  };
  // The replacement clock wins here too, so this quick route and AdessoPc agree on the source of
  // the time.
  if (OrologioPc()) return daQDateTime(OrologioPc()());
  timespec ora{};
  tm locale{};
  // localtime_r, unlike localtime and Qt, loads the zone only once.
  if (::clock_gettime(CLOCK_REALTIME, &ora) != 0 || ::localtime_r(&ora.tv_sec, &locale) == nullptr)
    return daQDateTime(QDateTime::currentDateTime());
  // The C library allows a second of 60 for leap seconds. Capping it at 59 keeps the result within
  // the day: 23:59:59 with 999 ms gives 86399999.
  const int secondi = locale.tm_hour * 3600 + locale.tm_min * 60 + std::min(locale.tm_sec, 59);
  return {QDate(locale.tm_year + 1900, locale.tm_mon + 1, locale.tm_mday),
          secondi * 1000 + int(ora.tv_nsec / 1000000)};
}

QDate OggiPc() {
  return AdessoPc().date();
}

QString TimbroDataOra(bool giornoPrima) {
  // The default form puts the year first, so stamps sort as text in order of time; neither form
  // contains a colon or a slash.
  return AdessoPc().toString(giornoPrima ? QStringLiteral("dd-MM-yyyy hh-mm-ss zzz")
                                         : QStringLiteral("yyyy-MM-dd hh-mm-ss zzz"));
}

// --- Conversions.

QDate DateTimeInQDate(double x) {
  // NaN and infinity are stopped first, and the range is tested while the value is still a double,
  // so the conversion to an integer cannot overflow.
  if (!std::isfinite(x)) return QDate();
  // Drops the time of day by cutting towards zero.
  const double giorni = std::trunc(x);
  if (giorni < kPrimoGiornoValido || giorni > kUltimoGiornoValido) return QDate();
  return kOrigineDate.addDays(static_cast<qint64>(giorni));
}

// A value outside the range of dates becomes today; 0 is inside it and gives 30/12/1899.
QDate DataDaValore(double valore) {
  const QDate data = DateTimeInQDate(valore);
  return data.isValid() ? data : OggiPc();
}

double QDateInDateTime(const QDate& data) {
  // An invalid date becomes 0, the same number as 30/12/1899. The functions that write a date
  // value treat 0 as "no date".
  if (!data.isValid()) return 0;
  return static_cast<double>(kOrigineDate.daysTo(data));
}

double QDateTimeInDateTime(const QDateTime& momento) {
  // The time is a fraction of the day's 86400000 ms: 18:00 adds 0.75.
  return QDateInDateTime(momento.date()) + momento.time().msecsSinceStartOfDay() / 86400000.0;
}

double AdessoInDateTime() {
  return QDateTimeInDateTime(AdessoPc());
}

double OraDelGiorno() {
  return AdessoPc().time().msecsSinceStartOfDay() / 86400000.0;
}

// --- Names.

QString NomeMeseBreve(int mese) {
  if (mese < 1 || mese > 12) return QString();
  return QString::fromLatin1(kMesiBrevi[mese - 1]);
}

QString NomeMese(int mese) {
  if (mese < 1 || mese > 12) return QString();
  return QString::fromLatin1(kMesi[mese - 1]);
}

// --- Reading.

QString SostituisciNomeMese(const QString& testo) {
  // The search ignores case by working on capitals, so when a month is found the whole result is
  // in capitals: "3 marzo 2024" becomes "3 03 2024". Full names are recognised, not the
  // three-letter ones, and a text without a month comes back as it was.
  const QString maiuscolo = testo.toUpper();
  for (int m = 1; m <= 12; ++m) {
    const QString nome = QString::fromLatin1(kMesi[m - 1]).toUpper();
    const int pos = maiuscolo.indexOf(nome);
    if (pos >= 0) {
      QString risultato = maiuscolo;
      risultato.replace(pos, nome.size(), GiornoMeseDueCifre(m));
      return risultato;
    }
  }
  return testo;
}

QString InserisciBarreData(const QString& testo) {
  const QString t = PulisciTesto(testo);
  const int n = t.size();
  // Seven digits, fewer than three or more than eight are not split, and neither is a text with
  // anything but digits. These return the original text, not the cleaned one.
  if (!((n >= 3 && n <= 6) || n == 8) || !std::all_of(t.begin(), t.end(), CifraAscii)) return testo;
  const QChar b = u'/';
  switch (n) {
    case 3:  // d/m/y
      // "123" becomes 1/2/3.
      return t.mid(0, 1) + b + t.mid(1, 1) + b + t.mid(2);
    case 4:  // d/m/yy
      return t.mid(0, 1) + b + t.mid(1, 1) + b + t.mid(2);
    case 5:  // dd/m/yy
      // "15324" becomes 15/3/24: with five digits the single one is the month.
      return t.mid(0, 2) + b + t.mid(2, 1) + b + t.mid(3);
    default:  // dd/mm/yy and dd/mm/yyyy
      return t.mid(0, 2) + b + t.mid(2, 2) + b + t.mid(4);
  }
}

int NormalizzaAnno(int anno) {
  // Two-digit years turn at 80: 80 becomes 2080 and 81 becomes 1981. A year of 0 becomes 2000, so
  // a missing year does not stay 0. Years from 100 to 2899 and negative ones pass unchanged.
  if (anno >= 0 && anno <= 80) return anno + 2000;
  if (anno >= 81 && anno <= 99) return anno + 1900;
  if (anno > 2899) return 2899;
  return anno;
}

bool LeggiData(const QString& testo, int& giorno, int& mese, int& anno) {
  // Month names must be replaced before anything that is not a digit is turned into a slash,
  // otherwise their letters would be lost as separators.
  QString t = SostituisciNomeMese(PulisciTesto(testo));
  // Remembers whether anything was typed: an empty text takes the working date, whose parts are
  // already in order and must not be exchanged below.
  const bool pieno = !t.isEmpty();
  t = InserisciBarreData(t);
  for (QChar& c : t) {
    // Any character that is not a digit separates the parts, so "15.3.24" and "15-3-24" read the
    // same.
    if (!CifraAscii(c)) c = u'/';
  }
  const QStringList parti = t.split(u'/');
  const int lavoro[3] = {GiornoLavoro, MeseLavoro, AnnoLavoro};
  int valori[3] = {0, 0, 0};
  bool errore = false;
  for (int i = 0; i < 3; ++i) {
    const QString parte = i < parti.size() ? parti.at(i) : QString();
    if (parte.isEmpty()) {
      // "15" alone means day 15 of the working month and year, and an empty text means the whole
      // working date. Callers that want blank to mean "no date" must test for it first.
      valori[i] = CompletaDataOk ? lavoro[i] : 0;
    } else {
      valori[i] = LeggiParteData(parte, errore);
    }
  }
  giorno = valori[0];
  mese = valori[1];
  anno = valori[2];
  if (!DataGiornoInTestaOk && pieno) std::swap(giorno, anno);
  anno = NormalizzaAnno(anno);
  // True only says that the parts could be read as numbers. 31/02/2024 passes, so callers that
  // need a real date must check it themselves.
  return !errore;
}

QString TogliPrefissoData(const QString& testo) {
  // Drops what stands before the first digit, blank or separator: "lun15/03/24" becomes
  // "15/03/24". A text with none of these becomes empty.
  for (int i = 0; i < testo.size(); ++i) {
    const QChar c = testo.at(i);
    if (c == u' ' || c == u'-' || c == u'.' || c == u'/' || CifraAscii(c)) return testo.mid(i);
  }
  return QString();
}

QString ControllaData(const QString& testo) {
  int g = 0, m = 0, a = 0;
  // An unreadable text is reported and returned as typed, so the user can correct it. One that
  // reads as an impossible date comes out of FormattaData empty.
  if (!LeggiData(TogliPrefissoData(testo), g, m, a)) {
    ErroreData(testo);
    return testo;
  }
  return FormattaData(g, m, a);
}

QString ControllaDataSePiena(const QString& testo) {
  const QString t = PulisciTesto(testo);
  // Without this test LeggiData could complete an empty field with the working date.
  if (t.isEmpty()) return QString();
  return ControllaData(t);
}

// A text that reads as an impossible date (31/02) is refused like an unreadable one, so
// that it never turns silently into another date.
double DataTestoInDateTime(const QString& testo) {
  int g = 0, m = 0, a = 0;
  // The check must come before DataInDateTime, which would turn an impossible date into
  // 01/01/2001.
  if (!LeggiData(testo, g, m, a) || !QDate::isValid(a, m, g) || a < 1 || a > 9999) {
    ErroreData(testo);
    return 0;
  }
  return DataInDateTime(g, m, a);
}

// The day is checked against the length of its month: 31/02 is not a valid date.
bool DataValidaTest(const QString& testo) {
  // A blank text counts as valid, so a field that may not be empty needs its own test.
  if (TestoVuoto(testo)) return true;
  int g = 0, m = 0, a = 0;
  if (!LeggiData(testo, g, m, a)) return false;
  // Follows this file's calendar, not Qt's: 29/02/1500 passes here, as 1500 is a Julian leap year,
  // while QDate refuses it.
  return m >= 1 && m <= 12 && a != 0 && g >= 1 && g <= GiorniDelMese(m, a);
}

bool LeggiDataIso(const QString& testo, int& giorno, int& mese, int& anno) {
  // A blank text fails here instead of being completed with the working date.
  if (TestoVuoto(testo)) return false;
  return LeggiData(DataIsoInTesto(testo), giorno, mese, anno);
}

int AnnoDaTesto(const QString& testo) {
  int g = 0, m = 0, a = 0;
  if (!LeggiData(testo, g, m, a)) return 0;
  return a;
}

QString AnnoTestoDaData(const QString& testo) {
  int g = 0, m = 0, a = 0;
  if (!LeggiData(testo, g, m, a)) return QString();
  return GiornoMeseDueCifre(a);
}

QString AnnoDueCifreDaData(const QString& testo) {
  int g = 0, m = 0, a = 0;
  if (!LeggiData(testo, g, m, a)) return QString();
  return GiornoMeseDueCifre(a % 100);
}

void AvvisaDataAnte1980(double data) {
  // Only warns, the value is not changed. A value of 0 is below the limit and gives the warning
  // too.
  if (data < QDateInDateTime(QDate(1980, 1, 1))) {
    MostraTradotto(QStringLiteral("Attenzione! Data non corretta, precedente al 1980"));
  }
}

// --- Writing.

QString AnnoInTesto(int anno) {
  if (AnnoDueCifreOk) return AnnoDueCifre(anno);
  return QString::number(anno);
}

QString FormattaData(int giorno, int mese, int anno) {
  // Impossible parts give an empty text. The month is tested first because GiorniDelMese takes any
  // month outside 1 to 12 for February.
  if (mese < 1 || mese > 12 || giorno < 1 || giorno > GiorniDelMese(mese, anno)) return QString();
  if (!DataGiornoInTestaOk)
    return QLocale().toString(QDate(anno, mese, giorno), QLocale::ShortFormat);
  return GiornoMeseDueCifre(giorno) + u'/' + GiornoMeseDueCifre(mese) + u'/' + AnnoInTesto(anno);
}

QString CodiceDataInTesto(int chiave) {
  // A key of 0 stands for "no date" and is written as an empty text, like any negative key.
  if (chiave <= 0) return QString();
  int g = 0, m = 0, a = 0;
  DecodificaData(chiave, g, m, a);
  return FormattaData(g, m, a);
}

QString CodiceData31InTesto(int chiave) {
  if (chiave <= 0) return QString();
  int g = 0, m = 0, a = 0;
  DecodificaData31(chiave, g, m, a);
  return FormattaData(g, m, a);
}

QString DateTimeInGGMMAAAA(double x) {
  if (!DiversoDaZero(x)) return QString();
  const QDate d = DateTimeInQDate(x);
  if (!d.isValid()) return QString();
  return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString DateTimeInTesto(double x) {
  // Written as a negation so that NaN is refused as well, since every comparison with it is false.
  // Day values 0 and 1 also count as no date.
  if (!(x > 1)) return QString();
  const QDate d = DateTimeInQDate(x);
  if (!d.isValid()) return QString();
  return QLocale().toString(d, QLocale::ShortFormat);
}

QString OraMinutiDaDateTime(double x) {
  if (!std::isfinite(x)) return QString();
  constexpr qint64 kMsGiorno = 86400000;
  // Rounding to the millisecond makes up for fractions a double cannot hold exactly, which could
  // otherwise show a time one minute early. 0.75 gives 64800000 ms, written 18:00.
  qint64 ms = std::llround(std::fmod(std::fabs(x), 1.0) * kMsGiorno);
  // A fraction just below 1 can round up to the full day; it is written 00:00 and not 24:00.
  if (ms >= kMsGiorno) ms -= kMsGiorno;
  const int ore = static_cast<int>(ms / 3600000);
  // Seconds are cut, not rounded: 08:30:59 is written 08:30.
  const int minuti = static_cast<int>((ms / 60000) % 60);
  return GiornoMeseDueCifre(ore) + u':' + GiornoMeseDueCifre(minuti);
}

QString DataInAAAAMMGG(const QString& testo) {
  if (TestoVuoto(testo)) return QString();
  int g = 0, m = 0, a = 0;
  if (!LeggiData(testo, g, m, a)) return QString();
  return DataAAAAMMGGDaNumeri(g, m, a);
}

QString DataInGGMMAAAA(const QString& testo) {
  if (TestoVuoto(testo)) return QString();
  int g = 0, m = 0, a = 0;
  if (!LeggiData(testo, g, m, a)) return QString();
  return DataGGMMAAAADaNumeri(g, m, a);
}

QString DataTestoInIso(const QString& testo) {
  int g = 0, m = 0, a = 0;
  // There is no test for blank here, unlike in DataInAAAAMMGG: an empty text goes through
  // LeggiData and can come back as the working date.
  if (!LeggiData(testo, g, m, a)) return QString();
  return DataIsoDaNumeri(g, m, a);
}

QString DataInGGMMAA(const QString& testo) {
  int g = 0, m = 0, a = 0;
  LeggiData(testo, g, m, a);
  return GiornoMeseDueCifre(g) + GiornoMeseDueCifre(m) + AnnoDueCifre(a);
}

QString DataInGGMMAABarre(const QString& testo) {
  int g = 0, m = 0, a = 0;
  LeggiData(testo, g, m, a);
  return GiornoMeseDueCifre(g) + u'/' + GiornoMeseDueCifre(m) + u'/' + AnnoDueCifre(a);
}

QString DataInAAMMGG(const QString& testo) {
  int g = 0, m = 0, a = 0;
  LeggiData(testo, g, m, a);
  return AnnoDueCifre(a) + GiornoMeseDueCifre(m) + GiornoMeseDueCifre(g);
}

QString DataIsoDaNumeri(int giorno, int mese, int anno) {
  return QString::number(anno) + u'-' + GiornoMeseDueCifre(mese) + u'-' +
         GiornoMeseDueCifre(giorno);
}

QString DataAAAAMMGGDaNumeri(int giorno, int mese, int anno) {
  return QString::number(anno) + GiornoMeseDueCifre(mese) + GiornoMeseDueCifre(giorno);
}

QString DataGGMMAAAADaNumeri(int giorno, int mese, int anno) {
  return GiornoMeseDueCifre(giorno) + GiornoMeseDueCifre(mese) + QString::number(anno);
}

QString DataBarreDaNumeri(int giorno, int mese, int anno) {
  // The widths are minimums filled with zeros, so 5, 3, 987 gives 05/03/0987.
  return QStringLiteral("%1/%2/%3")
      .arg(giorno, 2, 10, QLatin1Char('0'))
      .arg(mese, 2, 10, QLatin1Char('0'))
      .arg(anno, 4, 10, QLatin1Char('0'));
}

QString DataAAAAMMGGInTesto(const QString& testo) {
  if (TestoVuoto(testo)) return QString();
  // Cuts at fixed places without checking the content: "20240315" gives 15/03/2024.
  return testo.mid(6, 2) + u'/' + testo.mid(4, 2) + u'/' + testo.mid(0, 4);
}

QString DataIsoInTesto(const QString& testo) {
  if (TestoVuoto(testo)) return QString();
  // Anything after the tenth character, such as a time, is ignored: "2024-03-15 10:30" gives
  // 15/03/2024.
  return testo.mid(8, 2) + u'/' + testo.mid(5, 2) + u'/' + testo.mid(0, 4);
}

QString DataAnnoBreve(const QString& testo, bool attivo) {
  // Ten characters are taken to be dd/mm/yyyy, and removing two at index 6 turns 15/03/2024 into
  // 15/03/24. Other lengths are left alone.
  if (!attivo || testo.size() != 10) return testo;
  QString t = testo;
  t.remove(6, 2);
  return t;
}

void GiornoMeseTesto(int giorno, int mese, QString& testo) {
  // No year is given, so the length of the month is not checked and 31/02 is accepted.
  if (giorno >= 1 && giorno <= 31 && mese >= 1 && mese <= 12) {
    testo = GiornoMeseDueCifre(giorno) + QLatin1Char('/') + GiornoMeseDueCifre(mese);
  } else {
    testo.clear();
  }
}

QString EtichettaData(int giorno, int mese, int anno) {
  // The key is written without its first two digits: 15/03/2024 has the key 1012120 and its label
  // starts with 12120.
  return QString::number(CodificaData(giorno, mese, anno)).mid(2, 10) + u' ' +
         GiornoMeseDueCifre(giorno) + u'-' + GiornoMeseDueCifre(mese) + u'-' + AnnoInTesto(anno);
}

// --- Keys and date values.

int CodificaData(int giorno, int mese, int anno) {
  // 35 exceeds the longest month and 500 exceeds 12 * 35 + 31 = 451, so the keys of real dates do
  // not overlap and sort like the dates. 15/03/2024 gives 15 + 105 + 1012000 = 1012120.
  // Comparisons throughout this file rely on that order.
  return Tronca32(static_cast<qint64>(giorno) + static_cast<qint64>(mese) * 35 +
                  static_cast<qint64>(anno) * 500);
}

int CodificaDataValida(int giorno, int mese, int anno) {
  // A day or month of 0 means no date, and 0 is the key for that; CodificaData would give a number
  // other than 0 whenever another part is set.
  if (giorno == 0 || mese == 0) return 0;
  return CodificaData(giorno, mese, anno);
}

int CodificaDataTesto(const QString& testo) {
  // Blank gives 0, not the key of the working date.
  if (TestoVuoto(testo)) return 0;
  int g = 0, m = 0, a = 0;
  if (!LeggiData(testo, g, m, a)) return 0;
  return CodificaData(g, m, a);
}

int CodificaDataVista(QStringView testo) {
  qsizetype i = 0, j = testo.size();
  while (i < j && testo[i].unicode() < 33) ++i;
  while (j > i && testo[j - 1].unicode() < 33) --j;
  // Blank means no date here too, as in CodificaDataTesto.
  if (i == j) return 0;
  // Three runs of one to four digits with one "/", "-" or "." between them, as LeggiData reads
  // them: the day and the year swapped without the day first, then the year completed.
  int parti[3] = {0, 0, 0};
  int parte = 0, cifre = 0;
  for (qsizetype k = i; k < j; ++k) {
    const QChar c = testo[k];
    if (CifraAscii(c)) {
      // Whatever this quick route does not recognise goes to CodificaDataTesto, which knows month
      // names and unbroken digits. Four digits at most also keep each part far from overflowing.
      if (++cifre > 4) return CodificaDataTesto(testo.toString());
      parti[parte] = parti[parte] * 10 + (c.unicode() - u'0');
    } else if ((c == u'/' || c == u'-' || c == u'.') && cifre > 0 && parte < 2) {
      ++parte;
      cifre = 0;
    } else {
      return CodificaDataTesto(testo.toString());
    }
  }
  // Incomplete dates such as "15/3" need the working date, which only the full reading applies.
  if (parte != 2 || cifre == 0) return CodificaDataTesto(testo.toString());
  int giorno = parti[0], mese = parti[1], anno = parti[2];
  // The same exchange and year completion as in LeggiData, in the same order. A change there must
  // be repeated here, or one text would get two different keys.
  if (!DataGiornoInTestaOk) std::swap(giorno, anno);
  return CodificaData(giorno, mese, NormalizzaAnno(anno));
}

int CodificaDataTime(double x) {
  if (!DiversoDaZero(x)) return 0;
  const QDate d = DateTimeInQDate(x);
  if (!d.isValid()) return 0;
  return CodificaData(d.day(), d.month(), d.year());
}

QString CodificaDataInTesto(int giorno, int mese, int anno) {
  return QString::number(CodificaData(giorno, mese, anno));
}

void DecodificaData(int chiave, int& giorno, int& mese, int& anno) {
  // Undoes CodificaData: 1012120 gives year 2024 with remainder 120, then month 3 and day 15.
  // Nothing is checked, so a key that came from no real date can give month 0 or day 0.
  anno = chiave / 500;
  const int resto = chiave % 500;
  mese = resto / 35;
  giorno = resto % 35;
}

void DecodificaDataAssoluta(int chiave, uint16_t& giorno, uint16_t& mese, uint16_t& anno) {
  // The absolute value is taken in 64 bits because the lowest 32-bit integer has no positive
  // counterpart.
  const qint64 k = std::llabs(static_cast<qint64>(chiave));
  anno = static_cast<uint16_t>(k / 500);
  mese = static_cast<uint16_t>((k % 500) / 35);
  giorno = static_cast<uint16_t>((k % 500) % 35);
}

int AnnoDaCodice(int chiave) {
  return chiave / 500;
}

double CodiceDataInDateTime(int chiave) {
  int g = 0, m = 0, a = 0;
  DecodificaData(chiave, g, m, a);
  // The parts of key 0 are not a date, so it comes back as 01/01/2001, the substitute used by
  // DataInDateTime.
  return DataInDateTime(g, m, a);
}

int CodificaData31(int giorno, int mese, int anno) {
  if (giorno == 0 || mese == 0) return 0;
  // Months are packed as 31 days and years as 372, with no gaps. The keys still sort by date, but
  // day 31 reaches the next month's multiple, which DecodificaData31 has to undo. The two kinds of
  // key cannot be mixed.
  return Tronca32(static_cast<qint64>(giorno) + static_cast<qint64>(mese) * 31 +
                  static_cast<qint64>(anno) * 372);
}

int CodificaData31Time(double x) {
  if (!DiversoDaZero(x)) return 0;
  const QDate d = DateTimeInQDate(x);
  if (!d.isValid()) return 0;
  return CodificaData31(d.day(), d.month(), d.year());
}

int CodificaData31Testo(const QString& testo) {
  if (TestoVuoto(testo)) return 0;
  int g = 0, m = 0, a = 0;
  if (!LeggiData(testo, g, m, a)) return 0;
  return CodificaData31(g, m, a);
}

void DecodificaData31(int chiave, int& giorno, int& mese, int& anno) {
  anno = chiave / 372;
  const int r = chiave % 372;
  mese = r / 31;
  // December spills into the next year. 31/12/2023 has the key 752959, which divides into 2024
  // with remainder 31; remainders 1 to 30 are the earlier days of December.
  if (mese == 0 || r == 31) {
    --anno;
    mese = 12;
  }
  giorno = (mese == 12 && r == 31) ? 31 : r % 31;
  // Day 0 is the last day of the month before: 31 January leaves remainder 62, that is month 2 and
  // day 0, and becomes 31/01.
  if (giorno == 0) {
    --mese;
    giorno = GiorniDelMese(mese, anno);
  }
}

double DataInDateTime(int giorno, int mese, int anno) {
  if (anno < 1 || anno > 9999 || !QDate::isValid(anno, mese, giorno)) {
    // An impossible date gives a fixed valid day, not 0, so the result cannot be used to detect an
    // error.
    return QDateInDateTime(QDate(2001, 1, 1));
  }
  return QDateInDateTime(QDate(anno, mese, giorno));
}

void ScomponiDateTime(double x, int& giorno, int& mese, int& anno) {
  const QDate d = DateTimeInQDate(x);
  // An invalid value sets all three parts to 0, which CodificaDataValida turns into the key 0.
  giorno = d.isValid() ? d.day() : 0;
  mese = d.isValid() ? d.month() : 0;
  anno = d.isValid() ? d.year() : 0;
}

void ScomponiDateTimeBreve(double x, uint8_t& giorno, uint8_t& mese, uint16_t& anno) {
  int g = 0, m = 0, a = 0;
  ScomponiDateTime(x, g, m, a);
  giorno = static_cast<uint8_t>(g);
  mese = static_cast<uint8_t>(m);
  anno = static_cast<uint16_t>(a);
}

int AnnoDaDateTime(double x) {
  const QDate d = DateTimeInQDate(x);
  return d.isValid() ? d.year() : 0;
}

int AnnoOggi() {
  return OggiPc().year();
}

QString ChiaveDataTesto(const QString& testoData) {
  return FormattaNumero(0, true, CodificaDataTesto(testoData));
}

QString DataDaChiaveTesto(const QString& testoChiave) {
  const int chiave = ConvertiIntero(testoChiave);
  if (chiave <= 0) return QString();
  return CodiceDataInTesto(chiave);
}

// --- Calendar.

bool AnnoBisestile(int anno) {
  // Julian rule: 1500 is a leap year, while 1700 follows the Gregorian rule below and is not.
  if (anno < 1582) return anno % 4 == 0;
  return (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0;
}

int GiorniDelMese(int mese, int anno) {
  switch (mese) {
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
      return 31;
    default:
      // February, and also any month outside 1 to 12, so callers must check the month themselves.
      return AnnoBisestile(anno) ? 29 : 28;
  }
}

int GiornoSettimana(int giorno, int mese, int anno) {
  // The whole of October 1582 has the fixed answer 7.
  if (anno == 1582 && mese == 10) return 7;
  auto modulo7 = [](qint64 v) { return static_cast<int>(((v % 7) + 7) % 7); };
  // The year within the century moves the weekday by one for each year and one more for each leap
  // year; the switch adds the offset of the century. For 15/03/2024: 24 + 6 = 30, which is 2
  // modulo 7, and century 20 adds 1.
  const int yy = anno % 100;
  qint64 c = modulo7(yy + yy / 4);
  const int secolo = anno / 100;
  switch (secolo) {
    case 0:
    case 7:
    case 14:
    case 17:
    case 21:
    case 25:
      c += 6;
      break;
    case 1:
    case 8:
    case 15:
      c += 5;
      break;
    case 2:
    case 9:
    case 18:
    case 22:
    case 26:
      c += 4;
      break;
    case 3:
    case 10:
      c += 3;
      break;
    case 4:
    case 11:
    case 19:
    case 23:
    case 27:
      c += 2;
      break;
    case 6:
    case 13:
      break;
    default:
      if (secolo <= 28) c += 1;
      break;
  }
  // In January and February the leap day already counted for this year has not come yet, so it is
  // taken away.
  if ((mese == 1 || mese == 2) && AnnoBisestile(anno)) c -= 1;
  c = modulo7(c) + 1;
  static const int kScartoMese[12] = {0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5};
  const int scarto = (mese >= 1 && mese <= 12) ? kScartoMese[mese - 1] : 0;
  int a = modulo7(static_cast<qint64>(modulo7(giorno)) + scarto);
  if (a == 0) a = 7;
  // 1 is Monday and 7 is Sunday. 15/03/2024 has a = 1 + 3 = 4 and c = 3 + 1 = 4, so 4 + 4 + 4 = 12
  // gives 5, Friday. The name tables are indexed with this number less 1.
  const int r = modulo7(a + c + 4);
  return r == 0 ? 7 : r;
}

QString NomeGiornoData(int giorno, int mese, int anno) {
  return QString::fromLatin1(kGiorniBrevi[GiornoSettimana(giorno, mese, anno) - 1]);
}

QString NomeGiornoTesto(const QString& testo) {
  int g = 0, m = 0, a = 0;
  if (!LeggiData(testo, g, m, a)) return QString();
  return NomeGiornoData(g, m, a);
}

QString NomeGiornoLungo(const QString& testo) {
  int g = 0, m = 0, a = 0;
  if (!LeggiData(testo, g, m, a)) return QString();
  return QString::fromLatin1(kGiorni[GiornoSettimana(g, m, a) - 1]);
}

int NumeroMesePrecedente(int mese) {
  return mese <= 1 ? 12 : mese - 1;
}

void MesePrecedente(int& mese, int& anno) {
  Decrementa(mese);
  if (mese < 1) {
    mese = 12;
    Decrementa(anno);
  }
}

void MeseSuccessivo(int& mese, int& anno) {
  Incrementa(mese);
  if (mese > 12) {
    mese = 1;
    Incrementa(anno);
  }
}

void AvanzaMese(int& giorno, int& mese, int& anno, int n) {
  mese = Tronca32(static_cast<qint64>(mese) + n);
  if (mese > 12) {
    mese = 1;
    Incrementa(anno);
  } else if (mese < 1) {
    mese = 12;
    Decrementa(anno);
  }
  // The day is cut to the length of the new month: 31/01/2023 moved on by one month is 28/02/2023.
  // The original day is lost, so moving back gives 28/01.
  giorno = std::min(giorno, GiorniDelMese(mese, anno));
}

void GiornoSuccessivo(int& giorno, int& mese, int& anno) {
  Incrementa(giorno);
  // The length belongs to the month being left, so it must be read before the month changes.
  const int lunghezza = GiorniDelMese(mese, anno);
  if (giorno > lunghezza) {
    giorno -= lunghezza;
    Incrementa(mese);
    if (mese > 12) {
      mese -= 12;
      Incrementa(anno);
    }
  }
}

void GiornoPrecedente(int& giorno, int& mese, int& anno) {
  Decrementa(giorno);
  if (giorno < 1) {
    Decrementa(mese);
    if (mese < 1) {
      mese = 12;
      Decrementa(anno);
      // There is no year 0 when stepping back: the day before 01/01 of year 1 is 31/12 of year 99.
      // SpostaGiorni stops its jumps at this point to give the same result.
      if (anno <= 0) anno = 99;
    }
    giorno = GiorniDelMese(mese, anno);
  }
}

// n single steps, with the runs over real dates done by day numbers.
void SpostaGiorni(int& giorno, int& mese, int& anno, int n) {
  // The lowest integer leaves the date as it is.
  if (n == INT_MIN) return;
  qint64 resto = std::llabs(static_cast<qint64>(n));
  const bool avanti = n >= 0;
  while (resto > 0) {
    if (DataCalcolabile(giorno, mese, anno)) {
      const qint64 numero = NumeroGiorno(giorno, mese, anno);
      // Going back, the step before 1 January of the year 1 or of any earlier year goes to
      // the year 99: the arithmetic stops there and leaves that step to GiornoPrecedente.
      const qint64 fondo = InizioAnno(std::min(anno, 1));
      const qint64 salto = avanti ? resto : std::min(resto, numero - fondo);
      const qint64 nuovo = avanti ? numero + salto : numero - salto;
      // A jump may cover only part of the way, or none when the date is already on the floor. What
      // remains goes on to the single step below, so every pass makes progress; past the highest
      // year the single steps do all the work.
      if (nuovo < InizioAnno(kAnnoMassimoCalcolo)) {
        DataDaNumeroGiorno(nuovo, giorno, mese, anno);
        resto -= salto;
        if (resto == 0) break;
      }
    } else if (avanti && giorno < 1 && mese >= 1 && mese <= 12) {
      // A day below 1 only counts up to 1.
      const qint64 salto = std::min<qint64>(resto, 1 - static_cast<qint64>(giorno));
      // Goes straight to day 1 or as near as the remaining steps allow; the next pass then finds a
      // real date and can jump.
      giorno = static_cast<int>(giorno + salto);
      resto -= salto;
      continue;
    }
    if (avanti) {
      GiornoSuccessivo(giorno, mese, anno);
    } else {
      GiornoPrecedente(giorno, mese, anno);
    }
    --resto;
  }
}

void SpostaGiorniBreve(uint16_t& giorno, uint16_t& mese, uint16_t& anno, int n) {
  int g = giorno, m = mese, a = anno;
  SpostaGiorni(g, m, a, n);
  giorno = static_cast<uint16_t>(g);
  mese = static_cast<uint16_t>(m);
  anno = static_cast<uint16_t>(a);
}

void DataLavoroPiuGiorni(int n, int& giorno, int& mese, int& anno) {
  // Starts from the stored working date, so ImpostaDataLavoro must have run.
  giorno = GiornoLavoro;
  mese = MeseLavoro;
  anno = AnnoLavoro;
  SpostaGiorni(giorno, mese, anno, n);
}

int ContaGiorni(int g1, int m1, int a1, int g2, int m2, int a2) {
  const int chiave2 = CodificaDataValida(g2, m2, a2);
  // A second date without day or month, or one before the first, counts as no days.
  if (chiave2 == 0 || chiave2 < CodificaDataValida(g1, m1, a1)) return 0;
  qint64 passi = 0;
  int g = g1, m = m1, a = a1;
  // Counts the steps until the key of the moving date reaches the second one. Single steps are
  // needed only while the first date is not real; from there the rest is a subtraction.
  while (CodificaDataValida(g, m, a) < chiave2) {
    if (DataCalcolabile(g, m, a)) {
      int gf = 0, mf = 0, af = 0;
      // The second date may be impossible. Counting up to 31/02/2023 stops at 01/03/2023, the
      // first real date whose key is not lower, just as single steps would: 1 day from 28/02/2023.
      PrimaDataConChiave(chiave2, gf, mf, af);
      passi += NumeroGiorno(gf, mf, af) - NumeroGiorno(g, m, a);
      break;
    }
    GiornoSuccessivo(g, m, a);
    ++passi;
  }
  return static_cast<int>(std::min<qint64>(passi, INT_MAX));
}

int ContaGiorniCodici(int chiave1, int chiave2) {
  // Either key missing, or a second one not after the first, gives 0 without decoding.
  if (chiave1 == 0 || chiave2 == 0 || chiave1 >= chiave2) return 0;
  int g1 = 0, m1 = 0, a1 = 0, g2 = 0, m2 = 0, a2 = 0;
  DecodificaData(chiave1, g1, m1, a1);
  DecodificaData(chiave2, g2, m2, a2);
  return ContaGiorni(g1, m1, a1, g2, m2, a2);
}

int GiorniEntro(int chiave, int limite, int n) {
  int g = 0, m = 0, a = 0;
  DecodificaData(chiave, g, m, a);
  int conta = 0;
  // Counts how many of the n days starting at chiave do not pass limite, both ends included: equal
  // keys of a real date give 1 when n is at least 1.
  while (conta < n && CodificaData(g, m, a) <= limite) {
    if (DataCalcolabile(g, m, a)) {
      int gf = 0, mf = 0, af = 0;
      // The first real date after the limit marks the end of the count. The sum is done in 64 bits
      // because limite may be the largest integer.
      PrimaDataConChiave(static_cast<qint64>(limite) + 1, gf, mf, af);
      const qint64 giorni = NumeroGiorno(gf, mf, af) - NumeroGiorno(g, m, a);
      return static_cast<int>(std::min<qint64>(conta + giorni, n));
    }
    ++conta;
    GiornoSuccessivo(g, m, a);
  }
  return conta;
}

bool GiornoFestivo(int giorno, int mese, int anno) {
  // 7 is Sunday. The other holidays are those of the fixed list, so a movable one such as Easter
  // Monday is not reported unless it falls on a listed day.
  if (GiornoSettimana(giorno, mese, anno) == 7) return true;
  return kFestivita.contains(GiornoMeseDueCifre(giorno) + u'/' + GiornoMeseDueCifre(mese));
}

bool MeseValido(int mese) {
  return mese >= 1 && mese <= 12;
}

// --- Text tests.

bool SoloCifreTest(const QString& testo) {
  // An empty text passes, as it does in the other tests of this group: callers that need at least
  // one character must check that too.
  return std::all_of(testo.begin(), testo.end(), CifraAscii);
}

bool SoloCifreTestCopia(const QString& testo) {
  return SoloCifreTest(testo);
}

bool SoloLettereSpaziTest(const QString& testo) {
  return std::all_of(testo.begin(), testo.end(),
                     [](QChar c) { return c == u' ' || LetteraAscii(c); });
}

bool SenzaLettere(const QString& testo) {
  return std::none_of(testo.begin(), testo.end(), LetteraAscii);
}

bool SenzaCifre(const QString& testo) {
  return std::none_of(testo.begin(), testo.end(), CifraAscii);
}

// --- Working date.

void ImpostaDataLavoro() {
  QDate data;
  // The reference date counts only when the clock is not to be followed and the value is at least
  // 999. If it is not a valid date, the next line falls back to today.
  if (!DataPcOk && DataRiferimento >= 999) data = DateTimeInQDate(DataRiferimento);
  if (!data.isValid()) data = OggiPc();
  AnnoLavoro = data.year();
  MeseLavoro = data.month();
  GiornoLavoro = data.day();
  ChiaveDataLavoro = CodificaData(GiornoLavoro, MeseLavoro, AnnoLavoro);
  // The version depends on the working date, not on the clock: 31/12/2016 gives 1 and 01/01/2017
  // gives 2. The later limit must be tested first, since its dates also satisfy the other one.
  if (ChiaveDataLavoro >= CodificaData(1, 1, 2017)) {
    VersioneFatturaPa = 2;
  } else if (ChiaveDataLavoro >= CodificaData(1, 2, 2015)) {
    VersioneFatturaPa = 1;
  } else {
    VersioneFatturaPa = 0;
  }
}

void RilevaFormatoData() {
  // In the sample date only the year begins with 2, in both its long and short forms, so a first
  // character of "2" means that the locale writes the year first. The day (11) and the month (6)
  // cannot be mistaken for it.
  const QString prova = QLocale().toString(QDate(2022, 6, 11), QLocale::ShortFormat);
  DataGiornoInTestaOk = !prova.startsWith(u'2');
}

double DataLavoro() {
  if (!DataPcOk && DataRiferimento >= 999 && DateTimeInQDate(DataRiferimento).isValid())
    return std::trunc(DataRiferimento);
  // Asks the clock at each call, while DataLavoroQ returns the stored parts: after midnight the
  // two differ until ImpostaDataLavoro runs again.
  return QDateInDateTime(OggiPc());
}

QDate DataLavoroQ() {
  // Invalid until ImpostaDataLavoro has run, because the parts are still 0.
  return QDate(AnnoLavoro, MeseLavoro, GiornoLavoro);
}

QString DataOggiTesto() {
  return DataDaValore(DataLavoro()).toString(QStringLiteral("dd/MM/yyyy"));
}

void DataLavoroPiuGiorniTesto(int n, QString& testo) {
  testo = DataDaValore(DataLavoro()).addDays(n).toString(QStringLiteral("dd/MM/yyyy"));
}

void PrefissoDataStampa(QString& testo) {
  // Cleared first, so the caller gets an empty prefix when printing the date is turned off.
  testo.clear();
  if (!StampaDataOggiOk) return;
  QString data;
  DataOggiTesto(data);
  testo = QLatin1Char('[') + data + QStringLiteral("] ");
}

QString EtichettaDataLavoro() {
  return EtichettaData(GiornoLavoro, MeseLavoro, AnnoLavoro);
}

}  // namespace qo
