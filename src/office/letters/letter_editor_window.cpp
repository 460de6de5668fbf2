/*
 * Runs the letter editor: a rich text box with menus, tool bar, ruler and status line, for writing
 * models with keys and merging them into letters. ApriEditorLettera sets the modes, prepares the
 * document, shows the window and reports how it was left. Typing, cutting, pasting, inserting and
 * character formatting first check for protected text, then name their undo step; signals from the
 * document keep the menu texts in line. One window serves one letter after another, so ImpostaModi
 * has to reset its state before PreparaDocumento loads anything.
 */
#include "office/letters/letter_editor_window.h"

#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "office/letters/letter_editor_replace.h"
#include "office/letters/letter_editor_ruler.h"
#include "office/letters/letter_merge.h"
#include "office/letters/letter_questions_window.h"
#include "office/letters/paragraph_window.h"
#include "office/mail/mail_window.h"
#include "platform/external_programs.h"
#include "platform/interaction_port.h"
#include "platform/rtf_codec.h"
#include "platform/window_helpers.h"
#include "registry/tables/file_helpers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDialog>
#include <QImageReader>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>

namespace qo {

// The single editor window, null until FinestraEditorLettere builds it. It survives being closed,
// so its text can still be read afterwards through TestoEditorLettere.
TEditorMainForm* EditorMainForm = nullptr;

namespace {

// Codes of the key menu in their groups.
struct GruppoChiavi {
  const char* titolo;  // submenu caption, none for items in the menu itself
  int da;
  int a;
};
// Both ends of a range are included: 301 to 320 makes twenty items. The first group has no
// caption, so its codes go straight into the key menu instead of a submenu.
constexpr GruppoChiavi GruppiChiavi[] = {
    {nullptr, 201, 299},      {"Domande", 301, 320}, {"Dati Vari", 401, 420},
    {"Altri Dati", 501, 560}, {"Studio", 801, 808},
};

// The 16 fixed colours of the colour menus, after "Automatic" (the colour of its own).
struct EditorColoreFisso {
  const char* nome;
  QRgb rgb;
};
// The values carry no alpha byte, which does no harm because QColor::fromRgb ignores alpha and
// gives opaque colours. The names are read as Latin-1, so keep them ASCII: an accented letter
// stored as UTF-8 would show as two characters.
constexpr EditorColoreFisso EditorColoriFissi[] = {
    {"Nero", 0x000000},      {"Marrone", 0x800000}, {"Verde", 0x008000},       {"Oliva", 0x808000},
    {"Blu Scuro", 0x000080}, {"Porpora", 0x800080}, {"Verde Acqua", 0x008080}, {"Grigio", 0x808080},
    {"Argento", 0xC0C0C0},   {"Rosso", 0xFF0000},   {"Lime", 0x00FF00},        {"Giallo", 0xFFFF00},
    {"Blu", 0x0000FF},       {"Fucsia", 0xFF00FF},  {"Azzurro", 0x00FFFF},     {"Bianco", 0xFFFFFF},
};

// The names of the undo steps shown by "&Annulla" and "&Ripristina".
const QString EditorAzioneDigitazione = QStringLiteral("Digitazione");
const QString EditorAzioneCancellazione = QStringLiteral("Cancellazione");
const QString EditorAzioneTaglia = QStringLiteral("Taglia");
const QString EditorAzioneIncolla = QStringLiteral("Incolla");
const QString EditorAzioneTrascinamento = QStringLiteral("Trascinamento");
const QString EditorAzioneFormato = QStringLiteral("Formattazione");
const QString EditorAzioneSostituisci = QStringLiteral("Sostituzione");
const QString EditorAzioneInserimento = QStringLiteral("Inserimento");

// The character format of the character at a position (none past a paragraph's text).
QTextCharFormat EditorFormatoA(const QTextDocument& documento, int posizione) {
  // The end of a paragraph belongs to the block but to no fragment. The empty format returned
  // there reads as unprotected and as no picture, and TestoProtetto and ImmagineSelezionata count
  // on that.
  const QTextBlock blocco = documento.findBlock(posizione);
  for (auto it = blocco.begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    if (f.isValid() && f.contains(posizione)) return f.charFormat();
  }
  return {};
}

// Adds the extension to a name without one, and swaps an existing one only when sostituisci is
// set. With "abc", "lettera" becomes "lettera.abc"; "lettera.rtf" stays as it is, or with
// sostituisci keeps its first 11 - 3 = 8 characters, "lettera.", and becomes "lettera.abc".
QString ConEstensione(const QString& file, const QString& estensione, bool sostituisci) {
  const QFileInfo info(file);
  if (info.suffix().isEmpty()) return file + u'.' + estensione;
  if (sostituisci) return file.left(file.size() - info.suffix().size()) + estensione;
  return file;
}

}  // namespace

TEditorMainForm::TEditorMainForm(QWidget* genitore)
    : FinestraModale(genitore, "EditorMainForm", QStringLiteral("Editor Testi")) {
  RichEdit1 = platform::CreaControllo<QTextEdit>(this, "RichEdit1");
  RichEdit1->setAcceptRichText(true);
  StatusBar = platform::CreaControllo<QLabel>(this, "StatusBar");
  Ruler = new TRighelloEditor(this);
  // The menus come before the tool bar, because CostruisciBarra looks up the menu actions by
  // object name and shares them. In the other order the bar would lack its format buttons.
  CostruisciMenu();
  CostruisciBarra();
  auto* layout = platform::LayoutFinestra(this, {ToolBar, Ruler, RichEdit1, StatusBar});
  layout->setMenuBar(findChild<QMenuBar*>(QStringLiteral("MainMenu")));
  setAcceptDrops(true);
  RichEdit1->setAcceptDrops(true);
  // Two filters are needed: key and input method events reach the text box itself, while mouse and
  // drag events reach its viewport. Both end in eventFilter.
  RichEdit1->installEventFilter(this);
  RichEdit1->viewport()->installEventFilter(this);
  // The editor's own menu in place of the control's: its commands check protected text.
  RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(RichEdit1, &QWidget::customContextMenuRequested, this, [this](const QPoint& punto) {
    // This is the same QMenu object as the menu bar's, so undo texts and enabled states are
    // already right here.
    menuModifica_->exec(RichEdit1->viewport()->mapToGlobal(punto));
  });
  connect(RichEdit1, &QTextEdit::cursorPositionChanged, this, &TEditorMainForm::AggiornaStato);
  connect(RichEdit1, &QTextEdit::cursorPositionChanged, this, &TEditorMainForm::AggiornaFormato);
  connect(RichEdit1, &QTextEdit::selectionChanged, this, &TEditorMainForm::AggiornaFormato);
  connect(RichEdit1, &QTextEdit::currentCharFormatChanged, this,
          [this](const QTextCharFormat&) { AggiornaFormato(); });
  // These connections belong to this one QTextDocument. Files are loaded into it and Nuovo clears
  // it in place; replacing it with setDocument would cut the undo names and the status line off
  // from the text.
  connect(RichEdit1->document(), &QTextDocument::modificationChanged, this,
          &TEditorMainForm::AggiornaStato);
  connect(RichEdit1->document(), &QTextDocument::undoCommandAdded, this,
          &TEditorMainForm::NuovoComandoAnnullabile);
  connect(RichEdit1->document(), &QTextDocument::contentsChanged, this,
          &TEditorMainForm::AggiornaAnnulla);
  connect(RichEdit1->document(), &QTextDocument::undoAvailable, this,
          &TEditorMainForm::AggiornaAnnulla);
  connect(RichEdit1->document(), &QTextDocument::redoAvailable, this,
          &TEditorMainForm::AggiornaAnnulla);
  // A dropped mark sets the paragraph's margins, and AggiornaFormato then sends the values back to
  // the ruler. The circle ends there, since the ruler emits only from TrascinaSegno and not when
  // it is given indents.
  connect(Ruler, &TRighelloEditor::RientriCambiati, this, &TEditorMainForm::ImpostaRientri);
  MantieniGeometria();
  resize(900, 640);
  AggiornaAnnulla();
  AggiornaFormato();
}

void TEditorMainForm::CostruisciMenu() {
  auto* barra = new QMenuBar(this);
  barra->setObjectName(QStringLiteral("MainMenu"));
  QMenu* file = barra->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("FileMenu"));
  // The question comes first: on cancel, or when the save fails, ChiediSalvataggio returns false
  // and the document stays open.
  platform::VoceMenu(file, "FileNewItem", QStringLiteral("&Nuovo"), "Ctrl+N", [this] {
    if (ChiediSalvataggio()) Nuovo();
  });
  platform::VoceMenu(file, "FileOpenItem", QStringLiteral("&Apri..."), "Ctrl+O",
                     [this] { ApriDialogo(false); });
  // Entries collected in vociModello_ make sense only for letters and models; ImpostaModi hides
  // them together when the editor works on a plain document.
  vociModello_ << platform::VoceMenu(file, "FileOpenModelItem", QStringLiteral("Apri come Modello"),
                                     "F4", [this] { ApriDialogo(true); });
  platform::VoceMenu(file, "FileSaveItem", QStringLiteral("&Salva"), "Ctrl+S", [this] { Salva(); });
  platform::VoceMenu(file, "FileSaveAsItem", QStringLiteral("Salva &con Nome..."), nullptr,
                     [this] { SalvaConNome(false); });
  vociModello_ << platform::VoceMenu(file, "FileSaveModelItem",
                                     QStringLiteral("Salva come Modello"), nullptr,
                                     [this] { SalvaConNome(true); });
  platform::VoceMenu(file, "FileSaveSelItem", QStringLiteral("Salva Selezionato..."), nullptr,
                     [this] { SalvaSelezionato(); });
  file->addSeparator();
  platform::VoceMenu(file, "FilePrintItem", QStringLiteral("Stampa"), "Ctrl+P",
                     [this] { Stampa(); });
  voceEmail_ = platform::VoceMenu(file, "InviaEmailItem", QStringLiteral("Invia per Email"), "F6",
                                  [this] { InviaEmail(); });
  file->addSeparator();
  voceChiudi_ = platform::VoceMenu(file, "FileExitItem", QStringLiteral("&Chiudi"), nullptr,
                                   [this] { Chiudi(false); });
  voceEsci_ = platform::VoceMenu(file, "EsciItem", QStringLiteral("Esci"), nullptr,
                                 [this] { Chiudi(true); });

