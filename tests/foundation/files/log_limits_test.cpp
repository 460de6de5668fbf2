/*
 * Checks how a log is cut down to its newer lines and when that happens at start-up. RiduciFileLog
 * is called on a file whose exact content the test has just written, and then both the log and its
 * .BAK copy are read back. RiduciLogAvvio depends on a draw and on the station flags, so the
 * fixture puts a fixed draw in place and clears the flags before a test changes them. The draw is
 * global state, which TearDown must give back to the built-in one.
 */
#include "foundation/files/log_limits.h"

#include "foundation/users/access_log.h"
#include "foundation/globals.h"
#include "foundation/files/logs.h"
#include "platform/file_io.h"
#include "support/test_environment.h"

#include <QFileInfo>

namespace qo {
namespace {

class LimitiLogTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    ModoRete = false;
    PostazioneServer = false;
    ImpostaEstrazioneRiduciLog([] { return 0; });
  }
  void TearDown() override {
    ImpostaEstrazioneRiduciLog({});
    AmbienteTest::TearDown();
  }

  QString Log() const { return DirArchivi + QStringLiteral("/Prova.dat"); }
  QString Bak() const { return DirArchivi + QStringLiteral("/Prova.BAK"); }

  static QByteArray Righe(int da, int a) {
    QByteArray dati;
    for (int i = da; i <= a; ++i) dati += "riga " + QByteArray::number(i) + "\r\n";
    return dati;
  }

  // The pending I/O result is taken after the read, so that the helper's own access does not show
  // up in a later check of that result.
  static QByteArray Leggi(const QString& percorso) {
    QByteArray dati;
    platform::LeggiFileIntero(percorso, dati);
    platform::LeggiRisultatoIO();
    return dati;
  }
};

TEST_F(LimitiLogTest, TieneLaMetaPiuRecente) {
  struct Caso {
    const char* nome;
    int righe;
    QByteArray attese;
  };
  const Caso casi[] = {{"cinque righe", 5, Righe(3, 5)},
                       {"quattro righe", 4, Righe(3, 4)},
                       {"una riga", 1, Righe(1, 1)}};
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    const QByteArray originale = Righe(1, caso.righe);
    ASSERT_TRUE(platform::SalvaFileIntero(Log(), originale));
    // A limit of 0 puts a file of a few bytes over the limit, so small files are enough here.
    RiduciFileLog(Log(), 0);
    EXPECT_EQ(Leggi(Log()), caso.attese);
    EXPECT_EQ(Leggi(Bak()), originale);
  }
}

TEST_F(LimitiLogTest, AlLimiteEsattoNonSiTocca) {
  // 65536 lines of 16 bytes: exactly one megabyte.
  QByteArray dati;
  dati.reserve(ByteMegabyteLog + 1);
  for (int i = 0; i < 65536; ++i) dati += QByteArray::number(i).rightJustified(14, '0') + "\r\n";
  ASSERT_EQ(dati.size(), ByteMegabyteLog);
  ASSERT_TRUE(platform::SalvaFileIntero(Log(), dati));
  RiduciFileLog(Log(), 1);
  EXPECT_EQ(QFileInfo(Log()).size(), ByteMegabyteLog);
  EXPECT_FALSE(QFileInfo::exists(Bak()));

  // One byte more, a last line without its line end: 65537 lines, the newer 32769 stay.
  ASSERT_TRUE(platform::AccodaAFile(Log(), "x"));
  RiduciFileLog(Log(), 1);
  const QByteArray ridotto = Leggi(Log());
  // Of the 65537 lines the first 32768 go, numbered 0 to 32767, so the first one kept carries the
  // number 32768.
  EXPECT_TRUE(ridotto.startsWith(QByteArray::number(32768).rightJustified(14, '0') + "\r\n"));
  // The last line had no line end in the source; the rewritten log gives it one.
  EXPECT_TRUE(ridotto.endsWith("00000000065535\r\nx\r\n"));
  EXPECT_EQ(ridotto.count('\n'), 32769);
  // The copy is the file as it was, so the lone "x" counts one byte there.
  EXPECT_EQ(QFileInfo(Bak()).size(), ByteMegabyteLog + 1);
}

TEST_F(LimitiLogTest, UnaSecondaRiduzioneSostituisceIlBak) {
  ASSERT_TRUE(platform::SalvaFileIntero(Log(), Righe(1, 8)));
  RiduciFileLog(Log(), 0);
  EXPECT_EQ(Leggi(Log()), Righe(5, 8));
  RiduciFileLog(Log(), 0);
  EXPECT_EQ(Leggi(Log()), Righe(7, 8));
  EXPECT_EQ(Leggi(Bak()), Righe(5, 8));
  // A missing log is left alone.
  RiduciFileLog(DirArchivi + QStringLiteral("/Manca.dat"), 0);
  EXPECT_FALSE(QFileInfo::exists(DirArchivi + QStringLiteral("/Manca.BAK")));
  EXPECT_EQ(platform::RisultatoIOPendente(), 0);
}

TEST_F(LimitiLogTest, AllAvvioSoloSuEstrazioneEPostazioneGiusta) {
  // The error list has a limit of 3 megabytes.
  const QByteArray grande = QByteArray(3 * ByteMegabyteLog, 'a') + "\r\nultima\r\n";
  const auto prepara = [&] {
    ASSERT_TRUE(platform::SalvaFileIntero(PercorsoListaErrori(), grande));
  };
  prepara();

  // 10 is the first draw that must not trim; 9, used below, must.
  ImpostaEstrazioneRiduciLog([] { return 10; });
  EXPECT_FALSE(RiduciLogAvvio());
  EXPECT_EQ(QFileInfo(PercorsoListaErrori()).size(), grande.size());

  // A station of a multi-user installation that is not the server never trims.
  ImpostaEstrazioneRiduciLog([] { return 9; });
  ModoRete = true;
  PostazioneServer = false;
  EXPECT_FALSE(RiduciLogAvvio());
  EXPECT_EQ(QFileInfo(PercorsoListaErrori()).size(), grande.size());

  PostazioneServer = true;
  EXPECT_TRUE(RiduciLogAvvio());
  EXPECT_EQ(Leggi(PercorsoListaErrori()), QByteArray("ultima\r\n"));

  // The trim above left one short line, so the large file has to be written again.
  prepara();
  ModoRete = false;
  PostazioneServer = false;
  EXPECT_TRUE(RiduciLogAvvio());
  EXPECT_EQ(Leggi(PercorsoListaErrori()), QByteArray("ultima\r\n"));
}

TEST_F(LimitiLogTest, LEstrazioneCasualeStaNelleTrentesime) {
  ImpostaEstrazioneRiduciLog({});
  // Counts the rounds that ran, not the files that shrank: no log is written here, yet true is
  // expected about 100 times.
  int eseguite = 0;
  for (int i = 0; i < 3000; ++i) eseguite += RiduciLogAvvio() ? 1 : 0;
  // About one in thirty: 100 expected; far outside these bounds the draw is wrong.
  EXPECT_GT(eseguite, 40);
  // With 3000 draws at one in thirty the standard deviation is near 10, so the bounds lie about 6
  // and 8 deviations from the mean and a chance failure is very unlikely.
  EXPECT_LT(eseguite, 180);
}

}  // namespace
}  // namespace qo
