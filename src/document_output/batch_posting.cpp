/*
 * Prints a selection of documents and posts them to the stock, the customer statement, the due
 * dates and the cash journal, or takes such a posting back. The entry points near the end turn a
 * request into run options and hand it to StampaDocumentiModulo, whose loop reads a document,
 * posts it, saves its header and prints it, in that order. Ledgers travel as a bit mask: the
 * posting function returns the bits that succeeded, and these are merged into the header's
 * ScaricatoMag. The cash-journal choices travel as one nine-field text, parsed again wherever they
 * are needed. Posting and undo derive their cash-journal rows from the same function, so they
 * agree only while header, list and settings are unchanged. The globals ContiNonRegistrati,
 * NumProgrPNota and CopieStampa are shared with the called routines and are set or read in a fixed
 * order around the loop.
 */
#include "document_output/batch_posting.h"

#include "cashjournal/posting.h"
#include "cashjournal/posting_parameters.h"
#include "cashjournal/registration_numbers.h"
#include "documents/store/document_access.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/einvoice_file_names.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/registration_notes.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/interaction_port.h"
#include "printing/engine/document_print.h"
#include "receivables/due_date_entries.h"
#include "receivables/statements_posting.h"
#include "registry/archive/archive_context.h"
#include "warehouse/stock/stock_update.h"

#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace qo {

// Seconds waited after a posted document when the run covers more than one; a single document is
// not delayed.
double PausaDocumentoContabilizzato = 0.6;

// Puts the pause back to its starting value; keep the number equal to the initializer above.
void AzzeraStatoContabilizzazioneUscita() {
  PausaDocumentoContabilizzato = 0.6;
}

namespace {

// One registration of the "Prima Nota" page: made or not, account number, movement code.
struct RegistrazionePagina {
  // False leaves the registration out of the posting and out of the check for missing accounts.
  bool fatta = false;
  QString conto;
  QString codice;
};

// Reads three groups of three fields, in the order flag, account, code. CampoSuccessivo takes its
// field off the front of the working copy, so the three reads must stay in this order: swapping
// two of them would put the code in the account.
std::array<RegistrazionePagina, 3> RegistrazioniDaLista(const QString& lista) {
  std::array<RegistrazionePagina, 3> r{};
  QString resto = lista;
  for (RegistrazionePagina& g : r) {
    g.fatta = SNInFlag(CampoSuccessivo(resto));
    g.conto = CampoSuccessivoPulito(resto);
    g.codice = CampoSuccessivoPulito(resto);
  }
  return r;
}

// Nothing on success. On failure the error naming the ledger and the document being posted,
// and the log line. The log's "§§§" mark, by which its failure lines are found, stays out of
// the message the person reads.
void SegnalaErroreAggiornamentoUscita(const QString& cosa, bool ok, const Documento& doc) {
  if (ok) return;
  // The series letter is added only for a positive Bollettario, so number 12 of 2024 reads
  // "12/2024" without a series and "12/A/2024" with a series whose letter is A.
  const QString serie =
      doc.Bollettario > 0 ? QStringLiteral("/") + LetteraBollettario(doc.Bollettario) : QString();
  MostraErrore(QStringLiteral("Nell'aggiornamento ") + cosa + QStringLiteral(" [ ND=") +
               InteroInTesto(doc.Numero) + serie + QLatin1Char('/') + QString::number(doc.Anno) +
               QStringLiteral(" - ") + NomeIntestatarioDoc(doc.Testata.REC) +
               QStringLiteral("] Esegui successivamente l'aggiornamento"));
  LogDocumento(doc, QStringLiteral("§§§ Errore nell'aggiornamento ") + cosa);
}

// Moves the stock for one document and returns whether the update succeeded. The document is
// passed as non-const because the update works on its own rows; the undo therefore hands in a
// copy.
bool MovimentaMagazzino(Documento& doc, int tipoContab, bool annulla) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  const int sottotipo = t.TipoDocForn2;
  // Delivery notes count as a movement whatever their subtype; for the other types subtype 10
  // switches it off, and the same subtype is passed on separately as a flag.
  const bool movimento = doc.Tipo == TipoDocDdt || sottotipo != 10;
  // An invoice counts here unless MagazzinoSoloImmediate is on, in which case only subtypes 3 and
  // 11 do. A delivery note counts only with MagazzinoComeFattura.
  const bool comeFattura =
      (doc.Tipo == TipoDocFattura &&
       (!MagazzinoSoloImmediate || sottotipo == 3 || sottotipo == 11)) ||
      (doc.Tipo == TipoDocDdt && MagazzinoComeFattura);
  // The notice belongs to posting alone; an undo does not show it.
  if (!annulla) AvvisoScaricoDifferita(doc);
  // Taking a posting back moves the same rows the other way.
  const bool indietro = annulla ? !t.NotaCreditoOk : t.NotaCreditoOk;
  // The direction flag is false for an invoice posted or a credit note undone, and true for a
  // credit note posted or an invoice undone.
  return AggiornaGiacenzeDocumento(
      doc.Righe.Testa, NomeIntestatarioDoc(t), TitoloDocNumero(t, doc.Numero, doc.Bollettario),
      doc.Tipo, SiglaRifDocumento(doc, false), true, sottotipo == 10, indietro, comeFattura,
      movimento, t.NuovoCli, t.DestFattCit, t.Zona, TagAnagraficaDoc(tipoContab, t), t.Prov,
      t.CodCli3, t.CodCli2, t.CodCli1, t.DAA, t.DMM, t.DGG, tipoContab);
}