  QMenu* modifica = barra->addMenu(QStringLiteral("&Modifica"));
  menuModifica_ = modifica;
  voceAnnulla_ = platform::VoceMenu(modifica, "EditUndoItem", QStringLiteral("&Annulla"), "Ctrl+Z",
                                    [this] { Annulla(); });
  voceRipristina_ = platform::VoceMenu(modifica, "EditRedoItem", QStringLiteral("&Ripristina"),
                                       "Ctrl+Y", [this] { Ripristina(); });
  modifica->addSeparator();
  platform::VoceMenu(modifica, "EditCutItem", QStringLiteral("Taglia"), "Ctrl+X",
                     [this] { Taglia(); });
  platform::VoceMenu(modifica, "EditCopyItem", QStringLiteral("&Copia"), "Ctrl+C",
                     [this] { RichEdit1->copy(); });
  platform::VoceMenu(modifica, "EditPasteItem", QStringLiteral("&Incolla"), "Ctrl+V",
                     [this] { Incolla(); });
  platform::VoceMenu(modifica, "EditPasteSpecialItem", QStringLiteral("Incolla &Speciale..."),
                     nullptr, [this] { IncollaSpeciale(); });
  platform::VoceMenu(modifica, "EditSelectAllItem", QStringLiteral("Seleziona tutto"), "Ctrl+A",
                     [this] { RichEdit1->selectAll(); });
  platform::VoceMenu(modifica, "SelTuttoCopiaItem", QStringLiteral("Seleziona tutto e copia"), "F5",
                     [this] { SelezionaTuttoCopia(); });
  modifica->addSeparator();
  platform::VoceMenu(modifica, "EditFindItem", QStringLiteral("&Trova..."), "Ctrl+F", [this] {
    QInputDialog dialogo(this);
    dialogo.setObjectName(QStringLiteral("FindDialog1"));
    dialogo.setWindowTitle(QStringLiteral("Trova"));
    dialogo.setLabelText(QStringLiteral("Trova:"));
    // The current selection is offered as the search text, so a word can be selected and searched
    // for without typing it.
    dialogo.setTextValue(RichEdit1->textCursor().selectedText());
    if (platform::MostraModale(dialogo) == QDialog::Accepted) Trova(dialogo.textValue());
  });
  platform::VoceMenu(modifica, "EditFindNextItem", QStringLiteral("Trova Successivo"), "F3",
                     [this] { TrovaSuccessivo(); });
  platform::VoceMenu(modifica, "EditReplaceItem", QStringLiteral("Sostituisci"), "Ctrl+H",
                     [this] { Sostituisci(); });
  modifica->addSeparator();
  platform::VoceMenu(modifica, "InsertObjectItem", QStringLiteral("&Oggetto..."), nullptr,
                     [this] { InserisciOggetto(); });
  platform::VoceMenu(modifica, "InsertImageItem", QStringLiteral("&Immagine..."), nullptr,
                     [this] { InserisciImmagine(); });
  voceProprieta_ =
      platform::VoceMenu(modifica, "ObjectPropsItem", QStringLiteral("Proprietà Oggetti"),
                         "Alt+Return", [this] { ProprietaOggetti(); });

  QMenu* formato = barra->addMenu(QStringLiteral("F&ormato"));
  platform::VoceMenu(formato, "BoldItem", QStringLiteral("Grassetto"), "Ctrl+B", [this] {
    // The state is read once, before the change, and the same target weight goes to the whole
    // selection. A mixed selection therefore becomes uniform instead of having each run flipped
    // separately.
    const bool grassetto = RichEdit1->fontWeight() > QFont::Normal;
    ImpostaCarattere([grassetto](QTextCharFormat& f) {
      f.setFontWeight(grassetto ? QFont::Normal : QFont::Bold);
    });
  });
  platform::VoceMenu(formato, "ItalicItem", QStringLiteral("Corsivo"), "Ctrl+I", [this] {
    const bool corsivo = RichEdit1->fontItalic();
    ImpostaCarattere([corsivo](QTextCharFormat& f) { f.setFontItalic(!corsivo); });
  });
  platform::VoceMenu(formato, "UnderlineItem", QStringLiteral("Sottolineato"), "Ctrl+U", [this] {
    const bool sottolineato = RichEdit1->fontUnderline();
    ImpostaCarattere([sottolineato](QTextCharFormat& f) { f.setFontUnderline(!sottolineato); });
  });
  voceApice_ = platform::VoceMenu(formato, "SuperscriptItem", QStringLiteral("Apice"), nullptr,
                                  [this] { CambiaApice(true); });
  vocePedice_ = platform::VoceMenu(formato, "SubscriptItem", QStringLiteral("Pedice"), nullptr,
                                   [this] { CambiaApice(false); });
  // The first pass builds the text colour menu, the second the background one. "Automatic" passes
  // an invalid QColor, which ImpostaColore takes as the order to remove the colour.
  for (int sfondo = 0; sfondo < 2; ++sfondo) {
    QMenu* colori =
        formato->addMenu(sfondo ? QStringLiteral("Colore &Sfondo") : QStringLiteral("C&olore"));
    colori->setObjectName(sfondo ? QStringLiteral("BackColorMenu") : QStringLiteral("ColorMenu"));
    QAction* automatico = colori->addAction(QStringLiteral("Automatic"));
    automatico->setObjectName(sfondo ? QStringLiteral("BackColorAutomatic")
                                     : QStringLiteral("ColorAutomatic"));
    connect(automatico, &QAction::triggered, this,
            [this, sfondo] { ImpostaColore(QColor(), sfondo != 0); });
    for (const EditorColoreFisso& c : EditorColoriFissi) {
      QPixmap campione(12, 12);
      campione.fill(QColor::fromRgb(c.rgb));
      QAction* voce = colori->addAction(QIcon(campione), QString::fromLatin1(c.nome));
      voce->setData(QColor::fromRgb(c.rgb));
      const QColor colore = QColor::fromRgb(c.rgb);
      connect(voce, &QAction::triggered, this,
              [this, colore, sfondo] { ImpostaColore(colore, sfondo != 0); });
    }
  }
  formato->addSeparator();
  voceProtetto_ = platform::VoceMenu(formato, "ProtectedItem", QStringLiteral("Pr&otetto"), nullptr,
                                     [this] { CambiaAttributo(platform::ProprietaProtettoRtf); });
  voceDisabilitato_ =
      platform::VoceMenu(formato, "DisabledItem", QStringLiteral("&Disabled"), nullptr,
                         [this] { CambiaAttributo(platform::ProprietaDisabilitatoRtf); });
  voceNascosto_ = platform::VoceMenu(formato, "HiddenItem", QStringLiteral("Nascosto"), nullptr,
                                     [this] { CambiaAttributo(platform::ProprietaNascostoRtf); });
  // A checkable action flips its mark by itself when clicked. AggiornaFormato then sets the mark
  // from the real format, also when the change was refused.
  for (QAction* voce : {voceApice_, vocePedice_, voceProtetto_, voceDisabilitato_, voceNascosto_})
    voce->setCheckable(true);
  formato->addSeparator();
  platform::VoceMenu(formato, "LeftAlignItem", QStringLiteral("Allinea a sinistra"), nullptr,
                     [this] { RichEdit1->setAlignment(Qt::AlignLeft); });
  platform::VoceMenu(formato, "CenterAlignItem", QStringLiteral("Centra"), nullptr,
                     [this] { RichEdit1->setAlignment(Qt::AlignHCenter); });
  platform::VoceMenu(formato, "RightAlignItem", QStringLiteral("Allinea a destra"), nullptr,
                     [this] { RichEdit1->setAlignment(Qt::AlignRight); });
  platform::VoceMenu(formato, "JustifyItem", QStringLiteral("Giustifica"), nullptr,
                     [this] { RichEdit1->setAlignment(Qt::AlignJustify); });
  voceElenco_ = platform::VoceMenu(formato, "BulletsItem", QStringLiteral("Elenco &puntato"),
                                   nullptr, [this] { CambiaElenco(); });
  voceElenco_->setCheckable(true);
  platform::VoceMenu(formato, "ParagraphItem", QStringLiteral("Paragrafo..."), nullptr, [this] {
    // Works on a copy of the paragraph format, which is written back only if the dialog reports
    // acceptance.
    QTextBlockFormat paragrafo = RichEdit1->textCursor().blockFormat();
    if (ApriParagrafo(paragrafo)) RichEdit1->textCursor().setBlockFormat(paragrafo);
  });
  platform::VoceMenu(formato, "FontItem", QStringLiteral("Caratteri..."), nullptr, [this] {
    QFontDialog dialogo(RichEdit1->currentFont(), this);
    dialogo.setObjectName(QStringLiteral("FontDialog1"));
    if (platform::MostraModale(dialogo) == QDialog::Accepted) {
      const QFont scelto = dialogo.selectedFont();
      ImpostaCarattere([&scelto](QTextCharFormat& f) { f.setFont(scelto); });
    }
  });

