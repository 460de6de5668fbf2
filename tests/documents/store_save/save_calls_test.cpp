// The pieces a save of a document leans on to make few system calls: the held writes of a
// store file (in any order, each run of consecutive records one write), the mark made under
// its exact name, and the removal of a file looked for by its exact name first. Expected bytes are
// built here from the records written, never from the session's own reading.

#include "document_header/current_document.h"
#include "documents/store/document_io.h"
#include "documents/store/store_file_session.h"
#include "documents/store_test_support.h"
#include "platform/file_io.h"
#include "platform/io_events.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

namespace qo {
namespace {

using platform::FileDati;
using platform::OperazioneIO;

constexpr int DimRecordProva = 10;

// Record r of the test file: ten bytes of its own ("r" repeated, from 'a').
QByteArray RecordOriginale(int r) {
  return QByteArray(DimRecordProva, char('a' + r % 26));
}
QByteArray RecordNuovo(int r) {
  return QByteArray(DimRecordProva, char('A' + r % 26));
}

class SessioneTenutiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    percorso_ = dir_.filePath(QStringLiteral("prova.dat"));
    QFile f(percorso_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int r = 0; r < 40; ++r) ASSERT_EQ(f.write(RecordOriginale(r)), DimRecordProva);
  }
  void TearDown() override { platform::ImpostaOsservatoreIO({}); }

  QByteArray Contenuto() const {
    QFile f(percorso_);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir_;
  QString percorso_;
};

// Writes held in any order reach the file in the order of their records, each run of
// consecutive records one write, and read back as written before they reach it.
TEST_F(SessioneTenutiTest, TenutiInOgniOrdineScrittiPerCorseDiRecordConsecutivi) {
  struct Caso {
    const char* nome;
    std::vector<int> letti;    // records read first (one each)
    std::vector<int> scritti;  // records held, in this order
    int scrittureAttese;
  };
  const std::vector<Caso> casi = {
      {"in ordine, contigui", {}, {3, 4, 5}, 1},
      {"all'indietro", {}, {7, 6, 5, 30}, 2},
      {"due corse con un buco letto", {10, 11}, {8, 9, 12, 13}, 2},
      {"due corse lontane", {}, {0, 20}, 2},
      {"in coda al file", {38, 39}, {39, 37, 40, 41}, 2},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    SetUp();
    SessioneFileRecord s(DimRecordProva);
    ASSERT_TRUE(s.File().Apri(percorso_, FileDati::Modo::LetturaScrittura));
    s.Inizia();
    for (int r : caso.letti) ASSERT_NE(s.Leggi(r), nullptr);
    QByteArray atteso = Contenuto();
    for (int r : caso.scritti) {
      ASSERT_TRUE(s.Scrivi(r, RecordNuovo(r)));
      if (r * DimRecordProva >= atteso.size()) atteso.append(DimRecordProva, '\0');
      atteso.replace(r * DimRecordProva, DimRecordProva, RecordNuovo(r));
    }
    // A held record reads back as written before it reaches the file.
    EXPECT_EQ(QByteArray(s.Leggi(caso.scritti.front()), DimRecordProva),
              RecordNuovo(caso.scritti.front()));
    int scritture = 0;
    platform::ImpostaOsservatoreIO([&](OperazioneIO op, const QString&) {
      scritture += op == OperazioneIO::Scrittura;
      return 0;
    });
    ASSERT_TRUE(s.ScriviTenuti());
    platform::ImpostaOsservatoreIO({});
    ASSERT_TRUE(s.Chiudi());
    EXPECT_EQ(scritture, caso.scrittureAttese);
    EXPECT_EQ(Contenuto(), atteso);
  }
}

// A write that fails (a full disk) fails ScriviTenuti, and the records written before it by
// another run stay as they were written.
TEST_F(SessioneTenutiTest, UnaScritturaCheFallisceFaFallireIlSalvataggioDeiTenuti) {
  SessioneFileRecord s(DimRecordProva);
  ASSERT_TRUE(s.File().Apri(percorso_, FileDati::Modo::LetturaScrittura));
  s.Inizia();
  ASSERT_TRUE(s.Scrivi(2, RecordNuovo(2)));
  ASSERT_TRUE(s.Scrivi(30, RecordNuovo(30)));
  int scritture = 0;
  platform::ImpostaOsservatoreIO([&](OperazioneIO op, const QString&) {
    if (op != OperazioneIO::Scrittura) return 0;
    return ++scritture == 2 ? ENOSPC : 0;
  });
  EXPECT_FALSE(s.ScriviTenuti());
  platform::ImpostaOsservatoreIO({});
  platform::LeggiRisultatoIO();
  s.Chiudi();
  QByteArray atteso;
  for (int r = 0; r < 40; ++r) atteso += r == 2 ? RecordNuovo(r) : RecordOriginale(r);
  EXPECT_EQ(Contenuto(), atteso);
}

class FileEsattoTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  void TearDown() override { platform::LeggiRisultatoIO(); }
  QString Percorso(const char* nome) const { return dir_.filePath(QString::fromLatin1(nome)); }
  static void Crea(const QString& p) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QStringList Voci() const { return QDir(dir_.path()).entryList(QDir::Files, QDir::Name); }
  QTemporaryDir dir_;
};

