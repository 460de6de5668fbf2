/*
 * Links files on disk to the document being edited: numbered pdf or jpg attachments, its own PDF,
 * its signature and the argument for the serial-number program. No list of links is kept; names
 * are composed from the document and the disk is searched each time, so every insertion or
 * deletion has to refresh both the text and the buttons. The chosen position lives in the rows
 * editor window, and the display routines do nothing when that window does not exist.
 */
#include "document_lines/notes/attached_files.h"

#include "document_header/current_document.h"
#include "document_header/header_editor_window.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/notes/signature_window.h"
#include "documents/store/document.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/files/document_files.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/files/data_folders.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/tools/external_programs.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace qo {

namespace {

// Without the window the first position is assumed, so file names can still be composed.
int PosizioneScelta() {
  return FormMfat3 != nullptr ? FormMfat3->PosizioneFileCollegato() : 1;
}

const QString ProgrammaSeriali = QStringLiteral("Velmoris.EXE");

}  // namespace

QString FileCollegatoPosizione(int posizione) {
  return NomeFileAllegatoDoc(posizione, QString());
}

QString NomeFilePdfDocumento() {
  // When neither form of the name exists this one is returned, so a result does not prove that the
  // file is there; callers test it themselves.
  const QString nome = PercorsoCompleto(DirPdf, NomeFileDocumento(0) + QStringLiteral(".pdf"));
  if (QFileInfo::exists(nome)) return nome;
  // A PDF written before the names lost their run of blanks keeps its name.
  const QString precedente =
      PercorsoCompleto(DirPdf, NomeFileDocumento(0, true) + QStringLiteral(".pdf"));
  return QFileInfo::exists(precedente) ? precedente : nome;
}

QString TestoDocumentiCollegati() {
  // The attachments are "<name>-<number>[_k].<ext>": position 1 has no suffix.
  const QFileInfo modello(NomeAllegatoDocCartella(DirPdf, QStringLiteral("pdf"), 1));
  // Only the last extension is cut off, so a dot inside the document's name stays in the base.
  const QString base = modello.completeBaseName();
  const QDir cartella(modello.absolutePath());
  // The base is escaped because the name may hold characters with a meaning in a pattern. For base
  // "A-12", "A-12.pdf" and "A-12_3.JPG" match, while "A-123.pdf" does not.
  const QRegularExpression forma(QStringLiteral("^%1(?:_(\\d+))?\\.(pdf|jpg)$")
                                     .arg(QRegularExpression::escape(base)),
                                 QRegularExpression::CaseInsensitiveOption);
  QStringList posizioni;
  for (const QString& nome : cartella.entryList(QDir::Files, QDir::Unsorted)) {
    const QRegularExpressionMatch m = forma.match(nome);
    if (!m.hasMatch()) continue;
    // No captured number means position 1. With "A-12.pdf", "A-12_3.pdf" and "A-12_3.jpg" the
    // positions are 1 and 3, shown as "1-3" if the folder lists them in that order.
    const QString posizione = m.captured(1).isEmpty() ? QStringLiteral("1") : m.captured(1);
    // A position may have both a pdf and a jpg, but is listed once.
    if (!posizioni.contains(posizione)) posizioni << posizione;
  }
  return QStringLiteral("Documenti collegati: ") +
         (posizioni.isEmpty() ? QStringLiteral("Nessuno") : posizioni.join(QLatin1Char('-')));
}

void MostraDocumentiCollegati() {
  if (FormMfat3 == nullptr) return;
  FormMfat3->MostraTestoCollegati(TestoDocumentiCollegati());
}

void MostraPulsantiFileCollegati() {
  if (FormMfat3 == nullptr) return;
  const bool collegato = platform::EsisteFile(FileCollegatoPosizione(PosizioneScelta()));
  const bool pdf = platform::EsisteFile(NomeFilePdfDocumento());
  FormMfat3->ApplicaFileCollegati(collegato, pdf);
}

void PreparaFileCollegati() {
  if (FormMfat3 == nullptr) return;
  // The position is set first, because the buttons are worked out from the position chosen in the
  // window.
  FormMfat3->PosizioneFileCollegatoIniziale();
  MostraDocumentiCollegati();
  MostraPulsantiFileCollegati();
}

// The argument is not used: the position is read from the window, which must already hold the new
// choice.
void MostraFileCollegato(int) {
  MostraPulsantiFileCollegati();
}

