#include "foundation/multiuser/named_locks.h"

#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "platform/file_locks.h"
#include "support/test_environment.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace qo {
namespace {

TEST(RecBloccoNominato, GoldenByteImageRoundTrips) {
  RecBloccoNominato rec;
  rec.occupato = true;
  rec.postazione = 7;
  rec.utente = QByteArray("Lucia \x80");  // the euro sign of Windows-1252
  rec.nome = QByteArray("RecArc1-25");
  QByteArray atteso(200, '\0');
  atteso[0] = 1;
  atteso[1] = 7;
  atteso[2] = 7;
  atteso.replace(3, 7, QByteArray("Lucia \x80"));
  atteso[101] = 10;
  atteso.replace(102, 10, QByteArray("RecArc1-25"));
  const QByteArray dati = CodificaRecBloccoNominato(rec);
  ASSERT_EQ(dati.size(), 200);
  EXPECT_EQ(dati, atteso);

  const RecBloccoNominato letto = DecodificaRecBloccoNominato(dati);
  EXPECT_TRUE(letto.occupato);
  EXPECT_EQ(letto.postazione, 7);
  EXPECT_EQ(letto.utente, rec.utente);
  EXPECT_EQ(letto.nome, rec.nome);

  // Texts longer than their field are cut; a stored length above 98 reads as 98.
  rec.nome = QByteArray(150, 'n');
  EXPECT_EQ(DecodificaRecBloccoNominato(CodificaRecBloccoNominato(rec)).nome, QByteArray(98, 'n'));
  QByteArray rotto = atteso;
  rotto[2] = char(255);
  rotto[101] = char(200);
  const RecBloccoNominato r = DecodificaRecBloccoNominato(rotto);
  EXPECT_EQ(r.utente.size(), 98);
  EXPECT_EQ(r.nome.size(), 98);
}

class BlocchiNominatiTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    ModoRete = true;
    NumPostazione = 2;
    NumPostazioni = 5;
    NumTentativiRete = 3;
    ProgrammaDaChiudere = false;
    ChiusuraForzataOk = false;
    NomeUtentePostazione = QStringLiteral("Mario");
    ScalaAttesaTentativi = 0.01;
    AttesaBloccoSistemaMs = 5000;
    OccupanteBloccoNominato.clear();
    ErroreReteBlocchiNominati = false;
  }

  QString File() const { return PercorsoArchivi(NomeInfoMuCf); }

  std::vector<RecBloccoNominato> Record() const {
    QFile f(File());
    std::vector<RecBloccoNominato> r;
    if (!f.open(QIODevice::ReadOnly)) return r;
    const QByteArray b = f.readAll();
    for (int i = 0; i + 200 <= b.size(); i += 200)
      r.push_back(DecodificaRecBloccoNominato(b.mid(i, 200)));
    return r;
  }

  void ScriviFile(const QByteArray& dati) {
    QFile f(File());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(dati), dati.size());
  }

  static QByteArray Rec(bool occupato, int postazione, const char* utente, const QByteArray& nome) {
    RecBloccoNominato r;
    r.occupato = occupato;
    r.postazione = quint8(postazione);
    r.utente = utente;
    r.nome = nome;
    return CodificaRecBloccoNominato(r);
  }
};

TEST_F(BlocchiNominatiTest, SingleUserModeTakesAtOnceWithoutAFile) {
  ModoRete = false;
  EXPECT_TRUE(BloccaArchivio(QStringLiteral("RecArc1-5"), QStringLiteral("Anagrafica")));
  EXPECT_TRUE(BloccoNominatoSemplice(QStringLiteral("RecArc1-5")));
  EXPECT_TRUE(SbloccaArchivio(QStringLiteral("RecArc1-5")));
  AzzeraBlocchiArchivi();
  EXPECT_FALSE(QFile::exists(File()));

  ModoRete = true;
  QString nome = QStringLiteral(" \tRecArc1-5 ");
  EXPECT_FALSE(BloccoNominatoSuperfluo(nome));
  EXPECT_EQ(nome, QStringLiteral("RecArc1-5"));
  nome = QStringLiteral("   ");
  EXPECT_TRUE(BloccoNominatoSuperfluo(nome));
  nome = QStringLiteral("x");
  NumPostazione = 0;
  EXPECT_TRUE(BloccoNominatoSuperfluo(nome));
}

