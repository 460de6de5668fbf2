// The archive tools of the fourth registry: renaming, duplicating and copying elements of an
// archive, and creating a new one. Expected values come from the documented behaviour (field
// presets, size classes, messages), worked out by hand.

#include "admin/archive_creation.h"
#include "admin/archive_creation_window.h"
#include "admin/archive_rename.h"
#include "admin/archive_rename_window.h"
#include "admin/registry_tools.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "registry/archive/archive_options.h"
#include "registry/archive/field_catalogue.h"
#include "registry/standard_registries_fixture.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>

namespace qo::test {
namespace {

// A read that fails gives "?", which no expected value here uses, so it can't be taken for an
// empty file, whose result is an empty array.
QByteArray LeggiByte(const QString& percorso) {
  QByteArray dati;
  if (!platform::LeggiFileIntero(platform::TrovaPercorso(percorso), dati)) return QByteArray("?");
  return dati;
}

// Splitting at the line feed leaves a last empty item when the file ends with a line break, so the
// size can be one more than the number of lines. One carriage return is cut from each line, which
// lets the tests compare plain text.
QList<QByteArray> RigheFile(const QString& percorso) {
  QList<QByteArray> righe = LeggiByte(percorso).split('\n');
  for (QByteArray& r : righe)
    if (r.endsWith('\r')) r.chop(1);
  return righe;
}

// The texts are joined before the search, so this is a substring match over all that testiMostrati
// returns. It tells that a message appeared, not which call caused it.
bool Mostrato(const QString& testo) {
  return Porta().testiMostrati().join(QLatin1Char('\n')).contains(testo);
}

class StrumentiArchivioTest : public RegistriStandardTest {
 protected:
  // The five files of an archive, as bytes ("-" for a missing one).
  static QList<QByteArray> Contenuto(const QString& nome) {
    // The result has one entry for each path of FileArchivioNome, in that order, and tests pick
    // entries by position: 0 is the structure, 1 the records. The "-" keeps a missing file
    // distinct from an empty one, which matters for archives duplicated without elements.
    QList<QByteArray> c;
    for (const QString& f : FileArchivioNome(nome))
      c << (platform::EsisteFile(f) ? LeggiByte(f) : QByteArray("-"));
    return c;
  }
  // Two elements in the fourth registry.
  void DueContatti() {
    // Field 1 takes the name and field 3 the address; the copy test maps fields by these numbers
    // and expects Rossi before Bianchi.
    Aggiungi(ArchivioContatti, {{1, "Rossi Mario"}, {3, "Via Roma 1"}});
    Aggiungi(ArchivioContatti, {{1, "Bianchi Anna"}, {3, "Corso Po 2"}});
    Ricarica(ArchivioContatti);
  }
};

// --- Fields proposed by the start choices.

TEST(CampiNuovoArchivio, PresetsGiveTheDocumentedFieldsAndLengths) {
  // A classe of -1 skips the size-class check: choice 0 proposes no field, so its total of 0 has
  // no class to verify.
  struct Caso {
    int scelta;
    int campi;
    int totale;
    int classe;
  };
  // Address and telephone: 45+45+45+45+2+5+5+5+24+24 = 245; METEL: 15+15+60+9+5+9+4 = 117.
  for (const Caso& c : {Caso{0, 0, 0, -1}, Caso{1, 10, 245, 7}, Caso{5, 7, 117, 3}}) {
    SCOPED_TRACE(c.scelta);
    const auto righe = CampiInizialiNuovoArchivio(c.scelta, QString());
    ASSERT_EQ(int(righe.size()), c.campi);
    bool errore = false;
    // The sum and the error flag are checked apart, because bad numbers are reported through
    // errore and not through the returned total.
    EXPECT_EQ(SommaLunghezzeCampi(righe, errore), c.totale);
    EXPECT_FALSE(errore);
    if (c.classe >= 0) EXPECT_EQ(ClasseDimensioneRecord(c.totale), c.classe);
  }
  const auto indirizzo = CampiInizialiNuovoArchivio(1, QString());
  const QStringList nomi = {"Ragione Sociale", "Continuazione Rag. Soc.",
                            "Indirizzo",       "Città",
                            "Provincia",       "CAP",
                            "Regione",         "CODICE",
                            "Telefono",        "Cellulare"};
  for (int i = 0; i < nomi.size(); ++i) EXPECT_EQ(indirizzo[std::size_t(i)].nome, nomi[i]);
  const auto metel = CampiInizialiNuovoArchivio(5, QString());
  const QStringList nomiMetel = {"Codice Articolo",    "Codice a Barre",  "Descrizione", "Prezzo 1",
                                 "Pezzi x Confezione", "Unità di Misura", "IVA"};
  const QStringList lunghezze = {"15", "15", "60", "9", "5", "9", "4"};
  for (int i = 0; i < nomiMetel.size(); ++i) {
    EXPECT_EQ(metel[std::size_t(i)].nome, nomiMetel[i]);
    EXPECT_EQ(metel[std::size_t(i)].lunghezza, lunghezze[i]);
  }
  // For choices 4 and 2 only the number of proposed fields is fixed, 95 and 76; names and lengths
  // of these presets are not checked here.
  EXPECT_EQ(CampiInizialiNuovoArchivio(4, QString()).size(), 95u);
  EXPECT_EQ(CampiInizialiNuovoArchivio(2, QString()).size(), 76u);
}

// Choice 3 is the one tested with an archive name in the second argument. The name is accepted in
// lower case, Arita gives the number of fields expected, and an unknown archive gives an empty
// list.
TEST_F(StrumentiArchivioTest, FieldsOfAnotherArchiveComeFromItsStructure) {
  const auto righe = CampiInizialiNuovoArchivio(3, QStringLiteral("contatti"));
  ASSERT_EQ(int(righe.size()), ArchivioContatti->Arita);
  EXPECT_EQ(righe.back().nome, QStringLiteral("Cellulare"));
  EXPECT_EQ(righe.back().lunghezza, QStringLiteral("24"));
  EXPECT_TRUE(CampiInizialiNuovoArchivio(3, QStringLiteral("NESSUNO")).empty());
}

// --- Length check.

TEST(LunghezzaNuovoArchivio, LimitAndBadNumbers) {
  std::vector<RigaCampoNuovo> righe(15,
                                    RigaCampoNuovo{QStringLiteral("Campo"), QStringLiteral("999")});
  righe.push_back({QStringLiteral("Ultimo"), QStringLiteral("1")});  // 15 * 999 + 1 = 14986
  EXPECT_TRUE(ControllaLunghezzaRecord(righe));
  EXPECT_EQ(TestoLunghezzaRecord(14986), QStringLiteral("Lunghezza record: 14986/14986"));
  // One character more on the last row makes 15 * 999 + 2 = 14987, the first length past the
  // limit, and the message must quote that total.
  righe.back().lunghezza = QStringLiteral("2");
  EXPECT_FALSE(ControllaLunghezzaRecord(righe));
  EXPECT_TRUE(Mostrato(QStringLiteral("Superata la lunghezza max del record 14987 / 14986")));

  // A blank length counts 0; rows after the last named one are ignored, whatever they hold.
  std::vector<RigaCampoNuovo> altre = {{QStringLiteral("A"), QStringLiteral("10")},
                                       {QStringLiteral("B"), QString()},
                                       {QString(), QStringLiteral("99999")}};
  // The sum is 10 + 0 = 10: the 99999 belongs to a row without a name that no named row follows.
  // An unnamed row in between would count, as the creation test below shows.
  bool errore = false;
  EXPECT_EQ(SommaLunghezzeCampi(altre, errore), 10);
  EXPECT_FALSE(errore);
  // The bad text is on a named row, so it is read: the check fails with the message on wrong
  // numbers and not the one on the limit.
  altre[1].lunghezza = QStringLiteral("x1");
  EXPECT_FALSE(ControllaLunghezzaRecord(altre));
  EXPECT_TRUE(Mostrato(QStringLiteral("Dati numerici errati")));
}

TEST(LunghezzaNuovoArchivio, MoreFieldsThanAnArchiveHoldsAreRefused) {
  // 241 fields of one character make a record of only 241, far below 14986, so the refusal can
  // come only from the number of fields. With one row less, 240, the same table passes.
  std::vector<RigaCampoNuovo> righe(241, RigaCampoNuovo{QStringLiteral("C"), QStringLiteral("1")});
  EXPECT_FALSE(ControllaLunghezzaRecord(righe));
  righe.pop_back();
  EXPECT_TRUE(ControllaLunghezzaRecord(righe));
}

TEST(ClassiDimensione, BoundsOfTheSizeClasses) {
  // The pairs sit on both sides of each change of class: 27 and 28, 32 and 33, 254 and 255, 12700
  // and 12701. Class numbers don't grow with the length: 28 to 32 is class 8, between class 0 and
  // class 1.
  const std::pair<int, int> casi[] = {{27, 0},    {28, 8},      {32, 8},      {33, 1},     {254, 7},
                                      {255, 101}, {12700, 114}, {12701, 115}, {14986, 115}};
  for (const auto& [lunghezza, classe] : casi) EXPECT_EQ(ClasseDimensioneRecord(lunghezza), classe);
}

// --- Creation.

TEST_F(StrumentiArchivioTest, CreatesTheFilesAndBecomesTheFourthRegistry) {
  // CreaContestoArchivio hands back a raw pointer that the test must free. The unique_ptr takes it
  // at once, so a failed ASSERT, which returns from the test, still releases the context.
  RecArchivio* nuovo = nullptr;
  CreaContestoArchivio(nuovo);
  std::unique_ptr<RecArchivio> contesto(nuovo);
  // Three of the four rows become fields. The second has no name but stands before a named one, so
  // it is kept; "Note" has a blank length; the fourth comes after the last named row and is
  // dropped with its 77.
  const std::vector<RigaCampoNuovo> righe = {{QStringLiteral("Nome"), QStringLiteral("20")},
                                             {QString(), QStringLiteral("5")},
                                             {QStringLiteral("Note"), QString()},
                                             {QString(), QStringLiteral("77")}};
  ASSERT_TRUE(CreaArchivio(contesto.get(), QStringLiteral("Rubrica"), righe));
  const QStringList file = FileArchivioNome(QStringLiteral("RUBRICA"));
  // Index 2 is left out, so the test doesn't require that file after a creation. The record file,
  // index 1, must exist although it has no bytes yet.
  for (int i : {0, 1, 3, 4}) EXPECT_TRUE(QFile::exists(file[i])) << file[i].toStdString();
  EXPECT_EQ(QFileInfo(file[1]).size(), 0);
  const QList<QByteArray> struttura = RigheFile(file[0]);
  // Four heading lines and three lines for each of the three fields make 4 + 9 = 13; the indexes
  // used below need at least that many.
  ASSERT_GE(struttura.size(), 13);
  EXPECT_EQ(struttura[1], "3");  // fields
  EXPECT_EQ(struttura[3], "0");  // 20 + 5 + 1 = 26: class 0
  // Each field is written as name, start and length, with starts counted from 1: 1 + 20 = 21, then
  // 21 + 5 = 26. The unnamed field is stored as "..." and the blank length as 1.
  EXPECT_EQ(struttura.mid(4, 9),
            (QList<QByteArray>{"Nome", "1", "20", "...", "21", "5", "Note", "26", "1"}));
  // The archive name is kept in upper case, while the descriptive name in DAT keeps the case
  // typed, "Rubrica".
  EXPECT_EQ(ArchivioContatti->NOME_ARCH7, QStringLiteral("RUBRICA"));
  EXPECT_EQ(NomeArchivioContatti, QStringLiteral("RUBRICA"));
  EXPECT_EQ(ArchivioContatti->Arita, 3);
  EXPECT_EQ(ArchivioContatti->DAT.NomeElementi2p, QStringLiteral("Elementi"));
  EXPECT_EQ(ArchivioContatti->DAT.NomeFArchivio7, QStringLiteral("Rubrica"));
}

TEST_F(StrumentiArchivioTest, EmptyTableCreatesNothing) {
  RecArchivio* nuovo = nullptr;
  CreaContestoArchivio(nuovo);
  std::unique_ptr<RecArchivio> contesto(nuovo);
  // A table without any named row returns true although nothing is written and the fourth registry
  // stays CONTATTI. A true result therefore doesn't prove that an archive was created.
  EXPECT_TRUE(
      CreaArchivio(contesto.get(), QStringLiteral("VUOTO"), {{QString(), QStringLiteral("10")}}));
  EXPECT_FALSE(EsisteArchivioNome(QStringLiteral("VUOTO")));
  EXPECT_EQ(ArchivioContatti->NOME_ARCH7, QStringLiteral("CONTATTI"));
}

TEST_F(StrumentiArchivioTest, ExistingNamesAreAskedAndReservedOrForeignNamesRefused) {
  porta().Rispondi(RispostaNo);
  // With false an existing name depends on the person's answer, here no; with true the same name
  // is accepted despite that answer. True doesn't lift the refusal of a standard registry such as
  // CLIENTI.
  EXPECT_FALSE(DestinazioneArchivioAccettata(QStringLiteral("CONTATTI"), false));
  EXPECT_TRUE(DestinazioneArchivioAccettata(QStringLiteral("CONTATTI"), true));
  EXPECT_FALSE(DestinazioneArchivioAccettata(QStringLiteral("CLIENTI"), true));
  EXPECT_TRUE(Mostrato(QStringLiteral("Non è possibile selezionare l'archivio Clienti")));
  // An option file of the program with no structure beside it is not an archive's.
  ASSERT_TRUE(platform::SalvaFileIntero(DirArchivi + QStringLiteral("/Mitt_EDI.dat"), "x"));
  // The name is given in upper case and the file is Mitt_EDI.dat, so a match that differs only in
  // case must be refused too, and the file must keep its content.
  EXPECT_FALSE(DestinazioneArchivioAccettata(QStringLiteral("MITT_EDI"), true));
  EXPECT_EQ(LeggiByte(DirArchivi + QStringLiteral("/Mitt_EDI.dat")), "x");
  EXPECT_TRUE(DestinazioneArchivioAccettata(QStringLiteral("NUOVO"), false));
}

TEST_F(StrumentiArchivioTest, CreationWindowRoadWithTheMetelPreset) {
  // Handlers are looked up by window name and act in place of the person, so they must be set
  // before the call that opens the window. The static_cast holds only because the key names the
  // same class.
  porta().gestori[QStringLiteral("TFormCreaArch")] = [](QDialog& d) {
    auto& f = static_cast<TFormCreaArch&>(d);
    test::Scrivi(f, QStringLiteral("Edit1"), QStringLiteral("Listino"));
    EXPECT_TRUE(f.BitBtn3n->isVisibleTo(&f));
    // The start choice has to be set before the move to the fields tab, because entering that tab
    // builds the table from it.
    f.RadioGroup1->ImpostaItemIndex(5);
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    // Cells are addressed as column, then row, and fields start at row 1: the seven METEL fields
    // end at row 7 with "IVA", and row 8 must be blank.
    EXPECT_EQ(f.StringGrid1->Cella(1, 7), QStringLiteral("IVA"));
    EXPECT_TRUE(f.StringGrid1->Cella(1, 8).isEmpty());
    f.StringGrid1->ImpostaCella(1, 2, QStringLiteral("Barre"));
    Clicca(f, QStringLiteral("BitBtn5n"));
  };
  EXPECT_TRUE(ApriCreaArchivio());
  EXPECT_EQ(ArchivioContatti->NOME_ARCH7, QStringLiteral("LISTINO"));
  EXPECT_EQ(ArchivioContatti->Arita, 7);
  // The METEL preset is 117 characters long, which is size class 3. The edit made on row 2 of the
  // table must come back in DatiCampi[2], as both count fields from 1.
  EXPECT_EQ(ArchivioContatti->TP_ARC, 3);
  EXPECT_EQ(ArchivioContatti->DatiCampi[2].NomeCampo, QStringLiteral("Barre"));
}

TEST_F(StrumentiArchivioTest, CreationOverAnExistingArchiveAsksAndKeepsTheWindowOnNo) {
  const QList<QByteArray> prima = Contenuto(QStringLiteral("CONTATTI"));
  porta().Rispondi(RispostaNo);
  porta().gestori[QStringLiteral("TFormCreaArch")] = [](QDialog& d) {
    auto& f = static_cast<TFormCreaArch&>(d);
    test::Scrivi(f, QStringLiteral("Edit1"), QStringLiteral("contatti"));
    f.RadioGroup1->ImpostaItemIndex(5);
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    // The answer no must leave the window open and unconfirmed, so the handler has to close it
    // itself with reject. The bytes compared afterwards prove that the existing archive wasn't
    // touched.
    Clicca(f, QStringLiteral("BitBtn5n"));
    EXPECT_FALSE(f.Confermato());
    f.reject();
  };
  EXPECT_FALSE(ApriCreaArchivio());
  EXPECT_EQ(Contenuto(QStringLiteral("CONTATTI")), prima);
}

TEST_F(StrumentiArchivioTest, ReservedNameTypedDisablesCreate) {
  porta().gestori[QStringLiteral("TFormCreaArch")] = [](QDialog& d) {
    auto& f = static_cast<TFormCreaArch&>(d);
    test::Scrivi(f, QStringLiteral("Edit1"), QStringLiteral("Articoli"));
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    EXPECT_FALSE(f.BitBtn5n->isEnabled());
    // Back to "Dati" and again to "Campi": the table is built again, edits are lost.
    f.StringGrid1->ImpostaCella(1, 1, QStringLiteral("Cambiato"));
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    EXPECT_EQ(f.StringGrid1->Cella(1, 1), QStringLiteral("Ragione Sociale"));
    f.reject();
  };
  EXPECT_FALSE(ApriCreaArchivio());
}

// --- Rename.

TEST_F(StrumentiArchivioTest, RenameMovesEveryFile) {
  DueContatti();
  // The per-workstation activation file goes with the others.
  const QString attivazione = FileArchivioNome(QStringLiteral("CONTATTI"))[5];
  // This checks the position of the activation file in the list, so that a change of order in
  // FileArchivioNome fails here instead of making the test write some other file.
  ASSERT_TRUE(attivazione.endsWith(QStringLiteral("_c.Dat")));
  {
    // The inner block closes the file before the rename: its content must have reached the disk
    // for the snapshot below, and Windows may refuse to move a file that is still open.
    QFile f(attivazione);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write("1\r\n"), 3);
  }
  const QList<QByteArray> prima = Contenuto(QStringLiteral("CONTATTI"));
  QString nuovo;
  ASSERT_TRUE(
      RinominaArchivio(QStringLiteral("Contatti"), QStringLiteral("rubrica"), false, nuovo));
  EXPECT_EQ(nuovo, QStringLiteral("RUBRICA"));
  EXPECT_EQ(Contenuto(QStringLiteral("RUBRICA")), prima);
  for (const QString& f : FileArchivioNome(QStringLiteral("CONTATTI")))
    EXPECT_FALSE(platform::EsisteFile(f)) << f.toStdString();
}

TEST_F(StrumentiArchivioTest, RenameRefusalsLeaveTheFilesAlone) {
  const QList<QByteArray> contatti = Contenuto(QStringLiteral("CONTATTI"));
  const QList<QByteArray> clienti = Contenuto(QStringLiteral("CLIENTI"));
  QString nuovo = QStringLiteral("X");
  // The two names differ only in case and still count as the same archive. The next two calls try
  // a standard registry as origin and then as destination; both must be refused.
  EXPECT_FALSE(
      RinominaArchivio(QStringLiteral("contatti"), QStringLiteral("CONTATTI"), false, nuovo));
  EXPECT_TRUE(Mostrato(QStringLiteral("Nuovo Archivio uguale a nome archivio origine")));
  EXPECT_FALSE(RinominaArchivio(QStringLiteral("clienti"), QStringLiteral("ALTRI"), false, nuovo));
  EXPECT_FALSE(
      RinominaArchivio(QStringLiteral("contatti"), QStringLiteral("Fornitor"), false, nuovo));
  // A missing origin never costs the destination its files.
  EXPECT_FALSE(
      RinominaArchivio(QStringLiteral("NESSUNO"), QStringLiteral("CONTATTI"), true, nuovo));
  // An existing destination is kept when the person answers no.
  ASSERT_TRUE(
      DuplicaArchivio(QStringLiteral("CONTATTI"), QStringLiteral("COPIA"), true, false, nuovo));
  const QList<QByteArray> copia = Contenuto(QStringLiteral("COPIA"));
  EXPECT_FALSE(RinominaArchivio(QStringLiteral("ASSENTE"), QStringLiteral("COPIA"), false, nuovo));
  porta().Rispondi(RispostaNo);
  EXPECT_FALSE(RinominaArchivio(QStringLiteral("CONTATTI"), QStringLiteral("COPIA"), false, nuovo));
  // DuplicaArchivio had already stored this name in nuovo, so the check shows that the refused
  // renames leave no other value there.
  EXPECT_EQ(nuovo, QStringLiteral("COPIA"));
  EXPECT_EQ(Contenuto(QStringLiteral("CONTATTI")), contatti);
  EXPECT_EQ(Contenuto(QStringLiteral("CLIENTI")), clienti);
  EXPECT_EQ(Contenuto(QStringLiteral("COPIA")), copia);
}

TEST_F(StrumentiArchivioTest, RenameOverAnExistingArchiveReplacesItWhenConfirmed) {
  QString nuovo;
  ASSERT_TRUE(
      DuplicaArchivio(QStringLiteral("CONTATTI"), QStringLiteral("VECCHIO"), false, false, nuovo));
  // VECCHIO was copied without elements, and the contacts are added only now. The two archives
  // therefore differ, and the comparison below can tell a replaced destination from one left as it
  // was.
  DueContatti();
  const QList<QByteArray> contatti = Contenuto(QStringLiteral("CONTATTI"));
  porta().Rispondi(RispostaSi);
  ASSERT_TRUE(
      RinominaArchivio(QStringLiteral("CONTATTI"), QStringLiteral("VECCHIO"), false, nuovo));
  EXPECT_EQ(Contenuto(QStringLiteral("VECCHIO")), contatti);
  EXPECT_FALSE(EsisteArchivioNome(QStringLiteral("CONTATTI")));
  // No file matching *.qo-* may stay in the archives folder once the replacement is done.
  EXPECT_TRUE(QDir(DirArchivi).entryList({QStringLiteral("*.qo-*")}, QDir::Files).isEmpty());
}

// --- Duplicate.

TEST(StrutturaDuplicata, OnlyTheArchiveNumberChanges) {
  QByteArray nuova;
  // The third line is the archive number, 17 becoming 512. The fourth is read as a number and
  // written back without its leading blank, " 3" becoming "3"; a structure that ends before it, or
  // holds "xx" there, is refused.
  ASSERT_TRUE(StrutturaConNuovoNumero("0\r\n2\r\n17\r\n 3\r\nNome\r\n1\r\n", 512, nuova));
  EXPECT_EQ(nuova, QByteArray("0\r\n2\r\n512\r\n3\r\nNome\r\n1\r\n"));
  EXPECT_FALSE(StrutturaConNuovoNumero("0\r\n2\r\n17\r\n", 5, nuova));
  EXPECT_FALSE(StrutturaConNuovoNumero("0\r\n2\r\n17\r\nxx\r\n", 5, nuova));
}

TEST_F(StrumentiArchivioTest, DuplicateWithAndWithoutElements) {
  DueContatti();
  const QList<QByteArray> origine = Contenuto(QStringLiteral("CONTATTI"));
  QString nuovo;
  ASSERT_TRUE(
      DuplicaArchivio(QStringLiteral("contatti"), QStringLiteral("Vuoto"), false, false, nuovo));
  EXPECT_EQ(nuovo, QStringLiteral("VUOTO"));
  const QList<QByteArray> vuoto = Contenuto(QStringLiteral("VUOTO"));
  // The empty array means that the record file exists with no bytes; a missing one would give "-".
  // The files from index 2 on must equal the origin's.
  EXPECT_EQ(vuoto[1], QByteArray());  // an empty record file
  EXPECT_EQ(vuoto.mid(2), origine.mid(2));
  QList<QByteArray> a = RigheFile(FileArchivioNome(QStringLiteral("CONTATTI"))[0]);
  QList<QByteArray> b = RigheFile(FileArchivioNome(QStringLiteral("VUOTO"))[0]);
  ASSERT_EQ(a.size(), b.size());
  // The archive number, line index 2, must differ between origin and copy. It is then removed from
  // both lists, so that the rest can be compared line by line.
  EXPECT_NE(a[2], b[2]);
  a.removeAt(2);
  b.removeAt(2);
  EXPECT_EQ(a, b);

  ASSERT_TRUE(
      DuplicaArchivio(QStringLiteral("CONTATTI"), QStringLiteral("PIENO"), true, false, nuovo));
  EXPECT_EQ(Contenuto(QStringLiteral("PIENO"))[1], origine[1]);
}

TEST_F(StrumentiArchivioTest, DuplicateNeverOverwritesAStandardRegistry) {
  const QList<QByteArray> articoli = Contenuto(QStringLiteral("ARTICOLI"));
  QString nuovo;
  // Both flags are true here and the standard registry is still refused, whatever the case in
  // which its name is typed.
  EXPECT_FALSE(
      DuplicaArchivio(QStringLiteral("CONTATTI"), QStringLiteral("articoli"), true, true, nuovo));
  EXPECT_TRUE(Mostrato(QStringLiteral("Non è possibile selezionare l'archivio Articoli")));
  EXPECT_EQ(Contenuto(QStringLiteral("ARTICOLI")), articoli);
  EXPECT_FALSE(
      DuplicaArchivio(QStringLiteral("NESSUNO"), QStringLiteral("ALTRO"), true, true, nuovo));
  EXPECT_TRUE(Mostrato(QStringLiteral("File origine non trovato")));
  EXPECT_FALSE(EsisteArchivioNome(QStringLiteral("ALTRO")));
}

TEST_F(StrumentiArchivioTest, DuplicateWindowMarksArticleArchives) {
  struct Caso {
    const char* destinazione;
    bool daArticoli;
  };
  QString nuovo;
  // ARTICOLI2 is copied from CONTATTI, so both origins used below have the same fields, and the
  // articles mark can't come from the structure.
  ASSERT_TRUE(DuplicaArchivio(QStringLiteral("CONTATTI"), QStringLiteral("ARTICOLI2"), false, false,
                              nuovo));
  for (const Caso& c : {Caso{"COPIA_ART", true}, Caso{"COPIA_ALTRO", false}}) {
    SCOPED_TRACE(c.destinazione);
    const bool daArticoli = c.daArticoli;
    porta().gestori[QStringLiteral("TFormDuplicaArch")] = [&](QDialog& d) {
      auto& f = static_cast<TFormDuplicaArch&>(d);
      EXPECT_FALSE(f.BitBtn1n->isVisibleTo(&f)) << "no destination yet";
      test::Scrivi(f, QStringLiteral("Edit1"),
                   daArticoli ? QStringLiteral("Articoli2") : QStringLiteral("Contatti"));
      test::Scrivi(f, QStringLiteral("Edit2"), QString::fromLatin1(c.destinazione));
      EXPECT_TRUE(f.BitBtn1n->isVisibleTo(&f));
      EXPECT_FALSE(f.BitBtn3n->isVisibleTo(&f));
      Clicca(f, QStringLiteral("BitBtn1n"));
    };
    // The number selects the tool that the shared window works as: 1 renames, 2 duplicates, 3
    // copies elements.
    EXPECT_TRUE(ApriDuplicaArchivio(2));
    EXPECT_EQ(ArchivioContatti->NOME_ARCH7, QString::fromLatin1(c.destinazione));
    EXPECT_EQ(ArchivioContatti->DAT.TipoArchArticoliOk, c.daArticoli);
    EXPECT_TRUE(EsisteArchivioNome(QString::fromLatin1(c.destinazione)));
  }
}

TEST_F(StrumentiArchivioTest, RenameWindowSwitchesTheFourthRegistry) {
  porta().gestori[QStringLiteral("TFormDuplicaArch")] = [](QDialog& d) {
    auto& f = static_cast<TFormDuplicaArch&>(d);
    // In rename mode the window opens with the current fourth registry already filled in as
    // origin, and CheckBox1 is not offered.
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("Contatti"));
    EXPECT_FALSE(f.CheckBox1->isVisibleTo(&f));
    test::Scrivi(f, QStringLiteral("Edit2"), QStringLiteral("Persone"));
    Clicca(f, QStringLiteral("BitBtn1n"));
  };
  EXPECT_TRUE(ApriDuplicaArchivio(1));
  EXPECT_EQ(ArchivioContatti->NOME_ARCH7, QStringLiteral("PERSONE"));
  EXPECT_EQ(ArchivioContatti->DAT.NomeFArchivio7, QStringLiteral("Persone"));
  EXPECT_FALSE(EsisteArchivioNome(QStringLiteral("CONTATTI")));
}

