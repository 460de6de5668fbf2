/*
 * Pins down small helpers that clamp numbers, turn yes/no flags into text and back, handle
 * numbered bits and ask confirmation questions. The pure helpers are checked by direct calls. The
 * questions run under the Conferme fixture: a test queues answers with porta().Rispondi before the
 * call that asks, then inspects porta().messaggi to see what was shown. Global flags such as
 * ChiusuraForzataOk and MailInviataChiestaOk change those results, so tests set them before the
 * call and must not leave them altered.
 */
#include "foundation/text/limits_flags.h"

#include "foundation/globals.h"
#include "foundation/windows/messages/messages.h"
#include "support/test_environment.h"

#include <QFile>

#include <gtest/gtest.h>

#include <climits>

namespace qo {
namespace {

TEST(Limiti, ClampsAndDefaults) {
  EXPECT_EQ(LimitaValore(5, 10, 3), 10);  // the minimum wins
  EXPECT_EQ(LimitaValore(5, 1, 3), 3);
  EXPECT_EQ(LimitaValore(0, 1, 3), 1);
  // Reals follow the same rule for crossed bounds: with minimum 3 and maximum 1 the minimum is
  // returned.
  EXPECT_DOUBLE_EQ(LimitaReale(2.5, 3, 1), 3);
  EXPECT_DOUBLE_EQ(LimitaReale(-0.5, -1, 1), -0.5);
  EXPECT_EQ(MinimoIntero(-2, 3), -2);
  EXPECT_EQ(MassimoIntero(-2, 3), 3);
  EXPECT_DOUBLE_EQ(MassimoReale(-2.5, -3), -2.5);
  EXPECT_EQ(PositivoODefault(1, 7), 1);
  EXPECT_EQ(PositivoODefault(0, 7), 7);
  // The lower bound is exclusive: 15 itself falls back to the maximum, 160, and is not raised to
  // the next value.
  EXPECT_EQ(EntroLimitiOMassimo(15, 15, 160), 160);
  EXPECT_EQ(EntroLimitiOMassimo(100, 15, 160), 100);
  EXPECT_EQ(EntroLimitiOMassimo(160, 15, 160), 160);
  // The second argument is a count, so with 3 items the valid indexes are 0 to 2.
  EXPECT_EQ(LimitaIndice(5, 3), 2);
  EXPECT_EQ(LimitaIndice(-1, 3), 0);
  EXPECT_EQ(LimitaIndice(2, 3), 2);
  // The result is the start plus half the difference of the sizes: 10 + (100 - 21) / 2 is 49, the
  // half dropped. From start 0 the sum would be -5 and 1 is expected instead, while a negative
  // start keeps its negative result, -5 - 5 = -10.
  EXPECT_EQ(PosizioneCentrata(0, 10, 20), 1);
  EXPECT_EQ(PosizioneCentrata(-5, 10, 20), -10);
  EXPECT_EQ(PosizioneCentrata(10, 100, 21), 49);
  EXPECT_EQ(PosizioneCentrata(INT_MAX, INT_MAX, INT_MIN), INT_MAX);  // no wrap-around
}

TEST(Flag, LettersAndNumbers) {
  EXPECT_TRUE(FlagDaByte(2));
  EXPECT_FALSE(FlagDaIntero(0));
  EXPECT_EQ(FlagInSN(true), "S");
  EXPECT_EQ(FlagInSN(false), "N");
  EXPECT_EQ(FlagInSSpazio(false), " ");
  // These two numeric forms give true the smaller number, so neither result can be tested as a C++
  // truth value.
  EXPECT_EQ(FlagInUnoDue(false), 2);
  EXPECT_EQ(FlagInZeroDieci(true), 0);
  EXPECT_EQ(FlagInZeroDieci(false), 10);

  EXPECT_TRUE(SNInFlag("si"));
  EXPECT_FALSE(SNInFlag("No"));
  EXPECT_FALSE(SNInFlag(""));
  // The readers differ on doubtful text. This one looks at the first character untrimmed, so " N"
  // counts as blank and gives true, while "X" gives false; SNInFlagSalvoNo accepts both "X" and an
  // empty text.
  EXPECT_TRUE(SNInFlagDefaultSi(""));
  EXPECT_TRUE(SNInFlagDefaultSi(" N"));
  EXPECT_FALSE(SNInFlagDefaultSi("X"));
  EXPECT_TRUE(SNInFlagSalvoNo("X"));
  EXPECT_TRUE(SNInFlagSalvoNo(""));
  EXPECT_FALSE(SNInFlagSalvoNo("no"));

  // Leading blanks and tabs are skipped and the first letter decides; an unknown letter gives an
  // empty text, which the DefaultNo form turns into "N".
  EXPECT_EQ(NormalizzaSN("  s"), "S");
  EXPECT_EQ(NormalizzaSN("\tno "), "N");
  EXPECT_EQ(NormalizzaSN("x"), "");
  EXPECT_EQ(NormalizzaSNDefaultNo("x"), "N");
  EXPECT_EQ(NormalizzaSNDefaultNo(" Si"), "S");
}

TEST(Flag, PositionalTexts) {
  EXPECT_TRUE(SNInFlagPosizione(" S s", 2));
  EXPECT_TRUE(SNInFlagPosizione(" S s", 4));
  EXPECT_FALSE(SNInFlagPosizione(" S s", 1));
  EXPECT_FALSE(SNInFlagPosizione(" S s", 5));  // past the end
  EXPECT_TRUE(SNInFlagPosizione("S", 0));      // below 1 reads the first
  EXPECT_TRUE(SNInFlagPosizione("S", -3));

  QString flag = " S";
  // Position 4 lies past the two characters present, so position 3 is filled with a space.
  // Clearing a flag also writes a space, not "N".
  ImpostaFlagPosizione(flag, 4, true);
  EXPECT_EQ(flag, " S S");
  ImpostaFlagPosizione(flag, 2, false);
  EXPECT_EQ(flag, "   S");
  // Unlike reading, writing at 0 does nothing; 999 is the last position that can be written.
  ImpostaFlagPosizione(flag, 0, true);
  ImpostaFlagPosizione(flag, 1000, true);
  EXPECT_EQ(flag, "   S");
  ImpostaFlagPosizione(flag, 999, true);
  EXPECT_EQ(flag.size(), 999);
  EXPECT_TRUE(SNInFlagPosizione(flag, 999));
}

TEST(Bit, NumberedFromOne) {
  EXPECT_EQ(PotenzaDiDue(0), 1);
  EXPECT_EQ(PotenzaDiDue(10), 1024);
  // Exponent 31 lands on the sign bit, hence INT_MIN; exponents outside 0 to 31 give 0.
  EXPECT_EQ(PotenzaDiDue(31), INT_MIN);
  EXPECT_EQ(PotenzaDiDue(32), 0);
  EXPECT_EQ(PotenzaDiDue(-1), 0);
  // 5 is binary 101, so bits 1 and 3 are set and bit 2 is not.
  EXPECT_TRUE(BitAttivo(5, 1));
  EXPECT_FALSE(BitAttivo(5, 2));
  EXPECT_TRUE(BitAttivo(5, 3));
  EXPECT_TRUE(BitAttivo(-1, 31));
  EXPECT_FALSE(BitAttivo(-1, 32));  // the sign bit never answers true
  EXPECT_FALSE(BitAttivo(-1, 0));
  EXPECT_FALSE(BitAttivo(-1, 33));
  EXPECT_EQ(BitSe(true, 4), 8);
  EXPECT_EQ(BitSe(false, 4), 0);
  // The result is the bit's own weight, not the whole value: 7 lacks bit 4 (weight 8), so it
  // yields 0 rather than 7.
  EXPECT_EQ(BitForzato(false, 8, 4), 8);
  EXPECT_EQ(BitForzato(false, 7, 4), 0);
  EXPECT_EQ(BitForzato(true, 0, 1), 1);
}

class Conferme : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    ChiusuraForzataOk = false;
  }
  void TearDown() override {
    // Cleared again here because the flag is global: left true, it would make later confirmations
    // answer yes without showing anything. TearDown runs even after a failed ASSERT.
    ChiusuraForzataOk = false;
    AmbienteTest::TearDown();
  }
};

