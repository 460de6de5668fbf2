// The import window walked as a person walks it: opened from the menu's routine on an empty
// customers' registry, a CSV chosen, positions derived from the file's own field names, the
// preview table, the import, and the settings found again at the next opening.

#include "admin/registry_import_window.h"
#include "admin/registry_tools.h"
#include "foundation/settings/last_used_values.h"
#include "platform/radio_group.h"
#include "registry/standard_registries_fixture.h"
#include "registry/windows/search_window.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace qo::test {
namespace {

class FinestraImportaTest : public RegistriStandardTest {};

TEST_F(FinestraImportaTest, DaCsvAllImportazioneEParametriRicordati) {
  RecArchivio* a = ArchivioClienti;
  const int rigaNome = NumCampoAttivo(a, 1);
  const int rigaCodice = NumCampoAttivo(a, 8);
  const QString nomeCodice = a->DatiCampi[std::size_t(rigaCodice)].NomeCampo;
  const QString nomeNome = a->DatiCampi[std::size_t(rigaNome)].NomeCampo;
  const QString dati = Percorso(QStringLiteral("clienti.csv"));
  {
    // The inner block closes the file before the window reads it. The title line uses the names
    // found in the catalogue, because RicavaPosizioni can only match titles that equal the field
    // names.
    QFile f(dati);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((nomeCodice + u';' + nomeNome + QStringLiteral("\r\n1;\"Rossi; Mario\"\r\n") +
             QStringLiteral("2;Bianchi Srl\r\n"))
                .toUtf8());
  }
  // The checks in the handler run only if the window really opens. The flag, set at its end, makes
  // the test fail when the handler was not reached.
  bool lavorata = false;
  porta().gestori[QStringLiteral("FormImpTxt")] = [&](QDialog& d) {
    auto& f = static_cast<TFormImpTxt&>(d);
    EXPECT_TRUE(DifettiAdattamento(f).isEmpty()) << DifettiAdattamento(f).join('\n').toStdString();
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Importa Nuovi ")));
    f.Edit1_NfImp->setText(dati);
    f.CheckBox3->setChecked(true);
    // One line is to be skipped, but the preview count below still includes it: one title line and
    // two records give 3.
    f.SpinEdit1->setValue(1);
    f.CaricaAnteprima();
    f.AggiornaVisibilita();
    EXPECT_EQ(f.RigheAnteprima, 3);
    EXPECT_TRUE(f.PageControl1->isTabVisible(2));
    // Needs the lines loaded by CaricaAnteprima, since the positions come from the titles of the
    // chosen file: the code is its first column and the name its second.
    f.RicavaPosizioni();
    EXPECT_EQ(f.StringGrid1->Cella(ColImpPosizione, rigaCodice), QStringLiteral("1"));
    EXPECT_EQ(f.StringGrid1->Cella(ColImpPosizione, rigaNome), QStringLiteral("2"));
    EXPECT_EQ(f.StringGrid2->Cella(0, 1), QStringLiteral("1<"));
    f.Button_S_NClick();
    f.VisualizzaInTabella();
    // Here the three rows are the grid's own title row and two records, as the file's title line
    // is left out. This grid is turned round compared with the field table: the column is the
    // field's row number and the row is the record.
    EXPECT_EQ(f.StringGrid3->rowCount(), 3);
    EXPECT_EQ(f.StringGrid3->Cella(rigaNome, 1), QStringLiteral("Rossi; Mario"));
    // Asks for the settings to be saved under this name and loaded again at the next opening. Both
    // must be set before the import button, which does the saving as well as the import.
    f.CheckBox10_Mod->setChecked(true);
    f.Edit2_NfPar->setText(QStringLiteral("ParClienti"));
    f.CheckBox8_CarPar->setChecked(true);
    f.BitBtn2_ImpClick();
    lavorata = true;
  };
  ApriImportaDati(a, 1);
  ASSERT_TRUE(lavorata);
  // The archive is read again so that the names checked are those stored, not those left in
  // memory.
  Ricarica(a);
  std::vector<QString> nomi;
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc)
    nomi.push_back(LeggiCampoElementoPulito(a, e, rigaNome));
  EXPECT_EQ(nomi, (std::vector<QString>{"Rossi; Mario", "Bianchi Srl"}));
  EXPECT_TRUE(porta().testiMostrati().contains(QStringLiteral("Operazione Terminata")))
      << porta().testiMostrati().join(" | ").toStdString();
  EXPECT_EQ(NomeParamImportaCli, QStringLiteral("ParClienti"));

