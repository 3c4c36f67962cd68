#include "platform/win32/common_controls.hpp"

#include "platform/win32/windows_api.hpp"

#include <commctrl.h>

namespace quellix::win32 {
namespace {

class CommonControlsLibrary {
 public:
  CommonControlsLibrary() {
    // The manifest's dependency makes this the version 6 library.
    module_ = LoadLibraryW(L"comctl32.dll");
    if (!module_) return;
    using InitFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    // Through a function type without arguments, the conversion that the language allows.
    const auto init = reinterpret_cast<InitFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(module_, "InitCommonControlsEx")));
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    ready_ = init && init(&controls);
  }
  ~CommonControlsLibrary() {
    if (module_) FreeLibrary(module_);
  }
  CommonControlsLibrary(const CommonControlsLibrary&) = delete;
  CommonControlsLibrary& operator=(const CommonControlsLibrary&) = delete;

  bool Ready() const { return ready_; }

 private:
  HMODULE module_ = nullptr;
  bool ready_ = false;
};

}  // namespace

bool LoadCommonControls() {
  static const CommonControlsLibrary library;
  return library.Ready();
}

}  // namespace quellix::win32
