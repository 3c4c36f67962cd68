#pragma once
#include "platform/system_text.hpp"

namespace quellix::win32 {

// The system's message table, in the user's language.
class Win32SystemText final : public SystemText {
 public:
  std::string ErrorText(std::uint32_t code) const override;
};

}  // namespace quellix::win32
