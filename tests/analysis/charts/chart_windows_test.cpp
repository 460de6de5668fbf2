// The chart windows driven as a caller drives them: the chart data file written, the entry
// called, the window worked through the scripted port and read back through the chart view.

#include "analysis/charts/chart_windows.h"
#include "analysis/charts/chart_data.h"
#include "analysis/charts/chart_window.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "platform/chart_view.h"
#include "platform/file_io.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace qo {
namespace {

using platform::ContenutoEtichetteVista;
using platform::VistaGrafico;

// Drives the chart windows from their entry functions to the chart they show. A test writes the
// chart data file with ScriviDati, queues the file choices and answers it needs in porta(), then
// calls Apri, which registers a handler under the window's class name and runs the entry. Inside
// the handler the test works the controls and reads the result back from the view named Chart1.
// Label options live in globals that outlast a window, so one opening affects the next. The last
// test skips the windows and compares a directly built view with a stored image.
class FinestreGrafici : public test::AmbienteTest {
 protected:
  // Call this before Apri, because the window reads the file while it opens. A failed ASSERT_TRUE
  // here leaves only this helper; the test itself goes on.
  void ScriviDati(const QString& titolo, const std::vector<std::pair<QString, QString>>& coppie) {
    ASSERT_TRUE(ScriviFileDatiGrafico(PercorsoDGrafico(), titolo, coppie));
  }
  // Runs the entry with a handler that looks at the window and closes it.
  void Apri(const QString& classe, const std::function<void()>& entrata,
            const std::function<void(QDialog&, VistaGrafico&)>& guarda) {
    // The handler captures visto and guarda by reference, so the window has to be opened and
    // closed within entrata(). Another Apri for the same class replaces the handler.
    bool visto = false;
    porta().gestori[classe] = [&](QDialog& d) {
      visto = true;
      auto* vista = test::Controllo<VistaGrafico>(d, QStringLiteral("Chart1"));
      if (vista) guarda(d, *vista);
      // Closes the window even when the view was not found or an ASSERT inside guarda returned
      // early, since such an ASSERT leaves only the lambda.
      d.reject();
    };
    entrata();
    // Without this check a window that never opened would let the test pass, because none of the
    // expectations inside guarda would have run.
    EXPECT_TRUE(visto);
  }
  // Brings the box to the wanted state by a click, as a user would, so the clicked signal is sent
  // as well as toggled. A click flips the state, hence the comparison first: clicking a box that
  // is already right would undo it.
  static void Spunta(QDialog& d, const char* nome, bool valore) {
    auto* box = test::Controllo<QCheckBox>(d, QLatin1String(nome));
    if (box && box->isChecked() != valore) box->click();
  }
};

TEST_F(FinestreGrafici, EveryWindowHasItsCaptionAndControlsAndFitsTheScreen) {
  // The flag confronto marks the two comparison windows. They offer BitBtnAzzera and
  // BitBtnAggiungi where the others have BitBtnApri and BitBtnSalva, and they have no
  // CheckBoxColori.
  struct Caso {
    const char* classe;
    const char* caption;
    std::function<void()> entrata;
    bool confronto;
  };
  const Caso casi[] = {
      {"TFormGbar", "Grafico a barre", [] { MostraGraficoBarre(); }, false},
      {"TFormGcir", "Grafico circolare", [] { MostraGraficoCircolare(); }, false},
      {"TFormGlin", "Grafico Lineare", [] { MostraGraficoLineare(); }, false},
      {"TFormGorz", "Grafico orizzontale", [] { MostraGraficoOrizzontale(); }, false},
      {"TFormGvol", "Grafico Volumetrico", [] { MostraGraficoVolumetrico(); }, false},
      {"TFormGpun", "Grafico a Punti", [] { MostraGraficoPunti(); }, false},
      {"TFormGtot", "Grafico multi barre", [] { MostraGraficoMultiBarre(0); }, true},
      {"TFormGtli", "Grafico multi barre", [] { MostraGraficoMultiLinee(0); }, true},
  };
  ScriviDati(QStringLiteral("Titolo"), {{"A", "1"}, {"B", "2"}});
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.classe);
    Apri(QLatin1String(c.classe), c.entrata, [&](QDialog& d, VistaGrafico& vista) {
      // Only the end of the window title is compared, so text in front of the caption is accepted.
      EXPECT_TRUE(d.windowTitle().endsWith(QLatin1String(c.caption)))
          << d.windowTitle().toStdString();
      EXPECT_EQ(vista.Titolo(), QStringLiteral("Titolo"));
      EXPECT_FALSE(vista.Leggenda());
      const QStringList pulsanti =
          c.confronto ? QStringList{"BitBtnImmagine", "BitBtnAzzera", "BitBtnAggiungi",
                                    "BitBtnStampa", "BitBtnChiudi"}
                      : QStringList{"BitBtnImmagine", "BitBtnApri", "BitBtnSalva", "BitBtnStampa",
                                    "BitBtnChiudi"};
      for (const QString& p : pulsanti) test::Controllo<QAbstractButton>(d, p);
      EXPECT_EQ(d.findChild<QCheckBox*>(QStringLiteral("CheckBoxColori")) != nullptr, !c.confronto);
      EXPECT_EQ(test::DifettiAdattamento(d), QStringList());
      // The series are drawn: the background and the marks are pale, the series' colours are
      // saturated.
      const QImage immagine = vista.Immagine(QSize(500, 320));
      // Counts strongly coloured pixels by the gap between the highest and lowest channel: pure
      // red gives 255 - 0 = 255 and counts, while any grey gives 0. The limit of 150 out of 500 x
      // 320 = 160000 pixels is low, so it shows that a series was drawn, not that its shape is
      // right.
      int saturi = 0;
      for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x) {
          const QColor c = immagine.pixelColor(x, y);
          const int alto = std::max({c.red(), c.green(), c.blue()});
          const int basso = std::min({c.red(), c.green(), c.blue()});
          if (alto - basso > 100) ++saturi;
        }
      EXPECT_GT(saturi, 150);
    });
  }
}

