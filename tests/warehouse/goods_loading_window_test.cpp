// The goods loading window ("Carico Movimenti"): the column order, the row model between the grid
// and a row list, and rows entered as a person enters them, opened from a data folder that holds
// only the registries the program creates at its first start.

#include "warehouse/loading/goods_loading_window.h"

#include "document_header/current_document.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_totals.h"
#include "documents/types/document_type_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/users/users.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "registry/archive/archive_record_file.h"
#include "registry/standard_registries_fixture.h"
#include "registry/windows/record_editor_window.h"
#include "registry/windows/record_values.h"
#include "registry/windows/search_window.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/installed_services.h"
#include "warehouse/loading/goods_loading_entry.h"
#include "warehouse/loading/goods_loading_window_setup.h"
#include "warehouse/warehouse_journal.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>

namespace qo {
namespace {

// --- The column order.

struct CasoOrdine {
  const char* nome;
  bool personalizzate;
  const char* ordine;
  // Expected grid column of the logical columns A..X (1..24).
  std::array<int, 24> colonne;
};

TEST(OrdineColonneCarico, EachLetterGoesWhereTheOrderPutsItElseToItsOwnColumn) {
  const std::array<int, 24> difetto = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                       13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
  const CasoOrdine casi[] = {
      {"order off", false, "BACDEFGHIJKLMNOPQRSTUVWX", difetto},
      {"code and description swapped",
       true,
       "BACDEFGHIJKLMNOPQRSTUVWX",
       {2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
      // "A" twice, "B" missing: A at its first place, B back to column 2 (shared with A's
      // second place, where nobody else is).
      {"repeated letter", true, "AACDEFGHIJKLMNOPQRSTUVWX", difetto},
      // "C" missing, "D" in its place at 3: C back to 3, so C and D share column 3.
      {"missing letter", true, "ABDDEFGHIJKLMNOPQRSTUVWX", {1,  2,  3,  3,  5,  6,  7,  8,
                                                            9,  10, 11, 12, 13, 14, 15, 16,
                                                            17, 18, 19, 20, 21, 22, 23, 24}},
      // "A" at place 25: back to column 1; "X" at place 1 goes there.
      {"letter after 24", true, "XBCDEFGHIJKLMNOPQRSTUVWYA", {1,  2,  3,  4,  5,  6,  7,  8,
                                                              9,  10, 11, 12, 13, 14, 15, 16,
                                                              17, 18, 19, 20, 21, 22, 23, 1}},
  };
  for (const CasoOrdine& c : casi) {
    SCOPED_TRACE(c.nome);
    const OrdineColonneCarico o =
        ImpostaOrdineColonne(c.personalizzate, QString::fromLatin1(c.ordine));
    for (int k = 1; k <= 24; ++k) EXPECT_EQ(o[std::size_t(k)], c.colonne[std::size_t(k - 1)]) << k;
  }
}

// --- The window on the standard registries.

class FinestraCaricoTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    // The window takes the working date again when it opens: a fixed reference date.
    DataPcOk = false;
    DataRiferimento = QDateInDateTime(QDate(2025, 6, 10));
    ImpostaDataLavoro();
    DirScambio = DirDati + QStringLiteral("/Scambio");
    RecArchivio* a = ArchivioArticoli;
    Aggiungi(a,
             {{1, "VITE8"}, {3, "Vite da 8 mm"}, {4, "PZ"}, {5, "22"}, {6, "0,50"}, {28, "0,20"}});
    Aggiungi(a, {{1, "DADO8"},
                 {3, "Dado da 8 mm"},
                 {4, "PZ"},
                 {5, "22"},
                 {6, "0,30"},
                 {28, "0,10"},
                 {62, "100"}});
    Ricarica(a);
  }
  void TearDown() override {
    AzzeraStatoCaricoProdotti();
    RegistriStandardTest::TearDown();
  }

  static double Numero(const QString& testo, int codice) { return ConvertiReale(testo, codice); }
  static void Invio(platform::Griglia& g) {
    QKeyEvent tasto(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&g, &tasto);
  }
  // Opens the window and works it with azione; the window is left with " Esci ".
  void Apri(const std::function<void(FinestraCarico&)>& azione) {
    test::Porta().gestori[QStringLiteral("TFormCarPro")] = [azione](QDialog& d) {
      auto& f = static_cast<FinestraCarico&>(d);
      azione(f);
      f.Stato().SospendiOk = false;
      // Leaving rows not posted asks first.
      if (ContaRigheUsate(f) > 0) test::Porta().Rispondi(1);
      d.reject();
    };
    ApriCaricoProdotti();
    EXPECT_EQ(test::Porta().gestoriChiamati.count(QStringLiteral("TFormCarPro")), 1u);
  }
};

// A person opens the window, reads the empty grid, types a code and Enter, then the quantity
// and Enter: the row shows the article's description, the quantity typed, the price of the
// settings' price list and the article's VAT and unit, and the window fits the screen.
TEST_F(FinestraCaricoTest, ATypedCodeAndQuantityBecomeARowWithTheArticlesData) {
  Apri([&](FinestraCarico& f) {
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("Carico Movimenti")));
    const QStringList difetti = test::DifettiAdattamento(f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join('\n').toStdString();
    platform::Griglia& g = *f.Griglia();
    EXPECT_EQ(g.Cella(f.Col(CkCodice), 0).remove(QLatin1Char('*')), QStringLiteral("Codice"));
    EXPECT_EQ(g.Cella(f.Col(CkQuantita), 0).remove(QLatin1Char('*')), QStringLiteral("Quantità"));
    EXPECT_EQ(g.Cella(ColCaricoCopia, 0), QStringLiteral("Copia"));
    EXPECT_EQ(ContaRigheUsate(f), 0);
    EXPECT_EQ(f.Edit5->text(), QStringLiteral("da Inventario"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Label_Numero"))->text(),
              QStringLiteral("Inv N."));
    EXPECT_FALSE(f.ToolButton15->isEnabled());  // "Aggiorna" needs a row

    g.setCurrentCell(1, f.Col(CkCodice));
    g.ImpostaCella(f.Col(CkCodice), 1, QStringLiteral("vite8"));
    Invio(g);
    EXPECT_EQ(g.Cella(f.Col(CkCodice), 1), QStringLiteral("VITE8"));
    EXPECT_EQ(g.Cella(f.Col(CkDescrizione), 1), QStringLiteral("Vite da 8 mm"));
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(CkQuantita), 1), CodFormatoQuantita), 1.0);
    // "Utilizzare Listino N." of the inventory load is 7 by default: the last cost fills the
    // cost column, titled so.
    EXPECT_EQ(g.Cella(f.Col(CkCosto), 0).remove(QLatin1Char('*')), QStringLiteral("Costo acqu"));
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(CkCosto), 1), CodFormatoCosti), 0.2);
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(CkIva), 1), CodFormatoIva), 22.0);
    EXPECT_EQ(g.Cella(f.Col(CkUm), 1), QStringLiteral("PZ"));
    EXPECT_EQ(ContaRigheUsate(f), 1);
    EXPECT_TRUE(f.ToolButton15->isEnabled());
    // " Digitare dati fino a " is the amount column for the inventory load: its title carries
    // "*", and Enter after the code passes over the description (it is not typed) to the
    // quantity; Enter on the amount goes to the next row's first column.
    EXPECT_TRUE(g.Cella(f.Col(CkImporto), 0).startsWith(QLatin1Char('*')));
    EXPECT_EQ(g.currentRow(), 1);
    EXPECT_EQ(g.currentColumn(), f.Col(CkQuantita));
    g.setCurrentCell(1, f.Col(CkImporto));
    Invio(g);
    EXPECT_EQ(g.currentRow(), 2);
    EXPECT_EQ(g.currentColumn(), 1);

    g.setCurrentCell(1, f.Col(CkQuantita));
    g.ImpostaCella(f.Col(CkQuantita), 1, QStringLiteral("12"));
    Invio(g);
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(CkQuantita), 1), CodFormatoQuantita), 12.0);
    // The second article takes its own default quantity (field 62).
    g.setCurrentCell(2, f.Col(CkCodice));
    g.ImpostaCella(f.Col(CkCodice), 2, QStringLiteral("DADO8"));
    Invio(g);
    EXPECT_EQ(g.Cella(f.Col(CkDescrizione), 2), QStringLiteral("Dado da 8 mm"));
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(CkQuantita), 2), CodFormatoQuantita), 100.0);

    RigheDocumento righe;
    EXPECT_TRUE(GrigliaInRighe(f, false, righe));
    ASSERT_EQ(righe.Conta(), 2);
    EXPECT_EQ(righe.Testa->REC.CodArt, QStringLiteral("VITE8"));
    EXPECT_DOUBLE_EQ(righe.Testa->REC.QTA1, 12.0);
    EXPECT_DOUBLE_EQ(righe.Testa->REC.PRZ, 0.2);
  });
  // Nothing was said but the question on leaving rows not posted.
  ASSERT_EQ(porta().messaggi.size(), 1u) << porta().testiMostrati().join('\n').toStdString();
  EXPECT_TRUE(porta().messaggi[0].domanda);
}

