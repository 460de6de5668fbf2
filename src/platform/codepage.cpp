#include "platform/codepage.h"

namespace qo::platform {

namespace {

// Bytes 0x80..0x9F, the only ones whose character is not the byte's own number.
constexpr char16_t Righe80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

constexpr std::array<char16_t, 256> CostruisciDecodifica() {
  std::array<char16_t, 256> t{};
  for (int b = 0; b < 256; ++b) t[b] = b >= 0x80 && b < 0xA0 ? Righe80[b - 0x80] : char16_t(b);
  return t;
}

constexpr std::array<char16_t, 256> Decodifica = CostruisciDecodifica();

// The byte of each character below 0x100 (-1 for the 27 of 0x80..0x9F that have another
// byte's place), the characters above 0x100 found among the 32 of Righe80.
constexpr std::array<std::int16_t, 256> CostruisciCodificaBassa() {
  std::array<std::int16_t, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = -1;
  for (int b = 0; b < 256; ++b)
    if (Decodifica[b] < 0x100) t[Decodifica[b]] = std::int16_t(b);
  return t;
}

constexpr std::array<std::int16_t, 256> CodificaBassa = CostruisciCodificaBassa();

}  // namespace

const std::array<char16_t, 256>& TabellaDaWindows1252() {
  return Decodifica;
}

int ByteWindows1252(char16_t carattere) {
  if (carattere < 0x100) return CodificaBassa[carattere];
  for (int i = 0; i < 32; ++i)
    if (Righe80[i] == carattere) return 0x80 + i;
  return -1;
}

void DecodificaWindows1252(const char* byte, qsizetype n, char16_t* uscita) {
  const auto* b = reinterpret_cast<const unsigned char*>(byte);
  for (qsizetype i = 0; i < n; ++i) uscita[i] = Decodifica[b[i]];
}

QString DaWindows1252(const char* byte, qsizetype n) {
  if (n <= 0) return QString();
  QString testo(n, Qt::Uninitialized);
  DecodificaWindows1252(byte, n, reinterpret_cast<char16_t*>(testo.data()));
  return testo;
}

QString DaWindows1252(const QByteArray& byte) {
  return DaWindows1252(byte.constData(), byte.size());
}

QByteArray AWindows1252(const QString& testo) {
  QByteArray risultato(testo.size(), Qt::Uninitialized);
  const char16_t* c = reinterpret_cast<const char16_t*>(testo.constData());
  char* uscita = risultato.data();
  const qsizetype n = testo.size();
  qsizetype scritti = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = c[i];
    const int b = u < 0x80 ? int(u) : ByteWindows1252(u);
    if (b >= 0) {
      uscita[scritti++] = char(b);
      continue;
    }
    // A pair of surrogates is one character: one "?" for both.
    if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(c[i + 1])) ++i;
    uscita[scritti++] = '?';
  }
  risultato.truncate(scritti);
  return risultato;
}

}  // namespace qo::platform
