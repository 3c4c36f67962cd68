// An uncaught exception ends the program at once. The runtime's own handler would print the
// exception's demangled type name to a console that a GUI program does not have, and the
// demangler that it pulls in is a third of the executable.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler();
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
