// The visual catalogue of the selected elements: its layout worked out by hand, the texts of
// a cell, the parameters file, the paging, the print of the whole selection and the click
// that picks an element, opened on the standard registries of a fresh data folder.

#include "../standard_registries_fixture.h"
#include "foundation/files/paths.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/windows/catalogue_layout.h"
#include "registry/windows/catalogue_window.h"
#include "registry/windows/selection_list.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <map>

namespace qo::test {
namespace {

TEST(LayoutCatalogoTest, SchermoCalcolatoAMano) {
  struct Caso {
    const char* nome;
    int client, colonne, righeBox, conteggio, altezzaW;
    int w, passoO, h, l, righe, passoV, larghezzaPagina;
  };
  // 1000: usable 979, w = 979 div 4 - 4 = 240, pitch = Trunc(19 / 3) + 240 - 1 = 245,
  // h = 180, l = Round(14,14) = 14, rows Round(10 / 4 + 0,49) = 3, pitch Round(213,6) = 214.
  // One column: usable 479, w = 475, pitch = w - 1; rows Round(3 + 0,49) = 3 cut to the box 2.
  // Rows box 0: as many as needed, Round(10 / 4 + 0,49) = 3.
  const Caso casi[] = {
      {"quattro_colonne", 1000, 4, 3, 10, 14, 240, 245, 180, 14, 3, 214, 982},
      {"una_colonna", 500, 1, 2, 3, 14, 475, 474, 356, 14, 2, 390, 482},
      {"righe_tutte", 1000, 4, 0, 10, 20, 240, 245, 180, 20, 3, 228, 982},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const LayoutCatalogo l =
        LayoutSchermoCatalogo(c.client, c.colonne, c.righeBox, c.conteggio, c.altezzaW);
    EXPECT_EQ(l.larghezza, c.w);
    EXPECT_EQ(l.passoOrizzontale, c.passoO);
    EXPECT_EQ(l.altezzaImmagine, c.h);
    EXPECT_EQ(l.altezzaRiga, c.l);
    EXPECT_EQ(l.righe, c.righe);
    EXPECT_EQ(l.passoVerticale, c.passoV);
    EXPECT_EQ(l.larghezzaPagina, c.larghezzaPagina);
    EXPECT_EQ(l.altezzaPagina, c.passoV * c.righe);
    EXPECT_EQ(l.sinistra, 1);
    EXPECT_EQ(l.alto, 1);
  }
}

TEST(LayoutCatalogoTest, StampaCalcolataAMano) {
  // Page 2000 x 3000: top margin 120, usable height 2760; left margin 100, usable width 1800;
  // 5 columns: w = 360 - 3 = 357, pitch = 357 + Round(15 / 4) = 361 (3,75 -> 4); h = Round
  // (267,75) = 268; l = Round(30 x 1,1) = 33; rows Trunc(2760 / 347,2) = 7; pitch Round(
  // 2760 / 7) = 394.
  const LayoutCatalogo l = LayoutStampaCatalogo(2000, 3000, 5, 30);
  EXPECT_EQ(l.alto, 120);
  EXPECT_EQ(l.sinistra, 100);
  EXPECT_EQ(l.larghezza, 357);
  EXPECT_EQ(l.passoOrizzontale, 361);
  EXPECT_EQ(l.altezzaImmagine, 268);
  EXPECT_EQ(l.altezzaRiga, 33);
  EXPECT_EQ(l.righe, 7);
  EXPECT_EQ(l.passoVerticale, 394);
  // The seventh of seven cells: the second row's second column.
  EXPECT_EQ(PosizioneCellaCatalogo(l, 5), QPoint(100 + 4 * 361, 120));
  EXPECT_EQ(PosizioneCellaCatalogo(l, 7), QPoint(100 + 361, 120 + 394));
  // A cell taller than the page still prints, one row a page.
  EXPECT_EQ(LayoutStampaCatalogo(400, 100, 1, 30).righe, 1);
}

TEST(LayoutCatalogoTest, Paginazione) {
  // Ten elements, 4 columns, 2 rows: 1-8, then 9-10 with "next" off.
  EXPECT_FALSE(PaginaPrecedenteAttiva(0));
  EXPECT_TRUE(PaginaSuccessivaAttiva(0, 4, 2, 10));
  EXPECT_EQ(PrimoPaginaSuccessiva(0, 4, 2, 10), 8);
  EXPECT_FALSE(PaginaSuccessivaAttiva(8, 4, 2, 10));
  EXPECT_TRUE(PaginaPrecedenteAttiva(8));
  EXPECT_EQ(PrimoPaginaPrecedente(8, 4, 2), 0);
  EXPECT_EQ(PrimoPaginaPrecedente(3, 4, 2), 0);
  // Past the count: the last columns' worth.
  EXPECT_EQ(PrimoPaginaSuccessiva(8, 4, 2, 10), 6);
  EXPECT_EQ(PrimoPaginaSuccessiva(0, 4, 2, 2), 0);
  // 1,200 counted with 4 x 3: the page from 1,188 ends with the 1,200th and is the last.
  EXPECT_TRUE(PaginaSuccessivaAttiva(1176, 4, 3, 1200));
  EXPECT_FALSE(PaginaSuccessivaAttiva(1188, 4, 3, 1200));
}

TEST(LayoutCatalogoTest, RettangoloDellaFoto) {
  struct Caso {
    const char* nome;
    int fw, fh;
    bool stampa;
    QRect atteso;
  };
  // Cell at (10, 20), w 200, h 150.
  const Caso casi[] = {
      // Twice the cell: halved, filling it; 3 pixels shorter on screen.
      {"doppia_schermo", 400, 300, false, QRect(11, 21, 200, 147)},
      {"doppia_stampa", 400, 300, true, QRect(11, 21, 200, 150)},
      // Small and wide: enlarged twice to the cell's width, centred in its height.
      {"piccola_larga", 100, 50, true, QRect(11, 46, 200, 100)},
      // Small and tall: enlarged 5 times to the height, centred in the width.
      {"piccola_alta", 20, 30, true, QRect(61, 21, 100, 150)},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(RettangoloFotoCatalogo(10, 20, 200, 150, c.fw, c.fh, c.stampa), c.atteso);
  }
}

TEST(LayoutCatalogoTest, TestoTroppoLargoRimpicciolitoFinoACinque) {
  const QFont f(QStringLiteral("Arial"), 8);
  EXPECT_EQ(DimensioneTestoCatalogo(f, nullptr, QStringLiteral("A"), 200, 8), 8);
  EXPECT_EQ(DimensioneTestoCatalogo(f, nullptr, QString(200, QLatin1Char('W')), 20, 8), 5);
}

class CatalogoTest : public RegistriStandardTest {
 protected:
  // n articles with codes A1..An, all selected, the first the current one.
  static void Articoli(int n) {
    RecArchivio* a = ArchivioArticoli;
    for (int i = 1; i <= n; ++i) {
      const QByteArray codice = "A" + QByteArray::number(i);
      Aggiungi(a, {{1, codice.constData()}, {3, "Vite"}});
    }
    Ricarica(a);
    ImpostaSelezioneTutti(a->PE, true);
    a->PElemtr = a->PE;
  }

