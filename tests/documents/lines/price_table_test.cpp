// Price tables by quantity: the price of a quantity, the file "TabPrz<n>.tbp" written and read
// back, damaged files, the kind-2 lookup without a window, and the table window's choice.

#include "document_lines/entry/price_table.h"

#include "document_lines/entry/price_table_window.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "support/scripted_port.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QDir>
#include <QLabel>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace qo {
namespace {

class TabellePrezzi : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirDati + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    CodFormatoQuantita = 14;
    CodFormatoPrezzi = 12;
  }
  // A table of thresholds and prices (texts as the window writes them).
  static TabellaPrezziQta Tabella(std::initializer_list<std::pair<const char*, const char*>> colonne) {
    TabellaPrezziQta t = TabellaPrezziVuota(QStringLiteral("Cavo"));
    t.Dimensiona(static_cast<int>(colonne.size()) + 1);
    int c = 1;
    for (const auto& [soglia, prezzo] : colonne) {
      t.ImpostaCella(c, 0, QString::fromLatin1(soglia));
      t.ImpostaCella(c, 1, QString::fromLatin1(prezzo));
      ++c;
    }
    return t;
  }
};

TEST_F(TabellePrezzi, ThePriceOfTheLastThresholdNotAboveTheQuantity) {
  const TabellaPrezziQta t = Tabella({{"1", "5,00"}, {"10", "4,50"}, {"50", "4,00"}});
  struct Caso {
    double quantita;
    double prezzo;
  } casi[] = {{0.5, 5.0}, {1, 5.0}, {9.99, 5.0}, {10, 4.5}, {49, 4.5}, {50, 4.0}, {1000, 4.0}};
  for (const Caso& c : casi) EXPECT_DOUBLE_EQ(PrezzoPerQuantita(t, c.quantita), c.prezzo) << c.quantita;
  const TabellaPrezziQta una = Tabella({{"100", "2,00"}});
  EXPECT_DOUBLE_EQ(PrezzoPerQuantita(una, 1), 2.0);
  EXPECT_DOUBLE_EQ(PrezzoPerQuantita(una, 500), 2.0);
  const TabellaPrezziQta vuoto = Tabella({{"1", ""}, {"5", "3,00"}});
  EXPECT_DOUBLE_EQ(PrezzoPerQuantita(vuoto, 2), 0.0);
}

// The kind-2 lookup reads its thresholds with the quantity format, whatever a window set.
TEST_F(TabellePrezzi, KindTwoLooksTheQuantityUpWithoutAWindow) {
  ASSERT_TRUE(SalvaTabellaPrezzi(NomeFileTabPrz(7), Tabella({{"1", "5,00"}, {"2,5", "4,50"}, {"10", "4,00"}})));
  TabellaPrezziUnicaOk = false;
  EXPECT_DOUBLE_EQ(TabellaPrezzi(7, QString(), QString(), 2, 0, 0, 2.6), 4.5);
  EXPECT_TRUE(TabellaPrezziTrovata);
  EXPECT_EQ(UltimaTabellaPrezzi, 7);
  EXPECT_DOUBLE_EQ(TabellaPrezzi(7, QString(), QString(), 2, 0, 0, -20), 4.0);  // |quantity|
  EXPECT_DOUBLE_EQ(TabellaPrezzi(7, QString(), QString(), 2, 0, 0, 2.4), 5.0);
  EXPECT_DOUBLE_EQ(TabellaPrezzi(0, QString(), QString(), 2, 0, 0, 5), 0.0);
  EXPECT_FALSE(TabellaPrezziTrovata);
  EXPECT_DOUBLE_EQ(TabellaPrezzi(-3, QString(), QString(), 2, 0, 0, 5), -3.0);
}

TEST_F(TabellePrezzi, AMissingFileByTheSettingOfOneTablePerArticle) {
  TabellaPrezziUnicaOk = true;
  EXPECT_DOUBLE_EQ(TabellaPrezzi(44, QString(), QString(), 2, 0, 0, 5), 0.0);
  EXPECT_FALSE(TabellaPrezziTrovata);
  TabellaPrezziUnicaOk = false;
  EXPECT_DOUBLE_EQ(TabellaPrezzi(44, QString(), QString(), 2, 0, 0, 5), 0.0);
  EXPECT_TRUE(TabellaPrezziTrovata);
  EXPECT_TRUE(test::Porta().messaggi.empty());
}

