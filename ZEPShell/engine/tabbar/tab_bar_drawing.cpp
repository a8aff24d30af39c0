// Drawing the tab bar: into the paint buffer, onto page copies and onto the locked display.
#include <algorithm>
#include <string>

#include "engine/effects/screen_effects.h"
#include "engine/shell/shell_context.h"
#include "engine/tabbar/tab_bar.h"
#include "engine/tabbar/tab_bar_view.h"
#include "foundation/surfaces/surface.h"
#include "foundation/text/string_helpers.h"

namespace {

// DT_VCENTER takes effect only together with DT_SINGLELINE.
inline constexpr UINT kBadgeTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

// The badge against the icon's right edge and its count inside it.
void DrawBadge(RasterContext* context, HDC dc, const TabEntry& tab, int iconRight, int barY) {
  // A count of zero shows no badge at all.
  if (tab.count == 0) return;
  const TabBar& bar = GetTabBar();
  const TabBarView& view = View();
  const int x = iconRight - bar.badge.Width();
  const int y = barY + view.badgeOffset;
  bar.badge.Draw(context, x, y);
  // The picture is drawn through the raster context but the number needs a device context, so
  // without one the badge stays blank.
  if (!dc) return;
  std::u16string text;
  FormatText(text, u"%d", tab.count);
  RECT area{x, y, x + bar.badge.Width(), y + bar.badge.Height()};
  bar.notifierFont.DrawText(dc, text.c_str(), area, kBadgeTextFormat, true);
}

// An icon centred in the slot starting at x and in the bar; answers its right edge.
int DrawIcon(RasterContext* context, const AlphaImage& icon, int x, int barY) {
  const TabBar& bar = GetTabBar();
  // A slot is as wide as the highlight picture. With a highlight of 80, an icon of 32 and x at
  // 160, the icon starts at 184 and the answer is 216. An icon that is not loaded still gives an
  // edge for the badge.
  const int left = x + (bar.highlight.Width() - icon.Width()) / 2;
  if (icon.IsLoaded()) icon.Draw(context, left, barY + (bar.background.Height() - icon.Height()) / 2);
  return left + icon.Width();
}

}  // namespace

// The order matters, since later pictures cover earlier ones: background, tabs with badges,
// highlight, then the selected icon. The bar and the highlight have separate tops because their
// heights may differ.
void DrawTabBar(RasterContext* context, HDC dc, int barY, int tabY) {
  if (!context) return;
  const TabBar& bar = GetTabBar();
  const TabBarView& view = View();
  const int width = view.displayWidth;
  // A background of width 0 would never advance the tiling loop.
  if (bar.background.Width() > 0) {
    for (int x = 0; x < width; x += bar.background.Width()) bar.background.Draw(context, x, barY);
  }
  const int slotWidth = bar.highlight.Width();
  for (std::size_t i = 0; i < bar.tabs.size(); ++i) {
    const TabEntry& tab = *bar.tabs[i];
    const int x = static_cast<int>(i) * slotWidth - view.scrollOffset;
    // Skips slots wholly outside the strip. With slots of 80 and an offset of 100, tab 0 ends at
    // -20 and is skipped, while tab 1 starts at -20 and is drawn in part.
    if (x + slotWidth <= 0 || x >= width) continue;
    const int right = DrawIcon(context, tab.unselectedIcon, x, barY);
    DrawBadge(context, dc, tab, right, barY);
  }
  const TabEntry* selected = TabAtIndex(view.selected);
  if (bar.tabs.empty() || !selected) return;
  if (bar.highlight.IsLoaded()) bar.highlight.Draw(context, view.highlightX, tabY);
  const AlphaImage& icon = selected->selectedIcon.IsLoaded() ? selected->selectedIcon : selected->unselectedIcon;
  // The selected icon and its badge are placed at the highlight, not at the tab's own slot, so
  // they travel with it during a drag.
  const int right = DrawIcon(context, icon, view.highlightX, barY);
  DrawBadge(context, dc, *selected, right, barY);
}

void PaintTabBar(Surface* target) {
  if (!target || !target->dc) return;
  TabBarView& view = View();
  const TabBar& bar = GetTabBar();
  const int height = StripHeight();
  if (height <= 0) return;
  const RECT window = MainWindowRect();
  const bool bottom = BarAtBottom();
  // Both tops are kept in the view before any later return, because DrawTabBarToSurface and
  // DrawTabBarTo read them from there.
  view.barY = bottom ? window.bottom - bar.background.Height() : window.top;
  view.tabY = bottom ? window.bottom - bar.highlight.Height() : window.top;
  // A bar at the top needs no drawing when the painted area starts below it: with a height of 40,
  // a top of 40 already returns.
  if (!bottom && target->rect.top >= height) return;

  RECT client{0, 0, window.right - window.left, window.bottom - window.top};
  if (const HWND main = GetMainWindow()) GetClientRect(main, &client);
  const int width = client.right - client.left;
  // The strip is kept between paints and made anew only when its size changes.
  if (!view.strip || PixelSurfaceGetWidth(view.strip.get()) != width || PixelSurfaceGetHeight(view.strip.get()) != height) {
    view.strip.reset(PixelSurfaceCreate(width, height));
  }
  if (!view.strip) return;
  const int y0 = bottom ? client.bottom - height : 0;
  const HDC dc = PixelSurfaceGetDC(view.strip.get());
  if (!dc) return;
  // The page under the bar is copied in first, so the pictures are drawn over it and parts they
  // leave uncovered still show the page after the copy back.
  BitBlt(dc, 0, 0, width, height, target->dc, 0, y0, SRCCOPY);
  RasterContext context{};
  RasterInit(&context, view.strip.get());
  // Tops here are relative to the strip and not to the window. At the bottom, a strip of 40 puts a
  // background of 30 at 10 and a highlight of 40 at 0, so their lower edges meet.
  DrawTabBar(&context, dc, bottom ? height - bar.background.Height() : 0, bottom ? height - bar.highlight.Height() : 0);
  BitBlt(target->dc, 0, y0, width, height, dc, 0, 0, SRCCOPY);
  PixelSurfaceReleaseDC(view.strip.get(), dc);
}

void DrawTabBarToSurface(PixelSurface* target) {
  if (!target) return;
  RasterContext context{};
  RasterInit(&context, target);
  const HDC dc = PixelSurfaceGetDC(target);
  // A missing device context does not stop the drawing; only the badge numbers are left out.
  DrawTabBar(&context, dc, View().barY, View().tabY);
  if (dc) PixelSurfaceReleaseDC(target, dc);
}

void DrawTabBarTo() {
  DisplaySurface* display = EnsureDisplay();
  if (!display || !display->target) return;
  const HDC dc = PixelSurfaceGetDC(display->target);
  // The display serves as the raster context itself, so no RasterInit is needed here.
  DrawTabBar(display, dc, View().barY, View().tabY);
  if (dc) PixelSurfaceReleaseDC(display->target, dc);
}
