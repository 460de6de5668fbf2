// The statement-of-account windows as a person uses them: a customer's statement after two
// invoices, a collection and two free movements (registered through the movement window),
// opened from the registry's record panel with its running and final balances, printed and
// written as PDF (read back by pdftotext); a statement that cannot be read whole, opened
// read-only and never saved back, cancelled or used for the registry's figures; the options of
// the statement printing (period, previous balance, deletion, open items, selection by balance).

#include "receivables/party_movement_window.h"
#include "receivables/installed_services.h"
#include "receivables/statement_grid.h"
#include "receivables/statement_index.h"
#include "receivables/statement_print_window.h"
#include "receivables/statement_printing.h"
#include "receivables/statement_window.h"
#include "receivables/statements.h"
#include "receivables/statements_ledger.h"
#include "receivables/statements_posting.h"
#include "receivables/registry_receivables.h"

#include "cashjournal/registration_numbers.h"
#include "documents/store/document_records.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "foundation/users/users.h"
#include "platform/external_programs.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/default_archives.h"
#include "registry/archive/registry_names.h"
#include "registry/windows/search_window.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"

#include <QFileInfo>
#include <QRegularExpression>
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtEndian>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::LeggiByte;

QString TestoPdfEstratto(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(30000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

class EstrattoContoFinestreTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirDati + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    DirScambio = DirProgramma + QStringLiteral("/Scambio");
    ASSERT_TRUE(QDir().mkpath(DirScambio));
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
    for (Tarchivio tipo : {AClienti7, AFornitori7, AArticoli78}) ASSERT_TRUE(ControllaArchivioEsiste(tipo));
    Aggiungi(ArchivioClienti, QStringLiteral("Rossi Srl"), QStringLiteral("Via Roma 1"),
             QStringLiteral("Torino"));
    Aggiungi(ArchivioClienti, QStringLiteral("Bianchi Spa"), QStringLiteral("Via Po 2"),
             QStringLiteral("Milano"));
    Aggiungi(ArchivioFornitori, QStringLiteral("Verdi Snc"), QString(), QString());
    ASSERT_FALSE(RicaricaArchiviVariati(4, true, true));
    ASSERT_NE(ArchivioClienti->PE, nullptr);
    ArchivioClienti->DAT.CreatoEC_Ok = true;
    ArchivioFornitori->DAT.CreatoEC_Ok = true;
    ASSERT_TRUE(QDir().mkpath(DirPrimaNota));
    QFile conti(DirPrimaNota + QStringLiteral("/Conti.Dat"));
    ASSERT_TRUE(conti.open(QIODevice::WriteOnly));
    const char* const nomi[] = {"Cassa", "Banca", "Clienti", "Vendite", "IVA vendite",
                                "Incassi", "Acquisti", "Fornitori", "Corrispettivi"};
    for (int n = 1; n <= 9; ++n)
      conti.write(QStringLiteral("CS%1\r\n%2\r\n")
                      .arg(n, 3, 10, QLatin1Char('0'))
                      .arg(QLatin1String(nomi[n - 1]))
                      .toLatin1());
    conti.close();
  }
  void TearDown() override {
    for (Tarchivio tipo : {AClienti7, AFornitori7, AArticoli78}) {
      RecArchivio*& globale = ArchivioStandard(tipo);
      LiberaElementi(globale);
      delete globale;
      globale = nullptr;
    }
    ScalaAttesaTentativi = 1;
    AmbienteTest::TearDown();
  }

  static void Aggiungi(RecArchivio* a, const QString& nome, const QString& indirizzo,
                       const QString& citta) {
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    ScriviCampoNum(testo, nome, a, 1);
    if (!indirizzo.isEmpty()) ScriviCampoNum(testo, indirizzo, a, 3);
    if (!citta.isEmpty()) ScriviCampoNum(testo, citta, a, 4);
    std::int32_t codice = NuovoCodiceInterno(a);
    ASSERT_GE(SalvaNuovaAnagrafica(a, testo.s, codice), 0);
  }
  static ELEM* Cliente(int i) {
    ELEM* e = ArchivioClienti->PE;
    for (; i > 0 && e != nullptr; --i) e = e->Psucc;
    return e;
  }
  QString Arc() const { return NomeFileEstrattoConto(ArchivioClienti->NUMARCH, QStringLiteral("ARC")); }
  QString Key() const { return NomeFileEstrattoConto(ArchivioClienti->NUMARCH, QStringLiteral("KEY")); }

  // The search window answered with the element of that name, as a person picks it: its row
  // made current, then "Ok elemento attivo".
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

  // The customer's movements of the statement: two invoices and a collection posted as the
  // document output and the collection post them, then two free movements through the
  // movement window.
  void PostaMovimentiRossi() {
    ELEM* rossi = Cliente(0);
    ASSERT_TRUE(AggiornaEstrattoConto(ArchivioClienti, rossi, 15, 1, 2024, 2024,
                                      QStringLiteral("Ns Fattura"), QStringLiteral("12"), 1220.0,
                                      0.0, 12, 0));
    ASSERT_TRUE(AggiornaEstrattoConto(ArchivioClienti, rossi, 10, 2, 2024, 2024,
                                      QStringLiteral("Ns Fattura"), QStringLiteral("15"), 610.0,
                                      0.0, 15, 0));
    ASSERT_TRUE(AggiornaEstrattoConto(ArchivioClienti, rossi, 20, 2, 2024, 2024,
                                      QStringLiteral("Incasso Fattura"), QStringLiteral("12"), 0.0,
                                      1220.0, 12, 0));
    RegistraLibero(QDate(2024, 3, 5), QStringLiteral("Acconto"), QStringLiteral("300,00"), false);
    RegistraLibero(QDate(2024, 3, 10), QStringLiteral("Rimborso spese"), QStringLiteral("50,00"),
                   true);
  }

  // A free movement of Rossi through the movement window, the journal left out.
  void RegistraLibero(const QDate& data, const QString& descrizione, const QString& importo,
                      bool inDare) {
    ScegliNellaRicerca(QStringLiteral("Rossi Srl"));
    porta().gestori[QStringLiteral("FormPagDoc")] = [=](QDialog& d) {
      auto& f = static_cast<TFormPagDoc&>(d);
      EXPECT_EQ(f.RadioGroup1->ItemIndex(), 1);  // customers: "in avere"
      f.CheckBox_pn1->setChecked(false);
      f.AggiornaVisibilita();
      f.DateTimePicker1->setDate(data);
      f.Edit3->setText(descrizione);
      f.Edit2->setText(importo);
      f.Edit2Exit();
      f.RadioGroup1->ImpostaItemIndex(inDare ? 0 : 1);
      test::Clicca(f, QStringLiteral("BitBtn1"));
    };
    ASSERT_TRUE(RegistraMovimentoCliFor(1));
  }
};

