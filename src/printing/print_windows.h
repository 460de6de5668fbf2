#pragma once

// The long-lived windows of printing: the print-layout designer and print engine, and
// the text print preview. Each is an empty window with its caption, created once at start
// and kept until the end.

#include <QDialog>
#include <QList>
#include <QString>

namespace qo {

namespace platform {
class Griglia;
}

class TFormModPdP : public QDialog {
  Q_OBJECT

 public:
  explicit TFormModPdP(QWidget* parent = nullptr);
};

extern TFormModPdP* FormModPdP;

class TFormAnteprimaSt : public QDialog {
  Q_OBJECT

 public:
  explicit TFormAnteprimaSt(QWidget* parent = nullptr);
};

extern TFormAnteprimaSt* FormAnteprimaSt;

// Copies every cell of a grid into the text print preview's grid.
void CopiaGrigliaAnteprima(const platform::Griglia& griglia);
// Writes a grid page by page into the text print preview with a title, with the options of
// the text print numero; the print notes files 49 and 50 give the heading and closing lines
// and are deleted at the end. colonne are the grid columns printed, colonnaUltima the one
// printed last; -1 as the last row means the grid's last.
void StampaGrigliaTesto(const platform::Griglia& griglia, int numero, const QString& titolo,
                        const QList<int>& colonne, int colonnaUltima, int primaRiga,
                        int ultimaRiga);

// Printing's globals back to their start values: the two windows are freed and their globals are
// null again. The tests call it before each test. The subsystem's globals are all in this file so
// far: a new one gets its start value here, and a file of the folder that gets globals of its own
// gets a reset called from here.
void AzzeraStatoStampa();

}  // namespace qo
