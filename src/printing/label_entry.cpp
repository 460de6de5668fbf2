#include "printing/labels/label_layout.h"
#include "printing/labels/label_print.h"
#include "printing/labels/label_services.h"
#include "printing/labels/label_values.h"
#include "printing/labels/label_window.h"
#include "printing/registry_printing.h"

namespace qo {

void AzzeraStatoStampaEtichette() {
  AzzeraParametriEtichette();
  AzzeraStatoEtichette();
  AzzeraCacheCodiciEtichette();
  ModificaCopieEtichette = false;
  AppuntiRigaEtichette.clear();
}

void StampaEtichette(RecArchivio* archivio, bool stampa, bool chiediPrima, Documento* documento,
                     bool schedaTestata, bool singolo, bool controllaArchivio) {
  ApriStampaEtichette(archivio, stampa, chiediPrima, documento, schedaTestata, singolo,
                      controllaArchivio, QString());
}

}  // namespace qo
