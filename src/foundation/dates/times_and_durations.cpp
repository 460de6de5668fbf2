/*
 * Converts between texts, minute counts and day fractions, and supplies the current time for
 * stamps. Most writers reduce their input to whole units first and then split it by division, so
 * rounding cannot produce a 60 in the minutes or seconds. Clock times wrap at 24 hours, whereas
 * durations let their leading part grow. OraLocaleSistema stands apart: it keeps a per-thread zone
 * offset between calls.
 */
#include "foundation/dates/times_and_durations.h"

#include "foundation/dates/dates.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace qo {

namespace {

QString DueCifreDurata(qint64 n) {
  return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// The local time's offset from UTC as last read: the minute of UTC (counted from the epoch) it
// was read in and the TZ variable it was read under.
struct ScartoZona {
  bool letto = false;
  qint64 minuto = 0;
  // Tells an unset TZ from one set to an empty text, which the stored bytes alone could not.
  bool conTz = false;
  QByteArray tz;
  int secondi = 0;
};

}  // namespace

// Each part wraps by itself with no carry: "25:75" gives 1 and 15. A missing part reads as 0 and a
// third part is ignored.
void LeggiOraMinuti(const QString& testo, int& ore, int& minuti) {
  const QStringList parti = testo.split(QLatin1Char(':'));
  auto parte = [&parti](qsizetype i) {
    if (i >= parti.size()) return 0;
    bool ok = false;
    const int n = parti[i].trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
  };
  ore = parte(0) % 24;
  minuti = parte(1) % 60;
}

int MinutiDaTesto(const QString& testo) {
  int ore = 0, minuti = 0;
  LeggiOraMinuti(testo, ore, minuti);
  return ore * 60 + minuti;
}

double OraDaTesto(const QString& testo) {
  return DataInDateTime(30, 9, 2017) + MinutiDaTesto(testo) / 1440.0;
}

void OraMinutiTesto(int ore, int minuti, QString& testo) {
  testo = (ore > 0 ? DueCifreDurata(ore) : QStringLiteral("00")) + QLatin1Char(':') +
          (minuti > 0 ? DueCifreDurata(minuti) : QStringLiteral("00"));
}

// 1500 minutes give "01:00"; a negative count leaves both parts at 0 or below and gives "00:00".
void MinutiInTesto(int minuti, QString& testo) {
  OraMinutiTesto(minuti / 60 % 24, minuti % 60, testo);
}

int MinutiDaOra(double ora) {
  if (!std::isfinite(ora)) return 0;
  const double frazione = std::fabs(ora - std::trunc(ora));
  // Milliseconds first, so that 10:30 stored as 0.4374999... still gives 630.
  const qint64 millisecondi = std::llround(frazione * 86400000.0);
  // A fraction just under 1 can round up to 86400000 ms, which is minute 1440; the cap keeps it at
  // 23:59.
  return static_cast<int>(std::min<qint64>(millisecondi / 60000, 1439));
}

// Unlike LeggiOraMinuti this carries: 23 and 75 make 1455 minutes, hence 00:15. The 64-bit product
// cannot overflow, and a negative total becomes midnight.
double OraDaOreMinuti(int ore, int minuti) {
  const qint64 totale = std::max<qint64>(0, static_cast<qint64>(ore) * 60 + minuti);
  return (totale % 1440) / 1440.0;
}

void MinutiSecondiTesto(double secondi, QString& testo) {
  // Clamping comes before rounding so that the result fits in 64 bits. 3725 seconds give "62:05".
  qint64 s = std::isfinite(secondi) ? std::llround(std::clamp(secondi, 0.0, 9.0e15)) : 0;
  testo = DueCifreDurata(s / 60) + QLatin1Char(':') + DueCifreDurata(s % 60);
}

void SecondiInOreTesto(qint64 secondi, QString& testo) {
  const qint64 s = std::max<qint64>(secondi, 0);
  testo = DueCifreDurata(s / 3600) + QLatin1Char(':') + DueCifreDurata(s / 60 % 60) +
          QLatin1Char(':') + DueCifreDurata(s % 60);
}

// Whole days count as hours: 1.5 gives "36:00:00".
void DurataInTesto(double durata, QString& testo) {
  const double secondi = std::isfinite(durata) ? std::clamp(durata * 86400.0, 0.0, 9.0e15) : 0;
  SecondiInOreTesto(std::llround(secondi), testo);
}

// Whole days are dropped: both 0.4375 and 2.4375 give "10300000". The cap stops a rounded-up
// midnight from showing hour 24.
void DurataCentesimiTesto(double durata, QString& testo) {
  double frazione = std::isfinite(durata) ? std::fabs(durata - std::trunc(durata)) : 0;
  qint64 centesimi = std::llround(frazione * 8640000.0);
  centesimi = std::min<qint64>(centesimi, 8639999);
  testo = DueCifreDurata(centesimi / 360000) + DueCifreDurata(centesimi / 6000 % 60) +
          DueCifreDurata(centesimi / 100 % 60) + DueCifreDurata(centesimi % 100);
}

void DataOraPerNomeFile(bool giornoPrima, QString& testo) {
  const QDateTime adesso = AdessoPc();
  testo = adesso.toString(giornoPrima ? QStringLiteral("dd-MM-yyyy hh-mm-ss zzz")
                                      : QStringLiteral("yyyy-MM-dd hh-mm-ss zzz"));
}

QDateTime OraLocaleSistema() {
  thread_local ScartoZona scarto;
  timespec ora{};
  if (::clock_gettime(CLOCK_REALTIME, &ora) != 0) return QDateTime::currentDateTime();
  const qint64 secondi = qint64(ora.tv_sec);
  // Division rounded down: second -1 belongs to minute -1, while plain division would put it in
  // minute 0 together with second 1.
  const qint64 minuto = secondi >= 0 ? secondi / 60 : (secondi + 1) / 60 - 1;
  const char* tz = std::getenv("TZ");
  const bool stessaZona =
      tz == nullptr ? !scarto.conTz : (scarto.conTz && scarto.tz == QByteArrayView(tz));
  if (!scarto.letto || scarto.minuto != minuto || !stessaZona) {
    // tzset looks at the zone again (localtime_r alone keeps the one it loaded first).
    ::tzset();
    tm locale{};
    if (::localtime_r(&ora.tv_sec, &locale) == nullptr) return QDateTime::currentDateTime();
    // The cache is filled only after localtime_r has succeeded, so a failed call leaves it
    // unchanged and the next one tries again.
    scarto.letto = true;
    scarto.minuto = minuto;
    scarto.conTz = tz != nullptr;
    scarto.tz = tz != nullptr ? QByteArray(tz) : QByteArray();
    scarto.secondi = int(locale.tm_gmtoff);
  }
  return QDateTime::fromMSecsSinceEpoch(secondi * 1000 + ora.tv_nsec / 1000000, Qt::OffsetFromUTC,
                                        scarto.secondi);
}

}  // namespace qo
