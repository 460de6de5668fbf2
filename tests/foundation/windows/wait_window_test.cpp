/*
 * Drives the one shared wait window through the functions that open, update, close and free it,
 * and checks what the user would see: text, progress bar, title and hourglass. The fixture
 * replaces the clock of the messages with a time moved by hand, so the elapsed time in the title
 * is exact to the second. Effects outside the window are read from the counters of porta(). The
 * window object exists only between an opening and LiberaMessaggio, so the tests open it before
 * they look inside.
 */
#include "foundation/windows/messages/wait_window.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/messages/messages.h"
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTimer>

namespace qo {
namespace {

// Starts each test with messages not suspended, a known title prefix and the clock at 10:00:00;
// the suspend flag and the prefix are globals that an earlier test may have changed.
class FinestraAttesaTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    MessaggiSospesiOk = false;
    PrefissoFinestre = QStringLiteral("Q - ");
    adesso_ = QDateTime(QDate(2024, 3, 15), QTime(10, 0, 0));
    // The function given here holds this, so TearDown has to take it out before the fixture object
    // goes away. Time passes only when a test changes adesso_.
    ImpostaOrologioMessaggi([this] { return adesso_; });
  }
  void TearDown() override {
    ImpostaOrologioMessaggi({});
    // Closing only hides the window; it has to be freed here or the next test would begin with
    // this test's object.
    LiberaMessaggio();
    AmbienteTest::TearDown();
  }

  // Dereferences the pointer without a check: call it, and the two readers below, only after an
  // opening and before LiberaMessaggio, when the pointer is not null.
  TFormMessaggio& Finestra() { return *FinestraMessaggio(); }
  QString Etichetta() { return Finestra().LabelMessaggio->text(); }
  int Barra() { return Finestra().ProgressBar1->value(); }

  QDateTime adesso_;
};

TEST_F(FinestraAttesaTest, ApriMostraTestoBarraTitoloECursore) {
  ApriMessaggio(QStringLiteral("Ricostruzione archivio"), true);
  ASSERT_TRUE(MessaggioMostrato());
  EXPECT_EQ(Etichetta(), QStringLiteral("Ricostruzione archivio"));
  EXPECT_TRUE(Finestra().ProgressBar1->isVisible());
  EXPECT_EQ(Barra(), 0);
  EXPECT_EQ(Finestra().windowTitle(), QStringLiteral("Q - Messaggio"));
  EXPECT_TRUE(Finestra().Timer_Crono->isActive());
  // The count goes up on the change from hidden to shown, not on each opening: it is still 1 after
  // the second opening and 0 after the close.
  EXPECT_EQ(porta().cursoreAttesa, 1);

  // The window was on screen with its text before the job went on: its first paint is not
  // an empty box.
  EXPECT_EQ(porta().attesiSuSchermo,
            QStringList{QStringLiteral("TFormMessaggio: Ricostruzione archivio")});

  // Opening again on the shown window: same object, bar hidden, one hourglass only.
  TFormMessaggio* stessa = FinestraMessaggio();
  // The two parts are joined into one text, and this variant asks for no bar, so the bar of the
  // first opening has to disappear.
  ApriMessaggioTradottoCon(QStringLiteral("Stampa pagina "), QStringLiteral("3"));
  EXPECT_EQ(FinestraMessaggio(), stessa);
  EXPECT_EQ(Etichetta(), QStringLiteral("Stampa pagina 3"));
  EXPECT_FALSE(Finestra().ProgressBar1->isVisible());
  EXPECT_EQ(porta().cursoreAttesa, 1);
  // Only the opening that shows the window waits for it to be on screen; a change of text on the
  // shown window adds no second wait.
  EXPECT_EQ(porta().attesiSuSchermo.size(), 1);

  ChiudiMessaggio();
  EXPECT_FALSE(MessaggioMostrato());
  EXPECT_FALSE(Finestra().Timer_Crono->isActive());
  EXPECT_EQ(porta().cursoreAttesa, 0);
  ChiudiMessaggio();  // not shown: nothing to restore twice
  EXPECT_EQ(porta().cursoreAttesa, 0);
}

