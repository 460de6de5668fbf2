/*
 * Writes, sums and removes entries on the cash journal's account cards, keeping each written
 * amount in step with the account's monthly balances. A card's path depends on the active account,
 * so the posting, deleting and summing functions save that account, switch to the one asked for,
 * lock the card, work and restore it. A registration takes one number, goes on its own account's
 * card and may be followed by a counter-entry with the same number. Between
 * IniziaSerieRegistrazioni and its conclusion or abandonment, the state below remembers what the
 * run did, so that a failed write can be undone card by card.
 */
#include "cashjournal/posting.h"

#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/registration_numbers.h"
#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "registry/windows/categories.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace qo {

QString ContiNonRegistrati;
bool RegTrovataOk = false;

namespace {

// The cards appended to during a run of registrations, as they were before the run's first
// entry, with the balance file that sums them (empty for a single card).
struct SchedaInSerie {
  // False makes the undo delete the card instead of cutting it back.
  bool esisteva = false;
  // Bytes the card had before the run touched it. One cut back to this size removes all the run's
  // entries together: a card of 1000 bytes grown to 1240 by three postings goes back to 1000.
  qint64 dimensione = 0;
  QString saldi;
};
// While true, RegistraSuConto either notes the size a card had before its first append or, with
// SchedeInMemoria, queues the entry.
bool SerieAttiva = false;
// Keyed by the path as found on the disk, while SchedeAccodate is keyed by the computed path and
// holds the disk name as a field.
QHash<QString, SchedaInSerie> SchedeSerie;
// A run that keeps the cards' entries in memory too: each card's entries of the run, by the
// card's path, appended at once when the run is concluded.
struct SchedaAccodata {
  QString reale;  // the card's name as found on the disk
  // Entry lines already in Windows-1252 with CR LF endings, in the order they were posted, ready
  // to be appended as they stand.
  QByteArray dati;
  QString saldi;  // the balance file that sums the card (empty for a single card)
};
bool SchedeInMemoria = false;
QHash<QString, SchedaAccodata> SchedeAccodate;

}  // namespace

// Entries still waiting in memory are dropped unwritten. The counters' and balances' own runs are
// not ended here; AbbandonaSerieRegistrazioni does that.
void AzzeraStatoRegistrazioni() {
  ContiNonRegistrati.clear();
  RegTrovataOk = false;
  SerieAttiva = false;
  SchedeSerie.clear();
  SchedeInMemoria = false;
  SchedeAccodate.clear();
}

// The sign is replaced before the length is looked at: "+12" becomes "E12" and then "E0012", "-5"
// becomes "U5" and then "U0005". Codes of one, four or more characters are not padded.
QString NormalizzaCodMov(const QString& codice, bool completa) {
  QString c = codice.trimmed().toUpper();
  if (c.startsWith(QLatin1Char('+'))) c[0] = QLatin1Char('E');
  if (c.startsWith(QLatin1Char('-'))) c[0] = QLatin1Char('U');
  // A code padded here has five characters, so the test for two characters that follows cannot
  // match it as well.
  if (completa && c.size() == 3) c.insert(1, QStringLiteral("00"));
  if (completa && c.size() == 2) c.insert(1, QStringLiteral("000"));
  return c;
}

// Decides on which side an amount counts: whatever does not start with "E", an empty code
// included, is summed as an expense. A leading "+" is not translated here, so codes must have
// passed through NormalizzaCodMov first.
bool CodMovEntrata(const QString& codice) {
  const QString c = codice.trimmed().toUpper();
  return c.startsWith(QLatin1Char('E'));
}

