/*
 * Drives the message, question and memo functions through a scripted port, which records what
 * would be shown and hands back prepared answers. The fixture resets the globals that these
 * functions share between calls and supplies a clock that moves on request, so time rules can be
 * checked to the millisecond. A typical test queues an answer, calls the function, then reads the
 * recorded text, caption, icon, buttons and beeps, or the error list on disk. Two tests build the
 * question window itself to check its layout and result codes, and the last two follow the memo
 * window as it opens, hides and reopens.
 */
#include "foundation/windows/messages/messages.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/messages/memo_window.h"
#include "foundation/windows/messages/question_window.h"
#include "platform/file_io.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <functional>

namespace qo {
namespace {

// Gives the tests a known set of message globals and a clock that stands still until Avanza moves
// it.
class MessaggiTest : public test::AmbienteTest {
 protected:
  // The globals outlive a test, and the clock starts at the same instant for each one. Without the
  // reset, an error left in UltimoErrore could make an equal text in the next test look like a
  // repeat and be dropped.
  void SetUp() override {
    AmbienteTest::SetUp();
    DomandaApertaOk = false;
    RisultatoDomanda = RispostaAnnulla;
    UltimoErrore.clear();
    OraUltimoErrore = QDateTime();
    ChiusuraForzataOk = false;
    PrefissoFinestre = QStringLiteral("Q - ");
    adesso_ = QDateTime(QDate(2024, 3, 15), QTime(10, 0, 0));
    // The function reads adesso_ at the time of the call, so moving the member is enough and the
    // clock need not be installed again.
    ImpostaOrologioMessaggi([this] { return adesso_; });
  }
  void TearDown() override {
    // The installed clock holds a pointer to this fixture, so it has to go before the fixture is
    // destroyed.
    ImpostaOrologioMessaggi({});
    // A test may end with the memo still open, as the one on three hundred lines does. Releasing
    // it here keeps its lines out of the next test's count.
    LiberaMessaggioMemo();
    AmbienteTest::TearDown();
  }

  // Moves the message clock without waiting. Qt timers run on real time and are not affected.
  void Avanza(int millisecondi) { adesso_ = adesso_.addMSecs(millisecondi); }

  // Reads the error list back from disk. The results of both platform calls are ignored, so a
  // failed read is not reported here and can show only in the caller's checks on the rows.
  QStringList ListaErrori() {
    QStringList righe;
    platform::LeggiRigheTesto(PercorsoListaErrori(), righe);
    platform::LeggiRisultatoIO();
    return righe;
  }

