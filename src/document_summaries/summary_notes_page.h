#pragma once

// The lower page "Note" of the documents summary: the rich-text note of the current row's
// document (its file named by NomeFileNotaDoc, documents/store/files/document_files.h) in an
// editor, with the commands that open it in the viewer, read it again, delete it, save it,
// create it from the default note, open the default note and paste a stored phrase.
//
// The page remembers the document whose note it holds, so that "Salva" always writes that
// document's note, and never drops text typed in it: before the page shows another note (a
// row change, a reload, a command that reads the file again) or the window closes, changed
// text is saved or the person is asked. A note that could not be read whole is shown
// read-only and is never written over from the page.

#include <QObject>
#include <QString>

class QDialog;
class QPushButton;
class QTextEdit;
class QWidget;

namespace qo {

class PaginaNoteRiep : public QObject {
  Q_OBJECT

 public:
  // The page (not yet added to any page control) for the summary's type; finestra is the
  // summary window, whose caption titles the viewer and whose closing saves changed text.
  PaginaNoteRiep(QDialog& finestra, int tipo);

  QWidget* TabSheet_NoteDoc;
  QTextEdit* RichEdit_Note2;
  QPushButton* BitBtn_ModNote;   // "Modifica"
  QPushButton* BitBtn_VisNote;   // "Rileggi"
  QPushButton* BitBtn_CancNote;  // "Cancella"
  QPushButton* BitBtn_SavNote;   // "Salva"
  QPushButton* BitBtn_CreaNote;  // "Crea"
  QPushButton* BitBtn_DefNote;   // "Mod. Default"
  QPushButton* Button_TabNote;   // the phrase table

  // The hint of "Crea", naming the default note of the type and series shown.
  void ImpostaSchedaNote();
  // The page shows the note of a document (numero 0 or less: none, the editor emptied and
  // read-only), without creating it. Changed text of another document is saved or dropped as
  // the person answers; when it is kept (the answer "Annulla", or the save failed) the page
  // stays on its document and false is returned. The same document with changed text is
  // left as it is.
  bool MostraNotaDocumento(int anno, int serie, int numero);
  // Loads the note of the page's document into the editor. With crea and visualizzatore a
  // missing note is first created from the default; with visualizzatore an existing note is
  // first shown in the rich-text viewer, where it can be changed and saved. A missing note
  // empties the editor. The editor's modified flag is cleared.
  void CaricaNotaDoc(bool crea, bool visualizzatore);
  // Changed text: "Salvare le modifiche". True when the editor may be replaced (nothing
  // changed, saved, or dropped with "No").
  bool ConfermaModifiche();
  // Writes the editor into the page's document note; false (the person told) when refused
  // or when the write fails.
  bool SalvaNota();
  // A phrase of "Tab_Note.tab" pasted into the editor with a blank before and after.
  void InserisciFraseNota();

  // The document the page holds (numero 0: none).
  int Anno() const { return anno_; }
  int Serie() const { return serie_; }
  int Numero() const { return numero_; }

 private:
  QDialog& finestra_;
  int tipo_;
  int anno_ = 0;
  int serie_ = -1;
  int numero_ = 0;
  // The editor holds the note as read whole from its file, or an empty page for a missing
  // note: only then may it be written back.
  bool scrivibile_ = false;
  void AggiornaTasti();
};

}  // namespace qo
