#pragma once

// What the warehouse journal search gives out: the totals lines under its print, the
// print-column mask, the article list written from the rows found, and the saved search
// parameters (configuration kind "~02").

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace qo {

class RigheDocumento;

// --- Printing.
// The totals lines of the page "Totali" (texts by label name) under the print: with the
// quantities, the amounts and the profit as chosen; larghezza7 and larghezza6 are the widths
// of the cells of the first and second block (a seventh and a sixth of the text line, or 11
// and 13 for the graphic print's notes). Nothing when none of the three is chosen.
QStringList RigheTotaliPnota(const QMap<QString, QString>& etichette, bool quantita, bool importi,
                             bool utile, int larghezza7, int larghezza6);
// The text print's lines, the line being caratteriRiga characters wide.
QStringList RigheTotaliStampaPnota(const QMap<QString, QString>& etichette, bool quantita,
                                   bool importi, bool utile, int caratteriRiga);
// The graphic print's notes.
QStringList RigheTotaliNotePnota(const QMap<QString, QString>& etichette, bool quantita,
                                 bool importi, bool utile);

// The mask "S"/"N" of the printed columns, and the columns a mask prints (an empty mask all;
// a position beyond the mask none).
QString MascheraColonnePnota(const std::vector<bool>& stampate);
std::vector<bool> ColonneMascheraPnota(const QString& maschera, int colonne);
// After a grouped search only the group column and the amount, cost, profit and mark-up
// columns are printed.
std::vector<bool> ColonneStampaRaggruppatePnota(int colonnaGruppo, int colonne);

// --- The article list ("Lista Articoli|*.Laa"). The rows of the grid (cells of each row from
// row 1 on, the totals row included) whose date is not blank become article rows in righe:
// code, description, quantity signed by the kind, price, amount, unit, cost, the article
// categories, and the VAT rate and extra columns of the article when the code finds one (else
// the default VAT rate). errore tells whether a number could not be read (taken as 0).
void RigheListaArticoliPnota(const std::vector<QStringList>& celle, RigheDocumento& righe,
                             bool& errore);

// --- The saved parameters: 172 lines (the controls in a fixed order, 120 empty lines and
// the end marker "ScNfilVx9Ukj").
struct ParametriSalvatiPnota {
  // Check boxes by object name (those of NomiCaselleParametriPnota).
  QMap<QString, bool> caselle;
  std::array<int, 4> combo{};  // item indexes of ComboBox1..ComboBox4
  QDate da, a;
  std::array<QString, 3> testi;  // Edit1..Edit3
  std::array<int, 4> spin{};     // SpinEdit1..SpinEdit4
};
// The check boxes of lines 1-31 and of lines 45-51, in the file's order.
const QStringList& NomiCaselleParametriPnota();
const QStringList& NomiCaselleFinaliParametriPnota();
QStringList RigheParametriRicercaPnota(const ParametriSalvatiPnota& p);
// Writes the file; false (reported and logged under "SalvaIn") when it could not be written.
bool SalvaParametriRicercaPnota(const QString& percorso, const ParametriSalvatiPnota& p);
// Reads the file into p; combo indexes are limited to 0 .. voci[i] - 1. A number that does not
// read shows "Dati numerici errati" with the file name and counts as 0. False, p untouched,
// when the file cannot be read.
bool CaricaParametriRicercaPnota(const QString& percorso, const std::array<int, 4>& voci,
                                 ParametriSalvatiPnota& p);

}  // namespace qo
