// Structure changes of a program killed on the way: at every step of the swap of the two files
// (and of the undoing of a swap that failed, and of the finishing of one at the next load) and
// at random points of changes of 20,000 records. Afterwards the archive loads as the old
// structure with the old records or as the new with the new, never one with the other, and no
// file of the change is left but the copies. The test binary starts copies of itself running
// the disabled test CambioStrutturaFiglio.DISABLED_Esegui, with its part in the environment;
// every wait is bounded and the random kill points come from a fixed seed.

#include "archive_fixture.h"
#include "registry/archive/structure_swap.h"
#include "registry/structure/structure_change.h"
#include "support/child_processes.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <random>

namespace qo {
namespace {

using test::Prova;
using test::RecordProva;

const QString CampoProvaCodice = QStringLiteral("CODICE");
const QString CampoProvaNome = QStringLiteral("Ragione Sociale");
const QString CampoProvaNuovo = QStringLiteral("Nuovo");

// A round of changes that ends where it began: a field added in front (the records grow to the
// next size class), moved to the end and back, and deleted.
struct Cambio {
  int operazione, p, q;
};
constexpr Cambio Giro[] = {
    {AggiungiCampo, 1, 12},
    {SpostaCampo, 1, 3},
    {SpostaCampo, 3, 1},
    {EliminaCampo, 1, 0},
};
constexpr int CambiGiro = int(std::size(Giro));

// The field names after k changes of the round.
QStringList NomiDopo(int k) {
  switch (k % CambiGiro) {
    case 1:
    case 3:
      return {CampoProvaNuovo, CampoProvaCodice, CampoProvaNome};
    case 2:
      return {CampoProvaCodice, CampoProvaNome, CampoProvaNuovo};
    default:
      return {CampoProvaCodice, CampoProvaNome};
  }
}

// Record i: code 1000 + i, its values in their own fields (what a field added holds: nothing).
QString ValoreAtteso(const QString& campo, int i) {
  if (campo == CampoProvaCodice) return QStringLiteral("C%1").arg(i);
  if (campo == CampoProvaNome) return QStringLiteral("Nome %1").arg(i);
  return QString();
}

std::vector<RecordProva> Record(int quanti) {
  std::vector<RecordProva> r;
  r.reserve(std::size_t(quanti));
  for (int i = 1; i <= quanti; ++i)
    r.push_back(
        {1000 + i, 'R', ValoreAtteso(CampoProvaCodice, i), ValoreAtteso(CampoProvaNome, i)});
  return r;
}

QString Giornale() {
  return DirArchivi + QStringLiteral("/giornale_struttura.txt");
}

int CambiFatti() {
  QFile f(Giornale());
  if (!f.open(QIODevice::ReadOnly)) return 0;
  return int(f.readAll().count('\n'));
}

void Annota() {
  QFile f(Giornale());
  if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write("1\n");
}

// --- The child program.
int PassoUccisione = 0;  // the step at which the program is killed
int PassoGuasto = 0;     // the step after which the new record file vanishes

void AlPasso(int passo) {
  if (passo == PassoGuasto) QFile::remove(FileScambioArchivio(Prova).recordNuovo);
  if (passo == PassoUccisione) ::raise(SIGKILL);
}

class CambioStrutturaFiglio : public test::ArchivioTest {};

TEST_F(CambioStrutturaFiglio, DISABLED_Esegui) {
  DirArchivi = qEnvironmentVariable("QO_SC_ARCHIVI");
  ASSERT_FALSE(DirArchivi.isEmpty());
  const QString ruolo = qEnvironmentVariable("QO_SC_RUOLO");
  PassoUccisione = qEnvironmentVariableIntValue("QO_SC_UCCIDI");
  PassoGuasto = qEnvironmentVariableIntValue("QO_SC_GUASTO");
  PassoScambioStruttura = AlPasso;
  porta().messaggi.clear();  // the scripted port, so that no message waits on a window
  test::ContestoProva a;
  ASSERT_TRUE(CaricaArchivio(a.p, Prova, false, true));
  a->NOME_ARCH7 = Prova;
  if (ruolo == QLatin1String("carica")) return;  // the load finishes a swap left half done
  if (ruolo == QLatin1String("cambia") || ruolo == QLatin1String("sposta")) {
    // One change: the first of the round, or the two fields swapped.
    const bool fatto = ruolo == QLatin1String("sposta")
                           ? AggiornaStrutturaArchivio(a.p, SpostaCampo, 1, 2, QString())
                           : AggiornaStrutturaArchivio(a.p, Giro[0].operazione, Giro[0].p,
                                                       Giro[0].q, CampoProvaNuovo);
    EXPECT_EQ(fatto, PassoGuasto == 0);
    return;
  }
  ASSERT_EQ(ruolo, QLatin1String("ciclo"));
  // Changes one after the other until it is killed, each written down once done.
  for (int k = CambiFatti(), n = 0; n < 10000; ++k, ++n) {
    const Cambio& c = Giro[k % CambiGiro];
    ASSERT_TRUE(AggiornaStrutturaArchivio(a.p, c.operazione, c.p, c.q, CampoProvaNuovo)) << k;
    Annota();
  }
}

class StrutturaInterrottaTest : public test::ArchivioTest {
 protected:
  void TearDown() override {
    figli_.TerminaTutti();
    ArchivioTest::TearDown();
  }

