// The rows editor's list commands worked on the document's rows: the rows move in the document
// itself, and the grid moves its rows the same way, each cell as the person left it (the marks
// in "Selez.", blank cells, a quantity typed below the rows before its code), the cursor kept.

#include "document_header/current_document.h"
#include "document_lines/editor/row_operations.h"
#include "document_lines/editor/rows_editor_window.h"
#include "documents/lines/rows_editor_fixture.h"

#include <QAction>
#include <QPushButton>
#include <QSpinBox>

namespace qo {
namespace {

class ComandiRigheDocumento : public test::DettaglioTest {
 protected:
  static void Comando(const char* voce) {
    QAction* azione = FinestraDettaglio().Voce(QLatin1String(voce));
    ASSERT_NE(azione, nullptr) << voce;
    azione->trigger();
  }
  // Rows with these codes from row 1, each described by "D" and its code.
  static void ScriviCodici(const QStringList& codici) {
    for (int r = 1; r <= codici.size(); ++r) {
      G().ImpostaCella(ColCodice(), r, codici[r - 1]);
      G().ImpostaCella(ColDescrizione(), r, QStringLiteral("D") + codici[r - 1]);
    }
  }
  // The codes of the document's own rows, "_" for a row with neither code nor description.
  static QStringList CodiciDocumento() {
    QStringList codici;
    for (const ARTC& r : DocumentoAttivo().Righe)
      codici << (r.REC.CodArt.isEmpty() && r.REC.DSCR.isEmpty() ? QStringLiteral("_")
                                                                : r.REC.CodArt);
    return codici;
  }
};

TEST_F(ComandiRigheDocumento, InsertingMovesTheDocumentsRowsAndWhatTheGridShowsBeside) {
  ScriviCodici({"A", "B", "C"});
  G().ImpostaCella(ColSelezione(), 3, QStringLiteral("X"));
  // Row 5, below the rows: a quantity typed before its code.
  G().ImpostaCella(ColQuantita(), 5, QStringLiteral("7"));
  G().setCurrentCell(2, ColDescrizione());
  Comando("MenuInserisciRiga");
  EXPECT_EQ(CodiciDocumento(), (QStringList{"A", "_", "B", "C"}));
  EXPECT_EQ(G().currentRow(), 2);
  EXPECT_EQ(G().currentColumn(), ColDescrizione());
  // The mark went down with C.
  EXPECT_TRUE(C(ColSelezione(), 3).isEmpty());
  EXPECT_EQ(C(ColSelezione(), 4), QStringLiteral("X"));
  // The new row is blank in every column, and the blank cells of the other rows stay blank
  // (a price never typed is not shown as a zero); the colour code is the grid's working column.
  for (int c = 1; c < G().columnCount(); ++c) {
    SCOPED_TRACE(c);
    EXPECT_TRUE(C(c, 2).isEmpty());
    if (c != ColCodice() && c != ColDescrizione() && c != ColSelezione() && c != ColonnaColoreRiga)
      EXPECT_TRUE(C(c, 3).isEmpty());
  }
  // The quantity below the rows moved down with them, still no row of the document.
  EXPECT_TRUE(C(ColQuantita(), 5).isEmpty());
  EXPECT_EQ(C(ColQuantita(), 6), QStringLiteral("7"));
  EXPECT_TRUE(C(ColCodice(), 6).isEmpty());
}

TEST_F(ComandiRigheDocumento, DeletingAndMovingABlockTakeTheMarksWithTheirRows) {
  ScriviCodici({"A", "B", "C", "D"});
  G().ImpostaCella(ColSelezione(), 2, QStringLiteral("X"));
  G().setCurrentCell(1, ColCodice());
  Comando("MenuCancellaRiga");
  EXPECT_EQ(CodiciDocumento(), (QStringList{"B", "C", "D"}));
  EXPECT_EQ(C(ColSelezione(), 1), QStringLiteral("X"));
  // The block of rows 1-2 (B, C) one row down: D comes up to row 1, the cursor to row 3.
  TFormMfat3& f = FinestraDettaglio();
  f.SpinEdit_Righe->setValue(2);
  G().setCurrentCell(2, ColCodice());
  f.Button_Giu->setEnabled(true);
  f.Button_Giu->click();
  EXPECT_EQ(CodiciDocumento(), (QStringList{"D", "B", "C"}));
  EXPECT_EQ(C(ColSelezione(), 2), QStringLiteral("X"));
  EXPECT_TRUE(C(ColSelezione(), 1).isEmpty());
  EXPECT_EQ(G().currentRow(), 3);
}

}  // namespace
}  // namespace qo
