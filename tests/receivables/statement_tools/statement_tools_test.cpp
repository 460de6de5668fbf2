// The tools of the statement window: the balance carried forward over old movements, the
// duplicate check, a multiple collection split per document, the average days of payment, and
// the carry forward run through the window's button on a stored statement and saved.
// Expected values are worked out by hand from the movements of each case.

#include "receivables/statement_tools.h"
#include "receivables/statement_grid.h"
#include "receivables/statement_index.h"
#include "receivables/statement_window.h"
#include "receivables/statements.h"
#include "receivables/statements_ledger.h"
#include "receivables/statements_posting.h"

#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "foundation/users/users.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/default_archives.h"
#include "registry/archive/registry_names.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Checks the statement tools at two levels. The first tests build movement lists and grids in
// memory, hand them straight to the calculation functions and compare the results with worked
// figures. The later ones store a statement for one customer, drive the statement window through
// its buttons, and in two cases save and read the statement back. A window test must register its
// handler before opening the window, because the clicks and checks run inside that handler. The
// archive contexts and the list of movements read back are globals, so they are built and released
// around each use.
NodoEstrConto Mov(int g, int m, int a, double dare, double avere, const char* note, int numDoc = 0,
                  int progr = 0) {
  NodoEstrConto n;
  n.Mov.Giorno = std::uint16_t(g);
  n.Mov.Mese = std::uint16_t(m);
  n.Mov.Anno = std::uint16_t(a);
  n.Mov.Dare = dare;
  n.Mov.Avere = avere;
  n.Mov.Note = QString::fromUtf8(note);
  // The description repeats the document number as text, and stays empty when numDoc is 0. The
  // carry forward test relies on this: its first movement starts with "7" here and must come back
  // with an empty description.
  n.Mov.Descrizione = numDoc > 0 ? QString::number(numDoc) : QString();
  n.Mov.NumDoc = numDoc;
  n.Mov.NumProgr = progr;
  return n;
}

// date "dd/mm/yyyy", note, dare, avere, in the list's order.
struct MovAtteso {
  // The note is compared as UTF-8 bytes, while the date goes through Latin-1 and so must stay
  // plain ASCII.
  const char *data, *note;
  double dare, avere;
};

// Compares a whole list with the expected movements, size first, so that the loop never reads past
// the end. A fatal assertion leaves only this helper: the calling test goes on with its next
// statement.
void ControllaLista(const QList<NodoEstrConto>& lista, std::initializer_list<MovAtteso> attesi) {
  ASSERT_EQ(lista.size(), qsizetype(attesi.size()));
  int i = 0;
  for (const MovAtteso& a : attesi) {
    // The trace takes the position before the increment on the next line, so a failure names the
    // zero-based index of the movement being compared.
    SCOPED_TRACE(i);
    const Rec_EstrConto& m = lista.at(i++).Mov;
    // Day and month are padded to two digits, so 5 May 2024 reads "05/05/2024"; expected dates
    // need the same zeros.
    EXPECT_EQ(QStringLiteral("%1/%2/%3")
                  .arg(m.Giorno, 2, 10, QLatin1Char('0'))
                  .arg(m.Mese, 2, 10, QLatin1Char('0'))
                  .arg(m.Anno),
              QString::fromLatin1(a.data));
    EXPECT_EQ(m.Note.toStdString(), std::string(a.note));
    EXPECT_DOUBLE_EQ(m.Dare, a.dare);
    EXPECT_DOUBLE_EQ(m.Avere, a.avere);
  }
}

// Fixture for the tests that work only on lists and grids. It adds nothing to the common
// environment; the ones that need archives and a stored customer use StrumentiECFinestra.
class StrumentiEC : public test::AmbienteTest {};

// Invoice 100 in March, collection 60 in June, an invoice of the next year; balance date
// 31/12/2024. 'tutte': cleared debit 100, credit 60, balance −40 carried on the first cleared
// movement as "Saldo precedente" with Dare 40, keeping its document and progressive number.
TEST_F(StrumentiEC, CarryForwardAllPutsTheBalanceOnTheFirstClearedMovement) {
  QList<NodoEstrConto> lista = {Mov(10, 3, 2024, 100.0, 0.0, "Ns Fattura", 7, 31),
                                Mov(20, 6, 2024, 0.0, 60.0, "Incasso", 7, 32),
                                Mov(15, 1, 2025, 50.0, 0.0, "Ns Fattura", 8, 33)};
  // The balance is credit minus debit, 60 - 100 = -40. A negative balance is written as a positive
  // amount in Dare, a positive one in Avere.
  const RiportoSaldoEC r = RiportaSaldoEC(lista, QDate(2024, 12, 31), CancellaTutteEC, true);
  EXPECT_DOUBLE_EQ(r.dare, 100.0);
  EXPECT_DOUBLE_EQ(r.avere, 60.0);
  EXPECT_DOUBLE_EQ(r.saldo, -40.0);
  // False because the balance took over a movement that was being cleared. The "in dare" case with
  // credits kept is the one where a new movement has to be added.
  EXPECT_FALSE(r.aggiunto);
  ControllaLista(lista, {{"31/12/2024", "Saldo precedente", 40.0, 0.0},
                         {"15/01/2025", "Ns Fattura", 50.0, 0.0}});
  EXPECT_EQ(lista.at(0).Mov.NumDoc, 7);
  EXPECT_EQ(lista.at(0).Mov.NumProgr, 31);
  // The description was "7" before the call: the document number survives as a number, its text
  // does not.
  EXPECT_TRUE(lista.at(0).Mov.Descrizione.isEmpty());
}

