// The launch zoom: a window of one colour that grows from the centre of the screen to full screen
// when a program is launched, then closes itself three seconds after it opened, or as soon as it is
// in front again after the program took the front (a program closed at once leaves the desktop).
#pragma once

#include <vector>

#include <windows.h>

inline constexpr const char16_t* kZoomWindowClass = u"ZEP_Zoom";
inline constexpr UINT_PTR kZoomCloseTimer = 1;
inline constexpr UINT kZoomLifetimeMs = 3000;

// Called once at start-up and at shutdown.
void RegisterZoomWindowClass();
void UnregisterZoomWindowClass();

// The rectangles the growth fills in order on a screen of that size: centred, each side moving
// 2 pixels per step, keeping the screen's proportions; none for an empty screen.
std::vector<RECT> ZoomGrowthRectangles(int width, int height);

// Opens the zoom window and grows the rectangle to full screen; returns once it is full screen
// (the program is started afterwards). width and height are the screen's.
void LaunchZoom(COLORREF colour, int width, int height);

// The last zoom window opened, until it closes; null when none.
HWND GetZoomWindow();

LRESULT CALLBACK ZoomWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
