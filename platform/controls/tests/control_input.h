// What every control test program shares: a full-screen host window in front, pen and keys
// injected at screen points as the device delivers them, and the screen read back.
#pragma once

#include <functional>

#include "windows.h"

namespace ce::controls::testing {

void Pump();
// Pumps until `done` holds; false after five seconds.
bool PumpUntil(const std::function<bool()>& done);

// Pen and keys at screen points; each is delivered and pumped.
void PenDown(POINT screen);
void PenMove(POINT screen);
void PenUp(POINT screen);
void Tap(POINT screen);
void Key(BYTE vk);
// Injects without pumping (for a modal loop to read, or from another thread).
void InjectPen(DWORD flags, POINT screen);
void InjectKey(BYTE vk);

// The screen pixel after everything has painted.
COLORREF ScreenPixel(POINT screen);
// True when the colours match within the screen's 16-bit precision.
bool SameColour(COLORREF a, COLORREF b);

POINT CentreOf(const RECT& rect);
RECT ScreenRectOf(HWND hwnd);
// A rectangle of `hwnd`'s client area in screen coordinates.
RECT ToScreen(HWND hwnd, RECT rect);

// A visible full-screen popup of a class registered once with `procedure`, foreground and focused.
HWND CreateHostWindow(LPCWSTR class_name, WNDPROC procedure);
// A visible child of `host` with the control id `id`.
HWND CreateChild(HWND host, LPCWSTR class_name, DWORD style, RECT rect, int id, LPCWSTR text = nullptr);

}  // namespace ce::controls::testing
