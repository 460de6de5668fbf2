#include "document_cancel/invoice_cancel.h"

#include "cashjournal/posting_parameters.h"
#include "document_cancel/document_deletion.h"
#include "document_lines/posting/document_posting.h"
#include "document_output/batch_posting.h"
#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_codes.h"
#include "einvoice/data/phase_record.h"
#include "foundation/files/logs.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "warehouse/journal_rewrite.h"

#include <optional>

namespace qo {

namespace {

constexpr std::uint8_t TuttiGliAggiornamenti =
    AggiornatoMagazzino | AggiornatoEstrattoConto | AggiornatoPrimaNota | AggiornatoScadenze;

bool Vendita(int tipo) {
  return tipo >= 1 && tipo <= 4;
}

// The document's warehouse-journal entries removed: those of its kind, its caption as
// reference and its counterpart, from the journal of all movements and, with quantita, from
// the current-quantity journal too (soloQuantita: that journal only).
void RimuoviMovimentiDocumento(const Documento& doc, int tipoMovimento, bool quantita,
                               bool soloQuantita) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  const OpzioniRiscritturaPnotaMag o = OpzioniRimozioneDocumento(
      OpzioniPnotaMag, t.DAA, tipoMovimento, TitoloDocNumero(t, doc.Numero, doc.Bollettario));
  // The journal entries carry the name the posting wrote.
  const QString parte = NomeIntestatarioDoc(t);
  if (soloQuantita)
    RiscriviPnotaMag(o, true, true, parte);
  else
    RiscriviPnotaMagDoc(o, true, quantita, parte);
}

// The undo of the ledgers of bits registri through the posting's own undo routines.
std::uint8_t AnnullaRegistri(const Documento& doc, std::uint8_t registri, const QString& lista) {
  if (Vendita(doc.Tipo)) return AnnullaContabilizzazioneUscita(doc, registri, lista);
  OpzioniContabilizzazione op = OpzioniDaContabilizzati(doc, registri);
  const std::array<RigaContabilizzazione, 4> righe = RigheDaListaPnota(lista);
  for (int i = 0; i < 3; ++i)
    op.Righe[static_cast<std::size_t>(i)] = righe[static_cast<std::size_t>(i)];
  return AnnullaContabilizzazioneDoc(doc, registri, op);
}

void ScriviLogCancellazione(const Documento& doc, bool soloAggiornamenti, int codice) {
  const QString testo = (soloAggiornamenti ? QStringLiteral("Cancellazione solo aggiornamenti ")
                                           : QStringLiteral("Cancellazione aggiornamenti e ")) +
                        TitoloArchivioDoc(doc.Tipo) + QStringLiteral(" N.");
  ScriviLog(2,
            testo + QString::number(doc.Numero) + QLatin1Char('/') +
                LetteraBollettario(doc.Bollettario) + QLatin1Char('-') + QString::number(doc.Anno) +
                QStringLiteral(" di ") + NomeIntestatarioDoc(doc.Testata.REC) +
                TracciaDocCorrente(doc),
            codice);
}

// The header (and its key) saved with its new marks; the person is told when it failed.
bool SalvaTestata(Documento& doc) {
  doc.Chiave.ScaricatoMag = doc.Testata.REC.ScaricatoMag;
  if (ScriviDocumento(doc, false, false)) return true;
  MostraErrore(QStringLiteral("Il documento ") + QString::number(doc.Numero) +
               QStringLiteral(" non è stato salvato: i segni di contabilizzazione restano "
                              "quelli di prima"));
  return false;
}

}  // namespace

int TipoMovimentoFattura(int tipo, int sottotipo) {
  if (tipo == TipoDocFattura) return sottotipo == 10 ? 3 : 4;
  if (tipo == TipoDocFatturaAcquisto) return sottotipo == 10 ? 0 : 1;
  return -1;
}

int TipoMovimentoDdt(int tipo) {
  if (tipo == TipoDocDdt) return 3;
  if (tipo == TipoDocDdtAcquisto) return 0;
  return -1;
}

std::array<RegistrazioneCancellazione, 3> RegistrazioniDaLista(const QString& lista) {
  const std::array<RigaContabilizzazione, 4> righe = RigheDaListaPnota(lista);
  std::array<RegistrazioneCancellazione, 3> r{};
  for (std::size_t i = 0; i < 3; ++i) r[i] = {righe[i].Attiva, righe[i].Conto, righe[i].Codice};
  return r;
}

