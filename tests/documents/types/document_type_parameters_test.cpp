#include "documents/types/document_type_parameters.h"

#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace qo {
namespace {

class ParametriTipoTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    test::AmbienteTest::SetUp();
    AnnoLavoro = 2024;
    OrdineColonnePersDefaultOk = false;
    OrdineColonneDefault.clear();
    StatoMarcaInstallazione = 1;  // an installation that has run: short files are told
    Azzera();
  }

  static QByteArray Contenuto(const QString& percorso) {
    QByteArray dati;
    EXPECT_TRUE(platform::LeggiFileIntero(percorso, dati)) << percorso.toStdString();
    return dati;
  }
  static QStringList Righe(const QString& percorso) {
    QStringList righe;
    EXPECT_TRUE(platform::LeggiRigheTesto(percorso, righe));
    return righe;
  }
  static void ScriviRighe(const QString& percorso, const QStringList& righe) {
    ASSERT_TRUE(platform::SalvaRigheTesto(percorso, righe));
  }
  // The type and series whose parameters a test loads and saves; the current document of the
  // editor is left as the reset put it.
  int tipo_ = TipoDocFattura;
  int serie_ = 0;
  QString FileTipo() const { return NomeFileSysDoc(tipo_, serie_); }
  bool Carica() const { return CaricaParamDoc(tipo_, serie_, FileTipo()); }
  void Azzera() const { AzzeraParamDoc(tipo_, serie_); }
};

// A type loaded for the first time is created with its defaults: byte for byte the image
// written from the file's line table (tests/fixtures/documents/parametri_tipo).
TEST_F(ParametriTipoTest, PrimoCaricamentoCreaIlFileConIPredefinitiDelTipo) {
  struct Caso {
    int tipo;
    const char* immagine;
  };
  for (const Caso& c : {Caso{TipoDocFattura, "fattura_nuovo.dat"},
                        Caso{TipoDocPreventivo, "preventivo_nuovo.dat"}}) {
    SCOPED_TRACE(c.immagine);
    tipo_ = c.tipo;
    ASSERT_FALSE(platform::EsisteFile(FileTipo()));
    EXPECT_TRUE(Carica());
    EXPECT_EQ(Contenuto(FileTipo()),
              Contenuto(test::PercorsoFixture(QStringLiteral("documents/parametri_tipo/") +
                                              QLatin1String(c.immagine))));
    EXPECT_EQ(Contenuto(NomeFileParamUtente(FileTipo())),
              Contenuto(test::PercorsoFixture(
                  QStringLiteral("documents/parametri_tipo/utente_nuovo.dat"))));
  }
  EXPECT_TRUE(porta().messaggi.empty());
  // The values of the loaded set, adjusted after reading.
  EXPECT_EQ(NomeDocumento, QStringLiteral("Preventivo"));
  EXPECT_EQ(DatiPagamentoFE, QStringLiteral("SSSS"));
  EXPECT_EQ(LarghezzaDescrizione, 60);
  EXPECT_EQ(ControlloProgressione, 2);
  EXPECT_EQ(ControlloPartitaIva, 2);
  EXPECT_TRUE(TestataPrimaInInserimento);
  EXPECT_EQ(NomeFileParamDoc, FileTipo());
  EXPECT_TRUE(QFileInfo(FileTipo()).fileName() == QStringLiteral("SysPreA.dat"));
}

// Each kind of line is written as the file's layout asks and read back to the same value.
struct CasoRiga {
  const char* nome;
  int riga;
  std::function<void()> imposta;
  QString attesa;
  std::function<bool()> verifica;
};

class RigheParametriTest : public ParametriTipoTest,
                           public ::testing::WithParamInterface<CasoRiga> {};

