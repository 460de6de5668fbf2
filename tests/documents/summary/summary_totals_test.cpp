// The "Totali" page of the document summary with withholding and contributions: the
// contribution column, the net taxable and the line under the grid equal what the stored
// headers (read back from the store here) add up to; the captions follow the columns; the
// totals block of the summary print.

#include "summary_registries.h"
#include "../store_test_support.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "document_summaries/summary_options.h"
#include "document_summaries/summary_rows.h"
#include "document_summaries/summary_window.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/default_archives.h"
#include "support/ui_helpers.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>

namespace qo {
namespace {

// A professional's invoices of 2024: fees, the social-security contribution on them (part of
// the taxable amount), VAT at 22%, the withholding on the fees, the packaging levy charged.
struct Parcella {
  int numero;
  int mese;
  double onorari, contributo, ritenuta, conai;
  bool notaCredito, incassata;
  // Independent of incassata: an invoice not marked as collected can carry a payment on account,
  // as number 2 does with 100.
  double incassato;
};

// Invoice 1 is paid in full: 1040 taxable + 228.80 VAT - 200 withheld = 1068.80. Number 2 is open
// with 100 on account, number 3 is a credit note and so counts with a minus sign, and number 4 has
// neither contribution nor withholding. Changing a figure here moves the hand-worked net of 1600
// checked below.
const Parcella kParcelle[] = {
    {1, 1, 1000, 40, 200, 12.5, false, true, 1068.80},
    {2, 3, 500, 20, 100, 0, false, false, 100},
    {3, 4, 100, 4, 20, 2, true, false, 0},
    {4, 9, 200, 0, 0, 0, false, false, 0},
};

// Builds the document in memory without storing it. The header amounts are computed here from the
// fees, so the window is tested on how it adds up headers and not on how a document is calculated.
Documento ParcellaProva(const Parcella& p) {
  Documento doc;
  doc.Tipo = 1;
  doc.Anno = 2024;
  doc.Numero = p.numero;
  doc.Chiave = ChiaveDocAzzerata();
  doc.Chiave.REC.NOMECLIFATT = 100 + p.numero;
  doc.Testata = TestataDocNuova();
  Rec_TestFatt2v& t = doc.Testata.REC;
  t.NomeDoc = QStringLiteral("Fattura");
  t.NOMECLIFATT = 100 + p.numero;
  t.NUM_FATT = p.numero;
  t.ALFN_FATT2 = QString::number(p.numero);
  t.DGG = 10;
  t.DMM = static_cast<std::uint16_t>(p.mese);
  t.DAA = 2024;
  t.DestFattNom1 = QStringLiteral("Studio %1").arg(p.numero);
  const double imponibile = p.onorari + p.contributo;
  t.TOTALI_IMP[1] = imponibile;
  t.ALQ_IVA[1] = 22;
  t.TOT_IMPONIBILE = imponibile;
  // Multiplying by 22 gives the tax in cents, which are rounded before going back to euros: 520 x
  // 22 = 11440, so 114.40.
  t.TOT_IMPOSTA = std::round(imponibile * 22) / 100.0;
  t.TotaleContrb = p.contributo;
  t.TotaleRitAcc = p.ritenuta;
  t.SPEVARIE = p.conai;
  // The withholding lowers the document total but not the taxable amount or the tax. The levy in
  // SPEVARIE is left out of the total. For invoice 2 that is 520 + 114.40 - 100 = 534.40.
  t.TOT_FATTURA = imponibile + t.TOT_IMPOSTA - p.ritenuta;
  t.NotaCreditoOk = p.notaCredito;
  t.TrasfIncass = p.incassata;
  t.ImpIncasso = p.incassato;
  // Method and date of collection are filled in when money came in, so invoices 1 and 2 have them
  // and 3 and 4 keep the values of a new header.
  if (p.incassato != 0) {
    t.TipoIncasso = QStringLiteral("Bonifico");
    t.IncG = 20;
    t.IncM = static_cast<std::uint16_t>(p.mese);
    t.IncA = 2024;
  }
  Rec_DettFatt2v riga;
  riga.CodArt = QStringLiteral("ONOR");
  riga.DSCR = QStringLiteral("Onorari");
  riga.QTA1 = 1;
  // The line carries the fees alone; the contribution exists in the header totals and not as a
  // line of its own.
  riga.PRZ = p.onorari;
  riga.IVA3 = 22;
  doc.Righe.Accoda(riga);
  return doc;
}

// Lines compared as one text, so that a failure shows them readably.
std::string Testo(const QStringList& righe) {
  return righe.join(u'\n').toStdString();
}

// Rounds to cents before formatting, so that the tiny errors left by adding doubles cannot make an
// expected text differ from the one on the window.
QString Imp(double x) {
  return FormattaNumero(CodFormatoImporti, true, std::round(x * 100) / 100);
}

// The sums of the stored headers, split as the summary splits them (collected or not).
struct Somme {
  double IM = 0, IU = 0, TM = 0, TU = 0, DM = 0, DU = 0, RM = 0, RU = 0, CM = 0, CU = 0, AU = 0,
         KM = 0, KU = 0;  // K: the packaging levy
};

// Stores the four invoices through the real writing functions and switches the withholding on, so
// each test starts from documents on file. Tests that need other parameters change them before
// opening a window.
class TotaliRiepilogoTest : public test::ArchivioDocTest {
 protected:
  void SetUp() override {
    ArchivioDocTest::SetUp();
    AnnoAttivo = 2024;
    SommaIvaEsenteOk = false;
    FasiLavorazione = 0;
    OrdineRiepilogo = 0;
    IntervalloRiepilogo = 0;
    test::CreaRegistriRiepilogo();
    // Stops here if creating the registries failed, because a fatal assertion in the helper does
    // not end this function by itself.
    if (HasFatalFailure()) return;
    Documento archivio = test::DocArchivio(1);
    CreaArchivioVuoto(archivio);
    for (const Parcella& p : kParcelle) {
      Documento doc = ParcellaProva(p);
      ASSERT_TRUE(ScriviDocumento(doc, true, true));
    }
    archivio.Numero = 4;
    ASSERT_TRUE(ScriviUltimoNumero(archivio));
    ImpostaRitenute(true);
    // A message shown during the setup would mean that something went wrong while storing, so it
    // fails the test here and prints the texts.
    ASSERT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
  }

