// The program's own folder and the temporary folder, each with a trailing "\" so that callers
// append file names directly.
#pragma once

#include <string>

// The folder of the running program's file.
std::u16string GetAppFolder();
// The platform's temporary folder.
std::u16string GetTempFolder();
// A new, empty file in the temporary folder named with the prefix "~"; empty when none could be
// made.
std::u16string MakeTempFileName();
