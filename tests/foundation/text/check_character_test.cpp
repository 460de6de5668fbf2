/*
 * Checks four groups of helpers: check characters and nation codes, a reversible password mask,
 * the settings file that stores masked texts, and the layout of cash register receipts. The mask
 * works on Windows-1252 bytes and is its own inverse, so the same function is called before
 * writing and after reading. The receipt functions read global settings, which their fixture
 * resets before each test; several tests then change those settings step by step, so the order of
 * their lines matters.
 */
#include "foundation/text/check_character.h"

#include "foundation/files/file_names.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "platform/codepage.h"
#include "support/test_environment.h"

#include <QFile>

namespace qo {
namespace {

// --- Check character and nation code.

TEST(CarattereDiControllo, SommaDellaTabellaDispariModuloDieci) {
  struct Caso {
    const char* codice;
    char atteso;
  };
  // Positions count from 1: odd ones take their value from a table, even ones count A as 0, B as 1
  // and digits as themselves. The result is the last digit of the sum, so Z9 gives 32 and then 2.
  // An empty code, or one with a character other than capitals and digits, gives an asterisk.
  const Caso casi[] = {
      {"A1", '2'},   // A odd: 1; 1 even: 1
      {"ABC", '7'},  // 1 + 1 + 5
      {"Z9", '2'},   // 23 + 9
      {"0", '1'},   {"B", '0'},   {"RSSMRA80A01H501", '8'},
      {"", '*'},    {"   ", '*'}, {"abc", '*'},  // lower case is not a code character
      {"A-1", '*'}, {"A 1", '*'},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.codice);
    EXPECT_EQ(CarattereControllo(QString::fromLatin1(c.codice)), QChar::fromLatin1(c.atteso));
  }
}

TEST(CarattereDiControllo, AggiuntoAlCodiceComeDigitato) {
  // The character is computed on a capital copy without hyphens and blanks, then appended to the
  // text as typed. For ab-1 the copy is AB1, with sum 1 + 1 + 0 = 2. If nothing is left to compute
  // on, the text comes back unchanged.
  EXPECT_EQ(AggiungiCarattereControllo(QStringLiteral("abc")), QStringLiteral("abc7"));
  EXPECT_EQ(AggiungiCarattereControllo(QStringLiteral("ab-1")), QStringLiteral("ab-12"));
  EXPECT_EQ(AggiungiCarattereControllo(QStringLiteral(" - ")), QStringLiteral(" - "));
  QString testo = QStringLiteral("precedente");
  AggiungiCarattereControllo(QStringLiteral("A 1"), testo);
  EXPECT_EQ(testo, QStringLiteral("A 12"));
}

class NazioneTest : public test::AmbienteTest {};

TEST_F(NazioneTest, CodiceNazioneDiDueLettere) {
  EXPECT_EQ(CodiceNazioneDef(QStringLiteral("  ")), QStringLiteral("IT"));
  EXPECT_EQ(CodiceNazioneDef(QStringLiteral(" fr ")), QStringLiteral("FR"));
  EXPECT_EQ(ControllaCodiceNazione(QString()), QStringLiteral("IT"));
  EXPECT_EQ(ControllaCodiceNazione(QStringLiteral("de")), QStringLiteral("DE"));
  // A missing code falls back to IT silently; a message appears only for the wrong length tested
  // below.
  EXPECT_TRUE(porta().messaggi.empty());

  EXPECT_EQ(ControllaCodiceNazione(QStringLiteral("ita")), QStringLiteral("IT"));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("Attenzione: Il codice della nazione deve essere di due caratteri (es "
                           "IT) e deve seguire lo standard ISO 3166-1 alpha-2 code"));
}

