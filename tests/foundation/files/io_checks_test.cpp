/*
 * Checks how ControllaIOLettura and ControllaIOScrittura turn the pending platform result into
 * true or false, clear it and, when given a label, log a failure. It also covers the rules by
 * which ChiediCreaFileVuoto lets an empty archive be created. Most tests set a result by hand,
 * call the check and compare the log lines, which a fixed clock makes predictable. The pending
 * result and the mode flags are global, so they are reset before each test.
 */
#include "foundation/files/io_checks.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/files/logs.h"
#include "platform/file_io.h"
#include "support/test_environment.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace qo {
namespace {

class ControlliIOTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // Gives log lines a constant stamp, "05/03/2024 14:07:09 045": day before month, and
    // milliseconds padded to three digits.
    ImpostaOrologioLog([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 45)); });
    // Tests change these globals and TearDown does not restore them, so each test starts by
    // setting them again.
    TracciaAvvioAttiva = false;
    InizioTracciaAvvio = QDateTime();
    ModoRete = false;
    ChiusuraForzataOk = false;
    platform::LeggiRisultatoIO();
  }
  void TearDown() override {
    // The empty function takes the fixed clock away so that it does not outlast the test.
    ImpostaOrologioLog({});
    AmbienteTest::TearDown();
  }

  static QStringList Righe(const QString& percorso) {
    QStringList righe;
    platform::LeggiRigheTesto(percorso, righe);
    // Reading the log sets a result of its own; dropping it keeps that from reaching the next
    // check.
    platform::LeggiRisultatoIO();
    return righe;
  }
};

TEST_F(ControlliIOTest, LetturaRiuscitaNonScriveNulla) {
  platform::ImpostaRisultatoIO(platform::IO_OK);
  EXPECT_TRUE(ControllaIOLettura(QStringLiteral("Apri Clienti")));
  // Success must not even create the log file.
  EXPECT_FALSE(platform::EsisteFile(PercorsoFileSys(FileErrDebug)));
}

TEST_F(ControlliIOTest, LetturaFallitaScriveEtichettaECodiceConDueSpazi) {
  platform::ImpostaRisultatoIO(platform::IO_ACCESSO_NEGATO);
  EXPECT_FALSE(ControllaIOLettura(QStringLiteral("Apri Clienti")));
  EXPECT_EQ(platform::RisultatoIOPendente(), platform::IO_OK) << "the check clears the result";
  // The two spaces before the equals sign belong to the expected format, and 5 is the value of
  // IO_ACCESSO_NEGATO.
  EXPECT_EQ(
      Righe(PercorsoFileSys(FileErrDebug)),
      QStringList{QStringLiteral("05/03/2024 14:07:09 045 - @ read Apri Clienti Errore IO  = 5")});
}

TEST_F(ControlliIOTest, LetturaSenzaEtichettaRestituisceEsitoSenzaLog) {
  platform::ImpostaRisultatoIO(platform::IO_ACCESSO_NEGATO);
  // The startup trace is on to show that a missing label silences both logs, while the result is
  // still returned and cleared.
  TracciaAvvioAttiva = true;
  EXPECT_FALSE(ControllaIOLettura());
  EXPECT_EQ(platform::RisultatoIOPendente(), platform::IO_OK);
  EXPECT_FALSE(platform::EsisteFile(PercorsoFileSys(FileErrDebug)));
  EXPECT_FALSE(platform::EsisteFile(PercorsoTracciaAvvio()));
}

// Uses a real failed open instead of a result set by hand, to show that FileDati::Apri leaves its
// code, here 2, where the check finds it.
TEST_F(ControlliIOTest, OperazioneRealeDellaPiattaformaArrivaAlControllo) {
  platform::FileDati file;
  EXPECT_FALSE(
      file.Apri(PercorsoFileDati(QStringLiteral("Manca.dat")), platform::FileDati::Modo::Lettura));
  EXPECT_FALSE(ControllaIOLettura(QStringLiteral("Manca.dat")));
  const QStringList righe = Righe(PercorsoFileSys(FileErrDebug));
  ASSERT_EQ(righe.size(), 1);
  EXPECT_TRUE(righe[0].endsWith(QStringLiteral("@ read Manca.dat Errore IO  = 2")));
}

