/*
 * Reads, corrects, applies and saves the place and size of windows, one small text file per window
 * key. Restoring reads the file, runs the placement rules for the current mode, brings an
 * unreachable rectangle back onto a screen and stores the result on the widget as a dynamic
 * property. Saving takes that property back, undoes the zoom and writes only when something
 * differs, so it has to follow a restore on the same widget. The global flags and ratios steer the
 * file name and the rules, and must be set before a window is restored.
 */
#include "foundation/windows/window_geometry.h"

#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "platform/file_io.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace qo {

bool SecondoSchermoOk = false;
bool ForzaSchermoPrincipaleOk = false;
bool PosizioneFinestraPrincipaleOk = false;
double RapportoZoomLargPrincipale = 1;
double RapportoZoomAltPrincipale = 1;
// Fifth number of the geometry read last, left here by LeggiPosizioneFormValore; the next window
// restored overwrites it.
int QuintoValorePosizione = 0;

// The values repeat the initialisers above: a change to one has to be made in both places.
void AzzeraStatoGeometria() {
  SecondoSchermoOk = false;
  ForzaSchermoPrincipaleOk = false;
  PosizioneFinestraPrincipaleOk = false;
  RapportoZoomLargPrincipale = 1;
  RapportoZoomAltPrincipale = 1;
  QuintoValorePosizione = 0;
}

namespace {

// A geometry file holds five short lines; anything larger is not one.
constexpr qint64 kDimensioneMassimaFile = 1024;
// No screen reaches beyond this many pixels: sizes and places past it are damage.
constexpr int kCoordinataMassima = 100000;
// Part of a window that must lie on a screen for it to count as reachable.
constexpr int kParteVisibile = 30;

const char* const kProprietaGeometria = "qoGeometriaForm";

// A size of zero passes, since it stands for "no size" and the rules then supply one. Negative
// places pass too, because a screen can lie left of or above the primary one.
bool GeometriaPlausibile(int larghezza, int altezza, int alto, int sinistra) {
  auto entro = [](int v, int minimo) { return v >= minimo && v <= kCoordinataMassima; };
  return entro(larghezza, 0) && entro(altezza, 0) && entro(alto, -kCoordinataMassima) &&
         entro(sinistra, -kCoordinataMassima);
}

// One line of a geometry file: optional blanks, an optional minus sign and digits.
bool LeggiRigaPosizione(const QByteArray& riga, int& valore) {
  // Trimming also removes the carriage return of a file with Windows line ends.
  const QByteArray t = riga.trimmed();
  if (t.isEmpty() || t.size() > 12) return false;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (!(c >= '0' && c <= '9') && !(c == '-' && i == 0)) return false;
  }
  // The characters alone do not prove a number: a lone "-" and 999999999999, which is beyond int,
  // both get this far and are refused by toInt.
  bool ok = false;
  valore = t.toInt(&ok);
  return ok;
}

// A work area 1000 pixels wide gives 990; one of 1920 would give about 1900 and is held to 1024.
int LarghezzaPredefinita(const QRect& areaLavoro) {
  return std::min(ArrotondatoIntero(areaLavoro.width() * 0.99), 1024);
}

int AltezzaPredefinita(const QRect& areaLavoro) {
  return std::min(ArrotondatoIntero(areaLavoro.height() * 0.87), 768);
}

