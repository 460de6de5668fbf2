/*
 * Turns a "#"-separated string of article codes into a grid with one row per article found, lets
 * the person pick in the generic table window and hands the pick back as text. The columns follow
 * the search fields set up for the article archive, with the code after them. It needs that
 * archive open and borrows the shared table window's visible grid, so whatever the grid held is
 * replaced.
 */
#include "registry/tables/linked_articles.h"

#include "foundation/windows/grids/table_window.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/tables/table_window.h"

namespace qo {

QString ScegliArticoloCollegato(const QString& codici) {
  RecArchivio* articoli = ArchivioArticoli;
  if (!articoli) return QString();
  const int ricerca = std::max(articoli->AritaAtt2_0Ana1Ric[1], 0);
  // Column number to field position; a number outside 1..ricerca falls back to position 1.
  const auto posizioneRicerca = [&](int i) {
    if (i < 1 || i > ricerca) return 1;
    return articoli->DatiCampi[std::size_t(i)].CorrDaAttANum21_0Ana1Ric[1];
  };
  // Column 0 is the row number, 1..ricerca the search fields, colonne - 2 the code. With 2 search
  // fields there are 5 columns and the code sits in column 3.
  const int colonne = ricerca + 3;
  platform::Griglia& g = *FinestraTabella().StringGrid1_Vis;
  g.setColumnCount(colonne);
  g.setRowCount(int(codici.count(QLatin1Char('#'))) + 4);
  g.Modello().Svuota(1, 0);
  for (int r = 1; r < g.rowCount(); ++r) g.ImpostaCella(0, r, QString::number(r));
  g.ImpostaCella(0, 0, QStringLiteral("N."));
  g.ImpostaCella(colonne - 2, 0, QStringLiteral("Cod"));
  for (int i = 1; i <= ricerca; ++i)
    g.ImpostaCella(i, 0, LeggiNomeCampo(articoli, posizioneRicerca(i)));
  int riga = 0;
  for (const QString& parte : codici.split(QLatin1Char('#'))) {
    const QString codice = parte.trimmed();
    if (codice.isEmpty()) continue;
    const ELEM* e = CercaElementoCampo(articoli, codice, 1);
    // The row number advances only after this test, so codes not in the archive leave no gap.
    if (!e) continue;
    if (++riga >= g.rowCount()) g.setRowCount(g.rowCount() + 10);
    for (int i = 1; i <= ricerca; ++i)
      g.ImpostaCella(i, riga, LeggiCampoElementoPulito(articoli, e, posizioneRicerca(i)));
    g.ImpostaCella(colonne - 2, riga, codice);
  }
  QString descrizione;
  if (articoli->PElemtr) DescrizioneArticolo(articoli->PElemtr, descrizione);
  g.setCurrentCell(1, colonne - 2);
  bool aggiungi = false;
  const bool confermato = TabellaGlobale(g, aggiungi,
                                         QStringLiteral("Ricerca sugli Articoli Collegati di \"") +
                                             descrizione.trimmed() + QLatin1Char('"'),
                                         QStringLiteral("Tab_ArtColl"), colonne - 2, colonne - 1,
                                         -1, false, false, false);
  if (!confermato) return QString();
  // A list left in ValoriTuttiTabella takes precedence over the current row.
  if (!ValoriTuttiTabella.isEmpty()) return ValoriTuttiTabella;
  return g.Cella(colonne - 2, std::max(g.currentRow(), 1)).trimmed();
}

}  // namespace qo
