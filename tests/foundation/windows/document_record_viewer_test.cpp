// The document-record viewer: the size report of a book's file, the filters of its rows and
// the window on the records of a store written by the store's own saving.

#include "documents/store/document_record_viewer.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "documents/store_test_support.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QSpinBox>

namespace qo {
namespace {

TEST(DimensioneFileDoc, ReportsRecordsAndMarksAFileThatIsNotWholeRecords) {
  const struct {
    qint64 byte;
    int record;
    const char* atteso;
  } righe[] = {
      {1000, 50, "Size file = 1000   N.rec = 20 >>>  Size File x Rec = 50  Size Rec = 50"},
      // Integer division: ten stray bytes go unnoticed.
      {1010, 50, "Size file = 1010   N.rec = 20 >>>  Size File x Rec = 50  Size Rec = 50"},
      {1040, 50,
       "Size file = 1040   N.rec = 20 >>>  Size File x Rec = 52  Size Rec = 50 >>>>>>  E R R O R E "
       "<<<<<<"},
      // Shorter than one record: no record size of its own, damaged.
      {30, 50,
       "Size file = 30   N.rec = 0 >>>  Size File x Rec = 0  Size Rec = 50 >>>>>>  E R R O R E "
       "<<<<<<"},
      {0, 50, ""},
  };
  for (const auto& r : righe) {
    SCOPED_TRACE(r.byte);
    EXPECT_EQ(TestoDimensioneFileDoc(r.byte, r.record), QString::fromUtf8(r.atteso));
  }
}

TEST(FiltroRecordDoc, NumberMatchesExactlyAndTheTextsMustShareOneCell) {
  const std::vector<QStringList> righe = {
      {"", "1.234", "12", "N", "Rossi Mario", "01/02/2024"},
      {"1", "1.235", "13", "N", "Bianchi Rossi", "02/02/2024"},
      {"2", "1234", "14", "A", "Verdi", "03/02/2024"},
  };
  const auto numeri = [](const std::vector<const QStringList*>& scelte) {
    QStringList n;
    for (const QStringList* r : scelte) n << (*r)[1];
    return n.join(' ');
  };
  EXPECT_EQ(numeri(FiltraRigheDoc(righe, "", "", "", false)), "1.234 1.235 1234");
  EXPECT_EQ(numeri(FiltraRigheDoc(righe, "x", "y", "z", true)), "1.234 1.235 1234");
  // The shown number, thousands separator included.
  EXPECT_EQ(numeri(FiltraRigheDoc(righe, " 1.234 ", "", "", false)), "1.234");
  EXPECT_EQ(numeri(FiltraRigheDoc(righe, "1234", "", "", false)), "1234");
  EXPECT_EQ(numeri(FiltraRigheDoc(righe, "", "rossi", "", false)), "1.234 1.235");
  // Both texts in one single cell.
  EXPECT_EQ(numeri(FiltraRigheDoc(righe, "", "rossi", "mario", false)), "1.234");
  EXPECT_EQ(numeri(FiltraRigheDoc(righe, "", "rossi", "02/2024", false)), "");
}

// The window on a store written by the store's own saving: invoices 1 and 2 of 2024, series A.
class VistaRecordDoc : public test::ArchivioDocTest {
 protected:
  void SetUp() override {
    ArchivioDocTest::SetUp();
    Documento doc = test::DocArchivio();
    CreaArchivioVuoto(doc);
    ASSERT_TRUE(Salva(doc, 1, 1));
    ASSERT_TRUE(Salva(doc, 2, 2));
    AnnoAttivo = 2024;
  }
};

TEST_F(VistaRecordDoc, ShowsTheChosenFileWithItsSizeReportAndFiltersIt) {
  QString caption;
  int anno = 0;
  QStringList titoli, celle;
  QString info;
  int righeMostrate = 0;
  porta().gestori[QStringLiteral("TFormLogDoc")] = [&](QDialog& d) {
    auto& f = static_cast<TFormLogDoc&>(d);
    caption = f.windowTitle();
    anno = f.SpinEdit2->value();
    f.RadioGroup2->ImpostaItemIndex(0);  // customer invoices
    f.RadioGroup1->ImpostaItemIndex(0);  // series A
    f.RadioGroup3->ImpostaItemIndex(0);  // the keys
    f.CheckBox2_cp->setChecked(false);
    f.CheckBox1->setChecked(true);
    f.SpinEdit1->setValue(5);
    test::Clicca(d, QStringLiteral("BitBtn1"));
    info = f.Label4->text();
    for (int c = 0; c < 6; ++c) titoli << TestoCella(*f.StringGrid1_Vis, c, 0);
    for (int r = 1; r < f.StringGrid1_Vis->rowCount(); ++r)
      if (!TestoCella(*f.StringGrid1_Vis, 1, r).isEmpty()) ++righeMostrate;
    test::Scrivi(d, QStringLiteral("Edit_Cerca1"), QStringLiteral("2"));
    test::Clicca(d, QStringLiteral("Button_Ric"));
    celle << TestoCella(*f.StringGrid1_Vis, 1, 1) << TestoCella(*f.StringGrid1_Vis, 1, 2);
    test::Clicca(d, QStringLiteral("JvXPButton1"));
    celle << TestoCella(*f.StringGrid1_Vis, 1, 2);
    d.reject();
  };
  PrefissoFinestre = QStringLiteral("QB - ");
  VisualizzaRecordDocumenti();
  EXPECT_EQ(caption, QStringLiteral("QB - Visualizzazione Record Documenti"));
  // The year the window starts on is the year in use.
  EXPECT_EQ(anno, 2024);
  EXPECT_EQ(titoli.join('|'), QStringLiteral("N.|N.Doc|Rec-Test|St|Rec-Dett|NumFatt"));
  // Whole key records: the size report shows no error.
  EXPECT_TRUE(info.startsWith(QStringLiteral("Size file = "))) << info.toStdString();
  EXPECT_FALSE(info.contains(QStringLiteral("E R R O R E"))) << info.toStdString();
  // Record n of the keys is document n; the limit of 5 rows is not reached by three records.
  EXPECT_GE(righeMostrate, 2);
  EXPECT_LE(righeMostrate, 5);
  // The number filter keeps document 2 alone; "all" shows document 1 again on the second row.
  EXPECT_EQ(celle, (QStringList{"2", "", "1"}));
  PrefissoFinestre.clear();
}

}  // namespace
}  // namespace qo
