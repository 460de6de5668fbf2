// The real program binary, started offscreen on a temporary program folder: the folder
// tree and the files of a first start and close, and the refusal of a second copy.
// The program closes its main window by itself under QUILLBRIGHT_CHIUDI_DOPO_MS.

#include "document_header/header_editor_window.h"
#include "document_lines/saving/editing_loop.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/globals.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <pwd.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The articles typed into the invoice, with their quantities.
constexpr const char* kRigheFattura[][2] = {{"A001", "10"}, {"A002", "20"}, {"A003", "100"}};

class ProgrammaReale : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cartella_.isValid());
    home_ = cartella_.path() + QStringLiteral("/Quillbright");
  }
  void TearDown() override {
    if (HasFailure()) cartella_.setAutoRemove(false);
  }

  // A program process on the test's program folder; it closes its main window that many
  // milliseconds after showing it and answers its modal windows by itself. With a negative
  // time it runs as for a person at the screen, until it is ended.
  std::unique_ptr<QProcess> Avvia(int chiudiDopoMs, const QStringList& parametri = {}) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUILLBRIGHT_HOME"), home_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("QUILLBRIGHT_CHIUDI_DOPO_MS"));
    if (chiudiDopoMs >= 0)
      env.insert(QStringLiteral("QUILLBRIGHT_CHIUDI_DOPO_MS"), QString::number(chiudiDopoMs));
    for (auto it = ambiente_.cbegin(); it != ambiente_.cend(); ++it)
      env.insert(it.key(), it.value());
    p->setProcessEnvironment(env);
    p->setWorkingDirectory(cartella_.path());
    // Run as another user through a launcher (setpriv) when the test asks for it.
    if (lanciatore_.isEmpty())
      p->start(QStringLiteral(QO_PROGRAMMA), parametri);
    else
      p->start(lanciatore_.first(),
               lanciatore_.mid(1) + QStringList{QStringLiteral(QO_PROGRAMMA)} + parametri);
    EXPECT_TRUE(p->waitForStarted(10000)) << "programma non avviato: " << QO_PROGRAMMA;
    return p;
  }

  // Waits for the end; true when the process ended by itself with exit code 0. Otherwise the
  // errors begin with how it ended (still running, the exit code, or the signal that ended
  // it) and after how long, followed by its standard error.
  static bool Termina(QProcess& p, QString& errori, int ms = 90000) {
    QElapsedTimer attesa;
    attesa.start();
    const bool finito = p.waitForFinished(ms);
    const qint64 trascorsi = attesa.elapsed();
    if (!finito) {
      p.kill();
      p.waitForFinished(5000);
    }
    errori = QString::fromUtf8(p.readAllStandardError());
    const bool ok = finito && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok) errori = ComeFinito(p, finito, trascorsi) + u'\n' + errori + NomiChiamate(errori);
    return ok;
  }

  // The stack a crash of the program wrote ("quillbright(+0x1a2b3c)[...]", the calls with no
  // exported name), named through addr2line when it is installed: the failure then says in
  // which routines the program ended.
  static QString NomiChiamate(const QString& errori) {
    static const QRegularExpression chiamata(QStringLiteral("^(.*)\\(\\+(0x[0-9a-f]+)\\)"));
    const QString programma = QFileInfo(QStringLiteral(QO_PROGRAMMA)).canonicalFilePath();
    QStringList indirizzi;
    for (const QString& riga : errori.split(u'\n')) {
      const QRegularExpressionMatch m = chiamata.match(riga);
      if (m.hasMatch() && QFileInfo(m.captured(1)).canonicalFilePath() == programma)
        indirizzi << m.captured(2);
    }
    if (indirizzi.isEmpty()) return {};
    QProcess nomi;
    nomi.start(QStringLiteral("addr2line"),
               QStringList{QStringLiteral("-f"), QStringLiteral("-C"), QStringLiteral("-p"),
                           QStringLiteral("-e"), programma} +
                   indirizzi);
    if (!nomi.waitForFinished(30000) || nomi.exitCode() != 0) return {};
    return QStringLiteral("\nChiamate del programma:\n") +
           QString::fromUtf8(nomi.readAllStandardOutput());
  }

  // How a process that did not end well ended: after its end (exitCode holds the signal's
  // number when a signal ended it).
  static QString ComeFinito(const QProcess& p, bool finito, qint64 ms) {
    if (!finito)
      return QStringLiteral("ancora in esecuzione dopo %1 ms: terminato dal test").arg(ms);
    if (p.exitStatus() == QProcess::CrashExit) {
      const int segnale = p.exitCode();
      return QStringLiteral("terminato in modo anomalo dal segnale %1 (%2) dopo %3 ms")
          .arg(segnale)
          .arg(QString::fromLocal8Bit(::strsignal(segnale)))
          .arg(ms);
    }
    return QStringLiteral("uscito con codice %1 dopo %2 ms").arg(p.exitCode()).arg(ms);
  }

  using Campi = std::initializer_list<std::pair<int, const char*>>;

  // The program's data prepared through the program's own routines: a customer with code 77
  // and a VAT number, invoices opening on their header with the customer asked by code, and the
  // empty files of the year's invoice book (the program asks before creating them). With
  // articoli, also three articles in the registry the program created at its first start.
  void PreparaFattura(bool articoli = false) {
    using namespace qo;
    ImpostaCartelleProgramma(home_);
    DirArchivi = DirDati + QStringLiteral("/Archivi");
    RecArchivio*& clienti = ArchivioStandard(AClienti7);
    CreaContestoArchivio(clienti);
    clienti->TipoArc7 = AClienti7;
    clienti->NOME_ARCH7 = NomeArchivioStandard(AClienti7);
    ASSERT_TRUE(ControllaArchivioEsiste(AClienti7));
    codiceCliente_ = Scrivi(clienti, {{1, "Bianchi Forniture Srl"}, {8, "77"}, {9, "01234567897"}});
    ASSERT_GE(codiceCliente_, 0);
    if (articoli) {
      RecArchivio*& catalogo = ArchivioStandard(AArticoli78);
      CreaContestoArchivio(catalogo);
      catalogo->TipoArc7 = AArticoli78;
      catalogo->NOME_ARCH7 = NomeArchivioStandard(AArticoli78);
      ASSERT_TRUE(ControllaArchivioEsiste(AArticoli78));
      for (const auto& campi :
           {Campi{{1, "A001"}, {3, "Vite M8"}, {4, "PZ"}, {5, "22"}, {6, "0,50"}},
            Campi{{1, "A002"}, {3, "Dado M8"}, {4, "PZ"}, {5, "22"}, {6, "0,30"}},
            Campi{{1, "A003"}, {3, "Rondella"}, {4, "PZ"}, {5, "10"}, {6, "0,10"}}})
        ASSERT_GE(Scrivi(catalogo, campi), 0);
    }
    ImpostaBollettario(TipoDocFattura, 0);
    CaricaParamDoc(TipoDocFattura, 0, NomeFileSysDoc(TipoDocFattura));
    TestataPrimaInInserimento = true;
    CercaClienteCodice = true;
    ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura)));
    for (const char* est : {"KEY", "TST", "DTT"})
      ASSERT_TRUE(platform::SalvaFileIntero(
          NomeFileDoc(TipoDocFattura, Anno(), 0, QString::fromLatin1(est), false), {}));
  }

  // A new record of the registry with those fields (by number); its internal code, or a
  // negative number when it was not saved.
  static std::int32_t Scrivi(qo::RecArchivio* archivio, Campi campi) {
    qo::REC_254 testo;
    qo::PreparaTestoRecord(testo, true);
    for (const auto& [numero, valore] : campi)
      qo::ScriviCampoNum(testo, QString::fromUtf8(valore), archivio, numero);
    std::int32_t codice = qo::NuovoCodiceInterno(archivio);
    return qo::SalvaNuovaAnagrafica(archivio, testo.s, codice) >= 0 ? codice : -1;
  }

  // Where "Salva" lies in a header editor of that size: the window's own layout, made here.
  static QPoint PuntoSalva(const QSize& dimensioni) {
    qo::TFormMfat1 finestra;
    finestra.setMinimumSize(1, 1);
    finestra.resize(dimensioni);
    finestra.show();
    QCoreApplication::processEvents();
    const QPushButton* salva = finestra.BitBtn3_Salva;
    const QPoint punto = salva->mapTo(&finestra, salva->rect().center());
    finestra.hide();
    return punto;
  }

  // The year of the invoices the program writes: the working date's.
  static int Anno() { return QDate::currentDate().year(); }

  // The invoice as the program stored it, read into fattura_.
  void VerificaFattura(const QString& errori) {
    using namespace qo;
    std::optional<Documento> letta = LeggiDocumento(TipoDocFattura, Anno(), 0, 1);
    ASSERT_TRUE(letta) << errori.toStdString();
    fattura_ = *letta;
    EXPECT_EQ(fattura_.Chiave.STATO1, 'N') << errori.toStdString();
    const Rec_TestFatt2v& t = fattura_.Testata.REC;
    EXPECT_EQ(t.NOMECLIFATT, codiceCliente_);
    EXPECT_EQ(t.DestFattNom1, QStringLiteral("Bianchi Forniture Srl"));
    EXPECT_EQ(t.PartitaIva, QStringLiteral("01234567897"));
    EXPECT_EQ(t.DAA, Anno());
    QStringList ultimo;
    platform::LeggiRigheTesto(NomeFileDoc(fattura_, QStringLiteral("NID"), false), ultimo);
    EXPECT_EQ(ultimo.value(0), QStringLiteral("1"));
  }

  // The rows and totals of the invoice read by VerificaFattura: the three articles typed, each
  // filled from the articles registry (description, price, VAT rate).
  void VerificaRighe(const QString& errori) const {
    using namespace qo;
    QStringList righe;
    for (const ARTC* r = fattura_.Righe.Testa; r != nullptr; r = r->Pasucc)
      righe << QStringLiteral("%1 %2 x%3 %4 %5%")
                   .arg(r->REC.CodArt, r->REC.DSCR.trimmed())
                   .arg(r->REC.QTA1)
                   .arg(r->REC.PRZ, 0, 'f', 2)
                   .arg(r->REC.IVA3);
    EXPECT_EQ(righe.join(QStringLiteral(" | ")).toStdString(),
              "A001 Vite M8 x10 0.50 22% | A002 Dado M8 x20 0.30 22% | "
              "A003 Rondella x100 0.10 10%")
        << errori.toStdString();
    const Rec_TestFatt2v& t = fattura_.Testata.REC;
    EXPECT_NEAR(t.TOT_IMPONIBILE, 21.00, 0.001);
    EXPECT_NEAR(t.TOT_IMPOSTA, 3.42, 0.001);
    EXPECT_NEAR(t.TOT_FATTURA, 24.42, 0.001);
  }

  QString Trova(const QString& maschera) const {
    QDirIterator it(home_, {maschera}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
  }

  static QString Leggi(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return qo::platform::DaWindows1252(f.readAll());
  }

  QTemporaryDir cartella_;
  QString home_;
  QStringList lanciatore_;  // e.g. setpriv to another user; empty: this user
  std::int32_t codiceCliente_ = 0;
  qo::Documento fattura_;             // the invoice as read by VerificaFattura
  QHash<QString, QString> ambiente_;  // variables added to the program's environment
};

