// The retail sale window's services on the whole sale: the text listing and the module print
// (PDF read back with pdftotext), the lire/euro conversion, a wanted total spread over the rows,
// the rows handed to a production run, the stored options applied when the window opens and
// stored when it closes, the update commands' hints, and the page "Stampa" used from a window
// opened on a data folder that holds only the registries of the first start.

#include "retail/sale/sale_services.h"

#include "documents/store/document_records.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "platform/grid.h"
#include "printing/defaults/default_layouts.h"
#include "printing/engine/document_print.h"
#include "printing/text/text_print.h"
#include "registry/standard_registries_fixture.h"
#include "registry/tables/column_bulk_edit_window.h"
#include "registry/windows/categories.h"
#include "retail/completion/sale_completion.h"
#include "retail/retail_sale.h"
#include "retail/sale/sale_commands.h"
#include "retail/sale/sale_entry.h"
#include "retail/sale/sale_print.h"
#include "retail/sale/sale_window.h"
#include "retail/sale_window_support.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/journal_search/journal_search.h"
#include "warehouse/production/production_rows.h"
#include "warehouse/wanted_total.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace qo {
namespace {

// --- The shared steps of a wanted total, on plain values: one row of quantity 3 whose price
// is kept in cents can never make 31.00 (3 x 10.33 = 30.99, 3 x 10.34 = 31.02).

TEST(PortaRigheAlTotale, ASingleRowThatCannotReachTheTotalStopsAfterNineCorrections) {
  double prezzo = 10.00;
  const double quantita = 3;
  int correzioni = 0;
  int estrazioni = 0;
  OperazioniTotaleRighe op;
  op.righe = 1;
  op.assegnabile = [](int) { return true; };
  op.riferimento = [&](int) { return prezzo; };
  op.importo = [&](int) { return quantita * prezzo; };
  op.aggiungiImporto = [&](int, double delta) {
    ++correzioni;
    prezzo = std::round((quantita * prezzo + delta) / quantita * 100.0) / 100.0;
  };
  op.totale = [&] { return std::round(quantita * prezzo * 100.0) / 100.0; };
  op.diverso = [](double d) { return std::abs(d) >= 0.005; };
  op.casuale = [&](int) {
    ++estrazioni;
    return 1;
  };
  const double resto = PortaRigheAlTotale(op, 31.00, 1, false);
  // The share (1.00 on the only row) and then 9 corrections of the target row.
  EXPECT_EQ(correzioni, 1 + 9);
  EXPECT_EQ(estrazioni, 0);
  EXPECT_NEAR(prezzo, 10.33, 1e-9);
  EXPECT_NEAR(resto, 0.01, 1e-9);
}

TEST(PortaRigheAlTotale, RandomRoundsOnlyWithSeveralRowsAndAtMostTheClampedCount) {
  // Rows whose amounts never move: every round is drawn, 3..15 of them.
  for (const auto& [righe, giri] : {std::pair{2, 3}, std::pair{7, 7}, std::pair{40, 15}}) {
    int estrazioni = 0;
    OperazioniTotaleRighe op;
    op.righe = righe;
    op.assegnabile = [](int) { return true; };
    op.riferimento = [](int) { return 1.0; };
    op.importo = [](int) { return 1.0; };
    op.aggiungiImporto = [](int, double) {};
    op.totale = [&] { return double(righe); };
    op.diverso = [](double d) { return std::abs(d) >= 0.005; };
    op.casuale = [&](int n) {
      ++estrazioni;
      return n;
    };
    PortaRigheAlTotale(op, righe + 1.0, 1, false);
    EXPECT_EQ(estrazioni, giri) << righe;
    estrazioni = 0;
    PortaRigheAlTotale(op, righe + 1.0, 1, true);
    EXPECT_EQ(estrazioni, 0) << righe;
  }
}

// --- Header of the module print.

TEST(TestataStampaVendita, TaxCodeOrVatNumberByLengthAndTheSaleFields) {
  StatoVendita s;
  s.Riferimento = QStringLiteral("Maria Bianchi");
  s.Indirizzo = QStringLiteral("Via Roma 3");
  s.Citta = QStringLiteral("Parma");
  s.Provincia = QStringLiteral("PR");
  s.Cap = QStringLiteral("43121");
  s.Zona = QStringLiteral("Nord");
  s.Numero = 7;
  s.Data = QDate(2025, 6, 10);
  s.TotaleVendita = 48.80;
  TotaliVendita t;
  t.Imponibile = 40;
  t.Imposta = 8.80;
  t.CodiceIva[0] = 22;
  t.ImponibileIva[0] = 40;
  t.Sconto = 1.5;
  t.Esente = 0;
  s.CodiceFiscale = QStringLiteral("BNCMRA80A41G337X");
  Rec_TestFatt2v cf;
  TestataStampaVendita(s, t, QStringLiteral("07"), cf);
  EXPECT_EQ(cf.CodiceFisc, QStringLiteral("BNCMRA80A41G337X"));
  EXPECT_TRUE(cf.PartitaIva.isEmpty());
  EXPECT_EQ(cf.DestFattNom1, QStringLiteral("Maria Bianchi"));
  EXPECT_EQ(cf.DestFattInd, QStringLiteral("Via Roma 3"));
  EXPECT_EQ(cf.DestFattCit, QStringLiteral("Parma"));
  EXPECT_EQ(cf.Prov, QStringLiteral("PR"));
  EXPECT_EQ(cf.Cap, QStringLiteral("43121"));
  EXPECT_EQ(cf.Zona, QStringLiteral("Nord"));
  EXPECT_EQ(cf.NUM_FATT, 7);
  EXPECT_EQ(cf.ALFN_FATT2, QStringLiteral("07"));
  EXPECT_EQ(cf.DGG, 10);
  EXPECT_EQ(cf.DMM, 6);
  EXPECT_EQ(cf.DAA, 2025);
  EXPECT_DOUBLE_EQ(cf.TOT_IMPONIBILE, 40);
  EXPECT_DOUBLE_EQ(cf.TOT_IMPOSTA, 8.80);
  EXPECT_DOUBLE_EQ(cf.TOT_SCONTOF, 1.5);
  EXPECT_DOUBLE_EQ(cf.TOT_FATTURA, 48.80);

  s.CodiceFiscale = QStringLiteral("01234567890");
  Rec_TestFatt2v piva;
  TestataStampaVendita(s, t, QStringLiteral("07"), piva);
  EXPECT_EQ(piva.PartitaIva, QStringLiteral("01234567890"));
  EXPECT_TRUE(piva.CodiceFisc.isEmpty());
}

// --- Update commands.

TEST(TestiAggiornamentoVendita, IconsAndHintsByOffLineModeAndHistory) {
  struct Caso {
    int modo, offLine;
    bool storico;
    int continua, esci;
    const char* testoContinua;
    const char* testoEsci;
  };
  const Caso casi[] = {
      {1, 0, false, 9, 11, "Aggiorna il magazzino e continua la vendita",
       "Aggiorna il magazzino ed esce"},
      {1, 1, false, 40, 41, "Aggiorna il magazzino, salva in off-line e continua la vendita",
       "Aggiorna il magazzino, salva in off-line ed esce"},
      {1, 2, true, 40, 41, "Aggiorna il magazzino, salva nello storico e continua la vendita",
       "Aggiorna il magazzino, salva nello storico ed esce"},
      {1, 1, true, 40, 41,
       "Aggiorna il magazzino, salva in off-line, salva nello storico e continua la vendita",
       "Aggiorna il magazzino, salva in off-line, salva nello storico ed esce"},
      // Unloading keeps the plain commands.
      {0, 1, true, 9, 11, "Aggiorna il magazzino e continua la vendita",
       "Aggiorna il magazzino ed esce"},
  };
  for (const Caso& c : casi) {
    const TestiComandiAggiornamento t = TestiAggiornamentoVendita(c.modo, c.offLine, c.storico);
    EXPECT_EQ(t.iconaContinua, c.continua) << c.testoContinua;
    EXPECT_EQ(t.iconaEsci, c.esci) << c.testoEsci;
    EXPECT_EQ(t.suggerimentoContinua, QString::fromUtf8(c.testoContinua));
    EXPECT_EQ(t.suggerimentoEsci, QString::fromUtf8(c.testoEsci));
  }
}

// --- The window.

class ServiziVenditaTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    DataPcOk = false;
    DataRiferimento = QDateInDateTime(QDate(2025, 6, 10));
    ImpostaDataLavoro();
    RecArchivio* a = ArchivioArticoli;
    Aggiungi(a, {{1, "VITE6"}, {3, "Vite M6"}, {4, "PZ"}, {5, "22"}, {6, "12,20"}, {22, "10"}});
    // VAT 0: the rows' amounts are the sale's total.
    Aggiungi(a, {{1, "SACCO"}, {3, "Sacco juta"}, {4, "PZ"}, {5, "0"}, {6, "10,00"}, {22, "50"}});
    Aggiungi(a, {{1, "CORDA"}, {3, "Corda 5 m"}, {4, "NR"}, {5, "0"}, {6, "5,00"}, {22, "50"}});
    Ricarica(a);
  }

  static double Numero(const QString& testo, int codice) { return ConvertiReale(testo, codice); }
  static void Digita(FinestraVendita& f, int k, int riga, const QString& testo) {
    test::DigitaInVendita(f, k, riga, testo);
  }
  // A row typed as a person does: code, then quantity.
  static void Riga(FinestraVendita& f, int riga, const char* codice, const char* quantita) {
    Digita(f, KvCodice, riga, QString::fromLatin1(codice));
    Digita(f, KvQuantita, riga, QString::fromLatin1(quantita));
  }
  void Apri(bool vendita, const std::function<void(FinestraVendita&)>& azione) {
    concluse_ = test::ApriVenditaCon(vendita, azione);
    EXPECT_EQ(test::Porta().gestoriChiamati.count(QStringLiteral("TFormVenDet")), 1u);
  }
  bool concluse_ = false;
  static void Esci(FinestraVendita& f) { test::EsciDallaVendita(f); }
  static QStringList RigheTesto() { return StatoTesto.righe; }
  // The blank lines written right before the closing line of the rows.
  static int RigheVuotePrimaDellaChiusura() {
    const QStringList righe = StatoTesto.righe;
    qsizetype chiusura = -1;
    for (qsizetype i = 0; i < righe.size(); ++i)
      if (righe.at(i).trimmed().startsWith(QStringLiteral("___"))) chiusura = i;
    if (chiusura < 0) return -1;
    int vuote = 0;
    for (qsizetype i = chiusura - 1; i >= 0 && righe.at(i).trimmed().isEmpty(); --i) ++vuote;
    return vuote;
  }
};

