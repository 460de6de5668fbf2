// Editing card rows and the standard registrations: the day and code typed, the Enter path, the
// row commands, moving rows with their renumbering, the lire/euro conversion, and the table of
// standard registrations whose picked row fills a card row. Expected values are worked out by
// hand from a working date of 10 March 2024 and the fixed rate 1936,27.

#include "cashjournal/card_row_edits.h"
#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/monthly_card.h"
#include "cashjournal/monthly_card_window.h"
#include "cashjournal/movement_codes.h"
#include "cashjournal/movement_codes_window.h"
#include "cashjournal/posting.h"
#include "cashjournal/standard_registrations.h"
#include "cashjournal/standard_registrations_window.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/users/users.h"
#include "foundation/windows/dialogs/input_window.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Crlf;
using test::LeggiFile;
using test::ScriviFile;

class RigheSchedaTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirPrimaNota);
    QDir().mkpath(DirArchivi);
    ScriviFile(PercorsoConti(), Crlf({"CS001", "Cassa"}));
    ScriviFile(DirPrimaNota + QStringLiteral("/CodCassa.cmv"),
               Crlf({"E0001", "Incassi", "U0001", "Spese postali [12,50]", "U0002", "Cancelleria",
                     "X0001", "Nota"}));
    NumContoAttivo = QStringLiteral("001");
    DesContoAttivo = QStringLiteral("Cassa");
    TipContoAttivo = QLatin1Char('C');
    SchedaUnicaOk = false;
    MeseContoAttivo = 3;
    AnnoContoAttivo = 2024;
    AnnoLavoro = 2024;
    MeseLavoro = 3;
    GiornoLavoro = 10;
    CaricaCodiciMov(PercorsoCodiciMov(), true);
  }
  QString Scheda() const { return DirPrimaNota + QStringLiteral("/M0300001.24"); }

  static void Digita(platform::Griglia& g, int riga, int colonna, const QString& testo) {
    g.setFocus();
    g.setCurrentCell(riga, colonna);
    g.edit(g.currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(g.EditorAperto());
    ASSERT_NE(editor, nullptr);
    editor->setText(testo);
    g.TastoMovimento(Qt::Key_Return, Qt::NoModifier);
  }
  static QStringList Riga(const TFormpScheda& w, int r) {
    QStringList c;
    for (int i = 0; i < 6; ++i) c.append(w.JvSg->Cella(i, r));
    return c;
  }
};

TEST_F(RigheSchedaTest, GiornoDigitato) {
  const struct {
    const char* testo;
    const char* atteso;
    bool errore;
  } casi[] = {{"5", "05", false}, {"0", "10", false}, {"-3", "10", false}, {"31", "31", false},
              {"32", "32", true}, {"ab", "ab", true}, {"", "", false}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    bool errore = false;
    EXPECT_EQ(ConvalidaGiornoScheda(QString::fromUtf8(c.testo), false, errore),
              QString::fromUtf8(c.atteso));
    EXPECT_EQ(errore, c.errore);
  }
  EXPECT_TRUE(porta().testiMostrati().join('|').contains(QStringLiteral("Giorno errato")));
}

TEST_F(RigheSchedaTest, TestoDiventaCodice) {
  const struct {
    const char* testo;
    const char* atteso;
  } casi[] = {
      {"x", "X0001"}, {"E12", "E12"}, {"postali", "U0001"}, {"cancell", "U0002"}, {"0002", "U0002"},
      {"zzz", ""},    {"", ""}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    EXPECT_EQ(CercaCodMov(QString::fromUtf8(c.testo)), QString::fromUtf8(c.atteso));
  }
}

