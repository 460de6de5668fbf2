// The letters from a fresh data folder: the letters window lists the binder's models, merges
// one for the current customer, prints it to PDF and counts the progressive number up; the
// editor's letter and model saving, the mail hand-over, a damaged model, the questions window
// and the free-document editor.

#include "office/letters/letters_window.h"
#include "../../registry/standard_registries_fixture.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "office/letters/letter_editor_window.h"
#include "office/letters/letter_merge.h"
#include "office/letters/letter_questions_window.h"
#include "office/letters/paragraph_window.h"
#include "office/mail/mail_window.h"
#include "office/office_windows.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "platform/rtf_codec.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QAction>
#include <QDate>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextEdit>

#include <QDir>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

// Fixture for the letter tests: two customers are in the archive, Rossi Mario first and Bianchi
// Srl second, and the working date is fixed. The windows are driven by handlers stored in
// porta().gestori under the dialog's name. A handler runs while the call that opened the dialog is
// still in progress, so handlers, answers and file choices must be in place before that call.
class LettereTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    // The date is set before ImpostaDataLavoro so that the letters window proposes 09/03/2026 on
    // whatever day the tests run.
    DataPcOk = false;
    DataRiferimento = QDateInDateTime(QDate(2026, 3, 9));
    ImpostaDataLavoro();
    Aggiungi(ArchivioClienti, {{1, "Rossi Mario"}, {3, "Via Po 2"}});
    Aggiungi(ArchivioClienti, {{1, "Bianchi Srl"}, {3, "Corso Francia 5"}});
    // The tests follow PE and Psucc without checking them. A fatal failure in SetUp keeps
    // googletest from running the test body, so an empty list stops here instead of being
    // dereferenced.
    ASSERT_TRUE(ControllaArchivioEsiste(AClienti7));
    ASSERT_NE(ArchivioClienti->PE, nullptr);
  }

  // A model file in the archives folder with one paragraph per line.
  QString Modello(const QString& nome, const QString& testo) {
    QTextDocument d;
    d.setPlainText(testo);
    const QString p = DirArchivi + u'/' + nome;
    EXPECT_TRUE(platform::SalvaFileRtf(p, d));
    return p;
  }
  // Reads a printed PDF back by running pdftotext, whose last argument "-" sends the text to
  // standard output. The tool must be installed, so a test calling this checks for it first.
  static QString TestoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // False both when the process can't start and when it takes longer than 30 seconds; the test
    // then goes on with whatever output there is.
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  // The print dialog answered with a PDF file.
  void StampaInPdf(const QString& pdf) {
    // The path is captured by value because the handler runs at print time, long after this method
    // has returned. The cast relies on the name PrintDialog1 being used for a QPrintDialog.
    porta().gestori[QStringLiteral("PrintDialog1")] = [pdf](QDialog& d) {
      auto& dialogo = static_cast<QPrintDialog&>(d);
      dialogo.printer()->setOutputFormat(QPrinter::PdfFormat);
      dialogo.printer()->setOutputFileName(pdf);
      d.done(QDialog::Accepted);  // accept() would apply the dialog's own printer choice
    };
  }
};

