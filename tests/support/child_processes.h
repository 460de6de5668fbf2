#pragma once

// Children of a multi-process test: the test binary started again to run one disabled
// test, the child's body, with its parameters in the environment. Each child is another
// workstation (or another copy of the program) working on the same temporary folder.

#include <QProcess>
#include <QString>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace qo::test {

class ProcessiFigli {
 public:
  ProcessiFigli() = default;
  ProcessiFigli(const ProcessiFigli&) = delete;
  ProcessiFigli& operator=(const ProcessiFigli&) = delete;
  ~ProcessiFigli() { TerminaTutti(); }

  // Kills the children still running: a failed test never leaves one behind. A fixture
  // calls it in its TearDown, before its temporary folder goes.
  void TerminaTutti();

  // Starts the test binary on the disabled test corpoFiglio ("Suite.DISABLED_Name"),
  // offscreen, with the given variables added to this process's environment.
  QProcess& Avvia(const QString& corpoFiglio,
                  std::initializer_list<std::pair<QString, QString>> ambiente);

  // Waits for every child: each must end by itself within the time and pass.
  void AttendiTutti(int millisecondi);

  std::vector<std::unique_ptr<QProcess>>& Figli() { return figli_; }

 private:
  std::vector<std::unique_ptr<QProcess>> figli_;
};

}  // namespace qo::test
