// The settings window of the web-shop export: the schedule kept in the last-used values and
// the reset of the modified-elements control.

#include "exchange/web_shop_settings_window.h"
#include "exchange/web_shop/web_shop_fixture.h"
#include "platform/file_io.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QFile>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace qo::test {
namespace {

class WebShopSettings : public WebShopTest {};

TEST_F(WebShopSettings, ChannelSettingsGoToTheLastUsedValuesAndResetDropsTheControl) {
  // The control file has to exist before the window opens, otherwise the last check of the test
  // would pass with nothing to delete. ASSERT therefore stops the test if the file cannot be
  // written.
  ASSERT_TRUE(platform::SalvaFileIntero(PercorsoControlloModificati(1, 2), QByteArray(32, '\0')));
  TFormE_Comm f;
  EXPECT_TRUE(DifettiAdattamento(f).isEmpty()) << DifettiAdattamento(f).join('\n').toStdString();
  // The suffix _2 in the control names is the second channel, which sits at index 1 of the
  // zero-based Ecom arrays checked after the save.
  Controllo<QCheckBox>(f, QStringLiteral("CheckBox_Auto_2"))->setChecked(true);
  Controllo<QCheckBox>(f, QStringLiteral("Clienti_2"))->setChecked(true);
  Controllo<QCheckBox>(f, QStringLiteral("CheckBox_Intervalli_2"))->setChecked(true);
  Controllo<QTimeEdit>(f, QStringLiteral("TimeEdit_Intervallo3_2"))->setTime(QTime(0, 45));
  Controllo<QCheckBox>(f, QStringLiteral("CheckBox_Ricarica"))->setChecked(true);
  Clicca(f, QStringLiteral("Button_Salva"));
  EXPECT_TRUE(EcomAutomaticoOk[1]);
  EXPECT_TRUE(EcomClientiOk[1]);
  // The first channel was not touched, so its flag must stay off: a save that wrote to the wrong
  // index would show here.
  EXPECT_FALSE(EcomAutomaticoOk[0]);
  EXPECT_TRUE(EcomIntervalliOk[1]);
  // Time 3 of channel 1 is entry 5: the interval.
  EXPECT_EQ(EcomOre[5], 0);
  EXPECT_EQ(EcomMinuti[5], 45);
  EXPECT_TRUE(EcomAperturaOk);
  // The save must reach the disk, not just the globals checked above.
  EXPECT_TRUE(QFile::exists(DirSys + QLatin1Char('/') + FileUltima));
  EXPECT_TRUE(porta().messaggi.empty());

  Clicca(f, QStringLiteral("Button_Reset"));
  EXPECT_FALSE(QFile::exists(PercorsoControlloModificati(1, 2)));
}

}  // namespace
}  // namespace qo::test
