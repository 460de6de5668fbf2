#pragma once

// The active cash-journal account, kept by the cash-journal subsystem.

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
  int Controllo = 0;  // SalvaContoAttivo's mark: any other value holds nothing to restore
};
void SalvaContoAttivo(TSaveContoAttivo& conto);
void RipristinaContoAttivo(const TSaveContoAttivo& conto);

// Makes the account with that description the active cash-journal account.
void ImpostaContoAttivo(const QString& descrizione);
// Fills the combo with the active accounts of "Conti.Dat" (numerati: with their numbers).
void CaricaComboConti(QComboBox* combo, bool numerati);

}  // namespace qo
