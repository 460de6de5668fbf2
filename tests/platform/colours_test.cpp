// Stored colour numbers (0x00BBGGRR, as the Windows programs store them) and Qt colours.

#include "platform/colours.h"

#include <gtest/gtest.h>

namespace qo::platform {
namespace {

// Numbers and channels worked out by hand from the byte order.
TEST(ColoriBgr, IByteVannoInRossoVerdeBlu) {
  const struct {
    const char* nome;
    int numero;
    int rosso, verde, blu;
  } casi[] = {
      {"nero", 0x000000, 0, 0, 0},           {"rosso", 0x0000FF, 255, 0, 0},
      {"verde", 0x008000, 0, 128, 0},        {"blu", 0xFF0000, 0, 0, 255},
      {"misto", 0x123456, 0x56, 0x34, 0x12}, {"bianco", 0xFFFFFF, 255, 255, 255},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const QColor colore = ColoreDaBgr(c.numero);
    EXPECT_EQ(colore.red(), c.rosso);
    EXPECT_EQ(colore.green(), c.verde);
    EXPECT_EQ(colore.blue(), c.blu);
    EXPECT_EQ(BgrDaColore(QColor(c.rosso, c.verde, c.blu)), c.numero);
  }
  // The high byte of a system colour's number is not a channel.
  EXPECT_EQ(ColoreDaBgr(int(0x80123456u)), QColor(0x56, 0x34, 0x12));
}

}  // namespace
}  // namespace qo::platform