TEST_F(FinestreGrafici, ABarChartWithANegativeValueDrawsPlainBars) {
  // The text abc is not a number: it becomes a point of value 0 and keeps its label, so no point
  // is lost. The negative value turns the gradient off for the whole series, and the second file,
  // with positive values only, has it on.
  ScriviDati(QStringLiteral("Saldi"), {{"Gen", "10"}, {"Feb", "-5"}, {"Mar", "abc"}});
  Apri(
      QStringLiteral("TFormGbar"), [] { MostraGraficoBarre(); },
      [](QDialog&, VistaGrafico& v) {
        ASSERT_EQ(v.Serie().size(), 1u);
        EXPECT_FALSE(v.Serie()[0].gradiente);
        EXPECT_EQ(v.EtichettePunti(0), QStringList({"Gen", "Feb", "Mar"}));
        EXPECT_EQ(v.ValoriPunti(0), std::vector<double>({10, -5, 0}));
        EXPECT_EQ(v.TestiEtichette(0), QStringList({"10", "-5", "0"}));
      });
  ScriviDati(QStringLiteral("Saldi"), {{"Gen", "10"}, {"Feb", "5"}});
  Apri(
      QStringLiteral("TFormGbar"), [] { MostraGraficoBarre(); },
      [](QDialog&, VistaGrafico& v) { EXPECT_TRUE(v.Serie()[0].gradiente); });
}

TEST_F(FinestreGrafici, AMissingFileKeepsTheDesignedTitleOfTheBarWindow) {
  // No data file is written before this opening, so there is no title to read. The window then
  // shows its own title instead of an empty one.
  Apri(
      QStringLiteral("TFormGbar"), [] { MostraGraficoBarre(); },
      [](QDialog&, VistaGrafico& v) {
        EXPECT_EQ(v.Titolo(), QStringLiteral("Analisi Dati"));
        EXPECT_TRUE(v.EtichettePunti(0).isEmpty());
      });
}