TEST_F(BlocchiNominatiTest, TakeRefuseAndFreeFromAnyStation) {
  ASSERT_TRUE(CreaFileInfoMuCf(File()));
  ASSERT_TRUE(BloccaArchivio(QStringLiteral("RecArc1-5"), QStringLiteral("Anagrafica")));
  ASSERT_EQ(Record().size(), 1u);
  EXPECT_TRUE(Record()[0].occupato);
  EXPECT_EQ(Record()[0].postazione, 2);
  EXPECT_EQ(Record()[0].utente, QByteArray("Mario"));
  EXPECT_EQ(Record()[0].nome, QByteArray("RecArc1-5"));
  EXPECT_TRUE(OccupanteBloccoNominato.isEmpty());

  // The holder itself is refused too, and sees its own station in the question.
  porta().Rispondi(1);
  porta().Rispondi(2);
  EXPECT_FALSE(BloccaArchivio(QStringLiteral("RecArc1-5"), QStringLiteral("Anagrafica")));
  EXPECT_EQ(porta().testiMostrati(),
            QStringList(2, QStringLiteral("L'Archivio Anagrafica risulta occupato dalla "
                                          "postazione N° 2 - Mario. Riprovare")));
  EXPECT_EQ(OccupanteBloccoNominato, QStringLiteral("2 - Mario"));
  EXPECT_FALSE(ErroreReteBlocchiNominati);

  porta().messaggi.clear();
  porta().Rispondi(2);
  EXPECT_FALSE(ChiediBloccoNominato(QStringLiteral("RecArc1-5"), QString()));
  EXPECT_EQ(porta().testiMostrati(),
            QStringList(QStringLiteral("L'Archivio risulta occupato dalla postazione N° 2 - "
                                       "Mario. Riprovare")));

  // Station 3 frees it: the record now names station 3.
  NumPostazione = 3;
  NomeUtentePostazione = QStringLiteral("Anna");
  EXPECT_TRUE(SbloccaArchivio(QStringLiteral("RecArc1-5")));
  EXPECT_EQ(OccupanteBloccoNominato, QStringLiteral("2 - Mario"));
  ASSERT_EQ(Record().size(), 1u);
  EXPECT_FALSE(Record()[0].occupato);
  EXPECT_EQ(Record()[0].postazione, 3);
  EXPECT_EQ(Record()[0].utente, QByteArray("Anna"));

  // A free record is reused; freeing a name never taken adds a free record.
  EXPECT_TRUE(BloccoNominatoSemplice(QStringLiteral("RecArc1-5")));
  EXPECT_TRUE(SbloccaArchivio(QStringLiteral("LisPer7")));
  const auto r = Record();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_TRUE(r[0].occupato);
  EXPECT_FALSE(r[1].occupato);
  EXPECT_EQ(r[1].nome, QByteArray("LisPer7"));
  // Names are compared exactly.
  EXPECT_TRUE(BloccoNominatoSemplice(QStringLiteral("recarc1-5")));
  EXPECT_EQ(Record().size(), 3u);
}

TEST_F(BlocchiNominatiTest, PathsAreMatchedByTheirFileName) {
  ASSERT_TRUE(CreaFileInfoMuCf(File()));
  ASSERT_TRUE(BloccoNominatoSemplice(QStringLiteral("C:\\Dati\\Arch\\Clienti.dat")));
  ASSERT_EQ(Record().size(), 1u);
  EXPECT_EQ(Record()[0].nome, QByteArray("Clienti.dat"));
  EXPECT_FALSE(BloccoNominatoSemplice(QStringLiteral("/mnt/server/Dati/Clienti.dat")));
  EXPECT_FALSE(BloccoNominatoSemplice(QStringLiteral("Clienti.dat")));
  EXPECT_TRUE(BloccoNominatoSemplice(QStringLiteral("Dati\\Clienti")));  // no extension: kept whole
  EXPECT_EQ(Record().size(), 2u);
}

