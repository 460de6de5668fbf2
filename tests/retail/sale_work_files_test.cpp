// The sale's work files: the exit file names by case, the state file as its two tables lay it
// out (read here line by line by a reader written from the tables, not by ours), the round
// trip, damaged files, and the suspended sale kept and resumed.

#include "retail/sale/work_files.h"

#include "documents/store/document_records.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "platform/file_io.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::AmbienteTest;

// Pins the PC clock and prepares the archive folder, so that file names, stored times and fallback
// dates come out the same on every run. StatoEsempio supplies the sale that most tests write, read
// back or damage, so changing one of its values means changing the expected lines in
// StateFileLinesAsTheTablesSay as well.
class FileLavoroVendita : public AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // The time ends up in the second section: 10:15:30 is 36930 seconds, and 36930 / 86400 =
    // 0.42743..., which the line test and the round trip both expect. The date is the one a sale
    // without a date must receive.
    ImpostaOrologioPc([] { return QDateTime(QDate(2026, 12, 15), QTime(10, 15, 30)); });
    // Suspended sales of a numbered user are written to this folder, so it has to exist before any
    // test saves one.
    ASSERT_TRUE(QDir().mkpath(CartellaArchivi()));
  }
  void TearDown() override {
    // The clock is set outside the fixture object, so the fixed time is taken away here and does
    // not last into later tests.
    ImpostaOrologioPc({});
    AmbienteTest::TearDown();
  }

  // A file that can't be opened gives an empty array, so the caller's check on the content fails
  // rather than this helper.
  static QByteArray Leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // A state with a distinct value in every field the file holds.
  static StatoVendita StatoEsempio() {
    StatoVendita s;
    s.Riferimento = QStringLiteral("Rossi Mario");
    s.InserisciOrario = true;
    s.Citta = QStringLiteral("Forlì");
    s.Provincia = QStringLiteral("FC");
    s.Cap = QStringLiteral("47121 #C12");
    s.Zona = QStringLiteral("Nord");
    s.CodiceFiscale = QStringLiteral("RSSMRA80A01D704X");
    s.Indirizzo = QStringLiteral("Via Roma 1");
    // This false, like the zero payment type and zero amount below, is deliberate: off and zero
    // are stored as empty lines, and the line test needs examples of them.
    s.ResoOk = false;
    s.Pagamento = true;
    s.NuovoCliente = true;
    s.Punti = QStringLiteral("125");
    s.BuonoScelto = 3;
    s.TestoBuonoScelto = QStringLiteral("Buono 10 euro");
    s.BuonoApplicato = true;
    s.NumeroPagamenti = 2;
    s.TipoPagamento1 = 1;
    s.TipoPagamento2 = 0;
    s.TipoPagamento3 = 5;
    s.ImportoPagamento1 = 30;
    // Together with 10.5 below, this shows that decimals are written with a comma ("80,25") and
    // read back as the same number.
    s.ImportoPagamento2 = 80.25;
    s.ImportoPagamento3 = 0;
    s.RestoPagamento = 10.5;
    s.CodiceLotteria = QStringLiteral("ABC12345");
    s.AggiornaPunti = true;
    s.TestoClienteScontrino = QStringLiteral("Tessera: 0042");
    s.ContiPrimaNota = true;
    s.AggiornaQuantita = true;
    // Each entry gives the flag, the account index, an empty string and the movement code. Section
    // 2 stores these by column, not by entry: four flags, then four indexes, then four codes.
    s.PrimaNota[0] = {true, 2, QString(), QStringLiteral("V01")};
    s.PrimaNota[1] = {false, 0, QString(), QStringLiteral("V02")};
    s.PrimaNota[2] = {true, 11, QString(), QString()};
    s.PrimaNota[3] = {true, 4, QString(), QStringLiteral("INC")};
    s.IndicePagamento = 2;
    s.Numero = 17;
    s.Data = QDate(2025, 3, 7);
    // The empty middle category must keep its own line in the file, or "12-Fiera" would move up
    // into second place.
    s.Categorie = {QStringLiteral("3-Privati"), QString(), QStringLiteral("12-Fiera")};
    s.AggiornaPrezzi = true;
    return s;
  }
};

