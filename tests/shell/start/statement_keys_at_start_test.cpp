// The statements' index the start builds for the customers and the suppliers: each element
// takes the key of its code from the key file, whatever order the codes come in.

#include "receivables/statement_index.h"
#include "receivables/statements_ledger.h"
#include "registry/archive/archive_context.h"
#include "support/test_environment.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace qo {
namespace {

// One key record as stored: the element's code and the first movement, little-endian, then
// the state byte.
QByteArray AvvioChiaveStored(std::int32_t codice, char stato) {
  QByteArray b(9, '\0');
  qToLittleEndian<qint32>(codice, b.data());
  qToLittleEndian<qint32>(99999999, b.data() + 4);
  b[8] = stato;
  return b;
}

class ChiaviEstrattoContoAvvioTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    a.TipoArc7 = AClienti7;
    a.NUMARCH = 1;
    a.NOME_ARCH7 = QStringLiteral("CLIENTI");
  }
  void TearDown() override {
    a.PE = nullptr;
    AmbienteTest::TearDown();
  }
  void Elementi(const std::vector<std::int32_t>& codici) {
    for (std::int32_t c : codici) {
      elementi.emplace_back();
      elementi.back().CodiceInt = c;
    }
    for (std::size_t i = 0; i + 1 < elementi.size(); ++i) elementi[i].Psucc = &elementi[i + 1];
    a.PE = &elementi.front();
  }
  QString Key() const { return NomeFileEstrattoConto(1, QStringLiteral("KEY")); }
  void Scrivi(const QByteArray& b) {
    QFile f(Key());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(b), b.size());
  }
  QByteArray Leggi() {
    QFile f(Key());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  RecArchivio a;
  std::deque<ELEM> elementi;
};

// Codes out of order in the registry and in the key file, negative, zero and the largest: the
// first element of a code in list order takes the last live key of that code; a second
// element of the same code, an element whose code has no key and a cancelled key link nothing.
// Repairing cancels only the key whose code no element has.
TEST_F(ChiaviEstrattoContoAvvioTest, EachCodeLinksItsLastLiveKeyInAnyOrder) {
  Elementi({500, -3, 7, 0, 500, 2147483647, 12});
  const QByteArray chiavi = AvvioChiaveStored(7, 'N') + AvvioChiaveStored(500, 'N') +
                            AvvioChiaveStored(-3, 'N') + AvvioChiaveStored(99, 'N') +
                            AvvioChiaveStored(7, 'A') + AvvioChiaveStored(500, 'N') +
                            AvvioChiaveStored(2147483647, 'N') + AvvioChiaveStored(0, 'N');
  Scrivi(chiavi);
  EXPECT_EQ(CaricaChiaviEstrattoConto(&a, false, false, Key()), 1);
  const std::vector<std::int32_t> attese = {5, 2, 0, 7, NessunRecordEC, 6, NessunRecordEC};
  for (std::size_t i = 0; i < attese.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ChiaveElementoEC(&elementi[i]), attese[i]);
  }
  EXPECT_FALSE(elementi[4].HaValori());
  EXPECT_FALSE(elementi[6].HaValori());
  EXPECT_EQ(Leggi(), chiavi);

  EXPECT_EQ(CaricaChiaviEstrattoConto(&a, false, true, Key()), 2);
  QByteArray riparate = chiavi;
  riparate[3 * 9 + 8] = 'A';
  EXPECT_EQ(Leggi(), riparate);
  for (std::size_t i = 0; i < attese.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ChiaveElementoEC(&elementi[i]), attese[i]);
  }
}

// A key file cut inside a record: the whole records are read, the bytes after them ignored.
TEST_F(ChiaviEstrattoContoAvvioTest, TrailingPartOfARecordIsIgnored) {
  Elementi({4, 9});
  Scrivi(AvvioChiaveStored(9, 'N') + AvvioChiaveStored(4, 'N') + QByteArray("\x04\0\0", 3));
  EXPECT_EQ(CaricaChiaviEstrattoConto(&a, false, false, Key()), 0);
  EXPECT_EQ(ChiaveElementoEC(&elementi[0]), 1);
  EXPECT_EQ(ChiaveElementoEC(&elementi[1]), 0);
}

}  // namespace
}  // namespace qo