  // The next opening reads the settings back.
  porta().gestori[QStringLiteral("FormImpTxt")] = [&](QDialog& d) {
    // This handler has replaced the first one under the same name; otherwise the second opening
    // would import the file again. Nothing is loaded by hand here: path, positions and the count
    // of 3 must come from the saved settings. Rejecting closes the window without importing.
    auto& f = static_cast<TFormImpTxt&>(d);
    EXPECT_EQ(f.Edit1_NfImp->text(), dati);
    EXPECT_EQ(f.StringGrid1->Cella(ColImpPosizione, rigaNome), QStringLiteral("2"));
    EXPECT_EQ(f.RigheAnteprima, 3);
    d.reject();
  };
  ApriImportaDati(a, 1);
}

TEST_F(FinestraImportaTest, AggiornaSoloGliElementiScelti) {
  RecArchivio* a = ArchivioClienti;
  Aggiungi(a, {{8, "1"}, {1, "Rossi"}});
  Ricarica(a);
  const int rigaNome = NumCampoAttivo(a, 1);
  const int rigaCodice = NumCampoAttivo(a, 8);
  const QString dati = Percorso(QStringLiteral("agg.csv"));
  {
    QFile f(dati);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1;Rossi Mario\r\n");
  }
  QString titolo;
  // An update goes through two windows within the single call to ApriImportaDati: this one chooses
  // the elements, the other the file. Both handlers therefore have to be in place before the call.
  porta().gestori[QStringLiteral("FormRicer")] = [&](QDialog& d) {
    auto& f = static_cast<TFormRicer&>(d);
    titolo = f.windowTitle();
    f.DrawGrid1->setCurrentCell(1, 2);
    Clicca(f, QStringLiteral("BitBtn3"));
  };
  porta().gestori[QStringLiteral("FormImpTxt")] = [&](QDialog& d) {
    auto& f = static_cast<TFormImpTxt&>(d);
    EXPECT_EQ(f.BitBtn2_Imp->text(), QStringLiteral("Aggiorna"));
    EXPECT_FALSE(f.RadioGroup1->isVisibleTo(&f));
    // In update mode the table stops at six columns, without the two used in import mode for fixed
    // values.
    EXPECT_EQ(f.StringGrid1->columnCount(), 6);
    f.Edit1_NfImp->setText(dati);
    // The file has no title line; skipping one would drop its only record.
    f.CheckBox3->setChecked(false);
    for (int r = 1; r < f.StringGrid1->rowCount(); ++r)
      f.StringGrid1->ImpostaCella(ColImpLeggi, r, QStringLiteral("N"));
    // The code gets a position but its read flag stays N: the key is used to find the element and
    // is not written, while the name, marked S, is the field that changes.
    f.StringGrid1->ImpostaCella(ColImpPosizione, rigaCodice, QStringLiteral("1"));
    f.StringGrid1->ImpostaCella(ColImpPosizione, rigaNome, QStringLiteral("2"));
    f.StringGrid1->ImpostaCella(ColImpLeggi, rigaNome, QStringLiteral("S"));
    f.CaricaAnteprima();
    f.BitBtn2_ImpClick();
  };
  ApriImportaDati(a, 0);
  EXPECT_TRUE(titolo.contains(QStringLiteral("Elementi su cui effettuare l'aggiornamento")))
      << titolo.toStdString();
  Ricarica(a);
  // Has to stop the test, since the next line uses the first element.
  ASSERT_NE(a->PE, nullptr);
  EXPECT_EQ(LeggiCampoElementoPulito(a, a->PE, rigaNome), QStringLiteral("Rossi Mario"));
}

