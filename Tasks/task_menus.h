// Tasks' menus: the soft-key bar from the menu resource (102, or 103 while the maker's task bar
// program runs) and the hold menu of an entry.
#pragma once

#include <windows.h>

namespace tasks {

// A popup menu, destroyed when it goes.
class HoldMenu {
 public:
  // "&Close", "Close All But &This" and, unless the task bar program runs, a separator and
  // "&Hide From This List".
  explicit HoldMenu(bool barRunning);
  ~HoldMenu();
  HoldMenu(const HoldMenu&) = delete;
  HoldMenu& operator=(const HoldMenu&) = delete;

  HMENU get() const { return menu_; }
  // Opens the menu at the screen point for `owner`; the chosen command, 0 for none.
  UINT Track(HWND owner, POINT screenPoint) const;

 private:
  HMENU menu_;
};

// The soft-key bar of the window; false when it cannot be made.
bool CreateTaskMenuBar(HWND window, HINSTANCE instance, bool barRunning);

}  // namespace tasks
