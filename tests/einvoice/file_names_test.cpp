// The names of the e-invoice files: the five-character progressive and the transmission
// progressive (expected values worked out by hand from the base-36 rule and the tax-code
// tables), and the archive of the names issued, NumDocPA.Arc, also with several processes
// recording at once. The test binary starts copies of itself running
// StazioneNumDocPA.DISABLED_Esegui as the other workstations.

#include "documents/store/einvoice_file_names.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/files/paths.h"
#include "platform/file_io.h"
#include "support/child_processes.h"
#include "support/test_environment.h"

#include <QFile>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

namespace qo {
namespace {

TEST(ProgressivoNomeFileFE, CinqueCifreInBase36DallaMenoSignificativa) {
  struct Caso {
    const char* nome;
    int anno, serie, numDoc, numFatt, invio;
    const char* atteso;
  };
  const Caso casi[] = {
      // 2024 mod 59 = 18: 18000001 in base 36 is 0AP SW1, written from the right.
      {"documento 1 serie A 2024", 2024, 0, 1, 1, 0, "1WSPA"},
      {"invio 1 come invio 0", 2024, 0, 1, 1, 1, "1WSPA"},
      // send count 2: year 2024 + 36 - 2 = 2058, mod 59 = 52.
      {"invio 2", 2024, 0, 1, 1, 2, "HGJYU"},
      // Before 2019: NUM_FATT and a step of 50000 per series.
      {"2018 serie D", 2018, 3, 999, 77, 0, "52F87"},
      {"serie L numero massimo", 2024, 11, 83329, 1, 0, "NG8BB"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(ProgressivoNomeFileFE(c.anno, c.serie, c.numDoc, c.numFatt, c.invio),
              QString::fromLatin1(c.atteso));
  }
}

TEST(ProgressivoInvioFE, TreCifreDiControlloEIlProgressivo) {
  EXPECT_EQ(ProgressivoInvioFE("01234567890", 2024, 0, 1, 1), "7061WSPA");
  // Three characters are doubled twice, to twelve.
  EXPECT_EQ(ProgressivoInvioFE(" ABC ", 2024, 0, 1, 1), "7791WSPA");
  EXPECT_EQ(ProgressivoInvioFE("  ", 2024, 0, 1, 1), "1WSPA");
  EXPECT_EQ(CifraControlloTesto("a1"), QLatin1Char('*'));
}

TEST(StatoUscitaDocumento, ImpostaUnBitETogliGliAltri) {
  Rec_TestFatt2v t;
  t.StampatoDoc3 = 1 | 16;
  bool cambiato = false;
  ImpostaStatoUscita(t, 2, cambiato);
  EXPECT_EQ(t.StampatoDoc3, 3);
  EXPECT_TRUE(cambiato);
  t.StampatoDoc3 = 8;
  cambiato = false;
  ImpostaStatoUscita(t, 4, cambiato);
  EXPECT_EQ(t.StampatoDoc3, 8);
  EXPECT_FALSE(cambiato);
}

TEST(NaturaDaTesto, DaN1AN7) {
  EXPECT_EQ(CodiceNaturaDaTesto(" n1 "), -11);
  EXPECT_EQ(CodiceNaturaDaTesto("N6.2"), -16);
  EXPECT_EQ(CodiceNaturaDaTesto("N7"), -17);
  EXPECT_EQ(CodiceNaturaDaTesto("N8"), 0);
  EXPECT_EQ(CodiceNaturaDaTesto("N"), 0);
}

TEST(ComponiDatiSdi, MarcatoreDieciTestiEBlocco) {
  const QString testi[10] = {"a", "b|c", "", "", "", "", "", "", "", "j"};
  EXPECT_EQ(ComponiDatiSdi(testi, true), "^1|a|b c||||||||j|S|");
  EXPECT_EQ(ComponiDatiSdi(testi, false), "^1|a|b c||||||||j||");
}

class ArchivioNomiFE : public test::AmbienteTest {
 protected:
  std::vector<RecNumDocPA> Record() {
    QByteArray b;
    platform::LeggiFileIntero(PercorsoArchivi(NomeFileNumDocPA), b);
    EXPECT_EQ(b.size() % LunghezzaRecNumDocPA, 0);
    std::vector<RecNumDocPA> r;
    for (int i = 0; i + LunghezzaRecNumDocPA <= b.size(); i += LunghezzaRecNumDocPA)
      r.push_back(DecodificaRecNumDocPA(b.mid(i, LunghezzaRecNumDocPA)));
    return r;
  }
};

TEST_F(ArchivioNomiFE, IlRecordHaLaFormaDi60Byte) {
  const QByteArray b = CodificaRecNumDocPA({2024, 70000, 2, "IT01234567890_1WSPA"});
  ASSERT_EQ(b.size(), 60);
  EXPECT_EQ(b.left(8).toHex(), "e807" "70110100" "02" "13");
  EXPECT_EQ(b.mid(8, 19), "IT01234567890_1WSPA");
  EXPECT_EQ(DecodificaRecNumDocPA(b).nome, "IT01234567890_1WSPA");
}

TEST_F(ArchivioNomiFE, LoStessoDocumentoScriveUnSoloRecord) {
  EXPECT_TRUE(RegistraNomeFileFE(" it01234567890_1wspa ", 2024, 1, 0));
  EXPECT_TRUE(RegistraNomeFileFE("IT01234567890_1WSPA", 2024, 1, 0));
  EXPECT_TRUE(RegistraNomeFileFE("", 2024, 1, 0));
  const auto r = Record();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0], (RecNumDocPA{2024, 1, 0, "IT01234567890_1WSPA"}));
}

TEST_F(ArchivioNomiFE, UnNomeDiUnAltroDocumentoChiedeConferma) {
  ASSERT_TRUE(RegistraNomeFileFE("IT1_AAAAA", 2024, 1, 0));
  porta().Rispondi(2);
  EXPECT_FALSE(RegistraNomeFileFE("IT1_AAAAA", 2024, 5, 1));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(
      "Nome file duplicato: IT1_AAAAA (anno 2024 N. doc. 1/A). Confermi comunque la creazione"));
  EXPECT_EQ(Record()[0].numero, 1);
  porta().Rispondi(1);
  EXPECT_TRUE(RegistraNomeFileFE("IT1_AAAAA", 2024, 5, 1));
  const auto r = Record();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0], (RecNumDocPA{2024, 5, 1, "IT1_AAAAA"}));
}

