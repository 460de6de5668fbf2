/*
 * Keeps one reusable editor window for two jobs: previewing the text of a table before it is
 * printed, and opening a text file to read or edit. FinestraAnteprimaSt creates the window on
 * first use; MostraAnteprimaDati and ApriEditorTesto then set its caption, buttons and PathName,
 * fill the editor and run it modally. Closing goes through done(), which can refuse while changes
 * are unsaved. PathName links loading, saving and printing, with "SenzaNome" meaning that no file
 * is attached yet. The window outlives each use, so whoever opens it must set all the state it
 * relies on.
 */
#include "printing/text/text_preview_window.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/text_print.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/window_geometry.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/menu_accelerators.h"
#include "platform/placeholder.h"
#include "platform/rtf_codec.h"
#include "platform/window_helpers.h"
#include "printing/text/installed_services.h"
#include "printing/text/page_preview_window.h"
#include "printing/text/text_print.h"
#include "registry/tables/file_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>

namespace qo {

using platform::CreaControllo;

// Null until the first use. Code that must not create the window tests this pointer; the rest goes
// through FinestraAnteprimaSt().
TFormAnteprimaSt* FormAnteprimaSt = nullptr;

namespace {

const QString FiltroTesti =
    QStringLiteral("Rich text files (*.rtf)|*.rtf|Files di testo (*.txt)|*.txt|Tutti i files|*.*");

}  // namespace

// References taken earlier from FinestraAnteprimaSt() or GrigliaAnteprima() are invalid after this
// call. The next use builds a new window.
void AzzeraStatoAnteprimaTesto() {
  delete FormAnteprimaSt;
  FormAnteprimaSt = nullptr;
}

TFormAnteprimaSt& FinestraAnteprimaSt() {
  // Created without a parent, so no other widget deletes it; AzzeraStatoAnteprimaTesto does.
  if (FormAnteprimaSt == nullptr) FormAnteprimaSt = new TFormAnteprimaSt;
  return *FormAnteprimaSt;
}

TFormAnteprimaSt::TFormAnteprimaSt(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormAnteprimaSt"));
  // The design caption; every use sets its own.
  setWindowTitle(QStringLiteral("-"));
  Editor = CreaControllo<QTextEdit>(this, "Editor");
  Editor->setAcceptRichText(true);
  Editor->setTabChangesFocus(false);
  // Never shown: the label only holds the print font, which AzzeraEditorAnteprima copies and
  // resizes.
  FontStampa = CreaControllo<QLabel>(this, "FontStampa", QStringLiteral("Courier New"));
  FontStampa->setFont(QFont(QStringLiteral("Courier New"), 9));
  FontStampa->hide();
  Label_Stato = CreaControllo<QLabel>(this, "Label_Stato", QString());
  // Hidden as well; GrigliaAnteprima() gives other code access to its cells.
  StringGrid_st = new platform::Griglia(this, "StringGrid_st", 5, 2, 1, 0);
  StringGrid_st->hide();
  BitBtn_Stampa = CreaControllo<QPushButton>(this, "BitBtn_Stampa", QStringLiteral("Stampa"));
  BitBtn_Salva = CreaControllo<QPushButton>(this, "BitBtn_Salva", QStringLiteral("Salva"));
  BitBtn_Parametri =
      CreaControllo<QPushButton>(this, "BitBtn_Parametri", QStringLiteral("Parametri"));
  BitBtn_Esci = CreaControllo<QPushButton>(this, "BitBtn_Esci", QStringLiteral("Esci"));
  BitBtn_VisPag = CreaControllo<QPushButton>(this, "BitBtn_VisPag", QStringLiteral("Vis. Pag."));

  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  QMenu* file = MainMenu1->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("Apri"), this, &TFormAnteprimaSt::ApriClick);
  file->addAction(QStringLiteral("Salva"), this, [this] { SalvaClick(); });
  file->addAction(QStringLiteral("Salva con nome"), this, [this] { SalvaConNomeClick(); });
  file->addSeparator();
  file->addAction(QStringLiteral("Stampa"), this, &TFormAnteprimaSt::StampaClick);
  file->addAction(QStringLiteral("Imposta stampante"), this, [this] {
    QPrinter stampante;
    QPageSetupDialog dialogo(&stampante, this);
    dialogo.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    platform::MostraModale(dialogo);
  });
  file->addSeparator();
  file->addAction(QStringLiteral("Esci"), this, &QDialog::reject);
  QMenu* modifica = MainMenu1->addMenu(QStringLiteral("Modifica"));
  QAction* taglia = modifica->addAction(QStringLiteral("Taglia"), Editor, &QTextEdit::cut);
  QAction* copia = modifica->addAction(QStringLiteral("Copia"), Editor, &QTextEdit::copy);
  QAction* incolla = modifica->addAction(QStringLiteral("Incolla"), Editor, &QTextEdit::paste);
  QAction* cancella = modifica->addAction(QStringLiteral("Cancella"), this,
                                          [this] { Editor->textCursor().removeSelectedText(); });
  modifica->addAction(QStringLiteral("Seleziona tutto"), Editor, &QTextEdit::selectAll);
  modifica->addAction(QStringLiteral("Seleziona e copia"), this, [this] {
    Editor->selectAll();
    Editor->copy();
  });
  // The states are worked out each time the menu opens, because the selection and the clipboard
  // change in between.
  connect(modifica, &QMenu::aboutToShow, this, [=, this] {
    const bool selezione = Editor->textCursor().hasSelection();
    taglia->setEnabled(selezione);
    copia->setEnabled(selezione);
    cancella->setEnabled(selezione);
    incolla->setEnabled(Editor->canPaste());
  });
  QMenu* caratteri = MainMenu1->addMenu(QStringLiteral("&Caratteri"));
  caratteri->addAction(QStringLiteral("Font..."), this, [this] {
    QFontDialog dialogo(Editor->currentFont(), this);
    dialogo.setObjectName(QStringLiteral("FontDialog1"));
    if (platform::MostraModale(dialogo) == QDialog::Accepted)
      Editor->setCurrentFont(dialogo.selectedFont());
  });
  QMenu* utilita = MainMenu1->addMenu(QStringLiteral("Utilità"));
  utilita->addAction(QStringLiteral("E-mail"), this, &TFormAnteprimaSt::EmailClick);
  // Comes after all the menus are filled, so that the complete menu bar is passed on.
  platform::AssegnaAcceleratori(MainMenu1);