// Converting to euro and back to lire gives the prices back and the counter 0, so that the
// conclusion asks nothing.
TEST_F(ServiziVenditaTest, EuroAndBackReturnTheCounterToZero) {
  Apri(true, [&](FinestraVendita& f) {
    Riga(f, 1, "SACCO", "2");
    platform::Griglia& g = *f.Griglia();
    g.ImpostaCella(f.Col(KvPrezzo), 1, QStringLiteral("19.362,70"));
    ConvertiLireEuro(f, true);
    EXPECT_EQ(f.Stato().ContoEuroLire, 1);
    // 19362.70 / 1936.27 = 10.00; the row and the total follow.
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(KvPrezzo), 1), CodFormatoPrezzi), 10.00);
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(KvImporto), 1), CodFormatoImportiRiga()), 20.00);
    EXPECT_NEAR(f.Stato().TotaleVendita, 20.00, 1e-9);
    test::Clicca(f, QStringLiteral("SpeedButton1"));
    EXPECT_EQ(f.Stato().ContoEuroLire, 0);
    EXPECT_NEAR(Numero(g.Cella(f.Col(KvPrezzo), 1), CodFormatoPrezzi), 19362.70, 1e-6);
    Vendita v;
    f.LeggiVendita(v, false);
    EXPECT_EQ(v.stato.ContoEuroLire, 0);
    Esci(f);
  });
}

