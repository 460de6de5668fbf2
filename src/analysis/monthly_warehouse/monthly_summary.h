#pragma once

// The monthly warehouse summary: for the articles chosen in the articles registry, the
// movements of the yearly warehouse journals summed month by month (quantities or amounts, of
// sales or of purchases) up to a date, each article's yearly total, a totals row and an
// average row, and the list of the journal entries that look wrong.
//
// The full table (never shown; the window shows a copy of chosen columns):
//   0 "N.", 1 "Codice", 2 "Descrizione", 3..14 "Gen".."Dic", 15 "Totale",
//   16 the chosen registry field (its name as header), 17 "Commento" (the field value's
//   description in its lookup table).
// Article rows 1..a, row a + 2 "Totali", row a + 3 "Media mensile". Month cells keep their
// running sums as text with the run's format code, blank when zero.

#include "analysis/frame/analysis_filters.h"
#include "platform/grid.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace qo {

struct RecArchivio;
struct REC_PNOT2v;

constexpr int ColonneRiepilogoMensile = 18;
constexpr int ColonnaTotaleRiepilogo = 15;
constexpr int ColonnaCampoRiepilogo = 16;
constexpr int ColonnaCommentoRiepilogo = 17;

// The text filters in the order of their boxes: the party's name, "Città", "Provincia",
// "Zona".
enum FiltroTestoRiepilogo {
  FiltroRiepNome = 0,
  FiltroRiepCitta,
  FiltroRiepProvincia,
  FiltroRiepZona
};

struct OpzioniRiepilogoMensile {
  bool vendite = true;       // "Vendite"; false: "Acquisti"
  bool importi = false;      // "Importi"; false: "Quantità"
  bool ivaCompresa = false;  // "Visualizza gli importi IVA compresa" (with "Importi")
  bool interoAnno = true;    // "Analizzare l'intero anno"
  int anno = 0;              // the year box
  QDate dataA;               // end date, without the whole year
  bool daA = false;          // "da ... a ...": a start date too
  QDate dataDa;
  bool escludiSaldi = true;  // "Escludi i Saldi" (shown, hence applied, only with "Acquisti")
  bool errate = false;       // "Visualizzare le registrazioni di prima nota errate"
  std::array<FiltroTestoAnalisi, 4> filtri{};
  OpzioniFiltroTesto opzioniFiltri;
  std::array<FiltroCategoriaAnalisi, 3> categorie{};  // customer A, B, C
  QChar clienti = QLatin1Char('T');
};

struct RiepilogoMensile {
  platform::ModelloGriglia tabella;
  int articoli = 0;        // a
  int campo = 0;           // the registry field the table was built with (0: none shown)
  QStringList colonne;     // the column list: the headers of columns 3..17
  QStringList errori;      // the error list (heading included)
  int righeErrate = 0;     // error lines in the list
  bool calcolato = false;  // set after the first computation
};

// The format code of a run.
int CodiceFormatoRiepilogo(const OpzioniRiepilogoMensile& o);

// Builds the full table from the articles registry: the elements whose selection flag is set,
// in registry order, but an article whose field 20 reads exactly "1" is left out and loses its
// selection flag. campo: the registry field's position to show (0: none). The number of
// articles chosen (before the field-20 check) is returned.
int CostruisciTabellaRiepilogo(RiepilogoMensile& r, RecArchivio* articoli, int campo);

// Whether an entry's movement kind is counted in the direction.
bool MovimentoNellaDirezione(int tipoMovimento, bool vendite);
// The unit price of an entry: PnImporto for the kinds 3, 4 and 5, PnCosto for the others.
double PrezzoUnitarioPn(const REC_PNOT2v& e);

// The heading lines of the error list and one error line.
QStringList IntestazioneErroriRiepilogo();
QString RigaErroreRiepilogo(const REC_PNOT2v& e, bool ivaCompresa, const QString& errore);

// Progress: entries and articles done of the total; false stops the computation.
using AvanzamentoRiepilogo = std::function<bool(int fatti, int totale)>;

enum class EsitoRiepilogo { Calcolato, PrimaNotaNonTrovata, Interrotto };

// The computation: monthly sums, article totals, the totals and average rows, the error list.
// "Prima nota non trovata" is shown when no journal of the period holds an entry.
EsitoRiepilogo CalcolaRiepilogoMensile(RiepilogoMensile& r, const OpzioniRiepilogoMensile& o,
                                       const AvanzamentoRiepilogo& avanzamento = {});
// Writes the error list to "ErrPnMInv.tmp" in the temporary folder, shows it with the caption
// "Errori in Prima Nota Magazzino" and deletes the file; nothing when it holds no error line.
void MostraErroriRiepilogo(const RiepilogoMensile& r);

// The last row of the full table (or of a view) with a code in column 1, 0 when none.
int UltimaRigaConCodice(const platform::ModelloGriglia& t);

// The view: columns 0..2 of the full table and then the chosen columns (full-table numbers,
// in order). With eliminaNulle, after a computation, every article row whose full-table total
// is blank is left out (the rows below move up) and the remaining article rows renumbered.
void CostruisciVistaRiepilogo(const RiepilogoMensile& r, const std::vector<int>& colonne,
                              bool eliminaNulle, platform::ModelloGriglia& vista);

// "Raggruppa": the article rows with the same registry field value (column 16) summed into the
// first of them; the others and the rows without a field value go; the field and its comment
// take the place of code and description. True when a cell did not read as a number.
bool RaggruppaRiepilogo(RiepilogoMensile& r);

// The column presets: "1° trimestre" .. "4° trimestre" (0..3), "I° semestre" (4), "II° semestre"
// (5): the ticks of the 15 entries of the column list (columns 3..17).
std::array<bool, 15> PresetColonneRiepilogo(int preset);

}  // namespace qo
