// The price lists of a customer by commodity category: the "LixCat_" + code + ".Lxc" file
// written and read as its description gives it (expected bytes written by hand), the lookup of
// the line editor, the cleaning of a typed list number, and the window opened from the
// customer's record as a person would, down to a disk that refuses the file.

#include "warehouse/pricelists/category_price_lists.h"
#include "warehouse/pricelists/category_price_list_window.h"

#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "platform/grid.h"
#include "registry/standard_registries_fixture.h"
#include "registry/windows/categories.h"
#include "support/full_disk.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"
#include "warehouse/document_stock_services.h"
#include "warehouse/registry_stock.h"

#include <QDir>
#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Checks a customer's price lists by category from the text file to the lookup and the editing
// window. The shared table ListiniCategoria joins the parts: slot 0 holds the customer and slot k
// the list number of category k. Saving writes it out, loading fills it, and the lookup loads
// again when the customer or the archives folder changes. The fixture writes and reads raw bytes,
// so the file format is checked apart from the loader, and it turns on ListiniCategorieOk, without
// which the lookup answers 6.
class ListiniCategoriaTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    ListiniCategorieOk = true;
  }
  // The name follows DirArchivi at the moment of the call, so a test can aim at another folder.
  // The QFile closes on return, so the bytes are in the file before anything loads them.
  static void ScriviFile(std::int32_t cliente, const QByteArray& dati) {
    QFile f(NomeFileListiniCategoria(cliente));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(dati), dati.size());
  }
  static QByteArray LeggiFile(std::int32_t cliente) {
    QFile f(NomeFileListiniCategoria(cliente));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_F(ListiniCategoriaTest, TheFileHoldsCategoriesUpToTheLastSetOneAndTheEndLine) {
  EXPECT_EQ(NomeFileListiniCategoria(42), DirArchivi + QStringLiteral("/LixCat_42.Lxc"));
  struct Caso {
    const char* nome;
    std::vector<std::pair<int, int>> valori;  // category, list
    QByteArray atteso;
  };
  // Line k belongs to category k, so category 250 alone needs 249 lines of "0" before its "3".
  QByteArray soloDuecentocinquanta;
  for (int k = 1; k < 250; ++k) soloDuecentocinquanta += "0\r\n";
  soloDuecentocinquanta += "3\r\nFineFormLixCat\r\n";
  const std::vector<Caso> casi = {
      {"zeri", {}, "0\r\nFineFormLixCat\r\n"},
      {"solo la prima", {{1, 5}}, "5\r\nFineFormLixCat\r\n"},
      {"un buco", {{1, 2}, {3, 7}}, "2\r\n0\r\n7\r\nFineFormLixCat\r\n"},
      {"la 250", {{250, 3}}, soloDuecentocinquanta},
  };
  // Raised before each case, giving customers 11 to 14, so no case can pass on a file left by
  // another.
  std::int32_t cliente = 10;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ListiniCategoria.fill(0);
    // The save takes no argument: slot 0 tells it whose file to write.
    ListiniCategoria[0] = ++cliente;
    for (const auto& [k, n] : c.valori) ListiniCategoria[static_cast<std::size_t>(k)] = n;
    ASSERT_TRUE(SalvaListiniCategoria());
    // For lists 2 and 7 on categories 1 and 3 the gap is written as "0", which keeps 7 on the
    // third line. With nothing set, one "0" still comes before the end line.
    EXPECT_EQ(LeggiFile(cliente), c.atteso);
    // Read back into a cleared table.
    ListiniCategoria.fill(0);
    CaricaListiniCategoria(cliente);
    EXPECT_EQ(ListiniCategoria[0], cliente);
    for (const auto& [k, n] : c.valori) EXPECT_EQ(ListiniCategoria[static_cast<std::size_t>(k)], n);
  }
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(ListiniCategoriaTest, LoadingStopsAtTheEndLineReadsAThousandAndReportsBadNumbers) {
  // Lines after the end line are not read.
  ScriviFile(7, "1\nx\r\n4\r\nFineFormLixCat\r\n5\r\n");
  // The first line ends in a bare LF and the others in CRLF; both count as line ends. The
  // unreadable "x" still uses up category 2, so the 4 falls on category 3.
  CaricaListiniCategoria(7);
  EXPECT_EQ(ListiniCategoria[1], 1);
  EXPECT_EQ(ListiniCategoria[2], 0);  // bad number
  EXPECT_EQ(ListiniCategoria[3], 4);
  EXPECT_EQ(ListiniCategoria[4], 0);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Dati numerici errati")));
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Leggi Listini per Categoria")));
  NuoviMessaggi();

  // 1001 number lines without an end line: the first thousand.
  QByteArray lunghi;
  // The value changes at the limit: 2 in slot 1000 shows that the thousandth line was read and
  // that nothing shifted.
  for (int k = 1; k <= 1001; ++k)
    lunghi += (k == 1000 ? "2" : k == 1001 ? "9" : "1") + QByteArray("\r\n");
  ScriviFile(8, lunghi);
  CaricaListiniCategoria(8);
  EXPECT_EQ(ListiniCategoria[1], 1);
  EXPECT_EQ(ListiniCategoria[1000], 2);
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(ListiniCategoriaTest, LookupAnswersSixOutsideItsRangeAndReloadsForAnotherCustomer) {
  ScriviFile(5, "0\r\n3\r\nFineFormLixCat\r\n");
  ScriviFile(6, "7\r\nFineFormLixCat\r\n");
  struct Caso {
    const char* nome;
    bool attivo;
    std::int32_t cliente;
    int categoria;
    int atteso;
  };
  // The order of the cases matters: customers 9 and 6 come between lookups of customer 5, so the
  // table must be loaded anew each way. 6 answers a setting that is off or a number out of range,
  // while 0 answers an unset category or a customer without a file. The last case leaves the
  // setting on, as the lookups after the loop need.
  const Caso casi[] = {
      {"impostazione spenta", false, 5, 2, 6},
      {"cliente zero", true, 0, 2, 6},
      {"cliente oltre il massimo", true, 99999999, 2, 6},
      {"categoria zero", true, 5, 0, 6},
      {"categoria 1001", true, 5, 1001, 6},
      {"categoria impostata", true, 5, 2, 3},
      {"categoria non impostata", true, 5, 1, 0},
      {"cliente senza file", true, 9, 2, 0},
      {"un altro cliente", true, 6, 1, 7},
      {"di nuovo il primo", true, 5, 2, 3},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ListiniCategorieOk = c.attivo;
    EXPECT_EQ(LeggiListinoCategoria(c.cliente, c.categoria), c.atteso);
    EXPECT_EQ(ListinoTipoPersonale(c.cliente, c.categoria), c.atteso);
  }
  // The same code in another company's archives folder is another customer.
  const QString cartellaPrima = DirArchivi;
  // Customer 5 is already loaded from the first folder: a lookup that compared only the code would
  // answer 3 here, not 5.
  DirArchivi = cartellaPrima + QStringLiteral("/AltraAzienda");
  ASSERT_TRUE(QDir().mkpath(DirArchivi));
  ScriviFile(5, "0\r\n5\r\nFineFormLixCat\r\n");
  EXPECT_EQ(LeggiListinoCategoria(5, 2), 5);
  DirArchivi = cartellaPrima;
  EXPECT_EQ(LeggiListinoCategoria(5, 2), 3);
  // The file changed by another station is read again when the other customer was asked between.
  ScriviFile(5, "0\r\n1\r\nFineFormLixCat\r\n");
  EXPECT_EQ(LeggiListinoCategoria(6, 1), 7);
  EXPECT_EQ(LeggiListinoCategoria(5, 2), 1);
}

TEST(ListinoCella, OnlyOneListNumberSurvivesTheCleaning) {
  // The digits 1, 2, 3, 5 and 7 come through, and spaces or control characters around them are
  // dropped. A text such as "71" is emptied, not cut down to its first digit.
  const std::pair<const char*, const char*> casi[] = {
      {"1", "1"}, {"5", "5"}, {"7", "7"}, {" 3 ", "3"}, {"\t2\x01", "2"}, {"6", ""},  {"9", ""},
      {"0", ""},  {"71", ""}, {"a", ""},  {"", ""},     {"  ", ""},       {"-1", ""},
  };
  for (const auto& [testo, atteso] : casi) {
    SCOPED_TRACE(testo);
    EXPECT_EQ(NormalizzaListinoCella(QString::fromLatin1(testo)), QString::fromLatin1(atteso));
  }
}

class FinestraListiniCategoria : public ListiniCategoriaTest {
 protected:
  void SetUp() override {
    ListiniCategoriaTest::SetUp();
    EtichetteCategorie[6] = QStringLiteral("Famiglia");
    CaricaCategorie(false);
  }
};

TEST_F(FinestraListiniCategoria, TypedNumbersAreCleanedWithOrWithoutEnterAndSaved) {
  ScriviFile(12, "0\r\n4\r\nFineFormLixCat\r\n");
  test::Porta().gestori[QStringLiteral("TFormLixCat")] = [](QDialog& d) {
    auto& f = static_cast<TFormLixCat&>(d);
    EXPECT_TRUE(test::DifettiAdattamento(f).isEmpty())
        << test::DifettiAdattamento(f).join(u'\n').toStdString();
    EXPECT_EQ(f.Label1->text(), QStringLiteral("di: Rossi Srl"));
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Listino per Categorie")));
    platform::Griglia& g = *f.StringGrid1;
    // One heading row and 1000 categories. Cella takes column then row, so (2, 2) is the list of
    // category 2; a stored 0 is shown as an empty cell.
    EXPECT_EQ(g.rowCount(), 1001);
    EXPECT_EQ(g.Cella(0, 0), QStringLiteral("N."));
    EXPECT_EQ(g.Cella(2, 0), QStringLiteral("Listino"));
    EXPECT_EQ(g.Cella(0, 3), QStringLiteral(" 3"));
    EXPECT_EQ(g.Cella(0, 10), QStringLiteral("10"));
    EXPECT_EQ(g.Cella(2, 2), QStringLiteral("4"));
    EXPECT_EQ(g.Cella(2, 1), QString());
    // Enter cleans the cell and moves down: 6 is emptied, 7 stays.
    for (const auto& [riga, testo, atteso] : {std::tuple{3, "6", ""}, std::tuple{4, "7", "7"}}) {
      g.setCurrentCell(riga, 2);
      g.ImpostaCella(2, riga, QLatin1String(testo));
      ASSERT_TRUE(g.GestoreTasti(Qt::Key_Return, Qt::NoModifier));
      EXPECT_EQ(g.Cella(2, riga), QLatin1String(atteso));
      EXPECT_EQ(g.currentRow(), riga + 1);
    }
    // Typed without Enter: 9 is no list and is not stored; 2 is.
    g.ImpostaCella(2, 8, QStringLiteral("9"));
    g.ImpostaCella(2, 6, QStringLiteral("2"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  ListinoPerCategorie(12, QStringLiteral("Rossi Srl"));
  EXPECT_EQ(test::Porta().gestoriChiamati.count(QStringLiteral("TFormLixCat")), 1u);
  // Category 2 keeps its stored 4, the 6 typed in row 3 becomes 0, and since the 9 in row 8 is
  // dropped the last set category is 6, where the numbers end.
  EXPECT_EQ(LeggiFile(12), QByteArray("0\r\n4\r\n0\r\n7\r\n0\r\n2\r\nFineFormLixCat\r\n"));
  EXPECT_EQ(LeggiListinoCategoria(12, 6), 2);
  EXPECT_EQ(LeggiListinoCategoria(12, 8), 0);
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(FinestraListiniCategoria, AnnullaSavesNothingAndAnOutOfRangeCustomerOpensNothing) {
  test::Porta().gestori[QStringLiteral("TFormLixCat")] = [](QDialog& d) {
    auto& f = static_cast<TFormLixCat&>(d);
    // A valid list number, so only the cancel button can explain why no file appears.
    f.StringGrid1->ImpostaCella(2, 1, QStringLiteral("3"));
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  ListinoPerCategorie(12, QString());
  EXPECT_FALSE(QFile::exists(NomeFileListiniCategoria(12)));
  // With no handler left, a window shown would fail the test.
  test::Porta().gestori.erase(QStringLiteral("TFormLixCat"));
  ListinoPerCategorie(0, QStringLiteral("x"));
  ListinoPerCategorie(99999999, QStringLiteral("x"));
}

TEST_F(FinestraListiniCategoria, AFileThatCannotBeWrittenIsReportedAndTheWindowStaysOpen) {
  int clic = 0;
  test::Porta().gestori[QStringLiteral("TFormLixCat")] = [&clic](QDialog& d) {
    auto& f = static_cast<TFormLixCat&>(d);
    f.StringGrid1->ImpostaCella(2, 1, QStringLiteral("3"));
    {
      // Lives only in this block, so the disk is full for the click on save and no longer.
      test::DiscoPieno pieno(0);
      test::Clicca(f, QStringLiteral("BitBtn1"));
    }
    ++clic;
    EXPECT_FALSE(f.Confermato);
    EXPECT_NE(f.result(), QDialog::Accepted);
    // The failed save left the window open, so the handler closes it with the cancel button.
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  ListinoPerCategorie(12, QStringLiteral("Rossi Srl"));
  EXPECT_EQ(clic, 1);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(
      porta().messaggi[0].testo.contains(QStringLiteral("Listino per Categorie non salvato")));
  // Nothing was stored: the lookup does not see the value typed.
  EXPECT_EQ(LeggiListinoCategoria(12, 1), 0);
}

}  // namespace
}  // namespace qo
