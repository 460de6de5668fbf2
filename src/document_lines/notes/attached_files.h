#pragma once

// The files beside a document that the rows editor lists and opens: the attached scans (PDF,
// or JPG when no PDF is at that position) in the PDF folder, the PDF made when the document
// was printed, the drawn signature, and the serial-number program started on the current row.

#include <QString>
#include <QStringList>

namespace qo {

struct Documento;

// The attachment at a position (1 the file without suffix): its PDF, else its JPG.
QString FileCollegatoPosizione(int posizione);
// The document's PDF made when it was printed.
QString NomeFilePdfDocumento();
// "Documenti collegati: " + the positions of the existing attachments joined with "-", or
// "Nessuno".
QString TestoDocumentiCollegati();
void MostraDocumentiCollegati();
// "Visualizza" and its entry when the chosen position has a file; "Doc.PDF" and its entry when
// the document's PDF exists.
void MostraPulsantiFileCollegati();
// A document shown: the position box back to 1, the list and the buttons.
void PreparaFileCollegati();
// The position box changed.
void MostraFileCollegato(int posizione);
// "Inserisci": a PDF or JPG chosen in the exchange folder copied to the chosen position.
void InserisciFileCollegato();
// The chosen position's PDF and JPG deleted after the question.
void CancellaFileCollegato();
void ApriFileCollegato();
void ApriPdfDocumento();
// Opens a file with its associated program when it exists.
bool ApriFile(const QString& percorso);

// The drawn-signature window on the document's signature, editable when the document is.
void ApriFirmaDocumento();

// The serial-number program's single argument for a mode on doc: mode code (by doc's side), the
// row's code, doc's name and date, each a "|" field; empty for the modes that pass nothing.
QString ArgomentoProgrammaSeriali(const Documento& doc, int modo, const QString& codice);
// The same for the editor's document and the code of the grid's current row.
QString ArgomentoProgrammaSeriali(int modo);
// Starts the serial-number program of the program folder without waiting for it.
void ApriProgrammaSeriali(int modo);

}  // namespace qo
