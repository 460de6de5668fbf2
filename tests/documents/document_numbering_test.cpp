/*
 * Tests the numbering of documents against real store files: picking and recording the last
 * number, skipping numbers in use, building the printed number, and warning about gaps, backward
 * dates and duplicates. The base fixture sets an invoice of 2024 and known values for the shared
 * settings, which the functions under test read without receiving them as arguments. A test then
 * writes counter or key files for that document, calls one function, and checks its result, the
 * document and the messages collected by porta(). Type, year and series in doc choose the files,
 * so changing them midway moves the test to another store.
 */
#include "documents/store/document_numbering.h"

#include "documents/document_book_helpers.h"
#include "documents/store/document.h"
#include "documents/store/document_lists.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QFileInfo>

namespace qo {
namespace {

// Fixture for the numbering tests. The settings it assigns are shared state that the tests change
// freely, so a new setting that affects numbering needs a starting value here, or the result could
// depend on which test ran before.
class NumerazioneDocTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    // The base environment is prepared first, so the values assigned below have the last word.
    test::AmbienteTest::SetUp();
    ModoRete = false;
    doc.Tipo = TipoDocFattura;
    doc.Anno = 2024;
    doc.Bollettario = 0;
    ImpostaBollettario(TipoDocFattura, 0);
    NumeroAlfanumerico = false;
    InizializzaNumero = true;
    VariazioneNumero = 0;
    AnnoVariazioneNumero = 0;
    PrefissoNumero.clear();
    SuffissoNumero.clear();
    // With 2 the progression check stays silent. The test of that check switches to 1 to get its
    // warnings.
    ControlloProgressione = 2;
    ControlloBuchiNumerazione = true;
    CriterioDuplicati = 0;
    SeparatoreMigliaia = 0;  // "punto"
    AnnoDueCifreOk = false;
  }

  // The last-number file of the store of doc.
  void ScriviNid(const QString& riga) {
    // The file name is worked out from doc at the moment of the call, so type, year and series
    // must be set before writing or reading the counter.
    ASSERT_TRUE(platform::SalvaRigheTesto(NomeFileDoc(doc, QStringLiteral("NID"), false), {riga}));
  }
  QString LeggiNid() {
    QStringList righe;
    // EXPECT is used because ASSERT needs a function returning void. If the read leaves no lines,
    // value(0) gives an empty string instead of going out of range, and the caller's comparison
    // then fails too.
    EXPECT_TRUE(platform::LeggiRigheTesto(NomeFileDoc(doc, QStringLiteral("NID"), false), righe));
    return righe.value(0);
  }

  Documento doc;  // an invoice of 2024, first series, not yet numbered
};

TEST_F(NumerazioneDocTest, ProssimoNumeroDalFileDelloStore) {
  EXPECT_TRUE(ProssimoNumeroDoc(doc));
  EXPECT_EQ(doc.Numero, 1);  // no NID file yet

  // The counter holds the last number used, not the next one: 41 in the file gives 42.
  ScriviNid(QStringLiteral("41"));
  EXPECT_TRUE(ProssimoNumeroDoc(doc));
  EXPECT_EQ(doc.Numero, 42);

  // Every type, year and series keeps its own counter.
  doc.Tipo = TipoDocDdt;
  EXPECT_TRUE(ProssimoNumeroDoc(doc));
  EXPECT_EQ(doc.Numero, 1);
  doc.Tipo = TipoDocFattura;
  doc.Bollettario = 1;
  EXPECT_TRUE(ProssimoNumeroDoc(doc));
  EXPECT_EQ(doc.Numero, 1);
  // This 7 belongs to series 1 of 2024. The next query, for series 0 of 2025, must still start
  // from 1, and going back to 2024 and series 1 must find the 7 again and give 8.
  ScriviNid(QStringLiteral("7"));
  doc.Anno = 2025;
  doc.Bollettario = 0;
  EXPECT_TRUE(ProssimoNumeroDoc(doc));
  EXPECT_EQ(doc.Numero, 1);
  doc.Anno = 2024;
  doc.Bollettario = 1;
  EXPECT_TRUE(ProssimoNumeroDoc(doc));
  EXPECT_EQ(doc.Numero, 8);
}