void InserisciFileCollegato() {
  const QString scelto =
      platform::Porta().ScegliFileDaAprire(QStringLiteral("File da collegare"), CartellaScambio(),
                                           QStringLiteral("File pdf (*.pdf);;File jpg (*.jpg)"));
  if (scelto.isEmpty()) return;
  AttendiSecondi(1);
  // The stored extension is one of the two that the list text and the deletion look for: "JPG"
  // becomes "jpg", and a suffix other than these two becomes "pdf".
  QString estensione = QFileInfo(scelto).suffix().toLower();
  if (estensione != QLatin1String("pdf") && estensione != QLatin1String("jpg"))
    estensione = QStringLiteral("pdf");
  const QString destinazione = NomeFileAllegatoDoc(PosizioneScelta(), estensione);
  // The attachments folder may not exist yet, and the copy needs it.
  QDir().mkpath(QFileInfo(destinazione).absolutePath());
  CopiaFile(scelto, destinazione);
  MostraPulsantiFileCollegati();
  MostraDocumentiCollegati();
}

void CancellaFileCollegato() {
  if (!Conferma(QStringLiteral("Cancellare il collegamento con il File?"))) return;
  // Read once, so both deletions concern the same position.
  const int posizione = PosizioneScelta();
  // Both extensions are tried, since a file left under the other one would keep the position
  // linked.
  for (const char* estensione : {"pdf", "jpg"}) {
    const QString file = NomeFileAllegatoDoc(posizione, QLatin1String(estensione));
    if (platform::EsisteFile(file)) QFile::remove(platform::TrovaPercorso(file));
  }
  MostraPulsantiFileCollegati();
  MostraDocumentiCollegati();
}

bool ApriFile(const QString& percorso) {
  if (!platform::EsisteFile(percorso)) return false;
  // The path is turned into a file URL, so that blanks and special characters in names are encoded
  // properly.
  return ApriCollegamento(QUrl::fromLocalFile(platform::TrovaPercorso(percorso)));
}

void ApriFileCollegato() {
  ApriFile(FileCollegatoPosizione(PosizioneScelta()));
}

void ApriPdfDocumento() {
  ApriFile(NomeFilePdfDocumento());
}

void ApriFirmaDocumento() {
  const Documento& doc = DocumentoAttivoInSerie();
  // The document's editable state is handed on, so the signature window knows whether changes are
  // allowed.
  FirmaGrafica(NomeFileFirmaDoc(doc, doc.Numero), DocModificabileOk);
}

// The first field depends on mode and side: mode 1 gives 2 for a sales document and 1 otherwise,
// mode 3 gives 4 or 3, and mode 2 leaves it empty, so the text starts with "|". The article code,
// document name and date follow in that order. Other modes give an empty text.
QString ArgomentoProgrammaSeriali(const Documento& doc, int modo, const QString& codice) {
  if (modo < 1 || modo > 3) return QString();
  const bool vendita = DocDiVendita(doc.Tipo);
  QString codiceModo;
  if (modo == 1) codiceModo = vendita ? QStringLiteral("2") : QStringLiteral("1");
  if (modo == 3) codiceModo = vendita ? QStringLiteral("4") : QStringLiteral("3");
  const Rec_TestFatt2v& t = doc.Testata.REC;
  return codiceModo + QLatin1Char('|') + FormattaCampo(codice) + FormattaCampo(t.NomeDoc) +
         FormattaCampo(FormattaData(t.DGG, t.DMM, t.DAA));
}

QString ArgomentoProgrammaSeriali(int modo) {
  QString codice;
  // The code comes from the grid's current row; without the window it stays empty and the
  // document's fields are still passed.
  if (FormMfat3 != nullptr) {
    const platform::Griglia& g = *FormMfat3->JvSg;
    codice = g.Cella(ColCodice(), g.currentRow());
  }
  return ArgomentoProgrammaSeriali(DocumentoAttivo(), modo, codice);
}

void ApriProgrammaSeriali(int modo) {
  const QString argomento = ArgomentoProgrammaSeriali(modo);
  AvviaProgrammaEsterno(PercorsoCompleto(DirProgramma, ProgrammaSeriali),
                        argomento.isEmpty() ? QStringList{} : QStringList{argomento},
                        DirProgramma);
}

}  // namespace qo
