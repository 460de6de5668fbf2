// Rows leaving a monthly card and coming back: copies and moves into other cards (the keys take
// the target's month and year, a move saves the source), the same card refused, the journal
// clipboard appended twice and pasted, and a December balance carried into January; each
// worked through the card window as a person would, the files read back from disk.

#include "cashjournal/card_chooser_window.h"
#include "cashjournal/card_transfer.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/monthly_card_window.h"
#include "cashjournal/movement_codes.h"
#include "cashjournal/posting.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/numeric_helpers.h"
#include "platform/radio_group.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Crlf;
using test::ScriviFile;

QString SchedaDelConto(const char* conto, int mese, int anno) {
  return DirPrimaNota + QStringLiteral("/M") + GiornoMeseDueCifre(mese) + QStringLiteral("00") +
         QString::fromLatin1(conto) + QLatin1Char('.') + QString::number(anno % 100);
}

int Chiave(int g, int m, int a) {
  return g + m * 35 + a * 500;
}

class TrasferimentiSchedaTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirPrimaNota);
    QDir().mkpath(DirArchivi);
    QDir().mkpath(DirScambio);
    ScriviFile(PercorsoConti(), Crlf({"CS001", "Cassa", "CS003", "Cassa due"}));
    ScriviFile(DirPrimaNota + QStringLiteral("/CodCassa.cmv"),
               Crlf({"E0001", "Incassi", "U0001", "Spese", "U0009", "Saldo iniziale"}));
    Attiva(QStringLiteral("001"), QStringLiteral("Cassa"), 3);
  }

  static void Attiva(const QString& numero, const QString& descrizione, int mese) {
    NumContoAttivo = numero;
    DesContoAttivo = descrizione;
    TipContoAttivo = QLatin1Char('C');
    SchedaUnicaOk = false;
    MeseContoAttivo = mese;
    AnnoContoAttivo = 2024;
  }

  void Registra(int conto, int giorno, int mese, const char* codice, double importo) {
    QString uscita;
    ASSERT_TRUE(RegistraPrimaNota(giorno, mese, 2024, conto, QString::fromUtf8(codice),
                                  QStringLiteral("Mov %1/%2").arg(giorno).arg(mese), QString(),
                                  importo, false, false, false, false, uscita));
  }

  // The chooser answers with the account and the month given.
  void ScegliScheda(const QString& conto, int mese) {
    porta().gestori[QStringLiteral("TFormpScSche")] = [conto, mese](QDialog& f) {
      auto& w = static_cast<TFormpScSche&>(f);
      w.ImpostaMese(mese, 2024);
      w.ComboBox2_Vis->setCurrentText(conto);
      test::Clicca(f, QStringLiteral("BitBtn1"));
    };
  }

  static void Voce(QDialog& f, const char* nome) {
    auto* a = f.findChild<QAction*>(QLatin1String(nome));
    ASSERT_NE(a, nullptr) << nome;
    a->trigger();
  }

  static QList<RecMovPn> Movimenti(const QString& percorso) {
    EXPECT_GE(CaricaScheda(percorso, true), 0);
    const QList<RecMovPn> m = ListaMovScheda;
    SvuotaMovScheda();
    return m;
  }
};

