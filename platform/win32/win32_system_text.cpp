#include "platform/win32/win32_system_text.hpp"

#include <windows.h>

#include <memory>

#include "platform/win32/text_encoding.hpp"

namespace quellix::win32 {
namespace {

struct LocalMemory {
  void operator()(wchar_t* text) const { LocalFree(text); }
};

}  // namespace

std::string Win32SystemText::ErrorText(std::uint32_t code) const {
  wchar_t* text = nullptr;
  // Language 0 takes the thread's, then the user's, then the system's language, then
  // English: the first of them that the system's messages are installed in. Inserts stay
  // as they are, since no arguments come with a code.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  const std::unique_ptr<wchar_t, LocalMemory> owned(text);
  if (length == 0 || !text) return {};
  return OneLineSystemText(WideToUtf8(std::wstring_view(text, length)));
}

}  // namespace quellix::win32
