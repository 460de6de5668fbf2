/*
 * Checks the text logs from the stamp of a single line up to the buffered module logs. Direct
 * writers append to their file at once, while ScriviLog collects lines in one buffer per log type,
 * where a bar ends each line, and the buffer reaches its file when it grows past the limit or when
 * SalvaTuttiLog runs. A log that cannot be written must not disturb the caller, so several tests
 * look at the pending I/O result too. The clock is replaced by a member of the fixture, which lets
 * a test state whole lines and move time by hand. Buffers, flags and the trace state are globals,
 * so SetUp has to reset them.
 */
#include "foundation/files/logs.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/text/number_format.h"
#include "foundation/files/paths.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "support/test_environment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>

#include <gtest/gtest.h>

namespace qo {
namespace {

class LogTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // Day, month, hour part and milliseconds are chosen with few digits, so that missing zero
    // padding would show: 45 milliseconds must come out as 045.
    adesso_ = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 45));
    // The function reads adesso_ at the moment of the call, so assigning a new time moves the
    // log's clock. It holds a pointer to this fixture and must be removed in TearDown, before the
    // object is destroyed.
    ImpostaOrologioLog([this] { return adesso_; });
    TracciaAvvioAttiva = false;
    // Null times mean that neither the start-up trace nor the timing log has begun; otherwise a
    // test would measure from an earlier test's moment.
    InizioTracciaAvvio = QDateTime();
    UltimoTempoDebug = QDateTime();
    ModoRete = false;
    GestioneUtentiAttiva = false;
    NomeUtenteAttivo.clear();
    NomeUtentePostazione.clear();
    NumPostazione = 1;
    // The buffers outlive a test, and a line left in one would be written by the next test that
    // flushes.
    for (int k = 1; k <= NumeroTipiLog; ++k) ImpostaBufferLog(k, QString());
    platform::LeggiRisultatoIO();
  }
  void TearDown() override {
    ImpostaOrologioLog({});
    AmbienteTest::TearDown();
  }

  // Raw bytes, for the tests that check line ends and blank lines. A file that cannot be opened
  // gives an empty array, the same as an empty file.
  static QByteArray Byte(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // For tests that care about the text only: the line ends are gone. The pending I/O result is
  // taken afterwards so that this read leaves no trace in it.
  static QStringList Righe(const QString& percorso) {
    QStringList righe;
    platform::LeggiRigheTesto(percorso, righe);
    platform::LeggiRisultatoIO();
    return righe;
  }
  // The prefix of a module-log line written at adesso_ by station 1.
  static QString Prefisso() { return QStringLiteral("05/03/2024 14:07:09 ->  - [P.1] "); }

  QDateTime adesso_;
};

TEST_F(LogTest, AccodaRigaLogScriveTimbroTestoERigaVuotaDopoCancelletto) {
  const QString file = PercorsoFileSys(QStringLiteral("Prova.dat"));
  // The last argument decides the stamp: 1 puts date, time and milliseconds before the text, 0
  // writes the text alone. A text that begins with # is followed by a blank line in either case,
  // as the trace test below shows for a stamped one.
  AccodaRigaLog(QStringLiteral("primo"), file, 1);
  AccodaRigaLog(QStringLiteral("# sezione"), file, 0);
  AccodaRigaLog(QStringLiteral("ultimo"), file, 1);
  EXPECT_EQ(Byte(file), QByteArray("05/03/2024 14:07:09 045 - primo\r\n"
                                   "# sezione\r\n"
                                   "\r\n"
                                   "05/03/2024 14:07:09 045 - ultimo\r\n"));
  EXPECT_EQ(UltimaDataOraLog, QStringLiteral("05/03/2024 14:07:09 045"));
}

TEST_F(LogTest, AccodaRigaLogTagliaLaRigaA3000Caratteri) {
  const QString file = PercorsoFileSys(QStringLiteral("Lunga.dat"));
  AccodaRigaLog(QString(5000, QLatin1Char('x')), file, 1);
  const QStringList righe = Righe(file);
  ASSERT_EQ(righe.size(), 1);
  // The cut is made on the finished line, so the 26 characters of stamp and dash count towards the
  // limit and fewer x remain.
  EXPECT_EQ(righe[0].size(), LunghezzaMassimaRigaLog);
  EXPECT_TRUE(righe[0].startsWith(QStringLiteral("05/03/2024 14:07:09 045 - xxx")));
}

