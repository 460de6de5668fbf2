/*
 * Checks the helpers that fill and read lists, combos, radio groups and date pickers, and the
 * dialog that sorts a grid. Each test builds small widgets, calls a helper and compares the
 * visible result, while dialogs and questions are answered through handlers and replies registered
 * beforehand in porta(). Several helpers take their data from globals: the category names, the
 * names of the additional columns and the working date. A test sets these before the call, and
 * OrdinaGriglia reports through the global OrdinamentoGrigliaFatto whether it sorted.
 */
#include "registry/tables/control_helpers.h"

#include "documents/store/document_records.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"
#include "platform/radio_group.h"
#include "registry/windows/categories.h"
#include "registry/windows/grid_sort_window.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

namespace qo {
namespace {

using test::Clicca;

// Shared by all the tests below. It loads the categories anew each time, because the combo test
// writes names straight into the global tables.
class AiutiControlli : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    CaricaCategorie(false);
  }
  static void Voci(QListWidget& lista, int n) {
    for (int i = 0; i < n; ++i) lista.addItem(QString::number(i));
  }
};

TEST_F(AiutiControlli, CheckListsFromAndToStringsOfSAndN) {
  QListWidget lista;
  Voci(lista, 4);
  // With an empty string this setter checks every item, while ImpostaSpunteLista3 below unchecks
  // them all. The two are not interchangeable when no setting has been stored yet.
  ImpostaSpunteLista(lista, QString());
  EXPECT_EQ(LeggiSpunteLista(lista), QStringLiteral("SSSS"));
  EXPECT_TRUE(TutteSpuntate(lista));
  ImpostaSpunteLista3(lista, QString());
  EXPECT_EQ(LeggiSpunteLista(lista), QStringLiteral("NNNN"));
  ImpostaSpunteLista(lista, QStringLiteral("SN"));  // shorter: the others unchecked
  EXPECT_EQ(LeggiSpunteLista2(lista), QStringLiteral("SNNN"));
  EXPECT_EQ(ContaSpunte(lista), 1);
  // This is not a flip of each item: SNNN becomes NNNN, not NSSS.
  InvertiSpunteLista(lista);
  EXPECT_EQ(LeggiSpunteLista(lista), QStringLiteral("NNNN"));
  SpuntaTuttiLista(lista, true);
  EXPECT_EQ(ContaSpunte(lista), 4);
  QListWidget vuota;
  // An empty list counts as fully checked, so a caller that treats "all" as "no filter" needs no
  // special case for it.
  EXPECT_TRUE(TutteSpuntate(vuota));
  QCheckBox casella;
  casella.setChecked(true);
  casella.hide();
  // A checked box that is hidden does not count as active, so an option the user cannot see has no
  // effect.
  EXPECT_FALSE(SpuntaAttiva(casella));
}

TEST_F(AiutiControlli, SeriesRadioGroupFitsItsHeightAndColumns) {
  struct Caso {
    int serie;
    int altezza;
    int colonne;
  };
  // 200 div 18 - 1 = 10 rows: 3 series shrink the group to 19 x 4 = 76 in one column; 12 series
  // keep the height and take two columns.
  for (const Caso& caso : {Caso{3, 76, 1}, Caso{12, 200, 2}}) {
    SCOPED_TRACE(caso.serie);
    QStringList nomi;
    for (int n = 0; n < caso.serie; ++n) nomi << QStringLiteral("Serie ") + QChar('A' + n);
    platform::GruppoRadio gruppo(nullptr, "RadioGroup1", QStringLiteral(" Serie "));
    // The height is fixed before the call, so the twelve-series case can show that it stays at 200
    // while the three-series case shows it shrinking.
    gruppo.setFixedHeight(200);
    RiempiRadioBollettari(gruppo, nomi, 200, true);
    EXPECT_EQ(gruppo.Conta(), caso.serie);
    EXPECT_EQ(gruppo.height(), caso.altezza);
    EXPECT_EQ(gruppo.Colonne(), caso.colonne);
  }
}

