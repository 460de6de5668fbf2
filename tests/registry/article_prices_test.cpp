// Prices, costs and parent quantities of the articles registry.

#include "registry/values/article_prices.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "standard_registries_fixture.h"

namespace qo {
namespace {

// Checks how an article's price is chosen, how a new cost pushes older costs, dates and suppliers
// along, how a parent article gets its figures from derived ones, and how a production cost
// reaches the stored archive. The price, cost and supplier tests work on a free-standing record,
// written and read by field number. The parent and production tests add articles to the archive,
// reload it, run the function and reload again before reading the list. Settings are globals
// shared between tests, so a test sets the ones it relies on.
class PrezziArticoli : public test::RegistriStandardTest {
 protected:
  // An article's record with the fields given by their numbers.
  static REC_254 Record(std::initializer_list<std::pair<int, QString>> campi) {
    REC_254 r;
    PreparaTestoRecord(r, true);
    for (const auto& [numero, valore] : campi) ScriviCampoNum(r, valore, ArchivioArticoli, numero);
    return r;
  }
  static QString Campo(const REC_254& r, int numero) {
    return LeggiCampoNumPulito(ArchivioArticoli, r, numero);
  }
};

TEST_F(PrezziArticoli, ThePriceOfAPriceType) {
  RecArchivio* a = ArchivioArticoli;
  const int prezzo5 = NumCampoAttivo(a, 10);
  REC_254 r = Record({{6, QStringLiteral("1,00")},
                      {7, QStringLiteral("2,00")},
                      {10, QStringLiteral("5,00")},
                      {28, QStringLiteral("10,00")},
                      {69, QStringLiteral("0")}});
  // ScriviCampo takes a position while ScriviCampoNum takes a field number, so the position of
  // field 10 is worked out first and moved on by two.
  ScriviCampo(a, r, QStringLiteral("7,00"), prezzo5 + 2);
  EXPECT_EQ(PrezzoArticoloListino(a, r, 2, false, false), QStringLiteral("2,00"));
  EXPECT_EQ(PrezzoArticoloListino(a, r, 2, false, true), QStringLiteral("1,00"));
  // A known type with no value gives a blank, whereas the out-of-range 99999 falls back to field
  // 6.
  EXPECT_EQ(PrezzoArticoloListino(a, r, 6, false, false), QString());
  EXPECT_EQ(PrezzoArticoloListino(a, r, 99999, false, false), QStringLiteral("1,00"));
  // Type 33 with two additional price lists: two fields after "Prezzo 5"; without them "Prezzo 1".
  a->DAT.NumPrezziAgg = 2;
  EXPECT_EQ(PrezzoArticoloListino(a, r, 33, false, false), QStringLiteral("7,00"));
  a->DAT.NumPrezziAgg = 0;
  EXPECT_EQ(PrezzoArticoloListino(a, r, 33, false, false), QStringLiteral("1,00"));
  // The last cost, times a conversion factor that is not zero.
  EXPECT_EQ(PrezzoArticoloListino(a, r, 7, true, false), QStringLiteral("10,00"));
  ScriviCampoNum(r, QStringLiteral("2"), a, 69);
  // Field 28 holds 10,00 and field 69 now holds 2, so 10 x 2 = 20; with the fourth argument false
  // the factor is ignored.
  EXPECT_EQ(PrezzoArticoloListino(a, r, 7, true, false), FormattaNumero(CodFormatoCosti, true, 20));
  EXPECT_EQ(PrezzoArticoloListino(a, r, 7, false, false), QStringLiteral("10,00"));
}

TEST_F(PrezziArticoli, ExtraRowColumnsComeFromTheirArticleFields) {
  // The numbers are not contiguous: columns 1 to 6 give 73 to 78, and columns 7 to 12 jump to 89
  // to 94.
  const int attesi[] = {73, 74, 75, 76, 77, 78, 89, 90, 91, 92, 93, 94};
  for (int c = 1; c <= 12; ++c) EXPECT_EQ(CampoArticoloColonnaAgg(c), attesi[c - 1]) << c;
  // Columns outside 1 to 12 get the same field as column 12.
  EXPECT_EQ(CampoArticoloColonnaAgg(0), 94);
  EXPECT_EQ(CampoArticoloColonnaAgg(13), 94);
}

TEST_F(PrezziArticoli, ANewCostMovesTheHistoryOnlyWhenItDiffers) {
  CostiUltimiPerFornitoreOk = false;
  REC_254 r = Record({{28, QStringLiteral("10,00")},
                      {29, QStringLiteral("9,00")},
                      {24, QStringLiteral("01/01/24")},
                      {25, QStringLiteral("01/12/23")}});
  // 10.0 equals the stored 10,00, so fields 29 and 25 stay as they are, yet the current cost is
  // rewritten and its date becomes 5 March.
  AggiornaCostiArticolo(r, QString(), QString(), 2024, 3, 5, 10.0);
  EXPECT_EQ(Campo(r, 29), QStringLiteral("9,00"));
  EXPECT_EQ(Campo(r, 25), QStringLiteral("01/12/23"));
  EXPECT_EQ(Campo(r, 28), FormattaNumero(CodFormatoCosti, false, 10.0));
  EXPECT_TRUE(Campo(r, 24).startsWith(QStringLiteral("05/03/")));

  // 12.5 differs from 10, so costs shift from 28 to 29 and from 29 to 30, and dates from 24 to 25
  // and from 25 to 26, before the new values go in.
  AggiornaCostiArticolo(r, QString(), QString(), 2024, 4, 6, 12.5);
  EXPECT_EQ(Campo(r, 30), QStringLiteral("9,00"));
  EXPECT_EQ(Campo(r, 29), FormattaNumero(CodFormatoCosti, false, 10.0));
  EXPECT_EQ(Campo(r, 28), FormattaNumero(CodFormatoCosti, false, 12.5));
  EXPECT_TRUE(Campo(r, 26).startsWith(QStringLiteral("01/12/")));
  EXPECT_TRUE(Campo(r, 25).startsWith(QStringLiteral("05/03/")));
  EXPECT_TRUE(Campo(r, 24).startsWith(QStringLiteral("06/04/")));

  // A blank old cost moves nothing.
  REC_254 nuovo = Record({{29, QStringLiteral("3,00")}});
  AggiornaCostiArticolo(nuovo, QString(), QString(), 2024, 1, 1, 4.0);
  EXPECT_EQ(Campo(nuovo, 30), QString());
  EXPECT_EQ(Campo(nuovo, 29), QStringLiteral("3,00"));
}

TEST_F(PrezziArticoli, LinkedSuppliersFollowTheCosts) {
  RecArchivio* a = ArchivioArticoli;
  CostiUltimiPerFornitoreOk = true;
  MaxCaratteriUltimoCliFor = 5;
  const int lunghezza = a->DatiCampi[std::size_t(NumCampoAttivo(a, 23))].LunghCampo;
  // Three names and two slashes must share the field, so a length of 32 would give (32 - 2) / 3 =
  // 10 characters a name, with 5 as the minimum.
  const int h = std::max((lunghezza - 2) / 3, 5);
  REC_254 r = Record({{28, QStringLiteral("10,00")}, {23, QStringLiteral("Uno/Due/Tre")}});
  const QString lungo = QString(h + 10, QLatin1Char('F'));
  AggiornaCostiArticolo(r, lungo, QString(), 2024, 2, 2, 11.0);
  // The new name is cut to h characters and "Tre" drops out, as three names are kept.
  EXPECT_EQ(Campo(r, 23), QString(h, QLatin1Char('F')) + QStringLiteral("/Uno/Due"));
  // The same cost: the suppliers move not, the first one is replaced.
  AggiornaCostiArticolo(r, QStringLiteral("Produzione"), QString(), 2024, 2, 3, 11.0);
  EXPECT_EQ(Campo(r, 23), QStringLiteral("Produzione/Uno/Due"));
  CostiUltimiPerFornitoreOk = false;
  MaxCaratteriUltimoCliFor = 0;
}

TEST_F(PrezziArticoli, ParentArticlesSumTheirDerivedArticles) {
  RecArchivio* a = ArchivioArticoli;
  Aggiungi(a, {{1, "ART"}, {54, "S"}, {22, "99"}});
  Aggiungi(a, {{1, "ART+1"}, {22, "3"}, {24, "10/01/24"}, {28, "4,00"}});
  Aggiungi(a, {{1, "ART+2"}, {22, "2"}, {24, "15/02/24"}, {28, "5,00"}});
  Aggiungi(a, {{1, "SOLO"}, {54, "S"}, {22, "7"}});
  Ricarica(a);
  ArticoliPadreLotti = 0;
  EXPECT_FALSE(CalcolaQuantitaPadre(a, true));
  ArticoliPadreLotti = 1;
  ASSERT_TRUE(CalcolaQuantitaPadre(a, true));
  Ricarica(a);
  const ELEM* padre = a->PE;
  // The derived quantities 3 + 2 = 5 replace the parent's own 99.
  EXPECT_EQ(LeggiCampoElementoNumPulito(a, padre, 22), FormattaNumero(CodFormatoQuantita, true, 5));
  // Date and cost both match ART+2, the derived article with the later date.
  EXPECT_EQ(LeggiCampoElementoNumPulito(a, padre, 24), QStringLiteral("15/02/24"));
  EXPECT_EQ(LeggiCampoElementoNumPulito(a, padre, 28), QStringLiteral("5,00"));
  // A parent without derived articles gets a blank quantity.
  const ELEM* solo = UltimoElemento(a->PE);
  EXPECT_EQ(LeggiCampoElementoNumPulito(a, solo, 22), QString());
  ArticoliPadreLotti = 0;
}

TEST_F(PrezziArticoli, AProductionCostIsStoredInTheRecordFile) {
  RecArchivio* a = ArchivioArticoli;
  Aggiungi(a, {{1, "P1"}, {28, "10,00"}});
  Ricarica(a);
  // The function receives no date, so the working day set here is what field 24 must show, as
  // 07/06.
  AnnoLavoro = 2024;
  MeseLavoro = 6;
  GiornoLavoro = 7;
  ASSERT_TRUE(AggiornaCostiProduzione(a, a->PE, 12.0));
  Ricarica(a);
  EXPECT_EQ(LeggiCampoElementoNumPulito(a, a->PE, 28),
            FormattaNumero(CodFormatoCosti, false, 12.0));
  EXPECT_EQ(LeggiCampoElementoNumPulito(a, a->PE, 29), QStringLiteral("10,00"));
  EXPECT_TRUE(LeggiCampoElementoNumPulito(a, a->PE, 24).startsWith(QStringLiteral("07/06/")));
  EXPECT_FALSE(AggiornaCostiProduzione(a, nullptr, 12.0));
}

}  // namespace
}  // namespace qo
