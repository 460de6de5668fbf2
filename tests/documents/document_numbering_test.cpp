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

class NumerazioneDocTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    test::AmbienteTest::SetUp();
    ModoRete = false;
    TipoDocAttivo = TipoDocFattura;
    AnnoDocAttivo = 2024;
    ImpostaBollettario(0);
    NumeroAlfanumerico = false;
    InizializzaNumero = true;
    VariazioneNumero = 0;
    AnnoVariazioneNumero = 0;
    PrefissoNumero.clear();
    SuffissoNumero.clear();
    ControlloProgressione = 2;
    ControlloBuchiNumerazione = true;
    CriterioDuplicati = 0;
    SeparatoreMigliaia = 0;  // "punto"
    AnnoDueCifreOk = false;
    TestataDocAttiva = FileRec_TestFatt2v();
  }

  void ScriviNid(const QString& riga) {
    ASSERT_TRUE(platform::SalvaRigheTesto(NomeFileDoc(QStringLiteral("NID"), false), {riga}));
  }
  QString LeggiNid() {
    QStringList righe;
    EXPECT_TRUE(platform::LeggiRigheTesto(NomeFileDoc(QStringLiteral("NID"), false), righe));
    return righe.value(0);
  }
};

TEST_F(NumerazioneDocTest, ProssimoNumeroDalFileDelloStore) {
  EXPECT_TRUE(ProssimoNumeroDoc());
  EXPECT_EQ(NumDocAttivo, 1);  // no NID file yet

  ScriviNid(QStringLiteral("41"));
  EXPECT_TRUE(ProssimoNumeroDoc());
  EXPECT_EQ(NumDocAttivo, 42);

  // Every type, year and series keeps its own counter.
  TipoDocAttivo = TipoDocDdt;
  EXPECT_TRUE(ProssimoNumeroDoc());
  EXPECT_EQ(NumDocAttivo, 1);
  TipoDocAttivo = TipoDocFattura;
  ImpostaBollettario(1);
  EXPECT_TRUE(ProssimoNumeroDoc());
  EXPECT_EQ(NumDocAttivo, 1);
  ScriviNid(QStringLiteral("7"));
  AnnoDocAttivo = 2025;
  ImpostaBollettario(0);
  EXPECT_TRUE(ProssimoNumeroDoc());
  EXPECT_EQ(NumDocAttivo, 1);
  AnnoDocAttivo = 2024;
  ImpostaBollettario(1);
  EXPECT_TRUE(ProssimoNumeroDoc());
  EXPECT_EQ(NumDocAttivo, 8);
}

TEST_F(NumerazioneDocTest, UltimoNumeroNonTornaIndietro) {
  struct Caso {
    const char* nome;
    int corrente;
    const char* atteso;
  };
  const Caso casi[] = {
      {"minore", 7, "10"}, {"uguale", 10, "10"}, {"seguente", 11, "11"}, {"oltre", 12, "12"}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ScriviNid(QStringLiteral("10"));
    NumDocAttivo = c.corrente;
    AggiornaUltimoNumero();
    EXPECT_EQ(LeggiNid(), QLatin1String(c.atteso));
    EXPECT_EQ(NumDocAttivo, c.corrente);
  }
  NumDocAttivo = -3;
  ScriviUltimoNumero();
  EXPECT_EQ(LeggiNid(), QStringLiteral("0"));
}

// The last number on a full disk: the NID file keeps its number, the save of the number says
// it failed and the person is told which number was not recorded.
TEST_F(NumerazioneDocTest, UltimoNumeroNonScrittoSuDiscoPienoLoDice) {
  ScriviNid(QStringLiteral("10"));
  NumDocAttivo = 1234567;
  // The forms on a document, handed a copy of the current one.
  const Documento doc = CopiaDocumentoAttivo();
  using Scrittore = bool (*)(const Documento&);
  for (Scrittore scrivi : {Scrittore(AggiornaUltimoNumero), Scrittore(ScriviUltimoNumero)}) {
    porta().messaggi.clear();
    OraUltimoErrore = QDateTime();  // each writer's error is news, not a repeat held back
    {
      test::DiscoPieno pieno(4);  // "10\r\n" fits, "1234567\r\n" does not
      EXPECT_FALSE(scrivi(doc));
    }
    EXPECT_EQ(LeggiNid(), QStringLiteral("10"));
    EXPECT_EQ(NumDocAttivo, 1234567);
    ASSERT_EQ(porta().messaggi.size(), 1u);
    const QString& testo = porta().messaggi[0].testo;
    EXPECT_TRUE(
        testo.startsWith(
            QStringLiteral("Errore: Impossibile salvare l'ultimo numero usato (1234567)")))
        << testo.toStdString();
    EXPECT_TRUE(testo.contains(QFileInfo(NomeFileDoc(QStringLiteral("NID"), false)).fileName()));
  }
  // With room again the number is recorded.
  EXPECT_TRUE(AggiornaUltimoNumero());
  EXPECT_EQ(LeggiNid(), QStringLiteral("1234567"));
}

