// The row operations of the rows editor, run from its menu entries and buttons: inserting and
// deleting a row, moving a block of rows, deleting rows by a criterion or by an equal cell,
// sorting, finding a phrase and a row's category; and the multiple insertion into a column
// with its window.

#include "document_lines/editor/multiple_insertion_window.h"
#include "document_lines/editor/row_operations.h"
#include "document_lines/editor/rows_editor_window.h"
#include "documents/lines/rows_editor_fixture.h"
#include "foundation/settings/last_used_values.h"
#include "registry/windows/categories.h"
#include "registry/windows/grid_sort_window.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace qo {
namespace {

// Runs each command as the person would, from its menu entry or button, on rows written straight
// into the grid. The tests read the result back from the cells, the cursor and
// DettaglioModificato.
class OperazioniGriglia : public test::DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    // The clipboard belongs to the whole process and outlives a test, so text left there by an
    // earlier one is dropped.
    QApplication::clipboard()->clear();
  }
  // A missing entry fails here with its name, but the assertion leaves only this helper: the
  // calling test goes on with its own checks.
  static void Esegui(const char* voce) {
    QAction* azione = FinestraDettaglio().Voce(QLatin1String(voce));
    ASSERT_NE(azione, nullptr) << voce;
    azione->trigger();
  }
  // Rows with these codes from row 1, each described by "D" and its code.
  static void Righe(const QStringList& codici) {
    // Grid rows count from 1 because row 0 holds the column headings, while the list counts from
    // 0. Rows after the list's end keep what they had.
    for (int r = 1; r <= codici.size(); ++r) {
      const QString& c = codici[r - 1];
      G().ImpostaCella(ColCodice(), r, c);
      // An empty code leaves the description empty too, which gives a test a wholly blank row
      // between filled ones.
      G().ImpostaCella(ColDescrizione(), r, c.isEmpty() ? QString() : QStringLiteral("D") + c);
    }
  }
  // The codes of rows 1..n as the grid shows them.
  static QStringList Codici(int n) {
    // Asking for more rows than hold data returns empty strings for the rest, so a test can also
    // check that nothing was left below the last row.
    QStringList codici;
    for (int r = 1; r <= n; ++r) codici << C(ColCodice(), r);
    return codici;
  }
};

