// The search over all fields keeping only letters and digits, for needles of every length the
// ways of reading a record treat apart: one class, two, three, and 63, 64 and 65 classes (the
// vector search takes needles of up to 64, a longer one is searched once the record's classes
// are all written), and 100; each taken from a record's letters and digits at its start, its
// middle and its end (so it is found), and the same with its last class changed or one in its
// middle (so that its first and last classes agree with the record where it is not). The records go
// from empty to longer than four 64-byte blocks, with runs of blanks short and long, signs,
// accented and escaped bytes between their letters, so that many records are shorter than the
// needle. The compact forms are laid one after the other from several offsets from a 64-byte
// boundary, and read alone and together. The expected answer is the record's stored bytes
// decoded, their ASCII letters and digits upper-cased, searched with QString::contains.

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

QString LettereCifreMaiuscole(const QByteArray& byte) {
  QString r;
  for (const char b : byte) {
    const QChar c(platform::CarattereWindows1252(std::uint8_t(b)));
    if (c.unicode() < 128 && c.isLetterOrNumber()) r += c.toUpper();
  }
  return r;
}

// A record of n stored bytes from a fixed sequence: mostly letters of both cases and digits,
// with single blanks, runs of 2 to 40 blanks, signs, "à", the euro sign and "ß" between them.
QByteArray RecordMisto(int n, std::uint32_t seme) {
  static const char* const pezzi[] = {" ", "  ", "-", "\xE0", "\x80", "\xDF", "/", ".", ","};
  QByteArray r;
  while (r.size() < n) {
    seme = seme * 1103515245u + 12345u;
    const std::uint32_t x = (seme >> 16) % 100;
    if (x < 40) {
      r += char('a' + (seme >> 8) % 26);
    } else if (x < 60) {
      r += char('A' + (seme >> 8) % 26);
    } else if (x < 80) {
      r += char('0' + (seme >> 8) % 10);
    } else if (x < 95) {
      r += pezzi[(seme >> 8) % 9];
    } else {
      r += QByteArray(int(2 + (seme >> 8) % 39), ' ');
    }
  }
  return r.left(n);
}

TEST(RicercaLettereCifreLunghezze, NeedlesOfEveryLengthFoundOrNotInRecordsOfEveryLength) {
  struct Ripristina {
    ~Ripristina() { UsaFiltroLettereCifre(true); }
  } ripristina;
  std::vector<QByteArray> record;
  std::uint32_t seme = 7;
  for (const int n : {0, 1, 2, 5, 30, 63, 64, 65, 80, 100, 129, 200, 300}) {
    for (int copia = 0; copia < 3; ++copia) record.push_back(RecordMisto(n, seme++));
  }
  record.push_back(QByteArray(300, ' ') + "Z9");  // a run written with two count bytes
  // The needles: from the records' letters and digits, whole or with the last class changed.
  std::vector<QString> aghi;
  for (const QByteArray& r : record) {
    const QString lettere = LettereCifreMaiuscole(r);
    for (const int m : {1, 2, 3, 63, 64, 65, 100}) {
      if (lettere.size() < m) continue;
      for (const qsizetype inizio : {qsizetype(0), (lettere.size() - m) / 2, lettere.size() - m}) {
        QString ago = lettere.mid(inizio, m);
        aghi.push_back(ago);
        // Its first and last classes where they were, a class between them changed: the
        // needle agrees with the record at its ends and is still not there.
        if (m >= 3) {
          QString mezzo = ago;
          mezzo[m / 2] = mezzo[m / 2] == u'Q' ? u'7' : u'Q';
          aghi.push_back(mezzo);
        }
        ago[m - 1] = ago[m - 1] == u'Q' ? u'7' : u'Q';
        aghi.push_back(ago);
      }
    }
  }
  ASSERT_GT(aghi.size(), 150u);
  std::vector<TestoCercatoNelRecord> ricerche;
  for (const QString& ago : aghi) ricerche.emplace_back(ago, true);
  std::vector<std::vector<char>> attesi(record.size());
  int trovati = 0;
  for (std::size_t k = 0; k < record.size(); ++k) {
    const QString lettere = LettereCifreMaiuscole(record[k]);
    for (const QString& ago : aghi) {
      attesi[k].push_back(lettere.contains(ago));
      trovati += attesi[k].back();
    }
  }
  // Each needle is found where it was taken from, and not everywhere.
  EXPECT_GE(trovati, int(aghi.size() / 2));
  EXPECT_LT(trovati, int(aghi.size() * record.size() / 2));
  std::vector<std::uint8_t> memoria(1 << 16);
  auto* const base = reinterpret_cast<std::uint8_t*>(
      (reinterpret_cast<std::uintptr_t>(memoria.data()) + 63) & ~std::uintptr_t(63));
  for (const bool vettori : {true, false}) {
    UsaFiltroLettereCifre(vettori);
    for (const int spostamento : {0, 2, 30, 62}) {
      std::vector<TestoCompatto> testi(record.size());
      std::uint8_t* posto = base + spostamento;
      for (std::size_t k = 0; k < record.size(); ++k) {
        TestoCompatto proprio;
        proprio.ImpostaByte(record[k].constData(), std::size_t(record[k].size()));
        const std::string_view compatto = proprio.Compatto();
        if (compatto.empty()) continue;  // an empty text has no compact form
        ASSERT_LT(posto + compatto.size() + 64, memoria.data() + memoria.size());
        std::memcpy(posto, compatto.data(), compatto.size());
        testi[k].Riferisci(posto);
        posto += (compatto.size() + 1) & ~std::size_t(1);
      }
      std::memset(posto, 'Q', 64);  // what lies after the last text reads as a class
      std::vector<const TestoCompatto*> puntatori;
      for (const TestoCompatto& t : testi) puntatori.push_back(&t);
      for (std::size_t c = 0; c < ricerche.size(); ++c) {
        std::vector<char> esiti(record.size());
        ricerche[c].TrovatoInTesti(puntatori.data(), puntatori.size(),
                                   reinterpret_cast<bool*>(esiti.data()));
        for (std::size_t k = 0; k < record.size(); ++k) {
          const bool atteso = attesi[k][c] != 0;
          ASSERT_EQ(ricerche[c].TrovatoIn(testi[k]), atteso)
              << aghi[c].toStdString() << " in \"" << record[k].toStdString() << "\", spostamento "
              << spostamento << (vettori ? " vettori" : "");
          ASSERT_EQ(esiti[k] != 0, atteso)
              << aghi[c].toStdString() << " among the texts: \"" << record[k].toStdString()
              << "\", spostamento " << spostamento << (vettori ? " vettori" : "");
        }
      }
    }
  }
}

}  // namespace
}  // namespace qo
