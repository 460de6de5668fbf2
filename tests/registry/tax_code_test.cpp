// The tax-code calculator: the code's parts by the published rules, worked cases of people
// born in Italy and abroad with their homocodes, the reverse reading of a code, and the window.

#include "registry/places/tax_code.h"
#include "foundation/dates/dates.h"
#include "platform/radio_group.h"
#include "registry/places/municipalities.h"
#include "registry/places/municipalities_window.h"
#include "registry/places/tax_code_window.h"
#include "registry/values/value_checks.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Worked cases: the codes were computed by hand from the published rules (consonants then
// vowels, the month letters A B C D E H L M P R S T, the day + 40 for women, the check
// character of the published odd and even tables), not with the program's routines.
struct CasoCodice {
  const char* cognome;
  const char* nome;
  bool femmina;
  int anno, mese, giorno;
  const char* comune;
  const char* codice;
};
const CasoCodice Casi[] = {
    {"ROSSI", "MARIO", false, 1980, 3, 15, "H501", "RSSMRA80C15H501M"},         // Roma
    {"BIANCHI", "GIULIA", true, 1990, 1, 1, "F205", "BNCGLI90A41F205H"},        // Milano
    {"FO", "GIANFRANCO", false, 1965, 12, 31, "L219", "FOXGFR65T31L219H"},      // Torino
    {"VERDI", "MARCO", false, 2001, 6, 9, "A794", "VRDMRC01H09A794B"},          // Bergamo
    {"D'ANGELO", "NICOLÒ", false, 1972, 10, 20, "F839", "DNGNCL72R20F839M"},    // Napoli
    {"DE LUCA", "ELISABETTA", true, 1999, 11, 30, "D612", "DLCLBT99S70D612X"},  // Firenze
    {"'AU", "IA", false, 1944, 9, 2, "G273", "AUXIAX44P02G273U"},               // Palermo
    {"SMITH", "JOHN", false, 1975, 7, 4, "Z404", "SMTJHN75L04Z404Z"},           // Stati Uniti
    {"MÜLLER", "ANNA", true, 1958, 2, 5, "Z112", "MLLNNA58B45Z112F"},           // Germania
    {"LI", "XU", true, 2010, 8, 17, "z210 ", "LIXXUX10M57Z210P"},               // Cina
};

TEST(CodiceFiscale, CasiSvoltiNatiInItaliaEAllEstero) {
  for (const CasoCodice& c : Casi) {
    SCOPED_TRACE(c.codice);
    const QString codice =
        CalcolaCodiceFiscale(QString::fromUtf8(c.cognome), QString::fromUtf8(c.nome), c.femmina,
                             c.anno, c.mese, c.giorno, QString::fromUtf8(c.comune));
    EXPECT_EQ(codice, QString::fromLatin1(c.codice));
    EXPECT_TRUE(ControllaCodiceFiscale(codice));
  }
}

TEST(CodiceFiscale, PartiDelCodice) {
  EXPECT_EQ(CodFiscNome(QStringLiteral("GIANFRANCO")), QStringLiteral("GFR"));
  EXPECT_EQ(CodFiscNome(QStringLiteral("MARCO")), QStringLiteral("MRC"));
  EXPECT_EQ(CodFiscNome(QStringLiteral("Luca")), QStringLiteral("LCU"));
  EXPECT_EQ(CodFiscCognome(QStringLiteral("FO")), QStringLiteral("FOX"));
  EXPECT_EQ(CodFiscCognome(QStringLiteral("Rè")), QStringLiteral("RÈX"));
  EXPECT_EQ(CodFiscCognome(QStringLiteral("'OA")), QStringLiteral("OAX"));
  EXPECT_EQ(CodFiscCognome(QStringLiteral("   ")), QStringLiteral("XXX"));
  EXPECT_EQ(CodFiscDataSesso(5, 4, 1987, true), QStringLiteral("87D45"));
  EXPECT_EQ(CodFiscDataSesso(5, 4, 2003, false), QStringLiteral("03D05"));
  for (const auto& [g, m] : {std::pair{0, 5}, {32, 5}, {5, 0}, {5, 13}}) {
    SCOPED_TRACE(g * 100 + m);
    EXPECT_EQ(CodFiscDataSesso(g, m, 1980, false), QStringLiteral("****"));
    EXPECT_EQ(CalcolaCodiceFiscale(QStringLiteral("ROSSI"), QStringLiteral("MARIO"), false, 1980, m,
                                   g, QStringLiteral("H501"))
                  .right(1),
              QStringLiteral("*"));
  }
  // A place not resolved: the code lacks its municipality part and its check.
  EXPECT_EQ(CalcolaCodiceFiscale(QStringLiteral("ROSSI"), QStringLiteral("MARIO"), false, 1980, 3,
                                 15, QString()),
            QStringLiteral("RSSMRA80C15*"));
}

