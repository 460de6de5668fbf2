/*
 * Calls the functions behind the registry table commands directly and checks which window they
 * open. A handler stored under the window's name records the category kind or the global
 * TabellaAperta, then rejects the dialog so that the call returns. For tables, the recorded path
 * must match the one named by the field's NFTAB in the standard archive.
 */
#include "foundation/settings/system_settings.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_window.h"
#include "registry/windows/categories.h"
#include "registry/windows/categories_window.h"
#include "standard_registries_fixture.h"

#include <QPushButton>

namespace qo {
namespace {

class ComandiArchiviTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    TabellaPagamentiUnicaOk = false;
  }
};

TEST_F(ComandiArchiviTest, CategoryCommandsOpenTheCategoriesWindowOnTheirKind) {
  for (const int caso : {0, 2, 4, 6}) {
    SCOPED_TRACE(caso);
    // Starts at a value that is not among the kinds tried, so a window that never opens cannot
    // pass for kind 0.
    int tipo = -1;
    porta().gestori[QStringLiteral("TFormCateg")] = [&tipo](QDialog& d) {
      tipo = static_cast<TFormCateg&>(d).Tipo;
      d.reject();
    };
    PersonalizzaCategorie(caso);
    EXPECT_EQ(tipo, caso);
  }
}

TEST_F(ComandiArchiviTest, TableCommandsShowTheTableOfTheirField) {
  struct Caso {
    Tarchivio tipo;
    int campo;
    bool scadenze;  // the due-date codes table of the archive
  };
  for (const Caso& caso : {Caso{AClienti7, 21, false}, Caso{AFornitori7, 20, false},
                           Caso{AArticoli78, 5, false}, Caso{AClienti7, 19, true}}) {
    SCOPED_TRACE(caso.campo);
    const RecArchivio* a = ArchivioStandard(caso.tipo);
    // Turns the program's field number into its position in this archive, which must be at least 1
    // to serve as an index into DatiCampi.
    const int posizione = NumCampoAttivo(a, caso.campo);
    ASSERT_GE(posizione, 1);
    QString aperta;
    porta().gestori[QStringLiteral("FormTabell")] = [&aperta](QDialog& d) {
      aperta = TabellaAperta;
      EXPECT_FALSE(static_cast<TFormTabell&>(d).BitBtn1->isVisibleTo(&d));  // shown, no choice
      d.reject();
    };
    // Due-date codes have their own function, which takes the archive and no field number; it must
    // still end on the table named by field 19.
    if (caso.scadenze)
      MostraCodiciScadenze(QString(), ArchivioStandard(caso.tipo));
    else
      MostraTabellaCampo(ArchivioStandard(caso.tipo), caso.campo);
    EXPECT_EQ(aperta, PercorsoTabella(a->DatiCampi[std::size_t(posizione)].NFTAB));
  }
}

}  // namespace
}  // namespace qo
