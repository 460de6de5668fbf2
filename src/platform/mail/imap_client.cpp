/*
 * Lists, reads and marks the messages of a mail folder over IMAP through libcurl. The command
 * methods build an IMAP command or a message URL and hand it to Esegui, which connects when there
 * is no handle, runs the transfer and turns a failure into an error code, a message for the user
 * and a technical detail. The curl handle is kept between commands, so one connection and login
 * serve many of them, until Disconnetti or a failure. SelezionaCartella must succeed before
 * LeggiElenco, LeggiMessaggio and ImpostaFlag, which work on the folder it remembers.
 */
#include "platform/mail/imap_client.h"

#include <QRegularExpression>

#include <QUrl>

#include <curl/curl.h>

#include <algorithm>

namespace qo::platform {

namespace {

// Where Scrivi puts the reply of one command. It lives on the stack of Esegui, which points curl
// at a new one before each transfer.
struct Raccolta {
  QByteArray* dati;
  qint64 limite;
  // Tells a reply cut off here from a write error of another kind, since curl reports both with
  // the same code.
  bool troppo = false;
};

size_t Scrivi(char* buffer, size_t dimensione, size_t quanti, void* utente) {
  auto* r = static_cast<Raccolta*>(utente);
  const size_t n = dimensione * quanti;
  // Tested before appending, so the buffer never grows past the limit; a reply of exactly limite
  // bytes is still accepted.
  if (r->dati->size() + qint64(n) > r->limite) {
    r->troppo = true;
    return 0;  // stops the transfer
  }
  r->dati->append(buffer, qsizetype(n));
  return n;
}

// The last lines the server said, to tell which command it refused; the login is never kept.
struct Dialogo {
  QString ultimaRisposta;
  QString rifiuto;  // the first tagged NO or BAD
};

// Curl's debug callback: of all the traffic it is shown, only the lines received from the server
// are looked at, so the commands sent, login included, are dropped at once. Curl requires the
// answer 0.
int Osserva(CURL*, curl_infotype tipo, char* dati, size_t n, void* utente) {
  if (tipo != CURLINFO_HEADER_IN) return 0;
  auto* d = static_cast<Dialogo*>(utente);
  // At most 500 bytes of a line are kept, enough for an error message.
  const QString riga = QString::fromUtf8(dati, qsizetype(qMin<size_t>(n, 500))).trimmed();
  d->ultimaRisposta = riga;
  const QStringList parti = riga.split(u' ');
  // A tagged reply starts with the tag of its command, an untagged one with an asterisk: "A003 NO
  // No such mailbox" is a refusal, "* NO ..." only a warning. The first refusal stays, as later
  // ones may just follow from it.
  if (d->rifiuto.isEmpty() && parti.size() >= 2 && parti[0] != u"*" &&
      (parti[1] == u"NO" || parti[1] == u"BAD"))
    d->rifiuto = riga;
  return 0;
}

}  // namespace

bool VoceMessaggioImap::Letto() const {
  // IMAP flags are compared without regard to case.
  for (const QString& f : flag)
    if (f.compare(QStringLiteral("\\Seen"), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Makes an IMAP quoted string for use inside a command: quotes and backslashes get a backslash
// before them, so a"b becomes "a\"b". In a URL the folder is percent-encoded instead (see Esegui).
QByteArray NomeCartellaImap(const QString& cartella) {
  QByteArray r = "\"";
  for (const char c : cartella.toUtf8()) {
    if (c == '"' || c == '\\') r += '\\';
    // A line break would end the command early and make the server read the rest as another one.
    if (c == '\r' || c == '\n') continue;
    r += c;
  }
  return r + '"';
}

struct ClientImap::Stato {
  CURL* c = nullptr;
  Dialogo dialogo;
  // Curl writes here during a transfer, so it must live as long as the handle; that is why it is
  // in Stato and not in Esegui.
  char bufferErrore[CURL_ERROR_SIZE] = {0};
  QByteArray utente, password, ca;
};

ClientImap::ClientImap(const ContoImap& conto) : conto_(conto), s_(std::make_unique<Stato>()) {}

ClientImap::~ClientImap() {
  Disconnetti();
}

// Can be called again or without a connection. The current folder is forgotten too, so
// SelezionaCartella is needed before messages are read again.
void ClientImap::Disconnetti() {
  if (s_->c) curl_easy_cleanup(s_->c);  // says LOGOUT on the open connection
  s_->c = nullptr;
  cartellaCorrente_.clear();
}

// Runs one command. An empty cartella selects no folder; otherwise curl selects it first if it is
// not the one already open. With comando the reply is the server's text; without it percorsoExtra
// names the message to fetch. On false, errore_ holds the reason and risposta may hold part of a
// reply, so callers must not use it.
bool ClientImap::Esegui(const QString& cartella, const QByteArray& percorsoExtra,
                        const QByteArray& comando, QByteArray& risposta, const QString& cosa) {
  errore_ = EsitoImap();
  risposta.clear();
  const QString host = conto_.host.trimmed();
  const QString server = QStringLiteral(" (") + host + u':' + QString::number(conto_.porta) + u')';
  // Always returns false, so that each error case can fill errore_ and leave in one statement.
  auto fallisci = [&](ErroreMail codice, const QString& messaggio, const QString& dettaglio) {
    errore_.ok = false;
    errore_.errore = codice;
    errore_.messaggio = messaggio;
    errore_.dettaglio = dettaglio;
    return false;
  };
  // The host is pasted into a URL below, where a slash, an at sign or a space would change which
  // server is meant or break the address.
  if (host.isEmpty() || host.contains(u'/') || host.contains(u'@') || host.contains(u' '))
    return fallisci(ErroreMail::ServerNonRaggiungibile,
                    QStringLiteral("Il server della pec (IMAP) non è indicato o non è valido"),
                    host);
  // Options that hold for the whole connection are set once, when the handle is made; those of a
  // single command are set further down at every call.
  if (!s_->c) {
    s_->c = curl_easy_init();
    if (!s_->c)
      return fallisci(ErroreMail::Altro,
                      QStringLiteral("Impossibile preparare la lettura della pec"), QString());
    CURL* c = s_->c;
    s_->utente = conto_.utente.toUtf8();
    s_->password = conto_.password.toUtf8();
    const QString caScelto = conto_.fileCa.isEmpty() ? FileCaMail() : conto_.fileCa;
    s_->ca = caScelto.toLocal8Bit();
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "imap,imaps");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, s_->bufferErrore);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Curl calls the debug function only in verbose mode; with Osserva in place nothing is
    // printed.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, Osserva);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &s_->dialogo);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(conto_.secondiConnessione));
    // There is no limit on the total time: a transfer ends only when it stays under 1 byte a
    // second for secondiInattivita seconds, so a large message on a slow line can still arrive.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(conto_.secondiInattivita));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Scrivi);
    // Demands the upgrade to TLS: a server without STARTTLS makes the command fail with
    // CURLE_USE_SSL_FAILED instead of going on in clear text. Implicit TLS needs no option, as the
    // imaps scheme below asks for it.
    if (conto_.sicurezza == SicurezzaMail::StartTls)
      curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_USERNAME, s_->utente.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, s_->password.constData());
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, conto_.verificaCertificato ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, conto_.verificaCertificato ? 2L : 0L);
    // With no file chosen, curl keeps its own default certificates.
    if (!s_->ca.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, s_->ca.constData());
    // Each of these values sets the lowest version accepted, not the only one; newer versions can
    // still be agreed.
    long versione = CURL_SSLVERSION_DEFAULT;
    if (conto_.versioneMinima == VersioneTlsMinima::Tls1_0) versione = CURL_SSLVERSION_TLSv1_0;
    if (conto_.versioneMinima == VersioneTlsMinima::Tls1_1) versione = CURL_SSLVERSION_TLSv1_1;
    if (conto_.versioneMinima == VersioneTlsMinima::Tls1_2) versione = CURL_SSLVERSION_TLSv1_2;
    curl_easy_setopt(c, CURLOPT_SSLVERSION, versione);
  }
  CURL* c = s_->c;
  QByteArray url = (conto_.sicurezza == SicurezzaMail::TlsImplicito ? "imaps://" : "imap://") +
                   (host.contains(u':') ? '[' + host.toUtf8() + ']' : host.toUtf8()) + ':' +
                   QByteArray::number(conto_.porta) + '/';
  // The encoding also covers slashes and semicolons, so a folder named A/B becomes A%2FB and
  // cannot be mistaken for the parameters that percorsoExtra adds.
  if (!cartella.isEmpty()) url += QUrl::toPercentEncoding(cartella);
  url += percorsoExtra;
  // Command replies may reach 256 MiB (268,435,456 bytes); a message fetch, the one case with
  // percorsoExtra, has its own limit.
  Raccolta raccolta{&risposta, percorsoExtra.isEmpty() ? 256 * 1024 * 1024
                                                       : DimensioneMassimaMessaggio};
  // Emptied for each command, or a refusal of an earlier one would be reported as the cause of
  // this failure.
  s_->dialogo = Dialogo();
  s_->bufferErrore[0] = 0;
  curl_easy_setopt(c, CURLOPT_URL, url.constData());
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &raccolta);
  // The null matters on a reused handle: it removes the command of the call before, so that curl
  // goes back to its own fetch of the message in the URL.
  curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, comando.isEmpty() ? nullptr : comando.constData());
  const CURLcode rc = curl_easy_perform(c);
  if (rc == CURLE_OK && !raccolta.troppo) return true;

  // Built before the handle is closed, because closing it can bring in more server lines through
  // Osserva and change the last reply.
  const QString dettaglio =
      QStringLiteral("%1 (%2)%3%4")
          .arg(QString::fromUtf8(s_->bufferErrore[0] ? s_->bufferErrore : curl_easy_strerror(rc)))
          .arg(int(rc))
          .arg(s_->dialogo.ultimaRisposta.isEmpty() ? QString() : QStringLiteral(" - "))
          .arg(s_->dialogo.ultimaRisposta);
  // After a failure the connection is not trusted any more: the next command connects again
  // (and selects the current folder again).
  curl_easy_cleanup(s_->c);
  // Only the handle goes: cartellaCorrente_ stays, so the next message command selects the same
  // folder on a new connection.
  s_->c = nullptr;
  // Comes before the curl codes, which would show this only as a generic write error.
  if (raccolta.troppo)
    return fallisci(ErroreMail::Altro,
                    QStringLiteral("Il messaggio della pec è troppo grande per essere letto (%1)")
                        .arg(cosa),
                    dettaglio);
  switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return fallisci(
          ErroreMail::ServerNonRaggiungibile,
          QStringLiteral("Il server della pec %1 non esiste o non è raggiungibile").arg(host),
          dettaglio);
    case CURLE_COULDNT_CONNECT:
      return fallisci(ErroreMail::ServerNonRaggiungibile,
                      QStringLiteral("Il server della pec non risponde") + server +
                          QStringLiteral(": controllare l'indirizzo del server, la porta e la "
                                         "connessione"),
                      dettaglio);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
      return fallisci(ErroreMail::CertificatoNonValido,
                      QStringLiteral("Il certificato del server della pec") + server +
                          QStringLiteral(" non è valido o non appartiene a quel server: la "
                                         "connessione è stata rifiutata per sicurezza"),
                      dettaglio);
    case CURLE_USE_SSL_FAILED:
      return fallisci(ErroreMail::TlsNonDisponibile,
                      QStringLiteral("Il server della pec") + server +
                          QStringLiteral(" non offre la connessione protetta (STARTTLS)"),
                      dettaglio);
    case CURLE_SSL_CONNECT_ERROR:
      return fallisci(ErroreMail::CertificatoNonValido,
                      QStringLiteral("Impossibile stabilire la connessione protetta con il server "
                                     "della pec") +
                          server + QStringLiteral(": controllare porta e tipo di protezione"),
                      dettaglio);
    case CURLE_LOGIN_DENIED:
      return fallisci(ErroreMail::AutenticazioneFallita,
                      QStringLiteral("Nome utente o password della pec non accettati dal server") +
                          server,
                      dettaglio);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_PARTIAL_FILE:
    case CURLE_WEIRD_SERVER_REPLY:
      // When the server refused the command before the connection ended, the refusal explains more
      // than the interruption, so it is reported below instead.
      if (s_->dialogo.rifiuto.isEmpty())
        return fallisci(ErroreMail::ConnessioneInterrotta,
                        QStringLiteral("La connessione con il server della pec") + server +
                            QStringLiteral(" si è interrotta (%1)").arg(cosa),
                        dettaglio);
      break;
    default:
      break;
  }
  // The tag and the status word are cut off: from "A003 NO No such mailbox" the user sees "No such
  // mailbox".
  if (!s_->dialogo.rifiuto.isEmpty())
    return fallisci(ErroreMail::MessaggioRifiutato,
                    QStringLiteral("Il server della pec ha rifiutato il comando (%1): %2")
                        .arg(cosa, s_->dialogo.rifiuto.section(u' ', 2)),
                    dettaglio);
  return fallisci(ErroreMail::Altro,
                  QStringLiteral("Errore nella lettura della pec") + server + QStringLiteral(": ") +
                      QString::fromUtf8(curl_easy_strerror(rc)),
                  dettaglio);
}

