// The touch pages of the retail sale window: the places of the big buttons and of the keypad's
// keys, the keypad typing into the grid's cell (replacing after a click, appending on the
// description), "Invio" going back to the code of the next row, large rows on the touch pages,
// the tool buttons a narrow window hides, and a sale typed with the keypad alone from a window
// that opens on the touch page.

#include "retail/sale/sale_touch.h"

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "platform/grid.h"
#include "registry/archive/archive_record_file.h"
#include "registry/standard_registries_fixture.h"
#include "registry/tables/grid_helpers.h"
#include "retail/completion/loyalty_points.h"
#include "retail/retail_sale.h"
#include "retail/sale/sale_window.h"
#include "retail/sale_window_support.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"
#include "warehouse/journal_search/journal_search.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace qo {
namespace {

// --- The places, worked by hand from the rules: panel 0.7 of the page (rounded), w = (panel -
// group - 12) div 4, columns at 3, w + 6, 2w + 9, 3w + 12, rows at 5 and 79, 66 high; keys
// k = (keypad - 38) div 10 wide from 10, each next at + k + 2, "Invio" to 10 before the edge.

TEST(GeometriaTouchVendita, ButtonsAndKeysOfAThousandPixelPage) {
  const GeometriaTouchVendita g = CalcolaGeometriaTouch(1001, 240, 1001);
  EXPECT_EQ(g.Pannello, 701);  // 700.7 rounded
  EXPECT_EQ(g.w, 112);         // (701 - 240 - 12) / 4 = 112.25
  EXPECT_EQ(g.Ricerca, QRect(3, 5, 112, 140));
  EXPECT_EQ(g.Scontrino, QRect(118, 5, 112, 66));
  EXPECT_EQ(g.Scarica, QRect(118, 79, 112, 66));
  EXPECT_EQ(g.CancellaRiga, QRect(233, 5, 112, 66));
  EXPECT_EQ(g.Azzera, QRect(233, 79, 112, 66));
  EXPECT_EQ(g.Reso, QRect(348, 5, 112, 66));
  EXPECT_EQ(g.Sospendi, QRect(348, 79, 112, 66));
  EXPECT_EQ(g.FontScarica, 12);
  EXPECT_EQ(g.k, 96);  // (1001 - 38) / 10 = 96.3
  const int sinistre[9] = {10, 108, 206, 304, 402, 500, 598, 696, 794};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(g.TastiAlti[std::size_t(i)], QRect(sinistre[i], 5, 96, 66)) << i;
    EXPECT_EQ(g.TastiBassi[std::size_t(i)], QRect(sinistre[i], 79, 96, 66)) << i;
  }
  EXPECT_EQ(g.Invio, QRect(892, 5, 99, 140));  // 1001 - 10 - 892
}

TEST(GeometriaTouchVendita, PanelRoundsAndScaricaGrowsPast134Pixels) {
  struct Caso {
    int pagina, pannello, w, font;
  };
  const Caso casi[] = {
      {1004, 703, 112, 12},  // 702.8 rounds up
      {1003, 702, 112, 12},  // 702.1 rounds down
      {1127, 789, 134, 12},  // (789 - 252) / 4 = 134.25
      {1132, 792, 135, 14},  // (792 - 252) / 4 = 135
      {1400, 980, 182, 14},
  };
  for (const Caso& c : casi) {
    const GeometriaTouchVendita g = CalcolaGeometriaTouch(c.pagina, 240, 600);
    EXPECT_EQ(g.Pannello, c.pannello) << c.pagina;
    EXPECT_EQ(g.w, c.w) << c.pagina;
    EXPECT_EQ(g.FontScarica, c.font) << c.pagina;
  }
}

// --- The window.

class PagineTouchVenditaTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    DataPcOk = false;
    DataRiferimento = QDateInDateTime(QDate(2025, 6, 10));
    ImpostaDataLavoro();
    PrezziIvaCompresaOk = true;
    Aggiungi(ArchivioArticoli, {{1, "VITE6"},
                                {2, "8001234567890"},
                                {3, "Vite M6"},
                                {4, "PZ"},
                                {5, "22"},
                                {6, "12,20"},
                                {22, "10"}});
    Aggiungi(ArchivioArticoli,
             {{1, "DADO6"}, {3, "Dado M6"}, {4, "PZ"}, {5, "22"}, {6, "6,10"}, {22, "20"}});
    Ricarica(ArchivioArticoli);
  }

  void Apri(const std::function<void(FinestraVendita&)>& azione) {
    test::ApriVenditaCon(true, azione);
    EXPECT_EQ(test::Porta().gestoriChiamati.count(QStringLiteral("TFormVenDet")), 1u);
  }
  // Field 22 (stock) of an article as its record file holds it.
  static double Giacenza(const char* codice) { return test::GiacenzaArticolo(codice); }
  static void Esci(FinestraVendita& f) { test::EsciDallaVendita(f); }
  // A person's tap on a cell: the cursor there, then the grid's click.
  static void Tocca(FinestraVendita& f, int riga, int k) {
    platform::Griglia& g = *f.Griglia();
    g.setCurrentCell(riga, f.Col(k));
    emit g.cellClicked(riga, f.Col(k));
  }
  // Keypad keys by their captions.
  static void Tasti(FinestraVendita& f, std::initializer_list<const char*> tasti) {
    for (const char* t : tasti) {
      QPushButton* tasto = nullptr;
      for (QPushButton* b : f.TabSheet_Tastierino->findChildren<QPushButton*>())
        if (b->text() == QLatin1String(t)) tasto = b;
      ASSERT_NE(tasto, nullptr) << t;
      tasto->click();
    }
  }
  static QString Cella(FinestraVendita& f, int riga, int k) {
    return f.Griglia()->Cella(f.Col(k), riga);
  }
  static void Digita(FinestraVendita& f, int k, int riga, const QString& testo) {
    test::DigitaInVendita(f, k, riga, testo);
  }
};

// A tap on a quantity holding 5 arms the replacement: "1", "2", "000" give 12000, and Invio
// commits it. A tap on the description arms nothing: the key is appended. The two editing keys
// carry their hints.
TEST_F(PagineTouchVenditaTest, KeypadReplacesAfterATapAndAppendsOnTheDescription) {
  Apri([&](FinestraVendita& f) {
    Digita(f, KvCodice, 1, QStringLiteral("VITE6"));
    Digita(f, KvQuantita, 1, QStringLiteral("5"));
    ASSERT_DOUBLE_EQ(ConvertiReale(Cella(f, 1, KvQuantita), CodFormatoQuantita), 5.0);
    Tocca(f, 1, KvQuantita);
    Tasti(f, {"1", "2", "000"});
    EXPECT_EQ(Cella(f, 1, KvQuantita), QStringLiteral("12000"));
    // Not committed yet: the amount is still 5 x 12.20.
    EXPECT_DOUBLE_EQ(ConvertiReale(Cella(f, 1, KvImporto), CodFormatoImportiRiga()), 61.0);
    Tasti(f, {"Invio"});
    EXPECT_DOUBLE_EQ(ConvertiReale(Cella(f, 1, KvQuantita), CodFormatoQuantita), 12000.0);
    EXPECT_DOUBLE_EQ(ConvertiReale(Cella(f, 1, KvImporto), CodFormatoImportiRiga()), 146400.0);

    Tocca(f, 1, KvDescrizione);
    Tasti(f, {"1"});
    EXPECT_EQ(Cella(f, 1, KvDescrizione), QStringLiteral("Vite M61"));

    // A tap on the price: "," and digits replace, then the editing keys.
    Tocca(f, 1, KvPrezzo);
    Tasti(f, {"9", ",", "5"});
    EXPECT_EQ(Cella(f, 1, KvPrezzo), QStringLiteral("9,5"));
    auto* indietro = f.findChild<QPushButton*>(QStringLiteral("Tasto_Indietro"));
    auto* svuota = f.findChild<QPushButton*>(QStringLiteral("Tasto_Svuota"));
    ASSERT_NE(indietro, nullptr);
    ASSERT_NE(svuota, nullptr);
    EXPECT_EQ(indietro->toolTip(), QStringLiteral("Cancella l’ultimo carattere"));
    EXPECT_EQ(svuota->toolTip(), QStringLiteral("Cancella il dato nella cella attiva"));
    indietro->click();
    EXPECT_EQ(Cella(f, 1, KvPrezzo), QStringLiteral("9,"));
    svuota->click();
    EXPECT_EQ(Cella(f, 1, KvPrezzo), QString());
    // The keys write nothing on the title row.
    f.Griglia()->setCurrentCell(0, f.Col(KvPrezzo));
    const QString titolo = Cella(f, 0, KvPrezzo);
    Tasti(f, {"7"});
    svuota->click();
    EXPECT_EQ(Cella(f, 0, KvPrezzo), titolo);
    Esci(f);
  });
}