TEST_F(FinestreGrafici, ColoursFollowTheCycleOrAreAllRed) {
  ScriviDati(QStringLiteral("T"), {{"A", "1"}, {"B", "2"}});
  Apri(
      QStringLiteral("TFormGpun"), [] { MostraGraficoPunti(); },
      [&](QDialog& d, VistaGrafico& v) {
        // The cycle's position starts at 0: the first colour used is the list's second.
        EXPECT_EQ(v.Serie()[0].punti[0].colore, QColor(0, 255, 0));
        EXPECT_EQ(v.Serie()[0].punti[1].colore, QColor(0, 0, 255));
        // Clearing the box recolours the chart in the open window at once, with no new reading of
        // the file.
        Spunta(d, "CheckBoxColori", false);
        EXPECT_EQ(v.Serie()[0].punti[0].colore, QColor(255, 0, 0));
        EXPECT_EQ(v.Serie()[0].punti[1].colore, QColor(255, 0, 0));
      });
}

TEST_F(FinestreGrafici, LabelOptionsAreKeptAndAllClearReadsAsValue) {
  ScriviDati(QStringLiteral("T"), {{"A", "30"}, {"B", "10"}});
  // Both globals are set here because they keep whatever the last window left in them; without
  // this the result would depend on which tests ran before.
  GraficiEtichetteOk = true;
  GraficiOpzioni = 0;
  Apri(
      QStringLiteral("TFormGcir"), [] { MostraGraficoCircolare(); },
      [&](QDialog& d, VistaGrafico& v) {
        // The options value 0 has no box set, yet the window opens with the value box ticked.
        EXPECT_TRUE(test::Controllo<QCheckBox>(d, QStringLiteral("CheckBoxValore"))->isChecked());
        EXPECT_EQ(v.TestiEtichette(0), QStringList({"30", "10"}));
        Spunta(d, "CheckBoxTitolo", true);
        Spunta(d, "CheckBoxPerc", true);
        Spunta(d, "CheckBoxValore", false);
        // Percentages are shares of the series total: 30 + 10 = 40, so 30 is 75 % and 10 is 25 %.
        EXPECT_EQ(v.TestiEtichette(0), QStringList({"A 75 %", "B 25 %"}));
        Spunta(d, "CheckBoxValore", true);
        EXPECT_EQ(v.TestiEtichette(0), QStringList({"A 75 % 30", "B 25 % 10"}));
      });
  // The boxes are kept as a sum: 4 for the title, 1 for the percentage and 2 for the value make 7.
  EXPECT_EQ(GraficiOpzioni, 7);
  EXPECT_TRUE(GraficiEtichetteOk);

  Apri(
      QStringLiteral("TFormGcir"), [] { MostraGraficoCircolare(); },
      [&](QDialog& d, VistaGrafico& v) {
        EXPECT_TRUE(test::Controllo<QCheckBox>(d, QStringLiteral("CheckBoxTitolo"))->isChecked());
        // All three boxes were ticked on opening, restored from the 7 kept above. With the last
        // one cleared the labels disappear while the window stays open.
        Spunta(d, "CheckBoxTitolo", false);
        Spunta(d, "CheckBoxPerc", false);
        Spunta(d, "CheckBoxValore", false);
        EXPECT_TRUE(v.TestiEtichette(0).isEmpty());
      });
  // The 0 is stored as it is. It turns into "value" only at the next opening, as the following
  // block shows.
  EXPECT_EQ(GraficiOpzioni, 0);

  Apri(
      QStringLiteral("TFormGcir"), [] { MostraGraficoCircolare(); },
      [&](QDialog& d, VistaGrafico& v) {
        EXPECT_TRUE(test::Controllo<QCheckBox>(d, QStringLiteral("CheckBoxValore"))->isChecked());
        // "Etichette" clear hides the labels and the three boxes.
        Spunta(d, "CheckBoxEtichette", false);
        EXPECT_TRUE(v.TestiEtichette(0).isEmpty());
        // isVisibleTo asks whether the box would show if the dialog did, so the answer does not
        // depend on the dialog being on screen.
        EXPECT_FALSE(
            test::Controllo<QCheckBox>(d, QStringLiteral("CheckBoxPerc"))->isVisibleTo(&d));
      });
  EXPECT_FALSE(GraficiEtichetteOk);
  // Hiding the labels goes into GraficiEtichetteOk alone. The options hold 2, the value box that
  // was ticked when this window opened on 0, so the choice of contents survives the hiding.
  EXPECT_EQ(GraficiOpzioni, 2);
}

