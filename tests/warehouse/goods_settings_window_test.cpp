// The settings window of the retail and goods windows, opened from an empty data folder and
// worked as a person would: what each kind shows, the values confirmed into the kind's file, the
// search, the column order, the defaults restored, and what "Annulla" leaves.

#include "retail/editor_settings_window.h"

#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/users/users.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"
#include "warehouse/goods_settings/editor_settings.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Controllo;

// Drives the settings window of a given kind and checks what it shows and what it leaves behind. A
// test registers a handler with Gestisci, then calls ApriParametriEditor with a kind number; the
// opened window runs the handler, which works the controls and closes it with BitBtn1 (confirm) or
// BitBtn2 ("Annulla"). The checks that follow look at the returned value, the shared
// ParametriEditor, the messages collected by the test port and the lines of the kind's file. The
// handler must therefore be registered before the window opens. The last test calls the small cell
// and column functions directly, with no window or folders.
class FinestraParametriEditorTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = Percorso(QStringLiteral("Dati/Archivi"));
    DirScambio = Percorso(QStringLiteral("Dati/Scambio"));
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    ASSERT_TRUE(QDir().mkpath(DirScambio));
  }
  // The action is captured by value because it runs later, when the window opens, long after this
  // method has returned. The cast is unchecked, so the key must belong to a TFormSysDet. A failed
  // ASSERT inside an action leaves only the action, and the test goes on after the window call.
  void Gestisci(std::function<void(TFormSysDet&)> azione) {
    test::Porta().gestori[QStringLiteral("TFormSysDet")] = [azione](QDialog& d) {
      azione(static_cast<TFormSysDet&>(d));
    };
  }
  // Returns raw bytes, so the comparisons also cover the encoding: accented text or a path must
  // match its UTF-8 form. Indexes start at 0, so r[3] is the fourth line.
  QList<QByteArray> RigheFile(const QString& nome) const {
    return test::Righe(test::LeggiFile(DirArchivi + QLatin1Char('/') + nome));
  }
};

