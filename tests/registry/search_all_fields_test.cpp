// The search over all fields of many texts at once (TestoCercatoNelRecord::TrovatoInTesti): texts
// laid one after the other in memory as a load lays them, with gaps, out of order and far apart,
// must each be answered as a plain search of its record's stored bytes, each decoded and
// upper-cased on its own (keeping only the ASCII letters and digits, for that search), answers it.

#include "platform/codepage.h"
#include "registry/archive/element_text.h"
#include "registry/archive/element_text_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace qo {
namespace {

TEST(RicercaTuttiICampiATesti, TextsOneAfterTheOtherAnswerAsThePlainSearchOfEach) {
  struct Ripristina {
    ~Ripristina() { UsaFiltroLettereCifre(true); }
  } ripristina;
  std::mt19937 caso(4242);
  const auto a = [&](int n) { return int(caso() % unsigned(n)); };
  const QByteArray pezzi[] = {"Rossi",  "Bianchi", "Via Roma 12", "Bologna",   "IT01234567890",
                              "s.r.l.", "-",       " ",           "   ",       "\xE0",
                              "\xC8",   "\xFF",    "\x9F",        "\t",        QByteArray(1, '\0'),
                              "\x1D",   "\x1E",    "\x1F",        "perch\xE9", "Citt\xE0"};
  // Runs of blanks whose counts read as letters of the needles.
  const int corse[] = {3, 28, 29, 30, 29 + 0x52, 29 + 0x4F, 284, 0x5252, 65536 + 0x41};
  // The record as the plain search sees it; with soloLettereCifre its ASCII letters and digits.
  const auto piegato = [](const QByteArray& byte, int lunghezza, bool soloLettereCifre) {
    QString r;
    for (int i = 0; i < lunghezza; ++i) {
      const QChar c(i < byte.size() ? platform::CarattereWindows1252(std::uint8_t(byte[i])) : u' ');
      if (!soloLettereCifre || (c.unicode() < 128 && c.isLetterOrNumber())) r += c.toUpper();
    }
    return r;
  };
  std::vector<std::uint8_t> memoria(1 << 20);
  auto* const base = reinterpret_cast<std::uint8_t*>(
      (reinterpret_cast<std::uintptr_t>(memoria.data()) + 63) & ~std::uintptr_t(63));
  const std::uint8_t* const fineMemoria = memoria.data() + memoria.size();
  int trovati = 0;
  int prove = 0;
  for (int giro = 0; giro < 60; ++giro) {
    // The records' compact forms laid out with gaps of 0 to 80 bytes, now and then of more than
    // a page or back in an earlier region, the gaps filled with bytes that read as the needles'
    // letters. No text is written over another.
    const int numero = 1 + a(300);
    std::vector<TestoCompatto> testi(static_cast<std::size_t>(numero));
    std::vector<QString> piegati;
    std::vector<QString> lettereCifre;
    std::uint8_t* regioni[2] = {base + (1 << 19) + 2 * a(32), base + 2 * a(32)};
    int regione = 0;
    for (int k = 0; k < numero; ++k) {
      QByteArray byte;
      for (int i = a(12); i > 0; --i)
        byte += a(4) == 0 ? QByteArray(corse[a(int(std::size(corse)))], ' ')
                          : pezzi[a(int(std::size(pezzi)))];
      TestoCompatto proprio;
      proprio.ImpostaByte(byte.constData(), std::size_t(byte.size()));
      piegati.push_back(piegato(byte, proprio.Lunghezza(), false));
      lettereCifre.push_back(piegato(byte, proprio.Lunghezza(), true));
      const std::string_view compatto = proprio.Compatto();
      if (compatto.empty()) {  // an empty text has no compact form to refer to
        testi[std::size_t(k)] = proprio;
        continue;
      }
      const std::size_t salto =
          a(25) == 0 ? 4096 + 2 * std::size_t(a(100)) : 2 * std::size_t(a(40));
      if (a(30) == 0) regione = 1 - regione;
      std::uint8_t*& posto = regioni[regione];
      posto += salto;
      ASSERT_LT(posto + compatto.size() + 200, regione == 0 ? fineMemoria : base + (1 << 19));
      std::memcpy(posto, compatto.data(), compatto.size());
      testi[std::size_t(k)].Riferisci(posto);
      posto += compatto.size();
      for (int i = 0; i < 16 + 2 * a(8); ++i) *posto++ = std::uint8_t("ROSIroaIB9 \x1D"[a(12)]);
      posto += reinterpret_cast<std::uintptr_t>(posto) & 1;  // texts start at even places
    }
    std::vector<const TestoCompatto*> puntatori;
    for (const TestoCompatto& t : testi) puntatori.push_back(&t);
    // Needles as the search gives them: upper case, and only letters and digits for the search
    // that keeps only those (with rare letters, looked for first, and without).
    struct Ago {
      const char* testo;
      bool soloLettereCifre;
    };
    const Ago aghi[] = {{"ROSSI", false},
                        {"R", false},
                        {"OSS", false},
                        {"ROMA 12", false},
                        {"ROMA  12", false},
                        {"I", false},
                        {"9", false},
                        {"S.R.L.-", false},
                        {"CITTÀ", false},
                        {"PERCHÉ", false},
                        {"IT0123", false},
                        {"A V", false},
                        {"BIANCHI      ", false},
                        {"ZZ", false},
                        {"BIANCHI", true},
                        {"BOLOGNA", true},
                        {"VIAROMA12", true},
                        {"HIBO", true},
                        {"SRLBIANCHI", true},
                        {"ROSSIBIANCHI", true},
                        {"PERCH", true},
                        {"CITT", true},
                        {"ZZ", true},
                        {"ROSSI", true},
                        {"B", true},
                        {"0R", true}};
    for (const bool vettori : {true, false}) {
      UsaFiltroLettereCifre(vettori);
      for (const auto& [ago, soloLettereCifre] : aghi) {
        const QString cercato = QString::fromUtf8(ago);
        const TestoCercatoNelRecord cerca(cercato, soloLettereCifre);
        std::vector<char> esiti(puntatori.size() + 1, 2);
        cerca.TrovatoInTesti(puntatori.data(), puntatori.size(),
                             reinterpret_cast<bool*>(esiti.data()));
        EXPECT_EQ(esiti.back(), 2) << "written past the last text";
        for (std::size_t k = 0; k < puntatori.size(); ++k) {
          const bool atteso = (soloLettereCifre ? lettereCifre[k] : piegati[k]).contains(cercato);
          ASSERT_EQ(esiti[k] != 0, atteso)
              << "\"" << ago << "\" in \"" << piegati[k].toStdString() << "\" testo " << k
              << (vettori ? " vettori" : "") << (soloLettereCifre ? " lettere e cifre" : "");
          trovati += atteso;
          ++prove;
        }
      }
    }
  }
  EXPECT_GT(trovati, prove / 10);
  EXPECT_LT(trovati, prove - prove / 4);
}

}  // namespace
}  // namespace qo
