// The settings pages that keep several settings per control: the sub-menu key lists, the
// fiscal printer's departments and payments, the colour panels and zoom, and the choices of
// electronic invoices that go together.

#include "admin/system_settings_rules.h"
#include "admin/system_settings_window.h"

#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace qo {
namespace {

// Positions count from 1, and a key is off when the letter at its position is N. A position past
// the end of the string counts as on: "SN" is off at 2 but on at 3, and an empty string leaves its
// keys on. A string shorter than the menu therefore needs no padding before it is read.
TEST(ChiaviSottoMenuTest, PosizioniAccesaSalvoN) {
  struct Caso {
    const char* chiavi;
    int posizione;
    bool attesa;
  };
  const Caso casi[] = {{"", 1, true},    {"N", 1, false},   {"SN", 2, false},
                       {"SN", 3, true},  {"SSSSSSN", 7, false},
                       {"S", 11, true},  {"NNNNNNNNNNN", 11, false}};
  for (const Caso& c : casi) {
    // The trace carries the position as well as the string because two cases share the string
    // "SN".
    SCOPED_TRACE(QStringLiteral("%1 @ %2").arg(QLatin1String(c.chiavi)).arg(c.posizione).toStdString());
    EXPECT_EQ(ChiaveMenuAttiva(QLatin1String(c.chiavi), c.posizione), c.attesa);
  }
}

// The settings are globals that tests change freely, so SetUp puts the defaults back and writes
// them to disk before each test. A test that needs other starting values in the window saves again
// after setting them.
class PagineComposteTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = QStringLiteral(".Archivi");
    ASSERT_TRUE(QDir().mkpath(DirDati + QStringLiteral("/Archivi")));
    ImpostaDefaultSistema();
    ASSERT_TRUE(SaveDatiSistema());
  }
};

// Every key on at first (empty strings); the lists are read from and written to the three
// strings, sale list first, one letter per item.
TEST_F(PagineComposteTest, ListeSottoMenuDalleTreeStringhe) {
  ScelteBarreSN.clear();
  ScelteMenuVerticaliSN.clear();
  // Eight letters for nine items. Letters 1 to 6 belong to the six sale transfers, so the N at 2
  // turns off the second one; letters 7 and 8 go to the purchase transfers as on and off, and the
  // missing ninth letter reads as on.
  ScelteTrasferimentiSN = QStringLiteral("SNSSSSSN");
  const SpunteSottoMenu s = LeggiSpunteSottoMenu();
  EXPECT_EQ(s[OrizVend], std::vector<bool>(6, true));
  EXPECT_EQ(s[OrizAcqu], std::vector<bool>(5, true));
  EXPECT_EQ(s[VertAcqu], std::vector<bool>(6, true));
  EXPECT_EQ(s[TrasfVend], (std::vector<bool>{true, false, true, true, true, true}));
  EXPECT_EQ(s[TrasfAcqu], (std::vector<bool>{true, false, true}));

  SpunteSottoMenu t = s;
  // One list alone changes, so the checks below also show that writing it leaves its neighbours in
  // the same string untouched.
  t[OrizAcqu].assign(5, false);
  ScriviSpunteSottoMenu(t);
  // Six sale letters come first, then the five purchase letters that were just turned off. A wrong
  // split between the two lists would move the first N.
  EXPECT_EQ(ScelteBarreSN, QStringLiteral("SSSSSSNNNNN"));
  // The string was empty when read. Writing it back spells out all twelve keys, six for each list,
  // instead of leaving it empty.
  EXPECT_EQ(ScelteMenuVerticaliSN, QStringLiteral("SSSSSSSSSSSS"));
  // The ninth letter, missing from the input, is now written as S, so the string grows from eight
  // letters to nine while its meaning stays the same.
  EXPECT_EQ(ScelteTrasferimentiSN, QStringLiteral("SNSSSSSNS"));

  EXPECT_EQ(VociListaSottoMenu(OrizAcqu).size(), 5);
  EXPECT_EQ(VociListaSottoMenu(VertAcqu).size(), 6);
  // The captions are checked by index because the item order is what ties a caption to its letter
  // in the string.
  EXPECT_EQ(VociListaSottoMenu(TrasfVend).at(0), QStringLiteral("Preventivi -> Lavori - Anticipazioni"));
  EXPECT_EQ(VociListaSottoMenu(TrasfAcqu).at(2), QStringLiteral("DdT -> Fatture"));
}

