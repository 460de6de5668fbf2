// The settings files of the graphic grid print: the default settings of a configuration name
// and the stored configurations, line by line as the layout gives them, read back; the
// print taking its column choice, title and header from the default settings; the window's
// buttons that write, delete, store and load them, and its e-mail command.

#include "printing/text/grid_print_files.h"
#include "foundation/globals.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/system_settings.h"
#include "grid_fixture.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "printing/text/grid_print.h"
#include "printing/text/grid_print_window.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;
using test::Griglia;
using test::PdftotextPresente;

using FileStampaGrigliaTest = test::AmbienteTest;

// Line n (from 1) of a list of lines.
QString Riga(const QStringList& l, int n) { return n - 1 < l.size() ? l[n - 1] : QStringLiteral("<fine>"); }

ParametriStampaGriglia Esempio() {
  ParametriStampaGriglia p;
  p.margineSx = 12;
  p.margineDx = 8;
  p.margineSup = 5;
  p.margineInf = 11;
  p.copie = 2;
  p.coloreLinee = 0x0000FF;
  p.interlinea = 1.2;
  p.spazioBlocchi = 3;
  p.variazioneCarattere = -1;
  p.orientamento = 1;
  p.zoomAnteprima = 0;
  p.maxCarColonna = 40;
  p.intestazione = true;
  p.note = true;
  p.noteBordo = true;
  p.stampaGriglia = false;
  p.spaziaComeTabella = true;
  p.numeroPagina = true;
  p.totali = true;
  p.etichettaTotali = QStringLiteral("Somme");
  p.colonnaEtichetta = 1;
  p.colonneTotali = QStringLiteral("NNS");
  p.arrotondamenti = {0, 0, 12};
  p.grassetto = QStringLiteral("SNN");
  p.rosso = QStringLiteral("NSN");
  p.blu = QStringLiteral("NNS");
  p.titolo = QStringLiteral("Elenco clienti");
  p.salvaTitolo = true;
  p.salvaColonne = true;
  p.salvaIntestazione = true;
  p.salvaNote = false;
  p.mantieniOrdine = true;
  p.ordineColonne = QStringLiteral("2|0|1|");
  p.immagine = true;
  p.fileImmagine = QStringLiteral("Logo1.bmp");
  p.immX1 = 150;
  p.immY1 = 3;
  p.centraX = true;
  p.carattereGriglia = QFont(QStringLiteral("Courier New"), 8);
  p.carattereGriglia.setBold(true);
  p.coloreGriglia = 0x800000;
  p.righeIntestazione = {QStringLiteral("Studio Rossi"), QStringLiteral("Via Roma 1")};
  p.righeNote = {QStringLiteral("nota")};
  p.datiIntestazione = {QStringLiteral("dato 1")};
  p.datiNote = {QStringLiteral("dato nota")};
  return p;
}

