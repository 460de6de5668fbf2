#include "einvoice/einvoice_commands.h"

#include "einvoice/mailbox/pec_reader_window.h"
#include "einvoice/preservation/preservation_window.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_codes.h"
#include "einvoice/import/document_import_window.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "platform/interaction_port.h"

#include "foundation/settings/last_used_values.h"
#include "platform/external_programs.h"
#include "platform/placeholder.h"

#include <QUrl>

#include <algorithm>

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

void ApriConservazione(int tipoDocumento, int anno) {
  ApriConservazioneDocumenti(tipoDocumento, anno);
}

void ScaricaFeRicevuteDaPec(int anno) {
  ScaricaDatiPecSdi(nullptr, false, anno);
}

void ImportaDocumento(int tipoDocumento, int modo, const QString& paginaHelp,
                      bool fatturaElettronica, bool conConferma) {
  // The window imports into the type given, in the working year it shows; the imported
  // documents name their own type, year and number wherever they are logged or checked.
  {
    TFormImpDoc finestra(tipoDocumento, fatturaElettronica || modo == 1);
    if (!paginaHelp.isEmpty())
      finestra.paginaHelp = paginaHelp;
    else if (tipoDocumento == TipoDocFattura)
      finestra.paginaHelp = QStringLiteral("vendite\\importa_fatture.html");
    else if (tipoDocumento == TipoDocFatturaAcquisto)
      finestra.paginaHelp = QStringLiteral("acquisti\\importa_fatture_acq.html");
    else
      finestra.paginaHelp = QStringLiteral("vendite\\importa_documenti.html");
    ParametriImportazioneDoc p = ParametriImportazionePredefiniti();
    if (tipoDocumento == TipoDocFatturaAcquisto) p.Edit2 = CartellaFeRicevute;
    LeggiParametriImportazione(PercorsoParametriImportazione(tipoDocumento), p);
    if ((fatturaElettronica || modo == 1) &&
        (tipoDocumento == TipoDocFattura || tipoDocumento == TipoDocFatturaAcquisto)) {
      p.RadioGroup_EDI = 3;
      p.CheckBox_Arch = true;
    }
    if (modo == 1) {
      // Received invoices from the certified mail: duplicates left out silently, the folder of
      // the received invoices.
      p.RadioGroup4 = 2;
      p.Edit2 = CartellaFeRicevute;
    } else if (modo == 2) {
      p.RadioGroup_EDI = 0;
      p.RadioGroup_DaDoc = std::max(0, tipoDocumento - 1);
      p.RadioGroup2_DataDoc = 0;
      // The series, options and year that the off-line import hands over. The file never stays
      // in the off-line folder (it would be imported again): its option is at least "delete".
      // These choices live in this window only: the parameter file keeps the person's own.
      p.RadioGroup1 = std::clamp(SerieImport, 0, 11);
      p.RadioGroup3 = std::clamp(OpzioneFileImport, 1, 3);
      p.RadioGroup4 = std::clamp(OpzioneDuplicatiImport, 0, 2);
      p.RadioGroup5 = std::clamp(OpzioneVisualizzaImport, 0, 2);
      p.CheckBox7 = NuoviClientiImportOk;
      p.CheckBox3 = false;
    }
    finestra.CompilaParametri(p);
    if (modo == 2 && AnnoImport > 0) finestra.ImpostaAnno(AnnoImport);
    if (modo == 0)
      platform::MostraModale(finestra);
    else
      finestra.ImportaListe(modo, conConferma);
  }
}

}  // namespace qo
