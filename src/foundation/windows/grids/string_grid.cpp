/*
 * Builds table grids whose headings are ordinary cells and gives access to their text by column,
 * then row. Row 0 and the fixed columns take the place of the hidden Qt headers. The number of
 * fixed columns is stored on the widget before any row is made, because ImpostaRigheGriglia reads
 * it back. A cell may have no item, and the reading functions treat that as empty text.
 */
#include "foundation/windows/grids/string_grid.h"

#include "foundation/text/text_utils.h"

#include <QHeaderView>
#include <QPalette>
#include <QTableWidget>

namespace qo {

namespace {

const char* const ProprietaColonneFisse = "qo_colonne_fisse";

void Intestazione(QTableWidget& griglia, int colonna, int riga) {
  // An existing item is reused so that its text survives; a new one passes to the table, which
  // deletes it.
  QTableWidgetItem* cella = griglia.item(riga, colonna);
  if (!cella) {
    cella = new QTableWidgetItem;
    griglia.setItem(riga, colonna, cella);
  }
  cella->setBackground(griglia.palette().color(QPalette::Button));
  cella->setFlags(cella->flags() & ~Qt::ItemIsEditable);
}

}  // namespace

QTableWidget* CreaGriglia(QWidget* genitore, const char* nome, int colonne, int righe,
                          int colonneFisse) {
  auto* griglia = new QTableWidget(genitore);
  griglia->setObjectName(QLatin1String(nome));
  griglia->setProperty(ProprietaColonneFisse, colonneFisse);
  griglia->horizontalHeader()->hide();
  griglia->verticalHeader()->hide();
  griglia->verticalHeader()->setDefaultSectionSize(griglia->fontMetrics().height() + 4);
  // Columns come before rows, since the heading cells are made column by column as rows are added.
  griglia->setColumnCount(colonne);
  ImpostaRigheGriglia(*griglia, righe);
  return griglia;
}

int ColonneFisseGriglia(const QTableWidget& griglia) {
  return griglia.property(ProprietaColonneFisse).toInt();
}

void ImpostaRigheGriglia(QTableWidget& griglia, int righe) {
  const int prima = griglia.rowCount();
  griglia.setRowCount(righe);
  const int fisse = ColonneFisseGriglia(griglia);
  if (prima == 0 && righe > 0)
    for (int c = 0; c < griglia.columnCount(); ++c) Intestazione(griglia, c, 0);
  // Only added rows are treated, from 1 on because row 0 is a heading throughout: growing from 3
  // to 5 rows marks rows 3 and 4.
  for (int r = std::max(prima, 1); r < righe; ++r)
    for (int c = 0; c < fisse && c < griglia.columnCount(); ++c) Intestazione(griglia, c, r);
}

QString TestoCella(const QTableWidget& griglia, int colonna, int riga) {
  const QTableWidgetItem* cella = griglia.item(riga, colonna);
  return cella ? cella->text() : QString();
}

void ImpostaCella(QTableWidget& griglia, int colonna, int riga, const QString& testo) {
  if (riga < 0 || colonna < 0 || riga >= griglia.rowCount() || colonna >= griglia.columnCount())
    return;
  if (QTableWidgetItem* cella = griglia.item(riga, colonna)) {
    // Changing the text in place keeps the heading's colour and its read-only flag.
    cella->setText(testo);
    return;
  }
  // No item is made for an empty text, as a cell without one already reads as empty.
  if (testo.isEmpty()) return;
  griglia.setItem(riga, colonna, new QTableWidgetItem(testo));
}

void SvuotaRigheGriglia(QTableWidget& griglia, int primaRiga) {
  for (int r = std::max(primaRiga, 0); r < griglia.rowCount(); ++r)
    for (int c = 0; c < griglia.columnCount(); ++c)
      if (QTableWidgetItem* cella = griglia.item(r, c)) cella->setText(QString());
}

bool RigaVuotaGriglia(const QTableWidget& griglia, int riga, int primaColonna, int ultimaColonna) {
  // A last column out of range, such as -1, means the grid's last one.
  if (ultimaColonna < 0 || ultimaColonna >= griglia.columnCount())
    ultimaColonna = griglia.columnCount() - 1;
  for (int c = std::max(primaColonna, 0); c <= ultimaColonna; ++c)
    if (TestoNonVuoto(TestoCella(griglia, c, riga))) return false;
  return true;
}

int UltimaRigaPiena(const QTableWidget& griglia, int primaColonna, int ultimaColonna) {
  // Row 0 is never examined, so a result of 0 means that no row below the headings holds text.
  for (int r = griglia.rowCount() - 1; r >= 1; --r)
    if (!RigaVuotaGriglia(griglia, r, primaColonna, ultimaColonna)) return r;
  return 0;
}

}  // namespace qo