TEST_F(LogTest, UnLogNonScrivibileNonFermaNulla) {
  // A folder that does not exist, and a "file" that is a folder: nothing is written and
  // the caller's pending I/O result is left exactly as it was.
  for (const QString& file : {Percorso(QStringLiteral("Manca/Log.dat")), DirSys}) {
    SCOPED_TRACE(file.toStdString());
    // Two starting states are needed: with IO_OK a failed write must not leave an error, and with
    // an error already pending the write must not clear or replace it.
    platform::ImpostaRisultatoIO(platform::IO_OK);
    AccodaRigaLog(QStringLiteral("testo"), file, 1);
    EXPECT_EQ(platform::RisultatoIOPendente(), platform::IO_OK);
    platform::ImpostaRisultatoIO(platform::IO_LETTURA_OLTRE_FINE);
    AccodaRigaLog(QStringLiteral("testo"), file, 1);
    EXPECT_EQ(platform::LeggiRisultatoIO(), platform::IO_LETTURA_OLTRE_FINE);
  }
  EXPECT_FALSE(QFile::exists(Percorso(QStringLiteral("Manca/Log.dat"))));
}

TEST_F(LogTest, SenzaCartelleImpostateNonScriveNellaCartellaCorrente) {
  const QString corrente = QDir::currentPath();
  // With DirSys empty a bare file name would end up in the current folder. Moving into the test's
  // folder makes such a file visible to the checks below, and keeps it out of the folder the tests
  // were started from.
  QDir::setCurrent(Percorso(QString()));
  DirSys.clear();
  ScriviErroreDebug(QStringLiteral("prima dell'avvio"), 1);
  ScriviListaErrori(QStringLiteral("errore"));
  EXPECT_FALSE(QFile::exists(Percorso(FileErrDebug)));
  EXPECT_FALSE(QFile::exists(Percorso(FileListaErrori)));
  // The current folder belongs to the whole process, so later tests need it back.
  QDir::setCurrent(corrente);
}

TEST_F(LogTest, ScriviErroreDebugConNumeroZeroFinisceConUguale) {
  // Zero stands for "no number": the " = " is still written, with its trailing blank, but no digit
  // follows. Other values, negative ones included, are written after it.
  ScriviErroreDebug(QStringLiteral("Controllo"), 0);
  ScriviErroreDebug(QStringLiteral("Controllo"), -12);
  EXPECT_EQ(Righe(PercorsoFileSys(FileErrDebug)),
            (QStringList{QStringLiteral("05/03/2024 14:07:09 045 - Controllo = "),
                         QStringLiteral("05/03/2024 14:07:09 045 - Controllo = -12")}));
}

TEST_F(LogTest, ScriviDebugMessScriveEMostraErrore) {
  ScriviDebugMess(QStringLiteral("Qualcosa non va"));
  EXPECT_EQ(Righe(PercorsoFileSys(FileDebugMess)),
            QStringList{QStringLiteral("05/03/2024 14:07:09 045 - Qualcosa non va")});
  ASSERT_EQ(porta().messaggi.size(), 1u);
  // The "Errore: " prefix belongs to the message shown to the user; the line in the file has only
  // the text.
  EXPECT_EQ(porta().messaggi[0].testo, QStringLiteral("Errore: Qualcosa non va"));
}

