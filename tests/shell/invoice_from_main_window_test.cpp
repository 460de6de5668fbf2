// A complete invoice written from the main window: the command "Fatture / Nuova" opens the
// editing loop, the number chooser proposes number 1, the search window gives the customer,
// the header goes on to the rows, and in the rows editor three articles are typed in
// the grid as a person types them (code, Enter, quantity, Enter ...) and the document saved
// with "Salva". The store holds the rows and the totals; "Fatture / Modifica" shows the same
// rows again.

#include "documents/lines/editing_fixture.h"
#include "documents/lines/line_editor_windows.h"
#include "documents/lines/rows_editor_window.h"
#include "documents/lines/rows_grid_columns.h"
#include "documents/header/number_chooser_window.h"
#include "registry/windows/search_window.h"
#include "shell/main_window.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

#include <memory>

#include <gtest/gtest.h>

namespace qo {
namespace {

struct RigaAttesa {
  const char* codice;
  const char* quantita;
};
const RigaAttesa kRighe[] = {{"A001", "10"}, {"A002", "20"}, {"A003", "100"}};

// The editing tests' data folder (customer "Rossi Srl", supplier, the article "Vite", the
// stores of the year) with the program's own windows in place of the scripted ones.
class FatturaDalMenu : public test::EditorDocumentiTest {
 protected:
  void SetUp() override {
    EditorDocumentiTest::SetUp();
    AzzeraFinestreDocumento();
    porta().gestori.erase(QStringLiteral("FormMfat3"));
    Scrivi(ArchivioArticoli, {{1, "A001"}, {3, "Vite M8"}, {4, "PZ"}, {5, "22"}, {6, "0,50"}});
    Scrivi(ArchivioArticoli, {{1, "A002"}, {3, "Dado M8"}, {4, "PZ"}, {5, "22"}, {6, "0,30"}});
    Scrivi(ArchivioArticoli, {{1, "A003"}, {3, "Rondella"}, {4, "PZ"}, {5, "10"}, {6, "0,10"}});
    ASSERT_FALSE(RicaricaArchiviVariati(4, true, true));
    // The number chooser confirms what it proposes, the search window takes the customer,
    // the header goes on to the rows.
    porta().gestori[QStringLiteral("TFormNumFat")] = [this](QDialog& d) {
      numeriProposti << static_cast<TFormNumFat&>(d).NumberBox_Num->value();
      test::Clicca(d, QStringLiteral("BitBtn1"));
    };
    porta().gestori[QStringLiteral("FormRicer")] = [](QDialog& d) {
      auto& f = static_cast<TFormRicer&>(d);
      f.DrawGrid1->setCurrentCell(1, 2);
      test::Clicca(f, QStringLiteral("BitBtn3"));
    };
    porta().gestori[QStringLiteral("FormMfat1")] = [](QDialog& d) {
      test::Clicca(d, QStringLiteral("BitBtn2"));
    };
    finestra_ = std::make_unique<TForm1>();
  }
  void TearDown() override {
    finestra_.reset();
    EditorDocumentiTest::TearDown();
  }

  static void Scrivi(RecArchivio* a, std::initializer_list<std::pair<int, const char*>> campi) {
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    for (const auto& [numero, valore] : campi)
      ScriviCampoNum(testo, QString::fromUtf8(valore), a, numero);
    std::int32_t codice = NuovoCodiceInterno(a);
    ASSERT_GE(SalvaNuovaAnagrafica(a, testo.s, codice), 0);
  }

  // Enter pressed on the grid, and a text typed into the cell under the cursor.
  static void Invio(platform::Griglia& g) {
    QKeyEvent tasto(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&g, &tasto);
  }
  static void Digita(platform::Griglia& g, const QString& testo) {
    g.ImpostaCella(g.currentColumn(), g.currentRow(), testo);
  }

  void Comando(const char* nome) { finestra_->Voce(QString::fromLatin1(nome))->trigger(); }

