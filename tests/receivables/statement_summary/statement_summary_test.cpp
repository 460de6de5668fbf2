// The statement summary and the statement printing window over three customers' statements
// chosen by hand: the summary lines without and with the single movements (each party's
// balance on its totals row, the next party from 0), the selection by balance, the deletion
// of debits in a range, the previous-balance movement, the print confirmation by count and the
// saved configuration of the window's options.

#include "receivables/statement_summary.h"
#include "receivables/statement_index.h"
#include "receivables/statement_print_window.h"
#include "receivables/statement_printing.h"
#include "receivables/statements_ledger.h"
#include "receivables/statements_posting.h"

#include "analysis/charts/analysis_parameters.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/users/users.h"
#include "foundation/windows/dialogs/input_window.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/default_archives.h"
#include "registry/archive/registry_names.h"
#include "registry/windows/search_window.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>

namespace qo {
namespace {

class RiepilogoEstrattiContoTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirDati + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    ASSERT_TRUE(QDir().mkpath(DirPrimaNota));
    ModoRete = false;
    GestioneUtentiAttiva = false;
    AnnoLavoro = 2024;
    MeseLavoro = 5;
    GiornoLavoro = 3;
    AnnoAttivo = 2024;
    ConversioneDescrizioni = 1;
    AggiornaAnagraficaDaEC = 0;
    ScalaAttesaTentativi = 0.01;
    RicercaInSuccessioneOk = false;
    for (Tarchivio tipo : {AClienti7, AFornitori7, AArticoli78}) {
      RecArchivio*& globale = ArchivioStandard(tipo);
      CreaContestoArchivio(globale);
      globale->TipoArc7 = tipo;
      globale->NOME_ARCH7 = NomeArchivioStandard(tipo);
    }
    ASSERT_TRUE(CreaArchiviPredefiniti());
    for (Tarchivio tipo : {AClienti7, AFornitori7, AArticoli78})
      ASSERT_TRUE(ControllaArchivioEsiste(tipo));
    Aggiungi(QStringLiteral("Alfa Srl"), QStringLiteral("Torino"));
    Aggiungi(QStringLiteral("Beta Spa"), QStringLiteral("Milano"));
    Aggiungi(QStringLiteral("Gamma Snc"), QStringLiteral("Roma"));
    Aggiungi(QStringLiteral("Delta Forniture"), QStringLiteral("Bari"), ArchivioFornitori);
    ASSERT_FALSE(RicaricaArchiviVariati(4, true, true));
    ArchivioClienti->DAT.CreatoEC_Ok = true;
    ArchivioFornitori->DAT.CreatoEC_Ok = true;
    // Alfa: balance 200 - 500 = -300; Beta: -100; Gamma: +80.
    Posta(0, QDate(2024, 1, 10), QStringLiteral("Ns Fattura"), QStringLiteral("1"), 500, 0, 1);
    Posta(0, QDate(2024, 2, 20), QStringLiteral("Incasso"), QStringLiteral("1"), 0, 200, 1);
    Posta(1, QDate(2024, 3, 15), QStringLiteral("Ns Fattura"), QStringLiteral("2"), 100, 0, 2);
    Posta(2, QDate(2024, 4, 5), QStringLiteral("Acconto"), QString(), 0, 80, 0);
  }
  void TearDown() override {
    LiberaRiepilogoEC();
    for (Tarchivio tipo : {AClienti7, AFornitori7, AArticoli78}) {
      RecArchivio*& globale = ArchivioStandard(tipo);
      LiberaElementi(globale);
      delete globale;
      globale = nullptr;
    }
    ScalaAttesaTentativi = 1;
    AmbienteTest::TearDown();
  }