  // The time seen by the message functions, and the value expected in OraUltimoErrore after an
  // error is shown.
  QDateTime adesso_;
};

// --- The message family: text, caption, icon, beep.

struct CasoMessaggio {
  const char* nome;
  // Kept as a function so that the loop can clear the port first and then make the call.
  std::function<void()> chiama;
  QString testo;
  QString titolo;
  QString icona;
  // Expected beeps: 1 for warnings and errors, 0 for plain messages.
  int bip;
};

// Runs one table over the whole family. The variants differ in how they join their parts, while
// the prefix, caption, icon and beep depend on the kind: "File " and "a.dat" given as an error
// become "Errore: File a.dat" under the error caption.
TEST_F(MessaggiTest, FamigliaMostraTestoTitoloIconaEBip) {
  const QString avviso = QStringLiteral("Image_fr");
  const QString info = QStringLiteral("Image_Ok");
  const QString errore = QStringLiteral("Image_Er");
  // The bare prefix from SetUp is what remains when a message has no title and the application
  // object has no name.
  const QString senzaTitolo = QStringLiteral("Q - ");
  const QString titoloErrore = QStringLiteral("Q - Errore");
  // The error texts must differ from one another. The clock does not move during the loop, so a
  // text equal to the previous error would be dropped as a repeat and its case would find no
  // message.
  const std::vector<CasoMessaggio> casi = {
      {"Avvisa", [] { Avvisa("file mancante"); }, "Attenzione: file mancante", senzaTitolo, avviso,
       1},
      {"AvvisaTradotto", [] { AvvisaTradotto("archivio vuoto"); }, "Attenzione: archivio vuoto",
       senzaTitolo, avviso, 1},
      {"AvvisaConSuffisso", [] { AvvisaConSuffisso("Codice ", "A12"); }, "Attenzione: Codice A12",
       senzaTitolo, avviso, 1},
      {"AvvisaTreParti", [] { AvvisaTreParti("File ", "x.dat", " assente"); },
       "Attenzione: File x.dat assente", senzaTitolo, avviso, 1},
      {"MostraTesto", [] { MostraTesto("Archivio salvato"); }, "Archivio salvato", senzaTitolo,
       info, 0},
      {"MostraTradotto", [] { MostraTradotto("Fatto"); }, "Fatto", senzaTitolo, info, 0},
      {"MostraConSuffisso", [] { MostraConSuffisso("Righe: ", "12"); }, "Righe: 12", senzaTitolo,
       info, 0},
      {"MostraTreParti", [] { MostraTreParti("Copiati ", "3", " file"); }, "Copiati 3 file",
       senzaTitolo, info, 0},
      {"MostraErrore", [] { MostraErrore("disco pieno"); }, "Errore: disco pieno", titoloErrore,
       errore, 1},
      {"ErroreTradotto", [] { ErroreTradotto("lettura"); }, "Errore: lettura", titoloErrore, errore,
       1},
      {"ErroreConSuffisso", [] { ErroreConSuffisso("File ", "a.dat"); }, "Errore: File a.dat",
       titoloErrore, errore, 1},
      {"ErroreConPrefisso", [] { ErroreConPrefisso("[3] ", "scrittura"); }, "Errore: [3] scrittura",
       titoloErrore, errore, 1},
      {"ErroreTreParti", [] { ErroreTreParti("Riga ", "7", " errata"); }, "Errore: Riga 7 errata",
       titoloErrore, errore, 1},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    porta().messaggi.clear();
    porta().bip = 0;
    caso.chiama();
    // Stops the test here because front() on an empty list is undefined.
    ASSERT_EQ(porta().messaggi.size(), 1u);
    const auto& m = porta().messaggi.front();
    EXPECT_EQ(m.testo, caso.testo);
    EXPECT_EQ(m.titolo, caso.titolo);
    EXPECT_EQ(m.icona, caso.icona);
    // The recorded names are those of the button objects, so the single button is Button1_si here
    // even though the window labels it "&Ok".
    EXPECT_EQ(m.pulsanti, QStringList{QStringLiteral("Button1_si")});
    EXPECT_FALSE(m.domanda);
    EXPECT_FALSE(m.conferma);
    EXPECT_FALSE(m.disattivabile);
    EXPECT_EQ(porta().bip, caso.bip);
  }
  // A flag left set would make the next question be refused as nested.
  EXPECT_FALSE(DomandaApertaOk);
}

// The icon follows words found in the text, whatever their case: "ERRORE grave" and "Si e'
// verificato un errore" both give the error icon, and a text with neither word gives the plain
// one.
TEST_F(MessaggiTest, IconaSceltaDalTestoInMaiuscolo) {
  const struct {
    const char* testo;
    const char* icona;
  } casi[] = {
      {"Si e' verificato un errore", "Image_Er"},
      {"ERRORE grave", "Image_Er"},
      {"attenzione, archivio vuoto", "Image_fr"},
      {"Attenzione: errore di lettura", "Image_Er"},  // both: the error wins
      {"Operazione completata", "Image_Ok"},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.testo);
    porta().messaggi.clear();
    // MostraTesto adds no prefix, so the icon can depend only on the words of the case.
    MostraTesto(QString::fromUtf8(caso.testo));
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_EQ(porta().messaggi.front().icona, QLatin1String(caso.icona));
  }
}

TEST_F(MessaggiTest, TitoloDatoOppureNomeDellApplicazione) {
  MostraMessaggio(QStringLiteral("Backup"), QStringLiteral("Fatto"), false);
  qApp->setObjectName(QStringLiteral("Quillbright"));
  MostraMessaggio(QString(), QStringLiteral("Fatto"), false);
  // The name belongs to the shared application object. It is cleared before the ASSERT below,
  // which could leave the test early and pass the name on to later tests.
  qApp->setObjectName(QString());
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_EQ(porta().messaggi[0].titolo, QStringLiteral("Q - Backup"));
  EXPECT_EQ(porta().messaggi[1].titolo, QStringLiteral("Q - Quillbright"));
}

// Errors and questions leave a line in the error list, while the plain warning leaves none, hence
// two rows from three calls.
TEST_F(MessaggiTest, ErroriEDomandeVannoNellaListaErrori) {
  ErroreTradotto(QStringLiteral("archivio danneggiato"));
  porta().Rispondi(RispostaNo);
  PoniDomanda(QString(), QStringLiteral("Ricostruire l'archivio?"), false, false);
  Avvisa(QStringLiteral("solo un avviso"));
  const QStringList righe = ListaErrori();
  ASSERT_EQ(righe.size(), 2);
  // Only the end is compared, since other text precedes the separator. The listed text lacks the
  // "Errore: " prefix shown in the window.
  EXPECT_TRUE(righe[0].endsWith(QStringLiteral(" - archivio danneggiato")))
      << righe[0].toStdString();
  EXPECT_TRUE(righe[1].endsWith(QStringLiteral(" - Ricostruire l'archivio?")))
      << righe[1].toStdString();
}

// Counted from the start, "disco pieno" is shown at 0 ms, dropped at 2999, shown at 2999 after
// another error came between, dropped at 3999 and shown at 6000.
TEST_F(MessaggiTest, StessoErroreEntroTreSecondiMostratoUnaVolta) {
  ErroreTradotto(QStringLiteral("disco pieno"));
  Avanza(2999);
  ErroreTradotto(QStringLiteral("disco pieno"));  // within 3 s of the first: dropped
  EXPECT_EQ(porta().messaggi.size(), 1u);
  ErroreTradotto(QStringLiteral("file bloccato"));  // another text: shown
  ErroreTradotto(QStringLiteral("disco pieno"));    // no longer the last error: shown
  EXPECT_EQ(porta().messaggi.size(), 3u);
  Avanza(1000);
  ErroreTradotto(QStringLiteral("disco pieno"));  // 1 s after the last showing: dropped
  EXPECT_EQ(porta().messaggi.size(), 3u);
  // This makes 3001 ms since the last showing but 2001 since the last dropped repeat. The error
  // appears again, so a dropped repeat does not restart the three seconds.
  Avanza(2001);
  ErroreTradotto(QStringLiteral("disco pieno"));  // more than 3 s later: shown again
  EXPECT_EQ(porta().messaggi.size(), 4u);
  EXPECT_EQ(UltimoErrore, QStringLiteral("disco pieno"));
  EXPECT_EQ(OraUltimoErrore, adesso_);
  // Four showings give four beeps and, below, four lines in the list: a dropped repeat neither
  // beeps nor is written.
  EXPECT_EQ(porta().bip, 4);
  EXPECT_EQ(ListaErrori().size(), 4);
}

// A false condition shows nothing, and the two functions whose result is checked return the
// condition, so a caller can test and report in one step.
TEST_F(MessaggiTest, ErroreCondizionato) {
  EXPECT_FALSE(ErroreSe(false, QStringLiteral("a")));
  EXPECT_FALSE(ErroreConSuffissoSe(false, QStringLiteral("a"), QStringLiteral("b")));
  ErroreTrePartiSe(false, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
  EXPECT_TRUE(porta().messaggi.empty());
  // The three texts differ, which keeps the repeat rule from dropping one while the clock stands
  // still.
  EXPECT_TRUE(ErroreSe(true, QStringLiteral("uno")));
  EXPECT_TRUE(ErroreConSuffissoSe(true, QStringLiteral("due "), QStringLiteral("x")));
  ErroreTrePartiSe(true, QStringLiteral("tre "), QStringLiteral("y"), QStringLiteral(" z"));
  EXPECT_EQ(porta().testiMostrati(),
            (QStringList{"Errore: uno", "Errore: due x", "Errore: tre y z"}));
}

// --- Questions.

TEST_F(MessaggiTest, DomandaMostraIPulsantiRichiestiERestituisceLaRisposta) {
  const struct {
    const char* nome;
    // Ask for the two optional buttons. Si and No are present in all five cases.
    bool tutti, annulla;
    // Both the scripted answer and the value expected back.
    int risposta;
    QStringList pulsanti;
  } casi[] = {
      {"si e no", false, false, RispostaNo, {"Button1_si", "Button2_no"}},
      {"con tutti", true, false, RispostaTutti, {"Button1_si", "Button2_no", "Button3_tutti"}},
      {"con annulla",
       false,
       true,
       RispostaAnnulla,
       {"Button1_si", "Button2_no", "Button4_annulla"}},
      {"tutti i pulsanti",
       true,
       true,
       RispostaSi,
       {"Button1_si", "Button2_no", "Button3_tutti", "Button4_annulla"}},
      // No "Annulla": answering 0 closes the window with its close box.
      {"chiusura", false, false, RispostaAnnulla, {"Button1_si", "Button2_no"}},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    porta().messaggi.clear();
    // The answer must be queued before the call, because PoniDomanda returns only once it has one.
    porta().Rispondi(caso.risposta);
    const int risultato =
        PoniDomanda(QStringLiteral("Uscita"), QStringLiteral("Uscire?"), caso.tutti, caso.annulla);
    EXPECT_EQ(risultato, caso.risposta);
    // The result is also left in a global, which must agree with the returned value.
    EXPECT_EQ(RisultatoDomanda, caso.risposta);
    ASSERT_EQ(porta().messaggi.size(), 1u);
    const auto& m = porta().messaggi.front();
    EXPECT_TRUE(m.domanda);
    EXPECT_EQ(m.pulsanti, caso.pulsanti);
    EXPECT_EQ(m.icona, QStringLiteral("Image1_pi"));
    EXPECT_EQ(m.titolo, QStringLiteral("Q - Uscita"));
    EXPECT_FALSE(m.conferma);
    EXPECT_FALSE(m.disattivabile);
  }
  // The beep count is not reset in the loop, so this covers the five questions together.
  EXPECT_EQ(porta().bip, 0);
}

// The caller's flag is passed by reference and turns false when the user ticks the box. It is
// checked for three forms of warning and for the extended question.
TEST_F(MessaggiTest, NonVisualizzarePiuSpegneIlParametroDelChiamante) {
  bool mostra = true;
  AvvisaDisattivabile(QStringLiteral("giacenza negativa"), mostra);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].disattivabile);
  EXPECT_EQ(porta().messaggi[0].testo, QStringLiteral("Attenzione: giacenza negativa"));
  EXPECT_TRUE(mostra);  // box left unticked