TEST_F(LogTest, LogTempiDebugScriveISecondiDallaRigaPrecedente) {
  LogTempiDebug(QStringLiteral("inizio"));
  // 9.045 seconds plus 2.5 gives the 11 545 of the second stamp. The first line has no line before
  // it to measure from, so its time is zero.
  adesso_ = adesso_.addMSecs(2500);
  LogTempiDebug(QStringLiteral("dopo"));
  QString zero, dueEMezzo;
  // The expected numbers come from the same formatter the log uses, so this test fixes the elapsed
  // seconds and the order of the parts, not the width or the decimal sign.
  FormattaNumero(30, false, zero, 0.0);
  FormattaNumero(30, false, dueEMezzo, 2.5);
  EXPECT_EQ(Righe(PercorsoFileSys(FileErrDebug3)),
            (QStringList{QStringLiteral("05/03/2024 14:07:09 045 - ") + zero + " - inizio",
                         QStringLiteral("05/03/2024 14:07:11 545 - ") + dueEMezzo + " - dopo"}));
}

TEST_F(LogTest, LogErrArchScriveSenzaTimbroNellaCartellaTmp) {
  LogErrArch(QStringLiteral("Clienti: record 12 errato"));
  EXPECT_EQ(PercorsoErrArch(), DirTmp + QStringLiteral("/ErrArch.txt"));
  EXPECT_EQ(Righe(PercorsoErrArch()), QStringList{QStringLiteral("Clienti: record 12 errato")});
  // The same call also leaves one line in the debug log, which is a second file in another folder.
  EXPECT_EQ(Righe(PercorsoFileSys(FileErrDebug3)).size(), 1);
}

TEST_F(LogTest, ScriviListaErroriInReteScriveAncheLaListaCondivisa) {
  ScriviListaErrori(QStringLiteral("Errore: primo"));
  // Outside network mode only the station's own list is written.
  EXPECT_FALSE(platform::EsisteFile(PercorsoListaErroriRete()));
  ModoRete = true;
  NumPostazione = 3;
  NomeUtentePostazione = QStringLiteral("Cassa");
  ScriviListaErrori(QStringLiteral("secondo"));
  EXPECT_EQ(PercorsoListaErrori(), DirSys + QStringLiteral("/ErrorNumGlobal.tmp"));
  EXPECT_EQ(PercorsoListaErroriRete(), DirArchivi + QStringLiteral("/ErrorReteGlobal.tmp"));
  EXPECT_EQ(Righe(PercorsoListaErrori()),
            (QStringList{QStringLiteral("05/03/2024 14:07:09 045 - Errore: primo"),
                         QStringLiteral("05/03/2024 14:07:09 045 - secondo")}));
  // The shared list is filled by several stations, so its line names the writer with number and
  // station name; the local list does not need it. "Errore: primo" is absent because it was
  // written before network mode was on.
  EXPECT_EQ(Righe(PercorsoListaErroriRete()),
            QStringList{QStringLiteral("05/03/2024 14:07:09 045 - secondo >>> [Utente 3 Cassa]")});
}

TEST_F(LogTest, TracciaAvvioRicominciaIlFileEDuraTreMinuti) {
  // A file left by an earlier run: the first traced line of a run must replace it and not append
  // to it.
  QFile vecchio(PercorsoTracciaAvvio());
  ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
  vecchio.write("riga di un avvio precedente\r\n");
  vecchio.close();

  TracciaAvvioAttiva = true;
  TracciaAvvio(QStringLiteral("uno"));
  // The time is counted from the first traced line. At 179 seconds, 14:10:08, the trace still goes
  // on; the next step reaches 180 seconds, where the line is still written and the flag is then
  // cleared.
  adesso_ = adesso_.addSecs(179);
  TracciaAvvio(QStringLiteral("due"));
  EXPECT_TRUE(TracciaAvvioAttiva);
  adesso_ = adesso_.addSecs(1);
  TracciaAvvio(QStringLiteral("tre"));  // written, then the trace stops
  EXPECT_FALSE(TracciaAvvioAttiva);
  // With the flag cleared, the three entry points of the trace must all write nothing.
  TracciaAvvio(QStringLiteral("quattro"));
  TracciaLettura(QStringLiteral("cinque"), false);
  TracciaVuota(QStringLiteral("sei"));
  EXPECT_EQ(Righe(PercorsoTracciaAvvio()),
            (QStringList{QStringLiteral("05/03/2024 14:07:09 045 - uno"),
                         QStringLiteral("05/03/2024 14:10:08 045 - due"),
                         QStringLiteral("05/03/2024 14:10:09 045 - tre")}));
  EXPECT_EQ(PercorsoTracciaAvvio(), DirProgramma + QStringLiteral("/L_Avvio.txt"));
}

