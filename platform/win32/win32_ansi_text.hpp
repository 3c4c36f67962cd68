#pragma once
#include "platform/ansi_text.hpp"

namespace quellix::win32 {

// The system's own lower-casing of ANSI text, so that double-byte code pages stay intact.
class Win32AnsiText final : public AnsiText {
 public:
  std::string Lower(std::string_view text) const override;
};

}  // namespace quellix::win32