// Connects and logs in without touching a folder. NOOP is given because with no command curl would
// ask for the folder list.
bool ClientImap::Connetti() {
  QByteArray r;
  return Esegui(QString(), QByteArray(), "NOOP", r, QStringLiteral("connessione"));
}

// Names are returned without their quotes and escapes, ready for SelezionaCartella, which quotes
// them again. The attributes in parentheses are skipped.
bool ClientImap::ElencaCartelle(QStringList& cartelle) {
  cartelle.clear();
  QByteArray r;
  if (!Esegui(QString(), QByteArray(), "LIST \"\" \"*\"", r, QStringLiteral("elenco cartelle")))
    return false;
  for (const QByteArray& riga : r.split('\n')) {
    const QByteArray t = riga.trimmed();
    if (!t.startsWith("* LIST")) continue;
    // * LIST (\HasNoChildren) "." "INBOX" | * LIST () "/" Nome
    const int chiusa = t.indexOf(')');
    if (chiusa < 0) continue;
    QByteArray resto = t.mid(chiusa + 1).trimmed();
    // The delimiter: a quoted string or NIL.
    if (resto.startsWith('"')) {
      // A backslash takes the next character with it, so a delimiter sent as "\\" ends at its real
      // closing quote: i goes from 1 to 3.
      int i = 1;
      while (i < resto.size() && resto[i] != '"') i += resto[i] == '\\' ? 2 : 1;
      resto = resto.mid(i + 1).trimmed();
    } else {
      // For NIL, everything up to the first space is dropped.
      resto = resto.mid(resto.indexOf(' ') + 1).trimmed();
    }
    QByteArray nome;
    if (resto.startsWith('"')) {
      for (int i = 1; i < resto.size() && resto[i] != '"'; ++i) {
        if (resto[i] == '\\' && i + 1 < resto.size()) ++i;
        nome += resto[i];
      }
    } else {
      nome = resto;
    }
    cartelle << QString::fromUtf8(nome);
  }
  return true;
}

