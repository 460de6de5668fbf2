/*
 * Runs a multi-row cash journal operation end to end: a filled DatiRegMultipla is posted, then the
 * monthly cards, the progressive number, the list files and the shown messages are checked. Later
 * tests work on the list files directly, appending, merging, saving, reading and sorting their
 * blocks, and then drive the list window and the entry window. Global settings such as the active
 * account and the receipts and payments account are shared state, set by the fixture before each
 * test. A test that opens the list window must register its handler on the port first, because the
 * handler runs inside the call that opens it.
 */
#include "cashjournal/multi_registration.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/multi_registration_window.h"
#include "cashjournal/posting.h"
#include "cashjournal/registration_numbers.h"
#include "cashjournal/registration_templates.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "support/file_helpers.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include "platform/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::LeggiFile;
using test::ScriviFile;

QString InPrimaNotaRM(const char* nome) {
  return DirPrimaNota + QLatin1Char('/') + QString::fromUtf8(nome);
}

// The entries of a monthly card, as read back by the journal's reader.
QList<RecMovPn> SchedaRM(const char* nome) {
  // A missing card gives an empty list, the same result as a card with no entries. ListaMovScheda
  // is shared, so returning it here without a load would hand back whatever it held before.
  if (!QFile::exists(InPrimaNotaRM(nome))) return {};
  CaricaScheda(InPrimaNotaRM(nome), true);
  return ListaMovScheda;
}

// Gives each test three accounts on monthly cards and a ready sale document, so that a test states
// just what it changes.
class RegMultiplaTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirPrimaNota);
    QDir().mkpath(DirArchivi);
    // Accounts 1 Cassa, 2 Banca, 3 Cassa 2: monthly cards.
    ScriviFile(PercorsoConti(), "CS001\r\nCassa\r\nBS002\r\nBanca\r\nCS003\r\nCassa 2\r\n");
    // No row of Documento() uses account 3, so an entry found on its card can come from a
    // counter-entry and not from a plain row.
    ContoIncassiPagamenti = 3;
    CodMovIncassi = QStringLiteral("EIF01");
    CodMovPagamenti = QStringLiteral("UPF01");
    NumContoAttivo = QStringLiteral("001");
    DesContoAttivo = QStringLiteral("Cassa");
    TipContoAttivo = QLatin1Char('C');
  }

  // A sale of 100,00 with 21% VAT: net 100,00, VAT 21,00, total 121,00 and balance 121,00 in rows
  // 0, 1, 2 and 4. Row 3 is not filled, and the posting test relies on it staying excluded. The
  // filled rows alternate between accounts 1 and 2, so each of those cards ends up with two
  // entries.
  static DatiRegMultipla Documento() {
    DatiRegMultipla d;
    d.tipo = QStringLiteral("Vendita");
    d.riferimento = QStringLiteral("12/A");
    d.data = QDate(2024, 3, 5);
    d.genere = 0;
    d.percentualeIva = QStringLiteral("21");
    const auto riga = [&d](int k, const char* importo, const char* conto, const char* codice) {
      d.righe[k].inclusa = true;
      d.righe[k].importo = QString::fromUtf8(importo);
      d.righe[k].conto = QString::fromUtf8(conto);
      d.righe[k].codice = QString::fromUtf8(codice);
      // The rows are dated one day after the document, so the day of a posted entry tells which of
      // the two dates was used.
      d.righe[k].data = QDate(2024, 3, 6);
    };
    riga(0, "100,00", "01  Cassa", "E0001");
    riga(1, "21,00", "02  Banca", "E0002");
    riga(2, "121,00", "01  Cassa", "E0003");
    riga(4, "121,00", "02  Banca", "E0004");
    return d;
  }
};

