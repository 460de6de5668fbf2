#pragma once

// Two small language routines: an amount written in Italian words for printed documents
// and receipts (milleduecentotrentaquattro,56), and Italian capitalisation of names and
// titles (ROSSI becomes Rossi, articles and prepositions back in lower case).

#include <QString>

namespace qo {

// The amount in words. The number-format code fixes how many decimals are written; the
// style how: 1 words after ",", 2 digits after ",", 3 words after "/", any other value
// digits after "/".
void ImportoInLettere(int codice, int stile, QString& testo, double importo);
// The words of the integer part of a value ("zero" for nothing, "-" in front of a
// negative value). Values of 10^12 and more (and values that are not numbers) have no
// words: the text comes back empty.
void InteroInLettere(QString& testo, double valore);

// Puts the articles and prepositions between blanks back into lower case; with
// mantieniI the article " I " is left as it is.
void MinuscoleArticoli(const QString& testo, bool mantieniI, QString& risultato);
// For names typed in capitals: MARIO ROSSI S.R.L. becomes Mario Rossi S.r.l.; Roman
// numerals made of I, V and X stay as typed.
void NormalizzaMaiuscole(const QString& testo, QString& risultato);
// For any title: upper-cased first, then as NormalizzaMaiuscole without the Roman-numeral
// exception.
void TitoloDaMaiuscole(const QString& testo, QString& risultato);
// Every word with a capital initial, articles and prepositions in lower case.
void InizialiMaiuscole(const QString& testo, QString& risultato);
// A file name as a readable title: without folder and extension, capital initials.
void NomeFileTitolo(const QString& nomeFile, QString& risultato);

}  // namespace qo
