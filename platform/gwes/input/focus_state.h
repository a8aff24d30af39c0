// Activation, focus and capture: what the window system does to them when windows are shown,
// hidden or destroyed.
#pragma once

#include "ce/window.h"
#include "gwes/window/window.h"

namespace ce::gwes {

// Brings a top-level window to the front, makes it the foreground window and activates it in
// its thread.
void ActivateTopLevel(HWND hwnd);
// The window was hidden or disabled: focus and capture inside it are given up.
void HiddenWindow(HWND hwnd);
// The window is being freed: nothing may refer to it any more. Under the tree lock.
void ForgetWindowLocked(Window* window);
// The capture window (any thread), or null. Under the tree lock.
HWND CaptureWindowLocked();

}  // namespace ce::gwes
