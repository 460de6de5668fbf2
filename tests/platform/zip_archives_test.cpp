// ZIP archives: what is written is read back byte for byte; an entry that would leave the
// target folder is never written; a damaged archive leaves no half file behind.

#include "platform/zip_archives.h"

#include "support/full_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qo::platform {
namespace {

// Gives each test its own temporary folder, removed with the fixture, so archives of the same name
// in different tests never meet. Tests pass paths relative to that folder, and P makes them full
// paths.
class ZipTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString P(const QString& relativo) const { return dir_.path() + u'/' + relativo; }
  // Creates the parent folders first, since QFile does not. The file is closed on return, so its
  // data can be read at once. A failed ASSERT leaves only this helper, not the test that called
  // it.
  void Scrivi(const QString& relativo, const QByteArray& dati) {
    QDir().mkpath(QFileInfo(P(relativo)).absolutePath());
    QFile f(P(relativo));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(dati), dati.size());
  }
  // A file that cannot be opened reads as empty, just like an empty one, so tests that need a file
  // to be absent ask QFile::exists instead.
  QByteArray Leggi(const QString& relativo) const {
    QFile f(P(relativo));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir dir_;
};

TEST_F(ZipTest, LeVociSiRileggonoUgualiComprese) {
  QByteArray binario;
  // Covers the byte values 0 to 250, zero included, so handling the data as text would show: i = 0
  // gives 0, i = 7 gives (217 + 1) % 251 = 218.
  for (int i = 0; i < 300000; ++i) binario += char((i * 31 + i / 7) % 251);
  Scrivi(QStringLiteral("src/fattura.xml"), QByteArray(50000, 'x') + "<fine/>");
  Scrivi(QStringLiteral("src/sotto/dati.bin"), binario);
  Scrivi(QStringLiteral("src/città è.txt"), "testo");
  QString errore;
  ASSERT_TRUE(
      ScriviZip(P(QStringLiteral("a.zip")),
                {{QStringLiteral("fattura.xml"), P(QStringLiteral("src/fattura.xml"))},
                 {QStringLiteral("sotto/dati.bin"), P(QStringLiteral("src/sotto/dati.bin"))},
                 {QStringLiteral("città è.txt"), P(QStringLiteral("src/città è.txt"))}},
                &errore))
      << errore.toStdString();
  // The .nuovo name beside the archive must be free after a success, as it must be after a failed
  // write.
  EXPECT_FALSE(QFile::exists(P(QStringLiteral("a.zip.nuovo"))));
  // Deflated: far smaller than the data.
  EXPECT_LT(QFileInfo(P(QStringLiteral("a.zip"))).size(), 360000);
  QStringList nomi;
  ASSERT_TRUE(ElencoZip(P(QStringLiteral("a.zip")), nomi));
  // The listing keeps the order in which the entries were passed, and accented names come back
  // unchanged.
  EXPECT_EQ(nomi, (QStringList{QStringLiteral("fattura.xml"), QStringLiteral("sotto/dati.bin"),
                               QStringLiteral("città è.txt")}));
  QStringList estratti;
  ASSERT_TRUE(EstraiZip(P(QStringLiteral("a.zip")), P(QStringLiteral("dst")), &estratti, &errore))
      << errore.toStdString();
  EXPECT_EQ(estratti.size(), 3);
  EXPECT_EQ(Leggi(QStringLiteral("dst/sotto/dati.bin")), binario);
  EXPECT_EQ(Leggi(QStringLiteral("dst/città è.txt")), QByteArray("testo"));
}

// The rule looks at path parts, not at the mere presence of two dots: "a..b.txt" is accepted,
// while "sotto/../../a.txt" goes down one level and up two. Backslashes count as separators too,
// and an empty name is refused.
TEST(ZipNomi, NomiCheUsciebberoDallaCartella) {
  const struct {
    const char* nome;
    bool sicuro;
  } casi[] = {{"a.txt", true},
              {"sotto/a.txt", true},
              {"a..b.txt", true},
              {"../a.txt", false},
              {"sotto/../../a.txt", false},
              {"/etc/passwd", false},
              {"\\\\server\\x", false},
              {"C:\\Windows\\x.ini", false},
              {"sotto\\..\\..\\a", false},
              {"", false}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(NomeVoceZipSicuro(QString::fromLatin1(c.nome)), c.sicuro);
  }
}

