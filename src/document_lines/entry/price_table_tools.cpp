/*
 * Changes a price table in memory for the window: size, percentage, pasted text, clearing, and the
 * arithmetic of the grid's cells. Nothing here touches widgets or files, so the caller must bring
 * the grid's contents into the table before a call and show the table after it. Row 0 and column 0
 * hold thresholds and headings, which is why the price loops start from 1.
 */
#include "document_lines/entry/price_table_tools.h"

#include "foundation/text/number_format.h"

#include <QPoint>

#include <algorithm>

namespace qo {

namespace {

constexpr int PtMaxCampiImport = 99999;

QStringList PtCampi(const QString& riga, const QString& separatore) {
  QStringList campi = riga.split(separatore);
  // A trailing separator adds no field.
  if (campi.size() > 1 && campi.last().isEmpty()) campi.removeLast();
  return campi;
}

}  // namespace

void DimensionaTabella(TabellaPrezziQta& tabella, int colonneBox, bool svuota) {
  const int colonne = std::max(1, colonneBox + 1);
  // Dimensiona empties the cells, so the old ones are copied first and put back as far as the new
  // width reaches.
  const std::vector<QStringList> prima = tabella.celle;
  tabella.Dimensiona(colonne);
  if (svuota) return;
  for (int r = 0; r < 2 && r < int(prima.size()); ++r)
    for (int c = 1; c < colonne && c < prima[std::size_t(r)].size(); ++c)
      tabella.ImpostaCella(c, r, prima[std::size_t(r)][c]);
}

bool RicalcolaPrezziTabella(TabellaPrezziQta& tabella, const QString& percentuale, bool aumento,
                            int codiceArrotondamento) {
  bool errore = false;
  const double p = percentuale.trimmed().isEmpty()
                       ? 0.0
                       : ConvertiRealeFlag(percentuale, codiceArrotondamento, errore);
  double fattore = 1.0;
  // A reduction of 10 gives 0.9, so 50 becomes 45; a reduction of 120 would give -0.2 and is held
  // at 0, so that no price changes sign.
  if (p != 0.0) fattore = std::max(0.0, aumento ? 1.0 + p / 100.0 : 1.0 - p / 100.0);
  for (std::size_t r = 1; r < tabella.celle.size(); ++r) {
    QStringList& riga = tabella.celle[r];
    for (int c = 1; c < riga.size(); ++c) {
      // An empty price stays empty and is not an error.
      if (riga[c].trimmed().isEmpty()) continue;
      double valore = 0.0;
      if (!ConvertiNumero(riga[c], valore, codiceArrotondamento)) {
        errore = true;
        // The remaining prices are still recalculated, so a false result does not mean an
        // unchanged table.
        continue;
      }
      double nuovo = valore * fattore;
      QString testo;
      ArrotondaFormatta(nuovo, codiceArrotondamento, true, testo);
      riga[c] = testo;
    }
  }
  return !errore;
}

// Each line is measured by the first one, so DimensioneImport and ImportaTabellaPrezzi both ask
// this function about that line.
int ContaColonneImport(const QString& riga, const QString& separatore) {
  if (riga.isEmpty()) return 0;
  const qsizetype campi = PtCampi(riga, separatore).size();
  return campi > PtMaxCampiImport ? 0 : int(campi);
}

QString SeparatoreImport(const QString& testoBox) {
  return testoBox.isEmpty() ? QStringLiteral("\t") : testoBox;
}

QString DimensioneImport(const QStringList& righe, const QString& separatore) {
  const int campi = righe.isEmpty() ? 0 : ContaColonneImport(righe.first(), separatore);
  return QStringLiteral("(") + QString::number(campi) + QStringLiteral("x") +
         QString::number(righe.size()) + QStringLiteral(")");
}

bool ImportaTabellaPrezzi(TabellaPrezziQta& tabella, const QStringList& righe,
                          const QString& separatore, bool crea) {
  if (righe.isEmpty()) return false;
  const int campi = ContaColonneImport(righe.first(), separatore);
  if (campi <= 0) return false;
  if (crea) {
    // The file holds two rows: a single pasted line leaves the prices empty.
    tabella.Dimensiona(campi);
    for (int c = 0; c < campi; ++c) tabella.ImpostaCella(c, 1, QString());
  }
  // When only prices are imported, the first line goes to row 1 from column 1. A second line would
  // fall on row 2, outside the two rows, and ends the loop.
  const int primaRiga = crea ? 0 : 1;
  const int primaColonna = crea ? 0 : 1;
  for (int i = 0; i < righe.size(); ++i) {
    const int riga = primaRiga + i;
    if (riga >= int(tabella.celle.size())) break;
    const QStringList valori = PtCampi(righe[i], separatore);
    for (int k = 0; k < campi; ++k) {
      const int colonna = primaColonna + k;
      if (colonna >= tabella.Colonne()) break;
      tabella.ImpostaCella(colonna, riga, valori.value(k).trimmed());
    }
  }
  return true;
}

void AzzeraPrezziTabella(TabellaPrezziQta& tabella) {
  for (std::size_t r = 1; r < tabella.celle.size(); ++r)
    for (int c = 1; c < tabella.celle[r].size(); ++c) tabella.celle[r][c].clear();
}

int LarghezzaColonnaTabella(int larghezzaClient, int colonne) {
  const int n = std::max(1, colonne);
  // For 900 pixels and 10 columns this gives (900 - 10 - 2) / 10 = 88; with 20 columns the
  // quotient 43 is raised to 60, and the columns together are wider than the area.
  return std::max(60, (larghezzaClient - n - 2) / n);
}

int AltezzaRigaTabella(int altezzaClient, int righe) {
  const int n = std::max(1, righe);
  return std::clamp((altezzaClient - n - 2) / n, 18, 48);
}

QPoint CellaDopoInvio(int colonna, int riga, int colonne, int righe, int colonneFisse) {
  if (colonna < colonne - 1) return {colonna + 1, riga};
  // On the last row the cursor goes back to the first free column of the same row.
  return {colonneFisse, riga < righe - 1 ? riga + 1 : riga};
}

}  // namespace qo
