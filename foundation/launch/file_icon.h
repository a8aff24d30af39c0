// The icon of a program, document or control-panel applet, found without running anything.
#pragma once

#include <string_view>

#include <windows.h>

// A file's shell icon; for an applet target ("\windows\cplmain.cpl,2", the index after the last
// ",", 0 without one) the icon the applet reports. The caller destroys the icon; null when there
// is none.
HICON GetFileIcon(std::u16string_view target, bool small);
// The icon the shell gives the path as a plain file, without asking an applet library.
HICON GetShellIcon(std::u16string_view path, bool small);
