// The amounts and payments of a contract: the row amounts and totals, the financed amount, the
// deposits and the balance with what remains to pay, the Enter key in both tables, the
// deletion of a row, the copy of the document's products and due dates (well formed and
// malformed lists) and the receipt of a payment row. Every expected value is worked out by
// hand from the rules (default number formats: two decimals with a decimal comma and a point
// grouping thousands).

#include "office/contracts/contract_amounts.h"

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "printing/defaults/default_layouts.h"
#include "receivables/receipt_window.h"
#include "registry/archive/archive_context.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>

#include <deque>

#include <gtest/gtest.h>

namespace qo {
namespace {

class ImportiContrattoTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirArchivi);
    ImpostaDefaultSistema();
    SeparatoreMigliaia = 0;  // a point groups the thousands
    ImpostaTitoliTipiContratto(dati, false, true);
  }
  // The error messages shown, one a line.
  QString Errori() { return porta().testiMostrati().join(u'\n'); }
  QString& Imp(int r, int c) { return dati.Importi[std::size_t(r)][std::size_t(c)]; }
  QString& Pag(int r, int c) { return dati.Pagamenti[std::size_t(r)][std::size_t(c)]; }

  DatiContratto dati;
};

// Titles and kinds: the goods variant's titles, the payments' fixed ones, and the kinds of the
// six payment rows; a kept "~" title list gives its titles, a blank title the default.
TEST_F(ImportiContrattoTest, TitoliETipiDiPagamento) {
  EXPECT_EQ(Imp(0, 0), QStringLiteral("Descrizione Prodotti"));
  EXPECT_EQ(Imp(0, 2), QStringLiteral("Quantità"));
  EXPECT_EQ(Pag(0, 3), QStringLiteral("DATA"));
  const char* tipi[] = {"",          "ACCONTO 1", "ACCONTO 2", "ACCONTO 3",
                        "ACCONTO 4", "ACCONTO 5", "SALDO"};
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(Pag(r, 0), QString::fromLatin1(tipi[r])) << r;
  ImpostaTitoliTipiContratto(dati, true, true);
  EXPECT_EQ(Imp(0, 0), QStringLiteral("Servizi Richiesti"));
  EXPECT_EQ(Imp(0, 1), QStringLiteral("Prezzo a Persona"));
  TitoliImporti = QStringLiteral("Voce~ ~Pezzi~Euro~");
  ImpostaTitoliTipiContratto(dati, false, false);
  EXPECT_EQ(Imp(0, 0), QStringLiteral("Voce"));
  EXPECT_EQ(Imp(0, 1), QStringLiteral("Prezzo Unitario"));
  EXPECT_EQ(Imp(0, 2), QStringLiteral("Pezzi"));
  EXPECT_EQ(Imp(0, 3), QStringLiteral("Euro"));
  // "Assegna Parametri" always takes the defaults.
  ImpostaTitoliTipiContratto(dati, false, true);
  EXPECT_EQ(Imp(0, 0), QStringLiteral("Descrizione Prodotti"));
  TitoliImporti.clear();
}

// Price 10,00 x 3 gives 30,00 and the totals follow; an amount typed into column 3 is replaced
// by price x quantity on Enter, empty when either is missing; a zero total is written 0,00.
TEST_F(ImportiContrattoTest, ImportoRigaETotali) {
  Imp(1, 1) = QStringLiteral("10");
  EXPECT_EQ(InvioCellaImporti(dati, {1, 1}).colonna, 2);
  EXPECT_EQ(Imp(1, 1), QStringLiteral("10,00"));
  EXPECT_EQ(Imp(1, 3), QString());  // no quantity yet
  EXPECT_EQ(dati.Totale, QStringLiteral("0,00"));
  Imp(1, 2) = QStringLiteral("3");
  InvioCellaImporti(dati, {1, 2});
  EXPECT_EQ(Imp(1, 3), QStringLiteral("30,00"));
  EXPECT_EQ(dati.Totale, QStringLiteral("30,00"));
  EXPECT_EQ(dati.TotaleDaPagare, QStringLiteral("30,00"));
  EXPECT_EQ(dati.Restano, QStringLiteral("30,00"));
  // A second row, its amount typed by hand first.
  Imp(2, 1) = QStringLiteral("1.250,5");
  Imp(2, 2) = QStringLiteral("2");
  Imp(2, 3) = QStringLiteral("999");
  InvioCellaImporti(dati, {2, 3});
  EXPECT_EQ(Imp(2, 3), QStringLiteral("2.501,00"));
  EXPECT_EQ(dati.Totale, QStringLiteral("2.531,00"));
  Imp(3, 3) = QStringLiteral("50");
  Imp(3, 1) = QStringLiteral("50");
  InvioCellaImporti(dati, {3, 3});
  EXPECT_EQ(Imp(3, 3), QString());
  EXPECT_EQ(dati.Totale, QStringLiteral("2.531,00"));
  EXPECT_TRUE(Errori().isEmpty()) << Errori().toStdString();
}