// The trace's file stays open from one line to the next: a line is in the file as soon as it is
// traced (a process killed then leaves every line), and a trace file removed by another program
// while the trace runs is made again by the next line, as before.
TEST_F(LogTest, TracciaAvvioLasciaOgniRigaAncheAlProcessoUcciso) {
  TracciaAvvioAttiva = true;
  // Traced before the fork, so that the file is already open and the child goes on with the open
  // file it inherits.
  TracciaAvvio(QStringLiteral("uno"));
  const pid_t figlio = ::fork();
  ASSERT_GE(figlio, 0);
  if (figlio == 0) {
    // A read that succeeded is traced as a plain line, a failed one gets the "Ok3=false" mark. The
    // child then kills itself with SIGKILL, which runs no destructors and flushes no buffers, so
    // only lines already handed to the system can be found by the parent.
    TracciaLettura(QStringLiteral("due"), true);
    TracciaLettura(QStringLiteral("tre"), false);
    ::kill(::getpid(), SIGKILL);
    ::_exit(1);
  }
  int stato = 0;
  ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
  // Makes sure the child died by the signal: an ordinary exit would have given buffers a chance to
  // be flushed and the test would prove nothing.
  ASSERT_TRUE(WIFSIGNALED(stato));
  EXPECT_EQ(Byte(PercorsoTracciaAvvio()),
            "05/03/2024 14:07:09 045 - uno\r\n05/03/2024 14:07:09 045 - due\r\n"
            "05/03/2024 14:07:09 045 - tre <<< Ok3=false <<<\r\n");
  // On Unix a removed file can still be written through an open descriptor, and the lines would
  // vanish with it. The trace has to notice that the name is gone.
  ASSERT_TRUE(QFile::remove(PercorsoTracciaAvvio()));
  TracciaAvvio(QStringLiteral("#quattro"));
  EXPECT_EQ(Byte(PercorsoTracciaAvvio()), "05/03/2024 14:07:09 045 - #quattro\r\n\r\n");
}