// Two dialogs are nested here: the click on the preview button in the letters window opens the
// editor, whose handler prints and closes, and only then does the first handler continue.
TEST_F(LettereTest, DallaFinestraLettereUnaLetteraUnitaStampataInPdf) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) non installato";
  // Three paragraphs with four keys: 201 becomes the customer's name, 203 the address, 403 the
  // date typed in the window and 402 the progressive number.
  Modello(QStringLiteral("sollecito pagamento.mlc"),
          QStringLiteral(
              "Spett. {{201*}}\n{{203*}}\nTorino, {{403*Data}} prot. {{402*Numero_Progressivo}}"));
  // A model of binder B, there to prove that the list for binder A leaves it out.
  Modello(QStringLiteral("altro.m1c"), QStringLiteral("binder B"));
  ArchivioClienti->PElemtr = ArchivioClienti->PE;
  const QString pdf = DirDati + QStringLiteral("/lettera.pdf");
  StampaInPdf(pdf);
  // Starts at a value the window can't be expected to show, so the check for 1 also fails if the
  // handler never runs.
  int progressivo = -1;
  porta().gestori[QStringLiteral("FormWriteDoc")] = [&](QDialog& d) {
    EXPECT_EQ(test::DifettiAdattamento(d), QStringList());
    auto* lista = Controllo<QListWidget>(d, QStringLiteral("ListBoxModelli"));
    // An ASSERT inside a handler leaves only the lambda; the test itself goes on with its later
    // checks. Two rows are expected: the entry for a new model and the one model of binder A.
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->item(0)->text(), QStringLiteral("<< Nuovo Modello >>"));
    EXPECT_EQ(lista->item(1)->text(), QStringLiteral("Sollecito Pagamento"));
    EXPECT_EQ(Controllo<QGroupBox>(d, QStringLiteral("GroupBoxModelli"))->title(),
              QStringLiteral(" Modelli raccoglitore A "));
    // With no model selected there is nothing to preview, and the edit button offers to create a
    // model instead. Selecting row 1 below switches its caption.
    EXPECT_FALSE(Controllo<QPushButton>(d, QStringLiteral("BitBtnAnteprima"))->isEnabled());
    EXPECT_EQ(Controllo<QPushButton>(d, QStringLiteral("BitBtnModifica"))->text(),
              QStringLiteral("Nuovo Modello"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("EditData"))->text(),
              QStringLiteral("09/03/2026"));
    lista->setCurrentRow(1);
    EXPECT_EQ(Controllo<QPushButton>(d, QStringLiteral("BitBtnModifica"))->text(),
              QStringLiteral("Modifica Modello"));
    // Differs from the proposed 09/03/2026, so the merged letter shows that the typed date is used
    // and not the working date.
    test::Scrivi(d, QStringLiteral("EditData"), QStringLiteral("20/03/2026"));
    // Queued before the click because the question comes up while the click is still running, when
    // the editor's handler calls Chiudi.
    porta().Rispondi(2);  // "Salvare le modifiche": no, the letter is printed
    Clicca(d, QStringLiteral("BitBtnAnteprima"));
    // Read after the click has returned, when the letter has been printed and the editor closed,
    // so it holds the number already counted up.
    progressivo = Controllo<QSpinBox>(d, QStringLiteral("SpinEditProgressivo"))->value();
    d.reject();
  };
  porta().gestori[QStringLiteral("EditorMainForm")] = [&](QDialog& d) {
    auto& editor = static_cast<TEditorMainForm&>(d);
    EXPECT_EQ(test::DifettiAdattamento(d), QStringList());
    // A merged letter has no file name of its own, so saving it can't silently overwrite the model
    // it came from.
    EXPECT_EQ(editor.NomeFile(), QStringLiteral("SenzaNome"));
    // Nothing follows "prot. " at this point, although the spin box reads 1 once the letter has
    // been printed.
    EXPECT_EQ(editor.TestoSemplice(),
              QStringLiteral("Spett. Rossi Mario\nVia Po 2\nTorino, 20/03/2026 prot. "));
    EXPECT_TRUE(editor.Stampa());
    editor.Chiudi(false);
  };
  ApriLettereDocumenti(ArchivioClienti, true, false, false, false, true);
  EXPECT_EQ(progressivo, 1);
  // The window works on the current element of the archive and must leave it where it was.
  EXPECT_EQ(ArchivioClienti->PElemtr, ArchivioClienti->PE);
  const QString testo = TestoPdf(pdf);
  // Only fragments are compared, because the spacing and line breaks pdftotext produces depend on
  // the page layout.
  EXPECT_TRUE(testo.contains(QStringLiteral("Spett. Rossi Mario"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("Torino, 20/03/2026 prot."))) << testo.toStdString();
  // The binder is remembered for the next opening.
  EXPECT_EQ(RaccoglitoreLettere, 0);
}

// The archives folder of a new company is kept relative to the data folder (".Archivi/"):
// the models are listed there, not in a folder of that name under the program's current
// folder.
TEST_F(LettereTest, IModelliDiUnaCartellaArchiviRelativaStannoNellaCartellaDati) {
  DirArchivi = QStringLiteral(".Archivi/");
  // CartellaArchivi turns the relative setting into an absolute path; DirArchivi itself keeps the
  // short form.
  const QString cartella = CartellaArchivi();
  ASSERT_TRUE(QDir(cartella).isAbsolute()) << cartella.toStdString();
  ASSERT_TRUE(QDir().mkpath(cartella));
  QTextDocument d;
  d.setPlainText(QStringLiteral("Spett. {{201*}}"));
  // Written through the resolved folder and not with Modello, which joins the name to DirArchivi
  // as it stands and would end up under the current folder.
  ASSERT_TRUE(platform::SalvaFileRtf(QDir(cartella).filePath(QStringLiteral("avviso.mlc")), d));
  // Filled by the handler and compared after the window has closed, so a window that never opened
  // fails the test with an empty list.
  QStringList modelli;
  porta().gestori[QStringLiteral("FormWriteDoc")] = [&](QDialog& f) {
    auto* lista = Controllo<QListWidget>(f, QStringLiteral("ListBoxModelli"));
    for (int i = 0; i < lista->count(); ++i) modelli << lista->item(i)->text();
    f.reject();
  };
  ApriLettereDocumenti(ArchivioClienti, true, false, false, false, true);
  EXPECT_EQ(modelli,
            (QStringList{QStringLiteral("<< Nuovo Modello >>"), QStringLiteral("Avviso")}));
}

