#include "document_lines/posting/document_posting.h"

#include "cashjournal/posting.h"
#include "cashjournal/registration_numbers.h"
#include "document_header/current_document.h"
#include "document_header/header_editor_window.h"
#include "document_header/header_store.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/instalments/instalments.h"
#include "document_output/batch_posting.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/header_texts.h"
#include "documents/store/texts/type_names.h"
#include "foundation/dates/dates.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "receivables/due_date_entries.h"
#include "receivables/statements_posting.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "warehouse/stock/stock_update.h"

#include <QStringList>

#include <cstdlib>
#include <memory>
#include <vector>

namespace qo {

namespace {

// The warehouse movement kind of a document type: sales invoices and delivery notes unload
// (4 and 3), purchase invoices and delivery notes load (1 and 0); the other types move nothing
// because neither the journal nor the quantity flag is set for them.
int TipoMovimentoDocumento(int tipo) {
  switch (tipo) {
    case TipoDocFattura: return 4;
    case TipoDocDdt: return 3;
    case TipoDocFatturaAcquisto: return 1;
    case TipoDocDdtAcquisto: return 0;
    default: return 0;
  }
}

// The document's rows into the stock: the journal rows when it moves like an invoice, the
// current quantity when it moves like a delivery; a credit note takes the rows back. With
// annulla the movement is taken back: the same rows with their quantities turned round.
bool MovimentaGiacenze(RigheDocumento& righe, const Documento& doc, bool annulla) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  const int tipo = doc.Tipo;
  const int sottotipo = t.TipoDocForn2;
  const bool comeFattura =
      (tipo == TipoDocFatturaAcquisto && sottotipo > 1 &&
       (!MagazzinoSoloImmediate || sottotipo == 3 || sottotipo == 11)) ||
      (MagazzinoComeFattura && tipo == TipoDocDdtAcquisto);
  const bool comeConsegna =
      tipo == TipoDocDdtAcquisto || sottotipo == 1 || sottotipo == 3 || sottotipo == 11;
  const int movimento = TipoMovimentoDocumento(tipo);
  const bool indietro = annulla ? !t.NotaCreditoOk : t.NotaCreditoOk;
  return AggiornaGiacenzeDocumento(
      righe.Testa, NomeIntestatarioDoc(t), TitoloDocNumero(t, doc.Numero, doc.Bollettario),
      doc.Tipo, SiglaRifDocumento(doc, false), true, sottotipo == 10, indietro, comeFattura,
      comeConsegna, t.NuovoCli, t.DestFattCit, t.Zona, TagAnagraficaDoc(movimento, t), t.Prov,
      t.CodCli3, t.CodCli2, t.CodCli1, t.DAA, t.DMM, t.DGG, movimento);
}

double ImportoCasella(const QString& testo) {
  return ConvertiRealeAvvisa(testo, CodFormatoImporti);
}

QString NumeroConSeparatori(int n) {
  QString cifre = QString::number(std::abs(n));
  for (qsizetype i = cifre.size() - 3; i > 0; i -= 3) cifre.insert(i, QLatin1Char('.'));
  return n < 0 ? QLatin1Char('-') + cifre : cifre;
}

bool FatturaAcquisto(const Documento& doc) {
  return doc.Tipo == TipoDocFatturaAcquisto && doc.Testata.REC.TipoDocForn2 > 1;
}

// The supplier of a purchase document in the suppliers registry; null when unknown.
ELEM* FornitoreDocumento(const Documento& doc) {
  RecArchivio* fornitori = ArchivioFornitori;
  const std::int32_t codice = doc.Testata.REC.NOMECLIFATT;
  return fornitori != nullptr && codice >= 0 ? CercaElementoCodice(fornitori->PE, codice)
                                             : nullptr;
}

// The notes of the statement movement of a purchase invoice: "V/s " and the document's name,
// with its due dates when the settings ask for them.
QString NoteEstrattoConto(const Rec_TestFatt2v& t) {
  QString descr = QStringLiteral("V/s ") +
                  (!t.NomeDoc.trimmed().isEmpty()
                       ? t.NomeDoc.trimmed()
                       : (t.NotaCreditoOk ? QStringLiteral("Nota di Credito")
                                          : QStringLiteral("Fattura")));
  if ((ScadenzeInEstrattoConto == 1 || ScadenzeInEstrattoConto == 2) && !t.NotaCreditoOk) {
    const QString scadenze = ScadenzeInEstrattoConto == 1 ? TestoScadenzeTestata(t, 100)
                                                          : TestoDateScadenzeTestata(t, 100);
    if (!scadenze.trimmed().isEmpty()) descr += QStringLiteral(" [") + scadenze + QLatin1Char(']');
  }
  return descr;
}

// The text every cash-journal registration of the document starts with.
QString RiferimentoPrimaNota(const Rec_TestFatt2v& t) {
  return TestoRifDocBreve(t.NomeDoc, t.ALFN_FATT2, QString()) + QLatin1Char(' ') +
         NomeIntestatarioDoc(t) + TestoPivaCf(t);
}

// The account number of a posting line, read as the cash journal reads it.
int ContoRiga(const RigaContabilizzazione& r) {
  return ConvertiIntero(r.Conto.trimmed().left(3));
}

// One registration of the cash journal that a posting writes.
struct RegistrazioneDoc {
  RigaPnco riga;
  int giorno, mese, anno;
  QString descrizione;
  double importo;
  bool avvisoZero;
  bool tutte;  // taken back with every entry of the day in rows mode
};

// The registrations that posting the document writes, in order.
std::vector<RegistrazioneDoc> RegistrazioniDocumento(const Rec_TestFatt2v& t,
                                                     const OpzioniContabilizzazione& op,
                                                     const ImportiContabilizzazione& imp) {
  const double segno = t.NotaCreditoOk ? -1.0 : 1.0;
  int g = 0, m = 0, a = 0;
  DataCompetenzaDoc(t, g, m, a);
  const QString rif = RiferimentoPrimaNota(t);
  std::vector<RegistrazioneDoc> reg;
  if (op.Righe[RigaImponibile].Attiva)
    reg.push_back({RigaImponibile, g, m, a, rif + QStringLiteral("(Imp)"), segno * imp.Imponibile,
                   false, true});
  const bool ivaPerCassa = IvaPerCassaOk && t.TpIvaPerCassa != 0;
  if (op.Righe[RigaImposta].Attiva && !ivaPerCassa) {
    reg.push_back({RigaImposta, g, m, a, rif + QStringLiteral("***IVA***"), segno * imp.Imposta,
                   false, false});
    if (t.SplitPaymentOk)
      reg.push_back({RigaImposta, g, m, a,
                     QStringLiteral("Split Payment -> ") + rif + QStringLiteral("***IVA***"),
                     -(segno * imp.Imposta), false, false});
  }
  if (op.Righe[RigaTotale].Attiva)
    reg.push_back({RigaTotale, g, m, a, rif + QStringLiteral("(Tot)"), segno * imp.Totale, false,
                   false});
  const RigaContabilizzazione& pag = op.Righe[RigaPagamento];
  if (t.TrasfIncass && pag.Visibile && pag.Attiva)
    reg.push_back({RigaPagamento, t.IncG, t.IncM, t.IncA, rif + QStringLiteral("(Pag)"),
                   segno * imp.Totale, true, false});
  return reg;
}

// The number of due dates of a due-date text ("2|31/01/2024|610,00|...").
int NumeroScadenzeTesto(const QString& testo) {
  QString lista = testo;
  return ConvertiIntero(CampoSuccessivo(lista));
}

constexpr std::uint8_t TuttiAggiornamenti =
    AggiornatoMagazzino | AggiornatoEstrattoConto | AggiornatoPrimaNota | AggiornatoScadenze;

// The bits of the posted marks that name ledgers: every bit of an invoice, the stock bit of a
// delivery note (its other bits tell where a transfer took it); other types post nothing.
std::uint8_t BitContabili(int tipo) {
  if (tipo == TipoDocFattura || tipo == TipoDocFatturaAcquisto) return TuttiAggiornamenti;
  if (tipo == TipoDocDdt || tipo == TipoDocDdtAcquisto) return AggiornatoMagazzino;
  return 0;
}

bool TestateContabiliUguali(const Rec_TestFatt2v& a, const Rec_TestFatt2v& b) {
  return a.DGG == b.DGG && a.DMM == b.DMM && a.DAA == b.DAA && a.CpG == b.CpG &&
         a.CpM == b.CpM && a.CpA == b.CpA && a.IncG == b.IncG && a.IncM == b.IncM &&
         a.IncA == b.IncA && a.NOMECLIFATT == b.NOMECLIFATT &&
         a.DestFattNom1 == b.DestFattNom1 && a.DestFattNom2 == b.DestFattNom2 &&
         a.PartitaIva == b.PartitaIva && a.CodiceFisc == b.CodiceFisc && a.Cap == b.Cap &&
         a.DestFattCit == b.DestFattCit && a.Zona == b.Zona && a.Prov == b.Prov &&
         a.CodCli1 == b.CodCli1 && a.CodCli2 == b.CodCli2 && a.CodCli3 == b.CodCli3 &&
         a.NuovoCli == b.NuovoCli && a.NomeDoc == b.NomeDoc && a.NUM_FATT == b.NUM_FATT &&
         a.ALFN_FATT2 == b.ALFN_FATT2 && a.TipoDocForn2 == b.TipoDocForn2 &&
         a.NotaCreditoOk == b.NotaCreditoOk && a.SplitPaymentOk == b.SplitPaymentOk &&
         a.TpIvaPerCassa == b.TpIvaPerCassa && a.TrasfIncass == b.TrasfIncass &&
         a.COPASC9 == b.COPASC9 && a.sScadDoc == b.sScadDoc &&
         a.sRegPnotaDoc2 == b.sRegPnotaDoc2 && a.TOT_IMPONIBILE == b.TOT_IMPONIBILE &&
         a.TOT_IMPOSTA == b.TOT_IMPOSTA && a.TOT_FATTURA == b.TOT_FATTURA;
}

}  // namespace

