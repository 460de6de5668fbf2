// The RiBa window's routines (receipts laid out from a header, merging, sorting, profile and
// descriptors) and the window itself, opened on an invoice saved through the store as the
// summary opens it, worked as a person would up to the bank file and the history line.
#include "receivables/riba_window.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store_test_support.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "receivables/riba_receipts.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Exercises the receipts chain at two levels. The first fixture feeds a header and a customer
// built in memory to the layout routine, then checks the cells, the merge, the totals and the
// messages; the second saves an invoice first and drives the window opened on it. The header
// builder serves both levels, so both work on the same due-date text and the same document date.
// In the window tests a handler is registered under the window's name before the opening call and
// does the user's work during it; the files left on disk are read after the call returns.
Rec_TestFatt2v Testata(int numero, const char* scadenze, bool notaCredito = false) {
  Rec_TestFatt2v t;
  t.NumDoc = numero;
  t.NUM_FATT = numero;
  t.ALFN_FATT2 = QString::number(numero);
  t.NomeDoc = QStringLiteral("Fattura");
  t.DGG = 15;
  t.DMM = 6;
  t.DAA = 2024;
  // Both tax codes are filled so that a test can tell which one is used: the receipt takes this
  // one while it is present and the fiscal code once it is cleared.
  t.PartitaIva = QStringLiteral("01234567890");
  t.CodiceFisc = QStringLiteral("RSSMRA80A01H501U");
  t.NotaCreditoOk = notaCredito;
  // The schedule is a count followed by date and amount pairs, all split by bars:
  // "2|31/07/2024|600,00|31/08/2024|634,57" stands for two receipts. The count must agree with the
  // pairs that follow.
  t.sScadDoc = QString::fromLatin1(scadenze);
  return t;
}

// Builds a customer as the registry would hand it over, with fields addressed by number. The
// expected cells depend on these positions: 1 and 2 are joined into the debtor, 4 and 5 into the
// town with its province, 8 gives the customer code and 34 the ABI.
ClienteRiBa Cliente(const char* nome) {
  ClienteRiBa c;
  c.Trovato = true;
  c.Campi[1] = QString::fromUtf8(nome);
  c.Campi[2] = QStringLiteral("di Mario");
  c.Campi[3] = QStringLiteral("Via Roma 1");
  c.Campi[4] = QStringLiteral("Sassari");
  c.Campi[5] = QStringLiteral("SS");
  c.Campi[6] = QStringLiteral("07100");
  c.Campi[8] = QStringLiteral("C001");
  c.Campi[33] = QStringLiteral("Banca di Prova");
  c.Campi[34] = QStringLiteral("03069");
  c.Campi[35] = QStringLiteral("09606");
  return c;
}

// Fixture for the routines that need no stored document. The amount format is set after the base
// set-up, so it is the value in force when the test body runs.
class RiceveuteRiBa : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    CodFormatoImporti = 12;
  }
};

