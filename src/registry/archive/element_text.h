#pragma once

// The record text of a registry element as it is kept in memory: its stored Windows-1252
// bytes in a compact form, and a text prepared once to be compared with fields of many
// elements without building a string for each.
//
// A compact text is a header, the codes of the text and an end code. The header is the
// text's length in groups of seven bits from the lowest (the top bit of a byte: another one
// follows). Each code gives back one or more stored bytes:
//   0x00            the end; the text's blanks after its last code are not stored
//   0x01..0x1C      that many blanks
//   0x1D n          29 + n blanks
//   0x1E a b        a + 256·b blanks
//   0x1F a b c d    a + 2^8·b + 2^16·c + 2^24·d blanks
//   0x20..0x7F      the byte itself
//   0x80..0x9F      the byte + 0x60 (à, è, é, ì, ò, ù and the other stored bytes 0xE0..0xFF)
//   0xA0 x          the byte x as it is (the control bytes and the stored bytes 0x80..0xDF)
//   0xA1..0xFF      a blank, then the byte − 0x80 (0x21..0x7F)
// So the single blanks between words take no byte, and every other run of blanks one (two
// from 29 blanks on). The form is unique: a single blank goes with the byte after it when
// it can, a longer run is one code of the shortest kind.

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qo {

class TestoCompatto {
 public:
  TestoCompatto() = default;
  ~TestoCompatto();
  TestoCompatto(const TestoCompatto& altro);
  TestoCompatto& operator=(const TestoCompatto& altro);

  // Characters of the text, trailing blanks included.
  int Lunghezza() const;
  // Bytes held (header, codes and end), in the load's block or in the text's own memory.
  std::size_t ByteCompatti() const;
  // Those bytes themselves (what a search over the whole record reads).
  std::string_view Compatto() const {
    return {reinterpret_cast<const char*>(Dati()), ByteCompatti()};
  }
  bool Proprio() const;
  // The address of the compact form (its header first), without reading it; null for an
  // empty text. For the searches that read the texts of a load one after the other.
  const void* Indirizzo() const { return Dati(); }

  // The whole text, blanks given back.
  QString Testo() const;
  // The characters from the 0-based inizio, n long, fewer when the text is shorter.
  QString Parte(int inizio, int n) const;
  // The same characters as stored bytes, written at uscita (room for n); their count.
  int ByteParte(int inizio, int n, char* uscita) const;

  // Asks for the first bytes of the text to be brought into the cache ahead of use.
  void Preleva() const {
    if (dati_ != 0) __builtin_prefetch(Dati());
  }

  // The text's own copy of a text (characters Windows-1252 has not become "?").
  void Imposta(const QString& testo);
  // The same from the text's n Windows-1252 bytes.
  void ImpostaByte(const char* byte, std::size_t n);
  // Refers to a compact text written by Compatta elsewhere (the block of a load), at an
  // even address and with MargineLettura bytes readable after it, which must outlive it and
  // every copy of it.
  void Riferisci(const std::uint8_t* dati);

  // Bytes past a text's end that Compatta reads and may change (see Compatta).
  static constexpr std::size_t MargineTesto = 64;
  // Bytes past the compact form that Compatta may scribble on.
  static constexpr std::size_t MargineUscita = 64;
  // Bytes past a compact form that reading it may read (and then ignore).
  static constexpr std::size_t MargineLettura = 16;
  // The most bytes the compact form of n stored bytes takes.
  static std::size_t ByteMassimi(std::size_t n) { return 2 * n + 6; }
  // Writes the compact form of the n stored bytes at testo at uscita (room for
  // ByteMassimi(n) + MargineUscita); the number of bytes of the form. The bytes at testo,
  // and MargineTesto bytes past them, are working room: they are left changed.
  static std::size_t Compatta(char* testo, std::size_t n, std::uint8_t* uscita);

  // The ways of writing the compact form, all giving the same bytes: plain code, and the
  // vector instructions of the processors that have them (chosen by Compatta).
  enum class Via : std::uint8_t { Semplice, Ssse3, Avx512 };
  static bool ViaDisponibile(Via via);
  static std::size_t CompattaCon(Via via, char* testo, std::size_t n, std::uint8_t* uscita);
  // ByteParte the way via (the vector ways read with SSSE3), for the tests that compare them.
  int ByteParteCon(Via via, int inizio, int n, char* uscita) const;

 private:
  static Via ViaScelta();
  static std::size_t Scrivi(Via via, char* testo, std::size_t n, std::uint8_t* uscita);
  const std::uint8_t* Dati() const {
    return reinterpret_cast<const std::uint8_t*>(dati_ & ~std::uintptr_t(1));
  }
  void Libera();

  friend class TestoCercatoNelRecord;

  // The compact text's address; its lowest bit set when the text is its own copy (known
  // without reading the text, so that freeing a load's elements does not touch their texts).
  std::uintptr_t dati_ = 0;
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

// A text searched in whole record texts, as the search over all fields looks for it: each
// character of the record upper-cased on its own (QChar::toUpper), and with soloLettereCifre
// only the ASCII letters and digits of the record kept (the blanks between fields left out
// too). The record is read in its compact form, without giving it back as a string.
class TestoCercatoNelRecord {
 public:
  // cercato: the text as searched, already upper case.
  TestoCercatoNelRecord(QStringView cercato, bool soloLettereCifre);
  bool TrovatoIn(const TestoCompatto& testo) const;
  // TrovatoIn of each of n texts, in esiti[k] for testi[k]. Texts that lie one after the other
  // in memory (those of a load) are first read together for the places that can begin a match,
  // and only the texts with one are searched whole.
  void TrovatoInTesti(const TestoCompatto* const* testi, std::size_t n, bool* esiti) const;
  // Whether TrovatoIn looks for the text in the compact bytes themselves (see ago_).
  bool Diretto() const { return !ago_.empty(); }

 private:
  bool TrovatoEspandendo(const TestoCompatto& testo) const;
  bool TrovatoNeiByte(const TestoCompatto& testo) const;

  // The searched text in compact form, letters folded to upper case, when it is made only of
  // ASCII characters other than blanks with runs of up to 28 blanks between them: its match
  // in a record is then that sequence of one-byte codes, the first one with or without the
  // blank before it. Empty for the other texts, which are searched by expanding the record.
  std::string ago_;
  // The searched text as stored bytes standing each for its character class: the first
  // stored byte that upper-cases to the character.
  std::string cercato_;
  // A character that no stored byte upper-cases to, or one of those left out: never found.
  bool impossibile_ = false;
  bool soloLettereCifre_;
  // For each one-byte code: the classes it gives (up to two) and how many; 0xFF for the
  // codes read one by one (the end, the long runs, the escape and, unless only letters and
  // digits are kept, the short runs).
  std::array<std::array<char, 2>, 256> uscita_{};
  std::array<std::uint8_t, 256> quanti_{};
  // For the escape code: the class of each stored byte, -1 for the bytes left out.
  std::array<std::int16_t, 256> fuga_{};
  // Keeping only letters and digits: the needle's two rarest classes, looked for first (0 when
  // even the rarest is in nearly every record).
  std::array<std::uint8_t, 2> rari_{};
};

}  // namespace qo
