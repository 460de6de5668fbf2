// The recalculation of prices and costs and the average daily sales of the articles: the
// values worked out by hand from the rules (mark-up, percentage, divisor, multiplier, VAT taken
// out and put back; quantity over days, the format of the average), then the articles'
// archive rewritten for the chosen articles only, and both windows opened from the menu on an
// archive as a new company has it.

#include "warehouse/pricelists/average_sales.h"
#include "warehouse/pricelists/average_sales_window.h"
#include "warehouse/pricelists/chosen_articles_steps.h"
#include "warehouse/pricelists/recalculation_help_panel.h"
#include "warehouse/pricelists/recalculation_price_list.h"
#include "warehouse/pricelists/recalculation_price_list_window.h"

#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "platform/radio_group.h"
#include "registry/archive/archive_context.h"
#include "registry/standard_registries_fixture.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"
#include "warehouse/warehouse_windows.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Checks the recalculation of prices and the average daily sales at three levels: the bare
// formulas, the pass over the articles' archive, and the windows that start it. The first two
// tests call the formulas directly with tables of cases. The others add articles by field number,
// call Ricarica to bring them into the chain, mark some through ValidoSel where the choice
// matters, then run the calculation and read the fields back as text or number. Windows are driven
// by handlers registered in the scripted port before the window is opened, and their messages are
// read from the same port.
TEST(CalcoloListino, ValuesWorkedOutByHand) {
  // The three values s, iva and ricarico follow the order of ValoriCalcoloListino, which is filled
  // by position. When cambia is false the expected value is not compared, so the 0 in those rows
  // means nothing.
  struct Caso {
    const char* nome;
    int sorgente, destinazione, calcolo;
    double valore;
    double s, iva, ricarico;
    bool prezziIva, costiIva;
    bool cambia;
    double atteso;
  };
  // A mark-up of 0 or -100 leaves the destination alone, whereas a divisor of 0 does change it, to
  // 0. VAT is taken out of the source and added to the result separately, each according to
  // whether that side is a cost or a price: a cost of 10 with 25% gives 12.5, and on a price with
  // VAT 12.5 x 1.22 = 15.25.
  const Caso casi[] = {
      // Cost 10 with the article's mark-up 25: 10 x 1.25.
      {"ricarico dell'articolo", 0, 6, 0, 0, 10, 22, 25, false, false, true, 12.5},
      {"ricarico zero", 0, 6, 0, 0, 10, 22, 0, false, false, false, 0},
      {"ricarico -100", 0, 6, 0, 0, 10, 22, -100, false, false, false, 0},
      {"ricarico %", 3, 7, 1, 10, 100, 0, 0, false, false, true, 110},
      {"diviso per", 6, 7, 2, 4, 10, 0, 0, false, false, true, 2.5},
      {"diviso per zero", 6, 7, 2, 0, 10, 0, 0, false, false, true, 0},
      {"moltiplicato per", 1, 10, 3, 1.5, 8, 0, 0, false, false, true, 12},
      // Prices with VAT 22: 122 / 1.22 / 2 x 1.22.
      {"prezzi ivati", 6, 7, 2, 2, 122, 22, 0, true, false, true, 61},
      // Prices with VAT, cost to price: the cost has no VAT to take out; the price gets it.
      {"costo a prezzo ivato", 0, 6, 1, 25, 10, 22, 0, true, false, true, 15.25},
      // Prices with VAT, cost to cost: the cost never gets the VAT of the prices.
      {"costo a costo con prezzi ivati", 0, 1, 3, 2, 10, 22, 0, true, false, true, 20},
      // Costs with VAT, cost to price: 12.2 / 1.22 = 10, x 1.25 = 12.5, no VAT on the price.
      {"costi ivati a prezzo", 0, 6, 1, 25, 12.2, 22, 0, false, true, true, 12.5},
      {"costi ivati a costo", 0, 1, 3, 1, 12.2, 22, 0, false, true, true, 12.2},
      {"tutto ivato", 0, 6, 1, 0, 12.2, 22, 0, true, true, true, 12.2},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    OpzioniCalcoloListino o;
    o.Sorgente = c.sorgente;
    o.Destinazione = c.destinazione;
    o.Calcolo = c.calcolo;
    o.Valore = c.valore;
    ValoriCalcoloListino v{c.s, c.iva, c.ricarico};
    // -1 is not among the expected results, so a calculation that reports a change without setting
    // the value fails the comparison.
    double r = -1;
    EXPECT_EQ(CalcolaValoreListino(o, v, c.prezziIva, c.costiIva, r), c.cambia);
    // A tolerance is needed because dividing by 1.22 and multiplying back is not exact in binary
    // floating point.
    if (c.cambia) EXPECT_NEAR(r, c.atteso, 1e-9);
  }
  // The position in the window's list of fields is translated into the archive's field number.
  // Positions 0 to 10 match the eleven entries of that list, and one past the end gives 0, meaning
  // no field.
  EXPECT_EQ(CampoPrezzoScelto(0), 28);
  EXPECT_EQ(CampoPrezzoScelto(4), 52);
  EXPECT_EQ(CampoPrezzoScelto(5), 41);
  EXPECT_EQ(CampoPrezzoScelto(10), 10);
  EXPECT_EQ(CampoPrezzoScelto(11), 0);
}

