/*
 * Reads RTF bytes into a QTextDocument and writes a QTextDocument back as RTF. The reader walks
 * the bytes in order, keeps a stack with one formatting state for each open group, and gathers
 * text in pending buffers that ScriviTesto must empty before the format or the group changes.
 * Font, colour and link data stay in the reader until later control words refer to them. The
 * writer builds the body first, because that fills the font and colour tables that go ahead of it.
 * Hidden and disabled text wears a substitute look, its real colour kept aside.
 */
#include "platform/rtf_codec.h"

#include "platform/codepage.h"
#include "platform/file_io.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QScopeGuard>
#include <QSet>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextList>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace qo::platform {

namespace {

// RTF measures in twips (1/20 point); the document in pixels at 96 dpi: 15 twips a pixel.
constexpr double TwipPerPixel = 15.0;
// Parameters of control words are signed 32-bit numbers; longer digit runs are cut here.
constexpr int CifreMassimeParametro = 10;
// Letters beyond this are read past but not kept, so an overlong word matches no known one.
constexpr int LettereMassimeParola = 32;

// Where the bytes of a group go. A nested group starts with the destination of the one around it,
// and a destination word such as \pict then changes it for that group alone.
enum class Destinazione {
  Testo,           // document text
  Salta,           // ignored with everything inside
  TabellaFont,     // \fonttbl
  TabellaColori,   // \colortbl
  Immagine,        // \pict
  IstruzioneCampo, // \fldinst
  Oggetto,         // \object: only its \result is text
};

enum class TipoImmagine { Nessuno, Png, Jpeg, Dib, Bmp, NonGestito };

// The formatting RTF scopes by braces: ApriGruppo copies the top state, ChiudiGruppo drops it, so
// what a group changes ends with the group.
struct StatoGruppo {
  Destinazione destinazione = Destinazione::Testo;
  QTextCharFormat carattere;
  QTextBlockFormat paragrafo;
  int saltiUnicode = 1;  // \ucN
  bool inTabella = false;
  bool puntoElenco = false;  // the paragraph is a bullet item ({\*\pn\pnlvlblt ...})
};

// What a \pict group collects until it closes. When \bin gave raw bytes they are used and the hex
// digits are ignored.
struct DatiImmagine {
  TipoImmagine tipo = TipoImmagine::Nessuno;
  int larghezzaGoal = 0;  // twips
  int altezzaGoal = 0;
  int scalaX = 100;
  int scalaY = 100;
  QByteArray esadecimale;
  QByteArray binario;
};

int ValoreEsadecimale(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Lettera(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// An ASCII digit among the bytes of the RTF text.
bool CifraByte(char c) {
  return c >= '0' && c <= '9';
}

// Bytes of a device-independent bitmap (a BITMAPINFOHEADER and the pixels) with the file
// header that Qt's BMP reader wants in front.
QByteArray BitmapDaDib(const QByteArray& dib) {
  if (dib.size() < 40) return {};
  const auto u32 = [&](int pos) {
    return quint32(quint8(dib[pos])) | quint32(quint8(dib[pos + 1])) << 8 |
           quint32(quint8(dib[pos + 2])) << 16 | quint32(quint8(dib[pos + 3])) << 24;
  };
  const quint32 dimensioneIntestazione = u32(0);
  if (dimensioneIntestazione < 40 || dimensioneIntestazione > quint32(dib.size())) return {};
  const int bit = quint8(dib[14]) | quint8(dib[15]) << 8;
  quint32 colori = u32(32);
  // Zero colours with 8 bits or less means a full palette: 8 bits give 256 entries of 4 bytes, so
  // with a 40-byte header the pixels start at 14 + 40 + 1024 = 1078.
  if (colori == 0 && bit > 0 && bit <= 8) colori = 1u << bit;
  if (colori > 256) return {};
  const quint32 inizioPixel = 14 + dimensioneIntestazione + colori * 4;
  QByteArray bmp("BM");
  const quint32 totale = 14 + quint32(dib.size());
  for (int i = 0; i < 4; ++i) bmp.append(char((totale >> (8 * i)) & 0xFF));
  bmp.append(4, '\0');
  for (int i = 0; i < 4; ++i) bmp.append(char((inizioPixel >> (8 * i)) & 0xFF));
  bmp.append(dib);
  return bmp;
}

// Keeps references to the bytes and the document, so both must outlive it. Leggi drives the parse:
// braces go to ApriGruppo and ChiudiGruppo, words to ParolaControllo, symbols to SimboloControllo,
// plain bytes to AccodaByte.
class LettoreRtf {
 public:
  LettoreRtf(const QByteArray& rtf, QTextDocument& documento)
      : dati_(rtf), documento_(documento), cursore_(&documento) {}

  bool Leggi(QString* errore);

 private:
  // --- Text output.
  void AccodaByte(char c);
  void AccodaCarattere(QChar c);
  void DecodificaByte();
  void ScriviTesto();
  void FinePargrafo();
  // Puts the current paragraph in a bullet list: the one of the paragraph before, or a new one.
  void MettiInElenco();
  void InserisciImmagine(const DatiImmagine& immagine);

  // --- Groups.
  bool ApriGruppo();
  void ChiudiGruppo();

  // --- Control words.
  void ParolaControllo(const QByteArray& parola, bool haParametro, int parametro);
  void SimboloControllo(char c);
  bool DestinazioneNota(const QByteArray& parola);
  void ConsumaSaltoUnicode() {
    if (saltaAncora_ > 0) --saltaAncora_;
  }

  StatoGruppo& Stato() { return pila_.back(); }
  QTextCharFormat FormatoCarattereBase() const;

  const QByteArray& dati_;
  QTextDocument& documento_;
  QTextCursor cursore_;
  std::vector<StatoGruppo> pila_;

  QByteArray byteInAttesa_;  // text bytes not yet decoded
  QString testoInAttesa_;    // decoded text of the current run
  // Format the pending text will be written with; it is set again only after ScriviTesto has
  // emptied the buffer.
  QTextCharFormat formatoTesto_;
  std::optional<QStringDecoder> decodificatore_;  // none: Windows-1252

  QHash<int, QString> font_;
  int fontCorrente_ = -1;
  QString nomeFont_;
  int fontPredefinito_ = 0;
  // Index is the N of \cfN; an invalid QColor stands for automatic.
  std::vector<QColor> colori_;
  int rosso_ = -1, verde_ = -1, blu_ = -1;

  int saltaAncora_ = 0;  // fallback characters of a \uN still to skip
  int profonditaSalto_ = 0;
  // Filled by \fldinst and read by the \fldrslt of the same field; \field empties it.
  QString istruzioneCampo_;
  std::vector<DatiImmagine> immagini_;  // one per open \pict group
  int immaginiInserite_ = 0;
  bool documentoIniziato_ = false;
  bool bloccoVuoto_ = true;
  // The last paragraph's format, taken when the document's group closes.
  std::optional<StatoGruppo> statoFinale_;
};

// The format \plain goes back to: the default font when the font table has it, otherwise an empty
// format.
QTextCharFormat LettoreRtf::FormatoCarattereBase() const {
  QTextCharFormat formato;
  const auto it = font_.constFind(fontPredefinito_);
  if (it != font_.constEnd()) formato.setFontFamilies({*it});
  return formato;
}

void LettoreRtf::AccodaByte(char c) {
  if (saltaAncora_ > 0) {
    --saltaAncora_;
    return;
  }
  byteInAttesa_.append(c);
}

// The waiting bytes are decoded first, or this character would overtake the ones read before it.
void LettoreRtf::AccodaCarattere(QChar c) {
  DecodificaByte();
  testoInAttesa_.append(c);
}

// Sends the decoded bytes by the destination of the top group, so it has to run before that group
// closes, another opens or its destination changes.
void LettoreRtf::DecodificaByte() {
  if (byteInAttesa_.isEmpty()) return;
  const Destinazione destinazione = Stato().destinazione;
  QString testo = decodificatore_ ? decodificatore_->decode(byteInAttesa_)
                                  : DaWindows1252(byteInAttesa_);
  byteInAttesa_.clear();
  switch (destinazione) {
    case Destinazione::Testo:
      // Control characters carry nothing to show; a tab stays a tab.
      for (QChar ch : testo)
        if (ch.unicode() >= 0x20 || ch == u'\t') testoInAttesa_.append(ch);
      break;
    case Destinazione::TabellaFont:
      for (QChar c : testo) {
        // A semicolon ends a font entry: \f0 Arial; stores Arial under 0. Without a preceding \f
        // the name is dropped.
        if (c == u';') {
          if (fontCorrente_ >= 0) font_.insert(fontCorrente_, nomeFont_.trimmed());
          nomeFont_.clear();
        } else {
          nomeFont_.append(c);
        }
      }
      break;
    case Destinazione::IstruzioneCampo:
      istruzioneCampo_ += testo;
      break;
    default:
      break;
  }
}

// Flushes the current run into the document. Callers use it before changing format, group or
// paragraph, so that text already read keeps the look it had.
void LettoreRtf::ScriviTesto() {
  DecodificaByte();
  if (testoInAttesa_.isEmpty()) return;
  // Hidden and disabled text take their look here, so that a size or colour given after
  // \v or \disabled is the one kept aside.
  QTextCharFormat formato = formatoTesto_;
  AggiornaAspettoRtf(formato);
  cursore_.insertText(testoInAttesa_, formato);
  testoInAttesa_.clear();
  bloccoVuoto_ = false;
}

// Gives the closing paragraph its format only now, since RTF may state it anywhere before \par,
// then opens the next one with the same format, which holds until \pard.
void LettoreRtf::FinePargrafo() {
  ScriviTesto();
  // Comes before MettiInElenco: Qt keeps list membership in the block format, which this replaces
  // whole.
  cursore_.setBlockFormat(Stato().paragrafo);
  if (Stato().puntoElenco) MettiInElenco();
  cursore_.insertBlock(Stato().paragrafo, Stato().carattere);
  bloccoVuoto_ = true;
}

void LettoreRtf::MettiInElenco() {
  const QTextBlock prima = cursore_.block().previous();
  if (prima.isValid() && prima.textList() &&
      prima.textList()->format().style() == QTextListFormat::ListDisc)
    prima.textList()->add(cursore_.block());
  else
    cursore_.createList(QTextListFormat::ListDisc);
}

void LettoreRtf::InserisciImmagine(const DatiImmagine& immagine) {
  QByteArray byte = immagine.binario;
  if (byte.isEmpty()) {
    byte.reserve(immagine.esadecimale.size() / 2);
    int alto = -1;
    for (char c : immagine.esadecimale) {
      const int v = ValoreEsadecimale(c);
      // Blanks and line breaks between digits are passed over, and a last digit without a partner
      // is dropped: 89 5 gives the single byte 0x89.
      if (v < 0) continue;
      if (alto < 0) {
        alto = v;
      } else {
        byte.append(char(alto << 4 | v));
        alto = -1;
      }
    }
  }
  QImage figura;
  switch (immagine.tipo) {
    case TipoImmagine::Png:
    case TipoImmagine::Jpeg:
    case TipoImmagine::Bmp:
      figura = QImage::fromData(byte);
      break;
    case TipoImmagine::Dib:
      figura = QImage::fromData(BitmapDaDib(byte), "BMP");
      break;
    default:
      return;  // metafiles and unknown kinds: Qt cannot show them
  }
  if (figura.isNull()) return;
  ScriviTesto();
  const QString nome = QStringLiteral("rtf-immagine-%1").arg(++immaginiInserite_);
  documento_.addResource(QTextDocument::ImageResource, QUrl(nome), figura);
  QTextImageFormat formato;
  formato.setName(nome);
  // The goal size in twips wins over the pixel size: 2880 twips give 192 pixels, and a 50 per cent
  // scale then makes 96.
  double larghezza = immagine.larghezzaGoal > 0 ? immagine.larghezzaGoal / TwipPerPixel
                                                 : figura.width();
  double altezza = immagine.altezzaGoal > 0 ? immagine.altezzaGoal / TwipPerPixel
                                             : figura.height();
  // The clamp keeps a zero or negative percentage from giving an image without size, and stops
  // enlargement at ten times.
  larghezza = larghezza * std::clamp(immagine.scalaX, 1, 1000) / 100.0;
  altezza = altezza * std::clamp(immagine.scalaY, 1, 1000) / 100.0;
  formato.setWidth(larghezza);
  formato.setHeight(altezza);
  cursore_.insertImage(formato);
  bloccoVuoto_ = false;
}

// Opens a group as a copy of the one around it; false means the nesting limit is reached and the
// read must stop.
bool LettoreRtf::ApriGruppo() {
  ScriviTesto();
  if (int(pila_.size()) >= ProfonditaMassimaRtf) return false;
  saltaAncora_ = 0;
  pila_.push_back(pila_.back());
  return true;
}

void LettoreRtf::ChiudiGruppo() {
  // Has to come before the pop, because the bytes are routed and formatted by the closing group.
  ScriviTesto();
  saltaAncora_ = 0;
  const StatoGruppo chiuso = pila_.back();
  pila_.pop_back();
  if (pila_.size() == 1) statoFinale_ = chiuso;
  // Groups nested inside \pict inherit its destination, so the picture is complete only when the
  // group outside is no longer a picture.
  if (chiuso.destinazione == Destinazione::Immagine &&
      (pila_.empty() || pila_.back().destinazione != Destinazione::Immagine)) {
    if (!immagini_.empty()) {
      const DatiImmagine immagine = std::move(immagini_.back());
      immagini_.pop_back();
      if (!pila_.empty() && pila_.back().destinazione == Destinazione::Testo)
        InserisciImmagine(immagine);
    }
  }
  // A last colour without its semicolon still counts.
  if (chiuso.destinazione == Destinazione::TabellaColori && rosso_ >= 0) {
    colori_.emplace_back(std::max(rosso_, 0), std::max(verde_, 0), std::max(blu_, 0));
    rosso_ = verde_ = blu_ = -1;
  }
  // Likewise a font name without a semicolon, unless its number is already taken.
  if (chiuso.destinazione == Destinazione::TabellaFont && fontCorrente_ >= 0 &&
      !nomeFont_.trimmed().isEmpty() && !font_.contains(fontCorrente_))
    font_.insert(fontCorrente_, nomeFont_.trimmed());
  // Text after the brace goes back to the look of the enclosing group.
  if (!pila_.empty()) formatoTesto_ = pila_.back().carattere;
}

// True when the word names a destination, which may switch the current group; listed words without
// a branch of their own, such as \info or \header, turn it to Salta.
bool LettoreRtf::DestinazioneNota(const QByteArray& parola) {
  static const QSet<QByteArray> note = {"fonttbl",    "colortbl",
                                        "pict",       "fldinst",
                                        "shppict",    "object",
                                        "result",     "fldrslt",
                                        "stylesheet", "info",
                                        "header",     "headerl",
                                        "headerr",    "headerf",
                                        "footer",     "footerl",
                                        "footerr",    "footerf",
                                        "footnote",   "annotation",
                                        "listtable",  "listoverridetable",
                                        "revtbl",     "nonshppict",
                                        "filetbl",    "template",
                                        "pn",         "pntext",
                                        "xe",         "tc",
                                        "shp",        "do",
                                        "objdata",    "objclass",
                                        "txe",        "rxe",
                                        "author",     "operator"};
  if (!note.contains(parola)) return false;
  ScriviTesto();
  StatoGruppo& stato = Stato();
  if (parola == "fonttbl") {
    stato.destinazione = Destinazione::TabellaFont;
    nomeFont_.clear();
    fontCorrente_ = -1;
  } else if (parola == "colortbl") {
    stato.destinazione = Destinazione::TabellaColori;
    colori_.clear();
    rosso_ = verde_ = blu_ = -1;
  } else if (parola == "pict") {
    // A picture is read only where text is being read; elsewhere, for example directly in an
    // \object, it is skipped.
    if (stato.destinazione == Destinazione::Testo) {
      stato.destinazione = Destinazione::Immagine;
      immagini_.emplace_back();
    } else {
      stato.destinazione = Destinazione::Salta;
    }
  } else if (parola == "fldinst") {
    stato.destinazione = Destinazione::IstruzioneCampo;
  } else if (parola == "shppict") {
    // The picture of a shape: read as text, so that its \pict shows.
  } else if (parola == "object") {
    stato.destinazione = Destinazione::Oggetto;
  } else if (parola == "result") {
    if (stato.destinazione == Destinazione::Oggetto) stato.destinazione = Destinazione::Testo;
  } else if (parola == "fldrslt") {
    // The instruction is complete by now, as \fldinst comes before \fldrslt. HYPERLINK "a.htm" \o
    // "x" gives a.htm, and HYPERLINK \l "cap2" gives cap2; other kinds of field add no link.
    const QString istruzione = istruzioneCampo_.trimmed();
    if (istruzione.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive)) {
      QString indirizzo = istruzione.mid(9).trimmed();
      // Switches such as \l (a place inside the document) come before the address.
      while (indirizzo.startsWith(u'\\')) {
        const int spazio = indirizzo.indexOf(u' ');
        indirizzo = spazio < 0 ? QString() : indirizzo.mid(spazio + 1).trimmed();
      }
      if (indirizzo.startsWith(u'"')) {
        const int fine = indirizzo.indexOf(u'"', 1);
        indirizzo = indirizzo.mid(1, fine < 0 ? -1 : fine - 1);
      } else {
        indirizzo = indirizzo.section(u' ', 0, 0);
      }
      if (!indirizzo.isEmpty()) {
        // Set on the group's own state, so the link ends with the \fldrslt group.
        stato.carattere.setAnchor(true);
        stato.carattere.setAnchorHref(indirizzo);
        formatoTesto_ = stato.carattere;
      }
    }
  } else {
    stato.destinazione = Destinazione::Salta;
  }
  return true;
}

// Applies one control word. The tests run from the outside in: pending fallback text, destination
// words, the words of a table or picture, and last the formatting of document text.
void LettoreRtf::ParolaControllo(const QByteArray& parola, bool haParametro, int parametro) {
  StatoGruppo& stato = Stato();
  // The fallback text of a \uN: a control word counts as one character.
  if (saltaAncora_ > 0 && parola != "u") {
    --saltaAncora_;
    return;
  }
  // Comes before the return for Oggetto just below; otherwise \result could not turn an object
  // back into text.
  if (DestinazioneNota(parola)) return;
  const Destinazione destinazione = stato.destinazione;
  if (destinazione == Destinazione::Salta || destinazione == Destinazione::Oggetto) return;

  if (destinazione == Destinazione::TabellaFont) {
    if (parola == "f") {
      // Stores the bytes of the entry before, while fontCorrente_ still has its number.
      DecodificaByte();
      fontCorrente_ = parametro;
      nomeFont_.clear();
    }
    return;
  }
  if (destinazione == Destinazione::TabellaColori) {
    const int valore = std::clamp(parametro, 0, 255);
    if (parola == "red") rosso_ = valore;
    else if (parola == "green") verde_ = valore;
    else if (parola == "blue") blu_ = valore;
    // rosso_ alone marks a colour as begun, so \green128; without \red gives 0, 128, 0 and not an
    // automatic colour.
    if (rosso_ < 0 && (verde_ >= 0 || blu_ >= 0)) rosso_ = 0;
    return;
  }
  if (destinazione == Destinazione::Immagine) {
    // There is an entry to take: \pict adds it together with this destination.
    DatiImmagine& immagine = immagini_.back();
    if (parola == "pngblip") immagine.tipo = TipoImmagine::Png;
    else if (parola == "jpegblip") immagine.tipo = TipoImmagine::Jpeg;
    else if (parola == "dibitmap") immagine.tipo = TipoImmagine::Dib;
    else if (parola == "wbitmap") immagine.tipo = TipoImmagine::NonGestito;
    else if (parola == "emfblip" || parola == "wmetafile" || parola == "macpict" ||
             parola == "pmmetafile")
      immagine.tipo = TipoImmagine::NonGestito;
    else if (parola == "picwgoal") immagine.larghezzaGoal = std::max(parametro, 0);
    else if (parola == "pichgoal") immagine.altezzaGoal = std::max(parametro, 0);
    else if (parola == "picscalex") immagine.scalaX = parametro;
    else if (parola == "picscaley") immagine.scalaY = parametro;
    return;
  }
  // Formatting inside a field instruction means nothing; its text alone is collected.
  if (destinazione == Destinazione::IstruzioneCampo) return;

  // --- Document text.
  const auto cambiaCarattere = [&](auto modifica) {
    // Text read so far keeps the old format; both copies are then updated, the group's and the one
    // for pending text.
    ScriviTesto();
    modifica(stato.carattere);
    formatoTesto_ = stato.carattere;
  };
  // \b and \b1 switch on, \b0 switches off.
  const bool acceso = !haParametro || parametro != 0;

  if (parola == "par" || parola == "sect" || parola == "page") {
    FinePargrafo();
  } else if (parola == "line") {
    AccodaCarattere(QChar::LineSeparator);
  } else if (parola == "tab") {
    AccodaCarattere(u'\t');
  } else if (parola == "cell" || parola == "nestcell") {
    // Tables are not rebuilt: a row becomes one paragraph with its cells set apart by tabs.
    AccodaCarattere(u'\t');
  } else if (parola == "row" || parola == "nestrow") {
    // Flushed first, or the tab to drop would still be in the buffer and not in the block.
    ScriviTesto();
    // The last cell's tab ends the row; drop it so that the row reads as its cells.
    QTextCursor ultimo = cursore_;
    if (ultimo.block().text().endsWith(u'\t')) {
      ultimo.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
      if (ultimo.selectedText() == QStringLiteral("\t")) ultimo.removeSelectedText();
    }
    FinePargrafo();
  } else if (parola == "u") {
    saltaAncora_ = 0;
    int codice = parametro;
    if (codice < 0) codice += 65536;
    // U+FFFC is left out because Qt uses it in the text to mark an inserted image.
    if ((codice >= 0x20 || codice == '\t') && codice <= 0xFFFF &&
        codice != QChar::ObjectReplacementCharacter)
      AccodaCarattere(QChar(char16_t(codice)));
    // Set even when the character was left out, so that its fallback is not shown in its place.
    saltaAncora_ = stato.saltiUnicode;
  } else if (parola == "uc") {
    stato.saltiUnicode = std::clamp(parametro, 0, 16);
  } else if (parola == "ansicpg") {
    DecodificaByte();
    if (parametro == 1252 || parametro <= 0) {
      decodificatore_.reset();
    } else {
      QStringDecoder decodificatore(QByteArray("windows-") + QByteArray::number(parametro));
      // A code page the Qt build does not know falls back to Windows-1252.
      if (decodificatore.isValid()) decodificatore_.emplace(std::move(decodificatore));
      else decodificatore_.reset();
    }
  } else if (parola == "deff") {
    // Only the number is kept, since \deff comes ahead of the font table; the name is looked up at
    // \plain.
    fontPredefinito_ = parametro;
  } else if (parola == "pard") {
    ScriviTesto();
    // \pard resets the paragraph's format and bullet but leaves the character format alone.
    stato.paragrafo = QTextBlockFormat();
    stato.inTabella = false;
    stato.puntoElenco = false;
  } else if (parola == "ql") {
    stato.paragrafo.setAlignment(Qt::AlignLeft);
  } else if (parola == "qr") {
    stato.paragrafo.setAlignment(Qt::AlignRight);
  } else if (parola == "qc") {
    stato.paragrafo.setAlignment(Qt::AlignHCenter);
  } else if (parola == "qj") {
    stato.paragrafo.setAlignment(Qt::AlignJustify);
  } else if (parola == "li") {
    stato.paragrafo.setLeftMargin(parametro / TwipPerPixel);
  } else if (parola == "ri") {
    stato.paragrafo.setRightMargin(parametro / TwipPerPixel);
  } else if (parola == "fi") {
    stato.paragrafo.setTextIndent(parametro / TwipPerPixel);
  } else if (parola == "sb") {
    stato.paragrafo.setTopMargin(parametro / TwipPerPixel);
  } else if (parola == "sa") {
    stato.paragrafo.setBottomMargin(parametro / TwipPerPixel);
  } else if (parola == "intbl") {
    stato.inTabella = true;
  } else if (parola == "plain") {
    cambiaCarattere([&](QTextCharFormat& f) {
      // \plain keeps the link, which comes from the field around the text and not from its
      // formatting.
      const bool ancora = f.isAnchor();
      const QString href = f.anchorHref();
      f = FormatoCarattereBase();
      if (ancora) {
        f.setAnchor(true);
        f.setAnchorHref(href);
      }
    });
  } else if (parola == "b") {
    cambiaCarattere([&](QTextCharFormat& f) { f.setFontWeight(acceso ? QFont::Bold : QFont::Normal); });
  } else if (parola == "i") {
    cambiaCarattere([&](QTextCharFormat& f) { f.setFontItalic(acceso); });
  } else if (parola == "ul" || parola == "uld" || parola == "uldb" || parola == "ulw" ||
             parola == "uldash" || parola == "ulth") {
    cambiaCarattere([&](QTextCharFormat& f) { f.setFontUnderline(acceso); });
  } else if (parola == "ulnone") {
    cambiaCarattere([&](QTextCharFormat& f) { f.setFontUnderline(false); });
  } else if (parola == "strike") {
    cambiaCarattere([&](QTextCharFormat& f) { f.setFontStrikeOut(acceso); });
  } else if (parola == "v") {
    cambiaCarattere([&](QTextCharFormat& f) {
      // Cleared and not set to false, so that text with the flag off has the same format as text
      // that never had it.
      if (acceso)
        f.setProperty(ProprietaNascostoRtf, true);
      else
        f.clearProperty(ProprietaNascostoRtf);
    });
  } else if (parola == "protect") {
    cambiaCarattere([&](QTextCharFormat& f) {
      if (acceso)
        f.setProperty(ProprietaProtettoRtf, true);
      else
        f.clearProperty(ProprietaProtettoRtf);
    });
  } else if (parola == "disabled") {
    cambiaCarattere([&](QTextCharFormat& f) {
      if (acceso)
        f.setProperty(ProprietaDisabilitatoRtf, true);
      else
        f.clearProperty(ProprietaDisabilitatoRtf);
    });
  } else if (parola == "super") {
    cambiaCarattere([&](QTextCharFormat& f) {
      f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    });
  } else if (parola == "sub") {
    cambiaCarattere([&](QTextCharFormat& f) {
      f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    });
  } else if (parola == "nosupersub") {
    cambiaCarattere([&](QTextCharFormat& f) {
      f.setVerticalAlignment(QTextCharFormat::AlignNormal);
    });
  } else if (parola == "fs") {
    // Half points: \fs24 is 12 pt. Zero, negative and oversized values leave the size as it is.
    if (parametro > 0 && parametro <= 3276)
      cambiaCarattere([&](QTextCharFormat& f) { f.setFontPointSize(parametro / 2.0); });
  } else if (parola == "f") {
    const auto it = font_.constFind(parametro);
    if (it != font_.constEnd())
      cambiaCarattere([&](QTextCharFormat& f) { f.setFontFamilies({*it}); });
  } else if (parola == "cf") {
    cambiaCarattere([&](QTextCharFormat& f) {
      // Index 0, an automatic entry and a number past the table all go back to the default colour.
      if (parametro > 0 && parametro < int(colori_.size()) && colori_[size_t(parametro)].isValid())
        f.setForeground(colori_[size_t(parametro)]);
      else
        f.clearForeground();
    });
  } else if (parola == "cb" || parola == "chcbpat" || parola == "highlight") {
    cambiaCarattere([&](QTextCharFormat& f) {
      if (parametro > 0 && parametro < int(colori_.size()) && colori_[size_t(parametro)].isValid())
        f.setBackground(colori_[size_t(parametro)]);
      else
        f.clearBackground();
    });
  } else if (parola == "emdash") {
    AccodaCarattere(QChar(0x2014));
  } else if (parola == "endash") {
    AccodaCarattere(QChar(0x2013));
  } else if (parola == "bullet") {
    AccodaCarattere(QChar(0x2022));
  } else if (parola == "lquote") {
    AccodaCarattere(QChar(0x2018));
  } else if (parola == "rquote") {
    AccodaCarattere(QChar(0x2019));
  } else if (parola == "ldblquote") {
    AccodaCarattere(QChar(0x201C));
  } else if (parola == "rdblquote") {
    AccodaCarattere(QChar(0x201D));
  } else if (parola == "field") {
    // Emptied here, or a field without an instruction would take the link of the one before.
    istruzioneCampo_.clear();
  }
}

// Handles a backslash followed by a character that is not a letter; \' is decoded in Leggi, since
// it takes two more bytes.
void LettoreRtf::SimboloControllo(char c) {
  const Destinazione destinazione = Stato().destinazione;
  switch (c) {
    case '\\':
    case '{':
    case '}':
      // An escaped character counts as fallback text too: AccodaByte does that count itself, the
      // other branch has to do it.
      if (destinazione == Destinazione::Testo || destinazione == Destinazione::TabellaFont ||
          destinazione == Destinazione::IstruzioneCampo)
        AccodaByte(c);
      else
        ConsumaSaltoUnicode();
      break;
    case '~':
      if (saltaAncora_ > 0) --saltaAncora_;
      else if (destinazione == Destinazione::Testo) AccodaCarattere(QChar(0x00A0));
      break;
    case '_':
      if (saltaAncora_ > 0) --saltaAncora_;
      else if (destinazione == Destinazione::Testo) AccodaCarattere(QChar(0x2011));
      break;
    case '\n':
    case '\r':
      // A backslash at the end of a line is another way to write \par.
      if (destinazione == Destinazione::Testo) FinePargrafo();
      break;
    case '\t':
      if (destinazione == Destinazione::Testo) AccodaCarattere(u'\t');
      break;
    default:
      ConsumaSaltoUnicode();  // \- and the other symbols show nothing
      break;
  }
}

// Parses the whole input and fills the document. The old content is cleared even when the input
// turns out not to be RTF, and after a later failure the text read so far stays in the document.
bool LettoreRtf::Leggi(QString* errore) {
  const auto fallisci = [&](const QString& motivo) {
    if (!pila_.empty()) ScriviTesto();
    if (errore) *errore = motivo;
    return false;
  };
  documento_.clear();
  cursore_ = QTextCursor(&documento_);
  // One edit block for the whole text: outside one, every run inserted lays out its whole
  // paragraph again to place the cursor, which makes a paragraph of many runs quadratic. The
  // document is laid out once, when the block ends.
  cursore_.beginEditBlock();
  // Closes the edit block on every way out, the error returns included.
  const auto fineBlocco = qScopeGuard([this] { cursore_.endEditBlock(); });
  const qsizetype n = dati_.size();
  qsizetype pos = 0;
  while (pos < n && (dati_[pos] == ' ' || dati_[pos] == '\r' || dati_[pos] == '\n' ||
                     dati_[pos] == '\t'))
    ++pos;
  if (!dati_.mid(pos, 5).startsWith("{\\rtf"))
    return fallisci(QStringLiteral("il testo non è in formato RTF"));

  // Everything before the document's group is outside the document: one base state.
  pila_.push_back(StatoGruppo{});
  bool chiuso = false;
  while (pos < n) {
    const char c = dati_[pos];
    if (c == '{') {
      ++pos;
      if (!ApriGruppo())
        return fallisci(QStringLiteral("il testo RTF ha gruppi annidati oltre %1 livelli")
                            .arg(ProfonditaMassimaRtf));
      documentoIniziato_ = true;
      // "{\*\word": a destination to skip unless the reader knows the word.
      if (pos + 1 < n && dati_[pos] == '\\' && dati_[pos + 1] == '*') {
        // Looks ahead without moving pos, so that a word the reader knows can still be read in the
        // normal way.
        qsizetype p = pos + 2;
        while (p < n && (dati_[p] == '\r' || dati_[p] == '\n' || dati_[p] == ' ')) ++p;
        QByteArray parola;
        if (p < n && dati_[p] == '\\') {
          ++p;
          while (p < n && Lettera(dati_[p]) && parola.size() < LettereMassimeParola)
            parola.append(dati_[p++]);
        }
        if (parola != "fldinst" && parola != "shppict" && parola != "result") {
          Stato().destinazione = Destinazione::Salta;
          // Skip the whole group at once: count braces, honour \\, \{, \} and \bin.
          int livello = 1;
          qsizetype q = pos;
          while (q < n && livello > 0) {
            const char d = dati_[q];
            if (d == '\\' && q + 1 < n) {
              // The bytes after \bin are raw and may hold braces or backslashes, so they are
              // jumped by count: after \bin5 and its space, q moves on 5 bytes.
              if (dati_[q + 1] == 'b' && dati_.mid(q + 1, 3) == "bin") {
                qsizetype r = q + 4;
                qint64 quanti = 0;
                int cifre = 0;
                while (r < n && CifraByte(dati_[r]) && cifre < CifreMassimeParametro) {
                  quanti = quanti * 10 + (dati_[r] - '0');
                  ++r;
                  ++cifre;
                }
                if (r < n && dati_[r] == ' ') ++r;
                q = r + qsizetype(std::min<qint64>(quanti, n - r));
                continue;
              }
              // Takes the escaped character along, so that \{ and \} do not count as braces.
              q += 2;
              continue;
            }
            if (d == '{') ++livello;
            else if (d == '}') --livello;
            ++q;
          }
          // The group never closes: chiuso stays false and the end of Leggi reports the text as
          // cut off.
          if (livello > 0) {
            pos = n;
            break;
          }
          const bool elenco = parola == "pn" && dati_.mid(pos, q - pos).contains("\\pnlvlblt");
          pos = q;
          ChiudiGruppo();
          // Set after the close, because the bullet belongs to the paragraph in the group around
          // \pn; set earlier it would go with the dropped state.
          if (elenco) Stato().puntoElenco = true;
          if (pila_.size() == 1) {
            chiuso = true;
            break;
          }
          continue;
        }
        pos += 2;  // the word that follows is read as a destination
      }
      continue;
    }
    if (c == '}') {
      ++pos;
      if (pila_.size() <= 1) {
        chiuso = true;
        break;
      }
      ChiudiGruppo();
      // Whatever follows the document's closing brace is not read.
      if (pila_.size() == 1) {
        chiuso = true;
        break;
      }
      continue;
    }
    if (c == '\\') {
      ++pos;
      if (pos >= n) break;
      const char d = dati_[pos];
      if (Lettera(d)) {
        QByteArray parola;
        while (pos < n && Lettera(dati_[pos])) {
          if (parola.size() < LettereMassimeParola) parola.append(dati_[pos]);
          ++pos;
        }
        bool negativo = false;
        bool haParametro = false;
        qint64 valore = 0;
        if (pos < n && dati_[pos] == '-') {
          negativo = true;
          ++pos;
        }
        int cifre = 0;
        while (pos < n && CifraByte(dati_[pos])) {
          // Digits past the tenth are read but not added: ten digits always fit a qint64, and the
          // clamp below brings the value into int.
          if (cifre < CifreMassimeParametro) valore = valore * 10 + (dati_[pos] - '0');
          ++cifre;
          ++pos;
          haParametro = true;
        }
        // One space ends the word and belongs to it; a second one is text.
        if (pos < n && dati_[pos] == ' ') ++pos;
        valore = std::clamp<qint64>(negativo ? -valore : valore, INT_MIN, INT_MAX);
        if (parola == "bin") {
          // Raw bytes are taken here by count, since they cannot be parsed; a count past the end
          // stops at the last byte, a negative one takes none.
          const qint64 quanti = std::min<qint64>(std::max<qint64>(valore, 0), n - pos);
          if (Stato().destinazione == Destinazione::Immagine && !immagini_.empty())
            immagini_.back().binario.append(dati_.mid(pos, quanti));
          pos += quanti;
          continue;
        }
        ParolaControllo(parola, haParametro, int(valore));
        continue;
      }
      if (d == '\'') {
        // Both hex digits must be there; otherwise the reading ends as cut off.
        if (pos + 2 >= n) {
          pos = n;
          break;
        }
        const int alto = ValoreEsadecimale(dati_[pos + 1]);
        const int basso = ValoreEsadecimale(dati_[pos + 2]);
        pos += 3;
        if (alto < 0 || basso < 0) continue;
        const Destinazione destinazione = Stato().destinazione;
        if (destinazione == Destinazione::Testo || destinazione == Destinazione::TabellaFont ||
            destinazione == Destinazione::IstruzioneCampo)
          AccodaByte(char(alto << 4 | basso));
        else
          ConsumaSaltoUnicode();
        continue;
      }
      ++pos;
      SimboloControllo(d);
      continue;
    }
    ++pos;
    // Line breaks in the RTF source are only layout; paragraphs come from \par.
    if (c == '\r' || c == '\n' || c == '\0') continue;
    switch (Stato().destinazione) {
      case Destinazione::Testo:
      case Destinazione::TabellaFont:
      case Destinazione::IstruzioneCampo:
        if (c == '\t') AccodaCarattere(u'\t');
        else AccodaByte(c);
        break;
      case Destinazione::TabellaColori:
        // Each semicolon closes one entry, even an empty one, so that the positions match \cfN:
        // ;\red255\green0\blue0; gives an automatic entry 0 and red as entry 1.
        if (c == ';') {
          if (rosso_ < 0) colori_.emplace_back();  // "auto": no colour of its own
          else colori_.emplace_back(rosso_, std::max(verde_, 0), std::max(blu_, 0));
          rosso_ = verde_ = blu_ = -1;
        }
        break;
      case Destinazione::Immagine:
        if (!immagini_.empty()) immagini_.back().esadecimale.append(c);
        break;
      default:
        break;
    }
  }
  ScriviTesto();
  // The last paragraph has no \par: it takes the format it had when the document's group
  // closed (the state outside the document has none).
  const StatoGruppo& ultimo = statoFinale_ && pila_.size() <= 1 ? *statoFinale_ : pila_.back();
  if (!pila_.empty()) {
    // In a text cut short the innermost group still open gives the format.
    cursore_.setBlockFormat(ultimo.paragrafo);
    if (ultimo.puntoElenco) MettiInElenco();
  }
  if (!chiuso)
    return fallisci(QStringLiteral("il testo RTF è incompleto (file troncato)"));
  return true;
}

// --- Writing.

class ScrittoreRtf {
 public:
  explicit ScrittoreRtf(const QTextDocument& documento) : documento_(documento) {}
  QByteArray Scrivi();

 private:
  int IndiceFont(const QString& famiglia);
  int IndiceColore(const QColor& colore);
  void Testo(const QString& testo, QByteArray& uscita) const;
  QByteArray FormatoCarattere(const QTextCharFormat& formato);
  QByteArray Immagine(const QTextImageFormat& formato);

  const QTextDocument& documento_;
  QStringList font_;
  std::vector<QRgb> colori_;
};

int ScrittoreRtf::IndiceFont(const QString& famiglia) {
  const int i = int(font_.indexOf(famiglia));
  if (i >= 0) return i;
  font_.append(famiglia);
  return int(font_.size()) - 1;
}

// Gives the \cfN number, adding the colour when new: the first gets 1, the second 2. Colours that
// differ only in transparency share an entry.
int ScrittoreRtf::IndiceColore(const QColor& colore) {
  const QRgb rgb = colore.rgb();
  for (size_t i = 0; i < colori_.size(); ++i)
    if (colori_[i] == rgb) return int(i) + 1;
  colori_.push_back(rgb);
  return int(colori_.size());
}

void ScrittoreRtf::Testo(const QString& testo, QByteArray& uscita) const {
  for (QChar c : testo) {
    const char16_t u = c.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      uscita.append('\\').append(char(u));
    } else if (u == '\t') {
      // Words such as \tab are written with a space after them, or the letters that follow would
      // join the word.
      uscita.append("\\tab ");
    } else if (u == 0x2028 || u == '\n') {
      uscita.append("\\line ");
    } else if (u == 0x00A0) {
      uscita.append("\\~");
    } else if (u == QChar::ObjectReplacementCharacter || u == 0x2029) {
      // An image is written by its own fragment; a paragraph break by its block.
    } else if (u >= 0x20 && u < 0x80) {
      uscita.append(char(u));
    } else if (u < 0x20) {
      // Other control characters carry nothing a reader could show.
    } else {
      const int byte = ByteWindows1252(u);
      if (byte >= 0) {
        uscita.append(QByteArray("\\'") + QByteArray::number(byte, 16).rightJustified(2, '0'));
      } else {
        uscita.append("\\u").append(QByteArray::number(qint16(u))).append('?');
      }
    }
  }
}

QByteArray ScrittoreRtf::FormatoCarattere(const QTextCharFormat& mostrato) {
  // Works on the real format, so that the grey or transparent look of disabled and hidden text is
  // not saved as its colour.
  const QTextCharFormat formato = FormatoRealeRtf(mostrato);
  QByteArray parole;
  const QStringList famiglie = formato.fontFamilies().toStringList();
  if (!famiglie.isEmpty() && !famiglie.first().isEmpty())
    parole += "\\f" + QByteArray::number(IndiceFont(famiglie.first()));
  // Written in half points, so 10.5 pt becomes \fs21.
  if (formato.fontPointSize() > 0)
    parole += "\\fs" + QByteArray::number(qRound(formato.fontPointSize() * 2));
  if (formato.fontWeight() >= QFont::DemiBold) parole += "\\b";
  if (formato.fontItalic()) parole += "\\i";
  if (formato.fontUnderline()) parole += "\\ul";
  if (formato.fontStrikeOut()) parole += "\\strike";
  if (formato.verticalAlignment() == QTextCharFormat::AlignSuperScript) parole += "\\super";
  if (formato.verticalAlignment() == QTextCharFormat::AlignSubScript) parole += "\\sub";
  // Only a colour set on the text is written; a format without one must not come back as black.
  if (formato.hasProperty(QTextFormat::ForegroundBrush) &&
      formato.foreground().style() != Qt::NoBrush)
    parole += "\\cf" + QByteArray::number(IndiceColore(formato.foreground().color()));
  if (formato.hasProperty(QTextFormat::BackgroundBrush) &&
      formato.background().style() != Qt::NoBrush)
    parole += "\\chcbpat" + QByteArray::number(IndiceColore(formato.background().color()));
  if (formato.boolProperty(ProprietaProtettoRtf)) parole += "\\protect";
  if (formato.boolProperty(ProprietaNascostoRtf)) parole += "\\v";
  if (formato.boolProperty(ProprietaDisabilitatoRtf)) parole += "\\disabled";
  return parole;
}

// Gives a \pict group with the picture as PNG, looked up first among the document's resources and
// then as a file of that name. Empty when it cannot be loaded or encoded; the text is then saved
// without it.
QByteArray ScrittoreRtf::Immagine(const QTextImageFormat& formato) {
  const QVariant risorsa =
      documento_.resource(QTextDocument::ImageResource, QUrl(formato.name()));
  QImage figura;
  if (risorsa.canConvert<QImage>()) figura = risorsa.value<QImage>();
  if (figura.isNull() && risorsa.canConvert<QPixmap>()) figura = risorsa.value<QPixmap>().toImage();
  if (figura.isNull()) figura.load(formato.name());
  if (figura.isNull()) return {};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!figura.save(&buffer, "PNG")) return {};
  const double larghezza = formato.width() > 0 ? formato.width() : figura.width();
  const double altezza = formato.height() > 0 ? formato.height() : figura.height();
  // \picw and \pich are the picture's own pixels, the goals its size on the page: 96 pixels shown
  // give 1440 twips.
  QByteArray uscita = "{\\pict\\pngblip\\picw" + QByteArray::number(figura.width()) + "\\pich" +
                      QByteArray::number(figura.height()) + "\\picwgoal" +
                      QByteArray::number(qRound(larghezza * TwipPerPixel)) + "\\pichgoal" +
                      QByteArray::number(qRound(altezza * TwipPerPixel)) + "\r\n";
  const QByteArray esadecimale = png.toHex();
  for (qsizetype i = 0; i < esadecimale.size(); i += 128)
    uscita += esadecimale.mid(i, 128) + "\r\n";
  uscita += "}";
  return uscita;
}

