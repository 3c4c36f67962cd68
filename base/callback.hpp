#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace quellix {

// A handler held by value, called as std::function is. Most handlers capture a pointer or
// two and nothing that needs a destructor: those are kept in place and copied as bytes, so
// each costs one small calling function and no managing one (std::function writes both
// for every lambda, with their unwind records). Any other callable is kept on the heap,
// with a function that copies and destroys it.
template <typename Signature>
class Callback;

template <typename R, typename... Args>
class Callback<R(Args...)> {
  union Storage {
    void* heap;
    unsigned char bytes[2 * sizeof(void*)];  // a pointer's alignment, which operator new gives everywhere
  };
  template <typename F>
  static constexpr bool kInPlace = sizeof(F) <= sizeof(Storage) && alignof(F) <= alignof(Storage) &&
                                   std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>;

 public:
  Callback() = default;
  Callback(std::nullptr_t) {}
  template <typename F, typename D = std::decay_t<F>>
    requires(!std::is_same_v<D, Callback> && std::is_invocable_r_v<R, D&, Args...>)
  Callback(F&& f) {
    if (IsEmpty(f)) return;  // a null function pointer or an empty std::function, as std::function takes them
    if constexpr (kInPlace<D>) {
      ::new (static_cast<void*>(storage_.bytes)) D(std::forward<F>(f));
      call_ = [](Storage& s, Args... args) -> R {
        return std::invoke(*std::launder(reinterpret_cast<D*>(s.bytes)), std::forward<Args>(args)...);
      };
    } else {
      storage_.heap = new D(std::forward<F>(f));
      call_ = [](Storage& s, Args... args) -> R { return std::invoke(*static_cast<D*>(s.heap), std::forward<Args>(args)...); };
      manage_ = [](Storage& to, const Storage* from) {
        if (from) to.heap = new D(*static_cast<const D*>(from->heap));
        else delete static_cast<D*>(to.heap);
      };
    }
  }
  Callback(const Callback& other) : call_(other.call_), manage_(other.manage_) {
    if (manage_) manage_(storage_, &other.storage_);
    else storage_ = other.storage_;
  }
  Callback(Callback&& other) noexcept : storage_(other.storage_), call_(other.call_), manage_(other.manage_) {
    other.call_ = nullptr;
    other.manage_ = nullptr;
  }
  Callback& operator=(const Callback& other) {
    if (this != &other) Callback(other).swap(*this);
    return *this;
  }
  Callback& operator=(Callback&& other) noexcept {
    Callback(std::move(other)).swap(*this);
    return *this;
  }
  Callback& operator=(std::nullptr_t) {
    Callback().swap(*this);
    return *this;
  }
  template <typename F, typename D = std::decay_t<F>>
    requires(!std::is_same_v<D, Callback> && std::is_invocable_r_v<R, D&, Args...>)
  Callback& operator=(F&& f) {
    Callback(std::forward<F>(f)).swap(*this);
    return *this;
  }
  ~Callback() {
    if (manage_) manage_(storage_, nullptr);
  }

  void swap(Callback& other) noexcept {
    std::swap(storage_, other.storage_);
    std::swap(call_, other.call_);
    std::swap(manage_, other.manage_);
  }
  explicit operator bool() const { return call_ != nullptr; }
  friend bool operator==(const Callback& c, std::nullptr_t) { return !c; }

  R operator()(Args... args) const {
    if (!call_) throw std::bad_function_call();
    return call_(storage_, std::forward<Args>(args)...);
  }

 private:
  template <typename D>
  static bool IsEmpty(const D& f) {
    if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || requires { typename D::result_type; })
      return f == nullptr;
    else
      return false;
  }

  mutable Storage storage_{};
  R (*call_)(Storage&, Args...) = nullptr;
  void (*manage_)(Storage& to, const Storage* from) = nullptr;
};

// A callable lent for the length of one call, as a visitor is: a pointer to it and one
// function that calls it, with nothing to copy or destroy.
template <typename Signature>
class FunctionRef;

template <typename R, typename... Args>
class FunctionRef<R(Args...)> {
 public:
  template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> && std::is_invocable_r_v<R, F&, Args...>)
  FunctionRef(F&& f) noexcept  // NOLINT: taken as std::function would be
      : callable_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* c, Args... args) -> R {
          return std::invoke(*static_cast<std::remove_reference_t<F>*>(c), std::forward<Args>(args)...);
        }) {}

  R operator()(Args... args) const { return call_(callable_, std::forward<Args>(args)...); }

 private:
  void* callable_;
  R (*call_)(void*, Args...);
};

}  // namespace quellix
