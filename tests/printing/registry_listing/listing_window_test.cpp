// The registry listing window walked as a person would: from the menu command on the
// customers of a fresh data folder (choice of the elements, the grid, the export, the table
// print written as PDF and read back with pdftotext, the text preview, the column choice
// kept), the reload after a custom column order, the settings saved from the window, and the
// due-date check that opens the listing of the elements due.

#include "printing/listing/registry_listing_window.h"

#include "documents/test_registries.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "printing/registry_expiry.h"
#include "printing/registry_printing.h"
#include "printing/text/text_preview_window.h"
#include "printing/text/text_print.h"
#include "registry/archive/archive_context.h"
#include "registry/standard_registries_fixture.h"
#include "registry/windows/grid_sort_window.h"
#include "registry/windows/search_window.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

QString ElaTestoPdf(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

int ElaColonnaDi(const platform::Griglia& g, const QString& titolo) {
  for (int c = 0; c < g.columnCount(); ++c)
    if (g.Cella(c, 0).trimmed() == titolo) return c;
  return -1;
}

class ListingRoadTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    Aggiungi(ArchivioClienti, {{1, "Rossi Srl"}});
    Aggiungi(ArchivioClienti, {{1, "Bianchi, Luca"}});
    Ricarica(ArchivioClienti);
  }
};

