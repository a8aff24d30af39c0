// Tracking a popup menu: the modal loop behind TrackPopupMenu. It opens the menu's window,
// takes the pen, reads keys from the thread's queue, opens cascades, and ends with the chosen
// command or 0.
#pragma once

#include <memory>
#include <vector>

#include "menus/menu_window.h"

namespace ce::menus {

class MenuTracker {
 public:
  MenuTracker(HWND owner, UINT flags);
  ~MenuTracker();
  MenuTracker(const MenuTracker&) = delete;
  MenuTracker& operator=(const MenuTracker&) = delete;

  // Runs until an item is chosen or the menu is dismissed; the command, or 0.
  UINT Run(HMENU menu, POINT at, const RECT* exclude);
  // Ends the tracking running on this thread, as EndMenu does.
  static void CancelCurrent();

 private:
  struct Level {
    MenuView view;
    HWND window = nullptr;
    RECT screen{};
  };

  bool Open(HMENU menu, int index_in_parent, POINT at, const RECT* exclude, bool from_parent);
  void CloseFrom(std::size_t depth);
  void SetHot(std::size_t depth, int row);
  void OpenHotSubmenu(bool select_first);
  void Choose(const MenuItem& item);
  void Dismiss() { done_ = true; }

  // The level (deepest first) whose window holds the screen point, and its row.
  bool LevelAt(POINT screen, std::size_t* depth, int* row) const;
  void OnPen(UINT msg, POINT screen);
  void OnKey(WPARAM key);
  void OnChar(WCHAR c);
  void StepHot(int direction);

  HWND owner_;
  UINT flags_;
  std::vector<std::unique_ptr<Level>> levels_;
  bool done_ = false;
  bool pen_down_ = false;
  POINT pen_at_{-1, -1};  // where the pen last went down or moved to
  UINT chosen_ = 0;
};

}  // namespace ce::menus
