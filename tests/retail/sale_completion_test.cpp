// The conclusion of retail sales on a small table of sales worked out by hand: two articles sold
// at VAT-inclusive prices, a customer with a loyalty card, the cash journal's accounts. Every
// expected figure comes from the rules of the sale (prices, VAT taken out, points by threshold
// and step, change taken once), never from the routines under test.

#include "retail/completion/sale_completion.h"

#include "cashjournal/journal_files.h"
#include "cashjournal/posting.h"
#include "cashjournal/registration_numbers.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_record_file.h"
#include "registry/standard_registries_fixture.h"
#include "retail/completion/loyalty_points.h"
#include "retail/completion/sale_files.h"
#include "retail/sale/work_files.h"
#include "retail/sale_window_support.h"
#include "support/file_helpers.h"
#include "support/kill_points.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/warehouse_journal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <vector>

namespace qo {
namespace {

// These numbers also appear where no constant is used: the account list written in SetUp, the
// texts such as "04  Vendite" in ConPrimaNota, and the three digits of card file names such as
// M0300006.24 for account 6. Renumbering an account means changing those as well.
constexpr int ContoCassa = 1;
constexpr int ContoIncPag = 2;
constexpr int ContoCarta = 3;
constexpr int ContoVendite = 4;
constexpr int ContoIva = 5;
constexpr int ContoTotale = 6;
constexpr int ContoPunti = 7;

const QString CodiceFiscaleRossi = QStringLiteral("RSSMRA80A01H501U");

// A registration as a card keeps it.
struct Voce {
  // The four fields are copied out of the shared ListaMovScheda, so a test can hold the cards of
  // several accounts at once while it goes on loading others.
  QString codice;
  QString descrizione;
  double importo;
  int numReg;
};

class ConclusioneVenditaTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    // The working date matches the date of VenditaRossi. Month and year decide which files the
    // helpers read: Scheda opens the March cards (M03, ending in .24) and Giornale the journal of
    // 2024.
    GiornoLavoro = 15;
    MeseLavoro = 3;
    AnnoLavoro = 2024;
    ASSERT_TRUE(QDir().mkpath(DirPrimaNota));
    QStringList conti;
    conti += RigheConto(QStringLiteral("C"), true, ContoCassa, 0, QStringLiteral("Cassa"));
    conti += RigheConto(QStringLiteral("C"), true, ContoIncPag, 0, QStringLiteral("Incassi"));
    conti += RigheConto(QStringLiteral("C"), true, ContoCarta, 0, QStringLiteral("Carta"));
    conti += RigheConto(QStringLiteral("C"), true, ContoVendite, 0, QStringLiteral("Vendite"));
    conti += RigheConto(QStringLiteral("C"), true, ContoIva, 0, QStringLiteral("IVA"));
    conti += RigheConto(QStringLiteral("C"), true, ContoTotale, 0, QStringLiteral("Totale"));
    conti += RigheConto(QStringLiteral("C"), true, ContoPunti, 0, QStringLiteral("Punti"));
    ASSERT_TRUE(platform::SalvaRigheTesto(PercorsoConti(), conti));
    // This account receives the counter-entry of each payment, so a sale paid in two ways leaves
    // two rows on it.
    ContoIncassiPagamenti = ContoIncPag;
    CodMovIncassi = QStringLiteral("EIF01");
    CodMovPagamenti = QStringLiteral("UPF01");
    ProgressivoFineRegistrazioneOk = false;

    PrezziIvaCompresaOk = true;
    CodFormatoImporti = 12;
    PuntiFedeltaOk = true;
    PuntiInteriOk = true;
    CodFormatoPunti = 0;
    // The first 10 of a sale earn 1 point and each further whole 10 earns another, after 0.05 is
    // added to the total. For 48.80 that is 48.85: 1 for the threshold, then 38.85 / 10 gives 3
    // whole steps, 4 points in all.
    SogliaImportoPunti = 10;
    SogliaPunti = 1;
    PassoImportoPunti = 10;
    PassoPunti = 1;
    BuonoValore1 = 10;
    BuonoPunti1 = 500;
    ContoTesseraPunti = ContoPunti;
    CodMovPuntiMaturati = QStringLiteral("EPM01");
    CodMovBuoniSconto = QStringLiteral("UBS01");

    // The defaults are set first and the payment accounts after them, because a later call could
    // overwrite the values this fixture relies on.
    ImpostaDefaultParametri(TipoEditorVendita);
    TipoParametriEditor = TipoEditorVendita;
    ParametriEditor.ContiTipiPagamentoOk = true;
    // The position is the payment type: 0 is cash and goes to Cassa, 1 is card and goes to Carta.
    // With ContiTipiPagamentoOk on, these accounts and the codes below replace the account and
    // code of the RigaPnPagamento row, so a card payment lands on Carta with EVK01 although that
    // row says Cassa and EV101.
    ParametriEditor.ContoTipoPagamento = {ContoCassa, ContoCarta, 0, 0, 0, 0};
    ParametriEditor.CodMovTipoPagamento = {QStringLiteral("EVC01"),
                                           QStringLiteral("EVK01"),
                                           QString(),
                                           QString(),
                                           QString(),
                                           QString()};

    // Field 22 is the opening stock, 10 VITE6 and 20 DADO6, from which each expected Giacenza is
    // counted. The archive is reloaded after the rows are added so that the code under test works
    // on them.
    Aggiungi(ArchivioArticoli, {{1, "VITE6"}, {3, "Vite M6"}, {22, "10"}});
    Aggiungi(ArchivioArticoli, {{1, "DADO6"}, {3, "Dado M6"}, {22, "20"}});
    Ricarica(ArchivioArticoli);
    // The points tests write and read the customer's balance through this field. If it were not
    // active they would fail in confusing ways, so the set-up stops here instead.
    ASSERT_GT(NumCampoAttivo(ArchivioClienti, CampoPuntiCliente), 0);
  }
  void TearDown() override {
    // The write hook is removed before the base class cleans up. A test that stops on a failed
    // ASSERT while the hook is installed would otherwise go on refusing writes during the clean-up
    // and in the tests that follow.
    platform::ImpostaPuntoDiScrittura({});
    RegistriStandardTest::TearDown();
  }

  // The balance is given as text, as the archive row takes it. PuntiRossi reads the last customer
  // record, so a test that adds another customer after this one would read the wrong balance.
  void ClienteRossi(const char* punti) {
    Aggiungi(ArchivioClienti, {{1, "Rossi"}, {2, "Mario"}, {10, "RSSMRA80A01H501U"}, {67, punti}});
    Ricarica(ArchivioClienti);
  }