// Homocodes replace the digits from the right with L M N P Q R S T U V (computed by hand).
TEST(CodiceFiscale, OmocodieEDecodifica) {
  const char* omocodie[] = {"RSSMRA80C15H501M", "RSSMRA80C15H50ME", "RSSMRA80C15H5LMP",
                            "RSSMRA80C15HRLMK", "RSSMRA80C1RHRLMF", "RSSMRA80CMRHRLMQ",
                            "RSSMRA8LCMRHRLMB", "RSSMRAULCMRHRLMY"};
  for (int livello = 0; livello <= 7; ++livello) {
    SCOPED_TRACE(livello);
    const QString atteso = QString::fromLatin1(omocodie[livello]);
    EXPECT_EQ(OmocodiaCodiceFiscale(QStringLiteral("RSSMRA80C15H501M"), livello), atteso);
    EXPECT_TRUE(ControllaCodiceFiscale(atteso));
    EXPECT_EQ(TogliOmocodia(atteso).left(15), QStringLiteral("RSSMRA80C15H501"));
  }
}

// The birth date a customer's code suggests when none is known. Worked by hand on date keys
// (day + month x 35 + year x 500): 1 January 1960 is 980036; on 15 May 2024 (1012190) the
// span is |980036 - 1012190 + 9000| = 23154; the key 980036 + n is split into year (key div
// 500), month and day (the rest div and mod 35), then limited to real dates.
TEST(CodiceFiscale, UnaDataDiNascitaPlausibileDalCodiceCliente) {
  const int quindiciMaggio2024 = 15 + 5 * 35 + 2024 * 500;
  const struct {
    const char* nome;
    const char* codice;
    int chiaveLavoro, annoLavoro;
    bool data;
    int giorno, mese, anno;
  } casi[] = {
      {"twelve days on", "C0012", quindiciMaggio2024, 2024, true, 13, 1, 1960},
      {"ten years on", "5000", quindiciMaggio2024, 2024, true, 1, 1, 1970},
      {"day 0 becomes 1", "CLI-499", quindiciMaggio2024, 2024, true, 1, 1, 1961},
      {"month 13 becomes 12", "A2934", quindiciMaggio2024, 2024, true, 15, 12, 1965},
      {"day 31 of February", "565", quindiciMaggio2024, 2024, true, 28, 2, 1961},
      // 100000 mod 23154 = 7384: key 987420, year 1974, rest 420: month 12, day 0.
      {"beyond the span it folds", "100000", quindiciMaggio2024, 2024, true, 1, 12, 1974},
      // On 10 June 1975 (987720) the span is 1316: key 981351, year 1962, month 10, day 1,
      // and the year no later than 1957 but no earlier than 1960.
      {"the year limited", "1315", 10 + 6 * 35 + 1975 * 500, 1975, true, 1, 10, 1960},
      {"no digits", "ABC", quindiciMaggio2024, 2024, false, 0, 0, 0},
      {"zero", "C000", quindiciMaggio2024, 2024, false, 0, 0, 0},
      {"empty", "", quindiciMaggio2024, 2024, false, 0, 0, 0},
      {"not an integer", "99999999999", quindiciMaggio2024, 2024, false, 0, 0, 0},
      // On 1 January 1978 the span is 0: no date rather than a division by zero.
      {"an empty span", "12", 1 + 35 + 1978 * 500, 1978, false, 0, 0, 0},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    int giorno = 0, mese = 0, anno = 0;
    EXPECT_EQ(DataNascitaDaCodiceCliente(QString::fromLatin1(c.codice), c.chiaveLavoro,
                                         c.annoLavoro, giorno, mese, anno),
              c.data);
    if (!c.data) continue;
    EXPECT_EQ(giorno, c.giorno);
    EXPECT_EQ(mese, c.mese);
    EXPECT_EQ(anno, c.anno);
  }
}

