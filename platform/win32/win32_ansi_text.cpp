#include "platform/win32/win32_ansi_text.hpp"

#include <windows.h>

#include "platform/win32/text_encoding.hpp"

namespace quellix::win32 {

Win32AnsiText::Win32AnsiText() {
  CPINFO info{};
  singleByte_ = GetCPInfo(CP_ACP, &info) && info.MaxCharSize == 1;
  if (!singleByte_) return;
  for (std::size_t i = 0; i < lower_.size(); ++i) lower_[i] = static_cast<char>(i);
  // Byte 0 would end the text for the system; it stays itself.
  CharLowerBuffA(lower_.data() + 1, static_cast<DWORD>(lower_.size() - 1));
}

std::string Win32AnsiText::Lower(std::string_view text) const {
  std::string out(text);
  LowerInPlace(out);
  return out;
}

void Win32AnsiText::LowerInPlace(std::string& text) const {
  if (singleByte_) {
    for (char& c : text) c = lower_[static_cast<unsigned char>(c)];
  } else if (!text.empty()) {
    CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
  }
}

std::string Win32AnsiText::ToUtf8(std::string_view text) const { return WideToUtf8(AnsiToWide(text)); }

std::string Win32AnsiText::FromUtf8(std::string_view utf8) const { return WideToAnsi(Utf8ToWide(utf8)); }

}  // namespace quellix::win32