// The rules of PosizioneFinestre, before the check that the result lies on a screen.
void ApplicaRegole(const SchermiFinestre& s, bool letto, int& w, int& h, int& t, int& l) {
  const bool principale = PosizioneFinestraPrincipaleOk;
  const QRect& wa = s.areaLavoro;
  const QRect& m = s.principale;
  const int mt = m.top();
  const int ml = m.left();
  int mw = m.width();
  int mh = m.height();
  // Other windows are measured in unzoomed sizes, so the size of the main window is converted
  // before they are compared with it. The main window skips this for its own placement.
  if (ZoomFormAttivo() && !principale) {
    mw = ArrotondatoIntero(mw * RapportoZoomLargPrincipale);
    mh = ArrotondatoIntero(mh * RapportoZoomAltPrincipale);
  }
  int modo = ForzaSchermoPrincipaleOk ? 0 : PosizioneFinestre;

  // Gives the window the rectangle of the main one, or keeps the saved size and shifts it inside.
  // With the main window at left 100 and 800 wide, a saved left of 700 and an accepted width of
  // 400 would end at 1100, past 900, so the left becomes 500. The size is settled first because
  // the shift relies on it fitting.
  auto adattaAPrincipale = [&](bool forzato) {
    if (forzato || !letto || modo == 5) {
      w = mw;
      h = mh;
      t = mt;
      l = ml;
      return;
    }
    if (w < LarghezzaMinimaFinestra || w > mw) w = mw;
    if (h < AltezzaMinimaFinestra || h > mh) h = mh;
    if (mt > t) {
      t = mt;
    } else if (mt + mh < t + h) {
      t = mt + mh - h;
    }
    if (ml > l) {
      l = ml;
    } else if (ml + mw < l + w) {
      l = ml + mw - w;
    }
  };
  auto centraInAreaLavoro = [&]() {
    t = wa.top() + (wa.height() - h) / 2;
    l = wa.left() + (wa.width() - w) / 2;
  };
  // In a work area at 0,0 of 1024 by 768, a window of 600 by 400 may have its left from 1 to 424
  // and its top from 1 to 338. Both limits use w and h, so the size must be final before this
  // runs.
  auto limitaAdAreaLavoro = [&]() {
    t = LimitaValore(t, wa.top() + 1, wa.top() + wa.height() - 30 - h);
    l = LimitaValore(l, wa.left() + 1, wa.left() + wa.width() - w);
  };
  // Fixed before a branch changes w and h. It holds when no file was found or its content was
  // refused, as both sizes are then zero; a single size under the minimum is handled further down.
  const bool senzaDimensioni = w < LarghezzaMinimaFinestra && h < AltezzaMinimaFinestra;

  // These two modes tie the window to the main one: 1 keeps a saved place moved inside it, 5 takes
  // its rectangle whatever was saved.
  if (!principale && (modo == 1 || modo == 5)) {
    adattaAPrincipale(false);
    return;
  }
  if (principale) {
    // The main window cannot be placed inside itself, so mode 1 becomes 2, which leaves a usable
    // saved rectangle as it is.
    if (modo == 1) modo = 2;
    if (senzaDimensioni) {
      w = mw;
      h = mh;
      centraInAreaLavoro();
    }
  } else {
    // While the main window starts on the primary screen, mode 3 confines the others to the work
    // area like mode 0. On a screen of 1920 by 1080 at 0,0, a main window of 1000 by 800 counts as
    // there with its left below 1620 and its top below 840. Beyond that, the window may stay
    // elsewhere on the desktop.
    if (modo == 3 && mt >= s.schermo.top() &&
        mt < s.schermo.top() + ArrotondatoIntero(s.schermo.height() - 0.3 * mh) &&
        ml >= s.schermo.left() &&
        ml < s.schermo.left() + ArrotondatoIntero(s.schermo.width() - 0.3 * mw)) {
      modo = 0;
    }
    if (senzaDimensioni) {
      w = LarghezzaPredefinita(wa);
      h = AltezzaPredefinita(wa);
      centraInAreaLavoro();
    }
  }

  if (modo == 0) {
    // The size is cut to the work area before the place, whose limits are computed from it.
    w = LimitaValore(w, LarghezzaMinimaFinestra, wa.width());
    h = LimitaValore(h, AltezzaMinimaFinestra, wa.height());
    limitaAdAreaLavoro();
    return;
  }
  // Mostly a narrow saved width beside a usable height, as two small sizes were replaced above. A
  // main window of at least 640 by 480 lends its rectangle; a smaller one only its corner, moved
  // by 8 pixels, with the default size.
  if (w < LarghezzaMinimaFinestra) {
    if (m.width() >= 640 && m.height() >= 480) {
      if (letto || !principale) {
        adattaAPrincipale(true);
      } else {
        w = LimitaValore(mw, LarghezzaMinimaFinestra, wa.width());
        h = LimitaValore(mh, AltezzaMinimaFinestra, wa.height());
        t = 3;
        l = 3;
      }
    } else {
      w = LarghezzaPredefinita(wa);
      h = AltezzaPredefinita(wa);
      t = mt + 8;
      l = ml + 8;
    }
    return;
  }
  // The saved rectangle stands as it is here; only RiportaSuSchermo may still move it.
  if (modo == 2) return;

  w = MassimoIntero(w, LarghezzaMinimaFinestra);
  h = MassimoIntero(h, AltezzaMinimaFinestra);
  const QRect& d = s.desktop;
  switch (modo) {
    case 3:
      if (!principale) {
        // Each coordinate is judged alone: with a desktop 1920 wide and 1080 high at 0,0, a left
        // of 5000 is replaced while a top of 50 stays.
        if (t < d.top() || t > d.top() + d.height()) t = mt + 8;
        if (l < d.left() || l > d.left() + d.width()) l = ml + 8;
      }
      break;
    case 4:
      if (!principale) {
        // Only the top-left corner has to lie within the main window; the rest may extend past it.
        if (t < mt || t > mt + mh) t = mt + 8;
        if (l < ml || l > ml + mw) l = ml + 8;
      }
      break;
    case 5:
      break;
    // Modes 0, 1 and 2 have already returned, so this takes values outside 0 to 5: the place is
    // limited to the work area but the size is not cut.
    default:
      limitaAdAreaLavoro();
      break;
  }
}

