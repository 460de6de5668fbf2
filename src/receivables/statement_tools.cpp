/*
 * Works on the movements of one statement: carrying a balance forward, finding duplicate rows,
 * splitting a receipt that pays several documents, and measuring payment delays. RiportaSaldoEC
 * changes a list of movements, while the other operations read or change the grid as text.
 * Splitting takes two steps: RicavaIncassoMultiploEC only reads the grid and proposes rows, then
 * AggiornaIncassoMultiploEC inserts the rows it is given. The functions share no state of their
 * own; results and errors travel in the returned structures.
 */
#include "receivables/statement_tools.h"

#include "receivables/statement_grid.h"
#include "receivables/statement_printing.h"  // MarcaDaCancellareEC

#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "platform/grid.h"

#include <cmath>

namespace qo {

namespace {

// Sums of doubles leave tiny remainders, so a balance within this limit counts as zero.
constexpr double ZeroStrumentiEC = 0.0000009;

// Sorts like the calendar without counting real days, as each month takes 31 places and each year
// 372: 15/3/2024 gives 15 + 93 + 752928 = 753036. A movement without day or month gets 0 and so
// comes before every dated one.
double ChiaveData31EC(const Rec_EstrConto& m) {
  if (m.Giorno == 0 || m.Mese == 0) return 0.0;
  return double(m.Giorno) + double(m.Mese) * 31.0 + double(m.Anno) * 372.0;
}

// Blank and unreadable amounts count as 0, so a sum over cells never stops on one.
double ImportoStrumentiEC(const QString& testo) {
  if (TestoVuoto(testo)) return 0.0;
  bool errore = false;
  const double v = ConvertiRealeFlag(testo.trimmed(), CodFormatoEstrattiConto, errore);
  return errore ? 0.0 : v;
}

QString Virgolettato(const QString& testo) {
  return u'"' + testo + u'"';
}

// The date of a grid cell; invalid when it cannot be read.
QDate DataCellaEC(const QString& testo) {
  int g = 0, m = 0, a = 0;
  if (TestoVuoto(testo) || !LeggiData(testo.trimmed(), g, m, a)) return QDate();
  // QDate also turns an impossible day, such as 31 February, into an invalid date.
  return QDate(a, m, g);
}

}  // namespace

TestiCalcolaSaldoEC TestiCalcolaSaldo(int cancella, bool riporta) {
  static const char* const voci[] = {"tutte", "in dare", "in avere"};
  // The choice is used as an index into voci, so the constants must keep to its order. The test
  // admits just the two one-sided choices; with others the sentence has no side word.
  const QString c = cancella == CancellaInDareEC || cancella == CancellaInAvereEC
                        ? Virgolettato(QString::fromLatin1(voci[cancella])) + u' '
                        : QString();
  const QString inizio =
      QStringLiteral("ATTENZIONE. Questo comando cancella tutte le registrazioni ");
  TestiCalcolaSaldoEC t;
  if (riporta) {
    t.s1 = inizio + c + QStringLiteral("precedenti");
    t.s2 = QStringLiteral("alla ") + Virgolettato(QStringLiteral("Data Saldo")) +
           QStringLiteral(" impostata e RIPORTA il saldo corrispondente.");
    t.pulsante = QStringLiteral("Calcola e Riporta Saldo");
    t.suggerimento =
        QStringLiteral("Calcola il saldo delle registrazioni precedenti alla data impostata");
  } else {
    t.s1 = inizio + c + QStringLiteral(" precedenti");
    t.s2 = QStringLiteral("alla ") + Virgolettato(QStringLiteral("Data Saldo")) +
           QStringLiteral(" impostata.");
    t.pulsante = QStringLiteral("Cancella Registrazioni");
    t.suggerimento = QStringLiteral("Cancella le registrazioni precedenti alla data impostata");
  }
  return t;
}

// Clears the chosen side of the movements up to dataSaldo, that day included, and with riporta
// puts their balance in one movement. Clearing both sides of a credit of 100 and a debit of 30
// leaves one movement with credit 70. dataSaldo must be valid, since its parts become the date of
// that movement.
RiportoSaldoEC RiportaSaldoEC(QList<NodoEstrConto>& lista, const QDate& dataSaldo, int cancella,
                              bool riporta) {
  RiportoSaldoEC r;
  const double k = double(CodificaData31(dataSaldo.day(), dataSaldo.month(), dataSaldo.year()));
  const bool dare = cancella == CancellaTutteEC || cancella == CancellaInDareEC;
  const bool avere = cancella == CancellaTutteEC || cancella == CancellaInAvereEC;
  for (NodoEstrConto& n : lista) {
    // Set for later movements too, because the search for the insertion place below compares the
    // keys.
    n.ChiaveData = ChiaveData31EC(n.Mov);
    if (n.ChiaveData > k) continue;
    if (dare) {
      r.dare += n.Mov.Dare;
      n.Mov.Dare = 0.0;
    }
    if (avere) {
      r.avere += n.Mov.Avere;
      n.Mov.Avere = 0.0;
    }
    // A movement that still has an amount on the side not chosen stays in the list. The mark only
    // flags the others, so the list keeps its length during the loop.
    if (n.Mov.Dare == 0.0 && n.Mov.Avere == 0.0) n.Mov.Note = MarcaDaCancellareEC;
  }
  // With one side chosen the other total is 0: cleared debits of 80 give -80, which goes back as a
  // debit of 80.
  r.saldo = r.avere - r.dare;
  if (riporta && std::abs(r.saldo) > ZeroStrumentiEC) {
    const QString testo = cancella == CancellaInDareEC    ? QStringLiteral("Totale Dare")
                          : cancella == CancellaInAvereEC ? QStringLiteral("Totale Avere")
                                                          : QStringLiteral("Saldo precedente");
    // Overwriting Note also takes the mark away, which saves this movement from the removal at the
    // end.
    auto comeSaldo = [&](NodoEstrConto& n) {
      n.Mov.Giorno = std::uint16_t(dataSaldo.day());
      n.Mov.Mese = std::uint16_t(dataSaldo.month());
      n.Mov.Anno = std::uint16_t(dataSaldo.year());
      n.ChiaveData = k;
      n.Mov.Note = testo;
      n.Mov.Descrizione.clear();
      n.Mov.Avere = r.saldo > 0.0 ? r.saldo : 0.0;
      n.Mov.Dare = r.saldo < 0.0 ? -r.saldo : 0.0;
    };
    qsizetype dopo = 0;  // the place after the movements up to the balance date
    // The first marked movement is reused, so the balance keeps its place and the fields not
    // overwritten. Without a marked one the loop runs to the end and dopo stands after the last
    // movement within the date.
    for (qsizetype i = 0; i < lista.size(); ++i) {
      if (lista[i].Mov.Note == MarcaDaCancellareEC) {
        comeSaldo(lista[i]);
        r.movimentoSaldo = true;
        break;
      }
      if (lista[i].ChiaveData <= k) dopo = i + 1;
    }
    if (!r.movimentoSaldo) {
      // Every cleared movement kept an amount of the other side: the cleared amounts would be
      // lost, so their balance gets a movement of its own.
      NodoEstrConto n;
      // A reused movement already has a document year; a new one needs it set here.
      n.Mov.AnnoDoc = std::uint16_t(dataSaldo.year());
      comeSaldo(n);
      lista.insert(dopo, n);
      r.movimentoSaldo = r.aggiunto = true;
    }
  }
  // Comes last because the balance may take over one of the marked movements.
  lista.removeIf([](const NodoEstrConto& n) { return n.Mov.Note == MarcaDaCancellareEC; });
  return r;
}

// Reports the first pair of rows that agree in all the chosen columns, with i above j; without a
// pair both stay unchanged. Cells are compared as text, so 10,0 and 10,00 differ. At least one
// check must be chosen, or any two rows would count as equal.
bool CercaDuplicatiEC(const platform::Griglia& griglia,
                      const bool controlli[NumControlliDuplicatiEC], int& i, int& j) {
  const int n = UltimaRigaUsataEC(griglia);
  for (int a = 1; a < n; ++a) {
    if (TestoVuoto(griglia.Cella(ColEcOper, a))) continue;
    for (int b = a + 1; b <= n; ++b) {
      bool uguali = true;
      for (int c = 0; c < NumControlliDuplicatiEC && uguali; ++c)
        if (controlli[c])
          uguali =
              griglia.Cella(ColonneDuplicatiEC[c], a) == griglia.Cella(ColonneDuplicatiEC[c], b);
      if (uguali) {
        i = a;
        j = b;
        return true;
      }
    }
  }
  return false;
}

// Splits the text of one receipt into a row per document. With prefix "Inc. Ft." and suffix "del",
// the text "Inc. Ft. 12-15 del 3/5" gives the numbers 12 and 15 and the rest "3/5". The caller
// must look at errore first, since righe may then hold only part of the rows.
IncassoMultiploEC RicavaIncassoMultiploEC(const platform::Griglia& griglia, int riga, bool clienti,
                                          const QString& prefisso, const QString& suffisso,
                                          const QString& operazione) {
  IncassoMultiploEC r;
  // Customers pay in credit and suppliers are paid in debit; the same column tells payments from
  // invoices below.
  const int colImporto = clienti ? ColEcAvere : ColEcDare;
  if (riga < 1 || riga >= griglia.rowCount() || TestoVuoto(griglia.Cella(colImporto, riga))) {
    r.errore = QStringLiteral("Posizionarsi su una riga Incasso/Pagamento");
    return r;
  }
  r.prefisso = prefisso.trimmed();
  if (r.prefisso.isEmpty()) {
    r.errore = QStringLiteral("Inserire prima il ") + Virgolettato(QStringLiteral("Prefisso"));
    return r;
  }
  const QString suff = suffisso.trimmed();
  if (suff.isEmpty()) {
    r.errore = QStringLiteral("Inserire prima il ") + Virgolettato(QStringLiteral("Suffisso"));
    return r;
  }
  const QString testo = operazione.trimmed();
  const qsizetype p = testo.indexOf(r.prefisso);
  const qsizetype s = testo.indexOf(suff);
  const qsizetype inizio = p + r.prefisso.size();
  // Both positions are first occurrences, so a suffix that also appears inside or before the
  // prefix is refused.
  if (p < 0 || s < 0 || s < inizio) {
    r.errore = Virgolettato(QStringLiteral("Prefisso")) + QStringLiteral(" e/o ") +
               Virgolettato(QStringLiteral("Suffisso")) +
               QStringLiteral(" non corretti. Numeri documenti non identificati");
    return r;
  }
  const QString numeri = testo.mid(inizio, s - inizio).trimmed();
  if (numeri.isEmpty()) {
    r.errore = QStringLiteral("Numeri documenti non identificati");
    return r;
  }
  r.resto = testo.mid(s + suff.size()).trimmed().left(255);
  r.importoRiga = griglia.Cella(colImporto, riga).trimmed();

  const QStringList pezzi = numeri.split(u'-');
  for (qsizetype k = 0; k < pezzi.size() && r.righe.size() <= 100; ++k) {
    const QString pezzo = pezzi.at(k).trimmed();
    if (pezzo.isEmpty()) continue;
    int fattura = 0;
    // Searches upwards from the receipt, so when a number occurs more than once the nearest
    // earlier invoice wins. Rows with a payment amount are passed over.
    for (int f = riga - 1; f >= 1 && fattura == 0; --f)
      if (griglia.Cella(ColEcNDoc, f).trimmed() == pezzo &&
          TestoVuoto(griglia.Cella(colImporto, f)))
        fattura = f;
    if (fattura == 0) {
      r.errore = QStringLiteral("Il Documento N.") + pezzo + QStringLiteral(" non è stato trovato");
      break;
    }
    // Starting from the invoice row keeps its reference cells, which tie the payment to it.
    // Swapping the amounts settles it in full: an invoice with debit 100 gives a payment with
    // credit 100.
    QStringList celle;
    for (int c = 0; c < NumColonneEC; ++c) celle << griglia.Cella(c, fattura);
    celle[ColEcData] = griglia.Cella(ColEcData, riga);
    celle[ColEcNDoc] = pezzo;
    celle[ColEcOper] = r.prefisso + u' ' + pezzo + u' ' + r.resto;
    celle[ColEcDare] = griglia.Cella(ColEcAvere, fattura);
    celle[ColEcAvere] = griglia.Cella(ColEcDare, fattura);
    celle[ColEcSaldo].clear();
    r.righe << celle;
  }
  if (!r.errore.isEmpty()) return r;
  for (const QStringList& celle : r.righe) r.somma += ImportoStrumentiEC(celle.at(colImporto));
  // A difference is only reported, not treated as an error: invoices of 100 and 50 give 150 even
  // if the receipt says 140.
  r.totaliDiversi = std::abs(ImportoStrumentiEC(r.importoRiga) - r.somma) > ToleranzaConfronto();
  return r;
}

void AggiornaIncassoMultiploEC(platform::Griglia& griglia, int riga, const QString& prefisso,
                               const QString& resto, const QList<QStringList>& righe) {
  if (riga < 1 || riga >= griglia.rowCount()) return;
  platform::AggiornamentoGriglia blocco(griglia);
  // The amounts must go into the text before the next lines clear them. Left in place they would
  // count again beside the inserted rows.
  griglia.ImpostaCella(ColEcOper, riga,
                       prefisso + u' ' + resto + QStringLiteral(" Totale Euro ") +
                           griglia.Cella(ColEcAvere, riga) + u' ' + griglia.Cella(ColEcDare, riga));
  griglia.ImpostaCella(ColEcDare, riga, QString());
  griglia.ImpostaCella(ColEcAvere, riga, QString());
  // Each row goes in at riga and pushes the earlier ones down, so going backwards keeps their
  // order. Two rows inserted at 10 end in 10 and 11, with the receipt text in 12.
  for (qsizetype k = righe.size() - 1; k >= 0; --k) {
    // The row insert of the grid: the rows from riga move down by one.
    griglia.setRowCount(griglia.rowCount() + 1);
    // The row added at the end climbs by swaps until it reaches riga.
    for (int r = griglia.rowCount() - 1; r > riga; --r) griglia.Modello().ScambiaRighe(r, r - 1);
    // A list shorter than the columns gives empty cells here instead of an access out of range.
    for (int c = 0; c < NumColonneEC; ++c) griglia.ImpostaCella(c, riga, righe.at(k).value(c));
  }
  const int ultima = UltimaRigaUsataEC(griglia);
  for (int r = 1; r <= ultima; ++r)
    if (!TestoVuoto(griglia.Cella(ColEcOper, r)))
      griglia.ImpostaCella(ColEcProgr, r, QString::number(r));
}

// Averages the days from invoice to payment for invoices whose date key lies from da to a, both
// included and coded as by CodificaData. Payments at 30 and 45 days give 75 / 2, that is 37 with
// remainder 1; the half goes to the even number, 38.
QString StatistichePagamentiEC(const platform::Griglia& griglia, bool clienti, int da, int a) {
  const int colFattura = clienti ? ColEcDare : ColEcAvere;
  const int n = UltimaRigaUsataEC(griglia);
  long long giorni = 0, conteggio = 0;
  bool anticipato = false;
  for (int i = 1; i < n; ++i) {
    if (TestoVuoto(griglia.Cella(colFattura, i))) continue;
    const QDate dataFattura = DataCellaEC(griglia.Cella(ColEcData, i));
    if (!dataFattura.isValid()) continue;
    const int chiave = CodificaData(dataFattura.day(), dataFattura.month(), dataFattura.year());
    if (chiave < da || chiave > a) continue;
    for (int r = 1; r <= n; ++r) {
      // Rows with an invoice amount are no payments, which also keeps the invoice from matching
      // itself.
      if (!TestoVuoto(griglia.Cella(colFattura, r))) continue;
      if (griglia.Cella(ColEcRif, r) != griglia.Cella(ColEcRif, i) ||
          griglia.Cella(ColEcAnno, r) != griglia.Cella(ColEcAnno, i) ||
          griglia.Cella(ColEcBoll, r) != griglia.Cella(ColEcBoll, i))
        continue;
      // A row without a readable date (an empty row inside the statement) is no payment.
      const QDate data = DataCellaEC(griglia.Cella(ColEcData, r));
      if (!data.isValid()) continue;
      // Early and same-day payments count with 0 days, so they lower the mean without offsetting
      // the delays of others.
      ++conteggio;
      const qint64 d = dataFattura.daysTo(data);
      if (d > 0) giorni += d;
      if (d < 0) anticipato = true;
    }
  }
  // At least one day of delay means at least one payment was counted, so the divisor is not 0.
  if (giorni >= 1) {
    // The mean rounded to the nearest day, halves to the even one.
    long long media = giorni / conteggio;
    const long long resto = giorni % conteggio;
    if (2 * resto > conteggio || (2 * resto == conteggio && media % 2 == 1)) ++media;
    return QStringLiteral("Media Pag. giorni ") + QString::number(media);
  }
  if (conteggio == 0) return QStringLiteral("Non rilevabile");
  return anticipato ? QStringLiteral("Pag. anticipato") : QStringLiteral("Pag. a vista");
}

}  // namespace qo