TEST_F(Conferme, AskYesOrNoWithTheQuestionWindow) {
  porta().Rispondi(1);
  EXPECT_TRUE(Conferma("Confermi la cancellazione"));
  porta().Rispondi(2);
  EXPECT_FALSE(Conferma("Confermi la cancellazione"));
  // An answer that is neither button counts as no.
  porta().Rispondi(0);
  EXPECT_FALSE(Conferma("Confermi la cancellazione"));
  ASSERT_EQ(porta().messaggi.size(), 3u);
  const auto& m = porta().messaggi.front();
  EXPECT_EQ(m.testo, "Confermi la cancellazione");
  EXPECT_TRUE(m.domanda);
  EXPECT_EQ(m.pulsanti, QStringList({"Button1_si", "Button2_no"}));
}

TEST_F(Conferme, TextsAreComposedInOrder) {
  for (int i = 0; i < 4; ++i) porta().Rispondi(1);
  EXPECT_TRUE(ConfermaTradotto("Confermi uscita"));
  // The parts are joined with nothing between them, so the caller supplies the spaces.
  EXPECT_TRUE(ConfermaConSuffisso("Confermi eliminazione ", "ARTICOLO 12"));
  EXPECT_TRUE(ConfermaTreParti("Errore formula: ", "manca \")\"", " Confermi uscita"));
  EXPECT_TRUE(ConfermaCancellaRighe());
  EXPECT_EQ(porta().testiMostrati(),
            QStringList({"Confermi uscita", "Confermi eliminazione ARTICOLO 12",
                         "Errore formula: manca \")\" Confermi uscita",
                         "Confermi la cancellazione di tutte le righe"}));
}