TEST(MediaVendite, FormatAndDaysWorkedOutByHand) {
  // 30 pieces from 01/01 to 31/01: 30 days, 1 a day.
  EXPECT_DOUBLE_EQ(MediaGiornaliera(30, 1, 1, 2024, 31, 1, 2024), 1.0);
  EXPECT_NEAR(MediaGiornaliera(100, 1, 1, 2024, 31, 1, 2024), 100.0 / 30.0, 1e-12);
  EXPECT_DOUBLE_EQ(MediaGiornaliera(45000, 1, 1, 2024, 31, 1, 2024), 1500.0);
  // Leap year: 01/02 to 01/03/2024 is 29 days.
  EXPECT_DOUBLE_EQ(MediaGiornaliera(58, 1, 2, 2024, 1, 3, 2024), 2.0);
  EXPECT_DOUBLE_EQ(MediaGiornaliera(30, 31, 1, 2024, 1, 1, 2024), 0.0);  // end before start
  EXPECT_DOUBLE_EQ(MediaGiornaliera(30, 1, 1, 2024, 1, 1, 2024), 0.0);   // no days
  // Each row is the average, the field's own format code and the code expected. With no code of
  // its own, 100/30 and 999.5 take 10, while whole averages and those above 1000 take 1. A code in
  // the field is not simply kept: 12 stays for 1.0, but 5 becomes 10 for 3.5.
  const std::tuple<double, int, int> casi[] = {
      {1.0, 0, 1},       {100.0 / 30.0, 0, 10}, {1500.0, 0, 1}, {1000.5, 0, 1}, {999.5, 0, 10},
      {1000.5001, 0, 1}, {2.005, 0, 1},         {1.0, 12, 12},  {3.5, 5, 10},   {0.0, 0, 1},
  };
  for (const auto& [media, campo, atteso] : casi) {
    SCOPED_TRACE(media);
    EXPECT_EQ(CodiceFormatoMedia(media, campo), atteso);
  }
  // The log line groups thousands with this global setting, so it is fixed here for 1234 to come
  // out as 1.234.
  SeparatoreMigliaia = 0;  // "."
  OpzioniMediaVendite o;
  o.Giorno = 31;
  o.Mese = 1;
  o.Anno = 2024;
  EXPECT_EQ(RigaLogMediaVendite(o, false, 2, 1234),
            QStringLiteral("Calcola la Media delle Vendite:  \"alla data del: 31/01/2024\" dei "
                           "2/1.234 articoli ricercati"));
  o.AllaData = false;
  // The flag adds the note on numeric errors, and the two counts are the articles updated out of
  // those chosen.
  EXPECT_EQ(RigaLogMediaVendite(o, true, 1, 1),
            QStringLiteral("Calcola la Media delle Vendite:  \"alla data dell'ultima vendita\" "
                           ">>>Errore nei dati numerici<<< dei 1/1 articoli ricercati"));
}

