// The rows editor's extras reached from its menus: a price list applied in the document
// analysis reaches the editor's grid (so that the editor's next reading of its grid keeps the
// new prices), and "Catalogo Foto" opens the catalogue of the rows' articles.

#include "document_lines/analysis/document_analysis_window.h"
#include "document_lines/editor/rows_editor_commands.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "documents/lines/rows_editor_fixture.h"
#include "registry/windows/catalogue_window.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo {
namespace {

class AnalisiDalDettaglio : public test::DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    CreaArticoli(
        {{{1, "K001"}, {3, "Chiave inglese"}, {4, "PZ"}, {5, "22"}, {6, "7,50"}, {8, "6,25"}}});
    ApriDettaglio(TipoDocFattura);
  }
};

TEST_F(AnalisiDalDettaglio, IlListinoApplicatoArrivaNellaGriglia) {
  G().ImpostaCella(ColCodice(), 1, QStringLiteral("K001"));
  G().ImpostaCella(ColDescrizione(), 1, QStringLiteral("Chiave inglese"));
  G().ImpostaCella(ColQuantita(), 1, QStringLiteral("2"));
  G().ImpostaCella(ColPrezzo(), 1, QStringLiteral("7,50"));
  G().ImpostaCella(ColIva(), 1, QStringLiteral("22"));
  bool vista = false;
  porta().gestori[QStringLiteral("TFormAnlDtt")] = [&vista](QDialog& f) {
    vista = true;
    test::Clicca(f, QStringLiteral("Label_Listino3"));
    test::Clicca(f, QStringLiteral("BitBtn_Chiudi"));
  };
  AnalisiCostiDettaglio();
  ASSERT_TRUE(vista);
  // List 3 is the article's field 8: 6,25 in the grid and in the rows read back from it.
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("6,25"));
  porta().messaggi.clear();
}

// "Catalogo Foto": the catalogue of the rows' articles, from an empty data folder (no
// parameters file, no photos); a click on the cell picks the article.
TEST_F(AnalisiDalDettaglio, CatalogoFotoDelleRighe) {
  G().ImpostaCella(ColCodice(), 1, QStringLiteral("K001"));
  bool visto = false;
  porta().gestori[QStringLiteral("FormCatMulti")] = [&visto](QDialog& d) {
    visto = true;
    auto& f = static_cast<TFormCatMulti&>(d);
    f.resize(1000, 700);
    f.MostraPaginaCatalogo();
    EXPECT_EQ(f.Conteggio, 1);
    EXPECT_TRUE(f.BitBtn_Stampa->isVisibleTo(&f));
    ASSERT_EQ(f.Celle.size(), 1u);
    EXPECT_TRUE(f.ClickPagina(QPoint(f.Celle[0].x + 2, f.Celle[0].y + 2)));
  };
  FinestraDettaglio().Voce(QStringLiteral("MenuCatalogoFoto"))->trigger();
  ASSERT_TRUE(visto);
  ASSERT_NE(ArchivioArticoli->PElemtr, nullptr);
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioArticoli, ArchivioArticoli->PElemtr, 1),
            QStringLiteral("K001"));
  porta().messaggi.clear();
}

}  // namespace
}  // namespace qo
