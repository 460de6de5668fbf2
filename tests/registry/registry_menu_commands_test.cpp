/*
 * Runs registry menu items by their name and checks which window opens and on what. A handler
 * registered under the window's name notes the kind or the table while the window is open, then
 * rejects it so that the command can return. The expected table path is worked out from the
 * standard archive's own field.
 */
#include "registry/services/menu_commands.h"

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

TEST_F(ComandiArchiviTest, CategoryItemsOpenTheCategoriesWindowOnTheirKind) {
  struct Caso {
    const char* voce;
    int tipo;
  };
  for (const Caso& caso : {Caso{"CodCli11", 0}, Caso{"Tab_CodCli3t1", 2}, Caso{"TipoProd1", 6},
                           Caso{"CodProd21", 4}}) {
    SCOPED_TRACE(caso.voce);
    // No case expects -1, so a command that opens no window fails the comparison. The handler
    // refers to this local, and is therefore registered again in each round.
    int tipo = -1;
    porta().gestori[QStringLiteral("TFormCateg")] = [&tipo](QDialog& d) {
      tipo = static_cast<TFormCateg&>(d).Tipo;
      d.reject();
    };
    EXPECT_TRUE(ComandoArchiviCostruito(QString::fromLatin1(caso.voce)));
    EXPECT_TRUE(EseguiComandoArchivi(QString::fromLatin1(caso.voce)));
    EXPECT_EQ(tipo, caso.tipo);
  }
}

TEST_F(ComandiArchiviTest, TableItemsOpenTheTableOfTheirField) {
  struct Caso {
    const char* voce;
    Tarchivio tipo;
    int campo;
  };
  for (const Caso& caso :
       {Caso{"Tab_Listino_Cl", AClienti7, 21}, Caso{"Tab_Sconti_Fo", AFornitori7, 20},
        Caso{"Tab_AliquoteIVA", AArticoli78, 5}, Caso{"Tab_Scadenze_Cl", AClienti7, 19}}) {
    SCOPED_TRACE(caso.voce);
    const RecArchivio* a = ArchivioStandard(caso.tipo);
    // The program's field number is not a place in DatiCampi: NumCampoAttivo translates it, and
    // the result must be at least 1 before it is used as an index below.
    const int posizione = NumCampoAttivo(a, caso.campo);
    ASSERT_GE(posizione, 1);
    QString aperta;
    porta().gestori[QStringLiteral("FormTabell")] = [&aperta](QDialog& d) {
      aperta = TabellaAperta;
      EXPECT_FALSE(static_cast<TFormTabell&>(d).BitBtn1->isVisibleTo(&d));  // shown, no choice
      d.reject();
    };
    EXPECT_TRUE(EseguiComandoArchivi(QString::fromLatin1(caso.voce)));
    EXPECT_EQ(aperta, PercorsoTabella(a->DatiCampi[std::size_t(posizione)].NFTAB));
  }
  EXPECT_FALSE(EseguiComandoArchivi(QStringLiteral("Dati2")));  // not built yet
}

}  // namespace
}  // namespace qo
