// Rows read from text files: the delimited and the one-field-per-line layouts, the rows
// completed from their articles (fill option, price lists and bands, discounts), and the
// files refused whole (not text, a bad number, a line with more fields) with the line named
// and the rows left as they were; what happens to the file afterwards.

#include "documents/store/row_import.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/test_registries.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "support/scripted_port.h"
#include "support/test_environment.h"

#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::RegistroProva;

RegistroProva ArticoliImportazione() {
  return RegistroProva(AArticoli78, {{1, 10},
                                     {3, 20},
                                     {4, 3},
                                     {5, 5, 1, 14},
                                     {6, 8, 1, 12},
                                     {9, 8, 1, 12},
                                     {11, 10},
                                     {16, 4, 1, 0},
                                     {28, 8, 1, 12},
                                     {62, 4, 1, 0}});
}

class ImportRighe : public test::AmbienteTest {
 public:
  void SetUp() override {
    AmbienteTest::SetUp();
    CodFormatoPrezzi = 12;
    CodFormatoCosti = 12;
    CodFormatoImporti = 12;
    CodFormatoPerc = 14;
    DecodificaPerDescrizioneOk = false;
    PromozioniOk = false;
    QuantitaIniz = 1.0;
    ImportaDettPosizioni = QStringLiteral("1|2|3|4|");
    ImportaDettDefaultOk = true;
    ImportaDettRigheSalta = 0;
    ImportaDettDopo = 0;
    art.Aggiungi({{1, "VITE8"},
                  {3, "VITE M8 ZINCATA"},
                  {4, "PZ"},
                  {5, "22"},
                  {6, "0,50"},
                  {9, "0,40"},
                  {11, "10+5"},
                  {16, "7"},
                  {28, "0,20"},
                  {62, "10"}});
    ArchivioArticoli = &art.a;
    contesto.tipo = TipoDocFattura;
    contesto.separatore = QStringLiteral(";");
    contesto.codifica = 1;
    contesto.listino = 1;
  }
  void TearDown() override {
    ArchivioArticoli = nullptr;
    AmbienteTest::TearDown();
  }
  // A file of the folder written with the bytes given.
  QString File(const QByteArray& byte, const QString& nome = QStringLiteral("righe.csv")) {
    const QString percorso = Percorso(nome);
    QFile f(percorso);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(byte);
    return percorso;
  }
  RisultatoImportRighe Importa(const QString& file) {
    return ImportaDettaglioDaFile(righe, file, contesto);
  }
  const Rec_DettFatt2v& Riga(int n) {
    ARTC* r = righe.Testa;
    for (int i = 1; i < n && r != nullptr; ++i) r = r->Pasucc;
    EXPECT_NE(r, nullptr);
    return r->REC;
  }

  RegistroProva art = ArticoliImportazione();
  RigheDocumento righe;
  ContestoImportRighe contesto;
};

TEST_F(ImportRighe, DelimitedRowsAreCompletedFromTheirArticles) {
  const QString file = File(
      "vite8;;3;0,45\r\n"
      "X99;Articolo nuovo;2;7,5\r\n"
      "VITE8;Vite speciale;;0\r\n");
  const RisultatoImportRighe r = Importa(file);
  ASSERT_EQ(r.esito, EsitoImportRighe::Nessuno);
  ASSERT_EQ(r.righeAggiunte, 3);
  ASSERT_EQ(righe.Conta(), 3);
  // Found by its code: code and description from the article, quantity and price as read.
  EXPECT_EQ(Riga(1).CodArt, QStringLiteral("VITE8"));
  EXPECT_EQ(Riga(1).DSCR, QStringLiteral("VITE M8 ZINCATA"));
  EXPECT_DOUBLE_EQ(Riga(1).QTA1, 3.0);
  EXPECT_DOUBLE_EQ(Riga(1).Numero, 3.0);
  EXPECT_DOUBLE_EQ(Riga(1).PRZ, 0.45);
  EXPECT_EQ(Riga(1).UM3, QStringLiteral("PZ"));
  EXPECT_DOUBLE_EQ(Riga(1).IVA3, 22.0);
  EXPECT_DOUBLE_EQ(Riga(1).CstUlt, 0.20);
  EXPECT_EQ(Riga(1).CodProd0, 7);
  // No article: appended as typed.
  EXPECT_EQ(Riga(2).CodArt, QStringLiteral("X99"));
  EXPECT_EQ(Riga(2).DSCR, QStringLiteral("Articolo nuovo"));
  EXPECT_DOUBLE_EQ(Riga(2).PRZ, 7.5);
  EXPECT_TRUE(Riga(2).UM3.isEmpty());
  // With the fill option the missing quantity is the article's default (field 62) and the
  // price of 0 the list's price (field 6); the description given stays.
  EXPECT_EQ(Riga(3).DSCR, QStringLiteral("Vite speciale"));
  EXPECT_DOUBLE_EQ(Riga(3).QTA1, 10.0);
  EXPECT_DOUBLE_EQ(Riga(3).PRZ, 0.50);
}