// Uses STATUS, which gives the counts without selecting the folder: from (MESSAGES 231 UNSEEN 5)
// come 231 and 5. A count missing from the reply stays 0.
bool ClientImap::StatoCartella(const QString& cartella, int& totale, int& nonLetti) {
  totale = nonLetti = 0;
  QByteArray r;
  if (!Esegui(QString(), QByteArray(),
              "STATUS " + NomeCartellaImap(cartella) + " (MESSAGES UNSEEN)", r,
              QStringLiteral("cartella %1").arg(cartella)))
    return false;
  static const QRegularExpression messaggi(QStringLiteral("MESSAGES (\\d+)"));
  static const QRegularExpression nonVisti(QStringLiteral("UNSEEN (\\d+)"));
  const QString t = QString::fromUtf8(r);
  if (const auto m = messaggi.match(t); m.hasMatch()) totale = m.captured(1).toInt();
  if (const auto m = nonVisti.match(t); m.hasMatch()) nonLetti = m.captured(1).toInt();
  return true;
}

// Selects nothing on the server yet: STATUS checks that the folder can be reached and gives
// totale, then the name is remembered and curl selects it at the first command that needs it.
// After a failure no folder is current.
bool ClientImap::SelezionaCartella(const QString& cartella, int& totale) {
  int nonLetti = 0;
  cartellaCorrente_.clear();
  if (!StatoCartella(cartella, totale, nonLetti)) return false;
  cartellaCorrente_ = cartella;
  return true;
}

