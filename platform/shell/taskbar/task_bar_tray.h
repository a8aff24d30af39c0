// The task bar's tray icons: the notifications that went straight to the tray, as gwes lists
// them, drawn in their squares; a tap on one is handed to its sink.
#pragma once

#include <vector>

#include "gwes/remote/wire.h"
#include "shell/gdi_owner.h"
#include "shell/taskbar/task_bar_layout.h"

namespace ce::shell {

class TaskBarTray {
 public:
  // Reads the tray's icons again (after gwes said they changed).
  void Refresh();
  int Count() const { return static_cast<int>(icons_.size()); }
  void Paint(HDC dc, const TaskBarLayout& layout) const;
  // True when (x, y) is on an icon; its sink is told.
  bool Tap(HWND bar, const TaskBarLayout& layout, int x, int y) const;

 private:
  struct Icon {
    gwes::wire::TrayRecord record;
    GdiOwner<HBITMAP> picture;
  };
  std::vector<Icon> icons_;  // newest first
};

}  // namespace ce::shell
