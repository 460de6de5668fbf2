#pragma once

// Numbers coded with a check letter, so that a text that was altered by hand reads as 0: the
// letter of the Italian tax code's check algorithm over the number's digits, then the digits.

#include <QString>

namespace qo {

// "A" + (weighted sum mod 26) over the trimmed text: letters "A".."Z" and digits weigh their
// value at even positions and the tax code's odd-position weight at odd ones; "-" weighs −3 at
// an even position and 0 at an odd one (the remainder is taken non-negative). "*" for an empty
// text or any other character.
QString CodFiscCarattereControllo(const QString& testo);
// The check letter of n's decimal text followed by that text; empty for 0.
QString CodificaNumeroControllo(int n);
// The coding of a as a list field ("|" appended) followed by the coding of b.
QString CodificaCoppiaNumeri(int a, int b);
// True for an empty text, or one whose first character is the check letter of the rest.
bool VerificaCarattereControllo(const QString& testo);
// The number of a coded text; 0 when empty, altered or not a number (errore set then).
int DecodificaNumeroControllo(const QString& testo, bool& errore);
// The same, the bad digits told with "Valore numerico errato (...)".
int DecodificaNumeroControlloAvvisa(const QString& testo);
// The first number of a coded pair (the second through secondo).
int DecodificaCoppiaNumeri(const QString& testo, int& secondo);

}  // namespace qo
