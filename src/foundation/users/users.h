#pragma once

// Users and access rights. A company's users table holds up to 100 users, each with a
// rights string (one state letter per access module), partial accesses, a note, a login
// name, a password and an active flag; beside them stands the administrator, who logs in
// with the fixed name "AMMINISTRATORE". Every window that opens a work area asks
// ControllaAccesso with its module number first. While user management is off every
// check lets everything through.
//
// State letters: "L" free, "P" allowed after the password is confirmed again, "N" allowed
// only without changes, anything else (a missing position included) blocked.

#include <QString>

#include <array>

namespace qo {

constexpr int NumeroUtenti = 100;
constexpr int NumUtenteAmministratore = 99;
constexpr int NumeroModuliAccesso = 26;
// Blanks appended to a rights string or partial accesses before a position is read.
constexpr int SpaziDirittiUtente = 78;

inline const QString NomeAmministratore = QStringLiteral("AMMINISTRATORE");
inline const QString PasswordAmministratorePredefinita = QStringLiteral("PLUT RAS");

// One user of the table. Names and passwords are kept in capitals.
struct RecUtente {
  QString Diritti;          // "Tipo Accesso": the state letter of module m at position m
  QString AccessiParziali;  // "Accessi parziali": keywords "Pnn", "BLOC", "DOC"
  QString Note;             // "Note": usually the person's full name
  QString Nome;             // "Nome Utente"
  QString Password;         // "Password"
  bool Attivo = true;       // "Attivo S/": an inactive user cannot log in
};

// The users table of the open company: row n is user n (1 to 100). Row 0 stands for "no
// user" (an unknown name, nobody logged in): it stays empty and inactive.
extern std::array<RecUtente, NumeroUtenti + 1> TabellaUtenti;

// State of the login (GestioneUtentiAttiva, NumUtenteAttivo and NomeUtenteAttivo are in
// globals.h, GestioneUtentiCondivisaOk in multi_user_settings.h).
// "Amministratore" was ticked when the last login dialog was confirmed: every check passes.
extern bool AccessoAmministratoreOk;
// The administrator's password, "PLUT RAS" until it is changed (kept in the users file).
extern QString PasswordAmministratore;
// "Escludere il controllo dell'accesso iniziale su questo pc": effective only where the
// exclusion marker file exists.
extern bool EscludiControlloPcOk;
// "Consentire l'inserimento dei documenti nei clienti con blocco sulle modifiche".
extern bool DocumentiClientiBloccatiOk;
// "Nella versione Multi-Azienda non chiedere la password quando si cambia Azienda".
extern bool NoPasswordCambioAziendaOk;

// Puts the users table and the login state above back to their start values (AzzeraStatoFondamenta
// calls it); a global added to this file gets its start value there too.
void AzzeraStatoUtenti();

// --- Checks (true for allowed).

// The general check: modifica tells whether the caller wants to change data (it matters
// for state "N"), avvisa whether a refusal is shown (Accesso "<module>" non autorizzato).
bool ControllaAccesso(int modulo, bool modifica, bool avvisa);
// Checks apply on this workstation: user management is on (users file or shared switch)
// and the workstation is not excluded (option on and marker file present).
bool ControlloAccessiAttivo();
// The password asked again for a module in state "P": the login dialog until the logged-in
// user (or the administrator) is verified; false when it is cancelled.
bool ChiediConfermaPassword();
// ControllaAccesso(24, with changes, no message): purchase costs may be seen and changed.
bool AccessoCostiAcquisto();
// Access to one cash-journal account: module 13, or the account code ("P" + two digits)
// among the user's partial accesses. A refusal names moduloMessaggio when avvisa is set.
bool AccessoContoPrimaNota(int moduloMessaggio, bool modifica, bool avvisa,
                           const QString& codiceConto);
// "BLOC": in the cash journal the user may only add new entries.
bool SoloInserimentoPrimaNota();
// "DOC" limits the user to the documents he inserted: the check of the current document
// (AccessoDocumento) belongs to the document store (document_access.h).
// False when "DOC" limits the user to his own documents ("Accesso non autorizzato").
bool AccessoDocumentiAltriUtenti(bool avvisa);
// Asks the administrator's password (even while user management is off); the current
// user and AccessoAmministratoreOk are the same afterwards.
bool ControllaAmministratore();

// --- Module names. The module of a registry, of its statement of account and of a document
// type are given by the registries (registry_services.h) and the document store
// (document_access.h).
// Name of an access module as the access-control window and the refusal show it; empty
// outside 1 to 26. The names built on the registries' element names take them from the
// neighbour services.
QString NomeModuloAccesso(int modulo);

// --- Users and codes.
// 99 "Amministratore"; 1 to 100 the user's name; 200 + n "P." + n for a workstation of an
// installation of several; anything else empty.
QString NomeUtenteCodice(int codice);
// The same with the user's note in place of the name.
QString NoteUtenteCodice(int codice);
// The code stamped in documents and logs: the user while management is on, else 200 + the
// workstation (0 above workstation 55).
int CodiceUtenteCorrente();
// The same with the bare workstation number.
int CodiceUtentePostazione();
// NumUtenteAttivo, first recovered from NomeUtenteAttivo when it lies outside 1 to 100
// (0 when that name belongs to nobody).
int LeggiNumUtenteAttivo();
// The first user (1 to 100) whose name equals the text exactly; 0 when nobody has that
// name or the name is blank.
int CercaNumeroUtente(const QString& nome);
// Rights string and partial accesses of the current user followed by 78 blanks; the blanks
// alone while nobody is logged in.
QString DirittiUtenteAttivo();
QString AccessiParzialiUtente();
// Per-user variant of a settings file path: name without extension + "_" + infix + user
// code + "." + extension, with CodiceUtenteCorrente, or with NumUtenteAttivo when no file
// of the first name exists.
QString NomeFileUtente(const QString& infisso, const QString& nomeFile);
// Full path of this workstation's exclusion marker file (FormDisLav01.rtf in the Help
// folder; its content is never read).
QString PercorsoEsclusioneAccesso();

}  // namespace qo