// --- Copy of elements.

TEST_F(StrumentiArchivioTest, CopyElementsThroughTheCorrespondence) {
  DueContatti();
  RecArchivio* nuovo = nullptr;
  CreaContestoArchivio(nuovo);
  std::unique_ptr<RecArchivio> creazione(nuovo);
  // DEST has the address first, the name second and a field unknown to the contacts, so copying by
  // position would give wrong results. "INDIRIZZO" also tries the match of names without regard to
  // case.
  ASSERT_TRUE(CreaArchivio(creazione.get(), QStringLiteral("DEST"),
                           {{QStringLiteral("INDIRIZZO"), QStringLiteral("30")},
                            {QStringLiteral("Ragione Sociale"), QStringLiteral("45")},
                            {QStringLiteral("Extra"), QStringLiteral("10")}}));
  // The fourth registry is now DEST: read the contacts again as the origin.
  LiberaElementi(ArchivioContatti);
  ASSERT_TRUE(CaricaArchivio(ArchivioContatti, QStringLiteral("CONTATTI"), false, true));
  ContestoProva destinazione;
  ASSERT_TRUE(CaricaArchivio(destinazione.p, QStringLiteral("DEST"), false, true));
  std::vector<int> corrispondenza = CorrispondenzaCampiPerNome(destinazione.p, ArchivioContatti);
  // The vector is indexed by destination field with slot 0 unused, hence 3 + 1 = 4 entries. Each
  // value is the origin field to read, and 0 means that no field has that name, as for "Extra".
  ASSERT_EQ(corrispondenza.size(), 4u);
  EXPECT_EQ(corrispondenza[1], 3);
  EXPECT_EQ(corrispondenza[2], 1);
  EXPECT_EQ(corrispondenza[3], 0);
  corrispondenza[3] = 99;  // beyond the origin's fields: stays blank

  ImpostaSelezioneTutti(ArchivioContatti->PE, true);
  ArchivioContatti->PE->Psucc->ValidoSel = false;  // only the first element
  const std::int32_t codice = ArchivioContatti->PE->CodiceInt;
  // Only elements with ValidoSel set are copied: one now, two in the second call. The last
  // argument concerns the codes: with true the element arrives with its origin CodiceInt, with
  // false the copies get new ones.
  EXPECT_EQ(CopiaElementiArchivio(ArchivioContatti, destinazione.p, corrispondenza, true), 1);
  // Each copy reads the destination afresh (the window loads it when it builds the table).
  LiberaElementi(destinazione.p);
  ASSERT_TRUE(CaricaArchivio(destinazione.p, QStringLiteral("DEST"), false, true));
  ImpostaSelezioneTutti(ArchivioContatti->PE, true);
  EXPECT_EQ(CopiaElementiArchivio(ArchivioContatti, destinazione.p, corrispondenza, false), 2);

  LiberaElementi(destinazione.p);
  ASSERT_TRUE(CaricaArchivio(destinazione.p, QStringLiteral("DEST"), false, true));
  std::vector<std::int32_t> codici;
  QStringList nomi;
  for (ELEM* e = destinazione.p->PE; e != nullptr; e = e->Psucc) {
    // Fields are joined as name, address, extra, that is destination fields 2, 1 and 3. The text
    // after the last bar is empty because Extra was mapped to 99.
    codici.push_back(e->CodiceInt);
    nomi << TestoCampoElemento(destinazione.p, e, 2) + u'|' +
                TestoCampoElemento(destinazione.p, e, 1) + u'|' +
                TestoCampoElemento(destinazione.p, e, 3);
  }
  // Rossi appears twice: a second copy adds elements and doesn't merge those already present.
  EXPECT_EQ(nomi, (QStringList{"Rossi Mario|Via Roma 1|", "Rossi Mario|Via Roma 1|",
                               "Bianchi Anna|Corso Po 2|"}));
  ASSERT_EQ(codici.size(), 3u);
  EXPECT_EQ(codici[0], codice);
  EXPECT_EQ(codici[1], codice + 1);  // new codes after the destination's largest
  EXPECT_EQ(codici[2], codice + 2);
}

