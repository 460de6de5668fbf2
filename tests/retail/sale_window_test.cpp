// The retail sale window ("Vendita al dettaglio"): its mode texts and reference lists, the column
// order, a scanned code becoming a row priced by the active list, the grid read back into the
// sale value, and a sale concluded from the window, opened from a data folder that holds only
// the registries the program creates at its first start.

#include "retail/sale/sale_window.h"

#include "document_header/current_document.h"
#include "document_lines/entry/price_table.h"
#include "documents/store/document_totals.h"
#include "documents/types/document_type_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "registry/archive/archive_record_file.h"
#include "registry/standard_registries_fixture.h"
#include "retail/completion/sale_files.h"
#include "retail/retail_sale.h"
#include "retail/sale/sale_entry.h"
#include "retail/sale/work_files.h"
#include "retail/sale_window_support.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/journal_search/journal_search.h"
#include "warehouse/journal_search/journal_search_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace qo {
namespace {

// --- Mode texts.

TEST(TestiModoVendita, SaleAndUnloadingModesTitlesListsHintsAndHelp) {
  const TestiModoVendita v = TestiModo(1, QString());
  EXPECT_EQ(v.titolo, QStringLiteral("Vendita al Dettaglio"));
  EXPECT_EQ(v.tipoParametri, 1);
  EXPECT_EQ(v.riferimenti,
            (QStringList{QStringLiteral("Vendita al Dettaglio"), QStringLiteral("Scarico Merce"),
                         QStringLiteral("Reso Merce Cliente")}));
  EXPECT_EQ(v.suggerimentoEsci, QStringLiteral("Esce dalla fase di vendita"));
  EXPECT_EQ(v.suggerimentoSospendi,
            QStringLiteral("Sospende la fase di vendita per riprenderla successivamente"));
  EXPECT_EQ(v.etichettaRiferimento, QStringLiteral("Nome"));
  EXPECT_EQ(v.intestazioneDati,
            QStringLiteral("Dati del Cliente utilizzati per la prima nota magazzino"));
  EXPECT_EQ(v.riferimentoAzzerato, QStringLiteral("Vendita al Dettaglio"));
  EXPECT_EQ(v.paginaHelp, QStringLiteral("vendite\\vendita_dettaglio.html"));

  const TestiModoVendita vu = TestiModo(1, QStringLiteral("Anna"));
  ASSERT_EQ(vu.riferimenti.size(), 4);
  EXPECT_EQ(vu.riferimenti[0], QStringLiteral("Vendita al Dettaglio Utente: Anna"));
  EXPECT_EQ(vu.riferimenti[1], QStringLiteral("Vendita al Dettaglio"));

  const TestiModoVendita s = TestiModo(0, QStringLiteral("Anna"));
  EXPECT_EQ(s.titolo, QStringLiteral("Scarico Movimenti"));
  EXPECT_EQ(s.tipoParametri, 3);
  EXPECT_EQ(
      s.riferimenti,
      (QStringList{
          QStringLiteral("Scarico Merce Invendibile Utente: Anna"),
          QStringLiteral("Scarico Merce Invendibile"), QStringLiteral("Scarico Merce Deperita"),
          QStringLiteral("Scarico per Distruzione Merce"), QStringLiteral("Scarico Merce"),
          QStringLiteral("Scarico Materia Prima"), QStringLiteral("Scarico Merce per uso interno"),
          QStringLiteral("Scarico Merce per produzione"), QStringLiteral("Reso Merce Cliente"),
          QStringLiteral("Scarico Merce per calo Fisiologico"),
          QStringLiteral("Scarico Merce Rovinata"), QStringLiteral("Vendita al Dettaglio"),
          QStringLiteral("Vendita con Scontrino")}));
  EXPECT_EQ(s.suggerimentoEsci, QStringLiteral("Esce dalla fase di scarico merce"));
  EXPECT_EQ(s.suggerimentoSospendi,
            QStringLiteral("Sospende la fase di scarico per riprenderlo successivamente"));
  EXPECT_EQ(s.etichettaRiferimento, QStringLiteral("Rif."));
  EXPECT_EQ(s.intestazioneDati, QStringLiteral("Dati utilizzati per la prima nota magazzino"));
  EXPECT_EQ(s.riferimentoAzzerato, QStringLiteral("Scarico Merce"));
  EXPECT_EQ(s.paginaHelp, QStringLiteral("magazzino\\scarica_merce.html"));
}

TEST(TestiModoVendita, TitleNamesTheUser) {
  ImpostaDefaultParametri(TipoEditorVendita);
  ParametriEditor.NomiUtenti[3] = QStringLiteral("Anna");
  EXPECT_EQ(TitoloFinestraVendita(1, 0), QStringLiteral("Vendita al Dettaglio"));
  EXPECT_EQ(TitoloFinestraVendita(1, 3), QStringLiteral("Vendita al Dettaglio Utente: Anna"));
  EXPECT_EQ(TitoloFinestraVendita(0, 3), QStringLiteral("Scarico Movimenti Utente: Anna"));
}

// --- The column order.

TEST(OrdineColonneVendita, EachLetterGoesWhereTheOrderPutsItElseToItsOwnColumn) {
  struct Caso {
    const char* nome;
    bool personalizzate;
    const char* ordine;
    // Expected grid column of the logical columns that differ from their own (k, column).
    std::vector<std::pair<int, int>> spostate;
  };
  const Caso casi[] = {
      {"order off", false, "BACDEFGHIJKLMNOPQRSTUVWXY", {}},
      {"code and description swapped", true, "BACDEFGHIJKLMNOPQRSTUVWXY", {{1, 2}, {2, 1}}},
      // "C" missing: C stays at its own column 3 (D is there too).
      {"missing letter", true, "ABDDEFGHIJKLMNOPQRSTUVWXY", {{4, 3}}},
      // "A" at place 26: after 25, so A stays at column 1; "Y" at place 1.
      {"letter after 25", true, "YBCDEFGHIJKLMNOPQRSTUVWXZA", {{25, 1}}},
      {"empty order", true, "", {}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const OrdineColonneVendita o =
        ImpostaOrdineColonneVendita(c.personalizzate, QString::fromLatin1(c.ordine));
    for (int k = 1; k <= 25; ++k) {
      int atteso = k;
      for (const auto& [kk, colonna] : c.spostate)
        if (kk == k) atteso = colonna;
      EXPECT_EQ(o[std::size_t(k)], atteso) << k;
    }
  }
}

// --- The window on the standard registries.

class FinestraVenditaTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    DataPcOk = false;
    DataRiferimento = QDateInDateTime(QDate(2025, 6, 10));
    ImpostaDataLavoro();
    RecArchivio* a = ArchivioArticoli;
    Aggiungi(a, {{1, "VITE6"},
                 {2, "8001234567890"},
                 {3, "Vite M6"},
                 {4, "PZ"},
                 {5, "22"},
                 {6, "12,20"},
                 {7, "11,00"},
                 {22, "10"},
                 {28, "5,00"}});
    Aggiungi(a, {{1, "DADO6"}, {3, "Dado M6"}, {4, "PZ"}, {5, "22"}, {6, "6,10"}, {22, "20"}});
    Ricarica(a);
  }

