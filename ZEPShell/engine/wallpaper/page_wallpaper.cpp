#include "engine/wallpaper/page_wallpaper.h"

#include "engine/pages/page_record.h"
#include "engine/wallpaper/wallpaper_engine.h"

void ApplyPageWallpaper(PageRecord& record) {
  auto colour1 = static_cast<COLORREF>(record.wallpaperColor1);
  auto colour2 = static_cast<COLORREF>(record.wallpaperColor2);
  SetWallpaper(record.wallpaperPath, record.wallpaperKind, &colour1, &colour2, record.slideshowMinutes, false);
  record.wallpaperColor1 = static_cast<std::int32_t>(colour1);
}