  porta().nonMostrarePiuAlProssimoMessaggio = true;
  AvvisaDisattivabileConSuffisso(QStringLiteral("giacenza negativa: "), QStringLiteral("A1"),
                                 mostra);
  EXPECT_FALSE(mostra);

  bool mostraTre = true;
  // Set again because the tick applies to the next message and was used up by the previous one.
  porta().nonMostrarePiuAlProssimoMessaggio = true;
  AvvisaDisattivabileTreParti(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                              mostraTre);
  EXPECT_FALSE(mostraTre);
  EXPECT_EQ(porta().messaggi.back().testo, QStringLiteral("Attenzione: abc"));

  bool mostraDomanda = true;
  // The second argument ticks the box together with the answer.
  porta().Rispondi(RispostaSi, true);
  EXPECT_EQ(
      PoniDomandaEstesa(QString(), QStringLiteral("Procedere?"), false, mostraDomanda, true, false),
      RispostaSi);
  EXPECT_TRUE(porta().messaggi.back().disattivabile);
  EXPECT_FALSE(mostraDomanda);

  // Without the box the flag is never touched.
  bool intatto = true;
  // The tick is scripted here too, so a flag that stays true shows that the absent box, and not an
  // absent tick, is what protects it.
  porta().Rispondi(RispostaNo, true);
  PoniDomandaEstesa(QString(), QStringLiteral("Procedere?"), false, intatto, false, false);
  EXPECT_FALSE(porta().messaggi.back().disattivabile);
  EXPECT_TRUE(intatto);
}