// Financed amount, deposits and balance: to pay = total - financed; paid = the sum of the
// payment rows; what remains = to pay - paid.
TEST_F(ImportiContrattoTest, FinanziatoAccontiERestano) {
  Imp(1, 1) = QStringLiteral("600");
  Imp(1, 2) = QStringLiteral("1");
  InvioCellaImporti(dati, {1, 2});
  Imp(2, 1) = QStringLiteral("200");
  Imp(2, 2) = QStringLiteral("2");
  InvioCellaImporti(dati, {2, 2});
  EXPECT_EQ(dati.Totale, QStringLiteral("1.000,00"));
  dati.ImportoFinanziato = QStringLiteral("150");
  EsciCampoTotaleContratto(dati, CampoTotaleContratto::Finanziato);
  EXPECT_EQ(dati.ImportoFinanziato, QStringLiteral("150,00"));
  EXPECT_EQ(dati.TotaleDaPagare, QStringLiteral("850,00"));
  EXPECT_EQ(dati.Restano, QStringLiteral("850,00"));
  Pag(1, 4) = QStringLiteral("300");
  EXPECT_EQ(InvioCellaPagamenti(dati, {1, 4}).riga, 2);
  EXPECT_EQ(Pag(1, 4), QStringLiteral("300,00"));
  EXPECT_EQ(dati.TotaleAcconti, QStringLiteral("300,00"));
  EXPECT_EQ(dati.Restano, QStringLiteral("550,00"));
  Pag(6, 4) = QStringLiteral("550,00");
  InvioCellaPagamenti(dati, {6, 4});
  EXPECT_EQ(dati.TotaleAcconti, QStringLiteral("850,00"));
  EXPECT_EQ(dati.Restano, QStringLiteral("0,00"));
  // An overpayment shows as a negative remainder.
  Pag(2, 4) = QStringLiteral("100");
  InvioCellaPagamenti(dati, {2, 4});
  EXPECT_EQ(dati.Restano, QStringLiteral("-100,00"));
  // A financed amount of zero leaves its field empty.
  dati.ImportoFinanziato = QStringLiteral("0");
  EsciCampoTotaleContratto(dati, CampoTotaleContratto::Finanziato);
  EXPECT_EQ(dati.ImportoFinanziato, QString());
  EXPECT_EQ(dati.TotaleDaPagare, QStringLiteral("1.000,00"));
  EXPECT_EQ(dati.Restano, QStringLiteral("50,00"));
  // The total typed by hand is kept and drives the rest; the paid total too.
  dati.Totale = QStringLiteral("2000");
  EsciCampoTotaleContratto(dati, CampoTotaleContratto::Totale);
  EXPECT_EQ(dati.Totale, QStringLiteral("2.000,00"));
  EXPECT_EQ(dati.Restano, QStringLiteral("1.050,00"));
  dati.TotaleAcconti = QStringLiteral("0");
  EsciCampoTotaleContratto(dati, CampoTotaleContratto::Acconti);
  EXPECT_EQ(dati.TotaleAcconti, QStringLiteral("0,00"));
  EXPECT_EQ(dati.Restano, QStringLiteral("2.000,00"));
  EXPECT_TRUE(Errori().isEmpty()) << Errori().toStdString();
}

// A number that does not read counts as 0 and is reported once, with the computation's name.
TEST_F(ImportiContrattoTest, NumeroErratoSegnalato) {
  Imp(1, 1) = QStringLiteral("10");
  Imp(1, 2) = QStringLiteral("2");
  Imp(2, 3) = QStringLiteral("abc");
  CalcolaImportoRigaContratto(dati, 1);
  EXPECT_EQ(dati.Totale, QStringLiteral("20,00"));
  const QString errori = Errori();
  EXPECT_EQ(errori.count(QStringLiteral("Dati numerici errati")), 1) << errori.toStdString();
  EXPECT_TRUE(errori.contains(QStringLiteral("Calcola Tot1"))) << errori.toStdString();
}

