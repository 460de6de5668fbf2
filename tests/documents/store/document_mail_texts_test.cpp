/*
 * Checks the e-mail text file of a document type: reading it into a TestoEmailDoc, writing it
 * back, falling back to default texts, and publishing the address fields in shared globals.
 * LeggiFileDatiEmail returns a value whose "letto" tells a file that opened from defaults, while
 * LeggiDatiEmail also sets EmailA, EmailCc and the other globals. The fixture file serves as the
 * reference for bytes and fields; smaller files are built in memory by FileDa and written into the
 * test's own folder.
 */
#include "documents/store/texts/document_mail_texts.h"

#include "documents/store/document_records.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "support/file_helpers.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QDir>

namespace qo {
namespace {

class TestiEmailTest : public test::AmbienteTest {
 protected:
  QString Golden() const {
    return test::PercorsoFixture(QStringLiteral("documents/testo_email/tipo_fattura.dat"));
  }
  // A file of the layout: seven lines, sixty empty ones, then what follows.
  static QByteArray FileDa(const QStringList& prime, const QStringList& resto) {
    // The head is padded to seven lines, so a case can give just the first ones: {"Ogg", "2"} sets
    // the subject and the Cc flag and leaves five lines empty.
    QStringList righe = prime;
    while (righe.size() < 7) righe << QString();
    for (int i = 0; i < 60; ++i) righe << QString();
    righe << resto;
    // toLatin1 cannot carry characters such as the en dash in the fixture's subject, so texts
    // passed here must stay within Latin-1. The last line gets its CRLF too.
    return (righe.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
  }
};

// The file written by hand from the layout is read field by field, and writing what was read
// gives the same bytes back.
TEST_F(TestiEmailTest, FileDelTracciatoLettoERiscrittoUgualeAlByte) {
  const TestoEmailDoc t = LeggiFileDatiEmail(Golden(), 1);
  EXPECT_TRUE(t.letto);
  EXPECT_EQ(t.oggetto, QStringLiteral("Invio Fattura – è pronta"));
  EXPECT_TRUE(t.ccOk);
  EXPECT_EQ(t.cc, QStringLiteral("ufficio@esempio.it"));
  // The Ccn flag is off, yet its address is still read, so switching a copy off does not lose the
  // address on the next write.
  EXPECT_FALSE(t.ccnOk);
  EXPECT_EQ(t.ccn, QStringLiteral("archivio@esempio.it"));
  EXPECT_EQ(t.a, QStringLiteral("cliente@esempio.it"));
  EXPECT_EQ(t.scelteRapide, QStringLiteral("Rossi|Bianchi|"));
  // The body is kept as raw RTF, with \'80 still an escape, and its lines are rejoined with CRLF.
  // No line break follows the final brace.
  EXPECT_EQ(t.corpo, QStringLiteral("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\r\n"
                                    "\\f0 Gentile Cliente,\\par\r\n"
                                    "Importo \\'80 10,00 \\par\r\n}"));
  const QString copia = Percorso(QStringLiteral("copia.dat"));
  ASSERT_TRUE(ScriviFileDatiEmail(copia, t));
  EXPECT_EQ(test::LeggiFile(copia), test::LeggiFile(Golden()));
}

// The shared values follow the file read; "To" and the quick choices only a file that opened.
TEST_F(TestiEmailTest, LetturaImpostaIValoriCondivisi) {
  // A value set beforehand shows that the failed read leaves EmailA alone; the read of the real
  // file then replaces it.
  EmailA = QStringLiteral("prima@esempio.it");
  QString oggetto, corpo;
  EXPECT_FALSE(LeggiDatiEmail(Percorso(QStringLiteral("manca.dat")), oggetto, corpo));
  EXPECT_EQ(EmailA, QStringLiteral("prima@esempio.it"));
  EXPECT_FALSE(EmailCcOk);
  EXPECT_TRUE(LeggiDatiEmail(Golden(), oggetto, corpo));
  EXPECT_EQ(EmailA, QStringLiteral("cliente@esempio.it"));
  EXPECT_EQ(EmailScelteRapide, QStringLiteral("Rossi|Bianchi|"));
  EXPECT_TRUE(EmailCcOk);
  EXPECT_FALSE(EmailCcnOk);
  EXPECT_EQ(EmailCcn, QStringLiteral("archivio@esempio.it"));
}

TEST_F(TestiEmailTest, LetturaDelCorpoEDeiFlag) {
  struct Caso {
    const char* nome;
    QByteArray file;
    bool ccOk;
    QString corpo;
  };
  // Without a marker line the skipping stops after 1001 lines: the body is what follows.
  QStringList senzaMarcatore;
  // The sixty empty lines from FileDa count towards the 1001 skipped, so 941 lines of "x" use up
  // the rest (60 + 941 = 1001) and "dopo" is the first line kept.
  for (int i = 0; i < 1001 - 60; ++i) senzaMarcatore << QStringLiteral("x");
  senzaMarcatore << QStringLiteral("dopo") << QStringLiteral("fine");
  // Only "1" switches the Cc flag on here; "2", "yes" and an empty line leave it off. The marker
  // line opens the body and, met again, closes it, so "non letta" is dropped.
  const Caso casi[] = {
      {"FlagDueSpento", FileDa({"Ogg", "2"}, {"ScNf349ilVx9Ukj", "corpo", "ScNf349ilVx9Ukj"}),
       false, QStringLiteral("corpo")},
      {"FlagYesSpento", FileDa({"Ogg", "yes"}, {"ScNf349ilVx9Ukj", "a", "ScNf349ilVx9Ukj"}), false,
       QStringLiteral("a")},
      {"MarcatoreChiudeIlCorpo",
       FileDa({"Ogg", "1"}, {"ScNf349ilVx9Ukj", "a", "ScNf349ilVx9Ukj", "non letta"}), true,
       QStringLiteral("a")},
      {"SenzaMarcatore", FileDa({"Ogg"}, senzaMarcatore), false, QStringLiteral("dopo\r\nfine")},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const QString file = Percorso(QStringLiteral("prova.dat"));
    test::ScriviFile(file, c.file);
    const TestoEmailDoc t = LeggiFileDatiEmail(file, 1);
    EXPECT_EQ(t.ccOk, c.ccOk);
    EXPECT_EQ(t.corpo, c.corpo);
  }
}

// A missing file gives the type's default subject and body, built from the signatures and the
// letterhead.
TEST_F(TestiEmailTest, PredefinitiDelTipo) {
  Firma1 = QStringLiteral("Mario Rossi");
  RigheIntestazioneDitta[0] = QStringLiteral("Studio Alfa");
  // The second argument picks the defaults used when the file does not open; 4 gives the quote
  // texts.
  const TestoEmailDoc preventivo = LeggiFileDatiEmail(Percorso(QStringLiteral("manca.dat")), 4);
  EXPECT_FALSE(preventivo.letto);
  EXPECT_EQ(preventivo.oggetto, QStringLiteral("Invio Preventivo in Pdf"));
  EXPECT_TRUE(preventivo.corpo.startsWith(
      QStringLiteral(
          "Gentile Cliente,\r\nCon la presente Le invio in allegato il Preventivo da Lei "
          "richiesto.\r\n\r\nCordiali saluti.\r\nMario Rossi\r\n\r\n\r\n\r\n") +
      QString(26, QLatin1Char('_')) + QStringLiteral("\r\nStudio Alfa\r\n")));
  // Only the first letterhead line is given a text, and the body still ends in a run of empty
  // lines after it.
  EXPECT_TRUE(
      preventivo.corpo.endsWith(QStringLiteral("Studio Alfa\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n")));
  EXPECT_EQ(TestoEmailPredefinito(7).oggetto, QStringLiteral("Invio Ordine in Pdf"));
  EXPECT_TRUE(TestoEmailPredefinito(7).corpo.contains(
      QStringLiteral("Con la presente Le invio in allegato il nostro ordine di acquisto.")));
  EXPECT_TRUE(TestoEmailPredefinito(6).corpo.contains(
      QStringLiteral("il riepilogo del documento relativo al nostro ultimo acquisto.")));
  EXPECT_EQ(TestoEmailPredefinito(9).oggetto, QStringLiteral("Invio Fattura in Pdf"));
}

// A file that cannot be written is a failure, and the file there stays as it was.
TEST_F(TestiEmailTest, ScritturaImpossibileNonRiesceELasciaIlFile) {
  const QString file = Percorso(QStringLiteral("email.dat"));
  // Works on a copy, so the write under test is not aimed at the fixture.
  test::ScriviFile(file, test::LeggiFile(Golden()));
  TestoEmailDoc t = LeggiFileDatiEmail(file, 1);
  t.oggetto = QStringLiteral("Nuovo oggetto");
  t.corpo = QString(4000, QLatin1Char('x'));
  {
    // The 4000-character body goes far beyond the 128 allowed here, so the write breaks off. The
    // block ends the full-disk condition before the file is compared and before the next write,
    // which has to fail for its missing folder instead.
    test::DiscoPieno pieno(128);
    EXPECT_FALSE(ScriviFileDatiEmail(file, t));
  }
  EXPECT_EQ(test::LeggiFile(file), test::LeggiFile(Golden()));
  EXPECT_FALSE(ScriviFileDatiEmail(Percorso(QStringLiteral("manca/email.dat")), t));
}

}  // namespace
}  // namespace qo