// The model has no 402 key. The letter data start with number 4, and after a successful print the
// number must still be 4, whereas the first test shows it rising when the key is present.
TEST_F(LettereTest, SenzaIlProgressivoLaStampaNonLoAumenta) {
  const QString m = Modello(QStringLiteral("breve.mlc"), QStringLiteral("Caro {{201*}}"));
  StampaInPdf(DirDati + QStringLiteral("/breve.pdf"));
  DatiLetteraCorrente = PreparaDatiLettera(ArchivioClienti, ArchivioClienti->PE, QString(), 4);
  porta().gestori[QStringLiteral("EditorMainForm")] = [&](QDialog& d) {
    auto& editor = static_cast<TEditorMainForm&>(d);
    EXPECT_TRUE(editor.Stampa());
    // Answers the question about unsaved changes that closing brings up; 2 means no.
    porta().Rispondi(2);
    editor.Chiudi(false);
  };
  EXPECT_TRUE(ApriEditorLettera(m, QString(), true, 0, false, false, false, false));
  EXPECT_EQ(DatiLetteraCorrente.progressivo, 4);
}

// No handler is registered for the editor: in mode 2 the merge runs without showing the dialog,
// and the result is read from the editor that stays reachable through EditorMainForm.
TEST_F(LettereTest, InModoMail2UnModelloDelRaccoglitoreBEUnitoSenzaMostrareNulla) {
  const QString m = Modello(QStringLiteral("auguri.m1c"), QStringLiteral("Auguri {{201*}}!"));
  DatiLetteraCorrente =
      PreparaDatiLettera(ArchivioClienti, ArchivioClienti->PE->Psucc, QString(), 0);
  EXPECT_TRUE(ApriEditorLettera(m, QString(), true, 2, false, false, false, false));
  EXPECT_EQ(TestoEditorLettere(), QStringLiteral("Auguri Bianchi Srl!"));
  // Saving asks for a new name instead of overwriting the model.
  EXPECT_EQ(EditorMainForm->NomeFile(), QStringLiteral("SenzaNome"));
  EXPECT_EQ(EditorMainForm->EstensionePredefinita(), QStringLiteral("rtf"));
  // The chosen name has no extension. The editor adds its default one, so "auguri bianchi" is
  // written as "auguri bianchi.rtf", and NomeFile takes the completed path.
  porta().fileScelti.push_back(DirArchivi + QStringLiteral("/auguri bianchi"));
  EXPECT_TRUE(EditorMainForm->Salva());
  EXPECT_EQ(EditorMainForm->NomeFile(), DirArchivi + QStringLiteral("/auguri bianchi.rtf"));
  QTextDocument riletto;
  ASSERT_TRUE(platform::CaricaFileRtf(DirArchivi + QStringLiteral("/auguri bianchi.rtf"), riletto));
  EXPECT_EQ(riletto.toPlainText(), QStringLiteral("Auguri Bianchi Srl!"));
  // The model is read again from disk to show that its key is still there unmerged after the
  // letter was saved.
  QTextDocument modello;
  ASSERT_TRUE(platform::CaricaFileRtf(m, modello));
  EXPECT_EQ(modello.toPlainText(), QStringLiteral("Auguri {{201*}}!"));
}

