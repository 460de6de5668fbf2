#pragma once

// Printing the monthly card: as text through the text preview or as a table through the
// graphic grid print, with the card's totals when asked; and the receipt of the active row
// (and the rows after it) printed straight to a printer as plain lines, in copies.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace qo {

class TFormpScheda;
namespace platform {
class Griglia;
}

// "Stampa": the card printed in the kind of "Stampa Tabellare", again in the other kind when
// the print window switched it; the box then shows the kind used last.
void StampaScheda(TFormpScheda& finestra);
// The card as text in the text preview, rebuilt while the preview asks for it.
void StampaSchedaTesto(TFormpScheda& finestra);
// The card through the graphic grid print, its totals as the print's final notes.
void StampaSchedaGrafica(TFormpScheda& finestra);
// The receipt of the active row: printer dialog, then the copies on the chosen printer.
void StampaRicevutaRiga(TFormpScheda& finestra);

// --- The texts of the prints, built without any window.

// The totals lines of the text print, cells w characters wide: testi holds the captions and
// figures by label number (2 "Entrate", 3 "del mese", 4 "mesi precedenti", 5 "totale",
// 6 "Uscite", 7 "Saldo", 8 .. 16 the figures).
QStringList RigheTotaliStampaScheda(bool schedaUnica, const std::array<QString, 17>& testi,
                                    int larghezza);
// The final notes of the table print, one line each.
QStringList NoteTotaliStampaScheda(bool schedaUnica, const std::array<QString, 17>& testi);

// The rows of the receipt: the active row and the given number of rows after it, six cells
// each; rows past the grid's end are empty.
QList<QStringList> RigheGrigliaRicevuta(const platform::Griglia& griglia, int attiva,
                                        int successive);
// The line of the receipt: "___" grown by one "_" while its printed width (larghezzaTesto)
// stays below 95 % of the page width and it is not longer than 239 characters. Returns its
// length minus one; the line itself is the receipt's underline.
int LunghezzaRigaRicevuta(const std::function<double(const QString&)>& larghezzaTesto,
                          double larghezzaPagina, QString& sottolineatura);
// The widths of the six receipt columns: each at least 3 and as long as its longest text in
// the printed rows, then shared out in proportion over the line length.
QList<int> LarghezzeColonneRicevuta(const QList<QStringList>& righe, int lunghezza);
// One receipt row: columns 0 to 2 left-aligned, 3 to 5 right-aligned, each cut to its width
// and followed by a blank.
QString RigaRicevuta(const QStringList& celle, const QList<int>& larghezze);

// The collections' receipt has data of the same name and another shape (receivables/receipt.h):
// a namespace of its own keeps the two classes apart for the linker (one definition a name).
namespace scheda_conto {
struct DatiRicevuta {
  QStringList intestazione;  // the grid's header row
  QList<QStringList> righe;  // the active row and the rows after it
  QString sottolineatura;    // the underline
  QList<int> larghezze;      // the column widths
  int righeVuote = 0;        // blank lines at the top of each copy
  int copie = 1;             // raised to 1 when below
  int lunghezzaMinima = 0;   // lines of a copy followed by another
  QStringList mittente;      // the office heading lines printed (empty: none)
  QString titolo;            // the date prefix of prints + " - " + the window caption
  QStringList note;          // the free lines printed under the rows
};
}  // namespace scheda_conto
using scheda_conto::DatiRicevuta;
// Every line of the receipt, copy after copy.
QStringList RigheRicevuta(const DatiRicevuta& dati);

}  // namespace qo