QString ListaDaRegistrazioni(const std::array<RegistrazioneCancellazione, 3>& r) {
  QString lista;
  for (const RegistrazioneCancellazione& g : r)
    lista += FlagInSN(g.Attiva) + QLatin1Char('|') + g.Conto.trimmed() + QLatin1Char('|') +
             g.Codice.trimmed() + QLatin1Char('|');
  return lista;
}

QString ListaPnotaPredefinitaCancellazione(int tipo) {
  return Vendita(tipo) ? QStringLiteral("S|04|EIF01|S|05|EIF01|S|06|EIF01|")
                       : QStringLiteral("S|04|UPF01|S|05|UPF01|S|07|UPF01|");
}

QString ListaPnotaCancellazione(int tipo, const Rec_TestFatt2v& t) {
  QString lista = t.sRegPnotaDoc2;
  // A sales invoice's registrations are found by the list it was posted with; without one,
  // by the shared default of the sales documents.
  if (Vendita(tipo) && ParametriPnotaVuoti(lista)) lista = ParametriPnotaFatture;
  if (ParametriPnotaVuoti(lista)) return ListaPnotaPredefinitaCancellazione(tipo);
  return ConvertiParametriPnota(lista, false);
}

EsitoCancellazioneDoc EseguiCancellazioneFattura(int tipo, int numero, int anno, int serie,
                                                 const OpzioniCancellazioneDoc& o) {
  EsitoCancellazioneDoc esito;
  Documento letto;
  letto.Tipo = tipo;
  letto.Anno = anno;
  letto.Bollettario = serie;
  letto.Numero = numero;
  if (!LeggiDocumento(letto)) return esito;
  Documento& doc = letto;
  Rec_TestFatt2v& t = doc.Testata.REC;

  const int movimento = TipoMovimentoFattura(tipo, t.TipoDocForn2);
  if (movimento < 0)
    MostraErrore(QStringLiteral("Non si tratta di un documento fattura (") + QString::number(tipo) +
                 QLatin1Char(')'));

  if (!InvioSdiPortaleOk && tipo == TipoDocFattura && (t.StampatoDoc3 & 8) != 0 &&
      !Conferma(QStringLiteral("Attenzione! La fattura è già stata inviata per pec, confermi la "
                               "cancellazione ") +
                (o.SoloAggiornamenti ? QStringLiteral("degli Aggiornamenti")
                                     : QStringLiteral("della Fattura"))))
    return esito;
  if (!AccessoDocumentoAvvisa(doc)) return esito;
  esito.Eseguita = true;
  // The undo of the ledgers, the removal of the journal entries and the header's marks (or the
  // document's deletion) are one act.
  AttoUnico atto(QStringLiteral("Cancellazione ") +
                 (o.SoloAggiornamenti ? QStringLiteral("degli aggiornamenti del documento N. ")
                                      : QStringLiteral("del documento N. ")) +
                 QString::number(numero) + QLatin1Char('/') + QString::number(anno));

  std::uint8_t registri = 0;
  if (o.Magazzino) registri |= AggiornatoMagazzino;
  if (o.EstrattoConto) registri |= AggiornatoEstrattoConto;
  if (o.PrimaNota) registri |= AggiornatoPrimaNota;
  if (o.Scadenze) registri |= AggiornatoScadenze;
  const bool annulla =
      movimento >= 0 && registri != 0 &&
      (t.ScaricatoMag != 0 ||
       ConfermaTreParti(QStringLiteral("Documento:\""), NomeIntestatarioDoc(t),
                        QStringLiteral("\" non contabilizzato. Confermi l’eliminazione della "
                                       "contabilizzazione")));
  bool cambiata = false;
  if (annulla) {
    // A payment with no due dates posted none: nothing to take back there.
    std::uint8_t daAnnullare = registri;
    std::uint8_t senzaScadenze = 0;
    if ((daAnnullare & AggiornatoScadenze) && (t.COPASC9 == 300 || t.COPASC9 == 400)) {
      daAnnullare &= static_cast<std::uint8_t>(~AggiornatoScadenze);
      senzaScadenze = AggiornatoScadenze;
    }
    const QString lista = ListaDaRegistrazioni(o.Registrazioni);
    esito.Annullati =
        static_cast<std::uint8_t>(AnnullaRegistri(doc, daAnnullare, lista) | senzaScadenze);
    if ((esito.Annullati & AggiornatoMagazzino) && !AttoFallito())
      RimuoviMovimentiDocumento(doc, movimento, movimento == 1 || movimento == 4, false);
    // Only the marks of the ledgers really taken back are cleared: a ledger whose undo
    // failed still holds the document and keeps its mark.
    const std::uint8_t segni =
        static_cast<std::uint8_t>(t.ScaricatoMag & ~(esito.Annullati & TuttiGliAggiornamenti));
    if (segni != t.ScaricatoMag) {
      t.ScaricatoMag = segni;
      cambiata = true;
    }
  }

  if (o.CancellaXml) {
    CancellaFileFattElettronica(doc);
    if (!t.nf_Xml.trimmed().isEmpty()) cambiata = true;
    t.nf_Xml.clear();
  }

  if (AttoFallito()) {
    // A write failed: nothing of the cancellation is kept (the act's end says so).
  } else if (o.SoloAggiornamenti) {
    // Saved after the undo, so that the stored marks say what the ledgers hold; a header that
    // could not be saved takes the undo back with it.
    if (cambiata && !SalvaTestata(doc)) atto.Annulla();
  } else {
    CancellaPdfDocumento(doc);
    const std::vector<int> cancellati =
        CancellaDocumentiIntervallo(tipo, anno, serie, numero, numero, tipo == TipoDocFattura);
    esito.DocumentoCancellato = !cancellati.empty();
  }
  if (!atto.Concludi()) {
    esito.Annullati = 0;
    esito.DocumentoCancellato = false;
    return esito;
  }
  if (o.SoloAggiornamenti)
    MostraTesto(QStringLiteral("Cancellazione degli aggiornamenti terminata"));
  ScriviLogCancellazione(doc, o.SoloAggiornamenti, 29);
  return esito;
}

