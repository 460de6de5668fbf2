/*
 * Gives the rest of the program its entries to label printing and the table of services that the
 * labels call. Both entries forward to the label window's routines; the one for a document passes
 * the document itself and fixes the flags that do not apply to it.
 */
#include "printing/labels/label_layout.h"
#include "printing/labels/label_print.h"
#include "printing/labels/label_services.h"
#include "printing/labels/label_values.h"
#include "printing/labels/label_window.h"
#include "printing/registry_printing.h"

namespace qo {

ServiziSuperioriEtichette& ServiziEtichette() {
  static ServiziSuperioriEtichette servizi;
  return servizi;
}

// Brings layout, print state, code cache, copy editing and row notes back to their start. The
// service table is replaced by an empty one, so services must be installed again afterwards.
void AzzeraStatoStampaEtichette() {
  AzzeraParametriEtichette();
  AzzeraStatoEtichette();
  AzzeraCacheCodiciEtichette();
  ModificaCopieEtichette = false;
  AppuntiRigaEtichette.clear();
  ServiziEtichette() = ServiziSuperioriEtichette{};
}

void StampaEtichette(RecArchivio* archivio, bool stampa, bool chiediPrima, bool documento,
                     bool schedaTestata, bool singolo, bool controllaArchivio) {
  ApriStampaEtichette(archivio, stampa, chiediPrima, documento, schedaTestata, singolo,
                      controllaArchivio, QString());
}

void StampaEtichetteDocumento(RecArchivio* archivio, Documento& documento, bool stampa,
                              bool chiediPrima, bool controllaArchivio) {
  ApriStampaEtichetteDi(archivio, stampa, chiediPrima, true, &documento, false, false,
                        controllaArchivio, QString());
}

}  // namespace qo