// The check list of series is shown only for more than one series, with the given current
// series checked when it lies within 0..11 and within the items.
TEST_F(AiutiControlli, SeriesCheckListShowsTheGivenSeriesWithTheCurrentOneChecked) {
  struct Caso {
    const char* nome;
    QStringList nomi;
    int corrente;
    bool visibile;
    QString spunte;
  };
  const QStringList tre = {QStringLiteral("Negozio"), QStringLiteral("Sede"),
                           QStringLiteral("Bollettario C")};
  const Caso casi[] = {
      {"una sola serie", {QStringLiteral("Bollettario A")}, 0, false, QString()},
      {"la seconda di tre", tre, 1, true, QStringLiteral("NSN")},
      {"fuori dall'elenco", tre, 5, true, QStringLiteral("NNN")},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    // The three widgets live on the stack, parent first. They are destroyed in reverse order, so
    // each child leaves its parent before the parent would delete it.
    QWidget finestra;
    QGroupBox riquadro(&finestra);
    QListWidget lista(&riquadro);
    // The window must be shown first: isVisible is false for a child as long as its parent is
    // hidden, whatever the helper does.
    finestra.show();
    MostraListaBollettari(riquadro, lista, caso.nomi, caso.corrente);
    EXPECT_EQ(riquadro.isVisible(), caso.visibile);
    // For a single series only the hidden state matters, so the contents of the list are not
    // checked.
    if (!caso.visibile) continue;
    ASSERT_EQ(lista.count(), caso.nomi.size());
    EXPECT_EQ(lista.item(1)->text(), QStringLiteral("Sede"));
    EXPECT_EQ(LeggiSpunteLista(lista), caso.spunte);
  }
}

TEST_F(AiutiControlli, CombosFromTheProgramsLists) {
  // Number 2 has a plain name and number 4 one that starts with an asterisk. The first fill
  // expects only the plain one, shown with its number padded to two digits.
  TabellaCategorie[0][2] = QStringLiteral("Nord");
  TabellaCategorie[0][4] = QStringLiteral("*Riservata");
  QWidget finestra;
  QComboBox combo(&finestra);
  EXPECT_TRUE(RiempiComboCategorie(combo, 0, 0, true, false));
  ASSERT_EQ(combo.count(), 1);
  EXPECT_EQ(combo.itemText(0), QStringLiteral("02 Nord"));
  RiempiComboCategorie(combo, 0, 1, true, true);
  EXPECT_EQ(combo.count(), 2);
  EXPECT_FALSE(RiempiComboCategorie(combo, 2, 0, true, false));  // no names: hidden
  // The bar closes each item and does not separate them, so the last one adds no empty entry.
  // ElencoVociCombo writes the same form, and the text survives the round trip.
  RiempiComboDaTesto(combo, QStringLiteral("a|b|c|"));
  EXPECT_EQ(combo.count(), 3);
  EXPECT_EQ(ElencoVociCombo(combo), QStringLiteral("a|b|c|"));
  combo.clear();
  combo.addItems({QStringLiteral("Bianchi Luca"), QStringLiteral("Rossi Mario")});
  // The search ignores case and the leading space, so " ros" finds Rossi Mario. Without a match
  // the result is empty and not the current item.
  EXPECT_EQ(CercaVoceCombo(combo, QStringLiteral(" ros")), QStringLiteral("Rossi Mario"));
  EXPECT_EQ(CercaVoceCombo(combo, QStringLiteral("verdi")), QString());
  EXPECT_EQ(TestoComboBox(combo), QStringLiteral(" > Bianchi Luca > Rossi Mario"));
  combo.setEditable(true);
  combo.setEditText(QStringLiteral("Verdi"));
  // Called twice on purpose: the typed text is added once, taking two items to three, and the
  // second call finds it already there.
  AggiungiTestoCombo(combo);
  AggiungiTestoCombo(combo);
  EXPECT_EQ(combo.count(), 3);
  RiempiComboCodiciBarre(combo, 3);
  EXPECT_EQ(combo.count(), 13);
  EXPECT_EQ(combo.currentText(), QStringLiteral("Code 128 - GS1-128 - UCC/EAN-128"));
  // Only column 2 gets a name. Entry 0 means no column, so the position in the combo equals the
  // column number. Column 1 shows a default text and column 2 its number and name.
  NomeColonnaAgg[2] = QStringLiteral("Lotto");
  RiempiComboColonneAgg(combo);
  EXPECT_EQ(combo.itemText(0), QStringLiteral("< Nessuna >"));
  EXPECT_EQ(combo.itemText(1), QStringLiteral("Colonna agg. 1"));
  EXPECT_EQ(combo.itemText(2), QStringLiteral("C2-Lotto"));
  // The name is a global that outlives the widgets, so it is cleared here and not left for later
  // tests.
  NomeColonnaAgg[2].clear();
  platform::GruppoRadio gruppo(nullptr, "RadioGroup1", QStringLiteral(" Tipo "),
                               {QStringLiteral("Sì"), QStringLiteral("Sempre")});
  // The title is followed by Sempre only: the option Sì is not part of the text.
  EXPECT_EQ(TestoRadioGroup(gruppo), QStringLiteral(" Tipo  > Sempre"));
}

