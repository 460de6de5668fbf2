// The current document shown in the rows editor: the rows into the grid, the colour code of a
// row from the article's stock, and the header's dates, total locks and menus.

#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/grid/document_rows_display.h"
#include "documents/lines/rows_editor_fixture.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "registry/values/check_letters.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

namespace qo {
namespace {

// Checks how the current document reaches the rows editor, and what the showing writes back into
// the row. Each test starts from an open invoice and one known article, changes the global header,
// row list or settings, then calls MostraRigheDettaglio, or ColoreStatoRiga for a single row. The
// results are read from grid cells, window controls and the row list. State has to be set before
// the call, because the expectations read only what that call left behind.
class MostraDettaglio : public test::DettaglioTest {
 protected:
  // The tool bar's action that shows a tool button.
  static bool TastoVisibile(const char* voce) {
    // A widget placed in a QToolBar is shown or hidden through the QAction that wraps it, so the
    // button is traced back to its action and the action is asked.
    TFormMfat3& f = FinestraDettaglio();
    QToolButton* tasto = f.Tasto(QLatin1String(voce));
    for (QAction* a : f.ToolBar1->actions())
      if (f.ToolBar1->widgetForAction(a) == tasto) return a->isVisible();
    // Without this failure a button missing from the bar would pass as hidden in the cases that
    // expect false.
    ADD_FAILURE() << voce;
    return false;
  }
  void SetUp() override {
    DettaglioTest::SetUp();
    // Field 12 is the minimum, 3, and field 22 the stock, 5. The expected codes of the colour test
    // are worked out from these two values.
    CreaArticoli({{{1, "S001"}, {3, "Staffa"}, {4, "PZ"}, {5, "22"}, {12, "3"}, {22, "5"}}});
    ApriDettaglio(TipoDocFattura);
  }
  static void AggiungiRigaDoc(const char* codice, double quantita, double prezzo, double sconto) {
    // Not deleted here: AccodaRiga links the row into the document's list, which starts at
    // RigheDocAttivo.
    auto* riga = new ARTC;
    riga->REC.CodArt = QLatin1String(codice);
    riga->REC.DSCR = QStringLiteral("Riga ") + QLatin1String(codice);
    riga->REC.QTA1 = quantita;
    riga->REC.PRZ = prezzo;
    riga->REC.SC1 = sconto;
    riga->REC.IVA3 = 22;
    riga->REC.UM3 = QStringLiteral("PZ");
    AccodaRiga(riga);
  }
};

TEST_F(MostraDettaglio, TheRowsFillTheGridAndTheCursorGoesBelowThem) {
  AggiungiRigaDoc("S001", 3, 10, 10);
  AggiungiRigaDoc("", 0, 0, 0);
  MostraRigheDettaglio(false, false);
  EXPECT_EQ(C(ColCodice(), 1), QStringLiteral("S001"));
  EXPECT_EQ(C(ColDescrizione(), 1), QStringLiteral("Riga S001"));
  EXPECT_EQ(C(ColQuantita(), 1), QStringLiteral("3"));
  // 3 × 10,00 less 10 % = 27,00, kept in the row too.
  EXPECT_EQ(C(ColImporto(), 1), QStringLiteral("27,00"));
  // AggiungiRigaDoc leaves Importo3 unset; the showing works it out and stores it.
  EXPECT_DOUBLE_EQ(RigheDocAttivo->Importo3, 27.0);
  // A zero quantity and amount are blank.
  EXPECT_TRUE(C(ColQuantita(), 2).isEmpty());
  EXPECT_TRUE(C(ColImporto(), 2).isEmpty());
  EXPECT_EQ(G().currentRow(), 3);
}

// Every column of a shown row as the table of the shown fields writes it: the amount is
// 12,5 x 2,50 less 10 %, 5 % and 2 % = 26,184375; the cost shown to a person without access to
// purchase costs turns back into the plain number.
TEST_F(MostraDettaglio, EveryColumnShowsItsFieldAsWritten) {
  AccessoCostiDettaglio = false;
  auto* riga = new ARTC;
  Rec_DettFatt2v& r = riga->REC;
  r.CodArt = QStringLiteral("A1");
  r.DSCR = QStringLiteral("Vite M8");
  r.QTA1 = 12.5;
  r.SC1 = 10;
  r.SC2 = 5;
  r.SC_3 = 2;
  r.PRZ = 2.5;
  r.IVA3 = 22;
  r.UM3 = QStringLiteral("KG");
  r.Ncolli = 3;
  r.CstUlt = 7.75;
  // The first and last of the extra columns are filled, to catch an index shifted by one at either
  // end.
  r.ColAgg2[1] = QStringLiteral("prima");
  r.ColAgg2[12] = QStringLiteral("ultima");
  r.nRecDbase = 15;
  r.RecInz3 = 3;
  AccodaRiga(riga);
  MostraRigheDettaglio(false, false);
  EXPECT_EQ(C(ColCodice(), 1), QStringLiteral("A1"));
  EXPECT_EQ(C(ColDescrizione(), 1), QStringLiteral("Vite M8"));
  EXPECT_EQ(C(ColSconto(), 1), QStringLiteral("10+5+2"));
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("2,50"));
  EXPECT_EQ(C(ColImporto(), 1), QStringLiteral("26,18"));
  // The discounts apply one after another: 31,25, then 28,125, 26,71875 and 26,184375. Adding them
  // up to 17 % would give 25,9375. The row keeps the full value; only the cell is rounded to
  // 26,18.
  EXPECT_NEAR(RigheDocAttivo->Importo3, 26.184375, 1e-9);
  EXPECT_EQ(C(ColIva(), 1), QStringLiteral("22"));
  EXPECT_EQ(C(ColUnita(), 1), QStringLiteral("KG"));
  EXPECT_EQ(C(ColColli(), 1), QStringLiteral("3"));
  EXPECT_EQ(TestoCostoRiga(C(ColCosto(), 1)), QStringLiteral("7,75"));
  EXPECT_EQ(C(ColonnaAggiuntiva(1), 1), QStringLiteral("prima"));
  EXPECT_EQ(C(ColonnaAggiuntiva(12), 1), QStringLiteral("ultima"));
  int secondo = 0;
  // One cell carries two numbers: nRecDbase comes back as the result, RecInz3 through the
  // reference.
  EXPECT_EQ(DecodificaCoppiaNumeri(C(ColonnaDistintaRiga, 1), secondo), 15);
  EXPECT_EQ(secondo, 3);
}

TEST_F(MostraDettaglio, AnEmptyDocumentLeavesAnEmptyGridOnRowOne) {
  // Leftover text, so that the check below proves the showing clears the grid.
  G().ImpostaCella(ColCodice(), 1, QStringLiteral("VECCHIO"));
  MostraRigheDettaglio(true, false);
  EXPECT_TRUE(C(ColCodice(), 1).isEmpty());
  EXPECT_EQ(G().currentRow(), 1);
}

TEST_F(MostraDettaglio, TheColourCodeOfARowFollowsTheStock) {
  struct Caso {
    const char* nome;
    const char* codice;
    double quantita;
    bool scaricato;
    const char* colore;
  };
  // Stock 5, minimum 3.
  const Caso casi[] = {
      {"remainder 2 under the minimum", "S001", 3, false, "1"},
      {"remainder below zero", "S001", 6, false, "2"},
      {"remainder 4 above the minimum", "S001", 1, false, ""},
      // A posted document tests the stock itself: 5 is not below zero, the remainder -1 is
      // under the minimum.
      {"posted document", "S001", 6, true, "1"},
      {"code not in the registry", "X999", 1, false, "3"},
      {"no code", "", 1, false, ""},
  };
  FinestraDettaglio().CheckBox_Sottoscorta->setChecked(true);
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    TestataDocAttiva.REC.ScaricatoMag = c.scaricato ? 1 : 0;
    G().ImpostaCella(ColCodice(), 1, QLatin1String(c.codice));
    G().ImpostaCella(ColQuantita(), 1, QString::number(c.quantita));
    ColoreStatoRiga(1);
    EXPECT_EQ(C(ColonnaColoreRiga, 1), QLatin1String(c.colore));
  }
}