// The menu's listing of the customers on a fresh data folder: every customer chosen, the grid
// with one row each under the field names, an export, a PDF of the table print and the text
// preview; the column choice is kept for the next listing.
TEST_F(ListingRoadTest, CustomersListedExportedAndPrintedFromTheMenu) {
  const bool pdftotext = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
  porta().gestori[QStringLiteral("FormRicer")] = [](QDialog& d) {
    EXPECT_TRUE(d.windowTitle().contains(QStringLiteral(" da stampare")));
    Clicca(d, QStringLiteral("BitBtn7"));
  };
  const QString nome = LeggiNomeCampoNum(ArchivioClienti, 1).trimmed();
  const QString esportato = QDir(DirArchivi).filePath(QStringLiteral("elenco"));
  const QString pdf = QDir(DirArchivi).filePath(QStringLiteral("elenco.pdf"));
  int stampe = 0;
  QString anteprima;
  porta().gestori[QStringLiteral("FormAntStGrf")] = [&](QDialog& d) {
    if (++stampe == 1)
      Clicca(d, QStringLiteral("BitBtn_Pdf"));
    else
      Clicca(d, QStringLiteral("BitBtn_Chiudi"));
  };
  porta().gestori[QStringLiteral("FormAnteprimaSt")] = [&](QDialog& d) {
    anteprima = static_cast<TFormAnteprimaSt&>(d).Editor->toPlainText();
    d.reject();
  };
  porta().fileScelti.push_back(pdf);
  AzioneDopoPdf = 3;
  QString flags;
  QString intestazione;
  porta().gestori[QStringLiteral("TFormStAnag")] = [&](QDialog& d) {
    auto& f = static_cast<TFormStAnag&>(d);
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("Stampa Anagrafica")));
    EXPECT_EQ(f.Label_NumEl->text(), QStringLiteral("N. elementi 2"));
    const platform::Griglia& g = *f.StringGrid1;
    ASSERT_EQ(g.rowCount(), 3);
    const int c = ElaColonnaDi(g, nome);
    ASSERT_GT(c, 0);
    EXPECT_EQ(g.Cella(0, 0), QStringLiteral("N."));
    intestazione = g.Cella(c, 0);
    EXPECT_EQ(g.Cella(c, 1), QStringLiteral("Rossi Srl"));
    EXPECT_EQ(g.Cella(c, 2), QStringLiteral("Bianchi, Luca"));
    EXPECT_EQ(f.CheckListBox1->count(), g.columnCount());
    // Only "N." and the name.
    Clicca(f, QStringLiteral("Button_Desel"));
    EXPECT_EQ(f.Label_Nsel->text(), QString());
    EXPECT_FALSE(f.BitBtn_Stampa->isEnabled());
    f.CheckListBox1->item(0)->setCheckState(Qt::Checked);
    f.CheckListBox1->item(c)->setCheckState(Qt::Checked);
    // "N." 3 + 1, the name 13 + 1.
    EXPECT_EQ(f.Label_Stampa->text(), QStringLiteral("Stampare 2 colonne (Tot. 18 caratteri)"));
    // From an empty data folder the standard export is on (the last-used default): a tab
    // between the fields, no qualifier.
    EXPECT_TRUE(f.CheckBox_ExpStd->isChecked());
    EXPECT_EQ(f.RadioGroup3_Del->ItemIndex(), 2);
    EXPECT_TRUE(f.RadioGroup1_Tp->isHidden());
    // Delimited with "," and the double quote.
    f.CheckBox_ExpStd->setChecked(false);
    EXPECT_FALSE(f.RadioGroup1_Tp->isHidden());
    f.Edit1->setText(esportato);
    f.RadioGroup1_Tp->ImpostaItemIndex(0);
    f.RadioGroup2_Qu->ImpostaItemIndex(2);
    f.RadioGroup3_Del->ImpostaItemIndex(1);
    f.CheckBox2->setChecked(true);
    f.AggiornaPaginaEsporta();
    EXPECT_FALSE(f.BitBtn6->isHidden());
    Clicca(f, QStringLiteral("BitBtn6"));
    // The table print, written as PDF.
    f.CheckBox_Tab->setChecked(true);
    Clicca(f, QStringLiteral("BitBtn_Stampa"));
    // The text print.
    f.CheckBox_Tab->setChecked(false);
    Clicca(f, QStringLiteral("BitBtn_Stampa"));
    flags = f.SpunteColonne();
    Clicca(f, QStringLiteral("BitBtn_Fine"));
  };
  StampaAnagraficaSelezionati(ArchivioClienti, 0);
  ASSERT_TRUE(porta().gestoriChiamati.count(QStringLiteral("TFormStAnag")));
  EXPECT_TRUE(porta().testiMostrati().contains(QStringLiteral("Stampa su file terminata")));
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(esportato + QStringLiteral(".txt"), righe));
  EXPECT_EQ(righe, (QStringList{"\"N.\",\"" + intestazione + "\",", "\"1\",\"Rossi Srl\",",
                                "\"2\",\"Bianchi, Luca\","}));
  if (pdftotext) {
    const QString testo = ElaTestoPdf(pdf);
    EXPECT_TRUE(testo.contains(QStringLiteral("Rossi Srl"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Bianchi, Luca")));
  }
  EXPECT_TRUE(anteprima.contains(QStringLiteral("Stampa Anagrafica"))) << anteprima.toStdString();
  EXPECT_TRUE(anteprima.contains(QStringLiteral("Bianchi, Luca")));
  // The choice of columns is the customers' for the next run.
  EXPECT_EQ(StampaClientiHtml, flags);
  EXPECT_EQ(flags.count(u'S'), 2);
  EXPECT_TRUE(porta().NonUsati().isEmpty()) << porta().NonUsati().join(u';').toStdString();
}

// From the menu the person chooses the customers to check; none due is told.
TEST_F(ListingRoadTest, DueDateCheckFromTheMenuTellsWhenNoneIsDue) {
  ASSERT_GT(ArchivioClienti->DAT.iNcScadenza, 0);
  porta().gestori[QStringLiteral("FormRicer")] = [](QDialog& d) {
    EXPECT_TRUE(d.windowTitle().contains(QStringLiteral(" da controllare")));
    Clicca(d, QStringLiteral("BitBtn7"));
  };
  ControllaScadenzeArchivio(ArchivioClienti, 0);
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_TRUE(porta().testiMostrati().front().startsWith(QStringLiteral("Non vi sono ")));
  EXPECT_TRUE(porta().testiMostrati().front().endsWith(
      QStringLiteral(" in scadenza fra quelli selezionati")));
}

// A cancelled choice opens nothing; a listing without a registry does nothing.
TEST_F(ListingRoadTest, CancelledChoiceOpensNothing) {
  porta().gestori[QStringLiteral("FormRicer")] = [](QDialog& d) {
    Clicca(d, QStringLiteral("BitBtn4"));
  };
  StampaAnagraficaSelezionati(ArchivioClienti, 0);
  StampaAnagrafica(nullptr, 0);
  EXPECT_FALSE(porta().gestoriChiamati.count(QStringLiteral("TFormStAnag")));
}

// A registry made by hand with three fields A, B, C, one of them numeric.
class ListingWindowTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // The export choices of the window's own defaults, not the standard preset.
    EsportaStandardOk = false;
    reg_.a.TP_ARC = 7;
    reg_.a.DatiCampi[1].NomeCampo = QStringLiteral("A");
    reg_.a.DatiCampi[2].NomeCampo = QStringLiteral("B");
    reg_.a.DatiCampi[3].NomeCampo = QStringLiteral("C");
    reg_.a.DatiCampi[3].NUMOK = 1;
    CalcolaCampiAttivi(&reg_.a, 0);
    for (const char* n : {"1", "2"}) {
      ELEM* e = reg_.Aggiungi({{1, n}, {2, "b"}, {3, "1.000,5"}});
      e->ValidoSel = true;
    }
    reg_.a.PElemtr = reg_.a.PE;
  }
  test::RegistroProva reg_{APersonale78, {{1, 5}, {2, 5}, {3, 10}}};
};