class ArticoliCalcoloTest : public test::RegistriStandardTest {
 protected:
  // These globals change the results or the texts, so each test starts from known values: prices
  // and costs without VAT, the search setting off and a full stop between thousands.
  void SetUp() override {
    RegistriStandardTest::SetUp();
    GiornoLavoro = 15;
    MeseLavoro = 6;
    AnnoLavoro = 2024;
    PrezziIvaCompresaOk = false;
    CostiIvaCompresaOk = false;
    RicercaArticoliMagazzinoOk = false;
    SeparatoreMigliaia = 0;  // "."
  }
  // Walks the chain from its head and compares the first field. Scegli uses the result directly,
  // so the codes given to it must already have been added and reloaded.
  static ELEM* Articolo(const char* codice) {
    for (ELEM* e = ArchivioArticoli->PE; e != nullptr; e = e->Psucc)
      if (LeggiCampoElementoNumPulito(ArchivioArticoli, e, 1) == QLatin1String(codice)) return e;
    return nullptr;
  }
  static QString Campo(const char* codice, int numero) {
    return LeggiCampoElementoNumPulito(ArchivioArticoli, Articolo(codice), numero);
  }
  static double Numero(const char* codice, int numero) {
    // The field's number is turned into its active position to find the format it is stored in.
    // The text is converted with that same format, so separators are read as they were written.
    // The field has to be in use, since the position serves as an index.
    const int posizione = NumCampoAttivo(ArchivioArticoli, numero);
    return ConvertiReale(Campo(codice, numero),
                         ArchivioArticoli->DatiCampi[static_cast<std::size_t>(posizione)].ARRNM);
  }
  static void Scegli(std::initializer_list<const char*> codici) {
    // Earlier marks are cleared first, so a second call in the same test replaces the choice
    // instead of adding to it.
    for (ELEM* e = ArchivioArticoli->PE; e != nullptr; e = e->Psucc) e->ValidoSel = false;
    for (const char* c : codici) Articolo(c)->ValidoSel = true;
  }
};

TEST_F(ArticoliCalcoloTest, OnlyTheChosenArticlesAreRewrittenAndAZeroMarkUpLeavesOneAlone) {
  Aggiungi(ArchivioArticoli, {{1, "A1"}, {28, "10"}, {15, "25"}, {6, ""}});
  Aggiungi(ArchivioArticoli, {{1, "A2"}, {28, "8"}, {15, "0"}, {6, "5"}});
  Aggiungi(ArchivioArticoli, {{1, "A3"}, {28, "20"}, {15, "50"}, {6, "7"}});
  Ricarica(ArchivioArticoli);
  Scegli({"A1", "A2"});
  OpzioniCalcoloListino o;  // the last cost with the article's mark-up into price 1
  int passi = 0;
  const EsitoCalcoloListino esito =
      CalcolaListinoPrezziArchivio(ArchivioArticoli, o, [&passi](int, int fine) {
        ++passi;
        EXPECT_EQ(fine, 2);
      });
  EXPECT_TRUE(esito.CampiDefiniti);
  EXPECT_EQ(esito.Scelti, 2);
  // A1 becomes 10 x 1.25 = 12.5. A2 is chosen but its mark-up is 0, so it keeps its price without
  // counting as updated or as a failed write. A3 would become 30 but is not chosen.
  EXPECT_EQ(esito.Aggiornati, 1);
  EXPECT_EQ(esito.NonScritti, 0);
  EXPECT_FALSE(esito.Errore);
  EXPECT_EQ(passi, 2);
  EXPECT_DOUBLE_EQ(Numero("A1", 6), 12.5);
  EXPECT_EQ(Campo("A2", 6), QStringLiteral("5"));
  EXPECT_EQ(Campo("A3", 6), QStringLiteral("7"));
  // The record file holds it too.
  Ricarica(ArchivioArticoli);
  EXPECT_DOUBLE_EQ(Numero("A1", 6), 12.5);

  // A field not in use: nothing is done.
  ArchivioArticoli->DAT.CorrCampiDef3[15] = 0;
  // This calculation needs the article's mark-up, field 15, which has just been taken out of use.
  // The run reports the fields as not defined and updates nothing.
  const EsitoCalcoloListino senza = CalcolaListinoPrezziArchivio(ArchivioArticoli, o);
  EXPECT_FALSE(senza.CampiDefiniti);
  EXPECT_EQ(senza.Aggiornati, 0);
}

