/*
 * Calendar arithmetic on separate day, month and year integers, with text functions on top for the
 * date calculator window. The in-place functions change the caller's three variables; the text
 * functions parse and check their input first, then choose the arithmetic by unit. Moving a date
 * by days and measuring short spans both step one day at a time, so the month lengths from
 * GiorniDelMese decide both. No state is kept between calls.
 */
#include "foundation/tools/date_calculator.h"

#include "foundation/dates/dates.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qo {

void GiornoDopoCalcolaDate(int& giorno, int& mese, int& anno) {
  ++giorno;
  const int giorni = GiorniDelMese(mese, anno);
  if (giorno > giorni) {
    giorno -= giorni;
    if (++mese > 12) {
      mese = 1;
      ++anno;
    }
  }
}

void GiornoPrimaCalcolaDate(int& giorno, int& mese, int& anno) {
  if (--giorno >= 1) return;
  if (--mese < 1) {
    mese = 12;
    if (anno > 0) --anno;
  }
  giorno = GiorniDelMese(mese, anno);
}

int GiornoSettimanaMese(int mese, int anno) {
  if (anno == 1582 && mese == 10) return 10;
  int m = mese;
  int a = anno;
  // January and February count as months 13 and 14 of the year before, as Zeller's formula needs.
  // For January 2024 m is 13, k 23 and j 20, so h is 170 % 7 = 2, Monday, and the return value is
  // (2 + 6) % 7 = 1.
  if (m < 3) {
    m += 12;
    --a;
  }
  const int k = ((a % 100) + 100) % 100;
  const int j = a >= 0 ? a / 100 : (a - 99) / 100;
  int h;  // Zeller: 0 Saturday ... 6 Friday
  if (anno <= 1599)
    h = (1 + 13 * (m + 1) / 5 + k + k / 4 + 5 + 6 * j) % 7;
  else
    h = (1 + 13 * (m + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7;
  h = (h + 7) % 7;
  return (h + 6) % 7;
}

void SommaMesi(int& giorno, int& mese, int& anno, double conta) {
  const int interi = int(std::trunc(conta));
  // Months count from 0 here so that the division carries the years. One month back from January
  // gives -1, hence the year before and month 12; the - 11 makes the division round down.
  int totale = (mese - 1) + interi;
  anno += totale >= 0 ? totale / 12 : (totale - 11) / 12;
  mese = ((totale % 12) + 12) % 12 + 1;
  giorno += int(std::lround((conta - interi) * 31));
  const int giorni = GiorniDelMese(mese, anno);
  if (giorno > giorni) {
    giorno -= giorni;
    if (++mese > 12) {
      mese = 1;
      ++anno;
    }
  }
  while (giorno < 1) {
    if (--mese < 1) {
      mese = 12;
      --anno;
    }
    giorno += GiorniDelMese(mese, anno);
  }
}

void SommaAnni(int& giorno, int& mese, int& anno, double conta) {
  if (giorno == 29 && mese == 2) giorno = 28;
  anno += int(std::lround(conta));
}

namespace {

// Sort key, not a day count: a month weighs 35, more than 31 days, and a year 500, more than the
// 451 of 31 December, so keys order as dates do.
int Chiave(int g, int m, int a) { return a * 500 + m * 35 + g; }

}  // namespace

namespace {

// A date typed freely (LeggiData) that names a real day.
bool LeggiDataValida(const QString& testo, int& g, int& m, int& a) {
  return TestoNonVuoto(testo) && LeggiData(testo, g, m, a) && m >= 1 && m <= 12 && g >= 1 &&
         g <= GiorniDelMese(m, a);
}

// Next-day steps from a date until one not earlier than the target.
int PassiFino(int g, int m, int a, int gf, int mf, int af) {
  int passi = 0;
  const int fine = Chiave(gf, mf, af);
  while (Chiave(g, m, a) < fine) {
    GiornoDopoCalcolaDate(g, m, a);
    ++passi;
  }
  return passi;
}

}  // namespace

int DifferenzaGiorni(int g1, int m1, int a1, int g2, int m2, int a2) {
  int segno = 1;
  if (Chiave(g2, m2, a2) < Chiave(g1, m1, a1)) {
    std::swap(g1, g2);
    std::swap(m1, m2);
    std::swap(a1, a2);
    segno = -1;
  }
  if (a2 - a1 < 2) return segno * PassiFino(g1, m1, a1, g2, m2, a2);
  // Longer spans step only through the first and last year and add the whole years between. From
  // 30/12/2020 to 2/1/2023 this is 1 step plus 1 to reach 1 January, 365 + 365, then 1 step: 733.
  int giorni = PassiFino(g1, m1, a1, 31, 12, a1) + 1;
  for (int a = a1 + 1; a < a2; ++a) giorni += AnnoBisestile(a) ? 366 : 365;
  giorni += PassiFino(1, 1, a2, g2, m2, a2);
  return segno * giorni;
}

QString NomeUnitaCalcoloDate(int unita) {
  switch (unita) {
    case 1:
      return QStringLiteral("Settimane");
    case 2:
      return QStringLiteral("Mesi");
    case 3:
      return QStringLiteral("Anni");
    default:
      return QStringLiteral("Giorni");
  }
}

QString CalcolaDataFinale(const QString& inizio, const QString& conta, int unita,
                          QString& errore) {
  errore.clear();
  int g = 0, m = 0, a = 0;
  if (!LeggiDataValida(inizio, g, m, a)) {
    errore = QStringLiteral("Data errata");
    return QString();
  }
  double valore = 0;
  if (!ConvertiNumero(conta, valore, 10)) {
    errore = QStringLiteral("N° di giorni/mesi errato");
    return QString();
  }
  switch (unita) {
    case 2:
      SommaMesi(g, m, a, valore);
      break;
    case 3:
      SommaAnni(g, m, a, valore);
      break;
    default: {
      // Whole days only: a count beyond a few thousand years would only spin.
      const long long passi =
          std::clamp<long long>(std::llround(unita == 1 ? valore * 7 : valore), -3660000, 3660000);
      for (long long i = 0; i < passi; ++i) GiornoDopoCalcolaDate(g, m, a);
      for (long long i = 0; i > passi; --i) GiornoPrimaCalcolaDate(g, m, a);
      break;
    }
  }
  return FormattaData(g, m, a);
}

QString CalcolaDifferenzaDate(const QString& data1, const QString& data2, int unita,
                              QString& errore) {
  errore.clear();
  int g1 = 0, m1 = 0, a1 = 0, g2 = 0, m2 = 0, a2 = 0;
  if (!LeggiDataValida(data1, g1, m1, a1) || !LeggiDataValida(data2, g2, m2, a2)) {
    errore = QStringLiteral("Data errata");
    return QString();
  }
  QString testo;
  switch (unita) {
    case 1:
      FormattaNumero(12, false, testo, DifferenzaGiorni(g1, m1, a1, g2, m2, a2) / 7.0);
      break;
    case 2:
      // Fields are subtracted one by one and a day counts as 1/31 of a month: 15 January to 1
      // March is 2 - 14/31, about 1.55.
      FormattaNumero(12, false, testo, (a2 - a1) * 12 + (m2 - m1) + (g2 - g1) / 31.0);
      break;
    case 3:
      FormattaNumero(12, false, testo, (a2 - a1) + (m2 - m1) / 12.0 + (g2 - g1) / 365.0);
      break;
    default:
      FormattaNumero(1, false, testo, DifferenzaGiorni(g1, m1, a1, g2, m2, a2));
      break;
  }
  return testo;
}

int GiornoAnno(int giorno, int mese, int anno) {
  return DifferenzaGiorni(1, 1, anno, giorno, mese, anno) + 1;
}

int SettimanaAnno(int giorno, int mese, int anno) {
  const int d = GiornoSettimana(1, 1, anno);  // 1 Monday ... 7 Sunday
  const int g = DifferenzaGiorni(1, 1, anno, giorno, mese, anno);
  // d + g - 1 counts days from the Monday on or before 1 January, so weeks turn on Mondays. In a
  // year starting on Friday the days before the first Monday give 0, which is raised to 1 below.
  const int w = d <= 3 ? (d + g + 6) / 7 : (d + g - 1) / 7;
  return std::max(w, 1);
}

CalendarioMese CalcolaCalendario(int mese, int anno) {
  CalendarioMese calendario;
  static const char* const nomi[] = {"Lun", "Mar", "Mer", "Gio", "Ven", "Sab", "Dom"};
  for (int r = 0; r < 7; ++r) calendario.celle[0][r] = QString::fromLatin1(nomi[r]);
  const int primo = GiornoSettimanaMese(mese, anno);
  if (primo > 6) return calendario;
  calendario.valido = true;
  const int s = primo == 0 ? 7 : primo;
  const int giorni = GiorniDelMese(mese, anno);
  for (int n = 1; n <= giorni; ++n) {
    // With s from 1 Monday to 7 Sunday, a month starting on Sunday puts day 1 in column 1, row 6
    // and day 2 in column 2, row 0; its day 31 reaches column 6, the last.
    const int colonna = (s + n - 2) / 7 + 1;
    const int resto = (s + n - 1) % 7;
    const int riga = resto == 0 ? 6 : resto - 1;
    if (colonna <= 6) calendario.celle[colonna][riga] = QString::number(n);
  }
  return calendario;
}

}  // namespace qo