QByteArray ScrittoreRtf::Scrivi() {
  // Entered first, so that the default font gets number 0, the one \deff0 names.
  IndiceFont(documento_.defaultFont().family());
  QByteArray corpo;
  bool primo = true;
  for (QTextBlock blocco = documento_.begin(); blocco.isValid(); blocco = blocco.next()) {
    // Between paragraphs and not after the last, or reading the file back would add an empty one.
    if (!primo) corpo += "\\par\r\n";
    primo = false;
    const QTextBlockFormat paragrafo = blocco.blockFormat();
    // Without it the format of the paragraph before would carry over.
    corpo += "\\pard";
    // A list item is written as a bullet paragraph, as rich-text editors read it.
    if (blocco.textList())
      corpo += "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'b7}}";
    switch (paragrafo.alignment() & Qt::AlignHorizontal_Mask) {
      case Qt::AlignRight:
        corpo += "\\qr";
        break;
      case Qt::AlignHCenter:
        corpo += "\\qc";
        break;
      case Qt::AlignJustify:
        corpo += "\\qj";
        break;
      default:
        corpo += "\\ql";
        break;
    }
    const auto twip = [](double px) { return QByteArray::number(qRound(px * TwipPerPixel)); };
    if (paragrafo.leftMargin() != 0) corpo += "\\li" + twip(paragrafo.leftMargin());
    if (paragrafo.rightMargin() != 0) corpo += "\\ri" + twip(paragrafo.rightMargin());
    if (paragrafo.textIndent() != 0) corpo += "\\fi" + twip(paragrafo.textIndent());
    if (paragrafo.topMargin() != 0) corpo += "\\sb" + twip(paragrafo.topMargin());
    if (paragrafo.bottomMargin() != 0) corpo += "\\sa" + twip(paragrafo.bottomMargin());
    // Ends the last control word, so the text that follows cannot run into it.
    corpo += ' ';
    for (auto it = blocco.begin(); !it.atEnd(); ++it) {
      const QTextFragment frammento = it.fragment();
      if (!frammento.isValid()) continue;
      const QTextCharFormat formato = frammento.charFormat();
      if (formato.isImageFormat()) {
        corpo += Immagine(formato.toImageFormat());
        continue;
      }
      QByteArray testo;
      Testo(frammento.text(), testo);
      if (testo.isEmpty()) continue;
      const QByteArray parole = FormatoCarattere(formato);
      // The braces keep the format from reaching the next fragment.
      QByteArray gruppo = parole.isEmpty() ? testo : "{" + parole + " " + testo + "}";
      if (formato.isAnchor() && !formato.anchorHref().isEmpty()) {
        QByteArray indirizzo;
        Testo(formato.anchorHref(), indirizzo);
        // A quote inside the address would end it early, as DestinazioneNota reads up to the next
        // one.
        indirizzo.replace('"', "%22");
        gruppo = "{\\field{\\*\\fldinst{HYPERLINK \"" + indirizzo + "\"}}{\\fldrslt{" + gruppo +
                 "}}}";
      }
      corpo += gruppo;
    }
  }

  QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
  for (int i = 0; i < font_.size(); ++i) {
    QByteArray nome;
    Testo(font_[i], nome);
    rtf += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + nome + ";}";
  }
  rtf += "}\r\n";
  if (!colori_.empty()) {
    // The lone semicolon is entry 0, the automatic colour, which makes the first of colori_ number
    // 1.
    rtf += "{\\colortbl ;";
    for (QRgb c : colori_)
      rtf += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) +
             "\\blue" + QByteArray::number(qBlue(c)) + ";";
    rtf += "}\r\n";
  }
  rtf += "{\\*\\generator Quillbright;}\\viewkind4\r\n";
  rtf += corpo;
  rtf += "\r\n}\r\n";
  return rtf;
}

}  // namespace