TEST_F(FinestreGrafici, MarkContentsForEveryCode) {
  EXPECT_EQ(ContenutoDaCodiceEtichette(0), ContenutoEtichetteVista::Nascoste);
  // With this total the value 1200 used below is 1200 / 1500 = 80 %.
  const double totale = 1500;
  // The codes are sums of 1 for the percentage, 2 for the value and 4 for the label, and the parts
  // appear in the order label, percentage, value. Code 3 is the exception: instead of percentage
  // and value it gives the percentage and the total, "80 % di 1.500". Code 7 adds the label but
  // shows the value 1.200, not the total.
  const std::pair<int, const char*> casi[] = {
      {1, "80 %"},      {2, "1.200"},      {3, "80 % di 1.500"},   {4, "Roma"},
      {5, "Roma 80 %"}, {6, "Roma 1.200"}, {7, "Roma 80 % 1.200"},
  };
  for (const auto& [codice, atteso] : casi) {
    SCOPED_TRACE(codice);
    EXPECT_EQ(platform::TestoEtichettaGrafico(ContenutoDaCodiceEtichette(codice),
                                              QStringLiteral("Roma"), 1200, totale),
              QString::fromUtf8(atteso));
  }
  // A total of 0 does no harm to a label that shows only the value. The decimal is kept here,
  // unlike in values read from the data file.
  EXPECT_EQ(platform::TestoEtichettaGrafico(ContenutoEtichetteVista::Valore, QString(), 1234.5, 0),
            QStringLiteral("1.234,5"));
}

TEST_F(FinestreGrafici, TheLineWindowTiesTheLineWidthTo3D) {
  ScriviDati(QStringLiteral("T"), {{"A", "1"}, {"B", "2"}});
  Apri(
      QStringLiteral("TFormGlin"), [] { MostraGraficoLineare(); },
      [&](QDialog& d, VistaGrafico& v) {
        // The line is 1 wide while the chart is in 3D and becomes 3 when the 3D box is cleared.
        EXPECT_EQ(v.Serie()[0].spessoreLinea, 1);
        Spunta(d, "CheckBox3D", false);
        EXPECT_EQ(v.Serie()[0].spessoreLinea, 3);
        EXPECT_FALSE(v.TreD());
      });
}

// --- Comparison windows --------------------------------------------------------------------

std::vector<std::pair<QString, QString>> Mesi(int quanti) {
  // Builds labels of the form month.year with values counting from 1. The remainder of i / 12
  // picks the month and the quotient the year: i = 12 gives Gen.2021 with value 13, and i = 29
  // gives Giu.2022 with value 30.
  static const char* nomi[] = {"Gen", "Feb", "Mar", "Apr", "Mag", "Giu",
                               "Lug", "Ago", "Set", "Ott", "Nov", "Dic"};
  std::vector<std::pair<QString, QString>> coppie;
  for (int i = 0; i < quanti; ++i)
    coppie.emplace_back(
        QString::fromLatin1(nomi[i % 12]) + QStringLiteral(".") + QString::number(2020 + i / 12),
        QString::number(i + 1));
  return coppie;
}