  void TearDown() override {
    test::LiberaRegistriRiepilogo();
    ArchivioDocTest::TearDown();
  }

  // The invoices' type parameter "Gestire la Ritenuta d'acconto e/o contributi", stored as the
  // summary reads it.
  static void ImpostaRitenute(bool gestire) {
    // Loads the stored parameters into the globals first, then changes one of them and saves the
    // set. Saving without loading would write whatever values the globals happened to hold from
    // elsewhere.
    CaricaParamDoc(1, BollettarioCorrente(1), NomeFileSysDoc(1));
    GestioneRitenuta = gestire;
    ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(1, 0)));
  }

  static SceltaRiepilogo TuttoIlAnno() {
    SceltaRiepilogo s;
    s.AnnoDa = s.AnnoA = 2024;
    s.Bollettari = QStringLiteral("A");
    return s;
  }

  // The headers read back from the store: signed by credit note, split by the collected mark.
  static Somme SommeDalleTestate() {
    Somme x;
    for (const Parcella& p : kParcelle) {
      // Expected amounts come from what was stored and not from kParcelle, so a header field lost
      // in writing or reading does not go unseen in the hand-worked net. A document that cannot be
      // read is reported and skipped, which avoids using an empty optional.
      const std::optional<Documento> doc = LeggiDocumento(1, 2024, 0, p.numero);
      EXPECT_TRUE(doc.has_value());
      if (!doc) continue;
      const Rec_TestFatt2v& h = doc->Testata.REC;
      // The credit note takes its amounts away from the side it belongs to. The open taxable
      // amount is therefore 520 - 104 + 200 = 616, and the open contributions are 20 - 4 = 16.
      const double s = h.NotaCreditoOk ? -1 : 1;
      if (h.TrasfIncass) {
        x.IM += s * h.TOT_IMPONIBILE;
        x.TM += s * h.TOT_IMPOSTA;
        x.DM += s * h.TOT_FATTURA;
        x.RM += s * h.TotaleRitAcc;
        x.CM += s * h.TotaleContrb;
        x.KM += s * h.SPEVARIE;
      } else {
        x.IU += s * h.TOT_IMPONIBILE;
        x.TU += s * h.TOT_IMPOSTA;
        x.DU += s * h.TOT_FATTURA;
        x.RU += s * h.TotaleRitAcc;
        x.CU += s * h.TotaleContrb;
        x.KU += s * h.SPEVARIE;
        // Just the part paid on open documents is gathered, 100 from invoice 2. The 1068.80
        // received on invoice 1 is not added, since that invoice is already whole in DM.
        x.AU += h.ImpIncasso;
      }
    }
    return x;
  }

