#include "registry/values/check_letters.h"

#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"

namespace qo {

namespace {

// Odd-position weights of the Italian tax code, by value (0 for "A" and "0", 1 for "B" and
// "1", ...).
constexpr int PesiDispari[26] = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
// The "-" of a negative number has no place in the tax code's tables: it weighs 0 at an odd
// position and its value, −3, at an even one. The sum may then be negative, so the letter is
// taken from its non-negative remainder, the same in coding and in checking.
constexpr int ValoreMeno = '-' - '0';
constexpr int PesoDispariMeno = 0;

}  // namespace

QString CodFiscCarattereControllo(const QString& testo) {
  const QString t = testo.trimmed();
  if (t.isEmpty()) return QStringLiteral("*");
  int somma = 0;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const char16_t c = t[i].unicode();
    int valore;
    if (c >= u'A' && c <= u'Z')
      valore = c - u'A';
    else if ((c >= u'0' && c <= u'9') || c == u'-')
      valore = c - u'0';
    else
      return QStringLiteral("*");
    // Positions count from 1: index 0 is the first, odd position.
    if (i % 2 == 0) valore = valore == ValoreMeno ? PesoDispariMeno : PesiDispari[valore];
    somma += valore;
  }
  return QString(QChar(u'A' + ((somma % 26) + 26) % 26));
}

QString CodificaNumeroControllo(int n) {
  if (n == 0) return QString();
  const QString cifre = QString::number(n);
  return CodFiscCarattereControllo(cifre) + cifre;
}

QString CodificaCoppiaNumeri(int a, int b) {
  return FormattaCampo(CodificaNumeroControllo(a)) + CodificaNumeroControllo(b);
}

bool VerificaCarattereControllo(const QString& testo) {
  const QString t = testo.trimmed();
  return t.isEmpty() || t.left(1) == CodFiscCarattereControllo(t.mid(1));
}

int DecodificaNumeroControllo(const QString& testo, bool& errore) {
  const QString t = testo.trimmed();
  if (t.isEmpty() || !VerificaCarattereControllo(t)) return 0;
  return static_cast<int>(ConvertiInteroFlag(t.mid(1), errore));
}

int DecodificaNumeroControlloAvvisa(const QString& testo) {
  const QString t = testo.trimmed();
  if (t.isEmpty() || !VerificaCarattereControllo(t)) return 0;
  return ConvertiInteroAvvisa(t.mid(1));
}

int DecodificaCoppiaNumeri(const QString& testo, int& secondo) {
  QString resto = testo;
  bool errore = false;
  const int primo = DecodificaNumeroControllo(CampoSuccessivo(resto), errore);
  secondo = DecodificaNumeroControllo(resto, errore);
  return primo;
}

}  // namespace qo
