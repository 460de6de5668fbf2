#pragma once

// Rich text (RTF 1.x) read into a QTextDocument and written back from one. It covers what
// the program's notes, letters, help and information pages hold: paragraphs with their
// alignment and indents, fonts, sizes, bold, italic, underline, strike-out, colours,
// superscript and subscript, tabs and line breaks, hyperlink fields, table rows (read as
// text: cells separated by tabs, one paragraph per row) and pictures that Qt can decode
// (PNG, JPEG and device-independent bitmaps). Text bytes are decoded through the code page
// of \ansicpg (Windows-1252 when absent), \'hh escapes included; \uN escapes give any
// Unicode character and skip their \ucN fallback characters. Destinations the reader does
// not know (\* groups, style sheets, document information, headers and footers) are skipped
// whole.
//
// The reader is linear in the size of its input and never recurses: groups nest at most
// ProfonditaMassimaRtf deep, and a deeper or cut-short text stops with a reason while
// keeping what was read before it.

#include <QByteArray>
#include <QString>
#include <QTextFormat>

class QTextDocument;

namespace qo::platform {

constexpr int ProfonditaMassimaRtf = 200;
// Largest rich-text file CaricaFileRtf accepts.
constexpr qint64 DimensioneMassimaFileRtf = 64 * 1024 * 1024;

// Character properties of the rich-text editor that Qt has no property for, read and
// written by the codec: protected text (\protect), hidden text (\v) and disabled text
// (\disabled). Hidden text is drawn transparent at one pixel, so it is neither seen nor
// printed, and disabled text grey; the colour and size they had are kept aside in the two
// "Originale" properties and are what the file stores.
enum ProprietaTestoRtf : int {
  ProprietaProtettoRtf = QTextFormat::UserProperty + 0x5201,
  ProprietaNascostoRtf,
  ProprietaDisabilitatoRtf,
  ProprietaColoreOriginaleRtf,
  ProprietaDimensioneOriginaleRtf,
};
// Switches one of the three flags on or off and gives the format the look its flags ask for.
void ImpostaAttributoRtf(QTextCharFormat& formato, int proprieta, bool acceso);
// Gives the format the look of its flags (restoring its own colour and size first).
void AggiornaAspettoRtf(QTextCharFormat& formato);
// The format as the file keeps it: the look of hidden and disabled text undone, flags kept.
QTextCharFormat FormatoRealeRtf(const QTextCharFormat& formato);

// True when the bytes start (after blanks) with "{\rtf".
bool ERtf(const QByteArray& dati);

// Replaces the document's content with the text read from the RTF bytes. Returns false with
// the reason in errore (Italian) when the bytes are not RTF, are cut short (groups left
// open, an escape without its digits) or nest deeper than ProfonditaMassimaRtf; the document
// then holds what was read up to that point.
bool LeggiRtf(const QByteArray& rtf, QTextDocument& documento, QString* errore = nullptr);

// The document as RTF, Windows-1252 with \uN escapes for the characters outside it.
QByteArray ScriviRtf(const QTextDocument& documento);

// Loads a rich-text file; a file that is not RTF is read as plain Windows-1252 text, as the
// rich-text editors of the program always did. False with the reason in errore when the
// file cannot be read, is larger than DimensioneMassimaFileRtf or is damaged RTF (the
// document then holds what could be read).
bool CaricaFileRtf(const QString& percorso, QTextDocument& documento, QString* errore = nullptr);
// Writes the document as RTF, replacing the file whole (SalvaFileIntero).
bool SalvaFileRtf(const QString& percorso, const QTextDocument& documento,
                  QString* errore = nullptr);

}  // namespace qo::platform
