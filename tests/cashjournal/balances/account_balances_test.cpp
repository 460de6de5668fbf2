// The balances windows of the cash-journal accounts over a small journal worked out by hand:
//   Cassa (001, monthly cards)  10/02/2024 E0001 100   12/02/2024 U0001 30
//                               05/03/2024 U0001 20    20/11/2024 E0001 50
//   Unica (002, single card)    10/12/2023 E0001 500   05/01/2024 U0001 40
//                               10/03/2024 E0001 60    01/05/2024 E0001 1000
//   Vecchio (003, not in use)

#include "cashjournal/account_balances.h"
#include "cashjournal/account_balances_window.h"
#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/posting.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/number_format.h"
#include "platform/radio_group.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace qo {
namespace {

QByteArray SalTestCrlf(std::initializer_list<const char*> righe) {
  QByteArray dati;
  for (const char* r : righe) dati += QByteArray(r) + "\r\n";
  return dati;
}

class SaldiContiTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    GiornoLavoro = 15;
    MeseLavoro = 6;
    AnnoLavoro = 2024;
    QDir().mkpath(DirPrimaNota);
    QDir().mkpath(DirArchivi);
    test::ScriviFile(PercorsoConti(),
                     SalTestCrlf({"CS001", "Cassa", "SS002", "Unica", "BN003", "Vecchio"}));
    test::ScriviFile(DirPrimaNota + QStringLiteral("/CodCassa.cmv"),
                     SalTestCrlf({"E0001", "Incassi", "U0001", "Spese"}));
    Registra(1, 10, 2, 2024, "E0001", 100);
    Registra(1, 12, 2, 2024, "U0001", 30);
    Registra(1, 5, 3, 2024, "U0001", 20);
    Registra(1, 20, 11, 2024, "E0001", 50);
    Registra(2, 10, 12, 2023, "E0001", 500);
    Registra(2, 5, 1, 2024, "U0001", 40);
    Registra(2, 10, 3, 2024, "E0001", 60);
    Registra(2, 1, 5, 2024, "E0001", 1000);
    NumContoAttivo = QStringLiteral("001");
    DesContoAttivo = QStringLiteral("Cassa");
    TipContoAttivo = QLatin1Char('C');
    SchedaUnicaOk = false;
    MeseContoAttivo = 3;
    AnnoContoAttivo = 2024;
  }

  void Registra(int conto, int g, int m, int a, const char* codice, double importo) {
    QString uscita;
    ASSERT_TRUE(RegistraPrimaNota(g, m, a, conto, QString::fromUtf8(codice), QStringLiteral("Mov"),
                                  QString(), importo, false, false, false, false, uscita));
  }
};

QString SalImp(double v) {
  return FormattaNumero(12, true, v);
}

QStringList SalRiga(const platform::Griglia& g, int r, int colonne) {
  QStringList c;
  for (int i = 0; i < colonne; ++i) c << g.Cella(i, r).trimmed();
  return c;
}

