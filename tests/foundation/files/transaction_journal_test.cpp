// The transaction journal: an act made of every kind of change the checked I/O layer makes (writes
// in place and past the end, appends, cuts, a file emptied, whole saves, a removal, a file moved
// over another) is kept whole when it goes through, and is undone byte for byte with a full disk
// from any of its writes, or after the program is killed before any of its writes and started
// again (a child process killed, the test then recovering as the start does). A recovery killed
// half way is run again. The write locks an act takes are kept until it ends; another station's
// act at work is left alone, and recovered (its locks freed) once its program ends.

#include "foundation/files/transaction_journal.h"

#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "support/child_processes.h"
#include "support/kill_points.h"
#include "support/test_environment.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtEndian>

#include <gtest/gtest.h>

#include <csignal>

namespace qo {
namespace {

using platform::FileDati;

QByteArray Motivo(char c, int n) {
  QByteArray b;
  b.reserve(n);
  for (int i = 0; i < n; ++i) b.append(char(c + i % 23));
  return b;
}

void Scrivi(const QString& percorso, const QByteArray& dati) {
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(dati), dati.size());
}

// The files an act finds in the data folder.
void PreparaFile(const QString& d) {
  Scrivi(d + QStringLiteral("/fisso.dat"), Motivo('a', 4096));
  Scrivi(d + QStringLiteral("/accodato.dat"), Motivo('b', 100));
  Scrivi(d + QStringLiteral("/troncato.dat"), Motivo('c', 1000));
  Scrivi(d + QStringLiteral("/ricreato.dat"), Motivo('d', 500));
  Scrivi(d + QStringLiteral("/salvato.txt"), QByteArray("riga vecchia\r\n"));
  Scrivi(d + QStringLiteral("/rimosso.dat"), Motivo('e', 300));
  Scrivi(d + QStringLiteral("/sostituito.dat"), Motivo('f', 800));
}

// One change of each kind, some on the same file more than once. False when one failed.
bool Modifiche(const QString& d) {
  bool ok = true;
  FileDati f;
  ok = f.Apri(d + QStringLiteral("/fisso.dat"), FileDati::Modo::LetturaScrittura) && ok;
  ok = f.Scrivi(100, QByteArray(200, 'A')) && ok;
  ok = f.Scrivi(4000, QByteArray(300, 'B')) && ok;  // past the end
  ok = f.Scrivi(150, QByteArray(10, 'C')) && ok;    // over bytes already changed
  ok = f.Chiudi() && ok;
  ok = platform::AccodaAFile(d + QStringLiteral("/accodato.dat"), QByteArray(50, 'D')) && ok;
  ok = platform::AccodaAFile(d + QStringLiteral("/nuovo.dat"), QByteArray(70, 'E')) && ok;
  FileDati t;
  ok = t.Apri(d + QStringLiteral("/troncato.dat"), FileDati::Modo::LetturaScrittura) && ok;
  ok = t.Tronca(300) && ok;
  ok = t.Scrivi(250, QByteArray(100, 'F')) && ok;  // over the cut and past it
  ok = t.Chiudi() && ok;
  FileDati c;
  ok = c.Apri(d + QStringLiteral("/ricreato.dat"), FileDati::Modo::Crea) && ok;
  ok = c.Scrivi(0, QByteArray(20, 'G')) && ok;
  ok = c.Chiudi() && ok;
  ok = platform::SalvaFileIntero(d + QStringLiteral("/salvato.txt"), "riga nuova\r\n") && ok;
  ok = platform::SalvaFileIntero(d + QStringLiteral("/creato.txt"), "creato\r\n") && ok;
  ok = platform::RimuoviFile(d + QStringLiteral("/rimosso.dat")) && ok;
  FileDati n;
  ok = n.Apri(d + QStringLiteral("/sostituito.tmp"), FileDati::Modo::Crea) && ok;
  ok = n.Scrivi(0, QByteArray(90, 'H')) && ok;
  ok = n.Chiudi() && ok;
  ok = platform::SostituisciConRinomina(d + QStringLiteral("/sostituito.tmp"),
                                        d + QStringLiteral("/sostituito.dat")) &&
       ok;
  platform::LeggiRisultatoIO();
  return ok;
}

bool ModificheInUnAtto(const QString& d) {
  AttoUnico atto(QStringLiteral("Prova"));
  const bool ok = Modifiche(d);
  return atto.Concludi() && ok;
}

// No second name of a kept file is left in the folder.
QStringList SecondiNomi(const QString& d) {
  return QDir(d).entryList({QStringLiteral("*.qo-atto*")}, QDir::Files | QDir::Hidden);
}

qint64 DimensioneGiornale(int postazione) {
  return QFileInfo(FileAttoPostazione(postazione)).size();
}

class GiornaleAttiTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirDati + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    ModoRete = false;
    NumPostazione = 1;
    PreparaFile(DirArchivi);
    prima_ = test::FotografaCartella(DirArchivi);
    // The whole act without a journal: what every change leaves.
    {
      test::ContatoreScritture contatore;
      ASSERT_TRUE(Modifiche(DirArchivi));
    }
    dopo_ = test::FotografaCartella(DirArchivi);
    ASSERT_NE(prima_, dopo_);
    test::RipristinaCartella(DirArchivi, prima_);
    ASSERT_EQ(test::DifferenzeFotografie(prima_, test::FotografaCartella(DirArchivi)).toStdString(), "");
    // The writes of the act with its journal.
    {
      test::ContatoreScritture contatore;
      ASSERT_TRUE(ModificheInUnAtto(DirArchivi));
      scritture_ = contatore.Numero();
    }
    EXPECT_EQ(test::DifferenzeFotografie(dopo_, test::FotografaCartella(DirArchivi)).toStdString(), "");
    test::RipristinaCartella(DirArchivi, prima_);
  }

  void TearDown() override {
    figli_.TerminaTutti();
    AmbienteTest::TearDown();
  }

  QProcess& Figlio(const char* ruolo, int uccidi, int postazione = 1) {
    return figli_.Avvia(QStringLiteral("GiornaleAttiFiglio.DISABLED_Esegui"),
                        {{QStringLiteral("QO_GA_ARCHIVI"), DirArchivi},
                         {QStringLiteral("QO_GA_RUOLO"), QString::fromLatin1(ruolo)},
                         {QStringLiteral("QO_GA_UCCIDI"), QString::number(uccidi)},
                         {QStringLiteral("QO_GA_POSTAZIONE"), QString::number(postazione)}});
  }

  // Runs a child to its end; true when it was killed.
  bool Esegui(const char* ruolo, int uccidi) {
    QProcess& p = Figlio(ruolo, uccidi);
    EXPECT_TRUE(p.waitForFinished(60000));
    const bool ucciso = p.exitStatus() == QProcess::CrashExit;
    if (!ucciso) EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    return ucciso;
  }

  test::Fotografia prima_, dopo_;
  int scritture_ = 0;
  test::ProcessiFigli figli_;
};