TEST_P(RigheParametriTest, ScrittaELettaComeDaTracciato) {
  const CasoRiga& c = GetParam();
  c.imposta();
  ASSERT_TRUE(SalvaParamDoc(FileTipo()));
  EXPECT_EQ(Righe(FileTipo()).value(c.riga - 1), c.attesa);
  Azzera();
  Carica();
  EXPECT_TRUE(c.verifica());
  EXPECT_TRUE(porta().messaggi.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Righe, RigheParametriTest,
    ::testing::Values(
        CasoRiga{"NomeVuotoScrittoComeTrattino", 1, [] { NomeDocumento.clear(); },
                 QStringLiteral("-"), [] { return NomeDocumento == QLatin1String("-"); }},
        CasoRiga{"ImportoConVirgola", 2, [] { SpeseBolliIniz = 2.5; }, QStringLiteral("2,5"),
                 [] { return SpeseBolliIniz == 2.5; }},
        CasoRiga{"EtichettaDatoAggiuntivo", 3 * 7 + 3,
                 [] { NomeDatoAggiuntivo[7] = QStringLiteral("Causale trasporto"); },
                 QStringLiteral("Causale trasporto"),
                 [] { return NomeDatoAggiuntivo[7] == QLatin1String("Causale trasporto"); }},
        CasoRiga{"NumeroAlfanumericoNoComeDue", 106, [] { NumeroAlfanumerico = false; },
                 QStringLiteral("2"), [] { return !NumeroAlfanumerico; }},
        CasoRiga{"FlagInvertitoSpentoComeUno", 211, [] { ControlloBuchiNumerazione = false; },
                 QStringLiteral("1"), [] { return !ControlloBuchiNumerazione; }},
        CasoRiga{"ContributoEnasarcoNegativo", 146,
                 [] {
                   PercContributi = -4;
                   CassaPrevidenza = 2;
                 },
                 QStringLiteral("-4"), [] { return PercContributi == -4 && CassaPrevidenza == 2; }},
        CasoRiga{"RispostaFE", 260 + 2 * 38, [] { RispostaDatoFE[38] = QStringLiteral("TP02"); },
                 QStringLiteral("TP02"),
                 [] { return RispostaDatoFE[38] == QLatin1String("TP02"); }},
        CasoRiga{"ColonnaAggiuntivaDodici", 508 + 3 * 12,
                 [] {
                   FormulaColonna[12] = QStringLiteral("$QT*2");
                   EtichettaColonna[12] = QStringLiteral("Lotto");
                   ArrotondaColonna[12] = 14;
                 },
                 QStringLiteral("$QT*2"),
                 [] {
                   return FormulaColonna[12] == QLatin1String("$QT*2") &&
                          NomeColonnaAgg[12] == QLatin1String("Lotto") &&
                          FormatoColonnaAgg[12] == 14;
                 }},
        CasoRiga{"ParoleDiStatoSenzaPlurale", 504,
                 [] {
                   TestoEvaso = QStringLiteral("Evaso");
                   TestoEvasi.clear();
                 },
                 QStringLiteral("Evaso||"),
                 [] {
                   return TestoEvaso == QLatin1String("Evaso") &&
                          TestoEvasi == QLatin1String("Evaso");
                 }},
        CasoRiga{"PrefissoGrezzo", 556, [] { PrefissoNumero = QStringLiteral("FPA "); },
                 QStringLiteral("FPA "), [] { return PrefissoNumero == QLatin1String("FPA "); }},
        CasoRiga{"UnitaFormulaInMaiuscolo", 501, [] { UMFormulaQuantita = QStringLiteral("mq"); },
                 QStringLiteral("mq"), [] { return UMFormulaQuantita == QLatin1String("MQ"); }},
        CasoRiga{"LarghezzaQuindiciResta", 475, [] { LarghezzaDescrizione = 15; },
                 QStringLiteral("15"), [] { return LarghezzaDescrizione == 15; }},
        CasoRiga{"LarghezzaQuattordiciDiventaSessanta", 475, [] { LarghezzaDescrizione = 14; },
                 QStringLiteral("14"), [] { return LarghezzaDescrizione == 60; }},
        CasoRiga{"ControlloProgressioneZeroPerTipo", 513, [] { ControlloProgressione = 0; },
                 QString(), [] { return ControlloProgressione == 1; }}),
    [](const ::testing::TestParamInfo<CasoRiga>& info) { return std::string(info.param.nome); });

// Saved, loaded and saved again, a file with a value on every kind of line keeps its bytes.
TEST_F(ParametriTipoTest, FileRiscrittoDopoLetturaIdenticoAlByte) {
  // The values that a load corrects are given in their corrected form.
  DatiPagamentoFE = QStringLiteral("SNSSN");
  LarghezzaDescrizione = 80;
  ControlloProgressione = 1;
  ControlloPartitaIva = 2;
  NomeDocumento = QStringLiteral("Fattura àccentata €");
  QuantitaIniz = 2.125;
  TipoScontoDettaglio = 3;
  for (int i = 1; i <= 33; ++i) {
    NomeDatoAggiuntivo[i] = QStringLiteral("Domanda %1").arg(i);
    RispostaDatoAggiuntivo[i] = QStringLiteral("Risposta %1").arg(i);
    AvvisaDatoAggiuntivo[i] = i % 3 == 0;
  }
  for (int i = 1; i <= 99; ++i) RispostaDatoFE[i] = i % 2 ? QStringLiteral("R%1").arg(i) : "";
  for (int i = 1; i <= 12; ++i) FormulaColonna[i] = QStringLiteral("F%1").arg(i);
  ModuloStampa2 = QStringLiteral("Fattura Bella");
  GestioneRitenuta = false;
  ContabilizzaInPdf = false;
  RighePagamentiFE = 2;
  SuffissoNumero = QStringLiteral("/PA");
  TestoEvaso = QStringLiteral("Chiuso");
  TestoEvasi = QStringLiteral("Chiusi");
  TestataPrimaInModifica = true;
  NomePdfPers = QStringLiteral("123");
  TestataPrimaInInserimento = false;
  ASSERT_TRUE(SalvaParamDoc(FileTipo()));
  const QByteArray primo = Contenuto(FileTipo());
  const QByteArray primoUtente = Contenuto(NomeFileParamUtente(FileTipo()));

  Azzera();
  EXPECT_TRUE(Carica());
  EXPECT_EQ(NomeDocumento, QStringLiteral("Fattura àccentata €"));
  EXPECT_EQ(RispostaDatoAggiuntivo[33], QStringLiteral("Risposta 33"));
  EXPECT_FALSE(TestataPrimaInInserimento);
  Azzera();
  Carica();
  ASSERT_TRUE(SalvaParamDoc(FileTipo()));
  EXPECT_EQ(Contenuto(FileTipo()), primo);
  EXPECT_EQ(Contenuto(NomeFileParamUtente(FileTipo())), primoUtente);
  EXPECT_EQ(Righe(FileTipo()).size(), 558);
  EXPECT_TRUE(porta().messaggi.empty());
}

// The defaults are those of the type and series handed in, whatever document the editor
// holds: two types loaded one after the other while the editor is on a supplier order of
// series B.
TEST_F(ParametriTipoTest, PredefinitiDelTipoDatoNonDelDocumentoCorrente) {
  for (int& n : NumBollettari) n = 3;
  TipoDocAttivo = TipoDocOrdineFornitore;
  ImpostaBollettario(1);
  struct Caso {
    int tipo;
    const char* immagine;
  };
  for (const Caso& c : {Caso{TipoDocFattura, "fattura_nuovo.dat"},
                        Caso{TipoDocPreventivo, "preventivo_nuovo.dat"}}) {
    SCOPED_TRACE(c.immagine);
    const QString file = NomeFileSysDoc(c.tipo, 0);
    EXPECT_TRUE(CaricaParamDoc(c.tipo, 0, file));
    EXPECT_EQ(Contenuto(file),
              Contenuto(test::PercorsoFixture(QStringLiteral("documents/parametri_tipo/") +
                                              QLatin1String(c.immagine))));
  }
  // Series B of the invoices: the number's suffix defaults to that series' text.
  EXPECT_TRUE(CaricaParamDoc(TipoDocFattura, 1, NomeFileSysDoc(TipoDocFattura, 1)));
  EXPECT_EQ(SuffissoNumero, QStringLiteral("/B"));
  EXPECT_TRUE(InizializzaNumero);
  EXPECT_EQ(TipoDocAttivo, TipoDocOrdineFornitore);
  EXPECT_EQ(BollettarioCorrente(TipoDocOrdineFornitore), 1);
}

TEST_F(ParametriTipoTest, FatturaProponeSempreIlNumero) {
  InizializzaNumero = false;
  ASSERT_TRUE(SalvaParamDoc(FileTipo()));
  EXPECT_EQ(Righe(FileTipo()).value(106), QString());
  Carica();
  EXPECT_TRUE(InizializzaNumero);
  tipo_ = TipoDocDdt;
  InizializzaNumero = false;
  ASSERT_TRUE(SalvaParamDoc(FileTipo()));
  Carica();
  EXPECT_FALSE(InizializzaNumero);
}

// Every type and series has its own file; the per-user companion follows its name.
TEST_F(ParametriTipoTest, OgniTipoESerieHaIlSuoFile) {
  for (int& n : NumBollettari) n = 3;
  Carica();
  serie_ = 1;
  Carica();
  tipo_ = TipoDocOrdineFornitore;
  serie_ = 1;
  Carica();
  for (const char* nome : {"SysFatA.dat", "SysFatB.dat", "SysOrFoB.dat"})
    EXPECT_TRUE(QFileInfo::exists(DirArchivi + QLatin1Char('/') + QLatin1String(nome))) << nome;
  EXPECT_TRUE(
      NomeFileParamUtente(FileTipo()).startsWith(DirArchivi + QStringLiteral("/SysOrFoB_")));
}

// A file that ends after line 210 did not load whole: the values it had are kept, the person
// is told, and the file is left as it was.
TEST_F(ParametriTipoTest, FileCortoSegnalatoENonRiscritto) {
  ASSERT_TRUE(SalvaParamDoc(FileTipo()));
  QStringList righe = Righe(FileTipo());
  righe[108] = QStringLiteral("7");  // TipoScontoDettaglio
  righe[155] = QStringLiteral("-");  // ModuloStampa2
  righe[110] = QStringLiteral("-");  // ModuloStampa3
  ScriviRighe(FileTipo(), righe.mid(0, 210));
  const QByteArray prima = Contenuto(FileTipo());
  Azzera();
  Carica();
  EXPECT_EQ(TipoScontoDettaglio, 7);
  EXPECT_EQ(RigheNonValorizzateFE, 3);  // past the end: its default
  EXPECT_EQ(Contenuto(FileTipo()), prima);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().testiMostrati().front().contains(
      QStringLiteral("non è riuscito a caricare i \"Parametri del documento\"")));

  // On the first run of an installation the message is not shown.
  porta().messaggi.clear();
  StatoMarcaInstallazione = 2;
  Carica();
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(ParametriTipoTest, FileDiDuecentoundiciRigheSenzaMessaggio) {
  ASSERT_TRUE(SalvaParamDoc(FileTipo()));
  ScriviRighe(FileTipo(), Righe(FileTipo()).mid(0, 211));
  Carica();
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_EQ(ScontoFE, 1);
  EXPECT_EQ(RighePagamentiFE, -1);
}

// A file that is there but cannot be read, or is no parameter file, keeps its bytes: the set
// takes the defaults for this run and the person is told once.
TEST_F(ParametriTipoTest, FileIlleggibileODanneggiatoNonVieneSovrascritto) {
  struct Caso {
    const char* nome;
    std::function<void(const QString&)> prepara;
    const char* messaggio;
  };
  const Caso casi[] = {
      {"occupato", [](const QString& p) { QDir().mkpath(p); }, "non può essere letto"},
      {"binario",
       [](const QString& p) {
         ASSERT_TRUE(platform::SalvaFileIntero(p, QByteArray("Fattura\r\n\0\0\x01\x02", 13)));
       },
       "non è un file di testo"},
      {"oltre16MB",
       [](const QString& p) {
         QFile f(p);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         ASSERT_TRUE(f.resize(DimensioneMassimaFileParametri + 1));
       },
       "troppo grande"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    porta().messaggi.clear();
    const QString file = FileTipo();
    QDir(file).removeRecursively();
    QFile::remove(file);
    c.prepara(file);
    const QFileInfo prima(file);
    const QByteArray contenuto = prima.isFile() && prima.size() < 1000 ? Contenuto(file) : "";
    TipoScontoDettaglio = 5;
    EXPECT_FALSE(Carica());
    EXPECT_EQ(TipoScontoDettaglio, 1);
    const QFileInfo dopo(file);
    EXPECT_EQ(dopo.isDir(), prima.isDir());
    EXPECT_EQ(dopo.size(), prima.size());
    if (!contenuto.isEmpty()) EXPECT_EQ(Contenuto(file), contenuto);
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_TRUE(porta().testiMostrati().front().contains(QString::fromUtf8(c.messaggio)))
        << porta().testiMostrati().front().toStdString();
    // Switching the withholding on does not write the defaults over it either.
    AttivaRitenutaTipo(tipo_, serie_, FileTipo());
    EXPECT_EQ(QFileInfo(file).size(), prima.size());
  }
}

TEST_F(ParametriTipoTest, NumeriErratiSegnalatiConIlNomeDelFile) {
  ASSERT_TRUE(SalvaParamDoc(FileTipo()));
  QStringList righe = Righe(FileTipo());
  righe[108] = QStringLiteral("tre");
  ScriviRighe(FileTipo(), righe);
  Carica();
  EXPECT_EQ(TipoScontoDettaglio, 1);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().testiMostrati().front().contains(QStringLiteral("Dati numerici errati")));
  EXPECT_TRUE(porta().testiMostrati().front().contains(QStringLiteral("SysFatA.dat")));
}

TEST_F(ParametriTipoTest, ScritturaImpossibileSegnalataEValoriInUsoConservati) {
  QDir().mkpath(FileTipo());  // a folder where the file should go
  TipoScontoDettaglio = 4;
  EXPECT_FALSE(SalvaParamDoc(FileTipo()));
  EXPECT_EQ(TipoScontoDettaglio, 4);
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().testiMostrati().front().contains(QStringLiteral("non riuscito")));
}

