// The real program binary, started offscreen on a temporary program folder: the folder
// tree and the files of a first start and close, and the refusal of a second copy.
// The program closes its main window by itself under QUILLBRIGHT_CHIUDI_DOPO_MS.

#include "platform/codepage.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class ProgrammaReale : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cartella_.isValid());
    home_ = cartella_.path() + QStringLiteral("/Quillbright");
  }
  void TearDown() override {
    if (HasFailure()) cartella_.setAutoRemove(false);
  }

  // A program process on the test's program folder; it closes its main window that many
  // milliseconds after showing it.
  std::unique_ptr<QProcess> Avvia(int chiudiDopoMs, const QStringList& parametri = {}) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUILLBRIGHT_HOME"), home_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QUILLBRIGHT_CHIUDI_DOPO_MS"), QString::number(chiudiDopoMs));
    p->setProcessEnvironment(env);
    p->setWorkingDirectory(cartella_.path());
    p->start(QStringLiteral(QO_PROGRAMMA), parametri);
    EXPECT_TRUE(p->waitForStarted(10000)) << "programma non avviato: " << QO_PROGRAMMA;
    return p;
  }

  // Waits for the end; true when the process ended by itself with exit code 0.
  static bool Termina(QProcess& p, QString& errori, int ms = 90000) {
    const bool finito = p.waitForFinished(ms);
    errori = QString::fromUtf8(p.readAllStandardError());
    if (!finito) {
      p.kill();
      p.waitForFinished(5000);
    }
    return finito && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }

  QString Trova(const QString& maschera) const {
    QDirIterator it(home_, {maschera}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
  }

  static QString Leggi(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return qo::platform::DaWindows1252(f.readAll());
  }

  QTemporaryDir cartella_;
  QString home_;
};

TEST_F(ProgrammaReale, FirstStartBuildsTheTreeAndLogsStartAndEnd) {
  auto p = Avvia(300);
  QString errori;
  ASSERT_TRUE(Termina(*p, errori)) << errori.toStdString();

  for (const char* sotto : {"Dati", "Dati/Sys", "Altri", "Altri/Tmp", "Altri/Moduli", "Backup"})
    EXPECT_TRUE(QFileInfo(QDir(home_).filePath(QString::fromLatin1(sotto))).isDir()) << sotto;
  for (const char* file : {"qoSys.dat", "qoultima.dat", "D_Install.txt"})
    EXPECT_FALSE(Trova(QString::fromLatin1(file)).isEmpty()) << file;

  const QString generale = Leggi(Trova(QStringLiteral("*_OpzS*.dat")));
  const qsizetype avvio = generale.indexOf(QStringLiteral("<001> Avvio programma"));
  const qsizetype fine = generale.indexOf(QStringLiteral("<999> Fine uscita"));
  EXPECT_GE(avvio, 0) << generale.toStdString();
  EXPECT_GT(fine, avvio) << generale.toStdString();

  const QString accessi = Leggi(Trova(QStringLiteral("QorLog.dat")));
  EXPECT_GE(accessi.indexOf(QStringLiteral("Inizio:")), 0) << accessi.toStdString();
  EXPECT_GT(accessi.indexOf(QStringLiteral("Fine:")), accessi.indexOf(QStringLiteral("Inizio:")));
  // The single-copy lock ends with the program.
  EXPECT_FALSE(QFileInfo::exists(QDir(home_).filePath(QStringLiteral("Quillbright.lock"))));

  // A second start on the same folder finds the installation known and its settings.
  auto secondo = Avvia(300);
  ASSERT_TRUE(Termina(*secondo, errori)) << errori.toStdString();
  EXPECT_EQ(Leggi(Trova(QStringLiteral("QorLog.dat"))).count(QStringLiteral("Fine:")), 2);
}

TEST_F(ProgrammaReale, SecondCopyIsRefusedWhileTheFirstRuns) {
  auto primo = Avvia(8000);
  // The first copy holds its lock from the start of its creation step.
  const QString blocco = QDir(home_).filePath(QStringLiteral("Quillbright.lock"));
  QElapsedTimer attesa;
  attesa.start();
  while (!QFileInfo::exists(blocco) && attesa.elapsed() < 30000) QThread::msleep(50);
  ASSERT_TRUE(QFileInfo::exists(blocco));

  auto secondo = Avvia(0);
  QString erroriSecondo;
  ASSERT_TRUE(Termina(*secondo, erroriSecondo, 30000)) << erroriSecondo.toStdString();
  EXPECT_TRUE(erroriSecondo.contains(QStringLiteral("Esiste già una copia in esecuzione")))
      << erroriSecondo.toStdString();
  EXPECT_EQ(primo->state(), QProcess::Running) << "the first copy ended with the second";
  // The refused copy never set up its folders: it leaves no file of its own anywhere,
  // neither in its working folder nor beside the program folder.
  EXPECT_EQ(QDir(cartella_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("Quillbright")});

  QString erroriPrimo;
  ASSERT_TRUE(Termina(*primo, erroriPrimo)) << erroriPrimo.toStdString();
  const QString accessi = Leggi(Trova(QStringLiteral("QorLog.dat")));
  EXPECT_EQ(accessi.count(QStringLiteral("Inizio:")), 1) << accessi.toStdString();
  EXPECT_EQ(accessi.count(QStringLiteral("Fine:")), 1) << accessi.toStdString();
}

}  // namespace