TEST_F(OperazioniGriglia, InsertingAndDeletingARowMoveTheRowsBelow) {
  struct Caso {
    const char* nome;
    QStringList righe;
    int riga;
    const char* voce;
    QStringList attese;
  };
  // An insertion opens the blank row at the cursor and pushes the cursor's row down: on row 3 of
  // A, B, C the blank takes row 3 and C goes to row 4.
  const Caso casi[] = {
      {"insert in the middle", {"A", "B", "C"}, 2, "MenuInserisciRiga", {"A", "", "B", "C"}},
      {"insert on the last row", {"A", "B", "C"}, 3, "MenuInserisciRiga", {"A", "B", "", "C"}},
      {"insert on row 1", {"A", "B"}, 1, "MenuInserisciRiga", {"", "A", "B"}},
      {"delete in the middle", {"A", "B", "C"}, 2, "MenuCancellaRiga", {"A", "C", ""}},
      {"delete the only row", {"A"}, 1, "MenuCancellaRiga", {"", ""}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Each case needs an empty grid. Otherwise the last one would find the C of the case before in
    // row 2, and deleting row 1 would bring it up where a blank is expected.
    ApriDettaglio(TipoDocFattura);
    Righe(c.righe);
    G().setCurrentCell(c.riga, ColDescrizione());
    Esegui(c.voce);
    EXPECT_EQ(Codici(int(c.attese.size())), c.attese);
    // The cursor keeps its row number, not its data: after an insertion it stands on the new blank
    // row, after a deletion on the row that came up.
    EXPECT_EQ(G().currentRow(), c.riga);
    EXPECT_TRUE(DettaglioModificato);
    // Descriptions moved with their codes, and the rows are numbered again.
    for (int r = 1; r <= c.attese.size(); ++r) {
      const QString codice = c.attese[r - 1];
      EXPECT_EQ(C(ColDescrizione(), r), codice.isEmpty() ? QString() : QStringLiteral("D") + codice);
      EXPECT_EQ(C(0, r), QString::number(r));
    }
    // The grid keeps its size: the last row stays empty.
    EXPECT_TRUE(C(ColCodice(), G().rowCount() - 1).isEmpty());
  }
}

TEST_F(OperazioniGriglia, ABlockOfRowsMovesOneRowWithTheCursor) {
  struct Caso {
    const char* nome;
    int riga;
    int blocco;
    bool giu;
    QStringList attese;
    int cursore;
  };
  // The block ends at the cursor's row and reaches upward. With 2 rows from row 5, rows 4 and 5 go
  // up to 3 and 4, R3 drops to row 5 and the cursor follows its row to 4.
  const Caso casi[] = {
      // Rows 3-5 go to 4-6: row 6 comes up to row 3.
      {"3 rows down from row 5", 5, 3, true, {"R1", "R2", "R6", "R3", "R4", "R5", "R7"}, 6},
      // Row 1 cannot move: rows 1 and 2 change places.
      {"3 rows up from row 2", 2, 3, false, {"R2", "R1", "R3", "R4", "R5", "R6", "R7"}, 1},
      {"2 rows up from row 5", 5, 2, false, {"R1", "R2", "R4", "R5", "R3", "R6", "R7"}, 4},
      {"1 row down from row 1", 1, 1, true, {"R2", "R1", "R3", "R4", "R5", "R6", "R7"}, 2},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ApriDettaglio(TipoDocFattura);
    Righe({"R1", "R2", "R3", "R4", "R5", "R6", "R7"});
    TFormMfat3& f = FinestraDettaglio();
    f.SpinEdit_Righe->setValue(c.blocco);
    G().setCurrentCell(c.riga, ColCodice());
    // Qt ignores click() on a disabled button, and a button in a disabled window counts as
    // disabled, so both are enabled before the click.
    f.setEnabled(true);
    (c.giu ? f.Button_Giu : f.Button_Su)->setEnabled(true);
    (c.giu ? f.Button_Giu : f.Button_Su)->click();
    EXPECT_EQ(Codici(7), c.attese);
    EXPECT_EQ(G().currentRow(), c.cursore);
    // The second case ends on row 1, where nothing can move further up, so the button must have
    // been turned off by the move itself.
    EXPECT_EQ(f.Button_Su->isEnabled(), c.cursore > 1);
    EXPECT_TRUE(f.Button_Giu->isEnabled());
    EXPECT_TRUE(DettaglioModificato);
  }
}

TEST_F(OperazioniGriglia, DeletingRowsWithAnEqualCellIgnoresCaseAndBlanks) {
  Righe({"A", "B", "C", "D"});
  // The cell under the cursor, "pz" on row 1, is the criterion. Rows 1, 2 and 4 match it once case
  // and outer blanks are ignored, so only C with "kg" is left and the message counts 3.
  const QString unita[] = {"pz", "PZ ", "kg", " Pz"};
  for (int r = 1; r <= 4; ++r) G().ImpostaCella(ColUnita(), r, unita[r - 1]);
  G().setCurrentCell(1, ColUnita());
  Esegui("MenuCancellaRigheCon");
  EXPECT_EQ(Codici(2), (QStringList{"C", ""}));
  EXPECT_EQ(C(ColUnita(), 1), QStringLiteral("kg"));
  EXPECT_TRUE(test::Porta().testiMostrati().contains(QStringLiteral("Cancellate 3 righe")));
  EXPECT_TRUE(DettaglioModificato);
}

TEST_F(OperazioniGriglia, DeletingRowsWithAnEmptyCellCountsOnlyRowsThatHeldData) {
  // The unit is empty on two of the three rows; the empty rows below the document are not
  // counted as deleted.
  Righe({"A", "B", "C"});
  G().ImpostaCella(ColUnita(), 2, QStringLiteral("PZ"));
  // The cursor stands on an empty unit, so emptiness is the criterion: rows 1 and 3 go and B comes
  // up to row 1.
  G().setCurrentCell(1, ColUnita());
  Esegui("MenuCancellaRigheCon");
  EXPECT_EQ(Codici(2), (QStringList{"B", ""}));
  EXPECT_TRUE(test::Porta().testiMostrati().contains(QStringLiteral("Cancellate 2 righe")));
}

TEST_F(OperazioniGriglia, DeletingTheEmptyRowsClosesTheGaps) {
  Righe({"A", "", "B", "", "C"});
  Esegui("MenuEliminaVuote");
  EXPECT_EQ(Codici(4), (QStringList{"A", "B", "C", ""}));
  EXPECT_EQ(ContaRighe(), 3);
  EXPECT_TRUE(DettaglioModificato);
}

TEST_F(OperazioniGriglia, SortingByANumericColumnComparesNumbers) {
  Righe({"A", "B", "C"});
  // These prices tell the two orders apart: as text they would sort 10,00, 100,00, 9,00 (A, C, B),
  // as numbers 9, 10, 100 (B, A, C).
  G().ImpostaCella(ColPrezzo(), 1, QStringLiteral("10,00"));
  G().ImpostaCella(ColPrezzo(), 2, QStringLiteral("9,00"));
  G().ImpostaCella(ColPrezzo(), 3, QStringLiteral("100,00"));
  // The handler answers the sort window in place of the person. It has to be in place before the
  // entry runs, because the window opens inside that call.
  test::Porta().gestori[QStringLiteral("TFormTabOrd")] = [](QDialog& d) {
    EXPECT_TRUE(d.windowTitle().contains(QStringLiteral("Ordina ")));
    static_cast<TFormTabOrd&>(d).BitBtn1->click();
    // If the button did not close the window as accepted, it is closed so here, and the command
    // can go on to sort.
    if (d.isVisible() || d.result() != QDialog::Accepted) d.done(QDialog::Accepted);
  };
  G().setCurrentCell(1, ColPrezzo());
  Esegui("MenuOrdina");
  EXPECT_EQ(Codici(3), (QStringList{"B", "A", "C"}));
}

TEST_F(OperazioniGriglia, FindAsksThePhraseAndFindNextGoesOn) {
  Righe({"A", "B", "C"});
  G().ImpostaCella(ColDescrizione(), 3, QStringLiteral("Vite zincata"));
  G().ImpostaCella(ColDescrizione(), 1, QStringLiteral("Vite nera"));
  // The phrase is typed in lower case while the cells begin with a capital: the search must ignore
  // case.
  test::Porta().gestori[QStringLiteral("TFormLeggiStr")] = [](QDialog& d) {
    test::Scrivi(d, QStringLiteral("Edit1"), QStringLiteral("vite"));
    d.accept();
  };
  G().setCurrentCell(1, ColCodice());
  Esegui("MenuTrovaTesto");
  // The search includes the cursor's own row: it starts on the code of row 1 and stops at the
  // description beside it.
  EXPECT_EQ(G().currentRow(), 1);
  EXPECT_EQ(G().currentColumn(), ColDescrizione());
  QAction* succ = FinestraDettaglio().Voce(QStringLiteral("MenuTrovaSucc"));
  EXPECT_TRUE(succ->isEnabled());
  Esegui("MenuTrovaSucc");
  EXPECT_EQ(G().currentRow(), 3);
  // Nothing matches after row 3, and the search does not start again from the top: it turns its
  // own entry off.
  Esegui("MenuTrovaSucc");
  EXPECT_FALSE(succ->isEnabled());
}

TEST_F(OperazioniGriglia, ACategoryBoxWritesTheCategoryIntoTheCurrentRow) {
  // The first index is the kind of category and the second its number. The cell later shows
  // number, dash and name, as in "4-Ferramenta".
  TabellaCategorie[6][4] = QStringLiteral("Ferramenta");
  TabellaCategorie[3][12] = QStringLiteral("Bulloni");
  ++ContatoreCategorie;  // the categories changed: the boxes are filled again
  AggiornaColonneCategorie();
  Righe({"A", "B"});
  G().setCurrentCell(2, ColCodice());
  TFormMfat3& f = FinestraDettaglio();
  struct Caso {
    int box;
    int numero;
    QString cella;
  };
  // Boxes 1 and 2 hold categories of kinds 6 and 3.
  const Caso casi[] = {{1, 4, "4-Ferramenta"}, {2, 12, "12-Bulloni"}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.box);
    QComboBox& box = *f.ComboBox_Cat[c.box];
    // The item is looked up by the number its text begins with, since its position in the box is
    // not fixed. If none matches, -1 remains and the assertion below stops the test.
    int voce = -1;
    for (int i = 0; i < box.count(); ++i)
      if (NumeroIniziale(box.itemText(i)) == c.numero) voce = i;
    ASSERT_GE(voce, 0);
    box.setCurrentIndex(voce);
    // The argument picks the box and its column; the row is the grid's current one, 2, so row 1
    // must stay blank.
    ApplicaCodiceProdotto(c.box);
    EXPECT_EQ(C(ColCategoria(c.box), 2), c.cella);
    EXPECT_TRUE(C(ColCategoria(c.box), 1).isEmpty());
  }
  EXPECT_TRUE(DettaglioModificato);
}