TEST_F(StrumentiArchivioTest, CopyWindowOffersOkOnlyAfterTheFieldsTab) {
  TFormDuplicaArch f(3);
  EXPECT_TRUE(f.Edit2->isReadOnly());
  // isVisibleTo tells whether the button would show if the window did, so the state can be checked
  // without opening it.
  EXPECT_FALSE(f.Button1n->isVisibleTo(&f));
  f.Edit2->setText(QStringLiteral("CLIENTI"));
  EXPECT_FALSE(f.BitBtn1n->isVisibleTo(&f));
  EXPECT_TRUE(f.BitBtn3n->isVisibleTo(&f));
  // This button loads the destination and fills the correspondence table; only then does the
  // confirming button take its place.
  Clicca(f, QStringLiteral("BitBtn3n"));
  EXPECT_TRUE(f.BitBtn1n->isVisibleTo(&f));
  EXPECT_FALSE(f.BitBtn3n->isVisibleTo(&f));
  ASSERT_NE(f.Destinazione(), nullptr);
  EXPECT_EQ(f.Destinazione()->NOME_ARCH7, QStringLiteral("CLIENTI"));
  // Row 1 is the customers' "Ragione Sociale": the contacts' field 1 of the same name.
  EXPECT_EQ(f.StringGrid1->Cella(3, 1), QStringLiteral("01"));
  // ControllaRiga rewrites the typed number with two digits, "3" to "03", and puts the origin
  // field's name and length in column 2. A number beyond the origin's fields, such as 500, leaves
  // column 2 empty.
  f.StringGrid1->ImpostaCella(3, 2, QStringLiteral("3"));
  f.ControllaRiga(2);
  EXPECT_EQ(f.StringGrid1->Cella(3, 2), QStringLiteral("03"));
  EXPECT_EQ(f.StringGrid1->Cella(2, 2), QStringLiteral("Indirizzo (45)"));
  f.StringGrid1->ImpostaCella(3, 2, QStringLiteral("500"));
  f.ControllaRiga(2);
  EXPECT_TRUE(f.StringGrid1->Cella(2, 2).isEmpty());
  bool errore = false;
  f.StringGrid1->ImpostaCella(3, 3, QStringLiteral("x"));
  // Bad text on one row sets errore, yet the vector comes back at full size with the good rows
  // filled in. A caller must test the flag, as the size doesn't reveal the error.
  const std::vector<int> corrispondenza = f.LeggiCorrispondenza(errore);
  EXPECT_TRUE(errore);
  EXPECT_EQ(corrispondenza.size(), std::size_t(MaxCampiArchivio + 1));
  EXPECT_EQ(corrispondenza[1], 1);
}

