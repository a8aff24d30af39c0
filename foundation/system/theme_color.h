// The Today screen theme's colour.
#pragma once

#include <windows.h>

// The theme's colour number 4: the value "4" of HKEY_LOCAL_MACHINE "Software\Microsoft\Color",
// else the fifth entry of its "SHColor" table (0 when the table is shorter), else white.
COLORREF GetTodayThemeColor();