  static QString Etichetta(TFormRiepil& f, const char* nome) {
    const auto* l = test::Controllo<QLabel>(f, QLatin1String(nome));
    // Records a missing label by name and then returns an empty text, so the test goes on without
    // using a null pointer.
    EXPECT_NE(l, nullptr) << nome;
    return l ? l->text() : QString();
  }
  static bool Visibile(TFormRiepil& f, const char* nome) {
    const auto* l = test::Controllo<QLabel>(f, QLatin1String(nome));
    // isHidden looks at the label's own state. isVisible would be false for every label here,
    // because the window is never shown. A label that does not exist counts as not visible.
    return l && !l->isHidden();
  }
};

TEST_F(TotaliRiepilogoTest, ColonnaContributiNettoERigaInBassoDalleTestateSalvate) {
  const Somme x = SommeDalleTestate();
  // Worked by hand from the invoices: the net is the taxable less the contributions.
  EXPECT_NEAR((x.IM + x.IU) - (x.CM + x.CU), 1600, 0.001);
  const QString netto = QStringLiteral("Netto ") + Imp((x.IM + x.IU) - (x.CM + x.CU));
  struct Caso {
    const char* nome;
    int modo;
    QString riga;
  };
  // Both lines are built from the same sums. The documents mode uses collected and open together.
  // The collections mode uses the open side and takes off the payments on account: 671.52 - 100 =
  // 571.52 left to collect, with a net of 616 - 16 = 600. The count stays at 4 in both, since it
  // is the rows of the list that are counted. Spaces are part of the comparison.
  const Caso casi[] = {
      {"riepilogo documenti", RiepilogoDocumenti,
       QStringLiteral("Totali: (4 doc)         Imp  ") + Imp(x.IM + x.IU) +
           QStringLiteral("         IVA  ") + Imp(x.TM + x.TU) + QStringLiteral("         Tot  ") +
           Imp(x.DM + x.DU) + QStringLiteral("        Rit.Acc.  ") + Imp(x.RM + x.RU) +
           QStringLiteral("        Contributi  ") + Imp(x.CM + x.CU) + QStringLiteral("     ") +
           netto},
      // The documents still to collect, with their own withholding, contributions and net.
      {"incassi", RiepilogoIncassi,
       QStringLiteral("da Incassare: (4 doc)         Imp  ") + Imp(x.IU) +
           QStringLiteral("         IVA  ") + Imp(x.TU) + QStringLiteral("         Tot  ") +
           Imp(x.DU - x.AU) + QStringLiteral("        Rit.Acc.  ") + Imp(x.RU) +
           QStringLiteral("        Contributi  ") + Imp(x.CU) + QStringLiteral("     Netto ") +
           Imp(x.IU - x.CU)},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    TFormRiepil f(1, k.modo, TuttoIlAnno());
    f.CaricaERiepiloga();
    // Fatal on purpose: without the withholding columns or with rows missing, the label checks
    // that follow would fail one after another and hide the real cause.
    ASSERT_TRUE(f.Colonne().Ritenute);
    ASSERT_EQ(f.Righe().size(), 4u);
    EXPECT_TRUE(Visibile(f, "Label_c1"));
    EXPECT_TRUE(Visibile(f, "Label_r1"));
    EXPECT_EQ(Etichetta(f, "Label_c1"), QStringLiteral("Contributi"));
    EXPECT_EQ(test::Controllo<QLabel>(f, QStringLiteral("Label_c4n"))->toolTip(),
              QStringLiteral("Imponibile al netto dei contributi"));
    // Column 2 is the collected side, column 3 the open side and column 4 their sum. The page is
    // expected to be the same in both modes; it is the line under the grid that differs.
    EXPECT_EQ(Etichetta(f, "Label_c2"), Imp(x.CM));
    EXPECT_EQ(Etichetta(f, "Label_c3"), Imp(x.CU));
    EXPECT_EQ(Etichetta(f, "Label_c4"), Imp(x.CM + x.CU));
    EXPECT_EQ(Etichetta(f, "Label_r2"), Imp(x.RM));
    EXPECT_EQ(Etichetta(f, "Label_r3"), Imp(x.RU));
    EXPECT_EQ(Etichetta(f, "Label_r4"), Imp(x.RM + x.RU));
    EXPECT_EQ(Etichetta(f, "Label_c4n"), netto);
    // The totals are net of the withholding: nothing beyond taxable and tax.
    EXPECT_EQ(Etichetta(f, "Label_es"), QString());
    EXPECT_EQ(Etichetta(f, "Label1"), QStringLiteral("Incassati"));
    EXPECT_EQ(Etichetta(f, "Label20"), Imp(x.AU));
    EXPECT_TRUE(Visibile(f, "Label15"));
    EXPECT_EQ(Etichetta(f, "Label26a"), k.riga);
  }
}