class CodiceFiscaleTest : public test::AmbienteTest {};

TEST_F(CodiceFiscaleTest, LaDecodificaDaDataSessoELuogo) {
  const struct {
    const char* codice;
    int giorno, mese, anno;
    bool femmina;
    const char* luogo;
    const char* provincia;
  } casi[] = {
      {"RSSMRA80C15H501M", 15, 3, 1980, false, "H501", "RM"},
      {"rssmra ulcmrhrlmy", 15, 3, 1980, false, "H501", "RM"},
      {"BNCGLI90A41F205H", 1, 1, 1990, true, "F205", "MI"},
      {"VRDMRC01H09A794B", 9, 6, 2001, false, "A794", "BG"},
      {"SMTJHN75L04Z404Z", 4, 7, 1975, false, "Z404", ""},
      {"LIXXUX10M57Z210P", 17, 8, 2010, true, "Z210", ""},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.codice);
    const DatiCodiceFiscale d = DecodificaCodiceFiscale(QString::fromLatin1(c.codice), 2024);
    ASSERT_TRUE(d.valido) << d.errore.toStdString();
    EXPECT_EQ(d.giorno, c.giorno);
    EXPECT_EQ(d.mese, c.mese);
    EXPECT_EQ(d.anno, c.anno);
    EXPECT_EQ(d.femmina, c.femmina);
    EXPECT_EQ(d.codiceComune, QString::fromLatin1(c.luogo));
    EXPECT_EQ(d.provincia, QString::fromLatin1(c.provincia));
    EXPECT_EQ(d.comune.isEmpty(), !*c.provincia);
  }
  EXPECT_EQ(DecodificaCodiceFiscale(QStringLiteral("RSSMRA80C15H501M"), 2024).comune,
            QStringLiteral("ROMA"));
  // The century puts the birth not after the reference year.
  EXPECT_EQ(DecodificaCodiceFiscale(QStringLiteral("VRDMRC01H09A794B"), 2000).anno, 1901);
}

TEST_F(CodiceFiscaleTest, UnCodiceMalFormatoSiSpiega) {
  const struct {
    const char* codice;
    const char* errore;
  } casi[] = {
      {"", "Codice fiscale vuoto"},
      {"RSSMRA80C15H501", "ha 15 caratteri invece di 16"},
      {"RSSMRA80C15H501MM", "ha 17 caratteri invece di 16"},
      {"12345678901", "ha 11 caratteri invece di 16"},
      {"RSSMRA8XC15H501M", "il carattere 8 (\"X\") dovrebbe essere una cifra"},
      {"RSS1RA80C15H501M", "il carattere 4 (\"1\") dovrebbe essere una lettera"},
      {"RSSMRA80C15H501A", "carattere di controllo del codice fiscale RSSMRA80C15H501A e' errato"},
      {"RSSMRA80F15H501X", "la lettera del mese (F) non esiste"},
      {"RSSMRA80B31H501X", "data di nascita impossibile"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.codice);
    QString codice = QString::fromLatin1(c.codice);
    // The last two cases carry a right check character, so that the date is what fails.
    if (codice.size() == 16 && codice.endsWith(QLatin1Char('X')))
      codice = codice.left(15) + CarattereControlloCodFisc(codice);
    const DatiCodiceFiscale d = DecodificaCodiceFiscale(codice, 2024);
    EXPECT_FALSE(d.valido);
    EXPECT_TRUE(d.errore.contains(QString::fromUtf8(c.errore))) << d.errore.toStdString();
  }
}

