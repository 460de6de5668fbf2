/*
 * Exercises the lookup tables, text files in which a line with a value is followed by a line with
 * its comment, and the dialog used to choose from them. LeggiTabella fills the grid of a shared
 * window and sets globals such as NumRigheTabella; lookups and ScriviTabella then work on whatever
 * is loaded. Tests that save without the dialog must therefore load first and set TabellaAperta as
 * the target. Tests of the dialog register a handler before opening it; the handler acts as the
 * user and closes it, after which the result, the messages and the bytes on disk are checked.
 */
#include "registry/tables/lookup_tables.h"

#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "registry/tables/table_files.h"
#include "registry/tables/table_window.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <sys/stat.h>
#include <unistd.h>

#include "registry/archive/archive_context.h"

namespace qo {
namespace {

using test::Clicca;

// The loaded table, its flags and the window's grid are global, so they outlive a single call.
// SetUp puts the archives in the data folder of the test and clears the flag that marks a table as
// in use.
class TabelleTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirDati;
    PrefissoFinestre.clear();
    TabellaInUso = false;
  }

  static QString File(const QString& nome) { return CartellaArchivi() + u'/' + nome; }

  // The ASSERT macros need a function that returns void and leave only that function. After a
  // failed write the calling test goes on, with the failure already recorded.
  static void Scrivi(const QString& percorso, const QByteArray& dati) {
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(dati), dati.size());
  }

  // The marker "<manca>" keeps a file that cannot be opened apart from one that exists and is
  // empty.
  static QByteArray Leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
  }

  static platform::Griglia& Griglia() { return *FinestraTabella().StringGrid1_Vis; }

  // The handler is stored under the dialog's name and runs when that dialog is shown, so it must
  // be registered before the call that opens it. It has to end by confirming or rejecting. A new
  // registration replaces the previous one, and the inner lambda holds its own copy because it is
  // called after this function has returned.
  void Gestisci(std::function<void(TFormTabell&)> gestore) {
    porta().gestori[QStringLiteral("FormTabell")] = [gestore](QDialog& d) {
      gestore(static_cast<TFormTabell&>(d));
    };
  }
};

TEST_F(TabelleTest, NamesAllAddressTheTableOfTheArchivesFolder) {
  const QString atteso = File(QStringLiteral("DescDoc.tab"));
  EXPECT_EQ(PercorsoTabella(QStringLiteral("DescDoc")), atteso);
  EXPECT_EQ(PercorsoTabella(QStringLiteral("DescDoc.tab")), atteso);
  // Folder and extension are both dropped, also from a path with backslashes, so each form leads
  // to the same .tab file in the archives folder.
  EXPECT_EQ(PercorsoTabella(QStringLiteral("C:\\Programmi\\Dati\\DescDoc.txt")), atteso);
  // The default copy has the same base name, but the extension .tad and the temporary folder.
  EXPECT_EQ(PercorsoTabellaDefault(atteso), DirTmp + QStringLiteral("/DescDoc.tad"));
  EXPECT_FALSE(NomeTabellaValido(QStringLiteral("  ")));
  // A name needs something before the extension, so ".tab" is refused like a blank one.
  EXPECT_FALSE(NomeTabellaValido(QStringLiteral(".tab")));
}

TEST_F(TabelleTest, ReadsPairsOfLinesAndTheirDisplayRules) {
  struct Caso {
    const char* nome;
    QByteArray file;
    int righe;
    bool dueColonne;
    bool commenti;
  };
  // The value column is hidden when each value is a number and each comment is filled, as with 1
  // Contanti and 2 Bonifico. One textual value or one missing comment brings it back, unless a
  // comment carries the marker //#2. An empty file still counts one row. In the last case the
  // lines end with a plain line feed and the value 2 has no comment line, which is not treated as
  // damage.
  const Caso casi[] = {
      {"empty file", "", 1, true, false},
      {"numeric codes with comments show only comments", "1\r\nContanti\r\n2\r\nBonifico\r\n", 2,
       false, true},
      {"a textual value shows both", "1\r\nContanti\r\nX\r\nAltro\r\n", 2, true, true},
      {"a value without comment shows both", "1\r\nContanti\r\n2\r\n\r\n", 2, true, true},
      {"//#2 forces comments only", "1\r\nContanti //#2\r\nX\r\n\r\n", 2, false, true},
      {"no comments at all shows the values", "A\r\n\r\nB\r\n\r\n", 2, true, false},
      {"odd number of lines: the last comment is empty", "1\nUno\n2", 2, true, true},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    Scrivi(File(QStringLiteral("Prova.tab")), caso.file);
    LeggiTabella(File(QStringLiteral("Prova.tab")), false, false);
    EXPECT_EQ(NumRigheTabella, caso.righe);
    EXPECT_EQ(MostraDueColonne, caso.dueColonne);
    EXPECT_EQ(CommentiPresenti, caso.commenti);
    EXPECT_FALSE(TabellaDanneggiata);
  }
  // The grid still holds the last case of the loop, whose second row is the value 2 with an empty
  // comment.
  EXPECT_EQ(Griglia().Cella(0, 2), QStringLiteral("2"));
  EXPECT_EQ(Griglia().Cella(1, 2), QString());
  EXPECT_EQ(Griglia().Cella(0, 0), QStringLiteral("Valore"));
  EXPECT_EQ(Griglia().Cella(1, 0), QStringLiteral("Commento"));
}

