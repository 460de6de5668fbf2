#pragma once

#include "support/scripted_port.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace qo::test {

// Base of every test that touches files or windows: a fresh program folder in a
// temporary directory (kept when the test fails, so the fault can be looked at), the
// folder globals pointing into it and a fresh scripted interaction port.
class AmbienteTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Path of a file under the program folder.
  QString Percorso(const QString& relativo) const;
  PortaScriptata& porta() { return Porta(); }

  std::unique_ptr<QTemporaryDir> cartella_;
};

// A fixture file under tests/fixtures; fails the test when it is missing.
QString PercorsoFixture(const QString& relativo);
// A file of the public reference data (shared/oracles); fails the test when missing.
QString PercorsoOracolo(const QString& relativo);

}  // namespace qo::test