  // The price is per piece and, with PrezziIvaCompresaOk on, includes the 22% VAT. The quantity is
  // positive for returns too: ResoOk on the sale reverses the direction, not the row.
  static void Riga(Vendita& v, const char* codice, double qta, double prezzo) {
    Rec_DettFatt2v r;
    r.CodArt = QString::fromLatin1(codice);
    r.DSCR = QStringLiteral("Descrizione ") + r.CodArt;
    r.QTA1 = qta;
    r.PRZ = prezzo;
    r.IVA3 = 22;
    v.righe.Accoda(r);
  }

  // Sale n. 7 of 15/03/2024 to Rossi Mario with his card: 3 VITE6 at 12.20 and 2 DADO6 at 6.10,
  // VAT 22% included: 48.80 in all, 40.00 taxable and 8.80 VAT.
  static Vendita VenditaRossi() {
    // The points here are only the text shown with the sale. The balance is worked out from the
    // customer's record: the voucher test gives the customer 520 while this text still says 480,
    // and expects 520 + 3 - 500 = 23.
    Vendita v;
    StatoVendita& s = v.stato;
    s.Riferimento = QStringLiteral("Rossi Mario");
    s.CodiceFiscale = CodiceFiscaleRossi;
    s.AggiornaPunti = true;
    s.Punti = QStringLiteral("480");
    s.Numero = 7;
    s.Data = QDate(2024, 3, 15);
    s.AggiornaQuantita = true;
    s.AggiornaPrezzi = true;
    Riga(v, "VITE6", 3, 12.20);
    Riga(v, "DADO6", 2, 6.10);
    return v;
  }
  static void ConPrimaNota(StatoVendita& s) {
    // The second value of each row is the account's zero-based place in the list of SetUp, so
    // account 4 has 3 and the cash account has 0. It must agree with the text beside it, because a
    // sale saved to file keeps the place.
    s.ContiPrimaNota = true;
    s.PrimaNota[RigaPnImponibile] = {true, 3, QStringLiteral("04  Vendite"),
                                     QStringLiteral("EIV01")};
    s.PrimaNota[RigaPnImposta] = {true, 4, QStringLiteral("05  IVA"), QStringLiteral("EIV02")};
    s.PrimaNota[RigaPnTotale] = {true, 5, QStringLiteral("06  Totale"), QStringLiteral("EIV03")};
    s.PrimaNota[RigaPnPagamento] = {true, 0, QStringLiteral("01  Cassa"), QStringLiteral("EV101")};
  }

  static double Giacenza(const char* codice) { return test::GiacenzaArticolo(codice); }
  static double PuntiRossi() {
    RecArchivio* a = ArchivioClienti;
    QString testo;
    // -999 stands for an archive that cannot be opened. No test expects it, so the failure shows
    // up as a wrong balance and is not mistaken for a customer with zero points.
    if (a->PE == nullptr || !ApriArchivio(a, false, true)) return -999;
    // The record is read by its number, the last one in the archive. The text is already in memory
    // when the archive is closed, so the field can be extracted afterwards.
    LeggiAnagrafica(a, a->PE->NUM_REC, testo);
    ChiudiArchivio(a);
    return ConvertiReale(LeggiCampoNumPulito(a, REC_254{testo}, CampoPuntiCliente), 17);
  }
  static std::vector<REC_PNOT2v> Giornale() {
    std::vector<REC_PNOT2v> righe;
    // A journal that cannot be opened gives the same empty result as one without rows, which is
    // what the tests want when nothing has been posted. Rows are read from 1 until a read fails,
    // and therefore come in posting order.
    if (!ApriPnotaMag(2024, true, false)) return righe;
    REC_PNOT2v r;
    for (int i = 1; LeggiRecPnotaMag(r, i); ++i) righe.push_back(r);
    ChiudiPnot(2024);
    return righe;
  }
  // The off-line pairs whose rows and state files are both in the folder.
  static int Coppie() {
    int n = 0;
    const QDir d(CartellaOffLine);
    // The state file (.Vd3) leads and the rows file (.Vd2) is looked up beside it. A state file
    // left alone is not counted, so tests about damaged pairs count the .Vd3 files separately.
    for (const QString& f : d.entryList({QStringLiteral("*.Vd3")}, QDir::Files))
      if (d.exists(QFileInfo(f).completeBaseName() + QStringLiteral(".Vd2"))) ++n;
    return n;
  }
  static std::vector<Voce> Scheda(int conto) {
    std::vector<Voce> voci;
    const QString percorso =
        DirPrimaNota + QStringLiteral("/M0300") + NumeroTreCifre(conto) + QStringLiteral(".24");
    // Zero or a negative result, for a card without movements or one that cannot be loaded,
    // becomes an empty list. Only March 2024 cards can be reached from here; the test with an
    // April sale builds its own path.
    if (CaricaScheda(percorso, true) <= 0) return voci;
    for (const RecMovPn& m : ListaMovScheda)
      voci.push_back({m.Codice, m.Descrizione, m.Importo, m.NumReg});
    return voci;
  }
};

// The number has at least two digits, so 7 becomes 07 and 123 stays whole. The user is added after
// it when set, and the station goes in front once network mode is on. The stock reference then
// takes V- for a sale and S- when ModoVendita is 0.
TEST(TestiVendita, SaleNumberAcrossStationsAndUsers) {
  StatoVendita s;
  s.Numero = 7;
  EXPECT_EQ(TestoNumeroVendita(s), QStringLiteral("07"));
  s.Numero = 123;
  EXPECT_EQ(TestoNumeroVendita(s), QStringLiteral("123"));
  s.Numero = 7;
  s.UtenteVendita = 5;
  EXPECT_EQ(TestoNumeroVendita(s), QStringLiteral("07/U05"));
  ModoRete = true;
  NumPostazioni = 3;
  NumPostazione = 2;
  EXPECT_EQ(TestoNumeroVendita(s), QStringLiteral("2/07/U05"));
  EXPECT_EQ(RiferimentoMagazzinoVendita(s), QStringLiteral("V-2/07/U05"));
  s.ModoVendita = 0;
  EXPECT_EQ(RiferimentoMagazzinoVendita(s), QStringLiteral("S-2/07/U05"));
}

