#pragma once

#include "platform/interaction_port.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <vector>

class QDialog;

namespace qo::test {

// One showing of the question window (TFormDomand), as the person saw it.
struct MessaggioMostrato {
  QString titolo;       // window caption
  QString testo;        // Label1
  bool domanda = false; // buttons No/Tutti/Annulla or the question icon were shown
  QStringList pulsanti; // object names of the visible buttons, left to right
  QString icona;        // object name of the visible icon
  bool conferma = false;     // "Messaggio letto" was shown
  bool disattivabile = false;  // "Non visualizzare piu'" was shown
};

// The answer the scripted person gives to the next question.
struct Risposta {
  int codice = 1;             // 1 Si, 2 No, 3 Tutti, 0 Annulla (or close box)
  bool nonMostrarePiu = false;  // tick "Non visualizzare piu' questo messaggio"
  bool facoltativa = false;     // queued by a fixture for its tests that need it
};

class PortaScriptata;

// While it lives, the answers queued and the handlers set on the port are
// the fixture's: prepared for every test of it, used by some. NonUsati leaves it out, so only
// what a test prepares itself must be used. Open it around the script of a fixture's SetUp:
//   { auto facoltativo = porta().Facoltativo(); porta().gestori[...] = ...; }
// Answers are taken in the order queued, so the fixture's go to the first questions.
class ScriptFacoltativo {
 public:
  explicit ScriptFacoltativo(PortaScriptata& porta);
  ~ScriptFacoltativo();
  ScriptFacoltativo(const ScriptFacoltativo&) = delete;
  ScriptFacoltativo& operator=(const ScriptFacoltativo&) = delete;

 private:
  PortaScriptata& porta_;
  std::set<QString> gestoriPrima_;
};

// The interaction port of the tests: records every message, answers questions from a
// queue and lets each test drive other modal windows through a handler, so nothing
// ever waits for a person.
class PortaScriptata : public platform::PortaInterazione {
 public:
  int MostraModale(QDialog& finestra) override;
  QString ScegliFileDaAprire(const QString& titolo, const QString& cartella,
                             const QString& filtro) override;
  QString ScegliFileDaSalvare(const QString& titolo, const QString& percorso,
                              const QString& filtro) override;
  QString ScegliCartella(const QString& titolo, const QString& cartella) override;
  void Bip() override { ++bip; }
  void CursoreAttesa(bool attivo) override { cursoreAttesa += attivo ? 1 : -1; }
  void ElaboraMessaggi() override;
  void AttendiSuSchermo(QWidget& finestra) override;

  // What happened.
  std::vector<MessaggioMostrato> messaggi;
  QStringList testiMostrati() const;
  int bip = 0;
  int cursoreAttesa = 0;  // nesting depth of the hourglass
  int elaborazioni = 0;   // calls of ElaboraMessaggi
  // ElaboraMessaggi only counts: a child made by fork has none of the threads Qt's painting
  // hands work to, and a window painted there would wait for them for ever.
  bool senzaEventi = false;
  // Windows whose showing was waited for, with the text of their first label then.
  QStringList attesiSuSchermo;

  // What the person will do. A question with no answer queued fails the test.
  std::deque<Risposta> risposte;
  void Rispondi(int codice, bool nonMostrarePiu = false) {
    risposte.push_back({codice, nonMostrarePiu, facoltativiAperti_ > 0});
  }
  // A message takes no answer; this ticks "Non visualizzare piu'" on the next message
  // that shows the box (then it is cleared).
  bool nonMostrarePiuAlProssimoMessaggio = false;
  // Handlers of other modal windows, by the window's objectName. The handler works the
  // controls (see ui_helpers.h) and must close the window; a window with no handler
  // fails the test.
  std::map<QString, std::function<void(QDialog&)>> gestori;
  // The handlers that worked a window, by objectName.
  std::set<QString> gestoriChiamati;
  // Chosen files and folders, taken in order; empty when the queue is empty (cancel).
  std::deque<QString> fileScelti;
  // The titles of the file choices asked, in order.
  QStringList fileChiesti;
  // The paths the save choices proposed, in order.
  QStringList percorsiProposti;
  // The titles of the save choices asked with the replace question switched off.
  QStringList fileSenzaSostituzione;
  std::deque<QString> cartelleScelte;

  // What the script prepared and the test never reached: answers, files and folders still
  // queued, handlers never called, a "Non visualizzare piu'" tick never given. Each entry says
  // what was left; empty when the script was used whole.
  QStringList NonUsati() const;
  // Marks what is added to the script until the returned scope ends as the fixture's, which a
  // test may leave unused (ScriptFacoltativo).
  [[nodiscard]] ScriptFacoltativo Facoltativo() { return ScriptFacoltativo(*this); }

 private:
  friend class ScriptFacoltativo;
  int facoltativiAperti_ = 0;
  // Handlers set inside a ScriptFacoltativo.
  std::set<QString> gestoriFacoltativi_;

  int GestisciDomanda(QDialog& finestra);
};

// The scripted port installed for the running test.
PortaScriptata& Porta();
// Installs a fresh scripted port (the test environment does it for every test).
PortaScriptata& InstallaPortaScriptata();
// Fails the running test for each thing the port's script left unused (PortaScriptata::
// NonUsati): a test whose questions, windows or choices did not come as it expected must not
// pass. Run at the end of every test that has not already failed.
void ControllaScriptUsato(const PortaScriptata& porta);

}  // namespace qo::test