TEST_F(NumerazioneDocTest, NumeroLiberoSaltaLeChiaviInUsoSoloInRete) {
  test::ScriviChiaveLibro(5, test::ChiaveInUso(3, 5, 0));
  test::ScriviChiaveLibro(6, test::ChiaveInUso(3, 6, 0));
  FILEKEY_TESTFATT2f annullata = test::ChiaveInUso(3, 7, 0);
  annullata.STATO1 = 'A';
  test::ScriviChiaveLibro(7, annullata);

  NumDocAttivo = 5;
  EXPECT_TRUE(ControllaNumeroLibero(false));  // single user: nothing to check
  EXPECT_EQ(NumDocAttivo, 5);

  ModoRete = true;
  EXPECT_FALSE(ControllaNumeroLibero(false));
  EXPECT_EQ(NumDocAttivo, 7);  // the cancelled slot is free
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral(
      "Documento esistente. E' stato modificato il numero del nuovo documento da 5 a 7")));

  NumDocAttivo = 9;  // beyond the file
  EXPECT_TRUE(ControllaNumeroLibero(false));
  EXPECT_EQ(NumDocAttivo, 9);
  EXPECT_EQ(porta().messaggi.size(), 1u);
}

TEST_F(NumerazioneDocTest, ProgressioneDiNumeroEDataAvvisaSoloSulLatoPrincipale) {
  test::ScriviChiaveLibro(4, test::ChiaveInUso(3, 4, CodificaData31(10, 3, 2024)));
  NumDocAttivo = 5;
  ControlloProgressione = 1;
  const FILEKEY_TESTFATT2f buona = test::ChiaveInUso(3, 5, CodificaData31(11, 3, 2024));
  ControllaProgressioneNumero(buona, false);
  EXPECT_TRUE(porta().messaggi.empty());

  const FILEKEY_TESTFATT2f indietro = test::ChiaveInUso(3, 4, CodificaData31(9, 3, 2024));
  ControllaProgressioneNumero(indietro, true);  // mirror side: no checks
  EXPECT_TRUE(porta().messaggi.empty());
  ControllaProgressioneNumero(indietro, false);
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(
      QStringLiteral("Il numero del documento precedente è maggiore")));
  EXPECT_TRUE(porta().messaggi[1].testo.contains(
      QStringLiteral("Doc. N.4 del 10/03/2024 - Doc. N.4 del >>> 09/03/2024 <<<")));

  ControlloProgressione = 2;
  ControllaProgressioneNumero(indietro, false);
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
    TipoDocAttivo = c.tipo;
    NumDocAttivo = c.numero;
    TestataDocAttiva.REC.DAA = static_cast<std::uint16_t>(c.anno);
    VariazioneNumero = c.variazione;
    AnnoVariazioneNumero = c.annoVariazione;
    NumeroAlfanumerico = c.alfanumerico;
    PrefissoNumero = QString::fromUtf8(c.prefisso);
    SuffissoNumero = QString::fromUtf8(c.suffisso);
    AnnoDueCifreOk = c.annoCorto;
    AggiornaNumeroFiscale();
    EXPECT_EQ(TestataDocAttiva.REC.NUM_FATT, c.numFatt);
    EXPECT_EQ(TestataDocAttiva.REC.ALFN_FATT2, QString::fromUtf8(c.alfa));
  }

  InizializzaNumero = false;
  AggiornaNumeroFiscale();
  EXPECT_EQ(TestataDocAttiva.REC.NUM_FATT, 0);
  EXPECT_TRUE(TestataDocAttiva.REC.ALFN_FATT2.isEmpty());
}