TEST(CaratteriComuni, SenzaSpaziEMaiuscole) {
  // Blanks and case are ignored, so both texts share a B. An empty text on either side, or one
  // made of blanks, counts as a match.
  EXPECT_TRUE(ContieneCaratteriDi(QStringLiteral("a b"), QStringLiteral("XB")));
  EXPECT_FALSE(ContieneCaratteriDi(QStringLiteral("ab"), QStringLiteral("xyz")));
  EXPECT_TRUE(ContieneCaratteriDi(QStringLiteral("  "), QStringLiteral("xyz")));
  EXPECT_TRUE(ContieneCaratteriDi(QStringLiteral("ab"), QString()));
}

// --- Password masking.

TEST(MascheraPassword, DueVolteRestituisceIlTesto) {
  const QString password[] = {
      QString(),
      QStringLiteral("segreto"),
      QStringLiteral("P@ss w0rd!~"),
      QStringLiteral("àèìòù€£§°"),
      // Characters whose XOR with the key falls below 32 stay as they are.
      platform::DaWindows1252(QByteArray("\xa7\xde\xbf\xe6\xd7\xb5\xf0\xb6\xb0\xc0")),
      QStringLiteral("\t tab"),
      QStringLiteral("una password lunga più della chiave di otto caratteri"),
  };
  for (const QString& p : password) {
    SCOPED_TRACE(p.toStdString());
    const QString mascherata = MascheraPassword(p);
    // The second pass can undo the first only if both treat the same positions alike. A tab must
    // therefore stay unmasked: 09h XOR A7h is AEh, and the second pass would bring it back below
    // 32 and so leave it masked.
    EXPECT_EQ(MascheraPassword(mascherata), p);
    // A masked text holds no line break or other control character the file could lose.
    for (QChar c : mascherata) EXPECT_TRUE(c.unicode() >= 32 || p.contains(c));
  }
  // Every ASCII character comes out masked.
  const QString ascii = QStringLiteral("abcdefghABCDEFGH01234567 !#$%&/()");
  // The key bytes listed in the next test have their top bit set, so XOR with an ASCII byte gives
  // at least 128, far from the range below 32 that is left alone.
  const QString mascherata = MascheraPassword(ascii);
  for (qsizetype i = 0; i < ascii.size(); ++i) EXPECT_NE(mascherata[i], ascii[i]) << i;
}

TEST(MascheraPassword, LavoraSuiByteWindows1252) {
  // The same input always gives the same bytes, whatever 16-bit characters they decode to.
  const QByteArray atteso = platform::AWindows1252(MascheraPassword(QStringLiteral("segreto")));
  EXPECT_EQ(platform::AWindows1252(MascheraPassword(QStringLiteral("segreto"))), atteso);
  EXPECT_EQ(atteso.size(), 7);
  // Seven key bytes are enough for the seven letters. The first one gives 73h XOR A7h = D4h.
  QByteArray chiaro("segreto");
  const unsigned char chiave[] = {0xA7, 0xDE, 0xBF, 0xE6, 0xD7, 0xB5, 0xF0};
  // The casts matter because char may be signed: a byte such as D4h would turn negative and differ
  // from the positive XOR result.
  for (int i = 0; i < chiaro.size(); ++i)
    EXPECT_EQ(static_cast<unsigned char>(atteso[i]),
              static_cast<unsigned char>(chiaro[i]) ^ chiave[i])
        << i;
}

class MascheraFileTest : public test::AmbienteTest {};

