#include "support/child_processes.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace qo::test {

void ProcessiFigli::TerminaTutti() {
  for (auto& p : figli_) {
    if (p->state() != QProcess::NotRunning) {
      p->kill();
      p->waitForFinished(5000);
    }
  }
}

QProcess& ProcessiFigli::Avvia(const QString& corpoFiglio,
                               std::initializer_list<std::pair<QString, QString>> ambiente) {
  auto p = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const auto& [nome, valore] : ambiente) env.insert(nome, valore);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p->setProcessEnvironment(env);
  p->setProcessChannelMode(QProcess::MergedChannels);
  p->start(QCoreApplication::applicationFilePath(),
           {QStringLiteral("--gtest_filter=") + corpoFiglio,
            QStringLiteral("--gtest_also_run_disabled_tests")});
  EXPECT_TRUE(p->waitForStarted(10000));
  figli_.push_back(std::move(p));
  return *figli_.back();
}

void ProcessiFigli::AttendiTutti(int millisecondi) {
  for (auto& p : figli_) {
    const bool finito = p->waitForFinished(millisecondi);
    EXPECT_TRUE(finito) << "figlio ancora in corso";
    if (!finito) p->kill();
    p->waitForFinished(5000);
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
  }
}

}  // namespace qo::test