  static void Aggiungi(const QString& nome, const QString& citta,
                       RecArchivio* archivio = ArchivioClienti) {
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    ScriviCampoNum(testo, nome, archivio, 1);
    ScriviCampoNum(testo, citta, archivio, 4);
    std::int32_t codice = NuovoCodiceInterno(archivio);
    ASSERT_GE(SalvaNuovaAnagrafica(archivio, testo.s, codice), 0);
  }
  // The search window answered with the element of that name, its row made current, then
  // "Ok elemento attivo".
  void ScegliNellaRicerca(const QString& nome) {
    porta().gestori[QStringLiteral("FormRicer")] = [nome](QDialog& d) {
      auto& f = static_cast<TFormRicer&>(d);
      for (int r = 1; r < f.DrawGrid1->rowCount(); ++r) {
        ELEM* e = f.ElementoRiga(r);
        if (e != nullptr && PrimoCampoElemento(f.Archivio, e).trimmed() == nome) {
          f.DrawGrid1->setCurrentCell(r, 2);
          test::Clicca(f, QStringLiteral("BitBtn3"));
          return;
        }
      }
      ADD_FAILURE() << nome.toStdString() << " non in elenco";
      f.reject();
    };
  }
  static ELEM* Cliente(int i) {
    ELEM* e = ArchivioClienti->PE;
    for (; i > 0 && e != nullptr; --i) e = e->Psucc;
    return e;
  }
  static void Posta(int cliente, const QDate& d, const QString& note, const QString& numero,
                    double dare, double avere, int numDoc) {
    ASSERT_TRUE(AggiornaEstrattoConto(ArchivioClienti, Cliente(cliente), d.day(), d.month(),
                                      d.year(), d.year(), note, numero, dare, avere, numDoc, 0));
  }
  static void Scegli(std::initializer_list<int> clienti) {
    int i = 0;
    for (ELEM* e = ArchivioClienti->PE; e != nullptr; e = e->Psucc, ++i)
      e->ValidoSel = std::find(clienti.begin(), clienti.end(), i) != clienti.end();
  }
  // The statement of a customer as stored: date, notes, debit, credit of each movement.
  static QStringList Movimenti(int cliente) {
    CaricaIndiceEstrattoConto(ArchivioClienti, false, false);
    EXPECT_TRUE(LeggiEstrattoConto(ArchivioClienti, Cliente(cliente)));
    QStringList r;
    for (const NodoEstrConto& n : ListaEstrConto)
      r << QStringLiteral("%1/%2 %3 %4 %5")
               .arg(n.Mov.Giorno)
               .arg(n.Mov.Mese)
               .arg(n.Mov.Note)
               .arg(n.Mov.Dare)
               .arg(n.Mov.Avere);
    LiberaEstrattoConto();
    return r;
  }
  // The summary grid's rows 1 .. righe as "Nome|Dare|Avere|Saldo".
  static QStringList Righe(const TFormRpEstC& f, int righe) {
    QStringList r;
    for (int i = 1; i <= righe; ++i)
      r << f.JvSg->Cella(1, i) + u'|' + f.JvSg->Cella(2, i) + u'|' + f.JvSg->Cella(3, i) + u'|' +
               f.JvSg->Cella(4, i);
    return r;
  }
  static void Seleziona(TFormStEstC& f) {
    f.RadioGroup4->ImpostaItemIndex(1);
    f.AggiornaVisibilita();
  }
};