// "Assegna Totale" on the window: shares over two rows reach 30.00 exactly (20 + 5 = 25:
// 20 + 4 and 5 + 1); one row of quantity 3 cannot reach 31.00 and keeps 0.01 of difference
// with the price of 10.33, the price-change mode restored afterwards.
TEST_F(ServiziVenditaTest, AssegnaTotaleSpreadsTheDifferenceOrLeavesTheRoundingRest) {
  Apri(true, [&](FinestraVendita& f) {
    platform::Griglia& g = *f.Griglia();
    Riga(f, 1, "SACCO", "2");
    Riga(f, 2, "CORDA", "1");
    f.AggiornaTotali();
    ASSERT_NEAR(f.Stato().TotaleVendita, 25.00, 1e-9);
    int estrazioni = 0;
    auto casuale = [&](int n) {
      ++estrazioni;
      return n;
    };
    f.CheckBox_ModImp->setChecked(false);
    const double resto = AssegnaTotaleVendita(f, 30.00, false, true, false, casuale);
    EXPECT_NEAR(resto, 0.0, 1e-9);
    EXPECT_EQ(estrazioni, 0);
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(KvPrezzo), 1), CodFormatoPrezzi), 12.00);
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(KvPrezzo), 2), CodFormatoPrezzi), 6.00);
    EXPECT_NEAR(f.Stato().TotaleVendita, 30.00, 1e-9);
    EXPECT_EQ(f.ModoRicalcoloImporto(), 0);

    // One row: the rest stays, no random rounds.
    f.Griglia()->setCurrentCell(2, f.Col(KvCodice));
    g.ImpostaCella(f.Col(KvCodice), 2, QString());
    g.ImpostaCella(f.Col(KvDescrizione), 2, QString());
    Digita(f, KvQuantita, 1, QStringLiteral("3"));
    g.ImpostaCella(f.Col(KvPrezzo), 1, QStringLiteral("10,00"));
    RicalcolaRiga(f, 1);
    ASSERT_EQ(ContaRigheUsate(f), 1);
    f.Griglia()->setCurrentCell(1, f.Col(KvCodice));
    const double resto1 = AssegnaTotaleVendita(f, 31.00, false, true, false, casuale);
    EXPECT_EQ(estrazioni, 0);
    EXPECT_NEAR(std::abs(resto1), 0.01, 1e-6);
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(KvPrezzo), 1), CodFormatoPrezzi), 10.33);

    // The discount instead of the price: 20.00 to 18.00 is a discount of 10 on the row.
    g.ImpostaCella(f.Col(KvQuantita), 1, QStringLiteral("2"));
    g.ImpostaCella(f.Col(KvPrezzo), 1, QStringLiteral("10,00"));
    RicalcolaRiga(f, 1);
    AssegnaTotaleVendita(f, 18.00, true, false, false, casuale);
    EXPECT_EQ(g.Cella(f.Col(KvSconto), 1).trimmed(), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(KvPrezzo), 1), CodFormatoPrezzi), 10.00);
    EXPECT_NEAR(f.Stato().TotaleVendita, 18.00, 0.005);
    Esci(f);
  });
}

// A row whose quantity cannot be read takes no part in the wanted total and is reported once;
// it counts 0 in the totals, so the other row takes the whole difference (5.00 to 12.00:
// price 12.00).
TEST_F(ServiziVenditaTest, AssegnaTotaleReportsABadNumberOnce) {
  Apri(true, [&](FinestraVendita& f) {
    platform::Griglia& g = *f.Griglia();
    Riga(f, 1, "CORDA", "1");
    Riga(f, 2, "CORDA", "1");
    g.ImpostaCella(f.Col(KvQuantita), 2, QStringLiteral("1x"));
    const qsizetype prima = test::Porta().testiMostrati().size();
    AssegnaTotaleVendita(f, 12.00, false, true, false, [](int n) { return n; });
    EXPECT_EQ(test::Porta().testiMostrati().size(), prima + 1)
        << test::Porta().testiMostrati().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(KvPrezzo), 1), CodFormatoPrezzi), 12.00);
    EXPECT_EQ(g.Cella(f.Col(KvQuantita), 2), QStringLiteral("1x"));
    g.ImpostaCella(f.Col(KvQuantita), 2, QStringLiteral("1"));
    Esci(f);
  });
}