  // Runs a child to its end or its kill; true when it was killed.
  bool Esegui(const char* ruolo, int uccidi, int guasto = 0) {
    QProcess& figlio = Avvia(ruolo, uccidi, guasto);
    EXPECT_TRUE(figlio.waitForFinished(60000));
    const QByteArray uscita = figlio.readAll();
    const bool ucciso = figlio.exitStatus() == QProcess::CrashExit;
    if (ucciso)
      EXPECT_EQ(figlio.exitCode(), SIGKILL) << uscita.toStdString();
    else
      EXPECT_EQ(figlio.exitCode(), 0) << uscita.toStdString();
    return ucciso;
  }

  QProcess& Avvia(const char* ruolo, int uccidi = 0, int guasto = 0) {
    return figli_.Avvia(QStringLiteral("CambioStrutturaFiglio.DISABLED_Esegui"),
                        {{QStringLiteral("QO_SC_ARCHIVI"), DirArchivi},
                         {QStringLiteral("QO_SC_RUOLO"), QString::fromLatin1(ruolo)},
                         {QStringLiteral("QO_SC_UCCIDI"), QString::number(uccidi)},
                         {QStringLiteral("QO_SC_GUASTO"), QString::number(guasto)}});
  }

  // Loads the archive as the program does and checks it: every record whole with its values in
  // their own fields. The field names, or an empty list (with the failure) when it is mixed.
  QStringList NomiLetti(int record) {
    test::ContestoProva a;
    if (!CaricaArchivio(a.p, Prova, false, true)) {
      ADD_FAILURE() << "l'archivio non si carica: "
                    << porta().testiMostrati().join('\n').toStdString();
      return {};
    }
    QStringList nomi;
    for (int k = 1; k <= a->Arita; ++k) nomi << a->DatiCampi[std::size_t(k)].NomeCampo.trimmed();
    int letti = 0;
    for (const ELEM* e = a->PE; e != nullptr; e = e->Psucc, ++letti) {
      const int i = e->CodiceInt - 1000;
      for (int k = 1; k <= a->Arita; ++k) {
        const QString valore = LeggiCampoElementoPulito(a.p, e, k);
        if (valore != ValoreAtteso(nomi[k - 1], i)) {
          ADD_FAILURE() << "record " << i << ": il campo " << nomi[k - 1].toStdString()
                        << " vale \"" << valore.toStdString() << "\"";
          return {};
        }
      }
    }
    EXPECT_EQ(letti, record);
    // Nothing of the change is left but the copies.
    const FileScambioStruttura f = FileScambioArchivio(Prova);
    for (const QString& resto : {f.marca, f.recordNuovo, f.strutturaNuova})
      EXPECT_FALSE(QFileInfo::exists(resto)) << resto.toStdString();
    return nomi;
  }

