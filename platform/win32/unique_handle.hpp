#pragma once
#include "platform/win32/windows_api.hpp"

#include <utility>

namespace quellix::win32 {

// Owns one handle of the system and lets it go once. Traits names the handle's type, the
// value that means "none" and the call that lets it go:
//   struct Traits { using Handle = ...; static Handle Null(); static void Close(Handle); };
template <typename Traits>
class UniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  UniqueHandle() = default;
  explicit UniqueHandle(Handle h) : h_(h) {}
  UniqueHandle(UniqueHandle&& other) noexcept : h_(other.Release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { Reset(); }

  const Handle& Get() const { return h_; }
  explicit operator bool() const { return !(h_ == Traits::Null()); }
  void Reset(Handle h = Traits::Null()) {
    if (*this) Traits::Close(h_);
    h_ = std::move(h);
  }
  Handle Release() { return std::exchange(h_, Traits::Null()); }

 private:
  Handle h_ = Traits::Null();
};

// The traits of a handle that is a pointer, null when there is none, let go by CloseFn.
template <typename H, auto CloseFn>
struct ClosedBy {
  using Handle = H;
  static Handle Null() { return nullptr; }
  static void Close(Handle h) { CloseFn(h); }
};

// A kernel object: CreateMutex and most creators give NULL on failure.
using UniqueKernelObject = UniqueHandle<ClosedBy<HANDLE, CloseHandle>>;

// An open file: CreateFile gives INVALID_HANDLE_VALUE on failure.
struct FileTraits {
  using Handle = HANDLE;
  static Handle Null() { return INVALID_HANDLE_VALUE; }
  static void Close(Handle h) { CloseHandle(h); }
};
using UniqueFile = UniqueHandle<FileTraits>;

// A window that no object of the program is bound to: a system control or a tooltip.
using UniqueWindow = UniqueHandle<ClosedBy<HWND, DestroyWindow>>;

}  // namespace quellix::win32
