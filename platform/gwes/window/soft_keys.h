// The soft keys (F1/F2) that a window passes on to DefWindowProc go to the menu bar, which the
// shell provides: it sets the handler.
#pragma once

#include "ce/window.h"

namespace ce::gwes {

using SoftKeyHandler = void (*)(HWND hwnd, UINT msg, WPARAM vk);

void SetSoftKeyHandler(SoftKeyHandler handler);
// Hands a WM_KEYDOWN / WM_KEYUP of a soft key to the handler, if there is one.
void PassSoftKey(HWND hwnd, UINT msg, WPARAM vk);

}  // namespace ce::gwes
