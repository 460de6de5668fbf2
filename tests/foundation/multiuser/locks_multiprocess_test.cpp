// Several running programs on one data folder: the test binary starts copies of itself,
// each running the disabled test PostazioneFiglio.DISABLED_Esegui as one station with the
// role named in its environment. Every loop and wait is bounded; the children end by
// themselves.

#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/files/paths.h"
#include "foundation/settings/system_settings.h"
#include "foundation/multiuser/workstation_locks.h"
#include "support/child_processes.h"
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace qo {
namespace {

constexpr int SlotLibro = 180;  // a document book: quotes, series 0, even year
const QString NomeConteso = QStringLiteral("RecArc1-7");

QString Env(const char* nome) {
  return qEnvironmentVariable(nome);
}

QString InCartella(const QString& nome) {
  return DirArchivi + QLatin1Char('/') + nome;
}

int LeggiContatore(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll().toInt() : 0;
}

void ScriviContatore(const QString& percorso, int valore) {
  QFile f(percorso);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(QByteArray::number(valore));
}

void Annota(const QString& nome, const QByteArray& riga) {
  QFile f(InCartella(nome));
  if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write(riga + '\n');
}

bool AttendiFile(const QString& percorso, int ms) {
  QDeadlineTimer limite(ms);
  while (!QFile::exists(percorso)) {
    if (limite.hasExpired()) return false;
    QThread::msleep(5);
  }
  return true;
}

// The work done while holding a lock: nobody else may be inside, and a counter is
// read, left for a moment and written back, so that two holders at once would lose a
// count.
void SezioneCritica(const QString& chi, const QString& nome, bool conta) {
  QFile dentro(InCartella(QStringLiteral("dentro_") + nome));
  if (!dentro.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    Annota(QStringLiteral("violazioni.txt"), (chi + QStringLiteral(" su ") + nome).toUtf8());
    return;
  }
  dentro.close();
  const QString contatore = InCartella(QStringLiteral("conta_") + nome);
  const int v = LeggiContatore(contatore);
  QThread::msleep(2);
  if (conta) ScriviContatore(contatore, v + 1);
  QFile::remove(dentro.fileName());
}

// --- The child station.
class PostazioneFiglio : public test::AmbienteTest {};

TEST_F(PostazioneFiglio, DISABLED_Esegui) {
  DirArchivi = Env("QO_BLOCCHI_ARCHIVI");
  ASSERT_FALSE(DirArchivi.isEmpty());
  const QString ruolo = Env("QO_BLOCCHI_RUOLO");
  const int giri = Env("QO_BLOCCHI_GIRI").toInt();
  ModoRete = true;
  NumPostazione = Env("QO_BLOCCHI_POSTAZIONE").toInt();
  NumPostazioni = 9;
  NomeUtentePostazione = Env("QO_BLOCCHI_UTENTE");
  NumTentativiRete = 20;
  ScalaAttesaTentativi = 0.005;
  {
    // "Archivio occupato, riprovare": yes, however many the race brings.
    auto facoltativo = porta().Facoltativo();
    for (int i = 0; i < 100000; ++i) porta().Rispondi(1);
  }
  const QString chi = QStringLiteral("postazione ") + QString::number(NumPostazione);

  if (ruolo == QLatin1String("libro")) {
    const bool lettore = Env("QO_BLOCCHI_LETTORE") == QLatin1String("1");
    int fatti = 0;
    for (int tentativo = 0; fatti < giri && tentativo < giri * 10; ++tentativo) {
      if (BloccaFileMultiUt(SlotLibro, lettore) != 0) continue;
      SezioneCritica(chi, QStringLiteral("libro"), !lettore);
      ASSERT_EQ(SbloccaFileMultiUt(SlotLibro, false, false), 0);
      ++fatti;
    }
    EXPECT_EQ(fatti, giri);
  } else if (ruolo == QLatin1String("nomi")) {
    int fatti = 0;
    for (int tentativo = 0; fatti < giri && tentativo < giri * 5000; ++tentativo) {
      const QString nome = QStringLiteral("RecArc1-") + QString::number(fatti % 4);
      if (!BloccoNominatoSemplice(nome)) {
        ASSERT_FALSE(ErroreReteBlocchiNominati);
        continue;
      }
      SezioneCritica(chi, nome, true);
      ASSERT_TRUE(SbloccaArchivio(nome));
      ++fatti;
    }
    EXPECT_EQ(fatti, giri);
  } else if (ruolo == QLatin1String("titolare")) {
    quint8 rivendica = 1;
    ASSERT_FALSE(ControllaCodiceUtenteUnico(rivendica));
    ASSERT_TRUE(BloccaArchivio(NomeConteso, QStringLiteral("Anagrafica")));
    ASSERT_EQ(BloccaFileMultiUt(101, false), 0);
    ScriviContatore(InCartella(QStringLiteral("pronto")), 1);
    EXPECT_TRUE(AttendiFile(InCartella(QStringLiteral("fine")), 30000));
    EXPECT_EQ(SbloccaFileMultiUt(101, true, false), 0);
    EXPECT_TRUE(SbloccaArchivio(NomeConteso));
    LiberaPostazione();  // what the shut-down does
  } else {
    FAIL() << "ruolo sconosciuto: " << ruolo.toStdString();
  }
}

// --- The parent: a station of its own that starts the others.
class PostazioniMultiProcesso : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    ModoRete = true;
    NumPostazione = 2;
    NumPostazioni = 9;
    PostazioneServer = false;
    NumTentativiRete = 3;
    ProgrammaDaChiudere = false;
    ChiusuraForzataOk = false;
    ContrassegnoPostazione = 0;
    ProssimoControlloCodice = 0;
    ScalaAttesaTentativi = 0.01;
    NomeUtentePostazione = QStringLiteral("Mario");
    ASSERT_TRUE(CreaRecMultiUt(1));
    AzzeraBlocchiArchivi();
  }

  void TearDown() override {
    figli_.TerminaTutti();
    AmbienteTest::TearDown();
  }

  QProcess& Avvia(const QString& ruolo, int postazione, const QString& utente, int giri,
                  bool lettore = false) {
    return figli_.Avvia(
        QStringLiteral("PostazioneFiglio.DISABLED_Esegui"),
        {{QStringLiteral("QO_BLOCCHI_ARCHIVI"), DirArchivi},
         {QStringLiteral("QO_BLOCCHI_RUOLO"), ruolo},
         {QStringLiteral("QO_BLOCCHI_POSTAZIONE"), QString::number(postazione)},
         {QStringLiteral("QO_BLOCCHI_UTENTE"), utente},
         {QStringLiteral("QO_BLOCCHI_GIRI"), QString::number(giri)},
         {QStringLiteral("QO_BLOCCHI_LETTORE"), lettore ? QStringLiteral("1") : QString()}});
  }

  // Waits for every child; each must end by itself and pass.
  void AttendiTutti() { figli_.AttendiTutti(60000); }

  QString Violazioni() const {
    QFile f(InCartella(QStringLiteral("violazioni.txt")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  qint32 Slot(int n) const {
    QFile f(PercorsoArchivi(NomeInfoMu));
    if (!f.open(QIODevice::ReadOnly) || !f.seek(n * 4)) return -999;
    const QByteArray b = f.read(4);
    return b.size() == 4 ? qFromLittleEndian<qint32>(b.constData()) : -999;
  }

  test::ProcessiFigli figli_;
};

// Writers and readers of one book, in four programs at once: never two holders together
// (a reader keeps out writers and other readers alike), and no write is lost.
TEST_F(PostazioniMultiProcesso, OneBookIsNeverHeldByTwoStationsAtOnce) {
  constexpr int Giri = 40;
  Avvia(QStringLiteral("libro"), 3, QStringLiteral("A"), Giri);
  Avvia(QStringLiteral("libro"), 4, QStringLiteral("B"), Giri);
  Avvia(QStringLiteral("libro"), 5, QStringLiteral("C"), Giri, true);
  Avvia(QStringLiteral("libro"), 6, QStringLiteral("D"), Giri, true);
  AttendiTutti();
  EXPECT_TRUE(Violazioni().isEmpty()) << Violazioni().toStdString();
  EXPECT_EQ(LeggiContatore(InCartella(QStringLiteral("conta_libro"))), 2 * Giri);
  EXPECT_EQ(Slot(SlotLibro), 0);
}

// Named locks taken and freed by four programs over a few names, some new: one holder
// per name at a time, and each name appended once.
TEST_F(PostazioniMultiProcesso, NamedLocksAreHeldByOneStationAtATime) {
  constexpr int Giri = 60;
  for (int s = 3; s <= 8; ++s) Avvia(QStringLiteral("nomi"), s, QStringLiteral("U"), Giri);
  AttendiTutti();
  EXPECT_TRUE(Violazioni().isEmpty()) << Violazioni().toStdString();
  int totale = 0;
  for (int i = 0; i < 4; ++i)
    totale += LeggiContatore(InCartella(QStringLiteral("conta_RecArc1-") + QString::number(i)));
  EXPECT_EQ(totale, 6 * Giri);

  QFile f(PercorsoArchivi(NomeInfoMuCf));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray dati = f.readAll();
  ASSERT_EQ(dati.size() % 200, 0);
  std::set<QByteArray> nomi;
  for (int i = 0; i < dati.size(); i += 200) {
    const RecBloccoNominato r = DecodificaRecBloccoNominato(dati.mid(i, 200));
    EXPECT_TRUE(nomi.insert(r.nome).second) << "nome doppio: " << r.nome.toStdString();
    if (r.nome != "Inizio") {
      EXPECT_FALSE(r.occupato) << r.nome.toStdString();
    }
  }
  EXPECT_EQ(nomi.size(), 5u);  // "Inizio" and the four names
}

// A station that holds a record, a book and its station slot: the others are refused
// and told who holds the record; when it ends, everything it held is free again.
TEST_F(PostazioniMultiProcesso, HolderIsNamedAndItsSlotIsFreedAtItsEnd) {
  QProcess& titolare = Avvia(QStringLiteral("titolare"), 4, QStringLiteral("Gino"), 0);
  ASSERT_TRUE(AttendiFile(InCartella(QStringLiteral("pronto")), 30000))
      << titolare.readAll().toStdString();

  porta().Rispondi(2);
  EXPECT_FALSE(BloccaArchivio(NomeConteso, QStringLiteral("Anagrafica")));
  EXPECT_EQ(porta().testiMostrati(),
            QStringList(QStringLiteral("L'Archivio Anagrafica risulta occupato dalla postazione "
                                       "N° 4 - Gino. Riprovare")));
  porta().Rispondi(2);
  EXPECT_EQ(BloccaFileMultiUt(101, true), 1);  // a reader waits for the writer
  EXPECT_EQ(porta().testiMostrati().last(), QStringLiteral("Archivio occupato, riprovare"));

  QString elenco;
  ElencoUtentiCollegati(elenco);
  EXPECT_EQ(elenco, QStringLiteral("4"));
  // A second program started as station 4 finds the other's token.
  NumPostazione = 4;
  quint8 rivendica = 0;
  EXPECT_TRUE(ControllaCodiceUtenteUnico(rivendica));
  NumPostazione = 2;

  ScriviContatore(InCartella(QStringLiteral("fine")), 1);
  AttendiTutti();
  EXPECT_EQ(Slot(4), 0);
  ElencoUtentiCollegati(elenco);
  EXPECT_EQ(elenco, QString());
  EXPECT_TRUE(ControllaVariatoDaAltri(101));  // station 4 wrote and marked the others
  EXPECT_EQ(BloccaFileMultiUt(101, true), 0);
  EXPECT_TRUE(BloccaArchivio(NomeConteso, QStringLiteral("Anagrafica")));
}

}  // namespace
}  // namespace qo
