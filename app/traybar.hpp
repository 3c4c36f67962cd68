#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/program_host.hpp"

namespace quellix {

inline constexpr std::size_t kNotifyRecordSize = 88;
using NotifyRecord = std::array<std::uint8_t, kNotifyRecordSize>;

// The shell's notification record in its 88-byte ANSI form: size, window, id 1, flags 7
// (message, icon, tip), callback message 512, icon, and the tip in 64 bytes (the text, one
// NUL, then blanks). Handles are stored in their low 32 bits, as a 32-bit program has them.
NotifyRecord BuildNotifyRecord(std::string_view tip, WindowHandle window, std::uintptr_t icon);

// The mouse messages that the icon's callback carries, by their native numbers.
enum class TrayMouse : int {
  Move = 0x200,
  LeftDown = 0x201,
  LeftUp = 0x202,
  LeftDoubleClick = 0x203,
  RightDown = 0x204,
  RightUp = 0x205,
  RightDoubleClick = 0x206,
};
// The callback message that the record asks for: the icon's messages arrive as mouse moves
// of the panel.
inline constexpr int kTrayCallbackMessage = static_cast<int>(TrayMouse::Move);

// What a message of the notification icon asks for, by the mouse message it carries.
enum class TrayAction { None, PopUpMenu, Pass, ShowPanel };
TrayAction DecodeTrayMessage(int mouseMessage);

// The notification icon: added at start, added again whenever a new taskbar appears,
// removed at exit.
class Traybar {
 public:
  explicit Traybar(ProgramHost& host) : host_(host) {}

  // Fills the record and asks the shell for the icon; what failed when the shell refused it.
  PlatformProblem TrayAdd(std::string_view tip, WindowHandle window, std::uintptr_t icon);
  // Asks again with the same record (a new taskbar holds no icons).
  PlatformProblem TrayReAdd();
  void TrayDelete();
  const NotifyRecord& Record() const { return record_; }

 private:
  ProgramHost& host_;
  NotifyRecord record_{};
  WindowHandle window_;
  std::uintptr_t icon_ = 0;
  bool filled_ = false;
};

}  // namespace quellix
