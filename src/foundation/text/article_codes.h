#pragma once

// Article codes as the settings want them: the letter case of a typed code and the
// suffix that production management appends after a "+".

#include <QString>

namespace qo {

// By ConversioneDescrizioni: 0 upper case; 2 upper case with the letters and dots moved
// behind the other characters; other settings unchanged.
void ConvertiMaiuscoleCodice(const QString& codice, QString& risultato);
// Trimmed; with production management on, cut before its first "+".
void CodiceSenzaSuffisso(const QString& codice, QString& risultato);
void CodiceSenzaSuffissoOpz(const QString& codice, bool togli, QString& risultato);

}  // namespace qo
