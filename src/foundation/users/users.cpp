/*
 * Answers whether the current user may open a work area, and turns user and workstation numbers
 * into names, codes and file names. An access check first asks ControlloAccessiAttivo whether
 * control applies, then reads one letter of the current user's rights string or looks for a
 * keyword in his partial accesses. Both strings come from the row of TabellaUtenti chosen by
 * LeggiNumUtenteAttivo, with row 0 used when there is no user. The table and the flags are shared
 * state that the login and the users file fill, so they have to be loaded before a check means
 * anything.
 */
#include "foundation/users/users.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/document_type_names.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/text/text_utils.h"
#include "foundation/text/warehouse_names.h"
#include "foundation/users/login.h"
#include "foundation/users/login_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

namespace qo {

std::array<RecUtente, NumeroUtenti + 1> TabellaUtenti = [] {
  std::array<RecUtente, NumeroUtenti + 1> tabella;
  tabella[0].Attivo = false;
  return tabella;
}();

bool AccessoAmministratoreOk = false;
QString PasswordAmministratore = PasswordAmministratorePredefinita;
bool EscludiControlloPcOk = false;
bool DocumentiClientiBloccatiOk = false;
bool NoPasswordCambioAziendaOk = false;

void AzzeraStatoUtenti() {
  TabellaUtenti.fill(RecUtente{});
  // The fill has just made row 0 active like the others, so this line must follow it.
  TabellaUtenti[0].Attivo = false;
  AccessoAmministratoreOk = false;
  PasswordAmministratore = PasswordAmministratorePredefinita;
  EscludiControlloPcOk = false;
  DocumentiClientiBloccatiOk = false;
  NoPasswordCambioAziendaOk = false;
}

namespace {

bool UtenteValido(int n) {
  return n >= 1 && n <= NumeroUtenti;
}

const RecUtente& Utente(int n) {
  return TabellaUtenti[UtenteValido(n) ? n : 0];
}

QString SpaziDiritti() {
  return QString(SpaziDirittiUtente, QLatin1Char(' '));
}

// The plural element names of the main registries, which the registries give through the
// neighbour services.
QString ElementiClienti() {
  return ServiziVicini().NomeElementiClienti();
}
QString ElementiFornitori() {
  return ServiziVicini().NomeElementiFornitori();
}
QString ElementiArticoli() {
  return ServiziVicini().NomeElementiArticoli();
}

void AvvisoRifiuto(int modulo) {
  ErroreTreParti(QStringLiteral("Accesso \""), NomeModuloAccesso(modulo),
                 QStringLiteral("\" non autorizzato"));
}

}  // namespace

// --- Checks.

bool ControlloAccessiAttivo() {
  if (!GestioneUtentiAttiva && !GestioneUtentiCondivisaOk) return false;
  return !(EscludiControlloPcOk && platform::EsisteFile(PercorsoEsclusioneAccesso()));
}

bool ControllaAccesso(int modulo, bool modifica, bool avvisa) {
  if (!ControlloAccessiAttivo() || AccessoAmministratoreOk) return true;
  const QString diritti = DirittiUtenteAttivo();
  // Module m is read at index m - 1: with the rights "LLN" module 3 finds "N", which allows
  // viewing and refuses changes, while module 4 finds a padding blank and is blocked.
  const QChar stato = modulo >= 1 && modulo <= diritti.size() ? diritti.at(modulo - 1) : QChar(' ');
  bool consentito = false;
  // State "P" opens the dialog even when avvisa is false, and the answer does not depend on
  // modifica.
  if (stato == QLatin1Char('P'))
    consentito = ChiediConfermaPassword();
  else if (stato == QLatin1Char('N'))
    consentito = !modifica;
  else
    consentito = stato == QLatin1Char('L');
  if (!consentito && avvisa) AvvisoRifiuto(modulo);
  return consentito;
}

bool ChiediConfermaPassword() {
  if (!ControlloAccessiAttivo()) return true;
  // Declared outside the loop, so the dialog comes back with the name entered last; the loop has
  // no limit of attempts and ends with a verified password or a cancel.
  QString nome = NomeUtenteRicordato;
  for (;;) {
    QString password;
    if (!ChiediPasswordUtente(nome, password)) return false;
    // Only the logged-in user, or the administrator, can confirm: any other name brings the
    // dialog back without a check.
    if ((nome == NomeUtenteAttivo || nome == NomeAmministratore) &&
        VerificaUtente(nome, password, true))
      return true;
  }
}

bool AccessoCostiAcquisto() {
  return ControllaAccesso(24, true, false);
}

bool AccessoContoPrimaNota(int moduloMessaggio, bool modifica, bool avvisa,
                           const QString& codiceConto) {
  // Asked without a message, because the partial accesses may still open the account; the refusal
  // is shown after both have failed.
  bool consentito = ControllaAccesso(13, modifica, false);
  // The length test keeps out an empty code, which contains would find in any string. Partial
  // accesses "P01P07" admit "P07" and not "P02".
  if (!consentito && codiceConto.size() > 2)
    consentito = AccessiParzialiUtente().contains(codiceConto);
  if (!consentito && avvisa) AvvisoRifiuto(moduloMessaggio);
  return consentito;
}

bool SoloInserimentoPrimaNota() {
  return ControlloAccessiAttivo() && AccessiParzialiUtente().contains(QStringLiteral("BLOC"));
}

bool AccessoDocumentiAltriUtenti(bool avvisa) {
  if (ControlloAccessiAttivo() && AccessiParzialiUtente().contains(QStringLiteral("DOC"))) {
    if (avvisa) ErroreTradotto(QStringLiteral("Accesso non autorizzato"));
    return false;
  }
  return true;
}

bool ControllaAmministratore() {
  // Saved because the dialog rewrites AccessoAmministratoreOk and VerificaUtente rewrites
  // NumUtenteAttivo; without the restore below, a confirmation would turn the current user into
  // the administrator.
  const int numUtente = NumUtenteAttivo;
  const bool amministratore = AccessoAmministratoreOk;
  QString nome = NomeAmministratore;
  QString password;
  // The preset name opens the dialog with the box ticked; confirming under another name fails here
  // before the password is checked, and avvisa stays false so that one message covers each kind of
  // refusal.
  const bool consentito = ChiediPasswordUtente(nome, password) && nome == NomeAmministratore &&
                          VerificaUtente(NomeAmministratore, password, false);
  if (!consentito) ErroreTradotto(QStringLiteral("Accesso consentito al solo Amministratore"));
  NumUtenteAttivo = numUtente;
  AccessoAmministratoreOk = amministratore;
  return consentito;
}

// --- Module names.

QString NomeModuloAccesso(int modulo) {
  const QString anagrafica = QStringLiteral("Anagrafica ");
  // The case numbers are the positions ControllaAccesso reads in the stored rights strings, so
  // renumbering a module would give it another module's rights.
  switch (modulo) {
    case 1:
      return anagrafica + ElementiClienti();
    case 2:
      return anagrafica + ElementiFornitori();
    case 3:
      return anagrafica + ElementiArticoli();
    case 4:
      return NomePreventivi();
    case 5:
      return NomeDdtOppure(QStringLiteral("DdT ") + ElementiClienti(),
                           QStringLiteral("Fatture Proforma"), true);
    case 6:
      return NomeFattureOppure(QStringLiteral("Fatture ") + ElementiClienti(), true);
    case 7:
      return QStringLiteral("Vendite al Dettaglio");
    case 8:
      return QStringLiteral("Incassi e Pagamenti");
    case 9:
      return NomeFattureOppure(QStringLiteral("Fatture ") + ElementiFornitori(), false);
    case 10:
      return QStringLiteral("E/C ") + ElementiClienti();
    case 11:
      return QStringLiteral("E/C ") + ElementiFornitori();
    case 12: {
      QString nome;
      NomeMagazzino(nome);
      return nome;
    }
    case 13:
      return QStringLiteral("Prima Nota");
    case 14:
      return QStringLiteral("Scadenze");
    case 15:
      return QStringLiteral("Analisi Dati");
    case 16:
      return QStringLiteral("Archivi");
    case 17:
      return QStringLiteral("Parametri");
    case 18:
      return QStringLiteral("Produzione");
    case 19:
      return NomeOrdiniEsteso(true);
    case 20:
      return NomeOrdiniEsteso(false);
    case 21:
      return NomeDdtOppure(QStringLiteral("DdT ") + ElementiFornitori(), QString(), false);
    case 22:
      return QStringLiteral("Sblocca Archivi");
    case 23:
      return QStringLiteral("Anagrafica Personalizzata");
    case 24:
      return QStringLiteral("Costi di Acquisto");
    case 25:
      return QStringLiteral("Modifica Distina Base");
    case 26:
      return QStringLiteral("Esporta Modifica Archivi");
    default:
      return QString();
  }
}

// --- Users and codes.

QString NomeUtenteCodice(int codice) {
  // Tested first because 99 also lies within 1 to 100 and would otherwise be read as a table row.
  if (codice == NumUtenteAmministratore) return QStringLiteral("Amministratore");
  if (UtenteValido(codice)) return TabellaUtenti[codice].Nome;
  // With 5 workstations code 203 gives "P.3" and 206 gives an empty text.
  if (codice > 200 && codice <= 200 + NumPostazioni && NumPostazioni > 1)
    return QStringLiteral("P.") + QString::number(codice - 200);
  return QString();
}

QString NoteUtenteCodice(int codice) {
  if (codice == NumUtenteAmministratore) return QStringLiteral("Amministratore");
  if (UtenteValido(codice)) return TabellaUtenti[codice].Note;
  if (codice > 200 && codice <= 200 + NumPostazioni && NumPostazioni > 1)
    return QStringLiteral("P.") + QString::number(codice - 200);
  return QString();
}

int CodiceUtenteCorrente() {
  if (GestioneUtentiAttiva) return NumUtenteAttivo;
  return NumPostazione > 55 ? 0 : 200 + NumPostazione;
}

int CodiceUtentePostazione() {
  if (GestioneUtentiAttiva) return NumUtenteAttivo;
  return NumPostazione > 55 ? 0 : NumPostazione;
}

// The administrator's number comes back from his fixed name; a name that belongs to nobody
// leaves 0, whose rights string is empty, so that it never borrows the rights of a real
// user.
int LeggiNumUtenteAttivo() {
  // The number can be 0 after a failed VerificaUtente during a password confirmation; the
  // logged-in name is still there to restore it. The number found is stored, so later calls skip
  // the search.
  if (!UtenteValido(NumUtenteAttivo)) {
    NumUtenteAttivo = NomeUtenteAttivo == NomeAmministratore ? NumUtenteAmministratore
                                                             : CercaNumeroUtente(NomeUtenteAttivo);
  }
  return NumUtenteAttivo;
}

int CercaNumeroUtente(const QString& nome) {
  // Unused rows have an empty name, so an empty text would match the first of them.
  if (TestoVuoto(nome)) return 0;
  for (int n = 1; n <= NumeroUtenti; ++n)
    if (TabellaUtenti[n].Nome == nome) return n;
  return 0;
}

QString DirittiUtenteAttivo() {
  if (TestoVuoto(NomeUtenteAttivo)) return SpaziDiritti();
  // Five state letters become 83 characters, so each of the 26 modules has a position to read and
  // the ones past the fifth are blank.
  return Utente(LeggiNumUtenteAttivo()).Diritti + SpaziDiritti();
}

QString AccessiParzialiUtente() {
  if (TestoVuoto(NomeUtenteAttivo)) return SpaziDiritti();
  return Utente(LeggiNumUtenteAttivo()).AccessiParziali + SpaziDiritti();
}

QString NomeFileUtente(const QString& infisso, const QString& nomeFile) {
  const QString base = TogliEstensione(nomeFile);
  const QString estensione = EstensioneFile(nomeFile);
  const auto componi = [&](int codice) {
    QString nome = base + QLatin1Char('_') + infisso + QString::number(codice);
    if (!estensione.isEmpty()) nome += QLatin1Char('.') + estensione;
    return nome;
  };
  // With user 7, infix "U" and "Stampe.ini" the result is "Stampe_U7.ini". While management is on
  // both codes are the same; when it is off, the second name is returned without testing that the
  // file exists.
  const QString nome = componi(CodiceUtenteCorrente());
  if (platform::EsisteFile(nome)) return nome;
  return componi(NumUtenteAttivo);
}

QString PercorsoEsclusioneAccesso() {
  return PercorsoHelpRtf(QStringLiteral("FormDisLav"), 1);
}

}  // namespace qo
