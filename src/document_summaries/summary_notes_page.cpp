/*
 * Shows and edits the note of one document inside a dialog, following the document chosen through
 * MostraNotaDocumento. The year, series and number held by the page decide which file every button
 * works on, and number 0 means no document. Unsaved text is settled through ConfermaModifiche
 * before another note replaces it. CaricaNotaDoc then fills the editor and decides whether the
 * page may be written, which AggiornaTasti carries over to the editor and the buttons.
 */
#include "document_summaries/summary_notes_page.h"

#include "document_summaries/summary_rows.h"
#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/files/document_files.h"
#include "foundation/files/file_names.h"
#include "foundation/windows/help/manual_viewer.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/window_helpers.h"
#include "registry/tables/table_window.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextEdit>

namespace qo {

namespace {

// The document whose note the page shows, as the note routines name it: a negative series is
// the current one of the type.
Documento IdentitaNotaRiepilogo(int tipo, int anno, int serie, int numero) {
  Documento d;
  d.Tipo = tipo;
  d.Anno = anno;
  d.Bollettario = serie >= 0 ? serie : BollettarioCorrente(tipo);
  d.Numero = numero;
  return d;
}

}  // namespace

PaginaNoteRiep::PaginaNoteRiep(QDialog& finestra, int tipo)
    : QObject(&finestra), finestra_(finestra), tipo_(tipo) {
  TabSheet_NoteDoc = new QWidget(&finestra);
  TabSheet_NoteDoc->setObjectName(QStringLiteral("TabSheet_NoteDoc"));
  TabSheet_NoteDoc->hide();
  QWidget* p = TabSheet_NoteDoc;
  RichEdit_Note2 = platform::CreaControllo<QTextEdit>(p, "RichEdit_Note2");
  BitBtn_ModNote =
      platform::CreaControllo<QPushButton>(p, "BitBtn_ModNote", QStringLiteral("Modifica"));
  BitBtn_VisNote =
      platform::CreaControllo<QPushButton>(p, "BitBtn_VisNote", QStringLiteral("Rileggi"));
  BitBtn_CancNote =
      platform::CreaControllo<QPushButton>(p, "BitBtn_CancNote", QStringLiteral("Cancella"));
  BitBtn_SavNote =
      platform::CreaControllo<QPushButton>(p, "BitBtn_SavNote", QStringLiteral("Salva"));
  BitBtn_CreaNote =
      platform::CreaControllo<QPushButton>(p, "BitBtn_CreaNote", QStringLiteral("Crea"));
  BitBtn_DefNote =
      platform::CreaControllo<QPushButton>(p, "BitBtn_DefNote", QStringLiteral("Mod. Default"));
  Button_TabNote = platform::CreaControllo<QPushButton>(p, "Button_TabNote", QStringLiteral("..."));
  Button_TabNote->setToolTip(QStringLiteral("Visualizza la tabella con delle frasi di default"));
  platform::LayoutFinestra(
      p, {RichEdit_Note2, platform::LayoutRiga({Button_TabNote, BitBtn_ModNote, BitBtn_VisNote,
                                                BitBtn_CancNote, BitBtn_SavNote, BitBtn_CreaNote,
                                                BitBtn_DefNote, platform::Elastico{}})});

  connect(BitBtn_ModNote, &QPushButton::clicked, this, [this] {
    // Pending edits are settled first because the load replaces the editor's text with the file's.
    if (ConfermaModifiche()) CaricaNotaDoc(true, true);
  });
  connect(BitBtn_VisNote, &QPushButton::clicked, this, [this] {
    if (ConfermaModifiche()) CaricaNotaDoc(false, false);
  });
  connect(BitBtn_CancNote, &QPushButton::clicked, this, [this] {
    if (numero_ <= 0) return;
    // After a deletion the reload finds no file, so the editor is emptied and stays writable for a
    // new note.
    if (CancellaNotaDoc(IdentitaNotaRiepilogo(tipo_, anno_, serie_, numero_)))
      CaricaNotaDoc(false, false);
  });
  connect(BitBtn_SavNote, &QPushButton::clicked, this, [this] { SalvaNota(); });
  connect(BitBtn_CreaNote, &QPushButton::clicked, this, [this] {
    if (numero_ <= 0 || !ConfermaModifiche()) return;
    CreaNotaDoc(IdentitaNotaRiepilogo(tipo_, anno_, serie_, numero_));
    CaricaNotaDoc(false, false);
  });
  connect(BitBtn_DefNote, &QPushButton::clicked, this,
          [this] { ApriNotaDefault(IdentitaNotaRiepilogo(tipo_, anno_, serie_, numero_)); });
  connect(Button_TabNote, &QPushButton::clicked, this, &PaginaNoteRiep::InserisciFraseNota);
  // The window closes whatever is answered: changed text is saved unless the person says "No".
  connect(&finestra, &QDialog::finished, this, [this] {
    if (!scrivibile_ || numero_ <= 0 || !RichEdit_Note2->document()->isModified()) return;
    if (ChiediSalvaModifiche() != RispostaNo) SalvaNota();
  });
  ImpostaSchedaNote();
  AggiornaTasti();
}

// The tooltip names the default note file of the current document, so this runs again whenever the
// page moves to another one.
void PaginaNoteRiep::ImpostaSchedaNote() {
  const Documento doc = IdentitaNotaRiepilogo(tipo_, anno_, serie_, numero_);
  BitBtn_CreaNote->setToolTip(
      QStringLiteral("Se non esiste, crea il file \"Note\" associato al documento "
                     "inizializzandolo con il contenuto del file ") +
      NomeFileSenzaCartella(NomeFileNotaDefault(doc)));
}

// Must follow every change of numero_ or scrivibile_. Saving and inserting phrases depend on the
// note being writable, the other commands here only on there being a document; BitBtn_DefNote is
// left alone.
void PaginaNoteRiep::AggiornaTasti() {
  const bool documento = numero_ > 0;
  RichEdit_Note2->setReadOnly(!scrivibile_);
  for (QPushButton* b : {BitBtn_ModNote, BitBtn_VisNote, BitBtn_CancNote, BitBtn_CreaNote})
    b->setEnabled(documento);
  BitBtn_SavNote->setEnabled(scrivibile_);
  Button_TabNote->setEnabled(scrivibile_);
}

// True means the caller may replace the text: nothing was pending, it was saved, or the answer was
// "No". A failed save counts as a refusal, as does any other answer, and the edits stay in the
// editor.
bool PaginaNoteRiep::ConfermaModifiche() {
  if (!scrivibile_ || numero_ <= 0 || !RichEdit_Note2->document()->isModified()) return true;
  switch (ChiediSalvaModifiche()) {
    case RispostaSi:
      return SalvaNota();
    case RispostaNo:
      return true;
    default:
      return false;
  }
}

bool PaginaNoteRiep::SalvaNota() {
  if (numero_ <= 0) return false;
  const Documento doc = IdentitaNotaRiepilogo(tipo_, anno_, serie_, numero_);
  if (!scrivibile_) {
    // A note that could not be read whole is never written over from the page.
    ErroreTreParti(
        QStringLiteral("Il file delle note"),
        QStringLiteral(" \"") + NomeFileSenzaCartella(NomeFileNotaDoc(doc)) + QStringLiteral("\" "),
        QStringLiteral("non è stato letto per intero: le note della pagina non "
                       "vengono salvate, il file resta com'era"));
    return false;
  }
  // A failed save leaves the modified flag set, so the text still counts as pending and is asked
  // about again.
  if (!SalvaNotaDoc(doc, *RichEdit_Note2->document())) return false;
  RichEdit_Note2->document()->setModified(false);
  return true;
}

// False means the person kept the edits or their save failed, and the page still holds the
// previous document.
bool PaginaNoteRiep::MostraNotaDocumento(int anno, int serie, int numero) {
  // Every request without a document is brought to the same key, so (2024, 3, 0) becomes (0, -1,
  // 0) and two such requests in a row compare as equal.
  if (numero <= 0) {
    anno = 0;
    serie = -1;
    numero = 0;
  }
  const bool stesso = anno == anno_ && serie == serie_ && numero == numero_;
  // Choosing the same document again keeps text being edited; without edits the note is read again
  // from disk.
  if (stesso && RichEdit_Note2->document()->isModified()) return true;
  // This has to come before the three fields change: SalvaNota takes the file from them, and the
  // old text would otherwise be written to the new document's note.
  if (!stesso && !ConfermaModifiche()) return false;
  anno_ = anno;
  serie_ = serie;
  numero_ = numero;
  if (numero_ > 0) {
    ImpostaSchedaNote();
    CaricaNotaDoc(false, false);
  } else {
    const QSignalBlocker blocco(RichEdit_Note2);
    RichEdit_Note2->clear();
    RichEdit_Note2->document()->setModified(false);
    scrivibile_ = false;
    AggiornaTasti();
  }
  return true;
}

// The flag crea has an effect only together with visualizzatore; with both false a missing note is
// shown as an empty editor and no file is made.
void PaginaNoteRiep::CaricaNotaDoc(bool crea, bool visualizzatore) {
  if (numero_ <= 0) return;
  const Documento doc = IdentitaNotaRiepilogo(tipo_, anno_, serie_, numero_);
  const QString nota = NomeFileNotaDoc(doc);
  if (crea && visualizzatore && !platform::EsisteFile(nota)) CreaNotaDoc(doc);
  const QSignalBlocker blocco(RichEdit_Note2);
  // Existence is tested again because the creation above may not have produced the file.
  if (!platform::EsisteFile(nota)) {
    // No note yet: the editor is empty, and saving it makes the note.
    RichEdit_Note2->clear();
    scrivibile_ = true;
  } else {
    if (visualizzatore) MostraManuale(finestra_.windowTitle(), nota, true, true, true);
    // Starts false, so the page becomes writable only if the reader reports the whole note as
    // read.
    bool intera = false;
    // The qo:: prefix is needed: the member function of the same name hides the free one that
    // reads the file.
    qo::CaricaNotaDoc(doc, *RichEdit_Note2->document(), &intera);
    scrivibile_ = intera;
  }
  // Filling the editor is not an edit by the person; without this reset the next change of
  // document could ask to save an untouched note.
  RichEdit_Note2->document()->setModified(false);
  AggiornaTasti();
}

void PaginaNoteRiep::InserisciFraseNota() {
  // Inserting a phrase changes the text, so it is refused while the editor is read-only, whatever
  // the state of the button.
  if (RichEdit_Note2->isReadOnly()) return;
  InserisciAnnotazione(*RichEdit_Note2, NomeFileTabNote());
}

}  // namespace qo
