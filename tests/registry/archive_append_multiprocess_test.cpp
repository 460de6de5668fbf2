// Several running programs appending to one archive at once: the test binary starts
// copies of itself, each running the disabled test AccodaFiglio.DISABLED_Esegui as one
// station that loads the archive and appends its records. Every wait is bounded.

#include "archive_fixture.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/multiuser/workstation_locks.h"
#include "registry/archive/archive_load.h"
#include "support/child_processes.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace qo {
namespace {

using test::Prova;

class AccodaFiglio : public test::ArchivioTest {};

TEST_F(AccodaFiglio, DISABLED_Esegui) {
  DirArchivi = qEnvironmentVariable("QO_ACCODA_ARCHIVI");
  ASSERT_FALSE(DirArchivi.isEmpty());
  ModoRete = true;
  NumPostazione = qEnvironmentVariable("QO_ACCODA_POSTAZIONE").toInt();
  NumPostazioni = 9;
  NumTentativiRete = 20;
  ScalaAttesaTentativi = 0.005;
  const int quanti = qEnvironmentVariable("QO_ACCODA_RECORD").toInt();
  {
    // "Archivio occupato, riprovare": yes, however many the race brings.
    auto facoltativo = porta().Facoltativo();
    for (int i = 0; i < 100000; ++i) porta().Rispondi(1);
  }

  test::ContestoProva a;
  ASSERT_TRUE(CaricaArchivio(a.p, Prova, false, true));
  for (int i = 0; i < quanti; ++i) {
    std::int32_t codice = NuovoCodiceInterno(a.p);
    const QString testo = test::TestoProva(QString::number(NumPostazione), QString::number(i));
    ASSERT_GE(SalvaNuovaAnagrafica(a.p, testo, codice), 0) << i;
  }
}

class AccodaMultiProcesso : public test::ArchivioTest {
 protected:
  void TearDown() override {
    figli_.TerminaTutti();
    ArchivioTest::TearDown();
  }

  void Avvia(int postazione, int record) {
    figli_.Avvia(QStringLiteral("AccodaFiglio.DISABLED_Esegui"),
                 {{QStringLiteral("QO_ACCODA_ARCHIVI"), DirArchivi},
                  {QStringLiteral("QO_ACCODA_POSTAZIONE"), QString::number(postazione)},
                  {QStringLiteral("QO_ACCODA_RECORD"), QString::number(record)}});
  }

  void AttendiTutti() { figli_.AttendiTutti(90000); }

  test::ProcessiFigli figli_;
};

// Five stations append 40 records each to an archive that already holds two (one of
// them deleted): every record is there once, whole, and no two live records share an
// internal code.
TEST_F(AccodaMultiProcesso, EveryAppendIsKeptWithItsOwnCode) {
  constexpr int Postazioni = 5;
  constexpr int Record = 40;
  ModoReteStazione(false);
  CreaArchivioProva(Prova, {{1, 'R', QStringLiteral("0"), QStringLiteral("iniziale")},
                            {2, 'A', QStringLiteral("0"), QStringLiteral("cancellato")}});
  for (int s = 3; s < 3 + Postazioni; ++s) Avvia(s, Record);
  AttendiTutti();

  const auto record = RecordDelFile(Prova + QStringLiteral(".A1R"));
  EXPECT_EQ(Leggi(Prova + QStringLiteral(".A1R")).size() % DimensioneRecord(test::ClasseProva), 0);
  ASSERT_EQ(record.size(), std::size_t(2 + Postazioni * Record));
  std::map<QString, int> perPostazione;
  std::set<std::pair<QString, QString>> visti;
  std::set<std::int32_t> codici;
  for (const test::RecordProva& r : record) {
    if (r.stato != 'R') continue;
    EXPECT_TRUE(codici.insert(r.codice).second) << "codice doppio " << r.codice;
    EXPECT_GT(r.codice, 0);
    EXPECT_TRUE(visti.insert({r.codiceCampo, r.nome}).second)
        << r.codiceCampo.toStdString() << " " << r.nome.toStdString();
    ++perPostazione[r.codiceCampo];
  }
  for (int s = 3; s < 3 + Postazioni; ++s)
    EXPECT_EQ(perPostazione[QString::number(s)], Record) << "postazione " << s;

  // The archive loads with every record.
  test::ContestoProva a;
  ASSERT_TRUE(CaricaArchivio(a.p, Prova, false, true));
  EXPECT_EQ(a->NUM_EL_ARCH, 1 + Postazioni * Record);
}

}  // namespace
}  // namespace qo
