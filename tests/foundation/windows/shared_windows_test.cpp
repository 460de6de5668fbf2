/*
 * Exercises the windows shared by the program (help, information pages, manuals, logs, parameter
 * search, input boxes and tables) together with the file, grid and barcode routines around them. A
 * test first writes the files a window will read, then registers a handler under the window's name
 * and calls the function that opens it. The handler runs while the window is open, checks and
 * clicks its controls and has to close it, after which the test looks at the result, the recorded
 * messages and the files on disk. Routines that need no window are called directly.
 */
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/system_settings.h"
#include "foundation/tools/booking_resources.h"
#include "foundation/tools/external_programs.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/dialogs/parameter_search.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/grids/table_window.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/help/information_pages.h"
#include "foundation/windows/help/manual_viewer.h"
#include "foundation/windows/logs/log_viewer.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/rtf_codec.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

// Adds to the common environment a reset of the neighbour services and two helpers, one for
// scripting a window and one for preparing files.
class FinestreCondiviseTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // An empty prefix keeps window titles free of the text that other fixtures put in front.
    PrefissoFinestre = QString();
    AzzeraServiziVicini();
  }
  void TearDown() override {
    // A test may install a service that refers to its own local variables. These are gone by now,
    // so the service must not survive into the next test.
    AzzeraServiziVicini();
    AmbienteTest::TearDown();
  }
  // Registers the code that plays the user in the window with this name. A second call with the
  // same name replaces the first handler.
  void Gestisci(const char* nome, std::function<void(QDialog&)> gestore) {
    porta().gestori[QLatin1String(nome)] = std::move(gestore);
  }
  // Creates the missing folders, then writes the bytes as given. A failed ASSERT leaves only this
  // helper: the test is marked as failed, but its next lines still run.
  void Scrivi(const QString& percorso, const QByteArray& dati) {
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    ASSERT_TRUE(platform::SalvaFileIntero(percorso, dati));
  }
};

TEST_F(FinestreCondiviseTest, HelpShowsThePageOrTheIntroductionAndLogsTheMissingOne) {
  Scrivi(PercorsoPaginaHelp(QStringLiteral("introduzione.html")), "<p>Benvenuti</p>");
  Scrivi(PercorsoPaginaHelp(QStringLiteral("vendite/calcolatrice.html")), "<p>La calcolatrice</p>");
  // Each line holds number, title and page, and a leading tab puts it below the previous top
  // entry. Two lines have no tab, hence the two top items expected in the tree.
  Scrivi(PercorsoPaginaHelp(IndiceHelp),
         "1|Introduzione|introduzione.html\r\n\t12|Calcolatrice|vendite\\calcolatrice.html\r\n"
         "\t0|Senza numero|x.html\r\n950|Fuori|y.html\r\n");
  // The cast relies on the registered name: this handler is called for a TFormHelp.
  Gestisci("TFormHelp", [](QDialog& d) {
    auto* help = static_cast<TFormHelp*>(&d);
    EXPECT_TRUE(help->WebBrowser1->toPlainText().contains(QStringLiteral("La calcolatrice")));
    ASSERT_EQ(help->TreeView1->topLevelItemCount(), 2);
    EXPECT_EQ(help->TreeView1->topLevelItem(0)->child(0)->text(0), QStringLiteral("Calcolatrice"));
    EXPECT_EQ(LinkHelp(12), QStringLiteral("vendite\\calcolatrice.html"));
    // The index does contain 950, yet its link is refused with an error text, while 12 gives its
    // page with the backslash as written.
    EXPECT_EQ(LinkHelp(950), QStringLiteral(">>Err:950"));
    Clicca(d, QStringLiteral("Button_Indietro"));
    d.reject();
  });
  // The address has a backslash and no extension and still reaches vendite/calcolatrice.html.
  ApriHelp(QStringLiteral("vendite\\calcolatrice"));

  // One handler serves both calls below, since a missing page falls back to the introduction.
  Gestisci("TFormHelp", [](QDialog& d) {
    EXPECT_TRUE(static_cast<TFormHelp*>(&d)->WebBrowser1->toPlainText().contains(QStringLiteral("Benvenuti")));
    d.reject();
  });
  ApriHelp(QStringLiteral("manca.html"));
  // Asking twice for the same missing page leaves two lines in the log, so repeats are not merged.
  ApriHelp(QStringLiteral("manca.html"));
  QStringList log;
  ASSERT_TRUE(platform::LeggiRigheTesto(PercorsoFileSys(FileArgomentiMancanti), log));
  ASSERT_EQ(log.size(), 2);
  EXPECT_TRUE(log[0].endsWith(QStringLiteral(" -> manca.html")));
}