  static double Numero(const QString& testo, int codice) { return ConvertiReale(testo, codice); }
  static void Invio(platform::Griglia& g) {
    QKeyEvent tasto(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&g, &tasto);
  }
  // Types a text into a cell and presses Enter, as a person (or a scanner) does.
  static void Digita(FinestraVendita& f, int k, int riga, const QString& testo) {
    test::DigitaInVendita(f, k, riga, testo);
  }
  static double Giacenza(const char* codice) { return test::GiacenzaArticolo(codice); }
  // Opens the window in a mode and works it with azione, which must close it.
  void Apri(bool vendita, const std::function<void(FinestraVendita&)>& azione) {
    concluse_ = test::ApriVenditaCon(vendita, azione);
    EXPECT_EQ(test::Porta().gestoriChiamati.count(QStringLiteral("TFormVenDet")), 1u);
  }
  bool concluse_ = false;
  // Leaves the window with " Esci ", confirming the exit without update when rows are there.
  static void Esci(FinestraVendita& f) { test::EsciDallaVendita(f); }
};

// A person opens the counter from an empty data folder, scans a code and types a quantity: the
// row shows the article's data and the price of list 1; the window fits the screen and says
// what it is.
TEST_F(FinestraVenditaTest, AScannedCodeBecomesARowPricedByTheActiveList) {
  Apri(true, [&](FinestraVendita& f) {
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("Vendita al Dettaglio")));
    const QStringList difetti = test::DifettiAdattamento(f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join('\n').toStdString();
    platform::Griglia& g = *f.Griglia();
    EXPECT_EQ(g.columnCount(), 29);
    EXPECT_EQ(g.Cella(f.Col(KvCodice), 0).remove(QLatin1Char('*')), QStringLiteral("Codice"));
    EXPECT_EQ(g.Cella(f.Col(KvPrezzo), 0).remove(QLatin1Char('*')), QStringLiteral("Prezzo"));
    EXPECT_EQ(g.Cella(ColVenditaCopia, 0), QStringLiteral("Copia"));
    EXPECT_EQ(f.ComboBox_Rif->itemText(0), QStringLiteral("Vendita al Dettaglio"));
    EXPECT_FALSE(f.CheckBox_Reso->isHidden());
    EXPECT_TRUE(f.GroupBox_PrCs->isHidden());
    EXPECT_EQ(ContaRigheUsate(f), 0);

    // The bar code of VITE6, as a scanner types it.
    Digita(f, KvCodice, 1, QStringLiteral("8001234567890"));
    EXPECT_EQ(g.Cella(f.Col(KvCodice), 1), QStringLiteral("VITE6"));
    EXPECT_EQ(g.Cella(f.Col(KvDescrizione), 1), QStringLiteral("Vite M6"));
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(KvQuantita), 1), CodFormatoQuantita), 1.0);
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(KvPrezzo), 1), CodFormatoPrezzi), 12.20);
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(KvIva), 1), CodFormatoIva), 22.0);
    EXPECT_EQ(g.Cella(f.Col(KvUm), 1), QStringLiteral("PZ"));
    Digita(f, KvQuantita, 1, QStringLiteral("3"));
    // 3 x 12.20 = 36.60
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(KvImporto), 1), CodFormatoImportiRiga()), 36.60);
    // A discount of 10+5 on it: 36.60 x 0.9 x 0.95 = 31.293
    Digita(f, KvSconto, 1, QStringLiteral("10+5"));
    EXPECT_NEAR(Numero(g.Cella(f.Col(KvImporto), 1), CodFormatoImportiRiga()), 31.293, 0.006);
    // A code that is no article, without the option that creates it: a beep, the code stays
    // on the row.
    f.CheckBox_InsNvo->setChecked(false);
    const int bip = test::Porta().bip;
    Digita(f, KvCodice, 2, QStringLiteral("NONCE"));
    EXPECT_EQ(test::Porta().bip, bip + 1);
    EXPECT_EQ(g.Cella(f.Col(KvCodice), 2), QStringLiteral("NONCE"));
    g.ImpostaCella(f.Col(KvCodice), 2, QString());

    // "Reso Merce" without loyalty cards: the returned goods' reference; off again, the
    // stored default.
    f.CheckBox_Reso->setChecked(true);
    EXPECT_TRUE(f.Stato().ResoOk);
    EXPECT_EQ(f.ComboBox_Rif->currentText(), QStringLiteral("Reso Merce Cliente - "));
    Vendita letta;
    EXPECT_TRUE(f.LeggiVendita(letta));
    EXPECT_TRUE(letta.stato.ResoOk);
    f.CheckBox_Reso->setChecked(false);
    EXPECT_FALSE(f.Stato().ResoOk);
    // The stored default of the last values: "Vendita al dettaglio".
    EXPECT_EQ(f.ComboBox_Rif->currentText(), QStringLiteral("Vendita al dettaglio"));
    Esci(f);
  });
}

