#include "printing/print_module/print_module_values.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "support/test_environment.h"

#include "print_module_support.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

class ValoriModuloTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    CodFormatoImporti = 12;
    SeparatoreMigliaia = 1;  // a blank: the amount in figures loses it
    AzzeraModulo();
    rossi_ = a_.Aggiungi(QStringLiteral("Rossi Srl"), QStringLiteral("1234.56"),
                         QStringLiteral("Torino"));
    a_.Aggiungi(QStringLiteral("Bianchi Spa"), QString(), QStringLiteral("Milano"));
  }
  test::ArchivioModuloProva a_;
  ELEM* rossi_ = nullptr;
};

// Templates: every "[field]" in any case replaced by the element's value (trimmed, "%"
// removed, a number with the decimal comma and "0" when empty), the general placeholders
// expanded, a text without "[" left alone; rows 1 and 2 left to the amount unless row 1 holds
// a placeholder.
TEST_F(ValoriModuloTest, TemplatesTakeTheElementsFields) {
  DatiModulo.Righe[3] = {QStringLiteral("Cliente"), QStringLiteral("[nome] - [NOME] ([Citta])")};
  DatiModulo.Righe[4] = {QStringLiteral("Importo"), QStringLiteral("[Importo]")};
  DatiModulo.Righe[5] = {QStringLiteral("Fisso"), QStringLiteral("Versamento 50%")};
  DatiModulo.Righe[6] = {QStringLiteral("Azienda"), QStringLiteral("[NOME AZIENDA]")};
  DatiModulo.Righe[1] = {QStringLiteral("x"), QStringLiteral("senza segnaposto")};
  NomeAzienda = QStringLiteral("Ditta Prova");
  ValoriModulo v;
  v.valori[1] = QStringLiteral("resta");
  RiempiValoriModulo(DatiModulo, &a_.archivio, rossi_, v);
  EXPECT_EQ(v.valori[3], QStringLiteral("Rossi Srl - Rossi Srl (Torino)"));
  EXPECT_EQ(v.nomi[3], QStringLiteral("Cliente"));
  EXPECT_EQ(v.valori[4], QStringLiteral("1234,56"));
  EXPECT_EQ(v.valori[5], QStringLiteral("Versamento 50%"));
  EXPECT_EQ(v.valori[6], QStringLiteral("Ditta Prova"));
  EXPECT_EQ(v.valori[1], QStringLiteral("resta"));

  RiempiValoriModulo(DatiModulo, &a_.archivio, rossi_->Psucc, v);
  EXPECT_EQ(v.valori[4], QStringLiteral("0"));
  EXPECT_EQ(v.valori[3], QStringLiteral("Bianchi Spa - Bianchi Spa (Milano)"));
}

// The amount rows: figures with CodFormatoImporti without blanks (and without commas with
// TogliVirgola), words in the chosen style; the amount taken from the element when row 1 holds
// a field tag, else from the box.
TEST_F(ValoriModuloTest, AmountRowsInFiguresAndWords) {
  DatiModulo.Righe[1].Valore = QStringLiteral("[Importo]");
  struct Caso {
    int stile;
    bool togliVirgola;
    const char* cifre;
    const char* lettere;
  };
  for (const Caso& c : {Caso{0, false, "1234,56", "milleduecentotrentaquattro/56"},
                        Caso{1, false, "1234,56", "milleduecentotrentaquattro,cinquantasei"},
                        Caso{2, true, "123456", "milleduecentotrentaquattro,56"},
                        Caso{3, false, "1234,56", "milleduecentotrentaquattro/cinquantasei"}}) {
    SCOPED_TRACE(c.stile);
    DatiModulo.TrattamentoDecimali = c.stile;
    DatiModulo.TogliVirgola = c.togliVirgola;
    ValoriModulo v;
    const QString casella =
        AggiornaValoriModulo(DatiModulo, &a_.archivio, rossi_, QStringLiteral("9"), true, v);
    EXPECT_EQ(casella, QStringLiteral("1234,56"));
    EXPECT_EQ(v.valori[1], QLatin1String(c.cifre));
    EXPECT_EQ(v.valori[2], QLatin1String(c.lettere));
    EXPECT_EQ(v.nomi[1], QStringLiteral("Importo in cifre"));
    EXPECT_EQ(v.nomi[2], QStringLiteral("Importo in lettere"));
  }

  // Row 1 without a placeholder: the box's amount, kept or emptied as asked.
  DatiModulo.Righe[1].Valore.clear();
  DatiModulo.TrattamentoDecimali = 0;
  DatiModulo.TogliVirgola = false;
  ValoriModulo v;
  EXPECT_EQ(AggiornaValoriModulo(DatiModulo, &a_.archivio, rossi_, QStringLiteral("12"), true, v),
            QStringLiteral("12,00"));
  EXPECT_EQ(v.valori[2], QStringLiteral("dodici/00"));
  EXPECT_EQ(AggiornaValoriModulo(DatiModulo, &a_.archivio, rossi_, QStringLiteral("12"), false, v),
            QString());
  EXPECT_EQ(v.valori[1], QString());
  EXPECT_EQ(v.valori[2], QString());
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(ValoriModuloTest, BadAmountIsReportedAndCountsAsZero) {
  ValoriModulo v;
  EXPECT_EQ(ApplicaRigheImporto(DatiModulo, QStringLiteral("dodici"), v), QString());
  EXPECT_EQ(v.valori[1], QString());
  EXPECT_EQ(v.valori[2], QString());
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Errore: Valore numerico errato (dodici)")});
}

// A long description spread over the current row and the rows after it whose names hold a
// double quote, at most the line length each, cut after the last blank within it.
TEST_F(ValoriModuloTest, LongDescriptionFillsTheContinuationRows) {
  const auto valori = [] {
    ValoriModulo v;
    v.nomi[10] = QStringLiteral("Causale");
    v.nomi[11] = QStringLiteral("\" segue");
    v.nomi[12] = QStringLiteral("\"");
    v.nomi[13] = QStringLiteral("Altro");
    for (int r = 10; r <= 13; ++r) v.valori[r] = QStringLiteral("vecchio");
    return v;
  };
  struct Caso {
    const char* nome;
    QStringList righe;
    bool mantieni;
    std::array<const char*, 4> attesi;  // rows 10..13
  };
  const Caso casi[] = {
      {"fits one row", {"breve"}, false, {"breve", "vecchio", "vecchio", "vecchio"}},
      {"cut at blanks",
       {"pagamento della fattura", "numero 12"},
       false,
       {"pagamento della ", "fattura numero 12", "vecchio", "vecchio"}},
      {"no blank: cut at the length",
       {"abcdefghijklmnopqrstuvwxyz"},
       false,
       {"abcdefghijklmnopqrst", "uvwxyz", "vecchio", "vecchio"}},
      {"text beyond the last continuation row is dropped",
       {"uno due tre quattro cinque sei sette otto nove dieci undici dodici tredici"},
       false,
       {"uno due tre quattro ", "cinque sei sette ", "otto nove dieci ", "vecchio"}},
      {"each editor line starts a row", {"uno", "due"}, true, {"uno", "due", "", "vecchio"}},
      {"empty text empties the current row", {}, false, {"", "vecchio", "vecchio", "vecchio"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ValoriModulo v = valori();
    ScriviDescrizioneLunga(c.righe, c.mantieni, 20, 10, v);
    for (int r = 10; r <= 13; ++r) EXPECT_EQ(v.valori[r], QLatin1String(c.attesi[r - 10])) << r;
  }
}

}  // namespace
}  // namespace qo