// The command "Assegna Totale" asks the wanted total in its window (caption, label and the
// total as it stands): one row of quantity 3 asked for 31.00 ends at 10.33 each.
TEST_F(ServiziVenditaTest, AssegnaTotaleAsksTheTotalInItsWindow) {
  QStringList visto;
  test::Porta().gestori[QStringLiteral("TFormLegTot")] = [&](QDialog& d) {
    visto << d.windowTitle()
          << test::Controllo<QLabel>(d, QStringLiteral("Label_Messaggio"))->text()
          << test::Controllo<QLineEdit>(d, QStringLiteral("Edit_Totale"))->text();
    test::Controllo<QLineEdit>(d, QStringLiteral("Edit_Totale"))->setText(QStringLiteral("31,00"));
    d.accept();
  };
  Apri(true, [&](FinestraVendita& f) {
    Riga(f, 1, "SACCO", "3");
    f.Griglia()->setCurrentCell(1, f.Col(KvCodice));
    AssegnaTotale(f);
    EXPECT_DOUBLE_EQ(Numero(f.Griglia()->Cella(f.Col(KvPrezzo), 1), CodFormatoPrezzi), 10.33);
    EXPECT_NEAR(f.Stato().TotaleVendita, 30.99, 1e-9);
    Esci(f);
  });
  ASSERT_EQ(visto.size(), 3);
  EXPECT_TRUE(visto[0].endsWith(QStringLiteral("Assegna Totale"))) << visto[0].toStdString();
  EXPECT_EQ(visto[1], QStringLiteral("Importo Totale"));
  EXPECT_DOUBLE_EQ(Numero(visto[2], CodFormatoImporti), 30.00);
}

// The production work file: 22 lines per row (code, description, quantity, unit, number "/"
// year, 12 additional columns, 4 categories, one empty line).
TEST_F(ServiziVenditaTest, ProductionFileHasTwentyTwoLinesPerRow) {
  Apri(true, [&](FinestraVendita& f) {
    Riga(f, 1, "SACCO", "2");
    Riga(f, 2, "CORDA", "4");
    f.SpinEdit1->setValue(12);
    const QStringList linee = RigheFileProduzioneVendita(f);
    ASSERT_EQ(linee.size(), 44);
    EXPECT_EQ(linee[0], QStringLiteral("SACCO"));
    EXPECT_EQ(linee[1], QStringLiteral("Sacco juta"));
    EXPECT_DOUBLE_EQ(Numero(linee[2], CodFormatoQuantita), 2.0);
    EXPECT_EQ(linee[3], QStringLiteral("PZ"));
    EXPECT_EQ(linee[4], QStringLiteral("12/2025"));
    for (int i = 5; i < 22; ++i) EXPECT_TRUE(linee[i].isEmpty()) << i;
    EXPECT_EQ(linee[22], QStringLiteral("CORDA"));
    EXPECT_EQ(linee[23], QStringLiteral("Corda 5 m"));
    EXPECT_DOUBLE_EQ(Numero(linee[24], CodFormatoQuantita), 4.0);
    EXPECT_EQ(linee[25], QStringLiteral("NR"));
    EXPECT_EQ(linee[26], QStringLiteral("12/2025"));
    // A work file that cannot be written is reported and the production is not opened.
    ASSERT_TRUE(QDir().mkpath(PercorsoFileProduzione() + QStringLiteral("/occupato")));
    // The command runs only while its menu item is shown and enabled (production on).
    for (QAction* a : f.findChildren<QAction*>(QStringLiteral("Produzione1"))) {
      a->setVisible(true);
      a->setEnabled(true);
    }
    const qsizetype prima = test::Porta().testiMostrati().size();
    LanciaProduzioneVendita(f, false);
    EXPECT_EQ(test::Porta().testiMostrati().size(), prima + 1);
    EXPECT_EQ(test::Porta().gestoriChiamati.count(QStringLiteral("TFormDisLav")), 0u);
    Esci(f);
  });
}