TEST_F(MascheraFileTest, UnaPasswordMascherataSiRileggeIdenticaDalFile) {
  const QString file = PercorsoFileSys(QStringLiteral("qoultima.dat"));
  const QString password[] = {QStringLiteral("segreto"), QStringLiteral("P@ss w0rd!~ €"),
                              QStringLiteral(" !\"#$%&'()*+,-./0123456789:;<=>?@[\\]^_`{|}~")};
  ScrittoreParametri s;
  ASSERT_TRUE(ApriFileParametriScrittura(s, false, file));
  for (const QString& p : password) s.ScriviTestoGrezzo(MascheraPassword(p));
  // The file has to be closed successfully before it is opened again below, or the bytes read
  // might be incomplete.
  ASSERT_TRUE(s.Chiudi());

  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The raw bytes are compared before the reader is used, since a writer and reader with the same
  // mistake would still agree with each other. Each text is one line ending in CR LF.
  const QByteArray byte = f.readAll();
  QByteArray attesi;
  for (const QString& p : password) attesi += platform::AWindows1252(MascheraPassword(p)) + "\r\n";
  EXPECT_EQ(byte, attesi);

  bool apertoOk = false;
  LettoreParametri l;
  ASSERT_TRUE(ApriFileParametriLettura(l, apertoOk, file, false));
  // The lines carry no names, so they must be read in the order in which they were written.
  for (const QString& p : password) {
    QString letta;
    l.LeggiTestoGrezzo(letta);
    EXPECT_EQ(MascheraPassword(letta), p);
  }
  l.Chiudi(QStringLiteral("qoultima.dat"), true);
  EXPECT_TRUE(porta().messaggi.empty());
}

// --- Receipts.

class ScontrinoTest : public ::testing::Test {
 protected:
  // These are globals that would otherwise carry over from one test to the next. Zero characters
  // means that the width follows the printer type, and empty lists select the standard payment
  // names and numbers.
  void SetUp() override {
    TipoRegistratoreCassa = 10;
    CaratteriDescrizioneScontrino = 0;
    RepartoPrincipale = 1;
    TipoReparto = 0;
    for (int& iva : IvaReparto) iva = 0;
    CodiciPagamentoCassa.clear();
    NomiTipiPagamentoPers.clear();
  }
};

TEST_F(ScontrinoTest, LarghezzaRigaPerTipoDiStampante) {
  // The unknown type 99 falls back to 20 characters.
  const std::pair<int, int> casi[] = {{10, 20}, {11, 20}, {12, 24}, {13, 32}, {14, 32}, {99, 20}};
  for (const auto& [tipo, larghezza] : casi) {
    TipoRegistratoreCassa = tipo;
    EXPECT_EQ(LarghezzaRigaScontrino(), larghezza) << tipo;
  }
  // A width set by the user wins over the printer type.
  CaratteriDescrizioneScontrino = 40;
  EXPECT_EQ(LarghezzaRigaScontrino(), 40);
}

TEST_F(ScontrinoTest, EtichettaDelCodiceLotteriaPerLarghezza) {
  // The label changes at widths 24, 17 and 12. It follows these limits, not the room really
  // needed: the full label takes 19 characters here and is still not used at 23.
  const std::pair<int, const char*> casi[] = {{24, "Codice Lotteria ABC"},
                                              {23, "Cod.Lot. ABC"},
                                              {17, "Cod.Lot. ABC"},
                                              {16, "Cod ABC"},
                                              {12, "Cod ABC"},
                                              {11, "ABC"}};
  for (const auto& [larghezza, testo] : casi)
    EXPECT_EQ(EtichettaCodiceLotteria(QStringLiteral("ABC"), larghezza), QLatin1String(testo))
        << larghezza;
}

