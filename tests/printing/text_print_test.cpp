// The text print of grids: line width, cell alignment, column widths fitted to the line, rule
// and separator lines, long cells split over extra lines, the kind remembered per report and
// the preview window the text is shown in.

#include "printing/text/text_print.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "grid_fixture.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "platform/rtf_codec.h"
#include "printing/text/text_preview_window.h"
#include "support/test_environment.h"
#include "support/text_print_settings.h"
#include "support/ui_helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

// Checks the text print from its small helpers up to the windows it opens. Layout tests build a
// grid, turn it into a table and pass it to AnteprimaGrigliaColonne, which leaves lines, column
// widths and status text in the shared StatoTesto. They call AzzeraAnteprimaTesto first, so that
// nothing written earlier is counted. Window tests register handlers in porta().gestori before the
// call that opens the window, and the handlers read the window and close it.
class StampaTestoTest : public test::AmbienteTest {
 protected:
  // The base set-up runs first, then the sheet settings, which a test may still override, for
  // instance with a narrower sheet.
  void SetUp() override {
    AmbienteTest::SetUp();
    test::ImpostaStampaTestoA4Verticale();
  }
  static std::unique_ptr<platform::Griglia> Griglia(const std::vector<QStringList>& righe) {
    return test::Griglia(righe);
  }
  // The lines written, without their trailing blanks.
  static QStringList Righe() {
    QStringList righe;
    // Cells are padded to their column width, so lines end in blanks that would clutter the
    // expected texts. Each line is a copy: StatoTesto keeps its padding.
    for (QString r : StatoTesto.righe) {
      while (r.endsWith(u' ')) r.chop(1);
      righe << r;
    }
    return righe;
  }
};

TEST(StampaTesto, CaratteriPerRigaEAllineamento) {
  EXPECT_EQ(CaratteriPerRiga(210, 9), 100);
  EXPECT_EQ(CaratteriPerRiga(297, 9), 142);
  // Columns 0, 1 and 2 each belong to one set. The last flag decides whether all three sets count
  // or only the first.
  const InsiemeColonne a = Colonne({0});
  const InsiemeColonne b = Colonne({1});
  const InsiemeColonne c = Colonne({2});
  struct Caso {
    const char* nome;
    const char* cella;
    int larghezza;
    int colonna;
    bool modoTipo;
    const char* atteso;
  };
  // A cell is trimmed before it is aligned: " 12 " in 5 places becomes three blanks and "12".
  // Centring "ab" in 5 leaves 3 blanks, 1 on the left and 2 on the right. A text too long keeps
  // its first characters even in a right-aligned column.
  const Caso casi[] = {
      {"tipo: B a destra", " 12 ", 5, 1, true, "   12"},
      {"tipo: C centrata, meno spazi a sinistra", "ab", 5, 2, true, " ab  "},
      {"tipo: altre a sinistra", "ab", 4, 0, true, "ab  "},
      {"senza tipo: A a sinistra", "ab", 4, 0, false, "ab  "},
      {"senza tipo: altre a destra", "ab", 4, 2, false, "  ab"},
      {"tagliata alla larghezza", "abcdef", 3, 1, true, "abc"},
      {"colonna oltre 255 in nessun insieme", "ab", 4, 300, true, "ab  "},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    EXPECT_EQ(
        AllineaCella(QString::fromLatin1(k.cella), k.larghezza, k.colonna, a, b, c, k.modoTipo),
        QString::fromLatin1(k.atteso));
  }
}

// Each report has one character, counted from 1. A blank, a missing character or an S in either
// case means the tabular kind; N and X do not.
TEST(StampaTesto, SceltaDelTipoPerNumeroDiStampa) {
  EXPECT_TRUE(ModoStampaTabellare(QString(), 3));
  EXPECT_TRUE(ModoStampaTabellare(QStringLiteral("N s"), 2));
  EXPECT_TRUE(ModoStampaTabellare(QStringLiteral("N s"), 3));
  EXPECT_FALSE(ModoStampaTabellare(QStringLiteral("N s"), 1));
  EXPECT_FALSE(ModoStampaTabellare(QStringLiteral("SSX"), 3));
  // Setting report 4 in a one-character string fills places 2 and 3 with S, the kind a missing
  // character stands for, so those reports do not change.
  EXPECT_EQ(ConModoStampa(QStringLiteral("N"), 4, false), QStringLiteral("NSSN"));
  EXPECT_EQ(ConModoStampa(QStringLiteral("NNNN"), 2, true), QStringLiteral("NSNN"));
}

