// The small windows around prices: the total to assign (rounding buttons, scope, a total that
// is not a number), the price list choice (list and table pages, the names kept) and the
// active warehouse (stored codes, the origin-warehouse lock, cancelling).

#include "document_lines/editor/active_warehouse_window.h"
#include "document_lines/prices/price_list_window.h"
#include "document_lines/prices/total_adjustment_window.h"
#include "documents/lines/rows_editor_fixture.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "platform/radio_group.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace qo {
namespace {

// Adds nothing to its base, so setup comes from there. The rounding test builds its window
// directly and clicks its buttons; the other tests call the function that opens the window and
// register a handler under the window's name in porta().gestori, which fills the controls and
// presses a button. Results are then read from the variables passed by reference and from globals
// such as LeggiTotaliModo, NomiListiniPers and IndiceMagazzinoAttivo, so the order of steps inside
// a test matters.
class FinestrePrezzi : public test::DettaglioTest {};

TEST_F(FinestrePrezzi, RoundingButtonsStartFromTheWorkingTotal) {
  TFormLegTot finestra;
  finestra.Prepara(QStringLiteral("Assegna Totale Documento"), QStringLiteral("Totale Documento"),
                   1234.56, true, true, false);
  EXPECT_EQ(finestra.Edit_Totale->text(), QStringLiteral("1 234,56"));
  struct Caso {
    QPushButton* pulsante;
    const char* testo;
  } casi[] = {
      {finestra.Button_TogliDecimali, "1 234"}, {finestra.Button_TogliUnita, "1 230"},
      {finestra.Button_TogliDecine, "1 200"},   {finestra.Button_ArrDecimali, "1 235"},
      {finestra.Button_ArrUnita, "1 230"},      {finestra.Button_ArrDecine, "1 200"},
  };
  // The clicks run on one window without resetting it, which is what shows that a button ignores
  // the text in the box: after "Togli Decine" leaves 1 200, rounding the decimals still gives 1
  // 235, reachable only from 1234.56.
  for (const Caso& c : casi) {
    c.pulsante->click();
    EXPECT_EQ(finestra.Edit_Totale->text(), QLatin1String(c.testo)) << c.testo;
  }
  // 1 299,99 loses its hundreds down to 1 200, and rounds up to 1 300.
  finestra.Prepara(QString(), QString(), 1299.99, true, true, false);
  // This total separates cutting from rounding, which 1234.56 does not at the tens: there both
  // give 1 200, while 1299.99 gives 1 200 when cut and 1 300 when rounded.
  finestra.Button_TogliDecine->click();
  EXPECT_EQ(finestra.Edit_Totale->text(), QStringLiteral("1 200"));
  finestra.Button_ArrDecine->click();
  EXPECT_EQ(finestra.Edit_Totale->text(), QStringLiteral("1 300"));
  // The typed 5 is discarded: restoring goes back to the total given to Prepara, not to the last
  // text or the last rounding.
  finestra.Edit_Totale->setText(QStringLiteral("5"));
  finestra.Button_Ripristina->click();
  EXPECT_EQ(finestra.Edit_Totale->text(), QStringLiteral("1 299,99"));
}

TEST_F(FinestrePrezzi, TheTotalWindowReturnsOnlyWhatWasConfirmed) {
  double totale = 146.4;
  // The flags start false, so soloRiga and interi can be true afterwards only if the call wrote
  // them.
  bool soloRiga = false;
  bool prezzo = false;
  bool interi = false;
  // Scope hidden but enabled: only the current row.
  porta().gestori[QStringLiteral("TFormLegTot")] = [](QDialog& f) {
    auto& finestra = static_cast<TFormLegTot&>(f);
    EXPECT_FALSE(finestra.RadioGroup_Ambito->isVisible());
    EXPECT_TRUE(finestra.Label_Centesimo->isVisible());
    // The choice comes first because the check box below is expected to be visible with button 1
    // selected.
    finestra.RadioGroup_Modo->Pulsante(1)->click();
    EXPECT_TRUE(finestra.CheckBox_ScPiu->isVisible());
    finestra.CheckBox_ScPiu->setChecked(true);
    test::Scrivi(f, QStringLiteral("Edit_Totale"), QStringLiteral("120"));
    test::Clicca(f, QStringLiteral("BitBtn_OK"));
  };
  ASSERT_TRUE(AdeguaTotaleDocumento(QStringLiteral("Assegna Totale Documento"), QString(), totale,
                                    soloRiga, prezzo, interi, true, false, true));
  EXPECT_DOUBLE_EQ(totale, 120.0);
  EXPECT_TRUE(soloRiga);
  EXPECT_FALSE(prezzo);
  EXPECT_TRUE(interi);

  // A text that is not a number gives 0 after the message.
  porta().messaggi.clear();
  porta().gestori[QStringLiteral("TFormLegTot")] = [](QDialog& f) {
    test::Scrivi(f, QStringLiteral("Edit_Totale"), QStringLiteral("abc"));
    test::Clicca(f, QStringLiteral("BitBtn_OK"));
  };
  // Confirming unreadable text still returns true, and the total goes from 120 to 0. A caller
  // learns of the bad input from the message, not from the return value.
  ASSERT_TRUE(AdeguaTotaleDocumento(QString(), QString(), totale, soloRiga, prezzo, interi, false,
                                    true, false));
  EXPECT_DOUBLE_EQ(totale, 0.0);
  EXPECT_FALSE(porta().messaggi.empty());

  // Cancelled: the values stay; the scope chosen is remembered all the same.
  LeggiTotaliModo = true;
  porta().gestori[QStringLiteral("TFormLegTot")] = [](QDialog& f) {
    auto& finestra = static_cast<TFormLegTot&>(f);
    EXPECT_EQ(finestra.RadioGroup_Ambito->ItemIndex(), 1);
    finestra.RadioGroup_Ambito->ImpostaItemIndex(0);
    test::Scrivi(f, QStringLiteral("Edit_Totale"), QStringLiteral("10"));
    test::Clicca(f, QStringLiteral("BitBtn_Annulla"));
  };
  // 55 differs from the typed 10 and from the 0 left by the previous call, so finding it again
  // proves that cancelling wrote nothing.
  totale = 55;
  EXPECT_FALSE(AdeguaTotaleDocumento(QString(), QString(), totale, soloRiga, prezzo, interi, true,
                                     true, false));
  EXPECT_DOUBLE_EQ(totale, 55.0);
  EXPECT_FALSE(LeggiTotaliModo);
}

TEST_F(FinestrePrezzi, PriceListChosenFromTheListPage) {
  ArchivioArticoli->DAT.NumPrezziAgg = 0;
  bool aggiorna = false;
  int numero = 2;
  porta().gestori[QStringLiteral("TFormListSc")] = [](QDialog& f) {
    auto& finestra = static_cast<TFormListSc&>(f);
    EXPECT_TRUE(finestra.windowTitle().endsWith(QStringLiteral("Scelta Listino da Applicare")));
    EXPECT_FALSE(finestra.CheckBox_Aggiorna->isVisible());
    EXPECT_TRUE(finestra.RadioButton[2]->isChecked());
    EXPECT_EQ(finestra.RadioButton[6]->text(), QStringLiteral("Nessuno"));
    EXPECT_FALSE(finestra.RadioButton[9]->isVisible());
    // Qt does not let the checked button of an auto-exclusive group be unchecked, so exclusivity
    // is lifted first. Without this line button 2 would stay checked and the fallback to list 1
    // would not be reached.
    finestra.RadioButton[2]->setAutoExclusive(false);
    finestra.RadioButton[2]->setChecked(false);
    finestra.Edit[3]->setText(QStringLiteral("Grossisti"));
    test::Clicca(f, QStringLiteral("BitBtn_OK"));
  };
  // No button checked: list 1; the names are kept; update stays false without the box.
  ASSERT_TRUE(ScegliListino(aggiorna, numero, false, true));
  EXPECT_EQ(numero, 1);
  EXPECT_FALSE(aggiorna);
  EXPECT_EQ(NomiListiniPers[3], QStringLiteral("Grossisti"));
  EXPECT_FALSE(ListinoDaTabellaOk);

  // Discount bands: ten bands and the party's discount field.
  porta().gestori[QStringLiteral("TFormListSc")] = [](QDialog& f) {
    auto& finestra = static_cast<TFormListSc&>(f);
    EXPECT_EQ(finestra.CheckBox_Aggiorna->text(),
              QStringLiteral("Aggiornare gli sconti degli articoli già inseriti"));
    // Reads the name typed in the first window, which its OK stored in NomiListiniPers[3]; the two
    // calls must stay in this order.
    EXPECT_EQ(finestra.Edit[3]->text(), QStringLiteral("Grossisti"));
    EXPECT_TRUE(finestra.RadioButton[11]->isVisible());
    finestra.RadioButton[11]->setChecked(true);
    finestra.CheckBox_Aggiorna->setChecked(true);
    test::Clicca(f, QStringLiteral("BitBtn_OK"));
  };
  aggiorna = true;
  ASSERT_TRUE(ScegliListino(aggiorna, numero, true, true));
  // The button after the ten bands returns -1 instead of its index 11, so a caller must not treat
  // the result as a band number without checking the sign.
  EXPECT_EQ(numero, -1);
  EXPECT_TRUE(aggiorna);
}

TEST_F(FinestrePrezzi, PriceListChosenFromTheRegistrysTable) {
  // The customers' price-list table (field 21) with a row that is not a number.
  const int posizione = NumCampoAttivo(ArchivioClienti, 21);
  ASSERT_GT(posizione, 0);
  // The field's table name leads to LISTCLI.tab in DirArchivi. Its lines go in pairs, code then
  // description, so 12 and "Rivenditori" make grid row 1, and "abc" and "Errato" make row 2.
  ArchivioClienti->DatiCampi[posizione].NFTAB = QStringLiteral("LISTCLI");
  ASSERT_TRUE(platform::SalvaRigheTesto(DirArchivi + QStringLiteral("/LISTCLI.tab"),
                                        {QStringLiteral("12"), QStringLiteral("Rivenditori"),
                                         QStringLiteral("abc"), QStringLiteral("Errato")}));
  ArchivioArticoli->DAT.NumPrezziAgg = 3;
  // Captured by reference, so the same handler selects row 1 in the first call and row 2 once the
  // variable changes.
  int riga = 1;
  porta().gestori[QStringLiteral("TFormListSc")] = [&riga](QDialog& f) {
    auto& finestra = static_cast<TFormListSc&>(f);
    EXPECT_FALSE(finestra.ListaVisibile());
    EXPECT_EQ(finestra.PageControl1->currentWidget(), finestra.TabSheet_Tabella);
    EXPECT_EQ(finestra.StringGrid1->Cella(1, 1), QStringLiteral("Rivenditori"));
    finestra.StringGrid1->setCurrentCell(riga, 1);
    test::Clicca(f, QStringLiteral("BitBtn_OK"));
  };
  bool aggiorna = false;
  int numero = 1;
  ASSERT_TRUE(ScegliListino(aggiorna, numero, false, true));
  EXPECT_EQ(numero, 12);
  EXPECT_TRUE(ListinoDaTabellaOk);
  // "abc": the numeric error, the number as it was, yet confirmed.
  porta().messaggi.clear();
  riga = 2;
  // numero enters as 12 from the previous choice and leaves as 12, because a code that cannot be
  // converted does not overwrite it.
  ASSERT_TRUE(ScegliListino(aggiorna, numero, false, true));
  EXPECT_EQ(numero, 12);
  EXPECT_FALSE(porta().messaggi.empty());
  ArchivioArticoli->DAT.NumPrezziAgg = 0;
}

TEST_F(FinestrePrezzi, ActiveWarehouseCodes) {
  // Sets the upper limit for the cases below: 9 is brought down to 6, and 1012, which is 1000 plus
  // 12, becomes an inactive 6.
  ArchivioArticoli->DAT.NumMagazzini = 6;
  struct Caso {
    int codice;
    int indice;
    bool attivo;
  } casi[] = {{5, 5, true}, {1005, 5, false}, {1000, 0, false}, {-3, 0, false}, {0, 0, true},
              {9, 6, true}, {1012, 6, false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.codice);
    ImpostaMagazzinoAttivo(c.codice);
    EXPECT_EQ(IndiceMagazzinoAttivo, c.indice);
    EXPECT_EQ(MagazzinoAttivoOk, c.attivo);
    // Reading back gives the normalised code, not the one passed in: 9 returns 6, 1012 returns
    // 1006 and -3 returns 1000, since a negative code means index 0 and inactive. Plain 0 stays
    // active.
    EXPECT_EQ(CodiceMagazzinoAttivo(), c.indice + (c.attivo ? 0 : 1000));
  }
  ImpostaMagazzinoAttivo(1002);
  EXPECT_EQ(TestoMagazzinoAttivo(), QStringLiteral("--> Nessun Magazzino Attivo <--"));
  ImpostaMagazzinoAttivo(2);
  EXPECT_TRUE(TestoMagazzinoAttivo().startsWith(QStringLiteral("Attivo: ")));

  // Chosen in the window; cancelling changes nothing.
  porta().gestori[QStringLiteral("TFormMagDef")] = [](QDialog& f) {
    auto& finestra = static_cast<TFormMagDef&>(f);
    EXPECT_EQ(finestra.ComboBox_mm->count(), 6);
    EXPECT_EQ(finestra.ComboBox_mm->currentIndex(), 2);
    EXPECT_TRUE(finestra.CheckBox_mm->isChecked());
    finestra.ComboBox_mm->setCurrentIndex(4);
    finestra.CheckBox_mm->setChecked(false);
    test::Clicca(f, QStringLiteral("Button4_annulla"));
  };
  EXPECT_FALSE(ScegliMagazzinoAttivo());
  // Index 4 and the cleared box were set before cancelling, yet the code is still 2, not 1004.
  EXPECT_EQ(CodiceMagazzinoAttivo(), 2);
  porta().gestori[QStringLiteral("TFormMagDef")] = [](QDialog& f) {
    auto& finestra = static_cast<TFormMagDef&>(f);
    finestra.ComboBox_mm->setCurrentIndex(4);
    finestra.CheckBox_mm->setChecked(false);
    test::Clicca(f, QStringLiteral("Button1_si"));
  };
  EXPECT_TRUE(ScegliMagazzinoAttivo());
  // Index 4 with the box cleared is stored as 1000 + 4.
  EXPECT_EQ(CodiceMagazzinoAttivo(), 1004);

  // The origin-warehouse lock: no window, the locked warehouse whatever was set.
  BloccaMagazzinoOrigineOk = true;
  MagazzinoOrigineBloccato = 3;
  // The handler is removed because no window is expected while the lock is on.
  porta().gestori.erase(QStringLiteral("TFormMagDef"));
  EXPECT_FALSE(ScegliMagazzinoAttivo());
  // The choice stored just before was 1004, so 3 shows that the lock takes precedence when the
  // code is read, and that the locked warehouse counts as active.
  EXPECT_EQ(CodiceMagazzinoAttivo(), 3);
  // Both globals are put back, otherwise later reads of the active warehouse would keep returning
  // 3.
  BloccaMagazzinoOrigineOk = false;
  MagazzinoOrigineBloccato = 0;
}

}  // namespace
}  // namespace qo
