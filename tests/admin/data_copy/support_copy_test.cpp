/*
 * Checks the copy of the data made for assistance: which files a choice takes, the dated folder
 * they are gathered in, and the window that offers the choices. MaschereAssistenza turns a choice
 * into file masks with their origin, CreaCartellaAssistenza copies the matching files under
 * DirTmp, and ApriCopiaDatiAssistenza joins the window, the copy and the opening of the folder.
 * The fixture fixes the working date, which names the folder, and makes the archive, system and
 * temporary folders.
 */
#include "admin/support_copy.h"
#include "admin/data_copy/copy_headings_checks.h"

#include "documents/store/store_files.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "platform/external_programs.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>

namespace qo {
namespace {

using test::ScriviFile;

class CopiaAssistenzaTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    GiornoLavoro = 5;
    MeseLavoro = 6;
    AnnoLavoro = 2024;
    SalvataggioOttimizzatoOk = true;
    DirArchivi = QStringLiteral(".Archivi");
    archivi = DirDati + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(archivi));
    ASSERT_TRUE(QDir().mkpath(DirSys));
    ASSERT_TRUE(QDir().mkpath(DirTmp));
  }
  QString archivi;
};

TEST_F(CopiaAssistenzaTest, NomeDellaCartella) {
  // Day and month are written without a leading zero: 5 June 2024 gives 5-6-2024.
  EXPECT_EQ(NomeCartellaAssistenza(), QStringLiteral("InvioDati-5-6-2024"));
  EXPECT_EQ(PercorsoCartellaAssistenza(), DirTmp + QStringLiteral("/InvioDati-5-6-2024"));
}

TEST_F(CopiaAssistenzaTest, MaschereDelleFattureDiAcquisto) {
  SceltaCopiaAssistenza s;
  s.fattureAcquisto = true;
  s.anno = 2024;
  const QList<MascheraAssistenza> m = MaschereAssistenza(s);
  using O = OrigineMascheraAssistenza;
  // The four masks that are always copied come first, two from the archives and two from the
  // system folder, so what the choice adds starts at index 4.
  ASSERT_EQ(m.size(), 5);
  EXPECT_EQ(m[0], (MascheraAssistenza{"*.DAT", O::ArchiviCompleta}));
  EXPECT_EQ(m[1], (MascheraAssistenza{"*.LOG", O::ArchiviCompleta}));
  EXPECT_EQ(m[2], (MascheraAssistenza{"*.DAT", O::SistemaOttimizzata}));
  EXPECT_EQ(m[3], (MascheraAssistenza{"*.LOG", O::SistemaOttimizzata}));
  // Every book letter of 2024 of the purchase invoices, with the suppliers' archive number.
  EXPECT_EQ(m[4].maschera, PrefissoTipoDoc(5) + QStringLiteral("24?2.*"));

  // The whole copy: 4 always-copied masks and the 33 of the list, the last from Sys.
  SceltaCopiaAssistenza t;
  t.tutti = true;
  t.fattureAcquisto = true;
  const QList<MascheraAssistenza> tutte = MaschereAssistenza(t);
  // The list follows the four fixed masks: index 4 is its first entry, index 9 its sixth and index
  // 36 its last. The purchase invoices, ticked as well, add no mask of their own to a whole copy.
  ASSERT_EQ(tutte.size(), 4 + 33);
  EXPECT_EQ(tutte[4], (MascheraAssistenza{"*.A1K", O::ArchiviCompleta}));
  EXPECT_EQ(tutte[9], (MascheraAssistenza{"*.ETC", O::ArchiviOttimizzata}));
  EXPECT_EQ(tutte.last(), (MascheraAssistenza{"*.TXT", O::SistemaOttimizzata}));
}

TEST_F(CopiaAssistenzaTest, CopiaLeFattureDiAcquistoDellAnno) {
  const QString p = PrefissoTipoDoc(5);
  // Both book letters of 2024 match "24?2"; the 2023 file is of another year, and ARTICOLI.A1K
  // fits no mask of this choice. The lower-case errori.log shows that "*.LOG" ignores case.
  for (const QString& n : {p + "24A2.TST", p + "24B2.TST", p + "23A2.TST", QString("CLIENTI.DAT"),
                           QString("ARTICOLI.A1K"), QString("errori.log")})
    ScriviFile(archivi + "/" + n, n.toUtf8());
  ScriviFile(DirSys + "/qoSys.dat", "sistema");
  SceltaCopiaAssistenza s;
  s.fattureAcquisto = true;
  s.anno = 2024;
  ASSERT_TRUE(CreaCartellaAssistenza(s));
  QStringList copiati = QDir(PercorsoCartellaAssistenza()).entryList(QDir::Files, QDir::Name);
  // The copy adds this file itself; it is not one of those laid down above.
  copiati.removeAll(QStringLiteral("0-Data.txt"));
  QStringList attesi{p + "24A2.TST", p + "24B2.TST", "CLIENTI.DAT", "errori.log", "qoSys.dat"};
  // Sorted because the place of the two invoice files depends on the prefix, which the test does
  // not fix.
  attesi.sort();
  EXPECT_EQ(copiati, attesi);
}

