#pragma once

// Calling an address of a web site (an HTTP or HTTPS GET), as a browser opening it would:
// the call counts as handed over once the server accepted the connection and the request;
// the page itself is not waited for beyond a few seconds and its content is dropped.

#include <QString>

namespace qo::platform {

// False, with the reason in errore, when the address is not a valid http or https address or
// the server cannot be reached.
bool ApriIndirizzoWeb(const QString& indirizzo, QString& errore, int secondiAttesa = 10);

}  // namespace qo::platform