// The statement opened from the record panel shows every movement in date order with its
// running balance (Avere − Dare) and the final totals, worked out by hand:
//   15/01 Dare 1 220,00 → −1 220,00; 10/02 Dare 610,00 → −1 830,00; 20/02 Avere 1 220,00 →
//   −610,00; 05/03 Avere 300,00 → −310,00; 10/03 Dare 50,00 → −360,00.
TEST_F(EstrattoContoFinestreTest, StatementShowsEveryMovementWithRunningBalances) {
  PostaMovimentiRossi();
  ELEM* rossi = Cliente(0);
  bool visto = false;
  porta().gestori[QStringLiteral("TFormEstCon")] = [&](QDialog& d) {
    auto& f = static_cast<TFormEstCon&>(d);
    visto = true;
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Estratto Conto Cliente : ")));
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Rossi Srl")));
    const struct {
      const char *data, *ndoc, *oper, *dare, *avere, *saldo;
    } attese[] = {
        {"15/01/2024", "12", "Ns Fattura", "1 220,00", "", "-1 220,00"},
        {"10/02/2024", "15", "Ns Fattura", "610,00", "", "-1 830,00"},
        {"20/02/2024", "12", "Incasso Fattura", "", "1 220,00", "-610,00"},
        {"05/03/2024", "", "Acconto", "", "300,00", "-310,00"},
        {"10/03/2024", "", "Rimborso spese", "50,00", "", "-360,00"},
    };
    for (int r = 1; r <= 5; ++r) {
      SCOPED_TRACE(r);
      const auto& a = attese[r - 1];
      EXPECT_EQ(f.JvSg->Cella(ColEcData, r), QString::fromUtf8(a.data));
      EXPECT_EQ(f.JvSg->Cella(ColEcNDoc, r), QString::fromUtf8(a.ndoc));
      EXPECT_EQ(f.JvSg->Cella(ColEcOper, r), QString::fromUtf8(a.oper));
      EXPECT_EQ(f.JvSg->Cella(ColEcDare, r), QString::fromUtf8(a.dare));
      EXPECT_EQ(f.JvSg->Cella(ColEcAvere, r), QString::fromUtf8(a.avere));
      EXPECT_EQ(f.JvSg->Cella(ColEcSaldo, r), QString::fromUtf8(a.saldo));
    }
    EXPECT_TRUE(f.JvSg->Cella(ColEcOper, 6).isEmpty());
    EXPECT_EQ(f.Label_Dare->text(), QStringLiteral("1 880,00"));
    EXPECT_EQ(f.Label_Avere->text(), QStringLiteral("1 520,00"));
    EXPECT_EQ(f.Label_Saldo->text(), QStringLiteral("-360,00"));
    EXPECT_EQ(f.BitBtn1->text(), QStringLiteral("&Salva"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  // The record panel's "E/C" command reaches this entry with the editor's values.
  ApriEstrattoConto(ArchivioClienti, rossi, true, 1, true);
  EXPECT_TRUE(visto);
}

// Edits saved through the window: an amount changed and a row whose operation text is
// emptied are written back; the statement read again shows them.
TEST_F(EstrattoContoFinestreTest, EditsAreSavedAndEmptiedRowsRemoved) {
  PostaMovimentiRossi();
  ELEM* rossi = Cliente(0);
  porta().gestori[QStringLiteral("TFormEstCon")] = [&](QDialog& d) {
    auto& f = static_cast<TFormEstCon&>(d);
    f.JvSg->ImpostaCella(ColEcDare, 2, QStringLiteral("600"));
    EXPECT_EQ(f.JvSg->Cella(ColEcDare, 2), QStringLiteral("600,00"));
    EXPECT_EQ(f.JvSg->Cella(ColEcSaldo, 2), QStringLiteral("-1 820,00"));
    f.JvSg->ImpostaCella(ColEcOper, 5, QString());
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  ApriEstrattoConto(ArchivioClienti, rossi, true, 1, true);
  CaricaIndiceEstrattoConto(ArchivioClienti, false, false);
  ASSERT_TRUE(LeggiEstrattoConto(ArchivioClienti, rossi));
  ASSERT_EQ(ContaMovimentiEC(), 4);
  EXPECT_EQ(ListaEstrConto[1].Mov.Dare, 600.0);
  EXPECT_EQ(ListaEstrConto[3].Mov.Note, QStringLiteral("Acconto"));
}

// "Copia" writes every used row into the statement clipboard, ten lines a row; "Incolla" in
// another customer's statement appends them after its last row; "Visualizza doc." opens the
// invoice of the current row (type 1, its year, series and number) through the editor.
TEST_F(EstrattoContoFinestreTest, ClipboardAndDocumentOfTheRow) {
  PostaMovimentiRossi();
  std::vector<std::array<int, 4>> aperti;
  ServiziEstrattoConto().VisualizzaDocumentoEC = [&](int tipo, int anno, int serie, int numero) {
    aperti.push_back({tipo, anno, serie, numero});
  };
  porta().gestori[QStringLiteral("TFormEstCon")] = [&](QDialog& d) {
    auto& f = static_cast<TFormEstCon&>(d);
    f.JvSg->setCurrentCell(2, ColEcOper);
    EXPECT_TRUE(f.BitBtn5_VisDoc->isEnabled());
    test::Clicca(f, QStringLiteral("BitBtn5_VisDoc"));
    f.JvSg->setCurrentCell(4, ColEcOper);
    EXPECT_FALSE(f.BitBtn5_VisDoc->isEnabled());
    test::Clicca(f, QStringLiteral("BitBtn8_Copia"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  ApriEstrattoConto(ArchivioClienti, Cliente(0), true, 1, true);
  ASSERT_EQ(aperti.size(), 1u);
  EXPECT_EQ(aperti[0], (std::array<int, 4>{1, 2024, 0, 15}));
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(PercorsoAppuntiEC(), righe));
  ASSERT_EQ(righe.size(), 50);
  EXPECT_EQ(righe[10], QStringLiteral("10/02/2024"));
  EXPECT_EQ(righe[12], QStringLiteral("Ns Fattura"));

  porta().gestori[QStringLiteral("TFormEstCon")] = [&](QDialog& d) {
    auto& f = static_cast<TFormEstCon&>(d);
    test::Clicca(f, QStringLiteral("BitBtn9_Inc"));
    EXPECT_EQ(f.JvSg->Cella(ColEcDare, 2), QStringLiteral("610,00"));
    EXPECT_EQ(f.Label_Saldo->text(), QStringLiteral("-360,00"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  ApriEstrattoConto(ArchivioClienti, Cliente(1), true, 1, true);
  CaricaIndiceEstrattoConto(ArchivioClienti, false, false);
  ASSERT_TRUE(LeggiEstrattoConto(ArchivioClienti, Cliente(1)));
  EXPECT_EQ(ContaMovimentiEC(), 5);
}

// "Dettagli Doc.": the invoice of the current row (not read again for a row of the same
// invoice), every invoice of the statement once with "Tutti", nothing for a free movement.
TEST_F(EstrattoContoFinestreTest, DocumentDetailsOfTheRowOrOfEveryInvoice) {
  PostaMovimentiRossi();
  struct Chiamata {
    int tipo;
    QList<QList<int>> documenti;
    std::int32_t codice;
    bool conNumeri;
  };
  std::vector<Chiamata> chiamate;
  ServiziEstrattoConto().MostraRigheDocumentiEC = [&](platform::Griglia&, int tipo,
                                                      const QList<QList<int>>& documenti,
                                                      std::int32_t codice, bool conNumeri) {
    chiamate.push_back({tipo, documenti, codice, conNumeri});
    return int(documenti.size());
  };
  porta().gestori[QStringLiteral("TFormEstCon")] = [&](QDialog& d) {
    auto& f = static_cast<TFormEstCon&>(d);
    f.JvSg->setCurrentCell(1, ColEcOper);
    f.PageControl1->setCurrentIndex(2);
    EXPECT_EQ(f.CheckBox4->text(), QStringLiteral("solo il 24"));
    f.PageControl1->setCurrentIndex(0);
    f.JvSg->setCurrentCell(3, ColEcOper);  // the collection of the same invoice 12
    f.PageControl1->setCurrentIndex(2);
    EXPECT_EQ(chiamate.size(), 1u);
    f.CheckBox_Tutti->click();
    f.PageControl1->setCurrentIndex(0);
    f.JvSg->setCurrentCell(4, ColEcOper);  // a free movement
    f.CheckBox_Tutti->setChecked(false);
    f.PageControl1->setCurrentIndex(2);
    test::Clicca(f, QStringLiteral("BitBtn_AnnDett"));
  };
  ApriEstrattoConto(ArchivioClienti, Cliente(0), true, 1, true);
  ASSERT_EQ(chiamate.size(), 2u);
  EXPECT_EQ(chiamate[0].tipo, 1);
  EXPECT_EQ(chiamate[0].documenti, (QList<QList<int>>{{2024, 0, 12}}));
  EXPECT_EQ(chiamate[0].codice, Cliente(0)->CodiceInt);
  EXPECT_FALSE(chiamate[0].conNumeri);
  EXPECT_EQ(chiamate[1].documenti, (QList<QList<int>>{{2024, 0, 12}, {2024, 0, 15}}));
  EXPECT_TRUE(chiamate[1].conNumeri);
}

// The summary of two customers with their movements: each party's balance appears on its
// totals row and the next party starts again from 0.
TEST_F(EstrattoContoFinestreTest, SummaryWithMovementsShowsEachPartysBalance) {
  PostaMovimentiRossi();
  ASSERT_TRUE(AggiornaEstrattoConto(ArchivioClienti, Cliente(1), 1, 4, 2024, 2024,
                                    QStringLiteral("Ns Fattura"), QStringLiteral("20"), 100.0, 0.0,
                                    20, 0));
  bool visto = false;
  porta().gestori[QStringLiteral("TFormRpEstC")] = [&](QDialog& d) {
    visto = true;
    auto* g = d.findChild<platform::Griglia*>(QStringLiteral("JvSg"));
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->Cella(1, 1).startsWith(QStringLiteral("> > >  001 - Rossi Srl")));
    EXPECT_EQ(g->Cella(4, 2), QStringLiteral("-1 220,00"));
    EXPECT_TRUE(g->Cella(1, 7).contains(QStringLiteral("Totali ---> Dare 1 880,00")));
    EXPECT_EQ(g->Cella(4, 7), QStringLiteral("-360,00"));
    EXPECT_TRUE(g->Cella(1, 9).startsWith(QStringLiteral("> > >  002 - Bianchi Spa")));
    EXPECT_EQ(g->Cella(4, 10), QStringLiteral("-100,00"));
    EXPECT_EQ(g->Cella(4, 11), QStringLiteral("-100,00"));
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  OpzioniStampaEC o;
  o.modo = 2;
  o.singoleOperazioni = true;
  for (ELEM* e = ArchivioClienti->PE; e != nullptr; e = e->Psucc) e->ValidoSel = true;
  EXPECT_EQ(EseguiStampaEstrattiConto(ArchivioClienti, o), 2);
  EXPECT_TRUE(visto);
  EXPECT_TRUE(RiepilogoEC.isEmpty());
}

// Deletion through the printing window as a person runs it: "Seleziona le operazioni da
// cancellare", "fino alla data ..." 31/01/2024, movimenti 'tutti', no previous balance,
// confirmed: the January invoice goes, the rest stays.
TEST_F(EstrattoContoFinestreTest, DeletionUpToADateThroughTheWindow) {
  PostaMovimentiRossi();
  ScegliNellaRicerca(QStringLiteral("Rossi Srl"));
  porta().gestori[QStringLiteral("TFormStEstC")] = [](QDialog& d) {
    auto& f = static_cast<TFormStEstC&>(d);
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Cancella Estratti Conto")));
    EXPECT_TRUE(f.Label3->isVisibleTo(&f));
    f.RadioGroup4->ImpostaItemIndex(1);
    f.AggiornaVisibilita();
    EXPECT_TRUE(f.GroupBox1->isVisibleTo(&f));
    f.RadioButton3->setChecked(true);
    f.DateTimePicker3->setDate(QDate(2024, 1, 31));
    EXPECT_TRUE(f.RadioGroup_RpSal->isVisibleTo(&f));
    f.RadioGroup_RpSal->ImpostaItemIndex(0);  // no previous balance carried
    EXPECT_EQ(f.BitBtn1->text(), QStringLiteral("Cancella"));
    const OpzioniStampaEC o = f.Opzioni();
    EXPECT_EQ(o.periodo, 3);
    EXPECT_EQ(o.modo, 3);
    EXPECT_EQ(o.finoData, QDate(2024, 1, 31));
    EXPECT_EQ(o.movimenti, 0);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  porta().Rispondi(1);  // "Confermi Cancellazione E/C"
  ApriStampaEstrattiConto(3, ArchivioClienti);
  EXPECT_TRUE(porta().testiMostrati().contains(QStringLiteral("Una sola operazione cancellata")))
      << porta().testiMostrati().join(u'\n').toStdString();
  CaricaIndiceEstrattoConto(ArchivioClienti, false, false);
  ASSERT_TRUE(LeggiEstrattoConto(ArchivioClienti, Cliente(0)));
  ASSERT_EQ(ContaMovimentiEC(), 4);
  EXPECT_EQ(ListaEstrConto[0].Mov.Mese, 2);
}

// Closing an edited statement with "Annulla" asks "Salvare le modifiche": "Si" saves; the
// year tab shows the movements of the working year with the open debit in its item.
TEST_F(EstrattoContoFinestreTest, ClosingAnEditedStatementAsksToSaveAndYearTab) {
  PostaMovimentiRossi();
  porta().gestori[QStringLiteral("TFormEstCon")] = [&](QDialog& d) {
    auto& f = static_cast<TFormEstCon&>(d);
    f.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(f.RadioGroup_Anno->Voci().value(0).left(2), QStringLiteral("24"));
    f.RadioGroup_VisSaldo->ImpostaItemIndex(0);  // "le Partite Aperte"
    f.TabSheet_AnnoShow();
    EXPECT_EQ(f.RadioGroup_Anno->Voci().value(0), QStringLiteral("24 [-360,00]"));
    f.PageControl1->setCurrentIndex(0);
    f.JvSg->ImpostaCella(ColEcAvere, 4, QStringLiteral("350"));
    porta().Rispondi(1);  // "Salvare le modifiche": Si
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  ApriEstrattoConto(ArchivioClienti, Cliente(0), true, 1, true);
  EXPECT_TRUE(porta().testiMostrati().join(u'\n').contains(QStringLiteral("Salvare le modifiche")));
  CaricaIndiceEstrattoConto(ArchivioClienti, false, false);
  ASSERT_TRUE(LeggiEstrattoConto(ArchivioClienti, Cliente(0)));
  ASSERT_EQ(ContaMovimentiEC(), 5);
  EXPECT_EQ(ListaEstrConto[3].Mov.Avere, 350.0);
}

// The statement written straight as a PDF in the table layout (the graphic print, without its
// window), read back by a program that is not ours.
TEST_F(EstrattoContoFinestreTest, StatementPrintsAsPdf) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  PostaMovimentiRossi();
  ELEM* rossi = Cliente(0);
  CaricaIndiceEstrattoConto(ArchivioClienti, false, false);
  ASSERT_TRUE(LeggiEstrattoConto(ArchivioClienti, rossi));
  const QString pdf = NomeFilePdfEstrattoConto(ArchivioClienti, rossi);
  ASSERT_TRUE(StampaEstrattoContoDiretta(ArchivioClienti, rossi, true,
                                         NomeDocumentoPdfEstrattoConto(ArchivioClienti, rossi)));
  EXPECT_EQ(QFileInfo(pdf).fileName(), QStringLiteral("EstrattoConto_%1_RossiSrl.pdf").arg(rossi->CodiceInt));
  const QString testo = TestoPdfEstratto(pdf);
  // The recipient is printed (as last used), so the title is "Estratto Conto" (spaced out
  // on the table's title line).
  EXPECT_TRUE(testo.contains(QStringLiteral("Spett. Rossi Srl"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("Estratto\\s+Conto\\s+Pag\\. 1"))))
      << testo.toStdString();
  // The note files of the graphic print are gone afterwards.
  EXPECT_FALSE(QFile::exists(PercorsoNoteStGraf(u'1')));
  EXPECT_TRUE(testo.contains(QStringLiteral("Rimborso spese"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("-1 830,00"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("Saldo -360,00"))) << testo.toStdString();

  // The printing window's "Crea E/C in PDF" for the chosen customers.
  LiberaEstrattoConto();
  ASSERT_TRUE(QFile::remove(pdf));
  ScegliNellaRicerca(QStringLiteral("Rossi Srl"));
  platform::ImpostaApriConProgrammaAssociato([](const QUrl&) { return true; });
  porta().gestori[QStringLiteral("TFormStEstC")] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  ApriStampaEstrattiConto(4, ArchivioClienti);
  platform::ImpostaApriConProgrammaAssociato({});
  EXPECT_TRUE(porta().testiMostrati().contains(QStringLiteral("Creati 1 E/C in PDF")));
  EXPECT_TRUE(TestoPdfEstratto(pdf).contains(QStringLiteral("Saldo -360,00")));
}

// "Stampa" of the window in the table layout: the graphic grid print with the statement's
// header and totals as its notes, written as PDF from its parameters window; switching the
// type there to "Testo -> Word" prints the text on the printer instead.
TEST_F(EstrattoContoFinestreTest, WindowPrintsTableOrTextAsChosen) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  PostaMovimentiRossi();
  ELEM* rossi = Cliente(0);
  const QString tabella = DirScambio + QStringLiteral("/tabella.pdf");
  AzioneDopoPdf = 3;  // nothing after the PDF is written
  const QString testo = DirScambio + QStringLiteral("/testo.pdf");
  int parametri = 0;
  porta().gestori[QStringLiteral("FormAntStGrf")] = [&](QDialog& d) {
    ++parametri;
    if (parametri == 1) {
      porta().fileScelti.push_back(tabella);
      test::Clicca(d, QStringLiteral("BitBtn_Pdf"));
    } else if (parametri == 2) {
      test::Clicca(d, QStringLiteral("BitBtn_Chiudi"));
    } else {
      // The other print type: the window closes and the text print follows.
      test::Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup_TpSt"))
          ->ImpostaItemIndex(0);
      test::Clicca(d, QStringLiteral("BitBtn_Chiudi"));
    }
  };
  porta().gestori[QStringLiteral("PrintDialog1")] = [testo](QDialog& d) {
    auto& dialogo = static_cast<QPrintDialog&>(d);
    d.accept();
    dialogo.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialogo.printer()->setOutputFileName(testo);
  };
  porta().gestori[QStringLiteral("TFormEstCon")] = [&](QDialog& d) {
    auto& f = static_cast<TFormEstCon&>(d);
    f.RadioGroup_TipoSt->ImpostaItemIndex(1);
    test::Clicca(f, QStringLiteral("BitBtn7"));
    EXPECT_EQ(parametri, 2);
    EXPECT_EQ(f.RadioGroup_TipoSt->ItemIndex(), 1);
    test::Clicca(f, QStringLiteral("BitBtn7"));
    EXPECT_EQ(parametri, 3);
    EXPECT_EQ(f.RadioGroup_TipoSt->ItemIndex(), 0);
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  ApriEstrattoConto(ArchivioClienti, rossi, true, 1, true);
  const QString t = TestoPdfEstratto(tabella);
  EXPECT_TRUE(t.contains(QStringLiteral("Rimborso spese"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("-1 830,00"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Saldo -360,00"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Spett. Rossi Srl"))) << t.toStdString();
  EXPECT_TRUE(TestoPdfEstratto(testo).contains(QStringLiteral("Incasso Fattura")));
  // The note files of the graphic print are gone.
  EXPECT_FALSE(QFile::exists(PercorsoNoteStGraf(u'1')));
  EXPECT_FALSE(QFile::exists(PercorsoNoteStGraf(u'2')));
}

// The text print of the printing window (mode "Stampa"), on the printer the print dialog
// chose (here a PDF file), with the final "Dare" line of the balance.
TEST_F(EstrattoContoFinestreTest, TextPrintOfTheChosenStatements) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  PostaMovimentiRossi();
  const QString pdf = DirScambio + QStringLiteral("/stampa.pdf");
  porta().gestori[QStringLiteral("PrintDialog1")] = [pdf](QDialog& d) {
    auto& dialogo = static_cast<QPrintDialog&>(d);
    // The dialog's OK sets the printer from its page; the printer chosen is a PDF file.
    d.accept();
    dialogo.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialogo.printer()->setOutputFileName(pdf);
  };
  OpzioniStampaEC o;
  o.modo = 0;
  for (ELEM* e = ArchivioClienti->PE; e != nullptr; e = e->Psucc) e->ValidoSel = e == Cliente(0);
  EXPECT_EQ(EseguiStampaEstrattiConto(ArchivioClienti, o), 1);
  const QString testo = TestoPdfEstratto(pdf);
  // Each heading whole and apart from the next, each movement's number apart from its text.
  EXPECT_TRUE(testo.contains(
      QRegularExpression(QStringLiteral("Data +N\\.Doc\\. +Operazione +Dare +Avere +Saldo\\n"))))
      << testo.toStdString();
  EXPECT_TRUE(testo.contains(
      QRegularExpression(QStringLiteral("15/01/2024 +12 +Ns Fattura +1 220,00 +-1 220,00\\n"))))
      << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("Incasso Fattura"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("\\n\\s*Dare\\s+360,00"))))
      << testo.toStdString();
}

// A statement whose movement file cannot be opened: the window says so, is read-only ("Fine",
// no editing), and neither its closing nor the deletion nor the registry figures write
// anything over the stored statement or the registry.
TEST_F(EstrattoContoFinestreTest, UnreadableStatementIsReadOnlyAndNeverWritten) {
  PostaMovimentiRossi();
  ELEM* rossi = Cliente(0);
  const QByteArray key = LeggiByte(Key());
  const QByteArray arc = LeggiByte(Arc());
  ASSERT_TRUE(QFile::rename(Arc(), Arc() + QStringLiteral(".vero")));
  ASSERT_TRUE(QDir().mkdir(Arc()));

  porta().gestori[QStringLiteral("TFormEstCon")] = [&](QDialog& d) {
    auto& f = static_cast<TFormEstCon&>(d);
    EXPECT_FALSE(f.Modificabile);
    EXPECT_EQ(f.BitBtn1->text(), QStringLiteral("Fine"));
    EXPECT_TRUE(f.Label_SolaLettura->isVisibleTo(&f));
    EXPECT_FALSE(f.BitBtn4_Canc->isVisibleTo(&f));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  ApriEstrattoConto(ArchivioClienti, rossi, true, 1, true);
  EXPECT_TRUE(porta().testiMostrati().join(u'\n').contains(QStringLiteral("sola lettura")));

  // The main window's statements: the same, and no save even after "Fine".
  ScegliNellaRicerca(QStringLiteral("Rossi Srl"));
  ApriEstrattiConto(ArchivioClienti);

  // Deletion of every movement up to today: nothing is saved, the statement is named.
  OpzioniStampaEC o;
  o.modo = 3;
  porta().Rispondi(1);
  for (ELEM* e = ArchivioClienti->PE; e != nullptr; e = e->Psucc) e->ValidoSel = e == rossi;
  EseguiStampaEstrattiConto(ArchivioClienti, o);
  EXPECT_TRUE(porta().testiMostrati().join(u'\n').contains(QStringLiteral("Rossi Srl")));

  // The registry figures are not rewritten from it.
  AggiornaAnagraficaDaEC = 1;
  const QString saldoPrima = LeggiCampoElementoNumPulito(ArchivioClienti, rossi, 14);
  ScegliNellaRicerca(QStringLiteral("Rossi Srl"));
  porta().Rispondi(1);
  AggiornaDatiECAnagrafica(ArchivioClienti);
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioClienti, rossi, 14), saldoPrima);

  ASSERT_TRUE(QDir().rmdir(Arc()));
  ASSERT_TRUE(QFile::rename(Arc() + QStringLiteral(".vero"), Arc()));
  EXPECT_EQ(LeggiByte(Key()), key);
  EXPECT_EQ(LeggiByte(Arc()), arc);
}

// A damaged statement file (a chain that loops back): a clear message naming the customer,
// the window read-only, and the file left as it was.
TEST_F(EstrattoContoFinestreTest, DamagedStatementFileGivesAClearMessage) {
  PostaMovimentiRossi();
  ELEM* rossi = Cliente(0);
  QByteArray arc = LeggiByte(Arc());
  ASSERT_EQ(arc.size(), 5 * 400);
  // The last movement of the chain links back to the first one.
  for (int r = 0; r < 5; ++r)
    if (qFromLittleEndian<qint32>(arc.constData() + r * 400 + 391) == 99999999)
      qToLittleEndian<qint32>(0, arc.data() + r * 400 + 391);
  {
    QFile f(Arc());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(arc), arc.size());
  }
  bool aperta = false;
  porta().gestori[QStringLiteral("TFormEstCon")] = [&](QDialog& d) {
    auto& f = static_cast<TFormEstCon&>(d);
    aperta = true;
    EXPECT_FALSE(f.Modificabile);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  ApriEstrattoConto(ArchivioClienti, rossi, true, 1, true);
  EXPECT_TRUE(aperta);
  const QString messaggi = porta().testiMostrati().join(u'\n');
  EXPECT_TRUE(messaggi.contains(QStringLiteral("Rossi Srl"))) << messaggi.toStdString();
  EXPECT_TRUE(messaggi.contains(QStringLiteral("sola lettura"))) << messaggi.toStdString();
  EXPECT_EQ(LeggiByte(Arc()), arc);
}

// The free movement: the journal description, the side taken from code 1 with "come prima
// nota" (an entry code turns a supplier's movement "in avere") and the statement movement.
TEST_F(EstrattoContoFinestreTest, FreeMovementDescriptionsAndSide) {
  MovimentoCliFor m;
  m.cliente = true;
  m.nome = QStringLiteral("Rossi Srl");
  m.descrizione = QStringLiteral("Bonifico");
  m.riferimento = QStringLiteral("7");
  EXPECT_EQ(DescrizionePrimaNotaMovimento(m), QStringLiteral("F. 07(Bonifico) Cliente: Rossi Srl"));
  m.riferimento = QStringLiteral("17");
  EXPECT_EQ(DescrizionePrimaNotaMovimento(m), QStringLiteral("F. 17(Bonifico) Cliente: Rossi Srl"));
  m.riferimento.clear();
  m.cliente = false;
  EXPECT_EQ(DescrizionePrimaNotaMovimento(m), QStringLiteral("Bonifico Fornitore: Rossi Srl"));

  ScegliNellaRicerca(QStringLiteral("Verdi Snc"));
  porta().gestori[QStringLiteral("FormPagDoc")] = [](QDialog& d) {
    auto& f = static_cast<TFormPagDoc&>(d);
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);  // suppliers: "in dare"
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Registra Movimenti Fornitore")));
    f.CheckBox_pn1->setChecked(true);
    f.AggiornaVisibilita();
    f.CheckBox3->setChecked(true);
    f.Edit_pn1->setText(QStringLiteral("E0001"));
    f.RegolaComePrimaNota();
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 1);  // "in avere"
    f.Edit3->setText(QStringLiteral("Rimborso"));
    f.Edit2->setText(QStringLiteral("50"));
    f.Edit2Exit();
    EXPECT_EQ(f.Edit2_pn1->text(), QStringLiteral("50,00"));
    EXPECT_EQ(f.Edit2_pn2->text(), QStringLiteral("50,00"));
    f.CheckBox_pn1->setChecked(false);
    f.AggiornaVisibilita();
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  const int tipoEditor = TipoDocAttivo;
  ASSERT_TRUE(RegistraMovimentoCliFor(2));
  // The editor's document type is left as it was.
  EXPECT_EQ(TipoDocAttivo, tipoEditor);
  ELEM* verdi = ArchivioFornitori->PE;
  CaricaIndiceEstrattoConto(ArchivioFornitori, false, false);
  ASSERT_TRUE(LeggiEstrattoConto(ArchivioFornitori, verdi));
  ASSERT_EQ(ContaMovimentiEC(), 1);
  EXPECT_EQ(ListaEstrConto[0].Mov.Avere, 50.0);
  EXPECT_EQ(ListaEstrConto[0].Mov.Dare, 0.0);
  EXPECT_EQ(ListaEstrConto[0].Mov.Giorno, 3);
  EXPECT_EQ(ListaEstrConto[0].Mov.Mese, 5);
}

// --- The options of the statement printing on statements built here.

NodoEstrConto Nodo(int g, int m, int a, double dare, double avere, const QString& descr,
                   int numDoc = 0, int progr = 0) {
  NodoEstrConto n;
  n.Mov.Giorno = std::uint16_t(g);
  n.Mov.Mese = std::uint16_t(m);
  n.Mov.Anno = std::uint16_t(a);
  n.Mov.Dare = dare;
  n.Mov.Avere = avere;
  n.Mov.Descrizione = descr;
  n.Mov.Note = QStringLiteral("op ") + descr;
  n.Mov.NumDoc = numDoc;
  n.Mov.AnnoDoc = numDoc > 0 ? std::uint16_t(a) : 0;
  n.Mov.NumProgr = progr;
  return n;
}

class OpzioniStampaEstrattiTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    AnnoLavoro = 2024;
    MeseLavoro = 5;
    GiornoLavoro = 3;
  }
};

// "da data ..." with the previous balance 'in Dare/Avere': one "Saldo precedente" movement
// dated at the first date holds the cleared debit and credit; movements after the range go.
TEST_F(OpzioniStampaEstrattiTest, PreviousBalanceFromDate) {
  QList<NodoEstrConto> l = {Nodo(10, 1, 2024, 100, 0, "1"), Nodo(20, 1, 2024, 0, 30, "2"),
                            Nodo(5, 2, 2024, 200, 0, "3"), Nodo(5, 4, 2024, 70, 0, "4")};
  OpzioniStampaEC o;
  o.periodo = 2;
  o.daData = QDate(2024, 2, 1);
  o.aData = QDate(2024, 3, 31);
  o.riportaVisibile = true;
  o.riportaSaldo = 1;
  FiltraMovimentiEC(l, o);
  ASSERT_EQ(l.size(), 2);
  EXPECT_EQ(l[0].Mov.Note, QStringLiteral("Saldo precedente"));
  EXPECT_EQ(l[0].Mov.Giorno, 1);
  EXPECT_EQ(l[0].Mov.Mese, 2);
  EXPECT_EQ(l[0].Mov.Dare, 100.0);
  EXPECT_EQ(l[0].Mov.Avere, 30.0);
  EXPECT_EQ(l[1].Mov.Descrizione, QStringLiteral("3"));

  // 'solo in Dare': one amount, debit minus credit.
  l = {Nodo(10, 1, 2024, 100, 0, "1"), Nodo(20, 1, 2024, 0, 30, "2"), Nodo(5, 2, 2024, 200, 0, "3")};
  o.riportaSaldo = 2;
  FiltraMovimentiEC(l, o);
  ASSERT_EQ(l.size(), 2);
  EXPECT_EQ(l[0].Mov.Dare, 70.0);
  EXPECT_EQ(l[0].Mov.Avere, 0.0);
}

// Deleting 'in Dare' inside a range clears the debits of mixed movements and removes the
// movements left with no amount; movements outside the range stay whole.
TEST_F(OpzioniStampaEstrattiTest, DeletingDebitsInARange) {
  QList<NodoEstrConto> l = {Nodo(10, 1, 2024, 100, 0, "1"), Nodo(20, 1, 2024, 40, 30, "2"),
                            Nodo(5, 3, 2024, 200, 0, "3")};
  OpzioniStampaEC o;
  o.modo = 3;
  o.periodo = 3;
  o.finoData = QDate(2024, 1, 31);
  o.movimenti = 1;
  EXPECT_EQ(FiltraMovimentiEC(l, o), 1);
  ASSERT_EQ(l.size(), 2);
  EXPECT_EQ(l[0].Mov.Descrizione, QStringLiteral("2"));
  EXPECT_EQ(l[0].Mov.Dare, 0.0);
  EXPECT_EQ(l[0].Mov.Avere, 30.0);
  EXPECT_EQ(l[1].Mov.Dare, 200.0);
}

// An invoice and its payment differing by less than the allowance disappear from the open
// items; the other invoice stays. With the redistribution a payment on account is spent on
// the oldest invoice and the rest shows "In acconto".
TEST_F(OpzioniStampaEstrattiTest, OpenItems) {
  QList<NodoEstrConto> l = {Nodo(10, 1, 2024, 100, 0, "12", 12), Nodo(20, 1, 2024, 0, 99.995, "12", 12),
                            Nodo(5, 2, 2024, 200, 0, "15", 15)};
  OpzioniStampaEC o;
  o.cliente = true;
  PartiteAperteEC(l, o);
  ASSERT_EQ(l.size(), 1);
  EXPECT_EQ(l[0].Mov.NumDoc, 15);

  l = {Nodo(10, 1, 2024, 100, 0, "12", 12), Nodo(5, 2, 2024, 200, 0, "15", 15),
       Nodo(1, 3, 2024, 0, 150, "acc")};
  o.ridistribuisci = true;
  PartiteAperteEC(l, o);
  ASSERT_EQ(l.size(), 2);
  EXPECT_EQ(l[0].Mov.NumDoc, 15);
  EXPECT_EQ(l[1].Mov.Note, QStringLiteral("In acconto"));
  EXPECT_DOUBLE_EQ(l[1].Mov.Avere, 50.0);
}

// 'con saldo minore di ...' 100 selects statements whose balance is below −100.
TEST_F(OpzioniStampaEstrattiTest, SelectionByBalance) {
  OpzioniStampaEC o;
  o.selezione = 3;
  o.sogliaMinore = 100;
  double d = 0, a = 0;
  EXPECT_TRUE(SelezionaPerSaldoEC({Nodo(1, 1, 2024, 150, 0, "1")}, o, d, a));
  EXPECT_EQ(d, 150.0);
  EXPECT_FALSE(SelezionaPerSaldoEC({Nodo(1, 1, 2024, 100, 0, "1")}, o, d, a));
  o.selezione = 1;  // 'a saldo'
  EXPECT_TRUE(SelezionaPerSaldoEC({Nodo(1, 1, 2024, 100, 0, "1"), Nodo(2, 1, 2024, 0, 100, "1")}, o, d, a));
  o.selezione = 6;  // 'non movimentati'
  EXPECT_FALSE(SelezionaPerSaldoEC({Nodo(1, 1, 2024, 100, 0, "1")}, o, d, a));
}

// The year view: credits spent on the oldest open debits first; the excess credit shows as a
// negative open amount of the working year.
TEST_F(OpzioniStampaEstrattiTest, YearViewSpendsCreditsOnOldestDebits) {
  const QList<NodoEstrConto> l = {Nodo(1, 6, 2022, 100, 0, "1"), Nodo(1, 6, 2023, 200, 0, "2"),
                                  Nodo(1, 2, 2024, 0, 250, "3")};
  ImportiAnnoEC i = CalcolaImportiAnnoEC(l, false);
  EXPECT_EQ(i.aperto[2], 0.0);
  EXPECT_EQ(i.aperto[1], 50.0);
  EXPECT_EQ(i.aperto[0], 0.0);
  EXPECT_EQ(VoceAnnoEC(i, 1, 0), QStringLiteral("23 [-50,00]"));
  EXPECT_EQ(VoceAnnoEC(i, 0, 3), QStringLiteral("24 [0+250,00=250,00]"));
  i = CalcolaImportiAnnoEC({Nodo(1, 6, 2023, 100, 0, "1"), Nodo(1, 2, 2024, 0, 130, "3")}, false);
  EXPECT_EQ(i.aperto[0], -30.0);
}

}  // namespace
}  // namespace qo