// Copying all rows of March to April: April's file gets them with April's month in their keys
// and new registration numbers, April's balance slot grows by their sums, March is unchanged.
TEST_F(TrasferimentiSchedaTest, CopiaSuUnAltroMeseUsaMeseEAnnoDellaDestinazione) {
  Registra(1, 5, 3, "E0001", 150);
  Registra(1, 20, 3, "U0001", 40);
  const QList<RecMovPn> marzo = Movimenti(SchedaDelConto("001", 3, 2024));
  ScegliScheda(QStringLiteral("Cassa"), 4);
  porta().gestori[QStringLiteral("TFormpScheda")] = [](QDialog& f) {
    Voce(f, "CopiaTutte1");
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  VisualizzaSchedaMensile();
  const QList<RecMovPn> aprile = Movimenti(SchedaDelConto("001", 4, 2024));
  ASSERT_EQ(aprile.size(), 2);
  EXPECT_EQ(aprile[0].ChiaveData, Chiave(5, 4, 2024));
  EXPECT_EQ(aprile[1].ChiaveData, Chiave(20, 4, 2024));
  EXPECT_EQ(aprile[0].Importo, 150.0);
  EXPECT_EQ(aprile[1].Codice, QStringLiteral("U0001"));
  EXPECT_NE(aprile[0].NumReg, marzo[0].NumReg);
  EXPECT_NE(aprile[1].NumReg, marzo[1].NumReg);
  EXPECT_EQ(Movimenti(SchedaDelConto("001", 3, 2024)).size(), 2);
  ASSERT_TRUE(CaricaSaldiConto(QStringLiteral("001"), 2024));
  EXPECT_EQ(TotEntrate[3], 150.0);
  EXPECT_EQ(TotUscite[3], 40.0);
  EXPECT_EQ(TotEntrate[2], 150.0);
}

// Moving the active row to another account: it leaves the grid and the source card's file at
// once (closing the card with "Annulla" no longer leaves it in both cards), keeping its number.
TEST_F(TrasferimentiSchedaTest, SpostamentoSalvaLaSchedaDiPartenza) {
  Registra(1, 5, 3, "E0001", 150);
  Registra(1, 20, 3, "U0001", 40);
  const int numero = Movimenti(SchedaDelConto("001", 3, 2024))[0].NumReg;
  ScegliScheda(QStringLiteral("Cassa due"), 3);
  porta().gestori[QStringLiteral("TFormpScheda")] = [](QDialog& f) {
    auto& w = static_cast<TFormpScheda&>(f);
    w.JvSg->setCurrentCell(1, 2);
    Voce(f, "SpostaRiga1");
    EXPECT_TRUE(w.JvSg->Cella(1, 1).isEmpty());
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  VisualizzaSchedaMensile();
  const QList<RecMovPn> sorgente = Movimenti(SchedaDelConto("001", 3, 2024));
  ASSERT_EQ(sorgente.size(), 1);
  EXPECT_EQ(sorgente[0].Codice, QStringLiteral("U0001"));
  const QList<RecMovPn> destinazione = Movimenti(SchedaDelConto("003", 3, 2024));
  ASSERT_EQ(destinazione.size(), 1);
  EXPECT_EQ(destinazione[0].NumReg, numero);
  EXPECT_EQ(destinazione[0].ChiaveData, Chiave(5, 3, 2024));
  ASSERT_TRUE(CaricaSaldiConto(QStringLiteral("003"), 2024));
  EXPECT_EQ(TotEntrate[2], 150.0);
  ASSERT_TRUE(CaricaSaldiConto(QStringLiteral("001"), 2024));
  EXPECT_EQ(TotEntrate[2], 0.0);
  EXPECT_EQ(TotUscite[2], 40.0);
}

TEST_F(TrasferimentiSchedaTest, LaStessaSchedaVieneRifiutata) {
  Registra(1, 5, 3, "E0001", 150);
  const QByteArray prima = test::LeggiFile(SchedaDelConto("001", 3, 2024));
  ScegliScheda(QStringLiteral("Cassa"), 3);
  porta().gestori[QStringLiteral("TFormpScheda")] = [](QDialog& f) {
    auto& w = static_cast<TFormpScheda&>(f);
    Voce(f, "CopiaTutte1");
    EXPECT_EQ(w.JvSg->Cella(1, 1), QStringLiteral("E0001"));
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  VisualizzaSchedaMensile();
  EXPECT_TRUE(porta().testiMostrati().join(u'|').contains(
      QStringLiteral("Non è possibile copiare i dati sulla stessa scheda di prima nota")));
  EXPECT_EQ(test::LeggiFile(SchedaDelConto("001", 3, 2024)), prima);
}

// "Aggiungi TUTTE le righe in Appunti" twice, then "Incolla" on another card: every row twice,
// with its number; the pasted rows are saved with the card.
TEST_F(TrasferimentiSchedaTest, AppuntiAggiuntiDueVolteEIncollati) {
  Registra(1, 5, 3, "E0001", 150);
  Registra(1, 20, 3, "U0001", 40);
  QFile::remove(PercorsoSchedaPnTmp());
  porta().gestori[QStringLiteral("TFormpScheda")] = [](QDialog& f) {
    Voce(f, "AggiungiTutteAppunti1");
    Voce(f, "AggiungiTutteAppunti1");
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  VisualizzaSchedaMensile();
  ASSERT_EQ(Movimenti(PercorsoSchedaPnTmp()).size(), 4);
  Attiva(QStringLiteral("003"), QStringLiteral("Cassa due"), 5);
  porta().gestori[QStringLiteral("TFormpScheda")] = [](QDialog& f) {
    auto& w = static_cast<TFormpScheda&>(f);
    test::Clicca(f, QStringLiteral("ToolButton13"));
    EXPECT_EQ(w.JvSg->Cella(1, 1), QStringLiteral("E0001"));
    EXPECT_EQ(w.JvSg->Cella(1, 2), QStringLiteral("U0001"));
    EXPECT_EQ(w.JvSg->Cella(1, 3), QStringLiteral("E0001"));
    EXPECT_EQ(w.JvSg->Cella(1, 4), QStringLiteral("U0001"));
    EXPECT_EQ(w.JvSg->Cella(4, 2), QStringLiteral("40,00"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  EXPECT_TRUE(VisualizzaSchedaMensile());
  const QList<RecMovPn> maggio = Movimenti(SchedaDelConto("003", 5, 2024));
  ASSERT_EQ(maggio.size(), 4);
  EXPECT_EQ(maggio[0].ChiaveData, Chiave(5, 5, 2024));
}

// A December balance of -150,00 with a "Saldo" code starting with "U": a row of -150,00 on 1
// January of the next year, added to January's expenses, and the message naming the month.
TEST_F(TrasferimentiSchedaTest, SaldoDiDicembreRiportatoAGennaio) {
  Registra(1, 5, 12, "E0001", 100);
  Registra(1, 10, 12, "U0001", 250);
  Attiva(QStringLiteral("001"), QStringLiteral("Cassa"), 12);
  porta().gestori[QStringLiteral("TFormpScheda")] = [](QDialog& f) {
    auto& w = static_cast<TFormpScheda&>(f);
    EXPECT_FALSE(w.Button_Saldo->isHidden());
    EXPECT_EQ(w.Label[16]->text(), QStringLiteral("-150,00"));
    test::Clicca(f, QStringLiteral("Button_Saldo"));
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  VisualizzaSchedaMensile();
  EXPECT_TRUE(porta().testiMostrati().join(u'|').contains(
      QStringLiteral("Saldo (-150,00) riportato nella scheda di Gennaio 2025")));
  const QList<RecMovPn> gennaio = Movimenti(SchedaDelConto("001", 1, 2025));
  ASSERT_EQ(gennaio.size(), 1);
  EXPECT_EQ(gennaio[0].Giorno, 1);
  EXPECT_EQ(gennaio[0].Codice, QStringLiteral("U0009"));
  EXPECT_EQ(gennaio[0].Importo, -150.0);
  EXPECT_EQ(gennaio[0].Descrizione, QStringLiteral("Saldo iniziale"));
  EXPECT_GT(gennaio[0].NumReg, 0);
  ASSERT_TRUE(CaricaSaldiConto(QStringLiteral("001"), 2025));
  EXPECT_EQ(TotUscite[0], -150.0);
  // On a month other than December the command is not offered.
  Attiva(QStringLiteral("001"), QStringLiteral("Cassa"), 11);
  porta().gestori[QStringLiteral("TFormpScheda")] = [](QDialog& f) {
    EXPECT_TRUE(static_cast<TFormpScheda&>(f).Button_Saldo->isHidden());
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  VisualizzaSchedaMensile();
}

TEST(CercaCodiceSaldo, PrimaIlCodiceCheIniziaConSaldo) {
  ListaCodiciMov = {{QStringLiteral("E0001"), 0, QStringLiteral("Riporto saldo")},
                    {QStringLiteral("U0002"), 0, QStringLiteral("saldo anno")}};
  QString codice, descrizione;
  CercaCodiceSaldo(codice, descrizione);
  EXPECT_EQ(codice, QStringLiteral("U0002"));
  ListaCodiciMov.removeLast();
  CercaCodiceSaldo(codice, descrizione);
  EXPECT_EQ(codice, QStringLiteral("E0001"));
  ListaCodiciMov.clear();
  CercaCodiceSaldo(codice, descrizione);
  EXPECT_EQ(codice, QStringLiteral("E"));
  EXPECT_EQ(descrizione, QStringLiteral("-"));
}

}  // namespace
}  // namespace qo