TEST_F(NumerazioneDocTest, UltimoNumeroNonTornaIndietro) {
  struct Caso {
    const char* nome;
    int corrente;
    const char* atteso;
  };
  // The file starts from 10 in each case. Saving 7 or 10 leaves 10, while 11 and 12 replace it, so
  // a jump of more than one is accepted as well.
  const Caso casi[] = {
      {"minore", 7, "10"}, {"uguale", 10, "10"}, {"seguente", 11, "11"}, {"oltre", 12, "12"}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ScriviNid(QStringLiteral("10"));
    doc.Numero = c.corrente;
    AggiornaUltimoNumero(doc);
    EXPECT_EQ(LeggiNid(), QLatin1String(c.atteso));
    // Even when the stored number wins, as with 7 against 10, the document keeps its own number.
    EXPECT_EQ(doc.Numero, c.corrente);
  }
  // The file holds 12 from the last case. ScriviUltimoNumero, unlike AggiornaUltimoNumero, may
  // lower the counter, and it turns a negative number into 0 before writing.
  doc.Numero = -3;
  ScriviUltimoNumero(doc);
  EXPECT_EQ(LeggiNid(), QStringLiteral("0"));
}

// The last number on a full disk: the NID file keeps its number, the save of the number says
// it failed and the person is told which number was not recorded.
TEST_F(NumerazioneDocTest, UltimoNumeroNonScrittoSuDiscoPienoLoDice) {
  ScriviNid(QStringLiteral("10"));
  doc.Numero = 1234567;
  using Scrittore = bool (*)(const Documento&);
  // Both writers share one signature, so the same failure checks run on the one that compares
  // first and on the one that writes directly.
  for (Scrittore scrivi : {Scrittore(AggiornaUltimoNumero), Scrittore(ScriviUltimoNumero)}) {
    porta().messaggi.clear();
    OraUltimoErrore = QDateTime();  // each writer's error is news, not a repeat held back
    {
      // The full disk lasts only for this inner block, so the counter is read back under normal
      // conditions. The limit of 4 bytes holds the old line of 4 but not the new one of 9.
      test::DiscoPieno pieno(4);  // "10\r\n" fits, "1234567\r\n" does not
      EXPECT_FALSE(scrivi(doc));
    }
    EXPECT_EQ(LeggiNid(), QStringLiteral("10"));
    EXPECT_EQ(doc.Numero, 1234567);
    ASSERT_EQ(porta().messaggi.size(), 1u);
    const QString& testo = porta().messaggi[0].testo;
    EXPECT_TRUE(
        testo.startsWith(
            QStringLiteral("Errore: Impossibile salvare l'ultimo numero usato (1234567)")))
        << testo.toStdString();
    EXPECT_TRUE(
        testo.contains(QFileInfo(NomeFileDoc(doc, QStringLiteral("NID"), false)).fileName()));
  }
  // With room again the number is recorded.
  EXPECT_TRUE(AggiornaUltimoNumero(doc));
  EXPECT_EQ(LeggiNid(), QStringLiteral("1234567"));
}