// Brings a rectangle that lies off every screen onto the nearest one: a screen may have
// been disconnected, or their layout changed, since the place was saved, and a window
// there could never be reached.
void RiportaSuSchermo(const SchermiFinestre& s, int w, int h, int& t, int& l) {
  if (s.schermi.isEmpty()) return;
  const QRect finestra(l, t, std::max(w, 1), std::max(h, 1));
  // A window smaller than 30 pixels on a side has to show that whole side, otherwise it could
  // never pass the test.
  const int minimoL = std::min(kParteVisibile, std::max(w, 1));
  const int minimoA = std::min(kParteVisibile, std::max(h, 1));
  for (const QRect& schermo : s.schermi) {
    const QRect comune = schermo.intersected(finestra);
    // Both measures must be met on the same screen. A window at left 1900 on a single screen 1920
    // wide shows 20 columns, fewer than 30, and is moved.
    if (comune.width() >= minimoL && comune.height() >= minimoA) return;
  }
  // The screen nearest to the window's top-left corner.
  qsizetype scelto = 0;
  qint64 distanzaMinima = std::numeric_limits<qint64>::max();
  for (qsizetype i = 0; i < s.schermi.size(); ++i) {
    const QRect& r = s.schermi[i];
    // The distance along an axis is zero while the corner lies within the span of the screen. For
    // a screen of columns 0 to 1919, a corner at 2000 gives 81. The sums are 64-bit because the
    // square of 100000 exceeds int.
    const qint64 dx = l < r.left() ? r.left() - l : (l > r.right() ? l - r.right() : 0);
    const qint64 dy = t < r.top() ? r.top() - t : (t > r.bottom() ? t - r.bottom() : 0);
    const qint64 distanza = dx * dx + dy * dy;
    if (distanza < distanzaMinima) {
      distanzaMinima = distanza;
      scelto = i;
    }
  }
  // The two lists run in parallel, so the same index names the same screen; a shorter list of work
  // areas falls back on the full screen.
  const QRect area = scelto < s.areeLavoro.size() ? s.areeLavoro[scelto] : s.schermi[scelto];
  t = LimitaValore(t, area.top() + 1, area.top() + area.height() - 30 - h);
  l = LimitaValore(l, area.left() + 1, area.left() + area.width() - w);
}

// The explicit key wins, then the object name, then the class name without its namespace,
// "qo::FinestraModale" giving "FinestraModale". Windows that end up with the same key share one
// file.
QString ChiaveFinestra(const QWidget& finestra, const QString& chiave) {
  if (!chiave.isEmpty()) return chiave;
  if (!finestra.objectName().isEmpty()) return finestra.objectName();
  QString classe = QString::fromLatin1(finestra.metaObject()->className());
  const qsizetype dueP = classe.lastIndexOf(QLatin1String("::"));
  return dueP >= 0 ? classe.mid(dueP + 2) : classe;
}

}  // namespace

// A percentage outside 51 to 599 turns the zoom off instead of being brought into range.
bool ZoomFormAttivo() {
  return ZoomFinestreOk && PercZoomFinestre >= 51 && PercZoomFinestre <= 599 &&
         PercZoomFinestre != 100;
}

int LarghezzaSchermoMax() {
  const QScreen* schermo = QGuiApplication::primaryScreen();
  if (!schermo) return 1024;
  return std::min(schermo->geometry().width(), 1024);
}

// --- Geometry files.

