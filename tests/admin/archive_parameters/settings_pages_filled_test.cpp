/*
 * Walks the whole tree of the settings window and collects the titles of pages that show no
 * control, for four window modes, each with reserved commands off and on. The fixture prepares the
 * data folder and default settings first, since the form loads its values from them.
 */
#include "admin/system_settings_window.h"

#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "support/test_environment.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTreeWidget>

namespace qo {
namespace {

class PagineImpostazioniTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = QStringLiteral(".Archivi");
    ASSERT_TRUE(QDir().mkpath(DirDati + QStringLiteral("/Archivi")));
    ImpostaDefaultSistema();
  }
};

// Visibility is taken relative to the page, so a control counts if nothing between it and the page
// hides it, even when the page itself is not on screen. Labels and plain containers do not count.
int ContaControlliVisibili(QWidget* pagina) {
  int n = 0;
  for (QWidget* w : pagina->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(pagina)) continue;
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
        qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
        qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTextEdit*>(w))
      ++n;
  }
  return n;
}

// Every page the settings tree offers shows some control, in each mode of the window and with
// the reserved commands on and off.
TEST_F(PagineImpostazioniTest, OgniPaginaDellAlberoHaControlli) {
  for (int modo : {0, 1, 2, 3})
    for (bool riservati : {false, true}) {
      SCOPED_TRACE(modo);
      ComandiRiservatiOk = riservati;
      TFormDatSys f(modo);
      f.CaricaDatiSistemaForm();
      f.show();
      QStringList vuote;
      for (QTreeWidgetItemIterator it(f.TreeView1); *it; ++it) {
        // The click switches the current page, so it must precede the count.
        f.TreeView1Click(*it);
        if (ContaControlliVisibili(f.JvPageControl1->currentWidget()) == 0) vuote << (*it)->text(0);
      }
      EXPECT_TRUE(vuote.isEmpty()) << vuote.join(QStringLiteral(", ")).toStdString();
      f.close();
    }
}

}  // namespace
}  // namespace qo