  MenuChiavi = barra->addMenu(QStringLiteral("&Chiavi"));
  MenuChiavi->setObjectName(QStringLiteral("MenuChiavi"));
  // The items are created without text. AggiornaMenuChiavi labels them later from the code stored
  // as action data, and hides those that have no label.
  for (const GruppoChiavi& g : GruppiChiavi) {
    QMenu* dove = MenuChiavi;
    if (g.titolo) {
      dove = MenuChiavi->addMenu(QString::fromLatin1(g.titolo));
      dove->setObjectName(QStringLiteral("Menu_%1").arg(g.da));
    }
    for (int codice = g.da; codice <= g.a; ++codice) {
      const QByteArray nome = QStringLiteral("Chiave%1").arg(codice).toLatin1();
      QAction* voce = dove->addAction(QString());
      voce->setObjectName(QString::fromLatin1(nome));
      voce->setData(codice);
      connect(voce, &QAction::triggered, this, [this, codice] { InserisciChiave(codice); });
    }
  }
  // Hiding the menu's own action removes the entire key menu from the bar.
  vociModello_ << MenuChiavi->menuAction();

  QMenu* strumenti = barra->addMenu(QStringLiteral("&Strumenti"));
  vociModello_ << platform::VoceMenu(strumenti, "SostituisciChiaviItem",
                                     QStringLiteral("Sostituisci Chiavi"), nullptr,
                                     [this] { SostituisciChiavi(); });
  vociModello_ << platform::VoceMenu(strumenti, "VisualDomandeItem",
                                     QStringLiteral("Visual. Domande"), nullptr,
                                     [this] { VisualDomande(); });
  voceInserisci_ = platform::VoceMenu(strumenti, "InsDati", QStringLiteral("I&nserisci Dati"),
                                      nullptr, [this] { CambiaInserimento(); });
  vociModello_ << voceInserisci_;
  QMenu* aiuto = barra->addMenu(QStringLiteral("&?"));
  platform::VoceMenu(aiuto, "ManualeItem", QStringLiteral("&Manuale"), nullptr,
                     [] { ApriHelp(QStringLiteral("introduzione.html")); });
}

// Prepares the reused window for the next letter. It has to run before PreparaDocumento, which
// reads modi_, and it wipes what the last letter left: printed and exit flags, the used
// progressive key, questions and answers. Key mode starts on when a model is being edited and off
// when a letter is being written.
void TEditorMainForm::ImpostaModi(const Modi& modi, const QString& destinatario) {
  modi_ = modi;
  destinatario_ = destinatario;
  chiavi_ = modi.modifica;
  stampato_ = false;
  esci_ = false;
  ChiaveProgressivoUsata = false;
  DomandeLettere.fill(QString());
  RisposteLettere.fill(QString());
  for (QAction* voce : vociModello_) voce->setVisible(!modi.documento);
  // When more letters follow, closing reads as going on to the next one, and a separate "Esci"
  // appears to stop the series; see the result of ApriEditorLettera.
  voceChiudi_->setText(modi.successivo ? QStringLiteral("S&uccessivo") : QStringLiteral("&Chiudi"));
  voceEsci_->setVisible(modi.successivo);
  voceEmail_->setVisible(modi.modoMail == 0);
  AggiornaMenuChiavi();
}

// Labels the key menu for the current mode. The switch in the tools menu names the mode it would
// change to, not the present one: while keys are inserted it offers to insert data.
void TEditorMainForm::AggiornaMenuChiavi() {
  MenuChiavi->setTitle(chiavi_ ? QStringLiteral("&Chiavi") : QStringLiteral("&Dati"));
  voceInserisci_->setText(chiavi_ ? QStringLiteral("I&nserisci Dati")
                                  : QStringLiteral("I&nserisci Chiavi"));
  // Key labels are not worked out for a plain document, where the menu is hidden anyway.
  if (modi_.documento) return;
  for (QAction* voce : MenuChiavi->findChildren<QAction*>()) {
    // The search also goes down into the submenus and meets their caption actions. Those carry no
    // code and have to be skipped, or they would be looked up as code 0 and relabelled.
    if (!voce->data().isValid()) continue;
    const QString etichetta = ValoreChiave(voce->data().toInt(), true);
    voce->setText(etichetta);
    voce->setVisible(!etichetta.isEmpty());
  }
}

QString TEditorMainForm::EstensioneModelloCorrente() const {
  return ImpostaRaccoglitore(0, modi_.articoli);
}

// Pairs of description and pattern joined by bars. With the extension "abc" it begins "Modelli
// Lettere (*.abc)|*.abc|Lettere (*.rtf)|*.rtf"; plain text files are added only for opening.
QString TEditorMainForm::FiltroModelli(bool apertura) const {
  const QString e = EstensioneModelloCorrente();
  QString f = QStringLiteral("Modelli Lettere (*.") + e + QStringLiteral(")|*.") + e +
              QStringLiteral("|Lettere (*.rtf)|*.rtf");
  if (apertura) f += QStringLiteral("|Files di Testo (*.TXT)|*.TXT");
  return f;
}

// Letters come first here and models second, the reverse of FiltroModelli. A plain document gets
// no model pattern.
QString TEditorMainForm::FiltroLettere(bool apertura) const {
  QString f;
  if (modi_.documento) {
    f = QStringLiteral("Documenti (*.rtf)|*.rtf");
  } else {
    const QString e = EstensioneModelloCorrente();
    f = QStringLiteral("Lettere (*.rtf)|*.rtf|Modelli Lettere (*.") + e + QStringLiteral(")|*.") +
        e;
  }
  if (apertura) f += QStringLiteral("|Files di Testo (*.TXT)|*.TXT");
  return f;
}

// Chooses the starting content. A given file is opened and, unless it is being edited as a model
// or is a plain document, merged at once. Without a file, a new model or mail mode 2 starts empty
// with no dialog; otherwise the open dialog appears over an empty document, which remains if the
// person cancels.
void TEditorMainForm::PreparaDocumento(const QString& file) {
  if (!file.isEmpty()) {
    ApriFile(file);
    if (!modi_.modifica && !modi_.documento) {
      SostituisciChiavi();
      // SostituisciChiavi drops the name only for model extensions. Here the name goes in every
      // case, so saving a letter merged from an .rtf file asks for a new name and does not
      // overwrite its source.
      nomeFile_ = QStringLiteral("SenzaNome");
      // The merged letter is where the person starts: undoing goes no further back.
      AzzeraAnnulla();
    }
  } else if (modi_.nuovoModello || modi_.modoMail == 2) {
    Nuovo();
    if (modi_.nuovoModello) estensione_ = EstensioneModelloCorrente();
  } else {
    Nuovo();
    ApriDialogo(false);
  }
  AggiornaStato();
}

// Empties the document and returns to the unnamed state. "SenzaNome" is more than a title: Salva,
// SalvaConNome and ChiediSalvataggio compare nomeFile_ with it to know that no file exists yet.
void TEditorMainForm::Nuovo() {
  RichEdit1->clear();
  RichEdit1->setReadOnly(false);
  // clear() does not reset the typing format when the caret is already at the start, so bold or
  // protection could carry over into the new text.
  RichEdit1->setCurrentCharFormat(QTextCharFormat());
  RichEdit1->setCurrentFont(RichEdit1->font());
  RichEdit1->document()->setModified(false);
  nomeFile_ = QStringLiteral("SenzaNome");
  estensione_ = QStringLiteral("rtf");
  AzzeraAnnulla();
}

// Takes over the name even when no such file exists; the text is then left untouched and the
// result is false. Callers that must not lose changes ask ChiediSalvataggio first, because nothing
// is asked here.
bool TEditorMainForm::ApriFile(const QString& file) {
  nomeFile_ = file;
  if (QFileInfo(file).isFile()) {
    QString errore;
    if (!platform::CaricaFileRtf(file, *RichEdit1->document(), &errore)) {
      // A damaged model: what could be read stays in the editor, the file itself is untouched.
      MostraErrore(QStringLiteral("Il file ") + file + QStringLiteral(" non può essere letto: ") +
                   errore);
    }
    RichEdit1->document()->setModified(false);
    RichEdit1->setReadOnly(false);
    AzzeraAnnulla();
  }
  if (EstensioneModello(QFileInfo(file).suffix())) estensione_ = QFileInfo(file).suffix();
  // Answers belong to the previous text and are dropped. The questions are read again from the new
  // one, and the key menu follows because its labels can depend on them.
  RisposteLettere.fill(QString());
  LeggiDomandeTesto(RigheTestoLettera(*RichEdit1->document()));
  AggiornaMenuChiavi();
  AggiornaStato();
  return QFileInfo(file).isFile();
}

// The question about unsaved changes comes before the file choice, so cancelling either one leaves
// the document as it was.
void TEditorMainForm::ApriDialogo(bool modello) {
  if (!ChiediSalvataggio()) return;
  const QString scelto = platform::Porta().ScegliFileDaAprire(
      QStringLiteral("Apri"), CartellaArchivi(),
      FiltroDialogo(modello ? FiltroModelli(true) : FiltroLettere(true)));
  if (scelto.isEmpty()) return;
  ApriFile(scelto);
}

bool TEditorMainForm::Modificato() const {
  return RichEdit1->document()->isModified();
}

QString TEditorMainForm::TestoSemplice() const {
  return RichEdit1->toPlainText();
}