TEST_F(OperazioniGriglia, ACategoryBoxWithAnUnknownNumberChangesNothing) {
  Righe({"A"});
  G().setCurrentCell(1, ColCodice());
  QComboBox& box = *FinestraDettaglio().ComboBox_Cat[1];
  // Only an editable box accepts a text that is not among its items, which is how an unknown
  // number gets in.
  box.setEditable(true);
  box.setEditText(QStringLiteral("77 Inesistente"));
  ApplicaCodiceProdotto(1);
  EXPECT_TRUE(C(ColCategoria(1), 1).isEmpty());
  // Writing cells through Righe does not set the flag, so a true value here could come only from
  // the refused category.
  EXPECT_FALSE(DettaglioModificato);
}

TEST_F(OperazioniGriglia, DescriptionBeyondTheLineWidth) {
  Righe({"A"});
  G().ImpostaCella(ColDescrizione(), 1, QString(20, QLatin1Char('x')));
  // Only a text longer than the width is beyond it: 20 characters exceed 19 but fit 20.
  LarghezzaDescrizione = 19;
  EXPECT_TRUE(DescrizioneOltreLarghezza(1));
  LarghezzaDescrizione = 20;
  EXPECT_FALSE(DescrizioneOltreLarghezza(1));
  // A width of 15 or less is no limit.
  G().ImpostaCella(ColDescrizione(), 1, QString(16, QLatin1Char('x')));
  // The 16 characters would exceed 15 if that width counted as a limit, so the false result comes
  // from the rule alone.
  LarghezzaDescrizione = 15;
  EXPECT_FALSE(DescrizioneOltreLarghezza(1));
}