// The whole road of a load as a person makes it: a code and a quantity typed, the journal
// categories and the number on the page "Dati", "Aggiorna": the stock and the journal move once,
// the grid empties, and the next load is proposed the next number.
TEST_F(FinestraCaricoTest, AggiornaPostsTheTypedRowsIntoStockAndJournalOnce) {
  CaricoUltimoNumero = 7;
  Apri([&](FinestraCarico& f) {
    platform::Griglia& g = *f.Griglia();
    EXPECT_EQ(f.Edit6->text(), QStringLiteral("7"));
    g.setCurrentCell(1, f.Col(CkCodice));
    g.ImpostaCella(f.Col(CkCodice), 1, QStringLiteral("VITE8"));
    Invio(g);
    g.setCurrentCell(1, f.Col(CkQuantita));
    g.ImpostaCella(f.Col(CkQuantita), 1, QStringLiteral("12"));
    Invio(g);
    g.setCurrentCell(1, f.Col(CkCosto));
    g.ImpostaCella(f.Col(CkCosto), 1, QStringLiteral("0,25"));
    Invio(g);
    test::Clicca(f, QStringLiteral("ToolButton15"));
    EXPECT_EQ(ContaRigheUsate(f), 0);
    EXPECT_EQ(f.Edit6->text(), QStringLiteral("8"));
    EXPECT_EQ(f.Edit5->text(), QStringLiteral("da Inventario"));
  });
  EXPECT_EQ(CaricoUltimoNumero, 8);
  // The stock as the articles' record file holds it.
  RecArchivio* a = ArchivioArticoli;
  ELEM* e = CercaArticoloCodice(QStringLiteral("VITE8"), 1);
  ASSERT_NE(e, nullptr);
  QString testo;
  ASSERT_TRUE(ApriArchivio(a, false, true));
  LeggiAnagrafica(a, e->NUM_REC, testo);
  ChiudiArchivio(a);
  EXPECT_DOUBLE_EQ(Numero(LeggiCampoNumPulito(a, REC_254{testo}, 22), CodFormatoQuantita), 12.0);
  EXPECT_DOUBLE_EQ(Numero(LeggiCampoNumPulito(a, REC_254{testo}, 28), CodFormatoCosti), 0.25);
  std::vector<REC_PNOT2v> giornale;
  ASSERT_TRUE(ApriPnotaMag(2025, true, false));
  REC_PNOT2v r;
  for (int i = 1; LeggiRecPnotaMag(r, i); ++i) giornale.push_back(r);
  ChiudiPnot(2025);
  ASSERT_EQ(giornale.size(), 1u);
  EXPECT_EQ(giornale[0].TpMovPN, 2);
  EXPECT_EQ(giornale[0].CodArt3.trimmed(), QStringLiteral("VITE8"));
  EXPECT_DOUBLE_EQ(giornale[0].QTA, 12.0);
  EXPECT_EQ(giornale[0].ForCli.trimmed(), QStringLiteral("da Inventario"));
  EXPECT_EQ(giornale[0].PNG, 10);
  EXPECT_EQ(giornale[0].PNM, 6);
}