TEST_F(FinestreGrafici, BlocksOfNPointsBecomeSeriesAndTheLastIsPaddedWithStars) {
  // Thirty points in blocks of 12 give two full series and a third with 6 real points and 6
  // fillers. In each label the part before the dot names the point and the part after it names the
  // series.
  ScriviDati(QStringLiteral("Fatturato"), Mesi(30));
  Apri(
      QStringLiteral("TFormGtot"), [] { MostraGraficoMultiBarre(12); },
      [](QDialog&, VistaGrafico& v) {
        EXPECT_EQ(v.Titolo(), QStringLiteral("Fatturato"));
        EXPECT_EQ(v.NomiSerie(), QStringList({"2020", "2021", "2022"}));
        EXPECT_EQ(v.EtichettePunti(0).size(), 12);
        EXPECT_EQ(v.EtichettePunti(0).front(), QStringLiteral("Gen"));
        const QStringList ultima = v.EtichettePunti(2);
        ASSERT_EQ(ultima.size(), 12);
        EXPECT_EQ(ultima.mid(0, 6), QStringList({"Gen", "Feb", "Mar", "Apr", "Mag", "Giu"}));
        EXPECT_EQ(ultima.mid(6), QStringList(6, QStringLiteral("*")));
        // Index 5 is the last real point, Giu.2022 with value 30; index 6 is the first filler,
        // whose value is 0.
        EXPECT_EQ(v.ValoriPunti(2)[5], 30);
        EXPECT_EQ(v.ValoriPunti(2)[6], 0);
        // Each series in its own colour.
        EXPECT_NE(v.Serie()[0].colore, v.Serie()[1].colore);
      });
}

TEST_F(FinestreGrafici, ATitleOnlyFileGivesOneSeriesOfStars) {
  // With no pairs at all the window still builds one block, and its 4 points are all fillers.
  ScriviDati(QStringLiteral("Vuoto"), {});
  Apri(
      QStringLiteral("TFormGtli"), [] { MostraGraficoMultiLinee(4); },
      [](QDialog&, VistaGrafico& v) {
        ASSERT_EQ(v.Serie().size(), 1u);
        EXPECT_EQ(v.EtichettePunti(0), QStringList(4, QStringLiteral("*")));
      });
}

TEST_F(FinestreGrafici, SeriesNamesAreCutPerWindow) {
  // At 120 characters this name is longer than both limits: the line window cuts series names to
  // 10 characters and the bar window to 100. The 16-letter name is therefore cut in the first
  // window and whole in the second.
  const QString lungo = QString(120, QLatin1Char('x'));
  ScriviDati(QStringLiteral("T"),
             {{"A.ABCDEFGHIJKLMNOP", "1"}, {"B.C.D", "2"}, {"C." + lungo, "3"}});
  Apri(
      QStringLiteral("TFormGtli"), [] { MostraGraficoMultiLinee(1); },
      [&](QDialog&, VistaGrafico& v) {
        // The label is split at its first dot only: B.C.D gives the point B and the series C.D,
        // with the second dot kept in the name.
        EXPECT_EQ(v.NomiSerie(), QStringList({"ABCDEFGHIJ", "C.D", lungo.left(10)}));
        EXPECT_EQ(v.EtichettePunti(1), QStringList({"B"}));
      });
  Apri(
      QStringLiteral("TFormGtot"), [] { MostraGraficoMultiBarre(1); },
      [&](QDialog&, VistaGrafico& v) {
        EXPECT_EQ(v.NomiSerie(), QStringList({"ABCDEFGHIJKLMNOP", "C.D", lungo.left(100)}));
      });
}

TEST_F(FinestreGrafici, TheEleventhSeriesReplacesTheFirst) {
  std::vector<std::pair<QString, QString>> coppie;
  // With a block size of 1 each pair becomes a series of its own, so eleven pairs ask for eleven
  // series, one more than the chart holds.
  for (int i = 1; i <= 11; ++i)
    coppie.emplace_back(QStringLiteral("p.s%1").arg(i), QString::number(i));
  ScriviDati(QStringLiteral("T"), coppie);
  Apri(
      QStringLiteral("TFormGtot"), [] { MostraGraficoMultiBarre(1); },
      [](QDialog&, VistaGrafico& v) {
        const QStringList nomi = v.NomiSerie();
        ASSERT_EQ(nomi.size(), 10);
        // The eleventh series takes the first place with its name and its value 11. The count
        // stays at 10 and s10 is still last, so nothing has moved along.
        EXPECT_EQ(nomi.front(), QStringLiteral("s11"));
        EXPECT_EQ(v.ValoriPunti(0), std::vector<double>({11}));
        EXPECT_EQ(nomi.back(), QStringLiteral("s10"));
      });
}