// The default settings file, line by line as its layout gives it, and read back.
TEST_F(FileStampaGrigliaTest, DefaultScrittoRigaPerRigaERiletto) {
  ParametriStampaGriglia ricordati;  // the last run: installation values
  const ParametriStampaGriglia p = Esempio();
  const QStringList l = RigheDatiSt(ricordati, p, QStringLiteral("SNS"));
  const std::vector<std::pair<int, QString>> attese = {
      {1, "Vesione291203"}, {2, "7"},  {3, "7"},  {4, "7"},  {5, "9"},  {6, "1"},
      {7, "32768"},         {8, "1,5"}, {9, "2"}, {10, ""},  {11, ""},
      {12, "Courier New"},  {13, "1"}, {14, "8"}, {15, "8388608"},
      {24, "1"},            {25, "1"}, {26, ""},  {28, "1"}, {29, ""},
      {31, ""},             {32, "40"}, {34, ""}, {35, "1"}, {36, ""},  {38, "1"},
      {39, "2|0|1|"},       {40, "NNS"}, {41, "0|0|12|"}, {42, "1"}, {43, "Somme"},
      {44, "1"},            {45, "2"}, {46, "12"}, {47, "8"}, {48, "5"}, {49, "11"},
      {50, "3"},            {51, "-1"}, {52, "1"}, {53, "255"}, {54, "1,20"},
      {55, "1"},            {56, "SNS"}, {57, "1"}, {58, "Elenco clienti"},
      {59, ""},             {60, ""},  {62, "SNN"}, {63, "NSN"}, {64, "NNS"}, {65, "1"},
      {66, "1"},            {67, ""},  {68, "150"}, {69, ""}, {70, "3"}, {72, "Logo1.bmp"},
      {73, ""},             {74, ""},  {193, ""}, {194, "ScNfilVx9Ukj"},
      {195, "Studio Rossi"}, {196, "Via Roma 1"}, {197, "ScNfilVx9Ukj"}, {198, "nota"},
      {199, "ScNfilVx9Ukj"}, {200, "dato 1"}, {201, "ScNfilVx9Ukj"}, {202, "dato nota"},
      {203, "ScNfilVx9Ukj"}};
  for (const auto& [n, testo] : attese) EXPECT_EQ(Riga(l, n), testo) << "riga " << n;
  EXPECT_EQ(l.size(), 203);

  QDir().mkpath(DirArchivi);
  const QString file = QDir(DirArchivi).filePath(QStringLiteral("Prova.Dst"));
  ASSERT_TRUE(SaveDatiSt(file, ricordati, p, QStringLiteral("SNS")));
  ParametriStampaGriglia r, q;
  QString maschera = QStringLiteral("SSSSSSSSSSSSSSS");
  ASSERT_TRUE(LoadDatiSt(file, r, q, maschera));
  EXPECT_EQ(maschera, QStringLiteral("SNS"));
  EXPECT_EQ(r.margineSx, 7);
  EXPECT_EQ(q.margineSx, 12);
  EXPECT_EQ(q.margineInf, 11);
  EXPECT_EQ(q.copie, 2);
  EXPECT_EQ(q.coloreLinee, 0x0000FF);
  EXPECT_DOUBLE_EQ(q.interlinea, 1.2);
  EXPECT_EQ(q.variazioneCarattere, -1);
  EXPECT_EQ(q.orientamento, 1);
  EXPECT_EQ(q.maxCarColonna, 40);
  EXPECT_TRUE(q.intestazione && q.note && q.noteBordo && !q.stampaGriglia);
  EXPECT_TRUE(q.spaziaComeTabella && q.numeroPagina && q.totali);
  EXPECT_EQ(q.etichettaTotali, QStringLiteral("Somme"));
  EXPECT_EQ(q.colonnaEtichetta, 1);
  EXPECT_EQ(q.colonneTotali, QStringLiteral("NNS"));
  EXPECT_EQ(q.arrotondamenti, (QList<int>{0, 0, 12}));
  EXPECT_EQ(q.grassetto + q.rosso + q.blu, QStringLiteral("SNNNSNNNS"));
  EXPECT_EQ(q.titolo, QStringLiteral("Elenco clienti"));
  EXPECT_EQ(q.ordineColonne, QStringLiteral("2|0|1|"));
  EXPECT_TRUE(q.mantieniOrdine && q.immagine && q.centraX && !q.centraY);
  EXPECT_EQ(q.fileImmagine, QStringLiteral("Logo1.bmp"));
  EXPECT_DOUBLE_EQ(q.immX1, 150);
  EXPECT_EQ(q.carattereGriglia.family(), QStringLiteral("Courier New"));
  EXPECT_TRUE(q.carattereGriglia.bold());
  EXPECT_EQ(q.carattereGriglia.pointSize(), 8);
  EXPECT_EQ(q.coloreGriglia, 0x800000);
  // The header lines are kept ("Salva Intestazione" on), the notes lines are not; the data
  // lines always.
  EXPECT_EQ(q.righeIntestazione, p.righeIntestazione);
  EXPECT_TRUE(q.righeNote.isEmpty());
  EXPECT_EQ(q.datiIntestazione, p.datiIntestazione);
  EXPECT_EQ(q.datiNote, p.datiNote);
}