// Writes RTF and reports a failure to the person. The name and the modified mark are left to the
// callers: Salva and SalvaConNome update them on success, while SalvaSelezionato must not, since a
// saved extract does not save the letter.
bool TEditorMainForm::ScriviFile(const QString& file, bool soloSelezione) {
  QString errore;
  bool ok;
  if (soloSelezione) {
    // The selection is copied into a temporary document, because SalvaFileRtf writes whole
    // documents.
    QTextDocument parte;
    QTextCursor(&parte).insertFragment(RichEdit1->textCursor().selection());
    ok = platform::SalvaFileRtf(file, parte, &errore);
  } else {
    ok = platform::SalvaFileRtf(file, *RichEdit1->document(), &errore);
  }
  if (!ok) MostraErrore(QStringLiteral("Errore di scrittura del file ") + file + u' ' + errore);
  return ok;
}

// Returns true only when the file was written, which ChiediSalvataggio relies on before letting
// the text go. An unnamed text is sent to SalvaConNome, and so is a new model at each save.
bool TEditorMainForm::Salva() {
  if (nomeFile_ == QStringLiteral("SenzaNome") || modi_.nuovoModello)
    return SalvaConNome(modi_.nuovoModello);
  const QString file = ConEstensione(nomeFile_, estensione_, false);
  // Overwriting a model changes the letters made from it later, so it needs a confirmation.
  // Refusing counts as not saved.
  if (EstensioneModello(QFileInfo(file).suffix()) &&
      !Conferma(QStringLiteral("Confermi scrittura Modello")))
    return false;
  if (!ScriviFile(file, false)) return false;
  nomeFile_ = file;
  // The name is set before this line because clearing the mark makes AggiornaStato run, and that
  // puts the name in the window title.
  RichEdit1->document()->setModified(false);
  return true;
}

// Saves under a chosen name, as a model when asked or when the editor was opened for a new one.
// Cancelling the file choice, refusing to overwrite, refusing to write a model or a write error
// each return false and leave nomeFile_ alone.
bool TEditorMainForm::SalvaConNome(bool comeModello) {
  const bool modello = comeModello || modi_.nuovoModello;
  if (modello) estensione_ = EstensioneModelloCorrente();
  const QString proposto =
      nomeFile_ == QStringLiteral("SenzaNome") ? CartellaArchivi() + u'/' : nomeFile_;
  QString file = platform::Porta().ScegliFileDaSalvare(
      QStringLiteral("Salva con Nome"), proposto,
      FiltroDialogo(modello ? FiltroModelli(false) : FiltroLettere(false)));
  if (file.isEmpty()) return false;
  // For a new model the typed extension is replaced by the model's; in the other cases an
  // extension given by the person is kept and only a missing one is added.
  file = ConEstensione(file, estensione_, modi_.nuovoModello);
  if (!ConfermaRiscrittura(file)) return false;
  // Asked only when a model extension turns up although saving as a model was not the command
  // chosen.
  if (!modello && EstensioneModello(QFileInfo(file).suffix()) &&
      !Conferma(QStringLiteral("Confermi scrittura Modello")))
    return false;
  if (!ScriviFile(file, false)) return false;
  nomeFile_ = file;
  RichEdit1->document()->setModified(false);
  AggiornaStato();
  return true;
}

bool TEditorMainForm::SalvaSelezionato() {
  QString file = platform::Porta().ScegliFileDaSalvare(QStringLiteral("Salva Selezionato"),
                                                       CartellaArchivi() + u'/',
                                                       FiltroDialogo(FiltroLettere(false)));
  if (file.isEmpty()) return false;
  file = ConEstensione(file, estensione_, false);
  if (!ConfermaRiscrittura(file)) return false;
  return ScriviFile(file, true);
}

// Replaces the keys with their values in the whole document and switches the menu to data mode,
// since after the merge values are inserted and no longer keys.
void TEditorMainForm::SostituisciChiavi() {
  platform::Porta().CursoreAttesa(true);
  {
    // One undo step for the whole replacement.
    AzioneAnnullabile azione(*this, QStringLiteral("Sostituzione Chiavi"));
    QTextCursor blocco(RichEdit1->document());
    blocco.beginEditBlock();
    SostituisciChiaviTesto(*RichEdit1->document());
    blocco.endEditBlock();
  }
  platform::Porta().CursoreAttesa(false);
  chiavi_ = false;
  AggiornaMenuChiavi();
  // The merged letter is saved apart from its model.
  if (EstensioneModello(QFileInfo(nomeFile_).suffix()) || EstensioneModello(estensione_)) {
    nomeFile_ = QStringLiteral("SenzaNome");
    estensione_ = QStringLiteral("rtf");
  }
  AggiornaStato();
}

void TEditorMainForm::VisualDomande() {
  // The questions are read again first, because keys may have been typed or deleted by hand since
  // the file was opened.
  LeggiDomandeTesto(RigheTestoLettera(*RichEdit1->document()));
  ChiediDomandeAggiuntive();
}

// Inserts at the caret, in place of a selection, either the key itself or its present value,
// depending on chiavi_. Protected text refuses both with a beep.
void TEditorMainForm::InserisciChiave(int codice) {
  if (!SelezioneModificabile()) {
    platform::Bip();
    return;
  }
  QString testo;
  if (chiavi_) {
    // Question keys let the person word the question first; cancelling inserts nothing. Code 301
    // is question 1, so the array is used from index 1.
    if (codice >= 301 && codice <= 300 + NumDomandeLettere) {
      const int n = codice - 300;
      QInputDialog domanda(this);
      domanda.setObjectName(QStringLiteral("InputQuery"));
      domanda.setWindowTitle(QStringLiteral("Richieste aggiuntive"));
      domanda.setLabelText(QStringLiteral("Domanda %1").arg(n));
      domanda.setTextValue(
          QString(DomandeLettere[static_cast<std::size_t>(n)]).replace(u'_', u' '));
      if (platform::MostraModale(domanda) != QDialog::Accepted) return;
      // Questions are stored with underscores for spaces: " Data di nascita " is trimmed and kept
      // as "Data_di_nascita". The dialog above turns the underscores back into spaces.
      const QString nuova = domanda.textValue().trimmed().replace(u' ', u'_');
      if (nuova != DomandeLettere[static_cast<std::size_t>(n)]) {
        DomandeLettere[static_cast<std::size_t>(n)] = nuova;
        AggiornaMenuChiavi();
      }
    }
    testo = TestoChiave(codice);
  } else {
    testo = codice >= 201 && codice <= 299 ? ValoreChiaveCampo(codice, QString())
                                           : ValoreChiave(codice, false);
  }
  AzioneAnnullabile azione(*this, EditorAzioneInserimento);
  QTextCharFormat formato = RichEdit1->currentCharFormat();
  // The current format can come from protected text just left of the caret. Without this the
  // inserted text would be locked as well.
  formato.clearProperty(platform::ProprietaProtettoRtf);
  RichEdit1->textCursor().insertText(testo, formato);
}

void TEditorMainForm::CambiaInserimento() {
  chiavi_ = !chiavi_;
  AggiornaMenuChiavi();
}

void TEditorMainForm::StampaSu(QPrinter& stampante) {
  stampante.setDocName(QFileInfo(nomeFile_).fileName());
  RichEdit1->document()->print(&stampante);
  // Remembered for ApriEditorLettera, which counts a progressive number only for a printed letter.
  stampato_ = true;
}

bool TEditorMainForm::Stampa() {
  QPrinter stampante(QPrinter::HighResolution);
  QPrintDialog dialogo(&stampante, this);
  dialogo.setObjectName(QStringLiteral("PrintDialog1"));
  if (platform::MostraModale(dialogo) != QDialog::Accepted) return false;
  StampaSu(stampante);
  return true;
}

void TEditorMainForm::InviaEmail() {
  // The mail gets the plain text; fonts, colours and pictures stay behind.
  InviaTestoEmail(destinatario_, TestoSemplice());
}

void TEditorMainForm::SelezionaTuttoCopia() {
  RichEdit1->selectAll();
  RichEdit1->copy();
}

// Searches on from the caret, then once more from the start of the document. The text is
// remembered even when it is not found, and "Trova Successivo" takes it from there.
void TEditorMainForm::Trova(const QString& testo) {
  trovaTesto_ = testo;
  if (testo.isEmpty()) return;
  if (!RichEdit1->find(testo)) {
    QTextCursor inizio(RichEdit1->document());
    RichEdit1->setTextCursor(inizio);
    if (!RichEdit1->find(testo)) MostraTesto(QStringLiteral("Text \"%1\" not found.").arg(testo));
  }
}

void TEditorMainForm::TrovaSuccessivo() {
  // No return to the start here: a beep tells that nothing more follows the caret.
  if (trovaTesto_.isEmpty() || !RichEdit1->find(trovaTesto_)) platform::Bip();
}

// True means the caller may discard the present text. Answer 1 saves and passes on the result, so
// a cancelled file choice also stops the caller; answer 2 drops the changes by clearing the mark;
// anything else cancels.
bool TEditorMainForm::ChiediSalvataggio() {
  if (!Modificato()) return true;
  const bool senzaNome = nomeFile_ == QStringLiteral("SenzaNome") || modi_.nuovoModello;
  const QString domanda = senzaNome ? QStringLiteral("Salvare le modifiche")
                                    : QStringLiteral("Salvare le modifiche di %1?").arg(nomeFile_);
  switch (PoniDomanda(QString(), domanda, false, true)) {
    case 1:
      return Salva();
    case 2:
      RichEdit1->document()->setModified(false);
      return true;
    default:
      return false;
  }
}

void TEditorMainForm::Chiudi(bool esci) {
  if (!ChiediSalvataggio()) return;
  esci_ = esci;
  // Lets a close event that follows accept() pass without asking again. closeEvent resets the
  // flag, so it serves for one closing.
  chiusuraConsentita_ = true;
  accept();
}