std::array<RigaContabilizzazione, 4> RigheDaListaPnota(const QString& lista) {
  std::array<RigaContabilizzazione, 4> righe{};
  const QStringList campi = lista.split(QLatin1Char('|'));
  for (int i = 0; i < 4; ++i) {
    const auto campo = [&](int k) {
      const int p = i * 3 + k;
      return p < campi.size() ? campi[p].trimmed() : QString();
    };
    righe[static_cast<size_t>(i)].Attiva = campo(0).toUpper() == QStringLiteral("S");
    righe[static_cast<size_t>(i)].Conto = campo(1);
    righe[static_cast<size_t>(i)].Codice = campo(2);
  }
  return righe;
}

namespace {

// The log's "§§§" mark, by which its failure lines are found, stays out of the message.
void SegnalaErroreAggiornamentoDi(const QString& cosa, bool ok, bool mostra, int numero, int serie,
                                  int anno, const QString& intestatario) {
  if (ok) return;
  if (mostra) {
    const QString testoSerie = serie > 0 ? QLatin1Char('/') + QString(LetteraBollettario(serie)) : QString();
    MostraErrore(QStringLiteral("Nell'aggiornamento ") + cosa + QStringLiteral(" [ ND=") +
                 NumeroConSeparatori(numero) + testoSerie + QLatin1Char('/') +
                 QString::number(anno) + QStringLiteral(" - ") + intestatario +
                 QStringLiteral("] Esegui successivamente l'aggiornamento"));
  }
  LogDocumento(QStringLiteral("§§§ Errore nell'aggiornamento ") + cosa);
}

}  // namespace

