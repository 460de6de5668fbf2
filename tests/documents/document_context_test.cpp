/*
 * Checks how the current document's type, year, number and series are kept, saved and restored,
 * how a header is cleared and which accounting date applies. All of it runs on global state: the
 * document type picks one of the series slots, and the series functions called here without a slot
 * then work on that one. Each test therefore sets the type first and the series after it.
 * Out-of-range input is part of the contract under test, as the readers answer with a usable value
 * instead of failing.
 */
#include "documents/store/document_records.h"

#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "support/test_environment.h"

namespace qo {
namespace {

// The type set here makes slot 2 current, which is why the tests write index 2 directly and then
// read it back through functions that take no slot.
class ContestoDocTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    TipoDocAttivo = TipoDocFattura;  // slot 2
    for (int s = 0; s < NumSlotSerieDoc; ++s) {
      // Six series do not cap the current one: the first test stores 15 and reads 11, the last of
      // the twelve letters, not 5.
      NumBollettari[s] = 6;
      BollettariPredefiniti[s] = 0;
      BollettariCorrenti[s] = 0;
      for (int n = 0; n < NumSerieDoc; ++n) NomiBollettari[s][n].clear();
    }
  }
};

TEST_F(ContestoDocTest, SerieFuoriIntervalloSonoLimitateDaChiLegge) {
  // The result is the slot that was written, not the series.
  EXPECT_EQ(ImpostaBollettario(15), 2);
  EXPECT_EQ(BollettariCorrenti[2], 15);  // stored as given
  EXPECT_EQ(BollettarioCorrente(), 11);
  EXPECT_EQ(CarattereBollettario(), QLatin1Char('L'));
  ImpostaBollettario(-3);
  EXPECT_EQ(BollettarioCorrente(), 0);
  // A letter asked for by index falls back to A on either side of the range, whereas the current
  // series goes to the nearest end: 15 reads as L, but index 12 gives A.
  EXPECT_EQ(LetteraBollettario(12), QLatin1Char('A'));
  EXPECT_EQ(LetteraBollettario(-1), QLatin1Char('A'));

  struct Caso {
    const char* testo;
    int indice;
  };
  // Only the first character counts and case is ignored, so "B2" gives 1. Letters past L stop at
  // 11; empty text, a space or a digit gives 0.
  const Caso casi[] = {{"c", 2}, {"", 0}, {"Z", 11}, {"B2", 1}, {" ", 0}, {"z", 11}, {"1", 0}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    EXPECT_EQ(IndiceBollettarioDaLettera(QString::fromUtf8(c.testo)), c.indice);
  }
  EXPECT_EQ(IndiceBollettarioDaLettera(QStringLiteral("é")), 11);  // not an ASCII letter
  EXPECT_EQ(LetteraBollettarioDaTesto(QStringLiteral("d")), QLatin1Char('D'));
  ImpostaBollettarioDaTesto(QStringLiteral("c"));
  EXPECT_EQ(BollettarioCorrente(), 2);

  // The count is limited when read to 1..12, so 0 still leaves one series and 40 gives a last
  // index of 11.
  NumBollettari[2] = 0;
  EXPECT_EQ(NumeroBollettari(), 1);
  NumBollettari[2] = 40;
  EXPECT_EQ(NumeroBollettari(), 12);
  EXPECT_EQ(UltimoBollettario(), 11);
}