// The row editor flag wins over the user number, as the row with user 5 shows. Otherwise user 0
// gets a name in the temporary folder and any other user a two-digit name in the archive folder.
// The company counts from 0 and shows only without a user, from the second on: 1 gives "_02" and
// 10 gives "_11", while user 2 with company 3 is still "AppUscVd02". The suffix goes straight
// after ".tmp".
TEST_F(FileLavoroVendita, ExitFileNamesByCase) {
  const QString tmp = DirTmp + QLatin1Char('/');
  const QString archivi = CartellaArchivi() + QLatin1Char('/');
  struct Caso {
    const char* nome;
    bool appVendDett;
    int utente;
    int azienda;
    QString suffisso;
    QString atteso;
  };
  const Caso casi[] = {
      {"editor di righe", true, 0, 0, QString(), tmp + "AppVendDett.tmp"},
      {"editor di righe, stato", true, 5, 0, "2", tmp + "AppVendDett.tmp2"},
      {"senza utente", false, 0, 0, QString(), tmp + "AppUscVd.tmp"},
      {"senza utente, ultima", false, 0, 0, "3", tmp + "AppUscVd.tmp3"},
      {"seconda azienda", false, 0, 1, QString(), tmp + "AppUscVd_02.tmp"},
      {"undicesima azienda, stato", false, 0, 10, "4", tmp + "AppUscVd_11.tmp4"},
      {"utente 1", false, 1, 0, QString(), archivi + "AppUscVd01.tmp"},
      {"utente 2", false, 2, 3, "2", archivi + "AppUscVd02.tmp2"},
      {"utente 30", false, 30, 0, "4", archivi + "AppUscVd30.tmp4"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // The company isn't a parameter: the function reads it from this global, so it must be set
    // before each call.
    NumeroAzienda = c.azienda;
    EXPECT_EQ(NomeFileUscitaVendita(c.appVendDett, c.utente, c.suffisso), c.atteso);
  }
  // Back to the first company, so the global doesn't keep the last row's value for the code that
  // follows.
  NumeroAzienda = 0;
  EXPECT_EQ(NomeFileAppVendDett(), tmp + "AppVendDett.tmp");
}

// The file as the tables lay it out: section 1 (26 values, 30 empty lines, the end line), then
// section 2 (22 values, 30 empty lines, the end line); CR LF; the system code page.
TEST_F(FileLavoroVendita, StateFileLinesAsTheTablesSay) {
  const QString nome = Percorso(QStringLiteral("stato.Vd3"));
  ASSERT_TRUE(SalvaDatiVendita(StatoEsempio(), nome, true));
  const QByteArray dati = Leggi(nome);
  ASSERT_TRUE(dati.endsWith("\r\n"));
  // Once every CR LF pair is removed, an LF still left would be a bare one, so this proves that
  // all line ends are CR LF.
  EXPECT_FALSE(dati.left(dati.size() - 2).replace("\r\n", "").contains('\n'));
  // The final CR LF is cut off first, since splitting with it would add an empty entry at the end
  // and upset the line count.
  QList<QByteArray> r = dati.left(dati.size() - 2).split('\n');
  for (QByteArray& riga : r) riga.chop(riga.endsWith('\r') ? 1 : 0);
  // 57 is 26 values, 30 empty lines and the end line; 53 is 22 values, 30 empty lines and the end
  // line. Section 2 therefore starts at index 57, the offset used in all the checks below.
  ASSERT_EQ(r.size(), 57 + 53);
  const QList<QByteArray> sezione1 = {"Rossi Mario",
                                      "1",
                                      "Forl\xEC",
                                      "FC",
                                      "47121 #C12",
                                      "Nord",
                                      "RSSMRA80A01D704X",
                                      "Via Roma 1",  // 8
                                      "",            // 9 return off
                                      "1",
                                      "1",  // 10 payment, 11 new customer
                                      "125",
                                      "3",
                                      "Buono 10 euro",
                                      "1",  // 12..15
                                      "2",
                                      "1",
                                      "",
                                      "5",  // 16..19
                                      "30",
                                      "80,25",
                                      "",
                                      "10,5",      // 20..23
                                      "ABC12345",  // 24
                                      "",          // 25 "Agg.Punti" checked: inverted flag
                                      "Tessera: 0042"};
  for (int i = 0; i < sezione1.size(); ++i) EXPECT_EQ(r[i], sezione1[i]) << "riga " << i + 1;
  for (int i = 26; i < 56; ++i) EXPECT_EQ(r[i], QByteArray()) << "riga " << i + 1;
  EXPECT_EQ(r[56], "ScNfilVx9Ukj");
  const QList<QByteArray> sezione2 = {"1",       "1",  // 1 journal accounts, 2 quantities
                                      "1",       "",    "1",  "1",    // 3..6 lines A..D
                                      "2",       "",    "11", "4",    // 7..10 account indexes
                                      "V01",     "V02", "",   "INC",  // 11..14 movement codes
                                      "2",                            // 15 payment combo
                                      "17",                           // 16 number
                                      "45723",      // 17 07/03/2025 as a date serial
                                      "0,427430"};  // 18 10:15:30 as a fraction of a day (prefix)
  // Stops before the time, whose fraction goes on beyond the digits listed; that line is compared
  // by its beginning only.
  for (int i = 0; i < 17; ++i) EXPECT_EQ(r[57 + i], sezione2[i]) << "sezione 2, riga " << i + 1;
  EXPECT_TRUE(r[57 + 17].startsWith(sezione2[17])) << r[57 + 17].toStdString();
  EXPECT_EQ(r[57 + 18], "3-Privati");
  EXPECT_EQ(r[57 + 19], "");
  EXPECT_EQ(r[57 + 20], "12-Fiera");
  EXPECT_EQ(r[57 + 21], "1");
  for (int i = 22; i < 52; ++i) EXPECT_EQ(r[57 + i], QByteArray()) << "sezione 2, riga " << i + 1;
  EXPECT_EQ(r[57 + 52], "ScNfilVx9Ukj");

  // Without the second section the file ends at the first end line.
  ASSERT_TRUE(SalvaDatiVendita(StatoEsempio(), nome, false));
  // The 57 lines of section 1 and no more; the count also shows that saving again replaces the
  // longer file instead of adding to it.
  EXPECT_EQ(Leggi(nome).count("\r\n"), 57);
}

TEST_F(FileLavoroVendita, StateRoundTripAndSectionTwoReadOrNot) {
  const QString nome = Percorso(QStringLiteral("stato.Sd3"));
  const StatoVendita scritto = StatoEsempio();
  ASSERT_TRUE(SalvaDatiVendita(scritto, nome, true));

  StatoVendita letto;
  // A leftover customer code, which the file doesn't hold: reading must clear it, not leave it
  // beside another sale's data.
  letto.CodiceCliente = QStringLiteral("77");
  ASSERT_EQ(LeggiDatiVendita(letto, nome, true), EsitoLetturaDati::Letto);
  StatoVendita atteso = scritto;
  // The stored time comes from the clock at saving, not from the sample, so it is copied across
  // before the whole states are compared and checked on its own with a tolerance.
  atteso.OraVenditaOffLine = letto.OraVenditaOffLine;
  EXPECT_NEAR(letto.OraVenditaOffLine, (10 * 3600 + 15 * 60 + 30) / 86400.0, 1e-8);
  // The account itself has no line in the file, only its index, so it is expected back empty.
  for (RigaPrimaNotaVendita& p : atteso.PrimaNota) p.Conto.clear();
  EXPECT_TRUE(letto == atteso);
  EXPECT_TRUE(letto.CodiceCliente.isEmpty());

  // A file with the second section read without it: section 1 only, the rest as it was.
  StatoVendita primo;
  // Values that differ from the 17 and 07/03/2025 in the file, so a read that went on into section
  // 2 would show.
  primo.Numero = 99;
  primo.Data = QDate(2020, 1, 1);
  ASSERT_EQ(LeggiDatiVendita(primo, nome, false), EsitoLetturaDati::Letto);
  EXPECT_EQ(primo.Riferimento, scritto.Riferimento);
  EXPECT_TRUE(primo.AggiornaPunti);
  EXPECT_EQ(primo.Numero, 99);
  EXPECT_EQ(primo.Data, QDate(2020, 1, 1));

  // A stored date of 0 becomes the working date.
  StatoVendita senzaData = scritto;
  senzaData.Data = QDate();
  ASSERT_TRUE(SalvaDatiVendita(senzaData, nome, true));
  StatoVendita oggi;
  ASSERT_EQ(LeggiDatiVendita(oggi, nome, true), EsitoLetturaDati::Letto);
  EXPECT_EQ(oggi.Data, QDate(2026, 12, 15));
}

// The voucher and payment fields are reset even when no file is read, here for a blank name, and
// the payment count goes back to 1, not 0. The other fields stay as they were, so a caller can't
// count on an unchanged state after a failed read.
TEST_F(FileLavoroVendita, ReadingClearsVoucherAndPaymentsFirst) {
  StatoVendita s = StatoEsempio();
  EXPECT_EQ(LeggiDatiVendita(s, QStringLiteral("  "), true), EsitoLetturaDati::NomeVuoto);
  EXPECT_EQ(s.BuonoScelto, 0);
  EXPECT_TRUE(s.TestoBuonoScelto.isEmpty());
  EXPECT_FALSE(s.BuonoApplicato);
  EXPECT_EQ(s.NumeroPagamenti, 1);
  EXPECT_EQ(s.TipoPagamento1, 0);
  EXPECT_EQ(s.ImportoPagamento2, 0);
  EXPECT_EQ(s.RestoPagamento, 0);
  EXPECT_EQ(s.Riferimento, QStringLiteral("Rossi Mario"));

  StatoVendita m = StatoEsempio();
  EXPECT_EQ(LeggiDatiVendita(m, Percorso(QStringLiteral("manca.Vd3")), true),
            EsitoLetturaDati::Mancante);
  EXPECT_EQ(m.Riferimento, QStringLiteral("Rossi Mario"));
  // Covers both reads above: neither a blank name nor a missing file shows the user a message.
  EXPECT_TRUE(porta().messaggi.empty());
}

// A damaged state file is reported naming it, and nothing of it goes into the sale.
TEST_F(FileLavoroVendita, DamagedStateFileIsReportedAndNotTaken) {
  const QString nome = Percorso(QStringLiteral("rotto.Vd3"));
  QStringList buone = RigheDatiVendita(StatoEsempio(), true, 0.5);
  struct Caso {
    const char* nome;
    QByteArray dati;
    const char* messaggio;
  };
  QByteArray tagliato;
  // 70 lines are the whole of section 1 (57) and 13 lines of section 2, so the second end line is
  // missing. Section 1 is sound here, yet none of it may be taken.
  for (int i = 0; i < 70; ++i) tagliato += buone[i].toLatin1() + "\r\n";
  QByteArray senzaFine;
  // 30 lines are the 26 values and 4 of the empty lines, cut before the first end line.
  for (int i = 0; i < 30; ++i) senzaFine += buone[i].toLatin1() + "\r\n";
  QStringList numeroRotto = buone;
  numeroRotto[19] = QStringLiteral("12a,5");
  QByteArray conNumeroRotto = (numeroRotto.join(QStringLiteral("\r\n")) + "\r\n").toLatin1();
  const Caso casi[] = {
      {"seconda sezione tagliata", tagliato, "danneggiato"},
      {"prima sezione senza fine", senzaFine, "danneggiato"},
      {"non testo", QByteArray("Rossi\0\x01\x02", 8) + QByteArray(200, '\0'), "danneggiato"},
      {"numero errato", conNumeroRotto, "Dati numerici errati"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.dati);
    f.close();
    // Messages pile up in the test port, so they are emptied here to make the count of one below
    // belong to this case alone.
    porta().messaggi.clear();
    StatoVendita s;
    s.Riferimento = QStringLiteral("prima");
    s.Numero = 5;
    EXPECT_EQ(LeggiDatiVendita(s, nome, true), EsitoLetturaDati::Danneggiato);
    EXPECT_EQ(s.Riferimento, QStringLiteral("prima"));
    EXPECT_EQ(s.Numero, 5);
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_TRUE(porta().messaggi[0].testo.contains(QLatin1String(c.messaggio)))
        << porta().messaggi[0].testo.toStdString();
    EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("rotto.Vd3")));
  }
}

