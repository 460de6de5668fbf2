/*
 * Lays out labels on sheets and draws them, with one drawing class serving the preview picture,
 * the PDF and the printer. Each entry point works out a scale in pixels per millimetre, opens a
 * painter and starts a run; the run goes through the elements or document rows, works out the
 * copies of each, takes the next free place on the sheet and draws images, codes and texts there.
 * The layout comes from the global ParametriEtichette, and the current element, row, notes and
 * copy number pass to the value functions through the global StatoEtichette, so these must be set
 * before a label is drawn.
 */
#include "printing/labels/label_print.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/row_codes.h"
#include "foundation/globals.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/messages.h"
#include "platform/barcode.h"
#include "platform/colours.h"
#include "platform/file_io.h"
#include "printing/codes/bar_codes.h"
#include "printing/labels/label_values.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace qo {

namespace {

// Rounded: to the nearest integer, exact halves to the even neighbour.
int EtcArrotonda(double x) {
  // nearbyint follows the current rounding mode, to-nearest by default: 2.5 gives 2 and 3.5 gives
  // 4.
  return static_cast<int>(std::nearbyint(x));
}

// The bar-code maker's last value and kind, and the picture it made.
QString EtcUltimoValoreCodice;
// -1 is none of the kinds, so the first code is always made.
int EtcUltimoTipoCodice = -1;
QImage EtcUltimaImmagineCodice;

// Maps the layout's kind of code to the number the bar-code maker expects; 0 and unknown kinds
// become a QR Code.
int EtcSimbologia(int tipo) {
  switch (tipo) {
    case 1:
      return 71;  // Data Matrix
    case 2:
      return 57;  // Maxicode
    case 3:
      return 20;  // Code 128
    case 4:
      return 8;  // Code 39 (full ASCII)
    default:
      return 58;  // QR Code
  }
}

// One pass over the job on one painter. It keeps references to the job, the options and the global
// layout, so these must outlive it and the layout must not change meanwhile. Lengths stay in
// millimetres until X, Y, L and H turn them into device pixels.
class EtcCorsa {
 public:
  EtcCorsa(QPainter& pittore, double scalaX, double scalaY, int offset, bool anteprima,
           const LavoroEtichette& lavoro, const OpzioniStampaEtichette& opzioni)
      : p_(pittore),
        sx_(scalaX),
        sy_(scalaY),
        off_(offset),
        anteprima_(anteprima),
        lavoro_(lavoro),
        opzioni_(opzioni),
        par_(ParametriEtichette) {}

  // Starts a new sheet on the device; false when it failed.
  std::function<bool()> NuovaPagina;

  // Resets the shared state, draws the first sheet's frame and prints the rows or elements until
  // one of them sets stop_. The device already has its first page, so the page count starts at 1.
  EsitoStampaEtichette Esegui() {
    AzzeraStatoEtichette();
    StatoEtichette.archivio = lavoro_.archivio;
    StatoEtichette.documento = lavoro_.documento;
    colonne_ = std::max(1, par_.ColonneFoglio);
    righe_ = std::max(1, par_.RigheFoglio);
    // Places already used on the first sheet are skipped: with 5 used, the first label goes to
    // place 6. If the whole sheet is used, the first label opens a new one.
    posizione_ =
        opzioni_.primoFoglioUsato && opzioni_.etichetteUsate > 0 ? opzioni_.etichetteUsate : 0;
    fontBase_ = QFont(QStringLiteral("Arial"));
    fontBase_.setPointSizeF(8);
    p_.setFont(fontBase_);
    p_.setBrush(Qt::NoBrush);
    esito_.pagine = 1;
    CorniceFoglio();
    if (lavoro_.documento != nullptr) {
      int n = 0;
      for (const RigaEtichettabile& r : RigheEtichettabili(*lavoro_.documento)) {
        if (stop_) break;
        // The index counts only the printable rows, just as the copies grid does, so grid row n
        // belongs to the nth row here.
        CopieElemento(r.articolo, r.riga, n++);
      }
    } else {
      for (const ELEM* e : lavoro_.elementi) {
        if (stop_) break;
        CopieElemento(e, nullptr, 0);
      }
    }
    return esito_;
  }

 private:
  // X and Y place a point of the current label: its origin is added in millimetres, and the pixel
  // offset after rounding. L and H convert plain lengths and so leave out both.
  int X(double x) const { return EtcArrotonda((x + x0_) * sx_) + off_; }
  int Y(double y) const { return EtcArrotonda((y + y0_) * sy_) + off_; }
  int L(double w) const { return EtcArrotonda(w * sx_); }
  int H(double h) const { return EtcArrotonda(h * sy_); }