// A cell typed and left for another one is committed as Enter commits it: a number re-formatted,
// a text that is not a number kept with "Valore numerico errato (...)".
TEST_F(FinestraCaricoTest, LeavingATypedCellCommitsIt) {
  Apri([&](FinestraCarico& f) {
    platform::Griglia& g = *f.Griglia();
    g.setCurrentCell(1, f.Col(CkCodice));
    g.ImpostaCella(f.Col(CkCodice), 1, QStringLiteral("VITE8"));
    Invio(g);
    g.setCurrentCell(1, f.Col(CkQuantita));
    g.ImpostaCella(f.Col(CkQuantita), 1, QStringLiteral("4+3"));
    g.setCurrentCell(2, f.Col(CkCodice));
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(CkQuantita), 1), CodFormatoQuantita), 7.0);
    EXPECT_EQ(g.currentRow(), 2);
    porta().messaggi.clear();
    g.setCurrentCell(1, f.Col(CkCosto));
    g.ImpostaCella(f.Col(CkCosto), 1, QStringLiteral("due"));
    g.setCurrentCell(2, f.Col(CkCodice));
    EXPECT_EQ(g.Cella(f.Col(CkCosto), 1), QStringLiteral("due"));
    // The cell's own message first; the row's computation then reports its bad number too.
    ASSERT_GE(porta().messaggi.size(), 1u);
    EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Valore numerico errato (due)")))
        << porta().testiMostrati().join('\n').toStdString();
    porta().messaggi.clear();
    g.ImpostaCella(f.Col(CkCosto), 1, QString());
  });
}

// An unknown typed code gives a beep and leaves the row as typed; with "Inserisci un nuovo
// articolo se il codice digitato non esiste" off nothing else opens.
TEST_F(FinestraCaricoTest, AnUnknownCodeBeepsAndStaysAsTyped) {
  Apri([&](FinestraCarico& f) {
    f.CheckBox_InsNvo->setChecked(false);
    f.CheckBox_RicCod->setChecked(false);
    platform::Griglia& g = *f.Griglia();
    g.setCurrentCell(1, f.Col(CkCodice));
    g.ImpostaCella(f.Col(CkCodice), 1, QStringLiteral("NESSUNO"));
    const int bip = porta().bip;
    Invio(g);
    EXPECT_EQ(porta().bip, bip + 1);
    EXPECT_EQ(g.Cella(f.Col(CkCodice), 1), QStringLiteral("NESSUNO"));
    EXPECT_TRUE(g.Cella(f.Col(CkDescrizione), 1).isEmpty());
  });
}

// A typed code that is no article, with "Inserisci un nuovo articolo se il codice digitato non
// esiste" and "Riporta su cod..." "articolo" ticked: the new-article editor opens with the code
// preset; the article saved there becomes the row.
TEST_F(FinestraCaricoTest, AnUnknownCodeOpensTheNewArticleWithTheCodePreset) {
  QString codiceProposto;
  porta().gestori[QStringLiteral("FormInser")] = [&](QDialog& d) {
    auto& f = static_cast<TFormInser&>(d);
    platform::Griglia& g = *f.StringGridk2;
    auto riga = [&g](const char* didascalia) {
      for (int r = 0; r < g.rowCount(); ++r) {
        QString testo = g.Cella(1, r).trimmed();
        if (testo.startsWith(u'*')) testo = testo.mid(1).trimmed();
        if (testo == QString::fromUtf8(didascalia)) return r;
      }
      return -1;
    };
    const int codice = riga("Codice Articolo");
    const int descrizione = riga("Descrizione");
    ASSERT_GE(codice, 0);
    ASSERT_GE(descrizione, 0);
    codiceProposto = g.Cella(2, codice).trimmed();
    g.setCurrentCell(descrizione, 2);
    g.ImpostaCella(2, descrizione, QStringLiteral("Rondella 8"));
    ConvalidaRiga(f, descrizione, false, true, true);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  Apri([&](FinestraCarico& f) {
    f.CheckBox_RicCod->setChecked(false);
    f.CheckBox_InsNvo->setChecked(true);
    f.CheckBox_Rip->setChecked(true);
    f.CheckBox_RipArt->setChecked(true);
    f.CheckBox_RipBar->setChecked(false);
    f.CheckBox_RipFor->setChecked(false);
    platform::Griglia& g = *f.Griglia();
    g.setCurrentCell(1, f.Col(CkCodice));
    g.ImpostaCella(f.Col(CkCodice), 1, QStringLiteral("RON8"));
    Invio(g);
    EXPECT_EQ(g.Cella(f.Col(CkCodice), 1), QStringLiteral("RON8"));
    EXPECT_EQ(g.Cella(f.Col(CkDescrizione), 1), QStringLiteral("Rondella 8"));
  });
  EXPECT_EQ(codiceProposto, QStringLiteral("RON8"));
  EXPECT_NE(CercaArticoloCodice(QStringLiteral("RON8"), 1), nullptr);
}

// "Ricerca": the articles' search window captioned "Articolo da inserire"; the article chosen
// there fills the current row with its default quantity and cost.
TEST_F(FinestraCaricoTest, TheSearchInsertsTheChosenArticleIntoTheCurrentRow) {
  QString titolo;
  porta().gestori[QStringLiteral("FormRicer")] = [&](QDialog& d) {
    auto& f = static_cast<TFormRicer&>(d);
    titolo = f.windowTitle();
    platform::Griglia& g = *f.DrawGrid1;
    int colonna = -1;
    for (int c = 0; c < g.columnCount(); ++c)
      if (g.Cella(c, 0).trimmed() == QStringLiteral("Codice Articolo")) colonna = c;
    ASSERT_GE(colonna, 0);
    for (int r = 1; r < g.rowCount(); ++r)
      if (g.Cella(colonna, r).trimmed() == QStringLiteral("DADO8")) g.setCurrentCell(r, colonna);
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  Apri([&](FinestraCarico& f) {
    platform::Griglia& g = *f.Griglia();
    g.setCurrentCell(3, f.Col(CkCodice));
    test::Clicca(f, QStringLiteral("ToolButton5"));
    EXPECT_EQ(g.Cella(f.Col(CkCodice), 3), QStringLiteral("DADO8"));
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(CkQuantita), 3), CodFormatoQuantita), 100.0);
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(CkCosto), 3), CodFormatoCosti), 0.1);
    EXPECT_EQ(g.currentRow(), 3);
  });
  EXPECT_TRUE(titolo.contains(QStringLiteral("Articolo da inserire"))) << titolo.toStdString();
}

