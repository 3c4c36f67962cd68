#include "engine/program_cache.hpp"

#include <algorithm>
#include <iterator>

namespace quellix {
namespace {

// File names as the system compares them; the frame's program is plain ASCII.
bool SameAsciiName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

const std::string* ProgramCache::ProgramOf(WindowHandle window) {
  const std::uint32_t processId = desktop_.WindowProcessId(window);
  if (processId == 0) return nullptr;  // gone: nothing to keep
  const KnownWindow* known = Known(window, processId);
  if (!known || !known->process) return nullptr;
  if (known->process->storeAppFrame) return StoreAppProgram(window, *known);
  return &known->process->program;
}

const std::string* ProgramCache::KnownProgramOf(WindowHandle window) {
  const auto it = windows_.find(window);
  if (it == windows_.end() || it->second.askedInRound + 1 < round_) return ProgramOf(window);
  KnownWindow& known = it->second;
  known.askedInRound = round_;
  if (!known.process) return nullptr;
  if (known.process->storeAppFrame) return StoreAppProgram(window, known);
  return &known.process->program;
}

ProgramCache::KnownWindow* ProgramCache::Known(WindowHandle window, std::uint32_t processId) {
  const auto it = windows_.find(window);
  if (it != windows_.end() && it->second.processId == processId) {
    it->second.askedInRound = round_;
    return &it->second;
  }
  // New, or its handle now names a window of another process. A held process's id names
  // it still. A process just read was read by the id: the window still belongs to that id
  // once the process is held, so it belongs to the process read; otherwise it changed hands
  // meanwhile, and is read anew when next asked.
  KnownProcess* process = nullptr;
  if (const auto held = processes_.find(processId); held != processes_.end())
    process = &held->second;
  else if ((process = Read(processId)) && desktop_.WindowProcessId(window) != processId)
    return nullptr;
  KnownWindow& known = it != windows_.end() ? it->second : windows_[window];
  if (known.process) --known.process->windows;
  known = {processId, process, round_};
  if (process) ++process->windows;
  return &known;
}

ProgramCache::KnownProcess* ProgramCache::Read(std::uint32_t processId) {
  std::optional<ProcessProgram> read = desktop_.ReadProcessProgram(processId);
  if (!read) return nullptr;
  KnownProcess& process = processes_[processId];
  process.storeAppFrame = SameAsciiName(read->fileName, kStoreAppFrameProgram);
  process.program = std::move(read->fileName);
  process.hold = std::move(read->hold);
  return &process;
}

const std::string* ProgramCache::StoreAppProgram(WindowHandle frame, const KnownWindow& known) {
  const WindowHandle app = desktop_.ChildWindowOfClass(frame, kStoreAppWindowClass);
  const std::uint32_t appProcessId = app ? desktop_.WindowProcessId(app) : 0;
  if (appProcessId == 0 || appProcessId == known.processId) return &known.process->program;
  const KnownWindow* appWindow = Known(app, appProcessId);
  return appWindow && appWindow->process ? &appWindow->process->program : nullptr;
}

void ProgramCache::ForgetWindowsNotAsked() {
  std::erase_if(windows_, [&](const auto& entry) {
    const KnownWindow& known = entry.second;
    if (known.askedInRound == round_) return false;
    if (known.process) --known.process->windows;
    return true;
  });
  // Letting go of a process frees its id for the system to give again.
  std::erase_if(processes_, [](const auto& entry) { return entry.second.windows == 0; });
  ++round_;
}

const std::string* UncachedPrograms::ProgramOf(WindowHandle window) {
  ProgramCache once(desktop_);  // gone with its hold once the question is answered
  const std::string* program = once.ProgramOf(window);
  if (!program) return nullptr;
  return &given_.emplace_back(*program);
}

void UncachedPrograms::ForgetWindowsNotAsked() { given_.clear(); }

}  // namespace quellix