// The third argument asks for the confirmation box. Here only the request is recorded; its effect
// on the button is checked on the real window further down.
TEST_F(MessaggiTest, MessaggioConConfermaMostraMessaggioLetto) {
  MostraMessaggio(QStringLiteral("Avviso"), QStringLiteral("Leggere con cura"), true);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].conferma);
  EXPECT_FALSE(porta().messaggi[0].domanda);
}

TEST_F(MessaggiTest, ChiediSalvaModifiche) {
  // With a forced closing the answer is Si without a question, and so no scripted answer is
  // prepared.
  ChiusuraForzataOk = true;
  EXPECT_EQ(ChiediSalvaModifiche(), RispostaSi);
  EXPECT_TRUE(porta().messaggi.empty());

  ChiusuraForzataOk = false;
  porta().Rispondi(RispostaAnnulla);
  EXPECT_EQ(ChiediSalvaModifiche(), RispostaAnnulla);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo, QStringLiteral("Salvare le modifiche"));
  EXPECT_EQ(porta().messaggi[0].pulsanti,
            (QStringList{"Button1_si", "Button2_no", "Button4_annulla"}));
  porta().Rispondi(RispostaNo);
  EXPECT_EQ(ChiediSalvaModifiche(), RispostaNo);
}

// A timer firing while a question is open (the modal loop keeps timers running) raises
// a question, an error and a message: the question is refused with 0, the two messages
// are shown after the open window closes and written to the error list at once.
TEST_F(MessaggiTest, MessaggiDuranteUnaDomandaApertaSonoMostratiDopo) {
  // Starts at a value that no button returns, so finding 0 later proves that the nested call ran
  // and was refused.
  int rispostaAnnidata = -1;
  QStringList listaDuranteLaDomanda;
  bool apertaNelTimer = false;
  // A zero timer waits for an event loop, which the outer question provides. The lambda writes to
  // locals by reference, so it has to run before the test returns.
  QTimer::singleShot(0, [&] {
    apertaNelTimer = DomandaApertaOk;
    rispostaAnnidata = PoniDomanda(QString(), QStringLiteral("Interna?"), false, true);
    ErroreTradotto(QStringLiteral("stampante non pronta"));
    MostraTesto(QStringLiteral("Backup completato"));
    // Read while the outer question is still open, to show that the lines do not wait for the
    // delayed windows.
    listaDuranteLaDomanda = ListaErrori();
  });
  porta().Rispondi(RispostaSi);
  const int risposta = PoniDomanda(QString(), QStringLiteral("Esterna?"), false, false);

  EXPECT_TRUE(apertaNelTimer);
  EXPECT_EQ(risposta, RispostaSi);
  EXPECT_EQ(rispostaAnnidata, RispostaAnnulla);
  // The nested question is missing from the shown texts, and the delayed messages keep the order
  // in which they were raised.
  EXPECT_EQ(porta().testiMostrati(),
            (QStringList{"Esterna?", "Errore: stampante non pronta", "Backup completato"}));
  EXPECT_TRUE(porta().risposte.empty());
  EXPECT_FALSE(DomandaApertaOk);

  // The outer question, the refusal, the error and the message. The plain message is listed here,
  // unlike the direct warning in ErroriEDomandeVannoNellaListaErrori.
  ASSERT_EQ(listaDuranteLaDomanda.size(), 4);
  EXPECT_TRUE(listaDuranteLaDomanda[0].endsWith(QStringLiteral(" - Esterna?")));
  EXPECT_TRUE(listaDuranteLaDomanda[1].contains(QStringLiteral("Domanda non mostrata")));
  EXPECT_TRUE(listaDuranteLaDomanda[1].endsWith(QStringLiteral("Interna?")));
  EXPECT_TRUE(listaDuranteLaDomanda[2].endsWith(QStringLiteral(" - stampante non pronta")));
  EXPECT_TRUE(listaDuranteLaDomanda[3].endsWith(QStringLiteral(" - Backup completato")));
  EXPECT_EQ(ListaErrori().size(), 4);  // nothing written twice
}

