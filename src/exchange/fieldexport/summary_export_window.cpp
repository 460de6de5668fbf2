/*
 * Exports a list of document summaries as text rows, one per document, through a
 * field-specification engine that knows nothing of documents. EsportazioneRiepilogo plugs
 * callbacks into that engine: some name the source rows, one gives a cell's value, and one drives
 * the run. During a run ScriviDocumenti loads each document, publishes it in corrente_ and
 * contesto_, and has the engine write a row, which comes back to Valore for the cells.
 * TFormRiepExp edits the engine's settings, and ApriEsportaRiepilogo ties the lot together,
 * loading the last used parameters before the window opens and saving them after it closes.
 */
#include "exchange/fieldexport/summary_export_window.h"

#include "document_header/current_document.h"
#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/files/document_lookups.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/document_types.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "platform/interaction_port.h"
#include "printing/values/document_values.h"
#include "registry/archive/archive_context.h"
#include "registry/services/registry_services.h"

#include <QLineEdit>
#include <QTabWidget>

namespace qo {

EsportazioneRiepilogo::EsportazioneRiepilogo(int tipoDoc, RecArchivio* archivio,
                                             const QString& titoloArchivio)
    : tipo_(tipoDoc), archivio_(archivio) {
  // The callbacks hold this object's address, so a copy would carry callbacks into the original;
  // that is why the class cannot be copied.
  motore.ValoreSorgente = [this](int tabella, int riga) { return Valore(tabella, riga); };
  motore.ImpostaNomi = [this](EsportazioneCampi& m) {
    for (TabellaCampi& t : m.tabelle) {
      // Source rows count from 1, and row 0 is left as it is.
      for (int n = 1; n < t.Righe(); ++n) {
        QString nome;
        switch (t.numero) {
          case TabellaTestata:
            nome = NomeTestataRiepExp(tipo_, n);
            break;
          case TabellaDatiAggiuntivi:
            nome = NomeDatoAggiuntivoRiepExp(n);
            break;
          case TabellaTotali:
            nome = NomeTotaliRiepExp(n);
            break;
          case TabellaCampiArchivio:
            // Rows beyond the registry's field count, or any row without a registry, get a blank
            // name instead of reading past the fields.
            nome = archivio_ && n <= archivio_->Arita ? archivio_->DatiCampi[n].NomeCampo.trimmed()
                                                      : QString();
            break;
          default:
            continue;
        }
        t.ImpostaCella(CampiColNome, n, nome);
      }
    }
  };
  // The reader below must take these in the same order, the common settings and then the one flag;
  // a setting added here needs its counterpart there.
  motore.ScriviImpostazioni = [](const EsportazioneCampi& m, QStringList& righe) {
    AggiungiImpostazioniComuniCampi(righe, m.imp);
    AggiungiFlagCampi(righe, m.imp.standard);
  };
  motore.LeggiImpostazioni = [](EsportazioneCampi& m, LettoreRigheCampi& l) {
    LeggiImpostazioniComuniCampi(l, m.imp);
    m.imp.standard = l.Flag();
  };
  motore.ScriviElementi = [this](EsportazioneCampi&) { return ScriviDocumenti(); };
  // The cost-line labels of the type name the header and totals rows.
  EtichetteSpeseDoc(tipoDoc);
  motore.PreparaTabelle(archivio ? archivio->Arita : 0, titoloArchivio);
}

QString EsportazioneRiepilogo::FileUltima() {
  return PercorsoFileAzienda(QStringLiteral("Ultima"), QStringLiteral("~24"));
}

void EsportazioneRiepilogo::ImpostaValoriIniziali() {
  ImpostazioniDaEsportaRighe(motore.imp);
}

QString EsportazioneRiepilogo::Valore(int tabella, int riga) const {
  // A document is current only while its row is being written; a request at any other time gets an
  // empty text.
  if (!corrente_) return {};
  switch (tabella) {
    case TabellaTestata:
      return ValoreTestataRiepExp(*corrente_, riga, contesto_);
    case TabellaDatiAggiuntivi:
      return ValoreDatoAggiuntivoRiepExp(*corrente_, riga);
    case TabellaTotali:
      return ValoreTotaliRiepExp(*corrente_, riga, contesto_);
    case TabellaCampiArchivio:
      return ValoreCampoIntestatarioRiepExp(riga, contesto_);
    default:
      return {};
  }
}

bool EsportazioneRiepilogo::ScriviDocumenti() {
  EtichetteSpeseDoc(tipo_);
  // A fresh context restarts the sequence number, so a second run from the same window counts from
  // 1 again.
  contesto_ = ContestoValoriRiepExp();
  contesto_.categorie = motore.imp.categorie;
  contesto_.senzaTotali = OpzioniStampaDoc.NonStampareTotali;
  contesto_.senzaPeso = OpzioniStampaDoc.NonStamparePeso || StampaDocNoPesoOk;
  contesto_.archivio = archivio_;
  for (const DocumentoRiepExp& d : documenti) {
    std::optional<Documento> doc = LeggiDocumento(tipo_, d.anno, d.serie, d.numero);
    // Documents that cannot be read, do not match the number asked for, do not exist or are closed
    // to the user are passed over silently, and the run still returns true.
    if (!doc || doc->Numero != d.numero || !DocEsistente(*doc) ||
        !AccessoDocumento(doc->Testata.REC))
      continue;
    // The party by its code, without asking: a document whose party is gone writes its
    // party fields empty.
    contesto_.elemento = nullptr;
    if (archivio_)
      for (const ELEM* e = archivio_->PE; e != nullptr; e = e->Psucc)
        if (e->CodiceInt == doc->Testata.REC.NOMECLIFATT) {
          contesto_.elemento = e;
          break;
        }
    // Counted only after the checks, so the numbers written have no gaps: of three documents with
    // the second skipped, the rows carry 1 and 2.
    ++contesto_.progressivo;
    corrente_ = &*doc;
    motore.ScriviRigaEsportazione(false);
    // The document lives only for this pass of the loop, so the pointer is cleared before it
    // dangles.
    corrente_ = nullptr;
  }
  return true;
}

TFormRiepExp::TFormRiepExp(EsportazioneRiepilogo& esportazione, QWidget* genitore)
    : FinestraCampi(genitore, "TFormRiepExp", QStringLiteral("Esporta"), esportazione.motore,
                    QStringLiteral("~24"), EsportazioneRiepilogo::FileUltima()),
      esportazione_(esportazione) {
  CreaPagineTabelle();
}

void TFormRiepExp::Esporta() {
  if (!ControllaAccesso(26, false, true)) return;
  esportazione_.motore.ScriviFileEsportazione();
}

void ApriEsportaRiepilogo(int tipo, const std::vector<DocumentoRiepExp>& documenti,
                          const QString& titolo) {
  const bool vendita = DocDiVendita(tipo);
  RecArchivio* archivio = vendita ? ArchivioClienti : ArchivioFornitori;
  // Declared before the window, which keeps a reference to it and so must be destroyed first.
  EsportazioneRiepilogo esportazione(tipo, archivio,
                                     vendita ? NomeElementiClienti() : NomeElementiFornitori());
  esportazione.documenti = documenti;
  TFormRiepExp finestra(esportazione);
  QString caption;
  PrefissoCaption(QStringLiteral("Esporta: ") + titolo, caption);
  finestra.setWindowTitle(caption);
  const QString ultima = EsportazioneRiepilogo::FileUltima();
  if (!esportazione.motore.CaricaParametriEsportazione(ultima))
    esportazione.ImpostaValoriIniziali();
  finestra.ImpostaFileInUso(ultima);
  // Unless the settings keep the same name, the title replaces the file name just loaded, so this
  // has to follow the loading and precede the filling of the window.
  if (!esportazione.motore.imp.stessoNome)
    esportazione.motore.imp.nomeFile = SoloStampabili(titolo) + QStringLiteral(".txt");
  finestra.RiempiDaMotore();
  finestra.PageControl1->setCurrentIndex(0);
  platform::MostraModale(finestra);
  // However the window was closed, its contents go back to the engine and become the next starting
  // values.
  finestra.LeggiInMotore();
  esportazione.motore.SalvaParametriEsportazione(ultima);
}

}  // namespace qo
