// The search over all fields keeping only letters and digits looks for the needle's classes
// through the codes of a record with anything that is no ASCII letter or digit between them.
// Here the needle "ROMA99" is written with a gap of every kind of code between two of its
// classes, or between all of them: accented letters, escaped bytes (the euro sign, "Œ", "ß", a
// control byte that reads as a long code, a NUL that reads as the end), signs, a blank joined to
// the letter after it, short and long runs of blanks whose counts read as letters and digits,
// and gaps longer than a 64-byte block. Each record comes after a prefix of 0 to 40 characters
// that holds parts of the needle, and its compact form is placed at every even offset from a
// 64-byte boundary, so that the needle starts, ends and is cut at every place of a block; the
// records are read alone and laid one after the other as a load lays them. The expected answer
// is the record's stored bytes decoded, their ASCII letters and digits upper-cased, searched
// with QString::contains.

#include "platform/codepage.h"
#include "registry/archive/element_text.h"
#include "registry/archive/element_text_filter.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace qo {
namespace {

QString LettereCifre(const QByteArray& byte) {
  QString r;
  for (const char b : byte) {
    const QChar c(platform::CarattereWindows1252(std::uint8_t(b)));
    if (c.unicode() < 128 && c.isLetterOrNumber()) r += c.toUpper();
  }
  return r;
}

TEST(RicercaLettereCifreLacune, NeedleFoundThroughEveryGapAtEveryPlaceOfABlock) {
  struct Ripristina {
    ~Ripristina() { UsaFiltroLettereCifre(true); }
  } ripristina;
  struct Lacuna {
    const char* nome;
    QByteArray byte;
  };
  const std::vector<Lacuna> lacune = {
      {"nessuna", QByteArray()},
      {"segno", QByteArray("-")},
      {"accentata", QByteArray("\xE0")},
      {"euro", QByteArray("\x80")},
      {"OE", QByteArray("\x8C")},
      {"sharp s", QByteArray("\xDF")},
      {"controllo 0x1D", QByteArray("\x1D")},
      {"NUL", QByteArray(1, '\0')},
      {"spazio", QByteArray(" ")},
      {"corsa breve", QByteArray(5, ' ')},
      {"corsa conteggio R", QByteArray(29 + 'R', ' ')},
      {"corsa conteggio 9", QByteArray(29 + '9', ' ')},
      {"corsa conteggi 99", QByteArray(0x3939, ' ')},
      {"oltre un blocco", QByteArray(70, '-')},
  };
  const QByteArray ago = "ROMA99";
  const QByteArray prefissi = "Rom Roma 9 roma9-9 \xE0R Oma 99 ROMA 9x.";
  const char* const cercati[] = {"ROMA99", "ROMA999", "A9", "9R"};
  std::vector<TestoCercatoNelRecord> ricerche;
  for (const char* cercato : cercati) ricerche.emplace_back(QString::fromLatin1(cercato), true);
  std::vector<std::uint8_t> memoria(1 << 20);
  auto* const base = reinterpret_cast<std::uint8_t*>(
      (reinterpret_cast<std::uintptr_t>(memoria.data()) + 63) & ~std::uintptr_t(63));
  int trovati = 0;
  int prove = 0;
  for (const Lacuna& lacuna : lacune) {
    // The records of this gap: the gap after each of the needle's first five classes, or
    // after all of them, after each prefix; then " Srl".
    std::vector<QByteArray> record;
    for (int dove = 1; dove <= int(ago.size()); ++dove) {
      for (int k = 0; k <= 40; ++k) {
        QByteArray r = prefissi.left(k);
        for (int i = 0; i < int(ago.size()); ++i) {
          r += ago[i];
          if (i + 1 < int(ago.size()) && (i + 1 == dove || dove == int(ago.size())))
            r += lacuna.byte;
        }
        record.push_back(r + " Srl");
      }
    }
    // The expected answers, for each record and each needle.
    std::vector<std::vector<char>> attesi;
    for (const QByteArray& r : record) {
      const QString lettere = LettereCifre(r);
      std::vector<char>& a = attesi.emplace_back();
      for (const char* cercato : cercati) a.push_back(lettere.contains(QLatin1String(cercato)));
    }
    for (const bool vettori : {true, false}) {
      UsaFiltroLettereCifre(vettori);
      for (int spostamento = 0; spostamento < 64; spostamento += 2) {
        // The records one after the other from the offset, each at an even place.
        std::vector<TestoCompatto> testi(record.size());
        std::uint8_t* posto = base + spostamento;
        for (std::size_t k = 0; k < record.size(); ++k) {
          TestoCompatto proprio;
          proprio.ImpostaByte(record[k].constData(), std::size_t(record[k].size()));
          const std::string_view compatto = proprio.Compatto();
          ASSERT_LT(posto + compatto.size() + 64, memoria.data() + memoria.size());
          std::memcpy(posto, compatto.data(), compatto.size());
          testi[k].Riferisci(posto);
          posto += (compatto.size() + 1) & ~std::size_t(1);
        }
        std::memset(posto, 'R', 64);  // what lies after the last text reads as a class
        std::vector<const TestoCompatto*> puntatori;
        for (const TestoCompatto& t : testi) puntatori.push_back(&t);
        for (std::size_t c = 0; c < ricerche.size(); ++c) {
          std::vector<char> esiti(record.size());
          ricerche[c].TrovatoInTesti(puntatori.data(), puntatori.size(),
                                     reinterpret_cast<bool*>(esiti.data()));
          for (std::size_t k = 0; k < record.size(); ++k) {
            const bool atteso = attesi[k][c] != 0;
            ASSERT_EQ(ricerche[c].TrovatoIn(testi[k]), atteso)
                << cercati[c] << " in \"" << record[k].toStdString() << "\", lacuna " << lacuna.nome
                << ", spostamento " << spostamento << (vettori ? " vettori" : "");
            ASSERT_EQ(esiti[k] != 0, atteso)
                << cercati[c] << " among the texts: \"" << record[k].toStdString() << "\", lacuna "
                << lacuna.nome << ", spostamento " << spostamento << (vettori ? " vettori" : "");
            trovati += atteso;
            ++prove;
          }
        }
      }
    }
  }
  // The needle itself is in every record, the others in some.
  EXPECT_GT(trovati, prove / 4);
  EXPECT_LT(trovati, prove - prove / 8);
}

}  // namespace
}  // namespace qo
