#include "platform/large_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace qo::platform {
namespace {

constexpr std::size_t MiB = std::size_t(1) << 20;

// Blocks of every size read as zeros, keep what is written in them where it was when they
// are cut, and are counted while they are held, whole pages at a time.
TEST(BlocchiGrandi, ReadAsZerosKeepTheirBytesWhenCutAndAreCountedWhileHeld) {
  for (std::size_t dimensione : {std::size_t(1), std::size_t(5000), 3 * MiB + 17, 9 * MiB}) {
    SCOPED_TRACE(dimensione);
    const std::size_t prima = ByteBlocchiGrandi();
    auto* blocco = static_cast<unsigned char*>(AllocaBloccoGrande(dimensione));
    ASSERT_NE(blocco, nullptr);
    EXPECT_GE(ByteBlocchiGrandi() - prima, dimensione);
    EXPECT_LT(ByteBlocchiGrandi() - prima, dimensione + 4096);
    EXPECT_EQ(blocco[0], 0);
    EXPECT_EQ(blocco[dimensione - 1], 0);
    std::memset(blocco, 0x5A, dimensione);

    StringiBloccoGrande(blocco, 1);  // one page stays
    EXPECT_EQ(blocco[0], 0x5A);
    EXPECT_LE(ByteBlocchiGrandi() - prima, std::size_t(4096 * 4));
    StringiBloccoGrande(blocco, dimensione);  // a block never grows
    EXPECT_LE(ByteBlocchiGrandi() - prima, std::size_t(4096 * 4));

    LiberaBloccoGrande(blocco);
    EXPECT_EQ(ByteBlocchiGrandi(), prima);
  }
}

// The large ones start on a page of 2 MiB, so that the system can give them large pages.
TEST(BlocchiGrandi, LargeBlocksStartOnALargePage) {
  void* blocco = AllocaBloccoGrande(4 * MiB);
  ASSERT_NE(blocco, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocco) % (2 * MiB), 0u);
  LiberaBloccoGrande(blocco);
}

// Room is only reserved: a block far larger than anything written in it costs nothing until
// it is written.
TEST(BlocchiGrandi, RoomReservedIsNotMemoryTaken) {
  auto* blocco = static_cast<unsigned char*>(AllocaBloccoGrande(std::size_t(1) << 30));
  ASSERT_NE(blocco, nullptr);
  blocco[0] = 1;
  StringiBloccoGrande(blocco, 1);
  EXPECT_EQ(blocco[0], 1);
  LiberaBloccoGrande(blocco);
}

