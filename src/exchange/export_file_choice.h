#pragma once

// The parts of the "Parametri" page that the exports of a grid and of field specifications
// share: the choices of the delimiter and of the text qualifier, the filter of the file choice,
// and the buttons that choose the export file and its folder into the name and folder boxes.

#include <QString>
#include <QStringList>

class QLineEdit;

namespace qo {

// "File Dati|*.txt;*.csv|File testo|*.txt|File csv|*.csv|Tutti i file|*.*".
extern const QString FiltroFileEsportazione;

// The items of the field delimiter ("niente", ", virgola", ... "invio"), in the order of the
// stored index.
QStringList VociDelimitatoreEsportazione();
// The items of the text qualifier ("   {niente}", "'  {singolo apice}", "\" {doppio apice}").
QStringList VociQualificatoreEsportazione();

// Asks for the export file (titled titolo, starting at partenza) and puts its name, with
// ".txt" added when it has no extension, into nome, and its folder into cartella when the
// choice holds one. A cancelled choice changes nothing.
void ScegliFileEsportazione(QLineEdit& nome, QLineEdit& cartella, const QString& titolo,
                            const QString& partenza);
// Asks for the folder (titled titolo, starting at the one cartella holds) and puts it there.
void ScegliCartellaEsportazione(QLineEdit& cartella, const QString& titolo);

}  // namespace qo