void SegnalaErroreAggiornamento(const Documento& doc, const QString& cosa, bool ok, bool mostra) {
  SegnalaErroreAggiornamentoDi(cosa, ok, mostra, doc.Numero, doc.Bollettario, doc.Anno,
                               NomeIntestatarioDoc(doc.Testata.REC));
}

std::uint8_t ContabilizzaDoc(Documento& doc, bool soloMagazzino, const OpzioniContabilizzazione& op,
                             const ImportiContabilizzazione& imp) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  const bool fatturaAcquisto = FatturaAcquisto(doc);
  const double segno = t.NotaCreditoOk ? -1.0 : 1.0;
  std::uint8_t fatti = 0;

  if (soloMagazzino || op.Magazzino) {
    const bool ok = MovimentaGiacenze(doc.Righe, doc, false);
    SegnalaErroreAggiornamento(doc, QStringLiteral("del Magazzino"), ok, true);
    if (ok) fatti |= AggiornatoMagazzino;
  }
  // A write that failed has made the act fail: the other ledgers would be undone with it.
  if (!fatturaAcquisto || soloMagazzino || AttoFallito()) return fatti;

  ELEM* parte = FornitoreDocumento(doc);
  const bool conEstratto = op.EstrattoConto && parte != nullptr;
  const std::vector<RegistrazioneDoc> registrazioni =
      op.PrimaNota ? RegistrazioniDocumento(t, op, imp) : std::vector<RegistrazioneDoc>();
  // The registration numbers of the statement movement and of the cash-journal entries drawn
  // at once: the counter file is written once, before any of them.
  const BloccoNumeriPNota numeri(static_cast<int>(registrazioni.size()), conEstratto ? 1 : 0);
  if (conEstratto) {
    const bool ok =
        AggiornaEstrattoConto(doc, ArchivioFornitori, parte, t.DGG, t.DMM, t.DAA,
                              NoteEstrattoConto(t), NumeroDocStampa(t), 0.0, segno * imp.Totale, 1);
    SegnalaErroreAggiornamento(doc, QStringLiteral("dell'Estratto Conto"), ok, true);
    if (ok) fatti |= AggiornatoEstrattoConto;
  }

  if (op.Scadenze && !AttoFallito()) {
    const int dataPagamento = t.TrasfIncass ? CodificaData(t.IncG, t.IncM, t.IncA) : 0;
    const bool ok = AggiornaScadenzeDocumento(
        doc, imp.Scadenze, NomeIntestatarioDoc(t), NumeroDocStampa(t), QString(), QString(), segno,
        t.DGG, t.DMM, t.DAA, false, t.TrasfIncass, op.Scadenzario, dataPagamento);
    SegnalaErroreAggiornamento(doc, QStringLiteral("delle Scadenze"), ok, true);
    if (ok) fatti |= AggiornatoScadenze;
  }

  if (op.PrimaNota && !AttoFallito()) {
    ContiNonRegistrati.clear();
    QString uscita;
    for (const RegistrazioneDoc& r : registrazioni) {
      const RigaContabilizzazione& riga = op.Righe[r.riga];
      RegistraPrimaNota(doc, r.giorno, r.mese, r.anno, 0, riga.Codice, r.descrizione, riga.Conto,
                        r.importo, false, false, false, r.avvisoZero, false, 1, uscita);
    }
    const bool ok = ContiNonRegistrati.trimmed().isEmpty();
    SegnalaErroreAggiornamento(
        doc, QStringLiteral("della Prima Nota [conti:") + ContiNonRegistrati + QLatin1Char(']'), ok,
        true);
    if (ok) fatti |= AggiornatoPrimaNota;
  }
  return fatti;
}

