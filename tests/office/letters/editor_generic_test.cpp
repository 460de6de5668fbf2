// The letter editor's generic editing: the undo and redo captions named after the action,
// protected text refused to every change but the editor's own, hidden, protected,
// superscript, subscript and background colours kept through a save, find and replace,
// paste special, pictures and their properties, the font boxes, colour menus, bullets, the
// ruler's indent marks and a file dropped on the editor.

#include "foundation/globals.h"
#include "office/letters/letter_editor_ruler.h"
#include "office/letters/letter_editor_window.h"
#include "platform/external_programs.h"
#include "platform/rtf_codec.h"
#include "support/scripted_port.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QUrl>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

// Keys and clicks as the person gives them.
void EditorTasto(QWidget* w, int tasto, Qt::KeyboardModifiers modi = {},
                 const QString& testo = QString()) {
  // sendEvent delivers straight to the widget and returns once it has been handled, so a test can
  // check the text on the very next line without running an event loop. Press and release are both
  // sent, with the same key, modifiers and text.
  QKeyEvent premuto(QEvent::KeyPress, tasto, modi, testo);
  QApplication::sendEvent(w, &premuto);
  QKeyEvent rilasciato(QEvent::KeyRelease, tasto, modi, testo);
  QApplication::sendEvent(w, &rilasciato);
}
void EditorScrivi(QWidget* w, const QString& testo) {
  for (QChar c : testo) {
    // A letter is mapped from its capital onto the Qt key codes: 'c' becomes 'C', and Key_A plus 2
    // is Key_C. A blank, a digit or a punctuation mark uses its own character code, which Qt
    // shares for these keys. The text passed along with the key is what gets typed, so the case of
    // the letter comes from there and not from the key code.
    const int tasto = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
    EditorTasto(w, tasto, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
  }
}
void EditorMouse(QWidget* w, QEvent::Type tipo, const QPoint& punto) {
  // Qt separates the button that caused an event from the buttons held during it. A move has no
  // cause but keeps the left button held, which makes it a drag; a release is caused by the left
  // button and leaves nothing held. Swapping the two would make a drag look like plain hovering.
  QMouseEvent evento(tipo, QPointF(punto), w->mapToGlobal(QPointF(punto)),
                     tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                     tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                     Qt::NoModifier);
  QApplication::sendEvent(w, &evento);
}

// Gives a test its own editor window, in document mode and with an empty document, plus short ways
// to select text and read formats. Positions count from zero and lie between characters, so
// position 5 stands after the fifth character.
class EditorGenericoTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    // The environment is set up before the editor is built, and the mode is chosen before Nuovo
    // starts the empty document.
    AmbienteTest::SetUp();
    editor_ = std::make_unique<TEditorMainForm>();
    TEditorMainForm::Modi modi;
    modi.documento = true;
    editor_->ImpostaModi(modi, QString());
    editor_->Nuovo();
  }
  void TearDown() override {
    // The window is destroyed here, while the test environment still stands. Left to the member's
    // own destructor, it would go after the environment's TearDown.
    editor_.reset();
    AmbienteTest::TearDown();
  }

  QTextEdit& testo() { return *editor_->RichEdit1; }
  QAction* voce(const char* nome) { return editor_->findChild<QAction*>(QLatin1String(nome)); }
  // Selects the characters from da up to but not including a, with the anchor at da and the caret
  // at a. On "Caro cliente", Seleziona(0, 5) takes "Caro " with its blank. Equal positions leave a
  // bare caret, which is how Caret works.
  void Seleziona(int da, int a) {
    QTextCursor c = testo().textCursor();
    c.setPosition(da);
    c.setPosition(a, QTextCursor::KeepAnchor);
    testo().setTextCursor(c);
  }
  void Caret(int dove) { Seleziona(dove, dove); }
  // The character format of the character at a position.
  QTextCharFormat FormatoA(int posizione) {
    // A separate cursor is used, so reading a format leaves the editor's selection where the test
    // put it.
    QTextCursor c(testo().document());
    // A Qt cursor reports the format of the character before it, hence the step of one: to read
    // character 0 the cursor stands at position 1.
    c.setPosition(posizione + 1);
    return c.charFormat();
  }
  bool Protetto(int posizione) {
    // A format without the property reads as false, so ordinary text counts as unprotected.
    return FormatoA(posizione).boolProperty(platform::ProprietaProtettoRtf);
  }

  std::unique_ptr<TEditorMainForm> editor_;
};

