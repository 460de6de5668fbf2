/*
 * Checks what the foundation can do once InstallaServiziVicini has lent it the registries'
 * routines: naming access modules after the open registries, sorting a grid through a dialog and
 * pasting a stored phrase into the manual viewer. Dialogs are driven by handlers registered in
 * porta() under the dialog's name, which must be in place before the call that opens the dialog.
 * The services and the open registries are global state, so the fixture resets them after each
 * test.
 */
#include "shell/program_entry.h"

#include "foundation/globals.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/document_type_names.h"
#include "foundation/users/users.h"
#include "foundation/windows/dialogs/folder_choice.h"
#include "foundation/windows/help/manual_viewer.h"
#include "platform/grid.h"
#include "platform/rtf_codec.h"
#include "registry/archive/archive_context.h"
#include "registry/archive_fixture.h"
#include "registry/tables/table_window.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTextDocument>
#include <QTextEdit>

namespace qo {
namespace {

// The shell gives the foundation the routines of the registries at start.
class ServiziViciniTest : public test::AmbienteTest {
 protected:
  // The test's own registry contexts are locals, already destroyed when this runs, so the global
  // pointers must be cleared here or the next test would start with stale ones.
  void TearDown() override {
    AzzeraServiziVicini();
    ArchivioClienti = nullptr;
    ArchivioFornitori = nullptr;
    AmbienteTest::TearDown();
  }
};

TEST_F(ServiziViciniTest, IModuliPrendonoINomiDegliArchiviAperti) {
  test::ContestoProva clienti(AClienti7);
  test::ContestoProva fornitori(AFornitori7);
  clienti->DAT.NomeElementi2p = QStringLiteral("pazienti");
  fornitori->DAT.NomeElementi2p = QStringLiteral("laboratori");
  ArchivioClienti = clienti.p;
  ArchivioFornitori = fornitori.p;
  // Not installed: the registries' usual names.
  EXPECT_EQ(NomeModuloAccesso(1), QStringLiteral("Anagrafica Clienti"));
  // The same query is made before and after this call, so the new name can only come from the
  // installed service. The plural is stored in lower case and expected with a capital.
  InstallaServiziVicini();
  EXPECT_EQ(NomeModuloAccesso(1), QStringLiteral("Anagrafica Pazienti"));
  EXPECT_EQ(NomeModuloAccesso(11), QStringLiteral("E/C Laboratori"));
  EXPECT_EQ(NomeModuloAccesso(3), QStringLiteral("Anagrafica Articoli"));  // none open
  EXPECT_EQ(NomeOrdiniEsteso(false), QStringLiteral("Ordini Laboratori"));
}

// The folder choice is the foundation's own routine, with no service between: the chosen
// folder, and the start folder when the person cancels.
TEST_F(ServiziViciniTest, LaSceltaDellaCartellaNonPassaDaUnServizio) {
  // One answer is queued for two calls: the first takes it, the second finds none, which counts as
  // a cancelled choice.
  porta().cartelleScelte.push_back(QStringLiteral("/dati/altra"));
  EXPECT_EQ(ScegliCartella(QStringLiteral("/dati"), QStringLiteral("Cartella")),
            QStringLiteral("/dati/altra"));
  EXPECT_EQ(ScegliCartella(QStringLiteral("/dati"), QStringLiteral("Cartella")),
            QStringLiteral("/dati"));
}

TEST_F(ServiziViciniTest, TheGridsOfTheFoundationSortThroughTheSortDialog) {
  platform::Griglia griglia(nullptr, "StringGrid1", 1, 4);
  // Fills rows 1 to 3 with 2, 4 and 1, neither ascending nor descending, so the order expected
  // below proves that a sort took place.
  for (int r = 1; r < 4; ++r) griglia.ImpostaCella(0, r, QString::number(r * 2 % 5));
  InstallaServiziVicini();
  porta().gestori[QStringLiteral("TFormTabOrd")] = [](QDialog& d) { test::Clicca(d, QStringLiteral("BitBtn1")); };
  EXPECT_TRUE(ServiziVicini().OrdinaGriglia(griglia, QStringLiteral("Ordina"), 1, 3, 0));
  EXPECT_EQ(griglia.Cella(0, 1), QStringLiteral("4"));  // numbers, largest first
  EXPECT_EQ(griglia.Cella(0, 3), QStringLiteral("1"));
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// The manual viewer's phrase button pastes, at the caret, a phrase of the notes table of the
// data folder with its placeholders expanded; nothing when the choice is cancelled.
TEST_F(ServiziViciniTest, IlTastoFrasiDelManualeIncollaUnaFraseDellaTabellaNote) {
  DirArchivi = Percorso(QStringLiteral("Archivi"));
  ASSERT_TRUE(QDir().mkpath(DirArchivi));
  // A fatal check inside the lambda leaves only the lambda, not the test.
  const auto scrivi = [](const QString& percorso, const QByteArray& byte) {
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(byte), byte.size());
  };
  scrivi(DirArchivi + QStringLiteral("/Tab_Note.tab"),
         "Merce resa franco magazzino\r\n\r\nPagamento anticipato\r\n\r\n");
  const QString file = Percorso(QStringLiteral("nota.rtf"));
  scrivi(file, "{\\rtf1\\ansi Nota:}");
  InstallaServiziVicini();
  // Runs nested, while the viewer's handler is still clicking its phrase button. Row 2 is the
  // second phrase of the file.
  porta().gestori[QStringLiteral("FormTabell")] = [](QDialog& d) {
    auto* f = static_cast<TFormTabell*>(&d);
    f->StringGrid1_Vis->setCurrentCell(2, 0);
    f->BitBtn1Click();
  };
  QString testo;
  porta().gestori[QStringLiteral("TFormVisMan")] = [&testo](QDialog& d) {
    auto* man = static_cast<TFormVisMan*>(&d);
    // The phrase goes in at the caret, so the caret is first moved after "Nota:".
    man->NuovoRichEdit->moveCursor(QTextCursor::End);
    test::Clicca(d, QStringLiteral("Button_Tab"));
    // Read while the viewer is still open; the saved file is then loaded again and compared with
    // this text.
    testo = man->NuovoRichEdit->toPlainText();
    test::Clicca(d, QStringLiteral("Button_sav"));
  };
  MostraManuale(QStringLiteral("File di default"), file, true, true, true);
  EXPECT_EQ(testo, QStringLiteral("Nota: Pagamento anticipato "));
  QTextDocument letto;
  ASSERT_TRUE(platform::CaricaFileRtf(file, letto));
  EXPECT_EQ(letto.toPlainText(), testo);
}

}  // namespace
}  // namespace qo
