#include "cashjournal/card_printing.h"
#include "cashjournal/default_accounts.h"
#include "cashjournal/registration_numbers.h"
#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/monthly_card_window.h"
#include "cashjournal/posting.h"
#include "cashjournal/standard_registrations.h"
#include "cashjournal/standard_registrations_window.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "printing/text/grid_print_window.h"
#include "printing/text/text_print.h"
#include "support/file_helpers.h"
#include "support/full_disk.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSpinBox>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace qo {
namespace {

QByteArray CrlfStampa(std::initializer_list<const char*> righe) {
  QByteArray dati;
  for (const char* r : righe) dati += QByteArray(r) + "\r\n";
  return dati;
}

// --- The receipt's lines, worked out by hand.

// A line of 30 characters; one printed row. Widths: the longest texts 3 (at least), 5, 7, 6,
// 3 (at least), 4 sum to 28, shared over 30: 3.21, 5.36, 7.5, 6.43, 3.21, 4.29 rounded to
// 3, 5, 8, 6, 3, 4.
DatiRicevuta RicevutaDiProva() {
  DatiRicevuta d;
  d.intestazione = {"gg", "Codice", "Annotazione", "Entrate", "Uscite", "N.Progressivo"};
  d.righe = {{"05", "E0001", "Incasso", "150,00", "", "1001"}};
  d.sottolineatura = QString(31, u'_');
  d.larghezze = LarghezzeColonneRicevuta(d.righe, 30);
  d.titolo = QStringLiteral(" - Scheda di Marzo 2024 - Cassa");
  d.note = {"a", "b", "c", "d"};
  return d;
}

TEST(RicevutaScheda, LarghezzeERighe) {
  const DatiRicevuta d = RicevutaDiProva();
  EXPECT_EQ(d.larghezze, (QList<int>{3, 5, 8, 6, 3, 4}));
  EXPECT_EQ(RigaRicevuta(d.righe.at(0), d.larghezze),
            QStringLiteral("05  E0001 Incasso  150,00     1001 "));
  // The header row is cut to the widths: left columns keep their start, right ones too.
  EXPECT_EQ(RigaRicevuta(d.intestazione, d.larghezze),
            QStringLiteral("gg  Codic Annotazi Entrat Usc N.Pr "));
  // Empty rows (past the last used one) keep every column at its least width.
  EXPECT_EQ(LarghezzeColonneRicevuta({QStringList(6, QString())}, 36),
            (QList<int>{6, 6, 6, 6, 6, 6}));
}

// The copies of a 12-line receipt: " ", title, " ", header, underline, one row, underline,
// " ", four note lines.
TEST(RicevutaScheda, CopieELunghezzaMinima) {
  struct Caso {
    int copie;
    int minima;
    int righe;
  } casi[] = {
      {0, 30, 12},            // no copies asked: one copy, never padded
      {1, 30, 12},            // the only copy is not padded
      {3, 30, 30 + 30 + 12},  // every copy but the last padded to 30 lines
      {3, 5, 36},             // a minimum below the copy's length adds nothing
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.copie * 100 + c.minima);
    DatiRicevuta d = RicevutaDiProva();
    d.copie = c.copie;
    d.lunghezzaMinima = c.minima;
    const QStringList righe = RigheRicevuta(d);
    ASSERT_EQ(righe.size(), c.righe);
    EXPECT_EQ(righe.at(1), d.titolo);
    EXPECT_EQ(righe.at(4), d.sottolineatura);
    EXPECT_EQ(righe.last(), QStringLiteral("d"));
    if (c.copie == 3 && c.minima == 30) {
      for (int i = 12; i < 30; ++i) EXPECT_EQ(righe.at(i), QStringLiteral(" ")) << i;
      EXPECT_EQ(righe.at(31), d.titolo);
      EXPECT_EQ(righe.at(61), d.titolo);
    }
  }
}

// Blank lines at the top and the sender's non-blank heading lines count towards the length.
TEST(RicevutaScheda, RigheVuoteEMittente) {
  DatiRicevuta d = RicevutaDiProva();
  d.righeVuote = 2;
  d.mittente = {"Studio Rossi", "", "Via Roma 1"};
  d.copie = 2;
  d.lunghezzaMinima = 20;
  const QStringList righe = RigheRicevuta(d);
  EXPECT_EQ(righe.mid(0, 6), (QStringList{"", "", "Studio Rossi", "Via Roma 1", " ", d.titolo}));
  EXPECT_EQ(righe.size(), 20 + 16);
  EXPECT_EQ(righe.at(20), QString());
  EXPECT_EQ(righe.at(22), QStringLiteral("Studio Rossi"));
}

