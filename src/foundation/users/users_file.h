#pragma once

// The users file "QorPkey.dat" in the archives folder of the open company: 605 scrambled
// text lines, six per user (rights string, note, name, password, partial accesses, active
// flag), then the administrator's password and the four options (user management,
// documents of blocked customers, no password at a company change, workstation exclusion).
// A missing file is a fresh installation and gives the defaults (user management off). A
// file that exists but is damaged never lets everyone in: user management stays on and only
// the administrator may log in until the file is saved again.

#include <QByteArray>
#include <QString>

namespace qo {

inline const QString FileUtenti = QStringLiteral("QorPkey.dat");
// Lines of the users file.
constexpr int RigheFileUtenti = 605;
// A users file longer than this is not one the program wrote.
constexpr qint64 DimensioneMassimaFileUtenti = 2 * 1024 * 1024;

// The users file was found damaged at the last load (and has not been saved since); the
// reason in the program's words.
extern bool FileUtentiDanneggiato;
extern QString MotivoDannoFileUtenti;
// Puts the two globals above back to their start values (AzzeraStatoFondamenta calls it); a
// global added to this file gets its start value there too.
void AzzeraStatoFileUtenti();

// The scrambler of the users file and of other stored secrets: each character is combined
// with the next digit of a fixed 13-digit key by exclusive or and replaced when the result
// is 32 or more. The same call scrambles and unscrambles. It works on the Windows-1252 bytes
// that the file holds, so that a scrambled text is stored and read back byte for byte.
QString CodificaTesto(const QString& testo);
QByteArray CodificaByte(const QByteArray& byte);

// Full path of the users file.
QString PercorsoFileUtenti();
// Fills the users table, the administrator's password and the four options from the users
// file, or with the defaults when it is missing. A damaged file is reported (message and
// debug log) and leaves user management on with the administrator alone able to log in.
void CaricaUtenti();
// Writes the users file from the table through a safe save: on failure the previous file
// stays as it was, the failure is shown and logged and the result is false.
bool SalvaUtenti();

}  // namespace qo
