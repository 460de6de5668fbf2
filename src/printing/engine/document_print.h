#pragma once

// The document print engine: a Documento drawn on pages after the loaded print layout
// (ParametriDocumento), on one of three outputs: the page image of the preview, a printer
// (QPrinter) or a PDF file (QPdfWriter, text kept as text, fonts embedded). The page loop
// draws the content repeated on every page, the rows with their breaks and continuation
// text, the multi-column detail and split long descriptions, and the final block with the
// totals on the last page; the drawing routines map layout units to device pixels and draw
// one layout item with its two placements, prefix, suffix and font.

#include "printing/layout/document_layout.h"

#include <QImage>
#include <QString>

class QPainter;
class QPrinter;

namespace qo {

struct ARTC;
struct Documento;

enum class UscitaStampa { Anteprima, Stampante, Pdf };

// --- Settings of the program run read by the engine.

// Every item's box is drawn and empty values print "..." (layout editor, output window).
extern bool MostraRettangoliDati;
// Ask the printer's page size before printing ("Rilevare le dimensioni del foglio di stampa").
extern bool RilevaDimensioniFoglio;
// Thicker lines on the next preview (the models list asks for it); cleared after use.
extern bool LineeSpesseAnteprima;
// Copies of a printer print (0 or less: one), set by the caller.
extern int CopieStampa;
// The full name of the PDF file the next PDF print writes, set by the caller.
extern QString NomeFilePdfStampa;

// --- What a print leaves behind.

// The page drawn by the last preview, and how it was drawn (for MostraAnteprimaStampa).
extern QImage BitmapAnteprima;
extern int MargineAnteprimaStampa;
extern double ScalaXStampa, ScalaYStampa;
// The page total the last preview found (0 until known).
extern int TotalePagineAnteprima;
// Pages drawn by the last printer or PDF print (all copies).
extern int PagineStampate;

// --- Entries.

// Prints the document with the layout file modulo, loading it from its file (for a PDF the
// "_PDF" twin first when there is a valid one). anteprima: draws the first page into
// BitmapAnteprima; pdf: writes NomeFilePdfStampa, through a temporary name renamed only when
// the whole file is written; neither: the printer (stampante, or the system's default
// printer when null), CopieStampa times. modoStampa 0 documents, 1 counter sale and
// proposals, 2 receipts. Returns whether the output was made; the messages say why not.
bool StampaConModulo(const Documento& doc, const QString& modulo, bool anteprima, bool pdf,
                     int modoStampa, bool raggruppaRighe, bool mostraErrori,
                     QPrinter* stampante = nullptr);
// The same with the layout already in memory when caricaModulo is false (the layout editor's
// own preview).
bool StampaDocumentoModulo(const Documento& doc, const QString& modulo, bool anteprima,
                           bool pdf, int modoStampa, bool caricaModulo, bool raggruppaRighe,
                           bool mostraErrori, QPrinter* stampante = nullptr);

// "Anteprima di Stampa (Totale Pagine n)" when the last preview found 2 pages or more, else "".
QString TitoloAnteprimaPagine();

// Page n (from 1) of the document with the layout in memory, drawn as the preview draws it,
// for a screen of the given width (capped at 1024). A null image when the layout's sheet is
// not valid. totalePagine, when given, receives the page total.
QImage DisegnaPaginaAnteprima(const Documento& doc, int pagina = 1, int larghezzaSchermo = 1024,
                              int* totalePagine = nullptr);

// Draws the first page of the document with the layout file and shows it in the page
// preview window, titled with the page total. Returns whether a page was shown.
bool AnteprimaDocumento(const Documento& doc, const QString& modulo, int modoStampa = 0,
                        bool mostraModifica = false);

// --- The drawing routines, on the target of the print under way.

// Page geometry of the active target; false when the person declines the page-size question.
bool ImpostaPaginaStampa();
int XPagina(double x);
int YPagina(double y);
int LarghezzaPagina(double lunghezza);
int AltezzaPagina(double lunghezza);

void StampaTestoInCasella(const QString& testo, int allineamento, const QString& carattere,
                          int colore, int dimensione, int stile, double lunghezza, double y,
                          double x);
void StampaVoce(const RecParDoc2& voce, const QString& valore, const QString& nome,
                int allineamentoDefault);
void StampaVoceCompleta(const RecParDoc2& voce, const QString& valore, const QString& nome,
                        int allineamentoDefault);
// Alignments inside the engine.
constexpr int AllineamentoSinistra = 1, AllineamentoCentro = 2, AllineamentoDestra = 3;

QString SostituisciTuttiTag(const QString& testo);
QString SostituisciTagSezione(const QString& sezione, const ARTC* riga, const QString& testo,
                              bool importi);

void DisegnaSchema();
void DisegnaFigura(const RecFigura& figura, double dx, double dy);
void DisegnaRigheAlterne();
void DisegnaLineaSeparatrice(double y);
void StampaIntestazione();
void StampaCostanti(int prima, int ultima);
bool RigaEntraNellaPagina(const ARTC& riga, double& y);
void StampaRigaDettaglio(const ARTC& riga, bool campiArticolo, double y);
void StampaPiede();

// The engine's globals back to their start values (AzzeraStatoStampa calls it).
void AzzeraStatoMotoreStampa();

}  // namespace qo