// Moving rows renumbers the used rows 1..n; after a move up the numbers past them are emptied.
TEST(SpostaBloccoRighe, SpostaERinumera) {
  auto riga = [](const char* a, const char* n) {
    RigaScheda r;
    r.Data = QStringLiteral("01");
    r.Codice = QStringLiteral("E0001");
    r.Annotazione = QString::fromUtf8(a);
    r.NumReg = QString::fromUtf8(n);
    return r;
  };
  QList<RigaScheda> righe = {riga("A", "7"), riga("B", "8"), riga("C", "9"), RigaScheda{}};
  righe[3].NumReg = QStringLiteral("44");
  EXPECT_EQ(SpostaBloccoRighe(righe, 0, 1, true), 1);
  EXPECT_EQ(righe.at(0).Annotazione, QStringLiteral("B"));
  EXPECT_EQ(righe.at(1).Annotazione, QStringLiteral("A"));
  EXPECT_EQ(righe.at(2).Annotazione, QStringLiteral("C"));
  EXPECT_EQ((QStringList{righe[0].NumReg, righe[1].NumReg, righe[2].NumReg}),
            (QStringList{"1", "2", "3"}));
  // The block of two rows ending at C (A and C, indices 1 and 2) moves up above B.
  EXPECT_EQ(SpostaBloccoRighe(righe, 2, 2, false), 1);
  EXPECT_EQ(righe.at(0).Annotazione, QStringLiteral("A"));
  EXPECT_EQ(righe.at(1).Annotazione, QStringLiteral("C"));
  EXPECT_EQ(righe.at(2).Annotazione, QStringLiteral("B"));
  EXPECT_EQ(righe.at(3).NumReg, QString());
}

TEST(ConvertiImportiScheda, LireEdEuro) {
  QList<RigaScheda> righe(2);
  righe[0] = {"01", "E0001", "a", "1.936,27", "", ""};
  righe[1] = {"02", "U0001", "b", "", "abc", ""};
  double e = 3872.54, u = 0;
  bool errato = false;
  ConvertiImportiScheda(righe, true, e, u, errato);
  EXPECT_EQ(righe[0].Entrate, QStringLiteral("1,00"));
  EXPECT_EQ(righe[1].Uscite, QString());
  EXPECT_NEAR(e, 2.0, 1e-9);
  EXPECT_TRUE(errato);
}