// The groupings from 14 on are the type's additional questions: question q = g - 14 (1..33)
// opens its answers table under its own title, anything else DatiRiep. The questions are the
// ones handed over by the caller (the type's), not a current document's.
TEST_F(TabelleTest, GroupingOfAnAdditionalQuestionOpensItsAnswersTable) {
  // Questions are numbered from 1 to 33, so the array has 34 places and index 0 stays unused.
  QString domande[34];
  domande[2] = QStringLiteral("Commessa");
  struct Caso {
    const char* nome;
    int g;
    const char* caption;
  };
  // Index 16 is question 2 and takes its name. Index 19 is question 5, which has no name, hence
  // the two spaces in the title. Index 48 would be question 34, beyond the last, and opens
  // DatiRiep.
  const Caso casi[] = {
      {"domanda 2", 16, "Tabella Commessa (RisFat2)"},
      {"domanda 5 senza nome", 19, "Tabella  (RisFat5)"},
      {"oltre la trentatreesima", 48, "Tabella  (DatiRiep)"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    QWidget finestra;
    QComboBox raggruppamento(&finestra);
    // The combo needs at least 49 items, because setting an index it does not have would select
    // nothing.
    for (int i = 0; i <= 60; ++i) raggruppamento.addItem(QString::number(i));
    raggruppamento.setCurrentIndex(c.g);
    QComboBox valore(&finestra);
    valore.setEditable(true);
    finestra.show();
    QString caption;
    // The title is copied while the dialog is open, and the dialog is then rejected because the
    // choice itself does not matter here.
    Gestisci([&caption](TFormTabell& f) {
      caption = f.windowTitle();
      f.reject();
    });
    ScegliFiltroRaggruppamento(raggruppamento, valore, true, domande, [](int n) {
      return QStringLiteral("RisFat") + QString::number(n) + QStringLiteral(".tab");
    });
    // The caption goes on with the table's file.
    EXPECT_TRUE(caption.startsWith(QString::fromUtf8(c.caption) + QLatin1Char(' ')))
        << caption.toStdString();
  }
}

TEST_F(TabelleTest, MissingTableFallsBackToItsDefaultCopyWhenAsked) {
  const QString file = File(QStringLiteral("TipoScad.tab"));
  // Neither the table nor its default copy exists yet. The load still leaves one empty row with
  // both columns shown, and a lookup in it finds nothing.
  LeggiTabella(file, false, true);
  EXPECT_EQ(NumRigheTabella, 1);
  EXPECT_TRUE(MostraDueColonne);
  EXPECT_EQ(DescrizioneCodiceTabella(QString(), QStringLiteral("1"), QString()), QString());
  Scrivi(PercorsoTabellaDefault(file), "r1\r\nRimessa\r\n");
  // The last argument is false, so the default copy just written is not used and the grid stays
  // empty.
  LeggiTabella(file, false, false);
  EXPECT_EQ(Griglia().Cella(0, 1), QString());
  LeggiTabella(file, true, true);
  EXPECT_EQ(Griglia().Cella(0, 1), QStringLiteral("R1"));  // lookup loads upper-case the values
}

TEST_F(TabelleTest, CodeLookupJoinsEqualCodesAndFallsBackToAPrefix) {
  // Code 1 appears twice on purpose, to show how the comments of equal codes are joined.
  Scrivi(File(QStringLiteral("Pag.tab")),
         "1\r\nContanti // nota\r\n1\r\nCassa\r\nABCDEF\r\nDescrizione lunga // resta\r\n");
  LeggiTabella(File(QStringLiteral("Pag.tab")), true, false);
  // The code is trimmed before the comparison. The two comments are joined with " / ", and the
  // part from "//" on is left out, so "Contanti // nota" gives only "Contanti".
  EXPECT_EQ(
      DescrizioneCodiceTabella(QStringLiteral("["), QStringLiteral(" 1 "), QStringLiteral("]")),
      QStringLiteral("[Contanti / Cassa]"));
  // No value equals "abcde", but ABCDEF begins with it once case is ignored. On this path the
  // comment comes back whole, with its "//" part, unlike an exact match.
  EXPECT_EQ(DescrizioneCodiceTabella(QString(), QStringLiteral("abcde"), QString()),
            QStringLiteral("Descrizione lunga // resta"));
  // Three characters are too few for the prefix search, although ABCDEF begins with them.
  EXPECT_EQ(DescrizioneCodiceTabella(QString(), QStringLiteral("abc"), QString()), QString());
  EXPECT_EQ(CommentoRigaTabella(QStringLiteral("<"), QStringLiteral(">"), 1),
            QStringLiteral("<Contanti>"));
  // Row 0 holds the titles, so it gives an empty string without even the brackets around it.
  EXPECT_EQ(CommentoRigaTabella(QStringLiteral("<"), QStringLiteral(">"), 0), QString());
  EXPECT_EQ(RigheUsateTabella(), 3);
}

TEST_F(TabelleTest, SavingDropsBlankRowsAndDeletesAnEmptiedTable) {
  const QString file = File(QStringLiteral("Note.tab"));
  Scrivi(file, "a\r\nuno\r\n");
  LeggiTabella(file, false, false);
  // ScriviTabella takes no path and writes to TabellaAperta, so a test that loads the table
  // directly has to name the target itself.
  TabellaAperta = file;
  Griglia().ImpostaCella(0, 1, QStringLiteral("  a\t"));
  Griglia().ImpostaCella(1, 1, QStringLiteral("uno"));
  Griglia().ImpostaCella(0, 2, QStringLiteral(" "));
  Griglia().ImpostaCella(1, 2, QString());
  Griglia().ImpostaCella(0, 3, QStringLiteral("c"));
  Griglia().ImpostaCella(1, 3, QStringLiteral("tre\x01"));
  ASSERT_TRUE(ScriviTabella());
  // Row 2 has only a space and is dropped, so row 3 follows row 1 directly. Outer blanks and the
  // control character are removed on the way to the file.
  EXPECT_EQ(Leggi(file), QByteArray("a\r\nuno\r\nc\r\ntre\r\n"));
  Griglia().Modello().Svuota(1, 0);
  ASSERT_TRUE(ScriviTabella());
  // With no rows left the file is deleted instead of being written empty.
  EXPECT_FALSE(QFile::exists(file));
}

TEST_F(TabelleTest, ATableSavedAndReadBackIsByteIdentical) {
  const QString file = File(QStringLiteral("Euro.tab"));
  // The euro sign and the dash exist in Windows-1252 but not in Latin-1, so a wrong encoding would
  // change the bytes. The lone quote, the "// #2" with a space, the bars and the empty last
  // comment must also come through untouched.
  const QByteArray immagine = platform::AWindows1252(
      QStringLiteral("€ 10\r\nPrezzo in euro – città\r\n\"\r\nvuoto // #2\r\nX|Y|\r\n\r\n"));
  Scrivi(file, immagine);
  LeggiTabella(file, false, false);
  TabellaAperta = file;
  ASSERT_TRUE(ScriviTabella());
  EXPECT_EQ(Leggi(file), immagine);
  // A second round shows that the file just saved is read back to the same content, so repeated
  // saves do not alter it little by little.
  LeggiTabella(file, false, false);
  ASSERT_TRUE(ScriviTabella());
  EXPECT_EQ(Leggi(file), immagine);
}

TEST_F(TabelleTest, ADamagedTableIsNotReadAndNeverWrittenOver) {
  struct Caso {
    const char* nome;
    QByteArray file;
  };
  // Ten bytes above the limit, in plain letters, so that only the size can be the reason for
  // refusing it.
  QByteArray grande(int(DimensioneMassimaFileTesto) + 10, 'a');
  // The length 9 is given because the data contains a zero byte, where a plain string would end:
  // six bytes for "1", the line break and "uno", then the three control bytes.
  const Caso casi[] = {{"binary", QByteArray("1\r\nuno\0\x01\x02", 9)}, {"over 16 MB", grande}};
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    // Messages are counted for each case, so those of the previous one must go first.
    porta().messaggi.clear();
    UltimoErrore.clear();
    OraUltimoErrore = QDateTime();
    const QString file = File(QStringLiteral("Rotta.tab"));
    Scrivi(file, caso.file);
    // Shown for a choice: the person is told, and even editing and OK leave the file as it was.
    Gestisci([](TFormTabell& f) {
      EXPECT_EQ(Griglia().Cella(0, 1), QString());
      // Editing and confirming would normally save. The damaged flag has to stop it, otherwise the
      // single typed row would replace the whole file.
      f.EntraModifica();
      Griglia().ImpostaCella(0, 1, QStringLiteral("nuovo"));
      f.BitBtn1Click();
    });
    QString risultato;
    ApriTabella(QStringLiteral("Rotta"), QString(), QStringLiteral("Rotta"), risultato, -1, true,
                true, false, QString());
    EXPECT_TRUE(TabellaDanneggiata);
    EXPECT_EQ(Leggi(file), caso.file);
    const QStringList testi = porta().testiMostrati();
    // One message comes when the table is opened and one when the save is refused, in that order.
    ASSERT_EQ(testi.size(), 2) << testi.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(testi[0].contains(QStringLiteral("non viene letta né sovrascritta")));
    EXPECT_TRUE(testi[1].contains(QStringLiteral("non è stata salvata")));
  }
}

