#pragma once

#include "support/scripted_port.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace qo::test {

// Every subsystem's globals back to their start values and a fresh scripted interaction
// port: the state of a fresh process, whatever ran before in this one. A subsystem that gets
// globals of its own gets its AzzeraStato… called from here.
void AzzeraStatoProgramma();

// Runs AzzeraStatoProgramma at the start of every test (the test main installs it), so that
// no test depends on the tests that ran before it in the same process. A test that runs only
// as a child process (DISABLED_, run by its parent test alone in a new process) is left with
// the start values of that process, which some of them check.
class AzzeramentoPerOgniTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo& test) override;
};

// Base of every test that touches files or windows: a fresh program folder in a
// temporary directory (kept when the test fails, so the fault can be looked at) and the
// folder globals pointing into it; the rest of the state is that of a fresh process
// (AzzeramentoPerOgniTest).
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