  // Prints all copies of one element or row. The shared state is filled first because the values
  // of the items are read from it while each label is drawn.
  void CopieElemento(const ELEM* elemento, ARTC* riga, int indiceRiga) {
    StatoEtichette.elemento = elemento;
    StatoEtichette.riga = riga;
    TestoChiaveElemento(elemento, StatoEtichette.testo);
    int totale = 0;
    if (lavoro_.documento != nullptr && opzioni_.copieDaGriglia) {
      // Cleared for each row so that a row beyond the end of the grid does not carry the previous
      // row's notes.
      StatoEtichette.note = {};
      const auto& griglia = opzioni_.grigliaCopie;
      if (indiceRiga < int(griglia.size())) {
        const QStringList& celle = griglia[indiceRiga];
        const auto cella = [&](int c) { return c < celle.size() ? celle[c] : QString(); };
        bool errore = false;
        const QString copie = cella(2).trimmed();
        // A blank or unreadable count means no copies, so the row prints nothing.
        totale = copie.isEmpty() ? 0 : ConvertiInteroFlag(copie, errore);
        if (errore) totale = 0;
        // Cells 3 to 9 of the grid become notes 1 to 7.
        for (int k = 1; k <= 7; ++k) StatoEtichette.note[k] = cella(k + 2);
      }
    } else {
      // The qualifier is needed: inside the class the plain name means this method, not the free
      // function that works out the copies.
      totale = qo::CopieElemento(lavoro_.archivio, elemento, riga);
    }
    StatoEtichette.copieTotali = totale;
    for (int i = 1; i <= totale && !stop_; ++i) {
      StatoEtichette.copiaProgressiva = i;
      // A new sheet is opened only when another label needs it, so no empty sheet follows a full
      // last one. With 3 columns and 8 rows, label 25 is the first to open one.
      if (posizione_ < colonne_ * righe_) {
        ++posizione_;
      } else {
        // The preview shows a single sheet; a full one ends the whole run.
        if (anteprima_) {
          stop_ = true;
          break;
        }
        // With BloccaSaltoPagina no page is asked of the device, while the sheet count, the pause
        // and the frame go on as usual. A refused page ends the run as failed.
        if (!par_.BloccaSaltoPagina && NuovaPagina && !NuovaPagina()) {
          esito_.ok = false;
          stop_ = true;
          break;
        }
        ++esito_.pagine;
        ++fogliPausa_;
        // Only sheets after the first are counted. With fogliPausa at 3 the message comes before
        // the labels of sheet 4, then of sheet 7; with 0 or 1 it comes at every new sheet.
        if (opzioni_.pausa && fogliPausa_ >= opzioni_.fogliPausa) {
          MostraMessaggio(QString(), QStringLiteral("Pausa inserimento fogli"), true);
          fogliPausa_ = 0;
        }
        CorniceFoglio();
        posizione_ = 1;
      }
      const OrigineEtichetta o = PosizioneEtichetta(posizione_);
      x0_ = o.x0;
      y0_ = o.y0;
      StampaEtichetta();
      ++esito_.etichette;
    }
  }

  // Draws the page outline and the cutting lines before any label, so that the labels lie on top,
  // and lets one new warning through for the sheet.
  void CorniceFoglio() {
    avvisiFoglio_ = true;
    const bool mostra = anteprima_ || opzioni_.ancheInStampa;
    const double x0 = x0_, y0 = y0_;
    // The label origin is put at zero so that X and Y measure from the page corner; it is put back
    // at the end.
    x0_ = y0_ = 0;
    if (opzioni_.evidenziaPagina && mostra) {
      // A height of 1 or less stands for a strip without page height, drawn with A4 proportions:
      // 200 wide gives 200 * 297 / 210 = 282.9, rounded to 283.
      const double altezza = par_.AltezzaPaginaEtic <= 1
                                 ? EtcArrotonda(par_.LarghezzaPaginaEtic * 297 / 210)
                                 : par_.AltezzaPaginaEtic;
      const QRect r(QPoint(X(0), Y(0)), QPoint(X(par_.LarghezzaPaginaEtic), Y(altezza)));
      if (anteprima_) {
        p_.fillRect(QRect(r.right(), r.top() + 6, 6, r.height()), Qt::black);
        p_.fillRect(QRect(r.left() + 6, r.bottom(), r.width(), 6), Qt::black);
      }
      p_.setPen(QColor(128, 128, 128));
      p_.setBrush(Qt::white);
      p_.drawRect(r);
      p_.setBrush(Qt::NoBrush);
    }
    if (opzioni_.evidenziaTaglio && mostra) {
      p_.setPen(QColor(0, 128, 0));
      const int x = X(par_.SpazioSinistraFoglio), y = Y(par_.SpazioInizialeFoglio);
      const int passoX = L(par_.PassoOrizzontale), passoY = H(par_.PassoVerticale);
      const int c = std::max(1, par_.ColonneFoglio), r = std::max(1, par_.RigheFoglio);
      // The loop runs up to c included: c columns have c + 1 edges.
      for (int i = 0; i <= c; ++i) p_.drawLine(x + i * passoX, y, x + i * passoX, y + r * passoY);
      for (int j = 0; j <= r; ++j) p_.drawLine(x, y + j * passoY, x + c * passoX, y + j * passoY);
    }
    p_.setPen(Qt::black);
    x0_ = x0;
    y0_ = y0;
  }

