/*
 * Uploads local files to an FTP server with a single libcurl handle kept between calls. Connetti
 * discards the old handle, sets the options shared by the transfers and logs in; Carica then adds
 * the address and the file for one upload and takes the file off again. Requests run through
 * Esegui, which leaves their outcome in errore, and Carica works only after a Connetti that
 * succeeded.
 */
#include "platform/ftp_upload.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>

namespace qo::platform {

namespace {

// libcurl takes 0 as the end of the data, so a read error needs its own code to abort the upload
// instead of ending it early.
size_t FtpLeggiFile(char* buffer, size_t dimensione, size_t quanti, void* utente) {
  auto* file = static_cast<QFile*>(utente);
  const qint64 letti = file->read(buffer, qint64(dimensione * quanti));
  if (letti < 0) return CURL_READFUNC_ABORT;
  return size_t(letti);
}

// Reports all bytes as taken, because libcurl treats a smaller count as a write error.
size_t FtpScartaDati(char*, size_t dimensione, size_t quanti, void*) {
  return dimensione * quanti;
}

// The host as typed, without a scheme or a trailing "/" the person may have added.
QString FtpHostPulito(QString host) {
  host = host.trimmed();
  // Six characters are the length of the scheme; a host of nothing else ends up empty and is
  // refused by Connetti.
  if (host.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive)) host = host.mid(6);
  while (host.endsWith(u'/')) host.chop(1);
  return host;
}

}  // namespace

struct SessioneFtp::Stato {
  CURL* curl = nullptr;
  QByteArray base;  // "ftp://host:port/"
  QByteArray utente;
  QByteArray password;
  // libcurl writes here through the pointer given in Connetti, so the buffer must live as long as
  // the handle.
  char bufferErrore[CURL_ERROR_SIZE] = {0};
  bool connesso = false;
  QString errore;

  // errore is kept, so the reason for a failed login can still be read after the handle is gone.
  void Chiudi() {
    if (curl) curl_easy_cleanup(curl);
    curl = nullptr;
    connesso = false;
  }

  // Runs the request set on the handle; the failure text names what was being done.
  bool Esegui(const QString& cosa) {
    // Emptied first so an old message cannot pass for the new one; when libcurl leaves it empty,
    // the general text for the code is used.
    bufferErrore[0] = 0;
    const CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_OK) {
      errore.clear();
      return true;
    }
    errore = cosa + QStringLiteral(": ") +
             QString::fromUtf8(bufferErrore[0] ? bufferErrore : curl_easy_strerror(rc));
    return false;
  }
};

SessioneFtp::SessioneFtp() : s_(std::make_unique<Stato>()) {}

SessioneFtp::~SessioneFtp() {
  s_->Chiudi();
}

bool SessioneFtp::Connetti(const AccessoFtp& accesso) {
  s_->Chiudi();
  const QString host = FtpHostPulito(accesso.host);
  if (host.isEmpty()) {
    s_->errore = QStringLiteral("Host FTP non indicato");
    return false;
  }
  s_->curl = curl_easy_init();
  if (!s_->curl) {
    s_->errore = QStringLiteral("Impossibile avviare il client FTP");
    return false;
  }
  const int porta = accesso.porta > 0 ? accesso.porta : 21;
  // The characters ":[]" stay unencoded so that an IPv6 address in brackets keeps its form.
  s_->base =
      "ftp://" + QUrl::toPercentEncoding(host, ":[]") + ':' + QByteArray::number(porta) + '/';
  s_->utente = accesso.utente.isEmpty() ? QByteArray("anonymous") : accesso.utente.toUtf8();
  s_->password = accesso.password.toUtf8();
  CURL* c = s_->curl;
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, s_->bufferErrore);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(c, CURLOPT_USERNAME, s_->utente.constData());
  curl_easy_setopt(c, CURLOPT_PASSWORD, s_->password.constData());
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(accesso.secondiConnessione));
  // Fewer than 1 byte a second for secondiInattivita seconds ends the transfer.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(accesso.secondiInattivita));
  curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);  // binary
  curl_easy_setopt(c, CURLOPT_FTP_USE_EPSV, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, FtpScartaDati);
  // Log in and stop there: no listing, no transfer.
  curl_easy_setopt(c, CURLOPT_URL, s_->base.constData());
  curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
  if (!s_->Esegui(QStringLiteral("Connessione FTP a ") + host)) {
    s_->Chiudi();
    return false;
  }
  curl_easy_setopt(c, CURLOPT_NOBODY, 0L);
  s_->connesso = true;
  return true;
}

bool SessioneFtp::Connesso() const {
  return s_->connesso;
}

bool SessioneFtp::Carica(const QString& fileLocale, const QString& nomeRemoto) {
  if (!s_->connesso) {
    s_->errore = QStringLiteral("Client FTP non connesso");
    return false;
  }
  QFile file(fileLocale);
  if (!file.open(QIODevice::ReadOnly)) {
    s_->errore = QStringLiteral("Impossibile leggere il file ") + fileLocale;
    return false;
  }
  QString remoto = nomeRemoto.trimmed();
  while (remoto.startsWith(u'/')) remoto.remove(0, 1);
  if (remoto.isEmpty()) {
    s_->errore = QStringLiteral("Nome del file sul server non indicato");
    return false;
  }
  // Encoded except for "/", so "foto estate/a.jpg" goes out as "foto%20estate/a.jpg".
  const QByteArray url = s_->base + QUrl::toPercentEncoding(remoto, "/");
  CURL* c = s_->curl;
  curl_easy_setopt(c, CURLOPT_URL, url.constData());
  curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(c, CURLOPT_READFUNCTION, FtpLeggiFile);
  curl_easy_setopt(c, CURLOPT_READDATA, &file);
  curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
  const bool ok = s_->Esegui(QStringLiteral("Caricamento FTP di ") + remoto);
  // The handle outlives this call but file does not, so its pointer must not remain set.
  curl_easy_setopt(c, CURLOPT_UPLOAD, 0L);
  curl_easy_setopt(c, CURLOPT_READDATA, nullptr);
  if (ok) {
    // The server must hold every byte sent.
    curl_off_t inviati = 0;
    curl_easy_getinfo(c, CURLINFO_SIZE_UPLOAD_T, &inviati);
    if (inviati != curl_off_t(file.size())) {
      s_->errore = QStringLiteral("Caricamento FTP di ") + remoto + QStringLiteral(" incompleto");
      return false;
    }
  }
  return ok;
}

void SessioneFtp::Disconnetti() {
  s_->Chiudi();
}

QString SessioneFtp::Errore() const {
  return s_->errore;
}

}  // namespace qo::platform