TEST_F(NumerazioneDocTest, NumeroLiberoSaltaLeChiaviInUsoSoloInRete) {
  // Slots 5 and 6 are taken and slot 7 is cancelled through STATO1 'A', so a search starting from
  // 5 must pass two numbers and stop at 7.
  test::ScriviChiaveLibro(doc, 5, test::ChiaveInUso(3, 5, 0));
  test::ScriviChiaveLibro(doc, 6, test::ChiaveInUso(3, 6, 0));
  FILEKEY_TESTFATT2f annullata = test::ChiaveInUso(3, 7, 0);
  annullata.STATO1 = 'A';
  test::ScriviChiaveLibro(doc, 7, annullata);

  doc.Numero = 5;
  EXPECT_TRUE(ControllaNumeroLibero(doc, false));  // single user: nothing to check
  EXPECT_EQ(doc.Numero, 5);

  ModoRete = true;
  // False means that the number had to change, not that the search failed: doc.Numero already
  // holds the free number, and the message tells the person about the move from 5 to 7.
  EXPECT_FALSE(ControllaNumeroLibero(doc, false));
  EXPECT_EQ(doc.Numero, 7);  // the cancelled slot is free
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral(
      "Documento esistente. E' stato modificato il numero del nuovo documento da 5 a 7")));

  doc.Numero = 9;  // beyond the file
  EXPECT_TRUE(ControllaNumeroLibero(doc, false));
  EXPECT_EQ(doc.Numero, 9);
  // The count is still the 1 left by the previous call, so a number that was already free adds no
  // message.
  EXPECT_EQ(porta().messaggi.size(), 1u);
}

TEST_F(NumerazioneDocTest, ProgressioneDiNumeroEDataAvvisaSoloSulLatoPrincipale) {
  // Document 4, dated 10 March, is the predecessor against which number 5 is compared.
  test::ScriviChiaveLibro(doc, 4, test::ChiaveInUso(3, 4, CodificaData31(10, 3, 2024)));
  doc.Numero = 5;
  ControlloProgressione = 1;
  const FILEKEY_TESTFATT2f buona = test::ChiaveInUso(3, 5, CodificaData31(11, 3, 2024));
  ControllaProgressioneNumero(doc, buona, false);
  EXPECT_TRUE(porta().messaggi.empty());

  // This key breaks both rules at once: its number 4 does not exceed the predecessor's 4, and 9
  // March comes before 10 March. Two separate messages are therefore expected, and an equal number
  // is enough for the first.
  const FILEKEY_TESTFATT2f indietro = test::ChiaveInUso(3, 4, CodificaData31(9, 3, 2024));
  ControllaProgressioneNumero(doc, indietro, true);  // mirror side: no checks
  EXPECT_TRUE(porta().messaggi.empty());
  ControllaProgressioneNumero(doc, indietro, false);
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(
      QStringLiteral("Il numero del documento precedente è maggiore")));
  EXPECT_TRUE(porta().messaggi[1].testo.contains(
      QStringLiteral("Doc. N.4 del 10/03/2024 - Doc. N.4 del >>> 09/03/2024 <<<")));

  ControlloProgressione = 2;
  ControllaProgressioneNumero(doc, indietro, false);
  // The two messages come from the earlier call; the same bad key adds none when the setting is 2.
  EXPECT_EQ(porta().messaggi.size(), 2u);
}