// A table that is there but cannot be read (no permission for this user, or a passing fault of
// a shared folder) is not an empty table: the person is told, and a value typed and confirmed
// does not replace the stored ones. The read is refused by taking away the file's permissions;
// as root, which reads whatever the permissions say, the read runs as the unprivileged user,
// and the save afterwards as root again, which could write over the file.
class LetturaNegata {
 public:
  // The order matters: permissions and folder modes are changed while the process still has the
  // rights to do so, and the user is switched last.
  LetturaNegata(const QString& file, const QString& radice) {
    QFile::setPermissions(file, QFileDevice::Permissions());
    // For an ordinary user taking away the permissions is enough, and attivo_ stays false, so
    // there is nothing to switch back.
    if (geteuid() != 0) return;
    // The folders down to the file must be crossed by the other user.
    for (QString d = QFileInfo(file).absolutePath(); d.startsWith(radice);
         d = QFileInfo(d).absolutePath()) {
      ::chmod(QFile::encodeName(d).constData(), 0755);
      // The walk upwards stops at radice, and the folders above it keep their modes.
      if (d == radice) break;
    }
    // Only the effective user changes. The real one remains root, which is what allows Ripristina
    // to return to it. If the switch fails, attivo_ stays false.
    attivo_ = ::seteuid(65534) == 0;  // nobody
  }
  ~LetturaNegata() { Ripristina(); }
  void Ripristina() {
    // A second call does nothing once the return has succeeded. If it fails, attivo_ stays true
    // and the destructor tries again.
    if (attivo_) attivo_ = ::seteuid(0) != 0;
  }
  // Whether the file can really not be read now (a file system may ignore the permissions).
  static bool Negata(const QString& file) {
    // An actual attempt to open the file is the test, since the permission bits alone do not tell
    // what the file system will allow.
    QFile f(file);
    return !f.open(QIODevice::ReadOnly);
  }

