/*
 * Exercises the group trees offered when searching a registry and the movement codes built from
 * the same kind of tree. Each test writes a tree file into a temporary data folder, registers a
 * handler that plays the user inside the modal window, then calls the function that opens it. The
 * outcome is judged by the returned number, the messages shown and the exact bytes left on disk.
 * Folders, account type and view mode are globals, so the fixture sets them before each test, and
 * a handler has to be registered before the call that opens its window.
 */
#include "registry/windows/search_groups.h"

#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/movement_code_files.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_context.h"
#include "registry/windows/movement_code_services.h"
#include "registry/windows/search_groups_window.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace qo {
namespace {

using test::Clicca;

class GruppiTest : public test::AmbienteTest {
 protected:
  // The base class runs first because DirDati is used right after it. The globals below are set
  // again for every test, since some tests change the view mode or the account type.
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirDati;
    DirPrimaNota = DirDati + QStringLiteral("/PrimaNota");
    QDir().mkpath(DirPrimaNota);
    VistaCodiciMovimento = 0;
    TipContoAttivo = QLatin1Char('C');
    AlberoGruppiEspanso[1] = true;
  }
  // ASSERT_* returns from this helper and not from the calling test, and it needs a void function.
  // The file is opened without text translation, so "\r\n" reaches the disk exactly as given.
  static void Scrivi(const QString& percorso, const QByteArray& dati) {
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(dati), dati.size());
  }
  // A file that cannot be opened reads as "<manca>", which keeps a missing file apart from an
  // empty one in the comparisons.
  static QByteArray Leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
  }
  // The handler is stored under the window's name and stays until another replaces it, so a test
  // with several openings registers one before each. The cast is unchecked and relies on that name
  // belonging to TFormRicCat alone.
  void Gestisci(std::function<void(TFormRicCat&)> gestore) {
    porta().gestori[QStringLiteral("TFormRicCat")] = [gestore](QDialog& d) {
      gestore(static_cast<TFormRicCat&>(d));
    };
  }
  // Searches all levels and takes the first exact match, so the names in a test tree should be
  // distinct. Without a match it gives nullptr.
  static QTreeWidgetItem* Trova(TFormRicCat& f, const QString& testo) {
    const auto voci = f.TreeView1->findItems(testo, Qt::MatchExactly | Qt::MatchRecursive);
    return voci.isEmpty() ? nullptr : voci.first();
  }
};

// One group per line as "number|name", with one tab for each level. Edilizia (2) holds Cantieri
// (7) and Uffici (8), Cantieri holds Nord (9), and Servizi (3) is a second root.
const QByteArray AlberoProva =
    "2|Edilizia\r\n\t7|Cantieri\r\n\t\t9|Nord\r\n\t8|Uffici\r\n3|Servizi\r\n";

TEST_F(GruppiTest, TheTreeFileRoundTrips) {
  const QString file = FileGruppiRicerca(5);
  EXPECT_TRUE(file.endsWith(QStringLiteral("/CatRc5.dat")));
  Scrivi(file, AlberoProva);
  AlberoGruppi albero;
  QString problema;
  ASSERT_TRUE(LeggiAlberoGruppi(file, albero, problema));
  ASSERT_EQ(albero.size(), 2u);
  EXPECT_EQ(albero[0].figli[0].figli[0].numero, 9);
  // The highest number sits on the third level, so looking at the roots alone would give 3.
  EXPECT_EQ(NumeroMassimoGruppi(albero), 9);
  ASSERT_TRUE(ScriviAlberoGruppi(file, albero));
  EXPECT_EQ(Leggi(file), AlberoProva);
  EXPECT_TRUE(EsistonoGruppiRicerca(5));
  EXPECT_FALSE(EsistonoGruppiRicerca(6));
  // Saving an empty tree removes the file instead of leaving one of zero bytes, which keeps
  // EsistonoGruppiRicerca a plain question of whether there are groups.
  ASSERT_TRUE(ScriviAlberoGruppi(file, {}));
  EXPECT_FALSE(QFile::exists(file));
}