TEST_F(AiutiControlli, PeriodsFromTheComboAndTheWorkingDate) {
  QWidget finestra;
  QDateEdit da(&finestra), a(&finestra);
  QComboBox periodo(&finestra);
  // The combo needs its items before an index can be set. ImpostaPeriodoDaCombo then works from
  // the index and not from the item's text.
  periodo.addItems(VociPeriodo());
  // The working date is 1 March 2024, so yesterday is 29 February and the day items have to cross
  // a leap day.
  GiornoLavoro = 1;
  MeseLavoro = 3;
  AnnoLavoro = 2024;
  struct Caso {
    int indice;
    int anno;
    QDate inizio, fine;
  };
  // Months, quarters and the whole year follow anno, while items from 18 on follow the working
  // date. Item 19 therefore falls in 2024 although anno is 2023. Item 24 is the year before the
  // working one, which here happens to equal anno.
  const Caso casi[] = {
      {2, 2023, QDate(2023, 2, 1), QDate(2023, 2, 28)},
      {14, 2023, QDate(2023, 4, 1), QDate(2023, 6, 30)},
      {17, 2023, QDate(2023, 1, 1), QDate(2023, 12, 31)},
      {19, 2023, QDate(2024, 2, 29), QDate(2024, 2, 29)},  // yesterday, a leap day
      {24, 2023, QDate(2023, 1, 1), QDate(2023, 12, 31)},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.indice);
    periodo.setCurrentIndex(caso.indice);
    ImpostaPeriodoDaCombo(da, a, periodo, caso.anno);
    EXPECT_EQ(da.date(), caso.inizio);
    EXPECT_EQ(a.date(), caso.fine);
  }
  // Year 0: the from picker's year for months, the working date for the days.
  da.setDate(QDate(2023, 5, 5));
  // The from picker is both input and output here: its date of 5 May 2023 supplies the year and is
  // then overwritten with 1 January.
  periodo.setCurrentIndex(1);
  ImpostaPeriodoDaCombo(da, a, periodo, 0);
  EXPECT_EQ(da.date(), QDate(2023, 1, 1));
  // One year back from 29 February is no date: 01/01/2001.
  GiornoLavoro = 29;
  MeseLavoro = 2;
  periodo.setCurrentIndex(23);
  ImpostaPeriodoDaCombo(da, a, periodo, 0);
  EXPECT_EQ(da.date(), QDate(2001, 1, 1));
  // Kind 2 is the whole month of the working date, now February 2024, hence 29 days.
  ImpostaPeriodoDate(da, a, 2);
  EXPECT_EQ(da.date(), QDate(2024, 2, 1));
  EXPECT_EQ(a.date(), QDate(2024, 2, 29));
}