TEST_F(ControlliIOTest, LetturaConTracciaAvvioLasciaUnaRigaPerOgniLetturaControllata) {
  TracciaAvvioAttiva = true;
  platform::ImpostaRisultatoIO(platform::IO_OK);
  ControllaIOLettura(QStringLiteral("LoadSys"));
  platform::ImpostaRisultatoIO(platform::IO_FILE_NON_TROVATO);
  ControllaIOLettura(QStringLiteral("LoadUltima"));
  // The trace also records successful reads, unlike the error log; a failed one gets the
  // "Ok3=false" suffix.
  EXPECT_EQ(
      Righe(PercorsoTracciaAvvio()),
      (QStringList{QStringLiteral("05/03/2024 14:07:09 045 - LoadSys"),
                   QStringLiteral("05/03/2024 14:07:09 045 - LoadUltima <<< Ok3=false <<<")}));
}

TEST_F(ControlliIOTest, ScritturaAccettaSoloZero) {
  struct Caso {
    int codice;
    bool atteso;
  };
  for (const Caso c :
       {Caso{platform::IO_OK, true}, Caso{platform::IO_FILE_NON_TROVATO, false},
        Caso{platform::IO_ACCESSO_NEGATO, false}, Caso{platform::IO_ERRORE_SCRITTURA, false}}) {
    SCOPED_TRACE(c.codice);
    platform::ImpostaRisultatoIO(c.codice);
    EXPECT_EQ(ControllaIOScrittura(QStringLiteral("Salva")), c.atteso);
    EXPECT_EQ(platform::RisultatoIOPendente(), platform::IO_OK);
  }
  // Three lines for four cases: the successful write adds nothing, and failures are appended in
  // call order.
  EXPECT_EQ(
      Righe(PercorsoFileSys(FileErrDebug)),
      (QStringList{QStringLiteral("05/03/2024 14:07:09 045 - @ write Salva Errore IO  = 2"),
                   QStringLiteral("05/03/2024 14:07:09 045 - @ write Salva Errore IO  = 5"),
                   QStringLiteral("05/03/2024 14:07:09 045 - @ write Salva Errore IO  = 101")}));
}

TEST_F(ControlliIOTest, ScritturaFallitaSenzaEtichettaNonScriveLog) {
  platform::ImpostaRisultatoIO(platform::IO_ACCESSO_NEGATO);
  EXPECT_FALSE(ControllaIOScrittura());
  EXPECT_FALSE(platform::EsisteFile(PercorsoFileSys(FileErrDebug)));
}

TEST_F(ControlliIOTest, ChiediCreaFileVuotoSegueLeRegole) {
  const QString esistente = PercorsoFileDati(QStringLiteral("Esiste.dat"));
  CreaFileVuoto(esistente);
  const QString mancante = PercorsoFileDati(QStringLiteral("Manca.dat"));
  struct Caso {
    const char* nome;
    bool rete;
    int codice;
    QString percorso;
    bool senzaDomanda;
    int risposta;  // -1: no question expected
    bool atteso;
  };
  // An existing file is never replaced, on a network or not. Code 5 rules out creation in network
  // mode but not locally, where the missing file is created. With senzaDomanda the answer comes
  // without a question; otherwise reply 1 accepts and 2 refuses.
  const Caso casi[] = {
      {"rete, codice 5: mai", true, 5, mancante, true, -1, false},
      {"rete, codice 2, senza domanda", true, 2, mancante, true, -1, true},
      {"file esistente: mai", false, 2, esistente, true, -1, false},
      {"rete, file esistente: mai", true, 2, esistente, false, -1, false},
      {"locale, codice 5, senza domanda", false, 5, mancante, true, -1, true},
      {"domanda, Si", false, 2, mancante, false, 1, true},
      {"domanda, No", false, 3, mancante, false, 2, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ModoRete = c.rete;
    // Messages pile up across cases, so the list is emptied to let the count below refer to this
    // case alone.
    porta().messaggi.clear();
    // The reply has to be queued beforehand, because the question is asked and answered within the
    // call.
    if (c.risposta >= 0) porta().Rispondi(c.risposta);
    EXPECT_EQ(ChiediCreaFileVuoto(c.codice, c.percorso, QStringLiteral("Archivio Clienti"),
                                  c.senzaDomanda),
              c.atteso);
    if (c.risposta >= 0) {
      ASSERT_EQ(porta().messaggi.size(), 1u);
      EXPECT_EQ(porta().messaggi[0].testo, QStringLiteral("Archivio Clienti vuoto, lo creo?"));
      EXPECT_TRUE(porta().messaggi[0].domanda);
    } else {
      EXPECT_TRUE(porta().messaggi.empty());
    }
  }
}

}  // namespace
}  // namespace qo
