/*
 * Checks the byte layout of the tray icon's record: little-endian 32-bit fields up to offset 24,
 * then 64 bytes of tip text.
 */
#include "app/traybar.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quellix {
namespace {

TEST(NotifyRecord, Is88BytesLaidOutForTheShell) {
  const auto r = BuildNotifyRecord("Quellix! -Click to kill!-", WindowHandle{0x00010203}, 0x0a0b0c0d);
  const std::uint8_t head[24] = {88, 0, 0, 0, 0x03, 0x02, 0x01, 0, 1, 0, 0, 0,
                                 7,  0, 0, 0, 0x00, 0x02, 0,    0, 0x0d, 0x0c, 0x0b, 0x0a};
  EXPECT_TRUE(std::equal(std::begin(head), std::end(head), r.begin()));
  const std::string tip = "Quellix! -Click to kill!-";
  EXPECT_EQ(std::string(r.begin() + 24, r.begin() + 24 + static_cast<long>(tip.size())), tip);
  EXPECT_EQ(r[24 + tip.size()], 0);
  // One zero ends the tip and spaces fill the rest. A tip that is too long is cut to 63
  // characters, so the zero still fits at byte 87.
  for (std::size_t i = 24 + tip.size() + 1; i < 88; ++i) EXPECT_EQ(r[i], ' ') << i;
  const auto longTip = BuildNotifyRecord(std::string(100, 'x'), {}, 0);
  EXPECT_EQ(longTip[24 + 63], 0);
  EXPECT_EQ(longTip[24 + 62], 'x');
}

}  // namespace
}  // namespace quellix