// No page is written beforehand, so even the introduction is missing and the window has to explain
// it.
TEST_F(FinestreCondiviseTest, HelpWithoutTheManualSaysSoInTheWindow) {
  Gestisci("TFormHelp", [](QDialog& d) {
    EXPECT_TRUE(static_cast<TFormHelp*>(&d)->WebBrowser1->toPlainText().contains(
        QStringLiteral("Il manuale non è installato")));
    d.reject();
  });
  ApriHelp(QString());
  // A link text made only of blanks would leave nothing to click, so dots take its place.
  EXPECT_EQ(TestoLinkHelp(QStringLiteral("  \t")), QStringLiteral("  ...  "));
}

TEST_F(FinestreCondiviseTest, InformationPageOpensItsRtfAndZooms) {
  // The page mixes formatting with an escaped byte: \'80 is the euro sign in the Windows ANSI code
  // page, and the plain text read below must contain it.
  Scrivi(NomeFileInfo(3), "{\\rtf1\\ansi Assistenza {\\b telefonica} \\'80}");
  Gestisci("TFormVisMes", [](QDialog& d) {
    auto* info = static_cast<TFormVisMes*>(&d);
    EXPECT_EQ(info->RichEdit1->toPlainText(), QStringLiteral("Assistenza telefonica €"));
    // Each click takes off 20 until 40, where the last click changes nothing. One click on the
    // other button then gives 60.
    for (int atteso : {80, 60, 40, 40}) {
      Clicca(d, QStringLiteral("SpeedButton_Ridc"));
      EXPECT_EQ(info->Zoom, atteso);
    }
    Clicca(d, QStringLiteral("SpeedButton_Ingr"));
    EXPECT_EQ(info->Zoom, 60);
    Clicca(d, QStringLiteral("BitBtn1"));
  });
  // The second argument is the error text for a missing page. The page exists, so no message may
  // appear.
  MostraPaginaInfo(3, QStringLiteral("File \"Assistenza Telefonica\" non trovato"));
  EXPECT_TRUE(NomeFileInfo(3).endsWith(QStringLiteral("InfoQ_Asst.rtf")));
  EXPECT_TRUE(porta().messaggi.empty());

  MostraPaginaInfo(9, QStringLiteral("Termini di Licenza"));
  // With an empty text the message is built from the file name, unlike the call above, which shows
  // the text it was given.
  MostraPaginaInfo(7, QString());
  const QStringList testi = porta().testiMostrati();
  ASSERT_EQ(testi.size(), 2);
  EXPECT_EQ(testi[0], QStringLiteral("Errore: Termini di Licenza"));
  EXPECT_EQ(testi[1], QStringLiteral("Errore: ") + NomeFileInfo(7) + QStringLiteral(" non trovato"));
}

TEST_F(FinestreCondiviseTest, DamagedInformationPageWarnsAndShowsWhatItRead) {
  // Both groups are left open, as in a file cut short. What was read is still shown, together with
  // one warning.
  Scrivi(NomeFileInfo(8), "{\\rtf1 Prima parte\\par{\\b seconda");
  Gestisci("TFormVisMes", [](QDialog& d) {
    EXPECT_TRUE(static_cast<TFormVisMes*>(&d)->RichEdit1->toPlainText().startsWith(QStringLiteral("Prima parte")));
    d.reject();
  });
  MostraPaginaInfo(8, QStringLiteral("manca"));
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_TRUE(porta().testiMostrati()[0].contains(QStringLiteral("troncato")));
}