// "Assegna valori iniziali": the n-th digit of the printer type's code string (as the
// foundation's payment routines give them: the RCH line 1, 4, 6, 3, 2, 5) is the code of
// payment kind n-1, and the names are the six default names; a blank name shown is stored as
// the kind's own name.
TEST_F(PagineComposteTest, PagamentiCassaValoriInizialiENomiVuoti) {
  struct Caso {
    int tipo;
    const char* codici;
  };
  // The digits follow the row order of the payments list. For type 13, "146325" means that row 0
  // has code 1, row 1 has 4, row 2 has 6, and so on to row 5 with 5.
  const Caso casi[] = {{10, "133245"}, {11, "156324"}, {12, "133245"}, {13, "146325"}, {14, "155023"}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.tipo);
    // Codes and names start from values that no case expects, so a call that left them alone could
    // not pass.
    CodiciPagamentoCassa = QStringLiteral("9|9|9|9|9|9|");
    NomiTipiPagamentoPers = QStringLiteral("A|B|C|D|E|F|");
    AssegnaValoriInizialiPagamenti(c.tipo);
    const PagamentiCassa righe = LeggiPagamentiCassa();
    for (int k = 0; k < 6; ++k) EXPECT_EQ(righe[k].codice, QString(QLatin1Char(c.codici[k])));
    EXPECT_EQ(righe[0].nomeVisto, QStringLiteral("Contanti"));
    EXPECT_EQ(righe[5].nomeVisto, QStringLiteral("Ticket"));
  }
  // The globals still hold the result of the last case, type 14, whose codes are 1, 5, 5, 0, 2, 3.
  // The edits below start from there, so reordering the cases would change the strings expected at
  // the end.
  PagamentiCassa righe = LeggiPagamentiCassa();
  righe[3].nomeVisto = QStringLiteral("   ");
  righe[1].nomeVisto = QStringLiteral(" Carta di credito ");
  righe[2].codice = QStringLiteral(" 4 ");
  ScriviPagamentiCassa(righe);
  EXPECT_EQ(NomiTipiPagamentoPers,
            QStringLiteral("Contanti|Carta di credito|Bancomat|Assegno|Non riscosso|Ticket|"));
  // Row 2 had code 5 and was given " 4 ", which is stored without its spaces. The other five codes
  // are those left by type 14.
  EXPECT_EQ(CodiciPagamentoCassa, QStringLiteral("1|5|4|0|2|3|"));
}

TEST(ZoomFinestreTest, VociTestoELettura) {
  const QStringList voci = VociZoomFinestre();
  // Sixteen entries from 75% to 150% fit a step of 5: index 5 is 75 + 5 × 5 = 100, and index 15 is
  // 75 + 15 × 5 = 150.
  ASSERT_EQ(voci.size(), 16);
  EXPECT_EQ(voci.first(), QStringLiteral("75%"));
  EXPECT_EQ(voci.last(), QStringLiteral("150%"));
  EXPECT_EQ(voci.at(5), QStringLiteral("100%  (scelta consigliata)"));
  // A stored 0 stands for the recommended 100%. Its text has a space before the percent sign,
  // unlike the list entry at index 5, so it is not equal to any item checked here and the reader
  // has to accept both spellings.
  EXPECT_EQ(TestoZoomFinestre(0), QStringLiteral("100 % (scelta consigliata)"));
  EXPECT_EQ(TestoZoomFinestre(120), QStringLiteral("120%"));
  struct Caso {
    const char* testo;
    int valore;
    bool errore;
  };
  // The number is read with or without the percent sign, the trailing note and surrounding spaces.
  // Text with no number gives 0 and raises the error flag, which tells it apart from a real 0.
  const Caso casi[] = {{"150%", 150, false},
                       {"100%  (scelta consigliata)", 100, false},
                       {"100 % (scelta consigliata)", 100, false},
                       {" 133 ", 133, false},
                       {"grande", 0, true}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    bool errore = false;
    EXPECT_EQ(LeggiZoomFinestre(QString::fromUtf8(c.testo), errore), c.valore);
    EXPECT_EQ(errore, c.errore);
  }
}