  auto* colonna = platform::LayoutFinestra(
      this,
      {Editor, platform::LayoutRiga({Label_Stato, platform::Elastico{}, BitBtn_VisPag,
                                     BitBtn_Parametri, BitBtn_Stampa, BitBtn_Salva, BitBtn_Esci})});
  colonna->setMenuBar(MainMenu1);
  resize(900, 640);

  connect(BitBtn_Stampa, &QPushButton::clicked, this, &TFormAnteprimaSt::StampaClick);
  // Unlike the menu entry, the button closes the window after a successful save. The document is
  // then unmodified, so done() asks nothing; a failed or cancelled save leaves the window open.
  connect(BitBtn_Salva, &QPushButton::clicked, this, [this] {
    if (SalvaClick()) reject();
  });
  connect(BitBtn_Parametri, &QPushButton::clicked, this, &TFormAnteprimaSt::ParametriClick);
  connect(BitBtn_Esci, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn_VisPag, &QPushButton::clicked, this, &TFormAnteprimaSt::VisPagClick);
}

void TFormAnteprimaSt::showEvent(QShowEvent* evento) {
  RipristinaGeometriaForm(*this);
  QDialog::showEvent(evento);
}

void TFormAnteprimaSt::done(int esito) {
  // A modified text is offered for saving, unless the program is stopping by itself.
  if (Editor->document()->isModified() && !ChiusuraForzataOk && !parametriPremuto) {
    QString domanda = QStringLiteral("Salvare le modifiche %s?");
    domanda.replace(QStringLiteral("%s"), PathName);
    const int risposta = PoniDomanda(windowTitle(), domanda, false, true);
    // An answer of 0 keeps the window open. With 1 the text is saved first, and a save that fails
    // or is cancelled also keeps it open. Other answers close without saving.
    if (risposta == 0) return;
    if (risposta == 1 && !SalvaClick()) return;
  }
  SalvaGeometriaForm(*this);
  // The window is only hidden and will be reused, so the text is dropped here, once nothing can
  // stop the closing any more.
  Editor->clear();
  QDialog::done(esito);
}

bool TFormAnteprimaSt::CaricaFile(const QString& file) {
  // The file is read into a separate document first, so a failed read leaves the editor, PathName
  // and the title as they were.
  QTextDocument documento;
  QString errore;
  if (!platform::CaricaFileRtf(file, documento, &errore)) {
    MostraErrore(QStringLiteral("Il file ") + file + QStringLiteral(" non può essere letto: ") +
                 errore);
    return false;
  }
  // The local document ends with this function; the editor gets a copy that it owns as parent.
  Editor->setDocument(documento.clone(Editor));
  // Loading is not an edit: without this reset done() could offer to save a text nobody has
  // touched.
  Editor->document()->setModified(false);
  PathName = file;
  QString titolo;
  PrefissoCaption(prefissoCaption + NomeFileSenzaCartella(file), titolo);
  setWindowTitle(titolo);
  return true;
}

