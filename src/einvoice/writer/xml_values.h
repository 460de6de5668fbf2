#pragma once

// The rules every value of the FatturaPA file goes through before it is written: accented
// Italian letters spelled with an apostrophe, plain ASCII only, blanks trimmed; dates and
// date-times in the schema's forms; percentages within 0..100.

#include <QString>

namespace qo {

// Steps of the value rules before escaping (libxml2 escapes when it writes): the accented
// letters become plain letters with an apostrophe ("à" "a'", "ì" "i"), every other character
// outside 32..126 (control characters, emoji, any letter the schema's Latin ranges refuse)
// becomes one blank, and blanks are trimmed from both ends.
QString PreparaValoreXml(const QString& valore);

// A date typed in any form the date reader accepts, as "yyyy-mm-dd"; an empty text for a
// blank date; false (with an empty result) for a date the reader rejects.
bool DataXml(const QString& testo, QString& risultato);
// A document date from its parts.
QString DataXml(int giorno, int mese, int anno);
// A date and time: the date, "T", two-digit hour and minute, ":00" (":00Z" in version 0).
QString DataOraXml(const QString& dataXml, int ora, int minuti, int versione);

}  // namespace qo