// Field 34 is the quantity sold, 38 and 39 the first and last sale, and 37 the average. M2 and M4
// each lack one date and start with an average already stored, so that it can be seen to survive.
TEST_F(ArticoliCalcoloTest, AveragesOfTheChosenArticlesAndUnreadableDatesFlagged) {
  Aggiungi(ArchivioArticoli, {{1, "M1"}, {34, "30"}, {38, "01/01/2024"}, {39, "31/01/2024"}});
  Aggiungi(ArchivioArticoli, {{1, "M2"}, {34, "100"}, {38, "01/01/2024"}, {39, ""}, {37, "9"}});
  Aggiungi(ArchivioArticoli, {{1, "M3"}, {34, "45000"}, {38, "01/01/2024"}, {39, "31/01/2024"}});
  Aggiungi(ArchivioArticoli, {{1, "M4"}, {34, "5"}, {38, ""}, {39, "31/01/2024"}, {37, "8"}});
  Ricarica(ArchivioArticoli);
  Scegli({"M1", "M2", "M3", "M4"});
  OpzioniMediaVendite ultima;
  ultima.AllaData = false;
  EsitoMediaVendite esito = CalcolaMediaVenditeArchivio(ArchivioArticoli, ultima);
  EXPECT_TRUE(esito.CampiDefiniti);
  EXPECT_EQ(esito.Scelti, 4);
  EXPECT_EQ(esito.Aggiornati, 2);
  // A missing date raises the error flag but does not stop the run: M1 and M3 are still updated.
  EXPECT_TRUE(esito.Errore);
  EXPECT_EQ(Campo("M1", 37), QStringLiteral("1"));
  EXPECT_EQ(Campo("M2", 37), QStringLiteral("9"));  // no last sale: kept
  // 45000 / 30 = 1500, stored with the thousands separator and no decimals.
  EXPECT_EQ(Campo("M3", 37), QStringLiteral("1.500"));
  EXPECT_EQ(Campo("M4", 37), QStringLiteral("8"));  // no first sale: kept

  // Up to a chosen date: 100 pieces over 30 days.
  OpzioniMediaVendite data;
  data.Giorno = 31;
  data.Mese = 1;
  data.Anno = 2024;
  // With a chosen date as the end of the period the empty last sale of M2 no longer matters, so
  // the article refused above is now calculated.
  Scegli({"M2"});
  esito = CalcolaMediaVenditeArchivio(ArchivioArticoli, data);
  EXPECT_EQ(esito.Aggiornati, 1);
  EXPECT_FALSE(esito.Errore);
  // The average is stored as text with few decimals, so it can match 3.3333 only to about a
  // hundredth.
  EXPECT_NEAR(ConvertiReale(Campo("M2", 37), 10), 100.0 / 30.0, 0.01);
  EXPECT_TRUE(Campo("M2", 37).startsWith(QStringLiteral("3,33")));
  // A chosen date before the first sale: no days, the average is stored blank.
  data.Anno = 2023;
  esito = CalcolaMediaVenditeArchivio(ArchivioArticoli, data);
  EXPECT_EQ(Campo("M2", 37), QString());
}