// Brings the visible look in line with the hidden and disabled flags. It first puts back the
// colour and size kept aside, then keeps them aside again if a flag is on, so repeated calls never
// store the substitute look as the real one. Hidden red text of 12 pt shows transparent at 1 pixel
// and gets both back when the flag goes.
void AggiornaAspettoRtf(QTextCharFormat& formato) {
  if (formato.hasProperty(ProprietaColoreOriginaleRtf)) {
    const QBrush colore = qvariant_cast<QBrush>(formato.property(ProprietaColoreOriginaleRtf));
    // An empty brush records that the text had no colour of its own.
    if (colore.style() == Qt::NoBrush)
      formato.clearForeground();
    else
      formato.setForeground(colore);
    formato.clearProperty(ProprietaColoreOriginaleRtf);
  }
  if (formato.hasProperty(ProprietaDimensioneOriginaleRtf)) {
    const double punti = formato.doubleProperty(ProprietaDimensioneOriginaleRtf);
    formato.clearProperty(QTextFormat::FontPixelSize);
    if (punti > 0)
      formato.setFontPointSize(punti);
    else
      formato.clearProperty(QTextFormat::FontPointSize);
    formato.clearProperty(ProprietaDimensioneOriginaleRtf);
  }
  const bool nascosto = formato.boolProperty(ProprietaNascostoRtf);
  const bool disabilitato = formato.boolProperty(ProprietaDisabilitatoRtf);
  if (!nascosto && !disabilitato) return;
  formato.setProperty(ProprietaColoreOriginaleRtf, formato.hasProperty(QTextFormat::ForegroundBrush)
                                                       ? formato.foreground()
                                                       : QBrush());
  // Hidden wins over disabled, and it alone touches the size.
  if (nascosto) {
    formato.setProperty(
        ProprietaDimensioneOriginaleRtf,
        formato.hasProperty(QTextFormat::FontPointSize) ? formato.fontPointSize() : 0.0);
    formato.clearProperty(QTextFormat::FontPointSize);
    formato.setProperty(QTextFormat::FontPixelSize, 1);
    formato.setForeground(QColor(Qt::transparent));
  } else {
    formato.setForeground(QColor(Qt::gray));
  }
}