// In touch mode a tap on a number column shows the keypad, a tap on the code the touch page;
// "Invio" after the last used row 3 goes to row 4, code column, back on the touch page.
TEST_F(PagineTouchVenditaTest, InvioOnTheTouchPagesGoesToTheCodeOfTheNextRow) {
  Apri([&](FinestraVendita& f) {
    Digita(f, KvCodice, 1, QStringLiteral("VITE6"));
    Digita(f, KvCodice, 2, QStringLiteral("DADO6"));
    Digita(f, KvCodice, 3, QStringLiteral("VITE6"));
    ASSERT_EQ(ContaRigheUsate(f), 3);
    f.PageControl1->setCurrentWidget(f.TabSheet_Touch);
    EXPECT_TRUE(f.Finestra().ModoTouch);
    Tocca(f, 2, KvQuantita);
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet_Tastierino);
    Tasti(f, {"4"});
    Tasti(f, {"Invio"});
    platform::Griglia& g = *f.Griglia();
    EXPECT_EQ(g.currentRow(), 4);
    EXPECT_EQ(g.currentColumn(), f.Col(KvCodice));
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet_Touch);
    EXPECT_DOUBLE_EQ(ConvertiReale(Cella(f, 2, KvQuantita), CodFormatoQuantita), 4.0);
    Tocca(f, 1, KvPrezzo);
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet_Tastierino);
    Tocca(f, 1, KvDescrizione);
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet_Touch);
    // On the keyboard page taps change no page.
    f.PageControl1->setCurrentWidget(f.TabSheet_Tastiera);
    Tocca(f, 1, KvQuantita);
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet_Tastiera);
    Esci(f);
  });
}

// The touch pages switch large rows on (height 36, font increment 6 through the shared look);
// any other page puts the base look back; the system's own values stay as they were.
TEST_F(PagineTouchVenditaTest, LargeRowsOnTheTouchPagesOnlyAndTheBaseLookRestored) {
  AltezzaRigheTabelle = 20;
  AumentoCarattereTabelle = 0;
  Apri([&](FinestraVendita& f) {
    platform::Griglia& g = *f.Griglia();
    EXPECT_EQ(g.AltezzaRighe(), 20);
    const QFont base = g.font();
    EXPECT_EQ(base.pointSize(), CarattereBaseTabelle);
    for (QWidget* pagina : {f.TabSheet_Touch, f.TabSheet_Tastierino, f.TabSheet_Tastiera}) {
      f.PageControl1->setCurrentWidget(pagina);
      EXPECT_TRUE(f.Finestra().ModoTouch);
      EXPECT_EQ(g.AltezzaRighe(), 36);
      EXPECT_EQ(g.font().pointSize(), CarattereBaseTabelle + 6);
    }
    EXPECT_EQ(AltezzaRigheTabelle, 20);
    EXPECT_EQ(AumentoCarattereTabelle, 0);
    f.PageControl1->setCurrentWidget(f.TabSheet_Dati);
    EXPECT_FALSE(f.Finestra().ModoTouch);
    EXPECT_EQ(g.AltezzaRighe(), 20);
    EXPECT_EQ(g.font().pointSize(), base.pointSize());
    EXPECT_EQ(g.font().family(), base.family());
    // Asked twice, or asked off when off: nothing changes.
    ModoRigheGrandi(f, false);
    EXPECT_EQ(g.AltezzaRighe(), 20);
    Esci(f);
  });
}

