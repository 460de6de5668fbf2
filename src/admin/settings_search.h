#pragma once

// The options search of the system settings window ("Cerca"): an index of the window's
// captions, one line per entry ("text  |  page code"), searched by any part of a line, and
// written once per run of the program, in full, as the memo file of the program's help search.

#include <QString>
#include <QStringList>

#include <functional>

namespace qo {

// The index line of an entry: the text trimmed of characters below 33 at both ends, two
// blanks, passed through FormattaCampo, then two blanks and the page code.
QString RigaIndiceCerca(const QString& testo, int codice);
// The page code of an index line (what follows its first field); 0 when none.
int CodiceRigaIndiceCerca(const QString& riga);
// The lines holding the phrase (trimmed, upper-cased; compared with the upper-cased line):
// their first fields trimmed, for the list shown, and the whole lines in interne. False for a
// blank phrase, and the lists are then left as they were.
bool CercaNellIndice(const QStringList& indice, const QString& frase, QStringList& trovate,
                     QStringList& interne);
// The line of the help search's memo file for an index line: its text, "   |   ", the page's
// path name, "   |   " and "1".
QString RigaMemoCerca(const QString& riga);

// Once per run of the program: the memo file of the help search is rewritten from the full
// index when it exists and is older than the program's own file; a missing file is never
// made. indicePieno builds the full index only when it is needed. False when the write failed.
bool SalvaIndiceCerca(const std::function<QStringList()>& indicePieno);
// The state of the memo file for the run back to "not yet settled".
void AzzeraStatoCercaOpzioni();

}  // namespace qo