// The same state is changed step by step, so each expectation depends on the flags set above it.
// Moving a block changes what the later ones see.
TEST(TestiVendita, ReferenceDescriptionAndPointsTexts) {
  PuntiFedeltaOk = true;
  PuntiInteriOk = true;
  CodFormatoPunti = 0;
  SogliaImportoPunti = 10;
  SogliaPunti = 1;
  PassoImportoPunti = 10;
  PassoPunti = 1;
  StatoVendita s;
  s.Numero = 7;
  s.Riferimento = QStringLiteral("Rossi Mario");
  s.CodiceFiscale = CodiceFiscaleRossi;
  s.Punti = QStringLiteral("480");
  s.TotaleVendita = 48.80;
  // Points do not apply without "Agg.Punti": no card code in R, no P.
  EXPECT_EQ(TestoRiferimentoVendita(s, QTime(10, 5, 9)), QStringLiteral("Rossi Mario"));
  EXPECT_EQ(TestoPuntiVendita(s), QString());
  s.AggiornaPunti = true;
  s.InserisciOrario = true;
  EXPECT_EQ(TestoRiferimentoVendita(s, QTime(10, 5, 9)),
            QStringLiteral("Rossi Mario RSSMRA80A01H501U [10:05:09]"));
  // An off-line sale posted on the on-line station carries the time it was written at.
  ModoOffLine = 2;
  // The time is a fraction of a day: 0.75 of 24 hours is 18:00:00. It must win over the 10:05:09
  // passed in, which is the moment of posting and not of the sale.
  s.OraVenditaOffLine = 0.75;  // 18:00:00
  EXPECT_EQ(TestoRiferimentoVendita(s, QTime(10, 5, 9)),
            QStringLiteral("Rossi Mario RSSMRA80A01H501U [18:00:00]"));
  s.InserisciOrario = false;
  // An empty time is enough here because InserisciOrario is off. The result feeds the description
  // below, which is the short stock reference until ContiPrimaNota is on and then the full text.
  // That text ends with a space, so that endings such as (Imp) can be appended directly.
  const QString r = TestoRiferimentoVendita(s, QTime());
  EXPECT_EQ(DescrizionePrimaNotaVendita(s, r), QStringLiteral("V-07"));
  s.ContiPrimaNota = true;
  EXPECT_EQ(DescrizionePrimaNotaVendita(s, r),
            QStringLiteral("Vendita n.07 Rossi Mario RSSMRA80A01H501U "));
  // 48.80 + 0.05: the threshold's point and three whole steps of 10 above 10.
  EXPECT_EQ(TestoPuntiVendita(s), QStringLiteral(" (Punti da aggiungere 4) -> Punti : 480"));
  s.BuonoScelto = 1;
  s.TestoBuonoScelto = QStringLiteral(" usa Buono da € 10,00 x 500 Punti ");
  EXPECT_EQ(TestoEtichettaPunti(s),
            QStringLiteral("Punti : 480 -  usa Buono da € 10,00 x 500 Punti "));
  // A return gives back the points the same amount would earn. The total of 48.80 stays positive
  // here and ResoOk alone turns 4 into -4.
  s.ResoOk = true;
  EXPECT_DOUBLE_EQ(PuntiGuadagnatiVendita(s), -4);
}

