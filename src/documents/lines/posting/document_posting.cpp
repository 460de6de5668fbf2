/*
 * Posts the current document to stock, statement of account, due dates and cash journal, in that
 * order. ContabilizzaDocumentoCorrente drives the steps, reading the header from TestataDocAttiva
 * and the choices from its options. Each step yields a success flag, which goes to
 * SegnalaErroreAggiornamento and, when true, sets one bit of the result. A failed step does not
 * stop the next one. The document type, number and year come from globals, so they must designate
 * the right document before the call.
 */
#include "documents/lines/posting/document_posting.h"

#include "cashjournal/posting.h"
#include "documents/header/header_store.h"
#include "documents/lines/editor/rows_editor_services.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/header_texts.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "receivables/due_date_entries.h"
#include "receivables/statements_posting.h"
#include "warehouse/stock/stock_update.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"

#include <QStringList>

#include <cstdlib>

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
// current quantity when it moves like a delivery; a credit note takes the rows back.
bool AggiornaGiacenzeDocumentoCorrente() {
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  const int tipo = TipoDocAttivo;
  const int sottotipo = t.TipoDocForn2;
  // A purchase invoice of subtype 2 counts here unless MagazzinoSoloImmediate is on; subtypes 3
  // and 11 count either way. A purchase delivery note counts when MagazzinoComeFattura is on.
  const bool comeFattura =
      (tipo == TipoDocFatturaAcquisto && sottotipo > 1 &&
       (!MagazzinoSoloImmediate || sottotipo == 3 || sottotipo == 11)) ||
      (MagazzinoComeFattura && tipo == TipoDocDdtAcquisto);
  // The two flags can both be true: a purchase invoice of subtype 3 or 11 sets this one as well as
  // comeFattura.
  const bool comeConsegna =
      tipo == TipoDocDdtAcquisto || sottotipo == 1 || sottotipo == 3 || sottotipo == 11;
  const int movimento = TipoMovimentoDocumento(tipo);
  AvvisoScaricoDifferita();
  return AggiornaGiacenzeDocumento(RigheDocAttivo, NomeIntestatarioDoc(), TitoloDocNumero(), 1,
                                   true, sottotipo == 10, t.NotaCreditoOk, comeFattura,
                                   comeConsegna, t.NuovoCli, t.DestFattCit, t.Zona,
                                   TagAnagraficaDoc(movimento), t.Prov, t.CodCli3, t.CodCli2,
                                   t.CodCli1, t.DAA, t.DMM, t.DGG, movimento);
}

double ImportoCasella(const QString& testo) {
  return ConvertiRealeAvvisa(testo, CodFormatoImporti);
}

QString NumeroConSeparatori(int n) {
  QString cifre = QString::number(std::abs(n));
  // Dots go in from the right, so the positions still to come are not shifted: 1234567 becomes
  // 1234.567 at position 4, then 1.234.567 at position 1. With three digits or fewer the loop does
  // not run.
  for (qsizetype i = cifre.size() - 3; i > 0; i -= 3) cifre.insert(i, QLatin1Char('.'));
  return n < 0 ? QLatin1Char('-') + cifre : cifre;
}

}  // namespace

std::array<RigaContabilizzazione, 4> RigheDaListaPnota(const QString& lista) {
  std::array<RigaContabilizzazione, 4> righe{};
  const QStringList campi = lista.split(QLatin1Char('|'));
  for (int i = 0; i < 4; ++i) {
    const auto campo = [&](int k) {
      // Three fields per line: for i = 1 the fields 3, 4 and 5 are read, so
      // "S|04|EIF01|N|05|EIF02" gives the second line N, 05 and EIF02. A short list leaves the
      // missing lines inactive with empty texts.
      const int p = i * 3 + k;
      return p < campi.size() ? campi[p].trimmed() : QString();
    };
    righe[static_cast<size_t>(i)].Attiva = campo(0).toUpper() == QStringLiteral("S");
    righe[static_cast<size_t>(i)].Conto = campo(1);
    righe[static_cast<size_t>(i)].Codice = campo(2);
  }
  return righe;
}

