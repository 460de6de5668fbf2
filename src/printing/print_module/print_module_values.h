#pragma once

// The values a print module prints for one registry element: the templates of its rows with
// the element's fields and the general placeholders expanded, the amount rows (the amount in
// figures and in words), and a long description spread over the rows that continue it.

#include "printing/print_module/print_module_file.h"

#include <QString>
#include <QStringList>

#include <array>

namespace qo {

struct ELEM;

// The names and values of the "Stampa" grid, rows 1..250 (entry 0 unused).
struct ValoriModulo {
  std::array<QString, RigheModuloStampa + 1> nomi;
  std::array<QString, RigheModuloStampa + 1> valori;
};

inline const QString NomeImportoInCifre = QStringLiteral("Importo in cifre");
inline const QString NomeImportoInLettere = QStringLiteral("Importo in lettere");

// Row 1's template takes the amount from the element: it holds both "[" and "]".
bool ImportoDaElemento(const RecDatiModulo& modulo);

// The element's value of field i as a template writes it: trimmed, every "%" removed, and a
// numeric field normalised to the decimal comma ("0" when empty).
QString ValoreCampoPerModulo(const RecArchivio* archivio, const REC_254& testo, int i);
// A template expanded: the general placeholders first (no document), then each field's
// "[NAME]" in any case by the element's value, while a "[" is left.
QString EspandiValoreModulo(const QString& valore, const RecArchivio* archivio,
                            const REC_254& testo);
// Rows 3..250 (1..250 when row 1 takes the amount from the element) take the module row's
// name and value, templates expanded for the element (an empty record without element).
void RiempiValoriModulo(const RecDatiModulo& modulo, const RecArchivio* archivio,
                        const ELEM* elemento, ValoriModulo& valori);

// The amount rows worked out from the text of the "Importo" box.
struct RigheImporto {
  QString casella;  // the box's new text
  QString cifre;    // row 1's value
  QString lettere;  // row 2's value
};
// The text read with CodFormatoImporti ("Valore numerico errato (...)" for a bad text, which
// counts as 0); row 1 the amount written with CodFormatoImporti, empty for zero, without
// blanks and, with togliVirgola, without commas; row 2 the amount in words in the style.
RigheImporto CalcolaRigheImporto(const QString& casella, int stile, bool togliVirgola);
// The amount rows applied to the values, rows 1 and 2 renamed; returns the box's new text.
QString ApplicaRigheImporto(const RecDatiModulo& modulo, const QString& casella,
                            ValoriModulo& valori);
// The full refill for an element as "Aggiorna" does it: the rows filled, then the amount taken
// from row 1 when the element gives it (else the box's text kept when mantieniCasella, emptied
// otherwise) and the amount rows applied. Returns the box's new text.
QString AggiornaValoriModulo(const RecDatiModulo& modulo, const RecArchivio* archivio,
                             const ELEM* elemento, const QString& casella, bool mantieniCasella,
                             ValoriModulo& valori);

// A long description written into the values from row riga on: the editor's lines joined,
// each after a blank; with mantieniRitorno each line starts a new writing. A writing after the
// first starts at the row after the last one written, and only when that row's name holds a
// double quote; it stores lines of at most lunghezza characters, moving on while text remains
// and the next row's name holds a double quote. Text that finds no row waits for the next
// writing and is dropped after the last.
void ScriviDescrizioneLunga(const QStringList& righeEditor, bool mantieniRitorno, int lunghezza,
                            int riga, ValoriModulo& valori);

}  // namespace qo