TEST(PagamentiVendita, ChangeIsTakenOnceFromTheFirstLargeEnoughCashPayment) {
  ImpostaDefaultParametri(TipoEditorVendita);
  // With accounts by payment type switched off, card and cash both keep the account and code of
  // the RigaPnPagamento row. The expectations can then look only at how amounts and change are
  // split.
  ParametriEditor.ContiTipiPagamentoOk = false;
  struct Caso {
    const char* nome;
    // The number of payments limits how many of the three slots count. In the types 0 is cash and
    // 1 is card.
    int numero;
    int tipi[3];
    double importi[3];
    double resto;
    int tipoPagamento;  // ComboBox_Pag
    std::vector<std::pair<QString, double>> attese;
  };
  const QString d = QStringLiteral("Vendita n.07 X ");
  // In the first case no amount was entered, so the whole total of 100 is recorded with the type
  // of IndicePagamento, card, and not the cash type of slot one. In the second the change of 10
  // turns 80 cash into 70. In the third 5 cash cannot cover 10, so the change gets a row of its
  // own at -10. In the last, 5 is too small for 15 and is skipped, 50 becomes 35, and the card is
  // untouched.
  const std::vector<Caso> casi = {
      {"importo mai inserito",
       1,
       {0, 0, 0},
       {0, 0, 0},
       0,
       1,
       {{d + QStringLiteral("(Inc)-Carta"), 100}}},
      {"carta e contanti con resto",
       2,
       {1, 0, 0},
       {30, 80, 0},
       10,
       0,
       {{d + QStringLiteral("(Inc)-Carta"), 30}, {d + QStringLiteral("(Inc)-Contanti"), 70}}},
      {"contanti insufficienti per il resto",
       1,
       {0, 0, 0},
       {5, 0, 0},
       10,
       0,
       {{d + QStringLiteral("(Inc)-Contanti"), 5}, {d + QStringLiteral("(Inc)-Contanti"), -10}}},
      {"resto dal primo contante capiente",
       3,
       {0, 0, 1},
       {5, 50, 60},
       15,
       0,
       {{d + QStringLiteral("(Inc)-Contanti"), 5},
        {d + QStringLiteral("(Inc)-Contanti"), 35},
        {d + QStringLiteral("(Inc)-Carta"), 60}}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    StatoVendita s;
    s.TotaleVendita = 100;
    s.NumeroPagamenti = c.numero;
    s.TipoPagamento1 = c.tipi[0];
    s.TipoPagamento2 = c.tipi[1];
    s.TipoPagamento3 = c.tipi[2];
    s.ImportoPagamento1 = c.importi[0];
    s.ImportoPagamento2 = c.importi[1];
    s.ImportoPagamento3 = c.importi[2];
    s.RestoPagamento = c.resto;
    s.IndicePagamento = c.tipoPagamento;
    s.PrimaNota[RigaPnPagamento] = {true, 0, QStringLiteral("01  Cassa"), QStringLiteral("EV101")};
    const RegistrazioniVendita r = PagamentiVendita(s, d);
    // The sizes must agree before the loop indexes both lists; an EXPECT here would let it read
    // past the end of the expected rows.
    ASSERT_EQ(r.size(), c.attese.size());
    for (std::size_t i = 0; i < r.size(); ++i) {
      EXPECT_EQ(r[i].descrizione, c.attese[i].first) << i;
      EXPECT_DOUBLE_EQ(r[i].importo, c.attese[i].second) << i;
      EXPECT_EQ(r[i].testoConto, QStringLiteral("01  Cassa")) << i;
      EXPECT_EQ(r[i].codice, QStringLiteral("EV101")) << i;
      EXPECT_TRUE(r[i].contropartita);
    }
  }
}

// The whole path of one sale: stock and journal first, then the cards of the accounts, the
// customer's balance, the reset sale and the log. The six registrations take numbers 1000 to 1005
// in the order taxable, VAT, total, card, cash, points. The counter-entries take no number of
// their own in that range.
TEST_F(ConclusioneVenditaTest, ConcludedSaleUnloadsPostsAndEarnsPoints) {
  ClienteRossi("480");
  Vendita v = VenditaRossi();
  ConPrimaNota(v.stato);
  // Card 30 and cash 30 on 48.80: the change of 11.20 comes off the cash.
  v.stato.NumeroPagamenti = 2;
  v.stato.TipoPagamento1 = 1;
  v.stato.ImportoPagamento1 = 30;
  v.stato.TipoPagamento2 = 0;
  v.stato.ImportoPagamento2 = 30;
  v.stato.RestoPagamento = 11.20;

  ASSERT_TRUE(ConcludiVendita(v));

  EXPECT_DOUBLE_EQ(Giacenza("VITE6"), 7);
  EXPECT_DOUBLE_EQ(Giacenza("DADO6"), 18);
  const auto giornale = Giornale();
  ASSERT_EQ(giornale.size(), 2u);
  for (const REC_PNOT2v& r : giornale) {
    EXPECT_EQ(r.TpMovPN, 5);
    EXPECT_EQ(r.nBolFat, QStringLiteral("V-07"));
    EXPECT_EQ(r.ForCli, QStringLiteral("Rossi Mario RSSMRA80A01H501U"));
  }
  EXPECT_EQ(giornale[0].CodArt3, QStringLiteral("VITE6"));
  // The journal keeps the amount per piece. With 3 pieces the row would be worth 30 before VAT,
  // but PnImporto is 10.
  EXPECT_DOUBLE_EQ(giornale[0].QTA, 3);
  EXPECT_NEAR(giornale[0].PnImporto, 10.0, 1e-9);  // 12.20 without its 22% VAT

  const QString d = QStringLiteral("Vendita n.07 Rossi Mario RSSMRA80A01H501U ");
  // A lambda that returns a value cannot use ASSERT, so a wrong count is only recorded. The blank
  // Voce then avoids taking the front of an empty list, and the test goes on to report the other
  // accounts.
  auto uno = [](int conto) {
    auto voci = Scheda(conto);
    EXPECT_EQ(voci.size(), 1u) << "conto " << conto;
    return voci.empty() ? Voce{} : voci.front();
  };
  const Voce a = uno(ContoVendite);
  EXPECT_EQ(a.descrizione, d + QStringLiteral("(Imp)"));
  EXPECT_EQ(a.codice, QStringLiteral("EIV01"));
  // 48.80 / 1.22 is 40.00, and the 8.80 left is the VAT checked below. The two must add up to the
  // amount on the totals' account.
  EXPECT_NEAR(a.importo, 40.00, 1e-9);
  EXPECT_EQ(a.numReg, 1000);
  const Voce b = uno(ContoIva);
  EXPECT_EQ(b.descrizione, d + QStringLiteral("***IVA***"));
  EXPECT_NEAR(b.importo, 8.80, 1e-9);
  EXPECT_EQ(b.numReg, 1001);
  const Voce c = uno(ContoTotale);
  EXPECT_EQ(c.descrizione, d + QStringLiteral("(Tot)"));
  EXPECT_NEAR(c.importo, 48.80, 1e-9);
  const Voce carta = uno(ContoCarta);
  EXPECT_EQ(carta.descrizione, d + QStringLiteral("(Inc)-Carta"));
  EXPECT_EQ(carta.codice, QStringLiteral("EVK01"));
  EXPECT_NEAR(carta.importo, 30, 1e-9);
  EXPECT_EQ(carta.numReg, 1003);
  const Voce cassa = uno(ContoCassa);
  EXPECT_EQ(cassa.descrizione, d + QStringLiteral("(Inc)-Contanti"));
  EXPECT_EQ(cassa.codice, QStringLiteral("EVC01"));
  // 30 in cash less the change of 11.20. With the 30 on the card this makes 48.80 again, so the
  // payments balance the total.
  EXPECT_NEAR(cassa.importo, 18.80, 1e-9);
  EXPECT_EQ(Scheda(ContoIncPag).size(), 2u);  // the two counter-entries
  // 48.85 earns the threshold's point and three steps: 4 points, no voucher.
  const Voce punti = uno(ContoPunti);
  EXPECT_EQ(punti.descrizione, d.trimmed());  // the card keeps descriptions trimmed
  EXPECT_EQ(punti.codice, QStringLiteral("EPM01"));
  EXPECT_NEAR(punti.importo, 4, 1e-9);
  EXPECT_EQ(punti.numReg, 1005);
  EXPECT_DOUBLE_EQ(PuntiRossi(), 484);

  // After success the same object is ready for the next sale: next number, no rows, one payment
  // and no change. The global last number moves with it.
  EXPECT_EQ(v.stato.Numero, 8);
  EXPECT_EQ(VenditaUltimoNumero, 8);
  EXPECT_TRUE(v.righe.Vuote());
  EXPECT_EQ(v.stato.NumeroPagamenti, 1);
  EXPECT_EQ(v.stato.RestoPagamento, 0);
  EXPECT_TRUE(LeggiBufferLog(LogVendite)
                  .contains(QStringLiteral(
                      "Vendita al dettaglio n.07 \"Rossi Mario\" - RSSMRA80A01H501U  {PN=1000-1005}"
                      " (Punti da aggiungere 4) -> Punti : 480")))
      << LeggiBufferLog(LogVendite).toStdString();
  // A sale without problems must not show any message, so each one found is reported as a failure
  // with its text.
  for (const auto& m : porta().messaggi) ADD_FAILURE() << m.testo.toStdString();
}

// The registry balance differs on purpose from the 480 shown in the sale. The discount is spread
// over the unit prices, so stock values, total and earned points all follow from 38.80: 3 x 9.70 +
// 2 x 4.85.
TEST_F(ConclusioneVenditaTest, VoucherDiscountsThePricesAndSpendsItsPoints) {
  ClienteRossi("520");
  Vendita v = VenditaRossi();
  v.stato.BuonoScelto = 1;
  v.stato.TestoBuonoScelto = TestoBuono(10, 500);
  ASSERT_TRUE(ConcludiVendita(v));
  // 10 off 48.80: every price times 38.80 / 48.80, so 12.20 -> 9.70 and 6.10 -> 4.85; the
  // sale of 38.80 earns 1 + 2 points; the voucher takes 500.
  const auto giornale = Giornale();
  ASSERT_EQ(giornale.size(), 2u);
  EXPECT_NEAR(giornale[0].PnImporto, 9.70 / 1.22, 1e-9);
  EXPECT_NEAR(giornale[1].PnImporto, 4.85 / 1.22, 1e-9);
  EXPECT_DOUBLE_EQ(PuntiRossi(), 520 + 3 - 500);
  // Without cash-journal postings the points carry the stock reference.
  const auto voci = Scheda(ContoPunti);
  // The first two entries cancel each other on the points account, -500 under the earning code and
  // +500 under the voucher code, and the third adds the 3 points earned. The account therefore
  // moves by 3 while the customer's balance falls by 497.
  ASSERT_EQ(voci.size(), 3u);
  EXPECT_EQ(voci[0].descrizione, QStringLiteral("V-07"));
  EXPECT_EQ(voci[0].codice, QStringLiteral("EPM01"));
  EXPECT_NEAR(voci[0].importo, -500, 1e-9);
  EXPECT_EQ(voci[1].descrizione,
            QStringLiteral("usa Buono da € 10,00 x 500 Punti  -> Rossi Mario RSSMRA80A01H501U"));
  EXPECT_EQ(voci[1].codice, QStringLiteral("UBS01"));
  EXPECT_NEAR(voci[1].importo, 500, 1e-9);
  EXPECT_EQ(voci[2].descrizione, QStringLiteral("V-07"));
  EXPECT_NEAR(voci[2].importo, 3, 1e-9);
  // The choice of a voucher must not carry over to the next customer.
  EXPECT_EQ(v.stato.BuonoScelto, 0);
}

TEST_F(ConclusioneVenditaTest, ReturnTakesGoodsAndPointsBack) {
  ClienteRossi("480");
  Vendita v = VenditaRossi();
  // The rows of the standard sale are dropped so that a single VITE6 is returned: the stock goes
  // from 10 to 11.
  v.righe.Libera();
  Riga(v, "VITE6", 1, 12.20);
  v.stato.ResoOk = true;
  v.stato.BuonoScelto = 1;  // no voucher on a return
  ASSERT_TRUE(ConcludiVendita(v));
  EXPECT_DOUBLE_EQ(Giacenza("VITE6"), 11);
  // |-12.20| + 0.05 = 12.25: the threshold's point, no whole step.
  EXPECT_DOUBLE_EQ(PuntiRossi(), 479);
  const auto voci = Scheda(ContoPunti);
  // A single entry shows that the chosen voucher was ignored; had it been used, the account would
  // hold its two entries of 500 as well.
  ASSERT_EQ(voci.size(), 1u);
  EXPECT_NEAR(voci[0].importo, -1, 1e-9);
}

TEST_F(ConclusioneVenditaTest, FailedStockUpdatePostsNothingAndKeepsTheNumber) {
  ClienteRossi("480");
  // The global number is set to the sale's own, so that finding 7 afterwards proves it was not
  // moved on.
  VenditaUltimoNumero = 7;
  Vendita v = VenditaRossi();
  ConPrimaNota(v.stato);
  // The articles' registry cannot be opened.
  const QString file =
      PercorsoCompleto(DirArchivi, ArchivioArticoli->NOME_ARCH7 + QStringLiteral(".A1R"));
  ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
  ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".via")));
  // The failure is checked with EXPECT because the registry must get its name back whatever the
  // result; the readings below and the clean-up need it. The stock comes before the cash journal
  // and the points, so a failure here must leave both untouched.
  EXPECT_FALSE(ConcludiVendita(v));
  ASSERT_TRUE(QFile::rename(file + QStringLiteral(".via"), file));
  EXPECT_TRUE(porta()
                  .testiMostrati()
                  .join(QLatin1Char('\n'))
                  .contains(QStringLiteral(
                      "§§§ Nell'aggiornamento del Magazzino [Scarico: Rossi Mario N=7] Esegui "
                      "successivamente l'aggiornamento")))
      << porta().testiMostrati().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(v.stato.Numero, 7);
  EXPECT_EQ(VenditaUltimoNumero, 7);
  // The rows stay in the sale so that the user can conclude it again without typing it in once
  // more.
  EXPECT_EQ(v.righe.Conta(), 2);
  EXPECT_TRUE(Giornale().empty());
  EXPECT_TRUE(Scheda(ContoVendite).empty());
  EXPECT_TRUE(Scheda(ContoPunti).empty());
  EXPECT_DOUBLE_EQ(PuntiRossi(), 480);
  EXPECT_TRUE(LeggiBufferLog(LogVendite)
                  .contains(QStringLiteral(
                      "§§§ Errore nell'aggiornamento del Magazzino [Scarico: Rossi Mario N=7]")));
}