  // Draws one label at the current origin. The order matters where things overlap: images lie
  // lowest, then the label's code, the photo, and the items, with the archive fields on top.
  void StampaEtichetta() {
    for (int k = 0; k < 4; ++k) {
      const ImmagineEtichetta& im = par_.ImmaginiEtichetta[k];
      if (!im.Inserire) continue;
      QString nome = im.Nome;
      // A name with a backslash is taken as a full path; any other is looked up in the archives
      // folder.
      const QString percorso =
          nome.contains(u'\\') ? QDir::fromNativeSeparators(nome) : QDir(DirArchivi).filePath(nome);
      DisegnaImmagine(percorso, im.X1, im.X2, im.Y1, im.Y2, true);
    }
    if (par_.StampaCodice) {
      CodiceEtichetta();
      p_.setBrush(Qt::NoBrush);
    }
    if (par_.FotoEtichetta.Inserire && StatoEtichette.elemento != nullptr &&
        lavoro_.archivio != nullptr) {
      const QString foto =
          NomeFileFoto(lavoro_.archivio, StatoEtichette.elemento, par_.FotoEtichetta.UsaFoto2);
      // Elements without a photo are normal, so a missing one is passed over without a warning.
      if (!foto.trimmed().isEmpty() && platform::EsisteFile(foto))
        DisegnaImmagine(platform::TrovaPercorso(foto), par_.FotoEtichetta.X1, par_.FotoEtichetta.X2,
                        par_.FotoEtichetta.Y1, par_.FotoEtichetta.Y2, false);
      platform::LeggiRisultatoIO();
    }
    for (int n = 1; n <= VociAltreEtichetta; ++n)
      Voce(par_.VociCostanti[n], SezioneEtichetta::Costanti, n);
    // Header and detail items take their values from a document, so they are skipped when printing
    // from an archive.
    if (lavoro_.documento != nullptr) {
      for (int n = 1; n <= VociAltreEtichetta; ++n) {
        Voce(par_.VociTestata[n], SezioneEtichetta::Testata, n);
        Voce(par_.VociDettaglio[n], SezioneEtichetta::Dettaglio, n);
      }
    }
    for (int n = 1; n <= VociCampiEtichetta; ++n)
      Voce(par_.VociCampi[n], SezioneEtichetta::Campi, n);
  }

  // An item prints if its text or its bar code can be drawn. This cheap test comes before the
  // value is read because each label may go through 90 + 90 + 90 + 240 = 510 items.
  static bool VoceVuota(const RecParEtc2& v) {
    return (v.Lung1 < 1 || v.y1 < 1 || v.DisParamOk) && (v.hCodBar <= 0 || v.DisCodBarOk);
  }

  void Voce(const RecParEtc2& v, SezioneEtichetta sezione, int n) {
    if (VoceVuota(v)) return;  // neither a text nor a bar code to draw
    const QString grezzo = ValoreGrezzoVoce(sezione, n);
    if (grezzo.trimmed().isEmpty()) return;
    if (!v.DisParamOk && v.Lung1 >= 1) {
      // Only the last two digits count, so 102 is centred like 2. Anything outside 1 to 3 takes
      // the layout's default, which counts from 0, hence the + 1.
      int allinea = v.Alln1 % 100;
      if (allinea < 1 || allinea > 3) allinea = par_.AllineamentoTesto + 1;
      ScriviTesto(ComponiValoreVoce(grezzo, v.Prefisso, v.Suffisso), allinea, v, v.Lung1, v.x1,
                  v.y1);
    }
    if (!v.DisCodBarOk && v.hCodBar > 0) {
      // The item's own module counts only above 0.01; otherwise the label's one is used.
      const double modulo = v.sCodBar > 0.01 ? v.sCodBar : par_.ModuloCodice;
      if (modulo <= 0) return;
      // The bar code holds the value without prefix and suffix. The cut to the longest length
      // comes after the keys are replaced, so it counts the characters really encoded.
      QString valore = SostituisciChiaviEtichetta(grezzo);
      if (par_.LunghezzaMaxCodice > 0) valore = valore.left(par_.LunghezzaMaxCodice);
      if (valore.trimmed().isEmpty()) return;
      DisegnaModuli(p_, Mappa(), ModuliCode128(valore), v.xCodBar, v.yCodBar, v.hCodBar, modulo,
                    par_.RiduzioneModuloCodice);
    }
  }

  // The function returned reads the origin when it is called and holds this object, so it is for
  // use during the current label only.
  MappaPagina Mappa() const {
    return [this](double x, double y) { return QPointF(X(x), Y(y)); };
  }