// A description typed into a row without code, with "Consenti la ricerca con parte della
// descrizione " ticked, searches the articles by it; the article chosen fills the row.
TEST_F(FinestraCaricoTest, ADescriptionTypedWithoutCodeSearchesTheArticles) {
  porta().gestori[QStringLiteral("FormRicer")] = [](QDialog& d) {
    auto& f = static_cast<TFormRicer&>(d);
    platform::Griglia& g = *f.DrawGrid1;
    int colonna = -1;
    for (int c = 0; c < g.columnCount(); ++c)
      if (g.Cella(c, 0).trimmed() == QStringLiteral("Codice Articolo")) colonna = c;
    ASSERT_GE(colonna, 0);
    for (int r = 1; r < g.rowCount(); ++r)
      if (g.Cella(colonna, r).trimmed() == QStringLiteral("DADO8")) g.setCurrentCell(r, colonna);
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  Apri([&](FinestraCarico& f) {
    f.CheckBox_RicDes->setChecked(true);
    platform::Griglia& g = *f.Griglia();
    g.setCurrentCell(1, f.Col(CkDescrizione));
    g.ImpostaCella(f.Col(CkDescrizione), 1, QStringLiteral("Dado"));
    Invio(g);
    EXPECT_EQ(g.Cella(f.Col(CkCodice), 1), QStringLiteral("DADO8"));
    EXPECT_EQ(g.Cella(f.Col(CkDescrizione), 1), QStringLiteral("Dado da 8 mm"));
  });
}

// From a row list to the grid and back: marked rows only when some row is marked, all rows
// otherwise; the codes that are no article are reported once, in the program's words.
TEST_F(FinestraCaricoTest, GridRowsBackToARowListMarkedOnlyAndUnknownCodesReported) {
  Apri([&](FinestraCarico& f) {
    RigheDocumento lista;
    for (const char* codice : {"VITE8", "ZZ1", "DADO8", "ZZ2"}) {
      Rec_DettFatt2v r;
      r.CodArt = QLatin1String(codice);
      r.DSCR = QStringLiteral("Riga ") + r.CodArt;
      r.QTA1 = 3;
      r.PRZ = 2;
      r.SC1 = 10;
      r.SC2 = 5;
      lista.Accoda(r);
    }
    // Rows put back into the grid keep the number and reference typed for the load.
    f.Edit5->setText(QStringLiteral("Bolla 12 Rossi"));
    f.Edit6->setText(QStringLiteral("31"));
    RigheInGriglia(f, lista);
    EXPECT_EQ(f.Edit5->text(), QStringLiteral("Bolla 12 Rossi"));
    EXPECT_EQ(f.Edit6->text(), QStringLiteral("31"));
    platform::Griglia& g = *f.Griglia();
    EXPECT_EQ(g.rowCount(), 4 + 201);
    EXPECT_EQ(ContaRigheUsate(f), 4);
    EXPECT_EQ(g.Cella(f.Col(CkSconto), 1), QStringLiteral("10+5"));
    // 3 x 2 x 0,9 x 0,95 = 5,13.
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(CkImporto), 1), CodFormatoImporti), 5.13);

    RigheDocumento tutte;
    porta().messaggi.clear();
    EXPECT_FALSE(GrigliaInRighe(f, true, tutte));  // no row marked: all of them
    EXPECT_EQ(tutte.Conta(), 4);
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_TRUE(
        porta().messaggi[0].testo.contains(QStringLiteral("Articoli non in archivio:[-ZZ1-ZZ2]")))
        << porta().messaggi[0].testo.toStdString();
    // Cost after discounts.
    EXPECT_NEAR(tutte.Testa->REC.CstUlt, 2 * 0.9 * 0.95, 1e-9);
    EXPECT_EQ(tutte.Testa->REC.SC2, 5);

    g.ImpostaCella(ColCaricoCopia, 1, QStringLiteral("x"));
    g.ImpostaCella(ColCaricoCopia, 3, QStringLiteral("x"));
    porta().messaggi.clear();
    RigheDocumento marcate;
    EXPECT_TRUE(GrigliaInRighe(f, true, marcate));
    ASSERT_EQ(marcate.Conta(), 2);
    EXPECT_EQ(marcate.Testa->REC.CodArt, QStringLiteral("VITE8"));
    EXPECT_EQ(marcate.Testa->Pasucc->REC.CodArt, QStringLiteral("DADO8"));
    EXPECT_TRUE(porta().messaggi.empty());

    // A quantity that is not a number refuses the conversion.
    g.ImpostaCella(f.Col(CkQuantita), 3, QStringLiteral("tre"));
    porta().messaggi.clear();
    EXPECT_FALSE(GrigliaInRighe(f, true, marcate));
    EXPECT_FALSE(porta().messaggi.empty());
    porta().messaggi.clear();
    // "Azzera tutto" answered "No" leaves every row; "Si" empties them.
    porta().Rispondi(2);
    test::Clicca(f, QStringLiteral("ToolButton20"));
    EXPECT_EQ(ContaRigheUsate(f), 4);
    porta().Rispondi(1);
    test::Clicca(f, QStringLiteral("ToolButton20"));
    EXPECT_EQ(ContaRigheUsate(f), 0);
    porta().messaggi.clear();
  });
}