TEST_F(NumerazioneDocTest, NumeroMostrato) {
  TestataDocAttiva.REC.NUM_FATT = 7;
  TestataDocAttiva.REC.ALFN_FATT2 = QStringLiteral("FT-7");
  EXPECT_EQ(NumeroDocStampa(), QStringLiteral("07"));
  NumeroAlfanumerico = true;
  EXPECT_EQ(NumeroDocStampa(), QStringLiteral("FT-7"));
  NumeroAlfanumerico = false;
  TestataDocAttiva.REC.NUM_FATT = 0;
  EXPECT_EQ(NumeroDocStampa(), QString());
}

TEST_F(NumerazioneDocTest, BuchiNumerazioneIlPrimoMancante) {
  struct Caso {
    const char* nome;
    std::vector<int> presenti;  // documents written; the file ends after the last
    int ultimo;
    int mancante;  // 0: no warning
  };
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
    ASSERT_TRUE(QFile::remove(NomeFileDoc(QStringLiteral("KEY"), false)) ||
                !platform::EsisteFile(NomeFileDoc(QStringLiteral("KEY"), false)));
    for (int n : c.presenti) test::ScriviChiaveLibro(n, test::ChiaveInUso(8, n, 0));
    porta().messaggi.clear();
    ControllaBuchiNumerazione(c.ultimo);
    if (c.mancante == 0) {
      EXPECT_TRUE(porta().messaggi.empty());
    } else {
      ASSERT_EQ(porta().messaggi.size(), 1u);
      EXPECT_TRUE(porta().messaggi[0].testo.endsWith(QStringLiteral("Manca il documento N. ") +
                                                     QString::number(c.mancante)));
      EXPECT_TRUE(porta().messaggi[0].disattivabile);
    }
  }
  EXPECT_TRUE(ControlloBuchiNumerazione);
  test::ScriviChiaveLibro(4, test::ChiaveInUso(8, 4, 0));  // 2 and 3 missing
  porta().nonMostrarePiuAlProssimoMessaggio = true;
  ControllaBuchiNumerazione(4);
  EXPECT_FALSE(ControlloBuchiNumerazione);
}

TEST_F(NumerazioneDocTest, BuchiNumerazioneDisattivatoSenzaRiscrivereFileTipoIlleggibile) {
  test::ScriviChiaveLibro(1, test::ChiaveInUso(8, 1, 0));
  test::ScriviChiaveLibro(3, test::ChiaveInUso(8, 3, 0));
  const QString file = NomeFileSysDoc(TipoDocAttivo);
  const QByteArray binario("Fattura\r\n\0\0\x01\x02", 13);
  ASSERT_TRUE(platform::SalvaFileIntero(file, binario));
  ControlloBuchiNumerazione = true;
  porta().messaggi.clear();
  porta().nonMostrarePiuAlProssimoMessaggio = true;
  ControllaBuchiNumerazione(3);
  EXPECT_FALSE(ControlloBuchiNumerazione);
  QByteArray dopo;
  ASSERT_TRUE(platform::LeggiFileIntero(file, dopo));
  EXPECT_EQ(dopo, binario);
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_TRUE(porta().testiMostrati()[1].contains(QStringLiteral("non è un file di testo")))
      << porta().testiMostrati()[1].toStdString();
}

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
    test::ScriviDocumentoLibro(1, annullata, t);
    test::ScriviDocumentoLibro(2, test::ChiaveInUso(3, 12, CodificaData31(10, 3, 2024)), t);
    test::ScriviDocumentoLibro(3, test::ChiaveInUso(3, 12, CodificaData31(10, 3, 2024)), t);
  }
  int Cerca(int codice, int giorno, const QString& numero, bool fileFE = false,
            const QString& file = QString(), const QString& nome1 = QStringLiteral("mario rossi "),
            const QString& destinazione = QStringLiteral(" magazzino nord")) {
    return CercaDocumentoDuplicato(codice, 3, giorno, fileFE, file, destinazione,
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
  CriterioDuplicati = 4;
  EXPECT_EQ(Cerca(3, 10, QString(), false, QString(), QStringLiteral("Mario Bianchi")), 0);
}

TEST_F(DuplicatiDocTest, PerNomeFileFatturaElettronica) {
  EXPECT_EQ(Cerca(0, 1, QString(), true, QStringLiteral("/tmp/it01234567890_00012.xml.p7m")), 2);
  EXPECT_EQ(Cerca(0, 1, QString(), true, QStringLiteral("IT01234567890_00099.xml")), 0);
  // A blank name is part of every name: it must not make every document a duplicate.
  EXPECT_EQ(Cerca(0, 1, QString(), true, QStringLiteral("   ")), 0);
}

}  // namespace
}  // namespace qo