// One line per customer in the order of the archive: name and town, debit, credit and
// balance (credit - debit), the totals below; sorting is offered.
TEST_F(RiepilogoEstrattiContoTest, OneLinePerCustomerInOrder) {
  Scegli({0, 1, 2});
  bool visto = false;
  porta().gestori[QStringLiteral("TFormRpEstC")] = [&](QDialog& d) {
    auto& f = static_cast<TFormRpEstC&>(d);
    visto = true;
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("Riepilogo Estratti Conto")));
    EXPECT_EQ(f.JvSg->rowCount(), 100);
    const QStringList r = Righe(f, 4);
    EXPECT_TRUE(r[0].startsWith(QStringLiteral("Alfa Srl")) &&
                r[0].contains(QStringLiteral("/ Torino")))
        << r[0].toStdString();
    EXPECT_TRUE(r[0].endsWith(QStringLiteral("|500,00|200,00|-300,00")));
    EXPECT_TRUE(r[1].startsWith(QStringLiteral("Beta Spa")));
    EXPECT_TRUE(r[1].endsWith(QStringLiteral("|100,00||-100,00")));
    EXPECT_TRUE(r[2].startsWith(QStringLiteral("Gamma Snc")));
    EXPECT_TRUE(r[2].endsWith(QStringLiteral("||80,00|80,00")));
    EXPECT_EQ(r[3], QStringLiteral("|||"));
    EXPECT_EQ(f.JvSg->Cella(0, 3), QStringLiteral("3"));
    EXPECT_EQ(f.Label2->text(), QStringLiteral("600,00   280,00      -320,00"));
    EXPECT_FALSE(f.Button_Ordina->isHidden());
    // "Trova" of "gamma": the cursor on Gamma's name; "Trova successivo" finds no other.
    porta().gestori[QStringLiteral("TFormLeggiStr")] = [](QDialog& q) {
      static_cast<TFormLeggiStr&>(q).Edit1->setText(QStringLiteral("gamma"));
      test::Clicca(q, QStringLiteral("BitBtn1"));
    };
    test::Clicca(f, QStringLiteral("Button_trov"));
    EXPECT_EQ(f.JvSg->currentRow(), 3);
    EXPECT_EQ(f.JvSg->currentColumn(), 1);
    EXPECT_TRUE(f.Button_succ->isEnabled());
    test::Clicca(f, QStringLiteral("Button_succ"));
    EXPECT_FALSE(f.Button_succ->isEnabled());
    // "Ordina" on the balance, descending: Gamma, Beta, Alfa; the row numbers stay.
    f.JvSg->setCurrentCell(1, 4);
    porta().gestori[QStringLiteral("TFormTabOrd")] = [&f](QDialog& q) {
      EXPECT_EQ(q.windowTitle(), QStringLiteral("Ordina ") + f.windowTitle());
      test::Controllo<platform::GruppoRadio>(q, QStringLiteral("RadioGroup_Cre"))
          ->ImpostaItemIndex(0);
      test::Clicca(q, QStringLiteral("BitBtn1"));
    };
    test::Clicca(f, QStringLiteral("Button_Ordina"));
    const QStringList ordinate = Righe(f, 3);
    EXPECT_TRUE(ordinate[0].startsWith(QStringLiteral("Gamma Snc"))) << ordinate[0].toStdString();
    EXPECT_TRUE(ordinate[2].startsWith(QStringLiteral("Alfa Srl"))) << ordinate[2].toStdString();
    EXPECT_EQ(f.JvSg->Cella(0, 1), QStringLiteral("1"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  TFormStEstC finestra(ArchivioClienti, 2, true);
  EXPECT_EQ(finestra.BitBtn1->text(), QStringLiteral("Riepilogo"));
  test::Clicca(finestra, QStringLiteral("BitBtn1"));
  EXPECT_TRUE(visto);
  EXPECT_TRUE(RiepilogoEC.isEmpty());
}

// With the single movements: a heading, the movements and a totals line per customer, each
// numbered; the balance runs within a customer, shows on its totals row and starts again from
// 0 for the next one. Sorting is not offered.
TEST_F(RiepilogoEstrattiContoTest, MovementsWithEachCustomersSubtotal) {
  Scegli({0, 1, 2});
  bool visto = false;
  porta().gestori[QStringLiteral("TFormRpEstC")] = [&](QDialog& d) {
    auto& f = static_cast<TFormRpEstC&>(d);
    visto = true;
    const QStringList r = Righe(f, 14);
    EXPECT_TRUE(r[0].startsWith(QStringLiteral("> > >  001 - Alfa Srl")));
    EXPECT_TRUE(r[0].endsWith(QStringLiteral("|||")));
    const QStringList attese = {
        QStringLiteral("001 - (1-10/01/2024) Ns Fattura|500,00||-500,00"),
        QStringLiteral("001 - (1-20/02/2024) Incasso||200,00|-300,00"),
        QStringLiteral("001 - Totali ---> Dare 500,00   ---> Avere 200,00|||-300,00"),
        QStringLiteral("|||")};
    for (int i = 0; i < attese.size(); ++i) EXPECT_EQ(r[i + 1], attese[i]);
    EXPECT_TRUE(r[5].startsWith(QStringLiteral("> > >  002 - Beta Spa")));
    EXPECT_EQ(r[6], QStringLiteral("002 - (2-15/03/2024) Ns Fattura|100,00||-100,00"));
    EXPECT_EQ(r[7], QStringLiteral("002 - Totali ---> Dare 100,00   ---> Avere 0,00|||-100,00"));
    EXPECT_TRUE(r[9].startsWith(QStringLiteral("> > >  003 - Gamma Snc")));
    EXPECT_EQ(r[10], QStringLiteral("003 - (-05/04/2024) Acconto||80,00|80,00"));
    EXPECT_EQ(r[11], QStringLiteral("003 - Totali ---> Dare 0,00   ---> Avere 80,00|||80,00"));
    EXPECT_EQ(r[13], QStringLiteral("|||"));
    EXPECT_EQ(f.Label2->text(), QStringLiteral("600,00   280,00      -320,00"));
    EXPECT_TRUE(f.Button_Ordina->isHidden());
    // Debit red, credit green, a negative balance red; the heading row and the totals row on
    // their own backgrounds, unlike a movement row.
    const auto aspetto = [&f](int colonna, int riga) {
      platform::AspettoCella a;
      f.JvSg->ColoraCella(colonna, riga, a);
      return a;
    };
    EXPECT_EQ(aspetto(2, 2).testo, QColor(Qt::red));
    EXPECT_EQ(aspetto(3, 3).testo, QColor(0, 128, 0));
    EXPECT_EQ(aspetto(4, 3).testo, QColor(Qt::red));
    EXPECT_EQ(aspetto(4, 11).testo, QColor(0, 128, 0));
    EXPECT_NE(aspetto(1, 1).sfondo, aspetto(1, 3).sfondo);
    EXPECT_NE(aspetto(1, 4).sfondo, aspetto(1, 1).sfondo);
    EXPECT_NE(aspetto(1, 4).sfondo, aspetto(1, 3).sfondo);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  TFormStEstC finestra(ArchivioClienti, 2, true);
  EXPECT_FALSE(finestra.CheckBox4->isHidden());
  finestra.CheckBox4->setChecked(true);
  test::Clicca(finestra, QStringLiteral("BitBtn1"));
  EXPECT_TRUE(visto);
}

// 'con saldo minore di ...' 100: only balances below -100 (-300), not -100 itself nor +80; the
// threshold is kept for the next time.
TEST_F(RiepilogoEstrattiContoTest, BalanceBelowMinusThreshold) {
  Scegli({0, 1, 2});
  QStringList righe;
  porta().gestori[QStringLiteral("TFormRpEstC")] = [&](QDialog& d) {
    righe = Righe(static_cast<TFormRpEstC&>(d), 2);
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  TFormStEstC finestra(ArchivioClienti, 2, true);
  Seleziona(finestra);
  ASSERT_FALSE(finestra.RadioGroup1->isHidden());
  finestra.RadioGroup1->ImpostaItemIndex(3);
  finestra.AggiornaVisibilita();
  EXPECT_FALSE(finestra.Edit1->isHidden());
  EXPECT_TRUE(finestra.Edit2->isHidden());
  finestra.Edit1->setText(QStringLiteral("100"));
  test::Clicca(finestra, QStringLiteral("BitBtn1"));
  ASSERT_EQ(righe.size(), 2);
  EXPECT_TRUE(righe[0].startsWith(QStringLiteral("Alfa Srl")));
  EXPECT_TRUE(righe[0].endsWith(QStringLiteral("|-300,00")));
  EXPECT_EQ(righe[1], QStringLiteral("|||"));
  EXPECT_EQ(EcSaldoMinore, 100.0);
}

// Which options show: the group only when the operations are selected, the previous balance
// with "da data ..." (not in the summary), the open items only with 'tutti' or 'con descr.'
// and, set, the redistribution and the allowance; setting them turns 'tutti' into 'non a
// saldo'.
TEST_F(RiepilogoEstrattiContoTest, OptionVisibility) {
  TFormStEstC f(ArchivioClienti, 0, true);
  EXPECT_TRUE(f.GroupBox1->isHidden());
  EXPECT_FALSE(f.CheckBox3->isHidden());
  EXPECT_TRUE(f.CheckBox4->isHidden());
  Seleziona(f);
  EXPECT_FALSE(f.GroupBox1->isHidden());
  EXPECT_TRUE(f.DateTimePicker1->isHidden());
  EXPECT_TRUE(f.RadioGroup_RpSal->isHidden());
  f.RadioButton2->setChecked(true);
  EXPECT_FALSE(f.DateTimePicker1->isHidden());
  EXPECT_FALSE(f.RadioGroup_RpSal->isHidden());
  EXPECT_FALSE(f.CheckBox2->isHidden());
  EXPECT_TRUE(f.CheckBox_saldo->isHidden());
  EXPECT_TRUE(f.Edit4->isHidden());
  f.CheckBox2->setChecked(false);
  f.CheckBox2->setChecked(true);
  EXPECT_FALSE(f.CheckBox_saldo->isHidden());
  EXPECT_FALSE(f.Edit4->isHidden());
  EXPECT_EQ(f.RadioGroup1->ItemIndex(), 2);
  f.RadioGroup3->ImpostaItemIndex(1);
  f.AggiornaVisibilita();
  EXPECT_TRUE(f.CheckBox2->isHidden());
  EXPECT_TRUE(f.CheckBox_saldo->isHidden());
  EXPECT_FALSE(f.Edit4->isHidden());  // still for 'non a saldo'

  TFormStEstC riepilogo(ArchivioClienti, 2, true);
  Seleziona(riepilogo);
  riepilogo.RadioButton2->setChecked(true);
  EXPECT_TRUE(riepilogo.RadioGroup_RpSal->isHidden());
  EXPECT_TRUE(riepilogo.CheckBox2->isHidden());
  riepilogo.CheckBox4->setChecked(true);
  EXPECT_FALSE(riepilogo.CheckBox2->isHidden());
}

// An empty summary: 100 empty numbered rows and totals of 0; the print gets the title and the
// totals as its footer.
TEST_F(RiepilogoEstrattiContoTest, EmptySummaryAndItsPrint) {
  LiberaRiepilogoEC();
  AggiungiVoceRiepilogoEC(QStringLiteral("Uno"), 10, 25);
  AggiungiVoceRiepilogoEC(QStringLiteral("Due"), 5, 0);
  QString anteprima;
  // The print's parameters window switched to the text print, whose preview is read.
  porta().gestori[QStringLiteral("FormAntStGrf")] = [](QDialog& d) {
    test::Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup_TpSt"))
        ->ImpostaItemIndex(0);
    test::Clicca(d, QStringLiteral("BitBtn_Chiudi"));
  };
  porta().gestori[QStringLiteral("FormAnteprimaSt")] = [&](QDialog& d) {
    anteprima = test::Controllo<QTextEdit>(d, QStringLiteral("Editor"))->toPlainText();
    test::Clicca(d, QStringLiteral("BitBtn_Esci"));
  };
  {
    TFormRpEstC f(QStringLiteral("estratti_conto\\riepilogo_ec_clienti.html"), false);
    f.Riempi();
    EXPECT_EQ(f.UltimaRigaRiepilogo(), 2);
    f.StampaClick();
  }
  EXPECT_TRUE(anteprima.contains(QStringLiteral("Riepilogo Estratti Conto")))
      << anteprima.toStdString();
  EXPECT_TRUE(anteprima.contains(QStringLiteral("Due"))) << anteprima.toStdString();
  EXPECT_TRUE(anteprima.contains(QStringLiteral("Totali: 25,00   15,00      -10,00")))
      << anteprima.toStdString();

  LiberaRiepilogoEC();
  TFormRpEstC vuota(QString(), false);
  vuota.Riempi();
  EXPECT_EQ(vuota.JvSg->rowCount(), 100);
  EXPECT_EQ(vuota.UltimaRigaRiepilogo(), 0);
  EXPECT_EQ(vuota.JvSg->Cella(0, 99), QStringLiteral("99"));
  EXPECT_EQ(vuota.Label2->text(), QStringLiteral("0,00   0,00      0,00"));
}

// Deleting 'in Dare' from 01/02 to 31/03: the mixed movement keeps its credit, the movement
// left with no amount goes, those outside the range stay.
TEST_F(RiepilogoEstrattiContoTest, DeletingDebitsInARange) {
  Posta(0, QDate(2024, 3, 1), QStringLiteral("Misto"), QStringLiteral("5"), 50, 30, 5);
  Posta(0, QDate(2024, 3, 10), QStringLiteral("Spese"), QStringLiteral("6"), 40, 0, 6);
  Posta(0, QDate(2024, 4, 15), QStringLiteral("Fuori"), QStringLiteral("7"), 70, 0, 7);
  Scegli({0});
  TFormStEstC f(ArchivioClienti, 3, false);
  EXPECT_FALSE(f.Label3->isHidden());
  Seleziona(f);
  f.RadioButton2->setChecked(true);
  f.DateTimePicker1->setDate(QDate(2024, 2, 1));
  f.DateTimePicker2->setDate(QDate(2024, 3, 31));
  f.RadioGroup3->ImpostaItemIndex(1);
  f.RadioGroup_RpSal->ImpostaItemIndex(0);
  f.AggiornaVisibilita();
  EXPECT_TRUE(f.RadioGroup1->isHidden());  // never in deletion
  porta().Rispondi(1);                     // "Confermi Cancellazione E/C"
  test::Clicca(f, QStringLiteral("BitBtn1"));
  EXPECT_EQ(porta().messaggi.at(0).testo, QStringLiteral("Confermi Cancellazione E/C"));
  EXPECT_TRUE(porta().testiMostrati().contains(QStringLiteral("Una sola operazione cancellata")))
      << porta().testiMostrati().join(u'\n').toStdString();
  EXPECT_EQ(
      Movimenti(0),
      (QStringList{QStringLiteral("10/1 Ns Fattura 500 0"), QStringLiteral("20/2 Incasso 0 200"),
                   QStringLiteral("1/3 Misto 0 30"), QStringLiteral("15/4 Fuori 70 0")}));
}

// Deleting 'con descr.': the movements whose operation text holds the text (in any case) go;
// an empty text deletes nothing rather than every movement.
TEST_F(RiepilogoEstrattiContoTest, DeletingByDescription) {
  Scegli({0});
  for (const QString& testo : {QString(), QStringLiteral("incasso")}) {
    TFormStEstC f(ArchivioClienti, 3, false);
    Seleziona(f);
    f.RadioGroup3->ImpostaItemIndex(3);
    f.AggiornaVisibilita();
    EXPECT_FALSE(f.Edit3->isHidden());
    f.Edit3->setText(testo);
    porta().Rispondi(1);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  }
  EXPECT_EQ(porta().testiMostrati().filter(QStringLiteral("cancellat")),
            (QStringList{QStringLiteral("Nessuna operazione cancellata"),
                         QStringLiteral("Una sola operazione cancellata")}));
  EXPECT_EQ(Movimenti(0), QStringList{QStringLiteral("10/1 Ns Fattura 500 0")});
}

// "da data ..." 01/02 - 31/03 with a previous balance: what lies before the range becomes one
// "Saldo precedente" movement dated at the first date, by the side chosen.
TEST_F(RiepilogoEstrattiContoTest, PreviousBalanceFromADate) {
  Posta(0, QDate(2024, 1, 5), QStringLiteral("Anticipo"), QStringLiteral("3"), 0, 120, 3);
  struct Caso {
    int riporto;
    double dare, avere;
  };
  // Before 01/02: debit 500 (10/01), credit 120 (05/01).
  for (const Caso c : {Caso{1, 500, 120}, Caso{2, 380, 0}, Caso{3, 0, -380}}) {
    TFormStEstC f(ArchivioClienti, 0, false);
    Seleziona(f);
    f.RadioButton2->setChecked(true);
    f.DateTimePicker1->setDate(QDate(2024, 2, 1));
    f.DateTimePicker2->setDate(QDate(2024, 3, 31));
    f.AggiornaVisibilita();
    ASSERT_FALSE(f.RadioGroup_RpSal->isHidden());
    f.RadioGroup_RpSal->ImpostaItemIndex(c.riporto);
    CaricaIndiceEstrattoConto(ArchivioClienti, false, false);
    ASSERT_TRUE(LeggiEstrattoConto(ArchivioClienti, Cliente(0)));
    QList<NodoEstrConto> l = ListaEstrConto;
    LiberaEstrattoConto();
    FiltraMovimentiEC(l, f.Opzioni());
    ASSERT_EQ(l.size(), 2) << c.riporto;
    const Rec_EstrConto& s = l[0].Mov;
    EXPECT_EQ(s.Note, QStringLiteral("Saldo precedente"));
    EXPECT_EQ(QDate(s.Anno, s.Mese, s.Giorno), QDate(2024, 2, 1));
    EXPECT_TRUE(s.Descrizione.isEmpty());
    EXPECT_EQ(s.NumDoc, 0);
    EXPECT_DOUBLE_EQ(s.Dare, c.dare) << c.riporto;
    EXPECT_DOUBLE_EQ(s.Avere, c.avere) << c.riporto;
    EXPECT_EQ(l[1].Mov.Note, QStringLiteral("Incasso"));
  }
}

// Printing 2 statements asks nothing before the printer choice; 3 ask "Confermi la stampa di
// 3 E/C" (answered no: nothing printed).
TEST_F(RiepilogoEstrattiContoTest, PrintConfirmationFromThreeStatements) {
  int dialoghi = 0;
  porta().gestori[QStringLiteral("PrintDialog1")] = [&](QDialog& d) {
    ++dialoghi;
    d.reject();
  };
  OpzioniStampaEC o;
  o.modo = 0;
  Scegli({0, 1});
  EXPECT_EQ(EseguiStampaEstrattiConto(ArchivioClienti, o), 0);
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_EQ(dialoghi, 1);
  Scegli({0, 1, 2});
  porta().Rispondi(2);
  EXPECT_EQ(EseguiStampaEstrattiConto(ArchivioClienti, o), 0);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo, QStringLiteral("Confermi la stampa di 3 E/C"));
  EXPECT_EQ(dialoghi, 1);
}

// The saved configuration: one value per line in its order, 60 empty lines and the end
// marker; a file written by hand in that order is read into the options.
TEST_F(RiepilogoEstrattiContoTest, SavedConfigurationWrittenAndRead) {
  const QString file = DirDati + QStringLiteral("/prova.~09");
  {
    TFormStEstC f(ArchivioClienti, 0, true);
    const int serie = f.CheckListBox_Boll->count();
    ASSERT_GE(serie, 1);
    f.CheckBox_boll->setChecked(false);
    f.CheckListBox_Boll->item(0)->setCheckState(Qt::Checked);
    Seleziona(f);
    f.RadioButton2->setChecked(true);
    f.DateTimePicker1->setDate(QDate(2024, 2, 1));
    f.DateTimePicker2->setDate(QDate(2024, 3, 31));
    f.DateTimePicker3->setDate(QDate(2024, 5, 3));
    f.Edit1->setText(QStringLiteral("100,00"));
    f.Edit2->setText(QStringLiteral("0,01"));
    f.Edit3->setText(QStringLiteral("fattura"));
    f.Edit4->setText(QStringLiteral("0,50"));
    f.RadioGroup_RpSal->ImpostaItemIndex(2);
    f.CheckBox2->setChecked(true);
    f.CheckBox3->setChecked(false);
    f.CheckBox_saldo->setChecked(false);
    f.RadioGroup1->ImpostaItemIndex(3);
    f.RadioGroup3->ImpostaItemIndex(3);
    ASSERT_TRUE(f.SalvaConfigurazione(file));
    QStringList righe;
    ASSERT_TRUE(platform::LeggiRigheTesto(file, righe));
    const QStringList attese = {QString(),  // series "Tutti" off
                                QString(),  // no redistribution
                                QStringLiteral("2"),
                                QStringLiteral("1"),
                                QString(),
                                QStringLiteral("S") + QString(serie - 1, u'N'),
                                QStringLiteral("45323"),
                                QStringLiteral("45382"),
                                QStringLiteral("100,00"),
                                QStringLiteral("0,01"),
                                QStringLiteral("fattura"),
                                QStringLiteral("0,50"),
                                QString(),
                                QString(),
                                QStringLiteral("1"),
                                QStringLiteral("3"),
                                QStringLiteral("3"),
                                QStringLiteral("1"),
                                QString(),
                                QStringLiteral("45415")};
    ASSERT_EQ(righe.size(), attese.size() + 61);
    EXPECT_EQ(righe.mid(0, attese.size()), attese);
    for (qsizetype i = attese.size(); i < righe.size() - 1; ++i) EXPECT_TRUE(righe[i].isEmpty());
    EXPECT_EQ(righe.last(), QStringLiteral("ScNfilVx9Ukj"));
  }
  // Written by hand: series "Tutti", redistribution, 'solo in Avere', open items, one job,
  // no series marks, dates 01/01/2024 and 03/05/2024, thresholds, 'con descr.' text,
  // allowance, "fino alla data ..." 31/03/2024, 'con saldo Maggiore di ...', 'in Avere',
  // "Seleziona le operazioni".
  QStringList mano = {QStringLiteral("1"),
                      QStringLiteral("1"),
                      QStringLiteral("3"),
                      QStringLiteral("1"),
                      QStringLiteral("1"),
                      QString(),
                      QStringLiteral("45292"),
                      QStringLiteral("45415"),
                      QStringLiteral("5,00"),
                      QStringLiteral("250,00"),
                      QStringLiteral("saldo"),
                      QStringLiteral("1,00"),
                      QString(),
                      QString(),
                      QString(),
                      QStringLiteral("4"),
                      QStringLiteral("2"),
                      QStringLiteral("1"),
                      QStringLiteral("1"),
                      QStringLiteral("45382")};
  for (int i = 0; i < 60; ++i) mano << QString();
  mano << QStringLiteral("ScNfilVx9Ukj");
  ASSERT_TRUE(platform::SalvaRigheTesto(file, mano, nullptr));
  TFormStEstC f(ArchivioClienti, 0, true);
  ASSERT_TRUE(f.CaricaConfigurazione(file));
  EXPECT_TRUE(f.CheckBox_boll->isChecked());
  EXPECT_TRUE(f.CheckListBox_Boll->isHidden());
  EXPECT_TRUE(f.CheckBox_saldo->isChecked());
  EXPECT_EQ(f.RadioGroup_RpSal->ItemIndex(), 3);
  EXPECT_TRUE(f.CheckBox2->isChecked());
  EXPECT_TRUE(f.CheckBox3->isChecked());
  EXPECT_EQ(f.DateTimePicker1->date(), QDate(2024, 1, 1));
  EXPECT_EQ(f.DateTimePicker2->date(), QDate(2024, 5, 3));
  EXPECT_EQ(f.DateTimePicker3->date(), QDate(2024, 3, 31));
  EXPECT_EQ(f.Edit1->text(), QStringLiteral("5,00"));
  EXPECT_EQ(f.Edit2->text(), QStringLiteral("250,00"));
  EXPECT_EQ(f.Edit3->text(), QStringLiteral("saldo"));
  EXPECT_EQ(f.Edit4->text(), QStringLiteral("1,00"));
  EXPECT_TRUE(f.RadioButton3->isChecked());
  EXPECT_EQ(f.RadioGroup1->ItemIndex(), 4);
  EXPECT_EQ(f.RadioGroup3->ItemIndex(), 2);
  EXPECT_EQ(f.RadioGroup4->ItemIndex(), 1);
  const OpzioniStampaEC o = f.Opzioni();
  EXPECT_EQ(o.periodo, 3);
  EXPECT_EQ(o.selezione, 4);
  EXPECT_DOUBLE_EQ(o.sogliaMaggiore, 250.0);
  // A file that cannot be read leaves the options as they are.
  EXPECT_FALSE(f.CaricaConfigurazione(DirDati + QStringLiteral("/manca.~09")));
  EXPECT_EQ(f.RadioGroup1->ItemIndex(), 4);
}

// The suppliers' "Riepilogo" as the main window runs it: the search, the window (its caption
// and help page), a range from a date, the summary; the dates and the choice of the
// operations come back at the next opening ("Cancella", closed without running).
TEST_F(RiepilogoEstrattiContoTest, SuppliersSummaryFromTheCommand) {
  ELEM* delta = ArchivioFornitori->PE;
  ASSERT_NE(delta, nullptr);
  ASSERT_TRUE(AggiornaEstrattoConto(ArchivioFornitori, delta, 10, 1, 2024, 2024,
                                    QStringLiteral("V/s Fattura"), QStringLiteral("8"), 0, 50, 8,
                                    0));
  ASSERT_TRUE(AggiornaEstrattoConto(ArchivioFornitori, delta, 10, 2, 2024, 2024,
                                    QStringLiteral("V/s Fattura"), QStringLiteral("9"), 0, 300, 9,
                                    0));
  ASSERT_TRUE(AggiornaEstrattoConto(ArchivioFornitori, delta, 20, 3, 2024, 2024,
                                    QStringLiteral("Pagamento"), QStringLiteral("9"), 100, 0, 9,
                                    0));
  ScegliNellaRicerca(QStringLiteral("Delta Forniture"));
  porta().gestori[QStringLiteral("TFormStEstC")] = [](QDialog& d) {
    auto& f = static_cast<TFormStEstC&>(d);
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("Riepilogo Estratti Conto")));
    EXPECT_EQ(f.PaginaHelp(), QStringLiteral("estratti_conto\\riepilogo_ec_fornitori.html"));
    EXPECT_EQ(f.RadioGroup4->Voci(),
              (QStringList{QStringLiteral("Riepilogo di tutte le operazioni"),
                           QStringLiteral("Seleziona le operazioni da riepilogare")}));
    Seleziona(f);
    f.RadioButton2->setChecked(true);
    f.DateTimePicker1->setDate(QDate(2024, 2, 1));
    f.AggiornaVisibilita();
    EXPECT_TRUE(f.RadioGroup_RpSal->isHidden());
    EXPECT_TRUE(f.RadioGroup1->isHidden());  // a single supplier
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  QStringList righe;
  porta().gestori[QStringLiteral("TFormRpEstC")] = [&](QDialog& d) {
    righe = Righe(static_cast<TFormRpEstC&>(d), 1);
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  EXPECT_FALSE(ApriStampaEstrattiConto(2, ArchivioFornitori));
  ASSERT_EQ(righe.size(), 1);
  EXPECT_TRUE(righe[0].startsWith(QStringLiteral("Delta Forniture"))) << righe[0].toStdString();
  EXPECT_TRUE(righe[0].endsWith(QStringLiteral("|100,00|300,00|200,00"))) << righe[0].toStdString();

  ScegliNellaRicerca(QStringLiteral("Delta Forniture"));
  porta().gestori[QStringLiteral("TFormStEstC")] = [](QDialog& d) {
    auto& f = static_cast<TFormStEstC&>(d);
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("Cancella Estratti Conto")));
    EXPECT_FALSE(f.Label3->isHidden());
    EXPECT_EQ(f.RadioGroup4->ItemIndex(), 1);
    EXPECT_EQ(f.DateTimePicker1->date(), QDate(2024, 2, 1));
    EXPECT_EQ(f.DateTimePicker2->date(), QDate(2024, 5, 3));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  EXPECT_FALSE(ApriStampaEstrattiConto(3, ArchivioFornitori));
}

// With the reserved commands on, a movement of another customer found in Alfa's chain is read
// after the question and written to the archive error log, shown at the end under "Dati
// Errati"; the log of an earlier run is deleted first.
TEST_F(RiepilogoEstrattiContoTest, ForeignMovementShownInTheErrorLog) {
  ComandiRiservatiOk = true;
  ASSERT_TRUE(platform::SalvaRigheTesto(PercorsoErrArch(), {QStringLiteral("vecchio")}));
  porta().gestori[QStringLiteral("TFormRpEstC")] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  OpzioniStampaEC o;
  o.modo = 2;
  Scegli({1});
  EXPECT_EQ(EseguiStampaEstrattiConto(ArchivioClienti, o), 1);
  EXPECT_FALSE(QFile::exists(PercorsoErrArch()));

  // Alfa's first movement (record 0) marked as another element's.
  QFile arc(NomeFileEstrattoConto(ArchivioClienti->NUMARCH, QStringLiteral("ARC")));
  ASSERT_TRUE(arc.open(QIODevice::ReadWrite));
  ASSERT_TRUE(arc.seek(395));
  const char altro[4] = {char(0x3F), char(0x42), char(0x0F), char(0)};  // 999999
  ASSERT_EQ(arc.write(altro, 4), 4);
  arc.close();
  QString titolo;
  porta().gestori[QStringLiteral("FormAgg")] = [&titolo](QDialog& d) {
    titolo = d.windowTitle();
    d.reject();
  };
  porta().Rispondi(1);  // "Confermi lettura"
  Scegli({0});
  EXPECT_EQ(EseguiStampaEstrattiConto(ArchivioClienti, o), 1);
  EXPECT_TRUE(porta().messaggi.at(0).testo.startsWith(QStringLiteral("Dati errati di: Alfa Srl")))
      << porta().messaggi.at(0).testo.toStdString();
  EXPECT_TRUE(titolo.endsWith(QStringLiteral("Dati Errati"))) << titolo.toStdString();
  QStringList log;
  ASSERT_TRUE(platform::LeggiRigheTesto(PercorsoErrArch(), log));
  EXPECT_TRUE(log.join(u' ').contains(QStringLiteral("*** Caricato ***")));
}

// Both windows fit the screen with every option shown and their captions whole.
TEST_F(RiepilogoEstrattiContoTest, WindowsFitTheScreen) {
  for (int modo : {0, 2, 3}) {
    TFormStEstC f(ArchivioClienti, modo, true);
    Seleziona(f);
    f.CheckBox_boll->setChecked(false);
    f.RadioButton2->setChecked(true);
    f.RadioGroup3->ImpostaItemIndex(3);
    f.AggiornaVisibilita();
    const QStringList difetti = test::DifettiAdattamento(f);
    EXPECT_TRUE(difetti.isEmpty()) << modo << ": " << difetti.join(u'\n').toStdString();
  }
  TFormRpEstC r(QString(), false);
  r.Riempi();
  const QStringList difetti = test::DifettiAdattamento(r);
  EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
}

}  // namespace
}  // namespace qo