TEST_F(RiceveuteRiBa, UnaRicevutaPerScadenzaComeLaTabellaDice) {
  TabelleRiBa t = TabelleRiBaVuote(0);
  // The summary starts with one empty row in the heading's place, so receipt n sits at index n
  // here as it does in the table.
  QList<QStringList> riepilogo{QStringList()};
  // The layout routine advances this counter, and the same variable goes into each call so that
  // the next document continues below the previous one.
  int riga = 0;
  RiempiRicevuteDocumento(t, riepilogo, riga, Testata(12, "2|31/07/2024|600,00|31/08/2024|634,57"),
                          Cliente("Banca Rossi"));
  EXPECT_EQ(riga, 2);
  EXPECT_EQ(t.Cella(ColDataPagRiBa, 1), QStringLiteral("31/07/2024"));
  // The table holds cents without a separator, 600,00 becoming 60000, while the summary keeps the
  // amount as readable text with its comma.
  EXPECT_EQ(t.Cella(ColImportoRiBa, 1), QStringLiteral("60000"));
  EXPECT_EQ(t.Cella(ColImportoRiBa, 2), QStringLiteral("63457"));  // 634,57 x 100, not 63456
  EXPECT_EQ(t.Cella(ColRiferimentiRiBa, 1), QStringLiteral("Fattura N.12 del 15/06/2024"));
  EXPECT_EQ(t.Cella(ColCodiceClienteRiBa, 1), QStringLiteral("C001"));
  EXPECT_EQ(t.Cella(ColDebitoreRiBa, 1), QStringLiteral("Banca Rossi di Mario"));
  EXPECT_EQ(t.Cella(ColCodFiscaleRiBa, 1), QStringLiteral("01234567890"));
  EXPECT_EQ(t.Cella(ColComuneRiBa, 1), QStringLiteral("Sassari SS"));
  EXPECT_EQ(t.Cella(ColAbiRiBa, 1), QStringLiteral("03069"));
  EXPECT_EQ(t.Cella(ColFlagBancaRiBa, 1), QStringLiteral("B"));
  // The receipt number is made of the document number 12, the year's two digits 24 and the
  // receipt's position 01; the second due date ends in 02.
  EXPECT_EQ(t.Cella(ColNumRicevutaRiBa, 1), QStringLiteral("122401"));
  EXPECT_EQ(t.Cella(ColNumRicevutaRiBa, 2), QStringLiteral("122402"));
  EXPECT_EQ(riepilogo.at(2).value(2), QStringLiteral("634,57"));
  EXPECT_EQ(riepilogo.at(2).value(13), QStringLiteral("12"));

  // "Bancario srl" is not a bank; a credit note has negative cents (the file refuses them);
  // without the VAT number the fiscal code; an amount of zero leaves no receipt and is said.
  Rec_TestFatt2v nota = Testata(13, "2|31/07/2024|100,00|31/08/2024|0,00", true);
  nota.PartitaIva.clear();
  // The counter stands at 2, so the first due date fills row 3, and row 4 stays empty because the
  // second amount is zero.
  RiempiRicevuteDocumento(t, riepilogo, riga, nota, Cliente("Bancario srl"));
  // Both customers have the same bank in field 33, so the flag follows the debtor's name: "Banca
  // Rossi" gives B, "Bancario srl" a blank.
  EXPECT_EQ(t.Cella(ColFlagBancaRiBa, 3), QStringLiteral(" "));
  EXPECT_EQ(t.Cella(ColImportoRiBa, 3), QStringLiteral("-10000"));
  EXPECT_EQ(riepilogo.at(3).value(2), QStringLiteral("-100,00"));
  EXPECT_EQ(t.Cella(ColCodFiscaleRiBa, 3), QStringLiteral("RSSMRA80A01H501U"));
  EXPECT_EQ(t.Cella(ColImportoRiBa, 4), QString());
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().testiMostrati().first().contains(
      QStringLiteral("31/08/2024 di Fattura N.13 del 15/06/2024 ha importo zero")));
  // Two receipts from document 12 and the negative one from 13 make three; the zero due date is
  // not counted.
  EXPECT_EQ(CalcolaTotaleRiBa(t).Numero, 3);
}