// The counterpart of the document looked up in the registry (by code, then by name); the
// code found is written into a copy of the header, never into the document posted.
void CercaControparteUscita(const Documento& doc, RecArchivio* archivio) {
  // Only type and header are filled in, since the search runs on those; the rows stay empty.
  Documento cercato;
  cercato.Tipo = doc.Tipo;
  cercato.Testata = doc.Testata;
  CercaAnagraficaDoc(cercato, archivio, doc.Testata.REC.NOMECLIFATT, true);
}

// The customer of a sales document in the customers registry; null when unknown.
ELEM* ClienteDocumento(const Documento& doc) {
  // Both the archive and its PE are tested before the search, which leaves its result in the
  // archive's PElemtr. The pointer returned belongs to the archive, and another search on the same
  // archive can change PElemtr.
  if (ArchivioClienti == nullptr || ArchivioClienti->PE == nullptr) return nullptr;
  CercaControparteUscita(doc, ArchivioClienti);
  return ArchivioClienti->PElemtr;
}

// The customer's invoice goes into "Dare": the customer's collections go into "Avere", so the
// balance is what is still owed (a supplier's side is the other way round).
bool PostaEstrattoConto(const Documento& doc, double segno) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  ELEM* cliente = ClienteDocumento(doc);
  // An unknown customer makes the posting fail through the short circuit, before anything is
  // written. With segno -1 a credit note of 100 enters the same column as -100, instead of moving
  // to the other one.
  return cliente != nullptr &&
         AggiornaEstrattoConto(doc, ArchivioClienti, cliente, t.DGG, t.DMM, t.DAA,
                               DescrizioneEstrattoContoVendita(t), NumeroDocStampa(t),
                               segno * t.TOT_FATTURA, 0.0, 1);
}

bool PostaScadenze(const Documento& doc, double segno) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  // The collection date is encoded only when the header has TrasfIncass set; otherwise 0 is
  // passed.
  const int incasso = t.TrasfIncass ? CodificaDataValida(t.IncG, t.IncM, t.IncA) : 0;
  QString indirizzo, dati;
  // The two settings exclude each other: with DatiRibaInScadenzeOk on, the entry carries address,
  // tax codes and bank, and the additional answer is not looked at.
  if (DatiRibaInScadenzeOk) {
    indirizzo = QStringLiteral(" - ") + t.DestFattInd + QStringLiteral(" - ") + t.Cap +
                QLatin1Char(' ') + t.DestFattCit + QLatin1Char(' ') + t.Prov;
    dati = UnisciSeSecondo(QStringLiteral("P.IVA "), t.PartitaIva) +
           UnisciSeSecondo(QStringLiteral(" C.F. "), t.CodiceFisc) + TestoBancaCliente(doc);
  } else if (DatoAggiuntivoInScadenze >= 1 && DatoAggiuntivoInScadenze <= 33) {
    // The setting is itself the index into the header's answers, so the range test 1 to 33 must
    // stay in front of this access. Outside the range the text stays empty.
    dati = t.RISPOSTE3[DatoAggiuntivoInScadenze];
  }
  return AggiornaScadenzeDocumento(doc, t.sScadDoc, NomeIntestatarioDoc(t), NumeroDocStampa(t),
                                   indirizzo, dati, segno, t.DGG, t.DMM, t.DAA, true, t.TrasfIncass,
                                   1, incasso);
}

