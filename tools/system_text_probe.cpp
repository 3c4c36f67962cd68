// The system's words for error codes, as Quellix's messages quote them: one line for each
// code given, "5<TAB>Access is denied". Checks the Win32 describer under Wine.
#include <cstdio>
#include <cstdlib>

#include "platform/win32/win32_system_text.hpp"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: system_text_probe CODE...\n");
    return 1;
  }
  const quellix::win32::Win32SystemText system;
  for (int i = 1; i < argc; ++i) {
    const auto code = static_cast<std::uint32_t>(std::strtoul(argv[i], nullptr, 10));
    std::printf("%lu\t%s\n", static_cast<unsigned long>(code), system.ErrorText(code).c_str());
  }
  return 0;
}
