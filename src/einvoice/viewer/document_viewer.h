#pragma once

// Viewing electronic invoices and notices: the FatturaPA version of a file and the style sheet
// that fits it, signed files unwrapped into a temporary XML, the transformation through an
// XSL style sheet (libxslt), and the viewer window TFormVsXml3 (the result as a page that can
// be printed or saved, the source text, the element tree, the style sheet and the attachments
// carried inside the invoice).

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

class QPlainTextEdit;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;

namespace qo {

namespace platform {
class Griglia;
}

// --- Versions and style sheets.
QString NomeFoglioStileFattura(const QString& versione);  // "fatturapa_v1." + version + ".xsl"
QString PercorsoFoglioStileFattura(const QString& versione, bool tabellare);
// "0", "1" or "2" by the markers of the file's lines; "2" when forced, blank or unknown.
QString VersioneFatturaPaFile(const QString& percorso, bool forzaUltima);
QString FoglioStileFileXml(const QString& percorso, bool tabellare);

// --- Telling what a file holds.
// One of the first 31 non-blank lines carries an XML or FatturaPA marker.
bool FileSembraXml(const QString& percorso);
// The file is Base64 text: only the Base64 alphabet, blanks and line ends, a length that
// decodes, and something to decode (told by content, whatever the number of lines).
bool FileSembraBase64(const QString& percorso);

// --- Signed files.
// The content of a signed file written to uscita: the signed structure in DER, PEM or
// S/MIME; else its Base64 text decoded and read as a signed structure; else the XML taken out
// of the text. The output file is deleted first, so a failed extraction leaves none (never
// the content of an earlier file). True when the output was written.
bool EstraiContenutoP7m(const QString& firmato, const QString& uscita);
// The XML text inside bytes: from "<?xml" (or the first "<" of an element) to the end of the
// last closing tag, when that is a well-formed document; empty otherwise.
QByteArray EstraiXmlDaTesto(const QByteArray& dati);

// --- Transformation.
// The largest file the viewer reads: an invoice with attachments up to the schema's limit for
// one (30,408,704 characters of Base64) and the rest of the invoice.
inline constexpr qint64 DimensioneMassimaXmlVisualizzato = 40 * 1024 * 1024;
// The XML (read as every file from outside: no DOCTYPE, no entity, no network, a size limit)
// transformed by the style sheet (libxslt, which writes no file and reaches no network); an
// empty result with the reason in errore.
QByteArray TrasformaXml(const QByteArray& xml, const QString& foglio, QString& errore);
// Base64 for attachments: decoding ignores line breaks; encoding writes lines of 76
// characters separated by CR LF.
QByteArray DecodificaBase64(const QString& testo);
QString CodificaBase64(const QByteArray& dati);

// --- Showing.
// Shows a file: a PDF with the system's program, a signed file unwrapped first, XML in the
// viewer with its style sheet.
void VisualizzaFileFattura(const QString& percorso);
void MostraXmlConFoglioStile(const QString& percorso, bool tabellare);
void ApriFileSeEsiste(const QString& percorso);
void ApriFileCartellaAnno(const QString& nome);
// The viewer on a file with a given style sheet; with copiaHtml the result is saved as the
// HTML view beside the XML; cambioFormato offers "Cambia Formato". True when the person asked
// for the other format.
bool VisualizzaXmlConFoglioStile(const QString& xml, const QString& foglio,
                                 const QString& etichetta, bool copiaHtml, bool mostra,
                                 bool cambioFormato = true);
// The viewer with the style sheet of the file's version or the tabular one; "Cambia Formato"
// switches between the two.
void VisualizzaDocumentoXml(const QString& percorso, bool tabellare, const QString& etichetta,
                            bool copiaHtml, bool mostra);
// The HTML copy's path for an XML and a label.
QString PercorsoCopiaHtml(const QString& xml, const QString& etichetta);

// The attachments of an invoice: name, description, format, algorithm, one row each (none for
// a file the safe reading refuses).
struct AllegatoXml {
  QString nome, descrizione, formato, algoritmo;
  QByteArray contenuto;  // decoded
};
std::vector<AllegatoXml> AllegatiXml(const QByteArray& xml);

class TFormVsXml3 : public QDialog {
  Q_OBJECT

 public:
  explicit TFormVsXml3(QWidget* parent = nullptr);
  // Loads the XML and the style sheet and transforms; false when a file was missing.
  bool Carica(const QString& xml, const QString& foglio);
  QByteArray Risultato() const { return risultato_; }
  bool CambiaFormato() const { return cambiaFormato_; }
  void ImpostaCambioFormato(bool visibile);

 public slots:
  void StampaClick();
  void AnteprimaStampaClick();
  void SalvaClick();
  void CambiaFormatoClick();
  void VisualizzaAllegatoClick();
  void EsportaAllegatoClick();

 private:
  QTabWidget* pgcStylesheets = nullptr;
  QPlainTextEdit* memXML = nullptr;
  QPlainTextEdit* memXSLT = nullptr;
  QPlainTextEdit* memOutput = nullptr;
  QTreeWidget* trvDOM = nullptr;
  QTextBrowser* brsOutput = nullptr;
  platform::Griglia* StringGrid_25 = nullptr;
  QByteArray xml_;
  QByteArray risultato_;
  std::vector<AllegatoXml> allegati_;
  bool cambiaFormato_ = false;
};

// The last attachment saved by the viewer (its folder opens the next save).
extern QString UltimoAllegatoVisualizzatore;
void AzzeraStatoVisualizzatore();

}  // namespace qo
