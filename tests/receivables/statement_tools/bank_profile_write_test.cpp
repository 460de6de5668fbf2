// A bank profile of the RiBa window that cannot be written (full disk): the person is told,
// the routine reports failure, and the profile saved before stays whole.

#include "receivables/riba_receipts.h"

#include "foundation/globals.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace qo {
namespace {

class ProfiloBancaScrittura : public test::AmbienteTest {};

TEST_F(ProfiloBancaScrittura, DiscoPienoMostraLErroreELasciaIlProfiloPrecedente) {
  ASSERT_TRUE(QDir().mkpath(DirSys));
  ProfiloBancaRiBa p;
  p.NomeSupporto = QStringLiteral("Supporto");
  p.NomeFile = QStringLiteral("distinta.txt");
  p.Valori = {QStringLiteral("IT60X0542811101000000123456")};
  ASSERT_TRUE(SalvaProfiloBanca(QStringLiteral("Banca1"), p));
  QByteArray prima;
  ASSERT_TRUE(platform::LeggiFileIntero(PercorsoProfiloBanca(QStringLiteral("Banca1")), prima));
  porta().messaggi.clear();
  p.Valori.append(QString(600, QLatin1Char('X')));
  {
    test::DiscoPieno disco(300);
    EXPECT_FALSE(SalvaProfiloBanca(QStringLiteral("Banca1"), p));
  }
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_TRUE(porta().testiMostrati().at(0).contains(
      QStringLiteral("impossibile salvare i dati della Banca")));
  QByteArray dopo;
  ASSERT_TRUE(platform::LeggiFileIntero(PercorsoProfiloBanca(QStringLiteral("Banca1")), dopo));
  EXPECT_EQ(dopo, prima);
}

}  // namespace
}  // namespace qo