// A name longer than its field is searched as it is stored, so it is found again.
TEST_F(BlocchiNominatiTest, LongNamesAreCutBeforeSearching) {
  ASSERT_TRUE(CreaFileInfoMuCf(File()));
  const QString lungo = QStringLiteral("RecArc") + QString(120, QLatin1Char('x'));
  ASSERT_TRUE(BloccoNominatoSemplice(lungo));
  EXPECT_FALSE(BloccoNominatoSemplice(lungo));
  EXPECT_EQ(OccupanteBloccoNominato, QStringLiteral("2 - Mario"));
  EXPECT_TRUE(SbloccaArchivio(lungo));
  const auto r = Record();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_FALSE(r[0].occupato);
  EXPECT_EQ(r[0].nome.size(), 98);
}

TEST_F(BlocchiNominatiTest, AMissingFileIsCreatedOnTheFirstTake) {
  ASSERT_TRUE(BloccoNominatoSemplice(QStringLiteral("DisBas3")));
  ASSERT_EQ(Record().size(), 1u);
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_FALSE(ErroreReteBlocchiNominati);
}

// A file that exists but cannot be had (here: another station keeps the system lock on
// it) is never re-created: the other stations' locks stay, the person is asked.
TEST_F(BlocchiNominatiTest, AFileThatWillNotOpenIsNeverWiped) {
  const QByteArray altri = Rec(true, 4, "Gino", "RecEsC1-9") + Rec(true, 5, "Ada", "LisPer2");
  ScriviFile(altri);
  platform::FileDati bloccato;
  ASSERT_TRUE(bloccato.Apri(File(), platform::FileDati::Modo::LetturaScrittura));
  ASSERT_EQ(platform::BloccaIntervalloFile(bloccato, 0, 0, true, 0),
            platform::EsitoBloccoFile::Preso);
  AttesaBloccoSistemaMs = 5;

  porta().Rispondi(1);  // "Rete non disponibile, riprovare": yes
  porta().Rispondi(2);  // no
  porta().Rispondi(2);  // leave the program: no
  EXPECT_FALSE(BloccaArchivio(QStringLiteral("RecArc1-1"), QStringLiteral("Anagrafica")));
  EXPECT_EQ(porta().testiMostrati(),
            QStringList({QStringLiteral("Rete non disponibile, riprovare"),
                         QStringLiteral("Rete non disponibile, riprovare"),
                         QStringLiteral("La rete potrebbe essere non attiva. Vuoi uscire dal "
                                        "programma")}));
  EXPECT_TRUE(ErroreReteBlocchiNominati);
  EXPECT_FALSE(ProgrammaDaChiudere);
  bloccato.Chiudi();
  QFile f(File());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), altri);
}