// Reading a default file by hand-made lines: the window's margins left empty take those of
// the last run, a column choice not saved leaves the caller's, a short file reads as empty
// lines, and a block of 300 lines without its marker lets the next block start in it.
TEST_F(FileStampaGrigliaTest, DefaultLettoConRicadutaEBlocchiLunghi) {
  QStringList l(73);
  l[0] = QStringLiteral("Vesione291203");
  l[1] = QStringLiteral("15");  // left margin of the last run
  l[2] = QStringLiteral("16");
  l[3] = QStringLiteral("17");
  l[4] = QStringLiteral("18");
  l[7] = QStringLiteral("1,1");
  l[54] = QString();                     // "Salva" columns off
  l[55] = QStringLiteral("NNNN");        // ignored then
  for (int i = 0; i < 120; ++i) l << QString();
  l << QStringLiteral("ScNfilVx9Ukj");
  l << QStringLiteral("intestazione") << QStringLiteral("ScNfilVx9Ukj");
  l << QStringLiteral("nota") << QStringLiteral("ScNfilVx9Ukj");
  for (int i = 0; i < 302; ++i) l << QStringLiteral("dato %1").arg(i);
  l << QStringLiteral("ScNfilVx9Ukj");
  QDir().mkpath(DirArchivi);
  const QString file = QDir(DirArchivi).filePath(QStringLiteral("Mano.Dst"));
  ASSERT_TRUE(platform::SalvaRigheTesto(file, l));
  ParametriStampaGriglia r, q;
  QString maschera = QStringLiteral("SS");
  ASSERT_TRUE(LoadDatiSt(file, r, q, maschera));
  EXPECT_EQ(maschera, QStringLiteral("SS"));
  EXPECT_EQ(q.margineSx, 15);
  EXPECT_EQ(q.margineDx, 16);
  EXPECT_EQ(q.margineSup, 17);
  EXPECT_EQ(q.margineInf, 18);
  EXPECT_DOUBLE_EQ(q.interlinea, 1.1);
  // Empty flag lines: off; empty inverted flags: on.
  EXPECT_FALSE(q.stampaGriglia);
  EXPECT_TRUE(q.spaziaComeTabella);
  EXPECT_TRUE(q.numeroPagina);
  EXPECT_EQ(q.etichettaTotali, QStringLiteral("Totali"));
  EXPECT_TRUE(q.righeIntestazione.isEmpty());  // "Salva Intestazione" off
  ASSERT_EQ(q.datiIntestazione.size(), 300);
  EXPECT_EQ(q.datiNote, (QStringList{QStringLiteral("dato 300"), QStringLiteral("dato 301")}));

  // No file: nothing changes.
  ParametriStampaGriglia prima = q;
  EXPECT_FALSE(LoadDatiSt(file + QStringLiteral("x"), r, q, maschera));
  EXPECT_EQ(q.margineSx, prima.margineSx);
}

// A configuration of kind "~16", line by line, and read back; flags only as "1".
TEST_F(FileStampaGrigliaTest, ConfigurazioneScrittaERiletta) {
  ParametriStampaGriglia p = Esempio();
  p.modificaPrimaRiga = true;
  const QStringList l = RigheConfigurazioneStampa(p, QStringLiteral("SNS"), 0);
  const std::vector<std::pair<int, QString>> attese = {
      {1, "1"},  {2, "1"},  {3, "1"},  {7, ""},  {9, "SNS"}, {10, "1,20"},
      {11, "Elenco clienti"}, {12, "255"}, {13, ""}, {14, "1"}, {15, "40"}, {16, "2"},
      {17, "12"}, {23, "0"}, {24, "Courier New"}, {25, "1"}, {38, "1"}, {42, "2|0|1|"},
      {43, "1"}, {44, "Somme"}, {46, "NNS"}, {47, "0|0|12|"}, {48, "1"}, {49, "1"},
      {55, "1"}, {58, "150"}, {62, "Logo1.bmp"}, {63, ""}, {183, ""}, {184, "ScNfilVx9Ukj"},
      {185, "Studio Rossi"}};
  for (const auto& [n, testo] : attese) EXPECT_EQ(Riga(l, n), testo) << "riga " << n;

  QDir().mkpath(DirArchivi);
  const QString file = QDir(DirArchivi).filePath(QStringLiteral("conf.~16"));
  ASSERT_TRUE(SalvaConfigurazioneStampa(file, p, QStringLiteral("SNS"), 0));
  ParametriStampaGriglia q;
  QString maschera;
  int prossima = 1;
  ASSERT_TRUE(CaricaConfigurazioneStampa(file, q, maschera, prossima));
  EXPECT_EQ(maschera, QStringLiteral("SNS"));
  EXPECT_EQ(prossima, 0);
  EXPECT_TRUE(q.modificaPrimaRiga);
  EXPECT_EQ(q.margineSx, 12);
  EXPECT_DOUBLE_EQ(q.interlinea, 1.2);
  EXPECT_EQ(q.titolo, QStringLiteral("Elenco clienti"));
  EXPECT_TRUE(q.spaziaComeTabella);
  EXPECT_EQ(q.arrotondamenti, (QList<int>{0, 0, 12}));
  EXPECT_EQ(q.righeIntestazione, p.righeIntestazione);
  EXPECT_TRUE(q.righeNote.isEmpty());

  // A flag written "2" by hand is on in a default file but off in a configuration.
  QStringList altra = l;
  altra[1] = QStringLiteral("2");
  ASSERT_TRUE(platform::SalvaRigheTesto(file, altra));
  ASSERT_TRUE(CaricaConfigurazioneStampa(file, q, maschera, prossima));
  EXPECT_FALSE(q.note);
}