TEST_F(GruppiTest, BrokenFilesAreReportedAndLeftAsTheyWere) {
  struct Caso {
    const char* nome;
    QByteArray file;
  };
  // A line may go at most one level deeper than the one before. The binary case passes its length,
  // 5, because a QByteArray built from a plain C string would stop at the first zero byte.
  const Caso casi[] = {{"a line two levels below the one before", "1|A\r\n\t\t2|B\r\n"},
                       {"an indented first line", "\t1|A\r\n"},
                       {"a number that does not read", "1|A\r\nx|B\r\n"},
                       {"binary", QByteArray("1|A\0\0", 5)}};
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    // Messages and the last recorded error are cleared for each case, so that the count of one
    // below belongs to this file alone.
    porta().messaggi.clear();
    UltimoErrore.clear();
    OraUltimoErrore = QDateTime();
    const QString file = FileGruppiRicerca(1);
    Scrivi(file, caso.file);
    // An unreadable tree gives the same -3 as a cancelled choice, so callers need no separate case
    // for it.
    EXPECT_EQ(ScegliGruppoRicerca(1, AClienti7, false, false, true, true), -3);
    EXPECT_EQ(Leggi(file), caso.file);
    ASSERT_EQ(porta().testiMostrati().size(), 1);
    EXPECT_TRUE(
        porta().testiMostrati()[0].contains(QStringLiteral("non vengono letti né sovrascritti")));
  }
}

TEST_F(GruppiTest, ChoosingASubgroupGivesItsNumberAndPath) {
  Scrivi(FileGruppiRicerca(1), AlberoProva);
  Gestisci([](TFormRicCat& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Gruppi per la Ricerca"));
    EXPECT_EQ(f.Button_Scegli->text(), QStringLiteral("Seleziona"));
    EXPECT_TRUE(f.Button_Passa->isVisibleTo(&f));
    f.TreeView1->setCurrentItem(Trova(f, QStringLiteral("Cantieri")));
    Clicca(f, QStringLiteral("Button_Scegli"));
  });
  EXPECT_EQ(ScegliGruppoRicerca(1, AClienti7, false, false, true, true), 7);
  // The path runs from the chosen group up to its root: Cantieri is 7 and its parent Edilizia is
  // 2. Passing on without a group gives -1 and must also empty this path, or the previous choice
  // would linger.
  EXPECT_EQ(PercorsoGruppoScelto, QStringLiteral("|7|2|"));
  Gestisci([](TFormRicCat& f) { Clicca(f, QStringLiteral("Button_Passa")); });
  EXPECT_EQ(ScegliGruppoRicerca(1, AClienti7, false, false, true, true), -1);
  EXPECT_TRUE(PercorsoGruppoScelto.isEmpty());
  Gestisci([](TFormRicCat& f) { Clicca(f, QStringLiteral("BitBtn_Annulla")); });
  EXPECT_EQ(ScegliGruppoRicerca(1, AClienti7, true, false, true, false), -3);
  EXPECT_EQ(Leggi(FileGruppiRicerca(1)), AlberoProva);
}

TEST_F(GruppiTest, EditingAddsRenamesDeletesAndSaves) {
  Scrivi(FileGruppiRicerca(1), AlberoProva);
  porta().Rispondi(1);  // confirm the deletion
  Gestisci([](TFormRicCat& f) {
    EXPECT_FALSE(f.Panel_Modifica->isVisibleTo(&f));
    f.CheckBox_Modifica->setChecked(true);
    EXPECT_TRUE(f.Panel_Modifica->isVisibleTo(&f));
    EXPECT_EQ(f.Button_Scegli->text(), QStringLiteral("Seleziona e Salva"));
    f.TreeView1->setCurrentItem(Trova(f, QStringLiteral("Servizi")));
    f.Edit_Testo->setText(QStringLiteral("Pulizie"));
    Clicca(f, QStringLiteral("Button_SottoGr"));
    // A new group takes the highest number in the whole tree plus one: Nord has 9, so Pulizie gets
    // 10. It also becomes the current item.
    EXPECT_EQ(f.TreeView1->currentItem()->data(0, Qt::UserRole).toInt(), 10);
    f.TreeView1->setCurrentItem(Trova(f, QStringLiteral("Uffici")));
    f.Edit_Testo->setText(QStringLiteral("Sedi"));
    Clicca(f, QStringLiteral("Button_Rinomina"));
    f.TreeView1->setCurrentItem(Trova(f, QStringLiteral("Cantieri")));
    Clicca(f, QStringLiteral("Button_Cancella"));
    Clicca(f, QStringLiteral("Button_SalvaEsci"));
  });
  // Saving and leaving is not a choice, so the result is still -3 although the file has changed.
  EXPECT_EQ(ScegliGruppoRicerca(1, AClienti7, false, false, true, true), -3);
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Confermi cancellazione \"Cantieri\"")});
  // Deleting Cantieri takes its child Nord along, so 7 and 9 are both gone. Pulizie keeps 10, as
  // numbers are not closed up.
  EXPECT_EQ(Leggi(FileGruppiRicerca(1)),
            QByteArray("2|Edilizia\r\n\t8|Sedi\r\n3|Servizi\r\n\t10|Pulizie\r\n"));
}

