#include "document_lines/grid/grid_row_versions.h"

#include "document_header/current_document.h"
#include "document_header/header_editor_window.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/row_formulas.h"
#include "document_lines/grid/column_positions.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/saving/editing_loop.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/system_settings.h"
#include "platform/grid.h"

#include <QPointer>

#include <algorithm>
#include <vector>

namespace qo {

namespace {

// Versions come from one counter, so a new version is above every version given before: a row's
// version is the later of its own last change and the last change of the whole grid. The counter
// alone (the grid's version) also moves with the row numbers of column 0.
std::uint64_t Contatore = 1;
std::uint64_t VersioneGriglia = 1;
std::vector<std::uint64_t> VersioniRighe;

// The grid model whose changes are followed, and the connections to it.
QPointer<platform::ModelloGriglia> ModelloSeguito;
std::vector<QMetaObject::Connection> Collegamenti;

void CambiaGriglia() {
  VersioneGriglia = ++Contatore;
}

void CambiaRiga(int riga) {
  if (riga < 0) return;
  const auto r = static_cast<std::size_t>(riga);
  if (r >= VersioniRighe.size()) VersioniRighe.resize(r + 1, 0);
  VersioniRighe[r] = ++Contatore;
}

void Scollega() {
  for (const QMetaObject::Connection& c : Collegamenti) QObject::disconnect(c);
  Collegamenti.clear();
  ModelloSeguito = nullptr;
}

// Follows the rows grid of the editor now open; a grid not followed yet changes every row.
void SeguiGriglia() {
  platform::ModelloGriglia* m = &GrigliaDettaglio().Modello();
  if (ModelloSeguito == m) return;
  Scollega();
  ModelloSeguito = m;
  // One cell: its row. Several cells at once are only sent by bulk changes of the grid. The
  // row's colour code is the panel's mark of the row, and column 0 holds the row's number (or
  // its "New" mark), derived from the row's place: no reading of the row reads either, so
  // their change leaves the row as it was read. Column 0 (shown as the rows' headers, so that
  // renumbering the grid sends only the headers' change) still changes the grid's version.
  Collegamenti.push_back(
      QObject::connect(m, &platform::ModelloGriglia::CellaCambiata, m, [](int riga, int colonna) {
        if (colonna == 0)
          ++Contatore;
        else if (colonna != ColonnaColoreRiga)
          CambiaRiga(riga);
      }));
  Collegamenti.push_back(QObject::connect(m, &QAbstractItemModel::headerDataChanged, m,
                                          [](Qt::Orientation orientamento, int, int) {
                                            if (orientamento == Qt::Vertical) ++Contatore;
                                          }));
  Collegamenti.push_back(QObject::connect(m, &QAbstractItemModel::dataChanged, m,
                                          [](const QModelIndex& da, const QModelIndex& a) {
                                            if (da != a) CambiaGriglia();
                                          }));
  const auto tutta = [] { CambiaGriglia(); };
  Collegamenti.push_back(QObject::connect(m, &QAbstractItemModel::modelReset, m, tutta));
  Collegamenti.push_back(QObject::connect(m, &QAbstractItemModel::layoutChanged, m, tutta));
  Collegamenti.push_back(QObject::connect(m, &QAbstractItemModel::rowsMoved, m, tutta));
  for (auto segnale : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                       &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
    Collegamenti.push_back(QObject::connect(m, segnale, m, tutta));
  CambiaGriglia();
}

}  // namespace

std::uint64_t VersioneRigaDettaglio(int riga) {
  SeguiGriglia();
  const auto r = static_cast<std::size_t>(std::max(riga, 0));
  const std::uint64_t propria = r < VersioniRighe.size() ? VersioniRighe[r] : 0;
  return std::max(propria, VersioneGriglia);
}

std::uint64_t VersioneGrigliaDettaglio() {
  SeguiGriglia();
  return Contatore;
}

void InvalidaRigheDettaglio() {
  CambiaGriglia();
}

bool FormuleRigheAttive() {
  return FormulaQuantitaAttiva || FormulaQuantitaUMAttiva || FormulaPrezzoAttiva ||
         CalcolaColonneAggiuntive;
}

namespace {

// The place of the document's protection among the options of the settings.
constexpr std::size_t OpzioneModificabile = 1;

}  // namespace

ContestoLetturaRighe ContestoAttualeRighe() {
  ContestoLetturaRighe c;
  std::copy(std::begin(PosColonnaDettaglio), std::end(PosColonnaDettaglio), c.colonne.begin());
  c.formati = {CodFormatoQuantita, FormatoPrezzo(TipoDocAttivo),
               FormatoImporto(),   FormatoColonnaColli(),
               CodFormatoCosti,    FormatoTestoColonnaColli()};
  c.opzioni = {PrezziIvaInclusa(TipoDocAttivo),
               DocModificabileOk,  // OpzioneModificabile
               DocDiAcquisto(),
               CostoCommercialeOk,
               AccessoCostiDettaglio,
               FormMfat3 != nullptr && FormMfat3->MaiuscoloRighe(),
               FormuleRigheAttive(),
               FormulaQuantitaAttiva,
               FormulaQuantitaUMAttiva,
               FormulaPrezzoAttiva};
  return c;
}

ContestoLetturaRighe ContestoCelleRighe(const ContestoLetturaRighe& contesto) {
  ContestoLetturaRighe c = contesto;
  c.opzioni[OpzioneModificabile] = false;
  return c;
}

void AzzeraStatoVersioniRighe() {
  Scollega();
  Contatore = 1;
  VersioneGriglia = 1;
  VersioniRighe.clear();
}

}  // namespace qo