  std::unique_ptr<TForm1> finestra_;
  QList<int> numeriProposti;
};

TEST_F(FatturaDalMenu, ThreeArticleRowsTypedSavedAndShownAgain) {
  porta().gestori[QStringLiteral("FormMfat3")] = [](QDialog& d) {
    auto& f = static_cast<TFormMfat3&>(d);
    platform::Griglia& g = *test::Controllo<platform::Griglia>(f, QStringLiteral("JvSg"));
    g.setCurrentCell(1, ColCodice());
    for (const RigaAttesa& r : kRighe) {
      Digita(g, QString::fromLatin1(r.codice));
      Invio(g);  // the article fills the row; the cursor is on the quantity
      ASSERT_EQ(g.currentColumn(), ColQuantita());
      Digita(g, QString::fromLatin1(r.quantita));
      Invio(g);  // discount
      Invio(g);  // price
      Invio(g);  // amount, the last column typed
      Invio(g);  // the next row's code
    }
    EXPECT_EQ(g.Cella(ColImporto(), 3), QStringLiteral("10,00"));
    // The totals shown while typing.
    EXPECT_EQ(f.Edit_TotImp->text().trimmed(), QStringLiteral("21,00"));
    EXPECT_EQ(f.Edit_TotIva->text().trimmed(), QStringLiteral("3,42"));
    EXPECT_EQ(f.Edit_TotDoc->text().trimmed(), QStringLiteral("24,42"));
    test::Clicca(f, QStringLiteral("BitBtn3_Salva"));
  };
  Comando("Inserisci_Fat_Vd");
  EXPECT_EQ(numeriProposti, QList<int>{1});
  EXPECT_FALSE(porta().testiMostrati().join('\n').contains(QStringLiteral("non disponibile")))
      << porta().testiMostrati().join('\n').toStdString();

  // The store holds the invoice with its rows and totals.
  TipoDocAttivo = TipoDocFattura;
  ImpostaBollettario(0);
  NumDocAttivo = 1;
  ASSERT_TRUE(LeggiDocumentoCompleto());
  EXPECT_EQ(ChiaveDocAttiva.STATO1, 'N');
  QStringList codici;
  for (const ARTC* r = RigheDocAttivo; r != nullptr; r = r->Pasucc)
    codici << r->REC.CodArt + QLatin1Char('x') + QString::number(r->REC.QTA1);
  EXPECT_EQ(codici, (QStringList{"A001x10", "A002x20", "A003x100"}));
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  EXPECT_NEAR(t.TOT_IMPONIBILE, 21.00, 0.001);
  EXPECT_NEAR(t.TOT_IMPOSTA, 3.42, 0.001);
  EXPECT_NEAR(t.TOT_FATTURA, 24.42, 0.001);
  EXPECT_EQ(t.NOMECLIFATT, ArchivioClienti->PE->CodiceInt);

  // Opened again to change it, the rows editor shows the same rows.
  QStringList mostrate;
  porta().gestori[QStringLiteral("FormMfat3")] = [&mostrate](QDialog& d) {
    auto& f = static_cast<TFormMfat3&>(d);
    const platform::Griglia& g = *f.JvSg;
    for (int r = 1; r <= 3; ++r)
      mostrate << g.Cella(ColCodice(), r) + QLatin1Char(' ') + g.Cella(ColDescrizione(), r) +
                      QLatin1Char(' ') + g.Cella(ColQuantita(), r) + QLatin1Char(' ') +
                      g.Cella(ColPrezzo(), r) + QLatin1Char(' ') + g.Cella(ColImporto(), r);
    EXPECT_TRUE(g.Cella(ColCodice(), 4).isEmpty());
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  numeriProposti.clear();
  Comando("Modifica_Fat_Vd");
  EXPECT_EQ(numeriProposti, QList<int>{1});
  EXPECT_EQ(mostrate, (QStringList{"A001 Vite M8 10 0,50 5,00", "A002 Dado M8 20 0,30 6,00",
                                   "A003 Rondella 100 0,10 10,00"}));
}

}  // namespace
}  // namespace qo