// Enter walks the row up to the column of " Digitare dati fino a " (column 5 by default), then
// to the next row; after a scanned article it skips the description that may not be typed.
// "Digita fino a ..." moves that column and its "*" mark.
TEST_F(FinestraVenditaTest, EnterWalksTheRowUpToTheMarkedColumn) {
  Apri(true, [&](FinestraVendita& f) {
    platform::Griglia& g = *f.Griglia();
    EXPECT_EQ(g.Cella(5, 0), QStringLiteral("*Prezzo"));
    Digita(f, KvCodice, 1, QStringLiteral("VITE6"));
    EXPECT_EQ(g.currentRow(), 1);
    EXPECT_EQ(g.currentColumn(), f.Col(KvQuantita));
    Invio(g);
    EXPECT_EQ(g.currentColumn(), f.Col(KvSconto));
    Invio(g);
    EXPECT_EQ(g.currentColumn(), f.Col(KvPrezzo));
    Invio(g);
    EXPECT_EQ(g.currentRow(), 2);
    EXPECT_EQ(g.currentColumn(), 1);

    g.setCurrentCell(1, f.Col(KvQuantita));
    f.PopupMenu1Popup();
    QAction* digita = f.PopupMenu1->findChild<QAction*>(QStringLiteral("Digitafinoa1"));
    ASSERT_NE(digita, nullptr);
    EXPECT_EQ(digita->text(), QStringLiteral("Digita fino a \"Quantità\""));
    digita->trigger();
    EXPECT_EQ(g.Cella(3, 0), QStringLiteral("*Quantità"));
    EXPECT_EQ(g.Cella(5, 0), QStringLiteral("Prezzo"));
    Digita(f, KvCodice, 2, QStringLiteral("DADO6"));
    EXPECT_EQ(g.currentColumn(), f.Col(KvQuantita));
    Invio(g);
    EXPECT_EQ(g.currentRow(), 3);
    EXPECT_EQ(g.currentColumn(), 1);
    Esci(f);
  });
}

// "Utilizzare Listino N." 2 prices a new row by the second sale price.
TEST_F(FinestraVenditaTest, TheSettingsPriceListPricesNewRows) {
  ImpostaDefaultParametri(TipoEditorVendita);
  ParametriEditor.ListinoIniziale = 2;
  ASSERT_TRUE(SalvaParametriEditor(TipoEditorVendita));
  Apri(true, [&](FinestraVendita& f) {
    platform::Griglia& g = *f.Griglia();
    EXPECT_EQ(f.Stato().ListinoAttivo, 2);
    Digita(f, KvCodice, 1, QStringLiteral("VITE6"));
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(KvPrezzo), 1), CodFormatoPrezzi), 11.0);
    Esci(f);
  });
}

