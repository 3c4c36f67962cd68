// What the Win32 desktop reads for each window's program, through the program cache, for
// tests/e2e/program_cache_test.sh and its measurement.
//   program_probe.exe PASSES PREFIX
// Runs PASSES passes 200 ms apart. Each reads every top-level window's title, then asks the
// cache for every window's program and forgets the windows not asked, and prints
//   asked <pass> <windows> <microseconds>     the asking alone, the titles read before
//   program <pass> <title>\t<program>         for each window whose title begins with PREFIX
//                                             ("-" when its program cannot be read)
// then "done".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/program_cache.hpp"
#include "platform/win32/win32_desktop.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: program_probe PASSES PREFIX\n");
    return 1;
  }
  const int passes = std::atoi(argv[1]);
  const std::string prefix = argv[2];
  quellix::win32::Win32Desktop desktop;
  quellix::ProgramCache cache(desktop);
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  for (int pass = 1; pass <= passes; ++pass) {
    if (pass > 1) Sleep(200);
    std::vector<std::pair<quellix::WindowHandle, std::string>> windows;
    desktop.EnumerateTopLevelWindows([&](quellix::WindowHandle w) { windows.emplace_back(w, desktop.WindowText(w)); });
    std::vector<const std::string*> programs(windows.size());
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    for (std::size_t i = 0; i < windows.size(); ++i) programs[i] = cache.ProgramOf(windows[i].first);
    QueryPerformanceCounter(&end);
    std::printf("asked %d %u %lld\n", pass, static_cast<unsigned>(windows.size()),
                (end.QuadPart - start.QuadPart) * 1000000 / frequency.QuadPart);
    for (std::size_t i = 0; i < windows.size(); ++i)
      if (windows[i].second.compare(0, prefix.size(), prefix) == 0)
        std::printf("program %d %s\t%s\n", pass, windows[i].second.c_str(), programs[i] ? programs[i]->c_str() : "-");
    cache.ForgetWindowsNotAsked();
    std::fflush(stdout);
  }
  std::printf("done\n");
  std::fflush(stdout);
  return 0;
}
