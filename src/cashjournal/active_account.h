#pragma once

// The active cash-journal account, kept by the cash-journal subsystem. Its number, description
// and kind letter are the last-used values NumContoAttivo, DesContoAttivo and TipContoAttivo.
// The windows' account combos (account_combos.h) show these accounts; their header comes with
// this one for the windows that choose the active account from a combo.

#include "cashjournal/account_combos.h"

#include <QString>
#include <QStringList>

namespace qo {

// The active account keeps all its movements in a single card (account kinds N, R, S).
extern bool SchedaUnicaOk;
// The month (1..12) and year of the card to open; the program start and the company change set
// them to the working month and year.
extern int MeseContoAttivo;
extern int AnnoContoAttivo;
// The card month and year back to 0 (AzzeraStatoPrimaNota calls it).
void AzzeraStatoSchedaAttiva();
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
// The accounts of "Conti.Dat" in use and with a description (numerati: each preceded by its
// number in two digits and two blanks, "04  Banca"), recording the accounts that share
// another's movement codes.
QStringList CaricaVociConti(bool numerati);
// The account number of a numbered combo item: its first three characters, trimmed.
QString NumeroDaVoceConto(const QString& voce);

}  // namespace qo
