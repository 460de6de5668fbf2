/*
 * Shows a rich-text file in a modal window where it can be read, printed and, if allowed, edited.
 * MostraManuale sets up the window, loads the file and afterwards carries out what the window only
 * noted in flags: SalvaAllaChiusura to write the file and ApriConWord to open it in another
 * program. While the window is open, each text change goes through ImpostaModificatoManuale, and
 * closing goes through ConfermaUscitaManuale.
 */
#include "foundation/windows/help/manual_viewer.h"

#include "foundation/neighbour_services.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/external_programs.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/text_print.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/rtf_codec.h"
#include "platform/text_zoom.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPalette>
#include <QPushButton>
#include <QTextEdit>

namespace qo {

// Path of the file that ApriManualeCorrente opens; empty means there is none.
QString FileInfoCorrente;

void AzzeraStatoVisualizzaManuale() {
  FileInfoCorrente = {};
}

namespace {

using platform::CreaControllo;

const QString CaptionManuale = QStringLiteral("Manuale programma");

}  // namespace

TFormVisMan::TFormVisMan(QWidget* genitore)
    : FinestraModale(genitore, "TFormVisMan", CaptionManuale) {
  NuovoRichEdit = CreaControllo<QTextEdit>(this, "NuovoRichEdit");
  // Set before textChanged is connected, so it does not count as an edit. The dash stays in the
  // box when the file is not found.
  NuovoRichEdit->setPlainText(QStringLiteral("-"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Chiudi"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Stampa"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral(" Word"));
  BitBtn3->setToolTip(QStringLiteral("Apre il programma Word (solo se installato) "));
  Button_Ridc = CreaControllo<QPushButton>(this, "Button_Ridc", QStringLiteral("-"));
  Button_Ridc->setToolTip(QStringLiteral("Zoom -"));
  Button_Ingr = CreaControllo<QPushButton>(this, "Button_Ingr", QStringLiteral("+"));
  Button_Ingr->setToolTip(QStringLiteral("Zoom +"));
  Button_sav = CreaControllo<QPushButton>(this, "Button_sav", QStringLiteral("Salva"));
  Button_sav->setToolTip(QStringLiteral("Salva eventuali variazioni effettuate"));
  Button_Tab = CreaControllo<QPushButton>(this, "Button_Tab", QStringLiteral("Frasi"));
  Button_Tab->setToolTip(QStringLiteral("Visualizza la tabella con delle frasi di default"));
  auto* pannello = CreaControllo<QWidget>(this, "Panel1");
  pannello->setLayout(platform::LayoutRiga({Button_Ridc, Button_Ingr, Button_Tab, platform::Elastico{},
                                            BitBtn3, BitBtn2, Button_sav, BitBtn1}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {NuovoRichEdit, pannello});
  resize(760, 560);
  MantieniGeometria();

  // This fires for changes made by code too, such as loading, so MostraManuale and ImpostaZoom put
  // the state back afterwards.
  connect(NuovoRichEdit, &QTextEdit::textChanged, this, [this] { ImpostaModificatoManuale(true); });
  // Goes through close, so that closeEvent can ask about unsaved changes.
  connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormVisMan::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormVisMan::BitBtn3Click);
  connect(Button_sav, &QPushButton::clicked, this, &TFormVisMan::Button_savClick);
  connect(Button_Tab, &QPushButton::clicked, this, &TFormVisMan::Button_TabClick);
  connect(Button_Ingr, &QPushButton::clicked, this, [this] { ImpostaZoom(Zoom + 20); });
  connect(Button_Ridc, &QPushButton::clicked, this, [this] {
    if (Zoom > 40) ImpostaZoom(Zoom - 20);
  });
}

// NomeFile must be set first. There is no result to check: after either message the window opens
// all the same.
void TFormVisMan::CaricaTestoManuale() {
  if (!platform::EsisteFile(NomeFile)) {
    ErroreConPrefisso(NomeFile, QStringLiteral(" non trovato"));
    return;
  }
  QString errore;
  const bool letto = platform::CaricaFileRtf(NomeFile, *NuovoRichEdit->document(), &errore);
  if (!letto) MostraErrore(QStringLiteral("Il testo si vede solo in parte: ") + errore);
}

// Keeps the flag, the document's own state, the background colour and the title in step.
// CaptionBase must be set before, as the title is rebuilt from it.
void TFormVisMan::ImpostaModificatoManuale(bool modificato) {
  if (NuovoRichEdit->isReadOnly()) {
    Modificato = false;
    return;
  }
  // With this test only the first edit repaints the box and changes the title; later keystrokes
  // return here.
  if (modificato == Modificato) return;
  Modificato = modificato;
  NuovoRichEdit->document()->setModified(modificato);
  QPalette colori = NuovoRichEdit->palette();
  colori.setColor(QPalette::Base, modificato ? QApplication::palette().color(QPalette::ToolTipBase)
                                             : QApplication::palette().color(QPalette::Base));
  NuovoRichEdit->setPalette(colori);
  setWindowTitle(modificato ? CaptionBase + QStringLiteral(" [Modificato]") : CaptionBase);
}

// True lets the window close. There is no question when saving is already decided, when the save
// button is hidden or when nothing has changed. Answer 1 saves, 2 leaves without saving, and any
// other answer keeps the window open.
bool TFormVisMan::ConfermaUscitaManuale() {
  if (SalvaAllaChiusura || Button_sav->isHidden() || !Modificato) return true;
  switch (ChiediSalvaModifiche()) {
    case 1:
      SalvaAllaChiusura = true;
      return true;
    case 2:
      return true;
    default:
      return false;
  }
}

void TFormVisMan::closeEvent(QCloseEvent* evento) {
  // isHidden tells whether the button itself was hidden by MostraManuale; isVisible would also
  // depend on whether the window is on screen.
  if (!Button_sav->isHidden() && !ConfermaUscitaManuale()) {
    evento->ignore();
    return;
  }
  FinestraModale::closeEvent(evento);
}

void TFormVisMan::BitBtn2Click() { StampaDocumentoTesto(*NuovoRichEdit->document(), CaptionBase); }

void TFormVisMan::BitBtn3Click() {
  // The file opens as it is on disk: unsaved changes are not written.
  SalvaAllaChiusura = false;
  ApriConWord = true;
  // Cleared so that closeEvent does not ask about saving.
  Modificato = false;
  close();
}

// Writes nothing itself: the flag makes closing skip the question, and MostraManuale writes the
// file once the window has closed.
void TFormVisMan::Button_savClick() {
  SalvaAllaChiusura = true;
  ImpostaModificatoManuale(false);
  close();
}

// The phrase goes in at the cursor and replaces a selection. The insertion fires textChanged, so
// the text counts as modified.
void TFormVisMan::Button_TabClick() {
  QString frase;
  if (ServiziVicini().ScegliFraseNote(frase) && !frase.isEmpty())
    NuovoRichEdit->textCursor().insertText(frase);
}

void TFormVisMan::ImpostaZoom(int percento) {
  // Read before zooming, since a textChanged during the zoom would set it. Real edits made earlier
  // stay marked.
  const bool modificato = Modificato;
  platform::CambiaZoomTesto(*NuovoRichEdit, Zoom, percento);
  Zoom = percento;
  // Zooming changes how the text looks, not the text.
  if (!modificato) ImpostaModificatoManuale(false);
}

void MostraManuale(const QString& titolo, const QString& file, bool stampa, bool modificabile,
                   bool pulsanteWord) {
  TFormVisMan finestra(QApplication::activeWindow());
  finestra.NomeFile = file;
  QString caption;
  PrefissoCaption(TestoNonVuoto(titolo) ? titolo : CaptionManuale, caption);
  finestra.setWindowTitle(caption);
  // Must come before the load, whose textChanged may already build a title from it.
  finestra.CaptionBase = caption;
  finestra.CaricaTestoManuale();
  finestra.BitBtn2->setVisible(stampa);
  finestra.BitBtn3->setVisible(pulsanteWord);
  finestra.Button_sav->setVisible(modificabile);
  finestra.Button_Tab->setVisible(modificabile);
  // Must come after the load and before the reset below, because ImpostaModificatoManuale acts
  // differently on a read-only box.
  finestra.NuovoRichEdit->setReadOnly(!modificabile);
  finestra.Modificato = true;  // forces the change below to take effect
  finestra.ImpostaModificatoManuale(false);
  finestra.Modificato = false;
  finestra.NuovoRichEdit->setFocus();
  platform::MostraModale(finestra);
  // The window object outlives its closing, so its document can still be written here. The flag
  // comes from the save button or from answer 1 to the question.
  if (finestra.SalvaAllaChiusura) {
    QString errore;
    if (!platform::SalvaFileRtf(file, *finestra.NuovoRichEdit->document(), &errore))
      MostraErrore(QStringLiteral("Impossibile salvare il file ") + file + QStringLiteral(": ") +
                   errore);
  }
  // Comes after the save block, but BitBtn3Click has cleared SalvaAllaChiusura, so the other
  // program gets the file as it was on disk.
  if (finestra.ApriConWord) ApriCollegamento(QUrl::fromLocalFile(platform::TrovaPercorso(file)));
}

void ApriManualeCorrente() {
  if (FileInfoCorrente.isEmpty()) return;
  // The flags allow printing and editing and hide the Word button.
  MostraManuale(QStringLiteral("Help"), FileInfoCorrente, true, true, false);
}

}  // namespace qo