// A grid as the text print's table: its columns and rows 0..ultimaRiga (every row for -1 or
// a row beyond the grid); a cell beyond the end of a table's row, or outside it, is blank.
TEST_F(StampaTestoTest, LaTabellaDiUnaGrigliaHaLeRigheFinoAllUltimaChiesta) {
  auto g = Griglia({{QStringLiteral("A"), QStringLiteral("B")},
                    {QStringLiteral("a1"), QStringLiteral("b1")},
                    {QStringLiteral("a2"), QStringLiteral("b2")}});
  const TabellaTesto tutta = TabellaDaGriglia(*g);
  EXPECT_EQ(tutta.colonne, 2);
  ASSERT_EQ(tutta.NumeroRighe(), 3);
  EXPECT_EQ(tutta.Cella(0, 0), QStringLiteral("A"));
  EXPECT_EQ(tutta.Cella(1, 2), QStringLiteral("b2"));
  // The argument is the index of the last row, not a count: 1 gives rows 0 and 1.
  EXPECT_EQ(TabellaDaGriglia(*g, 1).NumeroRighe(), 2);
  EXPECT_EQ(TabellaDaGriglia(*g, 9).NumeroRighe(), 3);
  TabellaTesto corta;
  corta.colonne = 2;
  corta.righe = {{QStringLiteral("A"), QStringLiteral("B")}, {QStringLiteral("x")}};
  // A short row, a row past the end and a negative column all give an empty text, so callers may
  // ask for cells without checking the bounds.
  EXPECT_EQ(corta.Cella(1, 1), QString());
  EXPECT_EQ(corta.Cella(0, 5), QString());
  EXPECT_EQ(corta.Cella(-1, 0), QString());
}

