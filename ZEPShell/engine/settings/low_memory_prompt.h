// The low-memory question itself: a Yes/No message box owned by the shell's desktop window.
#pragma once

inline constexpr const char16_t* kLowMemoryText =
    u"It appears that your device has 64MB or less program memory.  Would you like to run Morvix "
    u"Desktop in low-mem mode?";
inline constexpr const char16_t* kLowMemoryCaption = u"Low Memory";

// True when the user answers Yes.
bool ShowLowMemoryPrompt();
