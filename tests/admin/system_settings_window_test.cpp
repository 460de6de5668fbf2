/*
 * Opens the system settings window and drives it as a person would, then checks what reached the
 * global settings and the files. A test registers a handler under the name TFormDatSys;
 * ApriDatiSistema shows the dialog and runs that handler, which must close it with BitBtn1 to
 * store or BitBtn2 to cancel, and the return value tells which. Starting values are set in the
 * globals and saved before the window opens. Where the stored result matters, the globals are
 * reset to defaults and loaded again before the checks. The page tables and the overdue backup
 * mark are tested without the window.
 */
#include "admin/system_settings_window.h"

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "platform/radio_group.h"
#include "support/file_helpers.h"
#include "support/full_disk.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QTreeWidget>

namespace qo {
namespace {

// The page lookups return an empty string for a code they have no entry for, as for the path of 55
// and the help page of 94, so callers get no error to handle.
TEST(PagineDatiSistemaTest, CodiciNomiEAlberi) {
  EXPECT_EQ(NomePercorsoPagina(51), QStringLiteral("Salvataggio -> Cartelle di salvataggio"));
  EXPECT_EQ(TitoloPagina(101), QStringLiteral("101-Mis-Qtà"));
  EXPECT_EQ(PaginaHelpCodice(50), QStringLiteral("utilita/dati_sistema/backup_dts.html"));
  EXPECT_EQ(PaginaHelpCodice(94), QString());
  EXPECT_EQ(NomePercorsoPagina(55), QString());

  const auto intero = NodiAlberoPagine(0);
  EXPECT_EQ(intero.size(), 21u);
  for (const NodoPagina& n : intero) {
    EXPECT_NE(n.codice, 20);  // no fiscal printer node in the whole tree
    EXPECT_NE(n.codice, 94);
  }
  EXPECT_EQ(intero.back().codice, 51);
  int selezionati = 0;
  // The flag adds 0 or 1, which makes the sum the number of preselected nodes. The whole tree must
  // have exactly one.
  for (const NodoPagina& n : intero) selezionati += n.selezionato;
  EXPECT_EQ(selezionati, 1);
  // These two modes reduce the tree to the fiscal printer page, the very page that the whole tree
  // leaves out.
  for (int modo : {3, 7}) {
    const auto stampante = NodiAlberoPagine(modo);
    ASSERT_EQ(stampante.size(), 1u);
    EXPECT_EQ(stampante[0].codice, 20);
  }
  // The mode also decides which node starts selected: the second for mode 1, the first for mode 2.
  EXPECT_TRUE(NodiAlberoPagine(1)[1].selezionato);
  EXPECT_TRUE(NodiAlberoPagine(2)[0].selezionato);
}

// Each test starts from default settings that are already on disk. Tests that change globals
// before opening the window save them again.
class DatiSistemaTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = QStringLiteral(".Archivi");
    ASSERT_TRUE(QDir().mkpath(DirDati + QStringLiteral("/Archivi")));
    ImpostaDefaultSistema();
    ASSERT_TRUE(SaveDatiSistema());
  }
};

TEST_F(DatiSistemaTest, PrefissoSalvataggioScaduto) {
  GiornoLavoro = 10;
  MeseLavoro = 12;
  AnnoLavoro = 2026;
  // Only the first folder takes part, so the result depends on its date and interval alone.
  SalvaCartella2Ok = SalvaCartella3Ok = false;
  SalvaCartella1Ok = true;
  GiorniSalvataggio1 = 1;
  // Dates are stored as day + month × 35 + year × 500. The 9th of December 2026 is 9 + 420 +
  // 1013000 = 1013429, and the working date, the 10th, is 1013430. The difference reaches the
  // one-day interval, so the backup is due.
  DataSalvataggio1 = 9 + 12 * 35 + 2026 * 500;
  SalvataggioPeriodicoOk = SalvaAllUscitaOk = true;
  EXPECT_EQ(PrefissoSalvataggioScaduto(), QStringLiteral("# "));
  SalvataggioPeriodicoOk = false;
  EXPECT_EQ(PrefissoSalvataggioScaduto(), QString());
  SalvataggioPeriodicoOk = true;
  // The last backup now falls on the working date itself, so the difference is 0 and the mark
  // disappears.
  DataSalvataggio1 += 1;
  EXPECT_EQ(PrefissoSalvataggioScaduto(), QString());
}