namespace {

// The code of a row from its category: the text between "[" and "]" of the category's name,
// trimmed and upper-cased, replaces the end of the registration's code (1 to 4 characters) or
// is the code (5); anything else gives none.
QString CodMovCategoriaRiga(const Rec_DettFatt2v& riga, const QString& codice) {
  int tipo = 0;
  int numero = 0;
  // CategoriaPrimaNota selects which of the row's four category fields gives the code. The
  // category kinds passed to NomeCategoria do not follow the same sequence (6, 3, 4, 5), so both
  // values are set together in each case.
  switch (CategoriaPrimaNota) {
    case 1:
      tipo = 6;
      numero = riga.CodProd0;
      break;
    case 2:
      tipo = 3;
      numero = riga.CodProd1;
      break;
    case 3:
      tipo = 4;
      numero = riga.CodProd2;
      break;
    case 4:
      tipo = 5;
      numero = riga.CodProd3;
      break;
    default:
      return QString();
  }
  // A row without a category in that field gives no code, and the caller falls back on the
  // registration's.
  if (numero <= 0) return QString();
  const QString nome = NomeCategoria(tipo, numero, 3);
  const qsizetype a = nome.indexOf(QLatin1Char('['));
  const qsizetype b = nome.indexOf(QLatin1Char(']'));
  // A missing "]" gives -1, which is below a, so this test also covers a bracket that is opened
  // and not closed.
  if (a < 0 || b < a) return QString();
  const QString parte = nome.mid(a + 1, b - a - 1).trimmed().toUpper();
  if (parte.size() == 5) return parte;
  // With the registration code "EIV01", a category named "Libri [22]" keeps the first three
  // characters and gives "EIV22"; "[7]" would give "EIV07"[0..4] only if the name held "07", while
  // "[7]" itself gives "EIV07" with its last character replaced, that is "EIV0" + "7".
  if (parte.size() >= 1 && parte.size() <= 4) return codice.left(5 - parte.size()) + parte;
  return QString();
}

QString RifColonnaRiga(const Rec_DettFatt2v& riga) {
  // The range test comes before RiferimentoPrimaNota is used as an index into the row's columns.
  if (!CentriCostoOk || RiferimentoPrimaNota < 1 || RiferimentoPrimaNota > 12) return QString();
  const QString testo = riga.ColAgg2[RiferimentoPrimaNota];
  if (TestoVuoto(testo)) return QString();
  // A column text "A12" gives "<A12> ", put in front of the entry's description with its own
  // separating space.
  return QLatin1Char('<') + testo + QStringLiteral("> ");
}

// The entries of a registration split over the document's rows, each taking its share of the
// amount after the header's discounts.
QByteArray RigheRegistrazioneRighe(const Documento& doc, int chiave, int numReg,
                                   const QString& codice, const QString& descrizione,
                                   double importo) {
  QStringList righe;
  Rec_TestFatt2v testata = doc.Testata.REC;
  const double f = FattoreScontiTestata(testata);
  // The amount handed in gives just its sign here; the sizes come from the rows. With a header
  // factor of 0.9, a row of 100 and a negative amount, the entry is 0.9 * 100 * -1 = -90.
  const double s = importo >= 0 ? 1.0 : -1.0;
  for (const ARTC& riga : doc.Righe) {
    // The row's amount computed on a copy: the document handed in is not changed.
    ARTC copia;
    copia.REC = riga.REC;
    CalcolaImportoRiga(copia);
    const ARTC* r = &copia;
    const double quota = f * r->Importo3 * s;
    // Rows that come to zero leave no entry, so a document can yield no bytes at all;
    // RegistraSuConto allows for that.
    if (UgualeAZero(quota)) continue;
    RecMovPn mov;
    mov.ChiaveData = chiave;
    mov.Importo = quota;
    mov.NumReg = numReg;
    mov.Codice = CodMovCategoriaRiga(r->REC, codice);
    // Rows whose category names no usable code keep the code of the registration.
    if (mov.Codice.isEmpty()) mov.Codice = codice;
    mov.Descrizione = RifColonnaRiga(r->REC) + descrizione;
    righe += RigheMovimento(mov);
  }
  QByteArray dati;
  for (const QString& r : std::as_const(righe)) dati += platform::AWindows1252(r) + "\r\n";
  return dati;
}

// Takes an append back to the size the card had before it; the card is deleted when it did not
// exist.
void AnnullaAccodamento(const QString& percorso, bool esisteva, qint64 dimensione) {
  const QString reale = platform::TrovaPercorso(percorso);
  const bool ok =
      esisteva ? platform::RidimensionaFile(reale, dimensione) : platform::RimuoviFile(reale);
  platform::LeggiRisultatoIO();
  // The undo returns no result: when it fails, this message is what tells that the card and its
  // balances no longer agree.
  if (!ok)
    MostraErrore(QStringLiteral("La scheda di Prima Nota contiene un movimento il cui saldo non è "
                                "stato aggiornato: ") +
                 reale);
}

}  // namespace

