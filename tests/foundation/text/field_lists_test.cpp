/*
 * Checks the functions that read, build, search and change lists of fields kept in one string,
 * where each field ends with a separator such as a bar, a tilde, a tab or a tag. The consuming
 * readers take a field from the front and shorten the list they are given, so a chain of calls
 * must follow the order of the fields. Others pick a field by its number and leave the list alone;
 * some count from 0 and some from 1. The builders clean a value so that it cannot contain its own
 * terminator, and the tests read such fields back to prove it.
 */
#include "foundation/text/field_lists.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Takes the list by value, so the reading consumes a copy. Asking for more fields than there are
// gives empty strings.
QStringList TuttiICampi(QString lista, int quanti) {
  QStringList campi;
  for (int i = 0; i < quanti; ++i) campi << CampoSuccessivo(lista);
  return campi;
}

TEST(CampoSuccessivo, TakesFieldsFromTheFrontThenEmptyFieldsForEver) {
  // The last two calls find an empty list and give the same result as an empty field, so a caller
  // has to test the list itself to know that it is finished.
  EXPECT_EQ(TuttiICampi("a|b|c|", 5), QStringList({"a", "b", "c", "", ""}));
  EXPECT_EQ(TuttiICampi("a||c|", 3), QStringList({"a", "", "c"}));

  QString lista = "abc";
  // A last field without a terminator is still read whole.
  EXPECT_EQ(CampoSuccessivo(lista), "abc");
  EXPECT_TRUE(lista.isEmpty());
}

TEST(CampoSuccessivo, KeepsTheWholeRestOfALongList) {
  // The rest of the list is never cut, however long it is.
  const QString coda(1'500'000, u'x');
  QString lista = "a|" + coda + "|z";
  EXPECT_EQ(CampoSuccessivo(lista), "a");
  // Only "a|" is gone: what remains is the long field plus the two characters of "|z".
  EXPECT_EQ(lista.size(), coda.size() + 2);
  EXPECT_EQ(CampoSuccessivo(lista), coda);
  EXPECT_EQ(CampoSuccessivo(lista), "z");
}

TEST(CampoSuccessivo, EachTerminatorAndItsReading) {
  // One list with a different terminator for each part. Each reader removes its field and its
  // terminator, so these calls cannot be reordered.
  QString lista = " a |7|s|0|x| b ~ c $tab\tend<i>rest";
  EXPECT_EQ(CampoSuccessivoPulito(lista), "a");
  EXPECT_EQ(CampoIntero(lista), 7);
  // A lowercase s counts as true as well.
  EXPECT_TRUE(CampoFlag(lista));
  // A field holding 0 gives the default too, so this reader cannot tell a written zero from a
  // missing number.
  EXPECT_EQ(CampoInteroODefault(lista, 42), 42);
  EXPECT_EQ(CampoInteroODefault(lista, 9), 9);  // "x" is no number
  EXPECT_EQ(CampoSuccessivoTilde(lista), "b");
  EXPECT_EQ(CampoSuccessivoDollaro(lista), "c");
  EXPECT_EQ(CampoSuccessivoTab(lista), "tab");
  EXPECT_EQ(CampoSuccessivoTag(lista), "end");
  EXPECT_EQ(lista, "rest");
}

TEST(EstraiFinoA, EmptySeparatorOrListGivesTheWholeList) {
  QString lista = "a,b";
  QString campo;
  EstraiFinoA(lista, "", campo);
  EXPECT_EQ(campo, "a,b");
  EXPECT_TRUE(lista.isEmpty());

  lista = "uno -- due -- tre";
  EstraiFinoAPulito(lista, "--", campo);
  EXPECT_EQ(campo, "uno");
  // Only the field is trimmed; the rest keeps its leading space.
  EXPECT_EQ(lista, " due -- tre");

  PrimoCampoFinoA(" x ;y", ";", campo);
  EXPECT_EQ(campo, " x ");
  PrimoCampoFinoAPulito(" x ;y", ";", campo);
  EXPECT_EQ(campo, "x");
  PrimoCampoFinoA("senza", ";", campo);
  EXPECT_EQ(campo, "senza");
}

TEST(FormattaCampo, NoValueCanBreakItsList) {
  // The terminator becomes a space while the line break is dropped, so b and c end up joined.
  EXPECT_EQ(FormattaCampo("a|b\r\nc"), "a bc|");
  EXPECT_EQ(InteroCampo(-12), "-12|");
  EXPECT_EQ(FlagCampo(true) + FlagCampo(false), "S|N|");
  EXPECT_EQ(FormattaCampoTab("a\tb"), "ab\t");
  EXPECT_EQ(FormattaCampoTag("x<i>y\n"), "x y<i>");
  // Unlike CampoTilde, this keeps the spaces at both ends.
  EXPECT_EQ(ChiudiCampoTilde(" a~b "), " a b ~");

  // Made fields read back as they were written (controls and terminators aside).
  QString lista = FormattaCampo("uno") + FormattaCampo("") + FormattaCampo("tre");
  EXPECT_EQ(TuttiICampi(lista, 3), QStringList({"uno", "", "tre"}));
}

