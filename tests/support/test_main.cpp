// The main of every test executable: a QApplication on the offscreen platform, then
// GoogleTest, with every test starting from the start state of the program's globals.
#include "support/test_environment.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace {

// CTest runs each executable in shards through GoogleTest's variables; once the shard's tests
// are chosen the variables go, so that a child process a test starts (the same executable
// with one test of its own) runs that test and not a shard of it.
class TogliVariabiliLotto : public ::testing::EmptyTestEventListener {
  void OnTestProgramStart(const ::testing::UnitTest&) override {
    qunsetenv("GTEST_TOTAL_SHARDS");
    qunsetenv("GTEST_SHARD_INDEX");
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TogliVariabiliLotto);
  ::testing::UnitTest::GetInstance()->listeners().Append(new qo::test::AzzeramentoPerOgniTest);
  // The tests run in an empty working folder of their own: the program never writes relative
  // to the process's current folder, so anything found there afterwards is a fault (a folder
  // setting used without being resolved in the data folder).
  QTemporaryDir lavoro;
  const QString precedente = QDir::currentPath();
  if (!lavoro.isValid() || !QDir::setCurrent(lavoro.path())) {
    std::cerr << "Impossibile preparare la cartella di lavoro dei test" << std::endl;
    return 1;
  }
  int esito = RUN_ALL_TESTS();
  const QStringList lasciati =
      QDir(lavoro.path())
          .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  QDir::setCurrent(precedente);
  if (!lasciati.isEmpty()) {
    std::cerr << "Creato nella cartella di lavoro dei test: "
              << lasciati.join(QStringLiteral(", ")).toStdString() << std::endl;
    esito = 1;
  }
  return esito;
}
