/*
 * Tests the data copy in both directions, export out of the Archivi folder and restore into it.
 * The plain functions come first (file masks, the text of the saved choices, folders of earlier
 * versions), then runs of EseguiCopiaDati on real files, then the window and the menu entries.
 * CopiaDatiTest gives its tests an Archivi folder and an outside folder; a test fills them with
 * File, runs the copy and often compares trees taken with CdtAlbero. Two tests count the writes of
 * one good restore, put the folders back, then repeat it stopping at chosen writes. Answers are
 * queued with Rispondi before the call that asks, and shown messages are read from porta().
 */
#include "admin/data_copy.h"
#include "admin/data_copy/copy_headings_checks.h"
#include "admin/data_tools.h"

#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "support/file_helpers.h"
#include "support/kill_points.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtEndian>

namespace qo {
namespace {

using test::LeggiFile;
using test::ScriviFile;

// Files under a folder by relative path with their bytes, leaving out the marker and logs.
std::map<QString, QByteArray> CdtAlbero(const QString& cartella) {
  // The map is ordered by relative path, so two trees compare equal whatever order the folder was
  // walked in. Only files enter it: an empty folder leaves no trace, and a test that cares about
  // one has to check it separately.
  std::map<QString, QByteArray> file;
  QDirIterator it(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString p = it.next();
    file[QDir(cartella).relativeFilePath(p)] = LeggiFile(p);
  }
  return file;
}

// Keeps the two ends of a copy: archivi, inside DirDati, is what an export reads and a restore
// overwrites, and esterna is the folder on the other side.
class CopiaDatiTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // The working date and the saving options are globals, so they are set for each test instead
    // of relying on what an earlier one left.
    GiornoLavoro = 10;
    MeseLavoro = 12;
    AnnoLavoro = 2026;
    SalvataggioOttimizzatoOk = false;
    GiorniSalvataggioRecenti = 0;
    DirArchivi = QStringLiteral(".Archivi");
    DirPrimaNota = QStringLiteral(".Archivi");
    archivi = DirDati + QStringLiteral("/Archivi");
    esterna = Percorso(QStringLiteral("Esterna"));
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with one of its two
    // folders absent.
    ASSERT_TRUE(QDir().mkpath(archivi));
    ASSERT_TRUE(QDir().mkpath(esterna));
  }
  // Makes the parent folders first, so relativo can hold subfolders, as in "Dati/d1/F7.jpg".
  void File(const QString& cartella, const QString& relativo, const QByteArray& dati) {
    const QString p = cartella + QLatin1Char('/') + relativo;
    QDir().mkpath(QFileInfo(p).path());
    ScriviFile(p, dati);
  }
  // With tutti false no group is chosen yet and the caller must tick one itself. The years run
  // from 2026 to 2026, a range of a single year.
  SceltaCopiaDati Ripristino(bool tutti) const {
    SceltaCopiaDati s;
    s.ripristino = true;
    s.tutti = tutti;
    s.cartella = esterna;
    s.annoDa = s.annoA = 2026;
    return s;
  }
  QString archivi, esterna;
};