// The limit is on lines examined, and the index is left after the last of them. An end line at
// index 1200 is out of reach, while at index 999 it is the thousandth line and still found. The
// index is 1000 both on success and on failure, so only the return value tells them apart.
TEST_F(FileLavoroVendita, SkipToEndLineStopsAfterAThousandLines) {
  QStringList righe(1500, QStringLiteral("x"));
  qsizetype i = 0;
  EXPECT_FALSE(SaltaAFineBlocco(righe, i));
  EXPECT_EQ(i, 1000);
  righe[1200] = FineBloccoDatiVendita;
  i = 0;
  EXPECT_FALSE(SaltaAFineBlocco(righe, i));
  righe[999] = FineBloccoDatiVendita;
  i = 0;
  EXPECT_TRUE(SaltaAFineBlocco(righe, i));
  EXPECT_EQ(i, 1000);
}

// Builds a sale with one row per code. The copy marks run parallel to the rows, so each row added
// needs its own mark, unset here.
Vendita VenditaDiRighe(const QStringList& codici) {
  Vendita v;
  for (const QString& c : codici) {
    Rec_DettFatt2v r;
    r.CodArt = c;
    r.DSCR = QStringLiteral("Articolo ") + c;
    r.QTA1 = 1;
    r.PRZ = 2.5;
    v.righe.Accoda(r);
    v.copia << false;
  }
  return v;
}