TEST_F(TotaliRiepilogoTest, SenzaRitenuteNeConaiLaColonnaDeiContributiNonCe) {
  // The parameter is stored before the window is built, because the window takes its columns from
  // the stored parameters.
  ImpostaRitenute(false);
  TFormRiepil f(1, RiepilogoDocumenti, TuttoIlAnno());
  f.CaricaERiepiloga();
  ASSERT_FALSE(f.Colonne().Ritenute);
  ASSERT_FALSE(f.Colonne().Conai);
  for (const char* nome : {"Label_r1", "Label_r4", "Label_c1", "Label_c4", "Label_c4n"})
    EXPECT_FALSE(Visibile(f, nome)) << nome;
  // The net label must be empty as well as hidden, since the same text is appended to the line
  // under the grid.
  EXPECT_EQ(Etichetta(f, "Label_c4n"), QString());
  EXPECT_FALSE(Etichetta(f, "Label26a").contains(QStringLiteral("Netto")));
  EXPECT_FALSE(Etichetta(f, "Label26a").contains(QStringLiteral("Rit.Acc.")));
}

TEST_F(TotaliRiepilogoTest, ConLeColonneConaiIContributiSonoLeQuoteConai) {
  // The rows from the store; the CONAI columns as a type with the levy would have them.
  const RisultatoCaricamento esito =
      CaricaRiepilogo(1, RiepilogoDocumenti, TuttoIlAnno(), OpzioniRiepilogo());
  SchemaColonneRiep c = ImpostaColonneRiepilogo(1, RiepilogoDocumenti, false);
  // The flags are set by hand after the columns are built, replacing what the stored parameters
  // gave. It is these flags that decide which amounts are summed and which captions are used.
  c.Ritenute = false;
  c.Conai = true;
  std::vector<RigaRiepilogo> righe = esito.righe;
  const TotaliRiepilogo t = CalcolaTotali(c, righe);
  const TestiTotaliRiepilogo e = CalcolaTestiTotali(c, t);
  const Somme x = SommeDalleTestate();
  EXPECT_EQ(e.Label_c1, QStringLiteral("Quote CONAI"));
  EXPECT_EQ(e.SuggerimentoNetto, QStringLiteral("Imponibile al netto delle quote CONAI"));
  EXPECT_TRUE(e.ContributiVisibili);
  EXPECT_FALSE(e.RitenuteVisibili);
  // The levy is 12.50 on the collected side and -2 on the open one, where the credit note is the
  // only document carrying it. The total is 10.50 and the net 1656 - 10.50 = 1645.50.
  EXPECT_EQ(e.Label_c2, Imp(x.KM));
  EXPECT_EQ(e.Label_c3, Imp(x.KU));
  EXPECT_EQ(e.Label_c4, Imp(x.KM + x.KU));
  EXPECT_EQ(e.Label_c4n, QStringLiteral("Netto ") + Imp((x.IM + x.IU) - (x.KM + x.KU)));
  // Without the withholding columns the withholding is not summed: the total's share of it
  // shows as "Altri".
  EXPECT_EQ(e.Label_r4, QString());
  // Document totals less taxable and tax give 1740.32 - 2020.32 = -280, exactly the withholding,
  // shown with its minus sign.
  EXPECT_EQ(e.Label_es,
            QStringLiteral("Altri ") + Imp((x.DM + x.DU) - (x.IM + x.IU + x.TM + x.TU)));
  // The levy takes the place of the contributions in the line, the withholding entry disappears,
  // and the net comes from the label already computed.
  EXPECT_EQ(RigaTotali(c, t), QStringLiteral("Totali: (4 doc)         Imp  ") + Imp(x.IM + x.IU) +
                                  QStringLiteral("         IVA  ") + Imp(x.TM + x.TU) +
                                  QStringLiteral("         Tot  ") + Imp(x.DM + x.DU) +
                                  QStringLiteral("        Quote CONAI  ") + Imp(x.KM + x.KU) +
                                  QStringLiteral("     ") + e.Label_c4n);
}

