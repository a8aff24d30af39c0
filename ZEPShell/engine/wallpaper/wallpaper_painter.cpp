/*
 * Paints one still wallpaper setting into a device context. The kind picks a plain fill, a
 * gradient, a picture from a file or the tiled theme picture; files are decoded through the
 * caller's cache. The setting is passed by reference, since a picture that can't be shown clears
 * its first colour.
 */
#include "engine/wallpaper/wallpaper_painter.h"

#include <algorithm>

#include "engine/wallpaper/picture_cache.h"
#include "engine/wallpaper/today_theme.h"
#include "foundation/drawing/gradients.h"
#include "foundation/files/file_system.h"
#include "foundation/handles/gdi_handles.h"

namespace {

void Fill(HDC dc, int width, int height, COLORREF color) {
  const foundation::UniqueBrush brush(CreateSolidBrush(color));
  RECT all{0, 0, width, height};
  FillRect(dc, &all, brush.get());
}

void PaintPicture(HDC dc, int width, int height, WallpaperSetting& setting, PictureCache& pictures) {
  // The file is looked for first, so a picture that was deleted is not shown from the cache, and a
  // missing one is not asked of the cache.
  const DibImage* picture = FileExists(setting.path) ? pictures.Get(setting.path) : nullptr;
  if (!picture) {
    setting.color1 = 0;
    Fill(dc, width, height, 0x000000);
    return;
  }
  switch (setting.kind) {
    case kWallpaperCenteredPicture:
      Fill(dc, width, height, 0x000000);
      // A picture larger than the screen gets a negative offset: 300 pixels on a width of 240
      // start at -30, which cuts both sides equally.
      picture->Draw(dc, (width - picture->Width()) / 2, (height - picture->Height()) / 2, false);
      break;
    case kWallpaperStretchedPicture:
      picture->DrawStretched(dc, 0, 0, width, height, 0, 0, -1, -1, false);
      break;
    // Only the tiled kind gets here, as the caller passes on just three kinds.
    default:
      TilePicture(dc, width, height, *picture);
      break;
  }
}

}  // namespace

// True for the animated kind, or for a path ending in the animated extension in any letter case.
bool WallpaperSetting::IsAnimated() const {
  if (kind == kWallpaperAnimated) return true;
  const std::size_t dot = path.rfind(u'.');
  if (dot == std::u16string::npos) return false;
  const std::u16string extension = path.substr(dot + 1);
  return _wcsicmp(extension.c_str(), u"animatewall") == 0;
}

// One copy of the picture, then the covered part copied beside and below itself, doubling each
// time: a small picture tiles a screen in a few blits rather than one per tile.
void TilePicture(HDC dc, int width, int height, const DibImage& picture) {
  const int pw = picture.Width();
  const int ph = picture.Height();
  // A picture width or height of 0 would keep the loops below from ending, since doubling 0 stays
  // 0.
  if (pw <= 0 || ph <= 0 || width <= 0 || height <= 0) return;
  picture.Draw(dc, 0, 0, false);
  const int rowHeight = std::min(ph, height);
  // With a 7-pixel picture on a width of 240, the filled part grows 7, 14, 28, 56, 112, 224, and
  // the last copy is cut to 16. It stays a whole number of tiles, so the pattern lines up.
  for (int filled = pw; filled < width; filled *= 2) {
    BitBlt(dc, filled, 0, std::min(filled, width - filled), rowHeight, dc, 0, 0, SRCCOPY);
  }
  // The top row is complete by now, so full-width bands are copied down.
  for (int filled = ph; filled < height; filled *= 2) {
    BitBlt(dc, 0, filled, width, std::min(filled, height - filled), dc, 0, 0, SRCCOPY);
  }
}

void PaintWallpaperSetting(HDC dc, int width, int height, WallpaperSetting& setting, PictureCache& pictures,
                           int screenDpiX) {
  const RECT all{0, 0, width, height};
  switch (setting.kind) {
    case kWallpaperColor:
      Fill(dc, width, height, setting.color1);
      break;
    case kWallpaperVerticalGradient:
    case kWallpaperHorizontalGradient:
      DrawGradient(dc, all, setting.color1, setting.color2, setting.kind == kWallpaperVerticalGradient);
      break;
    case kWallpaperCenteredPicture:
    case kWallpaperStretchedPicture:
    case kWallpaperTiledPicture:
      PaintPicture(dc, width, height, setting, pictures);
      break;
    case kWallpaperTodayTheme: {
      const std::u16string path = FindTodayThemePicture(width, height);
      // Without a theme picture the bitmap keeps what it showed before, and so it does for an
      // unknown kind.
      if (path.empty()) break;
      if (const DibImage* picture = pictures.Get(path, TodayThemeScale(screenDpiX))) {
        TilePicture(dc, width, height, *picture);
      }
      break;
    }
    default:
      break;
  }
}