bool TFormAnteprimaSt::SalvaFile(const QString& file) {
  // A name without an extension gets ".rtf": "nota" is written as "nota.rtf".
  const QString nome = EstensioneFile(file).isEmpty() ? file + QStringLiteral(".rtf") : file;
  QString errore;
  // Only "txt" is written as plain lines, losing the formatting; a name with another extension,
  // such as "nota.doc", still receives rich text.
  const bool rtf = !HaEstensione(nome, QStringLiteral("txt"));
  const bool ok =
      rtf ? platform::SalvaFileRtf(nome, *Editor->document(), &errore)
          : platform::SalvaRigheTesto(nome, Editor->toPlainText().split(u'\n'), &errore);
  if (!ok) {
    MostraErrore(QStringLiteral("Il file ") + nome + QStringLiteral(" non può essere scritto: ") +
                 errore);
    return false;
  }
  // Name and modified flag change only after a successful write, so after a failure done() still
  // asks. PathName takes the name with the added extension.
  PathName = nome;
  Editor->document()->setModified(false);
  return true;
}

void TFormAnteprimaSt::ApriClick() {
  const QString file = platform::Porta().ScegliFileDaAprire(
      QStringLiteral("Apri"), CartellaScambio(), FiltroDialogo(FiltroTesti));
  if (!file.isEmpty()) CaricaFile(file);
}

bool TFormAnteprimaSt::SalvaClick() {
  // A refused access counts as not saved, and done() then keeps the window open.
  if (!ControllaAccesso(26, true, true)) return false;
  // A text without a file of its own goes through the choice of a name.
  if (PathName.isEmpty() || PathName == QLatin1String("SenzaNome")) return SalvaConNomeClick();
  return SalvaFile(PathName);
}

bool TFormAnteprimaSt::SalvaConNomeClick() {
  if (!ControllaAccesso(26, true, true)) return false;
  const QString file = platform::Porta().ScegliFileDaSalvare(
      QStringLiteral("Salva con nome"), CartellaScambio(), FiltroDialogo(FiltroTesti));
  // Leaving the file dialog without a name also counts as not saved.
  if (file.isEmpty()) return false;
  return SalvaFile(file);
}

void TFormAnteprimaSt::StampaClick() {
  // Prints what the editor holds now, unsaved edits included, not the content of the file.
  StampaDocumentoTesto(*Editor->document(), NomeFileSenzaCartella(PathName));
}

void TFormAnteprimaSt::VisPagClick() {
  // The page preview works from a file, so the current text goes to a temporary one. SalvaFileRtf
  // is called directly because SalvaFile would change PathName and mark the text as saved.
  const QString file = PercorsoFileTmp(QStringLiteral("Anteprima.rtf"));
  QString errore;
  if (!platform::SalvaFileRtf(file, *Editor->document(), &errore)) {
    MostraErrore(QStringLiteral("Il file ") + file + QStringLiteral(" non può essere scritto: ") +
                 errore);
    return;
  }
  ApriAnteprimaPagine(file);
}

void TFormAnteprimaSt::ParametriClick() {
  // Must be set before reject(): done() reads it to skip the question about saving, and
  // MostraAnteprimaDati reads it after the window has closed.
  parametriPremuto = true;
  reject();
}

void TFormAnteprimaSt::EmailClick() {
  ServiziTestoStampa().ApriEmailTesto(Editor->toPlainText());
}

platform::Griglia& GrigliaAnteprima() {
  // Creates the window when needed, so the grid can be used before any preview is shown.
  return *FinestraAnteprimaSt().StringGrid_st;
}

void AzzeraEditorAnteprima() {
  // Without a window there is nothing to empty, and none is created for it.
  if (FormAnteprimaSt == nullptr) return;
  TFormAnteprimaSt& f = *FormAnteprimaSt;
  f.Editor->clear();
  QFont carattere = f.FontStampa->font();
  carattere.setPointSize(DimensioneCarattereTab);
  f.Editor->setFont(carattere);
  // Set on the document too, so that text put in afterwards starts from the same font.
  f.Editor->document()->setDefaultFont(carattere);
}

