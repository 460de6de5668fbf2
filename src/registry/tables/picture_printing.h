#pragma once

// Printing a picture on one page, and a tree view as a picture or as indented text.

#include <QRect>
#include <QString>

class QImage;
class QPainter;
class QTreeWidget;

namespace qo {

// The page less its margins: round(width × 9 ÷ 210) at the sides and round(height × 12 ÷ 297)
// at top and bottom (9 mm and 12 mm on an A4 page).
QRect RettangoloImmaginePagina(const QRect& pagina);
// The picture stretched into that rectangle.
void StampaImmaginePagina(QPainter& pittore, const QRect& pagina, const QImage& immagine);
// Prints an existing picture file on one page after the print dialog; "Durante la stampa" when
// it fails. True when printed.
bool StampaImmagine(const QString& file);
// The tree's picture on a page of A4 proportions (landscape or portrait), printed.
void StampaAlberoImmagine(QTreeWidget& albero, bool orizzontale);
// The tree as indented text, with the title, in the manual viewer.
void MostraAlberoTesto(const QTreeWidget& albero, const QString& titolo);
// The tree's lines: each item indented by a tab per level.
QStringList RigheAlbero(const QTreeWidget& albero);

}  // namespace qo
