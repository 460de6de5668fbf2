#pragma once

// What the line editor's subsystem offers the record editor, which reaches it through the
// registries' installed services (registry/windows/record_panel_services.h and
// registry/windows/record_editor_services.h): the production-lot
// window, the quantity summary of an article, the returnables table of a customer or supplier
// and the prima-nota accounts of a supplier. Each returns its results to the caller.

#include "registry/windows/record_panel_services.h"

#include <QString>

#include <array>

namespace qo {

struct RecArchivio;

// The lot window ("Lotto"); true when confirmed, the name in nome.
bool LeggiNomeLotto(const QString& proposto, const QString& etichetta, const QString& testo,
                    int tipo, QString& nome);
// The quantity summary of an article (QuantitaArticolo: registry/windows/record_panel_services.h).
void RiepilogoQuantita(const QuantitaArticolo& quantita);
// The prima-nota accounts of a supplier; true when confirmed, the new accounts text in conti.
bool ContiPrimaNotaFornitore(RecArchivio* archivio, const QString& correnti, const QString& nome,
                             QString& conti);

}  // namespace qo