TEST_F(FinestraParametriEditorTest, RetailKindShowsItsPagesAndStoresWhatThePersonConfirms) {
  // Set to a recognisable value so that the check after the window closes can show that opening
  // and confirming leaves the active account as it was.
  NumContoAttivo = QStringLiteral("004");
  Gestisci([](TFormSysDet& f) {
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("Parametri Vendita al Dettaglio")));
    const QStringList difetti = test::DifettiAdattamento(f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join('\n').toStdString();
    // The tree: "Automatismi", "Gestione Utenti", "Personalizza" with "Colonne".
    ASSERT_EQ(f.TreeView1->topLevelItemCount(), 3);
    EXPECT_EQ(f.TreeView1->topLevelItem(0)->text(0), QStringLiteral("Automatismi"));
    EXPECT_EQ(f.TreeView1->topLevelItem(1)->text(0), QStringLiteral("Gestione Utenti"));
    EXPECT_EQ(f.TreeView1->topLevelItem(2)->child(0)->text(0), QStringLiteral("Colonne"));
    EXPECT_EQ(f.PaginaCorrente(), 10);
    EXPECT_TRUE(f.JvPageControl1->tabBar()->isHidden());
    // Page 10 for kind 1: the history panel, no preview controls.
    EXPECT_TRUE(f.CheckBox_Storico->isVisible());
    EXPECT_FALSE(f.DirectoryEdit1->isVisible());
    EXPECT_FALSE(f.CheckBox3->isVisible());
    EXPECT_EQ(f.CheckBox_gmz->text(),
              QStringLiteral("Segnalare se la giacenza di un Prodotto è minore di zero"));
    // " Digitare dati fino a ": "Nessuno", then the 25 columns in order; the default is the price.
    EXPECT_EQ(f.RadioGroup2->Conta(), 26);
    // Item 0 is "Nessuno", so an item's index equals the one-based position of its column:
    // "Prezzo" is the fifth column and index 5 means typing up to it.
    EXPECT_EQ(f.RadioGroup2->Voci().at(5), QStringLiteral("Prezzo"));
    EXPECT_EQ(f.RadioGroup2->ItemIndex(), 5);
    f.CheckBox_Storico->click();
    EXPECT_TRUE(f.DirectoryEdit1->isVisible());

    // Page 20: the fixed discounts only with "fisso".
    f.TreeView1->setCurrentItem(f.TreeView1->topLevelItem(2));
    // Selecting an item from code does not emit a click in Qt, so the click handler is called by
    // hand. The page numbers do not follow the tree order: the third item opens page 20 and the
    // second one page 30.
    f.TreeView1Click();
    EXPECT_EQ(f.PaginaCorrente(), 20);
    EXPECT_EQ(f.Label_Pagina->text(), QStringLiteral("Personalizza"));
    EXPECT_TRUE(f.GroupBox_Cortesia->isVisible());
    // The items run "nessuno", "fisso" and so on, so index 1 is the fixed discount and button 0
    // the choice without one. Switching away and back shows that Edit1 follows the choice both
    // ways.
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 1);
    EXPECT_TRUE(f.Edit1->isVisible());
    f.RadioGroup1->Pulsante(0)->click();
    EXPECT_FALSE(f.Edit1->isVisible());
    f.RadioGroup1->Pulsante(1)->click();
    EXPECT_TRUE(f.Edit1->isVisible());
    test::Scrivi(f, QStringLiteral("Edit1"), QStringLiteral("12,5"));
    test::Scrivi(f, QStringLiteral("Edit2"), QStringLiteral("3"));
    test::Scrivi(f, QStringLiteral("Edit4"), QStringLiteral("2"));
    f.SpinEdit1->setValue(3);
    test::Scrivi(f, QStringLiteral("Edit5"), QStringLiteral("Buona giornata"));

    // Page 30: users only with "Gestire più Utenti ...".
    f.TreeView1->setCurrentItem(f.TreeView1->topLevelItem(1));
    f.TreeView1Click();
    EXPECT_EQ(f.CheckBox_Ut->text(),
              QStringLiteral("Gestire più Utenti nella Vendita al Dettaglio"));
    EXPECT_FALSE(f.GroupBox_Ut->isVisible());
    EXPECT_FALSE(f.CheckBox_Pw->isVisible());
    f.CheckBox_Ut->click();
    EXPECT_TRUE(f.GroupBox_Ut->isVisible());
    EXPECT_TRUE(f.CheckBox_Pw->isVisible());
    f.CheckBox_Pw->click();
    // User 1 typed with its "Attivo" cell left empty (active); user 2 marked inactive.
    f.StringGrid_Ut->ImpostaCella(1, 1, QStringLiteral("Anna"));
    f.StringGrid_Ut->ImpostaCella(2, 1, QString());
    f.StringGrid_Ut->ImpostaCella(1, 2, QStringLiteral("Bruno"));
    // The argument orders differ: ImpostaCella and Cella take column then row, setCurrentCell
    // takes row then column. This selects row 2, "Bruno", whose empty active cell shows as a
    // checked box; the click then writes "N" in column 2 of that same row.
    f.StringGrid_Ut->setCurrentCell(2, 1);
    EXPECT_TRUE(f.CheckBox1->isChecked());
    f.CheckBox1->click();
    EXPECT_EQ(f.StringGrid_Ut->Cella(2, 2), QStringLiteral("N"));
    f.RadioGroup_Cat->Pulsante(2)->click();
    test::Clicca(f, QStringLiteral("BitBtn1"));
  });
  // True means confirmed and saved. A cancelled window, a refused user or a failed save gives
  // false, as the other tests show.
  ASSERT_TRUE(ApriParametriEditor(1));
  EXPECT_EQ(NumContoAttivo, QStringLiteral("004"));
  EXPECT_TRUE(test::Porta().messaggi.empty());

  const QList<QByteArray> r = RigheFile(QStringLiteral("DtSysDet.dat"));
  ASSERT_EQ(r.size(), 151);
  EXPECT_EQ(r[0], QByteArray("2"));
  EXPECT_EQ(r[1], QByteArray("1"));
  EXPECT_EQ(r[3], QByteArray("12,5"));
  EXPECT_EQ(r[4], QByteArray("3"));
  EXPECT_EQ(r[6], QByteArray("3"));
  EXPECT_EQ(r[14], QByteArray("1"));
  EXPECT_EQ(r[15], QByteArray("Anna"));
  EXPECT_EQ(r[16], QByteArray(""));  // active: the inverted flag's empty line
  EXPECT_EQ(r[17], QByteArray("Bruno"));
  EXPECT_EQ(r[18], QByteArray("1"));
  EXPECT_EQ(r[75], QByteArray("2"));
  EXPECT_EQ(r[87], QByteArray("1"));
  EXPECT_EQ(r[90], QByteArray("1"));
  EXPECT_EQ(r[91], DirScambio.toUtf8());
  EXPECT_EQ(r[150], QByteArray("Buona giornata"));
  // The preview settings the window does not show keep their values.
  EXPECT_EQ(r[98], QByteArray("Courier"));

  CaricaParametriEditor(1);
  EXPECT_TRUE(ParametriEditor.UtentiAttivi[1]);
  EXPECT_FALSE(ParametriEditor.UtentiAttivi[2]);
  EXPECT_TRUE(UtentiConPasswordOk);
  EXPECT_DOUBLE_EQ(ParametriEditor.ScontoFisso1, 12.5);
}