TEST_F(StampaTestoTest, LaColonnaPiuLargaVieneRistrettaDellEccesso) {
  // A sheet of 216 mm gives 103 characters: 100 after the three separators.
  AnteprimaLarghezzaVerticale = 216;
  // The texts need 60 + 30 + 30 = 120 characters, and 100 are available. The excess of 20 is taken
  // wholly from the widest column, which drops to 40.
  auto g = Griglia({{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")},
                    {QString(60, u'a'), QString(30, u'b'), QString(30, u'c')}});
  AzzeraAnteprimaTesto();
  AnteprimaGrigliaColonne(TabellaDaGriglia(*g), 0, -1, 0, -1, 0, {}, {}, {}, true,
                          QStringLiteral("SSS"));
  EXPECT_EQ(StatoTesto.larghezze[0], 40);
  EXPECT_EQ(StatoTesto.larghezze[1], 30);
  EXPECT_EQ(StatoTesto.larghezze[2], 30);
  // The closing rule is one leading character plus each column's width with its separator, 104 in
  // all.
  EXPECT_EQ(StatoTesto.rigaChiusura.size(), 1 + 41 + 31 + 31);
  // The status gives the width before narrowing, 120 plus 3 separators, against the 103 that fit.
  EXPECT_EQ(StatoTesto.stato,
            QStringLiteral("Larghezza stampa car. 123 / 103 (Attenzione st. troppo larga)"));
  EXPECT_TRUE(StatoTesto.statoRosso);
}

TEST_F(StampaTestoTest, RigaSeparatriceERigheDiRegola) {
  AnteprimaRigaVerticaleOk = true;
  AnteprimaRigaOrizzontaleOk = true;
  std::vector<QStringList> righe = {{QStringLiteral("A"), QStringLiteral("B")}};
  for (int r = 1; r <= 9; ++r)
    righe.push_back({QStringLiteral("a%1").arg(r), QStringLiteral("b%1").arg(r)});
  auto g = Griglia(righe);
  AzzeraAnteprimaTesto();
  // With 2 as the row argument, rows 1 and 2 get bars and a rule beneath them, dashes between the
  // two and underscores after the second. Rows 3 to 9 follow with blanks as separators and no
  // rules.
  AnteprimaGrigliaColonne(TabellaDaGriglia(*g), 0, -1, 0, -1, 2, Colonne({0, 1}), {}, {}, false,
                          QStringLiteral("SS"));
  QStringList attese = {QStringLiteral("_______"), QStringLiteral(" |A |B |"),
                        QStringLiteral("_______"), QStringLiteral(" |a1|b1|"),
                        QStringLiteral("-------"), QStringLiteral(" |a2|b2|"),
                        QStringLiteral("_______")};
  for (int r = 3; r <= 9; ++r) attese << QStringLiteral("  a%1 b%1").arg(r);
  EXPECT_EQ(Righe(), attese);
  // Two columns of 2 characters, each with its separator, make 6, written with two digits. The
  // rules are 7 long because of the leading character.
  EXPECT_EQ(StatoTesto.stato, QStringLiteral("Larghezza stampa car. 06 / 100"));
  EXPECT_FALSE(StatoTesto.statoRosso);
}

TEST_F(StampaTestoTest, CellaLungaDivisaSuDueRigheAggiuntive) {
  // 46 mm give 21 characters, 20 after the separator.
  AnteprimaLarghezzaVerticale = 46;
  // Two additional lines allow the cell three lines in all.
  AnteprimaRigheAggiuntive = 2;
  auto g =
      Griglia({{QStringLiteral("T")},
               {QStringLiteral("alfa beta gamma delta epsilon zeta eta theta iota kappa lambda")}});
  AzzeraAnteprimaTesto();
  AnteprimaGrigliaColonne(TabellaDaGriglia(*g), 0, -1, 0, -1, 0, {}, {}, {}, true,
                          QStringLiteral("S"));
  EXPECT_EQ(StatoTesto.larghezze[0], 20);
  const QString regola(22, u'_');
  // Lines break at the last blank within the 20 characters. "eta theta iota kappa" is exactly 20
  // long, yet the break falls before "kappa". The three lines are then used up, so "kappa lambda"
  // is not printed.
  EXPECT_EQ(Righe(),
            (QStringList{regola, QStringLiteral("  T"), regola, QStringLiteral("  alfa beta gamma"),
                         QStringLiteral("  delta epsilon zeta"), QStringLiteral("  eta theta iota"),
                         regola}));
  EXPECT_TRUE(StatoTesto.stato.endsWith(QStringLiteral(" (Dati divisi su più righe)")));
}

TEST_F(StampaTestoTest, MascheraVuotaStampaLePrimeQuindiciColonneEPassaAlTesto) {
  QStringList titoli;
  QStringList valori;
  // Twenty columns, five more than an empty mask selects, so that the cut after C14 shows.
  for (int k = 0; k < 20; ++k) {
    titoli << QStringLiteral("C%1").arg(k);
    valori << QStringLiteral("v%1").arg(k);
  }
  auto g = Griglia({titoli, valori});
  StampaTabellareScelte = QStringLiteral("SSSSS");  // report 5 in the graphic kind
  QString testoMostrato;
  // The graphic print's window: " Prossima stampa " set to "Testo -> Word" closes it.
  porta().gestori[QStringLiteral("FormAntStGrf")] = [](QDialog& d) {
    Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup_TpSt"))->ImpostaItemIndex(0);
    Clicca(d, QStringLiteral("BitBtn_Chiudi"));
  };
  porta().gestori[QStringLiteral("FormAnteprimaSt")] = [&](QDialog& d) {
    // The text is copied while the window is open and checked after StampaTesto returns. If the
    // window never opened, the string would stay empty and the checks below would fail.
    testoMostrato = Controllo<QTextEdit>(d, QStringLiteral("Editor"))->toPlainText();
    EXPECT_FALSE(Controllo<QWidget>(d, QStringLiteral("BitBtn_Parametri"))->isHidden());
    EXPECT_TRUE(Controllo<QWidget>(d, QStringLiteral("BitBtn_Salva"))->isHidden());
    Clicca(d, QStringLiteral("BitBtn_Esci"));
  };
  // The mask is passed as a variable because StampaTesto writes the choice back: three blanks
  // return as fifteen S.
  QString maschera = QStringLiteral("   ");
  StampaTesto(TabellaDaGriglia(*g), 5, 0, -1, 0, -1, 0, {}, {}, {}, true, maschera,
              QStringLiteral("Prova stampa"), QStringLiteral("Nota uno|Nota due"));
  EXPECT_EQ(maschera, QStringLiteral("SSSSSSSSSSSSSSS"));
  // The graphic print handed over to the text print: the report now keeps the text kind.
  EXPECT_EQ(StampaTabellareScelte, QStringLiteral("SSSSN"));
  EXPECT_TRUE(testoMostrato.contains(QStringLiteral("Prova stampa")));
  EXPECT_TRUE(testoMostrato.contains(QStringLiteral("C14")));
  EXPECT_FALSE(testoMostrato.contains(QStringLiteral("C15")));
  EXPECT_TRUE(testoMostrato.contains(QStringLiteral("Nota due")));
  // Both note files are gone.
  EXPECT_FALSE(QFileInfo::exists(PercorsoNoteStGraf(u'2')));
}

// Every line gets a leading blank. Here the separator is also put in front of "a|b", which
// contains it, but not in front of "c", and an empty line is just the blank.
TEST_F(StampaTestoTest, RigaCheIniziaConIlSeparatore) {
  AzzeraAnteprimaTesto();
  StatoTesto.separatore = u'|';
  ScriviRigaAnteprima(QStringLiteral("a|b"));
  ScriviRigaAnteprima(QStringLiteral("c"));
  ScriviRigaAnteprima();
  EXPECT_EQ(StatoTesto.righe,
            (QStringList{QStringLiteral(" |a|b"), QStringLiteral(" c"), QStringLiteral(" ")}));
}

TEST_F(StampaTestoTest, CampiDiUnaSchedaConITitoli) {
  auto g = Griglia({{QStringLiteral("1"), QStringLiteral("Codice"), QStringLiteral("A01")}});
  CopiaGrigliaCampiAnteprima(TabellaDaGriglia(*g));
  // The reference stays on the one shared preview grid, so it also shows the result of the second
  // copy below.
  const platform::Griglia& a = GrigliaAnteprima();
  // Copying the fields of a record adds a title row above, which moves the data from row 0 to row
  // 1. The plain copy further down replaces this content and adds no titles.
  ASSERT_EQ(a.rowCount(), 2);
  EXPECT_EQ(a.Cella(1, 0), QStringLiteral("Nome Campo"));
  EXPECT_EQ(a.Cella(2, 1), QStringLiteral("A01"));
  CopiaGrigliaAnteprima(TabellaDaGriglia(*g));
  EXPECT_EQ(a.rowCount(), 1);
  EXPECT_EQ(a.Cella(1, 0), QStringLiteral("Codice"));
}

TEST_F(StampaTestoTest, TestiInformativiCaricatiUnaVolta) {
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("Titolo\n(Locale)\nTesto informativo"));
  // The file is saved under the form name with "q_" in front, while the loader is given the name
  // without it.
  const QString file = PercorsoHelpRtf(QStringLiteral("q_FormProva"), 3);
  // The help folder may not exist yet, and saving the file does not have to create it.
  QDir().mkpath(QFileInfo(file).path());
  ASSERT_TRUE(platform::SalvaFileRtf(file, doc));
  QTextEdit casella;
  CaricaInfoRtf(&casella, true, QStringLiteral("FormProva"), 3);
  EXPECT_TRUE(casella.toPlainText().contains(QStringLiteral("Testo informativo")));
  EXPECT_EQ(casella.palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xE1));
  // The same number again: nothing happens.
  casella.clear();
  CaricaInfoRtf(&casella, true, QStringLiteral("FormProva"), 3);
  EXPECT_TRUE(casella.toPlainText().isEmpty());
  // A negative number loads the last file again; a missing one leaves the box empty.
  CaricaInfoRtf(&casella, true, QStringLiteral("FormProva"), -1);
  EXPECT_TRUE(casella.toPlainText().contains(QStringLiteral("Testo informativo")));
  // The box still holds the text of the previous load, so finding it empty shows that the failed
  // load cleared it.
  CaricaInfoRtf(&casella, true, QStringLiteral("FormProva"), 4);
  EXPECT_TRUE(casella.toPlainText().isEmpty());
}