// The buttons take the places of the rules for the page's width; a window narrower than 870
// pixels hides "Calc", "Analisi", "Etc" and "D.B."; "D.B." also follows its command.
TEST_F(PagineTouchVenditaTest, LayoutFollowsThePageAndNarrowWindowsHideFourToolButtons) {
  Apri([&](FinestraVendita& f) {
    // The tool buttons of the commands, added when the window does not have them yet.
    QAction* distinta = f.findChild<QAction*>(QStringLiteral("DistintaBase2"));
    if (distinta == nullptr) {
      distinta = new QAction(QStringLiteral("Distinta Base"), &f);
      distinta->setObjectName(QStringLiteral("DistintaBase2"));
    }
    QList<QAbstractButton*> barra;
    for (const char* testo : {"Calc", "Analisi", "Etc", "D.B."}) {
      QAbstractButton* trovato = nullptr;
      for (QAbstractButton* b : f.ToolBar1->findChildren<QAbstractButton*>())
        if (b->text().trimmed() == QLatin1String(testo)) trovato = b;
      if (trovato == nullptr) {
        trovato = new QPushButton(QLatin1String(testo), f.ToolBar1);
        trovato->show();
      }
      barra.append(trovato);
    }
    f.PageControl1->setCurrentWidget(f.TabSheet_Touch);
    f.resize(1200, f.height());
    QCoreApplication::processEvents();
    ASSERT_GT(f.width(), 869);
    for (QAbstractButton* b : barra) EXPECT_FALSE(b->isHidden()) << b->text().toStdString();

    const int pagina = f.TabSheet_Touch->width();
    const int pannello = int(std::lround(pagina * 0.7));
    auto* pan = f.findChild<QWidget*>(QStringLiteral("Panel_Touch"));
    ASSERT_NE(pan, nullptr);
    EXPECT_EQ(pan->width(), pannello);
    auto* gruppo = f.findChild<QWidget*>(QStringLiteral("GroupBox_Emetti"));
    ASSERT_NE(gruppo, nullptr);
    const int w = (pannello - gruppo->width() - 12) / 4;
    auto* ricerca = f.findChild<QPushButton*>(QStringLiteral("TouchButton_Ricerca"));
    auto* sospendi = f.findChild<QPushButton*>(QStringLiteral("TouchButton_Sospendi"));
    ASSERT_NE(ricerca, nullptr);
    ASSERT_NE(sospendi, nullptr);
    EXPECT_EQ(ricerca->geometry(), QRect(3, 5, w, 140));
    EXPECT_EQ(sospendi->geometry(), QRect(3 * w + 12, 79, w, 66));
    EXPECT_TRUE(f.findChild<QPushButton*>(QStringLiteral("TouchButton_Scontrino"))->isHidden());

    f.PageControl1->setCurrentWidget(f.TabSheet_Tastierino);
    QCoreApplication::processEvents();
    const int tastierino = f.findChild<QWidget*>(QStringLiteral("Panel_Tastierino"))->width();
    const int k = (tastierino - 38) / 10;
    auto* tasto5 = f.findChild<QPushButton*>(QStringLiteral("Tasto_5"));
    auto* invio = f.findChild<QPushButton*>(QStringLiteral("Tasto_Invio"));
    EXPECT_EQ(tasto5->geometry(), QRect(10 + 4 * (k + 2), 5, k, 66));
    EXPECT_EQ(invio->geometry().left(), 10 + 9 * (k + 2));
    EXPECT_EQ(invio->geometry().right() + 1, tastierino - 10);

    distinta->setVisible(false);
    f.resize(1201, f.height());
    QCoreApplication::processEvents();
    EXPECT_TRUE(barra[3]->isHidden());
    EXPECT_FALSE(barra[0]->isHidden());
    distinta->setVisible(true);

    f.setMinimumWidth(0);
    f.resize(860, f.height());
    QCoreApplication::processEvents();
    ASSERT_LT(f.width(), 870);
    for (QAbstractButton* b : barra) EXPECT_TRUE(b->isHidden()) << b->text().toStdString();
    Esci(f);
  });
}

