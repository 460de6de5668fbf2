/*
 * Checks the text files that describe an archive's fields: the .A1K structure, the .NCD default
 * names and the field activation file. Definitions go from a TINF_CAMPI through SAVE_A1K into
 * lines ending in CR LF, and LOAD_A1K turns such lines back into definitions, filling in what
 * older files lack and refusing what cannot fit. Other tests cover default names, their link to
 * the archive's fields, and saving on a full disk. Results are judged by exact bytes, returned
 * values and the texts left in the message port, which some tests clear between cases. Field
 * numbers start at 1 throughout.
 */
#include "registry/archive/archive_structure.h"

#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/messages/messages.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace qo {
namespace {

class StrutturaArchivioTest : public test::AmbienteTest {
 protected:
  // The base set-up runs first, and DirDati is read only after it. The two flags are globals that
  // a test may change, as the full-disk one does with ModoRete, so each test starts by clearing
  // them.
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirDati;
    ModoRete = false;
    ChiusuraForzataOk = false;
  }
  QString File(const QString& nome) const { return DirArchivi + u'/' + nome; }
  void Scrivi(const QString& nome, const QByteArray& dati) {
    QFile f(File(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
  }
  // A file that cannot be opened reads as an empty array, the same as a file with no content.
  QByteArray Leggi(const QString& nome) {
    QFile f(File(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Looks for a part of the text in the messages gathered since the port was last cleared, so a
  // test that loops must clear them to avoid matching an earlier case.
  bool ErroreCon(const QString& parte) {
    for (const auto& m : porta().messaggi)
      if (m.testo.contains(parte)) return true;
    return false;
  }
};

// Two fields in a class-1 record (50 characters), written line by line from the layout:
// header, names/starts/lengths, kinds/formats, the five texts and MODIF, registry flags,
// table flags, type/colour/page, search flags. "Città" is one Windows-1252 byte 0xE0.
const QByteArray ImmagineDueCampi =
    "0\r\n2\r\n7\r\n1\r\n"
    "Codice\r\n1\r\n10\r\n"
    "Citt\xe0\r\n11\r\n20\r\n"
    "0\r\n1\r\n"
    "1\r\n12\r\n"
    "Aiuto\r\n\r\nX_Codice\r\nX_Codice\r\n0\r\n"
    "\r\n\r\n\r\nT_CITTA\r\n1\r\n"
    "1\r\n\r\n"
    "\r\n1\r\n"
    "0\r\n255\r\n1\r\n"
    "0\r\n0\r\n2\r\n"
    "1\r\n\r\n";

// Must stay in step with ImmagineDueCampi, its exact written form. The fields do not overlap and
// fit the 50 characters: the first covers 1 to 10, the second 11 to 30.
void DefinizioniDueCampi(TINF_CAMPI& c) {
  AzzeraDefinizioniCampi(c);
  c[1].NomeCampo = QStringLiteral(" Codice ");  // outer blanks are trimmed on writing
  c[1].InizioCampo = 1;
  c[1].LunghCampo = 10;
  c[1].ARRNM = 1;
  c[1].LHELP = QStringLiteral("Aiuto\t");  // control characters are removed
  c[1].NFINF = c[1].NFTAB = QStringLiteral("X_Codice");
  // Index 0 is the registry flag, index 1 the search flag. A set flag is written as "1" and a
  // clear one as an empty line, so field 1 gives a "1" in both flag groups and field 2 a blank in
  // both.
  c[1].CampoAttivoOk_0Ana1Ric_Def = {true, true};
  c[1].Colore = 255;
  c[1].NumPgVis = 1;
  c[2].NomeCampo = QStringLiteral("Città");
  c[2].InizioCampo = 11;
  c[2].LunghCampo = 20;
  c[2].NUMOK = 1;
  c[2].ARRNM = 12;
  // NFINF is left empty for this field, which is why an empty line comes just before T_CITTA in
  // the expected bytes.
  c[2].NFTAB = QStringLiteral("T_CITTA");
  c[2].MODIF = 1;
  c[2].EsisteTabOk = true;
  c[2].CampoAttivoOk_0Ana1Ric_Def = {false, false};
  c[2].NumPgVis = 2;
}

TEST_F(StrutturaArchivioTest, SaveWritesTheLayoutAndLoadReadsItBack) {
  auto campi = std::make_unique<TINF_CAMPI>();
  DefinizioniDueCampi(*campi);
  SAVE_A1K(QStringLiteral("PROVA"), 2, 1, *campi, 7);
  // Comparing bytes fixes what a round trip alone would miss: the order of the lines, the CR LF
  // endings, the single byte for "à", the trimmed blanks and the removed tab.
  EXPECT_EQ(Leggi(QStringLiteral("PROVA.A1K")), ImmagineDueCampi);

  auto letti = std::make_unique<TINF_CAMPI>();
  QString nome = QStringLiteral("PROVA");
  // Zeros differ from the saved 2, 1 and 7, so the checks below can pass only if the load sets all
  // three.
  int arita = 0, classe = 0, numero = 0;
  ASSERT_TRUE(LOAD_A1K(nome, arita, classe, *letti, numero));
  EXPECT_EQ(arita, 2);
  EXPECT_EQ(classe, 1);
  EXPECT_EQ(numero, 7);
  const INF_CAMPI& a = (*letti)[1];
  const INF_CAMPI& b = (*letti)[2];
  // The name comes back without its outer blanks, because they were dropped when the file was
  // written.
  EXPECT_EQ(a.NomeCampo, QStringLiteral("Codice"));
  EXPECT_EQ(a.LHELP, QStringLiteral("Aiuto"));
  EXPECT_EQ(a.ARRNM, 1);
  EXPECT_EQ(a.Colore, 255);
  EXPECT_EQ(b.NomeCampo, QStringLiteral("Città"));
  EXPECT_EQ(b.InizioCampo, 11);
  EXPECT_EQ(b.LunghCampo, 20);
  EXPECT_EQ(b.NUMOK, 1);
  EXPECT_EQ(b.ARRNM, 12);
  EXPECT_EQ(b.NFTAB, QStringLiteral("T_CITTA"));
  EXPECT_EQ(b.MODIF, 1);
  EXPECT_TRUE(b.EsisteTabOk);
  EXPECT_EQ(b.NumPgVis, 2);
  EXPECT_EQ(a.CampoAttivoOk_0Ana1Ric_Def, (std::array<bool, 2>{true, true}));
  EXPECT_EQ(b.CampoAttivoOk_0Ana1Ric_Def, (std::array<bool, 2>{false, false}));
  // Outside network mode the current flags are the defined ones.
  EXPECT_EQ(b.CampoAttivoOk_0Ana1Ric_Att, b.CampoAttivoOk_0Ana1Ric_Def);
  // Entries beyond the count are cleared with their active flags set.
  EXPECT_TRUE((*letti)[3].NomeCampo.isEmpty());
  EXPECT_TRUE((*letti)[3].CampoAttivoOk_0Ana1Ric_Def[0]);
}

TEST_F(StrutturaArchivioTest, SavingKeepsThePreviousFileAsBackup) {
  // The old content is not a valid structure, which shows that saving copies the previous file
  // without having to understand it.
  Scrivi(QStringLiteral("PROVA.A1K"), "vecchio\r\n");
  auto campi = std::make_unique<TINF_CAMPI>();
  DefinizioniDueCampi(*campi);
  SAVE_A1K(QStringLiteral("PROVA"), 2, 1, *campi, 7);
  const QStringList copie = QDir(DirArchivi).entryList({QStringLiteral("PROVA.Sk*")}, QDir::Files);
  ASSERT_EQ(copie.size(), 1);
  // The digit may be 0, 1 or 2 and the test cannot foresee which, so it accepts each of them and
  // requires exactly one copy.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^PROVA\\.Sk[0-2]$")).match(copie[0]).hasMatch());
  EXPECT_EQ(Leggi(copie[0]), QByteArray("vecchio\r\n"));
  EXPECT_EQ(Leggi(QStringLiteral("PROVA.A1K")), ImmagineDueCampi);
}

// Each description file of an archive, written again on a full disk: the writer says so, the
// person is told which file was not saved, and the file keeps what it held.
TEST_F(StrutturaArchivioTest, AFullDiskKeepsEachDescriptionFileAndTellsThePerson) {
  auto archivio = std::make_unique<RecArchivio>();
  archivio->TipoArc7 = AClienti7;
  archivio->NOME_ARCH7 = QStringLiteral("PIENO");
  archivio->TP_ARC = 1;
  archivio->NUMARCH = 7;
  DefinizioniDueCampi(archivio->DatiCampi);
  archivio->Arita = 2;
  ModoRete = true;  // the activation file is written per workstation in network mode
  CampiAnagraficaPerUtenteOk = true;
  // scrivi saves one kind of file and returns the writer's result; cambia alters the data in
  // between, so the second save would write different bytes from the first.
  const struct {
    const char* nome;
    const char* file;  // the end of the file's name
    std::function<bool()> scrivi;
    std::function<void()> cambia;
  } casi[] = {
      {"SAVE_A1K", "PIENO.A1K",
       [&] {
         return SAVE_A1K(archivio->NOME_ARCH7, archivio->Arita, archivio->TP_ARC,
                         archivio->DatiCampi, archivio->NUMARCH);
       },
       [&] { archivio->DatiCampi[1].NomeCampo = QStringLiteral("Cambiato"); }},
      {"SaveNomeCampiDef", "PIENO.NCD", [&] { return SaveNomeCampiDef(archivio.get()); },
       [&] { archivio->NomeCampiDef3[1] = QStringLiteral("Cambiato"); }},
      {"SaveCorrispLoc", "_c.Dat", [&] { return SaveCorrispLoc(archivio.get()); },
       [&] {
         archivio->DatiCampi[2].CampoAttivoOk_0Ana1Ric_Att = {true, true};
       }},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    // The first save has room and creates the file that the failed one must leave intact.
    ASSERT_TRUE(c.scrivi());
    QString percorso;
    // The files need not lie in the same folder, so the whole test folder is searched for a path
    // that contains PIENO and has the expected ending.
    for (QDirIterator it(cartella_->path(), QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
      const QString f = it.next();
      if (f.endsWith(QLatin1String(c.file)) && f.contains(QLatin1String("PIENO"))) percorso = f;
    }
    ASSERT_FALSE(percorso.isEmpty());
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray prima = file.readAll();
    // Closed before the writer runs again, so that the test's own handle does not stand in the way
    // of replacing the file.
    file.close();
    // The full disk cuts the file in half: smaller than any of these files written whole.
    ASSERT_GT(prima.size(), 4);
    // Half of the whole size makes the write fail partway: a file of 100 bytes gets a limit of 50.
    const qint64 limite = prima.size() / 2;
    // Without a change, a file wrongly written again would hold the same bytes and the comparison
    // below would not notice.
    c.cambia();
    porta().messaggi.clear();
    {
      // The limit lasts as long as this object, so the block ends before the file is read back.
      test::DiscoPieno pieno(limite);
      EXPECT_FALSE(c.scrivi());
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), prima);
    file.close();
    // Exactly one message: the failure is neither silent nor reported twice, and the text must
    // name the file concerned.
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_TRUE(
        porta().messaggi[0].testo.startsWith(QStringLiteral("Errore: Impossibile salvare il file")));
    EXPECT_TRUE(porta().messaggi[0].testo.contains(QFileInfo(percorso).fileName()))
        << porta().messaggi[0].testo.toStdString();
  }
}

// The file stops after the second field's length, so all the later groups are absent. This is
// accepted as an older form, while a file that ends among the names, starts and lengths is refused
// in BadStructureIsRefusedAndChangesNothing.
TEST_F(StrutturaArchivioTest, OlderFileEndingAfterTheLengthsLoadsWithDefaults) {
  Scrivi(QStringLiteral("VECCHIO.A1K"),
         "0\r\n2\r\n3\r\n1\r\nNome Breve\r\n1\r\n5\r\n\r\n6\r\n5\r\n");
  auto campi = std::make_unique<TINF_CAMPI>();
  QString nome = QStringLiteral("VECCHIO");
  int arita = 0, classe = 0, numero = 0;
  ASSERT_TRUE(LOAD_A1K(nome, arita, classe, *campi, numero));
  // The second name is an empty line in the file; the load replaces it with "#" so that the field
  // still has a name.
  EXPECT_EQ((*campi)[2].NomeCampo, QStringLiteral("#"));
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ((*campi)[i].NUMOK, 0);
    EXPECT_EQ((*campi)[i].ARRNM, 0);
    EXPECT_TRUE((*campi)[i].LHELP.isEmpty());
    EXPECT_TRUE((*campi)[i].NFTAB.startsWith(QStringLiteral("X_")));
    // Missing flag lines count as clear, unlike entries beyond the field count, which get their
    // active flags set.
    EXPECT_FALSE((*campi)[i].CampoAttivoOk_0Ana1Ric_Def[0]);
    EXPECT_FALSE((*campi)[i].CampoAttivoOk_0Ana1Ric_Def[1]);
  }
  // The missing table name is built from the field name with its blank removed and X_ in front:
  // "Nome Breve" gives X_NomeBreve.
  EXPECT_EQ((*campi)[1].NFTAB, QStringLiteral("X_NomeBreve"));
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(StrutturaArchivioTest, NoSearchFlagTakesTheRegistryFlags) {
  QByteArray dati = ImmagineDueCampi;
  // Swaps the last group, the search flags "1" and blank, for two blanks. The number of lines
  // stays the same, so the file is complete but has no searchable field.
  dati.chop(QByteArray("1\r\n\r\n").size());
  dati += "\r\n\r\n";
  Scrivi(QStringLiteral("PROVA.A1K"), dati);
  auto campi = std::make_unique<TINF_CAMPI>();
  QString nome = QStringLiteral("PROVA");
  int arita = 0, classe = 0, numero = 0;
  ASSERT_TRUE(LOAD_A1K(nome, arita, classe, *campi, numero));
  // With no search flag set, each field takes its registry flag: set for field 1, clear for field
  // 2.
  EXPECT_TRUE((*campi)[1].CampoAttivoOk_0Ana1Ric_Def[1]);
  EXPECT_FALSE((*campi)[2].CampoAttivoOk_0Ana1Ric_Def[1]);
}

TEST_F(StrutturaArchivioTest, OlderLayoutStartsAndLengthsAreConverted) {
  Scrivi(QStringLiteral("PROVA.A1K"),
         "0\r\n2\r\n1\r\n1\r\nA\r\n15001\r\n110\r\nB\r\n15011\r\n205\r\n");
  auto campi = std::make_unique<TINF_CAMPI>();
  QString nome = QStringLiteral("PROVA");
  int arita = 0, classe = 0, numero = 0;
  // A start of 15001 lies far beyond a 50-character record, yet the load must accept it: the range
  // check has to let this older form through so that it can be converted afterwards.
  ASSERT_TRUE(LOAD_A1K(nome, arita, classe, *campi, numero));
  // Runs after the load because it needs the field count just read. Starts 15001 and 15011 become
  // 1 and 11; lengths 110 and 205 become 10 and 5.
  ConvertiStrutturaVecchia(arita, *campi);
  EXPECT_EQ((*campi)[1].InizioCampo, 1);
  EXPECT_EQ((*campi)[2].InizioCampo, 11);
  EXPECT_EQ((*campi)[1].LunghCampo, 10);
  EXPECT_EQ((*campi)[2].LunghCampo, 5);
}

// A structure that cannot describe the archive is refused with an error naming it, and
// the caller's values stay as they were.
TEST_F(StrutturaArchivioTest, BadStructureIsRefusedAndChangesNothing) {
  // The cases sit at the edges of what is accepted. A start of 45 with length 10 ends at 54 in a
  // 50-character record, and a start of 0 is below the first position. The count 2147483647 is the
  // largest 32-bit integer, so it has to be refused before it sizes or indexes anything. The
  // garbage bytes are given with a length because they begin with a zero byte, which would
  // otherwise end the string.
  const struct {
    const char* caso;
    QByteArray dati;
  } casi[] = {
      {"more fields than the definitions hold", "0\r\n241\r\n1\r\n1\r\n" + QByteArray(4000, 'x')},
      {"huge count", "0\r\n2147483647\r\n1\r\n1\r\n"},
      {"negative count", "0\r\n-1\r\n1\r\n1\r\n"},
      {"count not a number", "0\r\nabc\r\n1\r\n1\r\nA\r\n1\r\n5\r\n"},
      {"truncated in the names", "0\r\n3\r\n1\r\n1\r\nA\r\n1\r\n5\r\nB\r\n6\r\n"},
      {"garbage", QByteArray("\x00\xff\x13PK\x03\x04\x00\x00", 8)},
      {"empty file", ""},
      {"field beyond the record", "0\r\n1\r\n1\r\n1\r\nA\r\n45\r\n10\r\n"},
      {"field before the record", "0\r\n1\r\n1\r\n1\r\nA\r\n0\r\n10\r\n"},
      {"unknown size class", "0\r\n1\r\n1\r\n99\r\nA\r\n1\r\n10\r\n"},
  };
  // The same error within 3 seconds is shown once: each case runs a minute later.
  QDateTime ora(QDate(2026, 3, 2), QTime(9, 0));
  // The lambda holds ora by reference, so moving ora forward in the loop moves the message clock
  // too.
  ImpostaOrologioMessaggi([&ora] { return ora; });
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    ora = ora.addSecs(60);
    porta().messaggi.clear();
    Scrivi(QStringLiteral("ROTTO.A1K"), c.dati);
    auto campi = std::make_unique<TINF_CAMPI>();
    (*campi)[1].NomeCampo = QStringLiteral("buono");
    QString nome = QStringLiteral("ROTTO");
    // These values differ from those in the files, so a load that stored part of the header before
    // refusing it would be caught.
    int arita = 5, classe = 3, numero = 9;
    EXPECT_FALSE(LOAD_A1K(nome, arita, classe, *campi, numero));
    EXPECT_EQ(arita, 5);
    EXPECT_EQ(classe, 3);
    EXPECT_EQ(numero, 9);
    EXPECT_EQ((*campi)[1].NomeCampo, QStringLiteral("buono"));
    EXPECT_TRUE(ErroreCon(QStringLiteral("ROTTO")));
    // Refusing a file must not repair or rewrite it either.
    EXPECT_EQ(Leggi(QStringLiteral("ROTTO.A1K")), c.dati);
  }
  // Takes the clock away before ora, a local variable that the lambda refers to, goes out of
  // scope.
  ImpostaOrologioMessaggi({});
}

TEST_F(StrutturaArchivioTest, MissingFileIsReportedOnlyForTheMainArchives) {
  auto campi = std::make_unique<TINF_CAMPI>();
  int arita = 0, classe = 0, numero = 0;
  // An absent archive makes the load return false in both halves of the test; only CLIENTI, one of
  // the main archives, also gives a message.
  QString nome = QStringLiteral("ALTRO");
  EXPECT_FALSE(LOAD_A1K(nome, arita, classe, *campi, numero));
  EXPECT_TRUE(porta().messaggi.empty());
  nome = QStringLiteral("CLIENTI");
  EXPECT_FALSE(LOAD_A1K(nome, arita, classe, *campi, numero));
  EXPECT_TRUE(ErroreCon(QStringLiteral("L' archivio CLIENTI non e' su disco")));
}

TEST_F(StrutturaArchivioTest, ShortDefaultNameFileLeavesTheRestEmpty) {
  auto archivio = std::make_unique<RecArchivio>();
  archivio->TipoArc7 = AClienti7;
  archivio->NOME_ARCH7 = QStringLiteral("CLI");
  Scrivi(QStringLiteral("CLI.NCD"), "Nome\r\nSecondo\r\n");
  LoadNomeCampiDef(archivio.get());
  EXPECT_EQ(archivio->NomeCampiDef3[1], QStringLiteral("Nome"));
  EXPECT_EQ(archivio->NomeCampiDef3[2], QStringLiteral("Secondo"));
  EXPECT_TRUE(archivio->NomeCampiDef3[3].isEmpty());
  // The customers' built-in name 30 is "Email", so an empty entry shows that a short file is not
  // completed from the built-in names.
  EXPECT_TRUE(archivio->NomeCampiDef3[30].isEmpty());

  // Without the file the built-in customers' names stay.
  archivio->NOME_ARCH7 = QStringLiteral("NUOVO");
  LoadNomeCampiDef(archivio.get());
  EXPECT_EQ(archivio->NomeCampiDef3[30], QStringLiteral("Email"));
  EXPECT_EQ(archivio->NomeCampiDef3[76], QStringLiteral("Data aggiornamento Vuoti"));
  // The built-in names end at 76. Here the next entry is empty, whereas
  // NomeCampoPredefinitoAnagrafica answers "Libero" for the same number.
  EXPECT_TRUE(archivio->NomeCampiDef3[77].isEmpty());
}

TEST_F(StrutturaArchivioTest, RenamingAFieldKeepsItsNumber) {
  auto archivio = std::make_unique<RecArchivio>();
  archivio->TipoArc7 = AClienti7;
  archivio->NOME_ARCH7 = QStringLiteral("CLI");
  archivio->Arita = 2;
  archivio->DatiCampi[1].NomeCampo = QStringLiteral("Ragione Sociale");
  archivio->DatiCampi[2].NomeCampo = QStringLiteral("Email");
  CaricaNomiCampiPredefiniti(archivio.get());
  // Needs the default names loaded just before: it matches them with the archive's own field
  // names. "Email" is default name 30 and field 2 of the archive, so entry 30 of CorrCampiDef3
  // becomes 2.
  AggiornaCorrispondenzeCampi(archivio.get());
  ASSERT_EQ(archivio->DAT.CorrCampiDef3[30], 2);

  RinominaCampo(archivio.get(), 2, QStringLiteral("  Posta elettronica "));
  EXPECT_EQ(archivio->DatiCampi[2].NomeCampo, QStringLiteral("Posta elettronica"));
  // The default name changes together with the field's own name. If only one of them changed,
  // matching by name would no longer link number 30 to field 2.
  EXPECT_EQ(archivio->NomeCampiDef3[30], QStringLiteral("Posta elettronica"));
  EXPECT_EQ(archivio->DAT.CorrCampiDef3[30], 2);
  const QList<QByteArray> righe = Leggi(QStringLiteral("CLI.NCD")).split('\n');
  ASSERT_GE(righe.size(), 30);
  // Name n is on line n, so name 30 has index 29 in the split list; splitting at the line feed
  // leaves the carriage return at the end.
  EXPECT_EQ(righe[29], QByteArray("Posta elettronica\r"));
}

TEST(NomiCampiPredefiniti, CatalogueByKind) {
  // The same number can mean different fields by kind: 22 is "Categoria A" for kinds 1 and 6 but
  // "Cod. Prima Nota" for kind 2. The last named number differs too, 76 for kind 1 and 56 for kind
  // 2; the next number, like 0, gives "Libero".
  const struct {
    int numero, tipo;
    const char* nome;
  } casi[] = {
      {1, 1, "Ragione Sociale"},
      {21, 2, "Listino"},
      {22, 1, "Categoria A"},
      {22, 6, "Categoria A"},
      {22, 2, "Cod. Prima Nota"},
      {56, 2, "Data aggiornamento Vuoti"},
      {57, 2, "Libero"},
      {76, 1, "Data aggiornamento Vuoti"},
      {77, 1, "Libero"},
      {0, 1, "Libero"},
      {4, 1, "Città"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.numero);
    QString nome;
    NomeCampoPredefinitoAnagrafica(c.numero, c.tipo, nome);
    EXPECT_EQ(nome, QString::fromUtf8(c.nome));
  }
  QString etichetta;
  // The label for an article field puts the number before the name, unlike the registry names
  // above.
  EtichettaCampoArticolo(3, etichetta);
  EXPECT_EQ(etichetta, QStringLiteral("3 - Descrizione"));
}

}  // namespace
}  // namespace qo
