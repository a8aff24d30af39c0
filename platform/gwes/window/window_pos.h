// SetWindowPos's work, shared by the calls that move, size, show and restack windows.
#pragma once

#include "ce/window.h"

namespace ce::gwes {

bool SetWindowPosition(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);

// ShowWindow of another process's window reaches its owner as this message (wParam the show
// command), which DefWindowProc carries out there.
UINT RemoteShowMessage();

}  // namespace ce::gwes
