/*
 * Plays the person in the tests: windows and file choices are answered from queues and handlers
 * that the test fills beforehand. MostraModale sends the question window to GestisciDomanda and
 * any other to the handler registered under its object name. What was shown or asked is recorded
 * for the test to check. NonUsati then lists the parts of the script nothing consumed, and
 * ControllaScriptUsato turns each into a test failure.
 */
#include "support/scripted_port.h"

#include "platform/file_dialog_options.h"
#include "support/window_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>

namespace qo::test {

namespace {

// Does not own the port: ownership goes to the platform layer at installation.
PortaScriptata* portaCorrente = nullptr;

// Asks whether w would show once the window is shown, so the window's own state does not matter. A
// null w gives false, which lets findChild results be passed unchecked.
bool Visibile(QWidget* w, QDialog& finestra) { return w && w->isVisibleTo(&finestra); }

// QO_CONTROLLA_FINESTRE=<file>: every window a test shows is measured as the window-fit test
// measures its windows, as it is shown and before the test works it, and its faults are
// appended to the file, one line each after the test's name. A survey of the windows the
// tests open; it fails no test.
void RegistraAdattamento(QDialog& finestra) {
  static const QString file = qEnvironmentVariable("QO_CONTROLLA_FINESTRE");
  if (file.isEmpty()) return;
  const QStringList difetti = DifettiAdattamento(finestra);
  if (difetti.isEmpty()) return;
  // Null when no test is running; the name is then left empty.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString nome = test ? QString::fromUtf8(test->test_suite_name()) + QLatin1Char('.') +
                                  QString::fromUtf8(test->name())
                            : QString();
  QFile uscita(file);
  if (!uscita.open(QIODevice::Append | QIODevice::Text)) return;
  for (const QString& d : difetti)
    uscita.write((nome + QStringLiteral(" | ") + finestra.objectName() + QStringLiteral(" | ") + d +
                  QLatin1Char('\n'))
                     .toUtf8());
}

}  // namespace

PortaScriptata& Porta() {
  if (!portaCorrente) InstallaPortaScriptata();
  return *portaCorrente;
}

// Each call starts over with a fresh port and script. The raw pointer is taken before the move,
// which leaves porta empty.
PortaScriptata& InstallaPortaScriptata() {
  auto porta = std::make_unique<PortaScriptata>();
  portaCorrente = porta.get();
  platform::InstallaPorta(std::move(porta));
  return *portaCorrente;
}

// Remembers which handlers exist when the scope opens; the destructor makes optional those added
// since. With "A" registered before and "B" inside, only "A" must still be called. Replacing the
// handler of "A" inside does not make it optional.
ScriptFacoltativo::ScriptFacoltativo(PortaScriptata& porta) : porta_(porta) {
  ++porta_.facoltativiAperti_;
  for (const auto& [nome, gestore] : porta_.gestori) gestoriPrima_.insert(nome);
}

ScriptFacoltativo::~ScriptFacoltativo() {
  --porta_.facoltativiAperti_;
  for (const auto& [nome, gestore] : porta_.gestori)
    if (!gestoriPrima_.contains(nome)) porta_.gestoriFacoltativi_.insert(nome);
}

// Answers and paths leave their queues when used, so whatever remains was never asked for.
// Handlers stay in their map and are checked against the names recorded by MostraModale.
QStringList PortaScriptata::NonUsati() const {
  QStringList restanti;
  for (const Risposta& r : risposte)
    if (!r.facoltativa)
      restanti << QStringLiteral("risposta mai usata: %1").arg(r.codice);
  for (const QString& f : fileScelti) restanti << QStringLiteral("file scelto mai chiesto: ") + f;
  for (const QString& c : cartelleScelte)
    restanti << QStringLiteral("cartella scelta mai chiesta: ") + c;
  for (const auto& [nome, gestore] : gestori)
    if (!gestoriChiamati.contains(nome) && !gestoriFacoltativi_.contains(nome))
      restanti << QStringLiteral("gestore mai chiamato: ") + nome;
  if (nonMostrarePiuAlProssimoMessaggio)
    restanti << QStringLiteral(
        "\"Non visualizzare piu'\" mai spuntato: nessun messaggio lo mostrava");
  return restanti;
}

void ControllaScriptUsato(const PortaScriptata& porta) {
  for (const QString& voce : porta.NonUsati())
    ADD_FAILURE() << "script del test non usato del tutto: " << voce.toStdString();
}

QStringList PortaScriptata::testiMostrati() const {
  QStringList testi;
  for (const auto& m : messaggi) testi << m.testo;
  return testi;
}

// Runs the window to its end within this call and returns its result, without a nested modal loop.
int PortaScriptata::MostraModale(QDialog& finestra) {
  // Showing runs the window's show handler as a real showing would; offscreen, the
  // call returns at once.
  finestra.setModal(false);
  finestra.show();
  QCoreApplication::processEvents();
  RegistraAdattamento(finestra);

  int risultato = 0;
  if (finestra.objectName() == QLatin1String("TFormDomand")) {
    risultato = GestisciDomanda(finestra);
  } else {
    auto it = gestori.find(finestra.objectName());
    if (it == gestori.end()) {
      ADD_FAILURE() << "finestra modale senza gestore nel test: "
                    << finestra.objectName().toStdString();
    } else {
      gestoriChiamati.insert(it->first);
      it->second(finestra);
    }
    risultato = finestra.result();
  }
  // A handler has to close its window. One left open is a failure and is rejected here so that it
  // does not linger into later steps; the result returned is the one read before that.
  if (finestra.isVisible()) {
    if (finestra.objectName() != QLatin1String("TFormDomand"))
      ADD_FAILURE() << "la finestra " << finestra.objectName().toStdString()
                    << " e' rimasta aperta";
    finestra.reject();
  }
  return risultato;
}

// Records what the message window shows, picks the scripted answer, then works the real check
// boxes and buttons so that the window's own handlers run.
int PortaScriptata::GestisciDomanda(QDialog& finestra) {
  MessaggioMostrato m;
  m.titolo = finestra.windowTitle();
  if (auto* label = finestra.findChild<QLabel*>(QStringLiteral("Label1"))) m.testo = label->text();
  const QStringList nomiPulsanti = {QStringLiteral("Button1_si"), QStringLiteral("Button2_no"),
                                    QStringLiteral("Button3_tutti"),
                                    QStringLiteral("Button4_annulla")};
  std::vector<QAbstractButton*> visibili;
  for (const QString& nome : nomiPulsanti) {
    auto* b = finestra.findChild<QAbstractButton*>(nome);
    if (Visibile(b, finestra)) visibili.push_back(b);
  }
  // Left to right as on the screen, so pulsanti does not depend on the order of the names above.
  std::sort(visibili.begin(), visibili.end(),
            [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
  for (auto* b : visibili) m.pulsanti << b->objectName();
  for (const char* icona : {"Image1_pi", "Image_Ok", "Image_fr", "Image_Er"}) {
    auto* w = finestra.findChild<QWidget*>(QLatin1String(icona));
    if (Visibile(w, finestra)) m.icona = QLatin1String(icona);
  }
  auto* letto = finestra.findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
  auto* disattiva = finestra.findChild<QCheckBox*>(QStringLiteral("CheckBox2"));
  m.conferma = Visibile(letto, finestra);
  m.disattivabile = Visibile(disattiva, finestra);
  // Only a question takes an answer from the queue. A message with one button and no Image1_pi is
  // closed without using one.
  m.domanda = m.pulsanti.size() > 1 || m.icona == QLatin1String("Image1_pi");
  messaggi.push_back(m);

  Risposta risposta;
  if (m.domanda) {
    if (risposte.empty()) {
      ADD_FAILURE() << "domanda inattesa: " << m.testo.toStdString();
      // Code 0 selects Button4_annulla below, or the close box when that button is hidden, so the
      // test goes on after the failure.
      risposta.codice = 0;
    } else {
      risposta = risposte.front();
      risposte.pop_front();
    }
  } else if (m.disattivabile && nonMostrarePiuAlProssimoMessaggio) {
    // Spent on the first message that is no question and shows CheckBox2. A question's box follows
    // its own Risposta instead.
    risposta.nonMostrarePiu = true;
    nonMostrarePiuAlProssimoMessaggio = false;
  }
  // The boxes are ticked before the click, since the click may close the window and its handler
  // may read them.
  if (m.conferma && letto) letto->setChecked(true);
  if (m.disattivabile && disattiva && risposta.nonMostrarePiu) disattiva->setChecked(true);

  const QString nome = risposta.codice == 1   ? QStringLiteral("Button1_si")
                       : risposta.codice == 2 ? QStringLiteral("Button2_no")
                       : risposta.codice == 3 ? QStringLiteral("Button3_tutti")
                                              : QStringLiteral("Button4_annulla");
  // Code 2 clicks Button2_no if it is visible; an answer whose button is not shown falls back to
  // closing the window.
  auto* pulsante = finestra.findChild<QAbstractButton*>(nome);
  if (Visibile(pulsante, finestra)) {
    pulsante->click();
  } else {
    finestra.reject();  // the close box
  }
  // Delivers what the click queued before the result is read.
  QCoreApplication::processEvents();
  return finestra.result();
}

// The title is recorded even when no path is left; an empty queue returns an empty string and
// reports no failure.
QString PortaScriptata::ScegliFileDaAprire(const QString& titolo, const QString&, const QString&) {
  fileChiesti << titolo;
  if (fileScelti.empty()) return {};
  QString f = fileScelti.front();
  fileScelti.pop_front();
  return f;
}

// Draws on the same queue as opening, so a test lists the paths of both kinds in the order they
// will be asked. The title therefore ends up in fileChiesti too.
QString PortaScriptata::ScegliFileDaSalvare(const QString& t, const QString& p,
                                            const QString& f) {
  if (!platform::ConfermaSostituzioneFile) fileSenzaSostituzione << t;
  percorsiProposti << p;
  return ScegliFileDaAprire(t, p, f);
}

QString PortaScriptata::ScegliCartella(const QString&, const QString&) {
  if (cartelleScelte.empty()) return {};
  QString c = cartelleScelte.front();
  cartelleScelte.pop_front();
  return c;
}

void PortaScriptata::ElaboraMessaggi() {
  ++elaborazioni;
  // User input is held back, so no click or key is handled in the middle of an operation. With
  // senzaEventi set, as in a forked child that must not paint, the call is only counted.
  if (!senzaEventi) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Returns at once, recording "<object name>: <text>"; the text is empty when the window has no
// LabelMessaggio.
void PortaScriptata::AttendiSuSchermo(QWidget& finestra) {
  QString testo;
  if (const auto* etichetta = finestra.findChild<QLabel*>(QStringLiteral("LabelMessaggio")))
    testo = etichetta->text();
  attesiSuSchermo << finestra.objectName() + QStringLiteral(": ") + testo;
}

}  // namespace qo::test
