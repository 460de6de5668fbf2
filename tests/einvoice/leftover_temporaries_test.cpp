// The temporary files that a save cut by a crash leaves in the e-invoice folders (a hidden name
// ending in ".qo-parziale", written before the rename of a whole-file save): removed when no
// running save can own them. Names of other kinds, other folders and the temporary of a save
// still running in another process stay. The test binary starts a copy of itself running
// SalvataggioFEInCorso.DISABLED_Esegui as the other process, held between the write of its
// temporary and its rename.

#include "einvoice/writer/fatturapa_writer.h"
#include "platform/file_io.h"
#include "support/child_processes.h"
#include "support/test_environment.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

namespace qo {
namespace {

const QString NomeFattura = QStringLiteral("IT01234567890_0A1B2.xml");

// The number of a process that has ended (the system does not give it again at once).
qint64 ProcessoFinito() {
  QProcess p;
  p.start(QStringLiteral("true"), {});
  if (!p.waitForStarted(10000)) return 0;
  const qint64 pid = p.processId();
  p.waitForFinished(10000);
  return pid;
}

// The temporary name of the whole-file save: ".<name>.<pid>.<n>.qo-parziale".
QString NomeParziale(const QString& nome, qint64 pid) {
  return QLatin1Char('.') + nome + QLatin1Char('.') + QString::number(pid) + QStringLiteral(".7") +
         platform::SuffissoCopiaParziale;
}

bool CreaFile(const QString& percorso, const QDateTime& scritto) {
  QFile f(percorso);
  if (!f.open(QIODevice::WriteOnly) || f.write("<Fattura") != 8) return false;
  f.close();
  return f.open(QIODevice::ReadWrite) && f.setFileTime(scritto, QFileDevice::FileModificationTime);
}

class ParzialiFE : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    fe_ = Percorso(QStringLiteral("Dati/FattureElettroniche"));
    for (const char* c : {"Anno_2025/Annullate", "Anno_2025/Altro", "Archivio Storico"})
      ASSERT_TRUE(QDir().mkpath(fe_ + u'/' + QString::fromLatin1(c)));
  }
  void TearDown() override {
    platform::ImpostaPuntoDiScrittura({});
    figli_.TerminaTutti();
    AmbienteTest::TearDown();
  }

  QString fe_;
  test::ProcessiFigli figli_;
};

