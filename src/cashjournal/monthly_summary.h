#pragma once

// The monthly journal summary: a free-form sheet of one month with rows of day and annotation
// and twelve amount columns headed by the journal-sheet headings (journal_headings.h). The
// sheet is kept in "PrNota" + mm + "." + yy in the journal folder, a text file of one value per
// line: the header, the twelve headings (three lines each), fifty filler lines, the number of
// cells written per row, then the rows.

#include <QString>
#include <QStringList>

class QWidget;

namespace qo {

namespace platform {
class Griglia;
}

inline const QString IntestazioneRiepilogoPn =
    QStringLiteral("File di prima nota per conto io vers 1");
// The sheet's grid: column 0 the row number, 1 the day, 2 the annotation, 3 .. 14 the amounts
// of headings 1 .. 12; rows 0 and 1 the titles, rows 2 .. 901 the data.
inline constexpr int ColonneRiepilogoPn = 15;
inline constexpr int RigheRiepilogoPn = 902;
inline constexpr int PrimaRigaRiepilogoPn = 2;
inline constexpr int ColonneDatiRiepilogoPn = ColonneRiepilogoPn - 1;
inline constexpr int ColGiornoRiepilogoPn = 1;
inline constexpr int ColAnnotazioneRiepilogoPn = 2;
inline constexpr int PrimaColImportoRiepilogoPn = 3;

// The print configuration chosen for the sheet, kept between prints.
extern QString ConfigStampaRiepilogoPn;

QString PercorsoPrimaNotaMese(int mese, int anno);

// A grid of the sheet's size and fixed rows and columns, editable.
platform::Griglia* NuovaGrigliaRiepilogo(QWidget* genitore);
// The last row whose day or annotation is not blank; 1 (the title rows) when none.
int UltimaRigaRiepilogo(const platform::Griglia& griglia);
// "Riepilogo Prima Nota di " + month name + " " + year.
QString CaptionRiepilogo(int mese, int anno);
// The titles of the grid from the headings in memory, and the row numbers.
void ImpostaTitoliRiepilogo(platform::Griglia& griglia);
// Empties the headings and the data cells, then reads the sheet of that month (the headings
// of "NomiPn.dat" when it has none). True when the sheet's file was there and read whole; a
// wrong header ("File di Prima Nota non corretto") leaves the headings empty, a column count
// outside 1 .. 14 ("Versione errata") leaves the rows empty.
bool CaricaRiepilogo(platform::Griglia& griglia, int mese, int anno);
// Sorts the data rows by day (as numbers, as texts when one is not a number), rows of equal
// day keeping their order.
void OrdinaRiepilogo(platform::Griglia& griglia);
// Sorts, then writes the sheet; false, with "Nel salvataggio dati" shown, when it cannot be
// written.
bool SalvaRiepilogo(platform::Griglia& griglia, int mese, int anno);
// Appends after the used rows the entries of the month of the accounts each heading names: a
// heading's entries go into its own column, its exits into the next column (when there is
// one). False, with "Superata capacità tabella" shown, when the rows ran out.
bool ImportaContiRiepilogo(platform::Griglia& griglia, int mese, int anno);
// The account numbers (three digits) a heading's account text names: numbers separated by
// blanks, commas, semicolons, slashes or plus signs; what is not a number 1 .. 999 is skipped.
QStringList ContiIntestazioneRiepilogo(const QString& testo);
// The day typed checked: blank stays blank, a number 1 .. 31 in two digits, below 1 the working
// day; anything else stays as typed with errore set.
QString ControllaGiornoRiepilogo(const QString& testo, bool& errore);

void AzzeraStatoRiepilogoPn();

}  // namespace qo
