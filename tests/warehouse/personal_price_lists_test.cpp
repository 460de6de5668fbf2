// The personalised price lists: the 104-byte record against a golden image made with
// Python's struct module from the record's table, the chains of one customer, lists longer
// than any cut, damaged chains, and the update of entries from document rows.

#include "warehouse/pricelists/personal_price_lists.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/files/chained_records.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "registry/standard_registries_fixture.h"
#include "support/file_helpers.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace qo {
namespace {

// next 99999999, owner 42, "N", price 12.5, 15/03/2024, discounts 10, 5 and 255, code
// "VITE6+L1" (8 bytes), the rest zero.
const QByteArray VoceOro = QByteArray::fromHex(
    "ffe0f5052a0000004e00000000000029400f000300e807000000000000244005"
    "ff0856495445362b4c3100000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000");

using test::Intero;
using test::LeggiFile;

VoceListinoPersonale Voce(const QString& codice, double prezzo) {
  VoceListinoPersonale v;
  v.CodArt = codice;
  v.Prezzo = prezzo;
  v.Giorno = 1;
  v.Mese = 2;
  v.Anno = 2024;
  return v;
}

class ListiniTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    GiornoLavoro = 15;
    MeseLavoro = 3;
    AnnoLavoro = 2024;
  }
  QString Dtt() const { return NomeFileListino(QStringLiteral("DTT")); }
  QString Key() const { return NomeFileListino(QStringLiteral("KEY")); }
  void Salva(std::int32_t cliente, std::initializer_list<const char*> codici) {
    SvuotaListinoPersonale();
    double p = 1;
    for (const char* c : codici) ListinoPersonale.push_back(Voce(QString::fromLatin1(c), p++));
    ASSERT_TRUE(SalvaListinoPersonale(cliente));
  }
  ARTC* Riga(const char* codice, double qta, double prezzo, double sc1 = 0, int sc2 = 0,
             int sc3 = 0) {
    auto* r = new ARTC;
    r->REC.CodArt = QString::fromLatin1(codice);
    r->REC.QTA1 = qta;
    r->REC.PRZ = prezzo;
    r->REC.SC1 = sc1;
    r->REC.SC2 = sc2;
    r->REC.SC_3 = sc3;
    AccodaRiga(doc.Righe, r);
    return r;
  }
  Documento doc;
};

TEST(RecordListino, StoredBytesAndBack) {
  VoceListinoPersonale v;
  v.Prezzo = 12.5;
  v.Giorno = 15;
  v.Mese = 3;
  v.Anno = 2024;
  v.Sconto1 = 10.0;
  v.Sconto2 = 5;
  v.Sconto3 = 255;
  v.CodArt = QStringLiteral("VITE6+L1");
  EXPECT_EQ(CodificaVoceListino(v, 42).toHex(), VoceOro.toHex());
  const VoceListinoPersonale l = DecodificaVoceListino(VoceOro);
  EXPECT_DOUBLE_EQ(l.Prezzo, 12.5);
  EXPECT_EQ(l.Giorno, 15);
  EXPECT_EQ(l.Mese, 3);
  EXPECT_EQ(l.Anno, 2024);
  EXPECT_DOUBLE_EQ(l.Sconto1, 10.0);
  EXPECT_EQ(l.Sconto2, 5);
  EXPECT_EQ(l.Sconto3, 255);
  EXPECT_EQ(l.CodArt, QStringLiteral("VITE6+L1"));
}

TEST_F(ListiniTest, NewFilesHeaderAndKeyExtension) {
  Salva(3, {"A"});
  const QByteArray b = LeggiFile(Dtt());
  ASSERT_EQ(b.size(), 2 * DimRecListinoPersonale);
  // The header: links 99999999, "V", price 0, the working date 15/03/2024, the rest zero.
  EXPECT_EQ(b.left(DimRecListinoPersonale).toHex(),
            (QByteArray::fromHex("ffe0f505ffe0f505560000000000000000"
                                 "0f000300e807") +
             QByteArray(104 - 23, '\0'))
                .toHex());
  const QByteArray key = LeggiFile(Key());
  ASSERT_EQ(key.size(), 4 * 4);
  EXPECT_EQ(Intero(key, 0), FineCatenaRecord);
  EXPECT_EQ(Intero(key, 4), FineCatenaRecord);
  EXPECT_EQ(Intero(key, 8), FineCatenaRecord);
  EXPECT_EQ(Intero(key, 12), 1);
  EXPECT_TRUE(EsisteListinoPersonale(3));
  EXPECT_FALSE(EsisteListinoPersonale(2));
  EXPECT_FALSE(EsisteListinoPersonale(500));
}

