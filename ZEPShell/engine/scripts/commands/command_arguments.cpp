/*
 * Turns script command arguments into names and numbers without keeping state. Most parsers split
 * at the first comma, so a name cannot contain one, and a missing part takes a default.
 */
#include "engine/scripts/commands/command_arguments.h"

#include <algorithm>
#include <array>
#include <vector>

#include "foundation/text/decimal_text.h"

namespace {

inline constexpr std::int32_t kSlideLeft = 1;
// Indexed by the animation number: 0 gives 1, 3 gives 5.
inline constexpr std::array<std::int32_t, 9> kTransitionOfNumber = {1, 2, 0, 5, 6, 4, 3, 7, 8};
inline constexpr std::size_t kMaxDockRest = 100;
inline constexpr int kDefaultDockSpeed96 = 2;

}  // namespace

std::int32_t TransitionOfAnimationNumber(std::int32_t number) {
  if (number < 0 || number >= static_cast<std::int32_t>(kTransitionOfNumber.size())) return kSlideLeft;
  return kTransitionOfNumber[static_cast<std::size_t>(number)];
}

PageSwitch ParsePageArgument(std::u16string_view argument) {
  const std::size_t comma = argument.find(u',');
  if (comma == std::u16string_view::npos) return {std::u16string(argument), kSlideLeft};
  return {std::u16string(argument.substr(0, comma)), TransitionOfAnimationNumber(ParseDecimal(argument.substr(comma + 1)))};
}

// Empty entries are skipped, so "a||b" holds two pages. Names are compared in any case, and the
// first match counts when a page is listed twice.
std::u16string NeighbourInPageList(std::u16string_view list, const std::u16string& current, bool forward) {
  std::vector<std::u16string_view> names;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t bar = std::min(list.find(u'|', start), list.size());
    if (bar > start) names.push_back(list.substr(start, bar - start));
    start = bar + 1;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (_wcsicmp(std::u16string(names[i]).c_str(), current.c_str()) != 0) continue;
    // The size is added before subtracting because the index is unsigned: back from the first of
    // three is (0 + 3 - 1) % 3 = 2.
    const std::size_t target = forward ? (i + 1) % names.size() : (i + names.size() - 1) % names.size();
    return std::u16string(names[target]);
  }
  return current;
}

DockSwitch ParseDockArgument(std::u16string_view argument, int dpiX) {
  DockSwitch result;
  // Adding 48, half of 96, rounds to the nearest: 96 dpi gives 2, 131 gives 3, 192 gives 4.
  result.speed = (kDefaultDockSpeed96 * dpiX + 48) / 96;
  const std::size_t comma = argument.find(u',');
  if (comma == std::u16string_view::npos) {
    result.name = std::u16string(argument);
    return result;
  }
  result.name = std::u16string(argument.substr(0, comma));
  const std::u16string_view rest = argument.substr(comma + 1, kMaxDockRest);
  // One character is read, so "Main,2,8" gives effect 2 and speed 8. A speed from the argument is
  // not scaled by dpi.
  result.effect = ParseDecimal(rest.substr(0, 1));
  if (const std::size_t second = rest.find(u','); second != std::u16string_view::npos) {
    result.speed = ParseDecimal(rest.substr(second + 1));
  }
  return result;
}

GridImageNames ParseGridImageArgument(std::u16string_view argument) {
  const std::size_t comma = argument.find(u',');
  if (comma == std::u16string_view::npos) return {std::u16string(argument), std::u16string(argument)};
  return {std::u16string(argument.substr(0, comma)), std::u16string(argument.substr(comma + 1))};
}

std::u16string ExpandSoundPath(std::u16string_view argument, const std::u16string& themeFolder) {
  constexpr std::u16string_view kThemePrefix = u"[Path2]\\";
  // substr stops at the end of a shorter argument, which then compares unequal. The prefix's
  // backslash goes too, so themeFolder must end in its own.
  if (argument.substr(0, kThemePrefix.size()) == kThemePrefix) {
    return themeFolder + std::u16string(argument.substr(kThemePrefix.size()));
  }
  return std::u16string(argument);
}

DWORD DelayMilliseconds(std::u16string_view argument) {
  // Clamped while signed, so -5 becomes 0 and not a huge DWORD.
  return static_cast<DWORD>(std::clamp<std::int32_t>(ParseDecimal(argument), 0, kMaxScriptDelayMs));
}