TEST_F(BlocchiNominatiTest, TruncatedOrOversizedFileIsHandled) {
  // One whole record and a piece of another: the piece is not a record, and the next new
  // name takes its place.
  ScriviFile(Rec(true, 4, "Gino", "RecEsC1-9") + QByteArray(50, '\x55'));
  EXPECT_FALSE(BloccoNominatoSemplice(QStringLiteral("RecEsC1-9")));
  EXPECT_EQ(OccupanteBloccoNominato, QStringLiteral("4 - Gino"));
  EXPECT_TRUE(BloccoNominatoSemplice(QStringLiteral("Contratto12")));
  auto r = Record();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(QFileInfo(File()).size(), 400);
  EXPECT_EQ(r[1].nome, QByteArray("Contratto12"));

  // Lengths beyond their fields, and a long file whose last record is the one sought.
  QByteArray rotto = Rec(true, 9, "x", "y");
  rotto[2] = char(250);
  rotto[101] = char(250);
  QByteArray lungo = rotto;
  for (int i = 0; i < 3000; ++i) lungo += Rec(false, 1, "u", "Nome" + QByteArray::number(i));
  lungo += Rec(true, 6, "Ultimo", "Cercato");
  ScriviFile(lungo);
  EXPECT_FALSE(BloccoNominatoSemplice(QStringLiteral("Cercato")));
  EXPECT_EQ(OccupanteBloccoNominato, QStringLiteral("6 - Ultimo"));
  EXPECT_TRUE(BloccoNominatoSemplice(QStringLiteral("Nome2999")));
  EXPECT_EQ(QFileInfo(File()).size(), lungo.size());
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(BlocchiNominatiTest, ResetEmptiesTheFileAndTakesInizio) {
  ScriviFile(Rec(true, 4, "Gino", "RecEsC1-9"));
  AzzeraBlocchiArchivi();
  const auto r = Record();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(r[0].occupato);
  EXPECT_EQ(r[0].nome, QByteArray("Inizio"));
  EXPECT_EQ(r[0].postazione, 2);
}

// The names an act takes, as its annotation routine is told of them.
std::vector<QString> NomiAnnotati;
void AnnotaNome(const QString& nome) {
  NomiAnnotati.push_back(nome);
}
std::vector<QString> NomiAnnotatiInterni;
void AnnotaNomeInterno(const QString& nome) {
  NomiAnnotatiInterni.push_back(nome);
}

TEST_F(BlocchiNominatiTest, AnActIsToldOfEachNameItTakesAndKeepsThemUntilItsEnd) {
  NomiAnnotati.clear();
  NomiAnnotatiInterni.clear();
  ScriviFile(Rec(true, 4, "Gino", "RecArc1-3"));
  const auto tenuto = [this](const QByteArray& nome) {
    for (const RecBloccoNominato& r : Record())
      if (r.nome == nome) return r.occupato;
    return false;
  };

  TrattieniBlocchiNominati(AnnotaNome);
  ASSERT_TRUE(GestBloccoNominato(QStringLiteral("RecArc1-5"), 1));
  // A path is told by the name the lock file keeps, so that a recovery frees that record.
  ASSERT_TRUE(GestBloccoNominato(QStringLiteral("/dati/Archivi/Clienti.dat"), 1));
  // Refused (another station holds it): nothing to record.
  EXPECT_FALSE(GestBloccoNominato(QStringLiteral("RecArc1-3"), 1));
  // An act inside the act keeps the outer routine.
  TrattieniBlocchiNominati(AnnotaNomeInterno);
  EXPECT_TRUE(GestBloccoNominato(QStringLiteral("RecArc1-5"), 0));
  EXPECT_TRUE(tenuto("RecArc1-5"));
  EXPECT_TRUE(GestBloccoNominato(QStringLiteral("RecArc1-5"), 1));  // kept: taken at once
  ASSERT_TRUE(GestBloccoNominato(QStringLiteral("RecArc1-6"), 1));
  RilasciaBlocchiNominatiTrattenuti();
  EXPECT_TRUE(tenuto("RecArc1-6"));
  EXPECT_EQ(NomiAnnotati,
            (std::vector<QString>{QStringLiteral("RecArc1-5"), QStringLiteral("Clienti.dat"),
                                  QStringLiteral("RecArc1-6")}));
  EXPECT_TRUE(NomiAnnotatiInterni.empty());
  RilasciaBlocchiNominatiTrattenuti();
  EXPECT_FALSE(tenuto("RecArc1-5"));
  EXPECT_FALSE(tenuto("Clienti.dat"));
  EXPECT_FALSE(tenuto("RecArc1-6"));
  EXPECT_TRUE(tenuto("RecArc1-3"));

  // After the act a name taken is nobody's to record.
  ASSERT_TRUE(GestBloccoNominato(QStringLiteral("RecArc1-7"), 1));
  ASSERT_TRUE(GestBloccoNominato(QStringLiteral("RecArc1-7"), 0));
  EXPECT_EQ(NomiAnnotati.size(), 3u);

  // An act given up keeps its names held in the file, for the recovery that frees them, and
  // forgets its routine.
  NomiAnnotati.clear();
  TrattieniBlocchiNominati(AnnotaNome);
  ASSERT_TRUE(GestBloccoNominato(QStringLiteral("RecArc1-8"), 1));
  AbbandonaBlocchiNominatiTrattenuti();
  EXPECT_TRUE(tenuto("RecArc1-8"));
  ASSERT_TRUE(GestBloccoNominato(QStringLiteral("RecArc1-9"), 1));
  EXPECT_EQ(NomiAnnotati, std::vector<QString>{QStringLiteral("RecArc1-8")});
  RilasciaBloccoNominatoAttoInterrotto(QStringLiteral("RecArc1-8"));
  EXPECT_FALSE(tenuto("RecArc1-8"));
}

TEST_F(BlocchiNominatiTest, ForcedCloseGivesUpAHeldLockWithoutAsking) {
  ScriviFile(Rec(true, 4, "Gino", "RecArc1-3"));
  ChiusuraForzataOk = true;
  EXPECT_FALSE(BloccaArchivio(QStringLiteral("RecArc1-3"), QStringLiteral("Anagrafica")));
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_FALSE(ErroreReteBlocchiNominati);
}

}  // namespace
}  // namespace qo