TEST_F(FinestreGrafici, NegativeValuesMakeOnlyTheirSeriesPlain) {
  // Blocks of 2 make series x from the values 1 and 2, and series y from -1 and 2. Only y contains
  // a negative value, so the gradient is decided for each series and not for the chart.
  ScriviDati(QStringLiteral("T"), {{"a.x", "1"}, {"b.x", "2"}, {"a.y", "-1"}, {"b.y", "2"}});
  Apri(
      QStringLiteral("TFormGtot"), [] { MostraGraficoMultiBarre(2); },
      [](QDialog&, VistaGrafico& v) {
        ASSERT_EQ(v.Serie().size(), 2u);
        EXPECT_TRUE(v.Serie()[0].gradiente);
        EXPECT_FALSE(v.Serie()[1].gradiente);
      });
}

TEST_F(FinestreGrafici, AddAndResetInTheComparisonWindow) {
  const QString salvata = Percorso(QStringLiteral("anno2023.das"));
  // The labels of this saved file have no dot and so carry no series name; the added series is
  // named after the file's title instead.
  ASSERT_TRUE(
      ScriviFileDatiGrafico(salvata, QStringLiteral("Anno 2023"), {{"Gen", "5"}, {"Feb", "6"}}));
  ScriviDati(QStringLiteral("Anno 2024"), {{"Gen.2024", "7"}, {"Feb.2024", "8"}});
  // The name is chosen without the extension: "das" is added.
  porta().fileScelti.push_back(Percorso(QStringLiteral("anno2023")));
  Apri(
      QStringLiteral("TFormGtot"), [] { MostraGraficoMultiBarre(2); },
      [&](QDialog& d, VistaGrafico& v) {
        test::Clicca(d, QStringLiteral("BitBtnAggiungi"));
        EXPECT_EQ(v.NomiSerie(), QStringList({"2024", "Anno 2023"}));
        // Adding a series leaves the chart title alone: it still comes from the data file the
        // window opened with.
        EXPECT_EQ(v.Titolo(), QStringLiteral("Anno 2024"));
        EXPECT_EQ(v.EtichettePunti(1), QStringList({"Gen", "Feb"}));
        test::Clicca(d, QStringLiteral("BitBtnAzzera"));
        // The reset removes the series that came with the window as well as the added one, but not
        // the title.
        EXPECT_TRUE(v.Serie().empty());
        EXPECT_EQ(v.Titolo(), QStringLiteral("Anno 2024"));
      });
  EXPECT_EQ(porta().fileChiesti, QStringList({"Dati Analisi da confrontare"}));
}

// --- Files of the single windows -------------------------------------------------------------

TEST_F(FinestreGrafici, SaveAndOpenAnAnalysisWithTheDasExtension) {
  ScriviDati(QStringLiteral("Prima"), {{"A", "1"}});
  // The extension chosen here is replaced, not extended: the file is written as salvata.das.
  porta().fileScelti.push_back(Percorso(QStringLiteral("salvata.txt")));
  Apri(
      QStringLiteral("TFormGbar"), [] { MostraGraficoBarre(); },
      [](QDialog& d, VistaGrafico&) { test::Clicca(d, QStringLiteral("BitBtnSalva")); });
  QByteArray salvata;
  ASSERT_TRUE(platform::LeggiFileIntero(Percorso(QStringLiteral("salvata.das")), salvata));
  // The saved analysis has the same format as the chart data file: CrLf line ends, and the title
  // before the pairs.
  EXPECT_EQ(salvata, QByteArray("Prima\r\nA\r\n1\r\n"));

  // Saving over it asks first; "No" writes nothing.
  ScriviDati(QStringLiteral("Seconda"), {{"B", "2"}});
  porta().fileScelti.push_back(Percorso(QStringLiteral("salvata")));
  porta().Rispondi(2);
  Apri(
      QStringLiteral("TFormGbar"), [] { MostraGraficoBarre(); },
      [](QDialog& d, VistaGrafico&) { test::Clicca(d, QStringLiteral("BitBtnSalva")); });
  ASSERT_TRUE(platform::LeggiFileIntero(Percorso(QStringLiteral("salvata.das")), salvata));
  EXPECT_EQ(salvata, QByteArray("Prima\r\nA\r\n1\r\n"));

  // "Apri" copies it over the chart data file and shows it.
  porta().fileScelti.push_back(Percorso(QStringLiteral("salvata")));
  Apri(
      QStringLiteral("TFormGorz"), [] { MostraGraficoOrizzontale(); },
      [](QDialog& d, VistaGrafico& v) {
        // The chart data file still holds the second analysis here, since the refused save touched
        // neither file. The title change after the click is therefore due to BitBtnApri.
        EXPECT_EQ(v.Titolo(), QStringLiteral("Seconda"));
        test::Clicca(d, QStringLiteral("BitBtnApri"));
        EXPECT_EQ(v.Titolo(), QStringLiteral("Prima"));
        EXPECT_EQ(v.EtichettePunti(0), QStringList({"A"}));
      });
  QByteArray dati;
  ASSERT_TRUE(platform::LeggiFileIntero(PercorsoDGrafico(), dati));
  EXPECT_EQ(dati, QByteArray("Prima\r\nA\r\n1\r\n"));
  // Two saves and one opening make three requests, all with the same dialog caption.
  EXPECT_EQ(porta().fileChiesti, QStringList({"Dati Analisi Statistica", "Dati Analisi Statistica",
                                              "Dati Analisi Statistica"}));
}