// Which temporaries go, with the program as the only workstation and on a folder shared with
// others: an hour after its last write a temporary is abandoned (a save renames it within
// seconds); a younger one goes only where no other workstation writes, once the process its
// name holds has ended. Only hidden files with exactly the suffix, only in the e-invoice folder,
// its year folders and their "Annullate" folders.
TEST_F(ParzialiFE, OnlyTemporariesNoRunningSaveCanOwnAreRemoved) {
  const qint64 finito = ProcessoFinito();
  ASSERT_GT(finito, 0);
  const qint64 vivo = 1;  // the first process of the system runs as long as the system
  const qint64 questo = ::getpid();
  const QDateTime adesso = QDateTime::currentDateTime();
  const QDateTime vecchio = adesso.addSecs(-2 * 3600), recente = adesso.addSecs(-60);
  struct Caso {
    const char* nome;
    QString cartella, file;
    QDateTime scritto;
    bool viaDaSola, viaCondivisa;  // removed: program alone, folder shared
  };
  const QString anno = QStringLiteral("Anno_2025"),
                annullate = QStringLiteral("Anno_2025/Annullate");
  const QString copia = QLatin1Char('.') + NomeFattura + platform::SuffissoCopiaParziale;
  const Caso casi[] = {
      {"vecchio di un processo finito", {}, NomeParziale(NomeFattura, finito), vecchio, true, true},
      {"vecchio di un processo vivo", anno, NomeParziale(NomeFattura, vivo), vecchio, true, true},
      {"recente di un processo finito", anno, NomeParziale(QStringLiteral("a.cdx"), finito),
       recente, true, false},
      {"recente di un processo vivo", anno, NomeParziale(QStringLiteral("b.cdx"), vivo), recente,
       false, false},
      // This process runs no save: its own number is that of an earlier run.
      {"recente di questo numero", anno, NomeParziale(QStringLiteral("c.xml"), questo), recente,
       true, false},
      // The copy's temporary names no process: only its age tells.
      {"copia recente", annullate, copia, recente, false, false},
      {"copia vecchia", annullate, QStringLiteral(".d.xml") + platform::SuffissoCopiaParziale,
       vecchio, true, true},
      {"altra cartella dell'anno", QStringLiteral("Anno_2025/Altro"),
       NomeParziale(NomeFattura, finito), vecchio, false, false},
      {"archivio storico", QStringLiteral("Archivio Storico"), NomeParziale(NomeFattura, finito),
       vecchio, false, false},
      {"la fattura", anno, NomeFattura, vecchio, false, false},
      {"nome non nascosto", anno, NomeFattura + platform::SuffissoCopiaParziale, vecchio, false,
       false},
      {"suffisso in maiuscolo", anno, QStringLiteral(".e.xml.7.1.QO-PARZIALE"), vecchio, false,
       false},
      {"suffisso seguito da altro", anno,
       NomeParziale(QStringLiteral("f.xml"), finito) + QStringLiteral(".bak"), vecchio, false,
       false},
  };
  for (bool sola : {true, false}) {
    SCOPED_TRACE(sola ? "postazione unica" : "cartella condivisa");
    int attesi = 0;
    for (const Caso& c : casi) {
      const QString percorso =
          fe_ + (c.cartella.isEmpty() ? QString() : u'/' + c.cartella) + u'/' + c.file;
      ASSERT_TRUE(CreaFile(percorso, c.scritto)) << c.nome;
      attesi += (sola ? c.viaDaSola : c.viaCondivisa) ? 1 : 0;
    }
    // A folder with the temporary name is no file.
    const QString cartellaParziale = fe_ + u'/' + anno + u'/' + NomeParziale(NomeFattura, finito);
    ASSERT_TRUE(QDir().mkpath(cartellaParziale));

    const EsitoRimozioneParziali esito = RimuoviParzialiAbbandonatiFE(fe_, sola, adesso);
    EXPECT_EQ(esito.rimossi, attesi);
    EXPECT_TRUE(esito.nonRimossi.isEmpty()) << esito.nonRimossi.join('\n').toStdString();
    for (const Caso& c : casi) {
      const QString percorso =
          fe_ + (c.cartella.isEmpty() ? QString() : u'/' + c.cartella) + u'/' + c.file;
      EXPECT_EQ(QFileInfo::exists(percorso), !(sola ? c.viaDaSola : c.viaCondivisa)) << c.nome;
      QFile::remove(percorso);
    }
    EXPECT_TRUE(QFileInfo(cartellaParziale).isDir());
  }
}

// A removal that fails is told with the file's name and the reason, the others go on, and the
// I/O result pending before stays pending for whoever reads it.
TEST_F(ParzialiFE, AFailedRemovalIsToldAndTheOthersGoOn) {
  const QDateTime adesso = QDateTime::currentDateTime();
  const QString rifiutato = fe_ + QStringLiteral("/Anno_2025/") + NomeParziale(NomeFattura, 1);
  const QString altro = fe_ + u'/' + NomeParziale(QStringLiteral("g.xml"), 1);
  ASSERT_TRUE(CreaFile(rifiutato, adesso.addDays(-3)));
  ASSERT_TRUE(CreaFile(altro, adesso.addDays(-3)));
  platform::ImpostaPuntoDiScrittura(
      [&](const QString& percorso, qint64) { return percorso != rifiutato; });
  platform::ImpostaRisultatoIO(platform::IO_FILE_NON_TROVATO);
  const EsitoRimozioneParziali esito = RimuoviParzialiAbbandonatiFE(fe_, false, adesso);
  platform::ImpostaPuntoDiScrittura({});
  EXPECT_EQ(platform::LeggiRisultatoIO(), platform::IO_FILE_NON_TROVATO);
  EXPECT_EQ(esito.rimossi, 1);
  ASSERT_EQ(esito.nonRimossi.size(), 1);
  EXPECT_TRUE(esito.nonRimossi.front().startsWith(rifiutato + QStringLiteral(": ")))
      << esito.nonRimossi.front().toStdString();
  EXPECT_GT(esito.nonRimossi.front().size(), rifiutato.size() + 2);
  EXPECT_TRUE(QFileInfo::exists(rifiutato));
  EXPECT_FALSE(QFileInfo::exists(altro));
  // A folder that is not there (not set, or on a disk not mounted) is no failure.
  const EsitoRimozioneParziali nessuno =
      RimuoviParzialiAbbandonatiFE(fe_ + QStringLiteral("/manca"), true, adesso);
  EXPECT_EQ(nessuno.rimossi, 0);
  EXPECT_TRUE(nessuno.nonRimossi.isEmpty());
}

