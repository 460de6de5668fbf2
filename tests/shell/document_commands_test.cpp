// The main window's "new document" commands reach the header editor of their type through the
// program's own number chooser and party search.

#include "documents/lines/editing_fixture.h"
#include "documents/store/document_lists.h"
#include "document_header/header_editor_window.h"
#include "foundation/settings/multi_user_settings.h"
#include "registry/windows/search_window.h"
#include "shell/main_window.h"
#include "shell/menu_visibility.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QLineEdit>

#include <memory>

namespace qo {
namespace {

// The fixture keeps one main window per test, so the commands run through its real menu actions
// while the scripted port answers the dialogs they open.
class ComandiNuovoDocumentoTest : public test::EditorDocumentiTest {
 protected:
  void SetUp() override {
    EditorDocumentiTest::SetUp();
    AzzeraFinestreDocumento();
    MultiCaricatoOk = true;
    finestra_ = std::make_unique<TForm1>();
    AggiornaNomiMenu();
  }
  void TearDown() override {
    // The window goes first, so that it does not outlive the state the base fixture takes down.
    finestra_.reset();
    EditorDocumentiTest::TearDown();
  }
  std::unique_ptr<TForm1> finestra_;
};

TEST_F(ComandiNuovoDocumentoTest, OgniNuovoDocumentoArrivaAllaTestata) {
  const std::pair<const char*, int> comandi[] = {
      {"Inserisci_Pre_Vd", 4}, {"Inserisci_Ord_Vd", 3}, {"Inserisci_Ddt_Vd", 2},
      {"Inserisci_Fat_Vd", 1}, {"Inserisci_Ord_Ac", 7}, {"Inserisci_Ddt_Ac", 6},
      {"Inserisci_Fat_Ac", 5}};
  for (const auto& [voce, tipo] : comandi) {
    SCOPED_TRACE(voce);
    // The type is made current before its parameters are loaded, and they are saved under the file
    // name of the same type, so each pass prepares its own document type.
    TipoDocAttivo = tipo;
    CaricaParamDocCorrente();
    TestataPrimaInInserimento = true;
    ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(tipo)));
    QStringList visto;
    // The handlers hold references to this pass's locals; the next pass replaces them under the
    // same keys.
    porta().gestori[QStringLiteral("TFormNumFat")] = [&visto](QDialog& d) {
      visto << QStringLiteral("numero");
      test::Clicca(d, QStringLiteral("BitBtn1"));
    };
    porta().gestori[QStringLiteral("FormRicer")] = [&visto](QDialog& d) {
      auto& f = static_cast<TFormRicer&>(d);
      visto << f.windowTitle();
      f.DrawGrid1->setCurrentCell(1, 2);
      test::Clicca(f, QStringLiteral("BitBtn3"));
    };
    // Zero is no type of the table, so a header editor that never opens fails the check below.
    int tipoMostrato = 0;
    porta().gestori[QStringLiteral("FormMfat1")] = [&visto, &tipoMostrato](QDialog& d) {
      tipoMostrato = TipoDocAttivo;
      visto << static_cast<TFormMfat1&>(d).Edit3->text();
      test::Clicca(d, QStringLiteral("BitBtn1"));
    };
    QAction* azione = finestra_->Voce(QString::fromLatin1(voce));
    ASSERT_NE(azione, nullptr);
    azione->trigger();
    // Types 1 to 4 are sales and search for a recipient; 5 to 7 are purchases and search for a
    // sender.
    const QString ruolo = tipo <= 4 ? QStringLiteral("Destinatario") : QStringLiteral("Mittente");
    // One comparison covers order and count: a window skipped, repeated or out of turn changes the
    // list.
    EXPECT_EQ(visto, (QStringList{QStringLiteral("numero"), ruolo + QStringLiteral(" documento"),
                                  QStringLiteral("Rossi Srl")}));
    EXPECT_EQ(tipoMostrato, tipo);
    EXPECT_EQ(mostreDettaglio, 0);
  }
}

}  // namespace
}  // namespace qo
