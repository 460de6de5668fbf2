#pragma once

// Calling an address of a web site (an HTTP or HTTPS GET), as a browser opening it would:
// the call counts as handed over once the server accepted the connection and the request;
// the page itself is not waited for beyond a few seconds and its content is dropped.

#include <QByteArray>
#include <QString>

namespace qo::platform {

// False, with the reason in errore, when the address is not a valid http or https address or
// the server cannot be reached.
bool ApriIndirizzoWeb(const QString& indirizzo, QString& errore, int secondiAttesa = 10);

// Reads the page of an http or https address (a GET; redirects followed, certificates
// checked) into pagina, at most limite bytes. False, with the reason in errore, when the
// address is not valid, the server cannot be reached, answers with an HTTP error code, or the
// page is longer than the limit.
bool LeggiPaginaWeb(const QString& indirizzo, QByteArray& pagina, QString& errore,
                    int secondiAttesa = 10, qint64 limite = 1024 * 1024);

}  // namespace qo::platform