// A direct PDF takes the default settings of its configuration name: the saved column
// choice, the saved title and the saved header lines.
TEST_F(FileStampaGrigliaTest, PdfDirettoSegueIDefaultDelNome) {
  if (!PdftotextPresente()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  QDir().mkpath(DirScambio);
  ParametriStampaGriglia p;
  p.salvaColonne = true;
  p.salvaTitolo = true;
  p.titolo = QStringLiteral("Titolo salvato");
  p.intestazione = true;
  p.salvaIntestazione = true;
  p.righeIntestazione = {QStringLiteral("Intestazione salvata")};
  ASSERT_TRUE(SaveDatiSt(PercorsoDefaultGriglia(QStringLiteral("DsProvaPdf")), p, p,
                         QStringLiteral("SNS")));
  auto s = Griglia({{"Data", "Cliente", "Totale"}, {"01/02/2026", "Rossi", "10,00"}});
  QString maschera;
  ASSERT_TRUE(StampaGriglia(TabellaDaGriglia(*s), 1, 0, 3, 0, -1, {}, {}, {}, false, maschera,
                            QStringLiteral("DsProvaPdf"), QStringLiteral("Titolo del chiamante"),
                            QStringLiteral("prova"), true));
  const QString testo = test::TestoPdf(QDir(DirScambio).filePath(QStringLiteral("prova.pdf")));
  EXPECT_TRUE(testo.contains(QStringLiteral("10,00"))) << testo.toStdString();
  EXPECT_FALSE(testo.contains(QStringLiteral("Rossi"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("Intestazione salvata")));
  EXPECT_FALSE(testo.contains(QStringLiteral("chiamante")));
}

// The window's buttons: "Salva in Default" writes the name's file from the window, the next
// print starts from it, and the delete button removes it with its message.
TEST_F(FileStampaGrigliaTest, FinestraSalvaECancellaIDefault) {
  auto s = Griglia({{"A", "B"}, {"1", "2"}});
  const QString file = PercorsoDefaultGriglia(QStringLiteral("DsFinestra"));
  QFile::remove(file);
  int giro = 0;
  test::Porta().gestori["FormAntStGrf"] = [&](QDialog& d) {
    ++giro;
    if (giro == 1) {
      Controllo<QSpinBox>(d, "SpinEdit2")->setValue(21);
      Controllo<QLineEdit>(d, "Edit1")->setText(QStringLiteral("Nuovo titolo"));
      Controllo<QCheckBox>(d, "CheckBox10")->setChecked(true);
      Clicca(d, "Button4_Def");
    } else {
      EXPECT_EQ(Controllo<QSpinBox>(d, "SpinEdit2")->value(), 21);
      EXPECT_EQ(Controllo<QLineEdit>(d, "Edit1")->text(), QStringLiteral("Nuovo titolo"));
      Clicca(d, "Button4_DelDef");
    }
    Clicca(d, "BitBtn_Chiudi");
  };
  QString maschera;
  ParametriGriglia = ParametriStampaGriglia();
  StampaGriglia(TabellaDaGriglia(*s), 0, 0, 0, 0, -1, {}, {}, {}, false, maschera,
                QStringLiteral("DsFinestra"), QStringLiteral("T"), QString(), false);
  EXPECT_TRUE(QFile::exists(file));
  ParametriGriglia = ParametriStampaGriglia();
  StampaGriglia(TabellaDaGriglia(*s), 0, 0, 0, 0, -1, {}, {}, {}, false, maschera,
                QStringLiteral("DsFinestra"), QStringLiteral("T"), QString(), false);
  EXPECT_EQ(giro, 2);
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_TRUE(test::Porta().testiMostrati().contains(QStringLiteral("File parametri cancellato")))
      << test::Porta().testiMostrati().join(u'|').toStdString();
}

// "Email" writes the PDF named after the title in the exchange folder and opens the e-mail
// window with the address the caller preset, the PDF attached and the title as subject.
TEST_F(FileStampaGrigliaTest, EmailAllegaIlPdfAlDestinatarioDelChiamante) {
  QDir().mkpath(DirScambio);
  QString a, allegati, oggetto;
  ServiziVicini().ApriFinestraEmail = [&](const QString& dest, const QString&, const QString&,
                                          int, const QString& file, const QString&,
                                          const QString& ogg) {
    a = dest;
    allegati = file;
    oggetto = ogg;
    return 1;
  };
  DestinatarioEmailGriglia = QStringLiteral(" cliente@example.com ");
  auto s = Griglia({{"A"}, {"uno"}});
  test::Porta().gestori["FormAntStGrf"] = [&](QDialog& d) {
    Clicca(d, "Button_Email");
    Clicca(d, "BitBtn_Chiudi");
  };
  QString maschera;
  StampaGriglia(TabellaDaGriglia(*s), 0, 0, 0, 0, -1, {}, {}, {}, false, maschera,
                QStringLiteral("DsMail"), QStringLiteral("Estratto Conto: Rossi"), QString(),
                false);
  const QString pdf = QDir(DirScambio).filePath(QStringLiteral("Estratto Conto Rossi.pdf"));
  EXPECT_EQ(a, QStringLiteral("cliente@example.com"));
  EXPECT_EQ(allegati, pdf);
  EXPECT_EQ(oggetto, QStringLiteral("Estratto Conto: Rossi"));
  EXPECT_TRUE(QFile::exists(pdf));
  DestinatarioEmailGriglia.clear();
}

// The data page: a row inserted before the current one and a row deleted, with "Rinumera";
// the print uses the data as edited; a grid of three rows only empties its data row.
TEST_F(FileStampaGrigliaTest, PaginaDatiInserisceECancellaRighe) {
  TFormAntStGrf f;
  GrigliaLavoro g;
  g.righe = {{"0", "1"}, {"N.", "Nome"}, {"9", "Rossi"}, {"9", "Bianchi"}};
  f.MostraGrigliaLavoro(g);
  f.CheckBox_Rin->setChecked(true);
  f.StringGridVis->setCurrentCell(3, 1);
  f.InserisciRiga();
  GrigliaLavoro l = f.LeggiGrigliaLavoro();
  ASSERT_EQ(l.righe.size(), 5);
  EXPECT_EQ(l.righe[2], (QStringList{"1", "Rossi"}));
  EXPECT_EQ(l.righe[3], (QStringList{"2", ""}));
  EXPECT_EQ(l.righe[4], (QStringList{"3", "Bianchi"}));
  f.StringGridVis->setCurrentCell(2, 1);
  f.CancellaRiga();
  l = f.LeggiGrigliaLavoro();
  ASSERT_EQ(l.righe.size(), 4);
  EXPECT_EQ(l.righe[2], (QStringList{"1", ""}));
  EXPECT_EQ(l.righe[3], (QStringList{"2", "Bianchi"}));

  TFormAntStGrf piccola;
  GrigliaLavoro t;
  t.righe = {{"0", "1"}, {"N.", "Nome"}, {"1", "Rossi"}};
  piccola.MostraGrigliaLavoro(t);
  piccola.StringGridVis->setCurrentCell(2, 1);
  piccola.CancellaRiga();
  l = piccola.LeggiGrigliaLavoro();
  ASSERT_EQ(l.righe.size(), 3);
  EXPECT_TRUE(l.righe[2].value(1).isEmpty());
}

// The image box: X2 and Y2 both 0 take Y1 + 15 and X2 from the image's proportions; with
// "Centra" on both sides the image keeps its proportions in the middle of the box.
TEST_F(FileStampaGrigliaTest, BoxImmagine) {
  ParametriStampaGriglia p;
  p.immX1 = 10;
  p.immY1 = 3;
  CompletaBoxImmagine(p, 200, 100);
  EXPECT_DOUBLE_EQ(p.immY2, 18);
  EXPECT_DOUBLE_EQ(p.immX2, 40);  // 200 x 15 / 100 + 10
  p.immX2 = 110;
  p.immY2 = 23;  // a box 100 x 20 for an image 200 x 100: the height limits
  p.centraX = p.centraY = true;
  const BoxImmagineGriglia b = BoxImmagine(p, 200, 100);
  EXPECT_DOUBLE_EQ(b.y1, 3);
  EXPECT_DOUBLE_EQ(b.y2, 23);
  EXPECT_DOUBLE_EQ(b.x2 - b.x1, 40);
  EXPECT_DOUBLE_EQ(b.x1, 40);  // 10 + (100 - 40) / 2
}

}  // namespace
}  // namespace qo