QString NomeFilePosizione(const QString& chiave) {
  // Separators, colons and control characters become "_" so that the key stays a single file name:
  // "a/b:c" gives "a_b_c.pos", or "a_b_c-2s.pos" with SecondoSchermoOk. Keys that differ only in
  // those characters meet in one file.
  QString nome = chiave;
  for (QChar& c : nome) {
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
        c.unicode() < 32)
      c = QLatin1Char('_');
  }
  nome += SecondoSchermoOk ? QStringLiteral("-2s.pos") : QStringLiteral(".pos");
  return PercorsoFileSys(nome);
}

// The result tells whether the file could be opened, not whether its content was good: a damaged
// file returns true with all five numbers at zero.
bool LeggiFilePosizione(const QString& chiave, int& larghezza, int& altezza, int& alto,
                        int& sinistra, int& quinto) {
  larghezza = altezza = alto = sinistra = quinto = 0;
  QFile file(platform::TrovaPercorso(NomeFilePosizione(chiave)));
  if (!file.open(QIODevice::ReadOnly)) return false;
  // Reading one byte past the limit is enough to recognise an oversized file without loading it
  // whole.
  const QByteArray dati = file.read(kDimensioneMassimaFile + 1);
  file.close();
  if (dati.size() > kDimensioneMassimaFile) return true;

  // Every line present must be a number, and the four of the rectangle must be there: a
  // file cut short or overwritten by something else is not half trusted.
  QList<QByteArray> righe = dati.split('\n');
  // The final line end leaves one empty piece, which is dropped; a blank line among the first five
  // still spoils the file.
  if (!righe.isEmpty() && righe.last().trimmed().isEmpty()) righe.removeLast();
  int valori[5] = {};
  int letti = 0;
  for (const QByteArray& riga : righe) {
    if (letti == 5) break;
    if (!LeggiRigaPosizione(riga, valori[letti])) return true;
    ++letti;
  }
  // A file of four lines is accepted and its fifth number stays zero.
  if (letti < 4 || !GeometriaPlausibile(valori[0], valori[1], valori[2], valori[3])) return true;
  larghezza = valori[0];
  altezza = valori[1];
  alto = valori[2];
  sinistra = valori[3];
  quinto = valori[4];
  return true;
}

// Sizes arrive as shown on screen and the ratios turn them back to unzoomed ones; the place is
// written unscaled.
void ScriviFilePosizione(const QString& chiave, int larghezza, int altezza, int alto, int sinistra,
                         int quinto, double rapportoLarghezza, double rapportoAltezza) {
  if (ZoomFormAttivo()) {
    larghezza = ArrotondatoIntero(larghezza * rapportoLarghezza);
    altezza = ArrotondatoIntero(altezza * rapportoAltezza);
  }
  const QString percorso = platform::TrovaPercorso(NomeFilePosizione(chiave));
  const QStringList righe{QString::number(larghezza), QString::number(altezza),
                          QString::number(alto), QString::number(sinistra),
                          QString::number(quinto)};
  platform::SalvaRigheTesto(percorso, righe);
  ControllaIOScrittura(percorso);
}

// --- Placement.

SchermiFinestre RilevaSchermiFinestre() {
  SchermiFinestre s;
  if (const QScreen* primario = QGuiApplication::primaryScreen()) {
    s.areaLavoro = primario->availableGeometry();
    s.schermo = primario->geometry();
    s.desktop = primario->virtualGeometry();
  }
  for (const QScreen* schermo : QGuiApplication::screens()) {
    s.schermi.append(schermo->geometry());
    s.areeLavoro.append(schermo->availableGeometry());
  }
  // Each fallback uses the one before it, so the order matters: work area, screen, desktop, and
  // last the main window, which keeps the work area when no "Form1" exists.
  if (!s.areaLavoro.isValid()) s.areaLavoro = QRect(0, 0, 1024, 768);
  if (!s.schermo.isValid()) s.schermo = s.areaLavoro;
  if (!s.desktop.isValid()) s.desktop = s.schermo;
  s.principale = s.areaLavoro;
  for (const QWidget* finestra : QApplication::topLevelWidgets()) {
    if (finestra->objectName() == QLatin1String("Form1")) {
      // x and y include the window frame while width and height leave it out, matching the move
      // and resize used when restoring.
      s.principale = QRect(finestra->x(), finestra->y(), finestra->width(), finestra->height());
      break;
    }
  }
  return s;
}

