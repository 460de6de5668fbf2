#include "shell/program_entry.h"

#include "foundation/neighbour_services.h"
#include "foundation/settings/document_type_names.h"
#include "foundation/users/users.h"
#include "registry/archive/archive_context.h"
#include "registry/archive_fixture.h"
#include "platform/grid.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QDialog>

namespace qo {
namespace {

// The shell gives the foundation the routines of the registries at start.
class ServiziViciniTest : public test::AmbienteTest {
 protected:
  void TearDown() override {
    AzzeraServiziVicini();
    ArchivioClienti = nullptr;
    ArchivioFornitori = nullptr;
    AmbienteTest::TearDown();
  }
};

TEST_F(ServiziViciniTest, IModuliPrendonoINomiDegliArchiviAperti) {
  test::ContestoProva clienti(AClienti7);
  test::ContestoProva fornitori(AFornitori7);
  clienti->DAT.NomeElementi2p = QStringLiteral("pazienti");
  fornitori->DAT.NomeElementi2p = QStringLiteral("laboratori");
  ArchivioClienti = clienti.p;
  ArchivioFornitori = fornitori.p;
  // Not installed: the registries' usual names.
  EXPECT_EQ(NomeModuloAccesso(1), QStringLiteral("Anagrafica Clienti"));
  InstallaServiziVicini();
  EXPECT_EQ(NomeModuloAccesso(1), QStringLiteral("Anagrafica Pazienti"));
  EXPECT_EQ(NomeModuloAccesso(11), QStringLiteral("E/C Laboratori"));
  EXPECT_EQ(NomeModuloAccesso(3), QStringLiteral("Anagrafica Articoli"));  // none open
  EXPECT_EQ(NomeOrdiniEsteso(false), QStringLiteral("Ordini Laboratori"));
}

TEST_F(ServiziViciniTest, LaSceltaDellaCartellaPassaDagliArchivi) {
  InstallaServiziVicini();
  porta().cartelleScelte.push_back(QStringLiteral("/dati/altra"));
  EXPECT_EQ(ServiziVicini().ScegliCartella(QStringLiteral("/dati"), QStringLiteral("Cartella")),
            QStringLiteral("/dati/altra"));
  // Cancelled: the start folder.
  EXPECT_EQ(ServiziVicini().ScegliCartella(QStringLiteral("/dati"), QStringLiteral("Cartella")),
            QStringLiteral("/dati"));
}

TEST_F(ServiziViciniTest, TheGridsOfTheFoundationSortThroughTheSortDialog) {
  platform::Griglia griglia(nullptr, "StringGrid1", 1, 4);
  for (int r = 1; r < 4; ++r) griglia.ImpostaCella(0, r, QString::number(r * 2 % 5));
  InstallaServiziVicini();
  porta().gestori[QStringLiteral("TFormTabOrd")] = [](QDialog& d) { test::Clicca(d, QStringLiteral("BitBtn1")); };
  EXPECT_TRUE(ServiziVicini().OrdinaGriglia(griglia, QStringLiteral("Ordina"), 1, 3, 0));
  EXPECT_EQ(griglia.Cella(0, 1), QStringLiteral("4"));  // numbers, largest first
  EXPECT_EQ(griglia.Cella(0, 3), QStringLiteral("1"));
}

}  // namespace
}  // namespace qo