std::uint8_t ContabilizzaDocumentoEditor(Documento& doc, bool soloMagazzino,
                                         const OpzioniContabilizzazione& op) {
  if (soloMagazzino || op.Magazzino) AvvisoScaricoDifferita(doc);
  ImportiContabilizzazione imp;
  imp.Imponibile = ImportoCasella(op.Imponibile);
  imp.Imposta = ImportoCasella(op.Imposta);
  imp.Totale = ImportoCasella(op.Totale);
  if (FatturaAcquisto(doc) && !soloMagazzino && op.Scadenze) imp.Scadenze = TestoTabellaScadenze();
  const std::uint8_t fatti = ContabilizzaDoc(doc, soloMagazzino, op, imp);
  if (!soloMagazzino) StatoScaricatoTestata |= fatti;
  return fatti;
}

OpzioniContabilizzazione OpzioniDaContabilizzati(const Documento& doc, std::uint8_t contabilizzati) {
  OpzioniContabilizzazione op;
  op.Magazzino = (contabilizzati & AggiornatoMagazzino) != 0;
  op.EstrattoConto = (contabilizzati & AggiornatoEstrattoConto) != 0;
  op.PrimaNota = (contabilizzati & AggiornatoPrimaNota) != 0;
  op.Scadenze = (contabilizzati & AggiornatoScadenze) != 0;
  op.Scadenzario = CodiceIncassoPredefinito(TipoDocVendita(doc.Tipo));
  const QString& propria = doc.Testata.REC.sRegPnotaDoc2;
  op.Righe = RigheDaListaPnota(propria.trimmed().isEmpty() ? ParametriPnotaFatture : propria);
  // The editor's frame has no "Pagamento" line for invoices and delivery notes.
  op.Righe[RigaPagamento].Visibile = false;
  op.Righe[RigaPagamento].Attiva = false;
  return op;
}