TEST_F(ImportRighe, WithoutTheFillOptionAZeroPriceStays) {
  ImportaDettDefaultOk = false;
  ASSERT_EQ(Importa(File("VITE8;;4;0\r\n")).esito, EsitoImportRighe::Nessuno);
  EXPECT_DOUBLE_EQ(Riga(1).PRZ, 0.0);
  EXPECT_DOUBLE_EQ(Riga(1).QTA1, 4.0);
}

TEST_F(ImportRighe, PriceFieldByListAndDiscountMode) {
  struct Caso {
    const char* nome;
    int listino;
    int tipoSconto;
    int modo;
    const char* riga;
    double prezzo, sc1;
    int sc2, sc3;
  } casi[] = {
      // Bands: field 6 whatever the list; list 4 otherwise field 9.
      {"FasceListino4", 4, 3, 0, "VITE8;;1;", 0.50, 0, 0, 0},
      {"Listino4", 4, 2, 0, "VITE8;;1;", 0.40, 0, 0, 0},
      {"Listino6Nessuno", 6, 1, 0, "VITE8;;1;", 0.0, 0, 0, 0},
      // Bands take field 6 for list 6 too; list 7 is the last cost, field 28.
      {"FasceListino6", 6, 3, 0, "VITE8;;1;", 0.50, 0, 0, 0},
      {"Listino7CostoUltimo", 7, 1, 0, "VITE8;;1;", 0.20, 0, 0, 0},
      // Mode 1: the header's discounts; mode 2: the article's chain.
      {"ScontiTestata", 1, 1, 1, "VITE8;;1;", 0.50, 3, 2, 1},
      {"ScontiArticolo", 1, 2, 2, "VITE8;;1;", 0.50, 10, 5, 0},
      // A discount read from the file counts as given: the article's is not applied.
      {"ScontoDelFile", 1, 2, 2, "VITE8;;1;;20+5", 0.50, 20, 5, 0},
  };
  ImportaDettPosizioni = QStringLiteral("1|2|3|4|||5|");
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    righe.Libera();
    contesto.listino = c.listino;
    contesto.tipoSconto = c.tipoSconto;
    contesto.modoSconto = c.modo;
    contesto.sconto1 = 3;
    contesto.sconto2 = 2;
    contesto.sconto3 = 1;
    ASSERT_EQ(Importa(File(QByteArray(c.riga) + "\r\n")).esito, EsitoImportRighe::Nessuno);
    EXPECT_DOUBLE_EQ(Riga(1).PRZ, c.prezzo);
    EXPECT_DOUBLE_EQ(Riga(1).SC1, c.sc1);
    EXPECT_EQ(Riga(1).SC2, c.sc2);
    EXPECT_EQ(Riga(1).SC_3, c.sc3);
  }
}

TEST_F(ImportRighe, LayoutsSkippedLinesAndQualifiers) {
  // One field per line, the map's largest column (3) lines per row, one line skipped.
  ImportaDettPosizioni = QStringLiteral("1|3|2|");
  ImportaDettRigheSalta = 1;
  contesto.codifica = 0;
  ASSERT_EQ(Importa(File("intestazione\r\nA1\r\n5\r\nPrimo\r\nA2\r\n6\r\nSecondo\r\n")).esito,
            EsitoImportRighe::Nessuno);
  ASSERT_EQ(righe.Conta(), 2);
  EXPECT_EQ(Riga(2).CodArt, QStringLiteral("A2"));
  EXPECT_EQ(Riga(2).DSCR, QStringLiteral("Secondo"));
  EXPECT_DOUBLE_EQ(Riga(2).QTA1, 6.0);

  // Delimited with a qualifier: the separator inside it stays in the field; the map reads
  // three columns even when the lines hold more.
  righe.Libera();
  ImportaDettRigheSalta = 0;
  contesto.codifica = 1;
  contesto.qualificatore = QStringLiteral("\"");
  ASSERT_EQ(Importa(File("B1;5;\"Vite; dado\";x;y\r\nB2;1;Rondella;x;y\r\n")).esito,
            EsitoImportRighe::Nessuno);
  EXPECT_EQ(Riga(1).DSCR, QStringLiteral("Vite; dado"));
  EXPECT_DOUBLE_EQ(Riga(1).QTA1, 5.0);
  // Tab separator when none is set; without a qualifier a field starting with a double quote
  // loses its quotes; only characters 32 to 122 are kept.
  righe.Libera();
  contesto.separatore.clear();
  contesto.qualificatore.clear();
  ASSERT_EQ(Importa(File("C1\t2\t\"Tubo\"\x01\r\n")).esito, EsitoImportRighe::Nessuno);
  EXPECT_EQ(Riga(1).DSCR, QStringLiteral("Tubo"));
}