// The other process: saves an invoice's file into the year folder as the writer does, held
// once its temporary is written until the parent says go; its save must then succeed.
TEST(SalvataggioFEInCorso, DISABLED_Esegui) {
  const QString cartella = qEnvironmentVariable("QO_PARZIALI_CARTELLA");
  const QString segnali = qEnvironmentVariable("QO_PARZIALI_SEGNALI");
  ASSERT_FALSE(cartella.isEmpty());
  ASSERT_FALSE(segnali.isEmpty());
  bool fermato = false;
  platform::ImpostaPuntoDiScrittura([&](const QString& percorso, qint64) {
    if (fermato || QFileInfo(percorso).fileName() != NomeFattura) return true;
    fermato = true;
    QFile pronto(segnali + QStringLiteral("/pronto"));
    if (!pronto.open(QIODevice::WriteOnly)) return false;
    pronto.close();
    QElapsedTimer attesa;
    attesa.start();
    while (!QFileInfo::exists(segnali + QStringLiteral("/via")) && attesa.elapsed() < 60000)
      QThread::msleep(10);
    return true;
  });
  const QString destinazione = cartella + u'/' + NomeFattura;
  const std::vector<QString> motivi =
      platform::SalvaFileInteriDurevoli({{destinazione, QByteArray("<FatturaElettronica/>")}});
  platform::ImpostaPuntoDiScrittura({});
  EXPECT_TRUE(fermato);
  ASSERT_EQ(motivi.size(), 1u);
  EXPECT_TRUE(motivi.front().isEmpty()) << motivi.front().toStdString();
  QFile f(destinazione);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("<FatturaElettronica/>"));
}

// A save running in another process when the program starts: its temporary, young and named
// after a running process, stays whether or not other workstations share the folder, and the
// save then puts its file in place.
TEST_F(ParzialiFE, TheTemporaryOfASaveRunningInAnotherProcessStays) {
  const QString anno = fe_ + QStringLiteral("/Anno_2026");
  const QString segnali = Percorso(QStringLiteral("segnali"));
  ASSERT_TRUE(QDir().mkpath(anno));
  ASSERT_TRUE(QDir().mkpath(segnali));
  QProcess& figlio = figli_.Avvia(QStringLiteral("SalvataggioFEInCorso.DISABLED_Esegui"),
                                  {{QStringLiteral("QO_PARZIALI_CARTELLA"), anno},
                                   {QStringLiteral("QO_PARZIALI_SEGNALI"), segnali}});
  QElapsedTimer attesa;
  attesa.start();
  while (!QFileInfo::exists(segnali + QStringLiteral("/pronto")) && attesa.elapsed() < 60000 &&
         figlio.state() != QProcess::NotRunning)
    QThread::msleep(10);
  ASSERT_TRUE(QFileInfo::exists(segnali + QStringLiteral("/pronto")))
      << figlio.readAll().toStdString();
  const QStringList parziali = QDir(anno).entryList(
      {QLatin1Char('*') + platform::SuffissoCopiaParziale}, QDir::Files | QDir::Hidden);
  ASSERT_EQ(parziali.size(), 1);
  EXPECT_TRUE(parziali.front().contains(QStringLiteral(".%1.").arg(figlio.processId())))
      << parziali.front().toStdString();

  for (bool sola : {true, false}) {
    const EsitoRimozioneParziali esito =
        RimuoviParzialiAbbandonatiFE(fe_, sola, QDateTime::currentDateTime());
    EXPECT_EQ(esito.rimossi, 0);
    EXPECT_TRUE(QFileInfo::exists(anno + u'/' + parziali.front()));
  }

  QFile via(segnali + QStringLiteral("/via"));
  ASSERT_TRUE(via.open(QIODevice::WriteOnly));
  via.close();
  figli_.AttendiTutti(60000);
  EXPECT_TRUE(QFileInfo::exists(anno + u'/' + NomeFattura));
  EXPECT_TRUE(QDir(anno)
                  .entryList({QLatin1Char('*') + platform::SuffissoCopiaParziale},
                             QDir::Files | QDir::Hidden)
                  .isEmpty());
}

}  // namespace
}  // namespace qo
