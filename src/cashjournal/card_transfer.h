#pragma once

// Card rows leaving a card and coming back in: the journal clipboard file and the list files
// ("*.~29"), rows copied or moved straight into another card, and the December balance carried
// into the January card of the next year. All of them write the card record layout.

#include "cashjournal/active_account.h"
#include "cashjournal/monthly_card.h"

#include <QList>
#include <QString>

namespace qo {

// The journal clipboard, in the exchange folder.
inline const QString FileSchedaPnTmp = QStringLiteral("SchedaPn.tmp");
QString PercorsoSchedaPnTmp();

// The label of the lock on a card file while rows are written into it.
inline const QString EtichettaBloccoPrimaNota = QStringLiteral("Prima Nota Contabile");

// The card a copy or move goes to.
struct SchedaDestinazione {
  TSaveContoAttivo Conto;
  int Mese = 0;
  int Anno = 0;
};

// A row as the record the clipboard and list files hold: the full date key of its day in the
// card's month and year (its own date on a single card; 0, with dataErrata, when unreadable),
// the amount of the column of its code (0, with numeroErrato, when unreadable).
RecMovPn RecordRigaScheda(const RigaScheda& riga, bool schedaUnica, int mese, int anno,
                          bool& dataErrata, bool& numeroErrato);

// Writes the rows (those whose code and annotation are not both blank) to the file, appended or
// in place of it. False, with "Nel salvataggio scheda" shown, when the file cannot be written.
bool SalvaRigheSuFile(const QList<RigaScheda>& righe, bool schedaUnica, int mese, int anno,
                      const QString& percorso, bool accoda);
// Reads the records of a clipboard or list file as card rows (keeping their numbers); a missing
// or unreadable file gives none.
QList<RigaScheda> CaricaRigheDaFile(const QString& percorso, bool schedaUnica);

// The result of a copy or a move into another card.
struct EsitoCopiaScheda {
  bool scritto = false;  // the rows are in the target card (and its balances)
  bool dataErrata = false;
  bool numeroErrato = false;
  int righe = 0;
  double entrate = 0;
  double uscite = 0;
};

// Appends the rows of the source card (the active account's, of that month and year) to the
// target card under its named lock: a move keeps the rows' registration numbers, a copy gives
// new ones. On a monthly target each row's key is its day in the target's month and year, and
// the month's balances of the target grow by the sums. The active account is the source's
// again at the end.
EsitoCopiaScheda CopiaRigheSuSchedaDestinazione(const QList<RigaScheda>& righe, bool sposta,
                                                int meseSorgente, int annoSorgente,
                                                const SchedaDestinazione& destinazione);

// The movement code of a carried balance from the active account's code list: the first whose
// description starts with "SALDO", else the first that holds it, else "E" with "-".
void CercaCodiceSaldo(QString& codice, QString& descrizione);

// Writes the balance row (key 1, the code of CercaCodiceSaldo, a new registration number) into
// the January card after the December card of annoDicembre of the active account, and adds it
// to January's balance slot. False when the card was locked or could not be written.
bool RiportaSaldoGennaio(double saldo, int annoDicembre);

}  // namespace qo
