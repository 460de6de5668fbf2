/*
 * Walks the stored documents year by year and number by number, filters each one and applies its
 * rows to its customer's list under that customer's lock. The parameters of the type are loaded
 * first, because they decide whether lists are kept and for which customers. Each document is a
 * complete load, change and save through the shared list, so a failure is counted and the run goes
 * on.
 */
#include "warehouse/pricelists/rebuild_personal_lists.h"

#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/files/logs.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_files.h"
#include "registry/services/registry_services.h"
#include "warehouse/pricelists/personal_price_lists.h"

#include <algorithm>

namespace qo {

bool DocumentoPerListini(const Documento& doc, bool tuttiIClienti,
                         const std::set<std::int32_t>& clienti, bool soloStampati) {
  if (ChiaveLibera(doc.Chiave)) return false;
  const Rec_TestFatt2v& t = doc.Testata.REC;
  if (!tuttiIClienti && !clienti.contains(t.NOMECLIFATT)) return false;
  if (soloStampati && doc.Chiave.StampatoDoc3 == 0) return false;
  return !t.NotaCreditoOk;
}

bool ApplicaDocumentoAListino(const Documento& doc, int modo) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  const std::int32_t cliente = std::max<std::int32_t>(t.NOMECLIFATT, 1);
  const QString nomeBlocco =
      NomeFileElemento(QStringLiteral("LisPer"),
                       ArchivioClienti != nullptr ? ArchivioClienti->TipoArc7 : AClienti7, cliente);
  if (!BloccaArchivio(nomeBlocco, QStringLiteral("Listini Personalizzati"))) return false;
  bool riuscito = true;
  CaricaListinoPersonale(cliente, false);
  // With mode 1 an empty list means the customer keeps none, so the document is passed over and
  // still counts as a success.
  if (modo == 2 || !ListinoPersonale.empty()) {
    bool cambiato = false;
    for (const ARTC& riga : doc.Righe) {
      ARTC copia = riga;
      AggiornaVoceDaRiga(copia, t.DGG, t.DMM, t.DAA, cambiato);
    }
    // An unchanged list is not written, and the result stays true.
    if (cambiato) riuscito = SalvaListinoPersonale(cliente);
  }
  SbloccaArchivio(nomeBlocco);
  SvuotaListinoPersonale();
  return riuscito;
}

EsitoRicostruzioneListini AggiornaListiniDaDocumenti(
    const OpzioniRicostruzioneListini& o, const std::function<void(int, int)>& progresso) {
  CaricaParamDoc(o.Tipo, o.Serie, NomeFileSysDoc(o.Tipo, o.Serie));
  const int m = AggiornaListiniPers;
  if (m <= 0 || o.AAnno < o.DaAnno) return EsitoRicostruzioneListini::Nulla;
  // After the lists are deleted no customer has one, and mode 1 would apply nothing. Mode 2 lets
  // them be created again, while the filter below still uses m and so keeps to the customers
  // collected beforehand.
  const int modoRun = o.Azzera ? 2 : m;

  std::set<std::int32_t> clienti;
  if (m == 1) {
    // Must come before the deletion, since EsisteListinoPersonale reads the KEY file that the
    // deletion removes.
    if (ArchivioClienti != nullptr)
      for (const ELEM* e = ArchivioClienti->PE; e != nullptr; e = e->Psucc)
        if (EsisteListinoPersonale(e->CodiceInt)) clienti.insert(e->CodiceInt);
    if (clienti.empty()) {
      Avvisa(QStringLiteral("Non vi sono ") + NomeElementiClienti() +
             QStringLiteral(" che hanno Listini Personalizzati"));
      return EsitoRicostruzioneListini::NessunCliente;
    }
  }
  if (o.Azzera) CancellaArchivioListini();

  int nonApplicati = 0;
  for (int anno = o.DaAnno; anno <= o.AAnno; ++anno) {
    const std::optional<int> prossimo = ProssimoNumeroDoc(o.Tipo, anno, o.Serie);
    // A store that could not be locked is not walked, and its documents count as not applied.
    if (!prossimo) {
      ++nonApplicati;
      continue;
    }
    // If the next number is 8, numbers 1 to 7 are walked. If it is 1, number 1 is still tried, and
    // passed over when no document is there.
    const int n = std::max(1, *prossimo - 1);
    for (int i = 1; i <= n; ++i) {
      // The end is one past the last number: with 7 documents the positions run from 1 to 7 out of
      // 8.
      if (progresso) progresso(i, n + 1);
      // A document that cannot be read (the store said so) or a free number is passed over: its
      // rows are never taken for another customer's.
      const std::optional<Documento> doc = LeggiDocumento(o.Tipo, anno, o.Serie, i);
      if (!doc || !DocumentoPerListini(*doc, m == 2, clienti, ListiniSoloInStampa)) continue;
      if (!ApplicaDocumentoAListino(*doc, modoRun)) ++nonApplicati;
    }
  }

  // Logged for an incomplete run as well, because the lists may have changed by then.
  ScriviLog(4,
            QStringLiteral("Aggiornamento Listini Personalizzati:") +
                QStringLiteral(" con i documenti ") + o.NomeTipo +
                QStringLiteral(" a partire dall'anno ") + QString::number(o.DaAnno) +
                QStringLiteral(" fino all'anno ") + QString::number(o.AAnno),
            64);
  // The count mixes single documents with whole years whose numbering could not be read.
  if (nonApplicati > 0) {
    MostraErrore(QStringLiteral("Aggiornamento Listini Personalizzati non completato: ") +
                 QString::number(nonApplicati) + QStringLiteral(" aggiornamenti non eseguiti"));
    return EsitoRicostruzioneListini::Incompleta;
  }
  MostraTradotto(QStringLiteral("Fine aggiornamento Listini Personalizzati"));
  return EsitoRicostruzioneListini::Completata;
}

}  // namespace qo
