// The wallpaper engine: turns the current page's wallpaper setting into one screen-sized bitmap
// that the page's painting copies under its items. It redraws only when the setting changes, runs
// the slideshow on the clock's "Time" event and plays an animated wallpaper on a one-second timer
// of the main window.
#pragma once

#include <string>

#include <windows.h>

#include "engine/wallpaper/wallpaper_setting.h"

class Surface;

// Makes the wallpaper bitmap show the setting; `colour1` is read, and cleared when kinds 3 to 5
// find no picture. Unless forced, a setting equal to the current one changes nothing.
void SetWallpaper(const std::u16string& path, int kind, COLORREF* colour1, COLORREF* colour2, int intervalMinutes,
                  bool force);
// True when the last SetWallpaper redrew the bitmap.
bool WallpaperChanged();
// A new black bitmap of the screen's size and an empty setting (after a rotation or before a theme
// reload).
void ResetWallpaper();
// Stops the animation and frees the bitmap.
void ReleaseWallpaper();
// Copies the bitmap under the target's rectangle to the same place of the target.
void DrawWallpaper(Surface* target);
void BlitWallpaper(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY);
// Reads the Today theme picture again when it is the current kind.
void ReapplyWallpaper();
// The clock's work: the slideshow's next picture once its interval has passed.
void SyncWallpaperToClock();
// The animation timer's work.
void AnimateWallpaperTick();

// What the engine holds now, for the program's parts and for tests.
const WallpaperSetting& CurrentWallpaperSetting();
HBITMAP WallpaperBitmap();