void TEditorMainForm::closeEvent(QCloseEvent* evento) {
  // Reached also from the window frame, where nobody has asked yet. Ignoring the event keeps the
  // window open.
  if (!chiusuraConsentita_ && !ChiediSalvataggio()) {
    evento->ignore();
    return;
  }
  chiusuraConsentita_ = false;
  FinestraModale::closeEvent(evento);
}

// Returning true swallows the event before the text box sees it. This is where protected text is
// guarded against keys, input methods and dragging, and where dropped files are caught.
bool TEditorMainForm::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto == RichEdit1 && evento->type() == QEvent::KeyPress)
    return !TastoConsentito(static_cast<QKeyEvent*>(evento));
  if (oggetto == RichEdit1 && evento->type() == QEvent::InputMethod) {
    const auto* metodo = static_cast<QInputMethodEvent*>(evento);
    // Composed characters do not arrive as key presses and need a check of their own. Text still
    // being composed passes; it is tested when it is committed.
    if (!metodo->commitString().isEmpty() && !SelezioneModificabile()) {
      platform::Bip();
      return true;
    }
  }
  if (oggetto == RichEdit1->viewport() || oggetto == RichEdit1) {
    switch (evento->type()) {
      case QEvent::MouseButtonPress:
        // A finished drop leaves its undo name set, because the box handles the drop after this
        // filter has returned. The next mouse press or key clears it, so later steps are not
        // called a drag.
        if (oggetto == RichEdit1->viewport()) azioneInCorso_.clear();
        break;
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* trascina = static_cast<QDropEvent*>(evento);
        // Files are taken by the editor as something to open, so that their addresses are not
        // pasted into the letter as text.
        if (trascina->mimeData()->hasUrls()) {
          trascina->acceptProposedAction();
          return true;
        }
        // Text dropped inside or taken out of protected text is refused.
        const int dove = RichEdit1->cursorForPosition(trascina->position().toPoint()).position();
        // Only a drag that starts in this box can take text away from it; for one from elsewhere
        // just the drop position matters.
        const bool spostamento =
            trascina->source() == RichEdit1 || trascina->source() == RichEdit1->viewport();
        const QTextCursor c = RichEdit1->textCursor();
        if (TestoProtetto(dove, dove) ||
            (spostamento && TestoProtetto(c.selectionStart(), c.selectionEnd()))) {
          trascina->ignore();
          return true;
        }
        break;
      }
      case QEvent::Drop: {
        auto* rilascio = static_cast<QDropEvent*>(evento);
        if (rilascio->mimeData()->hasUrls()) {
          const QList<QUrl> url = rilascio->mimeData()->urls();
          rilascio->acceptProposedAction();
          // Of several dropped files the first is opened, and only when it is a local one.
          if (!url.isEmpty() && url.first().isLocalFile())
            ApriFileTrascinato(url.first().toLocalFile());
          return true;
        }
        azioneInCorso_ = EditorAzioneTrascinamento;
        break;
      }
      default:
        break;
    }
  }
  // A click on a link opens it with the program the system associates with it.
  if (oggetto == RichEdit1->viewport() && evento->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(evento);
    const QString collegamento = RichEdit1->anchorAt(mouse->position().toPoint());
    if (mouse->button() == Qt::LeftButton && !collegamento.isEmpty()) {
      const QUrl indirizzo(collegamento);
      // Addresses for which CollegamentoEseguibile answers true are not opened; the click just
      // goes on to the base class.
      if (platform::CollegamentoEseguibile(indirizzo))
        return FinestraModale::eventFilter(oggetto, evento);
      platform::ApriConProgrammaAssociato(indirizzo);
    }
  }
  return FinestraModale::eventFilter(oggetto, evento);
}

// Handles drags over the rest of the window, such as the bars. Those over the text are dealt with
// in eventFilter.
void TEditorMainForm::dragEnterEvent(QDragEnterEvent* evento) {
  if (evento->mimeData()->hasUrls()) evento->acceptProposedAction();
}

void TEditorMainForm::dropEvent(QDropEvent* evento) {
  const QList<QUrl> url = evento->mimeData()->urls();
  if (url.isEmpty() || !url.first().isLocalFile()) return;
  evento->acceptProposedAction();
  ApriFileTrascinato(url.first().toLocalFile());
}

void TEditorMainForm::ApriFileTrascinato(const QString& file) {
  if (!ChiediSalvataggio()) return;
  ApriFile(file);
}

// Lines are paragraphs, not wrapped screen lines, and both numbers are shown from 1. With the
// caret before the fifth character of the third paragraph, block 2 and position 4 give "Line:   3
// Col:   5".
void TEditorMainForm::AggiornaStato() {
  const QTextCursor c = RichEdit1->textCursor();
  QString testo = QStringLiteral("Line: %1  Col: %2")
                      .arg(c.blockNumber() + 1, 3)
                      .arg(c.positionInBlock() + 1, 3);
  if (Modificato()) testo += QStringLiteral("   Modificato");
  StatusBar->setText(testo);
  setWindowTitle(QStringLiteral("Editor Testi - ") + QFileInfo(nomeFile_).fileName());
}

// --- Generic editing.

TEditorMainForm::AzioneAnnullabile::AzioneAnnullabile(TEditorMainForm& editor, const QString& nome)
    : editor_(editor) {
  // Names the undo steps created while this object lives. It does not nest: the destructor empties
  // the name and does not restore an earlier one, so an inner object would leave the rest of the
  // outer action unnamed.
  editor_.azioneInCorso_ = nome;
}

TEditorMainForm::AzioneAnnullabile::~AzioneAnnullabile() {
  editor_.azioneInCorso_.clear();
  editor_.AggiornaAnnulla();
}

void TEditorMainForm::CostruisciBarra() {
  ToolBar = platform::CreaControllo<QToolBar>(this, "ToolBar");
  FontName = platform::CreaControllo<QFontComboBox>(ToolBar, "FontName");
  FontName->setMaximumWidth(220);
  FontSize = platform::CreaControllo<QComboBox>(ToolBar, "FontSize");
  FontSize->setEditable(true);
  for (int punti : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
    FontSize->addItem(QString::number(punti));
  FontSize->setMinimumContentsLength(3);
  ToolBar->addWidget(FontName);
  ToolBar->addWidget(FontSize);
  ToolBar->addSeparator();
  for (const char* nome : {"BoldItem", "ItalicItem", "UnderlineItem", "LeftAlignItem",
                           "CenterAlignItem", "RightAlignItem", "JustifyItem", "BulletsItem"}) {
    // The bar shows the menu's own actions, so the state and the command are shared. A name that
    // is not found is skipped.
    if (QAction* voce = findChild<QAction*>(QLatin1String(nome))) ToolBar->addAction(voce);
  }
  connect(FontName, &QFontComboBox::currentFontChanged, this, [this](const QFont& carattere) {
    // The signal also fires when AggiornaFormato shows the font at the caret. Without the flag,
    // merely moving the caret would reformat text.
    if (!aggiornandoFormato_) ImpostaNomeCarattere(carattere.family());
  });
  connect(FontSize, &QComboBox::textActivated, this, [this](const QString& testo) {
    bool ok = false;
    // Accepts a decimal comma or point whatever the system language: "10,5" becomes 10.5.
    // Unreadable or out-of-range input changes nothing, and AggiornaFormato puts the real size
    // back in the box.
    const double punti = QLocale::c().toDouble(QString(testo).replace(u',', u'.'), &ok);
    if (ok && punti >= 1 && punti <= 1638)
      ImpostaDimensioneCarattere(punti);
    else
      AggiornaFormato();
  });
}

// Runs once for each new undo step, so that nomiAnnulla_ grows in step with Qt's stack. Typing
// that Qt merges into the previous step gives no signal and so no extra name. The running action
// names the step, else the kind of the last key, else plain typing.
void TEditorMainForm::NuovoComandoAnnullabile() {
  QString nome = azioneInCorso_;
  if (nome.isEmpty()) nome = ultimoTasto_.isEmpty() ? EditorAzioneDigitazione : ultimoTasto_;
  nomiAnnulla_.push_back(nome);
  // A new change also discards the document's redo steps, so their names go too.
  nomiRipristina_.clear();
  AggiornaAnnulla();
}

// Clears the document's stacks and both name lists together; clearing just one side would leave
// the menu naming steps that do not exist.
void TEditorMainForm::AzzeraAnnulla() {
  RichEdit1->document()->clearUndoRedoStacks();
  nomiAnnulla_.clear();
  nomiRipristina_.clear();
  AggiornaAnnulla();
}

QString TEditorMainForm::TestoAnnulla() const {
  // Both conditions are tested because the signals can call this while the document and the list
  // are briefly out of step.
  if (!RichEdit1->document()->isUndoAvailable() || nomiAnnulla_.empty())
    return QStringLiteral("&Annulla");
  return QStringLiteral("&Annulla ") + nomiAnnulla_.back();
}

QString TEditorMainForm::TestoRipristina() const {
  if (!RichEdit1->document()->isRedoAvailable() || nomiRipristina_.empty())
    return QStringLiteral("&Ripristina");
  return QStringLiteral("&Ripristina ") + nomiRipristina_.back();
}

void TEditorMainForm::AggiornaAnnulla() {
  if (!voceAnnulla_ || !voceRipristina_) return;
  voceAnnulla_->setText(TestoAnnulla());
  voceAnnulla_->setEnabled(RichEdit1->document()->isUndoAvailable());
  voceRipristina_->setText(TestoRipristina());
  voceRipristina_->setEnabled(RichEdit1->document()->isRedoAvailable());
}

// Every undo and redo goes through these two (menu, keys, context menu), so that the names
// move between the two lists in step with the document.
void TEditorMainForm::Annulla() {
  if (!RichEdit1->document()->isUndoAvailable()) return;
  // The name moves before undo() because the document's signals refresh the menu during the call.
  // With typing and then pasting done, one undo leaves the menu offering to undo "Digitazione" and
  // to redo "Incolla".
  if (!nomiAnnulla_.empty()) {
    nomiRipristina_.push_back(nomiAnnulla_.back());
    nomiAnnulla_.pop_back();
  }
  RichEdit1->undo();
  AggiornaAnnulla();
}

void TEditorMainForm::Ripristina() {
  if (!RichEdit1->document()->isRedoAvailable()) return;
  if (!nomiRipristina_.empty()) {
    nomiAnnulla_.push_back(nomiRipristina_.back());
    nomiRipristina_.pop_back();
  }
  RichEdit1->redo();
  AggiornaAnnulla();
}

// Tells whether changing the positions from da up to but not including a would touch protected
// text; equal ends mean an insertion. With positions 5 to 9 protected, inserting at 5 or 10 is
// free and at 7 refused; deleting 9 to 12 is refused and 10 to 12 is free.
bool TEditorMainForm::TestoProtetto(int da, int a) const {
  const QTextDocument& d = *RichEdit1->document();
  if (da > a) std::swap(da, a);
  if (da == a) {
    // An insertion changes protected text only inside it: protected on both sides.
    if (da <= 0) return false;
    return EditorFormatoA(d, da - 1).boolProperty(platform::ProprietaProtettoRtf) &&
           EditorFormatoA(d, da).boolProperty(platform::ProprietaProtettoRtf);
  }
  for (QTextBlock b = d.findBlock(da); b.isValid() && b.position() < a; b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (!f.isValid() || f.position() >= a || f.position() + f.length() <= da) continue;
      if (f.charFormat().boolProperty(platform::ProprietaProtettoRtf)) return true;
    }
  }
  return false;
}

