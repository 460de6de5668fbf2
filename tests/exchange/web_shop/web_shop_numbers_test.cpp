// Numeric, dated, prefixed and aligned positions of the web-shop export, in every row form,
// written from the registry's stored bytes: each expected row worked out by hand from the
// rules of a position (number-format code, normalisation, blank numbers taking the fill text,
// prefix and suffix, the length cut, alignment) and of the row (qualifier, fixed width).

#include "exchange/web_shop/web_shop_fixture.h"
#include "exchange/web_shop_export.h"
#include "foundation/settings/system_settings.h"

#include <gtest/gtest.h>

namespace qo::test {
namespace {

// The price column of the source table: length, prefix, suffix, type, code, alignment, fill.
struct CasoNumeroWs {
  const char* nome;
  QStringList prezzo;
  const char* esporta;  // the price's mark
  int qualificatore;
  int tipoRiga;
  int delimitatore;
  int numerici;
  QByteArray atteso;
};

class WebShopNumeri : public WebShopTest {
 protected:
  void SetUp() override {
    WebShopTest::SetUp();
    // Amounts with two decimals and the point between thousands.
    CodFormatoImporti = 12;
    SeparatoreMigliaia = 0;
    registro.Scrivi(&registro.elementi[0], QStringLiteral("A1"), QStringLiteral("Vite"),
                    QStringLiteral("-12,5"));
    registro.Scrivi(&registro.elementi[1], QStringLiteral("B2"), QStringLiteral("Dado"),
                    QStringLiteral("1.234,56"));
    registro.Aggiungi(QStringLiteral("C3"), QStringLiteral("Rondella"), QStringLiteral("0"));
    registro.Aggiungi(QStringLiteral("D4"), QStringLiteral("Bullone"), QString());
    registro.Aggiungi(QStringLiteral("E5"), QStringLiteral("Chiodo"), QStringLiteral("-0,5"));
    registro.Aggiungi(QStringLiteral("F6"), QStringLiteral("Tassello"), QStringLiteral("7"));
  }
};

TEST_F(WebShopNumeri, NegativesDecimalsZeroAndWidthsInEveryRowForm) {
  const std::vector<CasoNumeroWs> casi = {
      {"normalised to the point, a blank number stays blank",
       {"", "", "", "N"},
       "S",
       0,
       0,
       3,
       2,
       "A1;-12.5\r\nB2;1234.56\r\nC3;0\r\nD4;\r\nE5;-0.5\r\nF6;7\r\n"},
      // Code 12 writes two decimals and leaves zero empty; an empty number takes the fill.
      {"number-format code between qualifiers",
       {"", "", "", "N", "12", "", "0"},
       "S",
       2,
       0,
       3,
       2,
       "\"A1\";\"-12.50\"\r\n\"B2\";\"1234.56\"\r\n\"C3\";\"0\"\r\n\"D4\";\"0\"\r\n"
       "\"E5\";\"-0.50\"\r\n\"F6\";\"7.00\"\r\n"},
      {"right-aligned to eight with zeros, the comma kept",
       {"8", "", "", "N", "", "3", "0"},
       "S",
       0,
       0,
       3,
       1,
       "A1;000-12,5\r\nB2;01234,56\r\nC3;00000000\r\nD4;00000000\r\nE5;0000-0,5\r\n"
       "F6;00000007\r\n"},
      // Fixed width: the code in 4 columns, the price in 6 (cut, and its blank fill lost to
      // the row's own left justification).
      {"fixed width cuts and left-justifies",
       {"6", "", "", "N", "", "3", ""},
       "S",
       0,
       1,
       0,
       2,
       "A1  -12.5 \r\nB2  1234.5\r\nC3  0     \r\nD4        \r\nE5  -0.5  \r\nF6  7     \r\n"},
      // A "V" price with no value is left out, its delimiter with it.
      // The parameter file keeps the prefix trimmed; the euro sign is byte 0x80.
      {"prefix before a formatted number, empty ones left out",
       {"", QStringLiteral("€ "), "", "N", "12"},
       "V",
       0,
       0,
       3,
       0,
       "A1;\x80-12,50\r\nB2;\x80\x31.234,56\r\nC3;\r\nD4;\r\nE5;\x80-0,50\r\nF6;\x80\x37,00\r\n"},
      {"prefix and suffix cut to the length, with the tab between positions",
       {"7", "<", ">", "N", "12"},
       "S",
       0,
       0,
       2,
       2,
       "A1\t<-12.50\r\nB2\t<1234.5\r\nC3\t<>\r\nD4\t<>\r\nE5\t<-0.50>\r\nF6\t<7.00>\r\n"},
  };
  for (const CasoNumeroWs& c : casi) {
    SCOPED_TRACE(c.nome);
    ScriviParametri(0, [&c](EsportazioneWebShop& e) {
      ImpostazioniCampi& i = e.motore.imp;
      i.nomiCampi = false;
      i.qualificatore = c.qualificatore;
      i.tipoRiga = c.tipoRiga;
      i.delimitatore = c.delimitatore;
      i.numerici = c.numerici;
      TabellaCampi* t = e.motore.Tabella(TabellaCampiArchivio);
      t->ImpostaCella(CampiColLunghezza, 1, QStringLiteral("4"));
      t->ImpostaCella(CampiColPosizione, 2, QString());
      t->ImpostaCella(CampiColEsporta, 2, QString());
      t->ImpostaCella(CampiColPosizione, 3, QStringLiteral("2"));
      t->ImpostaCella(CampiColEsporta, 3, QString::fromLatin1(c.esporta));
      for (int k = 0; k < c.prezzo.size(); ++k)
        t->ImpostaCella(CampiColLunghezza + k, 3, c.prezzo[k]);
    });
    ASSERT_TRUE(EsportaArchivioEcommerce(1, true, 0));
    EXPECT_EQ(Uscita(), c.atteso);
  }
}

// A date laid out by its code with the fill's first character as separator, an unreadable
// one written "**Errore**"; a text transformation (upper case) and a centred alignment.
TEST_F(WebShopNumeri, DatesTransformationsAndAlignmentFromTheStoredBytes) {
  registro.Scrivi(&registro.elementi[0], QStringLiteral("A1"), QStringLiteral("30/05/2021"),
                  QStringLiteral("ab"));
  registro.Scrivi(&registro.elementi[1], QStringLiteral("B2"), QStringLiteral("non so"),
                  QStringLiteral("Dado"));
  while (registro.elementi.size() > 2) {
    registro.elementi.pop_back();
  }
  registro.elementi[1].Psucc = nullptr;
  registro.ultimo = &registro.elementi[1];
  ScriviParametri(0, [](EsportazioneWebShop& e) {
    ImpostazioniCampi& i = e.motore.imp;
    i.nomiCampi = false;
    i.qualificatore = 2;
    TabellaCampi* t = e.motore.Tabella(TabellaCampiArchivio);
    const QStringList data = {"", "", "", "D", "7", "", "-"};
    const QStringList testo = {"7", "", "", "A", "1", "2", "*"};
    for (int k = 0; k < data.size(); ++k) t->ImpostaCella(CampiColLunghezza + k, 2, data[k]);
    for (int k = 0; k < testo.size(); ++k) t->ImpostaCella(CampiColLunghezza + k, 3, testo[k]);
  });
  ASSERT_TRUE(EsportaArchivioEcommerce(1, true, 0));
  EXPECT_EQ(Uscita(), QByteArray("\"A1\";\"2021-05-30\";\"**AB***\"\r\n"
                                 "\"B2\";\"**Errore**\";\"*DADO**\"\r\n"));
}

}  // namespace
}  // namespace qo::test