TEST_F(MostraDettaglio, TheTotalLocksOfTheHeader) {
  TestataDocAttiva.REC.TpBloccaTot = 2;
  MostraRigheDettaglio(true, false);
  TFormMfat3& f = FinestraDettaglio();
  EXPECT_TRUE(f.CheckBox_Cent->isChecked());
  EXPECT_FALSE(f.CheckBox_blocca->isChecked());
  // The same window is shown again with the other lock, so the box ticked by the first showing
  // must also be cleared.
  TestataDocAttiva.REC.TpBloccaTot = 1;
  TestataDocAttiva.REC.COPASC9 = 7;
  MostraRigheDettaglio(true, false);
  EXPECT_TRUE(f.CheckBox_blocca->isChecked());
  EXPECT_FALSE(f.CheckBox_Cent->isChecked());
  EXPECT_EQ(f.Edit_CodPag->text(), QStringLiteral("7"));
}

TEST_F(MostraDettaglio, AQuotesValidityIsAskedAndSkipsHolidays) {
  // SetUp opened an invoice; the validity question needs a quote.
  ApriDettaglio(TipoDocPreventivo);
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  t.DGG = 25;
  t.DMM = 11;
  t.DAA = 2024;
  NuovoDocumento = true;
  // The window opens with this value without its sign, 30.
  GiorniConsegna = -30;
  TFormMfat3& f = FinestraDettaglio();
  // Cancelled: the document date.
  test::Porta().gestori[QStringLiteral("TFormLeggiStr")] = [](QDialog& d) {
    EXPECT_TRUE(d.windowTitle().contains(QStringLiteral("Di validità del preventivo")));
    EXPECT_EQ(test::Controllo<QSpinBox>(d, QStringLiteral("SpinEdit1"))->value(), 30);
    d.reject();
  };
  // The handler must be in place before this call, which opens the question while it runs.
  MostraRigheDettaglio(true, false);
  EXPECT_EQ(f.DateTimePicker2->date(), QDate(2024, 11, 25));
  // 30 days: 25 December, then past Christmas and Santo Stefano.
  test::Porta().gestori[QStringLiteral("TFormLeggiStr")] = [](QDialog& d) { d.accept(); };
  // The replaced handler accepts the proposed 30 days: 25 November becomes 25 December, and the
  // 25th and 26th are skipped to reach the 27th.
  MostraRigheDettaglio(true, false);
  EXPECT_EQ(f.DateTimePicker2->date(), QDate(2024, 12, 27));
}

