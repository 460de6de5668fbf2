/*
 * Fills a PaginaAccount from the sender's address or from a provider picked in the list. The
 * domain or the picked key selects a row of a constant table, which gives the SMTP host, port and
 * kind of security and, where known, the IMAP endpoint; the matching set of SSL/TLS choices is
 * applied last. The port helpers keep the port number and its stored index in step, and
 * ControllaDatiAccount judges a page before it is stored. CompletaImapPec stands apart: it works
 * on the global account arrays at index 2 and has a smaller table of its own.
 */
#include "office/mail_account_defaults.h"

#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/windows/messages/messages.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <algorithm>

namespace qo {

const QString ProviderMittente = QStringLiteral("< Mittente >");

namespace {

// One provider. A key is matched whole, without regard to case, and the first row that holds it
// wins. "TLS" in sicurezza leads to the explicit set (used with port 587), "SSL" to the implicit
// one (used with 465).
struct RigaProvider {
  const char* chiavi;  // the sender domains of the row, separated by ","
  const char* smtp;
  const char* porta;
  const char* sicurezza;
  const char* imap;  // "" when the row gives none
  const char* portaImap;
};

// Public providers' endpoints, in the order in which keys are compared.
const RigaProvider kProvider[] = {
    {"gmail.com,googlemail.com", "smtp.gmail.com", "587", "TLS", "imap.gmail.com", "993"},
    {"gmail.com TLS", "smtp.gmail.com", "587", "TLS", "imap.gmail.com", "993"},
    {"gmail.com SSL", "smtp.gmail.com", "465", "SSL", "imap.gmail.com", "993"},
    {"libero.it,inwind.it,iol.it,blu.it", "smtp.libero.it", "465", "SSL", "imapmail.libero.it",
     "993"},
    {"virgilio.it", "out.virgilio.it", "465", "SSL", "in.virgilio.it", "993"},
    {"alice.it", "out.alice.it", "465", "SSL", "in.alice.it", "993"},
    {"tim.it", "smtp.tim.it", "465", "SSL", "imap.tim.it", "993"},
    {"tin.it", "mail.tin.it", "465", "SSL", "", ""},
    {"tiscali.it", "smtp.tiscali.it", "465", "SSL", "imap.tiscali.it", "993"},
    {"fastwebnet.it", "smtp.fastwebnet.it", "587", "TLS", "imap.fastwebnet.it", "993"},
    {"outlook.com,outlook.it,hotmail.com,hotmail.it,live.com,live.it,msn.com",
     "smtp-mail.outlook.com", "587", "TLS", "outlook.office365.com", "993"},
    {"yahoo.it,yahoo.com", "smtp.mail.yahoo.com", "465", "SSL", "imap.mail.yahoo.com", "993"},
    {"icloud.com,me.com,mac.com", "smtp.mail.me.com", "587", "TLS", "imap.mail.me.com", "993"},
    {"aruba.it", "smtps.aruba.it", "465", "SSL", "imaps.aruba.it", "993"},
    {"pec.it,arubapec.it", "smtps.pec.aruba.it", "465", "SSL", "imaps.pec.aruba.it", "993"},
    {"legalmail.it", "sendm.cert.legalmail.it", "465", "SSL", "mbox.cert.legalmail.it", "993"},
    {"email.it", "smtp.email.it", "465", "SSL", "", ""},
    {"register.it", "authsmtp.register.it", "587", "TLS", "", ""},
};

// The certified-mail and ordinary providers whose IMAP endpoint the start-up completion knows.
struct RigaImap {
  const char* chiavi;
  const char* imap;
};
const RigaImap kImapPec[] = {
    {"pec.it,arubapec.it", "imaps.pec.aruba.it"},
    {"legalmail.it", "mbox.cert.legalmail.it"},
    {"gmail.com", "imap.gmail.com"},
    {"libero.it", "imapmail.libero.it"},
    {"aruba.it", "imaps.aruba.it"},
    {"tiscali.it", "imap.tiscali.it"},
};

QStringList Chiavi(const char* testo) {
  return QString::fromLatin1(testo).split(u',');
}

// The three indices of a group as stored. TLS gives 5, 0, 0 for both groups: TLSv1_2, mode
// unassigned, explicit. SSL gives 1, 1, 1 for SMTP and 5, 0, 1 for IMAP, so smtp matters only when
// tls is false.
void ImpostaSsl(int& versione, int& modo, int& usaTls, bool smtp, bool tls) {
  if (tls) {
    versione = 5;
    modo = 0;
    usaTls = 0;
  } else {
    versione = smtp ? 1 : 5;
    modo = smtp ? 1 : 0;
    usaTls = 1;
  }
}

}  // namespace

// A row with several domains gives one entry for each, so that the person can pick "hotmail.it"
// although it shares its row with "outlook.com".
QStringList ElencoProvider() {
  QStringList chiavi;
  for (const auto& r : kProvider) chiavi += Chiavi(r.chiavi);
  std::sort(chiavi.begin(), chiavi.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  // Added after the sort, so that it stays first whatever keys the table holds.
  chiavi.prepend(ProviderMittente);
  return chiavi;
}

// Hosts in table order, each once: the three gmail rows share smtp.gmail.com, which is offered a
// single time.
QStringList ElencoHostSmtp() {
  QStringList h;
  for (const auto& r : kProvider)
    if (!h.contains(QLatin1String(r.smtp))) h << QString::fromLatin1(r.smtp);
  return h;
}

// As for SMTP, but the rows with an empty IMAP host (tin.it, email.it, register.it) are passed
// over, else the box would offer a blank entry.
QStringList ElencoHostImap() {
  QStringList h;
  for (const auto& r : kProvider)
    if (*r.imap && !h.contains(QLatin1String(r.imap))) h << QString::fromLatin1(r.imap);
  return h;
}

void ApplicaSslSmtp(PaginaAccount& p) {
  ImpostaSsl(p.smtpVersione, p.smtpModo, p.smtpUsaTls, true, false);
}
void ApplicaTlsSmtp(PaginaAccount& p) {
  ImpostaSsl(p.smtpVersione, p.smtpModo, p.smtpUsaTls, true, true);
}
void ApplicaSslImap(PaginaAccount& p) {
  ImpostaSsl(p.imapVersione, p.imapModo, p.imapUsaTls, false, false);
}
void ApplicaTlsImap(PaginaAccount& p) {
  ImpostaSsl(p.imapVersione, p.imapModo, p.imapUsaTls, false, true);
}

// Goes by the port in effect, not by the index alone: index 0 with number 2525 gives 0 (explicit),
// index 0 with number 0 means 465 and gives 1 (implicit).
void ApplicaTlsDaPorta(PaginaAccount& p) {
  p.smtpUsaTls = PortaSmtp(p) == 465 ? 1 : 0;
}

int PortaSmtpDaIndice(int indice) {
  return indice == 0 ? 465 : indice == 2 ? 25 : 587;
}

// The numbers 0 and -1 fall outside the range and so fall back on the index: (2, 0) gives 25,
// while (2, 2525) gives 2525.
int PortaSmtp(int indice, int numero) {
  return numero >= 1 && numero <= 65535 ? numero : PortaSmtpDaIndice(indice);
}

// For a port other than the three known ones the index comes from smtpUsaTls as it stands at the
// call, so set that field first: 2525 with smtpUsaTls 3 stores index 2, with 1 index 0, with 0 or
// 2 index 1.
void ImpostaPortaSmtp(PaginaAccount& p, int porta) {
  p.numeroPortaSmtp = porta;
  if (porta == 465)
    p.portaSmtp = 0;
  else if (porta == 587)
    p.portaSmtp = 1;
  else if (porta == 25)
    p.portaSmtp = 2;
  else
    p.portaSmtp = p.smtpUsaTls == 1 ? 0 : p.smtpUsaTls == 3 ? 2 : 1;
}

// Only the SMTP method uses these fields, so the other methods pass unchecked. Port number 0
// passes because it means the index's port; -1, text that was no port, is refused. A blank IMAP
// port or CA file passes too.
QString ControllaDatiAccount(const PaginaAccount& p) {
  if (p.metodo != 3) return QString();
  if (p.numeroPortaSmtp < 0 || p.numeroPortaSmtp > 65535)
    return QStringLiteral("La porta del server SMTP deve essere un numero da 1 a 65535");
  if (!p.portaImap.trimmed().isEmpty()) {
    bool ok = false;
    const int porta = p.portaImap.trimmed().toInt(&ok);
    if (!ok || porta < 1 || porta > 65535)
      return QStringLiteral("La porta del server IMAP deve essere un numero da 1 a 65535");
  }
  const QString ca = p.fileCa.trimmed();
  if (!ca.isEmpty()) {
    const QString percorso = ConvertiPercorsoWindows(ca);
    QFile f(percorso);
    // isFile comes first because a folder must be refused as well. The message shows the path as
    // typed, not as converted.
    if (!QFileInfo(percorso).isFile() || !f.open(QIODevice::ReadOnly))
      return QStringLiteral("Il file dei certificati CA non esiste o non si può leggere: ") + ca;
    // A PEM file of a few certificates; a larger file is no such file.
    const QByteArray inizio = f.read(4 * 1024 * 1024);
    if (!inizio.contains("-----BEGIN CERTIFICATE-----"))
      return QStringLiteral(
                 "Il file dei certificati CA non contiene certificati in formato "
                 "PEM (\"-----BEGIN CERTIFICATE-----\"): ") +
             ca;
  }
  return QString();
}

// Builds the name from the part before "@": "ufficio.vendite2" becomes "Ufficio Vendite". Dots and
// hyphens become spaces, and anything else outside a-z is dropped. A word of one letter stays in
// lower case.
QString NomeDaIndirizzo(const QString& indirizzo) {
  QString t = indirizzo.trimmed().toLower();
  const qsizetype at = t.indexOf(u'@');
  if (at >= 0) t.truncate(at);
  t.replace(u'.', u' ').replace(u'-', u' ');
  QString lettere;
  for (QChar c : t)
    if ((c >= u'a' && c <= u'z') || c == u' ') lettere += c;
  QStringList parole = lettere.split(u' ');
  for (QString& p : parole)
    if (p.size() > 1) p[0] = p[0].toUpper();
  return parole.join(u' ');
}

// Takes the address out of the form "Name <address>"; without "<" the whole trimmed text is the
// user name, and without ">" all that follows "<" is.
QString UtenteDaIndirizzo(const QString& indirizzo) {
  const QString t = indirizzo.trimmed();
  const qsizetype a = t.indexOf(u'<');
  if (a < 0) return t;
  const qsizetype b = t.indexOf(u'>', a);
  return b < 0 ? t.mid(a + 1) : t.mid(a + 1, b - a - 1);
}

// A provider picked in the list comes before the address; that is the only practical way to reach
// keys such as "gmail.com SSL". An address without "@" gives an empty key, which matches no row.
int CompletaDatiProvider(PaginaAccount& p, bool completaSmtp) {
  QString chiave = p.provider.trimmed();
  if (chiave.isEmpty() || chiave == ProviderMittente) {
    const QString t = p.indirizzo.trimmed();
    const qsizetype at = t.indexOf(u'@');
    chiave = at < 0 ? QString() : t.mid(at + 1);
    if (chiave.endsWith(u'>')) chiave.chop(1);
  }
  // Cleared before the search, so that no IMAP host of an earlier provider survives an unknown
  // domain or a row without one. The IMAP port is left as it was in those cases.
  p.hostImap.clear();
  int risultato = 2;
  const RigaProvider* trovata = nullptr;
  for (const auto& r : kProvider) {
    for (const QString& k : Chiavi(r.chiavi))
      if (k.compare(chiave, Qt::CaseInsensitive) == 0) {
        trovata = &r;
        break;
      }
    if (trovata) break;
  }
  if (!trovata) {
    if (completaSmtp) p.hostSmtp.clear();
    return 2;
  }
  const QString host = QString::fromLatin1(trovata->smtp),
                porta = QString::fromLatin1(trovata->porta),
                sicurezza = QString::fromLatin1(trovata->sicurezza);
  const QString dati = host + QStringLiteral(" - ") + porta + QStringLiteral(" - ") + sicurezza;
  if (completaSmtp) {
    p.hostSmtp = host;
    // The table's present rows all pass this test and the one on security; the messages are there
    // for a row added later with a value that the code cannot apply.
    if (porta == u"587" || porta == u"465" || porta == u"25")
      ImpostaPortaSmtp(p, porta.toInt());
    else
      MostraErrore(QStringLiteral("Porta ") + dati);
    if (sicurezza == u"TLS")
      risultato = 1;
    else if (sicurezza == u"SSL")
      risultato = 2;
    else
      MostraErrore(QStringLiteral("Tipo ") + dati);
  }
  if (*trovata->imap) {
    p.hostImap = QString::fromLatin1(trovata->imap);
    p.portaImap = QString::fromLatin1(trovata->portaImap);
  }
  return completaSmtp ? risultato : 2;
}

// Overwrites the name and user name even when no provider matches. With completaSmtp false the
// SMTP host and port stay, but CompletaDatiProvider then returns 2, so the SSL set goes to both
// groups. Example: "gmail.com" with true gives 587, returns 1 and sets explicit TLS.
void CompletaDatiAccount(PaginaAccount& p, bool completaSmtp) {
  p.nome = NomeDaIndirizzo(p.indirizzo);
  p.utente = UtenteDaIndirizzo(p.indirizzo);
  if (CompletaDatiProvider(p, completaSmtp) == 1) {
    ApplicaTlsSmtp(p);
    ApplicaTlsImap(p);
  } else {
    ApplicaSslSmtp(p);
    ApplicaSslImap(p);
  }
}

// An IMAP host already present ends the routine at once, so values that were entered are not
// replaced.
void CompletaImapPec() {
  if (AccountTipoInvio[2] != 3 || AccountHostSmtp[2].trimmed().isEmpty() ||
      !AccountPecLettura[2].trimmed().isEmpty())
    return;
  QString dominio = AccountIndirizzo[2].trimmed();
  // Without "@" indexOf gives -1, so the cut starts at 0 and the whole text is tried as a domain.
  dominio = dominio.mid(dominio.indexOf(u'@') + 1);
  if (dominio.endsWith(u'>')) dominio.chop(1);
  for (const auto& r : kImapPec)
    for (const QString& k : Chiavi(r.chiavi))
      if (k.compare(dominio, Qt::CaseInsensitive) == 0) {
        AccountPecLettura[2] = QString::fromLatin1(r.imap);
        AccountPortaImap[2] = QStringLiteral("993");
        AccountImapSslVersione[2] = 5;
        AccountImapSslModo[2] = 0;
        AccountImapUsaTls[2] = 1;
        return;
      }
}

}  // namespace qo
