// A page's stored wallpaper setting made the wallpaper, as activation does; a page's first colour
// is cleared in memory when its picture is missing.
#pragma once

struct PageRecord;

void ApplyPageWallpaper(PageRecord& record);