// Row commands: an inserted empty row moves the rows below down, a deleted one moves them up,
// the first code used twice is reported.
TEST_F(FinestraCaricoTest, InsertDeleteAndDuplicateRows) {
  Apri([&](FinestraCarico& f) {
    RigheDocumento lista;
    for (const char* codice : {"VITE8", "DADO8", "VITE8"}) {
      Rec_DettFatt2v r;
      r.CodArt = QLatin1String(codice);
      r.DSCR = r.CodArt;
      lista.Accoda(r);
    }
    RigheInGriglia(f, lista);
    platform::Griglia& g = *f.Griglia();
    porta().messaggi.clear();
    TrovaArticoloDuplicato(f);
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Articolo (VITE8) duplicato")));
    porta().messaggi.clear();
    g.setCurrentCell(2, f.Col(CkCodice));
    InserisciRiga(f);
    EXPECT_TRUE(g.Cella(f.Col(CkCodice), 2).isEmpty());
    EXPECT_EQ(g.Cella(f.Col(CkCodice), 3), QStringLiteral("DADO8"));
    EXPECT_EQ(g.Cella(0, 4), QStringLiteral("4"));
    EXPECT_EQ(ContaRigheUsate(f), 4);
    g.setCurrentCell(1, f.Col(CkCodice));
    CancellaRiga(f);
    EXPECT_TRUE(g.Cella(f.Col(CkCodice), 1).isEmpty());
    EXPECT_EQ(g.Cella(f.Col(CkCodice), 2), QStringLiteral("DADO8"));
    CancellaRiga(f);
    EXPECT_EQ(g.Cella(f.Col(CkCodice), 1), QStringLiteral("DADO8"));
    EXPECT_EQ(ContaRigheUsate(f), 2);
    TrovaArticoloDuplicato(f);
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Nessun Articolo Duplicato")));
    porta().messaggi.clear();
  });
}

// The settings of the inventory load changed and stored, as the settings window stores them.
void ImpostaParametriCarico(const std::function<void(RecParametriEditor&)>& cambia) {
  CaricaParametriEditor(TipoEditorCaricoInventario);
  cambia(ParametriEditor);
  ASSERT_TRUE(SalvaParametriEditor(TipoEditorCaricoInventario));
}

// The article of the code made the only selected one and inserted from row riga.
void InserisciArticolo(FinestraCarico& f, const char* codice, int riga) {
  ELEM* e = CercaArticoloCodice(QLatin1String(codice), 1);
  ASSERT_NE(e, nullptr);
  for (ELEM* x = ArchivioArticoli->PE; x != nullptr; x = x->Psucc) x->ValidoSel = false;
  e->ValidoSel = true;
  ArchivioArticoli->PElemtr = e;
  f.Griglia()->setCurrentCell(riga, f.Col(CkCodice));
  InserisciArticoliSelezionati(f);
}

// Choosing another article on a row that holds a code and a description keeps the row's
// quantity, discount, cost and VAT unless "Nella sostituzione di un art. aggiorna Q.tà e Sc%"
// is ticked; the same article keeps the whole row; typing a code into a row that already has a
// description looks nothing up.
TEST_F(FinestraCaricoTest, ReplacingTheArticleOfAFilledRow) {
  Apri([&](FinestraCarico& f) {
    platform::Griglia& g = *f.Griglia();
    f.CheckBox_AggQta->setChecked(false);
    InserisciArticolo(f, "VITE8", 1);
    g.ImpostaCella(f.Col(CkQuantita), 1, QStringLiteral("7"));
    g.ImpostaCella(f.Col(CkSconto), 1, QStringLiteral("5"));
    g.ImpostaCella(f.Col(CkCosto), 1, QStringLiteral("3"));
    g.ImpostaCella(f.Col(CkUm), 1, QStringLiteral("KG"));
    InserisciArticolo(f, "DADO8", 1);
    EXPECT_EQ(g.Cella(f.Col(CkCodice), 1), QStringLiteral("DADO8"));
    EXPECT_EQ(g.Cella(f.Col(CkDescrizione), 1), QStringLiteral("Dado da 8 mm"));
    EXPECT_EQ(g.Cella(f.Col(CkUm), 1), QStringLiteral("PZ"));
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(CkQuantita), 1), CodFormatoQuantita), 7.0);
    EXPECT_EQ(g.Cella(f.Col(CkSconto), 1), QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(CkCosto), 1), CodFormatoCosti), 3.0);
    // The same article again: the row stays as it is.
    g.ImpostaCella(f.Col(CkUm), 1, QStringLiteral("KG"));
    InserisciArticolo(f, "DADO8", 1);
    EXPECT_EQ(g.Cella(f.Col(CkUm), 1), QStringLiteral("KG"));
    // With the box ticked, every field of the new article.
    f.CheckBox_AggQta->setChecked(true);
    InserisciArticolo(f, "VITE8", 1);
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(CkQuantita), 1), CodFormatoQuantita), 1.0);
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(CkCosto), 1), CodFormatoCosti), 0.2);
    // A row with a code and no description takes everything too.
    f.CheckBox_AggQta->setChecked(false);
    g.ImpostaCella(f.Col(CkCodice), 2, QStringLiteral("VITE8"));
    g.ImpostaCella(f.Col(CkQuantita), 2, QStringLiteral("9"));
    InserisciArticolo(f, "DADO8", 2);
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(CkQuantita), 2), CodFormatoQuantita), 100.0);
    // A code typed into a row with a description is kept as typed.
    g.setCurrentCell(2, f.Col(CkCodice));
    g.ImpostaCella(f.Col(CkCodice), 2, QStringLiteral("VITE8"));
    Invio(g);
    EXPECT_EQ(g.Cella(f.Col(CkCodice), 2), QStringLiteral("VITE8"));
    EXPECT_EQ(g.Cella(f.Col(CkDescrizione), 2), QStringLiteral("Dado da 8 mm"));
  });
}