  // allinea: 1 left, 2 centred, 3 right.
  void ScriviTesto(const QString& testo, int allinea, const RecParEtc2& v, double larghezza,
                   double x, double y) {
    // A centre line above 1 mm means the text is not wanted; Voce leaves this check to here when
    // only the item's bar code has let it through.
    if (testo.trimmed().isEmpty() || larghezza < 1 || y < 1) return;
    QFont font = fontBase_;
    if (!v.Cart1.trimmed().isEmpty()) font.setFamily(v.Cart1.trimmed());
    const int stile = std::clamp(v.Styl1, 0, 15);
    font.setBold(stile & 1);
    font.setItalic(stile & 2);
    font.setUnderline(stile & 4);
    font.setStrikeOut(stile & 8);
    int dimensione = v.Size1 > 0 ? v.Size1 : 8;
    font.setPointSize(dimensione);
    const int colore = std::max(0, v.Colr1);
    p_.setPen(platform::ColoreDaBgr(colore));
    const int sinistra = X(x);
    const int destra = sinistra + L(larghezza);
    // Measured for the painter's device, so that widths are in the same pixels as the box.
    QFontMetrics m(font, p_.device());
    int largo = m.horizontalAdvance(testo);
    if (!opzioni_.tronca && largo > destra - sinistra) {
      // A text too wide is shrunk a point at a time, down to half its size but not under 5 points,
      // unless it began smaller: 20 stops at 10, 8 stops at 5, and 4 is not shrunk. With tronca it
      // keeps its size and is cut.
      const int minimo =
          std::clamp(EtcArrotonda(dimensione / 2.0), std::min(5, dimensione), dimensione);
      while (largo > destra - sinistra && dimensione > minimo) {
        --dimensione;
        font.setPointSize(dimensione);
        m = QFontMetrics(font, p_.device());
        largo = m.horizontalAdvance(testo);
      }
    }
    p_.setFont(font);
    const int alto = m.height();
    // The given y is the middle of the line, so half the font height goes above it.
    const int cima = Y(y) - alto / 2;
    const int spazio = destra - sinistra - largo;
    // Left-aligned text starts up to 2 pixels inside the box. When there is no room left the text
    // starts at the left edge whatever the alignment, and loses its end instead of its beginning.
    int xt = sinistra + std::clamp(spazio, 0, 2);
    if (spazio > 0 && allinea == 3) xt = destra - largo - std::min(3, spazio);
    if (spazio > 0 && allinea == 2) xt = sinistra + spazio / 2;
    const QRect box(QPoint(sinistra, cima), QPoint(destra, cima + alto));
    // Saving and restoring removes the clip again; otherwise whatever is drawn next would be cut
    // to this box.
    p_.save();
    p_.setClipRect(box);
    p_.drawText(QPoint(xt, cima + m.ascent()), testo);
    p_.restore();
    if (opzioni_.evidenziaDati && (anteprima_ || opzioni_.ancheInStampa)) {
      p_.setPen(Qt::black);
      p_.setBrush(Qt::NoBrush);
      p_.drawRect(box);
    }
  }

  // Shows at most one warning a sheet, since the same missing image or bad code would otherwise
  // stop the user at every label. CorniceFoglio allows the next one.
  void AvvisoFoglio(const QString& testo) {
    if (!avvisiFoglio_) return;
    avvisiFoglio_ = false;
    MostraErrore(testo);
  }

  // Draws an image file between two corners given in millimetres from the label's corner; avvisa
  // decides whether a missing or empty image is reported.
  void DisegnaImmagine(const QString& percorso, int x1, int x2, int y1, int y2, bool avvisa) {
    if (!platform::EsisteFile(percorso)) {
      platform::LeggiRisultatoIO();
      if (avvisa)
        AvvisoFoglio(QStringLiteral("File immagine \"") + QDir::toNativeSeparators(percorso) +
                     QStringLiteral("\" non trovato"));
      return;
    }
    const QString reale = platform::TrovaPercorso(percorso);
    // Each file is loaded once a run. An image that fails to load is kept too, as a null image,
    // and is not tried again.
    auto trovata = immagini_.find(reale);
    if (trovata == immagini_.end()) trovata = immagini_.emplace(reale, QImage(reale)).first;
    const QImage& img = trovata->second;
    if (img.isNull() || img.width() == 0 || img.height() == 0) {
      if (avvisa) AvvisoFoglio(QStringLiteral("Attenzione immagine vuota"));
      return;
    }
    // Without a lower edge the height follows the image's proportions: 400 x 200 pixels from x 10
    // to 50 with y1 at 5 gives 200 * 40 / 400 + 5 = 25.
    if (y2 < 1) y2 = EtcArrotonda(double(img.height()) * (x2 - x1) / img.width()) + y1;
    // The corners may be given in either order.
    double bx = std::min(x1, x2), by = std::min(y1, y2);
    double bw = std::abs(x2 - x1), bh = std::abs(y2 - y1);
    if (!par_.EstendiImmagini) {
      // Keeps the proportions by using the smaller of the two scales and centres the result: a 400
      // x 200 image in a 40 x 40 box has scales 0.1 and 0.2, becomes 40 x 20 and moves down by 10.
      const double sxp = bw / img.width(), syp = bh / img.height();
      double w = 0, h = 0;
      if (syp >= sxp) {
        w = EtcArrotonda(bw);
        h = std::trunc(img.height() * sxp);
      } else {
        w = std::trunc(img.width() * syp);
        h = EtcArrotonda(bh);
      }
      bx += std::trunc((bw - w) / 2);
      by += std::trunc((bh - h) / 2);
      bw = w;
      bh = h;
    }
    const QRect r(X(bx), Y(by), L(bw), H(bh));
    if (r.width() > 0 && r.height() > 0) p_.drawImage(r, img);
  }

  // Takes the value from the fixed text or from an archive field and replaces its keys. The
  // external maker is used only if the layout asks for it and the shared state says it is
  // available; otherwise the value is drawn as an EAN code.
  void CodiceEtichetta() {
    QString valore = par_.CodiceDaDato
                         ? par_.DatoCodice
                         : ValoreGrezzoVoce(SezioneEtichetta::Campi, par_.CampoCodice);
    valore = SostituisciChiaviEtichetta(valore);
    if (par_.TipoCodiceAltro && StatoEtichette.generatoreCodici)
      DisegnaCodiceEsterno(valore);
    else
      DisegnaEanEtic(valore);
  }

