/*
 * Starts programs through QProcess, either detached or waited for, and opens addresses through the
 * desktop. Failures come back as a false or -1 result, with an Italian reason when the caller
 * passes errore. CollegamentoEseguibile judges an address by its scheme, then by the file it
 * names, and opens nothing; ApriConProgrammaAssociato does not consult it, so a caller that wants
 * the check makes it first. The one state that changes between calls is the replaceable opener.
 */
#include "platform/external_programs.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

#include <cerrno>

#include <signal.h>
#include <unistd.h>

namespace qo::platform {

namespace {

// Where the addresses go instead of the desktop (tests only); empty: the desktop.
std::function<bool(const QUrl&)> ApritoreProva;

// Extensions that run something when opened, on Windows or on a Linux desktop.
const QSet<QString>& EstensioniEseguibili() {
  // Lower case and without the dot, as the lookup lowers the suffix before it searches here.
  static const QSet<QString> estensioni = {
      QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"),
      QStringLiteral("msi"), QStringLiteral("scr"), QStringLiteral("pif"), QStringLiteral("vbs"),
      QStringLiteral("vbe"), QStringLiteral("js"),  QStringLiteral("jse"), QStringLiteral("wsf"),
      QStringLiteral("wsh"), QStringLiteral("ps1"), QStringLiteral("hta"), QStringLiteral("cpl"),
      QStringLiteral("lnk"), QStringLiteral("jar"), QStringLiteral("sh"),  QStringLiteral("bash"),
      QStringLiteral("run"), QStringLiteral("bin"), QStringLiteral("desktop"),
      QStringLiteral("appimage"), QStringLiteral("py"), QStringLiteral("pl"), QStringLiteral("reg"),
      QStringLiteral("application")};
  return estensioni;
}

}  // namespace

bool AvviaProgramma(const QString& programma, const QStringList& argomenti, const QString& cartella,
                    QString* errore) {
  // Trimming serves this test only; the name is started as given.
  if (programma.trimmed().isEmpty()) {
    if (errore) *errore = QStringLiteral("nessun programma indicato");
    return false;
  }
  QProcess processo;
  processo.setProgram(programma);
  processo.setArguments(argomenti);
  if (!cartella.isEmpty()) processo.setWorkingDirectory(cartella);
  if (!processo.startDetached()) {
    if (errore) *errore = QStringLiteral("impossibile avviare il programma ") + programma;
    return false;
  }
  return true;
}

int EseguiProgramma(const QString& programma, const QStringList& argomenti, const QString& cartella,
                    int attesaMs, QString* errore) {
  QProcess processo;
  processo.setProgram(programma);
  processo.setArguments(argomenti);
  if (!cartella.isEmpty()) processo.setWorkingDirectory(cartella);
  processo.setProcessChannelMode(QProcess::MergedChannels);
  processo.start();
  // The limit applies to the start and to the end separately: with 5000, up to 5 seconds for each.
  if (!processo.waitForStarted(attesaMs)) {
    if (errore) *errore = QStringLiteral("impossibile avviare il programma ") + programma;
    return -1;
  }
  if (!processo.waitForFinished(attesaMs)) {
    // The second wait gives the killed process up to a second to be collected before processo is
    // destroyed.
    processo.kill();
    processo.waitForFinished(1000);
    if (errore)
      *errore = QStringLiteral("il programma %1 non ha terminato entro %2 secondi")
                    .arg(programma)
                    .arg(attesaMs / 1000);
    return -1;
  }
  if (processo.exitStatus() != QProcess::NormalExit) {
    if (errore) *errore = QStringLiteral("il programma %1 si è interrotto").arg(programma);
    return -1;
  }
  // A normal exit on Linux gives 0 to 255, so -1 stays free for failures.
  return processo.exitCode();
}

bool CollegamentoEseguibile(const QUrl& indirizzo) {
  const QString schema = indirizzo.scheme().toLower();
  if (schema == QLatin1String("http") || schema == QLatin1String("https") ||
      schema == QLatin1String("mailto") || schema == QLatin1String("ftp"))
    return false;
  // A one-letter scheme is a drive: "C:\setup.exe" parses with scheme "c" and goes on to the file
  // checks, while "javascript:" stops here as true.
  if (!schema.isEmpty() && schema != QLatin1String("file") && schema.size() > 1) return true;
  // A file, named by a file address, a plain path or a Windows drive path ("C:\...").
  const QString percorso = indirizzo.isLocalFile() ? indirizzo.toLocalFile() : indirizzo.toString();
  const QFileInfo info(percorso);
  // Only the last suffix counts, so "fattura.pdf.exe" gives "exe"; the file need not exist.
  if (EstensioniEseguibili().contains(info.suffix().toLower())) return true;
  // Folders are left out because their execute permission means they may be entered.
  return info.exists() && !info.isDir() && info.isExecutable();
}

bool ApriConProgrammaAssociato(const QUrl& indirizzo) {
  if (ApritoreProva) return ApritoreProva(indirizzo);
  return QDesktopServices::openUrl(indirizzo);
}

void ImpostaApriConProgrammaAssociato(std::function<bool(const QUrl&)> apri) {
  ApritoreProva = std::move(apri);
}

void AzzeraStatoProgrammiEsterni() {
  ApritoreProva = nullptr;
}

qint64 NumeroProcessoCorrente() {
  return qint64(::getpid());
}

bool ProcessoTerminato(qint64 numero) {
  // To kill, zero or a negative number means a group of processes, so neither is reported as
  // ended.
  if (numero <= 0) return false;
  // kill with no signal only asks whether the process exists (EPERM: it does, another user's).
  return ::kill(pid_t(numero), 0) != 0 && errno == ESRCH;
}

}  // namespace qo::platform