TEST_F(ArticoliCalcoloTest, TheRecalculationWindowFromTheMenuOnEveryArticle) {
  Aggiungi(ArchivioArticoli, {{1, "A1"}, {28, "10"}, {6, "1"}});
  Aggiungi(ArchivioArticoli, {{1, "A2"}, {28, "4"}, {6, "1"}});
  // No article is marked here, so the window works on the whole archive, as its label with the
  // number 2 shows.
  Ricarica(ArchivioArticoli);
  test::Porta().gestori[QStringLiteral("TFormPnMLis")] = [](QDialog& d) {
    auto& f = static_cast<TFormPnMLis&>(d);
    EXPECT_TRUE(test::DifettiAdattamento(f).isEmpty())
        << test::DifettiAdattamento(f).join(u'\n').toStdString();
    EXPECT_TRUE(f.Label1->text().startsWith(QStringLiteral("Calcola il prezzo di listino dei 2 ")));
    EXPECT_EQ(f.RadioGroup1->Conta(), 11);
    EXPECT_FALSE(f.CheckBox33->isChecked());
    // Multiplying the last cost by 3 into price 1.
    f.RadioGroup2->ImpostaItemIndex(3);
    // The call brings the boxes into line with the choice just set from code: for choice 3 the
    // value is typed into Edit3, and Edit1 is hidden.
    f.MostraCasellaCalcolo();
    EXPECT_TRUE(f.Edit3->isVisibleTo(&f));
    EXPECT_FALSE(f.Edit1->isVisibleTo(&f));
    f.Edit3->setText(QStringLiteral("3"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  ApriCalcoloListino();
  EXPECT_EQ(test::Porta().gestoriChiamati.count(QStringLiteral("TFormPnMLis")), 1u);
  // The old price of 1 plays no part: 10 x 3 and 4 x 3 replace it.
  EXPECT_DOUBLE_EQ(Numero("A1", 6), 30.0);
  EXPECT_DOUBLE_EQ(Numero("A2", 6), 12.0);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo, QStringLiteral("Aggiornamento Prezzi terminato"));
}

TEST_F(ArticoliCalcoloTest, BothWindowsOpenOnAnEmptyArchive) {
  test::Porta().gestori[QStringLiteral("TFormPnMLis")] = [](QDialog& d) {
    auto& f = static_cast<TFormPnMLis&>(d);
    // With no articles the label speaks of a single price instead of giving a count.
    EXPECT_EQ(f.Label1->text(), QStringLiteral("Calcola un solo prezzo di listino"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  test::Porta().gestori[QStringLiteral("TFormPnMAgg")] = [](QDialog& d) {
    auto& f = static_cast<TFormPnMAgg&>(d);
    EXPECT_TRUE(test::DifettiAdattamento(f).isEmpty())
        << test::DifettiAdattamento(f).join(u'\n').toStdString();
    EXPECT_EQ(f.Label1->text(),
              QStringLiteral("Calcola la media delle vendite dell'articolo ricercato"));
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("Calcola la media delle vendite")));
    EXPECT_TRUE(f.RadioButton1->isChecked());
    EXPECT_TRUE(f.DateTimePicker1->isVisibleTo(&f));
    f.RadioButton2->setChecked(true);
    EXPECT_FALSE(f.DateTimePicker1->isVisibleTo(&f));
    // The check box gives the setting back when the window closes.
    f.CheckBox33->setChecked(true);
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  ApriCalcoloListino();
  ApriAggiornaMediaVendite();
  EXPECT_EQ(test::Porta().gestoriChiamati.size(), 2u);
  // The setting was off in SetUp and the box was ticked before leaving with BitBtn2, so it is kept
  // even though no calculation was run. For the same reason no message is expected.
  EXPECT_TRUE(RicercaArticoliMagazzinoOk);
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(ArticoliCalcoloTest, TheAverageWindowLogsEachRunInItsFile) {
  Aggiungi(ArchivioArticoli, {{1, "M1"}, {34, "30"}, {38, "01/01/2024"}, {39, "31/01/2024"}});
  Ricarica(ArchivioArticoli);
  test::Porta().gestori[QStringLiteral("TFormPnMAgg")] = [](QDialog& d) {
    auto& f = static_cast<TFormPnMAgg&>(d);
    f.RadioButton2->setChecked(true);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  ApriAggiornaMediaVendite();
  EXPECT_EQ(Campo("M1", 37), QStringLiteral("1"));
  QFile log(DirArchivi + u'/' + FileStoricoMediaVendite);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  // Only the part of the line that describes the run is searched for, so anything else stored in
  // the file does not affect the test.
  EXPECT_TRUE(
      log.readAll().contains("Calcola la Media delle Vendite:  \"alla data dell'ultima vendita\" "
                             "dei 1/1 articoli ricercati"));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo, QStringLiteral("Aggiornamento Media Vendite terminato"));
}

// The closing message of each window's run, as each window showed it on its own: the count of
// articles not rewritten as an error ("Errore: " before the text, in the error window), or the
// end of the run.
TEST_F(ArticoliCalcoloTest, TheClosingMessageOfEachRunIsTheOneItsWindowShowed) {
  struct Caso {
    const char* cosa;
    int nonScritti;
    const char* testo;
    bool errore;
  };
  const Caso casi[] = {
      {"Media Vendite", 0, "Aggiornamento Media Vendite terminato", false},
      {"Media Vendite", 2,
       "Errore: Aggiornamento Media Vendite non completato: 2 articoli non aggiornati", true},
      {"Prezzi", 0, "Aggiornamento Prezzi terminato", false},
      {"Prezzi", 1, "Errore: Aggiornamento Prezzi non completato: 1 articoli non aggiornati", true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    // All the cases share one port, so the previous message is removed to make index 0 the one
    // just shown.
    porta().messaggi.clear();
    MostraEsitoAggiornamentoArticoli(QString::fromUtf8(c.cosa), c.nonScritti);
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_EQ(porta().messaggi[0].testo, QString::fromUtf8(c.testo));
    // An error differs in the window's title as well as in its text, and both must agree with the
    // case.
    EXPECT_EQ(porta().messaggi[0].titolo == QStringLiteral("Errore"), c.errore);
  }
}

TEST_F(ArticoliCalcoloTest, TheHelpPanelShowsTheTextOfTheControlAndIsRemembered) {
  // Information text 2 (the source field's group) in two lines, text 7 in one.
  for (const auto& [n, rtf] : {std::pair{2, "{\\rtf1 Campo di partenza\\par Seconda riga\\par}"},
                               std::pair{7, "{\\rtf1 Divisore\\par}"}}) {
    // The information files are written before the window is opened, in the folder that
    // PercorsoHelpRtf gives for this window; that folder may not exist yet, so it is created
    // first.
    const QString percorso = PercorsoHelpRtf(QStringLiteral("TFormPnMLis"), n);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(percorso).absolutePath()));
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(rtf);
  }
  test::Porta().gestori[QStringLiteral("TFormPnMLis")] = [](QDialog& d) {
    auto& f = static_cast<TFormPnMLis&>(d);
    // The tooltip starts with the text's first line and ends with its number. RadioGroup3 has no
    // file in this test, so its tooltip stays empty.
    EXPECT_TRUE(f.RadioGroup1->toolTip().endsWith(QStringLiteral(" \u00A72")));
    EXPECT_TRUE(f.RadioGroup1->toolTip().startsWith(QStringLiteral("Campo di partenza")));
    EXPECT_TRUE(f.RadioGroup3->toolTip().isEmpty());
    EXPECT_FALSE(f.Info->RichEdit1->isVisibleTo(&f));
    f.Info->CheckBox27->setChecked(true);
    EXPECT_TRUE(f.Info->RichEdit1->isVisibleTo(&f));
    QEvent entra(QEvent::Enter);
    // sendEvent delivers the event at once, so the panel already shows the text of Edit3 when the
    // next line reads it. The event stands for the pointer entering the box.
    QCoreApplication::sendEvent(f.Edit3, &entra);
    EXPECT_TRUE(f.Info->RichEdit1->toPlainText().contains(QStringLiteral("Divisore")));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  ApriCalcoloListino();
  // The panel was opened with its check box and the window left without calculating; the global
  // keeps the panel's state after the window is gone.
  EXPECT_TRUE(PannelloInfoMagazzinoAperto);
}

}  // namespace
}  // namespace qo