// In these trees numero is a position in AlfabetoCodiciMov counted from 1, with 0 for a group that
// has no character yet. A group gets its capital initial if no sibling has it, otherwise the first
// free character.
TEST_F(GruppiTest, MovementCodeCharactersAmongSiblings) {
  std::vector<NodoGruppo> fratelli(4);
  fratelli[0].testo = QStringLiteral("Affitti");
  fratelli[1].testo = QStringLiteral("Acquisti");
  fratelli[2].testo = QStringLiteral("minute spese");
  fratelli[3].testo = QStringLiteral("Banca");
  fratelli[3].numero = 1;
  EXPECT_TRUE(AssegnaCaratteriFratelli(fratelli, 0).isEmpty());
  EXPECT_EQ(AlfabetoCodiciMov.at(fratelli[0].numero - 1), QLatin1Char('A'));
  EXPECT_EQ(AlfabetoCodiciMov.at(fratelli[1].numero - 1), QLatin1Char('2'));  // "1" is Banca's
  EXPECT_EQ(AlfabetoCodiciMov.at(fratelli[2].numero - 1), QLatin1Char('3'));
  EXPECT_EQ(fratelli[3].numero, 1);
  // A repeated character is taken away and given again.
  fratelli[1].numero = fratelli[0].numero;
  // The earlier sibling keeps "A" and the later one is changed. Changing a character already given
  // is announced, while a first assignment, as above, is silent.
  const QStringList messaggi = AssegnaCaratteriFratelli(fratelli, 0);
  ASSERT_EQ(messaggi.size(), 1);
  EXPECT_EQ(messaggi[0], QStringLiteral("Attenzione! Viene cambiato il sottogruppo di Acquisti"));
  std::vector<NodoGruppo> troppi(37);
  EXPECT_EQ(AssegnaCaratteriFratelli(troppi, 0),
            QStringList{QStringLiteral("Troppe voci in questo sottogruppo")});
}

TEST_F(GruppiTest, TheMovementCodeTableFromTheTree) {
  AlberoGruppi albero;
  QString problema;
  Scrivi(DirPrimaNota + QStringLiteral("/prova.gmv"),
         "0|ENTRATE\r\n\t0|Vendite\r\n\t\t0|Contanti\r\n0|COMMENTI\r\n\t0|Nota\r\n");
  ASSERT_TRUE(LeggiAlberoGruppi(DirPrimaNota + QStringLiteral("/prova.gmv"), albero, problema));
  RiassegnaCaratteri(albero);
  bool profondo = false;
  const QStringList righe = RigheTabellaCodiciMov(albero, profondo);
  EXPECT_FALSE(profondo);
  // Rows come in pairs, code then description, and only for groups without children. The
  // description goes from the leaf upwards and leaves out the root. COMMENTI begins with neither
  // E, U nor X, so its codes start with X.
  EXPECT_EQ(righe, (QStringList{"EVC01", "Contanti - Vendite", "XN001", "Nota"}));
  // The key read backwards, padded with "0" to five, "*" as "0", a last "0" as "1", a first
  // character other than E, U or X as X.
  const std::pair<const char*, const char*> codici[] = {
      {"0", "X0001"}, {"1021E", "E1201"}, {"*1E", "E1001"}, {"CV", "XC001"}, {"ABCDEFG", "XFEDC"}};
  // For "*1E" the steps are "E1*", "E10", "E1000" and "E1001". "ABCDEFG" is reversed to "GFEDCBA",
  // cut to five characters, and its G becomes X.
  for (const auto& [chiave, codice] : codici)
    EXPECT_EQ(CodMovDaGruppo(QString::fromLatin1(chiave)), QString::fromLatin1(codice)) << chiave;
}