// The other choices and edge cases of the carry forward.
TEST_F(StrumentiEC, CarryForwardChoicesAndEdgeCases) {
  const QDate data(2024, 12, 31);
  {
    SCOPED_TRACE("in avere: only credits cleared, balance +60 as Totale Avere");
    // The "Nota" is dated exactly on the balance date and carries no amounts. It is gone from the
    // result, so the date limit is inclusive and a movement left empty on both sides is dropped.
    // The March invoice stays because its debit is not being cleared.
    QList<NodoEstrConto> lista = {Mov(10, 3, 2024, 100.0, 0.0, "Ns Fattura"),
                                  Mov(20, 6, 2024, 0.0, 60.0, "Incasso"),
                                  Mov(31, 12, 2024, 0.0, 0.0, "Nota")};
    RiportaSaldoEC(lista, data, CancellaInAvereEC, true);
    ControllaLista(lista, {{"10/03/2024", "Ns Fattura", 100.0, 0.0},
                           {"31/12/2024", "Totale Avere", 0.0, 60.0}});
  }
  {
    // Every cleared movement keeps a credit, so none is emptied: the credits stay and the
    // cleared debits (100 + 20) get a "Totale Dare" movement of their own after them.
    SCOPED_TRACE("in dare with credits kept");
    QList<NodoEstrConto> lista = {Mov(5, 5, 2024, 100.0, 30.0, "Fattura e acconto"),
                                  Mov(6, 6, 2024, 20.0, 20.0, "Spese pagate"),
                                  Mov(2, 1, 2025, 10.0, 0.0, "Spese")};
    const RiportoSaldoEC r = RiportaSaldoEC(lista, data, CancellaInDareEC, true);
    EXPECT_TRUE(r.aggiunto);
    // The added movement bears the balance date and goes before the January 2025 one, which keeps
    // the list in date order. The two older movements lose their debit but keep credits of 30 and
    // 20.
    ControllaLista(lista, {{"05/05/2024", "Fattura e acconto", 0.0, 30.0},
                           {"06/06/2024", "Spese pagate", 0.0, 20.0},
                           {"31/12/2024", "Totale Dare", 120.0, 0.0},
                           {"02/01/2025", "Spese", 10.0, 0.0}});
  }
  {
    SCOPED_TRACE("balance exactly 0: cleared movements removed, no balance movement");
    // The two amounts cancel out, 100 - 100 = 0. The last two movements sit on either side of the
    // limit: 31/12/2024 is removed, 01/01/2025 stays.
    QList<NodoEstrConto> lista = {
        Mov(10, 3, 2024, 100.0, 0.0, "Ns Fattura"), Mov(20, 6, 2024, 0.0, 100.0, "Incasso"),
        Mov(31, 12, 2024, 0.0, 0.0, "Nota"), Mov(1, 1, 2025, 5.0, 0.0, "Spese")};
    const RiportoSaldoEC r = RiportaSaldoEC(lista, data, CancellaTutteEC, true);
    EXPECT_FALSE(r.movimentoSaldo);
    ControllaLista(lista, {{"01/01/2025", "Spese", 5.0, 0.0}});
  }
  {
    SCOPED_TRACE("without carrying the balance: the cleared movements are deleted");
    QList<NodoEstrConto> lista = {Mov(10, 3, 2024, 100.0, 0.0, "Ns Fattura"),
                                  Mov(1, 1, 2025, 5.0, 0.0, "Spese")};
    // With the last argument false the debit of 100 leaves no trace: no balance movement takes its
    // place.
    RiportaSaldoEC(lista, data, CancellaTutteEC, false);
    ControllaLista(lista, {{"01/01/2025", "Spese", 5.0, 0.0}});
  }
}

TEST_F(StrumentiEC, CarryForwardLabelsFollowTheOptions) {
  // Ends with a space, which the entries below build on. The last one adds " precedenti" with its
  // own space, and the "in avere" one has two spaces inside, so the expected labels contain double
  // spaces. The comparison is exact, and changing the spacing on one side only makes the test
  // fail.
  const QString att = QStringLiteral("ATTENZIONE. Questo comando cancella tutte le registrazioni ");
  const struct {
    int cancella;
    bool riporta;
    QString s1, s2, pulsante;
  } casi[] = {
      {0, true, att + "precedenti",
       "alla \"Data Saldo\" impostata e RIPORTA il saldo corrispondente.",
       "Calcola e Riporta Saldo"},
      {1, true, att + "\"in dare\" precedenti",
       "alla \"Data Saldo\" impostata e RIPORTA il saldo corrispondente.",
       "Calcola e Riporta Saldo"},
      {2, false, att + "\"in avere\"  precedenti", "alla \"Data Saldo\" impostata.",
       "Cancella Registrazioni"},
      {0, false, att + " precedenti", "alla \"Data Saldo\" impostata.", "Cancella Registrazioni"},
  };
  for (const auto& c : casi) {
    // Packs both options into one number for the failure message: choice 1 with carry gives 11,
    // choice 2 without it gives 20.
    SCOPED_TRACE(c.cancella * 10 + c.riporta);
    const TestiCalcolaSaldoEC t = TestiCalcolaSaldo(c.cancella, c.riporta);
    EXPECT_EQ(t.s1, c.s1);
    EXPECT_EQ(t.s2, c.s2);
    EXPECT_EQ(t.pulsante, c.pulsante);
  }
  EXPECT_EQ(TestiCalcolaSaldo(0, true).suggerimento,
            QStringLiteral("Calcola il saldo delle registrazioni precedenti alla data impostata"));
  EXPECT_EQ(TestiCalcolaSaldo(0, false).suggerimento,
            QStringLiteral("Cancella le registrazioni precedenti alla data impostata"));
}