// Where Enter moves: the next column; after the last, column 1 of the next row, or of the same
// row on the last one; nothing on the titles' row.
TEST_F(ImportiContrattoTest, InvioSpostaLaCella) {
  struct Caso {
    bool pagamenti;
    int riga, colonna, attesaRiga, attesaColonna;
  } casi[] = {
      {false, 1, 0, 1, 1}, {false, 1, 3, 2, 1}, {false, 8, 3, 8, 1}, {false, 0, 2, 0, 2},
      {true, 1, 2, 1, 3},  {true, 3, 4, 4, 1},  {true, 6, 4, 6, 1},  {true, 0, 1, 0, 1},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(testing::Message() << c.pagamenti << " " << c.riga << "," << c.colonna);
    const CellaContratto dopo = c.pagamenti ? InvioCellaPagamenti(dati, {c.riga, c.colonna})
                                            : InvioCellaImporti(dati, {c.riga, c.colonna});
    EXPECT_EQ(dopo.riga, c.attesaRiga);
    EXPECT_EQ(dopo.colonna, c.attesaColonna);
  }
  // The titles' row is left as it is.
  EXPECT_EQ(Pag(0, 1), QStringLiteral("Info"));
}

// "+" takes the cell above ("+" in payment row 1 the column title), "++n" the cell of data row
// n; a date is checked and an amount reformatted.
TEST_F(ImportiContrattoTest, CompletamentoCellePagamenti) {
  Pag(2, 2) = QStringLiteral("Bonifico");
  Pag(3, 2) = QStringLiteral("+");
  InvioCellaPagamenti(dati, {3, 2});
  EXPECT_EQ(Pag(3, 2), QStringLiteral("Bonifico"));
  Pag(1, 2) = QStringLiteral("+");
  InvioCellaPagamenti(dati, {1, 2});
  EXPECT_EQ(Pag(1, 2), QStringLiteral("Pagamento"));
  Pag(5, 2) = QStringLiteral("++2");
  InvioCellaPagamenti(dati, {5, 2});
  EXPECT_EQ(Pag(5, 2), QStringLiteral("Bonifico"));
  Pag(4, 3) = QStringLiteral("5/3/2025");
  InvioCellaPagamenti(dati, {4, 3});
  EXPECT_EQ(Pag(4, 3), QStringLiteral("05/03/2025"));
  Pag(4, 2) = QStringLiteral("  Contanti\t");
  InvioCellaPagamenti(dati, {4, 2});
  EXPECT_EQ(Pag(4, 2), QStringLiteral("Contanti"));
  // In the amounts table too.
  Imp(1, 0) = QStringLiteral("Volo");
  Imp(2, 0) = QStringLiteral("+");
  InvioCellaImporti(dati, {2, 0});
  EXPECT_EQ(Imp(2, 0), QStringLiteral("Volo"));
}

// Deleting payment row 2 of six filled rows: the rows below move up with their kinds, row 6 is
// left empty, and the paid total and the remainder follow.
TEST_F(ImportiContrattoTest, CancellazioneRiga) {
  for (int r = 1; r <= 6; ++r) {
    Pag(r, 3) = QStringLiteral("0%1/01/2025").arg(r);
    Pag(r, 4) = QStringLiteral("%1,00").arg(r * 100);
  }
  dati.TotaleDaPagare = QStringLiteral("2.100,00");
  CalcolaAccontiContratto(dati);
  EXPECT_EQ(dati.TotaleAcconti, QStringLiteral("2.100,00"));
  CancellaRigaPagamentiContratto(dati, 2);
  const char* tipi[] = {"", "ACCONTO 1", "ACCONTO 3", "ACCONTO 4", "ACCONTO 5", "SALDO"};
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(Pag(r, 0), QString::fromLatin1(tipi[r])) << r;
  EXPECT_EQ(Pag(2, 4), QStringLiteral("300,00"));
  for (int c = 0; c < 5; ++c) EXPECT_EQ(Pag(6, c), QString()) << c;
  EXPECT_EQ(dati.TotaleAcconti, QStringLiteral("1.900,00"));
  EXPECT_EQ(dati.Restano, QStringLiteral("200,00"));
  // The amounts table: row 1 of three deleted, the total follows.
  for (int r = 1; r <= 3; ++r) {
    Imp(r, 1) = QStringLiteral("10,00");
    Imp(r, 2) = QString::number(r);
    CalcolaImportoRigaContratto(dati, r);
  }
  EXPECT_EQ(dati.Totale, QStringLiteral("60,00"));
  CancellaRigaImportiContratto(dati, 1);
  EXPECT_EQ(Imp(1, 2), QStringLiteral("2"));
  EXPECT_EQ(Imp(3, 2), QString());
  EXPECT_EQ(dati.Totale, QStringLiteral("50,00"));
  // The titles' row is never deleted.
  CancellaRigaImportiContratto(dati, 0);
  EXPECT_EQ(Imp(0, 0), QStringLiteral("Descrizione Prodotti"));
}