// With the system's clock the stamps are the local date and time, as the C library gives them
// for the same moment.
TEST_F(LogTest, OraLogDelSistemaELOraLocale) {
  // An empty function brings back the system clock in place of the fixture's fixed time.
  ImpostaOrologioLog({});
  // One zone with summer time, one without any offset, and one whose offset is not a whole number
  // of hours, where an error in the minutes would show.
  for (const char* zona : {"Europe/Rome", "UTC", "America/St_Johns"}) {
    SCOPED_TRACE(zona);
    const QByteArray prima = qgetenv("TZ");
    // Kept apart from the value because qgetenv gives an empty array both for an unset variable
    // and for an empty one, and the two must be restored differently.
    const bool cera = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", zona);
    ::tzset();
    // Must follow tzset: whatever the log keeps between calls could otherwise still belong to the
    // zone used before.
    AzzeraStatoLog();
    QDateTime ora;
    std::time_t adesso = 0;
    // The same second on both sides (a second's turn between the two readings: again). The
    // seconds come from the precise clock the log reads: std::time may read the kernel's coarse
    // clock, a few milliseconds behind, and so give the previous second just after a turn.
    const auto secondoPreciso = [] {
      timespec t{};
      ::clock_gettime(CLOCK_REALTIME, &t);
      return t.tv_sec;
    };
    for (int prova = 0; prova < 5; ++prova) {
      const std::time_t a = secondoPreciso();
      ora = OraLog();
      adesso = secondoPreciso();
      // If the second is the same before and after OraLog, the log's reading lies in that second
      // too, and comparing whole seconds is fair.
      if (a == adesso) break;
    }
    std::tm locale{};
    ASSERT_NE(::localtime_r(&adesso, &locale), nullptr);
    char atteso[32];
    std::strftime(atteso, sizeof atteso, "%d/%m/%Y %H:%M:%S", &locale);
    EXPECT_EQ(ora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")).toStdString(), atteso);
    // The first 19 characters are date and time; the milliseconds after them cannot be compared,
    // since strftime does not give them.
    EXPECT_EQ(TimbroLog(ora).left(19).toStdString(), atteso);
    if (cera)
      qputenv("TZ", prima);
    else
      qunsetenv("TZ");
    ::tzset();
  }
  // The loop has put the original zone back, so the state of the last trial zone must not reach
  // the following tests.
  AzzeraStatoLog();
}

TEST_F(LogTest, TimbroLogDaGiornoAMillesimi) {
  // Expected texts written by hand: two digits for day, month, hours, minutes and seconds,
  // four for the year, three for the milliseconds.
  struct Caso {
    QDate giorno;
    QTime ora;
    const char* atteso;
  };
  const Caso casi[] = {
      {QDate(2024, 3, 5), QTime(7, 4, 9, 3), "05/03/2024 07:04:09 003"},
      {QDate(1999, 12, 31), QTime(23, 59, 59, 999), "31/12/1999 23:59:59 999"},
      {QDate(2000, 1, 1), QTime(0, 0, 0, 40), "01/01/2000 00:00:00 040"},
      {QDate(812, 6, 10), QTime(12, 30, 0, 500), "10/06/0812 12:30:00 500"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.atteso);
    EXPECT_EQ(TimbroLog(QDateTime(c.giorno, c.ora)).toStdString(), c.atteso);
  }
}

TEST_F(LogTest, TagPostazioneSceglieUtentePostazioneONumero) {
  struct Caso {
    const char* nome;
    bool gestione;
    QString utente;
    bool rete;
    QString utentePostazione;
    QString atteso;
  };
  // The order of choice is: the logged-in user, if user management is on and the name is not
  // blank; then the station name, if in network mode and not blank; then "P." and the station
  // number. A name made of blanks counts as empty: "  " as user gives "Cassa".
  const Caso casi[] = {
      {"utente collegato", true, "Anna", true, "Cassa", "Anna"},
      {"gestione spenta", false, "Anna", true, "Cassa", "Cassa"},
      {"utente vuoto", true, "  ", true, "Cassa", "Cassa"},
      {"fuori rete", true, "", false, "Cassa", "P.4"},
      {"nome postazione vuoto", false, "", true, " ", "P.4"},
  };
  NumPostazione = 4;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    GestioneUtentiAttiva = c.gestione;
    NomeUtenteAttivo = c.utente;
    ModoRete = c.rete;
    NomeUtentePostazione = c.utentePostazione;
    EXPECT_EQ(TagPostazione(), c.atteso);
    EXPECT_EQ(TagUtenteLog(), QStringLiteral(" - [") + c.atteso + QStringLiteral("] "));
  }
}

TEST_F(LogTest, RigaDelBufferSenzaControlliEConBarraFinale) {
  QString buffer;
  // The bar separates lines inside the buffer, so a bar in the text becomes a blank, or one entry
  // would be split in two. Tab, carriage return and line feed are dropped with nothing in their
  // place, which joins "Rossi" and "modificato".
  AccodaRigaBufferLog(buffer, QStringLiteral("Cliente 12|Rossi\tmodificato\r\n"));
  EXPECT_EQ(buffer, Prefisso() + QStringLiteral("Cliente 12 Rossimodificato|"));
  // The tag starts with a blank of its own, which is why two blanks follow the arrow in a log
  // line.
  EXPECT_EQ(DataOraUtenteLog(), QStringLiteral("05/03/2024 14:07:09 -> ") + TagUtenteLog());
}