TEST_F(CopiaAssistenzaTest, ITitoliDeiGruppiSpuntanoETolgonoIlGruppo) {
  TFormInvDat f;
  // True asks for the pointing hand over these headings, unlike those of the other copy window.
  test::ControllaTitoloGruppo(f, QStringLiteral("Label2"), true,
                              {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"});
  test::ControllaTitoloGruppo(f, QStringLiteral("Label3"), true, {"CheckBox5", "CheckBox6"});
  test::ControllaTitoloGruppo(f, QStringLiteral("Label4"), true,
                              {"CheckBox7", "CheckBox8", "CheckBox9", "CheckBox10"});
  test::ControllaTitoloGruppo(f, QStringLiteral("Label7"), true,
                              {"CheckBox11", "CheckBox12", "CheckBox13"});
}

TEST_F(CopiaAssistenzaTest, RegoleDellaFinestra) {
  TFormInvDat f;
  SceltaCopiaAssistenza s;
  s.anno = 0;
  s.tutti = true;
  f.Riempi(s);
  f.AggiornaCopiaAssistenza();
  // Year 0: disabled even with the whole copy; the detail group hidden.
  EXPECT_FALSE(f.BitBtn1->isEnabled());
  EXPECT_TRUE(f.GroupBox1->isHidden());
  s.tutti = false;
  s.anno = 2024;
  f.Riempi(s);
  // Called after each Riempi, so that the state of the button and the hidden parts follow the
  // values just filled in.
  f.AggiornaCopiaAssistenza();
  EXPECT_FALSE(f.BitBtn1->isEnabled());
  EXPECT_TRUE(f.SpinEdit1->isHidden());
  // A year alone is not enough: the button waits for a choice, and the year box appears with the
  // first document box ticked.
  test::Clicca(f, QStringLiteral("CheckBox13"));  // purchase "Fatture"
  EXPECT_TRUE(f.BitBtn1->isEnabled());
  EXPECT_FALSE(f.SpinEdit1->isHidden());
  EXPECT_TRUE(test::DifettiAdattamento(f).isEmpty())
      << test::DifettiAdattamento(f).join('\n').toStdString();
  // "Anagrafica": all four the opposite of "Articoli"; a second click puts them back.
  f.CheckBoxClienti->setChecked(true);
  // Customers are already ticked and articles are not. Flipping each box would clear the
  // customers; the group follows the articles box instead, so all four end up ticked.
  test::Clicca(f, QStringLiteral("Label2"));
  for (QCheckBox* c :
       {f.CheckBoxArticoli, f.CheckBoxClienti, f.CheckBoxFornitori, f.CheckBoxPersonale})
    EXPECT_TRUE(c->isChecked());
  test::Clicca(f, QStringLiteral("Label2"));
  for (QCheckBox* c :
       {f.CheckBoxArticoli, f.CheckBoxClienti, f.CheckBoxFornitori, f.CheckBoxPersonale})
    EXPECT_FALSE(c->isChecked());
}

// The open document is of 2022 and type 4, while the copy takes invoices of type 1 from 2024. The
// search must not leave its own year or type in the globals of the open document.
TEST_F(CopiaAssistenzaTest, IlContestoDelDocumentoNonCambia) {
  AnnoDocAttivo = 2022;
  TipoDocAttivo = 4;
  ScriviFile(archivi + "/" + PrefissoTipoDoc(1) + "24A1.TST", "x");
  porta().gestori["TFormInvDat"] = [](QDialog& d) {
    auto& f = static_cast<TFormInvDat&>(d);
    EXPECT_EQ(f.SpinEdit1->value(), 2022);
    f.SpinEdit1->setValue(2024);
    test::Clicca(f, QStringLiteral("CheckBox9"));  // sales "Fatture"
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  QList<QUrl> aperti;
  // Replaces the opening of the folder, so the test records the address and starts no outside
  // program. Returning true reports success.
  platform::ImpostaApriConProgrammaAssociato([&aperti](const QUrl& u) {
    aperti << u;
    return true;
  });
  // The year comes from the caller (the main window hands the editor's document's year).
  EXPECT_TRUE(ApriCopiaDatiAssistenza(2022));
  // Removed before the checks, because the function holds a reference to a local list that ends
  // with this test.
  platform::ImpostaApriConProgrammaAssociato({});
  // The temporary folder is opened for the person.
  ASSERT_EQ(aperti.size(), 1);
  // Canonical paths are compared, since the temporary folder may be reached through a symbolic
  // link.
  EXPECT_EQ(QDir(aperti[0].toLocalFile()).canonicalPath(), QDir(DirTmp).canonicalPath());
  EXPECT_EQ(AnnoDocAttivo, 2022);
  EXPECT_EQ(TipoDocAttivo, 4);
  // The file is of 2024, so the year set in the window was used, not the 2022 handed in by the
  // caller.
  EXPECT_TRUE(
      QFileInfo::exists(PercorsoCartellaAssistenza() + "/" + PrefissoTipoDoc(1) + "24A1.TST"));
}

}  // namespace
}  // namespace qo
