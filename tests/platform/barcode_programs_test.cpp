/*
 * Checks barcode drawing, the starting of external programs and the sorting of links into those
 * that run something and those that do not. The barcode tests look at whether a picture or an
 * Italian reason comes back, not at the bars themselves. The program tests work on real files and
 * processes, so they need a system with "touch" and Unix file permissions. Each test builds its
 * own data and temporary folder, so they can run in any order.
 */
#include "platform/barcode.h"
#include "platform/external_programs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qo::platform {
namespace {

TEST(CodiceBarre, EverySymbologyOfTheTableDrawsAPicture) {
  const struct {
    int simbologia;
    const char* testo;
  } casi[] = {{71, "FT 2024/15"}, {57, "ABC123"},   {20, "ABC-123"},  {9, "CODE39"},
              {23, "16K1234"},    {24, "CODE49"},   {25, "CODE93"},   {32, "TELEPEN"},
              {55, "PDF417 €"},   {56, "PDF417"},   {60, "Code B"},   {84, "MICRO"},
              {58, "https://www.example.com/pagamento?importo=12,50€"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.simbologia);
    EXPECT_TRUE(SimbologiaDisponibile(c.simbologia));
    QString errore;
    // The table's texts are UTF-8: read as Latin-1, the three bytes of the euro sign in rows 55
    // and 58 would become three characters.
    const QImage immagine = DisegnaCodiceBarre(c.simbologia, QString::fromUtf8(c.testo), 4, &errore);
    // A null picture ends the whole test here, so the symbologies after it in the table are not
    // tried.
    ASSERT_FALSE(immagine.isNull()) << errore.toStdString();
    EXPECT_GT(immagine.width(), 8);
    EXPECT_TRUE(errore.isEmpty());
  }
}

TEST(CodiceBarre, ACodeThatCannotBeDrawnGetsAnItalianReason) {
  // One string serves all four calls, so each must replace the reason left by the call before it.
  QString errore;
  EXPECT_TRUE(DisegnaCodiceBarre(58, QString(), 4, &errore).isNull());
  EXPECT_TRUE(errore.contains(QStringLiteral("nessun testo"))) << errore.toStdString();
  EXPECT_TRUE(DisegnaCodiceBarre(9999, QStringLiteral("x"), 4, &errore).isNull());
  EXPECT_TRUE(errore.contains(QStringLiteral("non disponibile")));
  // Code 93 of 200 characters is beyond its length.
  EXPECT_TRUE(DisegnaCodiceBarre(25, QString(300, u'A'), 4, &errore).isNull());
  EXPECT_TRUE(errore.contains(QStringLiteral("troppo lungo"))) << errore.toStdString();
  // Telepen Alpha carries ASCII only.
  EXPECT_TRUE(DisegnaCodiceBarre(32, QStringLiteral("città"), 4, &errore).isNull());
  EXPECT_TRUE(errore.contains(QStringLiteral("caratteri"))) << errore.toStdString();
}

TEST(ProgrammiEsterni, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
  QTemporaryDir cartella;
  // A shell would split this at the blank, run the rm and create two files.
  const QString argomento = QStringLiteral("a b; rm -rf x $(touch y) \"q\"");
  // "touch" creates one file per argument, so the file names in the folder show how the argument
  // arrived. The name is relative: the file lands there only if the folder became the working
  // directory.
  const int esito = EseguiProgramma(QStringLiteral("touch"), {argomento}, cartella.path(), 10000);
  EXPECT_EQ(esito, 0);
  const QStringList creati = QDir(cartella.path()).entryList(QDir::Files);
  EXPECT_EQ(creati, QStringList{argomento});

  QString errore;
  EXPECT_EQ(EseguiProgramma(QStringLiteral("/nessun/programma"), {}, QString(), 2000, &errore), -1);
  EXPECT_FALSE(errore.isEmpty());
  // The reason is still filled from the call above, so only the returned value is checked.
  EXPECT_FALSE(AvviaProgramma(QString(), {}, QString(), &errore));
}

TEST(ProgrammiEsterni, LinksThatRunProgramsAreRecognised) {
  QTemporaryDir cartella;
  // The name has no extension, so only the execute permission set below can mark this file as a
  // program.
  const QString script = cartella.filePath(QStringLiteral("avvia"));
  QFile file(script);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/sh\n");
  file.close();
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // The .rtf, .EXE, .sh and .desktop files are never created: their rows are decided without a
  // file on disk. The folder itself must give false although its owner holds the execute bit on
  // it, which for a folder means entering it.
  const struct {
    QUrl indirizzo;
    bool eseguibile;
  } casi[] = {
      {QUrl(QStringLiteral("https://www.example.com/a.exe")), false},
      {QUrl(QStringLiteral("mailto:info@example.com")), false},
      {QUrl::fromLocalFile(cartella.filePath(QStringLiteral("lettera.rtf"))), false},
      {QUrl::fromLocalFile(cartella.filePath(QStringLiteral("setup.EXE"))), true},
      {QUrl::fromLocalFile(cartella.filePath(QStringLiteral("script.sh"))), true},
      {QUrl::fromLocalFile(cartella.filePath(QStringLiteral("avvio.desktop"))), true},
      {QUrl::fromLocalFile(script), true},
      {QUrl::fromLocalFile(cartella.path()), false},
      {QUrl(QStringLiteral("javascript:alert(1)")), true},
      {QUrl(QStringLiteral("ms-settings:privacy")), true},
  };
  for (const auto& c : casi)
    EXPECT_EQ(CollegamentoEseguibile(c.indirizzo), c.eseguibile) << c.indirizzo.toString().toStdString();
}

}  // namespace
}  // namespace qo::platform