// The child: the act (or a recovery) in the data folder given, killed before its n-th write.
class GiornaleAttiFiglio : public test::AmbienteTest {};

TEST_F(GiornaleAttiFiglio, DISABLED_Esegui) {
  porta().messaggi.clear();  // the scripted port, so that no message waits on a window
  DirArchivi = qEnvironmentVariable("QO_GA_ARCHIVI");
  ASSERT_FALSE(DirArchivi.isEmpty());
  NumPostazione = qEnvironmentVariableIntValue("QO_GA_POSTAZIONE");
  ModoRete = NumPostazione > 1;
  NumPostazioni = 5;
  ScalaAttesaTentativi = 0.01;
  const QString ruolo = qEnvironmentVariable("QO_GA_RUOLO");
  if (const int n = qEnvironmentVariableIntValue("QO_GA_UCCIDI"); n > 0)
    test::UccidiAllaScrittura(n);
  if (ruolo == QLatin1String("atto")) {
    EXPECT_TRUE(ModificheInUnAtto(DirArchivi));
  } else if (ruolo == QLatin1String("recupero")) {
    RecuperaAttiInterrotti(false);
  } else if (ruolo == QLatin1String("attesa")) {
    // An act at work that holds a write lock, until the test ends the program.
    AttoUnico atto(QStringLiteral("In corso"));
    ASSERT_EQ(BloccaFileMultiUt(104, false), 0);
    ASSERT_TRUE(GestBloccoNominato(QStringLiteral("RecProva"), 1));
    Modifiche(DirArchivi);
    Scrivi(DirArchivi + QStringLiteral("/pronto.txt"), "1");
    QThread::sleep(120);
  }
}

