// cectl's exit codes. `cectl run --wait` exits with the program's own code instead.
#pragma once

namespace cectl {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;     // the command could not be done (a registry error, ...)
inline constexpr int kExitUsage = 2;      // wrong arguments
inline constexpr int kExitNoDevice = 3;   // no running device (no gwes answers)
inline constexpr int kExitNoWindow = 4;   // no such window, registry key, value or PIM item
inline constexpr int kExitTimeout = 5;    // a wait ran out

}  // namespace cectl
