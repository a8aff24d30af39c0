// The input panel window ("SipWndClass") of this process: docked across the screen above the menu
// bar, never active, typing each tapped key into the focus window as WM_CHAR.
#pragma once

#include "ce/window.h"

namespace ce::shell {

inline constexpr char16_t kInputPanelClass[] = u"SipWndClass";

// Where the panel sits on this device's screen.
RECT InputPanelRect();
// The panel, made on first use; null when it cannot be made.
HWND InputPanel();
// The panel when it exists and is shown.
bool InputPanelShown();

// Registers the input-panel preference control's class ("SIPPREF"), once per process.
void RegisterSipPreferenceClass();

}  // namespace ce::shell