TEST_F(LogTest, BufferDi3000CaratteriNonVieneScrittoUnaRigaInPiuSi) {
  // Prefix 32, text 4 and closing bar 1 make 37 characters for each line added below.
  const int lunghezzaRiga = int(Prefisso().size() + QStringLiteral("riga").size() + 1);
  // The filler with its bar is exactly 37 characters short of the limit, so the first line fills
  // the buffer to the limit and the second takes it beyond.
  const QString riempimento = QString(LimiteBufferLog - lunghezzaRiga - 1, QLatin1Char('x')) + '|';
  ImpostaBufferLog(LogAnagrafiche, riempimento);
  ScriviLog(LogAnagrafiche, QStringLiteral("riga"), 0);
  EXPECT_EQ(LeggiBufferLog(LogAnagrafiche).size(), LimiteBufferLog);
  EXPECT_FALSE(platform::EsisteFile(PercorsoFileModulo(LogAnagrafiche)));

  // The line that passes the limit is added first and then the whole buffer is written, so it is
  // found in the file and not in the emptied buffer.
  ScriviLog(LogAnagrafiche, QStringLiteral("riga"), 0);
  EXPECT_TRUE(LeggiBufferLog(LogAnagrafiche).isEmpty());
  const QStringList righe = Righe(PercorsoFileModulo(LogAnagrafiche));
  ASSERT_EQ(righe.size(), 3);
  // The closing bar has become the line end in the file.
  EXPECT_EQ(righe[0], riempimento.chopped(1));
  EXPECT_EQ(righe[1], Prefisso() + QStringLiteral("riga"));
  EXPECT_EQ(righe[2], Prefisso() + QStringLiteral("riga"));
  EXPECT_EQ(PercorsoFileModulo(LogAnagrafiche),
            DirArchivi + QStringLiteral("/Quillbright3_Anag.dat"));
}

TEST_F(LogTest, CodiceSopraZeroScriveAncheNelLogGenerale) {
  ScriviLog(LogVendite, QStringLiteral("Fattura 5"), 0);
  EXPECT_TRUE(LeggiBufferLog(LogGenerale).isEmpty());
  // A code above zero sends a second copy to the general log, with the code padded to three digits
  // in front of the text.
  ScriviLog(LogVendite, QStringLiteral("Fattura 6"), 7);
  EXPECT_EQ(LeggiBufferLog(LogGenerale), Prefisso() + QStringLiteral("<007> Fattura 6|"));
  ImpostaBufferLog(LogGenerale, QString());
  // When the general log is itself the chosen type, the same buffer receives both forms: first the
  // plain line, then the one with the code.
  ScriviLog(LogGenerale, QStringLiteral("Chiusura"), 12);
  EXPECT_EQ(LeggiBufferLog(LogGenerale), Prefisso() + QStringLiteral("Chiusura|") + Prefisso() +
                                             QStringLiteral("<012> Chiusura|"));
  ImpostaBufferLog(LogGenerale, QString());
  ScriviLogGenerale(QStringLiteral("Fine uscita"), 999);
  // An empty text adds nothing, even with a code.
  ScriviLogGenerale(QString(), 5);
  EXPECT_EQ(LeggiBufferLog(LogGenerale), Prefisso() + QStringLiteral("<999> Fine uscita|"));
}

TEST_F(LogTest, TipiFuoriIntervalloUsanoIlLogGenerale) {
  ScriviLog(0, QStringLiteral("a"), 0);
  ScriviLog(11, QStringLiteral("b"), 0);
  // Reading and writing with an invalid type must meet in the same buffer: the "c|" is joined to
  // what the two lines above left there.
  ImpostaBufferLog(-3, LeggiBufferLog(-3) + QStringLiteral("c|"));
  EXPECT_EQ(LeggiBufferLog(LogGenerale),
            Prefisso() + QStringLiteral("a|") + Prefisso() + QStringLiteral("b|c|"));
}

