#pragma once

// Price tables by quantity: for an article, a row of quantity thresholds and under each the
// unit price from that quantity on, kept in "TabPrz<n>.tbp" of the archives folder. The
// document rows, the retail sale and the record editor ask TabellaPrezzi for the price of a
// quantity (kind 2) or open the table window on it (kind 1 to choose a table).

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

inline constexpr const char* NomeBaseFileTabPrz = "TabPrz";
inline constexpr const char* EstensioneFileTabPrz = ".tbp";
// The highest table number a table is saved and returned under.
inline constexpr int MaxNumeroTabellaPrezzi = 999999;

// A table as held: row 0 the quantity thresholds, row 1 the prices, column 0 the headings.
struct TabellaPrezziQta {
  QString annotazione;
  QStringList misure;              // six measure fields, kept as read
  QStringList intervallo;          // quantity from, to, step (used to create a table)
  std::vector<QStringList> celle;  // celle[riga][colonna], two rows

  int Colonne() const { return celle.empty() ? 0 : static_cast<int>(celle[0].size()); }
  QString Cella(int colonna, int riga) const;
  void ImpostaCella(int colonna, int riga, const QString& testo);
  // The headings only, the other cells of ncolonne columns empty.
  void Dimensiona(int ncolonne);
};

// Set by every call of TabellaPrezzi: whether a table applied to the lookup.
extern bool TabellaPrezziTrovata;
// The number of the last table loaded (the retail editor's menu opens it again).
extern int UltimaTabellaPrezzi;
// The state above back to its start values (AzzeraStatoRigheDocumento calls it).
void AzzeraStatoTabellePrezzi();

// The full path of table n ("TabPrz" + n + ".tbp" in the archives folder).
QString NomeFileTabPrz(int numero);
// An empty table: headings, annotation (the description given), default measures and range.
TabellaPrezziQta TabellaPrezziVuota(const QString& descrizione);
// The thresholds of the quantity range (from and to in the quantity format, the step with
// four decimals): from, from + step ... while below the count of steps (the quotient rounded
// half to even), then "to". A step of 0 or less, or "to" not above "from", gives the one
// threshold "to". The prices already in row 1 stay. False when a number could not be read
// (it counts as 0).
bool CreaTabellaQuantita(TabellaPrezziQta& tabella);
// What reading a table file found.
enum class EsitoTabellaPrezzi {
  Letta,       // read whole
  Mancante,    // no file (or a blank path): the default table created from the range
  Danneggiata  // there but unreadable, cut short or malformed: the person told, not used
};
// Reads a table. A file that is there but cannot be read, is larger than any table, or does
// not hold every cell its counts declare (cut at a line end, or its last cell cut without its
// line end) is damaged: the person is told, naming the file, and the table holds only its
// headings.
EsitoTabellaPrezzi LeggiTabellaPrezzi(const QString& percorso, TabellaPrezziQta& tabella);
// True when the table was read whole.
inline bool CaricaTabellaPrezzi(const QString& percorso, TabellaPrezziQta& tabella) {
  return LeggiTabellaPrezzi(percorso, tabella) == EsitoTabellaPrezzi::Letta;
}
// Writes a table; false, with the person told, when it could not be written.
bool SalvaTabellaPrezzi(const QString& percorso, const TabellaPrezziQta& tabella);
// The price of a quantity: the last threshold not above it (the first price below the first
// threshold). Thresholds are read with the quantity format, prices with the sale-price one.
double PrezzoPerQuantita(const TabellaPrezziQta& tabella, double quantita);

// The entry point. Kind 2: the unit price of the quantity without showing anything (a table
// number of 0 or less returns the number); a damaged table gives 0 with TabellaPrezziTrovata
// false. Kind 1: the window to view and choose a table; returns the number chosen with
// "Seleziona" (the number passed in otherwise). Any other kind shows the table and returns
// the number passed in. A damaged table is written over only when the person confirms it.
double TabellaPrezzi(int numero, const QString& codice, const QString& descrizione, int tipo,
                     double larghezza, double altezza, double quantita);

}  // namespace qo
