// The update choice between rows and articles registry, and the two updates it drives: the rows
// taken again from their articles, the articles written from the rows.

#include "document_lines/editor/registry_update_window.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/editor/rows_registry.h"
#include "documents/lines/rows_editor_fixture.h"
#include "platform/radio_group.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"

#include <QListWidget>

namespace qo {
namespace {

// Gives each test one article, M001, and an open invoice editor. Fields 6 and 8 hold different
// prices, 1,00 and 0,80, so a test can tell which one was read or written.
class AggiornaDettaglio : public test::DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    CreaArticoli({
        {{1, "M001"}, {3, "Mattone pieno"}, {4, "PZ"}, {5, "22"}, {6, "1,00"}, {8, "0,80"}},
    });
    ApriDettaglio(TipoDocFattura);
  }
};

TEST_F(AggiornaDettaglio, TheChoiceWindowTicksAndRenames) {
  TFormpAggDet finestra;
  // The bar after the last name adds no item, so three names give three entries. The flags pair
  // with them by position, S ticked and N not.
  finestra.Prepara(QStringLiteral("Descrizione|Quantità|Prezzo|"), QStringLiteral("SN"), 1);
  ASSERT_EQ(finestra.CheckListBox1->count(), 3);
  EXPECT_EQ(finestra.CheckListBox1->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(finestra.CheckListBox1->item(1)->checkState(), Qt::Unchecked);
  EXPECT_EQ(finestra.CheckListBox1->item(2)->checkState(), Qt::Unchecked);  // beyond the end
  // The radio buttons change only the text of the first entry, which stays at index 0.
  finestra.RadioGroup1->Pulsante(1)->click();
  EXPECT_EQ(finestra.CheckListBox1->item(0)->text(), QStringLiteral("Codice"));
  finestra.RadioGroup1->Pulsante(0)->click();
  EXPECT_EQ(finestra.CheckListBox1->item(0)->text(), QStringLiteral("Descrizione"));
  // Automatic: confirmed without showing; an empty selection comes back all "S".
  QString scelta;
  // Starts false so that the true expected below can only come from the call.
  bool perCodice = false;
  EXPECT_TRUE(AggiornaDettaglioAnagrafica(QStringLiteral("A|B|"), scelta, perCodice, true, 1));
  EXPECT_EQ(scelta, QStringLiteral("SS"));
  EXPECT_TRUE(perCodice);
  // Cancelled: untouched.
  porta().gestori[QStringLiteral("TFormpAggDet")] = [](QDialog& f) {
    test::Clicca(f, QStringLiteral("BitBtn_Annulla"));
  };
  // Differs from the SS returned above, so a cancelled window that still wrote its result would
  // show.
  scelta = QStringLiteral("NS");
  EXPECT_FALSE(AggiornaDettaglioAnagrafica(QStringLiteral("A|B|"), scelta, perCodice, false, 0));
  EXPECT_EQ(scelta, QStringLiteral("NS"));
}

TEST_F(AggiornaDettaglio, RowsFromTheRegistryAndTheRegistryFromTheRows) {
  // Description and price differ from the article's, so a cell that was not refreshed is noticed.
  G().ImpostaCella(ColCodice(), 1, QStringLiteral("M001"));
  G().ImpostaCella(ColDescrizione(), 1, QStringLiteral("vecchia"));
  G().ImpostaCella(ColQuantita(), 1, QStringLiteral("3"));
  G().ImpostaCella(ColPrezzo(), 1, QStringLiteral("5"));
  // Only "Descrizione" and "Prezzo" chosen.
  porta().gestori[QStringLiteral("TFormpAggDet")] = [](QDialog& f) {
    auto& finestra = static_cast<TFormpAggDet&>(f);
    // Clearing first makes the result independent of the ticks the window opens with.
    test::Clicca(f, QStringLiteral("Button_Nessuno"));
    finestra.CheckListBox1->item(0)->setCheckState(Qt::Checked);
    finestra.CheckListBox1->item(2)->setCheckState(Qt::Checked);
    test::Clicca(f, QStringLiteral("BitBtn_Aggiorna"));
  };
  FinestraDettaglio().Voce(QStringLiteral("MenuAggScelta"))->trigger();
  EXPECT_EQ(C(ColDescrizione(), 1), QStringLiteral("Mattone pieno"));
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("1,00"));
  EXPECT_EQ(C(ColQuantita(), 1), QStringLiteral("3"));
  // The amount follows the new price: the quantity 3, left unticked, times 1,00 gives 3,00.
  EXPECT_EQ(C(ColImporto(), 1), QStringLiteral("3,00"));

  // The registry from the rows with list 3: the price goes to "Prezzo 3"; a zero is not written.
  TestataDocAttiva.REC.Listino = 3;
  // 0,95 matches neither stored price, so the field it reaches is certain.
  G().ImpostaCella(ColPrezzo(), 1, QStringLiteral("0,95"));
  G().ImpostaCella(ColDescrizione(), 1, QStringLiteral("Mattone forato"));
  // Replaces the earlier handler, which would clear the ticks. This one confirms those the window
  // opens with, and they must cover description and price for the checks below.
  porta().gestori[QStringLiteral("TFormpAggDet")] = [](QDialog& f) {
    test::Clicca(f, QStringLiteral("BitBtn_Aggiorna"));
  };
  FinestraDettaglio().Voce(QStringLiteral("MenuAggiornaAnagrafica"))->trigger();
  // Looked up after the update, so no pointer is held while the article is rewritten.
  const ELEM* articolo = CercaArticoloCodice(QStringLiteral("M001"), 1);
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioArticoli, articolo, 3),
            QStringLiteral("Mattone forato"));
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioArticoli, articolo, 8), QStringLiteral("0,95"));
  // Field 6 keeps 1,00, which shows that with list 3 the row's price goes to field 8 alone of the
  // two.
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioArticoli, articolo, 6), QStringLiteral("1,00"));
}

}  // namespace
}  // namespace qo