void CalcolaPosizioneForm(const SchermiFinestre& schermi, bool letto, int& larghezza, int& altezza,
                          int& alto, int& sinistra) {
  // Implausible numbers become zeros, which the rules treat as a window without sizes. The check
  // against the screens comes last because some modes leave the saved place untouched.
  if (!GeometriaPlausibile(larghezza, altezza, alto, sinistra))
    larghezza = altezza = alto = sinistra = 0;
  ApplicaRegole(schermi, letto, larghezza, altezza, alto, sinistra);
  RiportaSuSchermo(schermi, larghezza, altezza, alto, sinistra);
}

void CalcolaPosizioneForm(const QString& chiave, int& larghezza, int& altezza, int& alto,
                          int& sinistra, int& quinto, bool& letto) {
  letto = LeggiFilePosizione(chiave, larghezza, altezza, alto, sinistra, quinto);
  CalcolaPosizioneForm(RilevaSchermiFinestre(), letto, larghezza, altezza, alto, sinistra);
}

bool LeggiPosizioneFormValore(const QString& chiave, int& larghezza, int& altezza, int& alto,
                              int& sinistra, int& quinto) {
  bool letto = false;
  CalcolaPosizioneForm(chiave, larghezza, altezza, alto, sinistra, quinto, letto);
  // Also kept in the global for callers of LeggiPosizioneForm, which does not hand the fifth
  // number back.
  QuintoValorePosizione = quinto;
  return letto;
}

bool LeggiPosizioneForm(const QString& chiave, int& larghezza, int& altezza, int& alto,
                        int& sinistra) {
  int quinto = 0;
  return LeggiPosizioneFormValore(chiave, larghezza, altezza, alto, sinistra, quinto);
}

bool RipristinaPosizioneForm(const QString& chiave, int& larghezza, int& altezza, int& alto,
                             int& sinistra) {
  return LeggiPosizioneForm(chiave, larghezza, altezza, alto, sinistra);
}

// --- Saving.

void SalvaPosizioneForm(const QString& chiave, int larghezza, int altezza, int alto, int sinistra,
                        int larghezzaSalvata, int altezzaSalvata, int altoSalvato,
                        int sinistraSalvata, double rapportoLarghezza, double rapportoAltezza) {
  // The two equal zeros keep the fifth number from causing a write; when the rectangle does cause
  // one, the fifth line is written as 0.
  SalvaPosizioneFormValore(chiave, larghezza, altezza, alto, sinistra, larghezzaSalvata,
                           altezzaSalvata, altoSalvato, sinistraSalvata, 0, 0, rapportoLarghezza,
                           rapportoAltezza);
}

void SalvaPosizioneFormValore(const QString& chiave, int larghezza, int altezza, int alto,
                              int sinistra, int larghezzaSalvata, int altezzaSalvata,
                              int altoSalvato, int sinistraSalvata, int quintoSalvato, int quinto,
                              double rapportoLarghezza, double rapportoAltezza) {
  if (ZoomFormAttivo()) {
    larghezza = ArrotondatoIntero(larghezza * rapportoLarghezza);
    altezza = ArrotondatoIntero(altezza * rapportoAltezza);
  }
  // The saved values are those noted at restore time: if they were under the minimum, nothing is
  // written, however the window was resized since.
  if (larghezzaSalvata < LarghezzaMinimaFinestra || altezzaSalvata < AltezzaMinimaFinestra) return;
  if (larghezza == larghezzaSalvata && altezza == altezzaSalvata && alto == altoSalvato &&
      sinistra == sinistraSalvata && quinto == quintoSalvato)
    return;
  // The sizes were converted above, so the ratios passed on are 1; passing the real ones would
  // undo the zoom twice.
  ScriviFilePosizione(chiave, larghezza, altezza, alto, sinistra, quinto, 1, 1);
}

int LarghezzaFinestraPredefinita() {
  return LarghezzaPredefinita(RilevaSchermiFinestre().areaLavoro);
}

int AltezzaFinestraPredefinita() {
  return AltezzaPredefinita(RilevaSchermiFinestre().areaLavoro);
}

// --- The routine pair every window calls.