TEST_F(GruppiTest, SavingTheMovementCodesRewritesTheTableWhenAsked) {
  VistaCodiciMovimento = 1;
  Scrivi(FileGruppiCodiciMovDefault(), "0|USCITE\r\n\t0|Spese\r\n");
  Gestisci([](TFormRicCat& f) {
    EXPECT_TRUE(f.windowTitle().startsWith(QStringLiteral("Codici Movimento: ")));
    EXPECT_TRUE(f.GroupBox_CodMov->isVisibleTo(&f));
    f.CheckBox_Modifica->setChecked(true);
    Clicca(f, QStringLiteral("Button_SalvaEsci"));
  });
  // Reset first, so that finding it true afterwards can come only from this run.
  TabellaCodiciRiscritta = false;
  EXPECT_EQ(ScegliGruppoRicerca(0, 0, false, true, false, false), -3);
  EXPECT_TRUE(TabellaCodiciRiscritta);
  EXPECT_EQ(Leggi(PercorsoCodiciMov()), QByteArray("US001\r\nSpese\r\n"));
  // The saved numbers are the alphabet positions of U and S, replacing the zeros of the default
  // file. The table's "US001" is built from the same two characters.
  EXPECT_EQ(Leggi(FileGruppiCodiciMov()), QByteArray("31|USCITE\r\n\t29|Spese\r\n"));
}

// The groups and the table of movement codes follow the active account's codes file with nothing
// of the cash journal installed: a personal account that shares the codes of account 2 writes
// "Conto_02.cmv" and "GruppiCodMovConto_02.gmv"; a bank account "CodBanca.cmv" and
// "GruppiCodMovCodBanca.gmv".
TEST_F(GruppiTest, TheMovementCodeFilesFollowTheActiveAccountWithNothingInstalled) {
  AzzeraServiziCodiciMovimento();
  VistaCodiciMovimento = 1;
  // Each pair reads "account-owner of the codes": account 4 uses those of account 2, so "004"
  // leads to "Conto_02". The bank account's file names carry no number.
  CondivisioneCodici = QStringLiteral("|4-2|5-3|");
  struct Caso {
    const char* nome;
    QChar tipo;
    const char* numero;
    const char* codici;
    const char* gruppi;
  };
  const Caso casi[] = {
      {"personale condiviso", QLatin1Char('P'), "004", "Conto_02.cmv", "GruppiCodMovConto_02.gmv"},
      {"banca", QLatin1Char('B'), "002", "CodBanca.cmv", "GruppiCodMovCodBanca.gmv"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    TipContoAttivo = c.tipo;
    NumContoAttivo = QString::fromLatin1(c.numero);
    const QString codici = DirPrimaNota + u'/' + QString::fromLatin1(c.codici);
    const QString gruppi = DirPrimaNota + u'/' + QString::fromLatin1(c.gruppi);
    EXPECT_EQ(PercorsoCodiciMov(), codici);
    EXPECT_EQ(FileGruppiCodiciMov(), gruppi);
    Scrivi(gruppi, "0|ENTRATE\r\n\t0|Vendite\r\n");
    Gestisci([](TFormRicCat& f) {
      f.CheckBox_Modifica->setChecked(true);
      Clicca(f, QStringLiteral("Button_SalvaEsci"));
    });
    EXPECT_EQ(ScegliGruppoRicerca(0, 0, false, true, false, false), -3);
    EXPECT_TRUE(Leggi(codici).endsWith("\r\nVendite\r\n")) << Leggi(codici).toStdString();
  }
}

}  // namespace
}  // namespace qo
