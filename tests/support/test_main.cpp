// The main of every test executable: a QApplication on the offscreen platform, then
// GoogleTest, with every test starting from the start state of the program's globals.
#include "support/test_environment.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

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
  return RUN_ALL_TESTS();
}