TEST_F(CodiceFiscaleTest, IlCalcolatoreRiportaIlCodiceSoloSeRichiesto) {
  GiornoLavoro = 15;
  MeseLavoro = 5;
  AnnoLavoro = 2024;
  ChiaveDataLavoro = CodificaData(15, 5, 2024);
  porta().gestori[QStringLiteral("FormCodFis")] = [](QDialog& d) {
    auto& f = static_cast<TFormCodFis&>(d);
    EXPECT_FALSE(f.BitBtn3->isVisibleTo(&f));
    // No birth date given: a plausible one from the customer's code, 123 key steps after
    // 1 January 1960 (key 980159: year 1960, rest 159, month 4, day 19).
    EXPECT_EQ(f.SpinEdit1->value(), 19);
    EXPECT_EQ(f.SpinEdit2->value(), 4);
    EXPECT_EQ(f.SpinEdit3->value(), 1960);
    f.SpinEdit1->setValue(15);
    f.SpinEdit2->setValue(3);
    f.SpinEdit3->setValue(1980);
    test::Clicca(f, QStringLiteral("BitBtn1"));
    EXPECT_EQ(f.StaticText1->text(), QStringLiteral("RSSMRA80C15H501M"));
    ASSERT_TRUE(f.BitBtn3->isVisibleTo(&f));
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  EXPECT_EQ(ApriCalcoloCodiceFiscale(QStringLiteral("Rossi"), QStringLiteral("Mario"),
                                     QStringLiteral("Roma"), true, QString(),
                                     QStringLiteral("C000123"), QStringLiteral("VECCHIO")),
            QStringLiteral("RSSMRA80C15H501M"));

  // Without "Riporta" the record keeps its code; a woman born abroad, the state's code typed.
  porta().gestori[QStringLiteral("FormCodFis")] = [](QDialog& d) {
    auto& f = static_cast<TFormCodFis&>(d);
    EXPECT_EQ(f.SpinEdit1->value(), 5);
    EXPECT_EQ(f.SpinEdit2->value(), 2);
    EXPECT_EQ(f.SpinEdit3->value(), 1958);
    f.RadioGroup1->ImpostaItemIndex(1);
    test::Clicca(f, QStringLiteral("BitBtn1"));
    EXPECT_EQ(f.StaticText1->text(), QStringLiteral("MLLNNA58B45Z112F"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  EXPECT_EQ(ApriCalcoloCodiceFiscale(QStringLiteral("Müller"), QStringLiteral("Anna"),
                                     QStringLiteral("z112"), true, QStringLiteral("05/02/1958"),
                                     QString(), QStringLiteral("VECCHIO")),
            QStringLiteral("VECCHIO"));
}

TEST_F(CodiceFiscaleTest, SfogliaEDecodificaNelCalcolatore) {
  AnnoLavoro = 2024;
  int liste = 0;
  porta().gestori[QStringLiteral("FormAggCap")] = [&liste](QDialog& d) {
    auto& f = static_cast<TFormAggCap&>(d);
    ++liste;
    // A blank place opens the list at "MA".
    const int riga = f.StringGrid1->currentRow();
    EXPECT_TRUE(f.StringGrid1->Cella(1, riga).startsWith(QStringLiteral("MA")))
        << f.StringGrid1->Cella(1, riga).toStdString();
    f.StringGrid1->setCurrentCell(riga, 1);
    test::Clicca(f, QStringLiteral("Button_Ok"));
  };
  porta().gestori[QStringLiteral("FormCodFis")] = [&liste](QDialog& d) {
    auto& f = static_cast<TFormCodFis&>(d);
    test::Clicca(f, QStringLiteral("Button1"));
    EXPECT_EQ(liste, 1);
    EXPECT_TRUE(f.Edit3->text().startsWith(QStringLiteral("MA")));
    // A code read back fills date, sex and place.
    f.Edit_CodFis->setText(QStringLiteral("BNCGLI90A41F205H"));
    test::Clicca(f, QStringLiteral("BitBtn_Decodifica"));
    EXPECT_EQ(f.SpinEdit1->value(), 1);
    EXPECT_EQ(f.SpinEdit2->value(), 1);
    EXPECT_EQ(f.SpinEdit3->value(), 1990);
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(f.Edit3->text(), QStringLiteral("MILANO"));
    f.Edit_CodFis->setText(QStringLiteral("BNCGLI90A41F205"));
    test::Clicca(f, QStringLiteral("BitBtn_Decodifica"));
    EXPECT_EQ(f.SpinEdit3->value(), 1990);
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  ApriCalcoloCodiceFiscale(QStringLiteral("Bianchi"), QStringLiteral("Giulia"), QString(), false,
                           QString(), QString(), QString());
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi.back().testo.contains(QStringLiteral("15 caratteri invece di 16")));
}

}  // namespace
}  // namespace qo