// A custom column order moves the cells: the code typed in its new column still finds the
// article, and the row reads back the same.
TEST_F(FinestraVenditaTest, CustomColumnOrderMovesTheCells) {
  ImpostaDefaultParametri(TipoEditorVendita);
  ParametriEditor.OrdineColonnePersOk = true;
  ParametriEditor.OrdineColonne = QStringLiteral("BACDEFGHIJKLMNOPQRSTUVWXY");
  ASSERT_TRUE(SalvaParametriEditor(TipoEditorVendita));
  Apri(true, [&](FinestraVendita& f) {
    platform::Griglia& g = *f.Griglia();
    EXPECT_EQ(f.Col(KvCodice), 2);
    EXPECT_EQ(f.Col(KvDescrizione), 1);
    EXPECT_EQ(g.Cella(0, 0), QStringLiteral("^N."));
    EXPECT_EQ(g.Cella(2, 0).remove(QLatin1Char('*')), QStringLiteral("Codice"));
    Digita(f, KvCodice, 1, QStringLiteral("DADO6"));
    EXPECT_EQ(g.Cella(1, 1), QStringLiteral("Dado M6"));
    RigheDocumento righe;
    EXPECT_TRUE(GrigliaInRighe(f, false, righe));
    ASSERT_EQ(righe.Conta(), 1);
    EXPECT_EQ(righe.Testa->REC.CodArt, QStringLiteral("DADO6"));
    EXPECT_DOUBLE_EQ(righe.Testa->REC.PRZ, 6.10);
    Esci(f);
  });
}

// The window shows a sale and reads it back: rows (blank rows between them kept, trailing
// ones not), "Copia" marks, the header of the page "Dati " and the update options.
TEST_F(FinestraVenditaTest, TheGridAndPageDatiReadBackIntoTheSaleValue) {
  Apri(true, [&](FinestraVendita& f) {
    Vendita v;
    v.stato = f.Stato();
    StatoVendita& s = v.stato;
    s.Numero = 41;
    s.Data = QDate(2025, 6, 9);
    s.Riferimento = QStringLiteral("Rossi Mario");
    s.Citta = QStringLiteral("Roma");
    s.Provincia = QStringLiteral("RM");
    s.Indirizzo = QStringLiteral("Via Po 1");
    s.CodiceFiscale = QStringLiteral("RSSMRA80A01H501U");
    s.NuovoCliente = true;
    s.InserisciOrario = true;
    s.AggiornaQuantita = true;
    s.AggiornaPrezzi = false;
    s.IndicePagamento = 1;
    s.Pagamento = true;
    Rec_DettFatt2v r1;
    r1.CodArt = QStringLiteral("VITE6");
    r1.DSCR = QStringLiteral("Vite M6");
    r1.QTA1 = 3;
    r1.PRZ = 12.2;
    r1.IVA3 = 22;
    r1.SC1 = 10;
    r1.SC2 = 5;
    r1.CstUlt = 5;
    r1.UM3 = QStringLiteral("PZ");
    r1.nRecDbase = 12;
    r1.RecInz3 = 3;
    r1.ColAgg2[1] = QStringLiteral("lotto 7");
    Rec_DettFatt2v vuota;
    Rec_DettFatt2v r3;
    r3.DSCR = QStringLiteral("Confezione regalo");
    r3.QTA1 = 1;
    r3.PRZ = 2;
    v.righe.Accoda(r1);
    v.righe.Accoda(vuota);
    v.righe.Accoda(r3);
    v.copia = {false, false, true};
    f.MostraVendita(v);
    EXPECT_EQ(ContaRigheUsate(f), 3);
    EXPECT_EQ(f.SpinEdit1->value(), 41);
    EXPECT_EQ(f.ComboBox_Rif->currentText(), QStringLiteral("Rossi Mario"));
    // A customer's name set as the reference goes into the caption; a blank one changes
    // nothing.
    f.ImpostaRiferimento(QStringLiteral("Rossi Mario"));
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral(" > > >  Rossi Mario")));
    f.ImpostaRiferimento(QStringLiteral("  "));
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral(" > > >  Rossi Mario")));
    EXPECT_EQ(f.ComboBox_Rif->currentText(), QStringLiteral("Rossi Mario"));

    Vendita letta;
    EXPECT_TRUE(f.LeggiVendita(letta));
    EXPECT_EQ(letta.stato.Numero, 41);
    EXPECT_EQ(letta.stato.Data, QDate(2025, 6, 9));
    EXPECT_EQ(letta.stato.Riferimento, QStringLiteral("Rossi Mario"));
    EXPECT_EQ(letta.stato.Citta, QStringLiteral("Roma"));
    EXPECT_EQ(letta.stato.Provincia, QStringLiteral("RM"));
    EXPECT_EQ(letta.stato.Indirizzo, QStringLiteral("Via Po 1"));
    EXPECT_EQ(letta.stato.CodiceFiscale, QStringLiteral("RSSMRA80A01H501U"));
    EXPECT_TRUE(letta.stato.NuovoCliente);
    EXPECT_TRUE(letta.stato.InserisciOrario);
    EXPECT_TRUE(letta.stato.AggiornaQuantita);
    EXPECT_FALSE(letta.stato.AggiornaPrezzi);
    EXPECT_EQ(letta.stato.IndicePagamento, 1);
    EXPECT_TRUE(letta.stato.Pagamento);
    ASSERT_EQ(letta.righe.Conta(), 3);
    EXPECT_EQ(letta.copia, (QList<bool>{false, false, true}));
    const Rec_DettFatt2v& a = letta.righe.Testa->REC;
    EXPECT_EQ(a.CodArt, QStringLiteral("VITE6"));
    EXPECT_DOUBLE_EQ(a.QTA1, 3);
    EXPECT_DOUBLE_EQ(a.PRZ, 12.2);
    EXPECT_DOUBLE_EQ(a.IVA3, 22);
    EXPECT_DOUBLE_EQ(a.SC1, 10);
    EXPECT_EQ(a.SC2, 5);
    EXPECT_DOUBLE_EQ(a.CstUlt, 5);
    EXPECT_EQ(a.nRecDbase, 12);
    EXPECT_EQ(a.RecInz3, 3);
    EXPECT_EQ(a.ColAgg2[1], QStringLiteral("lotto 7"));
    // The list commands take the marked row only.
    RigheDocumento marcate;
    EXPECT_TRUE(GrigliaInRighe(f, true, marcate));
    ASSERT_EQ(marcate.Conta(), 1);
    EXPECT_EQ(marcate.Testa->REC.DSCR, QStringLiteral("Confezione regalo"));
    Esci(f);
  });
}

