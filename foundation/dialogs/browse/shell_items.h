// What the pickers ask the shell about files.
#pragma once

#include <string>

#include <windows.h>

// The shell's display name of the path; its file name when the shell has none.
std::u16string ShellDisplayName(const std::u16string& path);