bool RegistraSuConto(int giorno, int mese, int anno, int conto, int numReg, const QString& codice,
                     const QString& descrizione, double importo, const Documento* righe) {
  // The month is checked before anything else because it later indexes the monthly totals as mese
  // - 1.
  if (conto < 1 || mese < 1 || mese > 12) return false;
  if (TestoVuoto(codice + descrizione) && UgualeAZero(importo)) return false;
  // From here on each way out has to restore the active account, and once the lock is held it has
  // to release that first.
  TSaveContoAttivo salvato;
  SalvaContoAttivo(salvato);
  // An account that the accounts file does not hold is refused: the entry would land on the
  // card of whatever account was active before.
  if (!ImpostaContoAttivoNum(conto, QString())) {
    RipristinaContoAttivo(salvato);
    return false;
  }
  // Must follow the change of account: the path is built from month and year for whichever account
  // is active.
  const QString percorso = PercorsoSchedaConto(mese, anno);
  // The lock is named after the card's path, the same name the deleting and summing functions
  // lock, so a card is not rewritten by one of them while an entry is being added.
  if (!ChiediBloccoNominato(percorso, QStringLiteral("Il conto ") + NumeroDueCifre(conto) +
                                          QStringLiteral(" di Prima Nota"))) {
    RipristinaContoAttivo(salvato);
    return false;
  }
  const int chiave = CodificaData(giorno, mese, anno);
  // Cleaned once, ahead of the choice below, so that split and single entries carry the same text.
  const QString descr = PulisciControlli(descrizione);
  QByteArray dati;
  if (righe != nullptr) {
    dati = RigheRegistrazioneRighe(*righe, chiave, numReg, codice, descr, importo);
  } else {
    RecMovPn mov;
    mov.ChiaveData = chiave;
    mov.Importo = importo;
    mov.Descrizione = descr;
    mov.Codice = codice;
    mov.NumReg = numReg;
    for (const QString& r : RigheMovimento(mov)) dati += platform::AWindows1252(r) + "\r\n";
  }
  if (SerieAttiva && SchedeInMemoria) {
    // Kept for the run's end: the card's balances in memory take the amount at once.
    auto it = SchedeAccodate.find(percorso);
    // The first entry of the run on this card opens its queue; later ones are added to the same
    // queue, so the card is appended in one write at the end.
    if (it == SchedeAccodate.end())
      it = SchedeAccodate.insert(
          percorso, {platform::TrovaPercorso(percorso), QByteArray(),
                     SchedaUnicaOk ? QString() : PercorsoSaldiInSerie(NumContoAttivo, anno)});
    // A single card has no monthly balances to update, so its entry can be queued straight away.
    bool saldi = true;
    if (!SchedaUnicaOk) {
      const QString numero = NumContoAttivo;
      saldi = CaricaSaldiConto(numero, anno);
      if (saldi) {
        (CodMovEntrata(codice) ? TotEntrate : TotUscite)[mese - 1] += importo;
        saldi = SalvaSaldiConto(numero, anno);
      }
    }
    // Queued after the balances have taken the amount: if they could not be loaded or saved, no
    // entry is left waiting without its balance.
    if (saldi) it->dati += dati;
    SbloccaArchivio(percorso);
    RipristinaContoAttivo(salvato);
    return saldi;
  }
  const QString reale = platform::TrovaPercorso(percorso);
  const QFileInfo info(reale);
  // Existence and size have to be read before the append and under the lock, since they are what
  // the undo goes back to.
  const bool esisteva = info.exists();
  const qint64 dimensione = esisteva ? info.size() : 0;
  // No bytes, as when every row came to zero, counts as written and leaves the file untouched.
  bool scritto = dati.isEmpty() || platform::AccodaAFile(reale, dati);
  // Just the first append of the run to a card is noted. If a card goes from 1000 to 1080 and then
  // 1160 bytes, 1000 must stay recorded, or the undo would leave the first entry behind.
  if (scritto && SerieAttiva && !dati.isEmpty() && !SchedeSerie.contains(reale))
    SchedeSerie.insert(reale,
                       {esisteva, dimensione,
                        SchedaUnicaOk ? QString() : PercorsoSaldiInSerie(NumContoAttivo, anno)});
  if (!scritto) {
    MostraErrore(
        QStringLiteral("La registrazione non è stata scritta sulla scheda di Prima Nota (") +
        platform::TestoCodiceIO(platform::LeggiRisultatoIO()) + QStringLiteral("): ") + reale);
  } else if (!SchedaUnicaOk) {
    // The month's income or expense total of the account's yearly balances.
    const QString numero = NumContoAttivo;
    // The totals are shared arrays: they are loaded for this account and year, changed in one
    // place and saved at once. March is index 2; income and expenses are kept apart, each with the
    // amount as given.
    bool saldi = CaricaSaldiConto(numero, anno);
    if (saldi) {
      (CodMovEntrata(codice) ? TotEntrate : TotUscite)[mese - 1] += importo;
      saldi = SalvaSaldiConto(numero, anno);
    }
    if (!saldi) {
      // The card and the balances stay in step: the entry is taken back.
      if (!dati.isEmpty()) AnnullaAccodamento(percorso, esisteva, dimensione);
      scritto = false;
    }
  }
  // Released after both the card and the balances are settled, so the next holder of the lock does
  // not find an entry whose balance is still to come.
  SbloccaArchivio(percorso);
  RipristinaContoAttivo(salvato);
  return scritto;
}