TEST_F(TabellePrezzi, TheFileHasItsLayout) {
  TabellaPrezziQta t = Tabella({{"1", "5,00"}, {"10", "4,50"}});
  t.annotazione = QStringLiteral("Cavo | rame");
  ASSERT_TRUE(SalvaTabellaPrezzi(NomeFileTabPrz(15), t));
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(DirArchivi + QStringLiteral("/TabPrz15.tbp"), righe));
  const QStringList attese = {
      QStringLiteral("Cavo   rame|600|1400|100|700|2000|100|0|100|10|"),
      {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
      QStringLiteral("ScNfilVx9Ukj"),
      QStringLiteral("2"), QStringLiteral("3"),
      QStringLiteral("Quantità"), QStringLiteral("1"), QStringLiteral("10"),
      QStringLiteral("Prezzo"), QStringLiteral("5,00"), QStringLiteral("4,50")};
  EXPECT_EQ(righe, attese);
  QByteArray dati;
  ASSERT_TRUE(platform::LeggiFileIntero(DirArchivi + QStringLiteral("/TabPrz15.tbp"), dati));
  EXPECT_TRUE(dati.contains("Quantit\xe0\r\n"));  // Windows-1252, CR LF

  TabellaPrezziQta letta = TabellaPrezziVuota(QString());
  ASSERT_TRUE(CaricaTabellaPrezzi(NomeFileTabPrz(15), letta));
  EXPECT_EQ(letta.annotazione, QStringLiteral("Cavo   rame"));
  EXPECT_EQ(letta.Cella(2, 1), QStringLiteral("4,50"));
  EXPECT_EQ(letta.intervallo, (QStringList{"0", "100", "10"}));
}