// The discount by quantity: thresholds 1, 5, 9 with the discounts 0, 5, 10 (the standard
// articles registry keeps five characters of thresholds).
TEST_F(FinestraCaricoTest, TheDiscountByQuantityTakesTheFirstThresholdReached) {
  Aggiungi(ArchivioArticoli,
           {{1, "BULL"}, {3, "Bullone"}, {4, "PZ"}, {28, "1"}, {42, "1 5 9"}, {61, "0 5 10"}});
  Ricarica(ArchivioArticoli);
  ImpostaParametriCarico([](RecParametriEditor& p) { p.ModoSconto = 4; });
  Apri([&](FinestraCarico& f) {
    platform::Griglia& g = *f.Griglia();
    InserisciArticolo(f, "BULL", 1);
    const std::pair<const char*, double> casi[] = {{"3", 5}, {"9", 10}, {"50", 10}, {"1", 0}};
    for (const auto& [quantita, sconto] : casi) {
      SCOPED_TRACE(quantita);
      g.setCurrentCell(1, f.Col(CkQuantita));
      g.ImpostaCella(f.Col(CkQuantita), 1, QLatin1String(quantita));
      Invio(g);
      const QString testo = g.Cella(f.Col(CkSconto), 1);
      if (sconto == 0)
        EXPECT_TRUE(testo.trimmed().isEmpty()) << testo.toStdString();
      else
        EXPECT_DOUBLE_EQ(Numero(testo, CodFormatoPerc), sconto);
    }
  });
}

// In the discount mode "a fasce" the cost is the first price whatever the price list, and a
// band word "-2" gives no discount.
TEST_F(FinestraCaricoTest, DiscountBandsTakePriceOneAndANegativeBandGivesNoDiscount) {
  Aggiungi(ArchivioArticoli,
           {{1, "FASCIA"}, {3, "A fasce"}, {6, "10"}, {7, "9"}, {28, "4"}, {61, "15 -2 8%"}});
  Ricarica(ArchivioArticoli);
  ImpostaParametriCarico([](RecParametriEditor& p) {
    p.ModoSconto = 3;
    p.ListinoIniziale = 2;
  });
  Apri([&](FinestraCarico& f) {
    platform::Griglia& g = *f.Griglia();
    InserisciArticolo(f, "FASCIA", 1);
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(CkCosto), 1), CodFormatoCosti), 10.0);
    EXPECT_TRUE(g.Cella(f.Col(CkSconto), 1).trimmed().isEmpty());
    f.Stato().ListinoAttivo = 3;
    g.ImpostaCella(f.Col(CkCodice), 2, QString());
    InserisciArticolo(f, "FASCIA", 2);
    EXPECT_EQ(g.Cella(f.Col(CkSconto), 2), QStringLiteral("8"));
    f.Stato().ListinoAttivo = 1;
    InserisciArticolo(f, "FASCIA", 3);
    EXPECT_EQ(g.Cella(f.Col(CkSconto), 3), QStringLiteral("15"));
  });
}

// A "%" row takes its cost from the nearest row above with an amount: the amount when that row
// has no discount, else its quantity times its cost with its discount copied.
TEST_F(FinestraCaricoTest, APercentRowTakesItsCostFromTheRowAbove) {
  Aggiungi(ArchivioArticoli, {{1, "PERC"}, {3, "Trasporto"}, {4, "%"}});
  Ricarica(ArchivioArticoli);
  Apri([&](FinestraCarico& f) {
    platform::Griglia& g = *f.Griglia();
    RigheDocumento lista;
    Rec_DettFatt2v r;
    r.CodArt = QStringLiteral("VITE8");
    r.DSCR = QStringLiteral("Vite");
    r.QTA1 = 100;
    r.PRZ = 2;
    lista.Accoda(r);
    RigheInGriglia(f, lista);
    InserisciArticolo(f, "PERC", 2);
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(CkCosto), 2), CodFormatoCosti), 200.0);
    EXPECT_TRUE(g.Cella(f.Col(CkSconto), 2).trimmed().isEmpty());
    g.ImpostaCella(f.Col(CkSconto), 1, QStringLiteral("10"));
    g.ImpostaCella(f.Col(CkCodice), 2, QString());
    g.ImpostaCella(f.Col(CkDescrizione), 2, QString());
    g.ImpostaCella(f.Col(CkCosto), 2, QString());
    InserisciArticolo(f, "PERC", 2);
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(CkCosto), 2), CodFormatoCosti), 200.0);
    EXPECT_EQ(g.Cella(f.Col(CkSconto), 2), QStringLiteral("10"));
  });
}

// "Crea tutti in Successione" marks the rows whose code is no article with "New" and asks
// before creating them; with every code in the archive it asks nothing.
TEST_F(FinestraCaricoTest, CreatingAllNewArticlesAsksOnlyWhenThereAreSome) {
  Apri([&](FinestraCarico& f) {
    RigheDocumento lista;
    for (const char* codice : {"VITE8", "DADO8"}) {
      Rec_DettFatt2v r;
      r.CodArt = QLatin1String(codice);
      r.DSCR = r.CodArt;
      lista.Accoda(r);
    }
    RigheInGriglia(f, lista);
    porta().messaggi.clear();
    EXPECT_EQ(CreaArticoliNuovi(f, false, true), 0);
    EXPECT_TRUE(porta().messaggi.empty());
    f.Griglia()->ImpostaCella(f.Col(CkCodice), 2, QStringLiteral("NUOVO1"));
    porta().Rispondi(2);
    EXPECT_EQ(CreaArticoliNuovi(f, false, true), 1);
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_TRUE(
        porta().messaggi[0].testo.contains(QStringLiteral("Confermi la creazione di 1 art.")))
        << porta().messaggi[0].testo.toStdString();
    EXPECT_EQ(f.Griglia()->Cella(0, 2), QStringLiteral("New"));
    EXPECT_EQ(f.Griglia()->Cella(0, 1), QStringLiteral("1"));
    porta().messaggi.clear();
  });
}