// "Riporta Prodotti": the unit price is the line amount over the quantity (0 for no quantity,
// the amount then empty), plus the VAT when the prices do not include it; ten products fill
// rows 1 to 8 only.
TEST_F(ImportiContrattoTest, RiportaProdotti) {
  RiportaProdottiContratto(dati, QStringLiteral("Pacchetto Grecia|2|100|22|Assicurazione|0|30|22|"),
                           false);
  EXPECT_EQ(Imp(1, 0), QStringLiteral("Pacchetto Grecia"));
  EXPECT_EQ(Imp(1, 1), QStringLiteral("61,00"));
  EXPECT_EQ(Imp(1, 2), QStringLiteral("2"));
  EXPECT_EQ(Imp(1, 3), QStringLiteral("122,00"));
  EXPECT_EQ(Imp(2, 0), QStringLiteral("Assicurazione"));
  EXPECT_EQ(Imp(2, 1), QString());
  EXPECT_EQ(Imp(2, 2), QString());
  EXPECT_EQ(Imp(2, 3), QString());
  EXPECT_EQ(dati.Totale, QStringLiteral("122,00"));
  // Prices with VAT: the rate is skipped.
  RiportaProdottiContratto(dati, QStringLiteral("Pacchetto Grecia|2|100|22"), true);
  EXPECT_EQ(Imp(1, 1), QStringLiteral("50,00"));
  EXPECT_EQ(Imp(1, 3), QStringLiteral("100,00"));
  EXPECT_EQ(Imp(2, 0), QString());  // the earlier rows are emptied first
  QString dieci;
  for (int i = 1; i <= 10; ++i) dieci += QStringLiteral("Prodotto %1|1|%1|0|").arg(i);
  RiportaProdottiContratto(dati, dieci, true);
  EXPECT_EQ(Imp(8, 0), QStringLiteral("Prodotto 8"));
  EXPECT_EQ(dati.Totale, QStringLiteral("36,00"));  // 1 + 2 + ... + 8
  EXPECT_TRUE(Errori().isEmpty()) << Errori().toStdString();
}

// Malformed product lists: no crash, the rows hold what the list gives, and a number that does
// not read is reported once under "Incolla Prodotti".
TEST_F(ImportiContrattoTest, RiportaProdottiListeMalformate) {
  struct Caso {
    const char* lista;
    const char* descrizione;
    const char* prezzo;
    const char* totale;
    bool errore;
  } casi[] = {
      {"", "", "", "0,00", false},
      {"Solo descrizione", "Solo descrizione", "", "0,00", false},
      {"Volo|2|300", "Volo", "150,00", "300,00", false},  // the rate missing
      {"Volo|due|300|10", "Volo", "", "0,00", true},
      {"||||", "", "", "0,00", false},
      {"Hotel|1|80|x|Volo|1|20|0", "Hotel", "80,00", "100,00", false},  // rate skipped
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.lista);
    porta().messaggi.clear();
    // A total left from an earlier copy must not survive an empty list.
    dati.Totale = QStringLiteral("999,00");
    RiportaProdottiContratto(dati, QString::fromUtf8(c.lista), true);
    EXPECT_EQ(Imp(1, 0), QString::fromUtf8(c.descrizione));
    EXPECT_EQ(Imp(1, 1), QString::fromUtf8(c.prezzo));
    EXPECT_EQ(dati.Totale, QString::fromUtf8(c.totale));
    const QString errori = Errori();
    EXPECT_EQ(errori.contains(QStringLiteral("Incolla Prodotti")), c.errore)
        << errori.toStdString();
  }
}

