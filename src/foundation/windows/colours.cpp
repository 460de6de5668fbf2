/*
 * Works on colours packed into one integer with red in the lowest byte. Shading first resolves
 * system colours to plain ones, then splits, scales and repacks the channels. The balance colour
 * depends only on the sign of the parsed text, and the gradient routine looks up the main window
 * by object name and repaints one child through its palette.
 */
#include "foundation/windows/colours.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/message_windows_look.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPalette>
#include <QWidget>
#include <cmath>
#include <cstdint>

namespace qo {

namespace {

// The usual system colours of Windows, by index, for colour values stored as system
// colours (negative values: 0x80000000 + index).
const uint32_t kColoriSistema[31] = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xD77800, 0xF0F0F0};

// A colour value as red + green * 256 + blue * 65536, system colours resolved.
int64_t ColoreInRgb(int colore) {
  if (colore >= 0) return colore;
  // Only the low byte selects the entry: 0x80000005 gives index 5, white. An index past the table
  // gives black.
  const int indice = colore & 0xFF;
  return indice < 31 ? kColoriSistema[indice] : 0;
}

}  // namespace

int ColoreRGB(int rosso, int verde, int blu) {
  return rosso + verde * 256 + blu * 65536;
}

// Scales the three channels by one factor so that their mean moves by variazione, which keeps
// their proportions until a channel hits a limit. For 200, 100, 0 and +50 the mean is 100, the
// target 150 and the factor 1.5, giving 255 (cut from 300), 150, 0.
int CambiaLuminosita(int colore, int variazione) {
  int64_t rgb = ColoreInRgb(colore);
  if (rgb < 0) rgb = -rgb;
  int canali[3] = {static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                   static_cast<int>((rgb >> 16) & 0xFF)};
  const int media = (canali[0] + canali[1] + canali[2]) / 3;
  // Added in 64 bits so that an extreme variazione cannot overflow before the limit to 0..255.
  const int64_t obiettivo = static_cast<int64_t>(media) + variazione;
  const int bersaglio = obiettivo < 0 ? 0 : (obiettivo > 255 ? 255 : static_cast<int>(obiettivo));
  // Black has mean 0, and its zero channels stay 0 under any finite factor, so it is not
  // lightened.
  const double fattore = DividiReale(bersaglio, media);
  int risultato = 0;
  int scala = 1;
  for (int& canale : canali) {
    // Halves go to the even neighbour.
    const int valore = static_cast<int>(std::nearbyint(canale * fattore));
    risultato += LimitaValore(valore, 0, 255) * scala;
    scala *= 256;
  }
  return risultato;
}

int ColoreSaldo(const QString& saldo) {
  if (TestoVuoto(saldo)) return 0;
  // A balance of exactly zero counts as not negative and is green.
  return ConvertiReale(saldo, 10) < 0 ? 255 : 32768;
}

void ColoriFinestreRete() {
  // The header gradient of the main window, when the main window has one.
  for (QWidget* finestra : QApplication::topLevelWidgets()) {
    if (finestra->objectName() != QLatin1String("Form1")) continue;
    QWidget* sfumatura = finestra->findChild<QWidget*>(QStringLiteral("JvGradient1"));
    if (!sfumatura) return;
    QLinearGradient gradiente(0, 0, 0, 1);
    // In object mode the coordinates 0 to 1 span the widget itself, so the vertical gradient
    // follows its size.
    gradiente.setCoordinateMode(QGradient::ObjectMode);
    gradiente.setColorAt(0, ColoreDaNumero(ColoreGradChiaro));
    gradiente.setColorAt(1, ColoreDaNumero(ColoreGradScuro));
    QPalette p = sfumatura->palette();
    p.setBrush(QPalette::Window, QBrush(gradiente));
    sfumatura->setPalette(p);
    // Without this flag a plain child widget does not paint the Window brush of its palette.
    sfumatura->setAutoFillBackground(true);
    return;
  }
}

}  // namespace qo