// Leftovers of an earlier run are cleared before the new one starts. Each run opened here must be
// closed by ConcludiSerieRegistrazioni or AbbandonaSerieRegistrazioni, which also end the runs of
// the counters and balances opened below.
void IniziaSerieRegistrazioni(bool schedeInMemoria) {
  SchedeSerie.clear();
  SchedeAccodate.clear();
  SchedeInMemoria = schedeInMemoria;
  SerieAttiva = true;
  IniziaSerieNumeri();
  IniziaSerieSaldi();
}

// Works in a fixed order: queued cards, then counters, then balances, then the undo of the cards
// that lost either. Each step needs to know whether the one before it succeeded.
bool ConcludiSerieRegistrazioni(bool* numeriSalvati) {
  SerieAttiva = false;
  // The cards' entries kept in memory, each card appended once; a card that cannot be
  // written drops the run (and takes back the cards appended before it).
  bool accodate = true;
  // The queue is copied and the shared state cleared before any writing, so the run is over
  // whatever the outcome of the writes.
  const QHash<QString, SchedaAccodata> accodare = SchedeAccodate;
  SchedeAccodate.clear();
  SchedeInMemoria = false;
  for (auto it = accodare.cbegin(); accodate && it != accodare.cend(); ++it) {
    // A queue can be empty when all the rows posted to that card came to zero.
    if (it->dati.isEmpty()) continue;
    const QFileInfo info(it->reale);
    const bool esisteva = info.exists();
    const qint64 dimensione = esisteva ? info.size() : 0;
    if (!platform::AccodaAFile(it->reale, it->dati)) {
      MostraErrore(
          QStringLiteral("La registrazione non è stata scritta sulla scheda di Prima Nota (") +
          platform::TestoCodiceIO(platform::LeggiRisultatoIO()) + QStringLiteral("): ") +
          it->reale);
      accodate = false;
      break;
    }
    // Noted after the append succeeded, so the undo below covers just the cards that really grew.
    SchedeSerie.insert(it->reale, {esisteva, dimensione, it->saldi});
  }
  const QHash<QString, SchedaInSerie> schede = SchedeSerie;
  SchedeSerie.clear();
  // The numbers first: entries whose numbers the file would not hold are never kept.
  bool numeri = accodate;
  // When a card failed, the counters are given up too; numeri then stays false, which drops the
  // balances and takes back the cards already appended.
  if (accodate)
    numeri = ConcludiSerieNumeri();
  else
    AbbandonaSerieNumeri();
  if (numeriSalvati != nullptr) *numeriSalvati = numeri;
  const QStringList saldiFalliti = ConcludiSerieSaldi(numeri);
  // The undo that follows is per card. If the counters were written and only the balance file of
  // card B failed, card B is cut back and card A keeps its entries. A single card has no balance
  // file, so it is cut back only when numeri is false.
  const bool tutto = numeri && saldiFalliti.isEmpty();
  // Inside an act whose write failed, the act puts the cards back (and refuses any change).
  for (auto it = schede.cbegin(); it != schede.cend() && !AttoFallito(); ++it)
    if (!numeri || (!it->saldi.isEmpty() && saldiFalliti.contains(it->saldi)))
      AnnullaAccodamento(it.key(), it->esisteva, it->dimensione);
  if (!tutto)
    MostraErrore(
        QStringLiteral("Le registrazioni di Prima Nota di questa operazione non sono "
                       "state salvate per intero e sono state tolte dalle schede"));
  return tutto;
}