// The underline grows from "___" until 95 % of the page or past 239 characters.
TEST(RicevutaScheda, LunghezzaDellaRiga) {
  const auto dieci = [](const QString& t) { return 10.0 * t.size(); };
  struct Caso {
    double pagina;
    int lunghezza;
  } casi[] = {{1000, 94}, {1e6, 239}, {10, 2}, {1010, 95}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.pagina);
    QString riga;
    EXPECT_EQ(LunghezzaRigaRicevuta(dieci, c.pagina, riga), c.lunghezza);
    EXPECT_EQ(riga, QString(c.lunghezza + 1, u'_'));
  }
}

std::array<QString, 17> TestiTotali() {
  std::array<QString, 17> t;
  const char* testi[17] = {"",       "",      "Entrate", "del mese", "mesi precedenti", "totale",
                           "Uscite", "Saldo", "150,00",  "12,50",    "200,00",          "30,00",
                           "350,00", "42,50", "137,50",  "170,00",   "307,50"};
  for (std::size_t i = 0; i < t.size(); ++i) t[i] = QString::fromUtf8(testi[i]);
  return t;
}

TEST(TotaliStampaScheda, RigheDelTestoENoteDellaTabella) {
  const QStringList mensile = RigheTotaliStampaScheda(false, TestiTotali(), 16);
  EXPECT_EQ(mensile, (QStringList{
                         " ",
                         "Totali: ",
                         "                        del mese mesi precedenti          totale",
                         "Entrate                   150,00          200,00          350,00",
                         "Uscite                     12,50           30,00           42,50",
                         "                 _______________ _______________ _______________",
                         "Saldo                     137,50          170,00          307,50",
                     }));
  // An underline wider than the cell is cut to it.
  EXPECT_EQ(RigheTotaliStampaScheda(true, TestiTotali(), 10),
            (QStringList{" ", "Totali: ", "", "Entrate       150,00", "Uscite         12,50",
                         "          __________", "Saldo         137,50"}));
  EXPECT_EQ(
      NoteTotaliStampaScheda(false, TestiTotali()),
      (QStringList{"Totali: Entrate - Uscite = Saldo", " ", "del mese: 150,00 - 12,50 = 137,50",
                   "mesi precedenti: 200,00 - 30,00 = 170,00", "totale: 350,00 - 42,50 = 307,50"}));
  EXPECT_EQ(NoteTotaliStampaScheda(true, TestiTotali()),
            (QStringList{"Totali: Entrate - Uscite = Saldo", " ", "150,00 - 12,50 = 137,50"}));
}

// --- The card window.

class StampaSchedaTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirPrimaNota);
    QDir().mkpath(DirArchivi);
    test::ScriviFile(PercorsoConti(), CrlfStampa({"CS001", "Cassa"}));
    test::ScriviFile(DirPrimaNota + QStringLiteral("/CodCassa.cmv"),
                     CrlfStampa({"E0001", "Incassi", "U0001", "Spese"}));
    NumContoAttivo = QStringLiteral("001");
    DesContoAttivo = QStringLiteral("Cassa");
    TipContoAttivo = QLatin1Char('C');
    MeseContoAttivo = 3;
    AnnoContoAttivo = 2024;
    RigheIntestazioneDitta[0] = QStringLiteral("Studio Rossi");
    Registra(10, 2, 200);
    Registra(5, 3, 150);
    Registra(20, 3, 50);
  }

  void Registra(int giorno, int mese, double importo) {
    QString uscita;
    ASSERT_TRUE(RegistraPrimaNota(giorno, mese, 2024, 1, QStringLiteral("E0001"),
                                  QStringLiteral("Mov %1").arg(giorno), QString(), importo, false,
                                  false, false, false, uscita));
  }

  QString Scheda() const { return DirPrimaNota + QStringLiteral("/M0300001.24"); }
};

// "Stampa" as text, with and without the totals: the title with the office's name, the
// rows without the registration number, the totals of the month and of the months before
// in cells of 24 characters (a line of 100 characters x 0.24).
TEST_F(StampaSchedaTest, StampaTestoConESenzaTotali) {
  for (const bool totali : {true, false}) {
    SCOPED_TRACE(totali);
    QString testo;
    porta().gestori[QStringLiteral("FormAnteprimaSt")] = [&testo](QDialog& d) {
      testo = test::Controllo<QTextEdit>(d, QStringLiteral("Editor"))->toPlainText();
      test::Clicca(d, QStringLiteral("BitBtn_Esci"));
    };
    porta().gestori[QStringLiteral("TFormpScheda")] = [&](QDialog& f) {
      auto& w = static_cast<TFormpScheda&>(f);
      w.CheckBox2->setChecked(totali);
      w.CheckBox6->setChecked(false);
      test::Clicca(f, QStringLiteral("ToolButton3"));
      EXPECT_FALSE(w.CheckBox6->isChecked());
      test::Clicca(f, QStringLiteral("BitBtn3"));
    };
    VisualizzaSchedaMensile();
    EXPECT_TRUE(testo.contains(QStringLiteral("Scheda di Marzo 2024 - Cassa - Studio Rossi")));
    EXPECT_TRUE(testo.contains(QStringLiteral("Mov 5")));
    EXPECT_TRUE(testo.contains(QStringLiteral("Mov 20")));
    EXPECT_FALSE(testo.contains(QStringLiteral("N.Progressivo")));
    const QString entrate =
        QStringLiteral("Entrate").leftJustified(24) + QStringLiteral("200,00").rightJustified(24) +
        QStringLiteral("200,00").rightJustified(24) + QStringLiteral("400,00").rightJustified(24);
    EXPECT_EQ(testo.contains(entrate), totali) << testo.toStdString();
    EXPECT_EQ(testo.contains(QStringLiteral("Totali: ")), totali);
    EXPECT_EQ(SchedaStampaTotaliOk, totali);
    EXPECT_FALSE(SchedaStampaTabellareOk);
  }
}

