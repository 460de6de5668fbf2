#pragma once

// Field lists: several values carried in one text, each followed by a terminator ("|" in
// most places, "~" for the text slots of stored records, a tab in the layout and record
// editors, "<i>" for labels, receipts and print parameters, "$" for the EDI exports).
// There is no escape: making a field turns the terminator inside the value into a blank
// and drops control characters, so a value can never break its list. Reading returns the
// text between terminators unchanged. A list held in a variable is consumed from the
// front.
//
// Field numbers count from 0 in CampoPerIndice, CampoPerIndiceSep, LimitiCampo,
// SostituisciCampo and IndiceInLista, and from 1 in EstraiCampoN, CampoTildeN,
// SostituisciCampoTilde and CampoCsvN.

#include <QChar>
#include <QString>

namespace qo {

// Length to which CampoTilde cuts a value when the caller gives no maximum.
constexpr int LunghezzaMassimaCampoTilde = 3000;

// --- The general tokenizer.

// The text before the first occurrence of separatore; lista keeps what follows the
// separator (empty when it does not occur). With an empty separator or list the field is
// the whole list and the list becomes empty.
void EstraiFinoA(QString& lista, const QString& separatore, QString& campo);
// The same, the field trimmed (PulisciTesto).
void EstraiFinoAPulito(QString& lista, const QString& separatore, QString& campo);
// The text before the first occurrence of separatore, or the whole text.
void PrimoCampoFinoA(const QString& testo, const QString& separatore, QString& campo);
void PrimoCampoFinoAPulito(const QString& testo, const QString& separatore, QString& campo);
// The next field of a separated line. A field that starts with virgolette runs to the
// next virgolette, and the list then skips as many characters as the separator has; any
// other field runs to the separator. The field is trimmed.
void CampoCsv(QString& lista, const QString& separatore, const QString& virgolette, QString& campo);
// Field n (from 1) of a separated line; empty for n of 0 or less or past the end.
void CampoCsvN(const QString& testo, const QString& separatore, const QString& virgolette, int n,
               QString& campo);

// --- Taking the next field (each removes the field and its terminator from the list).

QString CampoSuccessivo(QString& lista);        // "|", unchanged
QString CampoSuccessivoPulito(QString& lista);  // "|", trimmed
int CampoIntero(QString& lista);                // "|", ConvertiIntero (0 for a bad number)
int CampoInteroODefault(QString& lista, int predefinito);  // the default for 0
bool CampoFlag(QString& lista);                            // "|", true for "S"/"s" (SNInFlag)
QString CampoSuccessivoTilde(QString& lista);              // "~", trimmed
QString CampoSuccessivoDollaro(QString& lista);            // "$", trimmed
QString CampoSuccessivoTab(QString& lista);                // tab, unchanged
QString CampoSuccessivoTag(QString& lista);                // "<i>", unchanged

// --- Making a field: the value, then its terminator.

QString FormattaCampo(const QString& valore);     // controls removed, "|" -> blank, "|"
QString InteroCampo(int valore);                  // decimal digits, "|"
QString FlagCampo(bool valore);                   // "S" or "N", "|"
QString FormattaCampoTab(const QString& valore);  // controls removed, tab
QString FormattaCampoTag(const QString& valore);  // controls removed, "<i>" -> blank, "<i>"
// Controls removed, trimmed, cut to massimo (LunghezzaMassimaCampoTilde when 0 or less),
// trimmed again, "~" -> blank, then "~".
QString CampoTilde(const QString& valore, int massimo);
QString CampoTildeStandard(const QString& valore);
QString ChiudiCampoTilde(const QString& valore);  // "~" -> blank (nothing else), "~"

// --- Reading by position (the text is not changed).

QString PrimoCampo(const QString& testo);
// The n-th "|" field counting from 1; empty for n of 0 or less or past the end.
QString EstraiCampoN(const QString& testo, int n);
// Bounds of field n (from 0) of a list with a one-character separator, as 0-based
// indexes: inizio is where the field starts (-1 when the list has fewer than n
// separators, or n is negative), fine the index of the separator that ends it, or the
// text's length when none follows (-1 when inizio is -1).
void LimitiCampo(const QString& testo, QChar separatore, int n, int& fine, int& inizio);
QString CampoPerIndiceSep(const QString& testo, QChar separatore, int n);
QString CampoPerIndice(const QString& testo, int n);  // "|", n from 0
QString CampoTildeN(const QString& testo, int n);     // "~", n from 1

// --- Replacing a field: the text between the separators around field n is replaced;
// nothing changes when the field does not exist.

void SostituisciCampo(QString& lista, const QString& nuovo, QChar separatore, int n);
void SostituisciCampoTilde(QString& lista, const QString& nuovo, int n);  // n from 1

// --- Looking up.

// The value list's field (trimmed) in the place of the key list's field equal to the key
// (both upper-cased); empty when there is none.
void ValorePerChiave(const QString& chiave, const QString& listaChiavi, const QString& listaValori,
                     QString& valore);
// The 0-based place of the first "|" field equal to testo (upper-cased both); 0 when none.
int IndiceInLista(const QString& testo, const QString& lista);

// --- Field separator of text exports by code: 1 "," 2 tab 3 ";" 4 ":" 5 blank 6 "$" 7 "#"
// 8 "@" 9 "|" 10 "*"; empty for any other code.
void CarattereSeparatore(int codice, QString& testo);

// --- A phone number split into area code and number ("Tel.: 0521 123456",
// "0521-123456").
void DividiTelefono(QString& prefisso, QString& numero, const QString& testo);

}  // namespace qo