TEST_F(ProgrammaReale, FirstStartBuildsTheTreeAndLogsStartAndEnd) {
  auto p = Avvia(300);
  QString errori;
  ASSERT_TRUE(Termina(*p, errori)) << errori.toStdString();

  for (const char* sotto : {"Dati", "Dati/Sys", "Altri", "Altri/Tmp", "Altri/Moduli", "Backup"})
    EXPECT_TRUE(QFileInfo(QDir(home_).filePath(QString::fromLatin1(sotto))).isDir()) << sotto;
  for (const char* file : {"qoSys.dat", "qoultima.dat", "D_Install.txt"})
    EXPECT_FALSE(Trova(QString::fromLatin1(file)).isEmpty()) << file;
  // The program's own print layouts, one per default module name of the document types.
  const QString moduli = QDir(home_).filePath(QStringLiteral("Altri/Moduli"));
  for (const char* modello :
       {"Fattura Def", "F-Proforma Def", "O-Lavori Def", "Preventivo Def", "Fattura Acq Def"})
    EXPECT_TRUE(QFileInfo::exists(moduli + u'/' + QString::fromLatin1(modello) +
                                  QStringLiteral(".Pdp")))
        << modello;
  const QString fattura = moduli + QStringLiteral("/Fattura Def.Pdp");
  {
    QFile f(fattura);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("File parametri documento per Qor dal 24/06/2022\r\nIl mio modello\r\n");
  }

  const QString generale = Leggi(Trova(QStringLiteral("*_OpzS*.dat")));
  const qsizetype avvio = generale.indexOf(QStringLiteral("<001> Avvio programma"));
  const qsizetype fine = generale.indexOf(QStringLiteral("<999> Fine uscita"));
  EXPECT_GE(avvio, 0) << generale.toStdString();
  EXPECT_GT(fine, avvio) << generale.toStdString();

  const QString accessi = Leggi(Trova(QStringLiteral("QorLog.dat")));
  EXPECT_GE(accessi.indexOf(QStringLiteral("Inizio:")), 0) << accessi.toStdString();
  EXPECT_GT(accessi.indexOf(QStringLiteral("Fine:")), accessi.indexOf(QStringLiteral("Inizio:")));
  // The single-copy lock ends with the program.
  EXPECT_FALSE(QFileInfo::exists(QDir(home_).filePath(QStringLiteral("Quillbright.lock"))));

  // Routines not built yet are written to the debug log, not to the terminal.
  EXPECT_FALSE(errori.contains(QStringLiteral("Non ancora costruito"))) << errori.toStdString();
  const QString debug = Trova(QStringLiteral("ErrDebug.dat"));
  // A start may reach none of them (the long-lived windows made at start are all built).
  const int nonCostruite = Leggi(debug).count(QStringLiteral("Non ancora costruito: "));

  // A second start on the same folder finds the installation known and its settings.
  auto secondo = Avvia(300);
  ASSERT_TRUE(Termina(*secondo, errori)) << errori.toStdString();
  EXPECT_EQ(Leggi(Trova(QStringLiteral("QorLog.dat"))).count(QStringLiteral("Fine:")), 2);
  // A layout the person changed is not written over by the second start.
  EXPECT_TRUE(Leggi(fattura).contains(QStringLiteral("Il mio modello")));
  // The routines the first start reached are not written again: the log does not grow with
  // every start (the second start reaches a few more, as the archive check it armed).
  const QString dopo = Leggi(debug);
  for (const QString& riga : Leggi(debug).split(QStringLiteral("\r\n")))
    if (const qsizetype i = riga.indexOf(QStringLiteral("Non ancora costruito: ")); i >= 0)
      EXPECT_EQ(dopo.count(riga.mid(i)), 1) << riga.toStdString();
  EXPECT_LE(dopo.count(QStringLiteral("Non ancora costruito: ")), 2 * nonCostruite);
}

