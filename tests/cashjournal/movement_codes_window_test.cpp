#include "cashjournal/movement_codes_window.h"
#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/movement_codes.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "journal_test_paths.h"
#include "registry/windows/search_groups.h"
#include "registry/windows/search_groups_window.h"
#include "support/file_helpers.h"
#include "support/full_disk.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Crlf;
using test::InPrimaNota;
using test::LeggiFile;
using test::ScriviFile;

class CodiciMovTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirPrimaNota);
    ScriviFile(PercorsoConti(), Crlf({"CS001", "Cassa", "BS002", "Banca"}));
    ScriviFile(InPrimaNota("CodCassa.cmv"),
               Crlf({"E0001", "Incassi", "U0001", "Spese", "X0001", "Nota", "E0003", "Vendite"}));
    ScriviFile(InPrimaNota("CodBanca.cmv"), Crlf({"E0001", "Bonifici ricevuti"}));
    NumContoAttivo = QStringLiteral("001");
    DesContoAttivo = QStringLiteral("Cassa");
    TipContoAttivo = QLatin1Char('C');
    VistaCodiciMovimento = 0;
  }

  // Types into a cell's editor as a person does, then Enter.
  static void Digita(platform::Griglia& g, int riga, int colonna, const QString& testo) {
    g.setFocus();
    g.setCurrentCell(riga, colonna);
    g.edit(g.currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(g.EditorAperto());
    ASSERT_NE(editor, nullptr);
    editor->setText(testo);
    g.TastoMovimento(Qt::Key_Return, Qt::NoModifier);
  }
};

// What the person types in a code cell, completed as the table's rules say (worked out from
// the rules, not from our routine): a lone letter the first free number of the grid, "+" and
// "-" as E and U, a missing letter the grid's, digits padded to four.
TEST(ControllaCodiceDigitato, CompletaIlCodiceDigitato) {
  const QSet<QString> entrate = {"E0001", "E0003"};
  const QSet<QString> uscite = {"U0001", "X0001", "X0002"};
  const struct {
    const char* testo;
    bool entrata;
    const char* atteso;
    bool errore;
  } casi[] = {
      {"e", true, "E0002", false},        {" u ", false, "U0002", false},
      {"x", false, "X0003", false},       {"+12", true, "E0012", false},
      {"-7", false, "U0007", false},      {"45", true, "E0045", false},
      {"45", false, "U0045", false},      {"ABCDE", true, "EABCDE", true},
      {"e1234", true, "E1234", false},    {"", true, "", false},
      {"E123456", true, "E123456", true},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    QString errore;
    EXPECT_EQ(ControllaCodiceDigitato(QString::fromUtf8(c.testo), c.entrata,
                                      c.entrata ? entrate : uscite, errore),
              QString::fromUtf8(c.atteso));
    EXPECT_EQ(errore.isEmpty(), !c.errore);
    if (c.errore) EXPECT_EQ(errore, QStringLiteral("Lunghezza codice errata"));
  }
  QSet<QString> piena;
  for (int n = 1; n <= 9999; ++n)
    piena.insert(QStringLiteral("E%1").arg(n, 4, 10, QLatin1Char('0')));
  QString errore;
  EXPECT_EQ(ControllaCodiceDigitato(QStringLiteral("E"), true, piena, errore), QStringLiteral("E"));
  EXPECT_EQ(errore, QStringLiteral("Lunghezza codice errata"));
}

// A save: rows with a blank code are dropped with their descriptions, a code in both grids is
// reported once and written twice, descriptions trimmed.
TEST(RigheFileCodiciMov, ScriveSoloLeRigheConCodice) {
  QList<RigaCodiceMov> entrate = {{"E0001", " Incassi "}, {"", "persa"}, {"x0002", "Nota"}};
  QList<RigaCodiceMov> uscite = {{"U0001", "Spese"}, {"X0002", "Altra nota"}, {"7", "Posta"}};
  QStringList duplicati, errori;
  EXPECT_EQ(RigheFileCodiciMov(entrate, uscite, duplicati, errori),
            QStringList({"E0001", "Incassi", "X0002", "Nota", "U0001", "Spese", "X0002",
                         "Altra nota", "U0007", "Posta"}));
  EXPECT_EQ(duplicati, QStringList({"X0002"}));
  EXPECT_TRUE(errori.isEmpty());
  EXPECT_EQ(entrate.at(2).Codice, QStringLiteral("X0002"));
}