// The custom order 3, 1, 2 and then a reload with another display option: the data come back
// under their own headings in the custom places.
TEST_F(ListingWindowTest, ReloadAfterCustomOrderKeepsDataUnderTheirHeadings) {
  ImpostazioniStAnag imp;
  imp.ordinePersonalizzato = true;
  imp.ordine = QStringLiteral("3|1|2|");
  ASSERT_TRUE(SaveDatiStAnag(PercorsoFileStAnag(&reg_.a, 0), imp));
  porta().gestori[QStringLiteral("TFormStAnag")] = [&](QDialog& d) {
    auto& f = static_cast<TFormStAnag&>(d);
    const platform::Griglia& g = *f.StringGrid1;
    EXPECT_EQ(CopiaCelleGriglia(g).front(), (QStringList{"N.", "C", "A", "B"}));
    EXPECT_EQ(g.Cella(1, 1), QStringLiteral("1.000,5"));
    EXPECT_EQ(f.CheckListBox1->item(1)->text(), QStringLiteral("C"));
    EXPECT_TRUE(f.Button_Rivis->isHidden());
    f.RadioGroup5_Nm->ImpostaItemIndex(2);
    f.AggiornaPagine();
    EXPECT_FALSE(f.Button_Rivis->isHidden());
    Clicca(f, QStringLiteral("Button_Rivis"));
    EXPECT_EQ(CopiaCelleGriglia(g),
              (QList<QStringList>{
                  {"N.", "C", "A", "B"}, {"1", "1000.5", "1", "b"}, {"2", "1000.5", "2", "b"}}));
    // Without the custom order the reload puts every column back in its place.
    f.CheckBox_Ord->setChecked(false);
    Clicca(f, QStringLiteral("Button_Rivis"));
    EXPECT_EQ(CopiaCelleGriglia(g).front(), (QStringList{"N.", "A", "B", "C"}));
    EXPECT_EQ(g.Cella(3, 2), QStringLiteral("1000.5"));
    // "Salva Parametri" keeps the choices in the listing's file.
    f.RadioGroup3_Del->ImpostaItemIndex(9);
    Clicca(f, QStringLiteral("Button_SalvaPar"));
    Clicca(f, QStringLiteral("BitBtn_Fine"));
  };
  StampaAnagrafica(&reg_.a, 0);
  ImpostazioniStAnag letto;
  ASSERT_TRUE(LoadDatiStAnag(PercorsoFileStAnag(&reg_.a, 0), letto));
  EXPECT_EQ(letto.delimitatore, 9);
  EXPECT_EQ(letto.numerici, 2);
  EXPECT_FALSE(letto.ordinePersonalizzato);
  EXPECT_EQ(letto.ordine, QStringLiteral("3|1|2|"));
}

// "Ordina" under a custom order: the rows sorted by the column chosen, numbered again, and the
// order applied again afterwards keeps them sorted and under their headings.
TEST_F(ListingWindowTest, SortedRowsStayUnderTheirHeadingsWhenTheOrderIsAppliedAgain) {
  ImpostazioniStAnag imp;
  imp.ordinePersonalizzato = true;
  imp.ordine = QStringLiteral("2|1|3|");
  ASSERT_TRUE(SaveDatiStAnag(PercorsoFileStAnag(&reg_.a, 0), imp));
  reg_.Aggiungi({{1, "3"}, {2, "a"}, {3, "7"}})->ValidoSel = true;
  porta().gestori[QStringLiteral("TFormTabOrd")] = [](QDialog& d) {
    static_cast<TFormTabOrd&>(d).RadioGroup_Cre->ImpostaItemIndex(0);  // descending
    Clicca(d, QStringLiteral("BitBtn1"));
  };
  porta().gestori[QStringLiteral("TFormStAnag")] = [&](QDialog& d) {
    auto& f = static_cast<TFormStAnag&>(d);
    const platform::Griglia& g = *f.StringGrid1;
    EXPECT_EQ(CopiaCelleGriglia(g).front(), (QStringList{"N.", "B", "A", "C"}));
    f.StringGrid1->setCurrentCell(1, 2);  // "A"
    Clicca(f, QStringLiteral("BitBtn_Ordina"));
    const QList<QStringList> attese{{"N.", "B", "A", "C"},
                                    {"1", "a", "3", "7"},
                                    {"2", "b", "2", "1.000,5"},
                                    {"3", "b", "1", "1.000,5"}};
    EXPECT_EQ(CopiaCelleGriglia(g), attese);
    Clicca(f, QStringLiteral("Button_RivisOrd"));
    EXPECT_EQ(CopiaCelleGriglia(g), attese);
    Clicca(f, QStringLiteral("BitBtn_Fine"));
  };
  StampaAnagrafica(&reg_.a, 0);
}