TEST_F(RiceveuteRiBa, AccorpaSommaLeScadenzeUgualiETieneLaBancaDellaPrima) {
  TabelleRiBa t = TabelleRiBaVuote(0);
  QList<QStringList> riepilogo{QStringList()};
  int riga = 0;
  RiempiRicevuteDocumento(t, riepilogo, riga, Testata(1, "1|31/07/2024|100,00"), Cliente("Alfa"));
  RiempiRicevuteDocumento(t, riepilogo, riga, Testata(2, "1|31/08/2024|10,00"), Cliente("Alfa"));
  ClienteRiBa altraBanca = Cliente("Alfa");
  // Documents 1 and 3 share debtor and due date but now differ in ABI. This shows that a different
  // bank does not stop the merge, and which bank survives it.
  altraBanca.Campi[34] = QStringLiteral("01005");
  RiempiRicevuteDocumento(t, riepilogo, riga, Testata(3, "1|31/07/2024|23,45"), altraBanca);
  // The merge works in place on the table. Row 3 is folded into row 1, while row 2 stays apart
  // because its due date is a month later.
  AccorpaRiBa(t);
  // 10000 + 2345 cents; the references of the two documents are joined in the same order.
  EXPECT_EQ(t.Cella(ColImportoRiBa, 1), QStringLiteral("12345"));
  EXPECT_EQ(t.Cella(ColRiferimentiRiBa, 1),
            QStringLiteral("Fattura N.1 del 15/06/2024 Fattura N.3 del 15/06/2024"));
  EXPECT_EQ(t.Cella(ColAbiRiBa, 1), QStringLiteral("03069"));
  EXPECT_EQ(t.Cella(ColImportoRiBa, 3), QString());
  EXPECT_EQ(t.Cella(ColDebitoreRiBa, 3), QString());
  EXPECT_EQ(t.Cella(ColProgrRiBa, 2), QStringLiteral("2"));
  // Merging must not change the grand total: 100,00 + 10,00 + 23,45 is 13345 cents before and
  // after, so the absorbed row is not counted twice.
  EXPECT_EQ(CalcolaTotaleRiBa(t).Totale, 12345 + 1000);
}

TEST(RiepilogoRiBa, OrdinatoPerDataEPoiDebitoreColNumeroFermo) {
  // Row 0 is the heading and the last row is empty; sorting must leave both where they are.
  QList<QStringList> r = {
      {"N°"},
      {"1", "31/08/2024", "1", "F1", "Zeta"},
      {"2", "31/07/2024", "2", "F2", "Beta"},
      {"3", "31/08/2024", "3", "F3", "Alfa"},
      {"4", "31/07/2024", "4", "F4", "Beta"},
      {},
  };
  OrdinaRiepilogoRiBa(r);
  QStringList ordine;
  for (int i = 1; i <= 4; ++i) ordine << r.at(i).value(0) + u':' + r.at(i).value(3);
  // F2 and F4 tie on date and debtor and keep their earlier order. Alfa precedes Zeta on the later
  // date, and the first column still reads 1 to 4 because it does not move with its row.
  EXPECT_EQ(ordine, QStringList({"1:F2", "2:F4", "3:F3", "4:F1"}));
}

TEST(ListaRiBa, VociSeparateDaTrattino) {
  // The leading dash produces no empty entry. Each entry is number/year/series: "13" alone leaves
  // the year at 0, and "7/2023" has no series.
  const auto l = LeggiListaDocumentiRiBa(QStringLiteral("-12/2024/A-13-7/2023"));
  ASSERT_EQ(l.size(), 3);
  EXPECT_EQ(l[0].Numero, 12);
  EXPECT_EQ(l[0].Anno, 2024);
  EXPECT_EQ(l[0].Serie, QStringLiteral("A"));
  EXPECT_EQ(l[1].Numero, 13);
  EXPECT_EQ(l[1].Anno, 0);
  EXPECT_EQ(l[2].Anno, 2023);
}

TEST(StoricoRiBa, RigaDelloStorico) {
  // The first argument chooses between the file's wording and the printed summary's; the document
  // list is inserted as given.
  EXPECT_EQ(
      RigaStoricoRiBa(true, QStringLiteral("12/2024/A"), u'A'),
      QStringLiteral("Creato il file delle Ri.Ba. per i documenti (12/2024/A) bollettario A"));
  EXPECT_EQ(RigaStoricoRiBa(false, QStringLiteral("3"), u'B'),
            QStringLiteral("Stampato il riepilogo delle Ri.Ba. per i documenti (3) bollettario B"));
}

