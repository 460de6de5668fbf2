// Randomized inputs for the file-name routines: any text, however odd, gives a result
// without a crash, and a name joined to a folder never leaves it. The seed is fixed so
// that a failure repeats; QO_FUZZ_ITERAZIONI raises the number of texts tried.

#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/files/paths.h"
#include "support/test_environment.h"

#include <QDir>

#include <gtest/gtest.h>

#include <random>

namespace qo {
namespace {

// An unset variable, text that is not a number, zero and negative values all fall back to 1500
// rounds.
int IterazioniNomiFile() {
  bool ok = false;
  const int n = qEnvironmentVariableIntValue("QO_FUZZ_ITERAZIONI", &ok);
  return ok && n > 0 ? n : 1500;
}

// Pieces that file names from Windows data, typing and broken files are made of.
QString TestoCasuale(std::mt19937& gen) {
  static const QStringList pezzi = {
      QStringLiteral("."),   QStringLiteral(".."), QStringLiteral("/"),    QStringLiteral("\\"),
      QStringLiteral(":"),   QStringLiteral("C:"), QStringLiteral(" "),    QStringLiteral("\t"),
      QStringLiteral("a"),   QStringLiteral("Z9"), QStringLiteral("_-"),   QStringLiteral("xml"),
      QStringLiteral("à"),   QStringLiteral("€"),  QStringLiteral("😀"),    QStringLiteral("\u0000"),
      QStringLiteral("*"),   QStringLiteral("?"),  QStringLiteral("\r\n"), QStringLiteral("~"),
      QStringLiteral("pdf"), QStringLiteral("%s"), QStringLiteral("\"")};
  std::uniform_int_distribution<int> quanti(0, 12);
  // Both ends of the range are included, hence the size minus one.
  std::uniform_int_distribution<int> quale(0, int(pezzi.size()) - 1);
  std::uniform_int_distribution<int> lungo(0, 40);
  QString t;
  const int n = quanti(gen);
  for (int i = 0; i < n; ++i) t += pezzi[quale(gen)];
  // One of the 41 values from 0 to 40, so about one text in 41 gets 5000 more characters.
  if (lungo(gen) == 0) t += QString(5000, QLatin1Char('n'));  // now and then a very long one
  return t;
}

// The path is cleaned first, so ".." steps are worked out before the comparison. The added slash
// keeps "/dati2/x" from passing as inside "/dati"; the folder itself does not count as inside, and
// cartella must come without a final slash.
bool DentroLaCartella(const QString& percorso, const QString& cartella) {
  return QDir::cleanPath(percorso).startsWith(cartella + QLatin1Char('/'));
}

class NomiFileFuzzTest : public test::AmbienteTest {};

TEST_F(NomiFileFuzzTest, OgniTestoDaUnRisultatoSenzaUscireDallaCartella) {
  // The generator's sequence is fixed by the C++ standard but the distributions are not, so a
  // failure repeats with the same standard library.
  std::mt19937 gen(20240305u);
  const QString base = DirDati;
  const int n = IterazioniNomiFile();
  for (int i = 0; i < n; ++i) {
    const QString s = TestoCasuale(gen);
    SCOPED_TRACE(QStringLiteral("iterazione %1: [%2]").arg(i).arg(s.left(80)).toStdString());

    // Extension routines agree with each other.
    const int p = PosizioneEstensione(s);
    // These two stop the test, since s.at(p) below needs a valid index. An empty text can only
    // give -1.
    ASSERT_GE(p, -1);
    ASSERT_LT(p, int(s.size()));
    if (p >= 0) {
      EXPECT_EQ(s.at(p), QLatin1Char('.'));
      // An extension has at most seven characters after its dot: for "a.xml", p is 1 and 5 - 1 - 1
      // = 3.
      EXPECT_LE(s.size() - p - 1, 7);
      EXPECT_EQ(TogliEstensione(s) + QLatin1Char('.') + EstensioneFile(s), s);
    } else {
      EXPECT_EQ(TogliEstensione(s), s);
      EXPECT_TRUE(EstensioneFile(s).isEmpty());
    }
    // Results are dropped here and in the similar calls below; they only have to return for any
    // text.
    CambiaEstensione(s, QStringLiteral("pdf"));
    AggiungiEstensione(s, QStringLiteral("pdf"));
    SostituisciEstensione(s, QStringLiteral("pdf"));
    EstensioneODefault(s, QStringLiteral("txt"));
    HaEstensione(s, QStringLiteral("pdf"));

    // Name parts.
    const QString senza = NomeFileSenzaCartella(s);
    EXPECT_FALSE(senza.contains(QLatin1Char('/')) || senza.contains(QLatin1Char('\\')) ||
                 senza.contains(QLatin1Char(':')));
    CartellaFile(s);
    NomeFileNudo(s);
    CartellaSuperiore(s);
    for (const QChar c : SoloStampabili(s) + NomeFileStampabile(s) + NomeFileDaTesto(s)) {
      const char16_t u = c.unicode();
      EXPECT_TRUE(u == ' ' || u == '-' || u == '_' || (u >= '0' && u <= '9') ||
                  (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'));
    }
    for (const QChar c : TestoAscii(s)) EXPECT_TRUE(c.unicode() >= 32 && c.unicode() <= 126);
    for (int k : {-2, 0, 1, 5, 12}) {
      // The extension and its dot may survive a limit that is too small: "a.xml" may keep four
      // characters for k = 1, but at most five for k = 5. A negative k counts as 0.
      const QString corto = AccorciaNomeFile(s, k);
      const qsizetype estensione = EstensioneFile(senza).size();
      EXPECT_LE(corto.size(), std::max<qsizetype>(std::max(k, 0), estensione + 1));
    }
    StessoNome(s, s.toUpper());
    PosSenzaMaiuscole(s, QStringLiteral("abc.xml"));

    // Names joined to a folder stay inside it.
    const QString contenuto = NomeDentroCartella(s);
    EXPECT_FALSE(contenuto.startsWith(QLatin1Char('/')));
    EXPECT_FALSE(contenuto.split(QLatin1Char('/')).contains(QStringLiteral("..")));
    // An empty name adds nothing below the folder, and DentroLaCartella rejects the bare folder.
    if (!s.isEmpty()) {
      EXPECT_TRUE(DentroLaCartella(PercorsoInCartella(base, s), base));
      EXPECT_TRUE(DentroLaCartella(PercorsoArchivi(s), CartellaArchivi()));
      EXPECT_TRUE(DentroLaCartella(PercorsoScambio(s), CartellaScambio()));
      EXPECT_TRUE(DentroLaCartella(PercorsoFileSysAzienda(s, QStringLiteral("dat")), DirSys));
      EXPECT_TRUE(DentroLaCartella(NomeFileVisualizza(base + QStringLiteral("/f.xml"), s), base));
    }
    // A stricter guard than the one above: texts made only of white space are left out of these
    // calls too.
    if (!s.trimmed().isEmpty()) {
      EXPECT_TRUE(DentroLaCartella(PercorsoCompleto(base, s), base));
      RisolviCartellaRelativa(s);
      CompletaPercorso(QString(), s);
      PercorsoSottocartella(s, s);
    }
  }
}

}  // namespace
}  // namespace qo
