// The personal price-list window: a customer's list edited in its grid and stored (repeated
// codes, upper case, discount chains, dates), the mark-up on cost, the "*.Lac" list files, and
// the list offered to the rows editor in the table window; each opened through the scripted
// interaction port as a person would.

#include "warehouse/pricelists/personal_price_list_grid.h"
#include "warehouse/installed_services.h"
#include "warehouse/pricelists/personal_price_list_window.h"
#include "warehouse/pricelists/personal_price_lists.h"

#include "documents/store/document_articles.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/grids/table_window.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "registry/standard_registries_fixture.h"
#include "registry/windows/search_window.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

// Drives a customer's personal price list through its windows and checks what reaches storage.
// Each window test registers a handler under a dialog's name and then calls the function that
// opens it; the handler sets cells or clicks a button, and checks on the result or the stored
// entries follow. Entries pass through the shared ListinoPersonale, which loading fills and saving
// writes for the given customer code, so the tests empty it before building a list. The mark-up
// and list-file tests work on bare grids without a window.
class FinestraListinoPersonale : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    Aggiungi(ArchivioClienti, {{1, "Rossi Srl"}});
    Ricarica(ArchivioClienti);
    Aggiungi(ArchivioArticoli, {{1, "A1"}, {3, "Vite"}, {6, "100"}, {28, "60"}});
    Aggiungi(ArchivioArticoli, {{1, "A2"}, {3, "Dado"}, {6, "5"}, {28, "0"}});
    Ricarica(ArchivioArticoli);
    cliente_ = ArchivioClienti->PE;
    ASSERT_NE(cliente_, nullptr);
  }
  // The list stored for the customer, as codes with price, discounts and date.
  QStringList Memorizzato() {
    // EXPECT rather than ASSERT because the method returns a value, and gtest's ASSERT macros need
    // a void function. After a failed load the loop still runs on whatever the shared list holds.
    EXPECT_TRUE(CaricaListinoPersonale(cliente_->CodiceInt, false));
    QStringList voci;
    // One string per entry in stored order, with day and month unpadded: "A2 4 10+255+0 5/6/2024"
    // is code, price, three discounts and date.
    for (const VoceListinoPersonale& v : ListinoPersonale)
      voci << QStringLiteral("%1 %2 %3+%4+%5 %6/%7/%8")
                  .arg(v.CodArt)
                  .arg(v.Prezzo)
                  .arg(v.Sconto1)
                  .arg(v.Sconto2)
                  .arg(v.Sconto3)
                  .arg(v.Giorno)
                  .arg(v.Mese)
                  .arg(v.Anno);
    SvuotaListinoPersonale();
    return voci;
  }
  // Fills only the four typed columns; description, cost and mark-up are not touched. ImpostaCella
  // takes the column before the row, the reverse of Qt's setCurrentCell.
  static void Riga(platform::Griglia& g, int r, const char* codice, const char* prezzo,
                   const char* sconto, const char* data) {
    g.ImpostaCella(ColLpCodice, r, QLatin1String(codice));
    g.ImpostaCella(ColLpPrezzo, r, QLatin1String(prezzo));
    g.ImpostaCella(ColLpSconto, r, QLatin1String(sconto));
    g.ImpostaCella(ColLpData, r, QLatin1String(data));
  }
  // Points to an element of ArchivioClienti and is not deleted here. A null fails the ASSERT in
  // SetUp, and gtest then skips the test body, so the tests use it unchecked.
  ELEM* cliente_ = nullptr;
};