// The row cells as a person types them: a word becomes the first code whose description holds
// it, with its default amount; an amount typed in "Entrate" on an exit row moves to "Uscite"; a
// comment code empties the amounts; the Enter key runs date, code, annotation, amount, next row.
TEST_F(RigheSchedaTest, CelleDigitateNellaScheda) {
  porta().gestori[QStringLiteral("TFormpScheda")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpScheda&>(f);
    Digita(*w.JvSg, 1, 0, QStringLiteral("0"));
    EXPECT_EQ(w.JvSg->Cella(0, 1), QStringLiteral("10"));
    EXPECT_EQ(w.JvSg->currentColumn(), 1);
    Digita(*w.JvSg, 1, 1, QStringLiteral("postali"));
    EXPECT_EQ(w.JvSg->Cella(1, 1), QStringLiteral("U0001"));
    EXPECT_EQ(w.JvSg->Cella(4, 1), QStringLiteral("12,50"));
    EXPECT_EQ(w.JvSg->currentColumn(), 2);
    Digita(*w.JvSg, 1, 2, QStringLiteral("Raccomandata"));
    EXPECT_EQ(w.JvSg->currentColumn(), 4);  // an exit row skips "Entrate"
    Digita(*w.JvSg, 1, 4, QStringLiteral("13"));
    EXPECT_EQ(w.JvSg->currentRow(), 2);
    EXPECT_EQ(w.JvSg->currentColumn(), 0);
    Digita(*w.JvSg, 2, 1, QStringLiteral("U0002"));
    Digita(*w.JvSg, 2, 3, QStringLiteral("7"));
    EXPECT_EQ(w.JvSg->Cella(3, 2), QString());
    EXPECT_EQ(w.JvSg->Cella(4, 2), QStringLiteral("7,00"));
    Digita(*w.JvSg, 2, 1, QStringLiteral("x"));
    EXPECT_EQ(w.JvSg->Cella(1, 2), QStringLiteral("X0001"));
    EXPECT_EQ(w.JvSg->Cella(4, 2), QString());
    Digita(*w.JvSg, 3, 0, QStringLiteral("32"));
    EXPECT_EQ(w.JvSg->Cella(0, 3), QStringLiteral("32"));
    w.JvSg->ImpostaCella(0, 3, QString());
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  porta().Rispondi(2);
  EXPECT_FALSE(VisualizzaSchedaMensile());
  EXPECT_TRUE(porta().testiMostrati().join('|').contains(QStringLiteral("Giorno errato")));
}

// Row commands: "Duplica riga" copies the row below it with a new number; "Cancella" empties
// the row; moving a row down renumbers the used rows; "Cancella Tutte le righe" then " Ok "
// deletes the card file.
TEST_F(RigheSchedaTest, ComandiDelleRighe) {
  QString uscita;
  ASSERT_TRUE(RegistraPrimaNota(5, 3, 2024, 1, QStringLiteral("E0001"), QStringLiteral("Primo"),
                                QString(), 100, false, false, false, false, uscita));
  ASSERT_TRUE(RegistraPrimaNota(6, 3, 2024, 1, QStringLiteral("U0002"), QStringLiteral("Secondo"),
                                QString(), -20, false, false, false, false, uscita));
  porta().gestori[QStringLiteral("TFormpScheda")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpScheda&>(f);
    w.JvSg->setCurrentCell(1, 2);
    test::Clicca(f, QStringLiteral("ToolButton12_Dupl"));
    EXPECT_EQ(w.JvSg->Cella(2, 2), QStringLiteral("Primo"));
    EXPECT_EQ(w.JvSg->Cella(2, 3), QStringLiteral("Secondo"));
    EXPECT_NE(w.JvSg->Cella(5, 2), w.JvSg->Cella(5, 1));
    EXPECT_FALSE(w.JvSg->Cella(5, 2).isEmpty());
    w.JvSg->setCurrentCell(1, 2);
    test::Clicca(f, QStringLiteral("JvXPButton_giu"));
    EXPECT_EQ(w.JvSg->currentRow(), 2);
    EXPECT_EQ(Riga(w, 1).mid(2, 1), QStringList{"Primo"});
    EXPECT_EQ((QStringList{w.JvSg->Cella(5, 1), w.JvSg->Cella(5, 2), w.JvSg->Cella(5, 3)}),
              (QStringList{"1", "2", "3"}));
    w.JvSg->setCurrentCell(3, 2);
    test::Clicca(f, QStringLiteral("ToolButton6"));
    EXPECT_EQ(Riga(w, 3), QStringList(6, QString()));
    porta().Rispondi(1);
    w.CancellaTutte->trigger();
    EXPECT_EQ(w.NumeroRigheScheda(), 0);
    test::Clicca(f, QStringLiteral("ToolButton11"));
  };
  ASSERT_TRUE(QFile::exists(Scheda()));
  EXPECT_TRUE(VisualizzaSchedaMensile());
  EXPECT_FALSE(QFile::exists(Scheda()));
}

// "Riporta" appends the chosen code description without its bracketed amount; the prefix goes
// in front of the annotation and comes off again; "Inverti i successivi importi Negativi" takes
// the minus signs off the active row and the rows after it.
TEST_F(RigheSchedaTest, RiportaPrefissoEInverti) {
  QString uscita;
  ASSERT_TRUE(RegistraPrimaNota(5, 3, 2024, 1, QStringLiteral("U0001"), QStringLiteral("Posta"),
                                QString(), -4, false, false, false, false, uscita));
  ASSERT_TRUE(RegistraPrimaNota(6, 3, 2024, 1, QStringLiteral("E0001"), QStringLiteral("Resa"),
                                QString(), 3, false, false, false, false, uscita));
  // The prefix box opens with the remembered prefix: none here.
  SchedaPrefisso.clear();
  porta().gestori[QStringLiteral("TFormpScheda")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpScheda&>(f);
    w.JvSg->setCurrentCell(1, 2);
    EXPECT_TRUE(w.ToolButton8_Rip->isEnabled());
    test::Clicca(f, QStringLiteral("ToolButton8_Rip"));
    EXPECT_EQ(w.JvSg->Cella(2, 1), QStringLiteral("Posta   Spese postali"));
    EXPECT_FALSE(w.SpeedButton_InsPref->isEnabled());
    w.ComboBox_Pref->setEditText(QStringLiteral("->"));
    test::Clicca(f, QStringLiteral("SpeedButton_InsPref"));
    EXPECT_EQ(w.JvSg->Cella(2, 1), QStringLiteral("-> Posta   Spese postali"));
    test::Clicca(f, QStringLiteral("SpeedButton_DelPref"));
    EXPECT_EQ(w.JvSg->Cella(2, 1), QStringLiteral("Posta   Spese postali"));
    w.JvSg->ImpostaCella(3, 2, QStringLiteral("-3,00"));
    w.JvSg->setCurrentCell(1, 2);
    w.InvertiNegativi->trigger();
    EXPECT_EQ(w.JvSg->Cella(4, 1), QStringLiteral("4,00"));
    EXPECT_EQ(w.JvSg->Cella(3, 2), QStringLiteral("3,00"));
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  porta().Rispondi(2);
  EXPECT_FALSE(VisualizzaSchedaMensile());
}

// The table file: two lines per used row, the five fields as a "|" list and the comment.
TEST_F(RigheSchedaTest, TabellaRegistrazioniSuFile) {
  EXPECT_EQ(NomeTabellaRegistrazioni(), QStringLiteral("Tab_CodCassa.tab"));
  const QString percorso = PercorsoTabellaRegistrazioni(NomeTabellaRegistrazioni());
  EXPECT_EQ(percorso, DirArchivi + QStringLiteral("/Tab_CodCassa.tab"));
  EXPECT_TRUE(PercorsoTabellaRegistrazioni(QStringLiteral(".tab")).isEmpty());
  const QList<RegistrazioneStandard> righe = {
      {"Affitto ufficio", "05", "U0002", "", "650,00", "ogni mese"},
      {"", "", "", "", "", "riga vuota: non scritta"},
      {"Canone | web", "", "U0001", "", "", ""}};
  ASSERT_TRUE(SalvaTabellaRegistrazioni(percorso, righe));
  EXPECT_EQ(LeggiFile(percorso),
            Crlf({"Affitto ufficio|05|U0002||650,00|", "ogni mese", "Canone   web||U0001|||", ""}));
  const QList<RegistrazioneStandard> lette = CaricaTabellaRegistrazioni(percorso);
  ASSERT_EQ(lette.size(), 2);
  EXPECT_EQ(lette.at(0), righe.at(0));
  EXPECT_EQ(lette.at(1).Annotazione, QStringLiteral("Canone   web"));
}

// "Tab." in the card: the table opens read-only; the picked row fills the card row (day, code,
// annotation, amount placed by the code, a new number) and the cursor moves on. A table of 280
// rows grows the grid to 311 rows; edits followed by "Annulla" are not written.
TEST_F(RigheSchedaTest, RegistrazioneStandardRiempieLaRiga) {
  const QString percorso = PercorsoTabellaRegistrazioni(NomeTabellaRegistrazioni());
  QList<RegistrazioneStandard> righe;
  righe.append({"Affitto ufficio", "05", "U0002", "", "650", ""});
  for (int i = 1; i < 280; ++i)
    righe.append({QStringLiteral("Voce %1").arg(i), "", "E0001", "", "", ""});
  ASSERT_TRUE(SalvaTabellaRegistrazioni(percorso, righe));
  const QByteArray prima = LeggiFile(percorso);
  int aperture = 0;
  porta().gestori[QStringLiteral("TFormTabSch")] = [&](QDialog& f) {
    auto& w = static_cast<TFormTabSch&>(f);
    ++aperture;
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("Tabella relativa al conto: Cassa")));
    EXPECT_EQ(w.StringGrid1->rowCount(), 311);
    if (aperture == 1) {
      test::Clicca(f, QStringLiteral("Button1"));
      w.StringGrid1->ImpostaCella(2, 2, QStringLiteral("cambiata"));
      test::Clicca(f, QStringLiteral("BitBtn2"));
      return;
    }
    test::Scrivi(f, QStringLiteral("Edit_Cerca"), QStringLiteral("affitto"));
    EXPECT_EQ(w.StringGrid1->Cella(2, 1), QStringLiteral("Affitto ufficio"));
    EXPECT_EQ(w.StringGrid1->Cella(2, 2), QString());
    w.StringGrid1->setCurrentCell(1, 2);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  porta().gestori[QStringLiteral("TFormpScheda")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpScheda&>(f);
    w.JvSg->setCurrentCell(1, 0);
    test::Clicca(f, QStringLiteral("ToolButton16"));
    EXPECT_EQ(Riga(w, 1), QStringList(6, QString()));
    test::Clicca(f, QStringLiteral("ToolButton16"));
    const QStringList r = Riga(w, 1);
    EXPECT_EQ(r.mid(0, 5), (QStringList{"05", "U0002", "Affitto ufficio", "", "650,00"}));
    EXPECT_FALSE(r.at(5).isEmpty());
    EXPECT_EQ(w.JvSg->currentRow(), 2);
    EXPECT_TRUE(w.Modificato);
    test::Clicca(f, QStringLiteral("ToolButton11"));
  };
  EXPECT_TRUE(VisualizzaSchedaMensile());
  EXPECT_EQ(aperture, 2);
  EXPECT_EQ(LeggiFile(percorso), prima);
  ASSERT_EQ(CaricaScheda(Scheda(), true), 1);
  EXPECT_EQ(ListaMovScheda.at(0).Descrizione, QStringLiteral("Affitto ufficio"));
  EXPECT_EQ(ListaMovScheda.at(0).ChiaveData, 5 + 3 * 35 + 2024 * 500);
}

// Edited in the table and chosen with a double click: the table is written and the row returned.
TEST_F(RigheSchedaTest, TabellaModificataEScelta) {
  const QString percorso = PercorsoTabellaRegistrazioni(NomeTabellaRegistrazioni());
  porta().gestori[QStringLiteral("TFormTabSch")] = [&](QDialog& f) {
    auto& w = static_cast<TFormTabSch&>(f);
    test::Clicca(f, QStringLiteral("Button1"));
    EXPECT_TRUE(w.BitBtn4->isVisibleTo(&f));
    EXPECT_FALSE(w.Edit_Cerca->isVisibleTo(&f));
    w.StringGrid1->ImpostaCella(1, 1, QStringLiteral("E0001"));
    w.StringGrid1->ImpostaCella(2, 1, QStringLiteral("Incasso contanti"));
    w.StringGrid1->setCurrentCell(1, 2);
    emit w.StringGrid1->cellDoubleClicked(1, 2);
  };
  EXPECT_EQ(ApriTabellaRegistrazioni(QStringLiteral("T"), NomeTabellaRegistrazioni(),
                                     QStringLiteral("||||")),
            QStringLiteral("Incasso contanti||E0001|||"));
  EXPECT_EQ(LeggiFile(percorso), Crlf({"Incasso contanti||E0001|||", ""}));
  // An empty or "."-led name opens nothing.
  EXPECT_EQ(
      ApriTabellaRegistrazioni(QStringLiteral("T"), QStringLiteral(".x"), QStringLiteral("a|")),
      QStringLiteral("a|"));
}

// The clipboard commands: pasted after the used rows with the dates reduced to days, into the
// active column, and replacing every row; the active column copied to the clipboard.
TEST_F(RigheSchedaTest, IncollaECopiaDagliAppunti) {
  QString uscita;
  ASSERT_TRUE(RegistraPrimaNota(5, 3, 2024, 1, QStringLiteral("E0001"), QStringLiteral("Primo"),
                                QString(), 100, false, false, false, false, uscita));
  ASSERT_TRUE(RegistraPrimaNota(6, 3, 2024, 1, QStringLiteral("U0002"), QStringLiteral("Secondo"),
                                QString(), -20, false, false, false, false, uscita));
  QClipboard* appunti = QApplication::clipboard();
  porta().gestori[QStringLiteral("TFormpScheda")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpScheda&>(f);
    appunti->setText(QStringLiteral("12/03/2024\tE0001\tIncollata\t5,00\t\t\r\n"
                                    "13/03/2024\tU0002\tAltra\t\t3,00\t\r\n"));
    w.IncollaAggiungendo->trigger();
    EXPECT_EQ(Riga(w, 3).mid(0, 5), (QStringList{"12", "E0001", "Incollata", "5,00", ""}));
    EXPECT_EQ(Riga(w, 4).mid(0, 5), (QStringList{"13", "U0002", "Altra", "", "3,00"}));
    EXPECT_EQ(w.NumeroRigheScheda(), 4);
    EXPECT_EQ(w.JvSg->rowCount(), 151);

    w.JvSg->setCurrentCell(1, 2);
    w.CopiaColonna->trigger();
    EXPECT_EQ(appunti->text(), QStringLiteral("Primo\r\nSecondo\r\nIncollata\r\nAltra\r\n"));

    appunti->setText(QStringLiteral("Uno\nDue\n"));
    w.JvSg->setCurrentCell(2, 2);
    w.IncollaColonna->trigger();
    EXPECT_EQ(w.JvSg->Cella(2, 1), QStringLiteral("Primo"));
    EXPECT_EQ(w.JvSg->Cella(2, 2), QStringLiteral("Uno"));
    EXPECT_EQ(w.JvSg->Cella(2, 3), QStringLiteral("Due"));
    EXPECT_EQ(w.JvSg->Cella(2, 4), QStringLiteral("Altra"));

    appunti->setText(QStringLiteral("20/03/2024\tE0001\tSola\t1,00\n"));
    w.IncollaSostituendo->trigger();
    EXPECT_EQ(w.NumeroRigheScheda(), 1);
    EXPECT_EQ(Riga(w, 1).mid(0, 4), (QStringList{"20", "E0001", "Sola", "1,00"}));

    // Button_Inc pastes after the used rows and keeps the dates as they are.
    appunti->setText(QStringLiteral("21/03/2024\tE0001\tData intera\t2,00\n"));
    test::Clicca(f, QStringLiteral("Button_Inc"));
    EXPECT_EQ(w.JvSg->Cella(0, 2), QStringLiteral("21/03/2024"));
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  porta().Rispondi(2);
  EXPECT_FALSE(VisualizzaSchedaMensile());
}

// "Ordina" sorts the used rows by the active column through the shared sort window; the phrase
// search finds the cell, colours it, and "Succ." goes on from it.
TEST_F(RigheSchedaTest, OrdinaECercaUnaFrase) {
  QString uscita;
  for (const char* testo : {"Gamma", "Alfa spese", "Beta spese"})
    ASSERT_TRUE(RegistraPrimaNota(5, 3, 2024, 1, QStringLiteral("U0002"), QString::fromUtf8(testo),
                                  QString(), -1, false, false, false, false, uscita));
  porta().gestori[QStringLiteral("TFormTabOrd")] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  porta().gestori[QStringLiteral("TFormLeggiStr")] = [](QDialog& d) {
    static_cast<TFormLeggiStr*>(&d)->Edit1->setText(QStringLiteral("spese"));
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  porta().gestori[QStringLiteral("TFormpScheda")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpScheda&>(f);
    w.JvSg->setCurrentCell(1, 2);
    test::Clicca(f, QStringLiteral("ToolButton17"));
    EXPECT_EQ((QStringList{w.JvSg->Cella(2, 1), w.JvSg->Cella(2, 2), w.JvSg->Cella(2, 3)}),
              (QStringList{"Alfa spese", "Beta spese", "Gamma"}));
    w.JvSg->setCurrentCell(1, 0);
    EXPECT_FALSE(w.Button_succ->isEnabled());
    test::Clicca(f, QStringLiteral("Button_trov"));
    EXPECT_EQ(w.JvSg->currentRow(), 1);
    EXPECT_EQ(w.JvSg->currentColumn(), 2);
    EXPECT_EQ(CellaTrovata, (Cella{2, 1}));
    EXPECT_TRUE(w.Button_succ->isEnabled());
    test::Clicca(f, QStringLiteral("Button_succ"));
    EXPECT_EQ(w.JvSg->currentRow(), 2);
    EXPECT_EQ(CellaTrovata, (Cella{2, 2}));
    test::Clicca(f, QStringLiteral("Button_succ"));
    EXPECT_EQ(CellaTrovata, Cella{});
    EXPECT_FALSE(w.Button_succ->isEnabled());
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  porta().Rispondi(2);
  EXPECT_FALSE(VisualizzaSchedaMensile());
}

// With the user's "BLOC" right the rows read at opening cannot be changed; a row typed after
// them can, and the commands that rewrite every row are off.
TEST_F(RigheSchedaTest, RigheProtetteDellUtente) {
  QString uscita;
  ASSERT_TRUE(RegistraPrimaNota(5, 3, 2024, 1, QStringLiteral("E0001"), QStringLiteral("Letta"),
                                QString(), 100, false, false, false, false, uscita));
  TabellaUtenti[4].Nome = QStringLiteral("MARIO");
  TabellaUtenti[4].Password = QStringLiteral("PW");
  TabellaUtenti[4].Diritti = QString(20, QLatin1Char('L'));
  TabellaUtenti[4].AccessiParziali = QStringLiteral("BLOC");
  TabellaUtenti[4].Attivo = true;
  GestioneUtentiAttiva = true;
  NumUtenteAttivo = 4;
  NomeUtenteAttivo = QStringLiteral("MARIO");
  porta().gestori[QStringLiteral("TFormpScheda")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpScheda&>(f);
    w.JvSg->setCurrentCell(1, 2);
    EXPECT_FALSE(w.JvSg->Modifica());
    EXPECT_FALSE(w.ToolButton6->isEnabled());
    test::Clicca(f, QStringLiteral("ToolButton6"));
    EXPECT_EQ(w.JvSg->Cella(2, 1), QStringLiteral("Letta"));
    EXPECT_FALSE(w.CancellaTutte->isEnabled());
    EXPECT_FALSE(w.OrdinaPer->isEnabled());
    EXPECT_FALSE(w.IncollaSostituendo->isEnabled());
    EXPECT_TRUE(w.ToolButton11->isEnabled());
    Digita(*w.JvSg, 2, 1, QStringLiteral("U0002"));
    EXPECT_TRUE(w.JvSg->Modifica());
    EXPECT_EQ(w.JvSg->Cella(1, 2), QStringLiteral("U0002"));
    Digita(*w.JvSg, 2, 0, QStringLiteral("7"));
    Digita(*w.JvSg, 2, 2, QStringLiteral("Nuova"));
    test::Clicca(f, QStringLiteral("ToolButton11"));
  };
  EXPECT_TRUE(VisualizzaSchedaMensile());
  ASSERT_EQ(CaricaScheda(Scheda(), true), 2);
  EXPECT_EQ(ListaMovScheda.at(0).Descrizione, QStringLiteral("Letta"));
  EXPECT_EQ(ListaMovScheda.at(1).Descrizione, QStringLiteral("Nuova"));
}

// A mouse event of the given kind delivered to a control, as a person's click.
void Mouse(QWidget* w, QEvent::Type tipo) {
  ASSERT_NE(w, nullptr);
  QMouseEvent evento(tipo, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                     tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                     Qt::NoModifier);
  QApplication::sendEvent(w, &evento);
}

// Clicking "Codici entrate" or "Codici uscite" opens the code chooser, whose code goes into
// the active row; a double click on the toolbar beeps; the totals and the preferences are two
// pages, the totals shown first.
TEST_F(RigheSchedaTest, EtichetteDeiCodiciBarraEPagine) {
  int scelte = 0;
  porta().gestori[QStringLiteral("TFormpScCmov")] = [&](QDialog& d) {
    ++scelte;
    auto& w = static_cast<TFormpScCmov&>(d);
    w.StringGrid2u->setCurrentCell(2, 0);
    emit w.StringGrid2u->cellClicked(2, 0);
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  porta().gestori[QStringLiteral("TFormpScheda")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpScheda&>(f);
    auto* pagine = test::Controllo<QTabWidget>(f, QStringLiteral("PageControl1"));
    ASSERT_EQ(pagine->count(), 2);
    EXPECT_EQ(pagine->tabText(0), QStringLiteral("  Totali    "));
    EXPECT_EQ(pagine->tabText(1), QStringLiteral("Preferenze"));
    EXPECT_EQ(pagine->currentIndex(), 0);
    EXPECT_TRUE(w.TabSheet1->isAncestorOf(w.Label[8]));
    EXPECT_TRUE(w.TabSheet2->isAncestorOf(w.CheckBox1));
    EXPECT_TRUE(w.TabSheet2->isAncestorOf(w.CheckBox4));

    w.JvSg->setCurrentCell(1, 0);
    Mouse(test::Controllo<QLabel>(f, QStringLiteral("Label1")), QEvent::MouseButtonRelease);
    EXPECT_EQ(scelte, 1);
    EXPECT_EQ(w.JvSg->Cella(1, 1), QStringLiteral("U0001"));
    w.JvSg->setCurrentCell(2, 0);
    Mouse(test::Controllo<QLabel>(f, QStringLiteral("Label17")), QEvent::MouseButtonRelease);
    EXPECT_EQ(scelte, 2);
    EXPECT_EQ(w.JvSg->Cella(1, 2), QStringLiteral("U0001"));

    const int bip = porta().bip;
    Mouse(w.ToolBar1, QEvent::MouseButtonDblClick);
    EXPECT_EQ(porta().bip, bip + 1);
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  porta().Rispondi(2);
  EXPECT_FALSE(VisualizzaSchedaMensile());
}

// "Trova" searches from the cell after the active one: standing on a cell that holds the
// phrase finds the next one, not the same cell again.
TEST_F(RigheSchedaTest, TrovaParteDallaCellaSuccessiva) {
  QString uscita;
  for (const char* testo : {"Spese posta", "Gamma", "Spese banca"})
    ASSERT_TRUE(RegistraPrimaNota(5, 3, 2024, 1, QStringLiteral("U0002"), QString::fromUtf8(testo),
                                  QString(), -1, false, false, false, false, uscita));
  porta().gestori[QStringLiteral("TFormLeggiStr")] = [](QDialog& d) {
    static_cast<TFormLeggiStr*>(&d)->Edit1->setText(QStringLiteral("spese"));
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  porta().gestori[QStringLiteral("TFormpScheda")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpScheda&>(f);
    w.JvSg->setCurrentCell(1, 2);
    test::Clicca(f, QStringLiteral("Button_trov"));
    EXPECT_EQ(CellaTrovata, (Cella{2, 3}));
    // From the last column the search goes on at the next row.
    w.JvSg->setCurrentCell(1, 5);
    test::Clicca(f, QStringLiteral("Button_trov"));
    EXPECT_EQ(CellaTrovata, (Cella{2, 3}));
    // From the day of the first row, the first row's annotation.
    w.JvSg->setCurrentCell(1, 0);
    test::Clicca(f, QStringLiteral("Button_trov"));
    EXPECT_EQ(CellaTrovata, (Cella{2, 1}));
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  EXPECT_FALSE(VisualizzaSchedaMensile());
}

}  // namespace
}  // namespace qo
