// A bank profile of the RiBa window that cannot be written (full disk): the person is told,
// the routine reports failure, and the profile saved before stays whole.

#include "receivables/riba_receipts.h"
#include "receivables/riba_window.h"

#include "documents/types/document_type_codes.h"

#include "foundation/globals.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "support/full_disk.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>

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

// Closing the window saves the profile: on a full disk the window stays open with what was
// typed, the person is told; the next closing, with room again, saves it and leaves.
TEST_F(ProfiloBancaScrittura, LaFinestraNonSiChiudeSulProfiloNonScritto) {
  ASSERT_TRUE(QDir().mkpath(DirSys));
  const QString file = DirProgramma + QStringLiteral("/distinta.txt");
  bool aperta = false;
  porta().gestori[QStringLiteral("TFormRiba")] = [&](QDialog& d) {
    auto& f = static_cast<TFormRiba&>(d);
    aperta = true;
    test::Scrivi(f, QStringLiteral("Edit_NfxBanca"), file);
    {
      test::DiscoPieno disco(10);
      test::Clicca(f, QStringLiteral("BitBtn1"));
    }
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(f.Edit_NfxBanca->text(), file);
    test::Clicca(f, QStringLiteral("BitBtn1"));
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
  };
  ApriRicevuteBancarie(TipoDocFattura, QString());
  ASSERT_TRUE(aperta);
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_TRUE(porta().testiMostrati().at(0).contains(
      QStringLiteral("impossibile salvare i dati della Banca")));
  ProfiloBancaRiBa letto;
  ASSERT_TRUE(LeggiProfiloBanca(QStringLiteral("RiBaCost"), letto));
  EXPECT_EQ(letto.NomeFile, file);
}

}  // namespace
}  // namespace qo