TEST_F(SaldiContiTest, MensiliETrimestraliDelConto) {
  QFile::remove(PercorsoSaldiConto(QStringLiteral("001"), 2024));
  bool visto = false;
  porta().gestori[QStringLiteral("TFormpSalMen")] = [&](QDialog& d) {
    visto = true;
    auto& w = static_cast<TFormpSalMen&>(d);
    EXPECT_EQ(w.ComboBox1->currentText(), QStringLiteral("Cassa"));
    EXPECT_EQ(w.SpinEdit1->value(), 2024);
    EXPECT_EQ(w.JvSg->rowCount(), 14);
    EXPECT_EQ(w.JvSg->Cella(0, 0), QStringLiteral("Mese").rightJustified(14));
    EXPECT_EQ(SalRiga(*w.JvSg, 2, 5),
              (QStringList{"Febbraio", SalImp(100), SalImp(30), SalImp(70), SalImp(70)}));
    EXPECT_EQ(SalRiga(*w.JvSg, 3, 5),
              (QStringList{"Marzo", "", SalImp(20), SalImp(-20), SalImp(50)}));
    EXPECT_EQ(SalRiga(*w.JvSg, 11, 5),
              (QStringList{"Novembre", SalImp(50), "", SalImp(50), SalImp(100)}));
    EXPECT_EQ(SalRiga(*w.JvSg, 12, 5), (QStringList{"Dicembre", "", "", "", SalImp(100)}));
    EXPECT_EQ(SalRiga(*w.JvSg, 13, 5),
              (QStringList{"Totale", SalImp(150), SalImp(50), SalImp(100), ""}));
    EXPECT_EQ(w.JvSg->Cella(1, 2), SalImp(100).rightJustified(14));
    // The last row is current: no card button; a month row shows it with its month.
    EXPECT_FALSE(w.JvXPButton1->isVisible());
    w.JvSg->setCurrentCell(11, 1);
    EXPECT_TRUE(w.JvXPButton1->isVisible());
    EXPECT_EQ(w.JvXPButton1->text(), QStringLiteral("Vis. P.N. di Novembre"));
    EXPECT_EQ(MeseContoAttivo, 11);

    // Quarterly: the first and fourth quarters, running balance of the fourth = the year's.
    w.ComboBox2->setCurrentIndex(1);
    EXPECT_EQ(w.JvSg->rowCount(), 6);
    EXPECT_EQ(w.JvSg->Cella(0, 0).trimmed(), QStringLiteral("Trimestre"));
    EXPECT_EQ(SalRiga(*w.JvSg, 1, 5),
              (QStringList{"1°", SalImp(100), SalImp(50), SalImp(50), SalImp(50)}));
    EXPECT_EQ(SalRiga(*w.JvSg, 2, 5), (QStringList{"2°", "", "", "", SalImp(50)}));
    EXPECT_EQ(SalRiga(*w.JvSg, 4, 5), (QStringList{"4°", SalImp(50), "", SalImp(50), SalImp(100)}));
    EXPECT_EQ(SalRiga(*w.JvSg, 5, 5),
              (QStringList{"Totale", SalImp(150), SalImp(50), SalImp(100), ""}));
    w.JvSg->setCurrentCell(1, 1);
    EXPECT_FALSE(w.JvXPButton1->isVisible());

    // The single-card account: only the rows of 2024, month by month.
    w.ComboBox2->setCurrentIndex(0);
    w.ComboBox1->setCurrentIndex(w.ComboBox1->findText(QStringLiteral("Unica")));
    test::Clicca(d, QStringLiteral("BitBtn1"));
    EXPECT_EQ(SalRiga(*w.JvSg, 1, 5),
              (QStringList{"Gennaio", "", SalImp(40), SalImp(-40), SalImp(-40)}));
    EXPECT_EQ(SalRiga(*w.JvSg, 3, 5),
              (QStringList{"Marzo", SalImp(60), "", SalImp(60), SalImp(20)}));
    EXPECT_EQ(SalRiga(*w.JvSg, 13, 5),
              (QStringList{"Totale", SalImp(1060), SalImp(40), SalImp(1020), ""}));
    w.JvSg->setCurrentCell(3, 1);
    EXPECT_EQ(w.JvXPButton1->text(), QStringLiteral("Vis. Scheda di P.N."));
    EXPECT_LE(w.width(), 1280);
    EXPECT_LE(w.height(), 800);
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  ApriSaldiMensili();
  EXPECT_TRUE(visto);
  // The balances file was rebuilt from the cards, and the active account restored.
  EXPECT_TRUE(QFile::exists(PercorsoSaldiConto(QStringLiteral("001"), 2024)));
  EXPECT_EQ(NumContoAttivo, QStringLiteral("001"));
  EXPECT_FALSE(SchedaUnicaOk);
}

TEST_F(SaldiContiTest, TotaliFinoAlMeseEGruppi) {
  SaldiTotaliColonne.clear();
  bool visto = false;
  porta().gestori[QStringLiteral("TFormpSalTot")] = [&](QDialog& d) {
    visto = true;
    auto& w = static_cast<TFormpSalTot&>(d);
    EXPECT_EQ(w.RadioGroup1->ItemIndex(), 2);  // "Marzo", the active card's month
    EXPECT_EQ(w.NumeroConti(), 3);
    EXPECT_FALSE(w.CheckBox1->isHidden());
    EXPECT_EQ(SalRiga(*w.JvSg, 1, 6),
              (QStringList{"01", "Cassa", SalImp(100), SalImp(50), SalImp(50), "A"}));
    // Without "Solo anno attivo" the single card counts from its first row.
    EXPECT_EQ(SalRiga(*w.JvSg, 2, 6),
              (QStringList{"02", "Unica   [unico]", SalImp(560), SalImp(40), SalImp(520), "A"}));
    EXPECT_EQ(SalRiga(*w.JvSg, 3, 6), (QStringList{"03", "", "", "", "", "A"}));
    // Before any group is saved every account is in group A.
    EXPECT_EQ(w.ValoreGruppo[0]->text(), SalImp(570));
    EXPECT_FALSE(w.LetteraGruppo[0]->isHidden());
    EXPECT_TRUE(w.LetteraGruppo[1]->isHidden());

    w.CheckBox1->setChecked(true);
    test::Clicca(d, QStringLiteral("BitBtn1"));
    EXPECT_EQ(SalRiga(*w.JvSg, 2, 6),
              (QStringList{"02", "Unica   [unico]", SalImp(60), SalImp(40), SalImp(20), "A"}));

    // Up to December.
    w.RadioGroup1->ImpostaItemIndex(11);
    test::Clicca(d, QStringLiteral("BitBtn1"));
    EXPECT_EQ(SalRiga(*w.JvSg, 1, 6),
              (QStringList{"01", "Cassa", SalImp(150), SalImp(50), SalImp(100), "A"}));

    // A lower-case letter counts in its group; Enter upper-cases it; an emptied cell is
    // saved as "." and then counts in no group.
    w.JvSg->setCurrentCell(2, 5);
    w.JvSg->ImpostaCella(5, 2, QStringLiteral("b"));
    w.JvSg->TastoMovimento(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(w.JvSg->Cella(5, 2), QStringLiteral("B"));
    EXPECT_EQ(w.ValoreGruppo[0]->text(), SalImp(100));
    EXPECT_EQ(w.ValoreGruppo[1]->text(), SalImp(1020));
    EXPECT_FALSE(w.LetteraGruppo[1]->isHidden());
    w.JvSg->ImpostaCella(5, 1, QString());
    test::Clicca(d, QStringLiteral("Button_SavTot"));
    EXPECT_EQ(SaldiTotaliColonne.left(4), QStringLiteral(".BA."));
    EXPECT_EQ(SaldiTotaliColonne.size(), w.JvSg->rowCount());
    test::Clicca(d, QStringLiteral("BitBtn1"));
    EXPECT_EQ(w.JvSg->Cella(5, 1), QStringLiteral("."));
    EXPECT_TRUE(w.ValoreGruppo[0]->text().isEmpty());
    EXPECT_TRUE(w.LetteraGruppo[0]->isHidden());
    EXPECT_EQ(w.ValoreGruppo[1]->text(), SalImp(1020));
    EXPECT_LE(w.width(), 1280);
    EXPECT_LE(w.height(), 800);
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  ApriSaldiTotali();
  EXPECT_TRUE(visto);
  EXPECT_EQ(NumContoAttivo, QStringLiteral("001"));
  EXPECT_FALSE(SchedaUnicaOk);
}

TEST_F(SaldiContiTest, GruppiDelleCelle) {
  EXPECT_EQ(LetteraGruppoSaldi(QString()), QChar(u'A'));
  EXPECT_EQ(LetteraGruppoSaldi(QStringLiteral(" c")), QChar(u'c'));
  EXPECT_EQ(TestoGruppiSaldi({QStringLiteral(" g "), QString(), QStringLiteral("x")}, 5),
            QStringLiteral("G.X  "));
}

// The card button opens the card of the current month; a saved card recomputes the table.
TEST_F(SaldiContiTest, LaSchedaSalvataRicalcolaISaldi) {
  bool schedaAperta = false;
  porta().gestori[QStringLiteral("TFormpSalMen")] = [&](QDialog& d) {
    auto& w = static_cast<TFormpSalMen&>(d);
    w.JvSg->setCurrentCell(2, 1);
    ASSERT_TRUE(w.JvXPButton1->isVisible());
    EXPECT_EQ(w.JvXPButton1->text(), QStringLiteral("Vis. P.N. di Febbraio"));
    w.JvSg->ImpostaCella(1, 2, QStringLiteral("x"));
    porta().gestori[QStringLiteral("TFormpScheda")] = [&](QDialog& f) {
      schedaAperta = true;
      EXPECT_EQ(MeseContoAttivo, 2);
      EXPECT_EQ(AnnoContoAttivo, 2024);
      test::Clicca(f, QStringLiteral("BitBtn1"));
    };
    test::Clicca(d, QStringLiteral("JvXPButton1"));
    EXPECT_EQ(w.JvSg->Cella(1, 2).trimmed(), SalImp(100));
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  ApriSaldiMensili();
  EXPECT_TRUE(schedaAperta);
}

// A "Saldo" that does not parse is reported once; the other rows still count.
TEST_F(SaldiContiTest, SaldoErratoSegnalatoUnaVolta) {
  porta().gestori[QStringLiteral("TFormpSalTot")] = [&](QDialog& d) {
    auto& w = static_cast<TFormpSalTot&>(d);
    w.JvSg->ImpostaCella(4, 1, QStringLiteral("12x"));
    w.JvSg->ImpostaCella(4, 3, QStringLiteral("abc"));
    w.JvSg->ImpostaCella(5, 3, QStringLiteral("A"));
    porta().messaggi.clear();
    w.SommaGruppi();
    ASSERT_EQ(porta().testiMostrati().size(), 1);
    EXPECT_TRUE(porta().testiMostrati().at(0).contains(QStringLiteral("Importo errato")));
    EXPECT_EQ(w.ValoreGruppo[0]->text(), SalImp(520));
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  ApriSaldiTotali();
}

// The totals printed as text: the title with the month and year, the accounts' rows and the
// group totals in the notes.
TEST_F(SaldiContiTest, StampaDeiTotali) {
  QString testo;
  porta().gestori[QStringLiteral("TFormpSalTot")] = [&](QDialog& d) {
    auto& w = static_cast<TFormpSalTot&>(d);
    porta().gestori[QStringLiteral("FormAntStGrf")] = [](QDialog& g) {
      test::Controllo<platform::GruppoRadio>(g, QStringLiteral("RadioGroup_TpSt"))
          ->ImpostaItemIndex(0);
      test::Clicca(g, QStringLiteral("BitBtn_Chiudi"));
    };
    porta().gestori[QStringLiteral("FormAnteprimaSt")] = [&](QDialog& a) {
      testo = test::Controllo<QTextEdit>(a, QStringLiteral("Editor"))->toPlainText();
      test::Clicca(a, QStringLiteral("BitBtn_Esci"));
    };
    test::Clicca(d, QStringLiteral("BitBtn3"));
    test::Clicca(w, QStringLiteral("BitBtn2"));
  };
  ApriSaldiTotali();
  EXPECT_TRUE(testo.contains(QStringLiteral("Saldi relativi al mese di Marzo del 2024")))
      << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("Unica   [unico]")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Totali: A")));
  EXPECT_TRUE(testo.contains(SalImp(570)));
}

// From an empty data folder both windows open, compute and close without a fault.
class SaldiContiVuotoTest : public test::AmbienteTest {};

// The balances file of an account and year (24 lines: the months' receipts, then the months'
// payments) is read alike one load at a time and within a series of loads: its figures go to
// TotEntrate and TotUscite; a line that is not a number is reported once with its line number
// and the load fails with every month at zero.
TEST_F(SaldiContiVuotoTest, TheBalancesFileIsReadAlikeAloneAndWithinASeries) {
  QDir().mkpath(DirPrimaNota);
  const QString conto = QStringLiteral("001");
  const QString percorso = PercorsoSaldiConto(conto, 2024);
  QByteArray buono;
  for (int i = 1; i <= 24; ++i) buono += QByteArray::number(i) + ".5\r\n";
  for (const bool serie : {false, true}) {
    SCOPED_TRACE(serie ? "series" : "alone");
    // Another bad line each time: the same error within 3 seconds is not shown again.
    const int rigaErrata = serie ? 17 : 5;
    QByteArray errato;
    for (int i = 1; i <= 24; ++i)
      errato += i == rigaErrata ? QByteArray("5,5x\r\n") : QByteArray::number(i) + ".5\r\n";
    test::ScriviFile(percorso, buono);
    if (serie) IniziaSerieSaldi();
    ASSERT_TRUE(CaricaSaldiConto(conto, 2024));
    if (serie) ConcludiSerieSaldi(false);
    for (int m = 0; m < 12; ++m) {
      EXPECT_DOUBLE_EQ(TotEntrate[m], m + 1.5);
      EXPECT_DOUBLE_EQ(TotUscite[m], m + 13.5);
    }
    test::ScriviFile(percorso, errato);
    porta().messaggi.clear();
    if (serie) IniziaSerieSaldi();
    EXPECT_FALSE(CaricaSaldiConto(conto, 2024));
    if (serie) ConcludiSerieSaldi(false);
    for (int m = 0; m < 12; ++m) {
      EXPECT_EQ(TotEntrate[m], 0.0);
      EXPECT_EQ(TotUscite[m], 0.0);
    }
    ASSERT_EQ(porta().testiMostrati().size(), 1);
    EXPECT_TRUE(porta().testiMostrati().at(0).contains(QStringLiteral("Dati numerici errati")));
    EXPECT_TRUE(
        porta().testiMostrati().at(0).contains(QStringLiteral("(riga %1)").arg(rigaErrata)));
  }
}

TEST_F(SaldiContiVuotoTest, ICartelleVuoteDannoSaldiVuoti) {
  AnnoContoAttivo = 2024;
  MeseContoAttivo = 5;
  int aperte = 0;
  porta().gestori[QStringLiteral("TFormpSalMen")] = [&](QDialog& d) {
    ++aperte;
    auto& w = static_cast<TFormpSalMen&>(d);
    EXPECT_EQ(w.JvSg->Cella(0, 13).trimmed(), QStringLiteral("Totale"));
    EXPECT_TRUE(w.JvSg->Cella(1, 13).trimmed().isEmpty());
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  porta().gestori[QStringLiteral("TFormpSalTot")] = [&](QDialog& d) {
    ++aperte;
    auto& w = static_cast<TFormpSalTot&>(d);
    EXPECT_EQ(w.RadioGroup1->ItemIndex(), 4);
    test::Clicca(d, QStringLiteral("BitBtn1"));
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  ApriSaldiMensili();
  ApriSaldiTotali();
  EXPECT_EQ(aperte, 2);
  EXPECT_TRUE(porta().testiMostrati().isEmpty())
      << porta().testiMostrati().join(u'|').toStdString();
}

}  // namespace
}  // namespace qo