 private:
  bool attivo_ = false;
};

TEST_F(TabelleTest, AnUnreadableTableIsReportedAndNeverWrittenOver) {
  const QString file = File(QStringLiteral("Chiusa.tab"));
  const QByteArray prima("1\r\nuno\r\n2\r\ndue\r\n3\r\ntre\r\n");
  Scrivi(file, prima);
  const QString radice = QFileInfo(DirProgramma).absolutePath();
  {
    // The block limits how long the rights are given up: the destructor returns them at its end,
    // also when the test is skipped halfway.
    LetturaNegata negata(file, radice);
    if (!LetturaNegata::Negata(file)) GTEST_SKIP() << "i permessi del file non negano la lettura";
    // The reader is checked directly first. A refused read must come out as damaged with a reason,
    // not as a file without rows, which could be taken for an empty table.
    const FileTestoLetto letto = LeggiFileTestoRegistro(file, QString());
    EXPECT_EQ(letto.esito, EsitoFileTesto::Danneggiato);
    EXPECT_EQ(letto.problema, QStringLiteral("Il file ") + file +
                                  QStringLiteral(" non si può leggere (accesso negato)"));
    EXPECT_TRUE(letto.righe.isEmpty());

    // Shown for a choice, edited and confirmed: the save runs with the rights to write.
    Gestisci([&negata](TFormTabell& f) {
      // The load has already failed by now. With root's rights back, a save could really overwrite
      // the file, so the refusal has to come from the damaged flag and not from the system.
      negata.Ripristina();
      EXPECT_EQ(Griglia().Cella(0, 1), QString());
      f.EntraModifica();
      Griglia().ImpostaCella(0, 1, QStringLiteral("nuovo"));
      f.BitBtn1Click();
    });
    QString risultato;
    ApriTabella(QStringLiteral("Chiusa"), QString(), QStringLiteral("Chiusa"), risultato, -1, true,
                true, false, QString());
  }
  // An ordinary user has no other way to read the file again; without this Leggi would return
  // "<manca>" and the comparison would fail.
  QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_TRUE(TabellaDanneggiata);
  EXPECT_EQ(Leggi(file), prima);
  const QStringList testi = porta().testiMostrati();
  ASSERT_EQ(testi.size(), 2) << testi.join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(testi[0].contains(QStringLiteral("non si può leggere")));
  EXPECT_TRUE(testi[0].contains(QStringLiteral("non viene letta né sovrascritta")));
  EXPECT_TRUE(testi[1].contains(QStringLiteral("non è stata salvata")));
}

TEST_F(TabelleTest, AnOddTableIsReadAndThePersonWarned) {
  // Three lines make one full pair and a value without its comment. The table is still loaded with
  // two rows, and the single message is a warning.
  Scrivi(File(QStringLiteral("Dispari.tab")), "1\r\nuno\r\n2");
  Gestisci([](TFormTabell& f) { f.reject(); });
  QString risultato;
  ApriTabella(QStringLiteral("Dispari"), QString(), QStringLiteral("Dispari"), risultato, -1, true,
              true, false, QString());
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_TRUE(porta().testiMostrati()[0].contains(QStringLiteral("numero dispari di righe")));
  EXPECT_EQ(NumRigheTabella, 2);
}

