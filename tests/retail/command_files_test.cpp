// The registers driven by command files (WinEcrCom, ELA Execute, RCH, MICRELEC): each dialect's
// lines for small sales worked out by hand, the files read back byte for byte from a temporary
// exchange folder, the file names, a folder that cannot be written, the MICRELEC return
// questions, the courtesy receipt and the RCH closing.

#include "retail/register/command_files.h"

#include "documents/store/document_records.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/check_character.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/io_events.h"
#include "retail/register/receipt.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "warehouse/goods_settings/editor_settings.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cerrno>

namespace qo {
namespace {

using test::AmbienteTest;

// Fixture for the register tests: each one starts with an empty exchange folder, a stopped clock
// and known number formats. The dialect, the folder and the print options are global settings that
// the code under test reads, so a test sets them before composing or sending.
class FileComandiRegistratore : public AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    scambio_ = Percorso(QStringLiteral("Scambio"));
    ASSERT_TRUE(QDir().mkpath(scambio_));
    CartellaStampanteFiscale = scambio_;
    CodFormatoQuantita = 10;
    CodFormatoPrezzi = 12;
    // The clock stands still at 09:05:07.123, so the RCH file name can be written out in full:
    // 20261215, then 090507, then 12 for the hundredths, the milliseconds cut to 123 / 10.
    ImpostaOrologioPc([] { return QDateTime(QDate(2026, 12, 15), QTime(9, 5, 7, 123)); });
  }
  void TearDown() override {
    ImpostaOrologioPc({});
    // The observer installed by the write-failure test captures the fixture, so it has to be
    // removed before the fixture is destroyed.
    platform::ImpostaOsservatoreIO({});
    AmbienteTest::TearDown();
  }

  // The dialect with its default payment codes, as the receipt sets them before sending.
  static void Dialetto(int d) {
    // Both steps go together because the same payment type has a different code in each dialect:
    // type 1 closes with T=5 in WinEcrCom, =T4 in RCH and 5/5 in MICRELEC.
    TipoRegistratoreCassa = d;
    OrdinePagamentiPredefinito(d);
  }

  // The price is per unit, not for the row: quantity 2 at 1.5 is a row of 3.00. Unit KG and VAT 4
  // are fixed here because they show up in some expected lines, such as "(MELE 4%)" and "2 KG".
  static ARTC Riga(const char* descrizione, double quantita, double prezzo, double iva = 4) {
    ARTC r;
    r.REC.DSCR = QString::fromUtf8(descrizione);
    r.REC.QTA1 = quantita;
    r.REC.UM3 = QStringLiteral("KG");
    r.REC.IVA3 = iva;
    r.Importo3 = prezzo;
    return r;
  }

  // Only the rows are filled, in the order given. Total, payments, discount and change keep their
  // defaults, so a test that expects them in the lines must set them itself.
  static ValoriScontrino Valori(std::initializer_list<ARTC> righe) {
    ValoriScontrino v;
    for (const ARTC& r : righe) v.Righe.Accoda(r);
    return v;
  }