// The text listing of a sale of one row worked by hand: caption, sale line, customer block,
// the row, blank lines up to the minimum length and the total.
TEST_F(ServiziVenditaTest, TextListingLinesOfASmallSale) {
  Apri(true, [&](FinestraVendita& f) {
    ParametriEditor.CopieStampa = 1;
    ParametriEditor.SpazioInizialeStampa = 0;
    ParametriEditor.LunghezzaMinimaStampa = 0;
    StampaDataOggiOk = false;
    Riga(f, 1, "SACCO", "3");
    f.SpinEdit1->setValue(4);
    f.ComboBox_Rif->setCurrentText(QStringLiteral("Luca Neri"));
    f.Edit1->setText(QStringLiteral("Lodi"));
    f.Edit2->setText(QStringLiteral("LO"));
    f.Edit3->setText(QStringLiteral("26900"));
    test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox3"))->setChecked(true);
    CompilaTestoVendita(f, QString(ColVenditaCopia, QLatin1Char('S')));
    const QStringList righe = RigheTesto();
    ASSERT_GE(righe.size(), 10);
    EXPECT_EQ(righe[0].trimmed(), f.windowTitle().trimmed());
    EXPECT_TRUE(righe[1].trimmed().isEmpty());
    EXPECT_EQ(righe[2].trimmed(), QStringLiteral("N°  04 del 10/06/2025 - Luca Neri - Lodi"));
    EXPECT_TRUE(righe[3].trimmed().isEmpty());
    EXPECT_TRUE(righe[4].trimmed().isEmpty());  // the print date is off
    EXPECT_EQ(righe[5].trimmed(), QStringLiteral("Cliente: Luca Neri"));
    EXPECT_TRUE(righe[6].endsWith(QString(9, QLatin1Char(' ')) + QStringLiteral("26900 Lodi LO")))
        << righe[6].toStdString();
    const QString tutto = righe.join(QLatin1Char('\n'));
    EXPECT_TRUE(tutto.contains(QStringLiteral("Sacco juta")));
    EXPECT_TRUE(tutto.contains(QStringLiteral("30,00")));
    EXPECT_EQ(righe.last().trimmed(), QStringLiteral("Totale: 30,00"));
    EXPECT_EQ(RigheVuotePrimaDellaChiusura(), 0);
    Esci(f);
  });
}

// "Stampa" on the page "Stampa" without "St. su modulo": the listing in the text preview; with
// "Aggiorna il Magazzino durante la stampa" the sale is then concluded.
TEST_F(ServiziVenditaTest, StampaShowsTheListingThenUpdatesTheWarehouseWhenAsked) {
  QStringList mostrate;
  test::Porta().gestori[QStringLiteral("FormAnteprimaSt")] = [&](QDialog& d) {
    mostrate << d.windowTitle() << StatoTesto.righe.join(QLatin1Char('\n'));
    d.done(0);
  };
  Apri(true, [&](FinestraVendita& f) {
    Riga(f, 1, "SACCO", "2");
    test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox8"))->setChecked(false);
    test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox_AggMag"))->setChecked(true);
    test::Clicca(f, QStringLiteral("BitBtn3"));
    EXPECT_EQ(ContaRigheUsate(f), 0);
    Esci(f);
  });
  ASSERT_EQ(mostrate.size(), 2);
  EXPECT_TRUE(mostrate[0].startsWith(QStringLiteral("Anteprima dati - ")))
      << mostrate[0].toStdString();
  EXPECT_TRUE(mostrate[1].contains(QStringLiteral("Sacco juta")));
  EXPECT_TRUE(mostrate[1].contains(QStringLiteral("Totale: 20,00")));
  EXPECT_TRUE(concluse_);
}

// As a person types them at the counter: "+" in a code copies the code above, which then
// becomes its article's row, and "++1" in a quantity takes the first row's. A code that is no
// article's shows "New" in column 0 after the check, column 0 widened to show it; the creation
// refused keeps the mark, deleting a row renumbers column 0. The text listing shows exactly
// what the grid shows: titles, numbers, "New" and the rows.
TEST_F(ServiziVenditaTest, PlusCompletionNewMarksAndTheListingShowWhatTheGridShows) {
  Apri(true, [&](FinestraVendita& f) {
    ParametriEditor.CopieStampa = 1;
    platform::Griglia& g = *f.Griglia();
    Riga(f, 1, "SACCO", "3");
    Digita(f, KvCodice, 2, QStringLiteral("+"));
    EXPECT_EQ(g.Cella(f.Col(KvCodice), 2), QStringLiteral("SACCO"));
    EXPECT_EQ(g.Cella(f.Col(KvDescrizione), 2), QStringLiteral("Sacco juta"));
    Digita(f, KvQuantita, 2, QStringLiteral("++1"));
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(KvQuantita), 2), CodFormatoQuantita), 3.0);
    // 3 x 10,00
    EXPECT_DOUBLE_EQ(Numero(g.Cella(f.Col(KvImporto), 2), CodFormatoImportiRiga()), 30.00);
    f.CheckBox_InsNvo->setChecked(false);
    Digita(f, KvCodice, 3, QStringLiteral("NONCE"));
    ASSERT_EQ(g.Cella(f.Col(KvCodice), 3), QStringLiteral("NONCE"));
    EXPECT_EQ(g.Cella(0, 3), QStringLiteral("3"));

    test::Porta().Rispondi(2);  // "Confermi la creazione di 1 art.": no
    EXPECT_EQ(CreaArticoliNuoviVendita(f, false, true), 1);
    EXPECT_EQ(g.Cella(0, 2), QStringLiteral("2"));
    EXPECT_EQ(g.Cella(0, 3), QStringLiteral("New"));
    EXPECT_GE(g.LarghezzaColonna(0),
              std::min(300, QFontMetrics(g.font()).horizontalAdvance(QStringLiteral("New")) + 15));

    const TabellaTesto fonte = CompilaTestoVendita(f, QString(ColVenditaCopia, QLatin1Char('S')));
    ASSERT_EQ(fonte.colonne, g.columnCount());
    ASSERT_EQ(fonte.NumeroRighe(), g.rowCount());
    for (int r = 0; r <= 4; ++r)
      for (int c = 0; c < g.columnCount(); ++c)
        EXPECT_EQ(fonte.Cella(c, r), g.Cella(c, r)) << "row " << r << " column " << c;
    const QString testo = RigheTesto().join(QLatin1Char('\n'));
    EXPECT_TRUE(testo.contains(QStringLiteral("New"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("NONCE")));

    g.setCurrentCell(1, f.Col(KvDescrizione));
    CancellaRigaVendita(f);
    EXPECT_EQ(g.Cella(f.Col(KvCodice), 2), QStringLiteral("NONCE"));
    EXPECT_EQ(g.Cella(0, 2), QStringLiteral("2"));
    Esci(f);
  });
}

