// The bulk edit of a grid column and the choice of a table file with its preview.

#include "registry/tables/column_bulk_edit.h"
#include "foundation/globals.h"
#include "platform/file_io.h"
#include "platform/radio_group.h"
#include "registry/tables/column_bulk_edit_window.h"
#include "registry/tables/table_chooser.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;

// A grid of one data column with the given cells from row 1.
std::unique_ptr<platform::Griglia> ColonnaCelle(const QStringList& celle) {
  // The arguments after the name are columns and rows: one heading column and one data column, and
  // one row more than there are cells. The grid has no parent, so the unique_ptr alone owns it.
  auto g = std::make_unique<platform::Griglia>(nullptr, "Griglia", 2, int(celle.size()) + 1, 1, 1);
  g->ImpostaCella(1, 0, QStringLiteral("Prezzo"));
  for (int r = 0; r < celle.size(); ++r) g->ImpostaCella(1, r + 1, celle[r]);
  return g;
}

// Reads the data column back from row 1, skipping the heading, so the result compares directly
// with the list given to ColonnaCelle.
QStringList Celle(const platform::Griglia& g) {
  QStringList c;
  for (int r = 1; r < g.rowCount(); ++r) c << g.Cella(1, r);
  return c;
}

// Adds nothing to the environment, but the tests need its porta() to answer questions, drive
// dialogs and read the messages shown.
class ModificaColonnaTest : public test::AmbienteTest {};

