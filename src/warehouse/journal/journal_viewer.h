#pragma once

// The warehouse journal viewer's routines: one year of the journal paged ten movements at a
// time, filtered by movement kind, number range, date range, article code, description,
// document number and party; a row of the page as the grid's 25 texts, and back into a
// stored row when the person corrects it in place.

#include "warehouse/warehouse_journal.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace qo {

// The year the viewer shows, kept until the program ends (1962 until the first opening puts
// the working year in it); the movements of that year; whether a change of the scroll bar
// reloads the page; the date filter's two ends as CodificaData31 keys; the help box switch.
extern int AnnoPnotaMag;
extern int NumMovimentiPnotaM;
extern bool AggiornaScorrimentoOk;
extern int DataDaPnotaM;
extern int DataAPnotaM;
extern bool HelpPnotaMOk;

constexpr int ColonnePnotaM = 25;
constexpr int RighePaginaPnotaM = 10;

// The filter of the viewer, as its "Seleziona" page sets it.
struct FiltroPnotaM {
  std::array<bool, 14> tipi{};  // kind boxes 0..13 (8-11 always pass)
  bool numero = false;
  int numeroDa = 1, numeroA = 99999999;
  bool data = false;
  int dataDa = 0, dataA = 0;  // CodificaData31 keys
  bool codice = false;
  QString testoCodice;  // equal to the upper-cased code
  bool descrizione = false;
  QString testoDescrizione;  // contained in the upper-cased description
  bool documento = false;
  QString testoDocumento;  // equal to the upper-cased document number
  bool parte = false;
  QString testoParte;  // contained in the upper-cased party
  FiltroPnotaM() { tipi.fill(true); }
  // Every kind box ticked and no targeted filter.
  bool Completo() const;
};

bool FiltroPnotaMag(const REC_PNOT2v& r, const FiltroPnotaM& f);

// The scroll bar's range and position for a year of n movements.
struct ScorrimentoPnotaM {
  int minimo = 1;
  int massimo = 1;
  int posizione = 1;
};
ScorrimentoPnotaM CalcolaScorrimentoPnota(int movimenti, const FiltroPnotaM& f);

// One page: up to ten movements that pass the filter, from the record at the position on.
struct PaginaPnotaM {
  bool aperto = false;  // the year's file could be read
  int primoIndice = 0;  // record index of the first shown movement (0 when none)
  std::vector<REC_PNOT2v> righe;
};
PaginaPnotaM CaricaPaginaPnota(int anno, int posizione, const FiltroPnotaM& f,
                               int righe = RighePaginaPnotaM);

// The 25 grid texts of a movement.
QStringList CelleRigaPnota(const REC_PNOT2v& r);

// The stored row from the 25 texts of a corrected grid row, in the year shown. False, with
// the texts that are no number or no date in errati, when any of them does not read: nothing
// is to be written then.
bool RigaPnotaDaCelle(const QStringList& celle, int anno, REC_PNOT2v& r, QStringList& errati);

// Puts the viewer's globals back to their start values (AzzeraStatoMagazzino calls it).
void AzzeraStatoVisualizzaPnota();

}  // namespace qo