TEST_F(FinestreCondiviseTest, ManualViewerSavesEditsAsRtfAndAsksAtClosing) {
  const QString file = Percorso(QStringLiteral("Dati/nota.rtf"));
  Scrivi(file, "{\\rtf1\\ansi Testo {\\i iniziale}}");
  // Queued before the window opens, because the question comes up while the handler is closing it.
  porta().Rispondi(1);  // save the changes at closing
  Gestisci("TFormVisMan", [](QDialog& d) {
    auto* man = static_cast<TFormVisMan*>(&d);
    EXPECT_EQ(man->NuovoRichEdit->toPlainText(), QStringLiteral("Testo iniziale"));
    EXPECT_FALSE(man->windowTitle().contains(QStringLiteral("[Modificato]")));
    man->NuovoRichEdit->moveCursor(QTextCursor::End);
    // Typing marks the document as modified, and the accented letters and the euro sign check that
    // text beyond ASCII survives saving and reading.
    man->NuovoRichEdit->insertPlainText(QStringLiteral(" e aggiunto àè€"));
    EXPECT_TRUE(man->windowTitle().endsWith(QStringLiteral(" [Modificato]")));
    // Closes as the user would, which brings up the question about the changes; answering 1 writes
    // the file.
    d.close();
  });
  MostraManuale(QStringLiteral("Help"), file, true, true, false);
  QTextDocument letto;
  // Reads the file again from disk, so the check covers what was saved and not what the window
  // held.
  ASSERT_TRUE(platform::CaricaFileRtf(file, letto));
  EXPECT_EQ(letto.toPlainText(), QStringLiteral("Testo iniziale e aggiunto àè€"));

  // Read only: never "[Modificato]", never asks, never writes.
  Gestisci("TFormVisMan", [](QDialog& d) {
    EXPECT_TRUE(Controllo<QPushButton>(d, QStringLiteral("Button_sav"))->isHidden());
    Clicca(d, QStringLiteral("BitBtn1"));
  });
  // The fourth argument is now false, which hides the save button.
  MostraManuale(QStringLiteral("Aggiornamenti"), file, true, false, false);
  // The one message is the question from the first window; the read-only one has added none.
  EXPECT_EQ(porta().messaggi.size(), 1u);
}

TEST_F(FinestreCondiviseTest, ManualViewerOnAMissingFileSaysSoAndShowsADash) {
  const QString file = Percorso(QStringLiteral("Dati/manca.rtf"));
  Gestisci("TFormVisMan", [](QDialog& d) {
    EXPECT_EQ(static_cast<TFormVisMan*>(&d)->NuovoRichEdit->toPlainText(), QStringLiteral("-"));
    Clicca(d, QStringLiteral("BitBtn1"));
  });
  MostraManuale(QString(), file, false, false, false);
  // value(0) gives an empty string when nothing was shown, so a missing message fails the
  // comparison without reading past the list.
  EXPECT_EQ(porta().testiMostrati().value(0), QStringLiteral("Errore: ") + file + QStringLiteral(" non trovato"));
  // Opening and closing the viewer must not create the missing file.
  EXPECT_FALSE(platform::EsisteFile(file));
}

TEST(LogViewerRoutines, RowsSearchAndLimits) {
  EXPECT_EQ(ColonneLog(QString()), 2);
  // Three titles and two further columns make 5, and no titles leave the 2 of the line above. The
  // closing bar does not count as another title.
  EXPECT_EQ(ColonneLog(QStringLiteral("Data|Ora|Testo|")), 5);
  const QStringList riga = {QStringLiteral("1"), QStringLiteral("ROSSI mario"), QStringLiteral("fattura 12")};
  // The last argument asks for the words to be in the same column. ROSSI and MARIO share one,
  // while ROSSI and FATTURA are in two and pass only when it is false. Empty words are ignored.
  EXPECT_TRUE(RigaLogValida(riga, {QStringLiteral("ROSSI"), QStringLiteral("MARIO"), QString()}, true));
  EXPECT_FALSE(RigaLogValida(riga, {QStringLiteral("ROSSI"), QStringLiteral("FATTURA"), QString()}, true));
  EXPECT_TRUE(RigaLogValida(riga, {QStringLiteral("ROSSI"), QStringLiteral("FATTURA"), QString()}, false));
  EXPECT_FALSE(RigaLogValida(riga, {QStringLiteral("BIANCHI"), QString(), QString()}, false));
}