TEST(CodiceDaGruppoScelto, LeggeLaChiaveAlRovescio) {
  EXPECT_EQ(CodiceDaGruppoScelto(QStringLiteral("21E"), false), QStringLiteral("E1201"));
  EXPECT_EQ(CodiceDaGruppoScelto(QStringLiteral("21E"), true), QStringLiteral("E12**"));
  EXPECT_EQ(CodiceDaGruppoScelto(QStringLiteral("321U"), false), QStringLiteral("U1231"));
  EXPECT_EQ(CodiceDaGruppoScelto(QStringLiteral("321U"), true), QStringLiteral("U123*"));
  EXPECT_EQ(CodiceDaGruppoScelto(QStringLiteral("E"), false), QStringLiteral("E0001"));
  EXPECT_EQ(CodiceDaGruppoScelto(QStringLiteral("E"), true), QStringLiteral("E****"));
}

// The table opened as a person would: incomes and the rest in their grids, a lone letter typed
// and completed, a new row, "OK": the file read back.
TEST_F(CodiciMovTest, LaTabellaMostraCompletaESalvaICodici) {
  porta().gestori[QStringLiteral("TFormpCodMov")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpCodMov&>(f);
    EXPECT_TRUE(
        w.windowTitle().endsWith(QStringLiteral("Codici Movimento (sottoconti) [C] Cassa")));
    EXPECT_EQ(w.StringGrid1e->Cella(0, 1), QStringLiteral("E0001"));
    EXPECT_EQ(w.StringGrid1e->Cella(0, 2), QStringLiteral("E0003"));
    EXPECT_EQ(w.StringGrid2u->Cella(0, 1), QStringLiteral("U0001"));
    EXPECT_EQ(w.StringGrid2u->Cella(0, 2), QStringLiteral("X0001"));
    EXPECT_FALSE(w.ComboBox1->isEnabled());
    Digita(*w.StringGrid1e, 3, 0, QStringLiteral("e"));
    EXPECT_EQ(w.StringGrid1e->Cella(0, 3), QStringLiteral("E0002"));
    EXPECT_EQ(w.StringGrid1e->currentColumn(), 1);
    Digita(*w.StringGrid1e, 3, 1, QStringLiteral("Interessi"));
    EXPECT_EQ(w.StringGrid1e->currentRow(), 4);
    EXPECT_EQ(w.StringGrid1e->currentColumn(), 0);
    w.StringGrid2u->setCurrentCell(1, 0);
    emit w.StringGrid2u->cellClicked(1, 0);
    test::Clicca(f, QStringLiteral("ToolButton7"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  EXPECT_TRUE(GestisciCodiciMov(false));
  EXPECT_EQ(LeggiFile(InPrimaNota("CodCassa.cmv")),
            Crlf({"E0001", "Incassi", "E0003", "Vendite", "E0002", "Interessi", "X0001", "Nota"}));
}

// "Gruppi" of the codes window: the groups window, edited, asked to export and left on a group,
// rewrites the code table from its tree, and the codes window shows the rewritten table at once.
TEST_F(CodiciMovTest, ITabellaRiscrittaDaiGruppiVieneRicaricata) {
  VistaCodiciMovimento = 2;
  ScriviFile(FileGruppiCodiciMovDefault(), Crlf({"0|USCITE", "\t0|Spese"}));
  bool gruppi = false;
  porta().gestori[QStringLiteral("TFormRicCat")] = [&](QDialog& d) {
    auto& f = static_cast<TFormRicCat&>(d);
    gruppi = true;
    f.CheckBox_Modifica->setChecked(true);
    EXPECT_TRUE(f.CheckBox_Esporta->isVisibleTo(&f));
    f.CheckBox_Esporta->setChecked(true);
    const QList<QTreeWidgetItem*> spese =
        f.TreeView1->findItems(QStringLiteral("Spese"), Qt::MatchRecursive);
    ASSERT_EQ(spese.size(), 1);
    f.TreeView1->setCurrentItem(spese.front());
    test::Clicca(d, QStringLiteral("Button_Scegli"));
  };
  QString entrata, uscita, descrizione;
  porta().gestori[QStringLiteral("TFormpCodMov")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpCodMov&>(f);
    test::Clicca(f, QStringLiteral("ToolButton11"));
    entrata = w.StringGrid1e->Cella(0, 1);
    uscita = w.StringGrid2u->Cella(0, 1);
    descrizione = w.StringGrid2u->Cella(1, 1);
    // "OK" saves what the grids show: the rewritten table, not the one opened.
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  EXPECT_TRUE(GestisciCodiciMov(false));
  EXPECT_TRUE(gruppi);
  EXPECT_EQ(LeggiFile(InPrimaNota("CodCassa.cmv")), Crlf({"US001", "Spese"}));
  EXPECT_EQ(entrata, QString());
  EXPECT_EQ(uscita, QStringLiteral("US001"));
  EXPECT_EQ(descrizione, QStringLiteral("Spese"));
}

// Typing a code already there reports it.
TEST_F(CodiciMovTest, UnCodiceDuplicatoVieneSegnalato) {
  porta().gestori[QStringLiteral("TFormpCodMov")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpCodMov&>(f);
    Digita(*w.StringGrid2u, 3, 0, QStringLiteral("-1"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  EXPECT_TRUE(GestisciCodiciMov(false));
  // The same error repeated at once (typing, then saving) is shown once.
  EXPECT_EQ(porta().testiMostrati(),
            QStringList({QStringLiteral("Errore: Codice \"U0001\" duplicato")}));
  EXPECT_TRUE(LeggiFile(InPrimaNota("CodCassa.cmv")).endsWith("U0001\r\n\r\n"));
}

// A codes file that cannot be written: "OK" shows the error, the window stays open with the
// edits and reports no save; the file keeps its codes.
TEST_F(CodiciMovTest, UnaScritturaFallitaNonPerdeLeModifiche) {
  const QByteArray prima = LeggiFile(InPrimaNota("CodCassa.cmv"));
  porta().gestori[QStringLiteral("TFormpCodMov")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpCodMov&>(f);
    w.StringGrid1e->ImpostaCella(1, 1, QStringLiteral("Incassi contanti"));
    {
      test::DiscoPieno pieno(8);
      test::Clicca(f, QStringLiteral("BitBtn1"));
    }
    EXPECT_FALSE(w.Salvato);
    EXPECT_TRUE(w.Modificato);
    EXPECT_EQ(w.StringGrid1e->Cella(1, 1), QStringLiteral("Incassi contanti"));
    // A second try with room succeeds.
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  EXPECT_TRUE(GestisciCodiciMov(false));
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(
      QStringLiteral("Nel salvataggio codici movimento")));
  EXPECT_NE(LeggiFile(InPrimaNota("CodCassa.cmv")), prima);
  EXPECT_TRUE(LeggiFile(InPrimaNota("CodCassa.cmv")).contains("Incassi contanti"));
}

// Changing account in the table loads the other account's codes; on return the active account
// is the one before.
TEST_F(CodiciMovTest, CambiareContoCaricaIlSuoFileERipristinaIlContoAttivo) {
  porta().gestori[QStringLiteral("TFormpCodMov")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpCodMov&>(f);
    ASSERT_TRUE(w.ComboBox1->isEnabled());
    w.ComboBox1->setCurrentIndex(w.ComboBox1->findText(QStringLiteral("Banca")));
    w.CambiaConto();
    EXPECT_EQ(w.StringGrid1e->Cella(1, 1), QStringLiteral("Bonifici ricevuti"));
    EXPECT_TRUE(w.StringGrid2u->Cella(0, 1).isEmpty());
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("[B] Banca")));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  EXPECT_FALSE(GestisciCodiciMov(true));
  EXPECT_EQ(NumContoAttivo, QStringLiteral("001"));
}

// The sort alternates direction and does not mark the table changed.
TEST_F(CodiciMovTest, OrdinareAlternaIlVerso) {
  porta().gestori[QStringLiteral("TFormpCodMov")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpCodMov&>(f);
    EXPECT_EQ(w.ToolButton10->toolTip(), QStringLiteral("Ordinamento per descrizione"));
    test::Clicca(f, QStringLiteral("ToolButton10"));
    EXPECT_EQ(w.StringGrid1e->Cella(1, 1), QStringLiteral("Incassi"));
    EXPECT_EQ(w.ToolButton10->toolTip(), QStringLiteral("Ordinamento per descrizione decrescente"));
    test::Clicca(f, QStringLiteral("ToolButton10"));
    EXPECT_EQ(w.StringGrid1e->Cella(1, 1), QStringLiteral("Vendite"));
    EXPECT_FALSE(w.Modificato);
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  GestisciCodiciMov(false);  // closed with "Annulla"
}

// The chooser: "OK" takes the current row of the last clicked grid with its description;
// "Annulla" gives nothing.
// Both windows open on the first income row, with the search buttons of each grid ready and
// "Succ." off until a phrase is found.
TEST_F(CodiciMovTest, EntrambeLeFinestreApronoSullaPrimaEntrataConLaRicercaPronta) {
  const auto controlla = [](auto& w) {
    EXPECT_EQ(w.StringGrid1e->currentRow(), 1);
    EXPECT_EQ(w.StringGrid1e->currentColumn(), 0);
    EXPECT_EQ(w.StringGrid2u->currentRow(), 1);
    EXPECT_EQ(w.StringGrid2u->currentColumn(), 0);
    EXPECT_EQ(w.UltimaGriglia, w.StringGrid1e);
    for (QPushButton* b : {w.Button_trovE, w.Button_trovU}) {
      EXPECT_EQ(b->text(), QStringLiteral("Trova"));
      EXPECT_TRUE(b->isEnabled());
    }
    for (QPushButton* b : {w.Button_succE, w.Button_succU}) {
      EXPECT_EQ(b->text(), QStringLiteral("Succ."));
      EXPECT_FALSE(b->isEnabled());
    }
  };
  porta().gestori[QStringLiteral("TFormpCodMov")] = [&](QDialog& f) {
    controlla(static_cast<TFormpCodMov&>(f));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  GestisciCodiciMov(false);  // closed with "Annulla"
  porta().gestori[QStringLiteral("TFormpScCmov")] = [&](QDialog& f) {
    controlla(static_cast<TFormpScCmov&>(f));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  EXPECT_EQ(ScegliCodMov(true, true, false), QStringLiteral("E0001"));
  EXPECT_EQ(porta().gestoriChiamati.size(), 2u);
}

TEST_F(CodiciMovTest, LaSceltaDaIlCodiceEDescrizione) {
  porta().gestori[QStringLiteral("TFormpScCmov")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpScCmov&>(f);
    EXPECT_TRUE(w.Button_Grp->isHidden());
    EXPECT_FALSE(w.BitBtn4->isHidden());
    w.StringGrid2u->setCurrentCell(2, 0);
    emit w.StringGrid2u->cellClicked(2, 0);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  EXPECT_EQ(ScegliCodMov(true, true, false), QStringLiteral("X0001"));
  EXPECT_EQ(DescrCodMovScelto, QStringLiteral("Nota"));
  porta().gestori[QStringLiteral("TFormpScCmov")] = [&](QDialog& f) {
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  EXPECT_EQ(ScegliCodMov(false, false, false), QString());
  EXPECT_EQ(DescrCodMovScelto, QString());
}

}  // namespace
}  // namespace qo
