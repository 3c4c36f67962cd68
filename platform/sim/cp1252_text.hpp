#pragma once
#include "platform/ansi_text.hpp"

namespace quellix {

// Lower-casing as Windows does it for the Windows-1252 code page, accented capitals too.
class Cp1252Text final : public AnsiText {
 public:
  std::string Lower(std::string_view text) const override;
  void LowerInPlace(std::string& text) const override;
  std::string ToUtf8(std::string_view text) const override;
  std::string FromUtf8(std::string_view utf8) const override;
};

}  // namespace quellix