// The registrations of the list, each through RegistraPrimaNota; true when no account failed
// (the accounts that failed are in ContiNonRegistrati).
bool PostaPrimaNota(const Documento& doc, const QString& lista) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  int g = 0, m = 0, a = 0;
  DataCompetenzaDoc(t, g, m, a);
  // The list of failed accounts is global, and success is judged by its being empty at the end.
  // Without this clearing, a failure on an earlier document would make this one fail too. A list
  // with no registration ticked posts nothing and counts as success.
  ContiNonRegistrati.clear();
  QString uscita;
  for (const RegistrazioneVendita& r : RegistrazioniFatturaVendita(doc, lista))
    RegistraPrimaNota(doc, g, m, a, 0, r.Codice, r.Descrizione, r.Conto, r.Importo, false, false,
                      false, false, false, 1, uscita);
  return TestoVuoto(ContiNonRegistrati);
}

// Whether the document is to be posted: the ledgers asked for its kind, then, when it was
// posted before and the stock box is checked without "Senza conferma", the person's answer.
bool ContabilizzazioneVoluta(const DatiUscitaDoc& d, const OpzioniStampaUscita& o, int tipoContab,
                             const Rec_TestFatt2v& t) {
  // Decides before anything is written. Stock can be asked for invoices and delivery notes, while
  // the other three ledgers count only for type 4, the invoices.
  if (!o.ContabilizzazioneRichiesta) return false;
  bool voluta = false;
  if (tipoContab != 0 && (o.SoloMagazzino || d.Magazzino))
    voluta = true;
  else if (tipoContab == 4 && (d.EstrattoConto || d.Scadenze || d.PrimaNota))
    voluta = true;
  // ScaricatoMag holds the marks of the four ledgers, so any earlier posting triggers the
  // question, even one that touched only the due dates. A stock-only run skips it.
  if (voluta && !o.SoloMagazzino && t.ScaricatoMag != 0 && d.Magazzino && !d.SenzaConferma)
    voluta = ConfermaTreParti(QStringLiteral("Documento:\""), NomeIntestatarioDoc(t),
                              QStringLiteral("\" già contabilizzato. Confermi nuova "
                                             "contabilizzazione?"));
  return voluta;
}

}  // namespace

// The posting kind steers the functions below: 4 opens the four ledgers, 3 the stock alone, and 0
// means the document type is not posted at all.
int TipoContabilizzazioneUscita(int tipo) {
  if (tipo == TipoDocFattura) return 4;
  if (tipo == TipoDocDdt) return 3;
  return 0;
}

// Mode 4 offers the posting only when ContabilizzaInPec is on; modes 1 and 5 offer it for every
// invoice.
bool ContabilizzazioneVisibileUscita(int tipo, int modo) {
  return tipo == TipoDocFattura && (modo == 1 || modo == 5 || (modo == 4 && ContabilizzaInPec));
}

// A box is ticked when the type parameter asks for that ledger, the posting is offered and the
// ledger is not yet marked. The value 255 has every bit set and would untick everything, so it is
// tested first and means that no marks apply. With only the stock bit in the argument, the stock
// box is cleared and the other three follow their parameters.
void ImpostaSpunteContabilizzazione(DatiUscitaDoc& d, int bit) {
  // Must come before the boxes are computed, because the lambda reads this field.
  d.ContabilizzazioneVisibile = ContabilizzazioneVisibileUscita(d.Tipo, d.Modo);
  const auto spunta = [&](bool parametro, std::uint8_t maschera) {
    return parametro && d.ContabilizzazioneVisibile && (bit == 255 || (bit & maschera) == 0);
  };
  d.Magazzino = spunta(ContabMagazzino, AggiornatoMagazzino);
  d.EstrattoConto = spunta(ContabEstrattoConto, AggiornatoEstrattoConto);
  d.PrimaNota = spunta(ContabPrimaNota, AggiornatoPrimaNota);
  d.Scadenze = spunta(ContabScadenzario, AggiornatoScadenze);
}

// Picks the first usable source: the list given, then the type's ParametriPnotaFatture, then the
// defaults. A list made only of separators, such as "||||", counts as not given. One that has text
// but that ParametriPnotaVuoti finds empty goes straight to the defaults, skipping the type's own
// setting.
QString CaricaParametriPnota(const QString& lista) {
  if (lista.contains(QLatin1Char('|')) && !TestoVuoto(QString(lista).remove(QLatin1Char('|'))))
    return ParametriPnotaVuoti(lista) ? ParametriPnotaDefault() : ConvertiParametriPnota(lista, false);
  if (!TestoVuoto(ParametriPnotaFatture)) return ConvertiParametriPnota(ParametriPnotaFatture, false);
  return ParametriPnotaDefault();
}

