#pragma once

// Messages and questions: every warning, error, information message and yes/no question
// of the program is shown in the question window (TFormDomand) through the routines
// below. Warnings start with "Attenzione: " and beep; errors start with "Errore: ",
// carry the caption "Errore", beep, go to the station's error list and are not repeated
// within 3 seconds. Only one question window is open at a time. The memo message
// window (TFormMesInMemo) collects the progress lines of a long job.

#include <QDateTime>
#include <QString>

#include <functional>

namespace qo {

// --- Question results.
constexpr int RispostaAnnulla = 0;  // also the close box
constexpr int RispostaSi = 1;
constexpr int RispostaNo = 2;
constexpr int RispostaTutti = 3;

// --- Module state.
extern bool DomandaApertaOk;       // a question window is open
extern int RisultatoDomanda;       // result code of the open (or last) question window
extern QString UltimoErrore;       // text of the last error shown
extern QDateTime OraUltimoErrore;  // when it was shown (invalid until an error is shown)
// ChiusuraForzataOk is a run flag of globals.h.

// The clock of the messages and the wait window. The program uses the system clock;
// tests set their own, so that the 3-second rule and the elapsed-time titles need no
// sleeping. An empty function restores the system clock.
using FunzioneOrologio = std::function<QDateTime()>;
void ImpostaOrologioMessaggi(FunzioneOrologio orologio);
QDateTime AdessoMessaggi();

// --- Warnings: "Attenzione: " + text, with a beep.
void Avvisa(const QString& testo);
void AvvisaTradotto(const QString& testo);
void AvvisaConSuffisso(const QString& testo, const QString& suffisso);
void AvvisaTreParti(const QString& a, const QString& b, const QString& c);
// The same with the box "Non visualizzare più questo messaggio": ticked, it sets the
// caller's setting `mostra` to false.
void AvvisaDisattivabile(const QString& testo, bool& mostra);
void AvvisaDisattivabileConSuffisso(const QString& testo, const QString& suffisso, bool& mostra);
void AvvisaDisattivabileTreParti(const QString& a, const QString& b, const QString& c,
                                 bool& mostra);

// --- Information messages, no beep.
void MostraTesto(const QString& testo);
void MostraTradotto(const QString& testo);
void MostraConSuffisso(const QString& testo, const QString& suffisso);
void MostraTreParti(const QString& a, const QString& b, const QString& c);

// --- Errors: "Errore: " + text, caption "Errore", beep, error list, 3-second rule.
void MostraErrore(const QString& testo);
void ErroreTradotto(const QString& testo);
void ErroreConSuffisso(const QString& testo, const QString& suffisso);
void ErroreConPrefisso(const QString& prefisso, const QString& testo);
void ErroreTreParti(const QString& a, const QString& b, const QString& c);
// Show the error only when flag is set; the first two return flag.
bool ErroreSe(bool flag, const QString& testo);
bool ErroreConSuffissoSe(bool flag, const QString& testo, const QString& suffisso);
void ErroreTrePartiSe(bool flag, const QString& a, const QString& b, const QString& c);
// "Errore nella scrittura del file:", the file's path on the next line and, when known, the
// reason on the line after: the same words wherever a file cannot be written.
inline void ErroreScritturaFile(const QString& percorso, const QString& motivo) {
  MostraErrore(QStringLiteral("Errore nella scrittura del file:") + QLatin1Char('\n') + percorso +
               (motivo.isEmpty() ? QString() : QLatin1Char('\n') + motivo));
}

// --- The question window.
// One "&Ok" button; with conferma the box "Messaggio letto" must be ticked first.
void MostraMessaggio(const QString& titolo, const QString& testo, bool conferma);
void MostraMessaggioEsteso(const QString& titolo, const QString& testo, bool conferma, bool& mostra,
                           bool disattivabile);
// "&Si" and "&No", plus "&Tutti" and "&Annulla" on request; returns 1 Si, 2 No, 3 Tutti,
// 0 Annulla or closed. A question asked while another is open returns 0 at once.
int PoniDomanda(const QString& titolo, const QString& testo, bool tutti, bool annulla);
int PoniDomandaEstesa(const QString& titolo, const QString& testo, bool tutti, bool& mostra,
                      bool disattivabile, bool annulla);
// "Salvare le modifiche": 1 save, 2 do not save, 0 cancel the closing; 1 at once while
// the program closes by itself.
int ChiediSalvaModifiche();
// "Salvare le modifiche" as a changed window closes: "Si" runs salva. True when the window may
// close (saved, or the changes dropped with "No"); false when it stays open ("Annulla", or the
// save failed, so nothing typed is lost).
bool SalvaModificheAllaChiusura(const std::function<bool()>& salva);
// The same for a window whose changes may be pending (modificato): nothing is asked when there
// are none; salvato is set when salva saved them. True when the window may close.
bool SalvaModificheAllaChiusura(bool modificato, bool& salvato, const std::function<bool()>& salva);

// --- The memo message window (non-modal, kept between uses).
void ApriMessaggioMemo(const QString& titolo = QString());
void AggiungiRigaMemo(const QString& testo);
void ChiudiMessaggioMemo();
void LiberaMessaggioMemo();

// Puts the module state and the clock back to their start values, drops the messages
// waiting to be shown and frees the memo window (AzzeraStatoFondamenta calls it); a global
// added to this file gets its start value there too.
void AzzeraStatoMessaggi();

}  // namespace qo
