// The check letters of numbers kept as texts, negative numbers included, and the names of the
// additional row columns.

#include "registry/values/check_letters.h"
#include "foundation/settings/system_settings.h"
#include "registry/tables/row_column_labels.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

// Letters worked out by hand: odd positions take the tax code's odd table (0 for "1", 5 for
// "2", 1 for "A"), even positions their value; "-" weighs 0 at an odd position and −3 at an
// even one, and the letter is "A" plus the non-negative remainder of the sum by 26.
TEST(LettereControlloNegativi, IlMenoHaUnPesoDefinito) {
  const struct {
    const char* testo;
    const char* lettera;
  } casi[] = {{"-5", "F"}, {"-12", "G"}, {"A-", "Y"}, {"5-", "K"}, {"---", "X"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    EXPECT_EQ(CodFiscCarattereControllo(QString::fromLatin1(c.testo)),
              QString::fromLatin1(c.lettera));
  }
  for (int n : {-5, -12, -2147483647, 7, 123456}) {
    SCOPED_TRACE(n);
    const QString codice = CodificaNumeroControllo(n);
    EXPECT_TRUE(VerificaCarattereControllo(codice));
    bool errore = false;
    EXPECT_EQ(DecodificaNumeroControllo(codice, errore), n);
    EXPECT_FALSE(errore);
  }
  int secondo = 0;
  EXPECT_EQ(DecodificaCoppiaNumeri(CodificaCoppiaNumeri(-3, -40), secondo), -3);
  EXPECT_EQ(secondo, -40);
}

class LettereControlloTest : public test::AmbienteTest {};

TEST_F(LettereControlloTest, CifreErrateSiSegnalano) {
  // "A1A": the letter of "1A" is right, its digits are not.
  EXPECT_EQ(DecodificaNumeroControlloAvvisa(QStringLiteral("A1A")), 0);
  EXPECT_EQ(
      porta().testiMostrati().value(0).contains(QStringLiteral("Valore numerico errato (1A)")),
      true)
      << porta().testiMostrati().join('|').toStdString();
  EXPECT_EQ(DecodificaNumeroControlloAvvisa(QStringLiteral("C12")), 12);
  EXPECT_EQ(DecodificaNumeroControlloAvvisa(QStringLiteral("D12")), 0);  // altered: no message
  EXPECT_EQ(porta().messaggi.size(), 1u);
}

TEST_F(LettereControlloTest, NomiDelleColonneAggiuntive) {
  NomeColonnaAgg[3] = QString();
  NomeColonnaAgg[4] = QStringLiteral("Lotto");
  EXPECT_EQ(NomeColonnaAggOppureC(3), QStringLiteral("C3"));
  EXPECT_EQ(NomeColonnaAggOppureC(4), QStringLiteral("Lotto"));
  EXPECT_EQ(NomeColonnaAggOppureC(13), QString());
  EXPECT_EQ(NomeColonnaAggDefault(QStringLiteral("Col. "), 3), QStringLiteral("Col. 3"));
  EXPECT_EQ(EtichettaColonnaAgg(QStringLiteral("Colonna aggiuntiva "), 3),
            QStringLiteral("Colonna aggiuntiva 3"));
  EXPECT_EQ(EtichettaColonnaAgg(QStringLiteral("x"), 4), QStringLiteral("C4-Lotto"));
  EXPECT_EQ(EtichettaColonnaAgg(QStringLiteral("x"), 0), QString());
}

}  // namespace
}  // namespace qo
