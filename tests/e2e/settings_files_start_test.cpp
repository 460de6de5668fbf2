// The real program binary and its settings files: a first start on an empty folder writes
// no I/O error to the debug log for the settings files that do not exist yet, and a start
// on an installation whose settings files are all damaged shows one message.
// The program closes its main window by itself under QUILLBRIGHT_CHIUDI_DOPO_MS, and writes
// every message it shows to its standard error ("Finestra TFormDomand: ...").

#include "platform/codepage.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FileImpostazioniProgramma : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cartella_.isValid());
    home_ = cartella_.path() + QStringLiteral("/Quillbright");
  }
  void TearDown() override {
    if (HasFailure()) cartella_.setAutoRemove(false);
  }

  // Runs the program on the test's folder until it closes by itself; its standard error.
  QString Esegui() {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUILLBRIGHT_HOME"), home_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QUILLBRIGHT_CHIUDI_DOPO_MS"), QStringLiteral("300"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(cartella_.path());
    p.start(QStringLiteral(QO_PROGRAMMA), {});
    EXPECT_TRUE(p.waitForStarted(10000)) << "programma non avviato: " << QO_PROGRAMMA;
    const bool finito = p.waitForFinished(90000);
    if (!finito) p.kill();
    const QString errori = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(finito && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        << errori.toStdString();
    return errori;
  }

  QString DebugLog() const {
    QFile f(QDir(home_).filePath(QStringLiteral("Dati/Sys/ErrDebug.dat")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return qo::platform::DaWindows1252(f.readAll());
  }

  // Messages shown, each written as "Finestra TFormDomand: " and its text.
  static qsizetype Messaggi(const QString& errori) {
    return errori.count(QStringLiteral("Finestra TFormDomand"));
  }

  QTemporaryDir cartella_;
  QString home_;
};

TEST_F(FileImpostazioniProgramma, FirstStartLogsNoIoErrorForSettingsNotYetWritten) {
  const QString errori = Esegui();

  EXPECT_FALSE(DebugLog().contains(QStringLiteral("Errore IO"))) << DebugLog().toStdString();
  EXPECT_EQ(Messaggi(errori), 0) << errori.toStdString();
  // The settings files were written with their defaults.
  for (const char* file : {"Dati/Sys/qoSys.dat", "Dati/Sys/qoultima.dat", "Dati/3Dir_Sys.dat"})
    EXPECT_TRUE(QFile::exists(QDir(home_).filePath(QString::fromLatin1(file)))) << file;
}

TEST_F(FileImpostazioniProgramma, EveryFileOfTheSystemFolderDamagedGivesOneMessage) {
  Esegui();
  Esegui();  // a second run leaves the safety copies too
  const QDir sistema(QDir(home_).filePath(QStringLiteral("Dati/Sys")));
  const QStringList file = sistema.entryList(QDir::Files);
  ASSERT_GE(file.size(), 6) << file.join(' ').toStdString();
  for (const QString& nome : file) {
    if (nome == QStringLiteral("ErrDebug.dat")) continue;
    QFile f(sistema.filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << nome.toStdString();
    ASSERT_EQ(f.write(QByteArray("\x00\x01garbage\xff\x00", 11)), 11);
  }

  const QString errori = Esegui();

  EXPECT_EQ(Messaggi(errori), 1) << errori.toStdString();
  for (const char* parole : {"le impostazioni di sistema", "le scelte ricordate",
                             "le opzioni dell'archivio Fornitori", "Cosa fare"})
    EXPECT_TRUE(errori.contains(QString::fromUtf8(parole))) << parole << errori.toStdString();
}

}  // namespace
