// What every control test program shares: a full-screen host window in front, pen and keys
// injected at screen points as the device delivers them, and the screen read back.
#pragma once

#include "testing/input_injection.h"
#include "testing/screen_pixels.h"
#include "windows.h"

namespace ce::controls::testing {

using ce::testing::InjectKey;
using ce::testing::InjectPen;
using ce::testing::Key;
using ce::testing::PaintedPixel;
using ce::testing::PenDown;
using ce::testing::PenMove;
using ce::testing::PenUp;
using ce::testing::Pump;
using ce::testing::PumpUntil;
using ce::testing::SameColour;
using ce::testing::Tap;


POINT CentreOf(const RECT& rect);
RECT ScreenRectOf(HWND hwnd);
// A rectangle of `hwnd`'s client area in screen coordinates.
RECT ToScreen(HWND hwnd, RECT rect);

// A visible full-screen popup of a class registered once with `procedure`, foreground and focused.
HWND CreateHostWindow(LPCWSTR class_name, WNDPROC procedure);
// A visible child of `host` with the control id `id`.
HWND CreateChild(HWND host, LPCWSTR class_name, DWORD style, RECT rect, int id, LPCWSTR text = nullptr);

}  // namespace ce::controls::testing