// "Stampa Tabellare" ticked: the graphic print opens with the totals as notes; switched there
// to text, the card is printed again as text and "Stampa Tabellare" is left off. The notes
// files are gone afterwards.
TEST_F(StampaSchedaTest, CambioDiTipoRistampaNellAltro) {
  QStringList note;
  bool testo = false;
  porta().gestori[QStringLiteral("FormAntStGrf")] = [&](QDialog& d) {
    QFile file(PercorsoNoteStGraf(u'2'));
    if (file.open(QIODevice::ReadOnly)) note = QString::fromLatin1(file.readAll()).split("\r\n");
    auto& f = static_cast<TFormAntStGrf&>(d);
    f.RadioGroup_TpSt->ImpostaItemIndex(0);
    d.reject();
  };
  porta().gestori[QStringLiteral("FormAnteprimaSt")] = [&](QDialog& d) {
    testo = test::Controllo<QTextEdit>(d, QStringLiteral("Editor"))
                ->toPlainText()
                .contains(QStringLiteral("Mov 20"));
    test::Clicca(d, QStringLiteral("BitBtn_Esci"));
  };
  porta().gestori[QStringLiteral("TFormpScheda")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpScheda&>(f);
    w.CheckBox6->setChecked(true);
    test::Clicca(f, QStringLiteral("ToolButton3"));
    EXPECT_FALSE(w.CheckBox6->isChecked());
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  VisualizzaSchedaMensile();
  EXPECT_TRUE(testo);
  ASSERT_GE(note.size(), 5);
  EXPECT_EQ(
      note.mid(0, 5),
      (QStringList{"Totali: Entrate - Uscite = Saldo", " ", "del mese: 200,00 - 0,00 = 200,00",
                   "mesi precedenti: 200,00 - 0,00 = 200,00", "totale: 400,00 - 0,00 = 400,00"}));
  EXPECT_FALSE(QFile::exists(PercorsoNoteStGraf(u'2')));
  EXPECT_FALSE(SchedaStampaTabellareOk);
}

// The rows of a receipt: the active row and the rows after it; past the last used row, and
// past the grid's end, they print empty.
TEST(RicevutaScheda, RigheDallaRigaAttiva) {
  platform::Griglia g(nullptr, "JvSg", 6, 4, 1, 0);
  g.Modello().ImpostaRiga(1, {"05", "E0001", "a", "1,00", "", "7"});
  g.Modello().ImpostaRiga(2, {"06", "E0001", "b", "2,00", "", "8"});
  const QList<QStringList> righe = RigheGrigliaRicevuta(g, 2, 2);
  ASSERT_EQ(righe.size(), 3);
  EXPECT_EQ(righe.at(0), (QStringList{"06", "E0001", "b", "2,00", "", "8"}));
  EXPECT_EQ(righe.at(1), QStringList(6, QString()));
  EXPECT_EQ(righe.at(2), QStringList(6, QString()));
}

QString TestoPdf(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// "Ricevuta" on the last used row with "numero di copie" 0: one copy is printed (read back
// from the PDF the printer wrote) and the setting becomes 1; cancelling the printer dialog
// prints nothing.
TEST_F(StampaSchedaTest, RicevutaInUnaCopia) {
  const QString pdf = Percorso(QStringLiteral("ricevuta.pdf"));
  SchedaRicevutaCopie = 0;
  int dialoghi = 0;
  porta().gestori[QStringLiteral("PrintDialog1")] = [&](QDialog& d) {
    if (++dialoghi == 1) {
      d.reject();
      return;
    }
    auto& dialogo = static_cast<QPrintDialog&>(d);
    dialogo.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialogo.printer()->setOutputFileName(pdf);
    d.done(QDialog::Accepted);
  };
  porta().gestori[QStringLiteral("TFormpScheda")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpScheda&>(f);
    EXPECT_EQ(w.SpinEdit2->value(), 0);
    w.JvSg->setCurrentCell(2, 2);
    w.Memo1->setPlainText(QStringLiteral("Ricevuto con grazie"));
    test::Clicca(f, QStringLiteral("JvXPButton1"));
    EXPECT_FALSE(QFile::exists(pdf));
    test::Clicca(f, QStringLiteral("JvXPButton1"));
    EXPECT_EQ(w.SpinEdit2->value(), 1);
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  VisualizzaSchedaMensile();
  EXPECT_EQ(SchedaRicevutaCopie, 1);
  const QString testo = TestoPdf(pdf);
  EXPECT_EQ(testo.count(QStringLiteral("Mov 20")), 1) << testo.toStdString();
  EXPECT_EQ(testo.count(QStringLiteral("Ricevuto con grazie")), 1);
  EXPECT_FALSE(testo.contains(QStringLiteral("Mov 5")));
}

// --- Writes that fail are told and lose nothing.

// A card whose file cannot be written: "Nel salvataggio scheda", the window stays open with
// its changes; closing it without saving leaves the routine's result false.
TEST_F(StampaSchedaTest, SchedaNonScrivibileRestaAperta) {
  porta().gestori[QStringLiteral("TFormpScheda")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpScheda&>(f);
    // The card's file becomes a folder once the card is open.
    QFile::remove(Scheda());
    ASSERT_TRUE(QDir().mkpath(Scheda()));
    w.JvSg->ImpostaCella(0, 1, QStringLiteral("07"));
    w.JvSg->ImpostaCella(1, 1, QStringLiteral("E0001"));
    w.JvSg->ImpostaCella(2, 1, QStringLiteral("Incasso"));
    w.Modificato = true;
    test::Clicca(f, QStringLiteral("BitBtn1"));
    EXPECT_EQ(f.result(), 0);
    EXPECT_FALSE(w.Salvato);
    EXPECT_TRUE(w.Modificato);
    porta().Rispondi(RispostaNo);
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  EXPECT_FALSE(VisualizzaSchedaMensile());
  EXPECT_TRUE(
      porta().testiMostrati().join('\n').contains(QStringLiteral("Nel salvataggio scheda")));
}

// A table of standard registrations that cannot be written: the choice after "Modifica" tells
// it and keeps the window open with the edits; "Annulla" then returns the card's text.
TEST_F(StampaSchedaTest, TabellaNonScrivibileRestaAperta) {
  const QString percorso = PercorsoTabellaRegistrazioni(NomeTabellaRegistrazioni());
  porta().gestori[QStringLiteral("TFormTabSch")] = [&](QDialog& f) {
    auto& w = static_cast<TFormTabSch&>(f);
    test::Clicca(f, QStringLiteral("Button1"));
    // The table's file becomes a folder while the table is open.
    ASSERT_TRUE(QDir().mkpath(percorso));
    w.StringGrid1->ImpostaCella(1, 1, QStringLiteral("E0001"));
    w.StringGrid1->ImpostaCella(2, 1, QStringLiteral("Incasso contanti"));
    w.StringGrid1->setCurrentCell(1, 2);
    test::Clicca(f, QStringLiteral("BitBtn1"));
    EXPECT_FALSE(w.Scelto);
    EXPECT_EQ(w.StringGrid1->Cella(2, 1), QStringLiteral("Incasso contanti"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  EXPECT_EQ(ApriTabellaRegistrazioni(QStringLiteral("T"), NomeTabellaRegistrazioni(),
                                     QStringLiteral("||||")),
            QStringLiteral("||||"));
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(
      QStringLiteral("La tabella non è stata salvata")));
}

// The registration counters and the default accounts and codes of a new company on a full
// disk: each write is told and gives failure, and no file is left half written.
TEST_F(StampaSchedaTest, ContatoriEContiPredefinitiSuDiscoPieno) {
  QFile::remove(PercorsoNumPrgPN());
  QFile::remove(PercorsoConti());
  QFile::remove(DirPrimaNota + QStringLiteral("/CodCassa.cmv"));
  {
    test::DiscoPieno pieno(8);
    EXPECT_FALSE(SaveNumProgrPNota(true));
    EXPECT_FALSE(CreaContiPredefiniti());
  }
  const QString mostrati = porta().testiMostrati().join('\n');
  EXPECT_TRUE(mostrati.contains(QStringLiteral("non sono stati salvati"))) << mostrati.toStdString();
  EXPECT_TRUE(mostrati.contains(QStringLiteral("non può essere creato")));
  EXPECT_FALSE(QFile::exists(PercorsoNumPrgPN()));
  EXPECT_FALSE(QFile::exists(PercorsoConti()));
}

}  // namespace
}  // namespace qo
