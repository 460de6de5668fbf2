/*
 * Sends a mail over SMTP with libcurl and turns the result into an EsitoInvioMail.
 * InviaMessaggioSmtp composes the MIME text and gathers the envelope, then hands both to
 * InviaMimeSmtp, which checks them, sets up one curl handle and runs the transfer. During the
 * transfer libcurl pulls the message through LeggiDati and reports the dialogue to OsservaSmtp,
 * which notes the last reply and the first refused command. On failure the curl code and those
 * notes together choose the ErroreMail. The default CA path is shared by the whole process and
 * read at each send.
 */
#include "platform/mail/smtp_client.h"

#include <QStringList>

#include <curl/curl.h>

#include <cstring>

namespace qo::platform {

namespace {

QString fileCaMail;

// Reading position in the MIME text. It only points to the bytes, so they must outlive the
// transfer.
struct Lettura {
  const QByteArray* dati;
  qsizetype posizione = 0;
};

// Copies the next piece, at most dimensione * quanti bytes, and moves the position on. With 100000
// bytes to send and room for 65536, the calls return 65536, then 34464, then 0, which tells
// libcurl that the data has ended.
size_t LeggiDati(char* buffer, size_t dimensione, size_t quanti, void* utente) {
  auto* l = static_cast<Lettura*>(utente);
  const qsizetype resto = l->dati->size() - l->posizione;
  const qsizetype n = qMin<qsizetype>(resto, qsizetype(dimensione * quanti));
  if (n > 0) std::memcpy(buffer, l->dati->constData() + l->posizione, size_t(n));
  l->posizione += n;
  return size_t(n);
}

// The dialogue with the server, kept to tell which command a failure answered. The
// authentication exchange is never kept.
struct DialogoSmtp {
  QString ultimoComando;
  QString ultimaRisposta;
  QString comandoRifiutato;  // the first command the server answered with 4xx or 5xx
  QString rispostaRifiuto;
  QString trascrizione;
};

int OsservaSmtp(CURL*, curl_infotype tipo, char* dati, size_t n, void* utente) {
  auto* d = static_cast<DialogoSmtp*>(utente);
  // Only the protocol lines matter here; message data, TLS records and libcurl's own remarks are
  // left out.
  if (tipo != CURLINFO_HEADER_OUT && tipo != CURLINFO_HEADER_IN) return 0;
  QString riga = QString::fromUtf8(dati, qsizetype(n)).trimmed();
  if (tipo == CURLINFO_HEADER_OUT) {
    // Credentials must not reach the kept lines: "AUTH PLAIN xyz" becomes "AUTH PLAIN ...", and a
    // line that starts with none of the listed commands becomes "...".
    const QString maiuscolo = riga.left(10).toUpper();
    if (maiuscolo.startsWith(u"AUTH"))
      riga = riga.section(u' ', 0, 1) + QStringLiteral(" ...");
    else if (!maiuscolo.startsWith(u"EHLO") && !maiuscolo.startsWith(u"HELO") &&
             !maiuscolo.startsWith(u"MAIL") && !maiuscolo.startsWith(u"RCPT") &&
             !maiuscolo.startsWith(u"DATA") && !maiuscolo.startsWith(u"QUIT") &&
             !maiuscolo.startsWith(u"STARTTLS") && !maiuscolo.startsWith(u"RSET"))
      riga = QStringLiteral("...");  // an answer to an authentication challenge
    d->ultimoComando = riga;
    d->trascrizione += QStringLiteral("> ") + riga + u'\n';
  } else {
    d->ultimaRisposta = riga;
    // Only the first refusal is kept, because later commands such as QUIT get replies of their own
    // and would hide the one that caused the failure. A refusal that comes before any command, as
    // in a 554 greeting, is filed under CONNESSIONE.
    if (d->comandoRifiutato.isEmpty() && (riga.startsWith(u'4') || riga.startsWith(u'5'))) {
      d->comandoRifiutato =
          d->ultimoComando.isEmpty() ? QStringLiteral("CONNESSIONE") : d->ultimoComando;
      d->rispostaRifiuto = riga;
    }
    d->trascrizione += QStringLiteral("< ") + riga + u'\n';
  }
  if (d->trascrizione.size() > 8000) d->trascrizione = d->trascrizione.right(6000);
  return 0;
}

EsitoInvioMail Errore(ErroreMail codice, const QString& messaggio, const QString& dettaglio) {
  EsitoInvioMail e;
  e.errore = codice;
  e.messaggio = messaggio;
  e.dettaglio = dettaglio;
  return e;
}

}  // namespace

QString FileCaMail() {
  return fileCaMail;
}
void ImpostaFileCaMail(const QString& percorso) {
  fileCaMail = percorso;
}
void AzzeraStatoMail() {
  fileCaMail.clear();
}

EsitoInvioMail InviaMessaggioSmtp(const ContoSmtp& conto, const MessaggioMail& messaggio) {
  QString errore;
  const QByteArray mime = ComponiMessaggioMime(messaggio, errore);
  // An empty result is how composing reports failure; errore then holds the reason for the person.
  if (mime.isEmpty()) return Errore(ErroreMail::MessaggioNonValido, errore, QString());
  // The server delivers by the envelope, not by the headers, so the Ccn addresses must be listed
  // here too.
  QStringList destinatari;
  for (const auto* lista : {&messaggio.a, &messaggio.cc, &messaggio.ccn})
    for (const auto& i : *lista) destinatari << i.indirizzo;
  return InviaMimeSmtp(conto, messaggio.mittente.indirizzo, destinatari, mime);
}

EsitoInvioMail InviaMimeSmtp(const ContoSmtp& conto, const QString& mittente,
                             const QStringList& destinatari, const QByteArray& mime) {
  const QString host = conto.host.trimmed();
  // The host goes into a URL, where a slash, an at sign or a space would change its meaning.
  // Colons pass, since IPv6 addresses contain them.
  if (host.isEmpty() || host.contains(u'/') || host.contains(u'@') || host.contains(u' '))
    return Errore(ErroreMail::ServerNonRaggiungibile,
                  QStringLiteral("Il server di posta (SMTP) non è indicato o non è valido"), host);
  // The sender joins the list so that one loop checks every address. The list is therefore never
  // empty, and missing recipients need the separate test on destinatari below. These checks come
  // before the handle exists, so their returns have nothing to release.
  QStringList indirizzi = destinatari;
  indirizzi << mittente;
  for (const QString& a : indirizzi) {
    const QString e = ControllaIndirizzo({QString(), a});
    if (!e.isEmpty()) return Errore(ErroreMail::MessaggioNonValido, e, QString());
  }
  if (destinatari.isEmpty())
    return Errore(ErroreMail::MessaggioNonValido,
                  QStringLiteral("Manca il destinatario della mail"), QString());

  // The first handle initialises the library.
  CURL* c = curl_easy_init();
  if (!c)
    return Errore(ErroreMail::Altro, QStringLiteral("Impossibile preparare l'invio della mail"),
                  QString());

  const QByteArray url =
      QStringLiteral("%1://%2:%3")
          .arg(conto.sicurezza == SicurezzaMail::TlsImplicito ? QStringLiteral("smtps")
                                                              : QStringLiteral("smtp"),
               host.contains(u':') ? u'[' + host + u']' : host)
          .arg(conto.porta)
          .toUtf8();
  const QByteArray da = '<' + mittente.toUtf8() + '>';
  const QByteArray utente = conto.utente.toUtf8(), password = conto.password.toUtf8();
  // The account's own CA file wins over the process-wide one; when both are empty, CURLOPT_CAINFO
  // is left unset and libcurl's default applies.
  const QString caScelto = conto.fileCa.isEmpty() ? fileCaMail : conto.fileCa;
  const QByteArray ca = caScelto.toLocal8Bit();
  // curl_slist_append copies each string, so the temporaries may go, but the handle only refers to
  // the list: it must not be freed before the transfer ends.
  curl_slist* rcpt = nullptr;
  for (const QString& d : destinatari)
    rcpt = curl_slist_append(rcpt, ('<' + d.toUtf8() + '>').constData());

  Lettura lettura{&mime};
  DialogoSmtp dialogo;
  char bufferErrore[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(c, CURLOPT_URL, url.constData());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, bufferErrore);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, da.constData());
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
  curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(mime.size()));
  curl_easy_setopt(c, CURLOPT_READFUNCTION, LeggiDati);
  curl_easy_setopt(c, CURLOPT_READDATA, &lettura);
  // libcurl calls the debug function only in verbose mode; without this line dialogo stays empty
  // and refusals can't be told apart.
  curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, OsservaSmtp);
  curl_easy_setopt(c, CURLOPT_DEBUGDATA, &dialogo);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(conto.secondiConnessione));
  // Gives up when less than one byte per second moves for secondiInattivita seconds. A large
  // message that keeps moving has no overall time limit.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(conto.secondiInattivita));
  if (conto.sicurezza == SicurezzaMail::StartTls)
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
  if (!utente.isEmpty()) {
    curl_easy_setopt(c, CURLOPT_USERNAME, utente.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
  }
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, conto.verificaCertificato ? 1L : 0L);
  // The value 2 requires the certificate to match the host name.
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, conto.verificaCertificato ? 2L : 0L);
  if (!ca.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
  // Each TLSv1_x value sets the lowest version accepted, not the only one.
  long versione = CURL_SSLVERSION_DEFAULT;
  switch (conto.versioneMinima) {
    case VersioneTlsMinima::Predefinita:
      versione = CURL_SSLVERSION_DEFAULT;
      break;
    case VersioneTlsMinima::Tls1_0:
      versione = CURL_SSLVERSION_TLSv1_0;
      break;
    case VersioneTlsMinima::Tls1_1:
      versione = CURL_SSLVERSION_TLSv1_1;
      break;
    case VersioneTlsMinima::Tls1_2:
      versione = CURL_SSLVERSION_TLSv1_2;
      break;
  }
  curl_easy_setopt(c, CURLOPT_SSLVERSION, versione);

  const CURLcode rc = curl_easy_perform(c);
  curl_slist_free_all(rcpt);
  curl_easy_cleanup(c);

  if (rc == CURLE_OK) {
    EsitoInvioMail ok;
    ok.inviato = true;
    ok.dettaglio = dialogo.ultimaRisposta;
    return ok;
  }

  // Gives, for example, "Login denied (67) - 535 ...": libcurl's words, its code, then the
  // server's last reply if there was one.
  const QString dettaglio =
      QStringLiteral("%1 (%2)%3%4")
          .arg(QString::fromUtf8(bufferErrore[0] ? bufferErrore : curl_easy_strerror(rc)))
          .arg(int(rc))
          .arg(dialogo.ultimaRisposta.isEmpty() ? QString() : QStringLiteral(" - "))
          .arg(dialogo.ultimaRisposta);
  const QString server = QStringLiteral(" (") + host + u':' + QString::number(conto.porta) + u')';
  const QString comando = dialogo.comandoRifiutato.left(4).toUpper();
  const bool rispostaErrore = !dialogo.comandoRifiutato.isEmpty();

  switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return Errore(
          ErroreMail::ServerNonRaggiungibile,
          QStringLiteral("Il server di posta %1 non esiste o non è raggiungibile").arg(host),
          dettaglio);
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
      // With a reply already received the server was reachable, so the case goes on to the tests
      // after the switch.
      if (dialogo.ultimaRisposta.isEmpty())
        return Errore(
            ErroreMail::ServerNonRaggiungibile,
            QStringLiteral("Il server di posta non risponde") + server +
                QStringLiteral(": controllare l'indirizzo del server, la porta e la connessione"),
            dettaglio);
      break;
    case CURLE_PEER_FAILED_VERIFICATION:
#if LIBCURL_VERSION_NUM < 0x073e00
    // From 7.62.0 this name is an alias of CURLE_PEER_FAILED_VERIFICATION, and a second case with
    // the same value would not compile.
    case CURLE_SSL_CACERT:
#endif
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
      return Errore(ErroreMail::CertificatoNonValido,
                    QStringLiteral("Il certificato del server di posta") + server +
                        QStringLiteral(" non è valido o non appartiene a quel server: "
                                       "la mail non è stata inviata per sicurezza"),
                    dettaglio);
    case CURLE_USE_SSL_FAILED:
      return Errore(ErroreMail::TlsNonDisponibile,
                    QStringLiteral("Il server di posta") + server +
                        QStringLiteral(" non offre la connessione protetta (STARTTLS)"),
                    dettaglio);
    case CURLE_SSL_CONNECT_ERROR:
      return Errore(
          ErroreMail::CertificatoNonValido,
          QStringLiteral("Impossibile stabilire la connessione protetta con il server di posta") +
              server + QStringLiteral(": controllare porta e tipo di protezione (SSL/TLS)"),
          dettaglio);
    // Needed beside the AUTH test below: in a login of several steps the refused line may be
    // "...", not AUTH.
    case CURLE_LOGIN_DENIED:
      return Errore(
          ErroreMail::AutenticazioneFallita,
          QStringLiteral("Nome utente o password della mail non accettati dal server") + server,
          dettaglio);
    default:
      break;
  }
  if (comando == u"AUTH" && rispostaErrore)
    return Errore(
        ErroreMail::AutenticazioneFallita,
        QStringLiteral("Nome utente o password della mail non accettati dal server") + server,
        dettaglio);
  if (comando == u"RCPT" && rispostaErrore) {
    const QString chi = dialogo.comandoRifiutato.section(u'<', 1).section(u'>', 0, 0);
    return Errore(ErroreMail::DestinatarioRifiutato,
                  QStringLiteral("Il server di posta ha rifiutato il destinatario %1: "
                                 "la mail non è stata inviata")
                      .arg(chi),
                  dettaglio);
  }
  if (comando == u"MAIL" && rispostaErrore)
    return Errore(ErroreMail::MittenteRifiutato,
                  QStringLiteral("Il server di posta ha rifiutato il mittente %1: "
                                 "la mail non è stata inviata")
                      .arg(mittente),
                  dettaglio);
  // A broken connection counts as an interruption only if nothing was refused before; otherwise
  // the refusal explains more and is reported below.
  if (rc == CURLE_SEND_ERROR || rc == CURLE_RECV_ERROR || rc == CURLE_GOT_NOTHING ||
      rc == CURLE_OPERATION_TIMEDOUT || rc == CURLE_PARTIAL_FILE ||
      rc == CURLE_WEIRD_SERVER_REPLY ||
      (rc == CURLE_COULDNT_CONNECT && !dialogo.ultimaRisposta.isEmpty()))
    if (!rispostaErrore)
      return Errore(ErroreMail::ConnessioneInterrotta,
                    QStringLiteral("La connessione con il server di posta") + server +
                        QStringLiteral(" si è interrotta prima della conferma: "
                                       "la mail non risulta inviata"),
                    dettaglio);
  // Takes the refusals not matched above, such as those of DATA, of the message itself or of the
  // connection.
  if (rispostaErrore)
    return Errore(ErroreMail::MessaggioRifiutato,
                  QStringLiteral("Il server di posta ha rifiutato il messaggio: %1")
                      .arg(dialogo.rispostaRifiuto),
                  dettaglio);
  return Errore(ErroreMail::Altro,
                QStringLiteral("Errore nell'invio della mail") + server + QStringLiteral(": ") +
                    QString::fromUtf8(curl_easy_strerror(rc)),
                dettaglio);
}

}  // namespace qo::platform
