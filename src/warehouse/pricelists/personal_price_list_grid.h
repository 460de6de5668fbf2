#pragma once

// The grid of one customer's personalised price list: one row per article with its price,
// discount chain and date (stored), and its description, last cost and mark-up (shown only);
// the list rebuilt from the grid, and the "*.Lac" list files.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace qo {

namespace platform {
class Griglia;
}
struct RecArchivio;

enum ColonnaListino {
  ColLpNumero = 0,
  ColLpCodice = 1,
  ColLpDescrizione = 2,
  ColLpPrezzo = 3,
  ColLpSconto = 4,
  ColLpData = 5,
  ColLpCosto = 6,
  ColLpRicarico = 7,
  ColonneListino = 8
};

// The price list whose price is proposed for articles inserted into the grid.
extern int ListinoApplicato;
// True only while the window is shown: cell checks run only then.
extern bool ModificaListinoAttiva;
// Set by "OK", cleared by "Esci".
extern bool ListinoConfermato;
void AzzeraStatoFinestraListinoPersonale();

// The last row whose code (column 1) is not blank; 0 for none.
int UltimaRigaListino(const platform::Griglia& g);
// The loaded list into the grid with spare rows after it; then every row recomputed.
void RiempiGrigliaListino(platform::Griglia& g, int righeLibere);
// Description, cost and mark-up of every used row with a code from its article.
void RicalcolaListinoGriglia(platform::Griglia& g);
// The row's mark-up on its cost: (net price − cost) × 100 ÷ cost, 0 when the cost is 0.
void CalcolaRicaricoRiga(platform::Griglia& g, int riga);
// Codes upper-cased; of repeated codes the lowest row keeps its code.
void UnicizzaCodiciGriglia(platform::Griglia& g);
// The loaded list rebuilt from the grid (after UnicizzaCodiciGriglia).
void RicostruisciListinoDaGriglia(platform::Griglia& g);
// The articles chosen in the articles archive written from the row on; the row of the last.
// tipoDoc is the type of the document the list was opened from (0 none): a customer order
// takes the first price list, anything else ListinoApplicato.
int InserisciArticoliSelezionati(platform::Griglia& g, int riga, int tipoDoc);
// A changed cell once left (only while ModificaListinoAttiva); tipoDoc as above.
void ControllaCellaListino(platform::Griglia& g, int colonna, int riga, int tipoDoc);

// "*.Lac": columns 1 to 7 of each used row with a code, one line each.
QStringList RigheFileListino(const platform::Griglia& g);
// A file's rows appended after the last used row (7 lines a row); the grid grows to row + 300
// whenever fewer than 100 rows remain.
void IncollaRigheListino(platform::Griglia& g, const QStringList& righe);

// The customer's list in the table window "Ricerca su Listino Personalizzato": empty, the
// chosen article code, or with "OK tutti" the codes each ended by "|".
QString RicercaListinoPersonale(std::int32_t cliente);

}  // namespace qo