  static ELEM* Elemento(RecArchivio* a, int indice) {
    ELEM* e = a->PE;
    for (int i = 0; i < indice && e != nullptr; ++i) e = e->Psucc;
    return e;
  }
};

TEST_F(CatalogoTest, TestiDellaCellaArticoli) {
  RecArchivio* a = ArchivioArticoli;
  Aggiungi(a, {{1, "A1"}, {2, "800"}, {3, "Vite"}, {6, "1,50"}, {7, "1,20"}});
  Aggiungi(a, {{3, "Dado"}, {7, "2,00"}});
  Ricarica(a);
  SceltaDatiCatalogo dati{true, true, true, true, false, false, false, false};
  TestiCellaCatalogo t = TestiCatalogo(a, a->PE, dati);
  EXPECT_EQ(t.riga1, QStringLiteral("A1  - 800  - E  1,50"));
  EXPECT_EQ(t.riga2, QStringLiteral("Vite"));
  EXPECT_EQ(t.grande1, QStringLiteral("A1"));
  EXPECT_EQ(t.grande2, QStringLiteral("Vite"));
  dati[4] = true;
  dati[2] = false;
  t = TestiCatalogo(a, a->PE, dati);
  EXPECT_EQ(t.riga1, QStringLiteral("A1  - 800  - E  1,50 /  1,20"));
  EXPECT_TRUE(t.riga2.isEmpty());
  // No code, no bar code, no price 1: only the second price after its separator.
  t = TestiCatalogo(a, a->PE->Psucc, dati);
  EXPECT_EQ(t.riga1, QStringLiteral(" /  2,00"));
}

TEST_F(CatalogoTest, TestiDellaCellaAltriArchivi) {
  RecArchivio* a = ArchivioClienti;
  ASSERT_FALSE(ArchivioArticoliCatalogo(a));
  Aggiungi(a, {{1, "Rossi"}, {2, "Mario"}, {4, "C01"}, {5, "X"}, {8, "20100"}, {9, "IT123"}});
  Ricarica(a);
  const SceltaDatiCatalogo tutti{true, true, true, true, true, false, false, false};
  const TestiCellaCatalogo t = TestiCatalogo(a, a->PE, tutti);
  EXPECT_EQ(t.riga1, QStringLiteral("C01  X  - 20100  P.IVA  IT123"));
  EXPECT_EQ(t.riga2, QStringLiteral("Rossi"));
  EXPECT_EQ(t.grande1, QStringLiteral("Rossi"));
  EXPECT_EQ(t.grande2, QStringLiteral("Mario"));
  // Boxes six to eight have no field outside the articles.
  EXPECT_EQ(CampoDatoCatalogo(false, 5), 0);
  EXPECT_EQ(CampoDatoCatalogo(true, 7), 10);
}

TEST_F(CatalogoTest, FileParametriScrittoERiletto) {
  const QString file = NomeFileParametriCatalogo(ArchivioArticoli);
  EXPECT_TRUE(file.endsWith(ArchivioArticoli->NOME_ARCH7 + QStringLiteral("-CatMult.dat")));
  ASSERT_TRUE(ScriviParametriCatalogo(file, ParametriCatalogo()));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray dati = f.readAll();
  QStringList attese = {"4", "8", "3", "1", "1", "1", "1", "", "5", "8", "1",
                        "1", "1", "1", "",  "",  "",  "",  "", "",  ""};
  for (int i = 0; i < 20; ++i) attese << QStringLiteral(" ");
  attese << QStringLiteral("#FineDati#");
  const QStringList scritte = QString::fromLatin1(dati).split(QStringLiteral("\r\n"));
  ASSERT_EQ(scritte.size(), attese.size() + 1);  // each line ends with CR LF
  for (int i = 0; i < attese.size(); ++i)
    EXPECT_EQ(scritte[i].toStdString(), attese[i].toStdString()) << "riga " << i + 1;
  EXPECT_TRUE(scritte.last().isEmpty());

  // A file written by hand: 2 columns, size 10, all rows, price 2 shown, print 1 column with
  // the photo data off; price 5 of print on. Lines 22 on are missing.
  QStringList righe = {"2", "10", "", "1", "", "1", "", "1", "1", "12", "",
                       "",  "",   "", "",  "", "",  "", "",  "",  "1"};
  QFile scritto(file);
  ASSERT_TRUE(scritto.open(QIODevice::WriteOnly | QIODevice::Truncate));
  scritto.write(righe.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
  scritto.close();
  ParametriCatalogo p;
  ASSERT_TRUE(LeggiParametriCatalogo(file, p, QStringLiteral("Elenco ricercato")));
  EXPECT_EQ(p.colonneVis, 2);
  EXPECT_EQ(p.caratteriVis, 10);
  EXPECT_EQ(p.righeVis, 0);
  EXPECT_EQ(p.datiVis, (SceltaDatiCatalogo{true, false, true, false, true, false, false, false}));
  EXPECT_EQ(p.colonneSt, 1);
  EXPECT_EQ(p.caratteriSt, 12);
  EXPECT_EQ(p.datiSt, (SceltaDatiCatalogo{false, false, false, false, false, false, false, true}));
  EXPECT_TRUE(porta().messaggi.empty());

  // A bad number is told, naming the window; its value stays.
  righe[0] = QStringLiteral("x2");
  ASSERT_TRUE(scritto.open(QIODevice::WriteOnly | QIODevice::Truncate));
  scritto.write(righe.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
  scritto.close();
  ParametriCatalogo q;
  ASSERT_TRUE(LeggiParametriCatalogo(file, q, QStringLiteral("Elenco ricercato")));
  EXPECT_EQ(q.colonneVis, 4);
  EXPECT_TRUE(Mostrato(QStringLiteral("Dati numerici errati")));
}

TEST_F(CatalogoTest, SenzaElementoCorrenteNienteFinestra) {
  Articoli(2);
  ArchivioArticoli->PElemtr = nullptr;
  EXPECT_FALSE(SelezioneMultiplaElenco(ArchivioArticoli, true));
  EXPECT_FALSE(SelezioneMultiplaElenco(nullptr, true));
}

TEST_F(CatalogoTest, PaginaCliccataSceglieLElemento) {
  Articoli(10);
  RecArchivio* a = ArchivioArticoli;
  // Starting from the second element: nine counted.
  a->PElemtr = a->PE->Psucc;
  bool vista = false;
  porta().gestori[QStringLiteral("FormCatMulti")] = [&](QDialog& d) {
    vista = true;
    auto& f = static_cast<TFormCatMulti&>(d);
    f.resize(1000, 700);
    f.SpinEdit_RigheVis->setValue(2);
    f.MostraPaginaCatalogo();
    EXPECT_EQ(f.Conteggio, 9);
    EXPECT_TRUE(f.BitBtn_Stampa->isVisibleTo(&f));
    EXPECT_EQ(f.Celle.size(), 8u);
    EXPECT_EQ(f.Label_Pagina->text(), QStringLiteral("8/9"));
    EXPECT_FALSE(f.BitBtn_Prec->isEnabled());
    ASSERT_TRUE(f.BitBtn_Succ->isEnabled());
    f.BitBtn_Succ->click();
    ASSERT_EQ(f.Celle.size(), 1u);
    EXPECT_EQ(f.Label_Pagina->text(), QStringLiteral("9/9"));
    EXPECT_FALSE(f.BitBtn_Succ->isEnabled());
    // The last page has one cell: a click where the second would be picks nothing.
    EXPECT_FALSE(
        f.ClickPagina(QPoint(f.Celle[0].x + f.Layout.passoOrizzontale + 5, f.Celle[0].y + 5)));
    // Below the image, on the text lines: nothing either.
    EXPECT_FALSE(
        f.ClickPagina(QPoint(f.Celle[0].x + 5, f.Celle[0].y + f.Layout.altezzaImmagine + 2)));
    f.BitBtn_Prec->click();
    ASSERT_EQ(f.Celle.size(), 8u);
    // The third cell is the fourth element (A4).
    EXPECT_TRUE(f.ClickPagina(QPoint(f.Celle[2].x + 3, f.Celle[2].y + 3)));
  };
  ASSERT_TRUE(SelezioneMultiplaElenco(a, true));
  ASSERT_TRUE(vista);
  ELEM* scelto = Elemento(a, 3);
  EXPECT_EQ(a->PElemtr, scelto);
  EXPECT_EQ(LeggiCampoElementoNumPulito(a, scelto, 1), QStringLiteral("A4"));
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
    EXPECT_EQ(bool(e->ValidoSel), e == scelto);
    EXPECT_EQ(e->ValidoGrd, e == scelto);
  }
  // The rows box chosen was kept in the archive's parameters file.
  ParametriCatalogo p;
  ASSERT_TRUE(LeggiParametriCatalogo(NomeFileParametriCatalogo(a), p, QString()));
  EXPECT_EQ(p.righeVis, 2);
}

TEST_F(CatalogoTest, DaCartellaVuotaConIPredefinitiEChiusoSenzaScelta) {
  Articoli(3);
  RecArchivio* a = ArchivioArticoli;
  const QString file = NomeFileParametriCatalogo(a);
  ASSERT_FALSE(QFile::exists(file));
  porta().gestori[QStringLiteral("FormCatMulti")] = [](QDialog& d) {
    auto& f = static_cast<TFormCatMulti&>(d);
    EXPECT_EQ(f.SpinEdit_ColVis->value(), 4);
    EXPECT_EQ(f.SpinEdit_RigheVis->value(), 3);
    EXPECT_EQ(f.SpinEdit_ColSt->value(), 5);
    EXPECT_FALSE(f.BitBtn_Stampa->isVisibleTo(&f));
    // The boxes take the names of the archive's fields; the print twins the same.
    EXPECT_EQ(f.CheckBox_Vis[0]->text(), LeggiNomeCampoNum(ArchivioArticoli, 1).trimmed());
    EXPECT_EQ(f.CheckBox_St[2]->text(), f.CheckBox_Vis[2]->text());
    EXPECT_FALSE(f.CheckBox_Vis[7]->isHidden());
    f.resize(1000, 700);
    f.MostraPaginaCatalogo();
    EXPECT_EQ(f.Label_Pagina->text(), QStringLiteral("3/3"));
    // One page: the page buttons are hidden.
    EXPECT_FALSE(f.BitBtn_Succ->isVisibleTo(&f));
    // The page paints without photos (the large texts drawn instead).
    QImage immagine(f.PaintBox1->size(), QImage::Format_RGB32);
    f.PaintBox1->render(&immagine);
    EXPECT_FALSE(immagine.isNull());
    const QStringList difetti = DifettiAdattamento(f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join('\n').toStdString();
    d.reject();
  };
  EXPECT_FALSE(SelezioneMultiplaElenco(a, false));
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_TRUE(QFile::exists(file));
  // Nothing picked: the selection stays.
  EXPECT_EQ(ContaSelezionati(a->PE), 3);
}

TEST_F(CatalogoTest, AlPiuMilleduecentoContatiMaStampatiTutti) {
  RecArchivio* a = ArchivioArticoli;
  Aggiungi(a, {{1, "A1"}, {3, "Primo"}});
  Ricarica(a);
  // 1,500 selected elements in the list (copies of the first, kept in memory).
  for (int i = 1; i < 1500; ++i) {
    auto* e = new ELEM(*a->PE);
    AccodaElemento(a, e);
  }
  ImpostaSelezioneTutti(a->PE, true);
  a->PElemtr = a->PE;
  porta().gestori[QStringLiteral("FormCatMulti")] = [](QDialog& d) {
    auto& f = static_cast<TFormCatMulti&>(d);
    EXPECT_EQ(f.Conteggio, 1200);
    f.resize(1000, 700);
    f.MostraPaginaCatalogo();
    EXPECT_EQ(f.Label_Pagina->text(), QStringLiteral("12/1.200"));
    int pagine = 1;
    while (f.BitBtn_Succ->isEnabled() && pagine < 200) {
      f.BitBtn_Succ->click();
      ++pagine;
    }
    EXPECT_EQ(pagine, 100);
    EXPECT_EQ(f.PrimoMostrato, 1188);
    EXPECT_EQ(f.Label_Pagina->text(), QStringLiteral("1.200/1.200"));
    d.reject();
  };
  EXPECT_FALSE(SelezioneMultiplaElenco(a, true));
  // The print walks every selected element.
  const QString pdf = DirDati + QStringLiteral("/catalogo.pdf");
  QPdfWriter scrittore(pdf);
  QPainter pittore(&scrittore);
  int stampati = 0;
  ParametriCatalogo p;
  ASSERT_TRUE(StampaCatalogoSu(scrittore, pittore, QFont(QStringLiteral("Arial")), a, p, false,
                               [&stampati](int n) { stampati = n; }));
  pittore.end();
  EXPECT_EQ(stampati, 1500);
}

// The words of a PDF with their top coordinate, as pdftotext reads them.
std::multimap<QString, double> ParoleConAltezza(const QString& pdf) {
  std::multimap<QString, double> parole;
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  p.waitForFinished(60000);
  const QString testo = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression parola(
      QStringLiteral("<word xMin=\"[^\"]+\" yMin=\"([^\"]+)\"[^>]*>([^<]*)</word>"));
  for (auto it = parola.globalMatch(testo); it.hasNext();) {
    const auto m = it.next();
    parole.emplace(m.captured(2), m.captured(1).toDouble());
  }
  return parole;
}

TEST_F(CatalogoTest, StampaDiSetteInCinqueColonne) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) non installato";
  Articoli(7);
  const QString pdf = DirDati + QStringLiteral("/sette.pdf");
  {
    QPdfWriter scrittore(pdf);
    scrittore.setResolution(300);
    QPainter pittore(&scrittore);
    ParametriCatalogo p;  // 5 print columns
    ASSERT_TRUE(StampaCatalogoSu(scrittore, pittore, QFont(QStringLiteral("Arial")),
                                 ArchivioArticoli, p, false, {}));
  }
  // Each cell without a photo shows its code in large type: A1..A5 on one line, A6 and A7 on
  // the next.
  const auto parole = ParoleConAltezza(pdf);
  std::map<QString, double> alto;
  for (const auto& [parola, y] : parole)
    if (QRegularExpression(QStringLiteral("^A[1-7]$")).match(parola).hasMatch() &&
        !alto.count(parola))
      alto[parola] = y;
  ASSERT_EQ(alto.size(), 7u);
  for (const char* c : {"A2", "A3", "A4", "A5"})
    EXPECT_NEAR(alto[QString::fromLatin1(c)], alto[QStringLiteral("A1")], 0.5) << c;
  EXPECT_GT(alto[QStringLiteral("A6")], alto[QStringLiteral("A1")] + 10);
  EXPECT_NEAR(alto[QStringLiteral("A7")], alto[QStringLiteral("A6")], 0.5);
}

}  // namespace
}  // namespace qo::test