TEST_F(ConclusioneVenditaTest, FailedCashJournalWriteUndoesTheWholeSale) {
  ClienteRossi("480");
  Vendita v = VenditaRossi();
  ConPrimaNota(v.stato);
  // The disk fills at the first write of the totals' card: the stock already moved.
  platform::ImpostaPuntoDiScrittura([](const QString& percorso, qint64) {
    return !percorso.endsWith(QStringLiteral("M0300006.24"));
  });
  EXPECT_FALSE(ConcludiVendita(v));
  platform::ImpostaPuntoDiScrittura({});
  porta().messaggi.clear();
  EXPECT_DOUBLE_EQ(Giacenza("VITE6"), 10);
  EXPECT_DOUBLE_EQ(Giacenza("DADO6"), 20);
  EXPECT_TRUE(Giornale().empty());
  EXPECT_TRUE(Scheda(ContoVendite).empty());
  EXPECT_DOUBLE_EQ(PuntiRossi(), 480);
  EXPECT_EQ(v.stato.Numero, 7);
  EXPECT_EQ(v.righe.Conta(), 2);
  // Concluded again once the disk has room: posted once.
  ASSERT_TRUE(ConcludiVendita(v));
  EXPECT_DOUBLE_EQ(Giacenza("VITE6"), 7);
  EXPECT_EQ(Giornale().size(), 2u);
  EXPECT_EQ(Scheda(ContoTotale).size(), 1u);
}