// The order of the masks counts here: the customers give five, indexes 0 to 4, and the supplier
// statements give the sixth, which is why m[5] carries the line about statements.
TEST(MaschereCopiaDatiTest, RegistriEstrattiEDocumenti) {
  SceltaCopiaDati s;
  s.clienti = true;
  s.estrattoFornitori = true;
  QList<MascheraCopiaDati> m = MaschereCopiaDati(s);
  QStringList maschere;
  for (const auto& x : m) maschere << x.maschera;
  EXPECT_EQ(maschere, (QStringList{"CLIENTI.A1K", "CLIENTI.A1R", "CLIENTI.NCD", "CLIENTI.DAT",
                                   "CLIENTI_m.Dat", "EstCon_2.*"}));
  EXPECT_EQ(m[0].riga, QStringLiteral("Copia di : CLIENTI"));
  EXPECT_EQ(m[5].riga, QStringLiteral("Copia degli Estratti Conto"));

  // Invoices of 2023 and 2024, every series: "?" in the series position, both years.
  SceltaCopiaDati d;
  d.fatture = true;
  d.annoDa = 2023;
  d.annoA = 2024;
  m = MaschereCopiaDati(d);
  // Fatal, because the lines below index the list and must not run on a shorter one.
  ASSERT_EQ(m.size(), 2);
  // Only the tail is compared, leaving the start of the mask open: 2023 gives "23", the unset
  // series "?", then "1.*".
  EXPECT_TRUE(m[0].maschera.endsWith(QStringLiteral("23?1.*"))) << m[0].maschera.toStdString();
  EXPECT_TRUE(m[1].maschera.endsWith(QStringLiteral("24?1.*"))) << m[1].maschera.toStdString();
  EXPECT_EQ(m[0].riga, QStringLiteral("Copia dei Documenti"));
  // The second series: letter B.
  d.serie = 2;
  // Closing the range on 2023 leaves one year and so one mask, where the same choice over two
  // years gave two.
  d.annoA = 2023;
  m = MaschereCopiaDati(d);
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].maschera.endsWith(QStringLiteral("23B1.*"))) << m[0].maschera.toStdString();
}

// The choices are saved as text by position. Here the 1st letter is the customers, the 8th the
// invoices and the 14th the fourth registry; the series follows as the digits 12, and the last two
// letters are export all (N) and linked data (S). A field moved in the writer but not in the
// reader would misread choices already saved.
TEST(PredefinitiCopiaDatiTest, TestoDelleScelte) {
  SceltaCopiaDati s;
  s.clienti = true;
  s.fatture = true;
  s.personale = true;
  s.serie = 12;
  s.collegati = true;
  // customers, suppliers, articles, statements x2, quotes, DdT, invoices, purchase invoices,
  // orders, supplier orders, purchase DdT, restore all, fourth registry; series; export all,
  // linked data.
  EXPECT_EQ(TestoPredefinitiCopiaDati(s), QStringLiteral("SNNNNNNSNNNNNS12NS"));
  SceltaCopiaDati letta;
  LeggiPredefinitiCopiaDati(QStringLiteral("SNNNNNNSNNNNNS12NS"), letta);
  // Compared as text, so that a choice lost in reading shows up as a changed letter without
  // listing the fields one by one.
  EXPECT_EQ(TestoPredefinitiCopiaDati(letta), TestoPredefinitiCopiaDati(s));
  // A short text reads as unchecked.
  SceltaCopiaDati corta;
  // The N falls on the customers and the S on the suppliers; the positions after the end of the
  // text read as not chosen and the series as 0.
  LeggiPredefinitiCopiaDati(QStringLiteral("NS"), corta);
  EXPECT_TRUE(corta.fornitori);
  EXPECT_FALSE(corta.clienti);
  EXPECT_FALSE(corta.collegati);
  EXPECT_EQ(corta.serie, 0);
}

TEST(CartelleCopiaDatiTest, VersioniESistema) {
  EXPECT_EQ(PulsantiVersione(1), 10);
  EXPECT_EQ(PulsantiVersione(3), 6);
  EXPECT_EQ(PulsantiVersione(4), 2);
  // Version 4 has two buttons, so a third has no folder and the answer is an empty string.
  EXPECT_TRUE(CartellaVersionePrecedente(4, 3).isEmpty());
  // The third argument is an output: false for a program folder, true when the path returned is
  // already that of the archives, as for button 5.
  bool archivi = false;
  EXPECT_EQ(CartellaVersionePrecedente(1, 1, &archivi),
            QStringLiteral("C:\\Programmi\\Tovk INFORMATICA\\Qor win"));
  EXPECT_FALSE(archivi);
  EXPECT_TRUE(CartellaVersionePrecedente(1, 5, &archivi).endsWith(QStringLiteral("QorWin5")));
  EXPECT_TRUE(archivi);
  // The system folder is found by dropping a closing backslash, then "Archivi" in either case,
  // then "Dati" if it is there; a path with none of these comes back unchanged.
  EXPECT_EQ(CartellaSistemaDaArchivi(QStringLiteral("D:\\Vecchio\\Dati\\Archivi\\")),
            QStringLiteral("D:\\Vecchio"));
  EXPECT_EQ(CartellaSistemaDaArchivi(QStringLiteral("D:\\Vecchio\\archivi")),
            QStringLiteral("D:\\Vecchio"));
  EXPECT_EQ(CartellaSistemaDaArchivi(QStringLiteral("D:\\Vecchio")), QStringLiteral("D:\\Vecchio"));
  // System data are offered in a plain restore. Taking the data from version 1 withdraws the offer
  // while prodotto has its default value, and setting prodotto to 1 brings it back.
  SceltaCopiaDati s;
  s.ripristino = true;
  EXPECT_TRUE(DatiSistemaOfferti(s));
  s.daVersioni = true;
  s.versione = 1;
  EXPECT_FALSE(DatiSistemaOfferti(s));
  s.prodotto = 1;
  EXPECT_TRUE(DatiSistemaOfferti(s));
}