TEST_F(LettereTest, UnaLetteraSalvataConEstensioneDiModelloChiedeConferma) {
  DatiLetteraCorrente = PreparaDatiLettera(ArchivioClienti, ArchivioClienti->PE, QString(), 0);
  ApriEditorLettera(Modello(QStringLiteral("m.mlc"), QStringLiteral("{{201*}}")), QString(), true,
                    2, false, false, false, false);
  // m2c is the extension of binder C, while the letter came from a model of binder A: the question
  // is asked for another binder's extension too.
  const QString file = DirArchivi + QStringLiteral("/copia.m2c");
  porta().fileScelti.push_back(file);
  // Answer 2 refuses: SalvaConNome returns false and nothing is written. The same choice with
  // answer 1 goes through, so the file's existence depends on the answer alone.
  porta().Rispondi(2);
  EXPECT_FALSE(EditorMainForm->SalvaConNome(false));
  EXPECT_FALSE(QFile::exists(file));
  porta().fileScelti.push_back(file);
  porta().Rispondi(1);
  EXPECT_TRUE(EditorMainForm->SalvaConNome(false));
  EXPECT_TRUE(QFile::exists(file));
  // Counts exact matches among the texts shown, one for the refusal and one for the consent. The
  // count is taken again after the save as a model to show that it hasn't grown.
  EXPECT_EQ(porta().testiMostrati().count(QStringLiteral("Confermi scrittura Modello")), 2);
  // "Salva come Modello" does not ask; the name takes the binder's extension.
  porta().fileScelti.push_back(DirArchivi + QStringLiteral("/nuovo"));
  EXPECT_TRUE(EditorMainForm->SalvaConNome(true));
  EXPECT_TRUE(QFile::exists(DirArchivi + QStringLiteral("/nuovo.mlc")));
  EXPECT_EQ(porta().testiMostrati().count(QStringLiteral("Confermi scrittura Modello")), 2);
}

// A model that can only be read in part still gives a letter, together with one message that names
// the file.
TEST_F(LettereTest, UnModelloDanneggiatoDaUnMessaggioEResta) {
  const QString p = DirArchivi + QStringLiteral("/rotto.mlc");
  // The RTF is cut short: two groups are opened and neither is closed. The braces around 201 are
  // escaped, so they are text and close nothing.
  const QByteArray dati = QByteArrayLiteral("{\\rtf1\\ansi {\\b Caro \\{\\{201*\\}\\}");
  {
    // The inner scope closes the file, and so flushes it, before the editor opens the same path.
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
  }
  DatiLetteraCorrente = PreparaDatiLettera(ArchivioClienti, ArchivioClienti->PE, QString(), 0);
  ApriEditorLettera(p, QString(), true, 2, false, false, false, false);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(p)) << porta().messaggi[0].testo.toStdString();
  // What could be read is merged; the model file is as it was.
  EXPECT_EQ(TestoEditorLettere(), QStringLiteral("Caro Rossi Mario"));
  QFile f(p);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Compared byte by byte, since a rewrite by the codec could give the same text and still change
  // the file.
  EXPECT_EQ(f.readAll(), dati);
}

TEST_F(LettereTest, InviaPerEmailPassaIndirizzoETesto) {
  DatiLetteraCorrente = PreparaDatiLettera(ArchivioClienti, ArchivioClienti->PE, QString(), 0);
  // The second argument is the recipient's address. The editor keeps it until InviaEmail hands it
  // to the mail window's Edit_A field.
  ApriEditorLettera(Modello(QStringLiteral("m.mlc"), QStringLiteral("Caro {{201*}}")),
                    QStringLiteral("rossi@esempio.it"), true, 2, false, false, false, false);
  // Set only by the handler: without it the test would pass even if InviaEmail opened no window.
  bool vista = false;
  porta().gestori[QStringLiteral("TFormEmail")] = [&](QDialog& d) {
    vista = true;
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_A"))->text(),
              QStringLiteral("rossi@esempio.it"));
    d.reject();
  };
  EditorMainForm->InviaEmail();
  EXPECT_TRUE(vista);
}

// The index of a question is also its row in the grid, as row 0 holds the headings. Underscores in
// the stored question are shown as spaces, so "Numero_ordine" reads "Numero ordine".
TEST_F(LettereTest, LaFinestraDelleDomandeRaccoglieLeRisposte) {
  DomandeLettere[1] = QStringLiteral("Numero_ordine");
  DomandeLettere[3] = QStringLiteral("Targa");
  RisposteLettere[3] = QStringLiteral("vecchia");
  porta().gestori[QStringLiteral("FormWriDomande")] = [&](QDialog& d) {
    EXPECT_EQ(test::DifettiAdattamento(d), QStringList());
    auto* g = Controllo<platform::Griglia>(d, QStringLiteral("StringGrid1"));
    EXPECT_EQ(g->Cella(0, 0), QStringLiteral("Richiesta"));
    EXPECT_EQ(g->Cella(1, 0), QStringLiteral("Dato"));
    EXPECT_EQ(g->Cella(0, 1), QStringLiteral("Numero ordine"));
    EXPECT_EQ(g->Cella(1, 3), QStringLiteral("vecchia"));
    // The grid is emptied before the new answer is typed; in the other order the button would wipe
    // out "A-17" as well. The old answer to question 3 must be gone after OK.
    Clicca(d, QStringLiteral("BitBtnSvuota"));
    g->ImpostaCella(1, 1, QStringLiteral("A-17"));
    Clicca(d, QStringLiteral("BitBtnOk"));
  };
  EXPECT_TRUE(ChiediDomandeAggiuntive());
  EXPECT_EQ(RisposteLettere[1], QStringLiteral("A-17"));
  EXPECT_TRUE(RisposteLettere[3].isEmpty());
  // The height follows the number of questions between two limits. No questions give 132, three
  // give 520 + 66 - 440 + 26 = 172, and twenty with a last argument of 600 stop at 540, nine
  // tenths of it.
  EXPECT_EQ(AltezzaFinestraDomande(520, 440, 0, 800), 132);
  EXPECT_EQ(AltezzaFinestraDomande(520, 440, 3, 800), 520 + 66 - 440 + 26);
  EXPECT_EQ(AltezzaFinestraDomande(520, 440, 20, 600), 540);
}

