#include <windows.h>

#include "engine/pages/page_manager.h"
#include "engine/scripts/commands/command_arguments.h"
#include "engine/scripts/commands/script_handlers.h"
#include "engine/shell/shell_context.h"

namespace {

inline constexpr std::int32_t kShowDockId = 5;
inline constexpr std::int32_t kHideDockId = 6;

DockRequest DockRequestOf(std::int32_t id) {
  if (id == kShowDockId) return kDockShow;
  if (id == kHideDockId) return kDockHide;
  return kDockToggle;
}

}  // namespace

// The page manager finds the dock on the current page, stores the effect and speed in it and
// shows, hides or toggles it, as for the same request from the command line.
void DockCommand(int, int, std::u16string& argument, std::int32_t id) {
  PageManager* manager = PageManager::Instance();
  if (!manager) return;
  const DockSwitch dock = ParseDockArgument(argument, GetScreenMetrics().dpiX);
  manager->ApplyDockCommand(DockRequestOf(id), dock.name, dock.effect, dock.speed);
}

void HideDocksCommand(int, int, std::u16string&, std::int32_t) {
  if (PageManager* manager = PageManager::Instance()) {
    if (Page* page = manager->GetCurrentPage()) page->CloseDocks();
  }
  const HWND window = GetMainWindow();
  if (!window) return;
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}