// With costs hidden from the user, a cost cell holds a scrambled text and still reads back the
// cost exactly.
TEST_F(FinestraVenditaTest, HiddenCostsTravelScrambledAndReadBackExactly) {
  Apri(true, [&](FinestraVendita& f) {
    f.Finestra().CostoVisibile = false;
    f.ImpostaTitoliColonne();
    Vendita v;
    v.stato = f.Stato();
    Rec_DettFatt2v r;
    r.CodArt = QStringLiteral("VITE6");
    r.DSCR = QStringLiteral("Vite M6");
    r.QTA1 = 1;
    r.PRZ = 12.2;
    r.CstUlt = 5.37;
    v.righe.Accoda(r);
    f.MostraVendita(v);
    EXPECT_EQ(f.Griglia()->Cella(f.Col(KvCosto), 0), QString());
    Vendita letta;
    EXPECT_TRUE(f.LeggiVendita(letta));
    ASSERT_EQ(letta.righe.Conta(), 1);
    EXPECT_DOUBLE_EQ(letta.righe.Testa->REC.CstUlt, 5.37);
    Esci(f);
  });
}

// A sale typed and concluded with "Aggiorna": the stock goes down once, the grid empties and
// the next sale gets the next number.
TEST_F(FinestraVenditaTest, AggiornaConcludesTheSaleAndUnloadsTheStock) {
  VenditaUltimoNumero = 7;
  Apri(true, [&](FinestraVendita& f) {
    EXPECT_EQ(f.SpinEdit1->value(), 7);
    Digita(f, KvCodice, 1, QStringLiteral("VITE6"));
    Digita(f, KvQuantita, 1, QStringLiteral("3"));
    Digita(f, KvCodice, 2, QStringLiteral("DADO6"));
    Digita(f, KvQuantita, 2, QStringLiteral("2"));
    EXPECT_TRUE(f.ToolButton15->isEnabled());
    test::Clicca(f, QStringLiteral("ToolButton15"));
    EXPECT_EQ(ContaRigheUsate(f), 0);
    EXPECT_EQ(f.SpinEdit1->value(), 8);
    Esci(f);
  });
  EXPECT_TRUE(concluse_);
  EXPECT_DOUBLE_EQ(Giacenza("VITE6"), 7.0);
  EXPECT_DOUBLE_EQ(Giacenza("DADO6"), 18.0);
  EXPECT_EQ(VenditaUltimoNumero, 8);
}

// "Sospendi" keeps the rows; the next opening resumes them.
TEST_F(FinestraVenditaTest, SospendiKeepsTheSaleForTheNextOpening) {
  Apri(true, [&](FinestraVendita& f) {
    Digita(f, KvCodice, 1, QStringLiteral("VITE6"));
    Digita(f, KvQuantita, 1, QStringLiteral("4"));
    test::Clicca(f, QStringLiteral("ToolButton19"));
  });
  Apri(true, [&](FinestraVendita& f) {
    platform::Griglia& g = *f.Griglia();
    ASSERT_EQ(ContaRigheUsate(f), 1);
    EXPECT_EQ(g.Cella(f.Col(KvCodice), 1), QStringLiteral("VITE6"));
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(KvQuantita), 1), CodFormatoQuantita), 4.0);
    Esci(f);
  });
  EXPECT_DOUBLE_EQ(Giacenza("VITE6"), 10.0);
}

