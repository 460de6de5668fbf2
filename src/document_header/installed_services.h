#pragma once

// Routines of the floors above the header editor that it calls while the person edits a
// header: of the rows editor, the caption that shows whether the document changed, the party's
// returnables balance as the document's returnables text and the instalments recomputed from
// the party's payment terms; of the cancellation of documents, the number chooser's
// "Cancella Aggiornamenti". Those floors include the header editor, so the shell installs them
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
  // The cancellation window of an invoice or of a delivery note (CancellaFattura,
  // CancellaDdt) opened on a document, in full or postings-only mode.
  std::function<void(int tipo, bool soloAggiornamenti, bool preimpostato, int numero, int anno,
                     int serie)>
      CancellaFattura;
  std::function<void(int tipo, bool soloAggiornamenti, bool preimpostato, int numero, int anno,
                     int serie)>
      CancellaDdt;
};

// The installed services; every member is callable.
ServiziDettaglioPerTestata& ServiziDettaglioTestata();
// Every service back to its default body (AzzeraStatoTestataDocumento calls it).
void AzzeraServiziDettaglioTestata();

}  // namespace qo