// The unattended start on an empty folder, fifty times in a row: every run ends by itself. Its
// close used to be lost about once in four, when the timer came while the first activation let
// the messages run (closing its wait window): the close was swallowed, the main window hidden,
// and the program left idle for good.
TEST_F(ProgrammaReale, FiftyUnattendedStartsInARowEachEndByThemselves) {
  for (int i = 1; i <= 50; ++i) {
    home_ = cartella_.path() + QStringLiteral("/avvio%1").arg(i);
    ASSERT_TRUE(QDir().mkpath(home_));
    auto p = Avvia(50);
    QString errori;
    ASSERT_TRUE(Termina(*p, errori, 30000))
        << "avvio " << i << " non terminato da solo: " << errori.toStdString();
  }
}

// A run that ends abnormally explains itself: the program writes the signal and its stack of
// calls, and the failure names how it ended and, through addr2line, the program's routines.
TEST_F(ProgrammaReale, ARunEndedByACrashSaysWhichSignalAndWhere) {
  auto p = Avvia(20000);
  // Running once it holds its single-copy lock.
  const QString blocco = QDir(home_).filePath(QStringLiteral("Quillbright.lock"));
  QElapsedTimer attesa;
  attesa.start();
  while (!QFileInfo::exists(blocco) && attesa.elapsed() < 30000) QThread::msleep(50);
  ASSERT_TRUE(QFileInfo::exists(blocco));
  ASSERT_EQ(::kill(pid_t(p->processId()), SIGSEGV), 0);
  QString errori;
  ASSERT_FALSE(Termina(*p, errori, 30000));
  EXPECT_TRUE(errori.startsWith(QStringLiteral("terminato in modo anomalo dal segnale 11")))
      << errori.toStdString();
  EXPECT_TRUE(errori.contains(QStringLiteral("Errore fatale: SIGSEGV"))) << errori.toStdString();
  if (!QStandardPaths::findExecutable(QStringLiteral("addr2line")).isEmpty())
    EXPECT_TRUE(errori.contains(QStringLiteral("ScriviSegnaleFatale"))) << errori.toStdString();
}

