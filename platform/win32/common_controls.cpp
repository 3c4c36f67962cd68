#include "platform/win32/common_controls.hpp"

#include "platform/win32/windows_api.hpp"

#include <commctrl.h>

#include "platform/win32/unique_handle.hpp"

namespace quellix::win32 {
namespace {

class CommonControlsLibrary {
 public:
  // The manifest's dependency makes this the version 6 library.
  CommonControlsLibrary() : module_(LoadLibraryW(L"comctl32.dll")) {
    if (!module_) return;
    using InitFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    // Through a function type without arguments, the conversion that the language allows.
    const auto init = reinterpret_cast<InitFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(module_.Get(), "InitCommonControlsEx")));
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    ready_ = init && init(&controls);
  }

  bool Ready() const { return ready_; }

 private:
  UniqueHandle<ClosedBy<HMODULE, FreeLibrary>> module_;
  bool ready_ = false;
};

}  // namespace

bool LoadCommonControls() {
  static const CommonControlsLibrary library;
  return library.Ready();
}

}  // namespace quellix::win32