TEST_F(FinestraListinoPersonale, TheGridIsStoredOnOKAndNothingOnEsci) {
  // A working date unlike any typed below, so it can be recognised in the row left without a date.
  GiornoLavoro = 5;
  MeseLavoro = 6;
  AnnoLavoro = 2024;
  // Registered before the window is opened, since the handler runs inside that call. The key names
  // the window class, which is what the static_cast relies on.
  test::Porta().gestori[QStringLiteral("TFormLiPers")] = [](QDialog& d) {
    auto& f = static_cast<TFormLiPers&>(d);
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Listino Personalizzato di: Rossi Srl")));
    platform::Griglia& g = *f.StringGrid1;
    // Of two rows with the same code the lower one is stored; a lower-case code is stored in
    // upper case; 10+300 keeps 255 as the second discount.
    Riga(g, 1, "a1", "90", "10+5+2", "01/02/2024");
    Riga(g, 2, "A2", "4", "10+300", "");
    Riga(g, 3, "A1", "80", "", "03/04/2024");
    test::Clicca(d, QStringLiteral("ToolButton_OK"));
  };
  EXPECT_TRUE(ApriListinoPersonale(ArchivioClienti, cliente_, true));
  // A2 has no date: the working date.
  EXPECT_EQ(Memorizzato(), (QStringList{QStringLiteral("A2 4 10+255+0 5/6/2024"),
                                        QStringLiteral("A1 80 0+0+0 3/4/2024")}));
  // The window shows the stored list; "Esci" after a change stores nothing.
  test::Porta().gestori[QStringLiteral("TFormLiPers")] = [](QDialog& d) {
    auto& f = static_cast<TFormLiPers&>(d);
    // Dropping the upper A1 row made A2 the first entry and A1 the second. The description was
    // never typed, so "Vite" comes from the article.
    EXPECT_EQ(f.StringGrid1->Cella(ColLpCodice, 1), QStringLiteral("A2"));
    EXPECT_EQ(f.StringGrid1->Cella(ColLpDescrizione, 2), QStringLiteral("Vite"));
    f.StringGrid1->ImpostaCella(ColLpPrezzo, 2, QStringLiteral("1"));
    test::Clicca(d, QStringLiteral("ToolButton_Esci"));
  };
  EXPECT_FALSE(ApriListinoPersonale(ArchivioClienti, cliente_, true));
  EXPECT_EQ(Memorizzato().size(), 2);
  EXPECT_TRUE(Memorizzato()[1].startsWith(QStringLiteral("A1 80 ")));
}

TEST_F(FinestraListinoPersonale, TheMarkUpOnCost) {
  platform::Griglia g(nullptr, "StringGrid1", ColonneListino, 5, 1, 1);
  // First case: 100 less 10% is 90, and (90 − 60) × 100 ÷ 60 gives 50. Second: (50 − 60) × 100 ÷
  // 60 gives about −16.67, so a loss keeps its sign.
  struct Caso {
    const char* nome;
    const char* prezzo;
    const char* sconto;
    const char* costo;
    double ricarico;  // (net − cost) × 100 ÷ cost; blank for 0
  } casi[] = {
      {"net 90 on 60", "100", "10", "60", 50.0},
      {"net below cost", "50", "", "60", -100.0 / 6.0},
      {"no cost", "100", "", "", 0.0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    g.ImpostaCella(ColLpPrezzo, 1, QLatin1String(c.prezzo));
    g.ImpostaCella(ColLpSconto, 1, QLatin1String(c.sconto));
    g.ImpostaCella(ColLpCosto, 1, QLatin1String(c.costo));
    CalcolaRicaricoRiga(g, 1);
    const QString testo = g.Cella(ColLpRicarico, 1);
    // Zero in the table means an empty cell is expected; the loop moves on because the suffix
    // check would fail on empty text.
    if (c.ricarico == 0.0) {
      EXPECT_TRUE(testo.isEmpty()) << testo.toStdString();
      continue;
    }
    // The suffix must be there before chopped(2) cuts its two characters, or digits would be lost.
    // The tolerance leaves room for decimals the text drops.
    ASSERT_TRUE(testo.endsWith(QStringLiteral(" %"))) << testo.toStdString();
    EXPECT_NEAR(ConvertiReale(testo.chopped(2), CodFormatoPerc), c.ricarico, 0.01);
  }
}

TEST_F(FinestraListinoPersonale, AListFileWrittenAndReadBackRestoresTheRowsWithACode) {
  platform::Griglia g(nullptr, "StringGrid1", ColonneListino, 10, 1, 1);
  Riga(g, 1, "A1", "90,00", "10+5", "01/02/2024");
  // Row 2 has a description but no code, so the file skips it and the row after it moves up by one
  // when read back.
  g.ImpostaCella(ColLpDescrizione, 2, QStringLiteral("senza codice"));
  Riga(g, 3, "A2", "4,00", "", "");
  const QStringList righe = RigheFileListino(g);
  ASSERT_EQ(righe.size(), 14);  // 7 lines for each row with a code
  const QString file = DirDati + QStringLiteral("/lista.Lac");
  ASSERT_TRUE(platform::SalvaRigheTesto(file, righe));
  QStringList lette;
  ASSERT_TRUE(platform::LeggiRigheTesto(file, lette));
  platform::Griglia h(nullptr, "StringGrid1", ColonneListino, 3, 1, 1);
  IncollaRigheListino(h, lette);
  EXPECT_GE(h.rowCount(), 300);
  // Every column from the code on must survive, blanks included; row 3 of the source is compared
  // with row 2 of the copy.
  for (int c = ColLpCodice; c < ColonneListino; ++c) {
    EXPECT_EQ(h.Cella(c, 1), g.Cella(c, 1)) << c;
    EXPECT_EQ(h.Cella(c, 2), g.Cella(c, 3)) << c;
  }
}

TEST_F(FinestraListinoPersonale, TheRowsEditorSearchReturnsTheChosenCodeOrAllOfThem) {
  SvuotaListinoPersonale();
  for (const char* codice : {"A1", "A2"}) {
    VoceListinoPersonale v;
    IniziaVoceListino(v);
    v.CodArt = QLatin1String(codice);
    ListinoPersonale.push_back(v);
  }
  ASSERT_TRUE(SalvaListinoPersonale(cliente_->CodiceInt));
  // Emptied after saving, so the search has to load the customer's list itself.
  SvuotaListinoPersonale();
  QString caption;
  test::Porta().gestori[QStringLiteral("TFormTabGlo")] = [&caption](QDialog& d) {
    auto& f = static_cast<TFormTabGlo&>(d);
    caption = f.windowTitle();
    f.StringGrid1->setCurrentCell(2, 1);
    test::Clicca(d, QStringLiteral("BitBtn_OK"));
  };
  EXPECT_EQ(RicercaListinoPersonale(cliente_->CodiceInt), QStringLiteral("A2"));
  EXPECT_TRUE(caption.endsWith(QStringLiteral("Ricerca su Listino Personalizzato")));
  // Replaces the handler under the same key. Taking all rows returns each code followed by "|",
  // the last one too.
  test::Porta().gestori[QStringLiteral("TFormTabGlo")] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("BitBtn_OkTutti"));
  };
  EXPECT_EQ(RicercaListinoPersonale(cliente_->CodiceInt), QStringLiteral("A1|A2|"));
  test::Porta().gestori[QStringLiteral("TFormTabGlo")] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("BitBtn_Annulla"));
  };
  EXPECT_TRUE(RicercaListinoPersonale(cliente_->CodiceInt).isEmpty());
}