// The warehouse menu's "Scarica Movimenti": the unloading mode with its texts.
TEST_F(FinestraVenditaTest, UnloadingModeShowsItsTextsAndControls) {
  Apri(false, [&](FinestraVendita& f) {
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("Scarico Movimenti")));
    const QStringList difetti = test::DifettiAdattamento(f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join('\n').toStdString();
    EXPECT_EQ(f.Stato().ModoVendita, 0);
    EXPECT_EQ(f.ComboBox_Rif->count(), 12);
    EXPECT_EQ(f.ComboBox_Rif->itemText(0), QStringLiteral("Scarico Merce Invendibile"));
    EXPECT_EQ(f.Label_Rif->text(), QStringLiteral("Rif."));
    EXPECT_EQ(f.ToolButton16->toolTip(), QStringLiteral("Esce dalla fase di scarico merce"));
    EXPECT_TRUE(f.CheckBox_Reso->isHidden());
    EXPECT_TRUE(f.CheckBox7->isHidden());
    EXPECT_FALSE(f.GroupBox_PrCs->isHidden());
    EXPECT_TRUE(f.GroupBox_Cliente->isHidden());
    // "il prezzo pari a" applies to a new row (the stored "il prezzo uguale al costo" off).
    f.CheckBox_Pr_Cs->setChecked(false);
    f.CheckBox_Pr->setChecked(true);
    f.Edit_Pr->setText(QStringLiteral("1,50"));
    Digita(f, KvCodice, 1, QStringLiteral("VITE6"));
    EXPECT_DOUBLE_EQ(Numero(f.Griglia()->Cella(f.Col(KvPrezzo), 1), CodFormatoPrezzi), 1.5);
    EXPECT_TRUE(f.Griglia()->Cella(f.Col(KvSconto), 1).isEmpty());
    Esci(f);
  });
}

// With several users managed and no login bound to them, the unloading asks who unloads: the
// chosen user names the window and the reference list; closing the choice opens nothing.
TEST_F(FinestraVenditaTest, UnloadingAsksForTheUserFirst) {
  CaricaParametriEditor(TipoEditorScaricoMerce);
  ParametriEditor.GestionePiuUtentiOk = true;
  ParametriEditor.NomiUtenti[1] = QStringLiteral("Anna");
  ParametriEditor.UtentiAttivi[1] = true;
  ParametriEditor.NomiUtenti[2] = QStringLiteral("Luca");
  ParametriEditor.UtentiAttivi[2] = true;
  ASSERT_TRUE(SalvaParametriEditor(TipoEditorScaricoMerce));

  test::Porta().gestori[QStringLiteral("TFormScUtente")] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("BitBtn2"));  // "Chiudi"
  };
  EXPECT_FALSE(ApriVenditaDettaglio(false, false, 0));
  EXPECT_EQ(test::Porta().gestoriChiamati.count(QStringLiteral("TFormVenDet")), 0u);

  test::Porta().gestori[QStringLiteral("TFormScUtente")] = [](QDialog& d) {
    auto* g = test::Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup1"));
    ASSERT_EQ(g->Voci().at(2), QStringLiteral("Luca"));
    g->Pulsante(2)->click();
  };
  Apri(false, [&](FinestraVendita& f) {
    EXPECT_EQ(f.Stato().UtenteVendita, 2);
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("Scarico Movimenti Utente: Luca")));
    EXPECT_EQ(f.ComboBox_Rif->itemText(0),
              QStringLiteral("Scarico Merce Invendibile Utente: Luca"));
    EXPECT_EQ(f.ComboBox_Rif->currentText(), QStringLiteral("Scarico Movimenti Utente: Luca"));
    Esci(f);
  });
}