void AbbandonaSerieRegistrazioni() {
  SerieAttiva = false;
  SchedeSerie.clear();
  SchedeInMemoria = false;
  SchedeAccodate.clear();
  AbbandonaSerieNumeri();
  // False drops the balances instead of writing them. The returned list of failures is not needed,
  // since no card is cut back here.
  ConcludiSerieSaldi(false);
}

namespace {

// RegistraPrimaNota with the document the registration belongs to (null: none, and then
// neither its rows nor its tag are read).
bool RegistraPrimaNotaDi(const Documento* doc, int giorno, int mese, int anno, int conto,
                         const QString& codice, const QString& descrizione, QString testoConto,
                         double importo, bool contropartita, bool incasso, bool senzaSuffisso,
                         bool avvisoZero, bool righe, int modoRif, QString& testoUscita) {
  // Emptied first so that the caller does not read the suffix of an earlier posting; it is filled
  // again only with a counter-entry and without senzaSuffisso.
  testoUscita.clear();
  // This is a warning and nothing more: the posting goes on with the zero amount.
  if (contropartita && avvisoZero && UgualeAZero(importo))
    Avvisa(QStringLiteral("Attenzione. Reg. con importo = 0 su \"") + testoConto +
           QLatin1Char('"'));
  // Without an account number the text supplies it: "04 Cassa" gives account 4 from its first
  // three characters, and what follows the first two stays as the name used in messages and in the
  // suffix.
  if (conto <= 0) {
    testoConto = testoConto.trimmed();
    conto = ConvertiInteroAvvisa(testoConto.left(3));
    testoConto = testoConto.mid(2);
  }
  // A registration without an account names none: "0" would mean nothing to the person.
  if (testoConto.isEmpty())
    testoConto = conto > 0 ? DescrizioneContoNum(conto) : QStringLiteral("conto non indicato");
  // Taken once and shared by the registration and its counter-entry, which ties the two together.
  const int numReg = ProssimoNumProgrPNota(true);
  // Splitting needs a document, the caller's request and the settings together; if one is missing
  // a single entry is written.
  const bool inRighe = doc != nullptr && righe && CentriCostoOk && CategoriaPrimaNota >= 1 &&
                       CategoriaPrimaNota <= 4;
  QString descr = descrizione;
  // The tag becomes part of the description, so the counter-entry carries it too, and
  // CancellaRegPrimaNota can later look for it.
  if (doc != nullptr && modoRif > 0) descr += SiglaRifDocumento(*doc, modoRif == 2);
  // Without a registration number nothing is written: two entries must never share one.
  const bool scritto = numReg > 0 && RegistraSuConto(giorno, mese, anno, conto, numReg, codice,
                                                     descr, importo, inRighe ? doc : nullptr);
  if (!scritto) ContiNonRegistrati += QStringLiteral(" \"") + testoConto + QLatin1Char('"');
  if (!contropartita) return scritto;
  // Missing settings are reported but do not stop the posting. With no counter-account set,
  // RegistraSuConto refuses account 0 and the failure is listed below.
  ControllaContiIncPag();
  QString codiceContro = (incasso ? CodMovIncassi : CodMovPagamenti).left(5).trimmed().toUpper();
  if (codiceContro.isEmpty()) {
    // With no code set, the counter-entry takes the registration's own code.
    codiceContro = codice.left(5);
  } else if (codiceContro == QStringLiteral("CONTO")) {
    // The setting "CONTO" builds the code from the account number: a collection on account 7 gives
    // "E0007", a payment on account 12 gives "U0012".
    codiceContro = (incasso ? QStringLiteral("E") : QStringLiteral("U")) +
                   QString::number(conto).rightJustified(4, QLatin1Char('0'));
  }
  // Set before the counter-entry is written because its description ends with this text, for
  // instance " su Cassa"; the caller gets the same text back.
  if (!senzaSuffisso)
    testoUscita = (incasso ? QStringLiteral(" su ") : QStringLiteral(" da ")) + testoConto;
  // The counter-entry only goes with its registration: alone it would unbalance the journal.
  if (scritto && !RegistraSuConto(giorno, mese, anno, ContoIncassiPagamenti, numReg, codiceContro,
                                  descr + testoUscita, importo, nullptr))
    ContiNonRegistrati +=
        QStringLiteral(" \"") + DescrizioneContoNum(ContoIncassiPagamenti) + QLatin1Char('"');
  // Speaks for the registration alone: a counter-entry that failed shows up just in
  // ContiNonRegistrati.
  return scritto;
}

}  // namespace