TEST_F(ContestoDocTest, TestiDellaSerie) {
  struct Caso {
    const char* nome;
    int numero, corrente;
    const char *serie, *seMultipla, *suffisso, *titolo;
  };
  NomiBollettari[2][1] = QStringLiteral("Note di Credito");
  // The four texts follow different conditions. The plain series text needs only a series other
  // than A, even when the count is 1. The "se multipla" text and the title need more than one
  // series, and the suffix needs both, so it stays empty for A.
  const Caso casi[] = {
      {"unica", 1, 0, "", "", "", ""},
      {"unica ma corrente B", 1, 1, "/B", "", "", ""},
      {"multipla, A", 3, 0, "", "/A", "", " (bollettario Bollettario A)"},
      {"multipla, B con nome", 3, 1, "/B", "/B", "B", " (bollettario Note di Credito)"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    NumBollettari[2] = c.numero;
    ImpostaBollettario(c.corrente);
    EXPECT_EQ(TestoSerieBollettario(), QString::fromLatin1(c.serie));
    EXPECT_EQ(TestoSerieSeMultipla(), QString::fromLatin1(c.seMultipla));
    EXPECT_EQ(SuffissoBollettario(), QString::fromLatin1(c.suffisso));
    EXPECT_EQ(TestoBollettarioTitolo(), QString::fromLatin1(c.titolo));
  }
  // A name made only of spaces counts as missing and gives the default built from the letter; an
  // index outside 0..11 gives the default for A.
  NomiBollettari[2][3] = QStringLiteral("   ");
  EXPECT_EQ(NomeBollettario(3), QStringLiteral("Bollettario D"));
  EXPECT_EQ(NomeBollettario(-1), QStringLiteral("Bollettario A"));
  EXPECT_EQ(NomeBollettario(12), QStringLiteral("Bollettario A"));

  // With several series the default is limited to 11, not to the count: 30 with 3 series gives 11.
  // With a single series the stored default is ignored and 0 results.
  BollettariPredefiniti[2] = 30;
  NumBollettari[2] = 3;
  EXPECT_EQ(BollettarioPredefinito(), 11);
  NumBollettari[2] = 1;
  EXPECT_EQ(BollettarioPredefinito(), 0);
  EXPECT_TRUE(BollettarioUnico());
}

TEST_F(ContestoDocTest, RipristinoMetteLaSerieNelloSlotDelTipoSalvato) {
  TipoDocAttivo = TipoDocPreventivo;
  AnnoDocAttivo = 2024;
  NumDocAttivo = 17;
  ImpostaBollettario(3);
  ContestoDoc salvato;
  SalvaContestoDoc(salvato);
  EXPECT_EQ(salvato.TipoDoc, 4);
  EXPECT_EQ(salvato.Bollettario, 3);

  TipoDocAttivo = TipoDocFattura;
  AnnoDocAttivo = 2025;
  NumDocAttivo = 2;
  ImpostaBollettario(5);
  // Cleared so that the 3 expected below can only come from the restore.
  BollettariCorrenti[0] = 0;

  // The slot must follow the saved type. If it were chosen from the type current before the call,
  // 3 would overwrite the invoices' 5 in slot 2 and slot 0 would stay 0.
  RipristinaContestoDoc(salvato);
  EXPECT_EQ(TipoDocAttivo, 4);
  EXPECT_EQ(AnnoDocAttivo, 2024);
  EXPECT_EQ(NumDocAttivo, 17);
  EXPECT_EQ(BollettariCorrenti[0], 3);  // the quotes' slot
  EXPECT_EQ(BollettariCorrenti[2], 5);  // the invoices' slot is untouched
}

TEST_F(ContestoDocTest, ContestoAusiliarioCopiaTestataEChiave) {
  TipoDocAttivo = TipoDocDdt;
  AnnoDocAttivo = 2023;
  NumDocAttivo = 9;
  ImpostaBollettario(1);
  TestataDocAttiva.REC.DestFattNom1 = QStringLiteral("Rossi");
  TestataDocAttiva.REC.RISPOSTE3[33] = QStringLiteral("r33");
  TestataDocAttiva.NumDoc = 9;
  ChiaveDocAttiva.NumDocu = 9;
  ChiaveDocAttiva.REC.NUMRECTEST = 4;
  RecParamDocAus aus;
  SalvaContestoDocAus(aus);

  // Everything saved is overwritten, so the checks pass only if the auxiliary context holds its
  // own copy of header and key.
  TipoDocAttivo = TipoDocFatturaAcquisto;
  AnnoDocAttivo = 2020;
  NumDocAttivo = 1;
  TestataDocAttiva = FileRec_TestFatt2v();
  TestataDocAttiva.REC.DestFattNom1 = QStringLiteral("altro");
  ChiaveDocAttiva = FILEKEY_TESTFATT2f();
  BollettariCorrenti[1] = 0;

  RipristinaContestoDocAus(aus);
  EXPECT_EQ(TipoDocAttivo, 2);
  EXPECT_EQ(AnnoDocAttivo, 2023);
  EXPECT_EQ(NumDocAttivo, 9);
  // Reads the slot of the restored type, so it depends on both type and series having come back.
  EXPECT_EQ(BollettarioCorrente(), 1);
  EXPECT_EQ(TestataDocAttiva.REC.DestFattNom1, QStringLiteral("Rossi"));
  EXPECT_EQ(TestataDocAttiva.REC.RISPOSTE3[33], QStringLiteral("r33"));
  EXPECT_EQ(TestataDocAttiva.NumDoc, 9);
  EXPECT_EQ(ChiaveDocAttiva.NumDocu, 9);
  EXPECT_EQ(ChiaveDocAttiva.REC.NUMRECTEST, 4);
}

TEST_F(ContestoDocTest, TestataAzzerata) {
  GiornoLavoro = 5;
  MeseLavoro = 3;
  AnnoLavoro = 2026;
  ChiaveDocAttiva.NumDocu = 77;
  struct Caso {
    int immediatoDifferito;
    bool arrotondamento;
    int sottotipo, alternativo, bloccaTot;
  };
  // Sub-type 10 comes only with setting 2. The alternative 11 and the total lock 3 appear only in
  // the middle row, which also turns rounding on.
  const Caso casi[] = {{0, false, 11, 10, 0}, {1, true, 11, 11, 3}, {2, false, 10, 10, 0}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.immediatoDifferito);
    ImmediatoDifferito = c.immediatoDifferito;
    ArrotondamentoImpostaOk = c.arrotondamento;
    // The header is dirtied on every pass; otherwise the cleared values could be left over from
    // the pass before.
    TestataDocAttiva.REC.TOT_FATTURA = 100;
    TestataDocAttiva.REC.DOMANDE3[1] = QStringLiteral("q");
    TestataDocAttiva.NumDoc = 5;
    TestataDocAttiva.Stato2 = 'N';
    AzzeraTestataDoc();
    const Rec_TestFatt2v& t = TestataDocAttiva.REC;
    EXPECT_EQ(TestataDocAttiva.Stato2, 'A');
    EXPECT_EQ(TestataDocAttiva.NumDoc, 0);
    EXPECT_EQ(t.DGG, 5);
    EXPECT_EQ(t.DMM, 3);
    EXPECT_EQ(t.DAA, 2026);
    EXPECT_EQ(t.Listino, 1);
    EXPECT_EQ(t.NOMECLIFATT, -1);
    EXPECT_EQ(t.TOT_FATTURA, 0.0);
    EXPECT_TRUE(t.DOMANDE3[1].isEmpty());
    EXPECT_EQ(t.TipoDocForn2, c.sottotipo);
    EXPECT_EQ(TipoDocFornAlternativo(), c.alternativo);
    EXPECT_EQ(t.TpBloccaTot, c.bloccaTot);
  }
  EXPECT_EQ(ChiaveDocAttiva.NumDocu, 77);  // the key is not touched

  TestataDocAttiva.REC.DOMANDE3[33] = QStringLiteral("d");
  TestataDocAttiva.REC.RISPOSTE3[1] = QStringLiteral("r");
  TestataDocAttiva.REC.DestFattNom1 = QStringLiteral("resta");
  // Clears questions and answers alone; the name set above must survive.
  AzzeraDomandeRisposte();
  EXPECT_TRUE(TestataDocAttiva.REC.DOMANDE3[33].isEmpty());
  EXPECT_TRUE(TestataDocAttiva.REC.RISPOSTE3[1].isEmpty());
  EXPECT_EQ(TestataDocAttiva.REC.DestFattNom1, QStringLiteral("resta"));
}