TEST_F(Conferme, RewritingAsksOnlyForAnExistingFile) {
  // The "%s" in the name must reach the message unchanged, not be taken as a format placeholder.
  const QString nome = Percorso("Dati/uscita %s.txt");
  EXPECT_TRUE(ConfermaRiscrittura(nome));
  EXPECT_TRUE(porta().messaggi.empty());

  QFile file(nome);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  porta().Rispondi(2);
  EXPECT_FALSE(ConfermaRiscrittura(nome));
  EXPECT_EQ(porta().testiMostrati(), QStringList({"Confermi riscrittura " + nome}));
}

TEST_F(Conferme, AForcedCloseAnswersYesWithoutAWindow) {
  const QString nome = Percorso("Dati/esistente.txt");
  // The file must exist: for a missing one ConfermaRiscrittura answers yes anyway, and the flag
  // would not be tested.
  QFile file(nome);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  ChiusuraForzataOk = true;
  EXPECT_TRUE(Conferma("Confermi"));
  EXPECT_TRUE(ConfermaCancellaRighe());
  EXPECT_TRUE(ConfermaRiscrittura(nome));
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST(Limiti, LastDocumentsTable) {
  // Rows sit on both sides of each threshold: a count must exceed 10000, 1500, 300 or 100 to reach
  // the next band, so 1500 still belongs to the band of 301.
  struct Caso {
    int conteggio;
    int attesi[5];  // kinds 2, 3, 4, 5 and another kind
  } casi[] = {{10001, {20, 50, 200, 1000, 3000}},
              {10000, {10, 30, 100, 200, 5000}},
              {1501, {10, 30, 100, 200, 5000}},
              {1500, {5, 15, 30, 50, 100}},
              {301, {5, 15, 30, 50, 100}},
              {300, {5, 10, 20, 30, 50}},
              {101, {5, 10, 20, 30, 50}},
              {100, {5, 10, 15, 20, 30}},
              {0, {5, 10, 15, 20, 30}}};
  // Same order as the columns of attesi.
  const int tipi[5] = {2, 3, 4, 5, 1};
  for (const auto& caso : casi) {
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(NumeroUltimiDocumenti(tipi[i], caso.conteggio), caso.attesi[i])
          << caso.conteggio << " tipo " << tipi[i];
    }
  }
}