bool RegistraPrimaNota(const Documento& doc, int giorno, int mese, int anno, int conto,
                       const QString& codice, const QString& descrizione, QString testoConto,
                       double importo, bool contropartita, bool incasso, bool senzaSuffisso,
                       bool avvisoZero, bool righe, int modoRif, QString& testoUscita) {
  return RegistraPrimaNotaDi(&doc, giorno, mese, anno, conto, codice, descrizione,
                             std::move(testoConto), importo, contropartita, incasso, senzaSuffisso,
                             avvisoZero, righe, modoRif, testoUscita);
}

bool RegistraPrimaNota(int giorno, int mese, int anno, int conto, const QString& codice,
                       const QString& descrizione, QString testoConto, double importo,
                       bool contropartita, bool incasso, bool senzaSuffisso, bool avvisoZero,
                       QString& testoUscita) {
  return RegistraPrimaNotaDi(nullptr, giorno, mese, anno, conto, codice, descrizione,
                             std::move(testoConto), importo, contropartita, incasso, senzaSuffisso,
                             avvisoZero, false, 0, testoUscita);
}

// Stops nothing, it only warns. The codes are looked at once the account is set, so each pair of
// settings gives at most one message.
void ControllaContiIncPag() {
  if (ContoIncassiPagamenti <= 0) {
    AvvisaTradotto(QStringLiteral("Conto \"Incassi / Pagamenti\" non definito"));
  } else if (TestoVuoto(CodMovIncassi) || TestoVuoto(CodMovPagamenti)) {
    AvvisaTradotto(QStringLiteral("Codici movimenti \"Incassi / Pagamenti\" non definiti"));
  }
  // The cash-basis settings matter only when that regime is on.
  if (!IvaPerCassaOk) return;
  if (ContoIvaPerCassa <= 0) {
    AvvisaTradotto(QStringLiteral("Conto \"IVA per cassa\" non definito"));
  } else if (TestoVuoto(CodMovIvaAcquisti) || TestoVuoto(CodMovIvaVendite)) {
    AvvisaTradotto(QStringLiteral("Codici movimenti \"IVA per cassa\" non definiti"));
  }
}

namespace {

const QString TitoloBloccoScheda = QStringLiteral("Prima Nota Contabile");

}  // namespace

// Works on whichever account is active, so the caller must have set it, as CancellaRegContoPeriodo
// does.
bool CancellaRegSchedaTesto(int mese, int anno, const QString& testo) {
  const QString percorso = PercorsoSchedaConto(mese, anno);
  if (!BloccaArchivio(percorso, TitoloBloccoScheda)) return false;
  bool tolto = false;
  if (CaricaScheda(percorso, true) > 0) {
    const qsizetype prima = ListaMovScheda.size();
    ListaMovScheda.removeIf([&](const RecMovPn& m) { return m.Descrizione.contains(testo); });
    // The card is rewritten only if the list became shorter, and the result is true only if that
    // rewrite succeeded.
    tolto = ListaMovScheda.size() != prima && SalvaScheda(percorso, mese, anno);
  }
  // The list of movements is shared by the whole journal, so it is emptied before the lock is
  // given up.
  SvuotaMovScheda();
  SbloccaArchivio(percorso);
  return tolto;
}