// Each file holds its own name as content, so a file copied under the wrong name would show. The
// supplier file and the picture are there to be left behind.
TEST_F(CopiaDatiTest, EsportaSoloClienti) {
  for (const char* n : {"CLIENTI.A1K", "CLIENTI.A1R", "CLIENTI.NCD", "CLIENTI.DAT", "CLIENTI_m.Dat",
                        "FORNITOR.DAT", "Dati/d0/F1.jpg"})
    File(archivi, QString::fromLatin1(n), QByteArray(n));
  SceltaCopiaDati s;
  s.clienti = true;
  s.cartella = esterna;
  s.annoDa = s.annoA = 2026;
  const EsitoCopiaDati esito = EseguiCopiaDati(s, QStringLiteral("Copia Dati"));
  EXPECT_TRUE(esito.errori.isEmpty());
  const auto copiati = CdtAlbero(esterna);
  QStringList nomi;
  for (const auto& [n, dati] : copiati) nomi << n;
  // The names come out in map order, not in the order of the masks: DAT precedes NCD, and
  // "CLIENTI_m" is last because "_" sorts after ".".
  EXPECT_EQ(nomi, (QStringList{"CLIENTI.A1K", "CLIENTI.A1R", "CLIENTI.DAT", "CLIENTI.NCD",
                               "CLIENTI_m.Dat"}));
  EXPECT_EQ(copiati.at("CLIENTI.DAT"), QByteArray("CLIENTI.DAT"));
  ASSERT_FALSE(porta().testiMostrati().isEmpty());
  EXPECT_TRUE(porta().testiMostrati().last().startsWith(QStringLiteral("Copia Dati terminata")));
  EXPECT_TRUE(QFileInfo::exists(PercorsoLogCopiaDati()));
}

// A whole restore has to replace a file already there, add one that was not, recreate the
// subfolders under Dati and pass over a name without an extension.
TEST_F(CopiaDatiTest, RipristinoTuttoConCopiaDiSicurezza) {
  File(archivi, QStringLiteral("CLIENTI.DAT"), "vecchi clienti");
  File(archivi, QStringLiteral("SOLO_ATTUALE.DAT"), "attuale");
  File(esterna, QStringLiteral("CLIENTI.DAT"), "nuovi clienti");
  File(esterna, QStringLiteral("ARTICOLI.DAT"), "articoli");
  File(esterna, QStringLiteral("Dati/d1/F7.jpg"), "foto");
  File(esterna, QStringLiteral("nota"), "senza estensione: mai copiata");
  const EsitoCopiaDati esito = EseguiCopiaDati(Ripristino(true), QStringLiteral("Copia Dati"));
  EXPECT_TRUE(esito.errori.isEmpty());
  // Three files arrive, the two DAT files and the picture, yet contati is 2: it is not the number
  // of all the files copied.
  EXPECT_EQ(esito.contati, 2);
  EXPECT_EQ(LeggiFile(archivi + "/CLIENTI.DAT"), QByteArray("nuovi clienti"));
  EXPECT_EQ(LeggiFile(archivi + "/ARTICOLI.DAT"), QByteArray("articoli"));
  EXPECT_EQ(LeggiFile(archivi + "/Dati/d1/F7.jpg"), QByteArray("foto"));
  EXPECT_FALSE(QFileInfo::exists(archivi + "/nota"));
  // The safety copy holds the data as they were; no restore is left marked as running.
  ASSERT_FALSE(esito.cartellaRiserva.isEmpty());
  EXPECT_EQ(LeggiFile(esito.cartellaRiserva + "/Archivi/CLIENTI.DAT"),
            QByteArray("vecchi clienti"));
  EXPECT_FALSE(QFileInfo::exists(DirDati + "/" + FileRipristinoInCorso));
  const QString ultimo = porta().testiMostrati().last();
  EXPECT_TRUE(ultimo.startsWith(QStringLiteral("Copia Dati terminata"))) << ultimo.toStdString();
  // The closing message must name the folder of the safety copy, which is how the person learns
  // where the old data are.
  EXPECT_TRUE(ultimo.contains(esito.cartellaRiserva));
  EXPECT_TRUE(esito.registro.contains(QStringLiteral("-> CLIENTI.DAT")));
}