// The quick column edit changes the sale's rows, not the grid's cells: the dialog is headed
// with the title the grid shows over the current column and offers the rows used; "+ 1" on the
// prices of rows 1..2 gives 11,00 and 6,00, the amounts follow (3 x 11,00 = 33,00;
// 2 x 6,00 = 12,00), row 3 keeps its price, and the grid shows the changed rows.
TEST_F(ServiziVenditaTest, QuickColumnEditChangesTheRowsAndTheGridShowsThem) {
  Apri(true, [&](FinestraVendita& f) {
    platform::Griglia& g = *f.Griglia();
    Riga(f, 1, "SACCO", "3");
    Riga(f, 2, "CORDA", "2");
    Riga(f, 3, "SACCO", "1");
    const int prezzo = f.Col(KvPrezzo);
    g.setCurrentCell(2, prezzo);
    const QString titolo = g.Cella(prezzo, 0);
    ASSERT_FALSE(titolo.trimmed().isEmpty());
    int cambiate = 0;
    QObject::connect(&f.Righe(), &RigheVendita::RigheCambiate, [&cambiate] { ++cambiate; });
    test::Porta().gestori[QStringLiteral("TFormModCol")] = [&](QDialog& d) {
      auto& m = static_cast<TFormModCol&>(d);
      EXPECT_EQ(m.GroupBox1->title(),
                QStringLiteral("Modifica della colonna -> ") + titolo + QLatin1Char(' '));
      EXPECT_EQ(m.SpinEdit_A->value(), 3);
      m.RadioButton[ModificaNumero]->setChecked(true);
      m.ComboBox_Operatore->setCurrentIndex(3);  // +
      m.Edit_Numero->setText(QStringLiteral("1"));
      m.CheckBox_Tutte->setChecked(false);
      m.SpinEdit_Da->setValue(1);
      m.SpinEdit_A->setValue(2);
      test::Clicca(m, QStringLiteral("BitBtn1"));
    };
    ModificaDatiColonnaVendita(f);
    EXPECT_EQ(test::Porta().gestoriChiamati.count(QStringLiteral("TFormModCol")), 1u);
    // One bulk change told for the column, then the amounts computed again.
    EXPECT_GE(cambiate, 1);
    const RigheVendita& righe = f.Righe();
    const double attesi[][2] = {{11.00, 33.00}, {6.00, 12.00}, {10.00, 10.00}};
    for (int r = 1; r <= 3; ++r) {
      SCOPED_TRACE(r);
      EXPECT_DOUBLE_EQ(Numero(righe.Campo(KvPrezzo, r), CodFormatoPrezzi), attesi[r - 1][0]);
      EXPECT_DOUBLE_EQ(Numero(righe.Campo(KvImporto, r), CodFormatoImportiRiga()),
                       attesi[r - 1][1]);
      for (int k : {int(KvPrezzo), int(KvImporto)})
        EXPECT_EQ(g.Cella(f.Col(k), r), righe.Campo(k, r));
    }
    Esci(f);
  });
}

// LunghezzaMinimaStampa 10: 4 rows add 6 blank lines, 12 rows none.
TEST_F(ServiziVenditaTest, MinimumLengthPadsTheRowsWithBlankLines) {
  Apri(true, [&](FinestraVendita& f) {
    ParametriEditor.CopieStampa = 1;
    ParametriEditor.LunghezzaMinimaStampa = 10;
    for (int r = 1; r <= 4; ++r) Riga(f, r, "SACCO", "1");
    CompilaTestoVendita(f, QString(ColVenditaCopia, QLatin1Char('S')));
    EXPECT_EQ(RigheVuotePrimaDellaChiusura(), 6);
    for (int r = 5; r <= 12; ++r) Riga(f, r, "CORDA", "1");
    ASSERT_EQ(ContaRigheUsate(f), 12);
    CompilaTestoVendita(f, QString(ColVenditaCopia, QLatin1Char('S')));
    EXPECT_EQ(RigheVuotePrimaDellaChiusura(), 0);
    Esci(f);
  });
}