TEST(Flag, FlagTextsAndFilters) {
  int flag = 0;
  InvertiFlag(flag);
  EXPECT_EQ(flag, 1);
  // Any nonzero value counts as set, so 7 becomes 0.
  flag = 7;
  InvertiFlag(flag);
  EXPECT_EQ(flag, 0);
  // Here indexes start from 0 and only a capital "S" counts. An empty text means active for
  // FlagSAttivo but not set for FlagSImpostato.
  EXPECT_TRUE(FlagSAttivo(QString(), 5));
  EXPECT_TRUE(FlagSAttivo(QStringLiteral("NS"), 1));
  EXPECT_FALSE(FlagSAttivo(QStringLiteral("NS"), 0));
  EXPECT_FALSE(FlagSAttivo(QStringLiteral("NS"), 2));  // shorter text
  EXPECT_FALSE(FlagSAttivo(QStringLiteral("Ns"), 1));
  EXPECT_FALSE(FlagSImpostato(QString(), 0));
  EXPECT_TRUE(FlagSImpostato(QStringLiteral("NS"), 1));
  EXPECT_FALSE(FlagSImpostato(QStringLiteral("NS"), -1));
  for (bool flag : {false, true}) {
    // Filter 0 lets both through, 1 wants true, 2 wants false, and other values reject both.
    // FiltroBit applies the same choice to a bit numbered from 1.
    EXPECT_TRUE(FiltroSiNo(0, flag));
    EXPECT_EQ(FiltroSiNo(1, flag), flag);
    EXPECT_EQ(FiltroSiNo(2, flag), !flag);
    EXPECT_FALSE(FiltroSiNo(3, flag));
  }
  EXPECT_TRUE(FiltroBit(1, 0b100, 3));
  EXPECT_FALSE(FiltroBit(2, 0b100, 3));
  EXPECT_TRUE(FiltroBit(2, 0b100, 1));
  EXPECT_TRUE(FiltroBit(0, 0, 1));
  EXPECT_FALSE(FiltroBit(-1, 0b100, 3));
}

TEST_F(Conferme, LongSortAsksFromFifteenHundredItems) {
  EXPECT_FALSE(ConfermaOrdinamentoLungo(1499));  // no question below 1500
  EXPECT_TRUE(porta().messaggi.empty());
  // The result is the reverse of the other confirmations: true means the user answered no.
  porta().Rispondi(RispostaNo);
  EXPECT_TRUE(ConfermaOrdinamentoLungo(1500));
  porta().Rispondi(RispostaSi);
  EXPECT_FALSE(ConfermaOrdinamentoLungo(20000));
  EXPECT_EQ(porta().messaggi.back().testo,
            QStringLiteral("L'ordinamento può richiedere alcuni minuti. Continuo ?"));
}

TEST_F(Conferme, MailQuestionIsAskedOncePerBatch) {
  MailInviataAutomaticaOk = false;
  MailInviataChiestaOk = false;
  porta().Rispondi(RispostaSi);
  EXPECT_TRUE(ChiediMailInviata(QString()));
  // MailInviataChiestaOk now records that the question was put, so this call returns false
  // although the first answer was yes.
  EXPECT_FALSE(ChiediMailInviata(QStringLiteral("Altra domanda?")));  // not asked again
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo, QStringLiteral("La mail è stata inviata con successo?"));

  // Clearing the flag starts a new batch, and the question may be asked again.
  MailInviataChiestaOk = false;
  porta().Rispondi(RispostaNo);
  EXPECT_FALSE(ChiediMailInviata(QStringLiteral("Inviata?")));
  EXPECT_EQ(porta().messaggi.back().testo, QStringLiteral("Inviata?"));

  // Unattended: yes without asking, then the same answer.
  MailInviataChiestaOk = false;
  MailInviataAutomaticaOk = true;
  EXPECT_TRUE(ChiediMailInviata(QString()));
  EXPECT_TRUE(ChiediMailInviata(QString()));
  EXPECT_EQ(porta().messaggi.size(), 2u);
  // Conferme itself resets just ChiusuraForzataOk, so this flag is put back by hand.
  MailInviataAutomaticaOk = false;
}

}  // namespace
}  // namespace qo