TEST_F(FinestreGrafici, AnAnalysisThatCannotBeReadIsReportedAndTheChartStays) {
  ScriviDati(QStringLiteral("Attuale"), {{"A", "1"}});
  // This file is never created, so the choice succeeds but the reading fails.
  porta().fileScelti.push_back(Percorso(QStringLiteral("manca.das")));
  Apri(
      QStringLiteral("TFormGvol"), [] { MostraGraficoVolumetrico(); },
      [](QDialog& d, VistaGrafico& v) {
        test::Clicca(d, QStringLiteral("BitBtnApri"));
        EXPECT_EQ(v.Titolo(), QStringLiteral("Attuale"));
      });
  // Exactly one message is expected, and it has to name the file so that the user knows which one
  // failed.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("manca.das")));
}

TEST_F(FinestreGrafici, TheImageIsARealBitmap) {
  ScriviDati(QStringLiteral("T"), {{"A", "1"}, {"B", "3"}});
  // The chosen extension png is replaced by bmp, which is the name read back below.
  porta().fileScelti.push_back(Percorso(QStringLiteral("grafico.png")));
  Apri(
      QStringLiteral("TFormGbar"), [] { MostraGraficoBarre(); },
      [](QDialog& d, VistaGrafico&) { test::Clicca(d, QStringLiteral("BitBtnImmagine")); });
  QByteArray byte;
  ASSERT_TRUE(platform::LeggiFileIntero(Percorso(QStringLiteral("grafico.bmp")), byte));
  // The first two bytes of a bitmap file are BM. Checking them and then decoding the data shows
  // that the content is a bitmap, not just the file name.
  EXPECT_TRUE(byte.startsWith("BM"));
  QImage immagine;
  ASSERT_TRUE(immagine.loadFromData(byte, "BMP"));
  EXPECT_GT(immagine.width(), 100);
  EXPECT_EQ(porta().fileChiesti, QStringList({"Immagine Analisi Statistica"}));
}

TEST_F(FinestreGrafici, PrintingGoesToTheChosenPrinterInLandscape) {
  ScriviDati(QStringLiteral("T"), {{"A", "1"}, {"B", "3"}});
  const QString pdf = Percorso(QStringLiteral("grafico.pdf"));
  bool orizzontale = false;
  // This second handler runs while the one set by Apri is still working, because the click on
  // BitBtnStampa opens the print dialog from inside the chart window. The cast relies on the
  // dialog of this name being a QPrintDialog.
  porta().gestori[QStringLiteral("PrintDialog1")] = [&](QDialog& d) {
    auto& dialogo = static_cast<QPrintDialog&>(d);
    // The orientation is read before anything is changed, so it is the one the window itself has
    // prepared.
    orizzontale = dialogo.printer()->pageLayout().orientation() == QPageLayout::Landscape;
    // Output goes to a PDF file, so the test needs no real printer and has something to read back.
    // It must be set before done(), since the window prints once the dialog is accepted.
    dialogo.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialogo.printer()->setOutputFileName(pdf);
    d.done(QDialog::Accepted);
  };
  Apri(
      QStringLiteral("TFormGlin"), [] { MostraGraficoLineare(); },
      [](QDialog& d, VistaGrafico&) { test::Clicca(d, QStringLiteral("BitBtnStampa")); });
  EXPECT_TRUE(orizzontale);
  QByteArray byte;
  ASSERT_TRUE(platform::LeggiFileIntero(pdf, byte));
  EXPECT_TRUE(byte.startsWith("%PDF"));
}