// A statement grid with the given rows (ten cells each) from row 1.
std::unique_ptr<platform::Griglia> Griglia(std::initializer_list<QStringList> righe) {
  auto g = std::make_unique<platform::Griglia>(nullptr, "JvSg", NumColonneEC, 30, 1, 0);
  // Row 0 holds the column titles, so the first list passed in becomes grid row 1. The row numbers
  // used in the tests count from there.
  g->Modello().ImpostaRiga(0, TitoliColonneEC());
  int r = 1;
  for (const QStringList& celle : righe) g->Modello().ImpostaRiga(r++, celle);
  return g;
}

TEST_F(StrumentiEC, DuplicateCheckComparesOnlyTheCheckedColumns) {
  // Rows 2 and 4 differ only in the operation text and in the last cell. Row 3 shares document and
  // year with them but has another date and its amount in the other column. Row 1 has no operation
  // text and must never be part of a pair.
  auto g = Griglia({
      {"15/01/2024", "", "", "50,00", "", "", "", "", "", ""},  // no operation text
      {"15/01/2024", "12", "Ns Fattura", "1 220,00", "", "", "12", "24", "A", "2"},
      {"20/02/2024", "12", "Incasso", "", "1 220,00", "", "12", "24", "A", "3"},
      {"15/01/2024", "12", "Ns Fattura n.12", "1 220,00", "", "", "12", "24", "A", "4"},
  });
  // One flag per compared column. The third, off here, is the operation text, so "Ns Fattura" and
  // "Ns Fattura n.12" count as equal. The last cell differs too ("2" and "4") without preventing
  // the match, so it takes no part in the comparison.
  bool predefiniti[8] = {true, true, false, true, true, true, true, true};
  bool nessuno[8] = {};
  bool tutti[8] = {true, true, true, true, true, true, true, true};
  int i = 0, j = 0;
  ASSERT_TRUE(CercaDuplicatiEC(*g, predefiniti, i, j));
  EXPECT_EQ(std::make_pair(i, j), std::make_pair(2, 4));
  // With no column checked, nothing can tell two rows apart and the first two usable ones are
  // returned. The answer is 2 and 3, not 1 and 2, because row 1 is skipped for its missing
  // operation text.
  ASSERT_TRUE(CercaDuplicatiEC(*g, nessuno, i, j));
  EXPECT_EQ(std::make_pair(i, j), std::make_pair(2, 3));
  // Once the operation text counts as well, rows 2 and 4 differ and no pair is left.
  EXPECT_FALSE(CercaDuplicatiEC(*g, tutti, i, j));
}

// Invoices 12 (1 000,00) and 15 (500,00) above the collection "Inc. 12-15 del 03/04/2026".
std::unique_ptr<platform::Griglia> GrigliaIncasso(const QString& importo) {
  // The collection row has no document number of its own: the link to invoices 12 and 15 is only
  // in its text. Its amount is a parameter so that a test can make it agree with the invoices'
  // total of 1 500,00 or not.
  return Griglia({
      {"10/01/2026", "12", "Ns Fattura", "1 000,00", "", "", "12", "26", "A", "1"},
      {"20/01/2026", "15", "Ns Fattura", "500,00", "", "", "15", "26", "A", "2"},
      {"03/04/2026", "", "Inc. 12-15 del 03/04/2026", "", importo, "", "", "26", "A", "3"},
  });
}