TEST_F(FinestraParametriEditorTest, SearchFindsSettingsOnEveryPageAndReachesThePaymentsPage) {
  Gestisci([](TFormSysDet& f) {
    f.PageControl2->setCurrentIndex(1);
    // The search ignores case: the lower-case text finds "Pagamento di default" and, further on,
    // "A FASCE" finds "a fasce". Only the start of the entry is compared, as its text may continue
    // after the current value.
    test::Scrivi(f, QStringLiteral("Edit_Cerca"), QStringLiteral("pagamento di default"));
    ASSERT_GE(f.ListBox_Cerca->count(), 1);
    EXPECT_TRUE(f.ListBox_Cerca->item(0)->text().startsWith(
        QStringLiteral("Pagamento di default : Contanti")));
    f.ListBox_Cerca->setCurrentRow(0);
    f.ListBox_CercaClick();
    EXPECT_EQ(f.PaginaCorrente(), 21);
    EXPECT_EQ(f.Label_Pagina->text(), QStringLiteral("Personalizza -> Pagamenti"));
    // Kind 1 with its payment switch on shows the payment grid with the default accounts.
    EXPECT_TRUE(f.GroupBox_TpPag->isVisible());
    // Cells are read as column, row: column 0 holds the payment's name, column 1 its account in
    // two digits, column 2 a code. With an accounts file a description would follow the number in
    // column 1.
    EXPECT_EQ(f.StringGrid_TpPag->Cella(0, 2), QStringLiteral("Carta"));
    EXPECT_EQ(f.StringGrid_TpPag->Cella(1, 1),
              QStringLiteral("09"));  // no accounts file: no description
    EXPECT_EQ(f.StringGrid_TpPag->Cella(2, 6), QStringLiteral("EV106"));
    f.CheckBox_TpPag->click();
    EXPECT_FALSE(f.GroupBox_TpPag->isVisible());

    // A radio group is found by its items; the page of the columns by its check box.
    test::Scrivi(f, QStringLiteral("Edit_Cerca"), QStringLiteral("A FASCE"));
    ASSERT_EQ(f.ListBox_Cerca->count(), 1);
    // The entry for a radio group is its caption followed by its items, joined with " > ", so the
    // text of one choice is enough to find the whole group.
    EXPECT_EQ(f.ListBox_Cerca->item(0)->text(),
              QStringLiteral("Utilizza sconto > nessuno > fisso > degli articoli > a fasce > per "
                             "quantità su ogni articolo"));
    test::Scrivi(f, QStringLiteral("Edit_Cerca"), QStringLiteral("colonne aggiuntive"));
    ASSERT_EQ(f.ListBox_Cerca->count(), 1);
    f.ListBox_Cerca->setCurrentRow(0);
    f.ListBox_CercaClick();
    EXPECT_EQ(f.PaginaCorrente(), 22);
    test::Clicca(f, QStringLiteral("BitBtn2"));
  });
  EXPECT_FALSE(ApriParametriEditor(1));
  // "Annulla" writes nothing.
  EXPECT_FALSE(QFile::exists(DirArchivi + QStringLiteral("/DtSysDet.dat")));
  // The handler had switched the payments off before cancelling. The flag still being true shows
  // that an edit does not outlive a cancelled window.
  EXPECT_TRUE(ParametriEditor.ContiTipiPagamentoOk);
}

