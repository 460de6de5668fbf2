#pragma once

// Bar codes and two-dimensional codes of the document print: the Code 128 bar code of a
// layout item and the EAN bar code of a detail row, drawn bar by bar from their module
// strings; the page codes (QR Code, Data Matrix, Maxicode, Code 128), among them the SEPA
// payment code, rendered in-process by the platform's bar-code library.

#include "printing/layout/document_layout.h"

#include <QImage>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;

namespace qo {

// Maps a point in layout units to device pixels (the engine's XPagina/YPagina).
using MappaPagina = std::function<QPointF(double x, double y)>;
// Replaces every reference of a text by the current document's values.
using SostituzioneRiferimenti = std::function<QString(const QString&)>;

// --- Module strings: "1" a bar module, "0" a space module.

// A width pattern ("211214") as modules ("11010010000"), starting with a bar.
QString ModuliDaLarghezze(const QString& larghezze);
// The Code 128 symbol (GS1-128 form, code set B) of the text: Start B, FNC1, the data,
// the check symbol, Stop. Characters outside 32..126 are encoded as "?". Empty for an
// empty text.
QString ModuliCode128(const QString& testo);

// The check digit of an EAN/UPC number from its digits without the check digit.
QChar CifraControlloEan(const QString& cifre);

struct CodiceEan {
  QString moduli;  // 95 (EAN-13) or 67 (EAN-8) modules; empty when nothing is drawn
  QString cifre;   // the 13 or 8 digits encoded
};
// The EAN symbol of an article code: more than 8 digits an EAN-13 of the first 13 (a
// 12-digit code gets a leading "0"), else an EAN-8 of the first 8, encoded as given; a
// 7-digit code gets its computed check digit. Nothing for a code of 6 characters or fewer,
// not all digits, or of 9 to 11 digits (no complete EAN-13 can be made of it).
CodiceEan CodiceEanArticolo(const QString& codice);

// --- The SEPA payment code.

// The twelve lines of the European Payments Council's SEPA credit-transfer code from the
// page code's text "beneficiary<i>IBAN<i>BIC<i>amount<i>reason<i>" (references already
// replaced). The amount is read as the program prints it ("1.234,56") and written "EUR"
// with a point and two decimals; the IBAN loses its blanks. Empty when the amount is not
// from 0.01 to 999,999,999.99 or the beneficiary or the IBAN is missing.
QStringList TestoPagamentoEpc(const QString& testo);

// --- Drawing.

// Draws a module string as bars from (x, y) with height h, module width w and the bar
// reduction in percent (layout units, mapped by mappa); every bar's right edge is one pixel
// further left. guardie lists module ranges [from, to] (1-based) that reach allungamento
// further down.
void DisegnaModuli(QPainter& pittore, const MappaPagina& mappa, const QString& moduli, double x,
                   double y, double h, double w, double riduzione,
                   const std::vector<std::pair<int, int>>& guardie = {},
                   double allungamento = 0);

// The item's Code 128 bar code of the value (references already replaced).
void StampaCodiceBarreVoce(QPainter& pittore, const MappaPagina& mappa,
                           const TParametriDocumento& layout, const RecParDoc2& voce,
                           const QString& valore);

// The row's EAN bar code of the article code at the row's Y, with the duplicate offsets.
// Returns the height drawn (0 when nothing), which the row's extent must reach.
double StampaCodiceEanRiga(QPainter& pittore, const MappaPagina& mappa,
                           const TParametriDocumento& layout, const QString& codiceArticolo,
                           double dx, double dy, double yRiga, bool mostraRettangoli = false);

// The page code's picture: the text lines (for the SEPA code, n = 6, the payment lines)
// rendered by the bar-code library; an unchanged text and type reuse the last picture.
// A null image when there is nothing to draw.
QImage ImmagineCodiceModulo(const CodiceModulo& codice, int n, const SostituzioneRiferimenti& sostituisci);

// Page code n (1 to 6) at the duplicate offset: fills a missing width or height in the
// layout, renders and draws the picture stretched into its box. "Attenzione immagine QR Code
// vuota" when the code cannot be rendered.
void StampaCodiceModulo(QPainter& pittore, const MappaPagina& mappa, TParametriDocumento& layout,
                        double dx, double dy, int n, const SostituzioneRiferimenti& sostituisci,
                        bool mostraRettangoli = false);

// The libzint symbology of a page code type (0 QR, 1 Data Matrix, 2 Maxicode, 3 Code 128).
int SimbologiaCodiceModulo(int tipo);

// The last page code rendered, kept across documents.
extern QString UltimoTestoCodice;
extern int UltimoTipoCodice;
void AzzeraStatoCodiciBarre();

}  // namespace qo
