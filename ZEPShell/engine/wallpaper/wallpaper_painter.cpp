#include "engine/wallpaper/wallpaper_painter.h"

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
  const DibImage* picture = FileExists(setting.path) ? pictures.Get(setting.path) : nullptr;
  if (!picture) {
    setting.color1 = 0;
    Fill(dc, width, height, 0x000000);
    return;
  }
  switch (setting.kind) {
    case kWallpaperCenteredPicture:
      Fill(dc, width, height, 0x000000);
      picture->Draw(dc, (width - picture->Width()) / 2, (height - picture->Height()) / 2, false);
      break;
    case kWallpaperStretchedPicture:
      picture->DrawStretched(dc, 0, 0, width, height, 0, 0, -1, -1, false);
      break;
    default:
      TilePicture(dc, width, height, *picture);
      break;
  }
}

}  // namespace

bool WallpaperSetting::IsAnimated() const {
  if (kind == kWallpaperAnimated) return true;
  const std::size_t dot = path.rfind(u'.');
  if (dot == std::u16string::npos) return false;
  const std::u16string extension = path.substr(dot + 1);
  return _wcsicmp(extension.c_str(), u"animatewall") == 0;
}

void TilePicture(HDC dc, int width, int height, const DibImage& picture) {
  const int pw = picture.Width();
  const int ph = picture.Height();
  if (pw <= 0 || ph <= 0) return;
  for (int y = 0; y < height; y += ph) {
    for (int x = 0; x < width; x += pw) picture.Draw(dc, x, y, false);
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
