#pragma once

// The graphic print of a table: the print parameters, the print grid prepared from the
// caller's table (printed columns, style tags, alignments, totals row), and the engine that
// lays it out on A4 pages (header block, table blocks with their title line and column titles,
// final notes) onto a preview image, the printer or a PDF file. The entry routine StampaGriglia and
// its parameters window TFormAntStGrf are in grid_print_window.

#include "printing/text/text_print.h"

#include <QFont>
#include <functional>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QPainter;
class QPagedPaintDevice;

namespace qo {

// The parameters of a grid print. Lengths in millimetres, colours 0x00BBGGRR.
struct ParametriStampaGriglia {
  int margineSx = 7, margineDx = 7, margineSup = 7, margineInf = 9;
  int copie = 1;
  int coloreLinee = 0x008000;
  double interlinea = 1.5;
  int spazioBlocchi = 2;
  int variazioneCarattere = 0;  // added to every size on the printer and in PDF files
  int orientamento = 0;         // 0 "Qualsiasi", 1 "Orizzontale", 2 "Verticale"
  int zoomAnteprima = 0;        // -7 .. 10
  int maxCarColonna = 75;
  bool intestazione = false, intestazioneOgniPagina = false, intestazioneBordo = false;
  bool note = false, noteBordo = false;
  bool stampaGriglia = true;
  bool mediaColonne = true;
  bool spaziaComeTabella = true;
  bool troncaDati = false;
  bool taglia = false;
  bool numeroPagina = true;
  bool totali = false;
  QString etichettaTotali = QStringLiteral("Totali");
  int colonnaEtichetta = 0;
  QString colonneTotali;  // "S"/"N" per source column
  QList<int> arrotondamenti;  // number-format code per source column (0: two decimals)
  QString grassetto, rosso, blu;  // "S"/"N" per source column
  QString titolo;
  QStringList righeIntestazione, datiIntestazione, righeNote, datiNote;
  QFont carattereGriglia, carattereIntestazione, carattereNote;
  // The colours of the three fonts (0x00BBGGRR).
  int coloreGriglia = 0, coloreIntestazione = 0, coloreNote = 0;
  // The image (logo) drawn with the header block: its file and its box in millimetres from
  // the top-left corner of the printable area (X2, Y2 below 1: from the image's proportions).
  bool immagine = false;
  QString fileImmagine;
  double immX1 = 0, immX2 = 0, immY1 = 0, immY2 = 0;
  bool centraX = false, centraY = false;
  // The window's options that the settings files keep.
  bool salvaColonne = false;      // the column choice goes into the default settings
  bool salvaTitolo = false;       // the title shown is the saved one
  QString titoloSalvato;
  bool salvaIntestazione = false, salvaNote = false;  // the header / notes lines are kept
  bool mantieniOrdine = false;    // "Mantieni l'ordine delle colonne"
  QString ordineColonne;          // source numbers of the working columns, "|"-terminated
  bool anteprimaAutomatica = false, emailAutomatica = false;
  bool modificaPrimaRiga = false;  // "Modifica dati prima riga/colonna"
  ParametriStampaGriglia();
};

// The print grid: row 0 the column titles, rows 1 onward the data; each cell carries its
// column's style tags in front of its text. One alignment per printed column (0 left,
// 1 right, 2 centred) and the screen width of the column.
struct GrigliaStampaGrafica {
  QList<QStringList> righe;
  QList<int> allineamenti;
  QList<int> larghezze;
  int colonne() const { return int(allineamenti.size()); }
};

// The alignment of source column n: with the kind mode off left in set A, else right; with it
// on right in set B, else centred in set C, else left.
int AllineamentoColonnaGriglia(int n, const InsiemeColonne& a, const InsiemeColonne& b,
                               const InsiemeColonne& c, bool modoTipo);
// Whether source column n is printed under the mask ("S" prints; an empty mask prints all).
bool ColonnaStampataGriglia(const QString& maschera, int n);
// "   Pag. " + page ("/" + total when known and above 1); empty when not wanted.
QString TestoNumeroPagina(bool stampa, int pagina, int totale);
// The title of the table block: a blank after each character, or the plain title when that
// spaced text is longer than 120 characters.
QString TitoloSpaziato(const QString& titolo);
// The document name kept to blanks, "-", "_", digits and letters A-Z, a-z.
QString PulisciNomeDocumentoGriglia(const QString& nome);

// The image box of the header block in millimetres. CompletaBoxImmagine gives the box its
// missing corner (X2 and Y2 both below 1: Y2 = Y1 + 15; then X2 or Y2 below 1 from the
// image's proportions), as the window shows it afterwards; BoxImmagine the rectangle drawn
// (with "Centra" the image keeps its proportions and is centred on the chosen sides).
struct BoxImmagineGriglia {
  double x1, y1, x2, y2;
};
void CompletaBoxImmagine(ParametriStampaGriglia& p, int larghezza, int altezza);
BoxImmagineGriglia BoxImmagine(const ParametriStampaGriglia& p, int larghezza, int altezza);

// The working grid of a print: row 0 the source numbers of the columns, row 1 the source
// table's title row, rows 2 onward its rows 1 onward; the widths are the source's.
struct GrigliaLavoro {
  QList<QStringList> righe;
  QList<int> larghezze;
  int colonne() const { return righe.isEmpty() ? 0 : int(righe.first().size()); }
};
// With a column order (a "|" list of source numbers, kept by "Mantieni l'ordine delle
// colonne"), working column i holds the source column named by field i (a field that is not
// a number counts as 0; a number beyond the source leaves the column's cells empty).
GrigliaLavoro GrigliaLavoroDa(const TabellaTesto& sorgente, const QString& ordine = QString());
// The column order of a working grid: each column's source number (row 0) and "|".
QString OrdineColonneGriglia(const GrigliaLavoro& g);
// The last row to print when the caller gave none: the working-grid index of the last row
// with a non-empty cell in a column other than the first (1 when none).
int UltimaRigaGrigliaLavoro(const GrigliaLavoro& g);

// The totals row of the working grid (after data row ultimaRiga, numbered as in the source),
// and the print grid: printed columns in order, style tags, alignments. ultimaRiga grows by
// one when a totals row is added.
GrigliaStampaGrafica PreparaGrigliaStampa(GrigliaLavoro& lavoro, int& ultimaRiga,
                                          const QString& maschera, const InsiemeColonne& a,
                                          const InsiemeColonne& b, const InsiemeColonne& c,
                                          bool modoTipo, const ParametriStampaGriglia& p);

// The outputs of a pass.
enum class UscitaGriglia { Anteprima = 1, Misura = 2, Stampante = 6, Pdf = 8 };

// One output pass over all pages onto an open painter. nuovaPagina starts the next page on
// the device (printer and PDF). The pages counted are returned in pagine. False after a
// failure, with the reason in errore.
bool StampaPagineGriglia(QPainter& pittore, UscitaGriglia uscita, const GrigliaStampaGrafica& g,
                         int ultimaRiga, int rigaSeparatrice, const ParametriStampaGriglia& p,
                         int totalePagine, const std::function<bool()>& nuovaPagina, int& pagine,
                         QString& errore);

// The whole print as a PDF file (through the whole-file save); false with the reason. The
// pages are written by the grid's own PDF writer in the standard fonts when every font has a
// standard font's widths and every text has WinAnsi codes, else through Qt's PDF writer.
bool ScriviPdfGriglia(const GrigliaStampaGrafica& g, int ultimaRiga, int rigaSeparatrice,
                      const ParametriStampaGriglia& p, const QString& percorso, QString& errore);
// The same through Qt's PDF writer, the fonts embedded: any font and character.
bool ScriviPdfGrigliaQt(const GrigliaStampaGrafica& g, int ultimaRiga, int rigaSeparatrice,
                        const ParametriStampaGriglia& p, const QString& percorso, QString& errore);
// The preview: every page drawn into one tall image (measuring pass first for the total).
QImage AnteprimaGriglia(const GrigliaStampaGrafica& g, int ultimaRiga, int rigaSeparatrice,
                        const ParametriStampaGriglia& p, int& pagine);
// The print on the printer, one job per copy; false with the reason.
bool StampaGrigliaSuStampante(QPagedPaintDevice& stampante, const GrigliaStampaGrafica& g,
                              int ultimaRiga, int rigaSeparatrice, const ParametriStampaGriglia& p,
                              QString& errore);

// The parameters kept between prints (those the next print starts from).
extern ParametriStampaGriglia ParametriGriglia;
// The e-mail address that the calling window presets for the print's e-mail command (the
// statement of account sets its party's address and clears it after).
extern QString DestinatarioEmailGriglia;
// The printable width (mm) of the last page set-up; 190 before any print.
extern double LarghezzaStampabileGriglia;
void AzzeraStatoStampaGriglia();

}  // namespace qo