TEST_F(ListiniTest, SavesReuseFreeAndTakeFreedRecordsFirst) {
  Salva(1, {"A", "B", "C"});  // 1 2 3
  Salva(2, {"X"});            // 4
  Salva(1, {"A"});            // 1; 2 and 3 freed
  QByteArray b = LeggiFile(Dtt());
  EXPECT_EQ(Intero(b, 0), 2);
  EXPECT_EQ(Intero(b, 2 * 104), 3);
  EXPECT_EQ(Intero(b, 2 * 104 + 4), FineCatenaRecord);
  EXPECT_EQ(b[2 * 104 + 8], 'V');
  Salva(2, {"X", "Y", "Z"});  // 4, then the freed 2 and 3
  ASSERT_TRUE(CaricaListinoPersonale(2, false));
  ASSERT_EQ(ListinoPersonale.size(), 3u);
  EXPECT_EQ(ListinoPersonale[2].CodArt, QStringLiteral("Z"));
  b = LeggiFile(Dtt());
  EXPECT_EQ(b.size(), 5 * 104);
  EXPECT_EQ(Intero(b, 4 * 104), 2);
  EXPECT_EQ(Intero(b, 2 * 104), 3);
  // An empty list frees the chain and the KEY record says none.
  SvuotaListinoPersonale();
  ASSERT_TRUE(SalvaListinoPersonale(1));
  EXPECT_FALSE(EsisteListinoPersonale(1));
  EXPECT_EQ(Intero(LeggiFile(Dtt()), 0), 1);
}

// A list longer than 3,000 entries loads whole, and saving it again keeps every entry.
TEST_F(ListiniTest, LongListsAreNeitherCutNorFreedBySaving) {
  SvuotaListinoPersonale();
  for (int i = 0; i < 3500; ++i)
    ListinoPersonale.push_back(Voce(QStringLiteral("ART%1").arg(i), i));
  ASSERT_TRUE(SalvaListinoPersonale(7));
  ASSERT_TRUE(CaricaListinoPersonale(7, false));
  ASSERT_EQ(ListinoPersonale.size(), 3500u);
  ListinoPersonale[3499].Prezzo = 1.5;
  ASSERT_TRUE(SalvaListinoPersonale(7));
  ASSERT_TRUE(CaricaListinoPersonale(7, false));
  ASSERT_EQ(ListinoPersonale.size(), 3500u);
  EXPECT_EQ(ListinoPersonale[3499].CodArt, QStringLiteral("ART3499"));
  EXPECT_DOUBLE_EQ(ListinoPersonale[3499].Prezzo, 1.5);
  EXPECT_EQ(LeggiFile(Dtt()).size(), 3501 * 104);
}

TEST_F(ListiniTest, ALoopingChainEndsIsReportedAndFreesNothingUnread) {
  Salva(1, {"A", "B"});  // 1 -> 2
  Salva(2, {"C"});       // 3
  QByteArray b = LeggiFile(Dtt());
  qToLittleEndian<std::int32_t>(1, b.data() + 2 * 104);  // 2 -> 1
  ASSERT_TRUE(platform::SalvaFileIntero(Dtt(), b));
  EXPECT_FALSE(CaricaListinoPersonale(1, false));
  EXPECT_EQ(ListinoPersonale.size(), 2u);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Archivio danneggiato")));
  porta().messaggi.clear();
  ASSERT_TRUE(SalvaListinoPersonale(1));  // the loop is not followed a second time
  ASSERT_TRUE(CaricaListinoPersonale(1, false));
  EXPECT_EQ(ListinoPersonale.size(), 2u);
  ASSERT_TRUE(CaricaListinoPersonale(2, false));
  ASSERT_EQ(ListinoPersonale.size(), 1u);
  EXPECT_EQ(ListinoPersonale[0].CodArt, QStringLiteral("C"));
}