  // Draws an EAN code of 13 or 8 digits, with the digits below the bars if wanted. A value that
  // gives no modules draws nothing.
  void DisegnaEanEtic(const QString& valore) {
    if (par_.CodiceAltezza <= 0 || par_.ModuloCodice <= 0) return;
    const CodiceEan ean = CodiceEanArticolo(valore);
    if (ean.moduli.isEmpty()) {
      // A value of 9 to 11 digits would give a wrong check digit once padded: it is not
      // drawn, and the person is told why (other values are simply not a code).
      bool cifre = valore.size() >= 9 && valore.size() <= 11;
      // QChar::isDigit also accepts the digits of other scripts, so the ASCII limit is needed.
      for (QChar c : valore) cifre = cifre && c.isDigit() && c.unicode() < 128;
      if (cifre)
        AvvisoFoglio(QStringLiteral("Attenzione: il codice \"") + valore +
                     QStringLiteral("\" ha da 9 a 11 cifre e non è un codice EAN: il codice a "
                                    "barre non viene stampato"));
      return;
    }
    const bool tredici = ean.cifre.size() == 13;
    const double modulo = par_.ModuloCodice;
    const double cx = par_.CodiceXEtic, cy = par_.CodiceYEtic, ch = par_.CodiceAltezza;
    double h = 0;
    QFont font = fontBase_;
    if (par_.CifreCodice) {
      // Worked out once a run, as it depends only on the layout and the scale: from 16 points down
      // until an 8 fits in 5 modules of width and 0.4 of the code's height. With module 0.3 and
      // height 12 that is 1.5 by 4.8 mm.
      if (fontCifreDimensione_ < 0) {
        int dimensione = 16;
        const int maxLargo = L(5 * modulo), maxAlto = H(0.4 * ch);
        font.setPointSize(dimensione);
        QFontMetrics m(font, p_.device());
        while ((m.horizontalAdvance(u'8') > maxLargo || m.height() > maxAlto) && dimensione > 2) {
          --dimensione;
          font.setPointSize(dimensione);
          m = QFontMetrics(font, p_.device());
        }
        fontCifreDimensione_ = dimensione;
        altezzaCifre_ = sy_ > 0 ? m.height() / sy_ : 0;
      }
      font.setPointSize(fontCifreDimensione_);
      // At 2 points the digits are given up: h is 0, the bars take the full height and the return
      // below skips the digits.
      h = fontCifreDimensione_ > 2 ? altezzaCifre_ : 0;
    }
    // First and last modules of the guard bars, counted from 1. EAN-13 has 3 + 42 + 5 + 42 + 3 =
    // 95 modules, EAN-8 has 3 + 28 + 5 + 28 + 3 = 67.
    const std::vector<std::pair<int, int>> guardie =
        tredici ? std::vector<std::pair<int, int>>{{1, 3}, {46, 50}, {93, 95}}
                : std::vector<std::pair<int, int>>{{1, 3}, {32, 36}, {65, 67}};
    DisegnaModuli(p_, Mappa(), ean.moduli, cx, cy, ch - h, modulo, par_.RiduzioneModuloCodice,
                  guardie, h / 2);
    if (!par_.CifreCodice || h <= 0) return;
    p_.setFont(font);
    p_.setPen(Qt::black);
    // Centres digit i in the strip of height h under the bars, between two positions counted in
    // modules from the code's left edge.
    const auto cifra = [&](int i, double da, double a) {
      const QRect box(QPoint(X(cx + (da + 0.1) * modulo), Y(cy + ch - h)),
                      QPoint(X(cx + (a + 0.1) * modulo), Y(cy + ch)));
      p_.drawText(box, Qt::AlignCenter | Qt::TextDontClip, ean.cifre.mid(i, 1));
      if (opzioni_.evidenziaDati) p_.drawRect(box);
    };
    if (tredici) {
      // The first of thirteen digits stands left of the bars and needs 7 modules there, 2.1 mm
      // with module 0.3, so the code's left position should leave that room.
      cifra(0, -7, 0);
      // Each digit is 7 modules wide. The left six begin after the 3 guard modules, the right six
      // after module 50.
      for (int i = 0; i < 6; ++i) cifra(1 + i, 3 + 7 * i, 10 + 7 * i);
      for (int i = 0; i < 6; ++i) cifra(7 + i, 50 + 7 * i, 57 + 7 * i);
    } else {
      // The same for eight digits: four from module 3 and four from module 36, after the middle
      // guard.
      for (int i = 0; i < 4; ++i) cifra(i, 3 + 7 * i, 10 + 7 * i);
      for (int i = 0; i < 4; ++i) cifra(4 + i, 36 + 7 * i, 43 + 7 * i);
    }
    p_.setFont(fontBase_);
  }

