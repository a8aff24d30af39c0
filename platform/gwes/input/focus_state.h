// Activation, focus and capture: what the window system does to them when windows are shown,
// hidden or destroyed.
#pragma once

#include "ce/window.h"
#include "gwes/window/window.h"

namespace ce::gwes {

// Brings a top-level window to the front, makes it the foreground window and activates it in
// its thread.
void ActivateTopLevel(HWND hwnd);
// The window was hidden (`leaves_screen`) or disabled: focus and capture inside it are given up.
// A hidden top-level window that was in front hands the front to the next window in z-order that
// takes activation (of any process; the shell's desktop last), which gets the focus.
void HiddenWindow(HWND hwnd, bool leaves_screen);
// The window was enabled again: one that gave up the front only by being disabled takes it back
// while nothing else is in front.
void EnabledWindow(HWND hwnd);
// The window is being freed: nothing may refer to it any more. Under the tree lock.
void ForgetWindowLocked(Window* window);
// The capture window (any thread), or null. Under the tree lock.
HWND CaptureWindowLocked();

}  // namespace ce::gwes
