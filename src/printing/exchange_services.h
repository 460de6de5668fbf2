#pragma once

// The data-exchange routines that the document output and the print engine call: the
// retail-chain EDI messages, the customisable FILCONAD layouts and their list, the EDI sender
// data. They live in the data-exchange folder, above printing and the document output: the
// shell installs them at start (InstallaServiziScambioDati). A service not installed says so
// and gives nothing.

#include <QString>

#include <functional>

namespace qo {

struct Documento;

struct ServiziScambioDatiDocumenti {
  // The document written as a retail EDI message (0 INVOIC, 1 DESADV, 2 ORDERS); silent
  // without the information window; false when the batch must stop.
  std::function<bool(const Documento& doc, bool silenzioso, int tipoMessaggio)> EsportaDocumentoEdi;
  // The invoice as an EDI message for the supplier code given, with its window.
  std::function<bool(const Documento& doc, const QString& codiceFornitore)> EsportaFatturaEuritmo;
  // The document written with the customisable FILCONAD layout of type tipo (101 on).
  std::function<bool(const Documento& doc, const QString& parteNome, const QString& codiceFornitore,
                     const QString& codiceCooperativa, bool silenzioso, int tipo)>
      EsportaFilconadTracciato;
  // The list window "Lista tracciati record FILCONAD personalizzabili" of a type and series.
  std::function<void(int tipoDocumento, int bollettario)> ApriTracciatiFilconad;
  // The window of the EDI sender data.
  std::function<void()> ApriDatiMittenteEdi;
};

ServiziScambioDatiDocumenti& ServiziScambioDati();
// Every service back to its default body.
void AzzeraServiziScambioDati();

}  // namespace qo