TEST_F(TabellePrezzi, TheMarkerIsLookedForAndDamagedFilesAreTold) {
  const QString percorso = NomeFileTabPrz(3);
  // Lines before the marker are skipped, whatever their number.
  ASSERT_TRUE(platform::SalvaRigheTesto(
      percorso, {QStringLiteral("nota|"), QStringLiteral("x"), QStringLiteral("ScNfilVx9Ukj"),
                 QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("Quantità"),
                 QStringLiteral("1"), QStringLiteral("Prezzo"), QStringLiteral("7,00")}));
  TabellaPrezziQta t;
  ASSERT_TRUE(CaricaTabellaPrezzi(percorso, t));
  EXPECT_DOUBLE_EQ(PrezzoPerQuantita(t, 3), 7.0);

  struct Caso {
    const char* nome;
    QStringList righe;
    const char* messaggio;
  } casi[] = {
      {"conteggi non numerici", {"n|", "ScNfilVx9Ukj", "due", "3"}, "Dati numerici errati"},
      {"righe diverse da due", {"n|", "ScNfilVx9Ukj", "5", "3"}, "è danneggiata"},
      {"colonne impossibili", {"n|", "ScNfilVx9Ukj", "2", "900000000"}, "è danneggiata"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    test::Porta().messaggi.clear();
    ASSERT_TRUE(platform::SalvaRigheTesto(percorso, c.righe));
    TabellaPrezziQta danneggiata;
    EXPECT_FALSE(CaricaTabellaPrezzi(percorso, danneggiata));
    EXPECT_LE(danneggiata.Colonne(), 1);
    ASSERT_FALSE(test::Porta().messaggi.empty());
    EXPECT_TRUE(test::Porta().messaggi[0].testo.contains(QString::fromUtf8(c.messaggio)))
        << test::Porta().messaggi[0].testo.toStdString();
    // The lookup on a damaged table gives no price.
    TabellaPrezziUnicaOk = false;
    EXPECT_DOUBLE_EQ(TabellaPrezzi(3, QString(), QString(), 2, 0, 0, 1), 0.0);
  }
}

// A table file cut at any line end inside its cells, or inside its last cell, does not read
// as a whole table with empty prices: it is damaged, the person is told naming the file, and
// no price comes from it.
TEST_F(TabellePrezzi, ACutTableIsDamagedAndGivesNoPrice) {
  TabellaPrezziUnicaOk = false;
  const QString percorso = NomeFileTabPrz(4);
  ASSERT_TRUE(
      SalvaTabellaPrezzi(percorso, Tabella({{"1", "5,00"}, {"10", "4,50"}, {"50", "14,00"}})));
  QByteArray intero;
  ASSERT_TRUE(platform::LeggiFileIntero(percorso, intero));
  // The whole file reads, and 60 pieces cost 14,00 each.
  TabellaPrezziQta t;
  ASSERT_TRUE(CaricaTabellaPrezzi(percorso, t));
  EXPECT_DOUBLE_EQ(TabellaPrezzi(4, QString(), QString(), 2, 0, 0, 60), 14.0);
  ASSERT_TRUE(test::Porta().messaggi.empty());

  // The line ends of the file: line 16 holds the column count, the eight cells follow.
  QList<qsizetype> fini;
  for (qsizetype i = intero.indexOf("\r\n"); i >= 0; i = intero.indexOf("\r\n", i + 2))
    fini << i + 2;
  ASSERT_EQ(fini.size(), 24);
  struct Taglio {
    QString nome;
    qsizetype lunghezza;
  };
  std::vector<Taglio> tagli;
  for (int riga = 16; riga < 24; ++riga)
    tagli.push_back({QStringLiteral("dopo la riga %1").arg(riga), fini[riga - 1]});
  // Inside the last price: "14,00" cut to "1".
  tagli.push_back({QStringLiteral("dentro l'ultima cella"), fini[23] - 6});
  for (const Taglio& taglio : tagli) {
    SCOPED_TRACE(taglio.nome.toStdString());
    test::Porta().messaggi.clear();
    ASSERT_TRUE(platform::SalvaFileIntero(percorso, intero.left(taglio.lunghezza)));
    TabellaPrezziQta tagliata;
    EXPECT_FALSE(CaricaTabellaPrezzi(percorso, tagliata));
    ASSERT_EQ(test::Porta().messaggi.size(), 1u);
    EXPECT_TRUE(test::Porta().messaggi[0].testo.contains(percorso));
    EXPECT_TRUE(test::Porta().messaggi[0].testo.contains(QStringLiteral("danneggiata")));
    EXPECT_DOUBLE_EQ(TabellaPrezzi(4, QString(), QString(), 2, 0, 0, 60), 0.0);
    EXPECT_FALSE(TabellaPrezziTrovata);
  }
}

TEST_F(TabellePrezzi, AMissingTableOpensAsTheRangeOfItsCreation) {
  TabellaPrezziQta t = TabellaPrezziVuota(QStringLiteral("Vite"));
  EXPECT_FALSE(CaricaTabellaPrezzi(NomeFileTabPrz(99), t));
  ASSERT_EQ(t.Colonne(), 12);
  EXPECT_EQ(t.Cella(1, 0), QStringLiteral("0"));
  EXPECT_EQ(t.Cella(11, 0), QStringLiteral("100"));
  EXPECT_EQ(t.annotazione, QStringLiteral("Vite"));
}

TEST_F(TabellePrezzi, TheWindowChoosesATableAndRefusesANumberAboveTheLast) {
  TabellaPrezziUnicaOk = false;
  ASSERT_TRUE(SalvaTabellaPrezzi(NomeFileTabPrz(5), Tabella({{"1", "2,00"}})));
  test::Porta().gestori[QStringLiteral("FormTabPrz")] = [](QDialog& d) {
    auto& f = static_cast<TFormTabPrz&>(d);
    EXPECT_EQ(f.windowTitle().right(46),
              QStringLiteral("Tabella Prezzi x Quantità dell'articolo : Cavo [cod. C1]").right(46));
    EXPECT_EQ(f.StringGrid1->Cella(1, 1), QStringLiteral("2,00"));
    // The rounding of the prices, the sales-price format 12, in words.
    EXPECT_EQ(f.Label_Arrotondamento->text(), QStringLiteral("Decimale/due cifre/sempre"));
    f.SpinEdit_Numero->setValue(1000000);
    test::Clicca(f, QStringLiteral("BitBtn_Seleziona"));  // refused, the window stays
    EXPECT_TRUE(f.isVisible());
    f.SpinEdit_Numero->setValue(8);
    test::Clicca(f, QStringLiteral("BitBtn_Seleziona"));
  };
  EXPECT_DOUBLE_EQ(TabellaPrezzi(5, QStringLiteral("C1"), QStringLiteral("Cavo"), 1, 0, 0, 0), 8.0);
  ASSERT_EQ(test::Porta().messaggi.size(), 1u);
  EXPECT_TRUE(test::Porta().messaggi[0].testo.contains(QStringLiteral("999.999")));
  EXPECT_TRUE(platform::EsisteFile(NomeFileTabPrz(8)));
  EXPECT_FALSE(platform::EsisteFile(NomeFileTabPrz(1000000)));
  EXPECT_FALSE(platform::EsisteFile(NomeFileTabPrz(999999)));

  // Closed without choosing: the number passed in.
  test::Porta().gestori[QStringLiteral("FormTabPrz")] = [](QDialog& d) { d.reject(); };
  EXPECT_DOUBLE_EQ(TabellaPrezzi(5, QString(), QString(), 1, 0, 0, 0), 5.0);
}

// A table refused as damaged is not written over by "Seleziona" unless the person says so:
// answered no, the window stays and the file keeps its bytes; answered yes, it is replaced.
TEST_F(TabellePrezzi, TheWindowWritesOverADamagedTableOnlyWhenThePersonSaysSo) {
  TabellaPrezziUnicaOk = false;
  const QString percorso = NomeFileTabPrz(6);
  ASSERT_TRUE(SalvaTabellaPrezzi(percorso, Tabella({{"1", "5,00"}, {"10", "4,50"}})));
  QByteArray intero;
  ASSERT_TRUE(platform::LeggiFileIntero(percorso, intero));
  const QByteArray tagliato = intero.left(intero.size() - 6);  // the last price lost
  ASSERT_TRUE(platform::SalvaFileIntero(percorso, tagliato));

  bool restata = false;
  test::Porta().gestori[QStringLiteral("FormTabPrz")] = [&restata](QDialog& d) {
    test::Porta().Rispondi(2);  // "sostituirla con la tabella mostrata?": no
    test::Clicca(d, QStringLiteral("BitBtn_Seleziona"));
    restata = d.isVisible() && d.result() != QDialog::Accepted;
    d.reject();
  };
  EXPECT_DOUBLE_EQ(TabellaPrezzi(6, QString(), QStringLiteral("Cavo"), 1, 0, 0, 0), 6.0);
  EXPECT_TRUE(restata);
  EXPECT_TRUE(test::Porta().risposte.empty());
  QByteArray dopo;
  ASSERT_TRUE(platform::LeggiFileIntero(percorso, dopo));
  EXPECT_EQ(dopo, tagliato);
  // The person was told of the damage and asked before anything was written.
  ASSERT_EQ(test::Porta().messaggi.size(), 2u);
  EXPECT_TRUE(test::Porta().messaggi[0].testo.contains(QStringLiteral("danneggiata")));
  EXPECT_TRUE(test::Porta().messaggi[1].domanda);

  // Moving to another number and back reads the damaged file again: still not written over.
  test::Porta().messaggi.clear();
  test::Porta().gestori[QStringLiteral("FormTabPrz")] = [](QDialog& d) {
    auto& f = static_cast<TFormTabPrz&>(d);
    f.SpinEdit_Numero->setValue(7);
    f.SpinEdit_Numero->setValue(6);
    test::Porta().Rispondi(0);
    test::Clicca(f, QStringLiteral("BitBtn_Seleziona"));
    f.reject();
  };
  EXPECT_DOUBLE_EQ(TabellaPrezzi(7, QString(), QStringLiteral("Cavo"), 1, 0, 0, 0), 7.0);
  ASSERT_TRUE(platform::LeggiFileIntero(percorso, dopo));
  EXPECT_EQ(dopo, tagliato);
  EXPECT_FALSE(platform::EsisteFile(NomeFileTabPrz(7)));

  // Answered yes: the table shown replaces the damaged file, which then reads whole.
  test::Porta().gestori[QStringLiteral("FormTabPrz")] = [](QDialog& d) {
    test::Porta().Rispondi(1);
    test::Clicca(d, QStringLiteral("BitBtn_Seleziona"));
  };
  EXPECT_DOUBLE_EQ(TabellaPrezzi(6, QString(), QStringLiteral("Cavo"), 1, 0, 0, 0), 6.0);
  TabellaPrezziQta letta;
  EXPECT_TRUE(CaricaTabellaPrezzi(percorso, letta));
}

}  // namespace
}  // namespace qo