TEST_F(NumerazioneDocTest, NumeroFiscaleEAlfanumerico) {
  struct Caso {
    const char* nome;
    int tipo;
    int numero;
    int anno;
    int variazione;
    int annoVariazione;
    bool alfanumerico;
    const char* prefisso;
    const char* suffisso;
    bool annoCorto;
    int numFatt;
    const char* alfa;
  };
  // The variation is added only when the header year equals its year: 3 + 100 gives 103 for 2024,
  // but 3 stays 3 for 2023. A negative sum such as 3 - 10 becomes 0 with an empty text. In the
  // prefix and suffix, "aaaa" becomes 2024, or 24 with short years, and "aa" becomes 24. Without
  // alphanumeric numbering these models are ignored, type 2 pads 5 to "05", and 1234 takes the
  // thousands point.
  const Caso casi[] = {
      {"variazione dell'anno", 1, 3, 2024, 100, 2024, false, "", "", false, 103, "103"},
      {"variazione di altro anno", 1, 3, 2023, 100, 2024, false, "", "", false, 3, "3"},
      {"mai sotto zero", 1, 3, 2024, -10, 2024, false, "", "", false, 0, ""},
      {"prefisso con anno", 1, 7, 2024, 0, 0, true, "FT-aaaa/", "", false, 7, "FT-2024/7"},
      {"suffisso con anno breve", 1, 7, 2024, 0, 0, true, "", "/aa", false, 7, "7/24"},
      {"anno a due cifre", 1, 7, 2024, 0, 0, true, "FT-aaaa/", "", true, 7, "FT-24/7"},
      {"modelli ignorati se numerico", 1, 7, 2024, 0, 0, false, "FT-aaaa/", "/aa", false, 7, "7"},
      {"ddt a due cifre", 2, 5, 2024, 0, 0, false, "", "", false, 5, "05"},
      {"fattura con migliaia", 1, 1234, 2024, 0, 0, false, "", "", false, 1234, "1.234"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    doc.Tipo = c.tipo;
    doc.Numero = c.numero;
    // The year for the variation and the models comes from the header date, so it is set here
    // while doc.Anno stays 2024 even in the 2023 case.
    doc.Testata.REC.DAA = static_cast<std::uint16_t>(c.anno);
    VariazioneNumero = c.variazione;
    AnnoVariazioneNumero = c.annoVariazione;
    NumeroAlfanumerico = c.alfanumerico;
    PrefissoNumero = QString::fromUtf8(c.prefisso);
    SuffissoNumero = QString::fromUtf8(c.suffisso);
    AnnoDueCifreOk = c.annoCorto;
    AggiornaNumeroFiscale(doc);
    EXPECT_EQ(doc.Testata.REC.NUM_FATT, c.numFatt);
    EXPECT_EQ(doc.Testata.REC.ALFN_FATT2, QString::fromUtf8(c.alfa));
  }

  // The header still holds 1234 and "1.234" from the last case, so this checks that old values are
  // cleared and not just left unset.
  InizializzaNumero = false;
  AggiornaNumeroFiscale(doc);
  EXPECT_EQ(doc.Testata.REC.NUM_FATT, 0);
  EXPECT_TRUE(doc.Testata.REC.ALFN_FATT2.isEmpty());
}

// The setting, not the content of the header, chooses what is shown: both fields are filled, yet 7
// prints as "07" until alphanumeric numbering is on. A number of 0 prints as nothing.
TEST_F(NumerazioneDocTest, NumeroMostrato) {
  Rec_TestFatt2v& t = doc.Testata.REC;
  t.NUM_FATT = 7;
  t.ALFN_FATT2 = QStringLiteral("FT-7");
  EXPECT_EQ(NumeroDocStampa(t), QStringLiteral("07"));
  NumeroAlfanumerico = true;
  EXPECT_EQ(NumeroDocStampa(t), QStringLiteral("FT-7"));
  NumeroAlfanumerico = false;
  t.NUM_FATT = 0;
  EXPECT_EQ(NumeroDocStampa(t), QString());
}

TEST_F(NumerazioneDocTest, BuchiNumerazioneIlPrimoMancante) {
  struct Caso {
    const char* nome;
    std::vector<int> presenti;  // documents written; the file ends after the last
    int ultimo;
    int mancante;  // 0: no warning
  };
  // Only the first missing number up to ultimo is reported. With 1 and 3 present and 6 as the
  // last, that is 2, not 4. With 1, 2, 4 and a last number of 2, the gap at 3 is out of range and
  // stays unreported. A file holding just document 1 gives no warning, even with 5 as the last.
  const Caso casi[] = {
      {"buco interno", {1, 2, 4}, 4, 3},
      {"file che finisce prima", {1, 2, 3}, 5, 4},
      {"buco interno prima della fine del file", {1, 3}, 6, 2},
      {"nessun buco", {1, 2, 3}, 3, 0},
      {"numero oltre i controllati", {1, 2, 4}, 2, 0},
      {"file troppo corto", {1}, 5, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Keys left by the previous case would fill gaps: slot 4 of the first case would hide the
    // missing 4 of the second. The removal may fail only because there is no file yet, as can
    // happen on the first pass.
    ASSERT_TRUE(QFile::remove(NomeFileDoc(doc, QStringLiteral("KEY"), false)) ||
                !platform::EsisteFile(NomeFileDoc(doc, QStringLiteral("KEY"), false)));
    for (int n : c.presenti) test::ScriviChiaveLibro(doc, n, test::ChiaveInUso(8, n, 0));
    porta().messaggi.clear();
    ControllaBuchiNumerazione(doc, c.ultimo);
    if (c.mancante == 0) {
      EXPECT_TRUE(porta().messaggi.empty());
    } else {
      ASSERT_EQ(porta().messaggi.size(), 1u);
      EXPECT_TRUE(porta().messaggi[0].testo.endsWith(QStringLiteral("Manca il documento N. ") +
                                                     QString::number(c.mancante)));
      EXPECT_TRUE(porta().messaggi[0].disattivabile);
    }
  }
  // Showing the warning does not switch the check off by itself; that takes the person's choice,
  // simulated below.
  EXPECT_TRUE(ControlloBuchiNumerazione);
  test::ScriviChiaveLibro(doc, 4, test::ChiaveInUso(8, 4, 0));  // 2 and 3 missing
  // Stands for the person asking not to see the next message again, which must turn the setting
  // off.
  porta().nonMostrarePiuAlProssimoMessaggio = true;
  ControllaBuchiNumerazione(doc, 4);
  EXPECT_FALSE(ControlloBuchiNumerazione);
}

TEST_F(NumerazioneDocTest, BuchiNumerazioneDisattivatoSenzaRiscrivereFileTipoIlleggibile) {
  test::ScriviChiaveLibro(doc, 1, test::ChiaveInUso(8, 1, 0));
  test::ScriviChiaveLibro(doc, 3, test::ChiaveInUso(8, 3, 0));
  const QString file = NomeFileSysDoc(doc.Tipo);
  // The length is given explicitly because the content has zero bytes, at which a plain C string
  // would end: 7 letters, 2 for the line end and 4 binary bytes make 13.
  const QByteArray binario("Fattura\r\n\0\0\x01\x02", 13);
  ASSERT_TRUE(platform::SalvaFileIntero(file, binario));
  ControlloBuchiNumerazione = true;
  porta().messaggi.clear();
  porta().nonMostrarePiuAlProssimoMessaggio = true;
  ControllaBuchiNumerazione(doc, 3);
  // The choice takes effect in memory even though it cannot be saved. The file must keep its bytes
  // exactly, since rewriting it as text would lose the binary part.
  EXPECT_FALSE(ControlloBuchiNumerazione);
  QByteArray dopo;
  ASSERT_TRUE(platform::LeggiFileIntero(file, dopo));
  EXPECT_EQ(dopo, binario);
  // The first message is the warning for the missing document 2, the second explains why the
  // choice was not stored in the file.
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_TRUE(porta().testiMostrati()[1].contains(QStringLiteral("non è un file di testo")))
      << porta().testiMostrati()[1].toStdString();
}

// Adds three documents with the same data to the numbering fixture. The expected match is 2: a
// result of 1 would mean that a cancelled document counts, and 3 that the document was matched
// with itself.
class DuplicatiDocTest : public NumerazioneDocTest {
 protected:
  void SetUp() override {
    NumerazioneDocTest::SetUp();
    Rec_TestFatt2v t;
    t.NOMECLIFATT = 3;
    t.DGG = 10;
    t.DMM = 3;
    t.DAA = 2024;
    t.DestFattNom1 = QStringLiteral("Mario Rossi");
    t.DestFattNom2 = QStringLiteral("srl");
    t.DestMercNom = QStringLiteral("Magazzino Nord");
    t.DestMercInd = QStringLiteral("VIA PO 1");
    t.DestMercCit = QStringLiteral("TORINO");
    t.ALFN_FATT2 = QStringLiteral("FT-12");
    t.nf_Xml = QStringLiteral("IT01234567890_00012.xml");
    // Document 1 cancelled (its header too), 2 the original, 3 the one being checked.
    FILEKEY_TESTFATT2f annullata = test::ChiaveInUso(3, 12, CodificaData31(10, 3, 2024));
    annullata.STATO1 = 'A';
    test::ScriviDocumentoLibro(doc, 1, annullata, t);
    test::ScriviDocumentoLibro(doc, 2, test::ChiaveInUso(3, 12, CodificaData31(10, 3, 2024)), t);
    test::ScriviDocumentoLibro(doc, 3, test::ChiaveInUso(3, 12, CodificaData31(10, 3, 2024)), t);
  }
  // Returns the number of the duplicate, or 0 when there is none. The document under check, the
  // month and the year are fixed to fit SetUp. The default names differ from the stored ones in
  // case and outer blanks, so a match also shows that the comparison ignores both.
  int Cerca(int codice, int giorno, const QString& numero, bool fileFE = false,
            const QString& file = QString(), const QString& nome1 = QStringLiteral("mario rossi "),
            const QString& destinazione = QStringLiteral(" magazzino nord")) {
    return CercaDocumentoDuplicato(doc, codice, 3, giorno, fileFE, file, destinazione,
                                   QStringLiteral("VIA PO 1"), QStringLiteral("TORINO"), nome1,
                                   QStringLiteral("SRL"), numero, 3, 2024);
  }
};

TEST_F(DuplicatiDocTest, OgniCriterioTrovaIlDocumentoUgualeNonAnnullato) {
  struct Caso {
    const char* nome;
    int criterio;
    bool alfanumerico;
    int codice;
    int giorno;
    const char* numero;
    int atteso;
  };
  // Each criterion is tried with values that it should ignore. Criterion 2 matches despite number
  // 99, criterion 3 despite day 28 and no number, and 4 and 5 match on names with code 0 and day
  // 1. In alphanumeric mode the text number is compared without regard to case, so "ft-12" finds
  // "FT-12".
  const Caso casi[] = {
      {"anagrafica numero data", 1, false, 3, 10, "12", 2},
      {"altro numero", 1, false, 3, 10, "13", 0},
      {"altra data", 1, false, 3, 11, "12", 0},
      {"anagrafica e data", 2, false, 3, 10, "99", 2},
      {"anagrafica e data, altra data", 2, false, 3, 11, "99", 0},
      {"anagrafica", 3, false, 3, 28, "", 2},
      {"altra anagrafica", 3, false, 4, 10, "12", 0},
      {"ragione sociale", 4, false, 0, 1, "", 2},
      {"destinazione merce", 5, false, 0, 1, "", 2},
      {"numero alfanumerico", 1, true, 3, 10, "ft-12", 2},
      {"numero alfanumerico diverso", 1, true, 3, 10, "FT-13", 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    CriterioDuplicati = c.criterio;
    NumeroAlfanumerico = c.alfanumerico;
    EXPECT_EQ(Cerca(c.codice, c.giorno, QString::fromUtf8(c.numero)), c.atteso);
  }
  // Under criterion 4 a different name gives 0 even though code 3 and day 10 match the stored
  // documents.
  CriterioDuplicati = 4;
  EXPECT_EQ(Cerca(3, 10, QString(), false, QString(), QStringLiteral("Mario Bianchi")), 0);
}

TEST_F(DuplicatiDocTest, PerNomeFileFatturaElettronica) {
  // The folder, the letter case and the extra .p7m ending do not prevent the match with the stored
  // name. CriterioDuplicati is still 0 here, so the search by file name does not depend on a
  // chosen criterion.
  EXPECT_EQ(Cerca(0, 1, QString(), true, QStringLiteral("/tmp/it01234567890_00012.xml.p7m")), 2);
  EXPECT_EQ(Cerca(0, 1, QString(), true, QStringLiteral("IT01234567890_00099.xml")), 0);
  // A blank name is part of every name: it must not make every document a duplicate.
  EXPECT_EQ(Cerca(0, 1, QString(), true, QStringLiteral("   ")), 0);
}

}  // namespace
}  // namespace qo
