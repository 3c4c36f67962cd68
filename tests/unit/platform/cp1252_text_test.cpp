/*
 * Sends the 255 non-zero bytes through Cp1252Text to UTF-8 and back, then checks which UTF-8
 * inputs lose characters on the way to bytes.
 */
#include "platform/sim/cp1252_text.hpp"

#include <gtest/gtest.h>

namespace quellix {
namespace {

TEST(Cp1252Text, EveryByteComesBackFromItsUtf8AndOtherCharactersBecomeAQuestionMark) {
  const Cp1252Text ansi;
  std::string all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(ansi.FromUtf8(ansi.ToUtf8(all)), all);
  // Broken input costs one mark per stray byte, so E0 80 gives two, while a whole four-byte emoji
  // gives one.
  struct Case {
    const char* utf8;
    const char* ansi;
  } cases[] = {
      {"già chiusa", "gi\xE0 chiusa"},   {"€ 5", "\x80 5"},   {"日本", "??"},  // not in the code page
      {"a\xC3", "a?"},                    {"\xE0\x80z", "??z"},                // broken sequences
      {"😀!", "?!"},
  };
  for (const auto& c : cases) EXPECT_EQ(ansi.FromUtf8(c.utf8), c.ansi) << c.utf8;
}

}  // namespace
}  // namespace quellix