TEST_F(FinestraAttesaTest, LeVariantiDiAperturaMettonoLaBarraSeRichiesta) {
  // Two of these functions take no flag for the bar: ApriMessaggioProgressoCon implies it,
  // ApriMessaggioTradottoCon leaves it out.
  const struct {
    const char* nome;
    std::function<void()> apri;
    const char* testo;
    bool barra;
  } casi[] = {
      {"ApriMessaggioTradotto", [] { ApriMessaggioTradotto("Copia", true); }, "Copia", true},
      {"ApriMessaggioAttesa", [] { ApriMessaggioAttesa("Attesa"); }, "Attesa", false},
      {"ApriMessaggioTradottoCon", [] { ApriMessaggioTradottoCon("File ", "a.dat"); }, "File a.dat",
       false},
      {"ApriMessaggioProgressoCon", [] { ApriMessaggioProgressoCon("File ", "b.dat"); },
       "File b.dat", true},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    caso.apri();
    EXPECT_EQ(Etichetta(), QLatin1String(caso.testo));
    EXPECT_EQ(Finestra().ProgressBar1->isVisible(), caso.barra);
    // Each case has to start from the hidden window, otherwise a bar left visible by the case
    // before could hide a mistake.
    ChiudiMessaggio();
  }
}

TEST_F(FinestraAttesaTest, AggiornaMessaggioMuoveLaBarraSoloQuandoCambia) {
  // On the hidden window the first update only opens it, with the bar.
  AggiornaMessaggio(QStringLiteral("uno"), 50, 200);
  ASSERT_TRUE(MessaggioMostrato());
  EXPECT_EQ(Etichetta(), QStringLiteral("uno"));
  EXPECT_TRUE(Finestra().ProgressBar1->isVisible());
  // The 50 of 200 passed above is not applied by the call that opens the window; the same call
  // repeated below moves the bar.
  EXPECT_EQ(Barra(), 0);

  AggiornaMessaggio(QStringLiteral("due"), 50, 200);
  // 50 of 200 is a quarter of the bar. With the 1000 steps that the results further down imply,
  // that is 250.
  EXPECT_EQ(Barra(), MassimoBarraAttesa / 4);
  EXPECT_EQ(Etichetta(), QStringLiteral("due"));

  // Same position: neither the label nor a round of messages.
  const int elaborazioni = porta().elaborazioni;
  AggiornaMessaggio(QStringLiteral("tre"), 50, 200);
  EXPECT_EQ(Etichetta(), QStringLiteral("due"));
  EXPECT_EQ(porta().elaborazioni, elaborazioni);

  // The progress never moves back; forward it does.
  AggiornaProgresso(10, 200);
  // 10 of 200 would be 50 steps, less than the 250 already reached, so the call is ignored.
  EXPECT_EQ(Barra(), MassimoBarraAttesa / 4);
  AggiornaProgresso(100, 200);
  EXPECT_EQ(Barra(), MassimoBarraAttesa / 2);
  AggiornaProgresso(300, 0);  // nothing for b <= 0
  EXPECT_EQ(Barra(), MassimoBarraAttesa / 2);

  // AggiornaMessaggio may move back; the position stays inside the bar.
  AggiornaMessaggio(QStringLiteral("indietro"), 1, 200);
  // 1 of 200 on 1000 steps is 5, well below the 500 reached before.
  EXPECT_EQ(Barra(), 5);
  AggiornaMessaggio(QStringLiteral("oltre"), 900, 200);
  // 900 of 200 would be 4500 steps; the position stops at the maximum.
  EXPECT_EQ(Barra(), MassimoBarraAttesa);
  AggiornaMessaggio(QStringLiteral("negativo"), -5, 200);
  EXPECT_EQ(Barra(), 0);
  AggiornaMessaggio(QStringLiteral("terzo"), 1, 3);
  // 1 of 3 is 333.33 steps, and the fraction is dropped.
  EXPECT_EQ(Barra(), 333);

  // Without a total only the text changes.
  AggiornaMessaggioTesto(QStringLiteral("solo testo"));
  EXPECT_EQ(Etichetta(), QStringLiteral("solo testo"));
  EXPECT_EQ(Barra(), 333);
  AggiornaMessaggioTradottoCon(QStringLiteral("Articolo "), QStringLiteral("A1"));
  EXPECT_EQ(Etichetta(), QStringLiteral("Articolo A1"));
}

TEST_F(FinestraAttesaTest, AggiornamentiSullaFinestraNascostaLaAprono) {
  AggiornaMessaggioTesto(QStringLiteral("Controllo"));
  ASSERT_TRUE(MessaggioMostrato());
  EXPECT_EQ(Etichetta(), QStringLiteral("Controllo"));
  // A text without a total gives no progress to show, so the window opens without the bar.
  EXPECT_FALSE(Finestra().ProgressBar1->isVisible());
  ChiudiMessaggio();

  AggiornaProgresso(5, 10);
  ASSERT_TRUE(MessaggioMostrato());
  // AggiornaProgresso has no text to give; the label is emptied and does not keep "Controllo" from
  // the opening before.
  EXPECT_EQ(Etichetta(), QString());
  EXPECT_TRUE(Finestra().ProgressBar1->isVisible());
  EXPECT_EQ(Barra(), 0);
  ChiudiMessaggio();

  AggiornaMessaggioTradotto(QStringLiteral("Tradotto"));
  EXPECT_TRUE(MessaggioMostrato());
  EXPECT_EQ(Etichetta(), QStringLiteral("Tradotto"));
}