// The customers are chosen once: those with a list stay chosen and the listing opens on them at
// once, in its kind for personal lists, without asking for the elements again.
TEST_F(FinestraListinoPersonale, OnlyTheChosenCustomersWithAListArePrinted) {
  int ricerche = 0;
  test::Porta().gestori[QStringLiteral("FormRicer")] = [&ricerche](QDialog& d) {
    ++ricerche;
    auto& f = static_cast<TFormRicer&>(d);
    f.DrawGrid1->setCurrentCell(1, 2);
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  int stampe = 0;
  QString titolo;
  test::Porta().gestori[QStringLiteral("TFormStAnag")] = [&](QDialog& d) {
    ++stampe;
    titolo = d.windowTitle();
    d.reject();
  };
  StampaClientiConListino(ArchivioClienti);
  EXPECT_EQ(ricerche, 1);
  EXPECT_EQ(stampe, 0);
  // The customer was chosen but has no list yet, so a message replaces the listing. The size is
  // asserted before the first text is read.
  ASSERT_EQ(test::Porta().testiMostrati().size(), 1);
  EXPECT_TRUE(test::Porta().testiMostrati()[0].endsWith(
      QStringLiteral("Non vi sono Listini Personali per i clienti selezionati")));
  SvuotaListinoPersonale();
  VoceListinoPersonale v;
  IniziaVoceListino(v);
  v.CodArt = QStringLiteral("A1");
  ListinoPersonale.push_back(v);
  ASSERT_TRUE(SalvaListinoPersonale(cliente_->CodiceInt));
  StampaClientiConListino(ArchivioClienti);
  EXPECT_EQ(ricerche, 2);
  EXPECT_EQ(stampe, 1);
  EXPECT_TRUE(titolo.contains(QStringLiteral(" con che hanno un Listino Personalizzato")))
      << titolo.toStdString();
  EXPECT_TRUE(cliente_->ValidoSel);
}

}  // namespace
}  // namespace qo