// The period items as values, from the table of the period combos: months, quarters and the
// whole year of the chosen year (2020, a leap year), the other items from the working date
// (1 March 2024), nothing outside 1..24.
TEST_F(AiutiControlli, PeriodOfEachComboItemAndOfEachKind) {
  GiornoLavoro = 1;
  MeseLavoro = 3;
  AnnoLavoro = 2024;
  struct Caso {
    int indice;
    QDate inizio, fine;  // both invalid: no period
  };
  // The chosen year 2020 differs from the working year and from the one before it, so each
  // expected date shows which of them an item uses. Items 18 to 22 run from two days before the
  // working date to two days after it, and 23 covers the year that ends on it.
  const Caso casi[] = {
      {-1, {}, {}},
      {0, {}, {}},
      {1, QDate(2020, 1, 1), QDate(2020, 1, 31)},
      {2, QDate(2020, 2, 1), QDate(2020, 2, 29)},
      {12, QDate(2020, 12, 1), QDate(2020, 12, 31)},
      {13, QDate(2020, 1, 1), QDate(2020, 3, 31)},
      {14, QDate(2020, 4, 1), QDate(2020, 6, 30)},
      {15, QDate(2020, 7, 1), QDate(2020, 9, 30)},
      {16, QDate(2020, 10, 1), QDate(2020, 12, 31)},
      {17, QDate(2020, 1, 1), QDate(2020, 12, 31)},
      {18, QDate(2024, 2, 28), QDate(2024, 2, 28)},
      {19, QDate(2024, 2, 29), QDate(2024, 2, 29)},
      {20, QDate(2024, 3, 1), QDate(2024, 3, 1)},
      {21, QDate(2024, 3, 2), QDate(2024, 3, 2)},
      {22, QDate(2024, 3, 3), QDate(2024, 3, 3)},
      {23, QDate(2023, 3, 1), QDate(2024, 3, 1)},
      {24, QDate(2023, 1, 1), QDate(2023, 12, 31)},
      {25, {}, {}},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.indice);
    const std::optional<PeriodoDate> p = PeriodoDaVoce(caso.indice, 2020);
    // An invalid expected date stands for no period, so this one line checks both that a period
    // exists and that it is absent.
    ASSERT_EQ(p.has_value(), caso.inizio.isValid());
    // Reading an empty optional is undefined, so the cases without a period stop here.
    if (!p) continue;
    EXPECT_EQ(DateTimeInQDate(p->Da), caso.inizio);
    EXPECT_EQ(DateTimeInQDate(p->A), caso.fine);
  }
  // The 24 periods plus entry 0, which gives no period.
  EXPECT_EQ(VociPeriodo().size(), 25);

  // Kinds 1, 2 and 3 are the day, the month and the year of the working date. 0 and 4 lie just
  // outside that range and give nothing.
  const Caso tipi[] = {
      {0, {}, {}},
      {1, QDate(2024, 3, 1), QDate(2024, 3, 1)},
      {2, QDate(2024, 3, 1), QDate(2024, 3, 31)},
      {3, QDate(2024, 1, 1), QDate(2024, 12, 31)},
      {4, {}, {}},
  };
  for (const Caso& caso : tipi) {
    SCOPED_TRACE(caso.indice);
    const std::optional<PeriodoDate> p = PeriodoDaTipo(caso.indice);
    ASSERT_EQ(p.has_value(), caso.inizio.isValid());
    if (!p) continue;
    EXPECT_EQ(DateTimeInQDate(p->Da), caso.inizio);
    EXPECT_EQ(DateTimeInQDate(p->A), caso.fine);
  }

  // One year back from 29 February is no date: 01/01/2001.
  GiornoLavoro = 29;
  MeseLavoro = 2;
  const std::optional<PeriodoDate> p = PeriodoDaVoce(23, 2020);
  ASSERT_TRUE(p);
  EXPECT_EQ(DateTimeInQDate(p->Da), QDate(2001, 1, 1));
  // Only the start falls back to the fixed date. The end is still the working date.
  EXPECT_EQ(DateTimeInQDate(p->A), QDate(2024, 2, 29));
}

