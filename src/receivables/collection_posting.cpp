/*
 * Posts a confirmed collection or payment on its documents as one act, or cancels one already
 * recorded. RegistraIncasso opens the act, splits the document list into numbers with their year
 * and series, and hands them one at a time to RegistraIncassoDocumento. That function changes its
 * own copy of the document, makes the journal, commission and statement entries, and saves the
 * header last. A StatoIncasso travels from one document to the next with the amount still to be
 * given out and the steps that failed, so the list order decides which documents are settled
 * first.
 */
#include "receivables/collection_posting.h"

#include "cashjournal/posting.h"
#include "cashjournal/registration_numbers.h"
#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_list_items.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/registration_notes.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/collections_and_payments.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "receivables/agent_commissions.h"
#include "receivables/due_date_entries.h"
#include "receivables/statements_posting.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"

#include <cmath>

namespace qo {

QStringList ImportiConto2Usati;
bool IncassoMultiploInSerie = true;

void AzzeraStatoIncassi() {
  ImportiConto2Usati.clear();
  IncassoMultiploInSerie = true;
}

namespace {

RecArchivio* ArchivioParte(bool incasso) {
  return incasso ? ArchivioClienti : ArchivioFornitori;
}

QString NomeTipoParte(bool incasso) {
  return incasso ? QStringLiteral("Cl") : QStringLiteral("For");
}

// The party's element of the document's header, made the registry's current element.
ELEM* ElementoParte(RecArchivio* archivio, const Rec_TestFatt2v& t) {
  if (archivio == nullptr) return nullptr;
  const std::int32_t codice = t.NOMECLIFATT;
  ELEM* e = codice > 0 ? CercaElementoCodice(archivio->PE, codice) : nullptr;
  if (e != nullptr) archivio->PElemtr = e;
  return e;
}

// The last applied collection type goes into the party's own type field when the registry
// has one and the party's value is blank.
void RegistraTipoIncassoParte(RecArchivio* archivio, ELEM* elemento, const QString& tipo,
                              QStringList& falliti) {
  // Each early return here leaves the party as it is and counts as no failure; only a refused
  // update of the element is listed.
  if (archivio == nullptr || elemento == nullptr || archivio->DAT.NcIncPag <= 0) return;
  const int posizione = NumCampoAttivo(archivio, archivio->DAT.NcIncPag);
  if (posizione <= 0 || TestoVuoto(tipo)) return;
  if (!TestoVuoto(LeggiCampoElemento(archivio, elemento, posizione))) return;
  REC_254 testo{TestoElemento(elemento)};
  if (testo.s.isEmpty()) return;
  ScriviCampo(archivio, testo, tipo, posizione);
  if (!AggiornaElementoArchivio(archivio, elemento, testo.s))
    falliti << QStringLiteral("tipo d'incasso nell'anagrafica");
}

// Adds one line to the failed steps together with the document it concerns: the step "estratto
// conto" on document 12 reads "estratto conto (doc. N. 12)".
void Fallito(QStringList& falliti, const QString& passo, int numero) {
  falliti << passo + QStringLiteral(" (doc. N. ") + QString::number(numero) + QLatin1Char(')');
}

// The cancellation of the document's collection (its header changed here, saved by the caller).
void AnnullaIncassoDocumento(Documento& doc, const DatiIncasso& dati, StatoIncasso& stato) {
  Rec_TestFatt2v& t = doc.Testata.REC;
  t.IncG = 0;
  t.IncM = 0;
  t.IncA = 0;
  t.TipoIncasso.clear();
  t.ImpIncasso = 0;
  t.TrasfIncass = false;
  // The tag by which the statement and journal entries below are found. Without a usable one the
  // function warns and stops here, with the header fields already cleared and no line added to the
  // failed steps.
  const QString siglaP = SiglaRifDocumento(doc, true);
  if (!SiglaRifDocumentiOk || siglaP.isEmpty()) {
    Avvisa(
        QStringLiteral("Per completare l’operazione cancellare manualmente le registrazioni "
                       "sull’’Estratto Conto e sulla Prima Nota Contabile"));
    return;
  }
  RecArchivio* archivio = ArchivioParte(dati.Incasso);
  ELEM* elemento = ElementoParte(archivio, t);
  if (elemento == nullptr || !AnnullaEstrattoContoDocumento(doc, archivio, elemento, true)) {
    MostraErrore(QStringLiteral("Registrazione su E/C non trovata") + siglaP +
                 QStringLiteral(". Per completare l’operazione cancellare manualmente le "
                                "registrazioni sull’’Estratto Conto"));
    Fallito(stato.PassiFalliti, QStringLiteral("estratto conto"), doc.Numero);
  }
  // The agents' commissions that the collections of the document posted carry the same tag on
  // the agents' statements (none found: none were posted).
  for (const bool agente : {false, true}) {
    ELEM* a = AgenteDocumento(t, agente);
    // An agent who is also the document's party was dealt with above, so the same element is not
    // cancelled twice.
    if (a != nullptr && a != elemento) AnnullaEstrattoContoDocumento(doc, ArchivioClienti, a, true);
  }
  if (!CancellaRegTuttiConti(t.DMM, t.DAA, t.IncM, t.IncA, siglaP)) {
    MostraErrore(QStringLiteral("Registrazione su Prima Nota Contabile non trovata") + siglaP +
                 QStringLiteral(". Per completare l’operazione cancellare manualmente le "
                                "registrazioni sulla Prima Nota Contabile"));
    Fallito(stato.PassiFalliti, QStringLiteral("prima nota"), doc.Numero);
  } else if (t.TpIvaPerCassa == 2) {
    // The cash-basis VAT registrations went with the others: the VAT is to be posted again by
    // the next collection.
    t.TpIvaPerCassa = 1;
  }
  if (dati.PagaScadenze) {
    const QString siglaE = SiglaRifDocumento(doc, false);
    if (!AnnullaPagamentoScadenze(siglaE, CodiceIncassoPredefinito(dati.Incasso))) {
      MostraErrore(QStringLiteral("Scadenze non trovate") + siglaE +
                   QStringLiteral(". Per completare l’operazione cancellare manualmente i "
                                  "Pagamenti delle scadenze"));
      Fallito(stato.PassiFalliti, QStringLiteral("scadenze"), doc.Numero);
    }
  }
}

// The "N.Doc." of the collection's statement movement: the number the document's own movement
// shows (NumeroDocStampa, "02" for document 2), so that the collection reads as its invoice
// does, when the window's text names this document ("2", "02" or its alphanumeric number); any
// other text stays as typed.
QString NumeroDocEstratto(const QString& testo, const Rec_TestFatt2v& t) {
  // With NUM_FATT 2, both "2" and " 02 " read as 2 and give the printed number. A list such as
  // "2-3" is no whole number and comes back as it was, unless it equals the alphanumeric number.
  const QString numero = testo.trimmed();
  bool ok = false;
  const int n = numero.toInt(&ok);
  if ((ok && n > 0 && n == t.NUM_FATT) || (!numero.isEmpty() && numero == t.ALFN_FATT2.trimmed()))
    return NumeroDocStampa(t);
  return testo;
}

}  // namespace

int TipoDocIncasso(bool incasso) {
  return incasso ? TipoDocFattura : TipoDocFatturaAcquisto;
}

// The month alone chooses the quarter: May gives "-2T", October "-4T". The QDate test turns away
// texts that split into three numbers but name no real day, such as 31 February.
QString SuffissoTrimestre(const QString& data) {
  int g = 0, m = 0, a = 0;
  if (!LeggiData(data.trimmed(), g, m, a) || !QDate(a, m, g).isValid()) return QString();
  if (m <= 3) return QStringLiteral("-1T");
  if (m <= 6) return QStringLiteral("-2T");
  if (m <= 9) return QStringLiteral("-3T");
  return QStringLiteral("-4T");
}

// Reads the document, gives it a share of the amount still available, updates its header, posts
// and saves. primaNotaOra says that this call makes the journal entries; perDocumento that each
// document has its own lines, written with value 0 in the journal; ultimo marks the document that
// adds the total after them. A single collection and the first document of a grouped one pass
// true, false, false.
void RegistraIncassoDocumento(const DatiIncasso& dati, int anno, int serie, const QString& numero,
                              bool primaNotaOra, bool perDocumento, bool ultimo,
                              StatoIncasso& stato) {
  bool ok = false;
  // Only a whole number from 1 up is accepted: "0", "12A" or an empty text lists a failure and no
  // document is read.
  const int n = numero.trimmed().toInt(&ok);
  if (!ok || n < 1) {
    MostraErrore(QStringLiteral("Numero documento errato ") + numero);
    stato.PassiFalliti << QStringLiteral("numero documento errato ") + numero;
    return;
  }
  // The invoice is read into a value of its own, changed there and its header saved: the
  // editor's current document is neither read nor changed.
  Documento doc;
  doc.Tipo = TipoDocIncasso(dati.Incasso);
  doc.Anno = anno;
  doc.Bollettario = serie;
  doc.Numero = n;
  // Set before the document is read, so that the log line names it even when the reading fails.
  stato.Ultimo = doc;
  // The amount available before this document takes its share; further down it is the starting
  // value of the statement movement when the documents belong to one party.
  const double d0 = stato.Disponibile;
  // The rows only when the commission is taken on them.
  const bool letto = dati.AggiornaProvvigioni ? LeggiDocumento(doc) : LeggiDocumentoSenzaRighe(doc);
  // State 'A' is handled like a document that cannot be read: nothing is posted on it and the
  // failure is listed.
  if (!letto || doc.Testata.Stato2 == 'A') {
    Fallito(stato.PassiFalliti, QStringLiteral("lettura del documento"), n);
    return;
  }
  if (!AccessoDocumento(doc.Testata.REC)) return;
  Rec_TestFatt2v& t = doc.Testata.REC;
  // The header only: its rows, when read, are saved as they were.
  const auto salva = [&] {
    if (!TotaliDocumentoSalvabili(doc) || !ScriviDocumento(doc, false, false))
      Fallito(stato.PassiFalliti, QStringLiteral("testata del documento"), n);
  };

  // Annulla alone means that a recorded collection is being edited: it goes on below, where the
  // header is rewritten but nothing is posted. Only with CancellaRichiesta are the earlier
  // postings taken back.
  if (dati.Annulla && dati.CancellaRichiesta) {
    AnnullaIncassoDocumento(doc, dati, stato);
    salva();
    return;
  }

  // Signed total: a credit note of 50 counts as -50, so in a list it adds to the amount available
  // instead of using it up.
  const double totale = t.NotaCreditoOk ? -t.TOT_FATTURA : t.TOT_FATTURA;
  t.IncG = static_cast<std::uint16_t>(dati.Giorno);
  t.IncM = static_cast<std::uint16_t>(dati.Mese);
  t.IncA = static_cast<std::uint16_t>(dati.Anno);

  QString dataDoc;
  QString numeroDoc = dati.NumeroFattura;
  if (numeroDoc.startsWith(QLatin1Char('-'))) numeroDoc = numeroDoc.mid(1);
  double quota = 0;
  // Worked out before ImpIncasso is updated: a total of 100 with 30 already collected leaves 70.
  // The statement movement of a list with different parties still needs this earlier value.
  double residuo = totale - t.ImpIncasso;
  if (dati.Multiplo) {
    // Where documents have entries of their own, each entry names its own document; a grouped list
    // of one party keeps the caller's text and no date.
    if (perDocumento || dati.ClientiDiversi) {
      dataDoc = FormattaData(t.DGG, t.DMM, t.DAA);
      numeroDoc = NumeroDocStampa(t);
    }
    // Documents are paid off in list order. With 150 available and 100 and 80 still owed, the
    // first takes 100 and is settled, the second takes the last 50 and stays part-paid. A credit
    // note with -20 left goes to the else branch and raises the amount available by 20. The
    // tolerance keeps a rounding difference from leaving a document open.
    if (residuo > stato.Disponibile + TolleranzaPerCodice(CodFormatoImporti)) {
      quota = stato.Disponibile;
      t.TrasfIncass = false;
      stato.Disponibile = 0;
    } else {
      quota = residuo;
      t.TrasfIncass = true;
      stato.Disponibile -= residuo;
    }
  } else {
    dataDoc = FormattaData(t.DGG, t.DMM, t.DAA);
    // A single document takes the whole amount; whether it is settled is the user's choice and not
    // worked out here.
    quota = stato.Disponibile;
    t.TrasfIncass = dati.Saldo;
  }
  const QString testoSaldo =
      t.TrasfIncass ? QStringLiteral("a saldo") : QStringLiteral("in acconto");
  double importoDoc = 0;
  // Editing replaces the recorded amount, while a new collection adds to it: 30 recorded and 20
  // now give 50. importoDoc stays 0 when editing, since nothing is posted then.
  if (dati.Annulla) {
    t.ImpIncasso = quota;
  } else {
    t.ImpIncasso += quota;
    importoDoc = quota;
  }
  t.TipoIncasso = dati.TipoIncasso;

  // The agents' commission on the share of this document collected now, sub-agent first so
  // that the agent's entry names the sub-agent; each entry carries the collection's reference
  // tag, by which a cancellation takes it back.
  const auto registraProvvigioni = [&] {
    if (!dati.AggiornaProvvigioni) return;
    const double share = DividiReale(quota, totale);
    const QString parte = NomeTipoParte(dati.Incasso) + QStringLiteral(": ") + dati.NomeParte;
    // Each document's own number: the caller's text names the whole list of a multiple one.
    const QString riferimento = dati.Multiplo ? NumeroDocStampa(t) : dati.NumeroFattura;
    for (const bool agente : {false, true})
      if (!RegistraProvvigioneAgente(doc, agente, dati.Giorno, dati.Mese, share, dati.Anno,
                                     dati.TipoIncasso, riferimento, parte, true))
        Fallito(stato.PassiFalliti,
                agente ? QStringLiteral("provvigione agente")
                       : QStringLiteral("provvigione sub-agente"),
                n);
  };
  // With different parties each document needs its own statement movement, so even the later
  // documents of a grouped list enter this block; the journal entries inside it still depend on
  // primaNotaOra.
  const bool postaOra = primaNotaOra || dati.ClientiDiversi;
  if (postaOra && !dati.Annulla && !AttoFallito()) {
    const QString tipoParte = NomeTipoParte(dati.Incasso) + QStringLiteral(": ");
    const QString testo5 = tipoParte + NomeIntestatarioDoc(t) + TestoPivaCf(t);
    const QString tipoTrim = dati.TipoIncasso.trimmed();
    const QString testo6Pieno =
        tipoTrim.isEmpty() ? QString() : QStringLiteral("  (") + tipoTrim + QStringLiteral(") ");
    const QString testo6 = perDocumento ? QString() : testo6Pieno;

    if (primaNotaOra && dati.AggiornaPrimaNota) {
      const double p1 = ConvertiRealeAvvisa(dati.Importo1, CodFormatoImporti);
      const double p2 = ConvertiRealeAvvisa(dati.Importo2, CodFormatoImporti);
      QString descr;
      DescrizioneIncassoPagamento(numeroDoc, dataDoc + SuffissoTrimestre(dataDoc), testoSaldo,
                                  descr, true, dati.Incasso, testo6, testo5);
      if (perDocumento) descr += QStringLiteral(" Euro ") + ImportoStd(importoDoc, true);
      QString prefisso;
      PrefissoIncPagPn(dati.Incasso, prefisso);
      const QString totale1 =
          tipoParte + dati.NomeParte + QStringLiteral(" ------------> TOTALE ") + testo6Pieno;
      const QString totale2 = prefisso + QLatin1Char(' ') + testo5 + testo6Pieno;
      const auto registra = [&](int conto, const QString& codice, const QString& d,
                                const QString& testoConto, double importo, bool contropartita,
                                bool avviso, const QString& passo) {
        QString uscita;
        const bool fatto = RegistraPrimaNota(doc, dati.Giorno, dati.Mese, dati.Anno, conto, codice,
                                             d, testoConto, importo, contropartita, dati.Incasso,
                                             false, avviso, false, 2, uscita);
        if (!fatto) Fallito(stato.PassiFalliti, passo, n);
        return uscita;
      };

      // Comes before the statement movements, whose descriptions use this suffix. Per-document
      // lines carry 0 because the full p1 is posted once, with the last document; real amounts on
      // both would count the money twice.
      stato.Suffisso =
          registra(dati.NumConto1, dati.Codice1, descr, dati.DescrConto1, perDocumento ? 0 : p1,
                   true, !perDocumento, QStringLiteral("prima nota, conto ") + dati.DescrConto1);

      if (IvaPerCassaOk && t.TpIvaPerCassa == 1) {
        // The share of this document's signed total that this collection covers: each
        // document of a multiple collection by its own amount, never by the window's.
        const double q = DividiReale(quota, totale);
        // With a total of 122, VAT of 22 and 61 collected, q is 0.5 and 11 is posted. A credit
        // note with the same figures gives -11: q stays positive and segno turns the sign. A share
        // of 1 or more posts the whole VAT and no more than that.
        const double segno = t.NotaCreditoOk ? -1.0 : 1.0;
        const double iva = q < 1 ? segno * t.TOT_IMPOSTA * q : segno * t.TOT_IMPOSTA;
        const QString codiceIva = dati.Incasso ? CodMovIvaVendite : CodMovIvaAcquisti;
        const QString descrIva = descr + QStringLiteral("***IVA***");
        registra(ContoIvaPerCassa, codiceIva, descrIva, QString(), iva, false, false,
                 QStringLiteral("prima nota, IVA per cassa"));
        // Split payment posts the same VAT again with the opposite sign: 11 and -11 leave the
        // balance of the VAT account unchanged.
        if (t.SplitPaymentOk)
          registra(ContoIvaPerCassa, codiceIva, QStringLiteral("Split Payment -> ") + descrIva,
                   QString(), -iva, false, false, QStringLiteral("prima nota, Split Payment"));
        if (q >= 1) t.TpIvaPerCassa = 2;
      }
      if (perDocumento && ultimo)
        registra(dati.NumConto1, dati.Codice1, totale1, dati.DescrConto1, p1, true, true,
                 QStringLiteral("prima nota, totale sul conto ") + dati.DescrConto1);
      if (dati.Conto2) {
        const QString c1 = dati.Codice1.trimmed().toUpper();
        const QString c2 = dati.Codice2.trimmed().toUpper();
        const bool contropartita2 = !c1.isEmpty() && !c2.isEmpty() && c1.at(0) == c2.at(0) &&
                                    std::fabs(p1 + p2 - t.ImpIncasso) <= 9e-7;
        // When both accounts have the same description, the first registration already gave this
        // document its line, so a second line of 0 is skipped. The total below is still posted, as
        // p2 is a separate amount.
        if (!(perDocumento && dati.DescrConto1 == dati.DescrConto2))
          registra(dati.NumConto2, dati.Codice2, descr, dati.DescrConto2, perDocumento ? 0 : p2,
                   contropartita2, !perDocumento,
                   QStringLiteral("prima nota, conto ") + dati.DescrConto2);
        if (perDocumento && ultimo)
          registra(dati.NumConto2, dati.Codice2, totale2, dati.DescrConto2, p2, contropartita2,
                   true, QStringLiteral("prima nota, totale sul conto ") + dati.DescrConto2);
      }
    }

    registraProvvigioni();

    if (dati.AggiornaEstratto) {
      const double e = dati.ClientiDiversi ? residuo : d0;
      double dare = dati.Incasso ? 0 : e;
      double avere = dati.Incasso ? e : 0;
      QString descr;
      DescrizioneIncassoPagamento(numeroDoc, dataDoc, testoSaldo, descr, false, dati.Incasso,
                                  testo6, tipoParte + NomeIntestatarioDoc(t));
      if (!perDocumento)
        descr += QLatin1Char(' ') + t.TipoIncasso + stato.Suffisso;
      else if (!dati.ImportoPerDocumento)
        descr += QStringLiteral(" Euro ") + ImportoStd(importoDoc, true);
      RecArchivio* archivio = ArchivioParte(dati.Incasso);
      ELEM* elemento = ElementoParte(archivio, t);
      RegistraTipoIncassoParte(archivio, elemento, dati.UltimoTipo, stato.PassiFalliti);
      if (!dati.ClientiDiversi) {
        // The movement carries the document's own share, added up so that the closing movement can
        // post the remainder, or 0 when a per-document list is to show only its total.
        if (dati.ImportoPerDocumento) {
          dare = dati.Incasso ? 0 : importoDoc;
          avere = dati.Incasso ? importoDoc : 0;
          stato.Accumulato += importoDoc;
        } else if (perDocumento) {
          dare = 0;
          avere = 0;
        }
      }
      const QString segno = dati.SegnaMovimenti && !perDocumento ? QStringLiteral("> ") : QString();
      if (elemento == nullptr ||
          !AggiornaEstrattoConto(doc, archivio, elemento, dati.Giorno, dati.Mese, dati.Anno,
                                 segno + descr, NumeroDocEstratto(numeroDoc, t), dare, avere, 2))
        Fallito(stato.PassiFalliti, QStringLiteral("estratto conto"), n);

      const QString fileParametri = NomeFileSysDoc(doc.Tipo, doc.Bollettario);
      // CaricaParamDoc leaves its results in globals; the test below reads the copies in stato,
      // which hold as long as the file name stays the same.
      if (fileParametri != stato.FileParametri) {
        CaricaParamDoc(doc.Tipo, doc.Bollettario, fileParametri);
        stato.FileParametri = fileParametri;
        stato.GestioneRitenuta = GestioneRitenuta;
        stato.ScadenzarioRitenuta = ScadenzarioRitenuta;
        stato.CodScadenzaRitenuta = CodScadenzaRitenuta;
      }
      if (stato.GestioneRitenuta && stato.ScadenzarioRitenuta && stato.CodScadenzaRitenuta > 0 &&
          std::fabs(t.TotaleRitAcc) > 9e-7) {
        // Due on the 15th of the month after the collection: one made in December 2024 gives 15
        // January 2025.
        int mese = dati.Mese + 1;
        int anno = dati.Anno;
        if (mese > 12) {
          mese = 1;
          ++anno;
        }
        QString numeroRit = numeroDoc.trimmed();
        if (numeroRit.size() == 1) numeroRit.prepend(QLatin1Char('0'));
        QString prefisso;
        PrefissoIncPagPn(dati.Incasso, prefisso);
        const QString annotazione =
            QStringLiteral("Il ") + FormattaData(dati.Giorno, dati.Mese, dati.Anno) +
            QLatin1Char(' ') + (dati.Incasso ? QStringLiteral("Inc.") : QStringLiteral("Pag.")) +
            QLatin1Char(' ') + tipoParte + dati.NomeParte + QStringLiteral(" - F ") + numeroRit +
            QStringLiteral(" del ") + FormattaData(t.DGG, t.DMM, t.DAA) + QStringLiteral(" Euro ") +
            ImportoStd(importoDoc, true) + QLatin1Char(' ') + testoSaldo;
        if (AggiungiScadenza(stato.CodScadenzaRitenuta, 15, mese, anno, 0, false, t.TotaleRitAcc,
                             QStringLiteral("RA.") + numeroDoc.trimmed(), annotazione)) {
          MostraTesto(
              QStringLiteral(
                  "E' stata inserita la scadenza relativa al pagamento della Ritenuta al ") +
              FormattaData(15, mese, anno));
        } else {
          Fallito(stato.PassiFalliti, QStringLiteral("scadenza della ritenuta"), n);
        }
      }

      // Closes a per-document list for one party. If the single lines carry no amounts, this
      // movement carries the full sum. Otherwise it carries what they left over: 170 typed and 150
      // given out post 20, while 150 typed and 150 given out post 0.
      if (perDocumento && ultimo && !dati.ClientiDiversi) {
        const double t0 = ConvertiReale(dati.Importo, CodFormatoImporti);
        QString extra;
        double importo = t0;
        if (dati.ImportoPerDocumento) {
          extra = QStringLiteral(" Tot. Euro ") + ImportoStd(t0, true) + QLatin1Char(' ');
          importo = t0 - stato.Accumulato;
        }
        QString numeroFatt = dati.NumeroFattura;
        if (numeroFatt.startsWith(QLatin1Char('-'))) numeroFatt = numeroFatt.mid(1);
        const QString descrTot = (dati.SegnaMovimenti ? QStringLiteral("> ") : QString()) + extra +
                                 t.TipoIncasso + stato.Suffisso;
        if (elemento == nullptr ||
            !AggiornaEstrattoConto(doc, archivio, elemento, dati.Giorno, dati.Mese, dati.Anno,
                                   descrTot, numeroFatt, dati.Incasso ? 0 : importo,
                                   dati.Incasso ? importo : 0, 2))
          Fallito(stato.PassiFalliti, QStringLiteral("estratto conto, totale"), n);
      }
    }
  }

  // A document of a grouped multiple collection after the first posts no journal or statement
  // entry of its own, but its agents still earn the commission on what it collected.
  if (!postaOra && !dati.Annulla) registraProvvigioni();

  // Saved only now because the posting steps change the header too, as with TpIvaPerCassa.
  salva();
}

EsitoIncasso RegistraIncasso(const DatiIncasso& dati) {
  // The whole confirmation is one act: every document's header, registrations, statement
  // movements and commissions, or none of them.
  AttoUnico atto((dati.Incasso ? QStringLiteral("Incasso") : QStringLiteral("Pagamento")) +
                 (dati.Annulla ? QStringLiteral(" (annullamento)") : QString()) +
                 QStringLiteral(" doc. N. ") +
                 QString(dati.Documenti).replace(QLatin1Char('-'), QLatin1Char(' ')).trimmed());
  // Taken before any posting, so that the two calls at the end know where the registrations of
  // this confirmation begin.
  const int primo = NumProgrPNota;
  StatoIncasso stato;
  stato.Disponibile = ConvertiReale(dati.Importo, CodFormatoImporti);
  QString testoLog;
  // A multiple collection posts as one run: each ledger file it touches (registration
  // counters, account balances, the party's statement) is written once, not once per document.
  const bool serie = IncassoMultiploInSerie && dati.Multiplo && !dati.Annulla;
  if (serie) {
    IniziaSerieRegistrazioni();
    IniziaSerieEstrattiConto();
  }
  stato.Ultimo.Tipo = TipoDocIncasso(dati.Incasso);
  stato.Ultimo.Anno = dati.AnnoDoc;
  stato.Ultimo.Bollettario = dati.Serie;
  if (dati.Multiplo) {
    QStringList numeri;
    QList<std::pair<int, int>> contesti;  // year and series of each item
    // An item that names no year or series takes those of the item before it.
    int anno = dati.AnnoDoc;
    // Inside this block the number serie hides the flag of the same name; after the block serie is
    // the flag again and decides whether the two runs are closed.
    int serie = dati.Serie;
    QString lista = dati.Documenti;
    // The whole list is read before anything is posted. The loop ends only when lista is blank, so
    // it relies on EstraiDocumentoDaLista removing what it has read, even when it returns no
    // number.
    while (!lista.trimmed().isEmpty()) {
      const QString numero = EstraiDocumentoDaLista(lista, anno, serie);
      if (numero.isEmpty()) continue;
      numeri << numero;
      contesti.append({anno, serie});
    }
    for (qsizetype i = 0; i < numeri.size() && !AttoFallito(); ++i) {
      const int annoVoce = contesti.at(i).first;
      const int serieVoce = contesti.at(i).second;
      if (dati.Raggruppa)
        RegistraIncassoDocumento(dati, annoVoce, serieVoce, numeri.at(i), i == 0, false, false,
                                 stato);
      else
        RegistraIncassoDocumento(dati, annoVoce, serieVoce, numeri.at(i), true, true,
                                 i + 1 == numeri.size(), stato);
    }
    testoLog = QStringLiteral(" Multiplo -> doc. N. ") + dati.Documenti;
  } else {
    RegistraIncassoDocumento(dati, dati.AnnoDoc, dati.Serie, dati.Documenti, true, false, false,
                             stato);
    testoLog = QStringLiteral(" -> doc. N. ") + dati.Documenti;
  }
  if (serie) {
    // The registrations are closed first because their result, in numeri, is handed to the closing
    // of the statements.
    bool numeri = true;
    if (!ConcludiSerieRegistrazioni(&numeri))
      stato.PassiFalliti << QStringLiteral("prima nota: registrazioni tolte dalle schede");
    if (!ConcludiSerieEstrattiConto(numeri)) stato.PassiFalliti << QStringLiteral("estratto conto");
  }
  AvvisoRegPrimaNota(primo);
  QString nota;
  NotaRegPrimaNota(primo, nota);
  // The window's document label: "N. doc. " and the document text, its "-" shown as blanks.
  QString etichetta = dati.Documenti;
  etichetta.replace(QLatin1Char('-'), QLatin1Char(' '));
  ScriviLog(2,
            (dati.Incasso ? QStringLiteral("Incasso") : QStringLiteral("Pagamento")) + testoLog +
                QStringLiteral(" N. fatt. ") + dati.NumeroFattura + QStringLiteral(" di N. doc. ") +
                etichetta + QLatin1Char(' ') + dati.Importo + TracciaDocCorrente(stato.Ultimo) +
                nota,
            44);
  // Kept once per trimmed text, whatever the outcome of the postings.
  if (dati.Importo2Visibile && !TestoVuoto(dati.Importo2) &&
      !ImportiConto2Usati.contains(dati.Importo2.trimmed()))
    ImportiConto2Usati << dati.Importo2.trimmed();
  EsitoIncasso esito;
  esito.PassiFalliti = stato.PassiFalliti;
  // An act that cannot be concluded leaves nothing written, so one message replaces the list of
  // steps. While an outer act is still open the steps are returned as they are, because the
  // outcome then depends on that act.
  if (!atto.Concludi() && !AttoAperto())
    esito.PassiFalliti = {QStringLiteral("nessuna registrazione (") + MotivoUltimoAtto() + u')'};
  return esito;
}

}  // namespace qo
