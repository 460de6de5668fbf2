#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace qo::platform {

// Stored single-byte texts are Windows-1252 (the euro sign is 0x80). Every conversion goes
// through the two tables below, built once: one character per byte for reading, one byte
// per character for writing. The five bytes that Windows-1252 leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) read as the control characters of the same number and are
// written back as themselves, so every byte survives a read and a write. A character that
// Windows-1252 cannot hold is written as "?" (one "?" for a pair of surrogates).

// The character of every byte.
const std::array<char16_t, 256>& TabellaDaWindows1252();

inline char16_t CarattereWindows1252(unsigned char byte) {
  return TabellaDaWindows1252()[byte];
}

// The byte of a character, -1 when Windows-1252 has none.
int ByteWindows1252(char16_t carattere);

// n bytes decoded into n characters at uscita.
void DecodificaWindows1252(const char* byte, qsizetype n, char16_t* uscita);

QString DaWindows1252(const char* byte, qsizetype n);
QString DaWindows1252(const QByteArray& byte);
QByteArray AWindows1252(const QString& testo);
// The characters encoded into uscita (room for one byte a character): the bytes written (a
// pair of surrogates is one "?", a character Windows-1252 lacks "?").
qsizetype CodificaWindows1252(QStringView testo, char* uscita);
// The characters encoded and appended to destinazione.
void AccodaWindows1252(QByteArray& destinazione, QStringView testo);

}  // namespace qo::platform