// True lets the run go on. The person is asked when nothing is ticked or when a ticked
// registration lacks its account or code; gaps in unticked ones are ignored. With the cash journal
// off there is nothing to check.
bool ControllaContiPrimaNota(const DatiUscitaDoc& d) {
  if (!d.PrimaNota) return true;
  bool completa = true;
  bool qualcuna = false;
  for (const RegistrazionePagina& r : RegistrazioniDaLista(d.RegistrazioniPnota)) {
    if (!r.fatta) continue;
    qualcuna = true;
    if (TestoVuoto(r.conto) || TestoVuoto(r.codice)) completa = false;
  }
  if (completa && qualcuna) return true;
  return Conferma(QStringLiteral("Conti Prima Nota non definiti. Continuo?"));
}

// The customer's ABI and CAB codes, read from registry fields 34 and 35. The result is empty when
// the header has no customer code, the registry is not loaded or the customer is not found.
QString TestoBancaCliente(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  if (t.NOMECLIFATT < 1 || ArchivioClienti == nullptr || ArchivioClienti->PE == nullptr)
    return QString();
  CercaControparteUscita(doc, ArchivioClienti);
  const ELEM* cliente = ArchivioClienti->PElemtr;
  if (cliente == nullptr) return QString();
  return UnisciSeSecondo(QStringLiteral(" - ABI "),
                         LeggiCampoElementoNumPulito(ArchivioClienti, cliente, 34)) +
         UnisciSeSecondo(QStringLiteral(" CAB "),
                         LeggiCampoElementoNumPulito(ArchivioClienti, cliente, 35));
}

// The document's own name wins over the generic wording. The undo passes the text built here as
// well, so posting and undo receive the same description only while the header and
// ScadenzeInEstrattoConto are the same.
QString DescrizioneEstrattoContoVendita(const Rec_TestFatt2v& t) {
  QString descrizione =
      !t.NomeDoc.trimmed().isEmpty()
          ? QStringLiteral("Ns ") + t.NomeDoc.trimmed()
          : (t.NotaCreditoOk ? QStringLiteral("Ns Nota di Credito") : QStringLiteral("Ns Fattura"));
  // Setting 1 appends the full due-date text, setting 2 only the dates. Credit notes get neither.
  if ((ScadenzeInEstrattoConto == 1 || ScadenzeInEstrattoConto == 2) && !t.NotaCreditoOk) {
    const QString scadenze = ScadenzeInEstrattoConto == 1 ? TestoScadenzeTestata(t, 100)
                                                          : TestoDateScadenzeTestata(t, 100);
    if (!TestoVuoto(scadenze)) descrizione += QStringLiteral(" [") + scadenze + QLatin1Char(']');
  }
  return descrizione;
}

// Turns a header and a list into rows, without writing anything. With a total of 122 and VAT of 22
// the three registrations give 100, 22 and 122; a credit note gives the same amounts negative. The
// posting uses the rows, counts them to reserve numbers, and the undo looks them up again, so a
// change to a description or amount here affects all three uses.
std::vector<RegistrazioneVendita> RegistrazioniFatturaVendita(const Documento& doc,
                                                              const QString& lista) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  const double segno = t.NotaCreditoOk ? -1.0 : 1.0;
  const double iva = segno * t.TOT_IMPOSTA;
  // The withholding tax is added back: a payable total of 102 with 20 withheld gives 122, the
  // gross amount from which the VAT is then subtracted.
  const double totale = segno * (t.TOT_FATTURA + t.TotaleRitAcc);
  const QString rif = TestoRifDocBreve(doc.Bollettario, t.NomeDoc, t.ALFN_FATT2,
                                       NomeIntestatarioDoc(t) + TestoPivaCf(t));
  const QString coda = t.SplitPaymentOk ? QStringLiteral(" [Split Payment]") : QString();
  const std::array<RegistrazionePagina, 3> reg = RegistrazioniDaLista(lista);
  std::vector<RegistrazioneVendita> r;
  // Under split payment the total is used as it stands, with no VAT taken off: a total of 100 with
  // VAT of 22 still books 100 here.
  if (reg[0].fatta)
    r.push_back({reg[0].conto, reg[0].codice, rif + QStringLiteral("(Imp)") + coda,
                 t.SplitPaymentOk ? totale : totale - iva});
  // No VAT row is made when cash accounting for VAT is on and the document falls under it. Under
  // split payment a second row with the opposite sign follows on the same account, so 22 and -22
  // cancel out.
  if (reg[1].fatta && !(IvaPerCassaOk && t.TpIvaPerCassa != 0)) {
    r.push_back({reg[1].conto, reg[1].codice, rif + QStringLiteral("***IVA***") + coda, iva});
    if (t.SplitPaymentOk)
      r.push_back({reg[1].conto, reg[1].codice,
                   QStringLiteral("Split Payment -> ") + rif + QStringLiteral("***IVA***"), -iva});
  }
  if (reg[2].fatta)
    r.push_back({reg[2].conto, reg[2].codice, rif + QStringLiteral("(Tot)") + coda, totale});
  return r;
}

