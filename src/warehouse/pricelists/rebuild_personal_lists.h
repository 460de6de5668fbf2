#pragma once

// Bringing the customers' personalised price lists up to date from the sales documents
// already stored: every document of one type and series over a range of years is applied to
// its customer's list as saving it would have, optionally after deleting every list.

#include <QString>

#include <cstdint>
#include <functional>
#include <set>

namespace qo {

struct Documento;

struct OpzioniRicostruzioneListini {
  int Tipo = 1;   // 1 invoices, 2 delivery notes, 3 customer orders, 4 quotes
  int Serie = 0;  // numbering series 0..11
  int DaAnno = 0;
  int AAnno = 0;
  bool Azzera = false;  // delete every list first
  QString NomeTipo;     // the type's name, for the log line
};

enum class EsitoRicostruzioneListini {
  Nulla,          // the type keeps no lists, or the years are in the wrong order
  NessunCliente,  // lists only for customers that have one, and none has
  Completata,
  Incompleta,  // some document could not be applied (a list not written, a lock refused)
};

// Whether the document is applied in a run: read whole (a number without a stored document is
// passed over), its customer among those with a list unless every customer counts, printed
// when the type updates lists only at printing, and not a credit note.
bool DocumentoPerListini(const Documento& doc, bool tuttiIClienti,
                         const std::set<std::int32_t>& clienti, bool soloStampati);

// Applies the rows of the document to the customer's list at the document's date: modo 1 only
// when the customer has a list, 2 always. False when the list could not be locked or written.
bool ApplicaDocumentoAListino(const Documento& doc, int modo);

// The run. Loads the parameters of the type and series (they stay loaded). progresso, when
// given, is told the position and the end of each year's walk. Shows the messages of the run
// ("Non vi sono ...", the end message or the failure) and writes the log line.
EsitoRicostruzioneListini AggiornaListiniDaDocumenti(
    const OpzioniRicostruzioneListini& o, const std::function<void(int, int)>& progresso = {});

}  // namespace qo