TEST_F(ModificaColonnaTest, OgniOperazioneSulleCelle) {
  // testo says whether the column holds text, and codice is the number code handed to the edit.
  // With 12 the expected results carry two decimals. Each case changes only the parameters it
  // needs and leaves the rest at their defaults.
  struct Caso {
    const char* nome;
    bool testo;
    int codice;
    QStringList prima;
    std::function<void(ParametriModificaColonna&)> imposta;
    QStringList dopo;
  };
  const std::vector<Caso> casi = {
      {"percentuale",
       false,
       12,
       {"100,00", "", "50"},
       [](auto& p) {
         // The percentage is added to the cell: 100 becomes 110,00 and 50 becomes 55,00. The empty
         // cell stays empty and is not treated as zero.
         p.operazione = ModificaNumero;
         p.operatore = u'%';
         p.numero = QStringLiteral("10");
       },
       {"110,00", "", "55,00"}},
      {"percentuale per difetto",
       false,
       12,
       {"100"},
       [](auto& p) {
         // 100 plus 33,333 percent is 133,333, which becomes 133,33 at two decimals.
         p.operazione = ModificaNumero;
         p.operatore = u'%';
         p.numero = QStringLiteral("33,333");
         p.direzione = 2;
       },
       {"133,33"}},
      {"divisione",
       false,
       12,
       {"10"},
       [](auto& p) {
         p.operazione = ModificaNumero;
         p.operatore = u'/';
         p.numero = QStringLiteral("4");
       },
       {"2,50"}},
      {"da 5 a 7 solo dove vale 5",
       false,
       1,
       {"5", "5,0", "6", "15"},
       [](auto& p) {
         // In a numeric column cells are compared by value, so "5,0" matches 5 too. The whole cell
         // has to match, so "15" is left alone.
         p.operazione = ModificaDaA;
         p.vecchioValore = QStringLiteral("5");
         p.nuovoValore = QStringLiteral("7");
       },
       {"7", "7", "6", "15"}},
      {"da qualsiasi a testo",
       true,
       0,
       {"a", " b ", "a"},
       [](auto& p) {
         // In a text column the spaces around the cell are ignored: " b " matches "b" and is
         // replaced whole, spaces included.
         p.operazione = ModificaDaA;
         p.vecchioValore = QStringLiteral("b");
         p.nuovoValore = QStringLiteral("x");
       },
       {"a", "x", "a"}},
      {"progressivo con prefisso",
       true,
       0,
       {"alfa", "beta"},
       [](auto& p) {
         // Start 1 and step 2 give 1 and 3, padded with zeros to three digits. numeroPrima puts
         // the number before the old text, with the separator in between.
         p.operazione = Progressivo;
         p.inizio = 1;
         p.incremento = 2;
         p.lunghezzaMinima = 3;
         p.separatore = QStringLiteral("-");
         p.numeroPrima = true;
       },
       {"001-alfa", "003-beta"}},
      {"progressivo che sostituisce",
       true,
       0,
       {"alfa", "beta"},
       [](auto& p) {
         // The step is not set, so this case also fixes its default of 1: 9, then 10. The old text
         // is discarded.
         p.operazione = Progressivo;
         p.inizio = 9;
         p.sostituisciCella = true;
       },
       {"9", "10"}},
      {"sostituisci",
       true,
       0,
       {"via roma via"},
       [](auto& p) {
         // Unlike ModificaDaA, this replaces the text wherever it occurs inside the cell, here
         // twice.
         p.operazione = Sostituisci;
         p.vecchioValore = QStringLiteral("via");
         p.nuovoValore = QStringLiteral("V.");
       },
       {"V. roma V."}},
      {"prefisso e suffisso",
       true,
       0,
       {"x"},
       [](auto& p) {
         p.operazione = AggiungiSuffisso;
         p.suffisso = QStringLiteral("!");
       },
       {"x!"}},
      {"arrotondare",
       false,
       0,
       {"3,14159", "abc"},
       [](auto& p) {
         // Rounding uses its own code and not that of the column, which is 0 here. A cell that is
         // not a number ends up empty.
         p.operazione = Arrotondare;
         p.codiceArrotondamento = 12;
       },
       {"3,14", ""}},
      {"assegna",
       true,
       0,
       {"a", ""},
       [](auto& p) {
         // Empty cells are filled as well, whereas the percentage case leaves them empty.
         p.operazione = AssegnaValore;
         p.nuovoValore = QStringLiteral("z");
       },
       {"z", "z"}},
      {"solo la parola 2",
       true,
       0,
       {"Mario Rossi Via", "Uno"},
       [](auto& p) {
         // Takes the second word. A cell with a single word has none and becomes empty.
         p.operazione = PrendereParte;
         p.modoParte = 3;
         p.n = 2;
       },
       {"Rossi", ""}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    auto g = ColonnaCelle(c.prima);
    // Fresh parameters for each case, so that no setting carries over from the one before.
    ParametriModificaColonna p;
    c.imposta(p);
    // Follows the order of real use: the parameters are checked first, then applied. The assertion
    // stops the test before an edit runs with rejected parameters.
    ASSERT_TRUE(ControllaParametriColonna(p));
    bool errati = false;
    // The row limits are inclusive: row 1 to the last row, with the heading left out.
    EXPECT_TRUE(ApplicaModificaColonna(*g, 1, c.testo, c.codice, 1, g->rowCount() - 1, p, errati));
    EXPECT_EQ(Celle(*g), c.dopo);
  }
}

// The second argument is the mode and the third a count or position starting from 1. Mode 0 takes
// the first n characters and mode 1 everything from character n. Mode 2 takes the first n words,
// mode 3 only word n, and mode 4 everything from word n on.
TEST(ModificaColonnaParti, PartiDiUnTesto) {
  const QString t = QStringLiteral("Mario Rossi Via Roma");
  EXPECT_EQ(PrendiParteTesto(t, 0, 5, QString()), QStringLiteral("Mario"));
  // The R of Rossi is character 7, after the five letters of Mario and a space.
  EXPECT_EQ(PrendiParteTesto(t, 1, 7, QString()), QStringLiteral("Rossi Via Roma"));
  EXPECT_EQ(PrendiParteTesto(t, 2, 2, QString()), QStringLiteral("Mario Rossi"));
  EXPECT_EQ(PrendiParteTesto(t, 4, 3, QString()), QStringLiteral("Via Roma"));
  // A given separator splits the text in place of the space, which an empty one stands for.
  EXPECT_EQ(PrendiParteTesto(QStringLiteral("a;b;c"), 3, 3, QStringLiteral(";")),
            QStringLiteral("c"));
  // The text has four words, so asking for the ninth gives an empty text and no error.
  EXPECT_EQ(PrendiParteTesto(t, 3, 9, QString()), QString());
}

TEST_F(ModificaColonnaTest, IControlliDeiParametri) {
  const struct {
    QChar operatore;
    const char* numero;
    bool valido;
    const char* messaggio;
  } casi[] = {
      {u'%', "abc", false, "Errore: Valore % errato"},
      {u'/', "0", false, "Errore: Divisione per zero"},
      {u'?', "2", false, "Errore: Operazione non valida"},
      {u'+', "2", true, ""},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.messaggio);
    // Clearing first makes value(0) the message of this case. It also gives an empty text when
    // nothing was shown, where at(0) would fail.
    porta().messaggi.clear();
    ParametriModificaColonna p;
    p.operazione = ModificaNumero;
    p.operatore = c.operatore;
    p.numero = QString::fromUtf8(c.numero);
    EXPECT_EQ(ControllaParametriColonna(p), c.valido);
    if (*c.messaggio) EXPECT_EQ(porta().testiMostrati().value(0), QString::fromUtf8(c.messaggio));
  }
  // A multiplier of zero is asked: no stops the edit.
  ParametriModificaColonna p;
  p.operazione = ModificaNumero;
  p.operatore = u'*';
  p.numero = QStringLiteral("0");
  // The answer has to be queued before the call, because the question is asked inside it.
  porta().Rispondi(2);
  EXPECT_FALSE(ControllaParametriColonna(p));
  // Operation 1 with a value that is not a number stops before any cell changes.
  auto g = ColonnaCelle({QStringLiteral("5")});
  // Reassigning the parameters drops the multiplication settings from the previous check.
  p = ParametriModificaColonna();
  p.operazione = ModificaDaA;
  p.vecchioValore = QStringLiteral("cinque");
  p.nuovoValore = QStringLiteral("7");
  bool errati = false;
  porta().messaggi.clear();
  // Whether the two values must be numbers depends on the kind of column, which is passed to this
  // call and not to ControllaParametriColonna. That is why the error is raised here.
  EXPECT_FALSE(ApplicaModificaColonna(*g, 1, false, 1, 1, 1, p, errati));
  EXPECT_EQ(Celle(*g), QStringList{QStringLiteral("5")});
  EXPECT_EQ(porta().testiMostrati(), QStringList{QStringLiteral("Errore: Valori da..a errati")});
}

