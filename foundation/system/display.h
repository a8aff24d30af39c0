// The screen's size and the display orientation. Orientation indexes: 0 = 0 degrees (the
// display's natural orientation), 1 = 90, 2 = 180, 3 = 270.
#pragma once

// The screen's size in pixels now; it follows rotation.
int GetScreenWidth();
int GetScreenHeight();

// The current orientation index; 0 when the platform reports an orientation it does not know.
int GetDisplayOrientation();
// Rotates the display to `orientation` (an unknown index means 0 degrees) unless it is there
// already, and stores "Angle" and "LandscapeMode" under HKEY_LOCAL_MACHINE "System\GDI\Rotation"
// when that key exists.
void SetDisplayOrientation(int orientation);