// Takes sequence numbers, counted from 1 with both ends included. If a block fails, voci stays
// empty, as it is filled only once all the replies are in.
bool ClientImap::LeggiElenco(int primo, int ultimo, QList<VoceMessaggioImap>& voci) {
  voci.clear();
  // An empty folder, asked for as 1 to 0, is an empty list and not an error.
  if (ultimo < primo || primo < 1) return true;
  // The library takes the untagged lines of a reply for its header lines and refuses a reply
  // whose header lines pass its limit (300 kB): a folder of thousands of messages is listed in
  // blocks, each reply well below it.
  constexpr int Blocco = 100;
  QByteArray r;
  for (int da = primo; da <= ultimo; da += Blocco) {
    // From 1 to 250 the blocks are 1-100, 101-200 and 201-250.
    const int a = std::min(ultimo, da + Blocco - 1);
    QByteArray parte;
    if (!Esegui(cartellaCorrente_, QByteArray(),
                "FETCH " + QByteArray::number(da) + ':' + QByteArray::number(a) + " (UID FLAGS)",
                parte, QStringLiteral("elenco dei messaggi")))
      return false;
    r += parte;
    if (!r.endsWith('\n')) r += '\n';
  }
  // "* 12 FETCH (UID 340 FLAGS (\Seen \Answered))" gives number 12, UID 340 and two flags. UID and
  // FLAGS are searched separately because a server may send them in either order.
  static const QRegularExpression riga(
      QStringLiteral("^\\* (\\d+) FETCH \\((.*)\\)\\s*$"));
  static const QRegularExpression uid(QStringLiteral("UID (\\d+)"));
  static const QRegularExpression flag(QStringLiteral("FLAGS \\(([^)]*)\\)"));
  for (const QByteArray& b : r.split('\n')) {
    const auto m = riga.match(QString::fromUtf8(b).trimmed());
    if (!m.hasMatch()) continue;
    VoceMessaggioImap v;
    v.numero = m.captured(1).toInt();
    const QString dati = m.captured(2);
    if (const auto u = uid.match(dati); u.hasMatch()) v.uid = u.captured(1).toLongLong();
    if (const auto f = flag.match(dati); f.hasMatch())
      v.flag = f.captured(1).split(u' ', Qt::SkipEmptyParts);
    // A server may also send FETCH lines of its own accord to tell of changed flags; without a UID
    // they are left out.
    if (v.uid > 0) voci << v;
  }
  // The order of the lines in a reply is up to the server.
  std::sort(voci.begin(), voci.end(),
            [](const VoceMessaggioImap& a, const VoceMessaggioImap& b) { return a.numero < b.numero; });
  return true;
}

