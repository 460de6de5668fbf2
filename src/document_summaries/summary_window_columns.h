#pragma once

// The column tools of the summary window, on the grids and values they are handed: the
// fitting of a grid's column widths to its texts, the column-order editor's grid (filled from
// an order text and read back as one) and the "Larghezza Colonne" submenu of a grid's pop-up
// menu. The window holds the controls and the settings and calls these.

#include <QString>
#include <QStringList>

#include <functional>

class QMenu;

namespace qo::platform {
class Griglia;
}  // namespace qo::platform

namespace qo {

// Fits the widths of a grid's columns to the texts of its rows up to ultimaRiga (at most the
// first 300, so that a long list is fitted quickly) and, with intestazione, to the header row;
// no column wider than 320.
void AdattaLarghezzeGriglia(platform::Griglia& griglia, int ultimaRiga, bool intestazione);

// The column-order editor ("N.", "Colonna"): the columns in the order of testo (empty: the
// default order) with their headers in the default order; the first row made current when no
// row is. "N." keeps 12% of the editor's width and "Colonna" the rest as it is resized.
void RiempiEditorOrdineColonne(platform::Griglia& editor, const QStringList& intestazioni,
                               const QString& testo);
// The order the editor shows, as an order text.
QString TestoEditorOrdineColonne(const platform::Griglia& editor);
void AdattaLarghezzeEditorOrdine(platform::Griglia& editor);

// The three commands of a grid's "Larghezza Colonne": the saved widths forgotten and fitted
// ("Automatica"), the current ones saved ("Blocca e Memorizza"), fitted now and not saved
// ("Ottimizza solo ora").
struct ComandiLarghezzeColonne {
  std::function<void()> automatica;
  std::function<void()> bloccaEMemorizza;
  std::function<void()> ottimizza;
};
// Adds the submenu to the pop-up menu of a grid: 0 the list, 1 the register, 2 the document
// rows (each names its submenu and items apart).
void AggiungiMenuLarghezzeColonne(QMenu* menu, int griglia, const ComandiLarghezzeColonne& comandi);

}  // namespace qo