TEST_F(ProgrammaReale, SecondCopyIsRefusedWhileTheFirstRuns) {
  auto primo = Avvia(8000);
  // The first copy holds its lock from the start of its creation step.
  const QString blocco = QDir(home_).filePath(QStringLiteral("Quillbright.lock"));
  QElapsedTimer attesa;
  attesa.start();
  while (!QFileInfo::exists(blocco) && attesa.elapsed() < 30000) QThread::msleep(50);
  ASSERT_TRUE(QFileInfo::exists(blocco));

  auto secondo = Avvia(0);
  QString erroriSecondo;
  ASSERT_TRUE(Termina(*secondo, erroriSecondo, 30000)) << erroriSecondo.toStdString();
  EXPECT_TRUE(erroriSecondo.contains(QStringLiteral("Esiste già una copia in esecuzione")))
      << erroriSecondo.toStdString();
  EXPECT_EQ(primo->state(), QProcess::Running) << "the first copy ended with the second";
  // The refused copy never set up its folders: it leaves no file of its own anywhere,
  // neither in its working folder nor beside the program folder.
  EXPECT_EQ(QDir(cartella_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("Quillbright")});

  QString erroriPrimo;
  ASSERT_TRUE(Termina(*primo, erroriPrimo)) << erroriPrimo.toStdString();
  const QString accessi = Leggi(Trova(QStringLiteral("QorLog.dat")));
  EXPECT_EQ(accessi.count(QStringLiteral("Inizio:")), 1) << accessi.toStdString();
  EXPECT_EQ(accessi.count(QStringLiteral("Fine:")), 1) << accessi.toStdString();
}