// Posts the ledgers in the mask and returns those that succeeded, so the caller marks only these.
// It neither opens the act nor saves the header: both are the caller's task. An error in one
// ledger is reported and the next is still tried, unless the act itself has failed.
std::uint8_t ContabilizzaDocumentoUscita(Documento& doc, std::uint8_t registri,
                                         const QString& lista) {
  const int tipoContab = TipoContabilizzazioneUscita(doc.Tipo);
  const Rec_TestFatt2v& t = doc.Testata.REC;
  const double segno = t.NotaCreditoOk ? -1.0 : 1.0;
  std::uint8_t fatti = 0;
  if (tipoContab == 0) return fatti;
  if (registri & AggiornatoMagazzino) {
    const bool ok = MovimentaMagazzino(doc, tipoContab, false);
    SegnalaErroreAggiornamentoUscita(QStringLiteral("del Magazzino"), ok, doc);
    if (ok) fatti |= AggiornatoMagazzino;
  }
  // A write that failed has made the act fail: the other ledgers would be undone with it.
  if (tipoContab != 4 || AttoFallito()) return fatti;
  // The registration numbers of the statement movement and of the cash-journal entries drawn
  // at once: the counter file is written once, before any of them.
  const int registrazioni = (registri & AggiornatoPrimaNota)
                                ? static_cast<int>(RegistrazioniFatturaVendita(doc, lista).size())
                                : 0;
  // A named object, so it lives until the function returns and spans the postings below; as a
  // temporary it would be gone at the end of this line.
  const BloccoNumeriPNota numeri(registrazioni, (registri & AggiornatoEstrattoConto) ? 1 : 0);
  if (registri & AggiornatoEstrattoConto) {
    const bool ok = PostaEstrattoConto(doc, segno);
    SegnalaErroreAggiornamentoUscita(QStringLiteral("dell'Estratto Conto"), ok, doc);
    if (ok) fatti |= AggiornatoEstrattoConto;
  }
  // Tested again because the statement posting just above may have made the act fail.
  if ((registri & AggiornatoScadenze) && !AttoFallito()) {
    const bool ok = PostaScadenze(doc, segno);
    SegnalaErroreAggiornamentoUscita(QStringLiteral("delle Scadenze"), ok, doc);
    if (ok) fatti |= AggiornatoScadenze;
  }
  if ((registri & AggiornatoPrimaNota) && !AttoFallito()) {
    const bool ok = PostaPrimaNota(doc, lista);
    SegnalaErroreAggiornamentoUscita(
        QStringLiteral("della Prima Nota [conti:") + ContiNonRegistrati + QLatin1Char(']'), ok,
        doc);
    if (ok) fatti |= AggiornatoPrimaNota;
  }
  return fatti;
}

