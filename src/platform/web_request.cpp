#include "platform/web_request.h"

#include <curl/curl.h>

namespace qo::platform {

namespace {

size_t WebScartaPagina(char*, size_t dimensione, size_t quanti, void*) {
  return dimensione * quanti;
}

struct WebPaginaLetta {
  QByteArray* pagina = nullptr;
  qint64 limite = 0;
  bool oltre = false;
};

size_t WebAccodaPagina(char* dati, size_t dimensione, size_t quanti, void* utente) {
  auto* letta = static_cast<WebPaginaLetta*>(utente);
  const size_t n = dimensione * quanti;
  if (letta->pagina->size() + qint64(n) > letta->limite) {
    letta->oltre = true;
    return 0;  // ends the transfer with an error
  }
  letta->pagina->append(dati, qsizetype(n));
  return n;
}

// An http or https address with a host.
bool WebIndirizzoValido(const QByteArray& url) {
  CURLU* u = curl_url();
  const bool valido = u && curl_url_set(u, CURLUPART_URL, url.constData(), 0) == CURLUE_OK;
  char* schema = nullptr;
  char* host = nullptr;
  bool webOk = false;
  if (valido && curl_url_get(u, CURLUPART_SCHEME, &schema, 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
    const QByteArray s = QByteArray(schema).toLower();
    webOk = (s == "http" || s == "https") && host && host[0];
  }
  curl_free(schema);
  curl_free(host);
  curl_url_cleanup(u);
  return webOk;
}

// The options both requests share: http or https only (also after a redirect, at most five),
// the error text into bufferErrore, and the wait for the connection and the whole request.
void WebImpostaRichiesta(CURL* c, const QByteArray& url, char* bufferErrore, int secondiAttesa) {
  curl_easy_setopt(c, CURLOPT_URL, url.constData());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, bufferErrore);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(secondiAttesa));
  curl_easy_setopt(c, CURLOPT_TIMEOUT, long(secondiAttesa));
}

// What one request brought back: curl's result, the HTTP status, when the request went out,
// and curl's own error text.
struct RispostaWeb {
  CURLcode rc = CURLE_OK;
  long stato = 0;
  curl_off_t inizioRichiesta = 0;
  char bufferErrore[CURL_ERROR_SIZE] = {0};

  bool Riuscita() const { return rc == CURLE_OK && stato < 400; }
  // The reason of a failed request: the HTTP code the site answered with, or curl's error.
  QString Errore() const {
    if (rc == CURLE_OK)
      return QStringLiteral("il sito ha risposto con il codice HTTP %1").arg(stato);
    return QString::fromUtf8(bufferErrore[0] ? bufferErrore : curl_easy_strerror(rc));
  }
};

// Runs one GET of indirizzo with the options of WebImpostaRichiesta, handing the page to
// ricevi (with dati). False, with the reason in errore, when the address is not an http or
// https one or the request cannot be started; otherwise true, with the outcome in risposta.
bool EseguiRichiestaWeb(const QString& indirizzo, int secondiAttesa, curl_write_callback ricevi,
                        void* dati, RispostaWeb& risposta, QString& errore) {
  const QByteArray url = indirizzo.trimmed().toUtf8();
  if (!WebIndirizzoValido(url)) {
    errore = QStringLiteral("Indirizzo web non valido");
    return false;
  }
  CURL* c = curl_easy_init();
  if (!c) {
    errore = QStringLiteral("Impossibile avviare la richiesta web");
    return false;
  }
  WebImpostaRichiesta(c, url, risposta.bufferErrore, secondiAttesa);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, ricevi);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, dati);
  risposta.rc = curl_easy_perform(c);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &risposta.stato);
  curl_easy_getinfo(c, CURLINFO_PRETRANSFER_TIME_T, &risposta.inizioRichiesta);
  curl_easy_cleanup(c);
  return true;
}

}  // namespace

bool LeggiPaginaWeb(const QString& indirizzo, QByteArray& pagina, QString& errore,
                    int secondiAttesa, qint64 limite) {
  errore.clear();
  pagina.clear();
  WebPaginaLetta letta{&pagina, limite, false};
  RispostaWeb risposta;
  if (!EseguiRichiestaWeb(indirizzo, secondiAttesa, WebAccodaPagina, &letta, risposta, errore))
    return false;
  if (risposta.Riuscita()) return true;
  pagina.clear();
  errore = letta.oltre ? QStringLiteral("la pagina supera %1 byte").arg(limite) : risposta.Errore();
  return false;
}

bool ApriIndirizzoWeb(const QString& indirizzo, QString& errore, int secondiAttesa) {
  errore.clear();
  RispostaWeb risposta;
  if (!EseguiRichiestaWeb(indirizzo, secondiAttesa, WebScartaPagina, nullptr, risposta, errore))
    return false;
  if (risposta.Riuscita()) return true;
  // A page that takes longer than the wait was still asked for: the site runs the command
  // whether or not its answer is read.
  if (risposta.rc == CURLE_OPERATION_TIMEDOUT && risposta.inizioRichiesta > 0 &&
      risposta.stato == 0)
    return true;
  errore = risposta.Errore();
  return false;
}

}  // namespace qo::platform
