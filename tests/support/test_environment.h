#pragma once

#include "document_header/current_document.h"
#include "support/scripted_port.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qo::test {

// Every subsystem's globals back to their start values and a fresh scripted interaction
// port: the state of a fresh process, whatever ran before in this one. A subsystem that gets
// globals of its own gets its AzzeraStato… called from here.
void AzzeraStatoProgramma();

// Runs AzzeraStatoProgramma at the start of every test (the test main installs it), so that
// no test depends on the tests that ran before it in the same process. A test that runs only
// as a child process (DISABLED_, run by its parent test alone in a new process) is left with
// the start values of that process, which some of them check.
// At the end of every test that has not already failed, the scripted port's script must have
// been used whole (ControllaScriptUsato): an answer queued and never asked for, or a handler
// never called, means the test did not go where it meant to.
class AzzeramentoPerOgniTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo& test) override;
  void OnTestEnd(const ::testing::TestInfo& test) override;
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

// The public reference data (../shared/oracles beside the repository) are there: CI always
// has them, a bare clone of the repository does not.
bool OracoliPresenti();
// Why a test of the reference data is skipped.
std::string MotivoOracoliAssenti();
// A file of the reference data. Fails the test when the folder is there but the file is
// missing; with the whole folder absent it marks the test skipped, and the test itself
// stops through QO_SALTA_SENZA_ORACOLI.
QString PercorsoOracolo(const QString& relativo);

}  // namespace qo::test

// First statement of a test that reads the reference data: skips it, with the reason,
// when the folder is absent.
#define QO_SALTA_SENZA_ORACOLI()       \
  if (::qo::test::OracoliPresenti()) { \
  } else                               \
    GTEST_SKIP() << ::qo::test::MotivoOracoliAssenti()