TEST_F(StrumentiArchivioTest, CopyRoadFromTheSearchToTheCustomers) {
  DueContatti();
  // Two windows open in turn: the search, where the elements to export are confirmed, then the
  // copy window. Each needs its own handler.
  porta().gestori[QStringLiteral("FormRicer")] = [](QDialog& d) {
    EXPECT_TRUE(d.windowTitle().endsWith(QStringLiteral(" da esportare")));
    Clicca(d, QStringLiteral("BitBtn5"));
  };
  porta().gestori[QStringLiteral("TFormDuplicaArch")] = [](QDialog& d) {
    auto& f = static_cast<TFormDuplicaArch&>(d);
    f.Edit2->setText(QStringLiteral("Clienti"));
    Clicca(f, QStringLiteral("BitBtn3n"));
    Clicca(f, QStringLiteral("BitBtn1n"));
  };
  EXPECT_TRUE(ApriDuplicaArchivio(3));
  // Unlike rename and duplicate, the copy leaves the fourth registry on the origin with its two
  // elements; the result is found only in the customers.
  EXPECT_EQ(ArchivioContatti->NOME_ARCH7, QStringLiteral("CONTATTI"));
  EXPECT_EQ(ContaElementi(ArchivioContatti->PE), 2);
  Ricarica(ArchivioClienti);
  QStringList nomi;
  for (ELEM* e = ArchivioClienti->PE; e != nullptr; e = e->Psucc)
    nomi << LeggiCampoElementoNumPulito(ArchivioClienti, e, 1);
  EXPECT_EQ(nomi, (QStringList{"Rossi Mario", "Bianchi Anna"}));
}

TEST_F(StrumentiArchivioTest, WindowsFitTheScreen) {
  for (int modo : {1, 2, 3}) {
    TFormDuplicaArch f(modo);
    // The function returns the list of misfits, so comparing it with an empty list prints them on
    // failure. The three modes are tried apart because they show different controls.
    EXPECT_EQ(DifettiAdattamento(f), QStringList()) << modo;
  }
  TFormCreaArch c;
  EXPECT_EQ(DifettiAdattamento(c), QStringList());
}

TEST_F(StrumentiArchivioTest, ToolsRunOnlyOnTheServerStation) {
  ModoRete = true;
  PostazioneServer = false;
  // On a network station that isn't the server both tools must return false with the message,
  // leaving the fourth registry as it was.
  EXPECT_FALSE(ApriCreaArchivio());
  EXPECT_FALSE(ApriDuplicaArchivio(1));
  EXPECT_TRUE(Mostrato(QStringLiteral("Opzione utilizzabile solo dal Server")));
  EXPECT_EQ(ArchivioContatti->NOME_ARCH7, QStringLiteral("CONTATTI"));
  ModoRete = false;
}

}  // namespace
}  // namespace qo::test