// --- Rendering against a golden image ---------------------------------------------------------

// How far a rendering may stray from the golden image: a pixel counts as different when a
// channel differs by more than 48 of 255 (anti-aliased edges and text hinting move by less),
// and at most 2 % of the pixels may differ (the texts of title, axes and marks cover about 4 %
// of the image: a font of another metric shifts part of them, a missing bar or a wrong colour
// changes far more).
TEST_F(FinestreGrafici, ABarChartRendersAsTheGoldenImage) {
  // The view is built directly, with no window and no data file, so font, colours and values are
  // all fixed here and the picture depends on nothing else.
  VistaGrafico vista(platform::TipoSerieGrafico::Barre);
  // A font that the installation always has, so that the texts come out the same everywhere.
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSizeF(9);
  vista.setFont(font);
  vista.ImpostaTitolo(QStringLiteral("Vendite per mese"));
  platform::SerieGrafico s;
  s.nome = QStringLiteral("Vendite");
  s.stile = ContenutoEtichetteVista::Valore;
  const QColor colori[] = {QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 255, 0),
                           QColor(128, 128, 255)};
  const char* etichette[] = {"Gen", "Feb", "Mar", "Apr"};
  const double valori[] = {120, 80, 200, 150};
  for (int i = 0; i < 4; ++i)
    s.punti.push_back({QLatin1String(etichette[i]), valori[i], colori[i]});
  vista.ImpostaSerie({s});
  EXPECT_EQ(vista.TestiEtichette(0), QStringList({"120", "80", "200", "150"}));
  const QImage immagine = vista.Immagine(QSize(640, 400));

  const QString golden = test::PercorsoFixture(QStringLiteral("analysis/bar_chart.png"));
  // Only the presence of the variable counts, not its value. When it is set, the new rendering
  // overwrites the golden image before the comparison, so the run compares the picture with
  // itself; look at the new image before keeping it.
  if (qEnvironmentVariableIsSet("QO_RIGENERA_GOLDEN")) immagine.save(golden, "PNG");
  QImage atteso(golden);
  ASSERT_FALSE(atteso.isNull()) << "golden image missing: " << golden.toStdString();
  atteso = atteso.convertToFormat(QImage::Format_RGB32);
  // The sizes must match before the loops start, because the golden image's coordinates are also
  // used to read the rendering.
  ASSERT_EQ(atteso.size(), immagine.size());
  qint64 diversi = 0;
  for (int y = 0; y < atteso.height(); ++y)
    for (int x = 0; x < atteso.width(); ++x) {
      const QRgb a = atteso.pixel(x, y);
      const QRgb b = immagine.pixel(x, y);
      // One channel over the limit is enough. A green of 255 against 200 differs by 55 and counts
      // even when red and blue are equal.
      if (std::abs(qRed(a) - qRed(b)) > 48 || std::abs(qGreen(a) - qGreen(b)) > 48 ||
          std::abs(qBlue(a) - qBlue(b)) > 48)
        ++diversi;
    }
  // For 640 x 400 the total is 256000 pixels, so up to 5120 may differ. Multiplying both sides
  // keeps the 2 % test in whole numbers: 5120 * 100 = 256000 * 2.
  const qint64 totale = qint64(atteso.width()) * atteso.height();
  EXPECT_LE(diversi * 100, totale * 2) << diversi << " of " << totale << " pixels differ";
}

}  // namespace
}  // namespace qo