// A batch keeps the archive between its documents: what another station records meanwhile
// (a name appended, a record passed to another document in place) is seen by its next call,
// and what it records itself is found again.
TEST_F(ArchivioNomiFE, UnLottoVedeQuelloCheUnAltraStazioneRegistraNelFrattempo) {
  NomiFileFELetti letti;
  ASSERT_TRUE(RegistraNomeFileFE("IT1_AAAAA", 2024, 1, 0, &letti));
  ASSERT_TRUE(RegistraNomeFileFE("IT1_AAAAA", 2024, 1, 0, &letti));
  // Another station appends a name (a call that keeps nothing reads the file as it is).
  ASSERT_TRUE(RegistraNomeFileFE("IT1_BBBBB", 2024, 7, 0));
  porta().Rispondi(2);
  EXPECT_FALSE(RegistraNomeFileFE("IT1_BBBBB", 2024, 8, 0, &letti));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains("IT1_BBBBB (anno 2024 N. doc. 7/A)"));
  // Another station passes the first name to its document 9, in place (the file keeps its
  // size), after its person answered the question: a while after this batch's last write.
  QThread::msleep(50);
  {
    QFile f(PercorsoArchivi(NomeFileNumDocPA));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.write(CodificaRecNumDocPA({2024, 9, 0, "IT1_AAAAA"})), LunghezzaRecNumDocPA);
  }
  porta().Rispondi(2);
  EXPECT_FALSE(RegistraNomeFileFE("IT1_AAAAA", 2024, 1, 0, &letti));
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_TRUE(porta().messaggi[1].testo.contains("IT1_AAAAA (anno 2024 N. doc. 9/A)"));
  // Its own new name and the one passed back to it are found again without a question.
  porta().Rispondi(1);
  ASSERT_TRUE(RegistraNomeFileFE("IT1_AAAAA", 2024, 1, 0, &letti));
  ASSERT_TRUE(RegistraNomeFileFE("IT1_CCCCC", 2024, 3, 1, &letti));
  ASSERT_TRUE(RegistraNomeFileFE("IT1_CCCCC", 2024, 3, 1, &letti));
  ASSERT_TRUE(RegistraNomeFileFE("IT1_AAAAA", 2024, 1, 0, &letti));
  EXPECT_EQ(porta().messaggi.size(), 3u);
  EXPECT_EQ(Record(),
            (std::vector<RecNumDocPA>{
                {2024, 1, 0, "IT1_AAAAA"}, {2024, 7, 0, "IT1_BBBBB"}, {2024, 3, 1, "IT1_CCCCC"}}));
}