  // A file that is missing or cannot be opened reads as empty bytes, so a comparison with expected
  // content fails instead of stopping the test.
  QByteArray Leggi(const QString& nome) const {
    QFile f(scambio_ + QLatin1Char('/') + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QStringList FileScambio() const {
    // Hidden files are listed too, so a temporary file left behind by a write would break the
    // comparisons. Sorting by name keeps the expected lists stable.
    return QDir(scambio_).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
  // Latin-1 is enough for the plain ASCII lines compared this way. The euro sign has no Latin-1
  // byte, so the courtesy receipt test spells out its bytes instead.
  static QByteArray Righe(const QStringList& righe) {
    QByteArray b;
    for (const QString& r : righe) b += r.toLatin1() + "\r\n";
    return b;
  }

  QString scambio_;
};

// --- WinEcrCom

TEST_F(FileComandiRegistratore, WinEcrComLinesOfSmallSales) {
  Dialetto(DialettoWinEcrCom);
  {
    SCOPED_TRACE("no payment typed: the single closing line");
    const ValoriScontrino v = Valori({Riga("MELE", 2, 1.5)});
    EXPECT_EQ(ComponiScontrinoWinEcrCom(v),
              (QStringList{"CLEAR", "CHIAVE REG", "VEND REP=1,PREZZO=1.5,DES='MELE',QTY=2",
                           "CHIUS T=1"}));
  }
  {
    SCOPED_TRACE("two payments, a discount and change");
    ValoriScontrino v = Valori({Riga("MELE", 2, 1.5), Riga("PANE", 1, 7)});
    // Only the first two payments count: the third slot holds "9,00" but produces no line. The
    // figures need not balance (the rows make 10, the payments 8.5), since the expected lines
    // repeat the fields as given.
    v.NumeroPagamenti = 2;
    v.Pagamento = {QStringLiteral("5,00"), QStringLiteral("3,50"), QStringLiteral("9,00")};
    v.TipoPagamento = {0, 1, 0};
    v.TotalePagamenti = 8.5;
    v.ValoreAbbuono = 0.5;
    v.Resto = QStringLiteral("0,50");
    EXPECT_EQ(ComponiScontrinoWinEcrCom(v),
              (QStringList{"CLEAR", "CHIAVE REG", "VEND REP=1,PREZZO=1.5,DES='MELE',QTY=2",
                           "VEND REP=1,PREZZO=7,DES='PANE',QTY=1", "SUBT", "SCONTO VAL=0.5",
                           "CHIUS T=1,IMP=5", "CHIUS T=5,IMP=3.5", "CHIUS T=2"}));
  }
  {
    SCOPED_TRACE("cleaned text empty, apostrophe, free row, cents, no closing");
    ImportiInCentesimiOk = true;
    // Four rows for four edge cases. Accented letters are cleaned away, leaving DES= without
    // quotes; the apostrophe becomes a double quote because it delimits the text; a priceless row
    // becomes a CORT line; an empty row gives no line. 0.29 times 100 is slightly under 29 in
    // floating point, so the cents must be rounded: cutting would give 28.
    ValoriScontrino v = Valori(
        {Riga("àè", 2, 1.5), Riga("L'OLIO", 1, 0.29), Riga("SACCHETTO", 1, 0), Riga("", 0, 0)});
    // With closing switched off the list ends at the last row, with no CHIUS line, although no
    // payment was typed.
    v.ChiudiScontrino = false;
    EXPECT_EQ(ComponiScontrinoWinEcrCom(v),
              (QStringList{"CLEAR", "CHIAVE REG", "VEND REP=1,PREZZO=150,DES=,QTY=2",
                           "VEND REP=1,PREZZO=29,DES='L\"OLIO',QTY=1", "CORT R1='SACCHETTO'"}));
  }
}

// --- ELA Execute

TEST_F(FileComandiRegistratore, ElaExecuteLinesOfSmallSales) {
  Dialetto(DialettoElaExecute);
  {
    SCOPED_TRACE("quantity 2 carries its quantity and price; quantity 1 an empty field");
    // The amount field is the row total with a decimal comma, 2 x 1,50 = 3,00, and has no
    // thousands separator: 1234.5 becomes 1234,50.
    const ValoriScontrino v = Valori({Riga("MELE", 2, 1.5), Riga("PANE", 1, 1234.5)});
    EXPECT_EQ(ComponiScontrinoElaExecute(v),
              (QStringList{"1322 ; 2", "1325 ; 3,00 ; MELE ; 1 ; 2 x 1,50 ; 0",
                           "1325 ; 1234,50 ; PANE ; 1 ;  ; 0", "1323", "912 ; 1"}));
  }
  {
    SCOPED_TRACE("discount and two payments");
    // The row with neither quantity nor price becomes a 112 text line instead of a sale. The rest
    // balances: 3.00 less the 0.50 discount is 2.50, paid as 2.00 of type 0 (Contanti) and 0.50 of
    // type 3 (Assegno).
    ValoriScontrino v = Valori({Riga("MELE", 2, 1.5), Riga("NOTA", 0, 0)});
    v.NumeroPagamenti = 2;
    v.Pagamento = {QStringLiteral("2,00"), QStringLiteral("0,50"), QString()};
    v.TipoPagamento = {0, 3, 0};
    v.TotalePagamenti = 2.5;
    v.ValoreAbbuono = 0.5;
    EXPECT_EQ(
        ComponiScontrinoElaExecute(v),
        (QStringList{"1322 ; 2", "1325 ; 3,00 ; MELE ; 1 ; 2 x 1,50 ; 0", "112 ; NOTA ; 0 ; ; 1",
                     "1332", "1327 ; 0,50", "1329 ; 2,00 ; Contanti ;  ; 0",
                     "1329 ; 0,50 ; Assegno ;  ; 0", "1323", "912 ; 1"}));
  }
}

// --- RCH

TEST_F(FileComandiRegistratore, RchLinesOfSmallSales) {
  Dialetto(DialettoRch);
  {
    SCOPED_TRACE("no payment typed: payment 1 holds the Totale, paid in cash");
    ValoriScontrino v = Valori({Riga("MELE", 2, 1.5)});
    // The composer takes the amount to pay from these texts. It is written in cents, "3,00" as
    // $300, even though the unit price stays $1.5 while the cents option is off.
    v.Totale = v.Pagamento[0] = QStringLiteral("3,00");
    EXPECT_EQ(ComponiScontrinoRch(v),
              (QStringList{"=R1/$1.5/*2/(MELE 4%)", "=T1/(Contanti)/$300", "=c"}));
  }
  {
    SCOPED_TRACE("upper case and the article code as a comment");
    // Upper case reaches the article text, its code and the payment name, hence (CONTANTI) here
    // against (Contanti) in the block above.
    ScontrinoMaiuscoloOk = true;
    CodiciArticoloScontrinoOk = true;
    ARTC mele = Riga("mele", 1, 1.5);
    mele.REC.CodArt = QStringLiteral("ab1");
    ValoriScontrino v = Valori({mele});
    v.Totale = v.Pagamento[0] = QStringLiteral("1,50");
    EXPECT_EQ(ComponiScontrinoRch(v),
              (QStringList{"=\"/(AB1)", "=R1/$1.5/*1/(MELE 4%)", "=T1/(CONTANTI)/$150", "=c"}));
    // The blocks of one test share the global options. Left on, these two would change the payment
    // names and add code lines in the sales that follow.
    ScontrinoMaiuscoloOk = false;
    CodiciArticoloScontrinoOk = false;
  }
  {
    SCOPED_TRACE("a returned row becomes a discount");
    // The returned row is worth -2 x 0.5 = -1.00. It is described in two comment lines and then
    // taken off after the subtotal as =V-/$1, which leaves 3.00 - 1.00 = 2.00, or $200 on payment
    // type 1 (Carta). The two display texts are padded to the same width so that the amounts line
    // up on the right.
    ValoriScontrino v = Valori({Riga("MELE", 2, 1.5), Riga("PERE", -2, 0.5)});
    v.Totale = v.Pagamento[0] = QStringLiteral("2,00");
    v.TipoPagamento[0] = 1;
    EXPECT_EQ(ComponiScontrinoRch(v),
              (QStringList{"=R1/$1.5/*2/(MELE 4%)", "=\"/(-0,50*2 RESO PERE)",
                           "=\"/(-1,00 ABBUONO)", "=S", "=V-/$1", "=T4/(Carta)/$200",
                           "=D1/(T0T.            2,00)", "=D2/(RESTO           0,00)", "=c"}));
  }
  {
    SCOPED_TRACE("a return sale clears the window's totals");
    ValoriScontrino v = Valori({Riga("MELE", 2, 1.5)});
    // In a whole return the rows keep their positive quantities and one =V- of the full 3 brings
    // the receipt to zero, so the payment line is $0 and the display shows 0,00.
    v.Reso = true;
    v.Totale = v.Pagamento[0] = QStringLiteral("-3,00");
    v.NumeroPagamenti = 2;
    v.Pagamento[1] = QStringLiteral("1,00");
    v.TotalePagamenti = -3;
    EXPECT_EQ(ComponiScontrinoRch(v),
              (QStringList{"=R1/$1.5/*2/(MELE 4%)", "=V-/$3/(RESO)", "=T1/$0",
                           "=D1/(T0T.            0,00)", "=D2/(RESTO           0,00)", "=c"}));
    // Composing a return changes the caller's values: the total and the payments are emptied and
    // the count drops from 2 to 1. The checks therefore come after the composer has run.
    EXPECT_TRUE(v.Totale.isEmpty());
    EXPECT_TRUE(v.Pagamento[0].isEmpty() && v.Pagamento[1].isEmpty());
    EXPECT_EQ(v.NumeroPagamenti, 1);
  }
  {
    SCOPED_TRACE("gift, note row, cents, two payments with change, no third");
    ImportiInCentesimiOk = true;
    // Parentheses enclose the text in this dialect, so those in "MELE (BIO)" are dropped. The row
    // at price 0 is announced as a gift and sold without a $ field, and the row without a quantity
    // becomes a comment.
    ValoriScontrino v =
        Valori({Riga("MELE (BIO)", 2, 1.5), Riga("SACCHETTO", 1, 0), Riga("NOTA", 0, 0)});
    v.Totale = QStringLiteral("3,00");
    // The count says three payments but the third text is empty, so only two lines come out. They
    // add up to 7.00 against a total of 3.00, which matches the change of 4,00 on the display.
    v.NumeroPagamenti = 3;
    v.Pagamento = {QStringLiteral("2,00"), QStringLiteral("5,00"), QString()};
    v.TipoPagamento = {0, 2, 1};
    v.TotalePagamenti = 7;
    v.Resto = QStringLiteral("4,00");
    EXPECT_EQ(
        ComponiScontrinoRch(v),
        (QStringList{"=R1/$150/*2/(MELE BIO 4%)", "=\"/(- OMAGGIO -)", "=R1/*1/(SACCHETTO 4%)",
                     "=\"/(NOTA)", "=T1/(Contanti)/$200", "=T6/(Bancomat)/$500",
                     "=D1/(T0T.            3,00)", "=D2/(RESTO           4,00)", "=c"}));
  }
}

// --- MICRELEC

TEST_F(FileComandiRegistratore, MicrelecLinesOfSmallSales) {
  Dialetto(DialettoMicrelec);
  {
    SCOPED_TRACE("quantity with three decimals, price in cents");
    ImportiInCentesimiOk = true;
    // The quantity has three decimals, 2.000, and the price is in cents, 150. The payment follows
    // the same option here: 300, against 1.00 in the next block.
    ValoriScontrino v = Valori({Riga("MELE", 2, 1.5)});
    v.Pagamento[0] = QStringLiteral("3,00");
    EXPECT_EQ(ComponiScontrinoMicrelec(v),
              (QStringList{"3/S/-//2.000/150/1/4/", "7/1/1/MELE/", "5/1/300//1//"}));
    // The next block expects amounts such as 1.50 and 1.00, so the cents option must be off again
    // before it.
    ImportiInCentesimiOk = false;
  }
  {
    SCOPED_TRACE("returned row, free row, tax code, two payments");
    CodiciArticoloScontrinoOk = true;
    ARTC mele = Riga("MELE", 2, 1.5);
    // The slash separates the fields of a line, so the one inside the code is turned into a
    // hyphen: FR/01 is written FR-01.
    mele.REC.CodArt = QStringLiteral("FR/01");
    // The returned row, -2 x 0.5, gives only a descriptive line at its place; its 1.00 is deducted
    // by the SCONTO line after all rows. That leaves 3.00 - 1.00 = 2.00, paid as two payments of
    // 1.00. The tax code line comes between the discount and the payments.
    ValoriScontrino v = Valori({mele, Riga("PERE", -2, 0.5), Riga("SACCHETTO", 1, 0)});
    v.StampaCodiceFiscale = true;
    v.CodiceFiscale = QStringLiteral("RSSMRA80A01H501U");
    v.NumeroPagamenti = 2;
    v.Pagamento = {QStringLiteral("1,00"), QStringLiteral("1,00"), QString()};
    v.TipoPagamento = {0, 1, 0};
    v.TotalePagamenti = 2;
    EXPECT_EQ(ComponiScontrinoMicrelec(v),
              (QStringList{"3/S/FR-01//2.000/1.50/1/4/", "7/1/1/MELE/",
                           "7/1/1/-0,50*2.000 RESO PERE/", "7/1/1/- OMAGGIO -/",
                           "3/S///1.000//1/4/", "7/1/1/SACCHETTO/", "4/1.00/SCONTO//0/1/1/",
                           "I/RSSMRA80A01H501U/0/0", "5/1/1.00//1//", "5/5/1.00//1//"}));
  }
}

// The three questions of a return, answered: the reference line first, the minus sign gone from
// payment 1, one payment left.
TEST_F(FileComandiRegistratore, MicrelecReturnAnsweredWritesTheReferenceLine) {
  Dialetto(DialettoMicrelec);
  // One answer for each question, in order. In the reference line the date loses its slashes
  // (15122026), the number is split at the hyphen into 0054 and 0025, and the empty serial number
  // leaves its field empty.
  const QStringList risposte{"15/12/2026", "0054-0025", ""};
  QStringList etichette;
  int domanda = 0;
  // The handler runs each time the question window opens and the counter picks the answer. It must
  // be in place before the receipt is sent, and a fourth question would run past the end of the
  // list.
  porta().gestori[QStringLiteral("TFormLeggiStr")] = [&](QDialog& d) {
    auto& f = static_cast<TFormLeggiStr&>(d);
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Stai effettuando un Reso")));
    etichette << f.Label2->text();
    f.Edit1->setText(risposte[domanda++]);
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  ValoriScontrino v = Valori({Riga("MELE", 2, 1.5)});
  v.Reso = true;
  v.Totale = v.Pagamento[0] = QStringLiteral("-3,00");
  v.TotalePagamenti = -3;
  // A second payment is set on purpose: a return must drop it, leaving one payment line of 3.00
  // without its minus sign. The sale line also changes, from 3/S to 3/N.
  v.NumeroPagamenti = 2;
  v.Pagamento[1] = QStringLiteral("-1,00");
  ASSERT_TRUE(ScontrinoSuFile(v));
  EXPECT_EQ(domanda, 3);
  EXPECT_EQ(etichette,
            (QStringList{"Inserisci la data dello scontrino a cui si riferisce il reso:",
                         "Inserisci il numero dello scontrino a cui si riferisce il reso (es. "
                         "0054-0025):",
                         "Inserisci la Matricola del Registratore di Cassa che ha emesso lo "
                         "scontrino se diverso da questo altrimenti lasciare vuoto:"}));
  const QStringList attese{"-/15122026/0054/0025//", "3/N/-//2.000/1.50/1/4/", "7/1/1/MELE/",
                           "5/1/3.00//1//"};
  EXPECT_EQ(v.Istruzioni, attese);
  EXPECT_EQ(Leggi(QStringLiteral("SCONTRINO.TXT")), Righe(attese));
  EXPECT_EQ(v.NumeroPagamenti, 1);
}

// A cancelled question writes nothing and the receipt does not count as sent.
TEST_F(FileComandiRegistratore, MicrelecReturnCancelledWritesNothingAndIsNotSent) {
  Dialetto(DialettoMicrelec);
  // Each round cancels a different question, the first, second or third, after confirming those
  // before it.
  for (int annullata = 0; annullata < 3; ++annullata) {
    SCOPED_TRACE(annullata);
    int domanda = 0;
    porta().gestori[QStringLiteral("TFormLeggiStr")] = [&](QDialog& d) {
      auto& f = static_cast<TFormLeggiStr&>(d);
      f.Edit1->setText(QStringLiteral("15/12/2026"));
      test::Clicca(d,
                   domanda++ == annullata ? QStringLiteral("BitBtn2") : QStringLiteral("BitBtn1"));
    };
    ValoriScontrino v = Valori({Riga("MELE", 2, 1.5)});
    v.Reso = true;
    v.Totale = v.Pagamento[0] = QStringLiteral("-3,00");
    EXPECT_FALSE(ScontrinoSuFile(v));
    // Cancelling must stop the sequence at once: cancelling the second question (index 1) means
    // two windows were opened, not three.
    EXPECT_EQ(domanda, annullata + 1);
    EXPECT_TRUE(FileScambio().isEmpty());
    // Giving up is the person's own choice, not an error, so no message may appear either.
    EXPECT_TRUE(porta().testiMostrati().isEmpty());
  }
}

// --- Files

TEST_F(FileComandiRegistratore, FileNamesByDialect) {
  // A day below ten checks the zero padding, 20261205. The day also differs from the fixture's
  // clock, so the RCH name has to come from the time passed in.
  const QDateTime quando(QDate(2026, 12, 5), QTime(9, 5, 7, 123));
  EXPECT_EQ(NomeFileComandiRegistratore(DialettoWinEcrCom, quando), scambio_ + "/RegCas.txt");
  EXPECT_EQ(NomeFileComandiRegistratore(DialettoElaExecute, quando), scambio_ + "/Scontrino.txt");
  EXPECT_EQ(NomeFileComandiRegistratore(DialettoRch, quando),
            scambio_ + "/2026120509050712OmniCash.txt");
  EXPECT_EQ(NomeFileComandiRegistratore(DialettoMicrelec, quando), scambio_ + "/SCONTRINO.TXT");
  // On a network the station number goes into the name so that stations do not share one file;
  // station 0 adds nothing. The number is formatted with the thousands separator, so 1234 gives
  // Scontrino1.234.txt.
  ModoRete = true;
  SeparatoreMigliaia = 0;  // "." between thousands
  for (const auto& [postazione, nome] : std::initializer_list<std::pair<int, const char*>>{
           {0, "/Scontrino.txt"}, {3, "/Scontrino3.txt"}, {1234, "/Scontrino1.234.txt"}}) {
    NumPostazione = postazione;
    EXPECT_EQ(NomeFileComandiRegistratore(DialettoElaExecute, quando).toStdString(),
              (scambio_ + nome).toStdString());
  }
}

// Two RCH files named in the same hundredth of a second: the second takes the next hundredth
// and the first stays as it was, to be read by the connection program.
TEST_F(FileComandiRegistratore, RchFilesInOneHundredthNeverReplaceEachOther) {
  const QDateTime quando(QDate(2026, 12, 15), QTime(9, 5, 7, 123));
  // Asking for a free name does not reserve it: nothing is created, so the first write below still
  // gets the same name, ending in 12. With the clock stopped, the second write finds that file
  // there and moves on to 13.
  EXPECT_EQ(NomeFileRchLibero(quando), scambio_ + "/2026121509050712OmniCash.txt");
  ASSERT_TRUE(ScriviFileRch({QStringLiteral("=C3")}));
  ASSERT_TRUE(ScriviFileRch({QStringLiteral("=C1")}));
  EXPECT_EQ(FileScambio(),
            (QStringList{"2026121509050712OmniCash.txt", "2026121509050713OmniCash.txt"}));
  EXPECT_EQ(Leggi(QStringLiteral("2026121509050712OmniCash.txt")), QByteArray("=C3\r\n"));
  EXPECT_EQ(Leggi(QStringLiteral("2026121509050713OmniCash.txt")), QByteArray("=C1\r\n"));
}

// The receipt file replaces the previous one whole, CR LF after every line, and is what the
// window's memo shows.
TEST_F(FileComandiRegistratore, ReceiptFileIsWrittenWholeReplacingThePreviousOne) {
  Dialetto(DialettoWinEcrCom);
  {
    QFile vecchio(scambio_ + "/RegCas.txt");
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    // The old content is much longer than the new receipt, so a write that did not replace the
    // whole file would leave trailing x characters.
    vecchio.write(QByteArray(500, 'x'));
  }
  ValoriScontrino v = Valori({Riga("MELE", 2, 1.5)});
  ASSERT_TRUE(ScontrinoSuFile(v));
  EXPECT_EQ(Leggi(QStringLiteral("RegCas.txt")),
            QByteArray("CLEAR\r\nCHIAVE REG\r\nVEND REP=1,PREZZO=1.5,DES='MELE',QTY=2\r\n"
                       "CHIUS T=1\r\n"));
  EXPECT_EQ(v.Istruzioni.size(), 4);
  EXPECT_EQ(FileScambio(), QStringList{"RegCas.txt"});
}

// A folder that is missing or refuses the write (no permission, full disk): the person is told
// which file, the receipt is not sent, the old file stays.
TEST_F(FileComandiRegistratore, UnwritableFolderIsReportedAndNotSent) {
  Dialetto(DialettoWinEcrCom);
  {
    QFile vecchio(scambio_ + "/RegCas.txt");
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio\r\n");
  }
  // Each error is shown, however close to the one before.
  int secondi = 0;
  // The message clock moves on 10 seconds at each reading, so the two rounds never show their
  // errors at the same moment.
  ImpostaOrologioMessaggi(
      [&secondi] { return QDateTime(QDate(2026, 12, 15), QTime(9, 0)).addSecs(10 * ++secondi); });
  for (const int errore : {EACCES, ENOSPC}) {
    SCOPED_TRACE(errore);
    // A non-zero result makes the operation fail with that error code, and 0 lets it go ahead.
    // Only paths in the exchange folder are hit, so other file access in the program still works.
    platform::ImpostaOsservatoreIO([this, errore](platform::OperazioneIO, const QString& p) {
      return p.startsWith(scambio_) ? errore : 0;
    });
    ValoriScontrino v = Valori({Riga("MELE", 2, 1.5)});
    EXPECT_FALSE(ScontrinoSuFile(v));
    // The simulated error is lifted at once so that it does not reach the later checks, above all
    // the missing folder at the end, which must fail by itself.
    platform::ImpostaOsservatoreIO({});
    ASSERT_EQ(porta().testiMostrati().size(), 1);
    EXPECT_TRUE(porta().testiMostrati().last().contains(scambio_ + "/RegCas.txt"));
    EXPECT_EQ(Leggi(QStringLiteral("RegCas.txt")), QByteArray("vecchio\r\n"));
    // Each round expects exactly one message, so those of the previous round are cleared.
    porta().messaggi.clear();
  }
  // This folder is never created and no error is simulated, so the failure comes from the missing
  // folder alone. The message must name the path in the new folder.
  CartellaStampanteFiscale = Percorso(QStringLiteral("Manca"));
  ValoriScontrino v = Valori({Riga("MELE", 2, 1.5)});
  EXPECT_FALSE(ScontrinoSuFile(v));
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_TRUE(porta().testiMostrati().last().contains(CartellaStampanteFiscale + "/RegCas.txt"));
}

// --- Courtesy receipt

// WinEcrCom: the company heading, the rows' texts unchanged (accented letters and the euro sign
// reach the file as Windows-1252 bytes), the message split at "<i>" and the sale's file name.
TEST_F(FileComandiRegistratore, CourtesyReceiptWinEcrComFileBytes) {
  Dialetto(DialettoWinEcrCom);
  // The empty middle line of the heading is skipped and prints no blank row.
  RigheIntestazioneDitta = {QStringLiteral("Bottega Rossi"), QString(),
                            QStringLiteral("Via Roma 1")};
  ParametriEditor.MessaggioScCortesia = QString::fromUtf8("Grazie<i>Buono € 5");
  ValoriScontrino v = Valori({Riga("CAFFÈ", 1, 1.2), Riga("NOTA", 0, 0)});
  // The reference at the foot is the bare file name, without folder or extension: Vendite/VD_1.dat
  // gives "Rif. VD_1".
  v.NomeFileVendita = Percorso(QStringLiteral("Vendite/VD_1.dat"));
  porta().Rispondi(RispostaSi);
  QStringList inviate;
  ASSERT_TRUE(StampaScontrinoCortesia(v, &inviate));
  // In Windows-1252 È is the byte C8 and € is 80. In these literals the escape ends at the
  // following semicolon or space; a hexadecimal digit straight after it would be read as part of
  // the same escape.
  const QByteArray atteso =
      "OPNF\r\nPRNT,: Bottega Rossi;\r\nPRNT,: Via Roma 1;\r\nPRNT,: .;\r\n"
      "PRNT,: Scontrino Cortesia;\r\nPRNT,: .;\r\nPRNT,: CAFF\xC8;\r\nPRNT,: 1 KG;\r\n"
      "PRNT,: NOTA;\r\nPRNT,: .;\r\nPRNT,: . Grazie;\r\nPRNT,: . Buono \x80 5;\r\nPRNT,: .;\r\n"
      "PRNT,: Rif. VD_1;\r\nCLNF\r\n";
  EXPECT_EQ(Leggi(QStringLiteral("RegCas.txt")), atteso);
  EXPECT_EQ(inviate.size(), 15);
  // The order matters: first the question, which the answer prepared above accepts, then the
  // confirmation once the file has been sent.
  ASSERT_EQ(porta().messaggi.size(), 2);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Procedo con la stampa?")));
  EXPECT_TRUE(porta().messaggi[1].testo.contains(
      QStringLiteral("Lo Scontrino Cortesia è stato inviato in stampa")));
}

TEST_F(FileComandiRegistratore, CourtesyReceiptRefusedWritesNothing) {
  Dialetto(DialettoMicrelec);
  porta().Rispondi(RispostaNo);
  EXPECT_FALSE(StampaScontrinoCortesia(Valori({Riga("MELE", 2, 1.5)})));
  EXPECT_TRUE(FileScambio().isEmpty());
}

// The other dialects' lines: a zero-quantity row prints only its text.
TEST_F(FileComandiRegistratore, CourtesyReceiptLinesByDialect) {
  // The same sale goes through three dialects, with no heading or message set, so the lines run
  // from the title to the rows and then to the reference. The separator is an asterisk for ELA and
  // RCH and a dot for MICRELEC.
  const ValoriScontrino v = [] {
    ValoriScontrino v = Valori({Riga("MELE", 2, 1.5), Riga("NOTA", 0, 0)});
    v.NomeFileVendita = QStringLiteral("VD_1.dat");
    return v;
  }();
  Dialetto(DialettoElaExecute);
  EXPECT_EQ(ComponiScontrinoCortesia(v, DialettoElaExecute),
            (QStringList{"1320 ; 2", "112 ; * ; 0 ; ; 1", "112 ; * Scontrino Cortesia * ; 0 ; ; 1",
                         "112 ; * ; 0 ; ; 1", "112 ; MELE ; 0 ; ; 1", "112 ; 2 KG ; 0 ; ; 1",
                         "112 ; NOTA ; 0 ; ; 1", "112 ; * ; 0 ; ; 1", "112 ; * Rif. VD_1 ; 0 ; ; 1",
                         "1321"}));
  Dialetto(DialettoRch);
  EXPECT_EQ(ComponiScontrinoCortesia(v, DialettoRch),
            (QStringList{"=o", "=\"/(*)", "=\"/(* Scontrino Cortesia *)", "=\"/(*)", "=\"/(MELE)",
                         "=\"/(2 KG)", "=\"/(NOTA)", "=\"/(*)", "=\"/(* Rif. VD_1)", "=c"}));
  Dialetto(DialettoMicrelec);
  EXPECT_EQ(ComponiScontrinoCortesia(v, DialettoMicrelec),
            (QStringList{"7/1/1/./", "7/1/1/Scontrino Cortesia/", "7/1/1/./", "7/1/1/MELE/",
                         "7/1/1/2 KG/", "7/1/1/NOTA/", "7/1/1/./", "7/1/1/Rif. VD_1/", "m/"}));
}

// --- RCH closing

TEST_F(FileComandiRegistratore, RchDailyClosingAskedThenWritten) {
  // The closing asks before it acts. A refusal must leave the folder empty, which also guarantees
  // that the single file found later comes from the second, accepted call.
  porta().Rispondi(RispostaNo);
  ChiusuraGiornalieraRch();
  EXPECT_TRUE(FileScambio().isEmpty());
  porta().Rispondi(RispostaSi);
  ChiusuraGiornalieraRch();
  EXPECT_EQ(FileScambio(), QStringList{"2026121509050712OmniCash.txt"});
  EXPECT_EQ(Leggi(QStringLiteral("2026121509050712OmniCash.txt")),
            QByteArray("=C3\r\n=C10\r\n=C1\r\n"));
  EXPECT_EQ(porta().testiMostrati().last(), QStringLiteral("Chiusura Effettuata"));
}

}  // namespace
}  // namespace qo