// Row entry as the sale settings steer it, each case worked out from the rules of the row: a
// typed amount recomputing the discount or the price, the discount by quantity, a formula in an
// additional column.
TEST_F(FinestraVenditaTest, TypedAmountDiscountByQuantityAndFormulaColumns) {
  RecArchivio* a = ArchivioArticoli;
  Aggiungi(
      a,
      {{1, "CAVO"}, {3, "Cavo"}, {4, "M"}, {5, "22"}, {6, "100"}, {11, "0 5 10"}, {42, "1 5 9"}});
  Ricarica(a);
  ImpostaDefaultParametri(TipoEditorVendita);
  ParametriEditor.ModoSconto = 4;
  ParametriEditor.CalcolaColonneAggOk = true;
  ParametriEditor.EtichettaColAgg[1] = QStringLiteral("Valore");
  ParametriEditor.InizColAgg[1] = QStringLiteral("$PR*$QT");
  ParametriEditor.ArrotondColAgg[1] = CodFormatoPrezzi;
  ASSERT_TRUE(SalvaParametriEditor(TipoEditorVendita));
  Apri(true, [&](FinestraVendita& f) {
    platform::Griglia& g = *f.Griglia();
    auto numero = [&](int k, int codice) { return Numero(g.Cella(f.Col(k), 1), codice); };
    Digita(f, KvCodice, 1, QStringLiteral("CAVO"));
    // A scanned row keeps the blank default discount of the mode by quantity.
    EXPECT_TRUE(g.Cella(f.Col(KvSconto), 1).isEmpty());
    // Limits 1 5 9 (the field holds five characters) and discounts 0 5 10: 3 stops at the
    // limit 5 and gives 5; 20 runs out of limits and gives the last, 10.
    Digita(f, KvQuantita, 1, QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(numero(KvSconto, CodFormatoPerc), 5.0);
    // 3 x 100 = 300 in the formula column.
    EXPECT_DOUBLE_EQ(numero(KvAggiuntiva1, CodFormatoPrezzi), 300.0);
    Digita(f, KvQuantita, 1, QStringLiteral("20"));
    EXPECT_DOUBLE_EQ(numero(KvSconto, CodFormatoPerc), 10.0);

    // A typed amount of 90 on quantity 1 and price 100: "lo Sconto" gives the discount 10.
    Digita(f, KvQuantita, 1, QStringLiteral("1"));
    Digita(f, KvSconto, 1, QString());
    f.CheckBox_ModImp->setChecked(true);
    f.RadioButton_ModImpSc->setChecked(true);
    Digita(f, KvImporto, 1, QStringLiteral("90"));
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(KvSconto), 1), CodFormatoPerc), 10.0);
    EXPECT_DOUBLE_EQ(numero(KvPrezzo, CodFormatoPrezzi), 100.0);
    // "il Prezzo" with %Sc 10: the price 100.
    f.RadioButton_ModImpPr->setChecked(true);
    Digita(f, KvImporto, 1, QStringLiteral("90"));
    EXPECT_DOUBLE_EQ(numero(KvPrezzo, CodFormatoPrezzi), 100.0);
    EXPECT_DOUBLE_EQ(numero(KvImporto, CodFormatoImportiRiga()), 90.0);
    Esci(f);
  });
}

// The off-line import's direct call on the on-line station: the sale an off-line station left
// is concluded without the window (no handler for it is set, so showing it would fail).
TEST_F(FinestraVenditaTest, TheDirectFormPostsOffLineSalesWithoutShowingTheWindow) {
  CartellaOffLine = DirDati + QStringLiteral("/OffLine");
  ASSERT_TRUE(QDir().mkpath(CartellaOffLine));
  ModoOffLine = 1;
  Vendita v;
  v.stato.Numero = 3;
  v.stato.Data = QDate(2025, 6, 10);
  v.stato.AggiornaQuantita = true;
  Rec_DettFatt2v r;
  r.CodArt = QStringLiteral("VITE6");
  r.DSCR = QStringLiteral("Vite M6");
  r.QTA1 = 2;
  r.PRZ = 12.2;
  r.IVA3 = 22;
  v.righe.Accoda(r);
  ASSERT_FALSE(SalvaVenditaSuFile(v, false).isEmpty());
  ModoOffLine = 2;
  ASSERT_TRUE(EsistonoVenditeOffLine());
  EXPECT_TRUE(ApriVenditaDettaglio(true, false, 1));
  EXPECT_EQ(test::Porta().gestoriChiamati.count(QStringLiteral("TFormVenDet")), 0u);
  EXPECT_FALSE(EsistonoVenditeOffLine());
  EXPECT_DOUBLE_EQ(Giacenza("VITE6"), 8.0);
}

// Prices by quantity: the article's table (field 72) prices the row for its quantity, and a
// new quantity takes the table's price again.
TEST_F(FinestraVenditaTest, PricesByQuantityComeFromTheArticlesTable) {
  TabellaPrezziQta t = TabellaPrezziVuota(QStringLiteral("Cavo"));
  t.Dimensiona(4);
  const char* soglie[] = {"1", "10", "50"};
  const char* prezzi[] = {"5,00", "4,50", "4,00"};
  for (int c = 1; c <= 3; ++c) {
    t.ImpostaCella(c, 0, QString::fromLatin1(soglie[c - 1]));
    t.ImpostaCella(c, 1, QString::fromLatin1(prezzi[c - 1]));
  }
  ASSERT_TRUE(SalvaTabellaPrezzi(NomeFileTabPrz(7), t));
  Aggiungi(ArchivioArticoli, {{1, "CAVO"}, {3, "Cavo"}, {5, "22"}, {6, "9,00"}, {72, "7"}});
  Ricarica(ArchivioArticoli);
  TabellaPrezziQtaOk = true;
  TabellaPrezziUnicaOk = false;
  Apri(true, [&](FinestraVendita& f) {
    platform::Griglia& g = *f.Griglia();
    Digita(f, KvCodice, 1, QStringLiteral("CAVO"));
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(KvPrezzo), 1), CodFormatoPrezzi), 5.0);
    Digita(f, KvQuantita, 1, QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(KvPrezzo), 1), CodFormatoPrezzi), 4.5);
    // 12 x 4.50 = 54.00
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(KvImporto), 1), CodFormatoImportiRiga()), 54.0);
    Esci(f);
  });
}

