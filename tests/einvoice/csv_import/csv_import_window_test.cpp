// The csv import parameter window: opened from the menus' command on an empty data folder it
// shows the defaults, saves the parameter file of the type and series in the archives folder
// and loads it again; the record count, the preview switch, reading a parameter file by name
// and the fit on a 1280x800 screen.

#include "einvoice/import/csv_import_window.h"
#include "documents/store/document_records.h"
#include "einvoice/import/csv_import.h"
#include "einvoice/import/document_import_window.h"
#include "einvoice/import/other_readers.h"
#include "foundation/files/paths.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Drives the csv parameter window through a scripted dialog port and checks both its widgets and
// the file it writes. The tests that open it modally first register a handler under the dialog's
// name; the handler runs inside the opening call, inspects the window and closes it with a click.
// Other tests build the window directly and move parameters in and out of its widgets. Widget
// state, the saved parameter structure and the archives folder are compared with one another, so a
// mismatch in any direction shows up.
class FinestraParametriCsvTest : public test::AmbienteTest {};

TEST_F(FinestraParametriCsvTest, DaCartellaVuotaSalvaERilegge) {
  // With no file beforehand, the values the handler sees can only be defaults, not leftovers of an
  // earlier save.
  ASSERT_FALSE(QFileInfo::exists(CartellaArchivi() + QStringLiteral("/ImpFatA.pid")));
  porta().gestori[QStringLiteral("FormImpDcsv")] = [](QDialog& d) {
    auto& f = static_cast<TFormImpDcsv&>(d);
    EXPECT_EQ(f.Edit2_NfPar->text(), QStringLiteral("ImpFatA"));
    EXPECT_EQ(f.RadioGroup4_Del->ItemIndex(), 2);
    EXPECT_EQ(f.SpinEdit_PosProg->value(), 2);
    EXPECT_EQ(f.Edit1_T->text(), QStringLiteral("01"));
    EXPECT_EQ(f.StringGrid1_T->Cella(2, 1), QStringLiteral("3"));
    EXPECT_EQ(f.StringGrid1_T->Cella(1, 1), QStringLiteral("Numero Documento"));
    // Cells are addressed column first, then row: here row 120 reads position 122, as row 1 of the
    // header grid above reads position 3.
    EXPECT_EQ(f.StringGrid1_D->Cella(2, 120), QStringLiteral("122"));
    EXPECT_TRUE(test::DifettiAdattamento(f).isEmpty())
        << test::DifettiAdattamento(f).join(u'\n').toStdString();
    // Differs from the default 2, so finding 3 in the file proves the save took the widget's
    // value.
    f.RadioGroup4_Del->ImpostaItemIndex(3);
    f.StringGrid1_T->ImpostaCella(6, 2, QStringLiteral("$PP"));
    f.Edit2_NfPar->clear();  // an empty name saves to the default one
    test::Clicca(f, QStringLiteral("BitBtn2_Sav"));
  };
  ParametriImportazioneCsv(TipoDocFattura);
  EXPECT_TRUE(porta().messaggi.empty());
  const QString percorso = CartellaArchivi() + QStringLiteral("/ImpFatA.pid");
  ASSERT_TRUE(QFileInfo::exists(percorso));
  ParametriCsv p;
  ASSERT_TRUE(LoadParImp(percorso, p));
  EXPECT_EQ(p.Delimitatore, 3);
  // Grid rows count from 1 and the array from 0: the "$PP" typed in row 2 lands in element 1.
  EXPECT_EQ(p.Testata[1].Valore, QStringLiteral("$PP"));

  // Replaces the first handler under the same key; it must be in place before the window is opened
  // again.
  porta().gestori[QStringLiteral("FormImpDcsv")] = [](QDialog& d) {
    auto& f = static_cast<TFormImpDcsv&>(d);
    EXPECT_EQ(f.RadioGroup4_Del->ItemIndex(), 3);
    f.RadioGroup4_Del->ImpostaItemIndex(5);
    test::Clicca(f, QStringLiteral("BitBtn1"));  // closes without saving
  };
  ParametriImportazioneCsv(TipoDocFattura);
  // Reloaded from disk, because p still holds 3 from the first load and would pass even if the 5
  // had been saved.
  ASSERT_TRUE(LoadParImp(percorso, p));
  EXPECT_EQ(p.Delimitatore, 3);
}