// "Deseleziona", "Seleziona" and the label that turns every item over.
TEST_F(ListingWindowTest, ColumnListCommands) {
  porta().gestori[QStringLiteral("TFormStAnag")] = [&](QDialog& d) {
    auto& f = static_cast<TFormStAnag&>(d);
    Clicca(f, QStringLiteral("Button_Desel"));
    EXPECT_EQ(f.SpunteColonne(), QStringLiteral("NNNN"));
    Clicca(f, QStringLiteral("Button_Sel"));
    EXPECT_EQ(f.SpunteColonne(), QStringLiteral("SSSS"));
    f.CheckListBox1->item(2)->setCheckState(Qt::Unchecked);
    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.Label_Col, &clic);
    EXPECT_EQ(f.SpunteColonne(), QStringLiteral("NNNN"));
    QCoreApplication::sendEvent(f.Label_Col, &clic);
    EXPECT_EQ(f.SpunteColonne(), QStringLiteral("SSSS"));
    Clicca(f, QStringLiteral("BitBtn_Fine"));
  };
  StampaAnagrafica(&reg_.a, 0);
  // A registry of no standard kind keeps the selection last used in the window.
  EXPECT_EQ(SelezioneColonneAltroAnag, QStringLiteral("SSSS"));
}

// A column dragged in the grid's header takes its data and its choice to its new place.
TEST_F(ListingWindowTest, DraggedColumnMovesWithItsData) {
  porta().gestori[QStringLiteral("TFormStAnag")] = [&](QDialog& d) {
    auto& f = static_cast<TFormStAnag&>(d);
    f.CheckListBox1->item(3)->setCheckState(Qt::Unchecked);
    // The header's third section ("C") dragged to the first place.
    f.StringGrid1->horizontalHeader()->moveSection(2, 0);
    EXPECT_EQ(CopiaCelleGriglia(*f.StringGrid1),
              (QList<QStringList>{
                  {"N.", "C", "A", "B"}, {"1", "1.000,5", "1", "b"}, {"2", "1.000,5", "2", "b"}}));
    EXPECT_EQ(f.CheckListBox1->item(1)->text(), QStringLiteral("C"));
    EXPECT_EQ(f.SpunteColonne(), QStringLiteral("SNSS"));
    EXPECT_EQ(f.StringGrid1->horizontalHeader()->visualIndex(2), 2);
    Clicca(f, QStringLiteral("BitBtn_Fine"));
  };
  StampaAnagrafica(&reg_.a, 0);
}

// The due-date check: which elements are due, by their date and their stock.
TEST_F(ListingWindowTest, DueDateCheckListsTheElementsDue) {
  GiornoLavoro = 10;
  MeseLavoro = 3;
  AnnoLavoro = 2026;
  ControlloScadenzeGiorni = 7;
  test::RegistroProva r{AClienti7, {{1, 12}, {31, 10}, {67, 6, 1}}};
  CalcolaCampiAttivi(&r.a, 0);
  r.a.DAT.iNcScadenza = 2;
  const struct {
    const char* nome;
    const char* data;
    const char* scorta;
    bool dovuto;
  } casi[] = {
      {"vuota", "", "1", false},
      {"illeggibile", "presto", "1", true},
      {"entro", "16/03/2026", "1", true},  // the last day within the notice
      {"oltre", "17/03/2026", "1", false},
      {"passata", "01/01/2026", "1", true},
      {"senzascorta", "01/01/2026", "", false},
      {"scortazero", "01/01/2026", "0", false},
  };
  for (const auto& c : casi) r.Aggiungi({{1, c.nome}, {31, c.data}, {67, c.scorta}});
  QStringList elencati;
  porta().gestori[QStringLiteral("TFormStAnag")] = [&](QDialog& d) {
    auto& f = static_cast<TFormStAnag&>(d);
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral(" in Scadenza")));
    for (int riga = 1; riga < f.StringGrid1->rowCount(); ++riga)
      elencati << f.StringGrid1->Cella(1, riga);
    Clicca(f, QStringLiteral("BitBtn_Fine"));
  };
  ControllaScadenzeArchivio(&r.a, 1);
  QStringList attesi;
  for (const auto& c : casi)
    if (c.dovuto) attesi << QString::fromUtf8(c.nome);
  EXPECT_EQ(elencati, attesi);
  // At start-up nothing due opens nothing and says nothing.
  for (ELEM* e = r.a.PE; e != nullptr; e = e->Psucc) ImpostaTestoElemento(e, QString());
  porta().gestori.erase(QStringLiteral("TFormStAnag"));
  ControllaScadenzeArchivio(&r.a, 1);
  EXPECT_TRUE(porta().messaggi.empty());
  // No due-date field.
  r.a.DAT.iNcScadenza = 0;
  ControllaScadenzeArchivio(&r.a, 1);
  EXPECT_TRUE(
      porta().testiMostrati().back().contains(QStringLiteral("Campo Scadenze non trovato")));
}

}  // namespace
}  // namespace qo