TEST_F(LettereTest, LEditorDiTestiLiberiSenzaChiavi) {
  bool visto = false;
  porta().gestori[QStringLiteral("EditorMainForm")] = [&](QDialog& d) {
    visto = true;
    auto& editor = static_cast<TEditorMainForm&>(d);
    // The visibility is asked of the menu's action, because a QMenu itself counts as visible only
    // while it is popped up.
    EXPECT_FALSE(editor.MenuChiavi->menuAction()->isVisible());
    EXPECT_EQ(editor.NomeFile(), QStringLiteral("SenzaNome"));
    editor.Chiudi(false);
  };
  ApriEditorTesti(QStringLiteral("a@b.it"));  // the open dialog is cancelled
  EXPECT_TRUE(visto);
  // No file choice was queued, which the port treats as a cancelled dialog. The editor must have
  // asked once and then opened empty.
  EXPECT_EQ(porta().fileChiesti.size(), 1);
}

// Three customers are selected but only two letters come out, because the second one is closed
// with "Esci".
TEST_F(LettereTest, PiuElementiSelezionatiUnaLetteraPerOgnunoFinoAEsci) {
  Aggiungi(ArchivioClienti, {{1, "Verdi Luca"}});
  // The list is freed and built again after the third customer is added. Element pointers taken
  // before this point must not be used, so the loop below starts from the new PE.
  LiberaElementi(ArchivioClienti);
  ASSERT_TRUE(ControllaArchivioEsiste(AClienti7));
  Modello(QStringLiteral("circolare.m2c"), QStringLiteral("Per {{201*}}"));
  Modello(QStringLiteral("altro.mlc"), QStringLiteral("binder A"));
  for (ELEM* e = ArchivioClienti->PE; e; e = e->Psucc) e->ValidoSel = true;
  ArchivioClienti->PElemtr = ArchivioClienti->PE;
  QStringList lettere;
  porta().gestori[QStringLiteral("FormWriteDoc")] = [&](QDialog& d) {
    auto* raccoglitore =
        Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroupRaccoglitore"));
    // Binder C has to be chosen before the list is read, since circolare.m2c isn't listed under A.
    // The click refills the list and changes the title of the group.
    raccoglitore->Pulsante(2)->click();
    auto* lista = Controllo<QListWidget>(d, QStringLiteral("ListBoxModelli"));
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->item(1)->text(), QStringLiteral("Circolare"));
    EXPECT_EQ(Controllo<QGroupBox>(d, QStringLiteral("GroupBoxModelli"))->title(),
              QStringLiteral(" Modelli raccoglitore C "));
    auto* anteprima = Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroupAnteprima"));
    // The window offers one letter or one for the 3 selected elements. The second choice is
    // already active, with no click needed.
    ASSERT_EQ(anteprima->Conta(), 2);
    EXPECT_TRUE(anteprima->Voci()[0].startsWith(QStringLiteral("un solo ")));
    EXPECT_TRUE(anteprima->Voci()[1].startsWith(QStringLiteral("3 ")))
        << anteprima->Voci()[1].toStdString();
    EXPECT_EQ(anteprima->ItemIndex(), 1);
    lista->setCurrentRow(1);
    Clicca(d, QStringLiteral("BitBtnAnteprima"));
    d.reject();
  };
  porta().gestori[QStringLiteral("EditorMainForm")] = [&](QDialog& d) {
    auto& editor = static_cast<TEditorMainForm&>(d);
    // Appended before the size is tested below: the first letter gives size 1 and Chiudi(false),
    // which moves on to the next customer; the second gives size 2 and Chiudi(true), which ends
    // the series before Verdi Luca.
    lettere << editor.TestoSemplice();
    EXPECT_EQ(Controllo<QAction>(d, QStringLiteral("FileExitItem"))->text(),
              QStringLiteral("S&uccessivo"));
    porta().Rispondi(2);
    editor.Chiudi(lettere.size() == 2);  // "Esci" on the second letter
  };
  ApriLettereDocumenti(ArchivioClienti, true, false, false, false, false);
  EXPECT_EQ(lettere,
            (QStringList{QStringLiteral("Per Rossi Mario"), QStringLiteral("Per Bianchi Srl")}));
  // The binder picked in the window is kept as index 2, that is C, for the next opening.
  EXPECT_EQ(RaccoglitoreLettere, 2);
  EXPECT_EQ(ArchivioClienti->PElemtr, ArchivioClienti->PE);
}

