#pragma once

// Long descriptions in the rows grid: a text longer than a description line is spread over
// consecutive rows that carry only a description (continuation rows), edited in the
// long-description window and written back over as many rows as it needs. Also the two
// hand-overs of the grid's rows: to the production window through the file "NfDisLav.tmp",
// and to the draft text print ("Stampa Bozza").

#include <QString>
#include <QStringList>

#include <array>

namespace qo {

struct Documento;

// The width of a description line: the type's LarghezzaDescrizione from 15 on, else the
// articles registry's description field, else 60.
int LarghezzaRigaDescrizione();
// A row with no code, no quantity and no price but a description.
bool RigaContinuaDescrizione(int riga);
// The narrowest width, from larghezza down, at which the text takes no more lines than at
// larghezza.
int RipartisciLarghezza(const QString& testo, int larghezza);
// The pieces of a text cut into lines of at most larghezza characters at blanks.
QStringList PezziDescrizione(const QString& testo, int larghezza);

void DescrizioneLungaRighe(bool daTesto, bool mantieniRitorni, const QString& testo);

// The lines of the production hand-over file for the grid's rows (22 per row), the rows of doc
// (its number and year; on the purchase side the quantities change sign).
QStringList RigheFileProduzione(const Documento& doc);
void PassaAProduzione(bool automatico);

// The totals of the "Totali" page as shown: the taxable amount, the exempt amount and the tax
// (each empty when its label is hidden), and the document total.
struct TotaliMostrati {
  std::array<QString, 3> parziali;
  QString totale;
};

// The heading and closing notes of the draft print: the closing one is "Totale: " with the
// subtotals shown joined by " + ", then " = " and the document total. The heading names doc's
// invoice addressee.
QStringList NoteStampaIndirizzo(const Documento& doc);
QStringList NoteStampaTotali(const TotaliMostrati& totali);
// The same for the totals the rows editor shows.
QStringList NoteStampaTotali();
void StampaRigheTesto();

}  // namespace qo
