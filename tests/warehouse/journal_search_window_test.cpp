// The warehouse journal search window opened as a person opens it, through the scripted
// interaction port: the search and its totals page, "Modifica Reg." with the totals following,
// the copy of the listed articles to an article list, the saved parameters, and the print in
// its graphic (PDF read back with pdftotext) and text forms.

#include "warehouse/journal_search/journal_search_window.h"

#include "document_header/current_document.h"
#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/grid.h"
#include "printing/text/text_print.h"
#include "registry/standard_registries_fixture.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"
#include "warehouse/journal_search/journal_search_output.h"
#include "warehouse/warehouse_journal.h"
#include "warehouse/warehouse_windows.h"

#include <QCheckBox>
#include <QPushButton>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <optional>

namespace qo {
namespace {

REC_PNOT2v MovimentoRw(int tipo, int g, int m, int a, const char* codice, double qta, double prezzo,
                       double costo, double sconto, const char* parte) {
  REC_PNOT2v r;
  r.TpMovPN = uint16_t(tipo);
  r.PNG = uint16_t(g);
  r.PNM = uint16_t(m);
  r.PNA = uint16_t(a);
  r.CodArt3 = QLatin1String(codice);
  r.Descr3 = QStringLiteral("Articolo ") + QLatin1String(codice);
  r.UM = QStringLiteral("PZ");
  r.QTA = qta;
  r.PnImporto = prezzo;
  r.PnCosto = costo;
  r.PnSconto = sconto;
  r.ForCli = QLatin1String(parte);
  r.nBolFat = QStringLiteral("7");
  r.PnIva = 22.0f;
  return r;
}

QString TestoPdfRw(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

class FinestraRicercaPnota : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    Aggiungi(ArchivioArticoli, {{1, "A1"}, {3, "Vite"}, {5, "10"}});
    Ricarica(ArchivioArticoli);
    GiornoLavoro = 20;
    MeseLavoro = 1;
    AnnoLavoro = 2024;
    CodFormatoImporti = 12;
    CodFormatoQuantita = 14;
    // 2023: a load of A1 (10 x cost 6, discount 5) and a sale (2 x 10, cost 6, discount 10);
    // 2024: a sale of A1 (3 x 12, cost 6, discount 20) and one of A2 (1 x 5, cost 3).
    std::vector<REC_PNOT2v> righe = {
        MovimentoRw(1, 1, 12, 2023, "A1", 10, 0, 6, 5, "FORNITORE SPA"),
        MovimentoRw(4, 15, 12, 2023, "A1", 2, 10, 6, 10, "ROSSI SRL"),
        MovimentoRw(4, 10, 1, 2024, "A1", 3, 12, 6, 20, "ROSSI SRL"),
        MovimentoRw(5, 11, 1, 2024, "A2", 1, 5, 3, 0, "VERDI"),
    };
    ASSERT_TRUE(AccodaRighePnotaMag(righe, false));
  }
  static QString Etichetta(QDialog& d, const char* nome) {
    return test::Controllo<QLabel>(d, QLatin1String(nome))->text();
  }
  static void Periodo(TFormPnMric& f) {
    f.DateTimePicker1->setDate(QDate(2023, 1, 1));
    f.DateTimePicker2->setDate(QDate(2024, 12, 31));
  }
};

TEST_F(FinestraRicercaPnota, SearchFromTheMenuShowsRowsAndTotals) {
  bool aperta = false;
  porta().gestori[QStringLiteral("TFormPnMric")] = [&](QDialog& d) {
    aperta = true;
    auto& f = static_cast<TFormPnMric&>(d);
    EXPECT_EQ(f.windowTitle(),
              PrefissoFinestre + QStringLiteral("Movimentazione Servizi - Ricerca"));
    EXPECT_TRUE(test::DifettiAdattamento(f).isEmpty())
        << test::DifettiAdattamento(f).join(u'\n').toStdString();
    // No defaults: from the first of the working month to the end of its year.
    EXPECT_EQ(f.DateTimePicker1->date(), QDate(2024, 1, 1));
    EXPECT_EQ(f.DateTimePicker2->date(), QDate(2024, 12, 31));
    EXPECT_FALSE(f.BitBtn4->isEnabled());
    Periodo(f);
    test::Clicca(f, QStringLiteral("BitBtn2"));
    EXPECT_EQ(f.Label45->text(), QStringLiteral("Trovate 4 reg."))
        << (f.Label45->text()).toStdString();
    platform::Griglia& g = *f.JvSg;
    EXPECT_EQ(g.Cella(ColPnNumero, 1), QStringLiteral("1^"))
        << (g.Cella(ColPnNumero, 1)).toStdString();
    EXPECT_EQ(g.Cella(ColPnData, 1), QStringLiteral("01/12/2023"))
        << (g.Cella(ColPnData, 1)).toStdString();
    EXPECT_EQ(g.Cella(ColPnTipo, 2), QStringLiteral("4 Scarico Fat.Imm."))
        << (g.Cella(ColPnTipo, 2)).toStdString();
    EXPECT_EQ(g.Cella(ColPnImporto, 2), QStringLiteral("20,00"))
        << (g.Cella(ColPnImporto, 2)).toStdString();
    EXPECT_TRUE(g.Cella(ColPnImporto, 1).isEmpty());               // a load has no amount
    EXPECT_EQ(g.Cella(ColPnProgressivo, 4), QStringLiteral("4"));  // 10 - 2 - 3 - 1
    // Totals row: 20 + 36 + 5 = 61, costs 12 + 18 + 3 = 33, profit 28.
    EXPECT_EQ(g.Cella(ColPnDescrizione, 5), QStringLiteral("- - - T O T A L I - - -"))
        << (g.Cella(ColPnDescrizione, 5)).toStdString();
    EXPECT_EQ(g.Cella(ColPnImporto, 5), QStringLiteral("61,00"))
        << (g.Cella(ColPnImporto, 5)).toStdString();
    EXPECT_EQ(g.Cella(ColPnUtile, 5), QStringLiteral("28,00"))
        << (g.Cella(ColPnUtile, 5)).toStdString();
    EXPECT_EQ(Etichetta(f, "Label31"), QStringLiteral("61,00"))
        << (Etichetta(f, "Label31")).toStdString();
    EXPECT_EQ(Etichetta(f, "Label30"), QStringLiteral("60,00"))
        << (Etichetta(f, "Label30")).toStdString();
    EXPECT_EQ(Etichetta(f, "Label33m"), QStringLiteral("(Utile 28,00)"))
        << (Etichetta(f, "Label33m")).toStdString();
    EXPECT_TRUE(f.BitBtn4->isEnabled());
    // The customer filter on column 11.
    f.CheckBox12->setChecked(true);
    f.ComboBox3->setCurrentIndex(9);
    f.Edit3->setText(QStringLiteral("rossi"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
    EXPECT_EQ(f.Edit3->text(), QStringLiteral("ROSSI")) << (f.Edit3->text()).toStdString();
    EXPECT_EQ(f.Label45->text(), QStringLiteral("Trovate 2 reg."))
        << (f.Label45->text()).toStdString();
    d.accept();
  };
  RicercaPnotaMagazzino(QString(), QString(), false);
  EXPECT_TRUE(aperta);
  // The period is kept for the next opening.
  EXPECT_EQ(DataDaRicercaPnota, QDate(2023, 1, 1));
}

TEST_F(FinestraRicercaPnota, ModificaRegCorrectsTheTotalsAndTheDiscountAverage) {
  porta().gestori[QStringLiteral("TFormPnMric")] = [&](QDialog& d) {
    auto& f = static_cast<TFormPnMric&>(d);
    Periodo(f);
    test::Clicca(f, QStringLiteral("BitBtn2"));
    // Before (article A1): load discount 5 over 1 load; sales discounts 10 + 20 over 2 sales.
    EXPECT_EQ(Etichetta(f, "Label53"),
              QStringLiteral("Sconto Medio  - Acquisti 5 %  - Vendite 15 %"))
        << (Etichetta(f, "Label53")).toStdString();
    f.JvSg->setCurrentCell(2, 3);
    ASSERT_TRUE(f.Button_Mod->isVisible());
    int numero = 0, anno = 0;
    f.ModificaRiga = [&](int n, int a) {
      numero = n;
      anno = a;
      // The editor stores 4 pieces at 10 with no discount, and leaves the row in RecPnotaCorrente.
      REC_PNOT2v r = MovimentoRw(4, 15, 12, 2023, "A1", 4, 10, 6, 0, "ROSSI SRL");
      r.NumPN = n;
      EXPECT_TRUE(RiscriviRecPnotaMag(r, false));
      RecPnotaCorrente = r;
      return true;
    };
    test::Clicca(f, QStringLiteral("Button_Mod"));
    EXPECT_EQ(numero, 2);
    EXPECT_EQ(anno, 2023);
    // After: amounts 20 + 36 - 20 + 40 = 76; profit 8 + 18 - 8 + 16 = 34; discounts 20 + 0
    // over 2 sales = 10 (the old row's 10 taken out, not kept beside the new 0).
    EXPECT_EQ(Etichetta(f, "Label31"), QStringLiteral("76,00"))
        << (Etichetta(f, "Label31")).toStdString();
    EXPECT_EQ(Etichetta(f, "Label33m"), QStringLiteral("(Utile 34,00)"))
        << (Etichetta(f, "Label33m")).toStdString();
    EXPECT_EQ(Etichetta(f, "Label53"),
              QStringLiteral("Sconto Medio  - Acquisti 5 %  - Vendite 10 %"))
        << (Etichetta(f, "Label53")).toStdString();
    EXPECT_EQ(f.JvSg->Cella(ColPnQuantita, 2), QStringLiteral("4"))
        << (f.JvSg->Cella(ColPnQuantita, 2)).toStdString();
    EXPECT_EQ(f.JvSg->Cella(ColPnImporto, 2), QStringLiteral("40,00"))
        << (f.JvSg->Cella(ColPnImporto, 2)).toStdString();
    // A grouped search hides the button.
    f.CheckBox21->setChecked(true);
    test::Clicca(f, QStringLiteral("BitBtn2"));
    f.JvSg->setCurrentCell(1, 3);
    EXPECT_FALSE(f.Button_Mod->isVisible());
    d.accept();
  };
  RicercaPnotaMagazzino(QStringLiteral("A1"), QString(), true);
}

TEST_F(FinestraRicercaPnota, ArticleListHasRowsOfItsOwnAndLeavesTheDocumentAlone) {
  // The document being edited holds one row: the copy must not touch it.
  auto* propria = new ARTC;
  AzzeraRiga(*propria);
  propria->REC.CodArt = QStringLiteral("DOC-1");
  AccodaRiga(DocumentoAttivo().Righe, propria);
  const QString lista = DirDati + QStringLiteral("/ricerca.Laa");
  porta().gestori[QStringLiteral("TFormPnMric")] = [&](QDialog& d) {
    auto& f = static_cast<TFormPnMric&>(d);
    Periodo(f);
    f.CheckBox10->setChecked(true);
    f.Edit1->setText(QStringLiteral("A1"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
    porta().fileScelti.push_back(lista);
    test::Clicca(f, QStringLiteral("Button_CpSu"));
    d.accept();
  };
  RicercaPnotaMagazzino(QString(), QString(), false);
  RigheDocumento righe;
  ASSERT_TRUE(CaricaRigheDaFile(righe, lista));
  QStringList letti;
  for (ARTC* r = righe.Testa; r != nullptr; r = r->Pasucc)
    letti << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(r->REC.CodArt)
                 .arg(r->REC.QTA1)
                 .arg(r->REC.PRZ)
                 .arg(r->REC.CstUlt)
                 .arg(r->REC.IVA3);
  // A load counts in, a sale out; the article's VAT field 5 (10) is taken; the totals row is
  // never copied.
  EXPECT_EQ(letti, (QStringList{"A1 10 0 6 10", "A1 -2 10 6 10", "A1 -3 12 6 10"}));
  ASSERT_NE(DocumentoAttivo().Righe.Testa, nullptr);
  EXPECT_EQ(DocumentoAttivo().Righe.Testa->REC.CodArt, QStringLiteral("DOC-1"))
      << (DocumentoAttivo().Righe.Testa->REC.CodArt).toStdString();
}

TEST_F(FinestraRicercaPnota, SavedParametersComeBack) {
  int dialoghi = 0;
  porta().gestori[QStringLiteral("FormScNfil")] = [&](QDialog& d) {
    ++dialoghi;
    test::Scrivi(d, QStringLiteral("Edit1"), QStringLiteral("Solo Rossi"));
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  porta().gestori[QStringLiteral("TFormPnMric")] = [&](QDialog& d) {
    auto& f = static_cast<TFormPnMric&>(d);
    Periodo(f);
    f.CheckBox12->setChecked(true);
    f.ComboBox3->setCurrentIndex(9);
    f.Edit3->setText(QStringLiteral("ROSSI"));
    f.CheckBox_Iva->setChecked(true);
    f.CheckBox21->setChecked(true);
    f.ComboBox4->setCurrentIndex(2);
    f.SpinEdit4->setValue(25);
    test::Clicca(f, QStringLiteral("JvXPButton5"));
    // Everything changed, then the configuration loaded again.
    f.CheckBox12->setChecked(false);
    f.Edit3->clear();
    f.CheckBox_Iva->setChecked(false);
    f.CheckBox21->setChecked(false);
    f.ComboBox4->setCurrentIndex(0);
    f.SpinEdit4->setValue(3);
    f.DateTimePicker1->setDate(QDate(2020, 5, 5));
    test::Clicca(f, QStringLiteral("JvXPButton6"));
    EXPECT_TRUE(f.CheckBox12->isChecked());
    EXPECT_EQ(f.Edit3->text(), QStringLiteral("ROSSI")) << (f.Edit3->text()).toStdString();
    EXPECT_EQ(f.ComboBox3->currentIndex(), 9);
    EXPECT_TRUE(f.CheckBox_Iva->isChecked());
    EXPECT_TRUE(f.CheckBox21->isChecked());
    EXPECT_EQ(f.ComboBox4->currentIndex(), 2);
    EXPECT_EQ(f.SpinEdit4->value(), 25);
    EXPECT_EQ(f.DateTimePicker1->date(), QDate(2023, 1, 1));
    EXPECT_EQ(f.DateTimePicker2->date(), QDate(2024, 12, 31));
    d.accept();
  };
  RicercaPnotaMagazzino(QString(), QString(), false);
  EXPECT_EQ(dialoghi, 2);
}

TEST(ParametriRicercaPnotaFile, HasItsLinesAndLimitsTheCombos) {
  QTemporaryDir cartella;
  ParametriSalvatiPnota p;
  p.caselle[QStringLiteral("CheckBox1")] = true;
  p.caselle[QStringLiteral("CheckBox23_m")] = true;
  p.combo = {0, 8, 9, 40};
  p.da = QDate(2024, 1, 1);
  p.a = QDate(2024, 12, 31);
  p.testi = {QStringLiteral("A1"), QString(), QStringLiteral("ROSSI")};
  p.spin = {8, 1, 99999999, 10};
  const QStringList righe = RigheParametriRicercaPnota(p);
  ASSERT_EQ(righe.size(), 172);
  EXPECT_EQ(righe[0], QStringLiteral("1"));    // CheckBox1
  EXPECT_EQ(righe[1], QString());              // CheckBox10
  EXPECT_EQ(righe[34], QStringLiteral("40"));  // ComboBox4
  // 1 January 2024 is day 45292 counted from 30 December 1899.
  EXPECT_EQ(righe[35], QStringLiteral("45292")) << (righe[35]).toStdString();
  EXPECT_EQ(righe[39], QStringLiteral("ROSSI")) << (righe[39]).toStdString();
  EXPECT_EQ(righe[42], QStringLiteral("99999999")) << (righe[42]).toStdString();
  EXPECT_EQ(righe[50], QStringLiteral("1"));  // CheckBox23_m
  EXPECT_EQ(righe[171], QStringLiteral("ScNfilVx9Ukj")) << (righe[171]).toStdString();
  const QString file = cartella.filePath(QStringLiteral("p.txt"));
  ASSERT_TRUE(SalvaParametriRicercaPnota(file, p));
  ParametriSalvatiPnota q;
  ASSERT_TRUE(CaricaParametriRicercaPnota(file, {28, 28, 28, 28}, q));
  EXPECT_EQ(q.combo[3], 27);  // beyond the items: the last one
  EXPECT_EQ(q.da, QDate(2024, 1, 1));
  EXPECT_EQ(q.spin[2], 99999999);
  EXPECT_TRUE(q.caselle.value(QStringLiteral("CheckBox23_m")));
  EXPECT_FALSE(q.caselle.value(QStringLiteral("CheckBox10")));
}

TEST_F(FinestraRicercaPnota, GraphicPrintCarriesRowsAndTotals) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const QString pdf = DirDati + QStringLiteral("/ricerca.pdf");
  AzioneDopoPdf = 3;
  int parametri = 0;
  porta().gestori[QStringLiteral("FormAntStGrf")] = [&](QDialog& d) {
    // The PDF first; the parameters window comes back after it and is closed.
    if (++parametri == 1) {
      porta().fileScelti.push_back(pdf);
      test::Clicca(d, QStringLiteral("BitBtn_Pdf"));
    } else {
      test::Clicca(d, QStringLiteral("BitBtn_Chiudi"));
    }
  };
  porta().gestori[QStringLiteral("TFormPnMric")] = [&](QDialog& d) {
    auto& f = static_cast<TFormPnMric&>(d);
    Periodo(f);
    test::Clicca(f, QStringLiteral("BitBtn2"));
    test::Clicca(f, QStringLiteral("BitBtn4"));
    d.accept();
  };
  RicercaPnotaMagazzino(QString(), QString(), false);
  const QString t = TestoPdfRw(pdf);
  EXPECT_TRUE(t.contains(QStringLiteral("Movimentazione Servizi - Ricerca"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("FORNITORE SPA"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Totali:"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Utile 28,00"))) << t.toStdString();
  EXPECT_FALSE(QFile::exists(PercorsoNoteStGraf(u'2')));
}

TEST_F(FinestraRicercaPnota, TextPrintOfTheFirstRowsWithTheTotals) {
  StampaTabellareScelte = QStringLiteral("SSSSN");  // slot 5: the text print
  QStringList anteprima;
  porta().gestori[QStringLiteral("FormAnteprimaSt")] = [&](QDialog& d) {
    anteprima = StatoTesto.righe;
    d.reject();
  };
  porta().gestori[QStringLiteral("TFormPnMric")] = [&](QDialog& d) {
    auto& f = static_cast<TFormPnMric&>(d);
    Periodo(f);
    test::Clicca(f, QStringLiteral("BitBtn2"));
    f.CheckBox20->setChecked(true);
    f.SpinEdit4->setValue(2);
    // Date, code, kind and party printed.
    for (int c = 0; c < f.CheckListBox1->count(); ++c)
      f.CheckListBox1->item(c)->setCheckState(
          c == 1 || c == 2 || c == 4 || c == 11 ? Qt::Checked : Qt::Unchecked);
    test::Clicca(f, QStringLiteral("BitBtn4"));
    d.accept();
  };
  RicercaPnotaMagazzino(QString(), QString(), false);
  const QString testo = anteprima.join(u'\n');
  EXPECT_TRUE(testo.contains(QStringLiteral("Movimentazione Servizi - Ricerca")))
      << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("01/12/2023")));
  EXPECT_TRUE(testo.contains(QStringLiteral("15/12/2023")));
  EXPECT_FALSE(testo.contains(QStringLiteral("10/01/2024")));  // only the first 2 rows
  EXPECT_TRUE(testo.contains(QStringLiteral("Totali: ")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Utile 28,00")));
  EXPECT_EQ(StampaTabellareScelte.mid(4, 1), QStringLiteral("N"))
      << (StampaTabellareScelte.mid(4, 1)).toStdString();
}

// Opened on one article with its defaults, "IVA compresa" follows the VAT-inclusive setting of
// the type the caller works on (sales prices for sales types, purchase costs for purchases),
// whatever the type of the document being edited; a caller outside any document gets the sales
// invoices' setting, the type the main window makes current after every command.
TEST_F(FinestraRicercaPnota, IvaCompresaFollowsTheTypeTheCallerWorksOn) {
  struct Caso {
    const char* nome;
    std::optional<int> tipo;
    int tipoInModifica;
    bool prezziIvaCompresa;
    bool costiIvaCompresa;
    bool atteso;
  };
  const Caso casi[] = {
      {"counter sale over an edited purchase", TipoDocVenditaBanco, TipoDocFatturaAcquisto, true,
       false, true},
      {"sales invoice over an edited purchase", TipoDocFattura, TipoDocFatturaAcquisto, true, false,
       true},
      {"purchase delivery note over an edited sale", TipoDocDdtAcquisto, TipoDocFattura, true,
       false, false},
      {"purchase delivery note, costs with VAT", TipoDocDdtAcquisto, TipoDocFattura, false, true,
       true},
      {"no type over an edited purchase: sales prices with VAT", std::nullopt,
       TipoDocFatturaAcquisto, true, false, true},
      {"no type over an edited purchase: costs with VAT only", std::nullopt, TipoDocFatturaAcquisto,
       false, true, false},
      {"no type over an edited quote: sales prices without VAT", std::nullopt, TipoDocPreventivo,
       false, true, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    TipoDocAttivo = c.tipoInModifica;
    PrezziIvaCompresaOk = c.prezziIvaCompresa;
    CostiIvaCompresaOk = c.costiIvaCompresa;
    std::optional<bool> spuntata;
    porta().gestori[QStringLiteral("TFormPnMric")] = [&](QDialog& d) {
      spuntata = static_cast<TFormPnMric&>(d).CheckBox_Iva->isChecked();
      d.reject();
    };
    RicercaPnotaMagazzino(QStringLiteral("A1"), QString(), true, c.tipo);
    ASSERT_TRUE(spuntata.has_value());
    EXPECT_EQ(*spuntata, c.atteso);
    EXPECT_EQ(TipoDocAttivo, c.tipoInModifica);
  }
}

// The windows that show an article's movements hand the search the type they work on: the
// goods loading its purchase delivery notes, the personal price list the type of the document
// it was opened from (none from the main menu), production and the bill of materials theirs.
TEST_F(FinestraRicercaPnota, ArticleMovementsCarryTheCallersType) {
  PrioritaMovimentiQtaOk = false;
  PrezziIvaCompresaOk = true;
  CostiIvaCompresaOk = false;
  struct Caso {
    const char* nome;
    std::optional<int> tipo;
    bool atteso;
  };
  const Caso casi[] = {
      {"purchase delivery note", TipoDocDdtAcquisto, false},
      {"purchase invoice", TipoDocFatturaAcquisto, false},
      {"customer order", TipoDocOrdineCliente, true},
      {"outside any document", std::nullopt, true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // The edited document's type says the opposite of every expected value.
    TipoDocAttivo = c.atteso ? TipoDocFatturaAcquisto : TipoDocFattura;
    std::optional<bool> spuntata;
    QString codice;
    porta().gestori[QStringLiteral("TFormPnMric")] = [&](QDialog& d) {
      auto& f = static_cast<TFormPnMric&>(d);
      spuntata = f.CheckBox_Iva->isChecked();
      codice = f.Edit1->text();
      d.reject();
    };
    VisualizzaMovimentiArticoloPerTipo(c.tipo, QStringLiteral("A1"), QString(), 1);
    ASSERT_TRUE(spuntata.has_value());
    EXPECT_EQ(*spuntata, c.atteso);
    EXPECT_EQ(codice, QStringLiteral("A1"));
  }
}

// The kind switches: "tutti" of a group switched off clears that group's kinds (loads 0, 1, 2,
// 6, 12; sales 3, 4, 5, 7, 13), a click on a group's label sets the group to the opposite of
// its first kind; the other group stays as it was.
TEST_F(FinestraRicercaPnota, KindSwitchesActOnTheirWholeGroupOnly) {
  const QStringList carichi = {"CheckBox2", "CheckBox3", "CheckBox4", "CheckBox22_p",
                               "CheckBox22_m"};
  const QStringList vendite = {"CheckBox5", "CheckBox6", "CheckBox7", "CheckBox23_p",
                               "CheckBox23_m"};
  struct Passo {
    const char* comando;
    bool carichiAttesi;
    bool venditeAttese;
  };
  const Passo passi[] = {
      {"Label3", false, true}, {"Label3", true, true},  {"CheckBox_ttVend", true, false},
      {"Label4", true, true},  {"Label4", true, false}, {"CheckBox_ttAcqu", false, false},
  };
  bool aperta = false;
  porta().gestori[QStringLiteral("TFormPnMric")] = [&](QDialog& d) {
    aperta = true;
    const auto spunte = [&](const QStringList& nomi, bool attesa) {
      for (const QString& nome : nomi) {
        auto* c = d.findChild<QCheckBox*>(nome);
        ASSERT_NE(c, nullptr) << nome.toStdString();
        EXPECT_EQ(c->isChecked(), attesa) << nome.toStdString();
      }
    };
    spunte(carichi, true);
    spunte(vendite, true);
    for (const Passo& p : passi) {
      SCOPED_TRACE(p.comando);
      test::Clicca(d, QLatin1String(p.comando));
      spunte(carichi, p.carichiAttesi);
      spunte(vendite, p.venditeAttese);
    }
    d.reject();
  };
  RicercaPnotaMagazzino(QString(), QString(), false);
  EXPECT_TRUE(aperta);
}

}  // namespace
}  // namespace qo
