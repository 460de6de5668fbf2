#pragma once

// Routines of the subsystems above the registries that the registries' windows call: the
// registries cannot include those subsystems, so the shell installs their routines at start
// (InstallaServiziVicini). A service that is not installed keeps its default body, which marks
// it as not built.

#include <QString>

#include <functional>

namespace qo {

struct ServiziSuperioriArchivi {
  // TabellaPrezzi (line editor): the price table by quantity numero of an article (code and
  // description for its caption), shown with the kind of the price table's entry point (1 lets
  // the person choose a table with "Seleziona"); the number of the table chosen, else numero.
  std::function<int(int numero, const QString& codice, const QString& descrizione, int tipo)>
      TabellaPrezzi;
};

// The installed services; every member is callable (a not-built service logs itself).
ServiziSuperioriArchivi& ServiziSuperiori();
// Every service back to its default body (AzzeraStatoArchivi calls it).
void AzzeraServiziSuperiori();

}  // namespace qo