bool RipristinaGeometriaForm(QWidget& finestra, const QString& chiave) {
  GeometriaForm g;
  g.chiave = ChiaveFinestra(finestra, chiave);
  g.letto =
      LeggiPosizioneFormValore(g.chiave, g.larghezza, g.altezza, g.alto, g.sinistra, g.quinto);
  finestra.resize(g.larghezza, g.altezza);
  finestra.move(g.sinistra, g.alto);
  if (ZoomFormAttivo()) {
    ScalaFinestraZoom(finestra);
    // Taken from the size the window really got. A width of 600 shown at 900 gives 600/900, and on
    // saving 900 goes back to 600, so an untouched window is seen as unchanged.
    g.rapportoLarghezza = DividiReale(g.larghezza, finestra.width());
    g.rapportoAltezza = DividiReale(g.altezza, finestra.height());
  }
  finestra.setProperty(kProprietaGeometria, QVariant::fromValue(g));
  return g.letto;
}

bool RipristinaGeometriaFormProgettata(QWidget& finestra, const QString& chiave) {
  // Measured first, because the restore below resizes the window and may scale it.
  QSize progettata = finestra.sizeHint().expandedTo(finestra.minimumSizeHint());
  if (RipristinaGeometriaForm(finestra, chiave)) return true;
  // No saved geometry: the rectangle the rules gave is the default one of a large window;
  // the window takes its designed size, within the work area, centred on that rectangle.
  GeometriaForm g = GeometriaFormSalvata(finestra);
  const QRect area = RilevaSchermiFinestre().areaLavoro;
  progettata = progettata.boundedTo(area.size());
  // The contents were already scaled by RipristinaGeometriaForm, so only the outer size is zoomed
  // here: 400 by 300 at 150 percent is shown as 600 by 450.
  QSize mostrata = progettata;
  if (ZoomFormAttivo())
    mostrata = QSize(ArrotondatoIntero(progettata.width() * PercZoomFinestre / 100.0),
                     ArrotondatoIntero(progettata.height() * PercZoomFinestre / 100.0));
  finestra.resize(mostrata);
  finestra.move(PosizioneCentrata(g.sinistra, g.larghezza, finestra.width()),
                PosizioneCentrata(g.alto, g.altezza, finestra.height()));
  // The stored record must describe the window as it now stands, with its unzoomed size; otherwise
  // closing it untouched would look like a change and write a file.
  g.larghezza = progettata.width();
  g.altezza = progettata.height();
  g.alto = finestra.y();
  g.sinistra = finestra.x();
  if (ZoomFormAttivo()) {
    g.rapportoLarghezza = DividiReale(g.larghezza, finestra.width());
    g.rapportoAltezza = DividiReale(g.altezza, finestra.height());
  }
  finestra.setProperty(kProprietaGeometria, QVariant::fromValue(g));
  return false;
}

void SalvaGeometriaForm(QWidget& finestra) {
  const GeometriaForm g = GeometriaFormSalvata(finestra);
  // An empty key means the window was never restored, so there is nothing to compare with or write
  // to.
  if (g.chiave.isEmpty()) return;
  SalvaPosizioneForm(g.chiave, finestra.width(), finestra.height(), finestra.y(), finestra.x(),
                     g.larghezza, g.altezza, g.alto, g.sinistra, g.rapportoLarghezza,
                     g.rapportoAltezza);
}

// Here the fifth number takes part in the comparison, so a change in it alone is enough to write
// the file.
void SalvaGeometriaForm(QWidget& finestra, int quinto) {
  const GeometriaForm g = GeometriaFormSalvata(finestra);
  if (g.chiave.isEmpty()) return;
  SalvaPosizioneFormValore(g.chiave, finestra.width(), finestra.height(), finestra.y(),
                           finestra.x(), g.larghezza, g.altezza, g.alto, g.sinistra, g.quinto,
                           quinto, g.rapportoLarghezza, g.rapportoAltezza);
}

// A widget without the property gives a default record, whose empty key makes the saving routines
// stop.
GeometriaForm GeometriaFormSalvata(const QWidget& finestra) {
  const QVariant valore = finestra.property(kProprietaGeometria);
  if (!valore.canConvert<GeometriaForm>()) return GeometriaForm();
  return valore.value<GeometriaForm>();
}

// --- Window colours.

void ImpostaColoriGradDefault() {
  // The pair is kept or replaced as a whole, and only the light colour is tested: with custom
  // colours on but a light value of 10 or less, the dark one is replaced as well.
  if (!(ColoreFinestrePersOk && ColoreGradChiaro > 10)) {
    ColoreGradChiaro = 15793151;
    ColoreGradScuro = 33023;
  }
  // No station of a shared installation keeps a pair of its own to put in place of this one,
  // and the main window keeps the colours it was shown with: nothing more to do.
}

}  // namespace qo
