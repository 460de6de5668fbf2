#pragma once

// Routines above the administration subsystem that the data-copy windows (export and
// restore, the folder for the assistance) call: the current document's year and the saving
// of the current-document context around a copy. The shell installs them at start; a service
// not installed gives the least result (the working year; the body run as it is).

#include <functional>

namespace qo {

struct ServiziSuperioriCopiaDati {
  // The year of the current document (AnnoDocAttivo).
  std::function<int()> AnnoDocumentoAttivo;
  // Runs corpo with the current-document context saved and put back afterwards
  // (SalvaContestoDoc, RipristinaContestoDoc).
  std::function<void(const std::function<void()>& corpo)> ConContestoDocumento;
  // The product whose data a restore reads (TipoProdotto): 4 this program, 1, 3 or 5 the
  // sibling products of the main window's "Importa da ..." entries.
  std::function<int()> ProdottoAttivo;
};

// The installed services; every member is callable.
ServiziSuperioriCopiaDati& ServiziCopiaDati();
// Every service back to its default body.
void AzzeraServiziCopiaDati();

}  // namespace qo
