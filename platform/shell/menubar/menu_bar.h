// The menu bar window ("menu_worker"): a band across the bottom of the screen, above its owner,
// with two soft-key buttons. Each button carries a command, its text and state, and maybe a popup
// that opens upward from the bar.
#pragma once

#include <string>
#include <vector>

#include "ce/shell_menubar.h"

namespace ce::shell {

inline constexpr char16_t kMenuBarClass[] = u"menu_worker";
inline constexpr int kMenuBarHeightAt96 = 26;

struct SoftKey {
  int command = 0;
  std::u16string text;
  BYTE state = TBSTATE_ENABLED;
  HMENU popup = nullptr;  // owned by the bar's menu
};

// The bar's height on this device's screen.
int MenuBarHeight();

// Makes the bar for owner at the bottom of the screen, shown unless hidden. menu (which the bar
// then owns) gives the soft keys; null makes an empty bar.
HWND CreateMenuBarWindow(HWND owner, HMENU menu, bool hidden);

// What SHCreateMenuBar makes of a menu resource, for a menu the caller built (the bar owns it
// from here on, also on failure): the owner's one bar, which SHFindMenuBar finds and the soft keys
// the owner passes on press. Null when it cannot be made.
HWND CreateSoftKeyBar(HWND owner, HMENU menu, bool hidden);

// Presses the soft key at index (0 left, 1 right): its command to the owner, or its popup.
void PressSoftKey(HWND bar, int index);

}  // namespace ce::shell