// Changes a flag and its look together; setting the property alone would leave the old look on the
// text.
void ImpostaAttributoRtf(QTextCharFormat& formato, int proprieta, bool acceso) {
  if (acceso)
    formato.setProperty(proprieta, true);
  else
    formato.clearProperty(proprieta);
  AggiornaAspettoRtf(formato);
}

// Gives the format with the real colour and size but with the flags still on: they are taken off
// so that AggiornaAspettoRtf restores the look, then put back without calling it again.
QTextCharFormat FormatoRealeRtf(const QTextCharFormat& formato) {
  QTextCharFormat reale = formato;
  reale.clearProperty(ProprietaNascostoRtf);
  reale.clearProperty(ProprietaDisabilitatoRtf);
  AggiornaAspettoRtf(reale);
  if (formato.boolProperty(ProprietaNascostoRtf)) reale.setProperty(ProprietaNascostoRtf, true);
  if (formato.boolProperty(ProprietaDisabilitatoRtf))
    reale.setProperty(ProprietaDisabilitatoRtf, true);
  return reale;
}

// The same test Leggi makes, so what passes here is not refused there as another format.
bool ERtf(const QByteArray& dati) {
  qsizetype pos = 0;
  while (pos < dati.size() && (dati[pos] == ' ' || dati[pos] == '\r' || dati[pos] == '\n' ||
                               dati[pos] == '\t'))
    ++pos;
  return dati.mid(pos, 5) == "{\\rtf";
}