TEST_F(ImportRighe, BadFilesAreRefusedWholeNamingTheLine) {
  AccodaRiga(righe, new ARTC);
  righe.Coda->REC.CodArt = QStringLiteral("GIA");
  struct Caso {
    const char* nome;
    QByteArray byte;
    EsitoImportRighe esito;
    int riga;
    const char* messaggio;
  } casi[] = {
      {"NumeroErrato", "A;;1;2\r\nB;;due;2\r\n", EsitoImportRighe::DatiErrati, 2,
       "Dati numerici errati -> "},
      {"ScontoErrato", "A;;1;2;;;5+x\r\n", EsitoImportRighe::DatiErrati, 1,
       "Dati numerici errati -> "},
      {"TroppiCampi", "A;;1;2\r\nB;;1;2;9;9\r\n", EsitoImportRighe::TroppiCampi, 2,
       "alla riga 2 ha 6 campi, più dei 4 della prima riga"},
      {"Utf16", QByteArray("\xFF\xFE" "A\0;\0" "1\0", 8), EsitoImportRighe::NonTesto, 0,
       "non è un file di testo"},
  };
  ImportaDettPosizioni = QStringLiteral("1|2|3|4|||7|");
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    porta().messaggi.clear();
    const RisultatoImportRighe r = Importa(File(c.byte));
    EXPECT_EQ(r.esito, c.esito);
    EXPECT_EQ(r.rigaFile, c.riga);
    ASSERT_EQ(righe.Conta(), 1);
    EXPECT_EQ(righe.Testa->REC.CodArt, QStringLiteral("GIA"));
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_TRUE(porta().messaggi[0].testo.contains(QString::fromUtf8(c.messaggio)))
        << porta().messaggi[0].testo.toStdString();
    if (c.riga > 0)
      EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("riga ") +
                                                     QString::number(c.riga)));
  }
  porta().messaggi.clear();
  EXPECT_EQ(Importa(Percorso(QStringLiteral("manca.csv"))).esito, EsitoImportRighe::NonAperto);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Nell'apertura del file: ")));
  // A map with no column would read nothing forever: refused.
  ImportaDettPosizioni = QStringLiteral("0|0|");
  EXPECT_EQ(Importa(File("A;1\r\n")).esito, EsitoImportRighe::MappaVuota);
  EXPECT_EQ(righe.Conta(), 1);
}

TEST_F(ImportRighe, Utf8AndWindows1252FilesAreBothRead) {
  ImportaDettPosizioni = QStringLiteral("1|2|");
  ASSERT_EQ(Importa(File("\xEF\xBB\xBFU1;Caff\xC3\xA8 {x}\r\n")).esito,
            EsitoImportRighe::Nessuno);
  ASSERT_EQ(Importa(File("W1;Caff\xE8\r\n")).esito, EsitoImportRighe::Nessuno);
  ASSERT_EQ(righe.Conta(), 2);
  // The byte-order mark is no part of the code; braces are dropped, accented letters kept.
  EXPECT_EQ(Riga(1).CodArt, QStringLiteral("U1"));
  EXPECT_EQ(Riga(1).DSCR, QStringLiteral("Caffè x"));
  EXPECT_EQ(Riga(2).DSCR, QStringLiteral("Caffè"));
}

TEST_F(ImportRighe, TheFileAfterTheImport) {
  struct Caso {
    const char* nome;
    int operazione;
    int risposta;  // -1: no question
    bool resta;
  } casi[] = {{"Nessuna", 0, -1, true},
              {"Cancella", 1, -1, false},
              {"ChiedeNo", 2, 2, true},
              {"ChiedeSi", 2, 1, false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ImportaDettDopo = c.operazione;
    if (c.risposta >= 0) porta().Rispondi(c.risposta);
    const QString file = File("A;;1;1\r\n");
    ASSERT_EQ(Importa(file).esito, EsitoImportRighe::Nessuno);
    EXPECT_EQ(QFile::exists(file), c.resta);
  }
  // A refused file is never deleted.
  ImportaDettDopo = 1;
  const QString errato = File("A;;x;1\r\n");
  EXPECT_EQ(Importa(errato).esito, EsitoImportRighe::DatiErrati);
  EXPECT_TRUE(QFile::exists(errato));
}

}  // namespace
}  // namespace qo