TEST_F(StrumentiEC, MultipleCollectionGivesOneMovementPerInvoiceAndUpdatesTheGrid) {
  auto g = GrigliaIncasso(QStringLiteral("1 500,00"));
  // The prefix is given with spaces around it although the text starts directly with "Inc.", so
  // outer spaces must not prevent the match. The numbers are read between prefix and suffix, and
  // the text after the suffix is kept for the new descriptions.
  const IncassoMultiploEC r = RicavaIncassoMultiploEC(
      *g, 3, true, QStringLiteral(" Inc. "), QStringLiteral("del"), g->Cella(ColEcOper, 3));
  EXPECT_TRUE(r.errore.isEmpty()) << r.errore.toStdString();
  EXPECT_FALSE(r.totaliDiversi);
  ASSERT_EQ(r.righe.size(), 2);
  // Date and text come from the collection, while document and amount come from the invoice: its
  // debit of 1 000,00 becomes a credit. The suffix "del" is left out of the new text.
  EXPECT_EQ(r.righe.at(0), QStringList({"03/04/2026", "12", "Inc. 12 03/04/2026", "", "1 000,00",
                                        "", "12", "26", "A", "1"}));
  EXPECT_EQ(r.righe.at(1), QStringList({"03/04/2026", "15", "Inc. 15 03/04/2026", "", "500,00", "",
                                        "15", "26", "A", "2"}));
  // The prefix and the remaining text found by the split are passed on to build the final
  // description. The new movements take over from row 3 and the collection moves down to row 5,
  // where its amount is emptied and survives only as text. Otherwise the 1 500,00 would be counted
  // twice.
  AggiornaIncassoMultiploEC(*g, 3, r.prefisso, r.resto, r.righe);
  // Each entry lists date, operation, debit, credit and progressive number. The split rows came
  // back numbered 1 and 2; in the grid they must follow the invoices as 3 and 4. The trailing
  // space after the total belongs to the expected text.
  const char* const attese[][5] = {
      {"10/01/2026", "Ns Fattura", "1 000,00", "", "1"},
      {"20/01/2026", "Ns Fattura", "500,00", "", "2"},
      {"03/04/2026", "Inc. 12 03/04/2026", "", "1 000,00", "3"},
      {"03/04/2026", "Inc. 15 03/04/2026", "", "500,00", "4"},
      {"03/04/2026", "Inc. 03/04/2026 Totale Euro 1 500,00 ", "", "", "5"},
  };
  for (int riga = 1; riga <= 5; ++riga) {
    SCOPED_TRACE(riga);
    const auto& a = attese[riga - 1];
    EXPECT_EQ(g->Cella(ColEcData, riga), QString::fromLatin1(a[0]));
    EXPECT_EQ(g->Cella(ColEcOper, riga), QString::fromLatin1(a[1]));
    EXPECT_EQ(g->Cella(ColEcDare, riga), QString::fromLatin1(a[2]));
    EXPECT_EQ(g->Cella(ColEcAvere, riga), QString::fromLatin1(a[3]));
    EXPECT_EQ(g->Cella(ColEcProgr, riga), QString::fromLatin1(a[4]));
  }
  EXPECT_EQ(UltimaRigaUsataEC(*g), 5);
}