TEST(TestiTotaliTest, NettoEAltriSecondoIContributi) {
  struct Caso {
    const char* nome;
    bool ritenute, conai;
    double IM, IU, TM, DM, RM, CM, CU;
    double netto, altri;
  };
  // Worked by hand (0: blank).
  const Caso casi[] = {
      {"netto di marcati e non", true, false, 1040, 520, 343.2, 1603.2, 300, 40, 20, 1500, 0},
      {"contributi pari all'imponibile", true, false, 40, 0, 8.8, 48.8, 0, 40, 0, 0, 0},
      {"contributi che si annullano", true, false, 100, 0, 22, 122, 0, 10, -10, 0, 0},
      {"senza colonna dei contributi", false, false, 100, 0, 22, 122, 0, 10, 0, 0, 0},
      {"scissione dei pagamenti", true, false, 100, 0, 22, 100, 0, 0, 0, 0, -22},
      {"esente oltre l'imponibile", false, true, 100, 0, 22, 137, 0, 5, 0, 95, 15},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    SchemaColonneRiep c;
    c.Tipo = 1;
    c.Ritenute = k.ritenute;
    c.Conai = k.conai;
    // The amounts not listed in the table, such as TU and DU, have to start at zero, otherwise the
    // remainders worked by hand would not hold.
    TotaliRiepilogo t;
    t.IM = k.IM;
    t.IU = k.IU;
    t.TM = k.TM;
    t.DM = k.DM;
    t.RM = k.RM;
    t.CM = k.CM;
    t.CU = k.CU;
    const TestiTotaliRiepilogo e = CalcolaTestiTotali(c, t);
    EXPECT_EQ(e.Label_c4n, k.netto == 0 ? QString() : QStringLiteral("Netto ") + Imp(k.netto));
    EXPECT_EQ(e.Label_es, k.altri == 0 ? QString() : QStringLiteral("Altri ") + Imp(k.altri));
  }
}

TEST(TestiTotaliTest, DidascalieSecondoIlTipo) {
  struct Caso {
    int tipo;
    const char *marcati, *nonMarcati, *voce;
  };
  // Type 1 speaks of collecting, type 5 of paying and type 2 of transferring. The caption of the
  // entry that prints the open total alone follows the same choice.
  const Caso casi[] = {{1, "Incassati", "NON Incassati", "solo Tot. da Incassare"},
                       {5, "Pagati", "NON Pagati", "solo Totale da Pagare"},
                       {2, "Trasferiti", "NON Trasferiti", "solo Tot. non trasferito"}};
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.tipo);
    SchemaColonneRiep c;
    c.Tipo = k.tipo;
    TotaliRiepilogo t;
    t.IM = 10;
    t.IU = 5;
    const TestiTotaliRiepilogo e = CalcolaTestiTotali(c, t);
    EXPECT_EQ(e.Label1, QString::fromUtf8(k.marcati));
    EXPECT_EQ(e.Label2, QString::fromUtf8(k.nonMarcati));
    EXPECT_EQ(e.VoceSoloTotale, QString::fromUtf8(k.voce));
    // Not set up yet: no captions and no split amounts, the sums all the same.
    const TestiTotaliRiepilogo vuoto = CalcolaTestiTotali(c, t, false);
    EXPECT_EQ(vuoto.Label1, QString());
    EXPECT_EQ(vuoto.Label6, QString());
    EXPECT_EQ(vuoto.Label12, QStringLiteral("15,00"));
  }
}