// Opening a missing file shows "Help" in a read-only editor with the save, parameters and page
// view buttons hidden. The file must exist once the window has closed, even though nothing was
// saved from it.
TEST_F(StampaTestoTest, EditorDiUnFileMancanteLoCreaConHelp) {
  const QString file = Percorso(QStringLiteral("aiuto.txt"));
  porta().gestori[QStringLiteral("FormAnteprimaSt")] = [](QDialog& d) {
    auto* editor = Controllo<QTextEdit>(d, QStringLiteral("Editor"));
    EXPECT_EQ(editor->toPlainText().trimmed(), QStringLiteral("Help"));
    EXPECT_TRUE(editor->isReadOnly());
    EXPECT_TRUE(Controllo<QWidget>(d, QStringLiteral("BitBtn_Salva"))->isHidden());
    EXPECT_TRUE(Controllo<QWidget>(d, QStringLiteral("BitBtn_Parametri"))->isHidden());
    EXPECT_TRUE(Controllo<QWidget>(d, QStringLiteral("BitBtn_VisPag"))->isHidden());
    Clicca(d, QStringLiteral("BitBtn_Esci"));
  };
  ApriEditorTesto(QStringLiteral("Help campo: Codice"), file, false, false, false);
  EXPECT_TRUE(QFileInfo::exists(file));
}

}  // namespace
}  // namespace qo
