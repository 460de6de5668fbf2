#include "document_lines/notes/document_notes.h"

#include "document_header/current_document.h"
#include "document_lines/editor/rows_editor_window.h"
#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/files/document_files.h"
#include "documents/store/row_codes.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/files/file_names.h"
#include "foundation/windows/help/manual_viewer.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/notes/record_notes.h"
#include "registry/tables/table_window.h"

#include <QApplication>
#include <QPalette>
#include <QSignalBlocker>
#include <QTextEdit>

namespace qo {

QString FileNotaCaricata;
bool NoteDocModificate = false;

void AzzeraStatoNoteDocumento() {
  FileNotaCaricata.clear();
  NoteDocModificate = false;
}

namespace {

QString NomeNotaTra(const QString& percorso) {
  return QStringLiteral(" \"") + NomeFileSenzaCartella(percorso) + QStringLiteral("\" ");
}

// The page holds the note of the current document as read from its file.
bool PaginaNoteCaricata() {
  return !FileNotaCaricata.isEmpty() && FileNotaCaricata == NomeFileNotaDoc();
}

// The page emptied and marked not loaded (read-only) or loaded from the file named.
void ImpostaPaginaNote(const QString& caricata) {
  TFormMfat3& f = FinestraDettaglio();
  FileNotaCaricata = caricata;
  f.NoteModificabili(!caricata.isEmpty());
  SegnaNoteDocModificate(false);
}

// Writes the page to the note file; false (the person told) when it is refused or fails.
bool ScriviPaginaNote() {
  const QString nota = NomeFileNotaDoc();
  if (!PaginaNoteCaricata()) {
    ErroreTreParti(QStringLiteral("Il file delle note"), NomeNotaTra(nota),
                   QStringLiteral("non è stato letto per intero: le note della pagina non "
                                  "vengono salvate, il file resta com'era"));
    return false;
  }
  if (!SalvaNotaDoc(*FinestraDettaglio().RichEdit_Note->document())) return false;
  SegnaNoteDocModificate(false);
  return true;
}

}  // namespace

void PreparaPagineNoteVuoti(bool carica) {
  TFormMfat3& f = FinestraDettaglio();
  f.MostraPagina(f.TabSheet_Note, GestioneNoteDoc);
  f.MostraPagina(f.TabSheet_Vuoti, CampoRiepilogoVuoti(DocumentoAttivo().Tipo) != 0);
  if (carica) {
    if (GestioneNoteDoc) {
      CaricaNoteDocumento(false, MostraNoteDoc);
    } else {
      // No note file is touched; the page forgets the note of an earlier document.
      const QSignalBlocker blocco(f.RichEdit_Note);
      f.RichEdit_Note->clear();
      ImpostaPaginaNote(QString());
    }
  }
  if (GestioneNoteDoc)
    f.SuggerimentoCreaNote(QStringLiteral("Se non esiste, crea il file \"Note\" associato al "
                                          "documento inizializzandolo con il contenuto del file ") +
                           NomeFileSenzaCartella(NomeFileNotaDefault()));
}

void CaricaNoteDocumento(bool crea, bool mostra) {
  TFormMfat3& f = FinestraDettaglio();
  const QString nota = NomeFileNotaDoc();
  if (crea && mostra && !platform::EsisteFile(nota)) CreaNotaDoc();
  const QSignalBlocker blocco(f.RichEdit_Note);
  if (!platform::EsisteFile(nota)) {
    // No note yet: the page is empty, and saving it makes the note.
    f.RichEdit_Note->clear();
    ImpostaPaginaNote(nota);
    return;
  }
  if (mostra) MostraManuale(f.TitoloDettaglio(), nota, true, true, true);
  bool intera = false;
  CaricaNotaDoc(*f.RichEdit_Note->document(), &intera);
  ImpostaPaginaNote(intera ? nota : QString());
}

void SegnaNoteDocModificate(bool modificato) {
  NoteDocModificate = modificato;
  QTextEdit& testo = *FinestraDettaglio().RichEdit_Note;
  QPalette colori = testo.palette();
  colori.setColor(QPalette::Base, modificato ? QApplication::palette().color(QPalette::ToolTipBase)
                                             : QApplication::palette().color(QPalette::Base));
  testo.setPalette(colori);
}

bool SalvaPaginaNoteDocumento() {
  return ScriviPaginaNote();
}

bool SalvaNoteDocumento() {
  TFormMfat3& f = FinestraDettaglio();
  if (!f.PaginaVisibile(f.TabSheet_Note) || !NoteDocModificate) return true;
  // A page that holds no note as read (a note that could not be read whole) was read-only:
  // there is nothing of the person's to save, and the file is not written over.
  if (FileNotaCaricata.isEmpty()) return true;
  switch (ChiediSalvaModifiche()) {
    case 1:
      return ScriviPaginaNote();
    case 2:
      return true;
    default:
      return false;
  }
}

void InserisciAnnotazioneNote() {
  TFormMfat3& f = FinestraDettaglio();
  if (f.RichEdit_Note->isReadOnly()) return;
  InserisciAnnotazione(*f.RichEdit_Note, NomeFileTabNote());
}

void MostraNoteAnagrafica(const RecArchivio* archivio, const QString& nome) {
  if (archivio == nullptr || archivio->PElemtr == nullptr || archivio->DAT.NcNote <= 0) return;
  const QString riassunto =
      LeggiCampoElementoNumPulito(archivio, archivio->PElemtr, archivio->DAT.NcNote);
  if (!AvvisoNoteAbilitato(LetteraTipoDoc(), riassunto)) return;
  QString nuovo;
  MostraNoteAnagrafica(nome, riassunto, QString(), true, 0, archivio->PElemtr->CodiceInt,
                       const_cast<RecArchivio*>(archivio), nuovo);
}

}  // namespace qo
