#pragma once
#include "platform/win32/windows_api.hpp"

#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/toolkit.hpp"
#include "platform/win32/font_cache.hpp"
#include "platform/win32/picture_cache.hpp"
#include "platform/win32/pixel_geometry.hpp"
#include "platform/win32/registry_settings.hpp"
#include "platform/win32/timer_window.hpp"
#include "platform/win32/unique_handle.hpp"

namespace quellix::win32 {

class Win32Form;

// The toolkit over user32, gdi32, comctl32, shell32 and advapi32. One per program, made
// before its first form and ended after its last.
class Win32Toolkit final : public Toolkit {
 public:
  Win32Toolkit();
  ~Win32Toolkit() override;
  Win32Toolkit(const Win32Toolkit&) = delete;
  Win32Toolkit& operator=(const Win32Toolkit&) = delete;

  // Toolkit
  std::unique_ptr<NativeForm> CreateNativeForm(Form& form, Form* owner) override;
  TwipSize MeasureText(const Font& font, std::string_view utf8) override;
  int TwipsPerPixelX() const override { return scale_.x; }
  int TwipsPerPixelY() const override { return scale_.y; }
  void ScheduleTimer(Timer& timer, int intervalMs) override;
  void CancelTimer(Timer& timer) override;
  int PopUpMenu(Form& owner, const Menu& menu) override;
  std::string InputBox(Form* owner, const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  void MessageBox(Form* owner, const std::string& text) override;
  SettingsStore& Settings() override { return settings_; }
  bool PreviousInstance() override;
  void ReleaseInstanceClaim() override;
  std::string ProgramFolder() override;
  std::string ProgramFilePath(std::string_view name) override;
  Version ProgramVersion() override;
  void SetApplicationPointer(Pointer pointer) override;
  void DoEvents() override;
  char DecimalSeparator() override;
  int RunMessageLoop() override;
  void EndProgram() override;
  std::uintptr_t ProgramIconHandle() override;
  bool ShellNotifyIcon(NotifyIconMessage message, std::span<const std::uint8_t, 88> record, WindowHandle window,
                       std::uintptr_t icon) override;
  void SetTaskbarCreatedHandler(std::function<void()> handler) override { taskbarCreated_ = std::move(handler); }
  void SetEndSessionHandler(std::function<void()> handler) override { endSession_ = std::move(handler); }

  // What the native forms share.
  HINSTANCE Instance() const { return instance_; }
  const TwipScale& Scale() const { return scale_; }
  FontCache& Fonts() { return fonts_; }
  PictureCache& Pictures() { return pictures_; }
  HICON BigIcon() const { return bigIcon_; }
  HICON SmallIcon() const { return smallIcon_; }
  HCURSOR CursorFor(Pointer pointer) const;
  Pointer ApplicationPointer() const { return applicationPointer_; }
  int NextDefaultPlace() { return defaultPlaces_++; }

  void FormCreated(Win32Form& form);
  void FormDestroyed(Win32Form& form);
  // A message that the shell broadcasts to every top-level window: the first form
  // without an owner answers it for the program, so that a handler runs once.
  bool IsBroadcastMessage(UINT msg) const { return msg != 0 && msg == taskbarCreatedMessage_; }
  bool AnswersBroadcasts(const Win32Form& form) const;
  void TaskbarCreated();
  void SessionEnding();

  // Runs the program's events until done is set (a modal loop) or WM_QUIT arrives, which
  // a modal loop puts back for the loops outside it. The quit code, or 0.
  int RunLoop(const bool* done);

 private:
  // Key preview: a key that goes up in a form, or in any window inside it, goes to the
  // form first. Then the message goes its usual way.
  void Dispatch(MSG& msg);
  Win32Form* FormOf(HWND hwnd) const;

  HINSTANCE instance_;
  TwipScale scale_;
  FontCache fonts_;
  PictureCache pictures_;
  RegistrySettings settings_;
  std::unique_ptr<TimerWindow> timers_;
  std::vector<Win32Form*> forms_;
  HICON bigIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
  HCURSOR arrow_ = nullptr, sizeAll_ = nullptr, hand_ = nullptr;
  Pointer applicationPointer_ = Pointer::Default;
  UINT taskbarCreatedMessage_ = 0;
  std::function<void()> taskbarCreated_, endSession_;
  bool sessionEnded_ = false;
  bool mainLoopRunning_ = false;
  bool ended_ = false;
  int defaultPlaces_ = 0;
  bool instanceChecked_ = false;
  bool previousInstance_ = false;
  UniqueKernelObject instanceMutex_;
};

}  // namespace quellix::win32