// The mode changes during the test: 1 is the station that writes sales to the shared folder, 2 the
// on-line station that posts them. A sale's files may go only after its posting succeeded,
// otherwise it would be lost or posted twice.
TEST_F(ConclusioneVenditaTest, OffLineSalesPostedOnceAndPairsDeletedOnlyAfterSuccess) {
  ClienteRossi("480");
  CartellaOffLine = DirDati + QStringLiteral("/OffLine");
  ASSERT_TRUE(QDir().mkpath(CartellaOffLine));
  // Three sales written by an off-line station, numbers 7, 8 and 9.
  ModoOffLine = 1;
  for (int n = 7; n <= 9; ++n) {
    Vendita v = VenditaRossi();
    ConPrimaNota(v.stato);  // the pair keeps each account as its item among the accounts
    v.stato.Numero = n;
    // The saved pair's base path is returned, without suffix, and an empty text means the save
    // failed.
    ASSERT_FALSE(SalvaVenditaSuFile(v, false).isEmpty());
  }
  ASSERT_EQ(Coppie(), 3);
  ModoOffLine = 2;

  EXPECT_EQ(ContabilizzaVenditeOffLine(), 3);
  EXPECT_EQ(porta().testiMostrati().last(), QStringLiteral("Contabilizzate 3 vendite"));
  EXPECT_TRUE(QDir(CartellaOffLine).entryList(QDir::Files).isEmpty());  // strings files too
  EXPECT_DOUBLE_EQ(Giacenza("VITE6"), 10 - 9);
  EXPECT_DOUBLE_EQ(Giacenza("DADO6"), 20 - 6);
  const auto giornale = Giornale();
  ASSERT_EQ(giornale.size(), 6u);
  EXPECT_EQ(giornale[0].nBolFat, QStringLiteral("V-07"));
  EXPECT_EQ(giornale[5].nBolFat, QStringLiteral("V-09"));
  EXPECT_DOUBLE_EQ(PuntiRossi(), 480 + 3 * 4);
  // The next number follows the highest off-line number posted, 9, and not the count of sales.
  EXPECT_EQ(VenditaUltimoNumero, 10);
  const auto vendite = Scheda(ContoVendite);
  ASSERT_EQ(vendite.size(), 3u);
  EXPECT_EQ(vendite[2].descrizione,
            QStringLiteral("Vendita n.09 Rossi Mario RSSMRA80A01H501U (Imp)"));
  EXPECT_NEAR(vendite[2].importo, 40.00, 1e-9);
  EXPECT_EQ(Scheda(ContoCassa).size(), 3u);

  // A second run finds nothing and posts nothing twice.
  porta().messaggi.clear();
  EXPECT_EQ(ContabilizzaVenditeOffLine(), 0);
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Non vi sono  vendite fatte in off-line")});
  EXPECT_EQ(Giornale().size(), 6u);
  EXPECT_DOUBLE_EQ(PuntiRossi(), 492);
}

// Two different failures in one run: a complete pair whose posting fails, and a state file without
// its rows. Neither may be deleted, and each must be reported with its own reason.
TEST_F(ConclusioneVenditaTest, OffLinePairThatFailsIsKeptAndReported) {
  ClienteRossi("480");
  CartellaOffLine = DirDati + QStringLiteral("/OffLine");
  ASSERT_TRUE(QDir().mkpath(CartellaOffLine));
  ModoOffLine = 1;
  Vendita v = VenditaRossi();
  ASSERT_FALSE(SalvaVenditaSuFile(v, false).isEmpty());
  // A second pair whose rows file went missing.
  Vendita w = VenditaRossi();
  w.stato.Numero = 8;
  const QString base = SalvaVenditaSuFile(w, false);
  ASSERT_FALSE(base.isEmpty());
  ASSERT_TRUE(QFile::remove(base + QStringLiteral(".Vd2")));
  ModoOffLine = 2;
  // The first sale's stock update fails: the registry cannot be opened.
  const QString file =
      PercorsoCompleto(DirArchivi, ArchivioArticoli->NOME_ARCH7 + QStringLiteral(".A1R"));
  ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".via")));
  EXPECT_EQ(ContabilizzaVenditeOffLine(), 0);
  ASSERT_TRUE(QFile::rename(file + QStringLiteral(".via"), file));
  EXPECT_EQ(Coppie(), 1);
  // Both state files are still there although only one pair is complete.
  EXPECT_EQ(QDir(CartellaOffLine).entryList({QStringLiteral("*.Vd3")}, QDir::Files).size(), 2);
  const QString testi = porta().testiMostrati().join(QLatin1Char('\n'));
  EXPECT_TRUE(testi.contains(QStringLiteral("non contabilizzate"))) << testi.toStdString();
  EXPECT_TRUE(testi.contains(QStringLiteral("manca il file delle righe"))) << testi.toStdString();
  // The search is case-sensitive: the success message starts with a capital C, while "non
  // contabilizzate" in the failure report does not match.
  EXPECT_FALSE(testi.contains(QStringLiteral("Contabilizzat")));
  EXPECT_TRUE(Giornale().empty());
  EXPECT_DOUBLE_EQ(PuntiRossi(), 480);

  // Once the registry is back, the sound pair is posted and the damaged one still kept.
  porta().messaggi.clear();
  // The same folder is run again. The sound pair is posted and removed, so no complete pair
  // remains, while the lone state file stays for someone to look at.
  EXPECT_EQ(ContabilizzaVenditeOffLine(), 1);
  EXPECT_TRUE(porta().testiMostrati().contains(QStringLiteral("Contabilizzata una sola vendita")));
  EXPECT_EQ(Coppie(), 0);
  EXPECT_EQ(QDir(CartellaOffLine).entryList({QStringLiteral("*.Vd3")}, QDir::Files).size(), 1);
  EXPECT_EQ(Giornale().size(), 2u);
}

