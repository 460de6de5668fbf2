// Qt's own dialogs speak Italian once the start-up routine has loaded Qt's translations: the
// standard buttons and the file dialog of a PDF's "Salva con nome". Taken out again, Qt speaks
// English: the texts checked are the translation's, not Qt's own.

#include "platform/qt_translations.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo::platform {
namespace {

QString SenzaAcceleratore(QString t) {
  return t.remove(u'&');
}

class TraduzioniQtTest : public ::testing::Test {
 protected:
  void TearDown() override { RimuoviTraduzioniQt(); }
};

TEST_F(TraduzioniQtTest, IDialoghiStandardMostranoSalvaEAnnulla) {
  ASSERT_TRUE(CaricaTraduzioniQt())
      << "traduzioni di Qt assenti in " << CartellaTraduzioniQt().toStdString()
      << " (scripts/install-deps installa qt6-translations-l10n)";
  EXPECT_TRUE(CaricaTraduzioniQt());  // a second call changes nothing

  QDialogButtonBox pulsanti(QDialogButtonBox::Save | QDialogButtonBox::Cancel |
                            QDialogButtonBox::Open);
  EXPECT_EQ(SenzaAcceleratore(pulsanti.button(QDialogButtonBox::Save)->text()),
            QStringLiteral("Salva"));
  EXPECT_EQ(SenzaAcceleratore(pulsanti.button(QDialogButtonBox::Cancel)->text()),
            QStringLiteral("Annulla"));
  EXPECT_EQ(SenzaAcceleratore(pulsanti.button(QDialogButtonBox::Open)->text()),
            QStringLiteral("Apri"));

  // The dialog of a file to save, as the PDF output shows it.
  QFileDialog dialogo(nullptr, QStringLiteral("Salva il PDF"));
  dialogo.setOption(QFileDialog::DontUseNativeDialog);
  dialogo.setAcceptMode(QFileDialog::AcceptSave);
  auto* cercaIn = dialogo.findChild<QLabel*>(QStringLiteral("lookInLabel"));
  ASSERT_NE(cercaIn, nullptr);
  EXPECT_EQ(SenzaAcceleratore(cercaIn->text()), QStringLiteral("Cerca in:"));
  auto* box = dialogo.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  ASSERT_NE(box, nullptr);
  QStringList testi;
  for (QAbstractButton* b : box->buttons()) testi << SenzaAcceleratore(b->text());
  EXPECT_TRUE(testi.contains(QStringLiteral("Salva"))) << testi.join(u',').toStdString();
  EXPECT_TRUE(testi.contains(QStringLiteral("Annulla"))) << testi.join(u',').toStdString();

  RimuoviTraduzioniQt();
  QDialogButtonBox inglese(QDialogButtonBox::Save);
  EXPECT_EQ(SenzaAcceleratore(inglese.button(QDialogButtonBox::Save)->text()),
            QStringLiteral("Save"));
}

}  // namespace
}  // namespace qo::platform
