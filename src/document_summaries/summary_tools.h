#pragma once

// The summary's print of its list ("Stampa Riepilogo"), the grouping of the rows of one
// counterpart into one row ("Raggruppa"), and the analysis of the values of one column.

#include "document_summaries/summary_rows.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace qo {

struct ELEM;
struct RecArchivio;

// The counterpart of a row's document in its registry (archivio set to the registry), null
// when the document cannot be read or its counterpart is not found.
using AnagraficaRigaRiep = std::function<ELEM*(const RigaRiepilogo& riga, RecArchivio*& archivio)>;

// What the summary print takes from the window besides the rows.
struct DatiStampaRiepilogo {
  // The columns shown (positions of the schema, 0 the "N." column), in grid order.
  std::vector<int> colonne;
  // "Stampa Totali", with what "Stampare ..." asks, the texts of the "Totali" page and the
  // commission and parcel texts printed under the list.
  bool totali = false;
  int stampareTotali = 0;
  TestiTotaliRiepilogo testiTotali;
  QStringList altriTotali;
  AnagraficaRigaRiep anagrafica;
};

// Whether a column's data cells stand on the right or in the middle, in the grid and in print.
bool ColonnaRiepADestra(ColonnaRiep c);
bool ColonnaRiepCentrata(ColonnaRiep c);

// The rows shown printed through the text print preview, titled with the print-date prefix
// and the window's caption. With conEmail (the list) the preview's e-mail goes to the
// counterpart when every row names the same one, under print number 100 × type + 8; without
// (the commissions) it has no recipient, number 100 × type + 53. configurazione keeps the
// print settings between prints.
void StampaRiepilogo(const SchemaColonneRiep& colonne,
                     const std::vector<const RigaRiepilogo*>& righe, int tipo,
                     const QString& titolo, bool conEmail, const DatiStampaRiepilogo& dati,
                     QString& configurazione);

// The e-mail address of the one counterpart every row names ("Nome" equal ignoring case and
// blanks around it, blank names skipped after the first), with its registry element; empty
// when the names differ, the first is blank or the counterpart has no address or is not found.
QString EmailUnicoIntestatario(const SchemaColonneRiep& colonne,
                               const std::vector<const RigaRiepilogo*>& righe,
                               const AnagraficaRigaRiep& anagrafica, ELEM*& elemento,
                               RecArchivio*& archivio);

// Merges the rows shown that have the same (not blank) text in a column into the first of
// them: amounts added, the progressive and document numbers joined with "+", the other cells
// kept when equal and blank otherwise; mostrate lists the rows shown, in grid order, and loses
// the merged ones (which are hidden).
void RaggruppaRigheRiepilogo(const SchemaColonneRiep& colonne, std::vector<RigaRiepilogo>& righe,
                             std::vector<int>& mostrate, ColonnaRiep colonna);

}  // namespace qo
