#pragma once

// The output tools shared by every analysis grid (the analyses of the journal and of the
// documents, the cash journal's analysis by period): the rows of an analysis grid are column 0
// the label, 1 the value, 2 the percentage, 3 "Grafico" ("Si"/"No": whether the row goes to the
// single charts), 4 the row number of the run; rows 1 .. ultimaRigaDati hold the data and the
// row after them the total ("-   Totale"), which never moves and never goes to a chart.

#include "platform/grid.h"

#include <QString>
#include <vector>

namespace qo {

// How the values of the included rows are written to the chart data file ("Grafico").
enum class ModoGrafico {
  Normale = 0,     // "normale": the value cell as shown, "0" when blank
  ValoriMedi = 1,  // "valori medi": the running mean of the values so far
  Cumulativo = 2,  // "cumulativo": the running sum
  ConMedia = 3,    // "con media": the values, then a point "Media" with the mean of all
  MediaMobile = 4  // "media ...": the mean of the last k values (fewer at the start)
};

// The status text of a chart mode ("Grafico a valori medi", ..., empty for "normale").
QString TestoModoGrafico(ModoGrafico modo);

struct OpzioniDatiGrafico {
  ModoGrafico modo = ModoGrafico::Normale;
  int ultimiValori = 3;     // k of "media ...", 1..100
  bool differenza = false;  // "Diff.": value minus the mean (single charts only)
  bool multiplo = false;    // written for a comparison window
  // For a comparison window in the modes "valori medi" and "media ...": the plain values are
  // written first as a series of their own, so that raw and averaged values become two series.
  bool valoriPrimaDeiMedi = true;
};

// One included row: its label as it goes to the chart (already cut to the chosen length; a
// blank one is written as "*") and its value cell as shown in the grid.
struct RigaGrafico {
  QString etichetta;
  QString valore;
};

// The (label, value text) pairs that a chart mode makes of the included rows, in grid order,
// the computed values written with format code 0, cell values parsed with format code 1 (a
// cell that does not parse is counted but adds nothing).
std::vector<std::pair<QString, QString>> RigheDatiGrafico(const std::vector<RigaGrafico>& righe,
                                                          const OpzioniDatiGrafico& opzioni);
// Writes title and the pairs of RigheDatiGrafico to the chart data file (PercorsoDGrafico);
// the number of pairs written, 0 when there was none or the file could not be written (then no
// chart is to be opened).
int ScriviDatiGraficoAnalisi(const QString& titolo, const std::vector<RigaGrafico>& righe,
                             const OpzioniDatiGrafico& opzioni);

// Sorts the data rows 1 .. ultimaRigaDati of the grid on one column (all columns move with
// their row): as numbers (ConfrontaTesti numeric; a cell that does not parse compares as text)
// or as text, ascending or descending, a stable bubble sort that keeps equal rows in their
// order. With 1500 rows or more it first asks ConfermaOrdinamentoLungo; false when refused.
bool OrdinaRigheAnalisi(platform::ModelloGriglia& griglia, int ultimaRigaDati, int colonna,
                        bool numerica, bool crescente);

// Marks the data rows for the charts by a threshold on the percentage (column 2) or value
// (column 1) column, every "%" removed, read with format code 17: without "max" a row whose
// number is below the threshold gets "No", the others "Si"; with "max" the reverse. Returns
// false when a number did not read (the caller reports "Dati numerici errati").
bool SegnaEsclusioniAnalisi(platform::ModelloGriglia& griglia, int ultimaRigaDati, double soglia,
                            bool colonnaPercentuale, bool max);

// A double click on a data row: "Si" becomes "No" and anything else "Si"; a row whose "Grafico"
// cell is blank (the total row) does not change.
void InvertiGraficoRiga(platform::ModelloGriglia& griglia, int riga);

// The captions of the exclusion group box and the hints of "anche nelle successive analisi"
// and "Escludi" for the choice "%" (nomeMisura empty) or "Importi" (the measure's name).
struct DidascalieEsclusione {
  QString gruppo;
  QString suggerimentoSuccessive;
  QString suggerimentoEscludi;
};
DidascalieEsclusione DidascalieEsclusioneAnalisi(bool percentuale, bool max,
                                                 const QString& nomeMisura);

}  // namespace qo
