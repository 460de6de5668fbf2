#pragma once

// The due-date register of receivables, which the VAT registers window opens: receivables stand
// above the cash journal (they post into it), so the shell installs it at start
// (InstallaServiziSuperioriArchivi). Not installed, it says so.

#include <functional>

namespace qo {

struct ServiziSuperioriPrimaNota {
  // ApriScadenzario: the due-date register window (register, kind, mode).
  std::function<void(int registro, int tipo, int modo)> ApriScadenzario;
};

// The installed services; every member is callable.
ServiziSuperioriPrimaNota& ServiziPrimaNota();
// Every service back to its default body (AzzeraStatoPrimaNota calls it).
void AzzeraServiziPrimaNota();

}  // namespace qo