// The totals block printed under the summary, with columns of 13 characters.
TEST(TestiTotaliTest, BloccoDeiTotaliDellaStampa) {
  SchemaColonneRiep c;
  c.Tipo = 1;
  c.Modo = RiepilogoDocumenti;
  // Both flags are needed for the block below: the withholding and contribution lines appear, and
  // the payment on account has its own line.
  c.Incassi = c.Ritenute = true;
  TotaliRiepilogo t;
  // One collected invoice of 122 and one open of 244 with 50 on account; 20 and 10 of
  // contributions, 30 of withholding on the open one.
  t.IM = 100;
  t.TM = 22;
  t.DM = 122;
  t.IU = 200;
  t.TU = 44;
  // The open total is already net of the withholding: 200 + 44 - 30 = 214.
  t.DU = 214;
  t.RU = 30;
  t.AU = 50;
  t.CM = 20;
  t.CU = 10;
  const TestiTotaliRiepilogo e = CalcolaTestiTotali(c, t);
  // The open line shows 214 - 50 = 164, because the payment on account has a line of its own. The
  // lines then add up to 122 + 50 + 164 = 336, the same as 122 + 214. The net is 300 taxable less
  // 30 of contributions. At 13 characters "NON Incassati" fills its column exactly.
  const QStringList riepilogo = {
      QString(),
      QStringLiteral("Totali: "),
      QStringLiteral("             Imponibile + non      Imposta       Totale"),
      QStringLiteral("Incassati           100,00        22,00       122,00"),
      QStringLiteral("Acconti                                        50,00"),
      QStringLiteral("NON Incassati       200,00        44,00       164,00"),
      QStringLiteral("             _____________________________________________"),
      QStringLiteral("Sommano             300,00        66,00       336,00"),
      QStringLiteral("                                        Netto 270,00"),
      QStringLiteral("                                      Rit.Acc. 30,00"),
      QStringLiteral("                                    Contributi 30,00"),
  };
  EXPECT_EQ(Testo(RigheStampaTotali(e, StampaRiepilogoTotali, 13, {QString()})), Testo(riepilogo));
  // The list form gives one amount per line, with three spaces after the caption, and leaves out
  // taxable, tax and net. The caller's extra lines go at the end; the blank one passed after the
  // commissions adds no line.
  const QStringList elenco = {QStringLiteral("Totali: "),
                              QStringLiteral("Incassati   122,00"),
                              QStringLiteral("Acconti   50,00"),
                              QStringLiteral("NON Incassati   164,00"),
                              QStringLiteral("Sommano   336,00"),
                              QString(),
                              QStringLiteral("Rit.Acc.   30,00"),
                              QStringLiteral("Contributi   30,00"),
                              QStringLiteral("Totale Provvigioni 12,00")};
  EXPECT_EQ(Testo(RigheStampaTotali(e, StampaElencoTotali, 13,
                                    {QStringLiteral("Totale Provvigioni 12,00"), QString()})),
            Testo(elenco));
  // The two short forms give a single line each: the whole total of 336, or the 164 still open
  // after the payment on account.
  EXPECT_EQ(RigheStampaTotali(e, StampaSoloComplessivo, 13, {}),
            QStringList{QStringLiteral("Totale   336,00")});
  EXPECT_EQ(RigheStampaTotali(e, StampaSoloNonMarcati, 13, {}),
            QStringList{QStringLiteral("Totale da Incassare   164,00")});
  // In the collections mode the table ends with what is left to collect.
  c.Modo = RiepilogoIncassi;
  // Here the net, withholding and contribution lines do not follow the sums: after "Sommano" come
  // two blank lines and the amount still to collect, 164.
  const QStringList incassi =
      RigheStampaTotali(CalcolaTestiTotali(c, t), StampaRiepilogoTotali, 13, {});
  ASSERT_GE(incassi.size(), 3);
  EXPECT_EQ(
      Testo(incassi.mid(incassi.size() - 4)),
      Testo(QStringList{QStringLiteral("Sommano             300,00        66,00       336,00"),
                        QString(), QString(), QStringLiteral("Da Incassare >>> 164,00 <<<")}));
}

TEST(TestiTotaliTest, LarghezzaDelleColonneDellaStampa) {
  // Pairs of line length in characters and expected column width. The width does not fall below 13
  // even for a length of 0, and a length of 2000 gives 120.
  const std::pair<int, int> casi[] = {{0, 13}, {100, 13}, {137, 16}, {150, 18}, {2000, 120}};
  for (const auto& [caratteri, w] : casi)
    EXPECT_EQ(LarghezzaColonnaStampaTotali(caratteri), w) << caratteri;
}