bool TEditorMainForm::SelezioneModificabile() const {
  const QTextCursor c = RichEdit1->textCursor();
  return !TestoProtetto(c.selectionStart(), c.selectionEnd());
}

// Decides on a key before the text box handles it: true lets it through, false means it was
// refused or already carried out here. Cut, paste, undo and redo are carried out here so that the
// keys obey the same checks and naming as the menu.
bool TEditorMainForm::TastoConsentito(QKeyEvent* tasto) {
  azioneInCorso_.clear();
  if (RichEdit1->isReadOnly()) return true;
  if (tasto->matches(QKeySequence::Cut)) {
    Taglia();
    return false;
  }
  if (tasto->matches(QKeySequence::Paste)) {
    Incolla();
    return false;
  }
  if (tasto->matches(QKeySequence::Undo)) {
    Annulla();
    return false;
  }
  if (tasto->matches(QKeySequence::Redo)) {
    Ripristina();
    return false;
  }
  // A copy of the cursor: stretching it over what the key would delete leaves the caret on screen
  // alone. Backspace at position 5 tests the text from 4 to 5; with a selection, the selection
  // itself is tested.
  QTextCursor c = RichEdit1->textCursor();
  const auto intervallo = [&](QTextCursor::MoveOperation movimento) {
    if (!c.hasSelection()) c.movePosition(movimento, QTextCursor::KeepAnchor);
  };
  bool cancella = true;
  // The word and line deletions come before the plain keys. Ctrl+Backspace also has the key code
  // of Backspace, and in the other order only one character would be tested while a whole word is
  // deleted.
  if (tasto->matches(QKeySequence::DeleteStartOfWord)) {
    intervallo(QTextCursor::PreviousWord);
  } else if (tasto->matches(QKeySequence::DeleteEndOfWord)) {
    intervallo(QTextCursor::NextWord);
  } else if (tasto->matches(QKeySequence::DeleteEndOfLine)) {
    intervallo(QTextCursor::EndOfBlock);
  } else if (tasto->matches(QKeySequence::DeleteCompleteLine)) {
    c.movePosition(QTextCursor::StartOfBlock);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  } else if (tasto->key() == Qt::Key_Backspace) {
    intervallo(QTextCursor::PreviousCharacter);
  } else if (tasto->key() == Qt::Key_Delete) {
    intervallo(QTextCursor::NextCharacter);
  } else {
    cancella = false;
    const QString testo = tasto->text();
    const bool scrive = tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter ||
                        tasto->key() == Qt::Key_Tab ||
                        (!testo.isEmpty() && testo.at(0).isPrint() &&
                         !(tasto->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)));
    if (!scrive) return true;  // moving, selecting and shortcuts change no text here
  }
  if (TestoProtetto(c.selectionStart(), c.selectionEnd())) {
    platform::Bip();
    return false;
  }
  // The box makes the change after this method returns, when no AzioneAnnullabile could still be
  // alive. The kind of key is therefore kept for NuovoComandoAnnullabile.
  ultimoTasto_ = cancella ? EditorAzioneCancellazione : EditorAzioneDigitazione;
  if (!cancella) {
    // Text typed just after protected text is not protected itself.
    QTextCharFormat formato = RichEdit1->currentCharFormat();
    if (formato.boolProperty(platform::ProprietaProtettoRtf)) {
      formato.clearProperty(platform::ProprietaProtettoRtf);
      RichEdit1->setCurrentCharFormat(formato);
    }
  }
  return true;
}

void TEditorMainForm::Taglia() {
  // Without a selection there is nothing to cut, and returning early also avoids the beep.
  if (!RichEdit1->textCursor().hasSelection()) return;
  if (!SelezioneModificabile()) {
    platform::Bip();
    return;
  }
  AzioneAnnullabile azione(*this, EditorAzioneTaglia);
  RichEdit1->cut();
}

void TEditorMainForm::Incolla() {
  if (!SelezioneModificabile()) {
    platform::Bip();
    return;
  }
  AzioneAnnullabile azione(*this, EditorAzioneIncolla);
  QTextCharFormat formato = RichEdit1->currentCharFormat();
  formato.clearProperty(platform::ProprietaProtettoRtf);
  // Pasted text without a format of its own takes the current one. Protection is removed first, so
  // that pasting right after a protected run does not extend it.
  RichEdit1->setCurrentCharFormat(formato);
  RichEdit1->paste();
}

