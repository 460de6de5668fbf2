#include "support/test_environment.h"

#include "foundation/globals.h"

#include <QDir>
#include <QFileInfo>

namespace qo::test {

void AmbienteTest::SetUp() {
  cartella_ = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(cartella_->isValid());
  const QString radice = cartella_->path() + QStringLiteral("/Quillbright");
  qputenv("QUILLBRIGHT_HOME", radice.toLocal8Bit());
  ImpostaCartelleProgramma(radice);
  for (const QString& d : {DirProgramma, DirDati, DirSys, DirBackup, DirAltri, DirTmp, DirModuli})
    ASSERT_TRUE(QDir().mkpath(d));
  InstallaPortaScriptata();
}

void AmbienteTest::TearDown() {
  if (cartella_ && HasFailure()) {
    cartella_->setAutoRemove(false);
    std::printf("Cartella del test conservata: %s\n", qPrintable(cartella_->path()));
  }
}

QString AmbienteTest::Percorso(const QString& relativo) const {
  return DirProgramma + QLatin1Char('/') + relativo;
}

QString PercorsoFixture(const QString& relativo) {
  const QString p = QStringLiteral(QO_FIXTURES_DIR "/") + relativo;
  EXPECT_TRUE(QFileInfo::exists(p)) << "fixture mancante: " << p.toStdString();
  return p;
}

bool OracoliPresenti() {
  return QFileInfo(QStringLiteral(QO_ORACLES_DIR)).isDir();
}

std::string MotivoOracoliAssenti() {
  return "cartella dei dati di riferimento assente (un clone senza ../shared): " QO_ORACLES_DIR;
}

QString PercorsoOracolo(const QString& relativo) {
  const QString p = QStringLiteral(QO_ORACLES_DIR "/") + relativo;
  if (!OracoliPresenti()) {
    // GTEST_SKIP returns from the function it is in: a lambda here, the test through its macro.
    [] { GTEST_SKIP() << MotivoOracoliAssenti(); }();
    return p;
  }
  EXPECT_TRUE(QFileInfo::exists(p)) << "dato di riferimento mancante: " << p.toStdString();
  return p;
}

}  // namespace qo::test
