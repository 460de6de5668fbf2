#pragma once

// The record text of a registry element as it is kept in memory: its stored Windows-1252
// bytes without the runs of blanks that pad most fields, and a text prepared once to be
// compared with fields of many elements without building a string for each.
//
// A compact text is a sequence of pieces, each made of the number of blanks before it,
// the number of its bytes and the bytes themselves; the blanks after the last piece, up to
// the text's length, are not stored. A run of three blanks or more between two pieces
// becomes a count; shorter runs stay among the bytes. A count below 254 takes one byte,
// 254 is followed by two bytes and 255 by four (little-endian).

#include <QString>

#include <cstddef>
#include <cstdint>

namespace qo {

class TestoCompatto {
 public:
  TestoCompatto() = default;
  ~TestoCompatto();
  TestoCompatto(const TestoCompatto& altro);
  TestoCompatto& operator=(const TestoCompatto& altro);

  // Characters of the text, trailing blanks included.
  int Lunghezza() const { return int(lunghezza_); }
  // Bytes held, in the load's block or in the text's own memory.
  std::size_t ByteCompatti() const { return byte_; }
  bool Proprio() const { return proprio_; }

  // The whole text, blanks given back.
  QString Testo() const;
  // The characters from the 0-based inizio, n long, fewer when the text is shorter.
  QString Parte(int inizio, int n) const;
  // The same characters as stored bytes, written at uscita (room for n); their count.
  int ByteParte(int inizio, int n, char* uscita) const;

  // Asks for the first bytes of the text to be brought into the cache ahead of use.
  void Preleva() const {
    if (dati_ != nullptr) __builtin_prefetch(dati_);
  }

  // The text's own copy of a text (characters Windows-1252 has not become "?").
  void Imposta(const QString& testo);
  // Refers to a compact text held elsewhere (the block of a load), which must outlive it.
  void Riferisci(const std::uint8_t* dati, std::size_t byte, std::uint32_t lunghezza);
  // After the block referred to moved by delta bytes.
  void Sposta(std::ptrdiff_t delta) {
    if (!proprio_ && dati_ != nullptr) dati_ += delta;
  }

  // Bytes that Compatta may read past a text's end.
  static constexpr std::size_t MargineCompatta = 16;
  // The room that Compatta needs to write the compact form of n stored bytes (some bytes
  // past what it writes are scribbled on).
  static std::size_t ByteMassimi(std::size_t n) { return n + n / 64 + 32; }
  // Writes the compact form of n stored bytes at uscita; the number of bytes written.
  // testo must be readable MargineCompatta bytes past n.
  static std::size_t Compatta(const char* testo, std::size_t n, std::uint8_t* uscita);

 private:
  void Libera();

  const std::uint8_t* dati_ = nullptr;
  std::uint32_t byte_ : 31 = 0;
  std::uint32_t proprio_ : 1 = 0;
  std::uint32_t lunghezza_ = 0;
};

// A searched text, prepared once, and how a field is compared with it.
class TestoCercato {
 public:
  enum class Modo : std::uint8_t {
    Uguale,     // the field equals the text
    IniziaCon,  // the field starts with the text
    Contiene,   // the text is somewhere in the field
  };
  enum class Maiuscole : std::uint8_t {
    No,         // letters compared as they are
    Carattere,  // both upper-cased character by character (Maiuscolo)
    Completo,   // both upper-cased as QString::toUpper does ("ß" becomes "SS")
  };

  // pulito: the field and the text are compared without the characters below 33 at both
  // ends; otherwise the field is compared whole, padded with blanks to its length, and
  // Uguale means equal to the text padded with blanks to the field's length.
  explicit TestoCercato(const QString& testo, Modo modo = Modo::Uguale,
                        Maiuscole maiuscole = Maiuscole::Carattere, bool pulito = true);

  // The text as compared: trimmed and upper-cased as asked.
  const QString& Testo() const { return testo_; }
  // The stored bytes of a field, n long, compared with the text.
  bool Corrisponde(const char* byte, int n) const;

 private:
  QString testo_;
  Modo modo_;
  Maiuscole maiuscole_;
  bool pulito_;
};

}  // namespace qo
