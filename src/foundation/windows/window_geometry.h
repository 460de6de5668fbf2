#pragma once

// Window geometry and the window colour scheme. Every window opens with the size and place
// it had when it was last closed, placed by the rule the settings choose (PosizioneFinestre,
// "Apertura delle finestre"), and saves them when it closes, in a geometry file of the Sys
// folder named after the window: five lines, width and height without zoom, top, left and a
// fifth value free per window. A window does both through one pair of calls:
//
//   void TFormX::FormShow() { RipristinaGeometriaForm(*this); ... }
//   void TFormX::FormClose() { SalvaGeometriaForm(*this); }
//
// A saved place that lies off every screen connected now (a screen was removed or its
// layout changed) is brought back onto the nearest screen, whatever the rule; a geometry
// file that is damaged (not a text of five numbers, cut short, sizes or places out of any
// screen's reach) counts as a file holding zeros, which gives the default placement.

#include <QList>
#include <QMetaType>
#include <QRect>
#include <QString>

class QWidget;

namespace qo {

// --- State.

// The first command-line parameter was "2": every window, the main one included, uses the
// second set of geometry files (name + "-2s.pos").
extern bool SecondoSchermoOk;
// The first command-line parameter was "0": every window is placed as in mode 0.
extern bool ForzaSchermoPrincipaleOk;
// On only while the main window computes its own opening geometry.
extern bool PosizioneFinestraPrincipaleOk;
// The main window's saved size divided by its zoomed size (1 without zoom); they turn its
// current size back into the unzoomed one that the rules use for the other windows.
extern double RapportoZoomLargPrincipale;
extern double RapportoZoomAltPrincipale;
// The fifth value of the last geometry read by LeggiPosizioneForm and its twins.
extern int QuintoValorePosizione;
// Puts the state above back to their start values (AzzeraStatoFondamenta calls it); a
// global added to this file gets its start value there too.
void AzzeraStatoGeometria();

// Smallest usable saved size: a saved width below 300 together with a height below 150
// means that nothing usable was saved.
constexpr int LarghezzaMinimaFinestra = 300;
constexpr int AltezzaMinimaFinestra = 150;

// Window zoom is on: ZoomFinestreOk with PercZoomFinestre in 51..599 and not 100.
bool ZoomFormAttivo();
int LarghezzaSchermoMax();  // the primary screen's width, at most 1024

// --- Geometry files.

// Full path of the window's geometry file in the Sys folder: the key + ".pos", or + "-2s.pos"
// with SecondoSchermoOk. Path separators and control characters of the key become "_", so
// that a key never leads outside the Sys folder.
QString NomeFilePosizione(const QString& chiave);
// All five values 0, then the five lines in order. True when the file could be opened for
// reading; a damaged file (see above) leaves all five at 0 and still answers true.
bool LeggiFilePosizione(const QString& chiave, int& larghezza, int& altezza, int& alto,
                        int& sinistra, int& quinto);
// Creates or overwrites the geometry file; with ZoomFormAttivo the width and height are first
// multiplied by the ratios. Nothing is written (and nothing shown) when the file cannot be
// created.
void ScriviFilePosizione(const QString& chiave, int larghezza, int altezza, int alto, int sinistra,
                         int quinto, double rapportoLarghezza, double rapportoAltezza);

// --- Placement.

// What the placement rules need to know of the screens and of the main window.
struct SchermiFinestre {
  QRect areaLavoro;         // work area of the primary screen (the screen minus task bars)
  QRect schermo;            // the primary screen
  QRect desktop;            // the virtual desktop that spans every screen
  QList<QRect> schermi;     // every screen
  QList<QRect> areeLavoro;  // the work area of every screen, in the same order
  QRect principale;         // the main window: its place and current size
};
// The screens as the platform reports them now, and the main window (the top-level window
// named "Form1"; without one, the primary work area stands for it).
SchermiFinestre RilevaSchermiFinestre();

// The opening rectangle of a window from its saved one (larghezza, altezza, alto, sinistra in
// input, the result in output), by the rule of PosizioneFinestre (mode 0 with
// ForzaSchermoPrincipaleOk), for the main window while PosizioneFinestraPrincipaleOk is on.
// letto tells whether the geometry file could be opened.
void CalcolaPosizioneForm(const SchermiFinestre& schermi, bool letto, int& larghezza, int& altezza,
                          int& alto, int& sinistra);
// Reads the window's geometry file and computes its opening rectangle on the screens of now;
// letto receives the result of LeggiFilePosizione.
void CalcolaPosizioneForm(const QString& chiave, int& larghezza, int& altezza, int& alto,
                          int& sinistra, int& quinto, bool& letto);

// CalcolaPosizioneForm; the fifth value goes to QuintoValorePosizione. True when the geometry
// file could be opened.
bool LeggiPosizioneForm(const QString& chiave, int& larghezza, int& altezza, int& alto,
                        int& sinistra);
bool RipristinaPosizioneForm(const QString& chiave, int& larghezza, int& altezza, int& alto,
                             int& sinistra);
bool LeggiPosizioneFormValore(const QString& chiave, int& larghezza, int& altezza, int& alto,
                              int& sinistra, int& quinto);

// --- Saving.

// SalvaPosizioneFormValore with both fifth values 0.
void SalvaPosizioneForm(const QString& chiave, int larghezza, int altezza, int alto, int sinistra,
                        int larghezzaSalvata, int altezzaSalvata, int altoSalvato,
                        int sinistraSalvata, double rapportoLarghezza, double rapportoAltezza);
// With zoom the current size goes back to the unzoomed one through the ratios; the file is
// written only when the window had opened with a usable saved size (300 x 150 or more) and
// its size, place or fifth value changed since.
void SalvaPosizioneFormValore(const QString& chiave, int larghezza, int altezza, int alto,
                              int sinistra, int larghezzaSalvata, int altezzaSalvata,
                              int altoSalvato, int sinistraSalvata, int quintoSalvato, int quinto,
                              double rapportoLarghezza, double rapportoAltezza);

// Default size of a window without a usable saved one: 99% of the primary work area's width
// (at most 1024) and 87% of its height (at most 768).
int LarghezzaFinestraPredefinita();
int AltezzaFinestraPredefinita();

// --- The routine pair every window calls.

// The geometry a window keeps from its showing to its closing.
struct GeometriaForm {
  QString chiave;
  int larghezza = 0;  // saved width, height, top and left as LeggiPosizioneForm gave them
  int altezza = 0;
  int alto = 0;
  int sinistra = 0;
  int quinto = 0;                // fifth value of the file
  double rapportoLarghezza = 1;  // saved width / zoomed width (1 without zoom)
  double rapportoAltezza = 1;
  bool letto = false;  // the geometry file could be opened
};

// On showing: reads the geometry saved under the key (the window's objectName when empty),
// sets the window's size and then its place, scales it by PercZoomFinestre with zoom on and
// keeps the geometry with the window for SalvaGeometriaForm. Returns whether the file could
// be opened.
bool RipristinaGeometriaForm(QWidget& finestra, const QString& chiave = QString());
// The same for a window that opens with its designed size when no geometry was saved: that
// size (its layout's), within the work area and centred on the rectangle the rules gave,
// becomes the saved geometry.
bool RipristinaGeometriaFormProgettata(QWidget& finestra, const QString& chiave = QString());
// On closing: saves the window's size and place (SalvaPosizioneForm) when they changed; the
// second form also keeps a fifth value of the window's own (SalvaPosizioneFormValore).
// Nothing happens for a window that RipristinaGeometriaForm did not restore.
void SalvaGeometriaForm(QWidget& finestra);
void SalvaGeometriaForm(QWidget& finestra, int quinto);
// The geometry RipristinaGeometriaForm kept with the window (empty key when none).
GeometriaForm GeometriaFormSalvata(const QWidget& finestra);

// --- Window colours.

// The gradient of the windows' button panels: unless custom window colours are on
// (ColoreFinestrePersOk) with a light colour above 10, sets ColoreGradChiaro to
// 15793151 and ColoreGradScuro to 33023, then applies the colour-scheme rule of the
// settings.
void ImpostaColoriGradDefault();

}  // namespace qo

Q_DECLARE_METATYPE(qo::GeometriaForm)
