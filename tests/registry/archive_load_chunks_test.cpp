// A record file many read chunks long, of a size class of three text blocks whose records
// do not divide a chunk, written byte by byte here and read back by the load with one and with
// several threads: every live record gives one element whose code, record number and text are
// those of the file's bytes, whatever chunk edge the record lies across.

#include "registry/archive/archive_load.h"

#include "archive_fixture.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qo {
namespace {

// Size class 103: text blocks of 254, 254 and 130 bytes, each after its length byte, after
// the code (4 bytes, little-endian) and the status: 646 bytes a record.
constexpr int PezziClasse = 103;
constexpr int PezziCapacita[] = {254, 254, 130};
constexpr int PezziByteRecord = 5 + (1 + 254) + (1 + 254) + (1 + 130);

// The text bytes of record i: words, single blanks, runs of every length up to past a whole
// 64-byte word, accented and other bytes from 0x80 on, control bytes, and trailing blanks,
// of a length that fills none, some or all of the blocks.
QByteArray PezziTesto(int i) {
  static const QByteArray pezzi[] = {"Rossi",
                                     " ",
                                     "Caff\xE8",
                                     "  ",
                                     "\x80 12,50",
                                     QByteArray(29, ' '),
                                     "Via \xC0 \xFF",
                                     QByteArray(70, ' '),
                                     "x",
                                     "\t",
                                     QByteArray(130, ' '),
                                     "N\xB0 7\x1F",
                                     QByteArray(3, ' '),
                                     "\xE0\xE8\xEC\xF2\xF9",
                                     QByteArray(64, ' ')};
  constexpr int quanti = int(std::size(pezzi));
  QByteArray t;
  const int lunghezza = (i * 97) % 639;  // 0..638 bytes
  for (int k = i; t.size() < lunghezza; k = k * 7 + 3) t += pezzi[(k % quanti + quanti) % quanti];
  t.truncate(lunghezza);
  return t;
}

// The record's bytes as the file lays them out: the blocks filled in order, each with its
// length, the bytes past the text zero.
QByteArray PezziImmagine(std::int32_t codice, char stato, const QByteArray& testo) {
  QByteArray r(PezziByteRecord, '\0');
  for (int b = 0; b < 4; ++b) r[b] = char(std::uint32_t(codice) >> (8 * b));
  r[4] = stato;
  int pos = 5;
  qsizetype usati = 0;
  for (int capacita : PezziCapacita) {
    const qsizetype n = std::clamp<qsizetype>(testo.size() - usati, 0, capacita);
    r[pos] = char(n);
    std::copy_n(testo.constData() + usati, n, r.data() + pos + 1);
    usati += n;
    pos += 1 + capacita;
  }
  return r;
}

// What the file says of one live record.
struct PezziAtteso {
  std::int32_t codice;
  std::int32_t numero;
  QString testo;
};

class CaricaArchivioPezziTest : public test::ArchivioTest {};

TEST_F(CaricaArchivioPezziTest, EveryRecordAcrossChunkEdgesLoadsAsItsBytes) {
  const QString nome = QStringLiteral("PEZZI");
  TINF_CAMPI campi;
  AzzeraDefinizioniCampi(campi);
  campi[1].NomeCampo = QStringLiteral("Ragione Sociale");
  campi[1].InizioCampo = 1;
  campi[1].LunghCampo = 30;
  ASSERT_TRUE(SAVE_A1K(nome, 1, PezziClasse, campi, 7));

  // 14,000 records, 9 MB: seventy chunks of the load, enough for four threads.
  constexpr int totale = 14000;
  QByteArray file;
  file.reserve(qsizetype(totale) * PezziByteRecord);
  std::vector<PezziAtteso> attesi;
  std::int32_t massimo = 0;
  QStringDecoder windows1252("windows-1252");
  for (int i = 0; i < totale; ++i) {
    const std::int32_t codice = (i * 7919) % 200003 + 1;
    const char stato = i % 13 == 6 ? 'A' : 'R';
    const QByteArray testo = PezziTesto(i);
    file += PezziImmagine(codice, stato, testo);
    massimo = std::max(massimo, codice);
    if (stato == 'R') attesi.push_back({codice, i, windows1252.decode(testo)});
  }
  ASSERT_FALSE(windows1252.hasError());
  ASSERT_EQ(file.size(), qsizetype(totale) * PezziByteRecord);
  // The chunks of the load are of 128 KiB at most: the file is many of them, and records
  // lie across the edges of 128 KiB.
  ASSERT_GT(file.size(), 64 * (1 << 17));
  ASSERT_NE((1 << 17) % PezziByteRecord, 0);
  Scrivi(nome + QStringLiteral(".A1R"), file);

  for (int thread : {1, 4}) {
    SCOPED_TRACE(thread);
    ImpostaThreadCaricamento(thread);
    test::ContestoProva a;
    const bool caricato = CaricaArchivio(a.p, nome, false, true);
    ImpostaThreadCaricamento(0);
    ASSERT_TRUE(caricato);
    EXPECT_EQ(a->NUM_EL_ARCH, int(attesi.size()));
    EXPECT_EQ(a->MAX_NUMCOD_EL, massimo);
    std::size_t k = 0;
    const ELEM* prima = nullptr;
    for (const ELEM* e = a->PE; e != nullptr; e = e->Psucc, ++k) {
      ASSERT_LT(k, attesi.size());
      ASSERT_EQ(e->Pprec, prima);
      prima = e;
      const PezziAtteso& atteso = attesi[k];
      ASSERT_EQ(e->CodiceInt, atteso.codice) << "record " << atteso.numero;
      ASSERT_EQ(e->NUM_REC, atteso.numero);
      ASSERT_EQ(TestoElemento(e), atteso.testo) << "record " << atteso.numero;
    }
    EXPECT_EQ(k, attesi.size());
    EXPECT_TRUE(porta().messaggi.empty());
  }
}

// Damaged records among sound ones (a length beyond its block, text in a block after one that
// is not full): their texts are read as the record file's reader reads them, each block's
// bytes up to its length clamped to the block, and the damage is told once for all of them.
// The sound records beside them (texts across block edges) load as their bytes.
TEST_F(CaricaArchivioPezziTest, DamagedRecordsAmongSoundOnesReadTheirClampedBlocks) {
  const QString nome = QStringLiteral("GUASTI");
  TINF_CAMPI campi;
  AzzeraDefinizioniCampi(campi);
  campi[1].NomeCampo = QStringLiteral("Ragione Sociale");
  campi[1].InizioCampo = 1;
  campi[1].LunghCampo = 30;
  ASSERT_TRUE(SAVE_A1K(nome, 1, PezziClasse, campi, 7));

  constexpr int totale = 3000;
  QByteArray file;
  std::vector<QByteArray> attesi;
  int guasti = 0;
  for (int i = 0; i < totale; ++i) {
    // Long texts, most of them across the first block's edge.
    QByteArray r = PezziImmagine(i + 1, 'R', PezziTesto(i * 5 + 3).repeated(2).left(600));
    const int lunghezze[] = {5, 5 + 1 + 254, 5 + 2 * (1 + 254)};
    if (i % 7 == 3) {
      r[lunghezze[1]] = char(255);  // one beyond the block
      ++guasti;
    } else if (i % 7 == 5) {
      r[lunghezze[0]] = char(100);  // text after a block that is not full
      if (quint8(r[lunghezze[1]]) == 0) r[lunghezze[1]] = char(40);
      ++guasti;
    }
    QByteArray testo;
    for (int b = 0; b < 3; ++b)
      testo += r.mid(lunghezze[b] + 1, std::min<int>(quint8(r[lunghezze[b]]), PezziCapacita[b]));
    attesi.push_back(testo);
    file += r;
  }
  Scrivi(nome + QStringLiteral(".A1R"), file);

  QStringDecoder windows1252("windows-1252");
  for (int thread : {1, 4}) {
    SCOPED_TRACE(thread);
    NuoviMessaggi();
    ImpostaThreadCaricamento(thread);
    test::ContestoProva a;
    const bool caricato = CaricaArchivio(a.p, nome, false, true);
    ImpostaThreadCaricamento(0);
    ASSERT_TRUE(caricato);
    ASSERT_EQ(a->NUM_EL_ARCH, totale);
    int k = 0;
    for (const ELEM* e = a->PE; e != nullptr; e = e->Psucc, ++k)
      ASSERT_EQ(TestoElemento(e), windows1252.decode(attesi[std::size_t(k)])) << "record " << k;
    EXPECT_TRUE(Mostrato(QStringLiteral("Archivio GUASTI: ") + QString::number(guasti) +
                         QStringLiteral(" record danneggiati")))
        << porta().testiMostrati().join(u'|').toStdString();
  }
}

}  // namespace
}  // namespace qo