bool CancellaRegContoPeriodo(int primoMese, int primoAnno, int ultimoMese, int ultimoAnno,
                             int conto, const QString& testo, const QString& codiceConto) {
  if (TestoVuoto(codiceConto) && conto <= 0) return false;
  const QString cerca = testo.trimmed().toUpper();
  // An empty text is contained in every description and would clear whole cards, so it is refused.
  if (cerca.isEmpty()) return false;
  TSaveContoAttivo salvato;
  SalvaContoAttivo(salvato);
  bool trovato = false;
  if (!TestoVuoto(codiceConto) && conto <= 0) {
    ImpostaContoAttivoCodice(codiceConto, QString());
    trovato = true;
  } else {
    trovato = ImpostaContoAttivoNum(conto, QString());
  }
  bool tolto = false;
  if (trovato) {
    if (ultimoAnno <= 0) ultimoAnno = AnnoLavoro;
    if (ultimoMese <= 0) ultimoMese = MeseLavoro;
    // A single card holds the movements of all months, so one pass is enough and entries are
    // picked by the text alone.
    if (SchedaUnicaOk) {
      tolto = CancellaRegSchedaTesto(primoMese, primoAnno, cerca);
    } else {
      // Whole years are walked and the months outside the period skipped: from 11/2023 to 2/2024,
      // 2023 gives months 11 and 12 and 2024 gives 1 and 2. The deletion stands to the left of the
      // "or", so it still runs for the months after a first success.
      for (int a = primoAnno; a <= ultimoAnno; ++a)
        for (int m = 1; m <= 12; ++m)
          if ((m >= primoMese || a > primoAnno) && (m <= ultimoMese || a < ultimoAnno))
            tolto = CancellaRegSchedaTesto(m, a, cerca) || tolto;
    }
  }
  RipristinaContoAttivo(salvato);
  return tolto;
}

bool CancellaRegTuttiConti(int mese, int anno, int ultimoMese, int ultimoAnno,
                           const QString& testo) {
  // Moves both the month and the year, so the search starts one month earlier than asked.
  MesePrecedente(mese, anno);
  if (ultimoMese <= 0) ultimoMese = MeseLavoro;
  if (ultimoAnno <= 0) ultimoAnno = AnnoLavoro;
  bool tolto = false;
  const QStringList codici = ElencoContiInUso().split(QLatin1Char('|'), Qt::SkipEmptyParts);
  // Account 0 is passed so that the code picks the account. The call comes before "|| tolto" so
  // that a removal on one account does not skip the rest.
  for (const QString& codice : codici)
    tolto = CancellaRegContoPeriodo(mese, anno, ultimoMese, ultimoAnno, 0, testo, codice) || tolto;
  return tolto;
}

namespace {

// Looks first for the day, the text and the code on one card, then falls back on the document's
// tag in the same month.
bool CancellaRegPrimaNotaDi(const Documento* doc, int giorno, int mese, int anno, int conto,
                            const QString& codice, const QString& descrizione, bool tutte) {
  if (conto < 1 || TestoVuoto(codice)) return false;
  TSaveContoAttivo salvato;
  SalvaContoAttivo(salvato);
  if (!ImpostaContoAttivoNum(conto, QString())) {
    RipristinaContoAttivo(salvato);
    return false;
  }
  const QString percorso = PercorsoSchedaConto(mese, anno);
  if (!BloccaArchivio(percorso, TitoloBloccoScheda)) {
    RipristinaContoAttivo(salvato);
    return false;
  }
  // An empty card counts as read; a negative result means it could not be read and also rules out
  // the search by tag.
  const bool letta = CaricaScheda(percorso, true) >= 0;
  const QString cerca = descrizione.trimmed().toUpper();
  // The same settings as in RegistraPrimaNotaDi. Split entries may carry category codes instead of
  // the registration's, so in that mode the code is not compared.
  tutte = tutte && CentriCostoOk && CategoriaPrimaNota >= 1 && CategoriaPrimaNota <= 4;
  const QString cod = codice.trimmed().toUpper();
  bool tolto = false;
  // The index moves on only when nothing was removed, because removeAt brings the next entry to
  // the same position. The reference m must not be used after the removal.
  for (qsizetype i = 0; letta && i < ListaMovScheda.size();) {
    const RecMovPn& m = ListaMovScheda.at(i);
    if (m.Giorno == giorno && m.Descrizione.toUpper().contains(cerca) &&
        (tutte || m.Codice.toUpper() == cod)) {
      ListaMovScheda.removeAt(i);
      tolto = true;
      if (!tutte) break;
    } else {
      ++i;
    }
  }
  if (tolto) tolto = SalvaScheda(percorso, mese, anno);
  SvuotaMovScheda();
  // The lock and the account are given back before the search by tag, which sets the account and
  // locks the same card by itself.
  SbloccaArchivio(percorso);
  RipristinaContoAttivo(salvato);
  // A card that could not be read was reported: it is not searched again.
  if (tolto || !letta || doc == nullptr) return tolto;
  // Searches the tag that modoRif 1 adds, over this one month and without looking at the day or
  // the code.
  return CancellaRegContoPeriodo(mese, anno, mese, anno, conto, SiglaRifDocumento(*doc, false),
                                 QString());
}

}  // namespace