  test::ProcessiFigli figli_;
};

// Killed after each step of the swap, for a field added (the records grow to the next size
// class) and for two fields swapped (records of the same size, each value in another place):
// before the mark the archive is the old one; from the mark on, the next load completes the
// swap. The copies hold the old files once they are made.
TEST_F(StrutturaInterrottaTest, KilledAtEachStepOfTheSwapLoadsOldOrNewNeverMixed) {
  CreaArchivioProva(Prova, Record(5));
  const QByteArray strutturaPrima = Leggi(Prova + QStringLiteral(".A1K"));
  const QByteArray recordPrima = Leggi(Prova + QStringLiteral(".A1R"));
  for (const char* cambio : {"cambia", "sposta"})
    for (int passo = PassoRecordNuovoScritto; passo <= PassoMarcaTolta; ++passo) {
      SCOPED_TRACE(testing::Message() << cambio << ", ucciso al passo " << passo);
      Scrivi(Prova + QStringLiteral(".A1K"), strutturaPrima);
      Scrivi(Prova + QStringLiteral(".A1R"), recordPrima);
      ASSERT_TRUE(Esegui(cambio, passo));
      NuoviMessaggi();
      const bool nuova = passo >= PassoMarcaScritta;
      const QStringList nomiNuovi = cambio == std::string_view("sposta")
                                        ? QStringList{CampoProvaNome, CampoProvaCodice}
                                        : NomiDopo(1);
      EXPECT_EQ(NomiLetti(5), nuova ? nomiNuovi : NomiDopo(0));
      // A swap finished at the load is told; a change that never began its swap is not.
      const bool ripresa = passo >= PassoMarcaScritta && passo < PassoMarcaTolta;
      EXPECT_EQ(porta().testiMostrati(),
                ripresa ? QStringList{QStringLiteral("Attenzione: La modifica della struttura "
                                                     "dell'archivio PROVA, interrotta, e' stata "
                                                     "completata")}
                        : QStringList())
          << porta().testiMostrati().join('\n').toStdString();
      if (passo >= PassoCopieFatte) {
        EXPECT_EQ(Leggi(Prova + QStringLiteral(".SsK")), strutturaPrima);
        EXPECT_EQ(Leggi(Prova + QStringLiteral(".SsR")), recordPrima);
      }
    }
}

// The record file cannot be put in place after the structure was: the program that made the
// change puts the old structure back. Killed at each step of that, or left to it, the archive
// loads as the old one.
TEST_F(StrutturaInterrottaTest, AFailedSwapIsUndoneEvenWhenKilledWhileUndoing) {
  CreaArchivioProva(Prova, Record(5));
  const QByteArray strutturaPrima = Leggi(Prova + QStringLiteral(".A1K"));
  const QByteArray recordPrima = Leggi(Prova + QStringLiteral(".A1R"));
  for (const int passo :
       {int(PassoMarcaIndietro), int(PassoStrutturaRipristinata), int(PassoNuoviTolti), 0}) {
    SCOPED_TRACE(testing::Message() << "ucciso al passo " << passo);
    Scrivi(Prova + QStringLiteral(".A1K"), strutturaPrima);
    Scrivi(Prova + QStringLiteral(".A1R"), recordPrima);
    ASSERT_EQ(Esegui("cambia", passo, PassoStrutturaSostituita), passo != 0);
    NuoviMessaggi();
    EXPECT_EQ(NomiLetti(5), NomiDopo(0));
    EXPECT_EQ(Leggi(Prova + QStringLiteral(".A1K")), strutturaPrima);
    EXPECT_EQ(Leggi(Prova + QStringLiteral(".A1R")), recordPrima);
  }
}

// Killed between the two renames, then killed again at each step of the load that finishes the
// swap: the next load still finishes it.
TEST_F(StrutturaInterrottaTest, AKillWhileTheLoadFinishesTheSwapIsFinishedByTheNextLoad) {
  CreaArchivioProva(Prova, Record(5));
  const QByteArray strutturaPrima = Leggi(Prova + QStringLiteral(".A1K"));
  const QByteArray recordPrima = Leggi(Prova + QStringLiteral(".A1R"));
  struct Caso {
    const char* nome;
    int guasto;      // 0: the change is killed between its renames
    int primo;       // where the change is killed
    int secondo;     // where the load that finishes it is killed
    int cambiFatti;  // the archive as it loads then
  };
  const Caso casi[] = {
      {"avanti, mark read", 0, PassoStrutturaSostituita, PassoMarcaLetta, 1},
      {"avanti, structure", 0, PassoStrutturaSostituita, PassoRipresaStruttura, 1},
      {"avanti, records", 0, PassoStrutturaSostituita, PassoRipresaRecord, 1},
      {"indietro, mark read", PassoStrutturaSostituita, PassoMarcaIndietro, PassoMarcaLetta, 0},
      {"indietro, structure", PassoStrutturaSostituita, PassoMarcaIndietro,
       PassoStrutturaRipristinata, 0},
      {"indietro, new files", PassoStrutturaSostituita, PassoMarcaIndietro, PassoNuoviTolti, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Scrivi(Prova + QStringLiteral(".A1K"), strutturaPrima);
    Scrivi(Prova + QStringLiteral(".A1R"), recordPrima);
    ASSERT_TRUE(Esegui("cambia", c.primo, c.guasto));
    ASSERT_TRUE(QFileInfo::exists(FileScambioArchivio(Prova).marca));
    ASSERT_TRUE(Esegui("carica", c.secondo));
    EXPECT_EQ(NomiLetti(5), NomiDopo(c.cambiFatti));
  }
}

// A change that finds a swap left half done by another program finishes that one and stops:
// the structure it started from is no longer the one on disk.
TEST_F(StrutturaInterrottaTest, AChangeFindingASwapLeftHalfDoneFinishesItAndStops) {
  CreaArchivioProva(Prova, Record(5));
  test::ContestoProva a;
  ASSERT_TRUE(CaricaArchivio(a.p, Prova, false, true));
  a->NOME_ARCH7 = Prova;
  ASSERT_TRUE(Esegui("cambia", PassoStrutturaSostituita));
  NuoviMessaggi();
  EXPECT_FALSE(AggiornaStrutturaArchivio(a.p, SpostaCampo, 1, 2, QString()));
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_TRUE(porta().testiMostrati()[0].contains(
      QStringLiteral("una modifica precedente interrotta e' stata appena sistemata")));
  NuoviMessaggi();
  EXPECT_EQ(NomiLetti(5), NomiDopo(1));
}

// A program killed at random points of changes of 20,000 records, round after round: each
// time the archive loads whole, as the last change written down left it or as the one in
// progress would have.
TEST_F(StrutturaInterrottaTest, KilledAtRandomPointsOfLargeChangesNeverMixes) {
  constexpr int Quanti = 20000;
  CreaArchivioProva(Prova, Record(Quanti));
  std::mt19937 caso(20260126);
  std::uniform_int_distribution<int> attesa(0, 400);
  for (int giro = 0; giro < 16; ++giro) {
    SCOPED_TRACE(giro);
    const int prima = CambiFatti();
    QProcess& figlio = Avvia("ciclo");
    // The kill falls while the program changes the structure: after its first change of the
    // round.
    QDeadlineTimer limite(60000);
    while (CambiFatti() == prima && !limite.hasExpired() && figlio.state() != QProcess::NotRunning)
      QThread::msleep(2);
    ASSERT_GT(CambiFatti(), prima) << figlio.readAll().toStdString();
    QThread::msleep(static_cast<unsigned long>(attesa(caso)));
    figlio.kill();
    ASSERT_TRUE(figlio.waitForFinished(10000));
    const int fatti = CambiFatti();
    NuoviMessaggi();
    const QStringList nomi = NomiLetti(Quanti);
    ASSERT_FALSE(nomi.isEmpty());
    if (nomi == NomiDopo(fatti + 1)) {
      // The change ended (or was completed by the load) but the kill came before the child
      // wrote it down: the journal takes it, so that the next round starts from it.
      Annota();
    } else {
      ASSERT_EQ(nomi, NomiDopo(fatti));
    }
  }
  EXPECT_GE(CambiFatti(), 16);
}

}  // namespace
}  // namespace qo