TEST_F(ContestoDocTest, DataDiCompetenzaOppureDelDocumento) {
  struct Caso {
    const char* nome;
    int cpG, cpM;
    int giorno, mese, anno;
  };
  // Day and month must both be valid for the accounting date to be used. Otherwise the whole
  // document date replaces it, year included: 5/13 gives 10/1/2026, never a mix with 2025.
  const Caso casi[] = {{"valida", 31, 12, 31, 12, 2025},
                       {"giorno zero", 0, 12, 10, 1, 2026},
                       {"mese 13", 5, 13, 10, 1, 2026},
                       {"mese zero", 5, 0, 10, 1, 2026}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Rec_TestFatt2v& t = TestataDocAttiva.REC;
    t.DGG = 10;
    t.DMM = 1;
    t.DAA = 2026;
    t.CpG = static_cast<std::uint8_t>(c.cpG);
    t.CpM = static_cast<std::uint8_t>(c.cpM);
    t.CpA = 2025;
    // Starting from -1 exposes an output that the call leaves unset.
    int g = -1, m = -1, a = -1;
    DataCompetenzaDoc(g, m, a);
    EXPECT_EQ(g, c.giorno);
    EXPECT_EQ(m, c.mese);
    EXPECT_EQ(a, c.anno);
  }
}

}  // namespace
}  // namespace qo