// Follows the two captions through typing, deleting, cutting, pasting and formatting, then back
// through the undo steps. The text is compared as well as the caption, because a right name on a
// wrong step would otherwise pass.
TEST_F(EditorGenericoTest, AnnullaERipristinaNominanoLAzione) {
  QAction* annulla = voce("EditUndoItem");
  QAction* ripristina = voce("EditRedoItem");
  EXPECT_EQ(annulla->text(), QStringLiteral("&Annulla"));
  EXPECT_EQ(ripristina->text(), QStringLiteral("&Ripristina"));
  EXPECT_FALSE(annulla->isEnabled());

  EditorScrivi(&testo(), QStringLiteral("Caro cliente"));
  EXPECT_EQ(testo().toPlainText(), QStringLiteral("Caro cliente"));
  EXPECT_EQ(annulla->text(), QStringLiteral("&Annulla Digitazione"));
  EditorTasto(&testo(), Qt::Key_Backspace);
  EXPECT_EQ(annulla->text(), QStringLiteral("&Annulla Cancellazione"));
  // One undo brings back the deleted letter and leaves the twelve typed characters, so a deletion
  // after typing has to be a step of its own and not be joined to the typing.
  editor_->Annulla();
  EXPECT_EQ(testo().toPlainText(), QStringLiteral("Caro cliente"));
  EXPECT_EQ(annulla->text(), QStringLiteral("&Annulla Digitazione"));
  EXPECT_EQ(ripristina->text(), QStringLiteral("&Ripristina Cancellazione"));
  editor_->Ripristina();
  EXPECT_EQ(testo().toPlainText(), QStringLiteral("Caro client"));
  EXPECT_EQ(ripristina->text(), QStringLiteral("&Ripristina"));

  // The cut takes "Caro " with its trailing blank. Pasted at position 6, the end of "client", it
  // gives "clientCaro ", blank included.
  Seleziona(0, 5);
  EditorTasto(&testo(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(testo().toPlainText(), QStringLiteral("client"));
  EXPECT_EQ(annulla->text(), QStringLiteral("&Annulla Taglia"));
  Caret(6);
  editor_->Incolla();
  EXPECT_EQ(testo().toPlainText(), QStringLiteral("clientCaro "));
  EXPECT_EQ(annulla->text(), QStringLiteral("&Annulla Incolla"));
  Seleziona(0, 6);
  voce("BoldItem")->trigger();
  EXPECT_EQ(annulla->text(), QStringLiteral("&Annulla Formattazione"));
  // Three undos go back through formatting, paste and cut, in that order, and the redo caption
  // names the step just undone. The first changes no text; the second takes the pasted words out
  // again.
  editor_->Annulla();
  EXPECT_EQ(ripristina->text(), QStringLiteral("&Ripristina Formattazione"));
  editor_->Annulla();
  EXPECT_EQ(ripristina->text(), QStringLiteral("&Ripristina Incolla"));
  EXPECT_EQ(testo().toPlainText(), QStringLiteral("client"));
  editor_->Annulla();
  EXPECT_EQ(ripristina->text(), QStringLiteral("&Ripristina Taglia"));
  // A new action drops what could be redone.
  Caret(0);
  EditorScrivi(&testo(), QStringLiteral("A"));
  EXPECT_EQ(ripristina->text(), QStringLiteral("&Ripristina"));
  EXPECT_EQ(annulla->text(), QStringLiteral("&Annulla Digitazione"));

  // A new document starts with an empty history: the caption loses its action name and the entry
  // is disabled, although the steps before it could still have been undone.
  editor_->Nuovo();
  EXPECT_EQ(annulla->text(), QStringLiteral("&Annulla"));
  EXPECT_FALSE(annulla->isEnabled());
}

// In "Fisso libero" the first five characters are protected. The test tries to change them in
// several ways, then writes around them, and finally lifts the protection.
TEST_F(EditorGenericoTest, IlTestoProtettoCambiaSoloConLeOperazioniDellEditor) {
  EditorScrivi(&testo(), QStringLiteral("Fisso libero"));
  Seleziona(0, 5);
  voce("ProtectedItem")->trigger();
  // Both ends of the protected word are checked, characters 0 and 4, then the first letter of the
  // next word, to catch a range that is one too short or too long.
  EXPECT_TRUE(Protetto(0));
  EXPECT_TRUE(Protetto(4));
  EXPECT_FALSE(Protetto(6));
  const QString prima = testo().toPlainText();

  // Typing inside, deleting, cutting, pasting and formatting protected text are refused.
  Caret(2);
  EditorScrivi(&testo(), QStringLiteral("x"));
  // At position 3 there is protected text on both sides of the caret, so Backspace and Delete are
  // each faced with a protected character.
  Caret(3);
  EditorTasto(&testo(), Qt::Key_Backspace);
  EditorTasto(&testo(), Qt::Key_Delete);
  // This selection takes the last two protected letters and three free characters. A selection
  // that is protected in part is refused as a whole, so the free part stays too.
  Seleziona(3, 8);
  EditorTasto(&testo(), Qt::Key_X, Qt::ControlModifier);
  EditorScrivi(&testo(), QStringLiteral("y"));
  QApplication::clipboard()->setText(QStringLiteral("ZZ"));
  editor_->Incolla();
  editor_->IncollaComeTesto(true);
  voce("BoldItem")->trigger();
  editor_->ImpostaColore(Qt::red, false);
  EXPECT_EQ(testo().toPlainText(), prima);
  EXPECT_NE(FormatoA(3).fontWeight(), QFont::Bold);
  // One beep for each refused attempt: typing x, Backspace, Delete, the cut, typing y, the two
  // pastes, bold and the colour make nine. Adding an attempt above changes this number.
  EXPECT_EQ(porta().bip, 9);

  // Beside protected text the person writes freely, and what is typed is not protected.
  Caret(5);
  // The caret stands right after the last protected letter, where Qt would normally carry that
  // letter's format over to what is typed. The new character must not take the protection with it,
  // or the protected stretch would grow as the person writes.
  EditorScrivi(&testo(), QStringLiteral("!"));
  EXPECT_EQ(testo().toPlainText(), QStringLiteral("Fisso! libero"));
  EXPECT_FALSE(Protetto(5));
  Caret(0);
  EditorScrivi(&testo(), QStringLiteral(">"));
  EXPECT_EQ(testo().toPlainText(), QStringLiteral(">Fisso! libero"));
  EXPECT_FALSE(Protetto(0));
  // In ">Fisso! libero" the range from 7 to 14 is " libero", the blank included, and holds no
  // protected character, so bold is accepted. Character 9 is the i.
  Seleziona(7, 14);
  voce("BoldItem")->trigger();
  EXPECT_EQ(FormatoA(9).fontWeight(), QFont::Bold);

  // Replacing all leaves the protected occurrence as it is.
  editor_->SostituisciTutti(QStringLiteral("i"), QStringLiteral("I"), false);
  EXPECT_EQ(testo().toPlainText(), QStringLiteral(">Fisso! lIbero"));

  // Switching protection off is the editor's own change; then the text may change.
  Seleziona(1, 6);
  voce("ProtectedItem")->trigger();
  EXPECT_FALSE(Protetto(2));
  // Position 3 is inside the formerly protected word, after ">Fi", where the same kind of typing
  // was refused before.
  Caret(3);
  EditorScrivi(&testo(), QStringLiteral("x"));
  EXPECT_EQ(testo().toPlainText(), QStringLiteral(">Fixsso! lIbero"));
}

// Opens a hand-written RTF text, checks its attributes, saves the document, checks the control
// words in the file, then opens the copy and repeats the same checks. An attribute lost in reading
// fails in the first round, one lost in writing in the second.
TEST_F(EditorGenericoTest, AttributiSpecialiSopravvivonoASalvataggioERilettura) {
  // RTF gives font sizes in half points, so \fs30 is 15 points. Colours are numbered from the
  // table, whose empty first entry is number 0: number 1 is yellow and number 2 is blue. The blank
  // after a control word ends it and is not text, which is why the words run together in the
  // expected text.
  const QByteArray rtf =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green255\\blue0;"
      "\\red0\\green0\\blue255;}\r\n"
      "\\pard\\f0\\fs24 Caro {\\v\\fs30\\cf2 nascosto}{\\protect fisso} m{\\super 2} H{\\sub 2}O "
      "{\\highlight1 giallo}{\\cbpat2\\chcbpat2 blu}{\\disabled spento}\\par\r\n}";
  const QString file = Percorso(QStringLiteral("attributi.rtf"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(rtf), rtf.size());
  }
  // Shared by both rounds. An ASSERT inside it leaves the lambda and not the test, so the lines
  // after a call still run.
  const auto controlla = [&] {
    const QString t = testo().toPlainText();
    // The final \par closes the paragraph and leaves an empty one after it, seen here as the
    // newline at the end.
    ASSERT_EQ(t.toStdString(), "Caro nascostofisso m2 H2O giallobluspento\n");
    const QTextCharFormat nascosto = FormatoA(int(t.indexOf(QStringLiteral("nascosto"))));
    EXPECT_TRUE(nascosto.boolProperty(platform::ProprietaNascostoRtf));
    EXPECT_EQ(nascosto.foreground().color().alpha(), 0);  // not seen, not printed
    // Hidden text is shown with a transparent colour, so its own size and colour have to be read
    // through FormatoRealeRtf. They must come out as written in the file: 15 points and blue.
    const QTextCharFormat reale = platform::FormatoRealeRtf(nascosto);
    EXPECT_EQ(reale.fontPointSize(), 15.0);
    EXPECT_EQ(reale.foreground().color(), QColor(0, 0, 255));
    EXPECT_TRUE(Protetto(int(t.indexOf(QStringLiteral("fisso")))));
    EXPECT_FALSE(Protetto(int(t.indexOf(QStringLiteral("Caro")))));
    // The added 1 steps from the letter to the digit after it, since the 2 is the raised character
    // and the m is not.
    EXPECT_EQ(FormatoA(int(t.indexOf(QStringLiteral("m2")) + 1)).verticalAlignment(),
              QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(FormatoA(int(t.indexOf(QStringLiteral("H2O")) + 1)).verticalAlignment(),
              QTextCharFormat::AlignSubScript);
    EXPECT_EQ(FormatoA(int(t.indexOf(QStringLiteral("giallo")))).background().color(),
              QColor(255, 255, 0));
    EXPECT_EQ(FormatoA(int(t.indexOf(QStringLiteral("blu")))).background().color(),
              QColor(0, 0, 255));
    EXPECT_TRUE(FormatoA(int(t.indexOf(QStringLiteral("spento"))))
                    .boolProperty(platform::ProprietaDisabilitatoRtf));
  };
  EXPECT_TRUE(editor_->ApriFile(file));
  controlla();
  EXPECT_TRUE(voce("HiddenItem") != nullptr);

  const QString copia = Percorso(QStringLiteral("copia.rtf"));
  // The document is written directly by the RTF codec, without going through the editor's save
  // command.
  ASSERT_TRUE(platform::SalvaFileRtf(copia, *testo().document()));
  QFile scritto(copia);
  ASSERT_TRUE(scritto.open(QIODevice::ReadOnly));
  const QByteArray byte = scritto.readAll();
  // The bytes are searched as well, to show that the attributes are stored as RTF control words
  // and not just understood by the same codec on the way back.
  for (const char* parola : {"\\v", "\\protect", "\\super", "\\sub", "\\chcbpat", "\\disabled"})
    EXPECT_TRUE(byte.contains(parola)) << parola;
  EXPECT_TRUE(byte.contains("\\fs30")) << "the hidden text keeps its own size in the file";
  // The editor is emptied before the copy is opened, so the second round of checks can't be met by
  // text left from the first.
  editor_->Nuovo();
  EXPECT_TRUE(editor_->ApriFile(copia));
  controlla();
}

// Hiding and disabling change how text looks. The word is coloured red first, so that there is a
// colour to lose if the switch did not keep the original one.
TEST_F(EditorGenericoTest, NascostoEDisabledSiAttivanoESiTolgono) {
  EditorScrivi(&testo(), QStringLiteral("uno due"));
  Seleziona(4, 7);
  editor_->ImpostaColore(QColor(Qt::red), false);
  voce("HiddenItem")->trigger();
  EXPECT_TRUE(voce("HiddenItem")->isChecked());
  EXPECT_EQ(FormatoA(5).foreground().color().alpha(), 0);
  // The second trigger removes the hidden mark and puts red back in place of the transparent
  // colour. The selection is still the same, so both triggers act on "due".
  voce("HiddenItem")->trigger();
  EXPECT_FALSE(FormatoA(5).boolProperty(platform::ProprietaNascostoRtf));
  EXPECT_EQ(FormatoA(5).foreground().color(), QColor(Qt::red));
  voce("DisabledItem")->trigger();
  EXPECT_TRUE(FormatoA(5).boolProperty(platform::ProprietaDisabilitatoRtf));
  // The word's own colour is read through FormatoRealeRtf, as for hidden text, and has to remain
  // red while the word is disabled.
  EXPECT_EQ(platform::FormatoRealeRtf(FormatoA(5)).foreground().color(), QColor(Qt::red));
}

// Works the replace window from inside its handler, with one selected word, a capitalised match
// and a word that does not occur.
TEST_F(EditorGenericoTest, SostituisciDallaFinestraConLaSelezioneEIlMessaggio) {
  EditorScrivi(&testo(), QStringLiteral("gatto e Gatto e gatto"));
  Seleziona(0, 5);
  // The handler is stored under the dialog's name before the menu entry is triggered, because it
  // runs while the window is open. Its checks look at the editor's text between one click and the
  // next.
  porta().gestori[QStringLiteral("ReplaceDialog1")] = [&](QDialog& d) {
    // The search box starts with the selected text, so the person need not type it again.
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("EditTrova"))->text(),
              QStringLiteral("gatto"));
    test::Scrivi(d, QStringLiteral("EditSostituisci"), QStringLiteral("cane"));
    // One click replaces the selected "gatto" and selects the next match. That match is "Gatto",
    // which shows that case is ignored until the box is ticked.
    Clicca(d, QStringLiteral("BtnSostituisci"));  // the selection, then the next is found
    EXPECT_EQ(testo().toPlainText(), QStringLiteral("cane e Gatto e gatto"));
    EXPECT_EQ(testo().textCursor().selectedText(), QStringLiteral("Gatto"));
    // With case respected, "Gatto" no longer matches "gatto", so replacing all changes the last
    // word and leaves the middle one.
    Controllo<QCheckBox>(d, QStringLiteral("CheckMaiuscole"))->setChecked(true);
    Clicca(d, QStringLiteral("BtnSostituisciTutto"));
    EXPECT_EQ(testo().toPlainText(), QStringLiteral("cane e Gatto e cane"));
    // The missing word is looked for twice, by the replace-all button and by the find button. Each
    // gives its own message, which accounts for the two equal texts expected below.
    test::Scrivi(d, QStringLiteral("EditTrova"), QStringLiteral("topo"));
    Clicca(d, QStringLiteral("BtnSostituisciTutto"));
    Clicca(d, QStringLiteral("BtnTrova"));
    Clicca(d, QStringLiteral("BtnChiudi"));
  };
  voce("EditReplaceItem")->trigger();
  EXPECT_EQ(porta().testiMostrati(), QStringList({QStringLiteral("Text \"topo\" not found."),
                                                  QStringLiteral("Text \"topo\" not found.")}));
  EXPECT_EQ(voce("EditReplaceItem")->shortcut(), QKeySequence(QStringLiteral("Ctrl+H")));
  // The failed searches add no undo step: the caption still names the last replacement that
  // changed the text.
  EXPECT_EQ(voce("EditUndoItem")->text(), QStringLiteral("&Annulla Sostituzione"));
}

TEST_F(EditorGenericoTest, IncollaSpecialeTestoSempliceOFormattato) {
  // The clipboard takes ownership of this object in setMimeData, so the test doesn't delete it. It
  // carries the same word twice, as bold HTML and as plain text, so either choice in the window
  // has something to paste.
  auto* dati = new QMimeData;
  dati->setHtml(QStringLiteral("<b>forte</b>"));
  dati->setText(QStringLiteral("forte"));
  QApplication::clipboard()->setMimeData(dati);
  // The handler captures this flag by reference, so changing it between the two pastes makes the
  // same handler pick the other radio button.
  bool formattato = false;
  porta().gestori[QStringLiteral("PasteSpecialDialog")] = [&](QDialog& d) {
    EXPECT_TRUE(Controllo<QRadioButton>(d, QStringLiteral("RadioRtf"))->isEnabled());
    Controllo<QRadioButton>(d,
                            formattato ? QStringLiteral("RadioRtf") : QStringLiteral("RadioTesto"))
        ->setChecked(true);
    Clicca(d, QStringLiteral("OKBtn"));
  };
  editor_->IncollaSpeciale();
  EXPECT_EQ(testo().toPlainText(), QStringLiteral("forte"));
  EXPECT_NE(FormatoA(1).fontWeight(), QFont::Bold);
  formattato = true;
  editor_->IncollaSpeciale();
  EXPECT_EQ(testo().toPlainText(), QStringLiteral("forteforte"));
  // After two pastes the text is "forteforte": positions 0 to 4 come from the plain paste and 5 to
  // 9 from the formatted one. Character 7 is therefore in the bold copy, while character 1 was
  // checked in the plain one.
  EXPECT_EQ(FormatoA(7).fontWeight(), QFont::Bold);
  EXPECT_EQ(voce("EditUndoItem")->text(), QStringLiteral("&Annulla Incolla"));
}

// Inserts the same picture through two menu entries, with a text file refused in between, then
// asks for the properties and passes the document through RTF.
TEST_F(EditorGenericoTest, ImmagineOggettoEProprieta) {
  QImage figura(4, 3, QImage::Format_RGB32);
  figura.fill(Qt::green);
  const QString png = Percorso(QStringLiteral("logo.png"));
  ASSERT_TRUE(figura.save(png));
  const QString txt = Percorso(QStringLiteral("nota.txt"));
  {
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("testo");
  }
  EditorScrivi(&testo(), QStringLiteral("AB"));
  Caret(1);
  EXPECT_FALSE(voce("ObjectPropsItem")->isEnabled());
  // The file to choose is queued before the entry is triggered, since the choice is asked for
  // while the trigger runs.
  porta().fileScelti.push_back(png);
  voce("InsertImageItem")->trigger();
  // A picture takes up one character in a Qt document. Inserted between A and B, it is character
  // 1, and its format says that it is an image.
  EXPECT_TRUE(FormatoA(1).isImageFormat());
  porta().fileScelti.push_back(txt);
  voce("InsertObjectItem")->trigger();
  // The text file produces one message and no insertion. Had anything been put in for it, the
  // count of five characters below would be higher.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("non è un'immagine")));
  porta().fileScelti.push_back(png);
  voce("InsertObjectItem")->trigger();
  EXPECT_EQ(testo().document()->characterCount(), 5);  // A, two pictures, B, end of text
  // With the single character of a picture selected, the properties entry becomes available; with
  // a bare caret in plain text it was disabled.
  Seleziona(1, 2);
  EXPECT_TRUE(voce("ObjectPropsItem")->isEnabled());
  EXPECT_EQ(voce("ObjectPropsItem")->shortcut(), QKeySequence(QStringLiteral("Alt+Return")));
  voce("ObjectPropsItem")->trigger();
  // The last message is taken because the refusal of the text file came before it. The size is
  // that of the image made above, 4 by 3, both as shown and as stored.
  EXPECT_EQ(porta().testiMostrati().last(),
            QStringLiteral("Immagine di 4 x 3 pixel (originale 4 x 3)"));
  // Three files were asked for, in this order. The refused one counts too, since its window had
  // already been opened.
  EXPECT_EQ(porta().fileChiesti,
            QStringList({QStringLiteral("Inserisci Immagine"), QStringLiteral("Inserisci Oggetto"),
                         QStringLiteral("Inserisci Oggetto")}));
  // The picture is kept through a save.
  QTextDocument riletto;
  // Written and read back in memory, without a file. The same count of five means that both
  // pictures came through along with the two letters.
  ASSERT_TRUE(platform::LeggiRtf(platform::ScriviRtf(*testo().document()), riletto));
  EXPECT_EQ(riletto.characterCount(), 5);
}

// Goes through the font, colour, script and bullet controls on one short word, reading the result
// from the document's formats and not from the look of the window.
TEST_F(EditorGenericoTest, CaratteriColoriElencoEApici) {
  EditorScrivi(&testo(), QStringLiteral("rosso"));
  EXPECT_EQ(test::DifettiAdattamento(*editor_), QStringList());
  auto* colori = editor_->findChild<QMenu*>(QStringLiteral("ColorMenu"));
  auto* sfondi = editor_->findChild<QMenu*>(QStringLiteral("BackColorMenu"));
  ASSERT_TRUE(colori && sfondi);
  ASSERT_EQ(colori->actions().size(), 17);
  EXPECT_EQ(sfondi->actions().size(), 17);
  EXPECT_EQ(colori->actions().first()->text(), QStringLiteral("Automatic"));
  Seleziona(0, 5);
  // Colours are found by their caption, so the test does not depend on their place in the menu.
  // The first entry is the exception, and its caption was checked just above.
  for (QAction* a : colori->actions())
    if (a->text() == QStringLiteral("Rosso")) a->trigger();
  EXPECT_EQ(FormatoA(2).foreground().color(), QColor(255, 0, 0));
  colori->actions().first()->trigger();
  // Automatic removes the colour from the format; it does not paint the text black. The property
  // has to be gone, not merely changed.
  EXPECT_FALSE(FormatoA(2).hasProperty(QTextFormat::ForegroundBrush));
  for (QAction* a : sfondi->actions())
    if (a->text() == QStringLiteral("Giallo")) a->trigger();
  EXPECT_EQ(FormatoA(2).background().color(), QColor(255, 255, 0));

  editor_->ImpostaDimensioneCarattere(20);
  editor_->ImpostaNomeCarattere(QStringLiteral("Courier New"));
  // The selection is collapsed to a caret inside the word, so the size box has to show the format
  // found there.
  Caret(3);
  EXPECT_EQ(editor_->FontSize->currentText(), QStringLiteral("20"));
  EXPECT_EQ(FormatoA(2).fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));

  Seleziona(1, 2);
  // Raised and lowered share one setting, so choosing subscript replaces superscript. Choosing
  // subscript again returns the letter to the normal line.
  voce("SuperscriptItem")->trigger();
  EXPECT_EQ(FormatoA(1).verticalAlignment(), QTextCharFormat::AlignSuperScript);
  voce("SubscriptItem")->trigger();
  EXPECT_EQ(FormatoA(1).verticalAlignment(), QTextCharFormat::AlignSubScript);
  voce("SubscriptItem")->trigger();
  EXPECT_EQ(FormatoA(1).verticalAlignment(), QTextCharFormat::AlignNormal);

  // The entry works as a switch on the caret's paragraph: the first trigger puts it in a list and
  // ticks the entry, the second takes it out of the list.
  voce("BulletsItem")->trigger();
  EXPECT_NE(testo().textCursor().currentList(), nullptr);
  EXPECT_TRUE(voce("BulletsItem")->isChecked());
  voce("BulletsItem")->trigger();
  EXPECT_EQ(testo().textCursor().currentList(), nullptr);
}