// "Modelli" of the e-mail window: shown for a known element, it opens the letters on that element
// alone in mail-model mode; the chosen letter becomes the body, and the archive's current element
// and selection marks are as they were.
TEST_F(LettereTest, IModelliDellaFinestraEmailScrivonoIlCorpoDallaLettera) {
  Modello(QStringLiteral("saluto.mlc"), QStringLiteral("Buongiorno {{201*}}"));
  ELEM* primo = ArchivioClienti->PE;
  ELEM* secondo = primo->Psucc;
  // The current element and the selection mark are put on the first customer, while the mail
  // window is opened for the second. A letter addressed to Rossi Mario would show that the wrong
  // one was used, and a lost mark would show at the end.
  ArchivioClienti->PElemtr = primo;
  primo->ValidoSel = true;
  secondo->ValidoSel = false;
  QString corpo;
  bool visibile = false;
  QString suggerimento;
  porta().gestori[QStringLiteral("FormWriteDoc")] = [&](QDialog& d) {
    auto* lista = Controllo<QListWidget>(d, QStringLiteral("ListBoxModelli"));
    ASSERT_EQ(lista->count(), 2);
    lista->setCurrentRow(1);
    Clicca(d, QStringLiteral("BitBtnEmail"));
  };
  porta().gestori[QStringLiteral("TFormEmail")] = [&](QDialog& d) {
    auto* modelli = Controllo<QPushButton>(d, QStringLiteral("BitBtn_Modelli"));
    // isVisibleTo asks whether the button would show inside the dialog, so the result doesn't
    // depend on the dialog being on screen.
    visibile = modelli->isVisibleTo(&d);
    suggerimento = modelli->toolTip();
    // The click runs the letters window to its end, so the body can be read on the next line.
    modelli->click();
    corpo = Controllo<QTextEdit>(d, QStringLiteral("Memo_Corpo"))->toPlainText();
    d.reject();
  };
  ApriFinestraEmail(QString(), QString(), QString(), ArchivioClienti, secondo, 0, false, false,
                    QString(), QString(), QString(), QString());
  EXPECT_TRUE(visibile);
  EXPECT_EQ(suggerimento,
            QStringLiteral("Modelli di email parametrizzabili con i dati del Cliente"));
  EXPECT_EQ(corpo, QStringLiteral("Buongiorno Bianchi Srl"));
  // The mail window has taken the text over, so the flag must not stay set for a later reader.
  EXPECT_FALSE(TestoSceltoPerEmail);
  EXPECT_EQ(ArchivioClienti->PElemtr, primo);
  EXPECT_TRUE(primo->ValidoSel);
  EXPECT_FALSE(secondo->ValidoSel);

  // Without an element the button stays hidden.
  porta().gestori[QStringLiteral("TFormEmail")] = [&](QDialog& d) {
    visibile = Controllo<QPushButton>(d, QStringLiteral("BitBtn_Modelli"))->isVisibleTo(&d);
    d.reject();
  };
  // This overload passes neither an archive nor an element. visibile is still true from the first
  // half, so false at the end also proves that this handler ran.
  InviaTestoEmail(QStringLiteral("a@b.it"), QStringLiteral("x"));
  EXPECT_FALSE(visibile);
}