TEST_F(TabelleTest, ValuesOfATableAsAList) {
  Scrivi(File(QStringLiteral("Iva.tab")), "22\r\nOrdinaria\r\nn2|x\r\nNon soggetta\r\n");
  // Each value is put in upper case and closed by "|". The bar inside "n2|x" becomes a space, so
  // that it is not read as the end of a value. The same list is also left in ElencoValoriTabella.
  EXPECT_EQ(ValoriTabella(QStringLiteral("Iva")), QStringLiteral("22|N2 X|"));
  EXPECT_EQ(ElencoValoriTabella, QStringLiteral("22|N2 X|"));
}

TEST_F(TabelleTest, TransfersToAnotherFileAndToTheWindowsBuffer) {
  Scrivi(File(QStringLiteral("A.tab")), "1\r\nuno\r\n");
  LeggiTabella(File(QStringLiteral("A.tab")), false, false);
  TabellaAperta = File(QStringLiteral("A.tab"));
  // The argument true writes the loaded table out and false reads one in.
  ASSERT_TRUE(TrasferisciTabellaAppunti(true));
  EXPECT_EQ(Leggi(PercorsoTabellaAppunti()), QByteArray("1\r\nuno\r\n"));
  Scrivi(File(QStringLiteral("B.tab")), "2\r\ndue\r\n");
  ASSERT_TRUE(TrasferisciTabellaFile(false, File(QStringLiteral("B.tab"))));
  EXPECT_EQ(Griglia().Cella(1, 1), QStringLiteral("due"));
  // Reading B replaces the rows in the grid but not the target, so a later save would still go to
  // A.
  EXPECT_EQ(TabellaAperta, File(QStringLiteral("A.tab")));
  // The default copy is looked up from TabellaAperta, so it belongs to A even though the grid now
  // shows the rows of B.
  Scrivi(PercorsoTabellaDefault(TabellaAperta), "3\r\ntre\r\n");
  CaricaTabellaDefault();
  EXPECT_EQ(Griglia().Cella(1, 1), QStringLiteral("tre"));
}

// --- The window.

TEST_F(TabelleTest, ABlankOrDottedNameShowsNothing) {
  // No handler is registered because no window opens. The result starts as "x" to show that it is
  // really set to the current value.
  for (const char* nome : {"", "  ", ".tab"}) {
    QString risultato = QStringLiteral("x");
    ApriTabella(QStringLiteral("T"), QString(), QString::fromLatin1(nome), risultato, -1, true,
                true, false, QStringLiteral("corrente"));
    EXPECT_EQ(risultato, QStringLiteral("corrente"));
  }
}

TEST_F(TabelleTest, ChoosingARowReturnsItsValueCommentOrBoth) {
  // Row 1 has a bar in its value, row 2 has only a comment, and row 3 has a lone quote as its
  // value.
  Scrivi(File(QStringLiteral("Ogg.tab")),
         "Ordine|x\r\nconferma ordine\r\n\r\nsolo commento\r\n\"\r\nvuoto\r\n");
  struct Caso {
    const char* nome;
    int riga;
    const char* casella;
    const char* atteso;
    bool primoCampo;
  };
  // For row 1, ApriTabella returns the whole "Ordine|x", while ScegliDaTabella cuts it at the bar.
  // Row 2 falls back to its comment because the value is empty. Row 3 does not: its quote stands
  // for a deliberately empty value, so "vuoto" is not returned.
  const Caso casi[] = {
      {"the value", 1, nullptr, "Ordine|x", false},
      {"the first field with ScegliDaTabella", 1, nullptr, "Ordine", true},
      {"an empty value gives the comment", 2, nullptr, "solo commento", false},
      {"commento gives the comment", 1, "Button_RipComm", "conferma ordine", false},
      {"aggiungi adds the value to the current", 1, "Button_Integra", "prima Ordine|x", false},
      {"a double quote is an empty value", 3, nullptr, "", false},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    Gestisci([&](TFormTabell& f) {
      EXPECT_EQ(f.windowTitle(), QStringLiteral("Tabella Oggetti"));
      EXPECT_TRUE(f.BitBtn1->isVisibleTo(&f));
      // The choice is the current row at the moment of confirming, so it is set before the button
      // is pressed. Button_RipComm and Button_Integra also confirm, with no separate OK.
      f.StringGrid1_Vis->setCurrentCell(caso.riga, 0);
      if (caso.casella)
        Clicca(f, QString::fromLatin1(caso.casella));
      else
        f.BitBtn1Click();
    });
    QString risultato;
    if (caso.primoCampo)
      ScegliDaTabella(QStringLiteral("Oggetti"), QString(), QStringLiteral("Ogg"), risultato, -1,
                      true, true, false, QStringLiteral("prima"));
    else
      ApriTabella(QStringLiteral("Oggetti"), QString(), QStringLiteral("Ogg"), risultato, -1, true,
                  true, false, QStringLiteral("prima"));
    EXPECT_TRUE(TabellaConfermata);
    EXPECT_EQ(risultato, QString::fromUtf8(caso.atteso));
  }
  // Annulla keeps the current value.
  Gestisci([](TFormTabell& f) { f.reject(); });
  QString risultato;
  ApriTabella(QStringLiteral("Oggetti"), QString(), QStringLiteral("Ogg"), risultato, -1, true,
              true, false, QStringLiteral("prima"));
  // TabellaConfermata is still true from the last case, so this also shows that opening the table
  // again resets it.
  EXPECT_FALSE(TabellaConfermata);
  EXPECT_EQ(risultato, QStringLiteral("prima"));
}

