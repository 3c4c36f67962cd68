#pragma once
#include <cstdint>
#include <functional>

namespace quellix {

// A window as the platform names it. Portable code only compares and stores it;
// what the value means belongs to the backend that handed it out.
struct WindowHandle {
  std::uintptr_t value = 0;

  friend bool operator==(WindowHandle, WindowHandle) = default;
  explicit operator bool() const { return value != 0; }
};

// A point or size in screen pixels.
struct PixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(PixelPoint, PixelPoint) = default;
};

}  // namespace quellix

template <>
struct std::hash<quellix::WindowHandle> {
  std::size_t operator()(quellix::WindowHandle h) const noexcept { return std::hash<std::uintptr_t>{}(h.value); }
};
