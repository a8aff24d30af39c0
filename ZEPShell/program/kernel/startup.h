// The program's start and stop around the kernel: a second instance forwards its command line and
// ends; the first brings its services up in order, runs the kernel and takes them down again.
#pragma once

#include <string_view>

#include <windows.h>

// The whole program: returns the exit code, 0 in every case.
int RunZepShell(HINSTANCE instance, std::u16string_view commandLine);

// Reads the screen's density and the work area's top once; later calls change nothing.
void InitScreenMetrics();

void CloseStartEvent();
