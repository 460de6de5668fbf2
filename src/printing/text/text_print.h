#pragma once

// The text print of a table (a grid's contents) or of a few lines: a monospaced listing built
// line by line for the text print preview, with its settings, its column layout (widths fitted
// to the line, long cells split or spread over several lines) and the choice, remembered per
// report, between the text print and the graphic print of a table.

#include "foundation/windows/grids/text_table.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <bitset>
#include <functional>
#include <initializer_list>
#include <vector>

namespace qo {

namespace platform {
class Griglia;
}

// A set of column numbers 0 to 255; a number above 255 is in no set.
using InsiemeColonne = std::bitset<256>;
InsiemeColonne Colonne(std::initializer_list<int> numeri);

// --- Settings of the table prints (normalised before every use by
// CorreggiParametriStampaTabelle). The sheet widths, the separators and the splitting of long
// data are kept in the last-used values (AnteprimaLarghezzaVerticale, AnteprimaLarghezzaFoglio,
// AnteprimaRigaOrizzontaleOk, AnteprimaRigaVerticaleOk, AnteprimaTroncaParoleOk,
// AnteprimaRigheAggiuntive, AnteprimaPiuRigheOk).
extern int DimensioneCarattereTab;  // font size; under 4 becomes 9
extern int InterlineaTab;           // line spacing; above 300 becomes 1
extern bool FoglioOrizzontaleTab;   // the printer is set to landscape
// The kind of the grid print in force: true for the graphic print, false for the text print.
extern bool StampaTabellareOk;

// Sheet widths of 30 mm or less become 210 (portrait) and 297 (landscape), a font size under
// 4 becomes 9, a line spacing above 300 becomes 1.
void CorreggiParametriStampaTabelle();

// Characters of a print line for a sheet width in mm and a font size in points:
// round(width x 0.91 / (size x 0.21)) - 1 (9 points on 210 mm give 100).
int CaratteriPerRiga(int larghezzaMm, int dimensioneCarattere);

// The kind of a report in the kind text (one character per report number, position = number):
// "S", "s", a blank or a missing character mean the graphic print.
bool ModoStampaTabellare(const QString& scelte, int numero);
// The kind text with the report's kind stored ("S" graphic, "N" text), the positions before it
// filled with "S".
QString ConModoStampa(const QString& scelte, int numero, bool tabellare);

// --- Working state of the text print (one at a time).
struct StatoStampaTesto {
  QString riga = QStringLiteral(" ");  // the current line
  QChar separatore = u' ';
  int caratteriRiga = 0;
  int caratteriNominali = 0;  // the line's characters before the separators
  QString rigaChiusura;       // "_" x line length
  QString rigaSeparatrice;    // "-" x line length
  int larghezze[101] = {};
  bool riducibile[101] = {};
  QString righeExtra[10];
  int numeroStampa = 0;
  // The status label: its text and whether it is red (too wide) or blue.
  QString stato;
  bool statoRosso = false;
  // The lines written so far, which the preview's editor shows.
  QStringList righe;
};
extern StatoStampaTesto StatoTesto;

// The cell trimmed and fitted to the width: with the kind mode on right-aligned in set B,
// else centred in set C (the smaller half of the blanks on the left), else left-aligned; with
// it off left-aligned in set A, else right-aligned. Cut to the width in every case.
QString AllineaCella(const QString& cella, int larghezza, int colonna, const InsiemeColonne& a,
                     const InsiemeColonne& b, const InsiemeColonne& c, bool modoTipo);

// Normalises the settings and starts an empty text.
void AzzeraAnteprimaTesto();
// Appends to the current line: a line that is one blank and a text holding the column
// separator give blank + separator + text.
void AccodaTestoRiga(const QString& testo);
// Appends the text, writes the line and starts a new one (a single blank).
void ScriviRigaAnteprima(const QString& testo = QString());
void ScriviRigaChiusura();
void ScriviRigaSeparatrice();
// The characters per line from the settings (landscape width when landscape is on).
void CalcolaCaratteriRiga();

// A window's listing in copies: the text started again (characters per line from the
// settings), spazioIniziale blank lines, then copie copies (at least one) written by
// scriviCopia, six blank lines between two copies.
void ScriviCopieAnteprima(int copie, int spazioIniziale, const std::function<void()>& scriviCopia);

// Writes the table as text: widths, rule lines and rows. Nothing when the mask holds no "S".
void AnteprimaGrigliaColonne(const TabellaTesto& tabella, int primaColonna, int ultimaColonna,
                             int primaRigaMisurata, int ultimaRiga, int rigaSeparatrice,
                             const InsiemeColonne& a, const InsiemeColonne& b,
                             const InsiemeColonne& c, bool modoTipo, const QString& maschera);

// The table (a grid's through TabellaDaGriglia, every row) printed in the report's remembered
// kind, as many times as the person switches kind during the print: the graphic print takes
// every row, the text print rows 0..ultimaRiga. The kind finally used is stored and both note
// files are deleted.
void StampaGrigliaTesto(const TabellaTesto& tabella, int numero, int primaColonna,
                        int ultimaColonna, int primaRigaMisurata, int ultimaRiga,
                        int rigaSeparatrice, const InsiemeColonne& a, const InsiemeColonne& b,
                        const InsiemeColonne& c, bool modoTipo, const QString& maschera,
                        const QString& titolo, bool noteIntestazione, bool noteFinali);

// The entry of the report windows: the notes ("|"-separated) become the final notes, a blank
// mask becomes "SSSSSSSSSSSSSSS" in the caller's variable.
void StampaTesto(const TabellaTesto& tabella, int numero, int primaColonna, int ultimaColonna,
                 int primaRigaMisurata, int ultimaRiga, int rigaSeparatrice,
                 const InsiemeColonne& a, const InsiemeColonne& b, const InsiemeColonne& c,
                 bool modoTipo, QString& maschera, const QString& titolo, const QString& note);

// The text print's source grid (StringGrid_st of the preview window).
platform::Griglia& GrigliaAnteprima();
// Copies every cell of a table into it, with the same row and column counts (grids pass
// TabellaDaGriglia).
void CopiaGrigliaAnteprima(const TabellaTesto& tabella);
// Copies a table (a grid's through TabellaDaGriglia) into it one row lower, with "N.",
// "Nome Campo", "Valore" in row 0.
void CopiaGrigliaCampiAnteprima(const TabellaTesto& tabella);

// The graphic print of a table (a grid's through TabellaDaGriglia); the print-kind choice it
// offers sets StampaTabellareOk. False only when a direct PDF was asked and not written.
bool StampaGriglia(const TabellaTesto& tabella, int ultimaRiga, int rigaSeparatrice,
                   int noteIntestazione, int noteFinali, int orientamento, const InsiemeColonne& a,
                   const InsiemeColonne& b, const InsiemeColonne& c, bool modoTipo,
                   QString& maschera, const QString& nomeConfigurazione, const QString& titolo,
                   const QString& nomeDocumento, bool pdfDiretto);

// The start values of the globals of the text print.
void AzzeraStatoStampaTesto();

}  // namespace qo
