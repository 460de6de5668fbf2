// The real program started unattended (QUILLBRIGHT_CHIUDI_DOPO_MS) fifty times in a row, each
// start given a time limit: every one ends by itself, whatever window of the start is open
// when its close comes (the first start's user data and version windows, the close asked
// while the start still works). Starts on a new folder alternate with starts on a folder
// already used, with close times from at once to after the first activation. And the main
// window's close ends the program in the process of a test as well.

#include "foundation/globals.h"
#include "shell/main_window.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <iterator>

namespace {

constexpr int NumeroAvviiNonPresidiati = 50;
// Far longer than a start takes even on a loaded machine: a start that has not ended by then
// waits for something that never comes.
constexpr int LimiteAvvioNonPresidiatoMs = 60000;

struct EsitoAvvioNonPresidiato {
  bool finito = false;
  int codice = -1;  // the exit code; -1 when a signal ended the process
  int segnale = 0;  // the signal that ended it (a crash), else 0
  QString errori;
};

EsitoAvvioNonPresidiato AvviaNonPresidiato(const QString& home, int chiudiDopoMs) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QUILLBRIGHT_HOME"), home);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("QUILLBRIGHT_CHIUDI_DOPO_MS"), QString::number(chiudiDopoMs));
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(QFileInfo(home).path());
  p.start(QStringLiteral(QO_PROGRAMMA), {});
  EsitoAvvioNonPresidiato e;
  if (!p.waitForStarted(10000)) {
    e.errori = QStringLiteral("programma non avviato: ") + p.errorString();
    return e;
  }
  e.finito = p.waitForFinished(LimiteAvvioNonPresidiatoMs);
  if (!e.finito) {
    p.kill();
    p.waitForFinished(5000);
  }
  e.codice = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  // After a crash the exit code holds the signal's number.
  if (e.finito && p.exitStatus() == QProcess::CrashExit) e.segnale = p.exitCode();
  e.errori = QString::fromUtf8(p.readAllStandardError());
  return e;
}

TEST(AvvioNonPresidiato, FiftyStartsInARowEachEndByThemselves) {
  QTemporaryDir cartella;
  ASSERT_TRUE(cartella.isValid());
  const QString usata = cartella.path() + QStringLiteral("/Usata/Quillbright");
  // The close comes at once, during the first activation's windows, or after them.
  const int tempi[] = {0, 1, 10, 50, 200};
  int bloccati = 0;
  QStringList falliti;
  for (int i = 0; i < NumeroAvviiNonPresidiati; ++i) {
    const bool nuova = i % 2 == 0;
    const QString home =
        nuova ? cartella.path() + QStringLiteral("/Nuova%1/Quillbright").arg(i) : usata;
    QDir().mkpath(QFileInfo(home).path());
    const int chiudiDopo = tempi[(i / 2) % std::size(tempi)];
    const EsitoAvvioNonPresidiato e = AvviaNonPresidiato(home, chiudiDopo);
    if (!e.finito) ++bloccati;
    if (!e.finito || e.codice != 0)
      falliti << QStringLiteral("avvio %1 (%2, chiusura dopo %3 ms): %4, codice %5, segnale %6\n%7")
                     .arg(i)
                     .arg(nuova ? QStringLiteral("cartella nuova")
                                : QStringLiteral("cartella usata"))
                     .arg(chiudiDopo)
                     .arg(e.finito ? QStringLiteral("finito") : QStringLiteral("bloccato"))
                     .arg(e.codice)
                     .arg(e.segnale)
                     .arg(e.errori.right(4000));
    // A new folder is used once: removed, so that fifty starts leave no fifty trees.
    if (nuova && e.finito) QDir(QFileInfo(home).path()).removeRecursively();
  }
  EXPECT_EQ(bloccati, 0);
  EXPECT_TRUE(falliti.isEmpty()) << falliti.join(QStringLiteral("\n")).toStdString();
  if (HasFailure()) cartella.setAutoRemove(false);
}

}  // namespace

namespace qo {
namespace {

// A window that refuses every close, as a window with work the person chose to keep does.
class FinestraOstinata : public QWidget {
 protected:
  void closeEvent(QCloseEvent* evento) override { evento->ignore(); }
};

class ChiusuraProgramma : public test::AmbienteTest {};

// The program ends with its main window: another window that refuses its own close does not
// keep the program running without it.
TEST_F(ChiusuraProgramma, TheMainWindowsCloseEndsTheProgramWhateverWindowRefuses) {
  TForm1 principale;
  principale.TerminaProgrammaAllaChiusura = true;
  // Its showing, activation and data are left out (shown and closed already): only the end
  // of the message loop is looked at here.
  principale.PrimaMostraEseguita = true;
  ChiusuraForzataOk = true;
  principale.ChiusuraEseguita = true;
  FinestraOstinata altra;
  principale.show();
  altra.show();
  QTimer::singleShot(0, &principale, [&principale] { principale.close(); });
  // Ends a loop that the close did not end, so that the test reports it instead of waiting.
  QTimer limite;
  limite.setSingleShot(true);
  QObject::connect(&limite, &QTimer::timeout, [] { QCoreApplication::exit(3); });
  limite.start(20000);
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(principale.isVisible());
  altra.hide();
}

}  // namespace
}  // namespace qo
