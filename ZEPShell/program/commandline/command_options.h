// The options a second instance hands to the running one, and the text form of a dock command.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <windows.h>

// The WM_COPYDATA codes of the value options.
inline constexpr DWORD kCopyGoToPage = 0;
inline constexpr DWORD kCopyShowDock = 1;
inline constexpr DWORD kCopyHideDock = 2;
inline constexpr DWORD kCopyToggleDock = 3;

// wParam of "ZEP_CommandLine".
inline constexpr WPARAM kCommandNextPage = 1;
inline constexpr WPARAM kCommandPreviousPage = 2;

inline constexpr const char16_t* kRestartOption = u"--restart";

// What a second instance sends: nothing, a copy-data record, or a registered message.
struct ForwardRequest {
  enum class Action { kNone, kCopyData, kPost };
  Action action = Action::kNone;
  DWORD code = 0;        // copy data
  std::u16string value;  // copy data
  const char16_t* messageName = nullptr;  // post
  WPARAM wParam = 0;                      // post
};

// The first option of the table that occurs anywhere in the line (case-sensitive) decides.
ForwardRequest ParseForwardRequest(std::u16string_view commandLine);

// The text after the first "=", without one leading and one trailing double quote.
std::u16string GetOptionValue(std::u16string_view text);

struct DockEffectSpec {
  std::u16string name;
  std::int32_t effect = 0;  // DockEffect 0-6
  std::int32_t steps = 0;   // scaled with dpiX
};

// "name[:speed[:effect]]"; unknown or missing words count as "slow" and "none".
DockEffectSpec ParseDockEffectSpec(std::u16string_view spec, int dpiX);

bool HasRestartOption(std::u16string_view commandLine);