TEST_F(MostraDettaglio, ProductionMenusAndTheirToolButtonsFollowTheSettings) {
  struct Caso {
    const char* nome;
    int tipo;
    bool produzione, distintaDocumenti;
    bool manuale, lotto, dbPersonalizzata, caricaAltro;
  };
  // In these cases manual production needs production and a sales document, the lot needs
  // production only, the custom bill needs both plus the per-document setting, and loading from
  // another store depends on the sales side alone.
  const Caso casi[] = {
      {"sales with production", TipoDocFattura, true, true, true, true, true, true},
      {"sales, no bill per document", TipoDocFattura, true, false, true, true, false, true},
      {"purchase with production", TipoDocFatturaAcquisto, true, true, false, true, false, false},
      {"no production", TipoDocFattura, false, true, false, false, false, true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // The setting is stored as a negative, hence the inversion.
    ProduzioneDisattivataOk = !c.produzione;
    DistintaBaseDocumentiOk = c.distintaDocumenti;
    // Opened again for each case, after the settings and before the showing, because the document
    // type changes too.
    ApriDettaglio(c.tipo);
    MostraRigheDettaglio(true, false);
    TFormMfat3& f = FinestraDettaglio();
    EXPECT_EQ(f.Voce(QStringLiteral("MenuProduzioneManuale"))->isVisible(), c.manuale);
    EXPECT_EQ(f.Voce(QStringLiteral("MenuProduzioneAuto"))->isVisible(), c.manuale);
    EXPECT_EQ(f.Voce(QStringLiteral("MenuLotto"))->isVisible(), c.lotto);
    // The menu entry and its tool button have separate visibility, so each is checked.
    EXPECT_EQ(TastoVisibile("MenuLotto"), c.lotto);
    EXPECT_EQ(f.Voce(QStringLiteral("MenuDBPersonalizzata"))->isVisible(), c.dbPersonalizzata);
    EXPECT_EQ(TastoVisibile("MenuDBPersonalizzata"), c.dbPersonalizzata);
    EXPECT_EQ(f.Voce(QStringLiteral("MenuCaricaAltroMag"))->isVisible(), c.caricaAltro);
    EXPECT_FALSE(f.Voce(QStringLiteral("MenuOmaggio"))->isVisible());
  }
}

}  // namespace
}  // namespace qo
