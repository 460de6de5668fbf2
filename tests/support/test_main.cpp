// The main of every test executable: a QApplication on the offscreen platform, then
// GoogleTest, with every test starting from the start state of the program's globals.
#include "support/test_environment.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new qo::test::AzzeramentoPerOgniTest);
  return RUN_ALL_TESTS();
}