TEST_F(RegMultiplaTest, PostsEveryIncludedRowOnceWithItsMarker) {
  const DatiRegMultipla d = Documento();
  const int primo = NumProgrPNota;
  EXPECT_EQ(RegistraRegMultipla(d, 2024, true), EsitoRegMultipla::Registrata);
  // The progressive number moves by one for each posted row: four rows are included here, so it
  // grows by 4.
  EXPECT_EQ(NumProgrPNota, primo + 4);

  // The card name carries the month, the account and the year: March, account 1, 2024.
  const QList<RecMovPn> cassa = SchedaRM("M0300001.24");
  ASSERT_EQ(cassa.size(), 2);
  EXPECT_EQ(cassa.at(0).Descrizione, QStringLiteral("Vendita Rif. 12/A (Imp)"));
  EXPECT_EQ(cassa.at(0).Codice, QStringLiteral("E0001"));
  // The comparison takes the absolute value, so it checks the amount without depending on the sign
  // the card stores.
  EXPECT_DOUBLE_EQ(std::fabs(cassa.at(0).Importo), 100.0);
  // Row 0 carries 6 March but is posted on the 5th, the document's date.
  EXPECT_EQ(cassa.at(0).Giorno, 5);
  EXPECT_EQ(cassa.at(1).Descrizione, QStringLiteral("Vendita Rif. 12/A (Tot)"));
  EXPECT_DOUBLE_EQ(std::fabs(cassa.at(1).Importo), 121.0);

  const QList<RecMovPn> banca = SchedaRM("M0300002.24");
  ASSERT_EQ(banca.size(), 2);
  EXPECT_EQ(banca.at(0).Descrizione, QStringLiteral("Vendita Rif. 12/A ***IVA***"));
  EXPECT_DOUBLE_EQ(std::fabs(banca.at(0).Importo), 21.0);
  // Row E takes its own date.
  EXPECT_EQ(banca.at(1).Descrizione, QStringLiteral("Vendita Rif. 12/A (Saldo)"));
  EXPECT_EQ(banca.at(1).Giorno, 6);
  // No counter-entry asked: nothing on the receipts and payments account.
  EXPECT_TRUE(SchedaRM("M0300003.24").isEmpty());

  EXPECT_TRUE(
      porta().testiMostrati().join(u'\n').contains(QStringLiteral("Registrazione effettuata")));
  // The line went to the template list and to the summary of the year.
  EXPECT_TRUE(QFile::exists(InPrimaNotaRM("TabP_N.dat")));
  EXPECT_TRUE(QFile::exists(InPrimaNotaRM("TabP_N2024.dat")));
}

TEST_F(RegMultiplaTest, DescriptionsFollowKindAndReferenceOnlyBox) {
  DatiRegMultipla d = Documento();
  EXPECT_EQ(DescrizioneRegMultipla(d, 1), QStringLiteral("Vendita Rif. 12/A ***IVA***"));
  EXPECT_EQ(DescrizioneRegMultipla(d, 3), QStringLiteral("Vendita Rif. 12/A (Acc)"));
  // The marker depends on the kind as well as on the row: row 1 is the VAT row for kind 0 and
  // becomes a net amount for kind 2. This value stays set for the checks below.
  d.genere = 2;
  EXPECT_EQ(DescrizioneRegMultipla(d, 1), QStringLiteral("Vendita Rif. 12/A (Imp)"));
  // A reference made of spaces counts as none, so "Rif." disappears along with it.
  d.riferimento = QStringLiteral("  ");
  EXPECT_EQ(DescrizioneRegMultipla(d, 4), QStringLiteral("Vendita (Saldo)"));
  d.riferimento = QStringLiteral("7");
  // With this box set the text stops after the reference and no row marker follows.
  d.soloRiferimento = true;
  EXPECT_EQ(DescrizioneRegMultipla(d, 0), QStringLiteral("Vendita Rif. 7"));
}