// The article codes in row order, so that one comparison checks the number of rows, their content
// and their order.
QStringList Codici(const RigheDocumento& righe) {
  QStringList c;
  for (const ARTC& r : righe) c << r.REC.CodArt;
  return c;
}

// Two users suspending sales on one station keep them apart; the next opening finds its own
// sale, and both files go once it is taken back.
TEST_F(FileLavoroVendita, SuspendedSalesPerUserAndResume) {
  Vendita uno = VenditaDiRighe({QStringLiteral("A1"), QStringLiteral("A2")});
  uno.stato.UtenteVendita = 1;
  uno.stato.Riferimento = QStringLiteral("Cliente uno");
  Vendita due = VenditaDiRighe({QStringLiteral("B1")});
  due.stato.UtenteVendita = 2;
  due.stato.Riferimento = QStringLiteral("Cliente due");
  ASSERT_TRUE(SalvaVenditaSospesa(uno));
  ASSERT_TRUE(SalvaVenditaSospesa(due));
  EXPECT_TRUE(QFile::exists(CartellaArchivi() + QStringLiteral("/AppUscVd01.tmp")));
  EXPECT_TRUE(QFile::exists(CartellaArchivi() + QStringLiteral("/AppUscVd01.tmp2")));
  EXPECT_TRUE(QFile::exists(CartellaArchivi() + QStringLiteral("/AppUscVd02.tmp")));

  Vendita ripresa;
  // Only the user number is set: it alone picks the files to resume, and the rows and the customer
  // reference must both come from them.
  ripresa.stato.UtenteVendita = 2;
  ASSERT_TRUE(RiprendiVenditaSospesa(ripresa));
  EXPECT_EQ(Codici(ripresa.righe), QStringList{QStringLiteral("B1")});
  EXPECT_EQ(ripresa.stato.Riferimento, QStringLiteral("Cliente due"));
  EXPECT_FALSE(QFile::exists(CartellaArchivi() + QStringLiteral("/AppUscVd02.tmp")));
  EXPECT_FALSE(QFile::exists(CartellaArchivi() + QStringLiteral("/AppUscVd02.tmp2")));
  // Resuming user 2's sale must leave user 1's file in place.
  EXPECT_TRUE(QFile::exists(CartellaArchivi() + QStringLiteral("/AppUscVd01.tmp")));

  // Nothing more to resume; a suspension without rows deletes the files.
  Vendita vuota;
  vuota.stato.UtenteVendita = 2;
  EXPECT_FALSE(RiprendiVenditaSospesa(vuota));
  Vendita senzaRighe;
  senzaRighe.stato.UtenteVendita = 1;
  // Saving a sale without rows succeeds, but it removes user 1's two files instead of writing
  // empty ones, so no outdated sale is left to resume.
  ASSERT_TRUE(SalvaVenditaSospesa(senzaRighe));
  EXPECT_FALSE(QFile::exists(CartellaArchivi() + QStringLiteral("/AppUscVd01.tmp")));
  EXPECT_FALSE(QFile::exists(CartellaArchivi() + QStringLiteral("/AppUscVd01.tmp2")));
}

