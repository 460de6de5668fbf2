/*
 * Shows warnings, errors, information messages and yes/no questions in one modal window, and keeps
 * a second one from opening over it. The routines for each kind compose the text, with its prefix
 * and translation, and fill a RichiestaFinestra. MostraFinestraDomanda then looks at
 * DomandaApertaOk and either shows the window, queues the message or turns the question down. When
 * a window closes, the queued messages follow in order of arrival. The state is kept in plain
 * globals and, like the Qt widgets, belongs to the GUI thread.
 */
#include "foundation/windows/messages/messages.h"

#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_hooks.h"
#include "foundation/windows/messages/memo_window.h"
#include "foundation/windows/messages/question_window.h"
#include "platform/interaction_port.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTextEdit>

#include <deque>

namespace qo {

bool DomandaApertaOk = false;
int RisultatoDomanda = RispostaAnnulla;
// Kept without the "Errore: " prefix, because MostraErrore compares it with the bare text it is
// given.
QString UltimoErrore;
QDateTime OraUltimoErrore;

namespace {

FunzioneOrologio& Orologio() {
  // A static inside the function is built at the first call, so the clock does not depend on the
  // order in which globals are initialised.
  static FunzioneOrologio orologio;
  return orologio;
}

// Errors with the same text within this time are shown once.
constexpr qint64 IntervalloErroreRipetutoMs = 3000;

// What one showing of the question window needs.
struct RichiestaFinestra {
  QString titolo;
  QString testo;
  bool domanda = false;
  // tutti and annulla count only for a question, conferma only for a message.
  bool tutti = false;
  bool annulla = false;
  bool conferma = false;
  bool disattivabile = false;
};

// Messages raised while a question window was open (for instance by a timer during the
// modal loop): shown one after the other as soon as the open window closes, so that
// nothing the person should have read is lost.
std::deque<RichiestaFinestra>& MessaggiRinviati() {
  static std::deque<RichiestaFinestra> coda;
  return coda;
}

// DomandaApertaOk for the lifetime of one window, cleared also when showing fails.
class GuardiaDomandaAperta {
 public:
  // The destructor writes false, not the earlier value; this holds because MostraFinestraDomanda
  // builds the guard only when no window is open.
  GuardiaDomandaAperta() { DomandaApertaOk = true; }
  ~GuardiaDomandaAperta() { DomandaApertaOk = false; }
  GuardiaDomandaAperta(const GuardiaDomandaAperta&) = delete;
  GuardiaDomandaAperta& operator=(const GuardiaDomandaAperta&) = delete;
};

// Declared ahead because this function and MostraMessaggiRinviati call each other.
int MostraFinestraDomanda(const RichiestaFinestra& richiesta, bool* mostra,
                          bool registraSeRinviato);

void MostraMessaggiRinviati() {
  // Each window shown by the loop calls this function again when it closes. The flag makes that
  // inner call return at once, so the outer loop takes the next message and the calls do not nest
  // deeper with every message.
  static bool inCorso = false;
  if (inCorso) return;
  inCorso = true;
  auto& coda = MessaggiRinviati();
  while (!coda.empty() && !DomandaApertaOk) {
    // A copy, since pop_front destroys the element. It leaves the queue before its window opens,
    // because messages raised meanwhile are added to the same queue.
    const RichiestaFinestra richiesta = coda.front();
    coda.pop_front();
    // The call that raised the message takes care of the error list, so nothing is written a
    // second time here.
    MostraFinestraDomanda(richiesta, nullptr, false);
  }
  inCorso = false;
}

// Shows the question window for a question or a message and returns the result code.
// registraSeRinviato: a message that has to wait is written to the error list at once
// (errors are written by MostraErrore itself).
int MostraFinestraDomanda(const RichiestaFinestra& richiesta, bool* mostra,
                          bool registraSeRinviato) {
  // A question cannot wait, since its caller needs the answer now: it is logged and answered
  // Annulla. A message can wait, and its caller gets the same code although nobody has read the
  // text yet.
  if (DomandaApertaOk) {
    if (richiesta.domanda) {
      ScriviListaErrori(
          QStringLiteral("Domanda non mostrata perché un'altra finestra di messaggio era "
                         "aperta (risposta: Annulla): ") +
          richiesta.testo);
      return RispostaAnnulla;
    }
    if (registraSeRinviato) ScriviListaErrori(richiesta.testo);
    RichiestaFinestra rinviata = richiesta;
    // The caller's setting may no longer exist when the message is shown.
    rinviata.disattivabile = false;
    MessaggiRinviati().push_back(rinviata);
    return RispostaAnnulla;
  }

  int risultato = RispostaAnnulla;
  {
    // The block ends before MostraMessaggiRinviati is called, so by then the window is destroyed
    // and the flag cleared. With the flag still set, the loop there would stop at once and the
    // messages would stay queued.
    GuardiaDomandaAperta guardia;
    TFormDomand finestra;
    const QString titolo =
        richiesta.titolo.isEmpty() ? QCoreApplication::instance()->objectName() : richiesta.titolo;
    finestra.ImpostaTesto(PrefissoFinestre + titolo, richiesta.testo);
    if (richiesta.domanda) {
      // Written before the window opens, so the question is on record whatever the answer.
      ScriviListaErrori(richiesta.testo);
      finestra.PreparaDomanda(richiesta.tutti, richiesta.annulla);
    } else {
      finestra.PreparaMessaggio(richiesta.conferma);
    }
    finestra.PreparaDisattivabile(richiesta.disattivabile);
    finestra.setResult(RispostaAnnulla);
    RisultatoDomanda = RispostaAnnulla;
    risultato = platform::MostraModale(finestra);
    RisultatoDomanda = risultato;
    // The setting is only ever turned off here, whichever button closed the window. Its earlier
    // value is not read, so a caller that wants no window while it is false has to test it first.
    if (richiesta.disattivabile && mostra && finestra.NonVisualizzarePiu()) *mostra = false;
  }
  MostraMessaggiRinviati();
  return risultato;
}

QString Attenzione() {
  return TraduciTesto(QStringLiteral("Attenzione: "));
}

}  // namespace

void ImpostaOrologioMessaggi(FunzioneOrologio orologio) {
  Orologio() = std::move(orologio);
}

QDateTime AdessoMessaggi() {
  return Orologio() ? Orologio()() : QDateTime::currentDateTime();
}

// --- Warnings.
void Avvisa(const QString& testo) {
  // The beep sounds at the call, even when the message then has to wait in the queue. Only the
  // prefix is translated; testo is used as given.
  platform::Bip();
  MostraMessaggio(QString(), Attenzione() + testo, false);
}

void AvvisaTradotto(const QString& testo) {
  platform::Bip();
  MostraMessaggio(QString(), Attenzione() + TraduciTesto(testo), false);
}

void AvvisaConSuffisso(const QString& testo, const QString& suffisso) {
  platform::Bip();
  // The suffix is added after the translation, so a name or number in it reaches the window
  // unchanged.
  MostraMessaggio(QString(), Attenzione() + TraduciTesto(testo) + suffisso, false);
}

void AvvisaTreParti(const QString& a, const QString& b, const QString& c) {
  platform::Bip();
  // Only a and c are translated; b goes between them as it is.
  MostraMessaggio(QString(), Attenzione() + TraduciTesto(a) + b + TraduciTesto(c), false);
}

void AvvisaDisattivabile(const QString& testo, bool& mostra) {
  platform::Bip();
  MostraMessaggioEsteso(QString(), Attenzione() + testo, false, mostra, true);
}

void AvvisaDisattivabileConSuffisso(const QString& testo, const QString& suffisso, bool& mostra) {
  platform::Bip();
  MostraMessaggioEsteso(QString(), Attenzione() + TraduciTesto(testo) + suffisso, false, mostra,
                        true);
}

void AvvisaDisattivabileTreParti(const QString& a, const QString& b, const QString& c,
                                 bool& mostra) {
  platform::Bip();
  MostraMessaggioEsteso(QString(), Attenzione() + TraduciTesto(a) + b + TraduciTesto(c), false,
                        mostra, true);
}

// --- Information messages.
void MostraTesto(const QString& testo) {
  MostraMessaggio(QString(), testo, false);
}

void MostraTradotto(const QString& testo) {
  MostraMessaggio(QString(), TraduciTesto(testo), false);
}

void MostraConSuffisso(const QString& testo, const QString& suffisso) {
  MostraMessaggio(QString(), TraduciFrase(testo) + suffisso, false);
}

void MostraTreParti(const QString& a, const QString& b, const QString& c) {
  MostraMessaggio(QString(), TraduciFrase(a) + b + TraduciFrase(c), false);
}

// --- Errors.
void MostraErrore(const QString& testo) {
  // The same text raised 2999 ms after OraUltimoErrore is dropped, without beep or log entry; at
  // 3000 ms it is shown again. A negative difference means the clock was set back, and the error
  // is shown then too, or it could stay silent for a long time.
  if (testo == UltimoErrore && OraUltimoErrore.isValid()) {
    const qint64 trascorsi = OraUltimoErrore.msecsTo(AdessoMessaggi());
    if (trascorsi >= 0 && trascorsi < IntervalloErroreRipetutoMs) return;
  }
  platform::Bip();
  RichiestaFinestra richiesta;
  richiesta.titolo = TraduciFrase(QStringLiteral("Errore"));
  richiesta.testo = TraduciFrase(QStringLiteral("Errore: ")) + testo;
  MostraFinestraDomanda(richiesta, nullptr, false);
  ScriviListaErrori(testo);
  UltimoErrore = testo;
  // Read after the modal window has closed, so the time spent reading the error does not use up
  // the three seconds.
  OraUltimoErrore = AdessoMessaggi();
}

void ErroreTradotto(const QString& testo) {
  // The repeat check in MostraErrore therefore compares translated texts.
  MostraErrore(TraduciFrase(testo));
}

void ErroreConSuffisso(const QString& testo, const QString& suffisso) {
  MostraErrore(TraduciFrase(testo) + suffisso);
}

void ErroreConPrefisso(const QString& prefisso, const QString& testo) {
  MostraErrore(prefisso + TraduciFrase(testo));
}

void ErroreTreParti(const QString& a, const QString& b, const QString& c) {
  MostraErrore(TraduciFrase(a) + b + TraduciFrase(c));
}

bool ErroreSe(bool flag, const QString& testo) {
  // flag comes back unchanged, so the call can stand inside a condition that also leaves the
  // caller's routine.
  if (flag) ErroreTradotto(testo);
  return flag;
}

bool ErroreConSuffissoSe(bool flag, const QString& testo, const QString& suffisso) {
  if (flag) ErroreConSuffisso(testo, suffisso);
  return flag;
}

void ErroreTrePartiSe(bool flag, const QString& a, const QString& b, const QString& c) {
  if (flag) ErroreTreParti(a, b, c);
}

// --- The question window.
void MostraMessaggio(const QString& titolo, const QString& testo, bool conferma) {
  RichiestaFinestra richiesta;
  richiesta.titolo = titolo;
  richiesta.testo = testo;
  richiesta.conferma = conferma;
  // With true, a message that has to wait is logged at once; one shown directly is not written to
  // the list.
  MostraFinestraDomanda(richiesta, nullptr, true);
}

void MostraMessaggioEsteso(const QString& titolo, const QString& testo, bool conferma, bool& mostra,
                           bool disattivabile) {
  RichiestaFinestra richiesta;
  richiesta.titolo = titolo;
  richiesta.testo = testo;
  richiesta.conferma = conferma;
  richiesta.disattivabile = disattivabile;
  MostraFinestraDomanda(richiesta, &mostra, true);
}

int PoniDomanda(const QString& titolo, const QString& testo, bool tutti, bool annulla) {
  RichiestaFinestra richiesta;
  richiesta.titolo = titolo;
  richiesta.testo = testo;
  richiesta.domanda = true;
  richiesta.tutti = tutti;
  richiesta.annulla = annulla;
  return MostraFinestraDomanda(richiesta, nullptr, false);
}

int PoniDomandaEstesa(const QString& titolo, const QString& testo, bool tutti, bool& mostra,
                      bool disattivabile, bool annulla) {
  RichiestaFinestra richiesta;
  richiesta.titolo = titolo;
  richiesta.testo = testo;
  richiesta.domanda = true;
  richiesta.tutti = tutti;
  // Here annulla is the last parameter, after mostra and disattivabile, while in PoniDomanda it
  // follows tutti. All these flags are bool, so the compiler may not notice a swap.
  richiesta.annulla = annulla;
  richiesta.disattivabile = disattivabile;
  return MostraFinestraDomanda(richiesta, &mostra, false);
}

int ChiediSalvaModifiche() {
  // No window is opened in this case, so a forced closing never waits for an answer and the
  // changes count as to be saved.
  if (ChiusuraForzataOk) return RispostaSi;
  return PoniDomanda(QString(), TraduciFrase(QStringLiteral("Salvare le modifiche")), false, true);
}

bool SalvaModificheAllaChiusura(const std::function<bool()>& salva) {
  switch (ChiediSalvaModifiche()) {
    case RispostaSi:
      return salva();
    case RispostaNo:
      return true;
    // Annulla also comes back when the question was refused because another window was open; the
    // changes are then neither saved nor dropped.
    default:
      return false;
  }
}

bool SalvaModificheAllaChiusura(bool modificato, bool& salvato,
                                const std::function<bool()>& salva) {
  if (!modificato) return true;
  // The references are used only while this call runs. salvato keeps its value after "No",
  // "Annulla" or a failed save, so true on return does not by itself mean that the changes were
  // saved.
  return SalvaModificheAllaChiusura([&salvato, &salva] {
    if (!salva()) return false;
    salvato = true;
    return true;
  });
}

void AzzeraStatoMessaggi() {
  DomandaApertaOk = false;
  RisultatoDomanda = RispostaAnnulla;
  UltimoErrore = {};
  OraUltimoErrore = {};
  Orologio() = {};
  MessaggiRinviati().clear();
  AzzeraStatoMessaggioMemo();
}

}  // namespace qo
