#pragma once
#include <array>

#include "platform/ansi_text.hpp"

namespace quellix::win32 {

// The system's own lower-casing of ANSI text, so that double-byte code pages stay intact.
// Under a single-byte code page the system's answer for each byte is kept in a table made
// at start, since a pass lower-cases every title several times a second.
class Win32AnsiText final : public AnsiText {
 public:
  Win32AnsiText();
  std::string Lower(std::string_view text) const override;
  void LowerInPlace(std::string& text) const override;
  std::string ToUtf8(std::string_view text) const override;
  std::string FromUtf8(std::string_view utf8) const override;

 private:
  bool singleByte_ = false;
  std::array<char, 256> lower_{};
};

}  // namespace quellix::win32