TEST_F(FinestreCondiviseTest, LogViewerSkipsBlankLinesSearchesAndPrints) {
  const QString file = Percorso(QStringLiteral("Dati/prova.log"));
  // Five lines, of which one is empty and one has only spaces, so three rows are kept.
  Scrivi(file, "uno|rossi|a|b|c\r\n\r\n   \r\ndue|bianchi\r\ntre|rossi mario\r\n");
  int stampe = 0;
  // Stands in for the printing service, counts the calls and checks what the window passes to it.
  ServiziVicini().StampaTesto = [&](const TabellaTesto&, int tipo, const QString& titolo, QString&,
                                    int, int ultima, int, int) {
    ++stampe;
    EXPECT_EQ(tipo, 37);
    EXPECT_TRUE(titolo.endsWith(QStringLiteral("Log prova")));
    // The last row is 1 because the search has left a single row when the print button is clicked.
    EXPECT_EQ(ultima, 1);
  };
  Gestisci("TFormVisLog", [](QDialog& d) {
    auto* log = static_cast<TFormVisLog*>(&d);
    EXPECT_EQ(log->StringGrid2_Letto.size(), 3u);
    // The search text arrives as " rossi ", and its outer spaces are dropped. It matches the first
    // and third rows.
    EXPECT_EQ(log->Label1->text(), QStringLiteral("Tovati 2"));  // the first search ran
    log->Edit_Cerca1->setText(QString());
    Clicca(d, QStringLiteral("Button_Ric"));
    EXPECT_EQ(log->Label1->text(), QStringLiteral("Tovati 3"));
    // Three titles give five columns, with the row number in column 0. The first line has five
    // fields, so "b" lands in column 4 and "c" has no column.
    EXPECT_EQ(log->StringGrid1_Vis->columnCount(), 5);
    EXPECT_EQ(TestoCella(*log->StringGrid1_Vis, 0, 2), QStringLiteral("2"));  // blank lines not counted
    EXPECT_EQ(TestoCella(*log->StringGrid1_Vis, 4, 1), QStringLiteral("b"));
    EXPECT_EQ(TestoCella(*log->StringGrid1_Vis, 1, 2), QStringLiteral("due"));
    log->Edit_Cerca1->setText(QStringLiteral("rossi"));
    log->Edit_Cerca2->setText(QStringLiteral("mario"));
    Clicca(d, QStringLiteral("Button_Ric"));
    // Both words must be present, which leaves only "rossi mario".
    EXPECT_EQ(log->Label1->text(), QStringLiteral("Tovati 1"));
    EXPECT_TRUE(Controllo<QPushButton>(d, QStringLiteral("JvXPButton2"))->isHidden());
    Clicca(d, QStringLiteral("BitBtn3"));
    Clicca(d, QStringLiteral("BitBtn2"));
  });
  VisualizzaLog(QStringLiteral("Log prova"), file, QStringLiteral(" rossi "), false, QStringLiteral("Codice|Nome|Nota|"));
  EXPECT_EQ(stampe, 1);

  Gestisci("TFormVisLog", [](QDialog& d) {
    EXPECT_EQ(static_cast<TFormVisLog*>(&d)->Label1->text(), QStringLiteral("Tovati 0"));
    d.reject();
  });
  // A missing log opens an empty window and raises no message.
  VisualizzaLog(QStringLiteral("Manca"), Percorso(QStringLiteral("Dati/manca.log")), QString(), true, QString());
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(FinestreCondiviseTest, HugeLogShowsItsTailAndSaysSo) {
  const QString file = Percorso(QStringLiteral("Dati/grande.log"));
  {
    // The inner block closes the file, so its last bytes are on disk before LeggiLog opens it.
    QFile f(file);
    QDir().mkpath(QFileInfo(file).absolutePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray blocco;
    // A line is 56 bytes, so a block is 560,000 bytes. The loop below stops after 188 blocks, a
    // little over 100 MB and about 1.88 million lines.
    for (int i = 0; i < 10000; ++i) blocco += "01/01/2024 10:00:00.000 - riga di prova del registro|x\r\n";
    while (f.size() < 100LL * 1024 * 1024) f.write(blocco);
    // A different last line shows whether the rows kept are those at the end of the file.
    f.write("ultima riga|fine\r\n");
  }
  const LogLetto letto = LeggiLog(file, 3);
  ASSERT_EQ(int(letto.righe.size()), RigheMassimeLog);
  // Column 0 is not part of the text, so the first field of the line is at index 1.
  EXPECT_EQ(letto.righe.back().value(1), QStringLiteral("ultima riga"));
  EXPECT_TRUE(letto.avviso.contains(QStringLiteral("ultime"))) << letto.avviso.toStdString();
  Gestisci("TFormVisLog", [](QDialog& d) { d.reject(); });
  // The window turns the notice about the shortened log into a single warning.
  VisualizzaLog(QStringLiteral("Grande"), file, QString(), false, QString());
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_TRUE(porta().testiMostrati()[0].startsWith(QStringLiteral("Attenzione: il file")));
}

TEST_F(FinestreCondiviseTest, ParameterSearchListsAndPlacesParameters) {
  // A line holds the description, the place and a number. The descriptions come from more than one
  // file and are read as one list.
  Scrivi(PercorsoMemoCercaSys(1), "Cifre decimali prezzi|Arrotondamenti -> Cifre decimali|1\r\n"
                                  "Prezzi con IVA|Vendita -> Prezzi|1\r\n");
  Scrivi(PercorsoMemoCercaSys(2), "Prezzi nei DdT|Stampa -> Colonne|2\r\n");
  const QStringList righe = LeggiDescrizioniParametri();
  EXPECT_EQ(righe.size(), 3);
  EXPECT_EQ(FiltraParametri(righe, QStringLiteral("PREZZI"), QString()).size(), 3);
  // The second word narrows the first: of the three rows with "prezzi", one also has "IVA".
  EXPECT_EQ(FiltraParametri(righe, QStringLiteral("PREZZI"), QStringLiteral("IVA")).size(), 1);
  Gestisci("TFormRicParam", [](QDialog& d) {
    auto* f = static_cast<TFormRicParam*>(&d);
    // The second box stays hidden until the first has text.
    EXPECT_TRUE(f->Edit_Cerca2->isHidden());
    f->Edit_Cerca1->setText(QStringLiteral("prezzi"));
    EXPECT_EQ(f->Label_Conta->text(), QStringLiteral("3 parametri"));
    EXPECT_FALSE(f->Edit_Cerca2->isHidden());
    f->Edit_Cerca2->setText(QStringLiteral("ddt"));
    EXPECT_EQ(f->Label_Conta->text(), QStringLiteral("1 parametro"));
    f->ListBox1->setCurrentRow(0);
    // The file holds only the end of the path, "Stampa -> Colonne"; the window puts the menu steps
    // in front of it.
    EXPECT_EQ(f->Memo_Ubicazione->toPlainText(),
              QStringLiteral("Il parametro \"Prezzi nei DdT\"\n\nsi trova in: \n"
                             "Utilità -> Parametri -> Vendita/Acquisto -> DdT/... -> Stampa -> Colonne"));
    EXPECT_TRUE(f->BitBtn_DatiSistema->isHidden());
    // Emptying the first box does not empty the list: one row is still there.
    f->Edit_Cerca1->clear();
    EXPECT_EQ(f->ListBox1->count(), 1);
    Clicca(d, QStringLiteral("BitBtn_Chiudi"));
  });
  CercaParametro();
}

TEST_F(FinestreCondiviseTest, SmallInputWindowAndPhraseSearch) {
  Gestisci("TFormLeggiStr", [](QDialog& d) {
    auto* f = static_cast<TFormLeggiStr*>(&d);
    // The value "[...]" is shown as a ticked box with an empty field, and confirming gives the
    // same value back.
    EXPECT_TRUE(f->CheckBox1->isChecked());
    EXPECT_TRUE(f->Edit1->text().isEmpty());
    Clicca(d, QStringLiteral("BitBtn1"));
  });
  EXPECT_EQ(LeggiStringa(QStringLiteral("Campo"), QStringLiteral("Testo"), QStringLiteral("[...]"), true),
            QStringLiteral("[...]"));
  Gestisci("TFormLeggiStr", [](QDialog& d) {
    auto* f = static_cast<TFormLeggiStr*>(&d);
    // The new number must be lost: BitBtn2 cancels, so the caller gets back its 2024.
    f->SpinEdit1->setValue(7);
    Clicca(d, QStringLiteral("BitBtn2"));
  });
  EXPECT_EQ(LeggiIntero(QStringLiteral("Anno"), QStringLiteral("Anno "), 2024), 2024);

  platform::Griglia griglia;
  griglia.setColumnCount(4);
  griglia.setRowCount(50);
  // ImpostaCella takes the column before the row, so this is column 2 of row 3, as the checks
  // below confirm.
  ImpostaCella(griglia, 2, 3, QStringLiteral("una frase cercata"));
  ImpostaCella(griglia, 1, 5, QStringLiteral("FRASE ancora"));
  Gestisci("TFormLeggiStr", [](QDialog& d) {
    static_cast<TFormLeggiStr*>(&d)->Edit1->setText(QStringLiteral("frase"));
    Clicca(d, QStringLiteral("BitBtn1"));
  });
  EXPECT_TRUE(CercaFraseGriglia(true, griglia, 1, 0));
  EXPECT_EQ(griglia.currentRow(), 3);
  EXPECT_EQ(griglia.currentColumn(), 2);
  EXPECT_EQ(CellaTrovata, (Cella{2, 3}));
  // With false the search goes on from the cell found before and reaches row 5, where "FRASE"
  // matches in spite of its case.
  EXPECT_TRUE(CercaFraseGriglia(false, griglia, 1, 0));
  EXPECT_EQ(griglia.currentRow(), 5);
  // Nothing more is found. With 10 as the last argument the grid is left on row 11, and
  // CellaTrovata is reset.
  EXPECT_FALSE(CercaFraseGriglia(false, griglia, 1, 10));
  EXPECT_EQ(griglia.currentRow(), 11);
  EXPECT_EQ(CellaTrovata, Cella{});
}

TEST_F(FinestreCondiviseTest, TableWindowReadsPicksAndSavesItsFile) {
  const QString file = PercorsoConEstensione(CartellaArchivi(), QStringLiteral("Colori"), QStringLiteral("tab"));
  // The line without a bar is a comment and goes into the third column of the row above it. The
  // extra field "in più" is not kept when the table is saved.
  Scrivi(file, "ROSSO|R01|in più|\r\nun commento\r\nVERDE|\r\n\r\n");
  platform::Griglia* chiamante = platform::CreaGriglia(nullptr, "Chiamante", 3, 3, 1);
  ImpostaCella(*chiamante, 1, 0, QStringLiteral("Colore*"));
  ImpostaCella(*chiamante, 2, 0, QStringLiteral("Codice"));
  ImpostaCella(*chiamante, 1, 1, QStringLiteral("vecchio"));
  ImpostaCella(*chiamante, 2, 1, QStringLiteral("X"));
  chiamante->setCurrentCell(1, 1);
  Gestisci("TFormTabGlo", [](QDialog& d) {
    auto* t = static_cast<TFormTabGlo*>(&d);
    platform::Griglia& g = *t->StringGrid1;
    EXPECT_EQ(TestoCella(g, 0, 0), QStringLiteral("Colore"));
    EXPECT_EQ(TestoCella(g, 2, 0), QStringLiteral("Commento"));
    EXPECT_EQ(TestoCella(g, 1, 1), QStringLiteral("R01"));
    EXPECT_EQ(TestoCella(g, 2, 1), QStringLiteral("un commento"));
    // The filter brings VERDE up to row 1. After the click on BitBtn_Modifica it is edited in row
    // 2, its place in the full table.
    t->Edit_Filtro->setText(QStringLiteral("ver"));
    EXPECT_EQ(TestoCella(g, 0, 1), QStringLiteral("VERDE"));
    Clicca(d, QStringLiteral("BitBtn_Modifica"));
    ImpostaCella(g, 1, 2, QStringLiteral("V|02"));
    g.setCurrentCell(2, 0);
    Clicca(d, QStringLiteral("BitBtn_OK"));
  });
  bool aggiungi = true;
  EXPECT_TRUE(TabellaGlobale(*chiamante, aggiungi, QStringLiteral("Colori"), QStringLiteral("Colori"), 1, 2, 1,
                             true, false, false));
  EXPECT_EQ(TestoCella(*chiamante, 1, 1), QStringLiteral("VERDE"));
  // The caller receives the code as typed, but the file gets "V 02", because the bar separates
  // fields there and would split the code in two.
  EXPECT_EQ(TestoCella(*chiamante, 2, 1), QStringLiteral("V|02"));
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(file, righe));
  EXPECT_EQ(righe, (QStringList{QStringLiteral("ROSSO|R01|"), QStringLiteral("un commento"),
                                QStringLiteral("VERDE|V 02|"), QString()}));
  // The file name ".x" is refused, so the function returns false and no window needs a handler.
  EXPECT_FALSE(TabellaGlobale(*chiamante, aggiungi, QString(), QStringLiteral(".x"), 1, 2, 1, true, false, false));
  // The grid was created without a parent, so the test owns it.
  delete chiamante;
}

TEST(LarghezzeColonne, FittingStretchingAndShrinking) {
  // Builds the measurements from a table of texts, with row 0 as the heading. Each character
  // counts 10 pixels, so the expected widths can be worked out by hand.
  const auto griglia = [](std::vector<QStringList> celle, int client) {
    MisuraColonne m;
    m.colonne = int(celle[0].size());
    m.righe = int(celle.size());
    m.larghezzaClient = client;
    m.testo = [celle](int c, int r) { return celle[size_t(r)].value(c); };
    m.larghezzaTesto = [](const QString& t) { return int(t.size()) * 10; };
    return m;
  };
  // This global enlarges the table font, so it is set to zero to keep the widths predictable.
  AumentoCarattereTabelle = 0;
  // Empty data rows: only row 0 measured; an empty column gets 3 from column 0.
  auto m = griglia({{"", "ab", "abcd"}, {"", "", ""}, {"", "", ""}}, 1000);
  auto l = CalcolaLarghezzeColonne(m, {0, 0, 0}, 0, -1, 1, -1, -1, 0, false);
  // The columns measure 3, 23 and 43. With one pixel each for the lines and 6 more they need 78,
  // so stretching to 1000 gives the first 3 * 1000 / 78, which rounds to 38.
  EXPECT_EQ(l[0], int(std::lround(3 * 1000.0 / (3 + 1 + 23 + 1 + 43 + 1 + 6))));
  // A text wider than 80 % of the client width is cut to that.
  m = griglia({{"x", QString(200, u'a')}}, 500);
  l = CalcolaLarghezzeColonne(m, {0, 0}, 1, -1, 0, -1, 0, 0, false);
  EXPECT_LE(l[1], 500);
  // Fill with one column more than twice as wide as any other: only it gives up space.
  m = griglia({{"aa", "bb", QString(150, u'c'), QString(35, u'd')}}, 1000);
  l = CalcolaLarghezzeColonne(m, {0, 0, 0, 0}, 0, -1, 0, -1, 3, 0, true);
  // The third column would need 1503 and is cut to 800. The total with lines is 1203, which is 203
  // too many, so it drops to 596 while the others keep their widths.
  EXPECT_EQ(l, (std::vector<int>{23, 23, 800 + 1000 - (24 + 24 + 801 + 354) - 1, 353}));
}

TEST_F(FinestreCondiviseTest, SavedColumnWidthsLoadAndTheirChecks) {
  platform::Griglia griglia;
  griglia.setColumnCount(3);
  griglia.setRowCount(2);
  griglia.resize(600, 300);
  griglia.show();
  for (int c = 0; c < 3; ++c) griglia.ImpostaLarghezzaColonna(c, 40 + c);
  SaveColStringGrid(griglia, QStringLiteral("Prova"));
  EXPECT_EQ(MarcaColonne(griglia), 1);
  // Changes one width after saving, so that the 41 found below must come from the file.
  griglia.ImpostaLarghezzaColonna(1, 99);
  EXPECT_TRUE(LoadColStringGrid(griglia, QStringLiteral("Prova")));
  EXPECT_EQ(griglia.LarghezzaColonna(1), 41);
  // A width of 2 is too small for LoadColStringGrid, which returns false and sets the column to
  // 30. LoadColJvSg accepts the same file and applies the 2.
  ASSERT_TRUE(platform::SalvaRigheTesto(PercorsoFileColonne(QStringLiteral("Prova")),
                                        {QStringLiteral("50"), QStringLiteral("2"), QStringLiteral("60")}));
  EXPECT_FALSE(LoadColStringGrid(griglia, QStringLiteral("Prova")));
  EXPECT_EQ(griglia.LarghezzaColonna(1), 30);
  EXPECT_EQ(MarcaColonne(griglia), 2);
  EXPECT_TRUE(LoadColJvSg(griglia, QStringLiteral("Prova")));
  EXPECT_EQ(griglia.LarghezzaColonna(1), 2);
  TerzaDimensioneOk = true;
  EXPECT_TRUE(PercorsoFileColonne(QStringLiteral("Prova")).contains(QStringLiteral("LCP_Prova")));
  // Put back at once, as the flag changes the file name: the deletion below must reach the file
  // saved without it.
  TerzaDimensioneOk = false;
  CancellaColStringGrid(griglia, QStringLiteral("Prova"));
  EXPECT_FALSE(platform::EsisteFile(PercorsoFileColonne(QStringLiteral("Prova"))));
}

TEST_F(FinestreCondiviseTest, BarcodesPicturesAndProgramsOfTheInstallation) {
  EXPECT_EQ(CodiceSimbologiaZint(0), QStringLiteral("58"));
  // Numbers 0 and 13 share one code, while 12 still has a name of its own.
  EXPECT_EQ(CodiceSimbologiaZint(13), QStringLiteral("58"));
  EXPECT_EQ(CodiceSimbologiaZint(1), QStringLiteral("71"));
  EXPECT_EQ(NomeSimbologiaZint(12), QStringLiteral("MicroPDF417 - PDF"));
  QString errore;
  const QImage qr = ImmagineCodiceBarre(QStringLiteral("FT 2024/15"), 0, errore);
  EXPECT_FALSE(qr.isNull()) << errore.toStdString();
  EXPECT_TRUE(ImmagineCodiceBarre(QString(), 3, errore).isNull());
  EXPECT_EQ(errore, QStringLiteral("Attenzione immagine QR Code vuota"));

  QImage figura(4, 4, QImage::Format_RGB32);
  figura.fill(Qt::red);
  // The mixed case of the extension checks that the format is recognised whatever its spelling.
  const QString jpeg = Percorso(QStringLiteral("Altri/foto.JpEg"));
  ASSERT_TRUE(figura.save(jpeg, "JPEG"));
  const QString bmp = ImmagineBmp(jpeg, &errore);
  EXPECT_TRUE(bmp.endsWith(QStringLiteral("Tmp.bmp")));
  EXPECT_FALSE(QImage(bmp).isNull());
  const QString gif = Percorso(QStringLiteral("Altri/logo.gif"));
  // The GIF does not exist, and its path still comes back unchanged, so this type is passed on
  // without being opened.
  EXPECT_EQ(ImmagineBmp(gif, &errore), gif);
  // A picture extension on plain text: the conversion must give an empty path and explain why in
  // errore.
  Scrivi(Percorso(QStringLiteral("Altri/falso.png")), "non sono un'immagine");
  EXPECT_TRUE(ImmagineBmp(Percorso(QStringLiteral("Altri/falso.png")), &errore).isEmpty());
  EXPECT_TRUE(errore.contains(QStringLiteral("non contiene un'immagine valida"))) << errore.toStdString();

  // The caller keeps this state between the two calls; the first one turns it from 0 to 1.
  int stato = 0;
  const QString derivato = Percorso(QStringLiteral("Dati/derivato.dat"));
  EXPECT_TRUE(ControllaDataFileSuPgm(derivato, stato));  // missing: nothing to rebuild
  EXPECT_EQ(stato, 1);
  Scrivi(derivato, "x");
  EXPECT_FALSE(ControllaDataFileSuPgm(derivato, stato));  // the state is not looked at again
  // 32 hexadecimal digits and 4 hyphens, without braces.
  EXPECT_EQ(NuovoGuidTesto().size(), 36);
  SistemaXpOk = true;
  EXPECT_EQ(EstensioneAggiornamento(), QStringLiteral("_vp.exe"));
  SistemaXpOk = false;

  // An executable linked from a document runs only after the question; refused, nothing runs.
  porta().Rispondi(2);
  EXPECT_FALSE(ApriCollegamento(QUrl::fromLocalFile(Percorso(QStringLiteral("Altri/setup.exe")))));
  // The one message of the whole test, so the failures above were reported through errore and not
  // in a window.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.startsWith(QStringLiteral("Il collegamento avvia un programma")));
}

TEST(RisorsePrenotazione, NamesHolidaysAndDefaultColours) {
  NomiRisorsePrenotazione[1] = QStringLiteral("Sala A");
  FerieRisorsePrenotazione[5] = QStringLiteral("01/08/2024");
  EXPECT_EQ(NomeRisorsaPrenotazione(1), QStringLiteral("Sala A"));
  EXPECT_EQ(FerieRisorsaPrenotazione(5), QStringLiteral("01/08/2024"));
  // Numbers outside the table, 0 for names and 6 for holidays, give an empty text and do not read
  // beyond it.
  EXPECT_TRUE(NomeRisorsaPrenotazione(0).isEmpty());
  EXPECT_TRUE(FerieRisorsaPrenotazione(6).isEmpty());
  // Zero counts as not set and receives the default colour, while the 255 below is a choice
  // already made and must stay.
  ColoreFerie = 0;
  ColorePrenotazioni = 255;
  ColoriPrenotazioniDefault();
  EXPECT_EQ(ColoreFerie, 15327181);
  EXPECT_EQ(ColorePrenotazioni, 255);
}

}  // namespace
}  // namespace qo