void TEditorMainForm::IncollaSpeciale() {
  const QMimeData* dati = QApplication::clipboard()->mimeData();
  const bool rtf = dati && (dati->hasFormat(QStringLiteral("text/rtf")) ||
                            dati->hasFormat(QStringLiteral("application/rtf")));
  // Formatted pasting is offered for RTF or HTML and is then the choice made in advance. With
  // plain text alone that button is disabled and the other one chosen.
  const bool ricco = dati && (dati->hasHtml() || rtf);
  if (!dati || (!dati->hasText() && !ricco)) {
    platform::Bip();
    return;
  }
  QDialog dialogo(this);
  dialogo.setObjectName(QStringLiteral("PasteSpecialDialog"));
  dialogo.setWindowTitle(QStringLiteral("Incolla Speciale"));
  auto* formattato = platform::CreaControllo<QRadioButton>(
      &dialogo, "RadioRtf", QStringLiteral("Testo &formattato (RTF)"));
  auto* semplice = platform::CreaControllo<QRadioButton>(&dialogo, "RadioTesto",
                                                         QStringLiteral("Testo &non formattato"));
  formattato->setEnabled(ricco);
  (ricco ? formattato : semplice)->setChecked(true);
  auto* ok = platform::CreaControllo<QPushButton>(&dialogo, "OKBtn", QStringLiteral("OK"));
  auto* annulla =
      platform::CreaControllo<QPushButton>(&dialogo, "CancelBtn", QStringLiteral("Annulla"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, &dialogo, &QDialog::accept);
  connect(annulla, &QPushButton::clicked, &dialogo, &QDialog::reject);
  platform::LayoutFinestra(&dialogo, {platform::CreaControllo<QLabel>(
                                          &dialogo, "Label1", QStringLiteral("Incolla come:")),
                                      formattato, semplice, platform::RigaPulsanti({ok, annulla})});
  if (platform::MostraModale(dialogo) != QDialog::Accepted) return;
  // The clipboard is read again in there instead of handing over dati, since its content may have
  // changed while the dialog was open.
  IncollaComeTesto(semplice->isChecked());
}

// Tries the richest form first: RTF, then HTML, then plain text, each step only if the one before
// gave nothing. RTF that cannot be read therefore still arrives as HTML or text. False means
// nothing was inserted.
bool TEditorMainForm::IncollaComeTesto(bool testoSemplice) {
  const QMimeData* dati = QApplication::clipboard()->mimeData();
  if (!dati) return false;
  QTextDocumentFragment parte;
  if (!testoSemplice) {
    const QString formatoRtf = dati->hasFormat(QStringLiteral("text/rtf"))
                                   ? QStringLiteral("text/rtf")
                                   : QStringLiteral("application/rtf");
    if (dati->hasFormat(formatoRtf)) {
      QTextDocument letto;
      if (platform::LeggiRtf(dati->data(formatoRtf), letto)) parte = QTextDocumentFragment(&letto);
    }
    if (parte.isEmpty() && dati->hasHtml()) parte = QTextDocumentFragment::fromHtml(dati->html());
  }
  if (parte.isEmpty() && dati->hasText())
    parte = QTextDocumentFragment::fromPlainText(dati->text());
  if (parte.isEmpty()) return false;
  if (!SelezioneModificabile()) {
    platform::Bip();
    return false;
  }
  AzioneAnnullabile azione(*this, EditorAzioneIncolla);
  QTextCursor c = RichEdit1->textCursor();
  // Plain text takes the format at the caret without its protection; a formatted fragment brings
  // its own formats along.
  if (testoSemplice) {
    QTextCharFormat formato = c.charFormat();
    formato.clearProperty(platform::ProprietaProtettoRtf);
    c.insertText(parte.toPlainText(), formato);
  } else {
    c.insertFragment(parte);
  }
  RichEdit1->setTextCursor(c);
  return true;
}

namespace {

// Finds the text from the caret on, then once more from the start.
bool EditorCercaAvanti(QTextEdit& editor, const QString& cerca, bool maiuscole) {
  const QTextDocument::FindFlags opzioni =
      maiuscole ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
  if (editor.find(cerca, opzioni)) return true;
  // Kept so that a failed search puts the caret and selection back where they were and does not
  // leave them at the start.
  const QTextCursor prima = editor.textCursor();
  editor.setTextCursor(QTextCursor(editor.document()));
  if (editor.find(cerca, opzioni)) return true;
  editor.setTextCursor(prima);
  return false;
}

}  // namespace

// The commands capture this window, which is sound because the dialog is modal and ends before
// this method does. The selected text is offered as the text to find.
void TEditorMainForm::Sostituisci() {
  TReplaceDialog::Comandi comandi;
  comandi.trova = [this](const QString& cerca, bool maiuscole) {
    if (cerca.isEmpty()) return;
    // Lets "Trova Successivo" go on with the same text after the dialog is closed.
    trovaTesto_ = cerca;
    if (!EditorCercaAvanti(*RichEdit1, cerca, maiuscole))
      MostraTesto(QStringLiteral("Text \"%1\" not found.").arg(cerca));
  };
  comandi.sostituisci = [this](const QString& cerca, const QString& con, bool maiuscole) {
    SostituisciUno(cerca, con, maiuscole);
  };
  comandi.tutti = [this](const QString& cerca, const QString& con, bool maiuscole) {
    SostituisciTutti(cerca, con, maiuscole);
  };
  TReplaceDialog dialogo(this, RichEdit1->textCursor().selectedText(), std::move(comandi));
  platform::MostraModale(dialogo);
}

// Replaces the selection only if it is the text sought, then moves to the next occurrence. The
// first press usually just finds one and the second replaces it, so the person sees each place
// before it changes. A protected occurrence is skipped with a beep and the search goes on.
void TEditorMainForm::SostituisciUno(const QString& cerca, const QString& con, bool maiuscole) {
  if (cerca.isEmpty()) return;
  trovaTesto_ = cerca;
  QTextCursor c = RichEdit1->textCursor();
  if (c.hasSelection() &&
      c.selectedText().compare(cerca, maiuscole ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0) {
    if (TestoProtetto(c.selectionStart(), c.selectionEnd())) {
      platform::Bip();
    } else {
      AzioneAnnullabile azione(*this, EditorAzioneSostituisci);
      c.insertText(con);
      // Puts the caret behind the new text, so replacing "a" with "aa" does not find its own
      // result next.
      RichEdit1->setTextCursor(c);
    }
  }
  if (!EditorCercaAvanti(*RichEdit1, cerca, maiuscole))
    MostraTesto(QStringLiteral("Text \"%1\" not found.").arg(cerca));
}

// Works through the whole document from its start, wherever the caret is, as one undo step.
// Protected occurrences are counted but left alone, and a beep tells that some remain. Returns how
// many were replaced.
int TEditorMainForm::SostituisciTutti(const QString& cerca, const QString& con, bool maiuscole) {
  if (cerca.isEmpty()) return 0;
  trovaTesto_ = cerca;
  const QTextDocument::FindFlags opzioni =
      maiuscole ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
  QTextDocument* d = RichEdit1->document();
  int trovati = 0;
  int sostituiti = 0;
  {
    AzioneAnnullabile azione(*this, EditorAzioneSostituisci);
    QTextCursor blocco(d);
    blocco.beginEditBlock();
    QTextCursor c(d);
    while (true) {
      // The search goes on from the end of the last match or of the text just inserted, so it
      // cannot loop. In "a a", replacing "a" with "aa" gives "aa a", goes on from position 2,
      // finds the one at 3 and ends with "aa aa".
      c = d->find(cerca, c, opzioni);
      if (c.isNull()) break;
      ++trovati;
      if (TestoProtetto(c.selectionStart(), c.selectionEnd())) continue;
      c.insertText(con);
      ++sostituiti;
    }
    blocco.endEditBlock();
  }
  if (trovati == 0)
    MostraTesto(QStringLiteral("Text \"%1\" not found.").arg(cerca));
  else if (sostituiti < trovati)
    platform::Bip();
  return sostituiti;
}

// Stores the picture as a document resource and inserts one character that refers to it by name.
bool TEditorMainForm::InserisciImmagineDa(const QImage& immagine, const QString& nome) {
  if (!SelezioneModificabile()) {
    platform::Bip();
    return false;
  }
  AzioneAnnullabile azione(*this, EditorAzioneInserimento);
  // The counter gives each picture its own name. With a repeated name, addResource would replace
  // the earlier picture wherever it is shown.
  const QString risorsa = QStringLiteral("editor-immagine-%1").arg(++contatoreImmagini_);
  RichEdit1->document()->addResource(QTextDocument::ImageResource, QUrl(risorsa), immagine);
  QTextImageFormat formato;
  formato.setName(risorsa);
  formato.setWidth(immagine.width());
  formato.setHeight(immagine.height());
  formato.setToolTip(QFileInfo(nome).fileName());
  RichEdit1->textCursor().insertImage(formato);
  return true;
}

bool TEditorMainForm::InserisciFileImmagine(const QString& file) {
  QImageReader lettore(file);
  const QImage immagine = lettore.read();
  // InserisciOggetto tests only whether the file looks readable, so a damaged picture can still
  // fail here and needs its own message.
  if (immagine.isNull()) {
    MostraErrore(QStringLiteral("Il file ") + file +
                 QStringLiteral(" non contiene un'immagine leggibile"));
    return false;
  }
  return InserisciImmagineDa(immagine, file);
}

void TEditorMainForm::InserisciImmagine() {
  const QString file = platform::Porta().ScegliFileDaAprire(
      QStringLiteral("Inserisci Immagine"), CartellaArchivi(),
      FiltroDialogo(QStringLiteral("Immagini (*.bmp;*.jpg;*.jpeg;*.gif;*.png)|"
                                   "*.bmp;*.jpg;*.jpeg;*.gif;*.png")));
  if (!file.isEmpty()) InserisciFileImmagine(file);
}

void TEditorMainForm::InserisciOggetto() {
  // Objects of other programs cannot be embedded here: a picture file is inserted as a
  // picture, any other file is refused with a message.
  const QString file =
      platform::Porta().ScegliFileDaAprire(QStringLiteral("Inserisci Oggetto"), CartellaArchivi(),
                                           FiltroDialogo(QStringLiteral("Tutti i file (*.*)|*.*")));
  if (file.isEmpty()) return;
  if (!QImageReader(file).canRead()) {
    MostraErrore(QStringLiteral("Il file ") + file +
                 QStringLiteral(" non è un'immagine: come oggetto si può inserire solo "
                                "un'immagine (bmp, jpg, gif, png)"));
    return;
  }
  InserisciFileImmagine(file);
}

// A picture takes up exactly one character, hence the length test. A selection with text around a
// picture does not count.
bool TEditorMainForm::ImmagineSelezionata() const {
  const QTextCursor c = RichEdit1->textCursor();
  return c.hasSelection() && c.selectionEnd() - c.selectionStart() == 1 &&
         EditorFormatoA(*RichEdit1->document(), c.selectionStart()).isImageFormat();
}

void TEditorMainForm::ProprietaOggetti() {
  if (!ImmagineSelezionata()) {
    platform::Bip();
    return;
  }
  // The size in the format is the one shown and can differ from the stored picture: a 400 x 200
  // picture shown at half size reports 200 x 100 and "originale 400 x 200". A format without a
  // size falls back on the picture's own.
  const QTextImageFormat formato =
      EditorFormatoA(*RichEdit1->document(), RichEdit1->textCursor().selectionStart())
          .toImageFormat();
  const QVariant risorsa =
      RichEdit1->document()->resource(QTextDocument::ImageResource, QUrl(formato.name()));
  QImage immagine = risorsa.value<QImage>();
  // A resource may hold a QPixmap instead of a QImage, and the first conversion then gives a null
  // image.
  if (immagine.isNull()) immagine = risorsa.value<QPixmap>().toImage();
  const int larghezza = qRound(formato.width() > 0 ? formato.width() : immagine.width());
  const int altezza = qRound(formato.height() > 0 ? formato.height() : immagine.height());
  MostraTesto(QStringLiteral("Immagine di %1 x %2 pixel (originale %3 x %4)")
                  .arg(larghezza)
                  .arg(altezza)
                  .arg(immagine.width())
                  .arg(immagine.height()));
}

namespace {

// Applies a change to the character format of every run of the selection, pictures left out.
void EditorCambiaFrammenti(QTextDocument& documento, int da, int a,
                           const std::function<void(QTextCharFormat&)>& modifica) {
  struct Pezzo {
    int inizio;
    int fine;
    QTextCharFormat formato;
  };
  // The runs are collected before anything changes, because setting a format splits and joins
  // fragments and would upset the loop over them. Positions stay valid, as formatting does not
  // change the length. Selecting 3 to 12 over runs 0 to 5 and 5 to 20 gives the pieces 3 to 5 and
  // 5 to 12.
  std::vector<Pezzo> pezzi;
  for (QTextBlock b = documento.findBlock(da); b.isValid() && b.position() < a; b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (!f.isValid() || f.charFormat().isImageFormat()) continue;
      const int inizio = std::max(f.position(), da);
      const int fine = std::min(f.position() + f.length(), a);
      if (inizio < fine) pezzi.push_back({inizio, fine, f.charFormat()});
    }
  }
  QTextCursor c(&documento);
  c.beginEditBlock();
  for (Pezzo& p : pezzi) {
    modifica(p.formato);
    c.setPosition(p.inizio);
    c.setPosition(p.fine, QTextCursor::KeepAnchor);
    // Each run gets back its own full format with the change made. A merge would keep the other
    // attributes too, but could not remove a property, which clearing a colour needs.
    c.setCharFormat(p.formato);
  }
  c.endEditBlock();
}

}  // namespace

// The common path for character formatting. With a selection it changes the runs in it; without
// one it changes the format for what is typed next. With anchProtetto the check for protected text
// is left out.
void TEditorMainForm::ImpostaCarattere(const std::function<void(QTextCharFormat&)>& modifica,
                                       bool anchProtetto) {
  if (!anchProtetto && !SelezioneModificabile()) {
    platform::Bip();
    // The clicked menu item or font box already shows the refused value, and this puts the real
    // one back.
    AggiornaFormato();
    return;
  }
  const QTextCursor c = RichEdit1->textCursor();
  if (!c.hasSelection()) {
    QTextCharFormat formato = RichEdit1->currentCharFormat();
    modifica(formato);
    RichEdit1->setCurrentCharFormat(formato);
  } else {
    AzioneAnnullabile azione(*this, EditorAzioneFormato);
    EditorCambiaFrammenti(*RichEdit1->document(), c.selectionStart(), c.selectionEnd(), modifica);
  }
  AggiornaFormato();
}

void TEditorMainForm::ImpostaColore(const QColor& colore, bool sfondo) {
  ImpostaCarattere([&](QTextCharFormat& f) {
    if (sfondo) {
      if (colore.isValid())
        f.setBackground(colore);
      else
        f.clearBackground();
    } else if (f.hasProperty(platform::ProprietaColoreOriginaleRtf)) {
      // Hidden or disabled text: the colour kept aside changes, the look stays.
      f.setProperty(platform::ProprietaColoreOriginaleRtf,
                    colore.isValid() ? QBrush(colore) : QBrush());
    } else if (colore.isValid()) {
      f.setForeground(colore);
    } else {
      f.clearForeground();
    }
  });
}

void TEditorMainForm::ImpostaNomeCarattere(const QString& famiglia) {
  ImpostaCarattere([&](QTextCharFormat& f) { f.setFontFamilies({famiglia}); });
}

// Where a format keeps its original size aside, the new size is stored there and the run's own
// point size stays untouched, as with the colour in ImpostaColore.
void TEditorMainForm::ImpostaDimensioneCarattere(double punti) {
  ImpostaCarattere([&](QTextCharFormat& f) {
    if (f.hasProperty(platform::ProprietaDimensioneOriginaleRtf))
      f.setProperty(platform::ProprietaDimensioneOriginaleRtf, punti);
    else
      f.setFontPointSize(punti);
  });
}

// Choosing the position already active returns to normal text, while choosing the other one
// switches directly. The format at the caret decides for the whole selection.
void TEditorMainForm::CambiaApice(bool sopra) {
  const QTextCharFormat::VerticalAlignment voluto =
      sopra ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignSubScript;
  const bool gia = RichEdit1->currentCharFormat().verticalAlignment() == voluto;
  ImpostaCarattere([&](QTextCharFormat& f) {
    f.setVerticalAlignment(gia ? QTextCharFormat::AlignNormal : voluto);
  });
}

// Turns one of the three text attributes on or off for the whole selection, going by the format at
// the caret. Protection is exempt from the usual check, or a protected run would refuse the very
// command that unlocks it.
void TEditorMainForm::CambiaAttributo(int proprieta) {
  const bool acceso = !RichEdit1->currentCharFormat().boolProperty(proprieta);
  const auto modifica = [&](QTextCharFormat& f) {
    platform::ImpostaAttributoRtf(f, proprieta, acceso);
  };
  // Switching protection is the editor's own change: it applies to protected text too.
  ImpostaCarattere(modifica, proprieta == platform::ProprietaProtettoRtf);
}

void TEditorMainForm::CambiaElenco() {
  AzioneAnnullabile azione(*this, EditorAzioneFormato);
  QTextCursor c = RichEdit1->textCursor();
  // The list at the caret decides the direction. Only paragraphs of that same list are taken out;
  // without one, the selected paragraphs become a new bulleted list.
  if (QTextList* elenco = c.currentList()) {
    const QTextDocument* d = RichEdit1->document();
    const QTextBlock fine = d->findBlock(c.selectionEnd());
    for (QTextBlock b = d->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
      if (b.textList() == elenco) elenco->remove(b);
      if (b == fine) break;
    }
    // The paragraph keeps no indent of the list.
    QTextBlockFormat paragrafo;
    paragrafo.setIndent(0);
    c.mergeBlockFormat(paragrafo);
  } else {
    c.createList(QTextListFormat::ListDisc);
  }
  AggiornaFormato();
}

void TEditorMainForm::ImpostaRientri(double primaRiga, double sinistro, double destro) {
  AzioneAnnullabile azione(*this, EditorAzioneFormato);
  QTextBlockFormat paragrafo;
  paragrafo.setTextIndent(primaRiga);
  paragrafo.setLeftMargin(sinistro);
  paragrafo.setRightMargin(destro);
  // Merging changes only these three values and keeps alignment, spacing and the rest of each
  // selected paragraph.
  RichEdit1->textCursor().mergeBlockFormat(paragrafo);
  AggiornaFormato();
}

void TEditorMainForm::AggiornaFormato() {
  // Can be called while the window is still being built, before the menus, the bar or the ruler
  // exist.
  if (!voceProtetto_ || !FontName || !Ruler) return;
  const QTextCharFormat f = RichEdit1->currentCharFormat();
  voceProtetto_->setChecked(f.boolProperty(platform::ProprietaProtettoRtf));
  voceDisabilitato_->setChecked(f.boolProperty(platform::ProprietaDisabilitatoRtf));
  voceNascosto_->setChecked(f.boolProperty(platform::ProprietaNascostoRtf));
  voceApice_->setChecked(f.verticalAlignment() == QTextCharFormat::AlignSuperScript);
  vocePedice_->setChecked(f.verticalAlignment() == QTextCharFormat::AlignSubScript);
  const QTextCursor c = RichEdit1->textCursor();
  voceElenco_->setChecked(c.currentList() != nullptr);
  voceProprieta_->setEnabled(ImmagineSelezionata());
  // From here to the reset, the font box reports the change made by this method and not a choice
  // by the person; see the handler in CostruisciBarra.
  aggiornandoFormato_ = true;
  // The boxes show the font that FormatoRealeRtf gives back for the run, not the font of the raw
  // format. A font without a point size leaves the size box empty.
  const QTextCharFormat reale = platform::FormatoRealeRtf(f);
  const QFont carattere = reale.font();
  FontName->setCurrentFont(carattere);
  const double punti = reale.fontPointSize() > 0 ? reale.fontPointSize() : carattere.pointSizeF();
  FontSize->setCurrentText(punti > 0 ? QString::number(punti) : QString());
  aggiornandoFormato_ = false;
  const QTextBlockFormat paragrafo = c.blockFormat();
  Ruler->ImpostaRientri(paragrafo.textIndent(), paragrafo.leftMargin(), paragrafo.rightMargin(),
                        RichEdit1->viewport()->width());
}

// Builds the window on first use and returns the same one afterwards. The reference is valid until
// LiberaEditorLettere deletes it; a later call builds a new window.
TEditorMainForm& FinestraEditorLettere() {
  if (!EditorMainForm) EditorMainForm = new TEditorMainForm();
  return *EditorMainForm;
}

void LiberaEditorLettere() {
  delete EditorMainForm;
  EditorMainForm = nullptr;
}

// Opens the editor on a file, or on an empty text when the name is empty, and returns when the
// window closes. The order matters: the modes are set first, the document is prepared under them,
// and only then is the window shown. The result is false when the person chose "Esci", which tells
// a caller with further letters to stop.
bool ApriEditorLettera(const QString& file, const QString& destinatario, bool nonArticoli,
                       int modoMail, bool documento, bool successivo, bool modifica,
                       bool nuovoModello) {
  TEditorMainForm& editor = FinestraEditorLettere();
  TEditorMainForm::Modi modi;
  modi.documento = documento;
  modi.modifica = modifica;
  modi.nuovoModello = nuovoModello;
  modi.successivo = successivo;
  modi.modoMail = modoMail;
  modi.articoli = !nonArticoli;
  editor.ImpostaModi(modi, destinatario);
  editor.PreparaDocumento(file);
  // Mail mode 2 only prepares the text, without showing the window; the caller can then fetch it
  // with TestoEditorLettere.
  if (modoMail != 2) platform::MostraModale(editor);
  // The number advances only if the letter was printed and its progressive key was used, so a
  // letter that is just looked at does not use one up.
  if (editor.Stampato() && ChiaveProgressivoUsata) ++DatiLetteraCorrente.progressivo;
  return !editor.Uscita();
}

// Opens the editor for plain documents, without models or keys. As no file is named, the open
// dialog appears first, and cancelling it leaves an empty page.
void ApriEditorTesti(const QString& destinatario) {
  ApriEditorLettera(QString(), destinatario, true, 0, true, false, false, false);
}

// Does not build the window just to ask: without one the text is empty.
QString TestoEditorLettere() {
  return EditorMainForm ? EditorMainForm->TestoSemplice() : QString();
}

}  // namespace qo
