// The version line of the about box, made from a program file's fixed file version and its
// "SpecialBuild" string: "Version 1.2c Build 45  " (the third part as a letter, a for 1), or
// "Version 3.0 Build 7  " when the third part is 0.
#pragma once

#include <string>

class CVersionReader;

// `special` is the "SpecialBuild" text; a missing one counts as one space.
std::u16string VersionLine(int major, int minor, int third, int build, const char16_t* special);
// The line of the file the reader read.
std::u16string VersionLine(const CVersionReader& version);