// --- Multiple insertion.

TEST(InserimentoMultiplo, ValuesOfEachMode) {
  struct Caso {
    const char* nome;
    QStringList righe;
    int modo;
    // The second text has two uses: the suffix in the prefix and suffix mode, the word separator
    // in the first and last word modes, where an empty one means a blank.
    QString prefisso, secondo;
    QString attesi;
  };
  // Each line becomes one field closed by a bar, which is why a bar inside a line has to be
  // replaced. The separator "/x" still splits at the slash, so "L/12/B" gives "B". Outer blanks go
  // after the suffix is added: "ART-" + "12" + " pz " gives "ART-12 pz".
  const Caso casi[] = {
      {"all, trimmed", {"  ABC 12 \t"}, InsTutto, "", "", "ABC 12|"},
      {"first word, blank separator", {"ABC 12", "ABC"}, InsPrimaParola, "", "", "ABC|ABC|"},
      {"first word, own separator", {"AB-C-12"}, InsPrimaParola, "", "-", "AB|"},
      {"last word", {"ABC 12"}, InsUltimaParola, "", "", "12|"},
      // A one-word line is taken whole, as the first word takes it.
      {"last word of a one-word line", {"ABC"}, InsUltimaParola, "", "", "ABC|"},
      {"last word, own separator", {"L/12/B"}, InsUltimaParola, "", "/x", "B|"},
      {"prefix and suffix", {"12"}, InsPrefissoSuffisso, "ART-", " pz ", "ART-12 pz|"},
      {"numbers only", {"L.12/B"}, InsSoloNumeri, "", "", "12|"},
      {"an empty line gives an empty field", {"A", "", "B"}, InsTutto, "", "", "A||B|"},
      {"a bar becomes a blank", {"A|B"}, InsTutto, "", "", "A B|"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(ValoriInserimentoMultiplo(c.righe, c.modo, c.prefisso, c.secondo), c.attesi);
  }
}

TEST_F(OperazioniGriglia, MultipleInsertionFillsTheColumnFromTheCurrentRow) {
  Righe({"A", "B", "C", "D"});
  InsColonneRiga = 103;
  test::Porta().gestori[QStringLiteral("FormInsCol")] = [](QDialog& d) {
    auto& f = static_cast<TFormInsCol&>(d);
    // The remembered choice 103: "Prefisso e/o Suffisso" with the delete-zero box ticked.
    EXPECT_TRUE(f.RadioButton_Modo[InsPrefissoSuffisso]->isChecked());
    EXPECT_TRUE(f.CheckBox_EliminaZero->isChecked());
    // isHidden() reads the panel's own setting, whereas isVisible() would also depend on the
    // widgets around it.
    EXPECT_FALSE(f.Panel_EliminaZero->isHidden());
    EXPECT_EQ(f.Label_Suffisso->text(), QStringLiteral("Suffisso"));
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("Inserimento Multiplo sulla Colonna \"") +
                                         G().Cella(ColQuantita(), 0) + QLatin1Char('"')));
    // Changing the mode must relabel the boxes at once: the prefix label goes away and the suffix
    // label now names the separator.
    f.RadioButton_Modo[InsUltimaParola]->setChecked(true);
    EXPECT_TRUE(f.Label_Prefisso->isHidden());
    EXPECT_EQ(f.Label_Suffisso->text(), QStringLiteral("Carattere separatore parole"));
    // Unticked, so that the row given a zero quantity is not to be deleted.
    f.CheckBox_EliminaZero->setChecked(false);
    // The last words are 5, 7 and 0; "7" is a single word and is taken whole. They go into rows 2,
    // 3 and 4, starting at the cursor, and row 1 stays empty.
    f.Memo1->setPlainText(QStringLiteral("pezzi 5\n7\nscatole 0\n"));
    f.BitBtn_OK->click();
  };
  G().setCurrentCell(2, ColQuantita());
  Esegui("MenuInserisciMultiplo");
  EXPECT_EQ(C(ColQuantita(), 1), QString());
  EXPECT_EQ(C(ColQuantita(), 2), QStringLiteral("5"));
  EXPECT_EQ(C(ColQuantita(), 3), QStringLiteral("7"));
  // A zero quantity is shown blank once committed.
  EXPECT_TRUE(C(ColQuantita(), 4).isEmpty());
  // The ticked box adds 100 to the remembered mode, as in 103; with the box unticked the mode is
  // stored alone.
  EXPECT_EQ(InsColonneRiga, InsUltimaParola);
  EXPECT_TRUE(DettaglioModificato);
}

