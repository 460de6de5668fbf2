/*
 * Runs one export from start to finish: the lists become documents, a modal window collects the
 * choices, and the export rules do the copying, packing and mailing. The window is read after it
 * closes, while the object is still alive, and its row masks match the document vector by
 * position. The output arguments are reset first, so a cancelled run gives a count of 0.
 */
#include "einvoice/accountant/accountant_export.h"

#include "documents/types/document_types.h"
#include "einvoice/accountant/accountant_export_rules.h"
#include "einvoice/accountant/accountant_export_window.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"

namespace qo {

bool EsportaFattureCommercialista(QString& cartella, int& conteggio, const QString& serie,
                                  bool& apriCartella, const QString& nomeCartella,
                                  const QString& prefissi, const QString& files,
                                  const QString& nomi, const QString& date, const QString& numeri,
                                  bool modoSdi, int tipo) {
  const bool vendite = DocDiVendita(tipo);
  cartella.clear();
  conteggio = 0;
  apriCartella = false;
  const std::vector<DocumentoDaEsportare> documenti =
      DocumentiDaEsportare(prefissi, files, nomi, date, numeri, serie);

  TFormExpComm finestra(documenti, modoSdi);
  finestra.CaricaOpzioni(OpzioniInizialiEsportazione(modoSdi, vendite, nomeCartella));
  QString caption;
  PrefissoCaption(finestra.windowTitle(), caption);
  finestra.setWindowTitle(caption);
  platform::MostraModale(finestra);

  OpzioniEsportazioneComm opzioni = finestra.LeggiOpzioni();
  // The window does not show the type, so it is set here; SegnaInviatiPec later uses it to pick
  // the store.
  opzioni.tipo = tipo;
  const std::vector<bool> spuntati = finestra.Spuntati();
  const bool confermato = finestra.Confermato();
  EsitoEsportazioneComm esito;
  if (confermato) esito = EsportaDocumentiComm(documenti, spuntati, opzioni);
  // The options shown are remembered whether the person confirmed or not.
  MemorizzaOpzioniEsportazione(opzioni);

  cartella = CartellaBaseEsportazione(opzioni.cartella);
  conteggio = esito.conteggio;
  if (!confermato || esito.conteggio <= 0) return false;
  // With the mail chosen, neither the message nor the request to open the folder follows.
  if (!MailScelta(opzioni)) {
    MostraTesto(MessaggioEsportazioneComm(opzioni, esito.conteggio, esito.zipCreato));
    apriCartella = true;
  }
  return true;
}

}  // namespace qo
