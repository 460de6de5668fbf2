/*
 * Checks which access module guards each registry and its account statement, and how a login
 * decides whether the articles' cost field stays visible. A login test stores user 4 with a string
 * of rights letters and logs in, then calls AggiornaArchiviDopoLogin with the outcome. State
 * passes through the globals ArchivioArticoli and ControlloCostiArticoli: the latter is 1 while
 * the check is pending, then 0 if the cost may be seen or 2 if it is hidden.
 */
#include "registry/services/registry_services.h"

#include "registry/archive/archive_context.h"
#include "registry/archive_fixture.h"
#include "support/users_fixture.h"

namespace qo {
namespace {

TEST(ModuliAccessoArchivi, ModuloDiOgniArchivioEDelSuoEstrattoConto) {
  EXPECT_EQ(ModuloAccessoArchivio(AArticoli78), 3);
  EXPECT_EQ(ModuloAccessoArchivio(AClienti7), 1);
  EXPECT_EQ(ModuloAccessoArchivio(AFornitori7), 2);
  EXPECT_EQ(ModuloAccessoArchivio(APersonale78), 23);
  EXPECT_EQ(ModuloAccessoEstrattoConto(AArticoli78), 3);
  EXPECT_EQ(ModuloAccessoEstrattoConto(AClienti7), 10);
  EXPECT_EQ(ModuloAccessoEstrattoConto(AFornitori7), 11);
  EXPECT_EQ(ModuloAccessoEstrattoConto(APersonale78), 23);
}

// An articles archive whose field 1 is the purchase cost (program field 15), open as the
// articles registry, and user 4 logged in with user management on.
class ArchiviDopoLoginTest : public test::UtentiTest {
 protected:
  void SetUp() override {
    UtentiTest::SetUp();
    articoli_->Arita = 1;
    articoli_->DAT.TipoArchArticoliOk = true;
    articoli_->DAT.CorrCampiDef3[15] = 1;
    articoli_->DatiCampi[1].NomeCampo = QStringLiteral("Costo");
    articoli_->DatiCampi[1].CampoAttivoOk_0Ana1Ric_Def = {true, true};
    ArchivioArticoli = articoli_.p;
  }
  // Both globals outlive the test while articoli_ dies with it, so the pointer is cleared here. A
  // ControlloCostiArticoli left at 2 would break the test that expects 0 without any login.
  void TearDown() override {
    ArchivioArticoli = nullptr;
    ControlloCostiArticoli = 0;
    UtentiTest::TearDown();
  }
  void Entra(const QString& diritti) {
    ImpostaUtente(4, QStringLiteral("MARIO"), QStringLiteral("PW"), diritti);
    Accedi(4);
  }
  bool CostoAttivo() const { return articoli_->DatiCampi[1].CampoAttivoOk_0Ana1Ric_Def[0]; }

  test::ContestoProva articoli_{AArticoli78};
};

TEST_F(ArchiviDopoLoginTest, SenzaControlloDegliAccessiNonCambiaNulla) {
  AggiornaArchiviDopoLogin(true);
  EXPECT_EQ(ControlloCostiArticoli, 0);
  EXPECT_TRUE(CostoAttivo());
}

TEST_F(ArchiviDopoLoginTest, UnLoginFallitoLasciaIlControlloInAttesa) {
  Entra(QString(26, QLatin1Char('L')));
  AggiornaArchiviDopoLogin(false);
  EXPECT_EQ(ControlloCostiArticoli, 1);
  EXPECT_TRUE(CostoAttivo());
}

// The rights string is read by place, counted from 1: 23 letters L put the B at place 24, whereas
// the 26 L of the other tests leave that module open.
TEST_F(ArchiviDopoLoginTest, IlCostoSiNascondeAChiNonPuoVederlo) {
  Entra(QString(23, QLatin1Char('L')) + QLatin1Char('B'));  // module 24 blocked
  AggiornaArchiviDopoLogin(true);
  EXPECT_EQ(ControlloCostiArticoli, 2);
  EXPECT_FALSE(CostoAttivo());
}

TEST_F(ArchiviDopoLoginTest, IlCostoRestaAChiPuoVederlo) {
  Entra(QString(26, QLatin1Char('L')));
  AggiornaArchiviDopoLogin(true);
  EXPECT_EQ(ControlloCostiArticoli, 0);
  EXPECT_TRUE(CostoAttivo());
}

}  // namespace
}  // namespace qo