// The suppliers are asked for while the outside folder is empty. The restore must stop with the
// message of data not found, before it touches the archives or writes a log.
TEST_F(CopiaDatiTest, RipristinoSenzaDatiNonChiude) {
  File(archivi, QStringLiteral("CLIENTI.DAT"), "clienti");
  SceltaCopiaDati s = Ripristino(false);
  s.fornitori = true;
  const auto prima = CdtAlbero(archivi);
  const EsitoCopiaDati esito = EseguiCopiaDati(s, QStringLiteral("Copia Dati"));
  EXPECT_EQ(esito.contati, 0);
  EXPECT_TRUE(porta().testiMostrati().last().endsWith(TestoDatiNonTrovati));
  EXPECT_EQ(CdtAlbero(archivi), prima);
  EXPECT_FALSE(QFileInfo::exists(PercorsoLogCopiaDati()));
}

TEST_F(CopiaDatiTest, RipristinoFallitoRimetteIDati) {
  File(archivi, QStringLiteral("A.DAT"), "vecchio A");
  File(archivi, QStringLiteral("C.DAT"), "vecchio C");
  // A folder where the restore must write a file: that copy fails.
  ASSERT_TRUE(QDir().mkpath(archivi + "/B.DAT"));
  // D.DAT exists only in the copy, so putting the data back means deleting it as well as rewriting
  // A and C with their old contents.
  File(esterna, QStringLiteral("A.DAT"), "nuovo A");
  File(esterna, QStringLiteral("B.DAT"), "nuovo B");
  File(esterna, QStringLiteral("C.DAT"), "nuovo C");
  File(esterna, QStringLiteral("D.DAT"), "nuovo D");
  const auto prima = CdtAlbero(archivi);
  const EsitoCopiaDati esito = EseguiCopiaDati(Ripristino(true), QStringLiteral("Copia Dati"));
  EXPECT_FALSE(esito.errori.isEmpty());
  EXPECT_TRUE(esito.ripristinoAnnullato);
  EXPECT_EQ(CdtAlbero(archivi), prima);
  // The tree cannot show this folder because it holds no file, so its survival is checked on its
  // own.
  EXPECT_TRUE(QFileInfo(archivi + "/B.DAT").isDir());
  EXPECT_FALSE(QFileInfo::exists(DirDati + "/" + FileRipristinoInCorso));
  const QStringList testi = porta().testiMostrati();
  // The messages are searched together, since a line announcing success would be wrong at any
  // point of a failed restore, not just at the end.
  EXPECT_FALSE(testi.join('\n').contains(QStringLiteral("Copia Dati terminata")));
  EXPECT_TRUE(testi.last().contains(QStringLiteral("Ripristino non riuscito")))
      << testi.join(" | ").toStdString();
  EXPECT_TRUE(testi.last().contains(QStringLiteral("B.DAT")));
}