bool CancellaRegPrimaNota(const Documento& doc, int giorno, int mese, int anno, int conto,
                          const QString& codice, const QString& descrizione, bool tutte) {
  return CancellaRegPrimaNotaDi(&doc, giorno, mese, anno, conto, codice, descrizione, tutte);
}

bool CancellaRegPrimaNota(int giorno, int mese, int anno, int conto, const QString& codice,
                          const QString& descrizione, bool tutte) {
  return CancellaRegPrimaNotaDi(nullptr, giorno, mese, anno, conto, codice, descrizione, tutte);
}

// RegTrovataOk tells a sum of zero from no entry at all: entries of 50 and -50 give 0 with the
// flag true.
double SommaRegGiornoCodice(int giorno, int mese, int anno, int conto, const QString& codice) {
  if (conto < 1 || TestoVuoto(codice)) return 0.0;
  RegTrovataOk = false;
  TSaveContoAttivo salvato;
  SalvaContoAttivo(salvato);
  double somma = 0.0;
  if (ImpostaContoAttivoNum(conto, QString())) {
    const QString percorso = PercorsoSchedaConto(mese, anno);
    if (BloccaArchivio(percorso, TitoloBloccoScheda)) {
      const QString cod = codice.trimmed().toUpper();
      CaricaScheda(percorso, true);
      for (const RecMovPn& m : std::as_const(ListaMovScheda))
        if (m.Giorno == giorno && m.Codice == cod) {
          somma += m.Importo;
          RegTrovataOk = true;
        }
      SvuotaMovScheda();
      SbloccaArchivio(percorso);
    }
  }
  RipristinaContoAttivo(salvato);
  return somma;
}

// Adds up the closed months from the balances and the current one from its card. For 10 March that
// is the income less the expenses of the first two months, plus the March entries of days 1 to 9;
// the day itself is left out.
double SaldoContoAlGiorno(int giorno, int mese, int anno, int conto) {
  if (conto < 1) return 0.0;
  TSaveContoAttivo salvato;
  SalvaContoAttivo(salvato);
  double saldo = 0.0;
  if (ImpostaContoAttivoNum(conto, QString())) {
    const QString numero = NumContoAttivo;
    // The balances are recomputed before they are read, as the two totals below are taken from
    // them.
    RicalcolaSaldiConto(numero, anno);
    // January has no earlier month in the year, so its balance starts from zero.
    if (mese >= 2) saldo = TotaleEntrateMesi(mese - 1) - TotaleUsciteMesi(mese - 1);
    const QString percorso = PercorsoSchedaConto(mese, anno);
    if (BloccaArchivio(percorso, TitoloBloccoScheda)) {
      CaricaScheda(percorso, true);
      // Amounts are stored without regard to side, so the code decides whether each one is added
      // or subtracted.
      for (const RecMovPn& m : std::as_const(ListaMovScheda))
        if (m.Giorno < giorno) saldo += CodMovEntrata(m.Codice) ? m.Importo : -m.Importo;
      SvuotaMovScheda();
      SbloccaArchivio(percorso);
    }
  }
  RipristinaContoAttivo(salvato);
  return saldo;
}

}  // namespace qo
