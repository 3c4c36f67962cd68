// Samples what a running program holds, for the soak measurement.
//   process_probe.exe IMAGE PERIOD_MS COUNT
// Every PERIOD_MS, COUNT times, prints one line for each process whose image name is IMAGE
// (case ignored), then flushes:
//   <ms since start> <pid> handles <n> private_kb <n> working_set_kb <n> gdi <n> user <n>
// Handles and memory come from NtQuerySystemInformation, which Wine fills; GDI and USER
// objects from GetGuiResources, which Wine answers with 0. "none" when no such process runs.
#include <windows.h>
#include <winternl.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using QuerySystemInformation = NTSTATUS(WINAPI*)(SYSTEM_INFORMATION_CLASS, PVOID, ULONG, PULONG);

unsigned long GuiObjects(DWORD pid, DWORD which) {
  const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid);
  if (!process) return 0;
  const DWORD n = GetGuiResources(process, which);
  CloseHandle(process);
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: process_probe IMAGE PERIOD_MS COUNT\n");
    return 2;
  }
  const auto query = reinterpret_cast<QuerySystemInformation>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  if (!query) return 3;
  wchar_t image[MAX_PATH] = L"";
  MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, image, MAX_PATH);
  const DWORD period = static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10));
  const long count = std::strtol(argv[3], nullptr, 10);
  const DWORD start = GetTickCount();
  std::vector<unsigned char> buffer(1 << 20);
  for (long sample = 0; sample < count; ++sample) {
    if (sample) Sleep(period);
    ULONG needed = 0;
    NTSTATUS status;
    while ((status = query(SystemProcessInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed)) ==
           static_cast<NTSTATUS>(0xC0000004L))  // STATUS_INFO_LENGTH_MISMATCH
      buffer.resize(buffer.size() * 2);
    if (status < 0) return 4;
    const unsigned long elapsed = GetTickCount() - start;
    bool found = false;
    for (std::size_t offset = 0;;) {
      const auto* p = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(buffer.data() + offset);
      if (p->ImageName.Buffer && lstrcmpiW(p->ImageName.Buffer, image) == 0) {
        const auto pid = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(p->UniqueProcessId));
        std::printf("%lu %lu handles %lu private_kb %lu working_set_kb %lu gdi %lu user %lu\n", elapsed,
                    static_cast<unsigned long>(pid), static_cast<unsigned long>(p->HandleCount),
                    static_cast<unsigned long>(p->VirtualMemoryCounters.PagefileUsage / 1024),
                    static_cast<unsigned long>(p->VirtualMemoryCounters.WorkingSetSize / 1024),
                    GuiObjects(pid, GR_GDIOBJECTS), GuiObjects(pid, GR_USEROBJECTS));
        found = true;
      }
      if (!p->NextEntryOffset) break;
      offset += p->NextEntryOffset;
    }
    if (!found) std::printf("%lu none\n", elapsed);
    std::fflush(stdout);
  }
  return 0;
}