// A first restore runs to its end to learn how many writes it takes and what the finished archives
// look like. The later ones are killed at each of the last six writes, and
// CompletaRipristinoInterrotto must then leave one of the two whole states.
TEST_F(CopiaDatiTest, RipristinoInterrottoSiAnnullaAlProssimoAvvio) {
  for (int i = 0; i < 4; ++i) {
    File(archivi, QStringLiteral("F%1.DAT").arg(i), QByteArray("vecchio ") + QByteArray::number(i));
    File(esterna, QStringLiteral("F%1.DAT").arg(i), QByteArray("nuovo ") + QByteArray::number(i));
  }
  // Present only in the copy: undoing the restore must remove it, or the tree would match neither
  // state.
  File(esterna, QStringLiteral("NUOVO.DAT"), "solo nella copia");
  const auto prima = CdtAlbero(archivi);
  std::map<QString, QByteArray> completo;
  int scritture = 0;
  {
    // Counted on a copy of the folders, put back afterwards.
    const test::Fotografia foto = test::FotografaCartella(DirDati);
    test::ContatoreScritture contatore;
    EseguiCopiaDati(Ripristino(true), QStringLiteral("Copia Dati"));
    // Read before the folders are put back, so that the writes of putting them back are not
    // counted; the finished tree is taken here for the same reason.
    scritture = contatore.Numero();
    completo = CdtAlbero(archivi);
    test::RipristinaCartella(DirDati, foto);
    platform::RimuoviAlbero(DirBackup);
  }
  // With at least 7 writes the loop below starts at write 2 or later, so every kill point is a
  // real write.
  ASSERT_GT(scritture, 6);
  // If the two trees were equal, the check after each kill would accept anything.
  ASSERT_NE(completo, prima);
  // Marks where the messages of the counting run end; only those after it are looked at below.
  const int messaggi = int(porta().testiMostrati().size());
  // Killed at writes after the marker (the safety copy written): the next data copy puts the
  // data back as they were.
  for (int n = scritture - 5; n <= scritture; ++n) {
    ASSERT_TRUE(test::UccisaInFiglio(
        [this] { EseguiCopiaDati(Ripristino(true), QStringLiteral("Copia Dati")); }, n))
        << n;
    EXPECT_TRUE(CompletaRipristinoInterrotto()) << n;
    // Never half restored: as before, or (killed once the restore was whole) restored.
    const auto dopo = CdtAlbero(archivi);
    EXPECT_TRUE(dopo == prima || dopo == completo) << n;
    // The next round must start from the old data. When the kill came after the restore was whole,
    // nothing has undone it, so the old tree is put back by hand.
    if (dopo == completo)
      test::RipristinaCartella(archivi, test::Fotografia(prima.begin(), prima.end()));
    EXPECT_FALSE(QFileInfo::exists(DirDati + "/" + FileRipristinoInCorso)) << n;
  }
  const QStringList testi = porta().testiMostrati().mid(messaggi);
  ASSERT_FALSE(testi.isEmpty());
  EXPECT_TRUE(testi.last().contains(QStringLiteral("rimessi com'erano")));
}