// First the letters window is used to pick a text for a mail, then to delete the same model, once
// refused and once confirmed.
TEST_F(LettereTest, SceltaDelTestoPerLEmailECancellazioneDelModello) {
  const QString m = Modello(QStringLiteral("risposta.mlc"), QStringLiteral("Gentile {{201*}}"));
  ArchivioClienti->PElemtr = ArchivioClienti->PE;
  porta().gestori[QStringLiteral("FormWriteDoc")] = [&](QDialog& d) {
    auto* lista = Controllo<QListWidget>(d, QStringLiteral("ListBoxModelli"));
    ASSERT_EQ(lista->count(), 2);
    lista->setCurrentRow(1);
    Clicca(d, QStringLiteral("BitBtnEmail"));
  };
  ApriLettereDocumenti(ArchivioClienti, false, false, false, true, true);
  // Here no mail window takes the text over, so the flag stays set and the merged letter waits in
  // the editor for the caller.
  EXPECT_TRUE(TestoSceltoPerEmail);
  EXPECT_EQ(TestoEditorLettere(), QStringLiteral("Gentile Rossi Mario"));

  porta().gestori[QStringLiteral("FormWriteDoc")] = [&](QDialog& d) {
    auto* lista = Controllo<QListWidget>(d, QStringLiteral("ListBoxModelli"));
    lista->setCurrentRow(1);
    porta().Rispondi(2);
    Clicca(d, QStringLiteral("BitBtnCancella"));
    EXPECT_EQ(lista->count(), 2);
    // The row is selected again so that the second attempt doesn't depend on the selection
    // surviving the refused one.
    lista->setCurrentRow(1);
    porta().Rispondi(1);
    Clicca(d, QStringLiteral("BitBtnCancella"));
    EXPECT_EQ(lista->count(), 1);
    d.reject();
  };
  ApriLettereDocumenti(ArchivioClienti, true, false, false, false, true);
  EXPECT_FALSE(QFile::exists(m));
  // The second opening ended without a text being chosen, so the flag set by the first one must
  // have been cleared.
  EXPECT_FALSE(TestoSceltoPerEmail);
  EXPECT_TRUE(porta().testiMostrati().last().contains(
      QStringLiteral("Confermi cancellazione del modello: Risposta")));
}

TEST_F(LettereTest, UnNuovoModelloConChiaviInseriteDalMenuESalvatoComeModello) {
  DatiLetteraCorrente = PreparaDatiLettera(ArchivioClienti, ArchivioClienti->PE, QString(), 0);
  // With true ValoreChiave gives the name of the field and not the customer's value; the menu item
  // of key 201 must carry the same name.
  const QString nomeCampo1 = ValoreChiave(201, true);
  ASSERT_FALSE(nomeCampo1.isEmpty());
  // Question 1 has no text yet, so choosing key 301 asks for one. The text then becomes the
  // caption of the menu item, and goes into the key with an underscore for the space.
  porta().gestori[QStringLiteral("InputQuery")] = [](QDialog& d) {
    auto& domanda = static_cast<QInputDialog&>(d);
    EXPECT_EQ(domanda.windowTitle(), QStringLiteral("Richieste aggiuntive"));
    EXPECT_EQ(domanda.labelText(), QStringLiteral("Domanda 1"));
    domanda.setTextValue(QStringLiteral("Numero ordine"));
    d.done(QDialog::Accepted);
  };
  porta().gestori[QStringLiteral("EditorMainForm")] = [&](QDialog& d) {
    auto& editor = static_cast<TEditorMainForm&>(d);
    EXPECT_EQ(test::DifettiAdattamento(d), QStringList());
    EXPECT_EQ(editor.MenuChiavi->title(), QStringLiteral("&Chiavi"));
    auto* voce201 = Controllo<QAction>(d, QStringLiteral("Chiave201"));
    EXPECT_EQ(voce201->text(), nomeCampo1);
    EXPECT_FALSE(Controllo<QAction>(d, QStringLiteral("Chiave408"))->isVisible());
    EXPECT_EQ(Controllo<QAction>(d, QStringLiteral("Chiave414"))->text(),
              QStringLiteral("Ass. Fornita"));
    // The keys are inserted one after the other, so the order of these two triggers is the order
    // in the expected text.
    Controllo<QAction>(d, QStringLiteral("Chiave401"))->trigger();
    Controllo<QAction>(d, QStringLiteral("Chiave301"))->trigger();
    EXPECT_EQ(Controllo<QAction>(d, QStringLiteral("Chiave301"))->text(),
              QStringLiteral("Numero ordine"));
    EXPECT_EQ(editor.TestoSemplice(), QStringLiteral("{{401*Data_Odierna}}{{301*Numero_ordine}}"));
    // In data insertion the item inserts the value.
    editor.CambiaInserimento();
    EXPECT_EQ(editor.MenuChiavi->title(), QStringLiteral("&Dati"));
    // The same menu item that stands for a key in the first mode now inserts "Rossi Mario", the
    // value from the letter data prepared at the start.
    voce201->trigger();
    EXPECT_EQ(editor.TestoSemplice(),
              QStringLiteral("{{401*Data_Odierna}}{{301*Numero_ordine}}Rossi Mario"));
    porta().fileScelti.push_back(DirArchivi + QStringLiteral("/ordine.rtf"));
    EXPECT_TRUE(editor.Salva());
    // The text has just been saved, so no answer is queued for the question about unsaved changes.
    editor.Chiudi(false);
  };
  // An empty model name opens the editor on a new model.
  EXPECT_TRUE(ApriEditorLettera(QString(), QString(), true, 0, false, false, true, true));
  // A new model takes the binder's extension in place of the one typed, without the model
  // question.
  QTextDocument d;
  ASSERT_TRUE(platform::CaricaFileRtf(DirArchivi + QStringLiteral("/ordine.mlc"), d));
  EXPECT_EQ(d.toPlainText(),
            QStringLiteral("{{401*Data_Odierna}}{{301*Numero_ordine}}Rossi Mario"));
  // The shown texts are joined into one string so that the word is found anywhere inside a
  // message, not only as a whole text.
  EXPECT_FALSE(porta().testiMostrati().join(u'|').contains(QStringLiteral("Modello")));
}