// From a data folder with only the standard registries and the touch-screen setting on: the
// window opens on the touch page with large rows; a sale of three screws is typed with the
// keypad alone (the bar code, "Invio", a tap on the quantity, "3", "Invio") and the touch page
// shows its total, 3 x 12.20 = 36.60; the touch "Scarica" concludes it: the stock of 10 goes
// to 7.
TEST_F(PagineTouchVenditaTest, ASaleTypedWithTheKeypadAloneFromTheTouchPage) {
  TouchScreenOk = true;
  Apri([&](FinestraVendita& f) {
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet_Touch);
    EXPECT_EQ(f.PageControl1->tabText(f.PageControl1->currentIndex()),
              QStringLiteral("Touch-screen"));
    EXPECT_TRUE(f.Finestra().ModoTouch);
    EXPECT_EQ(f.Griglia()->AltezzaRighe(), 36);
    const QStringList difetti = test::DifettiAdattamento(f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join('\n').toStdString();
    for (const char* nome : {"Ricerca", "Scarica", "Cancella Riga", "Azzera", "Reso", "Sospendi"}) {
      bool trovato = false;
      for (QPushButton* b : f.TabSheet_Touch->findChildren<QPushButton*>())
        trovato = trovato || (b->text() == QLatin1String(nome) && !b->isHidden());
      EXPECT_TRUE(trovato) << nome;
    }
    auto* totale = f.findChild<QLabel*>(QStringLiteral("Label_TotTouch"));
    ASSERT_NE(totale, nullptr);
    EXPECT_FALSE(f.findChild<QPushButton*>(QStringLiteral("TouchButton_Scarica"))->isEnabled());

    Tocca(f, 1, KvCodice);
    f.PageControl1->setCurrentWidget(f.TabSheet_Tastierino);
    Tasti(f, {"8", "0", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0"});
    EXPECT_EQ(Cella(f, 1, KvCodice), QStringLiteral("8001234567890"));
    Tasti(f, {"Invio"});
    EXPECT_EQ(Cella(f, 1, KvCodice), QStringLiteral("VITE6"));
    EXPECT_EQ(f.Griglia()->currentRow(), 2);
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet_Touch);
    Tocca(f, 1, KvQuantita);
    Tasti(f, {"3", "Invio"});
    EXPECT_DOUBLE_EQ(ConvertiReale(Cella(f, 1, KvQuantita), CodFormatoQuantita), 3.0);
    EXPECT_EQ(totale->text(), QStringLiteral("36,60"));
    auto* quantita = f.findChild<QLabel*>(QStringLiteral("Label_QtaTouch"));
    ASSERT_NE(quantita, nullptr);
    EXPECT_TRUE(quantita->text().startsWith(QStringLiteral("Qtà = 3")))
        << quantita->text().toStdString();
    EXPECT_TRUE(f.findChild<QPushButton*>(QStringLiteral("TouchButton_Scarica"))->isEnabled());
    // "Scarica" concludes the sale: the grid empties.
    test::Clicca(f, QStringLiteral("TouchButton_Scarica"));
    EXPECT_EQ(ContaRigheUsate(f), 0);
    Esci(f);
  });
  EXPECT_DOUBLE_EQ(Giacenza("VITE6"), 7.0);
}

// The keyboard page types as the physical keyboard does: a code typed with the shift on and
// "Invio" becomes the article's row.
TEST_F(PagineTouchVenditaTest, TheKeyboardPageTypesACodeIntoTheGrid) {
  Apri([&](FinestraVendita& f) {
    f.PageControl1->setCurrentWidget(f.TabSheet_Tastiera);
    f.Griglia()->setCurrentCell(1, f.Col(KvCodice));
    auto tasto = [&f](const QString& testo) {
      for (QPushButton* b : f.TabSheet_Tastiera->findChildren<QPushButton*>())
        if (b->text() == testo) return b;
      ADD_FAILURE() << testo.toStdString();
      return static_cast<QPushButton*>(nullptr);
    };
    QPushButton* maiuscole = tasto(QStringLiteral("Maiusc"));
    ASSERT_NE(maiuscole, nullptr);
    maiuscole->click();
    for (const char* t : {"D", "A", "D", "O", "6"})
      if (QPushButton* b = tasto(QLatin1String(t))) b->click();
    if (QPushButton* b = tasto(QStringLiteral("Invio"))) b->click();
    EXPECT_EQ(Cella(f, 1, KvCodice), QStringLiteral("DADO6"));
    EXPECT_EQ(Cella(f, 1, KvDescrizione), QStringLiteral("Dado M6"));
    Esci(f);
  });
}

// The points line: "Punti : " and the points, or the receipt's customer text before " Punti: ";
// the customer label "Cliente:" for a blank name; both only with loyalty cards.
TEST_F(PagineTouchVenditaTest, PointsAndCustomerLabelsOfTheTouchPage) {
  PuntiFedeltaOk = true;
  Apri([&](FinestraVendita& f) {
    auto* punti = f.findChild<QLabel*>(QStringLiteral("Label_PntTouch"));
    auto* cliente = f.findChild<QLabel*>(QStringLiteral("Label_CliTouch"));
    ASSERT_NE(punti, nullptr);
    ASSERT_NE(cliente, nullptr);
    EXPECT_FALSE(punti->isHidden());
    f.Edit_Pnt->setText(QStringLiteral("120"));
    f.ComboBox_Rif->setCurrentText(QString());
    f.AggiornaTotali();
    EXPECT_EQ(punti->text(), QStringLiteral("Punti : 120"));
    EXPECT_EQ(cliente->text(), QStringLiteral("Cliente:"));
    CampoClienteScontrinoOk = true;
    f.Stato().TestoClienteScontrino = QStringLiteral("Tessera 77");
    f.ComboBox_Rif->setCurrentText(QStringLiteral("Rossi Mario"));
    f.AggiornaTotali();
    EXPECT_EQ(punti->text(), QStringLiteral("Tessera 77 Punti: 120"));
    EXPECT_EQ(cliente->text(), QStringLiteral("Rossi Mario"));
    // The mode's own reference names nobody.
    f.ComboBox_Rif->setCurrentText(QStringLiteral("Vendita al Dettaglio"));
    f.AggiornaTotali();
    EXPECT_EQ(cliente->text(), QStringLiteral("Cliente:"));

    // A voucher of 5 chosen on a sale of 2 x 12.20 = 24.40: "24,40-5,00=19,40" and the voucher
    // text after the points; once in the prices, the total alone; a return drops the choice.
    CampoClienteScontrinoOk = false;
    BuonoValore2 = 5;
    Digita(f, KvCodice, 1, QStringLiteral("VITE6"));
    Digita(f, KvQuantita, 1, QStringLiteral("2"));
    f.Stato().BuonoScelto = 2;
    f.Stato().TestoBuonoScelto = QStringLiteral("Buono 2");
    f.AggiornaTotali();
    auto* totale = f.findChild<QLabel*>(QStringLiteral("Label_TotTouch"));
    ASSERT_NE(totale, nullptr);
    EXPECT_EQ(totale->text(), QStringLiteral("24,40-5,00=19,40"));
    EXPECT_EQ(punti->text(), QStringLiteral("Punti : 120 - Buono 2"));
    f.Stato().BuonoApplicato = true;
    f.AggiornaTotali();
    EXPECT_EQ(totale->text(), QStringLiteral("24,40"));
    f.Stato().BuonoApplicato = false;
    f.CheckBox_Reso->setChecked(true);
    EXPECT_EQ(f.Stato().BuonoScelto, 0);
    EXPECT_EQ(totale->text(), QStringLiteral("-24,40"));
    f.CheckBox_Reso->setChecked(false);
    Esci(f);
  });
}

}  // namespace
}  // namespace qo