TEST_F(FinestraParametriCsvTest, DallaFinestraDiImportazione) {
  // The import window's csv source opens the parameter window of its type.
  TFormImpDoc importa(TipoDocFattura, false);
  importa.RadioGroup_EDI->ImpostaItemIndex(1);
  importa.AggiornaVisibilita();
  porta().gestori[QStringLiteral("FormImpDcsv")] = [](QDialog& d) {
    auto& f = static_cast<TFormImpDcsv&>(d);
    EXPECT_EQ(f.Edit2_NfPar->text(), QStringLiteral("ImpFatA"));
    EXPECT_TRUE(f.windowTitle().contains(
        QStringLiteral("Parametri per importare il documento da un file di testo o csv")));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  test::Clicca(importa, QStringLiteral("BitBtn_ImpCsv"));
  // The checks in the handler run only if the window opens, so this keeps a click that opens
  // nothing from passing.
  EXPECT_TRUE(porta().gestoriChiamati.count(QStringLiteral("FormImpDcsv")));
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(FinestraParametriCsvTest, ConteggioRecordEAnteprima) {
  // With this delimiter a record spans several lines: (100 - 2) / 7 = 14. With delimiter 2, below,
  // a record is one line, so 100 - 2 = 98 and the 7 has no effect.
  EXPECT_EQ(RecordDaLeggereCsv(100, 2, DelimitatoreInvioCsv, 7), 14);
  EXPECT_EQ(RecordDaLeggereCsv(100, 2, 2, 7), 98);
  QStringList righe;
  for (int i = 1; i <= 100; ++i) righe << QStringLiteral("campo %1").arg(i);
  const QString dati = Percorso(QStringLiteral("dati.txt"));
  ASSERT_TRUE(platform::SalvaRigheTesto(dati, righe));

  TFormImpDcsv f(TipoDocFattura, 0);
  ParametriCsv p = ParametriImpDefault();
  p.FileDati = dati;
  p.Delimitatore = DelimitatoreInvioCsv;
  p.RigheDaSaltare = 2;
  p.CampiPerRecord = 7;
  f.CompilaParametri(p);
  f.CaricaAnteprima();
  // Shown for real, since isVisible() is false for any child of a hidden window and the check
  // after the click would prove nothing.
  f.show();
  EXPECT_EQ(f.Label7->text(), QStringLiteral("14 righe da leggere"));
  // Round trip: what the widgets give back must equal what was put into them, field by field.
  EXPECT_EQ(f.LeggiParametri(), p);
  // With "invio" a preview line joins the lines of a record.
  f.SpinEdit1_T->setValue(1);
  f.RiempiAnteprimaPosizioni(true);
  EXPECT_EQ(f.StringGrid2_T->Cella(1, 2), QStringLiteral("campo 2"));
  EXPECT_EQ(f.StringGrid2_T->Cella(2, 1), QStringLiteral("campo 8"));
  EXPECT_EQ(f.StringGrid2_T->Cella(0, 3), QStringLiteral("3<"));  // field 1 reads position 3

  test::Clicca(f, QStringLiteral("CheckBox4"));  // "Anteprima file" off
  EXPECT_TRUE(f.RichEdit1->toPlainText().isEmpty());
  EXPECT_FALSE(f.GroupBox_Anteprima->isVisible());
  // isVisibleTo() asks whether the widget would appear if the window were shown, so false means
  // that it or a parent below the window was itself hidden.
  EXPECT_FALSE(f.StringGrid2_T->parentWidget()->isVisibleTo(&f));
  f.close();
}

TEST_F(FinestraParametriCsvTest, LeggiSenzaPercorsoTieneIlSoloNome) {
  ParametriCsv salvati = ParametriImpDefault();
  // Not the default 2, so index 1 after the read must come from this file.
  salvati.Delimitatore = 1;
  const QString file = CartellaArchivi() + QStringLiteral("/Mio.pid");
  ASSERT_TRUE(SaveParImp(file, salvati));
  TFormImpDcsv f(TipoDocFattura, 0);
  f.CompilaParametri(ParametriImpDefault());
  test::Clicca(f, QStringLiteral("CheckBox10_Mod"));
  // Queued before the click, which takes its answer to the file choice from here.
  porta().fileScelti.push_back(file);
  test::Clicca(f, QStringLiteral("BitBtn3_LegPar"));
  EXPECT_EQ(f.Edit2_NfPar->text(), QStringLiteral("Mio.pid"));
  EXPECT_EQ(f.RadioGroup4_Del->ItemIndex(), 1);
  // The box shows the bare name, yet the full path stays available.
  EXPECT_EQ(f.PercorsoParametri(), file);

  test::Clicca(f, QStringLiteral("Button_Default"));
  EXPECT_EQ(f.LeggiParametri(), ParametriImpDefault());
  test::Clicca(f, QStringLiteral("JvXPButton_iniz"));
  EXPECT_EQ(f.StringGrid1_T->Cella(2, 5), QString());
  // After this button a row has an empty position in column 2 and 9999 in column 3.
  EXPECT_EQ(f.StringGrid1_T->Cella(3, 5), QStringLiteral("9999"));
  // Two cases for the next button: row 5 gets a position, row 6 only a fixed value in column 6.
  // Column 4 then becomes "S" for row 5 and "N" for row 6, whose column 5 becomes "S" instead.
  f.StringGrid1_T->ImpostaCella(2, 5, QStringLiteral("7"));
  f.StringGrid1_T->ImpostaCella(6, 6, QStringLiteral("X"));
  test::Clicca(f, QStringLiteral("Button_S_N"));
  EXPECT_EQ(f.StringGrid1_T->Cella(4, 5), QStringLiteral("S"));
  EXPECT_EQ(f.StringGrid1_T->Cella(4, 6), QStringLiteral("N"));
  EXPECT_EQ(f.StringGrid1_T->Cella(5, 6), QStringLiteral("S"));
}

}  // namespace
}  // namespace qo