// The program folder cannot be written (its subfolders can): the lock of the running copy
// cannot live there, and a second copy must still be refused, not open a second main window
// on the same data. Run as a user the folder refuses: this user when it is not root, else
// "nobody" through setpriv.
TEST_F(ProgrammaReale, SecondCopyIsRefusedOnAFolderThatCannotBeWritten) {
  auto primoAvvio = Avvia(300);
  QString errori;
  ASSERT_TRUE(Termina(*primoAvvio, errori)) << errori.toStdString();

  if (::geteuid() != 0) {
    ASSERT_TRUE(QFile::setPermissions(home_, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                 QFileDevice::ReadGroup | QFileDevice::ExeGroup));
  } else {
    const passwd* nessuno = ::getpwnam("nobody");
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (!nessuno || setpriv.isEmpty())
      GTEST_SKIP() << "run as root without the user nobody or setpriv: a folder cannot be made "
                      "read-only for this test";
    // nobody owns everything under the program folder, not the folder itself; it needs to
    // reach the folder and the program.
    QDirIterator it(home_, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
      ASSERT_EQ(::chown(QFile::encodeName(it.next()).constData(), nessuno->pw_uid, nessuno->pw_gid),
                0);
    ASSERT_TRUE(QFile::setPermissions(cartella_.path(), QFile::permissions(home_) |
                                                            QFileDevice::ExeOther |
                                                            QFileDevice::ReadOther));
    const QString runtime = cartella_.path() + QStringLiteral("/runtime");
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_EQ(::chown(QFile::encodeName(runtime).constData(), nessuno->pw_uid, nessuno->pw_gid), 0);
    lanciatore_ = {setpriv, QStringLiteral("--reuid=%1").arg(nessuno->pw_uid),
                   QStringLiteral("--regid=%1").arg(nessuno->pw_gid),
                   QStringLiteral("--clear-groups")};
    ambiente_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    ambiente_.insert(QStringLiteral("HOME"), runtime);
    QProcess prova;
    prova.start(setpriv,
                lanciatore_.mid(1) + QStringList{QStringLiteral("test"), QStringLiteral("-x"),
                                                 QStringLiteral(QO_PROGRAMMA)});
    if (!prova.waitForFinished(10000) || prova.exitCode() != 0)
      GTEST_SKIP() << "the user nobody cannot run the program binary where it was built";
  }

  auto primo = Avvia(8000);
  // The first copy has logged in once it wrote its second "Inizio:" line.
  QElapsedTimer attesa;
  attesa.start();
  while (Leggi(Trova(QStringLiteral("QorLog.dat"))).count(QStringLiteral("Inizio:")) < 2 &&
         attesa.elapsed() < 30000 && primo->state() == QProcess::Running)
    QThread::msleep(50);
  ASSERT_EQ(primo->state(), QProcess::Running) << primo->readAllStandardError().toStdString();

  auto secondo = Avvia(0);
  QString erroriSecondo;
  ASSERT_TRUE(Termina(*secondo, erroriSecondo, 30000)) << erroriSecondo.toStdString();
  EXPECT_TRUE(erroriSecondo.contains(QStringLiteral("Esiste già una copia in esecuzione")))
      << erroriSecondo.toStdString();
  EXPECT_EQ(primo->state(), QProcess::Running) << "the first copy ended with the second";
  EXPECT_FALSE(QFileInfo::exists(QDir(home_).filePath(QStringLiteral("Quillbright.lock"))));

  QString erroriPrimo;
  ASSERT_TRUE(Termina(*primo, erroriPrimo)) << erroriPrimo.toStdString();
  EXPECT_FALSE(erroriPrimo.contains(QStringLiteral("Finestra TFormDomand")))
      << erroriPrimo.toStdString();
  QFile::setPermissions(home_, QFile::permissions(home_) | QFileDevice::WriteOwner);
}

// The program on a real X display of its own (Xvfb), driven by real key presses (xdotool
// through the XTEST extension). Skipped when either program is missing.
class ProgrammaSuSchermo : public ProgrammaReale {
 protected:
  void TearDown() override {
    if (programma_ && programma_->state() != QProcess::NotRunning) {
      programma_->terminate();
      if (!programma_->waitForFinished(30000)) programma_->kill();
    }
    schermo_.terminate();
    if (!schermo_.waitForFinished(5000)) schermo_.kill();
    ProgrammaReale::TearDown();
  }

  // Starts the display and the program, waits for the login and focuses the main window.
  // conPersona: the program's modal windows wait for the keys as for a person (the first start
  // of the installation is run before, by itself). False (with the reason as a failure or a
  // skip) when it could not.
  // primaDellAvvio runs between the first start and the program run on the display.
  bool AvviaSuSchermo(bool conPersona = false, const std::function<void()>& primaDellAvvio = {}) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    xdotool_ = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfb.isEmpty() || xdotool_.isEmpty()) {
      saltato_ = true;
      return false;
    }
    // A display of its own: Xvfb writes the number it took.
    schermo_.setProcessChannelMode(QProcess::SeparateChannels);
    schermo_.start(
        xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
               QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
               QStringLiteral("tcp")});
    if (!schermo_.waitForStarted(10000)) return false;
    QString numero;
    QElapsedTimer attesa;
    attesa.start();
    while (!numero.contains(QLatin1Char('\n')) && attesa.elapsed() < 20000) {
      schermo_.waitForReadyRead(200);
      numero += QString::fromUtf8(schermo_.readAllStandardOutput());
    }
    display_ = QLatin1Char(':') + numero.trimmed();
    EXPECT_NE(display_, QStringLiteral(":")) << "Xvfb gave no display";
    if (display_ == QStringLiteral(":")) return false;

    if (conPersona) {
      auto primo = Avvia(300);
      QString errori;
      EXPECT_TRUE(Termina(*primo, errori)) << errori.toStdString();
    }
    if (primaDellAvvio) primaDellAvvio();
    if (::testing::Test::HasFatalFailure()) return false;
    return AvviaProgrammaSuSchermo(conPersona);
  }

  // The program started on the test's display (again, after one that ended), its login
  // waited for and its main window focused.
  bool AvviaProgrammaSuSchermo(bool conPersona) {
    ambiente_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambiente_.insert(QStringLiteral("DISPLAY"), display_);
    const auto accessi = [this] {
      const QString registro = Trova(QStringLiteral("QorLog.dat"));
      return registro.isEmpty() ? 0 : Leggi(registro).count(QStringLiteral("Inizio:"));
    };
    const int accessiPrima = accessi();
    programma_ = Avvia(conPersona ? -1 : 60000);
    // Ready once the login of its first showing is written.
    QElapsedTimer attesa;
    attesa.start();
    while (accessi() == accessiPrima && attesa.elapsed() < 30000 &&
           programma_->state() == QProcess::Running)
      QThread::msleep(50);
    EXPECT_EQ(programma_->state(), QProcess::Running)
        << programma_->readAllStandardError().toStdString();
    if (programma_->state() != QProcess::Running) return false;
    const QString finestra =
        Xdo({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
             QStringLiteral("--name"), QStringLiteral("Dodadaze")})
            .section(QLatin1Char('\n'), 0, 0);
    EXPECT_FALSE(finestra.isEmpty()) << "main window not found on " << display_.toStdString();
    if (finestra.isEmpty()) return false;
    Xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), finestra});
    QThread::msleep(300);
    if (conPersona) {
      // The version window that the first activation of a new start shows is closed as a
      // person would.
      if (AttendiFinestra(QStringLiteral("Versione"), 5000)) {
        const QString versione = Xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                      QStringLiteral("--name"), QStringLiteral("Versione")})
                                     .section(QLatin1Char('\n'), 0, 0);
        Xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), versione});
        Xdo({QStringLiteral("key"), QStringLiteral("Escape")});
        QThread::msleep(300);
      }
      Xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), finestra});
      QThread::msleep(300);
    }
    return true;
  }

  QString Xdo(const QStringList& argomenti) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    QProcess x;
    x.setProcessEnvironment(env);
    x.start(xdotool_, argomenti);
    x.waitForFinished(20000);
    return QString::fromUtf8(x.readAllStandardOutput()).trimmed();
  }

  // The id of the visible window whose title holds the text, once it is shown; empty when it
  // was not shown in time.
  QString IdFinestra(const QString& titolo, int ms = 20000) {
    if (!AttendiFinestra(titolo, ms)) return {};
    return Xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                titolo})
        .section(QLatin1Char('\n'), 0, 0);
  }

  // The keys pressed one after the other on the window.
  void Tasti(const QString& id, const QStringList& sequenza) const {
    Xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
    QThread::msleep(200);
    Xdo(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80")} +
        sequenza);
  }

  // The text typed as keys on the window.
  void Digita(const QString& id, const QString& testo) const {
    Xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
    Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), testo});
  }

  // F4 ("Fatture" / "Nuova"), the number chooser confirmed with Enter and the customer given by
  // its code 77: the id of the header editor then shown, empty (with a failure) when a window
  // did not come.
  QString NuovaFatturaFinoAllaTestata() {
    Xdo({QStringLiteral("key"), QStringLiteral("F4")});
    const QString scelta = IdFinestra(QStringLiteral("Seleziona Anno e N. progressivo"));
    EXPECT_FALSE(scelta.isEmpty()) << "number chooser not shown" << errori_.toStdString();
    if (scelta.isEmpty()) return {};
    Tasti(scelta, {QStringLiteral("Return")});
    const QString codice = IdFinestra(QStringLiteral("Scelta del Cliente destinatario"));
    EXPECT_FALSE(codice.isEmpty()) << "customer code window not shown";
    if (codice.isEmpty()) return {};
    Digita(codice, QStringLiteral("77"));
    Tasti(codice, {QStringLiteral("Return")});
    const QString testata = IdFinestra(QStringLiteral("Dati testata"));
    EXPECT_FALSE(testata.isEmpty()) << "header editor not shown";
    return testata;
  }

  // "Salva" of the rows editor with its key F10 ("Salva ed Esci"); once the editor has closed,
  // the program is ended as a person ends it, with ctrl+E ("Esci senza Backup"), which the main
  // window takes only when the document's save has returned. The program must then end by
  // itself, asking nothing.
  void SalvaEdEsci(const QString& righe) {
    Tasti(righe, {QStringLiteral("F10")});
    const auto aperta = [this] { return AttendiFinestra(QStringLiteral("Dati Fattura"), 1); };
    QElapsedTimer attesa;
    attesa.start();
    while (attesa.elapsed() < 30000 && aperta()) QThread::msleep(200);
    EXPECT_FALSE(aperta()) << "rows editor still open";
    Tasti(IdFinestra(QStringLiteral("Dodadaze")), {QStringLiteral("ctrl+e")});
    QString errori;
    EXPECT_TRUE(Termina(*programma_, errori, 30000)) << errori.toStdString();
    errori_ += errori;
  }

  // Waits until the program's standard error holds the text.
  bool AttendiErrori(const QString& testo) {
    QElapsedTimer t;
    t.start();
    while (!errori_.contains(testo) && t.elapsed() < 20000) {
      programma_->waitForReadyRead(200);
      errori_ += QString::fromUtf8(programma_->readAllStandardError());
    }
    return errori_.contains(testo);
  }

  // Waits until a visible window whose title holds the text is on the display.
  bool AttendiFinestra(const QString& titolo, int ms = 20000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
      if (!Xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                titolo})
               .isEmpty())
        return true;
      QThread::msleep(100);
    }
    return false;
  }

  QProcess schermo_;
  std::unique_ptr<QProcess> programma_;
  QString display_;
  QString xdotool_;
  QString errori_;
  bool saltato_ = false;
};

