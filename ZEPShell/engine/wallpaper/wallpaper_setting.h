// A page's wallpaper setting: its kind, picture or folder path, two colours and the slideshow's
// interval.
#pragma once

#include <cstdint>
#include <string>

#include <windows.h>

enum WallpaperKind : std::int32_t {
  kWallpaperColor = 0,
  kWallpaperVerticalGradient = 1,
  kWallpaperHorizontalGradient = 2,
  kWallpaperCenteredPicture = 3,
  kWallpaperStretchedPicture = 4,
  kWallpaperTiledPicture = 5,
  kWallpaperTodayTheme = 6,
  kWallpaperSlideshow = 7,
  kWallpaperAnimated = 9,
};

struct WallpaperSetting {
  std::u16string path;
  std::int32_t kind = kWallpaperColor;
  COLORREF color1 = 0;
  COLORREF color2 = 0;
  std::int32_t intervalMinutes = 0;

  // Paths compare without regard to case.
  bool operator==(const WallpaperSetting& other) const {
    return kind == other.kind && color1 == other.color1 && color2 == other.color2 &&
           intervalMinutes == other.intervalMinutes && _wcsicmp(path.c_str(), other.path.c_str()) == 0;
  }

  // Kind 9, or any kind whose path has the extension "animatewall" in any case.
  bool IsAnimated() const;
};
