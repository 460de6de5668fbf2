/*
 * Checks where windows are placed and how their place is kept in .pos files. The GeometriaRegole
 * tests mostly feed CalcolaPosizioneForm with invented screens, so their results do not depend on
 * the machine; the GeometriaTest ones write real files and restore and save real dialogs on the
 * platform's screen. The path is: read the file, calculate the place for the current mode, apply
 * it and remember it, then on closing write only if something changed. Mode, zoom and screen flags
 * are globals shared by all these tests, so they have to be put back after each change.
 */
#include "foundation/windows/window_geometry.h"

#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/text/limits_flags.h"
#include "foundation/settings/system_settings.h"
#include "support/test_environment.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Size first, then top before left: the order of the .pos file and of CalcolaPosizioneForm, not
// the x, y order of QRect. The stream operator lets a failed comparison print readable values.
struct Rett {
  int larghezza, altezza, alto, sinistra;
  friend bool operator==(const Rett&, const Rett&) = default;
  friend std::ostream& operator<<(std::ostream& o, const Rett& r) {
    return o << r.larghezza << "x" << r.altezza << " top " << r.alto << " left " << r.sinistra;
  }
};

// Resets the placement state that tests change.
void StatoGeometriaIniziale() {
  PosizioneFinestre = 0;
  SecondoSchermoOk = false;
  ForzaSchermoPrincipaleOk = false;
  PosizioneFinestraPrincipaleOk = false;
  // Ratios are unzoomed size divided by shown size, so 1 leaves sizes as they are.
  RapportoZoomLargPrincipale = RapportoZoomAltPrincipale = 1;
  ZoomFinestreOk = false;
  PercZoomFinestre = 100;
}

// One primary screen 1920 x 1080 whose work area is 1920 x 1040, and a main window 1200 x
// 800 at left 100, top 50.
SchermiFinestre SchermoFullHd() {
  SchermiFinestre s;
  // The 40 pixels missing at the bottom make the work area differ from the screen, so a
  // calculation that took the wrong one would give other numbers.
  s.areaLavoro = QRect(0, 0, 1920, 1040);
  s.schermo = QRect(0, 0, 1920, 1080);
  s.desktop = s.schermo;
  s.schermi = {s.schermo};
  s.areeLavoro = {s.areaLavoro};
  s.principale = QRect(100, 50, 1200, 800);
  return s;
}

// r is a copy that CalcolaPosizioneForm changes in place through its four arguments. letto tells
// whether the values came from a file; the caller's rectangle stays untouched.
Rett Calcola(const SchermiFinestre& s, bool letto, Rett r) {
  CalcolaPosizioneForm(s, letto, r.larghezza, r.altezza, r.alto, r.sinistra);
  return r;
}