// --- The window itself.

TEST_F(MessaggiTest, FinestraDomandaPulsantiAccostatiADestraOkCentrato) {
  TFormDomand domanda;
  domanda.Label1->setText(QStringLiteral("Procedere?"));
  domanda.PreparaDomanda(false, false);
  domanda.resize(500, 200);
  domanda.show();
  // Lets the layout settle, since the positions read below are not final before pending events are
  // handled.
  QCoreApplication::processEvents();
  EXPECT_EQ(domanda.Button1_si->text(), QStringLiteral("&Si"));
  EXPECT_LT(domanda.Button1_si->x(), domanda.Button2_no->x());
  // Free space to the right of the last button. In a panel 500 wide, a button at 400 with a width
  // of 80 would leave 20 and pass.
  const int margineDestro =
      domanda.Panel1n->width() - (domanda.Button2_no->x() + domanda.Button2_no->width());
  EXPECT_LT(margineDestro, 30);
  EXPECT_TRUE(domanda.Button1_si->isEnabled());
  domanda.close();

  TFormDomand messaggio;
  messaggio.Label1->setText(QStringLiteral("Fatto"));
  messaggio.PreparaMessaggio(true);
  messaggio.resize(500, 200);
  messaggio.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(messaggio.Button1_si->text(), QStringLiteral("&Ok"));
  const int centro = messaggio.Button1_si->x() + messaggio.Button1_si->width() / 2;
  // Compares the two centres; the 3 pixels absorb the rounding of the integer halves.
  EXPECT_NEAR(centro, messaggio.Panel1n->width() / 2, 3);
  // "&Ok" waits for "Messaggio letto".
  EXPECT_FALSE(messaggio.Button1_si->isEnabled());
  messaggio.CheckBox1->click();
  EXPECT_TRUE(messaggio.Button1_si->isEnabled());
  // Unticking must lock the button again: its state follows the box and is not released for good
  // by the first tick.
  messaggio.CheckBox1->click();
  EXPECT_FALSE(messaggio.Button1_si->isEnabled());
  messaggio.close();
}

