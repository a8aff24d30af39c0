// The shell's dialog initialisation as a dialog test program sees it: the real one unless a test
// sets shellInitFails. The definition stands in for the platform's, so one source file of the test
// program includes this header, and no other.
#pragma once

#include <dlfcn.h>

#include <aygshell.h>

namespace foundation::dialogs::testing {
inline bool shellInitFails = false;
}  // namespace foundation::dialogs::testing

extern "C" BOOL SHInitDialog(PSHINITDLGINFO info) {
  if (foundation::dialogs::testing::shellInitFails) return FALSE;
  using Real = BOOL (*)(PSHINITDLGINFO);
  static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "SHInitDialog"));
  return real(info);
}