ImportiContabilizzazione ImportiDaTestata(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  ImportiContabilizzazione imp;
  imp.Imponibile = t.TOT_IMPONIBILE;
  imp.Imposta = t.TOT_IMPOSTA;
  imp.Totale = t.TOT_FATTURA;
  imp.Scadenze = t.sScadDoc;
  return imp;
}

std::uint8_t AnnullaContabilizzazioneDoc(const Documento& doc, std::uint8_t contabilizzati,
                                         const OpzioniContabilizzazione& op) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  const std::uint8_t daAnnullare = contabilizzati & BitContabili(doc.Tipo);
  std::uint8_t annullati = 0;

  if (daAnnullare & AggiornatoMagazzino) {
    // The rows as the posting moved them, turned round; a copy, so that the stock update's
    // own changes to its rows never reach the caller's document.
    RigheDocumento righe = doc.Righe;
    const bool ok = MovimentaGiacenze(righe, doc, true);
    SegnalaErroreAggiornamento(doc, QStringLiteral("del Magazzino (annullamento)"), ok, true);
    if (ok) annullati |= AggiornatoMagazzino;
  }

  if (daAnnullare & AggiornatoEstrattoConto) {
    ELEM* parte = FornitoreDocumento(doc);
    const bool ok = parte != nullptr &&
                    AnnullaMovimentoEstrattoConto(
                        ArchivioFornitori, parte, t.DGG, static_cast<std::uint8_t>(doc.Bollettario),
                        doc.Numero, NumeroDocStampa(t), NoteEstrattoConto(t), doc.Anno, t.DAA, t.DMM);
    if (!ok)
      MostraErrore(QStringLiteral("Registazione su E/C non trovata") +
                   SiglaRifDocumento(doc, false));
    SegnalaErroreAggiornamento(doc, QStringLiteral("dell'Estratto Conto (annullamento)"), ok, true);
    if (ok) annullati |= AggiornatoEstrattoConto;
  }

  if (daAnnullare & AggiornatoScadenze) {
    // A document without due dates posted none: there is nothing to take back.
    const bool nessuna = NumeroScadenzeTesto(t.sScadDoc) <= 0;
    const bool ok = nessuna || CancellaScadenzeDocumento(NomeIntestatarioDoc(t), NumeroDocStampa(t),
                                                         t.DGG, t.DMM, t.DAA, op.Scadenzario);
    if (!ok) MostraErrore(QStringLiteral("Scadenze non trovate"));
    SegnalaErroreAggiornamento(doc, QStringLiteral("delle Scadenze (annullamento)"), ok, true);
    if (ok) annullati |= AggiornatoScadenze;
  }

  if (daAnnullare & AggiornatoPrimaNota) {
    bool ok = true;
    // The amounts do not matter to the search: each registration is found by its day,
    // account, code and description.
    for (const RegistrazioneDoc& r : RegistrazioniDocumento(t, op, ImportiContabilizzazione{})) {
      const RigaContabilizzazione& riga = op.Righe[r.riga];
      if (CancellaRegPrimaNota(doc, r.giorno, r.mese, r.anno, ContoRiga(riga), riga.Codice,
                               r.descrizione, r.tutte))
        continue;
      ok = false;
      MostraErrore((r.descrizione.startsWith(QStringLiteral("Split Payment -> "))
                        ? QStringLiteral("Reg. Split Payment -> sul conto \"")
                        : QStringLiteral("Reg. sul conto \"")) +
                   riga.Conto + QStringLiteral("\" non trovata"));
    }
    SegnalaErroreAggiornamento(doc, QStringLiteral("della Prima Nota (annullamento)"), ok, true);
    if (ok) annullati |= AggiornatoPrimaNota;
  }
  return annullati;
}