// Discount mode "a fasce" with band 2 and field 61 "-2 -3": the row is priced by list 1 and
// takes word 2 of field 11 as its discount.
TEST_F(FinestraVenditaTest, DiscountBandsPriceByListOneAndTakeTheBandsDiscount) {
  Aggiungi(ArchivioArticoli, {{1, "LAMPADA"},
                              {3, "Lampada"},
                              {5, "22"},
                              {6, "10,00"},
                              {8, "8,00"},
                              {11, "5 7"},
                              {61, "-2 -3"}});
  Ricarica(ArchivioArticoli);
  ImpostaDefaultParametri(TipoEditorVendita);
  ParametriEditor.ModoSconto = 3;
  ParametriEditor.ListinoIniziale = 2;
  ASSERT_TRUE(SalvaParametriEditor(TipoEditorVendita));
  Apri(true, [&](FinestraVendita& f) {
    platform::Griglia& g = *f.Griglia();
    Digita(f, KvCodice, 1, QStringLiteral("LAMPADA"));
    EXPECT_EQ(ListinoRigaVendita(f), 3);
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(KvPrezzo), 1), CodFormatoPrezzi), 10.0);
    EXPECT_EQ(g.Cella(f.Col(KvSconto), 1), QStringLiteral("7"));
    // 10.00 less 7% = 9.30
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(KvImporto), 1), CodFormatoImportiRiga()), 9.30);
    Esci(f);
  });
}

// From the document line editor: the rows it hands over in the exchange file fill the grid, and
// the document's own rows are there again when the window closes.
TEST_F(FinestraVenditaTest, TheLineEditorsRowsComeInAndTheDocumentKeepsItsOwn) {
  AccodaRigaDescrizione(QStringLiteral("riga del documento"));
  const int tipoPrima = TipoDocAttivo;
  Vendita consegnata;
  Rec_DettFatt2v r;
  r.CodArt = QStringLiteral("DADO6");
  r.DSCR = QStringLiteral("Dado M6");
  r.QTA1 = 5;
  r.PRZ = 6.1;
  consegnata.righe.Accoda(r);
  ASSERT_TRUE(SalvaListaArticoli(consegnata, NomeFileAppVendDett(), false, false));
  test::Porta().gestori[QStringLiteral("TFormVenDet")] = [tipoPrima](QDialog& d) {
    auto& f = static_cast<FinestraVendita&>(d);
    // The sale works on a type of its own: the document being edited keeps its type.
    EXPECT_EQ(TipoDocAttivo, tipoPrima);
    platform::Griglia& g = *f.Griglia();
    ASSERT_EQ(ContaRigheUsate(f), 1);
    EXPECT_EQ(g.Cella(f.Col(KvCodice), 1), QStringLiteral("DADO6"));
    EXPECT_DOUBLE_EQ(ConvertiReale(g.Cella(f.Col(KvQuantita), 1), CodFormatoQuantita), 5.0);
    // Leaving a sale of the line editor asks nothing.
    test::Clicca(f, QStringLiteral("ToolButton16"));
  };
  EXPECT_FALSE(ApriVenditaDettaglio(true, true, 0));
  EXPECT_EQ(test::Porta().gestoriChiamati.count(QStringLiteral("TFormVenDet")), 1u);
  EXPECT_EQ(TipoDocAttivo, tipoPrima);
  ASSERT_EQ(ContaRighe(), 1);
  EXPECT_EQ(RigheDocAttivo->REC.DSCR, QStringLiteral("riga del documento"));
}

// "Analisi P. Nota" of the counter opens the warehouse journal search on the row's article with
// "IVA compresa" as the sale's own type sets it (a sale: the sales prices' setting), whatever
// the type of the document being edited, which the sale leaves as it was.
TEST_F(FinestraVenditaTest, JournalAnalysisTakesTheSalesTypeNotTheEditedDocuments) {
  PrezziIvaCompresaOk = true;
  CostiIvaCompresaOk = false;
  PrioritaMovimentiQtaOk = false;
  TipoDocAttivo = TipoDocFatturaAcquisto;
  std::optional<bool> ivaCompresa;
  QString codice;
  test::Porta().gestori[QStringLiteral("TFormPnMric")] = [&](QDialog& d) {
    auto& ricerca = static_cast<TFormPnMric&>(d);
    ivaCompresa = ricerca.CheckBox_Iva->isChecked();
    codice = ricerca.Edit1->text();
    d.reject();
  };
  Apri(true, [&](FinestraVendita& f) {
    Digita(f, KvCodice, 1, QStringLiteral("VITE6"));
    f.Griglia()->setCurrentCell(1, f.Col(KvCodice));
    test::Clicca(f, QStringLiteral("ToolButton_Analisi"));
    EXPECT_EQ(TipoDocAttivo, TipoDocFatturaAcquisto);
    Esci(f);
  });
  ASSERT_TRUE(ivaCompresa.has_value()) << "the journal search did not open";
  EXPECT_TRUE(*ivaCompresa);
  EXPECT_EQ(codice, QStringLiteral("VITE6"));
  EXPECT_EQ(TipoDocAttivo, TipoDocFatturaAcquisto);
}

}  // namespace
}  // namespace qo
