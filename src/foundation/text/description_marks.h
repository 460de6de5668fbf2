#pragma once

// What descriptions carry besides their words: the mark of a value in euro, markers of a
// tag and a number in square brackets, and the reference to a transport document that a
// description begins with.

#include <QString>

namespace qo {

// Marks a description with a value in euro: " {€" + valore + "}" after the trimmed text.
// An earlier mark is replaced; its value is taken when it is a number and valore is blank.
void MarcaValoreEuro(const QString& testo, QString& valore, QString& risultato);
// A description that refers to a transport document ("DDT N." or "DOC N.", the custom
// prefix AlternativaDdtN counting as "DDT N."): 1 with its number and date, else 0.
int LeggiRifDocumento(const QString& testo, bool soloCifre, bool azzera, QString& data,
                      QString& numero);
bool RifDocumentoPresente(const QString& testo);
// inizio: position (0-based) of "[" + tag in the upper-cased text; fine: the first "]"
// after it; true when both exist and the "]" lies more than 3 characters after the "[".
bool TrovaTagParentesi(int& inizio, int& fine, const QString& tag, const QString& testo);
// The integer of a marker "[" + tag + number + "]" (the number starts 3 characters after
// the "["); 0 without a marker.
int LeggiValoreTag(const QString& tag, const QString& testo);

}  // namespace qo
