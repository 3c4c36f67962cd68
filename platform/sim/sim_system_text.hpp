#pragma once
#include "platform/system_text.hpp"

namespace quellix {

// The system's words for the codes that the headless services give, as an English Windows
// formats them; nothing for any other code.
class SimSystemText final : public SystemText {
 public:
  std::string ErrorText(std::uint32_t code) const override;
};

}  // namespace quellix