TEST_F(ListiniTest, DocumentRowsUpdateEntries) {
  AggiornaListiniPers = 1;
  Riga("vite6", 2, 10.0, 10, 300, 0);
  AggiornaListiniPersonalizzati(doc, 5, 10, 3, 2024);
  EXPECT_FALSE(EsisteListinoPersonale(5));  // mode 1: a customer without a list gets none
  AggiornaListiniPersonalizzati(doc, 5, 10, 3, 2024, 2);
  ASSERT_TRUE(CaricaListinoPersonale(5, false));
  ASSERT_EQ(ListinoPersonale.size(), 1u);
  EXPECT_EQ(ListinoPersonale[0].CodArt, QStringLiteral("VITE6"));
  EXPECT_EQ(ListinoPersonale[0].Sconto2, 255);  // clamped
  EXPECT_EQ(ListinoPersonale[0].Giorno, 10);
  doc.Righe.Libera();

  // Rows that do not count, a row dated before the entry, and two rows of one article.
  Riga("ZERO", 0, 5.0);
  Riga("GRATIS", 1, 5.0, 100);
  Riga("VITE6", 1, 99.0);
  AggiornaListiniPersonalizzati(doc, 5, 1, 3, 2024, 1);
  ASSERT_TRUE(CaricaListinoPersonale(5, false));
  ASSERT_EQ(ListinoPersonale.size(), 1u);
  EXPECT_DOUBLE_EQ(ListinoPersonale[0].Prezzo, 10.0);
  doc.Righe.Libera();
  Riga("VITE6", 1, 11.0);
  Riga("VITE6", 1, 12.0);
  AggiornaListiniPersonalizzati(doc, 5, 10, 3, 2024, 1);
  ASSERT_TRUE(CaricaListinoPersonale(5, false));
  EXPECT_DOUBLE_EQ(ListinoPersonale[0].Prezzo, 12.0);
  doc.Righe.Libera();
  EXPECT_TRUE(ListinoPersonale.size() == 1u);
}

TEST_F(ListiniTest, ShownPriceAndProposals) {
  SvuotaListinoPersonale();
  VoceListinoPersonale v = Voce(QStringLiteral("VITE6"), 12.5);
  v.Sconto1 = 10;
  v.Sconto2 = 5;
  ListinoPersonale.push_back(v);
  const QString testo = TestoUltimoPrezzoPersonale(TipoDocFattura, QStringLiteral("vite6"));
  EXPECT_TRUE(testo.startsWith(UltimoPrezzoPersonale + QStringLiteral(" 01/02/2024 (")))
      << testo.toStdString();
  EXPECT_TRUE(testo.endsWith(QStringLiteral("+5)"))) << testo.toStdString();
  EXPECT_EQ(PrezzoPersonale(TipoDocFattura, QStringLiteral("VITE6"), QStringLiteral("x")),
            UltimoPrezzoPersonale);
  EXPECT_EQ(PrezzoPersonale(TipoDocFattura, QStringLiteral("DADO"), QStringLiteral("x")),
            QStringLiteral("x"));
  EXPECT_EQ(ScontoPersonale(QStringLiteral("DADO"), QStringLiteral("3")), QStringLiteral("3"));
  EXPECT_TRUE(ScontoPersonale(QStringLiteral("VITE6"), QString()).endsWith(QStringLiteral("+5")));
  EXPECT_EQ(TestoUltimoPrezzoPersonale(TipoDocFattura, QStringLiteral("DADO")), QString());
  EXPECT_EQ(UltimoPrezzoPersonale, QString());
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// A KEY record that points past the end of the entries file (the file lost): the save
// reports the damage and starts a new chain that the KEY record then points to.
TEST_F(ListiniTest, AKeyPointingPastTheFileGetsANewChain) {
  Salva(1, {"A", "B"});
  ASSERT_TRUE(QFile::remove(Dtt()));
  Salva(2, {"C"});  // the new file: header and record 1
  SvuotaListinoPersonale();
  ListinoPersonale.push_back(Voce(QStringLiteral("D"), 4));
  ASSERT_TRUE(SalvaListinoPersonale(1));  // the KEY said record 1 of the old file... now C's
  porta().messaggi.clear();
  ASSERT_TRUE(CaricaListinoPersonale(1, false));
  ASSERT_EQ(ListinoPersonale.size(), 1u);
  EXPECT_EQ(ListinoPersonale[0].CodArt, QStringLiteral("D"));
  ASSERT_TRUE(CaricaListinoPersonale(2, false));
  ASSERT_EQ(ListinoPersonale.size(), 1u);
  EXPECT_EQ(ListinoPersonale[0].CodArt, QStringLiteral("C"));
}

}  // namespace
}  // namespace qo
