// The entry of a device program. Each program's main() hands its WinMain to CeRunWinMain, which
// gives it the instance and the command line as the device does (the text after the program's
// name, as one string), enters the process in the device's process table, and leaves it when
// WinMain returns with the exit code.
#pragma once

#include "ce/types.h"

using CeWinMainProc = int (*)(HINSTANCE instance, HINSTANCE previous, LPWSTR command_line, int show);

extern "C" int CeRunWinMain(int argc, char** argv, CeWinMainProc win_main);