TEST_F(FinestraAttesaTest, MessaggiSospesiNonApronoNulla) {
  // The flag has to stop both the openings and the updates, since an update on the hidden window
  // would otherwise open it.
  MessaggiSospesiOk = true;
  ApriMessaggio(QStringLiteral("Ordinamento"), true);
  AggiornaMessaggio(QStringLiteral("Ordinamento"), 5, 10);
  AggiornaProgresso(5, 10);
  AggiornaMessaggioTesto(QStringLiteral("Ordinamento"));
  EXPECT_FALSE(MessaggioMostrato());
  EXPECT_EQ(porta().cursoreAttesa, 0);

  MessaggiSospesiOk = false;
  // No explicit opening is needed once the flag is off: the next update shows the window.
  AggiornaMessaggioTesto(QStringLiteral("Di nuovo"));
  EXPECT_TRUE(MessaggioMostrato());
}

TEST_F(FinestraAttesaTest, TitoloContaIlTempoDallUltimaApertura) {
  ApriMessaggio(QStringLiteral("Lavoro"), false);
  adesso_ = adesso_.addSecs(65);
  // The handler is called directly, so the test does not wait for the real timer. 65 seconds after
  // 10:00:00 the title reads 10:01:05 with 00:01:05 elapsed.
  Finestra().Timer_CronoTimer();
  EXPECT_EQ(Finestra().LabelTitolo->text(), QStringLiteral("Attendere ... 10:01:05 - 00:01:05"));

  // Opening the shown window again restarts the count.
  ApriMessaggio(QStringLiteral("Altro lavoro"), false);
  AggiornaTitoloAttesa();
  EXPECT_EQ(Finestra().LabelTitolo->text(), QStringLiteral("Attendere ... 10:01:05 - 00:00:00"));

  // 7203 seconds later: 10:01:05 becomes 12:01:08, and the count, restarted at 10:01:05, gives
  // 02:00:03.
  adesso_ = adesso_.addSecs(2 * 3600 + 3);
  AggiornaTitoloAttesa();
  EXPECT_EQ(Finestra().LabelTitolo->text(), QStringLiteral("Attendere ... 12:01:08 - 02:00:03"));

  // The timer leaves the title of a hidden window alone.
  ChiudiMessaggio();
  adesso_ = adesso_.addSecs(10);
  Finestra().Timer_CronoTimer();
  EXPECT_EQ(Finestra().LabelTitolo->text(), QStringLiteral("Attendere ... 12:01:08 - 02:00:03"));
}

TEST_F(FinestraAttesaTest, UnClicSullaFinestraOSulleEtichetteLaChiude) {
  for (const char* nome : {"TFormMessaggio", "LabelMessaggio", "LabelTitolo", "ProgressBar1"}) {
    SCOPED_TRACE(nome);
    ApriMessaggio(QStringLiteral("Esportazione"), true);
    // findChild looks only among the descendants, so the window itself has to be recognised by its
    // own name.
    QWidget* bersaglio = Finestra().objectName() == QLatin1String(nome)
                             ? static_cast<QWidget*>(&Finestra())
                             : Finestra().findChild<QWidget*>(QLatin1String(nome));
    ASSERT_NE(bersaglio, nullptr);
    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, without the event queue, so the result can be checked on the
    // next line and the event can live on the stack.
    QCoreApplication::sendEvent(bersaglio, &clic);
    EXPECT_FALSE(MessaggioMostrato());
    EXPECT_EQ(porta().cursoreAttesa, 0);
  }
}

TEST_F(FinestraAttesaTest, LiberaEPoiRiapre) {
  ApriMessaggio(QStringLiteral("a"), false);
  ChiudiMessaggio();
  LiberaMessaggio();
  // After the close the object was still there, only hidden; it is LiberaMessaggio that sets the
  // pointer to null, and the next opening has to cope with that.
  EXPECT_EQ(FinestraMessaggio(), nullptr);
  LiberaMessaggio();  // twice is harmless
  ApriMessaggio(QStringLiteral("b"), false);
  EXPECT_TRUE(MessaggioMostrato());
}

}  // namespace
}  // namespace qo
