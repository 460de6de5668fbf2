#include "einvoice/einvoice_commands.h"

#include "einvoice/mailbox/pec_reader_window.h"
#include "einvoice/preservation/preservation_window.h"
#include "foundation/settings/last_used_values.h"
#include "platform/external_programs.h"
#include "platform/placeholder.h"

#include <QUrl>

namespace qo {

// The three pages of "Link per il Controllo Fattura": the tax agency's login page, its
// e-invoice check page and its e-invoice tools page.
const char* const PagineControlloFE[3] = {
    "https://ivaservizi.agenziaentrate.gov.it/portale/",
    "https://www.agenziaentrate.gov.it/portale/web/guest/schede/comunicazioni/fatture-e-corrispettivi",
    "https://www.fatturapa.gov.it/it/strumenti/",
};

void ApriLinkControllo() {
  // The choice is kept as its position plus 3 (older values as the position itself).
  const int posizione = XmlLinkControllo >= 3 ? XmlLinkControllo - 3 : XmlLinkControllo;
  if (posizione < 0 || posizione > 2) return;  // "Nessuno"
  platform::ApriConProgrammaAssociato(QUrl(QString::fromLatin1(PagineControlloFE[posizione])));
}

void ApriConservazione(int tipoDocumento) { ApriConservazioneDocumenti(tipoDocumento); }

void ScaricaFeRicevuteDaPec() {
  ScaricaDatiPecSdi(nullptr, false);
}

void ImportaDocumento(int tipoDocumento, int modo, const QString& paginaHelp,
                      bool fatturaElettronica) {
  QO_NON_ANCORA_COSTRUITO("ImportaDocumento", tipoDocumento, modo, paginaHelp, fatturaElettronica);
}

}  // namespace qo