// The shortcut of a document command (F4, "Fatture" / "Nuova") starts the editing loop of a
// new invoice, whose first window is the number chooser (answered by the unattended run).
TEST_F(ProgrammaSuSchermo, KeyboardShortcutsReachADocumentCommand) {
  if (!AvviaSuSchermo()) {
    if (saltato_) GTEST_SKIP() << "Xvfb or xdotool missing (scripts/install-deps installs them)";
    return;
  }
  Xdo({QStringLiteral("key"), QStringLiteral("F4")});
  EXPECT_TRUE(AttendiErrori(QStringLiteral("Finestra TFormNumFat:"))) << errori_.toStdString();
  programma_->terminate();
  programma_->waitForFinished(30000);
}

// A person opens "Clienti" / "Nuovo" with its shortcut, types the company name into the record
// editor, moves on with Enter and saves with F2: the customer is in the record file.
TEST_F(ProgrammaSuSchermo, ACustomerTypedIntoTheRecordEditorIsInTheRecordFile) {
  if (!AvviaSuSchermo(true)) {
    if (saltato_) GTEST_SKIP() << "Xvfb or xdotool missing (scripts/install-deps installs them)";
    return;
  }
  Xdo({QStringLiteral("key"), QStringLiteral("shift+F2")});
  ASSERT_TRUE(AttendiFinestra(QStringLiteral("Inserisci Cliente"))) << errori_.toStdString();
  QThread::msleep(300);
  Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
       QStringLiteral("Ferramenta Bianchi")});
  Xdo({QStringLiteral("key"), QStringLiteral("Return")});
  Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
       QStringLiteral("di Luca")});
  Xdo({QStringLiteral("key"), QStringLiteral("Return")});
  Xdo({QStringLiteral("key"), QStringLiteral("F2")});
  // Saved: the record file holds the name.
  const auto salvato = [this] {
    const QString archivio = Trova(QStringLiteral("CLIENTI.A1R"));
    if (archivio.isEmpty()) return false;
    QFile f(archivio);
    return f.open(QIODevice::ReadOnly) &&
           f.readAll().toUpper().contains(QByteArray("FERRAMENTA BIANCHI"));
  };
  QElapsedTimer attesa;
  attesa.start();
  while (!salvato() && attesa.elapsed() < 20000) QThread::msleep(100);
  EXPECT_TRUE(salvato());
  EXPECT_FALSE(Leggi(Trova(QStringLiteral("ErrDebug.dat")))
                   .contains(QStringLiteral("Non ancora costruito: InserisciAnagrafica")));
}