TEST_F(ModificaColonnaTest, LaFinestraModificaLaColonnaCorrente) {
  auto g = ColonnaCelle({QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                         QStringLiteral("40"), QStringLiteral("50")});
  // Row 2, column 1: the current row becomes the first row proposed by the dialog, and the last
  // row of the grid is the proposed end.
  g->setCurrentCell(2, 1);
  // The handler is looked up by the dialog's name and plays the user, so it must be registered
  // before the call that opens the dialog. Assigning the same key again replaces it.
  porta().gestori[QStringLiteral("TFormModCol")] = [](QDialog& d) {
    auto& f = static_cast<TFormModCol&>(d);
    EXPECT_EQ(f.GroupBox1->title(), QStringLiteral("Modifica della colonna -> Prezzo "));
    EXPECT_TRUE(f.RadioButton[Sostituisci]->isChecked());
    EXPECT_FALSE(f.RadioButton[ModificaNumero]->isHidden());
    EXPECT_EQ(f.SpinEdit_Da->value(), 2);
    EXPECT_EQ(f.SpinEdit_A->value(), 5);
    f.RadioButton[ModificaNumero]->setChecked(true);
    // isVisibleTo checks visibility relative to the dialog, so the result does not depend on the
    // dialog itself being on screen.
    EXPECT_TRUE(f.Edit_Numero->isVisibleTo(&f));
    EXPECT_FALSE(f.Edit_Prefisso->isVisibleTo(&f));
    f.ComboBox_Operatore->setCurrentIndex(3);  // +
    f.Edit_Numero->setText(QStringLiteral("1"));
    // With this box cleared only the chosen rows are edited: 20 and 30 become 21 and 31, and the
    // other three stay.
    f.CheckBox_Tutte->setChecked(false);
    f.SpinEdit_Da->setValue(2);
    f.SpinEdit_A->setValue(3);
    Clicca(f, QStringLiteral("BitBtn1"));
  };
  // No column is marked as text yet, so column 1 counts as numeric and the numeric operation is
  // offered.
  ColonneTesto testi;
  EXPECT_TRUE(ModificaRapidaColonna(*g, 1, 5, testi));
  EXPECT_EQ(Celle(*g), (QStringList{"10", "21", "31", "40", "50"}));
  // The operation and the number are remembered; "da riga" 5 and "a riga" 3 change nothing.
  porta().gestori[QStringLiteral("TFormModCol")] = [](QDialog& d) {
    auto& f = static_cast<TFormModCol&>(d);
    EXPECT_TRUE(f.RadioButton[ModificaNumero]->isChecked());
    EXPECT_EQ(f.Edit_Numero->text(), QStringLiteral("1"));
    f.CheckBox_Tutte->setChecked(false);
    f.SpinEdit_Da->setValue(5);
    f.SpinEdit_A->setValue(3);
    Clicca(f, QStringLiteral("BitBtn1"));
  };
  // A reversed range still returns true, because the dialog was confirmed. True therefore does not
  // mean that a cell changed.
  EXPECT_TRUE(ModificaRapidaColonna(*g, 1, 5, testi));
  EXPECT_EQ(Celle(*g), (QStringList{"10", "21", "31", "40", "50"}));
  // A text column has no "Modifica"; the remembered numeric operation gives way to "Sostituisci".
  testi.set(1);
  porta().gestori[QStringLiteral("TFormModCol")] = [](QDialog& d) {
    auto& f = static_cast<TFormModCol&>(d);
    EXPECT_TRUE(f.RadioButton[ModificaNumero]->isHidden());
    EXPECT_TRUE(f.RadioButton[Sostituisci]->isChecked());
    Clicca(f, QStringLiteral("BitBtn2"));
  };
  EXPECT_FALSE(ModificaRapidaColonna(*g, 1, 5, testi));
}

