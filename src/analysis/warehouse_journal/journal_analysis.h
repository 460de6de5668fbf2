#pragma once

// The warehouse-journal analysis of a period: the movements of the yearly journals that pass
// the side, text and date filters are read into a working list ordered by party and town; each
// listed movement that passes the category and customer filters adds its measure (quantity,
// amount, cost, profit, mark-up, counts) to one slot of the result table chosen by the
// grouping (a place, a time span, a category, the party, the article); the table then fills
// the analysis grid, with one column per year when asked.
//
// The routines take the run's parameters as a record and keep the list and the table in a
// state record that the window holds, so that "Somma ai dati precedenti" and "Sottrai ai dati
// precedenti" add into the previous run's table.

#include "analysis/frame/analysis_table.h"
#include "analysis/warehouse_journal/journal_filters.h"
#include "platform/grid.h"
#include "warehouse/warehouse_journal.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace qo {

// The grouping kinds of "Raggruppati per:", numbered as the combo lists them from 1.
enum RaggruppamentoMagazzino {
  RagCitta = 1,
  RagProvincia = 2,
  RagZona = 3,
  RagTotaliMese = 4,
  RagGiornoSettimana = 5,
  RagQuindicina = 6,
  RagMese = 7,
  RagTrimestre = 8,
  RagSemestre = 9,
  RagAnno = 10,
  RagNuoviAbituali = 11,
  RagCategoriaClientiA = 12,  // .. 18: customers A, B, C, commodity, articles A, B, C
  RagCategoriaArticoliC = 18,
  RagCliente = 19,
  RagCodiceArticolo = 20,
  RagDescrizioneArticolo = 21,
  RagMultiCategorie = 22,
  RagGiorno = 23,
  NumRaggruppamentiMagazzino = 23
};

// The measures of " Utilizzare ".
enum MisuraMagazzino {
  MisQuantita = 0,
  MisPrezzo = 1,
  MisCosto = 2,
  MisUtile = 3,
  MisRicarico = 4,
  MisNumClienti = 5,
  MisNumMovimenti = 6
};

// The text filters, in the order of the parameter file.
enum FiltroTestoMag { FilCodice = 0, FilNome, FilCitta, FilProvincia, FilZona, NumFiltriTestoMag };

struct ParametriAnalisiMagazzino {
  QDate da, a;
  bool vendite = true;  // "Vendite" (else "Acquisti")
  InterruttoriMovimenti tipi;
  std::array<FiltroTestoAnalisi, NumFiltriTestoMag> filtri;
  OpzioniFiltroTesto opzioniTesto;
  // "Analizzare dal": every year read on day and month only.
  bool periodoAnnuo = false;
  int giornoDa = 1, meseDa = 1, giornoA = 31, meseA = 12;
  // "Analizza e somma anche i dati che si trovano nella seguente cartella ..."
  bool secondaCartellaOk = false;
  QString secondaCartella;

  int raggruppamento = RagMese;  // 1..23; any other counts as "Mese"
  int misura = MisPrezzo;
  std::array<FiltroCategoriaAnalisi, NumCategorieAnalisi> categorie;
  SceltaClienti clienti = SceltaClienti::Tutti;
  bool divisiPerAnno = false;
  bool anno4Cifre = true;
  bool togliRigheVuote = true;
  bool dividi = false;
  double divisore = 0;
  bool somma = false;            // "Somma ai dati precedenti"
  bool sottrai = false;          // "Sottrai ai dati precedenti"
  bool senzaLotto = true;        // "Utilizzare il codice articolo senza il lotto di produzione"
  bool codiceCategorie = false;  // "Visualizza anche il codice delle categorie"
  // "Multi-categorie da analizzare": customers A, B, C, commodity, articles A, B, C.
  std::array<bool, 7> multiCategorie{};
};

// One accepted movement of the working list.
struct RecListaCli {
  REC_PNOT2v REC;
  QString NomCit;  // upper case of trimmed ForCli + "*" + trimmed PnCitta
  int NumProg = 0;
  int Indice = 0;
  bool PrimoCliOk = false;
  bool PrimoDetOk = true;
};

