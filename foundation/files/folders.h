// The program's own folder and the temporary folder, each with a trailing "\" so that callers
// append file names directly.
#pragma once

#include <string>

#include <windows.h>

// The folder of the running program's file.
std::u16string GetAppFolder();
// The shell's start-up folder; "\windows\startup\" when the shell cannot say.
std::u16string GetStartupFolder();
// The shell's special folder of that CSIDL id; empty when the shell cannot say. Nothing is created.
std::u16string GetSpecialFolder(HWND owner, int folder);
// The platform's temporary folder.
std::u16string GetTempFolder();
// A new, empty file in the temporary folder named with the prefix "~"; empty when none could be
// made.
std::u16string MakeTempFileName();