TEST_F(LogTest, NomiDeiFileDeiModuli) {
  // Differs on purpose from the 2024 of the test clock, so that the file name tells which of the
  // two years was used.
  AnnoLavoro = 2019;
  const std::pair<int, const char*> attesi[] = {
      {1, "Quillbright3_Anag.dat"},     {2, "Quillbright3_Vend.dat"},
      {3, "Quillbright3_EstC.dat"},     {4, "Quillbright3_PnMg.dat"},
      {5, "Quillbright3_PnCn.dat"},     {6, "Quillbright3_Scad.dat"},
      {7, "Quillbright3_RtzM.dat"},     {8, "Quillbright3_QtAt.dat"},
      {9, "Quillbright3_OpzS2024.dat"}, {10, "Quillbright3_Ecom.dat"},
      {0, "Quillbright3_OpzS2024.dat"}, {42, "Quillbright3_OpzS2024.dat"}};
  for (const auto& [tipo, nome] : attesi) {
    SCOPED_TRACE(tipo);
    EXPECT_EQ(NomeFileModulo(tipo), QString::fromLatin1(nome));
  }
  // The second argument takes the year from AnnoLavoro instead of the clock. Only the general log
  // has a year in its name, so the sales log does not change.
  EXPECT_EQ(NomeFileModulo(LogGenerale, true), QStringLiteral("Quillbright3_OpzS2019.dat"));
  EXPECT_EQ(NomeFileModulo(LogVendite, true), QStringLiteral("Quillbright3_Vend.dat"));
}

TEST_F(LogTest, SalvaTuttiLogScriveOgniBufferESvuota) {
  // Code 0 avoids the extra copy in the general log, so each file must hold exactly one line.
  for (int k = 1; k <= NumeroTipiLog; ++k) ScriviLog(k, QStringLiteral("tipo %1").arg(k), 0);
  SalvaTuttiLog();
  for (int k = 1; k <= NumeroTipiLog; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(LeggiBufferLog(k).isEmpty());
    EXPECT_EQ(Righe(PercorsoFileModulo(k)),
              QStringList{Prefisso() + QStringLiteral("tipo %1").arg(k)});
  }
  // A second flush appends.
  ScriviLog(LogScadenze, QStringLiteral("ancora"), 0);
  SalvaTuttiLog();
  EXPECT_EQ(Righe(PercorsoFileModulo(LogScadenze)).size(), 2);
}

TEST_F(LogTest, BufferNonScrivibileRestaPerIlProssimoSalvataggio) {
  // The folder does not exist yet, so the write fails. The buffer may be emptied only after a
  // successful write, or the line would be lost.
  DirArchivi = Percorso(QStringLiteral("ArchiviNonAncoraCreati"));
  ScriviLog(LogEcom, QStringLiteral("export"), 0);
  platform::ImpostaRisultatoIO(platform::IO_OK);
  SalvaTuttiLog();
  // The failed flush must not show as an I/O error of the caller.
  EXPECT_EQ(platform::RisultatoIOPendente(), platform::IO_OK);
  EXPECT_EQ(LeggiBufferLog(LogEcom), Prefisso() + QStringLiteral("export|"));
  ASSERT_TRUE(QDir().mkpath(DirArchivi));
  SalvaTuttiLog();
  EXPECT_TRUE(LeggiBufferLog(LogEcom).isEmpty());
  EXPECT_EQ(Righe(PercorsoFileModulo(LogEcom)), QStringList{Prefisso() + QStringLiteral("export")});
}

TEST_F(LogTest, ScriviLogSuFileScriveSubitoNelFileDellArchivio) {
  ScriviLogSuFile(LogAnagrafiche, QStringLiteral("Import.log"), QStringLiteral("importato"), 0);
  // The line goes two ways: into the buffer of its type, to be flushed later, and at once into the
  // named file, there without the closing bar.
  EXPECT_EQ(LeggiBufferLog(LogAnagrafiche), Prefisso() + QStringLiteral("importato|"));
  EXPECT_EQ(Righe(PercorsoArchivi(QStringLiteral("Import.log"))),
            QStringList{Prefisso() + QStringLiteral("importato")});
  // A name from stored data cannot climb out of the archives folder.
  ScriviLogSuFile(LogAnagrafiche, QStringLiteral("../../Fuori.log"), QStringLiteral("x"), 0);
  // The folder parts of the name are dropped and the last part is used, so the line is still
  // written, but inside the archives folder.
  EXPECT_FALSE(QFile::exists(Percorso(QStringLiteral("Fuori.log"))));
  EXPECT_TRUE(QFile::exists(DirArchivi + QStringLiteral("/Fuori.log")));
}

}  // namespace
}  // namespace qo
