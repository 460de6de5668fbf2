#pragma once

// What every benchmark needs around the code it measures: a program folder of its own in
// a temporary folder, an interaction port that never waits on a window, and warnings
// still printed while Qt's debug lines are not.

#include "foundation/globals.h"
#include "platform/interaction_port.h"

#include <QDialog>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdio>
#include <memory>

namespace qo::bench {

class PortaMuta : public platform::PortaInterazione {
 public:
  int MostraModale(QDialog&) override { return 0; }
  QString ScegliFileDaAprire(const QString&, const QString&, const QString&) override { return {}; }
  QString ScegliFileDaSalvare(const QString&, const QString&, const QString&) override {
    return {};
  }
  QString ScegliCartella(const QString&, const QString&) override { return {}; }
  void Bip() override {}
  void CursoreAttesa(bool) override {}
  void ElaboraMessaggi() override {}
};

inline void SoloAvvisi(QtMsgType tipo, const QMessageLogContext&, const QString& testo) {
  if (tipo != QtDebugMsg) std::fprintf(stderr, "%s\n", qPrintable(testo));
}

// Points the program folders at "Quillbright" inside the temporary folder and installs
// the silent port.
inline void PreparaCartellaBenchmark(const QTemporaryDir& cartella) {
  qInstallMessageHandler(SoloAvvisi);
  platform::InstallaPorta(std::make_unique<PortaMuta>());
  ImpostaCartelleProgramma(cartella.path() + QStringLiteral("/Quillbright"));
}

}  // namespace qo::bench
