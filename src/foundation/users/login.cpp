/*
 * Decides who may work: LoginUtente reloads the users table, asks for a name and a password in the
 * dialog and hands them to VerificaUtente, up to five times. The order matters, since both the
 * decision whether a login is needed and the check itself read what CaricaUtenti has just set. The
 * number of the verified user lands in NumUtenteAttivo, and each check made by the loop leaves a
 * line in the access log.
 */
#include "foundation/users/login.h"

#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/access_log.h"
#include "foundation/users/login_window.h"
#include "foundation/users/users.h"
#include "foundation/users/users_file.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"

namespace qo {

namespace {

constexpr int TentativiLogin = 5;

}  // namespace

// Only the administrator's own password opens his account: there is no other code that
// stands for it.
bool VerificaPasswordAdmin(const QString& testo) {
  return testo == PasswordAmministratore;
}

void AvvisoVerificaUtente(int codice) {
  switch (codice) {
    case VerificaNomeInesistente:
      ErroreTradotto(QStringLiteral("Nome inesistente"));
      break;
    case VerificaPasswordErrata:
      ErroreTradotto(QStringLiteral("Password non corretta"));
      break;
    case VerificaUtenteNonAutorizzato:
      ErroreTradotto(QStringLiteral("Utente non autorizzato"));
      break;
    case VerificaFileUtentiDanneggiato:
      ErroreTradotto(
          QStringLiteral("Il file degli utenti è danneggiato: può accedere solo l'Amministratore"));
      break;
    // Code 0, left by a successful check, ends here without a message.
    default:
      break;
  }
}

bool VerificaUtente(const QString& nome, const QString& password, bool avvisa) {
  // Cleared first, so that a failed check never leaves the previous number in place;
  // LeggiNumUtenteAttivo finds it again through NomeUtenteAttivo.
  NumUtenteAttivo = 0;
  bool risultato = false;
  int codice = 0;
  if (TestoVuoto(nome)) {
    codice = VerificaNomeInesistente;
  } else if (nome == NomeAmministratore) {
    if (VerificaPasswordAdmin(password)) {
      NumUtenteAttivo = NumUtenteAmministratore;
      risultato = true;
    } else {
      codice = VerificaPasswordErrata;
    }
  } else if (FileUtentiDanneggiato) {
    // Tested after the administrator, who can still enter and repair the file, and before the
    // search, because the table may hold just the users read before the damage.
    codice = VerificaFileUtentiDanneggiato;
  } else {
    const int n = CercaNumeroUtente(nome);
    if (n == 0) {
      codice = VerificaNomeInesistente;
    } else if (!TabellaUtenti[n].Attivo) {
      codice = VerificaUtenteNonAutorizzato;
    } else if (password != TabellaUtenti[n].Password) {
      codice = VerificaPasswordErrata;
    } else {
      NumUtenteAttivo = n;
      risultato = true;
    }
  }
  if (avvisa) AvvisoVerificaUtente(codice);
  return risultato;
}

bool LoginUtente(bool pausa) {
  CaricaUtenti();
  if (!ControlloAccessiAttivo()) {
    if (!pausa) ScriviLogAccessi(AccessoInizio, TagPostazione());
    ImpostaInizioSessione();
    return true;
  }
  ChiudiMessaggio();
  QString nome = RicordaUtenteOk ? NomeUtenteRicordato : QString();
  bool risultato = false;
  for (int tentativo = 0; tentativo < TentativiLogin; ++tentativo) {
    QString password;
    if (!ChiediPasswordUtente(nome, password)) break;
    if (VerificaUtente(nome, password, true)) {
      NomeUtenteAttivo = nome;
      NomeUtenteRicordato = RicordaUtenteOk ? nome : QString();
      ScriviLogAccessi(pausa ? AccessoPausa : AccessoInizio, nome);
      risultato = true;
      break;
    }
    // A cancelled dialog has left the loop before this point, so only a refused login is logged as
    // an error.
    ScriviLogAccessi(AccessoErrore, nome);
  }
  ImpostaInizioSessione();
  return risultato;
}

}  // namespace qo