// The options are applied from their stored values when the window opens and stored back from
// the controls when it closes.
TEST_F(ServiziVenditaTest, StoredOptionsAppliedAndStoredBack) {
  VenditaOrarioOk = true;
  VenditaAggiornaMagStampaOk = true;
  VenditaStampaDatiClienteOk = true;
  VenditaStampaModuloOk = true;
  RigheRicercaCodiceParzialeOk = true;
  RigheRicercaDescrParzialeOk = false;
  RigheAggiornaQtaScOk = true;
  RigheSoloQtaPositivaOk = true;
  VenditaInsNuovoArticoloOk = true;
  VenditaRiportaCodiceOk = true;
  VenditaRiportaArticoloOk = false;
  VenditaRiportaBarreOk = false;
  VenditaRiportaFornitoreOk = false;
  VenditaModuloScelto = 1;
  VenditaModulo1 = QStringLiteral("Buono1");
  VenditaModulo2 = QStringLiteral("Buono2");
  VenditaModulo3 = QStringLiteral("Buono3");
  VenditaPagina = 4;
  Apri(true, [&](FinestraVendita& f) {
    EXPECT_TRUE(f.CheckBox_Ore->isChecked());
    EXPECT_TRUE(test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox_AggMag"))->isChecked());
    EXPECT_TRUE(test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox3"))->isChecked());
    EXPECT_TRUE(test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox8"))->isChecked());
    EXPECT_TRUE(f.CheckBox_RicCod->isChecked());
    EXPECT_FALSE(f.CheckBox_RicDes->isChecked());
    EXPECT_TRUE(f.CheckBox_AggQta->isChecked());
    EXPECT_TRUE(f.CheckBox_RicQm0->isChecked());
    // A code carried into a new article with no field chosen: article and supplier code.
    EXPECT_TRUE(f.CheckBox_RipArt->isChecked());
    EXPECT_FALSE(f.CheckBox_RipBar->isChecked());
    EXPECT_TRUE(f.CheckBox_RipFor->isChecked());
    auto* modulo2 = test::Controllo<QRadioButton>(f, QStringLiteral("RadioButton2"));
    EXPECT_TRUE(modulo2->isChecked());
    EXPECT_EQ(test::Controllo<QLineEdit>(f, QStringLiteral("Edit7"))->text(),
              QStringLiteral("Buono1"));
    EXPECT_EQ(NomeModuloVendita(f), QStringLiteral("Buono2.Pdp"));
    // Only the chosen module's edit and buttons are shown.
    EXPECT_TRUE(test::Controllo<QLineEdit>(f, QStringLiteral("Edit7"))->isHidden());
    EXPECT_FALSE(test::Controllo<QLineEdit>(f, QStringLiteral("Edit8"))->isHidden());
    EXPECT_TRUE(test::Controllo<QPushButton>(f, QStringLiteral("Button4"))->isHidden());
    EXPECT_FALSE(test::Controllo<QPushButton>(f, QStringLiteral("BitBtn1"))->isHidden());
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet_Stampa);
    EXPECT_EQ(PaginaAttivaVendita(f), 4);

    // The person changes them.
    test::Controllo<QRadioButton>(f, QStringLiteral("RadioButton3"))->setChecked(true);
    EXPECT_EQ(NomeModuloVendita(f), QStringLiteral("Buono3.Pdp"));
    test::Controllo<QLineEdit>(f, QStringLiteral("Edit9"))->setText(QStringLiteral("Banco.txt"));
    EXPECT_EQ(NomeModuloVendita(f), QStringLiteral("Banco.Pdp"));
    f.CheckBox_Ore->setChecked(false);
    test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox8"))->setChecked(false);
    f.CheckBox_RicDes->setChecked(true);
    f.CheckBox_RipBar->setChecked(true);
    f.PageControl1->setCurrentWidget(f.TabSheet_Dati);
    EXPECT_EQ(PaginaAttivaVendita(f), 3);
    Esci(f);
  });
  EXPECT_FALSE(VenditaOrarioOk);
  EXPECT_FALSE(VenditaStampaModuloOk);
  EXPECT_TRUE(VenditaAggiornaMagStampaOk);
  EXPECT_TRUE(RigheRicercaDescrParzialeOk);
  EXPECT_TRUE(VenditaRiportaBarreOk);
  EXPECT_TRUE(VenditaRiportaArticoloOk);
  EXPECT_EQ(VenditaModuloScelto, 2);
  EXPECT_EQ(VenditaModulo3, QStringLiteral("Banco.txt"));
  EXPECT_EQ(VenditaPagina, 3);
  // The next opening starts where they were left.
  Apri(true, [&](FinestraVendita& f) {
    EXPECT_FALSE(f.CheckBox_Ore->isChecked());
    EXPECT_TRUE(test::Controllo<QRadioButton>(f, QStringLiteral("RadioButton3"))->isChecked());
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet_Dati);
    Esci(f);
  });
  // Unloading: the group " Utilizzare ... " from its stored values, and back.
  ScaricoCostoOk = true;
  ScaricoPrezzoCostoOk = false;
  ScaricoPrezzoOk = true;
  ScaricoPrezzo = QStringLiteral("2,00");
  ScaricoCosto = QStringLiteral("0,50");
  Apri(false, [&](FinestraVendita& f) {
    EXPECT_TRUE(f.CheckBox_Cs->isChecked());
    EXPECT_FALSE(f.CheckBox_Pr_Cs->isChecked());
    EXPECT_TRUE(f.CheckBox_Pr->isChecked());
    EXPECT_EQ(f.Edit_Pr->text(), QStringLiteral("2,00"));
    EXPECT_EQ(f.Edit_Cs->text(), QStringLiteral("0,50"));
    f.CheckBox_Cs->setChecked(false);
    f.Edit_Pr->setText(QStringLiteral("3,00"));
    Esci(f);
  });
  EXPECT_FALSE(ScaricoCostoOk);
  EXPECT_EQ(ScaricoPrezzo, QStringLiteral("3,00"));
}

// The page "Info" carries the group " Analisi Vendite ": a category chosen in a combo goes into
// the current row's category cell as number, "-" and name; a click on a category label after
// the tables changed fills the combos again. The update commands' hints follow the off-line
// mode.
TEST_F(ServiziVenditaTest, CategoryCombosFillTheRowAndFollowTheTables) {
  TabellaCategorie[6][3] = QStringLiteral("Ferramenta");
  ModoOffLine = 1;
  Apri(true, [&](FinestraVendita& f) {
    EXPECT_EQ(f.ToolButton15->toolTip(),
              QStringLiteral("Aggiorna il magazzino, salva in off-line e continua la vendita"));
    EXPECT_EQ(f.ToolButton17->toolTip(),
              QStringLiteral("Aggiorna il magazzino, salva in off-line ed esce"));
    auto* gruppo = test::Controllo<QGroupBox>(f, QStringLiteral("GroupBox_AnalisiVendite"));
    EXPECT_TRUE(f.TabSheet_Info->isAncestorOf(gruppo));
    EXPECT_EQ(gruppo->title(), QStringLiteral(" Analisi Vendite "));
    Riga(f, 1, "SACCO", "1");
    f.Griglia()->setCurrentCell(1, f.Col(KvCodice));
    auto* combo = test::Controllo<QComboBox>(f, QStringLiteral("ComboBox1"));
    const int voce = combo->findText(QStringLiteral("3 Ferramenta"));
    ASSERT_GE(voce, 0);
    combo->setCurrentIndex(voce);
    CategoriaArticoloVendita(f, 0);
    EXPECT_EQ(f.Griglia()->Cella(f.Col(KvCategoria1), 1), QStringLiteral("3-Ferramenta"));

    TabellaCategorie[6][4] = QStringLiteral("Utensili");
    ++ContatoreCategorie;
    EXPECT_LT(combo->findText(QStringLiteral("4 Utensili")), 0);
    QMouseEvent clic(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(test::Controllo<QLabel>(f, QStringLiteral("Label46")), &clic);
    EXPECT_GE(combo->findText(QStringLiteral("4 Utensili")), 0);
    Esci(f);
  });
}

// "blocca data" keeps the sale date for the next opening; without it the working date comes
// back.
TEST_F(ServiziVenditaTest, BloccaDataKeepsTheDateForTheNextOpening) {
  Apri(true, [&](FinestraVendita& f) {
    EXPECT_EQ(f.DateTimePicker1->date(), QDate(2025, 6, 10));
    f.DateTimePicker1->setDate(QDate(2025, 1, 5));
    f.CheckBox_Blocca->setChecked(true);
    Esci(f);
  });
  Apri(true, [&](FinestraVendita& f) {
    EXPECT_EQ(f.DateTimePicker1->date(), QDate(2025, 1, 5));
    EXPECT_TRUE(f.CheckBox_Blocca->isChecked());
    f.CheckBox_Blocca->setChecked(false);
    Esci(f);
  });
  Apri(true, [&](FinestraVendita& f) {
    EXPECT_EQ(f.DateTimePicker1->date(), QDate(2025, 6, 10));
    Esci(f);
  });
}

QString TestoPdf(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(30000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// A person opens the counter from an empty data folder (with the program's own layouts), sells
// two rows, chooses the module on the page "Stampa" and presses "-> PDF": the file named after
// the sale holds the rows and the total.
TEST_F(ServiziVenditaTest, ThePageStampaPrintsTheSaleToPdf) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  ASSERT_GT(InstallaModuliPredefiniti(), 0);
  const QString pdf = Percorso(QStringLiteral("Vendita 3.pdf"));
  Apri(true, [&](FinestraVendita& f) {
    Riga(f, 1, "SACCO", "3");
    Riga(f, 2, "CORDA", "2");
    f.SpinEdit1->setValue(3);
    f.ComboBox_Rif->setCurrentText(QStringLiteral("Anna Verdi"));
    f.PageControl1->setCurrentWidget(f.TabSheet_Stampa);
    test::Controllo<QRadioButton>(f, QStringLiteral("RadioButton1"))->setChecked(true);
    // The module the counter starts with is the program's own "Buono1".
    EXPECT_EQ(test::Controllo<QLineEdit>(f, QStringLiteral("Edit7"))->text(),
              QStringLiteral("Buono1"));
    test::Porta().fileScelti.push_back(pdf);
    // "Lo visualizzo?" once the file is made: no.
    test::Porta().Rispondi(2);
    test::Clicca(f, QStringLiteral("BitBtn_Pdf"));
    ASSERT_FALSE(test::Porta().percorsiProposti.isEmpty());
    // The proposed name as the PDF name dialog keeps it (without the dot).
    EXPECT_TRUE(test::Porta().percorsiProposti.last().endsWith(QStringLiteral("N 03 Anna Verdi")))
        << test::Porta().percorsiProposti.last().toStdString();
    Esci(f);
  });
  ASSERT_TRUE(QFileInfo::exists(pdf)) << test::Porta().testiMostrati().join(u'\n').toStdString();
  const QString testo = TestoPdf(pdf);
  // 3 x 10.00 + 2 x 5.00 = 40.00
  for (const char* atteso : {"Sacco juta", "Corda 5 m", "30,00", "10,00", "40,00", "Anna Verdi"})
    EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
}

}  // namespace
}  // namespace qo