// Takes back the ledgers in the mask and returns those undone. The document is const and its marks
// stay as they are, so updating ScaricatoMag is up to the caller. The list must be the one used
// for the posting, otherwise the cash-journal rows looked for differ from those written.
std::uint8_t AnnullaContabilizzazioneUscita(const Documento& doc, std::uint8_t registri,
                                            const QString& lista) {
  const int tipoContab = TipoContabilizzazioneUscita(doc.Tipo);
  const Rec_TestFatt2v& t = doc.Testata.REC;
  std::uint8_t annullati = 0;
  if (tipoContab == 0) return annullati;
  if (registri & AggiornatoMagazzino) {
    // A copy of the rows: the stock update's own changes never reach the caller's document.
    Documento copia = doc;
    const bool ok = MovimentaMagazzino(copia, tipoContab, true);
    SegnalaErroreAggiornamentoUscita(QStringLiteral("del Magazzino (annullamento)"), ok, doc);
    if (ok) annullati |= AggiornatoMagazzino;
  }
  if (tipoContab != 4) return annullati;
  if (registri & AggiornatoEstrattoConto) {
    // A customer no longer found in the registry makes this step fail, since there is no record to
    // take the movement from.
    ELEM* cliente = ClienteDocumento(doc);
    const bool ok = cliente != nullptr &&
                    AnnullaMovimentoEstrattoConto(
                        ArchivioClienti, cliente, t.DGG, static_cast<std::uint8_t>(doc.Bollettario),
                        doc.Numero, NumeroDocStampa(t), DescrizioneEstrattoContoVendita(t),
                        doc.Anno, t.DAA, t.DMM);
    SegnalaErroreAggiornamentoUscita(QStringLiteral("dell'Estratto Conto (annullamento)"), ok, doc);
    if (ok) annullati |= AggiornatoEstrattoConto;
  }
  if (registri & AggiornatoScadenze) {
    // A document without due dates posted none: there is nothing to take back.
    QString scadenze = t.sScadDoc;
    // The first field of the due-date text is read as a number; zero, less or an empty field means
    // none, and the step then succeeds without a deletion.
    const bool nessuna = ConvertiIntero(CampoSuccessivo(scadenze)) <= 0;
    const bool ok = nessuna || CancellaScadenzeDocumento(NomeIntestatarioDoc(t), NumeroDocStampa(t),
                                                         t.DGG, t.DMM, t.DAA, 1);
    SegnalaErroreAggiornamentoUscita(QStringLiteral("delle Scadenze (annullamento)"), ok, doc);
    if (ok) annullati |= AggiornatoScadenze;
  }
  if (registri & AggiornatoPrimaNota) {
    int g = 0, m = 0, a = 0;
    DataCompetenzaDoc(t, g, m, a);
    bool ok = true;
    for (const RegistrazioneVendita& r : RegistrazioniFatturaVendita(doc, lista)) {
      // The account is identified by the number in the first three characters of its text: "12
      // Cassa" gives "12 " and so 12. A row that is not found is reported and the loop goes on, so
      // the others are still removed while the ledger as a whole counts as not undone.
      if (CancellaRegPrimaNota(doc, g, m, a, ConvertiIntero(r.Conto.left(3).trimmed()), r.Codice,
                               r.Descrizione, false))
        continue;
      ok = false;
      MostraErrore(QStringLiteral("Reg. sul conto \"") + r.Conto + QStringLiteral("\" non trovata"));
    }
    SegnalaErroreAggiornamentoUscita(QStringLiteral("della Prima Nota (annullamento)"), ok, doc);
    if (ok) annullati |= AggiornatoPrimaNota;
  }
  return annullati;
}

