// The program-wide facts the engine's parts read: the screen's density, the main window and the
// current theme folder. Start-up and theme loading set them; everything else reads them.
#pragma once

#include <string>

#include <windows.h>

struct ScreenMetrics {
  int dpiX = 96;
  int dpiY = 96;
  int workAreaTop = 0;
};

ScreenMetrics& GetScreenMetrics();

HWND GetMainWindow();
void SetMainWindow(HWND window);

// The current theme's folder, ending in a backslash.
const std::u16string& GetThemeFolder();
void SetThemeFolder(std::u16string folder);