  void DisegnaCodiceEsterno(const QString& valore) {
    if (valore.trimmed().isEmpty()) return;
    // A missing width or height takes the other's value, and a QR Code is made square on its
    // height: the default 18 x 12 prints as 12 x 12.
    int w = par_.CodiceLarghezza, h = par_.CodiceAltezza;
    if (w <= 0 && h <= 0) return;
    if (w <= 0)
      w = h;
    else if (h <= 0)
      h = w;
    if (par_.TipoCodice2D == 0) w = h;
    // The picture is made again only when the value or kind changes, so copies of a label share
    // it. A failed attempt is remembered as well: the same value then draws nothing and does not
    // warn again.
    if (valore != EtcUltimoValoreCodice || par_.TipoCodice2D != EtcUltimoTipoCodice) {
      // The mark <i> in the value separates lines, which reach the bar-code maker joined by line
      // feeds.
      QStringList righe = valore.split(QStringLiteral("<i>"));
      for (QString& r : righe) r = SostituisciChiaviEtichetta(r);
      QString errore;
      EtcUltimaImmagineCodice = platform::DisegnaCodiceBarre(EtcSimbologia(par_.TipoCodice2D),
                                                             righe.join(u'\n'), 4, &errore);
      EtcUltimoValoreCodice = valore;
      EtcUltimoTipoCodice = par_.TipoCodice2D;
      if (EtcUltimaImmagineCodice.isNull()) {
        AvvisoFoglio(QStringLiteral("Attenzione: il codice a barre \"") + valore +
                     QStringLiteral("\" non si può creare: ") + errore);
        return;
      }
    }
    if (EtcUltimaImmagineCodice.isNull()) return;
    const QRect r(QPoint(X(par_.CodiceXEtic), Y(par_.CodiceYEtic)),
                  QPoint(X(par_.CodiceXEtic + w), Y(par_.CodiceYEtic + h)));
    p_.drawImage(r, EtcUltimaImmagineCodice);
  }

  QPainter& p_;
  double sx_, sy_;
  int off_;
  bool anteprima_;
  const LavoroEtichette& lavoro_;
  const OpzioniStampaEtichette& opzioni_;
  const TParametriEtichette& par_;
  // posizione_ is the last place taken on the current sheet, 0 when none is; fogliPausa_ counts
  // the new sheets since the last pause.
  int colonne_ = 1, righe_ = 1, posizione_ = 0, fogliPausa_ = 0;
  bool stop_ = false, avvisiFoglio_ = true;
  // Top-left corner of the current label on the sheet, in millimetres.
  double x0_ = 0, y0_ = 0;
  QFont fontBase_;
  // Negative until the first EAN code with digits has worked it out.
  int fontCifreDimensione_ = -1;
  double altezzaCifre_ = 0;
  std::map<QString, QImage> immagini_;
  EsitoStampaEtichette esito_;
};

}  // namespace

// The kept picture is global and outlives a run; after this call the next external code is made
// anew.
void AzzeraCacheCodiciEtichette() {
  EtcUltimoValoreCodice.clear();
  EtcUltimoTipoCodice = -1;
  EtcUltimaImmagineCodice = QImage();
}

// Gives the selected elements in list order. With singolo only the first element is looked at, and
// it is left out if not selected. The pointers belong to the archive's list and hold only while it
// does.
std::vector<const ELEM*> ElementiSelezionati(const RecArchivio* archivio, bool singolo) {
  std::vector<const ELEM*> elementi;
  if (archivio == nullptr) return elementi;
  for (const ELEM* e = archivio->PElemtr; e != nullptr; e = e->Psucc) {
    if (e->ValidoSel) elementi.push_back(e);
    if (singolo) break;
  }
  return elementi;
}

// Rows with an internal code or without an article in the archive get no label. The copies grid
// and the print run both use this list, which keeps their indexes equal as long as the document
// does not change between them.
std::vector<RigaEtichettabile> RigheEtichettabili(const Documento& doc) {
  std::vector<RigaEtichettabile> righe;
  for (ARTC* r = doc.Righe.Testa; r != nullptr; r = r->Pasucc) {
    if (CodiceInternoPrefisso(r->REC.CodArt)) continue;
    const ELEM* articolo = ArticoloDellaRiga(r);
    if (articolo == nullptr) continue;
    righe.push_back({r, articolo});
  }
  return righe;
}

// Applies the layout's divisor to a number of copies. A divisor whose whole part is 0, such as
// 0.5, leaves the number alone, which also rules out a division by zero.
int DividiCopie(int n) {
  const TParametriEtichette& p = ParametriEtichette;
  const double intero = std::trunc(p.Divisore);
  if (!p.DividiCopieOk || intero == 0) return n;
  // With divisor 4, 3 copies stay 3 instead of becoming 1.
  if (p.DividiSoloSeMaggiore && n < intero) return n;
  // Adding 0.49999 rounds up without touching exact results: 9 / 4 gives 2.74999 and so 3, while 8
  // / 4 gives 2.49999 and so 2. Without it 10 / 4 = 2.5 goes to the even 2.
  return EtcArrotonda(n / p.Divisore + (p.ArrotondaEccesso ? 0.49999 : 0));
}