// --- Several workstations recording names at once.

constexpr int NomiPerStazione = 25;
constexpr int NomiComuni = 8;

// A process of its own, started on this test alone, whose state is made as every test finds it.
class StazioneNumDocPA : public test::AmbienteTest {
 protected:
  void SetUp() override {
    test::AzzeraStatoProgramma();
    AmbienteTest::SetUp();
  }
};

TEST_F(StazioneNumDocPA, DISABLED_Esegui) {
  DirArchivi = qEnvironmentVariable("QO_NUMDOCPA_ARCHIVI");
  ASSERT_FALSE(DirArchivi.isEmpty());
  ModoRete = true;
  NumPostazione = qEnvironmentVariable("QO_NUMDOCPA_POSTAZIONE").toInt();
  NumPostazioni = 9;
  NumTentativiRete = 400;
  ScalaAttesaTentativi = 0.005;
  const int serie = NumPostazione;
  // The odd stations record as a batch does, keeping the archive between their names.
  NomiFileFELetti letti;
  NomiFileFELetti* lotto = NumPostazione % 2 == 1 ? &letti : nullptr;
  {
    // The person waits whenever another station holds the lock.
    auto facoltativo = porta().Facoltativo();
    for (int i = 0; i < 100000; ++i) porta().Rispondi(1);
  }
  for (int i = 1; i <= NomiPerStazione; ++i) {
    const QString nome =
        QStringLiteral("IT01234567890_") + ProgressivoNomeFileFE(2024, serie, i, i, 0);
    ASSERT_TRUE(RegistraNomeFileFE(nome, 2024, i, serie, lotto))
        << (porta().messaggi.empty() ? std::string() : porta().messaggi.back().testo.toStdString());
    // Names every station records for one and the same document.
    if (i <= NomiComuni)
      ASSERT_TRUE(
          RegistraNomeFileFE(QStringLiteral("IT0_COMUNE%1").arg(i), 2024, 9000 + i, 0, lotto));
  }
  for (const auto& m : porta().messaggi) EXPECT_FALSE(m.testo.contains("duplicato"));
}

class NumDocPAMultiProcesso : public ArchivioNomiFE {
 protected:
  void SetUp() override {
    ArchivioNomiFE::SetUp();
    ModoRete = true;
    NumPostazione = 2;
    NumPostazioni = 9;
    ASSERT_TRUE(CreaRecMultiUt(1));
    AzzeraBlocchiArchivi();
    ModoRete = false;
  }
  void TearDown() override {
    figli_.TerminaTutti();
    ArchivioNomiFE::TearDown();
  }
  test::ProcessiFigli figli_;
};

TEST_F(NumDocPAMultiProcesso, NessunNomeSiPerdeNeSiRipete) {
  const QList<int> stazioni = {3, 4, 5};
  for (int postazione : stazioni)
    figli_.Avvia(QStringLiteral("StazioneNumDocPA.DISABLED_Esegui"),
                 {{QStringLiteral("QO_NUMDOCPA_ARCHIVI"), DirArchivi},
                  {QStringLiteral("QO_NUMDOCPA_POSTAZIONE"), QString::number(postazione)}});
  figli_.AttendiTutti(180000);
  const auto r = Record();
  QSet<QString> nomi;
  for (const RecNumDocPA& rec : r) nomi.insert(rec.nome);
  EXPECT_EQ(nomi.size(), static_cast<int>(r.size())) << "a name recorded twice";
  EXPECT_EQ(static_cast<int>(r.size()), stazioni.size() * NomiPerStazione + NomiComuni);
}

}  // namespace
}  // namespace qo