TEST_F(RegMultiplaTest, AFailedRowTakesBackTheWholeOperation) {
  DatiRegMultipla d = Documento();
  // Row E on an account that is not in the accounts file.
  d.righe[4].conto = QStringLiteral("09  Nessuno");
  const int primo = NumProgrPNota;
  EXPECT_EQ(RegistraRegMultipla(d, 2024, true), EsitoRegMultipla::NonRegistrata);
  EXPECT_TRUE(SchedaRM("M0300001.24").isEmpty());
  EXPECT_TRUE(SchedaRM("M0300002.24").isEmpty());
  // The progressive number must be back at its starting value, otherwise a failed operation would
  // leave a gap in the numbering.
  EXPECT_EQ(NumProgrPNota, primo);
  EXPECT_FALSE(QFile::exists(InPrimaNotaRM("TabP_N2024.dat")));
  EXPECT_FALSE(
      porta().testiMostrati().join(u'\n').contains(QStringLiteral("Registrazione effettuata")));
}

TEST_F(RegMultiplaTest, NothingIsPostedOnBadAmountsMissingAccountsOrNoRow) {
  // Each case changes one thing in a fresh valid document, so the outcome can be tied to that
  // change alone.
  struct Caso {
    const char* nome;
    std::function<void(DatiRegMultipla&)> cambia;
    EsitoRegMultipla esito;
    const char* messaggio;
  };
  const std::vector<Caso> casi = {
      {"importo errato",
       [](DatiRegMultipla& d) { d.righe[2].importo = QStringLiteral("dieci euro"); },
       EsitoRegMultipla::ImportoErrato, "Dati numerici errati"},
      {"codice mancante", [](DatiRegMultipla& d) { d.righe[1].codice.clear(); },
       EsitoRegMultipla::ContiMancanti, "Conti e/o codici movimento non definiti"},
      // The same error again within seconds is not repeated on screen.
      {"conto mancante", [](DatiRegMultipla& d) { d.righe[4].conto = QStringLiteral(" "); },
       EsitoRegMultipla::ContiMancanti, ""},
      {"nessuna riga",
       [](DatiRegMultipla& d) {
         for (RigaRegMultipla& r : d.righe) r.inclusa = false;
       },
       EsitoRegMultipla::NessunaRiga, "Nessuna registrazione effettuata"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Messages of the previous case are dropped, so a text found below was shown by this one.
    porta().messaggi.clear();
    DatiRegMultipla d = Documento();
    c.cambia(d);
    EXPECT_EQ(RegistraRegMultipla(d, 2024, true), c.esito);
    EXPECT_TRUE(SchedaRM("M0300001.24").isEmpty());
    EXPECT_TRUE(SchedaRM("M0300002.24").isEmpty());
    // The summary of the year must stay untouched too: a refused operation leaves neither entries
    // nor a line in the list.
    EXPECT_FALSE(QFile::exists(InPrimaNotaRM("TabP_N2024.dat")));
    const QString testi = porta().testiMostrati().join(u'\n');
    EXPECT_TRUE(testi.contains(QString::fromUtf8(c.messaggio))) << testi.toStdString();
    EXPECT_FALSE(testi.contains(QStringLiteral("Registrazione effettuata")));
  }
}

TEST_F(RegMultiplaTest, RowDAsksTheCounterEntryEvenWhenHiddenRowEOnlyWhenShown) {
  DatiRegMultipla d = Documento();
  d.genere = 2;
  for (RigaRegMultipla& r : d.righe) r.inclusa = false;
  // The fields are given by position: included, amount, account, code, date. Amount, account and
  // code are all strings, so reordering them in RigaRegMultipla would still compile and silently
  // swap the values.
  d.righe[3] = {true, QStringLiteral("50,00"), QStringLiteral("01  Cassa"), QStringLiteral("U0001"),
                QDate(2024, 3, 7)};
  d.righe[4] = {true, QStringLiteral("30,00"), QStringLiteral("02  Banca"), QStringLiteral("U0002"),
                QDate(2024, 3, 7)};
  d.pagamentoD = true;
  d.pagamentoE = true;
  // Both rows ask for a counter-entry, but the request of row E is ignored while its box is not
  // visible.
  d.pagamentoEVisibile = false;
  EXPECT_EQ(RegistraRegMultipla(d, 2024, false), EsitoRegMultipla::Registrata);
  const QList<RecMovPn> ip = SchedaRM("M0300003.24");
  ASSERT_EQ(ip.size(), 1);
  EXPECT_EQ(ip.at(0).Codice, QStringLiteral("UPF01"));
  // The amounts differ on purpose: 50 shows that the single counter-entry belongs to row D, since
  // row E would have given 30.
  EXPECT_DOUBLE_EQ(std::fabs(ip.at(0).Importo), 50.0);
  // Without the template box only the summary gets the line.
  EXPECT_FALSE(QFile::exists(InPrimaNotaRM("TabP_N.dat")));
  EXPECT_TRUE(QFile::exists(InPrimaNotaRM("TabP_N2024.dat")));
}

TEST_F(RegMultiplaTest, LineHasThirtyFieldsInTheirOrder) {
  DatiRegMultipla d = Documento();
  // The amount contains the field separator. It must come out as "5 0", otherwise it would add a
  // field and shift those after it.
  d.righe[3] = {false, QStringLiteral("5|0"), QStringLiteral("03  Cassa 2"),
                QStringLiteral("U0009"), QDate(2024, 3, 8)};
  d.pagamentoE = true;
  const QStringList c = CampiDaRegistrazione(RigaRegistrazioneMultipla(d));
  ASSERT_EQ(c.size(), 30);
  // Thirty separators for thirty fields: the line ends with a separator after its last field.
  EXPECT_EQ(RigaRegistrazioneMultipla(d).count(u'|'), 30);
  EXPECT_EQ(c.at(0), QStringLiteral("Vendita"));
  EXPECT_EQ(c.at(1), QStringLiteral("05/03/2024"));
  EXPECT_EQ(c.at(2), QStringLiteral("12/A"));
  // The layout is 3 document fields, then 4 for row A, 5 for B, 4 for C, 5 for D, 5 for E and 4
  // closing ones, 30 in total. Row B has the VAT rate as its extra field, D and E their own date.
  // Accounts are cut to their number, "01  Cassa" giving "01".
  EXPECT_EQ(c.mid(3, 4), (QStringList{"S", "100,00", "01", "E0001"}));
  EXPECT_EQ(c.mid(7, 5), (QStringList{"S", "21", "21,00", "02", "E0002"}));
  EXPECT_EQ(c.mid(12, 4), (QStringList{"S", "121,00", "01", "E0003"}));
  EXPECT_EQ(c.mid(16, 5), (QStringList{"N", "5 0", "08/03/2024", "03", "U0009"}));
  EXPECT_EQ(c.mid(21, 5), (QStringList{"S", "121,00", "06/03/2024", "02", "E0004"}));
  EXPECT_EQ(c.mid(26, 4), (QStringList{"N", "S", "N", "0"}));
}

// --- The list files.

TEST_F(RegMultiplaTest, AppendCreatesTheHeaderAndMergingKeepsTheLastBlockOfAKind) {
  QStringList campi;
  for (int k = 0; k < 30; ++k) campi << QStringLiteral("f%1").arg(k);
  campi[0] = QStringLiteral("Vendita");
  // The arguments -1, 0 and -2 lead to the same file: the three blocks appended here are all read
  // back from TabP_N.dat.
  ASSERT_TRUE(AccodaRegistrazioneTipo(RegistrazioneDaCampi(campi), -1));
  campi[2] = QStringLiteral("seconda");
  ASSERT_TRUE(AccodaRegistrazioneTipo(RegistrazioneDaCampi(campi), 0));
  campi[0] = QStringLiteral("Acquisto");
  ASSERT_TRUE(AccodaRegistrazioneTipo(RegistrazioneDaCampi(campi), -2));

  const QByteArray dati = LeggiFile(InPrimaNotaRM("TabP_N.dat"));
  EXPECT_TRUE(dati.startsWith("VersTabP_N_09_2003\r\n10\r\n100\r\n#@>\r\nVendita\r\nf1\r\nf2\r\n"));
  EXPECT_TRUE(dati.endsWith("f29\r\n \r\n \r\n \r\n \r\n \r\n \r\n \r\n \r\n \r\n#@>\r\n"));

  QList<QStringList> blocchi;
  int dichiarati = 0;
  bool errore = false;
  ASSERT_TRUE(LeggiElencoRegistrazioni(InPrimaNotaRM("TabP_N.dat"), blocchi, dichiarati, errore));
  EXPECT_FALSE(errore);
  // The declared count is the one written in the header when the file was created. It stays 10
  // while three blocks are present, so it can't be used as the number of blocks.
  EXPECT_EQ(dichiarati, 10);
  ASSERT_EQ(blocchi.size(), 3);
  int duplicati = 0;
  // Merging goes by the first field. The two "Vendita" blocks become one row, which stands before
  // "Acquisto" and carries the contents of the later block, "seconda".
  const QList<QStringList> righe = UnisciModelliRegistrazione(blocchi, duplicati);
  EXPECT_EQ(duplicati, 1);
  ASSERT_EQ(righe.size(), 2);
  EXPECT_EQ(righe.at(0).at(0), QStringLiteral("Vendita"));
  EXPECT_EQ(righe.at(0).at(2), QStringLiteral("seconda"));
  EXPECT_EQ(righe.at(1).at(0), QStringLiteral("Acquisto"));
}

TEST_F(RegMultiplaTest, SaveWritesTheFullLayoutAndReadsBack) {
  QList<QStringList> righe(3, QStringList());
  for (QStringList& r : righe)
    for (int k = 0; k < 30; ++k) r << QStringLiteral("x");
  righe[0][0] = QStringLiteral(" Uno\t");
  righe[1][0] = QString();  // a blank kind in between is skipped
  righe[2][0] = QStringLiteral("Tre");
  ASSERT_TRUE(SalvaElencoRegistrazioni(InPrimaNotaRM("TabP_N.dat"), righe));
  // The count line says 3 although two blocks follow, because the blank row in between is still
  // counted.
  QByteArray atteso = "VersTabP_N_09_2003\r\n3\r\n30\r\n";
  for (int k = 0; k < 30; ++k) atteso += " \r\n";
  atteso += "#@>\r\n";
  for (const char* tipo : {"Uno", "Tre"}) {
    atteso += QByteArray(tipo) + "\r\n";
    for (int k = 1; k < 30; ++k) atteso += "x\r\n";
    // Nine blank lines fill up each block after its 30 fields, the same filler that an append
    // writes.
    for (int k = 0; k < 9; ++k) atteso += " \r\n";
    atteso += "#@>\r\n";
  }
  EXPECT_EQ(LeggiFile(InPrimaNotaRM("TabP_N.dat")), atteso);

  // No kind at all: the count line is empty.
  ASSERT_TRUE(SalvaElencoRegistrazioni(InPrimaNotaRM("vuoto.dat"), {}));
  EXPECT_TRUE(LeggiFile(InPrimaNotaRM("vuoto.dat")).startsWith("VersTabP_N_09_2003\r\n\r\n30\r\n"));
}

TEST_F(RegMultiplaTest, ReaderCapsFieldsAtThirtyAndSkipsFiller) {
  // The third header line declares 32 fields per block. What follows it up to the first separator
  // is filler and must not be taken as a block.
  QByteArray dati = "VersTabP_N_09_2003\r\n2\r\n32\r\nriempitivo\r\n#@>\r\n";
  for (int b = 0; b < 2; ++b) {
    for (int k = 0; k < 32; ++k) dati += QByteArray::number(b * 100 + k) + "\r\n";
    dati += "riempitivo\r\n#@>\r\n";
  }
  ScriviFile(InPrimaNotaRM("TabP_N2023.dat"), dati);
  QList<QStringList> blocchi;
  int dichiarati = 0;
  bool errore = false;
  ASSERT_TRUE(
      LeggiElencoRegistrazioni(PercorsoElencoRegistrazioni(2023), blocchi, dichiarati, errore));
  ASSERT_EQ(blocchi.size(), 2);
  EXPECT_EQ(blocchi.at(1).size(), 30);
  EXPECT_EQ(blocchi.at(1).at(0), QStringLiteral("100"));
  // The second block holds 100 to 131. Keeping 30 fields makes 129 the last one, and 130, 131 and
  // the filler line are dropped.
  EXPECT_EQ(blocchi.at(1).at(29), QStringLiteral("129"));

  ScriviFile(InPrimaNotaRM("TabP_N2022.dat"), "VersTabP_N_09_2003\r\nxx\r\n30\r\n#@>\r\n");
  LeggiElencoRegistrazioni(PercorsoElencoRegistrazioni(2022), blocchi, dichiarati, errore);
  // A count line that is not a number is reported through the error flag.
  EXPECT_TRUE(errore);
  EXPECT_TRUE(PercorsoElencoRegistrazioni(-3).endsWith(QStringLiteral("TabEmiss.dat")));
  EXPECT_TRUE(PercorsoElencoRegistrazioni(0).endsWith(QStringLiteral("/TabP_N.dat")));
}

TEST_F(RegMultiplaTest, CompactionThresholdsAndSummaryOrder) {
  EXPECT_TRUE(CompattaElencoRegistrazioni(11, 50));
  EXPECT_FALSE(CompattaElencoRegistrazioni(11, 60));
  EXPECT_FALSE(CompattaElencoRegistrazioni(10, 10));
  // The dates are chosen so that ordering them as text gives another result: "10/03/2024" would
  // come last as text, while by date the last is 02/01/2025.
  QList<QStringList> righe = {{"b", "10/03/2024"}, {"a", "02/01/2025"}, {"c", "01/03/2024"}};
  OrdinaElencoRegistrazioni(righe, true);
  EXPECT_EQ(righe.at(0).at(0), QStringLiteral("c"));
  EXPECT_EQ(righe.at(2).at(0), QStringLiteral("a"));
  OrdinaElencoRegistrazioni(righe, false);
  EXPECT_EQ(righe.at(0).at(0), QStringLiteral("a"));
}

TEST_F(RegMultiplaTest, AppendFailureIsReported) {
  // The disk counts as full for as long as this object lives, so it must be declared before the
  // append.
  test::DiscoPieno pieno(16);
  EXPECT_FALSE(AccodaRegistrazioneTipo(QStringLiteral("Vendita|"), 2024));
  EXPECT_FALSE(porta().messaggi.empty());
}

// --- The list window.

TEST_F(RegMultiplaTest, ListWindowKeepsEveryBlockBeyondTheHeaderCountAndPicksARow) {
  // 200 appended blocks: the header keeps its count of 10.
  for (int n = 1; n <= 200; ++n) {
    QStringList campi(30, QString());
    campi[0] = QStringLiteral("Op %1").arg(n);
    // Dates run backwards: block 1 gets 1 January plus 199 days, 18/07/2024, and block 200 gets 1
    // January. File order and date order are thus opposite, and the sort can be seen.
    campi[1] = QDate(2024, 1, 1).addDays(200 - n).toString(QStringLiteral("dd/MM/yyyy"));
    ASSERT_TRUE(AccodaRegistrazioneTipo(RegistrazioneDaCampi(campi), 2024));
  }
  int righePiene = 0;
  porta().gestori[QStringLiteral("FormTabPnota")] = [&righePiene](QDialog& f) {
    auto* g = f.findChild<platform::Griglia*>(QStringLiteral("StringGrid1"));
    ASSERT_NE(g, nullptr);
    for (int r = 1; r < g->rowCount(); ++r)
      if (!g->Cella(1, r).isEmpty()) ++righePiene;
    // Sorted by date: the latest date (block 1) comes last.
    EXPECT_EQ(g->Cella(1, 1), QStringLiteral("Op 200"));
    // setCurrentCell takes the row first, while Cella takes the column first. Row 0 is the
    // heading, so row 200 is the last of the 200 blocks, "Op 1".
    g->setCurrentCell(200, 1);
    f.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
  };
  const QString riga = ScegliRegistrazioneTipo(QStringLiteral("Riepilogo Registrazioni"), 2024);
  EXPECT_EQ(righePiene, 200);
  EXPECT_TRUE(riga.startsWith(QStringLiteral("Op 1|18/07/2024|")));
  EXPECT_EQ(riga.count(u'|'), 30);
}

TEST_F(RegMultiplaTest, ListWindowClosedWithoutChoiceGivesNothing) {
  AccodaRegistrazioneTipo(QStringLiteral("Vendita|||S|"), -1);
  AccodaRegistrazioneTipo(QStringLiteral("Vendita|||N|"), -1);
  int righePiene = 0;
  porta().gestori[QStringLiteral("FormTabPnota")] = [&righePiene](QDialog& f) {
    auto* g = f.findChild<platform::Griglia*>(QStringLiteral("StringGrid1"));
    for (int r = 1; r < g->rowCount(); ++r)
      if (!g->Cella(1, r).isEmpty()) ++righePiene;
    // Column 1 shows field 0, so column 4 shows field 3. The "N" comes from the second block,
    // which replaced the first one of the same kind.
    EXPECT_EQ(g->Cella(4, 1), QStringLiteral("N"));
    f.findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
  };
  EXPECT_TRUE(ScegliRegistrazioneTipo(QStringLiteral("Elenco Descrizioni"), -1).isEmpty());
  EXPECT_EQ(righePiene, 1);
}

// --- The window.

TEST_F(RegMultiplaTest, WindowComputesVatAndTotalsAndPosts) {
  UltimoTipoRegMultipla() = 7;  // out of range: kind 3
  TFormRegMultipla f;
  f.Prepara();
  EXPECT_EQ(f.Conto[0]->count(), 3);
  // Choosing the kind also fills in its standard accounts and VAT rate, which the next checks
  // read.
  f.CambiaGenere(0);
  // Standard initialisation of kind 0: accounts 04, 05, 06 are missing here.
  EXPECT_EQ(f.Conto[3]->currentText().left(2), QStringLiteral("01"));
  EXPECT_EQ(f.EditB0->text(), QStringLiteral("21"));
  f.Importo[0]->setText(QStringLiteral("100"));
  // From the net amount 100 and the rate 21 come VAT 21,00, total 121,00 and the same balance,
  // written with two decimals even though "100" was typed without.
  f.Ricalcola(true);
  EXPECT_EQ(f.Importo[1]->text(), QStringLiteral("21,00"));
  EXPECT_EQ(f.Importo[2]->text(), QStringLiteral("121,00"));
  EXPECT_EQ(f.Importo[4]->text(), QStringLiteral("121,00"));
  // The remembered line fills the window again.
  f.EditT1->setText(QStringLiteral("Vendita"));
  const QString riga = RigaRegistrazioneMultipla(f.Dati());
  TFormRegMultipla g;
  g.Prepara();
  g.RiempiDaRiga(riga);
  EXPECT_EQ(g.EditT1->text(), QStringLiteral("Vendita"));
  EXPECT_EQ(g.Importo[2]->text(), QStringLiteral("121,00"));
  // Sections count from 0, so starting at 3 leaves out kind, date and reference. The comparison
  // covers the rows and the closing fields, which must survive the trip through the line
  // unchanged.
  EXPECT_EQ(RigaRegistrazioneMultipla(g.Dati()).section(u'|', 3), riga.section(u'|', 3));
}

}  // namespace
}  // namespace qo