TEST(CampoTilde, TrimsCutsAndBlanksTheTerminator) {
  // A length of 0 means the default limit, not an empty field.
  EXPECT_EQ(CampoTilde("  a~b \t", 0), "a b~");
  EXPECT_EQ(CampoTilde("abcdef ghi", 7), "abcdef~");  // cut to 7, trimmed again
  // The limit of 3000 counts the content only; the terminator is added after the cut.
  EXPECT_EQ(CampoTildeStandard(QString(4000, u'x')), QString(3000, u'x') + "~");
  // A cut never splits a character outside the basic plane.
  const QString faccina = QString::fromUtf8("\xF0\x9F\x98\x80");
  // The character takes two code units, so a cut at 3 would keep half of it. The whole character
  // is dropped and only two units remain.
  EXPECT_EQ(CampoTilde("ab" + faccina, 3), "ab~");
}

TEST(CampoPerIndice, FieldsCountFromZero) {
  struct Caso {
    const char* testo;
    int n;
    const char* atteso;
  } casi[] = {{"a|b|c", 0, "a"}, {"a|b|c", 2, "c"}, {"a|b|c", 3, ""}, {"a|b|", 2, ""},
              {"a||c", 1, ""},   {"a|b|c", -1, ""}, {"", 0, ""}};
  for (const Caso& caso : casi) {
    SCOPED_TRACE(std::string(caso.testo) + " n=" + std::to_string(caso.n));
    EXPECT_EQ(CampoPerIndice(caso.testo, caso.n), caso.atteso);
  }
  EXPECT_EQ(CampoPerIndiceSep("x;y;z", u';', 1), "y");
  // From here the tilde reader and EstraiCampoN count from 1, unlike CampoPerIndice; number 0
  // gives an empty field.
  EXPECT_EQ(CampoTildeN("a~b~c~", 1), "a");
  EXPECT_EQ(CampoTildeN("a~b~c~", 3), "c");
  EXPECT_EQ(CampoTildeN("a~b~c~", 0), "");
  EXPECT_EQ(PrimoCampo("uno|due"), "uno");
  EXPECT_EQ(EstraiCampoN("a|b|c|", 2), "b");
  EXPECT_EQ(EstraiCampoN("a|b|c|", 0), "");
  EXPECT_EQ(EstraiCampoN("a|b|c|", 4), "");
  EXPECT_EQ(EstraiCampoN("a|b|c|", 2'000'000'000), "");
}

TEST(LimitiCampo, BoundsAreZeroBasedIndexes) {
  int fine = 0;
  int inizio = 0;
  // The end is exclusive: field 1 of "ab|cd|ef" covers indexes 3 and 4, so the bounds are 3 and 5,
  // and their difference is the length.
  LimitiCampo("ab|cd|ef", u'|', 1, fine, inizio);
  EXPECT_EQ(inizio, 3);
  EXPECT_EQ(fine, 5);
  LimitiCampo("ab|cd|ef", u'|', 2, fine, inizio);
  EXPECT_EQ(inizio, 6);
  EXPECT_EQ(fine, 8);
  LimitiCampo("ab|cd", u'|', 5, fine, inizio);
  // A start of -1 is the sign of a missing field, so callers must test it before using the end.
  EXPECT_EQ(inizio, -1);
}

TEST(SostituisciCampo, ReplacesOnlyAnExistingField) {
  QString lista = "a|b|c";
  SostituisciCampo(lista, "X", u'|', 1);
  EXPECT_EQ(lista, "a|X|c");
  SostituisciCampo(lista, "Y", u'|', 5);
  EXPECT_EQ(lista, "a|X|c");
  // Emptying a field keeps its separator, so the fields after it keep their numbers.
  SostituisciCampo(lista, "", u'|', 0);
  EXPECT_EQ(lista, "|X|c");
  lista = "a|b|";
  // The empty field after the last bar counts as existing, so it can be filled.
  SostituisciCampo(lista, "Z", u'|', 2);
  EXPECT_EQ(lista, "a|b|Z");

  lista = "uno~due~tre~";
  // This one counts from 1, and 0 changes nothing.
  SostituisciCampoTilde(lista, "DUE", 2);
  EXPECT_EQ(lista, "uno~DUE~tre~");
  SostituisciCampoTilde(lista, "nulla", 0);
  EXPECT_EQ(lista, "uno~DUE~tre~");
}

TEST(CampoCsv, QuotedAndPlainFields) {
  // The comma inside the quotes belongs to the field; the quotes themselves are removed, together
  // with the separator after them.
  QString lista = "'x, y',2";
  QString campo;
  CampoCsv(lista, ",", "'", campo);
  EXPECT_EQ(campo, "x, y");
  EXPECT_EQ(lista, "2");

  lista = "x,y";
  CampoCsv(lista, ",", "'", campo);
  EXPECT_EQ(campo, "x");
  EXPECT_EQ(lista, "y");

  // A missing closing quote gives the whole rest; the characters after a closing quote
  // are skipped whatever they are.
  lista = "\"aperta, mai chiusa";
  CampoCsv(lista, ",", "\"", campo);
  EXPECT_EQ(campo, "aperta, mai chiusa");
  EXPECT_TRUE(lista.isEmpty());
  lista = "\"a\";;b";
  CampoCsv(lista, ";;", "\"", campo);
  EXPECT_EQ(campo, "a");
  EXPECT_EQ(lista, "b");

  // A quoted field in a long line keeps everything that follows it.
  const QString coda(150'000, u'z');
  lista = "'q'," + coda;
  CampoCsv(lista, ",", "'", campo);
  EXPECT_EQ(campo, "q");
  EXPECT_EQ(lista, coda);

  CampoCsvN("a; 'b;c' ;d", ";", "'", 2, campo);
  EXPECT_EQ(campo, "'b");  // the quote counts only at the start of the field
  CampoCsvN("a;'b;c';d", ";", "'", 2, campo);
  EXPECT_EQ(campo, "b;c");
  // The quoted second field counts as one despite its inner separator, so d is the third.
  CampoCsvN("a;'b;c';d", ";", "'", 3, campo);
  EXPECT_EQ(campo, "d");
  CampoCsvN("a;b", ";", "'", 0, campo);
  EXPECT_EQ(campo, "");
  CampoCsvN("a;b", ";", "'", 7, campo);
  EXPECT_EQ(campo, "");
}

TEST(ValorePerChiave, LooksUpTheKeyIgnoringCase) {
  QString valore = "vecchio";
  // The key's place in the second list selects the field of the third: IVA is field 1, which holds
  // " 22 " and is trimmed.
  ValorePerChiave("iva", "COD|IVA|", "1| 22 |", valore);
  EXPECT_EQ(valore, "22");
  // A missing key empties the old value instead of keeping it.
  ValorePerChiave("XX", "COD|IVA|", "1| 22 |", valore);
  EXPECT_EQ(valore, "");
  // A key that only occurs inside another field is no match.
  ValorePerChiave("OD", "COD|IVA|", "1| 22 |", valore);
  EXPECT_EQ(valore, "");
  // The key is found, but the list of values is shorter and has nothing at that place.
  ValorePerChiave("IVA", "COD|IVA|", "1|", valore);
  EXPECT_EQ(valore, "");
}

TEST(IndiceInLista, FirstEqualFieldFromZero) {
  EXPECT_EQ(IndiceInLista("b", "a|B|c"), 1);
  EXPECT_EQ(IndiceInLista("a", "a|B|c"), 0);
  // Not found gives 0, the same as a match in the first field, so a caller cannot use 0 as proof
  // of a match.
  EXPECT_EQ(IndiceInLista("z", "a|B|c"), 0);
  EXPECT_EQ(IndiceInLista("C", "a|B|c"), 2);
  // Whole fields are compared; a field that merely contains the text does not count.
  EXPECT_EQ(IndiceInLista("b", "ab|cb"), 0);
}

TEST(DividiTelefono, AreaCodeAndNumber) {
  struct Caso {
    const char* testo;
    const char* prefisso;
    const char* numero;
  } casi[] = {{"Tel.: 0521 123456", "0521", "123456"},
              {"0521-123456", "0521", "123456"},
              {"Tel. 0521 - 12 34 56", "0521", "12 34 56"},
              {"0521123456", "0521123456", ""},
              {"", "", ""}};
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.testo);
    // Starting from nonempty strings shows that both outputs are written, even for an empty text.
    QString prefisso = "x";
    QString numero = "y";
    DividiTelefono(prefisso, numero, caso.testo);
    EXPECT_EQ(prefisso, caso.prefisso);
    EXPECT_EQ(numero, caso.numero);
  }
}

TEST(NomiSeparatori, CodesOneToTenOthersEmpty) {
  // The index in this table is the code; the empty entries at both ends are the codes just outside
  // the valid range.
  const char* attesi[] = {"", ",", "\t", ";", ":", " ", "$", "#", "@", "|", "*", ""};
  for (int codice = 0; codice <= 11; ++codice) {
    QString testo = QStringLiteral("x");
    CarattereSeparatore(codice, testo);
    EXPECT_EQ(testo, QString::fromLatin1(attesi[codice])) << codice;
  }
  QString testo = QStringLiteral("x");
  // A negative code also clears the old text rather than leaving it.
  CarattereSeparatore(-3, testo);
  EXPECT_TRUE(testo.isEmpty());
}

}  // namespace
}  // namespace qo