TEST_F(TabelleTest, EditingSavesOnlyOnOk) {
  const QString file = File(QStringLiteral("Mod.tab"));
  const QByteArray prima("1\r\nuno\r\n2\r\ndue\r\n");
  Scrivi(file, prima);
  // Numeric codes with comments: only comments, with the two-columns button; "Modifica" shows both.
  Gestisci([](TFormTabell& f) {
    EXPECT_FALSE(MostraDueColonne);
    EXPECT_TRUE(f.Button_2col->isVisibleTo(&f));
    Clicca(f, QStringLiteral("Button1_Mod"));
    EXPECT_TRUE(MostraDueColonne);
    EXPECT_TRUE(f.Button1_Mod->isHidden());
    EXPECT_TRUE(f.StringGrid1_Vis->Modifica());
    EXPECT_EQ(f.StringGrid1_Vis->currentRow(), 3);  // the first row after the used ones
    // Both columns of row 1 are emptied before rejecting, so a save made by mistake would show up
    // in the file.
    f.StringGrid1_Vis->ImpostaCella(1, 1, QString());
    f.StringGrid1_Vis->ImpostaCella(0, 1, QString());
    f.reject();
  });
  QString risultato;
  ApriTabella(QStringLiteral("M"), QString(), QStringLiteral("Mod"), risultato, -1, true, true,
              false, QString());
  EXPECT_EQ(Leggi(file), prima);
  Gestisci([](TFormTabell& f) {
    Clicca(f, QStringLiteral("Button1_Mod"));
    f.StringGrid1_Vis->ImpostaCella(1, 1, QString());
    f.StringGrid1_Vis->ImpostaCella(0, 1, QString());
    // The row emptied above is still in the grid at this point, so the value 2 is chosen from row
    // 2. The blank row is dropped only when the file is written.
    f.StringGrid1_Vis->setCurrentCell(2, 0);
    f.BitBtn1Click();
  });
  ApriTabella(QStringLiteral("M"), QString(), QStringLiteral("Mod"), risultato, -1, true, true,
              false, QString());
  EXPECT_TRUE(TabellaModificata);
  EXPECT_EQ(risultato, QStringLiteral("2"));
  EXPECT_EQ(Leggi(file), QByteArray("2\r\ndue\r\n"));
}

TEST_F(TabelleTest, AnEmptyTableShownForAChoiceOpensInEditMode) {
  // There is no file for this name, so the grid has nothing to choose from and editing starts
  // without a press of the button.
  Gestisci([](TFormTabell& f) {
    EXPECT_TRUE(ModificaTabellaAttiva);
    EXPECT_TRUE(f.StringGrid1_Vis->Modifica());
    f.StringGrid1_Vis->ImpostaCella(0, 1, QStringLiteral("nuovo"));
    f.BitBtn1Click();
  });
  QString risultato;
  ApriTabella(QStringLiteral("Nuova"), QString(), QStringLiteral("Nuova"), risultato, -1, true,
              true, false, QString());
  // The value was typed without a comment, which is saved as an empty line to keep the lines in
  // pairs.
  EXPECT_EQ(Leggi(File(QStringLiteral("Nuova.tab"))), QByteArray("nuovo\r\n\r\n"));
}

TEST_F(TabelleTest, SortingInViewModeIsSavedOnlyWithSalva) {
  const QString file = File(QStringLiteral("Ord.tab"));
  const QByteArray prima("b\r\nsecondo\r\na\r\nprimo\r\n");
  for (bool salva : {false, true}) {
    SCOPED_TRACE(salva);
    // The pass that saves changes the file, so each pass writes the unsorted version again.
    Scrivi(file, prima);
    Gestisci([salva](TFormTabell& f) {
      f.StringGrid1_Vis->setCurrentCell(1, 0);
      // Sorting opens a dialog of its own from inside the first one. Its handler must be in place
      // before Button_OrdinaClick, which does not return until that dialog is closed.
      test::Porta().gestori[QStringLiteral("TFormTabOrd")] = [](QDialog& d) {
        Clicca(d, QStringLiteral("BitBtn1"));
      };
      f.Button_OrdinaClick();
      EXPECT_EQ(f.StringGrid1_Vis->Cella(0, 1), QStringLiteral("a"));
      EXPECT_TRUE(f.CheckBox_Sav->isVisibleTo(&f));
      f.CheckBox_Sav->setChecked(salva);
      f.BitBtn1Click();
    });
    QString risultato;
    ApriTabella(QStringLiteral("O"), QString(), QStringLiteral("Ord"), risultato, -1, true, true,
                false, QString());
    // The grid is sorted in both passes, but the file follows only when the box is ticked;
    // confirming the choice alone does not write it.
    EXPECT_EQ(Leggi(file), salva ? QByteArray("a\r\nprimo\r\nb\r\nsecondo\r\n") : prima);
  }
}