TEST_F(DatiSistemaTest, OkSalvaLePagineEModificaProteggeIParametriDelicati) {
  porta().gestori[QStringLiteral("TFormDatSys")] = [&](QDialog& f) {
    auto& finestra = static_cast<TFormDatSys&>(f);
    EXPECT_EQ(finestra.PaginaAttiva(), 90);
    auto* tree = finestra.TreeView1;
    // The backup branch is the last top-level item, and its first child is page 51. A new branch
    // added after it would break this lookup.
    QTreeWidgetItem* salvataggio = tree->topLevelItem(tree->topLevelItemCount() - 1);
    finestra.TreeView1Click(salvataggio->child(0));
    EXPECT_EQ(finestra.PaginaAttiva(), 51);
    // Reached from the tree, the page shows its own name alone, without the name of the branch it
    // belongs to.
    EXPECT_EQ(finestra.Label_cf->text(), QStringLiteral("Cartelle di salvataggio"));
    auto* minMax = test::Controllo<platform::GruppoRadio>(f, QStringLiteral("RadioGroup_MinMax"));
    // The control stays disabled until CheckBox_AttPar is ticked, so the choice is made after that
    // click.
    EXPECT_FALSE(minMax->isEnabled());
    test::Clicca(f, QStringLiteral("CheckBox_AttPar"));
    EXPECT_TRUE(minMax->isEnabled());
    minMax->ImpostaItemIndex(1);
    test::Scrivi(f, QStringLiteral("Edit11"), QStringLiteral("  /mnt/copie  "));
    test::Controllo<QSpinBox>(f, QStringLiteral("SpinEdit6"))->setValue(7);
    // The company name is stored apart from the system settings. That is why the end of the test
    // clears the identity state and calls LoadDatiAzienda before reading it.
    test::Scrivi(f, QStringLiteral("Edit15"), QStringLiteral("Studio Gamma"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  // Saved as 1 before opening, so the 0 found after reloading shows that confirming rewrote it.
  TipoSalvataggioCartella3 = 1;
  ASSERT_TRUE(SaveDatiSistema());
  EXPECT_TRUE(ApriDatiSistema(0));
  ImpostaDefaultSistema();
  ASSERT_TRUE(LoadDatiSistema());
  EXPECT_EQ(CartellaSalvataggio1, QStringLiteral("/mnt/copie"));
  EXPECT_EQ(GiorniSalvataggio1, 7);
  EXPECT_EQ(TipoSalvataggio, 1);
  EXPECT_EQ(SalvaFileAccessori, 2);
  EXPECT_EQ(SalvaFoto, 2);
  EXPECT_EQ(TipoSalvataggioCartella3, 0);
  AzzeraStatoIdentitaAzienda();
  LoadDatiAzienda();
  EXPECT_EQ(RigheIntestazioneDitta[0], QStringLiteral("Studio Gamma"));
}

TEST_F(DatiSistemaTest, AnnullaRicaricaEScritturaFallitaTieneAperto) {
  const QByteArray prima = test::LeggiFile(DirSys + QStringLiteral("/qoSys.dat"));
  porta().gestori[QStringLiteral("TFormDatSys")] = [&](QDialog& f) {
    test::Clicca(f, QStringLiteral("CheckBox19"));
    {
      // Writes fail while this object lives. Its block ends before the cancel click, so the reload
      // runs with the disk working again.
      test::DiscoPieno pieno(64);
      test::Clicca(f, QStringLiteral("BitBtn1"));
    }
    // The failed save did not accept the dialog. It is still open, and the next click is what
    // closes it.
    EXPECT_EQ(f.result(), 0);
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  const bool salvaUscita = SalvaAllUscitaOk;
  EXPECT_FALSE(ApriDatiSistema(0));
  EXPECT_TRUE(porta().testiMostrati().join(QLatin1Char('\n')).contains(QLatin1String("Dati non salvati")));
  // The change made in the window is gone from memory, and the comparison below shows that the
  // failed write left the old file byte for byte as it was.
  EXPECT_EQ(SalvaAllUscitaOk, salvaUscita);
  EXPECT_EQ(test::LeggiFile(DirSys + QStringLiteral("/qoSys.dat")), prima);
}

// The pages of the cash register, checks, personalisation and interface store what the
// person typed with their rules: the printer type kept as 10 to 14, a scale factor below
// 0.01 as 1.332, a table font increase with no row height as a row height that fits it, a
// number that does not parse as 0 with one message; the guarded settings wait for "Modifica".
TEST_F(DatiSistemaTest, LePagineSalvanoConLeLoroRegole) {
  // 17 lies past the five items, which stand for 10 to 14. The window selects index 4, and OK
  // stores 10 + 4 = 14.
  TipoRegistratoreCassa = 17;
  AltezzaRigheTabelle = 0;
  TabelleDatiAggiuntiviUgualiOk = true;
  ASSERT_TRUE(SaveDatiSistema());
  porta().gestori[QStringLiteral("TFormDatSys")] = [&](QDialog& f) {
    auto* tipo = test::Controllo<platform::GruppoRadio>(f, QStringLiteral("ComboBox2"));
    EXPECT_EQ(tipo->ItemIndex(), 4);  // beyond the items: the last one, the MICRELEC line
    auto* uguali = test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox_UgTab"));
    EXPECT_FALSE(uguali->isEnabled());
    test::Clicca(f, QStringLiteral("CheckBox_AttPar"));
    EXPECT_TRUE(uguali->isEnabled());
    uguali->setChecked(false);
    test::Scrivi(f, QStringLiteral("Edit_FtPdf"), QStringLiteral("0"));
    // The text does not parse, yet the window still closes with OK: the value becomes 0, a message
    // names the field, and the other settings are saved.
    test::Scrivi(f, QStringLiteral("Edit26"), QStringLiteral("tre"));
    test::Scrivi(f, QStringLiteral("Edit_IvaDef"), QStringLiteral("10"));
    test::Controllo<QSpinBox>(f, QStringLiteral("SpinEdit_car"))->setValue(3);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  EXPECT_TRUE(ApriDatiSistema(0));
  EXPECT_TRUE(porta().testiMostrati().join(QLatin1Char('\n')).contains(
      QStringLiteral("% per il controllo dell'aumento dei costi di acquisto")));
  ImpostaDefaultSistema();
  ASSERT_TRUE(LoadDatiSistema());
  EXPECT_EQ(TipoRegistratoreCassa, 14);
  EXPECT_FALSE(TabelleDatiAggiuntiviUgualiOk);
  EXPECT_DOUBLE_EQ(FattoreScalaPdf, 1.332);
  EXPECT_DOUBLE_EQ(PercAumentoCosti, 0.0);
  EXPECT_DOUBLE_EQ(IvaPredefinita, 10.0);
  EXPECT_EQ(AumentoCarattereTabelle, 3);
  // The row height was 0 and the font increase is 3, so confirming replaces the 0 with 24.
  EXPECT_EQ(AltezzaRigheTabelle, 24);
}

// A changed cash-journal folder needs a new start and says so; confirming with no change
// says nothing.
TEST_F(DatiSistemaTest, CartellaPrimaNotaCambiataChiedeDiRientrare) {
  const QString rientra =
      QStringLiteral("Uscire e rientrare nel programma per consentire il caricamento dei dati");
  DirPrimaNota = QStringLiteral(".Archivi");
  ModoCartelle = 2;
  ASSERT_TRUE(SaveDatiSistema());
  // The unchanged run has to come first. The second run leaves DirPrimaNota at ".PrimaNota", and
  // the first expects it to be still ".Archivi".
  for (const bool cambia : {false, true}) {
    SCOPED_TRACE(cambia);
    // Messages pile up across openings, so they are cleared to keep one pass from answering for
    // the other.
    porta().messaggi.clear();
    porta().gestori[QStringLiteral("TFormDatSys")] = [&](QDialog& f) {
      EXPECT_FALSE(test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox_DirDef"))->isChecked());
      if (cambia) test::Scrivi(f, QStringLiteral("Edit_DirPnot"), QStringLiteral(".PrimaNota"));
      test::Clicca(f, QStringLiteral("BitBtn1"));
    };
    EXPECT_TRUE(ApriDatiSistema(0));
    EXPECT_EQ(porta().testiMostrati().join(QLatin1Char('\n')).contains(rientra), cambia);
    EXPECT_EQ(DirPrimaNota, cambia ? QStringLiteral(".PrimaNota") : QStringLiteral(".Archivi"));
  }
}

// The help panel's switch outlives the window for the rest of the run: the next opening shows
// the panel as it was left.
TEST_F(DatiSistemaTest, PannelloHelpRicordatoFraUnaAperturaELAltra) {
  int aperture = 0;
  porta().gestori[QStringLiteral("TFormDatSys")] = [&](QDialog& f) {
    auto& finestra = static_cast<TFormDatSys&>(f);
    EXPECT_EQ(finestra.CheckBox27->isChecked(), aperture == 1);
    EXPECT_EQ(finestra.RichEdit1->isHidden(), aperture == 0);
    // The counter is compared and then increased, so the switch is clicked in the first opening
    // only, while the checks above see 0 and then 1.
    if (aperture++ == 0) test::Clicca(f, QStringLiteral("CheckBox27"));
    EXPECT_FALSE(finestra.RichEdit1->isHidden());
    // Both openings end with cancel, and the panel is remembered all the same: its state is not
    // among the settings that cancelling brings back.
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  EXPECT_FALSE(ApriDatiSistema(0));
  EXPECT_FALSE(ApriDatiSistema(0));
  EXPECT_EQ(aperture, 2);
}

}  // namespace
}  // namespace qo
