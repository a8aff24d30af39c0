// Reading the argument texts of the script commands. Numbers are read with ParseDecimal
// (foundation/text/decimal_text.h), as the runtime's integer conversion reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <windows.h>

// The page transition an animation number of "Page:" and "PageBack:" stands for; numbers outside
// 0..8 take slide left, as "Page:" without a number does.
std::int32_t TransitionOfAnimationNumber(std::int32_t number);

struct PageSwitch {
  std::u16string name;
  std::int32_t transition = 0;
};

// "name[,animation number]".
PageSwitch ParsePageArgument(std::u16string_view argument);

// The page after (`forward`) or before the current one in a "|"-separated list, wrapping; the
// current page itself when the list does not name it.
std::u16string NeighbourInPageList(std::u16string_view list, const std::u16string& current, bool forward);

struct DockSwitch {
  std::u16string name;
  std::int32_t effect = 0;
  std::int32_t speed = 0;
};

// "dock[,effect digit[,speed]]"; the speed defaults to 2 scaled by `dpiX`.
DockSwitch ParseDockArgument(std::u16string_view argument, int dpiX);

struct GridImageNames {
  std::u16string grid;
  std::u16string image;
};

// "grid[,image]", split at the first comma; without one, both names are the whole argument.
GridImageNames ParseGridImageArgument(std::u16string_view argument);

// The sound file: a leading "[Path2]\" (exact case) stands for the theme folder.
std::u16string ExpandSoundPath(std::u16string_view argument, const std::u16string& themeFolder);

// "Delay:" holds the desktop, so its wait is kept between 0 and 10 seconds.
inline constexpr DWORD kMaxScriptDelayMs = 10000;
DWORD DelayMilliseconds(std::u16string_view argument);