TEST_F(RiceveuteRiBa, ProfiloScrittoRigaPerRigaERiletto) {
  ProfiloBancaRiBa p;
  p.InsOre = true;
  p.NomeSupporto = QStringLiteral("Creato alle 10:11:12");
  p.NomeFile = QStringLiteral("/tmp/banca.txt");
  p.NoNumerici = true;
  // The trailing space and tab are there to be trimmed: the file and the profile read back hold
  // "A1B2C" and "05428".
  p.Valori = {QStringLiteral("A1B2C "), QStringLiteral("05428\t")};
  // Folder and extension are dropped from the name given, and the profile goes to the system
  // folder as RiBaCost.drb. That is why the bare name finds it again below.
  ASSERT_TRUE(SalvaProfiloBanca(QStringLiteral("cartella/RiBaCost.xyz"), p));
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(DirSys + QStringLiteral("/RiBaCost.drb"), righe));
  ASSERT_EQ(righe.size(), 39);
  EXPECT_EQ(righe.at(0), QStringLiteral("Vers-06-05"));
  EXPECT_EQ(righe.at(1), QString());  // "Ins. ore": no support name kept
  EXPECT_EQ(righe.at(2), QStringLiteral("/tmp/banca.txt"));
  EXPECT_EQ(righe.mid(3, 3), QStringList({"", "1", ""}));
  EXPECT_EQ(righe.at(36), QStringLiteral("#{@]"));
  EXPECT_EQ(righe.at(37), QStringLiteral("A1B2C"));
  EXPECT_EQ(righe.at(38), QStringLiteral("05428"));
  ProfiloBancaRiBa letto;
  ASSERT_TRUE(LeggiProfiloBanca(QStringLiteral("RiBaCost"), letto));
  EXPECT_TRUE(letto.InsOre);
  EXPECT_TRUE(letto.NoNumerici);
  EXPECT_FALSE(letto.NoObbligatori);
  EXPECT_EQ(letto.Valori, QStringList({"A1B2C", "05428"}));
  EXPECT_FALSE(LeggiProfiloBanca(QStringLiteral("Manca"), letto));
}

TEST_F(RiceveuteRiBa, DescrittoriEControlliDellaCella) {
  const QString f = DirSys + QStringLiteral("/RiBaDati.txt");
  // One cell per line after the title, the row count 2 and the column count 7. The 14 cells that
  // follow are a heading row and one descriptor, each beginning with an empty cell.
  ASSERT_TRUE(platform::SalvaRigheTesto(
      f, {"descrittori", "2", "7", "", "Rec", "Lung", "O/F", "N/A", "Nome", "Descrizione", "", "IB",
          "5", "obbligatorio", "Numerico", "Ricevente", "ABI della banca"}));
  DescrittoriRiBa d;
  ASSERT_TRUE(CaricaDescrittoriRiBa(d, f));
  const DescrittoreVoceRiBa v = DescrittoreVoce(d, 1);
  EXPECT_EQ(v.Nome, QStringLiteral("Ricevente"));
  EXPECT_TRUE(v.Obbligatorio);
  EXPECT_TRUE(v.Numerico);
  EXPECT_EQ(v.Lunghezza, 5);
  // Six characters against a length of 5: the value is cut to "0542X", yet both errors quote the
  // text as it was typed.
  auto e = ControllaCellaRiBa(QStringLiteral("0542X8"), v, true, false, false);
  EXPECT_EQ(e.Valore, QStringLiteral("0542X"));
  EXPECT_EQ(e.Errori, QStringList({"Lunghezza errata [0542X8]", "Numero \"0542X8\" errato"}));
  EXPECT_EQ(ControllaCellaRiBa(QString(), v, true, false, false).Errori,
            QStringList{QStringLiteral("Dato Obbligatorio")});
  // With the second flag set, an empty cell in a mandatory field is no longer reported.
  EXPECT_TRUE(ControllaCellaRiBa(QString(), v, true, true, false).Errori.isEmpty());

  // "x2" is not a number, so loading fails. The table filled by the earlier load must end up empty
  // rather than keep old descriptors.
  ASSERT_TRUE(platform::SalvaRigheTesto(f, {"descrittori", "x2", "7"}));
  EXPECT_FALSE(CaricaDescrittoriRiBa(d, f));
  EXPECT_TRUE(d.isEmpty());
  // One message in all: the cell errors above are returned to the caller, not shown.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().testiMostrati().first().contains(
      QStringLiteral("Dati numerici errati RiBaDati.txt")));
}

