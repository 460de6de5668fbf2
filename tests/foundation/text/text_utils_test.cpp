/*
 * Pins the results of the text helpers with literal inputs: trimming, character filters, padding,
 * replacing, joining, line splitting, numbered labels and the sort comparison. Most helpers return
 * a new text, but some write through their arguments, so those cases reuse one variable and check
 * it after each call. A few results depend on global settings, which the fixture puts back to
 * fixed values before each test and which two tests then change for their own cases. Tables of
 * cases use a trace with the case's name or input, so a failure tells which row broke.
 */
#include "foundation/text/text_utils.h"

#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

namespace qo {
namespace {

// The helpers read these settings as globals, so a value left by one test would change the next
// one. With SeparatoreMigliaia at 0 the point groups thousands and the comma marks the decimals.
class TestiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SeparatoreMigliaia = 0;
    OrdinaSoloAlfanumericiOk = true;
    TroncaDecimaliOk = true;
  }
};

TEST_F(TestiTest, PuliziaEVuoti) {
  const QString bianchi = QStringLiteral(" \t \r\n ");
  EXPECT_EQ(PulisciTesto(bianchi), "");
  EXPECT_TRUE(TestoVuoto(bianchi));
  EXPECT_FALSE(TestoNonVuoto(bianchi));
  EXPECT_TRUE(TestoVuoto(""));
  // The hex escape ends at the x, which is no hex digit, so the text is a control character
  // followed by a letter. The letter alone makes it non-empty.
  EXPECT_TRUE(TestoNonVuoto(QStringLiteral("\x01x")));
  // Characters up to code 32 go from both ends, while the blank between a and b stays.
  EXPECT_EQ(PulisciTesto(QStringLiteral("\t a b \x1f")), "a b");
  // Characters above 32 that look blank are kept (non-breaking space).
  EXPECT_EQ(PulisciTesto(QStringLiteral("\u00a0x ")), QStringLiteral("\u00a0x"));
  EXPECT_EQ(PulisciTestoDestra(" a \t"), " a");
  // This one strips blanks and nothing else, so it stops at the tab although PulisciTesto would
  // remove it.
  EXPECT_EQ(TogliSpaziIniziali(" \tx "), "\tx ");
  EXPECT_EQ(TogliZeriIniziali("0070"), "70");
  EXPECT_EQ(TogliNonCifreIniziali("ab12c"), "12c");
  EXPECT_EQ(TogliNonCifreFinali("123abc"), "123");
  EXPECT_EQ(TogliNonCifreFinali("abc"), "");
  EXPECT_EQ(TogliSpazi(" a b  c "), "abc");
  // Runs of blanks shrink to one, also at the ends: nothing is trimmed here.
  EXPECT_EQ(RiduciSpazi("  a   b "), " a b ");
  EXPECT_EQ(TogliPunti("1.2.3"), "123");
  EXPECT_EQ(TogliCarattere('x', "axbx"), "ab");
  // Three ways to treat controls: TogliControlli drops them and keeps the final blank,
  // PulisciControlli also trims, and TroncaAlControllo discards everything from the first control
  // on.
  EXPECT_EQ(TogliControlli(QStringLiteral("a\tb\nc ")), "abc ");
  EXPECT_EQ(PulisciControlli(QStringLiteral(" a\tb ")), "ab");
  EXPECT_EQ(TroncaAlControllo(QStringLiteral("ab\rcd")), "ab");
}