bool ContabilizzazioneCambiata(const Documento& memorizzato, const Documento& nuovo) {
  return !(memorizzato.Righe == nuovo.Righe) ||
         !TestateContabiliUguali(memorizzato.Testata.REC, nuovo.Testata.REC);
}

std::uint8_t RicontabilizzaDocumento(const Documento& memorizzato, Documento& nuovo,
                                     bool* eseguita) {
  const std::uint8_t segni = memorizzato.Testata.REC.ScaricatoMag;
  const std::uint8_t contabili = BitContabili(memorizzato.Tipo);
  const std::uint8_t prima = segni & contabili;
  const bool daRifare = prima != 0 && ContabilizzazioneCambiata(memorizzato, nuovo);
  if (eseguita != nullptr) *eseguita = daRifare;
  if (!daRifare) return segni;
  std::uint8_t annullati = 0;
  std::uint8_t rifatti = 0;
  if (memorizzato.Tipo == TipoDocFattura || memorizzato.Tipo == TipoDocDdt) {
    // Sales documents are posted by the document output: taken back and posted again the
    // same way, with the registrations each was posted with.
    annullati = AnnullaContabilizzazioneUscita(
        memorizzato, prima, CaricaParametriPnota(memorizzato.Testata.REC.sRegPnotaDoc2));
    rifatti = ContabilizzaDocumentoUscita(nuovo, annullati,
                                          CaricaParametriPnota(nuovo.Testata.REC.sRegPnotaDoc2));
  } else {
    annullati = AnnullaContabilizzazioneDoc(memorizzato, prima,
                                            OpzioniDaContabilizzati(memorizzato, prima));
    rifatti = ContabilizzaDoc(nuovo, false, OpzioniDaContabilizzati(nuovo, annullati),
                              ImportiDaTestata(nuovo));
  }
  // A ledger whose posting could not be taken back keeps its mark (it still holds the old
  // figures, and posting the new ones on top would count the document twice); one taken back
  // is marked again only when the new figures were really posted.
  return static_cast<std::uint8_t>((segni & ~contabili) | (prima & ~annullati) | rifatti);
}

namespace {

// The act the rows editor's posting opened, and the posted marks before it.
std::unique_ptr<AttoUnico> AttoContabilizzazioneInSospeso;
std::uint8_t SegniPrimaDellaContabilizzazione = 0;

}  // namespace

void ApriContabilizzazioneInSospeso(const QString& descrizione) {
  if (AttoContabilizzazioneInSospeso) return;
  SegniPrimaDellaContabilizzazione = StatoScaricatoTestata;
  AttoContabilizzazioneInSospeso = std::make_unique<AttoUnico>(descrizione);
}

bool ConcludiContabilizzazioneInSospeso(bool mantieni) {
  if (!AttoContabilizzazioneInSospeso) return true;
  std::unique_ptr<AttoUnico> atto = std::move(AttoContabilizzazioneInSospeso);
  bool tenuto = false;
  if (mantieni || atto->Fallito()) {
    // A write that failed: the act's end undoes it and tells why.
    tenuto = atto->Concludi();
  } else {
    atto->Annulla();
    MostraErrore(
        QStringLiteral("Il documento non è stato salvato: la sua contabilizzazione è "
                       "stata annullata"));
  }
  if (!tenuto) {
    // Nothing of the posting is in the ledgers: the document is not posted.
    StatoScaricatoTestata = SegniPrimaDellaContabilizzazione;
    TestataDocAttiva.REC.ScaricatoMag = SegniPrimaDellaContabilizzazione;
    ChiaveDocAttiva.ScaricatoMag = SegniPrimaDellaContabilizzazione;
    if (FormMfat1 != nullptr) {
      FinestraTestata().MostraScaricato(StatoScaricatoTestata > 0);
      AggiornaGruppoStato();
    }
  }
  return tenuto;
}

bool ContabilizzazioneInSospeso() {
  return AttoContabilizzazioneInSospeso != nullptr;
}

void AzzeraStatoContabilizzazioneInSospeso() {
  // The journal's own reset forgets the act: nothing is written or undone here.
  if (AttoContabilizzazioneInSospeso) AttoContabilizzazioneInSospeso->Abbandona();
  AttoContabilizzazioneInSospeso.reset();
  SegniPrimaDellaContabilizzazione = 0;
}

}  // namespace qo