// "Riporta Scadenze": three due dates fill rows 1 to 3 (the last one the balance) with the
// weekday and the payment text; rows 4 to 6 stay empty, kinds included; nine are cut to six.
TEST_F(ImportiContrattoTest, RiportaScadenze) {
  RiportaScadenzeContratto(
      dati, QStringLiteral("3|10/01/2025|100,00|10/02/2025|200,00|14/03/2025|300,00"),
      QStringLiteral("Bonifico bancario"));
  const char* tipi[] = {"", "ACCONTO 1", "ACCONTO 2", "SALDO"};
  const char* giorni[] = {"", "Ven", "Lun", "Ven"};
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(Pag(r, 0), QString::fromLatin1(tipi[r])) << r;
    EXPECT_EQ(Pag(r, 1), QString::fromLatin1(giorni[r])) << r;
    EXPECT_EQ(Pag(r, 2), QStringLiteral("Bonifico bancario")) << r;
  }
  EXPECT_EQ(Pag(2, 3), QStringLiteral("10/02/2025"));
  EXPECT_EQ(Pag(3, 4), QStringLiteral("300,00"));
  for (int r = 4; r <= 6; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(Pag(r, c), QString()) << r << "," << c;
  EXPECT_EQ(dati.TotaleAcconti, QStringLiteral("600,00"));
  EXPECT_EQ(dati.Restano, QStringLiteral("-600,00"));

  QString nove = QStringLiteral("9");
  for (int i = 1; i <= 9; ++i) nove += QStringLiteral("|0%1/05/2025|10,00").arg(i);
  RiportaScadenzeContratto(dati, nove, QString());
  EXPECT_EQ(Pag(5, 0), QStringLiteral("ACCONTO 5"));
  EXPECT_EQ(Pag(6, 0), QStringLiteral("SALDO"));
  EXPECT_EQ(Pag(6, 3), QStringLiteral("06/05/2025"));
  EXPECT_EQ(dati.TotaleAcconti, QStringLiteral("60,00"));
  EXPECT_TRUE(Errori().isEmpty()) << Errori().toStdString();
}

// Malformed due-date lists: a count that does not read copies nothing and is reported; a list
// shorter than its count leaves the missing dates and amounts empty; a negative count copies
// nothing.
TEST_F(ImportiContrattoTest, RiportaScadenzeListeMalformate) {
  RiportaScadenzeContratto(dati, QStringLiteral("tre|10/01/2025|100,00"), QStringLiteral("Rid"));
  for (int c = 0; c < 5; ++c) EXPECT_EQ(Pag(1, c), QString()) << c;
  EXPECT_TRUE(Errori().contains(QStringLiteral("nella lettura della tabella scadenze")))
      << Errori().toStdString();
  porta().messaggi.clear();
  RiportaScadenzeContratto(dati, QStringLiteral("2|10/01/2025"), QStringLiteral("Rid"));
  EXPECT_EQ(Pag(1, 3), QStringLiteral("10/01/2025"));
  EXPECT_EQ(Pag(1, 4), QString());
  EXPECT_EQ(Pag(2, 0), QStringLiteral("SALDO"));
  EXPECT_EQ(Pag(2, 1), QString());  // no date, no weekday
  EXPECT_EQ(dati.TotaleAcconti, QStringLiteral("0,00"));
  RiportaScadenzeContratto(dati, QStringLiteral("-4|10/01/2025|5"), QString());
  EXPECT_EQ(Pag(1, 0), QString());
  RiportaScadenzeContratto(dati, QString(), QString());
  EXPECT_EQ(Pag(1, 3), QString());
}

// A customers registry of one element (code 7) with the six fields the receipt reads.
struct ClientiContratto {
  RecArchivio a;
  std::deque<ELEM> elementi;
  ClientiContratto() {
    a.TipoArc7 = AClienti7;
    a.TP_ARC = 101;
    const int lunghezze[7] = {0, 30, 30, 30, 20, 2, 5};
    int inizio = 1;
    for (int n = 1; n <= 6; ++n) {
      INF_CAMPI& d = a.DatiCampi[n];
      d.NomeCampo = QStringLiteral("Campo %1").arg(n);
      d.InizioCampo = inizio;
      d.LunghCampo = lunghezze[n];
      a.DAT.CorrCampiDef3[n] = n;
      inizio += lunghezze[n];
    }
    a.Arita = 6;
    const char* valori[7] = {"", "Viaggi Bianchi Srl", "", "Via Roma 3", "Torino", "TO", "10100"};
    QString testo;
    for (int n = 1; n <= 6; ++n)
      testo += QString::fromUtf8(valori[n]).leftJustified(lunghezze[n], QLatin1Char(' '), true);
    ELEM& e = elementi.emplace_back();
    e.CodiceInt = 7;
    ImpostaTestoElemento(&e, testo);
    a.PE = &e;
  }
};

