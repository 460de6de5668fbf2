#pragma once

// The monthly turnover comparison of one document type over two years or over a range of
// years: one run reads the stored documents (their headers, or their rows when the options
// need them), turns each into one working record, filters it and adds its value into a data
// table of one row per group and one column per month of each analysed year; the display
// then shows each group as a block of rows (its name, one row per year with the twelve months
// and the year's total, optionally the increases in percent) and a final block of totals.
//
// Every month cell keeps its running sum as text formatted with the run's format code: each
// addition reads the cell, adds and writes it back (blank when zero), so the partial sums are
// rounded to the code's precision at every step, as the stored analyses always were.

#include "analysis/frame/analysis_filters.h"
#include "platform/grid.h"

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace qo {

struct Documento;

// The measure ("analizzare:").
enum MisuraConfronto {
  MisuraImponibile = 0,  // "l'imponibile"
  MisuraTotale = 1,      // "il totale"
  MisuraQuantita = 2,    // "la quantità"
  MisuraMargine = 3      // "il margine lordo"
};

constexpr int NumRaggruppamentiConfronto = 15;
// The text filters in the order of their boxes: "Cod.", "Des.", "Nome ", "Città ",
// "Provincia", "Zona".
enum FiltroTestoConfronto {
  FiltroCodice = 0,
  FiltroDescrizione,
  FiltroNome,
  FiltroCitta,
  FiltroProvincia,
  FiltroZona
};
// The category groups are indexed by IndiceCategoriaAnalisi (customer A, B, C, article A, B,
// C, commodity).

// The working record of one document, or of one of its rows.
struct REC_PNOTs {
  QString Cod3;
  QString Descr3;
  QString FORCLI;
  std::int16_t PNG = 0, PNM = 0, PNA = 0;
  double PnImporto2 = 0.0;
  std::int32_t PnCodProd1 = 0, PnCodProd2 = 0, PnCodProd3 = 0, PnCodProd0 = 0;
  std::int32_t PnCodCli1 = 0, PnCodCli2 = 0, PnCodCli3 = 0;
  QString PnCitta;
  QString PnProv;
  QString PnCap;
  QString PnZona;
  bool PnNuovoCli = false;
  std::int32_t CodInt = 0;
};

// The header filter ("Filtro aggiuntivo che agisce sui dati della testata del documento").
struct FiltroTestataConfronto {
  bool attivo = false;  // the first condition's box
  QString testo;        // first value, and "|" + the second when the second box is ticked
  int campi = 0;        // first field index + 1000 x second
  bool negaPrimo = false, esattoPrimo = false, negaSecondo = false, esattoSecondo = false;
};

struct ParametriConfronto {
  int tipo = 1;            // document type 1..7
  std::vector<int> serie;  // the series to read, in list order
  int primoAnno = 0;
  int ultimoAnno = 0;
  bool nAnni = false;  // false: two years (first and last); true: every year between
  int misura = MisuraImponibile;
  int raggruppamento = 0;   // 0..14
  bool competenza = false;  // "Utilizzare la data di competenza"
  bool periodoOk = false;   // "Per ogni anno analizzare solo il periodo dal"
  int giornoDa = 1, meseDa = 1, giornoA = 31, meseA = 12;
  bool lireOk = false;  // "Convertire da Lire a Euro se magg. di"
  double sogliaLire = 0.0;
  FiltroTestataConfronto filtroTestata;
  std::array<FiltroTestoAnalisi, 6> filtri{};
  OpzioniFiltroTesto opzioniFiltri;
  std::array<FiltroCategoriaAnalisi, 7> categorie{};
  QChar clienti = QLatin1Char('T');  // "Clienti": first letter of the choice
  int codiceFormato = 0;             // the run's format code (CodiceFormatoConfronto)
};

// The run's format code: the user's rounding code unless "Arrotondamento di default" is
// chosen; otherwise the quantity code for "la quantità" and the amount code for the others.
int CodiceFormatoConfronto(bool arrotondamentoPredefinito, int codiceArrotondamento, int misura);

// The name of a grouping kind (the combo's text).
QString NomeRaggruppamentoConfronto(int indice);
// The group key (trimmed, "- Altro" when empty, upper-cased) and label of a record.
void ChiaveEtichettaConfronto(int raggruppamento, const REC_PNOTs& rec, QString& chiave,
                              QString& etichetta);
// Whether the rows of the documents must be read.
bool RigheNecessarieConfronto(const ParametriConfronto& p);

// The data table and the counters of a run.
struct DatiConfronto {
  platform::ModelloGriglia tabella;  // never shown
  int ultimaRiga = -1;               // last row that received a value
  int letti = 0;                     // documents, or rows with a value
  int usati = 0;                     // records added
  bool righeLette = false;
  bool datiPresenti = false;  // a run completed
  // The row of each group key: the rows fill in order and none is emptied during a run, so
  // this gives what a search of column 0 from row 1 gives, without the search.
  QHash<QString, int> righeGruppi;
};

// Columns of the data table: 27 in two-year mode, (last - first) x 12 + 15 in N-year mode.
int ColonneDatiConfronto(const ParametriConfronto& p);
// Clears and sizes the table (at least 300 rows), writes its headers and resets the counters.
void PreparaDatiConfronto(DatiConfronto& dati, const ParametriConfronto& p);
// Adds one record (after the text filters): month, year, value, category and customer
// filters; then the group's row and month cell.
void AggiungiRecordConfronto(DatiConfronto& dati, const ParametriConfronto& p,
                             const REC_PNOTs& rec);
// One document of the file of year anno: header filter, record(s), text filters, adding.
// The document's access is checked by the caller.
void ElaboraDocumentoConfronto(DatiConfronto& dati, const ParametriConfronto& p,
                               const Documento& doc, int anno);

// Progress of a run: the text of the wait window, the documents done of the year's total.
// Returning false stops the run (the table keeps what was added).
using AvanzamentoConfronto = std::function<bool(const QString& testo, int fatti, int totale)>;

// One run: prepares the table and reads every series and year. False when stopped.
bool EseguiConfronto(DatiConfronto& dati, const ParametriConfronto& p,
                     const AvanzamentoConfronto& avanzamento = {});

// --- The display.
// The rows of a group's block.
int AltezzaBloccoConfronto(const ParametriConfronto& p, bool incrementi);
// The increase of b over a: (b - a) x 100 / |a|, 0 when a is 0, with the percentage code,
// zero shown, "%" appended.
QString IncrementoPercTesto(double b, double a);
// Builds the display table (14 columns) from the data table; true when a cell did not read as
// a number (the caller reports "Dati numerici errati"). Nothing is built before a run.
bool CostruisciVistaConfronto(const DatiConfronto& dati, const ParametriConfronto& p,
                              bool incrementi, platform::ModelloGriglia& vista);

}  // namespace qo
