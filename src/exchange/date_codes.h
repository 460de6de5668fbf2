#pragma once

// The date layouts that the exports share (the field exports' and the FILCONAD layouts' date
// codes): 2 dd-mm-yy, 3 dd-mm-yyyy, 4 mm-dd-yy, 5 mm-dd-yyyy, 6 yy-mm-dd, 7 yyyy-mm-dd,
// 8 yy-dd-mm, 9 yyyy-dd-mm, each part joined by the separator (which may be empty).

#include <QString>

namespace qo {

// The day giorno/mese/anno laid out by codice 2 to 9; an empty text for any other code (the
// callers keep code 1, the text as it stands, and their own handling of bad codes).
QString DataConCodice(int giorno, int mese, int anno, int codice, const QString& separatore);

}  // namespace qo