// The ruler draws four thirds of a pixel for each unit of the document's margins. The test checks
// this in both directions, from margins to marks and from dragged marks to margins.
TEST_F(EditorGenericoTest, IlRighelloSpostaIRientriAQuattroTerzi) {
  EditorScrivi(&testo(), QStringLiteral("paragrafo"));
  QTextBlockFormat p;
  // The left margin of 30 is drawn at 30 * 4 / 3 = 40. The first line starts at 30 + 15 = 45,
  // which is drawn at 60. The text indent is relative to the left margin, while its mark shows the
  // sum of the two.
  p.setLeftMargin(30);
  p.setTextIndent(15);
  testo().textCursor().mergeBlockFormat(p);
  Caret(1);
  TRighelloEditor* righello = editor_->Ruler;
  const double m = TRighelloEditor::Margine;
  EXPECT_DOUBLE_EQ(righello->PosizioneSegno(TRighelloEditor::Sinistro), m + 40);
  EXPECT_DOUBLE_EQ(righello->PosizioneSegno(TRighelloEditor::PrimaRiga), m + 60);

  // The left mark moves the other lines; the first line stays where it was.
  righello->TrascinaSegno(TRighelloEditor::Sinistro, m + 80);
  QTextBlockFormat f = testo().textCursor().blockFormat();
  EXPECT_DOUBLE_EQ(f.leftMargin(), 60);
  EXPECT_DOUBLE_EQ(f.textIndent(), -15);
  // Position 100 is 75 units, and 75 less the left margin of 60 gives an indent of 15. The left
  // margin itself is not touched.
  righello->TrascinaSegno(TRighelloEditor::PrimaRiga, m + 100);
  f = testo().textCursor().blockFormat();
  EXPECT_DOUBLE_EQ(f.textIndent(), 15);
  const double larghezza = testo().viewport()->width();
  // The right margin is measured back from the right edge of the visible area. A mark placed 24
  // units before that edge gives a margin of 24. The comparison allows a tiny error, as the width
  // is multiplied and divided by fractions on the way.
  righello->TrascinaSegno(TRighelloEditor::Destro, m + (larghezza - 24) * 4 / 3);
  EXPECT_NEAR(testo().textCursor().blockFormat().rightMargin(), 24, 1e-9);
  EXPECT_EQ(voce("EditUndoItem")->text(), QStringLiteral("&Annulla Formattazione"));

  // With the mouse: the first-line mark hangs from the top.
  righello->resize(600, righello->height());
  const int x = qRound(righello->PosizioneSegno(TRighelloEditor::PrimaRiga));
  // The press is near the top edge, at height 2, where it catches the first-line mark. Dropped at
  // 40, the mark stands for 30 units, so with the left margin still at 60 the indent is 30 - 60 =
  // -30.
  EditorMouse(righello, QEvent::MouseButtonPress, QPoint(x, 2));
  EditorMouse(righello, QEvent::MouseMove, QPoint(qRound(m + 40), 2));
  EditorMouse(righello, QEvent::MouseButtonRelease, QPoint(qRound(m + 40), 2));
  EXPECT_DOUBLE_EQ(testo().textCursor().blockFormat().textIndent(), 30 - 60);
}