// An archive made to climb out of the target folder: its safe entries are extracted, the others
// never written anywhere, and the reason names them.
TEST_F(ZipTest, UnaVoceConPuntiPuntiNonEsceDallaCartella) {
  Scrivi(QStringLiteral("f.txt"), "dato");
  // Writing accepts these names as they are; the refusal is expected from the extraction.
  ASSERT_TRUE(ScriviZip(P(QStringLiteral("cattivo.zip")),
                        {{QStringLiteral("../fuori.txt"), P(QStringLiteral("f.txt"))},
                         {QStringLiteral("sotto/../../fuori2.txt"), P(QStringLiteral("f.txt"))},
                         {QStringLiteral("/tmp/assoluto_zip_test.txt"), P(QStringLiteral("f.txt"))},
                         {QStringLiteral("buono.txt"), P(QStringLiteral("f.txt"))}}));
  // The target lies two levels deep so that an escaping entry would land in dst, still inside the
  // temporary folder, where the checks below can look for it.
  QDir().mkpath(P(QStringLiteral("dst/dentro")));
  QStringList estratti;
  QString errore;
  // False does not mean that nothing was extracted: the bad entries are skipped, the good one
  // after them is still written, and estratti lists it by its full path.
  EXPECT_FALSE(EstraiZip(P(QStringLiteral("cattivo.zip")), P(QStringLiteral("dst/dentro")),
                         &estratti, &errore));
  EXPECT_TRUE(errore.contains(QStringLiteral("../fuori.txt"))) << errore.toStdString();
  EXPECT_EQ(estratti, QStringList{P(QStringLiteral("dst/dentro/buono.txt"))});
  EXPECT_FALSE(QFile::exists(P(QStringLiteral("dst/fuori.txt"))));
  EXPECT_FALSE(QFile::exists(P(QStringLiteral("dst/fuori2.txt"))));
  EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/assoluto_zip_test.txt")));
  // A folder of the target that links elsewhere takes nothing either.
  QDir().mkpath(P(QStringLiteral("altrove")));
  // The name "link/x.txt" has nothing suspicious in it, so checking names is not enough: the
  // folder on disk has to be examined, or the file would end up in altrove.
  ASSERT_TRUE(QFile::link(P(QStringLiteral("altrove")), P(QStringLiteral("dst/dentro/link"))));
  ASSERT_TRUE(ScriviZip(P(QStringLiteral("link.zip")),
                        {{QStringLiteral("link/x.txt"), P(QStringLiteral("f.txt"))}}));
  EXPECT_FALSE(
      EstraiZip(P(QStringLiteral("link.zip")), P(QStringLiteral("dst/dentro")), nullptr, &errore));
  EXPECT_FALSE(QFile::exists(P(QStringLiteral("altrove/x.txt"))));
}

TEST_F(ZipTest, UnArchivioDanneggiatoNonLasciaMezziFile) {
  QByteArray dati;
  for (int i = 0; i < 200000; ++i) dati += char('a' + (i * 31) % 26);
  Scrivi(QStringLiteral("f.txt"), dati);
  ASSERT_TRUE(ScriviZip(P(QStringLiteral("a.zip")),
                        {{QStringLiteral("f.txt"), P(QStringLiteral("f.txt"))}}));
  // The copy in memory is altered and saved under another name. XOR with a nonzero value changes
  // every byte from 200 to 259 and keeps the length, so only the content is wrong.
  QByteArray zip = Leggi(QStringLiteral("a.zip"));
  // Damage the compressed data in the middle of the entry.
  for (int i = 200; i < 260; ++i) zip[i] = char(zip[i] ^ 0x5A);
  Scrivi(QStringLiteral("rotto.zip"), zip);
  QString errore;
  EXPECT_FALSE(
      EstraiZip(P(QStringLiteral("rotto.zip")), P(QStringLiteral("dst")), nullptr, &errore));
  EXPECT_TRUE(errore.contains(QStringLiteral("danneggiat"))) << errore.toStdString();
  EXPECT_FALSE(QFile::exists(P(QStringLiteral("dst/f.txt"))));
  // Looks for any file at all, so a partial one left under a temporary name would fail as well.
  EXPECT_TRUE(QDir(P(QStringLiteral("dst"))).entryList(QDir::Files).isEmpty());
  // A truncated archive is no archive.
  Scrivi(QStringLiteral("corto.zip"), zip.left(100));
  // A ZIP keeps its directory of entries at the end, so the first 100 bytes alone have lost it.
  // Listing must refuse such a file just as extraction does.
  EXPECT_FALSE(
      EstraiZip(P(QStringLiteral("corto.zip")), P(QStringLiteral("dst")), nullptr, &errore));
  EXPECT_TRUE(errore.contains(QStringLiteral("non è un archivio ZIP"))) << errore.toStdString();
  QStringList nomi;
  EXPECT_FALSE(ElencoZip(P(QStringLiteral("corto.zip")), nomi));
}

// A full disk while the archive is written: false, and an archive of that name stays as it was.
TEST_F(ZipTest, IlDiscoPienoNonRovinaLArchivioPrecedente) {
  Scrivi(QStringLiteral("piccolo.txt"), "piccolo");
  ASSERT_TRUE(ScriviZip(P(QStringLiteral("a.zip")),
                        {{QStringLiteral("piccolo.txt"), P(QStringLiteral("piccolo.txt"))}}));
  // The bytes of the good archive, compared after the failed write to the same name.
  const QByteArray prima = Leggi(QStringLiteral("a.zip"));
  // Data that does not compress: far above the limit once written.
  QRandomGenerator casuale(42);
  QByteArray grande;
  // The cast keeps the low 8 bits of each random number, and the fixed seed gives the same bytes
  // on every run.
  for (int i = 0; i < 400000; ++i) grande += char(casuale.generate());
  Scrivi(QStringLiteral("grande.bin"), grande);
  QString errore;
  {
    // The source file is already written at this point, so the limit meets only the archive. The
    // block ends the object's life before the later reads and the second write.
    test::DiscoPieno pieno(20000);
    EXPECT_FALSE(ScriviZip(P(QStringLiteral("a.zip")),
                           {{QStringLiteral("grande.bin"), P(QStringLiteral("grande.bin"))}},
                           &errore));
  }
  EXPECT_FALSE(errore.isEmpty());
  EXPECT_EQ(Leggi(QStringLiteral("a.zip")), prima);
  EXPECT_FALSE(QFile::exists(P(QStringLiteral("a.zip.nuovo"))));
  // A file that does not exist is a failure too.
  EXPECT_FALSE(ScriviZip(P(QStringLiteral("b.zip")),
                         {{QStringLiteral("x"), P(QStringLiteral("manca.txt"))}}, &errore));
  // With no earlier archive of that name, a failed write must leave none.
  EXPECT_FALSE(QFile::exists(P(QStringLiteral("b.zip"))));
}

}  // namespace
}  // namespace qo::platform
