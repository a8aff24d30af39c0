// Notifications a control sends its parent.
#pragma once

#include "windows.h"

namespace ce::controls {

// WM_COMMAND with the control's id and `code`, sent to `target` (the parent when null).
inline void NotifyCommand(HWND control, WORD code, HWND target = nullptr) {
  if (!target) target = GetParent(control);
  if (!target) return;
  SendMessage(target, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
              reinterpret_cast<LPARAM>(control));
}

}  // namespace ce::controls