// The real program creates a sales invoice for a customer: F4, the number chooser confirmed
// with Enter, the customer given by its code, the header editor saved with a click on "Salva";
// the test reads the header back from the store once the program has ended.
TEST_F(ProgrammaSuSchermo, NewInvoiceHeaderForACustomerIsStored) {
  if (!AvviaSuSchermo(true, [this] { PreparaFattura(); })) {
    if (saltato_) GTEST_SKIP() << "Xvfb or xdotool missing (scripts/install-deps installs them)";
    return;
  }
  const QString testata = NuovaFatturaFinoAllaTestata();
  ASSERT_FALSE(testata.isEmpty());
  // "Salva" of the header editor at the window's size, as the layout places it; clicked again
  // when the window was still settling.
  const auto aperta = [this] { return AttendiFinestra(QStringLiteral("Dati testata"), 1); };
  for (int prova = 0; prova < 3 && aperta(); ++prova) {
    QThread::msleep(500);
    QSize dimensioni;
    for (const QString& riga :
         Xdo({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), testata})
             .split(QLatin1Char('\n'))) {
      if (riga.startsWith(QStringLiteral("WIDTH="))) dimensioni.setWidth(riga.mid(6).toInt());
      if (riga.startsWith(QStringLiteral("HEIGHT="))) dimensioni.setHeight(riga.mid(7).toInt());
    }
    ASSERT_TRUE(dimensioni.isValid());
    const QPoint punto = PuntoSalva(dimensioni);
    Xdo({QStringLiteral("mousemove"), QStringLiteral("--window"), testata,
         QString::number(punto.x()), QString::number(punto.y())});
    QThread::msleep(200);
    Xdo({QStringLiteral("click"), QStringLiteral("1")});
    QElapsedTimer attesa;
    attesa.start();
    while (attesa.elapsed() < 5000 && aperta()) QThread::msleep(200);
  }
  EXPECT_FALSE(aperta()) << "header editor still open";
  // The program is stopped: the document was saved whole when "Salva" returned.
  programma_->kill();
  programma_->waitForFinished(30000);
  VerificaFattura(errori_ + QString::fromUtf8(programma_->readAllStandardError()));
}

