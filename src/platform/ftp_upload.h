#pragma once

// Uploading files to a web site by FTP through libcurl: one session that logs in once and
// keeps its connection for every file (binary transfers, passive mode, no proxy). Failures
// come back as a text in Italian with the library's words, never as an exception.

#include <QString>

#include <memory>

namespace qo::platform {

struct AccessoFtp {
  QString host;
  int porta = 21;  // 0 or below: 21
  QString utente;  // empty: anonymous
  QString password;
  int secondiConnessione = 20;  // time allowed to connect
  int secondiInattivita = 60;   // a transfer that stalls this long is given up
};

class SessioneFtp {
 public:
  SessioneFtp();
  ~SessioneFtp();
  SessioneFtp(const SessioneFtp&) = delete;
  SessioneFtp& operator=(const SessioneFtp&) = delete;

  // Connects and logs in; false when the server cannot be reached or refuses the login.
  bool Connetti(const AccessoFtp& accesso);
  bool Connesso() const;
  // Uploads the local file under the remote name (a path relative to the login folder, "/"
  // between folders; the folders must exist). False when the file cannot be read or the
  // server refuses or breaks the transfer; the remote file is then not trusted to be whole.
  bool Carica(const QString& fileLocale, const QString& nomeRemoto);
  void Disconnetti();
  // The last failure, for the person and the log; empty after a success.
  QString Errore() const;

 private:
  struct Stato;
  std::unique_ptr<Stato> s_;
};

}  // namespace qo::platform
