#pragma once

// Routines of the folders above receivables that the statement-of-account window calls: a
// stored document shown in the document editor and the rows of stored documents laid out as
// the rows editor shows them (the rows editor). Receivables cannot include those folders, so
// the shell installs them at start (InstallaServiziSuperioriArchivi). A service that is not
// installed says so and gives the least result.
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

namespace qo::platform {
class Griglia;
}  // namespace qo::platform

namespace qo {

struct ServiziFinestraEstrattoConto {
  // GestioneDocumento in viewing mode on a stored document (type, year, series, number), the
  // caller's current document put back afterwards: the statement window's "Visualizza doc.".
  std::function<void(int tipo, int anno, int serie, int numero)> VisualizzaDocumentoEC;
  // The rows of stored documents of a type shown read-only in a grid (the line editor's row
  // display, with each row's document number and year when conNumeri): the statement window's
  // "Dettagli Doc.". Each document is {year, series, number}; a document whose party is not
  // codice (when codice is above 0) or that cannot be read is left out. The number of
  // documents shown; the caller's current document is put back afterwards.
  std::function<int(platform::Griglia& griglia, int tipo, const QList<QList<int>>& documenti,
                    std::int32_t codice, bool conNumeri)>
      MostraRigheDocumentiEC;
};

// The installed services; every member is callable.
ServiziFinestraEstrattoConto& ServiziEstrattoConto();
// Every service back to its default body (AzzeraStatoScadenze calls it).
void AzzeraServiziEstrattoConto();

}  // namespace qo