// A receipt for payment row 2: the receipt window gets holder 1's customer, the row's date and
// amount and the reason; once printed (as PDF here) the row's info becomes "Ric. N. 1". A
// window closed without a receipt leaves the row as it was; an empty amount opens nothing; a
// row without a date gets a receipt of the working date.
TEST_F(ImportiContrattoTest, RicevutaDiUnPagamento) {
  ASSERT_GT(InstallaModuliPredefiniti(), 0);
  ClientiContratto clienti;
  RecArchivio* prima = ArchivioClienti;
  ArchivioClienti = &clienti.a;
  dati.CodCliente = QStringLiteral("7");
  dati.Propone = QStringLiteral("Agenzia Sole");
  dati.Denominazione = QStringLiteral("Tour di Creta");
  Pag(2, 1) = QStringLiteral("Lun");
  Pag(2, 2) = QStringLiteral("Bonifico");
  Pag(2, 3) = QStringLiteral("15/06/2024");
  Pag(2, 4) = QStringLiteral("1.250,00");

  const QString pdf = Percorso(QStringLiteral("Ricevuta.pdf"));
  porta().fileScelti.push_back(pdf);
  porta().gestori[QStringLiteral("TFormRicevuta")] = [&](QDialog& f) {
    auto& w = static_cast<TFormRicevuta&>(f);
    EXPECT_EQ(w.Edit2->text(), QStringLiteral("Viaggi Bianchi Srl"));
    EXPECT_EQ(w.DateTimePicker1->date(), QDate(2024, 6, 15));
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("1.250,00"));
    EXPECT_EQ(w.Memo1->toPlainText().remove(u'\r'),
              QStringLiteral("Pagamento ACCONTO 2 con Bonifico\nRif. Contratto N.5 del "
                             "01/06/2024\nProposta: Agenzia Sole\nPacchetto/Servizio: Tour di "
                             "Creta"));
    test::Scrivi(f, QStringLiteral("Edit7"), DirModuli + QStringLiteral("/Fattura Def"));
    porta().Rispondi(2);  // the created PDF is not opened
    test::Clicca(f, QStringLiteral("BitBtn_Pdf"));
    test::Clicca(f, QStringLiteral("JvXPButton1"));
  };
  EXPECT_EQ(RicevutaPagamentoContratto(dati, 2, QStringLiteral("Contratto N.5 del 01/06/2024")), 1);
  EXPECT_EQ(Pag(2, 1), QStringLiteral("Ric. N. 1"));
  EXPECT_TRUE(QFile::exists(pdf));

  // Closed without a receipt.
  porta().gestori[QStringLiteral("TFormRicevuta")] = [&](QDialog& f) {
    test::Clicca(f, QStringLiteral("JvXPButton1"));
  };
  Pag(2, 1) = QStringLiteral("Lun");
  EXPECT_EQ(RicevutaPagamentoContratto(dati, 2, QStringLiteral("Contratto N.5 del 01/06/2024")), 0);
  EXPECT_EQ(Pag(2, 1), QStringLiteral("Lun"));
  EXPECT_EQ(ArchivioClienti->PElemtr, &clienti.elementi.front());

  // No amount: nothing opens (a handler left unused would fail the test).
  EXPECT_EQ(RicevutaPagamentoContratto(dati, 3, QString()), 0);
  // An unknown customer code leaves no payer current.
  dati.CodCliente = QStringLiteral("99");
  Pag(3, 4) = QStringLiteral("10,00");
  porta().gestori[QStringLiteral("TFormRicevuta")] = [&](QDialog& f) {
    auto& w = static_cast<TFormRicevuta&>(f);
    EXPECT_EQ(w.Edit2->text(), QString());
    // No date in the row: the working date.
    EXPECT_EQ(w.DateTimePicker1->date(), DateTimeInQDate(DataLavoro()));
    test::Clicca(f, QStringLiteral("JvXPButton1"));
  };
  EXPECT_EQ(RicevutaPagamentoContratto(dati, 3, QString()), 0);
  EXPECT_EQ(ArchivioClienti->PElemtr, nullptr);
  ArchivioClienti = prima;
}

}  // namespace
}  // namespace qo