// A finished cell of the field table: "+" takes the cell above, "++n" the cell of data row n,
// and the length is written back as a whole number.
TEST_F(FinestraImportaTest, CellaCompletataCopiaERiformatta) {
  // The window is built but not shown, so the table has to be filled by hand before its cells can
  // be used. Cells are addressed by column first, then row.
  TFormImpTxt f(ArchivioClienti, 1);
  f.InizializzaTabellaCampi();
  f.StringGrid1->ImpostaCella(ColImpLeggi, 1, QStringLiteral("N"));
  // The typed text stays in the cell until CellaCompletata replaces it, and the cell above must
  // already hold its final value: row 1 is N, so the plus in row 2 becomes N.
  f.StringGrid1->ImpostaCella(ColImpLeggi, 2, QStringLiteral("+"));
  f.CellaCompletata(ColImpLeggi, 2);
  EXPECT_EQ(f.StringGrid1->Cella(ColImpLeggi, 2), QStringLiteral("N"));
  f.StringGrid1->ImpostaCella(ColImpLeggi, 3, QStringLiteral("++1"));
  f.CellaCompletata(ColImpLeggi, 3);
  EXPECT_EQ(f.StringGrid1->Cella(ColImpLeggi, 3), QStringLiteral("N"));
  f.StringGrid1->ImpostaCella(ColImpLunghezza, 1, QStringLiteral(" 007 "));
  f.CellaCompletata(ColImpLunghezza, 1);
  EXPECT_EQ(f.StringGrid1->Cella(ColImpLunghezza, 1), QStringLiteral("7"));
}

TEST_F(FinestraImportaTest, MetelNascostoSuiClientiEVisibileSugliArticoli) {
  for (RecArchivio* a : {ArchivioClienti, ArchivioArticoli}) {
    // These globals keep the name of the last saved settings, as the first test shows for the
    // customers. They are cleared so that each window starts from its defaults.
    NomeParamImportaCli.clear();
    NomeParamImportaArt.clear();
    TFormImpTxt f(a, 1);
    f.InizializzaTabellaCampi();
    const bool articoli = a == ArchivioArticoli;
    // The window is never shown, so isVisible would be false for each control; isVisibleTo tells
    // whether the control would appear along with its window.
    EXPECT_EQ(f.Button4->isVisibleTo(&f), articoli);
    EXPECT_EQ(f.CheckBox7->isVisibleTo(&f), articoli);
    if (articoli) {
      // The preset ticks its own box, hides its button and fixes the format at index 1, fixed
      // width. The format is disabled too, so it cannot be changed while the preset is on.
      f.Button4Click();
      EXPECT_TRUE(f.CheckBox6->isChecked());
      EXPECT_FALSE(f.Button4->isVisibleTo(&f));
      EXPECT_EQ(f.RadioGroup3->ItemIndex(), 1);
      EXPECT_FALSE(f.RadioGroup3->isEnabled());
    }
  }
}

TEST_F(FinestraImportaTest, IncollaImpostaTabEConta) {
  TFormImpTxt f(ArchivioClienti, 1);
  f.InizializzaTabellaCampi();
  f.Memo1->setPlainText(QStringLiteral("a\tb\tc\nd\te\tf"));
  f.RadioGroup3->ImpostaItemIndex(0);
  // The delimiter is chosen before saving, so the pasted text is taken as tab-separated: two lines
  // of three fields, and the preview counts 2. Clearing then brings the counters of columns and
  // rows back to zero.
  f.RadioGroup4_Del->ImpostaItemIndex(DelimitatoreTab);
  f.BitBtn4_AppSavClick();
  EXPECT_TRUE(porta().testiMostrati().contains(QStringLiteral("Salvataggio effettuato")));
  EXPECT_EQ(f.RigheAnteprima, 2);
  f.BitBtn2_AppAzzClick();
  EXPECT_EQ(f.Label21_App_rc->text(), QStringLiteral("c = 0    r = 0"));
}

}  // namespace
}  // namespace qo::test
