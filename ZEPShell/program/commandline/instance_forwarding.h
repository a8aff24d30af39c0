// A second start of the program hands its command line to the running instance.
#pragma once

#include <string_view>

#include <windows.h>

inline constexpr const char16_t* kMainWindowClass = u"MorvixDesktopWindow";

// True when a running instance was found and one of the options was passed to it; false when
// none runs or no option occurs (the running one has then been brought to the front all the same).
bool ForwardCommandLine(std::u16string_view commandLine);
