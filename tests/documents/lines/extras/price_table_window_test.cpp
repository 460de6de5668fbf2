// The price table window's tools: creating a table from a quantity range, sizing it, changing
// the prices by a percentage, importing pasted text, the Enter key and the grid's sizes, and
// the window itself opened on an empty data folder: read-only until "Modifica", then import,
// recompute, validate cells, save, clear and delete.

#include "document_lines/entry/price_table_window.h"
#include "document_lines/entry/price_table.h"
#include "document_lines/entry/price_table_tools.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"
#include "platform/file_io.h"
#include "support/scripted_port.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

class TabellaPrezziStrumenti : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirDati + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    CodFormatoQuantita = 14;  // three decimals, only those needed
    CodFormatoPrezzi = 12;    // two decimals always
    TabellaPrezziUnicaOk = false;
  }

  static QStringList Riga(const TabellaPrezziQta& t, int riga) {
    return t.celle.at(std::size_t(riga));
  }
};

TEST_F(TabellaPrezziStrumenti, CreataDalleQuantita) {
  struct Caso {
    const char* nome;
    const char *da, *a, *passo;
    QStringList soglie;  // row 0 from column 1
  };
  const Caso casi[] = {
      {"da_0_a_100_per_10",
       "0",
       "100",
       "10",
       {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}},
      // 9,5 steps round to 10 (the even one): the last threshold is 95.
      {"da_0_a_95_per_10",
       "0",
       "95",
       "10",
       {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "95"}},
      // 8,5 steps round to 8: 80 is left out.
      {"da_0_a_85_per_10", "0", "85", "10", {"0", "10", "20", "30", "40", "50", "60", "70", "85"}},
      {"passo_zero", "0", "100", "0", {"100"}},
      {"da_5_a_5", "5", "5", "1", {"5"}},
      {"passo_decimale", "1", "2", "0,25", {"1", "1,25", "1,5", "1,75", "2"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    TabellaPrezziQta t = TabellaPrezziVuota(QStringLiteral("Vite"));
    t.intervallo = {QString::fromLatin1(c.da), QString::fromLatin1(c.a),
                    QString::fromLatin1(c.passo)};
    ASSERT_TRUE(CreaTabellaQuantita(t));
    ASSERT_EQ(t.Colonne(), c.soglie.size() + 1);
    EXPECT_EQ(Riga(t, 0).mid(1), c.soglie);
    EXPECT_EQ(t.Cella(0, 0), QStringLiteral("Quantità"));
    EXPECT_EQ(t.Cella(0, 1), QStringLiteral("Prezzo"));
  }
  // The prices already there stay; a bad number is reported and counts as 0.
  TabellaPrezziQta t = TabellaPrezziVuota(QString());
  t.Dimensiona(3);
  t.ImpostaCella(1, 1, QStringLiteral("5,00"));
  t.ImpostaCella(2, 1, QStringLiteral("4,00"));
  t.intervallo = {QStringLiteral("x"), QStringLiteral("20"), QStringLiteral("10")};
  EXPECT_FALSE(CreaTabellaQuantita(t));
  EXPECT_EQ(Riga(t, 0).mid(1), (QStringList{"0", "10", "20"}));
  EXPECT_EQ(Riga(t, 1).mid(1), (QStringList{"5,00", "4,00", ""}));
}

TEST_F(TabellaPrezziStrumenti, DimensionataVuotaORidimensionata) {
  TabellaPrezziQta t = TabellaPrezziVuota(QString());
  ASSERT_TRUE(ImportaTabellaPrezzi(t, {"Q\t1\t10\t100", "P\t5\t4\t3"}, QStringLiteral("\t"), true));
  TabellaPrezziQta r = t;
  // The box's 4 makes five columns: one more, empty.
  DimensionaTabella(r, 4, false);
  EXPECT_EQ(Riga(r, 0), (QStringList{"Quantità", "1", "10", "100", ""}));
  EXPECT_EQ(Riga(r, 1), (QStringList{"Prezzo", "5", "4", "3", ""}));
  DimensionaTabella(r, 2, false);
  EXPECT_EQ(Riga(r, 1), (QStringList{"Prezzo", "5", "4"}));
  DimensionaTabella(t, 2, true);
  EXPECT_EQ(Riga(t, 0), (QStringList{"Quantità", "", ""}));
  EXPECT_EQ(Riga(t, 1), (QStringList{"Prezzo", "", ""}));
}

TEST_F(TabellaPrezziStrumenti, PrezziRicalcolatiConArrotondamento) {
  struct Caso {
    const char* nome;
    const char* percentuale;
    bool aumento;
    QStringList prezzi;
  };
  // Prices 5,00, 4,5 (typed without the second decimal), empty, 2,00.
  const Caso casi[] = {
      {"aumento_10", "10", true, {"5,50", "4,95", "", "2,20"}},
      {"riduzione_20", "20", false, {"4,00", "3,60", "", "1,60"}},
      {"zero_solo_arrotonda", "0", true, {"5,00", "4,50", "", "2,00"}},
      {"vuota_come_zero", "", false, {"5,00", "4,50", "", "2,00"}},
      {"riduzione_150_azzera", "150", false, {"", "", "", ""}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    TabellaPrezziQta t = TabellaPrezziVuota(QString());
    t.Dimensiona(5);
    const QStringList prezzi = {"5,00", "4,5", "", "2,00"};
    for (int k = 0; k < 4; ++k) t.ImpostaCella(k + 1, 1, prezzi[k]);
    EXPECT_TRUE(RicalcolaPrezziTabella(t, QString::fromLatin1(c.percentuale), c.aumento, 12));
    EXPECT_EQ(Riga(t, 1).mid(1), c.prezzi);
  }
  // A price that is no number stays as typed; the percentage that is none counts as 0.
  TabellaPrezziQta t = TabellaPrezziVuota(QString());
  t.Dimensiona(3);
  t.ImpostaCella(1, 1, QStringLiteral("abc"));
  t.ImpostaCella(2, 1, QStringLiteral("3"));
  EXPECT_FALSE(RicalcolaPrezziTabella(t, QStringLiteral("dieci"), true, 12));
  EXPECT_EQ(Riga(t, 1).mid(1), (QStringList{"abc", "3,00"}));
}

TEST_F(TabellaPrezziStrumenti, TestoIncollatoContatoEImportato) {
  EXPECT_EQ(ContaColonneImport(QStringLiteral("a\tb\tc"), QStringLiteral("\t")), 3);
  EXPECT_EQ(ContaColonneImport(QStringLiteral("a\tb\t"), QStringLiteral("\t")), 2);
  EXPECT_EQ(ContaColonneImport(QStringLiteral("a;b"), QStringLiteral(";")), 2);
  EXPECT_EQ(ContaColonneImport(QString(), QStringLiteral("\t")), 0);
  EXPECT_EQ(SeparatoreImport(QString()), QStringLiteral("\t"));
  EXPECT_EQ(DimensioneImport(RigheDiTesto(QStringLiteral("Quantità\t1\t10\r\nPrezzo\t5\t4\r\n")),
                             QStringLiteral("\t")),
            QStringLiteral("(3x2)"));

  TabellaPrezziQta t = TabellaPrezziVuota(QString());
  ASSERT_TRUE(ImportaTabellaPrezzi(t, RigheDiTesto(QStringLiteral("Quantità\t1\t10\nPrezzo\t5\t4")),
                                   QStringLiteral("\t"), true));
  EXPECT_EQ(Riga(t, 0), (QStringList{"Quantità", "1", "10"}));
  EXPECT_EQ(Riga(t, 1), (QStringList{"Prezzo", "5", "4"}));
  // Only the prices: one line of two values replaces the first two, the third stays.
  ASSERT_TRUE(ImportaTabellaPrezzi(t, {"Q\t1\t10\t100", "P\t5\t4\t3"}, QStringLiteral("\t"), true));
  ASSERT_TRUE(ImportaTabellaPrezzi(t, {"6\t7"}, QStringLiteral("\t"), false));
  EXPECT_EQ(Riga(t, 1), (QStringList{"P", "6", "7", "3"}));
  // A short line leaves the rest of the first line's width empty; what lies outside the
  // table is dropped.
  ASSERT_TRUE(ImportaTabellaPrezzi(t, {"1\t2\t3\t4\t5", "9"}, QStringLiteral("\t"), false));
  EXPECT_EQ(Riga(t, 1), (QStringList{"P", "1", "2", "3"}));
  ASSERT_TRUE(ImportaTabellaPrezzi(t, {"A\tB\tC", "X"}, QStringLiteral("\t"), true));
  EXPECT_EQ(Riga(t, 1), (QStringList{"X", "", ""}));
  // One line only: the table keeps its price row, empty, so that it can be saved and read.
  ASSERT_TRUE(ImportaTabellaPrezzi(t, {"Q\t1\t2"}, QStringLiteral("\t"), true));
  ASSERT_EQ(t.celle.size(), 2u);
  EXPECT_EQ(Riga(t, 1), (QStringList{"", "", ""}));
  // Nothing to import: nothing changes.
  const TabellaPrezziQta prima = t;
  EXPECT_FALSE(ImportaTabellaPrezzi(t, {}, QStringLiteral("\t"), true));
  EXPECT_FALSE(ImportaTabellaPrezzi(t, {""}, QStringLiteral("\t"), true));
  EXPECT_EQ(t.celle, prima.celle);
}

TEST_F(TabellaPrezziStrumenti, InvioEDimensioniDellaGriglia) {
  // Three columns, two rows, the first column fixed.
  EXPECT_EQ(CellaDopoInvio(1, 0, 3, 2, 1), QPoint(2, 0));
  EXPECT_EQ(CellaDopoInvio(2, 0, 3, 2, 1), QPoint(1, 1));
  // The last cell of the last row: the first price column of the same row.
  EXPECT_EQ(CellaDopoInvio(2, 1, 3, 2, 1), QPoint(1, 1));
  // (500 - 4 - 2) / 4 = 123; narrow grids keep 60.
  EXPECT_EQ(LarghezzaColonnaTabella(500, 4), 123);
  EXPECT_EQ(LarghezzaColonnaTabella(100, 4), 60);
  // (80 - 2 - 2) / 2 = 38; (200 - 4) / 2 = 98 -> 48; (30 - 4) / 2 = 13 -> 18.
  EXPECT_EQ(AltezzaRigaTabella(80, 2), 38);
  EXPECT_EQ(AltezzaRigaTabella(200, 2), 48);
  EXPECT_EQ(AltezzaRigaTabella(30, 2), 18);
}

// The window from an empty data folder: the default table 0 to 100 by 10, read-only; after
// "Modifica" the pasted text makes a table, the prices go up 10 %, a cell typed is
// re-formatted, Enter moves on, and "Salva" writes the file.
TEST_F(TabellaPrezziStrumenti, FinestraModificaImportaRicalcolaESalva) {
  bool vista = false;
  test::Porta().gestori[QStringLiteral("FormTabPrz")] = [&vista](QDialog& d) {
    vista = true;
    auto& f = static_cast<TFormTabPrz&>(d);
    platform::Griglia& g = *f.StringGrid1;
    EXPECT_EQ(g.columnCount(), 12);
    EXPECT_EQ(g.Cella(11, 0), QStringLiteral("100"));
    EXPECT_FALSE(f.PageControl1->isVisibleTo(&f));
    EXPECT_FALSE(f.BitBtn_Salva->isVisibleTo(&f));
    EXPECT_TRUE(f.Edit_Nota->isReadOnly());
    EXPECT_FALSE(g.Modifica());
    EXPECT_EQ(f.SpinEdit_Colonne->value(), 12);

    test::Clicca(f, QStringLiteral("BitBtn_Modifica"));
    EXPECT_TRUE(f.PageControl1->isVisibleTo(&f));
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet_Importa);
    EXPECT_FALSE(f.BitBtn_Modifica->isVisibleTo(&f));
    EXPECT_TRUE(f.BitBtn_Salva->isVisibleTo(&f));
    EXPECT_TRUE(g.Modifica());
    EXPECT_FALSE(f.Edit_Nota->isReadOnly());

    f.Memo_Importa->setPlainText(QStringLiteral("Quantità\t1\t10\nPrezzo\t5\t4"));
    EXPECT_EQ(f.Label_Dimensione->text(), QStringLiteral("(3x2)"));
    test::Clicca(f, QStringLiteral("BitBtn_ImportaCrea"));
    ASSERT_EQ(g.columnCount(), 3);
    EXPECT_EQ(g.Cella(2, 0), QStringLiteral("10"));
    EXPECT_EQ(g.Cella(2, 1), QStringLiteral("4"));
    EXPECT_EQ(f.SpinEdit_Colonne->value(), 3);

    f.Edit_Percentuale->setText(QStringLiteral("10"));
    f.RadioButton_Aumento->setChecked(true);
    test::Clicca(f, QStringLiteral("BitBtn_Ricalcola"));
    EXPECT_EQ(g.Cella(1, 1), QStringLiteral("5,50"));
    EXPECT_EQ(g.Cella(2, 1), QStringLiteral("4,40"));

    // A price typed, then another cell made current: re-formatted with the rounding code.
    g.setCurrentCell(1, 2);
    g.ImpostaCella(2, 1, QStringLiteral("4"));
    g.setCurrentCell(1, 1);
    EXPECT_EQ(g.Cella(2, 1), QStringLiteral("4,00"));
    // A text that is no number stays and is told.
    g.ImpostaCella(1, 1, QStringLiteral("abc"));
    g.setCurrentCell(1, 2);
    EXPECT_EQ(g.Cella(1, 1), QStringLiteral("abc"));
    EXPECT_TRUE(test::Porta().testiMostrati().join('\n').contains(
        QStringLiteral("Valore numerico errato (abc)")));
    g.ImpostaCella(1, 1, QStringLiteral("5,5"));

    // Enter in the last cell of the last row: the first price column of the same row.
    g.setFocus();
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&g, &invio);
    EXPECT_EQ(g.currentRow(), 1);
    EXPECT_EQ(g.currentColumn(), 1);

    // Saving finishes the cell being typed first.
    test::Clicca(f, QStringLiteral("BitBtn_Salva"));
    EXPECT_EQ(g.Cella(1, 1), QStringLiteral("5,50"));
    EXPECT_TRUE(test::DifettiAdattamento(f).isEmpty())
        << test::DifettiAdattamento(f).join('\n').toStdString();
    // With a table per number the window stays open after saving.
    d.reject();
  };
  EXPECT_DOUBLE_EQ(TabellaPrezzi(3, QStringLiteral("V1"), QStringLiteral("Vite"), 1, 0, 0, 0), 3.0);
  ASSERT_TRUE(vista);
  TabellaPrezziQta letta;
  ASSERT_TRUE(CaricaTabellaPrezzi(NomeFileTabPrz(3), letta));
  EXPECT_EQ(letta.celle[0], (QStringList{"Quantità", "1", "10"}));
  EXPECT_EQ(letta.celle[1], (QStringList{"Prezzo", "5,50", "4,00"}));
  EXPECT_EQ(letta.annotazione, QStringLiteral("Vite"));
}

TEST_F(TabellaPrezziStrumenti, FinestraAzzeraECancellaLaTabella) {
  TabellaPrezziQta t = TabellaPrezziVuota(QStringLiteral("Vite"));
  ASSERT_TRUE(ImportaTabellaPrezzi(t, {"Q\t1\t10", "P\t5,00\t4,00"}, QStringLiteral("\t"), true));
  ASSERT_TRUE(SalvaTabellaPrezzi(NomeFileTabPrz(4), t));
  test::Porta().gestori[QStringLiteral("FormTabPrz")] = [](QDialog& d) {
    auto& f = static_cast<TFormTabPrz&>(d);
    platform::Griglia& g = *f.StringGrid1;
    ASSERT_EQ(g.Cella(1, 1), QStringLiteral("5,00"));
    test::Clicca(f, QStringLiteral("BitBtn_Modifica"));
    test::Porta().Rispondi(2);  // not cleared
    test::Clicca(f, QStringLiteral("BitBtn_Azzera"));
    EXPECT_EQ(g.Cella(1, 1), QStringLiteral("5,00"));
    test::Porta().Rispondi(1);
    test::Clicca(f, QStringLiteral("BitBtn_Azzera"));
    EXPECT_TRUE(g.Cella(1, 1).isEmpty());
    EXPECT_TRUE(g.Cella(2, 1).isEmpty());
    EXPECT_EQ(g.Cella(2, 0), QStringLiteral("10"));
    // "Crea" on the empty-table tab: the box + 1 columns, all cleared.
    f.SpinEdit_Colonne->setValue(4);
    test::Clicca(f, QStringLiteral("BitBtn_CreaVuota"));
    EXPECT_EQ(g.columnCount(), 5);
    EXPECT_EQ(f.SpinEdit_Colonne->value(), 5);
    EXPECT_TRUE(g.Cella(2, 0).isEmpty());
    test::Porta().Rispondi(1);
    test::Clicca(f, QStringLiteral("BitBtn_CancTab"));
    EXPECT_FALSE(f.isVisible());
  };
  EXPECT_DOUBLE_EQ(TabellaPrezzi(4, QString(), QStringLiteral("Vite"), 1, 0, 0, 0), 4.0);
  EXPECT_FALSE(platform::EsisteFile(NomeFileTabPrz(4)));
  const QStringList testi = test::Porta().testiMostrati();
  EXPECT_TRUE(testi.join('\n').contains(
      QStringLiteral("Confermi la cancellazione di tutti i dati contenuti nella Tabella")));
  EXPECT_TRUE(testi.join('\n').contains(QStringLiteral("Tabella")));
}

}  // namespace
}  // namespace qo