// The digit and letter classes that the dates, the expressions, the text filters and the search
// conditions share: ASCII only, the neighbours of each range outside it.
TEST_F(TestiTest, CifreELettereSoloAscii) {
  struct Caso {
    const char* nome;
    char16_t carattere;
    bool cifra;
    bool lettera;
  };
  // A Unicode-aware digit or letter test would accept the accented e, the Arabic-Indic three and
  // the full-width five. These rows fail if such a test replaces the ASCII ranges.
  const Caso casi[] = {
      {"zero", u'0', true, false},
      {"nove", u'9', true, false},
      {"barra prima dello zero", u'/', false, false},
      {"due punti dopo il nove", u':', false, false},
      {"A", u'A', false, true},
      {"Z", u'Z', false, true},
      {"a", u'a', false, true},
      {"z", u'z', false, true},
      {"chiocciola prima della A", u'@', false, false},
      {"parentesi dopo la Z", u'[', false, false},
      {"accento grave prima della a", u'`', false, false},
      {"graffa dopo la z", u'{', false, false},
      {"e accentata", u'\u00e8', false, false},
      {"tre arabo-indiano", u'\u0663', false, false},
      {"cinque a larghezza piena", u'\uff15', false, false},
      {"spazio", u' ', false, false},
      {"nul", u'\0', false, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(CifraAscii(QChar(c.carattere)), c.cifra);
    EXPECT_EQ(LetteraAscii(QChar(c.carattere)), c.lettera);
  }
  // The filters built on them keep the same characters.
  EXPECT_EQ(SoloCifre(QStringLiteral("a1\u06632\uff15:3")), "123");
  EXPECT_EQ(SoloLettere(QStringLiteral("\u00e8Ab@z[")), "Abz");
}

TEST_F(TestiTest, Allineamento) {
  // Text that is too long keeps its beginning even when aligned right, and blanks around it are
  // trimmed before padding: " ab " in 4 becomes two blanks and "ab". The Libero variant pads in
  // the same way but never cuts the text in these cases.
  EXPECT_EQ(AllineaDestra("abcdef", 3), "abc");
  EXPECT_EQ(AllineaDestra(" ab ", 4), "  ab");
  EXPECT_EQ(AllineaDestraLibero("abcdef", 3), "abcdef");
  EXPECT_EQ(AllineaDestraLibero("ab", 3), " ab");
  EXPECT_EQ(AllineaSinistra("ab", 4), "ab  ");
  EXPECT_EQ(AllineaSinistra("abcdef", 4), "abcd");
  // Three blanks are left over and the odd one goes to the right: one before, two after.
  EXPECT_EQ(Centra("ab", 5), " ab  ");
  EXPECT_EQ(Centra("abcdef", 2), "ab");
  // The last argument picks the side: 1 puts the text at the right, 2 in the centre, 3 at the
  // left. In the centre the three zeros split as one before and two after, giving 0700.
  EXPECT_EQ(AllineaConCarattere("7", 4, '0', 1), "0007");
  EXPECT_EQ(AllineaConCarattere("7", 4, '0', 2), "0700");
  EXPECT_EQ(AllineaConCarattere("7", 4, '0', 3), "7000");
  EXPECT_EQ(AllineaConCarattere("12345", 4, '0', 1), "1234");
  EXPECT_EQ(StringaSpazi(3), "   ");
  EXPECT_EQ(StringaSpazi(-1), "");
  EXPECT_EQ(RipetiTesto("ab", 3), "ababab");
  EXPECT_EQ(RipetiTesto("ab", 0), "");
  // Negative widths give empty texts, never a crash.
  EXPECT_EQ(AllineaDestra("ab", -2), "");
  EXPECT_EQ(AllineaSinistra("ab", -2), "");
  EXPECT_EQ(Centra("ab", -2), "");
}

TEST_F(TestiTest, ClassiDiCaratteri) {
  // One text with a member of every class, so each filter shows both what it keeps and what it
  // drops.
  const QString t = QStringLiteral("Aé b-1,2.3+4_z%");
  EXPECT_EQ(SoloCifre(t), "1234");
  EXPECT_EQ(EstraiCifre(t), "1234");
  EXPECT_EQ(SoloCifreIniziali("12a3"), "12");
  EXPECT_EQ(SoloCaratteriNumerici(t), " -1,2.3+4");
  // The point and the plus are dropped, so the digits on either side run together: "1,2.3+4"
  // leaves "1,234".
  EXPECT_EQ(SoloCifreVirgolaMeno(t), "-1,234");
  EXPECT_EQ(SoloAlfanumerici(t), "Ab1234z");
  EXPECT_EQ(SoloAlfanumericiMaiuscolo(t), "AB1234Z");
  EXPECT_EQ(SoloAlfanumericiSpazi(t), "A b1234z");
  EXPECT_EQ(SoloLettere(t), "Abz");
  EXPECT_EQ(SoloLettereSpazi(t), "A bz");
  EXPECT_EQ(SoloAsciiBase(QStringLiteral("a{b}\x1f z")), "ab z");
  InsiemeCaratteri insieme;
  // The set is indexed by character code. 0xe9 is é, whereas ā has code 0x101, which was not
  // switched on, so it is dropped.
  insieme['a'] = true;
  insieme[0xe9] = true;
  EXPECT_EQ(FiltraCaratteri(QStringLiteral("aébā"), insieme), QStringLiteral("aé"));
  EXPECT_TRUE(ContieneCifre("ab1"));
  EXPECT_FALSE(ContieneCifre("ab"));
  // An empty text passes both checks, so a caller that needs content must test for emptiness
  // itself.
  EXPECT_TRUE(SoloAlfanumericiTest(""));
  EXPECT_TRUE(SoloAlfanumericiTest("ab12"));
  EXPECT_FALSE(SoloAlfanumericiTest(QStringLiteral("abé")));
  EXPECT_TRUE(SoloCaratteriNumericiTest(""));
  EXPECT_TRUE(SoloCaratteriNumericiTest("-1 234,5"));
  EXPECT_FALSE(SoloCaratteriNumericiTest("1*2"));
}

TEST_F(TestiTest, SostituisciTutto) {
  // The result of a replacement is searched again: aaaa, aaa, aa, a. A single pass from left to
  // right would stop at "aa".
  EXPECT_EQ(SostituisciTutto("aaaa", "aa", "a"), "a");
  EXPECT_EQ(SostituisciTutto("aaaa", "a", "aa"), "aaaaa");  // one replacement only
  // A replacement that contains the searched text would match again forever, so such a call must
  // not loop. Here the text comes out unchanged.
  EXPECT_EQ(SostituisciTutto("abab", "ab", "ab"), "abab");
  EXPECT_EQ(SostituisciTutto("a,b,c", ",", ";"), "a;b;c");
  // An empty search text matches everywhere, so it has to be a case of its own that returns the
  // input.
  EXPECT_EQ(SostituisciTutto("abc", "", "x"), "abc");
  // At most 10,001 replacements.
  EXPECT_EQ(SostituisciTutto(QString(10005, 'x'), "x", "y").count('y'), 10001);
}

TEST_F(TestiTest, SostituzioniVarie) {
  EXPECT_EQ(SostituisciCarattere("a.b.c", '.', '/'), "a/b/c");
  EXPECT_EQ(CambiaSegnoTesto(" 12 "), "-12");
  EXPECT_EQ(CambiaSegnoTesto("-12"), "12");
  EXPECT_EQ(CambiaSegnoTesto("  "), "");
  // An ampersand that already begins an entity is encoded again, so encoding the same text twice
  // changes it twice.
  EXPECT_EQ(CodificaAmpersand("a&b&amp;"), "a&amp;b&amp;amp;");
  EXPECT_EQ(TestoTraParentesiQuadre("x[ab]y"), "ab");
  // The brackets count only as a pair in the right order; reversed or unclosed ones give an empty
  // text.
  EXPECT_EQ(TestoTraParentesiQuadre("x]ab[y"), "");
  EXPECT_EQ(TestoTraParentesiQuadre("x[ab"), "");
  // The bracketed part goes but the blanks on both sides of it stay, hence two blanks between a
  // and c. The outer ends are trimmed.
  EXPECT_EQ(TogliParentesiQuadre(" a [b] c "), "a  c");
  EXPECT_EQ(TogliParentesiQuadre("a ]b[ c"), "a ]b[ c");
  EXPECT_EQ(InvertiTesto("abc"), "cba");
}

TEST_F(TestiTest, NormalizzaDecimali) {
  struct Riga {
    const char* testo;
    int separatore;
    const char* atteso;
  };
  // With setting 0 a point followed by exactly three digits groups thousands, so 1.234 gives 1234,
  // but 12.5 and 12.50 are decimals. A leading zero cannot start a group, so 0.125 stays a
  // decimal. If a comma is present, the points are dropped under setting 1 too. In 1.2.3 the last
  // point is the decimal one: 12,3.
  const std::vector<Riga> righe = {
      {"12.5", 0, "12,5"},         {"12.50", 0, "12,50"},
      {"1.234", 0, "1234"},        {"1.234", 1, "1,234"},
      {"1.234", 2, "1,234"},       {"1.234,56", 0, "1234,56"},
      {"1.234,56", 1, "1234,56"},  {".5", 0, "0,5"},
      {"0.125", 0, "0,125"},       {"-0.125", 0, "-0,125"},
      {"1.234.567", 0, "1234567"}, {"1.234.567", 1, "1,234,567"},
      {"125", 0, "125"},           {"1.2.3", 0, "12,3"},
  };
  for (const auto& r : righe) {
    SCOPED_TRACE(testing::Message() << r.testo << " separatore " << r.separatore);
    // Overrides the fixture's value for each row, because the same text reads differently under
    // another setting.
    SeparatoreMigliaia = r.separatore;
    EXPECT_EQ(NormalizzaDecimali(r.testo), QString::fromUtf8(r.atteso));
  }
}

TEST_F(TestiTest, UnioniEScelte) {
  EXPECT_EQ(UnisciConSpazio("a", "b"), "a b");
  EXPECT_EQ(UnisciConSpazio("", "b"), "b");
  EXPECT_EQ(UnisciConSpazio(" ", ""), " ");
  EXPECT_EQ(UnisciConSeparatore("a", "-", "b"), "a-b");
  // A blank second part suppresses the separator but is itself still appended, so the result ends
  // with a blank.
  EXPECT_EQ(UnisciConSeparatore("a", "-", " "), "a ");
  // The first part alone decides: if it is blank the result is empty, otherwise the blank and the
  // second part follow even when that part is empty. UnisciSeSecondo looks at the second part
  // instead.
  EXPECT_EQ(UnisciSePrimo("a", ""), "a ");
  EXPECT_EQ(UnisciSePrimo(" ", "b"), "");
  EXPECT_EQ(UnisciSeSecondo("a", "b"), "a b");
  EXPECT_EQ(UnisciSeSecondo("a", " "), "");
  EXPECT_EQ(PrefissoSePieno("N. ", "5"), "N. 5");
  EXPECT_EQ(PrefissoSePieno("N. ", " "), "");
  EXPECT_EQ(AccodaSePieno("5", " pz"), "5 pz");
  EXPECT_EQ(AccodaSePieno("", " pz"), "");
  // Blank terms vanish together with their sign, so no plus or equals sign is left dangling.
  EXPECT_EQ(ComponiSomma("1", "2", "3"), "1 + 2 = 3");
  EXPECT_EQ(ComponiSomma("1", "2", ""), "1 + 2");
  EXPECT_EQ(ComponiSomma("", "2", "3"), "2 = 3");
  EXPECT_EQ(ComponiSomma("1", " ", "3"), "1 = 3");
  EXPECT_EQ(ComponiSomma("", "", "3"), "3");
  EXPECT_EQ(SpaziaCaratteri("abc", "."), "a.b.c.");
  // The number picks the part: 1 the integer digits without the thousands point, 2 the decimals, 0
  // the whole text with sign and comma. A blank follows each character, the last included.
  EXPECT_EQ(CifreSpaziate("1.234,56", 1), "1 2 3 4 ");
  EXPECT_EQ(CifreSpaziate("1.234,56", 2), "5 6 ");
  EXPECT_EQ(CifreSpaziate("-1,5", 0), "- 1 , 5 ");
  EXPECT_EQ(CifreSpaziate("12", 2), "");
  EXPECT_EQ(TestoODefault(" ", "d"), "d");
  EXPECT_EQ(TestoODefault("x", "d"), "x");
  EXPECT_EQ(VuotoSe("x", true), "");
  EXPECT_EQ(VuotoSe("x", false), "x");
  EXPECT_EQ(TestoSe("x", true), "x");
  EXPECT_EQ(TestoSe("x", false), "");
  EXPECT_EQ(ScegliTesto("a", "b", false), "b");
  EXPECT_EQ(ScegliTestoSeUno("pezzo", "pezzi", 1), "pezzo");
  EXPECT_EQ(ScegliTestoSeUno("pezzo", "pezzi", 2), "pezzi");
  EXPECT_EQ(ScegliIntero(1, 2, true), 1);
}

TEST_F(TestiTest, CartellaFileODati) {
  // The fixture does not set this folder, so the test gives it a value of its own for the bare
  // file name below.
  DirDati = QStringLiteral("/prog/Dati");
  EXPECT_EQ(CartellaFileODati("  ", "pred"), "pred");
  EXPECT_EQ(CartellaFileODati("/a/b/file.txt", "pred"), "/a/b");
  // A file in the root must keep the separator. The same holds for a drive: "C:" without its
  // backslash means the current folder of that drive on Windows.
  EXPECT_EQ(CartellaFileODati("/file.txt", "pred"), "/");
  EXPECT_EQ(CartellaFileODati("C:\\Dati\\file.txt", "pred"), "C:\\Dati");
  EXPECT_EQ(CartellaFileODati("C:\\file.txt", "pred"), "C:\\");
  // A name without a folder falls back to the data folder; the default passed in is for a blank
  // path.
  EXPECT_EQ(CartellaFileODati("file.txt", "pred"), "/prog/Dati");
}

TEST_F(TestiTest, SpezzaRiga) {
  QString testo = "uno due tre";
  QString riga;
  QStringList righe;
  // SpezzaRiga removes the line from testo, so the loop ends when nothing is left. The bound of 5
  // stops the test if a call should make no progress.
  for (int i = 0; i < 5 && !testo.isEmpty(); ++i) {
    SpezzaRiga(testo, 5, riga);
    righe << riga;
  }
  // The first five characters are "uno d", so the cut falls after the blank and that blank stays
  // on the line. A word longer than the width is cut hard, as "abcdefgh" shows below.
  EXPECT_EQ(righe, QStringList({"uno ", "due ", "tre"}));
  testo = "abcdefgh";
  SpezzaRiga(testo, 3, riga);
  EXPECT_EQ(riga, "abc");
  EXPECT_EQ(testo, "defgh");
  testo = "ab";
  SpezzaRiga(testo, 1, riga);
  EXPECT_EQ(riga, "a");
  EXPECT_EQ(testo, "b");
  // n of 0 (or less) takes nothing: the caller must pass at least 1.
  testo = " xy ";
  SpezzaRiga(testo, 0, riga);
  EXPECT_EQ(riga, "");
  EXPECT_EQ(testo, "xy");
  SpezzaRiga(testo, -3, riga);
  EXPECT_EQ(riga, "");
  EXPECT_EQ(testo, "xy");
}

// The lines of a pasted or decoded text: CR LF, LF and a lone CR each end a line, a line end
// at the very end opens no further line, and the same bytes read as a text file give the same
// lines.
TEST_F(TestiTest, RigheDiTesto) {
  struct Caso {
    const char* nome;
    const char* testo;
    QStringList righe;
  };
  // In "a\r\r\nb" the first CR ends the line a, and CR LF then ends an empty one. "a\r\n\r\n"
  // gives two lines, since the second end closes an empty line without opening a third.
  const Caso casi[] = {
      {"vuoto", "", {}},
      {"una riga senza fine", "a", {"a"}},
      {"una riga chiusa", "a\r\n", {"a"}},
      {"CR LF, LF e CR soli", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"riga vuota in mezzo", "a\n\nb\n", {"a", "", "b"}},
      {"riga vuota in fondo", "a\r\n\r\n", {"a", ""}},
      {"solo un fine riga", "\n", {""}},
      {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
      {"campi separati da tab", "x\t1\r\ny\t2", {"x\t1", "y\t2"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(RigheDiTesto(QString::fromLatin1(c.testo)), c.righe);
    EXPECT_EQ(platform::DecodificaRigheTesto(QByteArray(c.testo)), c.righe);
  }
}

TEST_F(TestiTest, AbbreviaTesto) {
  // The first 12 characters end in a blank, so the cut falls there. The dots come on top of the
  // width: "Mario Rossi..." is 14 characters long.
  EXPECT_EQ(AbbreviaTesto("Mario Rossi Bianchi", 12), "Mario Rossi...");
  EXPECT_EQ(AbbreviaTesto("abcdef", 3), "abc...");
  EXPECT_EQ(AbbreviaTesto("  a   b  ", 3), "a b");
  EXPECT_EQ(AbbreviaTesto("abc", 0), "");
  // The cut moves back to the blank at position 3, counted from 1, because 3 is not below 6 div 2.
  EXPECT_EQ(AbbreviaTesto("ab cdefgh", 6), "ab...");
  EXPECT_EQ(AbbreviaTesto("a bcdefgh", 6), "a bcde...");  // the blank is below n div 2
  EXPECT_EQ(AbbreviaTesto("ab", 1), "a...");
}

TEST_F(TestiTest, EtichetteNumerate) {
  EXPECT_EQ(ContaCarattere("a#b#", '#'), 2);
  EXPECT_EQ(PrefissoNumerazione("Copia  #2"), "Copia");
  EXPECT_EQ(PrefissoNumerazione("Copia"), "Copia");
  // Without a # the digits are taken out wherever they stand: "123" has no prefix, and "a1b2" has
  // the number 12.
  EXPECT_EQ(PrefissoNumerazione("123"), "");
  EXPECT_EQ(PrefissoNumerazione("#5"), "");
  EXPECT_EQ(NumeroNumerazione("Copia  #12x"), "12");
  EXPECT_EQ(NumeroNumerazione("a1b2"), "12");
  // The number is looked for within a limited stretch after the #, and a digit behind twenty
  // letters lies beyond it.
  EXPECT_EQ(NumeroNumerazione("x#" + QString(20, 'a') + "9"), "");
  // The label is rebuilt as prefix, two blanks, # and number. Without a prefix the bare number
  // remains, and 0 leaves the number out.
  EXPECT_EQ(NumeraEtichetta("Copia  #2", 3), "Copia  #3");
  EXPECT_EQ(NumeraEtichetta("123", 3), "3");
  EXPECT_EQ(NumeraEtichetta("Copia", 0), "Copia  #");
}

TEST_F(TestiTest, PosizioneCognome) {
  struct Riga {
    const char* nome;
    int posizione;
    const char* nomeDopo;
  };
  // For ROSSI MARIO, 6 is the place, counted from 1, of the blank after the surname. In DE ROSSI
  // MARIO a short first word joins the next, and 8 is the length of both. With no third word the
  // first blank counts, and a single word gives 0.
  const std::vector<Riga> righe = {
      {"DE ROSSI MARIO", 8, "DE ROSSI MARIO"},
      {"ROSSI MARIO", 6, "ROSSI MARIO"},
      {"DE LA MARIO", 3, "DE LA MARIO"},  // the second word is too short
      {"DE ROSSI", 3, "DE ROSSI"},
      {"ROSSI", 0, "ROSSI"},
      {"DELLA*ROVERE ANNA", 6, "DELLA ROVERE ANNA"},
  };
  for (const auto& r : righe) {
    SCOPED_TRACE(r.nome);
    QString nome = r.nome;
    // The name is passed by reference and changed: the star that marks the end of the surname
    // becomes a blank.
    EXPECT_EQ(PosizioneCognome(nome), r.posizione);
    EXPECT_EQ(nome, r.nomeDopo);
  }
  QString nome = "A*B";
  EXPECT_EQ(PosizioneCognomeTesto(nome), "2");
}

TEST_F(TestiTest, ConfrontaTesti) {
  // The first flag compares as numbers, the second sorts ascending. The result says whether the
  // first text comes strictly before the second, so 10 before 9 is false as numbers but true as
  // text.
  EXPECT_FALSE(ConfrontaTesti(true, true, "10", "9"));
  EXPECT_TRUE(ConfrontaTesti(false, true, "10", "9"));
  EXPECT_TRUE(ConfrontaTesti(true, false, "10", "9"));
  EXPECT_TRUE(ConfrontaTesti(true, true, "1.234,5", "2.000"));
  EXPECT_FALSE(ConfrontaTesti(true, true, "5", "5"));
  // Equal values give false in both directions, as a sort predicate must; returning true would
  // break std::sort.
  EXPECT_FALSE(ConfrontaTesti(true, false, "5", "5"));
  EXPECT_FALSE(ConfrontaTesti(false, true, "abc", "ABC"));  // equal keys
  // Only letters and digits count with the setting on; none of the locale's rules.
  EXPECT_TRUE(ConfrontaTesti(false, true, "a-b", "AC"));
  OrdinaSoloAlfanumericiOk = false;
  EXPECT_EQ(ChiaveConfronto("a-b"), "A-B");
  EXPECT_TRUE(ConfrontaTesti(false, true, "a-b", "AB"));  // '-' comes before 'B'
  // Code order puts É after Z, where a locale's collation would place it next to E.
  EXPECT_TRUE(ConfrontaTesti(false, true, "Z", QStringLiteral("É")));
  OrdinaSoloAlfanumericiOk = true;
  EXPECT_EQ(ChiaveConfronto(QStringLiteral("é-b 1")), "B1");
  // Reduced to the numeric characters, a text without digits reads as 0; one that does
  // not read at all is compared as text.
  EXPECT_FALSE(ConfrontaTesti(true, true, "abc", "abd"));
  // Read as minus one, "--1" would come before 0 and reverse both results.
  EXPECT_FALSE(ConfrontaTesti(true, true, "--1", "0"));  // keys "1" and "0"
  EXPECT_TRUE(ConfrontaTesti(true, false, "--1", "0"));
}

TEST_F(TestiTest, ShortTextHelpers) {
  QString t;
  Spazi(3, t);
  EXPECT_EQ(t, QStringLiteral("   "));
  // Each control becomes one blank, so CR LF leaves two.
  SostituisciControlli(QStringLiteral("a\tb\r\nc"), t);
  EXPECT_EQ(t, QStringLiteral("a b  c"));
  PuntoEVirgolaInVirgola(QStringLiteral("a;b;"), t);
  EXPECT_EQ(t, QStringLiteral("a,b,"));
  CampoIsolato(QStringLiteral("  AB12 "), t);
  EXPECT_EQ(t, QStringLiteral("|AB12|"));
  EXPECT_TRUE(UgualiMaiuscoli(QStringLiteral(" rossi "), QStringLiteral("ROSSI")));
  EXPECT_FALSE(UgualiMaiuscoli(QStringLiteral("rossi"), QStringLiteral("rosso")));
  ScegliTestoSeUno(1, QStringLiteral("uno"), QStringLiteral("altri"), t);
  EXPECT_EQ(t, QStringLiteral("uno"));
  ScegliTestoSeUno(2, QStringLiteral("uno"), QStringLiteral("altri"), t);
  EXPECT_EQ(t, QStringLiteral("altri"));
  TestoSeFlag(false, QStringLiteral("si"), QStringLiteral("no"), t);
  EXPECT_EQ(t, QStringLiteral("no"));
  // Type 1 strips double quotes, type 2 single ones, and type 3 leaves the text alone. At most one
  // quote goes from each end, even without a partner. A lone quote is both first and last
  // character and must be removed once: the result is empty.
  struct Virgolette {
    int tipo;
    const char *testo, *atteso;
  } virgolette[] = {{1, "\"abc\"", "abc"}, {1, "\"abc", "abc"}, {1, "abc\"", "abc"},
                    {1, "'abc'", "'abc'"}, {2, "'abc'", "abc"}, {3, "\"abc\"", "\"abc\""},
                    {1, "\"", ""},         {1, "\"\"\"", "\""}};
  for (const auto& v : virgolette) {
    TogliVirgolette(v.tipo, QString::fromUtf8(v.testo), t);
    EXPECT_EQ(t, QString::fromUtf8(v.atteso)) << v.testo;
  }
}

}  // namespace
}  // namespace qo