TEST_F(ScontrinoTest, DescrizioneAbbreviataFinoACheStaNellaRiga) {
  struct Caso {
    const char* testo;
    int larghezza;
    const char* atteso;
  };
  // Words are shortened from the left, one at a time, until the line fits. With 20 characters,
  // Pant. lunghissimi blu still takes 21, so the second word is shortened too and blu stays. In
  // the third row the shortened text takes 21 and loses its last character.
  const Caso casi[] = {
      {"  Pantaloni   lunghi blu ", 20, "Pantaloni lunghi blu"},        // fits once blanks reduced
      {"Pantaloni lunghissimi blu", 20, "Pant. lungh. blu"},            // stops when the rest fits
      {"Scarpe sportive rosse misura 42", 20, "Sc. sp. rosse mis. 4"},  // all taken, then cut
      {"Pantaloni lunghissimi blu", 14, "Pantaloni lung"},              // below 15: only cut
      {"Abete", 3, "Abe"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    EXPECT_EQ(AbbreviaDescrizioneScontrino(QLatin1String(c.testo), c.larghezza),
              QLatin1String(c.atteso));
  }
}

TEST_F(ScontrinoTest, RepartoPerTipo) {
  IvaReparto[1] = 22;
  IvaReparto[2] = 10;
  IvaReparto[3] = 4;
  RepartoPrincipale = 3;
  TipoReparto = 1;  // by VAT rate
  EXPECT_EQ(RepartoScontrino(10), 2);
  // The rate is matched as a whole number, so 21.6 finds the department with 22.
  EXPECT_EQ(RepartoScontrino(21.6), 1);
  EXPECT_EQ(RepartoScontrino(5), 3);  // no department with that rate: the main one
  RepartoPrincipale = 7;
  EXPECT_EQ(RepartoScontrino(5), 4);  // the main one kept within 1..4
  TipoReparto = 2;                    // by category
  // A category number is returned as it is, even above 4. Zero means no category and gives the
  // main department, again kept within its limits.
  EXPECT_EQ(RepartoScontrino(7), 7);
  EXPECT_EQ(RepartoScontrino(0), 4);
  TipoReparto = 0;  // fixed
  EXPECT_EQ(RepartoScontrino(22), 4);
}

TEST_F(ScontrinoTest, NomiENumeriDeiPagamenti) {
  EXPECT_EQ(ElencoNomiPagamento(),
            QStringLiteral("Contanti|Carta|Bancomat|Assegno|Non riscosso|Ticket|"));
  EXPECT_EQ(NomeTipoPagamento(4), QStringLiteral("Non riscosso"));
  // An index outside the list gives the first name.
  EXPECT_EQ(NomeTipoPagamento(9), QStringLiteral("Contanti"));
  EXPECT_EQ(NomeTipoPagamento(-1), QStringLiteral("Contanti"));

  // Custom names are trimmed, and an entry that is blank or absent falls back to the standard name
  // at the same index.
  NomiTipiPagamentoPers = QStringLiteral("Cassa| Carta di credito ||");
  EXPECT_EQ(NomeTipoPagamentoPers(0), QStringLiteral("Cassa"));
  EXPECT_EQ(NomeTipoPagamentoPers(1), QStringLiteral("Carta di credito"));
  EXPECT_EQ(NomeTipoPagamentoPers(2), QStringLiteral("Bancomat"));
  EXPECT_EQ(NomeTipoPagamentoPers(5), QStringLiteral("Ticket"));

  // Without a list the number is the index plus one. With a list it is the entry at that index, so
  // after the next call index 1 gives 4.
  EXPECT_EQ(NumeroPagamentoRegistratore(3), QStringLiteral("4"));
  OrdinePagamentiPredefinito(13);
  EXPECT_EQ(CodiciPagamentoCassa, QStringLiteral("1|4|6|3|2|5|"));
  EXPECT_EQ(NumeroPagamentoRegistratore(1), QStringLiteral("4"));
  // A list of 9 characters or more is the user's: it stays.
  OrdinePagamentiPredefinito(14);
  EXPECT_EQ(CodiciPagamentoCassa, QStringLiteral("1|4|6|3|2|5|"));

  CodiciPagamentoCassa = QStringLiteral("7|");
  // Each character becomes one entry and the list is filled with blanks up to six. A blank entry
  // again gives the index plus one.
  ImpostaOrdinePagamenti(QStringLiteral("12"));
  EXPECT_EQ(CodiciPagamentoCassa, QStringLiteral("1|2| | | | |"));
  EXPECT_EQ(NumeroPagamentoRegistratore(4), QStringLiteral("5"));
  // Unknown printer types leave the list alone.
  CodiciPagamentoCassa.clear();
  OrdinePagamentiPredefinito(15);
  EXPECT_TRUE(CodiciPagamentoCassa.isEmpty());
}

}  // namespace
}  // namespace qo