// The creation of a new file (CreaNuovo) makes the file only when that very name is missing: a file
// of that name makes it fail and stays as it was; a file under another spelling is not looked for.
TEST_F(FileEsattoTest, CreaNuovoGuardaSoloIlNomeEsatto) {
  {
    FileDati f;
    ASSERT_TRUE(f.Apri(Percorso("FT_24A1.INC"), FileDati::Modo::CreaNuovo));
    ASSERT_TRUE(f.Scrivi(0, QByteArray("x")));
  }
  {
    FileDati f;
    EXPECT_FALSE(f.Apri(Percorso("FT_24A1.INC"), FileDati::Modo::CreaNuovo));
    EXPECT_EQ(platform::LeggiRisultatoIO(), platform::IO_ACCESSO_NEGATO);
  }
  QFile esistente(Percorso("FT_24A1.INC"));
  ASSERT_TRUE(esistente.open(QIODevice::ReadOnly));
  EXPECT_EQ(esistente.readAll(), QByteArray("x"));
  Crea(Percorso("ft_24b1.inc"));
  {
    FileDati f;
    EXPECT_TRUE(f.Apri(Percorso("FT_24B1.INC"), FileDati::Modo::CreaNuovo));
  }
  // Crea still takes a file there under another spelling (and empties it).
  Crea(Percorso("ft_24c1.inc"));
  {
    FileDati f;
    EXPECT_TRUE(f.Apri(Percorso("FT_24C1.INC"), FileDati::Modo::Crea));
  }
  EXPECT_EQ(Voci(), (QStringList{QStringLiteral("FT_24A1.INC"), QStringLiteral("FT_24B1.INC"),
                                 QStringLiteral("ft_24b1.inc"), QStringLiteral("ft_24c1.inc")}));
}

// With a test's point set, a creation over a file that is there is refused before the point is
// told: no change is announced for a file that is not made.
TEST_F(FileEsattoTest, CreaNuovoSuUnFileCheCeNonAnnunciaNulla) {
  Crea(Percorso("FT_24A1.INC"));
  int annunciate = 0;
  platform::ImpostaPuntoDiScrittura([&](const QString&, qint64) {
    ++annunciate;
    return true;
  });
  FileDati f;
  EXPECT_FALSE(f.Apri(Percorso("FT_24A1.INC"), FileDati::Modo::CreaNuovo));
  platform::ImpostaPuntoDiScrittura({});
  EXPECT_EQ(annunciate, 0);
}

// A removal takes the exact name when it is there, else the one spelled otherwise; a missing
// file is no failure.
TEST_F(FileEsattoTest, RimuoviFileNomeEsattoOAltraGrafia) {
  struct Caso {
    const char* nome;
    QStringList presenti;
    const char* daTogliere;
    QStringList restano;
  };
  const std::vector<Caso> casi = {
      {"nome esatto", {"A.INC", "a.inc"}, "A.INC", {"a.inc"}},
      {"altra grafia", {"a.inc"}, "A.INC", {}},
      {"mancante", {"B.INC"}, "A.INC", {"B.INC"}},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    for (const QString& v : Voci()) QFile::remove(dir_.filePath(v));
    for (const QString& p : caso.presenti) Crea(dir_.filePath(p));
    EXPECT_TRUE(platform::RimuoviFile(Percorso(caso.daTogliere)));
    EXPECT_EQ(platform::LeggiRisultatoIO(), platform::IO_OK);
    EXPECT_EQ(Voci(), caso.restano);
  }
}

// Saves of a store: a new document, then the same document changed and saved again, leave no
// mark behind and read back as saved; a mark of a save cut short under the exact name is still
// found and completed by the next save.
class SalvataggioChiamateTest : public test::ArchivioDocTest {};

TEST_F(SalvataggioChiamateTest, SalvataggiNonLascianoLaMarcaEUnaMarcaRimastaVieneCompletata) {
  Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  ASSERT_TRUE(Salva(doc, 1, 1));
  ASSERT_TRUE(Salva(doc, 2, 1));
  ASSERT_TRUE(Salva(doc, 2, 2));  // changed in place
  const QString marca = NomeFileSalvataggioInCorso(doc);
  EXPECT_FALSE(QFile::exists(marca));
  EXPECT_EQ(Verifica(doc, 2, 2), "");
  // A mark naming document 1 on the main files, left by a save cut short: the next save takes
  // document 1 back from the mirror first, then saves and removes the mark.
  {
    QFile f(marca);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("         1 1  \r\n");
  }
  ASSERT_TRUE(Salva(doc, 2, 3));
  EXPECT_FALSE(QFile::exists(marca));
  EXPECT_EQ(Verifica(doc, 1, 1), "");
  EXPECT_EQ(Verifica(doc, 2, 3), "");
}

}  // namespace
}  // namespace qo