TEST_F(MessaggiTest, OgniPulsanteChiudeConIlSuoCodice) {
  const struct {
    const char* pulsante;
    int codice;
  } casi[] = {{"Button1_si", 1}, {"Button2_no", 2}, {"Button3_tutti", 3}, {"Button4_annulla", 0}};
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.pulsante);
    TFormDomand finestra;
    finestra.PreparaDomanda(true, true);
    // A new QDialog already has result 0, the code of Button4_annulla. Starting from -1 makes sure
    // that the 0 comes from the click.
    finestra.setResult(-1);
    finestra.show();
    test::Clicca(finestra, QLatin1String(caso.pulsante));
    EXPECT_EQ(finestra.result(), caso.codice);
    EXPECT_FALSE(finestra.isVisible());
  }
}

// --- The memo message window.

TEST_F(MessaggiTest, MemoApreSvuotaEChiude) {
  ApriMessaggioMemo(QStringLiteral("Salvataggio"));
  TFormMesInMemo* memo = FinestraMessaggioMemo();
  ASSERT_NE(memo, nullptr);
  EXPECT_TRUE(memo->isVisible());
  EXPECT_EQ(memo->windowTitle(), QStringLiteral("Q - Salvataggio"));
  EXPECT_EQ(porta().cursoreAttesa, 1);
  AggiungiRigaMemo(QStringLiteral("<b>Copia</b> di qoSys.dat"));
  AggiungiRigaMemo(QStringLiteral("Copia di qoultima.dat"));
  EXPECT_EQ(memo->NumeroRighe(), 2);
  // The tags stay in the text, so lines are added as plain text. Read as HTML, the first would
  // come back without them.
  EXPECT_EQ(memo->Memo1->toPlainText(),
            QStringLiteral("<b>Copia</b> di qoSys.dat\nCopia di qoultima.dat"));

  // Opening again without a title keeps the caption and empties the memo.
  ApriMessaggioMemo();
  EXPECT_EQ(memo->windowTitle(), QStringLiteral("Q - Salvataggio"));
  EXPECT_EQ(memo->NumeroRighe(), 0);
  // Opening a window that is already open does not raise the wait cursor a second time, so a
  // single close brings the count back to 0.
  EXPECT_EQ(porta().cursoreAttesa, 1);

  ChiudiMessaggioMemo();
  EXPECT_FALSE(memo->isVisible());
  EXPECT_EQ(porta().cursoreAttesa, 0);
  ChiudiMessaggioMemo();  // already closed: the cursor stays as it is
  EXPECT_EQ(porta().cursoreAttesa, 0);

  // A line on the hidden window opens it again, the same object.
  AggiungiRigaMemo(QStringLiteral("Fine"));
  // Closing only hides the window, which is why the earlier pointer is still valid and equal here.
  EXPECT_EQ(FinestraMessaggioMemo(), memo);
  EXPECT_TRUE(memo->isVisible());
  EXPECT_EQ(memo->Memo1->toPlainText(), QStringLiteral("Fine"));

  // A click on the window closes it.
  QMouseEvent clic(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                   Qt::LeftButton, Qt::NoModifier);
  // Sent straight to the window and handled before the call returns, so no event loop is needed.
  QCoreApplication::sendEvent(memo, &clic);
  EXPECT_FALSE(MessaggioMemoMostrato());
  EXPECT_EQ(porta().cursoreAttesa, 0);

  // Destroys the window; memo must not be used after this.
  LiberaMessaggioMemo();
  EXPECT_EQ(FinestraMessaggioMemo(), nullptr);
}

TEST_F(MessaggiTest, MemoOltreTrecentoRigheRicomincia) {
  // The first call also opens the window, as none exists yet.
  for (int i = 1; i <= 301; ++i) AggiungiRigaMemo(QStringLiteral("riga %1").arg(i));
  TFormMesInMemo* memo = FinestraMessaggioMemo();
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->NumeroRighe(), 301);
  AggiungiRigaMemo(QStringLiteral("riga 302"));
  EXPECT_EQ(memo->NumeroRighe(), 1);
  EXPECT_EQ(memo->Memo1->toPlainText(), QStringLiteral("riga 302"));
}

}  // namespace
}  // namespace qo
