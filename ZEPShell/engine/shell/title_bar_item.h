// Where the shell's task bar draws one of its title-bar icons, asked of the shell library by its
// ordinal 172.
#pragma once

#include <windows.h>

inline constexpr int kVolumeIconItem = 2;
inline constexpr int kNotificationIconItem = 4;

// False when the library, its export or the item is missing.
bool GetTitleBarItemRect(int item, RECT& out);
