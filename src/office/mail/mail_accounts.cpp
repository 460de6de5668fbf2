/*
 * Moves the settings of one mail account between the last-used values, the account page and a
 * one-line text file. PerCampiAccount holds the pairing of settings and page fields for both
 * directions, while RigaDatiAccount and LeggiRigaDatiAccount hold the field order of the file and
 * must change together. MemorizzaDatiAccount ties the parts together: it checks the page, stores
 * it, saves the values and, for some accounts, writes the file copy.
 */
#include "office/mail/mail_accounts.h"

#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/field_lists.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

namespace qo {

const QString FileAppMail = QStringLiteral("App_Mail.tmp");

QString NomeFileSalvaMail(int tipo) {
  return QStringLiteral("Sav_Mail_%1.dat").arg(tipo);
}

QString PercorsoFileAccount(const QString& nome) {
  return PercorsoArchivi(nome);
}

namespace {

// The fields of an account page beside the settings of account k that they show and set, in
// one list for both directions: f(setting, field).
template <typename Pagina, typename F>
void PerCampiAccount(int k, Pagina& p, F&& f) {
  // Each pair is given as setting, then page field; the function passed in decides which one is
  // assigned. A field added here is therefore both shown and stored, but the file line needs its
  // own change.
  f(AccountTipoInvio[k], p.metodo);
  f(AccountHostSmtp[k], p.hostSmtp);
  f(AccountUtente[k], p.utente);
  f(AccountPassword[k], p.password);
  f(AccountIndirizzo[k], p.indirizzo);
  f(AccountNome[k], p.nome);
  f(AccountSslVersione[k], p.smtpVersione);
  f(AccountSslModo[k], p.smtpModo);
  f(AccountUsaTls[k], p.smtpUsaTls);
  f(AccountPortaSmtp[k], p.portaSmtp);
  f(AccountNumeroPortaSmtp[k], p.numeroPortaSmtp);
  f(AccountFileCa[k], p.fileCa);
  f(AccountMapi[k], p.mapi);
  // This setting has no account index, so storing one account's page changes it for the others
  // too.
  f(EmailNomeAllegatoOk, p.nomeAllegatoOk);
  f(AccountSpostaAllegatiOk[k], p.archiviaOk);
  f(AccountPecLettura[k], p.hostImap);
  f(AccountPortaImap[k], p.portaImap);
  f(AccountImapSslVersione[k], p.imapVersione);
  f(AccountImapSslModo[k], p.imapModo);
  f(AccountImapUsaTls[k], p.imapUsaTls);
}

// Account entries start at 1: kinds 0, 1 and 2 give 1, 2 and 3. Kinds outside that range go to the
// nearest end, so -1 gives 1 and 7 gives 3.
int IndiceAccount(int tipo) {
  return qBound(0, tipo, 2) + 1;
}

}  // namespace

PaginaAccount MostraDatiAccount(int tipo) {
  PaginaAccount p;
  PerCampiAccount(IndiceAccount(tipo), p, [](const auto& valore, auto& campo) { campo = valore; });
  return p;
}

void ImpostaDatiAccount(int tipo, const PaginaAccount& p) {
  const int k = IndiceAccount(tipo);
  PerCampiAccount(k, p, [](auto& valore, const auto& campo) { valore = campo; });
  // These two settings are written again after the general copy, which would otherwise leave a
  // negative port or stray blanks in place.
  AccountNumeroPortaSmtp[k] = qMax(0, p.numeroPortaSmtp);
  AccountFileCa[k] = p.fileCa.trimmed();
}

bool MemorizzaDatiAccount(int tipo, const PaginaAccount& p) {
  const QString errore = ControllaDatiAccount(p);
  if (!errore.isEmpty()) {
    MostraErrore(errore);
    return false;
  }
  ImpostaDatiAccount(tipo, p);
  // Runs before SaveUltima so that whatever it fills in is among the values saved.
  if (tipo > 0) CompletaImapPec();
  bool ok = SaveUltima();
  if (p.metodo == 3 && tipo > 0)
    ok = SalvaDatiAccount(PercorsoFileAccount(NomeFileSalvaMail(tipo)), MostraDatiAccount(tipo)) &&
         ok;
  return ok;
}

QString RigaDatiAccount(const PaginaAccount& p) {
  // The fields have no names in the file, so their position is their meaning. New ones belong at
  // the end, where older lines still read correctly.
  return InteroCampo(p.metodo) + FormattaCampo(p.hostSmtp) + FormattaCampo(p.utente) +
         FormattaCampo(p.password) + FormattaCampo(p.indirizzo) + FormattaCampo(p.nome) +
         InteroCampo(p.smtpVersione) + InteroCampo(p.smtpModo) + InteroCampo(p.smtpUsaTls) +
         InteroCampo(p.portaSmtp) + InteroCampo(p.mapi) + FlagCampo(p.nomeAllegatoOk) +
         FlagCampo(p.archiviaOk) + FormattaCampo(p.hostImap) + FormattaCampo(p.portaImap) +
         InteroCampo(p.imapVersione) + InteroCampo(p.imapModo) + InteroCampo(p.imapUsaTls) +
         InteroCampo(qMax(0, p.numeroPortaSmtp)) + FormattaCampo(p.fileCa.trimmed());
}

PaginaAccount LeggiRigaDatiAccount(const QString& riga) {
  // The field readers take their field off the front of this working copy, so the order of the
  // statements below is the order of the file.
  QString l = riga;
  PaginaAccount p;
  p.metodo = CampoIntero(l);
  p.hostSmtp = CampoSuccessivo(l);
  p.utente = CampoSuccessivo(l);
  p.password = CampoSuccessivo(l);
  p.indirizzo = CampoSuccessivo(l);
  p.nome = CampoSuccessivo(l);
  p.smtpVersione = CampoIntero(l);
  p.smtpModo = CampoIntero(l);
  p.smtpUsaTls = CampoIntero(l);
  p.portaSmtp = CampoIntero(l);
  p.mapi = CampoIntero(l);
  p.nomeAllegatoOk = CampoFlag(l);
  p.archiviaOk = CampoFlag(l);
  p.hostImap = CampoSuccessivo(l);
  p.portaImap = CampoSuccessivo(l);
  p.imapVersione = CampoIntero(l);
  p.imapModo = CampoIntero(l);
  p.imapUsaTls = CampoIntero(l);
  // Fields 19 and 20, after those of the earlier layout: a line without them (an older file)
  // gives 0, the port of the index, and no CA file.
  p.numeroPortaSmtp = CampoIntero(l);
  // A port outside 0 to 65535 becomes 0, so 70000 is read as no typed port.
  if (p.numeroPortaSmtp < 0 || p.numeroPortaSmtp > 65535) p.numeroPortaSmtp = 0;
  p.fileCa = CampoSuccessivo(l);
  return p;
}

bool SalvaDatiAccount(const QString& percorso, const PaginaAccount& p) {
  QString errore;
  if (platform::SalvaRigheTesto(percorso, {RigaDatiAccount(p)}, &errore)) return true;
  ErroreConSuffisso(QStringLiteral("Impossibile salvare i dati account in "),
                    percorso + u' ' + errore);
  return false;
}

bool CaricaDatiAccount(const QString& percorso, PaginaAccount& p) {
  QStringList righe;
  if (!platform::EsisteFile(percorso) || !platform::LeggiRigheTesto(percorso, righe) ||
      righe.isEmpty()) {
    // A missing file, an unreadable one and an empty one all end here with the same message.
    MostraErrore(QStringLiteral("Dati account nella cartella Server non trovati"));
    return false;
  }
  // The record is the first line; further lines are ignored.
  p = LeggiRigaDatiAccount(righe.first());
  return true;
}

}  // namespace qo