// Returns false only when "Parametri" was pressed and the new parameters were confirmed; a plain
// close, or a cancel in the parameters window, returns true.
bool MostraAnteprimaDati(const TabellaTesto& tabella, int primaColonna, int ultimaColonna,
                         QString& maschera, bool sceltaTipo) {
  TFormAnteprimaSt& f = FinestraAnteprimaSt();
  AzzeraEditorAnteprima();
  // The text comes from the shared StatoTesto, which must be filled before the call; the table is
  // used only for the parameters window.
  f.Editor->setPlainText(StatoTesto.righe.join(u'\n'));
  f.Label_Stato->setText(StatoTesto.stato);
  f.Label_Stato->setStyleSheet(StatoTesto.statoRosso ? QStringLiteral("color: red")
                                                     : QStringLiteral("color: blue"));
  QString titolo;
  PrefissoCaption(QStringLiteral("Anteprima dati - "), titolo);
  f.setWindowTitle(titolo);
  f.BitBtn_Parametri->setVisible(true);
  f.BitBtn_Salva->setVisible(false);
  f.BitBtn_Stampa->setVisible(true);
  f.BitBtn_VisPag->setVisible(true);
  f.Editor->setReadOnly(false);
  f.Editor->setLineWrapMode(QTextEdit::NoWrap);
  f.Editor->document()->setModified(false);
  f.PathName = QStringLiteral("SenzaNome");
  f.parametriPremuto = false;
  platform::MostraModale(f);
  // Read and then cleared, because the window is shared: a flag left set would make done() skip
  // the question about saving in a later ApriEditorTesto.
  const bool parametri = f.parametriPremuto;
  f.parametriPremuto = false;
  if (!parametri) return true;
  // A negative last column means the table's last one: with 6 columns, -1 becomes 5.
  const int ultima = ultimaColonna < 0 ? tabella.colonne - 1 : ultimaColonna;
  return !ParametriStampaTabella(tabella, primaColonna, ultima, sceltaTipo, maschera);
}

void ApriEditorTesto(const QString& titolo, const QString& nomeFile, bool modificabile,
                     bool chiediFile, bool mostraStampa) {
  TFormAnteprimaSt& f = FinestraAnteprimaSt();
  QString caption;
  PrefissoCaption(titolo, caption);
  f.setWindowTitle(caption);
  // CaricaFile puts this in front of the file name: the title "Testo" and the file "nota.rtf" give
  // "Testo nota.rtf". The blank is left out when there is no title.
  f.prefissoCaption = titolo.isEmpty() ? QString() : titolo + u' ';
  f.BitBtn_Stampa->setVisible(mostraStampa);
  f.BitBtn_VisPag->setVisible(mostraStampa);
  f.BitBtn_Parametri->setVisible(false);
  f.BitBtn_Salva->setVisible(modificabile);
  f.Editor->setReadOnly(!modificabile);
  // An editable text keeps its long lines and can scroll sideways; a read-only one wraps at the
  // window's width and needs no horizontal bar.
  f.Editor->setLineWrapMode(modificabile ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
  f.Editor->setHorizontalScrollBarPolicy(modificabile ? Qt::ScrollBarAsNeeded
                                                      : Qt::ScrollBarAlwaysOff);
  f.Editor->clear();
  f.Editor->document()->setModified(false);
  f.PathName = QStringLiteral("SenzaNome");
  if (chiediFile) {
    const QString file = platform::Porta().ScegliFileDaAprire(caption, CartellaScambio(),
                                                              FiltroDialogo(FiltroTesti));
    // If no file is chosen, the window still opens, empty and without a name.
    if (!file.isEmpty()) f.CaricaFile(file);
  } else if (!nomeFile.trimmed().isEmpty()) {
    // A missing file is first created with the single line "Help" and then loaded like an existing
    // one. If it cannot be created, the error is shown and the editor opens empty.
    if (!platform::EsisteFile(nomeFile)) {
      QString errore;
      if (!platform::SalvaRigheTesto(nomeFile, {QStringLiteral("Help")}, &errore))
        MostraErrore(QStringLiteral("Il file ") + nomeFile +
                     QStringLiteral(" non può essere creato: ") + errore);
    }
    if (platform::EsisteFile(nomeFile)) f.CaricaFile(platform::TrovaPercorso(nomeFile));
    // Puts back the plain caption, since CaricaFile has added the file name to it; only a file
    // picked in the dialog keeps its name in the title.
    f.setWindowTitle(caption);
  }
  platform::MostraModale(f);
}

}  // namespace qo