// --- The window on a stored invoice.

class FinestraRiBa : public test::ArchivioDocTest {
 protected:
  void SetUp() override {
    ArchivioDocTest::SetUp();
    CodFormatoImporti = 12;
    SeparatoreMigliaia = 0;
    Documento doc = test::DocArchivio();
    // The empty archive has to exist before the invoice can be written into it.
    CreaArchivioVuoto(doc);
    doc.Numero = 1;
    doc.Chiave = ChiaveDocAzzerata();
    doc.Chiave.REC.NOMECLIFATT = -1;
    doc.Testata = TestataDocNuova();
    doc.Testata.REC = Testata(1, "2|31/07/2024|600,00|31/08/2024|634,56");
    // The assignment above replaces the whole record, so this field and the name below must be set
    // after it. The -1 matches the one in the key.
    doc.Testata.REC.NOMECLIFATT = -1;
    doc.Testata.REC.DestFattNom1 = QStringLiteral("Beta Gamma Spa");
    ASSERT_TRUE(ScriviDocumento(doc, true, false));
  }
};

TEST_F(FinestraRiBa, DallaFatturaAlFilePerLaBancaEAlloStorico) {
  const QString file = DirProgramma + QStringLiteral("/banca/distinta");
  ASSERT_TRUE(QDir().mkpath(DirProgramma + QStringLiteral("/banca")));
  // The handler's checks would be skipped in silence if the window never opened; this flag turns
  // that into a failure.
  bool aperta = false;
  porta().gestori[QStringLiteral("TFormRiba")] = [&](QDialog& finestra) {
    aperta = true;
    auto& f = static_cast<TFormRiba&>(finestra);
    EXPECT_EQ(test::DifettiAdattamento(f), QStringList());
    // Two receipts from the two due dates, totalled.
    EXPECT_EQ(f.StringGrid_Dett->Cella(ColImportoRiBa, 1), QStringLiteral("60000"));
    EXPECT_EQ(f.StringGrid_Dett->Cella(ColImportoRiBa, 2), QStringLiteral("63456"));
    EXPECT_EQ(f.Label_Tot->text(), QStringLiteral("Totale 1.234,56   su 2 RiBa"));
    EXPECT_EQ(f.StringGrid1_st->Cella(3, 1), QStringLiteral("Fattura N.1 del 15/06/2024"));
    // isVisibleTo tells whether the button would show if the form were shown, so the check does
    // not need a window on the screen.
    EXPECT_FALSE(f.BitBtn_Crea->isVisibleTo(&f));  // no file name yet
    // The creditor's bank data.
    const char* dati[] = {"A1B2C",
                          "05428",
                          "",
                          "",
                          "05428",
                          "11101",
                          "123456",
                          "A1B2C",
                          "01234567890",
                          "SOCIETA' ALPHA SRL",
                          "",
                          "",
                          "",
                          "SOCIETA' ALPHA SRL"};
    // Grid rows count from 1 and the array from 0, hence r - 1. The blank strings keep the later
    // values on their own rows.
    for (int r = 1; r <= 14; ++r)
      f.StringGrid_Dati->ImpostaCella(1, r, QString::fromLatin1(dati[r - 1]));
    // The debtor's data the registry did not give, typed in the detail table.
    for (int r = 1; r <= 2; ++r) {
      f.StringGrid_Dett->ImpostaCella(ColDebitoreRiBa, r, QStringLiteral("BETA GAMMA SPA"));
      f.StringGrid_Dett->ImpostaCella(ColIndirizzoRiBa, r, QStringLiteral("VIA TORINO 38-B"));
      f.StringGrid_Dett->ImpostaCella(ColCapRiBa, r, QStringLiteral("00145"));
      f.StringGrid_Dett->ImpostaCella(ColComuneRiBa, r, QStringLiteral("ROMA RM"));
      f.StringGrid_Dett->ImpostaCella(ColIbanRiBa, r,
                                      QStringLiteral("IT60X0542811101000000123456"));
    }
    f.Edit_Nsupp->setText(QStringLiteral("DISTINTA0001"));
    test::Scrivi(f, QStringLiteral("Edit_NfxBanca"), file);
    f.PageControl1->setCurrentWidget(f.TabSheet_Dett);
    EXPECT_TRUE(f.BitBtn_Crea->isVisibleTo(&f));
    test::Clicca(f, QStringLiteral("BitBtn_Crea"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  ApriRicevuteBancarie(TipoDocFattura, QStringLiteral("-1/2024/A"));
  ASSERT_TRUE(aperta);
  // Comparing the whole list also proves that no warning came before the closing message.
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Creazione file per la Banca terminata")});
  QByteArray dati;
  ASSERT_TRUE(platform::LeggiFileIntero(file + QStringLiteral(".txt"), dati));
  // Seven records for each of the two receipts plus two for the whole file: 16 records of 122
  // bytes, 1952 in total.
  EXPECT_EQ(dati.size(), (2 * 7 + 2) * 122);
  // Record 15, counting from 0, is the last and begins at byte 1830. It holds the receipt count in
  // 7 digits and, right after it at 45 + 7 = 52, the total in 15 digits: 60000 + 63456 = 123456
  // cents.
  EXPECT_EQ(dati.mid(122 * 15 + 45, 7), QByteArray("0000002"));
  EXPECT_EQ(dati.mid(122 * 15 + 52, 15), QByteArray("000000000123456"));
  // The profile kept for the next time, the history line written.
  EXPECT_EQ(RibaNomeFileBanca, QStringLiteral("RiBaCost"));
  EXPECT_TRUE(RibaPaginaFile);
  ProfiloBancaRiBa profilo;
  ASSERT_TRUE(LeggiProfiloBanca(QStringLiteral("RiBaCost"), profilo));
  EXPECT_EQ(profilo.Valori.value(0), QStringLiteral("A1B2C"));
  // The profile keeps the name as typed, while the file on disk has ".txt" added.
  EXPECT_EQ(profilo.NomeFile, file);
  QByteArray storico;
  ASSERT_TRUE(platform::LeggiFileIntero(DirArchivi + QStringLiteral("/StRiBa.log"), storico));
  EXPECT_TRUE(
      storico.contains("Creato il file delle Ri.Ba. per i documenti (-1/2024/A) bollettario A"))
      << storico.toStdString();
}

TEST_F(FinestraRiBa, UnErroreNonLasciaNessunFile) {
  const QString file = DirProgramma + QStringLiteral("/distinta.txt");
  porta().gestori[QStringLiteral("TFormRiba")] = [&](QDialog& finestra) {
    auto& f = static_cast<TFormRiba&>(finestra);
    test::Scrivi(f, QStringLiteral("Edit_NfxBanca"), file);
    f.PageControl1->setCurrentWidget(f.TabSheet_Dett);
    // The file name is given but the bank data and the debtor's IBAN are not, so creation must
    // stop.
    test::Clicca(f, QStringLiteral("BitBtn_Crea"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  ApriRicevuteBancarie(TipoDocFattura, QStringLiteral("-1/2024/A"));
  // The refusal must leave nothing on disk, not even a partly written file.
  EXPECT_FALSE(QFile::exists(file));
  // Both receipts lack the IBAN, yet one message is shown, and it names the first receipt by
  // number and document.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().testiMostrati().first().contains(
      QStringLiteral("Ri.Ba. n. 1 (Fattura N.1 del 15/06/2024): mancano l'IBAN")))
      << porta().testiMostrati().first().toStdString();
  // No file, no history line.
  EXPECT_FALSE(QFile::exists(DirArchivi + QStringLiteral("/StRiBa.log")));
}

}  // namespace
}  // namespace qo
