#pragma once

// The mail accounts as the account page of the e-mail window shows them: one kind's account
// record to and from the last-used values, and the account file ("App_Mail.tmp", the exchange
// copy, and "Sav_Mail_" + kind + ".dat", the saved copy of a certified account) of one line of
// "|"-terminated fields in the archives folder of the server: the eighteen of the earlier
// layout, then the SMTP port as typed and the CA file (a line of eighteen still reads).

#include "office/mail_account_defaults.h"

#include <QString>

namespace qo {

extern const QString FileAppMail;     // "App_Mail.tmp"
QString NomeFileSalvaMail(int tipo);  // "Sav_Mail_1.dat"
QString PercorsoFileAccount(const QString& nome);

// The account of a mail kind (0, 1, 2) from the last-used values, and back.
PaginaAccount MostraDatiAccount(int tipo);
void ImpostaDatiAccount(int tipo, const PaginaAccount& p);
// Stores the page as the kind's account, once ControllaDatiAccount finds nothing wrong (else
// shows what is and stores nothing); for a certified kind completes its IMAP endpoint;
// saves the last-used values; for a certified kind sending by SMTP writes its saved copy.
// False (with the error shown) when a file could not be written.
bool MemorizzaDatiAccount(int tipo, const PaginaAccount& p);

// The account file's line, and the file itself; CaricaDatiAccount shows "Dati account nella
// cartella Server non trovati" for a missing file and leaves p as it was.
QString RigaDatiAccount(const PaginaAccount& p);
PaginaAccount LeggiRigaDatiAccount(const QString& riga);
bool SalvaDatiAccount(const QString& percorso, const PaginaAccount& p);
bool CaricaDatiAccount(const QString& percorso, PaginaAccount& p);

}  // namespace qo
