// Stand-ins for parts of the MinGW C++ runtime that a small GUI program does not need.
// They are linked as an object, so the linker takes them before the library's own.
//
// - An uncaught exception ends the program at once. The runtime's handler would print
//   the exception's demangled type name to a console that the program does not have, and
//   its demangler is a third of the executable.
// - The library's own error paths (a length beyond max_size, an index out of range)
//   throw exceptions that carry a reference-counted string of the library's old ABI, which
//   brings a second string implementation along. Here they throw a fault that carries the
//   library's message as it is. The program catches every exception at the edge of each
//   window procedure either way.
#include <bits/functexcept.h>

#include <cstdlib>
#include <exception>
#include <new>

namespace {

class LibraryFault final : public std::exception {
 public:
  explicit LibraryFault(const char* what) : what_(what ? what : "library fault") {}
  const char* what() const noexcept override { return what_; }

 private:
  const char* what_;
};

}  // namespace

namespace __gnu_cxx {
void __verbose_terminate_handler();
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

namespace std {
void __throw_bad_alloc() { throw std::bad_alloc(); }
void __throw_bad_array_new_length() { throw std::bad_array_new_length(); }
void __throw_length_error(const char* what) { throw LibraryFault(what); }
void __throw_logic_error(const char* what) { throw LibraryFault(what); }
void __throw_out_of_range(const char* what) { throw LibraryFault(what); }
void __throw_out_of_range_fmt(const char* what, ...) { throw LibraryFault(what); }
void __throw_invalid_argument(const char* what) { throw LibraryFault(what); }
void __throw_runtime_error(const char* what) { throw LibraryFault(what); }
}  // namespace std