EsitoCancellazioneDoc EseguiCancellazioneDdt(int tipo, int numero, int anno, int serie,
                                             bool soloAggiornamenti) {
  EsitoCancellazioneDoc esito;
  Documento doc;
  doc.Tipo = tipo;
  doc.Anno = anno;
  doc.Bollettario = serie;
  doc.Numero = numero;
  if (!LeggiDocumento(doc)) return esito;
  Rec_TestFatt2v& t = doc.Testata.REC;
  if (!AccessoDocumentoAvvisa(doc)) return esito;
  esito.Eseguita = true;
  AttoUnico atto(QStringLiteral("Cancellazione ") +
                 (soloAggiornamenti ? QStringLiteral("degli aggiornamenti del documento N. ")
                                    : QStringLiteral("del documento N. ")) +
                 QString::number(numero) + QLatin1Char('/') + QString::number(anno));
  const int movimento = TipoMovimentoDdt(tipo);
  if (movimento >= 0 && (t.ScaricatoMag & AggiornatoMagazzino) != 0) {
    esito.Annullati = AnnullaRegistri(doc, AggiornatoMagazzino, QString());
    if ((esito.Annullati & AggiornatoMagazzino) && !AttoFallito()) {
      RimuoviMovimentiDocumento(doc, movimento, true, true);
      // The stock mark goes with the movement; the other bits of a delivery note tell where
      // a transfer took it and stay.
      t.ScaricatoMag = static_cast<std::uint8_t>(t.ScaricatoMag & ~AggiornatoMagazzino);
      if (soloAggiornamenti && !AttoFallito() && !SalvaTestata(doc)) atto.Annulla();
    }
  }
  if (!soloAggiornamenti && !AttoFallito())
    esito.DocumentoCancellato =
        !CancellaDocumentiIntervallo(tipo, anno, serie, numero, numero, false).empty();
  if (!atto.Concludi()) {
    esito.Annullati = 0;
    esito.DocumentoCancellato = false;
    return esito;
  }
  if (soloAggiornamenti) MostraTesto(QStringLiteral("Cancellazione degli aggiornamenti terminata"));
  ScriviLogCancellazione(doc, soloAggiornamenti, 30);
  return esito;
}

}  // namespace qo