// Five off-line sales, numbers 7 to 11, written a second apart; the disk refuses to grow the
// April cards, so the third sale (dated April) cannot be posted. The others are posted once
// each, with registration numbers that follow one another, and only the third keeps its pair.
TEST_F(ConclusioneVenditaTest, OffLineSaleFailingMidRunKeepsItsPairAndTheOthersArePostedOnce) {
  ClienteRossi("480");
  CartellaOffLine = DirDati + QStringLiteral("/OffLine");
  ASSERT_TRUE(QDir().mkpath(CartellaOffLine));
  ModoOffLine = 1;
  for (int n = 7; n <= 11; ++n) {
    // The clock goes into the file name, so sale 9 is saved at 09:30:09 and its name can be
    // written out in full below. The name follows the clock even though that sale is dated 2
    // April.
    ImpostaOrologioPc([n] { return QDateTime(QDate(2024, 3, 15), QTime(9, 30, n)); });
    Vendita v = VenditaRossi();
    ConPrimaNota(v.stato);
    v.stato.Numero = n;
    if (n == 9) v.stato.Data = QDate(2024, 4, 2);
    ASSERT_FALSE(SalvaVenditaSuFile(v, false).isEmpty());
  }
  ImpostaOrologioPc({});
  ModoOffLine = 2;
  // Only growth of the April cards is refused; other files, and rewrites that add nothing, still
  // go through. The failure is thus limited to the sale dated April.
  platform::ImpostaPuntoDiScrittura([](const QString& percorso, qint64 crescita) {
    return !(QFileInfo(percorso).fileName().startsWith(QStringLiteral("M0400")) && crescita > 0);
  });
  EXPECT_EQ(ContabilizzaVenditeOffLine(), 4);
  platform::ImpostaPuntoDiScrittura({});

  const QString testi = porta().testiMostrati().join(QLatin1Char('\n'));
  EXPECT_TRUE(testi.contains(QStringLiteral("Contabilizzate 4 vendite"))) << testi.toStdString();
  EXPECT_TRUE(testi.contains(QStringLiteral("[Scarico: Rossi Mario N=9]"))) << testi.toStdString();
  ASSERT_EQ(Coppie(), 1);
  EXPECT_EQ(QDir(CartellaOffLine).entryList({QStringLiteral("*.Vd3")}, QDir::Files),
            QStringList{QStringLiteral("VD_2024-03-15 093009 1 1.Vd3")});
  // Four sales of 3 VITE6 and 2 DADO6; 4 points each.
  EXPECT_DOUBLE_EQ(Giacenza("VITE6"), 10 - 4 * 3);
  EXPECT_DOUBLE_EQ(Giacenza("DADO6"), 20 - 4 * 2);
  EXPECT_EQ(Giornale().size(), 8u);
  EXPECT_DOUBLE_EQ(PuntiRossi(), 480 + 4 * 4);
  // The last sale posted is 11, so the next is 12, even though number 9 is still waiting.
  EXPECT_EQ(VenditaUltimoNumero, 12);
  // Five registrations a sale (taxable, VAT, total, the one payment, the points).
  const auto vendite = Scheda(ContoVendite);
  ASSERT_EQ(vendite.size(), 4u);
  const int numeri[] = {7, 8, 10, 11};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(vendite[std::size_t(i)].descrizione,
              QStringLiteral("Vendita n.%1 Rossi Mario RSSMRA80A01H501U (Imp)")
                  .arg(numeri[i], 2, 10, QLatin1Char('0')));
    // The failed sale must give back the registration numbers it had taken. Sale 10 is the third
    // one posted and so starts at 1000 + 5 x 2 = 1010, leaving no gap where sale 9 failed.
    EXPECT_EQ(vendite[std::size_t(i)].numReg, 1000 + 5 * i);
  }
  EXPECT_EQ(Scheda(ContoPunti).size(), 4u);
  EXPECT_EQ(Scheda(ContoIncPag).size(), 4u);
  const QString log = LeggiBufferLog(LogVendite);
  EXPECT_EQ(log.count(QStringLiteral("Vendita al dettaglio n.07 ")), 1) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral(
      "Vendita al dettaglio n.10 \"Rossi Mario\" - RSSMRA80A01H501U  {PN=1010-1014}")))
      << log.toStdString();

  // With room on the disk, the kept sale is posted on its own.
  porta().messaggi.clear();
  EXPECT_EQ(ContabilizzaVenditeOffLine(), 1);
  EXPECT_EQ(Coppie(), 0);
  EXPECT_EQ(Giornale().size(), 10u);
  EXPECT_DOUBLE_EQ(PuntiRossi(), 480 + 5 * 4);
  const QString aprile = DirPrimaNota + QStringLiteral("/M0400") + NumeroTreCifre(ContoVendite) +
                         QStringLiteral(".24");
  // Scheda reads March only, so the April card is loaded by its path. The late sale continues from
  // the four posted before it, 1000 + 4 x 5 = 1020, and keeps its own sale number 9.
  ASSERT_EQ(CaricaScheda(aprile, true), 1);
  EXPECT_EQ(ListaMovScheda.front().NumReg, 1020);
  EXPECT_EQ(ListaMovScheda.front().Descrizione,
            QStringLiteral("Vendita n.09 Rossi Mario RSSMRA80A01H501U (Imp)"));
}

// The posting of three off-line sales killed before each of its writes, or with the disk full
// from each one on: the data folder is found as before the run (every pair kept, nothing
// posted) or as after it, never with a sale posted whose pair is still there or a pair gone
// whose sale was not posted; running again then posts each sale once.
TEST_F(ConclusioneVenditaTest, OffLinePostingKilledAtAnyWriteNeverHalfPostsASale) {
  ClienteRossi("480");
  CartellaOffLine = DirDati + QStringLiteral("/OffLine");
  ASSERT_TRUE(QDir().mkpath(CartellaOffLine));
  ModoOffLine = 1;
  for (int n = 7; n <= 9; ++n) {
    ImpostaOrologioPc([n] { return QDateTime(QDate(2024, 3, 15), QTime(9, 30, n)); });
    Vendita v = VenditaRossi();
    ConPrimaNota(v.stato);
    v.stato.Numero = n;
    ASSERT_FALSE(SalvaVenditaSuFile(v, false).isEmpty());
  }
  ImpostaOrologioPc({});
  ModoOffLine = 2;
  // The last-sale work files, and the last-values file that keeps the next sale number, are
  // written after the postings, outside them.
  StatoVendita stato;
  const QString ultimaRighe = NomeFileUscitaVendita(stato, SuffissoRigheUltima);
  test::Attacco a;
  a.radice = DirProgramma;
  // These files are left out of the comparison because they may differ between the two accepted
  // outcomes without a sale being half posted. Their names come from the same functions the sale
  // code uses, so a changed naming rule is followed here too.
  a.esclusi = {QFileInfo(ultimaRighe).fileName(),
               QFileInfo(NomeFileStrRighe(ultimaRighe)).fileName(),
               QFileInfo(NomeFileUscitaVendita(stato, SuffissoDatiUltima)).fileName(), FileUltima};
  // The archives and the registration counter are also held in memory. They are read again from
  // the disk so that a repeated run starts from what the folder really contains, not from values
  // left by the interrupted one.
  a.ricarica = [] {
    Ricarica(ArchivioArticoli);
    Ricarica(ArchivioClienti);
    LoadNumProgrPNota(true);
  };
  a.operazione = [] { ContabilizzaVenditeOffLine(); };
  const test::EsitoAttacco e = test::AttaccaOperazione(a);
  // The floor on the writes keeps the test from passing with hardly any interruption points, and
  // both outcomes must occur at least once, so that interruptions fall on either side of the
  // moment the postings take effect.
  EXPECT_GE(e.scritture, 30);
  EXPECT_GT(e.finitiPrima, 0);
  EXPECT_GT(e.finitiDopo, 0);
  // As after the whole run.
  EXPECT_EQ(Coppie(), 0);
  EXPECT_EQ(Giornale().size(), 6u);
  EXPECT_DOUBLE_EQ(PuntiRossi(), 480 + 3 * 4);
  const auto vendite = Scheda(ContoVendite);
  ASSERT_EQ(vendite.size(), 3u);
  // The third sale starts at 1000 + 2 x 5, so the interrupted runs used up no registration
  // numbers.
  EXPECT_EQ(vendite[2].numReg, 1010);
}

