#pragma once
// windows.h for the toolkit's files. Its MessageBox macro would rename Toolkit::MessageBox
// in any file that reads windows.h before the toolkit's interface, so it goes: the Win32
// function is called by its wide name. Include this before the form headers.
#include <windows.h>
#ifdef MessageBox
#undef MessageBox
#endif
