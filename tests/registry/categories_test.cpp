/*
 * Exercises the lists of category names, kept per kind in global tables, by filling those tables
 * or a file on disk and then checking what the library reads, formats and writes. Most tests set
 * TabellaCategorie directly, while the file tests write FileCategorie into the archive folder and
 * load it. Saving goes the other way: the shared file is rewritten, and the registries held in
 * global pointers get their fields renamed and their own table files written. Because all this
 * state is global, the fixture loads the categories before each test and deletes the registries
 * after it.
 */
#include "registry/windows/categories.h"

#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_structure.h"
#include "registry/tables/lookup_tables.h"
#include "registry/windows/categories_window.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace qo {
namespace {

class CategorieTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // The archive folder must be set before the load, because the category file is looked for
    // there. With no file present, the load leaves empty lists and default labels, so names from
    // an earlier test do not leak in.
    DirArchivi = DirDati;
    CaricaCategorie(false);
  }
  void TearDown() override {
    // The loop goes over the addresses of the global pointers so that each can be reset to null
    // after the delete. A registry the test never created is null, and deleting null does nothing.
    for (RecArchivio** a : {&ArchivioClienti, &ArchivioFornitori, &ArchivioArticoli}) {
      delete *a;
      *a = nullptr;
    }
    AmbienteTest::TearDown();
  }

  static QString File(const QString& nome) { return CartellaArchivi() + u'/' + nome; }
  // Returns void because the ASSERT macros need it. A failed assertion leaves only this helper,
  // and the calling test goes on.
  static void Scrivi(const QString& nome, const QByteArray& dati) {
    QFile f(File(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(dati), dati.size());
  }
  // A file that cannot be opened reads as "<manca>", so a comparison tells a missing file from an
  // empty one.
  static QByteArray Leggi(const QString& nome) {
    QFile f(File(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
  }

  // A registry with one field carrying catalogue number n, named and with a table.
  static RecArchivio* Registro(const QString& nome, Tarchivio tipo, int numero,
                               const QString& campo, const QString& tabella) {
    // The registry is allocated through the pointer passed to CreaContestoArchivio. The tests
    // store the result in one of the global pointers, and TearDown deletes it from there.
    RecArchivio* a = nullptr;
    CreaContestoArchivio(a);
    a->TipoArc7 = tipo;
    a->NOME_ARCH7 = nome;
    a->Arita = 2;
    a->DatiCampi[1].NomeCampo = QStringLiteral("Codice");
    a->DatiCampi[1].InizioCampo = 1;
    a->DatiCampi[1].LunghCampo = 10;
    a->DatiCampi[2].NomeCampo = campo;
    // The second field starts where the first ends: positions 1 to 10 for the code, then 11 to 20.
    a->DatiCampi[2].InizioCampo = 11;
    a->DatiCampi[2].LunghCampo = 10;
    a->DatiCampi[2].NFTAB = tabella;
    // Links catalogue number numero to field position 2. Saving a kind finds the field through
    // this link and not through its name, so a test may give the field any name.
    a->DAT.CorrCampiDef3[std::size_t(numero)] = 2;
    return a;
  }
};

TEST_F(CategorieTest, NamesAndNumbersInEveryMode) {
  // Number 5 has a name with a bracketed code, number 7 an empty one. The cases below rest on
  // these two entries of kind 1.
  TabellaCategorie[1][5] = QStringLiteral("Grossisti [E1201]");
  TabellaCategorie[1][7] = QString();
  struct Caso {
    const char* nome;
    QString ottenuto;
    const char* atteso;
  };
  // The calls run while the array is being filled, so all results are computed before the first
  // comparison. A new case must therefore not depend on a change made inside the loop.
  const Caso casi[] = {
      {"mode 1 drops the bracketed code", NomeCategoria(1, 5, 1), "Grossisti"},
      {"mode 3 keeps it", NomeCategoria(1, 5, 3), "Grossisti [E1201]"},
      {"mode 2 number and name", NomeCategoria(1, 5, 2), "5-Grossisti"},
      {"an empty name in mode 1 is the number", NomeCategoria(1, 7, 1), "7"},
      {"mode 2 of an empty name", NomeCategoria(1, 7, 2), "7"},
      {"number 0 is empty", NomeCategoria(1, 0, 1), ""},
      {"a number outside the range", NomeCategoria(1, 1200, 3), "1200"},
      // No category: an empty text in mode 2 too, never "0".
      {"number 0 in mode 2 is empty", NomeCategoria(1, 0, 2), ""},
      {"a number outside the range in mode 2", NomeCategoria(1, 1001, 2), "1001"},
      {"a negative number in mode 2", NomeCategoria(1, -3, 2), "-3"},
      {"a row without a category", CategoriaNumNomeDaTesto(1, QString()), ""},
      {"a text without leading digits", CategoriaNumNomeDaTesto(1, QStringLiteral("x5")), ""},
      {"from the leading digits of a text", CategoriaNumNomeDaTesto(1, QStringLiteral(" 5 x")),
       "5-Grossisti"},
      {"with number, mode 0", CategoriaConNumero(1, 5, 0), "05 Grossisti [E1201]"},
      {"with number, mode 1", CategoriaConNumero(1, 5, 1), "5 Grossisti [E1201]"},
      {"with number, mode 2", CategoriaConNumero(1, 5, 2), "Grossisti [E1201]"},
      {"with number of an empty name", CategoriaConNumero(1, 7, 1), "7"},
      {"with number out of range", CategoriaConNumero(1, 0, 1), ""},
      {"or the default", CategoriaConNumeroODefault(1, 0, 1, QStringLiteral("nessuna")), "nessuna"},
      {"default label", NomeTipoCategoria(6), "Cat. Merceologica"},
      {"no label for kind 7", NomeTipoCategoria(7), ""},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    // A null QString equals an empty one in Qt, so an expected "" accepts both.
    EXPECT_EQ(caso.ottenuto, QString::fromUtf8(caso.atteso));
  }
  EXPECT_TRUE(EsistonoCategorie(1));
  // Kind 2 has no names after the load in SetUp, whereas kind 1 has number 5.
  EXPECT_FALSE(EsistonoCategorie(2));
  bool errore = false;
  // 99999999999 is beyond the 2147483647 of a 32-bit int, so the number comes back as 0 and the
  // flag tells this from a real zero.
  EXPECT_EQ(NumeroInizialeErr(QStringLiteral("99999999999 x"), errore), 0);
  EXPECT_TRUE(errore);
  EXPECT_EQ(CifreIniziali(QStringLiteral("x12")), QString());
}

TEST_F(CategorieTest, TheFileRoundTripsAndDropsNamesBeyondTheThousandth) {
  // The file opens with seven label lines, one per kind, here with only the first and the last
  // filled. Then come seven lists, each closed by its marker line. A name's place in its list is
  // its number, so the blank line between Nord and Sud makes Sud number 3.
  QByteArray file =
      "Zone\r\n\r\n\r\n\r\n\r\n\r\nReparti\r\nNord\r\n\r\nSud\r\nFineListaDatiPersonalizzati\r\n";
  for (int k = 1; k < 6; ++k) file += "FineListaDatiPersonalizzati\r\n";
  file += "A\r\nFineListaDatiPersonalizzati\r\n";
  Scrivi(FileCategorie, file);
  CaricaCategorie(true);
  EXPECT_FALSE(CategorieDanneggiate);
  EXPECT_EQ(NomeTipoCategoria(0), QStringLiteral("Zone"));
  // A blank label line is shown as the default label of its kind. The comparison with the original
  // text below shows that the default is not written into the file.
  EXPECT_EQ(NomeTipoCategoria(1), QStringLiteral("Categoria B"));
  EXPECT_EQ(TabellaCategorie[0][3], QStringLiteral("Sud"));
  EXPECT_EQ(TabellaCategorie[6][1], QStringLiteral("A"));
  // The join puts no line end after the last line, so one is added to match the file byte for
  // byte.
  EXPECT_EQ(RigheFileCategorie().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
            QString::fromLatin1(file));

  // Seven empty labels come first, then 1001 names for kind 0, one more than a list holds.
  QStringList righe(7);
  for (int n = 1; n <= 1001; ++n) righe << QString::number(n);
  righe << FineListaCategorie;
  for (int k = 1; k < 7; ++k) righe << FineListaCategorie;
  // A surplus name does not count as damage. It is dropped, and the checks below show that number
  // 1000 keeps its place and that nothing spills into kind 1.
  EXPECT_TRUE(LeggiRigheCategorie(righe));
  EXPECT_EQ(TabellaCategorie[0][1000], QStringLiteral("1000"));
  EXPECT_TRUE(TabellaCategorie[1][1].isEmpty());
}

TEST_F(CategorieTest, AMissingFileGivesEmptyListsAndDefaultLabels) {
  const int prima = ContatoreCategorie;
  CaricaCategorie(true);
  // Loading with true advances the counter even when there is no file.
  EXPECT_EQ(ContatoreCategorie, prima + 1);
  EXPECT_FALSE(CategorieDanneggiate);
  EXPECT_EQ(NomeTipoCategoria(3), QStringLiteral("Categoria A"));
  EXPECT_FALSE(EsistonoCategorie(0));
}

TEST_F(CategorieTest, ADamagedFileIsNeverWrittenOver) {
  struct Caso {
    const char* nome;
    QByteArray file;
  };
  // The first file has its seven labels and then ends inside list 0 with no marker. The second
  // needs the explicit length 9, six characters and three zero bytes, because a plain C string
  // would stop at the first zero.
  const Caso casi[] = {{"cut short inside a list", "Zone\r\n\r\n\r\n\r\n\r\n\r\n\r\nNord\r\nSu"},
                       {"binary", QByteArray("Zone\r\n\0\0\0", 9)}};
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    Scrivi(FileCategorie, caso.file);
    CaricaCategorie(false);
    EXPECT_TRUE(CategorieDanneggiate);
    // Messages and the last error with its time are reset after the load, so the single message
    // expected below belongs to this save and not to the load or the previous case.
    porta().messaggi.clear();
    UltimoErrore.clear();
    OraUltimoErrore = QDateTime();
    EXPECT_FALSE(SalvaCategorie(0));
    // The refused save must leave the damaged bytes exactly as they were, so the user's data can
    // still be recovered.
    EXPECT_EQ(Leggi(FileCategorie), caso.file);
    ASSERT_EQ(porta().testiMostrati().size(), 1);
    EXPECT_TRUE(porta().testiMostrati()[0].contains(QStringLiteral("non vengono salvate")));
  }
}

TEST_F(CategorieTest, SavingAKindRenamesItsFieldsAndWritesTheirTables) {
  ArchivioClienti = Registro(QStringLiteral("Clienti"), AClienti7, 23,
                             QStringLiteral("Categoria B"), QStringLiteral("CatCliB"));
  // This field is called "Vecchio", not the default label, and is renamed all the same.
  ArchivioFornitori = Registro(QStringLiteral("Fornitori"), AFornitori7, 39,
                               QStringLiteral("Vecchio"), QStringLiteral("CatForB"));
  EtichetteCategorie[1] = QStringLiteral("Settore");
  TabellaCategorie[1][1] = QStringLiteral("Edilizia");
  TabellaCategorie[1][3] = QStringLiteral("Servizi");
  ASSERT_TRUE(SalvaCategorie(1));
  EXPECT_EQ(ArchivioClienti->DatiCampi[2].NomeCampo, QStringLiteral("Settore"));
  EXPECT_EQ(ArchivioFornitori->DatiCampi[2].NomeCampo, QStringLiteral("Settore"));
  // Each row of a table takes two lines, number and name. Rows run up to the last named number,
  // here 3, and the unnamed 2 keeps an empty line so that later numbers do not shift.
  const QByteArray tabella("1\r\nEdilizia\r\n2\r\n\r\n3\r\nServizi\r\n");
  EXPECT_EQ(Leggi(QStringLiteral("CatCliB.tab")), tabella);
  EXPECT_EQ(Leggi(QStringLiteral("CatForB.tab")), tabella);
  // A kind whose names are all blank: only its marker and a table of one row.
  for (int n = 1; n <= MaxCategorie; ++n) TabellaCategorie[1][std::size_t(n)].clear();
  ASSERT_TRUE(SalvaCategorie(1));
  EXPECT_EQ(Leggi(QStringLiteral("CatCliB.tab")), QByteArray("1\r\n\r\n"));
  // The expected start is seven label lines with only the second filled, followed by the markers
  // of kinds 0 and 1, whose lists are both empty.
  const QByteArray file = Leggi(FileCategorie);
  EXPECT_TRUE(
      file.startsWith("\r\nSettore\r\n\r\n\r\n\r\n\r\n\r\nFineListaDatiPersonalizzati\r\n"
                      "FineListaDatiPersonalizzati\r\n"));
  // The kind of a field position.
  EXPECT_EQ(TipoCategoriaCampo(ArchivioClienti, 2, false), 1);
  // With true the result is one higher: this field also belongs to kind 1 but gives 2. A field of
  // no kind gives -1 with false.
  EXPECT_EQ(TipoCategoriaCampo(ArchivioFornitori, 2, true), 2);
  EXPECT_EQ(TipoCategoriaCampo(ArchivioClienti, 1, false), -1);
}

TEST_F(CategorieTest, TheWindowEditsOneKindAndSavesOnOk) {
  TabellaCategorie[4][2] = QStringLiteral("Viti");
  ArchivioArticoli = Registro(QStringLiteral("Articoli"), AArticoli78, 18,
                              QStringLiteral("Categoria B"), QStringLiteral("CatArtB"));
  // The name set in memory is also put on disk, so both agree before the window opens.
  Scrivi(FileCategorie, RigheFileCategorie().join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
  const int prima = ContatoreCategorie;
  TFormCateg f(nullptr, 4);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Personalizza Categorie"));
  // One heading row plus the 1000 category numbers.
  EXPECT_EQ(f.StringGrid1->rowCount(), 1001);
  EXPECT_EQ(f.StringGrid1->Cella(0, 7), QStringLiteral(" 7"));
  EXPECT_EQ(f.StringGrid1->Cella(1, 2), QStringLiteral("Viti"));
  EXPECT_EQ(f.StringGrid1->Cella(1, 0), QStringLiteral("Categoria B"));
  f.Edit_Nome->setText(QStringLiteral("Famiglia"));
  f.StringGrid1->ImpostaCella(1, 1, QStringLiteral("Bulloni"));
  // setCurrentCell takes row then column, while Cella and ImpostaCella take column then row. Both
  // lines address row 3 of the name column.
  f.StringGrid1->setCurrentCell(3, 1);
  f.StringGrid1->ImpostaCella(1, 3, QStringLiteral("+"));
  // Return on a cell holding "+" copies the name from the row above, here Viti from row 2, and
  // moves on to row 4.
  EXPECT_TRUE(f.StringGrid1->TastoMovimento(Qt::Key_Return, Qt::NoModifier));
  EXPECT_EQ(f.StringGrid1->Cella(1, 3), QStringLiteral("Viti"));
  EXPECT_EQ(f.StringGrid1->currentRow(), 4);
  // The handler is called directly, without running the dialog, so the outcome is read from
  // result().
  f.BitBtn1Click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(ContatoreCategorie, prima + 1);
  EXPECT_EQ(NomeTipoCategoria(4), QStringLiteral("Famiglia"));
  EXPECT_EQ(ArchivioArticoli->DatiCampi[2].NomeCampo, QStringLiteral("Famiglia"));
  EXPECT_EQ(Leggi(QStringLiteral("CatArtB.tab")),
            QByteArray("1\r\nBulloni\r\n2\r\nViti\r\n3\r\nViti\r\n"));
  // Reloading from disk replaces the tables in memory, so the check that follows proves that the
  // name reached the file.
  CaricaCategorie(false);
  EXPECT_EQ(TabellaCategorie[4][3], QStringLiteral("Viti"));
}

}  // namespace
}  // namespace qo