// Returns the number of documents printed, 0 when the selection step stops the run, and -1 when
// the person cancels the print dialog without choosing to post only. The printer passed in stays
// the caller's; without one, a local printer lives until the end of the run.
int StampaDocumentiModulo(const DatiUscitaDoc& d, const QString& modulo,
                          const OpzioniStampaUscita& opzioni, QPrinter* stampante) {
  OpzioniStampaUscita o = opzioni;
  // Taken before any posting, so that the closing notice can start from the number that was
  // current when the run began.
  const int primoProgressivo = NumProgrPNota;
  ContiNonRegistrati.clear();

  std::unique_ptr<QPrinter> propria;
  if (!stampante) {
    propria = std::make_unique<QPrinter>();
    stampante = propria.get();
  }
  if (!o.SoloContabilizzazione && !o.SenzaDialogo) {
    QPrintDialog dialogo(stampante);
    dialogo.setObjectName(QStringLiteral("PrintDialog1"));
    if (platform::MostraModale(dialogo) != QDialog::Accepted) {
      // Cancelling the dialog need not drop the posting: when a ledger is ticked and printing
      // normally posts, the person may go on with the update alone.
      const bool qualcheRegistro = d.Magazzino || d.EstrattoConto || d.Scadenze || d.PrimaNota;
      if (!qualcheRegistro || !ContabilizzaInStampa ||
          !Conferma(QStringLiteral("Confermi solo aggiornamento?")))
        return -1;
      o.SoloContabilizzazione = true;
    }
  }

  // Kept as a named local so that it exists for the whole run, up to the return.
  const OpzioniStampaUscitaAttive opzioniStampa(d);
  const int tipoContab = TipoContabilizzazioneUscita(d.Tipo);
  const QString verbo = o.ModoContabilizzazione ? QStringLiteral("Aggiorno") : QStringLiteral("Stampo");
  int primo = 0, ultimo = 0;
  if (ScegliDocumenti(d, primo, ultimo)) return 0;

  if (d.UnSoloDocumento)
    ApriMessaggio(verbo + QStringLiteral(" documento ") + InteroInTesto(primo), false);
  else
    ApriMessaggio(verbo + QStringLiteral(" documenti da ") + InteroInTesto(primo) +
                      QStringLiteral(" a ") + InteroInTesto(ultimo),
                  true);
  // The progress message moves every few numbers: 90 documents give a step of 3, 10 give 0 raised
  // to 1, and 600 give 20 lowered to 5.
  const int passo = LimitaValore((ultimo - primo + 1) / 30, 1, 5);
  // A global that outlives this function, hence at least 1 here and back to 1 after the loop.
  CopieStampa = std::max(1, d.Copie);
  int stampati = 0;

  for (int n = std::max(1, primo); n <= ultimo; ++n) {
    // Numbers outside the list, unreadable documents, those outside the period, those the user may
    // not access and those without a customer code are passed over silently and not counted.
    if (!NumeroNellElenco(d, n)) continue;
    std::optional<Documento> letto = LeggiDocumentoUscita(d, n);
    if (!letto || !DocumentoNelPeriodo(d, letto->Testata.REC) ||
        !AccessoDocumento(letto->Testata.REC) || letto->Testata.REC.NOMECLIFATT <= 0)
      continue;
    Documento& doc = *letto;
    Rec_TestFatt2v& t = doc.Testata.REC;
    bool salva = false;

    const bool voluta = ContabilizzazioneVoluta(d, o, tipoContab, t);
    // The posting and the header that records it are one act: after a full disk or a kill at
    // any write, either every ledger holds the document and its marks say so, or none does.
    // The print, the pause and the progress stay outside it.
    const Documento comeLetto = doc;
    // Empty when nothing is to be posted, so a plain print that saves its output mark runs without
    // an act; the code below tells the two cases apart by this.
    std::optional<AttoUnico> atto;
    if (voluta)
      atto.emplace(QStringLiteral("Contabilizzazione del documento N. ") + InteroInTesto(n) +
                   QLatin1Char('/') + QString::number(doc.Anno));
    if (voluta) {
      std::uint8_t registri = 0;
      if (o.SoloMagazzino || d.Magazzino) registri |= AggiornatoMagazzino;
      if (!o.SoloMagazzino) {
        if (d.EstrattoConto) registri |= AggiornatoEstrattoConto;
        if (d.Scadenze) registri |= AggiornatoScadenze;
        if (d.PrimaNota) registri |= AggiornatoPrimaNota;
      }
      const std::uint8_t fatti = ContabilizzaDocumentoUscita(doc, registri, d.RegistrazioniPnota);
      // A stock moved by "Magazzino" alone is not marked: that run saves nothing.
      const std::uint8_t chiesti = (d.Magazzino ? AggiornatoMagazzino : 0) |
                                   (d.EstrattoConto ? AggiornatoEstrattoConto : 0) |
                                   (d.PrimaNota ? AggiornatoPrimaNota : 0) |
                                   (d.Scadenze ? AggiornatoScadenze : 0);
      // Earlier marks are kept and only ledgers both requested and successful are added: if stock
      // was already marked and now the due dates succeed but the cash journal fails, stock and due
      // dates are set.
      t.ScaricatoMag = static_cast<std::uint8_t>(t.ScaricatoMag | (fatti & chiesti));
      // The list is stored in the header so that the choices used for this document stay with it,
      // whatever the window holds later.
      if (d.PrimaNota) t.sRegPnotaDoc2 = d.RegistrazioniPnota;
      salva = true;
    }

    if (!o.SoloContabilizzazione) {
      bool cambiato = false;
      // Records the output in the header; the document is saved for this reason alone only when
      // something really changed.
      ImpostaStatoUscita(t, 1, cambiato);
      if (cambiato) salva = true;
    }
    if (salva && !o.SoloMagazzino) {
      // The key carries the same posted and output marks as the header.
      doc.Chiave.ScaricatoMag = t.ScaricatoMag;
      doc.Chiave.StampatoDoc3 = t.StampatoDoc3;
      if (!ScriviDocumento(doc, false, false)) {
        // Three cases: without an act only the missing save is reported; with a healthy act the
        // posting is rolled back; with an act already failed nothing is added here, as the closing
        // step below deals with it.
        if (!atto) {
          MostraErrore(QStringLiteral("Il documento ") + InteroInTesto(n) +
                       QStringLiteral(" non è stato salvato: i suoi aggiornamenti non risultano "
                                      "nella testata"));
        } else if (!atto->Fallito()) {
          // The ledgers are never left holding a posting its header does not record.
          atto->Annulla();
          MostraErrore(QStringLiteral("Il documento ") + InteroInTesto(n) +
                       QStringLiteral(" non è stato salvato: la sua contabilizzazione è stata "
                                      "annullata"));
        }
      }
    }
    // The act is closed before the print starts, so printer time stays outside it. If it does not
    // conclude, the restored document gets its output state again in memory for the print, and
    // this loop does not save it.
    if (atto && !atto->Concludi()) {
      // Nothing of the posting is kept: the document prints as it was read.
      const bool stampa = !o.SoloContabilizzazione;
      doc = comeLetto;
      if (stampa) {
        bool cambiato = false;
        ImpostaStatoUscita(t, 1, cambiato);
      }
    }
    if (voluta) {
      if (!d.UnSoloDocumento) {
        // The first test keeps the remainder from ever dividing by zero.
        if (passo < 1 || n % passo == 0)
          AggiornaMessaggio(verbo + QStringLiteral(" documento ") + QString::number(n),
                            n - primo + 1, ultimo - primo + 1);
        AttendiSecondi(PausaDocumentoContabilizzato);
      }
      LogDocumento(doc, o.SoloMagazzino ? QStringLiteral("Scarico da st solo il Magazzino")
                                        : QStringLiteral("Scarico da st"));
    }
    if (!o.SoloContabilizzazione) {
      // The layout can depend on the document's own header, so in that mode it is worked out here,
      // after the posting; otherwise the one path received serves the whole run.
      const QString nome =
          o.ModuloPerDocumento ? PercorsoModulo(NomeModuloStampa(d, doc, o.NumeroModulo, false, true))
                               : modulo;
      if (StampaConModulo(doc, nome, false, false, 0, d.Raggruppa, true, stampante)) ++stampati;
    }
  }
  CopieStampa = 1;
  ChiudiMessaggio();
  // Comes after the message is closed and uses the number saved at the start.
  AvvisoRegPrimaNota(primoProgressivo);
  return stampati;
}