// Here the restore is not killed but finds the disk full from write n on, for each n from the
// first write to the last. Old and new contents differ in both length and letter, so a truncated
// or mixed file cannot pass for either.
TEST_F(CopiaDatiTest, RipristinoADiscoPienoLasciaIDatiComErano) {
  File(archivi, QStringLiteral("CLIENTI.DAT"), QByteArray(3000, 'v'));
  File(esterna, QStringLiteral("CLIENTI.DAT"), QByteArray(5000, 'n'));
  File(esterna, QStringLiteral("ARTICOLI.DAT"), QByteArray(5000, 'a'));
  const auto prima = CdtAlbero(archivi);
  int scritture = 0;
  {
    const test::Fotografia foto = test::FotografaCartella(DirDati);
    test::ContatoreScritture contatore;
    EseguiCopiaDati(Ripristino(true), QStringLiteral("Copia Dati"));
    scritture = contatore.Numero();
    test::RipristinaCartella(DirDati, foto);
    platform::RimuoviAlbero(DirBackup);
  }
  for (int n = 1; n <= scritture; ++n) {
    EsitoCopiaDati esito;
    {
      // The full disk lasts only for this block. Further down the test writes files of its own to
      // rebuild the archives, and those writes must succeed.
      test::DiscoPienoDallaScrittura pieno(n);
      esito = EseguiCopiaDati(Ripristino(true), QStringLiteral("Copia Dati"));
    }
    const auto dopo = CdtAlbero(archivi);
    // A run can still end well, and then the restored data must be complete. In the other case the
    // tree must be exactly the old one, and the last message must not announce a finished copy.
    if (esito.errori.isEmpty() && !esito.annullata) {
      // Whole: the restored data.
      EXPECT_EQ(LeggiFile(archivi + "/ARTICOLI.DAT"), QByteArray(5000, 'a')) << n;
      EXPECT_EQ(LeggiFile(archivi + "/CLIENTI.DAT"), QByteArray(5000, 'n')) << n;
    } else {
      EXPECT_EQ(dopo, prima) << n;
      EXPECT_FALSE(
          porta().testiMostrati().last().startsWith(QStringLiteral("Copia Dati terminata")))
          << n;
    }
    // The loop goes over the tree held in memory, so deleting the files does not disturb it.
    // Emptying first matters: rewriting only the old files would leave ARTICOLI.DAT behind after a
    // good run.
    for (const auto& [nome, dati] : dopo) {
      (void)dati;
      QFile::remove(archivi + "/" + nome);
    }
    for (const auto& [nome, dati] : prima) File(archivi, nome, dati);
    // A marker left by this round would make the next one start as if after an interrupted
    // restore.
    platform::RimuoviFile(DirDati + "/" + FileRipristinoInCorso);
  }
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// Needs only the common environment: these tests look at the window and copy nothing.
class FinestraCopiaDatiTest : public test::AmbienteTest {};

// The four groups share no box, so each heading is checked independently of the others. The
// headings of this window keep the plain arrow as cursor.
TEST_F(FinestraCopiaDatiTest, ITitoliDeiGruppiSpuntanoETolgonoIlGruppo) {
  TFormCpxPer f(false, 4);
  test::ControllaTitoloGruppo(f, QStringLiteral("Label2"), false,
                              {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox15", "CheckBox17"});
  test::ControllaTitoloGruppo(f, QStringLiteral("Label3"), false, {"CheckBox4", "CheckBox5"});
  test::ControllaTitoloGruppo(f, QStringLiteral("Label4"), false,
                              {"CheckBox6", "CheckBox10", "CheckBox7", "CheckBox8"});
  test::ControllaTitoloGruppo(f, QStringLiteral("Label7"), false,
                              {"CheckBox11", "CheckBox12", "CheckBox9"});
}

// Each block builds its own window, since the rules depend on the direction and on the product
// passed to the constructor: export and restore with 4, then restore with 5.
TEST_F(FinestraCopiaDatiTest, RegoleDiVisibilita) {
  {
    TFormCpxPer f(false, 4);
    SceltaCopiaDati s;
    s.annoDa = s.annoA = 2024;
    f.Riempi(s);
    EXPECT_EQ(f.BitBtn1->text(), QStringLiteral("Esporta"));
    EXPECT_FALSE(f.BitBtn1->isEnabled());
    // isHidden tells whether the widget itself was hidden; isVisible would be false for every
    // widget as long as the window is not shown.
    EXPECT_TRUE(f.CheckBox_s->isHidden());
    EXPECT_TRUE(f.CheckBox13->isHidden());
    // The button needs both a folder and a choice. It is disabled with neither, and is enabled
    // once the folder is written and a box ticked.
    test::Scrivi(f, QStringLiteral("Edit_DirPrec"), QStringLiteral("/tmp/x"));
    test::Clicca(f, QStringLiteral("CheckBox2"));
    EXPECT_TRUE(f.BitBtn1->isEnabled());
    EXPECT_TRUE(f.SpinEdit1->isHidden());
    test::Clicca(f, QStringLiteral("Label4"));  // "Documenti Vendita": all four on
    for (QCheckBox* c : {f.CheckBox6, f.CheckBox10, f.CheckBox7, f.CheckBox8})
      EXPECT_TRUE(c->isChecked());
    // The year matters only to documents, so its box stays hidden with a registry alone and
    // appears once the sales documents are ticked.
    EXPECT_FALSE(f.SpinEdit1->isHidden());
    EXPECT_GE(f.ComboBox1->count(), 2);
    EXPECT_EQ(f.ComboBox1->itemText(0), QStringLiteral("Tutti"));
    // The whole copy makes the single choices pointless, so their group disappears.
    test::Clicca(f, QStringLiteral("CheckBox16"));
    EXPECT_TRUE(f.GroupBox1->isHidden());
    EXPECT_TRUE(test::DifettiAdattamento(f).isEmpty())
        << test::DifettiAdattamento(f).join('\n').toStdString();
  }
  {
    TFormCpxPer f(true, 4);
    SceltaCopiaDati s;
    s.ripristino = true;
    s.annoDa = s.annoA = 2024;
    f.Riempi(s);
    EXPECT_EQ(f.BitBtn1->text(), QStringLiteral("Ripristina"));
    EXPECT_FALSE(f.CheckBox13->isHidden());
    // Choosing to restore from an earlier version brings out the version buttons, but not all:
    // number 1 is offered here and number 2 is not.
    test::Clicca(f, QStringLiteral("CheckBox_v"));
    EXPECT_TRUE(f.CheckBox_s->isHidden());
    EXPECT_FALSE(f.RadioButton_v[1]->isHidden());
    EXPECT_TRUE(f.RadioButton_v[2]->isHidden());
    test::Clicca(f, QStringLiteral("RadioButton_v1"));
    // This program's version 1: no "Dati Sistema"; the folders of the installation.
    EXPECT_TRUE(f.CheckBox13->isHidden());
    EXPECT_TRUE(f.Edit_DirPrec->text().endsWith(QStringLiteral("Quillbright\\Archivi")));
    test::Clicca(f, QStringLiteral("CheckBox13"));
    EXPECT_TRUE(test::DifettiAdattamento(f).isEmpty())
        << test::DifettiAdattamento(f).join('\n').toStdString();
  }
  {
    // A product without purchases: those boxes hidden and clear.
    TFormCpxPer f(true, 5);
    SceltaCopiaDati s;
    s.ripristino = true;
    // Ticked on purpose. The product has no purchases, so filling the window must clear the box as
    // well as hide it, or a choice the person cannot see would remain.
    s.fattureAcquisto = true;
    s.annoDa = s.annoA = 2024;
    f.Riempi(s);
    EXPECT_TRUE(f.CheckBox9->isHidden());
    EXPECT_FALSE(f.CheckBox9->isChecked());
  }
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

TEST_F(CopiaDatiTest, RipristinoDalMenuChiedeEPoiFaUscire) {
  File(archivi, QStringLiteral("CLIENTI.DAT"), "vecchi");
  File(esterna, QStringLiteral("CLIENTI.DAT"), "nuovi");
  porta().Rispondi(1);  // "Il ripristino degli archivi comporta la cancellazione ..." yes
  // The handler is found by the class name of the dialog and plays the person at the window, so it
  // has to be set before the menu entry is called.
  porta().gestori["TFormCpxPer"] = [this](QDialog& d) {
    auto& f = static_cast<TFormCpxPer&>(d);
    EXPECT_TRUE(f.ripristino);
    test::Scrivi(f, QStringLiteral("Edit_DirPrec"), esterna);
    test::Clicca(f, QStringLiteral("CheckBox_tutti"));
    ASSERT_TRUE(f.BitBtn1->isEnabled());
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  // True tells the caller that the data were replaced and the program has to be left and entered
  // again, as the last message asks.
  EXPECT_TRUE(ApriRipristinaArchivi(0));
  EXPECT_EQ(LeggiFile(archivi + "/CLIENTI.DAT"), QByteArray("nuovi"));
  const QStringList testi = porta().testiMostrati();
  // At least the question, the end of the copy and the request to leave. The lines below count
  // back from the end, so other messages may come in between.
  ASSERT_GE(testi.size(), 3);
  EXPECT_TRUE(testi[0].contains(QStringLiteral("Il ripristino degli archivi comporta")));
  EXPECT_TRUE(testi[testi.size() - 2].startsWith(TestoCopiaTerminata));
  EXPECT_EQ(testi.last(), TestoUscireRientrare);
}

TEST_F(CopiaDatiTest, RipristinoRifiutatoNonTocca) {
  File(archivi, QStringLiteral("CLIENTI.DAT"), "vecchi");
  // The answer 2 is no: the restore must end at the question and return false.
  porta().Rispondi(2);
  EXPECT_FALSE(ApriRipristinaArchivi(0));
  EXPECT_EQ(LeggiFile(archivi + "/CLIENTI.DAT"), QByteArray("vecchi"));
}

TEST_F(CopiaDatiTest, EsportaDalMenuInUnaCartellaNuova) {
  File(archivi, QStringLiteral("CLIENTI.DAT"), "clienti");
  File(archivi, QStringLiteral("modulo.Pdp"), "modulo");
  // Left uncreated, so that the export has to ask whether to go on and then make the folder
  // itself.
  const QString nuova = esterna + QStringLiteral("/Nuova");
  porta().gestori["TFormCpxPer"] = [nuova](QDialog& d) {
    test::Scrivi(d, QStringLiteral("Edit_DirPrec"), nuova);
    test::Clicca(d, QStringLiteral("CheckBox16"));
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  porta().Rispondi(1);  // "Cartella Origine non trovata ... Continuo": yes
  ApriEsportaArchivi(0);
  // A whole copy takes the accessory files too.
  EXPECT_EQ(LeggiFile(nuova + "/CLIENTI.DAT"), QByteArray("clienti"));
  EXPECT_EQ(LeggiFile(nuova + "/modulo.Pdp"), QByteArray("modulo"));
  EXPECT_TRUE(porta().testiMostrati().last().startsWith(TestoCopiaTerminata));
  EXPECT_GT(CopiaAziendaOra, 0);
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// The restore replaces files other stations would be working on: refused while another
// station is connected.
TEST_F(CopiaDatiTest, RipristinoRifiutatoConAltrePostazioniCollegate) {
  // Station 1 is this one and station 3 is made to look connected. The person answers yes to the
  // question, and the restore must still be refused.
  File(archivi, QStringLiteral("CLIENTI.DAT"), "vecchi");
  ModoRete = true;
  NumPostazione = 1;
  NumPostazioni = 5;
  PostazioneServer = true;
  NumTentativiRete = 1;
  ASSERT_TRUE(CreaRecMultiUt(1));
  // Writes the slot of station n, a 4-byte little-endian number at offset n * 4, so station 3 is
  // at byte 12. ReadWrite is needed because opening for writing only would empty the file and lose
  // the other slots.
  auto scriviSlot = [](int n, qint32 v) {
    QFile f(PercorsoArchivi(NomeInfoMu));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(v, b.data());
    ASSERT_TRUE(f.seek(n * 4));
    ASSERT_EQ(f.write(b), 4);
  };
  scriviSlot(1, 11);
  scriviSlot(3, 33);
  porta().Rispondi(1);
  EXPECT_FALSE(ApriRipristinaArchivi(0));
  // Turned off before the fatal check below, so that a failure there does not leave network mode
  // on for later tests.
  ModoRete = false;
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_TRUE(porta().messaggi[1].testo.contains(QStringLiteral("nessun altro utente")));
  // The 3 is the number of the station, not a count: only one other station is connected, and this
  // one is not listed.
  EXPECT_TRUE(porta().messaggi[1].testo.contains(QStringLiteral("collegati 3)")));
  EXPECT_EQ(LeggiFile(archivi + "/CLIENTI.DAT"), QByteArray("vecchi"));
}

}  // namespace
}  // namespace qo