// Works out the copies of one element or row: the base number by mode, then the multiplying field,
// then the divisor, rounding at each step. The row may be null when printing from an archive; the
// modes that need it then give 0.
int CopieElemento(const RecArchivio* archivio, const ELEM* elemento, const ARTC* riga) {
  const TParametriEtichette& p = ParametriEtichette;
  double fattore = 1;
  if (p.ModoCopie == 1 || p.MoltiplicaCopie) {
    // From here a missing element, a field number out of range, or a blank or unreadable field
    // means 0, hence no copies.
    fattore = 0;
    if (archivio != nullptr && elemento != nullptr && p.CampoCopie >= 1 &&
        p.CampoCopie <= MaxCampiArchivio) {
      bool errore = false;
      const QString t = LeggiCampoElementoPulito(archivio, elemento, p.CampoCopie).trimmed();
      fattore = t.isEmpty() ? 0 : ConvertiRealeFlag(t, 17, errore);
      if (errore) fattore = 0;
    }
  }
  double copie = 0;
  switch (p.ModoCopie) {
    case 0:
      copie = p.CopieFisse;
      break;
    case 1:
      copie = EtcArrotonda(fattore);
      break;
    case 2:
      copie = riga != nullptr ? EtcArrotonda(riga->REC.QTA1) : 0;
      break;
    case 3:
      copie = riga != nullptr ? EtcArrotonda(riga->REC.Ncolli) : 0;
      break;
    default:
      copie = 0;
      break;
  }
  // Mode 1 already took the field as its number of copies, so it is not multiplied by it again.
  // Two fixed copies and a field of 3.5 give 7.
  if (p.ModoCopie != 1 && p.MoltiplicaCopie) copie = EtcArrotonda(copie * fattore);
  return DividiCopie(static_cast<int>(copie));
}

// Turns a place on the sheet, counted from 1 along the rows, into its column, row and corner. With
// 3 columns place 5 is column 2 of row 2, at 70 and 37 mm with the default steps.
OrigineEtichetta PosizioneEtichetta(int p) {
  const TParametriEtichette& par = ParametriEtichette;
  const int c = std::max(1, par.ColonneFoglio);
  const int r = std::max(1, par.RigheFoglio);
  // Numbers past the sheet wrap round: with 24 places, 25 becomes 0 and is then raised to 1.
  p = p % (c * r + 1);
  if (p < 1) p = 1;
  OrigineEtichetta o;
  o.colonna = (p - 1) % c + 1;
  o.riga = (p - 1) / c + 1;
  // The margin tables end at entry 30, so later columns and rows use the last one.
  const int k = std::min(o.colonna, MarginiEtichetta);
  const int j = std::min(o.riga, MarginiEtichetta);
  // The first column and row start at the sheet's start spaces alone; their own margin entries are
  // not added here.
  o.x0 = par.SpazioSinistraFoglio +
         (o.colonna > 1 ? par.MarginiColonne[k] + (o.colonna - 1) * par.PassoOrizzontale : 0);
  o.y0 = par.SpazioInizialeFoglio +
         (o.riga > 1 ? par.MarginiRighe[j] + (o.riga - 1) * par.PassoVerticale : 0);
  return o;
}

// Sizes the preview so that 210 mm take 92% of the screen width, counted as 1024 pixels at most,
// with 2% added around the page. On a 1920 screen the default 200 x 288 page gives 897 x 1292,
// then 915 x 1318.
QSize DimensioneAnteprimaEtichette(int larghezzaSchermo) {
  const TParametriEtichette& p = ParametriEtichette;
  const double base = std::min(larghezzaSchermo, 1024);
  const double larghezza = p.LarghezzaPaginaEtic > 0 ? p.LarghezzaPaginaEtic : 210;
  const int b = EtcArrotonda(base * 0.92 * larghezza / 210);
  const int e = p.AltezzaPaginaEtic <= 1 ? EtcArrotonda(b * 297.0 / 210)
                                         : EtcArrotonda(b * p.AltezzaPaginaEtic / larghezza);
  return QSize(std::max(1, EtcArrotonda(b * 1.02)),
               std::max(1, EtcArrotonda((e == 0 ? b : e) * 1.02)));
}

AnteprimaEtichette DisegnaAnteprimaEtichette(const LavoroEtichette& lavoro,
                                             const OpzioniStampaEtichette& opzioni,
                                             int larghezzaSchermo) {
  AnteprimaEtichette a;
  a.immagine = QImage(DimensioneAnteprimaEtichette(larghezzaSchermo), QImage::Format_RGB32);
  a.immagine.fill(Qt::white);
  const double larghezza = ParametriEtichette.LarghezzaPaginaEtic;
  // The 0.98 undoes the extra 2% of the picture, so the page fits inside it.
  a.scala = larghezza > 0 ? a.immagine.width() * 0.98 / larghezza : 0;
  // Fonts in points keep their size on the page: the picture has the page's resolution.
  if (a.scala > 0) {
    a.immagine.setDotsPerMeterX(EtcArrotonda(a.scala * 1000));
    a.immagine.setDotsPerMeterY(EtcArrotonda(a.scala * 1000));
  }
  QPainter pittore(&a.immagine);
  EtcCorsa corsa(pittore, a.scala, a.scala, a.margine, true, lavoro, opzioni);
  a.esito = corsa.Esegui();
  return a;
}

namespace {

EsitoStampaEtichette EtcStampaSuDispositivo(QPainter& pittore, QPagedPaintDevice& dispositivo,
                                            double scalaX, double scalaY,
                                            const LavoroEtichette& lavoro,
                                            const OpzioniStampaEtichette& opzioni) {
  EtcCorsa corsa(pittore, scalaX, scalaY, 0, false, lavoro, opzioni);
  // Set before the run starts, since the run asks for its new sheets through it.
  corsa.NuovaPagina = [&dispositivo] { return dispositivo.newPage(); };
  return corsa.Esegui();
}

}  // namespace