TEST_F(GiornaleAttiTest, AnActThatGoesThroughKeepsEveryChangeAndLeavesNothingBehind) {
  ASSERT_TRUE(ModificheInUnAtto(DirArchivi));
  EXPECT_EQ(test::DifferenzeFotografie(dopo_, test::FotografaCartella(DirArchivi)).toStdString(), "");
  EXPECT_EQ(DimensioneGiornale(1), 0);
  EXPECT_EQ(SecondiNomi(DirArchivi).join(u' ').toStdString(), "");
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(GiornaleAttiTest, AFullDiskFromEachWriteUndoesTheActByteForByte) {
  int annullati = 0, rimandati = 0;
  for (int k = 1; k <= scritture_ + 1; ++k) {
    SCOPED_TRACE(k);
    test::RipristinaCartella(DirArchivi, prima_);
    porta().messaggi.clear();
    UltimoErrore.clear();  // the same error is shown again, however soon
    bool tenuto = false;
    int rifiutate = 0;
    {
      test::DiscoPienoDallaScrittura disco(k);
      tenuto = ModificheInUnAtto(DirArchivi);
      rifiutate = disco.Rifiutate();
    }
    const test::Fotografia ora = test::FotografaCartella(DirArchivi);
    if (tenuto) {
      // Nothing refused, or only the closing record (the act was whole: it is kept by emptying
      // its journal).
      EXPECT_EQ(test::DifferenzeFotografie(dopo_, ora).toStdString(), "");
      EXPECT_EQ(DimensioneGiornale(1), 0);
      EXPECT_EQ(SecondiNomi(DirArchivi).join(u' ').toStdString(), "");
      EXPECT_TRUE(porta().messaggi.empty());
      continue;
    }
    ++annullati;
    EXPECT_GT(rifiutate, 0);
    // The person is told once, with the reason.
    ASSERT_EQ(porta().messaggi.size(), 1u);
    const QString detto = porta().messaggi.front().testo;
    EXPECT_TRUE(detto.contains(QStringLiteral("il disco è pieno"))) << detto.toStdString();
    if (DimensioneGiornale(1) > 0) {
      // A file the act had cut cannot grow back on the full disk: the undo waits for room,
      // its journal and the locks it records kept; the next act or start completes it.
      EXPECT_TRUE(detto.contains(QStringLiteral("ritentato"))) << detto.toStdString();
      ++rimandati;
      RecuperaAttiInterrotti(false);
    } else {
      EXPECT_TRUE(detto.contains(QStringLiteral("com'erano prima"))) << detto.toStdString();
    }
    EXPECT_EQ(test::DifferenzeFotografie(prima_, test::FotografaCartella(DirArchivi)).toStdString(),
              "");
    EXPECT_EQ(DimensioneGiornale(1), 0);
    EXPECT_EQ(SecondiNomi(DirArchivi).join(u' ').toStdString(), "");
  }
  EXPECT_GT(annullati, scritture_ / 2);
  EXPECT_GT(rimandati, 0);
  porta().messaggi.clear();
}

TEST_F(GiornaleAttiTest, KilledBeforeEachWriteTheNextStartLeavesTheFilesBeforeOrAfter) {
  int primaVisti = 0, dopoVisti = 0;
  for (int k = 1; k <= scritture_ + 1; ++k) {
    SCOPED_TRACE(k);
    test::RipristinaCartella(DirArchivi, prima_);
    const bool ucciso = Esegui("atto", k);
    EXPECT_EQ(ucciso, k <= scritture_);
    RecuperaAttiInterrotti(false);
    const test::Fotografia ora = test::FotografaCartella(DirArchivi);
    if (ora == prima_) {
      ++primaVisti;
    } else {
      EXPECT_EQ(test::DifferenzeFotografie(dopo_, ora).toStdString(), "");
      ++dopoVisti;
    }
    EXPECT_EQ(DimensioneGiornale(1), 0);
    EXPECT_EQ(SecondiNomi(DirArchivi).join(u' ').toStdString(), "");
  }
  // Killed before its closing record the act is undone; after it, kept.
  EXPECT_GT(primaVisti, scritture_ / 2);
  EXPECT_GE(dopoVisti, 1);
}

TEST_F(GiornaleAttiTest, ARecoveryKilledHalfWayIsRunAgainToTheSameEnd) {
  // The act killed at its last write that still leaves it to undo: every change is made and
  // every one must be taken back. Found from the end: the folder as the kill left it (second
  // names included) and the journal are kept, then recovered.
  const QString giornale = FileAttoPostazione(1);
  test::Fotografia interrotto;
  QByteArray datiGiornale;
  int scrittureRecupero = 0;
  for (int k = scritture_; k > 0 && scrittureRecupero == 0; --k) {
    test::RipristinaCartella(DirArchivi, prima_);
    ASSERT_TRUE(Esegui("atto", k));
    interrotto = test::FotografaCartella(DirArchivi);
    QFile g(giornale);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    datiGiornale = g.readAll();
    g.close();
    test::ContatoreScritture contatore;
    RecuperaAttiInterrotti(false);
    if (test::FotografaCartella(DirArchivi) == prima_) scrittureRecupero = contatore.Numero();
  }
  ASSERT_GT(scrittureRecupero, 10);
  for (int j = 1; j <= scrittureRecupero; ++j) {
    SCOPED_TRACE(j);
    // The interrupted act as it was, then a recovery killed at its j-th write, then another.
    test::RipristinaCartella(DirArchivi, interrotto);
    Scrivi(giornale, datiGiornale);
    EXPECT_TRUE(Esegui("recupero", j));
    RecuperaAttiInterrotti(false);
    EXPECT_EQ(test::DifferenzeFotografie(prima_, test::FotografaCartella(DirArchivi)).toStdString(),
              "");
    EXPECT_EQ(DimensioneGiornale(1), 0);
  }
}

TEST_F(GiornaleAttiTest, ActsInsideAnActJoinItAndTheOutermostDecides) {
  {
    AttoUnico esterno(QStringLiteral("Esterno"));
    {
      AttoUnico interno(QStringLiteral("Interno"));
      ASSERT_TRUE(platform::AccodaAFile(DirArchivi + QStringLiteral("/accodato.dat"), "xyz"));
      EXPECT_TRUE(interno.Concludi());
    }
    EXPECT_TRUE(AttoAperto());
    AttoUnico interno(QStringLiteral("Interno 2"));
    interno.Annulla();  // an inner step gives up: the whole act goes
    EXPECT_TRUE(esterno.Fallito());
    EXPECT_FALSE(esterno.Concludi());
  }
  EXPECT_FALSE(AttoAperto());
  EXPECT_EQ(test::DifferenzeFotografie(prima_, test::FotografaCartella(DirArchivi)).toStdString(), "");
  porta().messaggi.clear();
  // An act left without its conclusion (an early return) is undone, without a word.
  {
    AttoUnico atto(QStringLiteral("Lasciato"));
    ASSERT_TRUE(Modifiche(DirArchivi));
  }
  EXPECT_EQ(test::DifferenzeFotografie(prima_, test::FotografaCartella(DirArchivi)).toStdString(), "");
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(GiornaleAttiTest, AfterAFailedChangeTheActRefusesEveryOther) {
  AttoUnico atto(QStringLiteral("Prova"));
  {
    test::DiscoPienoDallaScrittura disco(1);
    EXPECT_FALSE(platform::AccodaAFile(DirArchivi + QStringLiteral("/accodato.dat"), "x"));
  }
  EXPECT_TRUE(AttoFallito());
  EXPECT_EQ(MotivoAttoFallito(), QStringLiteral("il disco è pieno"));
  // The disk has room again, but the act would be undone anyway.
  FileDati f;
  ASSERT_TRUE(f.Apri(DirArchivi + QStringLiteral("/fisso.dat"), FileDati::Modo::LetturaScrittura));
  EXPECT_FALSE(f.Scrivi(0, "zz"));
  f.Chiudi();
  platform::LeggiRisultatoIO();
  EXPECT_FALSE(atto.Concludi());
  EXPECT_EQ(test::DifferenzeFotografie(prima_, test::FotografaCartella(DirArchivi)).toStdString(), "");
  EXPECT_EQ(MotivoUltimoAtto(), QStringLiteral("il disco è pieno"));
  porta().messaggi.clear();
}

// A station of a multi-user installation.
class GiornaleAttiReteTest : public GiornaleAttiTest {
 protected:
  void SetUp() override {
    GiornaleAttiTest::SetUp();
    ModoRete = true;
    NumPostazione = 2;
    NumPostazioni = 5;
    NumTentativiRete = 3;
    ScalaAttesaTentativi = 0.01;
    ASSERT_TRUE(CreaRecMultiUt(1));
  }

  // Whether the named lock is held, as the lock file says.
  static bool NomeTenuto(const QString& nome) {
    QString percorso;
    NomeFileInfoMuCf(percorso);
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray dati = f.readAll();
    for (qsizetype i = 0; i + LunghezzaRecInfoMuCf <= dati.size(); i += LunghezzaRecInfoMuCf) {
      const RecBloccoNominato r = DecodificaRecBloccoNominato(dati.mid(i, LunghezzaRecInfoMuCf));
      if (r.nome == nome.toLatin1()) return r.occupato;
    }
    return false;
  }

  qint32 Slot(int n) const {
    QFile f(PercorsoArchivi(NomeInfoMu));
    if (!f.open(QIODevice::ReadOnly)) return -999;
    const QByteArray b = f.readAll();
    return b.size() >= (n + 1) * 4 ? qFromLittleEndian<qint32>(b.constData() + n * 4) : -999;
  }
};

TEST_F(GiornaleAttiReteTest, TheWriteLocksOfAnActAreKeptUntilItEnds) {
  {
    AttoUnico atto(QStringLiteral("Prova"));
    ASSERT_EQ(BloccaFileMultiUt(103, false), 0);
    ASSERT_TRUE(GestBloccoNominato(QStringLiteral("RecProva"), 1));
    ASSERT_TRUE(Modifiche(DirArchivi));
    // Freed by their holder, kept by the act: no other station may change what it may undo.
    EXPECT_EQ(SbloccaFileMultiUt(103, true, false), 0);
    EXPECT_TRUE(GestBloccoNominato(QStringLiteral("RecProva"), 0));
    EXPECT_EQ(Slot(103), ValoreBloccoScrittura);
    EXPECT_TRUE(NomeTenuto(QStringLiteral("RecProva")));
    // Taken again by the act: at once.
    EXPECT_EQ(BloccaFileMultiUt(103, false), 0);
    EXPECT_TRUE(GestBloccoNominato(QStringLiteral("RecProva"), 1));
    EXPECT_EQ(SbloccaFileMultiUt(103, true, false), 0);
    EXPECT_TRUE(GestBloccoNominato(QStringLiteral("RecProva"), 0));
    EXPECT_TRUE(atto.Concludi());
  }
  EXPECT_EQ(Slot(103), 0);
  EXPECT_FALSE(NomeTenuto(QStringLiteral("RecProva")));
}

TEST_F(GiornaleAttiReteTest, AnotherStationsActAtWorkIsLeftAloneAndRecoveredOnceItsProgramEnds) {
  QProcess& figlio = Figlio("attesa", 0, 3);
  const QString pronto = DirArchivi + QStringLiteral("/pronto.txt");
  QDeadlineTimer limite(60000);
  while (!QFileInfo::exists(pronto) && !limite.hasExpired() &&
         figlio.state() != QProcess::NotRunning)
    QThread::msleep(20);
  ASSERT_TRUE(QFileInfo::exists(pronto)) << figlio.readAll().toStdString();
  QFile::remove(pronto);
  const test::Fotografia inCorso = test::FotografaCartella(DirArchivi);
  EXPECT_EQ(Slot(104), ValoreBloccoScrittura);
  EXPECT_TRUE(NomeTenuto(QStringLiteral("RecProva")));
  // Station 2 starts while station 3 is at work: its act is not touched, nor its locks.
  EXPECT_EQ(RecuperaAttiInterrotti(false), 0);
  EXPECT_EQ(test::DifferenzeFotografie(inCorso, test::FotografaCartella(DirArchivi)).toStdString(), "");
  EXPECT_GT(DimensioneGiornale(3), 0);
  // A posting of station 2 opens an act: the same.
  {
    AttoUnico atto(QStringLiteral("Altra"));
    EXPECT_TRUE(atto.Concludi());
  }
  EXPECT_EQ(test::DifferenzeFotografie(inCorso, test::FotografaCartella(DirArchivi)).toStdString(), "");
  // Station 3's program ends in the middle of its act.
  figlio.kill();
  figlio.waitForFinished(10000);
  EXPECT_EQ(RecuperaAttiInterrotti(false), 1);
  EXPECT_EQ(test::DifferenzeFotografie(prima_, test::FotografaCartella(DirArchivi)).toStdString(), "");
  EXPECT_EQ(DimensioneGiornale(3), 0);
  EXPECT_EQ(Slot(104), 0);
  EXPECT_FALSE(NomeTenuto(QStringLiteral("RecProva")));
}

}  // namespace
}  // namespace qo
