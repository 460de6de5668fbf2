#pragma once

// Routines of the rows editor that the header editor calls while the person edits a header:
// the caption that shows whether the document changed, the party's returnables balance as the
// document's returnables text, and the instalments recomputed from the party's payment terms.
// The rows editor stands above the header editor (it includes it), so the shell installs them
// at start (InstallaServiziDocumenti). A service that is not installed says so and does the
// least.

#include <QString>

#include <functional>

namespace qo {

struct ServiziDettaglioPerTestata {
  // AggiornaTitoloDettaglio: the rows editor's caption shows whether the document changed.
  std::function<void()> AggiornaTitoloDettaglio;
  // ConvertiRimanenzeVuoti: the party's returnables balance ("|" pairs of code and quantity)
  // as the document's returnables text.
  std::function<QString(const QString& saldo)> ConvertiRimanenzeVuoti;
  // RicalcolaScadenzeDaAnagrafica: the due dates recomputed from the party's payment terms.
  std::function<void()> RicalcolaScadenzeDaAnagrafica;
};

// The installed services; every member is callable.
ServiziDettaglioPerTestata& ServiziDettaglioTestata();
// Every service back to its default body (AzzeraStatoTestataDocumento calls it).
void AzzeraServiziDettaglioTestata();

}  // namespace qo