TEST_F(ConclusioneVenditaTest, EmptySaleOrNoAnswerLeavesItUntouched) {
  Vendita vuota;
  vuota.stato.Numero = 7;
  EXPECT_FALSE(ConcludiVendita(vuota));
  EXPECT_EQ(vuota.stato.Numero, 7);

  Vendita v = VenditaRossi();
  // This flag brings up the question about the Euro-Lire conversion. The answer has to be queued
  // before the call, since the question is asked inside it.
  v.stato.ContoEuroLire = 1;
  porta().Rispondi(RispostaNo);
  EXPECT_FALSE(ConcludiVendita(v));
  EXPECT_EQ(porta().messaggi.back().testo,
            QStringLiteral("C'è stata una conversione Euro-Lire, confermi Aggiornamento"));
  EXPECT_EQ(v.righe.Conta(), 2);
  EXPECT_TRUE(Giornale().empty());
  // The last-sale work files were written before the question.
  Vendita ultima;
  // Refusing keeps the sale in memory and posts nothing, yet the copy of the last sale can already
  // be loaded, rows and customer included.
  ASSERT_TRUE(CaricaUltimaVendita(ultima));
  EXPECT_EQ(ultima.righe.Conta(), 2);
  EXPECT_EQ(ultima.stato.Riferimento, QStringLiteral("Rossi Mario"));
}

TEST_F(ConclusioneVenditaTest, PointsOfAnUnknownCardAreReportedAndTheSaleStillConcluded) {
  ClienteRossi("480");
  Vendita v = VenditaRossi();
  // No customer in the registry has this code. The sale still succeeds, because goods and money
  // have moved, and only the points are reported as not assigned.
  v.stato.CodiceFiscale = QStringLiteral("VRDGPP70A01H501X");
  ASSERT_TRUE(ConcludiVendita(v));
  const QString atteso = QStringLiteral(
      "Non sono riuscito ad aggiornare i Punti di: VRDGPP70A01H501X (Punti da "
      "aggiungere 4) -> Punti : 480");
  EXPECT_TRUE(porta().testiMostrati().join(QLatin1Char('\n')).contains(atteso))
      << porta().testiMostrati().join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(LeggiBufferLog(LogVendite)
                  .contains(QStringLiteral(
                      "Vendita al dettaglio n.07 \"Rossi Mario\" - VRDGPP70A01H501X \" *** Errore "
                      "Punti non assegnati ***  (Punti da aggiungere 4) -> Punti : 480")))
      << LeggiBufferLog(LogVendite).toStdString();
  // The card's points are still recorded on the points account; nobody's card changed.
  EXPECT_EQ(Scheda(ContoPunti).size(), 1u);
  EXPECT_DOUBLE_EQ(PuntiRossi(), 480);
  EXPECT_DOUBLE_EQ(Giacenza("VITE6"), 7);
}

TEST_F(ConclusioneVenditaTest, UpdateCommandAsksBeforeConcluding) {
  // Accounts of the posting frame not set: "No" stops before anything is written.
  Vendita v = VenditaRossi();
  ConPrimaNota(v.stato);
  // One empty movement code is enough for the accounts to count as not set, even with the other
  // three rows complete.
  v.stato.PrimaNota[RigaPnImposta].CodiceMovimento.clear();
  porta().Rispondi(RispostaNo);
  EXPECT_FALSE(AggiornaVenditaDettaglio(v));
  EXPECT_EQ(porta().messaggi.back().testo,
            QStringLiteral("Conti Prima Nota non definiti. Continuo"));
  EXPECT_TRUE(Giornale().empty());
  // A sale of zero total: "No" stops too.
  Vendita zero;
  zero.stato.Numero = 3;
  // A price of 0 with a quantity of 1 gives a sale that has rows but no total, so it is the total
  // and not an empty sale that prompts the question.
  Riga(zero, "VITE6", 1, 0);
  porta().Rispondi(RispostaNo);
  EXPECT_FALSE(AggiornaVenditaDettaglio(zero));
  EXPECT_EQ(porta().messaggi.back().testo, QStringLiteral("Totale vendita = 0. Continuo"));
  EXPECT_FALSE(VenditaAggiornata);
  // Answered, the sale is written to the history and concluded, and the rows clipboard holds
  // its rows.
  ParametriEditor.StoricoVenditeOk = true;
  ParametriEditor.CartellaStorico = DirDati + QStringLiteral("/Storico");
  ASSERT_TRUE(QDir().mkpath(ParametriEditor.CartellaStorico));
  Vendita w = VenditaRossi();
  EXPECT_TRUE(AggiornaVenditaDettaglio(w));
  EXPECT_TRUE(VenditaAggiornata);
  EXPECT_EQ(w.stato.Numero, 8);
  EXPECT_EQ(QDir(ParametriEditor.CartellaStorico).entryList({QStringLiteral("VD_*.Sd3")}).size(),
            1);
  EXPECT_EQ(Giornale().size(), 2u);
  // An unloading writes no history pair.
  Vendita scarico = VenditaRossi();
  // Mode 0 is an unloading. It has its own last number, ScaricoUltimoNumero, and its stock
  // reference starts with S. The history count must still be the 1 left by the sale before.
  scarico.stato.ModoVendita = 0;
  scarico.stato.AggiornaPunti = false;
  EXPECT_TRUE(AggiornaVenditaDettaglio(scarico));
  EXPECT_EQ(QDir(ParametriEditor.CartellaStorico).entryList({QStringLiteral("VD_*.Sd3")}).size(),
            1);
  EXPECT_EQ(ScaricoUltimoNumero, 8);
  EXPECT_EQ(Giornale().back().nBolFat, QStringLiteral("S-07"));
}

TEST_F(ConclusioneVenditaTest, LastSaleMissingIsReported) {
  Vendita v;
  EXPECT_FALSE(CaricaUltimaVendita(v));
  // One message exactly: the failed load is reported once and not again for each file it looks
  // for.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(
      QStringLiteral("Ultima Vendita al dettaglio non trovata")));
}

TEST_F(ConclusioneVenditaTest, CloseQueryKeepsOrAsks) {
  Vendita v = VenditaRossi();
  porta().Rispondi(RispostaNo);
  EXPECT_FALSE(ConfermaUscitaVendita(v, false));
  EXPECT_EQ(porta().messaggi.back().testo, QStringLiteral("Confermi uscita senza aggiornare"));
  // Keeping the sale writes its rows to the suspended file and lets the window close. With
  // UsaAppVendDett on, closing is allowed even when the rows are not kept.
  EXPECT_TRUE(ConfermaUscitaVendita(v, true));
  EXPECT_TRUE(QFile::exists(NomeFileUscitaVendita(v.stato, SuffissoRigheSospesa)));
  v.stato.UsaAppVendDett = true;
  EXPECT_TRUE(ConfermaUscitaVendita(v, false));
  Vendita vuota;
  // An empty sale has nothing to suspend, so no rows file may be left that would later bring back
  // an old sale.
  EXPECT_TRUE(ConfermaUscitaVendita(vuota, true));
  EXPECT_FALSE(QFile::exists(NomeFileUscitaVendita(vuota.stato, SuffissoRigheSospesa)));
}

}  // namespace
}  // namespace qo