TEST_F(StrumentiEC, MultipleCollectionErrorsAndTotalsCheck) {
  auto g = GrigliaIncasso(QStringLiteral("1 500,00"));
  // The text is passed separately from the grid, so each case can change it without touching the
  // rows. The first case has a valid text but points at an invoice row, which shows that the row
  // itself is checked. In the case "del 12 Inc. x" both markers are present but in the wrong
  // order, which gives the same error as a missing prefix.
  const struct {
    int riga;
    const char *pref, *suff, *testo, *errore;
  } casi[] = {
      {1, "Inc.", "del", "Inc. 12 del x", "Posizionarsi su una riga Incasso/Pagamento"},
      {3, " ", "del", "Inc. 12 del x", "Inserire prima il \"Prefisso\""},
      {3, "Inc.", "", "Inc. 12 del x", "Inserire prima il \"Suffisso\""},
      {3, "Pag.", "del", "Inc. 12 del x",
       "\"Prefisso\" e/o \"Suffisso\" non corretti. Numeri documenti non identificati"},
      {3, "Inc.", "del", "del 12 Inc. x",
       "\"Prefisso\" e/o \"Suffisso\" non corretti. Numeri documenti non identificati"},
      {3, "Inc.", "del", "Inc.  del x", "Numeri documenti non identificati"},
      {3, "Inc.", "del", "Inc. 12-99 del x", "Il Documento N.99 non è stato trovato"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    const IncassoMultiploEC r =
        RicavaIncassoMultiploEC(*g, c.riga, true, QString::fromLatin1(c.pref),
                                QString::fromLatin1(c.suff), QString::fromLatin1(c.testo));
    // The expected message is decoded as UTF-8 because one of them contains an accented letter;
    // the other strings of the table are plain ASCII.
    EXPECT_EQ(r.errore, QString::fromUtf8(c.errore));
  }
  // A dash without a number is skipped; 1 600,00 against 1 500,00 is beyond the allowance.
  auto diversa = GrigliaIncasso(QStringLiteral("1 600,00"));
  // Differing totals are a warning, not an error: the two rows are still produced and only
  // totaliDiversi is raised.
  const IncassoMultiploEC r =
      RicavaIncassoMultiploEC(*diversa, 3, true, QStringLiteral("Inc."), QStringLiteral("del"),
                              QStringLiteral("Inc. 12- -15 del 03/04"));
  EXPECT_TRUE(r.errore.isEmpty());
  EXPECT_EQ(r.righe.size(), 2);
  // The sum is that of the invoices found, 1 000 + 500, and not the 1 600,00 of the collection.
  EXPECT_DOUBLE_EQ(r.somma, 1500.0);
  EXPECT_TRUE(r.totaliDiversi);
}

// 105 numbers name 105 invoices above the collection: the split stops after 101 of them.
TEST_F(StrumentiEC, MultipleCollectionTakesAtMost101Documents) {
  auto g = Griglia({});
  // The collection goes in row 106, so the grid is enlarged before the rows are written.
  g->setRowCount(120);
  QStringList numeri;
  for (int n = 1; n <= 105; ++n) {
    g->Modello().ImpostaRiga(n, {"10/01/2026", QString::number(n), "Ns Fattura", "1,00", "", "",
                                 QString::number(n), "26", "A", ""});
    numeri << QString::number(n);
  }
  // The amount is 101 times 1,00, the total of the documents actually taken. It makes the totals
  // agree at the cut, where all 105 invoices would add up to 105,00.
  g->Modello().ImpostaRiga(
      106, {"03/04/2026", "", "Inc. " + numeri.join(u'-') + " del 03/04/2026", "", "101,00", "",
            "", "26", "A", ""});
  const IncassoMultiploEC r = RicavaIncassoMultiploEC(*g, 106, true, QStringLiteral("Inc."),
                                                      QStringLiteral("del"),
                                                      g->Cella(ColEcOper, 106));
  // Reaching the limit is not reported as an error. Documents are taken in the order of the text,
  // so the last one kept is number 101.
  EXPECT_TRUE(r.errore.isEmpty());
  ASSERT_EQ(r.righe.size(), 101);
  EXPECT_EQ(r.righe.last().at(ColEcNDoc), QStringLiteral("101"));
  EXPECT_FALSE(r.totaliDiversi);
}

// Customers: invoices in "Dare", payments matched by "Rif.", "Anno" and "Boll.".
TEST_F(StrumentiEC, AverageDaysOfPayment) {
  // Builds a customer's row: an invoice has its 100,00 in Dare, a payment in Avere. The reference
  // fills both the document cell and the "Rif." cell, and the year is fixed at "24", so payments
  // pair with invoices by reference alone.
  auto riga = [](const char* data, bool fattura, const char* rif) {
    return QStringList{QString::fromLatin1(data),
                       rif,
                       fattura ? "Ns Fattura" : "Incasso",
                       fattura ? "100,00" : "",
                       fattura ? "" : "100,00",
                       "",
                       rif,
                       "24",
                       "A",
                       ""};
  };
  // An upper limit far above any date in the encoding used for the next value, so no row is
  // excluded at that end.
  const int tutto = 99999999;
  // Dates are compared as day + month * 35 + year * 500, which grows with the calendar because a
  // day never reaches 35 and day plus months stays below 500. 1 February 2024 gives 1 + 70 +
  // 1012000 = 1012071. The invoice of 10 January gives 1012045 and falls outside; the one of 1
  // February equals the limit and is counted.
  const int daFebbraio = 1 + 2 * 35 + 2024 * 500;
  // The average decides the wording: positive gives the number of days, 0 gives "Pag. a vista",
  // and a negative one such as 05/01 against 10/01, -5 days, gives "Pag. anticipato". Without a
  // payment matched to an invoice there is no average and the text is "Non rilevabile".
  const struct {
    const char* nome;
    std::vector<QStringList> righe;
    int da;
    QString atteso;
  } casi[] = {
      // 10 and 5 days: 7.5 rounds to 8.
      {"halves to even up",
       {riga("10/01/2024", true, "12"), riga("20/01/2024", false, "12"),
        riga("01/02/2024", true, "15"), riga("06/02/2024", false, "15")},
       0,
       "Media Pag. giorni 8"},
      // 1 and 4 days: 2.5 rounds to 2.
      {"halves to even down",
       {riga("10/01/2024", true, "12"), riga("11/01/2024", false, "12"),
        riga("01/02/2024", true, "15"), riga("05/02/2024", false, "15")},
       0,
       "Media Pag. giorni 2"},
      {"same day",
       {riga("10/01/2024", true, "12"), riga("10/01/2024", false, "12")},
       0,
       "Pag. a vista"},
      {"paid before",
       {riga("10/01/2024", true, "12"), riga("05/01/2024", false, "12")},
       0,
       "Pag. anticipato"},
      {"nothing paid",
       {riga("10/01/2024", true, "12"), riga("10/01/2024", true, "15")},
       0,
       "Non rilevabile"},
      // The January invoice is outside "da data": only the 5 days of the February one count.
      {"from date",
       {riga("10/01/2024", true, "12"), riga("20/01/2024", false, "12"),
        riga("01/02/2024", true, "15"), riga("06/02/2024", false, "15")},
       daFebbraio,
       "Media Pag. giorni 5"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    auto g = Griglia({});
    for (int r = 0; r < int(c.righe.size()); ++r) g->Modello().ImpostaRiga(r + 1, c.righe[r]);
    EXPECT_EQ(StatistichePagamentiEC(*g, true, c.da, tutto), c.atteso);
    // The same rows of a supplier (invoices in "Avere", payments in "Dare") give the same.
    auto f = Griglia({});
    // Works on a copy of each row, so swapping debit and credit leaves the table of cases
    // unchanged.
    for (int r = 0; r < int(c.righe.size()); ++r) {
      QStringList celle = c.righe[r];
      celle.swapItemsAt(ColEcDare, ColEcAvere);
      f->Modello().ImpostaRiga(r + 1, celle);
    }
    EXPECT_EQ(StatistichePagamentiEC(*f, false, c.da, tutto), c.atteso);
  }
}

// The statement window on a stored statement: "Calcola e Riporta Saldo" with the preset
// balance date (31/12/2023) replaces the two 2023 movements (Dare 1 220,00, Avere 1 000,00)
// by "Saldo precedente" Dare 220,00; the save writes it.
class StrumentiECFinestra : public test::AmbienteTest {
 protected:
  // Builds the global state the window needs: date, archive contexts, default archives and one
  // customer. The base class goes first because the archive folder is derived from DirDati. A
  // fatal failure here makes GoogleTest skip the test body, but TearDown still runs.
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirDati + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    ModoRete = false;
    GestioneUtentiAttiva = false;
    // The working date is fixed in 2024 so that results do not depend on the day of the run. The
    // carry forward test expects the window to propose 31/12/2023, the end of the year before.
    AnnoLavoro = 2024;
    MeseLavoro = 5;
    GiornoLavoro = 3;
    AnnoAttivo = 2024;
    AggiornaAnagraficaDaEC = 0;
    // A global that outlives the test, so TearDown sets it back to 1.
    ScalaAttesaTentativi = 0.01;
    for (Tarchivio tipo : {AClienti7, AFornitori7, AArticoli78}) {
      // A reference to the global pointer, not a copy: the context created next must be visible to
      // the program code, and TearDown must be able to clear the same pointer.
      RecArchivio*& globale = ArchivioStandard(tipo);
      CreaContestoArchivio(globale);
      globale->TipoArc7 = tipo;
      globale->NOME_ARCH7 = NomeArchivioStandard(tipo);
    }
    ASSERT_TRUE(CreaArchiviPredefiniti());
    for (Tarchivio tipo : {AClienti7, AFornitori7, AArticoli78})
      ASSERT_TRUE(ControllaArchivioEsiste(tipo));
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    ScriviCampoNum(testo, QStringLiteral("Rossi Srl"), ArchivioClienti, 1);
    std::int32_t codice = NuovoCodiceInterno(ArchivioClienti);
    ASSERT_GE(SalvaNuovaAnagrafica(ArchivioClienti, testo.s, codice), 0);
    ASSERT_FALSE(RicaricaArchiviVariati(4, true, true));
    // The tests take this first element as their customer, so it must exist before any of them
    // starts.
    ASSERT_NE(ArchivioClienti->PE, nullptr);
    ArchivioClienti->DAT.CreatoEC_Ok = true;
  }
  // Undoes SetUp in reverse: elements first, since freeing them needs the context, then the
  // context, then the base environment. The pointers are set to null so that no global refers to
  // freed memory afterwards.
  void TearDown() override {
    for (Tarchivio tipo : {AClienti7, AFornitori7, AArticoli78}) {
      RecArchivio*& globale = ArchivioStandard(tipo);
      LiberaElementi(globale);
      delete globale;
      globale = nullptr;
    }
    ScalaAttesaTentativi = 1;
    AmbienteTest::TearDown();
  }
};

TEST_F(StrumentiECFinestra, CarryForwardThroughTheButtonIsSaved) {
  ELEM* rossi = ArchivioClienti->PE;
  ASSERT_TRUE(AggiornaEstrattoConto(ArchivioClienti, rossi, 15, 1, 2023, 2023,
                                    QStringLiteral("Ns Fattura"), QStringLiteral("12"), 1220.0, 0.0,
                                    12, 0));
  ASSERT_TRUE(AggiornaEstrattoConto(ArchivioClienti, rossi, 20, 2, 2023, 2023,
                                    QStringLiteral("Incasso Fattura"), QStringLiteral("12"), 0.0,
                                    1000.0, 12, 0));
  ASSERT_TRUE(AggiornaEstrattoConto(ArchivioClienti, rossi, 10, 3, 2024, 2024,
                                    QStringLiteral("Ns Fattura"), QStringLiteral("15"), 610.0, 0.0,
                                    15, 0));
  // Set by the handler. Without the check after the window closes, a handler that never ran would
  // let the test pass with none of its expectations evaluated.
  bool visto = false;
  // The key is the name of the window class, and the static_cast relies on it: the handler
  // registered here must receive a TFormEstCon.
  porta().gestori[QStringLiteral("TFormEstCon")] = [&](QDialog& d) {
    auto& f = static_cast<TFormEstCon&>(d);
    visto = true;
    EXPECT_EQ(f.DateTimePicker_Saldo->date(), QDate(2023, 12, 31));
    EXPECT_EQ(f.BitBtn10->text(), QStringLiteral("Calcola e Riporta Saldo"));
    f.PageControl2->setCurrentWidget(f.TabSheet3_Saldo);
    // An amount typed on a row without date or operation is no movement: it stays out of
    // the balance.
    f.JvSg->ImpostaCella(ColEcDare, 4, QStringLiteral("999"));
    test::Clicca(f, QStringLiteral("BitBtn10"));
    EXPECT_EQ(f.JvSg->Cella(ColEcData, 1), QStringLiteral("31/12/2023"));
    EXPECT_EQ(f.JvSg->Cella(ColEcOper, 1), QStringLiteral("Saldo precedente"));
    EXPECT_EQ(f.JvSg->Cella(ColEcDare, 1), QStringLiteral("220,00"));
    EXPECT_EQ(f.JvSg->Cella(ColEcAvere, 1), QString());
    EXPECT_EQ(f.JvSg->Cella(ColEcOper, 2), QStringLiteral("Ns Fattura"));
    EXPECT_EQ(f.JvSg->Cella(ColEcOper, 3), QString());
    // Credit minus debit after the carry: 0 - (220 + 610) = -830. The three original movements
    // give the same, 1000 - (1220 + 610), so carrying the balance forward does not change the
    // total.
    EXPECT_EQ(f.Label_Saldo->text(), QStringLiteral("-830,00"));
    EXPECT_TRUE(f.Modificato);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  MostraEstrattoConto(ArchivioClienti, rossi, true, true, false);
  ASSERT_TRUE(visto);
  // Index and statement are read again from the archive, so the comparison below checks what was
  // saved and not what the window displayed.
  CaricaIndiceEstrattoConto(ArchivioClienti, false, false);
  ASSERT_TRUE(LeggiEstrattoConto(ArchivioClienti, rossi));
  ControllaLista(ListaEstrConto, {{"31/12/2023", "Saldo precedente", 220.0, 0.0},
                                  {"10/03/2024", "Ns Fattura", 610.0, 0.0}});
  // The movements read back are in a global list, which is released once compared.
  LiberaEstrattoConto();
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// The "Controllo" and "Statistiche Pag." tabs worked through their buttons on a stored
// statement: invoices 12 (10/01/2024, 1 000,00) and 15 (20/01/2024, 500,00) and the collection
// "Inc. 12-15 del 03/04/2024" of 1 500,00. No duplicates at first; a row duplicated by hand is
// found and deleted; the collection is split into one movement per invoice; the average days
// are (84 + 74) / 2 = 79; the save writes the five movements.
// "Inserisci riga" and "Duplica" open a row at the current one and push the rows below down:
// blank for the first, a copy of the current row for the second.
TEST_F(StrumentiECFinestra, InsertAndDuplicateOpenARowAtTheCurrentOne) {
  ELEM* rossi = ArchivioClienti->PE;
  ASSERT_TRUE(AggiornaEstrattoConto(ArchivioClienti, rossi, 10, 1, 2024, 2024,
                                    QStringLiteral("Ns Fattura"), QStringLiteral("12"), 1000.0, 0.0,
                                    12, 0));
  ASSERT_TRUE(AggiornaEstrattoConto(ArchivioClienti, rossi, 20, 1, 2024, 2024,
                                    QStringLiteral("Ns Fattura"), QStringLiteral("15"), 500.0, 0.0,
                                    15, 0));
  bool visto = false;
  porta().gestori[QStringLiteral("TFormEstCon")] = [&](QDialog& d) {
    auto& f = static_cast<TFormEstCon&>(d);
    visto = true;
    // The amount is taken as the grid shows it, so the later comparisons do not depend on number
    // formatting. It must not be empty, or a blank row could pass for the moved one.
    const QString seconda = f.JvSg->Cella(ColEcDare, 2);
    ASSERT_FALSE(seconda.isEmpty());
    // Mind the order of arguments: setCurrentCell takes the row first, Cella takes the column
    // first.
    f.JvSg->setCurrentCell(2, ColEcOper);  // row, column
    test::Clicca(f, QStringLiteral("Button_InsRiga"));
    EXPECT_TRUE(f.JvSg->Cella(ColEcOper, 2).isEmpty());
    EXPECT_TRUE(f.JvSg->Cella(ColEcDare, 2).isEmpty());
    EXPECT_EQ(f.JvSg->Cella(ColEcDare, 3), seconda);
    EXPECT_EQ(UltimaRigaUsataEC(*f.JvSg), 3);
    // The second invoice is now in row 3, pushed down by the insertion. Duplicating it fills rows
    // 3 and 4, while the blank row 2 stays and the last used row becomes 4.
    f.JvSg->setCurrentCell(3, ColEcOper);
    test::Clicca(f, QStringLiteral("Button_Dupl"));
    EXPECT_EQ(f.JvSg->Cella(ColEcOper, 3), QStringLiteral("Ns Fattura"));
    EXPECT_EQ(f.JvSg->Cella(ColEcDare, 3), seconda);
    EXPECT_EQ(f.JvSg->Cella(ColEcDare, 4), seconda);
    EXPECT_EQ(UltimaRigaUsataEC(*f.JvSg), 4);
    // The answer must be queued before reject, because closing a changed statement asks the
    // question during that call.
    porta().Rispondi(RispostaNo);  // "Salvare le modifiche": the statement stays as stored
    f.reject();
  };
  MostraEstrattoConto(ArchivioClienti, rossi, true, true, false);
  EXPECT_TRUE(visto);
}

TEST_F(StrumentiECFinestra, ControlAndStatisticsThroughTheButtons) {
  ELEM* rossi = ArchivioClienti->PE;
  ASSERT_TRUE(AggiornaEstrattoConto(ArchivioClienti, rossi, 10, 1, 2024, 2024,
                                    QStringLiteral("Ns Fattura"), QStringLiteral("12"), 1000.0, 0.0,
                                    12, 0));
  ASSERT_TRUE(AggiornaEstrattoConto(ArchivioClienti, rossi, 20, 1, 2024, 2024,
                                    QStringLiteral("Ns Fattura"), QStringLiteral("15"), 500.0, 0.0,
                                    15, 0));
  ASSERT_TRUE(AggiornaEstrattoConto(ArchivioClienti, rossi, 3, 4, 2024, 2024,
                                    QStringLiteral("Inc. 12-15 del 03/04/2024"), QString(), 0.0,
                                    1500.0, 0, 0));
  bool visto = false;
  porta().gestori[QStringLiteral("TFormEstCon")] = [&](QDialog& d) {
    auto& f = static_cast<TFormEstCon&>(d);
    visto = true;
    f.PageControl2->setCurrentWidget(f.TabSheet4_Contr);
    test::Clicca(f, QStringLiteral("Button_Ctrl"));
    EXPECT_EQ(porta().testiMostrati(),
              QStringList{QStringLiteral("Non vi sono registrazioni duplicate")});
    // With nothing found, the cursor ends on row 4, the first free one after the three movements.
    EXPECT_EQ(f.JvSg->currentRow(), 4);
    // Duplicating row 1 puts the two equal invoices in rows 1 and 2. The check then lists both in
    // the lower grid and moves the cursor to the first of them.
    f.JvSg->setCurrentCell(1, 2);
    test::Clicca(f, QStringLiteral("Button_Dupl"));
    test::Clicca(f, QStringLiteral("Button_Ctrl"));
    EXPECT_TRUE(f.GroupBox_Dp->isVisibleTo(&f));
    EXPECT_EQ(f.JvSg_Dp->Cella(ColEcOper, 1), QStringLiteral("Ns Fattura"));
    EXPECT_EQ(f.JvSg_Dp->Cella(ColEcOper, 2), QStringLiteral("Ns Fattura"));
    EXPECT_EQ(f.JvSg->currentRow(), 1);
    test::Clicca(f, QStringLiteral("BitBtn4_Canc2"));
    // Only one of the two copies is deleted, which brings the rows from four back to three.
    EXPECT_EQ(UltimaRigaUsataEC(*f.JvSg), 3);

    f.PageControl_Contr->setCurrentIndex(1);
    // Changing tab hides the lower group left open by the duplicate check, so its return after
    // "Button_Ricava" can only come from the split.
    EXPECT_FALSE(f.GroupBox_Dp->isVisibleTo(&f));
    // Selecting the collection row fills the operation field. The test types neither prefix nor
    // suffix, so the split also depends on the values the window already holds.
    f.JvSg->setCurrentCell(3, 2);
    EXPECT_EQ(f.Edit_Oper->text(), QStringLiteral("Inc. 12-15 del 03/04/2024"));
    test::Clicca(f, QStringLiteral("Button_Ricava"));
    EXPECT_TRUE(f.GroupBox_Dp->isVisibleTo(&f));
    EXPECT_EQ(f.JvSg_Dp->Cella(ColEcOper, 1), QStringLiteral("Inc. 12 03/04/2024"));
    EXPECT_EQ(f.JvSg_Dp->Cella(ColEcOper, 2), QStringLiteral("Inc. 15 03/04/2024"));
    ASSERT_TRUE(f.Button_Agg->isVisibleTo(&f));
    test::Clicca(f, QStringLiteral("Button_Agg"));
    // The button disappears once the split is applied, so the same split cannot be clicked in a
    // second time.
    EXPECT_FALSE(f.Button_Agg->isVisibleTo(&f));
    EXPECT_EQ(f.JvSg->Cella(ColEcAvere, 3), QStringLiteral("1 000,00"));
    EXPECT_EQ(f.JvSg->Cella(ColEcAvere, 4), QStringLiteral("500,00"));
    EXPECT_EQ(f.JvSg->Cella(ColEcOper, 5), QStringLiteral("Inc. 03/04/2024 Totale Euro 1 500,00 "));
    // Credits of 1 000 + 500 against debits of 1 500 give 0. Had the original collection in row 5
    // kept its amount, the balance would be 1 500,00.
    EXPECT_EQ(f.Label_Saldo->text(), QStringLiteral("0,00"));

    f.PageControl2->setCurrentWidget(f.TabSheet5_Stat);
    // Runs after the split, when each invoice has a payment with its own document number. From
    // 10/01 to 03/04/2024 there are 21 + 29 + 31 + 3 = 84 days, with February of a leap year, and
    // from 20/01 there are 74.
    test::Clicca(f, QStringLiteral("Button_SttCalc"));
    EXPECT_EQ(f.Label_Medgg->text(), QStringLiteral("Media Pag. giorni 79"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  MostraEstrattoConto(ArchivioClienti, rossi, true, true, false);
  ASSERT_TRUE(visto);
  CaricaIndiceEstrattoConto(ArchivioClienti, false, false);
  ASSERT_TRUE(LeggiEstrattoConto(ArchivioClienti, rossi));
  // The collection is saved as a fifth movement with both amounts at 0: here an empty movement is
  // kept for its text, unlike in the carry forward, which drops one up to the balance date.
  ControllaLista(ListaEstrConto,
                 {{"10/01/2024", "Ns Fattura", 1000.0, 0.0},
                  {"20/01/2024", "Ns Fattura", 500.0, 0.0},
                  {"03/04/2024", "Inc. 12 03/04/2024", 0.0, 1000.0},
                  {"03/04/2024", "Inc. 15 03/04/2024", 0.0, 500.0},
                  {"03/04/2024", "Inc. 03/04/2024 Totale Euro 1 500,00 ", 0.0, 0.0}});
  LiberaEstrattoConto();
}

}  // namespace
}  // namespace qo
