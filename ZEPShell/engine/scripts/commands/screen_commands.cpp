#include <windows.h>

#include "engine/scripts/commands/device_command_rules.h"
#include "engine/scripts/commands/script_handlers.h"
#include "engine/shell/shell_context.h"
#include "foundation/system/display.h"

namespace {

inline constexpr std::int32_t kRotateLeftId = 9;

}  // namespace

// The main window turns the display when it handles the message, after this step.
void RotateCommand(int, int, std::u16string&, std::int32_t id) {
  static const UINT reorient = RegisterWindowMessage(u"ZEP_Reorient");
  const HWND window = GetMainWindow();
  if (!window) return;
  PostMessage(window, reorient, static_cast<WPARAM>(RotationTarget(id == kRotateLeftId, GetDisplayOrientation())), 0);
}