// Checks both directions: the window starts from the format it is given, and writes back only on
// OK.
TEST_F(LettereTest, IlParagrafoApplicaRientriEInterlineaMinima) {
  QTextBlockFormat f;
  f.setAlignment(Qt::AlignRight);
  f.setLeftMargin(10);
  porta().gestori[QStringLiteral("ParagraphFormatForm")] = [](QDialog& d) {
    EXPECT_EQ(test::DifettiAdattamento(d), QStringList());
    // The radio index follows the order of the choices: 1 is right and 2 is centred, as the two
    // alignment checks show.
    EXPECT_EQ(Controllo<platform::GruppoRadio>(d, QStringLiteral("Alignment"))->ItemIndex(), 1);
    EXPECT_EQ(Controllo<QDoubleSpinBox>(d, QStringLiteral("LeftIndent"))->value(), 10);
    // A negative first-line indent makes a hanging paragraph and must be accepted by the field,
    // not clipped to zero.
    Controllo<QDoubleSpinBox>(d, QStringLiteral("FirstIndent"))->setValue(-5);
    Controllo<QDoubleSpinBox>(d, QStringLiteral("LineSpacing"))->setValue(18);
    Controllo<platform::GruppoRadio>(d, QStringLiteral("Alignment"))->ImpostaItemIndex(2);
    Clicca(d, QStringLiteral("OKButton"));
  };
  ASSERT_TRUE(ApriParagrafo(f));
  EXPECT_EQ(f.textIndent(), -5);
  EXPECT_EQ(f.lineHeightType(), QTextBlockFormat::MinimumHeight);
  EXPECT_EQ(f.lineHeight(), 18);
  // The mask drops the vertical flags, which share the same value, so only the horizontal
  // alignment is compared.
  EXPECT_EQ(f.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  porta().gestori[QStringLiteral("ParagraphFormatForm")] = [](QDialog& d) {
    Controllo<QDoubleSpinBox>(d, QStringLiteral("LeftIndent"))->setValue(99);
    Clicca(d, QStringLiteral("CancelButton"));
  };
  EXPECT_FALSE(ApriParagrafo(f));
  // The 99 typed before Cancel must not reach the format, which keeps the margin of 10 it was
  // given.
  EXPECT_EQ(f.leftMargin(), 10);
}

TEST_F(LettereTest, UnSalvataggioFallitoLoDiceENonPerdeNulla) {
  DatiLetteraCorrente = PreparaDatiLettera(ArchivioClienti, ArchivioClienti->PE, QString(), 0);
  ApriEditorLettera(Modello(QStringLiteral("m.mlc"), QStringLiteral("Caro {{201*}}")), QString(),
                    true, 2, false, false, false, false);
  // A freshly merged letter already counts as modified. The check is here so that the same state
  // after the failed save means something.
  ASSERT_TRUE(EditorMainForm->Modificato());
  // The folder "manca" is never created, so the file can't be opened for writing.
  const QString file = DirDati + QStringLiteral("/manca/lettera.rtf");
  porta().fileScelti.push_back(file);
  EXPECT_FALSE(EditorMainForm->Salva());
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(file)) << porta().messaggi[0].testo.toStdString();
  // After the failure the letter must have no new name, still count as modified and keep its text,
  // so that it can be saved elsewhere.
  EXPECT_EQ(EditorMainForm->NomeFile(), QStringLiteral("SenzaNome"));
  EXPECT_TRUE(EditorMainForm->Modificato());
  EXPECT_EQ(TestoEditorLettere(), QStringLiteral("Caro Rossi Mario"));
}

}  // namespace
}  // namespace qo