EsitoStampaEtichette StampaEtichettePdf(const LavoroEtichette& lavoro,
                                        const OpzioniStampaEtichette& opzioni,
                                        const QString& file) {
  EsitoStampaEtichette esito;
  const TParametriEtichette& p = ParametriEtichette;
  // The pages are made in memory and the file written whole by the checked save: a failed
  // or short write (a full disk) keeps the old file and is told, never taken for a PDF.
  QByteArray dati;
  bool ok = false;
  {
    // The inner block ends the painter, the writer and the buffer, in that order, before the bytes
    // are used.
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(600);
    pdf.setCreator(QStringLiteral("Stampa Etichette"));
    pdf.setTitle(QStringLiteral("Stampa Etichette"));
    // Only 1 gives landscape: a PDF has no printer default, so 0 is portrait like 2.
    const bool orizzontale = p.OrientamentoFoglio == 1;
    QPageLayout pagina(QPageSize(QPageSize::A4),
                       orizzontale ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
    const QSizeF mm = pagina.fullRect(QPageLayout::Millimeter).size();
    // The usable page centred on the sheet: one millimetre of the layout is one of the page.
    const double larghezza = p.LarghezzaPaginaEtic > 0 ? p.LarghezzaPaginaEtic : mm.width();
    // A 200 x 288 layout on A4 portrait gets margins of 5 and 4.5 mm; a layout larger than the
    // sheet gets none.
    const double mx = std::max(0.0, (mm.width() - larghezza) / 2);
    const double altezza = p.AltezzaPaginaEtic > 1 ? p.AltezzaPaginaEtic : mm.height();
    const double my = std::max(0.0, (mm.height() - altezza) / 2);
    pagina.setMinimumMargins(QMarginsF());
    pagina.setMargins(QMarginsF(mx, my, mx, my));
    pdf.setPageLayout(pagina);
    QPainter pittore;
    if (pittore.begin(&pdf)) {
      // Pixels per millimetre: 600 / 25.4 = 23.6.
      const double scala = pdf.resolution() / 25.4;
      esito = EtcStampaSuDispositivo(pittore, pdf, scala, scala, lavoro, opzioni);
      // end() comes first in the condition so that the document is closed even after a failed run.
      ok = pittore.end() && esito.ok;
    }
  }
  QString errore;
  if (!ok || dati.isEmpty() || !platform::SalvaFileIntero(file, dati, &errore)) {
    MostraErrore(QStringLiteral("Il file PDF \"") + QDir::toNativeSeparators(file) +
                 QStringLiteral("\" non è stato scritto") +
                 (errore.isEmpty() ? QString() : QStringLiteral(" (") + errore + QLatin1Char(')')));
    esito.ok = false;
  }
  return esito;
}

// Prints on an already chosen printer, setting the layout's orientation for this job and putting
// the earlier one back afterwards.
EsitoStampaEtichette StampaEtichetteSuStampante(QPrinter& stampante, const LavoroEtichette& lavoro,
                                                const OpzioniStampaEtichette& opzioni,
                                                bool& orientamentoRifiutato) {
  TParametriEtichette& p = ParametriEtichette;
  orientamentoRifiutato = false;
  const QPageLayout::Orientation prima = stampante.pageLayout().orientation();
  if (p.OrientamentoFoglio == 1 || p.OrientamentoFoglio == 2) {
    const auto voluto = p.OrientamentoFoglio == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (prima != voluto && !stampante.setPageOrientation(voluto)) {
      // When the printer refuses, the global layout itself goes back to the printer default and
      // the caller is told through the flag; printing continues.
      p.OrientamentoFoglio = 0;
      orientamentoRifiutato = true;
    }
  }
  QString titolo;
  TitoloStampa(QStringLiteral("Stampa"), titolo);
  stampante.setDocName(titolo);
  EsitoStampaEtichette esito;
  QPainter pittore;
  if (!pittore.begin(&stampante)) {
    MostraErrore(QStringLiteral("Durante la stampa"));
    esito.ok = false;
    return esito;
  }
  const QRect area = stampante.pageLayout().paintRectPixels(stampante.resolution());
  double sx = 0, sy = 0;
  // A factor of 1 or more is used directly as pixels per millimetre; otherwise the page width is
  // fitted to the printable area, so 4724 pixels over 200 mm give 23.62.
  if (p.FattoreStampa >= 1) {
    sx = sy = p.FattoreStampa;
  } else {
    sx = p.LarghezzaPaginaEtic > 0 ? area.width() / p.LarghezzaPaginaEtic : 0;
    // A single row or a strip has no page height to fit, so it keeps the horizontal scale.
    sy = p.RigheFoglio != 1 && p.AltezzaPaginaEtic > 1 ? area.height() / p.AltezzaPaginaEtic : sx;
  }
  esito = EtcStampaSuDispositivo(pittore, stampante, sx, sy, lavoro, opzioni);
  if (!esito.ok) {
    // Aborted while the painter is still open, so that end() does not close the failed job as a
    // good one.
    stampante.abort();
    MostraErrore(QStringLiteral("Durante la stampa"));
  }
  pittore.end();
  // Done after end() because QPrinter does not take a new orientation while it is printing.
  if (stampante.pageLayout().orientation() != prima) stampante.setPageOrientation(prima);
  return esito;
}

}  // namespace qo