bool LeggiRtf(const QByteArray& rtf, QTextDocument& documento, QString* errore) {
  LettoreRtf lettore(rtf, documento);
  return lettore.Leggi(errore);
}

QByteArray ScriviRtf(const QTextDocument& documento) {
  ScrittoreRtf scrittore(documento);
  return scrittore.Scrivi();
}

bool CaricaFileRtf(const QString& percorso, QTextDocument& documento, QString* errore) {
  const QString trovato = TrovaPercorso(percorso);
  QFile file(trovato);
  if (!file.open(QIODevice::ReadOnly)) {
    if (errore) *errore = QStringLiteral("impossibile leggere il file ") + percorso;
    return false;
  }
  // Checked before the file is read into memory.
  if (file.size() > DimensioneMassimaFileRtf) {
    if (errore)
      *errore = QStringLiteral("il file %1 è troppo grande (%2 MB)")
                    .arg(percorso)
                    .arg(file.size() / (1024 * 1024));
    return false;
  }
  const QByteArray dati = file.readAll();
  // A file without the RTF header is taken as plain Windows-1252 text and counts as loaded.
  if (!ERtf(dati)) {
    documento.setPlainText(DaWindows1252(dati).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return true;
  }
  // After a failure the document keeps what LeggiRtf had read by then.
  QString motivo;
  if (LeggiRtf(dati, documento, &motivo)) return true;
  if (errore) *errore = QStringLiteral("%1: %2").arg(percorso, motivo);
  return false;
}

// The RTF text is built whole in memory before SalvaFileIntero gets it.
bool SalvaFileRtf(const QString& percorso, const QTextDocument& documento, QString* errore) {
  return SalvaFileIntero(percorso, ScriviRtf(documento), errore);
}

}  // namespace qo::platform
