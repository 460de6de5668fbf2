/*
 * Checks that numbers become Italian words and that all-capitals text, lower-case text and file
 * names become readable titles. Most tests walk a table of inputs and expected texts, with a trace
 * naming the failing row. The functions return their text through an output parameter, so two
 * small wrappers fill that variable first and hand back what the call left in it. Amounts combine
 * the words of the integer part with a decimal part whose length follows a code and whose look
 * follows a style.
 */
#include "foundation/text/amounts_in_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qo {
namespace {

// The variable starts with old text, so a conversion that returns without writing its output fails
// the comparison instead of passing by luck.
QString Intero(double valore) {
  QString testo = QStringLiteral("testo precedente");
  InteroInLettere(testo, valore);
  return testo;
}

QString Importo(int codice, int stile, double importo) {
  QString testo = QStringLiteral("testo precedente");
  ImportoInLettere(codice, stile, testo, importo);
  return testo;
}

TEST(ImportiInLettere, InteriInParoleConElisione) {
  struct Caso {
    double valore;
    const char* parole;
  };
  // Tens and hundreds lose their last vowel before uno and otto (ventuno, centottanta), while
  // mille keeps it (milleuno). One thousand is mille but further thousands end in mila. The
  // fraction is cut, not rounded, so 7.9 gives sette, and -0.4 becomes a plain zero without sign.
  const Caso casi[] = {
      {0, "zero"},
      {1, "uno"},
      {21, "ventuno"},
      {28, "ventotto"},
      {101, "centuno"},
      {111, "centundici"},
      {180, "centottanta"},
      {1000, "mille"},
      {1001, "milleuno"},
      {1234, "milleduecentotrentaquattro"},
      {2000, "duemila"},
      {2001, "duemilauno"},
      {21000, "ventunomila"},
      {30000, "trentamila"},
      {1000000, "unmilione"},
      {1001000, "unmilionemille"},
      {2000000, "duemilioni"},
      {21000000, "ventunomilioni"},
      {1000000000, "unmiliardo"},
      {999999999999.0,
       "novecentonovantanovemiliardinovecentonovantanovemilioninovecentonovantanove"
       "milanovecentonovantanove"},
      {-12, "-dodici"},
      {-0.4, "zero"},
      {7.9, "sette"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.valore);
    EXPECT_EQ(Intero(c.valore), QString::fromLatin1(c.parole));
  }
}

TEST(ImportiInLettere, DecimaliPerCodiceEStile) {
  struct Caso {
    int codice;
    int stile;
    double importo;
    const char* testo;
  };
  // The code sets the number of decimals: 12 gives two, 15 three, 22 one, 27 six, 31 eight and 1
  // none, while 10 gives two for 12.5 but drops them for a whole amount. Styles 1 and 2 separate
  // with a comma, 3 and 0 with a slash; 1 and 3 spell the decimals, 2 and 0 keep digits. Spelled
  // decimals name their leading zeros, so 0.05 ends in zerocinque. Halves round up: 3.25 with one
  // decimal gives 3. Code 1 cuts instead, so 3.75 stays tre.
  const Caso casi[] = {
      {12, 1, 1234.56, "milleduecentotrentaquattro,cinquantasei"},
      {12, 2, 1234.56, "milleduecentotrentaquattro,56"},
      {12, 3, 1234.56, "milleduecentotrentaquattro/cinquantasei"},
      {12, 0, 1234.56, "milleduecentotrentaquattro/56"},
      {12, 1, 12, "dodici,zero"},
      {12, 2, 12, "dodici,00"},
      {12, 3, 12, "dodici/zero"},
      {12, 0, 12, "dodici/00"},
      {10, 1, 12, "dodici"},
      {10, 2, 12.5, "dodici,50"},
      {12, 1, 0.05, "zero,zerocinque"},
      {12, 2, 0.05, "zero,05"},
      {12, 2, 0.004, "zero,00"},  // below the smallest fraction shown
      {15, 2, 3.007, "tre,007"},
      {15, 1, 3.007, "tre,zerozerosette"},
      {15, 2, 3, "tre,000"},
      {22, 2, 3.25, "tre,3"},
      {22, 2, 3, "tre,0"},
      {27, 2, 1.000001, "uno,000001"},
      {31, 2, 2, "due,00000000"},
      {1, 2, 3.75, "tre"},  // no decimals for the code
      {12, 2, -1234.5, "-milleduecentotrentaquattro,50"},
      // A negative amount above -1 keeps its sign.
      {12, 1, -0.5, "-zero,cinquanta"},
      // A fraction that rounds to a whole unit carries into the integer part.
      {12, 2, 0.996, "uno,00"},
      {12, 1, 41.999, "quarantadue,zero"},
      {10, 2, -2.999, "-tre"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(testing::Message() << c.codice << " " << c.stile << " " << c.importo);
    EXPECT_EQ(Importo(c.codice, c.stile, c.importo), QString::fromLatin1(c.testo));
  }
}

// Amounts of 10^12 and more have no integer words: the output is empty, never what the
// caller's variable held before.
TEST(ImportiInLettere, OltreIlLimiteNonRestaIlTestoPrecedente) {
  EXPECT_EQ(Intero(1e12), "");
  EXPECT_EQ(Intero(-5e15), "");
  // Only the integer words vanish here: the separator and decimals are still written. With code 10
  // a whole amount has no decimals, so nothing at all is left.
  EXPECT_EQ(Importo(12, 2, 1e12), ",00");
  EXPECT_EQ(Importo(12, 1, 1e12 + 0.5), ",cinquanta");
  EXPECT_EQ(Importo(10, 2, 1e12), "");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(Intero(nan), "");
  EXPECT_EQ(Importo(12, 1, nan), "");
  EXPECT_EQ(Importo(12, 2, -inf), ",00");
}

TEST(Maiuscole, NomiScrittiInMaiuscolo) {
  struct Caso {
    const char* testo;
    const char* normalizzato;
    const char* titolo;
  };
  // The second column drops outer blanks, keeps Roman numerals in capitals and leaves lower-case
  // words alone; the third keeps the blanks, treats numerals as ordinary words and capitalizes
  // rossi. In both, short words such as di and e go lower case except as first or last word, which
  // is why DI DI DI gives Di di Di. The accented capital is not lowered in either.
  const Caso casi[] = {
      {"MARIO ROSSI S.R.L.", "Mario Rossi S.r.l.", "Mario Rossi S.r.l."},
      {"DE ROSSI XIV", "De Rossi XIV", "De Rossi Xiv"},
      {"PAPA GIOVANNI XXIII", "Papa Giovanni XXIII", "Papa Giovanni Xxiii"},
      {"  VIA DI ROMA E MILANO ", "Via di Roma e Milano", "  Via di Roma e Milano "},
      {"DI ROMA DI", "Di Roma Di", "Di Roma Di"},
      {"LUIGI I RE", "Luigi I Re", "Luigi i Re"},
      {"CITT\u00c0 ALTA", "Citt\u00c0 Alta", "Citt\u00c0 Alta"},
      {"rossi SNC", "rossi Snc", "Rossi Snc"},
      {"DI DI DI", "Di di Di", "Di di Di"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    // Both calls share this variable, so the second must replace the first result, not add to it.
    QString risultato;
    NormalizzaMaiuscole(QString::fromUtf8(c.testo), risultato);
    EXPECT_EQ(risultato, QString::fromUtf8(c.normalizzato));
    TitoloDaMaiuscole(QString::fromUtf8(c.testo), risultato);
    EXPECT_EQ(risultato, QString::fromUtf8(c.titolo));
  }
}

TEST(Maiuscole, InizialiMaiuscoleETitoliDaiNomiDiFile) {
  struct Caso {
    const char* testo;
    const char* atteso;
  };
  // Only a blank starts a new word, so the part after a hyphen stays lower case. An accented first
  // letter is not raised, and a text of one character comes out in lower case.
  const Caso casi[] = {
      {"e poi", "E Poi"},
      {"dati a terzi", "Dati a Terzi"},
      {"rossi-bianchi", "Rossi-bianchi"},
      {"LA CASA DEL SOLE", "La Casa del Sole"},
      {"elenco i clienti", "Elenco i Clienti"},
      {"\u00e8 vero", "\u00e8 Vero"},
      {"X", "x"},
      {"", ""},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    QString risultato = QStringLiteral("testo precedente");
    InizialiMaiuscole(QString::fromUtf8(c.testo), risultato);
    EXPECT_EQ(risultato, QString::fromUtf8(c.atteso));
  }
  // The folder and the extension are removed before the title is built. The second call reuses the
  // variable, so an empty name must clear the earlier title.
  QString titolo;
  NomeFileTitolo(QStringLiteral("Dati/Export/elenco del cliente.csv"), titolo);
  EXPECT_EQ(titolo, "Elenco del Cliente");
  NomeFileTitolo(QString(), titolo);
  EXPECT_EQ(titolo, "");

  // The flag decides about the lone I: true keeps it capital, as a numeral would need, and false
  // lowers it like the other articles. The outer blanks survive.
  QString articoli;
  MinuscoleArticoli(" Il Re E I Suoi ", true, articoli);
  EXPECT_EQ(articoli, " il Re e I Suoi ");
  MinuscoleArticoli(" Il Re E I Suoi ", false, articoli);
  EXPECT_EQ(articoli, " il Re e i Suoi ");
}

}  // namespace
}  // namespace qo
