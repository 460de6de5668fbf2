/*
 * Finds the elements of a registry whose date falls before a limit and, where a stock field is
 * usable, whose stock is positive. The check walks the element list once, rewriting the selection
 * marks and the current element, and then opens the listing on that result.
 */
#include "printing/registry_expiry.h"

#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "printing/listing/registry_listing_window.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/values/field_queries.h"
#include "registry/windows/search_window.h"

namespace qo {

namespace {

// The stock field that must hold a positive quantity for an element to count as due.
int CampoScortaScadenze(const RecArchivio* archivio) {
  switch (archivio->TipoArc7) {
    case AClienti7:
      return 67;
    case AFornitori7:
      return 27;
    case APersonale78:
      return archivio->DAT.TipoArchArticoliOk ? 22 : 67;
    default:
      return 22;
  }
}

}  // namespace

bool ElementoInScadenza(const RecArchivio* archivio, const ELEM* elemento, int limite,
                        int campoScorta) {
  const int posizione = archivio->DAT.iNcScadenza;
  const QString data = LeggiCampoElementoPulito(archivio, elemento, posizione);
  if (data.isEmpty()) return false;
  // An unreadable date counts as 0: always before the limit.
  if (CodificaDataTesto(data) >= limite) return false;
  // Zero or less means no stock field applies, so the date alone decides.
  if (campoScorta <= 0) return true;
  const QString scorta = LeggiCampoElementoNumPulito(archivio, elemento, campoScorta);
  return !scorta.isEmpty() && ConvertiReale(scorta, 17) > 0;
}

void ControllaScadenzeArchivio(RecArchivio* archivio, int silenzioso) {
  if (archivio == nullptr) return;
  const int posizione = archivio->DAT.iNcScadenza;
  // Field numbers run from 1 to Arita; a registry without a valid date field stops here, before
  // its selection is changed.
  if (posizione < 1 || posizione > archivio->Arita) {
    MostraErrore(QStringLiteral("Campo Scadenze non trovato"));
    return;
  }
  const bool automatico = silenzioso != 0;
  const QString plurale = NomeElementiArchivio(archivio);
  if (!automatico && !RicercaElementi(archivio, plurale + QStringLiteral(" da controllare"), false,
                                      true, false, false, false, false))
    return;
  int campoScorta = CampoScortaScadenze(archivio);
  // An inactive stock field becomes 0, which turns the stock condition off instead of excluding
  // the elements.
  if (!CampoAttivoValido(archivio, campoScorta)) campoScorta = 0;
  // The limit itself is excluded: with a working-date key of 1000 and 30 days it is 1030, so key
  // 1029 is due and 1030 is not.
  const int limite = CodificaData(GiornoLavoro, MeseLavoro, AnnoLavoro) + ControlloScadenzeGiorni;
  // Cleared first because it serves both as the first due element and, after the loop, as the sign
  // that one was found.
  archivio->PElemtr = nullptr;
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    const bool scelto =
        (automatico || e->ValidoSel) && ElementoInScadenza(archivio, e, limite, campoScorta);
    // Written for due and not due alike, so earlier marks don't survive, even when nothing is due.
    e->ValidoSel = scelto;
    if (scelto && archivio->PElemtr == nullptr) archivio->PElemtr = e;
  }
  if (archivio->PElemtr != nullptr) {
    StampaAnagrafica(archivio, 4);
  } else if (!automatico) {
    MostraTesto(QStringLiteral("Non vi sono ") + plurale +
                QStringLiteral(" in scadenza fra quelli selezionati"));
  }
}

}  // namespace qo