TEST_F(TabelleTest, EnterCompletesTheCellAndMovesAsBothColumnsAre) {
  Scrivi(File(QStringLiteral("Inv.tab")), "A\r\nuno\r\n");
  Gestisci([](TFormTabell& f) {
    Clicca(f, QStringLiteral("Button1_Mod"));
    platform::Griglia& g = *f.StringGrid1_Vis;
    g.setCurrentCell(2, 0);
    // Row 1 holds "A", so Enter turns the plus into a copy of it and then moves to the comment
    // column. From there the next Enter goes to the first column of the following row.
    g.ImpostaCella(0, 2, QStringLiteral("+"));
    EXPECT_TRUE(g.TastoMovimento(Qt::Key_Return, Qt::NoModifier));
    EXPECT_EQ(g.Cella(0, 2), QStringLiteral("A"));
    EXPECT_EQ(g.currentColumn(), 1);
    g.TastoMovimento(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(g.currentRow(), 3);
    EXPECT_EQ(g.currentColumn(), 0);
    g.TastoMovimento(Qt::Key_Return, Qt::ControlModifier);  // back: previous row, column 1
    EXPECT_EQ(g.currentRow(), 2);
    EXPECT_EQ(g.currentColumn(), 1);
    f.reject();
  });
  QString risultato;
  ApriTabella(QStringLiteral("I"), QString(), QStringLiteral("Inv"), risultato, -1, true, true,
              false, QString());
}

TEST_F(TabelleTest, FilterAndSearchInTheWindow) {
  Scrivi(File(QStringLiteral("Fil.tab")), "1\r\nRossi\r\n2\r\nBianchi\r\n3\r\nRosa\r\n");
  Gestisci([](TFormTabell& f) {
    f.Edit_Cerca->setText(QStringLiteral("ros"));
    // The filter packs the matching rows together: Rossi stays in row 1, Rosa moves from row 3 to
    // row 2, and row 3 is left empty. Clearing the text brings back the full table in its original
    // order.
    EXPECT_EQ(f.StringGrid1_Vis->Cella(1, 1), QStringLiteral("Rossi"));
    EXPECT_EQ(f.StringGrid1_Vis->Cella(1, 2), QStringLiteral("Rosa"));
    EXPECT_EQ(f.StringGrid1_Vis->Cella(1, 3), QString());
    f.Edit_Cerca->clear();
    EXPECT_EQ(f.StringGrid1_Vis->Cella(1, 3), QStringLiteral("Rosa"));
    Clicca(f, QStringLiteral("Button1_Mod"));
    // In edit mode the search only moves the current row, here to Bianchi, and hides nothing.
    f.ComboBox_Ric->setEditText(QStringLiteral("bian"));
    EXPECT_EQ(f.StringGrid1_Vis->currentRow(), 2);
    EXPECT_TRUE(f.Button_Ric->isEnabled());
    f.reject();
  });
  QString risultato;
  ApriTabella(QStringLiteral("F"), QString(), QStringLiteral("Fil"), risultato, -1, true, true,
              false, QString());
}

TEST_F(TabelleTest, ASilentLoadWhileTheWindowShowsLoadsNothing) {
  Scrivi(File(QStringLiteral("Vista.tab")), "V\r\nvista\r\n");
  Scrivi(File(QStringLiteral("Altra.tab")), "Z\r\naltra\r\n");
  Gestisci([](TFormTabell& f) {
    QString scartato;
    // The first flag after the row number is false, which asks for a load without showing the
    // window. As the window is in use, the rows of Altra must not replace those on screen.
    ApriTabella(QStringLiteral("A"), QString(), QStringLiteral("Altra"), scartato, -1, false, false,
                false, QString());
    // The lookup still finds the value V, with case ignored, which shows that the grid was not
    // replaced.
    EXPECT_EQ(DescrizioneCodiceTabella(QString(), QStringLiteral("v"), QString()),
              QStringLiteral("vista"));
    f.reject();
  });
  QString risultato;
  ApriTabella(QStringLiteral("V"), QString(), QStringLiteral("Vista"), risultato, -1, true, true,
              false, QString());
  EXPECT_FALSE(TabellaInUso);
}

TEST_F(TabelleTest, TheWindowKeepsItsGeometryPerTable) {
  Scrivi(File(QStringLiteral("Geo.tab")), "1\r\nuno\r\n");
  QSize salvata;
  Gestisci([&salvata](TFormTabell& f) {
    // A height that differs from the opening one is needed, otherwise the final comparison would
    // prove nothing.
    f.resize(f.width(), f.height() + 23);
    salvata = f.size();
    f.reject();
  });
  QString risultato;
  ApriTabella(QStringLiteral("G"), QString(), QStringLiteral("Geo"), risultato, -1, true, true,
              false, QString());
  // Another table is resized in between. If the size were kept once for the window, Geo would
  // reopen with a height of 300.
  Gestisci([](TFormTabell& f) {
    f.resize(300, 300);
    f.reject();
  });
  ApriTabella(QStringLiteral("H"), QString(), QStringLiteral("Altra"), risultato, -1, true, true,
              false, QString());
  Gestisci([&salvata](TFormTabell& f) {
    EXPECT_EQ(f.height(), salvata.height());
    f.reject();
  });
  ApriTabella(QStringLiteral("G"), QString(), QStringLiteral("Geo"), risultato, -1, true, true,
              false, QString());
}

TEST_F(TabelleTest, EntryRoutinesPickFromTheirTables) {
  // A combo's items become TabCb.tab and are picked from it.
  QComboBox combo;
  // Each item becomes a value with an empty comment, so row 2 of the table is the second item and
  // the file has a blank line after each one.
  combo.addItems({QStringLiteral("MP01   contanti"), QStringLiteral("MP05   bonifico")});
  Gestisci([](TFormTabell& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Tabella Dati Aggiuntivi Documento Elettronico"));
    f.StringGrid1_Vis->setCurrentCell(2, 0);
    f.BitBtn1Click();
  });
  QString scelto;
  ScegliDaVociCombo(combo, QString(), scelto);
  EXPECT_EQ(scelto, QStringLiteral("MP05   bonifico"));
  EXPECT_EQ(Leggi(PercorsoTabellaCombo()),
            QByteArray("MP01   contanti\r\n\r\nMP05   bonifico\r\n\r\n"));

  // An annotation is expanded and pasted at the caret.
  Scrivi(File(QStringLiteral("Note.tab")), "Consegna del [DATA DOC]\r\n\r\n");
  Gestisci([](TFormTabell& f) {
    f.StringGrid1_Vis->setCurrentCell(1, 0);
    f.BitBtn1Click();
  });
  QTextEdit testo;
  testo.setPlainText(QStringLiteral("Nota:"));
  testo.moveCursor(QTextCursor::End);
  InserisciAnnotazione(testo, QStringLiteral("Note"));
  // The placeholder leaves no visible text here, only the blanks around it. A space is also put
  // between the text before the caret and the annotation.
  EXPECT_EQ(testo.toPlainText(), QStringLiteral("Nota: Consegna del  "));

  // The quick-search table of an archive starts as a copy of RicRapid.
  RecArchivio* a = nullptr;
  CreaContestoArchivio(a);
  // CreaContestoArchivio hands back a raw pointer, and the unique_ptr takes charge of freeing it
  // while the calls below go on using it.
  std::unique_ptr<RecArchivio> contesto(a);
  // The context has one field, at index 1, with its own table RapidaClienti. The quick search
  // points to that field, and standard number 5 is mapped to it as well.
  a->Arita = 1;
  a->DatiCampi[1].NomeCampo = QStringLiteral("Rapida");
  a->DatiCampi[1].NFTAB = QStringLiteral("RapidaClienti");
  a->DAT.iNcRicRapd = 1;
  a->DAT.CorrCampiDef3[5] = 1;
  // Only RicRapid.tab is written. RapidaClienti.tab does not exist yet, so the quick search has to
  // create it from this one before showing it.
  Scrivi(File(QStringLiteral("RicRapid.tab")), "A\r\nAmici\r\n");
  Gestisci([](TFormTabell& f) {
    EXPECT_EQ(TitoloValoreTabella, QStringLiteral("Visualizzare nella Ricerca Rapida solo ..."));
    f.StringGrid1_Vis->setCurrentCell(1, 0);
    f.BitBtn1Click();
  });
  ScegliRicercaRapida(a, QString(), scelto);
  EXPECT_EQ(scelto, QStringLiteral("A"));
  EXPECT_EQ(Leggi(File(QStringLiteral("RapidaClienti.tab"))), QByteArray("A\r\nAmici\r\n"));

  // A field's own table, by its standard number.
  EXPECT_TRUE(CampoConTabella(a, 5));
  // Standard number 6 is mapped to no field, so there is no table behind it.
  EXPECT_FALSE(CampoConTabella(a, 6));
  Gestisci([](TFormTabell& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Tabella Rapida"));
    f.StringGrid1_Vis->setCurrentCell(1, 0);
    f.BitBtn1Click();
  });
  // The field's table is the copy made above, so its first row gives "A" again.
  ScegliValoreCampo(a, QStringLiteral("x"), true, scelto, 5);
  EXPECT_EQ(scelto, QStringLiteral("A"));
  ScegliValoreCampo(a, QStringLiteral("x"), true, scelto, 6);  // no table: nothing shown
  EXPECT_EQ(scelto, QStringLiteral("x"));
}

}  // namespace
}  // namespace qo