// What a run keeps until the next one (the window holds one).
struct StatoAnalisiMagazzino {
  // The working list in its order: ascending NomCit, the movements of one key newest first.
  std::vector<RecListaCli> lista;
  TabellaAnalisi tabella;  // the table of EseguiAnalisiMagazzino (the window uses the frame's)
  int movimenti = 0;       // "Movimenti"
  int clienti = 0;         // "Analizzati: "
  int annoMin = 30000, annoMax = 0;
  // Per group label and year: the measure and the mark-up cost ("Divisi per anno").
  QHash<QString, std::map<int, std::pair<double, double>>> perAnno;
  QStringList anniMancanti;  // the years whose journal could not be opened
  int ultimaRiga = 0;        // the last data row of the grid
};

// The time grouping of an item of the grouping list (RagMese .. RagGiorno, RagTotaliMese, ...);
// none for a grouping that is not by time.
std::optional<RaggruppamentoTempo> TempoDiVoceMag(int tipo);
// The names shown for a grouping kind, a measure and its column header.
QString NomeRaggruppamentoMagazzino(int tipo, bool vendite);
QString NomeMisuraMagazzino(int misura, bool vendite);
QString IntestazioneMisuraMagazzino(int misura);
// The format code of a measure's values.
int CodiceFormatoMisuraMagazzino(int misura);
bool RaggruppamentoTempoMagazzino(int tipo);

// The value and the mark-up cost that one movement adds.
std::pair<double, double> ValoreMisuraMagazzino(const REC_PNOT2v& r, int misura);

// Reads the years of the period into the working list (emptied first), from the data folder
// and then from the second folder when it is chosen; each year whose journal cannot be opened
// is reported ("File Prima Nota anno " + year + " non trovato") and the next year is read.
// False when the reading was stopped.
bool LeggiMovimentiAnalisiMagazzino(const ParametriAnalisiMagazzino& p,
                                    StatoAnalisiMagazzino& stato,
                                    const AvanzamentoLettura& avanzamento = {});

// The result table, the year range and the per-year sums cleared (a run that does not add to
// the previous one).
void AzzeraRisultatiMagazzino(StatoAnalisiMagazzino& stato, TabellaAnalisi& tabella);

// Groups every listed movement that passes the list filter (the customers counted once, the
// category groups, new or regular customers) into the table through the grouper (which works
// on that table).
void RaggruppaAnalisiMagazzino(const ParametriAnalisiMagazzino& p, StatoAnalisiMagazzino& stato,
                               RaggruppatoreAnalisi& raggruppatore, TabellaAnalisi& tabella);

// The mark-up costs of the used slots divided as the values are ("Dividere gli importi per il
// valore"), so that a row's mark-up stays what it was.
void DividiCostiMagazzino(TabellaAnalisi& tabella, double divisore);

// The analysis' own changes to the grid the frame filled from the table (rows 1..ultimaRiga,
// total row after them): the article descriptions after the codes, the mark-up rows with
// "-   Ricarico medio", and the year columns of "Divisi per anno".
void CompletaGrigliaMagazzino(platform::ModelloGriglia& griglia, const ParametriAnalisiMagazzino& p,
                              const StatoAnalisiMagazzino& stato, const TabellaAnalisi& tabella,
                              int ultimaRiga);

// Compacts and divides the table (values and mark-up costs alike), fills the grid and
// completes it. Returns the last data row.
int RiempiGrigliaAnalisiMagazzino(platform::ModelloGriglia& griglia,
                                  const ParametriAnalisiMagazzino& p, StatoAnalisiMagazzino& stato,
                                  TabellaAnalisi& tabella);

// The whole run after the period checks, on the state's own table: clear (unless adding or
// subtracting), read, group, fill. False when the reading was stopped (the grid is then left
// as it was).
bool EseguiAnalisiMagazzino(platform::ModelloGriglia& griglia, const ParametriAnalisiMagazzino& p,
                            StatoAnalisiMagazzino& stato,
                            const AvanzamentoLettura& avanzamento = {});

// The number of year columns of "Divisi per anno" (0 without it), limited to 0..100.
int ColonneAnniMagazzino(const ParametriAnalisiMagazzino& p, const StatoAnalisiMagazzino& stato);
// The series length given to the multiple charts.
int LunghezzaSerieMagazzino(const ParametriAnalisiMagazzino& p, const StatoAnalisiMagazzino& stato);

}  // namespace qo