// Modules 2 to 6 take the layouts of the type's letter; module 2 skips the first whenever a
// second one is there, and a name whose layout is gone goes back to "-" and is refilled.
TEST_F(ParametriTipoTest, ModuliDiStampaDaiModelliDelTipo) {
  CartellaModuliPresente = true;
  for (const char* nome : {"F_uno.Pdp", "F_due.Pdp", "F_tre.Pdp", "P_altro.Pdp"})
    ASSERT_TRUE(platform::SalvaFileIntero(DirModuli + QLatin1Char('/') + QLatin1String(nome), "x"));
  ModuloStampa2 = QStringLiteral("-");
  ModuloStampa3 = QStringLiteral("-");
  ModuloStampa4 = QStringLiteral("Sparito");
  ModuloStampa5 = QStringLiteral("-");
  ModuloStampa6 = QStringLiteral("-");
  EXPECT_TRUE(AssegnaModuliStampa(tipo_, false));
  EXPECT_EQ(ModuloStampa2, QStringLiteral("F_tre"));  // name order: due, tre, uno
  EXPECT_EQ(ModuloStampa3, QStringLiteral("F_uno"));
  EXPECT_EQ(ModuloStampa4, QString());
  EXPECT_EQ(ModuloStampa5, QString());
  EXPECT_EQ(ModuloStampa6, QString());

  // The standard invoice layout of the archives folder goes to module 6.
  ASSERT_TRUE(platform::SalvaFileIntero(DirArchivi + QStringLiteral("/FAT058xy.pdp"), "x"));
  ModuloStampa6 = QStringLiteral("-");
  AssegnaModuliStampa(tipo_, true);
  EXPECT_EQ(ModuloStampa6, QStringLiteral("FAT058xy"));
  CartellaModuliPresente = false;
}

