#pragma once

// The charts of the support log search: the rows found grouped by a period or a field, one
// measure summed per group into the chart table (group, value, "%", "Grafico", "N.", then the
// total row "-   Totale"), and the groups handed to the chart windows through the chart data
// file.

#include "analysis/charts/analysis_output.h"

#include <QString>

#include <array>

namespace qo {

namespace platform {
class ModelloGriglia;
}

// The groupings of "Raggruppati per:", numbered 1..13.
enum RaggruppamentoHotLine {
  kGrTotaliMese = 1,
  kGrGiorniSettimana = 2,
  kGrGiorni = 3,
  kGrQuindicina = 4,
  kGrMese = 5,
  kGrTrimestre = 6,
  kGrSemestre = 7,
  kGrAnno = 8,
  kGrCodice = 9,
  kGrDescrizione = 10,
  kGrProgramma = 11,
  kGrTipo = 12,
  kGrConsulente = 13
};
// The grouping's name ("Totali x Mese" ... "Consulente"); empty outside 1..13.
QString NomeRaggruppamentoHotLine(int numero);
// The list's item: the number with two digits, a blank and the name ("05 Mese").
QString VoceRaggruppamentoHotLine(int numero);

// The measures of " Analizzare ".
enum class MisuraHotLine { Durata, Interventi, MinRegalati, Ricariche, Addebitati, Gratis };
QString TitoloMisuraHotLine(MisuraHotLine misura);  // the header of column 1
QString VoceMisuraHotLine(MisuraHotLine misura);    // the item text ("Durata", ...)

struct OpzioniGraficoHotLine {
  int raggruppamento = kGrMese;
  MisuraHotLine misura = MisuraHotLine::Durata;
  bool anno4Cifre = true;  // "Anno a 4 cifre"
  bool dividi = false;     // "Dividere i risultati per il valore"
  QString divisore;        // its value box
};

// The group of a result row's date text for a period grouping (empty when it does not read).
QString GruppoDataHotLine(int raggruppamento, const QString& data, bool anno4Cifre);

// Adds a value to the group in the chart table (first row whose column 0 is empty or the
// group); a blank group is "- Altro"; nothing when no row is left. g grows to the row used.
void AggiungiGruppoHotLine(platform::ModelloGriglia& grafico, int& g, const QString& gruppo,
                           const QString& valore);

// Builds the chart table from the result table of the search; the number of groups g.
int ElaboraGraficoHotLine(const platform::ModelloGriglia& risultati,
                          const OpzioniGraficoHotLine& opzioni, platform::ModelloGriglia& grafico);

// " Ordinare per ... ": the column sorted ("descrizione" 0, "valore" 1, "percentuale" 2,
// "nessuno" 4 always ascending); false when the person declined a long sort.
enum class OrdineGraficoHotLine { Descrizione, Valore, Percentuale, Nessuno };
bool OrdinaGraficoHotLine(platform::ModelloGriglia& grafico, int g, OrdineGraficoHotLine ordine,
                          bool crescente);

// The label of a chart row: with a maximum length in force (lunghezzaMax >= 0) the labels of
// the groupings "Descrizione", "Programma" and "Consulente" are cut to it; "*" when blank.
QString EtichettaGraficoHotLine(const QString& gruppo, int raggruppamento, int lunghezzaMax);

struct OpzioniDatiGraficoHotLine {
  QString titolo;
  ModoGrafico modo = ModoGrafico::Normale;
  int ultimiValori = 3;
  bool differenza = false;
  bool multiplo = false;
  int lunghezzaMax = -1;  // -1: labels not cut
};
// Writes the chart data file from rows 1..g whose "Grafico" is "Si"; the number of pairs
// written, 0 when none or when the file could not be written.
int ScriviDatiGraficoHotLine(const platform::ModelloGriglia& grafico, int g, int raggruppamento,
                             const OpzioniDatiGraficoHotLine& opzioni);

// The series length of the comparison charts: the included rows in the modes "valori medi"
// and "media ...", else by grouping (24, 12, 4, 2, otherwise 0).
int LunghezzaSerieHotLine(ModoGrafico modo, int righeIncluse, int raggruppamento);

}  // namespace qo