TEST_F(FinestraParametriEditorTest, CustomColumnOrderMovesTheTypingLimitWithItsColumnAndIsStored) {
  Gestisci([](TFormSysDet& f) {
    EXPECT_FALSE(f.Panel_ClOrd->isVisible());
    f.MostraPagina(22);
    f.CheckBox_ClPers->click();
    EXPECT_TRUE(f.Panel_ClOrd->isVisible());
    // Row 0 is the header and rows 1 to 25 hold the columns, so a row number is also the column's
    // position.
    EXPECT_EQ(f.StringGrid_ClOrd->rowCount(), 26);
    // Row 1 is the first column, so it cannot go up. Moving it down swaps it with row 2: the
    // letter "B" rises to row 1 and "Codice", letter A, goes to row 2.
    f.StringGrid_ClOrd->setCurrentCell(1, 0);
    EXPECT_FALSE(f.Button_ClSu->isEnabled());
    test::Clicca(f, QStringLiteral("Button_ClGiu"));
    EXPECT_EQ(f.StringGrid_ClOrd->Cella(0, 1), QStringLiteral("B"));
    EXPECT_EQ(f.StringGrid_ClOrd->Cella(1, 2), QStringLiteral("Codice"));
    // The price column moved nowhere: typing still stops at "Prezzo".
    EXPECT_EQ(f.RadioGroup2->Voci().at(1), QStringLiteral("Descrizione"));
    EXPECT_EQ(f.RadioGroup2->Voci().at(f.RadioGroup2->ItemIndex()), QStringLiteral("Prezzo"));
    // An additional column's label names it in the lists.
    f.StringGrid_ColAgg->ImpostaCella(1, 1, QStringLiteral("Colore"));
    // Setting a cell from code does not move the focus, so the exit handler that passes the label
    // on to the lists is called by hand. The first additional column is letter N, the fourteenth,
    // hence row 14.
    f.StringGrid_ColAggExit();
    EXPECT_EQ(f.StringGrid_ClOrd->Cella(1, 14), QStringLiteral("C1-Colore"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  });
  ASSERT_TRUE(ApriParametriEditor(1));
  // One letter per column in display order, with only the first two exchanged. "Prezzo" keeps the
  // fifth place, so the stored typing limit is still 5.
  EXPECT_EQ(ParametriEditor.OrdineColonne, QStringLiteral("BACDEFGHIJKLMNOPQRSTUVWXY"));
  EXPECT_TRUE(ParametriEditor.OrdineColonnePersOk);
  EXPECT_EQ(ParametriEditor.DigitaFinoA, 5);
  EXPECT_EQ(ParametriEditor.EtichettaColAgg[1], QStringLiteral("Colore"));
  EXPECT_EQ(RigheFile(QStringLiteral("DtSysDet.dat"))[13], QByteArray("BACDEFGHIJKLMNOPQRSTUVWXY"));
}

TEST_F(FinestraParametriEditorTest, EvenKindHidesTheRetailOnlyControls) {
  Gestisci([](TFormSysDet& f) {
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("Carico Merce da Inventario")));
    const QStringList difetti = test::DifettiAdattamento(f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join('\n').toStdString();
    EXPECT_EQ(f.CheckBox_gmz->text(),
              QStringLiteral("Segnalare se un Prodotto non è in anagrafica"));
    EXPECT_FALSE(f.CheckBox_Storico->isVisible());
    EXPECT_EQ(f.RadioGroup2->Conta(), 25);
    EXPECT_EQ(f.RadioGroup2->Voci().at(f.RadioGroup2->ItemIndex()), QStringLiteral("Importo"));
    EXPECT_EQ(f.SpinEdit1->value(), 7);
    // A control on a page that is not shown is never visible in Qt, so each page is brought up
    // before checking that its retail-only controls are hidden.
    f.MostraPagina(20);
    EXPECT_FALSE(f.GroupBox_Cortesia->isVisible());
    f.MostraPagina(21);
    EXPECT_FALSE(f.CheckBox_TpPag->isVisible());
    EXPECT_FALSE(f.GroupBox_TpPag->isVisible());
    f.MostraPagina(30);
    EXPECT_EQ(f.CheckBox_Ut->text(),
              QStringLiteral("Gestire più Utenti nel Carico Merce da Inventario"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  });
  ASSERT_TRUE(ApriParametriEditor(2));
  EXPECT_EQ(RigheFile(QStringLiteral("DtSysCarInv.dat")).size(), 151);
}

TEST_F(FinestraParametriEditorTest, BadNumbersAreReportedOnceAndRestoreGivesTheDefaultsBack) {
  // This flag goes with the restore button being visible below. The answer 1, yes, is queued
  // before the window opens because the restore asks its question during the click.
  ComandiRiservatiOk = true;
  test::Porta().Rispondi(1);
  Gestisci([](TFormSysDet& f) {
    EXPECT_TRUE(f.Button_def2->isVisible());
    // Both values are moved away from their defaults first, so 10 and the unchecked box afterwards
    // can only come from the restore.
    f.SpinEdit2->setValue(77);
    f.CheckBox_Ut->click();
    test::Clicca(f, QStringLiteral("Button_def2"));
    EXPECT_EQ(f.SpinEdit2->value(), 10);
    EXPECT_FALSE(f.CheckBox_Ut->isChecked());
    // Two bad numbers still let the window close as confirmed. Each bad field is taken as 0, Edit4
    // as the initial quantity and Edit2 as the second fixed discount, and a single message covers
    // them both.
    test::Scrivi(f, QStringLiteral("Edit4"), QStringLiteral("tre"));
    test::Scrivi(f, QStringLiteral("Edit2"), QStringLiteral("x"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  });
  ASSERT_TRUE(ApriParametriEditor(3));
  ASSERT_EQ(test::Porta().messaggi.size(), 2u);  // the question, then one report
  EXPECT_TRUE(test::Porta().messaggi[0].testo.contains(QStringLiteral("Ripristino")));
  EXPECT_TRUE(test::Porta().messaggi[1].testo.contains(QStringLiteral("Dati numerici errati")));
  EXPECT_DOUBLE_EQ(ParametriEditor.QtaIniziale, 0.0);
  EXPECT_EQ(ParametriEditor.ScontoFisso2, 0);
  EXPECT_EQ(ParametriEditor.LunghezzaMinimaStampa, 10);
}

TEST_F(FinestraParametriEditorTest, UserWithoutTheSettingsRightIsRefusedAndAFailedSaveIsReported) {
  GestioneUtentiAttiva = true;
  NumUtenteAttivo = 1;
  NomeUtenteAttivo = QStringLiteral("ANNA");
  TabellaUtenti[1].Nome = QStringLiteral("ANNA");
  // One letter per module, with module n at index n - 1. "B" refuses the module and "L" allows it,
  // so only index 16 decides here.
  TabellaUtenti[1].Diritti = QString(26, QLatin1Char('L'));
  TabellaUtenti[1].Diritti[16] = QLatin1Char('B');  // module 17, the settings windows
  // No handler is registered because the refusal comes before any window opens.
  EXPECT_FALSE(ApriParametriEditor(1));
  ASSERT_EQ(test::Porta().messaggi.size(), 1u);
  EXPECT_TRUE(test::Porta().messaggi[0].testo.contains(QStringLiteral("non autorizzato")));

  // Allowed, confirmed, but the archives folder is gone: the save is reported, not a success.
  TabellaUtenti[1].Diritti[16] = QLatin1Char('L');
  test::Porta().messaggi.clear();
  // SetUp never makes this folder, so the write fails although the person confirmed. The result
  // must then be false and the message must name the file.
  DirArchivi = Percorso(QStringLiteral("Dati/Sparita"));
  Gestisci([](TFormSysDet& f) { test::Clicca(f, QStringLiteral("BitBtn1")); });
  EXPECT_FALSE(ApriParametriEditor(1));
  ASSERT_EQ(test::Porta().messaggi.size(), 1u);
  EXPECT_TRUE(test::Porta().messaggi[0].testo.contains(QStringLiteral("DtSysDet.dat")));
}

TEST(RegoleFinestraParametriEditor, CellsAndColumnNames) {
  // Only a cell beginning with "N" or "n" marks a user inactive. An empty cell counts as active,
  // and so does " N", because leading spaces are not skipped.
  EXPECT_TRUE(UtenteAttivoDaCella(QString()));
  EXPECT_TRUE(UtenteAttivoDaCella(QStringLiteral("S")));
  EXPECT_TRUE(UtenteAttivoDaCella(QStringLiteral(" N")));
  EXPECT_FALSE(UtenteAttivoDaCella(QStringLiteral("N")));
  EXPECT_FALSE(UtenteAttivoDaCella(QStringLiteral("no")));
  // The account is the number at the start of the cell, however many digits it has, and the
  // description is ignored. A cell that does not begin with a number gives 0.
  EXPECT_EQ(ContoDaCella(QStringLiteral("09 Cassa")), 9);
  EXPECT_EQ(ContoDaCella(QStringLiteral("12 Banca")), 12);
  EXPECT_EQ(ContoDaCella(QString()), 0);
  EXPECT_EQ(ContoDaCella(QStringLiteral("123 Banca")), 123);
  EXPECT_EQ(ContoDaCella(QStringLiteral("Cassa")), 0);
  // Letters A to M are the 13 fixed columns and N to Y the 12 additional ones, numbered by their
  // distance from M: N is 1 and Y is 12. Z lies past the 25 columns and has no name.
  EXPECT_EQ(NomeColonnaEditor(QLatin1Char('A')), QStringLiteral("Codice"));
  EXPECT_EQ(NomeColonnaEditor(QLatin1Char('H')), QStringLiteral("U.M."));
  EXPECT_EQ(NomeColonnaEditor(QLatin1Char('M')), QStringLiteral("Costo"));
  EXPECT_EQ(NomeColonnaEditor(QLatin1Char('N')), QStringLiteral("Colonna agg. 1"));
  EXPECT_EQ(NomeColonnaEditor(QLatin1Char('Y')), QStringLiteral("Colonna agg. 12"));
  EXPECT_EQ(NomeColonnaEditor(QLatin1Char('Z')), QString());
}

}  // namespace
}  // namespace qo