// Prepares a folder with two tables and one file of another type. The different case of the names
// lets the test check both the filter by extension and the order of the list.
class SceltaTabellaTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // The tables go into a subfolder of their own, so the dialog lists only the files made here.
    DirArchivi = DirDati + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    ASSERT_TRUE(platform::SalvaRigheTesto(DirArchivi + QStringLiteral("/Beta.tab"),
                                          {QStringLiteral("B1"), QStringLiteral("commento b")}));
    ASSERT_TRUE(
        platform::SalvaRigheTesto(DirArchivi + QStringLiteral("/alfa.tab"),
                                  {QStringLiteral(" a1 "), QString(), QStringLiteral("a2")}));
    ASSERT_TRUE(platform::SalvaRigheTesto(DirArchivi + QStringLiteral("/altro.txt"), {}));
  }
};

TEST_F(SceltaTabellaTest, LAnteprimaEIlNomeScelto) {
  porta().gestori[QStringLiteral("TFormLeggiTab")] = [](QDialog& d) {
    auto& f = static_cast<TFormLeggiTab&>(d);
    // altro.txt is left out. alfa comes before Beta although a capital B sorts first by character
    // code, so case is ignored.
    ASSERT_EQ(f.ListBox1->count(), 2);
    EXPECT_EQ(f.ListBox1->item(0)->text(), QStringLiteral("alfa"));
    // The current table is previewed: the rows as they are.
    EXPECT_EQ(f.GroupBox1->title(), QStringLiteral(" Anteprima: alfa "));
    EXPECT_EQ(f.StringGrid1->Cella(0, 1), QStringLiteral(" a1 "));
    // A table row takes two lines of the file, so "a2", the third line, starts row 2. The empty
    // second line belongs to row 1.
    EXPECT_EQ(f.StringGrid1->Cella(0, 2), QStringLiteral("a2"));
    // Without the preview a click changes the choice only.
    f.CheckBox1->setChecked(false);
    // The preview still shows alfa while the choice moves to Beta. The result must follow the
    // choice and not the preview.
    f.ListBox1->setCurrentRow(1);
    EXPECT_EQ(f.GroupBox1->title(), QStringLiteral(" Anteprima: alfa "));
    Clicca(f, QStringLiteral("BitBtn1"));
  };
  ASSERT_TRUE(ScegliTabellaDaElenco(QStringLiteral("File tabella da copiare"),
                                    DirArchivi + QStringLiteral("/alfa.tab"),
                                    QStringLiteral("tab")));
  // The path is put together from the folder, the chosen item and the extension in capitals, so
  // its case differs from that of the file created in SetUp.
  EXPECT_EQ(TabellaSceltaElenco, DirArchivi + QStringLiteral("/Beta.TAB"));
  porta().gestori[QStringLiteral("TFormLeggiTab")] = [](QDialog& d) {
    Clicca(d, QStringLiteral("BitBtn2"));
  };
  // The starting table may be a bare name without a folder. Closing with BitBtn2 returns false.
  EXPECT_FALSE(
      ScegliTabellaDaElenco(QStringLiteral("x"), QStringLiteral("alfa"), QStringLiteral("tab")));
}

}  // namespace
}  // namespace qo