TEST_F(AiutiControlli, ColourOfACellFromTheColourDialog) {
  platform::Griglia g(nullptr, "G", 2, 3);
  // The number after # holds red in its lowest byte, so 255 is pure red. Blue sits two bytes
  // higher: 255 times 65536 is 16711680, the value expected after the choice.
  g.ImpostaCella(1, 1, QStringLiteral("Rosso #255"));
  // The helper receives only the grid and works on its current cell, so this has to be set first.
  g.setCurrentCell(1, 1);
  porta().gestori[QStringLiteral("ColorDialog1")] = [](QDialog& d) {
    auto& c = static_cast<QColorDialog&>(d);
    EXPECT_EQ(c.currentColor(), QColor(255, 0, 0));
    c.setCurrentColor(QColor(0, 0, 255));
    c.accept();
  };
  InserisciColoreCella(g);
  EXPECT_EQ(g.Cella(1, 1), QStringLiteral("Rosso #16711680"));
  porta().gestori[QStringLiteral("ColorDialog1")] = [](QDialog& d) { d.reject(); };
  // After a cancelled dialog the value passed in comes back, so the caller keeps the old colour.
  EXPECT_EQ(ScegliColore(-1), -1);
  // A text that is only a number counts as the colour itself and is replaced whole. In "Rosso
  // #255" the words before the # are kept.
  EXPECT_EQ(TestoConColore(QStringLiteral("123"), 7), QStringLiteral("7"));
}

// --- The sort dialog.

std::unique_ptr<platform::Griglia> Tabella(const QStringList& chiavi) {
  // Three columns: a row number, the sort key and a tag such as r1 that records the starting row.
  // After a sort the tags show whether whole rows moved or only the keys.
  auto g = std::make_unique<platform::Griglia>(nullptr, "G", 3, int(chiavi.size()) + 1);
  g->ImpostaCella(0, 0, QStringLiteral("N."));
  g->ImpostaCella(1, 0, QStringLiteral("Chiave"));
  for (int i = 0; i < chiavi.size(); ++i) {
    g->ImpostaCella(0, i + 1, QString::number(i + 1));
    g->ImpostaCella(1, i + 1, chiavi[i]);
    g->ImpostaCella(2, i + 1, QStringLiteral("r") + QString::number(i + 1));
  }
  return g;
}

// Takes the column as an argument, so the keys, numbers and tags of one grid can be checked
// separately. The heading row is skipped.
QStringList TestiColonna(const platform::Griglia& g, int c) {
  QStringList l;
  for (int r = 1; r < g.rowCount(); ++r) l << g.Cella(c, r);
  return l;
}

TEST_F(AiutiControlli, SortDialogSortsAtOnceWithItsRules) {
  auto g = Tabella({QStringLiteral("5"), QStringLiteral("100"), QStringLiteral("20")});
  // The last argument, true, sorts at once without opening the dialog. The keys are compared as
  // numbers in descending order: 100, 20, 5, where a descending text order would give 5, 20, 100.
  OrdinaGriglia(*g, QString(), QString(), 1, 1, 1, 0, 2, 2, 2, true);
  EXPECT_TRUE(OrdinamentoGrigliaFatto);
  EXPECT_EQ(TestiColonna(*g, 1), (QStringList{"100", "20", "5"}));
  EXPECT_EQ(TestiColonna(*g, 0), (QStringList{"1", "2", "3"}));  // left of the first moved column
  // The tags moved with their keys: 100 was in row 2, 20 in row 3 and 5 in row 1.
  EXPECT_EQ(TestiColonna(*g, 2), (QStringList{"r2", "r3", "r1"}));

  auto d = Tabella(
      {QStringLiteral("05/03/2021"), QStringLiteral("1/12/2020"), QStringLiteral("31/01/2021")});
  // The order is by date and not by text, which would put 05/03/2021 first. The key 1/12/2020 also
  // comes back with two digits for the day.
  OrdinaGriglia(*d, QString(), QString(), 1, 0, 1, 3, 2, 2, 2, true);
  EXPECT_EQ(TestiColonna(*d, 1), (QStringList{"01/12/2020", "31/01/2021", "05/03/2021"}));

  auto prima = Tabella({QStringLiteral("b"), QStringLiteral("a")});
  // The key column 0 lies to the left of the first column that moves, 1, so the request is refused
  // and the grid is left alone. The flag goes back to false, though the sorts above had set it.
  OrdinaGriglia(*prima, QString(), QString(), 0, 1, 1, 2, 1, 0, 0,
                true);  // column before the moved ones
  EXPECT_FALSE(OrdinamentoGrigliaFatto);
  EXPECT_EQ(TestiColonna(*prima, 1), (QStringList{"b", "a"}));
  // A single data row leaves nothing to sort, and the flag stays false.
  auto una = Tabella({QStringLiteral("b")});
  OrdinaGriglia(*una, QString(), QString(), 1, 0, 1, 1, 1, 0, 0, true);
  EXPECT_FALSE(OrdinamentoGrigliaFatto);
}

