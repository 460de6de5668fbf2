#pragma once

// The multi-year variation on the warehouse journal: the movements of 2 to 60 consecutive
// years summed month by month per year (quantities, amounts, costs, profit, mark-up or
// counts), then laid out as a grid of one column per year (with the average of the earlier
// years when asked), the variation of the last year against a base column, and its percentage,
// by month or by quarter.

#include "analysis/warehouse_journal/journal_filters.h"
#include "platform/grid.h"

#include <QString>

#include <array>

namespace qo {

constexpr int MaxAnniVariazione = 60;

// The text filters of the variation, in the order they are tested.
enum FiltroTestoVar {
  VarCodice = 0,
  VarDescrizione,
  VarNome,
  VarCitta,
  VarProvincia,
  VarZona,
  NumFiltriTestoVar
};

struct ParametriVariazioneMagazzino {
  int annoDa = 0, annoA = 0;  // "Analizza dall'anno", "all'anno"
  // "Per ogni anno analizzare solo il periodo dal"
  bool periodoAnnuo = false;
  int giornoDa = 1, meseDa = 1, giornoA = 31, meseA = 12;
  bool trimestri = false;       // "Suddividere i risultati per trimestre"
  bool variazioneAnno = false;  // "Calcola la variazione rispetto all'anno"
  int annoVariazione = 0;
  bool mediaPrecedenti = false;  // "Calcola media anni precedenti"
  bool rigaVariazione = false;   // "Visualizza riga delle variazione %"
  bool soloPercentuali = false;  // "Visualizza solo in %"
  int misura = 1;                // " Utilizzare ": 0 quantità .. 6 n. vendite
  bool vendite = true;
  InterruttoriMovimenti tipi;
  std::array<FiltroTestoAnalisi, NumFiltriTestoVar> filtri;
  OpzioniFiltroTesto opzioniTesto;
  bool arrotondamentoDefault = true;  // else formatoScelto
  int formatoScelto = 12;
  bool dividi = false;
  double divisore = 0;
  std::array<FiltroCategoriaAnalisi, NumCategorieAnalisi> categorie;
  SceltaClienti clienti = SceltaClienti::Tutti;

  int NumeroAnni() const { return annoA - annoDa + 1; }
};

// The monthly sums of the years (slot 1..12 the months, 13 the year's total) and the counts
// of a scan. The grid is built from them as often as the view options change.
struct TabelleVariazione {
  std::array<std::array<double, 14>, MaxAnniVariazione + 1> valori{};  // column 1 = first year
  std::array<std::array<double, 14>, MaxAnniVariazione + 1> costi{};   // "% ricarico" only
  int analizzate = 0;  // entries that passed the kind, text and date tests
  int usate = 0;       // entries added
  void Azzera();
};

// The year range checks of "Analizza": more than 60 years, fewer than two, more than 30 (the
// question), the end before the start. True when the scan may run.
bool ControllaAnniVariazione(const ParametriVariazioneMagazzino& p);

// "dal 01/01/2021 al 31/12/2024", or with the per-year period "dal 2021 al 2024 solo il
// periodo 01/03 - 30/06".
QString TestoPeriodoVariazione(const ParametriVariazioneMagazzino& p);
// "Variazione  delle Vendite /cat ... dal ...".
QString TitoloVariazione(const ParametriVariazioneMagazzino& p,
                         const std::array<QString, NumCategorieAnalisi>& categorieScelte);
// The number format in use: the measure's own while "Arrotondamento di default" is on.
int CodiceFormatoVariazione(const ParametriVariazioneMagazzino& p);

// Scans the journals of the years into the tables (cleared first) and divides them when asked;
// a year whose journal cannot be opened is reported and the next one scanned. False when the
// scan was stopped.
bool ScansionaVariazioneMagazzino(const ParametriVariazioneMagazzino& p, TabelleVariazione& t,
                                  const AvanzamentoLettura& avanzamento = {});

// Builds the grid from the tables without changing them (CalcolaVariazioni).
void CalcolaVariazioni(platform::ModelloGriglia& griglia, const ParametriVariazioneMagazzino& p,
                       const TabelleVariazione& t);
// "Visualizza solo in %" on the grid as built.
void ApplicaSoloPercentuali(platform::ModelloGriglia& griglia,
                            const ParametriVariazioneMagazzino& p);

// The counters' text: used + "/ " + analysed, empty without used entries.
QString TestoContatoriVariazione(const TabelleVariazione& t);

}  // namespace qo
