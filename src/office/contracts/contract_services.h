#pragma once

// Routines of the document editor that the contracts window calls: the current-document
// context (saved when the window opens and restored when it closes, the document type set to
// the quotes' while it is open) and the current document's header, which the print modules of
// the contract read. The office cannot include the editor, so the shell installs them at start
// (InstallaServiziContratti). A service that is not installed runs the window without the
// current document: the body runs as it is and the header is a header of its own.

#include <functional>

namespace qo {

struct Rec_TestFatt2v;

struct ServiziSuperioriContratti {
  // Runs corpo with the current-document context saved (SalvaContestoDocAus), the current
  // document type set to 4 and the header emptied (AzzeraTestataDoc); restores the context
  // (RipristinaContestoDocAus) afterwards.
  std::function<void(const std::function<void()>& corpo)> ConContestoContratto;
  // AzzeraTestataDoc: empties the current document's header and key.
  std::function<void()> AzzeraTestataDocumento;
  // The current document's header (TestataDocAttiva), written before a page is printed.
  std::function<Rec_TestFatt2v&()> TestataDocumento;
};

// The installed services; every member is callable.
ServiziSuperioriContratti& ServiziContratti();
// Every service back to its default body (AzzeraStatoContratti calls it).
void AzzeraServiziContratti();

}  // namespace qo