TEST_F(AiutiControlli, SortDialogSortsOnOrdinaAndLeavesTheGridOnChiudi) {
  auto g = Tabella({QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")});
  // The handler checks how the dialog opens before closing it: the count leaves out the heading
  // row, and the key column is offered by its heading text.
  porta().gestori[QStringLiteral("TFormTabOrd")] = [](QDialog& d) {
    auto& f = static_cast<TFormTabOrd&>(d);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Ordina elenco"));
    EXPECT_EQ(f.Label4->text(), QStringLiteral("3 elementi da ordinare"));
    EXPECT_EQ(f.ComboBox1->currentText(), QStringLiteral("Chiave"));
    EXPECT_EQ(f.RadioGroup_Tp->ItemIndex(), 3);
    Clicca(d, QStringLiteral("BitBtn2"));
  };
  // The final false opens the dialog. The type is passed as -1, and the dialog then opens with the
  // fourth choice selected.
  OrdinaGriglia(*g, QStringLiteral("Ordina elenco"), QStringLiteral("sottotitolo"), 1, 0, 1, -1, 2,
                2, 2, false);
  EXPECT_FALSE(OrdinamentoGrigliaFatto);
  EXPECT_EQ(TestiColonna(*g, 1), (QStringList{"b", "c", "a"}));
  porta().gestori[QStringLiteral("TFormTabOrd")] = [](QDialog& d) {
    auto& f = static_cast<TFormTabOrd&>(d);
    // Index 0 is descending order. It overrides the ascending order passed in the call, which
    // shows that the sort uses what the dialog holds when it is confirmed.
    f.RadioGroup_Cre->ImpostaItemIndex(0);
    Clicca(d, QStringLiteral("BitBtn1"));
  };
  OrdinaGriglia(*g, QString(), QString(), 1, 0, 1, -1, 2, 2, 2, false);
  EXPECT_TRUE(OrdinamentoGrigliaFatto);
  EXPECT_EQ(TestiColonna(*g, 1), (QStringList{"c", "b", "a"}));
}

TEST_F(AiutiControlli, DecliningTheLongSortQuestionSortsNothing) {
  QStringList chiavi;
  // The keys run from 1600 down to 1, the reverse of ascending order, so the first cell alone
  // tells whether the sort took place.
  for (int i = 0; i < 1600; ++i) chiavi << QString::number(1600 - i);
  auto g = Tabella(chiavi);
  // The question about a long sort comes even when the dialog is skipped. Each reply serves one
  // question, so it is queued just before its call: 2 declines and leaves 1600 on top, 1 accepts
  // and brings 1 there.
  porta().Rispondi(2);
  OrdinaGriglia(*g, QString(), QString(), 1, 0, 1, -1, 1, 1, 0, true);
  EXPECT_FALSE(OrdinamentoGrigliaFatto);
  EXPECT_EQ(g->Cella(1, 1), QStringLiteral("1600"));
  porta().Rispondi(1);
  OrdinaGriglia(*g, QString(), QString(), 1, 0, 1, -1, 1, 1, 0, true);
  EXPECT_EQ(g->Cella(1, 1), QStringLiteral("1"));
}

}  // namespace
}  // namespace qo