TEST_F(FileLavoroVendita, ArticleListsTakeTheMarkedRowsOrAll) {
  Vendita v = VenditaDiRighe({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  const QString lista = Percorso(QStringLiteral("lista.Laa"));
  // No row is marked yet, so all three go into the list. Once B is marked, the next save adds only
  // B behind them, and the file holds A, B, C, B.
  ASSERT_TRUE(SalvaListaArticoli(v, lista, false, true));
  v.copia[1] = true;
  ASSERT_TRUE(SalvaListaArticoli(v, lista, true, true));

  Vendita incollata = VenditaDiRighe({QStringLiteral("X")});
  ASSERT_TRUE(IncollaListaArticoli(incollata, lista));
  // Pasted rows go after those already in the sale, so X stays first.
  EXPECT_EQ(Codici(incollata.righe), (QStringList{"X", "A", "B", "C", "B"}));
  // One mark for each of the five rows, all unset: pasting must keep the marks as long as the rows
  // and doesn't bring over the mark B had when it was saved.
  EXPECT_EQ(incollata.copia, QList<bool>(5, false));

  // The rows clipboard: "Leggi ultimo Dettaglio".
  ASSERT_TRUE(SalvaRigheAppunti(v));
  EXPECT_EQ(NomeFileAppunti(), DirTmp + QStringLiteral("/Appunti.tmp"));
  Vendita ultimo;
  ASSERT_TRUE(LeggiUltimoDettaglio(ultimo));
  EXPECT_EQ(Codici(ultimo.righe), QStringList{QStringLiteral("B")});
}

}  // namespace
}  // namespace qo