// Needs the fixture because the block is written to a file, which is then read back from the notes
// path used by the print.
TEST_F(TotaliRiepilogoTest, IlBloccoDeiTotaliSiSalvaNelleNoteDellaStampa) {
  SchemaColonneRiep c;
  c.Tipo = 1;
  TotaliRiepilogo t;
  t.DM = 122;
  const TestiTotaliRiepilogo e = CalcolaTestiTotali(c, t);
  ASSERT_TRUE(StampaTotaliRiepilogo(e, StampaSoloComplessivo, {}));
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(PercorsoNoteStGraf(u'2'), righe));
  // value(0) gives an empty text when the file has no lines, so an empty file shows up as a failed
  // comparison and not as an access out of range.
  EXPECT_EQ(righe.value(0), QStringLiteral("Totale   122,00"));
}

// "Solo CONAI": which rows stay for each exemption choice, with and without the detailed
// columns (a column the summary does not have counts as blank).
TEST(FiltroConaiTest, RigheTenuteDalFiltro) {
  SchemaColonneRiep dettaglio;
  dettaglio.Tipo = 1;
  dettaglio.Conai = dettaglio.ConaiDettaglio = true;
  dettaglio.Tipi = {ColonnaRiep::Progr, ColonnaRiep::Conai, ColonnaRiep::PercEsConai};
  // Copied from the detailed layout and then stripped of the exemption column and its flag, so the
  // two layouts differ in nothing else.
  SchemaColonneRiep semplice = dettaglio;
  semplice.ConaiDettaglio = false;
  semplice.Tipi = {ColonnaRiep::Progr, ColonnaRiep::Conai};
  const auto riga = [](bool scritto, double contributo, double esenzione) {
    RigaRiepilogo r;
    r.ConaiScritto = scritto;
    r.ConaiContributo = contributo;
    r.PercEsConai = esenzione;
    return r;
  };
  const RigaRiepilogo soloContributo = riga(true, 5, 0);
  // Has both a contribution and an exemption, so it separates the choices: choice 2 must drop it
  // for its exemption even though a contribution is present.
  const RigaRiepilogo esente = riga(true, 2, 50);
  const RigaRiepilogo senzaConai = riga(false, 0, 0);
  struct Caso {
    const SchemaColonneRiep* c;
    int esenzione;
    bool contributo, esente, senza;
  };
  // Choice 0 keeps rows with CONAI data, 1 those with an exemption, 2 those with a contribution
  // and no exemption, and 5 keeps even the row with none. In the simple layout the exemption
  // column is missing, but the second row still passes choice 0 thanks to its contribution of 2.
  const Caso casi[] = {
      {&dettaglio, 0, true, true, false},  {&dettaglio, 1, false, true, false},
      {&dettaglio, 2, true, false, false}, {&dettaglio, 5, true, true, true},
      {&semplice, 0, true, true, false},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.esenzione);
    EXPECT_EQ(RigaPassaFiltroConai(*k.c, soloContributo, k.esenzione), k.contributo);
    EXPECT_EQ(RigaPassaFiltroConai(*k.c, esente, k.esenzione), k.esente);
    EXPECT_EQ(RigaPassaFiltroConai(*k.c, senzaConai, k.esenzione), k.senza);
  }
  // The same options object is changed step by step, so the order of the checks matters: first the
  // filter is off, then on without an exemption choice, then on with one.
  OpzioniRiepilogo o;
  EXPECT_FALSE(FiltroConaiAttivo(dettaglio, o));
  o.RiepSoloConaiOk = true;
  EXPECT_TRUE(FiltroConaiAttivo(dettaglio, o));
  EXPECT_TRUE(FiltroConaiAttivo(semplice, o));
  o.RiepEsenzioneConai = 1;
  EXPECT_TRUE(FiltroConaiAttivo(dettaglio, o));
  // An exemption filter needs the detailed columns; no CONAI columns, no filter.
  EXPECT_FALSE(FiltroConaiAttivo(semplice, o));
  SchemaColonneRiep senzaColonne;
  // Puts the exemption choice back to 0, so the last check can fail for one reason alone, the lack
  // of CONAI columns.
  o.RiepEsenzioneConai = 0;
  EXPECT_FALSE(FiltroConaiAttivo(senzaColonne, o));
}

}  // namespace
}  // namespace qo
