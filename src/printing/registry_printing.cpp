/*
 * Narrows a chosen set of articles to those under their minimum stock, by rewriting the ValidoSel
 * mark that the choice left on the elements of the archive's list.
 */
#include "printing/registry_printing.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_log_names.h"
#include "registry/values/article_prices.h"
#include "registry/values/field_queries.h"

namespace qo {

bool FiltraSottoscorta(RecArchivio* archivio, bool applica) {
  if (!applica) return true;
  const int quantita = QtaImpegnataOk && CampoAttivoValido(archivio, 68) ? 68 : 22;
  if (!CampoAttivoValido(archivio, 12) || !CampoAttivoValido(archivio, quantita)) {
    MostraErrore(QStringLiteral("Campi \"scorta minima\" e/o \"Quantità Attuale\" non definiti"));
    return false;
  }
  // Parent articles carry the sum of their derived articles: brought up to date first.
  if (ArticoliPadreLotti == 1) CalcolaQuantitaPadre(archivio, false);
  bool errore = false;
  bool qualcuno = false;
  // An empty field counts as 0. An unreadable one counts as 0 too, but sets errore, so one report
  // after the loop covers the whole list.
  const auto numero = [&](const ELEM* e, int n) {
    const QString testo = LeggiCampoElementoNumPulito(archivio, e, n);
    if (testo.isEmpty()) return 0.0;
    bool illeggibile = false;
    const double v = ConvertiRealeFlag(testo, CodFormatoQuantita, illeggibile);
    errore = errore || illeggibile;
    return illeggibile ? 0.0 : v;
  };
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    if (!e->ValidoSel) continue;
    // A minimum of 10 with 4 in stock stays chosen; 10 against 10 is dropped, because the test is
    // strict.
    e->ValidoSel = numero(e, 12) > numero(e, quantita);
    qualcuno = qualcuno || e->ValidoSel;
  }
  SegnalaDatiErrati(errore, QStringLiteral("Quantità"));
  if (!qualcuno) {
    MostraTesto(QStringLiteral("Gli articoli selezionati non sono in \"sottoscorta\"."));
    return false;
  }
  return true;
}

}  // namespace qo
