/*
 * Builds the two menus from the same condition: while the task bar program runs, the hide command
 * is left out of the hold menu and the soft-key bar comes from another resource.
 */
#include "task_menus.h"

#include <aygshell.h>

#include "resource_ids.h"

namespace tasks {

HoldMenu::HoldMenu(bool barRunning) : menu_(CreatePopupMenu()) {
  if (!menu_) return;
  AppendMenu(menu_, MF_STRING, ID_HOLD_CLOSE, u"&Close");
  AppendMenu(menu_, MF_STRING, ID_HOLD_CLOSE_ALL_BUT_THIS, u"Close All But &This");
  if (barRunning) return;
  AppendMenu(menu_, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu_, MF_STRING, ID_HOLD_HIDE, u"&Hide From This List");
}

HoldMenu::~HoldMenu() {
  if (menu_) DestroyMenu(menu_);
}

UINT HoldMenu::Track(HWND owner, POINT screenPoint) const {
  if (!menu_) return 0;
  // TPM_RETURNCMD hands the choice back as the result instead of as a WM_COMMAND, so the caller
  // must act on it.
  return static_cast<UINT>(
      TrackPopupMenuEx(menu_, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, screenPoint.x, screenPoint.y, owner, nullptr));
}

bool CreateTaskMenuBar(HWND window, HINSTANCE instance, bool barRunning) {
  SHMENUBARINFO bar{};
  bar.cbSize = sizeof bar;
  bar.hwndParent = window;
  bar.nToolBarId = barRunning ? IDM_TASKS_WITH_BAR : IDM_TASKS;
  bar.hInstRes = instance;
  return SHCreateMenuBar(&bar) != FALSE;
}

}  // namespace tasks