// For the tests that need the folder of the .pos files or real windows. The globals are reset on
// both sides because the plain TESTs of this file run without a fixture and use the same ones.
class GeometriaTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    StatoGeometriaIniziale();
  }
  void TearDown() override {
    StatoGeometriaIniziale();
    AmbienteTest::TearDown();
  }

  // Writes the bytes as given: without the Text flag no line ending is translated. The ASSERT
  // leaves only this helper, not the test that called it.
  static void ScriviFileGrezzo(const QString& nome, const QByteArray& dati) {
    QFile f(PercorsoFileSys(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
  }
  // A missing file and an empty one both give an empty array; where the difference matters, the
  // tests use QFile::exists.
  static QByteArray LeggiFileGrezzo(const QString& nome) {
    QFile f(PercorsoFileSys(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static QRect Schermo() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

// --- The placement rules, on a known screen.

TEST(GeometriaRegole, RulesOfTheSettings) {
  // Default placement: 1024 x 768 centred in 1920 x 1040 is top (1040 - 768) / 2 = 136 and left
  // (1920 - 1024) / 2 = 448. Mode 0 keeps a window inside the work area, with top and left at
  // least 1 and 30 pixels spare at the bottom: top 900 for a height of 600 becomes 410. When the
  // window fills the area the lower limit wins, hence 1, 1 for 1920 x 1040.
  struct Caso {
    const char* nome;
    // Mode 4 falls back to 8 pixels inside the main window's corner, one axis at a time: left 1400
    // + 600 passes 1920, so left becomes 100 + 8 = 108 while top 300 stays. Mode 1 keeps the
    // window within the main one: its right edge is 100 + 1200 = 1300, so left is 1300 - 600 =
    // 700. Mode 5 copies the main window whole.
    int modo;
    bool letto;
    // The minimum height of 150 is applied in modes 0 and 4, while mode 2 leaves 100 as saved. A
    // width under 300 in mode 2 discards the whole saved rectangle, not just the width.
    Rett salvato, atteso;
  } casi[] = {
      {"nessun file, modo 0: predefinita centrata", 0, false, {0, 0, 0, 0}, {1024, 768, 136, 448}},
      {"0 x 0 in modo 2: predefinita centrata", 2, true, {0, 0, 0, 0}, {1024, 768, 136, 448}},
      {"larghezza sotto 300 in modo 2: la finestra principale",
       2,
       true,
       {250, 400, 10, 10},
       {1200, 800, 50, 100}},
      {"alto negativo in modo 0", 0, true, {800, 600, -500, 20}, {800, 600, 1, 20}},
      {"alto negativo in modo 2 resta", 2, true, {800, 600, -500, 20}, {800, 600, -500, 20}},
      {"modo 0 tiene la finestra nell'area",
       0,
       true,
       {800, 600, 900, 1500},
       {800, 600, 1040 - 30 - 600, 1920 - 800}},
      {"modo 0 limita la dimensione", 0, true, {2500, 1200, 5, 5}, {1920, 1040, 1, 1}},
      {"modo 4 oltre il bordo destro", 4, true, {600, 400, 300, 1400}, {600, 400, 300, 108}},
      {"modo 4 sopra la principale", 4, true, {600, 400, 20, 200}, {600, 400, 58, 200}},
      {"modo 3 con la principale sullo schermo = modo 0",
       3,
       true,
       {800, 600, -500, 20},
       {800, 600, 1, 20}},
      {"modo 1 dentro la principale", 1, true, {600, 400, 10, 1200}, {600, 400, 50, 700}},
      {"modo 5 uguale alla principale", 5, true, {600, 400, 10, 10}, {1200, 800, 50, 100}},
      {"altezza sotto 150, modo 0", 0, true, {800, 100, 10, 10}, {800, 150, 10, 10}},
      {"altezza sotto 150, modo 2", 2, true, {800, 100, 10, 10}, {800, 100, 10, 10}},
      {"altezza sotto 150, modo 4", 4, true, {800, 100, 60, 110}, {800, 150, 60, 110}},
  };
  // Without a fixture nothing else resets the globals, so the test does it before and after its
  // cases.
  StatoGeometriaIniziale();
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    PosizioneFinestre = caso.modo;
    EXPECT_EQ(Calcola(SchermoFullHd(), caso.letto, caso.salvato), caso.atteso);
  }
  StatoGeometriaIniziale();
}

TEST(GeometriaRegole, ModeThreeUsesTheVirtualDesktopWhenTheMainWindowIsElsewhere) {
  StatoGeometriaIniziale();
  SchermiFinestre s = SchermoFullHd();
  const QRect secondo(1920, 0, 1280, 1024);
  s.schermi.append(secondo);
  s.areeLavoro.append(secondo);
  // The two screens side by side: 1920 + 1280 = 3200 wide, as high as the taller one.
  s.desktop = QRect(0, 0, 3200, 1080);
  s.principale = QRect(2000, 100, 1000, 700);  // on the second screen
  PosizioneFinestre = 3;
  // 2100 + 600 ends at 2700, inside the 3200 of the desktop, so the saved place is kept although
  // it is off the primary screen.
  EXPECT_EQ(Calcola(s, true, {600, 400, 200, 2100}), (Rett{600, 400, 200, 2100}));
  // Beyond the desktop: next to the main window.
  EXPECT_EQ(Calcola(s, true, {600, 400, 200, 3300}), (Rett{600, 400, 200, 2008}));
  // Only the top is wrong here: it becomes 100 + 8 from the main window, and left 2100 stays.
  EXPECT_EQ(Calcola(s, true, {600, 400, -40, 2100}), (Rett{600, 400, 108, 2100}));
  // With the main window back on the primary screen, mode 3 is mode 0.
  s.principale = QRect(100, 50, 1200, 800);
  // The same saved place as in the first check now ends at the right edge of the primary screen,
  // because only that screen counts.
  EXPECT_EQ(Calcola(s, true, {600, 400, 200, 2100}), (Rett{600, 400, 200, 1920 - 600}));
  StatoGeometriaIniziale();
}

TEST(GeometriaRegole, StartedWithZeroEveryWindowIsClampedToThePrimaryScreen) {
  StatoGeometriaIniziale();
  // This flag overrides the mode: each of the five gives what mode 0 would, top 1 and left 1920 -
  // 800 = 1120.
  ForzaSchermoPrincipaleOk = true;
  for (int modo : {1, 2, 3, 4, 5}) {
    PosizioneFinestre = modo;
    EXPECT_EQ(Calcola(SchermoFullHd(), true, {800, 600, -500, 3000}),
              (Rett{800, 600, 1, 1920 - 800}))
        << modo;
    // Repeats the check for the main window, which has rules of its own in some modes. The flag is
    // cleared again before the next mode is tried.
    PosizioneFinestraPrincipaleOk = true;
    EXPECT_EQ(Calcola(SchermoFullHd(), true, {800, 600, -500, 3000}),
              (Rett{800, 600, 1, 1920 - 800}))
        << "principale " << modo;
    PosizioneFinestraPrincipaleOk = false;
  }
  StatoGeometriaIniziale();
}

TEST(GeometriaRegole, MainWindowWithoutFile) {
  StatoGeometriaIniziale();
  PosizioneFinestraPrincipaleOk = true;
  PosizioneFinestre = 1;  // counts as 2 for the main window: its own size, centred
  // The size is the current one of the main window, not the 1024 x 768 default: top (1040 - 800) /
  // 2 = 120, left (1920 - 1200) / 2 = 360.
  EXPECT_EQ(Calcola(SchermoFullHd(), false, {0, 0, 0, 0}), (Rett{1200, 800, 120, 360}));
  PosizioneFinestre = 4;  // mode 4 never moves the main window
  EXPECT_EQ(Calcola(SchermoFullHd(), false, {0, 0, 0, 0}), (Rett{1200, 800, 120, 360}));
  StatoGeometriaIniziale();
}

TEST(GeometriaRegole, ZoomedMainWindowGivesItsUnzoomedSize) {
  StatoGeometriaIniziale();
  ZoomFinestreOk = true;
  PercZoomFinestre = 120;
  // The main window is 1200 x 800 on screen; the ratios bring it back to 1000 x 700. Only the size
  // is scaled, so top and left stay 50 and 100.
  RapportoZoomLargPrincipale = 1000.0 / 1200.0;
  RapportoZoomAltPrincipale = 700.0 / 800.0;
  PosizioneFinestre = 5;
  EXPECT_EQ(Calcola(SchermoFullHd(), true, {600, 400, 10, 10}), (Rett{1000, 700, 50, 100}));
  StatoGeometriaIniziale();
}

TEST(GeometriaRegole, PlaceOffEveryScreenIsBroughtBack) {
  StatoGeometriaIniziale();
  PosizioneFinestre = 2;  // "libera": kept as saved while it can be reached
  SchermiFinestre s = SchermoFullHd();
  // Saved on a second screen to the right that is no longer connected.
  EXPECT_EQ(Calcola(s, true, {800, 600, 100, 2500}), (Rett{800, 600, 100, 1920 - 800}));
  // Far above and to the left.
  EXPECT_EQ(Calcola(s, true, {800, 600, -5000, -5000}), (Rett{800, 600, 1, 1}));
  // A window of which a corner still shows stays where it is.
  EXPECT_EQ(Calcola(s, true, {800, 600, 1000, 1800}), (Rett{800, 600, 1000, 1800}));
  // With a screen on the left, a place beyond it goes onto that screen.
  const QRect sinistro(-1280, 0, 1280, 1024);
  // Both lists grow together, one work area for each screen. The new screen starts at -1280, so a
  // left of -3000 comes back to -1279, one pixel inside, while -1200 is already on it and is kept:
  // a negative left is not wrong by itself.
  s.schermi.append(sinistro);
  s.areeLavoro.append(sinistro);
  EXPECT_EQ(Calcola(s, true, {800, 600, 100, -3000}), (Rett{800, 600, 100, -1279}));
  EXPECT_EQ(Calcola(s, true, {800, 600, 100, -1200}), (Rett{800, 600, 100, -1200}));
  StatoGeometriaIniziale();
}

TEST(GeometriaRegole, DefaultSizesFollowTheWorkArea) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // Taken from the real screen, so the expected value is calculated too: 99% of the width up to
  // 1024 and, below, 87% of the height up to 768.
  EXPECT_EQ(LarghezzaFinestraPredefinita(), std::min(qRound(area.width() * 0.99), 1024));
  EXPECT_EQ(AltezzaFinestraPredefinita(), std::min(qRound(area.height() * 0.87), 768));
}

// --- Geometry files.

TEST_F(GeometriaTest, FileRoundTripAndSecondSet) {
  // Five lines in the order width, height, top, left, fifth value, each ended by CR LF. The two
  // ratios of 1 write the size unscaled, and a negative top has to survive the round trip.
  ScriviFilePosizione(QStringLiteral("TFormProva"), 640, 480, -20, 30, 7, 1, 1);
  EXPECT_EQ(LeggiFileGrezzo(QStringLiteral("TFormProva.pos")),
            QByteArray("640\r\n480\r\n-20\r\n30\r\n7\r\n"));
  int w, h, t, l, e;
  EXPECT_TRUE(LeggiFilePosizione(QStringLiteral("TFormProva"), w, h, t, l, e));
  EXPECT_EQ((std::array{w, h, t, l, e}), (std::array{640, 480, -20, 30, 7}));

  // The flag adds -2s to the file name, which gives a second set of places independent of the
  // first.
  SecondoSchermoOk = true;
  EXPECT_TRUE(NomeFilePosizione(QStringLiteral("TFormProva"))
                  .endsWith(QStringLiteral("/TFormProva-2s.pos")));
  EXPECT_FALSE(LeggiFilePosizione(QStringLiteral("TFormProva"), w, h, t, l, e));
  // With no file for this set the call returns false and also zeroes the five values, so nothing
  // of the previous read is left in them.
  EXPECT_EQ((std::array{w, h, t, l, e}), (std::array{0, 0, 0, 0, 0}));
  ScriviFilePosizione(QStringLiteral("TFormProva"), 700, 500, 1, 2, 0, 1, 1);
  EXPECT_EQ(LeggiFileGrezzo(QStringLiteral("TFormProva.pos")),
            QByteArray("640\r\n480\r\n-20\r\n30\r\n7\r\n"));  // untouched
  EXPECT_EQ(LeggiFileGrezzo(QStringLiteral("TFormProva-2s.pos")),
            QByteArray("700\r\n500\r\n1\r\n2\r\n0\r\n"));
}

TEST_F(GeometriaTest, FileFromWindowsWithOtherCaseAndWithoutFifthLine) {
  ScriviFileGrezzo(QStringLiteral("TFORMPROVA.POS"), "640\r\n480\r\n10\r\n20\r\n");
  // The 9 shows that a missing fifth line sets the value to 0 and does not just leave it alone.
  // The file name differs in case, which has to work on case-sensitive file systems as well.
  int w, h, t, l, e = 9;
  EXPECT_TRUE(LeggiFilePosizione(QStringLiteral("TFormProva"), w, h, t, l, e));
  EXPECT_EQ((std::array{w, h, t, l, e}), (std::array{640, 480, 10, 20, 0}));
}

TEST_F(GeometriaTest, KeysNeverLeaveTheSysFolder) {
  // Both kinds of slash become underscores; the dots stay, but without separators they are only
  // part of a file name.
  const QString nome = NomeFilePosizione(QStringLiteral("../../Tabelle\\Iva"));
  EXPECT_EQ(QFileInfo(nome).absolutePath(), QFileInfo(DirSys).absoluteFilePath());
  EXPECT_EQ(QFileInfo(nome).fileName(), QStringLiteral(".._.._Tabelle_Iva.pos"));
}

TEST_F(GeometriaTest, DamagedFilesGiveTheDefaultPlacement) {
  // One bad value makes the whole file count as 0 x 0, even when the others are good, as with the
  // top of 2000000. A file cut after four whole lines is still valid, as shown above; one cut
  // earlier is not. The two cases with zero bytes pass their length, because QByteArray would
  // otherwise stop at the first zero.
  struct Caso {
    const char* nome;
    QByteArray dati;
  } casi[] = {
      {"vuoto", QByteArray()},
      {"tagliato", QByteArray("640\r\n48")},
      {"binario", QByteArray("\x00\x01\xff\xfe\x07\r\n\x80\x81", 9)},
      {"binario con cifre", QByteArray("640\x00\r\n480\r\n10\r\n20\r\n0\r\n", 22)},
      {"negativi", QByteArray("-640\r\n-480\r\n-10\r\n-20\r\n0\r\n")},
      {"enormi", QByteArray("99999999999\r\n480\r\n10\r\n20\r\n0\r\n")},
      {"fuori portata", QByteArray("640\r\n480\r\n2000000\r\n20\r\n0\r\n")},
      {"testo", QByteArray("larghezza\r\naltezza\r\n")},
      {"esponente", QByteArray("6.4E2\r\n480\r\n10\r\n20\r\n0\r\n")},
      {"troppo lungo", QByteArray(5000, '1')},
  };
  const QRect area = Schermo();
  // Repeats the default placement for the platform's screen. On a work area of 800 x 800 at 0, 0
  // it would be 792 x 696, top 52 and left 4.
  const int wAtteso = std::min(qRound(area.width() * 0.99), 1024);
  const int hAtteso = std::min(qRound(area.height() * 0.87), 768);
  const Rett predefinito{wAtteso, hAtteso,
                         LimitaValore(area.top() + (area.height() - hAtteso) / 2, area.top() + 1,
                                      area.top() + area.height() - 30 - hAtteso),
                         LimitaValore(area.left() + (area.width() - wAtteso) / 2, area.left() + 1,
                                      area.left() + area.width() - wAtteso)};
  for (int modo : {0, 2}) {
    PosizioneFinestre = modo;
    for (const auto& caso : casi) {
      SCOPED_TRACE(std::string(caso.nome) + " modo " + std::to_string(modo));
      ScriviFileGrezzo(QStringLiteral("TFormGuasto.pos"), caso.dati);
      // Starting from -1 proves that the zeros are written by the call.
      int w = -1, h = -1, t = -1, l = -1, e = -1;
      // True means that the file was there, not that its content was usable; the zeros are what
      // lead to the default placement.
      EXPECT_TRUE(LeggiFilePosizione(QStringLiteral("TFormGuasto"), w, h, t, l, e));
      EXPECT_EQ((std::array{w, h, t, l, e}), (std::array{0, 0, 0, 0, 0}));
      QDialog finestra;
      finestra.setObjectName(QStringLiteral("TFormGuasto"));
      EXPECT_TRUE(RipristinaGeometriaForm(finestra));
      EXPECT_EQ((Rett{finestra.width(), finestra.height(), finestra.y(), finestra.x()}),
                predefinito);
    }
  }
}

// --- The routine pair of the windows, on the platform's own screen.

TEST_F(GeometriaTest, WindowOpensWhereItWasClosed) {
  {
    // This dialog lives in its own block so that it is gone before a second one with the same
    // name, and so the same key, is restored.
    QDialog finestra;
    finestra.setObjectName(QStringLiteral("TFormProva"));
    EXPECT_FALSE(RipristinaGeometriaForm(finestra));  // no file yet: default placement
    EXPECT_TRUE(Schermo().contains(finestra.geometry()));
    finestra.show();
    // Size and place have to differ from the ones just restored, or the save would write nothing.
    finestra.resize(520, 340);
    finestra.move(Schermo().left() + 40, Schermo().top() + 50);
    SalvaGeometriaForm(finestra);
  }
  EXPECT_EQ(LeggiFileGrezzo(QStringLiteral("TFormProva.pos")),
            QByteArray::number(520) + "\r\n340\r\n" + QByteArray::number(Schermo().top() + 50) +
                "\r\n" + QByteArray::number(Schermo().left() + 40) + "\r\n0\r\n");

  QDialog finestra;
  finestra.setObjectName(QStringLiteral("TFormProva"));
  EXPECT_TRUE(RipristinaGeometriaForm(finestra));
  finestra.show();
  EXPECT_EQ(finestra.size(), QSize(520, 340));
  EXPECT_EQ(finestra.pos(), QPoint(Schermo().left() + 40, Schermo().top() + 50));
  // What the restore remembered for this window; the save compares with it to decide whether to
  // write.
  const GeometriaForm g = GeometriaFormSalvata(finestra);
  EXPECT_EQ(g.chiave, QStringLiteral("TFormProva"));
  EXPECT_EQ((std::array{g.larghezza, g.altezza}), (std::array{520, 340}));

  // Closed without changes: nothing is written.
  QFile::remove(PercorsoFileSys(QStringLiteral("TFormProva.pos")));
  // The file was removed first, so its absence afterwards proves that the save did not write.
  SalvaGeometriaForm(finestra);
  EXPECT_FALSE(QFile::exists(PercorsoFileSys(QStringLiteral("TFormProva.pos"))));
  // Moved: written again.
  finestra.move(finestra.x() + 5, finestra.y());
  SalvaGeometriaForm(finestra);
  EXPECT_TRUE(QFile::exists(PercorsoFileSys(QStringLiteral("TFormProva.pos"))));
}

TEST_F(GeometriaTest, WindowSavedOffEveryScreenComesBackOntoTheScreen) {
  const QRect area = Schermo();
  // Mode 0 is left out because it clamps in any case. These modes can keep a place outside the
  // work area, and each has its own way back, so the test asks only that some part of the window
  // shows.
  for (int modo : {2, 3, 4}) {
    SCOPED_TRACE(modo);
    PosizioneFinestre = modo;
    ScriviFileGrezzo(QStringLiteral("TFormLontana.pos"),
                     QByteArray("400\r\n300\r\n") + QByteArray::number(area.bottom() + 3000) +
                         "\r\n" + QByteArray::number(area.right() + 5000) + "\r\n0\r\n");
    QDialog finestra;
    finestra.setObjectName(QStringLiteral("TFormLontana"));
    RipristinaGeometriaForm(finestra);
    finestra.show();
    EXPECT_EQ(finestra.size(), QSize(400, 300));
    EXPECT_TRUE(area.intersects(finestra.geometry()))
        << finestra.geometry().x() << "," << finestra.geometry().y();
  }
}

TEST_F(GeometriaTest, OtherKeyAndFifthValue) {
  ScriviFileGrezzo(QStringLiteral("Pagamenti.pos"), "500\r\n300\r\n20\r\n30\r\n180\r\n");
  QDialog finestra;
  finestra.setObjectName(QStringLiteral("TFormTabella"));
  // The key given replaces the object name, and the window keeps it: the save below passes no key
  // and still writes Pagamenti.pos.
  EXPECT_TRUE(RipristinaGeometriaForm(finestra, QStringLiteral("Pagamenti")));
  EXPECT_EQ(GeometriaFormSalvata(finestra).quinto, 180);
  // The fifth value is left in a global as well as with the window.
  EXPECT_EQ(QuintoValorePosizione, 180);
  // Only the fifth value changed: still written, under the key given.
  SalvaGeometriaForm(finestra, 240);
  EXPECT_TRUE(LeggiFileGrezzo(QStringLiteral("Pagamenti.pos")).endsWith("\r\n240\r\n"));
  EXPECT_FALSE(QFile::exists(PercorsoFileSys(QStringLiteral("TFormTabella.pos"))));

  // A window that was not restored saves nothing.
  QDialog altra;
  altra.setObjectName(QStringLiteral("TFormAltra"));
  SalvaGeometriaForm(altra);
  EXPECT_FALSE(QFile::exists(PercorsoFileSys(QStringLiteral("TFormAltra.pos"))));
}

TEST_F(GeometriaTest, SavingRules) {
  // SalvaPosizioneForm takes the key, the current size and place, the same four values as at
  // opening, then the two ratios.
  const QString chiave = QStringLiteral("TFormRegole");
  const QString file = PercorsoFileSys(QStringLiteral("TFormRegole.pos"));
  // Opened without a usable size: never written.
  SalvaPosizioneForm(chiave, 800, 600, 10, 10, 299, 600, 10, 10, 1, 1);
  // 299 and 149 are one below the smallest width and height accepted at opening. In both calls the
  // size has changed since then, so it is the limit and not the comparison that stops the write.
  SalvaPosizioneForm(chiave, 800, 600, 10, 10, 800, 149, 10, 10, 1, 1);
  EXPECT_FALSE(QFile::exists(file));
  // Unchanged: not written; changed: written with the current values.
  SalvaPosizioneForm(chiave, 800, 600, 10, 10, 800, 600, 10, 10, 1, 1);
  EXPECT_FALSE(QFile::exists(file));
  // One pixel of difference in the top is enough.
  SalvaPosizioneForm(chiave, 800, 600, 11, 10, 800, 600, 10, 10, 1, 1);
  EXPECT_EQ(LeggiFileGrezzo(QStringLiteral("TFormRegole.pos")),
            QByteArray("800\r\n600\r\n11\r\n10\r\n0\r\n"));
}

TEST_F(GeometriaTest, ZoomedWindowSavesItsUnzoomedSize) {
  ZoomFinestreOk = true;
  PercZoomFinestre = 120;
  ScriviFileGrezzo(QStringLiteral("TFormZoom.pos"), "600\r\n400\r\n20\r\n30\r\n0\r\n");
  QDialog finestra;
  finestra.setObjectName(QStringLiteral("TFormZoom"));
  RipristinaGeometriaForm(finestra);
  // The file holds sizes without zoom: 600 x 400 at 120% opens as 720 x 480.
  EXPECT_EQ(finestra.size(), QSize(720, 480));
  const GeometriaForm g = GeometriaFormSalvata(finestra);
  EXPECT_DOUBLE_EQ(g.rapportoLarghezza, 600.0 / 720.0);
  EXPECT_DOUBLE_EQ(g.rapportoAltezza, 400.0 / 480.0);

  // Closed unchanged: back to 600 x 400, nothing to write.
  QFile::remove(PercorsoFileSys(QStringLiteral("TFormZoom.pos")));
  SalvaGeometriaForm(finestra);
  EXPECT_FALSE(QFile::exists(PercorsoFileSys(QStringLiteral("TFormZoom.pos"))));
  // Widened on screen to 840: saved as 700 without zoom.
  finestra.resize(840, 480);
  SalvaGeometriaForm(finestra);
  EXPECT_TRUE(LeggiFileGrezzo(QStringLiteral("TFormZoom.pos")).startsWith("700\r\n400\r\n"));

  // The main window's file, written with its ratios.
  ScriviFilePosizione(QStringLiteral("Form1"), 1200, 960, 0, 0, 0, 1000.0 / 1200.0, 0.75);
  // 1200 x 1000 / 1200 = 1000 and 960 x 0.75 = 720: each side uses its own ratio.
  EXPECT_TRUE(LeggiFileGrezzo(QStringLiteral("Form1.pos")).startsWith("1000\r\n720\r\n"));
}

TEST_F(GeometriaTest, DockedWindowFollowsTheMainWindow) {
  const QRect area = Schermo();
  QMainWindow principale;
  principale.setObjectName(QStringLiteral("Form1"));
  // Odd offsets and a size unlike the default make sure that the dialog's place can only come from
  // this window. No argument passes it to the restore call below.
  principale.setGeometry(area.left() + 10, area.top() + 20, 700, 500);
  PosizioneFinestre = 5;
  QDialog finestra;
  finestra.setObjectName(QStringLiteral("TFormAgganciata"));
  RipristinaGeometriaForm(finestra);
  EXPECT_EQ(finestra.size(), QSize(700, 500));
  EXPECT_EQ(finestra.pos(), QPoint(principale.x(), principale.y()));
}

TEST(GeometriaRegole, ZoomCountsOnlyWithinItsRange) {
  // The zoom counts from 51 to 599, and not at 100, where it would change nothing; the cases sit
  // on both sides of each limit.
  struct Caso {
    bool acceso;
    int percentuale;
    bool atteso;
  } casi[] = {{true, 50, false},  {true, 51, true},    {true, 100, false}, {true, 599, true},
              {true, 600, false}, {false, 120, false}, {true, 120, true}};
  for (const auto& caso : casi) {
    ZoomFinestreOk = caso.acceso;
    PercZoomFinestre = caso.percentuale;
    EXPECT_EQ(ZoomFormAttivo(), caso.atteso) << caso.percentuale;
  }
  ZoomFinestreOk = false;
}

TEST(GeometriaRegole, ScreenWidthIsAtMost1024) {
  const QScreen* schermo = QGuiApplication::primaryScreen();
  ASSERT_NE(schermo, nullptr);
  // Measured on the whole screen, not on the work area as the default sizes are.
  EXPECT_EQ(LarghezzaSchermoMax(), std::min(schermo->geometry().width(), 1024));
}

}  // namespace
}  // namespace qo