// The pages through the window: the sub-menu lists, the departments grid, "Assegna valori
// iniziali", the colour panels, the zoom and the "portale" choice with what follows it, all
// stored on OK and found again in the files.
TEST_F(PagineComposteTest, FinestraSalvaLePagineComposte) {
  // An empty string shows the lists with their keys on. This value is kept with the last used
  // values and not with the system settings, which is why SaveUltima is needed below as well as
  // SaveDatiSistema.
  ScelteBarreSN.clear();
  TipoRegistratoreCassa = 10;
  TipoReparto = 1;
  IvaReparto[2] = 22;
  ZoomFinestreOk = true;
  PercZoomFinestre = 0;
  ColoreFinestrePersOk = true;
  InvioSdiPortaleOk = false;
  // Archiving starts on while the portal is off, so the checkbox is visible when the window opens
  // and the false expected at the end is a real change.
  ArchiviaNotifichePecOk = true;
  ASSERT_TRUE(SaveDatiSistema());
  ASSERT_TRUE(SaveUltima());
  // The colour dialog opens from inside the settings window, so its handler has to be registered
  // before the window runs.
  porta().gestori[QStringLiteral("ColorDialog1")] = [](QDialog& d) {
    static_cast<QColorDialog&>(d).setCurrentColor(QColor(0x10, 0x20, 0x30));
    d.accept();
  };
  porta().gestori[QStringLiteral("TFormDatSys")] = [&](QDialog& f) {
    auto* acquisti = test::Controllo<QListWidget>(f, QStringLiteral("CheckListBox_OrizAcqu"));
    ASSERT_EQ(acquisti->count(), 5);
    EXPECT_EQ(acquisti->item(0)->text(), QStringLiteral("Carico Manuale"));
    // Five unchecked purchase items become the last five letters of ScelteBarreSN, giving
    // "SSSSSSNNNNN" after OK.
    for (int i = 0; i < acquisti->count(); ++i) acquisti->item(i)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(test::Controllo<QWidget>(f, QStringLiteral("GroupBox_VertVend"))->isHidden());

    auto* reparti = test::Controllo<platform::Griglia>(f, QStringLiteral("StringGrid1"));
    EXPECT_FALSE(reparti->isHidden());  // "Variabile con l'IVA"
    // Cells are addressed as column, then row. Row 2 shows IvaReparto[2], so the 10 typed in row 3
    // below has to come back in IvaReparto[3].
    EXPECT_EQ(reparti->Cella(1, 2), QStringLiteral("22"));
    reparti->ImpostaCella(1, 3, QStringLiteral("10"));
    auto* tipo = test::Controllo<platform::GruppoRadio>(f, QStringLiteral("ComboBox2"));
    tipo->Pulsante(2)->click();  // "ELA Execute": no payments
    EXPECT_TRUE(test::Controllo<QWidget>(f, QStringLiteral("GroupBox16"))->isHidden());
    tipo->Pulsante(3)->click();  // the RCH line
    EXPECT_FALSE(test::Controllo<QWidget>(f, QStringLiteral("GroupBox16"))->isHidden());
    // The initial values follow the printer type chosen in the window, not the stored one. Row 3
    // must show 6, as type 13 gives; the stored type 10 would give 3.
    test::Clicca(f, QStringLiteral("Button3"));
    auto* pagamenti = test::Controllo<platform::Griglia>(f, QStringLiteral("StringGrid2"));
    EXPECT_EQ(pagamenti->Cella(1, 1), QStringLiteral("1"));
    EXPECT_EQ(pagamenti->Cella(1, 3), QStringLiteral("6"));
    EXPECT_EQ(pagamenti->Cella(2, 6), QStringLiteral("Ticket"));
    // Row 4 is payment kind 3. Its emptied name is stored as the default "Assegno", while the
    // other names keep what the button put there.
    pagamenti->ImpostaCella(2, 4, QString());

    test::Clicca(f, QStringLiteral("Panel6f"));
    test::Clicca(f, QStringLiteral("Panel_GradCh"));
    test::Clicca(f, QStringLiteral("CheckBox_AttPar"));
    auto* zoom = test::Controllo<QComboBox>(f, QStringLiteral("ComboBox_ScaleBy"));
    EXPECT_EQ(zoom->currentText(), QStringLiteral("100 % (scelta consigliata)"));
    // The last entry is 150%, the value expected in PercZoomFinestre after loading.
    zoom->setCurrentIndex(zoom->count() - 1);

    auto* notifiche = test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox58"));
    EXPECT_FALSE(notifiche->isHidden());
    EXPECT_TRUE(test::Controllo<QWidget>(f, QStringLiteral("GroupBox12"))->isHidden());
    // One click has four visible effects: the notices checkbox disappears, GroupBox12 appears, the
    // checkbox caption changes to the portal wording and Button_pec is hidden.
    test::Clicca(f, QStringLiteral("RadioButton_port"));
    EXPECT_TRUE(notifiche->isHidden());
    EXPECT_FALSE(test::Controllo<QWidget>(f, QStringLiteral("GroupBox12"))->isHidden());
    EXPECT_EQ(test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox_FtPaPec"))->text(),
              QStringLiteral("al caricamento sul portale"));
    EXPECT_TRUE(test::Controllo<QWidget>(f, QStringLiteral("Button_pec"))->isHidden());
    test::Clicca(f, QStringLiteral("RadioButton_nf2020"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  EXPECT_TRUE(ApriDatiSistema(0));

  // The globals go back to their defaults first, so the values checked after loading must come
  // from the file and not from what the window left in memory.
  ImpostaDefaultSistema();
  ASSERT_TRUE(LoadDatiSistema());
  EXPECT_EQ(IvaReparto[2], 22);
  EXPECT_EQ(IvaReparto[3], 10);
  // The stored type is 10 plus the index of the radio button, so button 3 gives 13.
  EXPECT_EQ(TipoRegistratoreCassa, 13);
  EXPECT_EQ(CodiciPagamentoCassa, QStringLiteral("1|4|6|3|2|5|"));
  EXPECT_EQ(NomiTipiPagamentoPers,
            QStringLiteral("Contanti|Carta|Bancomat|Assegno|Non riscosso|Ticket|"));
  EXPECT_EQ(ColoreRigheAlterneAcquisti, 0x302010);  // 0xBBGGRR
  EXPECT_EQ(PercZoomFinestre, 150);
  EXPECT_TRUE(InvioSdiPortaleOk);
  EXPECT_TRUE(NomeXmlConAnnoOk);
  // The handler did not untick this setting. It was true at the start, and confirming with the
  // portal chosen stored it as false.
  EXPECT_FALSE(ArchiviaNotifichePecOk);
  ScelteBarreSN.clear();
  RicaricaUltima();
  EXPECT_EQ(ScelteBarreSN, QStringLiteral("SSSSSSNNNNN"));
}

// "Ripristina il colore di Default" paints the three table colours with their defaults.
TEST_F(PagineComposteTest, ColoriTabellePredefiniti) {
  // All three colours start from a value that is none of the defaults, and it is saved so that the
  // window opens with it.
  ColoreRigheAlterne = ColoreRigheAlterneAcquisti = ColoreIntestazioniTabelle = 0x123456;
  ASSERT_TRUE(SaveDatiSistema());
  porta().gestori[QStringLiteral("TFormDatSys")] = [&](QDialog& f) {
    test::Clicca(f, QStringLiteral("Button_ColDef"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  EXPECT_TRUE(ApriDatiSistema(0));
  // These are 0xBBGGRR values too: 16510950 is 0xFBEFE6 and 16118257 is 0xF5F1F1. They are read
  // from the globals directly, with no reload.
  EXPECT_EQ(ColoreRigheAlterne, 0xE8FFFF);
  EXPECT_EQ(ColoreRigheAlterneAcquisti, 16510950);
  EXPECT_EQ(ColoreIntestazioniTabelle, 16118257);
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// The string holds three fields for each of three rows: the on flag, the account and the code. A
// blank string is read as the default rows, with accounts 04, 05 and 06, code EIF01 and every row
// on.
TEST(ContiFattureEmesseTest, ListaDiNoveCampi) {
  const ContiFattureEmesse predefinite = LeggiParametriContabilizzazione(QStringLiteral("  "));
  EXPECT_TRUE(predefinite[0].attiva);
  EXPECT_EQ(predefinite[1].conto, QStringLiteral("05"));
  EXPECT_EQ(predefinite[2].codice, QStringLiteral("EIF01"));
  ContiFattureEmesse righe = predefinite;
  righe[1].attiva = false;
  // The account may carry its description, as a combo box shows it; only the part before it, "07",
  // is written.
  righe[0].conto = QStringLiteral("07 - Banca");
  EXPECT_EQ(ScriviParametriContabilizzazione(righe),
            QStringLiteral("S|07|EIF01|N|05|EIF01|S|06|EIF01|"));
  // Empty fields are not the same as an empty string. This list has its separators, so the blank
  // accounts and codes survive a round trip instead of turning back into the defaults.
  EXPECT_EQ(ScriviParametriContabilizzazione(LeggiParametriContabilizzazione(
                QStringLiteral("S|||S|||S|||"))),
            QStringLiteral("S|||S|||S|||"));
}

// Page 72 through the window: a blank list shows the default rows; "Azzera" answered no
// changes nothing, answered yes empties the rows; each row's fields show while it and the
// rows above it are checked; OK stores the nine fields.
TEST_F(PagineComposteTest, ContiFattureEmesseDallaFinestra) {
  ParametriPnotaFatture.clear();
  ASSERT_TRUE(SaveMulti());
  porta().gestori[QStringLiteral("TFormDatSys")] = [&](QDialog& f) {
    EXPECT_EQ(test::Controllo<QLineEdit>(f, QStringLiteral("EditB"))->text(),
              QStringLiteral("EIF01"));
    EXPECT_EQ(test::Controllo<QComboBox>(f, QStringLiteral("ComboBoxC"))->currentText(),
              QStringLiteral("06"));
    EXPECT_TRUE(test::Controllo<QWidget>(f, QStringLiteral("Button_Azz"))->isHidden());
    test::Clicca(f, QStringLiteral("CheckBox_AttPar"));
    // The reply has to be queued before the click, because the question is asked and answered
    // while the click is being handled. 2 is No and 1 is Yes.
    porta().Rispondi(2);
    test::Clicca(f, QStringLiteral("Button_Azz"));
    EXPECT_EQ(test::Controllo<QLineEdit>(f, QStringLiteral("EditA"))->text(),
              QStringLiteral("EIF01"));
    porta().Rispondi(1);
    test::Clicca(f, QStringLiteral("Button_Azz"));
    EXPECT_EQ(test::Controllo<QLineEdit>(f, QStringLiteral("EditA"))->text(), QString());
    // This button fills the emptied rows with their initial values again, which is where accounts
    // 04, 05 and 06 in the final string come from.
    test::Clicca(f, QStringLiteral("Button_Iniz"));
    // Unticking row B hides its own fields and those of row C below it, while row A stays visible.
    test::Clicca(f, QStringLiteral("CheckBoxB"));
    EXPECT_FALSE(test::Controllo<QWidget>(f, QStringLiteral("EditA"))->isHidden());
    EXPECT_TRUE(test::Controllo<QWidget>(f, QStringLiteral("EditB"))->isHidden());
    EXPECT_TRUE(test::Controllo<QWidget>(f, QStringLiteral("EditC"))->isHidden());
    test::Scrivi(f, QStringLiteral("EditA"), QStringLiteral("EIF02"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  EXPECT_TRUE(ApriDatiSistema(0));
  // Hiding a row does not clear it. B is stored as N with its account and code kept, and C is
  // still S although its fields were hidden when OK was clicked.
  EXPECT_EQ(ParametriPnotaFatture, QStringLiteral("S|04|EIF02|N|05|EIF01|S|06|EIF01|"));
}

}  // namespace
}  // namespace qo