TEST_F(OperazioniGriglia, MultipleInsertionCancelledWritesNothingButRemembersTheChoice) {
  Righe({"A"});
  InsColonneRiga = 1;
  test::Porta().gestori[QStringLiteral("FormInsCol")] = [](QDialog& d) {
    auto& f = static_cast<TFormInsCol&>(d);
    // Only the quantity column offers to delete the rows left with quantity zero.
    EXPECT_TRUE(f.Panel_EliminaZero->isHidden());
    f.RadioButton_Modo[InsSoloNumeri]->setChecked(true);
    f.Memo1->setPlainText(QStringLiteral("X"));
    f.BitBtn_Annulla->click();
  };
  G().setCurrentCell(1, ColDescrizione());
  Esegui("MenuInserisciMultiplo");
  EXPECT_EQ(C(ColDescrizione(), 1), QStringLiteral("DA"));
  // The mode is remembered even though the window was cancelled, while the "X" typed in it reached
  // no cell.
  EXPECT_EQ(InsColonneRiga, InsSoloNumeri);
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

class DatiNonValorizzati : public test::DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    // Each pair is a field number and its text. As the test below reads them back, 1 is the code,
    // 3 the description, 4 the unit, 5 the VAT rate and 6 the price.
    CreaArticoli({{{1, "K001"}, {3, "Chiave inglese"}, {4, "PZ"}, {5, "22"}, {6, "7,50"}}});
    // The base class opened the editor before the article existed, so it is prepared again with
    // the article in the registry.
    ApriDettaglio(TipoDocFattura);
  }
};

// "Dati dettaglio non valorizzati": a row with only its code gets the article's description,
// unit, price and VAT; a typed description stays.
TEST_F(DatiNonValorizzati, RigheCompletateDallAnagrafica) {
  // The codes are written without pressing Enter, so the rows still lack the article's data when
  // the command runs.
  G().ImpostaCella(ColCodice(), 1, QStringLiteral("K001"));
  G().ImpostaCella(ColCodice(), 2, QStringLiteral("K001"));
  G().ImpostaCella(ColDescrizione(), 2, QStringLiteral("Chiave da 12"));
  FinestraDettaglio().Voce(QStringLiteral("MenuNonValorizzati"))->trigger();
  EXPECT_EQ(C(ColDescrizione(), 1), QStringLiteral("Chiave inglese"));
  EXPECT_EQ(C(ColUnita(), 1), QStringLiteral("PZ"));
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("7,50"));
  EXPECT_EQ(C(ColIva(), 1), QStringLiteral("22"));
  EXPECT_EQ(C(ColDescrizione(), 2), QStringLiteral("Chiave da 12"));
  // Whatever the command told the person is not part of this check and is dropped.
  porta().messaggi.clear();
}

}  // namespace
}  // namespace qo
