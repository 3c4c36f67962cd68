#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/program_lookup.hpp"
#include "platform/desktop.hpp"

namespace quellix {

// The frame that the system shows a Store app in belongs to this program; the app's own
// window is the frame's child of kStoreAppWindowClass, of the app's process.
inline constexpr std::string_view kStoreAppFrameProgram = "ApplicationFrameHost.exe";
inline constexpr std::string_view kStoreAppWindowClass = "Windows.UI.Core.CoreWindow";

// Each window's program, read once and kept until the window goes.
//
// A window is known by its handle and its process's id, which the desktop gives cheaply;
// a window whose handle now belongs to another process is read anew. Each process that was
// read is held open while any of its windows is known, so the system gives its id to no
// new process meanwhile: a known id names the process that was read, never a later one.
// A window whose program cannot be read is kept as such (nothing is held for it) and read
// anew when its process id changes.
//
// A Store app's frame is judged by the program of its kStoreAppWindowClass child when that
// child belongs to another process; the child is looked for at each question, since an app
// puts its window into the frame after the frame appears and takes it out while it is
// minimised.
//
// A pass decides by KnownProgramOf, which asks the system nothing for a window seen in the
// walk before, and confirms by ProgramOf before it asks a window to close.
//
// The pass calls ForgetWindowsNotAsked after its walk: once a pass has asked about every
// window it judges, a window known from before and not asked is gone.
class ProgramCache final : public ProgramLookup {
 public:
  explicit ProgramCache(Desktop& desktop) : desktop_(desktop) {}
  ProgramCache(const ProgramCache&) = delete;
  ProgramCache& operator=(const ProgramCache&) = delete;

  const std::string* ProgramOf(WindowHandle window) override;
  // A window asked in the walk before this one, or already in this one, is answered from
  // what is known: a window's process never changes, and a handle of a window that went is
  // forgotten by the sweep of the first walk that no longer finds it.
  const std::string* KnownProgramOf(WindowHandle window) override;
  void ForgetWindowsNotAsked() override;

  std::size_t KnownWindows() const { return windows_.size(); }

 private:
  struct KnownProcess {
    std::string program;
    std::unique_ptr<ProcessHold> hold;
    bool storeAppFrame = false;
    std::size_t windows = 0;  // known windows of it
  };
  struct KnownWindow {
    std::uint32_t processId = 0;
    KnownProcess* process = nullptr;  // null: its program cannot be read
    std::uint64_t askedInRound = 0;
  };

  // The window's entry, read now if it is new or its process changed; null when the window
  // went while it was read.
  KnownWindow* Known(WindowHandle window, std::uint32_t processId);
  // The process read and held; null when its program cannot be read.
  KnownProcess* Read(std::uint32_t processId);
  const std::string* StoreAppProgram(WindowHandle frame, const KnownWindow& known);

  Desktop& desktop_;
  // Nodes: an entry stays where it is while others come and go, so a window points at its
  // process and a text given out stays valid until the next ForgetWindowsNotAsked.
  std::unordered_map<std::uint32_t, KnownProcess> processes_;
  std::unordered_map<WindowHandle, KnownWindow> windows_;
  std::uint64_t round_ = 1;
};

// Each window's program read anew at every question, with the Store app's rule, nothing
// held open and no answer used again: for a caller whose windows' programs only a record
// asks, now and then. The texts given out are kept, as the lookup promises, until the
// windows are forgotten.
class UncachedPrograms final : public ProgramLookup {
 public:
  explicit UncachedPrograms(Desktop& desktop) : desktop_(desktop) {}
  const std::string* ProgramOf(WindowHandle window) override;
  void ForgetWindowsNotAsked() override;

 private:
  Desktop& desktop_;
  std::list<std::string> given_;  // a list: a text stays where it is while others join
};

}  // namespace quellix
