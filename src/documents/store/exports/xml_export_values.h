#pragma once

// The values of the XML document export: element values made plain ASCII, numbers in the
// importing program's notation, the split of the delivery town, and the document's values
// that the export names (ISO date, price-list text, sub-type letter, collected flag).

#include <QString>

namespace qo {

struct Documento;

// The longest element value; longer values are cut.
inline constexpr int LunghezzaMaxValoreXml = 600;

// An element value made plain: accented letters as letter and apostrophe, every other
// character outside 32-126 a blank, "&" written "E", "<" and ">" blanks; cut to 600
// characters. No other escaping is needed after that.
QString PulisciValoreEsportazioneXml(const QString& testo);
// One line "<tag>value</tag>" after the indentation, with CR LF; empty when the cleaned
// value is blank (the element is left out).
QString ElementoEsportazioneXml(int rientro, const QString& tag, const QString& valore);
// A number written with the format code, then blanks and "." dropped and "," made ".": the
// code's thousands separators go, its decimal comma becomes a point (1.234,50 -> 1234.50).
QString NumeroEsportazioneXml(int codiceFormato, double valore);

// The delivery town of the header split into postcode, town and province: the text trimmed;
// with a blank, up to the first blank the postcode and the rest the town; then, when the
// town holds a blank after its first character, the part after its last blank the province.
// A text without blanks is all town.
struct CittaConsegnaXml {
  QString Cap;
  QString Citta;
  QString Provincia;
};
CittaConsegnaXml DividiCittaConsegna(const QString& testo);

// The document date as year (as stored), "-", month and day in two digits.
QString DataIsoDoc(const Documento& doc);
// "Listino " + n for price lists 1-5, "Listino Acquisto" for 7, else empty.
QString NomeListinoDoc(const Documento& doc);
// The importing program's document-type letter (see SottotipoDoc).
QString SottotipoDocXml(const Documento& doc);
// For invoices (types 1 and 5) the header's collected flag, else false.
bool IncassatoDocXml(const Documento& doc);

}  // namespace qo