// Curl fetches the whole text with BODY[], which in IMAP also sets \Seen on the message;
// ImpostaFlag can put back the flags read earlier by LeggiElenco.
bool ClientImap::LeggiMessaggio(qint64 uid, QByteArray& mime) {
  return Esegui(cartellaCorrente_, ";UID=" + QByteArray::number(uid), QByteArray(), mime,
                QStringLiteral("messaggio UID %1").arg(uid));
}

// Replaces the whole set of flags, so the list must include those to keep; an empty list clears
// them. \Recent is left out because only the server may set it. UID 42 with \Seen and \Recent
// sends UID STORE 42 FLAGS.SILENT (\Seen), where SILENT asks the server not to send the new flags
// back.
bool ClientImap::ImpostaFlag(qint64 uid, const QStringList& flag) {
  QStringList daScrivere;
  for (const QString& f : flag)
    if (f.compare(QStringLiteral("\\Recent"), Qt::CaseInsensitive) != 0) daScrivere << f;
  QByteArray r;
  return Esegui(cartellaCorrente_, QByteArray(),
                "UID STORE " + QByteArray::number(uid) + " FLAGS.SILENT (" +
                    daScrivere.join(u' ').toUtf8() + ')',
                r, QStringLiteral("stato del messaggio UID %1").arg(uid));
}

}  // namespace qo::platform