namespace qo::test {
namespace {

// A qualifier or a delimiter at any place of a value of any length up to the field's 30 is
// found: doubled between qualifiers (RFC 4180), a blank without them (and trimmed at the end).
class WebShopSegni : public WebShopTest {};

TEST_F(WebShopSegni, QualifierAndDelimiterFoundAtEveryPlaceOfEveryLength) {
  for (int qualificatore : {2, 0}) {
    ScriviParametri(0, [qualificatore](EsportazioneWebShop& e) {
      e.motore.imp.nomiCampi = false;
      e.motore.imp.qualificatore = qualificatore;
      TabellaCampi* t = e.motore.Tabella(TabellaCampiArchivio);
      for (int r : {1, 3}) {
        t->ImpostaCella(CampiColPosizione, r, QString());
        t->ImpostaCella(CampiColEsporta, r, QString());
      }
      t->ImpostaCella(CampiColPosizione, 2, QStringLiteral("1"));
    });
    const char segno = qualificatore == 2 ? '"' : ';';
    for (int lunghezza = 1; lunghezza <= 30; ++lunghezza) {
      for (int posto : {0, lunghezza / 2, lunghezza - 1}) {
        SCOPED_TRACE(std::to_string(qualificatore) + " " + std::to_string(lunghezza) + " " +
                     std::to_string(posto));
        QByteArray valore(lunghezza, 'x');
        valore[posto] = segno;
        registro.Scrivi(&registro.elementi[0], QStringLiteral("A1"), QString::fromLatin1(valore),
                        QString());
        QByteArray atteso;
        if (qualificatore == 2) {
          atteso = '"' + QByteArray(valore).replace("\"", "\"\"") + '"';
        } else {
          atteso = QByteArray(valore).replace(';', ' ').trimmed();
        }
        ASSERT_TRUE(EsportaArchivioEcommerce(1, true, 0));
        EXPECT_EQ(Uscita(), atteso + "\r\n" + (qualificatore == 2 ? "\"Dado\"" : "Dado") + "\r\n");
      }
    }
  }
}

}  // namespace
}  // namespace qo::test
