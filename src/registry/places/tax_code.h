#pragma once

// The Italian personal tax code (codice fiscale) by the published rules: its parts from
// surname, first name, birth date and sex, the municipality's cadastral code and the check
// character; the homocode variants (digits replaced by letters from the right); and the
// reverse reading of a code into birth date, sex and place.

#include <QString>

namespace qo {

// Three letters of the surname: its consonants, then its vowels, "X" up to three; a text of
// one or two characters is followed by "XXX".
QString CodFiscCognome(const QString& testo);
// Three letters of the first name: with four consonants or more the first, third and fourth;
// otherwise as the surname.
QString CodFiscNome(const QString& testo);
// Year (two digits), month letter, day (two digits, + 40 for a woman); "****" for a day
// outside 1..31 or a month outside 1..12.
QString CodFiscDataSesso(int giorno, int mese, int anno, bool femmina);
// The 16-character code: the three parts, the municipality code (trimmed, upper case) and the
// check character of everything before it.
QString CalcolaCodiceFiscale(const QString& cognome, const QString& nome, bool femmina, int anno,
                             int mese, int giorno, const QString& codiceComune);

// The homocode of level 1..7 of a valid code: the digits of its last 1..7 numeric places
// (from the right: 15, 14, 13, 11, 10, 8, 7) written as the letters L M N P Q R S T U V, and
// the check character computed again. Any other level gives the code unchanged.
QString OmocodiaCodiceFiscale(const QString& codice, int livello);
// A code with its homocode letters written back as digits (the check character unchanged).
QString TogliOmocodia(const QString& codice);

// What a tax code says of its holder.
struct DatiCodiceFiscale {
  bool valido = false;
  QString errore;  // why the code cannot be read, in the program's words
  int giorno = 0;
  int mese = 0;
  int anno = 0;
  bool femmina = false;
  QString codiceComune;  // the cadastral code ("Z" and three digits for a foreign state)
  QString comune;        // from the tax-code table of municipalities, when it is there
  QString provincia;
};
// Reads a code (blanks removed, upper-cased; homocodes accepted). The year's century is the
// one that puts the birth not after annoRiferimento (the working year).
DatiCodiceFiscale DecodificaCodiceFiscale(const QString& codice, int annoRiferimento);

// Day, month and year of a birth date text (year at least 1900, month 1..12, day within the
// month); false, leaving them as they were, when the text is empty or not a date.
bool DataNascitaDaTesto(const QString& testo, int& giorno, int& mese, int& anno);
// A plausible birth date made from the digits of a customer's code, for the calculator to
// open on when no date is known: 1 January 1960 plus the code's number as date-key steps,
// folded within the span that ends eighteen years before the working date (chiaveLavoro, its
// CodificaData key); the year within 1960..annoLavoro − 18, the month 1..12, the day within
// the month. False, leaving them as they were, when the digits make no positive number.
bool DataNascitaDaCodiceCliente(const QString& codiceCliente, int chiaveLavoro, int annoLavoro,
                                int& giorno, int& mese, int& anno);

}  // namespace qo
