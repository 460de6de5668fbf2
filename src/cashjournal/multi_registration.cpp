/*
 * Posts one operation as up to five cash-journal rows, A to E, in a single transaction, and builds
 * the descriptions and the text record that go with it. RegistraRegMultipla checks the whole input
 * first, then posts the included rows in order and stops at the first failure, undoing the rest.
 * Once the commit succeeds, the record is appended to the registration lists, the user is told and
 * the log is written. The last-used values and the progressive numbers are shared globals, so a
 * failed run has to put the numbers back.
 */
#include "cashjournal/multi_registration.h"

#include "cashjournal/monthly_card.h"
#include "cashjournal/posting.h"
#include "cashjournal/registration_numbers.h"
#include "cashjournal/registration_templates.h"
#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/registration_notes.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"

#include <algorithm>

namespace qo {

namespace {

// An invalid date becomes an empty field, not a date formatted from zeros.
QString RegMulData(const QDate& data) {
  if (!data.isValid()) return QString();
  return FormattaData(data.day(), data.month(), data.year());
}

}  // namespace

// Returns a reference to the shared value, so a caller can assign through it. Out-of-range kinds
// are clamped: -1 gives the value of 0, and 7 that of 3.
QString& UltimaRegMultipla(int genere) {
  switch (std::clamp(genere, 0, 3)) {
    case 0:
      return RegMultiplaModo;
    case 1:
      return RegMultiplaDato1;
    case 2:
      return RegMultiplaDato2;
    default:
      return RegMultiplaUltimo;
  }
}

int& UltimoTipoRegMultipla() {
  return RegMultiplaRegistra;
}

// Cuts before trimming, so "12 Cassa" becomes "12 " and then "12".
QString ContoRegMultipla(const QString& testoConto) {
  return testoConto.left(3).trimmed();
}

// The field order is the record's format. Each row writes flag, amount, account and code; row B
// adds the VAT rate before its amount, and rows D and E their own date after it. With five rows
// that makes 3 + 20 + 1 + 2 + 4 = 30 fields. Amounts stay as typed.
QString RigaRegistrazioneMultipla(const DatiRegMultipla& d) {
  const RigaRegMultipla* r = d.righe;
  QString s =
      FormattaCampo(d.tipo) + FormattaCampo(RegMulData(d.data)) + FormattaCampo(d.riferimento);
  for (int k = 0; k < RigheRegMultipla; ++k) {
    s += FormattaCampo(FlagInSN(r[k].inclusa));
    if (k == 1) s += FormattaCampo(d.percentualeIva);
    s += FormattaCampo(r[k].importo);
    if (k >= 3) s += FormattaCampo(RegMulData(r[k].data));
    s += FormattaCampo(ContoRegMultipla(r[k].conto)) + FormattaCampo(r[k].codice);
  }
  s += FormattaCampo(FlagInSN(d.pagamentoD)) + FormattaCampo(FlagInSN(d.pagamentoE)) +
       FormattaCampo(FlagInSN(d.soloRiferimento)) + FormattaCampo(QString::number(d.genere));
  return s;
}

QString DescrizioneRegMultipla(const DatiRegMultipla& d, int riga) {
  QString testo = d.tipo;
  if (!TestoVuoto(d.riferimento)) testo += QStringLiteral(" Rif. ") + d.riferimento;
  // Returns before the row tag, so every row of the operation gets the same text.
  if (d.soloRiferimento) return testo;
  switch (riga) {
    case 0:
      return testo + QStringLiteral(" (Imp)");
    case 1:
      // For example, type "Fattura", reference "12" and genere 0 give "Fattura Rif. 12 ***IVA***"
      // here.
      return testo + (d.genere == 0 ? QStringLiteral(" ***IVA***") : QStringLiteral(" (Imp)"));
    case 2:
      return testo + QStringLiteral(" (Tot)");
    case 3:
      return testo + QStringLiteral(" (Acc)");
    default:
      return testo + QStringLiteral(" (Saldo)");
  }
}

EsitoRegMultipla RegistraRegMultipla(const DatiRegMultipla& d, int annoRiepilogo,
                                     bool aggiornaElenco, QString* elenco) {
  static const char* const nomiRighe[RigheRegMultipla] = {"A", "B", "C", "D", "E"};
  // Every check comes before the first posting: an operation is posted whole or not at all.
  bool alcuna = false;
  for (const RigaRegMultipla& r : d.righe) {
    if (!r.inclusa) continue;
    alcuna = true;
    if (TestoVuoto(r.codice) || TestoVuoto(r.conto)) {
      MostraErrore(QStringLiteral("Conti e/o codici movimento non definiti"));
      return EsitoRegMultipla::ContiMancanti;
    }
  }
  // Starting from zero matters: an included row with a blank amount is skipped below and posted as
  // 0.
  double importi[RigheRegMultipla] = {};
  QString errati;
  for (int k = 0; k < RigheRegMultipla; ++k) {
    const RigaRegMultipla& r = d.righe[k];
    if (!r.inclusa || TestoVuoto(r.importo)) continue;
    bool errore = false;
    importi[k] = ConvertiRealeFlag(r.importo.trimmed(), CodFormatoImportiPn, errore);
    // Errors are collected rather than stopping at the first, so one message names every wrong
    // row.
    if (errore)
      errati += u' ' + QString::fromLatin1(nomiRighe[k]) + QStringLiteral(": ") + r.importo;
  }
  if (!errati.isEmpty()) {
    MostraErrore(QStringLiteral("Dati numerici errati, nessuna registrazione effettuata (") +
                 errati.trimmed() + u')');
    return EsitoRegMultipla::ImportoErrato;
  }
  if (!alcuna) {
    MostraTesto(QStringLiteral(
        "Nessuna registrazione effettuata: non è stato selezionato alcun importo da registrare"));
    return EsitoRegMultipla::NessunaRiga;
  }
  if (!d.data.isValid()) {
    MostraErrore(QStringLiteral("Data dell'operazione non valida"));
    return EsitoRegMultipla::ImportoErrato;
  }

  // These numbers live in memory, so they are saved here for the failure path. The first one also
  // tells the final notice and log note where this operation began.
  const int primo = NumProgrPNota;
  const int primo2 = NumProgrPNota2;
  QString lista;
  ContiNonRegistrati.clear();
  bool registrata = true;
  {
    // The enclosing braces end the transaction object's life before any message is shown or list
    // updated.
    AttoUnico atto(QStringLiteral("Registrazione su più conti della Prima Nota"));
    for (int k = 0; k < RigheRegMultipla && registrata; ++k) {
      const RigaRegMultipla& r = d.righe[k];
      if (!r.inclusa) continue;
      // Rows D and E may carry their own date; when it is invalid they fall back to the
      // operation's.
      const QDate data = k >= 3 ? (r.data.isValid() ? r.data : d.data) : d.data;
      const QString descrizione = DescrizioneRegMultipla(d, k);
      QString uscita;
      bool ok = false;
      if (k < 3) {
        ok = RegistraPrimaNota(data.day(), data.month(), data.year(), 0, r.codice, descrizione,
                               r.conto, importi[k], false, false, false, false, uscita);
      } else {
        const bool contropartita = k == 3 ? d.pagamentoD : (d.pagamentoE && d.pagamentoEVisibile);
        ok = RegistraPrimaNota(data.day(), data.month(), data.year(), 0, r.codice, descrizione,
                               r.conto, importi[k], contropartita, false, d.soloRiferimento, true,
                               uscita);
      }
      if (!ok || AttoFallito()) {
        registrata = false;
        break;
      }
      lista += r.conto + u'-' + r.codice + u':' + r.importo + u'/';
    }
    if (!registrata) {
      atto.Annulla();
    } else if (!atto.Concludi()) {
      // A failed commit is handled like a failed row.
      registrata = false;
    }
  }
  if (!registrata) {
    NumProgrPNota = primo;
    NumProgrPNota2 = primo2;
    // The list was cleared before posting, so it holds accounts from this run alone. When it is
    // empty no message appears here, and the caller has just the result.
    if (!ContiNonRegistrati.isEmpty())
      MostraErrore(QStringLiteral("Nessuna registrazione effettuata: non è stato possibile "
                                  "registrare sul conto") +
                   ContiNonRegistrati);
    ContiNonRegistrati.clear();
    return EsitoRegMultipla::NonRegistrata;
  }
  if (elenco != nullptr) *elenco = lista;

  if (!TestoVuoto(d.tipo)) {
    const QString riga = RigaRegistrazioneMultipla(d);
    if (aggiornaElenco) AccodaRegistrazioneTipo(riga, -1);
    AccodaRegistrazioneTipo(riga, annoRiepilogo);
  }
  if (!AvvisoRegPrimaNota(primo)) MostraTesto(QStringLiteral("Registrazione effettuata"));
  QString nota;
  NotaRegPrimaNota(primo, nota);
  ScriviLog(LogPrimaNotaCassa, QStringLiteral("Reg. multipla [") + lista + u']' + nota, 61);
  return EsitoRegMultipla::Registrata;
}

}  // namespace qo
