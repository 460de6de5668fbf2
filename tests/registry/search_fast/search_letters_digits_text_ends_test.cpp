// The search over all fields keeping only letters and digits, on a group of texts read
// together: a text's answer must not depend on the texts read beside it or before it.
// Records of very different lengths lie one after the other (short ones among long ones, so
// that the reading of one text ends many times while another goes on), with the value at a
// record's last stored byte, at its first, crossing a 64-byte block at every place, and split
// between the end of one record and the start of the next (then found in neither); among them
// empty records, records that lack the value's rarest letters, a record with a run of more
// than 65535 blanks, and records whose own copy lies elsewhere in memory. The expected answer
// is the record's stored bytes decoded, their ASCII letters and digits upper-cased, searched
// with QString::contains; each record is asked alone and among the others, in groups of every
// size from 1, with and without the vector instructions.

#include "platform/codepage.h"
#include "registry/archive/element_text.h"
#include "registry/archive/element_text_filter.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qo {
namespace {

QString SoloLettereCifre(const QByteArray& byte) {
  QString r;
  for (const char b : byte) {
    const QChar c(platform::CarattereWindows1252(std::uint8_t(b)));
    if (c.unicode() < 128 && c.isLetterOrNumber()) r += c.toUpper();
  }
  return r;
}

// n stored bytes of what offices write between the values: words, numbers, signs, accented
// letters, the euro sign and runs of blanks.
QByteArray Riempitivo(int n, int seme) {
  static const char* const pezzi[] = {"Via Roma 12", " ", "-",      "\xE0", "\x80",  "  ",
                                      "Bologna",     "/", "s.r.l.", "\xC8", "40100", "   "};
  QByteArray r;
  for (int i = seme; r.size() < n; ++i) r += pezzi[(i * 7) % 12];
  return r.left(n);
}

TEST(RicercaLettereCifreFiniDeiTesti, EachTextAnswersAloneWhateverTheTextsReadBesideIt) {
  struct Ripristina {
    ~Ripristina() { UsaFiltroLettereCifre(true); }
  } ripristina;
  // Values with rare letters (read first for them) and dense ones (letters and digits every
  // record has), of one class, two, and as long as the vector search takes (64).
  const QByteArray lunga = QByteArray("ROMA99").repeated(11).left(64);
  const std::vector<QByteArray> valori = {"BIANCHI", "ROMA99", "IT04128730965", "Z", "9R", lunga};
  std::vector<QByteArray> record;
  for (const QByteArray& valore : valori) {
    for (const int n : {0, 1, 40, 63, 64, 65, 130, 700}) {
      record.push_back(Riempitivo(n, n) + valore);              // at the last byte
      record.push_back(valore + Riempitivo(n, n + 1));          // at the first
      record.push_back("");                                     // empty
      record.push_back(Riempitivo(n, n + 2) + valore.left(3));  // split with the next one
      record.push_back(valore.mid(3) + Riempitivo(n, n + 3));
      record.push_back("x");
    }
    // Crossing a block at every place, written with blanks joined to letters and in lower case.
    for (int k = 0; k < 70; k += 3)
      record.push_back(Riempitivo(k, k) + " " + valore.toLower() + " " + Riempitivo(5, k));
  }
  record.push_back(QByteArray(70000, ' ') + "ROMA99 BIANCHI Z");  // a four-byte run's count
  record.push_back(Riempitivo(3000, 5));                          // many blocks, no value
  std::vector<std::vector<char>> attesi(record.size());
  int trovati = 0;
  for (std::size_t k = 0; k < record.size(); ++k) {
    const QString lettere = SoloLettereCifre(record[k]);
    for (const QByteArray& valore : valori) {
      attesi[k].push_back(lettere.contains(QString::fromLatin1(valore)));
      trovati += attesi[k].back();
    }
  }
  ASSERT_GT(trovati, int(record.size() / 4));
  std::vector<TestoCercatoNelRecord> ricerche;
  for (const QByteArray& valore : valori) ricerche.emplace_back(QString::fromLatin1(valore), true);

  std::vector<std::uint8_t> memoria(1 << 18);
  auto* const base = reinterpret_cast<std::uint8_t*>(
      (reinterpret_cast<std::uintptr_t>(memoria.data()) + 63) & ~std::uintptr_t(63));
  for (const bool vettori : {true, false}) {
    UsaFiltroLettereCifre(vettori);
    for (const int spostamento : {0, 2, 34, 62}) {
      // One after the other as a load lays them, every seventh record its own copy instead.
      std::vector<TestoCompatto> testi(record.size());
      std::uint8_t* posto = base + spostamento;
      for (std::size_t k = 0; k < record.size(); ++k) {
        testi[k].ImpostaByte(record[k].constData(), std::size_t(record[k].size()));
        if (k % 7 == 3) continue;
        const std::string_view compatto = testi[k].Compatto();
        if (compatto.empty()) continue;  // an empty text has no compact form
        ASSERT_LT(posto + compatto.size() + 64, memoria.data() + memoria.size());
        std::memcpy(posto, compatto.data(), compatto.size());
        testi[k].Riferisci(posto);
        posto += (compatto.size() + 1) & ~std::size_t(1);
      }
      std::memset(posto, 'R', 64);  // what lies after the last text reads as a class
      std::vector<const TestoCompatto*> puntatori;
      for (const TestoCompatto& t : testi) puntatori.push_back(&t);
      for (std::size_t c = 0; c < ricerche.size(); ++c) {
        for (const std::size_t gruppo :
             {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(5), puntatori.size()}) {
          std::vector<char> esiti(record.size());
          for (std::size_t k = 0; k < puntatori.size(); k += gruppo)
            ricerche[c].TrovatoInTesti(puntatori.data() + k, std::min(gruppo, puntatori.size() - k),
                                       reinterpret_cast<bool*>(esiti.data() + k));
          for (std::size_t k = 0; k < record.size(); ++k) {
            const bool atteso = attesi[k][c] != 0;
            ASSERT_EQ(esiti[k] != 0, atteso)
                << valori[c].toStdString() << " in record " << k << " \""
                << record[k].left(80).toStdString() << "\", groups of " << gruppo
                << ", spostamento " << spostamento << (vettori ? " vettori" : "");
            if (gruppo == 1)
              ASSERT_EQ(ricerche[c].TrovatoIn(testi[k]), atteso)
                  << valori[c].toStdString() << " in record " << k << (vettori ? " vettori" : "");
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace qo
