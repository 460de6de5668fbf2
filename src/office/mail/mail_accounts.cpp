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

PaginaAccount MostraDatiAccount(int tipo) {
  const int k = qBound(0, tipo, 2) + 1;
  PaginaAccount p;
  p.metodo = AccountTipoInvio[k];
  p.hostSmtp = AccountHostSmtp[k];
  p.utente = AccountUtente[k];
  p.password = AccountPassword[k];
  p.indirizzo = AccountIndirizzo[k];
  p.nome = AccountNome[k];
  p.smtpVersione = AccountSslVersione[k];
  p.smtpModo = AccountSslModo[k];
  p.smtpUsaTls = AccountUsaTls[k];
  p.portaSmtp = AccountPortaSmtp[k];
  p.numeroPortaSmtp = AccountNumeroPortaSmtp[k];
  p.fileCa = AccountFileCa[k];
  p.mapi = AccountMapi[k];
  p.nomeAllegatoOk = EmailNomeAllegatoOk;
  p.archiviaOk = AccountSpostaAllegatiOk[k];
  p.hostImap = AccountPecLettura[k];
  p.portaImap = AccountPortaImap[k];
  p.imapVersione = AccountImapSslVersione[k];
  p.imapModo = AccountImapSslModo[k];
  p.imapUsaTls = AccountImapUsaTls[k];
  return p;
}

void ImpostaDatiAccount(int tipo, const PaginaAccount& p) {
  const int k = qBound(0, tipo, 2) + 1;
  AccountTipoInvio[k] = p.metodo;
  AccountHostSmtp[k] = p.hostSmtp;
  AccountUtente[k] = p.utente;
  AccountPassword[k] = p.password;
  AccountIndirizzo[k] = p.indirizzo;
  AccountNome[k] = p.nome;
  AccountSslVersione[k] = p.smtpVersione;
  AccountSslModo[k] = p.smtpModo;
  AccountUsaTls[k] = p.smtpUsaTls;
  AccountPortaSmtp[k] = p.portaSmtp;
  AccountNumeroPortaSmtp[k] = qMax(0, p.numeroPortaSmtp);
  AccountFileCa[k] = p.fileCa.trimmed();
  AccountMapi[k] = p.mapi;
  EmailNomeAllegatoOk = p.nomeAllegatoOk;
  AccountSpostaAllegatiOk[k] = p.archiviaOk;
  AccountPecLettura[k] = p.hostImap;
  AccountPortaImap[k] = p.portaImap;
  AccountImapSslVersione[k] = p.imapVersione;
  AccountImapSslModo[k] = p.imapModo;
  AccountImapUsaTls[k] = p.imapUsaTls;
}

bool MemorizzaDatiAccount(int tipo, const PaginaAccount& p) {
  const QString errore = ControllaDatiAccount(p);
  if (!errore.isEmpty()) {
    MostraErrore(errore);
    return false;
  }
  ImpostaDatiAccount(tipo, p);
  if (tipo > 0) CompletaImapPec();
  bool ok = SaveUltima();
  if (p.metodo == 3 && tipo > 0)
    ok = SalvaDatiAccount(PercorsoFileAccount(NomeFileSalvaMail(tipo)), MostraDatiAccount(tipo)) &&
         ok;
  return ok;
}

QString RigaDatiAccount(const PaginaAccount& p) {
  return InteroCampo(p.metodo) + FormattaCampo(p.hostSmtp) + FormattaCampo(p.utente) +
         FormattaCampo(p.password) + FormattaCampo(p.indirizzo) + FormattaCampo(p.nome) +
         InteroCampo(p.smtpVersione) + InteroCampo(p.smtpModo) + InteroCampo(p.smtpUsaTls) +
         InteroCampo(p.portaSmtp) + InteroCampo(p.mapi) + FlagCampo(p.nomeAllegatoOk) +
         FlagCampo(p.archiviaOk) + FormattaCampo(p.hostImap) + FormattaCampo(p.portaImap) +
         InteroCampo(p.imapVersione) + InteroCampo(p.imapModo) + InteroCampo(p.imapUsaTls) +
         InteroCampo(qMax(0, p.numeroPortaSmtp)) + FormattaCampo(p.fileCa.trimmed());
}

PaginaAccount LeggiRigaDatiAccount(const QString& riga) {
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
    MostraErrore(QStringLiteral("Dati account nella cartella Server non trovati"));
    return false;
  }
  p = LeggiRigaDatiAccount(righe.first());
  return true;
}

}  // namespace qo