// A person writes a whole invoice: the header editor goes on to the rows with its accelerator
// (alt+D, "&Dettaglio"), three articles are typed in the grid (code, Enter, quantity, Enter
// over discount, price and amount to the next row's code) and the rows editor saves with its
// key F10 ("Salva ed Esci", the same as "Salva"). The store holds the rows and the totals.
TEST_F(ProgrammaSuSchermo, InvoiceWithThreeArticleRowsIsStoredWithItsTotals) {
  if (!AvviaSuSchermo(true, [this] { PreparaFattura(true); })) {
    if (saltato_) GTEST_SKIP() << "Xvfb or xdotool missing (scripts/install-deps installs them)";
    return;
  }
  const QString testata = NuovaFatturaFinoAllaTestata();
  ASSERT_FALSE(testata.isEmpty());
  // alt+D pressed again while the header editor is still there alone (it was settling); never
  // once the rows editor is shown, where it would go back to the header ("&Dati Testata").
  QString righe;
  for (int prova = 0;
       prova < 3 && righe.isEmpty() && AttendiFinestra(QStringLiteral("Dati testata"), 1);
       ++prova) {
    Tasti(testata, {QStringLiteral("alt+d")});
    righe = IdFinestra(QStringLiteral("Dati Fattura 1"), 10000);
  }
  if (righe.isEmpty()) righe = IdFinestra(QStringLiteral("Dati Fattura 1"));
  ASSERT_FALSE(righe.isEmpty()) << "rows editor not shown" << errori_.toStdString();
  for (const char* const* riga : {kRigheFattura[0], kRigheFattura[1], kRigheFattura[2]}) {
    Digita(righe, QString::fromLatin1(riga[0]));
    Tasti(righe, {QStringLiteral("Return")});
    Digita(righe, QString::fromLatin1(riga[1]));
    Tasti(righe, {QStringLiteral("Return"), QStringLiteral("Return"), QStringLiteral("Return"),
                  QStringLiteral("Return")});
  }
  SalvaEdEsci(righe);
  VerificaFattura(errori_);
  VerificaRighe(errori_);

  // Opened again to change it ("Documenti" / "Fatture" / "Modifica", number 1 as proposed), the
  // rows editor shows the stored rows. Its grid cannot be read from outside the program (the
  // cells shown are checked by the in-process test of the same invoice), so it is saved again
  // as it was shown: the rows stored anew come from the grid, and they are the same three with
  // the same totals.
  const QString dtt =
      qo::NomeFileDoc(qo::TipoDocFattura, Anno(), 0, QStringLiteral("DTT"), false);
  const QDateTime scrittoPrima = QFileInfo(dtt).lastModified();
  ASSERT_TRUE(AvviaProgrammaSuSchermo(true));
  Tasti(IdFinestra(QStringLiteral("Dodadaze")),
        {QStringLiteral("alt+d"), QStringLiteral("Down"), QStringLiteral("Down"),
         QStringLiteral("Down"), QStringLiteral("Right"), QStringLiteral("Down"),
         QStringLiteral("Return")});
  const QString scelta = IdFinestra(QStringLiteral("Seleziona Anno e N. progressivo"));
  ASSERT_FALSE(scelta.isEmpty()) << "number chooser not shown" << errori_.toStdString();
  Tasti(scelta, {QStringLiteral("Return")});
  const QString riaperte = IdFinestra(QStringLiteral("Dati Fattura 1"));
  ASSERT_FALSE(riaperte.isEmpty()) << "rows editor not shown again" << errori_.toStdString();
  SalvaEdEsci(riaperte);
  EXPECT_GT(QFileInfo(dtt).lastModified(), scrittoPrima) << "the invoice was not saved again";
  VerificaFattura(errori_);
  VerificaRighe(errori_);
}

}  // namespace