// The custom column order of the settings places the columns: the row-number title shows "^N.",
// the column after which Enter goes to the next row carries "*", and a code typed where the
// order put the code column becomes a row there.
TEST_F(FinestraCaricoTest, TheCustomColumnOrderPlacesTheColumnsAndTheirTitles) {
  ImpostaParametriCarico([](RecParametriEditor& p) {
    p.OrdineColonnePersOk = true;
    p.OrdineColonne = QStringLiteral("BACDEFGHIJKLMNOPQRSTUVWX");
    p.DigitaFinoA = 3;
  });
  Apri([&](FinestraCarico& f) {
    platform::Griglia& g = *f.Griglia();
    EXPECT_EQ(f.Col(CkCodice), 2);
    EXPECT_EQ(f.Col(CkDescrizione), 1);
    EXPECT_EQ(g.Cella(0, 0), QStringLiteral("^N."));
    EXPECT_EQ(g.Cella(1, 0), QStringLiteral("Descrizione"));
    EXPECT_EQ(g.Cella(2, 0), QStringLiteral("Codice"));
    EXPECT_EQ(g.Cella(3, 0), QStringLiteral("*Quantità"));
    g.setCurrentCell(1, 2);
    g.ImpostaCella(2, 1, QStringLiteral("DADO8"));
    Invio(g);
    EXPECT_EQ(g.Cella(1, 1), QStringLiteral("Dado da 8 mm"));
    EXPECT_EQ(g.Cella(2, 1), QStringLiteral("DADO8"));
    RigheDocumento righe;
    EXPECT_TRUE(GrigliaInRighe(f, false, righe));
    ASSERT_EQ(righe.Conta(), 1);
    EXPECT_EQ(righe.Testa->REC.CodArt, QStringLiteral("DADO8"));
    EXPECT_EQ(righe.Testa->REC.DSCR, QStringLiteral("Dado da 8 mm"));
    // "Digita fino a" on the cost column moves the mark there.
    g.setCurrentCell(1, f.Col(CkCosto));
    f.ScriviTitoli();
    EXPECT_EQ(f.findChild<QAction*>(QStringLiteral("Digitafinoa1"))->text(),
              QStringLiteral("Digita fino a \"Costo acqu\""));
    f.DigitaFinoAClick();
    EXPECT_EQ(f.Stato().ColonnaFinoA, f.Col(CkCosto));
    EXPECT_EQ(g.Cella(3, 0), QStringLiteral("Quantità"));
    EXPECT_TRUE(g.Cella(f.Col(CkCosto), 0).startsWith(QLatin1Char('*')));
  });
}

// "Scelta Listino" on the sale price 1 with the update of the rows asked: the rows of articles
// take the new list's price; a row whose code is no article keeps its cost.
TEST_F(FinestraCaricoTest, AnotherPriceListRepricesTheRowsWhenAsked) {
  bool offerto = false;
  ServiziMagazzino().ScegliListino = [&](bool& aggiorna, int& numero, bool fasce, bool vendita) {
    offerto = aggiorna;
    EXPECT_FALSE(fasce);
    EXPECT_EQ(numero, 7);
    numero = 1;
    aggiorna = true;
    return true;
  };
  Apri([&](FinestraCarico& f) {
    RigheDocumento lista;
    for (const char* codice : {"VITE8", "ALTRO", "DADO8"}) {
      Rec_DettFatt2v r;
      r.CodArt = QLatin1String(codice);
      r.DSCR = r.CodArt;
      r.QTA1 = 2;
      r.PRZ = 9;
      lista.Accoda(r);
    }
    RigheInGriglia(f, lista);
    platform::Griglia& g = *f.Griglia();
    CambiaListino(f);
    EXPECT_TRUE(offerto) << "the update of the rows is offered when rows are used";
    EXPECT_EQ(f.Stato().ListinoAttivo, 1);
    EXPECT_EQ(g.Cella(f.Col(CkCosto), 0).remove(QLatin1Char('*')), QStringLiteral("Prezzo acqu"));
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(CkCosto), 1), CodFormatoCosti), 0.5);
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(CkCosto), 2), CodFormatoCosti), 9.0);
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(CkCosto), 3), CodFormatoCosti), 0.3);
    porta().messaggi.clear();
  });
}

// "Aggiorna i Dati del dettaglio" with the description and the unit chosen: the rows found by
// code take those two fields of their article, the other fields stay.
TEST_F(FinestraCaricoTest, TheChosenRowFieldsAreRewrittenFromTheArticles) {
  ServiziMagazzino().AggiornaDettaglioAnagrafica =
      [](const QString& campi, QString& scelta, bool& perCodice, bool automatico, int direzione) {
        const QStringList voci = campi.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        EXPECT_EQ(voci.size(), 22);
        EXPECT_EQ(voci.value(0), QStringLiteral("Descrizione Articolo"));
        EXPECT_EQ(voci.value(5), QStringLiteral("Unità di Misura"));
        EXPECT_EQ(voci.value(10), QStringLiteral("Colonna aggiuntiva 1"));
        EXPECT_FALSE(automatico);
        EXPECT_NE(direzione, 0);
        scelta = QStringLiteral("SNNNNSNNNNNNNNNNNNNNNN");
        perCodice = true;
        return true;
      };
  Apri([&](FinestraCarico& f) {
    RigheDocumento lista;
    Rec_DettFatt2v r;
    r.CodArt = QStringLiteral("DADO8");
    r.DSCR = QStringLiteral("vecchia");
    r.UM3 = QStringLiteral("KG");
    r.QTA1 = 4;
    r.PRZ = 9;
    lista.Accoda(r);
    RigheInGriglia(f, lista);
    platform::Griglia& g = *f.Griglia();
    AggiornaDatiDettaglio(f, false);
    EXPECT_EQ(g.Cella(f.Col(CkDescrizione), 1), QStringLiteral("Dado da 8 mm"));
    EXPECT_EQ(g.Cella(f.Col(CkUm), 1), QStringLiteral("PZ"));
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(CkQuantita), 1), CodFormatoQuantita), 4.0);
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(CkCosto), 1), CodFormatoCosti), 9.0);
    porta().messaggi.clear();
  });
}

