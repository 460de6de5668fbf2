#pragma once

// The row history of a document: every save appends the document's rows, stamped with the
// moment of the save, to the series' history file (DSV). These routines list the rows of all
// saved versions of one document as grid texts, filter them and bring a version's rows back
// into the rows grid.
//
// A history row has 29 texts: 0 "save-row" ("2-1": the second save, its first row), 1 the
// stamp's date (and time), at the history positions (the rows grid's positions plus one) the
// texts of catalogue kinds 1 to 26, and 28 the bill-of-materials link.

#include <QString>
#include <QStringList>

#include <vector>

namespace qo::platform {
class Griglia;
}

namespace qo {

struct Documento;

using RigheStorico = std::vector<QStringList>;

constexpr int ColonneStorico = 29;
constexpr int ColonnaStoricoDistinta = 28;

// The history position of catalogue kind k (1..26).
int PosizioneStorico(int k);
// The headings of the history grid.
QStringList IntestazioniStorico();
// The stamp of a history row as text: a date key gives the date, a negative stamp the date, a
// blank and the time.
QString TestoTimbroStorico(int timbro);
// The rows of doc (its number) in the history of doc's type, year and series, in file order,
// prices in the price format of doc's type; costs shown only with mostraCosti (otherwise
// masked). Empty when the history cannot be read.
RigheStorico CaricaStoricoDettaglio(const Documento& doc, bool mostraCosti);
// The rows whose "save-row" text starts with sessione (when given) and one of whose cells
// holds testo (when given), compared in upper case.
RigheStorico FiltraStorico(const RigheStorico& righe, const QString& sessione,
                           const QString& testo);
// Writes history rows into the rows grid: modo 1 replaces every row (the grid emptied from row
// 1 and column 1 on), 2 adds after the last row whose code and description are not blank.
void RiportaRigheStorico(const RigheStorico& righe, platform::Griglia& griglia, int modo);

}  // namespace qo
