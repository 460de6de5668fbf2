#pragma once

// The active cash-journal account, kept by the cash-journal subsystem. Its number, description
// and kind letter are the last-used values NumContoAttivo, DesContoAttivo and TipContoAttivo.

#include <QString>

class QComboBox;

namespace qo {

// The active account keeps all its movements in a single card (account kinds N, R, S).
extern bool SchedaUnicaOk;
// SchedaUnicaOk back to its start value: it tells the kind of an account of the company in use,
// so the company change calls it, and so does AzzeraStatoPrimaNota.
void AzzeraStatoContoAttivo();

// The active account saved around work that may change it.
struct TSaveContoAttivo {
  QString NumContoAttivo2;
  QString DesContoAttivo2;
  QChar TipContoAttivo2;
  bool SchedaUnicaOk2 = false;
  int Controllo = 0;  // SalvaContoAttivo's mark: any other value holds nothing to restore
};
void SalvaContoAttivo(TSaveContoAttivo& conto);
void RipristinaContoAttivo(const TSaveContoAttivo& conto);

// Sets TipContoAttivo and SchedaUnicaOk (true for N, R and S).
void ImpostaTipoConto(QChar tipo);
// With a code that is not blank: the account number is its last three characters, the
// description as given, the kind from the code.
void ImpostaContoAttivoCodice(const QString& codice, const QString& descrizione);
// Makes account n active; false, with the active account left as it was, when the accounts file
// holds no account n.
bool ImpostaContoAttivoNum(int n, const QString& descrizione);
// Makes the account with that description the active cash-journal account.
void ImpostaContoAttivo(const QString& descrizione);
// The same from a combo item (two-digit number, two blanks, description) or a settings text
// with a two-character prefix.
void ImpostaContoAttivoDaTesto(const QString& testo);
// The text from its third character on, trimmed.
QString TestoDopoPrefisso(const QString& testo);
// Fills the combo with the active accounts of "Conti.Dat" (numerati: with their numbers).
void CaricaComboConti(QComboBox* combo, bool numerati);

}  // namespace qo
