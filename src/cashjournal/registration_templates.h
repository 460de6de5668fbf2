#pragma once

// Registration lines of the multi-account registration and the lists that keep them: the
// template list "TabP_N.dat" (one line per kind of operation) and the yearly summaries
// "TabP_N" + year + ".dat" (every operation registered), in the cash-journal folder.
// A line is thirty fields, each closed by "|".

#include <QList>
#include <QString>
#include <QStringList>

namespace qo {

inline constexpr int CampiRegistrazioneTipo = 30;
inline const QString VersioneElencoRegistrazioni = QStringLiteral("VersTabP_N_09_2003");
inline const QString MarcatoreElencoRegistrazioni = QStringLiteral("#@>");

// The file of a list: 1 or more a yearly summary, -2..0 the template list, below -2
// "TabEmiss.dat".
QString PercorsoElencoRegistrazioni(int lista);

// The thirty fields of a line (missing ones empty).
QStringList CampiDaRegistrazione(const QString& riga);
// The fields cleaned and each closed by "|" (at most thirty, missing ones empty).
QString RegistrazioneDaCampi(const QStringList& campi);

// The blocks of a list file, thirty fields each; dichiarati gets the header's block count.
// False when the file cannot be read (blocchi empty). A bad number in the header sets
// erroreNumero.
bool LeggiElencoRegistrazioni(const QString& percorso, QList<QStringList>& blocchi, int& dichiarati,
                              bool& erroreNumero);
// Merges the blocks of a template list: a later block of a known kind replaces the earlier
// one in its place, a new kind takes the first free row; duplicati counts the replacements.
QList<QStringList> UnisciModelliRegistrazione(const QList<QStringList>& blocchi, int& duplicati);
// Whether the merged list is to be compacted at once (more than ten duplicates, more than a
// fifth of the last used row).
bool CompattaElencoRegistrazioni(int duplicati, int ultimaRiga);
// Sorts the rows: the template list by kind, a summary by date.
void OrdinaElencoRegistrazioni(QList<QStringList>& righe, bool riepilogo);
// Rewrites the file whole with one block for every row of non-blank kind. False, with the
// error shown, when it could not be written (the file then stays as it was).
bool SalvaElencoRegistrazioni(const QString& percorso, const QList<QStringList>& righe);

// Appends the line as a block to the list, creating the file with its header when missing.
// False, with the error shown, when nothing could be written.
bool AccodaRegistrazioneTipo(const QString& riga, int lista);
// The list window: the line chosen (empty when closed without a choice).
QString ScegliRegistrazioneTipo(const QString& caption, int lista);

}  // namespace qo