// Translates the three switches into run options. When the layout does not depend on the document,
// its name is resolved once from an empty one. A cancelled run and a posting-only call create no
// PDF.
int EseguiStampaDocumenti(const DatiUscitaDoc& d, bool soloMagazzino, bool soloContabilizzazione,
                          bool richiesta, QPrinter* stampante) {
  OpzioniStampaUscita o;
  o.SoloMagazzino = soloMagazzino;
  o.SoloContabilizzazione = soloContabilizzazione;
  o.ContabilizzazioneRichiesta = richiesta;
  o.ModuloPerDocumento = ModuloPerDocumento(d);
  o.ModoContabilizzazione = soloContabilizzazione;
  const QString modulo = o.ModuloPerDocumento
                             ? QString()
                             : PercorsoModulo(NomeModuloStampa(d, Documento{}, 0, false, true));
  const int stampati = StampaDocumentiModulo(d, modulo, o, stampante);
  if (stampati >= 0 && !soloContabilizzazione) CreaPdfConStampa(d);
  return stampati;
}

// The extra layouts follow only if the first run printed something, and they skip the print
// dialog. The result counts the first run alone, and a cancelled dialog is returned as 0.
int StampaDocumentiUscita(const DatiUscitaDoc& d, QPrinter* stampante) {
  if (!ControllaContiPrimaNota(d)) return 0;
  // One printer for the whole press: the extra modules go where the dialog sent the first.
  std::unique_ptr<QPrinter> propria;
  if (!stampante) {
    propria = std::make_unique<QPrinter>();
    stampante = propria.get();
  }
  const int stampati = EseguiStampaDocumenti(d, false, false, ContabilizzaInStampa, stampante);
  if (stampati > 0) {
    OpzioniStampaUscita extra;
    extra.SenzaDialogo = true;
    // Each document's own header decides the layout (deferred or immediate invoice,
    // withholding tax).
    extra.ModuloPerDocumento = true;
    // Layouts are numbered from 1 while the array starts at 0. The selected layout is left out
    // because the first run has already printed it.
    for (int n = 1; n <= 6; ++n)
      if (d.ModuliExtra[static_cast<std::size_t>(n - 1)] && n != d.ModuloSelezionato) {
        extra.NumeroModulo = n;
        StampaDocumentiModulo(d, QString(), extra, stampante);
      }
  }
  return std::max(0, stampati);
}

// False means only that the person stopped at the question about the accounts; true says the run
// was made, not that every ledger accepted it.
bool ContabilizzaDocumenti(const DatiUscitaDoc& d) {
  if (!ControllaContiPrimaNota(d)) return false;
  EseguiStampaDocumenti(d, false, true, true);
  return true;
}

// The accounts are not checked, because this run never reaches the cash journal; the header is not
// saved or marked either.
void ContabilizzaSoloMagazzino(const DatiUscitaDoc& d) {
  EseguiStampaDocumenti(d, true, true, true);
}

// Posts without printing after a sending, only if the caller's parameter asks for it, the posting
// is offered for this type and mode, and at least one ledger is ticked. A refusal at the accounts
// question ends it quietly.
void ContabilizzaDopoInvio(const DatiUscitaDoc& d, bool parametro) {
  const bool pulsante =
      d.ContabilizzazioneVisibile && (d.Magazzino || d.EstrattoConto || d.Scadenze || d.PrimaNota);
  if (!parametro || !pulsante) return;
  if (ControllaContiPrimaNota(d)) EseguiStampaDocumenti(d, false, true, true);
}

}  // namespace qo
