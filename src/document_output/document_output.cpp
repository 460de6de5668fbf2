#include "document_output/document_output.h"

#include "document_output/batch_output.h"
#include "document_output/filconad_output.h"
#include "document_output/filconad_settings.h"
#include "document_output/batch_output_window.h"
#include "document_output/batch_posting.h"
#include "document_output/document_export.h"
#include "document_output/transfer/document_transfer.h"
#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/users/users.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "platform/interaction_port.h"

namespace qo {

QString UltimoPdfCreato;
int FilconadCreati = 0;

void AzzeraStatoUscitaDocumento() {
  UltimoPdfCreato.clear();
  FilconadCreati = 0;
  AzzeraStatoContabilizzazioneUscita();
  AzzeraStatoTrasferimenti();
  AzzeraStatoParametriFilconad();
  RipristinaScrittoriEsportazione();
}

namespace {

// The numbers of a list, blank-separated, as the list box holds them.
QString TestoElenco(const ElemElencoDoc* elenco) {
  QStringList numeri;
  for (const ElemElencoDoc* e = elenco; e; e = e->Succ) numeri << QString::number(e->NumDoc);
  return numeri.join(QLatin1Char(' '));
}

}  // namespace

void ApriStampaDocumentiAnno(int tipo, int anno, int numero, int operazione, ElemElencoDoc* elenco,
                             int azione, const Documento* salvato, int serie) {
  UltimoPdfCreato.clear();
  FilconadCreati = 0;
  const bool conElenco = operazione == 8 && elenco != nullptr;
  const int modo = operazione == 8 ? 1 : operazione;
  if (!ControllaAccesso(ModuloAccessoDocumento(tipo), false, true)) return;
  // The output reads the articles and the counterparts: without their registries the window
  // does not open (ControllaArchivioEsiste names the missing one).
  if (!ControllaArchivioEsiste(AArtCliFor7)) return;

  // A document handed in is the one of numero, in its own series.
  if (salvato != nullptr &&
      (salvato->Tipo != tipo || salvato->Anno != anno || salvato->Numero != numero || numero <= 0))
    salvato = nullptr;
  if (salvato != nullptr)
    serie = salvato->Bollettario;
  else if (numero <= 0)
    serie = BollettarioPredefinito(tipo);
  else if (serie < 0)
    serie = BollettarioCorrente(tipo);

  DatiUscitaDoc dati = DatiUscitaIniziali(tipo, anno, serie, modo);
  dati.DocumentoDato = salvato;
  std::optional<Documento> documento;
  if (salvato != nullptr) {
    dati.Numero = numero;
    documento = *salvato;
    if (AccessoDocumento(documento->Testata.REC))
      dati.CreaAnchePdf = CreaAnchePdfDocumento(modo, documento->Testata.REC);
  } else if (numero > 0) {
    dati.Numero = numero;
    documento = LeggiDocumento(tipo, anno, serie, numero);
    // "Crea anche il PDF" as the window would set it for this document.
    if (documento && AccessoDocumento(documento->Testata.REC))
      dati.CreaAnchePdf = CreaAnchePdfDocumento(modo, documento->Testata.REC);
  }
  // The list goes into "solo i numeri ..." whatever the operation, so that the person can
  // walk the listed documents; with operation 8 it is also the selection.
  if (elenco != nullptr) dati.ListaNumeri = TestoElenco(elenco);
  if (conElenco) {
    dati.UnSoloDocumento = false;
    dati.SoloNumeriVisibile = true;
    dati.SoloNumeri = true;
  }

  // The certified-mail operation sends at once and shows no window.
  if (modo == 4) {
    InviaDocumentiPec(dati);
    return;
  }
  if (azione == 2 && (modo == 1 || modo == 7)) {
    InviaDocumentiEmail(dati, 0);
    CreaPdfConStampa(dati);
    return;
  }
  // Certified mail at once, when the window would offer "Invio pec" for this document: a sales
  // invoice, the certified-mail option on, an electronic invoice.
  if (azione == 3 && tipo == TipoDocFattura && FeInvioPecOk && modo == 1 && documento &&
      AccessoDocumento(documento->Testata.REC) && documento->Testata.REC.FatturaPaOk) {
    InviaDocumentiPec(dati);
    return;
  }
  // The Filconad file of the document at once, in the Filconad operation.
  if (azione == 6 && modo == 9) {
    FilconadCreati = CreaFilconadDocumenti(dati);
    return;
  }
  if (azione == 4) {
    const QStringList scritti = CreaPdfDocumenti(dati, 0, 2, 2, false, 0);
    if (!scritti.isEmpty()) UltimoPdfCreato = scritti.back();
    return;
  }
  // A posting window opens with every ledger it shows checked ("Button4" run once).
  if (modo == 5 && dati.ContabilizzazioneVisibile && !dati.Magazzino)
    dati.Magazzino = dati.EstrattoConto = dati.Scadenze = dati.PrimaNota = true;
  // Action 5 posts at once when a posting button shows: a ledger box is checked.
  if (azione == 5 && dati.ContabilizzazioneVisibile &&
      (dati.Magazzino || dati.EstrattoConto || dati.Scadenze || dati.PrimaNota)) {
    ContabilizzaDocumenti(dati);
    return;
  }
  TFormFattSt finestra(dati);
  platform::MostraModale(finestra);
  // "il peso" is remembered for the next output.
  StampaDocNoPesoOk = finestra.MemorizzaDatiFinestra().NonStamparePeso;
}

}  // namespace qo