void SegnalaErroreAggiornamento(const QString& cosa, bool ok, bool mostra) {
  if (ok) return;
  if (mostra) {
    // The series letter appears for a series above 0. Number 1234 of series 0 in 2024 reads
    // "1.234/2024"; with a series, "/" and its letter stand between number and year.
    const int serie = BollettarioCorrente();
    const QString testoSerie = serie > 0 ? QLatin1Char('/') + QString(LetteraBollettario(serie)) : QString();
    MostraErrore(QStringLiteral("§§§ Nell'aggiornamento ") + cosa + QStringLiteral(" [ ND=") +
                 NumeroConSeparatori(NumDocAttivo) + testoSerie + QLatin1Char('/') +
                 QString::number(AnnoDocAttivo) + QStringLiteral(" - ") + NomeIntestatarioDoc() +
                 QStringLiteral("] Esegui successivamente l'aggiornamento"));
  }
  LogDocumento(QStringLiteral("§§§ Errore nell'aggiornamento ") + cosa);
}

std::uint8_t ContabilizzaDocumentoCorrente(bool soloMagazzino, const OpzioniContabilizzazione& op) {
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  const int tipo = TipoDocAttivo;
  const int sottotipo = t.TipoDocForn2;
  // Gate of the last three steps: for other types and subtypes the stock is the one step that can
  // run.
  const bool fatturaAcquisto = tipo == 5 && sottotipo > 1;
  // Credit notes post with the sign turned: a total of 100 goes out as -100.
  const double segno = t.NotaCreditoOk ? -1.0 : 1.0;
  std::uint8_t fatti = 0;

  if (soloMagazzino || op.Magazzino) {
    const bool ok = AggiornaGiacenzeDocumentoCorrente();
    SegnalaErroreAggiornamento(QStringLiteral("del Magazzino"), ok, true);
    if (ok) fatti |= AggiornatoMagazzino;
  }

  // The amounts come from the texts of the total boxes, not from the header's totals, so values
  // typed by hand are the ones posted.
  const double imponibile = ImportoCasella(op.Imponibile);
  const double imposta = ImportoCasella(op.Imposta);
  const double totale = ImportoCasella(op.Totale);

  RecArchivio* fornitori = ArchivioFornitori;
  // Stays null when the supplier archive is not loaded or the header holds a negative code; the
  // statement step then does not run and its bit stays clear.
  ELEM* parte = fornitori != nullptr && t.NOMECLIFATT >= 0
                    ? CercaElementoCodice(fornitori->PE, t.NOMECLIFATT)
                    : nullptr;

  if (fatturaAcquisto && !soloMagazzino && op.EstrattoConto && parte != nullptr) {
    QString descr = QStringLiteral("V/s ") +
                    (!t.NomeDoc.trimmed().isEmpty()
                         ? t.NomeDoc.trimmed()
                         : (t.NotaCreditoOk ? QStringLiteral("Nota di Credito") : QStringLiteral("Fattura")));
    // Mode 1 adds the full due-date text to the description, mode 2 the dates text. Credit notes
    // get neither, and a blank text adds no empty brackets.
    if ((ScadenzeInEstrattoConto == 1 || ScadenzeInEstrattoConto == 2) && !t.NotaCreditoOk) {
      const QString scadenze =
          ScadenzeInEstrattoConto == 1 ? TestoScadenzeDoc(100) : TestoDateScadenzeDoc(100);
      if (!scadenze.trimmed().isEmpty()) descr += QStringLiteral(" [") + scadenze + QLatin1Char(']');
    }
    const bool ok = AggiornaEstrattoConto(fornitori, parte, t.DGG, t.DMM, t.DAA, AnnoDocAttivo, descr,
                                          NumeroDocStampa(), 0.0, segno * totale, NumDocAttivo,
                                          static_cast<std::uint8_t>(BollettarioCorrente()), 1);
    SegnalaErroreAggiornamento(QStringLiteral("dell'Estratto Conto"), ok, true);
    if (ok) fatti |= AggiornatoEstrattoConto;
  }

  if (fatturaAcquisto && !soloMagazzino && op.Scadenze) {
    // The payment date has a meaning only when TrasfIncass is set; otherwise 0 is passed.
    const int dataPagamento = t.TrasfIncass ? CodificaData(t.IncG, t.IncM, t.IncA) : 0;
    const bool ok = AggiornaScadenzeDocumento(TestoTabellaScadenze(), NomeIntestatarioDoc(),
                                              NumeroDocStampa(), QString(), QString(), segno,
                                              t.DGG, t.DMM, t.DAA, false, t.TrasfIncass,
                                              op.Scadenzario, dataPagamento);
    SegnalaErroreAggiornamento(QStringLiteral("delle Scadenze"), ok, true);
    if (ok) fatti |= AggiornatoScadenze;
  }

  if (fatturaAcquisto && !soloMagazzino && op.PrimaNota) {
    // Must be emptied before the first entry: the success of this step is judged below by this
    // text still being blank, so accounts left from an earlier posting would count as a failure.
    ContiNonRegistrati.clear();
    int g = 0, m = 0, a = 0;
    DataCompetenzaDoc(g, m, a);
    const QString rif = TestoRifDocBreve(t.NomeDoc, t.ALFN_FATT2, QString()) + QLatin1Char(' ') +
                        NomeIntestatarioDoc() + TestoPivaCf();
    QString uscita;
    const auto registra = [&](const RigaContabilizzazione& r, int gg, int mm, int aa,
                              const QString& descr, double importo, bool avvisoZero) {
      RegistraPrimaNota(gg, mm, aa, 0, r.Codice, descr, r.Conto, importo, false, false, false,
                        avvisoZero, false, 1, uscita);
    };
    const RigaContabilizzazione& imp = op.Righe[RigaImponibile];
    const RigaContabilizzazione& iva = op.Righe[RigaImposta];
    const RigaContabilizzazione& tot = op.Righe[RigaTotale];
    const RigaContabilizzazione& pag = op.Righe[RigaPagamento];
    if (imp.Attiva) registra(imp, g, m, a, rif + QStringLiteral("(Imp)"), segno * imponibile, false);
    // Both the general setting and the document's own mark are needed to leave out the VAT entry.
    const bool ivaPerCassa = IvaPerCassaOk && t.TpIvaPerCassa != 0;
    if (iva.Attiva && !ivaPerCassa) {
      registra(iva, g, m, a, rif + QStringLiteral("***IVA***"), segno * imposta, false);
      // Split payment adds a second entry that cancels the first on the same account: VAT of 22
      // gives +22 and -22, and a credit note -22 and +22.
      if (t.SplitPaymentOk)
        registra(iva, g, m, a, QStringLiteral("Split Payment -> ") + rif + QStringLiteral("***IVA***"),
                 -(segno * imposta), false);
    }
    if (tot.Attiva) registra(tot, g, m, a, rif + QStringLiteral("(Tot)"), segno * totale, false);
    // The payment entry carries the collection date instead of the accounting date of the entries
    // above, and needs its line to be visible as well as active.
    if (t.TrasfIncass && pag.Visibile && pag.Attiva)
      registra(pag, t.IncG, t.IncM, t.IncA, rif + QStringLiteral("(Pag)"), segno * totale, true);
    const bool ok = ContiNonRegistrati.trimmed().isEmpty();
    SegnalaErroreAggiornamento(
        QStringLiteral("della Prima Nota [conti:") + ContiNonRegistrati + QLatin1Char(']'), ok, true);
    if (ok) fatti |= AggiornatoPrimaNota;
  }

  // Bits are added, so marks of earlier postings survive: stock and statement (1 + 2 = 3) on a
  // document already marked 8 give 11. A stock-only run reports its bit through the result alone.
  if (!soloMagazzino) StatoScaricatoTestata |= fatti;
  return fatti;
}

}  // namespace qo