TEST_F(ParametriTipoTest, RitenutaAttivataQuandoLaTestataNeHa) {
  GestioneRitenuta = false;
  ASSERT_TRUE(SalvaParamDoc(FileTipo()));
  Carica();
  VerificaRitenutaTipo(tipo_, serie_, FileTipo(), false);
  EXPECT_FALSE(GestioneRitenuta);
  VerificaRitenutaTipo(tipo_, serie_, FileTipo(), true);
  EXPECT_TRUE(GestioneRitenuta);
  Azzera();
  GestioneRitenuta = false;
  Carica();
  EXPECT_TRUE(GestioneRitenuta);  // saved in the file
}

// The start values of a type follow the system settings' default column order: the reset
// before each test gives them from the settings' own start values, never from those a test
// before left.
TEST(AzzeramentoParametriTipo, NonSegueLeImpostazioniDelTestPrecedente) {
  OrdineColonnePersDefaultOk = true;
  OrdineColonneDefault = QStringLiteral("BAC");
  test::AzzeraStatoProgramma();
  EXPECT_FALSE(OrdineColonnePersDefaultOk);
  EXPECT_TRUE(OrdineColonneDefault.isEmpty());
  EXPECT_FALSE(OrdineColonnePers);
  EXPECT_TRUE(OrdineColonne.isEmpty());
}

}  // namespace
}  // namespace qo