// With "Gestire più utenti ..." on and the users not bound to the login, the user is chosen in
// "Seleziona Utente": closing it without a choice opens no window; a chosen user names the
// load's caption.
TEST_F(FinestraCaricoTest, TheUserIsChosenFirstAndAChoiceClosedOpensNothing) {
  ImpostaParametriCarico([](RecParametriEditor& p) {
    p.GestionePiuUtentiOk = true;
    p.NomiUtenti[1] = QStringLiteral("Anna");
    p.NomiUtenti[2] = QStringLiteral("Bruno");
    p.UtentiAttivi[1] = p.UtentiAttivi[2] = true;
  });
  porta().gestori[QStringLiteral("TFormScUtente")] = [](QDialog& d) { d.reject(); };
  porta().gestori[QStringLiteral("TFormCarPro")] = [](QDialog& d) {
    ADD_FAILURE() << "the window opened";
    d.reject();
  };
  ApriCaricoProdotti();
  EXPECT_EQ(porta().gestoriChiamati.count(QStringLiteral("TFormCarPro")), 0u);
  porta().gestoriChiamati.clear();

  porta().gestori[QStringLiteral("TFormScUtente")] = [](QDialog& d) {
    test::Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup1"))->Pulsante(2)->click();
  };
  Apri([&](FinestraCarico& f) {
    EXPECT_EQ(f.Stato().UtenteCarico, 2);
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("Carico Movimenti Utente: Bruno")))
        << f.windowTitle().toStdString();
    EXPECT_EQ(f.Edit5->text(), f.windowTitle());
  });
}

// With "Gestire più utenti ..." on and the users bound to the logged user, the caption names
// the user, and the reference of the new load is the caption.
TEST_F(FinestraCaricoTest, TheCaptionNamesTheUserAndIsTheReferenceOfANewLoad) {
  CaricaParametriEditor(TipoEditorCaricoInventario);
  ParametriEditor.GestionePiuUtentiOk = true;
  ParametriEditor.NomiUtenti[3] = QStringLiteral("Banco 3");
  ParametriEditor.UtentiAttivi[3] = true;
  ParametriEditor.CategoriaUtente = 2;
  UtentiConPasswordOk = true;
  ASSERT_TRUE(SalvaParametriEditor(TipoEditorCaricoInventario));
  GestioneUtentiAttiva = true;
  AccessoAmministratoreOk = true;  // the access rights are not what this test is about
  NumUtenteAttivo = 3;
  PrefissoFinestre = QStringLiteral("Ditta - ");
  Apri([&](FinestraCarico& f) {
    EXPECT_EQ(f.Stato().UtenteCarico, 3);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Ditta - Carico Movimenti Utente: Banco 3"));
    EXPECT_EQ(f.Edit5->text(), f.windowTitle());
    // " Collegare il numero utente con la categoria ..." on "Categoria B": the second journal
    // category is the user's number, named or not.
    EXPECT_EQ(f.LeggiTestata().categoria[1], 3);
  });
}

// "Analisi" on a row opens the journal search on the row's article and the load's reference,
// with "IVA compresa" from the purchase costs' setting (the load is a purchase delivery note),
// whatever document the editor holds.
TEST_F(FinestraCaricoTest, AnalisiOpensTheSearchWithThePurchaseCostsSetting) {
  PrioritaMovimentiQtaOk = false;
  struct Caso {
    const char* nome;
    bool prezziIvaCompresa;
    bool costiIvaCompresa;
    int tipoInModifica;
  };
  const Caso casi[] = {
      {"costs with VAT, a purchase edited", false, true, TipoDocFatturaAcquisto},
      {"sales prices with VAT, a sale edited", true, false, TipoDocFattura},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    PrezziIvaCompresaOk = c.prezziIvaCompresa;
    CostiIvaCompresaOk = c.costiIvaCompresa;
    TipoDocAttivo = c.tipoInModifica;
    std::optional<bool> spuntata;
    QString codice, parte, riferimento;
    porta().gestori[QStringLiteral("TFormPnMric")] = [&](QDialog& d) {
      spuntata = test::Controllo<QCheckBox>(d, QStringLiteral("CheckBox_Iva"))->isChecked();
      codice = test::Controllo<QLineEdit>(d, QStringLiteral("Edit1"))->text();
      parte = test::Controllo<QLineEdit>(d, QStringLiteral("Edit3"))->text();
      d.reject();
    };
    Apri([&](FinestraCarico& f) {
      InserisciArticolo(f, "DADO8", 1);
      f.Edit5->setText(QStringLiteral("Fornitore Uno"));
      riferimento = f.Edit5->text();
      f.Griglia()->setCurrentCell(1, f.Col(CkCodice));
      test::Clicca(f, QStringLiteral("ToolButton12"));
    });
    ASSERT_TRUE(spuntata.has_value());
    EXPECT_EQ(*spuntata, c.costiIvaCompresa);
    EXPECT_EQ(codice, QStringLiteral("DADO8"));
    EXPECT_EQ(parte, riferimento);
  }
}

// "Etc" labels the load's rows as they are in the grid, as a document of its own; the document
// held by the editor is neither labelled nor touched, not even while the label window is open.
TEST_F(FinestraCaricoTest, LabelsTakeTheLoadsRowsAndLeaveTheEditedDocument) {
  Documento& modificato = DocumentoAttivo();
  modificato.Tipo = TipoDocFattura;
  modificato.Testata.REC.NumDoc = 42;
  Rec_DettFatt2v riga;
  riga.CodArt = QStringLiteral("VITE8");
  riga.DSCR = QStringLiteral("Riga della fattura");
  modificato.Righe.Accoda(riga);
  const Documento prima = modificato;
  QStringList codici;
  bool modificatoIntatto = false;
  porta().gestori[QStringLiteral("FormStEtic")] = [&](QDialog& d) {
    // The labels do not borrow the edited document (its type, header and place for rows).
    modificatoIntatto = DocumentoAttivo() == prima;
    auto* g = d.findChild<platform::Griglia*>(QStringLiteral("StringGrid_cp"));
    ASSERT_NE(g, nullptr);
    for (int r = 1; r < g->rowCount(); ++r)
      if (!g->Cella(0, r).trimmed().isEmpty()) codici << g->Cella(0, r).trimmed();
    d.reject();
  };
  Apri([&](FinestraCarico& f) {
    InserisciArticolo(f, "DADO8", 1);
    test::Clicca(f, QStringLiteral("ToolButton1"));
  });
  EXPECT_EQ(codici, QStringList{QStringLiteral("DADO8")});
  EXPECT_TRUE(modificatoIntatto);
  EXPECT_TRUE(DocumentoAttivo() == prima);
}

}  // namespace
}  // namespace qo