// Drops a saved file on an editor with unsaved text, answers no to the question, and checks that
// the file takes the place of the text, the name and the history.
TEST_F(EditorGenericoTest, UnFileTrascinatoChiedeDiSalvareEPoiSiApre) {
  QTextDocument d;
  d.setPlainText(QStringLiteral("dal disco"));
  const QString file = Percorso(QStringLiteral("trascinato.rtf"));
  ASSERT_TRUE(platform::SalvaFileRtf(file, d));
  EditorScrivi(&testo(), QStringLiteral("modificato"));
  ASSERT_TRUE(editor_->Modificato());
  EXPECT_TRUE(editor_->StatusBar->text().contains(QStringLiteral("Modificato")));
  // Columns count from one: after the ten letters of "modificato" the caret is in column 11.
  EXPECT_TRUE(editor_->StatusBar->text().startsWith(QStringLiteral("Line:   1  Col:  11")));

  QMimeData dati;
  dati.setUrls({QUrl::fromLocalFile(file)});
  // The answer is queued before the drop, because the question is asked while the drop is being
  // handled.
  porta().Rispondi(2);  // "Salvare le modifiche": no
  QDragEnterEvent entra(QPoint(5, 5), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
  // Drag and drop events go to the viewport, the part of a QTextEdit that lies under the pointer.
  // The entering drag has to be accepted, since Qt would not offer the drop otherwise.
  QApplication::sendEvent(testo().viewport(), &entra);
  EXPECT_TRUE(entra.isAccepted());
  QDropEvent rilascio(QPointF(5, 5), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(testo().viewport(), &rilascio);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo, QStringLiteral("Salvare le modifiche"));
  EXPECT_EQ(testo().toPlainText(), QStringLiteral("dal disco"));
  EXPECT_EQ(editor_->NomeFile(), file);
  // Once opened, the file counts as unmodified and has no steps to undo, so the abandoned text
  // can't be brought back by an undo.
  EXPECT_FALSE(editor_->Modificato());
  EXPECT_EQ(voce("EditUndoItem")->text(), QStringLiteral("&Annulla"));
}

TEST_F(EditorGenericoTest, UnClicSuUnCollegamentoLoApreConIlProgrammaAssociato) {
  QList<QUrl> aperti;
  // The opener is replaced with one that notes the address and reports success, so the test starts
  // no browser.
  platform::ImpostaApriConProgrammaAssociato([&](const QUrl& u) {
    aperti << u;
    return true;
  });
  testo().setHtml(QStringLiteral("<a href=\"https://esempio.it/\">sito</a>"));
  editor_->resize(800, 600);
  // The window is given a size and shown before the text position is asked for, so that the
  // coordinates come from a real layout.
  editor_->show();
  const QRect r = testo().cursorRect(QTextCursor(testo().document()));
  // The caret rectangle at position 0 marks the left edge of the word. Six pixels to its right, at
  // half its height, the point falls on the link.
  const QPoint punto(r.right() + 6, r.center().y());
  EditorMouse(testo().viewport(), QEvent::MouseButtonPress, punto);
  EditorMouse(testo().viewport(), QEvent::MouseButtonRelease, punto);
  // The list must hold exactly one address, so a click that opened the link on both press and
  // release would fail.
  EXPECT_EQ(aperti, QList<QUrl>({QUrl(QStringLiteral("https://esempio.it/"))}));
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// Needs no editor window: it reads a bulleted list with the codec alone and checks it again after
// writing it out and reading it back.
TEST(EditorRtfElenchi, PuntiElencoEAllineamentoDellUltimoParagrafoSopravvivono) {
  // As rich-text editors write a bullet list, closed by a right-aligned paragraph.
  const QByteArray rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}}\r\n"
      "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
      "\\fi-720\\li720 primo\\par\r\n"
      "{\\pntext\\f1\\'B7\\tab}secondo\\par\r\n"
      "\\pard\\qr Firma}";
  QTextDocument d;
  ASSERT_TRUE(platform::LeggiRtf(rtf, d));
  const auto controlla = [](const QTextDocument& doc) {
    ASSERT_EQ(doc.blockCount(), 3);
    EXPECT_EQ(doc.toPlainText().toStdString(), "primo\nsecondo\nFirma");
    const QTextBlock primo = doc.begin();
    ASSERT_NE(primo.textList(), nullptr);
    // Both items must belong to the same list object. Two lists of one item each would look alike
    // for bullets but would not be one list.
    EXPECT_EQ(primo.next().textList(), primo.textList());
    EXPECT_EQ(primo.next().next().textList(), nullptr);
    // The mask leaves the horizontal part of the alignment, so a vertical flag set beside it
    // doesn't disturb the comparison.
    EXPECT_EQ(primo.next().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
  };
  controlla(d);
  QTextDocument riletto;
  ASSERT_TRUE(platform::LeggiRtf(platform::ScriviRtf(d), riletto));
  controlla(riletto);
}

}  // namespace
}  // namespace qo
