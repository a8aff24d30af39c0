// Ending the process from inside a paint: the main window's two fatal exits (a nested paint, no
// display) go through here so that tests can watch them instead of ending.
#pragma once

#include <windows.h>

inline constexpr UINT kExitNestedPaint = 100;
inline constexpr UINT kExitNoDisplay = 200;

using ProcessEnd = void (*)(UINT exitCode);

// Ends the process (or calls the replacement, which may return).
void EndProcess(UINT exitCode);
// Null restores ExitProcess.
void ReplaceProcessEnd(ProcessEnd replacement);
