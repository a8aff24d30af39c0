// The device Today theme's watermark picture, which the "Today Theme" wallpaper tiles.
#pragma once

#include <string>

// The first picture in "\windows" that exists for a screen of width × height, by the theme's
// names and the extensions .png, .gif, .jpg and .bmp in that order; empty when none exists.
std::u16string FindTodayThemePicture(int width, int height);

// The factor the picture is scaled by: the screen's horizontal DPI over the theme's "DPI" value.
// The theme's DPI defaults to the screen's, and a value of 0 counts as the screen's too.
double TodayThemeScale(int screenDpiX);
