#pragma once

// What the two document analyses keep until the program ends: the header-filter value history
// shared by the document analyses, the defaults of the multi-year variation, the divisor of
// its previous analysis, and the period of the issued-documents analysis. The header-filter
// field choices (first + 1000 x second) are the last-used value StatisticheFiltroTestata.

#include <QDate>
#include <QString>

namespace qo {

// The remembered header-condition values as a "|" list.
extern QString ValoriFiltroTestata;
inline const QString ValoriFiltroTestataIniziali =
    QStringLiteral("< CAMPO VUOTO >|< CAMPO NON VUOTO >");
// ValoriFiltroTestata, or its start list when empty.
QString ValoriFiltroTestataCorrenti();

// The multi-year variation's default parameters: 24 "|"-terminated fields.
extern QString ParamVariazioneDocumenti;
// The divisor of the variation window's previous analysis in this run (0 the first time).
extern double DivisoreVariazioneDocumenti;

// The period and year of the issued-documents analysis (invalid dates: not set yet).
extern QDate DataDaAnalisiDocumenti;
extern QDate DataAAnalisiDocumenti;
extern int AnnoAnalisiDocumenti;

// Every value above back to its start (AzzeraStatoProgramma calls it).
void AzzeraStatoAnalisiDocumenti();

}  // namespace qo
