#include <windows.h>

#include "engine/commandline/command_options.h"
#include "engine/kernel/kernel.h"
#include "engine/kernel/page_host.h"
#include "engine/scripts/commands/command_arguments.h"
#include "engine/scripts/commands/script_handlers.h"
#include "engine/shell/shell_context.h"

namespace {

inline constexpr std::int32_t kShowDockId = 5;
inline constexpr std::int32_t kHideDockId = 6;

DWORD DockRequestOf(std::int32_t id) {
  if (id == kShowDockId) return kCopyShowDock;
  if (id == kHideDockId) return kCopyHideDock;
  return kCopyToggleDock;
}

}  // namespace

// The page host finds the dock on the current page, stores the effect and speed in it and shows,
// hides or toggles it, as for the same request from the command line.
void DockCommand(int, int, std::u16string& argument, std::int32_t id) {
  Kernel* kernel = GetKernel();
  PageHost* pages = kernel ? kernel->pages() : nullptr;
  if (!pages) return;
  const DockSwitch dock = ParseDockArgument(argument, GetScreenMetrics().dpiX);
  pages->ApplyDockCommand(static_cast<int>(DockRequestOf(id)), dock.name, dock.effect, dock.speed);
}

void HideDocksCommand(int, int, std::u16string&, std::int32_t) {
  const HWND window = GetMainWindow();
  if (!window) return;
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}
