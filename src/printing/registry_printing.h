#pragma once

// What the registries print: the listing of chosen elements, their labels and their print
// modules.

#include <QString>

namespace qo {

struct Documento;
struct RecArchivio;

// The listing of the elements the person chooses ("da stampare"); tipo 0 the plain listing.
void StampaAnagraficaSelezionati(RecArchivio* archivio, int tipo);
// The label window: stampa opens it to print (else to edit the layout), chiediPrima lets the
// person choose the elements first, documento and schedaTestata for the rows of a document,
// singolo for the current element alone, controllaArchivio checks that the archive exists.
void StampaEtichette(RecArchivio* archivio, bool stampa, bool chiediPrima, bool documento,
                     bool schedaTestata, bool singolo, bool controllaArchivio);
// The label window for the rows of a document the caller holds (the retail sale's own rows),
// as StampaEtichette with documento set.
void StampaEtichetteDocumento(RecArchivio* archivio, Documento& documento, bool stampa,
                              bool chiediPrima, bool controllaArchivio);
// With applica, keeps chosen only the chosen articles under their minimum stock (field 12
// above the available quantity 68 when committed quantities are kept, else the current
// quantity 22); false, with a message, when the fields are missing or none is left. True at
// once without applica.
bool FiltraSottoscorta(RecArchivio* archivio, bool applica);
// The print-module window; with stampa and chiediSelezione the elements are chosen first.
void StampaModuloArchivio(RecArchivio* archivio, bool stampa, bool chiediSelezione);

}  // namespace qo
