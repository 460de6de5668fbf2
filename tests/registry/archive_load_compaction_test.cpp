// The compact texts a load writes from the records' text blocks, byte for byte: texts with
// fields across block edges and 64-byte word edges, long blank runs over several blocks, and
// accented and other Latin-1 bytes at the edges, for size classes of one, two, six and
// fifty-nine blocks. The expected form is worked out here from the stored bytes by the plain
// per-byte rule of the form (see element_text.h), not by the program's routines.

#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/element_text.h"
#include "registry/archive/element_text_compaction.h"

#include "archive_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qo {
namespace {

// The compact form of the stored bytes s, one byte at a time: the length in groups of seven
// bits; each byte that is not a blank as itself (0x20..0x7F), less 0x60 (from 0xE0) or after
// 0xA0 (the others); a single blank joined to a following byte 0x21..0x7F as that byte |
// 0x80, else as itself; a run of k blanks as k (up to 28), 0x1D and k - 29 (up to 284), 0x1E
// and two bytes, or 0x1F and four; the trailing blanks dropped; 0x00 at the end.
QByteArray FormaAttesa(const QByteArray& s) {
  QByteArray f;
  for (std::uint64_t v = std::uint64_t(s.size());; v >>= 7) {
    f += char(v >= 0x80 ? (v & 0x7F) | 0x80 : v);
    if (v < 0x80) break;
  }
  qsizetype fine = s.size();
  while (fine > 0 && s[fine - 1] == ' ') --fine;
  for (qsizetype i = 0; i < fine;) {
    const auto b = std::uint8_t(s[i]);
    if (b != ' ') {
      if (b >= 0x20 && b < 0x80)
        f += char(b);
      else if (b >= 0xE0)
        f += char(b - 0x60);
      else
        f += QByteArray("\xA0", 1) + char(b);
      ++i;
      continue;
    }
    qsizetype j = i;
    while (s[j] == ' ') ++j;
    const std::uint64_t k = std::uint64_t(j - i);
    const auto dopo = std::uint8_t(s[j]);
    if (k == 1 && dopo > 0x20 && dopo < 0x80) {
      f += char(dopo | 0x80);
      i = j + 1;
      continue;
    }
    if (k == 1)
      f += ' ';
    else if (k <= 28)
      f += char(k);
    else if (k < 29 + 256)
      f += QByteArray("\x1D", 1) + char(k - 29);
    else if (k <= 0xFFFF)
      f += QByteArray("\x1E", 1) + char(k & 0xFF) + char(k >> 8);
    else
      f += QByteArray("\x1F", 1) + char(k & 0xFF) + char((k >> 8) & 0xFF) + char((k >> 16) & 0xFF) +
           char(k >> 24);
    i = j;
  }
  f += '\0';
  return f;
}

QByteArray SpaziBlocchi(int n) {
  return QByteArray(n, ' ');
}

// n bytes of text with the bytes pezzo written from each of the places da.
QByteArray TestoCon(int n, const std::vector<std::pair<int, QByteArray>>& pezzi) {
  QByteArray t = SpaziBlocchi(n);
  for (const auto& [da, pezzo] : pezzi) t.replace(da, pezzo.size(), pezzo);
  return t.left(n);
}

struct CasoBlocchi {
  std::string nome;
  int classe;
  QByteArray testo;
};

// Texts of records of the classes 7 (one block of 254), 101 (254 and 130), 107 (six of 254) and
// 115 (59 of 254): the block edges of the text fall at 254, 508, 762...
std::vector<CasoBlocchi> CasiBlocchi() {
  std::vector<CasoBlocchi> c;
  const QByteArray accenti("\xE0\xE8\xE9\xEC\xF2\xF9\xFF", 7);
  const QByteArray altri("\x80\xB0\xC0\xDF\xA0\x09\x1F\x7F", 8);
  c.push_back({"vuoto", 107, QByteArray()});
  c.push_back({"tutto spazi", 107, SpaziBlocchi(1524)});
  c.push_back({"pieno senza spazi", 107, QByteArray(1524, 'Q')});
  c.push_back({"un blocco pieno", 7, TestoCon(254, {{0, "Rossi Mario"}, {240, "Via Roma 12345"}})});
  c.push_back({"un blocco, parola sul bordo della parola", 7,
               TestoCon(200, {{60, "abcdefgh"}, {126, "x y"}, {190, "fine"}})});
  for (int bordo : {254, 508, 762, 1016, 1270}) {
    const std::string b = std::to_string(bordo);
    c.push_back({"parola a cavallo del bordo " + b, 107,
                 TestoCon(1524, {{bordo - 4, "Bologna"}, {0, "Cliente 1"}})});
    c.push_back({"spazio singolo prima del bordo " + b, 107,
                 TestoCon(1524, {{bordo - 3, "ab c"}, {bordo + 1, "de"}})});
    c.push_back({"spazio singolo sul bordo " + b, 107, TestoCon(1524, {{bordo - 2, "ab cd"}})});
    c.push_back(
        {"corsa breve sul bordo " + b, 107, TestoCon(1524, {{bordo - 10, "x"}, {bordo + 9, "y"}})});
    c.push_back({"corsa di 29 sul bordo " + b, 107,
                 TestoCon(1524, {{bordo - 15, "x"}, {bordo + 15, "y"}})});
    c.push_back({"accentati sul bordo " + b, 107,
                 TestoCon(1524, {{bordo - 3, accenti}, {bordo + 30, " \xE8"}})});
    c.push_back({"byte con fuga sul bordo " + b, 107,
                 TestoCon(1524, {{bordo - 4, altri}, {bordo + 20, " \x80 "}})});
    c.push_back({"testo che finisce nel blocco dopo " + b, 107,
                 QByteArray(bordo + 17, 'z').replace(bordo - 1, 3, " \xE9 ")});
    c.push_back({"testo che finisce sul bordo " + b, 107, QByteArray(bordo, 'k')});
  }
  for (int k : {63, 64, 65, 127, 128, 200, 284, 285, 300, 600, 1000}) {
    const std::string n = std::to_string(k);
    c.push_back({"corsa di " + n + " su piu blocchi", 107,
                 TestoCon(1524, {{240, "inizio"}, {246 + k, "fine"}, {1500, "coda"}})});
    c.push_back({"corsa di " + n + " in coda", 107, TestoCon(1524, {{1523 - k - 3, "abc"}})});
  }
  c.push_back({"due blocchi, il secondo corto", 101,
               TestoCon(384, {{250, "Citt\xE0 \x80"}, {380, "\xF9\xFF"}})});
  c.push_back({"due blocchi, il secondo a meta", 101, TestoCon(300, {{0, "a"}, {299, "b"}})});
  QByteArray lungo = SpaziBlocchi(59 * 254);
  for (int i = 0; i < 59 * 254; i += 997) lungo.replace(i, 11, "N\xB0 7 caff\xE8 ");
  c.push_back({"59 blocchi, corse di 986", 115, lungo});
  c.push_back({"59 blocchi, corsa di 14000", 115,
               TestoCon(59 * 254, {{3, "a"}, {14004, "b"}, {59 * 254 - 1, "\xE0"}})});
  // Every byte value after none, one and two blanks, laid over the six blocks.
  QByteArray ogniByte;
  for (int b = 0; b < 256; ++b) ogniByte += char(b) + QByteArray(" ") + char(b) + "  ";
  c.push_back({"ogni byte", 107, ogniByte.left(1524)});
  return c;
}

// The record's bytes as the file holds them: the blocks filled in order, each after its length.
QByteArray ImmagineBlocchi(int classe, std::int32_t codice, const QByteArray& testo) {
  return ComponiRecordArchivioByte(classe, codice, StatoRecordValido, testo);
}

TEST(CompattaTestoBlocchi, WritesThePlainFormOfEveryRecordText) {
  for (const CasoBlocchi& caso : CasiBlocchi()) {
    SCOPED_TRACE(caso.nome);
    const QByteArray record =
        ImmagineBlocchi(caso.classe, 1, caso.testo) + QByteArray(qsizetype(MargineBlocchi), '\x55');
    ASSERT_EQ(record.size(), DimensioneRecord(caso.classe) + qsizetype(MargineBlocchi));
    const auto n = std::size_t(caso.testo.size());
    std::vector<char> testo(n + TestoCompatto::MargineTesto);
    QByteArray forma(qsizetype(TestoCompatto::ByteMassimi(n) + TestoCompatto::MargineUscita), '\0');
    forma.truncate(qsizetype(CompattaTestoBlocchi(record.constData() + 6, n, 254, testo.data(),
                                                  reinterpret_cast<std::uint8_t*>(forma.data()))));
    EXPECT_EQ(forma.toHex().toStdString(), FormaAttesa(caso.testo).toHex().toStdString());
  }
}

class CompattazioneCaricamentoTest : public test::ArchivioTest {};

// The same texts loaded from record files: each element holds the expected form, with one
// thread and with four.
TEST_F(CompattazioneCaricamentoTest, LoadedElementsHoldThePlainFormOfTheirRecords) {
  for (int classe : {7, 101, 107, 115}) {
    SCOPED_TRACE(classe);
    const QString nome = QStringLiteral("BLOCCHI") + QString::number(classe);
    TINF_CAMPI campi;
    AzzeraDefinizioniCampi(campi);
    campi[1].NomeCampo = QStringLiteral("Ragione Sociale");
    campi[1].InizioCampo = 1;
    campi[1].LunghCampo = 30;
    ASSERT_TRUE(SAVE_A1K(nome, 1, classe, campi, 7));
    QByteArray file;
    std::vector<QByteArray> attesi;
    int codice = 0;
    for (const CasoBlocchi& caso : CasiBlocchi()) {
      if (caso.classe != classe) continue;
      // Each text also as the file's last record, where nothing follows it.
      file += ImmagineBlocchi(classe, ++codice, caso.testo);
      attesi.push_back(FormaAttesa(caso.testo));
    }
    ASSERT_FALSE(attesi.empty());
    Scrivi(nome + QStringLiteral(".A1R"), file);
    for (int thread : {1, 4}) {
      SCOPED_TRACE(thread);
      ImpostaThreadCaricamento(thread);
      test::ContestoProva a;
      const bool caricato = CaricaArchivio(a.p, nome, false, true);
      ImpostaThreadCaricamento(0);
      ASSERT_TRUE(caricato);
      std::size_t k = 0;
      for (const ELEM* e = a->PE; e != nullptr; e = e->Psucc, ++k) {
        ASSERT_LT(k, attesi.size());
        const std::string_view forma = e->TestoMemorizzato().Compatto();
        EXPECT_EQ(QByteArray(forma.data(), qsizetype(forma.size())).toHex().toStdString(),
                  attesi[k].toHex().toStdString())
            << "record " << k;
      }
      EXPECT_EQ(k, attesi.size());
    }
  }
}

}  // namespace
}  // namespace qo