// The pages of a block that are in memory, one flag a page.
std::vector<bool> PagineInMemoria(const void* blocco, std::size_t byte) {
  const std::size_t pagina = std::size_t(sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> stato((byte + pagina - 1) / pagina);
  std::vector<bool> presenti;
  if (mincore(const_cast<void*>(blocco), byte, stato.data()) != 0) return presenti;
  for (unsigned char s : stato) presenti.push_back((s & 1) != 0);
  return presenti;
}

// A prepared range has its pages in memory before any write, the pages around it have not,
// and the block still reads as zeros there; a range not on page boundaries takes the whole
// pages it touches. Where the system cannot prepare pages, they are left to their first
// write and nothing else changes.
TEST(BlocchiGrandi, APreparedRangeHasItsPagesBeforeTheFirstWrite) {
  const std::size_t pagina = std::size_t(sysconf(_SC_PAGESIZE));
  auto* blocco = static_cast<unsigned char*>(AllocaBloccoGrande(64 * pagina));
  ASSERT_NE(blocco, nullptr);
  PreparaBloccoGrande(blocco + 8 * pagina + 100, 3 * pagina);  // pages 8 to 11
  PreparaBloccoGrande(blocco, 0);                              // nothing
  PreparaBloccoGrande(nullptr, pagina);                        // ignored
  const std::vector<bool> presenti = PagineInMemoria(blocco, 64 * pagina);
  ASSERT_EQ(presenti.size(), 64u);
#ifdef MADV_POPULATE_WRITE
  for (std::size_t i = 0; i < 64; ++i) EXPECT_EQ(presenti[i], i >= 8 && i <= 11) << i;
#endif
  for (std::size_t i = 8 * pagina; i < 12 * pagina; ++i) ASSERT_EQ(blocco[i], 0) << i;
  StringiBloccoGrande(blocco, 8 * pagina);
  LiberaBloccoGrande(blocco);
}

// A block given back is kept and its room used again by the next reusable block (as it is,
// grown when smaller: its pages are not taken from the system again, and the bytes whose
// pages it kept are told, so that they are not prepared again); a plain block never comes
// from the kept ones and reads as zeros; what is kept stays within its bounds.
TEST(BlocchiGrandi, TheRoomOfABlockGivenBackIsUsedAgain) {
  const std::size_t dimensione = 3 * MiB;
  auto* sporco = static_cast<unsigned char*>(AllocaBloccoGrande(dimensione));
  ASSERT_NE(sporco, nullptr);
  std::memset(sporco, 0x77, dimensione);
  const std::size_t inUso = ByteBlocchiGrandi();
  LiberaBloccoGrande(sporco);
  EXPECT_EQ(ByteBlocchiGrandi(), inUso - dimensione);
  EXPECT_GE(ByteBlocchiTenuti(), dimensione);

  auto* pulito = static_cast<unsigned char*>(AllocaBloccoGrande(dimensione));
  ASSERT_NE(pulito, nullptr);
  EXPECT_EQ(pulito[0], 0);
  EXPECT_EQ(pulito[dimensione - 1], 0);
  LiberaBloccoGrande(pulito);

  // The smallest kept block large enough, the first kept of two alike: the written one.
  std::size_t gia = 1;
  auto* riusato = static_cast<unsigned char*>(AllocaBloccoGrandeRiusabile(dimensione, &gia));
  ASSERT_NE(riusato, nullptr);
  EXPECT_EQ(gia, dimensione);
  EXPECT_EQ(riusato[0], 0x77);
  EXPECT_EQ(riusato[dimensione - 1], 0x77);
  LiberaBloccoGrande(riusato);

  // A block cut keeps its room: used again at any size up to it, it stays where it was, with
  // the bytes written before its cut and zeros past it (the pages past the cut were given
  // back). No kept block of these tests has a room between 5 and 6 MiB.
  auto* largo = static_cast<unsigned char*>(AllocaBloccoGrandeRiusabile(6 * MiB));
  ASSERT_NE(largo, nullptr);
  std::memset(largo, 0x33, 6 * MiB);
  StringiBloccoGrande(largo, 1);
  LiberaBloccoGrande(largo);
  auto* stesso = static_cast<unsigned char*>(AllocaBloccoGrandeRiusabile(5 * MiB, &gia));
  ASSERT_EQ(stesso, largo);
  EXPECT_EQ(gia, std::size_t(sysconf(_SC_PAGESIZE)));  // the page its cut kept
  EXPECT_EQ(stesso[0], 0x33);
  EXPECT_EQ(stesso[5 * MiB - 1], 0);
  const std::size_t primaDiDareStesso = ByteBlocchiGrandi();
  LiberaBloccoGrande(stesso);
  EXPECT_EQ(ByteBlocchiGrandi(), primaDiDareStesso - 5 * MiB);

  // Larger than every kept room: the largest kept block, grown; the rest is new room.
  auto* cresciuto = static_cast<unsigned char*>(AllocaBloccoGrandeRiusabile(64 * MiB));
  ASSERT_NE(cresciuto, nullptr);
  EXPECT_EQ(cresciuto[64 * MiB - 1], 0);
  std::memset(cresciuto, 1, 64 * MiB);
  const std::size_t primaDiDare = ByteBlocchiGrandi();
  LiberaBloccoGrande(cresciuto);
  EXPECT_EQ(ByteBlocchiGrandi(), primaDiDare - 64 * MiB);

  // Room reserved and never written costs nothing: the bounds on what is kept.
  for (int i = 0; i < 6; ++i) LiberaBloccoGrande(AllocaBloccoGrande(100 * MiB));
  EXPECT_LE(ByteBlocchiTenuti(), ByteTenutiMassimi);
}

// A reusable block of a large page or more never comes from a kept block under a large page
// grown: it starts on a large page (and asks for large pages), as a new one does, while the
// small block stays kept for a small request.
TEST(BlocchiGrandi, ALargeReusableBlockIsNeverASmallKeptOneGrown) {
  // The blocks kept by the tests before are taken out of the way first.
  std::vector<void*> altri;
  while (ByteBlocchiTenuti() > 0) altri.push_back(AllocaBloccoGrandeRiusabile(1));
  void* piccolo = AllocaBloccoGrandeRiusabile(5000);
  ASSERT_NE(piccolo, nullptr);
  LiberaBloccoGrande(piccolo);
  const std::size_t tenuti = ByteBlocchiTenuti();
  ASSERT_GT(tenuti, 0u);

  std::size_t gia = 1;
  auto* grande = static_cast<unsigned char*>(AllocaBloccoGrandeRiusabile(8 * MiB, &gia));
  ASSERT_NE(grande, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(grande) % (2 * MiB), 0u);
  EXPECT_EQ(gia, 0u);
  EXPECT_EQ(grande[8 * MiB - 1], 0);
  EXPECT_EQ(ByteBlocchiTenuti(), tenuti);
  LiberaBloccoGrande(grande);

  void* ancora = AllocaBloccoGrandeRiusabile(5000);
  EXPECT_EQ(ancora, piccolo);
  LiberaBloccoGrande(ancora);
  for (void* b : altri) LiberaBloccoGrande(b);
}

// While a hold lives every block given back is kept, past the bounds, and the next reusable
// block of its size is the same room with the same pages; when the hold ends the bounds apply.
TEST(BlocchiGrandi, UnderAHoldABlockOfAnySizeIsKeptForTheNextLoad) {
  const std::size_t grande = ByteTenutiMassimi + 8 * MiB;
  {
    const TrattieniBlocchiGrandi trattieni;
    auto* blocco = static_cast<unsigned char*>(AllocaBloccoGrandeRiusabile(grande));
    ASSERT_NE(blocco, nullptr);
    blocco[0] = 9;
    blocco[grande - 1] = 7;
    LiberaBloccoGrande(blocco);
    EXPECT_GE(ByteBlocchiTenuti(), grande);
    auto* ancora = static_cast<unsigned char*>(AllocaBloccoGrandeRiusabile(grande));
    ASSERT_EQ(ancora, blocco);
    EXPECT_EQ(ancora[0], 9);
    EXPECT_EQ(ancora[grande - 1], 7);
    LiberaBloccoGrande(ancora);
  }
  EXPECT_LE(ByteBlocchiTenuti(), ByteTenutiMassimi);
}

TEST(BlocchiGrandi, NullAndUnknownBlocksAreIgnored) {
  const std::size_t prima = ByteBlocchiGrandi();
  LiberaBloccoGrande(nullptr);
  StringiBloccoGrande(nullptr, 10);
  int altro = 0;
  StringiBloccoGrande(&altro, 1);
  LiberaBloccoGrande(&altro);
  EXPECT_EQ(ByteBlocchiGrandi(), prima);
  EXPECT_EQ(AllocaBloccoGrande(SIZE_MAX), nullptr);
}

}  // namespace
}  // namespace qo::platform
